/*
 * Implements a date/time picker that draws its own text: Layout splits the format into numeric
 * fields, and FPart marks the one the keys, wheel, spin buttons and clicks act on. Typed digits
 * gather in FTyped and FTypedCount, and FTypedDay remembers a typed day so that a later month or
 * year change can go back to it. Each edit is rebuilt into a whole TDateTime by SetPart or
 * CalendarSelect, accepted only by MsgSetDateTime inside FMinDate..FMaxDate, and announced by
 * NotifyChange. For dates in combo-box mode a TCalendarPopup owned by the picker drops down below
 * it, while the picker keeps the focus and hands the popup its keys.
 */
#include "platform/ui/DateTimePicker.h"

#include "platform/rtl/Locale.h"
#include "platform/ui/MonthCalendar.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

// How many digits a typed year takes: a field shown with four takes four; one shown with two takes two, or four
// when those two are "19" or "20", so that a year typed in full ("2025") is the year typed rather than "20" and
// two digits that run on into the next field.
int YearDigits(int width, int typed, int typedCount)
{
    if (width != 2 || typedCount < 2) return width;
    int firstTwo = typed;
    // Keeps only the first two typed digits: 2025 typed (count 4) becomes 202, then 20.
    for (int i = 2; i < typedCount; ++i) firstTwo /= 10;
    return firstTwo == 19 || firstTwo == 20 ? 4 : 2;
}

// The calendar in a window of its own below the picker; the picker keeps the focus and hands it the keys.
class TCalendarPopup : public TMonthCalendar {
public:
    // Starts hidden; SetDroppedDown shows it.
    explicit TCalendarPopup(TComponent* AOwner) : TMonthCalendar(AOwner) { SetVisible(false); }

protected:
    void CreateParams(TCreateParams& params) override
    {
        TMonthCalendar::CreateParams(params);
        // Assigning rather than OR-ing drops every inherited style, so only WS_POPUP decides the
        // kind of window.
        params.Style = WS_POPUP;
        params.ExStyle |= WS_EX_TOPMOST;
    }
    // A popup has no frame of its own here: a one-pixel line round it, as the drop-down lists have.
    void Paint() override
    {
        TMonthCalendar::Paint();
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->Brush()->SetColor(clWindowFrame);
        Canvas()->FrameRect(ClientRect());
    }
};

// 17 px: the drop button and spin pair of the classic look.
constexpr int ButtonWidth = 17;
// Size of the square check box, centred vertically by CheckboxRect.
constexpr int CheckboxSize = 13;

}  // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TCustomControl(AOwner)
{
    // The height of an edit of the default font, as the common control takes.
    SetBounds(0, 0, 186, 21);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    // Starts at the current date and time.
    FDateTime = Now();
}

TDateTimePicker::~TDateTimePicker() = default;

void TDateTimePicker::SetKind(TDateTimeKind value)
{
    if (value == FKind) return;
    FKind = value;
    // A time picker has no drop button, so an open calendar is closed.
    if (FKind == dtkTime) SetDroppedDown(false);
    // The fields change with the kind, so the current field and any typed digits start over.
    FPart = 0;
    FTyped = -1;
    Invalidate();
}

void TDateTimePicker::SetDateTime(TDateTime value)
{
    FDateTime = value;
    // A value set from outside forgets the day remembered from typing.
    FTypedDay = 0;
    Invalidate();
}

// The integer part is the day and the fraction the time: 45000.75 gives Date 45000 and Time 0.75;
// SetDate and SetTime each keep the other part.
TDateTime TDateTimePicker::Date() const { return std::floor(FDateTime); }
TDateTime TDateTimePicker::Time() const { return FDateTime - std::floor(FDateTime); }
void TDateTimePicker::SetDate(TDateTime value) { SetDateTime(std::floor(value) + Time()); }
void TDateTimePicker::SetTime(TDateTime value) { SetDateTime(Date() + (value - std::floor(value))); }

void TDateTimePicker::SetFormat(const std::string& value)
{
    FFormat = value;
    // A new format may have fewer fields; max(0, ...) keeps the range valid when it has none.
    FPart = std::clamp(FPart, 0, std::max(0, FieldCount() - 1));
    FTyped = -1;
    Invalidate();
}

void TDateTimePicker::SetDateMode(TDTDateMode value)
{
    FDateMode = value;
    if (value != dmComboBox) SetDroppedDown(false);
    Invalidate();
}

void TDateTimePicker::SetShowCheckbox(bool value)
{
    FShowCheckbox = value;
    Invalidate();
}

void TDateTimePicker::SetChecked(bool value)
{
    FChecked = value;
    // Only with a check box shown: checking writes the current value again through MsgSetDateTime,
    // unchecking sends the clearing DTM_SETSYSTEMTIME that Dispatch handles.
    if (FShowCheckbox) {
        if (value)
            MsgSetDateTime(FDateTime);
        else
            Perform(DTM_SETSYSTEMTIME, GDT_NONE, 0);
    }
    Invalidate();
}

std::string TDateTimePicker::EffectiveFormat() const
{
    if (!FFormat.empty()) return FFormat;
    // An empty Format means the locale's short date, or a 24-hour time with seconds.
    return FKind == dtkDate ? FormatSettings().ShortDateFormat : "HH:mm:ss";
}

int TDateTimePicker::FieldValue(TFieldKind kind) const
{
    int y, mo, d, h, mi, s, ms;
    DecodeDate(FDateTime, y, mo, d);
    // The time is decoded from the fractional part only.
    DecodeTime(FDateTime - std::floor(FDateTime), h, mi, s, ms);
    switch (kind) {
    case fkDay: return d;
    case fkMonth: return mo;
    case fkYear: return y;
    case fkHour: return h;
    case fkMinute: return mi;
    default: return s;
    }
}

// Quoted text is copied as it stands, a run of one field letter becomes a field, and any other run
// is copied as text. For 5 March 2025, "d.M.yy" gives "5.3.25" and "dd.MM.yyyy" gives
// "05.03.2025". An unclosed quote takes the rest of the format as text.
std::vector<TDateTimePicker::TField> TDateTimePicker::Layout(std::string* text) const
{
    const std::string f = EffectiveFormat();
    std::vector<TField> fields;
    std::string out;
    for (size_t i = 0; i < f.size();) {
        const char c = f[i];
        if (c == '\'') {
            const size_t end = f.find('\'', i + 1);
            out += f.substr(i + 1, (end == std::string::npos ? f.size() : end) - i - 1);
            i = end == std::string::npos ? f.size() : end + 1;
            continue;
        }
        size_t n = 1;
        while (i + n < f.size() && f[i + n] == c) ++n;
        // One letter means no leading zero; two or more means two digits, except for the year
        // below.
        TField field{fkDay, n >= 2 ? 2 : 1};
        switch (c) {
        case 'd': field.Kind = fkDay; break;
        case 'M': field.Kind = fkMonth; break;
        case 'y':
            field.Kind = fkYear;
            field.Width = n >= 3 ? 4 : 2;
            break;
        case 'H':
        // Both letters give the hour from 0 to 23.
        case 'h': field.Kind = fkHour; break;
        case 'm':
        // Lower-case 'm' is minutes; months use only 'M'.
        case 'n': field.Kind = fkMinute; break;
        case 's': field.Kind = fkSecond; break;
        default:
            out += f.substr(i, n);
            i += n;
            continue;
        }
        int v = FieldValue(field.Kind);
        // A two-digit year shows its last two digits: 2025 shows as 25.
        if (field.Kind == fkYear && field.Width == 2) v %= 100;
        char digits[16];
        // Pads to the width with zeros, but a wider value prints in full (day 12 at width 1 is
        // "12"), so Length comes from the printed digits, not from Width.
        std::snprintf(digits, sizeof digits, "%0*d", field.Width == 1 ? 1 : field.Width, v);
        field.Start = out.size();
        field.Length = std::char_traits<char>::length(digits);
        out += digits;
        fields.push_back(field);
        i += n;
    }
    if (text) *text = out;
    return fields;
}

// Rebuilds the whole layout; the count depends on the format alone.
int TDateTimePicker::FieldCount() const { return static_cast<int>(Layout(nullptr).size()); }

std::string TDateTimePicker::Text() const
{
    std::string text;
    Layout(&text);
    return text;
}

// A field is full when another digit can't fit: a year by its digit count, the others at two
// digits, or at one when that digit times ten passes the largest value. For a month, 2 is full (20
// > 12) but 1 is not (10 <= 12); for minutes, 6 is full.
bool TDateTimePicker::PartFilled() const
{
    if (FTyped < 0) return false;
    const std::vector<TField> fields = Layout(nullptr);
    if (FPart < 0 || FPart >= static_cast<int>(fields.size())) return false;
    const TField& f = fields[static_cast<size_t>(FPart)];
    if (f.Kind == fkYear) return FTypedCount >= YearDigits(f.Width, FTyped, FTypedCount);  // all its digits
    if (FTypedCount >= 2) return true;
    // Minutes and seconds.
    int largest = 59;
    switch (f.Kind) {
    case fkDay: largest = 31; break;
    case fkMonth: largest = 12; break;
    case fkHour: largest = 23; break;
    default: break;
    }
    return FTyped * 10 > largest;
}

void TDateTimePicker::SetCurrentPart(int part)
{
    FPart = std::clamp(part, 0, std::max(0, FieldCount() - 1));
    FTyped = -1;
    Invalidate();
}

bool TDateTimePicker::MsgSetDateTime(TDateTime value)
{
    const TDateTime day = std::floor(value);
    // A zero bound means no bound. Only days are compared, so any time on the first or last
    // allowed day passes. On refusal nothing changes.
    if ((FMinDate != 0 && day < std::floor(FMinDate)) || (FMaxDate != 0 && day > std::floor(FMaxDate))) return false;
    FDateTime = value;
    Invalidate();
    return true;
}

void TDateTimePicker::NotifyChange()
{
    // With no parent there is nobody to send WM_NOTIFY to, so OnChange is raised here.
    if (!Parent()) {
        Change();
        return;
    }
    NMDATETIMECHANGE nm;
    nm.nmhdr.hwndFrom = this;
    nm.nmhdr.code = DTN_DATETIMECHANGE;
    // The flags tell the parent whether the box is unchecked.
    nm.dwFlags = FChecked ? GDT_VALID : GDT_NONE;
    nm.st = FDateTime;
    Parent()->Perform(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
}

void TDateTimePicker::Change()
{
    if (OnChange) OnChange(this);
}

void TDateTimePicker::SetPart(int part, int value)
{
    const std::vector<TField> fields = Layout(nullptr);
    if (part < 0 || part >= static_cast<int>(fields.size())) return;
    int y, mo, d, h, mi, s, ms;
    DecodeDate(FDateTime, y, mo, d);
    DecodeTime(FDateTime - std::floor(FDateTime), h, mi, s, ms);
    switch (fields[static_cast<size_t>(part)].Kind) {
    // The day is clamped below, once the month and year are known.
    case fkDay: d = value; break;
    case fkMonth:
        mo = std::clamp(value, 1, 12);
        // Goes back to the day that was typed: typing 31 in January, then month 4, gives 30 April,
        // and then month 5 gives 31 May, not 30.
        if (FTypedDay) d = FTypedDay;
        break;
    case fkYear:
        y = std::clamp(value, 1, 9999);
        if (FTypedDay) d = FTypedDay;
        break;
    case fkHour: h = std::clamp(value, 0, 23); break;
    case fkMinute: mi = std::clamp(value, 0, 59); break;
    case fkSecond: s = std::clamp(value, 0, 59); break;
    }
    // A day past the end of the month (31 in April, 29 February in another year) becomes its last day.
    d = std::clamp(d, 1, DaysInAMonth(y, mo));
    // The time is built arithmetically: no field value can make the conversion fail.
    const TDateTime value2 = EncodeDate(y, mo, d) + (h * 3600.0 + mi * 60.0 + s + ms / 1000.0) / 86400.0;
    // Any edit checks the box. An unchanged value is still announced when the box was unchecked,
    // and a value outside the range leaves the box as it was.
    const bool wasChecked = FChecked;
    FChecked = true;
    if (value2 == FDateTime) {
        if (!wasChecked) {
            Invalidate();
            NotifyChange();
        }
        return;
    }
    if (!MsgSetDateTime(value2)) {
        FChecked = wasChecked;
        return;
    }
    NotifyChange();
}

void TDateTimePicker::Step(int delta)
{
    const std::vector<TField> fields = Layout(nullptr);
    if (FPart < 0 || FPart >= static_cast<int>(fields.size())) return;
    const TFieldKind kind = fields[static_cast<size_t>(FPart)].Kind;
    const int v = FieldValue(kind);
    // Stepping forgets the typed day, so a day cut short by a shorter month stays cut short.
    FTypedDay = 0;
    // Wraps into lo..hi even for negative values: minute 60 becomes 0, and day 0 in March becomes
    // 1 + (-1 % 31 + 31) % 31 = 31. Nothing carries into the next field.
    auto wrap = [](int value, int lo, int hi) {
        return lo + ((value - lo) % (hi - lo + 1) + (hi - lo + 1)) % (hi - lo + 1);
    };
    int y, mo, d;
    DecodeDate(FDateTime, y, mo, d);
    switch (kind) {
    // A day wraps within the length of its current month.
    case fkDay: SetPart(FPart, wrap(v + delta, 1, DaysInAMonth(y, mo))); break;
    case fkMonth: SetPart(FPart, wrap(v + delta, 1, 12)); break;
    // A year doesn't wrap; SetPart clamps it to 1..9999.
    case fkYear: SetPart(FPart, v + delta); break;
    case fkHour: SetPart(FPart, wrap(v + delta, 0, 23)); break;
    default: SetPart(FPart, wrap(v + delta, 0, 59)); break;
    }
}

// Without a drop button, ButtonRect holds the up and down spin pair.
bool TDateTimePicker::HasDropButton() const { return FKind == dtkDate && FDateMode == dmComboBox; }

TRect TDateTimePicker::CheckboxRect() const
{
    if (!FShowCheckbox) return TRect();
    // 4 px from the left edge, centred vertically.
    const int top = (Height() - CheckboxSize) / 2;
    return TRect(4, top, 4 + CheckboxSize, top + CheckboxSize);
}

// 2 px inside the sunken edge: at width 186 the button spans 167 to 184.
TRect TDateTimePicker::ButtonRect() const { return TRect(Width() - 2 - ButtonWidth, 2, Width() - 2, Height() - 2); }

// Measures the text before the field and the text through its end with the control's font, so the
// rectangle follows the drawn text. It uses Canvas(), which outside a paint also requests a
// repaint.
TRect TDateTimePicker::FieldRect(int part)
{
    std::string text;
    const std::vector<TField> fields = Layout(&text);
    if (part < 0 || part >= static_cast<int>(fields.size())) return TRect();
    TCanvas* c = Canvas();
    c->SetFont(Font());
    const TField& f = fields[static_cast<size_t>(part)];
    // Must match the x0 that Paint draws from.
    const int x0 = (FShowCheckbox ? CheckboxRect().Right + 3 : 4);
    const int left = x0 + c->TextWidth(text.substr(0, f.Start));
    const int right = x0 + c->TextWidth(text.substr(0, f.Start + f.Length));
    const int h = c->TextHeight("0");
    const int top = (Height() - h) / 2;
    return TRect(left, top, right, top + h);
}

void TDateTimePicker::SetDroppedDown(bool value)
{
    if (value == FDropped) return;
    if (!value) {
        CloseUp(false);
        return;
    }
    // Opens only when there is a drop button and the picker has a parent.
    if (!HasDropButton() || !Parent()) return;
    if (!FCalendar) {
        // Made once and owned by the picker; FreeNotification lets Notification clear the pointer
        // when the calendar is freed.
        FCalendar = new TCalendarPopup(this);
        FCalendar->FreeNotification(this);
        FCalendar->OnSelect = [this](TObject*) { CalendarSelect(); };
        FCalendar->OnCancel = [this](TObject*) { CloseUp(false); };
    }
    FCalendar->SetFont(Font());
    FCalendar->SetMinDate(FMinDate);
    FCalendar->SetMaxDate(FMaxDate);
    FCalendar->SetDate(Date());
    // A top-level popup, so it is placed in screen coordinates at the picker's bottom-left corner.
    const TPoint below = ClientToScreen(TPoint(0, Height()));
    FCalendar->SetBounds(below.X, below.Y, FCalendar->Width(), FCalendar->Height());
    FDropped = true;
    // Shown without activating, so the picker keeps the focus and goes on handing keys to it.
    ShowWindow(FCalendar, SW_SHOWNOACTIVATE);
    FCalendar->Invalidate();
    Invalidate();
    if (OnDropDown) OnDropDown(this);
}

void TDateTimePicker::CalendarSelect()
{
    // The picked day plus the current time of day.
    const TDateTime picked = FCalendar->Date() + Time();
    FTypedDay = 0;
    CloseUp(true);
    const bool wasChecked = FChecked;
    FChecked = true;
    // Announces a new value that MsgSetDateTime accepts, and also a box that picking has just
    // checked, even when the date was refused.
    if ((picked != FDateTime && MsgSetDateTime(picked)) || !wasChecked) NotifyChange();
}

void TDateTimePicker::CloseUp(bool)
{
    if (!FDropped) return;
    FDropped = false;
    if (FCalendar) ShowWindow(FCalendar, SW_HIDE);
    Invalidate();
    if (OnCloseUp) OnCloseUp(this);
}

void TDateTimePicker::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    // Forgets a freed calendar; SetDroppedDown makes a new one next time.
    if (Operation == TOperation::opRemove && AComponent == FCalendar) {
        FCalendar = nullptr;
        FDropped = false;
    }
}

void TDateTimePicker::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if (!Key) return;
    // F4 without Alt, or Alt with Up or Down, toggles the calendar.
    if ((Key == VK_F4 && !(Shift & ssAlt)) || ((Key == VK_DOWN || Key == VK_UP) && (Shift & ssAlt))) {
        SetDroppedDown(!FDropped);
        Key = 0;
        return;
    }
    // While it is open, the calendar takes the keys first; only the keys it leaves edit the
    // fields.
    if (FDropped && FCalendar && FCalendar->HandleKey(Key, Shift)) {
        Key = 0;
        return;
    }
    switch (Key) {
    case VK_UP: Step(1); break;
    case VK_DOWN: Step(-1); break;
    case VK_LEFT: FPart = std::max(0, FPart - 1); break;
    case VK_RIGHT: FPart = std::min(FieldCount() - 1, FPart + 1); break;
    case VK_HOME: FPart = 0; break;
    case VK_END: FPart = FieldCount() - 1; break;
    default: return;
    }
    // Any move or step drops the typed digits, so the next digit starts the field again.
    FTyped = -1;
    Invalidate();
}

void TDateTimePicker::KeyPress(char32_t& Key)
{
    TCustomControl::KeyPress(Key);
    // Space toggles the check box and leaves the value as it is.
    if (Key == ' ' && FShowCheckbox) {
        FChecked = !FChecked;
        Invalidate();
        NotifyChange();
        Key = 0;
        return;
    }
    std::string text;
    const std::vector<TField> fields = Layout(&text);
    if (FPart < 0 || FPart >= static_cast<int>(fields.size())) return;
    if (Key < '0' || Key > '9') {
        // A separator shown between the fields ends the field being typed. With nothing typed there (the field
        // was just entered) it moves no further, so "08:15" types what "0815" does.
        std::string between = text;
        // Blanks out every field, so only the literal text between fields is searched.
        for (const TField& field : fields) between.replace(field.Start, field.Length, field.Length, ' ');
        // With "HH:mm:ss" a ':' ends the field, while '/' is ignored.
        const bool separator = Key < 0x7F && std::ispunct(static_cast<int>(Key)) &&
                               between.find(static_cast<char>(Key)) != std::string::npos;
        if (separator && EndTypedPart()) Key = 0;
        return;
    }
    const TField& f = fields[static_cast<size_t>(FPart)];
    const int digit = static_cast<int>(Key - '0');
    // Digits gather until the field holds as many as it can; the next one starts the field again.
    if (FTyped < 0 || FTypedCount >= (f.Kind == fkYear ? YearDigits(f.Width, FTyped, FTypedCount) : 2)) {
        FTyped = digit;
        FTypedCount = 1;
    } else {
        FTyped = FTyped * 10 + digit;
        ++FTypedCount;
    }
    int value = FTyped;
    // One or two digits are a year with its century at once, so a year ended early by Return or a separator is
    // that year; a third digit waits for the fourth.
    if (f.Kind == fkYear && FTypedCount <= 2) value = YearWithCentury(FTyped, static_cast<size_t>(FTypedCount));
    // Three digits of a four-digit year keep the year shown until the fourth digit arrives.
    if (f.Kind == fkYear && FTypedCount == 3) value = FieldValue(fkYear);
    // Zero is no day or month, so a leading 0 shows 1 until the next digit: 0 then 5 gives 5.
    if ((f.Kind == fkDay || f.Kind == fkMonth) && value == 0) value = 1;
    // Remembered so that SetPart can go back to this day after a month or year change.
    if (f.Kind == fkDay) FTypedDay = value;
    SetPart(FPart, value);
    Invalidate();
    Key = 0;
}

bool TDateTimePicker::EndTypedPart()
{
    // False with nothing typed, so a separator typed right after entering a field doesn't skip
    // one; the last field stays current.
    if (FTyped < 0) return false;
    FPart = std::min(FieldCount() - 1, FPart + 1);
    FTyped = -1;
    Invalidate();
    return true;
}

void TDateTimePicker::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // A click takes the focus first, whatever the button.
    if (CanFocus() && !Focused()) SetFocus();
    if (Button != mbLeft) return;
    const TPoint p(X, Y);
    if (FShowCheckbox && CheckboxRect().Contains(p)) {
        FChecked = !FChecked;
        Invalidate();
        NotifyChange();
        return;
    }
    const TRect button = ButtonRect();
    if (button.Contains(p)) {
        // A date drop button toggles the calendar; on the spin pair the upper half steps up. At
        // height 21 the button runs from 2 to 19 and splits at 10.
        if (HasDropButton())
            SetDroppedDown(!FDropped);
        else
            Step(Y < button.Top + button.Height() / 2 ? 1 : -1);
        return;
    }
    // A click on the text closes an open calendar.
    if (FDropped) CloseUp(false);
    const int count = FieldCount();
    for (int i = 0; i < count; ++i) {
        const TRect r = FieldRect(i);
        // Picks the first field whose right edge lies to the right of the click, so a click on a
        // separator picks the field after it; a click past the end picks the last.
        if (X < r.Right || i == count - 1) {
            FPart = i;
            break;
        }
    }
    FTyped = -1;
    Invalidate();
}

void TDateTimePicker::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    // Asks a dialog to leave arrow keys and characters to the picker.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    case DTM_SETSYSTEMTIME:
        // Only clearing is sent here; a value is written through MsgSetDateTime.
        if (m.WParam != GDT_NONE || !FShowCheckbox) {
            m.Result = 0;
            return;
        }
        FChecked = false;
        Invalidate();
        m.Result = 1;
        return;
    case CN_NOTIFY:
        // Raises OnChange for the DTN_DATETIMECHANGE notification that NotifyChange sends to the
        // parent.
        if (TWMNotify(m).NMHdr()->code == DTN_DATETIMECHANGE) Change();
        return;
    case WM_MOUSEWHEEL: {
        // The high word of WParam is the signed wheel delta; each message steps one unit whatever
        // its size, so -120 steps down once.
        const auto delta = static_cast<int16_t>((m.WParam >> 16) & 0xFFFF);
        if (delta != 0) Step(delta > 0 ? 1 : -1);
        m.Result = 0;
        return;
    }
    case WM_KILLFOCUS:
        TCustomControl::Dispatch(m);
        // Losing the focus closes the calendar and repaints without the highlight.
        CloseUp(false);
        Invalidate();
        return;
    case WM_SETFOCUS:
        TCustomControl::Dispatch(m);
        // Repaints to show the highlight of the current field.
        Invalidate();
        return;
    default: TCustomControl::Dispatch(m); return;
    }
}

void TDateTimePicker::Paint()
{
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    // A disabled picker is filled with the button face colour.
    canvas->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
    canvas->FillRect(r);
    canvas->DrawEdge(r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    TRect box = CheckboxRect();
    if (FShowCheckbox)
        canvas->DrawFrameControl(box, DFC_BUTTON,
                                 DFCS_BUTTONCHECK | (FChecked ? DFCS_CHECKED : 0) | (Enabled() ? 0 : DFCS_INACTIVE));
    canvas->SetFont(Font());
    std::string text;
    const std::vector<TField> fields = Layout(&text);
    const int x0 = FShowCheckbox ? CheckboxRect().Right + 3 : 4;
    const int h = canvas->TextHeight("0");
    const int y = (Height() - h) / 2;
    // Grey text, and no highlight, while disabled or unchecked.
    const bool greyed = !Enabled() || !FChecked;
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(greyed ? clGrayText : clWindowText);
    canvas->TextOut(x0, y, text);
    // The current field highlighted while the control has the focus.
    if (Focused() && !greyed && FPart >= 0 && FPart < static_cast<int>(fields.size())) {
        const TField& f = fields[static_cast<size_t>(FPart)];
        const std::string piece = text.substr(f.Start, f.Length);
        const int x = x0 + canvas->TextWidth(text.substr(0, f.Start));
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clHighlight);
        // The highlight is only as wide as the field's own digits.
        canvas->FillRect(TRect(x, y, x + canvas->TextWidth(piece), y + h));
        canvas->Brush()->SetStyle(bsClear);
        canvas->Font()->SetColor(clHighlightText);
        canvas->TextOut(x, y, piece);
    }
    TRect button = ButtonRect();
    if (HasDropButton()) {
        canvas->DrawFrameControl(button, DFC_SCROLL,
                                 DFCS_SCROLLCOMBOBOX | (FDropped ? DFCS_PUSHED : 0) | (Enabled() ? 0 : DFCS_INACTIVE));
        return;
    }
    // The spin pair splits the button into two halves.
    TRect up(button.Left, button.Top, button.Right, button.Top + button.Height() / 2);
    TRect down(button.Left, up.Bottom, button.Right, button.Bottom);
    canvas->DrawFrameControl(up, DFC_SCROLL, DFCS_SCROLLUP);
    canvas->DrawFrameControl(down, DFC_SCROLL, DFCS_SCROLLDOWN);
}
