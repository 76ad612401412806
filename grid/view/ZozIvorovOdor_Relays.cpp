// The handlers the grid installs on its editors: each turns an editor's notification into a grid event for the
// current cell.
// Tests: tests/grid/data/ZozIvorovOdor_HooksTest.cpp.
#include "grid/base/VexDateTimePicker.h"
#include "grid/data/CellDateText.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/GridDatePickers.h"
#include "grid/view/GridDropDownAccess.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/MonthCalendar.h"

// Only a TVexDateTimePicker sender is passed on: its DateTime goes to OnDateTimeChange for the
// current cell, and any other sender is ignored.
void TZozIvorovOdor::DateTimePickerChange(TObject* Sender)
{
    auto* picker = dynamic_cast<TVexDateTimePicker*>(Sender);
    if (picker && OnDateTimeChange) OnDateTimeChange(this, Col(), Row(), picker->DateTime());
}

void TZozIvorovOdor::DatePickerChange(TObject* Sender)
{
    auto* picker = dynamic_cast<TDateTimePicker*>(Sender);
    if (!picker || !OnEditChange) return;
    // A picker of time kind gives the cell's time text, and every other kind gives its date text.
    const std::string text =
        picker->Kind() == dtkTime ? CellTimeText(picker->Time()) : CellDateText(picker->Date());
    OnEditChange(this, Col(), Row(), text);
}

void TZozIvorovOdor::DatePickerCloseUp(TObject*)
{
    // This handler passes Row before Col, unlike the other handlers here.
    if (OnDatePickerCloseUp) OnDatePickerCloseUp(this, Row(), Col());
    // The in-place editor is closed on close-up only when DirectDateClose is set.
    if (FMouseActions->DirectDateClose()) HideInplaceEdit();
}

// The calendar shows what the date editor's switches ask for, and is sized to fit it.
void TZozIvorovOdor::DatePickerDropDown(TObject* Sender)
{
    auto* picker = dynamic_cast<TGridDatePicker*>(Sender);
    if (TMonthCalendar* calendar = picker ? picker->Calendar() : nullptr) {
        calendar->SetWeekNumbers(picker->Weeknumbers());
        calendar->SetShowToday(picker->ShowToday());
        calendar->SetShowTodayCircle(picker->ShowTodayCircle());
        const TRect r = calendar->MinReqRect();
        calendar->SetBounds(calendar->Left(), calendar->Top(), r.Width() + 2, r.Height() + 2);
    }
    // This event fires even when the sender is not a TGridDatePicker and the calendar was left
    // untouched.
    if (OnDatePickerDropDown) OnDatePickerDropDown(this, Row(), Col());
}

void TZozIvorovOdor::GridButtonClick(TObject*)
{
    if (OnButtonClick) OnButtonClick(this, Col(), Row());
}

void TZozIvorovOdor::ColorSelect()
{
    TColor color = clNone;
    std::string text;
    int index = -1;
    // Choice fills color, text and index from the colour drop-down, and only color and text are
    // reported.
    GridDropDowns::Choice(DropDownEditor(edColorPickerDropDown), color, text, index);
    if (OnColorSelect) OnColorSelect(this, Col(), Row(), color, text);
}

void TZozIvorovOdor::ImageSelect()
{
    TColor color = clNone;
    std::string text;
    int index = -1;
    // The image drop-down fills the same three values, but only the index is reported.
    GridDropDowns::Choice(DropDownEditor(edImagePickerDropDown), color, text, index);
    if (OnImageSelect) OnImageSelect(this, Col(), Row(), index);
}
