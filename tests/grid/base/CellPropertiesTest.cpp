/*
 * Checks the cell properties against a logging owner: their defaults, how a covered cell finds its
 * base cell from its spans, which setters ask the owner to repaint and what Assign copies or
 * leaves. TOwnerLog stands in for the grid, recording each RepaintCell call in order and counting
 * CellPropertiesCreated, while its WordWrap field is the wrap the properties start with. Assign
 * from a plain TPersistent must throw.
 */
#include "grid/base/CellProperties.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A grid stand-in that logs what the properties ask of it.
class TOwnerLog : public TCellPropertiesOwner {
public:
    // Logged in call order, so a test can compare the whole sequence.
    void RepaintCell(int ACol, int ARow) override { Repaints.push_back({ACol, ARow}); }
    bool CellWordWrap() const override { return WordWrap; }
    void CellPropertiesCreated() override { ++Created; }

    std::vector<TPoint> Repaints;
    bool WordWrap = true;
    int Created = 0;
};
}  // namespace

TEST(CellProperties, StartUnmergedWithTheGridsWordWrap)
{
    TOwnerLog grid;
    const TCellProperties props(&grid, 4, 7);
    EXPECT_EQ(grid.Created, 1);
    EXPECT_TRUE(props.IsBaseCell());
    // A span of -1 means the cell is not merged.
    EXPECT_EQ(props.CellSpanX(), -1);
    EXPECT_EQ(props.CellSpanY(), -1);
    EXPECT_EQ(props.GetBaseCell(4, 7), TPoint(4, 7));
    EXPECT_TRUE(props.WordWrap());
    EXPECT_EQ(props.BrushColor(), clNone);
    EXPECT_EQ(props.BrushColorTo(), clNone);
    EXPECT_EQ(props.FontColor(), clNone);
    EXPECT_EQ(props.Editor(), edNormal);
    EXPECT_EQ(props.VAlignment(), vtaTop);
    EXPECT_EQ(props.GradientDirection(), GradientVertical);
    EXPECT_EQ(props.CalcType(), acNONE);
}

TEST(CellProperties, CoveredCellsResolveToTheirBaseCell)
{
    TOwnerLog grid;
    TCellProperties props(&grid, 5, 4);
    props.SetCellSpanX(2);
    props.SetCellSpanY(1);
    EXPECT_EQ(props.GetBaseCell(5, 4), TPoint(5, 4)) << "a base cell with spans is its own base";
    props.SetIsBaseCell(false);
    // A covered cell's spans point back to its base: (5 - 2, 4 - 1) = (3, 3).
    EXPECT_EQ(props.GetBaseCell(5, 4), TPoint(3, 3));
}

TEST(CellProperties, OnlyColourAlignmentAndWrapWritesRepaintTheOwnerCell)
{
    TOwnerLog grid;
    TCellProperties props(&grid, 2, 3);
    props.SetAlignment(taCenter);
    props.SetFontColor(clRed);
    props.SetEditor(edComboList);
    EXPECT_TRUE(grid.Repaints.empty());
    props.SetBrushColor(clYellow);
    props.SetBrushColorTo(clWhite);
    props.SetVAlignment(vtaCenter);
    props.SetWordWrap(false);
    // Four writes, each one repaint of the owner cell given at construction.
    EXPECT_EQ(grid.Repaints, (std::vector<TPoint>(4, TPoint(2, 3))));
}

// A copied cell used to lose its gradient: Assign left BrushColorTo and GradientDirection behind.
TEST(CellProperties, AssignCopiesTheGradientWithTheColour)
{
    TOwnerLog grid;
    TCellProperties source(&grid, 1, 1);
    source.SetBrushColor(clBlue);
    source.SetBrushColorTo(clAqua);
    source.SetGradientDirection(GradientHorizontal);
    source.SetFontStyle(fsBold | fsItalic);
    source.SetFontName("Tahoma");
    source.SetIsBaseCell(false);
    source.SetCellSpanX(1);
    source.SetCellSpanY(0);
    source.SetCalcType(acSUM);
    source.SetPaintID(9);
    TCellProperties target(&grid, 6, 6);
    // Drops the repaints made while setting up the source.
    grid.Repaints.clear();
    target.Assign(&source);
    EXPECT_TRUE(grid.Repaints.empty());
    EXPECT_EQ(target.BrushColor(), clBlue);
    EXPECT_EQ(target.BrushColorTo(), clAqua);
    EXPECT_EQ(target.GradientDirection(), GradientHorizontal);
    EXPECT_EQ(target.FontStyle(), fsBold | fsItalic);
    EXPECT_EQ(target.FontName(), "Tahoma");
    EXPECT_FALSE(target.IsBaseCell());
    EXPECT_EQ(target.OwnerCol(), 1);
    // Copied spans 1 and 0 lead from (2, 1) back to (1, 1).
    EXPECT_EQ(target.GetBaseCell(2, 1), TPoint(1, 1));
    EXPECT_EQ(target.CalcType(), acNONE) << "calculation fields belong to the cell, not its look";
    EXPECT_EQ(target.PaintID(), 0);
}

TEST(CellProperties, AssignFromAnotherKindRaises)
{
    // No owner is needed, as nothing here repaints.
    TCellProperties target(nullptr, 0, 0);
    TPersistent other;
    EXPECT_THROW(target.Assign(&other), EConvertError);
}
