#include "webview/PageDuties.h"

#include "platform/Dialogs.h"
#include "skin/WebView.h"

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
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineFindTextResult>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QWebEnginePermission>
#endif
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

// What a page asks to use, in the question put to the user; empty for what the program
// does not know, which is refused unasked. From Qt 6.8 on permissions are objects of
// their own, with two more kinds.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
using PermissionKind = QWebEnginePermission::PermissionType;
QString permissionName(PermissionKind kind) {
    switch (kind) {
        case PermissionKind::Geolocation: return QObject::tr("your location");
        case PermissionKind::MediaAudioCapture: return QObject::tr("your microphone");
        case PermissionKind::MediaVideoCapture: return QObject::tr("your camera");
        case PermissionKind::MediaAudioVideoCapture: return QObject::tr("your camera and microphone");
        case PermissionKind::Notifications: return QObject::tr("notifications");
        case PermissionKind::DesktopVideoCapture:
        case PermissionKind::DesktopAudioVideoCapture: return QObject::tr("your screen");
        case PermissionKind::MouseLock: return QObject::tr("the pointer, hidden and held");
        case PermissionKind::ClipboardReadWrite: return QObject::tr("your clipboard");
        case PermissionKind::LocalFontsAccess: return QObject::tr("the fonts installed on this computer");
        case PermissionKind::Unsupported:
        default: return {};  // and a kind of a later engine
    }
}
#else
using PermissionKind = QWebEnginePage::Feature;
QString permissionName(PermissionKind kind) {
    switch (kind) {
        case QWebEnginePage::Geolocation: return QObject::tr("your location");
        case QWebEnginePage::MediaAudioCapture: return QObject::tr("your microphone");
        case QWebEnginePage::MediaVideoCapture: return QObject::tr("your camera");
        case QWebEnginePage::MediaAudioVideoCapture: return QObject::tr("your camera and microphone");
        case QWebEnginePage::Notifications: return QObject::tr("notifications");
        case QWebEnginePage::DesktopVideoCapture:
        case QWebEnginePage::DesktopAudioVideoCapture: return QObject::tr("your screen");
        case QWebEnginePage::MouseLock: return QObject::tr("the pointer, hidden and held");
    }
    return {};
}
#endif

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
        // White marks on the bar's green, large enough to see and to hit.
        pal.setColor(QPalette::ButtonText, Qt::white);
        auto button = [&](const QString& mark, const QString& name, const QString& keys) {
            auto* b = new QToolButton;
            b->setText(mark);
            b->setAccessibleName(name);
            b->setToolTip(QStringLiteral("%1 (%2)").arg(name, keys));
            b->setAutoRaise(true);
            b->setPalette(pal);
            QFont bigger = b->font();
            bigger.setPointSizeF(bigger.pointSizeF() * 1.3);
            bigger.setBold(true);
            b->setFont(bigger);
            return b;
        };
        previous = button(QStringLiteral("\u25b2"), tr("Previous match"), QStringLiteral("Shift+F3"));
        next = button(QStringLiteral("\u25bc"), tr("Next match"), QStringLiteral("F3"));
        done = button(QStringLiteral("\u2715"), tr("Close the find bar"), QStringLiteral("Esc"));
        row->addWidget(caption);
        row->addWidget(box, 1);
        row->addWidget(previous);
        row->addWidget(next);
        row->addWidget(result);
        row->addWidget(done);
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { find_(text, false); });
        QObject::connect(previous, &QToolButton::clicked, this, [this] { find_(box->text(), true); });
        QObject::connect(next, &QToolButton::clicked, this, [this] { find_(box->text(), false); });
        QObject::connect(done, &QToolButton::clicked, this, [this] { close_(); });
        hide();
    }

    QLineEdit* box;
    QLabel* result;
    QToolButton* previous;
    QToolButton* next;
    QToolButton* done;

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

PageDuties::PageDuties(DutyHost& host)
    : host_(host), view_(host.hostView()), engine_(host.engineView()), page_(host.enginePage()) {
    // Finding.
    findBar_ = new FindBar(
        &view_,
        [this](const QString& text, bool backwards) {
            page_->findText(text, backwards ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
        },
        [this] {
            findBar_->hide();
            page_->findText(QString());  // clears the marks
            engine_->setFocus(Qt::OtherFocusReason);
        });
    connect(page_, &QWebEnginePage::findTextFinished, this, [this](const QWebEngineFindTextResult& r) {
        if (findBar_->box->text().isEmpty())
            findBar_->result->clear();
        else if (r.numberOfMatches() == 0)
            findBar_->result->setText(tr("Not found"));
        else
            findBar_->result->setText(tr("%1 of %2").arg(r.activeMatch()).arg(r.numberOfMatches()));
    });
    auto keys = [this](const QList<QKeySequence>& sequences, const std::function<void()>& action) {
        skin::addKeys(&view_, sequences, action);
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
    engine_->installEventFilter(this);  // Ctrl+wheel reaches the view's drawing child
    view_.installEventFilter(this);     // the find bar keeps to the view's bottom

    // Sign-in prompts.
    auto signIn = [this](QAuthenticator* auth, const QString& site, bool proxy) {
        QString user, password;
        if (host_.dialogs().signIn(&view_, site, auth->realm(), proxy, &user, &password)) {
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
    auto allowed = [this](const QUrl& origin, PermissionKind kind) {
        const QString what = permissionName(kind);
        if (what.isEmpty()) return false;
        const auto key = std::make_pair(origin.toString(), static_cast<int>(kind));
        auto known = permissionAnswers().find(key);
        if (known != permissionAnswers().end()) return known->second;
        return permissionAnswers()[key] = host_.dialogs().allow(&view_, origin.host(), what);
    };
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    connect(page_, &QWebEnginePage::permissionRequested, this, [allowed](QWebEnginePermission permission) {
        if (allowed(permission.origin(), permission.permissionType()))
            permission.grant();
        else
            permission.deny();
    });
#else
    connect(page_, &QWebEnginePage::featurePermissionRequested, this,
            [this, allowed](const QUrl& origin, QWebEnginePage::Feature feature) {
                page_->setFeaturePermission(origin, feature,
                                            allowed(origin, feature) ? QWebEnginePage::PermissionGrantedByUser
                                                                     : QWebEnginePage::PermissionDeniedByUser);
            });
#endif

    // The context menu: ours, without developer tools.
    engine_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(engine_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { showContextMenu(at); });
}

PageDuties::~PageDuties() { delete fullScreen_; }

void PageDuties::showFindBar() {
    placeFindBar();
    findBar_->show();
    findBar_->raise();
    findBar_->box->setFocus(Qt::ShortcutFocusReason);
    findBar_->box->selectAll();
}

void PageDuties::findAgain(bool backwards) {
    if (!findBar_->isVisible() || findBar_->box->text().isEmpty()) {
        showFindBar();
        return;
    }
    page_->findText(findBar_->box->text(), backwards ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

// Over the bottom of the page, the view's width.
void PageDuties::placeFindBar() {
    const int h = findBar_->sizeHint().height();
    findBar_->setGeometry(0, view_.height() - h, view_.width(), h);
}

QString PageDuties::findResult() const { return findBar_->result->text(); }

QWidget* PageDuties::findBar() const { return findBar_; }

void PageDuties::print() {
    QPrinter printer(QPrinter::HighResolution);
    host_.dialogs().print(view_.window(), printer, [this](QPrinter* target) {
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
            connect(engine_, &QWebEngineView::printFinished, &wait, &QEventLoop::quit);
            engine_->print(target);
        }
        // An engine that never finishes does not hold the window for ever.
        QTimer::singleShot(kPrintPatienceMs, &wait, &QEventLoop::quit);
        wait.exec();
    });
}

qreal PageDuties::zoom() const { return page_->zoomFactor(); }

void PageDuties::zoomBy(int steps) {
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
    emit view_.StatusTextChange(tr("Zoom %1 %").arg(next));
    QTimer::singleShot(kZoomShownMs, this, [this] { emit view_.StatusTextChange(host_.statusText()); });
}

bool PageDuties::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &view_) {
        if (event->type() == QEvent::Resize) placeFindBar();
    } else if (event->type() == QEvent::ChildAdded && watched == engine_) {
        // The view's drawing child takes the wheel.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
    } else if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            if (delta != 0) zoomBy(delta > 0 ? +1 : -1);
            return true;
        }
    }
    return false;
}

void PageDuties::showFullScreen(bool on) {
    if (on) {
        // The page alone fills the screen in a view of its own; the window stays as it is.
        fullScreen_ = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
        fullScreen_->setWindowTitle(view_.window()->windowTitle());
        auto* layout = new QVBoxLayout(fullScreen_);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* shown = new QWebEngineView(fullScreen_);
        layout->addWidget(shown);
        shown->setPage(page_);
        host_.watchInput(shown);  // links under the pointer there count as on the page
        skin::addKeys(fullScreen_, {QKeySequence(Qt::Key_Escape)},
                      [this] { page_->triggerAction(QWebEnginePage::ExitFullScreen); });
        // The screen's size as well, where no window manager makes a full-screen window so.
        if (QScreen* screen = view_.screen()) fullScreen_->setGeometry(screen->geometry());
        fullScreen_->showFullScreen();
        fullScreen_->activateWindow();
        shown->setFocus();
        return;
    }
    if (!fullScreen_) return;  // none to leave
    engine_->setPage(page_);
    QWidget* gone = fullScreen_;
    fullScreen_ = nullptr;
    gone->hide();
    gone->deleteLater();
    view_.window()->activateWindow();
    engine_->setFocus();
}

void PageDuties::showContextMenu(const QPoint& at) {
    QWebEngineContextMenuRequest* request = engine_->lastContextMenuRequest();
    auto* menu = new QMenu(&view_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (request && request->isContentEditable()) {
        addEditItems(menu, request->editFlags());
        menu->popup(engine_->mapToGlobal(at));
        return;
    }
    auto run = [this](WebView::PageCommand command, const std::function<void()>& own) {
        return [this, command, own] {
            if (!view_.RunPageCommand || !view_.RunPageCommand(command)) own();
        };
    };
    QAction* back = menu->addAction(tr("Back"), this, run(WebView::PageBack, [this] { view_.GoBack(); }));
    back->setEnabled(page_->history()->canGoBack());
    QAction* forward = menu->addAction(tr("Forward"), this, run(WebView::PageForward, [this] { view_.GoForward(); }));
    forward->setEnabled(page_->history()->canGoForward());
    menu->addAction(tr("Reload"), this, run(WebView::PageReload, [this] { view_.Refresh(); }));
    menu->addSeparator();
    if (request && !request->selectedText().isEmpty())
        menu->addAction(tr("Copy"), this, run(WebView::PageCopy, [this] { view_.ExecWB(WebView::Copy); }));
    if (request && request->linkUrl().isValid()) {
        const QUrl link = request->linkUrl();
        menu->addAction(tr("Open Link in New Window"), this, [this, link] { host_.openLinkInNewWindow(link); });
        menu->addAction(tr("Copy Link Address"), this,
                        [link] { QGuiApplication::clipboard()->setText(link.toString()); });
        menu->addAction(tr("Save Link As . . ."), this,
                        [this] { page_->triggerAction(QWebEnginePage::DownloadLinkToDisk); });
    }
    menu->addAction(tr("View Source"), this, run(WebView::PageViewSource, [this] {
                        view_.Navigate(QStringLiteral("view-source:") + view_.LocationURL());
                    }));
    menu->popup(engine_->mapToGlobal(at));
}

// In a text field: the editing commands, each enabled as the field allows.
void PageDuties::addEditItems(QMenu* menu, QWebEngineContextMenuRequest::EditFlags can) {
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
            // The engine has no action of its own for deleting the selection: the Delete
            // key does it, in the frame that has the focus (an editor in a frame too).
            if (action == QWebEnginePage::NoWebAction)
                pressDelete();
            else
                page_->triggerAction(action);
        });
        entry->setEnabled(can.testFlag(item.flag));
    }
}

void PageDuties::pressDelete() {
    QWebEngineView* shown = QWebEngineView::forPage(page_);
    QWidget* surface = shown ? shown->focusProxy() : nullptr;
    if (!surface) return;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &key);
    }
}
