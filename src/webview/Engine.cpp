#include "webview/Engine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

// Defined where the engine is linked in (the tests); the program finds it in the module.
extern "C" const engine::Entry* tessorin_engine_entry() __attribute__((weak));

// The toolkit's context every GL context of the program shares with; it makes one
// itself only where the sharing is asked for before the application object exists.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace engine {

namespace {
const Entry* g_entry = nullptr;

// Makes the context the engine shares its GL contexts with, which the engine needs
// before its libraries load, however it draws; gives the name of its renderer, empty
// without GL.
QString shareGLContexts() {
    if (QOpenGLContext::globalShareContext()) return {};  // asked for at start (the tests)
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    const bool made = context->create();
    qt_gl_set_global_share_context(context);
    if (!made) return {};
    QOffscreenSurface surface;
    surface.create();
    if (!context->makeCurrent(&surface)) return {};
    const auto* name = reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
    QString renderer = name ? QString::fromLatin1(name) : QString();
    context->doneCurrent();
    return renderer;
}
}  // namespace

bool rendersOnTheProcessor(const QString& glRenderer) {
    if (glRenderer.trimmed().isEmpty()) return true;
    for (const char* rasterizer : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (glRenderer.contains(QLatin1String(rasterizer), Qt::CaseInsensitive)) return true;
    return false;
}

QStringList modulePaths() {
    const QString dir = QCoreApplication::applicationDirPath();
    return {dir + QStringLiteral("/tessorin-engine.so"),
            dir + QStringLiteral("/../" TESSORIN_INSTALL_ENGINE_DIR "/tessorin-engine.so")};
}

bool load(QString* error) {
    if (g_entry) return true;
    const QString renderer = shareGLContexts();
    if (tessorin_engine_entry) {
        g_entry = tessorin_engine_entry();
    } else {
        QStringList tried;
        for (const QString& path : modulePaths()) {
            if (!QFileInfo(path).isFile()) {
                tried << path;
                continue;
            }
            QLibrary module(path);
            using EntryFunction = const Entry* (*)();
            auto entry = reinterpret_cast<EntryFunction>(module.resolve("tessorin_engine_entry"));
            if (!entry) {
                if (error) *error = module.errorString();
                return false;
            }
            g_entry = entry();
            break;
        }
        if (!g_entry) {
            if (error) *error = QStringLiteral("no web engine module at ") + tried.join(QStringLiteral(" or "));
            return false;
        }
    }
    const bool chosenByUser =
        !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND");
    if (!chosenByUser && rendersOnTheProcessor(renderer)) g_entry->drawPagesInSoftware();
    return true;
}

WebViewFactory views(platform::Dialogs& dialogs) { return g_entry->views(dialogs); }

void clearBrowsingData() {
    // Linked in, the engine may be in use without load() (the tests make views directly).
    const Entry* entry = g_entry ? g_entry : tessorin_engine_entry ? tessorin_engine_entry() : nullptr;
    if (entry) entry->clearBrowsingData();
}

}  // namespace engine

void platform::clearBrowsingData() { engine::clearBrowsingData(); }
