#include "app/StringTable.h"
#include "platform/Runtime.h"
#include "webview/ComponentSettings.h"
#include "TempHome.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test binary runs with a real QApplication (offscreen unless told otherwise), so
// widgets, timers and the web engine work as in the program.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test machines often lack the namespaces Chromium's sandbox needs.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    TempHome::isolateProcess();
    if (!platform::prepareWebEngine(false, nullptr)) return 1;
    QApplication app(argc, argv);
    // As the program does at its start.
    platform::setStartPage(strings::pageUrl(QStringLiteral("start.html")));
    return RUN_ALL_TESTS();
}
