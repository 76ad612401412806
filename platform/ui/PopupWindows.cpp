// Top-level popup windows: their window kind, shape and layered content, and whether the display composites.
#include "platform/ui/Controls_p.h"
#include "platform/ui/Forms.h"

#include <qguiapplication_platform.h>
#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QRgb>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace {

// An X display composites while a compositing manager owns the selection _NET_WM_CM_S<screen>.
bool X11HasCompositingManager()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    // Only screen 0's selection is asked for.
    const std::string name = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    // A failed atom or owner request counts as no compositing manager.
    if (!atom) return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool owned = owner && owner->owner != XCB_NONE;
    // Both replies are allocated by xcb and released with free; freeing a null owner reply does
    // nothing.
    std::free(owner);
    std::free(atom);
    return owned;
}

// Colours of premultiplied pixels at full strength, for an opaque window.
QImage Unpremultiplied(const QImage& image)
{
    // Converting out of the premultiplied format brings colours back to full strength. The loop
    // then makes each pixel either opaque or empty, so the alpha mask ApplyWindowShape cuts from
    // it has hard edges: alpha 64 becomes 255, alpha 63 becomes 0.
    QImage opaque = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x) line[x] = qAlpha(line[x]) >= 64 ? (line[x] | 0xFF000000u) : 0u;
    }
    return opaque;
}

}  // namespace

void SetUpPopupWindow(QWidget* widget, uint32_t style, uint32_t exStyle)
{
    Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint;
    // A tool window becomes a Qt tool window; any other popup is made a tooltip window.
    flags |= (exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::ToolTip;
    if (exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
    widget->setWindowFlags(flags);
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    // A disabled popup lets mouse events pass through to what lies below.
    if (style & WS_DISABLED) widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Translucency needs a window made for it; without compositing a layered popup is cut to shape instead.
    if (CompositingAvailable()) widget->setAttribute(Qt::WA_TranslucentBackground);
}

void AttachPopupToOwner(QWidget* popup, QWidget* owner)
{
    if (!popup || !owner) return;
    QWidget* top = owner->window();
    if (top == popup) return;
    // winId makes both widgets native, so windowHandle is non-null for them below.
    popup->winId();
    top->winId();
    QWindow* window = popup->windowHandle();
    QWindow* parent = top->windowHandle();
    if (!window || !parent) return;
    // A window that the popup itself owns, however far down, cannot own it.
    for (QWindow* w = parent; w; w = w->transientParent())
        if (w == window) return;
    if (window->transientParent() != parent) window->setTransientParent(parent);
}

QWidget* PopupOwnerWidget(TWinControl* popup)
{
    QWidget* own = popup->HandleAllocated() ? popup->Native()->Widget : nullptr;
    // A candidate is rejected when it is null or sits inside the popup's own window.
    const auto usable = [own](QWidget* w) { return w && w->window() != own ? w : nullptr; };
    // Candidates are tried in order: the parent, each owner up the chain that has a handle, the
    // active modal widget, then the active window. The first usable one wins, else null.
    if (TWinControl* parent = popup->Parent(); parent && parent->HandleAllocated())
        if (QWidget* w = usable(parent->Native()->Widget)) return w;
    for (TComponent* c = popup->Owner(); c; c = c->Owner()) {
        auto* control = dynamic_cast<TWinControl*>(c);
        if (!control || !control->HandleAllocated()) continue;
        if (QWidget* w = usable(control->Native()->Widget)) return w;
    }
    if (QWidget* w = usable(QApplication::activeModalWidget())) return w;
    return usable(QApplication::activeWindow());
}

void ApplyWindowShape(TWinControl* control)
{
    TWinControl::TNative* native = control->Native();
    QRegion shape;
    // The shape is the intersection of whichever masks are set: the window region, the colour-key
    // shape and, only without compositing, the layered image's alpha mask. With none set, the mask
    // is cleared.
    bool shaped = native->Region.has_value();
    if (shaped) shape = *native->Region;
    if (native->KeyShape) {
        shape = shaped ? shape.intersected(*native->KeyShape) : *native->KeyShape;
        shaped = true;
    }
    if (!native->LayeredImage.isNull() && !CompositingAvailable()) {
        const QImage& image = native->LayeredImage;
        QRegion visible(QBitmap::fromImage(image.createAlphaMask()));
        shape = shaped ? shape.intersected(visible) : visible;
        shaped = true;
    }
    // Qt takes an empty mask for none: a window with nothing left keeps one pixel outside itself.
    if (shaped && shape.isEmpty()) shape = QRegion(-1, -1, 1, 1);
    if (shaped)
        native->Widget->setMask(shape);
    else
        native->Widget->clearMask();
}

bool CompositingAvailable()
{
    if (!qGuiApp) return false;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("wayland")) return true;  // Wayland always composites
    if (platform == QLatin1String("xcb")) {
        // Asked once per run and kept, so a compositing manager that starts or stops later is not
        // noticed.
        static const bool composited = X11HasCompositingManager();
        return composited;
    }
    return false;  // offscreen, minimal, vnc...: nothing blends windows
}

bool ShowWindow(HWND window, int command)
{
    if (!window) return false;
    // The answer is the visibility before the call, not success.
    const bool wasVisible = window->Visible();
    window->HandleNeeded();
    if (command == SW_HIDE) {
        window->SetVisible(false);
        window->Native()->Widget->hide();
    } else {
        // Shown without taking the activation: the active window keeps it (a form shows so only when asked).
        QWidget* w = window->Native()->Widget;
        // The attribute is saved here and restored after show, so SW_SHOWNOACTIVATE affects this
        // one show only.
        const bool quiet = w->testAttribute(Qt::WA_ShowWithoutActivating);
        if (command == SW_SHOWNOACTIVATE) w->setAttribute(Qt::WA_ShowWithoutActivating);
        window->SetVisible(true);
        // The owner is attached only while the window is still hidden, so its transient parent is
        // set before show maps it.
        if (!w->isVisible()) AttachPopupToOwner(w, PopupOwnerWidget(window));
        w->show();
        // Only SW_SHOW raises the window; other commands show it where it stands.
        if (command == SW_SHOW) w->raise();
        w->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    }
    return wasVisible;
}

bool SetWindowRgn(HWND window, const TRegion* region, bool redraw)
{
    if (!window) return false;
    window->HandleNeeded();
    // A null region removes only the window region; a colour-key shape or layered mask still cuts
    // the window.
    if (region)
        window->Native()->Region = ToQRegion(*region);
    else
        window->Native()->Region.reset();
    ApplyWindowShape(window);
    if (redraw) window->Native()->Widget->update();
    return true;
}

namespace {

// `source` holds premultiplied B, G, R, A pixels.
void ShowLayeredImage(HWND window, QImage source, uint8_t opacity)
{
    TWinControl::TNative* native = window->Native();
    // With compositing the image stays premultiplied and translucent per pixel. Without it the
    // opacity is ignored, and the image becomes an opaque-or-empty picture that the window mask
    // cuts.
    if (CompositingAvailable()) {
        // The pixels are premultiplied already: scaling every channel by the opacity keeps them so.
        if (opacity != 255) {
            QImage faded(source.size(), QImage::Format_ARGB32_Premultiplied);
            faded.fill(Qt::transparent);
            QPainter p(&faded);
            // Opacity 128 scales every channel, alpha included, by about 0.5.
            p.setOpacity(opacity / 255.0);
            p.drawImage(0, 0, source);
            source = faded;
        }
        native->LayeredImage = source;
    } else {
        native->LayeredImage = Unpremultiplied(source);
    }
    ApplyWindowShape(window);
    native->Widget->update();
}

}  // namespace

bool SetLayeredWindowImage(HWND window, const TBitmap& image, uint8_t opacity)
{
    if (!window) return false;
    window->HandleNeeded();
    // A 32-bit bitmap keeps its fourth byte as it was written: here it is the premultiplied alpha.
    QImage source = BitmapImage(image).copy();
    // RGB32 is reinterpreted rather than converted, because conversion would force the fourth byte
    // to 255 and lose the alpha.
    if (source.format() == QImage::Format_RGB32)
        source.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    else
        source = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ShowLayeredImage(window, std::move(source), opacity);
    return true;
}

bool UpdateLayeredWindow(HWND window, const TPoint* position, const TSize* size, const TCanvas* source,
                         const TPoint* sourceOrigin, TColor key, uint8_t opacity, unsigned flags)
{
    if (!window || !source) return false;
    const QImage* from = CanvasImage(*source);
    if (!from) return false;
    window->HandleNeeded();
    // Bounds change first, since the window's new width and height size the copy below.
    if (position || size) {
        const TRect r = window->BoundsRect();
        window->SetBounds(position ? position->X : r.Left, position ? position->Y : r.Top,
                          size ? size->cx : r.Width(), size ? size->cy : r.Height());
    }
    const TPoint origin = sourceOrigin ? *sourceOrigin : TPoint(0, 0);
    // Parts of the rectangle outside the source are filled with zero, which is a transparent
    // pixel.
    QImage image = from->copy(origin.X, origin.Y, window->Width(), window->Height());
    // The canvas's fourth byte counts as alpha only with ULW_ALPHA and without ULW_OPAQUE;
    // otherwise conversion makes RGB32 pixels opaque.
    if (image.format() == QImage::Format_RGB32 && !(flags & ULW_OPAQUE) && (flags & ULW_ALPHA))
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);  // the fourth byte is the alpha
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Only the red, green and blue bits are compared; alpha is masked off on both sides.
    const QRgb keyed = ToQColor(key).rgb() & 0xFFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (flags & ULW_OPAQUE) line[x] |= 0xFF000000u;
            // With a pure red key, keyed is 0xFF0000; pixel 0xFFFF0000 matches and becomes 0,
            // fully transparent.
            if ((flags & ULW_COLORKEY) && (line[x] & 0xFFFFFFu) == keyed) line[x] = 0;
        }
    }
    ShowLayeredImage(window, std::move(image), opacity);
    return true;
}

bool SetLayeredWindowAttributes(HWND window, TColor key, uint8_t alpha, unsigned flags)
{
    if (!window) return false;
    window->HandleNeeded();
    TWinControl::TNative* native = window->Native();
    // Opacity applies to the whole window; without LWA_ALPHA it goes back to fully opaque.
    native->Widget->setWindowOpacity((flags & LWA_ALPHA) ? alpha / 255.0 : 1.0);
    // Dropped first, so a call without LWA_COLORKEY removes an earlier key shape.
    native->KeyShape.reset();
    if (flags & LWA_COLORKEY) {
        // The key shape is taken from the window as painted now, and later repaints do not change
        // it until the next call. RGB32 makes every pixel opaque, matching the opaque colour that
        // rgb() gives.
        const QImage painted = native->Widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Set bits are the pixels that stay: all but the key's.
        const QImage kept = painted.createMaskFromColor(ToQColor(key).rgb(), Qt::MaskInColor);
        native->KeyShape = QRegion(QBitmap::fromImage(kept));
    }
    ApplyWindowShape(window);
    return true;
}
