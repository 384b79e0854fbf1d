#include "app/CommandLine.h"
#include "app/FrmSplash.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "browser/FrmBrowser.h"
#include "platform/Runtime.h"
#include "webview/ComponentSettings.h"
#include "webview/EngineWebView.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <cstdio>

int main(int argc, char* argv[]) {
    // The command line is read before the toolkit needs a display, so that --help and
    // a wrong option answer anywhere and no window appears for them.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = parseCommandLine(arguments, QDir::currentPath());
    switch (command.action) {
        case CommandLine::Help: std::fputs(usageText().toLocal8Bit().constData(), stdout); return 0;
        case CommandLine::Version: std::fputs(versionText().toLocal8Bit().constData(), stdout); return 0;
        case CommandLine::Error:
            std::fprintf(stderr, "tessorin: %s\n%s", command.error.toLocal8Bit().constData(),
                         usageText().toLocal8Bit().constData());
            return 2;
        case CommandLine::Run: break;
    }

    platform::chooseWindowSystem(arguments);
    platform::prepareWebEngine();
    QApplication app(argc, argv);
    platform::quitOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("Tessorin"));
    QApplication::setDesktopFileName(QStringLiteral("tessorin"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("tessorin"), QIcon(QStringLiteral(":/icons/tessorin.png"))));
    platform::setStartPage(strings::pageUrl(QStringLiteral("start.html")));

    const QString address = command.address;
    auto* splash = new FrmSplash(
        [address] {
            auto* browser = new FrmBrowser(EngineWebView::factory(), nullptr, address);
            // Its web page goes before the engine's profile at the end.
            browser->setAttribute(Qt::WA_DeleteOnClose);
            return browser;
        },
        settings::resolveIniPath(), settings::userSettingsFile());
    splash->show();
    return app.exec();
}
