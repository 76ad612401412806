#include "grid/view/GridDatePickers.h"

#include "grid/base/TextRoutines.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/GridEditorProtocol.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/MonthCalendar.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

using P = TGridEditorProtocol;

// ============================================================================ Text and values

namespace GridDateText {

bool ReadDateTime(const std::string& text, TDateTime& value)
{
    TDateTime read = 0;
    if (Trim(text).empty() || !ParseLocaleDateTime(Trim(text), read)) return false;
    value = read;
    return true;
}

std::string Format(const std::string& format, TDateTime value)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDate(value, y, mo, d);
    DecodeTime(value, h, mi, s, ms);
    auto padded = [](int v, size_t width) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(width), v);
        return std::string(buf);
    };
    std::string out;
    for (size_t i = 0; i < format.size();) {
        const char ch = format[i];
        size_t n = 1;
        while (i + n < format.size() && format[i + n] == ch) ++n;
        const size_t width = n >= 2 ? 2 : 1;
        switch (ch) {
        case 'd': out += padded(d, width); break;
        case 'M': out += padded(mo, width); break;
        case 'y': out += n <= 2 ? padded(y % 100, 2) : padded(y, 4); break;
        case 'H': out += padded(h, width); break;
        case 'h': out += padded(h % 12 == 0 ? 12 : h % 12, width); break;
        case 'm':
        case 'n': out += padded(mi, width); break;
        case 's': out += padded(s, width); break;
        case 't': out += n >= 2 ? (h < 12 ? "AM" : "PM") : (h < 12 ? "A" : "P"); break;
        case '/':
            for (size_t k = 0; k < n; ++k) out += Utf8Char(GetDateSeparator());
            break;
        case ':':
            for (size_t k = 0; k < n; ++k) out += Utf8Char(GetTimeSeparator());
            break;
        default: out.append(n, ch); break;
        }
        i += n;
    }
    return out;
}

TDateTime ClampToLimits(TDateTime value, TDateTime minDate, TDateTime maxDate)
{
    if (maxDate != 0 && value > maxDate) value = maxDate;
    if (minDate != 0 && value < minDate) value = minDate;
    return value;
}

}  // namespace GridDateText

// ============================================================================ TGridDatePicker

TGridDatePicker::TGridDatePicker(TComponent* AOwner) : TZodDateTimePicker(AOwner), FGrid(P::GridOf(AOwner)) {}

void TGridDatePicker::Dispatch(TMessage& m)
{
    if (m.Msg == CM_WANTSPECIALKEY) {
        TZodDateTimePicker::Dispatch(m);
        P::WantSpecialKey(FGrid, m, true);
        return;
    }
    if (m.Msg == DTPShiftFocusMsg()) {
        DoShiftFocus();
        return;
    }
    TZodDateTimePicker::Dispatch(m);
    WatchCalendar();
    // In the cell the picker shows no raised edge: two frames in the window colour cover it.
    if (m.Msg == WM_NCPAINT && m.WParam) {
        auto* canvas = reinterpret_cast<TCanvas*>(m.WParam);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clWindow);
        canvas->FrameRect(TRect(0, 0, Width(), Height()));
        canvas->FrameRect(TRect(1, 1, Width() - 1, Height() - 1));
    }
}

void TGridDatePicker::KeyPress(char32_t& Key)
{
    const char32_t typed = Key;
    if (Key >= U'0' && Key <= U'9') {
        TZodDateTimePicker::KeyPress(Key);
        PostMessage(this, DTPShiftFocusMsg(), 0, 0);
    } else {
        TZodDateTimePicker::KeyPress(Key);
    }
    char32_t k = typed;
    if (FGrid->OnKeyPress) FGrid->OnKeyPress(FGrid, k);
}

void TGridDatePicker::DoShiftFocus()
{
    if (PartFilled()) PostMessage(this, WM_KEYDOWN, VK_RIGHT, 0);
}

void TGridDatePicker::SetValueFromText(const std::string& text)
{
    TDateTime value = Now();
    if (Kind() == dtkTime) {
        TDateTime t = 0;
        if (ParseTimeText(text, t)) value = std::floor(TDateTimePicker::DateTime()) + t;
    } else {
        GridDateText::ReadDateTime(text, value);
    }
    SetDateTime(value);
}

void TGridDatePicker::WatchCalendar()
{
    TMonthCalendar* calendar = Calendar();
    if (!calendar || calendar == FWatchedCalendar) return;
    FWatchedCalendar = calendar;
    calendar->OnSelect = [this, select = calendar->OnSelect](TObject* Sender) {
        FOpening.Touched = true;
        // The calendar closes before the picker takes the day: the close-up is told once the day is in, so a grid
        // that ends the edit on it (DirectDateClose) writes the picked day, not the one before.
        TNotifyEvent closeUp = std::exchange(OnCloseUp, nullptr);
        if (select) select(Sender);
        OnCloseUp = std::move(closeUp);
        if (OnCloseUp) OnCloseUp(this);
    };
}

void TGridDatePicker::Change()
{
    FOpening.Touched = true;
    TZodDateTimePicker::Change();
}

namespace {
// Up and Down step the picker's field; Page Up, Page Down and End leave. Escape puts back the value the picker
// opened with, so the cell keeps its text, also one that reads as no date.
constexpr TLeaveKeys DatePickerLeave{
    .Keys = {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_END},
    .EscapeTo = GridLeave::TEscapeTo::Own,
};
}  // namespace

std::optional<std::string> TGridDatePicker::LeavingText()
{
    if (!ValueChanged()) return std::nullopt;
    return Text();
}

void TGridDatePicker::EscapeToOwn()
{
    SetDateTime(FOpening.Value);
    if (Checked() != FOpening.Checked) SetChecked(FOpening.Checked);
    FOpening.Touched = false;
}

void TGridDatePicker::ShowRefused(const std::string& text, uint16_t)
{
    SetValueFromText(text);
    Invalidate();
}

void TGridDatePicker::KeyDown(uint16_t& Key, TShiftState Shift)
{
    if (P::LeaveByKey(FGrid, *this, Key, Shift, DatePickerLeave) == TLeft::NotLeaving)
        TZodDateTimePicker::KeyDown(Key, Shift);
}

void TGridDatePicker::DoExit()
{
    // The calendar takes the input while it is open; the edit is not over then.
    if (!DroppedDown()) P::HideEditor(FGrid);
    TZodDateTimePicker::DoExit();
}

// ============================================================================ TGridDateTimePicker

TGridDateTimePicker::TGridDateTimePicker(TComponent* AOwner) : TVexDateTimePicker(AOwner), FGrid(P::GridOf(AOwner))
{
}

void TGridDateTimePicker::Dispatch(TMessage& m)
{
    if (m.Msg == CM_WANTSPECIALKEY) {
        TVexDateTimePicker::Dispatch(m);
        P::WantSpecialKey(FGrid, m, true);
        return;
    }
    TVexDateTimePicker::Dispatch(m);
}

namespace {
// Nothing is validated: the picker's value goes into the cell as the editor hides. Tab, claimed whenever the grid
// wants it, goes to the next cell even without goTabs.
constexpr TLeaveKeys DateTimePickerLeave{
    .Keys = {VK_TAB, VK_RETURN, VK_ESCAPE},
    .EscapeTo = GridLeave::TEscapeTo::Own,
    .Tab = GridLeave::TTab::Claimed,
};
}  // namespace

void TGridDateTimePicker::StartAtFirstField()
{
    SetCurrentPart(0);
    if (TimePicker()) TimePicker()->SetCurrentPart(0);
}

void TGridDateTimePicker::EscapeToOwn()
{
    SetDateTime(P::OriginalDateTime(FGrid));
    if (Checked() != FOpening.Checked) SetChecked(FOpening.Checked);
    FOpening.Touched = false;
}

void TGridDateTimePicker::Change()
{
    FOpening.Touched = true;
    TVexDateTimePicker::Change();
}

void TGridDateTimePicker::TimeChanged()
{
    FOpening.Touched = true;
    TVexDateTimePicker::TimeChanged();
}

void TGridDateTimePicker::KeyDown(uint16_t& Key, TShiftState Shift)
{
    if (P::LeaveByKey(FGrid, *this, Key, Shift, DateTimePickerLeave) == TLeft::NotLeaving)
        TVexDateTimePicker::KeyDown(Key, Shift);
}
