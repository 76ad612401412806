#pragma once
// Qt side of the controls, for the .cpp files of platform/ui only: the widget that turns Qt events into our
// messages, the native controls' event filter, and the conversions of keys and buttons.
#include "platform/graphics/Graphics_p.h"
#include "platform/ui/Controls.h"

#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <map>
#include <set>

class TControlWidget;

// Qt application and the one object on the window thread that receives wake-ups from other threads.
void EnsureQtApplication();
// Runs queued cross-thread work: posted messages and synchronised calls.
void DeliverPostedMessages();
bool HasPostedMessages();

struct TWinControl::TNative {
    TWinControl* Control = nullptr;
    TControlWidget* Widget = nullptr;          // the window: outer widget, client area at (0, 0)
    QPointer<QWidget> Inner;                    // the native control filling the client area, if any
    QObject* InnerFilter = nullptr;
    QScrollBar* Bars[2] = {nullptr, nullptr};   // SB_HORZ, SB_VERT
    TScrollInfo BarInfo[2];
    bool BarShown[2] = {false, false};
    std::map<int, uintptr_t> QtTimerToId;       // Qt timer id -> our timer id
    std::map<uintptr_t, int> IdToQtTimer;
    std::set<uintptr_t> PendingTimers;          // WM_TIMER posted and not yet handled
    TControl* GraphicCapture = nullptr;         // windowless child holding the mouse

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

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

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

// Input translation shared by the widget and the filter. Each answers true when the event was taken.
bool RouteKeyEvent(TWinControl* control, QKeyEvent* e);
bool RouteMouseEvent(TWinControl* control, QWidget* source, QEvent* e, bool nativeInside);
void RouteFocusEvent(TWinControl* control, QEvent* e);
void RouteEnterLeave(TWinControl* control, QEvent* e);

// ---- Conversions: one home for each
uint16_t FromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
int ToQtKey(uint16_t virtualKey);
TShiftState FromQtModifiers(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ToQtModifiers(TShiftState shift);
unsigned FromQtButtons(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);  // MK_ bits
Qt::CursorShape ToQtCursor(TCursor cursor);
// Records the keyboard and mouse state of the event being handled (GetKeyState answers from it).
void NoteInputState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
void NoteKeyState(uint16_t virtualKey, bool down);

// Exceptions must not cross back into Qt: every callback runs its work through this.
template <typename F>
void GuardedCall(F&& f);
void HandleLayerException();

template <typename F>
void GuardedCall(F&& f)
{
    try {
        f();
    } catch (...) {
        HandleLayerException();
    }
}

// Holds a re-entry flag set for the length of a scope; it is cleared on the way out, also when an exception passes.
class TFlagGuard {
public:
    explicit TFlagGuard(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagGuard() { FFlag = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& FFlag;
};

// The window (Qt widget) of a windowed control; creates it when needed.
QWidget* ControlWidget(TWinControl* control);
// The control a Qt widget belongs to (walking up to the nearest control window), or null.
TWinControl* ControlFromWidget(QWidget* widget);
// Live windows: posted messages and timers are dropped for a window that has gone.
bool IsLiveWindow(const TWinControl* control);
void NoteWindowBorn(const TWinControl* control);
void NoteWindowGone(const TWinControl* control);
// The caption of a box an application shows: its title, else the program's file name.
std::string BoxCaption(const std::string& title);
// Applies the fixed classic palette and style to the application.
void ApplyClassicLook();
// Font and colours of a control applied to a native widget.
void ApplyFontAndColors(QWidget* w, const TControl* control, bool baseIsColor);
// Forgets a control that is going (mouse tracking, capture).
void NoteControlGone(TControl* control);
// Wakes the window thread's event loop (any thread).
void WakeWindowThread();
// Window-level events of a form's top-level widget (activation, close box, moves and resizes by the user).
bool FormWindowEvent(TWinControl* control, QEvent* e);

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

// The DrawText flag of a caption's alignment.
inline unsigned AlignmentTextFlag(TAlignment alignment)
{
    static const unsigned flags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    return flags[alignment];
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
// Shows the hint of the control under a tooltip request, as the application's hint window did.
bool ShowHintAt(TWinControl* control, QWidget* source, QEvent* e);
// Runs a posted key message (WM_KEYDOWN, WM_KEYUP, WM_SYSKEY..., WM_CHAR) through the input path; false when
// the message is no key message.
bool DeliverPostedKey(TWinControl* control, uint32_t msg, WPARAM wParam, LPARAM lParam);
