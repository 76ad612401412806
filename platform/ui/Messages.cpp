// Sent and posted messages, registered message numbers, window timers, window scroll bars and the input state.
#include "platform/ui/Messages.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"
#include "platform/graphics/Graphics_p.h"
#include "platform/ui/Controls_p.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace {

struct TPosted {
    HWND Window;
    uint32_t Msg;
    WPARAM WParam;
    LPARAM LParam;
};

std::mutex gPostMutex;
std::deque<TPosted> gPosted;

const QEvent::Type WakeEvent = static_cast<QEvent::Type>(QEvent::User + 17);

// Lives on the window thread; other threads wake it with an event, which Qt queues thread-safely.
class TWakeReceiver : public QObject {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() != WakeEvent) return QObject::event(e);
        DeliverPostedMessages();
        GuardedCall([] { CheckSynchronize(); });
        return true;
    }
};

std::atomic<TWakeReceiver*> gWakeReceiver{nullptr};

void WakeImpl()
{
    if (TWakeReceiver* r = gWakeReceiver.load()) QCoreApplication::postEvent(r, new QEvent(WakeEvent));
}

Qt::KeyboardModifiers gModifiers;
Qt::MouseButtons gButtons;
bool gKeys[256] = {};

}  // namespace

namespace {
// Graphics may need an application object before any window exists (fonts): it must be ours, a
// QApplication, or no window could be made later.
const bool gFactoryRegistered = (SetApplicationFactory(&EnsureQtApplication), true);
}  // namespace

void EnsureQtApplication()
{
    if (!QApplication::instance()) {
        // Without a display Qt would abort with a core dump; say what is missing instead.
        const auto unset = [](const char* name) { const char* v = std::getenv(name); return !v || !*v; };
        if (unset("QT_QPA_PLATFORM") && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
            std::fprintf(stderr, "%s: no display to open a window on (DISPLAY is not set).\n",
                         ExtractFileName(ProgramFileName()).c_str());
            std::exit(1);
        }
        static int argc = 1;
        static std::string name = ExtractFileName(ProgramFileName());
        static char* argv[] = {name.data(), nullptr};
        new QApplication(argc, argv);  // lives for the whole run
        QApplication::setQuitOnLastWindowClosed(false);
        ApplyClassicLook();
    }
    if (!gWakeReceiver.load()) {
        gWakeReceiver = new TWakeReceiver;
        SetMainThreadWakeup(WakeImpl);
        WakeImpl();  // anything queued before the loop existed
    }
}

bool HasPostedMessages()
{
    const std::lock_guard lock(gPostMutex);
    return !gPosted.empty();
}

void DeliverPostedMessages()
{
    for (;;) {
        TPosted p;
        {
            const std::lock_guard lock(gPostMutex);
            if (gPosted.empty()) return;
            p = gPosted.front();
            gPosted.pop_front();
        }
        if (!IsLiveWindow(p.Window)) continue;
        GuardedCall([&] {
            // A posted key takes the path typed keys take: reflected, dialog keys, key events, the native control.
            if (!DeliverPostedKey(p.Window, p.Msg, p.WParam, p.LParam)) p.Window->Perform(p.Msg, p.WParam, p.LParam);
        });
    }
}

LRESULT SendMessage(HWND window, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    if (!window) return 0;
    return window->Perform(msg, wParam, lParam);
}

bool PostMessage(HWND window, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    if (!window) return false;
    {
        const std::lock_guard lock(gPostMutex);
        gPosted.push_back({window, msg, wParam, lParam});
    }
    WakeImpl();
    return true;
}

uint32_t RegisterWindowMessage(const std::string& name)
{
    static std::mutex mutex;
    static std::unordered_map<std::string, uint32_t> numbers;
    const std::lock_guard lock(mutex);
    // Names compare without case, as the original's atoms did.
    const std::string key = UpperCase(name);
    const auto it = numbers.find(key);
    if (it != numbers.end()) return it->second;
    const uint32_t number = 0xC000 + static_cast<uint32_t>(numbers.size());
    if (number > 0xFFFF) return 0;
    numbers.emplace(key, number);
    return number;
}

// ============================================================================ Timers

uintptr_t SetTimer(HWND window, uintptr_t id, unsigned milliseconds)
{
    if (!window) return 0;
    window->HandleNeeded();
    TWinControl::TNative* n = window->Native();
    KillTimer(window, id);
    const int qtId = n->Widget->startTimer(static_cast<int>(std::max(1u, milliseconds)));
    if (qtId == 0) return 0;
    n->QtTimerToId[qtId] = id;
    n->IdToQtTimer[id] = qtId;
    return id == 0 ? 1 : id;
}

bool KillTimer(HWND window, uintptr_t id)
{
    if (!window || !window->HandleAllocated()) return false;
    TWinControl::TNative* n = window->Native();
    const auto it = n->IdToQtTimer.find(id);
    if (it == n->IdToQtTimer.end()) return false;
    n->Widget->killTimer(it->second);
    n->QtTimerToId.erase(it->second);
    n->IdToQtTimer.erase(it);
    return true;
}

// ============================================================================ Scroll bars

namespace {

bool BarWanted(const TScrollInfo& info)
{
    if (info.fMask & SIF_DISABLENOSCROLL) return true;
    if (info.nMax <= info.nMin) return false;
    return info.nPage == 0 || static_cast<int64_t>(info.nMax) - info.nMin + 1 > static_cast<int64_t>(info.nPage);
}

int MaxPos(const TScrollInfo& info)
{
    const int page = info.nPage > 0 ? static_cast<int>(info.nPage) - 1 : 0;
    return std::max(info.nMin, info.nMax - page);
}

// Windows moves the bar only when the program sets the position: the thumb snaps back until it does.
void OnBarAction(TWinControl* control, int bar, int action)
{
    TWinControl::TNative* n = control->Native();
    QScrollBar* sb = n->Bars[bar];
    int code = -1;
    const int track = sb->sliderPosition();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    default: return;
    }
    n->BarInfo[bar].nTrackPos = track;
    if (code != SB_THUMBTRACK) sb->setSliderPosition(n->BarInfo[bar].nPos);
    const uint32_t msg = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    GuardedCall([&] {
        control->Perform(msg, MakeWParam(code, code == SB_THUMBTRACK ? track : 0), 0);
        if (code != SB_THUMBTRACK && IsLiveWindow(control)) control->Perform(msg, MakeWParam(SB_ENDSCROLL, 0), 0);
    });
}

void LayoutBars(TWinControl* control)
{
    TWinControl::TNative* n = control->Native();
    const int w = control->Width(), h = control->Height();
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    if (QScrollBar* v = n->Bars[SB_VERT]) {
        v->setGeometry(w - cx, 0, cx, h - (n->BarShown[SB_HORZ] ? cy : 0));
        v->setVisible(n->BarShown[SB_VERT]);
    }
    if (QScrollBar* hb = n->Bars[SB_HORZ]) {
        hb->setGeometry(0, h - cy, w - (n->BarShown[SB_VERT] ? cx : 0), cy);
        hb->setVisible(n->BarShown[SB_HORZ]);
    }
}

QScrollBar* EnsureBar(TWinControl* control, int bar)
{
    control->HandleNeeded();
    TWinControl::TNative* n = control->Native();
    if (!n->Bars[bar]) {
        auto* sb = new QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, n->Widget);
        sb->hide();
        sb->setFocusPolicy(Qt::NoFocus);
        QObject::connect(sb, &QAbstractSlider::actionTriggered, sb,
                         [control, bar](int action) { OnBarAction(control, bar, action); });
        QObject::connect(sb, &QAbstractSlider::sliderReleased, sb, [control, bar] {
            TWinControl::TNative* nn = control->Native();
            const int pos = nn->Bars[bar]->sliderPosition();
            const uint32_t msg = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
            GuardedCall([&] {
                control->Perform(msg, MakeWParam(SB_THUMBPOSITION, pos), 0);
                if (IsLiveWindow(control)) control->Perform(msg, MakeWParam(SB_ENDSCROLL, 0), 0);
            });
        });
        n->Bars[bar] = sb;
    }
    return n->Bars[bar];
}

void SetBarShown(TWinControl* control, int bar, bool shown)
{
    TWinControl::TNative* n = control->Native();
    if (n->BarShown[bar] == shown) {
        LayoutBars(control);
        return;
    }
    n->BarShown[bar] = shown;
    LayoutBars(control);
    n->LayoutInner();
    // The client area changed size.
    control->Perform(WM_SIZE, 0, MakeLParam(control->ClientWidth(), control->ClientHeight()));
    control->Invalidate();
}

}  // namespace

int SetScrollInfo(HWND window, int bar, const TScrollInfo& info, bool)
{
    if (!window || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    QScrollBar* sb = EnsureBar(window, bar);
    TScrollInfo& cur = window->Native()->BarInfo[bar];
    if (info.fMask & SIF_RANGE) {
        cur.nMin = info.nMin;
        cur.nMax = info.nMax;
    }
    if (info.fMask & SIF_PAGE) cur.nPage = info.nPage;
    if (info.fMask & SIF_POS) cur.nPos = info.nPos;
    cur.fMask = (cur.fMask & ~SIF_DISABLENOSCROLL) | (info.fMask & SIF_DISABLENOSCROLL);
    cur.nPos = std::clamp(cur.nPos, cur.nMin, MaxPos(cur));
    const QSignalBlocker block(sb);
    sb->setRange(cur.nMin, MaxPos(cur));
    sb->setPageStep(std::max(1, static_cast<int>(cur.nPage)));
    sb->setSingleStep(1);
    sb->setValue(cur.nPos);
    sb->setEnabled(cur.nMax > cur.nMin && (cur.nPage == 0 || static_cast<int64_t>(cur.nMax) - cur.nMin + 1 > cur.nPage));
    SetBarShown(window, bar, BarWanted(cur));
    return cur.nPos;
}

bool GetScrollInfo(HWND window, int bar, TScrollInfo& info)
{
    if (!window || (bar != SB_HORZ && bar != SB_VERT) || !window->HandleAllocated()) return false;
    const TWinControl::TNative* n = window->Native();
    const TScrollInfo& cur = n->BarInfo[bar];
    if (info.fMask & SIF_RANGE) {
        info.nMin = cur.nMin;
        info.nMax = cur.nMax;
    }
    if (info.fMask & SIF_PAGE) info.nPage = cur.nPage;
    if (info.fMask & SIF_POS) info.nPos = cur.nPos;
    if (info.fMask & SIF_TRACKPOS) info.nTrackPos = n->Bars[bar] ? n->Bars[bar]->sliderPosition() : cur.nPos;
    return true;
}

bool ShowScrollBar(HWND window, int bar, bool show)
{
    if (!window) return false;
    for (const int b : {SB_HORZ, SB_VERT}) {
        if (bar != b && bar != SB_BOTH) continue;
        EnsureBar(window, b);
        SetBarShown(window, b, show);
    }
    return true;
}

int GetScrollPos(HWND window, int bar)
{
    TScrollInfo info;
    info.fMask = SIF_POS;
    return GetScrollInfo(window, bar, info) ? info.nPos : 0;
}

int SetScrollPos(HWND window, int bar, int pos, bool redraw)
{
    const int old = GetScrollPos(window, bar);
    TScrollInfo info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(window, bar, info, redraw);
    return old;
}

// ============================================================================ Input state

void NoteInputState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    gModifiers = modifiers;
    gButtons = buttons;
}

void NoteKeyState(uint16_t virtualKey, bool down)
{
    if (virtualKey < 256) gKeys[virtualKey] = down;
}

int16_t GetKeyState(int vk)
{
    bool down = false;
    switch (vk) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT: down = gModifiers & Qt::ShiftModifier; break;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL: down = gModifiers & Qt::ControlModifier; break;
    case VK_MENU:
    case VK_LMENU: down = gModifiers & Qt::AltModifier; break;
    case VK_RMENU: down = false; break;
    case VK_LBUTTON: down = gButtons & Qt::LeftButton; break;
    case VK_RBUTTON: down = gButtons & Qt::RightButton; break;
    case VK_MBUTTON: down = gButtons & Qt::MiddleButton; break;
    default: down = vk >= 0 && vk < 256 && gKeys[vk]; break;
    }
    return down ? static_cast<int16_t>(-32768) : 0;
}

int16_t GetAsyncKeyState(int vk) { return GetKeyState(vk); }

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: return 1024;
    case SM_CYSCREEN: return 768;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;  // the classic bar width
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
    }
}

void WakeWindowThread() { WakeImpl(); }
