#pragma once
// Driving windows from tests: an offscreen application, pumping events until idle, keys and mouse sent through
// the same path real input takes, dialogs answered by script, and pictures of windows saved as PNG files.
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class TCustomForm;

namespace TestHarness {

// Makes sure the application exists; without a platform chosen in the environment it runs offscreen.
void EnsureApplication();
// Handles everything waiting now (posted messages, calls from threads, deferred deletes) until nothing is left.
void ProcessEvents();
// Lets the event loop run (timers, threads' calls) until `done` answers true or `timeoutMs` passes;
// answers `done()`. Waits on events, never sleeps. The default bound is one for a busy machine: it costs time only
// when the test fails.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 30000);
// Runs `action` from the event loop once it next runs, e.g. inside a modal loop started afterwards.
void RunLater(std::function<void()> action);
// Shows the form, makes it the active window and pumps until it is.
void ShowAndActivate(TCustomForm* form);
// The control with the keyboard focus.
TWinControl* FocusedControl();

// ---- Keys: sent to the control's window (its native control when it has one), as the focused window gets them
void KeyDown(TWinControl* target, uint16_t virtualKey, TShiftState shift = 0);
void KeyUp(TWinControl* target, uint16_t virtualKey, TShiftState shift = 0);
void PressKey(TWinControl* target, uint16_t virtualKey, TShiftState shift = 0);  // down and up
// Each character typed as a key press with its text.
void TypeText(TWinControl* target, const std::string& text);
// To whichever control has the focus now.
void PressKeyFocused(uint16_t virtualKey, TShiftState shift = 0);
// The numeric keypad's decimal key, down and up, on a layout whose keypad types `typed` there ("," on the German
// layout), as the window system sends it: the key of that character with the keypad flag.
void PressKeypadDecimal(TWinControl* target, char32_t typed);
// An input method composes `preedit` (when not empty), then commits `text`, as a compose key or a
// language's input method does.
void InputMethodText(TWinControl* target, const std::string& preedit, const std::string& text);

// ---- Mouse, at client coordinates of `target` (a windowless control's events go through its parent)
void MouseMove(TControl* target, int x, int y, TShiftState shift = 0);
void MouseDown(TControl* target, TMouseButton button, int x, int y, TShiftState shift = 0);
void MouseUp(TControl* target, TMouseButton button, int x, int y, TShiftState shift = 0);
void Click(TControl* target, int x, int y, TMouseButton button = mbLeft, TShiftState shift = 0);
void DoubleClick(TControl* target, int x, int y, TShiftState shift = 0);
void Wheel(TControl* target, int x, int y, int delta, TShiftState shift = 0);
// Clicks item `index` of a combo box's dropped-down list with the mouse; false when the list is not open.
bool ClickDroppedItem(TWinControl* combo, int index);
// ---- Mouse as the window system delivers it: to the top-level window under the screen point (popups and the windows
// a window owns lie above it), through Qt's blocking of windows a modal dialog shuts out. Client coordinates of
// `target`; the event may land in another window than target's.
void SystemMouseMove(TControl* target, int x, int y);
void SystemMouseDown(TControl* target, int x, int y, TMouseButton button = mbLeft);
void SystemMouseUp(TControl* target, int x, int y, TMouseButton button = mbLeft);
void SystemClick(TControl* target, int x, int y, TMouseButton button = mbLeft);
// Moves onto item `index` of a combo box's open list and clicks it that way; false when the list is not open.
bool SystemClickDroppedItem(TWinControl* combo, int index);
// Screen rectangles of a combo box's open list: where its items show (inside its frame), and where item `index`
// lies (it may lie outside the first when the list scrolls). Empty when the list is not open.
TRect DroppedListClientRect(TWinControl* combo);
TRect DroppedItemRect(TWinControl* combo, int index);
TRect DroppedListWindowRect(TWinControl* combo);
// The control whose window owns `popup`'s window for the window system (its transient parent), or null.
TWinControl* TransientParentOf(TWinControl* popup);
// The same for the open list of a combo box.
TWinControl* DroppedListTransientParent(TWinControl* combo);
// The mouse leaves every window.
void MouseLeave();
// The mouse moves to the point and rests there until the window system asks for the hint.
void RestMouse(TControl* target, int x, int y);

// ---- Drag and drop. A drag runs its own loop: start these through RunLater before the drag starts.
// The mouse moves to the point of `target` with the left button held.
void DragOver(TControl* target, int x, int y, TShiftState shift = 0);
// The mouse moves to the point with the left button held, and the button is let go there.
void DropAt(TControl* target, int x, int y, TShiftState shift = 0);

// ---- Accessibility: what a screen reader reads of a control through Qt's accessibility. A control with a native
// part (an edit, a list, a push button of the layer) is read through that part, which has the focus.
struct TAccessibleView {
    bool Found = false;  // the control has an accessible interface its parent lists
    std::string Role;    // as AccessibleRoleName says it
    std::string Name;
    std::string Value;
    bool Checked = false;
    std::vector<std::string> Items;  // a list's or combo box's items
    int Selected = -1;
};
TAccessibleView ReadAccessible(TControl* control);

// ---- Pictures
// Renders a form or control as it is drawn on screen into a PNG file (folders made as needed); false on failure.
bool SaveToPng(TControl* control, const std::string& path);
// The same for a form, with the popup windows open over it (a dropped-down list, a menu) drawn where they lie.
bool SaveToPngWithPopups(TControl* form, const std::string& path);
// The colour of one pixel of the rendered control, client coordinates.
TColor PixelAt(TControl* control, int x, int y);
// The same in window coordinates, counted from the frame's outer edge.
TColor WindowPixelAt(TControl* control, int x, int y);
// How opaque a top-level window is asked to be (0 to 1), and whether a point (window coordinates) lies in the
// shape the window is cut to.
double WindowOpacity(TWinControl* control);
bool InWindowShape(TWinControl* control, int x, int y);
// What the screen shows at a point (client coordinates) of a windowed control now, without painting anything first (so it shows pixels
// a scroll moved and lines drawn outside a paint); clNone outside the window.
TColor ScreenPixelAt(TWinControl* control, int x, int y);
// How many pixels of a windowed control on screen differ from what a full repaint draws now: a partial paint or
// a scroll that left something stale. Pending paints are done first; -1 when the screen cannot be read.
int StalePixels(TWinControl* control);
// How many pixels of a windowed control on screen change when its window is painted afresh, as when it is
// uncovered: the window system's copy (the backing store) before and after, never a picture rendered apart.
// Pending paints are done first; -1 when the screen cannot be read. With `picture`, the screen as it was is written
// there with the changed pixels in magenta.
int ChangedByExpose(TWinControl* control, const std::string& picture = {});

// Answers message boxes, file dialogs and popup menus while it lives, from a queue of answers; records every
// request. Without a queued answer a box answers its first button, and a file dialog or menu is cancelled.
class TDialogScript {
public:
    TDialogScript();
    ~TDialogScript();
    TDialogScript(const TDialogScript&) = delete;
    TDialogScript& operator=(const TDialogScript&) = delete;
    void Answer(int result, const std::string& fileName = "");
    // For a popup menu: runs `action` (which may click items) instead of answering.
    void AnswerWith(std::function<TDialogAnswer(const TDialogRequest&)> action);
    const std::vector<TDialogRequest>& Requests() const { return FRequests; }

private:
    std::deque<std::function<TDialogAnswer(const TDialogRequest&)>> FAnswers;
    std::vector<TDialogRequest> FRequests;
    TDialogAnswerer FPrevious;
};

}  // namespace TestHarness
