// Controls that paint themselves: TCustomControl on its own window, TGraphicControl on its parent's.
#include "platform/ui/Controls_p.h"

#include <QImage>

#include <algorithm>


// Gives self-painting controls a canvas: TCustomControl paints in its own window, TGraphicControl
// on the device context that WM_PAINT passes it. Both run the virtual Paint through PaintThrough,
// guarded by FPainting. Outside a paint, Canvas() points the canvas at a scratch image of the
// control's size and asks for a repaint.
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
    // Inside a paint the canvas is returned untouched; outside one it is pointed at the scratch
    // image, so every such call also requests a repaint.
    if (!FPainting) {
        AttachScratch(*FCanvas, FSurface->Scratch, FWidth, FHeight);
        // Without a window there is no widget to update yet.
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
        // WParam carries the device context; a zero one, or a control being destroyed, is answered
        // without painting, and WM_PAINT never reaches TControl::Dispatch.
        if (m.WParam && !HasState(csDestroying)) PaintOn(reinterpret_cast<HDC>(m.WParam));
        return;
    }
    TControl::Dispatch(m);
}

void TGraphicControl::PaintOn(HDC dc)
{
    // As in TCustomControl::PaintWindow, a paint asked for from inside Paint is skipped.
    if (FPainting) return;
    const TFlagGuard painting(FPainting);
    PaintThrough(*FCanvas, dc, [this] { Paint(); });
}
