#pragma once

#include "support/TempHome.h"
#include "support/XSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// A copy of the built program in a folder of its own, with the bundled pages beside it,
// so that its settings file lands in that folder.
inline QString installProgramCopy(const TempHome& home) {
    const QString dir = home.file("app");
    QDir().mkpath(dir);
    const QString program = dir + "/tessorin";
    QFile::copy(TESSORIN_BINARY, program);
    QFile::setPermissions(program, QFile::permissions(TESSORIN_BINARY));
    QFile::link(QFileInfo(TESSORIN_BINARY).absolutePath() + "/pages", dir + "/pages");
    return program;
}

inline QString settingsFileOf(const QString& program) {
    return QFileInfo(program).absolutePath() + "/Tessorin.ini";
}

// The main window: the "Tessorin" window that is not the 320 x 320 splash. A window
// that vanishes while it is looked at has no geometry and is passed over.
inline QString waitForMainWindow(const XSession& x) {
    QString main;
    (void)QTest::qWaitFor([&] {
        for (const QString& w : x.windows("Tessorin")) {
            const QRect g = x.geometry(w);
            if (g.isValid() && g.size() != QSize(320, 320)) main = w;
        }
        return !main.isEmpty();
    }, 30000);
    return main;
}
