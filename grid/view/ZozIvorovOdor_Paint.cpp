// TZozIvorovOdor: what a cell looks like and how its content is painted. The base grid's painter fills the
// background, selection and grid lines and then calls DrawCellContent, which draws, in this order: the fixed
// cells' look, the text, the cell's own borders, the header edges, the graphic and the focus rectangle.
#include "grid/base/DrawRoutines.h"
#include "grid/base/MarkupRender.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/GridFormat.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellGeometry.h"
#include "platform/graphics/GdiConst.h"

// Working values of one cell, shared by the painter's steps.
struct TCellPaintState {
    int ACol = 0, ARow = 0, RCol = 0;
    TGridDrawState State = 0;
    TRect R;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WW = false;
    TCellGradientDirection GD = GradientVertical;
    TColor ColorTo = clNone, MirrorColor = clNone, MirrorColorTo = clNone;
    TColor SavedBrush = clNone, SavedFont = clNone;
    bool DrawnAsFixed = false;
    TCellGraphic* Graphic = nullptr;
    int GraphicWidth = 0, GraphicHeight = 0;
    bool ShowText = true;
    int TextWidth = 0;
};

namespace {

// Anchors of mark-up and URLs; the grid's URLColor default.
constexpr TColor AnchorColor = 0xFF0000;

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

// Each channel halved: the dark line under a header.
TColor HalfColor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return ((rgb & 0xFF) >> 1) | ((((rgb >> 8) & 0xFF) >> 1) << 8) | ((((rgb >> 16) & 0xFF) >> 1) << 16);
}

// One mask character per character of the UTF-8 text.
std::string MaskText(const std::string& text, char mask)
{
    std::string out;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) out += mask;
    return out;
}

bool LooksGradientHeader(TGridLook look)
{
    return look == glQex || look == glXP || look == glVista || look == glWin7 || look == glOffice2007;
}

}  // namespace

// ---- Look of a cell

bool TZozIvorovOdor::IsFixed(int ACol, int ARow)
{
    bool fixed = false;
    IsFixedCell(ACol, ARow, fixed);
    return fixed;
}

// ACol is the shown column; the per-cell hooks and the cell's properties are asked with its real column.
void TZozIvorovOdor::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                         bool Remap, TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                         TColor& AMirrorColorTo, TFont* AFont, TAlignment& HA, TVAlignment& VA,
                                         bool& WW, TCellGradientDirection& GD)
{
    const int rcol = Remap ? RealColIndex(ACol) : ACol;
    const bool normal = ACol >= FixedCols() && ARow >= FixedRows();
    const bool useDisplayFont = !Print || FPrintSettings->UseDisplayFont();
    AFont->Assign(normal ? (useDisplayFont ? Font() : FPrintSettings->Font())
                         : (useDisplayFont ? FFixedFont.get() : FPrintSettings->FixedFont()));
    ABrush->SetColor(clNone);
    AColorTo = AMirrorColor = AMirrorColorTo = clNone;

    bool explicitColor = false;
    if (FHasCellProps && HasCellProperties(rcol, ARow)) {
        const TCellProperties* p = GetCellProperties(rcol, ARow);
        const TCellType t = GetCellType(rcol, ARow);
        if (t == ctNone || t == ctRotated || t == ctEmpty) {
            if (p->BrushColor() != clNone) {
                ABrush->SetColor(p->BrushColor());
                explicitColor = true;
            }
        } else {
            ABrush->SetColor(p->BrushColor());
        }
        if (p->FontColor() != clNone) AFont->SetColor(p->FontColor());
        if (p->FontStyle() != 0) AFont->SetStyle(p->FontStyle());
        if (p->FontSize() != 0) AFont->SetSize(p->FontSize());
        if (!p->FontName().empty()) AFont->SetName(p->FontName());
        WW = p->WordWrap();
        AColorTo = p->BrushColorTo();
        GD = p->GradientDirection();
    }
    if (AState & gdSelected) GD = GradientVertical;

    if (ABrush->Color() == clNone) {
        ABrush->SetColor(Color());
        const bool inBody = normal && ACol < ColCount() - FFixedRightCols && ARow < RowCount() - FFixedFooters;
        if (FBands->Active() && (!Print || FBands->Print()) && inBody && FBands->TotalLength() > 0)
            ABrush->SetColor((ARow - FixedRows()) % FBands->TotalLength() < FBands->PrimaryLength()
                                 ? FBands->PrimaryColor()
                                 : FBands->SecondaryColor());
        if (ACol < FixedCols() || ARow < FixedRows() || ACol >= ColCount() - FFixedRightCols ||
            ARow >= RowCount() - FFixedFooters)
            ABrush->SetColor(FixedColor());
    }

    const bool fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    if (fixed && !explicitColor) {
        if (!Print) {
            ABrush->SetColor(FixedColor());
            AFont->Assign(FFixedFont.get());
            AState |= gdFixed;
        }
        if (FLook > glClassic) {
            ABrush->SetColor(QexGradientFrom());
            AColorTo = QexGradientTo();
            AMirrorColor = QexGradientMirrorFrom();
            AMirrorColorTo = QexGradientMirrorTo();
        }
    }

    GetCellColor(rcol, ARow, AState, ABrush, AFont);

    if (Select && !Print && FShowSel && !fixed) {
        const bool inSelection = Selection().Contains(ACol, ARow);
        if (inSelection) {
            ABrush->SetColor(FSelectionColor);
            AColorTo = clNone;
            AMirrorColor = AMirrorColorTo = clNone;
            if (FSelectionTextColor != clNone) AFont->SetColor(FSelectionTextColor);
            AState |= gdSelected;
        }
    }
    CalcCellAlignment(rcol, ARow, HA, VA);
}

void TZozIvorovOdor::CalcCellAlignment(int ACol, int ARow, TAlignment& HA, TVAlignment& VA)
{
    HA = FDefaultAlignment;
    VA = FVAlignment;
    if (FAutoNumAlign) {
        const int kind = ClassifyNumberText(Trim(GetCellEx(ACol, ARow)));
        if (kind == nkInteger || kind == nkFloat || kind == nkScientific) HA = taRightJustify;
    }
    if (FHasCellProps && HasCellProperties(ACol, ARow)) HA = GetCellProperties(ACol, ARow)->Alignment();
    GetCellAlignment(ACol, ARow, HA, VA);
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

namespace {

template <typename T>
void SetAndInvalidate(TZozIvorovOdor* grid, T& field, T value)
{
    if (field == value) return;
    field = value;
    grid->Invalidate();
}

}  // namespace

void TZozIvorovOdor::SetLook(TGridLook value) { SetAndInvalidate(this, FLook, value); }
void TZozIvorovOdor::SetFlat(bool value) { SetAndInvalidate(this, FFlat, value); }
void TZozIvorovOdor::SetXYOffset(TPoint value) { SetAndInvalidate(this, FXYOffset, value); }
void TZozIvorovOdor::SetXYOffsetTopLeftOnly(bool value) { SetAndInvalidate(this, FXYOffsetTopLeftOnly, value); }
void TZozIvorovOdor::SetHideFocusRect(bool value) { SetAndInvalidate(this, FHideFocusRect, value); }
void TZozIvorovOdor::SetEnableHTML(bool value) { SetAndInvalidate(this, FEnableHTML, value); }
void TZozIvorovOdor::SetDefaultAlignment(TAlignment value) { SetAndInvalidate(this, FDefaultAlignment, value); }
void TZozIvorovOdor::SetAutoNumAlign(bool value) { SetAndInvalidate(this, FAutoNumAlign, value); }

// Numbers go through the handler's format; a format that does not fit the value shows the text as it stands.
std::string TZozIvorovOdor::GetFormattedCell(int ACol, int ARow)
{
    std::string text = GetCellEx(ACol, ARow);
    if (!OnGetFloatFormat || text.empty()) return text;
    const int kind = ClassifyNumberText(text);
    if (kind != nkInteger && kind != nkFloat && kind != nkScientific) return text;
    bool isFloat = true;
    std::string format = FFloatFormat;
    OnGetFloatFormat(this, ACol, ARow, isFloat, format);
    if (!isFloat || format.empty()) return text;
    try {
        if (format.find('d') != std::string::npos) return FormatTyped(format, {int64_t{Ints(ACol, ARow)}});
        return FormatTyped(format, {Floats(ACol, ARow)});
    } catch (const std::exception&) {
        return text;
    }
}

// ---- Content

void TZozIvorovOdor::DrawCellContent(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    TCellPaintState P;
    P.ACol = ACol;
    P.ARow = ARow;
    P.RCol = RealColIndex(ACol);
    P.State = AState;
    P.R = ARect;
    P.WW = FWordWrap;
    TGridDrawState state = AState;
    GetVisualProperties(ACol, ARow, state, false, false, true, ACanvas->Brush(), P.ColorTo, P.MirrorColor,
                        P.MirrorColorTo, ACanvas->Font(), P.HA, P.VA, P.WW, P.GD);

    // Graphic layout: check boxes are CheckSize squares; data check boxes show no text.
    P.Graphic = ARow >= 0 ? GetCellGraphic(P.RCol, ARow) : nullptr;
    if (P.Graphic) {
        const TCellType t = P.Graphic->CellType();
        if (IsCheckKind(t)) {
            P.GraphicWidth = P.GraphicHeight = FControlLook->CheckSize();
            P.ShowText = IsCheckWithText(t);
        } else if (t == ctBitmap) {
            if (auto* bmp = dynamic_cast<TBitmap*>(P.Graphic->CellBitmap())) {
                P.GraphicWidth = bmp->Width();
                P.GraphicHeight = bmp->Height();
            }
        } else if (t == ctRotated || t == ctRadio || t == ctProgress || t == ctRangeIndicator || t == ctXPProgress ||
                   t == ctDataImage || t == ctRating) {
            P.ShowText = false;
        }
    }

    if ((AState & gdSelected) && !(AState & gdFocused) && FSelectionColor == clNone)
        ACanvas->Brush()->SetColor(clHighlight);
    if (FZoomFactor != 0) ACanvas->Font()->SetSize(ACanvas->Font()->Size() + FZoomFactor);
    P.SavedBrush = ACanvas->Brush()->Color();
    P.SavedFont = ACanvas->Font()->Color();

    P.DrawnAsFixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    if (ARow == FHoverRowIdx && FHoverRow && (FHoverRowCells & HoverRowCellBit(hcFixed))) P.DrawnAsFixed = false;

    if (P.DrawnAsFixed && LooksGradientHeader(FLook)) DrawFixedLook(ACanvas, P);

    const int savedRight = P.R.Right;
    if (!P.Graphic || P.ShowText) DrawCellText(ACanvas, P);
    P.R.Right = savedRight;
    ACanvas->Brush()->SetColor(P.SavedBrush);
    ACanvas->Font()->SetColor(P.SavedFont);
    InflateRect(P.R, 1, 1);

    DrawCellBorders(ACanvas, P.RCol, ARow, P.R);

    // Header edges of the gradient looks: a dark line at the bottom, a white one at the top and left.
    if (P.DrawnAsFixed && !FFlat && (FLook == glQex || FLook == glXP)) {
        TRect r = P.R;
        r.Bottom += 1;
        if (Options() & goFixedHorzLine) {
            ACanvas->Pen()->SetWidth(1);
            ACanvas->Pen()->SetColor(HalfColor(FixedColor()));
            ACanvas->MoveTo(r.Left, r.Bottom - 1);
            ACanvas->LineTo(r.Right - 1, r.Bottom - 1);
            ACanvas->Pen()->SetColor(clWhite);
            ACanvas->MoveTo(r.Right - 2, r.Top + 1);
            ACanvas->LineTo(r.Left + 1, r.Top + 1);
            ACanvas->LineTo(r.Left + 1, r.Bottom - 1);
        }
    }

    if (P.Graphic) {
        TRect gr = P.R;
        if (P.DrawnAsFixed) gr.Top += 1;
        DrawCellGraphic(ACanvas, P, gr);
    }

    // Focus rectangle around the current cell while the grid window has the focus.
    if (!FHideFocusRect && Focused() && !(Options() & goRowSelect) && Row() >= FixedRows() && Col() >= FixedCols()) {
        const TPoint base = BaseCell(ACol, ARow);
        if (base.X == Col() && base.Y == Row()) {
            TRect r = P.R;
            InflateRect(r, GridLineWidth() - 1, GridLineWidth() - 1);
            r.Right -= 1;
            r.Bottom -= 1;
            ACanvas->Brush()->SetStyle(bsSolid);
            ACanvas->Font()->SetColor(clBlack);
            ACanvas->DrawFocusRect(r);
        }
    }
    ACanvas->Brush()->SetStyle(bsSolid);
}

// The header looks above the plain fill of the base painter: the current cell's headers and the sorted column.
void TZozIvorovOdor::DrawFixedLook(TCanvas* ACanvas, TCellPaintState& P)
{
    const bool activeHeader = FActiveCellShow && ((P.ACol == FixedCols() - 1 && FixedCols() > 0 && P.ARow == Row()) ||
                                                  (P.ARow == FixedRows() - 1 && FixedRows() > 0 && P.ACol == Col()));
    if (activeHeader) {
        DrawMirrorGradient(ACanvas, P.R, FActiveCellColor, FActiveCellColorTo, clNone, clNone, true, clNone, false,
                           true);
        return;
    }
    const TSortSettings* sort = FSortSettings.get();
    if (sort->Column() != -1 && sort->HeaderColor() != clNone && sort->Column() == P.RCol &&
        P.ARow == FixedRows() - 1 && (P.ACol >= FixedCols() || sort->FixedCols())) {
        DrawMirrorGradient(ACanvas, P.R, sort->HeaderColor(), sort->HeaderColorTo(), sort->HeaderMirrorColor(),
                           sort->HeaderMirrorColorTo(), true, clNone, false, true);
    }
}

void TZozIvorovOdor::DrawCellText(TCanvas* ACanvas, TCellPaintState& P)
{
    const bool fixed = IsFixed(P.ACol, P.ARow);
    if ((P.State & gdSelected) && !fixed) {
        if (FShowSel) {
            if (FSelectionColor != clNone) ACanvas->Brush()->SetColor(FSelectionColor);
            if (FSelectionTextColor != clNone && Enabled()) ACanvas->Font()->SetColor(FSelectionTextColor);
        } else if (!Focused() || (P.Graphic && IsCheckKind(P.Graphic->CellType()))) {
            ACanvas->Brush()->SetColor(P.SavedBrush);
            ACanvas->Font()->SetColor(P.SavedFont);
        }
    }

    std::string text = GetFormattedCell(P.RCol, P.ARow);
    int kind = DetectTextKind(text, FEnableHTML);
    bool password = false;
    IsPasswordCell(P.RCol, P.ARow, password);
    if (password) {
        text = MaskText(text, '*');
        kind = tkPlain;
    }
    if (text.empty()) return;

    TRect T = P.R;
    if (fixed) {
        T.Left += GridLineWidth();
        T.Top += GridLineWidth();
    }
    T.Left += FXYOffset.X;
    T.Top += FXYOffset.Y;
    if (!FXYOffsetTopLeftOnly) T.Right -= FXYOffset.X;
    if (P.Graphic) {
        const TCellHAlign ha = P.Graphic->CellHAlign();
        if (ha == haBeforeText) T.Left += P.GraphicWidth;
        else if (ha == haAfterText) T.Right -= P.GraphicWidth;
        const TCellVAlign va = P.Graphic->CellVAlign();
        if (va == vaAboveText) T.Top += P.GraphicHeight;
        else if (va == vaUnderText) T.Bottom -= P.GraphicHeight;
    }

    ACanvas->SetBkMode(TRANSPARENT);
    ACanvas->Brush()->SetStyle(bsClear);
    if (kind == tkMarkup) {
        T.Left -= 1;
        std::string anchor, plain, focusAnchor, title, controlID, controlValue, controlType;
        int width = 0, height = 0, anchors = 0, anchorNo = 0;
        TRect anchorRect, controlRect;
        RenderMarkup(ACanvas, text, T, nullptr, -1, -1, -1, -1, 1, false, false, false, false, false, false, P.WW,
                     false, 1.0, AnchorColor, clNone, clNone, 0x808080, anchor, plain, focusAnchor, title, width,
                     height, anchors, anchorNo, anchorRect, controlRect, controlID, controlValue, controlType,
                     ImageCache(), nullptr, nullptr, 0);
        P.TextWidth = width + 2;
        return;
    }

    unsigned flags = HorzTextFlag(P.HA) | VertTextFlag(P.VA) | DT_NOPREFIX | DT_EXPANDTABS;
    if (P.WW) {
        flags |= DT_EDITCONTROL | DT_WORDBREAK;
    } else {
        const size_t cr = text.find_first_of("\r\n");
        if (cr != std::string::npos) text.resize(cr);
        flags |= DT_SINGLELINE;
    }
    if (P.Graphic) {
        TRect m = T;
        ACanvas->DrawText(text, m, flags | DT_CALCRECT);
        P.TextWidth = m.Right - T.Left + 2;
    }
    ACanvas->DrawText(text, T, flags);
}

void TZozIvorovOdor::DrawCellBorders(TCanvas* ACanvas, int RCol, int ARow, TRect R)
{
    TCellBorders borders = 0;
    TPen saved;
    saved.Assign(ACanvas->Pen());
    GetCellBorder(RCol, ARow, ACanvas->Pen(), borders);
    if (borders) {
        const int h = (ACanvas->Pen()->Width() + 1) / 2;
        if (Options() & goVertLine) {
            R.Left += h;
            R.Right -= h;
        }
        const int down = (Options() & goHorzLine) ? h : 0;
        R.Bottom -= down;
        if (borders & CellBorderBit(cbLeft)) {
            ACanvas->MoveTo(std::max(0, R.Left), R.Top);
            ACanvas->LineTo(std::max(0, R.Left), R.Bottom);
        }
        if (borders & CellBorderBit(cbRight)) {
            ACanvas->MoveTo(R.Right - 1, R.Top);
            ACanvas->LineTo(R.Right - 1, R.Bottom);
        }
        if (borders & CellBorderBit(cbTop)) {
            const int top = R.Top + down;
            const int y = GridLineWidth() == 0 ? top + 1 : std::max(0, top - GridLineWidth());
            ACanvas->MoveTo(R.Left, y);
            ACanvas->LineTo(R.Right, y);
        }
        if (borders & CellBorderBit(cbBottom)) {
            ACanvas->MoveTo(R.Left - GridLineWidth() - 1, R.Bottom - 1);
            ACanvas->LineTo(R.Right, R.Bottom - 1);
        }
    }
    ACanvas->Pen()->Assign(&saved);
}

void TZozIvorovOdor::DrawCellGraphic(TCanvas* ACanvas, TCellPaintState& P, TRect R)
{
    TCellGraphic* g = P.Graphic;
    const TCellType t = g->CellType();
    TCellVAlign va = g->CellVAlign();
    if (IsCheckKind(t)) va = CheckBoxVAlignFor(va, P.VA, FVAlignment);
    const TRect box = GraphicBox(R, FXYOffset, t, g->CellHAlign(), va, P.HA, P.TextWidth,
                                 P.GraphicWidth, P.GraphicHeight);
    if (IsCheckKind(t)) {
        bool enabled = true;
        CanModifyCell(P.RCol, P.ARow, enabled);
        bool checked = false, grayed = false;
        switch (t) {
        case ctCheckBox:
        case ctRowCheckBox:
            GetCheckBoxState(P.RCol, RealRowIndex(P.ARow), checked);
            grayed = g->CellAngle() > 0;
            break;
        case ctTriStateCheckBox:
            checked = g->CellCheckBoxState() != cbUnchecked;
            grayed = g->CellCheckBoxState() == cbGrayed || g->CellAngle() > 0;
            break;
        default: {
            std::string yes = CheckTrue();
            GetCheckTrue(P.RCol, P.ARow, yes);
            checked = GetCellEx(P.RCol, P.ARow) == yes;
        }
        }
        DrawCheck(ACanvas, box, checked, grayed, enabled);
        return;
    }
    if (t == ctBitmap) {
        if (auto* bmp = dynamic_cast<TBitmap*>(g->CellBitmap())) {
            bmp->SetTransparent(g->CellTransparent());
            ACanvas->Draw(box.Left, box.Top, bmp);
        }
        return;
    }
    if (t == ctComment && FControlLook->CommentColor() != clNone) {
        const TColor c = g->CellAngle() == static_cast<int>(clNone) ? FControlLook->CommentColor()
                                                                     : static_cast<TColor>(g->CellIndex());
        ACanvas->Brush()->SetColor(c);
        ACanvas->Pen()->SetColor(c);
        ACanvas->Polygon({TPoint(P.R.Right - 7, P.R.Top), TPoint(P.R.Right - 2, P.R.Top),
                          TPoint(P.R.Right - 2, P.R.Top + 5)});
        ACanvas->Brush()->SetColor(Color());
    }
}

void TZozIvorovOdor::DrawCheck(TCanvas* ACanvas, const TRect& R, bool Checked, bool Grayed, bool Enabled)
{
    if (FControlLook->NoDisabledCheckRadioLook() || FControlLook->CheckAlwaysActive()) Enabled = true;
    TControlLook::TControlStyle style = FControlLook->ControlStyle();
    // Without a theme engine the themed look is the classic one.
    if (style == TControlLook::csTheme) style = TControlLook::csClassic;
    const int s = FControlLook->CheckSize();
    if (style == TControlLook::csGlyph) {
        TBitmap* glyph = Checked ? FControlLook->CheckedGlyph() : FControlLook->UnCheckedGlyph();
        if (glyph && !glyph->Empty()) {
            glyph->SetTransparent(true);
            ACanvas->Draw(R.Left, R.Top, glyph);
        }
        return;
    }
    if (style == TControlLook::csBorland) {
        const int l = R.Left, t = R.Top, r = R.Left + s, b = R.Top + s;
        ACanvas->Brush()->SetColor(Enabled ? clBtnFace : clBtnShadow);
        ACanvas->Pen()->SetColor(ACanvas->Brush()->Color());
        ACanvas->Rectangle(l, t, r, b);
        ACanvas->Pen()->SetColor(clBtnHighlight);
        ACanvas->Polyline({TPoint(l, b - 1), TPoint(l, t), TPoint(r - 1, t)});
        ACanvas->Pen()->SetColor(clBtnShadow);
        ACanvas->Polyline({TPoint(r - 1, t), TPoint(r - 1, b - 1), TPoint(l, b - 1)});
        if (Checked) {
            ACanvas->Pen()->SetColor(Enabled ? FControlLook->Color() : TColor(0x808080));
            ACanvas->MoveTo(l + 2, t + s / 2);
            ACanvas->LineTo(l + 2, b - 2);
            ACanvas->MoveTo(l + 3, t - 1 + s / 2);
            ACanvas->LineTo(l + 3, b - 3);
            ACanvas->MoveTo(l + 2, b - 2);
            ACanvas->LineTo(r - 2, t + 2);
            ACanvas->MoveTo(l + 3, b - 2);
            ACanvas->LineTo(r - 1, t + 2);
        }
        return;
    }
    // Classic and flat; the bitmap looks (WinXP, Qex) have no pictures of their own here and draw flat.
    TRect box(R.Left, R.Top, R.Left + s, R.Top + s);
    unsigned state = DFCS_BUTTONCHECK;
    if (Checked) state |= DFCS_CHECKED;
    if (Grayed) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (style != TControlLook::csClassic) state |= DFCS_FLAT;
    if (!Enabled) state |= DFCS_INACTIVE;
    ACanvas->DrawFrameControl(box, DFC_BUTTON, state);
}
