/*
 * Checks the geometry of the named pieces of the main, pop-up and advertisement windows against
 * tables of expected rectangles, at the minimum size and at a wider one. It also checks the main
 * toolbar's placements across its width bands. checkPlacements resizes large, small, then large
 * again, so every table is checked both while shrinking and while growing back. The toolbar test
 * sweeps the width up in steps of 3 and down in steps of 7. Each button, caption and separator is
 * looked up in literal arrays indexed by bandOf. Every test first loads settings from a file in a
 * temporary home.
 */
#include "app/Settings.h"
#include "browser/FrmBrowser.h"
#include "support/ScriptedWebView.h"
#include "support/TempHome.h"
#include "windows/FrmAdvertisements.h"
#include "windows/FrmWindow.h"

#include <QTest>
#include <gtest/gtest.h>

// Where every piece of the three browser windows lies at the smallest size and at a
// wider one: each rectangle worked out by hand from the layout rules.
namespace {

// One row of a table: a control and its expected geometry, relative to its parent, at each of the
// two sizes.
struct Placement {
    const char* name;
    QWidget* control;
    QRect small;  // at the window's minimum size
    QRect large;  // at the wider size
};

// The order large, small, large catches a layout that is right only when growing, or that fails to
// return after shrinking. The column is chosen by comparing the current size with small, so the
// two sizes must differ.
void checkPlacements(QWidget* window, QSize small, QSize large, const std::vector<Placement>& table) {
    for (QSize size : {large, small, large}) {
        window->resize(size);
        for (const Placement& p : table)
            EXPECT_EQ(p.control->geometry(), size == small ? p.small : p.large)
                << p.name << " at " << size.width() << "x" << size.height();
    }
}

class LayoutTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // IniPath is set before loading and points into the temporary home.
        IniPath = home.file("Tessorin.ini");
        settings::loadAppSettings(IniPath);
    }
    TempHome home;
};

TEST_F(LayoutTablesTest, MainWindowAt640x480And800x600) {
    ScriptedWebView* view = nullptr;
    FrmBrowser w(ScriptedWebView::factory(&view));
    w.show();
    // At 640, ImgTop spans 640 - 84 - 90 = 466 between the corners, and ImgTopRight starts at 640
    // - 90 = 550. ImgCaption is centred: (640 - 227) / 2 truncates to 206, and (800 - 227) / 2 to
    // 286. PictBrowser is 640 - 8 - 8 = 624 wide and 441 - 126 = 315 high, running from below the
    // navigation bar (76 + 50) to the bottom strip. The view sits at (-2, -2) and is 4 larger each
    // way (628 x 319), so it reaches two pixels past each side of PictBrowser. At 800 x 600,
    // stretched widths grow by 160 and lower rows move down by 120.
    checkPlacements(&w, {640, 480}, {800, 600},
                    {
                        {"ImgTopLeft", w.ImgTopLeft, {0, 0, 84, 40}, {0, 0, 84, 40}},
                        {"ImgTop", w.ImgTop, {84, 0, 466, 40}, {84, 0, 626, 40}},
                        {"ImgTopRight", w.ImgTopRight, {550, 0, 90, 40}, {710, 0, 90, 40}},
                        {"ImgCaption", w.ImgCaption, {206, 0, 227, 32}, {286, 0, 227, 32}},
                        {"BtnCaption(0)", w.BtnCaption[0], {9, 11, 20, 20}, {9, 11, 20, 20}},
                        {"BtnCaption(1)", w.BtnCaption[1], {34, 11, 20, 20}, {34, 11, 20, 20}},
                        {"BtnCaption(2)", w.BtnCaption[2], {59, 11, 20, 20}, {59, 11, 20, 20}},
                        {"BtnOptions", w.BtnOptions, {554, 12, 74, 17}, {714, 12, 74, 17}},
                        {"ImgLeft", w.ImgLeft, {0, 40, 8, 401}, {0, 40, 8, 521}},
                        {"ImgRight", w.ImgRight, {632, 40, 8, 401}, {792, 40, 8, 521}},
                        {"ImgBottomLeft", w.ImgBottomLeft, {0, 441, 100, 39}, {0, 561, 100, 39}},
                        {"ImgBottom", w.ImgBottom, {100, 441, 490, 39}, {100, 561, 650, 39}},
                        {"ImgBottomRight", w.ImgBottomRight, {570, 441, 70, 39}, {730, 561, 70, 39}},
                        {"PictToolBar", w.PictToolBar, {8, 40, 624, 36}, {8, 40, 784, 36}},
                        {"PictNavigate", w.PictNavigate, {8, 76, 624, 50}, {8, 76, 784, 50}},
                        {"PictBrowser", w.PictBrowser, {8, 126, 624, 315}, {8, 126, 784, 435}},
                        {"SPLBRWSR", view, {-2, -2, 628, 319}, {-2, -2, 788, 439}},
                        {"ImgSeparator(2)", w.ImgSeparator[2], {226, 447, 3, 21}, {306, 567, 3, 21}},
                        {"ImgSeparator(3)", w.ImgSeparator[3], {450, 447, 3, 21}, {610, 567, 3, 21}},
                        {"LblTitle", w.LblTitle, {16, 449, 204, 16}, {16, 569, 284, 16}},
                        {"LblStatus", w.LblStatus, {236, 449, 204, 16}, {316, 569, 284, 16}},
                        {"LblProgress", w.LblProgress, {520, 424, 100, 16}, {680, 544, 100, 16}},
                        {"PictProgress", w.PictProgress, {461, 447, 141, 20}, {621, 567, 141, 20}},
                        {"MnuOptions", w.MnuOptions, {497, 32, 135, 285}, {657, 32, 135, 285}},
                        {"PictSearch", w.PictSearch, {491, 86, 88, 30}, {651, 86, 88, 30}},
                        // In the navigation bar
                        {"ImgNavigateLeft", w.ImgNavigateLeft, {0, 0, 10, 50}, {0, 0, 10, 50}},
                        {"ImgNavigate", w.ImgNavigate, {10, 0, 554, 50}, {10, 0, 714, 50}},
                        {"ImgNavigateRight", w.ImgNavigateRight, {564, 0, 60, 50}, {724, 0, 60, 50}},
                        {"BtnNavigate(0)", w.BtnNavigate[0], {8, 10, 30, 30}, {8, 10, 30, 30}},
                        {"BtnNavigate(3)", w.BtnNavigate[3], {122, 10, 30, 30}, {122, 10, 30, 30}},
                        {"BtnNavigate(4)", w.BtnNavigate[4], {443, 10, 30, 30}, {603, 10, 30, 30}},
                        {"ImgAddressLeft", w.ImgAddressLeft, {162, 10, 15, 30}, {162, 10, 15, 30}},
                        {"ImgAddress", w.ImgAddress, {177, 10, 243, 30}, {177, 10, 403, 30}},
                        {"ImgAddressRight", w.ImgAddressRight, {420, 10, 15, 30}, {580, 10, 15, 30}},
                        {"TxtSearch", w.TxtSearch, {176, 18, 245, 18}, {176, 18, 405, 18}},
                        {"ImgLogo", w.ImgLogo, {581, 6, 38, 38}, {741, 6, 38, 38}},
                        // The toolbar's background
                        {"ImgToolBarLeft", w.ImgToolBarLeft, {0, 0, 10, 36}, {0, 0, 10, 36}},
                        {"ImgToolBar", w.ImgToolBar, {10, 0, 554, 36}, {10, 0, 714, 36}},
                        {"ImgToolBarRight", w.ImgToolBarRight, {564, 0, 60, 36}, {724, 0, 60, 36}},
                    });

    // Below the minimum nothing moves.
    w.resize(800, 600);
    // When only one dimension is below the minimum, nothing moves: the window keeps its 800 x 600
    // arrangement. The caption stays at 286, PictBrowser keeps 784 x 435, and caption 5 stays
    // shown because 800 is in band 1, its last shown band.
    for (QSize below : {QSize(639, 700), QSize(900, 479)}) {
        w.resize(below);
        EXPECT_EQ(w.ImgCaption->x(), 286);
        EXPECT_EQ(w.PictBrowser->size(), QSize(784, 435));
        EXPECT_EQ(w.ImgBottomRight->pos(), QPoint(730, 561));
        EXPECT_TRUE(w.LblToolBar[5]->isVisible()) << "the toolbar keeps its 800 arrangement";
    }
}

TEST_F(LayoutTablesTest, PopupWindowAt640x480And800x600) {
    ScriptedWebView* view = nullptr;
    FrmWindow w(ScriptedWebView::factory(&view));
    w.show();
    // The pop-up has no toolbar, so its navigation bar starts at y 40 and PictBrowser takes the 36
    // pixels: 351 high instead of 315. Its navigation buttons are split: 0 and 1 sit left of the
    // address, and 4, 2, 3 and 5 sit right of it, 38 apart (470, 508, 546, 584 at 640).
    checkPlacements(&w, {640, 480}, {800, 600},
                    {
                        {"ImgTopLeft", w.ImgTopLeft, {0, 0, 84, 40}, {0, 0, 84, 40}},
                        {"ImgTop", w.ImgTop, {32, 0, 518, 40}, {32, 0, 678, 40}},
                        {"ImgTopRight", w.ImgTopRight, {550, 0, 90, 40}, {710, 0, 90, 40}},
                        {"ImgCaption", w.ImgCaption, {206, 0, 227, 32}, {286, 0, 227, 32}},
                        {"BtnCaption", w.BtnCaption, {9, 11, 20, 20}, {9, 11, 20, 20}},
                        {"ImgLeft", w.ImgLeft, {0, 40, 8, 401}, {0, 40, 8, 521}},
                        {"ImgRight", w.ImgRight, {632, 40, 8, 401}, {792, 40, 8, 521}},
                        {"ImgBottomLeft", w.ImgBottomLeft, {0, 441, 100, 39}, {0, 561, 100, 39}},
                        {"ImgBottom", w.ImgBottom, {100, 441, 490, 39}, {100, 561, 650, 39}},
                        {"ImgBottomRight", w.ImgBottomRight, {570, 441, 70, 39}, {730, 561, 70, 39}},
                        {"PictNavigate", w.PictNavigate, {8, 40, 624, 50}, {8, 40, 784, 50}},
                        {"PictBrowser", w.PictBrowser, {8, 90, 624, 351}, {8, 90, 784, 471}},
                        {"SPLBRWSR", view, {-2, -2, 628, 355}, {-2, -2, 788, 475}},
                        {"LblTitle", w.LblTitle, {16, 449, 204, 16}, {16, 569, 284, 16}},
                        {"ImgSeparator(2)", w.ImgSeparator[2], {226, 447, 3, 21}, {306, 567, 3, 21}},
                        {"LblStatus", w.LblStatus, {236, 449, 204, 16}, {316, 569, 284, 16}},
                        {"ImgSeparator(3)", w.ImgSeparator[3], {450, 447, 3, 21}, {610, 567, 3, 21}},
                        {"PictProgress", w.PictProgress, {461, 447, 141, 20}, {621, 567, 141, 20}},
                        // In the navigation bar
                        {"ImgNavigateLeft", w.ImgNavigateLeft, {0, 0, 10, 50}, {0, 0, 10, 50}},
                        {"ImgNavigate", w.ImgNavigate, {10, 0, 602, 50}, {10, 0, 762, 50}},
                        {"ImgNavigateRight", w.ImgNavigateRight, {612, 0, 60, 50}, {772, 0, 60, 50}},
                        {"BtnNavigate(0)", w.BtnNavigate[0], {8, 10, 30, 30}, {8, 10, 30, 30}},
                        {"BtnNavigate(1)", w.BtnNavigate[1], {46, 10, 30, 30}, {46, 10, 30, 30}},
                        {"BtnNavigate(4)", w.BtnNavigate[4], {470, 10, 30, 30}, {630, 10, 30, 30}},
                        {"BtnNavigate(2)", w.BtnNavigate[2], {508, 10, 30, 30}, {668, 10, 30, 30}},
                        {"BtnNavigate(3)", w.BtnNavigate[3], {546, 10, 30, 30}, {706, 10, 30, 30}},
                        {"BtnNavigate(5)", w.BtnNavigate[5], {584, 10, 30, 30}, {744, 10, 30, 30}},
                        {"ImgAddressLeft", w.ImgAddressLeft, {86, 10, 15, 30}, {86, 10, 15, 30}},
                        {"ImgAddress", w.ImgAddress, {101, 10, 344, 30}, {101, 10, 504, 30}},
                        {"ImgAddressRight", w.ImgAddressRight, {445, 10, 15, 30}, {605, 10, 15, 30}},
                        {"LblAddress", w.LblAddress, {98, 17, 57, 17}, {98, 17, 57, 17}},
                        {"TxtSearch", w.TxtSearch, {162, 18, 282, 18}, {162, 18, 442, 18}},
                    });
}

TEST_F(LayoutTablesTest, AdvertisementWindowAt240x320And400x500) {
    ScriptedWebView* view = nullptr;
    FrmAdvertisements w(ScriptedWebView::factory(&view), nullptr, [] {});
    w.show();
    // The advertisement window's minimum is 240 x 320. PictBrowser runs from the 76-high top to
    // the bottom strip at 281 (205 high) and is 240 - 16 = 224 wide. The caption is centred: (240
    // - 161) / 2 truncates to 39, and at 400 it is 119.
    checkPlacements(&w, {240, 320}, {400, 500},
                    {
                        {"ImgTopLeft", w.ImgTopLeft, {0, 0, 35, 76}, {0, 0, 35, 76}},
                        {"ImgTop", w.ImgTop, {35, 0, 115, 76}, {35, 0, 275, 76}},
                        {"ImgTopRight", w.ImgTopRight, {150, 0, 90, 76}, {310, 0, 90, 76}},
                        {"ImgCaption", w.ImgCaption, {39, 0, 161, 30}, {119, 0, 161, 30}},
                        {"BtnCaption", w.BtnCaption, {9, 11, 20, 20}, {9, 11, 20, 20}},
                        {"LblTitle", w.LblTitle, {18, 50, 204, 16}, {18, 50, 364, 16}},
                        {"ImgLeft", w.ImgLeft, {0, 76, 8, 205}, {0, 76, 8, 385}},
                        {"ImgRight", w.ImgRight, {232, 76, 8, 205}, {392, 76, 8, 385}},
                        {"PictBrowser", w.PictBrowser, {8, 76, 224, 205}, {8, 76, 384, 385}},
                        {"SPLBRWSR", view, {-2, -2, 228, 209}, {-2, -2, 388, 389}},
                        {"ImgBottomLeft", w.ImgBottomLeft, {0, 281, 100, 39}, {0, 461, 100, 39}},
                        {"ImgBottom", w.ImgBottom, {100, 281, 90, 39}, {100, 461, 250, 39}},
                        {"ImgBottomRight", w.ImgBottomRight, {170, 281, 70, 39}, {330, 461, 70, 39}},
                        {"LblStatus", w.LblStatus, {18, 290, 190, 16}, {18, 470, 350, 16}},
                    });
}

// The toolbar's six bands as literal columns: W > 832, 779..832, 746..779, 718..746,
// 681..718, below 681. Caption 0 shows in band 0 only, 5 up to band 1, 7 up to 2, 8 up
// to 3, 9 up to 4; the others always.
constexpr int kButtons[10][6] = {{9, 9, 9, 9, 9, 9},
                                 {111, 38, 38, 38, 38, 38},
                                 {176, 103, 103, 103, 103, 103},
                                 {253, 180, 180, 180, 180, 180},
                                 {377, 304, 304, 304, 304, 304},
                                 {461, 388, 388, 388, 388, 388},
                                 {528, 455, 417, 417, 417, 417},
                                 {633, 560, 520, 520, 520, 520},
                                 {692, 619, 579, 551, 551, 551},
                                 {758, 685, 645, 617, 580, 580}};
// Caption x per control and band; the check below fixes y at 11. Positions are checked even in
// bands where a caption is hidden.
constexpr int kCaptions[10][6] = {{36, 36, 36, 36, 36, 36},       {138, 65, 65, 65, 65, 65},
                                  {202, 129, 129, 129, 129, 129}, {279, 206, 206, 206, 206, 206},
                                  {403, 330, 330, 330, 330, 330}, {488, 415, 415, 415, 415, 415},
                                  {557, 484, 444, 444, 444, 444}, {660, 587, 547, 547, 547, 547},
                                  {719, 646, 606, 578, 578, 578}, {785, 712, 672, 644, 607, 607}};
// x of separators 0 and 1 per band. Their y of 8 and size of 3 x 21 stay the same in every band.
constexpr int kSeparators[2][6] = {{244, 171, 171, 171, 171, 171}, {625, 552, 512, 512, 512, 512}};
// Caption i shows while bandOf(W) is at most this value. So 5 means always, and 0 means only above
// 832.
constexpr int kLastBandShown[10] = {0, 5, 5, 5, 5, 1, 5, 2, 3, 4};

// A threshold width falls in the narrower band here: 832 gives 1, while 833 and 900 give 0. The
// sweep skips thresholds, because there the window keeps whatever arrangement it already had.
int bandOf(int W) {
    if (W > 832) return 0;
    if (W > 779) return 1;
    if (W > 746) return 2;
    if (W > 718) return 3;
    if (W > 681) return 4;
    return 5;
}

TEST_F(LayoutTablesTest, ToolbarBandsWideningThenNarrowing) {
    ScriptedWebView* view = nullptr;
    FrmBrowser w(ScriptedWebView::factory(&view));
    w.show();
    // Buttons are 24 x 24 at y 6 in every band; only x changes. ImgToolBar is W - 16 - 70 wide,
    // which is 554 at 640, as in the main table. ImgToolBarRight starts at W - 76, right after it.
    auto check = [&](int W) {
        w.resize(W, 480);
        const int band = bandOf(W);
        for (int i = 0; i < 10; ++i) {
            ASSERT_EQ(w.BtnToolBar[i]->geometry(), QRect(kButtons[i][band], 6, 24, 24)) << "W=" << W << " button " << i;
            ASSERT_EQ(w.LblToolBar[i]->pos(), QPoint(kCaptions[i][band], 11)) << "W=" << W << " caption " << i;
            // An ASSERT failure ends only this call of check, and the sweep goes on with the next
            // width.
            ASSERT_EQ(w.LblToolBar[i]->isVisible(), band <= kLastBandShown[i]) << "W=" << W << " caption " << i;
            ASSERT_TRUE(w.BtnToolBar[i]->isVisible());
        }
        for (int s = 0; s < 2; ++s)
            ASSERT_EQ(w.ImgSeparator[s]->geometry(), QRect(kSeparators[s][band], 8, 3, 21)) << "W=" << W;
        ASSERT_EQ(w.ImgToolBar->width(), W - 16 - 70) << "W=" << W;
        ASSERT_EQ(w.ImgToolBarRight->x(), W - 16 - 60) << "W=" << W;
    };
    // The thresholds themselves keep what was there before and are passed over.
    auto threshold = [](int W) { return W == 681 || W == 718 || W == 746 || W == 779 || W == 832; };
    // The upward sweep meets 718 and 832 (640 + 26 × 3 and 640 + 64 × 3) and skips them. The
    // downward sweep meets 746 and 718 and ends at 641, which is why 640 is checked once more
    // after narrowing.
    for (int W = 640; W <= 900; W += 3)
        if (!threshold(W)) check(W);
    for (int W = 900; W >= 640; W -= 7)
        if (!threshold(W)) check(W);
    check(640);
    // At 640 (band 5), only captions whose kLastBandShown is 5 remain: buttons 1, 2, 3, 4 and 6,
    // read in index order.
    QStringList shown;
    for (auto* label : w.LblToolBar)
        if (label->isVisible()) shown << label->caption();
    EXPECT_EQ(shown, (QStringList{"Music", "Forum", "Advertisements", "Channels", "Full Screen"}));
}

}  // namespace
