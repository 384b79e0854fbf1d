/*
 * Exercises the browser's main window and its pop-up window through mouse and key events on their
 * skinned controls, with a scripted web view that records each call as a string, a test-set
 * pointer function and an end-program hook that only counts. Grip and caption drags read the
 * screen position from Chrome.pointer, so each move first sets the fixture's pointer and then
 * sends a plain mouse move. Tests fire the view's progress, error and focus signals by hand.
 * Settings go to a default ini file in a temporary home, where closing stores the window size. A
 * last test reads resident memory from procfs around a heap release.
 */
#include "app/Settings.h"
#include "app/StringTable.h"
#include "browser/FrmBrowser.h"
#include "platform/Runtime.h"
#include "support/ScriptedWebView.h"
#include "support/TempHome.h"
#include "windows/FrmWindow.h"

#include <QFile>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

// A shown main window with a scripted web view, a scripted pointer and a recorded end.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        IniPath = home.file("Tessorin.ini");
        // The default settings file must exist before the window is built, and closing writes the
        // startup size into it.
        ASSERT_TRUE(settings::ensureDefaultFile(IniPath));
        // The factory sets view to the web view it creates, which is how the fixture reaches the
        // view after construction.
        w = new FrmBrowser(ScriptedWebView::factory(&view));
        // endProgram is replaced by a counter so tests can check that the close button ended the
        // program exactly once.
        w->endProgram = [this] { ++ended; };
        // Drags take the screen position from this function rather than from the mouse event, so a
        // test can put the pointer anywhere.
        w->Chrome.pointer = [this] { return pointer; };
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // Calls made while the window opened are dropped so each test compares only its own calls.
        view->calls.clear();
    }
    void TearDown() override { delete w; }

    // Events land at point (2, 2) inside the control unless a test gives another point.
    void press(QWidget* c, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(c, b, {}, QPoint(2, 2)); }
    void release(QWidget* c, QPoint at = QPoint(2, 2), Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(c, b, {}, at);
    }
    void click(QWidget* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(2, 2)); }
    // A pointer move seen by `c` while the pointer is at `screen`.
    void moveTo(QWidget* c, QPoint screen) {
        pointer = screen;
        QTest::mouseMove(c, QPoint(3, 3));
    }
    // The search list counts as open when its picture is 100 pixels high.
    bool searchOpen() const { return w->PictSearch->height() == 100; }

    TempHome home;
    ScriptedWebView* view = nullptr;
    FrmBrowser* w = nullptr;
    QPoint pointer{1000, 800};
    int ended = 0;
};

TEST_F(MainWindowTest, CornerGripRestoresHeightThenWidthBeforeFollowingThePointerAgain) {
    ASSERT_EQ(w->size(), QSize(640, 480));
    // The press only starts resizing; Start is set by the first move below.
    press(w->ImgBottomRight);
    EXPECT_TRUE(w->Chrome.grip.Resizing);

    // 30 pixels up and left from (1000, 800) shrinks the window to 610 x 450, below the 640 x 480
    // minimum, and Start takes the pointer's position.
    moveTo(w->ImgBottomRight, {970, 770});
    EXPECT_EQ(w->size(), QSize(610, 450));
    EXPECT_EQ(w->Chrome.grip.Start, QPoint(970, 770));

    // While below the minimum, each move restores one axis regardless of the pointer, the height
    // first: back to 480.
    moveTo(w->ImgBottomRight, {1200, 900});  // wherever the pointer is
    EXPECT_EQ(w->size(), QSize(610, 480));
    EXPECT_EQ(w->Chrome.grip.Start, QPoint(970, 770));

    // The next move restores the width to 640, with Start still unchanged.
    moveTo(w->ImgBottomRight, {1200, 900});
    EXPECT_EQ(w->size(), QSize(640, 480));
    EXPECT_EQ(w->Chrome.grip.Start, QPoint(970, 770));

    // The pointer is 30 right and 50 down of Start (970, 770); added to 640 x 480 that gives 670 x
    // 530.
    moveTo(w->ImgBottomRight, {1000, 820});  // travel measured from the same Start
    EXPECT_EQ(w->size(), QSize(670, 530));

    release(w->ImgBottomRight);
    EXPECT_FALSE(w->Chrome.grip.Resizing);
    moveTo(w->ImgBottomRight, {1100, 900});
    EXPECT_EQ(w->size(), QSize(670, 530)) << "no resize after the release";
}

TEST_F(MainWindowTest, EdgeGripsLookAtTheirOwnAxisOnly) {
    press(w->ImgRight);
    // The right grip reads x only: 30 pixels left gives width 610, while the 100-pixel rise leaves
    // the height at 480.
    moveTo(w->ImgRight, {970, 700});
    EXPECT_EQ(w->size(), QSize(610, 480));
    // Below the minimum width the next move restores 640.
    moveTo(w->ImgRight, {970, 700});
    EXPECT_EQ(w->size(), QSize(640, 480));
    // 1070 is 100 right of Start's x of 970, so the width becomes 740; the y of 100 is ignored.
    moveTo(w->ImgRight, {1070, 100});
    EXPECT_EQ(w->size(), QSize(740, 480));
    release(w->ImgRight);

    pointer = {500, 500};
    press(w->ImgBottom);
    // The bottom grip reads y only: 100 down from 500 gives height 580, and the x of 0 is ignored.
    moveTo(w->ImgBottom, {0, 600});
    EXPECT_EQ(w->size(), QSize(740, 580));
    release(w->ImgBottom);
}

// Only a window of its own size can be resized: maximized or in full-screen mode, a
// drag on its grips changes nothing, and back to normal they resize it again.
TEST_F(MainWindowTest, AMaximizedOrFullScreenWindowIgnoresItsGrips) {
    // BtnCaption[1] maximizes and BtnToolBar[6] enters full-screen mode; both set the maximized
    // flag, so one flag check covers both cases.
    const struct {
        const char* state;
        QWidget* button;  // that enters the state and leaves it
        Qt::WindowState flag;
    } cases[] = {{"maximized", w->BtnCaption[1], Qt::WindowMaximized},
                 {"full-screen mode", w->BtnToolBar[6], Qt::WindowMaximized}};  // maximized beneath
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        click(c.button);
        ASSERT_TRUE(w->windowState() & c.flag);
        // The flag is set at once but the new size can arrive later, hence the wait before
        // recording the entered size.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() != QSize(640, 480); }));
        const QSize entered = w->size();
        // Each grip is dragged far in both directions; none may change the size while the state
        // holds.
        for (skin::SkinPicture* grip : {w->ImgBottomRight, w->ImgRight, w->ImgBottom}) {
            press(grip);
            moveTo(grip, {100, 100});
            moveTo(grip, {1500, 1500});
            release(grip);
        }
        EXPECT_EQ(w->size(), entered);
        click(c.button);
        ASSERT_FALSE(w->windowState() & c.flag);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == QSize(640, 480); }));
        // pointer is reset from the drags' (1500, 1500), so the 10-pixel drag that follows gives
        // 650 x 490.
        pointer = {1000, 800};
        press(w->ImgBottomRight);
        moveTo(w->ImgBottomRight, {1010, 810});
        release(w->ImgBottomRight);
        EXPECT_EQ(w->size(), QSize(650, 490)) << "the grips resize the window back to normal";
        // Back to 640 x 480 so the next case's wait for a size change starts from the plain size.
        w->resize(640, 480);
    }
}

TEST_F(MainWindowTest, CloseStoresTheClientSizeOnAReleaseAnywhereAndEndsTheProgram) {
    w->resize(800, 600);
    press(w->BtnCaption[0]);
    EXPECT_FALSE(w->BtnCaption[0]->pictureShown()) << "the pressed look beneath shows";
    EXPECT_EQ(ended, 0);
    release(w->BtnCaption[0], QPoint(400, 300));  // far outside the button
    EXPECT_TRUE(w->BtnCaption[0]->pictureShown());
    // The release ends the program once, and the client size has been written by then.
    EXPECT_EQ(ended, 1);
    // The stored values are the 800 x 600 set by resize, written as decimal strings under Navigate
    // Mode.
    EXPECT_EQ(ReadIniValue(IniPath, "Navigate Mode", "StartupWidth", ""), "800");
    EXPECT_EQ(ReadIniValue(IniPath, "Navigate Mode", "StartupHeight", ""), "600");
}

TEST_F(MainWindowTest, CloseWhileMaximizedStoresTheMaximizedSize) {
    click(w->BtnCaption[1]);
    ASSERT_TRUE(w->windowState() & Qt::WindowMaximized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() != QSize(640, 480); }));
    click(w->BtnCaption[0]);
    EXPECT_EQ(ended, 1);
    // While maximized, the stored values are the maximized size rather than the 640 x 480 the
    // window had before.
    EXPECT_EQ(ReadIniValue(IniPath, "Navigate Mode", "StartupWidth", ""), QString::number(w->width()));
    EXPECT_EQ(ReadIniValue(IniPath, "Navigate Mode", "StartupHeight", ""), QString::number(w->height()));
}

TEST_F(MainWindowTest, MaximizeAndRestoreSwitchTheSizeItems) {
    // The three size items of the menu are enabled only while the window is not maximized.
    auto sizeItemsEnabled = [&] {
        return w->LblMenu[0]->isEnabled() && w->LblMenu[1]->isEnabled() && w->LblMenu[2]->isEnabled();
    };
    // A double click on the caption maximizes, disables the size items and hides the first menu
    // icon.
    QTest::mouseDClick(w->ImgCaption, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(sizeItemsEnabled());
    EXPECT_TRUE(w->IcnMenu[0]->isHidden());

    // A double click on the top frame restores the window and brings both back.
    QTest::mouseDClick(w->ImgTop, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(sizeItemsEnabled());
    EXPECT_FALSE(w->IcnMenu[0]->isHidden());

    click(w->BtnCaption[1]);
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    click(w->BtnCaption[1]);
    EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(sizeItemsEnabled());

    click(w->BtnCaption[2]);
    EXPECT_TRUE(w->windowState() & Qt::WindowMinimized);
    w->ToggleMaximized();  // nothing while minimized
    EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
    // The size items stay enabled after the ignored toggle.
    EXPECT_TRUE(sizeItemsEnabled());
}

TEST_F(MainWindowTest, AnyButtonOnTheCaptionMovesTheWindowAndClosesThePanels) {
    w->MnuOptions->show();
    const QPoint before = w->pos();
    pointer = before + QPoint(300, 10);
    // A right-button press on the caption starts the move and closes the options menu at once.
    press(w->ImgCaption, Qt::RightButton);
    EXPECT_FALSE(w->MnuOptions->isVisible());
    moveTo(w->ImgCaption, before + QPoint(350, 30));
    release(w->ImgCaption, QPoint(2, 2), Qt::RightButton);
    // The pointer moved 50 right and 20 down from where the press saw it, so the window moves by
    // the same (50, 20).
    EXPECT_EQ(w->pos(), before + QPoint(50, 20));
}

TEST_F(MainWindowTest, PanelsOpenCloseAndCloseEachOther) {
    click(w->BtnOptions);
    EXPECT_TRUE(w->MnuOptions->isVisible());
    click(w->BtnOptions);
    EXPECT_FALSE(w->MnuOptions->isVisible());

    click(w->BtnSearch);
    EXPECT_TRUE(searchOpen());
    click(w->BtnSearch);
    EXPECT_FALSE(searchOpen());

    click(w->BtnSearch);
    press(w->BtnOptions);  // the options button's press closes the search list
    EXPECT_FALSE(searchOpen());
    // The options button drops from y 12 to 14 while pressed and comes back on release, which
    // opens the menu.
    EXPECT_EQ(w->BtnOptions->y(), 14);
    release(w->BtnOptions);
    EXPECT_EQ(w->BtnOptions->y(), 12);
    EXPECT_TRUE(w->MnuOptions->isVisible());

    click(w->BtnSearch);
    // Both panels can be open at the same time.
    ASSERT_TRUE(searchOpen() && w->MnuOptions->isVisible());
    // Clicks into the page and the address box close neither panel.
    click(view);
    EXPECT_TRUE(searchOpen());
    EXPECT_TRUE(w->MnuOptions->isVisible());
    click(w->TxtSearch);
    EXPECT_TRUE(searchOpen());
    EXPECT_TRUE(w->MnuOptions->isVisible());
    // A click on the status label closes both.
    click(w->LblStatus);
    EXPECT_FALSE(searchOpen());
    EXPECT_FALSE(w->MnuOptions->isVisible());
    click(w->LblStatus);  // closing closed panels changes nothing
    EXPECT_FALSE(searchOpen() || w->MnuOptions->isVisible());

    // Each of these surfaces closes both panels on a plain click.
    for (QWidget* closer : std::initializer_list<QWidget*>{w->ImgTopRight, w->ImgNavigate, w->ImgToolBar, w->LblTitle,
                                                           w->BtnNavigate[2]}) {
        click(w->BtnOptions);
        click(w->BtnSearch);
        click(closer);
        EXPECT_FALSE(searchOpen() || w->MnuOptions->isVisible()) << closer->metaObject()->className();
    }
}

TEST_F(MainWindowTest, EnterGoesToAnAddressAsItStandsAndStillReachesTheBox) {
    w->TxtSearch->setText(QString());
    w->TxtSearch->setFocus();
    QTest::keyClicks(w->TxtSearch, "abc.example");
    EXPECT_TRUE(view->calls.isEmpty()) << "other keys only edit the text";
    QTest::keyClick(w->TxtSearch, Qt::Key_Return);
    // Enter navigates to the text exactly as typed; afterwards the text holds a trailing newline,
    // so the Enter key also reached the box.
    EXPECT_EQ(view->calls, QStringList{"Navigate(abc.example)"});
    EXPECT_EQ(w->TxtSearch->text(), "abc.example\n");

    // Blanks stay: an address goes as it stands, from Enter and from the go button.
    view->calls.clear();
    w->TxtSearch->setText(QString());
    QTest::keyClicks(w->TxtSearch, " abc.example ");
    QTest::keyClick(w->TxtSearch, Qt::Key_Return);
    w->TxtSearch->setText(" localhost:8080\t");
    // BtnNavigate[4] is the go button; the tab inside the set text also goes through unchanged.
    click(w->BtnNavigate[4]);
    EXPECT_EQ(view->calls, (QStringList{"Navigate( abc.example )", "Navigate( localhost:8080\t)"}));
}

// Words go to the site the selector shows, from Enter and from the go button; the
// selector still takes the user to a site's start page.
TEST_F(MainWindowTest, WordsSearchWithTheSiteTheSelectorShows) {
    const struct {
        int site;  // chosen from the list first; -1 for none (the face shows Google)
        const char* expected;
    } cases[] = {{-1, "https://www.google.com/search?q="},
                 {1, "https://www.baidu.com/s?wd="},
                 {2, "https://www.bing.com/search?q="},
                 {0, "https://www.google.com/search?q="}};
    // A case with a site first picks it from the search list, which navigates to LoadResString(301
    // + site), for example 302 for site 1; words from Enter and from the go button then search
    // that site. Site 0 at the end checks that choosing the first site switches back after
    // another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.site);
        if (c.site >= 0) {
            click(w->BtnSearch);
            click(w->LblSearcher[c.site]);
            EXPECT_EQ(view->calls, QStringList{"Navigate(" + LoadResString(301 + c.site) + ")"});
        }
        view->calls.clear();
        w->TxtSearch->setText(QString());
        w->TxtSearch->setFocus();
        QTest::keyClicks(w->TxtSearch, "weather berlin");
        QTest::keyClick(w->TxtSearch, Qt::Key_Return);
        w->TxtSearch->setText(QStringLiteral("?a+b"));
        click(w->BtnNavigate[4]);
        // The space becomes %20 and the plus %2B, and the leading question mark of ?a+b is
        // dropped, so the query is a+b.
        EXPECT_EQ(view->calls, (QStringList{QStringLiteral("Navigate(%1weather%20berlin)").arg(c.expected),
                                            QStringLiteral("Navigate(%1a%2Bb)").arg(c.expected)}));
        view->calls.clear();
    }
}

// After Enter the page takes the keys once the typed address has loaded; a load that
// fails leaves them in the box, and a load the box did not start moves nothing.
TEST_F(MainWindowTest, ThePageHasTheKeysOnceTheTypedAddressHasLoaded) {
    // pageFocused is the expected result once the load ends: only the plain Enter-then-load case
    // moves the keys to the page.
    const struct {
        const char* what;
        bool enter;
        bool fails;
        bool pageFocused;
        const char* typedAfter;  // keys pressed in the box after Enter, before the load ends
    } cases[] = {{"loaded", true, false, true, ""},
                 {"failed", true, true, false, ""},
                 {"another load", false, false, false, ""},
                 {"typing again", true, false, false, "x"},
                 {"back to the box", true, false, false, "^L"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w->activateWindow();
        w->TxtSearch->setFocus();
        // Activation and focus can arrive after the calls return, so the case waits until the box
        // really holds the keys.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtSearch->hasFocus(); }, 2000));
        if (c.enter) {
            QTest::keyClick(w->TxtSearch, Qt::Key_Return);
            EXPECT_TRUE(w->TxtSearch->hasFocus()) << "the box keeps the keys while the page loads";
        }
        // The "^L" case sends Ctrl+L to the window; any other non-empty text is typed into the
        // box.
        if (QByteArray(c.typedAfter) == "^L")
            QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_L));
        else if (*c.typedAfter)
            QTest::keyClicks(w->TxtSearch, c.typedAfter);
        // A progress of 30 of 100 marks the load as under way; the -1 progress that follows ends
        // it, and the focus is decided then.
        emit view->ProgressChange(30, 100);
        // An error fired between the two makes the load count as failed.
        if (c.fails) emit view->NavigateError();
        emit view->ProgressChange(-1, 100);
        EXPECT_EQ(view->hasFocus(), c.pageFocused);
        EXPECT_EQ(w->TxtSearch->hasFocus(), !c.pageFocused);
    }
}

// Every press on the window's own surfaces closes both panels before anything else:
// the frame, the bars' backgrounds and the status line on a click; the caption, the
// grips, the caption buttons, the toolbar, the navigation buttons and the search face
// at the press; the logo's click outside full-screen mode.
TEST_F(MainWindowTest, EveryCloserClosesBothPanels) {
    enum How { Click, Press, DoubleClick };
    const struct {
        const char* name;
        QWidget* control;
        How how;
    } closers[] = {
        {"ImgTop", w->ImgTop, Click},
        {"ImgTopLeft", w->ImgTopLeft, Click},
        {"ImgTopRight", w->ImgTopRight, Click},
        {"ImgLeft", w->ImgLeft, Click},
        {"ImgBottomLeft", w->ImgBottomLeft, Click},
        {"ImgNavigate", w->ImgNavigate, Click},
        {"ImgNavigateLeft", w->ImgNavigateLeft, Click},
        {"ImgNavigateRight", w->ImgNavigateRight, Click},
        {"ImgToolBar", w->ImgToolBar, Click},
        {"ImgToolBarRight", w->ImgToolBarRight, Click},
        {"LblTitle", w->LblTitle, Click},
        {"LblStatus", w->LblStatus, Click},
        {"ImgLogo", w->ImgLogo, Click},
        {"ImgTop press", w->ImgTop, Press},
        {"ImgCaption", w->ImgCaption, Press},
        {"ImgRight", w->ImgRight, Press},
        {"ImgBottom", w->ImgBottom, Press},
        {"ImgBottomRight", w->ImgBottomRight, Press},
        {"BtnCaption(0)", w->BtnCaption[0], Press},
        {"BtnCaption(1)", w->BtnCaption[1], Press},
        {"BtnCaption(2)", w->BtnCaption[2], Press},
        {"BtnToolBar(1)", w->BtnToolBar[1], Press},
        {"LblToolBar(2)", w->LblToolBar[2], Press},
        {"BtnNavigate(0)", w->BtnNavigate[0], Press},
        {"BtnNavigate(4)", w->BtnNavigate[4], Press},
        {"LblSearch", w->LblSearch, Press},
        {"ImgCaption double click", w->ImgCaption, DoubleClick},
    };
    for (const auto& c : closers) {
        SCOPED_TRACE(c.name);
        click(w->BtnOptions);
        click(w->BtnSearch);
        ASSERT_TRUE(w->MnuOptions->isVisible() && searchOpen());
        switch (c.how) {
            case Click: click(c.control); break;
            case Press: press(c.control); break;
            case DoubleClick: QTest::mouseDClick(c.control, Qt::LeftButton, {}, QPoint(5, 5)); break;
        }
        EXPECT_FALSE(w->MnuOptions->isVisible());
        EXPECT_FALSE(searchOpen());
        // A pressed control is released so its state does not carry into the next closer; the
        // close button's release is what ends the program, counted once after the loop.
        if (c.how == Press) release(c.control);
        // Back to the plain window for the next closer.
        w->setWindowState(Qt::WindowNoState);
        w->EnableMenu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == QSize(640, 480); }));
    }
    EXPECT_EQ(ended, 1) << "the close button's release";
}

// The pop-up window's own chrome: its caption moves it, its corner grip resizes it and
// gives back the minimum one axis at a time, the height first.
TEST(PopupChrome, MovesResizesAndRestoresItsMinimum) {
    TempHome home;
    IniPath = home.file("Tessorin.ini");
    ScriptedWebView* view = nullptr;
    FrmWindow p(ScriptedWebView::factory(&view));
    QPoint pointer;
    p.Chrome.pointer = [&] { return pointer; };
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    auto moveTo = [&](QWidget* c, QPoint screen) {
        pointer = screen;
        QTest::mouseMove(c, QPoint(3, 3));
    };

    const QPoint start = p.pos();
    pointer = start + QPoint(300, 10);
    QTest::mousePress(p.ImgCaption, Qt::LeftButton, {}, QPoint(2, 2));
    moveTo(p.ImgCaption, start + QPoint(340, 40));
    QTest::mouseRelease(p.ImgCaption, Qt::LeftButton, {}, QPoint(2, 2));
    // The pointer moved 40 right and 30 down from where the press saw it, so the pop-up moves by
    // (40, 30).
    EXPECT_EQ(p.pos(), start + QPoint(40, 30));

    pointer = {900, 700};
    QTest::mousePress(p.ImgBottomRight, Qt::LeftButton, {}, QPoint(2, 2));
    moveTo(p.ImgBottomRight, {1000, 760});
    // 100 right and 60 down from (900, 700) grows the 640 x 480 window to 740 x 540.
    EXPECT_EQ(p.size(), QSize(740, 540));
    // The browser picture is 16 narrower and 129 shorter than the window: 740 - 16 = 724, 540 -
    // 129 = 411.
    EXPECT_EQ(p.PictBrowser->size(), QSize(724, 411));
    // The view overhangs the picture by 2 pixels on every side: 724 + 4 = 728, 411 + 4 = 415.
    EXPECT_EQ(view->geometry(), QRect(-2, -2, 728, 415));
    moveTo(p.ImgBottomRight, {600, 400});
    // 300 up and left of Start shrinks the window to 340 x 180, below the minimum.
    EXPECT_EQ(p.size(), QSize(340, 180));
    moveTo(p.ImgBottomRight, {600, 400});
    EXPECT_EQ(p.size(), QSize(340, 480)) << "the height first";
    moveTo(p.ImgBottomRight, {600, 400});
    EXPECT_EQ(p.size(), QSize(640, 480));
    QTest::mouseRelease(p.ImgBottomRight, Qt::LeftButton, {}, QPoint(2, 2));
    // After the release the picture follows the 640 x 480 window: 624 x 351.
    EXPECT_EQ(p.PictBrowser->size(), QSize(624, 351));
}

TEST_F(MainWindowTest, NavigationButtonsActOnReleaseWherever) {
    press(w->BtnNavigate[0]);
    // Pressed, the back button drops from y 10 to 12 and no call is made yet.
    EXPECT_EQ(w->BtnNavigate[0]->y(), 12);
    EXPECT_TRUE(view->calls.isEmpty());
    release(w->BtnNavigate[0], QPoint(200, 200));  // released off the button
    EXPECT_EQ(w->BtnNavigate[0]->y(), 10);
    EXPECT_EQ(view->calls, QStringList{"GoBack"});  // refused: no earlier page; nothing else
    // After the refused GoBack the status label reads Done.
    EXPECT_EQ(w->LblStatus->caption(), "Done");

    w->TxtSearch->setText(QString());
    // Buttons 1 to 4 call forward, refresh, stop and navigate in that order; with the box emptied
    // the go button navigates to an empty address.
    for (int i : {1, 2, 3, 4}) click(w->BtnNavigate[i]);
    EXPECT_EQ(view->calls, (QStringList{"GoBack", "GoForward", "Refresh", "Stop", "Navigate()"}));
}

TEST_F(MainWindowTest, FocusFlagsFollowTheLastFocusedOfBoxAndPage) {
    QTest::mouseClick(w->TxtSearch, Qt::LeftButton);
    w->TxtSearch->setFocus();
    // Focus in the box sets Typing and clears Browsing; the page's GotFocus signal swaps the two.
    EXPECT_TRUE(w->Typing);
    EXPECT_FALSE(w->Browsing);
    emit view->GotFocus();
    EXPECT_FALSE(w->Typing);
    EXPECT_TRUE(w->Browsing);
    w->setFocus();
    EXPECT_TRUE(w->Browsing) << "leaving the focus clears nothing";
    w->TxtSearch->setFocus();
    EXPECT_TRUE(w->Typing);
    EXPECT_FALSE(w->Browsing);
}

TEST_F(MainWindowTest, LogoGoesHomeOrTogglesTheMenuInFullScreen) {
    click(w->BtnOptions);
    click(w->ImgLogo);
    EXPECT_FALSE(w->MnuOptions->isVisible());
    // Outside full-screen mode the logo closes the options menu and navigates to string resource
    // 101.
    EXPECT_EQ(view->calls, QStringList{"Navigate(" + LoadResString(101) + ")"});

    view->calls.clear();
    // Theater is set directly to take the full-screen branch, where the logo closes the search
    // list, toggles the options menu and navigates nowhere.
    w->Theater = true;
    click(w->BtnSearch);
    click(w->ImgLogo);
    EXPECT_TRUE(w->MnuOptions->isVisible());
    EXPECT_FALSE(searchOpen());
    click(w->ImgLogo);
    EXPECT_FALSE(w->MnuOptions->isVisible());
    EXPECT_TRUE(view->calls.isEmpty());
}

}  // namespace

namespace {
qint64 residentBytes() {
    // The second field of /proc/self/statm is the resident set size in pages, so it is multiplied
    // by the page size; -1 comes back when the file cannot be read or has too few fields.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}
}  // namespace

// What a closed window leaves freed in the heap goes back to the system: the process
// holds less memory afterwards, not merely a call made.
TEST(FreeMemory, AReleaseGivesTheFreedHeapBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory in quarantine";
#endif
    // 4096 blocks of 16 KiB make 64 MiB, each written so its pages are resident before the frees.
    constexpr int kBlocks = 4096;
    constexpr std::size_t kBlock = 16 * 1024;  // below the size glibc maps on its own
    std::vector<char*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
        std::memset(blocks.back(), 1, kBlock);
    }
    void* pin = std::malloc(64);  // keeps the heap's top where it is
    for (char* b : blocks) std::free(b);
    // Measured after the frees, so any drop that follows comes from the release itself.
    const qint64 before = residentBytes();
    ASSERT_GT(before, 0);

    const int releases = platform::freeMemoryReleases();
    // releaseFreeMemorySoon returns before the release happens; freeMemoryReleases counts
    // completed releases, so the wait ends once the count passes the value read before the
    // request.
    platform::releaseFreeMemorySoon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform::freeMemoryReleases() > releases; }, 5000));
    const qint64 after = residentBytes();
    // pin is freed only after the second measurement so the top of the heap stays in place
    // throughout.
    std::free(pin);
    // At least half of the 64 MiB, 32 MiB, must have left the resident set.
    EXPECT_GT(before - after, qint64(kBlocks) * qint64(kBlock) / 2)
        << "resident " << before / 1024 << " KiB before, " << after / 1024 << " KiB after";
}
