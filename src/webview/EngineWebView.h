#pragma once

#include "platform/Dialogs.h"
#include "skin/WebView.h"

#include <QUrl>
#include <QWebEngineContextMenuRequest>

class QMenu;
class QWebEngineView;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class FindBar;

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
// Navigate hands a "mailto:" address to the desktop's mail program and stays on its page.
namespace platform {
// Deletes the cookies, the cache and the visited links of every view.
void clearBrowsingData();
}  // namespace platform

class EngineWebView : public WebView {
    Q_OBJECT

public:
    explicit EngineWebView(QWidget* parent = nullptr, platform::Dialogs& dialogs = platform::systemDialogs());
    ~EngineWebView() override;  // its page goes with it, and the memory it held back to the system

    bool Navigate(const QString& address) override;
    bool GoHome() override;
    bool GoBack() override;
    bool GoForward() override;
    bool Refresh() override;
    bool Stop() override;
    QString LocationURL() const override;
    bool ExecWB(int command, int option = 0) override;

    QWebEngineView* engineView() const { return view_; }
    QString statusText() const;

    // What the component does for its users in every window (Ctrl+F, F3 and Shift+F3,
    // Esc in the bar; Ctrl+P and the page's window.print(); Ctrl+plus, Ctrl+minus,
    // Ctrl+0 and Ctrl+wheel; sign-in prompts; the page's own full screen, left by Esc;
    // permission questions; a refused certificate; the context menu).
    void showFindBar();
    void findAgain(bool backwards);
    QWidget* findBar() const;    // the find bar, shown or not
    QString findResult() const;  // "3 of 12", "Not found", or empty before a search
    void print();                // the print dialog with its preview
    // What the page's window.print() says on the console to ask for it.
    static constexpr const char* kPrintRequest = "tessorin:print-request";
    void zoomIn() { zoomBy(+1); }
    void zoomOut() { zoomBy(-1); }
    void zoomReset() { zoomBy(0); }
    qreal zoom() const;
    QWidget* fullScreenWindow() const { return fullScreen_; }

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
    void setUpDuties();
    void zoomBy(int steps);
    void showFullScreen(bool on);
    void showCertificateNotice();
    void showContextMenu(const QPoint& at);
    void addEditItems(QMenu* menu, QWebEngineContextMenuRequest::EditFlags can);
    void openLinkInNewWindow(const QUrl& link);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void pointerLeft();  // the status shows no link once the pointer is off the page

    platform::Dialogs& dialogs_;
    QWebEngineView* view_;
    // The page is used through this pointer, not the view: in a page's full screen it
    // is shown by another view.
    QWebEnginePage* page_ = nullptr;
    QString hoveredLink_;
    bool pointerInside_ = false;  // over the page's drawing
    QString stateText_;
    bool committed_ = false;
    bool stopRequested_ = false;  // Stop came during the current load
    int loadsStopped_ = 0;        // counts loads started or stopped by the engine
    bool downloading_ = false;    // the current load became a download
    // The page whose process stopped while our notice stands in for it.
    QUrl stoppedAddress_;
    QString stoppedText_;
    bool loadingStoppedPage_ = false;
    FindBar* findBar_ = nullptr;
    QWidget* fullScreen_ = nullptr;  // the page's own full screen, while it lasts
    QUrl refusedAddress_;            // the address whose certificate was refused
    QString refusedWhy_;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
