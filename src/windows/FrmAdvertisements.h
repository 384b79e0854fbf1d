#pragma once

#include "skin/SkinControls.h"
#include "skin/WebView.h"
#include "skin/WindowChrome.h"

#include <QWidget>
#include <functional>

// The narrow advertisement window. One instance, hidden and shown again with its page.
// While it shows the product's own advertisement page, that page's new-window links go
// to the main window, and the window keeps its 240-pixel width.
class FrmAdvertisements : public QWidget {
public:
    static inline const QString kAdvertisementTitle = QStringLiteral("Brannoch——Kestrune在线");

    // `mainView` is the main window's web view; `closePressed` runs at the press of the
    // close button (the main window forgets that the window is showing).
    FrmAdvertisements(const WebViewFactory& makeWebView, WebView* mainView, const std::function<void()>& closePressed);

    skin::SkinPicture* ImgTopLeft;
    skin::SkinPicture* ImgTop;
    skin::SkinPicture* ImgTopRight;
    skin::SkinPicture* ImgCaption;
    skin::SkinPicture* BtnCaption;
    skin::SkinLabel* LblTitle;
    skin::SkinPicture* ImgLeft;
    skin::SkinPicture* ImgRight;
    skin::SkinContainer* PictBrowser;
    WebView* SPLBRWSR;
    skin::SkinPicture* ImgBottomLeft;
    skin::SkinPicture* ImgBottom;
    skin::SkinPicture* ImgBottomRight;
    skin::SkinLabel* LblStatus;

    skin::WindowChrome Chrome;

    void Form_Resize();
    void SPLBRWSR_NewWindow2(bool* cancel);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    WebView* mainView_;
};
