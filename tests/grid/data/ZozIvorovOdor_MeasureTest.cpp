// Paddings, lines in a row, font height mapping and the placement of rotated text.
#include "grid/data/ZozIvorovOdor.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(GridMeasure, PaddingsLinesAndFontHeights)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    // With offset {2, 3} the vertical padding is twice 3 and the horizontal padding twice 2. With
    // top-left only, the vertical padding keeps one offset, 3.
    grid->SetXYOffset(TPoint{2, 3});
    EXPECT_EQ(grid->GetVertPadding(), 6);
    EXPECT_EQ(grid->GetHorzPadding(), 4);
    grid->SetXYOffsetTopLeftOnly(true);
    EXPECT_EQ(grid->GetVertPadding(), 3);

    // The lines are split at CR, so "a\rb\rc" counts as three lines once multi-line cells are
    // switched on.
    grid->SetCells(2, 1, "a\rb\rc");
    EXPECT_EQ(grid->MaxLinesInRow(1), 1) << "one line unless cells are multi-line";
    grid->SetMultilinecells(true);
    EXPECT_EQ(grid->MaxLinesInRow(1), 3);
    grid->HideColumn(1);
    EXPECT_EQ(grid->MaxLinesInRow(1), 3) << "display columns map to their real columns";

    EXPECT_EQ(grid->MapFontHeight(10), -35);
    EXPECT_EQ(TZozIvorovOdor::MapFontSize(35), 9);
    // The mapped height scales with the factor, so -35 at 1.0 becomes -70 at 2.0.
    grid->SetFontScaleFactor(2.0);
    EXPECT_EQ(grid->MapFontHeight(10), -70);
}

TEST(GridMeasure, RotatedTextStartsByQuadrant)
{
    const struct { const char* name; int angle, ha, va; TPoint start; } cases[] = {
        {"90 is the first quadrant, left top", 90, 0, 0, {10, 25}},
        {"91 is the second", 91, 0, 0, {17, 30}},
        {"third, right bottom", 200, 1, 2, {110, 75}},
        {"fourth, centred", 300, 2, 1, {58, 45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh rectangle because AlignRotatedText moves Left and Top in
        // place. For 90 degrees with both alignments 0, only the top moves, from 20 to 25.
        TRect r{10, 20, 110, 80};
        AlignRotatedText(r, c.ha, c.va, 5, 5, 3, 7, c.angle);
        EXPECT_EQ((TPoint{r.Left, r.Top}), c.start);
        EXPECT_EQ(r.Right, 110) << "only the start point moves";
    }
}

}  // namespace
