#include "ProgramCopy.h"
#include "support/LoopbackServer.h"

#include <QElapsedTimer>
#include <QSettings>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A page that tells the server each time it is shown, from the back-forward cache too.
QByteArray page(const char* name, const QByteArray& link = {}) {
    QByteArray html = "<!DOCTYPE html><html><head><title>" + QByteArray(name) +
                      "</title><style>body{margin:0}a{position:absolute;left:20px;top:20px;display:block;"
                      "width:200px;height:40px}</style><script>addEventListener('pageshow',function(){"
                      "fetch('/shown-" +
                      QByteArray(name) + "?'+Date.now())})</script></head><body>";
    if (!link.isEmpty()) html += "<a href='" + link + "'>next</a>";
    return html + "</body></html>";
}

// Real key presses from xdotool in the program under openbox: back, reload, the address
// box with the addresses typed before, and full-screen mode, each as its button would
// do it.
TEST(Keyboard, BackReloadTheAddressBoxAndFullScreenByKey) {
    TempHome home;
    LoopbackServer server;
    server.addPage("/a", page("a", "/b"));
    server.addPage("/b", page("b"));
    server.addPage("/c", page("c"));
    server.addPage("/tall",
                   page("tall").replace("</body>",
                                        "<div style='height:5000px'>tall</div><script>addEventListener('scroll',"
                                        "function(){fetch('/scrolled?'+Math.round(scrollY))})</script></body>"));
    auto shown = [&](const char* name) {
        return std::count_if(server.requests.begin(), server.requests.end(),
                             [&](const QString& r) { return r.startsWith(QLatin1String("/shown-") + name + '?'); });
    };
    QSettings component(home.path() + "/config/Tessorin/Component.conf", QSettings::IniFormat);
    component.setValue("WebView/HomePage", server.url("/a"));
    component.sync();

    XSession x({1024, 768}, true);
    ASSERT_TRUE(x.ok());
    const QString program = installProgramCopy(home);
    x.start(program, {}, home.path());
    const QString main = waitForMainWindow(x);
    ASSERT_FALSE(main.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("a") == 1; }, 20000));
    const QRect normal = x.geometry(main);

    // To /b by the link, with the pointer.
    ASSERT_TRUE(clickUntil(x, pageLinkIn(x, main), [&] { return shown("b") == 1; }));
    // F5 and F11 by their key codes on the X server's evdev keymap: given their names,
    // xdotool with newer keymaps (Debian unstable's) presses Alt with them.
    auto key = [&](const char* keys) {
        const QString k = QString::fromLatin1(keys);
        x.xdotool({"key", "--clearmodifiers", k == "F5" ? "71" : k == "F11" ? "95" : k});
    };

    key("alt+Left");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown("a") == 2; }, 10000)) << "back to /a";

    const int loads = server.requests.count("/a");
    key("F5");
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests.count("/a") == loads + 1; }, 10000)) << "reloaded";
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown("a") == 3; }, 10000));

    // Ctrl+L selects the address box's text: what is typed replaces it.
    key("ctrl+l");
    QTest::qWait(200);
    x.xdotool({"type", "--delay", "20", server.url("/c")});
    key("Return");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown("c") == 1; }, 10000)) << "typed address";

    // Once a typed address has loaded, Page Down scrolls its page.
    key("ctrl+l");
    QTest::qWait(200);
    x.xdotool({"type", "--delay", "20", server.url("/tall")});
    key("Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("tall") == 1; }, 10000));
    QTest::qWait(300);
    key("Next");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::any_of(server.requests.begin(), server.requests.end(),
                               [](const QString& r) { return r.startsWith("/scrolled?") && r != "/scrolled?0"; });
        },
        10000))
        << "Page Down reached the page";

    // The addresses typed come back under the box as the start of one is typed, the
    // newest first; the keys take the second.
    EXPECT_EQ(TempHome::readFile(home.path() + "/data/Tessorin/typed-addresses"),
              (server.url("/tall") + "\n" + server.url("/c") + "\n").toUtf8());
    key("ctrl+l");
    QTest::qWait(200);
    x.xdotool({"type", "--delay", "20", QStringLiteral("127.0.0.1:%1/").arg(server.port())});
    QTest::qWait(300);
    key("Down");
    key("Down");
    key("Return");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown("c") == 2; }, 10000)) << "the second address offered";

    key("F11");
    EXPECT_TRUE(QTest::qWaitFor([&] { return x.geometry(main) == QRect(0, 0, 1024, 768); }, 10000))
        << "full-screen mode";
    key("F11");
    EXPECT_TRUE(QTest::qWaitFor([&] { return x.geometry(main).size() == normal.size(); }, 10000)) << "back at its size";
}

// The program as started: the address box's caret blinks while the user works, rests
// shown once the user has given no input for 10 s, and blinks again at the next key.
TEST(Keyboard, TheCaretRestsShownAfterTenSecondsWithoutInputAndBlinksAgainAtTheNextKey) {
    TempHome home;
    XSession x({1024, 768}, true);
    ASSERT_TRUE(x.ok());
    x.start(installProgramCopy(home), {}, home.path());
    const QString main = waitForMainWindow(x);
    ASSERT_FALSE(main.isEmpty());
    QTest::qWait(3000);  // the start page drawn
    // The window the user works in: openbox may leave the keys nowhere once the splash
    // has gone, on a loaded machine.
    x.xdotool({"windowactivate", "--sync", main});
    QTest::qWait(500);
    const QImage unfocused = x.grab(main);
    ASSERT_FALSE(unfocused.isNull()) << "the window could not be read";

    // The different pictures the window shows over 1.5 s.
    auto shown = [&] {
        QList<QImage> seen;
        for (int i = 0; i < 10; ++i) {
            const QImage now = x.grab(main);
            if (!now.isNull() && !seen.contains(now)) seen << now;
            QTest::qWait(150);
        }
        return seen;
    };
    QElapsedTimer sinceInput;
    x.xdotool({"key", "--clearmodifiers", "ctrl+l"});
    x.xdotool({"key", "--clearmodifiers", "Home"});  // the caret at the text's start, inside the box
    // The keys taken: the box's caret shows (on a loaded machine, after a while).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage now = x.grab(main);
            return !now.isNull() && now != unfocused;
        },
        10000))
        << "the keys never reached the address box";
    sinceInput.start();
    const QList<QImage> working = shown();
    ASSERT_EQ(working.size(), 2) << "the caret does not blink (or more than the caret changes)";
    QRect caret;  // where the two differ
    for (int y = 0; y < working[0].height(); ++y)
        for (int x0 = 0; x0 < working[0].width(); ++x0)
            if (working[0].pixel(x0, y) != working[1].pixel(x0, y)) caret |= QRect(x0, y, 1, 1);

    QTest::qWait(static_cast<int>(std::max<qint64>(0, 11000 - sinceInput.elapsed())));
    const QList<QImage> idle = shown();
    ASSERT_EQ(idle.size(), 1) << "the caret still blinks 11 s after the last key";
    EXPECT_NE(idle[0].copy(caret), unfocused.copy(caret)) << "the resting caret is not shown";

    x.xdotool({"key", "--clearmodifiers", "Home"});
    sinceInput.start();
    QTest::qWait(300);
    EXPECT_EQ(shown().size(), 2) << "the caret does not blink again after a key";

    // Resting again, the user goes to another program and comes back.
    QTest::qWait(static_cast<int>(std::max<qint64>(0, 11000 - sinceInput.elapsed())));
    ASSERT_EQ(shown().size(), 1) << "the caret does not rest again";
    const QString other = x.startAnotherProgram(home.path());
    ASSERT_FALSE(other.isEmpty()) << "the other program's window did not show";
    x.xdotool({"windowactivate", "--sync", other});
    QTest::qWait(500);
    x.xdotool({"windowactivate", "--sync", main});
    QTest::qWait(300);
    EXPECT_EQ(shown().size(), 2) << "the caret does not blink again back in the program";
}

}  // namespace
