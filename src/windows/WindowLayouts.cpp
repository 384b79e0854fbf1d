/*
 * Turns a window's client size into the positions and sizes of its controls; the pop-up and
 * advertisement layouts return nothing below their minimum size, while the navigation bar's layout
 * always computes.
 */
#include "windows/WindowLayouts.h"

std::optional<PopupLayout> popupLayout(int W, int H, int captionWidth) {
    // Either side under its minimum leaves everything unmoved.
    if (W < 640 || H < 480) return std::nullopt;
    PopupLayout l{};
    l.frame = frameLayout(W, H, 32, 40);
    l.captionLeft = halfDown(W - captionWidth);
    l.barWidth = W - 16;
    l.separator2Left = halfDown(W - 190) + 1;
    l.separator3Left = W - 190;
    l.separatorTop = H - 33;
    // Title ends 22 pixels before the middle separator; status starts 10 after it.
    l.titleWidth = l.separator2Left - 22;
    l.statusLeft = l.separator2Left + 10;
    l.labelTop = H - 31;
    l.browserHeight = H - 129;
    l.progressLeft = l.separator3Left + 11;
    l.progressTop = H - 33;
    return l;
}

PopupNavigateLayout popupNavigateLayout(int N, int W) {
    PopupNavigateLayout n{};
    // No lower bound here: a bar narrower than 280 gives a negative address width.
    n.rightLeft = N - 12;
    n.middleWidth = N - 22;
    n.addressRightLeft = N - 179;
    n.addressWidth = N - 280;
    n.textWidth = W - 358;
    n.goLeft = N - 154;
    n.refreshLeft = N - 116;
    n.stopLeft = N - 78;
    n.homeLeft = N - 40;
    return n;
}

std::optional<AdvertisementsLayout> advertisementsLayout(int SW, int SH, int captionWidth) {
    if (SW < 240 || SH < 320) return std::nullopt;
    AdvertisementsLayout l{};
    l.frame = frameLayout(SW, SH, 35, 76);
    l.captionLeft = halfDown(SW - captionWidth);
    l.browserWidth = SW - 16;
    l.titleWidth = SW - 36;
    l.statusWidth = SW - 50;
    l.statusTop = SH - 30;
    return l;
}
