#pragma once
// The scroll bars of a window, for the .cpp files of platform/ui only.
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
};
