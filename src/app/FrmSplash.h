#pragma once

#include "skin/SkinControls.h"

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

// The start-up window: loads the settings while the progress bar grows one pixel every
// 10 ms, then hands over to the main window and goes away.
class FrmSplash : public QWidget {
public:
    // `createMainWindow` makes the main window; it is called once, at the hand-over.
    // `iniPath` is where the settings file should live (the program folder rule);
    // `fallbackIniPath` is used when no settings file can be made there.
    FrmSplash(std::function<QWidget*()> createMainWindow, const QString& iniPath,
              const QString& fallbackIniPath);

    void TmrLoad_Timer();  // one tick of the animation

    QTimer TmrLoad;
    skin::SkinPicture* ImgBackground;
    skin::SkinPicture* ImgProgressLeft;
    skin::SkinPicture* ImgProgress;
    skin::SkinPicture* ImgProgressRight;
    std::array<skin::SkinLabel*, 2> LblCopyright{};

    QWidget* mainWindow() const { return mainWindow_; }

private:
    void Form_Load(const QString& iniPath, const QString& fallbackIniPath);
    void GetSetting(const QString& settingFile);

    std::function<QWidget*()> createMainWindow_;
    QWidget* mainWindow_ = nullptr;
};
