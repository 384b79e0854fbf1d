#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "QtPrinters.h"

// A private configuration folder for one test: XDG_CONFIG_HOME points into a fresh
// temporary folder for the test's lifetime, so nothing touches the user's settings.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

    // Gives the whole test process private data and cache folders.
    static void isolateProcess();

    static QByteArray readFile(const QString& path);
    static void writeFile(const QString& path, const QByteArray& bytes);

private:
    QTemporaryDir dir_;
    QByteArray oldConfig_;
    bool hadConfig_;
};
