// The cell painter's graphics and header looks: every cell kind the grid stores, the check box and radio looks,
// the header looks with hover, sort and filter marks, and the painter's marks (row indicator, modified rows,
// selection rectangle, links). Pictures are for a person; chosen pixels are checked.
#include "grid/base/ProgressShapes.h"
#include "grid/view/VexColumnGrid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/WindowShot.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace TestHarness;

class TPaintGrid : public TVexColumnGrid {
public:
    using TVexColumnGrid::TVexColumnGrid;
    using TZozIvorovOdor::FHoverFixedX;
    using TZozIvorovOdor::FHoverFixedY;
};

class CellGraphicsTest : public UiTest, protected TWindowShot {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 660, 500);
        Grid = new TPaintGrid(Form);
        ShotWindow = Grid;
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 640, 480);
        Grid->SetColCount(4);
        Grid->SetRowCount(16);
        Grid->SetColor(clWhite);
        Grid->SetDefaultRowHeight(24);
        Grid->SetColWidths(1, 110);
        Grid->SetColWidths(2, 200);
        Grid->SetColWidths(3, 200);
    }
    // A graphic of the kind in (col, row), set up by Setup; the grid owns it.
    TCellGraphic* Add(int col, int row, TCellType type, const std::function<void(TCellGraphic&)>& Setup = {})
    {
        auto* g = new TCellGraphic;
        g->SetCellType(type);
        g->SetCellHAlign(haLeft);
        g->SetCellVAlign(vaCenter);
        if (Setup) Setup(*g);
        Grid->SetGraphicObjectEx(col, row, g);
        return g;
    }
    void Show()
    {
        ShowAndActivate(Form);
        ProcessEvents();
    }
    void Picture(const std::string& name)
    {
        const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/view";
        ForceDirectories(folder);
        EXPECT_TRUE(SaveToPng(Form, folder + "/" + name + ".png"));
    }
    TPaintGrid* Grid = nullptr;
};

TEST_F(CellGraphicsTest, EveryCellKindIsDrawnInItsPlace)
{
    const char* names[] = {"", "check box", "tri-state", "radio group", "radio button", "button", "progress",
                           "pie", "range", "level bar", "shape", "rating 2.7", "comment", "expand", "picture",
                           "rich text"};
    for (int r = 1; r < 16; ++r) Grid->SetCells(1, r, names[r]);
    Grid->ControlLook()->SetCommentColor(clRed);
    Add(2, 1, ctCheckBox, [](TCellGraphic& g) {
        g.SetCellBoolean(true);
        g.SetCellHAlign(haBeforeText);
    });
    Grid->SetCells(2, 1, "with text");
    Add(2, 2, ctTriStateCheckBox, [](TCellGraphic& g) { g.SetCellCheckBoxState(cbGrayed); });
    auto* items = new TStringList;
    items->Add("Red");
    items->Add("Green");
    items->Add("Blue");
    Add(2, 3, ctRadio, [items](TCellGraphic& g) {
        g.SetCellBitmap(items);
        g.SetCellCreated(true);
        g.SetCellBoolean(true);  // side by side
        g.SetCellIndex(-1);
    });
    Grid->SetCells(2, 3, "Green");
    Add(2, 4, ctRadioButton, [](TCellGraphic& g) { g.SetCellBoolean(true); });
    Add(2, 5, ctButton, [](TCellGraphic& g) {
        g.SetCellIndex((18 << 16) | 80);
        g.SetCellText("Press");
    });
    Add(2, 6, ctProgress, [](TCellGraphic& g) {
        g.SetCellBitmapColor(0x00A000);
        g.SetCellIconColor(clWhite);
        g.SetCellErrFrom(0);
        g.SetCellErrLen(100);
    });
    Grid->SetCells(2, 6, "65");
    Add(2, 7, ctProgressPie, [](TCellGraphic& g) {
        g.SetCellBitmapColor(clBlue);
        g.SetCellAngle(30);
    });
    Add(2, 8, ctRangeIndicator, [](TCellGraphic& g) {
        g.SetCellIndex(100);
        g.SetCellBitmapColor(clRed);
        g.SetCellIconColor(clGreen);
        g.SetCellBoolean(true);
    });
    Grid->SetCells(2, 8, "-40");
    Add(2, 9, ctXPProgress, [](TCellGraphic& g) {
        g.SetCellErrFrom(0);
        g.SetCellErrLen(200);
    });
    Grid->SetCells(2, 9, "150");
    Add(2, 10, ctShape, [](TCellGraphic& g) {
        g.SetCellAngle(csDiamond);
        g.SetCellIndex(0x00C0FF);
        g.SetCellBitmapColor(clBlack);
    });
    Add(2, 11, ctRating, [](TCellGraphic& g) {
        g.SetCellAngle(5);
        g.SetCellIndex(0x00C0FF);
        g.SetCellBitmapColor(0xD0D0D0);
    });
    Grid->SetCells(2, 11, "2.7");
    Add(2, 12, ctComment, [](TCellGraphic& g) { g.SetCellAngle(static_cast<int>(clNone)); });
    Grid->SetCells(2, 12, "a cell with a note");
    Add(2, 13, ctExpand, [](TCellGraphic& g) { g.SetCellVar(int64_t{1}); });
    auto* bmp = new TBitmap;
    bmp->SetSize(16, 16);
    bmp->Canvas()->Brush()->SetColor(clFuchsia);
    bmp->Canvas()->FillRect(TRect(0, 0, 16, 16));
    bmp->Canvas()->Brush()->SetColor(clNavy);
    bmp->Canvas()->FillRect(TRect(4, 4, 12, 12));
    Add(2, 14, ctBitmap, [bmp](TCellGraphic& g) {
        g.SetCellBitmap(bmp);
        g.SetCellCreated(true);
        g.SetCellHAlign(haBeforeText);
    });
    Grid->SetCells(2, 14, "picture before text");
    Grid->SetCells(2, 15, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Rich \\'e9t\\'e9\\par second line}");
    Grid->SetCells(3, 15, "{\\rtf1\\ansi plain only}");
    // Every kind again in the right column, read-only: controls take their disabled look.
    Grid->OnCanEditCell = [](TObject*, int col, int, bool& can) { can = col != 3; };
    for (int r = 1; r <= 11; ++r) {
        auto* src = dynamic_cast<TCellGraphic*>(Grid->GetGraphicObjectEx(2, r));
        if (!src || r == 3) continue;
        Add(3, r, src->CellType(), [src](TCellGraphic& g) {
            g.Assign(src);
            g.SetCellBitmapColor(src->CellBitmapColor());
        });
        Grid->SetCells(3, r, Grid->Cells(2, r));
    }
    Show();
    Picture("cell_types");

    Shot();
    // The rating of 2.7 shows 2.5: two full stars, a half one, two empty ones (star centres at x + 8).
    const TRect cell = Grid->CellRect(2, 11);
    const int top = cell.Top + (cell.Height() - 16) / 2;
    int filled = 0, empty = 0;
    for (int i = 0; i < 5; ++i) {
        const TRect star(cell.Left + 3 + 18 * i, top, cell.Left + 3 + 18 * i + 16, top + 16);
        const int fill = Count(star, 0x00C0FF), grey = Count(star, 0xD0D0D0);
        SCOPED_TRACE(i);
        if (i < 2) EXPECT_TRUE(fill > 20 && grey == 0);
        if (i == 2) EXPECT_TRUE(fill > 10 && grey > 10) << "half filled, half empty";
        if (i > 2) EXPECT_TRUE(fill == 0 && grey > 20);
        filled += fill > 0;
        empty += grey > 0;
    }
    EXPECT_EQ(filled, 3);
    EXPECT_EQ(empty, 3);
    // The comment mark in the cell's top-right corner.
    const TRect note = Grid->CellRect(2, 12);
    EXPECT_GT(Count(TRect(note.Right - 8, note.Top, note.Right, note.Top + 6), clRed), 5);
}

// Rich text pasted from another program may be broken; the cell shows what could be read.
TEST_F(CellGraphicsTest, BrokenRichTextIsDrawnAsFarAsItReads)
{
    Grid->SetCells(1, 1, "{\\rtf1 Broken \\'zz escape \\'4");
    Show();
    Shot();
    EXPECT_GT(Count(Grid->CellRect(1, 1), clBlack), 10);
}

// A radio group checks item Index, or with Index -1 the item that equals the cell text; nothing when none does.
TEST_F(CellGraphicsTest, RadioGroupChecksTheItemOfTheCellText)
{
    TStringList items;
    items.Add("one");
    items.Add("two");
    items.Add("three");
    const struct {
        const char* name;
        int index;
        const char* text;
        int checked;  // -1: none
    } cases[] = {{"by index", 2, "", 2}, {"by the cell text", -1, "two", 1}, {"text not in the list", -1, "four", -1}};
    Grid->ControlLook()->SetRadioSize(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetCells(1, 1, c.text);
        TBitmap bmp;
        bmp.SetSize(200, 80);
        bmp.Canvas()->Brush()->SetColor(clWhite);
        bmp.Canvas()->FillRect(TRect(0, 0, 200, 80));
        Grid->DrawRadioGroup(bmp.Canvas(), TRect(0, 0, 200, 80), 3, c.index, false, false, &items, false, 1, 1,
                             TControlLook::csClassic, 1.0, false);
        const int line = bmp.Canvas()->TextHeight("gh");
        for (int i = 0; i < 3; ++i) {
            // The dot of a checked classic radio button fills its centre.
            const TColor centre = ColorToRGB(bmp.Canvas()->Pixels(2 + 5, line * i + 2 + 5));
            EXPECT_EQ(centre != clWhite, i == c.checked) << "item " << i;
        }
    }
}

// The picture looks draw a visible tick or dot only when checked, and the themed look falls back to the classic.
TEST_F(CellGraphicsTest, CheckAndRadioLooksShowTheirState)
{
    using S = TControlLook;
    const struct {
        const char* name;
        S::TControlStyle style;
    } styles[] = {{"classic", S::csClassic}, {"flat", S::csFlat}, {"WinXP", S::csWinXP},
                  {"Borland", S::csBorland}, {"Qex", S::csQex},   {"theme", S::csTheme}};
    TBitmap sheet;
    sheet.SetSize(6 * 44, 2 * 24);
    sheet.Canvas()->Brush()->SetColor(clWhite);
    sheet.Canvas()->FillRect(TRect(0, 0, sheet.Width(), sheet.Height()));
    for (int s = 0; s < 6; ++s) {
        SCOPED_TRACE(styles[s].name);
        Grid->ControlLook()->SetControlStyle(styles[s].style);
        int inked[2] = {0, 0};
        for (int checked = 0; checked < 2; ++checked) {
            TBitmap bmp;
            bmp.SetSize(22, 22);
            bmp.Canvas()->Brush()->SetColor(clWhite);
            bmp.Canvas()->FillRect(TRect(0, 0, 22, 22));
            Grid->DrawCheck(bmp.Canvas(), TRect(1, 1, 21, 21), checked, false, true);
            for (int y = 0; y < 22; ++y)
                for (int x = 0; x < 22; ++x) {
                    const TColor c = ColorToRGB(bmp.Canvas()->Pixels(x, y));
                    // Ink of the mark: dark or saturated pixels inside the box, not its frame.
                    if (x > 4 && x < 14 && y > 4 && y < 14 && c != clWhite && (c & 0xFF) < 0xC0) ++inked[checked];
                }
            sheet.Canvas()->Draw(s * 44 + checked * 22, 0, &bmp);
            bmp.Canvas()->Brush()->SetStyle(bsSolid);
            bmp.Canvas()->Brush()->SetColor(clWhite);
            bmp.Canvas()->FillRect(TRect(0, 0, 22, 22));
            Grid->DrawRadioGroup(bmp.Canvas(), TRect(0, 0, 22, 22), 1, checked ? 0 : -2, false, false, nullptr, false,
                                 1, 1, styles[s].style, 1.0, false);
            sheet.Canvas()->Draw(s * 44 + checked * 22, 24, &bmp);
        }
        EXPECT_GT(inked[1], inked[0] + 3) << "the checked box carries a mark";
    }
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/view";
    ForceDirectories(folder);
    TPngImage png;
    png.Assign(&sheet);
    png.SaveToFile(folder + "/check_radio_looks.png");
}

// The header looks, a hovered header with its drop-down button, the sort arrow and the filter glyph.
TEST_F(CellGraphicsTest, HeaderLooksHoverSortAndFilterMarks)
{
    Form->SetBounds(100, 100, 660, 420);
    Grid->SetBounds(0, 0, 640, 60);
    Grid->SetRowCount(3);
    for (int c = 1; c < 4; ++c) Grid->SetCells(c, 0, "Header " + std::to_string(c));
    const TGridLook looks[] = {glClassic, glSoft, glListView, glQex, glVista};
    const char* lookNames[] = {"classic", "soft", "list view", "Qex", "Vista"};
    std::vector<TPaintGrid*> grids;
    for (int i = 0; i < 5; ++i) {
        auto* g = new TPaintGrid(Form);
        g->SetParent(Form);
        g->SetBounds(0, 62 + i * 62, 640, 60);
        g->SetColCount(4);
        g->SetRowCount(3);
        g->SetLook(looks[i]);
        g->SetColor(clWhite);
        for (int c = 1; c < 4; ++c) g->SetCells(c, 0, std::string(lookNames[i]) + " " + std::to_string(c));
        grids.push_back(g);
    }
    // The XP grid on top: header 1 hovered with the drop-down button, column 2 sorted, a filter on column 3.
    Grid->SetHoverFixedCells(hfAll);
    Grid->ControlLook()->SetFixedDropDownButton(true);
    Grid->FHoverFixedX = 1;
    Grid->FHoverFixedY = 0;
    Grid->SortSettings()->SetShow(true);
    Grid->SortSettings()->SetColumn(2);
    Grid->OnGetColumnFilter = [](TObject*, int col, TStrings* values) {
        if (col == 3) values->Add("x");
    };
    Show();
    Picture("header_looks");

    Shot();
    const TRect sorted = Grid->CellRect(2, 0);
    // The descending arrow's centre lies 10 pixels past the text (which starts 3 pixels in), its grey lines end
    // 3 pixels right of the centre.
    int lastGrey = -1, lastInk = -1;
    for (int x = sorted.Left; x < sorted.Right - 2; ++x)
        for (int y = sorted.Top + 2; y < sorted.Bottom - 3; ++y) {
            if (Pixel(x, y) == 0x808080) lastGrey = x;
            if ((Pixel(x, y) & 0xFF) < 0x50) lastInk = x;  // the black text
        }
    EXPECT_NEAR(lastGrey, lastInk + 10, 2);
    const TRect filtered = Grid->CellRect(3, 0);
    EXPECT_GT(Count(TRect(filtered.Right - 16, filtered.Top, filtered.Right, filtered.Top + 16), 0x404040), 10)
        << "the funnel's outline";
}

// The sort arrow never passes the cell: with a text wider than the cell it sits 16 pixels before the right edge.
TEST_F(CellGraphicsTest, SortArrowOfAWideHeaderStaysInTheCell)
{
    Grid->SetCells(2, 0, "A header text far wider than its column can show");
    Grid->SetColWidths(2, 120);
    Grid->SortSettings()->SetShow(true);
    Grid->SortSettings()->SetColumn(2);
    Show();
    Shot();
    const TRect cell = Grid->CellRect(2, 0);
    int lastGrey = -1;
    for (int x = cell.Left; x < cell.Right; ++x)
        for (int y = cell.Top; y < cell.Bottom; ++y)
            if (Pixel(x, y) == 0x808080) lastGrey = x;
    EXPECT_NEAR(lastGrey, cell.Right - 6 + 4, 1) << "the arrow's right end: centre 6 pixels in, 4 wide";
}

// The painter's marks: the current row's indicator, the modified-row bar, the selection rectangle and a link.
TEST_F(CellGraphicsTest, RowIndicatorModifiedRowsSelectionRectangleAndLinks)
{
    TBitmap arrow;
    arrow.SetSize(8, 8);
    arrow.Canvas()->Brush()->SetColor(clWhite);
    arrow.Canvas()->FillRect(TRect(0, 0, 8, 8));
    arrow.Canvas()->Brush()->SetColor(clMaroon);
    arrow.Canvas()->Pen()->SetColor(clMaroon);
    arrow.Canvas()->Polygon({TPoint(1, 0), TPoint(6, 4), TPoint(1, 7)});
    Grid->SetRowIndicator(&arrow);
    Grid->ShowModified()->SetEnabled(true);
    Grid->ShowModified()->SetColor(clLime);
    Grid->SetRowModified(4, true);
    Grid->SetSelectionRectangle(true);
    Grid->SetSelectionRectangleColor(clBlue);
    Grid->SetURLShow(true);
    Grid->SetURLColor(clRed);
    Grid->SetCells(1, 8, "https://example.org/page");
    Grid->SetSelection(TGridRect{1, 2, 2, 3});
    Show();
    ASSERT_EQ(Grid->Row(), 3) << "the selection's end is the current cell";
    Picture("painter_marks");
    Shot();

    const TRect current = Grid->CellRect(0, 3);
    EXPECT_GT(Count(TRect(current.Left, current.Top, current.Left + 14, current.Bottom), clMaroon), 8)
        << "the indicator in the current row";
    const TRect other = Grid->CellRect(0, 5);
    EXPECT_EQ(Count(other, clMaroon), 0);
    const TRect modified = Grid->CellRect(0, 4);
    EXPECT_EQ(Pixel(modified.Right - 3, modified.Top + 5), clLime) << "the modified row's bar";
    EXPECT_NE(Pixel(other.Right - 3, other.Top + 5), clLime);

    const TRect topLeft = Grid->CellRect(1, 2);
    EXPECT_EQ(Pixel(topLeft.Left, (topLeft.Top + topLeft.Bottom) / 2), clBlue) << "the rectangle's left edge";
    const TRect inner = Grid->CellRect(2, 2);
    EXPECT_NE(Pixel(inner.Left + 1, (inner.Top + inner.Bottom) / 2), clBlue) << "no edge between selected cells";
    EXPECT_EQ(Pixel(inner.Right - 2, (inner.Top + inner.Bottom) / 2), clBlue) << "the right edge";

    const TRect link = Grid->CellRect(1, 8);
    EXPECT_GT(Count(link, clRed), 10) << "the link in its colour";
}

}  // namespace
