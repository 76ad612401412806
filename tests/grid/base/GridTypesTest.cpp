/*
 * Pins the ordinals, counts and names of the grid's enumerations, which are stored and read back
 * by name. Names must round-trip, names are read without case, and unknown names or ordinals are
 * refused. Cell borders are checked to take one bit per side.
 */
#include "grid/base/GridTypes.h"

#include <gtest/gtest.h>

// Turns each ordinal into its name and back, and stops at the first name that does not read back
// to the same ordinal.
template <typename E>
void ExpectNamesRoundTrip()
{
    for (int i = 0; i < EnumCount<E>(); ++i) {
        const std::string name = EnumName(static_cast<E>(i));
        SCOPED_TRACE(name);
        E back{};
        ASSERT_TRUE(EnumFromName(name, back));
        EXPECT_EQ(static_cast<int>(back), i);
    }
}

TEST(GridEnumerations, KeepTheirOrdinalsAndNames)
{
    // Ordinals are fixed: 43 editor types ending with edMaskEditBtn at 42, and 20 sort styles
    // ending at 19.
    EXPECT_EQ(EnumCount<TEditorType>(), 43);
    EXPECT_EQ(edMaskEditBtn, 42);
    EXPECT_EQ(EnumName(edMaskEditBtn), "edMaskEditBtn");
    EXPECT_EQ(EnumName(edDataCheckBox), "edDataCheckBox");
    EXPECT_EQ(EnumCount<TSortStyle>(), 20);
    EXPECT_EQ(ssAlphaNumericNoCase, 19);
    EXPECT_EQ(EnumName(ssAlphaNumericNoCase), "ssAlphaNumericNoCase");
    EXPECT_EQ(EnumCount<TColumnCalcType>(), 10);
    EXPECT_EQ(EnumName(acSTDDEV), "acSTDDEV");
    ExpectNamesRoundTrip<TEditorType>();
    ExpectNamesRoundTrip<TSortStyle>();
    ExpectNamesRoundTrip<TVAlignment>();
    ExpectNamesRoundTrip<TCellGradientDirection>();
    ExpectNamesRoundTrip<TCellBorder>();
    ExpectNamesRoundTrip<TColumnCalcType>();
}

TEST(GridEnumerations, UnknownNamesAndOrdinalsAreRefused)
{
    TEditorType editor = edComboList;
    // A failed lookup leaves the variable as it was.
    EXPECT_FALSE(EnumFromName("edNoSuchEditor", editor));
    EXPECT_EQ(editor, edComboList);
    EXPECT_TRUE(EnumFromName("EDCOMBOEDIT", editor));  // form descriptions are read without case
    EXPECT_EQ(editor, edComboEdit);
    // 20 is one past the last sort style, so it has no name.
    EXPECT_EQ(EnumName(static_cast<TSortStyle>(20)), "");
}

TEST(CellBorders, HaveOneBitPerSideInOrder)
{
    // The four side bits OR to 0xF, with cbBottom the highest, 8.
    EXPECT_EQ(CellBorderBit(cbTop) | CellBorderBit(cbLeft) | CellBorderBit(cbRight) | CellBorderBit(cbBottom),
              AllCellBorders);
    EXPECT_EQ(AllCellBorders, 0xFu);
    EXPECT_EQ(CellBorderBit(cbBottom), 8u);
}
