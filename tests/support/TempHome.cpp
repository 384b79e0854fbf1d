#include "TempHome.h"

#include <QDir>
#include <QFile>

TempHome::TempHome() : hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    oldConfig_ = qgetenv("XDG_CONFIG_HOME");
    QDir(dir_.path()).mkpath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/config")).toLocal8Bit());
}

void TempHome::isolateProcess() {
    // The web engine's profile lives under the data and cache folders; each test
    // process gets its own, once, before the first web view exists.
    static QTemporaryDir data;
    qputenv("XDG_DATA_HOME", (data.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (data.path() + QStringLiteral("/cache")).toLocal8Bit());
}

TempHome::~TempHome() {
    if (hadConfig_)
        qputenv("XDG_CONFIG_HOME", oldConfig_);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QByteArray TempHome::readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void TempHome::writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}
