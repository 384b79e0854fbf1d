#pragma once

#include "skin/NavigationBar.h"
#include "skin/SkinControls.h"
#include "skin/WebView.h"
#include "skin/WindowChrome.h"

#include <QWidget>
#include <array>
#include <memory>

// The pop-up window: a small browser of its own with a navigation bar (with a home
// button), a title and status line and a progress bar. Every request makes a fresh
// instance; it owns itself and is destroyed, web view and all, when closed.
class FrmWindow : public QWidget {
public:
    // A window that has loaded nothing yet; open() is what creators call.
    explicit FrmWindow(WebViewFactory makeWebView);

    // What every creator does: create, show without owner, give the web view the focus
    // without moving it into the page's links, and load the address, or the home page
    // when there is none (a window opened at a link never starts on the home page). A
    // caption picture given here replaces the window's own before it shows.
    static FrmWindow* open(const WebViewFactory& makeWebView, const QString* address,
                           const QString& captionPicture = {});
    // A new pop-up window at `link`, which the user asked for from the page at
    // `pageAddress`; none for an address a page may not open.
    static FrmWindow* openLink(const WebViewFactory& makeWebView, const QString& link, const QString& pageAddress);

    // Another caption picture, centred on its own width.
    void setCaptionPicture(const QString& name);

    skin::SkinPicture* ImgTopLeft;
    skin::SkinPicture* ImgTop;
    skin::SkinPicture* ImgTopRight;
    skin::SkinPicture* ImgCaption;
    skin::SkinPicture* BtnCaption;
    skin::SkinPicture* ImgLeft;
    skin::SkinPicture* ImgRight;
    skin::SkinPicture* ImgBottomLeft;
    skin::SkinPicture* ImgBottom;
    skin::SkinPicture* ImgBottomRight;
    skin::SkinContainer* PictNavigate;
    skin::SkinContainer* PictBrowser;
    WebView* SPLBRWSR;
    skin::SkinLabel* LblTitle;
    skin::SkinLabel* LblStatus;
    std::array<skin::SkinPicture*, 4> ImgSeparator{};  // members 2 and 3
    skin::SkinContainer* PictProgress;
    skin::SkinPicture* ImgProgressLeft;
    skin::SkinPicture* ImgProgress;
    skin::SkinPicture* ImgProgressRight;
    skin::SkinPicture* ImgNavigateLeft;
    skin::SkinPicture* ImgNavigate;
    skin::SkinPicture* ImgNavigateRight;
    std::array<skin::SkinPicture*, 6> BtnNavigate{};
    skin::SkinPicture* ImgAddressLeft;
    skin::SkinPicture* ImgAddress;
    skin::SkinPicture* ImgAddressRight;
    skin::SkinLabel* LblAddress;
    skin::SkinTextBox* TxtSearch;

    skin::WindowChrome Chrome;
    std::unique_ptr<NavigationBar> Navigation;

    void Form_Resize();
    void PictNavigate_Resize();
    void SPLBRWSR_StatusTextChange(const QString& text);
    void SPLBRWSR_TitleChange(const QString& text);
    void SPLBRWSR_ProgressChange(int progress, int maximum);
    void SPLBRWSR_NavigateComplete2();
    void SPLBRWSR_DocumentComplete();
    void SPLBRWSR_NewWindow2(bool* cancel);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void createNavigation();
    void Form_Load();
    void describeControls();
    void createKeys();

    WebViewFactory makeWebView_;
};
