// Hints through real mouse rests: the hint window, what CM_HINTSHOW may change, and what takes the hint away.
#include "UiTestSupport.h"

#include "platform/ui/HintWindow.h"
#include "platform/ui/StdCtrls.h"

#include <functional>
#include <string>

using namespace TestHarness;

namespace {

// Lets a test answer CM_HINTSHOW, and keeps what the message carried.
class THintTarget : public TCustomControl {
public:
    explicit THintTarget(TComponent* owner) : TCustomControl(owner)
    {
        SetBounds(20, 20, 120, 40);
        SetHint("Save|Saves the project");
        SetShowHint(true);
    }
    std::function<LRESULT(THintInfo&)> OnHintShow;
    THintInfo Seen;
    int HintShows = 0;

protected:
    void Dispatch(TMessage& m) override
    {
        if (m.Msg == CM_HINTSHOW) {
            auto& info = *reinterpret_cast<THintInfo*>(m.LParam);
            ++HintShows;
            Seen = info;
            m.Result = OnHintShow ? OnHintShow(info) : 0;
            return;
        }
        TCustomControl::Dispatch(m);
    }
};

// A hint window of the program's own, which notes the data it was shown with.
class TNotingHintWindow : public THintWindow {
public:
    using THintWindow::THintWindow;
    static inline void* LastData = nullptr;
    void ActivateHintData(TRect Rect, const std::string& AHint, void* AData) override
    {
        LastData = AData;
        THintWindow::ActivateHintData(Rect, AHint, AData);
    }
};

class HintWindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Target = new THintTarget(Form);
        Target->SetParent(Form);
        ShowAndActivate(Form);
    }
    void TearDown() override
    {
        Application->CancelHint();
        UiTest::TearDown();
    }
    std::string ShownText() const { return ShownHintWindow() ? ShownHintWindow()->Caption() : std::string("(none)"); }

    THintTarget* Target = nullptr;
};

}  // namespace

TEST_F(HintWindowTest, TheShortHintShowsBelowThePointerUntilTheMouseLeavesTheControl)
{
    RestMouse(Target, 30, 10);
    ASSERT_EQ(ShownText(), "Save");
    THintWindow* hint = ShownHintWindow();
    const TPoint pointer = Target->ClientToScreen(TPoint(30, 10));
    EXPECT_EQ(hint->Left(), pointer.X);
    EXPECT_GT(hint->Top(), pointer.Y + 10) << "clear of the pointer";
    EXPECT_EQ(Target->Seen.CursorPos, TPoint(30, 10));
    EXPECT_EQ(Target->Seen.HintControl, Target);
    ASSERT_TRUE(SaveToPngWithPopups(Form, OutputPath("hint_window.png")));

    MouseMove(Target, 100, 30);
    EXPECT_EQ(ShownText(), "Save") << "moving inside the control keeps it";
    MouseMove(Form, 300, 200);
    EXPECT_EQ(ShownText(), "(none)");

    const struct {
        const char* name;
        std::function<void()> action;
    } endings[] = {
        {"a key", [&] { PressKey(Form, VK_SHIFT); }},
        {"a click", [&] { Click(Target, 30, 10); }},
        {"CancelHint", [] { Application->CancelHint(); }},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.name);
        RestMouse(Target, 30, 10);
        ASSERT_EQ(ShownText(), "Save");
        e.action();
        EXPECT_EQ(ShownText(), "(none)");
    }
}

TEST_F(HintWindowTest, NoHintWithoutShowHintOrText)
{
    Target->SetShowHint(false);
    RestMouse(Target, 30, 10);
    EXPECT_EQ(ShownText(), "(none)");
    EXPECT_EQ(Target->HintShows, 0);
    Target->SetShowHint(true);
    Target->SetHint("|only a long hint");
    RestMouse(Target, 30, 10);
    EXPECT_EQ(ShownText(), "(none)");
}

TEST_F(HintWindowTest, CmHintShowMayChangeTheHintOrRefuseIt)
{
    int data = 0;
    const struct {
        const char* name;
        std::function<LRESULT(THintInfo&)> answer;
        std::function<void(THintWindow*)> check;
    } cases[] = {
        {"refused", [](THintInfo&) { return LRESULT(1); }, [](THintWindow* w) { EXPECT_EQ(w, nullptr); }},
        {"another text",
         [](THintInfo& i) {
             i.HintStr = "Other";
             return LRESULT(0);
         },
         [](THintWindow* w) { EXPECT_EQ(w->Caption(), "Other"); }},
        {"moved and coloured",
         [](THintInfo& i) {
             i.HintPos = TPoint(300, 250);
             i.HintColor = clYellow;
             return LRESULT(0);
         },
         [](THintWindow* w) {
             EXPECT_EQ(w->BoundsRect().Left, 300);
             EXPECT_EQ(w->BoundsRect().Top, 250);
             EXPECT_EQ(w->Color(), clYellow);
         }},
        {"a window of another class with data",
         [&](THintInfo& i) {
             i.HintWindowClass = &CreateHintWindow<TNotingHintWindow>;
             i.HintData = &data;
             return LRESULT(0);
         },
         [&](THintWindow* w) {
             EXPECT_NE(dynamic_cast<TNotingHintWindow*>(w), nullptr);
             EXPECT_EQ(TNotingHintWindow::LastData, &data);
         }},
        {"the usual window again", nullptr,
         [](THintWindow* w) { EXPECT_EQ(dynamic_cast<TNotingHintWindow*>(w), nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Target->OnHintShow = c.answer;
        RestMouse(Target, 30, 10);
        c.check(ShownHintWindow());
        Application->CancelHint();
    }
}

TEST_F(HintWindowTest, AHintWrapsAtItsMaximumWidthAndStaysOnTheMonitor)
{
    Target->SetHint("A rather long hint that needs more than one line at a narrow width");
    Target->OnHintShow = [](THintInfo& i) {
        i.HintMaxWidth = 120;
        i.HintPos = TPoint(Screen->Width() - 20, Screen->Height() - 10);
        return LRESULT(0);
    };
    RestMouse(Target, 30, 10);
    THintWindow* hint = ShownHintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_LE(hint->Width(), 120 + 6);
    EXPECT_GT(hint->Height(), 2 * hint->Canvas()->TextHeight("A"));
    const TRect work = Screen->MonitorWorkArea(TPoint(hint->Left(), hint->Top()));
    EXPECT_LE(hint->BoundsRect().Right, work.Right);
    EXPECT_LE(hint->BoundsRect().Bottom, work.Bottom);
}

// A hint far longer than the screen is as wide as a line one reads (HintReadingWidth), wrapped onto as many lines as
// it takes, all of it on the monitor: neither its start nor its end is cut.
TEST_F(HintWindowTest, AHintLongerThanTheScreenWrapsAtAReadingWidth)
{
    std::string text;
    while (Form->Canvas()->TextWidth(text) < 2 * Screen->Width()) text += "configuration image cannot be read; ";
    Target->SetHint(text + "nothing was sent");
    RestMouse(Target, 30, 10);
    THintWindow* hint = ShownHintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Caption(), text + "nothing was sent");
    EXPECT_LE(hint->Width(), HintReadingWidth + 6);
    EXPECT_GT(hint->Height(), 3 * hint->Canvas()->TextHeight("A"));
    const TRect work = Screen->MonitorWorkArea(TPoint(hint->Left(), hint->Top()));
    EXPECT_GE(hint->Left(), work.Left);
    EXPECT_LE(hint->BoundsRect().Right, work.Right);
    ASSERT_TRUE(SaveToPngWithPopups(Form, OutputPath("hint_window_long.png")));
}
