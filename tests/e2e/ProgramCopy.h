#pragma once

#include "support/TempHome.h"
#include "support/XSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <functional>
#include <unistd.h>

// A copy of the built program in a folder of its own, with its engine module and the
// bundled pages beside it, so that its settings file lands in that folder.
inline QString installProgramCopy(const TempHome& home) {
    const QString dir = home.file("app");
    QDir().mkpath(dir);
    const QString program = dir + "/tessorin";
    QFile::copy(TESSORIN_BINARY, program);
    QFile::setPermissions(program, QFile::permissions(TESSORIN_BINARY));
    QFile::copy(TESSORIN_ENGINE_MODULE, dir + "/tessorin-engine.so");
    QFile::link(QFileInfo(TESSORIN_BINARY).absolutePath() + "/pages", dir + "/pages");
    return program;
}

// Why an install staged in a folder cannot be run here as if it were at the prefix the
// build was configured with; empty where it can (see startStaged).
inline QString whyNoStagedRun() {
    const QString prefix = QStringLiteral(TESSORIN_INSTALL_PREFIX);
    if (prefix == "/" || prefix == "/usr") return "configured for " + prefix + ", which a test cannot cover";
    QProcess probe;
    probe.start("unshare", ::getuid() == 0 ? QStringList{"--mount", "true"} : QStringList{"-rm", "true"});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0) return "no mount namespace for a normal user here";
    return {};
}

// Starts `program` (a path under the configured prefix) as if the install staged in
// `stage` were at that prefix: in a mount namespace of its own, the staged prefix covers
// the real one. As a normal user the namespace maps them to root, whose engine runs
// without its sandbox.
inline QProcess* startStaged(XSession& x, const QString& stage, const QString& program, const QStringList& args,
                             const QString& home) {
    const QString script = QStringLiteral("mount --bind \"$1\" \"$2\" && shift 2 && exec \"$@\" --no-sandbox");
    QStringList all{"--mount"};
    if (::getuid() != 0) all << "--map-root-user";
    all << "sh" << "-c" << script << "sh" << stage + TESSORIN_INSTALL_PREFIX << TESSORIN_INSTALL_PREFIX << program
        << args;
    return x.start("unshare", all, home, QProcess::SeparateChannels);
}

inline QString settingsFileOf(const QString& program) { return QFileInfo(program).absolutePath() + "/Tessorin.ini"; }

// The middle of the link the e2e pages put at page (20, 20), 200 x 40, in a main window
// whose page starts at (6, 124).
inline QPoint pageLinkIn(const XSession& x, const QString& main) {
    return x.geometry(main).topLeft() + QPoint(126, 164);
}

// Points at `at` and clicks until `reached` holds: the page may still be painting when
// the first click comes, and the pointer is nudged between tries so that the page sees
// it move. Gives up after 30 s; `tries` tells how many clicks it took.
inline bool clickUntil(const XSession& x, QPoint at, const std::function<bool()>& reached, int* tries = nullptr) {
    int n = 0;
    const bool done = QTest::qWaitFor(
        [&] {
            x.xdotool({"mousemove", QString::number(at.x() - 5 + n % 2 * 10), QString::number(at.y())});
            QTest::qWait(100);
            x.xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
            QTest::qWait(300);
            x.xdotool({"click", "1"});
            ++n;
            return QTest::qWaitFor(reached, 1500);
        },
        30000);
    if (tries) *tries = n;
    return done;
}

// The main window: the "Tessorin" window that is not the 320 x 320 splash. A window
// that vanishes while it is looked at has no geometry and is passed over.
inline QString waitForMainWindow(const XSession& x) {
    QString main;
    (void)QTest::qWaitFor(
        [&] {
            for (const QString& w : x.windows("Tessorin")) {
                const QRect g = x.geometry(w);
                if (g.isValid() && g.size() != QSize(320, 320)) main = w;
            }
            return !main.isEmpty();
        },
        30000);
    return main;
}
