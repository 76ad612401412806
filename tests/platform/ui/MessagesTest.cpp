// Posted and registered messages, window timers, timer components, scroll bars, calls from worker threads.
#include "UiTestSupport.h"

#include "platform/rtl/Threads.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <atomic>
#include <new>
#include <thread>
#include <vector>

using namespace TestHarness;

namespace {

// Records each watched message, WM_TIMER and both scroll messages with the thread that dispatched
// it, then hands every message on to the base class so the control still behaves normally.
class TReceiver : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    struct TGot {
        uint32_t Msg;
        WPARAM WParam;
        LPARAM LParam;
        std::thread::id Thread;
    };
    std::vector<TGot> Got;
    // Message number the control records; the worker posts to this number.
    uint32_t Watch = WM_USER + 7;

protected:
    void Dispatch(TMessage& m) override
    {
        if (m.Msg == Watch || m.Msg == WM_TIMER || m.Msg == WM_VSCROLL || m.Msg == WM_HSCROLL)
            Got.push_back({m.Msg, m.WParam, m.LParam, std::this_thread::get_id()});
        TCustomControl::Dispatch(m);
    }
};

// Posts three messages and then queues a call, all from its own thread, so the test can check
// where each one runs.
class TWorker : public TThread {
public:
    TWorker(HWND target, uint32_t msg) : TThread(true), FTarget(target), FMsg(msg) {}
    // Waits for the thread on destruction, so the test's local worker cannot outlive the
    // receiver's window.
    ~TWorker() override { TerminateAndWait(); }
    std::atomic<bool> QueuedRan{false};
    std::thread::id QueuedOn;

protected:
    void Execute() override
    {
        // WParam runs 1, 2, 3 and LParam -1, -2, -3, so order and both parameters can be checked,
        // e.g. the second message carries 2 and -2.
        for (int i = 1; i <= 3; ++i) PostMessage(FTarget, FMsg, static_cast<WPARAM>(i), -i);
        Queue([this] {
            QueuedOn = std::this_thread::get_id();
            QueuedRan = true;
        });
    }

private:
    HWND FTarget;
    uint32_t FMsg;
};

}  // namespace

using MessagesTest = UiTest;

// Registered numbers fall in 0xC000 to 0xFFFF, the same name gives the same number, names
// differing only in case share one, and a different name gets another.
TEST_F(MessagesTest, RegisteredMessagesKeepOneNumberPerName)
{
    const uint32_t a = RegisterWindowMessage("GridEditDone");
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage("GridEditDone"), a);
    EXPECT_EQ(RegisterWindowMessage("grideditdone"), a);
    EXPECT_NE(RegisterWindowMessage("DTPShiftFocus"), a);
}

TEST_F(MessagesTest, MessagesPostedFromAWorkerThreadArriveInOrderOnTheWindowThread)
{
    auto* r = new TReceiver(Form);
    r->SetParent(Form);
    r->HandleNeeded();
    TWorker worker(r, r->Watch);
    worker.Start();
    worker.WaitFor();
    // Both conditions are needed because the queued call and the posted messages are handled in
    // separate steps of the event loop.
    ASSERT_TRUE(PumpUntil([&] { return r->Got.size() == 3 && worker.QueuedRan; }));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r->Got[static_cast<size_t>(i)].WParam, static_cast<WPARAM>(i + 1));
        EXPECT_EQ(r->Got[static_cast<size_t>(i)].LParam, -(i + 1));
        EXPECT_EQ(r->Got[static_cast<size_t>(i)].Thread, std::this_thread::get_id());
    }
    EXPECT_EQ(worker.QueuedOn, std::this_thread::get_id());
}

// Logs a watched message into a log that outlives the control.
class TLoggingReceiver : public TCustomControl {
public:
    // Built with a null owner, so the form never deletes it; the explicit destructor calls end it,
    // because it lives in stack storage.
    TLoggingReceiver(std::vector<WPARAM>& log) : TCustomControl(nullptr), FLog(log) {}
    static constexpr uint32_t Watch = WM_USER + 8;

protected:
    void Dispatch(TMessage& m) override
    {
        if (m.Msg == Watch) FLog.push_back(m.WParam);
        TCustomControl::Dispatch(m);
    }

private:
    std::vector<WPARAM>& FLog;
};

TEST_F(MessagesTest, AMessagePostedToAWindowThatWentNeverReachesTheNextWindowAtItsAddress)
{
    // The next control is built in the freed one's storage on purpose: the sanitizer build never hands a freed
    // address out again at once, and a real allocator does.
    alignas(TLoggingReceiver) unsigned char storage[sizeof(TLoggingReceiver)];
    std::vector<WPARAM> firstLog, secondLog;
    auto* first = new (storage) TLoggingReceiver(firstLog);
    first->SetParent(Form);
    first->HandleNeeded();
    PostMessage(first, TLoggingReceiver::Watch, 1, 0);
    first->~TLoggingReceiver();
    auto* second = new (storage) TLoggingReceiver(secondLog);
    second->SetParent(Form);
    second->HandleNeeded();
    // The test only means something if the second control really sits at the first one's address.
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    PostMessage(second, TLoggingReceiver::Watch, 2, 0);
    ProcessEvents();
    second->~TLoggingReceiver();
    // The message with WParam 1 was posted before the first control went, so an empty first log
    // and a second log holding only 2 show it was neither delivered late nor redirected.
    EXPECT_TRUE(firstLog.empty());
    EXPECT_EQ(secondLog, std::vector<WPARAM>{2});
}

TEST_F(MessagesTest, WindowTimersSendWmTimerWithTheirIdUntilKilled)
{
    auto* r = new TReceiver(Form);
    r->SetParent(Form);
    // SetTimer returns the id it was given when the timer starts.
    EXPECT_EQ(SetTimer(r, 111, 5), 111u);
    ASSERT_TRUE(PumpUntil([&] { return r->Got.size() >= 2; }));
    EXPECT_EQ(r->Got[0].Msg, WM_TIMER);
    EXPECT_EQ(r->Got[0].WParam, 111u);
    EXPECT_TRUE(KillTimer(r, 111));
    // The second kill fails because no timer with that id is left.
    EXPECT_FALSE(KillTimer(r, 111));
}

TEST_F(MessagesTest, TimerComponentFiresAlsoInsideNestedMessageLoops)
{
    auto* timer = new TTimer(Form);
    timer->SetInterval(5);
    int ticks = 0, nestedTicks = 0;
    bool inNested = false;
    // The handler pumps messages while it is still running, so at least three ticks must occur:
    // the first one, then two that arrive inside its nested loop.
    timer->OnTimer = [&](TObject*) {
        ++ticks;
        if (inNested) ++nestedTicks;
        if (ticks == 1) {
            // A handler that pumps messages itself, as the update program's waits do.
            inNested = true;
            while (nestedTicks < 2) Application->HandleMessage();
            inNested = false;
        }
    };
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));
    EXPECT_GE(nestedTicks, 2);
    timer->SetEnabled(false);
    const int stopped = ticks;
    // Pumps for a while with a condition that is never true, so any tick from the disabled timer
    // would show up.
    PumpUntil([] { return false; }, 40);
    EXPECT_EQ(ticks, stopped);
}

TEST_F(MessagesTest, ScrollBarsShowForARangeBeyondThePageAndShrinkTheClientArea)
{
    auto* r = new TReceiver(Form);
    r->SetParent(Form);
    r->SetBounds(0, 0, 200, 100);
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 99;
    info.nPage = 10;
    info.nPos = 95;
    // With 0..99 and a page of 10, the last page starts at 99 - 10 + 1 = 90, so the requested 95
    // is clamped to 90.
    EXPECT_EQ(SetScrollInfo(r, SB_VERT, info, true), 90);  // the position stops where the last page starts
    EXPECT_EQ(r->ClientWidth(), 200 - GetSystemMetrics(SM_CXVSCROLL));
    TScrollInfo read;
    read.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(r, SB_VERT, read));
    EXPECT_EQ(read.nMax, 99);
    EXPECT_EQ(read.nPage, 10u);
    EXPECT_EQ(read.nPos, 90);

    // The range 0..5 has six units, fewer than the 10-unit page, so the bar is hidden and the
    // width returns to 200.
    info.nMax = 5;  // fits the page: the bar goes
    SetScrollInfo(r, SB_VERT, info, true);
    EXPECT_EQ(r->ClientWidth(), 200);
    ShowScrollBar(r, SB_HORZ, true);
    EXPECT_EQ(r->ClientHeight(), 100 - GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(MessagesTest, PostedKeysTakeTheTypedKeysPath)
{
    auto* a = new TEdit(Form);
    a->SetParent(Form);
    auto* b = new TEdit(Form);
    b->SetParent(Form);
    b->SetTop(40);
    ShowAndActivate(Form);
    ASSERT_EQ(FocusedControl(), a);
    // A posted Tab moves the focus as a typed one does; posted characters reach the native edit.
    PostMessage(a, WM_KEYDOWN, VK_TAB, 1);
    ProcessEvents();
    EXPECT_EQ(FocusedControl(), b);
    PostMessage(b, WM_CHAR, 'x', 1);
    PostMessage(b, WM_KEYDOWN, VK_LEFT, 1);
    PostMessage(b, WM_CHAR, 'y', 1);
    ProcessEvents();
    // 'x' is typed, Left moves the caret in front of it, and 'y' is inserted there, giving "yx".
    EXPECT_EQ(b->Text(), "yx");
}
