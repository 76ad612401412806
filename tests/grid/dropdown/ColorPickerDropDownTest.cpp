/*
 * Tests the colour picker drop-down in its list, cube, spectrum and box styles through a probe
 * subclass that can also call the protected edit-area painter. Each test starts from an empty
 * picker on a fresh form, with OnSelect counting into Selects. Open shows the form, focuses the
 * picker and drops the popup before anything inside the popup is clicked or keyed. The tests
 * follow the selected colour and its text through lookups by colour and index, keys, type-ahead,
 * clicks and Escape, and save pictures of the open popups.
 */
#include "grid/dropdown/VexColorPickerDropDown.h"

#include "grid/dropdown/TypeAheadProbe.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

using namespace TestHarness;

namespace {

class TPickerProbe : public TTypeAheadProbe<TVexColorPickerDropDown> {
public:
    using TTypeAheadProbe::TTypeAheadProbe;
    void PaintArea(TCanvas* canvas) { PaintEditArea(canvas); }
};

class ColorPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Picker = new TPickerProbe(Form);
        Picker->SetParent(Form);
        Picker->SetBounds(20, 20, 160, 21);
        Picker->OnSelect = [this](TObject*) { ++Selects; };
    }
    void TearDown() override
    {
        delete Form;
        ProcessEvents();
    }
    // A failed ASSERT_TRUE here leaves only Open; the calling test is already marked failed but
    // goes on running its later checks.
    void Open()
    {
        ShowAndActivate(Form);
        Picker->SetFocus();
        Picker->ShowDropDown();
        ProcessEvents();
        ASSERT_TRUE(Picker->DroppedDown());
    }
    TForm* Form = nullptr;
    TPickerProbe* Picker = nullptr;
    int Selects = 0;
};

}  // namespace

TEST_F(ColorPickerTest, StartsEmptyAndFindsItsNamedColours)
{
    EXPECT_EQ(Picker->Colors()->Count(), 0);
    EXPECT_FALSE(Picker->EditorEnabled());
    EXPECT_EQ(Picker->DropDownHeight(), 200);
    // Each call appends the 16 default colours, End reaching 15 in a later test, so two calls hold
    // every colour twice and the lookup by colour stops at the first copy, Green at 2.
    Picker->AddDefaultColors();
    Picker->AddDefaultColors();
    EXPECT_EQ(Picker->Colors()->Count(), 32);
    Picker->SetSelectedColor(RGB(0x00, 0x80, 0x00));
    EXPECT_EQ(Picker->ItemIndex(), 2) << "Green";
    EXPECT_EQ(Selects, 1);
    Picker->SetSelectedColor(RGB(1, 2, 3));
    EXPECT_EQ(Picker->ItemIndex(), -1);
    Selects = 0;
    Picker->SetItemIndex(32);
    EXPECT_EQ(Selects, 0) << "an index past the colours is ignored";
    Picker->SetItemIndex(3);
    Picker->SetItemIndex(3);
    EXPECT_EQ(Selects, 2) << "every call fires";
    EXPECT_EQ(Picker->SelectedColor(), clOlive);
}

TEST_F(ColorPickerTest, ColourTextsInEveryFormat)
{
    // In the cube style the text follows the chosen value format; the list style shows the item's
    // name instead, as the last check shows.
    Picker->SetColorSelectionStyle(csColorCube);
    // Hex prints the raw TColor with red in the low byte, so red is 0000FF and clBtnFace keeps all
    // eight digits; the web-name and HTML forms write #RRGGBB, and the web-name form first turns
    // clBtnFace into its RGB value.
    const struct {
        TColorValueText format;
        TColor color;
        const char* text;
    } cases[] = {
        {cvtNone, clRed, ""},
        {cvtHex, clRed, "0000FF"},
        {cvtHex, clBtnFace, "FF00000F"},
        {cvtWebName, clRed, "clWebRed"},
        {cvtWebName, RGB(0x12, 0x34, 0x56), "#123456"},
        {cvtWebName, clBtnFace, "#D4D0C8"},
        {cvtRGB, clRed, "Red:255,Green:0,Blue:0"},
        {cvtHTML, RGB(0x12, 0x34, 0x56), "#123456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Picker->SetColorValueText(c.format);
        Picker->SetSelectedColor(c.color);
        EXPECT_EQ(Picker->SelectedColorToText(), c.text);
    }
    Picker->SetColorSelectionStyle(csList);
    Picker->AddDefaultColors();
    Picker->SetItemIndex(9);
    EXPECT_EQ(Picker->SelectedColorToText(), "Red") << "the list shows the colour's name";
}

TEST_F(ColorPickerTest, ListKeysMoveInsideTheOpenPopupAndEscapeRestores)
{
    Picker->AddDefaultColors();
    Picker->SetItemIndex(4);
    Open();
    PressKey(Picker, VK_DOWN);
    PressKey(Picker, VK_DOWN);
    // 4 plus two Downs is 6; End goes to the last of the 16 colours, 15, and Escape then goes back
    // to 4.
    EXPECT_EQ(Picker->ItemIndex(), 6);
    EXPECT_TRUE(Picker->DroppedDown()) << "moving by keys keeps the popup open";
    PressKey(Picker, VK_END);
    EXPECT_EQ(Picker->ItemIndex(), 15);
    PressKey(Picker, VK_ESCAPE);
    ProcessEvents();
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->ItemIndex(), 4) << "the index held when the popup opened";
    PressKey(Picker, VK_DOWN);
    EXPECT_EQ(Picker->ItemIndex(), 5) << "closed, Down selects the next colour";
    PressKey(Picker, VK_HOME);
    EXPECT_EQ(Picker->ItemIndex(), 0);
}

TEST_F(ColorPickerTest, AClickInTheListSelectsAndCloses)
{
    Picker->AddDefaultColors();
    Open();
    TCustomItemSelector* panel = Picker->ItemSelector()->SelectorPanel();
    const TRect r = panel->GetItemRect(12);
    Click(panel, r.Left + 3, r.Top + 3);
    ProcessEvents();
    EXPECT_EQ(Picker->SelectedColor(), clBlue);
    EXPECT_FALSE(Picker->DroppedDown());
}

TEST_F(ColorPickerTest, TypeAheadCollectsTypedCharactersUntilTheTimerClearsThem)
{
    Picker->AddDefaultColors();
    Open();
    EXPECT_EQ(Picker->HoldTypeAheadTimer(), 500u);
    TypeText(Picker, "g");
    // Typed letters are kept upper-case and matched at the start of each name: G alone finds Green
    // at 2, GRA skips it for Gray at 7.
    EXPECT_EQ(Picker->ItemIndex(), 2) << "Green";
    TypeText(Picker, "ra");
    EXPECT_EQ(Picker->CurrentSearch(), "GRA");
    EXPECT_EQ(Picker->ItemIndex(), 7) << "Gray";
    EXPECT_TRUE(Picker->DroppedDown());
    PressKey(Picker, VK_F1);
    EXPECT_EQ(Picker->CurrentSearch(), "GRA") << "a key that types nothing adds nothing";
    // Calling TypeAheadTick does what the 500 ms timer does when it fires, emptying the search.
    Picker->TypeAheadTick();
    EXPECT_EQ(Picker->CurrentSearch(), "");
}

TEST_F(ColorPickerTest, CubeAndSpectrumChoicesCloseThePopup)
{
    Picker->AddDefaultColors();
    Picker->SetColorSelectionStyle(csColorCube);
    Picker->SetColorValueText(cvtHTML);
    Open();
    ASSERT_NE(Picker->ColorCubePanel(), nullptr);
    EXPECT_EQ(Picker->DropDownForm()->ClientWidth(), 182 + 2) << "the popup fits the cube";
    EXPECT_TRUE(SaveToPng(Picker->DropDownForm(), std::string(CORVANE_TEST_OUTPUT) + "/dropdown/picker-cube.png"));
    // (109, 130) is the cube's red cell 118; although Red is in the list at 9, a colour taken from
    // the cube leaves ItemIndex at -1, and the HTML format writes it #FF0000.
    Click(Picker->ColorCubePanel(), 109, 130);
    ProcessEvents();
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->SelectedColor(), clRed);
    EXPECT_EQ(Picker->ItemIndex(), -1);
    EXPECT_EQ(Picker->SelectedColorToText(), "#FF0000");

    Picker->SetColorSelectionStyle(csSpectrum);
    Open();
    EXPECT_EQ(Picker->DropDownForm()->Height(), 174 + 2) << "a new style forgets the size the last one was left at";
    EXPECT_TRUE(SaveToPng(Picker->DropDownForm(), std::string(CORVANE_TEST_OUTPUT) + "/dropdown/picker-spectrum.png"));
    // (11, 10) is the spectrum image's top-left pixel, which is white.
    Click(Picker->SpectrumPanel(), 11, 10);
    ProcessEvents();
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->SelectedColor(), clWhite);
}

TEST_F(ColorPickerTest, DiscreteBoxesSelectByMouseAndKeysAndEscapeRestores)
{
    Picker->SetColorSelectionStyle(csDiscrete);
    Picker->SetSelectedColor(clBlack);
    Open();
    TCustomColorSelector* boxes = Picker->ColorSelector();
    ASSERT_NE(boxes, nullptr);
    // Black is box 1 of the default palette; Down while open moves a row of ten to 11, and Escape
    // returns to black.
    EXPECT_EQ(boxes->ItemIndex(), 1);
    EXPECT_TRUE(SaveToPng(Picker->DropDownForm(), std::string(CORVANE_TEST_OUTPUT) + "/dropdown/picker-boxes.png"));
    PressKey(Picker, VK_DOWN);
    EXPECT_EQ(boxes->ItemIndex(), 11) << "Down moves a row while open";
    EXPECT_TRUE(Picker->DroppedDown());
    PressKey(Picker, VK_ESCAPE);
    ProcessEvents();
    EXPECT_EQ(Picker->SelectedColor(), clBlack);
    Open();
    const TRect r = Picker->ColorSelector()->GetItemRect(5);
    Click(Picker->ColorSelector(), r.Left + 2, r.Top + 2);
    ProcessEvents();
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->SelectedColor(), RGB(0xC0, 0x50, 0x4D));
}

TEST_F(ColorPickerTest, TheEditAreaShowsASwatchAndTheText)
{
    Picker->AddDefaultColors();
    Picker->SetSelectedColor(clRed);
    // The bitmap is the picker's size and filled white, so any pixel that is not white afterwards
    // was painted by PaintEditArea: the frame at x 5, the red fill at x 11, text from x 25.
    TBitmap area(Picker->Width(), Picker->Height());
    area.Canvas()->Brush()->SetColor(clWhite);
    area.Canvas()->FillRect(TRect(0, 0, Picker->Width(), Picker->Height()));
    Picker->PaintArea(area.Canvas());
    EXPECT_EQ(area.Canvas()->Pixels(5, 10), clBlack) << "the swatch's frame";
    EXPECT_EQ(area.Canvas()->Pixels(11, 10), clRed);
    bool text = false;
    for (int x = 25; x < 60 && !text; ++x)
        for (int y = 5; y < 16 && !text; ++y) text = area.Canvas()->Pixels(x, y) != clWhite;
    EXPECT_TRUE(text) << "the colour's name beside it";
}
