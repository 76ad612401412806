/*
 * Tests TThemeNotifier: whether it starts a watch thread from which suite keys exist, whether
 * changes reach OnOfficeThemeChange and registered windows as WM_OFFICETHEMECHANGED, and that the
 * thread ends on delete or an unopenable key. TFakeRegistry answers key lookups; TFakeChanges,
 * made by the factory from Changes(), shares a TFakeChangesState with the test, which fires the
 * armed Signal with Change() and counts re-arms in Arms. The thread runs on its own, so tests wait
 * with PumpUntil on Arms or the listener's log rather than assuming an order. One test uses the
 * file-backed key store in a scratch folder instead.
 */
#include "grid/base/ThemeNotifier.h"

#include "platform/ui/Forms.h"
#include "platform/ui/TestHarness.h"

#include "platform/registry/Registry.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// An office installation in the key store, as the detection sees it.
class TFakeRegistry : public TRegistryView {
public:
    std::set<std::string> Keys;
    // Maps a key path to the integer read for the value name "Theme" only.
    std::map<std::string, int> Themes;
    bool KeyExists(const std::string& Path) const override { return Keys.count(Path) != 0; }
    bool ReadInteger(const std::string& Path, const std::string& Name, int& Value) const override
    {
        const auto it = Themes.find(Path);
        if (Name != "Theme" || it == Themes.end()) return false;
        Value = it->second;
        return true;
    }
};

// Changes the test makes in the watched key; shared with the watch thread's copy.
struct TFakeChangesState {
    std::mutex Lock;
    std::function<void()> Signal;
    std::string Opened;
    bool Openable = true;
    std::atomic<int> Arms{0};
    // Fires the armed signal at most once and clears it, so a second Change before the thread
    // re-arms does nothing; the lock keeps it apart from NotifyChange on the watch thread.
    void Change()
    {
        const std::lock_guard lock(Lock);
        if (Signal) Signal();
        Signal = nullptr;
    }
};

class TFakeChanges : public TRegistryChanges {
public:
    explicit TFakeChanges(std::shared_ptr<TFakeChangesState> state) : FState(std::move(state)) {}
    // Clearing the signal means a Change made after this object goes calls nothing.
    ~TFakeChanges() override
    {
        const std::lock_guard lock(FState->Lock);
        FState->Signal = nullptr;
    }
    bool OpenKeyReadOnly(uint32_t, const std::string& Key) override
    {
        const std::lock_guard lock(FState->Lock);
        FState->Opened = Key;
        return FState->Openable;
    }
    void NotifyChange(bool, int, std::function<void()> Signal) override
    {
        {
            const std::lock_guard lock(FState->Lock);
            FState->Signal = std::move(Signal);
        }
        // Arms is atomic because the test reads it without the lock while waiting.
        ++FState->Arms;
    }

private:
    std::shared_ptr<TFakeChangesState> FState;
};

// A window that logs message 2993.
class TThemeListener : public TWinControl {
public:
    using TWinControl::TWinControl;
    std::vector<std::string> Paths;
    std::vector<WPARAM> Roots;
    void WndProc(TMessage& m) override
    {
        if (m.Msg == WM_OFFICETHEMECHANGED) {
            // LParam carries the path text, copied into a string while the message is handled;
            // WParam carries the root.
            Paths.push_back(reinterpret_cast<const char*>(m.LParam));
            Roots.push_back(m.WParam);
        }
        TWinControl::WndProc(m);
    }
};

class ThemeNotifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHarness::EnsureApplication();
        Form = new TForm(nullptr);
        Listener = new TThemeListener(Form);
        Listener->SetParent(Form);
        State = std::make_shared<TFakeChangesState>();
    }
    void TearDown() override
    {
        delete Form;
        TestHarness::ProcessEvents();
    }
    TRegistryChangesFactory Changes()
    {
        // Each call yields a factory whose objects hold the same shared state, captured by value
        // so it outlives the test's State.reset.
        return [state = State] { return std::make_unique<TFakeChanges>(state); };
    }

    TForm* Form = nullptr;
    TThemeListener* Listener = nullptr;
    TFakeRegistry Registry;
    std::shared_ptr<TFakeChangesState> State;
};

TEST_F(ThemeNotifierTest, WithoutTheSuiteThereIsNoThreadAndNoMessage)
{
    // This system's key store holds no office suite.
    TThemeNotifier* shared = SharedThemeNotifier(Form);
    EXPECT_FALSE(shared->Watching());
    EXPECT_EQ(SharedThemeNotifier(nullptr), shared);
    shared->RegisterWindow(Listener);

    // A key the notifier does not watch: no thread arms, so Arms stays 0 after a change.
    Registry.Keys = {"Software\\Microsoft\\Office\\11.0\\Common\\General"};  // 2003 only
    auto* notifier = new TThemeNotifier(Form, Registry, Changes());
    EXPECT_FALSE(notifier->Watching());
    notifier->RegisterWindow(Listener);
    State->Change();
    TestHarness::ProcessEvents();
    EXPECT_EQ(State->Arms, 0);
    EXPECT_TRUE(Listener->Paths.empty());
}

// A machine with a suite, on the registry stand-in: a theme value written below the watched key reaches the
// registered window, once per change, and nothing comes after the notifier goes.
TEST_F(ThemeNotifierTest, ChangesInTheStandInReachRegisteredWindows)
{
    const TScratchFolder scratch("notifier");
    // Points the key store at the scratch folder; reset to "" at the end of the test.
    SetRegistryFolder(scratch.Path());
    TRegistry reg;
    ASSERT_TRUE(reg.CreateKey("\\Software\\Microsoft\\Office\\14.0\\Common\\General"));
    auto* notifier = new TThemeNotifier(Form);
    EXPECT_TRUE(notifier->Watching());
    notifier->RegisterWindow(Listener);
    TestHarness::ProcessEvents();
    EXPECT_TRUE(Listener->Paths.empty());

    auto writeTheme = [&](int theme) {
        ASSERT_TRUE(reg.OpenKey("\\Software\\Microsoft\\Office\\14.0\\Common\\General", false));
        reg.WriteInteger("Theme", theme);
        reg.CloseKey();
    };
    for (int theme : {2, 3}) {
        const size_t before = Listener->Paths.size();
        // The watch thread arms itself in its own time: a change made before that is not seen, so change again.
        int polls = 0;
        ASSERT_TRUE(TestHarness::PumpUntil(
            [&] {
                // A write every 20 polls, each with a different value, so every write is a change;
                // 20000 is the limit handed to PumpUntil.
                if (polls++ % 20 == 0) writeTheme(theme * 1000 + polls);
                return Listener->Paths.size() > before;
            },
            20000))
            << theme;
        // The message names the parent of the General key, not the key itself.
        EXPECT_EQ(Listener->Paths.back(), "Software\\Microsoft\\Office\\14.0\\Common");
    }
    const size_t heard = Listener->Paths.size();
    // After the notifier is deleted a further write brings no message.
    delete notifier;
    writeTheme(4);
    TestHarness::ProcessEvents();
    EXPECT_EQ(Listener->Paths.size(), heard);
    SetRegistryFolder("");
}

TEST_F(ThemeNotifierTest, ChangesOfThe2010KeyReachTheNotifierAndRegisteredWindows)
{
    // With both keys present, the watch opens the 14.0 path.
    Registry.Keys = {"Software\\Microsoft\\Office\\14.0\\Common\\General",
                     "Software\\Microsoft\\Office\\12.0\\Common\\General"};
    auto* notifier = new TThemeNotifier(Form, Registry, Changes());
    ASSERT_TRUE(notifier->Watching());
    int changes = 0;
    notifier->OnOfficeThemeChange = [&](TObject* sender) {
        EXPECT_EQ(sender, notifier);
        ++changes;
    };
    notifier->RegisterWindow(Listener);
    notifier->RegisterWindow(Listener);  // once only
    // Arms reaching 1 means the first wait is made; after each Change the thread re-arms, so Arms
    // 2 means the change was handled.
    ASSERT_TRUE(TestHarness::PumpUntil([&] { return State->Arms == 1; }));
    EXPECT_EQ(State->Opened, "Software\\Microsoft\\Office\\14.0\\Common");

    State->Change();
    ASSERT_TRUE(TestHarness::PumpUntil([&] { return State->Arms == 2; }));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Listener->Paths, std::vector<std::string>{"Software\\Microsoft\\Office\\14.0\\Common"});
    // The root sent in WParam is the current-user root constant.
    EXPECT_EQ(Listener->Roots, std::vector<WPARAM>{RegistryCurrentUserRoot});

    // An unregistered window hears no more.
    notifier->UnRegisterWindow(Listener);
    State->Change();
    ASSERT_TRUE(TestHarness::PumpUntil([&] { return State->Arms == 3; }));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Listener->Paths.size(), 1u);
    delete notifier;
    State->Change();  // the watch has ended: nothing is sent
    TestHarness::ProcessEvents();
    EXPECT_EQ(changes, 2);
}

TEST_F(ThemeNotifierTest, StopBeforeTheWatchIsArmedEndsTheThread)
{
    Registry.Keys = {"Software\\Microsoft\\Office\\12.0\\Common\\General"};
    // Deleting at once stops a thread that may not have armed its wait yet, which must still end.
    State->Openable = true;
    // Deleting the notifier at once stops a thread that may not have made its wait yet: it must still end.
    auto* notifier = new TThemeNotifier(Form, Registry, Changes());
    // After State.reset only the thread's TFakeChanges holds the state, so expiry means the thread
    // has freed itself.
    std::weak_ptr<TFakeChangesState> watched = State;
    delete notifier;
    State.reset();
    // The thread owns the last copy of the key store; it goes when the thread has freed itself.
    EXPECT_TRUE(TestHarness::PumpUntil([&] { return watched.expired(); }));
}

TEST_F(ThemeNotifierTest, KeyThatCannotBeOpenedEndsTheWatch)
{
    Registry.Keys = {"Software\\Microsoft\\Office\\12.0\\Common\\General"};
    // OpenKeyReadOnly fails, so the thread ends without arming and no change is reported.
    State->Openable = false;
    auto* notifier = new TThemeNotifier(Form, Registry, Changes());
    int changes = 0;
    notifier->OnOfficeThemeChange = [&](TObject*) { ++changes; };
    std::weak_ptr<TFakeChangesState> watched = State;
    auto state = State;
    State.reset();
    // A use count of 1 means the thread's TFakeChanges has been destroyed.
    ASSERT_TRUE(TestHarness::PumpUntil([&] { return state.use_count() == 1; }));
    EXPECT_EQ(state->Opened, "Software\\Microsoft\\Office\\12.0\\Common");
    EXPECT_EQ(state->Arms, 0);
    EXPECT_EQ(changes, 0);
}

TEST(HandleList, DeletesValuesAndChecksIndexes)
{
    THandleList list;
    auto* a = reinterpret_cast<HWND>(0x10);
    auto* b = reinterpret_cast<HWND>(0x20);
    list.Add(a);
    list.Add(b);
    // The list is now b, a, b; DeleteValue removes the first b, leaving a, b.
    list.Insert(0, b);
    list.DeleteValue(b);  // the first only
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetInteger(0), a);
    EXPECT_EQ(list.GetInteger(1), b);
    // A value not in the list is ignored.
    list.DeleteValue(reinterpret_cast<HWND>(0x30));
    EXPECT_EQ(list.Count(), 2);
    // Index 2 is past the end of two entries, and inserting at 4 is past the end too, so both
    // raise EListError.
    EXPECT_THROW(list.GetInteger(2), EListError);
    EXPECT_THROW(list.Insert(4, a), EListError);
    // Replacing the only b leaves none.
    list.SetInteger(1, a);
    EXPECT_FALSE(list.HasValue(b));
}

}  // namespace
