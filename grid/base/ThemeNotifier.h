#pragma once
// One notifier per process tells the grids when the user changes the colour scheme of an installed office suite
// (2007 or 2010): it watches the suite's key on a thread and sends message 2993 to every registered window.
// Without such a suite (always on this system) it has no window and no thread, and registration does nothing.
#include "grid/base/RegMonitorThread.h"
#include "grid/base/Styles.h"
#include "platform/ui/Controls.h"

#include <functional>
#include <memory>

// The notifier's own receiver of message 2993.
class TThemeNotifierWindow : public TWinControl {
public:
    explicit TThemeNotifierWindow(TComponent* AOwner) : TWinControl(AOwner) {}
    std::string ClassName() const override { return "TThemeNotifierWindow"; }
    TNotifyEvent OnOfficeThemeChange;
    void WndProc(TMessage& message) override;
};

using TRegistryChangesFactory = std::function<std::unique_ptr<TRegistryChanges>()>;
// The changes of the current user's key store, for the watch thread.
std::unique_ptr<TRegistryChanges> CurrentUserRegistryChanges();

class TThemeNotifier : public TComponent {
public:
    // AOwner must be a windowed control when a suite is installed: the notifier's window is placed on it.
    explicit TThemeNotifier(TComponent* AOwner);
    // The same with the key store given (tests give their own).
    TThemeNotifier(TComponent* AOwner, const TRegistryView& Registry, const TRegistryChangesFactory& Changes);
    ~TThemeNotifier() override;
    std::string ClassName() const override { return "TThemeNotifier"; }

    void RegisterWindow(HWND Hwnd);
    void UnRegisterWindow(HWND Hwnd);
    // Whether a watch runs (a suite is installed and its key could be opened).
    bool Watching() const;

    // On the window thread each time the watched key changes.
    TNotifyEvent OnOfficeThemeChange;

private:
    std::shared_ptr<TRegMonitorLink> RegMonitorThread;  // the thread frees itself once stopped
    TThemeNotifierWindow* FNotifier = nullptr;          // a child component
};

// The process's notifier, made on first use with the main form as owner when it has its window, else Caller.
TThemeNotifier* SharedThemeNotifier(TComponent* Caller);
// The process's notifier when one has been made, else nullptr: for windows that leave, which must not make one.
TThemeNotifier* ExistingSharedThemeNotifier();
