#include <gtest/gtest.h>

#include "common/Wheel.h"

namespace kavorin::common {
namespace {

TEST(Wheel, StepGrowsWithTheRowCount) {
    const std::pair<int, int> cases[] = {{2, 1},   {49, 1},   {50, 3},   {99, 3},   {100, 5},
                                         {199, 5}, {200, 10}, {399, 10}, {400, 15}, {5000, 15}};
    for (const auto& [rows, step] : cases) EXPECT_EQ(WheelStep(rows), step) << rows;
}

TEST(Wheel, TopRowMoves) {
    // Height 2400 twips with a header of 240 twips: 9 rows visible.
    const struct {
        int rows;
        int top;
        double height;
        double header;
        bool enabled;
        int rotation;
        std::optional<int> newTop;
    } cases[] = {
        {49, 5, 2400, 240, true, -120, 6},
        {50, 5, 2400, 240, true, -120, 8},
        {100, 5, 2400, 240, true, -120, 10},
        {200, 5, 2400, 240, true, -120, 15},
        {400, 5, 2400, 240, true, -120, 20},
        {400, 5, 2400, 240, true, 0, 20},  // no rotation counts as towards the user
        {400, 20, 2400, 240, true, 120, 5},
        {400, 3, 2400, 240, true, 120, 1},             // not above row 1
        {400, 1, 2400, 240, true, 1, 1},               // a fine step moves as a notch does
        {400, 395, 2400, 240, true, -120, 399},        // not past the last row
        {10, 1, 2400, 240, true, -120, std::nullopt},  // every row fits
        {11, 1, 2400, 240, true, -120, 2},
        {400, 5, 2400, 240, false, -120, std::nullopt},
        {400, 5, 2400, 0, true, -120, 20},  // no header height: no row counts as visible
        {1, 0, 2400, 0, true, -120, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WheelTopRow(c.rows, c.top, c.height, c.header, c.enabled, c.rotation), c.newTop)
            << c.rows << " rows, top " << c.top << ", rotation " << c.rotation;
    }
}

TEST(Wheel, PointInWindowIncludesTheEdges) {
    const ScreenRect r{-1920, -200, -100, 300};  // a monitor left of and above the primary one
    EXPECT_TRUE(PointInWindow(r, -1920, -200));
    EXPECT_TRUE(PointInWindow(r, -100, 300));
    EXPECT_TRUE(PointInWindow(r, -1000, 0));
    EXPECT_FALSE(PointInWindow(r, -99, 0));
    EXPECT_FALSE(PointInWindow(r, -1000, 301));
    EXPECT_FALSE(PointInWindow(r, -1921, 0));
}

}  // namespace
}  // namespace kavorin::common
