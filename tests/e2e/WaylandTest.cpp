#include "ProgramCopy.h"
#include "support/LoopbackServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <optional>
#include <gtest/gtest.h>

// The built program in a Wayland session: a headless weston of the test's own, with an
// X side (Xwayland, as current desktops have) and without one.
namespace {

class Weston {
public:
    explicit Weston(bool xwayland) {
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        socket_ = QStringLiteral("tessorin-test-%1").arg(QCoreApplication::applicationPid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        weston_.setProcessEnvironment(env);
        weston_.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args{QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socket_,
                         QStringLiteral("--idle-time=0"), QStringLiteral("--width=1024"),
                         QStringLiteral("--height=768")};
        if (xwayland) args << QStringLiteral("--xwayland");
        weston_.start(QStringLiteral("weston"), args);
        if (!weston_.waitForStarted(5000)) return;
        // Ready once its socket is there and, with an X side, once it names the display.
        const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
        QByteArray log;
        ready_ = QTest::qWaitFor(
            [&] {
                log += weston_.readAll();
                const auto m = listening.match(QString::fromLocal8Bit(log));
                if (m.hasMatch()) display_ = m.captured(1);
                return QFile::exists(runtime_.filePath(socket_)) && (!xwayland || !display_.isEmpty());
            },
            10000);
    }
    ~Weston() {
        weston_.terminate();
        if (!weston_.waitForFinished(5000)) weston_.kill();
    }
    bool ready() const { return ready_; }
    QString display() const { return display_; }

    // A client of the session: Wayland, and its X side when it has one, and a home of
    // its own.
    QProcessEnvironment environment(const QString& home) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        if (display_.isEmpty())
            env.remove(QStringLiteral("DISPLAY"));
        else
            env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        return env;
    }

private:
    QTemporaryDir runtime_;
    QString socket_;
    QString display_;
    QProcess weston_;
    bool ready_ = false;
};

const QByteArray kPage = "<html><head><title>Wayland</title></head><body>on wayland</body></html>";

class WaylandTest : public ::testing::Test {
protected:
    ~WaylandTest() override {
        if (program.state() == QProcess::NotRunning) return;
        program.kill();
        program.waitForFinished(5000);
    }

    // Starts a session, with an X side or without, and the program in it at a page of
    // the test's server; waits until the page is asked for.
    void startIn(bool xwayland) {
        weston.emplace(xwayland);
        ASSERT_TRUE(weston->ready()) << "weston did not start";
        server.addPage("/page", kPage);
        program.setProcessEnvironment(weston->environment(home.path()));
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(installProgramCopy(home), {server.url("/page")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.contains("/page"); }, 30000))
            << "the page never loaded";
    }

    TempHome home;
    LoopbackServer server;
    std::optional<Weston> weston;  // goes after the program
    QProcess program;
};

// With an X side the program runs there, where it can place its windows: the 640 x 480
// main window is an X window, and the page loads.
TEST_F(WaylandTest, WithAnXSideTheProgramRunsThere) {
    ASSERT_NO_FATAL_FAILURE(startIn(true));

    QProcessEnvironment x = QProcessEnvironment::systemEnvironment();
    x.insert(QStringLiteral("DISPLAY"), weston->display());
    auto xdotool = [&](const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(x);
        p.start(QStringLiteral("xdotool"), args);
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QString& w : xdotool({"search", "--onlyvisible", "--name", "^Tessorin$"}).split('\n'))
                if (!w.isEmpty() && xdotool({"getwindowgeometry", w}).contains("Geometry: 640x480")) return true;
            return false;
        },
        20000))
        << "no 640 x 480 main window on the X side";
}

// Without one it runs on Wayland itself, loads the page, and ends cleanly when the
// session asks it to.
TEST_F(WaylandTest, WithoutAnXSideTheProgramRunsOnWaylandAndEndsCleanly) {
    ASSERT_NO_FATAL_FAILURE(startIn(false));
    QTest::qWait(500);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
