#pragma once
// Small helpers the button and check box tests share: input through the layer's message path, pumping, and
// painting a control into a bitmap.
#include "platform/rtl/Threads.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

#include <gtest/gtest.h>

#include <functional>

namespace buttontest {

// The window layer's application must exist before anything else draws text (which would otherwise make a
// bare graphics application first): every test program of this folder starts it through this environment.
class TApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Application->Initialize(); }
};

inline void Pump() {
    Application->ProcessMessages();
}

// Runs the window thread's work until `done` holds; false when it does not within about five seconds.
inline bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
        CheckSynchronize(5);
        Application->ProcessMessages();
    }
    return done();
}

inline void MouseDown(TControl* c, int x, int y, uint32_t msg = WM_LBUTTONDOWN, unsigned keys = MK_LBUTTON) {
    c->Perform(msg, keys, MakeLParam(x, y));
}

inline void MouseUp(TControl* c, int x, int y, uint32_t msg = WM_LBUTTONUP) {
    c->Perform(msg, 0, MakeLParam(x, y));
}

inline void ClickAt(TControl* c, int x, int y) {
    MouseDown(c, x, y);
    MouseUp(c, x, y);
}

// A key pressed and let go on the focused control, as the window hands it to the layer.
inline void PressKey(TWinControl* focused, uint16_t key, int32_t keyData = 1) {
    uint16_t k = key;
    focused->HandleKey(WM_KEYDOWN, k, keyData);
    k = key;
    focused->HandleKey(WM_KEYUP, k, keyData | static_cast<int32_t>(0xC0000000u));
}

// Alt+letter, as the window reports an accelerator.
inline bool PressAccelerator(TWinControl* focused, char letter) {
    char32_t key = static_cast<char32_t>(letter);
    return focused->HandleChar(WM_SYSCHAR, key, AltMask | 1);
}

// Paints the control (not its children) into `bitmap`, which takes the control's size.
inline void PaintInto(TWinControl* control, TBitmap& bitmap, TColor background = 0xFF00FF) {
    bitmap.SetSize(control->Width(), control->Height());
    bitmap.Canvas()->Brush()->SetColor(background);
    bitmap.Canvas()->FillRect(TRect(0, 0, control->Width(), control->Height()));
    control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bitmap.Canvas()), 0);
}

}  // namespace buttontest
