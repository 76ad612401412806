// Colour looks of the whole grid: the tones look sets the grid, its cell controls and its editors from one tone
// record. Pictures are for a person.
#include "grid/base/EditBtn.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/GridCombo.h"
#include "grid/view/GridDatePickers.h"
#include "grid/view/GridEditors.h"
#include "grid/view/VexColumnGrid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace TestHarness;

// Builds a tone record for the checks below; the brush colours of the five entries differ, so each
// expected value points to one entry.
TColorTones SampleTones()
{
    TColorTones t;
    t.Background = {0xFFFFFF, 0xC8C8C8, 0x202020};
    t.Foreground = {0xF0E6DC, 0xB4A08C, 0x503C28};
    t.Selected = {0xE8B060, 0xA07030, 0xFFFFFF};
    t.Hover = {0xF8E0C0, 0xD0B090, 0x202020};
    t.Disabled = {0xEEEEEE, 0xCCCCCC, 0x999999};
    return t;
}

// Adds nothing to UiTest; the test uses its Form.
class ColorTonesTest : public UiTest {};

}  // namespace

TEST_F(ColorTonesTest, SetTheGridsColoursFontsLinesControlsAndEditors)
{
    TForm* form = Form;
    form->SetBounds(100, 100, 420, 220);
    auto* grid = new TVexColumnGrid(form);
    grid->SetParent(form);
    grid->SetBounds(0, 0, 400, 200);
    grid->SetColCount(4);
    grid->SetRowCount(6);
    for (int r = 1; r < 6; ++r) grid->SetCells(1, r, "Row " + std::to_string(r));
    grid->AddCheckBox(2, 1, true, false);
    grid->AddCheckBox(2, 2, false, false);
    TStringList* radio = grid->CreateRadio(3, 1, 0, 1);
    radio->Add("A");
    radio->Add("B");
    // Fetched before SetColorTones, so the checks show the tones also reach an editor that already
    // exists.
    TGridDatePicker* picker = grid->DateTimePicker();  // an editor made before the tones
    const TColorTones t = SampleTones();
    // The record is stored: Tones() hands back what was given here.
    grid->SetColorTones(t);

    EXPECT_EQ(grid->Tones().Selected.BrushColor, t.Selected.BrushColor);
    // Each row pairs a read colour with the tone field it must match; the fixed line colour is the
    // foreground brush with each channel at 80 %: 0xF0 (240) to 192 (0xC0), 0xE6 (230) to 184
    // (0xB8), 0xDC (220) to 176 (0xB0). The combo's and picker's own borders take the background
    // brush, while the combo button's border takes the background border colour.
    const struct {
        const char* name;
        TColor actual, expected;
    } colours[] = {{"Color", grid->Color(), t.Background.BrushColor},
                   {"Font", grid->Font()->Color(), t.Background.TextColor},
                   {"FixedColor", grid->FixedColor(), t.Foreground.BrushColor},
                   {"FixedFont", grid->FixedFont()->Color(), t.Foreground.TextColor},
                   {"SelectionColor", grid->SelectionColor(), t.Selected.BrushColor},
                   {"SelectionTextColor", grid->SelectionTextColor(), t.Selected.TextColor},
                   {"SelectionColorTo", grid->SelectionColorTo(), clNone},
                   {"GridLineColor", grid->GridLineColor(), 0xE6E6E6},
                   {"GridFixedLineColor, the foreground 20 % darker", grid->GridFixedLineColor(), 0xC0B8B0},
                   {"SearchFooter", grid->SearchFooter()->ColorTo(), t.Foreground.BrushColor},
                   {"FloatingFooter", grid->FloatingFooter()->Color(), t.Foreground.BrushColor},
                   {"edit button", grid->BtnEdit()->Button()->ButtonColor(), t.Background.BrushColor},
                   {"edit button hot", grid->BtnEdit()->Button()->ButtonColorHot(), t.Hover.BrushColor},
                   {"edit button down", grid->BtnEdit()->Button()->ButtonColorDown(), t.Selected.BrushColor},
                   {"combo button border", grid->Combobox()->ButtonBorderColor(), t.Background.BorderColor},
                   {"combo border", grid->Combobox()->BorderColor(), t.Background.BrushColor},
                   {"date picker button hot", picker->ButtonColorHot(), t.Hover.BrushColor},
                   {"date picker border", picker->BorderColor(), t.Background.BrushColor}};
    // SCOPED_TRACE attaches the row's name to a failure, so one loop reports which colour went
    // wrong.
    for (const auto& c : colours) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
    // Both fonts are switched to the platform's default UI font by name.
    EXPECT_EQ(grid->Font()->Name(), DefaultUIFontName());
    EXPECT_EQ(grid->FixedFont()->Name(), DefaultUIFontName());
    EXPECT_EQ(grid->Look(), glClassic);
    EXPECT_TRUE(grid->Flat());
    EXPECT_EQ(grid->ScrollType(), ssMetro);
    EXPECT_EQ(grid->BorderStyle(), bsNone);
    EXPECT_TRUE(grid->Combobox()->Flat());
    EXPECT_TRUE(picker->MetroStyle());
    EXPECT_EQ(grid->ControlLook()->ControlStyle(), TControlLook::csGlyph);
    EXPECT_TRUE(grid->ControlLook()->FlatButton());
    EXPECT_EQ(grid->CellNode()->NodeType(), cnFlat);
    // All four check and radio glyphs are expected at 16 by 16 pixels.
    for (TBitmap* glyph : {grid->ControlLook()->CheckedGlyph(), grid->ControlLook()->UnCheckedGlyph(),
                           grid->ControlLook()->RadioOnGlyph(), grid->ControlLook()->RadioOffGlyph()}) {
        EXPECT_EQ(glyph->Width(), 16);
        EXPECT_EQ(glyph->Height(), 16);
    }

    // The form is shown and its events processed so the grid is painted before it is saved.
    ShowAndActivate(form);
    ProcessEvents();
    // ForceDirectories creates the output folder if it is not there yet, so the save can succeed.
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/view";
    ForceDirectories(folder);
    const std::string file = folder + "/styles_color_tones.png";
    // The saved picture serves both a person and the pixel checks that follow.
    ASSERT_TRUE(SaveToPng(grid, file));
    // The checked glyph's mark is drawn in the cell, the unchecked one has none.
    TPicture shot;
    shot.LoadFromFile(file);
    // The loaded graphic is drawn into a bitmap so single pixels can be read from its canvas.
    TBitmap pixels(shot.Width(), shot.Height());
    pixels.Canvas()->Draw(0, 0, shot.Graphic());
    // Adding the frame inset moves CellRect's grid coordinates onto the saved picture.
    const TRect frame = grid->FrameInset();
    // Counts the pixels in column 2 of the given row whose RGB value equals the mark colour;
    // ColorToRGB turns system colours into plain RGB before the comparison.
    const auto markPixels = [&](int row) {
        const TRect r = grid->CellRect(2, row);
        int n = 0;
        for (int x = r.Left; x < r.Right; ++x)
            for (int y = r.Top; y < r.Bottom; ++y)
                n += ColorToRGB(pixels.Canvas()->Pixels(x + frame.Left, y + frame.Top)) == 0x333333;
        return n;
    };
    // Row 1 holds the checkbox added as checked, row 2 the unchecked one; more than 5 matching
    // pixels shows a drawn mark rather than stray pixels.
    EXPECT_GT(markPixels(1), 5);
    EXPECT_EQ(markPixels(2), 0);
}
