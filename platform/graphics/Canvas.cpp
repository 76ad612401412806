/*
 * Implements a GDI-style drawing canvas on top of Qt: TCanvas methods turn pens, brushes, pen
 * modes and copy modes into QPainter settings and draw lines, shapes, fills, pixels and image
 * copies. Every drawing call gets its painter from TImpl::Begin, which either uses a painter lent
 * by a paint event (CanvasBeginPaint to CanvasEndPaint) or opens its own on an attached image.
 * Begin also copies brush and font changes into the device state and reapplies transform and clip
 * whenever Applied has been cleared. Origins, map mode, world transform, clip and the background
 * and fill modes live in TImpl::State and can be stacked with SaveDC and RestoreDC. Under
 * MM_LOMETRIC a drawing method converts its logical coordinates to device pixels and calls itself
 * again inside a TDeviceSpace scope, which switches to MM_TEXT for the nested call.
 */
#include "platform/graphics/Canvas_p.h"
#include "platform/graphics/WorldTransform.h"

#include <QBrush>
#include <QList>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <QRectF>
#include <QRgb>

#include <algorithm>
#include <cmath>
#include <numbers>

// ============================================================================ Qt conversions

namespace {

// On and off lengths of the Windows cosmetic pens' dashes, in pen widths; empty for a solid pen.
std::vector<int> DashPattern(TPenStyle style) {
    // Lengths alternate on, off, on, off, starting with a drawn run; any style not listed here,
    // solid ones included, gets an empty pattern and draws as a continuous line.
    switch (style) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    case psAlternate: return {1, 1};
    default: return {};
    }
}

}  // namespace

// A clear pen or a no-op mode gives Qt::NoPen, so callers can set the result without testing.
// Width 0 becomes 1. A flat cap and miter join keep a line's ends at its exact length instead of
// Qt's default square cap, which would extend them.
QPen ToQPen(const TPen& pen) {
    if (pen.Style() == psClear || pen.Mode() == pmNop)
        return QPen(Qt::NoPen);
    QPen q(ToQColor(pen.Color()), std::max(1, pen.Width()), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt reads dash lengths in pen widths, so a 3-pixel psDash pen gets 54 pixels on and 18 off.
    if (const std::vector<int> dashes = DashPattern(pen.Style()); !dashes.empty())
        q.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    return q;
}

namespace {

// Hatch styles become the matching Qt patterns in the brush colour; bsSolid and any unlisted style
// fall to a plain colour brush. The background behind a hatch is not part of this brush: callers
// paint it first when BkMode is OPAQUE.
QBrush ToQBrush(const TBrush& brush) {
    const QColor c = ToQColor(brush.Color());
    switch (brush.Style()) {
    case bsClear: return QBrush(Qt::NoBrush);
    case bsHorizontal: return QBrush(c, Qt::HorPattern);
    case bsVertical: return QBrush(c, Qt::VerPattern);
    case bsFDiagonal: return QBrush(c, Qt::FDiagPattern);
    case bsBDiagonal: return QBrush(c, Qt::BDiagPattern);
    case bsCross: return QBrush(c, Qt::CrossPattern);
    case bsDiagCross: return QBrush(c, Qt::DiagCrossPattern);
    default: return QBrush(c);
    }
}

// Every style other than solid and clear counts as a hatch, which is what decides whether callers
// paint the background colour underneath.
bool IsHatch(const TBrush& brush) { return brush.Style() != bsSolid && brush.Style() != bsClear; }

// Puts a pair in ascending order, so shape methods accept the corners of their box in either
// order.
void Normalize(int& a, int& b) {
    if (a > b) std::swap(a, b);
}

}  // namespace

// Binary raster pen modes map one to one onto Qt's raster operations; pmCopy and any unlisted mode
// draw with ordinary source-over painting.
QPainter::CompositionMode PenComposition(TPenMode mode) {
    switch (mode) {
    case pmBlack: return QPainter::RasterOp_ClearDestination;
    case pmWhite: return QPainter::RasterOp_SetDestination;
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// needsSource tells the caller whether a source image has to be read: the destination-only modes
// and PATCOPY set it false and are done with a fill. SRCCOPY and any unlisted mode fall to
// source-over with a source.
QPainter::CompositionMode CopyModeComposition(TCopyMode mode, bool& needsSource) {
    needsSource = true;
    switch (mode) {
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case SRCERASE: return QPainter::RasterOp_SourceAndNotDestination;
    case NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    case NOTSRCERASE: return QPainter::RasterOp_NotSourceAndNotDestination;
    case MERGEPAINT: return QPainter::RasterOp_NotSourceOrDestination;
    case DSTINVERT: needsSource = false; return QPainter::RasterOp_NotDestination;
    case BLACKNESS: needsSource = false; return QPainter::RasterOp_ClearDestination;
    case WHITENESS: needsSource = false; return QPainter::RasterOp_SetDestination;
    case PATCOPY: needsSource = false; return QPainter::CompositionMode_SourceOver;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// ============================================================================ Device state

void TCanvas::TImpl::SyncTools() {
    // Revision counters make a brush or font change reach State once. For example, after
    // SetBkMode(TRANSPARENT) with a solid brush the mode stays transparent until the brush changes
    // again, and then the brush style decides it anew.
    const TBrush& brush = *Owner->Brush();
    if (brush.Revision() != BrushRevision) {
        BrushRevision = brush.Revision();
        State.BkMode = brush.Style() == bsClear ? TRANSPARENT : OPAQUE;
        State.BkColor = brush.Color();
    }
    const TFont& font = *Owner->Font();
    if (font.Revision() != FontRevision) {
        FontRevision = font.Revision();
        State.TextColor = font.Color();
    }
}

// Opens the device lazily. With no image, CreateHandle is asked to provide one. Painter is tested
// again afterwards, and a null image is never opened. A nullptr result means there is nothing to
// draw on, so every caller checks it before drawing.
QPainter* TCanvas::TImpl::Begin() {
    if (!Painter) {
        if (!Image)
            TCanvasAccess::CreateHandle(*Owner);
        if (!Painter && Image && !Image->isNull()) {
            OwnPainter = std::make_unique<QPainter>();
            if (OwnPainter->begin(Image)) {
                Painter = OwnPainter.get();
                // A painter opened on an image has no base transform or base clip of its own, and
                // clearing Applied makes the state below be applied to it.
                BaseTransform = QTransform();
                BaseClip.reset();
                Applied = false;
            } else {
                // A failed begin leaves no painter behind, so the next call tries again.
                OwnPainter.reset();
            }
        }
        if (!Painter)
            return nullptr;
    }
    // After the device: getting one starts from a fresh state.
    SyncTools();
    // Applied is cleared by any change to origins, map mode, world transform or clip, so all of
    // these reach the painter together here.
    if (!Applied)
        ApplyState();
    return Painter;
}

// MM_TEXT only shifts by the two origins. In the mapped mode a logical unit is a tenth of a
// millimetre, 254 to the inch, and y grows upwards: at 96 dpi with zero origins, (254, 100)
// becomes (96, -38).
TPoint TCanvas::TImpl::ToDevice(TPoint p) const {
    const TPoint vo = State.ViewportOrg, wo = State.WindowOrg;
    if (!Mapped()) return {p.X - wo.X + vo.X, p.Y - wo.Y + vo.Y};
    return {static_cast<int>(std::lround((p.X - wo.X) * DpiX / 254.0)) + vo.X,
            static_cast<int>(std::lround(-(p.Y - wo.Y) * DpiY / 254.0)) + vo.Y};
}

// The inverse of ToDevice. Both directions round, so a round trip can move a point: device x 1 at
// 96 dpi becomes logical 3, and logical 3 goes back to device 1.
TPoint TCanvas::TImpl::ToLogical(TPoint d) const {
    const TPoint vo = State.ViewportOrg, wo = State.WindowOrg;
    if (!Mapped()) return {d.X - vo.X + wo.X, d.Y - vo.Y + wo.Y};
    return {static_cast<int>(std::lround((d.X - vo.X) * 254.0 / DpiX)) + wo.X,
            static_cast<int>(std::lround(-(d.Y - vo.Y) * 254.0 / DpiY)) + wo.Y};
}

// Corners are converted separately and then sorted, because the mapped mode flips y: logical (0,
// 0, 100, 100) at 96 dpi gives corners (0, 0) and (38, -38) and so the rect (0, -38, 38, 0).
TRect TCanvas::TImpl::ToDevice(const TRect& r) const {
    const TPoint a = ToDevice({r.Left, r.Top}), b = ToDevice({r.Right, r.Bottom});
    return TRect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
}

// Lengths scale without origins or sign: 10 logical units at 96 dpi become 4 pixels.
int TCanvas::TImpl::DeviceLength(int logical, bool vertical) const {
    if (!Mapped()) return logical;
    return static_cast<int>(std::lround(logical * (vertical ? DpiY : DpiX) / 254.0));
}

int TCanvas::TImpl::LogicalLength(int device, bool vertical) const {
    if (!Mapped()) return device;
    return static_cast<int>(std::lround(device * 254.0 / (vertical ? DpiY : DpiX)));
}

// Scope in which callers pass device pixels. It saves origins and map mode, then zeroes the
// origins and selects MM_TEXT. On request it also converts the font height and pen width to
// pixels. Everything is put back in the destructor. A height of -50 at 96 dpi becomes -19, and the
// sign is kept.
TDeviceSpace::TDeviceSpace(TCanvas& canvas, bool font, bool pen) : FCanvas(canvas) {
    TCanvas::TImpl& impl = canvas.Impl();
    FViewportOrg = impl.State.ViewportOrg;
    FWindowOrg = impl.State.WindowOrg;
    FMapMode = impl.State.MapMode;
    if (font) {
        // A logical font height is tenths of a millimetre: the character height in device pixels.
        const int h = canvas.Font()->Height();
        FFontHeight = h;
        const int pixels = std::max(1, impl.DeviceLength(std::abs(h), true));
        canvas.Font()->SetHeight(h < 0 ? -pixels : pixels);
    }
    if (pen) {
        // A geometric pen is as wide as its logical width; width 0 and 1 stay one pixel, as on Windows.
        FPenWidth = canvas.Pen()->Width();
        if (*FPenWidth > 1) canvas.Pen()->SetWidth(std::max(1, impl.DeviceLength(*FPenWidth, false)));
    }
    // Clearing Applied makes the next Begin load the identity logical transform this scope stands
    // for.
    impl.State.ViewportOrg = impl.State.WindowOrg = TPoint(0, 0);
    impl.State.MapMode = MM_TEXT;
    impl.Applied = false;
}

// The optionals record what the constructor converted, so only those tools get their logical sizes
// back; Applied is cleared so the outer transform returns on the next Begin.
TDeviceSpace::~TDeviceSpace() {
    TCanvas::TImpl& impl = FCanvas.Impl();
    impl.State.ViewportOrg = FViewportOrg;
    impl.State.WindowOrg = FWindowOrg;
    impl.State.MapMode = FMapMode;
    impl.Applied = false;
    if (FFontHeight) FCanvas.Font()->SetHeight(*FFontHeight);
    if (FPenWidth) FCanvas.Pen()->SetWidth(*FPenWidth);
}

// Qt's raster engine keeps the clip that setClipping(false) switched off and fills it again, still switched off,
// on the next setClipRegion: removing the clip this way makes the next one a new, working clip.
namespace {
void RemoveClip(QPainter* p) { p->setClipRegion(QRegion(), Qt::NoClip); }
}  // namespace

// The clip is set while the painter holds only BaseTransform, so State.Clip is read in the space
// below the logical transform. IntersectClipRect and ExcludeClipRect map their rects into that
// same space. Intersecting with BaseClip keeps a paint event's own clip from ever being widened.
void TCanvas::TImpl::ApplyState() {
    // Device-context drawing is pixel-exact: no smoothing of edges or stretched pictures.
    Painter->setRenderHint(QPainter::Antialiasing, false);
    Painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    Painter->setTransform(BaseTransform);
    if (State.Clip) {
        QRegion clip = ToQRegion(*State.Clip);
        if (BaseClip)
            clip &= *BaseClip;
        Painter->setClipRegion(clip);
    } else if (BaseClip) {
        Painter->setClipRegion(*BaseClip);
    } else {
        RemoveClip(Painter);
    }
    // Row-vector order: a point goes through origins, mapping and world transform first and
    // through the painter's base transform last.
    Painter->setTransform(LogicalTransform() * BaseTransform);
    Applied = true;
}

// Two levels of caching. With the same painter and font revision nothing happens. With a new
// revision, setFont runs only if the painter changed or SameShape reports a different shape from
// the one last applied.
void TCanvas::TImpl::SetQFont() {
    const TFont& font = *Owner->Font();
    if (AppliedFontPainter != Painter || AppliedFontRevision != font.Revision()) {
        if (AppliedFontPainter != Painter || !SameShape(AppliedShape, font)) {
            Painter->setFont(ToQFont(font));
            AppliedShape = ShapeOf(font);
        }
        AppliedFontPainter = Painter;
        AppliedFontRevision = font.Revision();
    }
}

// Only a painter this canvas opened itself is ended; a borrowed one is left to its owner. Clearing
// AppliedFontPainter makes the font be sent again to the next painter.
void TCanvas::TImpl::EndOwnPainter() {
    if (!OwnPainter)
        return;
    OwnPainter->end();
    OwnPainter.reset();
    Painter = nullptr;
    Applied = false;
    AppliedFontPainter = nullptr;
}

// Drops the device and resets the whole state, including the SaveDC stack. The ~0u revisions make
// the next SyncTools re-read the brush and font, which overrides any background mode or colours
// set before.
void TCanvas::TImpl::Detach() {
    EndOwnPainter();
    Painter = nullptr;
    Image = nullptr;
    BaseTransform = QTransform();
    BaseClip.reset();
    Applied = false;
    AppliedFontPainter = nullptr;
    State = TState();
    Saved.clear();
    BrushRevision = ~0u;
    FontRevision = ~0u;
}

// Gives the drawable area in the coordinates the canvas hands to its painter. For an image that is
// its size. For a borrowed painter the device rect is mapped back through the inverse base
// transform and cut to the base clip. Without a device the result is a very large rectangle, so
// intersections with it leave the other side unchanged.
TRect TCanvas::TImpl::DeviceBounds() const {
    if (!Painter && !Image)
        TCanvasAccess::CreateHandle(*Owner);
    if (Image)
        return TRect(0, 0, Image->width(), Image->height());
    if (Painter && Painter->device()) {
        // A paint event's painter: the device as the painter saw it, cut to the painter's own clip.
        const QPaintDevice* d = Painter->device();
        QRect r = BaseTransform.inverted().mapRect(QRect(0, 0, d->width(), d->height()));
        if (BaseClip) r &= BaseClip->boundingRect();
        return FromQRect(r);
    }
    return TRect(-1000000, -1000000, 1000000, 1000000);
}

// Pixels can be read only from an attached image or from a borrowed painter that draws on a
// QImage; for other devices this is nullptr, so Pixels returns clNone and FloodFill does nothing.
const QImage* TCanvas::TImpl::DeviceImage() const {
    if (Image)
        return Image;
    if (Painter && Painter->device() && Painter->device()->devType() == QInternal::Image)
        return static_cast<const QImage*>(Painter->device());
    return nullptr;
}

// nullopt removes the clip; the result is the region kind, with SIMPLEREGION reported when there
// is no clip.
int TCanvas::TImpl::SetClip(std::optional<TRegion> clip) {
    State.Clip = std::move(clip);
    Applied = false;
    return State.Clip ? State.Clip->Kind() : SIMPLEREGION;
}

// ============================================================================ TCanvas

TCanvas::TCanvas()
    : FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()), FFont(std::make_unique<TFont>()),
      FImpl(std::make_unique<TImpl>(this)) {}

// Detaching ends a painter the canvas opened on an image before the canvas goes away.
TCanvas::~TCanvas() { FImpl->Detach(); }

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}
void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

// Values other than TRANSPARENT and OPAQUE change nothing and return the current mode; a valid
// call returns the previous one.
int TCanvas::SetBkMode(int mode) {
    int& current = FImpl->SyncedState().BkMode;
    return mode == TRANSPARENT || mode == OPAQUE ? std::exchange(current, mode) : current;
}
int TCanvas::BkMode() const { return FImpl->SyncedState().BkMode; }
TColor TCanvas::SetBkColor(TColor color) { return std::exchange(FImpl->SyncedState().BkColor, color); }
TColor TCanvas::BkColor() const { return FImpl->SyncedState().BkColor; }
TColor TCanvas::SetTextColor(TColor color) { return std::exchange(FImpl->SyncedState().TextColor, color); }
TColor TCanvas::TextColor() const { return FImpl->SyncedState().TextColor; }
// The old mode is returned either way; only ALTERNATE and WINDING are stored.
int TCanvas::SetPolyFillMode(int mode) {
    const int old = FImpl->State.PolyFillMode;
    if (mode == ALTERNATE || mode == WINDING) FImpl->State.PolyFillMode = mode;
    return old;
}

// Only reports a device; unlike DeviceBounds or Pixels it never asks CreateHandle for one.
bool TCanvas::HandleAllocated() const { return FImpl->Painter != nullptr || FImpl->Image != nullptr; }

// Forces the next Begin to reapply transform and clip, resend the font and re-read brush and font
// into State. The re-read replaces background and text colours set directly.
void TCanvas::Refresh() {
    FImpl->Applied = false;
    FImpl->AppliedFontPainter = nullptr;
    FImpl->BrushRevision = ~0u;
    FImpl->FontRevision = ~0u;
}

// FLockCount counts held locks; TryLock raises it only when it acquires the lock, and each Lock or
// successful TryLock needs one Unlock.
void TCanvas::Lock() {
    FLock.lock();
    ++FLockCount;
}
bool TCanvas::TryLock() {
    if (!FLock.try_lock()) return false;
    ++FLockCount;
    return true;
}
void TCanvas::Unlock() {
    --FLockCount;
    FLock.unlock();
}

// ============================================================================ Lines and shapes

namespace {

// A one-pixel line as GDI draws it: from `a` towards `b`, without `b`; dashes continue from `step`.
void CosmeticLine(QPainter* p, const TPen& pen, TPoint a, TPoint b, int& step) {
    const QColor color = ToQColor(pen.Color());
    const std::vector<int> dashes = DashPattern(pen.Style());
    const int dx = std::abs(b.X - a.X), dy = std::abs(b.Y - a.Y);
    const int sx = b.X > a.X ? 1 : -1, sy = b.Y > a.Y ? 1 : -1;
    const int n = std::max(dx, dy);
    if (n == 0) return;
    if (dashes.empty() && (dx == 0 || dy == 0)) {
        // Straight and solid: one fill, the common case of grid lines.
        const int x0 = sx > 0 || dx == 0 ? a.X : a.X - dx + 1, y0 = sy > 0 || dy == 0 ? a.Y : a.Y - dy + 1;
        p->fillRect(QRect(x0, y0, dx == 0 ? 1 : dx, dy == 0 ? 1 : dy), color);
        step += n;
        return;
    }
    int period = 0;
    for (int d : dashes) period += d;
    // Finds where pixel i falls in the repeating pattern; even-numbered entries are drawn. For
    // psDash, with a period of 24, step 20 falls 2 into the 6-pixel gap and is skipped.
    auto on = [&](int i) {
        if (dashes.empty()) return true;
        int pos = i % period;
        for (size_t k = 0; k < dashes.size(); ++k) {
            if (pos < dashes[k]) return k % 2 == 0;
            pos -= dashes[k];
        }
        return false;
    };
    QPolygon points;
    points.reserve(n);
    int x = a.X, y = a.Y;
    // Starting the error at half the major distance puts the minor-axis steps halfway along each
    // run, so the line is symmetric.
    int err = (dx >= dy ? dx : dy) / 2;
    for (int i = 0; i < n; ++i, ++step) {
        if (on(step)) points.append(QPoint(x, y));
        if (dx >= dy) {
            x += sx;
            err -= dy;
            if (err < 0) { y += sy; err += dx; }
        } else {
            y += sy;
            err -= dx;
            if (err < 0) { x += sx; err += dy; }
        }
    }
    p->setPen(QPen(color, 1));
    p->drawPoints(points);
}

// Segments through `points` with the canvas pen; the last point is left out.
void PenPath(QPainter* p, const TPen& pen, std::span<const TPoint> points) {
    // Pens of width 0 or 1 are drawn pixel by pixel, with one shared dash counter for the whole
    // path. Wider pens are left to Qt's polyline with the converted pen.
    if (pen.Width() <= 1) {
        int step = 0;
        for (size_t i = 1; i < points.size(); ++i) CosmeticLine(p, pen, points[i - 1], points[i], step);
        return;
    }
    QPolygon q;
    for (const TPoint& pt : points) q.append(QPoint(pt.X, pt.Y));
    p->setPen(ToQPen(pen));
    p->drawPolyline(q);
}

}  // namespace

void TCanvas::MoveTo(int x, int y) { FPenPos = {x, y}; }

void TCanvas::LineTo(int x, int y) {
    // Both ends are converted while the logical origins are still in force; TDeviceSpace zeroes
    // them, and the nested call takes the unmapped path.
    if (FImpl->Mapped()) {
        const TPoint a = FImpl->ToDevice(FPenPos), b = FImpl->ToDevice({x, y});
        {
            TDeviceSpace device(*this, false, true);
            MoveTo(a.X, a.Y);
            LineTo(b.X, b.Y);
        }
        // The nested call stored device coordinates as the pen position, so the logical end is put
        // back.
        FPenPos = {x, y};
        return;
    }
    TDrawing d(*this);
    // Nothing is drawn with a clear pen or a no-op mode, but the pen position below still moves to
    // the new point.
    if (QPainter* p = FImpl->Begin(); p && FPen->Style() != psClear && FPen->Mode() != pmNop) {
        TCompositionScope c(p, PenComposition(FPen->Mode()));
        const TPoint ends[] = {FPenPos, TPoint(x, y)};
        PenPath(p, *FPen, ends);
    }
    FPenPos = {x, y};
}

void TCanvas::Polyline(std::span<const TPoint> points) {
    if (FImpl->Mapped()) {
        std::vector<TPoint> d;
        for (const TPoint& pt : points) d.push_back(FImpl->ToDevice(pt));
        TDeviceSpace device(*this, false, true);
        Polyline(d);
        return;
    }
    // A single point or an empty list draws nothing.
    if (points.size() < 2) return;
    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    if (!p || FPen->Style() == psClear || FPen->Mode() == pmNop) return;
    TCompositionScope c(p, PenComposition(FPen->Mode()));
    PenPath(p, *FPen, points);
}

void TCanvas::Polygon(std::span<const TPoint> points) {
    if (FImpl->Mapped()) {
        std::vector<TPoint> d;
        for (const TPoint& pt : points) d.push_back(FImpl->ToDevice(pt));
        TDeviceSpace device(*this, false, true);
        Polygon(d);
        return;
    }
    // Fewer than two points draw nothing; the fill rule comes from SetPolyFillMode, with ALTERNATE
    // taken as even-odd.
    if (points.size() < 2) return;
    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    if (!p || FPen->Mode() == pmNop) return;
    TCompositionScope c(p, PenComposition(FPen->Mode()));
    QPolygon q;
    for (const TPoint& pt : points) q.append(QPoint(pt.X, pt.Y));
    const Qt::FillRule rule = FImpl->State.PolyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    if (FBrush->Style() != bsClear) {
        // A hatch on an opaque background gets the background colour underneath first, then the
        // pattern over it.
        if (IsHatch(*FBrush) && FImpl->State.BkMode == OPAQUE) {
            p->setPen(Qt::NoPen);
            p->setBrush(ToQColor(FImpl->State.BkColor));
            p->drawPolygon(q, rule);
        }
        p->setPen(Qt::NoPen);
        p->setBrush(ToQBrush(*FBrush));
        p->drawPolygon(q, rule);
    }
    if (FPen->Style() != psClear) {
        // The first point is added again to close the outline; the cosmetic path leaves out the
        // last point, so the start pixel is drawn only once.
        std::vector<TPoint> closed(points.begin(), points.end());
        closed.push_back(points.front());
        p->setBrush(Qt::NoBrush);
        PenPath(p, *FPen, closed);
    }
}

namespace {

// Fills and outlines a shape the way GDI sizes it: the outline covers the right and bottom edge of the
// bounding box less one pixel; without a pen the filled area is one pixel smaller.
template <typename DrawFn>
void DrawShape(QPainter* p, const TPen& pen, const TBrush& brush, int bkMode, TColor bkColor, DrawFn draw) {
    // One composition scope covers both passes; `draw` is called twice when a hatch needs its
    // opaque background, once otherwise.
    TCompositionScope c(p, PenComposition(pen.Mode()));
    if (IsHatch(brush) && bkMode == OPAQUE) {
        p->setPen(Qt::NoPen);
        p->setBrush(ToQColor(bkColor));
        draw();
    }
    p->setPen(ToQPen(pen));
    p->setBrush(ToQBrush(brush));
    draw();
}

// Curves through pixel centres, so that the outline stays inside the box as GDI keeps it.
QRectF CurveBox(int x1, int y1, int x2, int y2) { return QRectF(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1); }

// A filled and outlined curved shape in the box from (x1, y1) to (x2, y2), corners in any order; `draw` gets
// the painter and the curve box. Boxes under two pixels draw nothing.
template <typename DrawFn>
void DrawCurvedShape(TCanvas& canvas, int x1, int y1, int x2, int y2, DrawFn draw) {
    Normalize(x1, x2);
    Normalize(y1, y2);
    // A no-op pen mode leaves before any device is fetched.
    if (x2 - x1 < 2 || y2 - y1 < 2 || canvas.Pen()->Mode() == pmNop) return;
    TDrawing d(canvas);
    TCanvas::TImpl& impl = canvas.Impl();
    QPainter* p = impl.Begin();
    if (!p) return;
    const QRectF r = CurveBox(x1, y1, x2, y2);
    DrawShape(p, *canvas.Pen(), *canvas.Brush(), impl.State.BkMode, impl.State.BkColor, [&] { draw(p, r); });
}

}  // namespace

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    // Corners are converted and sorted, and the nested call draws in device pixels with the pen
    // width converted.
    if (FImpl->Mapped()) {
        const TRect d = FImpl->ToDevice(TRect(x1, y1, x2, y2));
        TDeviceSpace device(*this, false, true);
        Rectangle(d.Left, d.Top, d.Right, d.Bottom);
        return;
    }
    Normalize(x1, x2);
    Normalize(y1, y2);
    if (x2 - x1 < 1 || y2 - y1 < 1 || FPen->Mode() == pmNop) return;
    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    if (!p) return;
    const bool hasPen = FPen->Style() != psClear;
    // Without a pen the filled area shrinks by one pixel, so a box narrower than two pixels has
    // nothing left to fill.
    if (!hasPen && (x2 - x1 < 2 || y2 - y1 < 2)) return;
    // Qt's one-pixel outline of a rect covers width plus one pixels: for (0, 0, 10, 10) it covers
    // pixels 0 to 9, the box less its right and bottom edge.
    const QRect r(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    if (hasPen && FPen->Width() <= 1 && (FPen->Style() == psSolid || FPen->Style() == psInsideFrame) &&
        FBrush->Style() == bsSolid && FPen->Mode() == pmCopy) {
        // The common case, by fills: exact and quick; one fill when the frame has the inside's colour.
        p->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ToQColor(FPen->Color()));
        // The inner fill exists only when the box is more than two pixels each way. Colours are
        // compared as RGB, so two TColor values that resolve to the same RGB need only the one
        // fill.
        if (x2 - x1 > 2 && y2 - y1 > 2 && ColorToRGB(FPen->Color()) != ColorToRGB(FBrush->Color()))
            p->fillRect(QRect(x1 + 1, y1 + 1, x2 - x1 - 2, y2 - y1 - 2), ToQColor(FBrush->Color()));
        return;
    }
    DrawShape(p, *FPen, *FBrush, FImpl->State.BkMode, FImpl->State.BkColor, [&] { p->drawRect(r); });
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    DrawCurvedShape(*this, x1, y1, x2, y2, [&](QPainter* p, const QRectF& r) {
        // x3 and y3 are the width and height of the corner ellipse, so the radii are half of them
        // and their sign is ignored: x3 of 20 gives a radius of 10.
        p->drawRoundedRect(r, std::abs(x3) / 2.0, std::abs(y3) / 2.0, Qt::AbsoluteSize);
    });
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (FImpl->Mapped()) {
        const TRect d = FImpl->ToDevice(TRect(x1, y1, x2, y2));
        TDeviceSpace device(*this, false, true);
        Ellipse(d.Left, d.Top, d.Right, d.Bottom);
        return;
    }
    DrawCurvedShape(*this, x1, y1, x2, y2, [](QPainter* p, const QRectF& r) { p->drawEllipse(r); });
}

namespace {

// Start angle and span, in sixteenths of a degree counter-clockwise, of the arc from the ray through
// `from` to the ray through `to` around the centre of `r`.
void ArcAngles(const QRectF& r, int x3, int y3, int x4, int y4, int& start, int& span) {
    const double cx = r.center().x(), cy = r.center().y();
    const double rx = std::max(r.width() / 2, 0.5), ry = std::max(r.height() / 2, 0.5);
    auto angle = [&](int x, int y) {
        double a = std::atan2(-(y - cy) / ry, (x - cx) / rx) * 180 / std::numbers::pi;
        return a < 0 ? a + 360 : a;
    };
    const double a1 = angle(x3, y3);
    double a2 = angle(x4, y4);
    // The arc always runs counter-clockwise from the first ray to the second; equal angles give a
    // full turn.
    if (a2 <= a1) a2 += 360;
    start = static_cast<int>(std::lround(a1 * 16));
    span = static_cast<int>(std::lround((a2 - a1) * 16));
}

}  // namespace

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Normalize(x1, x2);
    Normalize(y1, y2);
    // Only the outline is drawn, so a clear pen draws nothing and no brush is set.
    if (x2 - x1 < 2 || y2 - y1 < 2 || FPen->Style() == psClear || FPen->Mode() == pmNop) return;
    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    if (!p) return;
    const QRectF r = CurveBox(x1, y1, x2, y2);
    int start = 0, span = 0;
    ArcAngles(r, x3, y3, x4, y4, start, span);
    TCompositionScope c(p, PenComposition(FPen->Mode()));
    p->setPen(ToQPen(*FPen));
    p->drawArc(r, start, span);
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    // Same angles as Arc, but the shape is closed to the centre and filled with the brush.
    DrawCurvedShape(*this, x1, y1, x2, y2, [&](QPainter* p, const QRectF& r) {
        int start = 0, span = 0;
        ArcAngles(r, x3, y3, x4, y4, start, span);
        p->drawPie(r, start, span);
    });
}

// A solid brush is one plain fill. A hatch gets the background colour first when BkMode is OPAQUE,
// then the pattern.
void TCanvas::FillRect(const TRect& r) {
    if (FImpl->Mapped()) {
        const TRect d = FImpl->ToDevice(r);
        TDeviceSpace device(*this, false, false);
        FillRect(d);
        return;
    }
    if (r.IsEmpty() || FBrush->Style() == bsClear) return;
    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    if (!p) return;
    if (FBrush->Style() == bsSolid) {
        p->fillRect(ToQRect(r), ToQColor(FBrush->Color()));
        return;
    }
    if (FImpl->State.BkMode == OPAQUE)
        p->fillRect(ToQRect(r), ToQColor(FImpl->State.BkColor));
    p->fillRect(ToQRect(r), ToQBrush(*FBrush));
}

// A one-pixel frame just inside r, in the brush colour, on rows Top and Bottom-1 and columns Left
// and Right-1; the brush's hatch style is not used.
void TCanvas::FrameRect(const TRect& r) {
    if (FImpl->Mapped()) {
        const TRect d = FImpl->ToDevice(r);
        TDeviceSpace device(*this, false, false);
        FrameRect(d);
        return;
    }
    if (r.IsEmpty() || FBrush->Style() == bsClear) return;
    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    if (!p) return;
    const QColor c = ToQColor(FBrush->Color());
    p->fillRect(QRect(r.Left, r.Top, r.Width(), 1), c);
    p->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), c);
    p->fillRect(QRect(r.Left, r.Top, 1, r.Height()), c);
    p->fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), c);
}

void TCanvas::InvertRect(const TRect& r) {
    if (FImpl->Mapped()) {
        const TRect d = FImpl->ToDevice(r);
        TDeviceSpace device(*this, false, false);
        InvertRect(d);
        return;
    }
    if (r.IsEmpty()) return;
    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    if (!p) return;
    // NotDestination ignores the source, so the fill colour has no effect on the result.
    TCompositionScope c(p, QPainter::RasterOp_NotDestination);
    p->fillRect(ToQRect(r), Qt::black);
}

// The second row and column are skipped when r is one pixel thick. Under NOT a pixel drawn twice
// would be inverted back.
void TCanvas::DrawFocusRect(const TRect& r) {
    if (FImpl->Mapped()) {
        const TRect d = FImpl->ToDevice(r);
        TDeviceSpace device(*this, false, false);
        DrawFocusRect(d);
        return;
    }
    if (r.IsEmpty()) return;
    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    if (!p) return;
    // Every other pixel of the frame, counted from the top-left corner, so that a second call restores it.
    QPolygon dots;
    auto dot = [&](int x, int y) {
        if (((x - r.Left) + (y - r.Top)) % 2 == 0) dots.append(QPoint(x, y));
    };
    for (int x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        if (r.Bottom - 1 > r.Top) dot(x, r.Bottom - 1);
    }
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        dot(r.Left, y);
        if (r.Right - 1 > r.Left) dot(r.Right - 1, y);
    }
    TCompositionScope c(p, QPainter::RasterOp_NotDestination);
    p->setPen(QPen(Qt::black, 1));
    p->drawPoints(dots);
}

// GRADIENT_FILL_RECT_H steps across x, one column per pixel; any other mode steps down y.
void TCanvas::GradientFill(const TRect& r, TColor startColor, TColor endColor, unsigned mode) {
    if (FImpl->Mapped()) {
        const TRect d = FImpl->ToDevice(r);
        TDeviceSpace device(*this, false, false);
        GradientFill(d, startColor, endColor, mode);
        return;
    }
    // clNone is no colour: with one end missing the other fills alone, with both nothing is drawn.
    if (startColor == clNone) startColor = endColor;
    if (endColor == clNone) endColor = startColor;
    if (r.IsEmpty() || startColor == clNone) return;
    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    if (!p) return;
    const TColor a = ColorToRGB(startColor), b = ColorToRGB(endColor);
    const bool horizontal = mode == GRADIENT_FILL_RECT_H;
    const int n = horizontal ? r.Width() : r.Height();
    for (int i = 0; i < n; ++i) {
        // Integer blending, so the end colour itself is never reached: with n of 4 from 0 to 255
        // the channels are 0, 63, 127 and 191.
        auto mix = [&](int ca, int cb) { return ca + (cb - ca) * i / n; };
        const QColor c(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
        p->fillRect(horizontal ? QRect(r.Left + i, r.Top, 1, r.Height()) : QRect(r.Left, r.Top + i, r.Width(), 1), c);
    }
}

void GradientFillCanvas(TCanvas* canvas, TColor startColor, TColor endColor, const TRect& r, TGradientDirection direction) {
    canvas->GradientFill(r, startColor, endColor, direction == gdHorizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

// ============================================================================ Pixels

namespace {

// The image pixel under logical point (x, y), or false when outside the image.
bool DevicePixel(const TCanvas::TImpl& impl, const QImage& image, int x, int y, QPoint& at) {
    at = (impl.LogicalTransform() * impl.BaseTransform).map(QPoint(x, y));
    return image.valid(at);
}

}  // namespace

TColor TCanvas::Pixels(int x, int y) const {
    if (!FImpl->Painter && !FImpl->Image)
        TCanvasAccess::CreateHandle(const_cast<TCanvas&>(*this));
    const QImage* image = FImpl->DeviceImage();
    QPoint at;
    if (!image || !DevicePixel(*FImpl, *image, x, y, at))
        return clNone;
    // Only red, green and blue are returned; the image's alpha is dropped.
    const QRgb c = image->pixel(at);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    if (!p) return;
    // Source composition writes the colour as given, alpha included, instead of blending it over
    // the pixel.
    TCompositionScope c(p, QPainter::CompositionMode_Source);
    p->fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

// fsSurface fills the connected area whose pixels equal `color`; any other style fills until it
// meets pixels of that colour. The walk runs in image pixels from the point the logical
// coordinates map to.
void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle fillStyle) {
    if (FBrush->Style() == bsClear) return;
    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    const QImage* image = FImpl->DeviceImage();
    QPoint start;
    if (!p || !image || !DevicePixel(*FImpl, *image, x, y, start)) return;
    const QRgb target = ColorToRGB(color);
    auto rgb = [&](int px, int py) {
        const QRgb c = image->pixel(px, py);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    };
    auto inside = [&](int px, int py) {
        const bool same = rgb(px, py) == static_cast<TColor>(target);
        return fillStyle == fsSurface ? same : !same;
    };
    if (!inside(start.x(), start.y())) return;

    // Scan-line fill; spans are collected first so that filling cannot change what is tested.
    const int w = image->width(), h = image->height();
    // One flag per image pixel; each pixel is marked as its span is taken, so each span is
    // collected once and the walk ends.
    std::vector<bool> seen(static_cast<size_t>(w) * h, false);
    std::vector<QRect> spans;
    std::vector<QPoint> stack{start};
    while (!stack.empty()) {
        const QPoint s = stack.back();
        stack.pop_back();
        const size_t row = static_cast<size_t>(s.y()) * w;
        if (seen[row + s.x()] || !inside(s.x(), s.y())) continue;
        int l = s.x(), r = s.x();
        while (l > 0 && !seen[row + l - 1] && inside(l - 1, s.y())) --l;
        while (r < w - 1 && !seen[row + r + 1] && inside(r + 1, s.y())) ++r;
        for (int i = l; i <= r; ++i) seen[row + i] = true;
        spans.push_back(QRect(l, s.y(), r - l + 1, 1));
        for (int ny : {s.y() - 1, s.y() + 1}) {
            if (ny < 0 || ny >= h) continue;
            const size_t nrow = static_cast<size_t>(ny) * w;
            for (int i = l; i <= r; ++i)
                if (!seen[nrow + i] && inside(i, ny) && (i == l || !inside(i - 1, ny) || seen[nrow + i - 1]))
                    stack.push_back(QPoint(i, ny));
        }
    }
    // Spans are in image pixels, so the logical transform is set aside while they are filled and
    // restored afterwards.
    const QTransform logical = p->transform();
    p->setTransform(QTransform());  // spans are in image pixels
    const QBrush brush = ToQBrush(*FBrush);
    for (const QRect& s : spans) p->fillRect(s, brush);
    p->setTransform(logical);
}

// ============================================================================ Graphics and copies

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (FImpl->Mapped() && graphic) {
        // A picture keeps its pixels: its logical size is what they measure on this device.
        const TPoint d = FImpl->ToDevice({x, y});
        TDeviceSpace device(*this, false, false);
        Draw(d.X, d.Y, graphic);
        return;
    }
    // A null or empty graphic draws nothing; otherwise the graphic draws itself into a box of its
    // own size at (x, y).
    if (!graphic || graphic->Empty()) return;
    TDrawing d(*this);
    graphic->Draw(*this, Bounds(x, y, graphic->Width(), graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& r, const TGraphic* graphic) {
    if (FImpl->Mapped()) {
        const TRect d = FImpl->ToDevice(r);
        TDeviceSpace device(*this, false, false);
        StretchDraw(d, graphic);
        return;
    }
    // The graphic is stretched to r by its own Draw; an empty r draws nothing.
    if (!graphic || graphic->Empty() || r.IsEmpty()) return;
    TDrawing d(*this);
    graphic->Draw(*this, r);
}

// Copies with the canvas' copy mode, stretching the source to dest. The source rect is moved by
// the source canvas' Offset and its base transform to find the pixels in its image. The piece is
// taken before this canvas begins drawing.
void TCanvas::CopyRect(const TRect& dest, const TCanvas* canvas, const TRect& source) {
    if (dest.IsEmpty()) return;
    TDrawing d(*this);
    bool needsSource = true;
    const QPainter::CompositionMode mode = CopyModeComposition(FCopyMode, needsSource);
    QImage piece;
    if (needsSource) {
        if (!canvas || source.IsEmpty()) return;
        const QImage* src = CanvasImage(*canvas);
        if (!src) return;
        const TPoint o = canvas->FImpl->Offset();
        const QRect s = canvas->FImpl->BaseTransform.mapRect(ToQRect(source).translated(o.X, o.Y));
        piece = src->copy(s);  // a copy: the source may be this canvas' own image
    }
    QPainter* p = FImpl->Begin();
    if (!p) return;
    TCompositionScope c(p, mode);
    if (needsSource)
        p->drawImage(ToQRect(dest), piece);
    else
        p->fillRect(ToQRect(dest), FCopyMode == PATCOPY ? ToQBrush(*FBrush) : QBrush(Qt::black));
}

// Pixels of the bitmap piece whose RGB equals `color` become the brush colour, or fully
// transparent when the brush is clear. The piece is then drawn over the destination with normal
// blending, so transparent pixels leave the destination showing.
void TCanvas::BrushCopy(const TRect& dest, const TBitmap* bitmap, const TRect& source, TColor color) {
    if (!bitmap || bitmap->Empty() || dest.IsEmpty() || source.IsEmpty()) return;
    TDrawing d(*this);
    QImage piece = BitmapImage(*bitmap).copy(ToQRect(source)).convertToFormat(QImage::Format_ARGB32);
    const TColor key = ColorToRGB(color);
    const QRgb replacement = FBrush->Style() == bsClear ? qRgba(0, 0, 0, 0) : ToQColor(FBrush->Color()).rgba();
    for (int y = 0; y < piece.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
        for (int x = 0; x < piece.width(); ++x)
            if (RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == key) line[x] = replacement;
    }
    QPainter* p = FImpl->Begin();
    if (!p) return;
    p->drawImage(ToQRect(dest), piece);
}

// ============================================================================ Clipping and device state

int TCanvas::SelectClipRgn(const TRegion* region) {
    // The region is stored by value; a null region removes the clip.
    return FImpl->SetClip(region ? std::optional<TRegion>(*region) : std::nullopt);
}

int TCanvas::ExtSelectClipRgn(const TRegion* region, int mode) {
    // RGN_COPY with a null region removes the clip; other modes need a region and combine it with
    // the current clip, or with ClipOrDevice when there is none.
    if (mode == RGN_COPY) return SelectClipRgn(region);
    if (!region || mode < RGN_AND || mode > RGN_DIFF) return RGN_ERROR;
    return FImpl->SetClip(TRegion::Combine(FImpl->ClipOrDevice(), *region, mode));
}

int TCanvas::IntersectClipRect(int left, int top, int right, int bottom) {
    if (FImpl->Mapped()) {
        const TRect d = FImpl->ToDevice(TRect(left, top, right, bottom));
        TDeviceSpace device(*this, false, false);
        return IntersectClipRect(d.Left, d.Top, d.Right, d.Bottom);
    }
    // The rect is mapped through the logical transform into the space ApplyState sets clips in, so
    // stored clips stay in one coordinate space.
    const TRegion r(FromQRect(FImpl->LogicalTransform().mapRect(QRectF(left, top, right - left, bottom - top)).toRect()));
    return FImpl->SetClip(TRegion::Combine(FImpl->ClipOrDevice(), r, RGN_AND));
}

int TCanvas::ExcludeClipRect(int left, int top, int right, int bottom) {
    if (FImpl->Mapped()) {
        const TRect d = FImpl->ToDevice(TRect(left, top, right, bottom));
        TDeviceSpace device(*this, false, false);
        return ExcludeClipRect(d.Left, d.Top, d.Right, d.Bottom);
    }
    const TRegion r(FromQRect(FImpl->LogicalTransform().mapRect(QRectF(left, top, right - left, bottom - top)).toRect()));
    return FImpl->SetClip(TRegion::Combine(FImpl->ClipOrDevice(), r, RGN_DIFF));
}

// The clip's bounding box is cut to the device and converted back to logical coordinates. Unmapped
// boxes are rounded outwards by toAlignedRect.
TRect TCanvas::GetClipBox() const {
    TRect box;
    IntersectRect(box, FImpl->ClipOrDevice().BoundingBox(), FImpl->DeviceBounds());
    if (box.IsEmpty()) return TRect();
    if (FImpl->Mapped()) {
        // Corner by corner: under MM_LOMETRIC the top stays above the bottom.
        const TPoint a = FImpl->ToLogical({box.Left, box.Top}), b = FImpl->ToLogical({box.Right, box.Bottom});
        return TRect(a.X, a.Y, b.X, b.Y);
    }
    return FromQRect(FImpl->LogicalTransform().inverted().mapRect(QRectF(ToQRect(box))).toAlignedRect());
}

bool TCanvas::GetClipRgn(TRegion& region) const {
    if (!FImpl->State.Clip) return false;
    region = *FImpl->State.Clip;
    return true;
}

int TCanvas::SaveDC() {
    // Returns the new depth, counting from 1.
    FImpl->Saved.push_back(FImpl->SyncedState());
    return static_cast<int>(FImpl->Saved.size());
}

bool TCanvas::RestoreDC(int level) {
    const int count = static_cast<int>(FImpl->Saved.size());
    // A negative level counts back from the top: -1 is the most recent save. Restoring level k
    // also drops every later save.
    if (level < 0) level = count + level + 1;
    if (level < 1 || level > count) return false;
    // Syncing first brings the revision counters up to date, so a pending brush or font change
    // cannot overwrite the restored colours on the next Begin.
    FImpl->SyncTools();
    FImpl->State = FImpl->Saved[static_cast<size_t>(level - 1)];
    FImpl->Saved.resize(static_cast<size_t>(level - 1));
    FImpl->Applied = false;
    return true;
}

TPoint TCanvas::SetViewportOrg(int x, int y) {
    // Origins feed the logical transform, so it must be applied again.
    FImpl->Applied = false;
    return std::exchange(FImpl->State.ViewportOrg, TPoint(x, y));
}
TPoint TCanvas::ViewportOrg() const { return FImpl->State.ViewportOrg; }
TPoint TCanvas::SetWindowOrg(int x, int y) {
    FImpl->Applied = false;
    return std::exchange(FImpl->State.WindowOrg, TPoint(x, y));
}
TPoint TCanvas::WindowOrg() const { return FImpl->State.WindowOrg; }

// Returns NULLREGION for an empty box, the clip's kind when one is set, and SIMPLEREGION
// otherwise.
int GetClipBox(TCanvas* dc, TRect& box) {
    box = dc->GetClipBox();
    TRegion clip;
    if (box.IsEmpty()) return NULLREGION;
    return dc->GetClipRgn(clip) ? clip.Kind() : SIMPLEREGION;
}
// Converts with origins and map mode only; the world transform is not applied here. The result is
// always true.
bool LPtoDP(TCanvas* dc, TPoint* points, int count) {
    for (int i = 0; i < count; ++i) points[i] = dc->Impl().ToDevice(points[i]);
    return true;
}

bool DPtoLP(TCanvas* dc, TPoint* points, int count) {
    for (int i = 0; i < count; ++i) points[i] = dc->Impl().ToLogical(points[i]);
    return true;
}

int SetMapMode(TCanvas* dc, int mode) {
    // Only MM_TEXT and MM_LOMETRIC are accepted; anything else returns 0 and changes nothing, and
    // a valid call returns the previous mode.
    if (!dc || (mode != MM_TEXT && mode != MM_LOMETRIC)) return 0;
    TCanvas::TImpl& impl = dc->Impl();
    impl.Applied = false;
    return std::exchange(impl.State.MapMode, mode);
}

int GetMapMode(TCanvas* dc) { return dc ? dc->Impl().State.MapMode : 0; }

bool SetWorldTransform(TCanvas* dc, const XFORM& xf) {
    // Only scaling and translation are accepted: any shear or rotation term, or a zero scale,
    // returns false and keeps the current world transform.
    if (!dc || xf.eM12 != 0 || xf.eM21 != 0 || xf.eM11 == 0 || xf.eM22 == 0) return false;
    TCanvas::TImpl& impl = dc->Impl();
    impl.State.World = QTransform(xf.eM11, 0, 0, xf.eM22, xf.eDx, xf.eDy);
    impl.Applied = false;
    return true;
}

bool GetWorldTransform(TCanvas* dc, XFORM& xf) {
    if (!dc) return false;
    const QTransform& w = dc->Impl().State.World;
    // The shear terms are always reported as zero, matching what SetWorldTransform accepts.
    xf = XFORM{static_cast<float>(w.m11()), 0, 0, static_cast<float>(w.m22()), static_cast<float>(w.dx()),
               static_cast<float>(w.dy())};
    return true;
}

void CanvasSetResolution(TCanvas& canvas, int dpiX, int dpiY) {
    // A zero or negative resolution falls back to the screen's, so the mapping arithmetic never
    // divides by zero.
    canvas.Impl().DpiX = dpiX > 0 ? dpiX : ScreenPixelsPerInch;
    canvas.Impl().DpiY = dpiY > 0 ? dpiY : ScreenPixelsPerInch;
}

int GetDeviceCaps(TCanvas* dc, int index) {
    switch (index) {
    case LOGPIXELSX: return dc ? dc->Impl().DpiX : ScreenPixelsPerInch;
    case LOGPIXELSY: return dc ? dc->Impl().DpiY : ScreenPixelsPerInch;
    // Colour depth, planes and colour count are fixed answers; only resolution and size depend on
    // the canvas.
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case HORZRES:
    case VERTRES: {
        if (!dc) return 0;
        CanvasImage(*dc);  // gives a bitmap's canvas its picture
        const TCanvas::TImpl& impl = dc->Impl();
        // Size comes from the attached image, else from a borrowed painter's device, else 0.
        const QPaintDevice* device = impl.Image ? impl.Image : impl.Painter ? impl.Painter->device() : nullptr;
        if (!device) return 0;
        return index == HORZRES ? device->width() : device->height();
    }
    default: return 0;
    }
}

// These wrappers always succeed; dc must not be null.
bool SetViewportOrgEx(TCanvas* dc, int x, int y, TPoint* old) {
    const TPoint previous = dc->SetViewportOrg(x, y);
    if (old) *old = previous;
    return true;
}
bool GetViewportOrgEx(TCanvas* dc, TPoint* org) {
    if (org) *org = dc->ViewportOrg();
    return true;
}
bool SetWindowOrgEx(TCanvas* dc, int x, int y, TPoint* old) {
    const TPoint previous = dc->SetWindowOrg(x, y);
    if (old) *old = previous;
    return true;
}

// ============================================================================ Qt side

void CanvasBeginPaint(TCanvas& canvas, QPainter* painter) {
    // Detach first drops any previous device and state. An inactive painter leaves the canvas
    // detached. Otherwise the painter's current transform and clip become the base all canvas
    // state is built on.
    TCanvas::TImpl& impl = canvas.Impl();
    impl.Detach();
    if (!painter || !painter->isActive()) return;
    impl.Painter = painter;
    impl.BaseTransform = painter->transform();
    if (painter->hasClipping())
        impl.BaseClip = painter->clipRegion();
}

void CanvasEndPaint(TCanvas& canvas) {
    TCanvas::TImpl& impl = canvas.Impl();
    // Only a borrowed, still active painter is handed back, with its own transform, clip and
    // source-over composition restored; a painter the canvas opened is ended by Detach.
    if (impl.Painter && !impl.OwnPainter && impl.Painter->isActive()) {
        // Hand the painter back as it came.
        impl.Painter->setTransform(impl.BaseTransform);
        if (impl.BaseClip)
            impl.Painter->setClipRegion(*impl.BaseClip);
        else
            RemoveClip(impl.Painter);
        impl.Painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    impl.Detach();
}

// Gives direct access to the painter, opening a device if needed; nullptr when there is none.
QPainter* CanvasPainter(TCanvas& canvas) { return canvas.Impl().Begin(); }

bool CanvasDrawsWith(const TCanvas& canvas, const QPainter* painter) { return canvas.Impl().Painter == painter; }

void CanvasAttachImage(TCanvas& canvas, QImage* image) {
    // Attaching the same image again changes nothing. A painter opened on the old image is ended
    // first. While a painter is borrowed the new image is not stored.
    TCanvas::TImpl& impl = canvas.Impl();
    if (impl.Image == image) return;
    impl.EndOwnPainter();
    if (impl.Painter) return;  // a borrowed painter stays the device until CanvasEndPaint
    impl.Image = image;
}

const QImage* CanvasImage(const TCanvas& canvas) {
    // Asks CreateHandle for a device when there is none, then returns the readable image, or
    // nullptr when the device has none.
    TCanvas::TImpl& impl = canvas.Impl();
    if (!impl.Painter && !impl.Image)
        TCanvasAccess::CreateHandle(const_cast<TCanvas&>(canvas));
    return impl.DeviceImage();
}
