#include "grid/view/VexInplaceEdit.h"

#include "grid/base/TextRoutines.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellNavigation.h"
#include "grid/view/GridEditorProtocol.h"
#include "grid/view/LookupCompletion.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/KeyData.h"

#include <algorithm>
#include <utility>

using P = TGridEditorProtocol;

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Keys that are no characters but pass every filter.
bool IsControlKey(char32_t c) { return c == 8 || c == U'\t' || c == U'\r' || c == 27; }

// The edit's text with its selection (in the edit's positions) replaced by `piece`.
std::string ReplaceSelection(const std::string& text, int start, int length, const std::u32string& piece)
{
    std::u32string chars = EditTextChars(text);
    const size_t from = std::min(static_cast<size_t>(std::max(0, start)), chars.size());
    chars.replace(from, std::min(static_cast<size_t>(std::max(0, length)), chars.size() - from), piece);
    return FromEditTextChars(chars);
}

}  // namespace

TVexInplaceEdit::TVexInplaceEdit(TComponent* AOwner) : TInplaceEdit(AOwner), FGrid(P::GridOf(AOwner))
{
    FWordWrap = FGrid->WordWrap();
}

void TVexInplaceEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The platform grid places the editor on the current cell alone: over a merged cell it covers the whole cell.
    if (FGrid && FGrid->IsMergedCell(FGrid->RealCol(), FGrid->Row())) {
        const int col = FGrid->Col(), row = FGrid->Row();
        const TRect cell = FGrid->CellRect(col, row);
        if (TRect(ALeft, ATop, ALeft + AWidth, ATop + AHeight) == FGrid->TCustomGrid::CellRect(col, row)) {
            ALeft = cell.Left;
            ATop = cell.Top;
            AWidth = cell.Width();
            AHeight = cell.Height();
        }
    }
    // The grid draws its lines inside each cell's right and bottom edges, where an editor as large as the cell
    // would hide them; only a move onto the whole cell is made smaller, so other sizes stay as asked.
    if (FGrid && TRect(ALeft, ATop, ALeft + AWidth, ATop + AHeight) == FGrid->CellRect(FGrid->Col(), FGrid->Row())) {
        const TGridOptions options = FGrid->Options();
        if (options & goVertLine) {
            // Right to left the vertical line is at the cell's left edge.
            const int line = std::min(AWidth, FGrid->GridLineWidth());
            if (FGrid->UseRightToLeftAlignment()) ALeft += line;
            AWidth -= line;
        }
        if (options & goHorzLine) AHeight = std::max(0, AHeight - FGrid->GridLineWidth());
    }
    TInplaceEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The cell draws its text XYOffset in from its corner; its lines start at the top, a single line stands where
    // the cell's vertical alignment puts it. The edit that holds lines starts its text at its own small margin: it
    // moves in by the offset. The one-line edit keeps a wider margin and centres its line: it moves in by one pixel
    // less, and its line stands where the cell drew it. Either way the text stays in place when editing starts.
    if (FGrid) {
        const TPoint offset = FGrid->XYOffset();
        const bool oneLine = !FWordWrap && !FHoldsLines;
        const auto [in, top, bottom] = oneLine ? P::OneLinePlace(FGrid, this, Font())
                                               : P::TOneLinePlace{offset.X, offset.Y, AHeight};
        // Text that ends at the cell's right edge keeps the offset from that edge instead; a right-aligned cell's
        // text reaches one pixel nearer its grid line, which lies outside the edit.
        const bool right = FValign != FGrid->UseRightToLeftAlignment();
        const int rightIn = FValign && !FGrid->UseRightToLeftAlignment() ? std::max(0, in - 1) : in;
        TRect r(right ? 0 : in, top, std::max(in, right ? AWidth - rightIn : AWidth), std::max(top + 1, bottom));
        Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
    }
}

void TVexInplaceEdit::SetVAlign(bool value)
{
    if (value == FValign) return;
    FValign = value;
    if (HandleAllocated()) RecreateWnd();
}

void TVexInplaceEdit::SetWordWrap(bool value)
{
    FWordWrap = value;
    if (HandleAllocated()) RecreateWnd();
}

// With word wrap the editor breaks its text at words, as the cell shows it; a password stays on one line, where
// its characters are masked.
void TVexInplaceEdit::CreateParams(TCreateParams& params)
{
    TInplaceEdit::CreateParams(params);
    // The text of a right-aligned cell ends at the right, as the cell draws it.
    if (FValign) params.Style |= ES_RIGHT;
    if (FWordWrap && FGrid->EditControl() != edPassword) {
        params.Style |= ES_MULTILINE;
        params.Style &= ~ES_AUTOHSCROLL;
    } else if (FHoldsLines && FGrid->EditControl() != edPassword) {
        // Lines one below the other, each as long as it is: a line break shows where the text has one.
        params.Style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL;
    }
}

void TVexInplaceEdit::UpdateContents()
{
    const int col = FGrid->Col(), row = FGrid->Row();
    TCellLook look = FGrid->CellLook(col, row);
    // A password cell, a word-wrapped one, one whose text has lines and a right-aligned one need different windows.
    FHoldsLines = P::CurrentCell(FGrid).find_first_of("\r\n") != std::string::npos;
    FValign = look.HA == taRightJustify;
    {
        TCreateParams params;
        CreateParams(params);
        if (HandleAllocated() &&
            ((params.Style ^ FStyle) & (ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | ES_RIGHT)))
            RecreateWnd();
    }
    {
        const TFlagGuard quiet = P::Quiet(FGrid);
        TInplaceEdit::UpdateContents();
    }
    // The editor looks like the cell it covers.
    SetColor(look.Brush.Color());
    SetFont(&look.Font);
    FColE = col;
    FRowE = row;
    FLengthLimit = P::EditLimit(FGrid);
    if (FGrid->EditControl() == edPassword)
        SetPasswordChar(FGrid->PasswordChar());
    else
        SetPasswordChar(0);
    FGrid->GetEditorProp(FGrid->RealColIndex(col), row, nullptr);
}

void TVexInplaceEdit::Change()
{
    TInplaceEdit::Change();
    P::ReportChange(FGrid, Text());
}

void TVexInplaceEdit::ShowText(const std::string& text)
{
    const TFlagGuard quiet = P::Quiet(FGrid);
    SetText(text);
}

bool TVexInplaceEdit::Validate(const std::string& oldCellText)
{
    if (FGrid->ValidateCell(Text())) return true;
    // Stay in the cell with the validated text; the next attempt validates again.
    Refused(oldCellText);
    return false;
}

void TVexInplaceEdit::Refused(const std::string& oldCellText)
{
    ShowText(P::NewCellText(FGrid));
    if (FGrid->Navigation()->EditSelectAll())
        SelectAll();
    else
        SetSelStart(EditTextLength(Text()));
    P::SetOldCellText(FGrid, oldCellText);
}

bool TVexInplaceEdit::CommitAndValidate(const std::string& oldCellText)
{
    if (P::Commit(FGrid, Text())) return true;
    Refused(oldCellText);
    return false;
}

uint32_t TVexInplaceEdit::AdvanceMessage()
{
    static const uint32_t message = RegisterWindowMessage("GridEditAdvance");
    return message;
}

void TVexInplaceEdit::Dispatch(TMessage& m)
{
    if (m.Msg == AdvanceMessage()) {
        AdvanceWhenFull();
        return;
    }
    switch (m.Msg) {
    case WM_KEYDOWN: WMKeyDown(m); return;
    case WM_CHAR: WMChar(m); return;
    case WM_PASTE: WMPaste(m); return;
    case WM_COPY:
    case WM_CUT: WMCopyOrCut(m); return;
    case CM_WANTSPECIALKEY: CMWantSpecialKey(m); return;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        // Alt+Backspace (undo) while held keeps the edit open when the focus moves.
        if (m.WParam == VK_BACK) FAltBack = m.Msg == WM_SYSKEYDOWN;
        TInplaceEdit::Dispatch(m);
        return;
    default: TInplaceEdit::Dispatch(m); return;
    }
}

void TVexInplaceEdit::CMWantSpecialKey(TMessage& m)
{
    TInplaceEdit::Dispatch(m);
    if (m.WParam == VK_TAB && P::WantsTab(FGrid)) m.Result = 1;
}

void TVexInplaceEdit::WMKeyDown(TMessage& m)
{
    const auto key = static_cast<uint16_t>(m.WParam);
    const TShiftState shift = KeyDataToShiftState(static_cast<int32_t>(m.LParam));
    TNavigation* nav = FGrid->Navigation();
    FGrid->InplaceEditWMKeyDown(m);
    FOldSelStart = SelStart();
    // Only the character this key types may complete; the clipboard keys are taken before KeyDown sees them.
    FCompleteOnKeyUp = false;
    auto consume = [&m] {
        m.WParam = 0;
        m.Result = 1;
    };

    if (key == VK_ESCAPE) {
        // What was typed went into the cell as it was typed: the cell's text from before the edit comes back, and
        // hiding validates that, as a move would.
        ShowText(P::OriginalCellValue(FGrid));
        FGrid->RestoreOriginalCellValue();
        P::HideEditor(FGrid);
        P::Done(FGrid, VK_ESCAPE, shift);
        // The grid's own key handling sees the Escape too.
        TInplaceEdit::Dispatch(m);
        return;
    }
    if (key == 'A' && (shift & ssCtrl) && GetKeyState(VK_RMENU) >= 0) {
        SelectAll();
        consume();
        return;
    }
    // The clipboard keys go through the editor's own clipboard handling (kind filter, events, lines), not the
    // native edit's.
    const bool ctrlOnly = (shift & (ssCtrl | ssShift | ssAlt)) == ssCtrl;
    const bool shiftOnly = (shift & (ssCtrl | ssShift | ssAlt)) == ssShift;
    const uint32_t clip = (ctrlOnly && key == 'V') || (shiftOnly && key == VK_INSERT)   ? WM_PASTE
                          : (ctrlOnly && key == 'X') || (shiftOnly && key == VK_DELETE) ? WM_CUT
                          : (ctrlOnly && (key == 'C' || key == VK_INSERT))              ? WM_COPY
                                                                                          : 0;
    if (clip != 0) {
        Perform(clip, 0, 0);
        consume();
        return;
    }
    const bool ctrlEnter = key == VK_RETURN && (shift & ssCtrl);
    // Ctrl+Enter is a line break only where cells show lines; with LineFeedOnEnter it ends the edit instead.
    if (ctrlEnter && !nav->LineFeedOnEnter() && !CtrlEnterBreaksLine()) {
        consume();
        return;
    }
    const std::string oldCellText = P::OldCellText(FGrid);
    if (key == VK_TAB && P::WantsTab(FGrid)) {
        if (!Validate(oldCellText)) {
            consume();
            return;
        }
        ShowText(P::NewCellText(FGrid));
        if (P::TabOut(FGrid, shift)) consume();
        return;
    }
    const int length = EditTextLength(Text());
    if (nav->CursorWalkEditor() && ((key == VK_LEFT && (shift & ssShift) && SelStart() == 0) ||
                                    (key == VK_RIGHT && (shift & ssShift) && SelStart() == length))) {
        if (!CommitAndValidate(oldCellText)) {
            Invalidate();
            consume();
            return;
        }
        ShowText(P::NewCellText(FGrid));
        P::LeaveToGrid(FGrid);
        consume();
        return;
    }
    // Up on the first line and Down on the last leave the editor; on the other lines the caret moves (KeyDown).
    if ((key == VK_UP || key == VK_DOWN) && !CaretMovesBetweenLines(key)) {
        if (!CommitAndValidate(oldCellText)) {
            Invalidate();
            consume();
            return;
        }
        ShowText(P::NewCellText(FGrid));
    }
    if (key == VK_RETURN && !EnterBreaksLine(shift)) {
        // Shift+Return first makes room for a new line in the row (KeyDown), then ends the edit as Return does.
        if (!(shift & ssShift) || ctrlEnter) {
            LeaveByEnter(shift);
            consume();
            return;
        }
        if (!Validate(oldCellText)) {
            consume();
            return;
        }
        ShowText(P::NewCellText(FGrid));
    }
    if (key == VK_HOME && !(shift & (ssCtrl | ssShift))) SetSelStart(0);
    if (key == VK_END && !(shift & (ssCtrl | ssShift))) SetSelStart(length);
    TInplaceEdit::Dispatch(m);
    // The line break goes in here, after KeyDown made room for it: neither the grid nor the native edit gets
    // the key.
    if (key == VK_RETURN && m.WParam != 0 && EnterBreaksLine(shift)) {
        BreakLine();
        consume();
    }
}

bool TVexInplaceEdit::CtrlEnterBreaksLine() const
{
    return FGrid->Navigation()->AllowCtrlEnter() && (FGrid->WordWrap() || FGrid->Multilinecells());
}

bool TVexInplaceEdit::EnterBreaksLine(TShiftState shift) const
{
    if (shift & ssCtrl) return !FGrid->Navigation()->LineFeedOnEnter() && CtrlEnterBreaksLine();
    if (!FGrid->Navigation()->LineFeedOnEnter()) return false;
    switch (FGrid->EditControl()) {
    case edNormal:
    case edCapital:
    case edMixedCase:
    case edLowerCase:
    case edUpperCase:
    case edValidChars: return true;
    default: return false;
    }
}

void TVexInplaceEdit::BreakLine()
{
    if (FGrid->EditControl() == edPassword) return;
    const int start = SelStart(), length = SelLength();
    HoldLines("\n");
    SetSelStart(start);
    SetSelLength(length);
    SetSelText("\r\n");
}

bool TVexInplaceEdit::LeaveByEnter(TShiftState shift)
{
    if (!Validate(P::OldCellText(FGrid))) return false;
    ShowText(P::NewCellText(FGrid));
    P::Done(FGrid, VK_RETURN, shift);
    return true;
}

void TVexInplaceEdit::KeyDown(uint16_t& Key, TShiftState Shift)
{
    FSelKeyDown = SelStart();
    if (Key == VK_BACK || Key == VK_DELETE)
        Workmode = false;
    else if (Key != VK_RETURN && Key != VK_UP && Key != VK_DOWN)
        Workmode = true;
    if (Key == VK_RETURN && (Shift & (ssCtrl | ssShift)) && FGrid->SizeWhileTyping()->Height() &&
        FGrid->Multilinecells())
        GrowRowForNewLine();
    // The edit control moves the caret between the lines; the grid sees nothing of it.
    if (CaretMovesBetweenLines(Key)) return;
    FGrid->InplaceEditKeyDown(Key, Shift);
    TInplaceEdit::KeyDown(Key, Shift);
}

void TVexInplaceEdit::KeyUp(uint16_t& Key, TShiftState Shift)
{
    const TEditorWalk walk = EditorWalk(FGrid->Navigation()->CursorWalkEditor(), Key, Shift, SelLength(),
                                        FSelKeyDown == 0 && SelStart() == 0, FOldSelStart == EditTextLength(Text()));
    if (walk != TEditorWalk::Stays) {
        Key = 0;
        // Walking left validates here; walking right leaves it to the grid's own cell change.
        if (walk == TEditorWalk::Back && !Validate(P::OldCellText(FGrid))) return;
        P::WalkOut(FGrid, walk == TEditorWalk::Forward);
        return;
    }
    if (Key == VK_LEFT || Key == VK_RIGHT) return;
    TInplaceEdit::KeyUp(Key, Shift);
    // The cell may move on and the editor be made again: not inside the key's own event.
    if (std::exchange(FCharTyped, false) && FGrid->Navigation()->AdvanceAuto())
        PostMessage(Handle(), AdvanceMessage(), 0, 0);
    DoChange();
    SizeToText();
    const std::string text = Text();
    const int caret = SelStart();
    if (caret > 0) {
        const LRESULT pos = Perform(EM_POSFROMCHAR, static_cast<WPARAM>(caret - 1), 0);
        FGrid->EditCaretNotification(
            text, TPoint(static_cast<int16_t>(pos & 0xFFFF), static_cast<int16_t>((pos >> 16) & 0xFFFF)), caret);
    }
    FGrid->EditFormulaMode(!text.empty() && text[0] == '=');
}

// The row takes the lines the text will have once the line break goes in.
void TVexInplaceEdit::GrowRowForNewLine()
{
    const int row = FGrid->Row();
    TColumnSize* sizing = FGrid->ColumnSize();
    const bool synch = sizing->SynchWithGrid();
    sizing->SetSynchWithGrid(false);
    const std::string text = Text() + "\r\n ";
    int lines = 1;
    for (char c : text)
        if (c == '\n') ++lines;
    if (lines < FGrid->MaxLinesInRow(row))
        FGrid->AutoSizeRow(row);
    else
        P::SetRowHeightForLines(FGrid, row, lines);
    sizing->SetSynchWithGrid(synch);
    if (FGrid->OnEndRowSize) FGrid->OnEndRowSize(FGrid, row);
    Move(FGrid->CellRect(FGrid->Col(), row));
}

// With SizeWhileTyping the column grows to the typed text, and the row follows its lines.
void TVexInplaceEdit::SizeToText()
{
    TSizeWhileTyping* size = FGrid->SizeWhileTyping();
    // A key that ended the edit leaves nothing to size.
    if ((!size->Width() && !size->Height()) || !Visible()) return;
    const int col = FGrid->Col(), row = FGrid->Row();
    if (size->Width()) {
        // The typed text is not in the cell yet: the column takes the wider of its contents and the text.
        TCanvas* canvas = FGrid->Canvas();
        canvas->Font()->Assign(Font());
        const int typed = canvas->TextWidth(Text()) + 2 * FGrid->XYOffset().X + 4;
        int width = std::max(P::ColumnContentWidth(FGrid, col), typed);
        if (FGrid->MaxColWidth() > 0) width = std::min(width, FGrid->MaxColWidth());
        if (width > FGrid->ColWidths(col)) FGrid->SetColWidths(col, width);
    }
    if (size->Height() && FGrid->WordWrap()) {
        TColumnSize* sizing = FGrid->ColumnSize();
        const bool synch = sizing->SynchWithGrid();
        sizing->SetSynchWithGrid(false);
        FGrid->AutoSizeRow(row);
        // The typed text wrapped in the cell's text width, which the row's other cells may not need.
        TCanvas* canvas = FGrid->Canvas();
        canvas->Font()->Assign(Font());
        const int inset = 2 * FGrid->XYOffset().X + 2;
        TRect r(0, 0, std::max(1, FGrid->ColWidths(col) - inset), 0);
        canvas->DrawText(Text().empty() ? std::string(" ") : Text(), r,
                         DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
        const int need = r.Height() + FGrid->GetVertPadding() + 2;
        if (need > FGrid->RowHeights(row)) FGrid->SetRowHeights(row, need);
        sizing->SetSynchWithGrid(synch);
        if (FGrid->OnEndRowSize) FGrid->OnEndRowSize(FGrid, row);
    }
    // The editor covers the cell at its new size.
    Move(FGrid->CellRect(col, row));
}

void TVexInplaceEdit::DoChange()
{
    if (!std::exchange(FCompleteOnKeyUp, false)) return;
    if (!Workmode || SelLength() != 0 || !FGrid->Lookup() || FGrid->LookupItems()->Count() == 0) return;
    const auto c = CompleteLookup(Text(), SelStart(), *FGrid->LookupItems(), FGrid->LookupCaseSensitive());
    if (!c) return;
    ShowText(c->Text);
    SetSelStart(c->TypedChars);
    SetSelLength(c->RestChars());
    GotKey = false;
}

// ---- Characters

bool TVexInplaceEdit::FilterChar(char32_t& c)
{
    const std::string text = Text();
    const bool hasMinus = text.find('-') != std::string::npos;
    const bool selectionHasMinus = SelText().find('-') != std::string::npos;
    auto beep = [] {
        MessageBeep(0);
        return false;
    };
    switch (FGrid->EditControl()) {
    case edNormal:
    case edPassword: return true;
    case edNumeric:
        if (!(IsControlKey(c) || c == U'-' || IsDigit(c))) return beep();
        if (c == U'-' && (hasMinus || SelStart() != 0)) return beep();
        return true;
    case edPositiveNumeric:
        if (IsControlKey(c) || IsDigit(c)) return true;
        return beep();
    case edFloat:
    case edPositiveFloat: {
        const TFormatSettings& fs = FormatSettings();
        const bool candidate =
            IsControlKey(c) || IsDigit(c) || c == U',' || c == U'.' || (c == U'-' && FGrid->EditControl() == edFloat);
        if (!candidate) return GetKeyState(VK_CONTROL) < 0;
        if (c == fs.DecimalSeparator) {
            const std::string sep = Utf8Char(fs.DecimalSeparator);
            if (text.find(sep) != std::string::npos && SelText().find(sep) == std::string::npos) return false;
            return true;
        }
        if (c == fs.ThousandSeparator) return false;
        if (c == U'-') {
            if ((SelStart() == 0 && !hasMinus) || selectionHasMinus) return true;
            return beep();
        }
        return true;
    }
    // Every letter is cased, one character for one, as the proper case of mixed case is.
    case edCapital:
    case edUpperCase: c = UnicodeUpper(c); return true;
    case edLowerCase: c = UnicodeLower(c); return true;
    case edMixedCase: return true;
    case edValidChars: {
        if (c == 8 || c == U'\r') return true;
        const std::string& valid = FGrid->ValidChars();
        // Without a ValidChars text the grid's character set decides; it holds no character above 255.
        const bool taken = valid.empty() ? c < 256 && FGrid->ValidCharSet().test(c)
                                         : valid.find(Utf8Char(c)) != std::string::npos;
        return taken || beep();
    }
    default: return false;
    }
}

void TVexInplaceEdit::WMChar(TMessage& m)
{
    auto c = static_cast<char32_t>(m.WParam);
    // The numeric keypad's decimal key types the locale's separator, whichever character the layout gives it.
    if (FGrid->ExcelStyleDecimalSeparator() && IsKeypadDecimalChar(c, static_cast<int32_t>(m.LParam)))
        c = static_cast<unsigned char>(FormatSettings().DecimalSeparator);
    auto drop = [&m] {
        m.WParam = 0;
        m.Result = 1;
    };
    if (c == 1) return drop();  // Ctrl+A selected everything at the key
    // A line feed (Ctrl+Enter) and, with LineFeedOnEnter, Return break the line where that is allowed; the key
    // handling breaks it when the keys come as keys, this when only the character comes.
    if (c == 10 || (c == U'\r' && EnterBreaksLine(0))) {
        if (EnterBreaksLine(c == 10 ? ssCtrl : 0)) BreakLine();
        return drop();
    }
    if (FLengthLimit > 0 && EditTextLength(Text()) >= FLengthLimit && SelLength() == 0 && c != 8 && c != 27 && c != U'\r')
        return drop();
    const TEditorType kind = FGrid->EditControl();
    if (!FilterChar(c)) return drop();
    m.WParam = c;
    TInplaceEdit::Dispatch(m);
    // The native edit takes the character after this; it completes when its key goes up, typed at the end only.
    FCompleteOnKeyUp = m.WParam != 0 && CompletesWhenTyped(static_cast<char32_t>(m.WParam), SelStart(), SelLength(),
                                                           EditTextLength(Text()));
    if (kind == edMixedCase && m.WParam >= 32 && !IsMasked()) {
        // The character goes in where it was typed (over the selection), then the text takes proper case: one
        // change, so the cell and OnEditChange see the cased text. A masked edit types through its mask.
        const int caret = SelStart();
        const std::u32string typed(1, static_cast<char32_t>(m.WParam));
        SetText(ToProperCase(ReplaceSelection(Text(), caret, SelLength(), typed)));
        SetSelStart(caret + 1);
        m.WParam = 0;
        FCharTyped = true;
        return;
    }
    // The native edit takes the character after this: whether the cell is full is seen when the key goes up.
    FCharTyped = m.WParam != 0 && c >= 32;
}

// A full cell, or a completed mask with the caret at its end, advances by itself as Return would.
void TVexInplaceEdit::AdvanceWhenFull()
{
    TNavigation* nav = FGrid->Navigation();
    if (!nav->AdvanceAuto() || !Visible() || SelLength() != 0) return;
    const int limit = FGrid->MaxEditLength();
    const int length = EditTextLength(IsMasked() ? EditText() : Text());
    const bool full = nav->AdvanceOnEnter() && limit > 0 && length == limit && SelStart() == limit;
    const bool maskDone = IsMasked() && SelStart() == length &&
                          EditText().find(Utf8Char(ParseEditMask(EditMask()).Blank)) == std::string::npos;
    if (full || maskDone) LeaveByEnter(0);
}

void TVexInplaceEdit::TypeStartChar(char32_t c)
{
    SelectAll();
    if (c != 8 && !FilterChar(c)) return;
    SetSelText(c == 8 ? std::string() : Utf8Char(c));
    if (FGrid->EditControl() == edMixedCase) ShowText(ToProperCase(Text()));
    SetSelStart(EditTextLength(Text()));
    // The character replaced the whole text: it was typed at the end.
    FCompleteOnKeyUp = Workmode = c != 8;
    DoChange();
}

void TVexInplaceEdit::WMPaste(TMessage&)
{
    TClipboard* clipboard = Clipboard();
    bool allow = clipboard->HasFormat(CF_TEXT) || clipboard->HasFormat(CF_UNICODETEXT);
    std::string pasted = allow ? clipboard->AsText() : std::string();
    if (allow && FGrid->OnClipboardPaste) FGrid->OnClipboardPaste(this, pasted, allow);
    if (allow && FGrid->OnClipboardBeforePasteCell)
        FGrid->OnClipboardBeforePasteCell(this, FGrid->Col(), FGrid->Row(), pasted, allow);
    if (!allow) return;
    if (FLengthLimit > 0 && EditTextLength(pasted) > FLengthLimit) return;
    // A line break that ends the text is the copied cell's end, not part of it.
    const size_t firstBreak = pasted.find_first_of("\r\n");
    if (firstBreak != std::string::npos) {
        const std::string tail = pasted.substr(firstBreak);
        if (tail == "\r\n" || tail == "\n" || tail == "\r") pasted.erase(firstBreak);
    }
    const int start = SelStart(), length = SelLength();
    const std::u32string piece = EditTextChars(pasted);
    std::string result = ReplaceSelection(Text(), start, length, piece);
    if (FLengthLimit > 0 && EditTextLength(result) > FLengthLimit) return;
    bool take = true;
    const int kind = ClassifyNumberText(result);
    switch (FGrid->EditControl()) {
    case edNumeric:
    case edPositiveNumeric:
        take = kind == nkInteger && (FGrid->EditControl() == edNumeric || result.find('-') == std::string::npos);
        break;
    case edFloat:
    case edPositiveFloat:
        take = (kind == nkInteger || kind == nkFloat) &&
               (FGrid->EditControl() == edFloat || result.find('-') == std::string::npos);
        break;
    case edValidChars:
        for (size_t i = 0; i < result.size() && take; ++i)
            take = !FGrid->ValidChars().empty() && FGrid->ValidChars().find(result[i]) != std::string::npos;
        break;
    case edMixedCase: result = ToProperCase(result); break;
    case edLowerCase: result = AnsiLowerCase(result); break;
    case edUpperCase: result = AnsiUpperCase(result); break;
    default: break;
    }
    if (take) {
        HoldLines(result);
        SetText(result);
    }
    FGrid->SetCurrentCellEditText(Text());
    // Pasted over a selection, the pasted text is selected; pasted at the caret, the caret stands behind it.
    const int pastedChars = static_cast<int>(piece.size());
    if (length > 0) {
        SetSelStart(start);
        SetSelLength(pastedChars);
    } else {
        SetSelStart(start + pastedChars);
    }
    if (FGrid->OnClipboardAfterPasteCell) FGrid->OnClipboardAfterPasteCell(this, FGrid->Col(), FGrid->Row(), Text());
}

// The editor stays inside its cell: the lines scroll in it to the caret.
void TVexInplaceEdit::HoldLines(const std::string& text)
{
    if (FHoldsLines || text.find_first_of("\r\n") == std::string::npos || FGrid->EditControl() == edPassword) return;
    FHoldsLines = true;
    // The new window takes the focus the old one had.
    const bool focused = Focused();
    RecreateWnd();
    if (focused && CanFocus()) SetFocus();
    // The text of lines starts at the top of the cell.
    SetBounds(Left(), Top(), Width(), Height());
}

void TVexInplaceEdit::WMCopyOrCut(TMessage& m)
{
    bool allow = true;
    const auto& event = m.Msg == WM_CUT ? FGrid->OnClipboardCut : FGrid->OnClipboardCopy;
    if (event) event(this, SelText(), allow);
    if (allow) TInplaceEdit::Dispatch(m);
}

void TVexInplaceEdit::DblClick()
{
    TInplaceEdit::DblClick();
    if (FGrid->OnDblClickCell) FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
}

// ---- Focus

void TVexInplaceEdit::DoEnter()
{
    TInplaceEdit::DoEnter();
    FGotFocus = true;
    P::EditorFocused(FGrid);
    FLengthLimit = P::EditLimit(FGrid);
    const bool byClick = P::TakeClickStart(FGrid);
    if (IsMasked() && !byClick && FGrid->Navigation()->ImproveMaskSel()) {
        SetSelStart(0);
        SetSelLength(1);
        return;
    }
    if (!FGrid->Navigation()->EditSelectAll())
        SetSelStart(EditTextLength(Text()));
    else
        SelectAll();
    if (byClick) P::PlaceCaretAtClick(FGrid, this);
}

void TVexInplaceEdit::DoExit()
{
    P::ClearStartChar(FGrid);
    if (FGrid->LookupHistory() && !Text().empty() && FGrid->LookupItems()->IndexOf(Text()) < 0)
        FGrid->LookupItems()->Add(Text());
    FGrid->EditFormulaMode(false);
    const bool toElsewhere = FindFocusedControl() != FGrid;
    if (toElsewhere && P::ValidationWaits(FGrid) && !FAltBack) {
        FGrid->ValidateCell(Text());
        ShowText(P::CurrentCell(FGrid));
    }
    TInplaceEdit::DoExit();
    if (FAltBack) return;
    if (toElsewhere) P::EditLeftGrid(FGrid);
    FGrid->EditCaretNotification(Text(), TPoint(-1, -1), -1);
    if (FGotFocus) {
        FGotFocus = false;
        FGrid->EditingDone(FGrid->RealColIndex(FColE), FRowE);
    }
}
