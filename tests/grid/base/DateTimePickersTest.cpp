// The painted pickers: the Metro drop button and frames by pixel, hover over the button, auto-advance after
// typed digits, and the date-and-time picker's time part, values, check box and label.
#include "grid/base/VexDateTimePicker.h"
#include "grid/base/ZodDateTimePicker.h"

#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace TestHarness;

namespace {

class DateTimePickersTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ShowAndActivate(Form);
    }
    template <typename T>
    T* Make(int top, int width = 160)
    {
        auto* p = new T(Form);
        p->SetParent(Form);
        p->SetBounds(20, top, width, 22);
        return p;
    }
};

class TProbeZod : public TZodDateTimePicker {
public:
    using TPaintedPickerState::FIsThemed;
    using TZodDateTimePicker::TZodDateTimePicker;
};

}  // namespace

TEST_F(DateTimePickersTest, MetroButtonAndFramesByPixel)
{
    auto* p = Make<TProbeZod>(20);
    p->SetKind(dtkDate);
    p->SetFormat("dd.MM.yyyy");
    p->SetDateTime(EncodeDate(2024, 5, 6));
    const int w = p->Width(), bw = p->ButtonWidth();
    // Metro off: the classic drop button of the picker itself.
    ProcessEvents();
    EXPECT_EQ(PixelAt(p, w - 8, 4), ColorToRGB(clBtnFace));

    p->SetButtonColor(0x0000C000);
    p->SetButtonBorderColor(0x00800000);
    p->SetButtonTextColor(0x000000FF);
    p->SetBorderColor(0x00008080);
    p->SetMetroStyle(true);
    ProcessEvents();
    // B is the button area shrunk by one: its face from two pixels in, a border line at its left, the arrow; the
    // button edge then lays a face-coloured band round the face (the line shows below it).
    const int left = p->ClientWidth() - bw + 3;
    EXPECT_EQ(PixelAt(p, left + 3, 5), TColor(0x0000C000));
    EXPECT_EQ(PixelAt(p, left, 19), TColor(0x00800000));
    EXPECT_EQ(PixelAt(p, left, 10), ColorToRGB(clBtnFace));
    EXPECT_EQ(PixelAt(p, left + 8, 1 + 8), TColor(0x000000FF));
    EXPECT_EQ(PixelAt(p, 0, 10), TColor(0x00008080)) << "the custom frame";
    EXPECT_TRUE(SaveToPng(Form, OutputPath("MetroPicker.png")));

    // Disabled and themed: the grey frame whatever the border colour.
    ASSERT_TRUE(p->FIsThemed);
    p->SetEnabled(false);
    ProcessEvents();
    EXPECT_EQ(PixelAt(p, 0, 10), TColor(0x00B99D7F));
    // Enabled without a border colour: no custom frame; the platform's sunken edge shows.
    p->SetEnabled(true);
    p->SetBorderColor(clNone);
    ProcessEvents();
    EXPECT_NE(PixelAt(p, 0, 10), TColor(0x00B99D7F));
    EXPECT_NE(PixelAt(p, 0, 10), TColor(0x00008080));
}

TEST_F(DateTimePickersTest, HoverOverTheButtonHasExclusiveBounds)
{
    auto* p = Make<TZodDateTimePicker>(20);
    const int w = p->Width(), bw = p->ButtonWidth();
    const struct {
        int x;
        bool over;
    } cases[] = {{w - bw, false}, {w - bw + 1, true}, {w - 1, true}, {10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        MouseMove(p, c.x, 5);
        EXPECT_EQ(p->ButtonHover(), c.over);
    }
}

TEST_F(DateTimePickersTest, AutoTabMovesOnOnceAFieldTakesNoMoreDigits)
{
    auto* p = Make<TCustomDateTimePicker>(20);
    p->SetKind(dtkTime);
    p->SetFormat("HH:mm:ss");
    p->SetTime(EncodeTime(13, 2, 3, 0));
    p->SetAutoTab(true);
    p->SetFocus();
    TypeText(p, "1");  // an hour that may go on: no move
    ProcessEvents();
    EXPECT_EQ(p->Text(), "01:02:03");
    EXPECT_EQ(p->CurrentPart(), 0);
    TypeText(p, "5");  // 15
    ProcessEvents();
    EXPECT_EQ(p->Text(), "15:02:03");
    EXPECT_EQ(p->CurrentPart(), 1);
    p->SetAutoTab(false);
    TypeText(p, "4");
    ProcessEvents();
    EXPECT_EQ(p->CurrentPart(), 1);
}

TEST_F(DateTimePickersTest, DateAndTimeReadAsOneValueWithoutMilliseconds)
{
    auto* p = Make<TVexDateTimePicker>(20, 220);
    ProcessEvents();
    ASSERT_NE(p->TimePicker(), nullptr);
    p->SetDateTime(EncodeDate(2024, 3, 9) + EncodeTime(8, 30, 15, 700));
    EXPECT_NEAR(p->DateTime(), EncodeDate(2024, 3, 9) + EncodeTime(8, 30, 15, 0), 1e-9);
    p->SetDate(EncodeDate(2025, 1, 2) + 0.9);
    EXPECT_NEAR(p->DateTime(), EncodeDate(2025, 1, 2) + EncodeTime(8, 30, 15, 0), 1e-9);
    p->SetDateTime(EncodeDate(26, 12, 24) + EncodeTime(13, 45, 0, 0));
    EXPECT_NEAR(p->DateTime(), EncodeDate(26, 12, 24) + EncodeTime(13, 45, 0, 0), 1e-6) << "a day before 1900 stays";
    p->SetDate(EncodeDate(1850, 1, 2));
    EXPECT_NEAR(p->DateTime(), EncodeDate(1850, 1, 2) + EncodeTime(13, 45, 0, 0), 1e-6);
    p->SetDateTime(EncodeDate(2025, 1, 2) + EncodeTime(8, 30, 15, 0));
    // The time part's changes are the picker's value.
    p->TimePicker()->SetTime(EncodeTime(17, 0, 0, 0));
    EXPECT_NEAR(p->Time(), EncodeTime(17, 0, 0, 0), 1e-9);
    EXPECT_NEAR(p->DateTime(), EncodeDate(2025, 1, 2) + EncodeTime(17, 0, 0, 0), 1e-9);

    // The time part is as wide as its text plus 31 and sits left of the drop button.
    p->SetTimeFormat("HH:mm:ss");
    TCustomDateTimePicker* t = p->TimePicker();
    const int a = p->MeasureText(t->Text(), p->Font()).X + 31;
    EXPECT_EQ(t->Width(), a);
    EXPECT_EQ(t->Left(), p->Width() - a - 23);
    ProcessEvents();
    EXPECT_TRUE(SaveToPng(Form, OutputPath("VexDateTimePicker.png")));

    // Only the date: the time part goes.
    p->SetKind(dkDate);
    EXPECT_EQ(p->TimePicker(), nullptr);
    p->SetKind(dkTime);
    p->SetTimeFormat("HH:mm");
    EXPECT_EQ(p->Format(), "HH:mm") << "a time picker shows the time format itself";
}

TEST_F(DateTimePickersTest, UncheckedValueDisablesTheTimePart)
{
    auto* p = Make<TVexDateTimePicker>(20, 220);
    p->SetShowCheckbox(true);
    ProcessEvents();
    ASSERT_NE(p->TimePicker(), nullptr);
    const TRect box = p->CheckboxRect();
    Click(p, box.Left + 3, box.Top + 3);
    EXPECT_FALSE(p->Checked());
    EXPECT_FALSE(p->TimePicker()->Enabled());
    Click(p, box.Left + 3, box.Top + 3);
    EXPECT_TRUE(p->TimePicker()->Enabled());

    // The same from code: clearing the box disables the time part, checking it again enables it.
    p->SetChecked(false);
    EXPECT_FALSE(p->Checked());
    EXPECT_FALSE(p->TimePicker()->Enabled());
    p->SetChecked(true);
    EXPECT_TRUE(p->TimePicker()->Enabled());
    p->SetEnabled(false);
    p->SetChecked(true);
    EXPECT_FALSE(p->TimePicker()->Enabled()) << "a disabled picker keeps its time part disabled";
}

TEST_F(DateTimePickersTest, DateAutoTabEndsInTheTimePart)
{
    auto* p = Make<TVexDateTimePicker>(20, 240);
    p->SetFormat("dd.MM.yyyy");
    p->SetDateTime(EncodeDate(2024, 3, 9) + EncodeTime(8, 30, 0, 0));
    p->SetAutoTab(true);
    ProcessEvents();
    p->SetFocus();
    TypeText(p, "5");  // the day changes: on to the month
    ProcessEvents();
    EXPECT_EQ(p->CurrentPart(), 1);
    p->SetCurrentPart(2);
    TypeText(p, "2031");  // the year waits for its digits, then the format's last field: on to the time part
    ProcessEvents();
    EXPECT_EQ(p->Text(), "05.03.2031");
    EXPECT_EQ(FocusedControl(), p->TimePicker());
}

// Typed through from the date into the time part, each key to the part that has the focus: a field moves on once
// it takes no more digits, a separator ends a field typed so far, and a blank ends the last date field.
TEST_F(DateTimePickersTest, DateAndTimeTypedThroughFillEachField)
{
    const struct {
        const char* format;
        const char* typed;
        const char* date;
        const char* time;
    } cases[] = {
        {"dd.MM.yyyy", "150320251545", "15.03.2025", "15:45:00"},
        {"dd.MM.yyyy", "15.3.2025 8:5", "15.03.2025", "08:05:00"},
        {"MM/dd/yyyy", "11152025", "11/15/2025", "08:30:00"},
        {"yyyy-MM-dd", "2025-3-1 9:5", "2025-03-01", "09:05:00"},
    };
    auto* p = Make<TVexDateTimePicker>(20, 240);
    p->SetAutoTab(true);
    ProcessEvents();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + ": " + c.typed);
        p->SetFormat(c.format);
        p->SetDateTime(EncodeDate(2024, 12, 24) + EncodeTime(8, 30, 0, 0));
        p->SetCurrentPart(0);
        p->TimePicker()->SetCurrentPart(0);
        p->SetFocus();
        ProcessEvents();
        for (const char* k = c.typed; *k; ++k) {
            TypeText(FocusedControl(), std::string(1, *k));
            ProcessEvents();
        }
        EXPECT_EQ(p->Text(), c.date);
        EXPECT_EQ(p->TimePicker()->Text(), c.time);
    }
}

// Up and Down in the time part step the time field under the caret; the date's fields stay.
TEST_F(DateTimePickersTest, TheTimePartStepsOnlyItsOwnField)
{
    auto* p = Make<TVexDateTimePicker>(20, 240);
    p->SetFormat("M/d/yyyy");
    p->SetDateTime(EncodeDate(2026, 3, 5) + EncodeTime(7, 5, 0, 0));
    ProcessEvents();
    TCustomDateTimePicker* time = p->TimePicker();
    ASSERT_NE(time, nullptr);
    const struct {
        int field;
        uint16_t key;
        const char* time;
    } cases[] = {{0, VK_UP, "08:05:00"}, {1, VK_DOWN, "08:04:00"}, {0, VK_DOWN, "07:04:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const TRect field = time->FieldRect(c.field);
        DoubleClick(time, field.Left + 2, (field.Top + field.Bottom) / 2);
        ProcessEvents();
        ASSERT_EQ(FocusedControl(), time);
        PressKey(time, c.key);
        ProcessEvents();
        EXPECT_EQ(time->Text(), c.time);
        EXPECT_EQ(p->Text(), "3/5/2026");
    }
}

TEST_F(DateTimePickersTest, LabelFollowsThePickerAndBoldsWithTheFocus)
{
    auto* p = Make<TVexDateTimePicker>(40, 220);
    p->SetKind(dkDate);
    p->SetLabelCaption("Due");
    p->SetLabelPosition(lpLeftTopLeft);
    ASSERT_NE(p->PickerLabel(), nullptr);
    EXPECT_EQ(p->PickerLabel()->Left(), p->Left() - 4) << "left of the picker by the margin, whatever the caption";
    p->SetFocusLabel(true);
    p->SetFocus();
    EXPECT_TRUE(p->PickerLabel()->Font()->Style() & fsBold);
    p->Perform(WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(p->PickerLabel()->Font()->Style() & fsBold);
}
