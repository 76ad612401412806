/*
 * Keeps one TDateTime, FTime, in step with three views: the masked edit text, the analogue clock
 * in the popup and an optional time picker under the clock. Text written by this class goes out
 * under FInternalCall, so DoChange does not parse it again. Typed text is parsed by
 * ParseTypedTime, and only a valid time replaces FTime's time of day; the date part stays. The
 * popup's controls are built once in CreateDropDownForm and loaded with FTime in DoBeforeDropDown.
 * Their value comes back into Time when the popup hides, unless the popup is cancelled.
 */
#include "grid/dropdown/VexTimePickerDropDown.h"

#include "grid/base/TextRoutines.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Unicode.h"

#include <cmath>

namespace {

// Field indices shared by SetPart and KeyDown to pick the hour, minute or second of FTime.
enum { fieldHour, fieldMinute, fieldSecond };

// Pads a number below 10 with a leading zero: 7 gives "07", and 23 stays "23".
std::string TwoDigits(int n)
{
    std::string s = std::to_string(n);
    if (s.empty()) return "00";
    return s.size() == 1 ? "0" + s : s;
}

// Empty, or one or two leading digits.
bool HasDigitStart(const std::string& s)
{
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // An empty field passes here, and ReadField then reads it as 0.
    if (s.empty()) return true;
    // A single digit passes, "12" passes, and "5x" fails on its second character.
    return digit(s[0]) && (s.size() < 2 || digit(s[1]));
}

// Accepts one trimmed field only when it starts with digits, converts (StrToIntDef gives -1
// otherwise) and lies within 0..limit. For example "7" with limit 23 gives 7, "" gives 0 and "24"
// fails.
bool ReadField(const std::string& text, int limit, int& value)
{
    const std::string t = Trim(text);
    if (!HasDigitStart(t)) return false;
    value = t.empty() ? 0 : StrToIntDef(t, -1);
    return value >= 0 && value <= limit;
}

// The milliseconds from DecodeTime are dropped.
void SplitTime(TDateTime t, int& h, int& m, int& s)
{
    int ms = 0;
    DecodeTime(t, h, m, s, ms);
}

}  // namespace

bool ParseTypedTime(const std::string& text, char32_t sep, bool showSeconds, int& hour, int& minute, int& second)
{
    const std::string trimmed = Trim(text);
    // The length is counted in code points, so a multi-byte separator counts as one character:
    // "12:30" is 5 and "12:30:45" is 8.
    const int length = CodePointCount(trimmed);
    const std::string s = Utf8Char(sep);
    // "HH:mm", and with seconds also "HH:mm:ss".
    const bool seconds = showSeconds && length == 8;
    // Any other length fails, and so does length 8 when seconds are not shown.
    if (length != 5 && !seconds) return false;
    // Blanks read as 0, so "1 :3 " parses as 10:30.
    std::string t = text;
    for (char& c : t)
        if (c == ' ') c = '0';
    // The hour is everything before the first separator.
    const size_t p1 = t.find(s);
    if (p1 == std::string::npos) return false;
    const std::string rest = t.substr(p1 + s.size());
    const size_t p2 = rest.find(s);
    // Without seconds, a second separator makes the text invalid; with seconds there must be
    // exactly two separators.
    if (!seconds && p2 != std::string::npos) return false;
    if (seconds && (p2 == std::string::npos || rest.find(s, p2 + s.size()) != std::string::npos)) return false;
    // second stays 0 unless a seconds field is read. Earlier outputs may already be written when a
    // later field fails, so callers use them only on true.
    second = 0;
    if (!ReadField(t.substr(0, p1), 23, hour)) return false;
    if (!ReadField(seconds ? rest.substr(0, p2) : rest, 59, minute)) return false;
    if (seconds && !ReadField(rest.substr(p2 + s.size()), 59, second)) return false;
    return true;
}

TVexTimePickerDropDown::TVexTimePickerDropDown(TComponent* AOwner)
    : TVexCustomDropDown(AOwner), FWatchAppearance(std::make_unique<TWatchAppearance>()),
      FWatchSettings(std::make_unique<TWatchSettings>())
{
    // The base chose its style before this class existed: the clock colours follow now.
    SetComponentStyle(tsOffice2007Luna);
    // This call runs the class's own override, which adds the panel and the clock to the popup.
    CreateDropDownForm();
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    {
        // The first mask and the zero time are written as internal calls, so DoChange does not
        // parse them.
        const TFlagGuard internal(FInternalCall);
        ApplyMask();
        SetTextDirect(FormatTime(0, 0, 0));
    }
    FDropDownHeader->SetVisible(false);
    FDropDownFooter->SetVisible(false);
}

void TVexTimePickerDropDown::ApplyMask()
{
    const std::string sep = Utf8Char(GetTimeSeparator());
    // Each field has two digit places, joined by the locale's time separator; the seconds field is
    // added only when ShowSeconds is on.
    SetEditMask(FShowSeconds ? "!90" + sep + "00" + sep + "00;1; " : "!90" + sep + "00;1; ");
}

void TVexTimePickerDropDown::SetComponentStyle(TQexStyle AStyle)
{
    TVexCustomDropDown::SetComponentStyle(AStyle);
    // The null check covers calls made before FWatchAppearance exists; the constructor's own call
    // above applies the clock colours.
    if (FWatchAppearance) ApplyWatchColors(*FWatchAppearance, AStyle);
}

std::string TVexTimePickerDropDown::FormatTime(int Hour, int Minute, int Second, bool Seconds) const
{
    const std::string sep = Utf8Char(GetTimeSeparator());
    std::string s = TwoDigits(Hour) + sep + TwoDigits(Minute);
    if (Seconds) s += sep + TwoDigits(Second);
    return s;
}

void TVexTimePickerDropDown::SetTime(TDateTime Value)
{
    // An equal value changes nothing. SetShowSeconds relies on this and moves FTime away first, so
    // that its write is not skipped.
    if (Value == FTime) return;
    FTime = Value;
    int h, m, s;
    SplitTime(Value, h, m, s);
    {
        // The text is written as an internal call, so DoChange does not read it back into FTime.
        const TFlagGuard internal(FInternalCall);
        SetTextDirect(FormatTime(h, m, s));
    }
    // The clock and the picker are updated only while the popup is open; otherwise
    // DoBeforeDropDown loads them when it opens.
    if (!FDroppedDown) return;
    if (FVexWatch) FVexWatch->SetTime(Value);
    if (FShowTimePicker && FDateTimePicker) FDateTimePicker->SetTime(Value);
}

void TVexTimePickerDropDown::SetShowSeconds(bool Value)
{
    if (Value == FShowSeconds) return;
    FShowSeconds = Value;
    // kept carries the time across the change of mask.
    const TDateTime kept = FTime;
    {
        // Mask and text are cleared under FInternalCall before ApplyMask sets the mask for the new
        // field count.
        const TFlagGuard internal(FInternalCall);
        SetEditMask("");
        SetTextDirect("");
    }
    ApplyMask();
    FTime += 1;  // so that writing the kept time back rewrites the text
    SetTime(kept);
}

// Replaces one field of FTime and keeps the date and the other fields; the milliseconds become 0.
// Values out of range or equal to the current field are ignored and raise no OnTimeChange. For
// example, minute 59 on 10:30:15 gives 10:59:15.
void TVexTimePickerDropDown::SetPart(int field, int value)
{
    int h, m, s;
    SplitTime(FTime, h, m, s);
    int& part = field == fieldHour ? h : field == fieldMinute ? m : s;
    if (value == part || value < 0 || value > (field == fieldHour ? 23 : 59)) return;
    part = value;
    SetTime(std::floor(FTime) + EncodeTime(h, m, s, 0));
    if (OnTimeChange) OnTimeChange(this);
}

void TVexTimePickerDropDown::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TVexCustomDropDown::KeyDown(Key, Shift);
    // Only plain Up and Down are handled here: with Alt or Ctrl in Shift, or Alt held down, the
    // key is left to the base.
    if ((Shift & (ssAlt | ssCtrl)) || GetKeyState(VK_MENU) < 0 || (Key != VK_UP && Key != VK_DOWN)) return;
    const std::u16string text = Utf8ToUtf16(GetText());
    const char16_t sep = static_cast<char16_t>(GetTimeSeparator());
    const int caret = SelStart();
    const size_t p1 = text.find(sep);
    int field = fieldMinute;
    // The caret picks the field. In "10:30:15", caret 0 to 2 is the hour and 3 to 5 the minute;
    // from 6 on it is the second, but only when seconds are shown.
    if (p1 == std::u16string::npos || caret < static_cast<int>(p1) + 1) {
        field = fieldHour;
    } else {
        const size_t p2 = text.substr(p1 + 1).find(sep);
        if (FShowSeconds && p2 != std::u16string::npos && caret - static_cast<int>(p1 + 1) >= static_cast<int>(p2 + 1))
            field = fieldSecond;
    }
    int h, m, s;
    SplitTime(FTime, h, m, s);
    const int current = field == fieldHour ? h : field == fieldMinute ? m : s;
    const int top = field == fieldHour ? 23 : 59;
    // Up steps down and Down steps up: reversed on purpose, the time picker has always stepped so.
    const int next = Key == VK_UP ? (current == 0 ? top : current - 1) : (current == top ? 0 : current + 1);
    SetPart(field, next);
    // The caret is put back after the text is rewritten, and Key is cleared so the edit does not
    // move the caret itself.
    SetSelStart(caret);
    Key = 0;
}

void TVexTimePickerDropDown::DoChange()
{
    TVexCustomDropDown::DoChange();
    const std::string text = TCustomMaskEdit::Text();
    // Empty text and text written by this class are not parsed.
    if (text.empty() || FInternalCall) return;
    int h, m, s;
    // A text that names no time leaves Time as it is.
    if (!ParseTypedTime(text, GetTimeSeparator(), FShowSeconds, h, m, s)) return;
    // Only FTime changes here: floor keeps the date, and the clock and the text are not rewritten.
    FTime = std::floor(FTime) + EncodeTime(h, m, s, 0);
    const std::string formatted = FormatTime(h, m, s);
    // The typed text is normalised only when minutes and seconds are both 0: for example, "1 :00"
    // becomes "10:00".
    if (formatted != text && m == 0 && s == 0) {
        const TFlagGuard internal(FInternalCall);
        SetTextDirect(formatted);
    }
}

void TVexTimePickerDropDown::CreateDropDownForm()
{
    TVexCustomDropDown::CreateDropDownForm();
    // Nothing is built when the base made no form, or before FWatchAppearance exists.
    if (!FDropDownForm || !FWatchAppearance) return;
    // The panel and the clock are made only once; later calls register the panel with SetControl
    // again.
    if (!FPanelCtrl) {
        FPanelCtrl = new TPanel(this);
        FPanelCtrl->SetParent(FDropDownForm);
        FPanelCtrl->SetCtl3D(false);
        FPanelCtrl->SetBorderWidth(0);
        FPanelCtrl->SetBevelInner(bvNone);
        FPanelCtrl->SetBevelOuter(bvNone);
        FPanelCtrl->SetBounds(0, 0, FPanelCtrl->Width(), 180);
    }
    if (!FVexWatch) {
        FVexWatch = new TVexWatch(this);
        FVexWatch->SetParent(FPanelCtrl);
        // The clock fills whatever room in the panel is left by the time picker, which aligns to
        // the bottom.
        FVexWatch->SetAlign(alClient);
    }
    SetControl(FPanelCtrl);
}

void TVexTimePickerDropDown::Notification(TComponent* AComponent, TOperation Operation)
{
    TVexCustomDropDown::Notification(AComponent, Operation);
    // Pointers to the popup controls are cleared when those controls are destroyed, so the null
    // checks elsewhere stay valid.
    if (Operation != TOperation::opRemove) return;
    if (AComponent == FVexWatch) FVexWatch = nullptr;
    if (AComponent == FPanelCtrl) FPanelCtrl = nullptr;
    if (AComponent == FDateTimePicker) FDateTimePicker = nullptr;
}

void TVexTimePickerDropDown::DoBeforeDropDown()
{
    TVexCustomDropDown::DoBeforeDropDown();
    // The time is written without SetText: cancelling goes back to the time the popup opened with.
    FOldText = GetText();
    if (!FPanelCtrl || !FVexWatch) return;
    FPanelCtrl->SetBounds(FPanelCtrl->Left(), FPanelCtrl->Top(), 170, 170);
    // Losing activation does not cancel the popup.
    FDropDownForm->SetCancelOnDeActivate(false);
    FPanelCtrl->SetColor(FDropDownColor);
    FVexWatch->SetAppearance(FWatchAppearance.get());
    FVexWatch->SetSettings(FWatchSettings.get());
    FVexWatch->SetShowAMPM(FShowWatchAMPM);
    FVexWatch->SetShowNumbers(FShowWatchNumbers);
    FVexWatch->SetAnimation(FAnimation);
    FVexWatch->SetAnimationFactor(FAnimationFactor);
    // OnChange is detached while the clock is loaded with FTime, so loading it does not echo back
    // through WatchChange. A clock in Auto mode keeps its live time.
    FVexWatch->OnChange = nullptr;
    if (!FWatchSettings->Auto()) FVexWatch->SetTime(FTime);
    FVexWatch->OnChange = [this](TObject* s) { WatchChange(s); };
    // Without the time picker, one made for an earlier opening is hidden and the setup stops here.
    if (!FShowTimePicker) {
        if (FDateTimePicker) FDateTimePicker->SetVisible(false);
        return;
    }
    if (!FDateTimePicker) {
        FDateTimePicker = new TDateTimePicker(this);
        FDateTimePicker->SetKind(dtkTime);
        FDateTimePicker->SetParent(FPanelCtrl);
    }
    // The picker's OnChange is detached while FTime is written into it, and attached again
    // afterwards.
    FDateTimePicker->OnChange = nullptr;
    FDateTimePicker->SetAlign(alBottom);
    FDateTimePicker->SetVisible(true);
    FDateTimePicker->SetTime(FTime);
    FDateTimePicker->BringToFront();
    FDateTimePicker->OnChange = [this](TObject*) { TimePickerChange(); };
    FDateTimePicker->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { ControlKeyDown(s, k, sh); };
    FDateTimePicker->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { ControlKeyUp(s, k, sh); };
    FDateTimePicker->OnKeyPress = [this](TObject* s, char32_t& k) { ControlKeyPress(s, k); };
    FDateTimePicker->SetFormat(FShowSeconds ? "HH:mm:ss" : "HH:mm");
    // The panel grows by the picker's height, so the clock keeps its 170 pixels above the picker.
    FPanelCtrl->SetHeight(FDateTimePicker->Height() + 170);
}

void TVexTimePickerDropDown::WatchChange(TObject*)
{
    // The picker follows the clock, and OnTimeChange fires only when the two differed. Time then
    // takes the clock's value, which also rewrites the text.
    if (FDateTimePicker && FShowTimePicker && FDateTimePicker->Time() != FVexWatch->Time()) {
        FDateTimePicker->SetTime(FVexWatch->Time());
        if (OnTimeChange) OnTimeChange(this);
    }
    SetTime(FVexWatch->Time());
}

void TVexTimePickerDropDown::TimePickerChange()
{
    // The clock follows at once, Time when the popup closes.
    if (FDateTimePicker && FVexWatch && !FWatchSettings->Auto()) {
        // The clock's handler is detached while its time is set, so the change does not run
        // WatchChange.
        const auto change = FVexWatch->OnChange;
        FVexWatch->OnChange = nullptr;
        FVexWatch->SetTime(FDateTimePicker->Time());
        FVexWatch->OnChange = change;
    }
}

void TVexTimePickerDropDown::DoHideDropDown(bool Cancelled)
{
    TVexCustomDropDown::DoHideDropDown(Cancelled);
    if (!FVexWatch) return;
    // Cancelling puts the clock back to FTime; otherwise Time takes the clock's time.
    if (Cancelled) FVexWatch->SetTime(FTime);
    else SetTime(FVexWatch->Time());
}

void TVexTimePickerDropDown::DropDownFormHide(TObject* Sender)
{
    TVexCustomDropDown::DropDownFormHide(Sender);
    // Hiding the form also moves the clock's time into Time.
    if (FVexWatch) SetTime(FVexWatch->Time());
}

namespace {

// The clock's own keys stay with the clock unless Alt is held.
bool ClockKey(uint16_t key, TShiftState shift)
{
    return !(shift & ssAlt) && (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN);
}

}  // namespace

void TVexTimePickerDropDown::DropDownFormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    // Clock keys skip the base's handling. Every key, clock key or not, still goes to the clock
    // while the popup is visible.
    if (!ClockKey(Key, Shift)) TVexCustomDropDown::DropDownFormKeyDown(Sender, Key, Shift);
    if (FDropDownForm && FDropDownForm->Visible() && FVexWatch) FVexWatch->ProcessKey(Key);
}

void TVexTimePickerDropDown::DropDownFormKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    // Releasing a clock key is likewise kept from the base.
    if (!ClockKey(Key, Shift)) TVexCustomDropDown::DropDownFormKeyUp(Sender, Key, Shift);
}

void TVexTimePickerDropDown::ControlKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    // Keys pressed in the time picker follow the same rule as keys in the popup form.
    if (!ClockKey(Key, Shift)) TVexCustomDropDown::ControlKeyDown(Sender, Key, Shift);
}

void TVexTimePickerDropDown::ControlKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    if (!ClockKey(Key, Shift)) TVexCustomDropDown::ControlKeyUp(Sender, Key, Shift);
}
