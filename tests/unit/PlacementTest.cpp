#include "skin/Placement.h"

#include <gtest/gtest.h>

namespace {

// A window's place after a size change, on a 1280 x 800 screen whose panel takes the top
// 30 rows, and on a small one.
TEST(Placement, AWindowIsMovedTheLeastThatKeepsItOnTheScreen) {
    const QRect wide(0, 30, 1280, 770), small(0, 0, 800, 600);
    const struct {
        QRect area, window, kept;
    } cases[] = {
        {wide, {100, 100, 640, 480}, {100, 100, 640, 480}},                  // inside: stays
        {wide, {500, 200, 1024, 737}, {256, 63, 1024, 737}},                 // past the right and bottom
        {wide, {-50, 0, 800, 569}, {0, 30, 800, 569}},                       // past the left and under the panel
        {wide, {256, 63, 1024, 737}, {256, 63, 1024, 737}},                  // touching both edges
        {small, {100, 80, 1024, 737}, {0, 0, 1024, 737}},                    // larger than the screen: caption in reach
        {small, {100, 80, 800, 569}, {0, 31, 800, 569}},                     // as wide as the screen
        {{1280, 0, 1024, 768}, {1000, 10, 640, 480}, {1280, 10, 640, 480}},  // a second screen
    };
    for (const auto& c : cases) EXPECT_EQ(skin::keptOnScreen(c.window, c.area), c.kept) << c.window.x();
}

TEST(Placement, ASecondWindowGoesBesideTheFirstWhereThereIsRoom) {
    const QRect area(0, 30, 1280, 770);
    const QSize ads(240, 320);
    const struct {
        QRect main;
        QPoint at;
    } cases[] = {
        {{320, 190, 640, 480}, {960, 190}},  // centred: room on the right
        {{640, 100, 640, 480}, {400, 100}},  // at the right edge: on the left
        {{100, 600, 640, 480}, {740, 480}},  // low: level with it as far as the screen lets it
        {{100, 30, 1100, 737}, {1040, 30}},  // no room on either side: the top-right corner
    };
    for (const auto& c : cases) EXPECT_EQ(skin::besideWindow(ads, c.main, area), c.at) << c.main.x();
}

}  // namespace
