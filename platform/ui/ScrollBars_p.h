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
    // Places the bars along the window's edges again (after the window's size changed).
    void Layout();

private:
    QScrollBar* Ensure(int bar);
    void SetShown(int bar, bool shown);
    void OnAction(int bar, int action);
    void OnReleased(int bar);

    TWinControl* FControl;
    QScrollBar* FBars[2] = {nullptr, nullptr};  // SB_HORZ, SB_VERT
    TScrollInfo FInfo[2];
    bool FShown[2] = {false, false};
};
