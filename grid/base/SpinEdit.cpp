/*
 * Implements a spin edit that keeps an integer, real, date or time as locale-formatted text and
 * steps it from arrow clicks, arrow keys and Page keys. The free functions convert between that
 * text and values using the current decimal, date and time separators and the short date format.
 * The edit's getters parse its text through them, and its setters clamp the value and write it
 * back, so the text is the only store of the value. TZodSpinButton is a child of the edit that
 * holds two TVexTimerSpeedButton arrows. Their clicks reach BtnClick and then
 * OnUpClick/OnDownClick, which the edit binds to UpClick/DownClick and so to StepUp/StepDown,
 * while the edit's size messages place the pair and the pair splits its area between the arrows.
 */
#include "grid/base/SpinEdit.h"

#include "grid/base/TextRoutines.h"
#include "grid/base/Themes.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/KeyData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace {

constexpr double SecondsPerDay = 86400.0;
// 9 x 6 arrows on olive (128, 128, 0), the colour the speed button leaves out.
constexpr TColor SpinGlyphBack = 0x00008080;

// 1-based position of `ch` in `text` after its first `from` characters; 0 when absent.
int PosFrom(char32_t ch, const std::u32string& text, int from)
{
    // A negative start searches from the beginning, and a start at or past the end finds nothing.
    // Because the result is 1-based, it also equals the 0-based index just after the match, which
    // is what the caret tests in StepDate and StepTime compare against: in "5.3.2024" with '.' the
    // first call gives 2, and PosFrom(sep, text, 2) gives 4.
    if (from < 0) from = 0;
    if (static_cast<size_t>(from) >= text.size()) return 0;
    const size_t at = text.find(ch, static_cast<size_t>(from));
    return at == std::u32string::npos ? 0 : static_cast<int>(at) + 1;
}

void LoadSpinGlyph(TBitmap* glyph, bool up)
{
    glyph->SetSize(9, 6);
    TCanvas* c = glyph->Canvas();
    c->Brush()->SetColor(SpinGlyphBack);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(TRect(0, 0, 9, 6));
    // A triangle 7 pixels wide at its base, 4 rows high, centred.
    for (int row = 0; row < 4; ++row) {
        // Row 0 is the narrowest row for the up arrow and the widest for the down one, so the up
        // glyph has its tip at y = 1 and its base (x 1 to 7) at y = 4, and the down glyph is the
        // reverse.
        const int half = up ? row : 3 - row;
        const int y = 1 + row;
        for (int x = 4 - half; x <= 4 + half; ++x) c->SetPixels(x, y, clBlack);
    }
    // Pixels left in the background colour are drawn transparent, so only the black triangle shows
    // on the button face.
    glyph->SetTransparentColor(SpinGlyphBack);
}

std::string WithLocaleDecimal(std::string text)
{
    const char32_t sep = GetDecimalSeparator();
    // Only the first '.' is replaced, which is enough for the formatted numbers passed in: with a
    // decimal comma "12.50" becomes "12,50".
    if (sep == '.') return text;
    const size_t at = text.find('.');
    if (at != std::string::npos) text.replace(at, 1, Utf8Char(sep));
    return text;
}

bool TryLocaleFloat(const std::string& text, double& value)
{
    std::string plain = Trim(text);
    const std::string sep = Utf8Char(GetDecimalSeparator());
    // With a decimal comma, a text holding '.' is refused here, so "1.234" is not read as 1.234
    // and is left to TryReadNumberText; "12,5" has its comma swapped for '.' and parses as 12.5.
    if (sep != ".") {
        if (plain.find('.') != std::string::npos) return false;
        const size_t at = plain.find(sep);
        if (at != std::string::npos) plain.replace(at, sep.size(), ".");
    }
    return TryStrToFloat(plain, value);
}

}  // namespace

// ============================================================================ Values in the locale's forms

bool TrySpinTextToInt(const std::string& Text, int& Value)
{
    const std::string text = Trim(Text);
    // A plain integer is taken first; otherwise any number the grid reads is accepted and
    // truncated toward zero, so "12.7" gives 12 and "-3.9" gives -3. The range test on the
    // truncated double keeps the cast to int defined.
    if (TryStrToInt(text, Value)) return true;
    double number = 0;
    if (!TryReadNumberText(text, number)) return false;
    const double whole = std::trunc(number);
    if (whole < INT32_MIN || whole > INT32_MAX) return false;
    Value = static_cast<int>(whole);
    return true;
}

bool TrySpinTextToFloat(const std::string& Text, double& Value)
{
    // The edit's own form is tried first and the grid's cell forms second; the first success wins.
    return TryLocaleFloat(Text, Value) || TryReadNumberText(Text, Value);
}

std::string SpinDateText(TDateTime Value)
{
    int y, m, d;
    DecodeDate(Value, y, m, d);
    const std::string format = GetShortDateFormat();
    std::string out;
    // Walks the format in runs of equal letters. With format "dd/MM/yyyy", a date separator '.'
    // and 5 March 2024, the runs give "05", ".", "03", ".", "2024". A single d or M writes the
    // number without padding, and a year run of one or two letters writes the last two digits of
    // the four-digit year ("24"). A run of '/' writes the locale's date separator once per slash,
    // and any other character is copied as is. Letters match in either case.
    for (size_t i = 0; i < format.size();) {
        const char ch = format[i];
        size_t n = 1;
        while (i + n < format.size() && format[i + n] == ch) ++n;
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (up == 'D' || up == 'M') {
            const int v = up == 'D' ? d : m;
            out += (n >= 2 && v < 10 ? "0" : "") + IntToStr(v);
        } else if (up == 'Y') {
            out += n <= 2 ? FormatDateTime("yyyy", Value).substr(2) : IntToStr(y);
        } else if (ch == '/') {
            for (size_t k = 0; k < n; ++k) out += Utf8Char(GetDateSeparator());
        } else {
            out.append(n, ch);
        }
        i += n;
    }
    return out;
}

std::string SpinTimeText(TDateTime Value, bool ShowSeconds)
{
    const double day = Value - std::floor(Value);
    // Only the fraction of the day is used. Rounding to whole seconds can reach 86400 for times
    // just before midnight, and the modulo turns that into 0:00:00 rather than 24:00:00; 0.5 gives
    // 43200 seconds, shown as "12:00:00".
    long long total = std::llround(day * SecondsPerDay) % 86400;
    const int h = static_cast<int>(total / 3600), n = static_cast<int>(total / 60 % 60), s = static_cast<int>(total % 60);
    const std::string sep = Utf8Char(GetTimeSeparator());
    auto two = [](int v) { return (v < 10 ? "0" : "") + IntToStr(v); };
    // Hours are not padded, while minutes and seconds are padded to two digits: 9:05 with seconds
    // reads "9:05:00".
    return IntToStr(h) + sep + two(n) + (ShowSeconds ? sep + two(s) : "");
}

bool TrySpinTextToDate(const std::string& Text, TDateTime& Value)
{
    TDateTime parsed = 0;
    // An empty or blank text fails before parsing, so Value keeps its old contents.
    if (Trim(Text).empty() || !ParseLocaleDateTime(Trim(Text), parsed)) return false;
    Value = parsed;
    return true;
}

bool TrySpinTextToTime(const std::string& Text, TDateTime& Value) { return ParseTimeText(Text, Value); }

TDateTime SpinIncMonth(TDateTime Date, int Months)
{
    int y, m, d;
    DecodeDate(Date, y, m, d);
    const double time = Date - std::floor(Date);
    // Counts months from year 0 so that carrying past December or before January needs no extra
    // branch. For example, 31 January 2024 plus one month gives a total of 24289, which is year
    // 2024, month 2, and the day is then cut from 31 to 29. The year is clamped to 1..9999 before
    // the day is fitted to that month.
    int total = y * 12 + (m - 1) + Months;
    y = total / 12;
    m = total % 12 + 1;
    y = std::clamp(y, 1, 9999);
    d = std::min(d, DaysInAMonth(y, m));
    // The time of day is kept by adding back the fraction taken off before decoding.
    return EncodeDate(y, m, d) + time;
}

TDateTime SpinIncYears(TDateTime Date, int Years) { return SpinIncMonth(Date, Years * 12); }

// ============================================================================ TVexTimerSpeedButton

TVexTimerSpeedButton::TVexTimerSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

TVexTimerSpeedButton::~TVexTimerSpeedButton() = default;

void TVexTimerSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The base press runs first. A repeat only starts when tbAllowTimer is set, which CreateButton
    // sets on both arrows.
    TSpeedButton::MouseDown(Button, Shift, X, Y);
    if (FTimeBtnState & tbAllowTimer) {
        if (!FRepeatTimer) {
            // The timer is made on the first press and owned by the button; every later press
            // reuses it.
            FRepeatTimer = new TTimer(this);
            FRepeatTimer->OnTimer = [this](TObject* sender) { TimerExpired(sender); };
        }
        // Disabling before re-enabling restarts the countdown, so each press waits the full 400 ms
        // before its first repeat, even if the timer was still running.
        FRepeatTimer->SetEnabled(false);
        FRepeatTimer->SetInterval(400);
        FRepeatTimer->SetEnabled(true);
    }
    InvalidateParent();
}

void TVexTimerSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TSpeedButton::MouseUp(Button, Shift, X, Y);
    // Releasing stops repetition, and the timer is kept for the next press.
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
    InvalidateParent();
}

void TVexTimerSpeedButton::TimerExpired(TObject*)
{
    // After the first 400 ms wait, every later tick comes 100 ms apart. A tick clicks only while
    // FState is bsDown and the button holds the mouse capture; otherwise the tick does nothing and
    // the timer keeps running.
    FRepeatTimer->SetInterval(100);
    if (FState == bsDown && MouseCapture()) {
        try {
            Click();
        } catch (...) {
            // A step that fails must not keep failing ten times a second.
            FRepeatTimer->SetEnabled(false);
            throw;
        }
    }
}

void TVexTimerSpeedButton::InvalidateParent()
{
    // Repaints the whole spin pair, so the neighbouring arrow redraws too.
    if (FParent) FParent->Invalidate();
}

void TVexTimerSpeedButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_MOUSEENTER:
        TSpeedButton::Dispatch(m);
        // FHasMouse selects the hot colour or the hot theme state in Paint, and each change
        // repaints the button.
        FHasMouse = true;
        Invalidate();
        break;
    case CM_MOUSELEAVE:
        TSpeedButton::Dispatch(m);
        FHasMouse = false;
        Invalidate();
        break;
    default: TSpeedButton::Dispatch(m); break;
    }
}

void TVexTimerSpeedButton::Paint()
{
    // Painting takes the first route that applies: the pair's own colours, then the visual-style
    // spin parts, then scroll-arrow frame controls for left and right arrows, and last the speed
    // button's own painting with its glyph.
    const bool down = FState == bsDown || FState == bsExclusive;
    auto* pair = dynamic_cast<TZodSpinButton*>(Owner());
    TCanvas* c = Canvas();
    const TRect r = ClientRect();
    // Colours are used only when the owner is a TZodSpinButton with ButtonColor set, and the
    // pressed colour wins over the hot one. The pen matches the fill so no border shows, and the
    // arrow is a small black triangle at fixed offsets from the top-left corner.
    if (pair && pair->ButtonColor() != clNone) {
        const TColor color = down ? pair->ButtonColorDown() : FHasMouse ? pair->ButtonColorHot() : pair->ButtonColor();
        c->Brush()->SetColor(color);
        c->Brush()->SetStyle(bsSolid);
        c->Pen()->SetColor(color);
        c->Rectangle(r);
        c->Brush()->SetColor(clBlack);
        c->Pen()->SetColor(clBlack);
        const int L = r.Left, T = r.Top;
        switch (FButtonDirection) {
        case bdLeft: c->Polygon({TPoint(L + 5, T + 5), TPoint(L + 3, T + 7), TPoint(L + 5, T + 9)}); break;
        case bdRight: c->Polygon({TPoint(L + 3, T + 5), TPoint(L + 5, T + 7), TPoint(L + 3, T + 9)}); break;
        case bdUp: c->Polygon({TPoint(L + 4, T + 4), TPoint(L + 8, T + 4), TPoint(L + 6, T + 2)}); break;
        case bdDown: c->Polygon({TPoint(L + 4, T + 2), TPoint(L + 8, T + 2), TPoint(L + 6, T + 4)}); break;
        }
        return;
    }
    if (FIsWinXP && ThemeLibraryLoaded() && OpenThemeData && DrawThemeBackground && CloseThemeData) {
        if (HTHEME theme = OpenThemeData(pair ? static_cast<HWND>(pair) : FParent, "spin")) {
            // Indexed by TButtonDirection, so this order must keep following the enum's order.
            static const int parts[] = {4, 3, 1, 2};  // bdLeft, bdRight, bdUp, bdDown
            // Pressed takes precedence over hovered.
            const int state = down ? 3 : FHasMouse ? 2 : 1;
            DrawThemeBackground(theme, c, parts[FButtonDirection], state, &r, nullptr);
            CloseThemeData(theme);
            return;
        }
    }
    if (FButtonDirection == bdLeft || FButtonDirection == bdRight) {
        TRect box = r;
        // Horizontal arrows fall back to scroll-bar arrow frame controls, with pushed and flat
        // styles taken from the button's state. Up and down arrows use the speed button's painting
        // with the glyphs from SetUpGlyph and SetDownGlyph.
        c->DrawFrameControl(box, DFC_SCROLL,
                            (FButtonDirection == bdLeft ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT) | (down ? DFCS_PUSHED : 0u) |
                                (Flat() ? DFCS_FLAT : 0u));
        return;
    }
    TSpeedButton::Paint();
}

// ============================================================================ TZodSpinButton

TZodSpinButton::TZodSpinButton(TComponent* AOwner) : TWinControl(AOwner)
{
    // The pair takes no child controls and no caption, and it paints its whole area.
    FControlStyle = (FControlStyle & ~(csAcceptsControls | csSetCaption)) | csOpaque;
    FUpButton = CreateButton();
    FDownButton = CreateButton();
    // A null glyph loads the built-in arrows.
    SetUpGlyph(nullptr);
    SetDownGlyph(nullptr);
    FUpButton->SetButtonDirection(bdUp);
    FDownButton->SetButtonDirection(bdDown);
    FTabStop = false;
    // The first size goes through this class's SetBounds, so AdjustSize already lays out both
    // arrows for 15 x 25.
    SetBounds(FLeft, FTop, 15, 25);
    // The up arrow starts as the focused one. KeyDown and the focus messages dereference
    // FFocusedButton, so it must never be null.
    FFocusedButton = FUpButton;
}

TZodSpinButton::~TZodSpinButton() = default;

TVexTimerSpeedButton* TZodSpinButton::CreateButton()
{
    auto* b = new TVexTimerSpeedButton(this);
    b->SetParent(this);
    b->SetVisible(true);
    b->SetEnabled(true);
    b->SetTimeBtnState(tbAllowTimer);
    // Both arrows report to BtnClick, which tells them apart by sender.
    b->OnClick = [this](TObject* sender) { BtnClick(sender); };
    b->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        BtnMouseDown(sender, button, shift, x, y);
    };
    return b;
}

void TZodSpinButton::SetUpGlyph(const TBitmap* Value)
{
    if (Value) {
        FUpButton->SetGlyph(Value);
        return;
    }
    // The built-in glyph is a single 9 x 6 image, so NumGlyphs is reset to 1; a caller's bitmap
    // keeps whatever NumGlyphs is already set.
    TBitmap glyph;
    LoadSpinGlyph(&glyph, true);
    FUpButton->SetGlyph(&glyph);
    FUpButton->SetNumGlyphs(1);
    FUpButton->Invalidate();
}

void TZodSpinButton::SetDownGlyph(const TBitmap* Value)
{
    if (Value) {
        FDownButton->SetGlyph(Value);
        return;
    }
    TBitmap glyph;
    LoadSpinGlyph(&glyph, false);
    FDownButton->SetGlyph(&glyph);
    FDownButton->SetNumGlyphs(1);
    FDownButton->Invalidate();
}

void TZodSpinButton::SetFocusControl(TWinControl* Value)
{
    // Free notification is moved to the new control so that Notification clears the pointer if
    // that control is destroyed before the pair.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TZodSpinButton::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TZodSpinButton::SetDirection(TSpinDirection Value)
{
    if (Value == FDirection) return;
    FDirection = Value;
    // A horizontal pair puts the down arrow on the left and the up arrow on the right. The widths
    // 20 and 15 are the minimums AdjustSize keeps for each direction.
    if (FDirection == spHorizontal) {
        FUpButton->SetButtonDirection(bdRight);
        FDownButton->SetButtonDirection(bdLeft);
        SetWidth(20);
    } else {
        FUpButton->SetButtonDirection(bdUp);
        FDownButton->SetButtonDirection(bdDown);
        SetWidth(15);
    }
    // The window is rebuilt only when it already exists.
    if (HandleAllocated()) RecreateWnd();
}

void TZodSpinButton::SetIsWinXP(bool Value)
{
    FIsWinXP = Value;
    FUpButton->SetIsWinXP(Value);
    FDownButton->SetIsWinXP(Value);
    Invalidate();
}

void TZodSpinButton::AdjustSize(int& W, int& H)
{
    // Skipped until both arrows exist, and while loading; Loaded repeats the layout once loading
    // ends.
    if (!FUpButton || !FDownButton || HasState(csLoading)) return;
    // W is widened to the direction's minimum and H is kept. Vertically, at 15 x 25, the up arrow
    // gets rows 0 to 11 (height 12) and the down arrow starts at row 11 with height 14, so the two
    // share one row. Horizontally, the down arrow takes the left half and the up arrow the right
    // half.
    if (FDirection == spVertical) {
        W = std::max(W, 15);
        FUpButton->SetBounds(0, 0, W, H / 2);
        FDownButton->SetBounds(0, FUpButton->Height() - 1, W, H - FUpButton->Height() + 1);
    } else {
        W = std::max(W, 20);
        FDownButton->SetBounds(0, 0, W / 2, H);
        FUpButton->SetBounds(W / 2 + 1, 0, W / 2, H);
    }
}

void TZodSpinButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Adjusting first lets the widened width reach the base.
    AdjustSize(AWidth, AHeight);
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TZodSpinButton::Loaded()
{
    TWinControl::Loaded();
    int w = FWidth, h = FHeight;
    AdjustSize(w, h);
    // Uses the base SetBounds because the size is already adjusted; nothing is set when the loaded
    // size already meets the minimums.
    if (w != FWidth || h != FHeight) TWinControl::SetBounds(FLeft, FTop, w, h);
}

void TZodSpinButton::BtnClick(TObject* Sender)
{
    if (Sender == FUpButton) {
        if (OnUpClick) OnUpClick(this);
    } else if (Sender == FDownButton) {
        if (OnDownClick) OnDownClick(this);
    }
}

void TZodSpinButton::BtnMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int, int)
{
    // Only the left button moves focus. Focus goes to the focus control (the edit, for
    // TZodSpinEdit) when it is a tab stop that can take focus and does not already have it.
    // Otherwise the pair takes focus itself, but only if it is a tab stop.
    if (Button != mbLeft) return;
    SetFocusBtn(static_cast<TVexTimerSpeedButton*>(Sender));
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        FFocusControl->SetFocus();
    else if (FTabStop && !Focused() && CanFocus())
        SetFocus();
}

void TZodSpinButton::SetFocusBtn(TVexTimerSpeedButton* Btn)
{
    // Does nothing unless the pair is a tab stop, can take focus, and the button actually changes.
    // The constructor clears TabStop, so by default the focused arrow stays the up one. The focus
    // rectangle flag moves to the new button and is shown only while the pair has focus.
    if (!FTabStop || !CanFocus() || Btn == FFocusedButton) return;
    FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() & ~tbFocusRect);
    FFocusedButton = Btn;
    if (Focused()) {
        FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() | tbFocusRect);
        Invalidate();
    }
}

void TZodSpinButton::KeyDown(uint16_t& Key, TShiftState Shift)
{
    switch (Key) {
    // Space clicks the focused arrow, and the arrow keys pick and click their own arrow. The base
    // KeyDown still runs with the key unchanged.
    case VK_SPACE: FFocusedButton->Click(); break;
    case VK_UP:
        SetFocusBtn(FUpButton);
        FUpButton->Click();
        break;
    case VK_DOWN:
        SetFocusBtn(FDownButton);
        FDownButton->Click();
        break;
    default: break;
    }
    TWinControl::KeyDown(Key, Shift);
}

void TZodSpinButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    // Asking for the arrow keys keeps dialog navigation from taking Up and Down, so KeyDown
    // receives them.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS; break;
    case WM_SIZE: {
        TWinControl::Dispatch(m);
        int w = FWidth, h = FHeight;
        // Only the arrows are laid out again; the widened size is not applied to the pair itself.
        AdjustSize(w, h);
        break;
    }
    case WM_SETFOCUS:
        TWinControl::Dispatch(m);
        // The focus rectangle flag follows the pair's focus and is shown on the focused arrow
        // only.
        FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() | tbFocusRect);
        FFocusedButton->Invalidate();
        break;
    case WM_KILLFOCUS:
        TWinControl::Dispatch(m);
        FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() & ~tbFocusRect);
        FFocusedButton->Invalidate();
        break;
    default: TWinControl::Dispatch(m); break;
    }
}

// ============================================================================ TZodSpinEdit

TZodSpinEdit::TZodSpinEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner)
{
    // The pair is created at 15 x 17 inside the edit; WMSize later moves it to the right edge and
    // fits its height.
    FButton = new TZodSpinButton(this);
    FButton->SetBounds(0, 0, 15, 17);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    // Pressing an arrow focuses the edit rather than the pair.
    FButton->SetFocusControl(this);
    // Bound through the virtual calls so that a descendant's override runs.
    FButton->OnUpClick = [this](TObject* sender) { UpClick(sender); };
    FButton->OnDownClick = [this](TObject* sender) { DownClick(sender); };
    // DateValue reads the initial text "0" as the current date, so switching a new edit to sptDate
    // shows today's date.
    SetText("0");
    FControlStyle &= ~csSetCaption;
}

TZodSpinEdit::~TZodSpinEdit()
{
    // With FButton cleared, WMSize and SetEditRect skip the button for any size message handled
    // during destruction.
    FButton = nullptr;
}

void TZodSpinEdit::Loaded()
{
    TCustomMaskEdit::Loaded();
    // While loading, SetDateValue and SetTimeValue only stored their values, so the text is
    // written now. SetSpinType then re-parses the text and clamps it through the type's setter.
    if (FSpinType == sptDate) SetText(SpinDateText(FDateValue));
    else if (FSpinType == sptTime) SetText(SpinTimeText(FTimeValue, FShowSeconds));
    SetSpinType(FSpinType);
}

void TZodSpinEdit::CreateParams(TCreateParams& params)
{
    TCustomMaskEdit::CreateParams(params);
    // The formatting rectangle set by EM_SETRECTNP applies to multiline edits, and WS_CLIPCHILDREN
    // keeps the edit's painting off the button. The two alignment styles replace each other, since
    // right and centre cannot both be set.
    params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
    if (FEditAlign == eaRight) params.Style = (params.Style & ~ES_CENTER) | ES_RIGHT;
    else if (FEditAlign == eaCenter) params.Style = (params.Style & ~ES_RIGHT) | ES_CENTER;
}

void TZodSpinEdit::CreateWnd()
{
    TCustomMaskEdit::CreateWnd();
    // The edit rectangle needs a window handle, so it is set once the window exists.
    SetEditRect();
}

void TZodSpinEdit::SetEditRect()
{
    if (!HandleAllocated() || !FButton) return;
    // Without a border, the text is inset by 3 pixels. For example, a ClientWidth of 100 and a
    // 15-pixel button on a bordered edit give a right edge of 100 - 15 - 2 = 83, which keeps the
    // text out from under the arrows.
    const int m = FBorderStyle == bsNone ? 3 : 0;
    TRect r(m, m, ClientWidth() - FButton->Width() - 2 - m, ClientHeight() + 1);
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

int TZodSpinEdit::GetMinHeight()
{
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(Font());
    const int fontHeight = measure.Canvas()->TextHeight("Wg");
    const TFont system;
    measure.Canvas()->SetFont(&system);
    const int systemHeight = measure.Canvas()->TextHeight("Wg");
    // The result is the font height, plus a quarter of the smaller of the font and system heights,
    // plus 2, plus 4 for a single border. A font 13 high with a system font 16 high gives 13 + 3 +
    // 2 + 4 = 22.
    int result = fontHeight + std::min(fontHeight, systemHeight) / 4 + 2;
    if (FBorderStyle == bsSingle) result += 4 * 1;  // the system border height is 1
    return result;
}

void TZodSpinEdit::WMSize(TMessage& m)
{
    // The base handles the size first, so FWidth and FHeight hold the new size.
    TCustomMaskEdit::Dispatch(m);
    if (!FButton) return;
    const int minHeight = GetMinHeight();
    // Growing to the minimum height sends another size message, which places the button, so this
    // pass stops here.
    if (FHeight < minHeight) {
        SetHeight(minHeight);
        return;
    }
    // The pair sits at the right edge. With 3D borders the inset is 5 pixels for a bordered edit
    // and 1 without: a width of 100, a 15-pixel button and a border give x = 80 and a height of
    // FHeight - 5.
    if (FCtl3D) {
        const int d = FBorderStyle == bsNone ? 1 : 5;
        FButton->SetBounds(FWidth - FButton->Width() - d, 0, FButton->Width(), FHeight - d);
    } else {
        FButton->SetBounds(FWidth - FButton->Width(), 1, FButton->Width(), FHeight - 3);
    }
    SetEditRect();
}

// ---- Values

int TZodSpinEdit::CheckValue(int Value) const
{
    // Equal limits, such as both 0, turn clamping off. Limits given in either order work, since
    // the range is ordered first: min 10 and max 0 clamp 15 to 10.
    if (FMinValue == FMaxValue) return Value;
    return std::clamp(Value, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
}

double TZodSpinEdit::CheckFloatValue(double Value) const
{
    // Equal limits turn clamping off; otherwise a value at or beyond a limit becomes that limit.
    if (FMinFloatValue == FMaxFloatValue) return Value;
    if (Value <= FMinFloatValue) return FMinFloatValue;
    if (Value >= FMaxFloatValue) return FMaxFloatValue;
    return Value;
}

TDateTime TZodSpinEdit::CheckDateValue(TDateTime Value) const
{
    // Shared by dates and times. Both limits start at 0, so by default nothing is clamped.
    if (FMinDateValue == FMaxDateValue) return Value;
    if (Value <= FMinDateValue) return FMinDateValue;
    if (Value >= FMaxDateValue) return FMaxDateValue;
    return Value;
}

int TZodSpinEdit::Value() const
{
    const std::string text = Trim(Text());
    if (text.empty()) return 0;
    int v = 0;
    // The value is returned unclamped; the limits apply only when it is set or when focus leaves
    // the edit.
    return TrySpinTextToInt(text, v) ? v : FMinValue;
}

void TZodSpinEdit::SetValue(int Value)
{
    SetText(IntToStr(CheckValue(Value)));
    // With the editor disabled, the new text is selected in full.
    if (!FEditorEnabled) SelectAll();
}

double TZodSpinEdit::FloatValue() const
{
    double v = 0;
    return TrySpinTextToFloat(Text(), v) ? v : FMinFloatValue;
}

bool TZodSpinEdit::TextIsValue() const
{
    const std::string text = Trim(Text());
    if (text.empty()) return true;
    int whole = 0;
    double real = 0;
    if (FSpinType == sptNormal) return TrySpinTextToInt(text, whole);
    if (FSpinType == sptFloat) return TrySpinTextToFloat(text, real);
    return true;
}

void TZodSpinEdit::SetFloatValue(double Value)
{
    // For example, precision 2 and 3.14159 give "3.14", shown as "3,14" with a decimal comma;
    // precision 0 uses FloatToStr's own digits.
    const double v = CheckFloatValue(Value);
    if (FPrecision != 0) {
        SetText(WithLocaleDecimal(Format("%.*f", FPrecision, v)));
    } else {
        SetText(WithLocaleDecimal(FloatToStr(v)));
    }
}

TDateTime TZodSpinEdit::DateValue() const
{
    const std::string text = Trim(Text());
    // The text "0", which the constructor writes, counts as empty and reads as the current date
    // and time.
    if (text.empty() || text == "0") return Now();
    TDateTime v = 0;
    return TrySpinTextToDate(text, v) ? v : FMinDateValue;
}

void TZodSpinEdit::SetDateValue(TDateTime Value)
{
    // During loading, the raw value is only kept for Loaded, unclamped and without touching the
    // text.
    FDateValue = Value;
    if (HasState(csLoading)) return;
    FDateValue = CheckDateValue(Value);
    // The caret position is restored after the text changes, so repeated steps keep working on the
    // same part of the date.
    const int caret = SelStart();
    SetText(SpinDateText(FDateValue));
    SetSelStart(caret);
}

TDateTime TZodSpinEdit::TimeValue() const
{
    TDateTime v = 0;
    return TrySpinTextToTime(Text(), v) ? v : 0;
}

void TZodSpinEdit::SetTimeValue(TDateTime Value)
{
    FTimeValue = Value;
    if (HasState(csLoading)) return;
    // Times are clamped by the date limits.
    FTimeValue = CheckDateValue(Value);
    const int caret = SelStart();
    SetText(SpinTimeText(FTimeValue, FShowSeconds));
    SetSelStart(caret);
}

void TZodSpinEdit::SetSpinType(TZodSpinType Value)
{
    FSpinType = Value;
    switch (FSpinType) {
    // Each type re-reads the current text with its own getter and writes it back with its setter,
    // so a text that does not fit the new type becomes that getter's fallback.
    case sptNormal: SetValue(this->Value()); break;
    case sptFloat: SetFloatValue(FloatValue()); break;
    case sptDate: SetDateValue(DateValue()); break;
    case sptTime: SetTimeValue(TimeValue()); break;
    }
}

void TZodSpinEdit::SetPrecision(int Value)
{
    FPrecision = Value;
    // Only a real spin is reformatted; for other types the precision is just kept.
    if (FSpinType == sptFloat) SetFloatValue(FloatValue());
}

void TZodSpinEdit::SetDirection(TSpinDirection Value)
{
    if (Value == FDirection) return;
    FDirection = Value;
    FButton->SetDirection(Value);
    // Widening by one pixel and back sends size messages, so WMSize places the resized pair and
    // SetEditRect fits the text beside it. The width ends where it started.
    SetWidth(FWidth + 1);
    SetWidth(FWidth - 1);
}

void TZodSpinEdit::SetEditAlign(TEditAlign Value)
{
    FEditAlign = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TZodSpinEdit::SetSpinFlat(bool Value)
{
    FButton->UpButton()->SetFlat(Value);
    FButton->DownButton()->SetFlat(Value);
    FSpinFlat = Value;
}

void TZodSpinEdit::SetSpinTransparent(bool Value)
{
    FButton->UpButton()->SetTransparent(Value);
    FButton->DownButton()->SetTransparent(Value);
    FSpinTransparent = Value;
    // The same one-pixel resize re-places the pair after the arrows change.
    SetWidth(FWidth + 1);
    SetWidth(FWidth - 1);
}

void TZodSpinEdit::SetIsWinXP(bool Value)
{
    FIsWinXP = Value;
    FButton->SetIsWinXP(Value);
}

// ---- Stepping

void TZodSpinEdit::UpClick(TObject*) { StepUp(false); }

void TZodSpinEdit::DownClick(TObject*) { StepDown(false); }

void TZodSpinEdit::StepUp(bool Page)
{
    if (ReadOnly()) {
        MessageBeep(0);
        return;
    }
    switch (FSpinType) {
    case sptNormal: SetValue(Value() + FIncrement); break;
    // Page selects the larger step for reals; integers, dates and times take the same step either
    // way.
    case sptFloat: SetFloatValue(FloatValue() + (Page ? FIncrementFloatPage : FIncrementFloat)); break;
    case sptDate: StepDate(1); break;
    case sptTime: StepTime(1); break;
    }
}

void TZodSpinEdit::StepDown(bool Page)
{
    if (ReadOnly()) {
        MessageBeep(0);
        return;
    }
    switch (FSpinType) {
    case sptNormal: SetValue(Value() - FIncrement); break;
    case sptFloat: SetFloatValue(FloatValue() - (Page ? FIncrementFloatPage : FIncrementFloat)); break;
    case sptDate: StepDate(-1); break;
    case sptTime: StepTime(-1); break;
    }
}

void TZodSpinEdit::StepDate(int Direction)
{
    // FUsDates is recomputed on every date step from the current format: it is true when the month
    // comes before the day, in either letter case.
    const std::string format = UpperCase(GetShortDateFormat());
    const size_t m = format.find('M'), d = format.find('D');
    FUsDates = m != std::string::npos && d != std::string::npos && m < d;
    const std::u32string text = ToCodePoints(Text());
    const char32_t sep = GetDateSeparator();
    // s1 and s2 mark where the parts of the date begin and end. In "5.3.2024", s1 = 2 and s2 = 4,
    // so caret 0 or 1 is in the first part, 2 or 3 in the second, and 4 onward in the year. Days
    // step by whole days, so they carry into the next month.
    const int s1 = PosFrom(sep, text, 0);
    const int s2 = s1 > 0 ? PosFrom(sep, text, s1) : 0;
    const int caret = SelStart();
    const TDateTime date = DateValue();
    // The year is always the last part; which of the first two is the day follows the short date format.
    const bool firstIsMonth = FUsDates;
    TDateTime result;
    // For a day-first format with the caret at 3 in "5.3.2024", the month steps, giving 5 April
    // 2024.
    if (caret < s1) result = firstIsMonth ? SpinIncMonth(date, Direction) : date + Direction;
    else if (caret < s2) result = firstIsMonth ? date + Direction : SpinIncMonth(date, Direction);
    else result = SpinIncYears(date, Direction);
    SetDateValue(result);
}

void TZodSpinEdit::StepTime(int Direction)
{
    const std::u32string text = ToCodePoints(Text());
    const char32_t sep = GetTimeSeparator();
    // In "9:30:15", t1 = 2 and t2 = 5. Caret 0 or 1 steps hours, 2 to 4 steps minutes, and 5
    // onward steps seconds when they are shown. Without seconds, minutes take every caret position
    // past the hours.
    const int t1 = PosFrom(sep, text, 0);
    const int t2 = t1 > 0 ? PosFrom(sep, text, t1) : 0;
    const int caret = SelStart();
    // Steps are fractions of a day, so an increment of 24 hours or 90 minutes is a plain span.
    double span;
    if (caret < t1) span = FIncrementHours / 24.0;
    else if (FShowSeconds && caret >= t2) span = FIncrementSeconds / SecondsPerDay;
    else span = FIncrementMinutes / 1440.0;
    const TDateTime time = TimeValue();
    TDateTime result;
    if (Direction > 0) {
        result = time + span;
    } else {
        // Stepping down adds a whole day before subtracting, so the result stays positive. For
        // example, 0:00 less an hour gives 1 - 1/24, which is 23:00, and 6:00 (0.25) gives 1.2083,
        // which is brought back to 0.2083, or 5:00.
        result = time + 1 - span;
        // Below midnight wraps into the previous evening.
        if (result > 1) result -= 1;
        result -= std::floor(result);
    }
    // Only the time of day is stored.
    SetTimeValue(result - std::floor(result));
}

// ---- Keys and focus

void TZodSpinEdit::WMKeyDown(TMessage& m)
{
    // Handled keys are not passed to the edit, so the caret does not move.
    switch (static_cast<uint16_t>(m.WParam)) {
    case VK_PRIOR: StepUp(true); break;
    case VK_NEXT: StepDown(true); break;
    case VK_UP: StepUp(false); break;
    case VK_DOWN: StepDown(false); break;
    default: TCustomMaskEdit::Dispatch(m); return;
    }
    m.WParam = 0;
    m.Result = 0;
}

void TZodSpinEdit::KeyDown(uint16_t& Key, TShiftState Shift)
{
    // Enter becomes Tab, both for the base handling and as a posted Tab key, which moves focus on
    // after Enter.
    if (Key == VK_RETURN && FReturnIsTab) {
        Key = VK_TAB;
        PostMessage(this, WM_KEYDOWN, VK_TAB, 0);
    }
    // A locked editor ignores Delete, matching IsValidChar's refusal of Backspace.
    if (Key == VK_DELETE && !FEditorEnabled) Key = 0;
    TCustomMaskEdit::KeyDown(Key, Shift);
}

void TZodSpinEdit::KeyPress(char32_t& Key)
{
    // Refused characters become 0 and beep, and the base never sees them.
    if (!IsValidChar(Key)) {
        Key = 0;
        MessageBeep(0);
    }
    if (Key != 0) TCustomMaskEdit::KeyPress(Key);
    // Ctrl+V and the other clipboard keys go through the spin's own clipboard messages, which mind EditorEnabled.
    if (const uint32_t message = ClipboardMessageOfChar(Key)) {
        Perform(message, 0, 0);
        Key = 0;
    }
}

void TZodSpinEdit::WMChar(TMessage& m)
{
    // The numeric keypad's decimal key types the locale's separator, whichever character the layout gives it.
    if (FExcelStyleDecimalSeparator && IsKeypadDecimalChar(static_cast<char32_t>(m.WParam), static_cast<int32_t>(m.LParam)))
        m.WParam = GetDecimalSeparator();
    TCustomMaskEdit::Dispatch(m);
}

bool TZodSpinEdit::IsValidChar(char32_t& Key)
{
    const char32_t dec = GetDecimalSeparator(), thousand = GetThousandSeparator(), dateSep = GetDateSeparator(),
                   timeSep = GetTimeSeparator();
    // Backspace is allowed only when the editor is enabled, and no other rule applies to it.
    if (Key == VK_BACK) return FEditorEnabled;
    bool result = Key == dec || Key == thousand || Key == dateSep || Key == timeSep || (Key >= '0' && Key <= '9') ||
                  Key == '-' || (Key < 32 && Key != VK_RETURN);
    const std::u32string text = ToCodePoints(Text());
    const std::u32string selected = ToCodePoints(SelText());
    const bool numeric = FSpinType == sptNormal || FSpinType == sptFloat;
    // A time or date separator is refused outside its own type. The exception is a numeric spin
    // where the same character is also the decimal or thousand separator, '-' or '+'.
    if (Key == timeSep && FSpinType != sptTime &&
        !((timeSep == dec || timeSep == thousand || timeSep == '-' || timeSep == '+') && numeric))
        result = false;
    if (Key == dateSep && FSpinType != sptDate &&
        !((dateSep == dec || dateSep == thousand || dateSep == '-' || dateSep == '+') && numeric))
        result = false;
    if (Key == '-') {
        // A minus goes only at the start. With no minus in the text, the caret must be at 0; with
        // one, the selection must contain it and start at 0, so the new minus replaces it.
        if (text.find('-') == std::u32string::npos) result = result && SelStart() == 0;
        else result = result && selected.find('-') != std::u32string::npos && SelStart() == 0;
    }
    // Ctrl shortcuts (the clipboard keys among them) stay valid, as they do for the other types.
    const bool ctrlShortcut = Key < 32 && GetKeyState(VK_CONTROL) < 0;
    // Integer spins keep only digits, '-' and Ctrl shortcuts.
    if (FSpinType == sptNormal && !((Key >= '0' && Key <= '9') || Key == '-' || ctrlShortcut)) result = false;
    if (FSpinType == sptFloat && Key != VK_ESCAPE && Key != VK_RETURN && Key != VK_BACK) {
        if (Key == thousand) result = false;
        // A second decimal separator is refused unless the selection replaces the first one.
        if (Key == dec && text.find(dec) != std::u32string::npos && selected.find(dec) == std::u32string::npos)
            result = false;
        const int p = PosFrom(dec, text, 0);
        // Once the decimals are full, typing after the separator without a selection is refused.
        // For example, precision 2 and "3,14" give p = 2, so with the caret at 3 the length 4 >= 2
        // + 2 and the key fails.
        if (FPrecision > 0 && p > 0 && SelStart() >= p && SelLength() == 0 && result &&
            static_cast<int>(text.size()) >= p + FPrecision)
            result = false;
    }
    // A time has at most two separators.
    if (FSpinType == sptTime && Key == timeSep && std::count(text.begin(), text.end(), timeSep) >= 2) result = false;
    // A locked editor refuses every printable character, but steps still change the value.
    if (!FEditorEnabled && Key >= 32) result = false;
    return result;
}

void TZodSpinEdit::DoEnter()
{
    // The edit selects all unless the mouse is down; a locked editor selects all even then.
    if (AutoSelect() && GetKeyState(VK_LBUTTON) < 0 && !FEditorEnabled) SelectAll();
    TCustomMaskEdit::DoEnter();
}

void TZodSpinEdit::DoExit()
{
    TCustomMaskEdit::DoExit();
    switch (FSpinType) {
    // Values typed outside the limits are clamped on leaving. The text is rewritten only when
    // clamping changes the value, so text already in range keeps the form it was typed in.
    case sptNormal:
        if (CheckValue(Value()) != Value()) SetValue(Value());
        break;
    case sptFloat:
        if (CheckFloatValue(FloatValue()) != FloatValue()) SetFloatValue(FloatValue());
        break;
    case sptDate:
        if (CheckDateValue(DateValue()) != DateValue()) SetDateValue(DateValue());
        break;
    case sptTime:
        if (CheckDateValue(TimeValue()) != TimeValue()) SetTimeValue(TimeValue());
        break;
    }
}

void TZodSpinEdit::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_SIZE: WMSize(m); return;
    case WM_KEYDOWN: WMKeyDown(m); return;
    case WM_CHAR: WMChar(m); return;
    case WM_PASTE:
    case WM_CUT:
        // Paste and cut run only when the editor is enabled and the edit is not read-only;
        // otherwise they are dropped. KeyPress routes the clipboard keys here.
        if (FEditorEnabled && !ReadOnly()) TCustomMaskEdit::Dispatch(m);
        return;
    default: TCustomMaskEdit::Dispatch(m); return;
    }
}
