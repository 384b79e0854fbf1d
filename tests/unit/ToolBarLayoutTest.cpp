#include "browser/ToolBarLayout.h"

#include <gtest/gtest.h>

namespace {

// The six columns: buttons / captions per index, separators, shown captions.
struct Band {
    int W;
    std::array<int, 10> button;
    std::array<int, 10> caption;
    std::array<int, 2> separator;
    std::array<bool, 10> shown;
};

const Band kBands[] = {
    {833,
     {9, 111, 176, 253, 377, 461, 528, 633, 692, 758},
     {36, 138, 202, 279, 403, 488, 557, 660, 719, 785},
     {244, 625},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {780,
     {9, 38, 103, 180, 304, 388, 455, 560, 619, 685},
     {36, 65, 129, 206, 330, 415, 484, 587, 646, 712},
     {171, 552},
     {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {747,
     {9, 38, 103, 180, 304, 388, 417, 520, 579, 645},
     {36, 65, 129, 206, 330, 415, 444, 547, 606, 672},
     {171, 512},
     {0, 1, 1, 1, 1, 0, 1, 1, 1, 1}},
    {719,
     {9, 38, 103, 180, 304, 388, 417, 520, 551, 617},
     {36, 65, 129, 206, 330, 415, 444, 547, 578, 644},
     {171, 512},
     {0, 1, 1, 1, 1, 0, 1, 0, 1, 1}},
    {682,
     {9, 38, 103, 180, 304, 388, 417, 520, 551, 580},
     {36, 65, 129, 206, 330, 415, 444, 547, 578, 607},
     {171, 512},
     {0, 1, 1, 1, 1, 0, 1, 0, 0, 1}},
    {640,
     {9, 38, 103, 180, 304, 388, 417, 520, 551, 580},
     {36, 65, 129, 206, 330, 415, 444, 547, 578, 607},
     {171, 512},
     {0, 1, 1, 1, 1, 0, 1, 0, 0, 0}},
};

void expectBand(const ToolBarArrangement& a, const Band& b, int W) {
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a.buttonLeft[i], b.button[i]) << "W=" << W << " button " << i;
        EXPECT_EQ(a.captionLeft[i], b.caption[i]) << "W=" << W << " caption " << i;
        EXPECT_EQ(a.captionShown[i], b.shown[i]) << "W=" << W << " caption " << i;
    }
    EXPECT_EQ(a.separatorLeft, b.separator) << "W=" << W;
}

TEST(ToolBarLayout, EachBandGivesItsColumn) {
    for (const Band& b : kBands) expectBand(ToolBarLayout(b.W, b.W - 16), b, b.W);
    // band edges: one pixel inside each band gives the same column
    const int upper[] = {2000, 832, 779, 746, 718, 681};
    for (int i = 1; i < 6; ++i) expectBand(ToolBarLayout(upper[i], upper[i] - 16), kBands[i], upper[i]);
}

TEST(ToolBarLayout, AtExactlyAThresholdTheNarrowerArrangementApplies) {
    const int thresholds[] = {832, 779, 746, 718, 681};
    for (int t = 0; t < 5; ++t) expectBand(ToolBarLayout(thresholds[t], 0), kBands[t + 1], thresholds[t]);
}

TEST(ToolBarLayout, BackgroundFollowsTheStripWidth) {
    const auto a = ToolBarLayout(640, 624);
    EXPECT_EQ(a.rightPieceLeft, 564);
    EXPECT_EQ(a.middleWidth, 554);
    const auto full = ToolBarLayout(1024, 1024);
    EXPECT_EQ(full.rightPieceLeft, 964);
    EXPECT_EQ(full.middleWidth, 954);
}

TEST(ToolBarLayout, SweepNeverShowsACaptionBelowItsThreshold) {
    const int threshold[10] = {832, -1, -1, -1, -1, 779, -1, 746, 718, 681};
    for (int W = 600; W <= 1100; ++W) {
        const auto a = ToolBarLayout(W, W - 16);
        for (int i = 0; i < 10; ++i) {
            const bool expected = threshold[i] < 0 || W > threshold[i];
            EXPECT_EQ(a.captionShown[i], expected) << "W=" << W << " caption " << i;
        }
        for (int i = 1; i < 10; ++i) EXPECT_LT(a.buttonLeft[i - 1], a.buttonLeft[i]) << "W=" << W;
    }
}

}  // namespace
