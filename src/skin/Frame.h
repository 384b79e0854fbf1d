#pragma once

#include "skin/SkinControls.h"

// The picture frame every resizable skinned window has: a top band whose stretched
// middle runs from `topLeft` to the 90-pixel top-right piece, 8-pixel side edges, and a
// 39-pixel bottom row whose stretched middle runs 20 pixels under the 70-pixel corner.
struct FrameLayout {
    int topWidth;         // ImgTop
    int topRightLeft;     // ImgTopRight
    int edgeHeight;       // ImgLeft, ImgRight
    int rightLeft;        // ImgRight
    int bottomTop;        // ImgBottomLeft, ImgBottom, ImgBottomRight
    int bottomWidth;      // ImgBottom
    int bottomRightLeft;  // ImgBottomRight
};

FrameLayout frameLayout(int W, int H, int topLeft, int topHeight);

// Half a pixel is dropped, everywhere alike (a caption's centre, a separator's place).
inline int halfDown(int twice) { return twice >= 0 ? twice / 2 : -((-twice + 1) / 2); }

namespace skin {

struct FramePieces {
    SkinPicture* top;
    SkinPicture* topRight;
    SkinPicture* left;
    SkinPicture* right;
    SkinPicture* bottomLeft;
    SkinPicture* bottom;
    SkinPicture* bottomRight;
};

void applyFrame(const FramePieces& pieces, const FrameLayout& l);

// The progress box of a browser window: the bar and its right cap.
struct ProgressPieces {
    SkinContainer* box;
    SkinPicture* bar;
    SkinPicture* cap;
};

// A progress report against the bar (see progress::barUpdate).
void applyProgress(const ProgressPieces& pieces, int progress, int maximum);

}  // namespace skin
