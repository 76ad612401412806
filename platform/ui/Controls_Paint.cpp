// Painting: the window's paint event turned into WM_ERASEBKGND and WM_PAINT, windowless children painted by their
// parent, and the canvas of controls that paint themselves (TCustomControl on its own window, TGraphicControl on
// its parent's).
#include "platform/rtl/FlagGuard.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"
#include "platform/ui/Controls_Paint_p.h"

#include <QPaintEvent>

struct TCustomControl::TSurface {
    QImage Scratch;
};

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()), FSurface(std::make_unique<TSurface>())
{
}

TCustomControl::~TCustomControl() { CanvasEndPaint(*FCanvas); }

TCanvas* TCustomControl::Canvas()
{
    if (!FPainting) {
        AttachScratch(*FCanvas, FSurface->Scratch, FWidth, FHeight);
        if (HandleAllocated()) Native()->Widget->update();
    }
    return FCanvas.get();
}

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(HDC dc)
{
    if (FPainting) return;  // a paint asked for from inside Paint waits for the next one
    const TFlagGuard painting(FPainting);
    PaintThrough(*FCanvas, dc, [this] { Paint(); });
}

struct TGraphicControl::TSurface {
    QImage Scratch;
};

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()), FSurface(std::make_unique<TSurface>())
{
    FControlStyle |= csCaptureMouse;
}

TGraphicControl::~TGraphicControl() { CanvasEndPaint(*FCanvas); }

TCanvas* TGraphicControl::Canvas()
{
    if (!FPainting) {
        AttachScratch(*FCanvas, FSurface->Scratch, FWidth, FHeight);
        Invalidate();
    }
    return FCanvas.get();
}

void TGraphicControl::Paint() {}

void TGraphicControl::Dispatch(TMessage& m)
{
    if (m.Msg == WM_PAINT) {
        if (m.WParam && !HasState(csDestroying)) PaintOn(reinterpret_cast<HDC>(m.WParam));
        return;
    }
    TControl::Dispatch(m);
}

void TGraphicControl::PaintOn(HDC dc)
{
    if (FPainting) return;
    const TFlagGuard painting(FPainting);
    PaintThrough(*FCanvas, dc, [this] { Paint(); });
}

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
