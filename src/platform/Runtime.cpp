#include "platform/Runtime.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtGlobal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace platform {

void prepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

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
