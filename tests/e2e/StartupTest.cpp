#include "app/Settings.h"
#include "support/TempHome.h"
#include "support/XSession.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A copy of the built program in a folder of its own, with the bundled pages beside it,
// so that its settings file lands in that folder.
QString installCopy(const TempHome& home) {
    const QString dir = home.file("app");
    QDir().mkpath(dir);
    const QString program = dir + "/tessorin";
    QFile::copy(TESSORIN_BINARY, program);
    QFile::setPermissions(program, QFile::permissions(TESSORIN_BINARY));
    QFile::link(QFileInfo(TESSORIN_BINARY).absolutePath() + "/pages", dir + "/pages");
    return program;
}

// The main window: the "Tessorin" window that is not the 320 x 320 splash. A window
// that vanishes while it is looked at has no geometry and is passed over.
QString waitForMainWindow(const XSession& x) {
    QString main;
    QTest::qWaitFor([&] {
        for (const QString& w : x.windows("Tessorin")) {
            const QRect g = x.geometry(w);
            if (g.isValid() && g.size() != QSize(320, 320)) main = w;
        }
        return !main.isEmpty();
    }, 30000);
    return main;
}

TEST(Startup, FirstStartWritesTheDefaultFileAndOpensTheMainWindowAfterTheSplash) {
    TempHome home;
    XSession x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    const QString program = installCopy(home);
    x.start(program, {}, home.path());

    // The splash window: 320 x 320, centred.
    QString splash;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const QString& w : x.windows("Tessorin"))
            if (x.geometry(w).size() == QSize(320, 320)) splash = w;
        return !splash.isEmpty();
    }, 30000));
    EXPECT_EQ(x.geometry(splash).topLeft(), QPoint(480, 352));

    // Then the main window at the default size, centred, once the splash has gone.
    const QString main = waitForMainWindow(x);
    ASSERT_FALSE(main.isEmpty());
    EXPECT_EQ(x.geometry(main), QRect(320, 272, 640, 480));
    EXPECT_TRUE(QTest::qWaitFor([&] { return x.windows("Tessorin").size() == 1; }, 10000));

    const QByteArray written = TempHome::readFile(QFileInfo(program).absolutePath() + "/Tessorin.ini");
    EXPECT_EQ(written, settings::defaultFileContent());
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/config/Tessorin/Tessorin.ini"));
}

TEST(Startup, OpensAtTheStoredSize) {
    TempHome home;
    XSession x;
    ASSERT_TRUE(x.ok());
    const QString program = installCopy(home);
    const QString ini = QFileInfo(program).absolutePath() + "/Tessorin.ini";
    TempHome::writeFile(ini, "[Navigate Mode]\r\nStartupWidth=1024\r\nStartupHeight=768\r\n");
    x.start(program, {}, home.path());
    const QString main = waitForMainWindow(x);
    ASSERT_FALSE(main.isEmpty());
    EXPECT_EQ(x.geometry(main), QRect(128, 128, 1024, 768));
    EXPECT_EQ(TempHome::readFile(ini), "[Navigate Mode]\r\nStartupWidth=1024\r\nStartupHeight=768\r\n");
}

}  // namespace
