#pragma once
// The Qt application and the window thread's wake-up, for the .cpp files of platform/ui only.

// Makes the Qt application and the receiver of other threads' wake-ups; raises ENoDisplay without a display.
void EnsureQtApplication();
// Wakes the window thread's event loop (any thread).
void WakeWindowThread();

// Exceptions must not cross back into Qt: every callback runs its work through this, and the application's
// handler reports what it catches.
template <typename F>
void GuardedCall(F&& f);
void HandleLayerException();

template <typename F>
void GuardedCall(F&& f)
{
    try {
        f();
    } catch (...) {
        HandleLayerException();
    }
}
