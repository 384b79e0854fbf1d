/*
 * Computes the placements for the main window, full-screen mode and the navigation bar from sizes
 * alone, touching no widget; the resize handlers only apply the results.
 */
#include "browser/MainLayout.h"

std::optional<MainLayout> mainLayout(int SW, int SH) {
    if (SW < kMainMinWidth || SH < kMainMinHeight) return std::nullopt;
    MainLayout l{};
    l.frame = frameLayout(SW, SH, 84, 40);
    l.optionsLeft = SW - 86;
    l.captionLeft = halfDown(SW - 227);
    // At the 640 x 480 minimum the bars are 624 wide, the page area is 315 high, and the search
    // box lands at 491, 86, where createSearch first puts it.
    l.barWidth = SW - 16;
    const int S = halfDown(SW - 190) + 1;
    l.separator2Left = S;
    l.separator3Left = SW - 190;
    l.separatorTop = SH - 33;
    l.titleWidth = S - 22;
    l.statusLeft = S + 10;
    l.labelTop = SH - 31;
    l.progressTextTop = SH - 56;
    l.progressTextLeft = SW - 120;
    l.browserHeight = SH - 165;
    // This is 11 pixels right of the third separator, which puts it at 461 when the width is 640.
    l.progressBoxLeft = l.separator3Left + 11;
    l.progressBoxTop = SH - 33;
    l.menuLeft = SW - 143;
    l.searchLeft = 8 + l.barWidth - 141;
    l.searchTop = 76 + 10;
    return l;
}

TheaterLayout theaterLayout(int W, int H) {
    TheaterLayout t{};
    t.navigate = QRect(0, 0, W, 50);
    t.toolBar = QRect(0, H - 36, W, 36);
    t.browser = QRect(0, 50, W, H - 110);
    t.labelTop = H - 56;
    t.search = QPoint(W - 141, 10);
    return t;
}

NavigateLayout navigateLayout(int W) {
    NavigateLayout n{};
    n.rightLeft = W - 60;
    n.middleWidth = W - 70;
    n.addressRightLeft = W - 204;
    n.addressWidth = W - 381;
    n.textWidth = n.addressWidth + 2;
    n.logoLeft = W - 43;
    n.goLeft = W - 181;
    return n;
}
