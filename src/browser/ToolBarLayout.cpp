/*
 * Looks up the toolbar arrangement for a window width. toolBarBand picks one of six columns in the
 * tables. ToolBarLayout then reads each piece's position and caption visibility from that column
 * and derives the background pieces from the strip width.
 */
#include "browser/ToolBarLayout.h"

namespace {

constexpr std::array<int, 5> kThresholds = {832, 779, 746, 718, 681};

// Per piece, per band (widest first).
constexpr int kButtonLeft[10][6] = {
    {9, 9, 9, 9, 9, 9},
    {111, 38, 38, 38, 38, 38},
    {176, 103, 103, 103, 103, 103},
    {253, 180, 180, 180, 180, 180},
    {377, 304, 304, 304, 304, 304},
    {461, 388, 388, 388, 388, 388},
    {528, 455, 417, 417, 417, 417},
    {633, 560, 520, 520, 520, 520},
    {692, 619, 579, 551, 551, 551},
    {758, 685, 645, 617, 580, 580},
};
constexpr int kCaptionLeft[10][6] = {
    {36, 36, 36, 36, 36, 36},       {138, 65, 65, 65, 65, 65},      {202, 129, 129, 129, 129, 129},
    {279, 206, 206, 206, 206, 206}, {403, 330, 330, 330, 330, 330}, {488, 415, 415, 415, 415, 415},
    {557, 484, 444, 444, 444, 444}, {660, 587, 547, 547, 547, 547}, {719, 646, 606, 578, 578, 578},
    {785, 712, 672, 644, 607, 607},
};
constexpr int kSeparatorLeft[2][6] = {
    {244, 171, 171, 171, 171, 171},
    {625, 552, 512, 512, 512, 512},
};
// The last band in which each caption is still shown; captions without an entry here
// (1, 2, 3, 4 and 6) are always shown.
constexpr int kLastShownBand[10] = {0, 5, 5, 5, 5, 1, 5, 2, 3, 4};

}  // namespace

int toolBarBand(int W) {
    for (int band = 0; band < static_cast<int>(kThresholds.size()); ++band)
        if (W > kThresholds[band]) return band;
    return 5;
}

ToolBarArrangement ToolBarLayout(int W, int T) {
    ToolBarArrangement a;
    const int band = toolBarBand(W);
    for (int i = 0; i < 10; ++i) {
        a.buttonLeft[i] = kButtonLeft[i][band];
        a.captionLeft[i] = kCaptionLeft[i][band];
        // A caption shows while the band is at most its entry; E-Mail's entry is 1, so it shows
        // only in bands 0 and 1, that is, when W is above 779.
        a.captionShown[i] = band <= kLastShownBand[i];
    }
    a.separatorLeft = {kSeparatorLeft[0][band], kSeparatorLeft[1][band]};
    a.rightPieceLeft = T - 60;
    // The middle piece starts at 10 and ends at T - 60, where the 60-wide right piece begins.
    a.middleWidth = T - 70;
    return a;
}
