#pragma once
// The scroll bars of a window, for the .cpp files of platform/ui only.
#include "platform/graphics/Colors.h"
#include "platform/ui/Messages.h"

class QScrollBar;
class TWinControl;

// A window's two scroll bars: what the program set (range, page, position) and the Qt bars that show it. The
// bars sit inside the window, at its right and bottom edges, and take their room from the client area. Owned by
// the window's native side; the Qt bars go with the window widget.
class TWindowScrollBars {
public:
    explicit TWindowScrollBars(TWinControl* control) : FControl(control) {}

    bool Shown(int bar) const { return FShown[bar]; }
    // SetScrollInfo, GetScrollInfo and ShowScrollBar of one bar (SB_HORZ or SB_VERT).
    int SetInfo(int bar, const TScrollInfo& info);
    void GetInfo(int bar, TScrollInfo& info) const;
    void Show(int bar, bool show);
    // EnableScrollBar of one bar: which arrows (ESB_DISABLE_LTUP, ESB_DISABLE_RTDN) are off.
    void Enable(int bar, unsigned arrowsOff);
    // The bars a window is created with (WS_HSCROLL, WS_VSCROLL): shown, with Windows' first range of 0..100.
    void ShowFromStyle(uint32_t style);
    // Places the bars along the window's edges again (after the window's size changed).
    void Layout();
    // The bar's thickness: the flat bars' own while they are on, else the system's.
    int Extent(int bar) const;

    // ---- Flat bars (platform/ui/FlatScrollBars.h)
    bool Flat() const { return FFlat; }
    void SetFlat(bool on);
    // A WSB_PROP_* value; false for one the bars do not keep.
    bool SetFlatProp(int index, intptr_t value);
    bool FlatProp(int index, int& value) const;

private:
    QScrollBar* Ensure(int bar);
    void SetShown(int bar, bool shown);
    void UpdateEnabled(int bar);
    void OnAction(int bar, int action);
    void OnReleased(int bar);
    void OnLetGo(int bar);

    TWinControl* FControl;
    QScrollBar* FBars[2] = {nullptr, nullptr};  // SB_HORZ, SB_VERT
    TScrollInfo FInfo[2];
    bool FShown[2] = {false, false};
    unsigned FArrowsOff[2] = {0, 0};
    void ApplyFlatLook(int bar);
    bool FFlat = false;
    int FFlatStyle[2] = {0, 0};            // FSB_*_MODE, by bar
    TColor FFlatColor[2] = {clNone, clNone};  // the trough; clNone: the face colour
    int FFlatExtent[2] = {0, 0};           // 0: the system's
};
