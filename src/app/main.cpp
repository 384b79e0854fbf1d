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
        [] { return new FrmBrowser(EngineWebView::factory()); },
        settings::resolveIniPath(), settings::userSettingsFile());
    splash->show();
    return app.exec();
}
