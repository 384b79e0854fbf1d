#pragma once

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>

// WCAG relative luminance and contrast ratio.
inline double luminance(QColor c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

inline double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How a text box's letters read as drawn: the contrast between the box's own colour, read
// above the letters, and the drawn pixel that differs from it most.
inline double drawnInkContrast(const QImage& box, QColor* base = nullptr) {
    const QColor under = box.pixelColor(box.width() / 2, 1);
    double most = 1;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) most = std::max(most, contrast(box.pixelColor(x, y), under));
    if (base) *base = under;
    return most;
}
