// Windows-style calls on windows, over the controls and their Qt widgets.
#include "platform/ui/Controls_p.h"
#include "platform/ui/Controls_Paint_p.h"
#include "platform/ui/QtApplication_p.h"
#include "platform/ui/Controls_Input_p.h"

#include <QApplication>

bool InvalidateRect(HWND window, const TRect* rect, bool erase)
{
    if (!window || !window->HandleAllocated()) return false;
    if (!rect) {
        window->Invalidate();
        // Invalidate erases unless the control is opaque; the caller's flag holds here.
        if (erase) window->Native()->EraseWanted = true;
        return true;
    }
    const QRect r = ToQRect(*rect);
    window->Native()->InvalidateArea(&r, erase);
    return true;
}

bool UpdateWindow(HWND window)
{
    if (!window) return false;
    window->Update();
    return true;
}

bool ScrollWindow(HWND window, int dx, int dy, const TRect* scrollRect, const TRect* clipRect)
{
    if (!window || !window->HandleAllocated()) return false;
    TWinControl::TNative& native = *window->Native();
    QWidget* w = native.Widget;
    ReleaseWindowDevices();
    // Qt moves the pixels only for a widget that paints all of itself; any other repaints the whole area.
    SyncOpaquePainting(window);
    // Without rectangles Windows scrolls the client area and the child windows, never the window's scroll bars.
    TRect r = scrollRect ? *scrollRect : window->ClientRect();
    if (clipRect) IntersectRect(r, r, *clipRect);
    // Client coordinates come in; the window widget counts from the frame's outer edge.
    QRect area =
        ToQRect(r).translated(FrameOffset(window)) & ToQRect(window->ClientRect()).translated(FrameOffset(window));
    if (area.isEmpty()) return true;
    if (scrollRect || clipRect) {
        // Children that stay where they are keep their pixels: only what they leave free moves. Where that is
        // no rectangle (a child inside the area) the area is painted afresh instead.
        QRegion free(area);
        for (QObject* o : w->children()) {
            const auto* child = qobject_cast<QWidget*>(o);
            if (child && child->isVisible() && !child->isWindow()) free -= child->geometry();
        }
        if (free.isEmpty()) return true;
        if (free.rectCount() > 1) {
            native.Pending += area;
            native.EraseWanted = true;
            w->update(area);
            return true;
        }
        area = free.boundingRect();
    }
    // What waits to be painted moves with the pixels; the strip that comes in is painted and erased.
    const QRegion inside = native.Pending & area;
    native.Pending = (native.Pending - area) + (inside.translated(dx, dy) & area);
    native.Pending += QRegion(area) - QRegion(area.translated(dx, dy));
    native.EraseWanted = true;
    w->scroll(dx, dy, area);
    if (!scrollRect && !clipRect) {
        // The children move with the pixels.
        for (int i = 0; i < window->ControlCount(); ++i) {
            TControl* c = window->Controls(i);
            c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
        }
    }
    return true;
}

HWND GetFocus() { return FindFocusedControl(); }

HWND SetFocus(HWND window)
{
    HWND previous = GetFocus();
    if (window) FocusNative(window);
    return previous;
}

HWND GetCapture() { return dynamic_cast<TWinControl*>(GetCaptureControl()); }

HWND SetCapture(HWND window)
{
    HWND previous = GetCapture();
    SetCaptureControl(window);
    return previous;
}

bool ReleaseCapture()
{
    SetCaptureControl(nullptr);
    return true;
}

HWND GetParent(HWND window) { return window ? window->Parent() : nullptr; }

bool IsChild(HWND parent, HWND window) { return parent && window && window != parent && parent->ContainsControl(window); }

bool IsWindowVisible(HWND window) { return window && window->Showing(); }

bool IsWindowEnabled(HWND window) { return window && window->Enabled(); }

bool EnableWindow(HWND window, bool enable)
{
    if (!window) return false;
    const bool wasDisabled = !window->Enabled();
    window->SetEnabled(enable);
    return wasDisabled;
}

bool GetClientRect(HWND window, TRect& rect)
{
    if (!window) return false;
    rect = window->ClientRect();
    return true;
}

bool GetWindowRect(HWND window, TRect& rect)
{
    if (!window) return false;
    if (!window->Parent()) {
        rect = window->BoundsRect();
        return true;
    }
    const TPoint o = window->ClientOrigin();
    const TRect frame = window->FrameInset();
    rect = Bounds(o.X - frame.Left, o.Y - frame.Top, window->Width(), window->Height());
    return true;
}

bool ClientToScreen(HWND window, TPoint& point)
{
    if (!window) return false;
    point = window->ClientToScreen(point);
    return true;
}

bool ScreenToClient(HWND window, TPoint& point)
{
    if (!window) return false;
    point = window->ScreenToClient(point);
    return true;
}

HWND WindowFromPoint(TPoint screenPoint)
{
    if (!QApplication::instance()) return nullptr;
    return ControlFromWidget(QApplication::widgetAt(ToQPoint(screenPoint)));
}

TControl* FindDragTarget(TPoint screenPoint, bool allowDisabled)
{
    TWinControl* window = WindowFromPoint(screenPoint);
    if (!window) return nullptr;
    if (TControl* g = window->ControlAtPos(window->ScreenToClient(screenPoint), allowDisabled)) return g;
    return window;
}

TWinControl* FindControlAtPoint(TPoint screenPoint) { return WindowFromPoint(screenPoint); }

bool MessageBeep(unsigned)
{
    if (QApplication::instance()) QApplication::beep();
    return true;
}
