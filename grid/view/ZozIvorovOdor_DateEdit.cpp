// The date and time editors of a cell: which picker, how it reads the cell's text, and what it writes back.
#include "grid/base/TextRoutines.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/GridDatePickers.h"
#include "grid/view/GridUnit.h"
#include "platform/rtl/FlagGuard.h"

#include <algorithm>
#include <cmath>

TGridDatePicker* TZozIvorovOdor::DateTimePicker()
{
    if (!FEditDate) {
        FEditDate = new TGridDatePicker(this);  // a component of the grid
        FEditDate->SetVisible(false);
        FEditDate->SetEnabled(false);
        FEditDate->SetParent(this);
        FEditDate->OnCloseUp = [this](TObject* Sender) { DatePickerCloseUp(Sender); };
        FEditDate->OnDropDown = [this](TObject* Sender) { DatePickerDropDown(Sender); };
        FEditDate->OnChange = [this](TObject* Sender) { DatePickerChange(Sender); };
    }
    return FEditDate;
}

TGridDateTimePicker* TZozIvorovOdor::DateAndTimePicker()
{
    if (!FEditDateTime) {
        FEditDateTime = new TGridDateTimePicker(this);  // a component of the grid
        FEditDateTime->SetVisible(false);
        FEditDateTime->SetEnabled(false);
        FEditDateTime->SetParent(this);
        FEditDateTime->SetAutoTab(true);
        FEditDateTime->OnCloseUp = [this](TObject* Sender) { DatePickerCloseUp(Sender); };
        FEditDateTime->OnTimeChange = [this](TObject* Sender) { DateTimePickerChange(Sender); };
    }
    return FEditDateTime;
}

void TZozIvorovOdor::ShowDateEditor(const TRect& R, TColor Color, const TFont* Font, const std::string& Text)
{
    const int w = R.Right - R.Left - 1, h = R.Bottom - R.Top - 1;
    const int rc = RealCol();
    FEditMode = true;
    const TFlagGuard quiet(FNoEditChange);
    if (FEditControl == edDateTimeEdit) {
        TGridDateTimePicker* picker = DateAndTimePicker();
        TDateTime value = Now();
        GridDateText::ReadDateTime(Text, value);
        FOriginalDateTime = value;
        picker->SetKind(dkDateTime);
        picker->SetDateTime(value);
        picker->SetBorderStyle(bsNone);
        picker->SetBounds(R.Left, R.Top, w, std::max(h, picker->Height()));
        GetEditorProp(rc, Row(), FEditLink);
        picker->SetEnabled(true);
        picker->SetVisible(true);
        picker->SetColor(Color);
        picker->SetFont(Font);
        FStartEditChar = 0;
        FocusEditor(picker);
        EditCtrl = picker;
        return;
    }
    TGridDatePicker* picker = DateTimePicker();
    picker->ReCreate();
    if (FEditControl == edTimeEdit) {
        picker->SetKind(dtkTime);
        TDateTime t = 0;
        picker->SetDateTime(GridDateText::ReadTime(Text, t) ? std::floor(Now()) + t : Now());
    } else {
        TDateTime value = Now();
        if (!Trim(Text).empty()) {
            if (OnCustomStrToDate) OnCustomStrToDate(this, Text, value);
            else GridDateText::ReadDateTime(Text, value);
        }
        // A value on a limit stays there; one beyond it comes back to the limit.
        picker->SetKind(dtkDate);
        picker->SetDateTime(GridDateText::ClampToLimits(value, picker->MinDate(), picker->MaxDate()));
        picker->SetDateMode(FEditControl == edDateEditUpDown ? dmUpDown : dmComboBox);
        GetEditorProp(rc, Row(), FEditLink);
    }
    picker->SetBounds(R.Left, R.Top, w, h);
    picker->SetEnabled(true);
    picker->SetVisible(true);
    picker->SetColor(Color);
    picker->SetFont(Font);
    if (FEditControl == edTimeEdit) {
        GetEditorProp(rc, Row(), FEditLink);
        FStartEditChar = 0;
    }
    FocusEditor(picker);
    if (FEditControl != edTimeEdit && FMouseActions->DirectDateDrop()) picker->Perform(WM_KEYDOWN, VK_F4, 0);
    EditCtrl = picker;
}

void TZozIvorovOdor::HideDateEditor(int ACol, int ARow)
{
    if (FEditControl == edDateTimeEdit) {
        TGridDateTimePicker* picker = FEditDateTime;
        const std::string format = GetShortDateFormat() + " " + GetShortTimeFormat();
        SetCellFromEditor(ACol, ARow, picker->Checked() ? GridDateText::Format(format, picker->DateTime()) : "");
        FEditMode = false;
        picker->SetEnabled(false);
        picker->SetVisible(false);
        return;
    }
    TGridDatePicker* picker = FEditDate;
    if (picker->DroppedDown()) picker->SetDroppedDown(false);
    // The picker's own text, in its format: no locale setting is changed to read it.
    SetCellFromEditor(ACol, ARow, picker->Checked() || FEditControl == edTimeEdit ? picker->Text() : "");
    FEditMode = false;
    picker->SetEnabled(false);
    picker->SetVisible(false);
}
