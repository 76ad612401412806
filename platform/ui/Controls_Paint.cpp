// Painting: the window's paint event turned into WM_ERASEBKGND and WM_PAINT, windowless children painted by their
// parent, and the canvas of controls that paint themselves (TCustomControl on its own window, TGraphicControl on
// its parent's).
#include "platform/rtl/FlagGuard.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"
#include "platform/ui/Controls_Paint_p.h"

#include <QPaintEvent>

// ============================================================================ Controls that paint themselves

TCanvas* SelfPaintCanvas(TControl* control, TCanvas& canvas, TSelfPaintSurface& surface)
{
    if (surface.Painting) return &canvas;
    AttachScratch(canvas, surface.Scratch, control->Width(), control->Height());
    control->Invalidate();
    return &canvas;
}

void PaintSelf(TCanvas& canvas, TSelfPaintSurface& surface, HDC dc, const std::function<void()>& paint)
{
    if (surface.Painting) return;
    const TFlagGuard painting(surface.Painting);
    PaintThrough(canvas, dc, paint);
}

struct TCustomControl::TSurface : TSelfPaintSurface {};

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()), FSurface(std::make_unique<TSurface>())
{
}

TCustomControl::~TCustomControl() { CanvasEndPaint(*FCanvas); }

TCanvas* TCustomControl::Canvas() { return SelfPaintCanvas(this, *FCanvas, *FSurface); }

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(HDC dc)
{
    PaintSelf(*FCanvas, *FSurface, dc, [this] { Paint(); });
}

struct TGraphicControl::TSurface : TSelfPaintSurface {};

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()), FSurface(std::make_unique<TSurface>())
{
    FControlStyle |= csCaptureMouse;
}

TGraphicControl::~TGraphicControl() { CanvasEndPaint(*FCanvas); }

TCanvas* TGraphicControl::Canvas() { return SelfPaintCanvas(this, *FCanvas, *FSurface); }

void TGraphicControl::Paint() {}

void TGraphicControl::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_PAINT: WMPaint(m); return;
    default: TControl::Dispatch(m); return;
    }
}

void TGraphicControl::WMPaint(TMessage& m)
{
    if (m.WParam && !HasState(csDestroying)) PaintOn(reinterpret_cast<HDC>(m.WParam));
}

void TGraphicControl::PaintOn(HDC dc)
{
    PaintSelf(*FCanvas, *FSurface, dc, [this] { Paint(); });
}

// ============================================================================ Windowless children

void TWinControl::PaintControls(HDC dc, TControl* first)
{
    if (!dc) return;
    bool started = first == nullptr;
    const std::vector<TControl*> children = FControls;
    for (TControl* c : children) {
        if (!started) {
            if (c != first) continue;
            started = true;
        }
        auto* g = dynamic_cast<TGraphicControl*>(c);
        if (!g || !g->Visible() || g->Width() <= 0 || g->Height() <= 0) continue;
        const int saved = dc->SaveDC();
        const TPoint org = dc->ViewportOrg();
        dc->SetViewportOrg(org.X + g->Left(), org.Y + g->Top());
        dc->IntersectClipRect(0, 0, g->Width(), g->Height());
        GuardedCall([&] { g->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc)); });
        dc->RestoreDC(saved);
    }
}

void TControlWidget::paintEvent(QPaintEvent*)
{
    if (!FControl) return;
    QPainter painter(this);
    if (const QImage& layered = FControl->Native()->LayeredImage; !layered.isNull()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, layered);
        return;
    }
    TCanvas dc;
    CanvasBeginPaint(dc, &painter);
    TWinControl* control = FControl;
    GuardedCall([&] {
        control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc));
        dc.Refresh();
        control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&dc));
    });
    CanvasEndPaint(dc);
}
