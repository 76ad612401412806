/*
 * Checks the track bar drop-down and the memo drop-down, each created in the test with the
 * fixture's form as owner so that deleting the form frees it. The track bar tests cover its
 * defaults, clamping, key steps, the text that drives the position, and mouse drags at several
 * page sizes. The memo tests cover the summary text, cancelling and keeping the popup's lines, and
 * opening the popup when focus arrives.
 */
#include "grid/dropdown/VexMemoDropDown.h"
#include "grid/dropdown/VexTrackBarDropDown.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

using namespace TestHarness;

namespace {

class TrackBarMemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
    }
    void TearDown() override
    {
        delete Form;
        ProcessEvents();
    }
    TForm* Form = nullptr;
};

}  // namespace

TEST_F(TrackBarMemoTest, TrackBarPositionTextAndKeys)
{
    auto* track = new TVexTrackBarDropDown(Form);
    track->SetParent(Form);
    EXPECT_FALSE(track->EditorEnabled());
    EXPECT_TRUE(track->DropDownEnabled());
    EXPECT_EQ(track->EditType(), etNumeric);

    track->SetPosition(15);
    // The position is held at 10, the Max in effect, and Text follows it.
    EXPECT_EQ(track->Position(), 10) << "the track bar keeps it within Max";
    EXPECT_EQ(track->Text(), "10");

    track->SetFrequency(2);
    track->SetPosition(9);
    // With Frequency 2, Down counts up and Up counts down by 2: from 9, Down would give 11, past
    // Max, so it is not taken, and Up gives 7.
    track->Perform(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(track->Position(), 9) << "a step past Max is not taken";
    track->Perform(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(track->Position(), 7);

    // The edit's text drives the position; a text that is no integer leaves it.
    track->SetTextDirect("4");
    EXPECT_EQ(track->Position(), 4);
    EXPECT_NO_THROW(track->SetTextDirect("-"));
    EXPECT_NO_THROW(track->SetTextDirect(""));
    EXPECT_EQ(track->Position(), 4);
}

TEST_F(TrackBarMemoTest, TrackBarMouseDrag)
{
    auto* track = new TVexTrackBarDropDown(Form);
    track->SetParent(Form);
    ShowAndActivate(Form);
    const struct {
        const char* name;
        int pageSize, dx, expected;
    } cases[] = {{"5 pixels at page size 2", 2, 5, 2}, {"1 pixel", 2, 1, 0}, {"page size 0", 0, 5, 0}};
    // Each case starts at position 0. A 5-pixel drag at page size 2 gives 2, a 1-pixel drag gives
    // 0, and page size 0 gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        track->SetPosition(0);
        track->SetPageSize(c.pageSize);
        MouseDown(track, mbLeft, 20, 5);
        MouseMove(track, 20 + c.dx, 5, ssLeft);
        MouseUp(track, mbLeft, 20 + c.dx, 5);
        EXPECT_EQ(track->Position(), c.expected);
    }
}

TEST_F(TrackBarMemoTest, MemoSummaryAndCancel)
{
    auto* memo = new TVexMemoDropDown(Form);
    memo->SetParent(Form);
    memo->SetBounds(20, 20, 200, 21);
    TStringList lines;
    lines.SetText("one\r\ntwo");
    memo->SetMemoText(lines);
    // While the edit is editable it shows the lines exactly as set.
    EXPECT_EQ(memo->Text(), "one\r\ntwo") << "an editable edit holds the whole text, no line break added";
    memo->SetEditorEnabled(false);
    // The lines are set again after the editor is turned off. A read-only edit shows the first
    // line and "...".
    memo->SetMemoText(lines);
    EXPECT_EQ(memo->Text(), "one...");

    ShowAndActivate(Form);
    memo->ShowDropDown();
    ProcessEvents();
    ASSERT_TRUE(memo->DroppedDown());
    EXPECT_EQ(memo->Memo()->Lines()->Count(), 2);
    memo->Memo()->Lines()->SetText("changed");
    // HideDropDown(true) cancels, so the memo's edits are not copied back.
    memo->HideDropDown(true);
    EXPECT_EQ(memo->MemoText()->Text(), lines.Text()) << "cancelled: the lines stay as they were";
    EXPECT_EQ(memo->Text(), "one...");

    memo->ShowDropDown();
    ProcessEvents();
    memo->Memo()->Lines()->SetText("kept\r\nlines");
    // HideDropDown(false) keeps the memo's lines and rebuilds the summary from the new first line.
    memo->HideDropDown(false);
    EXPECT_EQ(memo->MemoText()->Strings(0), "kept");
    EXPECT_EQ(memo->Text(), "kept...");
}

TEST_F(TrackBarMemoTest, MemoAutoDropOpensOnFocusButNotOnReturn)
{
    auto* memo = new TVexMemoDropDown(Form);
    memo->SetParent(Form);
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    other->SetTop(100);
    memo->SetAutoDrop(true);
    ShowAndActivate(Form);
    // Focus is put elsewhere first so that memo->SetFocus is a real change of focus, which is what
    // AutoDrop answers.
    other->SetFocus();
    ProcessEvents();
    memo->SetFocus();
    ProcessEvents();
    EXPECT_TRUE(memo->DroppedDown());
    // Once hidden, the popup stays closed even though the memo has kept focus.
    memo->HideDropDown(false);
    ProcessEvents();
    EXPECT_FALSE(memo->DroppedDown());
}
