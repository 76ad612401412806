// The rich edit: documents as runs of formatted characters, the selection's vertical offset, typing, and the
// content size it asks for as lines are added.
#include "UiTestSupport.h"

#include "platform/ui/RichEdit.h"

#include <ostream>
#include <vector>

using namespace TestHarness;

// googletest calls this to print a TRichRun in failed expectations: the quoted text, the offset,
// b, i, u and s for bold, italic, underline and strike when set, then the font name, size and
// colour.
void PrintTo(const TRichRun& r, std::ostream* os)
{
    *os << "{\"" << r.Text << "\" " << r.Offset << (r.Bold ? " b" : "") << (r.Italic ? " i" : "")
        << (r.Underline ? " u" : "") << (r.Strike ? " s" : "") << " '" << r.FontName << "' " << r.FontSize << " "
        << r.Color << "}";
}

namespace {

class RichEditTest : public UiTest {
protected:
    // Each test gets an edit 200 by 60 at (10, 10) on the form; its window appears only once the
    // test shows the form.
    void SetUp() override
    {
        UiTest::SetUp();
        Edit = new TRichEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 200, 60);
    }
    TRichEdit* Edit = nullptr;
};

TEST_F(RichEditTest, RunsGoInAndComeOutBeforeAndAfterTheWindow)
{
    // The aggregate order is text, offset, bold, italic, underline, strike: "2" is lowered by 40,
    // the third run is bold, and the last is raised by 40 with italic and underline.
    const std::vector<TRichRun> runs = {{"H"}, {"2", -40}, {"O caf\xC3\xA9", 0, true}, {"\r\nline", 40, false, true, true}};
    Edit->SetRuns(runs);
    EXPECT_EQ(Edit->Runs(), runs) << "kept while there is no window";
    EXPECT_EQ(Edit->Text(), "H2O caf\xC3\xA9\r\nline");
    ShowAndActivate(Form);
    EXPECT_EQ(Edit->Runs(), runs) << "the same from the control";
    Edit->SetRuns({});
    EXPECT_EQ(Edit->Text(), "");
    EXPECT_TRUE(Edit->Runs().empty());
    // Plain text comes back as one run with every format left at its default.
    Edit->SetText("plain");
    EXPECT_EQ(Edit->Runs(), std::vector<TRichRun>{{"plain"}});
}

TEST_F(RichEditTest, FontsSizesColoursAndStrikeStayWithTheirRunsWhileTyping)
{
    TRichRun red{"red"};
    red.Color = 0x0000FF;
    TRichRun big{" big serif"};
    big.FontName = "Serif";
    big.FontSize = 28;
    TRichRun gone{" gone", 0, false, false, false, true};
    const std::vector<TRichRun> runs = {{"own "}, red, big, gone};
    ShowAndActivate(Form);
    Edit->SetRuns(runs);
    EXPECT_EQ(Edit->Runs(), runs) << "what is not set stays the control's own";

    // Typing inside a run takes its format.
    Edit->SetFocus();
    // "own " fills positions 0 to 3, so 5 lies after the r of "red": "ust" goes between r and ed,
    // giving "rusted" in the red run.
    Edit->SetSelStart(5);
    Edit->SetSelLength(0);
    TypeText(Edit, "ust");
    ProcessEvents();
    std::vector<TRichRun> typed = runs;
    typed[1].Text = "rusted";
    EXPECT_EQ(Edit->Runs(), typed);
}

TEST_F(RichEditTest, SelectionOffsetFormatsTheSelectedCharacters)
{
    ShowAndActivate(Form);
    Edit->SetText("x2y");
    Edit->SetSelStart(1);
    Edit->SetSelLength(1);
    EXPECT_EQ(Edit->SelOffset(), 0);
    Edit->SetSelOffset(40);
    EXPECT_GT(Edit->SelOffset(), 0);
    // Only the selected "2" takes the offset, so the text splits into three runs.
    EXPECT_EQ(Edit->Runs(), (std::vector<TRichRun>{{"x"}, {"2", 40}, {"y"}}));
    Edit->SetSelOffset(-40);
    EXPECT_LT(Edit->SelOffset(), 0);
    Edit->SetSelOffset(0);
    // With the offset back at zero the three runs share one format and merge into one.
    EXPECT_EQ(Edit->Runs(), std::vector<TRichRun>{{"x2y"}});
}

TEST_F(RichEditTest, TypingAndReturnAddLinesAndAskForRoom)
{
    std::vector<int> heights;
    Edit->OnResizeRequest = [&](TObject*, int, int height) { heights.push_back(height); };
    ShowAndActivate(Form);
    Edit->SetFocus();
    ProcessEvents();
    // Heights asked for while showing and focusing are dropped, so only what the typing asks for
    // is compared.
    heights.clear();
    TypeText(Edit, "ab");
    PressKeyFocused(VK_RETURN);
    TypeText(Edit, "cd");
    ProcessEvents();
    EXPECT_EQ(Edit->Text(), "ab\r\ncd");
    ASSERT_FALSE(heights.empty());
    const int twoLines = heights.back();
    PressKeyFocused(VK_RETURN);
    ProcessEvents();
    EXPECT_GT(heights.back(), twoLines) << "a third line asks for more height";
    EXPECT_TRUE(Edit->Modified());
}

}  // namespace

// Lines count as shown: a paragraph the control's width wraps counts one line per row of text; -1 asks for the
// caret's line.
TEST_F(RichEditTest, LineFromCharCountsTheLinesAsShown)
{
    ShowAndActivate(Form);
    Edit->SetText("one\r\nalpha beta gamma delta epsilon zeta eta theta iota kappa\r\nlast");
    const auto lineOf = [this](int index) { return Edit->Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(index), 0); };
    EXPECT_EQ(lineOf(0), 0);
    // Here a line break counts as one character, so "one" fills 0 to 2, the break is 3 and alpha
    // starts at 4.
    EXPECT_EQ(lineOf(4), 1) << "the second paragraph starts the second line";
    const LRESULT last = lineOf(static_cast<int>(Edit->Text().size()));
    EXPECT_GE(last, 3) << "the long paragraph wraps";
    Edit->SetSelStart(1);
    EXPECT_EQ(Edit->Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 0);
    // The caret counts a line break as one character, the text as two: before "last".
    Edit->SetSelStart(static_cast<int>(Edit->Text().size()) - 2 - 4);
    // The caret's line must be the same line the text's end reported above.
    EXPECT_EQ(Edit->Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), last);
}
