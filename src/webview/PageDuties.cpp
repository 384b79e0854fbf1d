// What every web view does for its user besides showing the page: finding text,
// printing, zoom, sign-in prompts, the page's own full screen, permission questions,
// refused certificates and the context menu.
#include "webview/EngineWebView.h"

#include "skin/Keys.h"

#include <QAuthenticator>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEngine>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineFindTextResult>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>
#include <map>

namespace {

// Zoom steps in per cent, as browsers offer them.
constexpr int kZoomSteps[] = {25, 33, 50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400, 500};
constexpr int kZoomShownMs = 1500;
constexpr int kPrintPatienceMs = 60000;

QString permissionName(QWebEnginePage::Feature feature) {
    switch (feature) {
        case QWebEnginePage::Geolocation: return QObject::tr("your location");
        case QWebEnginePage::MediaAudioCapture: return QObject::tr("your microphone");
        case QWebEnginePage::MediaVideoCapture: return QObject::tr("your camera");
        case QWebEnginePage::MediaAudioVideoCapture: return QObject::tr("your camera and microphone");
        case QWebEnginePage::Notifications: return QObject::tr("notifications");
        case QWebEnginePage::DesktopVideoCapture:
        case QWebEnginePage::DesktopAudioVideoCapture: return QObject::tr("your screen");
        case QWebEnginePage::MouseLock: return QObject::tr("the pointer, hidden and held");
    }
    return QObject::tr("a device");
}

// Answers given in this run, per site and permission.
std::map<std::pair<QString, int>, bool>& permissionAnswers() {
    static std::map<std::pair<QString, int>, bool> answers;
    return answers;
}

}  // namespace

// The find bar: a line over the bottom of the page in the skin's colours. Esc in it
// closes it; Enter finds the next match, Shift+Enter the one before.
class FindBar : public QWidget {
public:
    FindBar(QWidget* parent, std::function<void(const QString&, bool)> find, std::function<void()> close)
        : QWidget(parent), find_(std::move(find)), close_(std::move(close)) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0, 100, 0));
        pal.setColor(QPalette::WindowText, Qt::white);
        setPalette(pal);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(6, 3, 6, 3);
        auto* caption = new QLabel(tr("Find:"));
        box = new QLineEdit;
        box->setAccessibleName(tr("Find in the page"));
        box->installEventFilter(this);
        result = new QLabel;
        result->setMinimumWidth(90);
        auto* done = new QToolButton;
        done->setText(QStringLiteral("\u00d7"));
        done->setAccessibleName(tr("Close the find bar"));
        done->setAutoRaise(true);
        row->addWidget(caption);
        row->addWidget(box, 1);
        row->addWidget(result);
        row->addWidget(done);
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { find_(text, false); });
        QObject::connect(done, &QToolButton::clicked, this, [this] { close_(); });
        hide();
    }

    QLineEdit* box;
    QLabel* result;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box) return false;
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();  // Esc is the bar's own, not the window's Stop
            return true;
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            close_();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            find_(box->text(), key->modifiers() & Qt::ShiftModifier);
            return true;
        }
        return false;
    }

private:
    std::function<void(const QString&, bool)> find_;
    std::function<void()> close_;
};

void EngineWebView::setUpDuties() {
    // Finding.
    findBar_ = new FindBar(
        this,
        [this](const QString& text, bool backwards) {
            page_->findText(text, backwards ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
        },
        [this] {
            findBar_->hide();
            page_->findText(QString());  // clears the marks
            view_->setFocus(Qt::OtherFocusReason);
        });
    connect(page_, &QWebEnginePage::findTextFinished, this, [this](const QWebEngineFindTextResult& r) {
        if (findBar_->box->text().isEmpty())
            findBar_->result->clear();
        else if (r.numberOfMatches() == 0)
            findBar_->result->setText(tr("Not found"));
        else
            findBar_->result->setText(tr("%1 of %2").arg(r.activeMatch()).arg(r.numberOfMatches()));
    });
    auto keys = [this](const QList<QKeySequence>& sequences, std::function<void()> action) {
        skin::addKeys(this, sequences, std::move(action));
    };
    keys({QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { showFindBar(); });
    keys({QKeySequence(Qt::Key_F3)}, [this] { findAgain(false); });
    keys({QKeySequence(Qt::SHIFT | Qt::Key_F3)}, [this] { findAgain(true); });

    // Printing, asked for by key or by the page.
    keys({QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { print(); });
    // The page's window.print() asks for the same dialog. The engine's own way holds the
    // page's script until the printing is over, and the engine then never finishes it:
    // the page's print() only asks, and the page goes on at once.
    QWebEngineScript askToPrint;
    askToPrint.setName(QStringLiteral("tessorin-print"));
    askToPrint.setInjectionPoint(QWebEngineScript::DocumentCreation);
    askToPrint.setWorldId(QWebEngineScript::MainWorld);
    askToPrint.setRunsOnSubFrames(true);
    askToPrint.setSourceCode(
        QStringLiteral("(function(){var ask=function(){console.info('%1')};"
                       "Object.defineProperty(window,'print',{value:ask,writable:true,configurable:true});})();")
            .arg(QLatin1String(kPrintRequest)));
    page_->scripts().insert(askToPrint);

    // Zoom.
    keys({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, [this] { zoomIn(); });
    keys({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { zoomOut(); });
    keys({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { zoomReset(); });
    view_->installEventFilter(this);  // Ctrl+wheel reaches the view's drawing child

    // Sign-in prompts.
    auto signIn = [this](QAuthenticator* auth, const QString& site, bool proxy) {
        QString user, password;
        if (dialogs_.signIn(this, site, auth->realm(), proxy, &user, &password)) {
            auth->setUser(user);
            auth->setPassword(password);
        } else {
            *auth = QAuthenticator();  // the site's own answer is shown
        }
    };
    connect(page_, &QWebEnginePage::authenticationRequired, this,
            [signIn](const QUrl& url, QAuthenticator* auth) { signIn(auth, url.host(), false); });
    connect(page_, &QWebEnginePage::proxyAuthenticationRequired, this,
            [signIn](const QUrl&, QAuthenticator* auth, const QString& proxyHost) { signIn(auth, proxyHost, true); });

    // The page's own full screen.
    page_->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    connect(page_, &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
        if (request.toggleOn() == (fullScreen_ != nullptr)) {
            request.reject();
            return;
        }
        request.accept();
        showFullScreen(request.toggleOn());
    });

    // Permissions: asked once per site and permission in a run; no unless the user says yes.
    connect(page_, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                const auto key = std::make_pair(origin.toString(), static_cast<int>(feature));
                auto known = permissionAnswers().find(key);
                bool allowed;
                if (known != permissionAnswers().end()) {
                    allowed = known->second;
                } else {
                    allowed = dialogs_.allow(this, origin.host(), permissionName(feature));
                    permissionAnswers()[key] = allowed;
                }
                page_->setFeaturePermission(
                    origin, feature,
                    allowed ? QWebEnginePage::PermissionGrantedByUser : QWebEnginePage::PermissionDeniedByUser);
            });

    // A certificate that is not valid: the page is not shown, ours says why.
    connect(page_, &QWebEnginePage::certificateError, this, [this](const QWebEngineCertificateError& error) {
        QWebEngineCertificateError refused = error;
        refused.rejectCertificate();
        refusedAddress_ = error.url();
        refusedWhy_ = error.description();
    });

    // The context menu: ours, without developer tools.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { showContextMenu(at); });
}

void EngineWebView::resizeEvent(QResizeEvent* event) {
    WebView::resizeEvent(event);
    const int h = findBar_->sizeHint().height();
    findBar_->setGeometry(0, height() - h, width(), h);
}

void EngineWebView::showFindBar() {
    findBar_->setGeometry(0, height() - findBar_->sizeHint().height(), width(), findBar_->sizeHint().height());
    findBar_->show();
    findBar_->raise();
    findBar_->box->setFocus(Qt::ShortcutFocusReason);
    findBar_->box->selectAll();
}

void EngineWebView::findAgain(bool backwards) {
    if (!findBar_->isVisible() || findBar_->box->text().isEmpty()) {
        showFindBar();
        return;
    }
    page_->findText(findBar_->box->text(), backwards ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

QString EngineWebView::findResult() const { return findBar_->result->text(); }

QWidget* EngineWebView::findBar() const { return findBar_; }

void EngineWebView::print() {
    QPrinter printer(QPrinter::HighResolution);
    dialogs_.print(window(), printer, [this](QPrinter* target) {
        // The engine prints in the background; the dialog waits for the pages. A PDF file
        // is written by the engine itself, so that its text stays text; the preview and
        // a printer get the pages drawn.
        QEventLoop wait;
        const QPaintEngine* engine = target->paintEngine();
        if (target->outputFormat() == QPrinter::PdfFormat && !target->outputFileName().isEmpty() && engine &&
            engine->type() == QPaintEngine::Pdf) {
            connect(page_, &QWebEnginePage::pdfPrintingFinished, &wait, &QEventLoop::quit);
            page_->printToPdf(target->outputFileName(), target->pageLayout());
        } else {
            connect(view_, &QWebEngineView::printFinished, &wait, &QEventLoop::quit);
            view_->print(target);
        }
        // An engine that never finishes does not hold the window for ever.
        QTimer::singleShot(kPrintPatienceMs, &wait, &QEventLoop::quit);
        wait.exec();
    });
}

qreal EngineWebView::zoom() const { return page_->zoomFactor(); }

void EngineWebView::zoomBy(int steps) {
    const int now = qRound(page_->zoomFactor() * 100);
    int next = 100;
    if (steps > 0) {
        next = kZoomSteps[std::size(kZoomSteps) - 1];
        for (int z : kZoomSteps)
            if (z > now) {
                next = z;
                break;
            }
    } else if (steps < 0) {
        next = kZoomSteps[0];
        for (int z : kZoomSteps)
            if (z < now) next = z;
    }
    page_->setZoomFactor(next / 100.0);
    // Shown for a moment in the status line, then the status comes back.
    emit StatusTextChange(tr("Zoom %1 %").arg(next));
    QTimer::singleShot(kZoomShownMs, this, [this] { emit StatusTextChange(statusText()); });
}

bool EngineWebView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded && watched == view_) {
        // The view's drawing child takes the wheel and the pointer.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
    } else if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        if (watched != view_) pointerInside_ = true;
    } else if (event->type() == QEvent::Leave) {
        // Off the page, onto another control or into another window (the window system
        // says so when another window comes over the pointer too).
        if (watched != view_) pointerLeft();
    } else if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            if (delta != 0) zoomBy(delta > 0 ? +1 : -1);
            return true;
        }
    }
    return WebView::eventFilter(watched, event);
}

void EngineWebView::pointerLeft() {
    pointerInside_ = false;
    if (hoveredLink_.isEmpty()) return;
    hoveredLink_.clear();
    emit StatusTextChange(stateText_);
}

void EngineWebView::showFullScreen(bool on) {
    if (on) {
        // The page alone fills the screen in a view of its own; the window stays as it is.
        fullScreen_ = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
        fullScreen_->setWindowTitle(window()->windowTitle());
        auto* layout = new QVBoxLayout(fullScreen_);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* shown = new QWebEngineView(fullScreen_);
        layout->addWidget(shown);
        shown->setPage(page_);
        skin::addKeys(fullScreen_, {QKeySequence(Qt::Key_Escape)},
                      [this] { page_->triggerAction(QWebEnginePage::ExitFullScreen); });
        fullScreen_->showFullScreen();
        fullScreen_->activateWindow();
        shown->setFocus();
        return;
    }
    view_->setPage(page_);
    QWidget* gone = fullScreen_;
    fullScreen_ = nullptr;
    gone->hide();
    gone->deleteLater();
    window()->activateWindow();
    view_->setFocus();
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

void EngineWebView::showContextMenu(const QPoint& at) {
    QWebEngineContextMenuRequest* request = view_->lastContextMenuRequest();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (request && request->isContentEditable()) {
        addEditItems(menu, request->editFlags());
        menu->popup(view_->mapToGlobal(at));
        return;
    }
    auto run = [this](PageCommand command, std::function<void()> own) {
        return [this, command, own] {
            if (!RunPageCommand || !RunPageCommand(command)) own();
        };
    };
    QAction* back = menu->addAction(tr("Back"), this, run(PageBack, [this] { GoBack(); }));
    back->setEnabled(page_->history()->canGoBack());
    QAction* forward = menu->addAction(tr("Forward"), this, run(PageForward, [this] { GoForward(); }));
    forward->setEnabled(page_->history()->canGoForward());
    menu->addAction(tr("Reload"), this, run(PageReload, [this] { Refresh(); }));
    menu->addSeparator();
    if (request && !request->selectedText().isEmpty())
        menu->addAction(tr("Copy"), this, run(PageCopy, [this] { ExecWB(Copy); }));
    if (request && request->linkUrl().isValid()) {
        const QUrl link = request->linkUrl();
        menu->addAction(tr("Open Link in New Window"), this, [this, link] { openLinkInNewWindow(link); });
        menu->addAction(tr("Copy Link Address"), this,
                        [link] { QGuiApplication::clipboard()->setText(link.toString()); });
        menu->addAction(tr("Save Link As . . ."), this,
                        [this] { page_->triggerAction(QWebEnginePage::DownloadLinkToDisk); });
    }
    menu->addAction(tr("View Source"), this,
                    run(PageViewSource, [this] { Navigate(QStringLiteral("view-source:") + LocationURL()); }));
    menu->popup(view_->mapToGlobal(at));
}

// In a text field: the editing commands, each enabled as the field allows.
void EngineWebView::addEditItems(QMenu* menu, QWebEngineContextMenuRequest::EditFlags can) {
    const struct {
        const char* text;
        QWebEngineContextMenuRequest::EditFlag flag;
        QWebEnginePage::WebAction action;
    } items[] = {
        {"Undo", QWebEngineContextMenuRequest::CanUndo, QWebEnginePage::Undo},
        {"Redo", QWebEngineContextMenuRequest::CanRedo, QWebEnginePage::Redo},
        {nullptr, {}, {}},
        {"Cut", QWebEngineContextMenuRequest::CanCut, QWebEnginePage::Cut},
        {"Copy", QWebEngineContextMenuRequest::CanCopy, QWebEnginePage::Copy},
        {"Paste", QWebEngineContextMenuRequest::CanPaste, QWebEnginePage::Paste},
        {"Delete", QWebEngineContextMenuRequest::CanDelete, QWebEnginePage::NoWebAction},
        {nullptr, {}, {}},
        {"Select All", QWebEngineContextMenuRequest::CanSelectAll, QWebEnginePage::SelectAll},
    };
    for (const auto& item : items) {
        if (!item.text) {
            menu->addSeparator();
            continue;
        }
        const QWebEnginePage::WebAction action = item.action;
        QAction* entry = menu->addAction(tr(item.text), this, [this, action] {
            // The engine has no action of its own for deleting the selection.
            if (action == QWebEnginePage::NoWebAction)
                page_->runJavaScript(QStringLiteral("document.execCommand('delete')"),
                                     QWebEngineScript::ApplicationWorld);
            else
                page_->triggerAction(action);
        });
        entry->setEnabled(can.testFlag(item.flag));
    }
}

// The user's own request for a window at `link`: the window routes it as it routes a
// click on a link that opens a new window, from the status line, under the same rules
// (no script address, no local file for a remote page).
void EngineWebView::openLinkInNewWindow(const QUrl& link) {
    const QString shown = hoveredLink_;
    hoveredLink_ = link.toString();
    emit StatusTextChange(hoveredLink_);
    bool cancel = false;
    emit NewWindow2(&cancel);
    if (!cancel) page_->triggerAction(QWebEnginePage::OpenLinkInNewWindow);  // the component's own window
    hoveredLink_ = shown;
    emit StatusTextChange(statusText());
}
