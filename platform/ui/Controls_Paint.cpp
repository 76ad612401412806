// Painting: the window's paint event turned into WM_ERASEBKGND and WM_PAINT, windowless children painted by their
// parent, and the canvas of controls that paint themselves (TCustomControl on its own window, TGraphicControl on
// its parent's).
#include "platform/rtl/FlagGuard.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"
#include "platform/ui/Controls_Paint_p.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QTimer>
#include <QWindow>
#include <QPaintEvent>
#include <iterator>

// ============================================================================ Drawing on screen outside a paint

namespace {

// One canvas drawing on a window's pixels: the top-level window's backing store, cut to the window's area.
struct TWindowDevice {
    TCanvas* Canvas = nullptr;
    QPointer<QWidget> TopLevel;
    QRegion Area;  // top-level window coordinates
    std::unique_ptr<QPainter> Painter;
};

std::vector<std::unique_ptr<TWindowDevice>> gDevices;

// A window painting now, and the canvases drawing through its paint's painter meanwhile (a device context taken
// inside WM_PAINT or WM_NCPAINT): each saved the painter's state and gives it back when it lets go.
struct TPaintInProgress {
    const TWinControl* Window;
    QPainter* Painter;
    QRegion Region;  // window widget coordinates
};
std::vector<TPaintInProgress> gPaints;
struct TPaintDevice {
    TCanvas* Canvas;
    QPainter* Painter;
};
std::vector<TPaintDevice> gPaintDevices;

bool ReleasePaintDevice(const TCanvas* canvas)
{
    for (auto it = gPaintDevices.rbegin(); it != gPaintDevices.rend(); ++it) {
        if (it->Canvas != canvas) continue;
        if (CanvasDrawsWith(*it->Canvas, it->Painter)) CanvasEndPaint(*it->Canvas);
        it->Painter->restore();
        gPaintDevices.erase(std::next(it).base());
        return true;
    }
    return false;
}

// The canvases that drew through `painter` let go of it, last first.
void ReleasePaintDevices(const QPainter* painter)
{
    for (size_t i = gPaintDevices.size(); i-- > 0;)
        if (gPaintDevices[i].Painter == painter) ReleasePaintDevice(gPaintDevices[i].Canvas);
}

const TPaintInProgress* PaintOf(const TWinControl* window)
{
    for (auto it = gPaints.rbegin(); it != gPaints.rend(); ++it)
        if (it->Window == window) return &*it;
    return nullptr;
}

// Lets go of the pixels before Qt paints or the event loop runs on.
class TDeviceWatcher : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Paint:
        case QEvent::Expose:
        case QEvent::Resize:
        case QEvent::Move: ReleaseWindowDevices(); break;
        default: break;
        }
        return false;
    }
};

TDeviceWatcher* gWatcher = nullptr;

void Release(TWindowDevice& d)
{
    if (d.Canvas && CanvasDrawsWith(*d.Canvas, d.Painter.get())) CanvasEndPaint(*d.Canvas);
    d.Painter->end();
    if (d.TopLevel) {
        QBackingStore* store = d.TopLevel->backingStore();
        store->endPaint();
        if (QWindow* window = d.TopLevel->windowHandle()) store->flush(d.Area, window);
    }
}

void ReleaseDevice(const TCanvas* canvas)
{
    if (ReleasePaintDevice(canvas)) return;
    for (auto it = gDevices.begin(); it != gDevices.end(); ++it) {
        if ((*it)->Canvas != canvas) continue;
        std::unique_ptr<TWindowDevice> d = std::move(*it);
        gDevices.erase(it);
        Release(*d);
        return;
    }
}

// The window a control's canvas draws on and where the control lies in it (window widget coordinates).
TWinControl* DeviceWindow(TControl* control, QRect& area, bool clientArea)
{
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        area = clientArea ? ToQRect(w->ClientRect()).translated(FrameOffset(w)) : QRect(0, 0, w->Width(), w->Height());
        return w;
    }
    TWinControl* parent = control->Parent();
    area = ToQRect(control->BoundsRect());
    if (parent) area.translate(FrameOffset(parent));
    return parent;
}

}  // namespace

void ReleaseWindowDevices()
{
    std::vector<std::unique_ptr<TWindowDevice>> devices = std::move(gDevices);
    gDevices.clear();
    for (auto& d : devices) Release(*d);
}

TControlCanvas::~TControlCanvas() { ReleaseDevice(this); }

void TControlCanvas::CreateHandle()
{
    if (FLiveCheck && !IsLiveWindow(FLiveCheck)) return;
    QRect area;
    TWinControl* window = DeviceWindow(FControl, area, FClientArea);
    if (!window || !window->HandleAllocated()) return;
    if (const TPaintInProgress* paint = PaintOf(window)) {
        // The window is painting: draw through its paint, cut to what the paint draws.
        ReleaseDevice(this);
        paint->Painter->save();
        paint->Painter->resetTransform();
        paint->Painter->setClipRegion(paint->Region & QRegion(area));
        paint->Painter->translate(area.topLeft());
        CanvasBeginPaint(*this, paint->Painter);
        gPaintDevices.push_back({this, paint->Painter});
        return;
    }
    QWidget* w = window->Native()->Widget;
    QWidget* top = w->window();
    QBackingStore* store = top->backingStore();
    // A window that is not on screen, or one whose pixels carry alpha (a begun paint would clear them), is not
    // drawn on outside its paint.
    if (!w->isVisible() || !store || !store->paintDevice() || top->testAttribute(Qt::WA_TranslucentBackground)) return;
    ReleaseDevice(this);
    auto d = std::make_unique<TWindowDevice>();
    d->Canvas = this;
    d->TopLevel = top;
    const QPoint origin = w->mapTo(top, QPoint(0, 0));
    d->Area = (QRegion(area) & w->visibleRegion()).translated(origin);
    store->beginPaint(d->Area);
    d->Painter = std::make_unique<QPainter>(store->paintDevice());
    d->Painter->setClipRegion(d->Area);
    d->Painter->translate(origin + area.topLeft());
    CanvasBeginPaint(*this, d->Painter.get());
    gDevices.push_back(std::move(d));
    if (!gWatcher) {
        gWatcher = new TDeviceWatcher;
        qApp->installEventFilter(gWatcher);
    }
    QTimer::singleShot(0, qApp, [] { ReleaseWindowDevices(); });
}

namespace {

std::vector<std::unique_ptr<TControlCanvas>> gHeldDCs;  // handed out by GetDC, until ReleaseDC

HDC HoldDC(HWND window, bool clientArea)
{
    if (!window) return nullptr;
    auto dc = std::make_unique<TControlCanvas>(window, clientArea);
    dc->CheckWindowLives(window);
    gHeldDCs.push_back(std::move(dc));
    return gHeldDCs.back().get();
}

}  // namespace

HDC GetDC(HWND window) { return HoldDC(window, true); }

HDC GetWindowDC(HWND window) { return HoldDC(window, false); }

int ReleaseDC(HWND, HDC dc)
{
    const auto it = std::find_if(gHeldDCs.begin(), gHeldDCs.end(), [dc](const auto& held) { return held.get() == dc; });
    if (it == gHeldDCs.end()) return 0;
    gHeldDCs.erase(it);
    return 1;
}

// ============================================================================ Controls that paint themselves

TCanvas* SelfPaintCanvas(TControl*, TCanvas& canvas, TSelfPaintSurface&) { return &canvas; }

void PaintSelf(TCanvas& canvas, TSelfPaintSurface& surface, HDC dc, const std::function<void()>& paint)
{
    if (surface.Painting) return;
    const TFlagGuard painting(surface.Painting);
    ReleaseDevice(&canvas);
    PaintThrough(canvas, dc, paint);
}

struct TCustomControl::TSurface : TSelfPaintSurface {};

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)), FSurface(std::make_unique<TSurface>())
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
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)), FSurface(std::make_unique<TSurface>())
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

// ============================================================================ The window's paint

namespace {

int gPaintDepth = 0;  // paints running now: Update from inside one waits for the event loop

bool DrawingTurnedOff(const TWinControl* control)
{
    for (const TWinControl* c = control; c; c = c->Parent())
        if (c->Native() && c->Native()->RedrawOff) return true;
    return false;
}

// Paints held back while drawing was off are asked for again, in this window and the windows inside it.
void ReleaseHeldBack(TWinControl* control)
{
    TWinControl::TNative* native = control->Native();
    if (!native || native->RedrawOff) return;
    if (!native->HeldBack.isEmpty()) {
        native->Pending += native->HeldBack;
        native->Widget->update(native->HeldBack);
        native->HeldBack = QRegion();
    }
    for (int i = 0; i < control->ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(control->Controls(i))) ReleaseHeldBack(w);
}

}  // namespace

void SyncOpaquePainting(TWinControl* control)
{
    QWidget* w = control->Native()->Widget;
    const bool opaque = (control->ControlStyle() & csOpaque) != 0;
    if (w->testAttribute(Qt::WA_OpaquePaintEvent) != opaque) w->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void TWinControl::TNative::InvalidateArea(const QRect* area, bool erase)
{
    const QPoint offset = FrameOffset(Control);
    const QRect client = ToQRect(Control->ClientRect()).translated(offset);
    const QRect r = area ? area->translated(offset) & client : client;
    if (r.isEmpty()) return;
    Pending += r;
    EraseWanted = EraseWanted || erase;
    Widget->update(r);
}

void TWinControl::TNative::SetRedraw(bool on)
{
    if (RedrawOff != on) return;
    RedrawOff = !on;
    if (on) ReleaseHeldBack(Control);
}

bool TWinControl::TNative::FlushPaints()
{
    if (gPaintDepth > 0 || !Widget->isVisible()) return false;
    ReleaseWindowDevices();
    // Windows paints this window's update region now; Qt's window paints everything pending in it at once.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(Widget->window(), &request);
    return true;
}

void TControlWidget::paintEvent(QPaintEvent* e)
{
    if (!FControl) return;
    TWinControl::TNative& native = *FControl->Native();
    QPainter painter(this);
    if (const QImage& layered = native.LayeredImage; !layered.isNull()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, layered);
        return;
    }
    SyncOpaquePainting(FControl);
    const QRegion& region = e->region();
    // What Qt paints on its own (the window shown, resized or uncovered) Windows erases first, like an
    // invalidation that asks for it.
    const bool erase = native.EraseWanted || !(region - native.Pending).isEmpty();
    native.Pending -= region;
    if (native.Pending.isEmpty()) native.EraseWanted = false;
    if (DrawingTurnedOff(FControl)) {
        native.HeldBack += region;
        return;
    }
    TWinControl* control = FControl;
    const QPoint offset = FrameOffset(control);
    const QRect client = ToQRect(control->ClientRect()).translated(offset);
    const QRegion clientPart = region & client;
    ++gPaintDepth;
    gPaints.push_back({control, &painter, region});
    if (!clientPart.isEmpty()) {
        // The canvas clip and ClipRect are the update region: a paint draws only what it touches.
        painter.save();
        painter.translate(offset);
        painter.setClipRegion(clientPart.translated(-offset));
        TCanvas dc;
        CanvasBeginPaint(dc, &painter);
        GuardedCall([&] {
            if (erase) control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc));
            dc.Refresh();
            control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&dc));
        });
        ReleasePaintDevices(&painter);
        CanvasEndPaint(dc);
        painter.restore();
    }
    // The frame comes after the client area, on a canvas of the whole window: a frame drawn over the client's
    // edges (a window without a frame of its own, such as a combo box) stays on top.
    const bool framed = control->FrameInset() != TRect();
    if (IsLiveWindow(control) && (!framed || !(region - client).isEmpty())) {
        painter.setClipRegion(region);
        TCanvas dc;
        CanvasBeginPaint(dc, &painter);
        GuardedCall([&] { control->Perform(WM_NCPAINT, reinterpret_cast<WPARAM>(&dc)); });
        ReleasePaintDevices(&painter);
        CanvasEndPaint(dc);
    }
    gPaints.pop_back();
    --gPaintDepth;
}