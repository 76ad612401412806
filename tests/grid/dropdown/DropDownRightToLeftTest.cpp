// Drop-downs read right to left in an Arabic locale: their popup lists take the drop-down's own reading order,
// with the scroll bar at the left, the first column and the pictures at the right and the texts from the right,
// and a click picks the row drawn under the pointer. Pictures are for a person to look at.
#include "grid/dropdown/VexColorPickerDropDown.h"
#include "grid/dropdown/VexDetailDropDown.h"
#include "grid/dropdown/VexMultiColumnDropDown.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/LanguageScope.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/WindowShot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace TestHarness;
using namespace VexMultiColumnDropDown;

namespace {

// Each test gets a fresh left-to-right form inside a language scope. Place then turns only the
// drop-down right to left, so any mirroring found in the popup comes from the drop-down and not
// from the form.
class DropDownRightToLeftTest : public ::testing::Test, public TWindowShot {
protected:
    void SetUp() override
    {
        // The scope is opened before the application and form exist, and TearDown releases it
        // last, after the form is gone and pending events have run, so it covers the whole life of
        // the windows.
        Language = std::make_unique<TLanguageScope>("he_IL.UTF-8");
        EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 500, 400);
        Form->SetBiDiMode(bdLeftToRight);
    }
    void TearDown() override
    {
        // The form owns the drop-down and the image objects made with it as owner, so this one
        // delete frees them all; ProcessEvents then drains messages queued by the destruction
        // before the language scope ends.
        delete Form;
        ProcessEvents();
        Language.reset();
    }
    template <class T>
    T* Place(T* dropDown)
    {
        // Parent, bounds and mode are set before the form is shown, and focus plus ProcessEvents
        // leave the control shown and focused before a test calls ShowDropDown.
        dropDown->SetParent(Form);
        dropDown->SetBounds(200, 20, 200, 21);
        // The drop-down's own mode, not its form's.
        dropDown->SetBiDiMode(bdRightToLeft);
        ShowAndActivate(Form);
        dropDown->SetFocus();
        ProcessEvents();
        return dropDown;
    }
    void Picture(TWinControl* popup, const std::string& name)
    {
        // ForceDirectories creates the folder before saving; a failed save is only an EXPECT, so
        // the checks that follow still run.
        const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/dropdown";
        ForceDirectories(folder);
        EXPECT_TRUE(SaveToPng(popup, folder + "/" + name + ".png"));
    }
    // The first and last pixel columns in r that are neither of the two background colours.
    std::pair<int, int> InkColumns(const TRect& r, TColor background, TColor line)
    {
        // Columns are scanned left to right, and each column stops at its first ink pixel. first
        // keeps the first such column and last is overwritten every time, so it ends as the
        // rightmost. Example: ink only in columns 12 and 15 gives {12, 15}. When there is no ink
        // the result is {-1, -1}, which is why callers assert first >= 0.
        int first = -1, last = -1;
        for (int x = r.Left; x < r.Right; ++x)
            for (int y = r.Top; y < r.Bottom; ++y)
                if (const TColor c = Pixel(x, y); c != background && c != line) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
    // The list's vertical scroll bar stands at its left: the client area starts right of it.
    void ExpectScrollBarAtTheLeft(TWinControl* list)
    {
        ShotWindow = list;
        EXPECT_TRUE(list->UseRightToLeftScrollBar());
        // The client area begins after the left frame inset plus one system scroll bar width; with
        // an inset of 1 and a width of 17 it must start at 18.
        EXPECT_EQ(ClientOriginInShot().X, list->FrameInset().Left + GetSystemMetrics(SM_CXVSCROLL));
    }
    std::unique_ptr<TLanguageScope> Language;
    TForm* Form = nullptr;
};

}  // namespace

TEST_F(DropDownRightToLeftTest, TheMultiColumnListRunsFromTheRight)
{
    auto* multi = Place(new TVexMultiColumnDropDown(Form));
    for (const char* h : {"Code", "Name"}) multi->Columns()->Add()->Header = h;
    multi->SetLookupColumn(1);
    // Twenty rows are added inside one update, enough for the list to need the vertical scroll bar
    // that ExpectScrollBarAtTheLeft looks for.
    multi->BeginUpdate();
    for (int i = 0; i < 20; ++i) {
        TDropDownItem* item = multi->Items()->Add();
        item->Text()->Add("C" + std::to_string(i));
        item->Text()->Add("שם " + std::to_string(i));
    }
    multi->EndUpdate();
    multi->ShowDropDown();
    ProcessEvents();
    ASSERT_TRUE(multi->DroppedDown());
    TVexColGrid* list = multi->ColGrid();
    ASSERT_TRUE(list && list->UseRightToLeftAlignment()) << "the popup follows the drop-down";
    // The form stays left to right, so the popup's mirroring can only come from the drop-down.
    EXPECT_FALSE(Form->UseRightToLeftAlignment());
    ExpectScrollBarAtTheLeft(list);
    Picture(multi->DropDownForm(), "multi-column-rtl");

    Shot();
    // Column 0 is Code and column 1 is Name, both taken from the same grid row.
    const TRect code = list->CellRect(0, 2), name = list->CellRect(1, 2);
    EXPECT_EQ(code.Right, list->ClientWidth()) << "the first column at the right";
    EXPECT_LE(name.Right, code.Left);
    const int y = (name.Top + name.Bottom) / 2;
    EXPECT_EQ(Pixel(name.Left, y), ColorToRGB(multi->LineColor)) << "the column's line at its left";
    // The scan rectangle is shrunk by one pixel on the left, top and bottom so that the grid lines
    // are not counted as text.
    const auto [first, last] = InkColumns(TRect(name.Left + 1, name.Top + 1, name.Right, name.Bottom - 1), clWhite,
                                          ColorToRGB(multi->LineColor));
    ASSERT_GE(first, 0);
    EXPECT_GE(last, name.Right - 6) << "the text ends at the cell's right";
    EXPECT_GT(first, name.Left + name.Width() / 2) << "a short text keeps to the right";

    // The click lands 5 px inside the left edge of the Name cell. The test expects grid row 2 to
    // select item 1 and to close the popup.
    Click(list, name.Left + 5, y);
    ProcessEvents();
    EXPECT_FALSE(multi->DroppedDown());
    EXPECT_EQ(multi->ItemIndex(), 1);
}

TEST_F(DropDownRightToLeftTest, TheDetailListShowsPicturesAndCaptionsFromTheRight)
{
    auto* detail = Place(new TVexDetailDropDown(Form));
    // The mark is one solid colour, so Extent can find each drawn picture by that colour alone.
    TBitmap mark;
    mark.SetSize(10, 10);
    mark.Canvas()->Brush()->SetColor(0x20A0F0);
    mark.Canvas()->FillRect(TRect(0, 0, 10, 10));
    for (int i = 0; i < 12; ++i) {
        TDetailItem* item = detail->Items()->Add();
        item->SetCaption("פריט " + std::to_string(i));
        item->Image()->Assign(&mark);
    }
    // With twelve items, the 150 px height makes the list scroll.
    detail->SetDropDownHeight(150);
    detail->ShowDropDown();
    ProcessEvents();
    ASSERT_TRUE(detail->DroppedDown());
    TVexCustomItemSelector* list = detail->ItemSelector();
    ASSERT_TRUE(list && list->UseRightToLeftAlignment());
    ExpectScrollBarAtTheLeft(list);
    Picture(detail->DropDownForm(), "detail-rtl");

    Shot();
    const TRect item = list->SelectorPanel()->GetItemRect(1);
    // GetItemRect gives panel coordinates; going through screen coordinates moves the rectangle
    // into the list's client coordinates.
    const TPoint origin = list->ScreenToClient(list->SelectorPanel()->ClientToScreen(item.TopLeft()));
    const TRect shown(origin.X, origin.Y, origin.X + item.Width(), origin.Y + item.Height());
    const TRect picture = Extent(shown, 0x20A0F0);
    ASSERT_FALSE(picture.IsEmpty());
    EXPECT_GT(picture.Left, shown.Left + shown.Width() / 2) << "the picture at the right";
    // The scan stops one pixel short of the picture and skips 2 px at the top and bottom. The list
    // colour is passed as both colours, so anything other than the background counts as caption
    // ink.
    const auto [first, last] = InkColumns(TRect(shown.Left, shown.Top + 2, picture.Left - 1, shown.Bottom - 2),
                                          ColorToRGB(list->Color()), ColorToRGB(list->Color()));
    ASSERT_GE(first, 0);
    EXPECT_GE(last, picture.Left - 14) << "the caption reads from beside the picture";

    // The item drawn under the pointer is the one picked.
    Click(list, (shown.Left + shown.Right) / 2, (shown.Top + shown.Bottom) / 2);
    ProcessEvents();
    EXPECT_EQ(detail->ItemIndex(), 1);
}

TEST_F(DropDownRightToLeftTest, TheColourPickersItemsRunFromTheTopRight)
{
    auto* picker = Place(new TVexColorPickerDropDown(Form));
    picker->AddDefaultColors();
    picker->SetColumns(3);
    // Giving the popup spare width makes the panel's horizontal position meaningful, so the
    // right-edge check below can fail.
    picker->SetDropDownWidth(320);  // wider than its items
    picker->ShowDropDown();
    ProcessEvents();
    ASSERT_TRUE(picker->DroppedDown());
    TVexCustomItemSelector* list = picker->ItemSelector();
    ASSERT_TRUE(list && list->UseRightToLeftAlignment());
    Picture(picker->DropDownForm(), "colour-picker-rtl");
    TCustomItemSelector* panel = list->SelectorPanel();
    const TRect first = panel->GetItemRect(0), second = panel->GetItemRect(1);
    EXPECT_EQ(panel->BoundsRect().Right, list->ClientWidth()) << "the items keep to the right edge";
    EXPECT_GT(first.Left, second.Left) << "the second item left of the first";
    EXPECT_EQ(first.Top, second.Top);
    EXPECT_GE(first.Right, panel->ClientWidth() - 8);

    // The point is horizontally centred on the second item and 4 px below its top, converted from
    // panel coordinates to list coordinates through the screen.
    const TPoint at =
        list->ScreenToClient(panel->ClientToScreen(TPoint((second.Left + second.Right) / 2, second.Top + 4)));
    Click(list, at.X, at.Y);
    ProcessEvents();
    EXPECT_EQ(picker->ItemIndex(), 1) << "the item under the pointer";
}
