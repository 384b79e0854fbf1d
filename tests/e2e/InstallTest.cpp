#include "app/Settings.h"
#include "ProgramCopy.h"

#include <QProcess>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// After `cmake --install`, the program finds its engine module in the library folder
// fixed when the build was configured, and its bundled pages in the installed data
// folder, and writes their file addresses into a new settings file in the user's folder.
TEST(Install, TheInstalledProgramUsesItsInstalledModuleAndPages) {
    const QString prefix = QStringLiteral(TESSORIN_INSTALL_PREFIX);
    if (const QString why = whyNoStagedRun(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();

    TempHome home;
    const QString stage = home.file("stage");
    QProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DESTDIR", stage);
    install.setProcessEnvironment(env);
    install.start("cmake", {"--install", TESSORIN_BUILD_DIR});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    const QString program = prefix + "/bin/tessorin";
    ASSERT_TRUE(QFileInfo(stage + program).isExecutable());
    ASSERT_TRUE(QFileInfo(stage + TESSORIN_ENGINE_INSTALL_DIR "/tessorin-engine.so").isFile());
    ASSERT_TRUE(QFileInfo(stage + prefix + "/share/tessorin/pages/start.html").isFile());

    XSession x;
    ASSERT_TRUE(x.ok());
    QProcess* run = startStaged(x, stage, program, {}, home.path());
    ASSERT_FALSE(waitForMainWindow(x).isEmpty()) << run->readAllStandardError().toStdString();

    // An installed program keeps its settings in the user's folder.
    const QString ini = home.path() + "/config/Tessorin/Tessorin.ini";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(ini).isFile(); }, 10000));
    EXPECT_FALSE(QFileInfo::exists(stage + prefix + "/bin/Tessorin.ini"));
    const QUrl home1(ReadIniValue(ini, "Channel URL", "Channel1", ""));
    ASSERT_TRUE(home1.isLocalFile()) << home1.toString().toStdString();
    EXPECT_TRUE(home1.toLocalFile().startsWith(prefix + "/share/tessorin/pages/")) << home1.toString().toStdString();
    EXPECT_TRUE(QFileInfo(stage + home1.toLocalFile()).isFile());
}

}  // namespace
