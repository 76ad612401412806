#include "grid/view/GridEditors.h"

#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellNavigation.h"
#include "grid/view/GridEditorProtocol.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Clipbrd.h"

#include <algorithm>

namespace {

using GridEditorKeys::OneOf;

bool IsControlKey(char32_t c) { return c == 8 || c == U'\t' || c == U'\r' || c == 27; }

// The characters a number editor with a button takes: digits, a leading minus and, for floats, one separator;
// Ctrl shortcuts (Ctrl+V and the other clipboard keys) pass, as in the text edit's float filter.
bool NumberCharAccepted(char32_t c, bool isFloat, const std::string& text, int caret)
{
    if (IsControlKey(c) || (c >= U'0' && c <= U'9')) return true;
    if (c < 32 && GetKeyState(VK_CONTROL) < 0) return true;
    if (c == U'-') return caret == 0 && text.find('-') == std::string::npos;
    if (!isFloat) return false;
    // The locale's separator may lie outside ASCII (U+066B in Arabic): compared whole, never cut to a byte.
    const char32_t sep = FormatSettings().DecimalSeparator;
    return c == sep && text.find(Utf8Char(sep)) == std::string::npos;
}

void SetCaretToEnd(TCustomEdit* edit) { edit->SetSelStart(CodePointCount(edit->Text())); }

}  // namespace

using P = TGridEditorProtocol;

// ============================================================================ TGridSpin

TGridSpin::TGridSpin(TComponent* AOwner) : TZodSpinEdit(AOwner), FGrid(P::GridOf(AOwner))
{
    SetMaxValue(100);
    SetMinValue(0);
    SetIncrement(1);
}

void TGridSpin::Dispatch(TMessage& m)
{
    if (m.Msg == CM_WANTSPECIALKEY) {
        DefaultHandler(m);
        P::WantSpecialKey(FGrid, m, false);
        return;
    }
    // Tab and Return end the edit in the key-down; as characters they would only beep.
    if (m.Msg == WM_CHAR && (m.WParam == '\t' || m.WParam == '\r')) {
        m.Result = 0;
        return;
    }
    // The spin edit steps with these keys itself; in a cell the page keys step within the limits and the arrows
    // leave the cell.
    if (m.Msg == WM_KEYDOWN && OneOf(static_cast<uint16_t>(m.WParam), {VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN})) {
        auto key = static_cast<uint16_t>(m.WParam);
        KeyDown(key, KeyDataToShiftState(static_cast<int32_t>(m.LParam)));
        m.WParam = 0;
        m.Result = 0;
        return;
    }
    TZodSpinEdit::Dispatch(m);
    if (m.Msg == CM_FONTCHANGED) SetEditRect();
}

void TGridSpin::SetEditRect()
{
    TZodSpinEdit::SetEditRect();
    if (HandleAllocated() && BorderStyle() == bsNone && Parent() == FGrid) P::PlaceOneLine(FGrid, this);
}

void TGridSpin::Change()
{
    TZodSpinEdit::Change();
    P::ReportChange(FGrid, Text());
}

void TGridSpin::ReportSpin(bool UpDown)
{
    const int col = FGrid->Col(), row = FGrid->Row();
    switch (SpinType()) {
    case sptNormal:
        if (FGrid->OnSpinClick) FGrid->OnSpinClick(FGrid, col, row, Value(), UpDown);
        break;
    case sptFloat:
        if (FGrid->OnFloatSpinClick) FGrid->OnFloatSpinClick(FGrid, col, row, FloatValue(), UpDown);
        break;
    case sptDate:
        if (FGrid->OnDateSpinClick) FGrid->OnDateSpinClick(FGrid, col, row, DateValue(), UpDown);
        break;
    case sptTime:
        if (FGrid->OnTimeSpinClick) FGrid->OnTimeSpinClick(FGrid, col, row, TimeValue(), UpDown);
        break;
    default: break;
    }
}

void TGridSpin::UpClick(TObject* Sender)
{
    TZodSpinEdit::UpClick(Sender);
    ReportSpin(true);
}

void TGridSpin::DownClick(TObject* Sender)
{
    TZodSpinEdit::DownClick(Sender);
    ReportSpin(false);
}

namespace {
// Escape shows what the spin opened with again, so the cell keeps the text it had. A refusal shows the cell's text,
// not the refused one (a spin shows only values it can hold). Tab commits as Return does and leaves for the next
// cell only under goTabs: the spin claims Tab only then.
constexpr TLeaveKeys SpinLeave{
    .Keys = {VK_TAB, VK_RETURN, VK_ESCAPE, VK_UP, VK_DOWN},
    .EscapeTo = GridLeave::TEscapeTo::Own,
    .Refused = GridLeave::TShows::CurrentCell,
    .Tab = GridLeave::TTab::GoTabs,
};
}  // namespace

void TGridSpin::KeyDown(uint16_t& Key, TShiftState Shift)
{
    // Page keys step by the increment and Home and End jump to the limits, never past them.
    // A minimum equal to the maximum is no limit: the page keys step freely and there is no end to jump to.
    if (OneOf(Key, {VK_PRIOR, VK_NEXT, VK_HOME, VK_END})) {
        if (SpinType() == sptFloat) {
            const double step = IncrementFloat();
            const bool limited = MinFloatValue() != MaxFloatValue();
            if (Key == VK_PRIOR && (!limited || FloatValue() + step <= MaxFloatValue()))
                SetFloatValue(FloatValue() + step);
            if (Key == VK_NEXT && (!limited || FloatValue() - step >= MinFloatValue()))
                SetFloatValue(FloatValue() - step);
            if (Key == VK_HOME && limited) SetFloatValue(MaxFloatValue());
            if (Key == VK_END && limited) SetFloatValue(MinFloatValue());
        } else if (SpinType() == sptNormal) {
            const bool limited = MinValue() != MaxValue();
            if (Key == VK_PRIOR && (!limited || Value() + Increment() <= MaxValue())) SetValue(Value() + Increment());
            if (Key == VK_NEXT && (!limited || Value() - Increment() >= MinValue())) SetValue(Value() - Increment());
            if (Key == VK_HOME && limited) SetValue(MaxValue());
            if (Key == VK_END && limited) SetValue(MinValue());
        }
        if (FGrid->OnSpinClick) FGrid->OnSpinClick(FGrid, FGrid->Col(), FGrid->Row(), Value(), false);
        TZodSpinEdit::KeyDown(Key, Shift);
        return;
    }
    if (P::LeaveByKey(FGrid, *this, Key, Shift, SpinLeave) != TLeft::Taken) TZodSpinEdit::KeyDown(Key, Shift);
}

// An unchanged value is neither written nor validated: the cell keeps its own text. So is a text that gives no
// value, rather than the minimum the spin would read from it.
std::optional<std::string> TGridSpin::LeavingText()
{
    if (!TextChanged() || !TextIsValue()) return std::nullopt;
    return Text();
}

void TGridSpin::ShowRefused(const std::string& text, uint16_t)
{
    SetText(text);
    SetCaretToEnd(this);
    Invalidate();
}

void TGridSpin::KeyPress(char32_t& Key)
{
    if (Key == 27) Key = 0;
    if (Key == U'\r') return;
    TZodSpinEdit::KeyPress(Key);
}

void TGridSpin::ShowTextStart()
{
    // Taking the focus selected the whole value, so that typing replaces it: it stays selected, the caret before it.
    const int length = CodePointCount(Text());
    if (length > 0 && SelLength() == length) {
        if (P::TextOverflows(this)) Perform(EM_SETSEL, static_cast<WPARAM>(length), 0);
        return;
    }
    P::ShowTextStart(this);
}

void TGridSpin::DoEnter()
{
    TZodSpinEdit::DoEnter();
    if (!TextChanged()) ShowTextStart();
}

void TGridSpin::DoExit()
{
    P::HideEditor(FGrid);
    TZodSpinEdit::DoExit();
}

// ============================================================================ TGridCheckBox

TGridCheckBox::TGridCheckBox(TComponent* AOwner) : TCheckBox(AOwner), FGrid(P::GridOf(AOwner)) {}

// The arrows would move the focus between a dialog's controls; here they leave the box for the grid.
void TGridCheckBox::Dispatch(TMessage& m)
{
    if (m.Msg == CM_WANTSPECIALKEY &&
        OneOf(static_cast<uint16_t>(m.WParam), {VK_RETURN, VK_ESCAPE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})) {
        m.Result = 1;
        return;
    }
    TCheckBox::Dispatch(m);
}

namespace {
// Home stays with the box; the other moving keys leave it for the grid, and the box writes nothing back (its
// state is the cell's already). No Escape: the box has no text to put back.
constexpr TLeaveKeys CheckBoxLeave{
    .Keys = {VK_RETURN, VK_PRIOR, VK_NEXT, VK_END, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN},
    .End = GridLeave::TEnd::ToGrid,
};
}  // namespace

void TGridCheckBox::KeyDown(uint16_t& Key, TShiftState Shift)
{
    if (P::LeaveByKey(FGrid, *this, Key, Shift, CheckBoxLeave) == TLeft::NotLeaving) TCheckBox::KeyDown(Key, Shift);
}

void TGridCheckBox::DoExit()
{
    P::HideEditor(FGrid);
    TCheckBox::DoExit();
}

// ============================================================================ TGridEditBtn

TGridEditBtn::TGridEditBtn(TComponent* AOwner) : TZodEditBtn(AOwner), FGrid(P::GridOf(AOwner))
{
    OnClickBtn = [this](TObject* Sender) { ButtonClick(Sender); };
}

void TGridEditBtn::ButtonClick(TObject*)
{
    std::string value = Text();
    FGrid->EllipsClick(FGrid->Col(), FGrid->Row(), value);
    SetText(value);
    SelectAll();
    Invalidate();
    if (FStopEditAfterClick) P::LeaveToGrid(FGrid);
}

void TGridEditBtn::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_WANTSPECIALKEY:
        TZodEditBtn::Dispatch(m);
        P::WantSpecialKey(FGrid, m, true);
        return;
    case WM_PASTE: WMPaste(m); return;
    default: TZodEditBtn::Dispatch(m); return;
    }
}

bool TGridEditBtn::CharAccepted(char32_t c)
{
    if (c == U'\r' || c == U'\t') return false;
    switch (FGrid->EditControl()) {
    case edEditBtn:
    case edMaskEditBtn: return true;
    case edNumericEditBtn: return NumberCharAccepted(c, false, Text(), SelStart());
    case edFloatEditBtn: return NumberCharAccepted(c, true, Text(), SelStart());
    default: return false;
    }
}

// A paste lands in the cell as typing would; the clipboard's closing line break is not part of the value.
void TGridEditBtn::WMPaste(TMessage&)
{
    TClipboard* clipboard = Clipboard();
    bool allow = clipboard->HasFormat(CF_TEXT) || clipboard->HasFormat(CF_UNICODETEXT);
    if (!allow) return;
    std::string pasted = clipboard->AsText();
    if (FGrid->OnClipboardPaste) FGrid->OnClipboardPaste(FGrid, pasted, allow);
    if (!allow) return;
    if (FGrid->OnClipboardBeforePasteCell)
        FGrid->OnClipboardBeforePasteCell(FGrid, FGrid->Col(), FGrid->Row(), pasted, allow);
    if (!allow) return;
    if (pasted.size() >= 2 && pasted.compare(pasted.size() - 2, 2, "\r\n") == 0 &&
        pasted.find("\r\n") == pasted.size() - 2)
        pasted.resize(pasted.size() - 2);
    else if (!pasted.empty() && pasted.back() == '\n' && pasted.find('\n') == pasted.size() - 1)
        pasted.pop_back();
    const int start = SelStart();
    SetSelText(pasted);
    FGrid->SetCurrentCellEditText(Text());
    SetSelStart(start);
    SetSelLength(CodePointCount(pasted));
}

void TGridEditBtn::Change()
{
    TZodEditBtn::Change();
    P::ReportChange(FGrid, Text());
}

void TGridEditBtn::DblClick()
{
    TZodEditBtn::DblClick();
    if (FGrid->OnDblClickCell) FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
}

namespace {
// Escape takes the cell's text from before the edit (typing went into the cell). Tab commits as Return does, and
// the editor shows the validated text either way; a refusal puts back the editor kind a validation may have
// changed.
constexpr TLeaveKeys EditBtnLeave{
    .Keys = {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN},
    .EscapeTo = GridLeave::TEscapeTo::OriginalValue,
    .Committed = GridLeave::TShows::NewCellText,
    .RestoresKind = true,
    .Tab = GridLeave::TTab::CommitAlways,
};
}  // namespace

void TGridEditBtn::ShowRefused(const std::string& text, uint16_t)
{
    SetText(text);
    SelectAll();
    Invalidate();
}

void TGridEditBtn::KeyDown(uint16_t& Key, TShiftState Shift)
{
    const bool handled = OneOf(Key, EditBtnLeave.Keys);
    if (!handled && FGrid->OnKeyDown) FGrid->OnKeyDown(FGrid, Key, Shift);
    WorkMode = Key != VK_BACK && Key != VK_DELETE;
    FSelKeyDown = SelStart();
    if ((Shift & ssCtrl) || !handled) {
        TZodEditBtn::KeyDown(Key, Shift);
        return;
    }
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    P::LeaveByKey(FGrid, *this, Key, Shift, EditBtnLeave);
}

void TGridEditBtn::KeyUp(uint16_t& Key, TShiftState Shift)
{
    if (FGrid->OnKeyUp) FGrid->OnKeyUp(FGrid, Key, Shift);
    // The caret counts characters, not the bytes of the text.
    const TEditorWalk walk = EditorWalk(FGrid->Navigation()->CursorWalkEditor(), Key, Shift, SelLength(),
                                        FSelKeyDown == 0, SelStart() == CodePointCount(Text()));
    if (walk != TEditorWalk::Stays) {
        Key = 0;
        P::WalkOut(FGrid, walk == TEditorWalk::Forward);
        return;
    }
    if (Key != VK_RETURN) TZodEditBtn::KeyUp(Key, Shift);
}

void TGridEditBtn::KeyPress(char32_t& Key)
{
    if (FGrid->OnKeyPress) FGrid->OnKeyPress(FGrid, Key);
    if (Key == U'\t') return;
    if (!CharAccepted(Key)) Key = 0;
    TZodEditBtn::KeyPress(Key);
}

void TGridEditBtn::DoExit()
{
    P::HideEditor(FGrid);
    TZodEditBtn::DoExit();
}

// ============================================================================ TGridUnitEditBtn

TGridUnitEditBtn::TGridUnitEditBtn(TComponent* AOwner) : TZodUnitEditBtn(AOwner), FGrid(P::GridOf(AOwner))
{
    OnClickBtn = [this](TObject* Sender) { ButtonClick(Sender); };
}

void TGridUnitEditBtn::ButtonClick(TObject*)
{
    std::string value = Text();
    FGrid->EllipsClick(FGrid->Col(), FGrid->Row(), value);
    SetText(value);
    SelectAll();
    Invalidate();
}

void TGridUnitEditBtn::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_WANTSPECIALKEY:
        TZodUnitEditBtn::Dispatch(m);
        P::WantSpecialKey(FGrid, m, false);
        return;
    default: TZodUnitEditBtn::Dispatch(m); return;
    }
}

void TGridUnitEditBtn::KeyPress(char32_t& Key)
{
    bool take = Key != U'\r';
    switch (FGrid->EditControl()) {
    case edUnitEditBtn: break;
    case edNumericUnitEditBtn: take = take && NumberCharAccepted(Key, false, Text(), SelStart()); break;
    case edFloatUnitEditBtn: take = take && NumberCharAccepted(Key, true, Text(), SelStart()); break;
    default: take = false; break;
    }
    if (!take) Key = 0;
    TZodUnitEditBtn::KeyPress(Key);
}

namespace {
// A refusal shows the cell's text and hands the key back to the edit. Tab commits as Return does and leaves for
// the next cell only under goTabs (the editor claims Tab only then); Return with AdvanceOnEnter leaves for the grid,
// which goes on to the next cell.
constexpr TLeaveKeys UnitEditBtnLeave{
    .Keys = {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN},
    .EscapeTo = GridLeave::TEscapeTo::Own,
    .Refused = GridLeave::TShows::CurrentCell,
    .RefusalTakesKey = false,
    .Tab = GridLeave::TTab::GoTabs,
    .End = GridLeave::TEnd::ReturnToGrid,
};
}  // namespace

void TGridUnitEditBtn::ShowValue(const std::string& text)
{
    SetUnitID("");
    SetText("");
    SetTextAndUnit(text);
    if (TextAndUnit() != text) SetText(text);
}

// Escape shows the cell's whole text without a unit.
void TGridUnitEditBtn::EscapeToOwn()
{
    SetUnitID("");
    SetText(P::CurrentCell(FGrid));
}

void TGridUnitEditBtn::KeyDown(uint16_t& Key, TShiftState Shift)
{
    if (P::LeaveByKey(FGrid, *this, Key, Shift, UnitEditBtnLeave) == TLeft::NotLeaving)
        TZodUnitEditBtn::KeyDown(Key, Shift);
}

void TGridUnitEditBtn::DoExit()
{
    P::HideEditor(FGrid);
    TZodUnitEditBtn::DoExit();
}

// ============================================================================ TGridButton

TGridButton::TGridButton(TComponent* AOwner) : TButton(AOwner), FGrid(P::GridOf(AOwner)) {}

void TGridButton::Dispatch(TMessage& m)
{
    if (m.Msg == CM_WANTSPECIALKEY) {
        const auto key = static_cast<uint16_t>(m.WParam);
        if (OneOf(key, {VK_ESCAPE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})) {
            m.Result = 1;
            return;
        }
        DefaultHandler(m);
        return;
    }
    TButton::Dispatch(m);
}

void TGridButton::TakeEllipsis()
{
    std::string caption = Caption();
    FGrid->EllipsClick(FGrid->Col(), FGrid->Row(), caption);
    SetCaption(caption);
    FGrid->SetCurrentCell(caption);
}

void TGridButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && ClientRect().Contains(TPoint(X, Y))) TakeEllipsis();
    TButton::MouseUp(Button, Shift, X, Y);
}

void TGridButton::KeyUp(uint16_t& Key, TShiftState Shift)
{
    if (Key != VK_SPACE) return;
    TakeEllipsis();
    if (CanFocus()) SetFocus();
    Invalidate();
}

namespace {
// The button writes nothing back: only its click changes the cell. Escape puts back what a click wrote.
constexpr TLeaveKeys ButtonLeave{
    .Keys = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_ESCAPE},
    .EscapeTo = GridLeave::TEscapeTo::RestoreCell,
};
}  // namespace

void TGridButton::KeyDown(uint16_t& Key, TShiftState Shift)
{
    if (P::LeaveByKey(FGrid, *this, Key, Shift, ButtonLeave) == TLeft::NotLeaving) TButton::KeyDown(Key, Shift);
}

void TGridButton::DoExit()
{
    P::HideEditor(FGrid);
    TButton::DoExit();
}
