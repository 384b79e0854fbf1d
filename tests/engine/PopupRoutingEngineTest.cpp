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
    EXPECT_EQ(p->LblStatus->caption(), "Done");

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

// A new-window link the user reaches with Tab, the pointer elsewhere, is the link the
// status shows, and Enter on it routes as a click does.
TEST_F(PopupRoutingEngineTest, ANewWindowLinkReachedWithTheKeysRoutesAsAClickDoes) {
    AppSettings.Popup = 1;
    auto* engine = static_cast<EngineWebView*>(w->SPLBRWSR)->engineView();
    QWidget* surface = engine->focusProxy();
    QTest::mouseMove(w->ImgLogo, QPoint(5, 5));
    surface->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface->hasFocus(); }, 5000));
    EXPECT_EQ(w->LblStatus->caption(), "Done");
    QTest::keyClick(surface, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->LblStatus->caption() == server.url("/second"); }, 10000))
        << w->LblStatus->caption().toStdString();
    QTest::keyClick(surface, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popups().size() == 1; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return popups().first()->LblTitle->caption() == "Second"; }, 20000));
    EXPECT_EQ(w->SPLBRWSR->LocationURL(), server.url("/start"));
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

// "Open Link in New Window" from the page's context menu is the user's own request for a
// window at that link: routed by the Popup setting like a click on a new-window link,
// and never for a script address or, from a remote page, a local file.
TEST_F(PopupRoutingEngineTest, OpenLinkInNewWindowFromTheMenuIsRoutedByTheSetting) {
    server.addPage("/links",
                   "<!DOCTYPE html><html><head><title>Links</title><style>body{margin:0}a{position:absolute;"
                   "left:20px;width:200px;height:40px;display:block}</style></head><body>"
                   "<a style='top:20px' href='/second'>second</a>"
                   "<a style='top:100px' href='javascript:location=\\'/third\\''>script</a>"
                   "<a style='top:180px' href='file:///etc/hostname'>file</a></body></html>");
    auto* engine = static_cast<EngineWebView*>(w->SPLBRWSR)->engineView();
    auto openFromMenu = [&](QPoint at) {
        w->SPLBRWSR->Navigate(server.url("/links"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return w->LblTitle->caption() == "Links" && w->LblStatus->caption() == "Done"; }, 20000));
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
        int popup;
        QPoint link;
        int popups;  // pop-up windows afterwards
        bool ads;    // the advertisement window shows the link
        bool main;   // the main window went to the link
    } cases[] = {
        {"nowhere", 3, second, 0, false, false},
        {"advertisements", 0, second, 0, true, false},
        {"new window", 1, second, 1, false, false},
        {"script address", 1, script, 1, false, false},
        {"local file from a remote page", 1, file, 1, false, false},
        {"main window", 2, second, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppSettings.Popup = static_cast<qint16>(c.popup);
        const qsizetype asked = server.requests.count("/second");
        openFromMenu(c.link);
        if (c.ads) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return w->advertisementsWindow()->LblTitle->caption() == "Second"; }, 20000));
        } else if (c.main) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->LblTitle->caption() == "Second"; }, 20000));
        } else if (c.popup == 1 && c.link == second) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return popups().size() == c.popups; }, 10000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return popups().back()->LblTitle->caption() == "Second"; }, 20000));
        } else {
            QTest::qWait(500);  // time for a wrong window or load to come
            EXPECT_EQ(server.requests.count("/second"), asked) << "nothing opened";
            EXPECT_EQ(w->SPLBRWSR->LocationURL(), server.url("/links"));
        }
        EXPECT_EQ(popups().size(), c.popups);
        EXPECT_FALSE(server.requests.contains("/third")) << "no script ran anywhere";
        for (FrmWindow* p : popups()) EXPECT_NE(p->SPLBRWSR->LocationURL(), "file:///etc/hostname");
    }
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
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return view->LocationURL() == menuPage && title->caption() == "Menu"; }, 20000));
        choose(view, plain, "View Source");
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->LocationURL() == "view-source:" + menuPage; }, 20000))
            << view->LocationURL().toStdString();
    }
    EXPECT_EQ(popups().size(), 1) << "no item opened a window";
}

}  // namespace
