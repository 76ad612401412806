/*
 * Builds the process's theme-change notifier. The constructor reads the suite version from the
 * given registry view, and only for version 1 or 2 does it create a hidden child window on the
 * windowed owner and start a monitor thread on that version's Common key under the current user's
 * root. The notifier and the thread share a link object, and every use of the link's thread
 * pointer is checked for null under the link's lock. The window hands its theme message to the
 * notifier's event. One shared notifier is kept in a file-level pointer, which the destructor
 * clears.
 */
#include "grid/base/ThemeNotifier.h"

#include "platform/registry/Registry.h"
#include "platform/ui/Forms.h"

namespace {

// The notifier that SharedThemeNotifier returns; null until one is made, and null again once that
// notifier is destroyed.
TThemeNotifier* gSharedNotifier = nullptr;

const char* const kOffice2010Common = "Software\\Microsoft\\Office\\14.0\\Common";
const char* const kOffice2007Common = "Software\\Microsoft\\Office\\12.0\\Common";

// The registry stand-in, watched through the layer: each NotifyChange arms a new one-shot watch on the open key.
class TStandInChanges : public TRegistryChanges {
public:
    // Keeps the root and key so that each later NotifyChange can build its watch on the same key;
    // the result says whether the read-only open succeeded.
    bool OpenKeyReadOnly(uint32_t Root, const std::string& Key) override
    {
        FRoot = Root;
        FKey = Key;
        FRegistry.SetRootKey(Root);
        return FRegistry.OpenKeyReadOnly(Key);
    }
    void NotifyChange(bool WatchSubtree, int Filter, std::function<void()> Signal) override
    {
        FWatch.reset();  // the old watch must not signal into the new wait
        try {
            // If construction throws, FWatch stays empty after the reset, so no signal arrives
            // until a later call builds a watch.
            FWatch = std::make_unique<TRegistryWatch>(FRoot, FKey, WatchSubtree, unsigned(Filter), std::move(Signal));
        } catch (const ERegistryException&) {
            // A store that cannot be watched only means no theme updates; the notifier keeps its window.
        }
    }

private:
    TRegistry FRegistry;
    uint32_t FRoot = 0;
    std::string FKey;
    std::unique_ptr<TRegistryWatch> FWatch;
};

}  // namespace

// The factory the one-argument constructor hands to the monitor thread; each call makes a new
// object with its own registry member.
std::unique_ptr<TRegistryChanges> CurrentUserRegistryChanges() { return std::make_unique<TStandInChanges>(); }

void TThemeNotifierWindow::WndProc(TMessage& message)
{
    // The forwarder runs first, and the message then goes to the base handler like any other
    // message.
    if (message.Msg == WM_OFFICETHEMECHANGED && OnOfficeThemeChange) OnOfficeThemeChange(this);
    TWinControl::WndProc(message);
}

TThemeNotifier::TThemeNotifier(TComponent* AOwner)
    : TThemeNotifier(AOwner, CurrentUserRegistry(), CurrentUserRegistryChanges)
{
}

TThemeNotifier::TThemeNotifier(TComponent* AOwner, const TRegistryView& Registry,
                               const TRegistryChangesFactory& Changes)
    : TComponent(AOwner)
{
    // At design time nothing is created, so RegMonitorThread stays empty and Watching answers
    // false.
    if (HasState(csDesigning)) return;
    const int version = DetectOfficeVersion(Registry);
    // Any other version, including none found, leaves the notifier with no window and no thread,
    // and the registration calls return at once.
    if (version != 1 && version != 2) return;
    auto* parent = dynamic_cast<TWinControl*>(AOwner);
    if (!parent) throw EInvalidOperation("Invalid class typecast");  // the notifier's window needs a windowed parent
    FNotifier = new TThemeNotifierWindow(this);
    FNotifier->SetVisible(false);
    FNotifier->SetParent(parent);
    // Raises the event again with the notifier, not the window, as the sender.
    FNotifier->OnOfficeThemeChange = [this](TObject*) {
        if (OnOfficeThemeChange) OnOfficeThemeChange(this);
    };
    auto* thread = new TRegMonitorThread(Changes());
    thread->SetFreeOnTerminate(true);
    thread->SetWnd(FNotifier->Handle());
    thread->SetFilter(4);  // changes of values
    // Version 2 selects the 14.0 Common key and version 1 the 12.0 one.
    thread->SetKey(version == 2 ? kOffice2010Common : kOffice2007Common);
    thread->SetRootKey(RegistryCurrentUserRoot);
    thread->SetWatchSub(true);
    // The link is taken before Start, so the notifier already holds the shared state when the
    // thread begins to run.
    RegMonitorThread = thread->Link();
    thread->Start();
}

TThemeNotifier::~TThemeNotifier()
{
    // Holding the lock keeps the thread pointer from changing between the null check and Stop.
    if (RegMonitorThread) {
        const std::lock_guard lock(RegMonitorThread->Lock);
        if (RegMonitorThread->Thread) RegMonitorThread->Thread->Stop();  // not waited for: it frees itself
    }
    // Only the shared instance clears the global, so a notifier made on its own leaves it
    // untouched.
    if (gSharedNotifier == this) gSharedNotifier = nullptr;
}

bool TThemeNotifier::Watching() const
{
    if (!RegMonitorThread) return false;
    const std::lock_guard lock(RegMonitorThread->Lock);
    return RegMonitorThread->Thread != nullptr;
}

void TThemeNotifier::RegisterWindow(HWND Hwnd)
{
    // Does nothing when no watch was started or the link no longer holds a thread.
    if (!RegMonitorThread) return;
    const std::lock_guard lock(RegMonitorThread->Lock);
    if (RegMonitorThread->Thread) RegMonitorThread->Thread->AddWindow(Hwnd);
}

void TThemeNotifier::UnRegisterWindow(HWND Hwnd)
{
    if (!RegMonitorThread) return;
    const std::lock_guard lock(RegMonitorThread->Lock);
    if (RegMonitorThread->Thread) RegMonitorThread->Thread->RemoveWindow(Hwnd);
}

TThemeNotifier* SharedThemeNotifier(TComponent* Caller)
{
    // Created once; every later caller gets the same instance, whatever it passes.
    if (!gSharedNotifier) {
        TComponent* owner = Caller;
        // The main form is preferred when its handle exists, because the constructor needs a
        // windowed owner. Otherwise Caller is used, and when a suite is installed it must be
        // windowed or the constructor throws.
        if (Application && Application->MainForm() && Application->MainForm()->HandleAllocated())
            owner = Application->MainForm();
        gSharedNotifier = new TThemeNotifier(owner);
    }
    return gSharedNotifier;
}

TThemeNotifier* ExistingSharedThemeNotifier() { return gSharedNotifier; }
