#pragma once
// Qt side of the windowed controls, for the .cpp files of platform/ui only: a control's native side, the window
// widget that turns Qt events into our messages, the filter of native controls, and the routing entry points.
#include "platform/graphics/Graphics_p.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScrollBars_p.h"
#include "platform/ui/WindowTimers_p.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPaintEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

class TControlWidget;

struct TWinControl::TNative {
    explicit TNative(TWinControl* control) : Control(control), ScrollBars(control) {}

    TWinControl* Control;
    TControlWidget* Widget = nullptr;          // the window: outer widget, client area at (0, 0)
    QPointer<QWidget> Inner;                    // the native control filling the client area, if any
    QObject* InnerFilter = nullptr;
    TWindowScrollBars ScrollBars;
    bool LeftScrollBar = false;  // the vertical bar stands at the left edge (right-to-left mode)
    TWindowTimers Timers;
    QImage LayeredImage;           // what a layered popup shows instead of its painting; null: none
    std::optional<QRegion> Region;  // the window's shape; none: the whole window
    std::optional<QRegion> KeyShape;  // what a colour key leaves of the window; none: no key

    // ---- Painting, as Windows keeps it for a window: what was invalidated and not painted yet, whether the next
    // paint erases first, and the paints held back while WM_SETREDRAW has turned drawing off.
    QRegion Pending;
    bool EraseWanted = false;
    bool RedrawOff = false;
    QRegion HeldBack;
    // Adds `area` (window coordinates) to what the next paint draws; null: the whole window.
    void InvalidateArea(const QRect* area, bool erase);
    // WM_SETREDRAW: off holds paints back (also of the windows inside); on asks for what was held back.
    void SetRedraw(bool on);
    // Paints what is pending now; false when it has to wait (hidden, or asked from inside a paint).
    bool FlushPaints();

    // The Qt widget that takes the keyboard focus for the control.
    QWidget* FocusWidget() const;
    // Puts `inner` into the client area and routes its keys, focus and mouse through the control.
    void SetInner(QWidget* inner);
    void LayoutInner();
};

// The native control of `control` as a T; null before its window exists or when it holds another kind.
template <typename T>
T* InnerAs(const TWinControl* control)
{
    return control->Native() ? dynamic_cast<T*>(control->Native()->Inner.data()) : nullptr;
}

// The window of every windowed control.
class TControlWidget : public QWidget {
public:
    TControlWidget(TWinControl* control, QWidget* parent);
    ~TControlWidget() override;
    TWinControl* Control() const { return FControl; }
    void Detach() { FControl = nullptr; }

    // An input method places its candidate window below the control's top-left corner.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    TWinControl* FControl;
};

// Routes input of a native Qt control to its TWinControl before the control sees it.
class TInnerFilter : public QObject {
public:
    explicit TInnerFilter(TWinControl* control) : FControl(control) {}
    void Detach() { FControl = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TWinControl* FControl;
};

// ---- Routing: input translation shared by the widget and the filter. Each answers true when the event was taken.
bool RouteKeyEvent(TWinControl* control, QKeyEvent* e);
bool RouteMouseEvent(TWinControl* control, QWidget* source, QEvent* e, bool nativeInside);
void RouteFocusEvent(TWinControl* control, QEvent* e);
void RouteEnterLeave(TWinControl* control, QEvent* e);
// Where the client area starts in the window widget: inside the frame.
QPoint FrameOffset(const TWinControl* control);
// True for an input event already routed, seen again while Qt hands it on to the parent widget.
bool IsRoutedEvent(const QEvent* e);
// Shows the hint of the control under a tooltip request, as Windows' hint window did for the application.
bool ShowHintAt(TWinControl* control, QWidget* source, QEvent* e);

// ---- Painting
// An opaque control paints every pixel of what it is asked to: Qt then draws nothing below it and scrolls its
// pixels instead of repainting them.
void SyncOpaquePainting(TWinControl* control);

// ---- Windows
// Makes the window of a WS_POPUP control a frameless top-level window of the kind its styles ask for.
void SetUpPopupWindow(QWidget* widget, uint32_t style, uint32_t exStyle);
// Makes the top-level window `popup` belong to the window of `owner` (any widget in it) for the window system: kept
// above it, and taking the mouse and keys while a modal dialog that owner belongs to runs. Call it before each show:
// Qt may make a new native window in between. A null owner, or one that would close a loop, changes nothing.
void AttachPopupToOwner(QWidget* popup, QWidget* owner);
// The window a popup control belongs to: its parent's, else that of the first windowed component up its Owner
// chain, else the modal dialog running, else the active window; null when there is none but itself.
QWidget* PopupOwnerWidget(TWinControl* popup);
// The shape a popup's window shows: its region, cut to the visible pixels of a layered image without compositing.
void ApplyWindowShape(TWinControl* control);
// The window (Qt widget) of a windowed control; creates it when needed.
QWidget* ControlWidget(TWinControl* control);
// The control a Qt widget belongs to (walking up to the nearest control window), or null.
TWinControl* ControlFromWidget(QWidget* widget);
// True while `control` is a live windowed control (checked after a handler that may free it).
bool IsLiveWindow(const TWinControl* control);
