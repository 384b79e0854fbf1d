/*
 * These tests cover the two start-up windows. The first is the splash, which loads the settings
 * file, grows a progress bar on each tick of its TmrLoad timer and then hands over to a main
 * window built by the factory lambda it is given. The second is the FrmBrowser main window, which
 * sizes, centres and lays itself out from that file. Each test works in a fresh TempHome, but
 * IniPath and AppSettings are globals that carry over between tests, so each test sets or resets
 * the values it checks. Splash tests either stop TmrLoad and call TmrLoad_Timer by hand, or show
 * the splash and let the event loop drive it through QTest::qWaitFor. ScriptedWebView records each
 * call made on the web view as a string in its calls list.
 */
#include "app/FrmSplash.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "browser/FrmBrowser.h"
#include "support/ScriptedWebView.h"
#include "support/DefaultFile.h"
#include "support/TempHome.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The factory lambda counts its calls and records whether TmrLoad was already stopped when it ran.
// It captures splash by reference, so it sees the QPointer assigned just below; it runs only from
// a tick, after that assignment.
TEST(FrmSplash, LoadsTheSettingsThenGrowsTheBarAndHandsOverOnce) {
    TempHome home;
    const QString ini = home.file("Tessorin.ini");
    int created = 0;
    bool timerStoppedFirst = false;
    // A QPointer turns null when the splash deletes itself after the hand-over, which the last
    // checks rely on.
    QPointer<FrmSplash> splash;
    QWidget* main = nullptr;
    splash = new FrmSplash(
        [&] {
            ++created;
            timerStoppedFirst = !splash->TmrLoad.isActive();
            main = new QWidget;
            return main;
        },
        ini, settings::userSettingsFile());
    // Stopping the timer right after construction keeps real ticks from interleaving with the
    // hand-driven ones.
    splash->TmrLoad.stop();  // the test gives the ticks itself

    // The settings are there before the first tick.
    EXPECT_EQ(IniPath, ini);
    // No file existed, so construction wrote the default contents to it before any tick.
    EXPECT_EQ(TempHome::readFile(ini), handWrittenDefaultFile());
    EXPECT_EQ(splash->ImgProgress->width(), 1);
    // The right cap sits at 92 plus the bar width, so a 1-pixel bar puts it at 93.
    EXPECT_EQ(splash->ImgProgressRight->x(), 93);
    EXPECT_EQ(splash->size(), QSize(320, 320));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);

    // Each tick widens the bar by one pixel. After 134 ticks it is 135 wide and the cap is at 92 +
    // 135 = 227, and the factory is never called while the bar is still growing.
    for (int tick = 1; tick <= 134; ++tick) {
        splash->TmrLoad_Timer();
        ASSERT_EQ(splash->ImgProgress->width(), 1 + tick);
        ASSERT_EQ(splash->ImgProgressRight->x(), 92 + splash->ImgProgress->width());
        ASSERT_EQ(created, 0) << "tick " << tick;
    }
    EXPECT_EQ(splash->ImgProgress->width(), 135);
    EXPECT_EQ(splash->ImgProgressRight->x(), 227);

    splash->TmrLoad_Timer();  // the 135th tick finds the bar full
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(timerStoppedFirst);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(splash->isVisible());
    // Lets the event loop run so the splash's removal of itself can finish.
    QTest::qWait(20);
    EXPECT_TRUE(splash.isNull()) << "the splash window unloads itself";
    // The factory returned a widget with no parent, so the test deletes it.
    delete main;
}

// The splash's load reads every start-up value from an existing file, and changes it not.
TEST(FrmSplash, ReadsEveryStartUpValueFromAnExistingFile) {
    TempHome home;
    const QString ini = home.file("Tessorin.ini");
    // Nine channel URLs, two sites and two navigate-mode numbers, written with CRLF line endings.
    QByteArray file = "[Channel URL]\r\n";
    for (int i = 1; i <= 9; ++i)
        file += "Channel" + QByteArray::number(i) + "=http://channel" + QByteArray::number(i) + ".example/\r\n";
    file +=
        "[Default Sites]\r\nMusicSite=http://music.example/\r\nForumSite=http://forum.example/\r\n"
        "[Navigate Mode]\r\nPopup=2\r\nMail=1\r\n";
    TempHome::writeFile(ini, file);
    // Clearing AppSettings makes sure every checked value can only have come from the file.
    AppSettings = {};
    auto* splash = new FrmSplash([] { return new QWidget; }, ini, settings::userSettingsFile());
    splash->TmrLoad.stop();
    EXPECT_EQ(IniPath, ini);
    EXPECT_EQ(AppSettings.MusicSite, "http://music.example/");
    EXPECT_EQ(AppSettings.ForumSite, "http://forum.example/");
    EXPECT_EQ(AppSettings.Popup, 2);
    EXPECT_EQ(AppSettings.Mail, 1);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(AppSettings.ChannelURL[i], QString("http://channel%1.example/").arg(i));
    // Loading leaves the existing file byte-for-byte as written.
    EXPECT_EQ(TempHome::readFile(ini), file);
    // The timer was stopped and no tick ran, so the splash never hands over and is deleted here.
    delete splash;
}

TEST(FrmSplash, ItsOwnTimerCreatesTheMainWindowExactlyOnce) {
    TempHome home;
    int created = 0;
    QWidget* main = nullptr;
    QPointer<FrmSplash> splash = new FrmSplash(
        [&] {
            ++created;
            main = new QWidget;
            return main;
        },
        home.file("Tessorin.ini"), settings::userSettingsFile());
    splash->show();
    // Each wait spins the event loop for up to 10 seconds, so the splash's real timer drives it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return created > 0; }, 10000));
    // Once the splash is gone no tick of its timer can come any more.
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 10000));
    // The count is still 1 after the splash is gone, so no later tick asked again.
    EXPECT_EQ(created, 1);
    delete main;
}

// Where the main window cannot be made (its engine will not load), the splash asks once
// and goes; its captions came after its first drawing all the same.
TEST(FrmSplash, GoesWhenNoMainWindowCanBeMadeAndShowsItsCaptionsAfterItsFirstDrawing) {
    TempHome home;
    int asked = 0;
    QString caption;  // the splash's second caption when the main window was asked for
    QPointer<FrmSplash> splash;
    splash = new FrmSplash(
        [&]() -> QWidget* {
            ++asked;
            if (splash && splash->LblCopyright[1]) caption = splash->LblCopyright[1]->text();
            return nullptr;
        },
        home.file("Tessorin.ini"), settings::userSettingsFile());
    // Before the first show no caption labels exist yet.
    EXPECT_EQ(splash->LblCopyright[0], nullptr);
    splash->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked > 0; }, 10000));
    EXPECT_EQ(caption, "Tessorin and its skin are free to use and share.");
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 10000));
    // The extra 100 ms gives any second request a chance to show up before the count is checked.
    QTest::qWait(100);
    EXPECT_EQ(asked, 1);
}

// The shown splash builds the main window while it plays: the home page is asked for
// before the main window shows, the time the build takes is made up by the bar, and the
// hand-over still shows that one window, at its stored size.
TEST(FrmSplash, BuildsTheMainWindowBehindItsAnimationAndHandsItOverOnce) {
    TempHome home;
    const QString ini = home.file("Tessorin.ini");
    // The stored size, 700×520, is what the handed-over window must end up with.
    TempHome::writeFile(ini, "[Navigate Mode]\r\nStartupWidth=700\r\nStartupHeight=520\r\n");
    int created = 0, widthAtCreation = 0;
    bool hiddenWithHomeRequested = false;
    ScriptedWebView* view = nullptr;
    QPointer<FrmBrowser> main;
    QPointer<FrmSplash> splash;
    QElapsedTimer since;  // started before the splash's own clock
    since.start();
    splash = new FrmSplash(
        [&] {
            ++created;
            widthAtCreation = splash->ImgProgress->width();
            main = new FrmBrowser(ScriptedWebView::factory(&view));
            // True only when the new browser is still hidden and its view has received exactly one
            // call, GoHome.
            hiddenWithHomeRequested = !main->isVisible() && view->calls == QStringList{"GoHome"};
            // Blocks the GUI thread for 300 ms, so no ticks are handled during the build.
            QThread::msleep(300);  // an engine that is slow to start
            return main;
        },
        ini, settings::userSettingsFile());
    splash->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return created > 0; }, 10000));
    EXPECT_TRUE(splash->isVisible());
    EXPECT_LT(widthAtCreation, 135) << "built while the bar grows";
    EXPECT_TRUE(hiddenWithHomeRequested) << "the home page is asked for before the window shows";

    // The bar keeps to its clock: the 300 ms spent building come back at the next tick.
    // It is never ahead of its clock either (a pixel each 10 ms): no jump to full.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return splash.isNull() || splash->ImgProgress->width() != widthAtCreation; }, 5000));
    if (splash) {
        // At one pixel per 10 ms, 300 ms is 30 pixels behind. The test demands a catch-up of at
        // least 25 pixels, capped at the full width of 135.
        EXPECT_GE(splash->ImgProgress->width(), std::min(135, widthAtCreation + 25));
        // Worked bound: at 500 ms elapsed the bar may be at most 2 + 50 = 52 wide. Because since
        // started before the splash, the bound is loose rather than strict.
        EXPECT_LE(splash->ImgProgress->width(), 2 + since.elapsed() / 10);
    }
    int aheadBy = 0;
    QTimer watch;
    // Sampling every 5 ms keeps the largest amount by which the bar ever exceeded that clock
    // bound.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (splash) aheadBy = std::max<int>(aheadBy, splash->ImgProgress->width() - 2 - since.elapsed() / 10);
    });
    watch.start(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 10000));
    watch.stop();
    EXPECT_LE(aheadBy, 0) << "the bar ran ahead of its clock";
    // 1340 ms is 134 ticks of 10 ms, the least time the bar needs to fill.
    EXPECT_GE(since.elapsed(), 1340) << "handed over before the bar could fill";
    EXPECT_EQ(created, 1);
    ASSERT_FALSE(main.isNull());
    EXPECT_TRUE(main->isVisible());
    // The browser took its size from the StartupWidth and StartupHeight written above.
    EXPECT_EQ(main->size(), QSize(700, 520));
    EXPECT_EQ(view->calls, QStringList{"GoHome"}) << "one load, started behind the splash";
    delete main;
}

TEST(FrmSplash, StartsWhenTheSettingsFolderCannotHoldTheFile) {
    TempHome home;
    // A folder with the file's name means the file cannot be created there, so the splash falls
    // back to the user settings file and writes the defaults to it.
    QDir(home.path()).mkdir("Tessorin.ini");
    QWidget* main = nullptr;
    auto* splash =
        new FrmSplash([&] { return main = new QWidget; }, home.file("Tessorin.ini"), settings::userSettingsFile());
    EXPECT_EQ(IniPath, settings::userSettingsFile());
    EXPECT_EQ(TempHome::readFile(IniPath), handWrittenDefaultFile());
    splash->TmrLoad.stop();
    // 134 ticks fill the bar and the 135th hands over.
    for (int i = 0; i < 135; ++i) splash->TmrLoad_Timer();
    EXPECT_NE(main, nullptr);
    delete main;
}

// One start-up size case for FrmBrowserLoad.
struct LoadCase {
    const char* name;
    const char* file;  // nullptr: no settings file
    // Size expected before it is fitted to the screen.
    QSize expected;
};

class FrmBrowserLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(FrmBrowserLoad, SizesCentresGoesHomeAndClearsItsFlags) {
    const LoadCase& c = GetParam();
    TempHome home;
    // No splash runs in these tests, so the test sets the global path itself.
    IniPath = home.file("Tessorin.ini");
    if (c.file) TempHome::writeFile(IniPath, c.file);
    ScriptedWebView* view = nullptr;
    // Snapshot of the stored file, compared later to prove the browser wrote nothing back.
    const QByteArray stored = c.file ? TempHome::readFile(IniPath) : QByteArray();
    FrmBrowser w(ScriptedWebView::factory(&view));
    // A size the screen cannot hold is fitted into it, caption and all.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // boundedTo takes the smaller value of each dimension, so 6000×5000 becomes the available
    // area's size.
    EXPECT_EQ(w.size(), c.expected.boundedTo(area.size()));
    EXPECT_TRUE(area.contains(w.geometry())) << "the caption and its buttons are on the screen";
    // Centred to within one pixel Manhattan distance, which allows for rounding on odd sizes.
    EXPECT_LE((w.geometry().center() - area.center()).manhattanLength(), 1);
    if (c.file) {
        EXPECT_EQ(TempHome::readFile(IniPath), stored) << "nothing is written back at the start";
    }
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->calls, QStringList{"GoHome"});
    EXPECT_FALSE(w.Theater);
    EXPECT_FALSE(w.Advertisements);
    EXPECT_FALSE(w.Browsing);
    EXPECT_FALSE(w.Typing);
    EXPECT_EQ(w.windowTitle(), "Tessorin");
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    if (!c.file) {
        EXPECT_FALSE(QFileInfo::exists(IniPath)) << "the main window only reads the file";
    }
}

// Each invalid value falls back to 640 or 480 on its own dimension: letters, values beyond 16
// bits, zero or negative, and fractions. So 800.5 with 600 gives 640×600, while oversized cases
// keep their value until fitted to the screen.
const LoadCase kLoadCases[] = {
    {"no_file", nullptr, {640, 480}},
    {"stored_1024x768", "[Navigate Mode]\r\nStartupWidth=1024\r\nStartupHeight=768\r\n", {1024, 768}},
    {"width_600", "[Navigate Mode]\r\nStartupWidth=600\r\n", {600, 480}},
    {"letters", "[Navigate Mode]\r\nStartupWidth=wide\r\nStartupHeight=tall\r\n", {640, 480}},
    {"beyond_16_bits", "[Navigate Mode]\r\nStartupWidth=70000\r\nStartupHeight=-40000\r\n", {640, 480}},
    {"no_size", "[Navigate Mode]\r\nStartupWidth=0\r\nStartupHeight=-5\r\n", {640, 480}},
    {"fraction", "[Navigate Mode]\r\nStartupWidth=800.5\r\nStartupHeight=600\r\n", {640, 600}},
    {"larger_than_the_screen", "[Navigate Mode]\r\nStartupWidth=6000\r\nStartupHeight=5000\r\n", {6000, 5000}},
    {"wider_than_the_screen", "[Navigate Mode]\r\nStartupWidth=6000\r\nStartupHeight=500\r\n", {6000, 500}},
};

// The lambda names each instantiated test after its case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, FrmBrowserLoad, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrmBrowser, HoldsItsWholeInventoryAtTheDesignPositions) {
    TempHome home;
    IniPath = home.file("Tessorin.ini");
    // 600 wide: below the layout's minimum, so every piece keeps its design position.
    TempHome::writeFile(IniPath, "[Navigate Mode]\r\nStartupWidth=600\r\n");
    ScriptedWebView* view = nullptr;
    FrmBrowser w(ScriptedWebView::factory(&view));

    // Each entry pairs a geometry in parent coordinates with a name used in failure messages.
    struct Piece {
        const char* name;
        QWidget* widget;
        QRect rect;
    } pieces[] = {
        {"ImgTopLeft", w.ImgTopLeft, {0, 0, 84, 40}},
        {"ImgTopRight", w.ImgTopRight, {550, 0, 90, 40}},
        {"ImgCaption", w.ImgCaption, {206, 0, 227, 32}},
        {"BtnCaption(0)", w.BtnCaption[0], {9, 11, 20, 20}},
        {"BtnCaption(1)", w.BtnCaption[1], {34, 11, 20, 20}},
        {"BtnCaption(2)", w.BtnCaption[2], {59, 11, 20, 20}},
        {"BtnOptions", w.BtnOptions, {554, 12, 74, 17}},
        {"ImgBottomLeft", w.ImgBottomLeft, {0, 441, 100, 39}},
        {"ImgBottomRight", w.ImgBottomRight, {570, 441, 70, 39}},
        {"PictToolBar", w.PictToolBar, {8, 40, 624, 36}},
        {"PictNavigate", w.PictNavigate, {8, 76, 624, 50}},
        {"PictBrowser", w.PictBrowser, {8, 126, 624, 315}},
        {"SPLBRWSR", view, {-2, -2, 628, 319}},
        {"PictProgress", w.PictProgress, {461, 447, 141, 20}},
        {"PictSearch", w.PictSearch, {491, 86, 88, 30}},
        {"MnuOptions", w.MnuOptions, {650, 32, 135, 285}},
        {"ImgSeparator(2)", w.ImgSeparator[2], {197, 447, 3, 21}},
        {"ImgSeparator(3)", w.ImgSeparator[3], {450, 447, 3, 21}},
        {"TxtSearch", w.TxtSearch, {176, 18, 219, 18}},
        {"ImgLogo", w.ImgLogo, {581, 6, 38, 38}},
        {"BtnNavigate(4)", w.BtnNavigate[4], {443, 10, 30, 30}},
        {"ImgToolBarRight", w.ImgToolBarRight, {564, 0, 60, 36}},
        {"ImgProgress", w.ImgProgress, {10, 4, 101, 13}},
        {"LblSearcher(2)", w.LblSearcher[2], {32, 78, 68, 16}},
        {"IcnMenu(1)", w.IcnMenu[1], {10, 40, 16, 16}},
        {"IcnMenu(0)", w.IcnMenu[0], {10, 33, 16, 16}},
        {"LblMenu(10)", w.LblMenu[10], {32, 259, 93, 16}},
    };
    // Every listed widget sits exactly at its design rectangle; the view, for example, lies 2
    // pixels outside its 624×315 container on each side.
    for (const Piece& p : pieces) EXPECT_EQ(p.widget->geometry(), p.rect) << p.name;

    // Hidden at start: the options panel and the full-screen progress text.
    EXPECT_FALSE(w.MnuOptions->isVisibleTo(&w));
    EXPECT_FALSE(w.LblProgress->isVisibleTo(&w));
    // Only two menu icons are created, so index 2 is empty.
    EXPECT_EQ(w.IcnMenu[2], nullptr);
    // The narrowest toolbar arrangement: five captions shown.
    QStringList shown;
    // Collects the captions of toolbar labels that would be shown, in their array order.
    for (auto* label : w.LblToolBar)
        if (label->isVisibleTo(&w)) shown << label->caption();
    EXPECT_EQ(shown, (QStringList{"Music", "Forum", "Advertisements", "Channels", "Full Screen"}));
    EXPECT_EQ(w.LblTitle->caption(), "Brannoch——Kestrune");
    EXPECT_EQ(w.LblStatus->caption(), "Done");
    EXPECT_EQ(w.LblSearch->caption(), "Google");
    EXPECT_EQ(w.TxtSearch->text(), LoadResString(101));
    // The resolution entry is indented by eight spaces and uses the multiplication sign.
    EXPECT_EQ(w.LblMenu[1]->caption(), QString::fromUtf8("        800\u00d7600"));
    // Each of the ten toolbar buttons has a picture loaded.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(w.BtnToolBar[i]->picture().isNull()) << i;
}

TEST(FrmBrowser, DropDownPanelsLieAboveTheWebView) {
    TempHome home;
    IniPath = home.file("Tessorin.ini");
    FrmBrowser w(ScriptedWebView::factory());
    w.show();
    // Growing the search panel to 100 high stands in for its open drop-down list.
    w.PictSearch->resize(88, 100);
    // The open search list reaches down over the web view's container.
    const QPoint inList(w.PictSearch->x() + 40, w.PictSearch->y() + 90);
    ASSERT_TRUE(w.PictBrowser->geometry().contains(inList));
    // childAt returns the topmost child at the point, so a hit inside PictSearch shows it is
    // stacked above the web view.
    EXPECT_TRUE(w.PictSearch->isAncestorOf(w.childAt(inList)) || w.childAt(inList) == w.PictSearch);
    w.resize(800, 600);
    w.MnuOptions->show();
    // With the window at 800×600, this point lies inside both the enlarged browser container and
    // the shown options menu.
    const QPoint menuOverPage(700, 200);
    ASSERT_TRUE(w.PictBrowser->geometry().contains(menuOverPage));
    QWidget* hit = w.childAt(menuOverPage);
    EXPECT_TRUE(hit == w.MnuOptions || w.MnuOptions->isAncestorOf(hit));
}

}  // namespace
