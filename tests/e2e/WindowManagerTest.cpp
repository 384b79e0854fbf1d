#include "ProgramCopy.h"
#include "support/LoopbackServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

// The built program on a 1024 x 768 screen, driven by real pointer input and keys. Managed
// by openbox: what needs a window manager (maximizing, full-screen mode, the caption's
// double click, moves through the window manager) and the desktop's mail handler. With
// no window manager (a kiosk, a thin client): a page's full screen and the keyboard focus.
namespace {

class ScreenSessionTest : public ::testing::Test {
protected:
    explicit ScreenSessionTest(bool windowManager) : x({1024, 768}, windowManager) {}
    void SetUp() override { ASSERT_TRUE(x.ok()) << "Xvfb (with openbox where asked) did not start"; }

    // The page every window starts with.
    void setHomePage(const QString& address) const {
        QSettings component(home.path() + "/config/Tessorin/Component.conf", QSettings::IniFormat);
        component.setValue("WebView/HomePage", address);
        component.sync();
    }

    // Starts the program with `settings` as its settings file and waits for the main
    // window, centred on the screen.
    void start(const QByteArray& settings = {}) {
        program = installProgramCopy(home);
        if (!settings.isEmpty()) TempHome::writeFile(settingsFileOf(program), settings);
        browser = x.start(program, {}, home.path());
        main = waitForMainWindow(x);
        ASSERT_FALSE(main.isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return geometry() == kCentred; }, 10000)) << describe();
        QTest::qWait(500);
    }
    QRect geometry() const { return x.geometry(main); }
    std::string describe() const {
        const QRect g = geometry();
        return QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).toStdString();
    }
    void moveTo(QPoint p) const { x.xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())}); }
    void clickAt(QPoint p) const {
        moveTo(p);
        QTest::qWait(100);
        x.xdotool({"click", "1"});
    }
    void doubleClickAt(QPoint p) const {
        moveTo(p);
        QTest::qWait(100);
        x.xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    }

    // Opens About from the options panel; gives its window, empty where none opened.
    QString openAbout() const {
        clickAt(kCentred.topLeft() + QPoint(554 + 37, 12 + 8));  // the options button
        QTest::qWait(300);
        // The panel opens at (497, 32); the About item's label lies at (32, 259) in it.
        clickAt(kCentred.topLeft() + QPoint(497 + 32 + 40, 32 + 259 + 8));
        QString about;
        (void)QTest::qWaitFor(
            [&] {
                for (const QString& w : x.windows("Tessorin"))
                    if (x.geometry(w).width() == 500) about = w;
                return !about.isEmpty();
            },
            10000);
        return about;
    }

    static constexpr QRect kCentred{192, 144, 640, 480};
    static constexpr QRect kScreen{0, 0, 1024, 768};

    TempHome home;
    XSession x;
    QString program;
    QProcess* browser = nullptr;
    QString main;
};

class WindowManagerTest : public ScreenSessionTest {
protected:
    WindowManagerTest() : ScreenSessionTest(true) {}
};

class NoWindowManagerTest : public ScreenSessionTest {
protected:
    NoWindowManagerTest() : ScreenSessionTest(false) {}
};

TEST_F(NoWindowManagerTest, APagesOwnFullScreenFillsTheScreen) {
    LoopbackServer server;
    server.addPage("/full",
                   "<!DOCTYPE html><html><head><title>Full</title><style>body{margin:0}button{width:100%;"
                   "height:300px}</style></head><body><button onclick='document.documentElement."
                   "requestFullscreen()'>full</button></body></html>");
    setHomePage(server.url("/full"));
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.contains("/full"); }, 20000));
    auto fullScreen = [&] {
        for (const QString& w : x.windows("Tessorin"))
            if (x.geometry(w) == kScreen) return true;
        return false;
    };
    EXPECT_TRUE(clickUntil(x, pageLinkIn(x, main), fullScreen)) << "no window of the screen's size";
}

// Closing About gives the keys back to the main window: Ctrl+L and typing navigate.
TEST_F(NoWindowManagerTest, TheKeysComeBackToTheMainWindowWhenAboutCloses) {
    LoopbackServer server;
    server.addPage("/typed", "<html><head><title>Typed</title></head><body>typed</body></html>");
    start();
    const QString about = openAbout();
    ASSERT_FALSE(about.isEmpty()) << "About did not open";
    clickAt(x.geometry(about).topLeft() + QPoint(19, 21));  // its close button
    ASSERT_TRUE(QTest::qWaitFor([&] { return x.windows("Tessorin").size() == 1; }, 10000));
    QTest::qWait(300);
    x.xdotool({"key", "--clearmodifiers", "ctrl+l"});
    QTest::qWait(200);
    x.xdotool({"type", "--delay", "20", server.url("/typed")});
    x.xdotool({"key", "--clearmodifiers", "Return"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests.contains("/typed"); }, 10000))
        << "the typed address went nowhere";
}

// The keys go back to the main window only from within the program: About closed through
// the window manager (from a taskbar, say) while the user types into another program
// leaves the keys there.
TEST_F(WindowManagerTest, AWindowClosedWhileTheUserIsInAnotherProgramLeavesTheKeysThere) {
    start();
    const QString about = openAbout();
    ASSERT_FALSE(about.isEmpty()) << "About did not open";
    const QString other = x.startAnotherProgram(home.path());
    ASSERT_FALSE(other.isEmpty()) << "the other program's window did not show";
    x.xdotool({"windowactivate", "--sync", other});
    ASSERT_TRUE(QTest::qWaitFor([&] { return x.xdotool({"getactivewindow"}) == other; }, 5000));
    QTest::qWait(500);  // the program hears that it has lost the keys

    QProcess close;  // asks the window manager to close About, as a taskbar does
    close.setProcessEnvironment(x.clientEnvironment());
    close.start("wmctrl", {"-i", "-c", about});
    ASSERT_TRUE(close.waitForFinished(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return x.windows("Tessorin").size() == 1; }, 10000)) << "About stays open";
    QTest::qWait(1000);
    EXPECT_EQ(x.xdotool({"getactivewindow"}), other) << "the program took the keys from the other one";
    EXPECT_EQ(x.xdotool({"getwindowfocus"}), other);
}

TEST_F(WindowManagerTest, FullScreenCoversTheScreenWithTheToolbarAtTheBottomAndTheSameButtonLeavesIt) {
    start();
    // Full Screen is button 6 of the toolbar: (417, 6) in the strip at (8, 40).
    clickAt(kCentred.topLeft() + QPoint(8 + 417 + 12, 40 + 6 + 12));
    ASSERT_TRUE(QTest::qWaitFor([&] { return geometry() == kScreen; }, 10000)) << describe();
    QTest::qWait(500);

    // Now the strip lies across the bottom (top 732) in its widest arrangement, where
    // button 6 sits at 528; the caption is covered, so this is the only way back.
    clickAt(QPoint(528 + 12, 732 + 6 + 12));
    EXPECT_TRUE(QTest::qWaitFor([&] { return geometry() == kCentred; }, 10000)) << describe();

    // Once more through the caption: maximized first, then full screen, then back to
    // the framed window, not to the maximized one.
    doubleClickAt(kCentred.topLeft() + QPoint(320, 12));
    ASSERT_TRUE(QTest::qWaitFor([&] { return geometry() == kScreen; }, 10000)) << describe();
    QTest::qWait(500);
    // Full Screen on the maximized window's toolbar (widest arrangement) moves the
    // toolbar to the bottom, where the next click finds the button.
    clickAt(QPoint(8 + 528 + 12, 40 + 6 + 12));
    QTest::qWait(500);
    clickAt(QPoint(528 + 12, 732 + 6 + 12));
    EXPECT_TRUE(QTest::qWaitFor([&] { return geometry() == kCentred; }, 10000)) << describe();
    EXPECT_EQ(browser->state(), QProcess::Running);
}

TEST_F(WindowManagerTest, CaptionDoubleClickMaximizesAndRestoresAndADragMovesTheWindow) {
    start();
    doubleClickAt(kCentred.topLeft() + QPoint(320, 12));
    ASSERT_TRUE(QTest::qWaitFor([&] { return geometry() == kScreen; }, 10000)) << describe();
    QTest::qWait(500);
    // The caption picture is centred on the wider window: (1024 - 227) / 2.
    doubleClickAt(QPoint(398 + 100, 12));
    ASSERT_TRUE(QTest::qWaitFor([&] { return geometry() == kCentred; }, 10000)) << describe();
    QTest::qWait(500);

    // A drag on the caption: the window manager moves the window with the pointer.
    const QPoint from = kCentred.topLeft() + QPoint(300, 12);
    moveTo(from);
    x.xdotool({"mousedown", "1"});
    for (int step = 1; step <= 8; ++step) {
        moveTo(from + QPoint(-15, 10) * step);
        QTest::qWait(60);
    }
    x.xdotool({"mouseup", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return geometry().topLeft() == kCentred.topLeft() + QPoint(-120, 80); }, 5000))
        << describe();
    EXPECT_EQ(geometry().size(), kCentred.size());
}

// The options panel with real pointer input: "800 x 600" gives an 800 x 569 window.
TEST_F(WindowManagerTest, ChoosingTheMiddleSizeGivesAn800x569Window) {
    start();
    clickAt(kCentred.topLeft() + QPoint(554 + 37, 12 + 8));  // the options button
    QTest::qWait(300);
    // The panel opens at (497, 32); the item's label lies at (10, 34) in it.
    clickAt(kCentred.topLeft() + QPoint(497 + 60, 32 + 34 + 8));
    EXPECT_TRUE(QTest::qWaitFor([&] { return geometry() == QRect(kCentred.topLeft(), QSize(800, 569)); }, 10000))
        << describe();
}

// "Mail=2": the E-Mail button hands "mailto:" to the program the desktop has for the
// scheme (registered here in the test's own XDG folders) and opens no window of ours.
TEST_F(WindowManagerTest, SystemMailModeStartsTheDesktopsMailtoHandler) {
    const QString handled = home.file("handled.txt");
    const QString handler = home.file("mail-handler.sh");
    TempHome::writeFile(handler, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(handled).toUtf8());
    QFile::setPermissions(handler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(home.file("data/applications"));
    TempHome::writeFile(home.file("data/applications/tessorin-test-mail.desktop"),
                        QStringLiteral("[Desktop Entry]\nType=Application\nName=Test mail\nExec=%1 %u\n"
                                       "MimeType=x-scheme-handler/mailto;\n")
                            .arg(handler)
                            .toUtf8());
    QDir().mkpath(home.file("config"));
    TempHome::writeFile(home.file("config/mimeapps.list"),
                        "[Default Applications]\nx-scheme-handler/mailto=tessorin-test-mail.desktop\n");

    start("[Navigate Mode]\r\nMail=2\r\n");
    // E-Mail is button 5: (388, 6) in the strip.
    clickAt(kCentred.topLeft() + QPoint(8 + 388 + 12, 40 + 6 + 12));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(handled); }, 15000)) << "the handler did not run";
    EXPECT_TRUE(QTest::qWaitFor([&] { return TempHome::readFile(handled) == "mailto:\n"; }, 5000))
        << TempHome::readFile(handled).toStdString();
    QTest::qWait(500);
    EXPECT_EQ(x.windows("Tessorin"), QStringList{main});
    EXPECT_TRUE(x.windows("Send E-mail").isEmpty());
    EXPECT_EQ(geometry(), kCentred);
}

}  // namespace
