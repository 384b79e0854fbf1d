#include "support/PageScript.h"
#include "app/Settings.h"
#include "browser/FrmBrowser.h"
#include "webview/ComponentSettings.h"
#include "webview/EngineWebView.h"
#include "support/LoopbackServer.h"
#include "support/TempHome.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// Cut, Copy and Paste from the toolbar reach a text field of a real page through the
// engine's own edit actions and the real clipboard, with the focus left in the page.
TEST(EditCommandsEngine, CutCopyAndPasteFromTheToolbarWorkOnTheFocusedPageField) {
    TempHome home;
    LoopbackServer server;
    server.addPage("/edit",
                   "<!DOCTYPE html><html><head><title>Edit</title></head><body style='margin:0'>"
                   "<input id='box' value='hello world' "
                   "style='position:absolute;left:10px;top:10px;width:300px;height:30px'></body></html>");
    platform::setComponentHomePage(server.url("/edit"));
    IniPath = home.file("Tessorin.ini");
    settings::loadAppSettings(IniPath);
    FrmBrowser w(EngineWebView::factory());
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.LblTitle->caption() == "Edit"; }, 20000));
    QWebEngineView* engine = static_cast<EngineWebView*>(w.SPLBRWSR)->engineView();
    QWebEnginePage* page = engine->page();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->focusProxy() != nullptr; }, 10000));

    // A click into the field puts the focus into the page. (A page just shown may not take
    // the first: the engine holds input back until it has drawn.)
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QTest::mouseClick(engine->focusProxy(), Qt::LeftButton, {}, QPoint(60, 25));
            return QTest::qWaitFor([&] { return runScript(page, "document.activeElement.id") == "box"; }, 500);
        },
        10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Browsing; }, 10000));
    QClipboard* clipboard = QGuiApplication::clipboard();

    auto press = [&](int index) { QTest::mouseClick(w.BtnToolBar[index], Qt::LeftButton, {}, QPoint(3, 3)); };

    clipboard->setText("before");
    runScript(page, "box.setSelectionRange(0, 5); 'ok'");
    press(8);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->text() == "hello"; }, 10000))
        << clipboard->text().toStdString();
    EXPECT_EQ(runScript(page, "box.value"), "hello world") << "copy leaves the field";

    runScript(page, "box.setSelectionRange(6, 11); 'ok'");
    press(7);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->text() == "world"; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runScript(page, "box.value") == "hello "; }, 10000));

    clipboard->setText("there");
    press(9);
    EXPECT_TRUE(QTest::qWaitFor([&] { return runScript(page, "box.value") == "hello there"; }, 10000))
        << runScript(page, "box.value").toStdString();
    EXPECT_TRUE(w.Browsing) << "the toolbar took no focus";
    EXPECT_FALSE(w.Typing);
}

}  // namespace
