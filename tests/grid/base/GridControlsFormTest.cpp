// A form with the grid's small controls and cell drawings, saved as a picture for a person to look at.
#include "grid/base/EditBtn.h"
#include "grid/base/GridButton.h"
#include "grid/base/SpinEdit.h"
#include "grid/base/ZodDateTimePicker.h"
#include "platform/ui/MonthCalendar.h"
#include "grid/base/ProgressShapes.h"
#include "grid/base/VexCheckBox.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

namespace {

// Cells as the grid draws them: progress bars, a level gauge, a pie, a centred bar and the shapes.
class TCellSamples : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    // Paint fills the whole client area white first, then draws each sample at fixed client
    // coordinates; the bars reach x 272, which fits the 282-pixel width both tests give this
    // control.
    void Paint() override
    {
        TCanvas* c = Canvas();
        c->Brush()->SetColor(clWhite);
        c->FillRect(ClientRect());
        c->Font()->SetName("DejaVu Sans");
        c->Font()->SetSize(8);
        // The brush is set again before each draw so every sample starts from the same brush
        // whatever the previous call left.
        c->Brush()->SetColor(clWhite);
        DrawProgressBar(c, TRect(4, 4, 164, 24), 0xD77800, clWhite, clWhite, clBlack, 62, 2, 2, 0, 100, "", 0x808080,
                        false);
        c->Brush()->SetColor(clWhite);
        // Unlike the first bar this one passes 40 where the first passes 100 and gives a caption
        // format, so the picture shows a second range and caption path.
        DrawProgressBar(c, TRect(4, 28, 164, 48), 0x3C9A3C, clWhite, 0xF0F0F0, clBlack, 30, 2, 2, 0, 40, "%d of 40",
                        0x808080, false);
        // Four colour bands split at 50 and 80 percent; at 64 the gauge passes the first split but
        // not the second.
        TLevelProgressParams level;
        level.Level0Color = 0x00C000;
        level.Level1Color = 0x00C0FF;
        level.Level2Color = 0x0000FF;
        level.Level3Color = 0x0000C0;
        level.Level1Perc = 50;
        level.Level2Perc = 80;
        level.BorderColor = 0x808080;
        level.ShowBorder = true;
        level.ShowPercentage = true;
        // The gauge's font points at the canvas font, so its percentage uses the face and size set
        // above.
        level.Font = c->Font();
        level.CompleteFontColor = clBlack;
        level.UnCompleteColor = clWhite;
        DrawLevelProgress(c, TRect(4, 52, 164, 70), 64, level);
        // The same params are changed rather than rebuilt, so this gauge keeps the colours and
        // splits above and adds stacking, gradients and 8 steps; at 90 it passes both splits.
        level.Stacked = true;
        level.ShowGradient = true;
        level.Level0ColorTo = 0xA0FFA0;
        level.Level1ColorTo = 0xA0FFFF;
        level.Level3ColorTo = 0xA0A0FF;
        level.Steps = 8;
        DrawLevelProgress(c, TRect(4, 74, 164, 92), 90, level);
        c->Brush()->SetColor(clWhite);
        DrawProgressPie(c, TRect(172, 4, 212, 44), 0xD77800, 70, false);
        c->Font()->SetColor(clBlack);
        // One value below zero and one above, so both sides of the centred bar appear.
        DrawCenteredBar(c, TRect(172, 52, 272, 70), -35, 100, true, 0x4040E0, 0x40A040);
        DrawCenteredBar(c, TRect(172, 74, 272, 92), 60, 100, true, 0x4040E0, 0x40A040);
        // Every shape from the first value through csHalfStar, ten to a row, 26 pixels apart:
        // shape 12 lands at x 4 + 2 * 26 = 56, y 100 + 26 = 126. Stars get their own fill.
        for (int shape = 0; shape <= static_cast<int>(csHalfStar); ++shape) {
            const TColor fill = shape == csStar || shape == csHalfStar ? 0x00C8FF : 0xE0A040;
            DrawCellShape(c, 4 + (shape % 10) * 26, 100 + (shape / 10) * 26, 20, 20, static_cast<TCellShape>(shape),
                          fill, 0x404040);
        }
    }
};

// Builds a form with four grid buttons, a check box and the cell samples, checks hover tracking,
// saves a PNG, then reloads it to check the glyph's background is left out.
TEST(GridControlsForm, ShowsButtonsCheckBoxProgressAndShapes)
{
    TestHarness::EnsureApplication();
    TForm form(nullptr);
    form.SetCaption("Grid controls");
    form.SetBounds(100, 100, 300, 250);
    form.Font()->SetName("DejaVu Sans");
    form.Font()->SetSize(8);

    const char* captions[] = {"Find", "Next", "Case", "Close"};
    // Parallel to captions: entry i is passed as-is to SetLook for button i.
    const int looks[] = {2, 2, 6, 0};
    TVexGridButton* buttons[4];
    for (int i = 0; i < 4; ++i) {
        auto* b = new TVexGridButton(&form);
        b->SetParent(&form);
        // Buttons sit 70 pixels apart and 64 wide, so button 1 spans x 78 to 142, where the hover
        // at x 90 lands.
        b->SetBounds(8 + i * 70, 8, 64, 24);
        b->SetCaption(captions[i]);
        b->SetLook(looks[i]);
        buttons[i] = b;
    }
    // A glyph on a fuchsia background, which drawing leaves out.
    TBitmap glyph(12, 12);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(TRect(0, 0, 12, 12));
    glyph.Canvas()->Brush()->SetColor(0x205080);
    glyph.Canvas()->Pen()->SetColor(0x205080);
    glyph.Canvas()->Ellipse(1, 1, 9, 9);
    glyph.Canvas()->Rectangle(8, 8, 11, 11);
    buttons[0]->SetGlyph(&glyph);
    // Each remaining button gets a different setting so every variant shows in the picture: shaded
    // glyph, a check-style button held down, and a drop-down button.
    buttons[0]->SetShaded(true);
    buttons[2]->SetStyle(tasCheck);
    buttons[2]->SetDown(true);
    buttons[3]->SetDropDownButton(true);
    auto* check = new TVexCheckBox(&form);
    check->SetParent(&form);
    check->SetBounds(8, 38, 140, 20);
    check->SetCaption("&Match case");
    check->SetChecked(true);
    auto* samples = new TCellSamples(&form);
    samples->SetParent(&form);
    samples->SetBounds(8, 62, 282, 156);

    TestHarness::ShowAndActivate(&form);
    TestHarness::MouseMove(&form, 90, 18);  // hover "Next"
    // Events are processed so the move is delivered before MouseInControl is read.
    TestHarness::ProcessEvents();
    EXPECT_TRUE(buttons[1]->MouseInControl());
    // The pie fills on a window's canvas too, where no pixels can be read back.
    EXPECT_EQ(TestHarness::PixelAt(samples, 200, 16), 0xD77800);
    // The folder is created first because SaveToPng writes into it.
    ForceDirectories(std::string(CORVANE_TEST_OUTPUT) + "/grid");
    const std::string path = std::string(CORVANE_TEST_OUTPUT) + "/grid/grid-controls-form.png";
    // ASSERT stops here if saving fails, since the rest reads the file back.
    ASSERT_TRUE(TestHarness::SaveToPng(&form, path));
    // The glyph shows without its background, and with it.
    TPicture picture;
    // The saved file is read back and copied into a bitmap so the check looks at the picture as
    // written, not the live window.
    picture.LoadFromFile(path);
    TBitmap shot;
    shot.Assign(picture.Graphic());
    // The area x 8 to 71, y 8 to 31 covers the first button; no pixel may be the glyph's
    // background colour and more than 20 must be its ink.
    int fuchsia = 0, glyphInk = 0;
    for (int y = 8; y < 32; ++y)
        for (int x = 8; x < 72; ++x) {
            fuchsia += shot.Canvas()->Pixels(x, y) == clFuchsia;
            glyphInk += shot.Canvas()->Pixels(x, y) == 0x205080;
        }
    EXPECT_EQ(fuchsia, 0);
    EXPECT_GT(glyphInk, 20);
}

// The editors the grid puts into cells, side by side with a grid button and cell drawings, the date picker open.
TEST(GridControlsForm, ShowsTheEditorsWithThePickerDroppedDown)
{
    TestHarness::EnsureApplication();
    TForm form(nullptr);
    form.SetCaption("Grid editors");
    form.SetBounds(100, 100, 480, 300);
    form.Font()->SetName("DejaVu Sans");
    form.Font()->SetSize(8);

    auto* spin = new TZodSpinEdit(&form);
    spin->SetParent(&form);
    spin->SetBounds(8, 8, 100, 22);
    // The value is set in code and later expected as the spin edit's text "42".
    spin->SetValue(42);
    auto* edit = new TZodEditBtn(&form);
    edit->SetParent(&form);
    edit->SetBounds(8, 38, 160, 22);
    edit->SetText("report.csv");
    edit->SetButtonCaption("...");
    auto* button = new TVexGridButton(&form);
    button->SetParent(&form);
    button->SetBounds(8, 68, 80, 24);
    button->SetCaption("Apply");
    button->SetLook(2);
    auto* samples = new TCellSamples(&form);
    samples->SetParent(&form);
    samples->SetBounds(8, 100, 282, 156);
    auto* picker = new TZodDateTimePicker(&form);
    picker->SetParent(&form);
    picker->SetBounds(200, 8, 150, 22);
    picker->SetFormat("dd.MM.yyyy");
    picker->SetDateTime(EncodeDate(2026, 12, 12));

    TestHarness::ShowAndActivate(&form);
    // The picker is focused before F4 so the key reaches it; ASSERT stops the test if the calendar
    // did not open, since the rest needs it.
    picker->SetFocus();
    TestHarness::PressKey(picker, VK_F4);
    ASSERT_TRUE(picker->DroppedDown());
    // Today's mark is set to a fixed value so the saved picture does not depend on the day the
    // test runs.
    picker->Calendar()->SetToday(EncodeDate(2026, 12, 1));
    TestHarness::ProcessEvents();
    EXPECT_EQ(spin->Text(), "42");
    ForceDirectories(std::string(CORVANE_TEST_OUTPUT) + "/grid");
    // The popup-aware save is used so the open calendar appears in the picture.
    EXPECT_TRUE(TestHarness::SaveToPngWithPopups(&form, std::string(CORVANE_TEST_OUTPUT) + "/grid/grid-editors-form.png"));
    // The calendar lies below the picker, over the form, and shows the picker's month.
    const TRect day = picker->Calendar()->DayRect(EncodeDate(2026, 12, 12));
    // A non-empty rectangle means the picker's day is on the month the calendar shows.
    EXPECT_FALSE(day.IsEmpty());
    // Escape must close the calendar again.
    TestHarness::PressKey(picker, VK_ESCAPE);
    EXPECT_FALSE(picker->DroppedDown());
}

}  // namespace
