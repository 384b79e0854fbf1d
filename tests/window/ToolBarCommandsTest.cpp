/*
 * Drives the browser's main window through its toolbar commands and checks what each one does to
 * the scripted web view, to other top-level windows, to the clipboard and to the layout. The
 * fixture writes a settings file of its own into a temporary home and loads it. It then builds the
 * window with a web-view factory whose views record every call as text, so most tests compare
 * view->calls with an expected list. Mail windows come from a factory set on the window, over a
 * scripted mail service and scripted dialogs. TearDown deletes the visible child windows and the
 * main window and flushes deferred deletions, so no window outlives a test.
 */
#include "support/TopLevels.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "browser/FrmBrowser.h"
#include "mail/FrmMail.h"
#include "webview/InternetOptions.h"
#include "support/ScriptedMail.h"
#include "support/ScriptedWebView.h"
#include "support/TempHome.h"
#include "windows/FrmAdvertisements.h"
#include "windows/FrmChannels.h"
#include "windows/FrmWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// Settings every test starts from: three default site addresses that commands 1, 2 and 5 navigate
// to, and mail mode 0, under which command 5 opens the built-in mail window. Tests change single
// keys with WriteIniValue or replace the whole file with writeFile.
const QByteArray kSettings =
    "[Default Sites]\r\n"
    "MusicSite=http://music.example/\r\n"
    "ForumSite=http://forum.example/board\r\n"
    "WebMailSite=http://webmail.example/first\r\n"
    "\r\n"
    "[Navigate Mode]\r\n"
    "Mail=0\r\n";

// The views these tests reach come from ScriptedWebView::factory, so the downcast holds; it
// reaches the recorded calls of views held as WebView*, such as a child window's SPLBRWSR.
ScriptedWebView* scripted(WebView* view) { return static_cast<ScriptedWebView*>(view); }

// The main window with scripted web views, on a settings file of the test's own, with
// send e-mail windows on a scripted mail service.
class ToolBarCommandsTest : public ::testing::Test {
protected:
    // Settings are loaded before the window is built. view keeps the view made while building the
    // main window, while lastView goes on following views made later. The calls made while showing
    // the window are cleared, so each test sees only its own.
    void SetUp() override {
        IniPath = home.file("Tessorin.ini");
        TempHome::writeFile(IniPath, kSettings);
        settings::loadAppSettings(IniPath);
        w = new FrmBrowser(ScriptedWebView::factory(&lastView));
        view = lastView;
        // Under mode 0, command 5 then builds FrmMail on the scripted service and dialogs; the
        // lambda captures this, so it is only valid while the fixture lives.
        w->makeMailWindow = [this] { return new FrmMail(mail, dialogs); };
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        view->calls.clear();
    }
    // Also called by hand between the cases of the edit-command test, followed by SetUp, so it
    // must leave no window behind. Child windows go first, then the main window; sendPostedEvents
    // runs pending deleteLater calls, such as that of a mail window closed by its caption button.
    void TearDown() override {
        for (FrmWindow* p : visibleWindows<FrmWindow>()) delete p;
        for (FrmMail* m : visibleWindows<FrmMail>()) delete m;
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ASSERT_EQ in a void helper returns only from the helper, so a failed write skips the reload;
    // the expected "1" is what WriteIniValue gives when the key was written.
    void setMailMode(const QString& mode) {
        ASSERT_EQ(WriteIniValue(IniPath, "Navigate Mode", "Mail", mode), "1");
        settings::loadAppSettings(IniPath);
    }
    // Clicks just inside the top-left corner, so even the smallest pieces are hit.
    static void click(QWidget* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(2, 2)); }
    // Toolbar commands are addressed by their index into BtnToolBar; these tests use 0 to 9.
    void command(int i) { click(w->BtnToolBar[i]); }
    // The search list counts as open while its panel is 100 pixels high; no other flag is read for
    // it.
    bool searchOpen() const { return w->PictSearch->height() == 100; }

    TempHome home;
    ScriptedMail mail;
    ScriptedDialogs dialogs;
    ScriptedWebView* lastView = nullptr;
    ScriptedWebView* view = nullptr;
    FrmBrowser* w = nullptr;
};

TEST_F(ToolBarCommandsTest, EitherPieceGoesDownWithItsPartnerAndTheReleaseAnywhereRunsTheCommand) {
    w->resize(900, 480);  // every caption shows
    struct Case {
        int index;
        bool caption;
        Qt::MouseButton button;
        QString call;
    };
    // Each index is pressed once on its button and once on its caption, with the left, right and
    // middle mouse buttons, and must run the same command each time: index 0 goes home, 1 and 2
    // navigate to MusicSite and ForumSite from kSettings.
    const Case cases[] = {
        {0, false, Qt::LeftButton, "GoHome"},
        {0, true, Qt::RightButton, "GoHome"},
        {1, false, Qt::MiddleButton, "Navigate(http://music.example/)"},
        {1, true, Qt::LeftButton, "Navigate(http://music.example/)"},
        {2, false, Qt::RightButton, "Navigate(http://forum.example/board)"},
        {2, true, Qt::LeftButton, "Navigate(http://forum.example/board)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << (c.caption ? " caption" : " button"));
        view->calls.clear();
        // Opens the options menu and the search list first, to show that the press on a toolbar
        // piece closes both.
        click(w->BtnOptions);
        click(w->BtnSearch);
        ASSERT_TRUE(w->MnuOptions->isVisible() && searchOpen());
        QWidget* piece = c.caption ? static_cast<QWidget*>(w->LblToolBar[c.index]) : w->BtnToolBar[c.index];
        // Pressing either piece lowers both by 2 pixels, the button from 6 to 8 and the caption
        // from 11 to 13, and runs nothing yet.
        QTest::mousePress(piece, c.button, {}, QPoint(3, 3));
        EXPECT_FALSE(w->MnuOptions->isVisible());
        EXPECT_FALSE(searchOpen());
        EXPECT_EQ(w->BtnToolBar[c.index]->y(), 8);
        EXPECT_EQ(w->LblToolBar[c.index]->y(), 13);
        EXPECT_TRUE(view->calls.isEmpty()) << "nothing runs at the press";
        // Released far from the piece, over the page.
        QTest::mouseRelease(piece, c.button, {}, QPoint(300, 250));
        // After a release at (300, 250), far outside the piece, both pieces are back up and the
        // command has run exactly once.
        EXPECT_EQ(w->BtnToolBar[c.index]->y(), 6);
        EXPECT_EQ(w->LblToolBar[c.index]->y(), 11);
        EXPECT_EQ(view->calls, QStringList{c.call});
    }
}

TEST_F(ToolBarCommandsTest, AdvertisementsTogglesTheOneWindowAndShowsItAgainAfterItsOwnClose) {
    // Each time the advertisements window is shown it navigates to this resource address; the
    // counts below rest on that.
    const QString adsCall = "Navigate(" + LoadResString(104) + ")";
    command(3);
    FrmAdvertisements* ads = w->advertisementsWindow();
    EXPECT_TRUE(ads->isVisible());
    EXPECT_TRUE(w->Advertisements);
    EXPECT_EQ(scripted(ads->SPLBRWSR)->calls, QStringList{adsCall});

    command(3);
    EXPECT_FALSE(ads->isVisible());
    EXPECT_FALSE(w->Advertisements);
    EXPECT_EQ(w->advertisementsWindow(), ads) << "hidden, not destroyed";
    EXPECT_EQ(scripted(ads->SPLBRWSR)->calls.size(), 1) << "hiding loads nothing";

    command(3);
    EXPECT_TRUE(ads->isVisible());
    click(ads->BtnCaption);  // the window's own close button
    EXPECT_FALSE(ads->isVisible());
    EXPECT_FALSE(w->Advertisements);
    command(3);
    EXPECT_TRUE(ads->isVisible());
    EXPECT_TRUE(w->Advertisements);
    // Three showings, three navigations: the first press, the third press and the press after the
    // own close; the hide in between adds none.
    EXPECT_EQ(scripted(ads->SPLBRWSR)->calls, (QStringList{adsCall, adsCall, adsCall}));
    EXPECT_TRUE(view->calls.isEmpty());
}

TEST_F(ToolBarCommandsTest, ChannelsShowsTheOnePickerAgainAfterItsClose) {
    command(4);
    FrmChannels* picker = w->channelsWindow();
    EXPECT_TRUE(picker->isVisible());
    click(picker->BtnCaption);
    EXPECT_FALSE(picker->isVisible());
    // The first press shows the closed picker again and the second leaves it shown; the list check
    // then proves no second picker was made.
    command(4);
    command(4);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(visibleWindows<FrmChannels>(), QList<FrmChannels*>{picker});
}

TEST_F(ToolBarCommandsTest, BuiltInMailOpensOneWindowAndAFreshOneOnceItIsClosed) {
    command(5);
    // A second press while the window is open opens no second one.
    command(5);
    ASSERT_EQ(visibleWindows<FrmMail>().size(), 1);
    QPointer<FrmMail> first = w->mailWindow();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());

    click(first->BtnCaption);  // closing destroys it
    EXPECT_EQ(w->mailWindow(), nullptr) << "a closed window is never shown again";
    command(5);  // before the closed window's destruction has run
    FrmMail* second = w->mailWindow();
    ASSERT_NE(second, nullptr);
    // The new window must differ from the closed one, which still exists until deferred deletion
    // runs below.
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(second->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer turns null once the deferred deletion has destroyed the first window.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(visibleWindows<FrmMail>(), QList<FrmMail*>{second});
    EXPECT_TRUE(second->TxtAddress->text().isEmpty()) << "a fresh window";
    EXPECT_TRUE(view->calls.isEmpty());
}

TEST_F(ToolBarCommandsTest, WebMailOpensAWindowPerPressWithTheSendEMailCaptionCentred) {
    // Mode 1 opens a FrmWindow on the WebMailSite address at each press instead of a FrmMail.
    setMailMode("1");
    command(5);
    ASSERT_EQ(visibleWindows<FrmWindow>().size(), 1);
    FrmWindow* first = visibleWindows<FrmWindow>().first();
    EXPECT_EQ(first->ImgCaption->geometry(), QRect(254, 0, 131, 32)) << "(640 - 131) / 2, half dropped";
    EXPECT_EQ(first->ImgCaption->picture().toImage(), skin::skinPicture("bitmap_203.gif").toImage());
    EXPECT_EQ(scripted(first->SPLBRWSR)->calls, QStringList{"Navigate(http://webmail.example/first)"});

    // The address is read from the file at every press.
    ASSERT_EQ(WriteIniValue(IniPath, "Default Sites", "WebMailSite", "http://webmail.example/second"), "1");
    command(5);
    const QList<FrmWindow*> windows = visibleWindows<FrmWindow>();
    ASSERT_EQ(windows.size(), 2);
    // Takes whichever of the two is not the first window, so nothing depends on the order of the
    // list.
    FrmWindow* second = windows.first() == first ? windows.last() : windows.first();
    EXPECT_EQ(scripted(second->SPLBRWSR)->calls.last(), "Navigate(http://webmail.example/second)");
    EXPECT_EQ(second->ImgCaption->x(), 254);

    // The caption stays centred on its own width as the window grows.
    second->resize(800, 600);
    // (800 - 131) / 2 = 334.5, dropped to 334.
    EXPECT_EQ(second->ImgCaption->x(), 334);
    EXPECT_TRUE(view->calls.isEmpty());
    EXPECT_TRUE(visibleWindows<FrmMail>().isEmpty());

    // A file without the key opens the blank page.
    TempHome::writeFile(IniPath, "[Navigate Mode]\r\nMail=1\r\n");
    command(5);
    ASSERT_EQ(visibleWindows<FrmWindow>().size(), 3);
    // The blank page is searched for among all three windows, again without relying on the list's
    // order.
    bool blank = false;
    for (FrmWindow* p : visibleWindows<FrmWindow>())
        blank |= scripted(p->SPLBRWSR)->calls.last() == "Navigate(about:blank)";
    EXPECT_TRUE(blank);
}

TEST_F(ToolBarCommandsTest, SystemMailAndUnknownModesOpenNoWindow) {
    const struct {
        const char* mode;
        QStringList calls;
    } cases[] = {{"2", {"Navigate(mailto:)"}}, {"3", {}}, {"-1", {}}, {"32767", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        setMailMode(c.mode);
        view->calls.clear();
        const QWidgetList before = QApplication::topLevelWidgets();
        command(5);
        EXPECT_EQ(view->calls, c.calls);
        for (QWidget* t : QApplication::topLevelWidgets())
            EXPECT_TRUE(before.contains(t) || !t->isVisible()) << t->metaObject()->className();
        EXPECT_EQ(w->mailWindow(), nullptr);
    }
}

TEST_F(ToolBarCommandsTest, FullScreenFillsTheMaximizedWindowAndTheSecondPressGivesBackTheFramedOne) {
    w->resize(700, 500);
    command(6);
    EXPECT_TRUE(w->Theater);
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    // The size changes later than the window state, so W and H are read only once the maximized
    // size has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() != QSize(700, 500); }));
    const int W = w->width(), H = w->height();
    auto checkFullScreen = [&] {
        EXPECT_EQ(w->PictNavigate->geometry(), QRect(0, 0, W, 50));
        EXPECT_EQ(w->PictToolBar->geometry(), QRect(0, H - 36, W, 36));
        EXPECT_EQ(w->ImgToolBarRight->x(), W - 60) << "the strip is laid out for T = W";
        EXPECT_EQ(w->PictBrowser->geometry(), QRect(0, 50, W, H - 110));
        // The view overhangs its pane by 2 pixels on every side: W + 4 wide and (H - 110) + 4 = H
        // - 106 high.
        EXPECT_EQ(view->geometry(), QRect(-2, -2, W + 4, H - 106));
        EXPECT_EQ(w->LblTitle->y(), H - 56);
        EXPECT_EQ(w->LblStatus->y(), H - 56);
        EXPECT_EQ(w->PictSearch->pos(), QPoint(W - 141, 10));
        for (QWidget* frame : {w->ImgLeft, w->ImgRight, w->ImgBottom, w->ImgBottomLeft, w->ImgBottomRight})
            EXPECT_TRUE(frame->isHidden());
        EXPECT_TRUE(w->LblProgress->isVisible());
        EXPECT_EQ(w->BtnToolBar[6]->picture().toImage(), skin::skinPicture("bitmap_202.gif").toImage());
        EXPECT_FALSE(w->LblMenu[1]->isEnabled());
        EXPECT_TRUE(w->IcnMenu[0]->isHidden());
    };
    checkFullScreen();

    // Progress shows as a percentage in the label and nothing else changes.
    const bool boxShown = w->PictProgress->isVisible();
    const int barWidth = w->ImgProgress->width();
    // 25 of 200 is 12.5 percent, written with its decimal in the label, while the box and the bar
    // keep their state.
    emit view->ProgressChange(25, 200);
    EXPECT_EQ(w->LblProgress->caption(), "Progress: 12.5%");
    EXPECT_EQ(w->PictProgress->isVisible(), boxShown);
    EXPECT_EQ(w->ImgProgress->width(), barWidth);
    // The logo stands in for the covered options button.
    click(w->ImgLogo);
    EXPECT_TRUE(w->MnuOptions->isVisible());
    click(w->ImgLogo);
    EXPECT_FALSE(w->MnuOptions->isVisible());
    // A size that arrives later keeps the arrangement.
    w->Form_Resize();
    checkFullScreen();

    command(6);
    EXPECT_FALSE(w->Theater);
    EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == QSize(700, 500); }));
    // Back at 700 by 500 with the frame: each pane is 700 - 16 = 684 wide, starting 8 pixels in.
    EXPECT_EQ(w->PictNavigate->geometry(), QRect(8, 76, 684, 50));
    EXPECT_EQ(w->PictToolBar->geometry(), QRect(8, 40, 684, 36));
    EXPECT_EQ(w->PictBrowser->geometry(), QRect(8, 126, 684, 335));
    EXPECT_EQ(w->LblTitle->y(), 469);
    EXPECT_EQ(w->PictSearch->pos(), QPoint(551, 86));
    for (QWidget* frame : {w->ImgLeft, w->ImgRight, w->ImgBottom, w->ImgBottomLeft, w->ImgBottomRight})
        EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(w->LblProgress->isVisible());
    EXPECT_EQ(w->BtnToolBar[6]->picture().toImage(), skin::skinPicture("bitmap_201.gif").toImage());
    EXPECT_TRUE(w->LblMenu[1]->isEnabled());
    EXPECT_FALSE(w->IcnMenu[0]->isHidden());
}

TEST_F(ToolBarCommandsTest, LeavingFullScreenAlwaysGivesTheNormalWindowEvenFromMaximized) {
    // BtnCaption[1] maximizes the window, as the assertion below checks, before full screen is
    // entered.
    click(w->BtnCaption[1]);
    ASSERT_TRUE(w->windowState() & Qt::WindowMaximized);
    command(6);
    EXPECT_TRUE(w->Theater);
    command(6);
    EXPECT_FALSE(w->Theater);
    EXPECT_EQ(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowNoState);
    // The window returns to 640 by 480 in the normal state, not to the maximized size it had
    // before full screen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->size() == QSize(640, 480); }));
    EXPECT_TRUE(w->LblMenu[0]->isEnabled());
}

// Cut, Copy and Paste over the three focus states, with the real clipboard.
TEST_F(ToolBarCommandsTest, EditCommandsActOnWhicheverOfPageAndAddressBoxHadTheFocusLast) {
    enum Focus { None, Page, Box };
    struct Case {
        Focus focus;
        int index;
        QString call;       // what the web view is given
        QString clipboard;  // afterwards
        QString box;        // the address box's text afterwards
    };
    const QString start = "http://example.test/page";
    // With no focus the three commands do nothing. With the page focused they become ExecWB calls
    // on the view. With the box focused they act on its selection "example": 7 cuts it to the
    // clipboard, 8 only copies it, 9 replaces it with "clip".
    const Case cases[] = {
        {None, 7, "", "clip", start},
        {None, 8, "", "clip", start},
        {None, 9, "", "clip", start},
        {Page, 7, "ExecWB(11,0)", "clip", start},
        {Page, 8, "ExecWB(12,0)", "clip", start},
        {Page, 9, "ExecWB(13,0)", "clip", start},
        {Box, 7, "", "example", "http://.test/page"},
        {Box, 8, "", "example", start},
        {Box, 9, "", "clip", "http://clip.test/page"},
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "focus " << c.focus << " command " << c.index);
        // A fresh window for each case: the focus flags only ever go from one to the other.
        TearDown();
        SetUp();
        w->TxtSearch->setText(start);
        QTextCursor cursor = w->TxtSearch->textCursor();
        cursor.setPosition(7);
        cursor.setPosition(14, QTextCursor::KeepAnchor);  // "example"
        w->TxtSearch->setTextCursor(cursor);
        clipboard->setText("clip");
        // The window as loaded, before either control had the focus (showing it may
        // already have focused the box).
        w->Typing = w->Browsing = false;
        if (c.focus == Box) {
            // Clearing the focus first makes setFocus give a fresh focus-in even when showing had
            // already focused the box, so Typing is set again.
            w->TxtSearch->clearFocus();
            w->TxtSearch->setFocus();
            ASSERT_TRUE(w->Typing);
        }
        // The page reports its focus through the GotFocus signal, which sets Browsing.
        if (c.focus == Page) emit view->GotFocus();
        command(c.index);
        EXPECT_EQ(view->calls, c.call.isEmpty() ? QStringList() : QStringList{c.call});
        EXPECT_EQ(clipboard->text(), c.clipboard);
        EXPECT_EQ(w->TxtSearch->text(), c.box);
        EXPECT_EQ(w->Typing, c.focus == Box) << "pressing the toolbar moves no focus";
        EXPECT_EQ(w->Browsing, c.focus == Page);
    }
}

// Ctrl+V in every box of several lines: the clipboard's text goes in, and a clipboard
// that holds no format at all (an X clipboard nobody owns, as at the start of a session)
// gives nothing, where the toolkit's own box would end the program.
TEST_F(ToolBarCommandsTest, CtrlVInEachTextBoxPastesTheTextAndNothingFromAnEmptyClipboard) {
    // The mail window is built straight from the factory rather than by command 5, and deleted at
    // the end; the options dialog lives on the stack.
    FrmMail* mailWindow = w->makeMailWindow();
    platform::ComponentSettingsDialog options(nullptr, "about:blank");
    const std::pair<const char*, QPlainTextEdit*> boxes[] = {{"address box", w->TxtSearch},
                                                             {"mail body", mailWindow->TxtBody},
                                                             {"mail program's arguments", options.mailArguments}};
    mailWindow->show();
    options.show();
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const auto& [name, box] : boxes) {
        SCOPED_TRACE(name);
        box->window()->activateWindow();
        box->setFocus();
        box->setPlainText("ab");
        box->moveCursor(QTextCursor::End);
        // An empty QMimeData leaves the clipboard with no format at all; Ctrl+V must then leave
        // "ab" as it was.
        clipboard->setMimeData(new QMimeData);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), "ab");
        // With text on the clipboard, Ctrl+V inserts "c" at the cursor, which sits at the end.
        clipboard->setText("c");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), "abc");
    }
    delete mailWindow;
}

TEST_F(ToolBarCommandsTest, CutOfAnEmptySelectionStillPutsThatEmptyTextOnTheClipboard) {
    w->TxtSearch->setText("abc");
    w->TxtSearch->clearFocus();
    w->TxtSearch->setFocus();
    ASSERT_TRUE(w->Typing);
    QGuiApplication::clipboard()->setText("before");
    // Cut with the box focused and nothing selected replaces "before" on the clipboard with empty
    // text and leaves "abc" in the box.
    command(7);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasText());
    EXPECT_EQ(data->text(), "");
    EXPECT_EQ(w->TxtSearch->text(), "abc");
}

TEST_F(ToolBarCommandsTest, ChoosingASiteClosesTheListGoesThereNamesItOnTheFaceAndTheFaceGoesAgain) {
    const struct {
        int index;
        QString caption;
        int resource;
        int markTop;
    } cases[] = {{1, "Baidu", 302, 61}, {2, "msn", 303, 80}, {0, "Google", 301, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        view->calls.clear();
        click(w->BtnSearch);
        ASSERT_TRUE(searchOpen());
        skin::SkinLabel* row = w->LblSearcher[c.index];
        // A right-button press is enough to choose: the row drops by 2 and the mark moves to it,
        // while the list stays open until the release.
        QTest::mousePress(row, Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_EQ(row->y(), c.markTop);
        EXPECT_EQ(w->IcnMenu[1]->y(), c.markTop);
        EXPECT_TRUE(searchOpen());
        // Released outside the panel, the choice is still made.
        QTest::mouseRelease(row, Qt::RightButton, {}, QPoint(-300, 200));
        EXPECT_FALSE(searchOpen());
        EXPECT_EQ(row->y(), c.markTop - 2);
        EXPECT_EQ(w->IcnMenu[1]->y(), c.markTop) << "the mark stays where the press put it";
        EXPECT_EQ(w->LblSearch->caption(), c.caption);
        const QString call = "Navigate(" + LoadResString(c.resource) + ")";
        EXPECT_EQ(view->calls, QStringList{call});

        // Clicking the face afterwards navigates to the chosen site again.
        click(w->LblSearch);
        EXPECT_EQ(view->calls, (QStringList{call, call}));
    }
    EXPECT_EQ(LoadResString(302), "www.baidu.com") << "handed over without a scheme";
}

TEST_F(ToolBarCommandsTest, PressingTheFaceClosesTheListFirstAndOnlyExactNamesGoAnywhere) {
    // The three clicks end with both the list and the options menu open, as the assertion checks.
    click(w->BtnSearch);
    click(w->BtnOptions);
    click(w->BtnSearch);
    ASSERT_TRUE(searchOpen() && w->MnuOptions->isVisible());
    // The press on the face closes both at once and lowers it from 7 to 8; it navigates only on
    // the release.
    QTest::mousePress(w->LblSearch, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(searchOpen());
    EXPECT_FALSE(w->MnuOptions->isVisible());
    EXPECT_EQ(w->LblSearch->y(), 8);
    EXPECT_TRUE(view->calls.isEmpty());
    QTest::mouseRelease(w->LblSearch, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w->LblSearch->y(), 7);
    EXPECT_EQ(view->calls, QStringList{"Navigate(" + LoadResString(301) + ")"});

    // Only the exact caption of a site navigates: a change of case, an unknown name or an empty
    // caption gives no call.
    for (const char* other : {"google", "MSN", "Bing", ""}) {
        view->calls.clear();
        w->LblSearch->setCaption(other);
        click(w->LblSearch);
        EXPECT_TRUE(view->calls.isEmpty()) << other;
    }
}

}  // namespace
