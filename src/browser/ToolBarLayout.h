#pragma once

#include <array>

// Where the toolbar's pieces go. The background follows the strip's own width T; the
// buttons, captions and separators follow the main window's inner width W in six bands
// split at 681, 718, 746, 779 and 832. A caption shows when W is above its threshold;
// at exactly a threshold the narrower arrangement applies, so the result never depends
// on the arrangement before.
struct ToolBarArrangement {
    std::array<int, 10> buttonLeft{};
    std::array<int, 10> captionLeft{};
    std::array<bool, 10> captionShown{};
    std::array<int, 2> separatorLeft{};
    int rightPieceLeft = 0;  // ImgToolBarRight
    int middleWidth = 0;     // ImgToolBar
};

ToolBarArrangement ToolBarLayout(int W, int T);

// 0 for W above 832 (all captions) to 5 for W at or below 681 (the narrowest).
int toolBarBand(int W);
