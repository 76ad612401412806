// TZozIvorovOdor's scroll bars beyond the window's own: thumbs sized by the visible share, the thin Metro scroll
// controls, the position hint while a thumb is dragged, middle-button panning and scrolling while something is
// dragged near an edge.
// Tests: tests/grid/view/ZozIvorovOdor_ScrollBarsTest.cpp, _ScrollLookTest.cpp.
#include "grid/view/ScrollControl.h"

#include "grid/view/HTMLHintWindow.h"

#include "grid/base/DrawRoutines.h"
#include "platform/ui/FlatScrollBars.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HintWindow.h"

#include <algorithm>
#include <cmath>

namespace {

// Period of the panning timer: each tick runs PanStep once, so the grid moves at most one row and
// one column per axis every 10 ms while the mouse is away from the anchor.
constexpr unsigned PanTimerPeriod = 10;  // ms
// The square around the panning anchor that holds its glyph.
constexpr int PanGlyphSize = 32;

// The pointer while panning, by the direction the grid moves: -1, 0 or +1 vertically and horizontally.
TCursor PanCursor(int v, int h, TCursor resting)
{
    // With no movement the pointer is the one given; when both directions are non-zero, equal
    // signs mean up-left or down-right, so v = -1, h = -1 gives crSizeNWSE and v = -1, h = +1
    // gives crSizeNESW.
    if (v == 0 && h == 0) return resting;
    if (h == 0) return crSizeNS;
    if (v == 0) return crSizeWE;
    return v == h ? crSizeNWSE : crSizeNESW;
}

}  // namespace

// ---- Scroll type and proportional thumbs

void TZozIvorovOdor::SetScrollType(TScrollType value)
{
    // Setting the same type again does nothing. Flat bars exist only for ssFlat and ssEncarta. The
    // Metro controls need a window handle, so before one exists ssMetro only records the type.
    // Leaving ssMetro deletes both controls and brings back the window's own bars, which
    // CreateMetroScrollControls had switched off.
    if (FScrollType == value) return;
    FScrollType = value;
    if (value == ssFlat || value == ssEncarta) {
        InitFlatScrollBars();
        UpdateFlatScrollBars();
    } else {
        DoneFlatScrollBars();
    }
    if (value == ssMetro) {
        if (HandleAllocated()) CreateMetroScrollControls();
    } else if (FMetroV || FMetroH) {
        delete FMetroV;
        delete FMetroH;
        FMetroV = FMetroH = nullptr;
        SetScrollBars(ssBoth);
    }
}

// ---- Flat scroll bars

namespace {

bool HasBar(TScrollStyle bars, int bar)
{
    // ssBoth holds either bar; otherwise the style must name that bar, so bars = ssVertical with
    // SB_HORZ answers false.
    return bars == ssBoth || (bar == SB_VERT ? bars == ssVertical : bars == ssHorizontal);
}

}  // namespace

void TZozIvorovOdor::InitFlatScrollBars()
{
    if (!HandleAllocated()) return;
    // FIsFlat records whether the flat bars were set up; without a handle it keeps its old value.
    FIsFlat = InitializeFlatSB(Handle());
}

void TZozIvorovOdor::DoneFlatScrollBars()
{
    // The flag is cleared first, and the flat bars are taken down only if they had been set up.
    const bool was = FIsFlat;
    FIsFlat = false;
    if (was && HandleAllocated()) UninitializeFlatSB(Handle());
}

void TZozIvorovOdor::FlatSetScrollInfo(int Bar, const TScrollInfo& Info, bool Redraw)
{
    if (HandleAllocated()) FlatSB_SetScrollInfo(Handle(), Bar, Info, Redraw);
}

void TZozIvorovOdor::SetFlatScrollProp(int Index, int Value, bool Redraw)
{
    if (FIsFlat && HandleAllocated()) FlatSB_SetScrollProp(Handle(), Index, Value, Redraw);
}

void TZozIvorovOdor::FlatShowScrollBar(int Bar, bool Show)
{
    // A bar that ScrollBars does not include is never shown here, even when the cells overflow.
    if (FIsFlat && HandleAllocated() && HasBar(ScrollBars(), Bar)) FlatSB_ShowScrollBar(Handle(), Bar, Show);
}

void TZozIvorovOdor::SyncFlatVScroll()
{
    // Copies range, page and position from the window's own vertical bar so the flat thumb matches
    // it.
    if (!FIsFlat || !HasBar(ScrollBars(), SB_VERT)) return;
    TScrollInfo info;
    info.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_VERT, info);
    FlatSetScrollInfo(SB_VERT, info, true);
}

void TZozIvorovOdor::SyncFlatHScroll()
{
    if (!FIsFlat || !HasBar(ScrollBars(), SB_HORZ)) return;
    TScrollInfo info;
    info.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_HORZ, info);
    FlatSetScrollInfo(SB_HORZ, info, true);
}

// The look of ScrollType, ScrollColor and ScrollWidth; then each bar shows only while there is something to scroll.
void TZozIvorovOdor::UpdateFlatScrollBars()
{
    if (!FIsFlat) return;
    // The flat mode for ssFlat, Encarta mode for ssEncarta, and the regular look for any other
    // type.
    const int style = FScrollType == ssFlat ? FSB_FLAT_MODE : FScrollType == ssEncarta ? FSB_ENCARTA_MODE : FSB_REGULAR_MODE;
    SetFlatScrollProp(WSB_PROP_VSTYLE, style);
    SetFlatScrollProp(WSB_PROP_HSTYLE, style);
    // clNone leaves the bars' background as it is.
    if (FScrollColor != clNone) {
        SetFlatScrollProp(WSB_PROP_VBKGCOLOR, static_cast<int>(FScrollColor));
        SetFlatScrollProp(WSB_PROP_HBKGCOLOR, static_cast<int>(FScrollColor));
    }
    SetFlatScrollProp(WSB_PROP_CXVSCROLL, FScrollWidth);
    SetFlatScrollProp(WSB_PROP_CYHSCROLL, FScrollWidth);
    // A bar shows only when rows overflow: RowCount 50, 20 visible and 1 fixed gives 50 > 21, so
    // the vertical bar shows and takes the window's scroll info.
    const bool rows = RowCount() > VisibleRowCount() + FixedRows();
    FlatShowScrollBar(SB_VERT, rows);
    if (rows) SyncFlatVScroll();
    const bool cols = ColCount() > VisibleColCount() + FixedCols();
    FlatShowScrollBar(SB_HORZ, cols);
    if (cols) SyncFlatHScroll();
}

void TZozIvorovOdor::CreateMetroScrollControls()
{
    // A second call keeps the controls already made.
    if (FMetroV) return;
    FMetroV = new TScrollControl(this);
    FMetroV->SetDirection(sdVertical);
    FMetroV->SetParent(this);
    FMetroH = new TScrollControl(this);
    FMetroH->SetDirection(sdHorizontal);
    FMetroH->SetParent(this);
    PlaceMetroScrollControls();
    // The Metro strips stand in for the window's bars, which are switched off.
    SetScrollBars(ssNone);
}

void TZozIvorovOdor::PlaceMetroScrollControls()
{
    if (!FMetroV) return;
    // Six-pixel strips along the right and bottom of the client area, at its current size; they
    // overlap in the bottom-right corner.
    FMetroV->SetBounds(ClientWidth() - 6, 0, 6, ClientHeight());
    FMetroH->SetBounds(0, ClientHeight() - 6, ClientWidth(), 6);
}

void TZozIvorovOdor::SetScrollProportional(bool value)
{
    if (FScrollProportional == value) return;
    FScrollProportional = value;
    if (value) {
        UpdateVScrollBar();
        UpdateHScrollBar();
    } else if (HandleAllocated()) {
        // Back to the plain thumbs: a page of 0 and the range the grid keeps.
        for (int bar : {SB_VERT, SB_HORZ}) {
            TScrollInfo info;
            info.fMask = SIF_RANGE | SIF_PAGE;
            GetScrollInfo(Handle(), bar, info);
            // The mask is set again after the read so only range and page are written; a bar that
            // had a range gets GridThumbMax, one without keeps 0.
            info.fMask = SIF_RANGE | SIF_PAGE;
            info.nMax = info.nMax > 0 ? GridThumbMax : 0;
            info.nPage = 0;
            SetScrollInfo(Handle(), bar, info, true);
        }
    }
}

namespace {

// The thumb of one bar sized by the visible share: Visible is the control's extent, the sizes run over the fixed
// cells first. Answers false when everything fits; Max and Page keep positions 0..127.
struct TThumb {
    // Max and Page go to the bar; Pos is the thumb position, 0..127.
    int Max = 0, Page = 0, Pos = 0;
};

bool ProportionalThumb(int lineWidth, const std::function<int(int)>& size, int fixed, int count, int first, int visible,
                       bool keepPos, int oldPos, TThumb& thumb, long long* total = nullptr,
                       long long* fixedSum = nullptr)
{
    // Each sum starts with one line width and each cell adds its line and size: F covers the fixed
    // cells, T the scrollable ones, P the scrollable cells before first.
    long long F = lineWidth, T = lineWidth, P = lineWidth;
    for (int i = 0; i < fixed; ++i) F += lineWidth + size(i);
    for (int i = fixed; i < count; ++i) {
        T += lineWidth + size(i);
        if (i < first) P += lineWidth + size(i);
    }
    if (total) *total = T;
    if (fixedSum) *fixedSum = F;
    if (T == 0) return false;
    const float e = static_cast<float>(visible - F) / static_cast<float>(T);
    if (e >= 0.9999f) return false;
    thumb.Max = static_cast<int>((127 + e) / (1 - e));
    thumb.Page = thumb.Max - 126;
    // P as a share of the scrolled distance, scaled to 128 and capped at 127; with first = 51, P =
    // 1051 and 1051 / 1659 × 128 gives 81. When the cells fit within visible but the fixed cells
    // still leave e below the limit, the old position is kept or the thumb goes to the end.
    if (visible < T)
        thumb.Pos = std::min(127, static_cast<int>(static_cast<double>(P) / (T - visible) * 128));
    else
        thumb.Pos = keepPos ? oldPos : 127;
    return true;
}

}  // namespace

void TZozIvorovOdor::UpdateVScrollBar()
{
    // Nothing happens during ScrollLock or loading. The visible extent used below is the control's
    // Height, not its client height.
    if (!FScrollProportional || FScrollLock || !HandleAllocated() || HasState(csLoading)) return;
    // When all rows fit, the bar is left as it is.
    if (VisibleRowCount() + FixedRows() >= RowCount()) return;
    TThumb thumb;
    if (!ProportionalThumb(
            GridLineWidth(), [this](int r) { return RowHeights(r); }, FixedRows(), RowCount(), TopRow(), Height(),
            false, 0, thumb))
        return;
    TScrollInfo info;
    info.fMask = SIF_RANGE;
    GetScrollInfo(Handle(), SB_VERT, info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = thumb.Max;
    info.nPage = thumb.Page;
    info.nPos = thumb.Pos;
    SetScrollInfo(Handle(), SB_VERT, info, true);
}

void TZozIvorovOdor::UpdateHScrollBar()
{
    if (!FScrollProportional || FScrollLock || !HandleAllocated() || HasState(csLoading)) return;
    TScrollInfo old;
    old.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_HORZ, old);
    TThumb thumb;
    long long total = 0, fixedSum = 0;
    // Unlike the vertical bar, the old position is passed so it survives when the columns fit.
    if (!ProportionalThumb(
            GridLineWidth(), [this](int c) { return ColWidths(c); }, FixedCols(), ColCount(), LeftCol(), Width(), true,
            old.nPos, thumb, &total, &fixedSum))
        return;
    // Less than 5 pixels of overflow leaves the bar unchanged: fixed 22 + total 500 against a
    // width of 520 gives 2.
    if (fixedSum + total - Width() < 5) return;
    TScrollInfo info = old;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = thumb.Max;
    info.nPage = thumb.Page;
    info.nPos = thumb.Pos;
    SetScrollInfo(Handle(), SB_HORZ, info, true);
    // With saHorz or saBoth the bar stays shown whatever the widths.
    if (FScrollBarAlways == saHorz || FScrollBarAlways == saBoth) return;
    long long all = 0;
    // Visibility uses the plain sum of all column widths, fixed ones included and lines left out,
    // and needs a horizontal bar in ScrollBars.
    for (int c = 0; c < ColCount(); ++c) all += ColWidths(c);
    const TScrollStyle bars = ScrollBars();
    ShowScrollBar(Handle(), SB_HORZ, all >= Width() && (bars == ssHorizontal || bars == ssBoth));
}

// ---- Scroll hints

// While a thumb is dragged: "Row : n" (or "Col : n") beside the mouse; the end of the drag takes it away.
void TZozIvorovOdor::ScrollHint(bool Vertical, int Code, int Pos)
{
    const TScrollHintType hints = ScrollHints();
    // Only the directions that ScrollHints allows get a hint.
    if (!(hints == shBoth || (Vertical ? hints == shVertical : hints == shHorizontal))) return;
    if (Code == SB_ENDSCROLL) {
        // The hint window is hidden but kept for the next drag.
        if (FScrollHintWnd) FScrollHintWnd->ReleaseHandle();
        FScrollHintShow = false;
        return;
    }
    if (Code != SB_THUMBTRACK) return;
    // The thumb position is turned back into a row or column number.
    const int n = Vertical ? RowOfThumb(Pos) : ColOfThumb(Pos);
    std::string text = (Vertical ? "Row : " : "Col : ") + std::to_string(n);
    // The handler may rewrite the text before it is measured.
    if (OnScrollHint) OnScrollHint(this, n, text);
    if (!FScrollHintWnd) FScrollHintWnd = new THTMLHintWindow(this);
    FScrollHintWnd->SetColor(HintColor());
    // The text is measured with a width limit of 100, then placed 10 pixels right of the mouse.
    TRect r = FScrollHintWnd->CalcHintRect(100, text, nullptr);
    const TPoint mouse = Mouse_CursorPos();
    OffsetRect(r, mouse.X + 10, mouse.Y);
    FScrollHintWnd->ActivateHint(r, text);
    FScrollHintText = text;
    FScrollHintShow = true;
}

// ---- Panning with the middle button

void TZozIvorovOdor::InvalidatePanGlyph()
{
    // The 32-pixel square centred on the anchor covers the 27-pixel disc that DrawPanGlyph paints.
    const TRect r =
        Bounds(FPanAnchor.X - PanGlyphSize / 2, FPanAnchor.Y - PanGlyphSize / 2, PanGlyphSize, PanGlyphSize);
    InvalidateRect(Handle(), &r, false);
}

bool TZozIvorovOdor::PanMessage(TMessage& m)
{
    switch (m.Msg) {
    case WM_MBUTTONDOWN:
        // A middle click while panning ends it.
        if (FPanning) {
            EndPanning();
            return true;
        }
        // Panning needs IntelliPan on and at least one row beyond the fixed ones; otherwise the
        // message goes on.
        if (IntelliPan() == ipNone || RowCount() <= FixedRows()) return false;
        FPanning = true;
        FPanAnchor = TPoint(TWMMouse(m).XPos(), TWMMouse(m).YPos());
        FPanMouse = FPanAnchor;
        // The cursor and ShowHint are saved for EndPanning to restore; the mouse capture keeps
        // moves arriving when the pointer leaves the grid.
        FPanRestCursor = Cursor();
        SetCursor(crSizeAll);
        SetTimer(Handle(), PanTimerID, PanTimerPeriod);
        SetMouseCapture(true);
        FPanShowHint = ShowHint();
        SetShowHint(false);
        InvalidatePanGlyph();
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_KEYDOWN:
        // These end panning but still go on to their usual handling.
        if (FPanning) EndPanning();
        return false;
    case WM_MOUSEMOVE:
        // The mouse is captured while panning: its moves say where it is.
        if (FPanning) FPanMouse = TPoint(TWMMouse(m).XPos(), TWMMouse(m).YPos());
        return false;
    case WM_TIMER:
        // Timers other than the panning one pass through.
        if (!FPanning || m.WParam != PanTimerID) return false;
        PanStep();
        return true;
    default: return false;
    }
}

void TZozIvorovOdor::EndPanning()
{
    SetMouseCapture(false);
    KillTimer(Handle(), PanTimerID);
    SetCursor(FPanRestCursor);
    SetShowHint(FPanShowHint);
    FPanning = false;
    InvalidatePanGlyph();
}

void TZozIvorovOdor::PanStep()
{
    const TIntelliPan pan = IntelliPan();
    if (pan == ipNone) return;
    const TPoint p = FPanMouse;
    // A dead zone of 5 pixels on each side: anchor Y 100 with the mouse at 103 gives 0, at 110
    // gives +1.
    int v = p.Y < FPanAnchor.Y - 5 ? -1 : p.Y > FPanAnchor.Y + 5 ? 1 : 0;
    int h = p.X < FPanAnchor.X - 5 ? -1 : p.X > FPanAnchor.X + 5 ? 1 : 0;
    if (pan == ipHorizontal) v = 0;
    if (pan == ipVertical) h = 0;
    const TGridRect before = Selection();
    // The current column is brought back into range before it is used.
    if (Col() >= ColCount()) SetCol(ColCount() - 1);
    // With waScroll the view moves one row or column per tick within its limits; otherwise the
    // current cell moves and is clamped to the non-fixed cells.
    if (FMouseActions->WheelAction() == waScroll) {
        if ((h < 0 && LeftCol() > FixedCols()) || (h > 0 && LeftCol() < ColCount() - VisibleColCount()))
            SetLeftCol(LeftCol() + h);
        if ((v < 0 && TopRow() > FixedRows()) || (v > 0 && TopRow() < RowCount() - VisibleRowCount()))
            SetTopRow(TopRow() + v);
    } else {
        const int col = std::clamp(Col() + h, FixedCols(), ColCount() - 1);
        const int row = std::clamp(Row() + v, FixedRows(), RowCount() - 1);
        if (col != Col()) SetCol(col);
        if (row != Row()) SetRow(row);
    }
    SetCursor(PanCursor(v, h, crSizeAll));
    InvalidatePanGlyph();
    const TGridRect after = Selection();
    // SelectionChanged fires only when the step changed the selection.
    if (!(after == before)) SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

// The anchor's glyph: a disc with arrows for the directions panning may go.
void TZozIvorovOdor::DrawPanGlyph(TCanvas* ACanvas)
{
    const int x = FPanAnchor.X, y = FPanAnchor.Y;
    ACanvas->Pen()->SetWidth(1);
    ACanvas->Pen()->SetColor(0x404040);
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(clWhite);
    // White disc of radius 13 around the anchor, with a dark outline.
    ACanvas->Ellipse(x - 13, y - 13, x + 14, y + 14);
    ACanvas->Brush()->SetColor(0x404040);
    const TIntelliPan pan = IntelliPan();
    // Up and down arrows unless panning is horizontal only; left and right arrows unless it is
    // vertical only.
    if (pan != ipHorizontal) {
        ACanvas->Polygon({TPoint(x, y - 10), TPoint(x - 4, y - 5), TPoint(x + 4, y - 5)});
        ACanvas->Polygon({TPoint(x, y + 10), TPoint(x - 4, y + 5), TPoint(x + 4, y + 5)});
    }
    if (pan != ipVertical) {
        ACanvas->Polygon({TPoint(x - 10, y), TPoint(x - 5, y - 4), TPoint(x - 5, y + 4)});
        ACanvas->Polygon({TPoint(x + 10, y), TPoint(x + 5, y - 4), TPoint(x + 5, y + 4)});
    }
    // Dark dot at the centre.
    ACanvas->Ellipse(x - 2, y - 2, x + 3, y + 3);
}

// ---- Scrolling while something is dragged over the grid

void TZozIvorovOdor::DragScrollOver(int X, int Y, TGridDragState State)
{
    const TDragScrollOptions* o = FDragScrollOptions.get();
    const unsigned old = FDragScrollDirection;
    // The directions are worked out again on each call; leaving the grid or inactive options clear
    // them all.
    FDragScrollDirection = 0;
    if (o->Active() && State != gdsDragLeave) {
        const TDragScrollMargins* m = o->Margins();
        // Top is tested before bottom and left before right, so where the bands overlap the first
        // one wins.
        if (Y < m->TopMargin())
            FDragScrollDirection |= 1u << dsdUp;
        else if (Y > Height() - m->BottomMargin())
            FDragScrollDirection |= 1u << dsdDown;
        if (X < m->LeftMargin())
            FDragScrollDirection |= 1u << dsdLeft;
        else if (X > Width() - m->RightMargin())
            FDragScrollDirection |= 1u << dsdRight;
    }
    // The timer needs a handle; without one only the direction bits change.
    if (!HandleAllocated()) return;
    if (FDragScrollDirection == 0) {
        KillTimer(Handle(), DragScrollTimerID);
        FDragScrolling = false;
    } else if (!FDragScrolling || old != 0) {
        // A new band, or a change of band, waits the initial delay again.
        SetTimer(Handle(), DragScrollTimerID, static_cast<unsigned>(o->Delays()->InitialDelay()));
        FDragScrolling = true;
    }
}

void TZozIvorovOdor::DragScrollStep()
{
    // The timer stops once the options are inactive or the pointer has left the edge bands.
    if (!FDragScrollOptions->Active() || FDragScrollDirection == 0) {
        KillTimer(Handle(), DragScrollTimerID);
        FDragScrolling = false;
        return;
    }
    // After the first tick the timer runs at the repeat delay.
    SetTimer(Handle(), DragScrollTimerID, static_cast<unsigned>(FDragScrollOptions->Delays()->RepeatDelay()));
    bool canScroll = true;
    for (TDragScrollDirection d : {dsdUp, dsdDown, dsdLeft, dsdRight}) {
        if (!(FDragScrollDirection & (1u << d))) continue;
        TDragScrollDirection dir = d;
        // The handler may change the direction or refuse; a refusal stops the remaining directions
        // for this tick.
        if (OnDragScroll) OnDragScroll(this, TopRow(), LeftCol(), dir, canScroll);
        if (!canScroll) return;
        switch (dir) {
        case dsdUp:
            // Each direction moves one row or column and stops at the fixed cells or the last
            // page.
            if (TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
            break;
        case dsdDown:
            if (TopRow() + VisibleRowCount() < RowCount()) SetTopRow(TopRow() + 1);
            break;
        case dsdLeft:
            if (LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
            break;
        case dsdRight:
            if (LeftCol() + VisibleColCount() < ColCount()) SetLeftCol(LeftCol() + 1);
            break;
        }
    }
}
