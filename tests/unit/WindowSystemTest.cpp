#include "platform/Runtime.h"
#include "webview/Engine.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace {

// The window system chosen before the toolkit starts: the X side of a Wayland session
// that has one, Wayland itself without, and whatever the user names.
TEST(WindowSystem, AWaylandSessionRunsOnItsXSideWhenItHasOne) {
    const struct {
        const char* session;  // XDG_SESSION_TYPE
        const char* wayland;  // WAYLAND_DISPLAY
        const char* display;  // DISPLAY
        const char* named;    // QT_QPA_PLATFORM before
        QStringList arguments;
        const char* chosen;  // QT_QPA_PLATFORM after
    } cases[] = {
        {"wayland", "wayland-0", ":0", "", {}, "xcb"},
        {"", "wayland-0", ":0", "", {}, "xcb"},                    // the compositor's socket alone says Wayland
        {"wayland", "wayland-0", "", "", {}, ""},                  // no X side: the toolkit's own choice, Wayland
        {"x11", "", ":0", "", {}, ""},                             // X: nothing to choose
        {"wayland", "wayland-0", ":0", "wayland", {}, "wayland"},  // named in the environment
        {"wayland", "wayland-0", ":0", "", {"-platform", "wayland"}, ""},  // named on the command line
    };
    // The variables as the test found them, for the tests after it.
    const char* names[] = {"XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"};
    std::map<const char*, std::optional<QByteArray>> before;
    for (const char* name : names)
        before[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.session) + "|" + c.wayland + "|" + c.display + "|" + c.named);
        auto set = [](const char* name, const char* value) {
            if (*value)
                qputenv(name, value);
            else
                qunsetenv(name);
        };
        set("XDG_SESSION_TYPE", c.session);
        set("WAYLAND_DISPLAY", c.wayland);
        set("DISPLAY", c.display);
        set("QT_QPA_PLATFORM", c.named);
        platform::chooseWindowSystem(c.arguments);
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.chosen));
    }
    for (const auto& [name, value] : before) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
}

}  // namespace

// Pages go through GL only where a graphics card draws it: a rasterizer on the processor
// composes the whole window again at every repaint.
TEST(WebRendering, PagesAreDrawnInSoftwareWhereGLRunsOnTheProcessor) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"Google SwiftShader", true},
        {"Microsoft Basic Render Driver", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"GDI Generic", true},
        {"D3D12 (Intel(R) UHD Graphics 620)", false},
        {"", true},  // no GL at all
        {"   ", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Intel(R) Iris(R) Xe Graphics)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::rendersOnTheProcessor(c.renderer), c.software) << c.renderer;
}

// How the engine draws its pages, chosen as it loads: in software where GL is drawn on
// the processor (or there is none, as on the offscreen platform here), unless the user
// chose the scene graph's backend or its graphics API. Each case is a process of its own,
// as the choice is made once.
struct PageDrawing {
    const char* name;
    const char* variable;  // the user's, set before the engine loads
    const char* value;
    bool software;
};

void PrintTo(const PageDrawing& drawing, std::ostream* out) { *out << drawing.name; }

class PageDrawingTest : public ::testing::TestWithParam<PageDrawing> {};

TEST_P(PageDrawingTest, PagesAreDrawnInSoftwareWhereGLIsDrawnOnTheProcessorUnlessTheUserChose) {
    const PageDrawing& c = GetParam();
    {
        QOpenGLContext probe;
        QOffscreenSurface surface;
        surface.create();
        QString renderer;
        if (probe.create() && probe.makeCurrent(&surface)) {
            renderer = QString::fromLatin1(reinterpret_cast<const char*>(probe.functions()->glGetString(GL_RENDERER)));
            probe.doneCurrent();
        }
        if (!engine::rendersOnTheProcessor(renderer))
            GTEST_SKIP() << "GL here is drawn on a graphics card: " << renderer.toStdString();
    }
    if (*c.variable) qputenv(c.variable, c.value);
    QString error;
    ASSERT_TRUE(engine::load(&error)) << error.toStdString();
    EXPECT_EQ(QQuickWindow::sceneGraphBackend() == "software", c.software)
        << "the scene graph's backend is " << QQuickWindow::sceneGraphBackend().toStdString();
}

INSTANTIATE_TEST_SUITE_P(UsersChoice, PageDrawingTest,
                         ::testing::Values(PageDrawing{"None", "", "", true},
                                           PageDrawing{"QtQuickBackend", "QT_QUICK_BACKEND", "rhi", false},
                                           PageDrawing{"RhiBackend", "QSG_RHI_BACKEND", "opengl", false}),
                         [](const ::testing::TestParamInfo<PageDrawing>& info) {
                             return std::string(info.param.name);
                         });

TEST(WebRendering, TheEngineModuleIsLookedForBesideTheProgramThenWhereItIsInstalledOnly) {
    const QString dir = QCoreApplication::applicationDirPath();
    const QStringList paths = engine::modulePaths();
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(paths[0], dir + "/tessorin-engine.so");
    // The installed folder is the one the build was configured with, wherever the program is.
    EXPECT_EQ(paths[1], TESSORIN_ENGINE_INSTALL_DIR "/tessorin-engine.so");
    EXPECT_TRUE(QDir::isAbsolutePath(paths[1]));
    EXPECT_FALSE(paths[1].contains("/../")) << paths[1].toStdString();
}

TEST(WebRendering, EverySiteRunsInAProcessOfItsOwnUnlessTheUsersFlagsSayOtherwise) {
    const struct {
        const char* users;
        const char* given;
    } cases[] = {
        {"", "--site-per-process"},
        {"   ", "--site-per-process"},
        {"--enable-logging --v=1", "--enable-logging --v=1 --site-per-process"},
        {" --lang=de ", "--lang=de --site-per-process"},
        {"--site-per-process", "--site-per-process"},
        {"--disable-site-isolation-trials", "--disable-site-isolation-trials"},
        {"--lang=de --disable-site-isolation-for-policy", "--lang=de --disable-site-isolation-for-policy"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::engineFlags(c.users), QByteArray(c.given)) << c.users;
}
