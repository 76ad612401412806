/*
 * Tests the header and footer strips of a drop-down popup: where their buttons and caption sit,
 * how item sizes apply, how button clicks reach the drop-down's events, which changes reach a
 * popup that is already open, custom drawing, and the footer's size grip. Each test sets the
 * strips up through Drop's DropDownHeader and DropDownFooter. It then opens the popup with Open
 * and checks the strip objects that the popup form built. Header and Footer read the strips of the
 * current opening, so call them only after Open.
 */
#include "grid/dropdown/VexStrip.h"

#include "grid/dropdown/VexDropDown.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

using namespace TestHarness;

namespace {

// Gives the drop-down a panel as content and a 200 x 120 popup, so there is a popup to open and
// measure.
class TStripProbe : public TVexCustomDropDown {
public:
    explicit TStripProbe(TComponent* owner) : TVexCustomDropDown(owner)
    {
        auto* panel = new TPanel(this);
        SetControl(panel);
        SetDropDownWidth(200);
        SetDropDownHeight(120);
    }
};

class VexStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Drop = new TStripProbe(Form);
        Drop->SetParent(Form);
        Drop->SetBounds(20, 20, 200, 21);
        ShowAndActivate(Form);
    }
    void TearDown() override
    {
        delete Form;
        ProcessEvents();
    }
    // Pumps events after showing so the popup form and its strips exist before the check and
    // before any caller reads Header or Footer.
    void Open()
    {
        Drop->ShowDropDown();
        ProcessEvents();
        ASSERT_TRUE(Drop->DroppedDown());
    }
    TVexHeader* Header() const { return Drop->DropDownForm()->Header(); }
    TVexFooter* Footer() const { return Drop->DropDownForm()->Footer(); }

    TForm* Form = nullptr;
    TStripProbe* Drop = nullptr;
};

}  // namespace

TEST_F(VexStripTest, HeaderButtonsSitInTheButtonAreaRightAlignedAndTouching)
{
    Drop->DropDownHeader()->Buttons()->Add()->SetCaption("One");
    Drop->DropDownHeader()->Buttons()->Add()->SetCaption("Two");
    Drop->DropDownHeader()->SetCaption("A caption");
    Open();
    TVexHeader* h = Header();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Height(), 22);
    // The header is 22 high and the button area starts 2 pixels in and ends at 19, 3 pixels above
    // the bottom. That makes the area 17 pixels tall.
    EXPECT_EQ(h->GetButtonRect(), TRect(2, 2, h->Width() - 2, 19)) << "2 pixels in, 3 above the bottom";
    ASSERT_EQ(h->ButtonCount(), 2);
    TVexButton* one = h->ButtonAt(0);
    TVexButton* two = h->ButtonAt(1);
    EXPECT_EQ(one->Top(), 2) << "a 17-pixel button in a 17-pixel area";
    // Buttons are placed from the right edge leftwards in collection order, so item 0 ends at
    // Width - 2 and item 1 ends where item 0 begins.
    EXPECT_EQ(one->BoundsRect().Right, h->Width() - 2) << "the first item is rightmost";
    EXPECT_EQ(two->BoundsRect().Right, one->Left()) << "no gap between buttons";
    EXPECT_EQ(h->GetCaptionRect().Right, two->Left() - 2) << "the caption ends before the leftmost button";

    // The popup is closed before the alignment changes and then opened again, so the check sees a
    // layout built with the new setting.
    Drop->HideDropDown(false);
    Drop->DropDownHeader()->SetButtonAlignment(baLeft);
    Open();
    EXPECT_EQ(Header()->ButtonAt(0)->Left(), 2);
    EXPECT_EQ(Header()->ButtonAt(1)->Left(), Header()->ButtonAt(0)->BoundsRect().Right);
    EXPECT_EQ(Header()->GetCaptionRect().Right, Header()->ButtonAt(1)->Left() - 2)
        << "with baLeft the caption runs under the buttons up to the last one";
}

TEST_F(VexStripTest, ItemSizesReplaceTheAutomaticOnesAndTallButtonsAreCut)
{
    auto* wide = Drop->DropDownFooter()->Buttons()->Add();
    wide->SetCaption("W");
    wide->SetWidth(60);
    wide->SetHeight(40);
    Open();
    TVexButton* b = Footer()->ButtonAt(0);
    EXPECT_EQ(b->Width(), 60);
    // The item's own width of 60 is used as given, but its height of 40 is cut down to the
    // footer's button area height.
    EXPECT_EQ(b->Height(), Footer()->GetButtonAreaHeight());
}

TEST_F(VexStripTest, ButtonClicksReportTheirIndexThroughTheDropDown)
{
    Drop->DropDownHeader()->Buttons()->Add()->SetCaption("A");
    Drop->DropDownHeader()->Buttons()->Add()->SetCaption("B");
    Drop->DropDownFooter()->Buttons()->Add()->SetCaption("C");
    std::vector<std::string> log;
    // The sender is the drop-down and not the strip or button, and the index is the button's place
    // in its own collection.
    Drop->OnDropDownHeaderButtonClick = [&](TObject* s, int i) {
        log.push_back("header " + std::to_string(i) + (s == Drop ? "" : " wrong sender"));
    };
    Drop->OnDropDownFooterButtonClick = [&](TObject*, int i) { log.push_back("footer " + std::to_string(i)); };
    Open();
    Click(Header()->ButtonAt(1), 3, 3);
    Click(Footer()->ButtonAt(0), 3, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"header 1", "footer 0"}));
    EXPECT_TRUE(Drop->DroppedDown()) << "a button without modal result leaves the popup open";
}

TEST_F(VexStripTest, AppearanceChangesReachAnOpenPopupOnlyThroughVisibleAndButtons)
{
    Open();
    const TColor before = PixelAt(Header(), 5, 12);
    // ColorTo is set to clNone so that the later check can expect the sampled pixel to be plain
    // red.
    Drop->DropDownHeader()->SetColor(clRed);
    Drop->DropDownHeader()->SetColorTo(clNone);
    ProcessEvents();
    EXPECT_EQ(PixelAt(Header(), 5, 12), before) << "a plain property waits for the next opening";
    Drop->DropDownHeader()->Buttons()->Add()->SetCaption("New");
    ProcessEvents();
    // Adding a button sets the open popup up again, and that set-up is also when the red set above
    // first shows.
    EXPECT_EQ(Header()->ButtonCount(), 1) << "buttons changed: the popup is set up again";
    EXPECT_EQ(PixelAt(Header(), 5, 12), clRed);
    Drop->DropDownFooter()->SetVisible(false);
    ProcessEvents();
    EXPECT_FALSE(Footer()->Visible());
}

TEST_F(VexStripTest, DrawBackGroundReplacesAllPainting)
{
    Drop->DropDownHeader()->SetCaption("never drawn");
    int calls = 0;
    Drop->OnDrawHeader = [&](TObject*, TCanvas* c, TRect r) {
        ++calls;
        c->Brush()->SetColor(clLime);
        c->FillRect(r);
    };
    Open();
    // Row 21 is the bottom row of the 22-pixel header. It stays lime, so with OnDrawHeader set no
    // border line is drawn over the handler's fill.
    EXPECT_EQ(PixelAt(Header(), 0, 21), clLime) << "no border line";
    EXPECT_EQ(PixelAt(Header(), 60, 11), clLime) << "no caption";
    EXPECT_GT(calls, 0);
}

TEST_F(VexStripTest, TheFooterGripShowsOnlyWhenThePopupCanBeSizedAndDraggingItResizes)
{
    Drop->SetDropDownSizeable(false);
    Open();
    EXPECT_FALSE(Footer()->SizeGripVisible());
    EXPECT_EQ(Footer()->GetButtonRect().Right, Footer()->Width() - 2);
    Drop->HideDropDown(false);

    Drop->SetDropDownSizeable(true);
    Open();
    TVexFooter* f = Footer();
    EXPECT_TRUE(f->SizeGripVisible());
    // With the grip shown, the button area ends at Width - 14 instead of Width - 2, leaving 12
    // pixels for the grip.
    EXPECT_EQ(f->GetButtonRect().Right, f->Width() - 14);
    EXPECT_EQ(PixelAt(f, f->Width() - 3, f->Height() - 3), clWhite) << "a light grip dot";
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/dropdown/";
    EXPECT_TRUE(SaveToPng(Drop->DropDownForm(), folder + "strips-grip.png"));

    int sizings = 0;
    Drop->DropDownForm()->OnSizing = [&](TObject*) { ++sizings; };
    const int w = Drop->DropDownForm()->Width(), h = Drop->DropDownForm()->Height();
    const int x = f->Width() - 5, y = f->Height() - 5;
    // A press 20 pixels from the right edge lies left of the grip, so this drag must leave the
    // size unchanged.
    MouseDown(f, mbLeft, f->Width() - 20, y);
    MouseMove(f, f->Width() + 10, y + 10);
    MouseUp(f, mbLeft, f->Width() + 10, y + 10);
    EXPECT_EQ(Drop->DropDownForm()->Width(), w) << "a press outside the grip does not size";
    // A press 5 pixels from the bottom-right corner is on the grip, and the 40 x 30 drag adds
    // exactly that to the popup's size.
    MouseDown(f, mbLeft, x, y);
    MouseMove(f, x + 40, y + 30);
    MouseUp(f, mbLeft, x + 40, y + 30);
    EXPECT_EQ(Drop->DropDownForm()->Width(), w + 40);
    EXPECT_EQ(Drop->DropDownForm()->Height(), h + 30);
    EXPECT_GT(sizings, 0);
    MouseDown(Footer(), mbLeft, Footer()->Width() - 5, Footer()->Height() - 5);
    // A drag far past the top-left clamps the popup to its smallest size, 80 x 50.
    MouseMove(Footer(), -500, -500);
    MouseUp(Footer(), mbLeft, -500, -500);
    EXPECT_EQ(Drop->DropDownForm()->Width(), 80) << "never below the smallest popup";
    EXPECT_EQ(Drop->DropDownForm()->Height(), 50);
    Drop->HideDropDown(false);
    Drop->ShowDropDown();
    ProcessEvents();
    EXPECT_EQ(Drop->DropDownForm()->Width(), 80) << "the next opening keeps the user's size";
}
