// TZozIvorovOdor: what a cell looks like and how its content is painted. The base grid's painter fills the
// background, selection and grid lines and then calls DrawCellContent, which draws, in this order: the fixed
// cells' look, the text, the cell's own borders, the header edges, the graphic and the focus rectangle.
// Tests: tests/grid/view/ZozIvorovOdor_PaintTest.cpp, _DrawTest.cpp, _MarkupPaintTest.cpp.
#include "grid/base/DrawRoutines.h"
#include "grid/base/MarkupRender.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/GridFormat.h"
#include "grid/data/RtfText.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/BackgroundTiles.h"
#include "grid/view/CellGeometry.h"
#include "grid/view/CellPaintState.h"
#include "grid/view/CellPictures.h"
#include "grid/view/CellScrollBar.h"
#include "grid/view/RichCellLayout.h"
#include "platform/graphics/GdiConst.h"
#include "platform/graphics/ImgList.h"
#include "platform/ui/Forms.h"

#include <algorithm>
#include <cmath>

namespace {

// Maps the cell's vertical alignment to a DrawText flag, and vtaTop or any other value maps to
// DT_TOP. DrawText honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE, so
// word-wrapped or multi-line text in DrawCellText stays at the top whatever VA says.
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
    // ColorToRGB first turns a system colour into its RGB value, so the shifts below work on real
    // channel bytes and not on a system colour index.
    const TColor rgb = ColorToRGB(c);
    // Each channel is masked to its byte before the shift, so no bit spills into the channel
    // below. For example, 0xC0C0C0 becomes 0x606060 and 0x0000FF becomes 0x00007F. Any byte above
    // the blue one is dropped.
    return ((rgb & 0xFF) >> 1) | ((((rgb >> 8) & 0xFF) >> 1) << 8) | ((((rgb >> 16) & 0xFF) >> 1) << 16);
}

// One mask character per character of the UTF-8 text.
std::string MaskText(const std::string& text, char mask)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so only lead bytes and ASCII bytes are
    // counted. "né" is three bytes (n, 0xC3, 0xA9) and gives two mask characters. Empty text gives
    // an empty mask.
    std::string out;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) out += mask;
    return out;
}

// Drawing inside r only, while it lives; no rectangle leaves the canvas as it was.
class TCanvasClip {
public:
    // With a null rectangle FCanvas stays null, and both constructor and destructor do nothing.
    // This lets a caller clip only in some cases, as DrawCellText does when P.ScrollOffset is 0.
    TCanvasClip(TCanvas* canvas, const TRect* r) : FCanvas(r ? canvas : nullptr)
    {
        if (!FCanvas) return;
        // The level SaveDC returns is kept, so the destructor pops back to exactly this state.
        // That also undoes any clip or DC change made meanwhile.
        FLevel = FCanvas->SaveDC();
        // IntersectClipRect narrows the clip already in force, so drawing stays inside both r and
        // any clip the painter set earlier.
        FCanvas->IntersectClipRect(r->Left, r->Top, r->Right, r->Bottom);
    }
    ~TCanvasClip()
    {
        if (FCanvas) FCanvas->RestoreDC(FLevel);
    }
    // Copying is barred: two copies would both restore the same saved level.
    TCanvasClip(const TCanvasClip&) = delete;
    TCanvasClip& operator=(const TCanvasClip&) = delete;

private:
    TCanvas* FCanvas;
    int FLevel = 0;
};

// The scroll position and the bar's width of a cell whose text is taller than the cell; 0 without a bar.
int CellScrollBarOffset(TZozIvorovOdor& grid, int rcol, int row, int& width)
{
    // The width is cleared first, so every early return reports no bar and the caller's P.R keeps
    // its full width.
    width = 0;
    if (row < 0 || !grid.HasScrollBar(rcol, row)) return 0;
    const TScrollProp prop = grid.GetScrollProp(rcol, row);
    // The bar is only needed when the text's range is larger than one page; a text that fits
    // returns offset 0 and width 0.
    if (prop.PageSize >= prop.Range) return 0;
    // The same system metric is used for the live bar in PlaceCellScrollBar, so the painted face
    // and the interactive bar have the same width.
    width = GetSystemMetrics(SM_CXVSCROLL);
    const int last = CellScrollBarMaxPosition(0, prop.Range, prop.PageSize);
    // A stored position beyond the last page, left over from a text that has since shrunk, is
    // clamped. Negative positions become 0.
    return std::clamp(grid.GetScrollPosition(rcol, row), 0, last);
}

bool LooksGradientHeader(TGridLook look)
{
    // Only these five looks get DrawFixedLook's gradient header; the other looks keep the fill
    // from the base painter and GetVisualProperties.
    return look == glQex || look == glXP || look == glVista || look == glWin7 || look == glOffice2007;
}

}  // namespace

// ---- Look of a cell

// Footer rows and the fixed right columns are fixed as well; a merged cell is fixed as its base cell is.
bool TZozIvorovOdor::IsFixed(int ACol, int ARow)
{
    TPoint b{ACol, ARow};
    // Coordinates outside the grid skip the block lookup and go to the IsFixedCell hook as they
    // are.
    if (ACol >= 0 && ACol < ColCount() && ARow >= 0 && ARow < RowCount()) {
        // BaseCell works in real columns, so the shown column is mapped to its real column and the
        // base cell's column is mapped back again. A merged block that starts in a footer row is
        // then fixed in every covered cell.
        b = BaseCell(RealColIndex(ACol), ARow);
        b.X = DisplColIndex(b.X);
        // The last FixedFooters rows are fixed. With RowCount 20 and FixedFooters 2, rows 18 and
        // 19 are fixed.
        if (FixedFooters() > 0 && b.Y >= RowCount() - FixedFooters()) return true;
        if (FixedRightCols() > 0 && b.X > LastNormalCol() && b.X < ColCount()) return true;
    }
    // For cells none of the rules above marks, the IsFixedCell hook decides; it starts from false.
    bool fixed = false;
    IsFixedCell(b.X, b.Y, fixed);
    return fixed;
}

// ACol is the shown column; the per-cell hooks and the cell's properties are asked with its real column.
TCellLook TZozIvorovOdor::CellLook(int ACol, int ARow, bool Print)
{
    TCellLook l;
    l.WordWrap = WordWrap();
    // Select is false, so the selection colours are applied only while the mouse holds a range
    // (see the branch after the Select branch in GetVisualProperties). Remap is true, so ACol is
    // taken as a shown column.
    GetVisualProperties(ACol, ARow, l.State, Print, false, true, &l.Brush, l.ColorTo, l.MirrorColor, l.MirrorColorTo,
                        &l.Font, l.HA, l.VA, l.WordWrap, l.Gradient);
    return l;
}

// Builds a cell's colours, font, alignment and gradient in a fixed order, and each step may
// override the ones before it. The order is: base font, cell properties, grid, band or fixed
// colour, the fixed look, the colour hooks, the gradient hook, selection, disabled font, and last
// the alignment.
void TZozIvorovOdor::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                         bool Remap, TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                         TColor& AMirrorColorTo, TFont* AFont, TAlignment& HA, TVAlignment& VA,
                                         bool& WW, TCellGradientDirection& GD)
{
    // With Remap false the caller already passes a real column, and ACol is used as it is for the
    // per-cell lookups.
    const int rcol = Remap ? RealColIndex(ACol) : ACol;
    const bool normal = ACol >= FixedCols() && ARow >= FixedRows();
    // Printing uses the print settings' fonts unless UseDisplayFont asks for the screen fonts.
    const bool useDisplayFont = !Print || FPrintSettings->UseDisplayFont();
    AFont->Assign(normal ? (useDisplayFont ? Font() : FPrintSettings->Font())
                         : (useDisplayFont ? FFixedFont.get() : FPrintSettings->FixedFont()));
    // clNone marks "not set yet"; the fallback after the cell properties checks for it.
    ABrush->SetColor(clNone);
    AColorTo = AMirrorColor = AMirrorColorTo = clNone;

    bool explicitColor = false;
    if (FHasCellProps && HasCellProperties(rcol, ARow)) {
        const TCellProperties* p = GetCellProperties(rcol, ARow);
        const TCellType t = GetCellType(rcol, ARow);
        // For plain, rotated and empty cells a clNone property colour is skipped. Only a set
        // colour counts as explicit, and an explicit colour keeps the fixed look from overriding
        // it. Other cell types copy the brush as it stands, but never count as explicit.
        if (t == ctNone || t == ctRotated || t == ctEmpty) {
            if (p->BrushColor() != clNone) {
                ABrush->SetColor(p->BrushColor());
                explicitColor = true;
            }
        } else {
            ABrush->SetColor(p->BrushColor());
        }
        // Each font attribute is taken only when the property sets it: clNone, 0 and an empty name
        // mean "keep the grid's font".
        if (p->FontColor() != clNone) AFont->SetColor(p->FontColor());
        if (p->FontStyle() != 0) AFont->SetStyle(p->FontStyle());
        if (p->FontSize() != 0) AFont->SetSize(p->FontSize());
        if (!p->FontName().empty()) AFont->SetName(p->FontName());
        // Word wrap, the second gradient colour and the direction are copied whenever the cell has
        // properties, replacing the grid's defaults.
        WW = p->WordWrap();
        AColorTo = p->BrushColorTo();
        GD = p->GradientDirection();
    }
    // A selected cell's gradient always runs vertically, whatever the cell's own direction.
    if (AState & gdSelected) GD = GradientVertical;

    // Only a cell still without a colour gets the grid's colour, its band colour or the fixed
    // colour.
    if (ABrush->Color() == clNone) {
        ABrush->SetColor(Color());
        const bool inBody = normal && ACol <= LastNormalCol() && ARow < RowCount() - FFixedFooters;
        // Bands count from the first body row. With FixedRows 1, PrimaryLength 2 and TotalLength
        // 3, rows 1 and 2 take the primary colour, row 3 the secondary, and row 4 ((4-1)%3 = 0)
        // the primary again. The TotalLength check keeps the modulo away from zero.
        if (FBands->Active() && (!Print || FBands->Print()) && inBody && FBands->TotalLength() > 0)
            ABrush->SetColor((ARow - FixedRows()) % FBands->TotalLength() < FBands->PrimaryLength()
                                 ? FBands->PrimaryColor()
                                 : FBands->SecondaryColor());
        // Fixed columns and rows, the fixed right columns and the footer rows take FixedColor,
        // which replaces any band colour set just above.
        if (ACol < FixedCols() || ARow < FixedRows() || ACol > LastNormalCol() ||
            ARow >= RowCount() - FFixedFooters)
            ABrush->SetColor(FixedColor());
    }

    // Unlike `normal`, this also counts merged blocks, footers and right fixed columns, through
    // IsFixed.
    const bool fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    if (fixed && !explicitColor) {
        // On paper a fixed cell keeps the colour and font chosen so far; only the screen switches
        // to the fixed colour and font and marks the state gdFixed.
        if (!Print) {
            ABrush->SetColor(FixedColor());
            AFont->Assign(FFixedFont.get());
            AState |= gdFixed;
        }
        // Relies on the order of the look values: every look after glClassic takes the gradient
        // colours, on paper too.
        if (FLook > glClassic) {
            ABrush->SetColor(QexGradientFrom());
            AColorTo = QexGradientTo();
            AMirrorColor = QexGradientMirrorFrom();
            AMirrorColorTo = QexGradientMirrorTo();
        }
    }

    // Paper asks its own hook, so a handler can print other colours than the screen shows.
    if (Print) GetCellPrintColor(rcol, ARow, AState, ABrush, AFont);
    else GetCellColor(rcol, ARow, AState, ABrush, AFont);
    if (OnGetCellGradient) {
        // The hook works on a copy of the brush colour, which is written back, so a handler that
        // only changes the gradient colours leaves the brush as it was.
        TColor color = ABrush->Color();
        OnGetCellGradient(this, ARow, rcol, color, AColorTo, AMirrorColor, AMirrorColorTo, GD);
        ABrush->SetColor(color);
    }
    // These are the cell's colours after all hooks and before any selection. The disjunct cell
    // selection puts them back on the current cell.
    const TColor ownBrush = ABrush->Color(), ownFont = AFont->Color();

    // The selection text colour is applied only when one is set; otherwise the cell keeps its font
    // colour.
    const auto applySelection = [&] {
        ABrush->SetColor(FSelectionColor);
        AColorTo = FSelectionColorTo;
        AMirrorColor = FSelectionMirrorColor;
        AMirrorColorTo = FSelectionMirrorColorTo;
        if (FSelectionTextColor != clNone) AFont->SetColor(FSelectionTextColor);
    };
    // While the mouse is captured, the base painter's gdSelected tracks the range being dragged,
    // and the branches below follow it.
    const bool down = MouseCapture();
    const TMouseActions* ma = FMouseActions.get();
    // The row's selection flag, by the index the selection list uses.
    const int selRow = RowFlagIndex(ARow);
    const bool rangeMode = !ma->DisjunctRowSelect() && !ma->DisjunctColSelect();
    // Mixing uses MixSelectionColor with the mixer settings. With the mixer on and factor 60, a
    // cell with its own colour shows 60% selection colour and 40% cell colour. A cell in the
    // grid's plain colour shows the pure selection colour.
    const auto applyRange = [&] {
        // The selection colour mixes with a cell colour of its own; plain cells take it as it is.
        const TColor cell = ABrush->Color();
        applySelection();
        if (cell != Color()) ABrush->SetColor(MixSelectionColor(FSelectionColor, cell, FSelectionColorMixer,
                                                                 FSelectionColorMixerFactor));
        AState |= gdSelected;
    };
    // PrepareCellPaint and CellLook both pass Select false, so for them only the else branch below
    // can colour a selection: a range being dragged with the mouse. DrawCellText applies the
    // settled selection.
    if (Select && !Print && FShowSel && !fixed) {
        if (ma->DisjunctRowSelect() && normal) {
            const bool sel = RowSelectFlag(selRow);
            // A flagged row shows selected except the current row under a press, whose flag the
            // press is about to toggle. An unflagged row shows selected while the pressed range
            // covers it. Assigning gdSelected drops every other state flag.
            if ((sel && !(down && ARow == Row())) || (down && !sel && (AState & gdSelected))) {
                AState = gdSelected;
                applySelection();
            } else {
                AState &= ~gdSelected;
            }
        } else if (ma->DisjunctColSelect() && normal) {
            // The column flags count shown columns.
            const bool sel = ColSelect(ACol);
            // As for rows, but with the column flags of shown columns. A column that fails the
            // test keeps whatever gdSelected the base painter gave it.
            if ((sel && !(down && ACol == Col())) || (down && !sel && (AState & gdSelected))) {
                AState = gdSelected;
                applySelection();
            }
        } else if (rangeMode && (Selection().Contains(ACol, ARow) || ((AState & gdSelected) && down))) {
            applyRange();
        }
    } else if (!Print && FShowSel && (AState & gdSelected) && down) {
        applyRange();
    }
    if (ma->DisjunctCellSelect() && FShowSel && !Print && !fixed) {
        // The selected-cell list holds shown coordinates, and the search is linear over the list
        // for each painted cell.
        const bool listed =
            std::find(FSelectedCells.begin(), FSelectedCells.end(), TPoint{ACol, ARow}) != FSelectedCells.end();
        if (listed) {
            applySelection();
            AState |= gdSelected;
        } else if (ACol == Col() && ARow == Row()) {
            AState &= ~gdSelected;
            ABrush->SetColor(ownBrush);
            AFont->SetColor(ownFont);
        }
    }
    // The disabled font colour covers disabled rows (only when FUseEnabledRows) and every cell of
    // a disabled grid.
    if (UseDisabledFont() && ((FUseEnabledRows && !RowEnabled(ARow)) || !Enabled()))
        AFont->SetColor(DisabledFontColor());
    // Selected rows other than the current one are a shade lighter, so the current row stands out.
    if ((AState & gdSelected) && ma->DisjunctRowSelect() && ARow != Row() && FSelectionColorTo == clNone)
        ABrush->SetColor(ScaleColorPercent(ABrush->Color(), 7));
    // Alignment comes last and uses the real column, so it is the same whatever the colours above
    // did.
    CalcCellAlignment(rcol, ARow, HA, VA);
}

TColor TZozIvorovOdor::MixColors(TColor C1, TColor C2, int Percent)
{
    // The edge cases come first: 100 or more gives C1; under 1, or C1 unset, gives C2; C2 unset
    // gives C1. So an unset colour never takes part in the mix.
    if (Percent >= 100) return C1;
    if (Percent < 1 || C1 == clNone) return C2;
    if (C2 == clNone) return C1;
    const TColor a = ColorToRGB(C1), b = ColorToRGB(C2);
    // Per channel, Percent of x plus the rest of y, rounded. With Percent 25, red channels 200 and
    // 40 give 0.25*200 + 0.75*40 = 80. The result is capped at 255.
    const auto mix = [Percent](int x, int y) {
        return std::min(255, static_cast<int>(std::lround(Percent / 100.0 * x + (1 - Percent / 100.0) * y)));
    };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

TColor TZozIvorovOdor::MixSelectionColor(TColor Selection, TColor Cell, bool Mixer, int Factor)
{
    // With the mixer off the selection colour is used as it is, and the cell's colour and factor
    // are ignored.
    return Mixer ? MixColors(Selection, Cell, Factor) : Selection;
}

// ACol is a real column here: callers pass the column after RealColIndex.
void TZozIvorovOdor::CalcCellAlignment(int ACol, int ARow, TAlignment& HA, TVAlignment& VA)
{
    // The order is: the grid's defaults, a right alignment for numbers, then the cell's own
    // alignment, and last the GetCellAlignment hook, which can override them all.
    HA = FDefaultAlignment;
    VA = FVAlignment;
    const TCellProperties* props =
        FHasCellProps && HasCellProperties(ACol, ARow) ? GetCellProperties(ACol, ARow) : nullptr;
    // Cell properties count only when they carry an alignment of their own.
    if (props && !props->OwnAlignment()) props = nullptr;
    if (FAutoNumAlign || props) {
        // A formula aligns by what it calculates, whatever its cell says.
        std::string text = GetCellEx(ACol, ARow);
        // A formula drops the cell's own alignment. Its calculated value is then classified only
        // when FAutoNumAlign is on; otherwise the grid's default alignment stays.
        const bool formula = DetectTextKind(text, false) == tkFormula;
        if (formula) {
            props = nullptr;
            if (FAutoNumAlign) GetCalculatedCell(ACol, ARow, text);
        }
        // Surrounding spaces are trimmed, so " 42 " still counts as an integer. Without
        // FAutoNumAlign nothing counts as a number and only the properties decide.
        const int kind = FAutoNumAlign ? ClassifyNumberText(Trim(text)) : nkNotANumber;
        // For example, with FAutoNumAlign on, a formula that calculates to 42 is right-justified
        // even if its cell asks for left.
        if (kind == nkInteger || kind == nkFloat || kind == nkScientific) HA = taRightJustify;
    }
    if (props) HA = props->Alignment();
    GetCellAlignment(ACol, ARow, HA, VA);
}

void TZozIvorovOdor::SetShowSelection(bool value)
{
    // An unchanged value returns early and does not repaint the grid.
    if (FShowSel == value) return;
    FShowSel = value;
    Invalidate();
}

void TZozIvorovOdor::SetSelectionColor(TColor value)
{
    // Unlike SetShowSelection, this setter and the next repaint even when the value does not
    // change.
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
    // The repaint only happens on a real change; T must support ==, as TPoint does for FXYOffset.
    if (field == value) return;
    field = value;
    grid->Invalidate();
}

}  // namespace

// The 3-D frame and header edges go with the look that is not flat.
void TZozIvorovOdor::SetFlat(bool value)
{
    SetAndInvalidate(this, FFlat, value);
    // Ctl3D is set again even when Flat did not change, so a Ctl3D someone set on its own falls
    // back in step.
    SetCtl3D(!FFlat);
}

void TZozIvorovOdor::SetTones(const TColorTones& value)
{
    // The tones are copied and the grid repaints every time; no comparison is made.
    FTones = value;
    Invalidate();
}
// CellTextRect moves the text by this offset from the cell's left and top.
void TZozIvorovOdor::SetXYOffset(TPoint value) { SetAndInvalidate(this, FXYOffset, value); }
// With this on the offset only moves the left and top edges; otherwise the right edge also moves
// in by X.
void TZozIvorovOdor::SetXYOffsetTopLeftOnly(bool value) { SetAndInvalidate(this, FXYOffsetTopLeftOnly, value); }
void TZozIvorovOdor::SetHideFocusRect(bool value) { SetAndInvalidate(this, FHideFocusRect, value); }
// DrawCellText passes this to DetectTextKind, so with it off mark-up text shows as plain text.
void TZozIvorovOdor::SetEnableHTML(bool value) { SetAndInvalidate(this, FEnableHTML, value); }
void TZozIvorovOdor::SetDefaultAlignment(TAlignment value) { SetAndInvalidate(this, FDefaultAlignment, value); }
void TZozIvorovOdor::SetAutoNumAlign(bool value) { SetAndInvalidate(this, FAutoNumAlign, value); }

// Numbers go through the handler's format; a format that does not fit the value shows the text as it stands.
std::string TZozIvorovOdor::GetFormattedCell(int ACol, int ARow)
{
    std::string text = GetCellEx(ACol, ARow);
    // Without a format handler, or for an empty cell, the stored text shows unchanged.
    if (!OnGetFloatFormat || text.empty()) return text;
    const int kind = ClassifyNumberText(text);
    // Only texts that ClassifyNumberText takes as integer, float or scientific are formatted;
    // other texts return as stored.
    if (kind != nkInteger && kind != nkFloat && kind != nkScientific) return text;
    bool isFloat = true;
    std::string format = FFloatFormat;
    // The handler starts from the grid's FFloatFormat and may change it, or clear isFloat or empty
    // the format, to keep the raw text.
    OnGetFloatFormat(this, ACol, ARow, isFloat, format);
    if (!isFloat || format.empty()) return text;
    try {
        // Any 'd' in the format, anywhere in it, chooses the integer path and reads the value
        // through Ints. Every other format reads it through Floats.
        if (format.find('d') != std::string::npos) return FormatTyped(format, {int64_t{Ints(ACol, ARow)}});
        return FormatTyped(format, {Floats(ACol, ARow)});
    } catch (const std::exception&) {
        // A format the value cannot satisfy throws, and the cell then shows its stored text
        // instead of failing the paint.
        return text;
    }
}

// ---- Content

void TZozIvorovOdor::SetRowIndicator(const TBitmap* value)
{
    // A null value leaves an empty bitmap, which turns the indicator off: DrawCellContent and
    // ReleaseOleDrag test for Empty().
    if (value) FRowIndicator->Assign(value);
    else FRowIndicator = std::make_unique<TBitmap>();
    // The indicator lives in the first column, so only that column repaints.
    RepaintCol(0);
}

// The painter's steps in their order; each reads and narrows the working rectangle P.R.
void TZozIvorovOdor::DrawCellContent(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    // Ctl3D follows Flat, also after someone set it on its own.
    if (Ctl3D() == FFlat) SetCtl3D(!FFlat);
    TCellPaintState P;
    P.ACol = ACol;
    P.ARow = ARow;
    P.State = AState;
    P.R = ARect;
    // Must run first: it sets P.RCol, narrows P.R by the scroll bar, puts the cell's colours and
    // font on the canvas and finds the cell's graphic. Every step below reads these.
    PrepareCellPaint(ACanvas, P);
    // The bar face goes into the strip PrepareCellPaint cut off P.R's right side.
    DrawCellScrollBar(ACanvas, P);

    // A selected cell without the focus and with no selection colour falls back to the system
    // highlight colour.
    if ((AState & gdSelected) && !(AState & gdFocused) && FSelectionColor == clNone)
        ACanvas->Brush()->SetColor(clHighlight);
    // These colours are restored after the text, and DrawCellText returns to them for selected
    // cells that should not look selected.
    P.SavedBrush = ACanvas->Brush()->Color();
    P.SavedFont = ACanvas->Font()->Color();

    P.DrawnAsFixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    // With hcFixed in the hover cells, the hovered row's fixed cells paint as plain cells.
    if (ARow == FHoverRowIdx && FHoverRow && (FHoverRowCells & HoverRowCellBit(hcFixed))) P.DrawnAsFixed = false;

    // The gradient header looks paint their face before the text, so the text lies on top.
    if (P.DrawnAsFixed && LooksGradientHeader(FLook)) DrawFixedLook(ACanvas, P);

    // The current row's indicator in the first fixed column.
    const bool indicator = P.RCol == 0 && ARow == Row() && FixedCols() > 0 && !FRowIndicator->Empty() &&
                           !(RowCount() == FixedRows() && FixedRowAlways());
    // The indicator is left out when the grid has only fixed rows and FixedRowAlways is set.
    if (indicator) {
        const int h = FRowIndicator->Height();
        // The glyph follows the grid's vertical alignment. With a cell top of 20, height 24 and a
        // glyph of 16, centring puts it at 20 + (24-16)/2 = 24.
        const int y = FVAlignment == vtaCenter   ? P.R.Top + (P.R.Height() - h) / 2
                      : FVAlignment == vtaBottom ? P.R.Bottom - h
                                                 : P.R.Top;
        TBitmap glyph;
        glyph.Assign(FRowIndicator.get());
        glyph.SetTransparent(true);
        ACanvas->Draw(P.R.Left + 2, y, &glyph);
        // The text starts 2 pixels right of the glyph.
        P.R.Left += FRowIndicator->Width() + 2;
    }

    // The list-view header; without visual styles its classic face.
    if (P.DrawnAsFixed && FLook == glListView && !FFlat) {
        ACanvas->Brush()->SetColor(clBtnFace);
        ACanvas->Pen()->SetColor(clWhite);
        ACanvas->Rectangle(P.R);
        ACanvas->Brush()->SetColor(P.SavedBrush);
    }

    // Column 0 of a modified row gets a strip 4 pixels wide at its right edge in the ShowModified
    // colour.
    if (ACol == 0 && FShowModified->Enabled() && RowModified(ARow))
        FillRectColor(ACanvas, TRect(P.R.Right - 4, P.R.Top, P.R.Right, P.R.Bottom), FShowModified->Color());

    // The background hook runs before buttons and text, so the grid's own content paints over
    // whatever it draws.
    if (OnCustomCellBkgDraw) OnCustomCellBkgDraw(this, ACanvas, P.RCol, ARow, AState, P.R, false);

    // DrawEditorButtons takes 16 pixels off P.R.Right for each button it draws. The width is put
    // back after the text, so borders, edges and graphics get the whole cell.
    const int savedRight = P.R.Right;
    DrawEditorButtons(ACanvas, P);

    const auto* drawn = P.Graphic && P.Graphic->CellType() == ctInterface
                            ? dynamic_cast<const IGridCellGraphic*>(P.Graphic->CellBitmap())
                            : nullptr;
    // An interface graphic may ask to paint under the text; it then gets the cell inflated by one
    // pixel and is not drawn again below.
    const bool interfaceFirst = drawn && drawn->PaintBeforeText();
    if (interfaceFirst) {
        TRect r = P.R;
        InflateRect(r, 1, 1);
        DrawCellGraphic(ACanvas, P, r);
    }

    const bool userDraws = OnDrawCell || OnCustomCellDraw;
    // The text is skipped when a drawing handler is set and NoDefaultDraw is on, or when the cell
    // has a graphic and NoImageAndText is on.
    if ((!userDraws || !NoDefaultDraw()) && (!P.Graphic || !NoImageAndText())) DrawCellText(ACanvas, P);
    P.R.Right = savedRight;
    ACanvas->Brush()->SetColor(P.SavedBrush);
    ACanvas->Font()->SetColor(P.SavedFont);
    // P.R grows by one pixel on each side, so the borders, header edges and graphics below reach
    // the grid lines.
    InflateRect(P.R, 1, 1);

    // Borders are asked with the real column, like every per-cell hook.
    DrawCellBorders(ACanvas, P.RCol, ARow, P.R);
    if (indicator) P.R.Left -= FRowIndicator->Width();
    if (P.DrawnAsFixed) DrawHeaderEdges(ACanvas, P);
    DrawNodeLines(ACanvas, P);

    // An interface graphic not painted under the text paints here with the cell rectangle. Other
    // graphics in fixed cells start one pixel lower.
    if (P.Graphic && P.Graphic->CellType() == ctInterface) {
        if (!interfaceFirst) DrawCellGraphic(ACanvas, P, P.R);
    } else if (P.Graphic) {
        TRect gr = P.R;
        if (P.DrawnAsFixed) gr.Top += 1;
        DrawCellGraphic(ACanvas, P, gr);
    }

    if (OnDrawCell) {
        // OnDrawCell gets the area inside the grid lines and the real column; OnCustomCellDraw
        // gets the canvas and the full rectangle.
        const TRect r(P.R.Left + 1, P.R.Top + 1, P.R.Right - GridLineWidth(), P.R.Bottom - GridLineWidth());
        OnDrawCell(this, P.RCol, ARow, r, AState);
    }
    if (OnCustomCellDraw) OnCustomCellDraw(this, ACanvas, P.RCol, ARow, AState, P.R, false);

    // Focus rectangle around the current cell while the grid window has the focus.
    if (!FHideFocusRect && Focused() && !(Options() & goRowSelect) && Row() >= FixedRows() && Col() >= FixedCols()) {
        // Only the cell whose shown block starts at the current cell draws the rectangle, so the
        // current cell has one focus frame.
        const TRect block = ShownBlock(ACol, ARow);
        if (block.Left == Col() && block.Top == Row()) {
            TRect r = P.R;
            // The rectangle grows by the grid line width less one and then shrinks by one on the
            // right and bottom, so the dotted frame lies just inside the cell's lines.
            InflateRect(r, GridLineWidth() - 1, GridLineWidth() - 1);
            r.Right -= 1;
            r.Bottom -= 1;
            ACanvas->Brush()->SetStyle(bsSolid);
            ACanvas->Font()->SetColor(clBlack);
            ACanvas->DrawFocusRect(r);
        }
    }
    // Text and header steps may leave the brush clear; the next cell starts from a solid brush.
    ACanvas->Brush()->SetStyle(bsSolid);
}

// A cell whose text is taller than the cell shows a scroll bar at its right edge; the one interactive bar lies
// over the current cell's.
void TZozIvorovOdor::DrawCellScrollBar(TCanvas* ACanvas, TCellPaintState& P)
{
    // PlaceCellScrollBar runs on every paint of the current cell, so the live bar follows
    // scrolling and resizing of that cell.
    const bool current = P.ACol == Col() && P.ARow == Row();
    if (P.ScrollBarWidth > 0) {
        // The face uses the same range, page size and clamped offset as the text's shift, so the
        // painted thumb matches what shows.
        const TScrollProp prop = GetScrollProp(P.RCol, P.ARow);
        DrawCellScrollBarFace(ACanvas, TRect(P.R.Right, P.R.Top, P.R.Right + P.ScrollBarWidth, P.R.Bottom), 0,
                              prop.Range, prop.PageSize, P.ScrollOffset);
    }
    if (current) PlaceCellScrollBar();
}

// Fills the parts of the paint state that every later step reads, and puts the cell's look on the
// canvas as its brush and font.
void TZozIvorovOdor::PrepareCellPaint(TCanvas* ACanvas, TCellPaintState& P)
{
    const int ARow = P.ARow;
    P.RCol = RealColIndex(P.ACol);
    P.SelRow = RowFlagIndex(ARow);
    // The filter glyph shows only in the drop-down row and only for columns that have a column
    // filter.
    P.ShowFilterGlyph = ARow == FilterDropDownRow() && GetColumnFilter(P.RCol);
    P.WW = FWordWrap;
    // The offset shifts the text up in DrawCellText and CellTextRect; the width is cut off the
    // cell's right side on the next line.
    P.ScrollOffset = CellScrollBarOffset(*this, P.RCol, ARow, P.ScrollBarWidth);
    P.R.Right -= P.ScrollBarWidth;
    P.Mirrored = UseRightToLeftAlignment();
    // The state is copied, so selection changes GetVisualProperties makes to it do not reach
    // P.State, which the base painter's flags keep.
    TGridDrawState state = P.State;
    GetVisualProperties(P.ACol, ARow, state, false, false, true, ACanvas->Brush(), P.ColorTo, P.MirrorColor,
                        P.MirrorColorTo, ACanvas->Font(), P.HA, P.VA, P.WW, P.GD);
    // Only rows at 0 or above are asked for a graphic.
    P.Graphic = ARow >= 0 ? GetCellGraphicLayout(P.RCol, ARow, P.GraphicWidth, P.GraphicHeight, P.ShowText,
                                                 P.GraphicHAlign, P.GraphicVAlign)
                          : nullptr;
    // A node in column 0 reserves 12 pixels per level plus 4: level 2 reserves 28.
    if (P.Graphic && P.RCol == 0 && P.Graphic->CellType() == ctNode && HasCellProperties(0, ARow))
        P.GraphicWidth = GetCellProperties(0, ARow)->NodeLevel() * 12 + 4;
    // A zoom factor adds that many points to the font size GetVisualProperties chose.
    if (FZoomFactor != 0) ACanvas->Font()->SetSize(ACanvas->Font()->Size() + FZoomFactor);
}

bool TZozIvorovOdor::SortIndicatorShown(const TCellPaintState& P)
{
    // The indicator needs a header row marked as the sort indicator row and a column that is the
    // sort column or in the multi-sort list. Fixed columns need the FixedCols setting.
    return IsSortIndicatorRow(P.RCol, P.ARow) &&
           (P.RCol == FSortSettings->Column() || FSortIndexes->FindIndex(P.RCol) >= 0) && FixedRows() > 0 &&
           (P.ACol >= FixedCols() || FSortSettings->FixedCols());
}

// Shared by painting and hit-testing, so a click lands where the text was drawn.
TRect TZozIvorovOdor::CellTextRect(const TCellPaintState& P, bool Markup)
{
    TRect T = P.R;
    // Fixed cells keep clear of their own grid lines on the left and top.
    if (IsFixed(P.ACol, P.ARow)) {
        T.Left += GridLineWidth();
        T.Top += GridLineWidth();
    }
    T.Top -= P.ScrollOffset;
    T.Left += FXYOffset.X;
    T.Top += FXYOffset.Y;
    // For example, a cell from 0 to 100 with an X offset of 2 gives 2..98, or 2..100 with
    // XYOffsetTopLeftOnly.
    if (!FXYOffsetTopLeftOnly) T.Right -= FXYOffset.X;
    if (P.Graphic) {
        // A graphic beside or above the text takes its size off that side. With a 16-pixel graphic
        // before the text, 2..98 becomes 18..98.
        if (P.GraphicHAlign == haBeforeText) T.Left += P.GraphicWidth;
        if (P.GraphicHAlign == haAfterText) T.Right -= P.GraphicWidth;
        if (P.GraphicVAlign == vaAboveText) T.Top += P.GraphicHeight;
        else if (P.GraphicVAlign == vaUnderText) T.Bottom -= P.GraphicHeight;
    }
    // A row inside a node keeps clear of the tree lines.
    if (P.RCol == 0 && HasNodes() && !IsNode(P.ARow)) T.Left += NodeIndent(P.ARow);
    // Only mark-up keeps clear of the filter glyph (18 pixels) and the sort indicator (10 pixels);
    // plain text handles both itself in DrawCellText.
    if (Markup) {
        if (P.ShowFilterGlyph) T.Right -= 18;
        T.Left -= 1;
        if (SortIndicatorShown(P)) T.Right -= 10;
    }
    return T;
}

TMarkupRequest TZozIvorovOdor::CellMarkupRequest(const TCellPaintState& P, const std::string& Text, const TRect& T)
{
    // Only the hovered cell gets the hovered anchor; every other cell gets -1, so no other cell
    // shows a link as hovered.
    const bool hoverCell = FHoverCell.X == P.ACol && FHoverCell.Y == P.ARow;
    return TMarkupRequest{.Text = Text,
                          .Bounds = T,
                          .Images = GetCellImageList(P.RCol, P.ARow),
                          .Pictures = FPictureContainer,
                          .PictureCache = ImageCache(),
                          .HoverAnchor = hoverCell ? FHoverlink : -1,
                          .ShadowOffset = 1,
                          .BlinkOn = FGridBlink,
                          .HoverOnlyStyle = URLUnderlineOnHover(),
                          .WordWrap = P.WW,
                          .AnchorColor = URLColor(),
                          .ShadowColor = 0x808080,
                          .ThemeWindow = HandleAllocated() ? Handle() : nullptr,
                          .BiDiMode = static_cast<uint8_t>(BiDiMode())};
}

TMarkupResult TZozIvorovOdor::CellMarkupHitTest(int ACol, int ARow, const std::string& Text, int X, int Y,
                                                const std::string& ControlID)
{
    TCellPaintState P;
    P.ACol = ACol;
    P.ARow = ARow;
    // The cell is rebuilt as the painter would see it, so the hit test and the painted mark-up use
    // the same geometry.
    const bool fixed = ACol < FixedCols() || ARow < FixedRows() || IsFixed(ACol, ARow);
    P.State = fixed ? gdFixed : TGridDrawState();
    // The content rectangle the base painter hands the cell painter: inside the cell's grid lines.
    P.R = CellRect(ACol, ARow);
    // A fixed cell loses 1 pixel on the right and 2 at the bottom; a body cell loses the grid line
    // width on every side.
    if (fixed) {
        P.R.Right -= 1;
        P.R.Bottom -= 2;
    } else {
        InflateRect(P.R, -GridLineWidth(), -GridLineWidth());
    }
    TCanvas* canvas = Canvas();
    // PrepareCellPaint writes the cell's colours into the grid's canvas. The brush is saved and
    // put back so the hit test leaves the brush as it found it.
    TBrush savedBrush;
    savedBrush.Assign(canvas->Brush());
    PrepareCellPaint(canvas, P);
    // Mark-up rectangle and the same right-to-left placing as DrawCellText use.
    TMarkupRequest request = CellMarkupRequest(P, Text, ShownInCell(P, CellTextRect(P, true)));
    const TMarkupResult hit = HitTestMarkup(canvas, request, TPoint(X, Y), ControlID);
    canvas->Brush()->Assign(&savedBrush);
    return hit;
}

// The interactive bar follows the current cell: over its bar when it has one in view, else out of sight.
void TZozIvorovOdor::PlaceCellScrollBar()
{
    // Without a window handle the bar has no parent to live in, and at design time no bar is
    // shown.
    if (!HandleAllocated() || HasState(csDesigning)) return;
    const int col = Col(), row = Row();
    const int rcol = RealColIndex(col);
    const bool inView = row >= TopRow() && row < TopRow() + VisibleRowCount() && col >= LeftCol() &&
                        col <= LeftCol() + VisibleColCount() && row < RowCount() && col < ColCount();
    // With {-1,-1} the page is not smaller than the range, so a cell without a bar falls into the
    // hiding branch below.
    TScrollProp prop{-1, -1};
    if (inView && HasScrollBar(rcol, row)) prop = GetScrollProp(rcol, row);
    if (!inView || prop.PageSize >= prop.Range || prop.Range <= 0) {
        if (FCellScrollBar && FCellScrollBar->Visible()) FCellScrollBar->SetVisible(false);
        return;
    }
    // The bar is created once, on first need, as a child of the grid, and is later only moved,
    // hidden or shown.
    if (!FCellScrollBar) {
        FCellScrollBar = new TCellScrollBar(this);
        FCellScrollBar->SetParent(this);
    }
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    const TRect r = CellRect(col, row);
    // The bar and the grid both keep the real column and row the bar scrolls.
    FCellScrollBar->SetCell(rcol, row);
    FScrollCol = rcol;
    FScrollRow = row;
    // Parameters and bounds are set only when they differ, so repeated paints of the current cell
    // do not reset the live bar.
    if (FCellScrollBar->Min() != 0 || FCellScrollBar->Max() != prop.Range ||
        FCellScrollBar->PageSize() != prop.PageSize || FCellScrollBar->Position() != GetScrollPosition(rcol, row))
        FCellScrollBar->SetParams(0, prop.Range, prop.PageSize, GetScrollPosition(rcol, row));
    const TRect bounds(r.Right - width, r.Top, r.Right, r.Bottom);
    if (!(FCellScrollBar->BoundsRect() == bounds))
        FCellScrollBar->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    if (!FCellScrollBar->Visible()) FCellScrollBar->SetVisible(true);
}

// The header looks above the plain fill of the base painter: the hovered header, the current cell's headers, the
// sorted column, and otherwise the look's own gradient.
void TZozIvorovOdor::DrawFixedLook(TCanvas* ACanvas, TCellPaintState& P)
{
    const THoverFixedCells area = HoverFixedCells();
    // Which fixed cells may show hover: all fixed cells, only fixed rows or only fixed columns.
    // Any other setting shows none.
    const bool inArea = area == hfAll ? (P.ACol < FixedCols() || P.ARow < FixedRows())
                        : area == hfFixedRows    ? P.ARow < FixedRows()
                        : area == hfFixedColumns ? P.ACol < FixedCols()
                                                 : false;
    // While a column moves, its header keeps the hover look wherever the mouse is.
    const bool columnMoving = GridState() == gsColMoving && Movecell >= 0;
    const bool hovered = columnMoving ? P.ACol == Movecell : P.ACol == FHoverFixedX && P.ARow == FHoverFixedY;
    if (inArea && hovered && !HasState(csDesigning)) {
        DrawHoveredHeader(ACanvas, P);
        return;
    }
    // With FActiveCellShow, the last fixed column's cell in the current row and the last fixed
    // row's cell in the current column take the active-cell colours.
    const bool activeHeader = FActiveCellShow && ((P.ACol == FixedCols() - 1 && FixedCols() > 0 && P.ARow == Row()) ||
                                                  (P.ARow == FixedRows() - 1 && FixedRows() > 0 && P.ACol == Col()));
    if (activeHeader) {
        DrawMirrorGradient(ACanvas, P.R, FActiveCellColor, FActiveCellColorTo, clNone, clNone, true, clNone, false,
                           true);
        return;
    }
    const TSortSettings* sort = FSortSettings.get();
    // The sorted column's cell in the last header row takes the sort header colours when one is
    // set. Fixed columns take them only with the FixedCols setting.
    if (sort->Column() != -1 && sort->HeaderColor() != clNone && sort->Column() == P.RCol &&
        P.ARow == FixedRows() - 1 && (P.ACol >= FixedCols() || sort->FixedCols())) {
        DrawMirrorGradient(ACanvas, P.R, sort->HeaderColor(), sort->HeaderColorTo(), sort->HeaderMirrorColor(),
                           sort->HeaderMirrorColorTo(), true, clNone, false, true);
        return;
    }
    // Other headers of a look that is not flat get the look's gradient from the colours
    // GetVisualProperties chose. glVista passes clWhite where the others pass clNone.
    if (!FFlat)
        DrawMirrorGradient(ACanvas, P.R, ACanvas->Brush()->Color(), P.ColorTo, P.MirrorColor, P.MirrorColorTo, true,
                           FLook == glVista ? clWhite : clNone, true, true);
}

// Hover colours while the mouse rests on the header, pressed colours while it is held down; with the control
// look's FixedDropDownButton the right 16 pixels become a drop-down button that the text leaves free.
void TZozIvorovOdor::DrawHoveredHeader(TCanvas* ACanvas, TCellPaintState& P)
{
    using G = TFixedGradient;
    // Fills one rectangle in the pressed or hover colours; the border colour is used only when
    // border is true.
    const auto fill = [&](TRect r, bool down, bool border) {
        if (down)
            DrawMirrorGradient(ACanvas, r, QexGradient(G::DownFrom), QexGradient(G::DownTo),
                               QexGradient(G::DownMirrorFrom), QexGradient(G::DownMirrorTo), true,
                               border ? QexGradient(G::DownBorder) : clNone, false, true);
        else
            DrawMirrorGradient(ACanvas, r, QexGradient(G::HoverFrom), QexGradient(G::HoverTo),
                               QexGradient(G::HoverMirrorFrom), QexGradient(G::HoverMirrorTo), true,
                               border ? QexGradient(G::HoverBorder) : clNone, false, true);
    };
    // The fill reaches one pixel further down than the cell's content rectangle.
    P.R.Bottom += 1;
    const bool pressed = MouseCapture();
    const bool moving = GridState() == gsColMoving && Movecell >= 0;
    const bool dropButton = FControlLook->FixedDropDownButton() && CanShowFixedDropDown(P.RCol);
    // While a column moves, its header shows hover even with the mouse held down.
    if (!pressed || moving) {
        fill(P.R, false, true);
    } else if (dropButton) {
        // The part the mouse holds down is the pressed one: the drop-down button or the rest of the header.
        const TRect button(P.R.Right - 16, P.R.Top, P.R.Right, P.R.Bottom);
        const TRect rest(P.R.Left, P.R.Top, P.R.Right - 16, P.R.Bottom);
        // FDropDownDown says which part the press holds: the button or the rest of the header. The
        // other part shows hover.
        fill(rest, !FDropDownDown, false);
        fill(button, FDropDownDown, false);
    } else {
        fill(P.R, true, true);
    }
    if (dropButton) {
        ACanvas->Pen()->SetWidth(1);
        // The divider and the triangle mark the drop-down part; the triangle sits at the middle of
        // the 16-pixel strip, 8 pixels from the top.
        ACanvas->Pen()->SetColor(pressed ? QexGradient(G::DownBorder) : QexGradient(G::HoverBorder));
        ACanvas->MoveTo(P.R.Right - 16, P.R.Top);
        ACanvas->LineTo(P.R.Right - 16, P.R.Bottom);
        DrawDownTriangle(ACanvas, P.R.Right - 8, P.R.Top + 8, clBlack);
        // The text will be laid out left of the button.
        P.R.Right -= 16;
    }
}

// Drop-down and spin buttons shown on every cell that has such an editor, not only on the edited one.
void TZozIvorovOdor::DrawEditorButtons(TCanvas* ACanvas, TCellPaintState& P)
{
    const bool combo = FControlLook->DropDownAlwaysVisible();
    const bool spin = FControlLook->SpinButtonsAlwaysVisible();
    // Fixed cells never show editor buttons.
    if ((!combo && !spin) || IsFixed(P.ACol, P.ARow)) return;
    // Editor queries use the real row and real column.
    const int realRow = RealRowIndex(P.ARow);
    bool canModify = true;
    // A cell that may not be changed draws its buttons disabled.
    CanModifyCell(P.RCol, realRow, canModify);
    const int look = CellButtonLook(FControlLook.get(), FFlat, FTones);
    const int state = canModify ? bsNormal : bsDisabled;
    const TColorTones& tones = FTones;
    const HWND window = HandleAllocated() ? Handle() : HWND();
    if (combo && HasComboBox(P.RCol, realRow)) {
        // The combo button's rectangle reaches 2 pixels left, 1 up and 1 right past P.R.
        DrawComboButton(ACanvas, window, TRect(P.R.Left - 2, P.R.Top - 1, P.R.Right + 1, P.R.Bottom), look, state,
                        tones);
        // Each button takes 16 pixels off the text's width: with both, 32.
        P.R.Right -= 16;
    }
    if (spin && HasSpinEdit(P.RCol, realRow)) {
        DrawSpinButtons(ACanvas, window, P.R, look, state, tones);
        // The spin buttons are drawn in P.R after the combo's 16 pixels are already taken off.
        P.R.Right -= 16;
    }
}

// The three-dimensional edges the header looks put around a fixed cell.
void TZozIvorovOdor::DrawHeaderEdges(TCanvas* ACanvas, TCellPaintState& P)
{
    const auto line = [ACanvas](TColor color, std::initializer_list<TPoint> points) {
        ACanvas->Pen()->SetColor(color);
        ACanvas->Polyline(points);
    };
    ACanvas->Pen()->SetWidth(1);
    ACanvas->Pen()->SetStyle(psSolid);
    TRect r = P.R;
    // The classic look, not flat: the cell shifts one pixel down and right, gets raised edges, and
    // a black line down its right side and along its bottom.
    if (FLook == glClassic && !FFlat) {
        r.Top += 1;
        r.Bottom += 1;
        r.Left += 1;
        TRect e = r;
        ACanvas->DrawEdge(e, BDR_RAISEDINNER, BF_LEFT);
        ACanvas->DrawEdge(e, BDR_RAISEDINNER, BF_TOP);
        ACanvas->DrawEdge(e, EDGE_RAISED, BF_RIGHT | BF_BOTTOM);
        line(clBlack, {TPoint(r.Right - 1, r.Top), TPoint(r.Right - 1, r.Bottom - 1), TPoint(r.Left - 1, r.Bottom - 1)});
    }
    // Qex and XP with horizontal fixed lines: a line at half the fixed colour along the bottom and
    // a white highlight along the top and left.
    if ((FLook == glQex || FLook == glXP) && !FFlat && (Options() & goFixedHorzLine)) {
        r = P.R;
        r.Bottom += 1;
        line(HalfColor(FixedColor()), {TPoint(r.Left, r.Bottom - 1), TPoint(r.Right - 1, r.Bottom - 1)});
        line(clWhite, {TPoint(r.Right - 2, r.Top + 1), TPoint(r.Left + 1, r.Top + 1), TPoint(r.Left + 1, r.Bottom - 1)});
    }
    // The soft look: Ctl3D follows Flat, so a soft header that is not flat always has the raised edges.
    if (FLook == glSoft && !FFlat) {
        r = P.R;
        r.Right += 1;
        r.Bottom += 1;
        // The horizontal edges need goFixedHorzLine and the vertical ones goFixedVertLine, so each
        // option's lines can show on their own.
        if (Options() & goFixedHorzLine) {
            line(HalfColor(FixedColor()), {TPoint(r.Left, r.Bottom - 1), TPoint(r.Right - 1, r.Bottom - 1)});
            line(clWhite, {TPoint(r.Right, r.Top + 1), TPoint(r.Left + 1, r.Top + 1), TPoint(r.Left + 1, r.Bottom - 1)});
        }
        if (Options() & goFixedVertLine) {
            line(HalfColor(FixedColor()), {TPoint(r.Right - 2, r.Top), TPoint(r.Right - 2, r.Bottom - 1)});
            line(clWhite, {TPoint(r.Right - 1, r.Top), TPoint(r.Right - 1, r.Bottom - 1)});
        }
    }
    // Right fixed columns of a flat grid get a frame of their own.
    if (FFixedRightCols > 0 && ColCount() - P.RCol + NumHiddenColumns() <= FFixedRightCols && FLook != glClassic &&
        FFlat) {
        r = P.R;
        const TColor c = 0x808080;
        if (Options() & goFixedHorzLine) {
            // The frame lines lie one pixel outside the cell.
            line(c, {TPoint(r.Left - 1, r.Top - 1), TPoint(r.Right + 1, r.Top - 1)});
            line(c, {TPoint(r.Left - 1, r.Bottom + 1), TPoint(r.Right + 1, r.Bottom + 1)});
        }
        if (Options() & goFixedVertLine) {
            line(c, {TPoint(r.Left - 1, r.Top - 1), TPoint(r.Left - 1, r.Bottom + 1)});
            line(c, {TPoint(r.Right + 1, r.Top - 1), TPoint(r.Right + 1, r.Bottom + 1)});
        }
    }
}

namespace {

// A rich-text cell's runs in R; from the right, the lines start at R's right edge and run leftwards.
void PaintRichCell(TZozIvorovOdor& G, int ACol, int ARow, const TRect& R, TCanvas* Canvas, bool FromRight)
{
    // At design time rich text is not laid out.
    if (G.HasState(csDesigning)) return;
    // Selected cells show their text in the selection's text colour on screen, unless SelectionRTFKeep.
    TColor color = clNone;
    const TGridRect sel = G.Selection();
    // ACol is the real column; the selection and the column flags count shown ones.
    const int shown = G.DisplColIndex(ACol);
    // The focused current cell does not count as selected unless goDrawFocusSelected is on.
    const bool focusedCurrent =
        shown == G.Col() && ARow == G.Row() && G.Focused() && !(G.Options() & goDrawFocusSelected);
    // Selected is any of three: inside the range when rows are not picked singly, the row's flag
    // (by real row when RowSelectPersistent), or the shown column's flag.
    const bool selected =
        (shown >= sel.Left && shown <= sel.Right && ARow >= sel.Top && ARow <= sel.Bottom && !focusedCurrent &&
         !G.MouseActions()->DisjunctRowSelect()) ||
        G.RowSelectFlag(G.MouseActions()->RowSelectPersistent() ? G.RealRowIndex(ARow) : ARow) ||
        (shown < G.ColCount() && G.ColSelect(shown));
    // Only a canvas at screen resolution counts as the screen; a canvas at another resolution,
    // such as a printer's, keeps the text's own colours.
    const bool screen = GetDeviceCaps(Canvas, LOGPIXELSX) == ScreenPixelsPerInch;
    if (selected && !G.SelectionRTFKeep() && screen) color = G.SelectionTextColor();

    // The inset comes from the X offset and the canvas's resolution, so it scales with the device.
    const int o = RichTextInset(G.XYOffset().X, GetDeviceCaps(Canvas, LOGPIXELSX));
    TRect r = R;
    InflateRect(r, -o, -o);
    // The clip is the whole cell R, not the inset r, so runs may use the inset margin but never
    // leave the cell.
    TCanvasClip clip(Canvas, &R);
    // The runs are laid out to the inset width, which is where their lines wrap.
    const TRichCellLayout layout(Canvas, RtfRuns(G.GetCellEx(ACol, ARow)), r.Width());
    if (FromRight)
        layout.DrawFromRight(Canvas, r.Right, r.Top, color);
    else
        layout.Draw(Canvas, r.Left, r.Top, color);
}

}  // namespace

void TZozIvorovOdor::DrawCellText(TCanvas* ACanvas, TCellPaintState& P)
{
    const bool fixed = IsFixed(P.ACol, P.ARow);
    TColor urlColor = URLColor();
    // Row select also counts a flagged row's cells between the first normal column and the last
    // normal one.
    const bool selected = (P.State & gdSelected) ||
                          ((Options() & goRowSelect) && RowSelectFlag(P.SelRow) && P.RCol >= FixedCols() &&
                           P.RCol <= LastNormalCol());
    // Fixed cells never take selection colours here.
    if (selected && !fixed) {
        if (FShowSel) {
            if (FSelectionColor != clNone) ACanvas->Brush()->SetColor(FSelectionColor);
            if (FSelectionTextColor != clNone && Enabled()) ACanvas->Font()->SetColor(FSelectionTextColor);
            urlColor = FSelectionTextColor;
        } else if (!Focused() || (P.Graphic && IsCheckKind(P.Graphic->CellType()))) {
            ACanvas->Brush()->SetColor(P.SavedBrush);
            ACanvas->Font()->SetColor(P.SavedFont);
        }
    }

    // Numbers are formatted first; a formula is then replaced by its calculated value and its kind
    // detected again.
    std::string text = GetFormattedCell(P.RCol, P.ARow);
    int kind = DetectTextKind(text, FEnableHTML);
    if (kind == tkFormula) {
        GetCalculatedCell(P.RCol, P.ARow, text);
        kind = DetectTextKind(text, FEnableHTML);
    }
    bool password = false;
    IsPasswordCell(P.RCol, P.ARow, password);
    // A password cell shows one mask character per character and always as plain text, so mark-up
    // or a link in it never renders.
    if (password) {
        text = MaskText(text, FPasswordChar);
        kind = tkPlain;
    }

    TRect T = P.R;
    if (fixed) {
        T.Left += GridLineWidth();
        T.Top += GridLineWidth();
    }
    // The text scrolls under the cell's scroll bar, kept inside the cell.
    TCanvasClip clip(ACanvas, P.ScrollOffset > 0 ? &P.R : nullptr);
    T.Top -= P.ScrollOffset;

    // The filter glyph sits in the 16 pixels at the right of the text rectangle, placed on the
    // mirrored side right to left. Without a glyph bitmap a drawn picture takes its place.
    if (P.ShowFilterGlyph) {
        const bool active = FFilter->HasFilter(P.RCol);
        TBitmap* glyph = active ? FFilterDropDown->GlyphActive() : FFilterDropDown->Glyph();
        const int x = ShownInCell(P, TRect(T.Right - 16, T.Top, T.Right, T.Top)).Left;
        if (glyph && !glyph->Empty()) {
            TBitmap copy;
            copy.Assign(glyph);
            copy.SetTransparent(true);
            ACanvas->Draw(x, T.Top, &copy);
        } else {
            DrawFilterPicture(ACanvas, x, T.Top, active);
        }
    }

    // A disjunct selection paints only the rows (columns) it holds, whatever the range selection says.
    const bool normal = P.ACol >= FixedCols() && P.ARow >= FixedRows();
    // Only while no mouse button is held: during a press the drag preview from GetVisualProperties
    // keeps its colours.
    if (normal && !MouseCapture() &&
        ((FMouseActions->DisjunctRowSelect() && !RowSelect(P.SelRow)) ||
         (FMouseActions->DisjunctColSelect() && !ColSelect(P.ACol)))) {
        urlColor = URLColor();
        ACanvas->Brush()->SetColor(Color());
        ACanvas->Font()->SetColor(Font()->Color());
        GetCellColor(P.RCol, P.ARow, P.State, ACanvas->Brush(), ACanvas->Font());
    }

    // Background and selection outline come before the early return, so cells without text still
    // get them.
    DrawCellBackground(ACanvas, P, T);
    DrawSelectionRectangle(ACanvas, P, T);
    if (!P.ShowText || text.empty()) return;

    // The plain-text rectangle; mark-up takes its own further down.
    T = CellTextRect(P, false);
    // Only a graphic at the text's left counts, so a left-aligned sort indicator can stand after
    // both graphic and text.
    const int graphicLeftWidth =
        P.Graphic && (P.GraphicHAlign == haLeft || (P.GraphicHAlign == haBeforeText && P.HA == taLeftJustify))
            ? P.GraphicWidth
            : 0;

    const bool sortIndicator = SortIndicatorShown(P);
    // Without IndexShow only a column not in the multi-sort list or first in it shows an arrow, so
    // one arrow marks the main sort column.
    const bool drawIndicator =
        sortIndicator && (FSortIndexes->FindIndex(P.RCol) < 1 || FSortSettings->IndexShow());
    // The indicator's centre: the middle of the rectangle, or 8 pixels from its top or bottom
    // edge.
    const auto indicatorY = [&](const TRect& r) {
        return P.VA == vtaCenter ? (r.Top + r.Bottom) / 2 : P.VA == vtaBottom ? r.Bottom - 8 : r.Top + 8;
    };

    // Text is drawn over the background already painted, without a box of its own.
    ACanvas->SetBkMode(TRANSPARENT);
    ACanvas->Brush()->SetStyle(bsClear);
    // Mark-up renders itself; its measured width plus 2 becomes P.TextWidth. The sort indicator
    // stands 2 pixels past the mark-up rectangle, which CellTextRect already narrowed by 10.
    if (kind == tkMarkup) {
        T = CellTextRect(P, true);
        TMarkupRequest request = CellMarkupRequest(P, text, ShownInCell(P, T));
        request.AnchorColor = urlColor;
        // The mark-up BUTTON the mouse holds down is drawn pressed while the mouse stays on it.
        if (FCtrlDown && FCtrlXY == TPoint(P.RCol, P.ARow)) {
            request.MousePressed = true;
            request.Mouse = ScreenToClient(Mouse_CursorPos());
        }
        const TMarkupResult drawn = DrawMarkup(ACanvas, request);
        P.TextWidth = drawn.Width + 2;
        if (drawIndicator)
            DrawSortIndicator(ACanvas, P.RCol, indicatorY(T),
                              MirroredInCell(T.Right + 2, P.R, UseRightToLeftAlignment()));
        ACanvas->Brush()->SetStyle(bsSolid);
        return;
    }
    // Rich text fills its rectangle with the cell colour first, except in an unfocused selection
    // that has no colour of its own. It then paints the runs from the right when the grid is
    // mirrored.
    if (kind == tkRichText) {
        ACanvas->Pen()->SetColor(ACanvas->Brush()->Color());
        const bool unfocusedSel = (P.State & gdSelected) && !(P.State & gdFocused) && FSelectionColor == clNone;
        T = ShownInCell(P, T);
        ACanvas->Brush()->SetStyle(bsSolid);
        if (!unfocusedSel) ACanvas->FillRect(T);
        ACanvas->Brush()->SetStyle(bsClear);
        PaintRichCell(*this, P.RCol, P.ARow, T, ACanvas, P.Mirrored);
        ACanvas->Brush()->SetStyle(bsSolid);
        // The runs may leave the font in another colour; the font is set to black before
        // returning.
        ACanvas->Font()->SetColor(clBlack);
        return;
    }

    // Centred text moves 10 pixels right to clear the indicator, which centred text places at the
    // left.
    if (P.HA == taCenter && sortIndicator) T.Left += 10;
    // A text counts as a link when it contains "://" or "mailto:".
    const bool url = URLShow() && (text.find("://") != std::string::npos || text.find("mailto:") != std::string::npos);
    if (url) {
        if (!URLFull()) {
            const size_t scheme = text.find("://");
            text = scheme != std::string::npos ? text.substr(scheme + 3) : text.substr(text.find("mailto:") + 7);
        }
        ACanvas->Font()->SetStyle(ACanvas->Font()->Style() | fsUnderline);
        ACanvas->Font()->SetColor(urlColor);
    }
    unsigned flags = AlignmentTextFlag(P.HA) | VertTextFlag(P.VA) | DT_NOPREFIX | DT_EXPANDTABS;
    // Wrapping is needed for word wrap or multi-line cells; the ellipsis is added only for word
    // wrap without multi-line cells and with EnhTextSize.
    if (P.WW || Multilinecells()) {
        flags |= DT_EDITCONTROL | DT_WORDBREAK;
        if (P.WW && !Multilinecells() && EnhTextSize()) flags |= DT_END_ELLIPSIS;
    } else {
        // A single-line cell shows only its first line: "a\r\nb" shows "a".
        const size_t cr = text.find_first_of("\r\n");
        if (cr != std::string::npos) text.resize(cr);
        flags |= DT_SINGLELINE;
        if (EnhTextSize()) flags |= DT_END_ELLIPSIS;
    }
    // The plain text leaves 16 pixels for the filter glyph.
    if (P.ShowFilterGlyph) T.Right -= 16;
    T = ShownInCell(P, T);
    flags = DrawTextBiDiModeFlags(flags);
    // With a graphic, the text's width is measured on a copy of the rectangle with DT_CALCRECT,
    // plus 2 pixels, and kept in P.TextWidth.
    if (P.Graphic) {
        TRect m = T;
        ACanvas->DrawText(text, m, flags | DT_CALCRECT);
        P.TextWidth = m.Right - T.Left + 2;
    }
    if (P.ScrollOffset > 0) {
        // A range longer than the text would scroll its end up out of the cell: the last page ends with the
        // text's last line.
        TRect m = T;
        ACanvas->DrawText(text, m, flags | DT_CALCRECT);
        // This is the space left between the measured text's bottom and the cell's bottom. With
        // the cell bottom at 100, Y offset 2, measured bottom 80 and scroll offset 30, the text
        // moves down by 18, not 30.
        const int gap = P.R.Bottom - FXYOffset.Y - m.Bottom;
        if (gap > 0) T.Top += std::min(gap, P.ScrollOffset);
    }
    ACanvas->DrawText(text, T, flags);

    // The cell checker's marks: a zig-zag under the characters it found wrong, where the text actually lies.
    int errPos = 0, errLen = 0;
    GetMarker(P.RCol, P.ARow, errPos, errLen);
    // Marks show only on cells whose graphic is empty or a value; cells with no graphic get none.
    if (errLen > 0 && P.Graphic && (P.Graphic->CellType() == ctEmpty || P.Graphic->CellType() == ctValue)) {
        // Only the first line is measured, so the zig-zag follows the first line of the text.
        const std::string line = text.substr(0, text.find_first_of("\r\n"));
        const int textHeight = ACanvas->TextHeight("hg");
        const int w = ACanvas->TextWidth(line);
        TRect at = T;
        if (flags & DT_CENTER) at.Left = T.Left + (T.Width() - w) / 2;
        else if (flags & DT_RIGHT) at.Left = T.Right - w;
        if (P.VA == vtaBottom) at.Top = T.Bottom - textHeight;
        else if (P.VA == vtaCenter && (flags & DT_SINGLELINE)) at.Top = T.Top + (T.Height() - textHeight) / 2;
        // The underline changes the pen; the saved pen is put back afterwards.
        TPen savedPen;
        savedPen.Assign(ACanvas->Pen());
        DrawErrorUnderline(this, ACanvas, line, at, textHeight, errPos, errLen);
        ACanvas->Pen()->Assign(&savedPen);
    }

    if (drawIndicator) {
        TRect full = P.R;
        if (P.ShowFilterGlyph) full.Right -= 16;
        // q is the text width, capped so at least 16 pixels stay for the arrow. With a cell from 0
        // to 100, left-justified text 30 wide and no graphic, the arrow stands at 0+30+0+10 = 40.
        const int q = std::max(0, std::min(full.Width() - 16, ACanvas->TextWidth(text)));
        const int x = P.HA == taRightJustify ? full.Right - q - 10
                      : P.HA == taCenter     ? full.Left + 8
                                             : full.Left + q + graphicLeftWidth + 10;
        // Right to left the text takes the mirrored alignment, and the indicator the mirrored place beside it.
        DrawSortIndicator(ACanvas, P.RCol, indicatorY(full), MirroredInCell(x, P.R, UseRightToLeftAlignment()));
    }
    // The underline is taken off again so the next cell does not inherit it.
    if (url) ACanvas->Font()->SetStyle(ACanvas->Font()->Style() & ~fsUnderline);
    ACanvas->Brush()->SetStyle(bsSolid);
}

// The background picture's or gradient's share of this cell, behind its text.
void TZozIvorovOdor::DrawCellBackground(TCanvas* ACanvas, TCellPaintState& P, const TRect& T)
{
    const TBackGround* bg = FBackGround.get();
    const bool fixedCell = P.State & gdFixed;
    // A fixed cell is covered unless the background is for normal cells only; a normal cell is
    // covered unless it is for fixed cells only.
    const bool covered = fixedCell ? bg->Cells() != bcNormal : bg->Cells() != bcFixed;
    if (!covered) return;
    const bool ownColor = Colors(P.RCol, P.ARow) != clNone;
    TBitmap* bmp = bg->Bitmap();
    // The picture is skipped for cells with their own colour and for cells shown selected.
    if (!bmp->Empty() && !ownColor && !((P.State & gdSelected) && FShowSel)) {
        const TRect r(T.Left + 1 - GridLineWidth(), T.Top + 1 - GridLineWidth(), T.Right, T.Bottom);
        if (bg->Display() != bdTile) {
            // The picture lies at (Left, Top) in client coordinates; the cell copies what falls on it.
            CopyPlacedPicture(ACanvas, bmp, r, TPoint(bg->Left(), bg->Top()));
        } else {
            // Tiles are anchored to the cells, not the window, so resizing a column keeps the pattern in place.
            const int firstCol = bg->Cells() == bcNormal ? FixedCols() : 0;
            const int firstRow = bg->Cells() == bcNormal ? FixedRows() : 0;
            // The sums use 64 bits, so very large grids do not overflow before the modulo.
            long long x0 = 0, y0 = 0;
            for (int c = firstCol; c < P.ACol; ++c) x0 += ColWidths(c);
            for (int r0 = firstRow; r0 < P.ARow; ++r0) y0 += RowHeights(r0);
            CopyTiles(ACanvas, bmp, r, static_cast<int>(x0 % bmp->Width()), static_cast<int>(y0 % bmp->Height()));
        }
    }
    const TBackGroundDisplay d = bg->Display();
    if (d != bdGradientHorz && d != bdGradientVert) return;
    // A cell with its own colour keeps it, except check, radio and button cells, which still get
    // the gradient.
    if (ownColor) {
        const TCellType t = P.Graphic ? P.Graphic->CellType() : ctEmpty;
        if (t != ctCheckBox && t != ctDataCheckBox && t != ctRadio && t != ctButton && t != ctRadioButton) return;
    }
    const bool drawnSelected = ((P.State & gdSelected) && !(P.State & gdFocused)) ||
                               ((P.State & gdFocused) && (Options() & goDrawFocusSelected));
    // A cell drawn in the selection colour keeps it instead of the gradient.
    if (drawnSelected && FShowSel) return;
    const TRect r(T.Left - 1, T.Top - GridLineWidth(), T.Right, T.Bottom + GridLineWidth() - 1);
    const bool horz = d == bdGradientHorz;
    const int size = horz ? Width() : Height();
    // The colours at the cell's two edges are taken from one gradient across the grid's width or
    // height, so each cell paints its slice and the slices join up across the window.
    const TColor from = BlendColor(bg->Color(), bg->ColorTo(), 0, size, horz ? r.Left : r.Top);
    const TColor to = BlendColor(bg->Color(), bg->ColorTo(), 0, size, horz ? r.Right : r.Bottom);
    ACanvas->Brush()->SetColor(to);
    ACanvas->Pen()->SetColor(to);
    FillGradient(ACanvas, from, to, 127, r, horz);
}

// The outline of the whole selection, drawn piece by piece by the cells on its edges.
void TZozIvorovOdor::DrawSelectionRectangle(TCanvas* ACanvas, TCellPaintState& P, const TRect& T)
{
    // Only body cells inside the selection draw a part of the outline.
    if (!FSelectionRectangle || IsFixed(P.ACol, P.ARow) || P.ACol < FixedCols() || P.ARow < FixedRows()) return;
    TGridRect sel = Selection();
    if (!sel.Contains(P.ACol, P.ARow)) return;
    // The selection's top-left corner moves to the start of its shown block, so a merged block at
    // the corner is outlined whole.
    const TRect block = ShownBlock(sel.Left, sel.Top);
    sel.Left = block.Left;
    sel.Top = block.Top;
    const int gl = GridLineWidth();
    ACanvas->Pen()->SetStyle(psSolid);
    ACanvas->Pen()->SetColor(SelectionRectangleColor());
    ACanvas->Pen()->SetWidth(2);
    // A cell draws only the sides that lie on the selection's edges.
    const bool left = P.ACol == sel.Left, right = P.ACol == sel.Right;
    // Right to left the selection's first column stands at its right: the outline and the resizer's handle are
    // the mirror of the left-to-right ones, the vertical lines on the other side of the cell's grid line.
    const bool rtl = UseRightToLeftAlignment();
    const int outerLeft = rtl ? T.Right + gl - 1 : T.Left - gl + 1, outerRight = rtl ? T.Left + 1 : T.Right - 1;
    const int from = rtl ? (right ? T.Left + 1 : T.Left) : T.Left - gl;
    const int to = rtl ? T.Right + gl : right ? T.Right - 1 : T.Right;
    if (left) {
        ACanvas->MoveTo(outerLeft, T.Bottom);
        ACanvas->LineTo(outerLeft, T.Top - gl);
    }
    if (right) {
        ACanvas->MoveTo(outerRight, T.Bottom);
        ACanvas->LineTo(outerRight, T.Top - gl);
    }
    if (P.ARow == sel.Top) {
        ACanvas->MoveTo(from, T.Top - gl + 1);
        ACanvas->LineTo(to, T.Top - gl + 1);
    }
    if (P.ARow == sel.Bottom) {
        ACanvas->MoveTo(from, T.Bottom);
        ACanvas->LineTo(to, T.Bottom);
        // The bottom-right cell also draws the resizer's small handle, filled in the rectangle
        // colour, when FSelectionResizer is on.
        if (right && FSelectionResizer) {
            const TRect handle = rtl ? TRect(P.R.Left, T.Bottom - 4, T.Left + 4, P.R.Bottom)
                                     : TRect(T.Right - 4, T.Bottom - 4, P.R.Right, P.R.Bottom);
            FillRectColor(ACanvas, handle, SelectionRectangleColor());
        }
    }
    // The outline uses a pen width of 2; it goes back to 1 for the steps after.
    ACanvas->Pen()->SetWidth(1);
}

void TZozIvorovOdor::PaintRichTextCell(int ACol, int ARow, const TRect& R, TCanvas* Canvas)
{
    // This route always lays the runs out from the left, whatever the grid's direction.
    PaintRichCell(*this, ACol, ARow, R, Canvas, false);
}

void TZozIvorovOdor::DrawSortIndicator(TCanvas* Canvas, int ACol, int Y, int X)
{
    const TSortSettings* sort = FSortSettings.get();
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetStyle(psSolid);
    // With IndexShow each sorted column shows its place in the sort order; a column not in the
    // list draws nothing.
    if (sort->IndexShow()) {
        const int pos = FSortIndexes->FindIndex(ACol);
        if (pos < 0) return;
        const bool ascending = FSortIndexes->GetSortDirections(pos);
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(sort->IndexColor());
        Canvas->Pen()->SetColor(sort->IndexColor());
        Canvas->SetBkMode(TRANSPARENT);
        // The glyphs are used only when both are set; otherwise a filled triangle is drawn in the
        // index colour.
        const bool glyphs = !sort->IndexUpGlyph()->Empty() && !sort->IndexDownGlyph()->Empty();
        const auto glyph = [&](TBitmap* g) {
            TBitmap copy;
            copy.Assign(g);
            copy.SetTransparent(true);
            Canvas->Draw(X - 7, Y - 7, &copy);
        };
        // A descending column gets IndexUpGlyph or a triangle with its point down; an ascending
        // one gets IndexDownGlyph or a triangle with its point up.
        if (!ascending) {
            if (glyphs) glyph(sort->IndexUpGlyph());
            else Canvas->Polygon({TPoint(X - 7, Y - 5), TPoint(X + 7, Y - 5), TPoint(X, Y + 8)});
        } else {
            if (glyphs) glyph(sort->IndexDownGlyph());
            else Canvas->Polygon({TPoint(X - 6, Y + 8), TPoint(X + 6, Y + 8), TPoint(X, Y - 4)});
        }
        TFont saved;
        saved.Assign(Canvas->Font());
        Canvas->Font()->SetColor(clBlack);
        Canvas->Font()->SetSize(6);
        Canvas->Brush()->SetStyle(bsClear);
        // The number is 1-based: the first sort column shows 1. It sits a little higher on an
        // ascending arrow.
        Canvas->TextOut(X - 2, ascending ? Y - 2 : Y - 4, std::to_string(pos + 1));
        // The font changed to a small black one for the number is put back.
        Canvas->Font()->Assign(&saved);
        Canvas->Brush()->SetStyle(bsSolid);
        return;
    }
    const bool descending = sort->Direction() == sdDescending;
    // Both glyphs must be set, or a drawn arrow of two lines takes their place.
    if (sort->UpGlyph()->Empty() || sort->DownGlyph()->Empty()) {
        const auto line = [Canvas](TColor c, std::initializer_list<TPoint> points) {
            Canvas->Pen()->SetColor(c);
            Canvas->Polyline(points);
        };
        if (descending) {
            line(clWhite, {TPoint(X + 4, Y - 4), TPoint(X, Y + 4)});
            line(0x808080, {TPoint(X, Y + 4), TPoint(X - 4, Y - 4), TPoint(X + 4, Y - 4)});
        } else {
            line(clWhite, {TPoint(X - 4, Y + 4), TPoint(X + 4, Y + 4), TPoint(X, Y - 4)});
            line(0x808080, {TPoint(X, Y - 4), TPoint(X - 4, Y + 4)});
        }
        Canvas->Pen()->SetColor(clBlack);
    } else {
        TBitmap copy;
        copy.Assign(descending ? sort->DownGlyph() : sort->UpGlyph());
        copy.SetTransparent(true);
        Canvas->Draw(X - 4, Y - 4, &copy);
        // The brush ends in the fixed colour.
        Canvas->Brush()->SetColor(FixedColor());
    }
}
void TZozIvorovOdor::DrawCellBorders(TCanvas* ACanvas, int RCol, int ARow, TRect R)
{
    TCellBorders borders = 0;
    TPen saved;
    saved.Assign(ACanvas->Pen());
    // The GetCellBorder hook sets the pen and chooses the sides. With no side chosen, nothing is
    // drawn and the pen is put back.
    GetCellBorder(RCol, ARow, ACanvas->Pen(), borders);
    if (borders) {
        // Each side may get its own pen.
        TPen left, top, right, bottom;
        for (TPen* pen : {&left, &top, &right, &bottom}) pen->Assign(ACanvas->Pen());
        // The four pens start as copies of the hook's pen, so a handler only changes the sides it
        // wants different.
        if (OnGetCellBorderProp) OnGetCellBorderProp(this, ARow, RCol, &left, &top, &right, &bottom);
        // Half the pen width, rounded up: a pen 3 wide gives 2. The sides move inward by it so the
        // thick line stays on this cell's side of the grid lines.
        const int h = (ACanvas->Pen()->Width() + 1) / 2;
        if (Options() & goVertLine) {
            R.Left += h;
            R.Right -= h;
        }
        const int down = (Options() & goHorzLine) ? h : 0;
        R.Bottom -= down;
        if (borders & CellBorderBit(cbLeft)) {
            ACanvas->Pen()->Assign(&left);
            // The left line never goes below x = 0, so a cell at the window's edge keeps its left
            // border in view.
            ACanvas->MoveTo(std::max(0, R.Left), R.Top);
            ACanvas->LineTo(std::max(0, R.Left), R.Bottom);
        }
        if (borders & CellBorderBit(cbRight)) {
            ACanvas->Pen()->Assign(&right);
            ACanvas->MoveTo(R.Right - 1, R.Top);
            ACanvas->LineTo(R.Right - 1, R.Bottom);
        }
        if (borders & CellBorderBit(cbTop)) {
            ACanvas->Pen()->Assign(&top);
            const int top = R.Top + down;
            // With no grid lines the top border lies one pixel below the top; with grid lines it
            // moves up over them, but never above 0.
            const int y = GridLineWidth() == 0 ? top + 1 : std::max(0, top - GridLineWidth());
            ACanvas->MoveTo(R.Left, y);
            ACanvas->LineTo(R.Right, y);
        }
        if (borders & CellBorderBit(cbBottom)) {
            ACanvas->Pen()->Assign(&bottom);
            // The bottom line starts GridLineWidth+1 pixels left of the cell, so it also covers
            // the grid line between this cell and the one to its left.
            ACanvas->MoveTo(R.Left - GridLineWidth() - 1, R.Bottom - 1);
            ACanvas->LineTo(R.Right, R.Bottom - 1);
        }
    }
    // The canvas gets back the pen it had before the borders.
    ACanvas->Pen()->Assign(&saved);
}
