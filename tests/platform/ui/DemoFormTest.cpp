// The demo form driven through the layer, and pictures of it for a person to look at.
#include "DemoForm.h"
#include "UiTestSupport.h"

#include "platform/rtl/Threads.h"

#include <thread>

using namespace TestHarness;

class DemoFormTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Demo = new TDemoForm(nullptr);
        Demo->AfterConstruction();
    }
    void TearDown() override
    {
        delete Demo;
        UiTest::TearDown();
    }
    TDemoForm* Demo = nullptr;
};

TEST_F(DemoFormTest, RendersEveryControl)
{
    ShowAndActivate(Demo);
    EXPECT_TRUE(SaveToPng(Demo, OutputPath("demo_form.png")));
    Demo->Pages->SetActivePage(Demo->Advanced);
    Demo->ReadBack->SetEnabled(false);
    Demo->Connect->SetEnabled(false);
    EXPECT_TRUE(SaveToPng(Demo, OutputPath("demo_form_advanced_disabled.png")));
    // The group box paints its frame around a caption gap: the face shows under the caption.
    EXPECT_NE(PixelAt(Demo->PortGroup, 0, Demo->PortGroup->Height() / 2), Demo->PortGroup->Color());
}

TEST_F(DemoFormTest, RunsModalUntilAButtonEndsIt)
{
    TWinControl* afterTab = nullptr;
    RunLater([this, &afterTab] {
        // Focus moves on inside the modal loop; the up-down buttons are no tab stop.
        PumpUntil([this] { return Demo->Active(); });
        Demo->BoardId->SetFocus();
        PressKeyFocused(VK_TAB);
        afterTab = Demo->ActiveControl();
        Click(Demo->Ok, 10, 10);
    });
    EXPECT_EQ(Demo->ShowModal(), mrOk);
    EXPECT_EQ(afterTab, Demo->ReadBack);
    EXPECT_EQ(Demo->ActiveControl(), Demo->Ok);  // a pressed button takes the focus
}

TEST_F(DemoFormTest, FocusAcceleratorsTimersAndWorkerCalls)
{
    ShowAndActivate(Demo);
    EXPECT_EQ(FocusedControl(), Demo->PortList);

    // Alt+P goes to the label's focus control, Alt+R toggles the check box.
    PressKeyFocused('P', ssAlt);
    EXPECT_EQ(FocusedControl(), Demo->PortList);
    PressKeyFocused('R', ssAlt);
    EXPECT_FALSE(Demo->ReadBack->Checked());
    EXPECT_EQ(FocusedControl(), Demo->ReadBack);

    uint16_t seen = 0;
    Demo->BoardId->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { seen = key; };
    Demo->BoardId->SetFocus();
    ProcessEvents();
    PressKey(Demo->BoardId, VK_F5);
    EXPECT_EQ(seen, VK_F5);

    const int start = Demo->Progress->Position();
    Demo->Ticker->SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return Demo->Progress->Position() >= start + 30; }));
    Demo->Ticker->SetEnabled(false);

    std::string fromWorker;
    std::thread worker([&] { TThread::Synchronize([&] { Demo->Status->SetCaption("written"); }); });
    PumpUntil([&] { return Demo->Status->Caption() == "written"; });
    worker.join();
    EXPECT_EQ(Demo->Status->Caption(), "written");
}

TEST_F(DemoFormTest, RightClickPopsUpTheListsMenu)
{
    TDialogScript dialogs;
    ShowAndActivate(Demo);
    dialogs.Answer(1);
    Click(Demo->Files, 10, 10, mbRight);
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_EQ(dialogs.Requests()[0].Kind, dkPopupMenu);
    EXPECT_EQ(Demo->Files->Count(), 0);
}
