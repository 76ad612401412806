// The grid's window border, drawn with the window's frame, and the focus border: a glowing window around the cell
// being edited that follows the cell when any window of the program moves.
#include "grid/data/ZozIvorovOdor.h"

#include "grid/base/GridAlphaMask.h"
#include "grid/base/GridFocusWindow.h"
#include "grid/base/Themes.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/ui/WindowHooks.h"

#include <set>

TZozIvorovOdor* FocusBorderGrid = nullptr;

namespace {

HHOOK gCallWndProcHook = 0;
// The grids that have shown a focus border: the hook stays while one of them lives.
std::set<TZozIvorovOdor*> gHookUsers;
bool gMovingBorder = false;

// Whenever a window of the program is being moved or sized, the focus border follows its cell. Moving the border
// window sends these messages again: the border's own and those sent while it moves are let through.
LRESULT FocusBorderHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (cwp && (cwp->message == WM_WINDOWPOSCHANGING || cwp->message == WM_WINDOWPOSCHANGED) && FocusBorderGrid &&
        !gMovingBorder && cwp->hwnd != FocusBorderGrid->FocusBorderWindow()) {
        const TFlagGuard moving(gMovingBorder);
        FocusBorderGrid->UpdateFocusBorderPos();
    }
    return CallNextHookEx(gCallWndProcHook, code, wParam, lParam);
}

void FrameColor(TCanvas* canvas, const TRect& r, TColor color)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FrameRect(r);
}

}  // namespace

void InstallFocusBorderHook(TZozIvorovOdor* grid)
{
    gHookUsers.insert(grid);
    if (!gCallWndProcHook) gCallWndProcHook = SetWindowsHookEx(WH_CALLWNDPROC, FocusBorderHookProc, nullptr, 0);
}

bool FocusBorderHookInstalled() { return gCallWndProcHook != 0; }

void FocusBorderGridGone(TZozIvorovOdor* Grid)
{
    if (FocusBorderGrid == Grid) FocusBorderGrid = nullptr;
    if (gHookUsers.erase(Grid) == 0 || !gHookUsers.empty() || !gCallWndProcHook) return;
    UnhookWindowsHookEx(gCallWndProcHook);
    gCallWndProcHook = 0;
}

// ---- Window border

void TZozIvorovOdor::WMNCPaint(TMessage& m)
{
    TBaseGrid::Dispatch(m);
    if (FUpdateCount > 0) return;
    PaintNCBorder();
    m.Result = 0;
}

void TZozIvorovOdor::PaintNCBorder()
{
    const bool look = FLook == glSoft || (FLook >= glQex && FLook <= glOffice2007);
    if (!look || BorderStyle() == bsNone || FBorderColor == clNone || FFlat || !HandleAllocated()) return;
    const bool themed = IsThemeActive && IsThemeActive();
    if (!FitCellsInGrid() && !themed) return;
    HDC dc = GetWindowDC(this);
    if (!dc) return;
    const TRect outer(0, 0, Width(), Height());
    if (FitCellsInGrid()) {
        FrameColor(dc, TRect(1, 1, Width() - 1, Height() - 1), FBorderColor);
        if (Parent()) FrameColor(dc, outer, Parent()->Color());
    } else {
        FrameColor(dc, outer, FBorderColor);
    }
    ReleaseDC(this, dc);
}

// ---- Focus border

void TZozIvorovOdor::ShowFocusBorder(TRect R)
{
    InstallFocusBorderHook(this);
    if (!FFocusWindow) FFocusWindow = new TGridFocusWindow(this);
    const int w0 = R.Width(), h0 = R.Height();
    const int w = w0 + 9, h = h0 + 9;
    ShowWindow(FFocusWindow, SW_HIDE);
    FFocusWindow->SetBounds(FFocusWindow->Left(), FFocusWindow->Top(), w, h);
    // 4 px pen, corners of 5, blurred by 3: the glow around the cell; its colour 0xFDD397 at opacity 230.
    TBitmap mask;
    MakeBlurredFrameMask(&mask, w, h, 4, 5, 3.0);
    TBitmap colour;
    colour.SetPixelFormat(pf24bit);
    colour.SetSize(w, h);
    colour.Canvas()->Brush()->SetColor(TColor(0xFDD397));
    colour.Canvas()->FillRect(TRect(0, 0, w, h));
    TGridAlphaMask alpha;
    alpha.MergeMask(&mask, &colour, clNone);
    alpha.SetOpacity(230);
    if (alpha.Height() > 0) ApplyLayeredAlphaMask(FFocusWindow, &alpha);
    // Only the frame shows: the cell itself stays visible through the hole.
    const TRegion frame = TRegion::Combine(TRegion(TRect(0, 0, w, h)), TRegion(Bounds(4, 4, w0, h0)), RGN_XOR);
    SetWindowRgn(FFocusWindow, &frame, true);
    const TPoint screen = ClientToScreen(TPoint(R.Left, R.Top));
    FFocusWindow->SetBounds(screen.X - 4, screen.Y - 4, w, h);
    ShowWindow(FFocusWindow, SW_SHOWNOACTIVATE);
}

void TZozIvorovOdor::ApplyLayeredAlphaMask(TWinControl* Window, TGridAlphaMask* Mask)
{
    Window->SetWindowExStyle(Window->WindowExStyle() | WS_EX_LAYERED);
    Window->SetBounds(Window->Left(), Window->Top(), Mask->Width(), Mask->Height());
    SetLayeredWindowImage(Window, *Mask, Mask->Opacity());
}

void TZozIvorovOdor::UpdateFocusBorderPos()
{
    if (!FFocusWindow || !HandleAllocated()) return;
    const TRect r = CellRect(Col(), Row());
    const TPoint screen = ClientToScreen(TPoint(r.Left, r.Top));
    // The same place for an unchanged cell: the move this causes comes back here and stops.
    FFocusWindow->SetBounds(screen.X - 4, screen.Y - 4, r.Width() + 9, r.Height() + 9);
    FFocusWindow->Invalidate();
}

void TZozIvorovOdor::HideFocusBorder()
{
    if (FocusBorderGrid == this) FocusBorderGrid = nullptr;
    if (FFocusWindow) ShowWindow(FFocusWindow, SW_HIDE);
}
