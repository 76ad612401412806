// Common controls: progress bar and track bar over Qt's; up-down, page control frame and status bar painted.
#include "platform/ui/ComCtrls.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/Controls_Input_p.h"
#include "platform/ui/ClassicLook_p.h"
#include "platform/ui/Controls_Paint_p.h"
#include "platform/ui/QtApplication_p.h"
#include "platform/ui/Forms.h"

#include <QProgressBar>
#include <QSlider>
#include <QTabBar>
#include <cstdlib>

#include <algorithm>

namespace {

// Timer id for the up-down's auto-repeat; WMTimer matches it against WParam.
constexpr uintptr_t RepeatTimerId = 1;

}  // namespace

// ============================================================================ TProgressBar

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner)
{
    FWidth = 150;
    FHeight = 16;
}

TProgressBar::~TProgressBar() { DestroyWnd(); }

void TProgressBar::CreateWnd()
{
    TWinControl::CreateWnd();
    // The progress bar becomes the inner widget of the native window that TWinControl::CreateWnd
    // builds, so that call must come first.
    auto* p = new QProgressBar(FNative->Widget);
    p->setTextVisible(false);
    FNative->SetInner(p);
    // The bar takes no keyboard focus, so tabbing passes over it.
    p->setFocusPolicy(Qt::NoFocus);
    UpdateNative();
}

void TProgressBar::UpdateNative()
{
    TWinControl::UpdateNative();
    if (auto* p = InnerAs<QProgressBar>(this)) {
        // The range is set first because Qt's bar ignores a value outside its current range.
        p->setRange(FMin, FMax);
        p->setValue(FPosition);
        p->setOrientation(FOrientation == TProgressBarOrientation::pbVertical ? Qt::Vertical : Qt::Horizontal);
    }
}

void TProgressBar::SetMin(int value)
{
    FMin = value;
    // A Min above Max pulls Max up with it, and Position is then clamped. For example, with Min 0,
    // Max 100 and Position 50, SetMin(120) makes Min, Max and Position all 120.
    if (FMax < FMin) FMax = FMin;
    FPosition = std::clamp(FPosition, FMin, FMax);
    UpdateNative();
}

void TProgressBar::SetMax(int value)
{
    FMax = value;
    if (FMin > FMax) FMin = FMax;
    FPosition = std::clamp(FPosition, FMin, FMax);
    UpdateNative();
}

void TProgressBar::SetPosition(int value)
{
    FPosition = std::clamp(value, FMin, FMax);
    // Only the value is pushed; the range and orientation have not changed.
    if (auto* p = InnerAs<QProgressBar>(this)) p->setValue(FPosition);
}

void TProgressBar::SetOrientation(TProgressBarOrientation value)
{
    FOrientation = value;
    UpdateNative();
}

// ============================================================================ TUpDown

TUpDown::TUpDown(TComponent* AOwner) : TCustomControl(AOwner)
{
    FWidth = 17;
    FHeight = 25;
    FTabStop = false;
    // Removes the click and double-click events from the control style; DoStep raises this
    // control's own OnClick with the button pressed.
    FControlStyle &= ~static_cast<unsigned>(csDoubleClicks | csClickEvents);
}

TUpDown::~TUpDown() = default;

void TUpDown::SetMin(int value)
{
    FMin = value;
    // Re-clamps the current position to the new bounds and refreshes the associate's text.
    SetPosition(FPosition);
}

void TUpDown::SetMax(int value)
{
    FMax = value;
    SetPosition(FPosition);
}

void TUpDown::SetPosition(int value)
{
    // Min can exceed Max, so clamping uses the ordered pair. For example, with Min 10 and Max 0, a
    // position of 15 becomes 10.
    const int lo = std::min(FMin, FMax), hi = std::max(FMin, FMax);
    FPosition = std::clamp(value, lo, hi);
    UpdateAssociate();
}

void TUpDown::SetOrientation(TUDOrientation value)
{
    FOrientation = value;
    Invalidate();
}

void TUpDown::SetAssociate(TWinControl* value)
{
    // Stops the old associate's destruction from notifying this control.
    if (FAssociate) FAssociate->RemoveFreeNotification(this);
    FAssociate = value;
    if (!value) return;
    // Asks to be told when the associate is freed, so that Notification can clear the pointer.
    value->FreeNotification(this);
    // The buttons sit at the right of the associated control.
    SetBounds(value->Left() + value->Width(), value->Top(), FWidth, value->Height());
    UpdateAssociate();
}

void TUpDown::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FAssociate) FAssociate = nullptr;
}

void TUpDown::UpdateAssociate()
{
    if (!FAssociate) return;
    std::string text = IntToStr(FPosition);
    // Groups the absolute value's digits by threes from the right. For example, -1234567 becomes
    // "-1,234,567".
    if (FThousands && std::abs(FPosition) >= 1000) {
        std::string digits = IntToStr(std::abs(FPosition)), grouped;
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
            grouped += digits[i];
        }
        text = (FPosition < 0 ? "-" : "") + grouped;
    }
    FAssociate->SetText(text);
}

TUDBtnType TUpDown::ButtonAt(int X, int Y) const
{
    // Vertically the top half is btNext; horizontally the right half is. For example, at height
    // 25, rows 0 to 11 step up and rows 12 to 24 step down.
    if (FOrientation == udVertical) return Y < FHeight / 2 ? btNext : btPrev;
    return X >= FWidth / 2 ? btNext : btPrev;
}

void TUpDown::DoStep(TUDBtnType button)
{
    bool allow = true;
    // OnChanging can veto the step by clearing allow.
    if (OnChanging) OnChanging(this, allow);
    if (!allow) return;
    const int lo = std::min(FMin, FMax), hi = std::max(FMin, FMax);
    // The sign flips when Min > Max, so btNext still moves toward Max. For example, with Min 10,
    // Max 0, Increment 1 and Position 5, btNext gives 4.
    const int step = (button == btNext ? 1 : -1) * FIncrement * (FMin <= FMax ? 1 : -1);
    int pos = FPosition + step;
    // Past either end the position jumps to the other end when FWrap is set, and otherwise stops
    // at the end. For example, with a range of 0 to 10, a step from 10 gives 0 with wrap and 10
    // without.
    if (pos > hi) pos = FWrap ? lo : hi;
    if (pos < lo) pos = FWrap ? hi : lo;
    SetPosition(pos);
    Invalidate();
    if (OnClick) OnClick(this, button);
}

void TUpDown::Paint()
{
    TCanvas* c = FCanvas.get();
    const bool vertical = FOrientation == udVertical;
    // The control is split into halves, and with an odd size the second half gets the extra pixel;
    // at height 25 that is 12 and 13 rows.
    TRect first = vertical ? TRect(0, 0, FWidth, FHeight / 2) : TRect(0, 0, FWidth / 2, FHeight);
    TRect second = vertical ? TRect(0, FHeight / 2, FWidth, FHeight) : TRect(FWidth / 2, 0, FWidth, FHeight);
    const unsigned inactive = FEnabled ? 0u : DFCS_INACTIVE;
    // The first box steps up (vertical) or left (horizontal).
    c->DrawFrameControl(first, DFC_SCROLL,
                        (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive |
                            (FPressed == (vertical ? btNext : btPrev) ? DFCS_PUSHED : 0u));
    // A half is drawn pushed while FPressed names the button it steps, matching ButtonAt's halves.
    c->DrawFrameControl(second, DFC_SCROLL,
                        (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive |
                            (FPressed == (vertical ? btPrev : btNext) ? DFCS_PUSHED : 0u));
}

void TUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !FEnabled) return;
    // FPressed holds the button being pressed; -1 means none, which MouseUp and WMTimer test.
    FPressed = ButtonAt(X, Y);
    // Steps once at once; the timer adds further steps while the button stays down.
    DoStep(static_cast<TUDBtnType>(FPressed));
    // 400 ms before the first repeat, then every 100 ms, as the classic control.
    FRepeating = false;
    SetTimer(Handle(), RepeatTimerId, 400);
}

void TUpDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // A release with no press in progress does nothing.
    if (FPressed < 0) return;
    FPressed = -1;
    // Stops the repeat; WMTimer also ignores any tick that arrives after FPressed becomes -1.
    KillTimer(Handle(), RepeatTimerId);
    Invalidate();
}

void TUpDown::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_TIMER: WMTimer(m); return;
    case WM_GETDLGCODE: WMGetDlgCode(m); return;
    case WM_KEYDOWN: WMKeyDown(m); return;
    default: TCustomControl::Dispatch(m); return;
    }
}

void TUpDown::WMTimer(TMessage& m)
{
    // Other timers, and ticks after a release, go to the base class.
    if (m.WParam != RepeatTimerId || FPressed < 0) {
        TCustomControl::Dispatch(m);
        return;
    }
    // The first tick, after 400 ms, re-arms the same id at 100 ms; FRepeating makes this happen
    // once per press.
    if (!FRepeating) {
        FRepeating = true;
        SetTimer(Handle(), RepeatTimerId, 100);
    }
    DoStep(static_cast<TUDBtnType>(FPressed));
}

// Asks for the arrow keys only when FArrowKeys is set; otherwise the dialog keeps them for moving
// focus.
void TUpDown::WMGetDlgCode(TMessage& m) { m.Result = FArrowKeys ? DLGC_WANTARROWS : 0; }

void TUpDown::WMKeyDown(TMessage& m)
{
    if (FArrowKeys) {
        const auto key = static_cast<uint16_t>(m.WParam);
        // Up and Right step toward btNext, Down and Left toward btPrev, and the message then still
        // goes to the base class.
        if (key == VK_UP || key == VK_RIGHT) DoStep(btNext);
        else if (key == VK_DOWN || key == VK_LEFT) DoStep(btPrev);
    }
    TCustomControl::Dispatch(m);
}

// ============================================================================ TTrackBar

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner)
{
    FWidth = 150;
    FHeight = 45;
    FTabStop = true;
}

TTrackBar::~TTrackBar() { DestroyWnd(); }

void TTrackBar::CreateWnd()
{
    TWinControl::CreateWnd();
    auto* s = new QSlider(FNative->Widget);
    // The slider reports moves made by the user; FSyncing makes the handler skip values that
    // UpdateNative sets itself.
    QObject::connect(s, &QSlider::valueChanged, s, [this](int value) {
        if (FSyncing) return;
        FPosition = value;
        GuardedCall([this] { Changed(); });
    });
    FNative->SetInner(s);
    UpdateNative();
}

void TTrackBar::UpdateNative()
{
    TWinControl::UpdateNative();
    if (auto* s = InnerAs<QSlider>(this)) {
        // The guard covers the whole block because setRange can move the value; without it, that
        // move would reach OnChange and overwrite FPosition.
        const TFlagGuard syncing(FSyncing);
        s->setOrientation(FOrientation == trVertical ? Qt::Vertical : Qt::Horizontal);
        s->setRange(FMin, FMax);
        s->setValue(FPosition);
        s->setSingleStep(FLineSize);
        s->setPageStep(FPageSize);
        s->setTickInterval(FFrequency);
        s->setTickPosition(FTickStyle == tsNone ? QSlider::NoTicks
                                                : (FOrientation == trVertical ? QSlider::TicksRight : QSlider::TicksBelow));
        // Inverted when vertical, so values grow downward and the keys follow, instead of Qt's
        // default upward growth.
        s->setInvertedAppearance(FOrientation == trVertical);
        s->setInvertedControls(FOrientation == trVertical);
    }
}

void TTrackBar::SetMin(int value)
{
    FMin = value;
    if (FMax < FMin) FMax = FMin;
    // SetPosition clamps and raises OnChange only when the position moved; UpdateNative then
    // pushes the new range even when it did not.
    SetPosition(FPosition);
    UpdateNative();
}

void TTrackBar::SetMax(int value)
{
    FMax = value;
    if (FMin > FMax) FMin = FMax;
    SetPosition(FPosition);
    UpdateNative();
}

void TTrackBar::SetPosition(int value)
{
    value = std::clamp(value, FMin, FMax);
    if (value == FPosition) return;
    FPosition = value;
    UpdateNative();
    Changed();
}

void TTrackBar::SetFrequency(int value)
{
    FFrequency = std::max(1, value);
    UpdateNative();
}

void TTrackBar::SetLineSize(int value)
{
    FLineSize = value;
    UpdateNative();
}

void TTrackBar::SetPageSize(int value)
{
    FPageSize = value;
    UpdateNative();
}

void TTrackBar::SetOrientation(TTrackBarOrientation value)
{
    if (value == FOrientation) return;
    FOrientation = value;
    // Swapping width and height turns the bar; for example, 150x45 becomes 45x150.
    SetBounds(FLeft, FTop, FHeight, FWidth);
    UpdateNative();
}

void TTrackBar::SetTickStyle(TTickStyle value)
{
    FTickStyle = value;
    UpdateNative();
}

void TTrackBar::Changed()
{
    if (OnChange) OnChange(this);
}

void TTrackBar::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(m); return;
    default: TWinControl::Dispatch(m); return;
    }
}

void TTrackBar::WMGetDlgCode(TMessage& m) { m.Result = DLGC_WANTARROWS; }

// ============================================================================ TTabSheet

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner)
{
    // Sheets start hidden; SetActivePage shows the one that is selected.
    FControlStyle |= csAcceptsControls;
    FVisible = false;
}

TTabSheet::~TTabSheet()
{
    // Unlinks the sheet so the page control keeps no pointer to a freed sheet.
    if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* value)
{
    if (value == FPageControl) return;
    if (FPageControl) FPageControl->RemovePage(this);
    // The sheet becomes a child of the new control before InsertPage can size and show it;
    // InsertPage and RemovePage set and clear FPageControl.
    SetParent(value);
    if (value) value->InsertPage(this);
}

int TTabSheet::PageIndex() const
{
    if (!FPageControl) return -1;
    const auto& pages = FPageControl->FPages;
    // The index in FPages counts sheets with hidden tabs too; TabIndex counts only visible tabs.
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int value)
{
    if (!FPageControl) return;
    auto& pages = FPageControl->FPages;
    pages.erase(std::find(pages.begin(), pages.end(), this));
    // Clamps after the erase, against the shorter list. For example, with 4 pages a value of 9
    // moves the sheet to the end, index 3.
    value = std::clamp(value, 0, static_cast<int>(pages.size()));
    pages.insert(pages.begin() + value, this);
    FPageControl->UpdateTabs();
}

int TTabSheet::TabIndex() const
{
    if (!FPageControl || !FTabVisible) return -1;
    // The position among visible tabs only. For example, with pages A, B (tab hidden) and C, C has
    // tab index 1.
    int index = 0;
    for (TTabSheet* p : FPageControl->FPages) {
        if (p == this) return index;
        if (p->FTabVisible) ++index;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool value)
{
    if (value == FTabVisible) return;
    FTabVisible = value;
    if (!FPageControl) return;
    // Hiding the active sheet's tab first tries to move on to the next page, which OnChanging may
    // refuse.
    if (!value && FPageControl->ActivePage() == this) FPageControl->SelectNextPage(true);
    FPageControl->UpdateTabs();
}

void TTabSheet::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_TEXTCHANGED: CMTextChanged(m); return;
    default: TWinControl::Dispatch(m); return;
    }
}

void TTabSheet::CMTextChanged(TMessage& m)
{
    if (FPageControl) FPageControl->UpdateTabs();
    TWinControl::Dispatch(m);
}

// ============================================================================ TPageControl

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner)
{
    FWidth = 289;
    FHeight = 193;
    FTabStop = true;
    FControlStyle |= csAcceptsControls;
}

TPageControl::~TPageControl()
{
    // Sheets can outlive the control; clearing their back pointers keeps their destructors from
    // calling RemovePage on it.
    for (TTabSheet* p : FPages) p->FPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
    DestroyWnd();
}

void TPageControl::CreateWnd()
{
    TWinControl::CreateWnd();
    auto* bar = new QTabBar(FNative->Widget);
    // TabHeight and UpdateTabs find the bar again by this object name.
    bar->setObjectName("tabs");
    bar->setFocusPolicy(Qt::NoFocus);
    // The control draws its own frame in PaintWindow, so the bar draws no base line.
    bar->setDrawBase(false);
    bar->setExpanding(false);
    bar->move(2, 0);
    QObject::connect(bar, &QTabBar::tabBarClicked, bar, [this](int) {
        GuardedCall([this] {
            // A click on a tab focuses the page control, so that arrow keys reach KeyDown.
            if (CanFocus()) SetFocus();
        });
    });
    QObject::connect(bar, &QTabBar::currentChanged, bar, [this](int index) {
        // Ignores changes made while the tabs are rebuilt under FSyncing, and the -1 of an empty
        // bar.
        if (FSyncing || index < 0) return;
        GuardedCall([this, index] {
            TTabSheet* target = nullptr;
            for (TTabSheet* p : FPages)
                if (p->TabIndex() == index) target = p;
            if (!target || target == FActivePage) return;
            if (!CanChange()) {
                // A vetoed change rebuilds the bar, which puts the current tab back on the active
                // page.
                UpdateTabs();
                return;
            }
            SetActivePage(target);
            Change();
        });
    });
    bar->show();
    UpdateTabs();
}

void TPageControl::UpdateNative()
{
    TWinControl::UpdateNative();
    UpdateTabs();
}

int TPageControl::TabHeight() const
{
    if (FNative)
        if (auto* bar = FNative->Widget->findChild<QTabBar*>("tabs")) return bar->sizeHint().height();
    // Before the native window exists, the height is estimated as the font height plus 8.
    return FontMetrics(*FFont).height() + 8;
}

TRect TPageControl::DisplayRect() const
{
    const TRect c = ClientRect();
    // Leaves a 4-pixel margin inside the frame below the tabs, and the max calls keep the rect
    // from inverting on a tiny control. For example, a 289x193 client area with tab height 20
    // gives (4, 24, 285, 189).
    return TRect(4, TabHeight() + 4, std::max(4, c.Right - 4), std::max(TabHeight() + 4, c.Bottom - 4));
}

void TPageControl::UpdateTabs()
{
    if (!FNative) return;
    auto* bar = FNative->Widget->findChild<QTabBar*>("tabs");
    if (!bar) return;
    {
        // The bar is rebuilt from scratch each time, and FSyncing keeps the removals and additions
        // from reaching the currentChanged handler.
        const TFlagGuard syncing(FSyncing);
        while (bar->count() > 0) bar->removeTab(0);
        bar->setFont(ToQFont(*FFont));
        for (TTabSheet* p : FPages)
            if (p->FTabVisible) bar->addTab(ToQString(p->Caption()));
        bar->setCurrentIndex(FActivePage ? FActivePage->TabIndex() : -1);
        // The bar is no wider than it needs to be, and no wider than the control minus 4.
        bar->resize(std::min(bar->sizeHint().width(), std::max(0, FWidth - 4)), bar->sizeHint().height());
    }
    Realign();
    Invalidate();
}

TTabSheet* TPageControl::Pages(int index) const
{
    if (index < 0 || index >= PageCount()) throw EListError(Format("List index out of bounds (%d)", index));
    return FPages[static_cast<size_t>(index)];
}

void TPageControl::InsertPage(TTabSheet* page)
{
    FPages.push_back(page);
    page->FPageControl = this;
    // The first page added becomes the active page.
    if (!FActivePage) SetActivePage(page);
    UpdateTabs();
}

void TPageControl::RemovePage(TTabSheet* page)
{
    const auto it = std::find(FPages.begin(), FPages.end(), page);
    if (it == FPages.end()) return;
    if (FActivePage == page) {
        FActivePage = nullptr;
        // The active page passes to its right neighbour, or to the left one when it was the last
        // page; when it was the only page, no page is active.
        if (FPages.size() > 1) SetActivePage(it + 1 != FPages.end() ? *(it + 1) : *(it - 1));
    }
    // Searched again rather than reusing `it`, because SetActivePage runs events that may change
    // FPages.
    FPages.erase(std::find(FPages.begin(), FPages.end(), page));
    page->FPageControl = nullptr;
    UpdateTabs();
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    // Only sheets of this control can become active.
    if (page && page->FPageControl != this) return;
    if (page == FActivePage) return;
    TTabSheet* old = FActivePage;
    FActivePage = page;
    if (page) {
        // The new page is sized and shown before the old one hides.
        page->SetBoundsRect(DisplayRect());
        page->SetVisible(true);
        page->BringToFront();
        if (page->OnShow) page->OnShow(page);
    }
    if (old) {
        // The focus leaves a page that hides.
        if (TCustomForm* form = ::GetParentForm(this); form && old->ContainsControl(form->ActiveControl()) && CanFocus())
            SetFocus();
        old->SetVisible(false);
        if (old->OnHide) old->OnHide(old);
    }
    UpdateTabs();
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int value)
{
    // An index out of range leaves no page active.
    SetActivePage(value >= 0 && value < PageCount() ? FPages[static_cast<size_t>(value)] : nullptr);
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible)
{
    const int count = PageCount();
    if (count == 0) return;
    int i = ActivePageIndex();
    for (int n = 0; n < count; ++n) {
        // Cycles from the active index and wraps at either end; with no active page (-1), a
        // forward search starts at page 0.
        i = goForward ? (i + 1) % count : (i - 1 + count) % count;
        TTabSheet* p = FPages[static_cast<size_t>(i)];
        // Reaching the active page again means a full circle with no other candidate.
        if (p == FActivePage) return;
        if (!checkTabVisible || p->TabVisible()) {
            // If OnChanging vetoes the change, nothing changes.
            if (!CanChange()) return;
            SetActivePage(p);
            Change();
            return;
        }
    }
}

bool TPageControl::CanChange()
{
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TPageControl::Change()
{
    if (OnChange) OnChange(this);
}

void TPageControl::AlignControls(TControl* control, TRect& rect)
{
    const TRect display = DisplayRect();
    // Every sheet, shown or not, is given the display rect before the base alignment runs.
    for (TTabSheet* p : FPages) p->SetBoundsRect(display);
    TWinControl::AlignControls(control, rect);
}

void TPageControl::PaintWindow(HDC dc)
{
    // The raised edge starts one pixel above the bottom of the tab height, so the tabs' lower edge
    // overlaps the frame.
    TRect r(0, TabHeight() - 1, FWidth, FHeight);
    if (r.Height() > 0) dc->DrawEdge(r, EDGE_RAISED, BF_RECT);
}

void TPageControl::KeyDown(uint16_t& Key, TShiftState Shift)
{
    // The base handler runs first; the arrow keys and Ctrl+Tab then change the page and are
    // consumed by setting Key to 0.
    TWinControl::KeyDown(Key, Shift);
    if (Key == VK_RIGHT || Key == VK_DOWN) {
        SelectNextPage(true);
        Key = 0;
    } else if (Key == VK_LEFT || Key == VK_UP) {
        SelectNextPage(false);
        Key = 0;
    } else if (Key == VK_TAB && (Shift & ssCtrl)) {
        SelectNextPage(!(Shift & ssShift));
        Key = 0;
    }
}

void TPageControl::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(m); return;
    case CM_FONTCHANGED: CMFontChanged(m); return;
    default: TWinControl::Dispatch(m); return;
    }
}

// Asks the dialog logic to pass the arrow keys to the control, so KeyDown sees them.
void TPageControl::WMGetDlgCode(TMessage& m) { m.Result = DLGC_WANTARROWS; }

void TPageControl::CMFontChanged(TMessage& m)
{
    TWinControl::Dispatch(m);
    UpdateTabs();
}

// ============================================================================ TStatusBar

void TStatusPanel::SetText(const std::string& value)
{
    FText = value;
    // Each change to a panel property repaints the whole status bar that owns it.
    FOwner->Invalidate();
}

void TStatusPanel::SetWidth(int value)
{
    FWidth = value;
    FOwner->Invalidate();
}

void TStatusPanel::SetAlignment(TAlignment value)
{
    FAlignment = value;
    FOwner->Invalidate();
}

void TStatusPanel::SetBevel(TStatusPanelBevel value)
{
    FBevel = value;
    FOwner->Invalidate();
}

int TStatusPanel::Index() const
{
    // Searches by identity; -1 when the panel is no longer in its owner's list.
    const auto& items = FOwner->FPanels.FItems;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == this) return static_cast<int>(i);
    return -1;
}

TStatusPanel* TStatusPanels::Add()
{
    FItems.push_back(std::make_unique<TStatusPanel>(FOwner));
    FOwner->Invalidate();
    return FItems.back().get();
}

void TStatusPanels::Delete(int index)
{
    // Called only for its range check, which raises EListError for a bad index.
    Items(index);
    FItems.erase(FItems.begin() + index);
    FOwner->Invalidate();
}

void TStatusPanels::Clear()
{
    FItems.clear();
    FOwner->Invalidate();
}

TStatusPanel* TStatusPanels::Items(int index) const
{
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
    return FItems[static_cast<size_t>(index)].get();
}

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner), FPanels(this)
{
    // Assigns the style outright, replacing the flags the base class set.
    FControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque;
    FColor = clBtnFace;
    FParentColor = false;
    FWidth = 200;
    FHeight = 19;
    SetAlign(alBottom);
}

void TStatusBar::SetSimplePanel(bool value)
{
    FSimplePanel = value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& value)
{
    FSimpleText = value;
    Invalidate();
}

void TStatusBar::SetSizeGrip(bool value)
{
    FSizeGrip = value;
    Invalidate();
}

TRect TStatusBar::PanelRect(int index) const
{
    int x = 0;
    for (int i = 0; i < FPanels.Count(); ++i) {
        // The last panel takes the remaining width and ignores its own Width, and each panel
        // leaves a 2-pixel gap at its right. For example, at width 200 and height 19, with panel
        // widths 50, 60 and any last width, the rects are (0,2,48,19), (50,2,108,19) and
        // (110,2,198,19).
        const int w = i == FPanels.Count() - 1 ? std::max(0, FWidth - x) : FPanels.Items(i)->Width();
        if (i == index) return TRect(x, 2, x + w - 2, FHeight);
        x += w;
    }
    // An index past the panels gives an empty rect.
    return TRect();
}

void TStatusBar::Paint()
{
    TCanvas* c = FCanvas.get();
    c->Brush()->SetColor(FColor);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(ClientRect());
    c->SetFont(FFont.get());
    const auto panel = [c](TRect r, const std::string& text, TAlignment alignment, TStatusPanelBevel bevel) {
        // Lowered swaps the light and shadow colours of Raised; pbNone draws no frame.
        if (bevel != pbNone)
            Frame3D(c, r, bevel == pbLowered ? clBtnShadow : clBtnHighlight,
                    bevel == pbLowered ? clBtnHighlight : clBtnShadow, 1);
        // Insets the text by 2 pixels on each side, and the clear brush keeps the text from
        // painting over the fill.
        r.Left += 2;
        r.Right -= 2;
        c->Brush()->SetStyle(bsClear);
        c->DrawText(text, r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | AlignmentTextFlag(alignment));
    };
    if (FSimplePanel) {
        // Simple mode draws one unframed, left-aligned panel over the full width instead of the
        // panel list.
        panel(TRect(0, 2, FWidth, FHeight), FSimpleText, taLeftJustify, pbNone);
    } else {
        for (int i = 0; i < FPanels.Count(); ++i) {
            const TStatusPanel* p = FPanels.Items(i);
            panel(PanelRect(i), p->Text(), p->Alignment(), p->Bevel());
        }
    }
    if (FSizeGrip && FHeight > 4) {
        // Three diagonal pairs of lines in the bottom-right corner.
        for (int i = 0; i < 3; ++i) {
            // Offsets of 3, 7 and 11 pixels from the corner, each drawing one light line followed
            // by two shadow lines.
            const int o = 4 * i + 3;
            c->Pen()->SetColor(clBtnHighlight);
            c->MoveTo(FWidth - o - 1, FHeight - 1);
            c->LineTo(FWidth, FHeight - o - 2);
            c->Pen()->SetColor(clBtnShadow);
            c->MoveTo(FWidth - o, FHeight - 1);
            c->LineTo(FWidth, FHeight - o - 1);
            c->MoveTo(FWidth - o + 1, FHeight - 1);
            c->LineTo(FWidth, FHeight - o);
        }
    }
}
