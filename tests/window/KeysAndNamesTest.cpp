/*
 * Drives the browser windows through the keyboard and through the accessibility interface, then
 * checks what the scripted web views record. Each test starts from SetUp's main window: shown,
 * active and fed by a ScriptedWebView whose call list is cleared, so a test sees only the calls
 * its own keys or presses make. Pop-up windows opened along the way are found through
 * visibleWindows and deleted in TearDown along with the main window, and posted deferred deletes
 * are then run. Accessibility checks go through QAccessible::queryAccessibleInterface and read the
 * role, Name, Description, tooltip and press action.
 */
#include "support/TopLevels.h"
#include "app/Settings.h"
#include "browser/FrmBrowser.h"
#include "dialogs/FrmAbout.h"
#include "dialogs/FrmSettings.h"
#include "mail/FrmMail.h"
#include "support/ScriptedMail.h"
#include "support/ScriptedWebView.h"
#include "support/TempHome.h"
#include "windows/FrmAdvertisements.h"
#include "windows/FrmChannels.h"
#include "windows/FrmWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTextCursor>
#include <set>
#include <gtest/gtest.h>

namespace {

// The cast is unchecked, so it is valid only for a view made by ScriptedWebView::factory. Every
// window in these tests is built with that factory.
ScriptedWebView* scripted(WebView* view) { return static_cast<ScriptedWebView*>(view); }

// Each key pressed in `window` makes exactly its one call on `view`.
struct KeyCall {
    QKeySequence key;
    const char* call;
};
// The list is cleared before each key, so calls from earlier cases or from the window's start-up
// can't leak in. Comparing with a one-element list also fails when a key makes its call twice or
// makes another call as well. The key goes to the window, not to the view, so the window's
// shortcuts are what gets tested.
void expectKeyCalls(QWidget* window, ScriptedWebView* view, std::initializer_list<KeyCall> cases) {
    for (const KeyCall& c : cases) {
        view->calls.clear();
        QTest::keySequence(window, c.key);
        EXPECT_EQ(view->calls, QStringList{c.call}) << c.key.toString().toStdString();
    }
}

class KeysAndNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Popup=1 is written under [Navigate Mode] before the settings are loaded, so every test
        // in this suite starts with that value.
        TempHome::writeFile(home.file("Tessorin.ini"), "[Navigate Mode]\r\nPopup=1\r\n");
        settings::loadAppSettings(home.file("Tessorin.ini"));
        // Points the global IniPath at the same temporary file that was just loaded.
        IniPath = home.file("Tessorin.ini");
        // The factory stores the view it makes in lastView. It is kept in view as the main
        // window's page, the one most expectations read.
        w = new FrmBrowser(ScriptedWebView::factory(&lastView));
        view = lastView;
        // Routes file dialogs to the scripted answers, so Ctrl+O below takes its answer from
        // dialogs.answers and blocks on nothing.
        w->dialogs = &dialogs;
        w->resize(900, 480);
        w->show();
        w->activateWindow();
        // Window shortcuts fire only in the active window, so nothing below can work if activation
        // fails. The test stops here in that case.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // Calls made while the window was being shown are dropped. location gives Ctrl+U an
        // address to build the view-source: request from.
        view->calls.clear();
        view->location = "http://example.com/page";
    }
    void TearDown() override {
        // Pop-ups that are still visible are deleted before the main window.
        for (FrmWindow* p : visibleWindows<FrmWindow>()) delete p;
        delete w;
        // Runs pending deferred deletes now, so objects handed to deleteLater during the test are
        // gone before its temporary home is.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempHome home;
    ScriptedDialogs dialogs;
    ScriptedWebView* lastView = nullptr;
    ScriptedWebView* view = nullptr;
    FrmBrowser* w = nullptr;
};

// Each key acts as its button or item, the pressed look's side effects included: the
// search list open before the key is closed after it.
TEST_F(KeysAndNamesTest, TheMainWindowsKeysActAsTheirButtonsAndItems) {
    struct Case {
        QKeySequence key;
        QString call;  // the web view's operation; empty: none
    };
    const Case cases[] = {
        {QKeySequence(Qt::ALT | Qt::Key_Left), "GoBack"},
        {QKeySequence(Qt::ALT | Qt::Key_Right), "GoForward"},
        {QKeySequence(Qt::Key_F5), "Refresh"},
        {QKeySequence(Qt::CTRL | Qt::Key_R), "Refresh"},
        {QKeySequence(Qt::ALT | Qt::Key_Home), "GoHome"},
        {QKeySequence(Qt::CTRL | Qt::Key_U), "Navigate(view-source:http://example.com/page)"},
        {QKeySequence(Qt::CTRL | Qt::Key_S), "ExecWB(4,0)"},
    };
    for (const Case& c : cases) {
        view->calls.clear();
        // A height other than the closed 30 opens the search list, so each key is also checked for
        // closing it.
        w->PictSearch->setHeight(100);
        QTest::keySequence(w, c.key);
        EXPECT_EQ(view->calls, QStringList{c.call}) << c.key.toString().toStdString();
        EXPECT_EQ(w->PictSearch->height(), 30) << c.key.toString().toStdString() << " closes the search list";
        // y 10 is the rest position the layout tables give the navigation buttons. A key that left
        // a button in its pressed look would fail here.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(w->BtnNavigate[i]->y(), 10) << "every button is back at rest";
    }

    // Esc stops a load, and only while there is one: otherwise the page keeps the key.
    view->calls.clear();
    // No load is running yet, so Esc must leave the view untouched.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(view->calls.isEmpty());
    // After ProgressChange(0, 100) the window counts a load as running, and Esc turns into Stop.
    emit view->ProgressChange(0, 100);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(view->calls, QStringList{"Stop"});
    emit view->ProgressChange(-1, 100);
    // The list still holds only the one earlier Stop. After ProgressChange(-1, 100), Esc makes no
    // further call.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(view->calls, QStringList{"Stop"});

    // Open asks for a page through the dialog; a chosen one loads.
    view->calls.clear();
    // One queued answer for the one question Open asks. asked records each question, so a second
    // prompt would show in the count.
    dialogs.answers << "/tmp/chosen.html";
    QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(view->calls, QStringList{"Navigate(/tmp/chosen.html)"});

    // New window: a pop-up window at its home page.
    QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_N));
    // Ctrl+N makes exactly one pop-up. GoHome goes to the pop-up's own page, not the main one.
    ASSERT_EQ(visibleWindows<FrmWindow>().size(), 1);
    EXPECT_EQ(scripted(visibleWindows<FrmWindow>().first()->SPLBRWSR)->calls, QStringList{"GoHome"});
}

TEST_F(KeysAndNamesTest, AddressKeysSelectTheBoxAndF11IsTheFullScreenButton) {
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::ALT | Qt::Key_D), QKeySequence(Qt::Key_F6)}) {
        // Activation and focus go back to the window before each key, so the box's focus and
        // selection come from the key and not from the previous case.
        w->activateWindow();
        w->setFocus();
        w->TxtSearch->setText("http://typed.example/");
        QTest::keySequence(w, key);
        EXPECT_TRUE(w->TxtSearch->hasFocus()) << key.toString().toStdString();
        EXPECT_EQ(w->TxtSearch->textCursor().selectedText(), "http://typed.example/") << key.toString().toStdString();
    }
    // Typing replaces the selection and Enter goes there, as with the pointer.
    view->calls.clear();
    // Typing replaces the whole selection, so the box holds only b.example, and Enter navigates to
    // exactly what was typed.
    QTest::keyClicks(w->TxtSearch, "b.example");
    QTest::keyClick(w->TxtSearch, Qt::Key_Return);
    EXPECT_EQ(view->calls, QStringList{"Navigate(b.example)"});

    // The size before full screen, so the test can check that leaving it restores this size.
    const QSize before = w->size();
    QTest::keyClick(w, Qt::Key_F11);
    EXPECT_TRUE(w->Theater);
    // While Theater is on, the full-screen button shows the skin's bitmap_202.gif.
    EXPECT_EQ(w->BtnToolBar[6]->picture().toImage(), skin::skinPicture("bitmap_202.gif").toImage());
    QTest::keyClick(w, Qt::Key_F11);
    EXPECT_FALSE(w->Theater);
    // The old size may come back only after the key has been handled, so the test waits up to two
    // seconds rather than checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->size() == before; }, 2000));
}

TEST_F(KeysAndNamesTest, APopupWindowsKeysAndCtrlWClosingIt) {
    // The QPointer turns null when the window is deleted. That is how closing by Ctrl+W is seen at
    // the end.
    QPointer<FrmWindow> p = FrmWindow::open(ScriptedWebView::factory(), nullptr);
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    ScriptedWebView* pv = scripted(p->SPLBRWSR);
    pv->location = "http://example.com/popup";
    pv->calls.clear();
    expectKeyCalls(p, pv,
                   {{QKeySequence(Qt::ALT | Qt::Key_Left), "GoBack"},
                    {QKeySequence(Qt::ALT | Qt::Key_Right), "GoForward"},
                    {QKeySequence(Qt::ALT | Qt::Key_Home), "GoHome"},
                    {QKeySequence(Qt::Key_F5), "Refresh"},
                    {QKeySequence(Qt::CTRL | Qt::Key_S), "ExecWB(4,0)"},
                    {QKeySequence(Qt::CTRL | Qt::Key_U), "Navigate(view-source:http://example.com/popup)"}});
    // None of these keys reaches the main window's view.
    EXPECT_TRUE(view->calls.isEmpty()) << "the keys act in their own window";

    // Ctrl+N: one more pop-up window, at the home page.
    pv->calls.clear();
    QTest::keySequence(p, QKeySequence(Qt::CTRL | Qt::Key_N));
    const QList<FrmWindow*> windows = visibleWindows<FrmWindow>();
    ASSERT_EQ(windows.size(), 2);
    // The test does not rely on the list's order: the new window is whichever entry is not p.
    FrmWindow* added = windows.front() == p ? windows.back() : windows.front();
    EXPECT_EQ(scripted(added->SPLBRWSR)->calls, QStringList{"GoHome"});
    EXPECT_TRUE(pv->calls.isEmpty()) << "the first window's page is left alone";

    QTest::keySequence(p, QKeySequence(Qt::CTRL | Qt::Key_W));
    // The window may be destroyed after the key returns, so the test waits for p to become null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.isNull(); }, 2000));
}

// The advertisement window has no navigation bar: the page's own keys alone.
TEST_F(KeysAndNamesTest, TheAdvertisementWindowsKeysMoveItsOwnPage) {
    FrmAdvertisements* ads = w->advertisementsWindow();
    ads->show();
    ads->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ads));
    ScriptedWebView* av = scripted(ads->SPLBRWSR);
    // No Home key is checked here. These four keys are checked to move the advertisement window's
    // own view.
    expectKeyCalls(ads, av,
                   {{QKeySequence(Qt::ALT | Qt::Key_Left), "GoBack"},
                    {QKeySequence(Qt::ALT | Qt::Key_Right), "GoForward"},
                    {QKeySequence(Qt::Key_F5), "Refresh"},
                    {QKeySequence(Qt::CTRL | Qt::Key_R), "Refresh"}});
    EXPECT_TRUE(view->calls.isEmpty()) << "the main window's page is left alone";
}

// Screen readers find every button of the main window by name, as a button that can be
// pressed; the title and status lines read as text.
TEST_F(KeysAndNamesTest, TheMainWindowsButtonsHaveNamesAndRoles) {
    struct Case {
        QWidget* control;
        const char* name;
        QAccessible::Role role;
    };
    const Case cases[] = {
        {w, "Tessorin", QAccessible::Window},
        {w->BtnCaption[0], "Close", QAccessible::Button},
        {w->BtnCaption[1], "Maximize or restore", QAccessible::Button},
        {w->BtnCaption[2], "Minimize", QAccessible::Button},
        {w->BtnOptions, "Options", QAccessible::Button},
        {w->ImgCaption, "Tessorin", QAccessible::StaticText},
        {w->BtnToolBar[0], "Home Page", QAccessible::Button},
        {w->BtnToolBar[3], "Advertisements", QAccessible::Button},
        {w->BtnToolBar[6], "Full Screen", QAccessible::Button},
        {w->BtnToolBar[9], "Paste", QAccessible::Button},
        // A command is one button: its caption and its menu icon are text and picture.
        {w->LblToolBar[0], "Home Page", QAccessible::StaticText},
        {w->IcnMenu[7], "Settings", QAccessible::Graphic},
        {w->BtnNavigate[0], "Back", QAccessible::Button},
        {w->BtnNavigate[1], "Forward", QAccessible::Button},
        {w->BtnNavigate[2], "Refresh", QAccessible::Button},
        {w->BtnNavigate[3], "Stop", QAccessible::Button},
        {w->BtnNavigate[4], "Go to the address", QAccessible::Button},
        {w->ImgLogo, "Tessorin home page", QAccessible::Button},
        {w->LblSearch, "Open the Google start page", QAccessible::Button},
        {w->BtnSearch, "Choose the search site", QAccessible::Button},
        {w->LblMenu[0], "640\u00d7480", QAccessible::Button},
        {w->LblMenu[10], "About Tessorin", QAccessible::Button},
        {w->TxtSearch, "Address", QAccessible::EditableText},
    };
    // Those that show a picture and no words of their own say their name as a tooltip.
    const std::set<const QWidget*> iconOnly = {
        w->BtnCaption[0],  w->BtnCaption[1],  w->BtnCaption[2], w->BtnNavigate[0], w->BtnNavigate[1], w->BtnNavigate[2],
        w->BtnNavigate[3], w->BtnNavigate[4], w->ImgLogo,       w->LblSearch,      w->BtnSearch};
    // Every case needs an interface, the listed role and the listed Name. Its tooltip must equal
    // the name only for members of iconOnly, and be empty for controls that show words of their
    // own.
    for (const Case& c : cases) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->role(), c.role) << c.name;
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(c.control->toolTip(), iconOnly.count(c.control) ? QString::fromUtf8(c.name) : QString()) << c.name;
        // Buttons must also offer the press action, which the end of this test triggers on Back
        // and Options.
        if (c.role == QAccessible::Button) {
            ASSERT_NE(a->actionInterface(), nullptr) << c.name;
            EXPECT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
                << c.name;
        }
    }
    // The search face names the site chosen since.
    QTest::mouseClick(w->BtnSearch, Qt::LeftButton, {}, QPoint(3, 3));
    // The first click opens the site list and the second entry picks Baidu. The face's caption,
    // accessible name and tooltip must all follow that choice.
    QTest::mouseClick(w->LblSearcher[1], Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(w->LblSearch->caption(), "Baidu");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w->LblSearch)->text(QAccessible::Name),
              "Open the Baidu start page");
    EXPECT_EQ(w->LblSearch->toolTip(), "Open the Baidu start page");
    view->calls.clear();
    // A pop-up's picture buttons too.
    {
        FrmWindow* p = FrmWindow::open(ScriptedWebView::factory(), nullptr);
        const char* const names[6] = {"Back", "Forward", "Refresh", "Stop", "Go to the address", "Home"};
        // The pop-up has six navigation buttons, the sixth named Home, and a single caption
        // button. The tooltips are checked by index.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(p->BtnNavigate[i]->toolTip(), names[i]);
        EXPECT_EQ(p->BtnCaption->toolTip(), "Close");
        delete p;
    }

    // The other windows, frameless as the main one, are windows too, named by their title.
    FrmSettings settings;
    FrmAbout about;
    FrmWindow* popup = FrmWindow::open(ScriptedWebView::factory(), nullptr);
    // Settings, About and a pop-up all report the Window role with the program's name, like the
    // main window.
    for (QWidget* window : std::initializer_list<QWidget*>{&settings, &about, popup}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Window) << window->metaObject()->className();
        EXPECT_EQ(a->text(QAccessible::Name), "Tessorin") << window->metaObject()->className();
    }
    delete popup;

    // The title and status lines read what they show, and say what they are.
    w->LblStatus->setCaption("Loading . . .");
    w->LblTitle->setCaption("A page");
    // Name follows the caption set just above. Description says what the line is and does not
    // depend on what it shows.
    for (auto [label, what] : {std::pair{w->LblStatus, "Status"}, std::pair{w->LblTitle, "Page title"}}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
        EXPECT_EQ(a->role(), QAccessible::StaticText);
        EXPECT_EQ(a->text(QAccessible::Name), label->caption());
        EXPECT_EQ(a->text(QAccessible::Description), what);
    }

    // Pressed through the reader, a button does what a click does.
    QAccessible::queryAccessibleInterface(w->BtnNavigate[0])
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // A press through the reader on Back gives exactly one GoBack, as a click does. The press on
    // Options must open the options menu.
    EXPECT_EQ(view->calls, QStringList{"GoBack"});
    QAccessible::queryAccessibleInterface(w->BtnOptions)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(w->MnuOptions->isVisible());
}

// Every control that does something when clicked, in every window, is found by a screen
// reader as something with a role and a name. Surfaces that are dragged (captions, grips)
// and the main window's background pieces, whose click only closes the panels, are not
// controls.
TEST_F(KeysAndNamesTest, EveryControlThatTakesAClickHasARoleAndAName) {
    ScriptedMail mail;
    FrmWindow* popup = FrmWindow::open(ScriptedWebView::factory(), nullptr);
    FrmMail mailWindow(mail, dialogs);
    FrmSettings settingsWindow;
    FrmAbout about;
    FrmChannels channels(view);
    const std::pair<const char*, QWidget*> windows[] = {{"main", w},
                                                        {"pop-up", popup},
                                                        {"advertisements", w->advertisementsWindow()},
                                                        {"mail", &mailWindow},
                                                        {"settings", &settingsWindow},
                                                        {"about", &about},
                                                        {"channels", &channels}};
    const QSet<QWidget*> background = {w->ImgTop,        w->ImgTopLeft,      w->ImgTopRight,     w->ImgLeft,
                                       w->ImgBottomLeft, w->ImgNavigate,     w->ImgNavigateLeft, w->ImgNavigateRight,
                                       w->ImgToolBar,    w->ImgToolBarRight, w->LblTitle,        w->LblStatus};
    // Returns the mouse handlers of the three skin control types, or null for any other widget.
    // Such a widget then counts as clickable only if it is a QAbstractButton.
    auto handlers = [](QWidget* c) -> const skin::MouseHandlers* {
        if (auto* p = dynamic_cast<skin::SkinPicture*>(c)) return &p->on;
        if (auto* l = dynamic_cast<skin::SkinLabel*>(c)) return &l->on;
        if (auto* k = dynamic_cast<skin::SkinContainer*>(c)) return &k->on;
        return nullptr;
    };
    // The roles a reader presents as something to press, toggle, choose or follow.
    auto pressable = [](const QAccessibleInterface* a) {
        return a->role() == QAccessible::Button || a->role() == QAccessible::PushButton ||
               a->role() == QAccessible::CheckBox || a->role() == QAccessible::RadioButton ||
               a->role() == QAccessible::MenuItem || a->role() == QAccessible::Link;
    };
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        // A command's caption or icon beside its button takes the click too, as the text
        // or picture of that one button, which a screen reader meets once.
        QSet<QString> buttons;
        // First pass: collect the names of everything pressable in this window. A caption or icon
        // that shares its button's name can then be accepted as part of that button.
        for (QWidget* c : window->findChildren<QWidget*>())
            if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c); a && pressable(a))
                buttons << a->text(QAccessible::Name);
        int controls = 0;
        for (QWidget* c : window->findChildren<QWidget*>()) {
            const skin::MouseHandlers* on = handlers(c);
            // Any press or click handler makes a control clickable. A MouseMove handler marks it
            // as dragged (a caption or grip), and it is skipped unless it is a QAbstractButton.
            const bool pressed = on && (on->MouseDown || on->MouseUp || on->Click || on->DblClick);
            const bool dragged = on && on->MouseMove;
            if (!(dynamic_cast<QAbstractButton*>(c) || (pressed && !dragged)) || background.contains(c)) continue;
            ++controls;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
            ASSERT_NE(a, nullptr);
            const std::string where = QStringLiteral("a %1 at (%2, %3), %4 x %5")
                                          .arg(QString::fromLatin1(c->metaObject()->className()))
                                          .arg(c->x())
                                          .arg(c->y())
                                          .arg(c->width())
                                          .arg(c->height())
                                          .toStdString();
            // The Name must contain something other than blanks.
            EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << where;
            // A StaticText or Graphic passes only when a pressable control in the same window
            // carries the same name.
            const bool partOfAButton = (a->role() == QAccessible::StaticText || a->role() == QAccessible::Graphic) &&
                                       buttons.contains(a->text(QAccessible::Name));
            EXPECT_TRUE(pressable(a) || partOfAButton) << where << ": role " << a->role();
        }
        // At least one control per window must have been checked, so a filter that dropped every
        // control can't let a window pass with nothing tested.
        EXPECT_GT(controls, 0);
    }
}

TEST_F(KeysAndNamesTest, AButtonWhoseCaptionIsDroppedShowsItAsTooltip) {
    // At 640 some captions are dropped, and at 900 (band 0 of the toolbar bands) all show. Each
    // button's tooltip must be empty exactly while its caption is shown, and must hold the caption
    // text otherwise.
    for (int width : {640, 700, 760, 900}) {
        w->resize(width, 480);
        for (int i = 0; i < 10; ++i) {
            const bool shown = w->LblToolBar[i]->isVisible();
            EXPECT_EQ(w->BtnToolBar[i]->toolTip(), shown ? QString() : w->LblToolBar[i]->caption())
                << "button " << i << " at width " << width;
        }
    }
    w->resize(640, 480);
    // Coming back to 640 from 900 checks that captions are dropped again on narrowing, the first
    // one included.
    EXPECT_FALSE(w->LblToolBar[0]->isVisible()) << "the narrowest window drops captions";
}

}  // namespace
