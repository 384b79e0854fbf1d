#include "support/TopLevels.h"
#include "support/PageScript.h"
#include "app/Settings.h"
#include "browser/FrmBrowser.h"
#include "webview/ComponentSettings.h"
#include "webview/EngineWebView.h"
#include "platform/Runtime.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedMail.h"
#include "support/TempHome.h"
#include "windows/FrmAdvertisements.h"
#include "windows/FrmWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

QByteArray pageWithLink(const char* title, const char* target) {
    return QByteArray("<!DOCTYPE html><html><head><title>") + title +
           "</title><style>body{margin:0}a{position:absolute;left:20px;top:20px;display:block;"
           "width:200px;height:40px}</style></head><body><a id='link' href='" +
           target + "' target='_blank'>open</a></body></html>";
}

// The real engine in the real windows: the main window starts on a page served here.
class PopupRoutingEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.addPage("/start", pageWithLink("Start", "/second"));
        server.addPage("/second", pageWithLink("Second", "/third"));
        server.addPage("/third", "<html><head><title>Third</title></head><body>third</body></html>");
        platform::setComponentHomePage(server.url("/start"));
        IniPath = home.file("Tessorin.ini");
        settings::loadAppSettings(IniPath);
        w = new FrmBrowser(EngineWebView::factory(dialogs));
        w->dialogs = &dialogs;
        w->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblTitle->caption() == "Start"; }, 20000));
        QTest::qWait(200);
    }
    void TearDown() override {
        for (FrmWindow* p : popups()) delete p;
        delete w;
    }

    static QList<FrmWindow*> popups() { return visibleWindows<FrmWindow>(); }

    // Points at the page's link until the window's status line shows it, then clicks.
    static void clickLink(WebView* view, skin::SkinLabel* status, const QString& expected) {
        auto* engine = static_cast<EngineWebView*>(view)->engineView();
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine->focusProxy() != nullptr; }, 10000));
        QWidget* surface = engine->focusProxy();
        const QPoint link(120, 40);
        ASSERT_TRUE(pointAt(surface, link, [&] { return status->caption() == expected; }))
            << status->caption().toStdString();
        QTest::mouseClick(surface, Qt::LeftButton, {}, link);
    }

    TempHome home;
    LoopbackServer server;
    ScriptedDialogs dialogs;
    FrmBrowser* w = nullptr;
};

TEST_F(PopupRoutingEngineTest, NewWindowSettingOpensAPopupPerClickAndPopupsOpenPopups) {
    AppSettings.Popup = 1;
    for (int i = 1; i <= 3; ++i) {
        clickLink(w->SPLBRWSR, w->LblStatus, server.url("/second"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return popups().size() == i; }, 10000)) << "click " << i;
    }
    for (FrmWindow* p : popups())
        EXPECT_TRUE(QTest::qWaitFor([&] { return p->LblTitle->caption() == "Second"; }, 20000));
    EXPECT_EQ(w->SPLBRWSR->LocationURL(), server.url("/start")) << "the main window stays";

    // A pop-up's own new-window link yields another pop-up, whatever the setting. The
    // windows lie on top of one another; only this one stays, as the one pointed at.
    AppSettings.Popup = 3;
    QPointer<FrmWindow> first = popups().front();
    for (FrmWindow* p : popups())
        if (p != first) p->close();
    w->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popups().size() == 1; }, 5000));
    clickLink(first->SPLBRWSR, first->LblStatus, server.url("/third"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popups().size() == 2; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (FrmWindow* p : popups())
                if (p->LblTitle->caption() == "Third") return true;
            return false;
        },
        20000));

    // Closing a pop-up destroys it with its web view.
    QPointer<WebView> firstView = first->SPLBRWSR;
    QTest::mouseClick(first->BtnCaption, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull() && firstView.isNull(); }, 5000));
    EXPECT_EQ(popups().size(), 1);
}

TEST_F(PopupRoutingEngineTest, APopupOpensWithNoFocusedLinkAndItsStatusFollowsThePointer) {
    AppSettings.Popup = 1;
    clickLink(w->SPLBRWSR, w->LblStatus, server.url("/second"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popups().size() == 1; }, 10000));
    FrmWindow* p = popups().first();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->LblTitle->caption() == "Second"; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->isActiveWindow(); }, 5000));
    auto* engine = static_cast<EngineWebView*>(p->SPLBRWSR)->engineView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->hasFocus() || engine->focusProxy()->hasFocus(); }, 5000))
        << "the window's focus is in its web view";
    // The page's first element is a link, and it has not been given the focus.
    EXPECT_EQ(runScript(engine->page(),
                        "document.activeElement === document.body ? 'body' : "
                        "document.activeElement.tagName"),
              "body");
    // The title may come before the load ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p->LblStatus->caption() == "Done"; }, 10000))
        << p->LblStatus->caption().toStdString();

    ASSERT_TRUE(
        pointAt(engine->focusProxy(), {120, 40}, [&] { return p->LblStatus->caption() == server.url("/third"); }));
    QTest::mouseMove(engine->focusProxy(), QPoint(500, 300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p->LblStatus->caption() == "Done"; }, 10000))
        << "the status follows the pointer off the link: " << p->LblStatus->caption().toStdString();
}

// The status line shows the link under the pointer, never one it has left: the pointer
// leaving the view (for another control or another window) and a load clear it, and the
// link shows again (and routes) when the pointer comes back to it.
TEST_F(PopupRoutingEngineTest, TheStatusKeepsNoLinkThePointerHasLeft) {
    AppSettings.Popup = 1;
    auto* engine = static_cast<EngineWebView*>(w->SPLBRWSR)->engineView();
    QWidget* surface = engine->focusProxy();
    auto settled = [&] {
        runScript(engine->page(), "0");
        QTest::qWait(100);
    };  // a round trip to the page
    // The pointer going into another window: the window system tells the widget it was over.
    auto leaveWindow = [](QWidget* under) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(under, &leave);
    };

    // A pop-up had the pointer and the focus; back in the main window the status has no link.
    clickLink(w->SPLBRWSR, w->LblStatus, server.url("/second"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popups().size() == 1; }, 10000));
    leaveWindow(surface);  // on the way to the pop-up
    EXPECT_EQ(w->LblStatus->caption(), "Done");
    FrmWindow* p = popups().first();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->isActiveWindow() && p->LblTitle->caption() == "Second"; }, 20000));
    QWidget* popupSurface = static_cast<EngineWebView*>(p->SPLBRWSR)->engineView()->focusProxy();
    ASSERT_TRUE(pointAt(popupSurface, {120, 40}, [&] { return p->LblStatus->caption() == server.url("/third"); }));
    leaveWindow(popupSurface);  // on the way back
    EXPECT_EQ(p->LblStatus->caption(), "Done");
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 5000));
    QTest::mouseMove(surface, QPoint(500, 300));
    QTest::mouseMove(surface, QPoint(510, 310));
    settled();
    EXPECT_EQ(w->LblStatus->caption(), "Done") << "over a plain part of the page";

    // Home from the main window: the load ends with Done, and no link was given the focus.
    QTest::mouseClick(w->BtnToolBar[0], Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.count("/start") == 2; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblStatus->caption() == "Done"; }, 20000));
    settled();
    EXPECT_EQ(w->LblStatus->caption(), "Done");
    EXPECT_EQ(runScript(engine->page(),
                        "document.activeElement === document.body ? 'body' : "
                        "document.activeElement.tagName"),
              "body");

    // Back on the link, it shows and routes again.
    clickLink(w->SPLBRWSR, w->LblStatus, server.url("/second"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return popups().size() == 2; }, 10000));

    // Off the view onto the logo. (Last: a busy engine that saw the pointer go may not
    // report the link again the moment it comes back.)
    w->activateWindow();
    ASSERT_TRUE(pointAt(surface, {120, 40}, [&] { return w->LblStatus->caption() == server.url("/second"); }));
    QTest::mouseMove(w->ImgLogo, QPoint(5, 5));
    EXPECT_EQ(w->LblStatus->caption(), "Done") << "left the view";
    settled();
    EXPECT_EQ(w->LblStatus->caption(), "Done");

    // A page loaded since, with a link where the pointer last was in the view: the engine
    // lays it out under a pointer it still thinks is there and reports that link.
    QSignalSpy reported(w->SPLBRWSR, &WebView::StatusTextChange);
    w->SPLBRWSR->Navigate(server.url("/second"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblTitle->caption() == "Second" && w->LblStatus->caption() == "Done"; },
                                20000));
    for (int i = 0; i < 5; ++i) settled();
    EXPECT_EQ(w->LblStatus->caption(), "Done") << "a link the pointer is not over";
    for (const QList<QVariant>& said : reported)
        EXPECT_NE(said.at(0).toString(), server.url("/third")) << "the status showed a link the pointer is not over";

    // However late the engine reports a link under the place the pointer left (a busy
    // engine may report the move it handles last after the pointer has gone), the
    // status keeps to the page's state.
    emit engine->page()->linkHovered(server.url("/third"));
    EXPECT_EQ(w->LblStatus->caption(), "Done") << "a link reported after the pointer left";
}

TEST_F(PopupRoutingEngineTest, TenPopupsOpenedAndClosedLeaveNothingBehind) {
    struct Opened {
        QPointer<FrmWindow> window;
        QPointer<WebView> view;
        QPointer<QWebEnginePage> page;
    };
    std::vector<Opened> opened;
    const QString second = server.url("/second");
    for (int i = 0; i < 10; ++i) {
        FrmWindow* p = FrmWindow::open(EngineWebView::factory(), &second);
        opened.push_back({p, p->SPLBRWSR, static_cast<EngineWebView*>(p->SPLBRWSR)->engineView()->page()});
    }
    for (const Opened& o : opened)
        ASSERT_TRUE(QTest::qWaitFor([&] { return o.window->LblTitle->caption() == "Second"; }, 20000));
    EXPECT_EQ(server.requests.count("/start"), 1) << "no pop-up opened at a link loads the home page";

    const int releases = platform::freeMemoryReleases();
    for (const Opened& o : opened) QTest::mouseClick(o.window->BtnCaption, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const Opened& o : opened)
                if (o.window || o.view || o.page) return false;
            return true;
        },
        10000))
        << "windows, views and pages are destroyed";
    int views = 0;
    for (QWidget* widget : QApplication::allWidgets()) views += qobject_cast<QWebEngineView*>(widget) != nullptr;
    EXPECT_EQ(views, 1) << "only the main window's web view is left";
    EXPECT_TRUE(popups().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return platform::freeMemoryReleases() > releases; }, 5000))
        << "the freed memory goes back to the system";
}

// A new-window link the user reaches with Tab from the address box, the pointer
// elsewhere, is the link the status shows; it stays the link while the pointer passes
// over the page and leaves it, and Enter on it routes as a click does. A load forgets it.
TEST_F(PopupRoutingEngineTest, ANewWindowLinkReachedWithTheKeysRoutesAsAClickDoes) {
    AppSettings.Popup = 1;
    auto* engine = static_cast<EngineWebView*>(w->SPLBRWSR)->engineView();
    QWidget* surface = engine->focusProxy();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 5000));
    auto tabIn = [&] {
        QTest::mouseMove(w->ImgLogo, QPoint(5, 5));
        QTest::mouseClick(w->TxtSearch, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtSearch->hasFocus(); }, 5000));
        EXPECT_EQ(w->LblStatus->caption(), "Done");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return surface->hasFocus(); }, 5000)) << "Tab goes on to the page";
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblStatus->caption() == server.url("/second"); }, 10000))
            << w->LblStatus->caption().toStdString();
    };

    // The link stays while the pointer crosses a plain part of the page and goes off it.
    ASSERT_NO_FATAL_FAILURE(tabIn());
    QTest::mouseMove(surface, QPoint(500, 300));
    QTest::mouseMove(surface, QPoint(510, 310));
    QTest::mouseMove(w->ImgLogo, QPoint(6, 6));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(surface, &leave);
    runScript(engine->page(), "0");
    QTest::qWait(200);
    EXPECT_EQ(w->LblStatus->caption(), server.url("/second")) << "the keys are still on the link";
    QTest::keyClick(surface, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popups().size() == 1; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return popups().first()->LblTitle->caption() == "Second"; }, 20000));
    EXPECT_EQ(w->SPLBRWSR->LocationURL(), server.url("/start"));
    delete popups().first();

    // A load between the Tab and the Enter: the link belonged to the page before.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(tabIn());
    w->SPLBRWSR->Refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.count("/start") == 2; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->LblStatus->caption() == "Done"; }, 20000))
        << w->LblStatus->caption().toStdString();
    QTest::keyClick(surface, Qt::Key_Return);
    QTest::qWait(500);
    EXPECT_TRUE(popups().isEmpty()) << "Enter followed a link of the page before";
}

// In a page's own full screen (a video's button) the page is shown by a view of its
// own: a new-window link there shows in the status and routes as it does on the page.
TEST_F(PopupRoutingEngineTest, ALinkInThePagesFullScreenRoutesAsOnThePage) {
    server.addPage("/video",
                   "<!DOCTYPE html><html><head><title>Video</title><style>body{margin:0}#b,a{position:absolute;"
                   "left:20px;width:200px;height:40px;display:block}</style></head><body>"
                   "<a id='link' style='top:20px' href='/second' target='_blank'>watch elsewhere</a>"
                   "<button id='b' style='top:100px' onclick='document.documentElement.requestFullscreen()'>full"
                   "</button></body></html>");
    w->SPLBRWSR->Navigate(server.url("/video"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return w->LblTitle->caption() == "Video" && w->LblStatus->caption() == "Done"; }, 20000));
    auto& duties = static_cast<EngineWebView*>(w->SPLBRWSR)->duties();
    QWidget* surface = static_cast<EngineWebView*>(w->SPLBRWSR)->engineView()->focusProxy();
    QTest::mouseMove(surface, QPoint(120, 120));
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(120, 120));
    ASSERT_TRUE(QTest::qWaitFor([&] { return duties.fullScreenWindow() != nullptr; }, 10000));
    QWidget* full = duties.fullScreenWindow();
    // The window system tells the window's view the pointer left it for the full screen.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(surface, &leave);
    QWebEngineView* fullView = full->findChild<QWebEngineView*>();
    ASSERT_NE(fullView, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fullView->focusProxy() != nullptr; }, 10000));
    QWidget* fullSurface = fullView->focusProxy();

    for (int popup : {1, 2}) {
        SCOPED_TRACE(popup);
        AppSettings.Popup = static_cast<qint16>(popup);
        ASSERT_TRUE(pointAt(fullSurface, {120, 40}, [&] { return w->LblStatus->caption() == server.url("/second"); }))
            << w->LblStatus->caption().toStdString();
        QTest::mouseClick(fullSurface, Qt::LeftButton, {}, QPoint(120, 40));
        if (popup == 1) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return popups().size() == 1; }, 10000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return popups().first()->LblTitle->caption() == "Second"; }, 20000));
            delete popups().first();
            full->activateWindow();
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->LblTitle->caption() == "Second"; }, 20000));
        }
    }
}

// Enter in the address box hands the keys to the page once the typed address has
// loaded. An address that loads no page (one that cannot be reached, one handed to the
// desktop's mail program, a scheme the engine does not show, a download) leaves them in
// the box, for the address to be mended: a later load the user did not type there (the
// page's own, Refresh) does not take them away.
TEST_F(PopupRoutingEngineTest, TheAddressBoxKeepsTheKeysAfterAnAddressThatLoadsNoPage) {
    server.addPage("/file.bin", QByteArray(4096, 'x'), "application/octet-stream");
    const struct {
        const char* what;
        QString typed;
        bool pageHasTheKeys;
    } cases[] = {
        {"a page that loads", server.url("/third"), true},
        {"an address that cannot be reached", "http://127.0.0.1:1/", false},
        {"mail", "mailto:someone@example.com", false},
        {"a scheme the engine does not show", "tessorin-nothing:here", false},
        {"a download", server.url("/file.bin"), false},
    };
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 5000));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w->SPLBRWSR->Navigate(server.url("/start"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return w->LblTitle->caption() == "Start" && w->LblStatus->caption() == "Done"; }, 20000));
        QTest::mouseClick(w->TxtSearch, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtSearch->hasFocus(); }, 5000));
        w->TxtSearch->selectAll();
        QTest::keyClicks(w->TxtSearch, c.typed);
        QTest::keyClick(w->TxtSearch, Qt::Key_Return);
        if (c.pageHasTheKeys) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w->TxtSearch->hasFocus(); }, 20000));
            EXPECT_TRUE(w->SPLBRWSR->isAncestorOf(QApplication::focusWidget()));
            continue;
        }
        QTest::qWait(1000);  // the address has had its chance to load
        EXPECT_TRUE(w->TxtSearch->hasFocus()) << "the box keeps the keys";
        // A load the user did not type (a channel's, say) ends with the keys where they are.
        const qsizetype asked = server.requests.count("/start");
        w->SPLBRWSR->Navigate(server.url("/start"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return server.requests.count("/start") > asked && w->LblStatus->caption() == "Done"; }, 20000));
        QTest::qWait(300);
        EXPECT_TRUE(w->TxtSearch->hasFocus()) << "after a later load too";
    }
}

TEST_F(PopupRoutingEngineTest, OtherSettingsRouteToMainAdvertisementsOrNowhere) {
    // The request arrives and, routed nowhere, opens nothing.
    QSignalSpy requests(w->SPLBRWSR, &WebView::NewWindow2);
    AppSettings.Popup = 3;
    clickLink(w->SPLBRWSR, w->LblStatus, server.url("/second"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.count() == 1; }, 10000));
    EXPECT_TRUE(popups().isEmpty());
    EXPECT_EQ(w->SPLBRWSR->LocationURL(), server.url("/start"));
    EXPECT_FALSE(server.requests.contains("/second"));

    AppSettings.Popup = 0;
    clickLink(w->SPLBRWSR, w->LblStatus, server.url("/second"));
    FrmAdvertisements* ads = w->advertisementsWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ads->LblTitle->caption() == "Second"; }, 20000));
    EXPECT_TRUE(ads->isVisible());
    EXPECT_TRUE(w->Advertisements);

    AppSettings.Popup = 2;
    clickLink(w->SPLBRWSR, w->LblStatus, server.url("/second"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->LblTitle->caption() == "Second"; }, 20000));
    EXPECT_EQ(w->TxtSearch->text(), server.url("/second"));
    EXPECT_TRUE(popups().isEmpty());
}

// A script's window.open run by the user's click asks for a window while no link is
// under the pointer: each request arrives and, whatever the setting, opens nothing. One
// that no click asked for never arrives.
TEST_F(PopupRoutingEngineTest, AScriptsWindowOpenOpensNothing) {
    server.addPage("/scripted",
                   "<!DOCTYPE html><html><head><title>Scripted</title></head><body style='margin:0'>"
                   "<button id='b' onclick=\"window.open('/third')\" style='position:absolute;"
                   "left:20px;top:20px;width:200px;height:40px'>open</button></body></html>");
    w->SPLBRWSR->Navigate(server.url("/scripted"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w->LblTitle->caption() == "Scripted" && w->LblStatus->caption() == "Done"; }, 20000));
    QSignalSpy requests(w->SPLBRWSR, &WebView::NewWindow2);
    auto* engine = static_cast<EngineWebView*>(w->SPLBRWSR)->engineView();
    auto* page = engine->page();

    for (int popup : {0, 1, 2, 3}) {
        AppSettings.Popup = static_cast<qint16>(popup);
        QTest::mouseClick(engine->focusProxy(), Qt::LeftButton, {}, QPoint(120, 40));
        ASSERT_TRUE(QTest::qWaitFor([&] { return requests.count() == popup + 1; }, 10000)) << "Popup " << popup;
        EXPECT_EQ(w->LblStatus->caption(), "Done");
    }
    page->runJavaScript(QStringLiteral("window.open('/third')"));
    // The next user request arrives after it; had the script's come, it would be counted.
    QTest::mouseClick(engine->focusProxy(), Qt::LeftButton, {}, QPoint(120, 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.count() >= 5; }, 10000));
    EXPECT_EQ(requests.count(), 5) << "the script's own request never arrived";

    EXPECT_TRUE(popups().isEmpty());
    EXPECT_FALSE(w->Advertisements);
    EXPECT_EQ(w->SPLBRWSR->LocationURL(), server.url("/scripted"));
    EXPECT_FALSE(server.requests.contains("/third"));
}

// "Open Link in New Window" from the page's context menu is the user's own command: it
// opens a new pop-up window at the link whatever the Popup setting, from the main
// window, a pop-up and the advertisement window alike, and never for a script address
// or, from a remote page, a local file. The page it was chosen on stays as it is.
TEST_F(PopupRoutingEngineTest, OpenLinkInNewWindowFromTheMenuAlwaysOpensANewWindow) {
    server.addPage("/links",
                   "<!DOCTYPE html><html><head><title>Links</title><style>body{margin:0}a{position:absolute;"
                   "left:20px;width:200px;height:40px;display:block}</style></head><body>"
                   "<a style='top:20px' href='/second'>second</a>"
                   "<a style='top:100px' href='javascript:location=\\'/third\\''>script</a>"
                   "<a style='top:180px' href='file:///etc/hostname'>file</a>"
                   "<input id='f' style='position:absolute;left:300px;top:20px'></body></html>");
    const QString links = server.url("/links");
    FrmWindow* popup = FrmWindow::open(EngineWebView::factory(dialogs), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->LblTitle->caption() == "Start"; }, 20000));
    FrmAdvertisements* ads = w->advertisementsWindow();
    ads->resize(400, 400);  // room for the three links
    ads->show();
    const struct {
        const char* where;
        WebView* view;
    } windows[] = {{"main", w->SPLBRWSR}, {"pop-up", popup->SPLBRWSR}, {"advertisements", ads->SPLBRWSR}};
    auto openFromMenu = [&](WebView* view, QPoint at) {
        auto* engine = static_cast<EngineWebView*>(view)->engineView();
        view->window()->activateWindow();
        view->window()->raise();
        QWidget* surface = engine->focusProxy();
        QTest::mouseMove(surface, at + QPoint(1, 0));
        QMenu* menu = openContextMenu(surface, at);
        ASSERT_NE(menu, nullptr);
        QAction* open = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == "Open Link in New Window") open = a;
        ASSERT_NE(open, nullptr);
        open->trigger();
        menu->close();
    };
    const QPoint second(120, 40), script(120, 120), file(120, 200);
    const struct {
        const char* what;
        QPoint link;
        bool opens;
    } targets[] = {{"a link", second, true}, {"a script address", script, false}, {"a local file", file, false}};
    for (const auto& window : windows) {
        QSignalSpy progress(window.view, &WebView::ProgressChange);
        window.view->Navigate(links);
        ASSERT_TRUE(QTest::qWaitFor([&] { return loadsEnded(progress) > 0; }, 20000)) << window.where;
        // A half-filled form on the page stays as it is.
        auto* page = static_cast<EngineWebView*>(window.view)->engineView()->page();
        runScript(page, "document.getElementById('f').value = 'half filled'");
        for (int popupSetting : {0, 2, 3}) {
            for (const auto& c : targets) {
                if (!c.opens && popupSetting != 0) continue;  // refused before any setting is read
                SCOPED_TRACE(std::string(window.where) + ", Popup " + std::to_string(popupSetting) + ", " + c.what);
                AppSettings.Popup = static_cast<qint16>(popupSetting);
                const QList<FrmWindow*> before = popups();
                const qsizetype asked = server.requests.count("/second");
                openFromMenu(window.view, c.link);
                if (c.opens) {
                    ASSERT_TRUE(QTest::qWaitFor([&] { return popups().size() == before.size() + 1; }, 10000));
                    FrmWindow* opened = nullptr;
                    for (FrmWindow* p : popups())
                        if (!before.contains(p)) opened = p;
                    ASSERT_NE(opened, nullptr);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return opened->LblTitle->caption() == "Second"; }, 20000));
                    delete opened;
                } else {
                    QTest::qWait(500);  // time for a wrong window or load to come
                    EXPECT_EQ(popups().size(), before.size());
                    EXPECT_EQ(server.requests.count("/second"), asked) << "nothing opened";
                }
                EXPECT_EQ(window.view->LocationURL(), links) << "the page it was chosen on stays";
                EXPECT_EQ(runScript(page, "document.getElementById('f').value"), "half filled");
                EXPECT_FALSE(server.requests.contains("/third")) << "no script ran anywhere";
            }
        }
    }
    EXPECT_EQ(ads->LblTitle->caption(), "Links") << "nothing went to the advertisement window";
}

// The page's context menu in the main window and in a pop-up, through each window's own
// commands: on a selection, on a link and on the plain page.
TEST_F(PopupRoutingEngineTest, TheContextMenuRunsEachWindowsOwnCommands) {
    server.addPage("/menu",
                   "<!DOCTYPE html><html><head><title>Menu</title><style>body{margin:0}#words{position:absolute;"
                   "left:20px;top:10px;font-size:30px;margin:0}a{position:absolute;left:20px;top:100px;width:200px;"
                   "height:40px;display:block}</style></head><body><p id='words'>Selected words</p>"
                   "<a href='/second'>second</a></body></html>");
    AppSettings.Popup = 3;
    const QString start = server.url("/start"), menuPage = server.url("/menu");
    const QPoint words(60, 25), link(120, 120), plain(500, 250);
    QClipboard* clipboard = QGuiApplication::clipboard();

    // The menu at `at`, and the item called `item` chosen in it.
    auto choose = [&](WebView* view, QPoint at, const QString& item) {
        QWidget* surface = static_cast<EngineWebView*>(view)->engineView()->focusProxy();
        QMenu* menu = openContextMenu(surface, at);
        if (!menu) return QStringList{"no menu"};
        QStringList items;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            items << a->text();
            if (a->text() == item && a->isEnabled()) chosen = a;
        }
        menu->close();
        if (chosen) chosen->trigger();
        return items;
    };

    FrmWindow* popup = FrmWindow::open(EngineWebView::factory(dialogs), &start);
    const struct {
        const char* name;
        FrmWindow* window;  // nullptr: the main window
    } windows[] = {{"main window", nullptr}, {"pop-up window", popup}};
    for (const auto& c : windows) {
        SCOPED_TRACE(c.name);
        WebView* view = c.window ? c.window->SPLBRWSR : w->SPLBRWSR;
        skin::SkinLabel* title = c.window ? c.window->LblTitle : w->LblTitle;
        QWidget* top = c.window ? static_cast<QWidget*>(c.window) : w;
        top->raise();
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return title->caption() == "Start"; }, 20000));
        view->Navigate(menuPage);
        ASSERT_TRUE(QTest::qWaitFor([&] { return title->caption() == "Menu"; }, 20000));
        auto* engine = static_cast<EngineWebView*>(view)->engineView();

        // A selection: Copy puts its text on the clipboard.
        clipboard->setText("before");
        runScript(engine->page(), "getSelection().selectAllChildren(document.getElementById('words'))");
        EXPECT_TRUE(choose(view, words, "Copy").contains("Copy"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->text() == "Selected words"; }, 10000))
            << clipboard->text().toStdString();

        // A link: its address to the clipboard, and saved to a file the dialog names.
        EXPECT_TRUE(choose(view, link, "Copy Link Address").contains("Save Link As . . ."));
        EXPECT_EQ(clipboard->text(), server.url("/second"));
        const QString saved = home.file(QString::fromLatin1(c.name) + " link.html");
        dialogs.answers = {saved};
        choose(view, link, "Save Link As . . .");
        EXPECT_TRUE(QTest::qWaitFor([&] { return TempHome::readFile(saved).contains("third"); }, 20000))
            << "the link's page is saved";

        // The plain page: Reload asks again, Back and Forward move through the history,
        // and View Source shows the page's markup.
        const qsizetype asked = server.requests.count("/menu");
        EXPECT_EQ(choose(view, plain, "Reload"), (QStringList{"Back", "Forward", "Reload", "View Source"}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests.count("/menu") == asked + 1; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return title->caption() == "Menu"; }, 20000));
        choose(view, plain, "Back");
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return view->LocationURL() == start && title->caption() == "Start"; }, 20000));
        choose(view, plain, "Forward");
        // The title comes back with the history entry, before the page has loaded again.
        skin::SkinLabel* status = c.window ? c.window->LblStatus : w->LblStatus;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return view->LocationURL() == menuPage && title->caption() == "Menu" && status->caption() == "Done";
            },
            20000));
        EXPECT_TRUE(choose(view, plain, "View Source").contains("View Source"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->LocationURL() == "view-source:" + menuPage; }, 20000))
            << view->LocationURL().toStdString();
    }
    EXPECT_EQ(popups().size(), 1) << "no item opened a window";
}

}  // namespace
