/*
 * Tests EngineWebView against pages served by a LoopbackServer, with real mouse input and the
 * engine's own page process. Each test gets a TempHome, a server holding the fixture and target
 * pages, and a shown 800 x 600 view. The helpers load a path and wait for its end, find an
 * element's centre by script, and count visible top-level windows. Tests then check the view's
 * signals through QSignalSpy, its LocationURL and statusText, and the server's request log.
 */
#include "support/PageScript.h"
#include "webview/ComponentSettings.h"
#include "webview/EngineWebView.h"
#include "support/LoopbackServer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Every element is absolutely placed, so centreOf yields a point inside it: "blank" spans left 20
// to 220 and top 20 to 60, so its centre is (120, 40). "blank" opens in a new window by its
// target, while "opener" opens one by script on a click.
const QByteArray kFixture = R"html(<!DOCTYPE html>
<html><head><title>Fixture Page</title>
<style>body{margin:0} a{position:absolute;display:block;width:200px;height:40px}</style></head>
<body>
<a id="blank" href="/target" target="_blank" style="left:20px;top:20px">new window link</a>
<a id="plain" href="/target" style="left:20px;top:100px">plain link</a>
<input id="box" style="position:absolute;left:20px;top:200px">
<button id="opener" onclick="window.open('/target')" style="position:absolute;left:20px;top:300px;width:200px;height:40px">open</button>
</body></html>)html";

// Its title "Target" is how tests tell that this page, and not the fixture, has arrived.
const QByteArray kTarget = "<!DOCTYPE html><html><head><title>Target</title></head><body>target</body></html>";

class EngineWebViewTest : public ::testing::Test {
protected:
    // Pages are registered before the view exists, so its first load can already find them.
    void SetUp() override {
        server.addPage("/fixture", kFixture);
        server.addPage("/target", kTarget);
        view = new EngineWebView;
        view->resize(800, 600);
        view->show();
        // Input sent before the window is exposed can be lost, so a failure here ends the test
        // before it runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    }
    // Only the view is deleted by hand; home and server are members and are destroyed after it.
    void TearDown() override { delete view; }

    // Loads `path` and waits for the end of the load.
    void load(const QString& path) {
        // The spy is made before Navigate, so a load that ends at once is still counted.
        QSignalSpy progress(view, &WebView::ProgressChange);
        ASSERT_TRUE(view->Navigate(server.url(path)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loadsEnded(progress) > 0; }, 15000));
    }

    // Input goes to the engine view's focus proxy, the widget that receives mouse and key events
    // for the page.
    QWidget* renderWidget() { return view->engineView()->focusProxy(); }

    // Centre of the element `id` in view coordinates.
    QPoint centreOf(const QString& id) {
        QVariant result;
        bool done = false;
        // runJavaScript answers asynchronously, so the callback fills result and done while
        // qWaitFor spins the event loop for up to 5 s.
        view->engineView()->page()->runJavaScript(
            QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                           "return [r.left+r.width/2, r.top+r.height/2];})()")
                .arg(id),
            [&](const QVariant& v) {
                result = v;
                done = true;
            });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
        const QVariantList xy = result.toList();
        // Anything but a two-item list, such as an unknown id whose script throws, gives QPoint(0,
        // 0).
        return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint();
    }

    int topLevelCount() {
        // The 300 ms wait lets windows that are still opening or closing settle before they are
        // counted.
        QTest::qWait(300);
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) ++n;
        return n;
    }

    TempHome home;
    LoopbackServer server;
    EngineWebView* view = nullptr;
};

TEST_F(EngineWebViewTest, LoadReportsProgressCommitTitleAndDone) {
    QSignalSpy progress(view, &WebView::ProgressChange);
    QSignalSpy committed(view, &WebView::NavigateComplete2);
    QSignalSpy titles(view, &WebView::TitleChange);
    QSignalSpy status(view, &WebView::StatusTextChange);
    QSignalSpy documents(view, &WebView::DocumentComplete);
    load("/fixture");

    const QString url = server.url("/fixture");
    EXPECT_EQ(view->LocationURL(), url);
    // ASSERT_GE stops before committed.last() can be read from an empty spy.
    ASSERT_GE(committed.size(), 1);
    EXPECT_EQ(committed.last().at(0).toString(), url);
    // The title may arrive after the load has ended, so it is waited for rather than read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !titles.isEmpty() && titles.last().at(0) == "Fixture Page"; }, 5000));
    ASSERT_GE(documents.size(), 1);
    EXPECT_EQ(documents.last().at(0).toString(), url);
    ASSERT_GE(progress.size(), 2);
    // The test expects the first progress value to be 0 and the last to be -1, with a maximum of
    // 100 in every emission.
    EXPECT_EQ(progress.first().at(0).toInt(), 0);
    EXPECT_EQ(progress.last().at(0).toInt(), -1);
    for (const auto& args : progress) EXPECT_EQ(args.at(1).toInt(), 100);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last().at(0).toString(), "Done");
    // Exactly one request means the load fetched the page only once.
    EXPECT_EQ(server.requests.count("/fixture"), 1);
}

TEST_F(EngineWebViewTest, StatusTextIsTheLinkUnderThePointer) {
    load("/fixture");
    QSignalSpy status(view, &WebView::StatusTextChange);
    const QPoint link = centreOf("blank");
    QTest::mouseMove(renderWidget(), link);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status.isEmpty(); }, 5000));
    EXPECT_EQ(status.last().at(0).toString(), server.url("/target"));
    EXPECT_EQ(view->statusText(), server.url("/target"));

    // (600, 500) lies below every fixture element, so the status returns to "Done".
    QTest::mouseMove(renderWidget(), QPoint(600, 500));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.last().at(0).toString() == "Done"; }, 5000));
}

TEST_F(EngineWebViewTest, ACancelledNewWindowRequestOpensNoWindow) {
    load("/fixture");
    int requests = 0;
    // The view is the context object, so the connection goes when the view is deleted; setting
    // *cancel refuses the window.
    QObject::connect(view, &WebView::NewWindow2, view, [&](bool* cancel) {
        ++requests;
        *cancel = true;
    });
    const int windowsBefore = topLevelCount();

    const QPoint link = centreOf("blank");
    QTest::mouseMove(renderWidget(), link);
    QTest::mouseClick(renderWidget(), Qt::LeftButton, {}, link);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 5000));

    // A script's window.open run by the user's click is a request too.
    QTest::mouseClick(renderWidget(), Qt::LeftButton, {}, centreOf("opener"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests == 2; }, 5000));

    // One that no click or key of the user's asked for never becomes a request: the
    // user's next one is the third to arrive.
    bool ran = false;
    // The trailing 1 gives the script a value; waiting for its callback proves the open ran before
    // the click that follows.
    view->engineView()->page()->runJavaScript(QStringLiteral("window.open('/target'); 1"),
                                              [&](const QVariant&) { ran = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000));
    QTest::mouseClick(renderWidget(), Qt::LeftButton, {}, centreOf("opener"));
    // The wait accepts 3 or more, so a duplicate request fails the count check below instead of
    // timing out here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests >= 3; }, 5000));

    EXPECT_EQ(topLevelCount(), windowsBefore);
    EXPECT_EQ(requests, 3) << "each request is raised once";
    EXPECT_EQ(view->LocationURL(), server.url("/fixture"));
    // Every request was cancelled, so /target must never have been fetched.
    EXPECT_FALSE(server.requests.contains("/target"));
}

TEST_F(EngineWebViewTest, AnUncancelledRequestGetsTheComponentsOwnWindow) {
    load("/fixture");
    int requests = 0;
    // The handler leaves cancel untouched, so the engine opens the window and fetches /target.
    QObject::connect(view, &WebView::NewWindow2, view, [&](bool*) { ++requests; });
    const int windowsBefore = topLevelCount();
    QTest::mouseClick(renderWidget(), Qt::LeftButton, {}, centreOf("opener"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests.contains("/target"); }, 10000));
    EXPECT_EQ(topLevelCount(), windowsBefore + 1);
    // Gone before the engine ends, as the program's windows are: a page left over then
    // takes the engine down with it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != view && qobject_cast<WebView*>(w)) delete w;
}

TEST_F(EngineWebViewTest, NavigateTakesTextAsAPersonTypesIt) {
    // A host and path without a scheme loads over http.
    QSignalSpy committed(view, &WebView::NavigateComplete2);
    // The text has no scheme, and the test expects LocationURL to match server.url("/target").
    ASSERT_TRUE(view->Navigate(QStringLiteral("127.0.0.1:%1/target").arg(server.port())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->LocationURL() == server.url("/target"); }, 15000));

    // A file path loads the file.
    const QString file = home.file("local.html");
    TempHome::writeFile(file, "<html><head><title>Local</title></head><body>local</body></html>");
    ASSERT_TRUE(view->Navigate(file));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->LocationURL() == QUrl::fromLocalFile(file).toString(); }, 15000));

    // Text the engine cannot take fails quietly and loads nothing: the next load to
    // finish is the next page's.
    QSignalSpy progress(view, &WebView::ProgressChange);
    // An empty string and one of spaces only both return false.
    EXPECT_FALSE(view->Navigate(QString()));
    EXPECT_FALSE(view->Navigate(QStringLiteral("   ")));
    EXPECT_EQ(view->LocationURL(), QUrl::fromLocalFile(file).toString());
    load("/target");
    // One ended load is the /target load itself, so neither refused Navigate started one.
    EXPECT_EQ(loadsEnded(progress), 1);
}

TEST_F(EngineWebViewTest, HistoryAndHomePage) {
    // A new view has no history, so both GoBack and GoForward return false.
    EXPECT_FALSE(view->GoBack()) << "no earlier page";
    EXPECT_FALSE(view->GoForward());

    platform::setComponentHomePage(server.url("/target"));
    QSignalSpy progress(view, &WebView::ProgressChange);
    ASSERT_TRUE(view->GoHome());
    // progress sees only the GoHome load, because its spy was made just before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadsEnded(progress) > 0; }, 15000));
    ASSERT_EQ(view->LocationURL(), server.url("/target"));
    // The home page has loaded before the next: an entry still loading may give way.
    load("/fixture");
    ASSERT_TRUE(view->GoBack());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->LocationURL() == server.url("/target"); }, 15000));
    EXPECT_TRUE(view->GoForward());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->LocationURL() == server.url("/fixture"); }, 15000));
}

TEST_F(EngineWebViewTest, DefaultHomePageIsTheBundledStartPage) {
    const QString home = platform::componentHomePage();
    // Only the name of the file is checked, since the folder it lives in depends on where the
    // program is installed.
    EXPECT_TRUE(home.endsWith("/start.html"));
    ASSERT_TRUE(view->GoHome());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->LocationURL() == home; }, 15000));
}

TEST_F(EngineWebViewTest, FocusEnteringThePageRaisesGotFocus) {
    load("/fixture");
    // The line edit holds focus first, so the click moves focus into the page from outside it.
    QLineEdit outside;
    outside.show();
    outside.activateWindow();
    outside.setFocus();
    QSignalSpy focus(view, &WebView::GotFocus);
    view->activateWindow();
    QTest::mouseClick(renderWidget(), Qt::LeftButton, {}, centreOf("box"));
    // The test expects exactly one GotFocus for one entry into the page.
    EXPECT_TRUE(QTest::qWaitFor([&] { return focus.size() == 1; }, 5000));
}

// A killed page process: the view shows our notice naming the page, its status line
// says what happened, a view with a process of its own goes on, and Refresh or the
// notice's link load the page again.
TEST_F(EngineWebViewTest, AKilledPageProcessGivesWayToANoticeAndTheOtherViewsGoOn) {
    load("/fixture");
    // The page is read once here: the test uses the same object after the kill and after Refresh.
    QWebEnginePage* page = view->engineView()->page();

    // Another site in another view keeps its own process.
    EngineWebView other;
    other.resize(400, 300);
    other.show();
    QSignalSpy otherTitle(&other, &WebView::TitleChange);
    // localhost is a different host from the one in the main view, so the check at 245 expects a
    // separate process.
    other.Navigate(QStringLiteral("http://localhost:%1/target").arg(server.port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.engineView()->title() == "Target"; }, 15000));

    auto killPageProcess = [&] {
        const qint64 pid = page->renderProcessPid();
        ASSERT_GT(pid, 0);
        ASSERT_NE(pid, other.engineView()->page()->renderProcessPid());
        // POSIX kill with SIGKILL ends the process at once, without letting it clean up.
        ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->engineView()->title() == "Page stopped"; }, 15000))
            << view->engineView()->title().toStdString();
    };
    auto script = &runScript;

    killPageProcess();
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->statusText() == "The page stopped: its process was ended"; }, 10000))
        << view->statusText().toStdString();
    // The notice shows the page's address in its 'address' element.
    EXPECT_EQ(script(page, "document.getElementById('address').textContent"), server.url("/fixture"));
    EXPECT_EQ(view->LocationURL(), server.url("/fixture")) << "the address box keeps the page's address";
    EXPECT_EQ(script(other.engineView()->page(), "document.title"), "Target") << "the other view runs on";

    ASSERT_TRUE(view->Refresh());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->engineView()->title() == "Fixture Page"; }, 15000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->statusText() == "Done"; }, 15000));

    killPageProcess();
    // Clicking the notice's 'again' element reloads the page; 'ok' gives the script a value to
    // return.
    script(page, "document.getElementById('again').click(); 'ok'");
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->engineView()->title() == "Fixture Page"; }, 15000));
    // Three fetches: the first load, Refresh, and the notice's link.
    EXPECT_EQ(server.requests.count("/fixture"), 3);
}

// Refresh asks the server for the page again; Stop ends a load the server never answers.
TEST_F(EngineWebViewTest, RefreshLoadsThePageAgainAndStopEndsALoad) {
    load("/fixture");
    QSignalSpy progress(view, &WebView::ProgressChange);
    auto finished = [&] { return loadsEnded(progress) > 0; };
    ASSERT_TRUE(view->Refresh());
    ASSERT_TRUE(QTest::qWaitFor(finished, 15000));
    EXPECT_EQ(server.requests.count("/fixture"), 2);

    server.holdPage("/slow");
    // Clearing the spy drops the Refresh load, so finished reports only the /slow load.
    progress.clear();
    ASSERT_TRUE(view->Navigate(server.url("/slow")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.contains("/slow"); }, 15000));
    EXPECT_FALSE(finished()) << "the server has not answered";
    ASSERT_TRUE(view->Stop());
    EXPECT_TRUE(QTest::qWaitFor(finished, 10000)) << "Stop ends the load";
    // The held load never committed, so the fixture stays shown.
    EXPECT_EQ(view->engineView()->title(), "Fixture Page");
    EXPECT_EQ(view->statusText(), "Done") << "a stopped load is no failed one";
}

TEST_F(EngineWebViewTest, AStoppedHalfShownPageSaysDoneAndAFailedLoadSaysSo) {
    // The page is cut off before its end, so the load stays open after the first part has been
    // drawn.
    server.addHalfPage("/half", "<!DOCTYPE html><html><head><title>Half</title></head><body><p>first part");
    QSignalSpy progress(view, &WebView::ProgressChange);
    auto finished = [&] { return loadsEnded(progress) > 0; };
    ASSERT_TRUE(view->Navigate(server.url("/half")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->engineView()->title() == "Half"; }, 15000))
        << "the first part is shown";
    EXPECT_FALSE(finished());
    ASSERT_TRUE(view->Stop());
    ASSERT_TRUE(QTest::qWaitFor(finished, 10000));
    EXPECT_EQ(view->statusText(), "Done");

    // A load nobody stopped that cannot reach its server still says it failed.
    QTcpServer closed;
    // Port 0 lets the system pick a free port; closing it at once leaves a port that refuses
    // connections.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    progress.clear();
    ASSERT_TRUE(view->Navigate(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    ASSERT_TRUE(QTest::qWaitFor(finished, 15000));
    EXPECT_EQ(view->statusText(), "Cannot open the page");
}

}  // namespace
