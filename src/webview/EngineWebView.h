#pragma once

#include "platform/Dialogs.h"
#include "skin/WebView.h"
#include "webview/PageDuties.h"

#include <QUrl>
#include <memory>

class QWebEngineView;
class QWebEngineDownloadRequest;
class QWebEnginePage;

// The web view on Qt WebEngine. How the engine's signals become the view's events:
//  - StatusTextChange: linkHovered gives the address of the link under the pointer and
//    "" when it leaves; while no link is under the pointer the text is the load state,
//    "Loading . . ." from loadStarted and "Done" (or "Cannot open the page") from
//    loadFinished. A load the user stopped ends with "Done" too: "Cannot open the page"
//    is kept for loads that failed. A state text never looks like an address.
//  - TitleChange: titleChanged.
//  - ProgressChange: (0, 100) at loadStarted, (p, 100) for every loadProgress, then
//    (100, 100) and (-1, 100) at loadFinished.
//  - NavigateComplete2: urlChanged, once the navigation has committed; a reload of the
//    same address gets one at loadFinished.
//  - DocumentComplete and DownloadComplete: loadFinished.
//  - NewWindow2: the page's request for a window (QWebEnginePage::createWindow, raised
//    for target=_blank links and for script window.open alike). A set cancel flag
//    means no window is made; otherwise the component opens a plain window of its own.
//  - GotFocus: the keyboard focus moving into the view from outside it.
// Scripts open no window unless the user's own click or key asked for it: the engine's
// popup rule drops every other request before it becomes NewWindow2.
// A file the page offers is saved only where the user says in the save dialog (which
// opens in the desktop's download folder); its progress is the view's status text.
// A page whose process crashes or is killed gives way to a notice of ours with a link
// to load it again (Refresh does the same).
// A page whose certificate is refused is not shown: a notice of ours says why.
// Navigate hands a "mailto:" address to the desktop's mail program and stays on its page.
// What else the view does for its user (find, print, zoom, sign-in, full screen,
// permissions, context menu) is its PageDuties'.
class EngineWebView : public WebView, private DutyHost {
    Q_OBJECT

public:
    explicit EngineWebView(QWidget* parent = nullptr, platform::Dialogs& dialogs = platform::systemDialogs());
    // Deletes the cookies, the cache and the visited links of every view.
    static void clearBrowsingData();
    // The engine pages run on: "Qt WebEngine 6.4.2, Chromium 102.0.5005.177, security
    // patches to Chromium 114.0.5735.133" (the last as the toolkit reports it).
    static QString engineVersion();
    // Pages drawn in software rather than through GL; called before the first view.
    static void drawPagesInSoftware();
    // A screen reader meets the windows pages are drawn in off the screen as hidden, not
    // as windows of the program: called before the first view, and by each view shown.
    static void hideOffscreenWindowsFromScreenReaders();
    ~EngineWebView() override;  // its page goes with it, and the memory it held back to the system

    bool Navigate(const QString& address) override;
    bool GoHome() override;
    bool GoBack() override;
    bool GoForward() override;
    bool Refresh() override;
    bool Stop() override;
    QString LocationURL() const override;
    bool ExecWB(int command, int option = 0) override;

    QWebEngineView* engineView() const override { return view_; }
    QString statusText() const override;
    PageDuties& duties() { return *duties_; }

    static WebViewFactory factory(platform::Dialogs& dialogs = platform::systemDialogs());

private:
    friend class EnginePage;
    WebView* requestWindow();
    void setStateText(const QString& text);
    void saveDownload(QWebEngineDownloadRequest* download);
    void savePage(QWebEngineDownloadRequest* download);
    void showDownload(QWebEngineDownloadRequest* download);
    void showStoppedPage(const QUrl& address, int status);
    void showNotice(const QUrl& address, const QString& title, const QString& what, const QString& more,
                    const QString& status);
    void showCertificateNotice();
    WebView& hostView() override { return *this; }
    QWebEnginePage* enginePage() const override { return page_; }
    platform::Dialogs& dialogs() const override { return dialogs_; }
    void openLinkInNewWindow(const QUrl& link) override;
    void watchInput(QWidget* view) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void pointerLeft();  // the status shows no link once the pointer is off the page

    platform::Dialogs& dialogs_;
    QWebEngineView* view_;
    // The page is used through this pointer, not the view: in a page's full screen it
    // is shown by another view.
    QWebEnginePage* page_ = nullptr;
    QString hoveredLink_;
    bool pointerInside_ = false;  // over the page's drawing
    bool keysOnPage_ = false;     // the user is moving about the page with the keys
    bool keysMovedLast_ = false;  // and a key came after the pointer last moved
    QString keyedLink_;           // the link the keys are on
    QString stateText_;
    bool committed_ = false;
    bool stopRequested_ = false;  // Stop came during the current load
    int loadsStopped_ = 0;        // counts loads started or stopped by the engine
    bool downloading_ = false;    // the current load became a download
    // The page whose process stopped while our notice stands in for it.
    QUrl stoppedAddress_;
    QString stoppedText_;
    bool loadingStoppedPage_ = false;
    QUrl noticeAddress_;  // the address our notice shown now stands for
    bool isNotice(const QUrl& url) const;
    QUrl refusedAddress_;  // the address whose certificate was refused
    QString refusedWhy_;
    // Goes before the view's children, the page among them.
    std::unique_ptr<PageDuties> duties_;
};
