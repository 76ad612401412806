// Hints: the hint window, and the application's one hint: shown after the hover pause for the control under the
// mouse (which may change it through CM_HINTSHOW), gone when the mouse leaves the control, a key or button is
// pressed, its time is up, or CancelHint is called.
#include "platform/ui/HintWindow.h"

#include "platform/graphics/GdiConst.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/Forms.h"
#include "platform/ui/QtApplication_p.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {
// Room for the border and the 2-pixel margin the text is drawn at, on each axis.
constexpr int HintFrame = 6;

// The longest start of `word` no wider than `width`, cut between characters; at least one character.
size_t FittingStart(const TCanvas* c, const std::string& word, int width)
{
    std::vector<size_t> ends;  // where each character ends
    for (size_t i = 0; i < word.size();) {
        NextCodePoint(word, i);
        ends.push_back(i);
    }
    size_t fit = 0, over = ends.size();
    while (over - fit > 1) {
        const size_t mid = (fit + over) / 2;
        if (c->TextWidth(word.substr(0, ends[mid])) <= width)
            fit = mid;
        else
            over = mid;
    }
    return ends[fit];
}

// The hint with each word wider than `width` (a path, mostly) broken into lines that fit: after its last '/' that
// fits, else after its last character that fits. The rest still wraps at blanks. Measuring and painting both lay
// out this text, so the window holds what is painted.
std::string BreakLongWords(const TCanvas* c, const std::string& hint, int width)
{
    static constexpr char blanks[] = " \t\r\n";
    std::string out;
    size_t pos = 0;
    while (pos < hint.size()) {
        const size_t end = std::min(hint.find_first_of(blanks, pos), hint.size());
        std::string word = hint.substr(pos, end - pos);
        while (c->TextWidth(word) > width) {
            const size_t fit = FittingStart(c, word, width);
            const size_t slash = word.rfind('/', fit - 1);
            // A '/' that starts the word would leave it alone on a line.
            const size_t cut = slash == std::string::npos || slash == 0 ? fit : slash + 1;
            out.append(word, 0, cut).append(1, '\n');
            word.erase(0, cut);
        }
        out += word;
        pos = std::min(hint.find_first_not_of(blanks, end), hint.size());
        out.append(hint, end, pos - end);
    }
    return out;
}
}  // namespace

std::string GetShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }

std::string GetLongHint(const std::string& hint)
{
    const size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

// ============================================================================ THintWindow

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner)
{
    FColor = clInfoBk;
    FParentColor = false;
    FParentFont = false;
    Font()->SetColor(clInfoText);
    FVisible = false;
}

void THintWindow::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP | WS_BORDER;
    params.ExStyle |= WS_EX_TOPMOST;
    params.WindowClassStyle |= CS_SAVEBITS;
}

TRect THintWindow::CalcHintRect(int MaxWidth, const std::string& AHint, void*)
{
    TRect r(0, 0, MaxWidth, 0);
    Canvas()->SetFont(Font());
    Canvas()->DrawText(BreakLongWords(Canvas(), AHint, MaxWidth), r,
                       DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    r.Right += HintFrame;
    r.Bottom += HintFrame;
    return r;
}

void THintWindow::ActivateHintData(TRect Rect, const std::string& AHint, void*) { ActivateHint(Rect, AHint); }

void THintWindow::ActivateHint(TRect Rect, const std::string& AHint)
{
    SetCaption(AHint);
    const TRect work = Screen->MonitorWorkArea(TPoint(Rect.Left, Rect.Top));
    const int w = Rect.Width(), h = Rect.Height();
    const int left = std::max(work.Left, std::min(Rect.Left, work.Right - w));
    const int top = std::max(work.Top, std::min(Rect.Top, work.Bottom - h));
    SetBounds(left, top, w, h);
    ShowWindow(this, SW_SHOWNOACTIVATE);
    Invalidate();
}

void THintWindow::ReleaseHandle()
{
    if (HandleAllocated()) ShowWindow(this, SW_HIDE);
}

void THintWindow::Paint()
{
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(r);
    c->SetFont(Font());
    c->Brush()->SetStyle(bsClear);
    // The border is the window's frame (WS_BORDER); the text keeps 2 pixels from it.
    InflateRect(r, -2, -2);
    c->DrawText(BreakLongWords(c, Caption(), r.Width()), r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

// ============================================================================ The application's hint

namespace {

THintWindowClass gHintWindowClass = &CreateHintWindow<THintWindow>;

// Keeps the one hint the application shows: its window, the control it is for, and what ends it.
class THintController : public TComponent {
public:
    THintController() : TComponent(nullptr) {}

    void Show(TControl* control, TPoint screenPos);
    void Hide();
    THintWindow* Shown() const { return FWindow && FWindow->Visible() ? FWindow : nullptr; }

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation != TOperation::opRemove) return;
        if (component == FControl) {
            FControl = nullptr;
            Hide();
        }
        if (component == FWindow) FWindow = nullptr;
    }

private:
    // While a hint shows: the mouse leaving its area, a press or a key ends it.
    class TWatcher : public QObject {
    public:
        explicit TWatcher(THintController* owner) : FOwner(owner) {}

    protected:
        bool eventFilter(QObject*, QEvent* e) override
        {
            switch (e->type()) {
            case QEvent::MouseMove:
                if (!FOwner->FArea.Contains(FromQPoint(static_cast<QMouseEvent*>(e)->globalPosition().toPoint())))
                    FOwner->Hide();
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::Wheel:
            case QEvent::ApplicationDeactivate: FOwner->Hide(); break;
            default: break;
            }
            return false;
        }

    private:
        THintController* FOwner;
    };

    void Watch(bool on);

    THintWindow* FWindow = nullptr;
    THintWindowClass FClass = nullptr;
    TControl* FControl = nullptr;
    TRect FArea;  // screen coordinates
    std::unique_ptr<TWatcher> FWatcher;
    std::unique_ptr<QTimer> FHideTimer;
};

THintController& Hints()
{
    // Lives as long as the program, like the application.
    static THintController* controller = new THintController;
    return *controller;
}

void THintController::Watch(bool on)
{
    if (on && !FWatcher) {
        FWatcher = std::make_unique<TWatcher>(this);
        qApp->installEventFilter(FWatcher.get());
    } else if (!on && FWatcher) {
        // Hiding may run inside the watcher's own filter: it goes once that has returned.
        qApp->removeEventFilter(FWatcher.get());
        FWatcher.release()->deleteLater();
    }
}

void THintController::Show(TControl* control, TPoint screenPos)
{
    Hide();
    if (!control || !control->ShowHint() || (Application && !Application->ShowHint())) return;
    THintInfo info;
    info.HintControl = control;
    info.HintWindowClass = gHintWindowClass;
    info.CursorPos = control->ScreenToClient(screenPos);
    info.CursorRect = control->ClientRect();
    // Below the pointer, clear of its arrow (20 px: the visible part of the classic 32 x 32 arrow).
    info.HintPos = TPoint(screenPos.X, screenPos.Y + 20);
    // Less the window's frame and margin, so the whole hint stays on the monitor it shows on.
    const auto monitorWidth = [&] { return Screen->MonitorWorkArea(info.HintPos).Width() - HintFrame; };
    info.HintMaxWidth = std::min(HintReadingWidth, monitorWidth());
    info.HintColor = Application ? Application->HintColor() : clInfoBk;
    info.HideTimeout = Application ? Application->HintHidePause() : 0;
    info.HintStr = GetShortHint(control->Hint());
    if (control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) != 0 || info.HintStr.empty()) return;
    // A control may ask for a wider hint or move it, never past the monitor.
    info.HintMaxWidth = std::min(info.HintMaxWidth, monitorWidth());
    if (!info.HintWindowClass) info.HintWindowClass = gHintWindowClass;
    if (FWindow && FClass != info.HintWindowClass) {
        delete FWindow;
        FWindow = nullptr;
    }
    if (!FWindow) {
        FWindow = info.HintWindowClass(this);
        FClass = info.HintWindowClass;
    }
    FWindow->SetColor(info.HintColor);
    TRect r = FWindow->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
    OffsetRect(r, info.HintPos.X, info.HintPos.Y);
    FWindow->ActivateHintData(r, info.HintStr, info.HintData);
    FControl = control;
    control->FreeNotification(this);
    const TPoint topLeft = control->ClientToScreen(TPoint(info.CursorRect.Left, info.CursorRect.Top));
    FArea = Bounds(topLeft.X, topLeft.Y, info.CursorRect.Width(), info.CursorRect.Height());
    Watch(true);
    if (info.HideTimeout > 0) {
        if (!FHideTimer) {
            FHideTimer = std::make_unique<QTimer>();
            FHideTimer->setSingleShot(true);
            QObject::connect(FHideTimer.get(), &QTimer::timeout, [this] { GuardedCall([this] { Hide(); }); });
        }
        FHideTimer->start(info.HideTimeout);
    }
}

void THintController::Hide()
{
    Watch(false);
    if (FHideTimer) FHideTimer->stop();
    if (FControl) FControl->RemoveFreeNotification(this);
    FControl = nullptr;
    if (FWindow) FWindow->ReleaseHandle();
}

}  // namespace

THintWindowClass HintWindowClass() { return gHintWindowClass; }

void SetHintWindowClass(THintWindowClass value) { gHintWindowClass = value ? value : &CreateHintWindow<THintWindow>; }

THintWindow* ShownHintWindow() { return Hints().Shown(); }

void TApplication::ActivateHint(TPoint CursorPos)
{
    EnsureQtApplication();
    Hints().Show(FindDragTarget(CursorPos, false), CursorPos);
}

void TApplication::CancelHint() { Hints().Hide(); }

bool ShowHintAt(TWinControl* control, QWidget* source, QEvent* e)
{
    auto* he = static_cast<QHelpEvent*>(e);
    QWidget* outer = control->Native()->Widget;
    TControl* target = control;
    if (TControl* g = control->ControlAtPos(FromQPoint(source->mapTo(outer, he->pos()) - FrameOffset(control)), false)) target = g;
    Hints().Show(target, FromQPoint(he->globalPos()));
    return true;
}
