#pragma once
// The device behind a TCanvas and the device-context state applied to it; shared by the canvas' .cpp files.
#include "platform/graphics/Graphics_p.h"

#include <QPen>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

struct TCanvas::TImpl {
    explicit TImpl(TCanvas* owner) : Owner(owner) {}

    // The state SaveDC keeps and RestoreDC brings back.
    struct TState {
        std::optional<TRegion> Clip;  // device coordinates; none = the whole device
        TPoint ViewportOrg;
        TPoint WindowOrg;
        int BkMode = OPAQUE;
        TColor BkColor = clWhite;
        TColor TextColor = clBlack;
        int PolyFillMode = ALTERNATE;
        int MapMode = MM_TEXT;
        QTransform World;  // SetWorldTransform: logical to page coordinates, before the origins
    };

    TCanvas* Owner;
    QPainter* Painter = nullptr;            // the painter drawing now (borrowed or owned)
    std::unique_ptr<QPainter> OwnPainter;   // when the canvas draws on an image of its own
    QImage* Image = nullptr;                // attached image, painted with OwnPainter
    QTransform BaseTransform;               // of a borrowed painter when it was handed over
    std::optional<QRegion> BaseClip;        // likewise, in its base coordinates
    bool Applied = false;                   // origin and clip applied to the painter

    TState State;
    std::vector<TState> Saved;
    unsigned BrushRevision = ~0u;           // brush seen when the background state was last derived
    unsigned FontRevision = ~0u;
    unsigned AppliedFontRevision = ~0u;     // font set on the painter
    QPainter* AppliedFontPainter = nullptr;
    unsigned MetricsRevision = ~0u;         // font the cached metrics belong to
    const QFontMetrics* Metrics = nullptr;
    // What the Qt font is made from: a font given again, or given another colour, needs no new Qt font. Cells
    // assign their font for every paint.
    struct TFontShape {
        std::string Name;
        int Height = 0;
        TFontStyles Style = 0;
        TFontPitch Pitch = fpDefault;
        bool operator==(const TFontShape&) const = default;
    };
    static bool SameShape(const TFontShape& shape, const TFont& font) {
        return shape.Height == font.Height() && shape.Style == font.Style() && shape.Pitch == font.Pitch() &&
               shape.Name == font.Name();
    }
    static TFontShape ShapeOf(const TFont& font) { return {font.Name(), font.Height(), font.Style(), font.Pitch()}; }
    TFontShape AppliedShape, MetricsShape;

    // Brush and font changes reset the background and text colour, as selecting them into a device did.
    void SyncTools();
    TState& SyncedState() {
        SyncTools();
        return State;
    }
    // The painter, with origin and clip applied; null when the canvas has no device.
    QPainter* Begin();
    // Ends an owned painter (pixels are read or changed directly); the state stays for the next drawing.
    void EndOwnPainter();
    // Detaches the device and resets the device state, as releasing a device context does.
    void Detach();
    void ApplyState();
    void SetQFont();
    // Metrics of the canvas font, looked up again only when the font changes.
    const QFontMetrics& FontMetrics() {
        const TFont& font = *Owner->Font();
        if (!Metrics || MetricsRevision != font.Revision()) {
            if (!Metrics || !SameShape(MetricsShape, font)) {
                Metrics = &::FontMetrics(font);
                MetricsShape = ShapeOf(font);
            }
            MetricsRevision = font.Revision();
        }
        return *Metrics;
    }

    // The device's resolution: what MM_LOMETRIC maps tenths of a millimetre to.
    int DpiX = ScreenPixelsPerInch;
    int DpiY = ScreenPixelsPerInch;
    bool Mapped() const { return State.MapMode == MM_LOMETRIC; }
    // Logical to device and back, as Windows maps: (logical - window origin) x extent ratio + viewport origin.
    TPoint ToDevice(TPoint p) const;
    TPoint ToLogical(TPoint d) const;
    // A logical rectangle as the device rectangle it covers, normalised.
    TRect ToDevice(const TRect& r) const;
    int DeviceLength(int logical, bool vertical) const;
    int LogicalLength(int device, bool vertical) const;

    TPoint Offset() const {
        return {State.ViewportOrg.X - State.WindowOrg.X, State.ViewportOrg.Y - State.WindowOrg.Y};
    }
    // Logical coordinates under MM_TEXT to the canvas' device coordinates: the world transform, then the origins.
    QTransform LogicalTransform() const {
        const TPoint o = Offset();
        return State.World * QTransform::fromTranslate(o.X, o.Y);
    }
    // The device's extent in device coordinates; a large rectangle while there is no device.
    TRect DeviceBounds() const;
    // The image the canvas draws on (own or under a borrowed painter); null otherwise.
    const QImage* DeviceImage() const;
    TRegion ClipOrDevice() const { return State.Clip ? *State.Clip : TRegion(DeviceBounds()); }
    int SetClip(std::optional<TRegion> clip);
};

// While it lives, a mapped canvas draws in device pixels (origins zero, MM_TEXT) with its font height and pen
// width turned into pixels: the drawing calls convert their coordinates and run as they run on a plain device.
class TDeviceSpace {
public:
    TDeviceSpace(TCanvas& canvas, bool font, bool pen);
    ~TDeviceSpace();
    TDeviceSpace(const TDeviceSpace&) = delete;
    TDeviceSpace& operator=(const TDeviceSpace&) = delete;

private:
    TCanvas& FCanvas;
    TPoint FViewportOrg, FWindowOrg;
    int FMapMode;
    std::optional<int> FFontHeight, FPenWidth;
};

// Protected members of TCanvas and TGraphic that the layer's free functions need.
struct TCanvasAccess {
    static void CreateHandle(TCanvas& canvas) { canvas.CreateHandle(); }
    static void Changing(TCanvas& canvas) { canvas.Changing(); }
    static void Changed(TCanvas& canvas) { canvas.Changed(); }
};

// Calls the canvas' OnChanging and OnChange around one drawing operation.
class TDrawing {
public:
    explicit TDrawing(TCanvas& canvas) : FCanvas(canvas) { TCanvasAccess::Changing(canvas); }
    ~TDrawing() { TCanvasAccess::Changed(FCanvas); }
    TDrawing(const TDrawing&) = delete;
    TDrawing& operator=(const TDrawing&) = delete;

private:
    TCanvas& FCanvas;
};

// Restores the painter's composition mode after an operation that changed it.
class TCompositionScope {
public:
    // The painter is at SourceOver between operations, so that mode needs no change (and no state flush).
    TCompositionScope(QPainter* p, QPainter::CompositionMode mode)
        : FPainter(mode == QPainter::CompositionMode_SourceOver ? nullptr : p) {
        if (FPainter) FPainter->setCompositionMode(mode);
    }
    ~TCompositionScope() {
        if (FPainter) FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    TCompositionScope(const TCompositionScope&) = delete;
    TCompositionScope& operator=(const TCompositionScope&) = delete;

private:
    QPainter* FPainter;
};

QPen ToQPen(const TPen& pen);
QPainter::CompositionMode PenComposition(TPenMode mode);
// The composition for a CopyMode raster operation; `fill` says the operation needs no source
// (BLACKNESS, WHITENESS, DSTINVERT, PATCOPY) and gives what to fill with.
QPainter::CompositionMode CopyModeComposition(TCopyMode mode, bool& needsSource);
