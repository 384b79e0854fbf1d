#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where windows go on the screen. `area` is the screen's available area (without
// panels and docks), in the toolkit's device-independent pixels like every size here.
namespace skin {

// `window` moved the least that brings it inside `area`; one wider or taller than the
// area keeps its top or left edge, and so its caption, at the area's edge.
QRect keptOnScreen(const QRect& window, const QRect& area);

// Where a window of `size` goes beside `other` without covering it: to its right, else
// to its left, level with its top; where neither side has room, the area's top-right
// corner.
QPoint besideWindow(const QSize& size, const QRect& other, const QRect& area);

}  // namespace skin
