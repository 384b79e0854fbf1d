#include "ProgramCopy.h"
#include "support/LoopbackServer.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Real X input: the user points at a link that asks for a new window and clicks it.
// With Popup=1 a pop-up window opens at the screen's top-left corner and loads the
// link; its address box offers the addresses typed before and the keys take one; its
// close button takes it away while the program runs on.
TEST(Popup, ClickingANewWindowLinkOpensAPopupWindowThatClosesByItsButton) {
    TempHome home;
    LoopbackServer server;
    server.addPage("/start",
                   "<!DOCTYPE html><html><head><title>Start</title><style>body{margin:0}"
                   "a{position:absolute;left:20px;top:20px;display:block;width:200px;height:40px}"
                   "</style></head><body><a href='/second' target='_blank'>open</a></body></html>");
    server.addPage("/second", "<html><head><title>Second</title></head><body>second</body></html>");
    server.addPage("/third", "<html><head><title>Third</title></head><body>third</body></html>");
    QSettings component(home.path() + "/config/Tessorin/Component.conf", QSettings::IniFormat);
    component.setValue("WebView/HomePage", server.url("/start"));
    component.sync();

    XSession x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    const QString program = installProgramCopy(home);
    TempHome::writeFile(settingsFileOf(program), "[Navigate Mode]\r\nPopup=1\r\n");
    QProcess* browser = x.start(program, {}, home.path());
    const QString main = waitForMainWindow(x);
    ASSERT_FALSE(main.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.contains("/start"); }, 20000));

    // Point and click until the link's page is asked for.
    int tries = 0;
    ASSERT_TRUE(clickUntil(
        x, pageLinkIn(x, main), [&] { return server.requests.contains("/second"); }, &tries))
        << "after " << tries << " clicks";

    QString popup;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QString& w : x.windows("Tessorin"))
                if (w != main) popup = w;
            return !popup.isEmpty();
        },
        20000));
    EXPECT_EQ(x.geometry(popup), QRect(0, 0, 640, 480));
    EXPECT_EQ(x.windows("Tessorin").size(), 2) << "one pop-up window for the click that reached the link";

    // Typed before (in an earlier run): the newest first.
    ASSERT_TRUE(QDir().mkpath(home.path() + "/data/Tessorin"));
    TempHome::writeFile(home.path() + "/data/Tessorin/typed-addresses",
                        (server.url("/third") + "\n" + server.url("/second") + "\n").toUtf8());
    x.xdotool({"mousemove", "200", "67"});  // the pop-up's address box
    x.xdotool({"click", "1"});
    QTest::qWait(200);
    x.xdotool({"key", "--clearmodifiers", "ctrl+l"});
    QTest::qWait(200);
    x.xdotool({"type", "--delay", "20", QStringLiteral("127.0.0.1:%1/").arg(server.port())});
    QTest::qWait(300);
    x.xdotool({"key", "--clearmodifiers", "Down"});
    x.xdotool({"key", "--clearmodifiers", "Return"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests.contains("/third"); }, 10000))
        << "the newest address offered, taken by the keys";

    x.xdotool({"mousemove", "19", "21"});
    x.xdotool({"click", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return x.windows("Tessorin") == QStringList{main}; }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(browser->state(), QProcess::Running) << "only the pop-up window went";
}

}  // namespace
