#include "skin/Placement.h"

#include <algorithm>

namespace skin {

namespace {
// The start of a span of `length` kept inside [low, high), or at `low` when it cannot fit.
int keptInside(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }
}  // namespace

QRect keptOnScreen(const QRect& window, const QRect& area) {
    return QRect(QPoint(keptInside(window.x(), window.width(), area.left(), area.right() + 1),
                        keptInside(window.y(), window.height(), area.top(), area.bottom() + 1)),
                 window.size());
}

QPoint besideWindow(const QSize& size, const QRect& other, const QRect& area) {
    const int top = keptInside(other.top(), size.height(), area.top(), area.bottom() + 1);
    if (other.right() + 1 + size.width() <= area.right() + 1) return {other.right() + 1, top};
    if (other.left() - size.width() >= area.left()) return {other.left() - size.width(), top};
    return {area.right() + 1 - size.width(), area.top()};
}

}  // namespace skin
