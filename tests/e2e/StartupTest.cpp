#include "app/Settings.h"
#include "support/DefaultFile.h"
#include "support/TempHome.h"
#include "support/XSession.h"
#include "ProgramCopy.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Startup, FirstStartWritesTheDefaultFileAndOpensTheMainWindowAfterTheSplash) {
    TempHome home;
    XSession x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    const QString program = installProgramCopy(home);
    x.start(program, {}, home.path());

    // The splash window: 320 x 320, centred.
    // Its rectangle is taken when it is found: it may be gone a moment later.
    QRect splash;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QString& w : x.windows("Tessorin"))
                if (const QRect g = x.geometry(w); g.size() == QSize(320, 320)) splash = g;
            return splash.isValid();
        },
        30000));
    EXPECT_EQ(splash.topLeft(), QPoint(480, 352));

    // Then the main window at the default size, centred, once the splash has gone.
    const QString main = waitForMainWindow(x);
    ASSERT_FALSE(main.isEmpty());
    EXPECT_EQ(x.geometry(main), QRect(320, 272, 640, 480));
    EXPECT_TRUE(QTest::qWaitFor([&] { return x.windows("Tessorin").size() == 1; }, 10000));

    const QByteArray written = TempHome::readFile(QFileInfo(program).absolutePath() + "/Tessorin.ini");
    EXPECT_EQ(written, handWrittenDefaultFile());
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/config/Tessorin/Tessorin.ini"));
}

TEST(Startup, OpensAtTheStoredSize) {
    TempHome home;
    XSession x;
    ASSERT_TRUE(x.ok());
    const QString program = installProgramCopy(home);
    const QString ini = QFileInfo(program).absolutePath() + "/Tessorin.ini";
    TempHome::writeFile(ini, "[Navigate Mode]\r\nStartupWidth=1024\r\nStartupHeight=768\r\n");
    x.start(program, {}, home.path());
    const QString main = waitForMainWindow(x);
    ASSERT_FALSE(main.isEmpty());
    EXPECT_EQ(x.geometry(main), QRect(128, 128, 1024, 768));
    EXPECT_EQ(TempHome::readFile(ini), "[Navigate Mode]\r\nStartupWidth=1024\r\nStartupHeight=768\r\n");
}

// The engine's libraries, and the printing and mail ones, are the program's module's,
// loaded once the splash shows: the program itself starts with the toolkit's alone.
TEST(Startup, TheProgramStartsWithoutTheEnginesLibrariesAndSaysWhenItsModuleIsMissing) {
    QProcess ldd;
    ldd.start("ldd", {TESSORIN_BINARY});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString needed = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(needed.contains("libQt6Widgets")) << needed.toStdString();
    for (const char* moduleLibrary :
         {"libQt6WebEngineCore", "libQt6WebEngineWidgets", "libQt6Quick", "libQt6PrintSupport", "libgmime"})
        EXPECT_FALSE(needed.contains(moduleLibrary)) << moduleLibrary;

    TempHome home;
    XSession x;
    ASSERT_TRUE(x.ok());
    const QString program = installProgramCopy(home);
    ASSERT_TRUE(QFile::remove(QFileInfo(program).absolutePath() + "/tessorin-engine.so"));
    QProcess* run = x.start(program, {}, home.path(), QProcess::SeparateChannels);
    ASSERT_TRUE(run->waitForFinished(30000));
    EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run->exitCode(), 1);
    EXPECT_TRUE(run->readAllStandardError().contains("cannot load the web engine: no web engine module at "));
}

}  // namespace
