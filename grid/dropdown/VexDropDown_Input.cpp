// Typed input of the drop-downs: the edit's text, selection and keys run through the typed-input rules.
#include "grid/dropdown/VexDropDown.h"

#include "grid/base/TextRoutines.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/KeyData.h"

namespace {

// GetKeyState sets the high bit, which makes the result negative, while the key is held. This
// reads Alt as it stands when the message is processed.
bool AltDown() { return GetKeyState(VK_MENU) < 0; }

}  // namespace

// Messages this control owns return without reaching the base edit. For size, enter, exit, mouse,
// enable, font, visibility, parent font and read-only changes, the base handles the message first
// and the attached border, button or label is updated afterwards.
void TVexCustomDropDown::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_NCPAINT: WMNCPaint(m); return;  // VexDropDown.cpp
    case WM_CHAR: WMChar(m); return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: WMKeyDown(m); return;
    case CM_WANTSPECIALKEY: CMWantSpecialKey(m); return;
    case WM_SETFOCUS: WMSetFocus(m); return;
    case WM_KILLFOCUS: WMKillFocus(m); return;
    case WM_PASTE: WMPaste(m); return;
    case WM_COPY: WMCopy(m); return;
    case WM_CUT: WMCut(m); return;
    case WM_LBUTTONDOWN: WMLButtonDown(m); return;
    case WM_LBUTTONUP: WMLButtonUp(m); return;
    // Tab is not requested, so the dialog keeps Tab for moving focus; characters and arrow keys
    // come to this control.
    case WM_GETDLGCODE: m.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL; return;
    case WM_SIZE:
        TCustomMaskEdit::Dispatch(m);
        // Runs after the base has taken the new size, so the layout uses it.
        ResizeControl();
        return;
    case CM_ENTER:
        TCustomMaskEdit::Dispatch(m);
        RedrawBorder();
        return;
    case CM_EXIT:
        TCustomMaskEdit::Dispatch(m);
        RedrawBorder();
        return;
    case CM_MOUSEENTER:
        TCustomMaskEdit::Dispatch(m);
        // FMouseInControl makes repeated enter or leave messages redraw only once, and a disabled
        // control never tracks the mouse.
        if (Enabled() && !FMouseInControl) {
            FMouseInControl = true;
            RedrawBorder();
        }
        return;
    case CM_MOUSELEAVE:
        TCustomMaskEdit::Dispatch(m);
        if (Enabled() && FMouseInControl) {
            FMouseInControl = false;
            RedrawBorder();
        }
        return;
    case CM_ENABLEDCHANGED:
        TCustomMaskEdit::Dispatch(m);
        if (FButton) FButton->SetEnabled(Enabled());
        return;
    case CM_FONTCHANGED:
        TCustomMaskEdit::Dispatch(m);
        // SetEditRect needs a window handle, so it is skipped until one exists.
        if (HandleAllocated()) SetEditRect();
        return;
    case CM_VISIBLECHANGED:
        TCustomMaskEdit::Dispatch(m);
        // A label with an empty caption keeps whatever visibility it already had.
        if (FLabel && !FLabel->Caption().empty()) FLabel->SetVisible(Visible());
        return;
    case CM_PARENTFONTCHANGED:
        TCustomMaskEdit::Dispatch(m);
        if (FLabel && ParentFont()) {
            FLabel->SetFont(Font());
            UpdateLabel();
        }
        return;
    case EM_SETREADONLY:
        TCustomMaskEdit::Dispatch(m);
        if (FButton) FButton->Invalidate();
        return;
    default: TCustomMaskEdit::Dispatch(m); return;
    }
}

// ============================================================================ Value

TTypedInputRules TVexCustomDropDown::Rules() const
{
    // Built fresh on each call, so a changed field takes effect on the next typed key, paste or
    // format.
    TTypedInputRules r;
    r.EditType = FEditType;
    r.Precision = FPrecision;
    r.Prefix = FPrefix;
    r.Suffix = FSuffix;
    r.Signed = FSigned;
    r.LengthLimit = FLengthLimit;
    r.ValidChars = FValidChars;
    r.AutoThousandSeparator = FAutoThousandSeparator;
    r.ExcelStyleDecimalSeparator = FExcelStyleDecimalSeparator;
    return r;
}

TEditState TVexCustomDropDown::EditState() const
{
    // The raw edit text, prefix and suffix included, with the selection and modified flag; the
    // typed-input routines work on this snapshot.
    return {TCustomMaskEdit::Text(), SelStart(), SelLength(), Modified()};
}

void TVexCustomDropDown::ApplyEditState(const TEditState& state)
{
    // Kept so that Change runs only when the text really differs.
    const std::string before = TCustomMaskEdit::Text();
    {
        // One notification for the whole change, sent below.
        const TFlagGuard applying(FSettingText);
        // Change returns early while FSettingText is held, so the base's own change notification
        // is swallowed here.
        TCustomMaskEdit::SetText(state.Text);
    }
    // The selection is set after the text so its offsets index into the new text.
    SetSelStart(state.SelStart);
    SetSelLength(state.SelLength);
    // Modified is only ever raised here, never cleared.
    if (state.Modified) SetIsModified(true);
    // For example, typing 5 into "12" gives "125" and one Change; a key that only moves the caret
    // leaves the text equal and sends none.
    if (before != state.Text) Change();
}

void TVexCustomDropDown::Change()
{
    if (FSettingText) return;
    // FBlockChange swallows exactly one notification and then clears itself.
    if (FBlockChange) {
        FBlockChange = false;
        return;
    }
    DoChange();
}

// The value derived from the raw edit text by the rules; SetText is its counterpart that adds
// prefix and suffix back.
std::string TVexCustomDropDown::GetText() const { return ValueOfEditText(Rules(), TCustomMaskEdit::Text()); }

void TVexCustomDropDown::SetText(const std::string& Value)
{
    if (!FDropDownHeader) {
        // Still constructing: the plain edit text.
        TCustomMaskEdit::SetText(Value);
        return;
    }
    // The value is normalized before wrapping, and FOldText keeps it without prefix and suffix.
    const std::string v = NormalizeTypedValue(Rules(), Value);
    TCustomMaskEdit::SetText(FPrefix + v + FSuffix);
    FOldText = v;
    // Cleared through SetIsModified, so this has no effect while loading, read-only or with the
    // editor disabled.
    SetIsModified(false);
}

// Bypasses normalization, prefix and suffix, and leaves FOldText and the modified flag untouched.
void TVexCustomDropDown::SetTextDirect(const std::string& Value) { TCustomMaskEdit::SetText(Value); }

std::optional<TTypedCompletion> TVexCustomDropDown::TypeCompletion(const std::vector<std::string>& Entries,
                                                                   bool MatchCase)
{
    // When nothing completes, the edit is left as it is.
    std::optional<TTypedCompletion> c = CompleteTyped(Text(), SelStart(), Entries, MatchCase);
    if (!c) return c;
    SetTextDirect(c->Text);
    SetSelStart(c->TypedChars);
    // The selection starts after the typed characters and spans the completed remainder, so
    // further typing overwrites the suggestion.
    SetSelLength(c->RestChars());
    return c;
}

void TVexCustomDropDown::SetIsModified(bool Value)
{
    // Both SetModified and FIsModified stay in step; neither changes while loading, read-only or
    // with the editor disabled.
    if ((ComponentState() & csLoading) || !FEditorEnabled || ReadOnly()) return;
    SetModified(Value);
    FIsModified = Value;
}

double TVexCustomDropDown::GetFloatValue() const { return TypedFloatValue(FEditType, GetText()); }

void TVexCustomDropDown::FormatMoney()
{
    const TInputOutcome o = ::FormatMoney(Rules(), EditState());
    // Regrouping that leaves the text unchanged writes nothing, keeping the caret where it is.
    if (o.State.Text == TCustomMaskEdit::Text()) return;
    // No change notification is sent; only the caret is placed, and the selection length is not
    // set.
    const TFlagGuard applying(FSettingText);
    TCustomMaskEdit::SetText(o.State.Text);
    SetSelStart(o.State.SelStart);
}

void TVexCustomDropDown::SetFloatValue(double Value)
{
    // When the rules give no text for the value, the edit keeps its text but is still marked
    // modified.
    if (const auto text = FloatValueText(Rules(), Value)) {
        SetText(*text);
        if (FEditType == etMoney) FormatMoney();
    }
    SetIsModified(true);
}

void TVexCustomDropDown::SetIntValue(int Value)
{
    if (const auto text = IntValueText(Rules(), Value)) {
        SetText(*text);
        if (FEditType == etMoney) FormatMoney();
    }
    SetIsModified(true);
}

void TVexCustomDropDown::SetEditType(TDropDownEditType Value)
{
    // Setting the same type is a no-op, so the value below is not reset.
    if (Value == FEditType) return;
    FEditType = Value;
    if (Value == etPassword) {
        SetPasswordChar('*');
        // Leaving password mode does not turn undo back on.
        FCanUndo = false;
    } else {
        SetPasswordChar(0);
    }
    // The current value is reset to 0 when its ClassifyEditValue class does not fit the new type:
    // numeric accepts only class 0, float and money accept 0 or 1, and hex accepts 0 or 5.
    const int kind = ClassifyEditValue(GetText());
    if (Value == etNumeric && kind != 0) SetIntValue(0);
    else if ((Value == etFloat || Value == etMoney) && kind > 1) SetFloatValue(0);
    else if (Value == etHex && kind != 0 && kind != 5) SetIntValue(0);
}

void TVexCustomDropDown::SetPrecision(int Value)
{
    // Precision applies only to string, float and money types; for the others, FPrecision is left
    // unchanged.
    if (Value == FPrecision || !(FEditType == etString || FEditType == etFloat || FEditType == etMoney)) return;
    FPrecision = Value;
    // The value is re-rendered at the new precision, or replaced by 0 when its class is above 1.
    if (ClassifyEditValue(GetText()) > 1) SetFloatValue(0);
    else SetFloatValue(GetFloatValue());
}

void TVexCustomDropDown::SelectAll()
{
    // Otherwise the rules choose the selected range from the snapshot, and it is applied as one
    // edit state.
    if (IsMasked()) TCustomMaskEdit::SelectAll();  // prefix and suffix have no place in a mask
    else ApplyEditState(SelectValue(Rules(), EditState()));
}
void TVexCustomDropDown::SelectBeforeDecimal() { ApplyEditState(::SelectBeforeDecimal(Rules(), EditState())); }
void TVexCustomDropDown::SelectAfterDecimal() { ApplyEditState(::SelectAfterDecimal(Rules(), EditState())); }

// ============================================================================ Characters

void TVexCustomDropDown::WMChar(TMessage& m)
{
    // A disabled editor drops the character by zeroing it.
    if (!FEditorEnabled) {
        m.WParam = 0;
        return;
    }
    auto c = static_cast<char32_t>(m.WParam);
    const bool ctrlDown = GetKeyState(VK_CONTROL) < 0;
    TWinControl* parent = Parent();
    TCustomForm* form = ::GetParentForm(this);
    const bool keyPreview = form && form->KeyPreview();
    // Return never types. Ctrl+Return returns 1, while a plain Return is first shown to OnKeyPress
    // as a local copy, so a handler's change to it is ignored.
    if (c == VK_RETURN) {
        m.WParam = 0;
        if (ctrlDown) {
            m.Result = 1;
            return;
        }
        char32_t key = VK_RETURN;
        if (OnKeyPress) OnKeyPress(this, key);
        // Without default handling, the parent gets a posted key down. With key preview, the base
        // sees this message with the character already zeroed; without it, the parent also gets
        // the key up.
        if (!FDefaultHandling && parent) {
            PostMessage(parent->Handle(), WM_KEYDOWN, VK_RETURN, 0);
            if (keyPreview) TCustomMaskEdit::Dispatch(m);
            else PostMessage(parent->Handle(), WM_KEYUP, VK_RETURN, 0);
        }
        return;
    }
    if (c == VK_ESCAPE) {
        // With key preview, the base gets the Escape character unchanged and this method stops;
        // otherwise the parent gets the key posted.
        if (!FDefaultHandling && parent) {
            if (keyPreview) {
                TCustomMaskEdit::Dispatch(m);
                return;
            }
            PostMessage(parent->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
            PostMessage(parent->Handle(), WM_KEYUP, VK_ESCAPE, 0);
        }
        // Escape types nothing; the key handling closes the popup.
        TCustomMaskEdit::Dispatch(m);
        m.WParam = 0;
        return;
    }
    if (IsMasked()) {
        // The mask decides what a character does; the edit types it through its mask engine.
        TCustomMaskEdit::Dispatch(m);
        return;
    }
    // FilterChar decides the outcome. PassOn hands the character entirely to the base, Passed lets
    // the base's key press events see it first, and any other result is applied directly.
    TInputOutcome o = FilterChar(Rules(), EditState(), c, ctrlDown, IsKeypadDecimalChar(c, static_cast<int32_t>(m.LParam)));
    if (o.PassOn) {
        TCustomMaskEdit::Dispatch(m);
        return;
    }
    if (o.Passed) {
        // The key press events see the character; they may change or drop it.
        TCustomMaskEdit::Dispatch(m);
        const auto key = static_cast<char32_t>(m.WParam);
        // A handler that zeroed the character cancels it, and a replaced character is filtered
        // again, this time without the keypad flag.
        if (key == 0) return;
        if (key != c) o = FilterChar(Rules(), EditState(), key, ctrlDown, false);
    }
    // FOldText changes only when the outcome carries an old value.
    if (o.OldText) FOldText = *o.OldText;
    ApplyEditState(o.State);
    // Cleared so the character is not typed a second time.
    m.WParam = 0;
}

void TVexCustomDropDown::KeyPress(char32_t& Key)
{
    // Runs before Return is cleared, so handlers still see Return.
    TCustomMaskEdit::KeyPress(Key);
    if (Key == VK_RETURN) Key = 0;  // the edit never beeps on Return
}

// ============================================================================ Keys

void TVexCustomDropDown::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TCustomMaskEdit::KeyDown(Key, Shift);
    // Alt+Up or Alt+Down toggles the popup after the base handling.
    if ((Key == VK_UP || Key == VK_DOWN) && (Shift & ssAlt)) {
        if (FDroppedDown) DoHideDropDown(false);
        else DoShowDropDown();
    }
}

// Returns true when the popup used the key. Read-only edits use none. Return and Escape act only
// while the popup is visible, F4 toggles it, and Escape passes true to DoHideDropDown where the
// other keys pass false.
bool TVexCustomDropDown::PopupKeys(uint16_t key)
{
    if (ReadOnly()) return false;
    const bool open = FDropDownForm && FDropDownForm->Visible();
    if (key == VK_RETURN && open) DoHideDropDown(false);
    else if (key == VK_ESCAPE && open) DoHideDropDown(true);
    else if (key == VK_F4 && open) DoHideDropDown(false);
    else if (key == VK_F4) DoShowDropDown();
    else return false;
    return true;
}

void TVexCustomDropDown::WMKeyDown(TMessage& m)
{
    auto key = static_cast<uint16_t>(m.WParam);
    // WM_SYSKEYDOWN arrives while Alt is held, so it counts as Alt even if the key state has
    // changed.
    const bool alt = AltDown() || m.Msg == WM_SYSKEYDOWN;
    if ((key == VK_UP || key == VK_DOWN) && alt) {
        if (FDroppedDown) DoHideDropDown(false);
        else DoShowDropDown();
        m.WParam = 0;
        return;
    }
    // With the editor disabled, only popup keys act. A used F4 is dropped, Return and Escape still
    // reach the base, and everything else is discarded.
    if (!FEditorEnabled) {
        const bool used = Enabled() && PopupKeys(key);
        if (used && key == VK_F4) m.WParam = 0;
        else if (key == VK_RETURN || key == VK_ESCAPE) TCustomMaskEdit::Dispatch(m);
        else m.WParam = 0;
        return;
    }
    // Alt is masked out; the rules see only Shift and Ctrl.
    const TShiftState shift = KeyboardShiftState() & (ssShift | ssCtrl);
    // Ctrl+Tab and Ctrl+Return skip the rules and go to the base untouched.
    if ((shift & ssCtrl) && (key == VK_TAB || key == VK_RETURN)) {
        TCustomMaskEdit::Dispatch(m);
        return;
    }
    if (key == VK_RETURN && FReturnIsTab) {
        key = VK_TAB;
        m.WParam = VK_TAB;
        // Posted to this control's own handle, so the Tab is processed after the current message
        // finishes.
        if (Visible() && HandleAllocated()) PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    if (IsMasked()) {
        // Deleting in a masked edit empties places of the mask rather than shortening the text.
        TCustomMaskEdit::Dispatch(m);
        // Keys the mask edit left unconsumed can still open or close the popup.
        if (m.WParam != 0 && PopupKeys(key)) m.WParam = 0;
        return;
    }
    const TInputOutcome o = FilterKeyDown(Rules(), EditState(), key, shift);
    // When the rules take the key, the base never sees it.
    if (o.Taken) {
        ApplyEditState(o.State);
        m.WParam = 0;
        return;
    }
    if (o.State.Modified) SetIsModified(true);
    TCustomMaskEdit::Dispatch(m);
    // A zeroed key means the base consumed it.
    if (m.WParam == 0) return;
    if (key == VK_DELETE) {
        // Deleted here rather than by the native edit, so that money values regroup after it.
        TEditState s = EditState();
        // Works on UTF-16 text, with the selection as offsets into it. For example, "abc" with the
        // caret at 1 and no selection becomes "ac"; with the caret at the end, nothing is deleted.
        std::u16string text = Utf8ToUtf16(s.Text);
        if (s.SelLength > 0) text.erase(s.SelStart, s.SelLength);
        else if (s.SelStart < static_cast<int>(text.size())) text.erase(s.SelStart, 1);
        s.Text = Utf16ToUtf8(text);
        s.SelLength = 0;
        ApplyEditState(s);
        if (FEditType == etMoney) FormatMoney();
        m.WParam = 0;
    }
    // The caret is kept out of the prefix; for a two-code-point prefix, a caret at 0 moves to 2.
    if (!FPrefix.empty() && SelStart() < CodePointCount(FPrefix)) SetSelStart(CodePointCount(FPrefix));
    // A key the popup used is not the edit's any more.
    if (PopupKeys(key)) m.WParam = 0;
}

void TVexCustomDropDown::CMWantSpecialKey(TMessage& m)
{
    TCustomForm* form = ::GetParentForm(this);
    if (form) {
        const bool keyPreview = form->KeyPreview();
        const auto key = static_cast<uint16_t>(m.WParam);
        TWinControl* parent = Parent();
        // Escape with undo allowed and no key preview selects everything and clears the modified
        // flag. With default handling, the parent then gets the key posted.
        if (key == VK_ESCAPE && FCanUndo && !keyPreview) {
            SelectAll();
            SetIsModified(false);
            m.WParam = 0;
            if (parent && FDefaultHandling) {
                PostMessage(parent->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
                PostMessage(parent->Handle(), WM_KEYUP, VK_ESCAPE, 0);
            }
        } else if (key == VK_RETURN && FDefaultHandling && !keyPreview && parent && parent->Focused()) {
            PostMessage(parent->Handle(), WM_KEYDOWN, VK_RETURN, 0);
            PostMessage(parent->Handle(), WM_KEYUP, VK_RETURN, 0);
        }
    }
    // Saved because the base may zero WParam.
    const auto original = m.WParam;
    TCustomMaskEdit::Dispatch(m);
    // An open popup takes Escape, not the dialog.
    if ((original == VK_ESCAPE || m.WParam == 0) && FDroppedDown) m.Result = 1;
}

// ============================================================================ Focus

void TVexCustomDropDown::WMSetFocus(TMessage& m)
{
    // While loading, the focus message does not even reach the base.
    if (ComponentState() & csLoading) return;
    TCustomMaskEdit::Dispatch(m);
    if (FEditorEnabled) {
        // Remembers the value the field had when focus arrived.
        FOldString = GetText();
        if (AutoSelect()) SelectAll();
        else if (FEditType == etFloat || FEditType == etMoney) SelectBeforeDecimal();
    } else {
        EditAreaChanged();
    }
}

void TVexCustomDropDown::FormatValueAsLeft()
{
    const bool floatish = FEditType == etFloat || FEditType == etMoney;
    const std::string value = GetText();
    // A failed calculation stays on show: formatted, it would read as the number 0.
    if (value == ErrorDisplay) return;
    // Float and money with a precision are re-rendered through their float value, for example 3.5
    // at precision 2. Empty counts too unless null values are allowed, and the modified flag
    // survives the reformat.
    if (FPrecision > 0 && floatish && (!value.empty() || !FAllowNumericNullValue)) {
        const bool modified = FIsModified;
        SetFloatValue(GetFloatValue());
        SetIsModified(modified);
    } else if (FEditType == etNumeric && value.empty() && !FAllowNumericNullValue) {
        SetText("0");
    } else if (floatish && value.empty() && !FAllowNumericNullValue) {
        // Reached only with precision 0, because the first branch already handles an empty value
        // when a precision is set.
        SetFloatValue(0);
    }
}

void TVexCustomDropDown::WMKillFocus(TMessage& m)
{
    // Formats before the base handles the focus loss.
    if (!(ComponentState() & csLoading)) FormatValueAsLeft();
    TCustomMaskEdit::Dispatch(m);
    if (!FEditorEnabled) EditAreaChanged();
}

// ============================================================================ Clipboard

void TVexCustomDropDown::WMCopy(TMessage& m)
{
    bool allow = true;
    // While a cut is running, FBlockCopy is held, so a copy arriving during it skips
    // OnClipboardCopy. The flag is cleared after every copy.
    if (!FBlockCopy && OnClipboardCopy) OnClipboardCopy(this, SelText(), allow);
    FBlockCopy = false;
    if (allow) TCustomMaskEdit::Dispatch(m);
}

void TVexCustomDropDown::WMCut(TMessage& m)
{
    // Cutting is ignored when the editor is disabled or the edit is read-only.
    if (!FEditorEnabled || ReadOnly()) return;
    const TFlagGuard blockCopy(FBlockCopy);
    bool allow = true;
    if (OnClipboardCut) OnClipboardCut(this, SelText(), allow);
    if (allow) TCustomMaskEdit::Dispatch(m);
}

void TVexCustomDropDown::WMPaste(TMessage&)
{
    // Only CF_TEXT is checked before the text is read.
    if (ReadOnly() || !Clipboard()->HasFormat(CF_TEXT)) return;
    const std::string clip = Clipboard()->AsText();
    if (IsMasked()) {
        PasteThroughMask(clip);
        return;
    }
    const TEditState state = EditState();
    bool allow = true;
    // The handler sees the value the field would hold after the paste, derived from the snapshot
    // taken before it.
    if (OnClipboardPaste) OnClipboardPaste(this, PastedValue(Rules(), state, clip), allow);
    if (!allow) return;
    // MaxLength bounds the result, and an outcome that is not taken leaves the edit unchanged.
    const TInputOutcome o = FilterPaste(Rules(), state, clip, MaxLength());
    if (!o.Taken) return;
    if (o.OldText) FOldText = *o.OldText;
    ApplyEditState(o.State);
}

void TVexCustomDropDown::PasteThroughMask(const std::string& clip)
{
    bool allow = true;
    // In masked mode, the handler sees the raw clipboard text.
    if (OnClipboardPaste) OnClipboardPaste(this, clip, allow);
    if (!allow) return;
    const TEditMaskInfo info = ParseEditMask(EditMask());
    std::string shown = EditText();
    int start = SelStart(), length = SelLength();
    bool typed = false;
    // Each code point goes through the mask, and MaskTypeChar is called first so no character is
    // skipped once one was accepted.
    for (size_t i = 0; i < clip.size();) typed = MaskTypeChar(info, shown, start, length, NextCodePoint(clip, i)) || typed;
    // The text is written back only if the mask accepted at least one character.
    if (!typed) return;
    SetEditText(shown);
    SetSelStart(start);
    SetSelLength(length);
    SetIsModified(true);
}

// ============================================================================ Mouse

void TVexCustomDropDown::WMLButtonDown(TMessage& m)
{
    if (!FEditorEnabled) {
        TCustomMaskEdit::Dispatch(m);
        // The popup is tried after the base has handled the click.
        TryShowDropDown();
        return;
    }
    // A click inside the selection of a focused edit does not reach the base, so the selection
    // survives until the button comes up.
    if (Focused() && SelLength() > 0) {
        const int pos = static_cast<int>(Perform(EM_CHARFROMPOS, 0, m.LParam));
        if (pos >= SelStart() && pos < SelStart() + SelLength()) {
            FButtonDown = true;  // may become a click inside the selection
            return;
        }
    }
    TCustomMaskEdit::Dispatch(m);
}

void TVexCustomDropDown::WMLButtonUp(TMessage& m)
{
    if (!FEditorEnabled || ReadOnly()) Invalidate();
    if (FButtonDown) {
        FButtonDown = false;
        // The caret goes to where the button came up, clearing the kept selection.
        SetSelStart(static_cast<int>(Perform(EM_CHARFROMPOS, 0, m.LParam)));
    }
    TCustomMaskEdit::Dispatch(m);
    if (!FEditorEnabled) return;
    // The selection is clamped to the value. With prefix "$" and value "12", valueEnd is 3: a
    // caret at 0 selects 1 to 3, and a caret at 5 moves to 3, outside the suffix.
    const int prefix = CodePointCount(FPrefix);
    const int valueEnd = prefix + CodePointCount(GetText());
    if (!FPrefix.empty() && SelStart() < prefix) {
        SetSelStart(prefix);
        SetSelLength(valueEnd - prefix);
    } else if (SelStart() > valueEnd) {
        SetSelStart(valueEnd);
    } else if (SelStart() + SelLength() > valueEnd) {
        SetSelLength(valueEnd - SelStart());
    }
}
