// The colour header stands alone: it needs no library and no other header of ours but the GDI constants.
#include "platform/graphics/Colors.h"

#include <gtest/gtest.h>

static_assert(clRed == 0x0000FF && clBlue == 0xFF0000, "colours are 0x00BBGGRR");
static_assert(RGB(0x12, 0x34, 0x56) == 0x563412);

TEST(Colors, NamesAndChannelsAgreeWithTheByteOrder)
{
    const struct { const char* name; TColor color; int r, g, b; } cases[] = {
        {"red", clRed, 0xFF, 0, 0}, {"lime", clLime, 0, 0xFF, 0}, {"navy", clNavy, 0, 0, 0x80},
        {"cream", clCream, 0xFF, 0xFB, 0xF0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetRValue(c.color), c.r);
        EXPECT_EQ(GetGValue(c.color), c.g);
        EXPECT_EQ(GetBValue(c.color), c.b);
    }
    EXPECT_EQ(clWindow & clSystemColor, clSystemColor);
}
