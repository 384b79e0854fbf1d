#include "app/Settings.h"
#include "support/DefaultFile.h"
#include "support/TempHome.h"
#include "support/XSession.h"
#include "ProgramCopy.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <cstring>
#include <optional>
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

    const QString installed = TESSORIN_ENGINE_INSTALL_DIR "/tessorin-engine.so";
    if (QFileInfo::exists(installed)) GTEST_SKIP() << "a module is installed at " << installed.toStdString();
    TempHome home;
    XSession x;
    ASSERT_TRUE(x.ok());
    const QString program = installProgramCopy(home);
    const QString folder = QFileInfo(program).absolutePath();
    ASSERT_TRUE(QFile::remove(folder + "/tessorin-engine.so"));
    // A module where an installed one would lie if the installed folder were worked out
    // from wherever the program is: a copied program never looks there.
    const QString relative = QDir(TESSORIN_INSTALL_PREFIX "/bin").relativeFilePath(TESSORIN_ENGINE_INSTALL_DIR);
    const QString decoy = QDir::cleanPath(folder + "/" + relative);
    ASSERT_TRUE(QDir().mkpath(decoy));
    ASSERT_TRUE(QFile::copy(TESSORIN_ENGINE_MODULE, decoy + "/tessorin-engine.so"));
    QProcess* run = x.start(program, {}, home.path(), QProcess::SeparateChannels);
    ASSERT_TRUE(run->waitForFinished(30000));
    EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run->exitCode(), 1);
    const QString said = QString::fromLocal8Bit(run->readAllStandardError());
    EXPECT_TRUE(said.contains("cannot load the web engine: no web engine module at " + folder +
                              "/tessorin-engine.so; no web engine module at " + installed))
        << said.toStdString();
    EXPECT_FALSE(said.contains(decoy)) << said.toStdString();
}

// The engine module loads from a folder made with umask 002 (group-writable, as for a
// user with a group of their own), and never from one every user may write to: there the
// program says why and ends with status 1 before any page.
TEST(Startup, TheModuleLoadsFromAGroupWritableFolderButNotFromAWorldWritableOne) {
    const struct {
        const char* what;
        QFile::Permissions added;  // to the module and its folder
        bool starts;
    } cases[] = {
        {"umask 002", QFile::WriteGroup, true},
        {"writable by every user", QFile::WriteGroup | QFile::WriteOther, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        XSession x;
        ASSERT_TRUE(x.ok());
        const QString program = installProgramCopy(home);
        const QString folder = QFileInfo(program).absolutePath();
        const QString module = folder + "/tessorin-engine.so";
        for (const QString& path : {folder, module})
            ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | c.added));
        QProcess* run = x.start(program, {}, home.path(), QProcess::SeparateChannels);
        if (c.starts) {
            EXPECT_FALSE(waitForMainWindow(x).isEmpty());
            continue;
        }
        ASSERT_TRUE(run->waitForFinished(30000));
        EXPECT_EQ(run->exitCode(), 1);
        EXPECT_TRUE(x.windows("Tessorin").isEmpty());
        const QString said = QString::fromLocal8Bit(run->readAllStandardError());
        EXPECT_TRUE(
            said.contains("cannot load the web engine: " + module + " or its folder may be changed by other users"))
            << said.toStdString();
    }
}

// The signals a session, a terminal or a user sends end the program as its close button
// does, with status 0. One it was started to ignore (under nohup, say) stays ignored to
// the end: sent while the program ends, it does nothing.
TEST(Ending, EachSignalEndsTheProgramAndAnIgnoredOneStaysIgnored) {
    // The set of signals a /proc status line names ("SigIgn:", "SigCgt:") holds `signal`.
    auto holds = [](qint64 pid, const char* line, int signal) -> std::optional<bool> {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly)) return std::nullopt;
        for (const QByteArray& l : status.readAll().split('\n'))
            if (l.startsWith(line))
                return (l.mid(qstrlen(line)).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
        return std::nullopt;
    };
    const struct {
        int sent;
        int ignored;  // at start
        const char* ignore;
    } cases[] = {{SIGTERM, SIGHUP, "HUP"}, {SIGINT, SIGTERM, "TERM"}, {SIGHUP, SIGINT, "INT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(strsignal(c.sent));
        TempHome home;
        XSession x;
        ASSERT_TRUE(x.ok());
        const QString program = installProgramCopy(home);
        // The shell ignores the one signal and becomes the program, which inherits that.
        QProcess* run =
            x.start("/bin/sh", {"-c", QStringLiteral("trap '' %1; exec \"$0\"").arg(c.ignore), program}, home.path());
        ASSERT_FALSE(waitForMainWindow(x).isEmpty());
        const qint64 pid = run->processId();
        ASSERT_EQ(holds(pid, "SigIgn:", c.ignored), true) << "ignored from the start";
        ASSERT_EQ(holds(pid, "SigCgt:", c.sent), true) << "handled";

        ::kill(static_cast<pid_t>(pid), c.sent);
        // While it ends, the signal that came is no longer handled (a second one would end
        // an end that hangs), and the ignored one still is ignored.
        std::optional<bool> handled;
        (void)QTest::qWaitFor(
            [&] {
                handled = holds(pid, "SigCgt:", c.sent);
                return handled != true;
            },
            20000);
        if (handled == false) {
            EXPECT_EQ(holds(pid, "SigIgn:", c.ignored), true) << "the ignored signal stays ignored while it ends";
            ::kill(static_cast<pid_t>(pid), c.ignored);
        }
        ASSERT_TRUE(run->waitForFinished(20000));
        EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run->exitCode(), 0);
        EXPECT_EQ(TempHome::readFile(settingsFileOf(program)), handWrittenDefaultFile())
            << "ended without storing the window's size";
    }
}

}  // namespace
