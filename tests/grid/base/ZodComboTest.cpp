// The combo box: button width limits, the attached label and its 13 places, focus colours, hover over the button,
// the close-up event, item selection, and its own frame and drop button painted by pixel.
#include "grid/base/ZodCombo.h"

#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace TestHarness;

namespace {

TEST(LabelPlacement, PutsTheLabelInEachOfItsPlaces)
{
    // A combo at (100, 50), 120 x 21; a label of 40 x 13 whose caption measures 38; margin 4.
    const TRect combo(100, 50, 220, 71);
    const struct {
        TLabelPosition position;
        TPoint at;
    } cases[] = {
        {lpLeftTop, {58, 50}},        {lpLeftCenter, {58, 54}},     {lpLeftBottom, {58, 58}},
        {lpTopLeft, {100, 33}},       {lpBottomLeft, {100, 75}},    {lpLeftTopLeft, {96, 50}},
        {lpLeftCenterLeft, {96, 54}}, {lpLeftBottomLeft, {96, 58}}, {lpTopCenter, {140, 33}},
        {lpBottomCenter, {140, 75}},  {lpRightTop, {224, 50}},      {lpRightCenter, {224, 54}},
        {lpRighBottom, {224, 58}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.position));
        EXPECT_EQ(LabelPlacement(c.position, combo, 40, 13, 38, 4), c.at);
    }
    // A label taller and wider than the control overhangs it equally.
    EXPECT_EQ(LabelPlacement(lpRightCenter, combo, 40, 31, 38, 4).Y, 45);
    EXPECT_EQ(LabelPlacement(lpTopCenter, combo, 130, 13, 38, 4).X, 95);
}

// Reaches the painting steps.
class TPaintedCombo : public TZodComboBox {
public:
    explicit TPaintedCombo(TComponent* AOwner) : TZodComboBox(AOwner) {}
    using TZodCustomCombo::FButtonHover;
    using TZodCustomCombo::FHasFocus;
    using TZodCustomCombo::NativePaintOnly;
    using TZodCustomCombo::PaintCustom;
};

class ZodComboTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Combo = new TPaintedCombo(Form);
        Combo->SetParent(Form);
        Combo->SetBounds(120, 40, 150, 24);
        Combo->Items()->Add("Read");
        Combo->Items()->Add("Write");
        Combo->Items()->Add("Read/Write");
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(120, 100, 100, 24);
        ShowAndActivate(Form);
        Other->SetFocus();
        ProcessEvents();
    }
    // The combo's own painting on a bitmap of its size, over a white background.
    std::unique_ptr<TBitmap> Painted()
    {
        auto bitmap = std::make_unique<TBitmap>(Combo->Width(), Combo->Height());
        Combo->PaintCustom(bitmap->Canvas());
        return bitmap;
    }
    TPaintedCombo* Combo = nullptr;
    TEdit* Other = nullptr;
};

TEST_F(ZodComboTest, ButtonWidthOnlyWithinItsLimits)
{
    Combo->SetButtonWidth(20);
    for (int w : {13, 33, -1}) {
        Combo->SetButtonWidth(w);
        EXPECT_EQ(Combo->ButtonWidth(), 20) << w;
    }
    for (int w : {14, 32}) {
        Combo->SetButtonWidth(w);
        EXPECT_EQ(Combo->ButtonWidth(), w);
    }
}

TEST_F(ZodComboTest, TheLabelIsMadeByItsCaptionAndFollowsTheCombo)
{
    EXPECT_EQ(Combo->LabelCaption(), "");
    EXPECT_EQ(Combo->ComboLabel(), nullptr);
    Combo->SetLabelCaption("Access");
    ASSERT_NE(Combo->ComboLabel(), nullptr);
    TLabel* label = Combo->ComboLabel();
    EXPECT_EQ(label->Parent(), Form);
    EXPECT_EQ(label->Left() + label->Width() + 4, Combo->Left());  // left of it, at the margin
    Combo->SetLabelPosition(lpRighBottom);
    EXPECT_EQ(label->Left(), Combo->Left() + Combo->Width() + 4);
    EXPECT_EQ(label->Top() + label->Height(), Combo->Top() + Combo->Height());
    Combo->SetBounds(130, 60, 150, 24);
    EXPECT_EQ(label->Left(), 130 + 150 + 4);
    Combo->SetVisible(false);
    EXPECT_FALSE(label->Visible());
    Combo->SetVisible(true);
    Combo->SetEnabled(false);
    EXPECT_FALSE(label->Enabled());
    Combo->SetLabelAlwaysEnabled(true);
    EXPECT_TRUE(label->Enabled());
}

// A combo made at run time never gets Init: losing the focus must bring back its own colour, not black.
TEST_F(ZodComboTest, FocusColourComesAndGoesWithoutInit)
{
    Combo->SetColor(clWhite);
    Combo->SetFocusColor(clYellow);
    Combo->SetFocus();
    ProcessEvents();
    EXPECT_EQ(Combo->Color(), clYellow);
    Other->SetFocus();
    ProcessEvents();
    EXPECT_EQ(Combo->Color(), clWhite);
    Combo->SetColor(clAqua);  // a colour chosen later is the one to come back to
    Combo->SetFocus();
    ProcessEvents();
    Other->SetFocus();
    ProcessEvents();
    EXPECT_EQ(Combo->Color(), clAqua);
}

TEST_F(ZodComboTest, ItemsAndTheCloseUpEvent)
{
    Combo->SelectItem("WRITE");
    EXPECT_EQ(Combo->ItemIndex(), 1);
    Combo->SelectItem("none");
    EXPECT_EQ(Combo->ItemIndex(), 1);
    int closed = 0;
    Combo->OnDropUp = [&](TObject*) { ++closed; };
    Combo->SetDroppedDown(true);
    ProcessEvents();
    EXPECT_EQ(closed, 0);
    Combo->SetDroppedDown(false);
    ProcessEvents();
    EXPECT_EQ(closed, 1);
    Combo->OnDropUp = nullptr;
    Combo->SetDropWidth(0);
    EXPECT_EQ(Combo->DropWidth(), 0);
}

TEST_F(ZodComboTest, HoverOverTheButtonStrip)
{
    Combo->SetButtonWidth(19);
    MouseMove(Combo, 20, 10);
    ProcessEvents();
    EXPECT_FALSE(Combo->FButtonHover);
    MouseMove(Combo, Combo->Width() - 5, 10);
    ProcessEvents();
    EXPECT_TRUE(Combo->FButtonHover);
    MouseLeave();
    ProcessEvents();
    EXPECT_FALSE(Combo->FButtonHover);
}

TEST_F(ZodComboTest, PaintsItsBordersAndButton)
{
    EXPECT_TRUE(Combo->NativePaintOnly());
    Combo->SetColor(clWhite);
    Combo->SetBorderColor(clRed);
    Combo->SetFocusBorderColor(clBlue);
    EXPECT_FALSE(Combo->NativePaintOnly());
    EXPECT_EQ(Painted()->Canvas()->Pixels(40, 0), clRed);  // border without the focus
    Combo->FHasFocus = true;
    EXPECT_EQ(Painted()->Canvas()->Pixels(40, 0), clBlue);  // and with it
    Combo->FHasFocus = false;

    Combo->SetBorderColor(clNone);
    auto noFocus = Painted();
    EXPECT_EQ(noFocus->Canvas()->Pixels(40, 0), clWhite);  // focus border alone: nothing without the focus

    Combo->SetButtonColor(clNavy);
    Combo->SetButtonBorderColor(clMaroon);
    Combo->SetButtonTextColor(clYellow);
    auto button = Painted();
    const int left = Combo->ClientWidth() - Combo->ButtonWidth() + 2;  // where the button strip starts
    EXPECT_EQ(button->Canvas()->Pixels(left + 8, 5), clNavy);
    EXPECT_EQ(button->Canvas()->Pixels(left, 5), clMaroon);
    EXPECT_EQ(button->Canvas()->Pixels(left + 7, 10), clYellow);  // the arrow
}

TEST_F(ZodComboTest, DisabledFlatComboShowsItsParentsColour)
{
    Form->SetColor(clMoneyGreen);
    Combo->SetFlatParentColor(false);
    Combo->SetFlat(true);
    Combo->SetColor(clWhite);
    Combo->SetEnabled(false);
    EXPECT_EQ(Combo->Color(), clMoneyGreen);
    Combo->SetEnabled(true);
    EXPECT_EQ(Combo->Color(), clWhite);
}

TEST_F(ZodComboTest, FocusLabelAndFlatUnderline)
{
    Combo->SetLabelCaption("Mode");
    Combo->SetFocusLabel(true);
    Combo->SetFocus();
    ProcessEvents();
    EXPECT_TRUE(Combo->ComboLabel()->Font()->Style() & fsBold);
    Other->SetFocus();
    ProcessEvents();
    EXPECT_FALSE(Combo->ComboLabel()->Font()->Style() & fsBold);

    Combo->SetFlat(true);
    Combo->SetFlatLineColor(clRed);
    EXPECT_FALSE(Combo->NativePaintOnly());
    auto bitmap = Painted();
    EXPECT_EQ(bitmap->Canvas()->Pixels(10, Combo->Height() - 1), clRed);
    EXPECT_NE(bitmap->Canvas()->Pixels(10, Combo->Height() - 2), clRed);
}

}  // namespace
