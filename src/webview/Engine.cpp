#include "webview/Engine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <unistd.h>

// Defined where the engine is linked in (the tests); the program finds it in the module.
extern "C" const engine::Entry* tessorin_engine_entry() __attribute__((weak));
extern "C" const char* tessorin_engine_version() __attribute__((weak));

// The toolkit's context every GL context of the program shares with; it makes one
// itself only where the sharing is asked for before the application object exists.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace engine {

namespace {
const Entry* g_entry = nullptr;

// The engine linked into this binary, if it is.
const Entry* linkedEntry() { return tessorin_engine_entry ? tessorin_engine_entry() : nullptr; }

// The name of the renderer behind a context, empty where it cannot be made current.
QString rendererOf(QOpenGLContext* context) {
    QOffscreenSurface surface;
    surface.create();
    if (!context->isValid() || !context->makeCurrent(&surface)) return {};
    const auto* name = reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
    QString renderer = name ? QString::fromLatin1(name) : QString();
    context->doneCurrent();
    return renderer;
}

// Makes the context the engine shares its GL contexts with, which the engine needs
// before its libraries load however it draws (it reads the context's format even where
// there is no GL, so a context that could not be made is set all the same); gives the
// name of its renderer, empty without GL.
QString shareGLContexts() {
    if (QOpenGLContext* shared = QOpenGLContext::globalShareContext()) return rendererOf(shared);
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
    // The application object deletes it last; nothing may find it after that.
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
    return rendererOf(context);
}

// Code is loaded only from a file, and a folder, that are the user's or root's and that
// not every user may write to. Their group may: a user whose umask is 002 (the default
// where each user has a group of their own) builds and installs group-writable files,
// and trusts that group with the program beside the module as much.
bool safeToLoad(const QFileInfo& file) {
    for (const QFileInfo& part : {file, QFileInfo(file.absolutePath())}) {
        const uint owner = part.ownerId();
        if (owner != 0 && owner != ::getuid()) return false;
        if (part.permissions() & QFile::WriteOther) return false;
    }
    return true;
}

// Finds `symbol` in the first module of modulePaths() that may be loaded; nullptr, with
// why in `error`, where none can be.
QFunctionPointer fromModule(const char* symbol, QString* error) {
    QStringList why;
    for (const QString& path : modulePaths()) {
        const QFileInfo file(path);
        if (!file.isFile()) {
            why << QStringLiteral("no web engine module at ") + path;
            continue;
        }
        if (!safeToLoad(file)) {
            why << path + QStringLiteral(" or its folder may be changed by other users");
            continue;
        }
        QLibrary module(path);
        // Every symbol is bound now, so that a module of another build fails here,
        // with a message, and not at its first call.
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (QFunctionPointer found = module.resolve(symbol)) return found;
        why << module.errorString();
    }
    if (error) *error = why.join(QStringLiteral("; "));
    return nullptr;
}
}  // namespace

QString version(QString* error) {
    using VersionFunction = const char* (*)();
    auto describe = tessorin_engine_version
                        ? tessorin_engine_version
                        : reinterpret_cast<VersionFunction>(fromModule("tessorin_engine_version", error));
    return describe ? QString::fromUtf8(describe()) : QString();
}

bool rendersOnTheProcessor(const QString& glRenderer) {
    if (glRenderer.trimmed().isEmpty()) return true;
    // Mesa's, Google's, and the adapters Windows (and WSL through it) gives where no
    // graphics driver is: WARP under Direct3D, and the OpenGL 1.1 of GDI.
    for (const char* rasterizer : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader",
                                   "microsoft basic render driver", "gdi generic"})
        if (glRenderer.contains(QLatin1String(rasterizer), Qt::CaseInsensitive)) return true;
    return false;
}

QStringList modulePaths() {
    // Read before the application object exists too (for --version).
    const QString dir = QCoreApplication::instance()
                            ? QCoreApplication::applicationDirPath()
                            : QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    return {dir + QStringLiteral("/tessorin-engine.so"), QStringLiteral(TESSORIN_ENGINE_INSTALL_DIR "/tessorin-engine.so")};
}

bool load(QString* error) {
    if (g_entry) return true;
    const QString renderer = shareGLContexts();
    if (const Entry* linked = linkedEntry()) {
        g_entry = linked;
    } else {
        using EntryFunction = const Entry* (*)();
        auto entry = reinterpret_cast<EntryFunction>(fromModule("tessorin_engine_entry", error));
        if (!entry) return false;
        g_entry = entry();
    }
    const bool chosenByUser =
        !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND");
    if (!chosenByUser && rendersOnTheProcessor(renderer)) g_entry->drawPagesInSoftware();
    return true;
}

WebViewFactory views(platform::Dialogs& dialogs) {
    Q_ASSERT(g_entry);
    return g_entry ? g_entry->views(dialogs) : WebViewFactory();
}

QWidget* mainWindow(const QString& address) {
    Q_ASSERT(g_entry);
    return g_entry ? g_entry->mainWindow(address) : nullptr;
}

void clearBrowsingData() {
    // Linked in, the engine may be in use without load() (the tests make views directly).
    const Entry* entry = g_entry ? g_entry : linkedEntry();
    if (entry) entry->clearBrowsingData();
}

}  // namespace engine
