#include "grid/view/GridCombo.h"

#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellNavigation.h"
#include "grid/view/GridEditorProtocol.h"
#include "grid/view/LookupCompletion.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <utility>

using GridEditorKeys::OneOf;
using P = TGridEditorProtocol;

TGridCombo::TGridCombo(TComponent* AOwner) : TZodComboBox(AOwner), FGrid(P::GridOf(AOwner)) { SetButtonWidth(16); }

void TGridCombo::SizeDropDownWidth()
{
    int w = Width();
    TCanvas* canvas = FGrid->Canvas();
    const bool scrollBar = ItemCount() > DropDownCount();
    for (int i = 0; i < ItemCount(); ++i) {
        const int t = canvas->TextWidth(Items()->Strings(i));
        // 25 px leave room for the list's scroll bar as well as its frame.
        if (scrollBar) {
            if (t > w - 25) w = t + 25;
        } else if (t > w - 5) {
            w = t + 8;
        }
    }
    Perform(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(w), 0);
}

void TGridCombo::Change()
{
    TZodComboBox::Change();
    P::ReportChange(FGrid, Text());
}

void TGridCombo::Select()
{
    TZodComboBox::Select();
    ReportPick();
}

// The grid hears of a picked item with the cell's real column.
void TGridCombo::ReportPick()
{
    const int index = ItemIndex();
    if (index < 0 || index >= ItemCount()) return;
    const int col = FGrid->RealColIndex(FGrid->Col()), row = FGrid->Row();
    const std::string text = Items()->Strings(index);
    if (FGrid->OnComboChange) FGrid->OnComboChange(FGrid, col, row, index, text);
    if (FGrid->OnComboObjectChange) FGrid->OnComboObjectChange(FGrid, col, row, index, text, Items()->Objects(index));
}

void TGridCombo::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_WANTSPECIALKEY: CMWantSpecialKey(m); return;
    case WM_MOUSEWHEEL: WMMouseWheel(m); return;
    default: TZodComboBox::Dispatch(m); return;
    }
}

// Return and Escape end the edit rather than pressing a dialog's buttons; Tab leaves through the grid when it
// wants Tab.
void TGridCombo::CMWantSpecialKey(TMessage& m)
{
    DefaultHandler(m);
    P::WantSpecialKey(FGrid, m, true);
}

void TGridCombo::WMMouseWheel(TMessage& m)
{
    const TWMMouseWheel w(m);
    int index = ItemIndex();
    if (w.WheelDelta() < 0)
        index = std::min(index + 1, ItemCount() - 1);
    else if (w.WheelDelta() > 0)
        index = std::max(index - 1, 0);
    if (index >= 0 && index != ItemIndex()) {
        SetItemIndex(index);
        if (FGrid->OnEditChange)
            FGrid->OnEditChange(FGrid, FGrid->RealColIndex(FGrid->Col()), FGrid->Row(), Items()->Strings(index));
        ReportPick();
    }
    m.Result = 0;
}

std::optional<std::string> TGridCombo::LeavingText()
{
    // A list combo on which nothing was picked keeps the cell as it is.
    return Style() == csDropDownList && ItemIndex() < 0 ? P::CurrentCell(FGrid) : Text();
}

void TGridCombo::ShowCellText(const std::string& text)
{
    // A text the list lacks selects nothing (Escape after a pick too): closing then leaves the cell's text alone.
    if (Style() == csDropDownList) {
        SetItemIndex(Items()->IndexOf(text));
    } else {
        SetText(text);
    }
}

void TGridCombo::ShowRefused(const std::string& text, uint16_t key)
{
    SetText(text);
    if (Style() != csDropDownList) {
        if (key == VK_TAB)
            SetSelStart(CodePointCount(Text()));
        else
            SelectAll();
    }
    Invalidate();
}

bool TGridCombo::BeforeDone(uint16_t& key, TShiftState shift)
{
    // A list combo or an open list closes first; Left and Right move the grid, the keys that would move in the
    // list move nothing.
    if (Style() == csDropDownList || DroppedDown()) {
        P::HideKeepingCombo(FGrid);
        if (key == VK_LEFT || key == VK_RIGHT) P::GridKeyDown(FGrid, key, shift);
        if (OneOf(key, {VK_PRIOR, VK_NEXT, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})) key = 0;
    }
    return true;
}

namespace {
// A list combo or an open list leaves by Left and Right, the typed text by the moving keys (End moves the caret).
// Escape sets the cell's text back and leaves for the grid, which validates it as it hides the editor.
constexpr TLeaveKeys ComboListLeave{
    .Keys = {VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, VK_RIGHT},
    .EscapeEnds = GridLeave::TEscapeEnds::ToGrid,
};
constexpr TLeaveKeys ComboTextLeave{
    .Keys = {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN},
    .EscapeEnds = GridLeave::TEscapeEnds::ToGrid,
};
}  // namespace

void TGridCombo::KeyDown(uint16_t& Key, TShiftState Shift)
{
    Forced = false;
    FCompleteOnKeyUp = false;
    const bool listed = Style() == csDropDownList || DroppedDown();
    WorkMode = Key != VK_BACK && Key != VK_DELETE;
    TNavigation* nav = FGrid->Navigation();

    if ((Key == VK_UP || Key == VK_DOWN) && !nav->ComboGetUpDown() && !DroppedDown()) {
        P::HideEditor(FGrid);
        {
            // The grid takes the focus without opening an editor again.
            const auto noEdit = OptionForCall(nav, &TNavigation::AlwaysEdit, &TNavigation::SetAlwaysEdit, false);
            if (FGrid->CanFocus()) FGrid->SetFocus();
        }
        P::GridKeyDown(FGrid, Key, Shift);
        Key = 0;
        return;
    }
    const bool altDown = Key == VK_DOWN && (Shift & ssAlt);  // Alt+Down opens the list
    if (altDown || P::LeaveByKey(FGrid, *this, Key, Shift, listed ? ComboListLeave : ComboTextLeave) != TLeft::Taken)
        TZodComboBox::KeyDown(Key, Shift);
}

void TGridCombo::KeyPress(char32_t& Key)
{
    P::KeyPressToGrid(FGrid, this, Key);
    if (Key == U'\r' && OnReturnKey) OnReturnKey(this);
    if (Key == 27 || Key == U'\r' || Key == U'\t') Key = 0;
    TZodComboBox::KeyPress(Key);
    // With AutoComplete the character completes as it goes in (AutoCompleteText); without it the lookup completes
    // when the key goes up. Either way only a character typed at the end of the text completes.
    FCompleteOnKeyUp = !AutoComplete() && CompletesWhenTyped(Key, SelStart(), SelLength(), CodePointCount(Text()));
}

void TGridCombo::KeyUp(uint16_t& Key, TShiftState Shift)
{
    // Walking out with the caret at either end of an editable combo's text, counted in characters.
    const TEditorWalk walk = EditorWalk(Style() == csDropDown && FGrid->Navigation()->CursorWalkEditor(), Key, Shift,
                                        SelLength(), SelStart() == 0, SelStart() == CodePointCount(Text()));
    if (walk != TEditorWalk::Stays) {
        Key = 0;
        P::WalkOut(FGrid, walk == TEditorWalk::Forward);
        return;
    }
    if (Key != VK_RETURN) TZodComboBox::KeyUp(Key, Shift);
    DoChange();
}

void TGridCombo::DoChange()
{
    // Caret keys, Backspace, Delete and characters typed before the end complete nothing: moving the caret to mend
    // a letter must not turn the text into another item.
    if (std::exchange(FCompleteOnKeyUp, false)) CompleteFromLookup();
}

void TGridCombo::AutoCompleteText()
{
    // The character comes from a key that typed (or was posted when the edit opened): it completes.
    WorkMode = true;
    if (!CompleteFromLookup()) TZodComboBox::AutoCompleteText();
}

bool TGridCombo::CompleteFromLookup()
{
    if (!WorkMode || !FGrid->Lookup() || Style() != csDropDown) return false;
    const std::string text = Text();
    const int caret = SelStart();
    const bool exact = FGrid->LookupCaseSensitive();
    // The combo's own items first; the grid's lookup list only when none of them fits.
    std::optional<TTypedCompletion> c = CompleteLookup(text, caret, *Items(), exact);
    const bool own = c.has_value();
    if (own) {
        ItemIdx = c->Index;
        ItemChange = true;
    } else {
        c = CompleteLookup(text, caret, *FGrid->LookupItems(), exact);
        if (!c) return false;
    }
    {
        const TFlagGuard quiet = P::Quiet(FGrid);
        if (own) SetItemIndex(c->Index);
        SetText(c->Text);
    }
    SetSelStart(c->TypedChars);
    SetSelLength(c->RestChars());
    return true;
}

void TGridCombo::DoEnter()
{
    TZodComboBox::DoEnter();
    if (!P::TakeClickStart(FGrid)) return;
    if (!FGrid->Navigation()->EditSelectAll() && Style() == csDropDown) SetSelStart(CodePointCount(Text()));
    P::PlaceCaretAtClick(FGrid, this);
}

void TGridCombo::DoExit()
{
    const std::string text = Text();
    if (FGrid->LookupHistory() && !text.empty() && Items()->IndexOf(text) < 0) Items()->Add(text);
    P::HideEditor(FGrid);
    TZodComboBox::DoExit();
}
