/*
 * Declares five Windows-style common controls built on TWinControl and TCustomControl: a progress
 * bar, an up-down spinner, a track bar, a page control with its tab sheets, and a status bar with
 * panels. Each control keeps its range, position and options in plain fields read through inline
 * getters. The setters and native-window overrides are defined elsewhere. TTabSheet and
 * TPageControl are friends of each other: a sheet points to its page control, and the control
 * keeps a list of sheet pointers plus the active one. TStatusBar holds its TStatusPanels
 * collection by value, the collection owns each TStatusPanel through a unique_ptr, and every panel
 * keeps a pointer back to its bar.
 */
#pragma once
// Common controls: progress bar, up-down, track bar, page control with tab sheets, status bar.
#include "platform/ui/Controls.h"

#include <functional>
#include <memory>
#include <vector>

// Scoped: the grid's print borders name pbHorizontal and pbVertical too.
enum class TProgressBarOrientation { pbHorizontal, pbVertical };

// A range bar whose Position lies between Min and Max. StepIt and StepBy both go through
// SetPosition, so they keep the same range. For example, with Position 95, Step 10 and Max 100,
// StepIt asks for 105 and the bar stops at 100.
class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* AOwner);
    ~TProgressBar() override;
    std::string ClassName() const override { return "TProgressBar"; }
    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Position() const { return FPosition; }
    void SetPosition(int value);  // kept within Min..Max
    int Step() const { return FStep; }
    // Stores the value with no check. A negative or zero step is accepted, and StepIt then moves
    // the bar backward or not at all.
    void SetStep(int value) { FStep = value; }
    void StepIt() { SetPosition(FPosition + FStep); }
    void StepBy(int delta) { SetPosition(FPosition + delta); }
    bool Smooth() const { return FSmooth; }
    // Only records the flag; this inline setter does not call UpdateNative.
    void SetSmooth(bool value) { FSmooth = value; }
    TProgressBarOrientation Orientation() const { return FOrientation; }
    // Defined out of line, unlike SetSmooth, so changing the orientation can do more than store
    // the field.
    void SetOrientation(TProgressBarOrientation value);

protected:
    // Overrides of TWinControl's window creation and state push, which carry these fields to the
    // native widget.
    void CreateWnd() override;
    void UpdateNative() override;

private:
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FStep = 10;
    bool FSmooth = false;
    TProgressBarOrientation FOrientation = TProgressBarOrientation::pbHorizontal;
};

// These three enums are unscoped, so their names (udLeft, btNext and the rest) are visible in the
// enclosing scope.
enum TUDOrientation { udHorizontal, udVertical };
enum TUDBtnType { btNext, btPrev };
enum TUDAlignButton { udLeft, udRight };
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// Two arrow buttons that step Position; with an associated control, that control shows the position.
class TUpDown : public TCustomControl {
public:
    explicit TUpDown(TComponent* AOwner);
    ~TUpDown() override;
    std::string ClassName() const override { return "TUpDown"; }
    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Position() const { return FPosition; }
    void SetPosition(int value);
    int Increment() const { return FIncrement; }
    // Stores the step size with no check; a negative increment turns the buttons' direction
    // around.
    void SetIncrement(int value) { FIncrement = value; }
    bool Wrap() const { return FWrap; }
    void SetWrap(bool value) { FWrap = value; }
    bool ArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool value) { FArrowKeys = value; }
    bool Thousands() const { return FThousands; }
    void SetThousands(bool value) { FThousands = value; }
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation value);
    TWinControl* Associate() const { return FAssociate; }
    // The associated control is a raw pointer. The Notification override lets the up-down learn
    // when a component goes away.
    void SetAssociate(TWinControl* value);
    // One step, as a press of the button does.
    void DoStep(TUDBtnType button);

    TUDClickEvent OnClick;
    // The handler may clear AllowChange to refuse a step before it happens.
    TUDChangingEvent OnChanging;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // Dispatch routes the timer, dialog-code and key-down messages to the three WM handlers
    // declared below.
    void Dispatch(TMessage& message) override;
    void WMTimer(TMessage& m);
    void WMGetDlgCode(TMessage& m);
    void WMKeyDown(TMessage& m);
    void Notification(TComponent* component, TOperation operation) override;

private:
    // Maps a point in client coordinates to one of the two arrow buttons.
    TUDBtnType ButtonAt(int X, int Y) const;
    void UpdateAssociate();
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FIncrement = 1;
    bool FWrap = false;
    bool FArrowKeys = true;
    bool FThousands = true;
    TUDOrientation FOrientation = udVertical;
    TWinControl* FAssociate = nullptr;
    int FPressed = -1;  // TUDBtnType held down, -1 none
    // Kept beside FPressed; together they describe the state of a held button.
    bool FRepeating = false;
};

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickStyle { tsNone, tsAuto, tsManual };

class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* AOwner);
    ~TTrackBar() override;
    std::string ClassName() const override { return "TTrackBar"; }
    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Position() const { return FPosition; }
    void SetPosition(int value);
    int Frequency() const { return FFrequency; }
    void SetFrequency(int value);
    int LineSize() const { return FLineSize; }
    void SetLineSize(int value);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int value);
    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle value);

    // Uses the TNotifyEvent signature from the base controls, so it carries only the sender.
    TNotifyEvent OnChange;

protected:
    void CreateWnd() override;
    void UpdateNative() override;
    void Dispatch(TMessage& message) override;
    void WMGetDlgCode(TMessage& m);
    // Overrides TControl::Changed, which otherwise only sends CM_CHANGED naming the control.
    void Changed() override;

private:
    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    int FFrequency = 1;
    int FLineSize = 1;
    int FPageSize = 2;
    TTrackBarOrientation FOrientation = trHorizontal;
    TTickStyle FTickStyle = tsAuto;
    bool FSyncing = false;
};

// Forward declaration, so TTabSheet can hold a pointer to its page control before that class is
// defined.
class TPageControl;

// One page of a page control; its caption is the tab's text.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;
    std::string ClassName() const override { return "TTabSheet"; }
    TPageControl* PageControl() const { return FPageControl; }
    // Moves the sheet from one page control to another; a null value detaches it.
    void SetPageControl(TPageControl* value);
    int PageIndex() const;
    void SetPageIndex(int value);
    int TabIndex() const;  // among the visible tabs, -1 when hidden
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool value);
    int ImageIndex() const { return FImageIndex; }
    // Stores the index as given; the default -1 means no image.
    void SetImageIndex(int value) { FImageIndex = value; }

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

protected:
    void Dispatch(TMessage& message) override;
    // Reached through Dispatch when the caption changes, since the caption is the tab's text.
    void CMTextChanged(TMessage& m);

private:
    // Lets the page control set FPageControl and FTabVisible directly.
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
    int FImageIndex = -1;
};

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;
    std::string ClassName() const override { return "TPageControl"; }
    // Counts every sheet in FPages, including those whose tab is hidden.
    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int value);
    // With checkTabVisible left at true, pages whose tabs are hidden are passed over.
    void SelectNextPage(bool goForward, bool checkTabVisible = true);
    TRect DisplayRect() const;  // where the pages are, in client coordinates

    TNotifyEvent OnChange;
    // The handler may clear AllowChange to keep the current page.
    TTabChangingEvent OnChanging;

protected:
    void CreateWnd() override;
    void UpdateNative() override;
    void PaintWindow(HDC dc) override;
    void AlignControls(TControl* control, TRect& rect) override;
    void Dispatch(TMessage& message) override;
    void WMGetDlgCode(TMessage& m);
    void CMFontChanged(TMessage& m);
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    // Both hooks are virtual, so a subclass can veto or react to a page switch without using the
    // events.
    virtual bool CanChange();
    virtual void Change();

private:
    // Lets TTabSheet call InsertPage, RemovePage and the other private members when a sheet joins
    // or leaves.
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void UpdateTabs();
    int TabHeight() const;
    std::vector<TTabSheet*> FPages;
    // May be null when there are no pages; ActivePageIndex() is computed rather than stored.
    TTabSheet* FActivePage = nullptr;
    bool FSyncing = false;
};

// Unscoped, so pbNone, pbLowered and pbRaised live in the enclosing scope next to the other pb
// names.
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusBar;

// A single panel of a status bar. It is a plain object, not a component, and it lives only inside
// its TStatusPanels collection.
class TStatusPanel {
public:
    // The owner is the bar, which friendship lets the panel reach when a setter changes its text,
    // width, alignment or bevel.
    explicit TStatusPanel(TStatusBar* owner) : FOwner(owner) {}
    const std::string& Text() const { return FText; }
    void SetText(const std::string& value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel value);
    // Not stored; the panel's place is derived on each call.
    int Index() const;

private:
    TStatusBar* FOwner;
    std::string FText;
    int FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
    TStatusPanelBevel FBevel = pbLowered;
};

// An ordered list of panels for one status bar. Add creates panels and Delete and Clear destroy
// them; the pointers handed out stay valid until then.
class TStatusPanels {
public:
    explicit TStatusPanels(TStatusBar* owner) : FOwner(owner) {}
    TStatusPanel* Add();
    void Delete(int index);
    void Clear();
    int Count() const { return static_cast<int>(FItems.size()); }
    TStatusPanel* Items(int index) const;
    // Forwards to Items, so an index is checked exactly as Items checks it.
    TStatusPanel* operator[](int index) const { return Items(index); }

private:
    // Lets TStatusPanel::Index look through FItems to find its own place.
    friend class TStatusPanel;
    TStatusBar* FOwner;
    // Owns the panels: erasing an entry destroys that panel and ends any pointer obtained from Add
    // or Items.
    std::vector<std::unique_ptr<TStatusPanel>> FItems;
};

// A bar of text panels at the bottom of a window.
class TStatusBar : public TCustomControl {
public:
    explicit TStatusBar(TComponent* AOwner);
    std::string ClassName() const override { return "TStatusBar"; }
    // Returns the address of a member, so the collection lives exactly as long as the bar.
    TStatusPanels* Panels() { return &FPanels; }
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool value);
    const std::string& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const std::string& value);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool value);
    // Computes the panel's rectangle from the panel list on each call; nothing is cached.
    TRect PanelRect(int index) const;

protected:
    void Paint() override;

private:
    // Lets panels reach the bar's private state when one of their setters runs.
    friend class TStatusPanel;
    TStatusPanels FPanels;
    bool FSimplePanel = false;
    std::string FSimpleText;
    bool FSizeGrip = true;
};
