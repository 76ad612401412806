// One form with one drop-down of each kind, pictured closed and with each popup open.
#include "grid/dropdown/VexCalculatorDropdown.h"
#include "grid/dropdown/VexColorPickerDropDown.h"
#include "grid/dropdown/VexDetailDropDown.h"
#include "grid/dropdown/VexImagePickerDropDown.h"
#include "grid/dropdown/VexMemoDropDown.h"
#include "grid/dropdown/VexMultiColumnDropDown.h"
#include "grid/dropdown/VexTimePickerDropDown.h"
#include "grid/dropdown/VexTrackBarDropDown.h"
#include "platform/rtl/Locale.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

using namespace TestHarness;

namespace {

// Draws a black-outlined circle in the given colour on white; the images are added with white as
// the mask colour, so only the circle shows.
std::unique_ptr<TBitmap> Dot(TColor color)
{
    auto b = std::make_unique<TBitmap>(16, 16);
    b->Canvas()->Brush()->SetColor(clWhite);
    b->Canvas()->FillRect(TRect(0, 0, 16, 16));
    b->Canvas()->Brush()->SetColor(color);
    b->Canvas()->Pen()->SetColor(clBlack);
    b->Canvas()->Ellipse(1, 1, 15, 15);
    return b;
}

}  // namespace

TEST(DropDownForm, EveryKindOnOneFormAndEachDroppedDown)
{
    EnsureApplication();
    // The decimal and time separators are forced so the calculator's 12.5 and the time 14:25 look
    // alike on any locale, and the saved settings are put back at the end.
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = '.';
    FormatSettings().TimeSeparator = ':';
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(40, 40, 560, 560);
    form->SetCaption("Drop-down editors");
    // The image list has the form as owner and is shared by the detail and image picker
    // drop-downs.
    auto* images = new TImageList(form.get());
    for (const TColor c : {clRed, clLime, clBlue}) images->AddMasked(Dot(c).get(), clWhite);

    std::vector<TVexCustomDropDown*> drops;
    // Stacks each drop-down 34 pixels below the last by the count placed so far: the nth, from 0,
    // has its top at 20 + 34n, so the ninth is at 292. Each label sits left of its edit, 8 pixels
    // off, in the space before x 130.
    const auto place = [&](TVexCustomDropDown* d, const char* label) {
        d->SetParent(form.get());
        d->SetBounds(130, 20 + 34 * static_cast<int>(drops.size()), 180, 21);
        d->SetLabelCaption(label);
        d->SetLabelPosition(lpLeftCenter);
        d->SetLabelMargin(8);
        drops.push_back(d);
    };

    auto* track = new TVexTrackBarDropDown(form.get());
    track->SetMax(100);
    track->SetPosition(40);
    place(track, "Track bar:");
    auto* memo = new TVexMemoDropDown(form.get());
    memo->SetMemoText(TStringList{"First line", "Second line"});
    place(memo, "Memo:");
    auto* calc = new TVexCalculatorDropdown(form.get());
    calc->SetValue(12.5);
    place(calc, "Calculator:");
    auto* time = new TVexTimePickerDropDown(form.get());
    time->SetTime(EncodeTime(14, 25, 0, 0));
    time->SetShowTimePicker(true);
    place(time, "Time:");
    auto* detail = new TVexDetailDropDown(form.get());
    detail->SetImages(images);
    // Each fruit gets the markup text of its note and the dot at its own index.
    const char* fruits[][2] = {{"Cherry", "small and <b>red</b>"}, {"Lime", "sour, <i>green</i>"}, {"Plum", "blue"}};
    for (int i = 0; i < 3; ++i) {
        TDetailItem* item = detail->Items()->Add();
        item->SetCaption(fruits[i][0]);
        item->SetNotes(fruits[i][1]);
        item->SetImageIndex(i);
    }
    detail->SetItemHeight(34);
    detail->SetItemIndex(1);
    place(detail, "Detail:");
    auto* multi = new TVexMultiColumnDropDown(form.get());
    for (const char* h : {"Code", "Name", "Stock"}) multi->Columns()->Add()->Header = h;
    // Lookups use column 1, the names.
    multi->SetLookupColumn(1);
    const char* rows[][3] = {{"A1", "Anchor", "12"}, {"B2", "Bolt", "250"}, {"C3", "Clamp", "40"}, {"D4", "Dowel", "8"}};
    for (const auto& row : rows) {
        VexMultiColumnDropDown::TDropDownItem* item = multi->Items()->Add();
        for (const char* t : row) item->Text()->Add(t);
    }
    multi->EndUpdate();
    multi->SetItemIndex(1);
    place(multi, "Multi-column:");
    auto* colours = new TVexColorPickerDropDown(form.get());
    colours->AddDefaultColors();
    colours->SetSelectedColor(clTeal);
    place(colours, "Colour:");
    auto* cube = new TVexColorPickerDropDown(form.get());
    cube->SetColorSelectionStyle(csColorCube);
    cube->SetColorValueText(cvtHTML);
    cube->SetSelectedColor(RGB(0x33, 0x99, 0xFF));
    place(cube, "Colour cube:");
    auto* imagesPicker = new TVexImagePickerDropDown(form.get());
    imagesPicker->SetImages(images);
    imagesPicker->AddImagesFromImageList();
    const char* names[] = {"Red", "Green", "Blue"};
    // Captions are set on items 0 to 2, one for each of the three images added above.
    for (int i = 0; i < 3; ++i) imagesPicker->Items()->Items(i)->SetCaption(names[i]);
    imagesPicker->SetImageIndex(2);
    place(imagesPicker, "Image:");

    ShowAndActivate(form.get());
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/dropdown/form/";
    EXPECT_TRUE(SaveToPng(form.get(), folder + "form.png"));
    // Each drop-down in turn is focused and opened, pictured with its popup, and then cancelled.
    for (size_t i = 0; i < drops.size(); ++i) {
        TVexCustomDropDown* d = drops[i];
        // The trace names the drop-down's class and label, so a failure says which popup it came
        // from.
        SCOPED_TRACE(d->ClassName() + " " + d->GetLabelCaption());
        d->SetFocus();
        d->ShowDropDown();
        ProcessEvents();
        ASSERT_TRUE(d->DroppedDown());
        const TRect popup = d->DropDownForm()->BoundsRect();
        TRect edit;
        GetWindowRect(d, edit);
        EXPECT_EQ(popup.Top, edit.Bottom - 1) << "below the edit, on its last row";
        const std::string name = std::to_string(i + 1) + "-" + d->ClassName() + ".png";
        EXPECT_TRUE(SaveToPngWithPopups(form.get(), folder + name));
        // The text is read before cancelling so the check after HideDropDown(true) can compare
        // against it.
        const std::string before = d->Text();
        d->HideDropDown(true);
        ProcessEvents();
        EXPECT_FALSE(d->DroppedDown());
        EXPECT_EQ(d->Text(), before) << "cancelling keeps the value the popup opened with";
    }
    form.reset();
    ProcessEvents();
    FormatSettings() = saved;
}
