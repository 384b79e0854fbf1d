#pragma once

#include <QObject>
#include <QString>
#include <QWebEngineContextMenuRequest>

class QMenu;
class QUrl;
class QWebEnginePage;
class QWebEngineView;
class QWidget;
class FindBar;
class WebView;
namespace platform {
class Dialogs;
}

// The view a PageDuties serves, as far as the duties need it: the view the window
// talks to, where its page is drawn, the page, the dialogs it asks through, its status
// line, and the user's own request for a window at a link.
class DutyHost {
public:
    virtual WebView& hostView() = 0;
    virtual QWebEngineView* engineView() const = 0;
    virtual QWebEnginePage* enginePage() const = 0;
    virtual platform::Dialogs& dialogs() const = 0;
    virtual QString statusText() const = 0;
    virtual void openLinkInNewWindow(const QUrl& link) = 0;
    // Follows the pointer and the keys over `view`, another view showing the page.
    virtual void watchInput(QWidget* view) = 0;

protected:
    ~DutyHost() = default;
};

// What every web view does for its user besides showing the page: finding text (Ctrl+F,
// F3 and Shift+F3, Esc in the bar), printing with a preview (Ctrl+P and the page's
// window.print()), zoom (Ctrl+plus, Ctrl+minus, Ctrl+0 and Ctrl+wheel), sign-in prompts,
// the page's own full screen (left by Esc), permission questions and the context menu.
class PageDuties : public QObject {
    Q_OBJECT

public:
    explicit PageDuties(DutyHost& host);
    ~PageDuties() override;  // a page's full screen ends with its view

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

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void placeFindBar();
    void zoomBy(int steps);
    void showFullScreen(bool on);
    void showContextMenu(const QPoint& at);
    void addEditItems(QMenu* menu, QWebEngineContextMenuRequest::EditFlags can);
    void pressDelete();  // deletes the selection where the page's focus is

    DutyHost& host_;
    WebView& view_;
    QWebEngineView* engine_;
    QWebEnginePage* page_;  // shown by another view in a page's full screen
    FindBar* findBar_ = nullptr;
    QWidget* fullScreen_ = nullptr;  // the page's own full screen, while it lasts
};
