#include "app/Settings.h"
#include "ProgramCopy.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Real X pointer input on the built program: the caption moves the window, the corner
// grip resizes it, and the close button stores its size and ends the program.
TEST(Chrome, DragCaptionAndCornerGripThenCloseStoresTheNewSize) {
    TempHome home;
    XSession x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    const QString program = installProgramCopy(home);
    QProcess* browser = x.start(program, {}, home.path());
    const QString main = waitForMainWindow(x);
    ASSERT_FALSE(main.isEmpty());
    QRect g = x.geometry(main);
    ASSERT_EQ(g, QRect(320, 272, 640, 480));

    auto drag = [&](QPoint from, QPoint to) {
        x.xdotool({"mousemove", QString::number(from.x()), QString::number(from.y())});
        x.xdotool({"mousedown", "1"});
        for (int step = 1; step <= 5; ++step) {
            const QPoint p = from + (to - from) * step / 5;
            x.xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
            QTest::qWait(50);
        }
        x.xdotool({"mouseup", "1"});
        QTest::qWait(200);
    };

    // The caption picture (centred, 227 wide) moves the window with the pointer.
    drag(g.topLeft() + QPoint(320, 12), g.topLeft() + QPoint(270, -23));
    EXPECT_TRUE(QTest::qWaitFor([&] { return x.geometry(main).topLeft() == QPoint(270, 237); }, 5000))
        << "at " << x.geometry(main).x() << "," << x.geometry(main).y();
    g = x.geometry(main);

    // The corner grip: 100 right and 60 down.
    const QPoint grip = g.topLeft() + QPoint(620, 465);
    drag(grip, grip + QPoint(100, 60));
    EXPECT_TRUE(QTest::qWaitFor([&] { return x.geometry(main).size() == QSize(740, 540); }, 5000))
        << x.geometry(main).width() << "x" << x.geometry(main).height() << x.geometry(main).width() << "x"
        << x.geometry(main).height();

    // Press the close button, slide off it and release elsewhere.
    const QPoint close = x.geometry(main).topLeft() + QPoint(19, 21);
    drag(close, close + QPoint(200, 150));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser->state() == QProcess::NotRunning; }, 15000))
        << "the close button ends the program";
    const QString ini = settingsFileOf(program);
    EXPECT_EQ(ReadIniValue(ini, "Navigate Mode", "StartupWidth", ""), "740");
    EXPECT_EQ(ReadIniValue(ini, "Navigate Mode", "StartupHeight", ""), "540");
}

}  // namespace
