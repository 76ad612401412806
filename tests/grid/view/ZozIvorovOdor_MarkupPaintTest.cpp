// Cell mark-up and rich text on screen: pictures from the grid's image list and picture container, blinking
// text, clicks on what follows a picture, rich runs with their formats, and the area beside the last cells.
#include "grid/base/PictureContainer.h"
#include "grid/view/GridViewSettings.h"
#include "grid/view/VexColumnGrid.h"
#include "platform/graphics/ImgList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/WindowShot.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace TestHarness;

std::unique_ptr<TBitmap> Solid(int w, int h, TColor c)
{
    auto b = std::make_unique<TBitmap>();
    b->SetSize(w, h);
    b->Canvas()->Brush()->SetColor(c);
    b->Canvas()->FillRect(TRect(0, 0, w, h));
    return b;
}

class MarkupPaintTest : public UiTest, protected TWindowShot {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 520, 300);
        Grid = new TVexColumnGrid(Form);
        ShotWindow = Grid;
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 500, 280);
        Grid->SetColCount(3);
        Grid->SetRowCount(6);
        Grid->SetColor(clWhite);
        Grid->SetColWidths(1, 260);
        Grid->SetDefaultRowHeight(24);
        Grid->Font()->SetName("DejaVu Sans");
        Images = new TImageList(16, 16);
        Images->Add(Solid(16, 16, clRed).get(), nullptr);
        Grid->SetGridImages(Images);
        Pictures = new TPictureContainer(Form);
        TPictureItem* item = Pictures->Items()->Add();
        item->SetName("dot");
        item->Picture()->LoadFromBytes(Solid(12, 12, clLime)->SaveToBytes());
        Grid->SetPictureContainer(Pictures);
    }
    void TearDown() override
    {
        Grid->SetGridImages(nullptr);
        delete Images;
        UiTest::TearDown();
    }
    void Show()
    {
        ShowAndActivate(Form);
        ProcessEvents();
        Shot();
    }
    void Picture(const std::string& name)
    {
        const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/view";
        ForceDirectories(folder);
        EXPECT_TRUE(SaveToPng(Form, folder + "/" + name + ".png"));
    }
    // Columns of the cell holding pixels darker than mid grey, from the left.
    std::vector<int> InkColumns(const TRect& r)
    {
        std::vector<int> cols;
        for (int x = r.Left; x < r.Right; ++x)
            for (int y = r.Top; y < r.Bottom; ++y) {
                const TColor c = Pixel(x, y);
                if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 100) {
                    cols.push_back(x);
                    break;
                }
            }
        return cols;
    }
    // The lowest row of dark pixels in columns [from, to) of r.
    int InkBottom(const TRect& r, int from, int to)
    {
        int bottom = -1;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = from; x < to; ++x) {
                const TColor c = Pixel(x, y);
                if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 100) bottom = y;
            }
        return bottom;
    }
    TVexColumnGrid* Grid = nullptr;
    TImageList* Images = nullptr;
    TPictureContainer* Pictures = nullptr;
};

TEST_F(MarkupPaintTest, PicturesOfTheImageListAndTheContainerAreDrawn)
{
    Grid->SetCells(1, 1, "<IMG SRC=\"idx:0\"> and <IMG SRC=\"dot\"> here");
    Show();
    Picture("markup_pictures");
    const TRect cell = Grid->CellRect(1, 1);
    EXPECT_GE(Count(cell, clRed), 16 * 16 - 20) << "the image list's picture";
    EXPECT_GE(Count(cell, clLime), 12 * 12 - 20) << "the container's picture";
    const TRect red = Extent(cell, clRed), lime = Extent(cell, clLime);
    EXPECT_LT(red.Right, lime.Left) << "in the order of the text";

    // The container going away takes its pictures from the cells, and the grid forgets it.
    delete Pictures;
    EXPECT_EQ(Grid->PictureContainer(), nullptr);
    Grid->Invalidate();
    ProcessEvents();
    Shot();
    EXPECT_EQ(Count(cell, clLime), 0);
}

TEST_F(MarkupPaintTest, BlinkingTextBlinksAndShowsWithEnhTextSize)
{
    Grid->SetEnhTextSize(true);
    Grid->SetEnableBlink(true);
    // Not the current cell: its focus rectangle would count as text.
    Grid->SetCells(1, 2, "<BLINK>Blinking text</BLINK>");
    Show();
    // Only the tick below turns the text: one of the window's own between the two looks would turn it back.
    KillTimer(Grid->Handle(), 111);
    const TRect cell = Grid->CellRect(1, 2);
    const size_t first = InkColumns(cell).size();
    Grid->Perform(WM_TIMER, 111, 0);  // the grid's timer
    ProcessEvents();
    Shot();
    Picture("markup_blink");
    const size_t second = InkColumns(cell).size();
    EXPECT_NE(first, second) << "the two states differ";
    EXPECT_GT(std::max(first, second), 40u) << "one state shows the text";
    EXPECT_EQ(std::min(first, second), 0u) << "the other hides it";
}

// The mouse lays the mark-up out as the painter does: what follows a picture is hit where it was drawn.
TEST_F(MarkupPaintTest, AClickHitsTheAnchorAndTheControlDrawnAfterAPicture)
{
    Grid->SetOptions(Grid->Options() | goEditing);
    Grid->SetURLColor(clBlue);
    Grid->SetCells(1, 2, "<IMG SRC=\"idx:0\"><IMG SRC=\"idx:0\"><A HREF=\"go\">link text</A>");
    Grid->SetCells(1, 3, "<IMG SRC=\"idx:0\"><IMG SRC=\"idx:0\"><CONTROL TYPE=\"CHECK\" ID=\"c\" WIDTH=\"16\" VALUE=\"TRUE\">");
    std::string entered;
    Grid->OnAnchorEnter = [&](TObject*, int, int, const std::string& anchor) { entered = anchor; };
    Show();
    Picture("markup_hits");

    const TRect link = Extent(Grid->CellRect(1, 2), clBlue);
    ASSERT_FALSE(IsRectEmpty(link)) << "the anchor is drawn in the URL colour";
    MouseMove(Grid, link.Left + 2, (link.Top + link.Bottom) / 2);
    ProcessEvents();
    EXPECT_EQ(entered, "go") << "the anchor's first characters";
    EXPECT_EQ(Grid->Cursor(), crHandPoint);

    // The check box is the first dark frame right of the pictures.
    const TRect cell = Grid->CellRect(1, 3);
    const TRect pictures = Extent(cell, clRed);
    int box = -1;
    for (int x = pictures.Right; x < cell.Right && box < 0; ++x)
        for (int y = cell.Top; y < cell.Bottom && box < 0; ++y)
            if (ColorToRGB(Pixel(x, y)) != clWhite && ColorToRGB(Pixel(x, y)) != clRed) box = x;
    ASSERT_GT(box, 0) << "a check box is drawn";
    Click(Grid, box + 4, (cell.Top + cell.Bottom) / 2);
    ProcessEvents();
    EXPECT_NE(Grid->Cells(1, 3).find("VALUE=\"FALSE\""), std::string::npos) << Grid->Cells(1, 3);
}

TEST_F(MarkupPaintTest, RichRunsAreDrawnWithTheirFormats)
{
    // Below the current cell, whose focus rectangle would count as text.
    Grid->SetCells(1, 2, "{\\rtf1 Wide words}");
    Grid->SetCells(1, 3, "{\\rtf1 {\\b Wide words}}");
    Grid->SetCells(1, 4, "{\\rtf1 base {\\super up}}");
    Grid->SetCells(1, 5, "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}{\\cf1 red}}");
    Show();
    Picture("rich_runs");
    const std::vector<int> plain = InkColumns(Grid->CellRect(1, 2)), bold = InkColumns(Grid->CellRect(1, 3));
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(bold.empty());
    EXPECT_GT(bold.back() - bold.front(), plain.back() - plain.front()) << "bold is wider";

    // The gap of the blank splits the base text from the raised one.
    const TRect cell = Grid->CellRect(1, 4);
    const std::vector<int> ink = InkColumns(cell);
    ASSERT_GE(ink.size(), 4u);
    size_t gap = 1;
    for (size_t i = 1; i < ink.size(); ++i)
        if (ink[i] - ink[i - 1] > ink[gap] - ink[gap - 1]) gap = i;
    const int baseBottom = InkBottom(cell, ink.front(), ink[gap - 1] + 1);
    const int upBottom = InkBottom(cell, ink[gap], ink.back() + 1);
    EXPECT_LT(upBottom, baseBottom - 2) << "the superscript stands higher";

    EXPECT_GT(Count(Grid->CellRect(1, 5), clRed), 10) << "the colour table's colour";
}

TEST_F(MarkupPaintTest, TheEmptyAreaShowsTheBackground)
{
    Grid->SetColWidths(1, 120);
    Grid->SetRowCount(3);
    const TRect lastCell = Grid->CellRect(2, 2);
    const TPoint right(lastCell.Right + 40, 20), below(20, lastCell.Bottom + 40);
    TBackGround* bg = Grid->BackGround();

    Show();
    EXPECT_EQ(Pixel(right.X, right.Y), clWhite) << "the plain grid";

    bg->SetColor(clRed);
    bg->SetColorTo(clBlue);
    bg->SetDisplay(bdGradientHorz);
    bg->SetCells(bcAll);
    ProcessEvents();
    Shot();
    Picture("empty_area_gradient");
    const TColor near = Pixel(right.X, right.Y), far = Pixel(Grid->ClientWidth() - 3, right.Y);
    EXPECT_NE(near, clWhite);
    EXPECT_GT(far & 0xFF0000, near & 0xFF0000) << "towards ColorTo";
    EXPECT_LT(far & 0xFF, near & 0xFF);
    EXPECT_NE(Pixel(below.X, below.Y), clWhite) << "below the last row too";

    bg->SetColorTo(clNone);
    ProcessEvents();
    Shot();
    EXPECT_EQ(Pixel(right.X, right.Y), clWhite) << "a gradient without an end colour leaves the area";

    bg->SetColorTo(clBlue);
    bg->SetBitmap(Solid(600, 400, clLime).get());
    bg->SetDisplay(bdFixed);
    ProcessEvents();
    Shot();
    Picture("empty_area_picture");
    EXPECT_EQ(Pixel(right.X, right.Y), clLime);
    EXPECT_EQ(Pixel(below.X, below.Y), clLime);

    bg->SetBitmap(Solid(8, 8, clYellow).get());
    bg->SetDisplay(bdTile);
    bg->SetCells(bcNormal);
    ProcessEvents();
    Shot();
    Picture("empty_area_tiles");
    // Tiles start at the first normal cell: beside the fixed row and below the fixed column they do not reach.
    EXPECT_EQ(Pixel(right.X, below.Y), clYellow);
    EXPECT_EQ(Pixel(right.X, right.Y), clWhite);
}

// Each colour style gives the headers its colour: the look's gradient start, or the fixed colour of a plain look.
TEST_F(MarkupPaintTest, EachStylePaintsTheHeadersInItsColours)
{
    Grid->SetFixedRows(1);
    Show();
    const TRect header = Grid->CellRect(1, 0);
    std::set<TColor> seen;
    for (TVexGridStyle style : {gsOffice2003Blue, gsOffice2003Olive, gsOffice2007Obsidian, gsWindowsXP, gsTerminal,
                                gsOffice2010Black}) {
        SCOPED_TRACE(static_cast<int>(style));
        Grid->SetStyle(style);
        ProcessEvents();
        Shot();
        const TColor expected = ColorToRGB(Grid->Look() > glClassic ? Grid->QexGradientFrom() : Grid->FixedColor());
        const TColor at = Pixel((header.Left + header.Right) / 2, header.Top + 1);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR((at >> shift) & 0xFF, (expected >> shift) & 0xFF, 24) << std::hex << at << " " << expected;
        seen.insert(at);
        if (style == gsOffice2007Obsidian) Picture("style_obsidian");
    }
    EXPECT_GE(seen.size(), 4u) << "the styles differ";
}

// A colour scheme gives the headers its gradient, the active cell and the search footer their colours, and the
// control look its fixed gradient; the plain scheme leaves the control look without one.
TEST_F(MarkupPaintTest, EachThemePaintsTheHeadersInItsColours)
{
    Grid->SetFixedRows(1);
    Grid->SetLook(glXP);
    Show();
    const TRect header = Grid->CellRect(1, 0);
    const struct {
        TXPColorScheme scheme;
        TColor from, to, active, footerTo;
    } cases[] = {{xpBlue, 0xFCE1CB, 0xE0A57D, 0x94E6FB, 0xE0A57D},
                 {xpGreen, 0xCFF0EA, 0x8CC0B1, 0x94E6FB, 0x8CC0B1},
                 {xpGray, 0xECE2E1, 0xB39698, 0x94E6FB, 0xB39698},
                 {vistaAero, 0xFFFFFF, 0xFFFFFF, 0x94E6FB, 0xB39698},
                 {xpNone, 0xFFFFFF, ColorToRGB(clBtnFace), 0xFFFFFF, 0xFFD9B3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scheme));
        Grid->SetTheme(c.scheme);
        EXPECT_EQ(Grid->QexGradientFrom(), c.from);
        EXPECT_EQ(Grid->QexGradientTo(), c.to);
        EXPECT_EQ(Grid->ActiveCellColor(), c.active);
        EXPECT_EQ(Grid->SearchFooter()->ColorTo(), c.footerTo);
        EXPECT_EQ(Grid->ControlLook()->FixedGradientFrom(), c.scheme == xpNone ? clNone : c.from);
        Grid->Invalidate();
        ProcessEvents();
        Shot();
        const TColor at = Pixel((header.Left + header.Right) / 2, header.Top + 1);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR((at >> shift) & 0xFF, (ColorToRGB(c.from) >> shift) & 0xFF, 24) << std::hex << at;
        if (c.scheme == xpGreen) Picture("theme_xp_green");
    }
}

// A selected rich-text cell shows its runs in the selection's text colour, or in their own with SelectionRTFKeep.
TEST_F(MarkupPaintTest, SelectedRichCellsKeepTheirColoursWhenAsked)
{
    Grid->SetCells(1, 3, "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}{\\cf1 red words}}");
    Grid->SetSelectionTextColor(clLime);
    Grid->SetOptions(Grid->Options() | goRangeSelect);
    Grid->SetSelection(TGridRect{1, 2, 2, 4});
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Grid->SetSelectionRTFKeep(keep);
        Grid->Invalidate();
        Show();
        const TRect cell = Grid->CellRect(1, 3);
        EXPECT_EQ(Count(cell, clRed) > 10, keep);
        EXPECT_EQ(Count(cell, clLime) > 10, !keep);
        if (keep) Picture("rich_cell_selected_keeps_colours");
    }
}

}  // namespace
