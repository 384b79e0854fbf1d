#include "ProgramCopy.h"
#include "app/Settings.h"
#include "support/LoopbackServer.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QRegularExpression>
#include <QTest>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

// The real program asked for help, its version or with a mistake, with no display at all:
// it answers on the right stream with the right status without ever needing a window
// (a program that made one first would stop at the missing display), and leaves no
// settings file beside itself nor in the user's folder.
TEST(CommandLineProcess, HelpVersionAndMistakesAnswerWithNoDisplayAtAll) {
    TempHome home;
    const QString program = installProgramCopy(home);
    struct Case {
        QStringList arguments;
        int status;
        const char* out;  // expected in standard output
        const char* err;  // expected in standard error
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: tessorin [ADDRESS]", ""},
        {{"--version"}, 0, "Tessorin Version 2004.1.30.2(Kernel 5.1.15.3)", ""},
        {{"--bogus"}, 2, "", "unknown option --bogus"},
        {{"a.example", "b.example"}, 2, "", "one address at most"},
        {{"-style", "fusion", "--help"}, 0, "Usage: tessorin [ADDRESS]", ""},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    for (const Case& c : cases) {
        const std::string args = c.arguments.join(' ').toStdString();
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, c.arguments);
        ASSERT_TRUE(p.waitForFinished(10000)) << args;
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << args;
        EXPECT_EQ(p.exitCode(), c.status) << args << ": " << err.toStdString();
        EXPECT_TRUE(out.contains(QString::fromLatin1(c.out))) << out.toStdString();
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.err))) << err.toStdString();
        if (c.status == 2) {
            EXPECT_TRUE(err.contains("Usage: tessorin")) << "the usage follows the mistake";
        }
        if (c.status == 0) {
            EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        }
        if (c.arguments.contains("--version")) {
            // The engine beside the program's own version, as the module reports it.
            static const QRegularExpression engine(
                "\nWeb engine: Qt WebEngine 6\\.\\d+\\.\\d+, Chromium \\d+(\\.\\d+)+, security patches to "
                "Chromium \\d+(\\.\\d+)+\n");
            EXPECT_TRUE(engine.match(out).hasMatch()) << out.toStdString();
            EXPECT_TRUE(out.contains(qWebEngineChromiumVersion())) << "the one the tests run on";
        }
        EXPECT_FALSE(QFileInfo::exists(settingsFileOf(program))) << args << ": nothing was started";
        EXPECT_FALSE(QFileInfo::exists(home.path() + "/config/Tessorin")) << args;
    }
}

// A file path on the command line: after the splash the main window shows that file, not
// the home page. The file's one link, clicked, reaches the test's server.
TEST(CommandLineProcess, AFileOnTheCommandLineIsShownInsteadOfTheHomePage) {
    TempHome home;
    LoopbackServer server;
    server.addPage("/home", "<html><body>home</body></html>");
    server.addPage("/from-file", "<html><body>reached</body></html>");
    QSettings component(home.path() + "/config/Tessorin/Component.conf", QSettings::IniFormat);
    component.setValue("WebView/HomePage", server.url("/home"));
    component.sync();
    const QString file = home.file("local page.html");
    TempHome::writeFile(file,
                        "<html><head><style>body{margin:0}a{position:absolute;left:20px;top:20px;"
                        "display:block;width:200px;height:40px}</style></head><body><a href='" +
                            server.url("/from-file").toUtf8() + "'>on</a></body></html>");

    XSession x;
    ASSERT_TRUE(x.ok());
    const QString program = installProgramCopy(home);
    x.start(program, {file}, home.path());
    const QString main = waitForMainWindow(x);
    ASSERT_FALSE(main.isEmpty());
    int tries = 0;
    EXPECT_TRUE(clickUntil(
        x, pageLinkIn(x, main), [&] { return server.requests.contains("/from-file"); }, &tries))
        << "after " << tries << " clicks";
    EXPECT_FALSE(server.requests.contains("/home")) << "the home page is never loaded";
}

// The page processes below the program `pid`: forked, keeping its command line, by a
// zygote of the engine's (in the sandbox, by one the first zygote forked), they are the
// engine's processes that start none.
QList<qint64> pageProcesses(qint64 pid) {
    QMap<qint64, qint64> parent;
    QList<qint64> engine;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 p = entry.toLongLong(&number);
        if (!number) continue;
        const QByteArray stat = TempHome::readFile("/proc/" + entry + "/stat");
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1) parent[p] = fields[1].toLongLong();
        if (TempHome::readFile("/proc/" + entry + "/cmdline").contains("QtWebEngineProcess")) engine << p;
    }
    QList<qint64> pages;
    for (qint64 p : engine) {
        bool starts = false, mine = false;
        for (qint64 other : engine) starts |= parent.value(other) == p;
        for (qint64 up = parent.value(p); up > 1 && !mine; up = parent.value(up)) mine = up == pid;
        if (!starts && mine && engine.contains(parent.value(p))) pages << p;
    }
    return pages;
}

// As root the engine cannot keep pages in its sandbox: without the user's word the
// program says why and ends with status 1 before any window; with --no-sandbox it runs.
TEST(CommandLineProcess, AsRootPagesRunOnlyWhenTheUserTurnedTheSandboxOff) {
    if (::geteuid() != 0) GTEST_SKIP() << "for root only";
    const QByteArray consent = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");  // the program is started without it
    const struct {
        QStringList arguments;
        bool runs;
    } cases[] = {{{}, false}, {{"--no-sandbox"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        TempHome home;
        XSession x;
        ASSERT_TRUE(x.ok());
        const QString program = installProgramCopy(home);
        QProcess* run = x.start(program, c.arguments, home.path(), QProcess::SeparateChannels);
        if (c.runs) {
            EXPECT_FALSE(waitForMainWindow(x).isEmpty());
            continue;
        }
        ASSERT_TRUE(run->waitForFinished(30000));
        EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run->exitCode(), 1);
        const QString said = QString::fromLocal8Bit(run->readAllStandardError());
        EXPECT_TRUE(said.contains("running as root without --no-sandbox is not supported")) << said.toStdString();
        EXPECT_TRUE(x.windows("Tessorin").isEmpty());
        EXPECT_FALSE(QFileInfo::exists(settingsFileOf(program))) << "nothing was started";
    }
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", consent);
}

// Run by a normal user, every page process is in the engine's sandbox: its system calls
// filtered (seccomp mode 2) and its own process and user namespaces.
// A page from 127.0.0.1 with a frame from localhost, another site: each site runs in a
// page process of its own, and every one of them in the engine's sandbox. A user who
// turns site isolation off with the engine's own flag has one page process.
TEST(CommandLineProcess, AsANormalUserEverySiteRunsInASandboxedProcessOfItsOwn) {
    const struct {
        const char* flags;  // the user's
        bool isolated;
    } cases[] = {{"", true}, {"--disable-site-isolation-trials", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        TempHome home;
        LoopbackServer server;
        server.addPage("/frame", "<html><body>framed</body></html>");
        server.addPage("/page", QStringLiteral("<html><body>sandboxed<iframe src='http://localhost:%1/frame'>"
                                               "</iframe></body></html>")
                                    .arg(server.port())
                                    .toUtf8());
        XSession x;
        ASSERT_TRUE(x.ok());
        const QString program = installProgramCopy(home);
        QString run = program;
        QStringList args{server.url("/page")};
        if (::geteuid() == 0) {
            // Root runs the program as nobody, in a home of nobody's.
            ASSERT_EQ(QProcess::execute("chown", {"-R", "nobody:nogroup", home.path()}), 0);
            ASSERT_EQ(QProcess::execute("chmod", {"755", home.path()}), 0);
            run = "setpriv";
            args = QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", program} + args;
        }
        const QByteArray consent = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", c.flags);
        QProcess* started = x.start(run, args, home.path());
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", consent);
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.contains("/frame"); }, 30000));
        QList<qint64> pages;
        if (c.isolated) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return (pages = pageProcesses(started->processId())).size() >= 2; },
                                        20000))
                << pages.size() << " page processes";
        } else {
            QTest::qWait(3000);  // time for a process the frame would have had
            EXPECT_EQ((pages = pageProcesses(started->processId())).size(), 1);
        }
        auto namespaceOf = [](qint64 pid, const char* kind) {
            return QFile::symLinkTarget(QStringLiteral("/proc/%1/ns/%2").arg(pid).arg(kind));
        };
        for (qint64 page : pages) {
            // A page process met as it starts takes its filter a moment later.
            QByteArray status;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    status = TempHome::readFile(QStringLiteral("/proc/%1/status").arg(page));
                    return status.contains("\nSeccomp:\t2\n");
                },
                5000))
                << page << ": " << status.toStdString();
            for (const char* kind : {"pid", "user"}) {
                EXPECT_NE(namespaceOf(page, kind), namespaceOf(started->processId(), kind)) << page << " " << kind;
            }
        }
    }
}

}  // namespace
