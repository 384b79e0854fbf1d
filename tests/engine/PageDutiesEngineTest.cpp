/*
 * These are GoogleTest UI tests for EngineWebView's page duties: the find bar, printing, zoom,
 * sign-in, full screen, permission prompts, certificate errors and context menus. Each test serves
 * its pages from a LoopbackServer, drives the view with real key, mouse and wheel events, and
 * checks `duties()`, the status signals, and page state read back through `runScript`.
 * ScriptedDialogs is loaded with answers in advance (credentials, a print file, allow answers) and
 * records each request, and the tests compare those records with expected lists. The engine
 * answers asynchronously, so most checks poll with `QTest::qWaitFor` under a timeout.
 */
#include "platform/Dialogs.h"
#include "webview/EngineWebView.h"
#include "support/Contrast.h"
#include "support/LoopbackServer.h"
#include "support/PageScript.h"
#include "support/ScriptedMail.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkProxy>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// Removes the body margin and pins each button to x 20..220, y 20..60, so `clickPage({120, 40})`
// lands in the button's middle.
const QByteArray kButtonStyle =
    "<style>body{margin:0} button{position:absolute;left:20px;top:20px;width:200px;height:40px}</style>";

// Members are built in declaration order and destroyed in reverse, after TearDown has already
// deleted the view, so `dialogs` and `server` outlive the view that uses them.
class PageDutiesTest : public ::testing::Test {
protected:
    // The window must be shown, active and exposed before anything runs, because key sequences,
    // grabs and clicks all need a real on-screen window.
    void SetUp() override {
        view = new EngineWebView(nullptr, dialogs);
        view->resize(800, 500);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    }
    // When a test has already deleted the view and set it to nullptr, this delete does nothing.
    void TearDown() override { delete view; }

    // The spy is attached before Navigate so the load's end cannot be signalled before anything is
    // listening; the wait ends once `loadsEnded` counts at least one, up to 20 s.
    void load(const QString& url) {
        QSignalSpy progress(view, &WebView::ProgressChange);
        ASSERT_TRUE(view->Navigate(url));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loadsEnded(progress) > 0; }, 20000));
    }
    QWebEnginePage* page() { return view->engineView()->page(); }
    // Returns an empty string while the body does not yet exist, so polling during a load reads ''
    // instead of failing in script.
    QString text() { return runScript(page(), "document.body ? document.body.innerText : ''"); }
    // A real click in the page at (x, y).
    void clickPage(QPoint at) {
        // The focus proxy is the widget that takes the page's input, and it appears only after the
        // engine has drawn; the pointer is moved before the click so the page sees it arrive
        // before the press.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->engineView()->focusProxy() != nullptr; }, 10000));
        QWidget* surface = view->engineView()->focusProxy();
        QTest::mouseMove(surface, at);
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    }

    // Buttons are matched by accessible name. Returns nullptr when no button matches, and callers
    // check for that.
    QToolButton* findBarButton(const QString& name) const {
        for (QToolButton* b : view->duties().findBar()->findChildren<QToolButton*>())
            if (b->accessibleName() == name) return b;
        return nullptr;
    }

    TempHome home;
    LoopbackServer server;
    ScriptedDialogs dialogs;
    EngineWebView* view = nullptr;
};

// Each text and mark of the find bar has ink at 4.5:1 or more against the bar: its
// caption, the count and the three buttons.
TEST_F(PageDutiesTest, TheFindBarsTextsAndButtonsStandOutFromTheBar) {
    // Typing "pear" makes the count read "Not found", so the count label has text to measure.
    server.addPage("/words", "<html><body><p>An apple.</p></body></html>");
    load(server.url("/words"));
    QTest::keySequence(view, QKeySequence(Qt::CTRL | Qt::Key_F));
    QWidget* bar = view->duties().findBar();
    QTest::keyClicks(bar->findChild<QLineEdit*>(), "pear");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->duties().findResult() == "Not found"; }, 10000));
    // The pixel at (1, 1) of the grab is taken as the bar's own colour; each mark's geometry is
    // then read as coordinates in that grab.
    const QImage shot = bar->grab().toImage();
    const QColor ground = shot.pixelColor(1, 1);
    QList<QWidget*> marks;
    for (QLabel* label : bar->findChildren<QLabel*>()) marks << label;
    for (QToolButton* button : bar->findChildren<QToolButton*>()) marks << button;
    // Five marks: the caption, the count and three buttons. The equality check stops a missing or
    // extra widget from passing unmeasured.
    ASSERT_EQ(marks.size(), 5);
    for (QWidget* mark : marks) {
        SCOPED_TRACE((mark->accessibleName() + " " + mark->property("text").toString()).toStdString());
        const QRect r = mark->geometry();
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) ink += contrast(shot.pixelColor(x, y), ground) >= 4.5;
        // At least 12 pixels inside the mark's rectangle must reach 4.5:1 against the ground
        // colour.
        EXPECT_GE(ink, 12) << "pixels that stand out";
    }
}

TEST_F(PageDutiesTest, FindCountsMatchesWhateverTheirCaseAndMovesThroughThem) {
    // The three matches differ only in case: "apple", "APPLE" and "Apple".
    server.addPage("/words", "<html><body><p>An apple.</p><p>Another APPLE.</p><p>The last Apple.</p></body></html>");
    load(server.url("/words"));
    QTest::keySequence(view, QKeySequence(Qt::CTRL | Qt::Key_F));
    ASSERT_TRUE(view->duties().findBar()->isVisible());
    auto* box = view->duties().findBar()->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->hasFocus());
    // The count the bar shows, once the engine has answered.
    auto shows = [&](const char* result) {
        return QTest::qWaitFor([&] { return view->duties().findResult() == result; }, 10000);
    };
    QTest::keyClicks(box, "apple");
    // Typing selects the first of the three matches. F3 and Return step forward (2, then 3);
    // Shift+F3 and Shift+Return step back (2, then 1).
    EXPECT_TRUE(shows("1 of 3")) << view->duties().findResult().toStdString();
    QTest::keyClick(view, Qt::Key_F3);
    EXPECT_TRUE(shows("2 of 3")) << view->duties().findResult().toStdString();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(shows("3 of 3")) << view->duties().findResult().toStdString();
    QTest::keyClick(view, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_TRUE(shows("2 of 3")) << view->duties().findResult().toStdString();
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(shows("1 of 3")) << view->duties().findResult().toStdString();
    // The bar's own buttons move the same way.
    QToolButton* next = findBarButton("Next match");
    QToolButton* previous = findBarButton("Previous match");
    ASSERT_TRUE(next && previous);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_TRUE(shows("2 of 3")) << view->duties().findResult().toStdString();
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_TRUE(shows("1 of 3")) << view->duties().findResult().toStdString();

    // Replacing the text runs a new search, and it has no matches.
    box->setText("pear");
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->duties().findResult() == "Not found"; }, 10000));
    // Esc in the box is the bar's own, before a key of the window's (the browser's Stop);
    // once the bar is closed the window has Esc again.
    int stops = 0;
    // A window-level Esc shortcut with a counter, so the test can see whether Esc reached the
    // window.
    QShortcut stop(QKeySequence(Qt::Key_Escape), view);
    QObject::connect(&stop, &QShortcut::activated, [&] { ++stops; });
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(view->duties().findBar()->isVisible());
    EXPECT_EQ(stops, 0);
    // With the bar closed, Esc sent to the page surface reaches the window's shortcut exactly
    // once.
    QTest::keyClick(view->engineView()->focusProxy(), Qt::Key_Escape);
    EXPECT_EQ(stops, 1);
}

// The print button spans x 20..220 and y 100..140, so the click at (120, 120) hits its centre.
TEST_F(PageDutiesTest, PrintingWritesThePagesTextAndThePageMayAskForIt) {
    server.addPage("/print",
                   "<html><head><title>To print</title></head><body><h1>Printable words here</h1>"
                   "<button onclick='window.print()' style='position:absolute;left:20px;top:100px;"
                   "width:200px;height:40px'>print</button></body></html>");
    load(server.url("/print"));
    // Runs pdftotext with "-" as the output, so the PDF's text comes back on standard output; it
    // waits up to 20 s.
    auto textOf = [](const QString& pdf) {
        QProcess p;
        p.start("pdftotext", {pdf, "-"});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // The page's own window.print() opens the same dialog.
    dialogs.printTo = home.file("by-page.pdf");
    clickPage({120, 120});
    // The print started by `window.print()` finishes after the click has returned, so the file
    // size is polled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(dialogs.printTo).size() > 0; }, 20000)) << "window.print()";
    EXPECT_TRUE(textOf(dialogs.printTo).contains("Printable words here"));
    dialogs.printTo = home.file("by-key.pdf");
    QTest::keySequence(view, QKeySequence(Qt::CTRL | Qt::Key_P));
    // Checked straight away: the Ctrl+P print has already written its file by the time
    // `keySequence` returns.
    ASSERT_TRUE(QFileInfo(dialogs.printTo).size() > 0);
    EXPECT_TRUE(textOf(dialogs.printTo).contains("Printable words here"));

    // The page still answers script after both prints.
    EXPECT_EQ(runScript(page(), "document.title"), "To print") << "the page goes on";
}

// The system's print dialog, as every Ctrl+P opens it: its preview asks the page to draw
// itself, and the pages it shows carry the page's ink.
TEST_F(PageDutiesTest, ThePrintPreviewShowsThePageDrawn) {
    // A 90 px white-on-black heading gives the preview a large dark area to find.
    server.addPage("/print",
                   "<html><body style='margin:0'><h1 style='font-size:90px;background:black;color:white'>"
                   "Printable</h1></body></html>");
    // This view uses the platform's real dialogs, not the fixture's, so Ctrl+P opens a real print
    // preview dialog.
    EngineWebView previewing(nullptr, platform::systemDialogs());
    previewing.resize(800, 500);
    previewing.show();
    QSignalSpy progress(&previewing, &WebView::ProgressChange);
    ASSERT_TRUE(previewing.Navigate(server.url("/print")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadsEnded(progress) > 0; }, 20000));

    int pages = 0;
    int darkPixels = 0;
    QTimer look;
    QElapsedTimer since;
    since.start();
    // Every 200 ms the handler looks for a modal preview dialog. Once its preview has pages, it
    // grabs the preview, samples every second pixel in both directions, counts samples with gray
    // below 60, and rejects the dialog. While no pages exist it waits, but after 30 s it rejects
    // the dialog anyway so the test cannot hang.
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        if (preview && preview->pageCount() > 0) {
            pages = preview->pageCount();
            const QImage shot = preview->grab().toImage();
            for (int y = 0; y < shot.height(); y += 2)
                for (int x = 0; x < shot.width(); x += 2) darkPixels += qGray(shot.pixel(x, y)) < 60;
        } else if (since.elapsed() < 30000) {
            return;  // still drawing
        }
        dialog->reject();
    });
    look.start(200);
    // `keySequence` blocks inside the modal dialog's event loop; the timer keeps firing there, and
    // its reject is what lets this call return.
    QTest::keySequence(&previewing, QKeySequence(Qt::CTRL | Qt::Key_P));  // returns once the dialog is closed
    look.stop();
    EXPECT_GE(pages, 1);
    // Sampling on a 2-pixel grid, 100 dark samples stand for roughly 400 dark screen pixels.
    EXPECT_GT(darkPixels, 100) << "the page's black heading is drawn in the preview";
}

// A proxy that asks: the dialog is told it is the proxy, and its answer goes to it. The
// proxy is the application's from before the engine starts, as a user's would be.
TEST(ProxySignIn, TheDialogIsToldItIsTheProxyAndItsAnswerGoesThere) {
    // The proxy serves the page only to "carl:pass" under the realm "Proxy users", and shows
    // "Refused" to anyone else.
    LoopbackServer proxy;
    proxy.addProxiedPage("http://proxied.example/",
                         "<html><head><title>Through</title></head><body>through</body></html>", "Proxy users",
                         "carl:pass", "<html><head><title>Refused</title></head><body>no proxy</body></html>");
    // The application proxy is set before the view exists, so the engine starts with the proxy
    // already in place.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", proxy.port()));
    ScriptedDialogs dialogs;
    // One answer is queued, in the same "user|password" form the dialogs expect.
    dialogs.credentials << "carl|pass";
    EngineWebView view(nullptr, dialogs);
    view.resize(800, 500);
    view.show();
    QSignalSpy progress(&view, &WebView::ProgressChange);
    ASSERT_TRUE(view.Navigate("http://proxied.example/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadsEnded(progress) > 0; }, 20000));
    // The proxy logs the full URL, which shows the request went through it.
    EXPECT_TRUE(proxy.requests.contains("http://proxied.example/")) << proxy.requests.join(' ').toStdString();
    // The sign-in is recorded as host, realm and kind; kind "proxy" shows the dialog was told this
    // is a proxy, not a site.
    EXPECT_EQ(dialogs.signIns, QStringList{"127.0.0.1|Proxy users|proxy"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.engineView()->title() == "Through"; }, 10000))
        << view.engineView()->title().toStdString();
    // Resets the process-wide proxy so tests that run later connect directly.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

TEST_F(PageDutiesTest, ZoomStepsChangeThePageAndShowInTheStatusLine) {
    server.addPage("/zoom", "<html><body>zoom</body></html>");
    load(server.url("/zoom"));
    QSignalSpy status(view, &WebView::StatusTextChange);
    struct Step {
        QKeySequence key;
        qreal zoom;
        const char* shown;
    };
    // Trace from 1.0: Ctrl+Plus gives 1.1. Ctrl+= steps up too, to 1.25. Ctrl+Minus goes back to
    // 1.1. Ctrl+0 resets to 1.0. Ctrl+Minus goes below, to 0.9.
    const Step steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), 1.1, "Zoom 110 %"},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), 1.25, "Zoom 125 %"},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), 1.1, "Zoom 110 %"},
        {QKeySequence(Qt::CTRL | Qt::Key_0), 1.0, "Zoom 100 %"},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), 0.9, "Zoom 90 %"},
    };
    for (const Step& s : steps) {
        QTest::keySequence(view, s.key);
        EXPECT_NEAR(view->duties().zoom(), s.zoom, 0.001) << s.shown;
        ASSERT_FALSE(status.isEmpty());
        EXPECT_EQ(status.last().at(0).toString(), s.shown);
        // The page itself is drawn at that zoom.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return qAbs(runScript(page(), "window.devicePixelRatio").toDouble() - s.zoom) < 0.01; }, 5000))
            << s.shown;
    }
    // Ctrl with the wheel, over the page.
    QWidget* surface = view->engineView()->focusProxy();
    ASSERT_NE(surface, nullptr);
    // A Ctrl+wheel event of +120 over the page surface; starting from 0.9, the zoom returns to
    // 1.0.
    QWheelEvent wheel(QPointF(100, 100), surface->mapToGlobal(QPointF(100, 100)), {}, {0, 120}, Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &wheel);
    EXPECT_NEAR(view->duties().zoom(), 1.0, 0.001);
    // After showing the zoom, the status line goes back to "Done".
    EXPECT_TRUE(QTest::qWaitFor([&] { return status.last().at(0).toString() == "Done"; }, 5000))
        << "the status comes back";
}

TEST_F(PageDutiesTest, ASiteAskingForAPasswordGetsTheDialogsAnswerOrShowsItsRefusal) {
    server.addProtectedPage("/members", "<html><head><title>Members</title></head><body>welcome</body></html>",
                            "Members only", "anna:secret",
                            "<html><head><title>Refused</title></head><body>go away</body></html>");
    // Exactly one answer is queued, and it is the right one for the first site.
    dialogs.credentials << "anna|secret";
    load(server.url("/members"));
    // Kind "server" marks a site's own sign-in, as opposed to a proxy's.
    EXPECT_EQ(dialogs.signIns, QStringList{"127.0.0.1|Members only|server"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->engineView()->title() == "Members"; }, 10000));

    // A second server listens on another port with realm "Staff". No answer is queued for it, so
    // the site's refusal page is expected.
    LoopbackServer other;  // another site: nothing remembered from the first
    other.addProtectedPage("/members", "<html><head><title>Members</title></head><body>welcome</body></html>", "Staff",
                           "bob:pw", "<html><head><title>Refused</title></head><body>go away</body></html>");
    load(other.url("/members"));
    // A second recorded request shows the dialog was asked again rather than the first answer
    // being reused.
    EXPECT_EQ(dialogs.signIns.size(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return text().contains("go away"); }, 10000)) << text().toStdString();
}

TEST_F(PageDutiesTest, ThePagesFullScreenFillsTheScreenAndEscBringsTheWindowBack) {
    server.addPage("/video", "<html><head>" + kButtonStyle +
                                 "</head><body><button id='b' "
                                 "onclick='document.documentElement.requestFullscreen()'>full</button></body></html>");
    load(server.url("/video"));
    // The page is kept by pointer because, during full screen, it is shown by another view, and
    // its script is checked through that pointer.
    QWebEnginePage* shown = page();  // shown by another view while in full screen
    const QRect before = view->geometry();
    clickPage({120, 40});
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->duties().fullScreenWindow() != nullptr; }, 10000));
    QWidget* full = view->duties().fullScreenWindow();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return full->geometry() == QGuiApplication::primaryScreen()->geometry(); }, 5000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return runScript(shown, "document.fullscreenElement !== null") == "true"; }, 5000));

    // Esc is sent to the full-screen window itself; leaving full screen has to restore the view's
    // old geometry and give the page back to it.
    QTest::keyClick(full, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->duties().fullScreenWindow() == nullptr; }, 10000));
    EXPECT_EQ(view->geometry(), before);
    EXPECT_EQ(view->engineView()->page(), shown) << "the window's view shows the page again";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return runScript(shown, "document.fullscreenElement === null") == "true"; }, 5000));

    // A view that goes while its page fills the screen takes that screen with it.
    clickPage({120, 40});
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->duties().fullScreenWindow() != nullptr; }, 10000));
    // A QPointer becomes null when its widget is destroyed, so it shows whether deleting the view
    // also destroyed the full-screen window.
    QPointer<QWidget> again = view->duties().fullScreenWindow();
    delete view;
    // Cleared so TearDown does not delete the view a second time.
    view = nullptr;
    EXPECT_TRUE(again.isNull());
}

TEST_F(PageDutiesTest, ALocationRequestIsRefusedUnlessTheUserSaysYesAndTheAnswerHolds) {
    // The button asks for the position with a 2 s timeout. Success sets the title to "granted";
    // failure sets "error " plus the code, where 1 means permission denied, 2 position unavailable
    // and 3 timeout.
    const QByteArray ask = "<html><head>" + kButtonStyle +
                           "</head><body><button onclick=\""
                           "navigator.geolocation.getCurrentPosition(function(){document.title='granted'},"
                           "function(e){document.title='error '+e.code},{timeout:2000})\">where</button></body></html>";
    server.addPage("/where", ask);
    load(server.url("/where"));
    clickPage({120, 40});
    // No allow answer is queued, so the first request ends in code 1.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->engineView()->title() == "error 1"; }, 10000))
        << "denied: " << view->engineView()->title().toStdString();
    // The request is recorded as host and the wording the dialog was shown.
    EXPECT_EQ(dialogs.permissions, QStringList{"127.0.0.1|your location"});
    load(server.url("/where"));
    clickPage({120, 40});
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->engineView()->title() == "error 1"; }, 10000));
    // After reloading and asking again, the count stays at one, so the remembered answer was used.
    EXPECT_EQ(dialogs.permissions.size(), 1) << "the answer holds for the site";

    // Same host but another port. The dialog is asked again, so remembered answers are not shared
    // between ports.
    LoopbackServer other;
    other.addPage("/where", ask);
    // This time a yes is queued for the next request.
    dialogs.allowAnswers << true;
    load(other.url("/where"));
    clickPage({120, 40});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QString t = view->engineView()->title();
            // Codes 2 and 3 are accepted because a machine may have no position source. Only code
            // 1 would mean the request was refused.
            return t == "granted" || t == "error 2" || t == "error 3";
        },
        10000))
        << "granted: " << view->engineView()->title().toStdString();
    EXPECT_EQ(dialogs.permissions.size(), 2);
}

// An https server on 127.0.0.1 with a certificate of its own making.
class SelfSignedServer : public QTcpServer {
public:
    explicit SelfSignedServer(const QString& folder) {
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                  "/CN=127.0.0.1", "-keyout", folder + "/key.pem", "-out", folder + "/cert.pem"});
        openssl.waitForFinished(30000);
        QFile cert(folder + "/cert.pem"), key(folder + "/key.pem");
        if (cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
            certificate_ = QSslCertificate(cert.readAll());
            key_ = QSslKey(key.readAll(), QSsl::Rsa);
        }
        listen(QHostAddress::LocalHost, 0);
    }
    // The test asserts this first, so a failed openssl run stops the test instead of producing a
    // misleading result.
    bool ready() const { return !certificate_.isNull() && !key_.isNull() && isListening(); }
    int requests = 0;

protected:
    // Each connection gets its own QSslSocket running server-side TLS with the generated pair. A
    // request is counted only when decrypted data arrives, which happens only after the client has
    // accepted the handshake. The reply is a fixed page sent with Connection: close, and the
    // socket deletes itself once it disconnects.
    void incomingConnection(qintptr handle) override {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(handle);
        socket->setLocalCertificate(certificate_);
        socket->setPrivateKey(key_);
        connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
            socket->readAll();
            ++requests;
            const QByteArray body = "<html><body>SECRET CONTENT</body></html>";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    QSslCertificate certificate_;
    QSslKey key_;
};

TEST_F(PageDutiesTest, APageWithABadCertificateGivesWayToOurNotice) {
    // The certificate and key are written into the temporary home folder.
    SelfSignedServer https(home.path());
    ASSERT_TRUE(https.ready());
    const QString address = QStringLiteral("https://127.0.0.1:%1/secret").arg(https.serverPort());
    load(address);
    ASSERT_TRUE(QTest::qWaitFor([&] { return text().contains("certificate"); }, 15000)) << text().toStdString();
    EXPECT_TRUE(text().contains(address)) << "names the address";
    EXPECT_FALSE(text().contains("SECRET CONTENT"));
    // Zero requests means the engine stopped at the certificate, before any HTTP request was sent.
    EXPECT_EQ(https.requests, 0) << "nothing was asked of the site";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return view->statusText() == "Cannot open the page: its certificate is not valid"; }, 5000))
        << view->statusText().toStdString();
    // The notice page contains no links, so there is no way to continue to the site from it.
    EXPECT_EQ(runScript(page(), "document.links.length"), "0") << "no way on";
}

TEST_F(PageDutiesTest, TheContextMenuOffersTheUsualItemsAndRunsTheWindowsCommands) {
    server.addPage("/menu", "<html><body><p>plain text</p></body></html>");
    load(server.url("/menu"));
    QList<WebView::PageCommand> ran;
    // Replaces the window's command hook so that each menu command is recorded, and reports it as
    // handled.
    view->RunPageCommand = [&](WebView::PageCommand c) {
        ran << c;
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->engineView()->focusProxy() != nullptr; }, 10000));
    QWidget* surface = view->engineView()->focusProxy();
    QTest::mouseMove(surface, {300, 300});
    // (300, 300) falls on the page's blank area, away from any link or field.
    QTest::mouseClick(surface, Qt::RightButton, {}, {300, 300});
    QMenu* menu = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 10000));
    QStringList items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) items << a->text();
    EXPECT_EQ(items, (QStringList{"Back", "Forward", "Reload", "View Source"}));
    for (QAction* a : menu->actions())
        if (a->text() == "View Source") a->trigger();
    menu->close();
    EXPECT_EQ(ran, QList<WebView::PageCommand>{WebView::PageViewSource});
}

}  // namespace

namespace {

// Right-clicks at `at` in the page and returns the menu that opens, its items listed in
// `items` ("-" for a disabled one's prefix).
QMenu* contextMenuAt(EngineWebView* view, QPoint at, QStringList* items) {
    // Returns nullptr when no menu opens. `items` is cleared first so it can be reused from one
    // call to the next.
    QMenu* menu = openContextMenu(view->engineView()->focusProxy(), at);
    if (!menu) return nullptr;
    items->clear();
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) *items << (a->isEnabled() ? "" : "-") + a->text();
    return menu;
}

// Triggers every action whose text matches, then closes the menu.
void choose(QMenu* menu, const QString& item) {
    for (QAction* a : menu->actions())
        if (a->text() == item) a->trigger();
    menu->close();
}

}  // namespace

// In a text field the menu offers the editing commands, each enabled as the field
// allows, and each acts on the field.
TEST_F(PageDutiesTest, TheContextMenuInAFieldEditsTheField) {
    server.addPage("/field",
                   "<html><body style='margin:0'><input id='f' value='hello world' "
                   "style='position:absolute;left:20px;top:20px;width:300px;height:30px'></body></html>");
    load(server.url("/field"));
    // The clipboard is cleared first, so the final check can only pass if Copy filled it.
    QGuiApplication::clipboard()->clear();
    // The input spans x 20..320 and y 20..50, so (100, 35) is inside it.
    const QPoint field(100, 35);
    clickPage(field);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runScript(page(), "document.activeElement.id") == "f"; }, 10000));
    auto value = [&] { return runScript(page(), "document.getElementById('f').value"); };
    // Each row lists the menu's state before its choice ('-' marks a disabled item). Select All
    // with nothing selected selects everything. Copy keeps the text. Delete empties the field.
    // Undo brings the text back. Redo empties it again. Paste inserts the copied "hello world".
    const struct {
        const char* choose;
        QStringList items;  // offered before choosing
        const char* value;  // the field's text after
    } steps[] = {
        // Paste is offered wherever text can go.
        {"Select All", {"-Undo", "-Redo", "-Cut", "-Copy", "Paste", "-Delete", "Select All"}, "hello world"},
        {"Copy", {"-Undo", "-Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}, "hello world"},
        {"Delete", {"-Undo", "-Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}, ""},
        {"Undo", {"Undo", "-Redo", "-Cut", "-Copy", "Paste", "-Delete", "-Select All"}, "hello world"},
        {"Redo", {"-Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}, ""},
        {"Paste", {"Undo", "-Redo", "-Cut", "-Copy", "Paste", "-Delete", "-Select All"}, "hello world"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.choose);
        QStringList items;
        // Offset by one pixel from the field point, which is still inside the field.
        QMenu* menu = contextMenuAt(view, field + QPoint(1, 0), &items);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(items, step.items);
        choose(menu, step.choose);
        EXPECT_TRUE(QTest::qWaitFor([&] { return value() == step.value; }, 5000)) << value().toStdString();
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello world") << "Copy put the field's text on the clipboard";
}

namespace {

// Delete acts in the frame that has the focus, as a web-mail's compose box in its own
// frame has it, and deletes only the selection there.
TEST_F(PageDutiesTest, DeleteInTheMenuDeletesTheSelectionInAFramesEditor) {
    // The frame's whole body is editable, and the frame sits at x 20..420, y 60..260 in the outer
    // page.
    server.addPage("/editor", "<html><body style='margin:0' contenteditable='true'>hello frame</body></html>");
    server.addPage("/compose",
                   "<html><body style='margin:0'><p>To: someone</p><iframe id='e' src='/editor' "
                   "style='position:absolute;left:20px;top:60px;width:400px;height:200px;border:0'>"
                   "</iframe></body></html>");
    load(server.url("/compose"));
    auto framed = [&] { return runScript(page(), "frames[0].document.body.innerText.trim()"); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return framed() == "hello frame"; }, 10000));
    const QPoint editor(60, 70);
    // (60, 70) lies inside the frame, so the click gives the frame's document the focus.
    clickPage(editor);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return runScript(page(), "frames[0].document.hasFocus() ? 'yes' : 'no'") == "yes"; }, 10000));
    // "frame" selected by the page's own means, as a drag would select it.
    // The menu is asked for on the selection, whose middle the script gives.
    const QStringList middle =
        runScript(page(),
                  "(function(){const d=frames[0].document, t=d.body.firstChild, r=d.createRange();"
                  "r.setStart(t,6);r.setEnd(t,11);const s=frames[0].getSelection();s.removeAllRanges();s.addRange(r);"
                  "const b=r.getBoundingClientRect(), f=document.getElementById('e').getBoundingClientRect();"
                  "return Math.round(f.left+b.left+b.width/2)+','+Math.round(f.top+b.top+b.height/2)})()")
            .split(',');
    ASSERT_EQ(middle.size(), 2);
    QStringList items;
    QMenu* menu = contextMenuAt(view, {middle[0].toInt(), middle[1].toInt()}, &items);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(items.contains("Delete")) << items.join(", ").toStdString();
    choose(menu, "Delete");
    // Deleting "frame" leaves "hello " in the frame, which the trim turns into "hello".
    EXPECT_TRUE(QTest::qWaitFor([&] { return framed() == "hello"; }, 5000)) << framed().toStdString();
    // The outer page's text is untouched, so the deletion stayed inside the focused frame.
    EXPECT_EQ(runScript(page(), "document.body.innerText.includes('To: someone') ? 'kept' : 'lost'"), "kept");
}

}  // namespace
