#include "grid/data/GridFormat.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellGeometry.h"
#include "platform/graphics/GdiConst.h"

namespace {

bool IsCheckKind(TCellType t)
{
    return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox ||
           t == ctTriStateCheckBox;
}

unsigned HorzTextFlag(TAlignment a)
{
    switch (a) {
    case taRightJustify: return DT_RIGHT;
    case taCenter: return DT_CENTER;
    default: return DT_LEFT;
    }
}

unsigned VertTextFlag(TVAlignment a)
{
    switch (a) {
    case vtaCenter: return DT_VCENTER;
    case vtaBottom: return DT_BOTTOM;
    default: return DT_TOP;
    }
}

}  // namespace

// ---- Look of a cell

bool TZozIvorovOdor::IsFixed(int ACol, int ARow)
{
    bool fixed = false;
    IsFixedCell(ACol, ARow, fixed);
    return fixed;
}

void TZozIvorovOdor::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                         bool Remap, TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                         TColor& AMirrorColorTo, TFont* AFont, TAlignment& HA, TVAlignment& VA,
                                         bool& WW, TCellGradientDirection& GD)
{
    TBaseGrid::GetVisualProperties(ACol, ARow, AState, Print, Select, Remap, ABrush, AColorTo, AMirrorColor,
                                   AMirrorColorTo, AFont, HA, VA, WW, GD);
    VA = FVAlignment;
    const bool fixed = (AState & gdFixed) != 0;
    if (fixed) {
        ABrush->SetColor(FixedColor());
        AFont->Assign(FFixedFont.get());
    }
    // The per-cell hooks take the real column: a column's look stays with it when a column left of it is hidden.
    const int rcol = Remap ? RealColIndex(ACol) : ACol;
    GetCellColor(rcol, ARow, AState, ABrush, AFont);
    GetCellAlignment(rcol, ARow, HA, VA);
    // The focused cell shows as selected only with goDrawFocusSelected, or while the grid has no focus.
    const bool focusCell = ACol == Col() && ARow == Row();
    const bool showFocusSelected = (Options() & goDrawFocusSelected) || !Focused();
    if (Select && FShowSel && !fixed && (AState & gdSelected) && (!focusCell || showFocusSelected)) {
        ABrush->SetColor(FSelectionColor);
        AFont->SetColor(FSelectionTextColor);
        AColorTo = clNone;
    }
}

void TZozIvorovOdor::SetShowSelection(bool value)
{
    if (FShowSel == value) return;
    FShowSel = value;
    Invalidate();
}

void TZozIvorovOdor::SetSelectionColor(TColor value)
{
    FSelectionColor = value;
    Invalidate();
}

void TZozIvorovOdor::SetSelectionTextColor(TColor value)
{
    FSelectionTextColor = value;
    Invalidate();
}

std::string TZozIvorovOdor::GetFormattedCell(int ACol, int ARow) { return GetCellEx(ACol, ARow); }

// ---- Content

// The painter walks display columns; the cells stay at their real columns.
void TZozIvorovOdor::DrawCellContent(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    const int realCol = RealColIndex(ACol);
    TRect r = ARect;
    if (TCellGraphic* g = ARow >= 0 ? GetCellGraphic(realCol, ARow) : nullptr; g && IsCheckKind(g->CellType())) {
        bool state = false;
        GetCheckBoxState(realCol, ARow, state);
        bool enabled = true;
        CanModifyCell(realCol, ARow, enabled);
        const TRect box = CheckBoxRect(ARect, FControlLook->CheckSize(), g->CellHAlign(), g->CellVAlign());
        DrawCheck(ACanvas, box, state, false, enabled);
        // A data check box's text is its state; other check boxes keep their text beside the box.
        if (g->CellType() != ctCheckBox && g->CellType() != ctTriStateCheckBox) return;
        r.Left = box.Right + 2;
    }

    TAlignment ha = taLeftJustify;
    TVAlignment va = FVAlignment;
    GetCellAlignment(ACol, ARow, ha, va);
    std::string text = GetFormattedCell(realCol, ARow);
    bool password = false;
    IsPasswordCell(ACol, ARow, password);
    if (password) text.assign(text.size(), '*');
    if (text.empty()) return;
    r.Left += 2;
    r.Right -= 2;
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->DrawText(text, r, HorzTextFlag(ha) | VertTextFlag(va) | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    ACanvas->Brush()->SetStyle(bsSolid);
}

void TZozIvorovOdor::DrawCheck(TCanvas* ACanvas, const TRect& R, bool Checked, bool Grayed, bool Enabled)
{
    if (FControlLook->NoDisabledCheckRadioLook() || FControlLook->CheckAlwaysActive()) Enabled = true;
    const TControlLook::TControlStyle style = FControlLook->ControlStyle();
    if (style == TControlLook::csGlyph) {
        TBitmap* glyph = Checked ? FControlLook->CheckedGlyph() : FControlLook->UnCheckedGlyph();
        if (glyph && !glyph->Empty()) {
            ACanvas->Draw(R.Left, R.Top, glyph);
            return;
        }
    }
    // Every other look draws the classic box; the platform has no theme engine of its own.
    TRect box = R;
    unsigned state = DFCS_BUTTONCHECK;
    if (Checked) state |= DFCS_CHECKED;
    if (Grayed) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (style == TControlLook::csFlat) state |= DFCS_FLAT;
    if (!Enabled) state |= DFCS_INACTIVE;
    ACanvas->DrawFrameControl(box, DFC_BUTTON, state);
}
