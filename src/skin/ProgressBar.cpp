/*
 * Works out bar widths and the percentage caption from (progress, maximum) reports.
 */
#include "skin/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace progress {

BarUpdate barUpdate(int progress, int maximum, int currentWidth) {
    if (ignored(progress, maximum)) return {};
    // Only a bar narrower than full grows; one wider than full is cut back to 121, and one exactly
    // full gets no change.
    if (currentWidth < kFullWidth) {
        const double r = static_cast<double>(progress) / static_cast<double>(maximum);
        // nearbyint rounds halves to the even neighbour in the default rounding mode.
        const double width = std::nearbyint(r * kFullWidth);
        return {BarUpdate::Grow, static_cast<int>(std::clamp(width, 0.0, 32767.0))};
    }
    if (currentWidth > kFullWidth) return {BarUpdate::Clamp, kFullWidth};
    return {};
}

QString percentText(int progress, int maximum) {
    const double r = static_cast<double>(progress) / static_cast<double>(maximum);
    return QStringLiteral("Progress: ") + QString::number(r * 100, 'g', 15) + u'%';
}

}  // namespace progress
