/*
 * Prepares the web engine before the application object exists, then shows the splash window. The
 * splash is handed a maker for the main window and the two settings file candidates.
 */
#include "app/FrmSplash.h"
#include "app/Settings.h"
#include "browser/FrmBrowser.h"
#include "platform/EngineWebView.h"
#include "platform/Runtime.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    platform::prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessorin"));

    auto* splash = new FrmSplash(
        [] {
            auto* browser = new FrmBrowser(EngineWebView::factory());
            // Its web page goes before the engine's profile at the end.
            browser->setAttribute(Qt::WA_DeleteOnClose);
            return browser;
        },
        settings::resolveIniPath(), settings::userSettingsFile());
    splash->show();
    return app.exec();
}
