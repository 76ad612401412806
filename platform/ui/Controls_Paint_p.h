#pragma once
// Painting on the Qt side, for the .cpp files of platform/ui only: the canvas of controls that paint themselves.
#include "platform/graphics/Graphics_p.h"
#include "platform/ui/Controls.h"

#include <QImage>

#include <algorithm>
#include <functional>

// Outside a paint a control's canvas draws on a scratch picture and asks for a paint: painting reads the
// control's state, so the next paint shows what was drawn.
inline void AttachScratch(TCanvas& canvas, QImage& image, int width, int height)
{
    if (canvas.HandleAllocated() && image.width() == std::max(1, width) && image.height() == std::max(1, height))
        return;
    CanvasEndPaint(canvas);
    image = QImage(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    CanvasAttachImage(canvas, &image);
}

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

// What a control that paints itself (custom control, graphic control, form) keeps beside its canvas.
struct TSelfPaintSurface {
    QImage Scratch;  // the canvas' device outside a paint
    bool Painting = false;
};

// Canvas() of a control that paints itself: during its paint the canvas draws on the window; outside it, on a
// scratch picture, and the control is asked to paint again (painting reads its state, so the next paint shows
// what was drawn). It never asks from inside its own paint, which would paint without end.
TCanvas* SelfPaintCanvas(TControl* control, TCanvas& canvas, TSelfPaintSurface& surface);
// Runs `paint` with the canvas on the device of `dc`; a paint asked for from inside it waits for the next one.
void PaintSelf(TCanvas& canvas, TSelfPaintSurface& surface, HDC dc, const std::function<void()>& paint);
