#include "webview/EngineWebView.h"

#include "webview/ComponentSettings.h"
#include "platform/DesktopHandler.h"
#include "platform/Runtime.h"

#include <QApplication>
#include <QAccessibleObject>
#include <QQuickWindow>
#include <QFileInfo>
#include <QFocusEvent>
#include <QMetaMethod>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QStandardPaths>
#include <QPointer>
#include <QTimer>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

namespace {
const QString kLoading = QStringLiteral("Loading . . .");
const QString kDone = QStringLiteral("Done");
const QString kFailed = QStringLiteral("Cannot open the page");
// How long a load the engine stopped waits for a download before its status says Done.
constexpr int kDownloadStartMs = 500;
// The engine prints nothing in the moments after the input that ran a page's print().
constexpr int kPrintSettleMs = 500;

// The window a view draws its page into off the screen is a window of the toolkit's own
// (named "Offscreen"), which a screen reader would meet beside the program's real ones
// as one more: it is told to be none, hidden, with nothing in it. The page is reached
// through the view, where it is shown.
class OffscreenWindowAccessible : public QAccessibleObject {
public:
    explicit OffscreenWindowAccessible(QObject* window) : QAccessibleObject(window) {}
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override {
        QAccessible::State hidden;
        hidden.invisible = true;
        hidden.offscreen = true;
        return hidden;
    }
};

QAccessibleInterface* offscreenWindowAccessible(const QString&, QObject* object) {
    // The program shows no window of Qt Quick's own: every one is a page's, off the screen.
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window || window->isVisible()) return nullptr;
    return new OffscreenWindowAccessible(window);
}

// Newer toolkits give the window a page is drawn in off the screen the widget that shows
// the page as its accessible root, so the application would list that widget beside the
// program's windows as one more top-level thing, the page inside it met twice. The
// application lists its windows alone: a widget inside a window is reached through it.
class ProgramAccessible : public QAccessibleApplication {
public:
    int childCount() const override { return int(windows().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> tops = windows();
        return index >= 0 && index < tops.size() ? tops.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return int(windows().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    QList<QAccessibleInterface*> windows() const {
        QList<QAccessibleInterface*> tops;
        for (int i = 0, n = QAccessibleApplication::childCount(); i < n; ++i) {
            QAccessibleInterface* top = QAccessibleApplication::child(i);
            if (!top) continue;
            auto* widget = qobject_cast<QWidget*>(top->object());
            if (widget && !widget->isWindow()) continue;
            tops.append(top);
        }
        return tops;
    }
};

QAccessibleInterface* programAccessible(const QString&, QObject* object) {
    return object && object == qApp ? new ProgramAccessible : nullptr;
}
}  // namespace

// One profile for every view of the program, kept on disk under the user's data folder
// ($XDG_DATA_HOME/Tessorin), so cookies, cache and history outlive a run as a user
// expects. It is never deleted: pages of windows still closing at the end of the run
// must not outlive it.
static QWebEngineProfile* browserProfile() {
    static QWebEngineProfile* profile = [] {
        auto* p = new QWebEngineProfile(QStringLiteral("Tessorin"));
        // A script's window.open without a click or key press behind it never reaches
        // the program; links and scripts run by the user's own input still do.
        p->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // A site's permissions hold until the program ends, never on disk: the views ask.
        p->setPersistentPermissionsPolicy(QWebEngineProfile::PersistentPermissionsPolicy::AskEveryTime);
#endif
        return p;
    }();
    return profile;
}

QString EngineWebView::engineVersion() {
    return QStringLiteral("Qt WebEngine %1, Chromium %2, security patches to Chromium %3")
        .arg(QLatin1String(qWebEngineVersion()), QLatin1String(qWebEngineChromiumVersion()),
             QLatin1String(qWebEngineChromiumSecurityPatchVersion()));
}

void EngineWebView::clearBrowsingData() {
    QWebEngineProfile* profile = browserProfile();
    profile->cookieStore()->deleteAllCookies();
    profile->clearHttpCache();
    profile->clearAllVisitedLinks();
}

// Every page policy of the engine sits here: a request for a new window becomes the
// NewWindow2 event.
class EnginePage : public QWebEnginePage {
public:
    EnginePage(EngineWebView* owner) : QWebEnginePage(browserProfile(), owner), owner_(owner) {}

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override {
        // Asking to print opens no more than the dialog Ctrl+P opens, once the script that
        // asked has run to its end (the engine prints nothing while it runs).
        if (message == QLatin1String(PageDuties::kPrintRequest))
            runJavaScript(QStringLiteral("0"), [owner = QPointer<EngineWebView>(owner_)](const QVariant&) {
                if (owner) QTimer::singleShot(kPrintSettleMs, owner, [owner] { owner->duties().print(); });
            });
    }
    QWebEnginePage* createWindow(WebWindowType) override {
        bool cancel = false;
        emit owner_->NewWindow2(&cancel);
        if (cancel) return nullptr;
        auto* view = static_cast<EngineWebView*>(owner_->requestWindow());
        return view->engineView()->page();
    }

private:
    EngineWebView* owner_;
};

EngineWebView::EngineWebView(QWidget* parent, platform::Dialogs& dialogs)
    : WebView(parent), dialogs_(dialogs), view_(new QWebEngineView(this)) {
    hideOffscreenWindowsFromScreenReaders();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    auto* page = new EnginePage(this);
    page_ = page;
    view_->setPage(page);
    setFocusProxy(view_);

    connect(page, &QWebEnginePage::linkHovered, this, [this](const QString& url) {
        // The keys moved onto this link, or off every link: it is the link a key would
        // follow until they move again, whatever the pointer does meanwhile.
        if (keysMovedLast_ && keysOnPage_) keyedLink_ = url;
        // A link the engine reports once the pointer has gone (a move it handles late, a
        // new page under the last place the pointer was) is not under the pointer. One
        // the keys moved to (Tab on the page) is the link a key would follow.
        if (!url.isEmpty() && !pointerInside_ && !keysOnPage_) return;
        // The pointer off a link, or off the page, leaves the link the keys are on.
        hoveredLink_ = url.isEmpty() ? keyedLink_ : url;
        emit StatusTextChange(statusText());
    });
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        // Any load but that of our own notice leaves the page that stopped behind.
        if (!loadingStoppedPage_) stoppedAddress_.clear();
        loadingStoppedPage_ = false;
        committed_ = false;
        stopRequested_ = false;
        ++loadsStopped_;  // a wait for a download belongs to the load before
        downloading_ = false;
        refusedAddress_.clear();
        hoveredLink_.clear();  // the link under the pointer belonged to the old page
        keyedLink_.clear();    // and so did the one the keys were on
        keysOnPage_ = false;
        setStateText(kLoading);
        emit ProgressChange(0, 100);
    });
    connect(page, &QWebEnginePage::loadProgress, this, [this](int p) { emit ProgressChange(p, 100); });
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
        committed_ = true;
        // Our notice stands for the page at its address; any other page ends it.
        if (!isNotice(url)) noticeAddress_.clear();
        emit NavigateComplete2(LocationURL());
    });
    connect(page, &QWebEnginePage::titleChanged, this, &WebView::TitleChange);
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && stoppedAddress_.isEmpty() && !stopRequested_)
            setStateText(kFailed);
        // The engine stops a navigation that turns into a download itself: that load did
        // not fail, and the download's progress follows at once. A load stopped for
        // another reason (an empty answer, the page's own stop) leaves its page: Done.
        if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus && !stopRequested_) {
            const int load = ++loadsStopped_;
            QTimer::singleShot(kDownloadStartMs, this, [this, load] {
                if (load == loadsStopped_ && !downloading_ && stateText_ == kLoading) setStateText(kDone);
            });
        }
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok && !stopRequested_) emit NavigateError();
        const QString url = LocationURL();
        if (!committed_) emit NavigateComplete2(url);
        committed_ = true;
        emit ProgressChange(100, 100);
        emit ProgressChange(-1, 100);
        if (ok || stopRequested_ || !stoppedAddress_.isEmpty())
            setStateText(!stoppedAddress_.isEmpty() ? stoppedText_ : kDone);
        // Otherwise the status waits for the reason the load ended (loadingChanged, next).
        emit DownloadComplete();
        emit DocumentComplete(url);
        // A page whose certificate was refused gives way to our notice.
        if (!ok && !refusedAddress_.isEmpty()) QTimer::singleShot(0, this, [this] { showCertificateNotice(); });
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                const QUrl address(LocationURL());  // for a notice, the page it stands for
                // After the engine is done with the process that went.
                QTimer::singleShot(0, this, [this, address, status] { showStoppedPage(address, status); });
            });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        auto inside = [this](QWidget* w) { return w && (w == view_ || view_->isAncestorOf(w)); };
        if (inside(now) && !inside(old)) emit GotFocus();
    });
    connect(page->profile(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* d) {
        if (d->page() == page_) saveDownload(d);
    });
    // A certificate that is not valid: the page is not shown, ours says why.
    connect(page, &QWebEnginePage::certificateError, this, [this](const QWebEngineCertificateError& error) {
        QWebEngineCertificateError refused = error;
        refused.rejectCertificate();
        refusedAddress_ = error.url();
        refusedWhy_ = error.description();
    });
    watchInput(view_);  // the pointer over the page is over the view's drawing child
    duties_ = std::make_unique<PageDuties>(static_cast<DutyHost&>(*this));
}

EngineWebView::~EngineWebView() {
    duties_.reset();
    platform::releaseFreeMemorySoon();
}

void EngineWebView::hideOffscreenWindowsFromScreenReaders() {
    // The last factory installed is asked first, and Qt Quick installs its own with the
    // first window a page is drawn in: ours goes after it, and what was made before by
    // Qt Quick's is made again.
    QAccessible::removeFactory(offscreenWindowAccessible);
    QAccessible::installFactory(offscreenWindowAccessible);
    static bool programListsWindowsAlone = false;
    if (!programListsWindowsAlone && qApp) {
        programListsWindowsAlone = true;
        QAccessible::installFactory(programAccessible);
        // The application's own, made before (by the splash), is made again as ours.
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(qApp);
        if (made && !dynamic_cast<ProgramAccessible*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    if (!QAccessible::isActive()) return;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!qobject_cast<QQuickWindow*>(window) || window->isVisible()) continue;
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(window);
        if (made && made->role() != QAccessible::Client)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

void EngineWebView::drawPagesInSoftware() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

WebViewFactory EngineWebView::factory(platform::Dialogs& dialogs) {
    return [&dialogs](QWidget* parent) -> WebView* { return new EngineWebView(parent, dialogs); };
}

QString EngineWebView::statusText() const { return hoveredLink_.isEmpty() ? stateText_ : hoveredLink_; }

void EngineWebView::setStateText(const QString& text) {
    stateText_ = text;
    if (hoveredLink_.isEmpty()) emit StatusTextChange(text);
}

// The pointer and the keys are followed on the page's drawing, in the window's view and
// in the view of the page's own full screen alike.
void EngineWebView::watchInput(QWidget* view) {
    view->installEventFilter(this);
    for (QWidget* child : view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);
}

bool EngineWebView::eventFilter(QObject* watched, QEvent* event) {
    if (qobject_cast<QWebEngineView*>(watched)) {  // a view; its page is drawn in its child
        if (event->type() == QEvent::ChildAdded)
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                child->installEventFilter(this);
        return WebView::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Show) {
        hideOffscreenWindowsFromScreenReaders();
    } else if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        pointerInside_ = true;
        keysMovedLast_ = false;
    } else if (event->type() == QEvent::Leave) {
        // Off the page, onto another control or into another window (the window system
        // says so when another window comes over the pointer too).
        pointerLeft();
    } else if (event->type() == QEvent::MouseButtonPress) {
        keyedLink_.clear();  // a click lands: the keys are where it put them
        keysMovedLast_ = false;
    } else if (event->type() == QEvent::KeyPress) {
        // The keys move the page's focus from link to link once the user types on the
        // page or tabs into it; coming back to the window or a click does not.
        keysOnPage_ = true;
        keysMovedLast_ = true;
    } else if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        keysOnPage_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        keysMovedLast_ = keysOnPage_;
    } else if (event->type() == QEvent::FocusOut) {
        // The keys left the page (for another window too: a page's full screen has them),
        // and with them the link they were on.
        keysOnPage_ = false;
        keyedLink_.clear();
        if (!pointerInside_ && !hoveredLink_.isEmpty()) {
            hoveredLink_.clear();
            emit StatusTextChange(statusText());
        }
    }
    return WebView::eventFilter(watched, event);
}

void EngineWebView::pointerLeft() {
    pointerInside_ = false;
    if (hoveredLink_ == keyedLink_) return;
    hoveredLink_ = keyedLink_;
    emit StatusTextChange(statusText());
}

// The user's own request for a window at `link`: the window opens one, under the rules
// of links (no script address, no local file for a remote page). A view on its own
// treats it as a click on a link that opens a new window.
void EngineWebView::openLinkInNewWindow(const QUrl& link) {
    if (isSignalConnected(QMetaMethod::fromSignal(&WebView::OpenInNewWindow))) {
        emit OpenInNewWindow(link.toString());
        return;
    }
    const QString shown = hoveredLink_;
    hoveredLink_ = link.toString();
    emit StatusTextChange(hoveredLink_);
    bool cancel = false;
    emit NewWindow2(&cancel);
    if (!cancel) page_->triggerAction(QWebEnginePage::OpenLinkInNewWindow);  // the component's own window
    hoveredLink_ = shown;
    emit StatusTextChange(statusText());
}

void EngineWebView::showCertificateNotice() {
    const QUrl address = refusedAddress_;
    refusedAddress_.clear();
    // No link on: the page is not to be reached past its certificate.
    showNotice(address, tr("Page not shown"),
               tr("The certificate of this site is not valid, so its page was not shown."),
               QStringLiteral("<p id='why'>%1</p>").arg(refusedWhy_.toHtmlEscaped()),
               tr("Cannot open the page: its certificate is not valid"));
}

WebView* EngineWebView::requestWindow() {
    auto* window = new EngineWebView(nullptr, dialogs_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(640, 480);
    window->show();
    return window;
}

bool EngineWebView::Navigate(const QString& address) {
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || url.isEmpty()) return false;
    // The engine shows no mail program: "mailto:" goes to the one the desktop has.
    if (platform::isDesktopScheme(url)) {
        const bool handed = platform::openWithDesktopHandler(url);
        emit NavigateError();  // no page of its own
        return handed;
    }
    page_->load(url);
    return true;
}

// A home page the view cannot take gives way to the start page.
bool EngineWebView::GoHome() { return Navigate(platform::componentHomePage()) || Navigate(platform::startPage()); }

bool EngineWebView::GoBack() {
    if (!page_->history()->canGoBack()) return false;
    page_->triggerAction(QWebEnginePage::Back);
    return true;
}

bool EngineWebView::GoForward() {
    if (!page_->history()->canGoForward()) return false;
    page_->triggerAction(QWebEnginePage::Forward);
    return true;
}

bool EngineWebView::Refresh() {
    // Over the notice of a page that stopped, Refresh loads that page again.
    if (!stoppedAddress_.isEmpty()) {
        page_->load(stoppedAddress_);
        return true;
    }
    page_->triggerAction(QWebEnginePage::Reload);
    return true;
}

bool EngineWebView::Stop() {
    stopRequested_ = true;
    page_->triggerAction(QWebEnginePage::Stop);
    return true;
}

// Our notices are pages of their own origin (the engine keeps each site's pages in a
// process of its own, which a notice under the site's address would break), shown for
// the address of the page they stand in for.
bool EngineWebView::isNotice(const QUrl& url) const {
    return !noticeAddress_.isEmpty() && url.scheme() == QLatin1String("data");
}

QString EngineWebView::LocationURL() const {
    const QUrl url = page_->url();
    return isNotice(url) ? noticeAddress_.toString() : url.toString();
}

bool EngineWebView::ExecWB(int command, int) {
    switch (command) {
        case Cut: page_->triggerAction(QWebEnginePage::Cut); return true;
        case Copy: page_->triggerAction(QWebEnginePage::Copy); return true;
        case Paste: page_->triggerAction(QWebEnginePage::Paste); return true;
        case SaveAs:
            if (page_->url().isEmpty()) return false;
            page_->triggerAction(QWebEnginePage::SavePage);
            return true;
        default: return false;
    }
}

// When the process behind the page crashes or is killed, the view shows a page of ours
// in its place naming the page and offering to load it again; the status line says
// what happened. Other views, with processes of their own, go on.
void EngineWebView::showStoppedPage(const QUrl& address, int status) {
    const QString why = status == QWebEnginePage::KilledTerminationStatus    ? tr("was ended")
                        : status == QWebEnginePage::CrashedTerminationStatus ? tr("crashed")
                                                                             : tr("stopped");
    showNotice(address, tr("Page stopped"), tr("The process showing this page %1.").arg(why),
               QStringLiteral("<p><a id='again' href='%1'>%2</a></p>")
                   .arg(address.toString(QUrl::FullyEncoded).toHtmlEscaped(), tr("Load the page again")),
               tr("The page stopped: its process %1").arg(why));
}

// A page of ours in place of the page at `address`: a heading, what happened, the
// address, then `more` (markup of ours). Refresh loads the address again, and the
// status line keeps `status` while the notice stands.
void EngineWebView::showNotice(const QUrl& address, const QString& title, const QString& what, const QString& more,
                               const QString& status) {
    const QString html =
        QStringLiteral(
            "<!DOCTYPE html><html><head><meta charset='utf-8'><title>%1</title><style>"
            "body{font-family:sans-serif;margin:40px;color:#063}h1{font-size:20px}"
            "a{color:#138a13;font-weight:bold}</style></head><body><h1>%1</h1>"
            "<p>%2</p><p id='address'>%3</p>%4</body></html>")
            .arg(title.toHtmlEscaped(), what.toHtmlEscaped(), address.toDisplayString().toHtmlEscaped(), more);
    stoppedText_ = status;
    stoppedAddress_ = address;
    noticeAddress_ = address;
    loadingStoppedPage_ = true;  // not a load of the user's: the state above stays
    page_->setHtml(html);
}

// Every download waits for the save dialog: the component's own "Save Web Page" for
// SaveAs, and for a file the page offers a dialog opening in the desktop's download
// folder. Cancelling saves nothing; the dialog asks before it replaces a file.
void EngineWebView::saveDownload(QWebEngineDownloadRequest* download) {
    if (download->isSavePageDownload()) {
        savePage(download);
        return;
    }
    downloading_ = true;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QString path =
        dialogs_.saveFile(this, tr("Save File"), folder + u'/' + download->downloadFileName(), QString());
    if (path.isEmpty()) {
        download->cancel();
        if (stateText_ == kLoading) setStateText(kDone);  // the page shown stays
        return;
    }
    const QFileInfo info(path);
    download->setDownloadDirectory(info.absolutePath());
    download->setDownloadFileName(info.fileName());
    showDownload(download);
    download->accept();
}

// A page is offered as a complete web page (a folder of its pictures beside it) or as
// one web archive; the proposed name carries the extension of the format chosen, and
// the file written is the one the name says, so that Open shows it again.
void EngineWebView::savePage(QWebEngineDownloadRequest* download) {
    int filter = 0;
    const QString proposed = platform::pageFileName(download->downloadFileName(), platform::PageFormat::CompleteHtml);
    const QString answer = dialogs_.saveFile(this, tr("Save Web Page"), download->downloadDirectory() + u'/' + proposed,
                                             platform::kSavePageFilter, &filter);
    if (answer.isEmpty()) {
        download->cancel();
        return;
    }
    const platform::PageFile file = platform::chosenPageFile(answer, filter);
    const QFileInfo info(file.path);
    download->setDownloadDirectory(info.absolutePath());
    download->setDownloadFileName(info.fileName());
    download->setSavePageFormat(file.format == platform::PageFormat::SingleFileArchive
                                    ? QWebEngineDownloadRequest::MimeHtmlSaveFormat
                                    : QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
    download->accept();
}

void EngineWebView::showDownload(QWebEngineDownloadRequest* download) {
    const QString name = download->downloadFileName();
    auto show = [this, download, name] {
        switch (download->state()) {
            case QWebEngineDownloadRequest::DownloadCompleted:
                setStateText(tr("Download complete: %1").arg(name));
                break;
            case QWebEngineDownloadRequest::DownloadCancelled:
                setStateText(tr("Download cancelled: %1").arg(name));
                break;
            case QWebEngineDownloadRequest::DownloadInterrupted:
                setStateText(tr("Download failed: %1").arg(name));
                break;
            default: {
                const qint64 total = download->totalBytes();
                const qint64 received = download->receivedBytes();
                setStateText(total > 0 ? tr("Downloading %1 . . . %2%").arg(name).arg(received * 100 / total)
                                       : tr("Downloading %1 . . . %2 KB").arg(name).arg(received / 1024));
            }
        }
    };
    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this, show);
    connect(download, &QWebEngineDownloadRequest::stateChanged, this, show);
    show();
}
