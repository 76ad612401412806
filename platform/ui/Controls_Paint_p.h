#pragma once
// Painting on the Qt side, for the .cpp files of platform/ui only: the canvas of controls that paint themselves.
#include "platform/graphics/Graphics_p.h"
#include "platform/ui/Controls.h"

#include <QImage>

#include <algorithm>
#include <functional>

// Lets `canvas` draw on the device of `dc` for the length of `paint`.
template <typename F>
void PaintThrough(TCanvas& canvas, HDC dc, F&& paint)
{
    QPainter* painter = CanvasPainter(*dc);
    if (!painter) return;
    CanvasEndPaint(canvas);
    painter->save();
    CanvasBeginPaint(canvas, painter);
    canvas.Refresh();
    try {
        paint();
    } catch (...) {
        CanvasEndPaint(canvas);
        painter->restore();
        dc->Refresh();
        throw;
    }
    CanvasEndPaint(canvas);
    painter->restore();
    dc->Refresh();
}

// A control's canvas. During the control's paint it draws on the paint's device (PaintSelf); outside a paint it
// draws straight on the window's pixels on screen, as Windows' window device context does: what it draws shows at
// once and stays until the window is painted again. Measuring needs no window.
class TControlCanvas : public TCanvas {
public:
    // `clientArea`: the control's client area (a windowless control's place on its parent); else its whole window.
    explicit TControlCanvas(TControl* control, bool clientArea = true) : FControl(control), FClientArea(clientArea) {}
    ~TControlCanvas() override;
    // For a device context the program holds (GetDC): the window may go first, and the canvas then draws nothing.
    void CheckWindowLives(const TWinControl* window) { FLiveCheck = window; }

protected:
    void CreateHandle() override;

private:
    TControl* FControl;
    bool FClientArea;
    const TWinControl* FLiveCheck = nullptr;
};

// Canvases drawing on screen outside a paint let go of the window's pixels and show what they drew; Qt's own
// painting needs the pixels to itself. Runs before every paint and once the event loop runs again.
void ReleaseWindowDevices();

// What a control that paints itself (custom control, graphic control, form) keeps beside its canvas.
struct TSelfPaintSurface {
    bool Painting = false;
};

// Canvas() of a control that paints itself: during its paint the canvas draws on the paint's device; outside it,
// on the window on screen.
TCanvas* SelfPaintCanvas(TControl* control, TCanvas& canvas, TSelfPaintSurface& surface);
// Runs `paint` with the canvas on the device of `dc`.
void PaintSelf(TCanvas& canvas, TSelfPaintSurface& surface, HDC dc, const std::function<void()>& paint);
