#pragma once
// Small helpers the button and check box tests share: input sent as the window system sends it (through the
// layer's test harness), pumping, and painting a control into a bitmap for pixel checks.
#include "platform/rtl/Threads.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>
#include <cctype>

#include <functional>

namespace buttontest {

// The window layer's application must exist before anything else draws text (which would otherwise make a
// bare graphics application first): every test program of this folder starts it through this environment.
class TApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { TestHarness::EnsureApplication(); }
};

inline void Pump() {
    TestHarness::ProcessEvents();
}

inline bool PumpUntil(const std::function<bool()>& done) {
    return TestHarness::PumpUntil(done);
}

inline void MouseDown(TControl* c, int x, int y, TMouseButton button = mbLeft) {
    TestHarness::MouseDown(c, button, x, y);
}

inline void MouseUp(TControl* c, int x, int y, TMouseButton button = mbLeft) {
    TestHarness::MouseUp(c, button, x, y);
}

inline void ClickAt(TControl* c, int x, int y, TMouseButton button = mbLeft) {
    TestHarness::Click(c, x, y, button);
}

inline void PressKey(TWinControl* focused, uint16_t key, TShiftState shift = 0) {
    TestHarness::PressKey(focused, key, shift);
}

// Alt+letter on the focused control.
inline void PressAccelerator(TWinControl* focused, char letter) {
    TestHarness::PressKey(focused, static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(letter))), ssAlt);
}

// The mouse comes over the control, or goes away from every window.
inline void Hover(TControl* c) {
    TestHarness::MouseMove(c, c->Width() / 2, c->Height() / 2);
}

inline void Unhover() {
    TestHarness::MouseLeave();
}

// Paints the control (not its children) into `bitmap`, which takes the control's size.
inline void PaintInto(TWinControl* control, TBitmap& bitmap, TColor background = 0xFF00FF) {
    bitmap.SetSize(control->Width(), control->Height());
    bitmap.Canvas()->Brush()->SetColor(background);
    bitmap.Canvas()->FillRect(TRect(0, 0, control->Width(), control->Height()));
    control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bitmap.Canvas()), 0);
}

}  // namespace buttontest
