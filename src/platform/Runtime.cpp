#include "platform/Runtime.h"

#include <QApplication>
#include <QTimer>
#include <QtGlobal>
#include <iterator>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace platform {

QByteArray engineFlags(const QByteArray& users) {
    const QByteArray mine = QByteArrayLiteral("--site-per-process");
    if (users.contains("site-per-process") || users.contains("site-isolation")) return users;
    return users.trimmed().isEmpty() ? mine : users.trimmed() + ' ' + mine;
}

bool prepareWebEngine(bool noSandbox, QString* why) {
    if (noSandbox) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", engineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && qgetenv("QTWEBENGINE_DISABLE_SANDBOX") != "1") {
        if (why)
            *why = QStringLiteral(
                "running as root without --no-sandbox is not supported: the web engine cannot keep pages in its "
                "sandbox as root. Run Tessorin as a normal user, or give --no-sandbox (or set "
                "QTWEBENGINE_DISABLE_SANDBOX=1) to run pages without it.");
        return false;
    }
#endif
    return true;
}

void endProgram() {
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void chooseWindowSystem(const QStringList& arguments) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || arguments.contains(QStringLiteral("-platform"))) return;
    const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
                         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (wayland && !qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
}

#ifdef Q_OS_UNIX
namespace {
// The signal handler writes a byte here, the only thing it may safely do; the event
// loop reads it and quits.
int g_signalPipe[2] = {-1, -1};

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Those of them the program handles: one it was started to ignore is left alone.
bool g_handled[std::size(kTerminationSignals)] = {};

void onTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);  // never blocks
    errno = saved;
}
}  // namespace

void quitOnTerminationSignals() {
    if (g_signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        notifier->setEnabled(false);
        // A second signal ends an end that hangs; an ignored one stays ignored.
        for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
            if (g_handled[i]) std::signal(kTerminationSignals[i], SIG_DFL);
        endProgram();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i) {
        // A signal the program was started to ignore (nohup, a background job) stays so.
        struct sigaction before = {};
        if (sigaction(kTerminationSignals[i], nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        g_handled[i] = sigaction(kTerminationSignals[i], &action, nullptr) == 0;
    }
}
#else
void quitOnTerminationSignals() {}
#endif

namespace {
int g_releases = 0;
}

void releaseFreeMemorySoon() {
    static QTimer* timer = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        t->setInterval(200);
        QObject::connect(t, &QTimer::timeout, [] {
#if defined(__GLIBC__)
            // glibc keeps freed memory in the heap for later; a closed window's page
            // leaves a lot of it behind.
            malloc_trim(0);
#endif
            ++g_releases;
        });
        return t;
    }();
    timer->start();
}

int freeMemoryReleases() { return g_releases; }

}  // namespace platform
