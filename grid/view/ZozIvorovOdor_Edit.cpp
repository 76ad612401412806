// In-place editing: when a cell may be edited, which editor it gets, how the editor is placed and filled, and how
// its value comes back into the cell.
// Tests: tests/grid/view/ZozIvorovOdor_EditTest.cpp, _EditEndTest.cpp, GridEditorsTest.cpp.
#include "grid/base/MarkupUtils.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/GridFormat.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellGeometry.h"
#include "grid/view/GridCombo.h"
#include "grid/view/GridDatePickers.h"
#include "grid/view/GridDropDownAccess.h"
#include "grid/view/EditLink.h"
#include "grid/view/EditorKinds.h"
#include "grid/view/GridEditorProtocol.h"
#include "grid/view/GridEditors.h"
#include "grid/view/VexRichEdit.h"
#include "grid/view/VexInplaceEdit.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

#include <cassert>
#include <charconv>
#include <system_error>

namespace {

bool IsComboKind(TEditorType kind) { return kind == edComboEdit || kind == edComboList; }
bool IsSpinKind(TEditorType kind)
{
    return kind == edSpinEdit || kind == edFloatSpinEdit || kind == edTimeSpinEdit || kind == edDateSpinEdit;
}
bool IsEditBtnKind(TEditorType kind)
{
    return kind == edEditBtn || kind == edNumericEditBtn || kind == edFloatEditBtn || kind == edMaskEditBtn;
}
bool IsUnitKind(TEditorType kind)
{
    return kind == edUnitEditBtn || kind == edNumericUnitEditBtn || kind == edFloatUnitEditBtn;
}

bool IsDateKind(TEditorType kind)
{
    return kind == edDateEdit || kind == edDateEditUpDown || kind == edTimeEdit || kind == edDateTimeEdit;
}

// The leading number of a text; tabs lead as blanks do.
int LeadingInt(const std::string& text) { return LeadingInteger(text, {.SkipTabs = true}); }

// The leading number of a plain number text ("." separates the decimals); 0 when there is none.
double LeadingFloat(const std::string& plain)
{
    const char* first = plain.data();
    const char* last = first + plain.size();
    if (first != last && *first == '+') ++first;
    double v = 0;
    const auto [end, error] = std::from_chars(first, last, v, std::chars_format::fixed);
    return error == std::errc() ? v : 0;
}

}  // namespace

uint32_t TZozIvorovOdor::FocusEditorMessage()
{
    static const uint32_t message = RegisterWindowMessage("GridFocusEditor");
    return message;
}

// ---- Where an edit stands

TEditPhase TZozIvorovOdor::EditPhase() const
{
    assert(EditStateConsistent());
    if (FValidating) return TEditPhase::Validating;
    if (FEditMode) return FSpecialEditor ? TEditPhase::Special : TEditPhase::TextEdit;
    return FEditing ? TEditPhase::Pending : TEditPhase::None;
}

bool TZozIvorovOdor::EditStateConsistent() const
{
    // An open editor is of a kind that edits, and a special editor is one of the table's kinds.
    if (FEditMode && FEditControl == edNone) return false;
    if (FEditMode && FSpecialEditor && !TEditorKinds::Find(FEditControl)) return false;
    // The grid's own editor shows only while a text kind is in edit.
    const TInplaceEdit* edit = InplaceEditor();
    if (edit && edit->Visible() && FSpecialEditor && FEditMode) return false;
    // A special editor shows exactly while it is the special one, except while its write-back hides it (FBlockKill
    // is up only then): the done notice waits for the value.
    return FEditActive == FSpecialEditor || FBlockKill;
}

// ---- The transitions of an edit: the only writers of the editing flags

void TZozIvorovOdor::EditorOpens()
{
    FEditMode = true;
    assert(EditStateConsistent());
}

void TZozIvorovOdor::EditPends()
{
    FEditing = true;
    assert(EditStateConsistent());
}

void TZozIvorovOdor::EditSettles()
{
    FEditing = false;
    assert(EditStateConsistent());
}

void TZozIvorovOdor::EditEnds()
{
    FEditMode = false;
    assert(EditStateConsistent());
}

void TZozIvorovOdor::SpecialEditorOpens()
{
    FEditMode = FEditing = FSpecialEditor = FEditActive = true;
    assert(EditStateConsistent());
}

void TZozIvorovOdor::EditorNotOpened()
{
    FEditMode = FEditing = FSpecialEditor = FEditActive = false;
    assert(EditStateConsistent());
}

void TZozIvorovOdor::SpecialEditorCloses()
{
    assert(FBlockKill);
    FEditMode = FSpecialEditor = false;
    assert(EditStateConsistent());
}

void TZozIvorovOdor::SpecialEditorClosed()
{
    FEditActive = false;
    assert(EditStateConsistent());
}

void TZozIvorovOdor::FocusSpecialEditor()
{
    if (EditPhase() == TEditPhase::Special && EditCtrl && EditCtrl->Visible() && EditCtrl->CanFocus() && FindFocusedControl() != EditCtrl)
        EditCtrl->SetFocus();
}

void TZozIvorovOdor::CreateInplaceEditors()
{
    EditCombo = MakeHiddenEditor<TGridCombo>(this);
    EditCheck = MakeHiddenEditor<TGridCheckBox>(this);
    EditBtn = MakeHiddenEditor<TGridEditBtn>(this);
    UnitEditBtn = MakeHiddenEditor<TGridUnitEditBtn>(this);
    GridButton = MakeHiddenEditor<TGridButton>(this);
    GridButton->OnClick = [this](TObject* Sender) { GridButtonClick(Sender); };
    UnitEditBtn->OnUnitChanged = [this](TObject*, const std::string& NewUnit) {
        if (OnUnitChanged) OnUnitChanged(this, Col(), Row(), NewUnit);
    };
}

TGridSpin* TZozIvorovOdor::SpinEdit()
{
    if (!FEditSpin) {
        FEditSpin = MakeHiddenEditor<TGridSpin>(this);
        FEditSpin->SetBorderStyle(bsNone);
        // Its buttons draw as on every system this runs on, which are all past Windows XP.
        FEditSpin->SetIsWinXP(true);
    }
    return FEditSpin;
}

// ---- The drop-down editors

TWinControl* TZozIvorovOdor::DropDownEditor(TEditorType kind)
{
    if (!GridDropDowns::HasEditor(kind)) return nullptr;
    TWinControl*& editor = FDropDownEditors[kind - edTrackbarDropDown];
    if (!editor) {
        editor = GridDropDowns::Make(this, kind, [this](bool header, int index) {
            const auto& event = header ? OnDropDownHeaderButtonClick : OnDropDownFooterButtonClick;
            if (event) event(this, Col(), Row(), index);
        });
        // The choice the grid itself puts into the picker on opening is no user's choice.
        if (kind == edColorPickerDropDown)
            GridDropDowns::OnSelect(editor, [this] { if (!FNoEditChange) ColorSelect(); });
        if (kind == edImagePickerDropDown)
            GridDropDowns::OnSelect(editor, [this] { if (!FNoEditChange) ImageSelect(); });
        if (auto* styled = dynamic_cast<IQexStyle*>(editor)) styled->SetComponentStyle(FStyle);
        // One made after the grid took colour tones looks like those made before.
        if (FTones.Background.BrushColor != clNone)
            if (auto* tones = dynamic_cast<IQexTones*>(editor)) tones->SetColorTones(FTones);
    }
    return editor;
}

void TZozIvorovOdor::MemoDropDownChange()
{
    if (FNoEditChange || !FEditMode || FEditControl != edMemoDropDown) return;
    SetEditText(Col(), Row(), DropDownEditor(edMemoDropDown)->Text());
}

void TZozIvorovOdor::EllipsClick(int ACol, int ARow, std::string& Value)
{
    if (OnEllipsClick) OnEllipsClick(this, ACol, ARow, Value);
}

TInplaceEdit* TZozIvorovOdor::CreateEditor() { return new TVexInplaceEdit(this); }

TVexInplaceEdit* TZozIvorovOdor::VexInplaceEdit() const { return dynamic_cast<TVexInplaceEdit*>(InplaceEditor()); }

void TZozIvorovOdor::GetEditorProp(int ACol, int ARow, TEditLink* AEditLink)
{
    if (OnGetEditorProp) OnGetEditorProp(this, ACol, ARow, AEditLink);
    if (OnGetEditorPropInt) OnGetEditorPropInt(this, ACol, ARow);
}

bool TZozIvorovOdor::EditorWantsTab() const { return (Options() & goTabs) || OnCellValidate; }

// ---- When a cell may be edited

// Cell indexes here are real columns and display rows. IsFixedCell is asked with the shown column, as the painter
// asks it, so both agree on which cells are fixed when columns are hidden.
bool TZozIvorovOdor::CellAcceptsEdit(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0 || ARow >= RowCount()) return false;
    const TPoint base = BaseCell(ACol, ARow);
    bool canModify = true;
    CanModifyCell(base.X, base.Y, canModify);
    if (!canModify) return false;
    bool fixed = false;
    IsFixedCell(DisplColIndex(base.X), base.Y, fixed);
    return !fixed && base.Y >= FixedRows();
}

bool TZozIvorovOdor::IsEditable(int ACol, int ARow)
{
    const bool editing = (Options() & goEditing) || FMouseActions->RangeSelectAndEdit() || FEditDisable;
    return editing && CellAcceptsEdit(ACol, ARow);
}

bool TZozIvorovOdor::CanEditShow()
{
    if (FValidating) return false;
    if (!TBaseGrid::CanEditShow() || Row() < FixedRows() || Col() < FixedCols()) return false;
    const TPoint base = BaseCell(RealCol(), Row());
    if (!CellAcceptsEdit(base.X, base.Y)) return false;
    if (!FEditMode && HasClickControl(base.X, base.Y)) return false;
    bool result = true;
    if (!FEditMode) {
        FNoEditChange = true;
        FCellCache = GetCellEx(base.X, base.Y);
        SaveOldCellValue(Col(), Row());
        FEditControl = FDefaultEditor;
        GetCellEditor(base.X, base.Y, FEditControl);
        if (FEditControl == edNone) return false;
        EditorOpens();
        if (!TEditorKinds::Find(FEditControl)) {
            FShowEditProcess = true;
        } else {
            ShowEditControl(DisplColIndex(base.X), base.Y);
            FEntered = true;
            if (FocusHelper()->Enabled()) {
                FocusBorderGrid = this;
                ShowFocusBorder(CellRect(Col(), Row()));
            }
            result = false;
        }
    } else if (EditPhase() == TEditPhase::Special) {
        result = false;  // the special editor is the editor now
    }
    if (result) {
        FEntered = true;
        EditPends();
        if (FocusHelper()->Enabled()) {
            FocusBorderGrid = this;
            ShowFocusBorder(CellRect(Col(), Row()));
        }
    }
    return result;
}

void TZozIvorovOdor::ShowInplaceEdit()
{
    const TPoint base = BaseCell(RealCol(), Row());
    if (HasClickControl(base.X, base.Y)) return;
    if (Row() < TopRow()) SetTopRow(Row());
    if (Col() < LeftCol()) SetLeftCol(Col());
    FEditText = GetCellEx(base.X, base.Y);
    ShowEditor();
}

void TZozIvorovOdor::ShowCellEdit() { Perform(WM_KEYDOWN, VK_F2, 0); }

// ---- The special editors

void TZozIvorovOdor::ShowEditControl(int ACol, int ARow)
{
    SpecialEditorOpens();
    TEditorPlace at;
    at.Col = ACol;
    at.Row = ARow;
    at.RealCol = RealColIndex(ACol);
    at.R = CellRect(ACol, ARow);
    at.W = at.R.Right - at.R.Left - 1;
    // Right to left the cell's vertical line is at its left edge: the editor starts right of it.
    if (UseRightToLeftAlignment()) at.R.Left += 1;
    at.H = at.R.Bottom - at.R.Top - 1;
    // The editor looks like the cell it covers.
    TCellLook look = CellLook(ACol, Row());
    at.Color = look.Brush.Color();
    at.Font = &look.Font;
    EditCtrl = nullptr;
    if (FEditControl != edCustom) FLastValidation = true;
    at.Text = GetEditText(ACol, Row());
    // A focus hand-back of an earlier edit's popup that never came is no business of this edit.
    FInvokedFocusChange = false;
    FEditorCellRect = at.R;
    if (const TEditorKinds::TKind* kind = TEditorKinds::Find(FEditControl)) EditCtrl = kind->Open(*this, at);
    FStartEditChar = 0;
}

void TZozIvorovOdor::PlaceOpenEditor()
{
    if (!FEditMode || !FSpecialEditor || !EditCtrl || EditCtrl->Parent() != this) return;
    const TRect now = CellRect(Col(), Row());
    const TRect was = FEditorCellRect;
    if (now == was) return;
    FEditorCellRect = now;
    // Each kind sits over the cell in its own way (the push button covers the lines too): the editor keeps its
    // place relative to the cell. Its height is its own (the rich edit grows the row to its text).
    const TRect b = EditCtrl->BoundsRect();
    EditCtrl->SetBounds(b.Left + now.Left - was.Left, b.Top + now.Top - was.Top,
                        std::max(0, b.Width() + now.Width() - was.Width()), b.Height());
}

// ---- The kinds

const TZozIvorovOdor::TEditorKinds::TKind* TZozIvorovOdor::TEditorKinds::Find(TEditorType kind)
{
    static const TKind kinds[] = {
        {[](TEditorType k) { return k == edDataCheckBox; }, OpenDataCheckBox, CloseDataCheckBox},
        {IsComboKind, OpenCombo, CloseCombo},
        {IsSpinKind, OpenSpin, CloseSpin},
        {IsEditBtnKind, OpenEditBtn, CloseEditBtn},
        {IsUnitKind, OpenUnitEditBtn, CloseUnitEditBtn},
        {[](TEditorType k) { return k == edCheckBox; }, OpenCheckBox, CloseCheckBox},
        {[](TEditorType k) { return k == edButton; }, OpenButton, CloseButton},
        {GridDropDowns::HasEditor, OpenDropDown, CloseDropDown},
        {IsDateKind, OpenDate, CloseDate},
        {[](TEditorType k) { return k == edCustom; }, OpenLink, CloseLink},
        {[](TEditorType k) { return k == edRichEdit; }, OpenRich, CloseRich},
    };
    for (const TKind& k : kinds)
        if (k.Serves(kind)) return &k;
    return nullptr;
}

void TZozIvorovOdor::TEditorKinds::PlaceOver(const TEditorPlace& at, TWinControl* editor)
{
    editor->SetBounds(at.R.Left, at.R.Top, at.W, at.H);
    editor->SetEnabled(true);
    editor->SetVisible(true);
    if (at.Color != clNone) editor->SetColor(at.Color);
    if (at.Font) editor->SetFont(at.Font);
}

void TZozIvorovOdor::TEditorKinds::ShowOver(TZozIvorovOdor& g, const TEditorPlace& at, TWinControl* editor)
{
    PlaceOver(at, editor);
    g.FocusEditor(editor);
}

void TZozIvorovOdor::TEditorKinds::PutAway(TWinControl* editor)
{
    editor->SetEnabled(false);
    editor->SetVisible(false);
}

// Nothing to place: the box drawn in the cell is toggled by the click and key handling.
TWinControl* TZozIvorovOdor::TEditorKinds::OpenDataCheckBox(TZozIvorovOdor&, const TEditorPlace&) { return nullptr; }

// Nothing to write back: the toggle wrote the cell.
void TZozIvorovOdor::TEditorKinds::CloseDataCheckBox(TZozIvorovOdor&, int, int) {}

TWinControl* TZozIvorovOdor::TEditorKinds::OpenCombo(TZozIvorovOdor& g, const TEditorPlace& at)
{
    TGridCombo* combo = g.EditCombo;
    const TFlagGuard quiet(g.FNoEditChange);
    combo->SetDropDownCount(g.FControlLook->DropDownCount());
    g.GetEditorProp(at.RealCol, g.Row(), g.FEditLink);
    combo->SetDroppedDown(false);
    if (g.FEditControl == edComboEdit) {
        combo->SetStyle(csDropDown);
        combo->SetMaxLength(g.FMaxComboLength);
        combo->SetText(at.Text);
        if (g.FComboIdx != -1 && combo->ItemIndex() < 0) combo->SetItemIndex(g.FComboIdx);
    } else {
        combo->SetStyle(csDropDownList);
        // A text that is not in the list selects nothing: leaving the cell then keeps its text.
        int index = combo->Items()->IndexOf(g.GetCellEx(at.RealCol, at.Row));
        if (index < 0) index = combo->Items()->IndexOf(at.Text);
        if (index < 0) index = g.FComboIdx;
        combo->SetItemIndex(index);
    }
    ShowOver(g, at, combo);
    // The selection field is as high as the cell leaves it.
    if (g.FEditControl == edComboEdit) combo->Perform(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), at.H - 6);
    // The flat combo goes with the grid's flat looks; the classic and standard looks keep the raised one.
    const bool flat = g.FLook == glSoft || g.FLook == glQex || g.FLook == glXP || g.FLook == glListView ||
                      g.FLook == glVista || g.FLook == glWin7 || g.FLook == glOffice2007;
    combo->SetFlat(flat);
    combo->SetEtched(flat);
    if (g.FNavigation->AutoComboDropSize()) combo->SizeDropDownWidth();
    else if (combo->DropWidth() > 0) combo->Perform(CB_SETDROPPEDWIDTH, combo->DropWidth(), 0);
    if (g.FEditControl == edComboEdit) {
        if (g.FNavigation->EditSelectAll()) combo->SelectAll();
        else combo->SetSelStart(CodePointCount(combo->Text()));
    }
    if (g.FMouseActions->DirectComboDrop() || g.FControlLook->DropDownAlwaysVisible()) combo->SetDroppedDown(true);
    // A combo opened by the press that selected its cell tells of that selection now.
    if (g.FMouseActions->DirectEdit() && g.FMouseActions->DirectComboDrop()) {
        const TGridRect sel = g.Selection();
        g.SelectionChanged(sel.Left, sel.Top, sel.Right, sel.Bottom);
    }
    return combo;
}

void TZozIvorovOdor::TEditorKinds::CloseCombo(TZozIvorovOdor& g, int rc, int row)
{
    TGridCombo* combo = g.EditCombo;
    // A list combo on which nothing was picked writes nothing.
    if (g.FEditControl == edComboEdit || combo->ItemIndex() >= 0) g.SetCellFromEditor(rc, row, combo->Text());
    PutAway(combo);
}

TWinControl* TZozIvorovOdor::TEditorKinds::OpenSpin(TZozIvorovOdor& g, const TEditorPlace& at)
{
    TGridSpin* spin = g.SpinEdit();
    const TFlagGuard quiet(g.FNoEditChange);
    spin->ReCreate();
    PlaceOver(at, spin);
    spin->SetExcelStyleDecimalSeparator(g.ExcelStyleDecimalSeparator());
    g.GetEditorProp(at.RealCol, g.Row(), g.FEditLink);
    switch (g.FEditControl) {
    case edSpinEdit: {
        spin->SetSpinType(sptNormal);
        // A number as the grid reads a cell opens as its whole-number part ("1.234,50" as 1234); any other
        // text with the number it starts with.
        int value = 0;
        spin->SetValue(TrySpinTextToInt(at.Text, value) ? value : LeadingInt(at.Text));
        break;
    }
    case edFloatSpinEdit:
        spin->SetSpinType(sptFloat);
        spin->SetFloatValue(LeadingFloat(NormalizeNumberText(at.Text)));
        break;
    case edTimeSpinEdit:
        spin->SetSpinType(sptTime);
        spin->SetText(at.Text);
        break;
    default: {
        spin->SetSpinType(sptDate);
        // The spin edit reads its own date texts; an empty one is today.
        spin->SetText(at.Text);
        if (Trim(at.Text).empty()) spin->SetDateValue(Now());
        break;
    }
    }
    spin->KeepOpeningText();
    spin->ShowTextStart();
    g.FocusEditor(spin);
    // A press on one half of the cell's spin button steps the value once.
    if (g.FSpinUpClick) spin->UpClick(spin);
    else if (g.FSpinDnClick) spin->DownClick(spin);
    g.FSpinUpClick = g.FSpinDnClick = false;
    return spin;
}

void TZozIvorovOdor::TEditorKinds::CloseSpin(TZozIvorovOdor& g, int rc, int row)
{
    TGridSpin* spin = g.FEditSpin;
    // A value the user left as it opened keeps the cell's own text (its separators, its range, its format), and so
    // does a text that is no value ("abc", or "12.5" where "." groups thousands): no minimum stands in for it.
    if (!spin->TextChanged() || !spin->TextIsValue()) {
    } else if (spin->AllowEmptyValue() && Trim(spin->Text()).empty()) {
        g.SetCellEx(rc, row, "");
    } else {
        switch (g.FEditControl) {
        case edSpinEdit: g.SetCellFromEditor(rc, row, IntToStr(spin->Value())); break;
        case edFloatSpinEdit: {
            // Through the cell's float format, as Floats writes it; a format that fails keeps the text.
            std::string text = spin->Text();
            try {
                std::string format = g.FFloatFormat;
                g.GetFloatFormat(rc, row, format);
                text = FormatTyped(format, {spin->FloatValue()});
            } catch (const Exception&) {
            }
            g.SetCellFromEditor(rc, row, text);
            break;
        }
        // A stepped date keeps the cell's time of day.
        case edDateSpinEdit: g.SetCellFromEditor(rc, row, WithTimeOfDay(spin->Text(), g.OriginalCellValue())); break;
        default: g.SetCellFromEditor(rc, row, spin->Text()); break;
        }
    }
    PutAway(spin);
}

TWinControl* TZozIvorovOdor::TEditorKinds::OpenEditBtn(TZozIvorovOdor& g, const TEditorPlace& at)
{
    TGridEditBtn* edit = g.EditBtn;
    const TFlagGuard quiet(g.FNoEditChange);
    edit->RecreateWnd();
    edit->SetMaxLength(g.GetEditLimit());
    edit->SetEditMask(g.FEditControl == edMaskEditBtn ? g.GetEditMask(at.Col, g.Row()) : std::string());
    edit->SetText(at.Text);
    ShowOver(g, at, edit);
    return edit;
}

void TZozIvorovOdor::TEditorKinds::CloseEditBtn(TZozIvorovOdor& g, int rc, int row)
{
    g.SetCellFromEditor(rc, row, g.EditBtn->Text());
    PutAway(g.EditBtn);
}

TWinControl* TZozIvorovOdor::TEditorKinds::OpenUnitEditBtn(TZozIvorovOdor& g, const TEditorPlace& at)
{
    TGridUnitEditBtn* edit = g.UnitEditBtn;
    const TFlagGuard quiet(g.FNoEditChange);
    edit->RecreateWnd();
    edit->SetMaxLength(g.GetEditLimit());
    edit->ShowValue(at.Text);
    g.GetEditorProp(at.RealCol, g.Row(), nullptr);
    ShowOver(g, at, edit);
    return edit;
}

void TZozIvorovOdor::TEditorKinds::CloseUnitEditBtn(TZozIvorovOdor& g, int rc, int row)
{
    g.SetCellFromEditor(rc, row, g.UnitEditBtn->Text() + g.UnitEditBtn->UnitID());
    PutAway(g.UnitEditBtn);
}

TWinControl* TZozIvorovOdor::TEditorKinds::OpenCheckBox(TZozIvorovOdor& g, const TEditorPlace& at)
{
    TGridCheckBox* check = g.EditCheck;
    check->ReCreate();
    check->SetCaption(at.Text);
    check->SetState(cbUnchecked);
    // The cell's colour, the box's own font.
    TEditorPlace over = at;
    over.Font = nullptr;
    g.FStartEditChar = 0;
    PlaceOver(over, check);
    // Box and caption stand centred on the line where the cell draws its text (the first line of a text laid out in
    // lines), as the text edit's line does; the box's width moves the caption to the right.
    const TGridEditorProtocol::TOneLinePlace line = TGridEditorProtocol::OneLinePlace(
        &g, check, at.Font ? at.Font : g.Font(), g.WordWrap() || g.Multilinecells());
    check->SetBounds(check->Left(), check->Top() + line.Top, check->Width(), line.Bottom - line.Top);
    g.FocusEditor(check);
    return check;
}

void TZozIvorovOdor::TEditorKinds::CloseCheckBox(TZozIvorovOdor& g, int, int) { PutAway(g.EditCheck); }

TWinControl* TZozIvorovOdor::TEditorKinds::OpenButton(TZozIvorovOdor& g, const TEditorPlace& at)
{
    TGridButton* button = g.GridButton;
    button->ReCreate();
    button->SetCaption(at.Text);
    // The button covers the cell's lines too, in its own look.
    TEditorPlace over = at;
    over.R.Left -= 1;
    over.R.Top -= 1;
    over.W += 2;
    over.H += 2;
    over.Color = clNone;
    over.Font = nullptr;
    g.FStartEditChar = 0;
    ShowOver(g, over, button);
    return button;
}

void TZozIvorovOdor::TEditorKinds::CloseButton(TZozIvorovOdor& g, int, int) { PutAway(g.GridButton); }

TWinControl* TZozIvorovOdor::TEditorKinds::OpenDropDown(TZozIvorovOdor& g, const TEditorPlace& at)
{
    TWinControl* editor = g.DropDownEditor(g.FEditControl);
    // The track bar starts at the text's leading number, as the spin edit does.
    const std::string text = g.FEditControl == edTrackbarDropDown ? IntToStr(LeadingInt(at.Text)) : at.Text;
    const TCellType type = g.GetCellType(at.RealCol, g.Row());
    {
        const TFlagGuard quiet(g.FNoEditChange);
        // The application's editor properties may give the grid drop-downs another colour.
        if (g.FEditControl == edVexGridDropDown || g.FEditControl == edGridDropDown) editor->SetColor(at.Color);
        g.GetEditorProp(at.RealCol, g.Row(), g.FEditLink);
        // A shape cell's colour is the shape's.
        const TColor cellColor =
            type == ctShape ? g.GetShapeColor(at.RealCol, g.Row()) : g.Colors(at.RealCol, g.Row());
        GridDropDowns::Open(editor, g.FEditControl, g.FControlLook->DropDownHeader(), g.FControlLook->DropDownFooter(),
                            Bounds(at.R.Left, at.R.Top, at.W, at.H), text, cellColor, at.Color);
        if (g.FEditControl == edImagePickerDropDown && (type == ctImageList || type == ctDataImage)) {
            int index = -1;
            if (type == ctDataImage)
                index = g.Ints(at.RealCol, g.Row());
            else
                g.GetImageIdx(at.RealCol, g.Row(), index);
            GridDropDowns::ShowImages(editor, g.FGridImages, index);
        }
        GridDropDowns::KeepOpeningValue(editor);
        g.FocusEditor(editor);
        // As the text edit: a typed character replaces the text (EditSelectAll), F2 and Return go to its end.
        GridDropDowns::Focused(editor, g.FEditControl, g.FNavigation->EditSelectAll() && g.FStartEditChar != 0,
                               g.FMouseActions->DirectComboDrop());
    }
    // From here on the picker holds the user's input, as the text edit does once it has the focus.
    g.FNoEditChange = false;
    return editor;
}

void TZozIvorovOdor::TEditorKinds::CloseDropDown(TZozIvorovOdor& g, int rc, int row)
{
    TColor color = clNone;
    int index = -1;
    TWinControl* editor = g.DropDownEditor(g.FEditControl);
    std::string text = GridDropDowns::Close(editor, g.FEditControl, color, index);
    const TCellType type = g.GetCellType(rc, row);
    // A picker left on the colour or image it opened with (Escape takes a pick back) leaves the cell alone.
    if (!GridDropDowns::Picked(editor)) {
    } else if (g.FEditControl == edColorPickerDropDown) {
        if (g.OnColorSelected) g.OnColorSelected(&g, rc, row, color, text);
        g.SetCellFromEditor(rc, row, text);
        if (type == ctShape)
            g.SetShapeColor(rc, row, color);
        else
            g.SetColors(rc, row, color);
    } else if (g.FEditControl == edImagePickerDropDown) {
        if (g.OnImageSelected) g.OnImageSelected(&g, rc, row, index);
        // An image-list cell keeps its text: only its picture changes.
        if (type == ctImageList) g.SetImageIdx(rc, row, index);
        if (type == ctDataImage) g.SetCellFromEditor(rc, row, IntToStr(index));
    } else {
        g.SetCellFromEditor(rc, row, text);
    }
}

// Focuses a special editor and replays the character that started the edit into it.
void TZozIvorovOdor::FocusEditor(TWinControl* editor)
{
    if (editor->CanFocus()) editor->SetFocus();
    // The press that opened the editor is not over yet, and what follows it takes the focus again: the editor
    // takes it once more after the press.
    if (HandleAllocated()) PostMessage(Handle(), FocusEditorMessage(), 0, 0);
    if (FStartEditChar != 0) PostMessage(editor->Handle(), WM_CHAR, FStartEditChar, 0);
}

void TZozIvorovOdor::HideEditControl(int ACol, int ARow) { CloseEditControl(ACol, ARow, true); }

void TZozIvorovOdor::CloseEditControl(int ACol, int ARow, bool tellDone)
{
    if (HasState(csDestroying)) return;
    FStartEditChar = 0;
    // Nothing to write back unless a special editor is open; hiding one may report back here during its write-back.
    if (!FEditMode || !FSpecialEditor) return;
    const TFlagGuard blockKill(FBlockKill);
    SpecialEditorCloses();
    const int rc = RealColIndex(ACol);
    TEditorKinds::Find(FEditControl)->Close(*this, rc, ARow);
    EditCtrl = nullptr;
    if (tellDone && FEditControl != edNormal && FEditActive) EditingDone(rc, ARow);
    SpecialEditorClosed();
}

void TZozIvorovOdor::HideInplaceEdit() { EndEdit(true); }

void TZozIvorovOdor::EndEdit(bool tellDone)
{
    if (!FEditMode) return;
    HideEditor();
    CloseEditControl(Col(), Row(), tellDone);
    EditEnds();
    SelectCell(Col(), Row());
}

void TZozIvorovOdor::DoneInplaceEdit(uint16_t Key, TShiftState Shift)
{
    {
        const TFlagGuard blockFocus(FBlockFocus);
        EditSettles();
        HideInplaceEdit();
        // A refused value opened the editor on its cell again: the key moves nothing.
        if (FEditMode) return;
        if (FNavigation->AppendOnArrowDown() && Key == VK_DOWN && IsLastNormalRow()) AutoAppendRow();
        if (Key == VK_TAB || Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN) {
            uint16_t k = Key;
            KeyDown(k, Shift);
        }
        // The page keys and Ctrl+Home and Ctrl+End move as on the grid itself; a plain Home or End ends the edit
        // where it is.
        if (Key == VK_PRIOR || Key == VK_NEXT || ((Key == VK_HOME || Key == VK_END) && (Shift & ssCtrl)))
            Perform(WM_KEYDOWN, Key, 0);
        const auto noEdit =
            OptionForCall(FNavigation.get(), &TNavigation::AlwaysEdit, &TNavigation::SetAlwaysEdit, false);
        if (CanFocus()) SetFocus();
        if (Key == VK_RETURN) MoveToNextEditCell(Col(), Row(), false, true, true, false, true);
    }
}

void TZozIvorovOdor::EditingDone(int ACol, int ARow)
{
    if (OnEditingDone) OnEditingDone(this, ACol, ARow);
    EditEnds();
    static const uint32_t gridEditDone = RegisterWindowMessage("GridEditDone");
    if (HandleAllocated()) PostMessage(Handle(), gridEditDone, static_cast<WPARAM>(ACol), ARow);
}

// ---- Between cell and editor

void TZozIvorovOdor::SetCellFromEditor(int ACol, int ARow, const std::string& Value)
{
    SetEditText(DisplColIndex(ACol), ARow, Value);
    SetCellEx(ACol, ARow, Value);
}

void TZozIvorovOdor::SetEditText(int ACol, int ARow, const std::string& Value)
{
    const TPoint base = BaseCell(RealColIndex(ACol), ARow);
    TBaseGrid::SetEditText(base.X, base.Y, Value);
}

std::string TZozIvorovOdor::GetEditText(int ACol, int ARow)
{
    FNoEditChange = true;
    const int rc = RealColIndex(ACol);
    if (TVexInplaceEdit* edit = VexInplaceEdit()) {
        // The alignment the cell is painted with, so the edit's text stands where the cell's stood.
        TAlignment ha = taLeftJustify;
        TVAlignment va = FVAlignment;
        CalcCellAlignment(rc, ARow, ha, va);
        if (edit->VAlign() != (ha == taRightJustify)) edit->SetVAlign(ha == taRightJustify);
    }
    const TPoint base = BaseCell(rc, ARow);
    const std::string text = TBaseGrid::GetEditText(base.X, base.Y);
    return FEditWithTags ? text : StripMarkupTags(text);
}

void TZozIvorovOdor::RestoreOriginalCellValue() { SetCellEx(RealCol(), Row(), FCellCache); }

// ---- The combo editor's list

void TZozIvorovOdor::ClearComboString() { EditCombo->Items()->Clear(); }

void TZozIvorovOdor::AddComboString(const std::string& s) { EditCombo->Items()->Add(s); }

void TZozIvorovOdor::AddComboStringObject(const std::string& s, TObject* AObject)
{
    EditCombo->Items()->AddObject(s, AObject);
}

bool TZozIvorovOdor::RemoveComboString(const std::string& s)
{
    const int i = EditCombo->Items()->IndexOf(s);
    if (i < 0) return false;
    EditCombo->Items()->Delete(i);
    return true;
}

bool TZozIvorovOdor::SetComboSelectionString(const std::string& s)
{
    const int i = EditCombo->Items()->IndexOf(s);
    if (i < 0) return false;
    FComboIdx = i;
    return true;
}

int TZozIvorovOdor::GetComboCount() const { return EditCombo->Items()->Count(); }

void TZozIvorovOdor::SetComboIndex(int ACol, int ARow, int Value)
{
    GetEditorProp(ACol, ARow, nullptr);
    if (Value >= 0 && Value < EditCombo->Items()->Count()) SetCellEx(ACol, ARow, EditCombo->Items()->Strings(Value));
}

int TZozIvorovOdor::GetComboIndex(int ACol, int ARow)
{
    GetEditorProp(ACol, ARow, nullptr);
    return EditCombo->Items()->IndexOf(GetCellEx(ACol, ARow));
}

// ---- Focus

void TZozIvorovOdor::DoEnter()
{
    if (FBlockFocus) return;
    const TScopeExit saveOld([this] { SaveOldCellValue(Col(), Row()); });
    TBaseGrid::DoEnter();
    if ((Options() & goEditing) || FMouseActions->RangeSelectAndEdit()) SelectCell(Col(), Row());
}

void TZozIvorovOdor::WMCommand(TMessage& m)
{
    // The sender hears its own notification first (the combo reports a picked item there).
    TBaseGrid::Dispatch(m);
    const auto code = static_cast<uint16_t>(m.WParam >> 16);
    if (code == EN_CHANGE) WriteThroughEdit(reinterpret_cast<TWinControl*>(m.LParam));
    const bool fromCombo = EditCombo && m.LParam == reinterpret_cast<LPARAM>(static_cast<TWinControl*>(EditCombo));
    if (fromCombo && code == CBN_EDITCHANGE && FEditMode) {
        const int index = EditCombo->ItemIndex();
        const bool listed = index >= 0 && index < EditCombo->Items()->Count();
        const std::string text = listed ? EditCombo->Items()->Strings(index) : EditCombo->Text();
        if (OnComboChange) OnComboChange(this, RealCol(), Row(), index, text);
        if (OnComboObjectChange)
            OnComboObjectChange(this, RealCol(), Row(), index, text, listed ? EditCombo->Items()->Objects(index) : nullptr);
    }
    if (fromCombo && code == CBN_CLOSEUP) {
        if (FMouseActions->DirectComboClose() && FEditMode) {
            // Closing the list is the end of the edit: the pick goes into the cell at once.
            const int index = EditCombo->ItemIndex();
            if (index >= 0 && index < EditCombo->Items()->Count()) EditCombo->SetText(EditCombo->Items()->Strings(index));
            FEditControl = edComboEdit;
            {
                const auto noDirectEdit = OptionForCall(FMouseActions.get(), &TMouseActions::DirectEdit,
                                                        &TMouseActions::SetDirectEdit, false);
                HideInplaceEdit();
            }
            if (CanFocus()) SetFocus();
        }
        ComboCloseUp(RealCol(), Row());
    }
    if (fromCombo && code == CBN_DROPDOWN) ComboDropDown(RealCol(), Row());
    // A combo box that an editor link edits with reports its changes as the grid's own combo does.
    auto* linkCombo = FEditLink && FEditMode && FEditControl == edCustom
                          ? dynamic_cast<TCustomComboBox*>(FEditLink->GetEditControl())
                          : nullptr;
    if (linkCombo && m.LParam == reinterpret_cast<LPARAM>(static_cast<TWinControl*>(linkCombo)) && OnComboChange &&
        (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) {
        const int index = linkCombo->ItemIndex();
        const bool listed = index >= 0 && index < linkCombo->Items()->Count();
        OnComboChange(this, Col(), Row(), index, listed ? linkCombo->Items()->Strings(index) : std::string());
    }
}

// The text typed in the text edit shows in the cell as it is typed; the program's own setting of the editor's text
// (loading, a refused value shown again, Escape) writes nothing.
void TZozIvorovOdor::WriteThroughEdit(TWinControl* sender)
{
    TVexInplaceEdit* edit = VexInplaceEdit();
    if (!FShowEditProcess || !FEditMode || FNoEditChange || FSpecialEditor || !edit || sender != edit ||
        !edit->Visible())
        return;
    const TPoint base = BaseCell(RealCol(), Row());
    if (base.Y < 0 || base.Y >= RowCount() || GetCellEx(base.X, base.Y) == edit->Text()) return;
    SetEditText(Col(), Row(), edit->Text());
}

void TZozIvorovOdor::WMSetFocus(TMessage& m)
{
    TBaseGrid::Dispatch(m);
    // An editor's popup handed the focus back itself: nothing to reopen or repaint for it.
    if (FInvokedFocusChange) {
        FInvokedFocusChange = false;
        return;
    }
    const int rc = RealCol(), row = Row();
    if (rc < 0 || row < 0 || row >= RowCount()) return;
    if (TCellGraphic* g = GetCellGraphic(rc, row); g && IsCheckKind(g->CellType())) return;
    // The focus came back from the rich edit: its edit is over.
    if (FInplaceRichEdit && FInplaceRichEdit->Visible()) HideInplaceEdit();
    // With AlwaysEdit the editor opens again; true when the text edit did.
    auto reopen = [&]() -> bool {
        const bool shown = Col() >= LeftCol() && Col() < LeftCol() + VisibleColCount() && row >= TopRow() &&
                           row < TopRow() + VisibleRowCount();
        bool canModify = true;
        CanModifyCell(rc, row, canModify);
        if (!FNavigation->AlwaysEdit() || !canModify || FEditMode) return false;
        if (TVexInplaceEdit* edit = VexInplaceEdit()) {
            const bool fromEdit = edit->HandleAllocated() && m.WParam == reinterpret_cast<WPARAM>(edit->Handle());
            const bool moving = GridState() == gsRowMoving || GridState() == gsColMoving;
            if (fromEdit || moving || FEditControl != edNormal) return false;
            if (shown) {
                ShowInplaceEdit();
            } else {
                // No scroll: a click that gave the focus must find its cell where it was. The edit shows when
                // its cell comes into view.
                const TPoint base = BaseCell(rc, row);
                if (HasClickControl(base.X, base.Y)) return false;
                FEditText = GetCellEx(base.X, base.Y);
                ShowEditor();
            }
            m.Result = 0;
            return true;
        }
        if (!shown) return false;
        if (!FMouseActions->DirectEdit() && !FControlLook->DropDownAlwaysVisible() && HasComboBox(rc, row))
            ShowInplaceEdit();
        return false;
    };
    if (!reopen() && IsMergedCell(rc, row)) RepaintCell(Col(), row);
}

void TZozIvorovOdor::WMKillFocus(TMessage& m)
{
    // Hiding an editor during its write-back moves the focus; that is no leaving of the grid.
    if (FBlockKill) {
        m.Result = 1;
        return;
    }
    TBaseGrid::Dispatch(m);
    if (IsMergedCell(RealCol(), Row())) RepaintCell(Col(), Row());
    if (FCtrlDown) {
        FCtrlDown = false;
        RepaintCell(DisplColIndex(FCtrlXY.X), FCtrlXY.Y);
    }
}

void TZozIvorovOdor::Click()
{
    FDoOnClick = false;  // a press clicks once: its release adds no click of its own
    TBaseGrid::Click();
    FEntered = false;
    SaveOldCellValue(Col(), Row());
}

void TZozIvorovOdor::DoExit()
{
    if (FBlockKill) return;
    // A range chosen since the last exit joins the disjunct row selection.
    if (FSelChange && FMouseActions->DisjunctRowSelect()) SelectionToRowSelect(false);
    FSelChange = false;
    TBaseGrid::DoExit();
}

// ---- Mouse: the platform's press and the check box hit test

void TZozIvorovOdor::MouseDownCell(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Each press asks about the border under it again; the double click that follows uses that answer.
    if (Button == mbLeft && !(Shift & ssDouble)) FSizingAsked = gsNormal;
    TBaseGrid::MouseDown(Button, Shift, X, Y);
}

// The box the painter drew for the cell's check box, found the same way.
bool TZozIvorovOdor::IsInCheckBox(int ACol, int ARow, int X, int Y)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || !IsCheckOrRadioButtonKind(g->CellType())) return false;
    // Without the precise check a click anywhere in the cell counts.
    if (!FMouseActions->PreciseCheckBoxCheck()) return true;
    const int displCol = DisplColIndex(ACol);
    const bool fixed = IsFixed(displCol, ARow) || displCol < FixedCols() || ARow < FixedRows();
    const TRect area = GraphicArea(CellRect(displCol, ARow), fixed, GridLineWidth());
    TAlignment ha = taLeftJustify;
    TVAlignment va = VAlignment();
    CalcCellAlignment(ACol, ARow, ha, va);
    int textWidth = 0;
    if (IsCheckWithText(g->CellType())) {
        const std::string text = GetFormattedCell(ACol, ARow);
        if (!text.empty()) textWidth = Canvas()->TextWidth(text) + 2;
    }
    const int size = g->CellType() == ctRadioButton ? FControlLook->RadioSize() : FControlLook->CheckSize();
    const TRect box = GraphicBox(area, XYOffset(), g->CellType(), g->CellHAlign(),
                                 CheckBoxVAlignFor(g->CellVAlign(), va, VAlignment()), ha, textWidth, size, size);
    return MirroredInCell(box, area, UseRightToLeftAlignment()).Contains(TPoint(X, Y));
}
