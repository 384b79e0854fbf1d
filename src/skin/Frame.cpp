/*
 * Works out where each frame piece goes from the window's size, then moves the pieces there; also
 * turns a progress report, judged by progress::barUpdate, into changes to the box, the bar and its
 * cap.
 */
#include "skin/Frame.h"

#include "skin/ProgressBar.h"

FrameLayout frameLayout(int W, int H, int topLeft, int topHeight) {
    FrameLayout f{};
    // For W 400, H 300, topLeft 100, topHeight 50: top middle 210 wide, top-right at 310, edges
    // 211 high, right edge at 392, bottom row at 261, bottom middle 250 wide, corner at 330.
    f.topWidth = W - 90 - topLeft;
    f.topRightLeft = W - 90;
    f.edgeHeight = H - topHeight - 39;
    f.rightLeft = W - 8;
    f.bottomTop = H - 39;
    f.bottomWidth = W - 150;
    f.bottomRightLeft = W - 70;
    return f;
}

namespace skin {

void applyFrame(const FramePieces& p, const FrameLayout& l) {
    p.top->setWidth(l.topWidth);
    p.topRight->setLeft(l.topRightLeft);
    p.left->setHeight(l.edgeHeight);
    p.right->setGeometry(l.rightLeft, p.right->top(), p.right->width(), l.edgeHeight);
    p.bottomLeft->setTop(l.bottomTop);
    p.bottom->setGeometry(p.bottom->left(), l.bottomTop, l.bottomWidth, p.bottom->height());
    p.bottomRight->move(l.bottomRightLeft, l.bottomTop);
}

void applyProgress(const ProgressPieces& p, int progress, int maximum) {
    const progress::BarUpdate u = progress::barUpdate(progress, maximum, p.bar->width());
    if (u.kind == progress::BarUpdate::Grow) {
        p.box->show();
        p.bar->setWidth(u.width);
        p.cap->setLeft(u.width + 10);
    } else if (u.kind == progress::BarUpdate::Clamp) {
        p.bar->setWidth(u.width);  // the cap stays where it is
    }
}

}  // namespace skin
