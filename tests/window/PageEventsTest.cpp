/*
 * Tests the browser's main window, its pop-up windows, the advertisement window and the channel
 * picker by emitting a scripted web view's page signals and sending mouse events, then checking
 * labels, layout and the calls each view records. The fixture loads settings from an ini file in a
 * temporary home and builds an FrmBrowser whose views all come from one factory. That factory
 * records every view in creation order, so entry 0 is the main window's view and later entries
 * belong to windows it opened. New-window requests go through raiseNewWindow; the status text
 * emitted just before, the page's location and AppSettings.Popup decide where the link goes.
 * TearDown closes any visible pop-ups before deleting the main window.
 */
#include "support/TopLevels.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "browser/FrmBrowser.h"
#include "support/ScriptedWebView.h"
#include "support/TempHome.h"
#include "windows/FrmAdvertisements.h"
#include "windows/FrmChannels.h"
#include "windows/FrmWindow.h"

#include <QApplication>
#include <QImage>
#include <QUrl>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Every scripted view made, in order of creation.
struct Views {
    // Guarded pointers turn null when their view is destroyed, so a closed window's view leaves a
    // null entry here instead of a dangling one.
    std::vector<QPointer<ScriptedWebView>> all;
    WebViewFactory factory() {
        // The lambda captures this, so the Views object must outlive every window built with the
        // factory; the fixture declares it before the browser pointer for that reason.
        return [this](QWidget* parent) -> WebView* {
            auto* v = new ScriptedWebView(parent);
            all.push_back(v);
            return v;
        };
    }
};

// Only the visible FrmWindow top levels count, so a pop-up that was closed drops out of the count
// even before it is deleted.
QList<FrmWindow*> popupWindows() { return visibleWindows<FrmWindow>(); }

// The pointer passing over a widget with no button held.
void hover(QWidget* widget, QPoint at) {
    // With no button held in either the button or buttons argument, the receiver sees a plain
    // hover; sendEvent delivers it synchronously, so the labels can be checked on the next line.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void closeAllPopups() {
    for (FrmWindow* p : popupWindows()) p->close();
    // The short wait lets queued events run, so the next visibility check no longer sees these
    // windows.
    QTest::qWait(10);
}

class PageEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // IniPath is set before loading so that later writes in a test, such as the channel
        // picker's, land in the file the application reads.
        IniPath = home.file("Tessorin.ini");
        settings::loadAppSettings(IniPath);
        w = new FrmBrowser(views.factory());
        // The browser builds exactly one view while it is constructed, so the front entry is the
        // main window's view.
        view = views.all.front();
        w->show();
        // Calls made while constructing and showing the window are dropped, so each test sees only
        // the calls its own events cause.
        view->calls.clear();
    }
    void TearDown() override {
        closeAllPopups();
        delete w;
    }
    bool raiseNewWindow() {
        bool cancel = false;
        // The handler writes its verdict through the pointer; true means the engine's own new
        // window is suppressed.
        emit view->NewWindow2(&cancel);
        return cancel;
    }

    TempHome home;
    Views views;
    FrmBrowser* w = nullptr;
    ScriptedWebView* view = nullptr;
};

TEST_F(PageEventsTest, StatusTitleAddressAndProgress) {
    emit view->StatusTextChange("http://example.com/link");
    EXPECT_EQ(w->LblStatus->caption(), "http://example.com/link");
    emit view->TitleChange("  A title  ");
    EXPECT_EQ(w->LblTitle->caption(), "  A title  ");

    // The address box takes the view's address, not the event's (a redirect).
    view->location = "http://example.com/final";
    // The event carries the requested address, but the box is expected to show view->location,
    // which here differs as a redirect would.
    emit view->NavigateComplete2("http://example.com/requested");
    EXPECT_EQ(w->TxtSearch->text(), "http://example.com/final");
    EXPECT_FALSE(w->PictProgress->isVisible()) << "the first page event hides the box";

    // Neither an empty maximum nor a progress of -1 shows the box or widens the bar past its
    // 1-pixel rest width.
    emit view->ProgressChange(0, 0);
    emit view->ProgressChange(-1, 100);
    EXPECT_FALSE(w->PictProgress->isVisible());
    EXPECT_EQ(w->ImgProgress->width(), 1);

    // Half of 100 gives a 60-pixel bar, and the right cap sits 10 pixels past the bar's width (60
    // to 70).
    emit view->ProgressChange(50, 100);
    EXPECT_TRUE(w->PictProgress->isVisible());
    EXPECT_EQ(w->ImgProgress->width(), 60);
    EXPECT_EQ(w->ImgProgressRight->x(), 70);
    // The bar only grows: after a full load (121) a later 10 of 100 leaves it at 121, with the cap
    // at 131.
    emit view->ProgressChange(100, 100);
    emit view->ProgressChange(10, 100);
    EXPECT_EQ(w->ImgProgress->width(), 121);
    EXPECT_EQ(w->ImgProgressRight->x(), 131);

    // Download completion hides the box and puts the bar back to 1 with the cap at 11.
    emit view->DownloadComplete();
    EXPECT_FALSE(w->PictProgress->isVisible());
    EXPECT_EQ(w->ImgProgress->width(), 1);
    EXPECT_EQ(w->ImgProgressRight->x(), 11);
    // Progress past the maximum followed by document completion still leaves the bar at its rest
    // width.
    emit view->ProgressChange(130, 100);
    emit view->DocumentComplete("x");
    EXPECT_EQ(w->ImgProgress->width(), 1);

    // In full-screen mode progress goes to the text label instead: 1 of 3 shows as
    // 33.3333333333333%.
    w->Theater = true;
    emit view->ProgressChange(1, 3);
    EXPECT_EQ(w->LblProgress->caption(), "Progress: 33.3333333333333%");
    // A finished load and a maximum of 0 are ignored: never "-1%" or "nan%".
    emit view->ProgressChange(-1, 100);
    emit view->ProgressChange(0, 0);
    emit view->ProgressChange(5, 0);
    EXPECT_EQ(w->LblProgress->caption(), "Progress: 33.3333333333333%");
    emit view->ProgressChange(100, 100);
    EXPECT_EQ(w->LblProgress->caption(), "Progress: 100%");
    EXPECT_EQ(w->ImgProgress->width(), 1) << "the bar does not move in full-screen mode";
    EXPECT_FALSE(w->PictProgress->isVisible());
}

TEST_F(PageEventsTest, NewWindowRequestsAreCancelledAndRoutedBySetting) {
    const QString link = "http://example.com/popup";
    emit view->StatusTextChange(link);

    // Setting 3 opens nothing: the request is still cancelled, no view is created and the main
    // view is not navigated.
    AppSettings.Popup = 3;
    EXPECT_TRUE(raiseNewWindow());
    EXPECT_TRUE(popupWindows().isEmpty());
    EXPECT_TRUE(view->calls.isEmpty());
    EXPECT_EQ(views.all.size(), 1u);

    // Setting 2 loads the link in the main view itself.
    AppSettings.Popup = 2;
    EXPECT_TRUE(raiseNewWindow());
    EXPECT_EQ(view->calls, QStringList{"Navigate(" + link + ")"});
    EXPECT_TRUE(popupWindows().isEmpty());

    view->calls.clear();
    // Setting 1 opens a new pop-up window for each request; three requests give three windows,
    // each navigated straight to the link.
    AppSettings.Popup = 1;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(raiseNewWindow());
    ASSERT_EQ(popupWindows().size(), 3);
    for (size_t i = 1; i < views.all.size(); ++i)
        EXPECT_EQ(views.all[i]->calls, QStringList{"Navigate(" + link + ")"})
            << "a window opened at a link never starts on the home page";
    EXPECT_TRUE(view->calls.isEmpty());
    closeAllPopups();

    // Setting 0 routes the link to the advertisement window, which is created and shown on demand
    // and raises the browser's Advertisements flag.
    AppSettings.Popup = 0;
    EXPECT_FALSE(w->Advertisements);
    EXPECT_TRUE(raiseNewWindow());
    FrmAdvertisements* ads = w->advertisementsWindow();
    EXPECT_TRUE(ads->isVisible());
    EXPECT_TRUE(w->Advertisements);
    EXPECT_EQ(static_cast<ScriptedWebView*>(ads->SPLBRWSR)->calls, QStringList{"Navigate(" + link + ")"});
}

TEST_F(PageEventsTest, ScriptRequestsAndCapitalSchemesOpenNothingChmAlwaysGoesToAdvertisements) {
    // Plain status text, an upper-case scheme and a script address open nothing under any of the
    // four settings, yet each request is still cancelled.
    for (const char* status : {"Done", "HTTP://EXAMPLE.COM/", "javascript:open()"}) {
        emit view->StatusTextChange(QString::fromLatin1(status));
        for (int popup : {0, 1, 2, 3}) {
            AppSettings.Popup = static_cast<qint16>(popup);
            EXPECT_TRUE(raiseNewWindow());
        }
    }
    EXPECT_TRUE(popupWindows().isEmpty());
    EXPECT_TRUE(view->calls.isEmpty());
    EXPECT_FALSE(w->Advertisements);
    EXPECT_EQ(views.all.size(), 1u) << "no window was even created";

    // A local help file opens only from a local page, and then always in the
    // advertisement window.
    AppSettings.Popup = 3;
    // A help file linked from a web page is refused even with setting 3.
    view->location = "http://site.example/page";
    emit view->StatusTextChange("file:///C:/help/manual.chm");
    EXPECT_TRUE(raiseNewWindow());
    EXPECT_FALSE(w->Advertisements);
    // From a local page the same help link opens the advertisement window despite setting 3.
    view->location = "file:///C:/help/index.html";
    EXPECT_TRUE(raiseNewWindow());
    EXPECT_TRUE(w->Advertisements);
    EXPECT_TRUE(w->advertisementsWindow()->isVisible());
}

TEST_F(PageEventsTest, PopupWindowLaysOutHandlesItsPageAndOpensFurtherPopups) {
    AppSettings.Popup = 1;
    emit view->StatusTextChange("http://example.com/one");
    raiseNewWindow();
    ASSERT_EQ(popupWindows().size(), 1);
    QPointer<FrmWindow> p = popupWindows().front();
    auto* pv = static_cast<ScriptedWebView*>(p->SPLBRWSR);

    // A pop-up opens at 640 by 480 at the top-left of the screen's available area.
    EXPECT_EQ(p->size(), QSize(640, 480));
    EXPECT_EQ(p->pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    EXPECT_EQ(p->windowTitle(), "Tessorin");
    EXPECT_EQ(p->BtnNavigate[5]->x(), 584);
    EXPECT_EQ(p->TxtSearch->width(), 282);
    EXPECT_EQ(p->LblAddress->caption(), "Address:");
    EXPECT_EQ(pv->geometry(), QRect(-2, -2, 628, 355));
    EXPECT_FALSE(p->PictProgress->isVisible());

    // Widening by 100 moves the home button and widens the address box by the same 100 pixels.
    p->resize(740, 480);
    EXPECT_EQ(p->BtnNavigate[5]->x(), 684);
    EXPECT_EQ(p->TxtSearch->width(), 382);
    EXPECT_EQ(p->LblStatus->geometry(), QRect(286, 449, 254, 16));
    // Below the 640 minimum width the layout keeps its last positions, here those of the 740-wide
    // window.
    p->resize(639, 600);
    EXPECT_EQ(p->BtnNavigate[5]->x(), 684) << "below the minimum nothing moves";

    // Its own page events.
    emit pv->TitleChange("Popup page");
    emit pv->ProgressChange(50, 100);
    EXPECT_EQ(p->LblTitle->caption(), "Popup page");
    EXPECT_TRUE(p->PictProgress->isVisible());
    EXPECT_EQ(p->ImgProgress->width(), 60);
    // The pop-up's bar obeys the same rules as the main window's: a load beyond the maximum does
    // not take it past 121.
    emit pv->ProgressChange(100, 100);
    emit pv->ProgressChange(130, 100);
    EXPECT_EQ(p->ImgProgress->width(), 121);
    EXPECT_EQ(p->ImgProgressRight->x(), 131);
    pv->location = "http://example.com/final";
    // The event's own address is ignored; the box takes pv->location.
    emit pv->NavigateComplete2("ignored");
    EXPECT_EQ(p->TxtSearch->text(), "http://example.com/final");
    EXPECT_FALSE(p->PictProgress->isVisible());
    EXPECT_EQ(p->ImgProgress->width(), 121) << "navigate-complete leaves the bar";
    // Only document completion puts the bar back to its rest width.
    emit pv->DocumentComplete("x");
    EXPECT_EQ(p->ImgProgress->width(), 1);
    EXPECT_EQ(p->ImgProgressRight->x(), 11);

    // The house button, and a further pop-up whatever the setting says: at the link
    // under the pointer, or at its home page while the status shows the page's state.
    pv->calls.clear();
    QTest::mouseClick(p->BtnNavigate[5], Qt::LeftButton);
    EXPECT_EQ(pv->calls, QStringList{"GoHome"});
    // A pop-up opens further pop-ups whatever the setting, so 3 here still yields a new window.
    AppSettings.Popup = 3;
    emit pv->StatusTextChange("http://example.com/next");
    bool cancel = false;
    emit pv->NewWindow2(&cancel);
    EXPECT_TRUE(cancel);
    ASSERT_EQ(popupWindows().size(), 2);
    EXPECT_EQ(views.all.back()->calls, QStringList{"Navigate(http://example.com/next)"});
    // With page-state text such as Done in the status bar, the new pop-up goes to its home page
    // rather than navigating.
    emit pv->StatusTextChange("Done");
    emit pv->NewWindow2(&cancel);
    ASSERT_EQ(popupWindows().size(), 3);
    EXPECT_EQ(views.all.back()->calls, QStringList{"GoHome"});

    // Status text that spells a script address opens nothing.
    emit pv->StatusTextChange("javascript:steal()");
    // The request for a script address is refused, so the count stays at 3.
    emit pv->NewWindow2(&cancel);
    EXPECT_EQ(popupWindows().size(), 3);

    // The close button destroys the window and its view.
    QPointer<ScriptedWebView> pvAlive = pv;
    QTest::mouseClick(p->BtnCaption, Qt::LeftButton);
    // Closing destroys the window later rather than at once, so the test polls the guarded pointer
    // for up to 2 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.isNull(); }, 2000));
    EXPECT_TRUE(pvAlive.isNull());
    EXPECT_EQ(popupWindows().size(), 2);
}

// The advertisement window first opens beside the main window when the screen has room,
// so that it covers none of its buttons.
TEST_F(PageEventsTest, TheAdvertisementWindowOpensBesideTheMainWindow) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The check needs room for a 400-wide main window plus the 240-wide advertisement window side
    // by side.
    ASSERT_GE(area.width(), 400 + 240);
    w->setGeometry(area.left(), area.top() + 10, 400, 300);
    FrmAdvertisements* ads = w->advertisementsWindow();
    ads->show();
    // The window's left edge is the main window's right edge (left + 400), at the same top, with
    // its fixed 240 by 320 size.
    EXPECT_EQ(ads->geometry(), QRect(area.left() + 400, area.top() + 10, 240, 320));
    EXPECT_FALSE(ads->geometry().intersects(w->geometry()));
}

TEST_F(PageEventsTest, AdvertisementWindowRulesAndTwoStepClose) {
    FrmAdvertisements* ads = w->advertisementsWindow();
    // The accessor creates the window once and returns the same object afterwards.
    EXPECT_EQ(ads, w->advertisementsWindow()) << "one instance";
    ads->show();
    w->Advertisements = true;
    auto* av = static_cast<ScriptedWebView*>(ads->SPLBRWSR);
    EXPECT_EQ(ads->size(), QSize(240, 320));
    EXPECT_EQ(ads->windowTitle(), "Advertisements");
    EXPECT_EQ(ads->ImgCaption->x(), 39);
    EXPECT_EQ(av->geometry(), QRect(-2, -2, 228, 209));

    // Its own (local) page showing: new-window links go to the main window.
    av->location = "file:///pages/advertisements.html";
    // The window is on its own page only while both its title and its local location match; then
    // new-window links go to the main view.
    emit av->TitleChange(FrmAdvertisements::kAdvertisementTitle);
    emit av->StatusTextChange("file:///pages/forum.html");
    bool cancel = false;
    emit av->NewWindow2(&cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(view->calls, QStringList{"Navigate(file:///pages/forum.html)"});
    EXPECT_TRUE(av->calls.isEmpty());

    // The grip keeps the width at 240 while that page shows.
    ads->Chrome.pointer = [] { return QPoint(500, 500); };
    // The grip reads the pointer through Chrome.pointer, so the stub supplies global positions:
    // moving from (500,500) to (600,550) adds 50 to the height (320 to 370) and nothing to the
    // width.
    QTest::mousePress(ads->ImgBottomRight, Qt::LeftButton);
    ads->Chrome.pointer = [] { return QPoint(600, 550); };
    QTest::mouseMove(ads->ImgBottomRight, QPoint(5, 5));
    EXPECT_EQ(ads->size(), QSize(240, 370));
    QTest::mouseRelease(ads->ImgBottomRight, Qt::LeftButton);

    // Any other page: the window itself, and the width follows the grip.
    view->calls.clear();
    emit av->TitleChange("Something else");
    emit av->StatusTextChange("Done");
    emit av->NewWindow2(&cancel);
    // On any other page the window handles the request itself and navigates to whatever the status
    // text holds, even Done.
    EXPECT_EQ(av->calls, QStringList{"Navigate(Done)"});
    EXPECT_TRUE(view->calls.isEmpty());
    emit av->StatusTextChange("vbscript:evil");
    emit av->NewWindow2(&cancel);
    EXPECT_EQ(av->calls.size(), 1) << "script text is never loaded";
    ads->Chrome.pointer = [] { return QPoint(600, 550); };
    QTest::mousePress(ads->ImgBottomRight, Qt::LeftButton);
    ads->Chrome.pointer = [] { return QPoint(660, 560); };
    QTest::mouseMove(ads->ImgBottomRight, QPoint(5, 5));
    // Now the width follows the grip too: 60 across and 10 down take 240 by 370 to 300 by 380, and
    // the status label moves to 30 above the bottom.
    EXPECT_EQ(ads->size(), QSize(300, 380));
    QTest::mouseRelease(ads->ImgBottomRight, Qt::LeftButton);
    EXPECT_EQ(ads->LblStatus->y(), 350);

    // Close: the flag drops at the press, the window goes at the release.
    QTest::mousePress(ads->BtnCaption, Qt::LeftButton);
    // Pressing the close button clears the flag at once while the window stays shown until
    // release.
    EXPECT_FALSE(w->Advertisements);
    EXPECT_TRUE(ads->isVisible());
    // Release at a point away from the press position still hides the window.
    QTest::mouseRelease(ads->BtnCaption, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(ads->isVisible());
    EXPECT_EQ(ads, w->advertisementsWindow()) << "hidden, not destroyed";
}

TEST_F(PageEventsTest, ChannelPickerHoverReadsTheFileNavigationUsesStartupAddresses) {
    FrmChannels* picker = w->channelsWindow();
    picker->show();
    EXPECT_EQ(picker->pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    EXPECT_EQ(picker->size(), QSize(220, 320));
    // Channels 1, 2, 3 on the top row, 4, 5, 6 in the middle, 7, 8, 9 at the bottom.
    const QPoint grid[10] = {{},        {16, 128},  {84, 128}, {152, 128}, {16, 192},
                             {84, 192}, {152, 192}, {16, 256}, {84, 256},  {152, 256}};
    // grid[0] is left empty so the channel number indexes it directly; the buttons are 52 by 48 on
    // a 68 by 64 pitch.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(picker->BtnChannel[i]->geometry(), QRect(grid[i], QSize(52, 48))) << i;

    // No name and no address sections.
    TempHome::writeFile(IniPath, "[Navigate Mode]\r\nPopup=0\r\n");
    hover(picker->BtnChannel[5], QPoint(10, 10));
    EXPECT_EQ(picker->LblChannelNo->caption(), "Channel5");
    EXPECT_EQ(picker->LblChannelName->caption(), QString::fromUtf8("Kestrune在线"));
    EXPECT_EQ(picker->LblChannelURL->caption(), LoadResString(101));

    // Only the name missing: the address comes from the file; a new name shows at once.
    TempHome::writeFile(IniPath, "[Channel URL]\r\nChannel5=http://five.example/\r\n");
    hover(picker->BtnChannel[5], QPoint(12, 12));
    EXPECT_EQ(picker->LblChannelURL->caption(), "http://five.example/");
    // The name is read again on each hover, so a value written after the last hover shows without
    // reloading settings.
    WriteIniValue(IniPath, "Channel Name", "Channel5", QString::fromUtf8("新名字"));
    hover(picker->BtnChannel[5], QPoint(14, 14));
    EXPECT_EQ(picker->LblChannelName->caption(), QString::fromUtf8("新名字"));

    // Press on channel 3, release outside: the main window goes to the start-up address.
    AppSettings.ChannelURL[3] = "http://three.example/";
    // The pressed button hides its picture and shows it again on release.
    QTest::mousePress(picker->BtnChannel[3], Qt::LeftButton);
    EXPECT_FALSE(picker->BtnChannel[3]->pictureShown());
    // Release far outside the button still navigates, and it uses the address loaded at start-up
    // in AppSettings.ChannelURL, not the file's current value.
    QTest::mouseRelease(picker->BtnChannel[3], Qt::LeftButton, {}, QPoint(-60, 120));
    EXPECT_TRUE(picker->BtnChannel[3]->pictureShown());
    EXPECT_EQ(view->calls, QStringList{"Navigate(http://three.example/)"});
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->LblChannelNo->caption(), "Channel5") << "the labels keep the last hovered channel";

    // The caption button only hides the picker; the same instance is returned afterwards with its
    // labels unchanged.
    QTest::mouseClick(picker->BtnCaption, Qt::LeftButton);
    EXPECT_FALSE(picker->isVisible());
    picker->show();
    EXPECT_EQ(picker->LblChannelName->caption(), QString::fromUtf8("新名字"));
    EXPECT_EQ(picker, w->channelsWindow());
}

// The pop-up and advertisement windows open a local file only for a local page: a web
// page's new-window link to a file of this machine goes nowhere.
TEST_F(PageEventsTest, SecondaryWindowsFollowLocalFileLinksOnlyFromLocalPages) {
    AppSettings.Popup = 1;
    emit view->StatusTextChange("http://example.com/one");
    raiseNewWindow();
    ASSERT_EQ(popupWindows().size(), 1);
    FrmWindow* popup = popupWindows().front();
    auto* pv = static_cast<ScriptedWebView*>(popup->SPLBRWSR);
    FrmAdvertisements* ads = w->advertisementsWindow();
    auto* av = static_cast<ScriptedWebView*>(ads->SPLBRWSR);
    // Sets the page's location and the link in the status text, raises a request and expects it to
    // be cancelled whether or not anything opens.
    auto request = [](ScriptedWebView* v, const QString& page, const QString& link) {
        v->location = page;
        emit v->StatusTextChange(link);
        bool cancel = false;
        emit v->NewWindow2(&cancel);
        EXPECT_TRUE(cancel);
    };

    // A file scheme in either case and a bare path are all refused for the remote pages of both
    // the pop-up and the advertisement window.
    for (const char* link : {"file:///etc/passwd", "FILE:///etc/passwd", "/etc/passwd"}) {
        request(pv, "https://site.example/", QString::fromLatin1(link));
        request(av, "http://site.example/", QString::fromLatin1(link));
    }
    EXPECT_EQ(popupWindows().size(), 1) << "no pop-up window for a remote page's file link";
    EXPECT_TRUE(av->calls.isEmpty());

    // From a local page the pop-up opens another pop-up and the advertisement window loads the
    // file itself.
    request(pv, "file:///home/user/a.html", "file:///home/user/b.html");
    ASSERT_EQ(popupWindows().size(), 2);
    request(av, "file:///home/user/a.html", "file:///home/user/b.html");
    EXPECT_EQ(av->calls, QStringList{"Navigate(file:///home/user/b.html)"});
}

// Texts from pages and from the file that look like markup show as they stand, and an
// image address in one loads nothing (the label would grow to the picture's height).
TEST_F(PageEventsTest, OutsideTextsShowLiterallyInEveryLabel) {
    const QString picture = home.file("big.png");
    // The 300-pixel picture is real, so a label that rendered the markup as rich text would grow
    // past the 100-pixel height checked below.
    QImage(300, 300, QImage::Format_RGB32).save(picture);
    const QString markup = "<b>bold</b> <img src=\"" + QUrl::fromLocalFile(picture).toString() + "\">";
    auto literal = [&](skin::SkinLabel* label) {
        EXPECT_EQ(label->caption(), markup);
        // The label's size must fit the whole raw text on one short line.
        EXPECT_LT(label->sizeHint().height(), 100);
        EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(markup));
    };

    emit view->StatusTextChange(markup);
    literal(w->LblStatus);
    AppSettings.Popup = 1;
    emit view->StatusTextChange("http://example.com/one");
    raiseNewWindow();
    ASSERT_EQ(popupWindows().size(), 1);
    FrmWindow* popup = popupWindows().front();
    emit static_cast<ScriptedWebView*>(popup->SPLBRWSR)->StatusTextChange(markup);
    literal(popup->LblStatus);
    FrmAdvertisements* ads = w->advertisementsWindow();
    emit static_cast<ScriptedWebView*>(ads->SPLBRWSR)->StatusTextChange(markup);
    literal(ads->LblStatus);

    // The name is written to the ini file before the picker is asked to show it.
    ASSERT_EQ(WriteIniValue(IniPath, "Channel Name", "Channel1", markup), "1");
    FrmChannels* picker = w->channelsWindow();
    // Calling the hover handler directly shows channel 1's labels without sending a mouse event.
    picker->BtnChannel_MouseMove(1);
    literal(picker->LblChannelName);
}

}  // namespace
