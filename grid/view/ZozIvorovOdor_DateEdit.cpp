// The date and time editors of a cell: which picker, how it reads the cell's text, and what it writes back.
#include "grid/base/TextRoutines.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/EditorKinds.h"
#include "grid/view/GridDatePickers.h"
#include "grid/view/GridUnit.h"
#include "platform/rtl/FlagGuard.h"

#include <algorithm>
#include <cmath>

TGridDatePicker* TZozIvorovOdor::DateTimePicker()
{
    if (!FEditDate) {
        FEditDate = MakeHiddenEditor<TGridDatePicker>(this);
        FEditDate->OnCloseUp = [this](TObject* Sender) { DatePickerCloseUp(Sender); };
        FEditDate->OnDropDown = [this](TObject* Sender) { DatePickerDropDown(Sender); };
        FEditDate->OnChange = [this](TObject* Sender) { DatePickerChange(Sender); };
    }
    return FEditDate;
}

TGridDateTimePicker* TZozIvorovOdor::DateAndTimePicker()
{
    if (!FEditDateTime) {
        FEditDateTime = MakeHiddenEditor<TGridDateTimePicker>(this);
        FEditDateTime->SetAutoTab(true);
        FEditDateTime->OnCloseUp = [this](TObject* Sender) { DatePickerCloseUp(Sender); };
        FEditDateTime->OnTimeChange = [this](TObject* Sender) { DateTimePickerChange(Sender); };
    }
    return FEditDateTime;
}

TWinControl* TZozIvorovOdor::TEditorKinds::OpenDate(TZozIvorovOdor& g, const TEditorPlace& at)
{
    const int rc = g.RealCol();
    const TFlagGuard quiet(g.FNoEditChange);
    if (g.FEditControl == edDateTimeEdit) {
        TGridDateTimePicker* picker = g.DateAndTimePicker();
        TDateTime value = Now();
        GridDateText::ReadDateTime(at.Text, value);
        g.FOriginalDateTime = value;
        picker->SetKind(dkDateTime);
        picker->SetDateTime(value);
        picker->SetBorderStyle(bsNone);
        // No lower than the picker's own height.
        TEditorPlace over = at;
        over.H = std::max(at.H, picker->Height());
        g.GetEditorProp(rc, g.Row(), g.FEditLink);
        // Typing starts at the first field, from the key that opened the editor on (ShowOver replays it).
        picker->StartAtFirstField();
        picker->KeepOpeningValue();
        ShowOver(g, over, picker);
        return picker;
    }
    TGridDatePicker* picker = g.DateTimePicker();
    picker->ReCreate();
    if (g.FEditControl == edTimeEdit) {
        picker->SetKind(dtkTime);
        TDateTime t = 0;
        picker->SetDateTime(ParseTimeText(at.Text, t) ? std::floor(Now()) + t : Now());
    } else {
        TDateTime value = Now();
        if (!Trim(at.Text).empty()) {
            if (g.OnCustomStrToDate) g.OnCustomStrToDate(&g, at.Text, value);
            else GridDateText::ReadDateTime(at.Text, value);
        }
        // A value on a limit stays there; one beyond it comes back to the limit.
        picker->SetKind(dtkDate);
        picker->SetDateTime(GridDateText::ClampToLimits(value, picker->MinDate(), picker->MaxDate()));
        picker->SetDateMode(g.FEditControl == edDateEditUpDown ? dmUpDown : dmComboBox);
        g.GetEditorProp(rc, g.Row(), g.FEditLink);
    }
    PlaceOver(at, picker);
    // The time picker's application properties come after its look.
    if (g.FEditControl == edTimeEdit) g.GetEditorProp(rc, g.Row(), g.FEditLink);
    picker->KeepOpeningValue();
    g.FocusEditor(picker);
    if (g.FEditControl != edTimeEdit && g.FMouseActions->DirectDateDrop()) picker->Perform(WM_KEYDOWN, VK_F4, 0);
    return picker;
}

// A picker left on the value it opened with writes nothing: an empty cell or one that reads as no date opened on
// now, and walking across such cells with DirectEdit or AlwaysEdit must not fill them.
void TZozIvorovOdor::TEditorKinds::CloseDate(TZozIvorovOdor& g, int ACol, int ARow)
{
    if (g.FEditControl == edDateTimeEdit) {
        TGridDateTimePicker* picker = g.FEditDateTime;
        // The short time has no room for the seconds of a cell that had them: the long time keeps them.
        bool seconds = false;
        TDateTime time = 0;
        ParseTimeText(TimeOfDateText(g.OriginalCellValue()), time, &seconds);
        const std::string format = GetShortDateFormat() + " " + (seconds ? GetLongTimeFormat() : GetShortTimeFormat());
        if (picker->ValueChanged())
            g.SetCellFromEditor(ACol, ARow, picker->Checked() ? GridDateText::Format(format, picker->DateTime()) : "");
        PutAway(picker);
        return;
    }
    TGridDatePicker* picker = g.FEditDate;
    if (picker->DroppedDown()) picker->SetDroppedDown(false);
    // The picker's own text, in its format: no locale setting is changed to read it. A date keeps the cell's time.
    if (picker->ValueChanged()) {
        const bool time = g.FEditControl == edTimeEdit;
        const std::string text = picker->Checked() || time ? picker->Text() : "";
        g.SetCellFromEditor(ACol, ARow, time ? text : WithTimeOfDay(text, g.OriginalCellValue()));
    }
    PutAway(picker);
}
