#include "browser/FrmBrowser.h"
#include "webview/Engine.h"
#include "webview/EngineWebView.h"

namespace {
QWidget* mainWindow(const QString& address) {
    auto* browser = new FrmBrowser(engine::views(), nullptr, address);
    // Its web page goes before the engine's profile at the end.
    browser->setAttribute(Qt::WA_DeleteOnClose);
    return browser;
}
}  // namespace

// The engine the module runs pages on, for --version, which loads the module without
// starting anything else.
extern "C" Q_DECL_EXPORT const char* tessorin_engine_version() {
    static const QByteArray version = EngineWebView::engineVersion().toUtf8();
    return version.constData();
}

// What the program takes from its module.
extern "C" Q_DECL_EXPORT const engine::Entry* tessorin_engine_entry() {
    EngineWebView::hideOffscreenWindowsFromScreenReaders();
    static const engine::Entry entry{&EngineWebView::drawPagesInSoftware, &EngineWebView::factory,
                                     &EngineWebView::clearBrowsingData, &mainWindow};
    return &entry;
}
