#pragma once
// Hints: the small window that shows a control's hint under the mouse, what a control may change before a hint
// shows (CM_HINTSHOW carries a THintInfo), and the class of window the application shows hints in.
#include "platform/ui/Controls.h"

#include <string>

class THintWindow;

// A hint is "short|long": the short part shows in the hint window, the long one e.g. in a status bar; without a
// bar both are the whole text.
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);

// Makes a hint window of one class; two hints of the same class share the window.
using THintWindowClass = THintWindow* (*)(TComponent* owner);
template <typename T>
THintWindow* CreateHintWindow(TComponent* owner)
{
    return new T(owner);
}

// The width a hint's words wrap at (THintInfo's HintMaxWidth), less where the monitor is narrower: a long hint is
// read in lines of this width, never in one line wider than the screen.
constexpr int HintReadingWidth = 480;

// What CM_HINTSHOW hands the control under the mouse (LParam points to it): the control may change any of it;
// answering non-zero shows no hint.
struct THintInfo {
    TControl* HintControl = nullptr;
    THintWindowClass HintWindowClass = nullptr;
    TPoint HintPos;             // screen position of the hint's top-left corner
    int HintMaxWidth = 0;       // words wrap at this width
    TColor HintColor = clInfoBk;
    TRect CursorRect;           // HintControl's client coordinates: the hint goes when the mouse leaves it
    TPoint CursorPos;           // HintControl's client coordinates
    int ReshowTimeout = 0;      // milliseconds until the hint is asked for again; 0: not while the mouse stays
    int HideTimeout = 0;        // milliseconds the hint shows; 0: until the mouse leaves
    std::string HintStr;
    void* HintData = nullptr;   // handed to the hint window's CalcHintRect and ActivateHintData
};

// The window a hint shows in: on top of everything, never activated, sized to its text. The application owns the
// one it shows hints in.
class THintWindow : public TCustomControl {
public:
    explicit THintWindow(TComponent* AOwner);
    std::string ClassName() const override { return "THintWindow"; }
    // Shows `AHint` over `Rect` (screen coordinates), moved back onto the monitor where it would stick out.
    virtual void ActivateHint(TRect Rect, const std::string& AHint);
    virtual void ActivateHintData(TRect Rect, const std::string& AHint, void* AData);
    // The rectangle `AHint` needs, at most `MaxWidth` wide with its words wrapped (a word wider than that, a path,
    // broken after a '/' where it can), as (0, 0, width, height).
    virtual TRect CalcHintRect(int MaxWidth, const std::string& AHint, void* AData);
    // Hides the window.
    void ReleaseHandle();

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
};

// The class of window the application shows hints in; THintWindow unless set.
THintWindowClass HintWindowClass();
void SetHintWindowClass(THintWindowClass value);
// The window the application shows its hint in now, or null while none shows.
THintWindow* ShownHintWindow();
