#include "app/Settings.h"
#include "ProgramCopy.h"

#include <QProcess>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// After `cmake --install`, the program finds its bundled pages in the installed data
// folder and writes their file addresses into a new settings file in the user's folder.
TEST(Install, TheInstalledProgramUsesItsInstalledPages) {
    TempHome home;
    const QString prefix = home.file("prefix");
    QProcess install;
    install.start("cmake", {"--install", TESSORIN_BUILD_DIR, "--prefix", prefix});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    const QString program = prefix + "/bin/tessorin";
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    ASSERT_TRUE(QFileInfo(prefix + "/share/tessorin/pages/start.html").isFile());

    XSession x;
    ASSERT_TRUE(x.ok());
    x.start(program, {}, home.path());
    ASSERT_FALSE(waitForMainWindow(x).isEmpty());

    // An installed program keeps its settings in the user's folder.
    const QString ini = home.path() + "/config/Tessorin/Tessorin.ini";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(ini).isFile(); }, 10000));
    EXPECT_FALSE(QFileInfo::exists(prefix + "/bin/Tessorin.ini"));
    const QUrl home1(ReadIniValue(ini, "Channel URL", "Channel1", ""));
    ASSERT_TRUE(home1.isLocalFile()) << home1.toString().toStdString();
    EXPECT_TRUE(home1.toLocalFile().startsWith(QDir(prefix).canonicalPath() + "/share/tessorin/pages/"));
    EXPECT_TRUE(QFileInfo(home1.toLocalFile()).isFile());
}

}  // namespace
