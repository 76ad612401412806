// Hints through real mouse rests: the hint window, what CM_HINTSHOW may change, and what takes the hint away.
#include "UiTestSupport.h"
#include "WindowShot.h"

#include "platform/ui/HintWindow.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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

// A path longer than the screen, as drellup's hovers name images: the hint is no wider than a line one reads and the
// monitor, also where the control asks for more, and the window holds what is painted: every line it was measured
// for has text, and no text lies beyond its margin.
TEST_F(HintWindowTest, AHintNamingAPathLongerThanTheScreenStaysOnItAndIsPaintedWhole)
{
    std::string path = "/tmp";
    for (int i = 0; path.size() < 193; ++i) path += "/update-images-of-line-" + std::to_string(i);
    path += "/fw.sim";
    const std::string text = "FIRMWARE: the image " + path +
                             " cannot be read: No such file or directory. Nothing is sent until it can be read.";
    Target->SetHint(text);
    const struct {
        const char* name;
        int widest;
        std::function<LRESULT(THintInfo&)> answer;
    } cases[] = {
        {"the reading width", std::min(HintReadingWidth + 6, Screen->Width()), nullptr},
        {"a control asking for more than the monitor", Screen->Width(),
         [](THintInfo& i) {
             i.HintMaxWidth = 10 * Screen->Width();
             i.HintPos = TPoint(0, 40);
             return LRESULT(0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Target->OnHintShow = c.answer;
        RestMouse(Target, 30, 10);
        THintWindow* hint = ShownHintWindow();
        ASSERT_NE(hint, nullptr);
        ASSERT_GT(hint->Canvas()->TextWidth(path), Screen->Width()) << "the path alone is wider than the screen";
        EXPECT_EQ(hint->Caption(), text);
        EXPECT_LE(hint->Width(), c.widest);
        const TRect work = Screen->MonitorWorkArea(TPoint(hint->Left(), hint->Top()));
        EXPECT_GE(hint->Left(), work.Left);
        EXPECT_LE(hint->BoundsRect().Right, work.Right);

        TWindowShot shot;
        shot.ShotWindow = hint;
        shot.Shot();
        const TColor paper = ColorToRGB(hint->Color());
        const int w = hint->ClientWidth(), h = hint->ClientHeight();
        const int lineHeight = hint->Canvas()->TextHeight("A");
        TRect ink(w, h, 0, 0);
        std::vector<bool> lineInked(static_cast<size_t>(std::max(0, (h - 4) / lineHeight)));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (shot.Pixel(x, y) != paper) {
                    ink = TRect(std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                                std::max(ink.Bottom, y + 1));
                    if (y >= 2 && (y - 2) / lineHeight < static_cast<int>(lineInked.size()))
                        lineInked[static_cast<size_t>((y - 2) / lineHeight)] = true;
                }
        EXPECT_GE(lineInked.size(), 4u);
        EXPECT_EQ(std::count(lineInked.begin(), lineInked.end(), false), 0) << "a line measured, none painted";
        EXPECT_GE(ink.Left, 1);
        EXPECT_LE(ink.Right, w - 1);
        EXPECT_GE(ink.Right, w - 5) << "the widest line reaches the margin: the window is no wider than its text";
        EXPECT_LE(ink.Bottom, h - 1);
        const std::string picture = std::string("hint_window_path_") + (c.answer ? "wide" : "read") + ".png";
        ASSERT_TRUE(SaveToPng(hint, OutputPath(picture)));
        Application->CancelHint();
    }
}

// Where a word wider than the hint breaks: after the last '/' that fits, else (no '/', or only one that starts it)
// after the last character that fits. A short hint is as before.
TEST_F(HintWindowTest, AWordWiderThanTheHintBreaksAfterASlashOrWhereItMust)
{
    constexpr int width = 200;
    Target->OnHintShow = [](THintInfo& i) {
        i.HintMaxWidth = width;
        return LRESULT(0);
    };
    RestMouse(Target, 30, 10);
    ASSERT_NE(ShownHintWindow(), nullptr);
    const TCanvas* c = ShownHintWindow()->Canvas();
    // `start` and as many `ch` as make it at least `atLeast` wide; or as fit in the hint's width.
    const auto run = [&](std::string start, const std::string& ch, int atLeast) {
        while (c->TextWidth(start) < atLeast) start += ch;
        return start;
    };
    const auto fitting = [&](std::string start, const std::string& ch) {
        while (c->TextWidth(start + ch) <= width) start += ch;
        return start;
    };
    // Each part alone fits, no two together.
    const std::string a = run("", "a", width * 6 / 10), b = run("", "b", width * 6 / 10);
    const std::string d = run("", "d", width * 6 / 10);
    // Cyrillic after enough "a" that a full line has room for a character cut in half (shown as a replacement sign).
    const std::string zhe = "\u0416";
    std::string cyrillic = "a";
    for (int i = 0; i < 24 && width - c->TextWidth(fitting(cyrillic, zhe)) < c->TextWidth(zhe.substr(0, 1)); ++i)
        cyrillic += "a";
    const struct {
        const char* name;
        std::string hint;
        std::vector<std::string> lines;
    } cases[] = {
        {"a path, after each last '/' that fits", "/" + a + "/" + b + "/" + d, {"/" + a + "/", b + "/", d}},
        {"a word without '/', where it must", run("", "x", 2 * width + width / 2),
         {fitting("", "x"), fitting("", "x"), "x"}},
        {"a '/' only at its start, where it must", run("/", "y", width + width / 2), {fitting("/", "y"), "y"}},
        {"a word of two-byte characters, between them", run(cyrillic, zhe, width + width / 2),
         {fitting(cyrillic, zhe), zhe}},
        {"a short hint", "Save", {"Save"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Target->SetHint(k.hint);
        RestMouse(Target, 30, 10);
        THintWindow* hint = ShownHintWindow();
        ASSERT_NE(hint, nullptr);
        int widest = 0;
        for (const std::string& line : k.lines) widest = std::max(widest, c->TextWidth(line));
        EXPECT_EQ(hint->Width(), widest + 6);
        // A word broken where it must ends in what is left (its one character above stands for it): no wider than a
        // full line.
        EXPECT_EQ(hint->Height(), static_cast<int>(k.lines.size()) * c->TextHeight("A") + 6);
        Application->CancelHint();
    }
}
