#include "support/PageScript.h"
#include "support/TopLevels.h"
#include "app/Settings.h"
#include "browser/FrmBrowser.h"
#include "webview/ComponentSettings.h"
#include "webview/EngineWebView.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedMail.h"
#include "support/TempHome.h"
#include "windows/FrmAdvertisements.h"
#include "windows/FrmWindow.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

// What a page can reach beyond its own window, tried as a hostile page would, on the
// real engine in the real windows.
namespace {

QByteArray page(const QByteArray& title, const QByteArray& body) {
    return "<!DOCTYPE html><html><head><meta charset='utf-8'><title>" + title +
           "</title><style>body{margin:0}</style></head><body>" + body + "</body></html>";
}

// A link that covers the whole page, so the pointer is always over it.
QByteArray overlayLink(const QByteArray& href, const QByteArray& attributes = "target='_blank'") {
    return "<a id='link' href='" + href + "' " + attributes +
           " style='position:fixed;left:0;top:0;width:100%;height:100%;opacity:0'>x</a>";
}

// A page that calls window.open every 100 ms and counts its calls.
const QByteArray kTimerOpen =
    "<script>window.calls = 0; setInterval(function(){ window.calls++; window.open('/third'); }, 100);</script>";

// Waits until the page in `view` has made at least `n` calls of its timer.
void waitForCalls(WebView* view, int n) {
    QWebEnginePage* page = static_cast<EngineWebView*>(view)->engineView()->page();
    int calls = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            calls = runScript(page, "window.calls").toInt();
            return calls >= n;
        },
        15000))
        << calls << " calls";
}

class PageContainmentEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.addPage("/start", page("Start", "start"));
        server.addPage("/second", page("Second", "second"));
        server.addPage("/third", page("Third", "third"));
        platform::setComponentHomePage(server.url("/start"));
        IniPath = home.file("Tessorin.ini");
        settings::loadAppSettings(IniPath);
        w = new FrmBrowser(EngineWebView::factory(dialogs));
        w->show();
        // The title may come before the load has ended: the status says when it has.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return w->LblTitle->caption() == "Start" && w->LblStatus->caption() == "Done"; }, 20000));
    }
    void TearDown() override {
        for (FrmWindow* p : popups()) delete p;
        delete w;
    }

    static QList<FrmWindow*> popups() { return visibleWindows<FrmWindow>(); }
    static QWidget* surface(WebView* view) {
        auto* engine = static_cast<EngineWebView*>(view)->engineView();
        EXPECT_TRUE(QTest::qWaitFor([&] { return engine->focusProxy() != nullptr; }, 10000));
        return engine->focusProxy();
    }
    static void load(WebView* view, skin::SkinLabel* title, const QString& address, const QString& expected) {
        view->Navigate(address);
        ASSERT_TRUE(QTest::qWaitFor([&] { return title->caption() == expected; }, 20000))
            << title->caption().toStdString();
    }
    // Puts the pointer over the page until the status line names `link`.
    static void pointAt(WebView* view, skin::SkinLabel* status, const QString& link) {
        QWidget* s = surface(view);
        // Moves until the page has seen one (a page just loaded may miss the first).
        int step = 0;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QTest::mouseMove(s, QPoint(100 + (++step % 2) * 20, 100));
                QTest::qWait(100);
                return status->caption() == link;
            },
            10000))
            << status->caption().toStdString();
    }

    // Clicks at (100, 100) until the page counts a click in `window.clicks`: a page just
    // shown may not take the first (the engine holds input back until it has drawn).
    static void clickUntilSeen(WebView* view) {
        QWebEnginePage* page = static_cast<EngineWebView*>(view)->engineView()->page();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QTest::mouseClick(surface(view), Qt::LeftButton, {}, QPoint(100, 100));
                return QTest::qWaitFor([&] { return runScript(page, "String(window.clicks || 0)") != "0"; }, 500);
            },
            10000));
    }

    TempHome home;
    LoopbackServer server;
    ScriptedDialogs dialogs;
    FrmBrowser* w = nullptr;
};

TEST_F(PageContainmentEngineTest, ScriptsOpenNoWindowWithoutTheUsersClick) {
    server.addPage("/timer", page("Timer", kTimerOpen));
    server.addPage("/overlay", page("Overlay", overlayLink("/second") + kTimerOpen));
    QSignalSpy requests(w->SPLBRWSR, &WebView::NewWindow2);

    for (int popup : {0, 1, 2, 3}) {
        AppSettings.Popup = static_cast<qint16>(popup);
        load(w->SPLBRWSR, w->LblTitle, server.url("/start"), "Start");
        load(w->SPLBRWSR, w->LblTitle, server.url("/timer"), "Timer");
        waitForCalls(w->SPLBRWSR, 5);
    }
    // The pointer rests on a new-window link while the timer keeps calling.
    AppSettings.Popup = 1;
    load(w->SPLBRWSR, w->LblTitle, server.url("/overlay"), "Overlay");
    pointAt(w->SPLBRWSR, w->LblStatus, server.url("/second"));
    waitForCalls(w->SPLBRWSR, 10);
    EXPECT_EQ(requests.count(), 0);
    EXPECT_TRUE(popups().isEmpty());
    EXPECT_FALSE(w->Advertisements);
    EXPECT_EQ(w->SPLBRWSR->LocationURL(), server.url("/overlay"));
    EXPECT_FALSE(server.requests.contains("/third"));
    EXPECT_FALSE(server.requests.contains("/second"));

    // The user's own click on that link still opens it where the setting says.
    QTest::mouseClick(surface(w->SPLBRWSR), Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popups().size() == 1; }, 10000));
    FrmWindow* opened = popups().front();
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened->LblTitle->caption() == "Second"; }, 20000));

    // A pop-up window showing the timer page opens nothing either.
    load(opened->SPLBRWSR, opened->LblTitle, server.url("/timer"), "Timer");
    waitForCalls(opened->SPLBRWSR, 10);
    EXPECT_EQ(popups().size(), 1);
    EXPECT_FALSE(server.requests.contains("/third"));
}

TEST_F(PageContainmentEngineTest, AWebPageReachesNoLocalFileThroughAnotherWindow) {
    // A local page and the local page its link leads to.
    const QString folder = home.file("local");
    QDir().mkpath(folder);
    const QString second = QUrl::fromLocalFile(folder + "/second.html").toString();
    TempHome::writeFile(folder + "/second.html", page("Local two", "two"));
    // Hovering shows the file link; the click runs a window.open of the user's, which
    // asks for a window while the status line names the file.
    const QByteArray lure =
        overlayLink(second.toUtf8(), "onclick=\"window.clicks = (window.clicks || 0) + 1; window.open('/third'); "
                                     "return false;\"");
    TempHome::writeFile(folder + "/first.html", page("Local one", lure));
    server.addPage("/lure", page("Lure", lure));
    QSignalSpy requests(w->SPLBRWSR, &WebView::NewWindow2);

    for (int popup : {0, 1, 2}) {
        SCOPED_TRACE(popup);
        AppSettings.Popup = static_cast<qint16>(popup);
        // The pointer leaves the link on a page without one: the engine names a link
        // again only after it has named something else.
        load(w->SPLBRWSR, w->LblTitle, server.url("/start"), "Start");
        QTest::mouseMove(surface(w->SPLBRWSR), QPoint(300, 200));
        QTest::mouseMove(surface(w->SPLBRWSR), QPoint(310, 210));
        QTest::qWait(300);
        load(w->SPLBRWSR, w->LblTitle, server.url("/lure"), "Lure");
        pointAt(w->SPLBRWSR, w->LblStatus, second);
        const int before = requests.count();
        clickUntilSeen(w->SPLBRWSR);
        ASSERT_TRUE(QTest::qWaitFor([&] { return requests.count() == before + 1; }, 10000))
            << "the page did ask for a window";
        // The request is routed while it is raised: nothing opened.
        EXPECT_TRUE(popups().isEmpty());
        EXPECT_FALSE(w->Advertisements);
        EXPECT_EQ(w->SPLBRWSR->LocationURL(), server.url("/lure"));
    }

    // The same link on a local page opens the local file in a pop-up window.
    AppSettings.Popup = 1;
    load(w->SPLBRWSR, w->LblTitle, QUrl::fromLocalFile(folder + "/first.html").toString(), "Local one");
    pointAt(w->SPLBRWSR, w->LblStatus, second);
    clickUntilSeen(w->SPLBRWSR);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popups().size() == 1; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return popups().front()->LblTitle->caption() == "Local two"; }, 20000));
}

// Page titles that look like markup show as they stand in all three browser windows;
// an image address in one is never loaded (it would make the label as high as the
// 400-pixel picture).
TEST_F(PageContainmentEngineTest, TitlesThatLookLikeMarkupShowLiterally) {
    const QString picture = home.file("big.png");
    QImage(400, 400, QImage::Format_RGB32).save(picture);
    const QString title = "Using the <b> tag <img src=\"" + QUrl::fromLocalFile(picture).toString() + "\">";
    QString escaped = title.toHtmlEscaped();
    server.addPage("/markup", page(escaped.toUtf8(), "markup"));

    const QString address = server.url("/markup");
    FrmWindow* popup = FrmWindow::open(EngineWebView::factory(dialogs), nullptr);
    FrmAdvertisements* ads = w->advertisementsWindow();
    ads->show();
    for (auto [view, label] : {std::pair{w->SPLBRWSR, w->LblTitle}, std::pair{popup->SPLBRWSR, popup->LblTitle},
                               std::pair{ads->SPLBRWSR, ads->LblTitle}}) {
        load(view, label, address, title);
        EXPECT_LT(label->sizeHint().height(), 100);
        EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(title));
    }
}

// A file a page offers is saved only where the save dialog says, replacing a file only
// there; cancelling the dialog saves nothing.
TEST_F(PageContainmentEngineTest, DownloadsGoWhereTheUserSaysAndNowhereWhenCancelled) {
    QByteArray bytes;
    for (int i = 0; i < 300000; ++i) bytes += char(i * 7 % 251);
    server.addPage("/report.bin", bytes, "application/octet-stream");
    const QString folder = home.file("saved");
    QDir().mkpath(folder);
    const QString target = folder + "/chosen name.bin";
    TempHome::writeFile(target, "an older file");

    // Every status shown: a load that becomes a download has not failed.
    QStringList shown;
    QObject::connect(w->SPLBRWSR, &WebView::StatusTextChange, w, [&](const QString& t) {
        if (shown.isEmpty() || shown.back() != t) shown << t;
    });
    dialogs.answers << target;
    w->SPLBRWSR->Navigate(server.url("/report.bin"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblStatus->caption() == "Download complete: chosen name.bin"; }, 20000))
        << w->LblStatus->caption().toStdString();
    EXPECT_FALSE(shown.contains("Cannot open the page")) << shown.join(" / ").toStdString();
    for (const QString& t : shown)
        EXPECT_TRUE(t == "Loading . . ." || t.startsWith("Download"))
            << "straight to the download: " << t.toStdString();
    EXPECT_EQ(TempHome::readFile(target), bytes);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.front(),
              "Save File||" + QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + "/report.bin");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"chosen name.bin"});

    dialogs.answers << "";  // cancelled
    shown.clear();
    w->SPLBRWSR->Navigate(server.url("/report.bin"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.asked.size() == 2; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->LblStatus->caption() == "Done"; }, 10000))
        << "the page shown stays: " << shown.join(" / ").toStdString();
    EXPECT_FALSE(shown.contains("Cannot open the page"));
    // A later download finishes after the cancelled one would have.
    const QString later = home.file("later.bin");
    dialogs.answers << later;
    w->SPLBRWSR->Navigate(server.url("/report.bin"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblStatus->caption() == "Download complete: later.bin"; }, 20000));
    EXPECT_EQ(TempHome::readFile(later), bytes);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"chosen name.bin"});
    EXPECT_FALSE(QDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)).exists("report.bin"));
}

}  // namespace
