#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// The embedded web view of the three browser windows. Windows call only these
// operations and react only to these events; the engine behind it is the component's.
// Every operation returns at once (loading goes on in the component) and says whether
// the component took it; callers are free to ignore a refusal.
class WebView : public QWidget {
    Q_OBJECT

public:
    // Command identifiers of ExecWB.
    enum Command { SaveAs = 4, Cut = 11, Copy = 12, Paste = 13 };

    using QWidget::QWidget;

    // Text as a person types it: a host name without a scheme loads over http, a file
    // path loads the file. Text the component cannot take is refused (false).
    virtual bool Navigate(const QString& address) = 0;
    virtual bool GoHome() = 0;     // the component's own home page
    virtual bool GoBack() = 0;     // false when there is no earlier page
    virtual bool GoForward() = 0;  // false when there is no later page
    virtual bool Refresh() = 0;
    virtual bool Stop() = 0;
    virtual QString LocationURL() const = 0;
    virtual bool ExecWB(int command, int option = 0) = 0;

    // The page's context menu offers these; a window that has a button or item for one
    // runs it here (true) so that the menu acts through the same command. Otherwise
    // (false, or no handler) the component does it itself.
    enum PageCommand { PageBack, PageForward, PageReload, PageCopy, PageViewSource };
    std::function<bool(PageCommand)> RunPageCommand;

signals:
    // While the pointer is over a link: that link's address; otherwise a text that is
    // no address ("Done" once a page has finished).
    void StatusTextChange(const QString& text);
    void TitleChange(const QString& title);
    // (progress, maximum); progress -1 means the load has finished.
    void ProgressChange(int progress, int maximum);
    void NavigateComplete2(const QString& url);  // LocationURL is now url
    void DocumentComplete(const QString& url);
    void DownloadComplete();
    // The load ended without its page: the address could not be reached or was refused
    // (emitted before that load's ProgressChange with -1), or it loads no page in the
    // view at all (mail handed to the desktop; emitted while Navigate runs).
    void NavigateError();
    // The page asks for a new window. A handler that sets *cancel stops the component
    // from opening one.
    void NewWindow2(bool* cancel);
    // The user's own command to open `address` in a new window (the page's context
    // menu): not a page's request, so no Popup setting applies to it.
    void OpenInNewWindow(const QString& address);
    void GotFocus();
};

using WebViewFactory = std::function<WebView*(QWidget* parent)>;
