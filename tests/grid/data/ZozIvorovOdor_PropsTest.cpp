// Smaller properties of the big grid: row colours and fonts, print widths, version, vertical text flag, the last
// row above the search footer, expand clicks, rotated text placement.
#include "ZozIvorovOdorChecks.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a 4-column, 6-row grid with no owner, so each test owns it through the returned pointer.
// The application object is set up first, before any grid is constructed.
std::unique_ptr<TZozIvorovOdor> NewGrid()
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(4);
    grid->SetRowCount(6);
    return grid;
}

TEST(GridRowColours, ClearingKeepsWhatTheCellsCarry)
{
    auto grid = NewGrid();
    grid->AddCheckBox(2, 1, true, false);
    grid->SetAlignments(3, 1, taRightJustify);
    grid->SetRowColorTo(1, clRed);
    grid->SetRowFontColor(1, clBlue);
    EXPECT_EQ(grid->ColorsTo(1, 1), clRed);
    EXPECT_EQ(grid->FontColors(3, 1), clBlue);
    // Column 0 is a fixed column, so the row setters leave it without cell properties while
    // columns 1 to 3 get them.
    EXPECT_FALSE(grid->HasCellProperties(0, 1));  // fixed column untouched

    // Regression: clearing the row's colour-to or font colour threw away the cells' check boxes and settings.
    grid->SetRowColorTo(1, clNone);
    grid->SetRowFontColor(1, clNone);
    EXPECT_TRUE(grid->HasCheckBox(2, 1));
    EXPECT_EQ(grid->Alignments(3, 1), taRightJustify);
    EXPECT_EQ(grid->ColorsTo(1, 1), clNone);
    EXPECT_EQ(grid->FontColors(3, 1), clNone);
    // Clearing a row that carries nothing creates nothing.
    grid->SetRowColorTo(2, clNone);
    // Row 2 had no properties before, so clearing its colour must not allocate them for column 1.
    EXPECT_FALSE(grid->HasCellProperties(1, 2));
}

TEST(GridFonts, OneScratchFontHoldsTheLastCellRead)
{
    auto grid = NewGrid();
    // A cell without properties hands back the grid's own font object, not a copy.
    EXPECT_EQ(grid->Fonts(1, 1), grid->Font());  // no properties: the grid's own font
    TFont bold;
    bold.Assign(grid->Font());
    bold.SetStyle(fsBold);
    bold.SetSize(14);
    grid->SetFonts(1, 1, &bold);
    grid->SetFontColors(2, 2, clRed);
    TFont* first = grid->Fonts(1, 1);
    EXPECT_EQ(first->Size(), 14);
    EXPECT_TRUE(first->Style() & fsBold);
    // The same scratch object comes back for every cell that has properties. Reading (2,2)
    // overwrites what first points at, so its size falls back to the grid font's size and its bold
    // style goes.
    TFont* second = grid->Fonts(2, 2);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Color(), clRed);
    EXPECT_EQ(second->Size(), grid->Font()->Size());
    EXPECT_FALSE(second->Style() & fsBold);
}

TEST(GridSimpleProperties, PrintWidthsVersionAndVerticalFlag)
{
    auto grid = NewGrid();
    grid->MaxWidths[3] = 120;
    grid->Indents[3] = 40;
    EXPECT_EQ(grid->PrintColWidth(3), 120);
    EXPECT_EQ(grid->PrintColOffset(3), 40);
    // Column 511 is the highest valid index and has no width set, so it reads zero.
    EXPECT_EQ(grid->PrintColWidth(511), 0);
    // -1 and 512 lie just outside the valid 0 to 511 range, and both getters must throw the grid's
    // error type.
    for (int bad : {-1, 512}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(grid->PrintColWidth(bad), EVexGridError);
        EXPECT_THROW(grid->PrintColOffset(bad), EVexGridError);
    }
    EXPECT_EQ(grid->Version(), "6.2.1.3");
    EXPECT_EQ(grid->GetVersionNr(), 0x06020103);
    EXPECT_EQ(grid->GetVersionString(), "6.2.1.3 Sep, 2012");
    // The version is read-only: setting it is ignored and the built-in text stays.
    grid->SetVersion("9.9");
    EXPECT_EQ(grid->Version(), "6.2.1.3");
    EXPECT_EQ(TZozIvorovOdor::VersionText(0x06020103), "6.2.1.3");

    const struct {
        TVAlignment va;
        unsigned flag;
    } cases[] = {{vtaTop, DT_TOP}, {vtaCenter, DT_VCENTER}, {vtaBottom, DT_BOTTOM}};
    // Each vertical alignment maps to the matching Windows DrawText flag.
    for (const auto& c : cases) {
        grid->SetVAlignment(c.va);
        EXPECT_EQ(grid->VAlign(), c.flag);
    }
}

TEST(GridSearchFooter, LastRowScrolledAboveIt)
{
    auto grid = NewGrid();
    grid->SetRowCount(40);
    EXPECT_FALSE(grid->IsLastRowAboveFooter());  // no footer
    grid->SearchFooter()->SetVisible(true);
    EXPECT_FALSE(grid->IsLastRowAboveFooter());  // the last row is far below
    // Scrolling brings the last row up as far as the grid lets its top row go, and stops there.
    grid->SetRow(grid->RowCount() - 1);
    grid->SetTopRow(1);
    grid->ScrollLastRowAboveFooter();
    // The top row stops at RowCount minus VisibleRowCount. For example, with 40 rows and 10
    // visible rows it stops at 30, not at the last row.
    EXPECT_EQ(grid->TopRow(), grid->RowCount() - grid->VisibleRowCount());

    // A short grid shows its last row above the footer without scrolling.
    auto few = NewGrid();
    few->SearchFooter()->SetVisible(true);
    // The six rows of the default grid fit on screen, so the check is true with no scrolling.
    EXPECT_TRUE(few->IsLastRowAboveFooter());
}

TEST(GridExpandClick, FiresAndSizesTheRow)
{
    auto grid = NewGrid();
    // The 22-pixel height set here is what collapsing must restore.
    grid->SetRowHeights(2, 22);
    grid->AddExpand(1, 2, 60);
    std::vector<bool> states;
    grid->OnExpandClick = [&](TObject*, int, int, bool expanded) { states.push_back(expanded); };
    // The state returned by ToggleExpand is passed to ExpandClick. That call sizes the row (60
    // when expanded, the saved 22 when collapsed) and raises OnExpandClick with that state.
    grid->ExpandClick(1, 2, grid->ToggleExpand(1, 2));
    EXPECT_EQ(grid->RowHeights(2), 60);
    grid->ExpandClick(1, 2, grid->ToggleExpand(1, 2));
    EXPECT_EQ(grid->RowHeights(2), 22);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST(GridParentForm, IsTheFirstFormUpTheParents)
{
    TestHarness::EnsureApplication();
    auto form = std::make_unique<TForm>(nullptr);
    // The form owns the panel and the grid, so destroying the form deletes both.
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    auto* grid = new TZozIvorovOdor(form.get());
    grid->SetParent(panel);
    // The search climbs the parent chain (grid, then panel, then form) and returns the first form
    // it finds.
    EXPECT_EQ(TZozIvorovOdor::FindParentForm(grid), form.get());
    auto lonely = NewGrid();
    // A grid with no parent, and a null control, both give nullptr.
    EXPECT_EQ(TZozIvorovOdor::FindParentForm(lonely.get()), nullptr);
    EXPECT_EQ(TZozIvorovOdor::FindParentForm(nullptr), nullptr);
}

TEST(GridRotatedText, StartsInsideTheShrunkRectangleByQuadrant)
{
    auto grid = NewGrid();
    const int w = grid->Canvas()->TextWidth("Label");
    const int h = grid->Canvas()->TextHeight("Label");
    const struct {
        const char* name;
        int angle, ha, va;
        TPoint start;
    } cases[] = {
        {"flat, left top", 0, 0, 0, TPoint(12, 22)},
        {"flat, right bottom", 0, 1, 2, TPoint(108 - w, 78 - h)},
        {"upright, left bottom", 90, 0, 2, TPoint(12, 78)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rectangle is made each pass because CalcRotatedTextRect rewrites r in place.
        TRect r(10, 20, 110, 80);
        grid->CalcRotatedTextRect(r, c.angle, "Label", c.ha, c.va);
        // The expected points show a 2-pixel inset on each side. Left/top gives (10+2, 20+2) =
        // (12, 22). Right/bottom gives (110-2-w, 80-2-h). At 90 degrees the text starts at the
        // bottom edge, 80-2 = 78.
        EXPECT_EQ(TPoint(r.Left, r.Top), c.start);
    }
}

TEST(GridAssign, CopiesEveryKindOfPublishedSetting)
{
    auto a = NewGrid();
    auto b = NewGrid();
    a->Font()->SetSize(15);
    a->SetInvalidEntryText("wrong");
    a->SetURLShow(true);
    a->SetXMLEncoding("UTF-8");
    a->SetXYOffset(TPoint(5, 1));
    a->SetSelectionColorTo(clRed);
    a->SetEditMask("999");
    a->SetMaxEditLength(12);
    a->SetWordWrap(true);
    a->SetScrollBarAlways(saVert);
    a->SetFixedRowHeight(30);
    a->SetSaveHiddenCells(true);
    // The settings cover fonts, texts, colours, editing, layout and saving, so every group that
    // Assign copies is checked.
    b->Assign(a.get());
    EXPECT_EQ(b->Font()->Size(), 15);
    EXPECT_EQ(b->InvalidEntryText(), "wrong");
    EXPECT_TRUE(b->URLShow());
    EXPECT_EQ(b->XMLEncoding(), "UTF-8");
    EXPECT_EQ(b->XYOffset(), TPoint(5, 1));
    EXPECT_EQ(b->SelectionColorTo(), clRed);
    EXPECT_EQ(b->EditMask(), "999");
    EXPECT_EQ(b->MaxEditLength(), 12);
    EXPECT_TRUE(b->WordWrap());
    EXPECT_EQ(b->ScrollBarAlways(), saVert);
    EXPECT_EQ(b->FixedRowHeight(), 30);
    EXPECT_TRUE(b->SaveHiddenCells());
    // The fixed row height is applied to row 0 as well as stored.
    EXPECT_EQ(b->RowHeights(0), 30);
}

TEST(GridLoaded, HandsTheThemeSwitchToTheSearchFooterAndTakesTheFixedCounts)
{
    auto grid = NewGrid();
    grid->SetAutoThemeAdapt(true);
    grid->SetFixedRows(2);
    grid->SetLook(glQex);
    // Loaded passes AutoThemeAdapt on to the search footer and keeps the chosen look. It also sets
    // MaxRowCount to the current row count.
    grid->Loaded();
    EXPECT_TRUE(grid->SearchFooter()->AutoThemeAdapt());
    EXPECT_EQ(grid->Look(), glQex);
    EXPECT_EQ(grid->MaxRowCount(), grid->RowCount());
    EXPECT_TRUE(grid->IsLoaded());
}

// The four gradient setters keep the colour value a system colour stands for; the Unicode combo is the combo, and
// the themed common controls are never in use here.
TEST(GridLooks, GradientSettersStoreTheRGBValue)
{
    TestHarness::EnsureApplication();
    TZozIvorovOdor grid(nullptr);
    grid.SetQexGradientFrom(clBtnFace);
    grid.SetQexGradientTo(clWindow);
    grid.SetQexGradientMirrorFrom(clHighlight);
    grid.SetQexGradientMirrorTo(clRed);
    // System colours are stored as their RGB value. clRed is already an RGB value, so it reads
    // back unchanged.
    EXPECT_EQ(grid.QexGradientFrom(), ColorToRGB(clBtnFace));
    EXPECT_EQ(grid.QexGradientTo(), ColorToRGB(clWindow));
    EXPECT_EQ(grid.QexGradientMirrorFrom(), ColorToRGB(clHighlight));
    EXPECT_EQ(grid.QexGradientMirrorTo(), clRed);
    grid.SetQexGradientMirrorTo(clNone);
    // clNone is kept as it is and not converted.
    EXPECT_EQ(grid.QexGradientMirrorTo(), clNone);
    EXPECT_EQ(grid.UniCombo(), grid.Combobox());
    EXPECT_FALSE(grid.IsThemed());
}

// A grid whose formulas calculate to the text after "=".
class TFormulaGrid : public TZozIvorovOdor {
public:
    using TZozIvorovOdor::TZozIvorovOdor;
    void GetCalculatedCell(int ACol, int ARow, std::string& Value) override
    {
        // Reads the raw cell text and drops a leading "=", so "=12.5" calculates to "12.5".
        Value = GetCellEx(ACol, ARow);
        if (Value.starts_with("=")) Value = Value.substr(1);
    }
};

TEST(GridLooks, FormulasAlignByWhatTheyCalculate)
{
    TestHarness::EnsureApplication();
    TFormulaGrid grid(nullptr);
    grid.SetAutoNumAlign(true);
    grid.SetCells(1, 1, "=12.5");
    grid.SetCells(2, 1, "=text");
    grid.SetCells(3, 1, "12");
    // All three cells in row 1 get centred alignment. Only the plain cell in column 3 is expected
    // to keep it.
    for (int c = 1; c <= 3; ++c) grid.GetCellProperties(c, 1)->SetAlignment(taCenter);
    grid.SetCells(1, 2, "=7");
    const struct {
        int col, row;
        TAlignment expected;
    } cases[] = {
        {1, 1, taRightJustify},  // a number: the cell's own alignment does not hold for a formula
        {2, 1, taLeftJustify},   // no number
        {3, 1, taCenter},        // no formula: the cell's alignment wins
        {1, 2, taRightJustify},
    };
    for (const auto& c : cases) {
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        // The starting values of ha and va are overwritten. With AutoNumAlign on, a formula whose
        // result is numeric goes right, a non-numeric one goes left, and the formula cell's own
        // alignment is ignored.
        grid.CalcCellAlignment(c.col, c.row, ha, va);
        EXPECT_EQ(ha, c.expected) << grid.Cells(c.col, c.row);
    }
}

}  // namespace
