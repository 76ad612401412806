// Window scroll bars: Windows' scroll-bar calls and WM_HSCROLL/WM_VSCROLL over two Qt scroll bars in the window.
#include "platform/ui/ScrollBars_p.h"

#include "platform/ui/FlatScrollBars.h"

#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"

#include <QAbstractSlider>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QPointer>
#include <QScrollBar>

#include <functional>

#include <algorithm>

namespace {

// A bar is wanted when SIF_DISABLENOSCROLL was set, in which case it stays and UpdateEnabled greys
// it, or when the range holds more than one page. nPage 0 means no page, so any range wider than
// one value wants the bar. Example: nMin 0, nMax 99, nPage 100 gives 100 > 100, false, hidden;
// nPage 50 shows it. The 64-bit sum keeps nMax − nMin + 1 from overflowing on very wide ranges.
bool BarWanted(const TScrollInfo& info)
{
    if (info.fMask & SIF_DISABLENOSCROLL) return true;
    if (info.nMax <= info.nMin) return false;
    return info.nPage == 0 || static_cast<int64_t>(info.nMax) - info.nMin + 1 > static_cast<int64_t>(info.nPage);
}

// The highest position the thumb can reach, since the last page starts nPage − 1 before nMax.
// Example: range 0..99 with page 10 gives 90, and with page 0 gives 99. A page wider than the
// range gives a negative result, which max raises to nMin.
int MaxPos(const TScrollInfo& info)
{
    const int page = info.nPage > 0 ? static_cast<int>(info.nPage) - 1 : 0;
    return std::max(info.nMin, info.nMax - page);
}

// SB_HORZ scrolls by WM_HSCROLL; any other bar value, SB_VERT included, by WM_VSCROLL.
uint32_t ScrollMessage(int bar) { return bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL; }

// The window's scroll bars, or null when it has no window.
TWindowScrollBars* BarsOf(HWND window)
{
    // Native() is reached only once the handle exists; callers that must have bars call
    // HandleNeeded first.
    return window && window->HandleAllocated() ? &window->Native()->ScrollBars : nullptr;
}

// A Qt scroll bar that says when the mouse button that worked it is let go, and draws the flat looks of the common
// controls' flat bars when asked to.
class TLetGoScrollBar : public QScrollBar {
public:
    // letGo runs after a left-button release that followed a left-button press on this same bar.
    TLetGoScrollBar(Qt::Orientation orientation, QWidget* parent, std::function<void()> letGo)
        : QScrollBar(orientation, parent), FLetGo(std::move(letGo))
    {
    }
    // mode is an FSB_*_MODE value. An invalid back colour means the button face, as chosen in
    // paintEvent. Encarta mode turns on mouse tracking so that mouseMoveEvent sees moves with no
    // button down and can follow the hover.
    void SetFlatLook(int mode, const QColor& back)
    {
        FFlatMode = mode;
        FFlatBack = back;
        setMouseTracking(mode == FSB_ENCARTA_MODE);
        update();
    }

protected:
    // Regular mode keeps the style's own look. The flat modes repaint the whole bar: the trough,
    // then the arrow buttons and thumb as face-coloured blocks, then the arrows. The part
    // rectangles come from the current style, so what is drawn matches where Qt hit-tests the
    // mouse.
    void paintEvent(QPaintEvent* e) override
    {
        if (FFlatMode == FSB_REGULAR_MODE) {
            QScrollBar::paintEvent(e);
            return;
        }
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QStyle* st = style();
        const QRect up = st->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSubLine, this);
        const QRect down = st->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, this);
        const QRect thumb = st->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
        QPainter p(this);
        p.fillRect(rect(), FFlatBack.isValid() ? FFlatBack : ToQColor(clBtnFace));
        const QColor face = ToQColor(clBtnFace), shadow = ToQColor(clBtnShadow), text = ToQColor(clBtnText);
        const QColor grey = ToQColor(clGrayText);
        // Flat: every part framed in the shadow colour. Encarta: only the part under the mouse is framed.
        const auto part = [&](const QRect& r) {
            if (r.isEmpty()) return;
            p.fillRect(r, face);
            // FHover is (-1,-1) while the mouse is outside the bar, so in Encarta mode no part
            // contains it and nothing is framed.
            if (FFlatMode == FSB_FLAT_MODE || r.contains(FHover)) {
                p.setPen(shadow);
                // QPainter's drawRect reaches one pixel past the width and height; shrinking by
                // one keeps the frame's right and bottom lines inside the part.
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
        };
        part(up);
        part(down);
        // The thumb is drawn only when it can move, so a disabled bar or one with a single
        // position shows an empty trough between the arrows.
        if (isEnabled() && maximum() > minimum()) part(thumb);
        // The arrows: small filled triangles pointing out of the bar.
        const auto arrow = [&](const QRect& r, bool first) {
            if (r.isEmpty()) return;
            // Example: a 17 by 17 arrow button gives size 4, a triangle 8 pixels across and about
            // 5 deep; very small buttons keep at least 2.
            const int size = std::max(2, std::min(r.width(), r.height()) / 4);
            const QPoint c = r.center();
            QPolygon tri;
            // first is the up or left arrow, whose tip points toward the top or the left; the
            // other points toward the bottom or the right.
            if (orientation() == Qt::Vertical)
                tri = first ? QPolygon({QPoint(c.x() - size, c.y() + size / 2), QPoint(c.x() + size, c.y() + size / 2),
                                        QPoint(c.x(), c.y() - size / 2 - 1)})
                            : QPolygon({QPoint(c.x() - size, c.y() - size / 2), QPoint(c.x() + size, c.y() - size / 2),
                                        QPoint(c.x(), c.y() + size / 2 + 1)});
            else
                tri = first ? QPolygon({QPoint(c.x() + size / 2, c.y() - size), QPoint(c.x() + size / 2, c.y() + size),
                                        QPoint(c.x() - size / 2 - 1, c.y())})
                            : QPolygon({QPoint(c.x() - size / 2, c.y() - size), QPoint(c.x() - size / 2, c.y() + size),
                                        QPoint(c.x() + size / 2 + 1, c.y())});
            p.setPen(Qt::NoPen);
            p.setBrush(isEnabled() ? text : grey);
            p.drawPolygon(tri);
        };
        arrow(up, true);
        arrow(down, false);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // Repaints only when the point actually moves; the base still gets every move so that
        // thumb dragging works.
        if (FFlatMode == FSB_ENCARTA_MODE && FHover != e->position().toPoint()) {
            FHover = e->position().toPoint();
            update();
        }
        QScrollBar::mouseMoveEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        FHover = QPoint(-1, -1);
        if (FFlatMode == FSB_ENCARTA_MODE) update();
        QScrollBar::leaveEvent(e);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        // Records that the left button went down on this bar, so a release with no matching press
        // here sends no let-go.
        if (e->button() == Qt::LeftButton) FPressed = true;
        QScrollBar::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const bool letGo = FPressed && e->button() == Qt::LeftButton;
        if (letGo) FPressed = false;
        // The base release emits sliderReleased, whose handler sends a scroll message to the
        // program; the QPointer shows whether the bar still exists before FLetGo runs.
        QPointer<QScrollBar> alive(this);
        QScrollBar::mouseReleaseEvent(e);
        if (letGo && alive) FLetGo();
    }

private:
    // Sends SB_ENDSCROLL through the owning TWindowScrollBars.
    std::function<void()> FLetGo;
    bool FPressed = false;
    int FFlatMode = FSB_REGULAR_MODE;
    // Invalid means the trough takes the button face colour.
    QColor FFlatBack;
    // Where the mouse is in Encarta mode; (-1,-1) when it is outside.
    QPoint FHover{-1, -1};
};

}  // namespace

// ============================================================================ TWindowScrollBars

// Windows moves the bar only when the program sets the position: the thumb snaps back until it does.
void TWindowScrollBars::OnAction(int bar, int action)
{
    QScrollBar* sb = FBars[bar];
    int code = -1;
    // When actionTriggered fires, sliderPosition already holds where Qt's action would move the
    // thumb, but the value is not yet changed. It is kept as the track position before the
    // snap-back.
    const int track = sb->sliderPosition();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    // Only a thumb drag keeps the thumb where Qt put it; its position goes out in the message's
    // high word.
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    default: return;
    }
    FInfo[bar].nTrackPos = track;
    // Every other action puts the thumb back at the program's position. The program moves it by
    // setting the position in answer to the message.
    if (code != SB_THUMBTRACK) sb->setSliderPosition(FInfo[bar].nPos);
    // A disabled arrow (EnableScrollBar) scrolls nothing that way.
    const bool back = code == SB_LINEUP || code == SB_PAGEUP || code == SB_TOP;
    const bool forward = code == SB_LINEDOWN || code == SB_PAGEDOWN || code == SB_BOTTOM;
    // The check comes after the snap-back, so a blocked click still leaves the thumb in place.
    // SB_THUMBTRACK is neither back nor forward, so dragging works even with both arrows off.
    if ((back && (FArrowsOff[bar] & ESB_DISABLE_LTUP)) || (forward && (FArrowsOff[bar] & ESB_DISABLE_RTDN))) return;
    TWinControl* control = FControl;
    const uint32_t msg = ScrollMessage(bar);
    // The low word is the scroll code; the high word is the track position for SB_THUMBTRACK and 0
    // for all others.
    GuardedCall([&] { control->Perform(msg, MakeWParam(code, code == SB_THUMBTRACK ? track : 0), 0); });
}

// sliderReleased ends a thumb drag with SB_THUMBPOSITION at the final position. It is emitted
// inside the base mouseReleaseEvent, so it always comes before OnLetGo's SB_ENDSCROLL.
void TWindowScrollBars::OnReleased(int bar)
{
    const int pos = FBars[bar]->sliderPosition();
    TWinControl* control = FControl;
    const uint32_t msg = ScrollMessage(bar);
    GuardedCall([&] { control->Perform(msg, MakeWParam(SB_THUMBPOSITION, pos), 0); });
}

// Windows ends every scroll the user makes with the mouse (arrows held, the trough, the thumb) with one
// SB_ENDSCROLL when the button is let go.
void TWindowScrollBars::OnLetGo(int bar)
{
    TWinControl* control = FControl;
    const uint32_t msg = ScrollMessage(bar);
    GuardedCall([&] { control->Perform(msg, MakeWParam(SB_ENDSCROLL, 0), 0); });
}

void TWindowScrollBars::Layout()
{
    // The window widget: a form's is its client area, inside the frame.
    // Inside the frame (border and client edge), beside the client area.
    const QWidget* window = FControl->Native()->Widget;
    const TRect f = FControl->FrameInset();
    const int left = f.Left, top = f.Top;
    // max(0) keeps a window smaller than its frame from giving negative sizes. Example: a 200 by
    // 150 window with an inset of 2 on each side and 17-pixel bars, both shown, gives w 196 and h
    // 146. The vertical bar goes to x 181, 17 by 129; the horizontal one goes to y 131, 179 by 17.
    const int w = std::max(0, window->width() - f.Left - f.Right), h = std::max(0, window->height() - f.Top - f.Bottom);
    const int cx = Extent(SB_VERT), cy = Extent(SB_HORZ);
    // Right to left, the vertical bar stands at the left edge and the horizontal one starts beside it.
    const bool leftBar = FControl->Native()->LeftScrollBar;
    const int vertLeft = leftBar ? left : left + w - cx;
    // The horizontal bar starts after the vertical one only when the vertical bar stands at the
    // left and is shown.
    const int horzLeft = leftBar && FShown[SB_VERT] ? left + cx : left;
    if (QScrollBar* v = FBars[SB_VERT]) {
        // Each bar stops one thickness short when the other is shown, leaving the corner square to
        // neither.
        v->setGeometry(vertLeft, top, cx, h - (FShown[SB_HORZ] ? cy : 0));
        v->setVisible(FShown[SB_VERT]);
    }
    if (QScrollBar* hb = FBars[SB_HORZ]) {
        hb->setGeometry(horzLeft, top + h - cy, w - (FShown[SB_VERT] ? cx : 0), cy);
        hb->setVisible(FShown[SB_HORZ]);
    }
}

int TWindowScrollBars::Extent(int bar) const
{
    // A flat extent of 0, whether never set or set to 0 or less, falls back to the system metric.
    if (FFlat && FFlatExtent[bar] > 0) return FFlatExtent[bar];
    return GetSystemMetrics(bar == SB_VERT ? SM_CXVSCROLL : SM_CYHSCROLL);
}

void TWindowScrollBars::ApplyFlatLook(int bar)
{
    // A bar not yet created is skipped; Ensure applies the look when it creates the bar. While
    // flat is off, each bar gets regular mode and no colour, but the stored styles and colours
    // stay for the next SetFlat(true).
    if (!FBars[bar]) return;
    auto* sb = static_cast<TLetGoScrollBar*>(FBars[bar]);
    const TColor back = FFlatColor[bar];
    sb->SetFlatLook(FFlat ? FFlatStyle[bar] : FSB_REGULAR_MODE, FFlat && back != clNone ? ToQColor(back) : QColor());
}

void TWindowScrollBars::SetFlat(bool on)
{
    if (FFlat == on) return;
    FFlat = on;
    for (const int bar : {SB_HORZ, SB_VERT}) ApplyFlatLook(bar);
    // The bars may change thickness: the client area follows.
    Layout();
    FControl->Native()->LayoutInner();
    FControl->Perform(WM_SIZE, 0, MakeLParam(FControl->ClientWidth(), FControl->ClientHeight()));
    FControl->Invalidate();
}

bool TWindowScrollBars::SetFlatProp(int index, intptr_t value)
{
    // Before InitializeFlatSB, or after UninitializeFlatSB, no property is kept and the call
    // fails.
    if (!FFlat) return false;
    bool resized = false;
    const int v = static_cast<int>(value);
    switch (index) {
    case WSB_PROP_VSTYLE: FFlatStyle[SB_VERT] = v; break;
    case WSB_PROP_HSTYLE: FFlatStyle[SB_HORZ] = v; break;
    case WSB_PROP_VBKGCOLOR: FFlatColor[SB_VERT] = static_cast<TColor>(value); break;
    case WSB_PROP_HBKGCOLOR: FFlatColor[SB_HORZ] = static_cast<TColor>(value); break;
    case WSB_PROP_CXVSCROLL:
        // Negative sizes are kept as 0, which means the system's thickness. Only a change of
        // thickness relayouts; styles and colours just repaint through ApplyFlatLook.
        resized = FFlatExtent[SB_VERT] != std::max(0, v);
        FFlatExtent[SB_VERT] = std::max(0, v);
        break;
    case WSB_PROP_CYHSCROLL:
        resized = FFlatExtent[SB_HORZ] != std::max(0, v);
        FFlatExtent[SB_HORZ] = std::max(0, v);
        break;
    // Arrow and thumb sizes and the palette: the bars keep their own.
    case WSB_PROP_CYVSCROLL:
    case WSB_PROP_CXHSCROLL:
    case WSB_PROP_CXHTHUMB:
    case WSB_PROP_CYVTHUMB:
    // These are accepted and report success, but nothing is stored.
    case WSB_PROP_PALETTE: return true;
    default: return false;
    }
    for (const int bar : {SB_HORZ, SB_VERT}) ApplyFlatLook(bar);
    if (resized) {
        Layout();
        FControl->Native()->LayoutInner();
        FControl->Perform(WM_SIZE, 0, MakeLParam(FControl->ClientWidth(), FControl->ClientHeight()));
        FControl->Invalidate();
    }
    return true;
}

bool TWindowScrollBars::FlatProp(int index, int& value) const
{
    // The extents report the thickness in use through Extent, so an unset one reads as the system
    // metric rather than the stored 0.
    if (!FFlat) return false;
    switch (index) {
    case WSB_PROP_VSTYLE: value = FFlatStyle[SB_VERT]; return true;
    case WSB_PROP_HSTYLE: value = FFlatStyle[SB_HORZ]; return true;
    case WSB_PROP_VBKGCOLOR: value = static_cast<int>(FFlatColor[SB_VERT]); return true;
    case WSB_PROP_HBKGCOLOR: value = static_cast<int>(FFlatColor[SB_HORZ]); return true;
    case WSB_PROP_CXVSCROLL: value = Extent(SB_VERT); return true;
    case WSB_PROP_CYHSCROLL: value = Extent(SB_HORZ); return true;
    default: return false;
    }
}

QScrollBar* TWindowScrollBars::Ensure(int bar)
{
    // Bars are made on first use and start hidden until SetShown. With no focus policy, clicking a
    // bar leaves the keyboard focus with the control.
    if (!FBars[bar]) {
        auto* sb = new TLetGoScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, FControl->Native()->Widget,
                                       [this, bar] { OnLetGo(bar); });
        sb->hide();
        sb->setFocusPolicy(Qt::NoFocus);
        // Each connection uses the bar as its context object, so it ends when the bar is destroyed
        // with the window widget.
        QObject::connect(sb, &QAbstractSlider::actionTriggered, sb, [this, bar](int action) { OnAction(bar, action); });
        QObject::connect(sb, &QAbstractSlider::sliderReleased, sb, [this, bar] { OnReleased(bar); });
        FBars[bar] = sb;
        ApplyFlatLook(bar);
    }
    return FBars[bar];
}

void TWindowScrollBars::UpdateEnabled(int bar)
{
    const TScrollInfo& cur = FInfo[bar];
    // The same test as BarWanted without SIF_DISABLENOSCROLL: a bar kept shown by that flag is
    // greyed when there is nothing to scroll.
    const bool scrolls =
        cur.nMax > cur.nMin && (cur.nPage == 0 || static_cast<int64_t>(cur.nMax) - cur.nMin + 1 > cur.nPage);
    // With one arrow off the bar stays enabled, and OnAction blocks that direction only; with both
    // off the whole bar is disabled.
    FBars[bar]->setEnabled(scrolls && (FArrowsOff[bar] & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH);
}

void TWindowScrollBars::Enable(int bar, unsigned arrowsOff)
{
    Ensure(bar);
    // Only the two arrow bits are kept.
    FArrowsOff[bar] = arrowsOff & ESB_DISABLE_BOTH;
    UpdateEnabled(bar);
}

void TWindowScrollBars::ShowFromStyle(uint32_t style)
{
    for (const int bar : {SB_HORZ, SB_VERT}) {
        if (!(style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL))) continue;
        TScrollInfo info;
        // Range only: a 0..100 range with no page always wants the bar, so SetInfo shows it and
        // keeps the position clamped.
        info.fMask = SIF_RANGE;
        info.nMin = 0;
        info.nMax = 100;
        SetInfo(bar, info);
    }
}

void TWindowScrollBars::SetShown(int bar, bool shown)
{
    // Even with no change the bars are placed again, since their thickness may have changed.
    if (FShown[bar] == shown) {
        Layout();
        return;
    }
    FShown[bar] = shown;
    Layout();
    FControl->Native()->LayoutInner();
    // The client area changed size.
    FControl->Perform(WM_SIZE, 0, MakeLParam(FControl->ClientWidth(), FControl->ClientHeight()));
    FControl->Invalidate();
}

int TWindowScrollBars::SetInfo(int bar, const TScrollInfo& info)
{
    QScrollBar* sb = Ensure(bar);
    TScrollInfo& cur = FInfo[bar];
    // Only the fields named in fMask change; the rest keep their last values.
    if (info.fMask & SIF_RANGE) {
        cur.nMin = info.nMin;
        cur.nMax = info.nMax;
    }
    if (info.fMask & SIF_PAGE) cur.nPage = info.nPage;
    if (info.fMask & SIF_POS) cur.nPos = info.nPos;
    // SIF_DISABLENOSCROLL comes from each call, so a later range or page call without it clears it
    // again.
    cur.fMask = (cur.fMask & ~SIF_DISABLENOSCROLL) | (info.fMask & SIF_DISABLENOSCROLL);
    // Example: range 0..99, page 10 and position 95 become position 90, the last page's start.
    cur.nPos = std::clamp(cur.nPos, cur.nMin, MaxPos(cur));
    // Signals are blocked so that setting the bar here never reaches OnAction and sends a scroll
    // message back to the program.
    const QSignalBlocker block(sb);
    // Qt's range ends at MaxPos, so the thumb cannot pass the last page's start, and the page step
    // sizes the thumb.
    sb->setRange(cur.nMin, MaxPos(cur));
    sb->setPageStep(std::max(1, static_cast<int>(cur.nPage)));
    sb->setSingleStep(1);
    sb->setValue(cur.nPos);
    UpdateEnabled(bar);
    // A position alone leaves the bar as it is: shown, or hidden by ShowScrollBar.
    if (info.fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) SetShown(bar, BarWanted(cur));
    // The position as clamped, which may differ from the one asked for.
    return cur.nPos;
}

void TWindowScrollBars::GetInfo(int bar, TScrollInfo& info) const
{
    const TScrollInfo& cur = FInfo[bar];
    if (info.fMask & SIF_RANGE) {
        info.nMin = cur.nMin;
        info.nMax = cur.nMax;
    }
    if (info.fMask & SIF_PAGE) info.nPage = cur.nPage;
    if (info.fMask & SIF_POS) info.nPos = cur.nPos;
    // During a drag the live slider position is the track position; only the fields named in fMask
    // are written.
    if (info.fMask & SIF_TRACKPOS) info.nTrackPos = FBars[bar] ? FBars[bar]->sliderPosition() : cur.nPos;
}

void TWindowScrollBars::Show(int bar, bool show)
{
    Ensure(bar);
    SetShown(bar, show);
}

// ============================================================================ The Windows calls

int SetScrollInfo(HWND window, int bar, const TScrollInfo& info, bool)
{
    // SB_CTL, SB_BOTH and other values set nothing and return 0. HandleNeeded creates the window
    // so that BarsOf finds bars.
    if (!window || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    window->HandleNeeded();
    return BarsOf(window)->SetInfo(bar, info);
}

bool GetScrollInfo(HWND window, int bar, TScrollInfo& info)
{
    // Does not create the window: one without a handle has no bars and the call fails, leaving
    // info untouched.
    TWindowScrollBars* bars = BarsOf(window);
    if (!bars || (bar != SB_HORZ && bar != SB_VERT)) return false;
    bars->GetInfo(bar, info);
    return true;
}

bool EnableScrollBar(HWND window, int bar, unsigned arrows)
{
    if (!window) return false;
    window->HandleNeeded();
    // SB_BOTH applies the arrows to both bars.
    for (const int b : {SB_HORZ, SB_VERT})
        if (bar == b || bar == SB_BOTH) BarsOf(window)->Enable(b, arrows);
    return true;
}

bool ShowScrollBar(HWND window, int bar, bool show)
{
    if (!window) return false;
    window->HandleNeeded();
    for (const int b : {SB_HORZ, SB_VERT})
        if (bar == b || bar == SB_BOTH) BarsOf(window)->Show(b, show);
    return true;
}

int GetScrollPos(HWND window, int bar)
{
    TScrollInfo info;
    info.fMask = SIF_POS;
    // 0 when the window has no bars or the bar value is not SB_HORZ or SB_VERT.
    return GetScrollInfo(window, bar, info) ? info.nPos : 0;
}

int SetScrollPos(HWND window, int bar, int pos, bool redraw)
{
    // The old position is read before the change; the new one is clamped by SetInfo.
    const int old = GetScrollPos(window, bar);
    TScrollInfo info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(window, bar, info, redraw);
    return old;
}

// ============================================================================ Flat scroll bars

bool InitializeFlatSB(HWND window)
{
    if (!window) return false;
    // Creates the window if needed, unlike UninitializeFlatSB, which leaves a window without a
    // handle as it is.
    window->HandleNeeded();
    BarsOf(window)->SetFlat(true);
    return true;
}

void UninitializeFlatSB(HWND window)
{
    if (TWindowScrollBars* bars = BarsOf(window)) bars->SetFlat(false);
}

bool FlatSB_SetScrollProp(HWND window, int index, intptr_t value, bool)
{
    TWindowScrollBars* bars = BarsOf(window);
    return bars && bars->SetFlatProp(index, value);
}

bool FlatSB_GetScrollProp(HWND window, int index, int* value)
{
    TWindowScrollBars* bars = BarsOf(window);
    int v = 0;
    if (!bars || !value || !bars->FlatProp(index, v)) return false;
    *value = v;
    return true;
}

int FlatSB_SetScrollInfo(HWND window, int bar, const TScrollInfo& info, bool redraw)
{
    // The flat calls share the plain bars' state; flatness changes only their look and thickness.
    return SetScrollInfo(window, bar, info, redraw);
}

bool FlatSB_GetScrollInfo(HWND window, int bar, TScrollInfo& info) { return GetScrollInfo(window, bar, info); }

bool FlatSB_ShowScrollBar(HWND window, int bar, bool show) { return ShowScrollBar(window, bar, show); }
