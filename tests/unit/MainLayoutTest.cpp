/*
 * Pins the pixel geometry that mainLayout, theaterLayout, navigateLayout and webViewSize compute
 * for the main window from its size. mainLayout returns an empty result below 640 x 480, so the
 * tests dereference it only at or above that size. The 640 x 480 and 800 x 600 tables show the
 * frame and the right-hand positions moving by the full 160 of the wider window. The sweep from
 * 640 to 1600 checks two things: the formulas that halve an odd span, and the title and status
 * line sitting either side of the second separator.
 */
#include "browser/MainLayout.h"

#include <gtest/gtest.h>

namespace {

// Either dimension one pixel short gives no layout, and 640 x 480 exactly is the first size that
// gets one.
TEST(MainLayout, BelowTheMinimumNothingMoves) {
    EXPECT_FALSE(mainLayout(639, 480));
    EXPECT_FALSE(mainLayout(640, 479));
    EXPECT_FALSE(mainLayout(100, 100));
    EXPECT_TRUE(mainLayout(640, 480));
}

TEST(MainLayout, At640x480) {
    const MainLayout l = *mainLayout(640, 480);
    EXPECT_EQ(l.frame.topWidth, 466);
    EXPECT_EQ(l.frame.topRightLeft, 550);
    EXPECT_EQ(l.frame.edgeHeight, 401);
    EXPECT_EQ(l.frame.rightLeft, 632);
    EXPECT_EQ(l.frame.bottomTop, 441);
    EXPECT_EQ(l.frame.bottomWidth, 490);
    EXPECT_EQ(l.frame.bottomRightLeft, 570);
    EXPECT_EQ(l.optionsLeft, 554);
    EXPECT_EQ(l.captionLeft, 206);  // 206.5 rounded down
    EXPECT_EQ(l.barWidth, 624);
    EXPECT_EQ(l.separator2Left, 226);
    EXPECT_EQ(l.titleWidth, 204);
    EXPECT_EQ(l.statusLeft, 236);
    EXPECT_EQ(l.separator3Left, 450);
    EXPECT_EQ(l.separatorTop, 447);
    EXPECT_EQ(l.labelTop, 449);
    EXPECT_EQ(l.progressBoxLeft, 461);
    EXPECT_EQ(l.progressBoxTop, 447);
    EXPECT_EQ(l.browserHeight, 315);
    // webViewSize is fed the bar width and the browser height, and at both tested sizes it comes
    // out 4 pixels larger each way: 624 x 315 gives 628 x 319.
    EXPECT_EQ(webViewSize({l.barWidth, l.browserHeight}), QSize(628, 319));
    EXPECT_EQ(l.searchLeft, 491);
    EXPECT_EQ(l.searchTop, 86);
    EXPECT_EQ(l.menuLeft, 497);
    EXPECT_EQ(l.progressTextLeft, 520);
    EXPECT_EQ(l.progressTextTop, 424);
}

TEST(MainLayout, At800x600) {
    const MainLayout l = *mainLayout(800, 600);
    EXPECT_EQ(l.frame.topWidth, 626);
    EXPECT_EQ(l.frame.topRightLeft, 710);
    EXPECT_EQ(l.frame.edgeHeight, 521);
    EXPECT_EQ(l.frame.rightLeft, 792);
    EXPECT_EQ(l.frame.bottomTop, 561);
    EXPECT_EQ(l.frame.bottomWidth, 650);
    EXPECT_EQ(l.frame.bottomRightLeft, 730);
    EXPECT_EQ(l.optionsLeft, 714);
    EXPECT_EQ(l.captionLeft, 286);  // 286.5 rounded down
    EXPECT_EQ(l.barWidth, 784);
    EXPECT_EQ(l.separator2Left, 306);
    EXPECT_EQ(l.separator3Left, 610);
    EXPECT_EQ(l.separatorTop, 567);
    EXPECT_EQ(l.progressBoxTop, 567);
    EXPECT_EQ(l.titleWidth, 284);
    EXPECT_EQ(l.labelTop, 569);
    EXPECT_EQ(l.statusLeft, 316);
    EXPECT_EQ(l.progressTextLeft, 680);
    EXPECT_EQ(l.progressTextTop, 544);
    EXPECT_EQ(l.browserHeight, 435);
    EXPECT_EQ(webViewSize({l.barWidth, l.browserHeight}), QSize(788, 439));
    EXPECT_EQ(l.progressBoxLeft, 621);
    EXPECT_EQ(l.menuLeft, 657);
    EXPECT_EQ(l.searchLeft, 651);
    EXPECT_EQ(l.searchTop, 86);

    // 784 is the bar width at 800 wide. Against the 624 case in NavigateLayout.At640, every field
    // is 160 further along, and textWidth stays addressWidth + 2.
    const NavigateLayout n = navigateLayout(784);
    EXPECT_EQ(n.rightLeft, 724);
    EXPECT_EQ(n.middleWidth, 714);
    EXPECT_EQ(n.addressRightLeft, 580);
    EXPECT_EQ(n.addressWidth, 403);
    EXPECT_EQ(n.textWidth, 405);
    EXPECT_EQ(n.logoLeft, 741);
    EXPECT_EQ(n.goLeft, 603);
}

TEST(MainLayout, HalfPixelsRoundDownAndTheStatusLineStaysSymmetric) {
    for (int SW = 640; SW <= 1600; ++SW) {
        const MainLayout l = *mainLayout(SW, 480);
        // At 640, (640 - 227) / 2 is 413 / 2, which integer division takes to 206. On odd spans
        // the right margin is therefore one pixel wider than the left, as the next two checks
        // bound.
        EXPECT_EQ(l.captionLeft, (SW - 227) / 2) << SW;
        EXPECT_LE(2 * l.captionLeft + 227, SW) << SW;
        EXPECT_GE(2 * l.captionLeft + 227, SW - 1) << SW;
        const int S = l.separator2Left;
        // At 640, (640 - 190) / 2 + 1 = 226. At 641 the half pixel of 225.5 is dropped before the
        // + 1 is added, so the separator stays at 226.
        EXPECT_EQ(S, (SW - 190) / 2 + 1) << SW;
        // title from 16 to S - 6, status from S + 10 to 2S - 12 (at most SW - 200)
        EXPECT_EQ(16 + l.titleWidth, S - 6) << SW;
        // At 640 the status ends at 236 + 204 = 440, which is 2 × 226 − 12 and exactly SW − 200,
        // the limit the next check allows.
        EXPECT_EQ(l.statusLeft + l.titleWidth, 2 * S - 12) << SW;
        EXPECT_LE(l.statusLeft + l.titleWidth, SW - 200) << SW;
    }
    EXPECT_EQ(mainLayout(641, 480)->separator2Left, 226);  // 225.5 + 1, rounded down
    EXPECT_EQ(mainLayout(641, 480)->captionLeft, 207);
}

// Full screen on a 1024 x 768 screen: the bar across the top, the page from 50 to 708,
// the labels at 712 and the toolbar at 732.
TEST(TheaterLayout, On1024x768) {
    const TheaterLayout t = theaterLayout(1024, 768);
    EXPECT_EQ(t.navigate, QRect(0, 0, 1024, 50));
    EXPECT_EQ(t.browser, QRect(0, 50, 1024, 658));
    // QRect::bottom() is top + height − 1, so adding 1 gives the first row below the page: 50 +
    // 658 = 708. The toolbar's 732 + 36 then ends at the screen's 768.
    EXPECT_EQ(t.browser.bottom() + 1, 708);
    EXPECT_EQ(t.labelTop, 712);
    EXPECT_EQ(t.toolBar, QRect(0, 732, 1024, 36));
    EXPECT_EQ(t.search, QPoint(883, 10));
}

TEST(NavigateLayout, At640) {
    const NavigateLayout n = navigateLayout(624);
    EXPECT_EQ(n.rightLeft, 564);
    EXPECT_EQ(n.middleWidth, 554);
    EXPECT_EQ(n.addressRightLeft, 420);
    EXPECT_EQ(n.addressWidth, 243);
    EXPECT_EQ(n.textWidth, 245);
    EXPECT_EQ(n.logoLeft, 581);
    EXPECT_EQ(n.goLeft, 443);
}

}  // namespace
