/*
 * Checks TRegion: the CombineRgn modes and the region kind each returns, point tests, rectangles
 * that exclude their right and bottom edges, polygon regions, offsetting, independent copies, and
 * the exception for an unknown mode. In the first test, a (0 to 10) and b (5 to 15) overlap from 5
 * to 10, so the points 2, 7 and 12 lie in a only, in both, and in b only.
 */
#include "platform/graphics/Graphics.h"

#include <gtest/gtest.h>

TEST(Regions, CombineModes) {
    const TRegion a = CreateRectRgn(0, 0, 10, 10);
    const TRegion b = CreateRectRgn(5, 5, 15, 15);
    const struct { const char* name; int mode; int kind; bool at2, at7, at12; } cases[] = {
        {"and", RGN_AND, SIMPLEREGION, false, true, false},
        {"or", RGN_OR, COMPLEXREGION, true, true, true},
        {"xor", RGN_XOR, COMPLEXREGION, true, false, true},
        {"diff", RGN_DIFF, COMPLEXREGION, true, false, false},
        {"copy", RGN_COPY, SIMPLEREGION, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRegion r;
        // AND leaves one rectangle, so the result is simple, and COPY takes a alone; the other
        // modes give more than one rectangle.
        EXPECT_EQ(CombineRgn(r, a, b, c.mode), c.kind);
        EXPECT_EQ(PtInRegion(r, 2, 2), c.at2);
        EXPECT_EQ(PtInRegion(r, 7, 7), c.at7);
        EXPECT_EQ(PtInRegion(r, 12, 12), c.at12);
    }
    TRegion r;
    EXPECT_EQ(CombineRgn(r, a, CreateRectRgn(20, 20, 30, 30), RGN_AND), NULLREGION);
    EXPECT_TRUE(r.IsEmpty());
}

TEST(Regions, RectanglesExcludeTheirRightAndBottomEdge) {
    const TRegion r = CreateRectRgn(2, 3, 6, 8);
    EXPECT_TRUE(r.Contains(2, 3));
    EXPECT_TRUE(r.Contains(5, 7));
    EXPECT_FALSE(r.Contains(6, 7));
    EXPECT_FALSE(r.Contains(5, 8));
    TRect box;
    EXPECT_EQ(GetRgnBox(r, box), SIMPLEREGION);
    EXPECT_EQ(box, Rect(2, 3, 6, 8));
}

TEST(Regions, PolygonOffsetAndValueCopies) {
    const TPoint triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    TRegion r = CreatePolygonRgn(triangle, 3, ALTERNATE);
    EXPECT_TRUE(r.Contains(2, 2));
    EXPECT_FALSE(r.Contains(15, 15));
    const TRegion before = r;
    OffsetRgn(r, 100, 0);
    EXPECT_TRUE(r.Contains(102, 2));
    EXPECT_FALSE(r.Contains(2, 2));
    EXPECT_TRUE(before.Contains(2, 2));  // the copy did not move
    EXPECT_EQ(r.BoundingBox().Left, 100);
    // 99 is not one of the RGN_ modes, so Combine throws.
    EXPECT_THROW(TRegion::Combine(r, before, 99), EInvalidArgument);
}
