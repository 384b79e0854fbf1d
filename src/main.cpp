#include "app/CommandLine.h"
#include "app/FrmSplash.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "platform/Runtime.h"
#include "skin/CaretRest.h"
#include "webview/ComponentSettings.h"
#include "webview/Engine.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>
#include <cstdio>

int main(int argc, char* argv[]) {
    // The command line is read before the toolkit needs a display, so that --help and
    // a wrong option answer anywhere and no window appears for them.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = parseCommandLine(arguments, QDir::currentPath());
    switch (command.action) {
        case CommandLine::Help: std::fputs(usageText().toLocal8Bit().constData(), stdout); return 0;
        case CommandLine::Version: {
            std::fputs(versionText().toLocal8Bit().constData(), stdout);
            QString error;
            const QString engine = engine::version(&error);
            if (engine.isEmpty()) {
                std::fprintf(stderr, "tessorin: cannot read the web engine's version: %s\n",
                             error.toLocal8Bit().constData());
                return 1;
            }
            std::printf("Web engine: %s\n", engine.toLocal8Bit().constData());
            return 0;
        }
        case CommandLine::Error:
            std::fprintf(stderr, "tessorin: %s\n%s", command.error.toLocal8Bit().constData(),
                         usageText().toLocal8Bit().constData());
            return 2;
        case CommandLine::Run: break;
    }

    platform::chooseWindowSystem(arguments);
    if (QString why; !platform::prepareWebEngine(command.noSandbox, &why)) {
        std::fprintf(stderr, "tessorin: %s\n", why.toLocal8Bit().constData());
        return 1;
    }
    QApplication app(argc, argv);
    platform::quitOnTerminationSignals();
    skin::restCaretsWhenIdle();
    // The engine reports its drawing set-up at every start where it draws in software;
    // QT_LOGGING_RULES still shows it.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    QApplication::setApplicationName(QStringLiteral("Tessorin"));
    QApplication::setDesktopFileName(QStringLiteral("tessorin"));
    platform::setStartPage(strings::pageUrl(QStringLiteral("start.html")));

    const QString address = command.address;
    auto* splash = new FrmSplash(
        [address]() -> QWidget* {
            // Looking the icon up in the desktop's theme takes as long as the splash takes
            // to appear; the splash has no frame to show it in.
            QApplication::setWindowIcon(
                QIcon::fromTheme(QStringLiteral("tessorin"), QIcon(QStringLiteral(":/icons/tessorin.png"))));
            QString error;
            if (!engine::load(&error)) {
                std::fprintf(stderr, "tessorin: cannot load the web engine: %s\n", error.toLocal8Bit().constData());
                QCoreApplication::exit(1);
                return nullptr;
            }
            return engine::mainWindow(address);
        },
        settings::resolveIniPath(), settings::userSettingsFile());
    splash->show();
    const int status = app.exec();
    // Every window, and the page in it, goes before the application object, with which
    // the engine ends: a page left over then takes the engine down with it. Windows
    // closed at the end wait for their deletion here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();  // a dialog goes with its window
    return status;
}
