#pragma once

#include <QString>

// The progress bar of the browser windows: a bar 1 to 121 pixels wide with a right cap
// that follows its end. Once full it stays full until the window resets it.
namespace progress {

constexpr int kFullWidth = 121;

struct BarUpdate {
    enum Kind {
        None,   // nothing changes
        Grow,   // show the box, bar width := width, cap left := width + 10
        Clamp,  // bar width := 121; the cap stays
    } kind = None;
    int width = 0;
};

// A (progress, maximum) report against the bar's current width. Widths are rounded
// half to even and kept within what a control can take (0 .. 32767).
BarUpdate barUpdate(int progress, int maximum, int currentWidth);

// "Progress: 50%", "Progress: 33.3333333333333%": up to 15 significant digits, no
// trailing zeros, a point as the decimal separator whatever the locale.
QString percentText(int progress, int maximum);

// Reports that change nothing: maximum 0, or progress -1 (finished).
inline bool ignored(int progress, int maximum) { return maximum == 0 || progress == -1; }

}  // namespace progress
