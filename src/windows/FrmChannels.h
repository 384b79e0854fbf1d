#pragma once

#include "skin/SkinControls.h"
#include "skin/WebView.h"
#include "skin/WindowChrome.h"

#include <QWidget>
#include <array>

// The channel picker: nine channel buttons; pointing at one shows its number, name and
// address (read from the settings file at that moment), clicking one sends the main
// window there. One instance, hidden (not destroyed) by its close button.
class FrmChannels : public QWidget {
public:
    explicit FrmChannels(WebView* mainView);

    skin::SkinContainer* Background;  // the window surface with its picture
    skin::SkinPicture* BtnCaption;
    skin::SkinLabel* LblChannelNo;
    skin::SkinLabel* LblChannelName;
    skin::SkinLabel* LblChannelURL;
    std::array<skin::SkinPicture*, 10> BtnChannel{};  // 1..9

    skin::WindowChrome Chrome;

    void BtnChannel_MouseMove(int index);
    void BtnChannel_MouseDown(int index);
    void BtnChannel_MouseUp(int index);

private:
    WebView* mainView_;
};
