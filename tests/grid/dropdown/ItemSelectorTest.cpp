/*
 * Checks the item selector's grid of cells: how cells are laid out and measured, keyboard, mouse
 * and caption lookup, scrolling, ownership of the panel, colour styles and a rendered picture.
 * SetUp puts a fresh selector on a fresh form for each test, and every OnItemSelect call appends
 * to Selections, so a test can compare the whole history of selections at once. Items added
 * through AddItems become cells only after the UpdateSelectorPanel call it makes. FixedCells fixes
 * every cell's size through OnItemSize, so that positions can be worked out by hand.
 */
#include "grid/dropdown/ItemSelector.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

using namespace TestHarness;

namespace {

class ItemSelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Selector = new TVexCustomItemSelector(Form);
        Selector->SetParent(Form);
        Selector->SetBounds(10, 10, 300, 250);
        // The handler records ItemIndex as it is at the moment of the event, or -99 if some other
        // sender raised it. The expected vectors therefore check both that the event came and
        // which item it carried.
        Selector->OnItemSelect = [this](TObject* s) { Selections.push_back(s == Selector ? Selector->ItemIndex() : -99); };
    }
    void TearDown() override
    {
        // The selector was created with Form as its owner and is never deleted on its own.
        // ProcessEvents afterwards drains any messages queued for the destroyed windows before the
        // next test starts.
        delete Form;
        ProcessEvents();
    }
    void AddItems(std::initializer_list<const char*> captions)
    {
        for (const char* c : captions) Selector->Items()->Add()->SetCaption(c);
        // Cell rectangles follow the items only after this call; a layout change, too, waits for
        // it, as the measured-cells test shows.
        Selector->UpdateSelectorPanel();
    }
    // Cells of a fixed size, as the pickers ask for them.
    void FixedCells(int w, int h)
    {
        Selector->OnItemSize = [w, h](TObject*, TSize& size) { size = TSize(w, h); };
    }
    // For an index past the last item this gives (-1, -1, -1, -1).
    TRect Cell(int i) const { return Selector->SelectorPanel()->GetItemRect(i); }

    TForm* Form = nullptr;
    TVexCustomItemSelector* Selector = nullptr;
    std::vector<int> Selections;
};

}  // namespace

// Worked layout with 60 by 20 cells, two columns and a margin of 2: item 3 is at column 1, row 1,
// so Left = 2 + 60 = 62 and Top = 2 + 20 = 22. The panel is 2 * 60 + 2 + 2 = 124 wide and 3 * 20 +
// 4 = 64 high for three rows.
TEST_F(ItemSelectorTest, LaysCellsOutInRowsOfColumnsWithinTheMargins)
{
    // With no items the panel still reports 100 by 50, and a lookup finds nothing.
    EXPECT_EQ(Selector->GetSelectorPanelSize(), TSize(100, 50)) << "an empty selector";
    EXPECT_FALSE(Selector->LookupItem("A"));
    FixedCells(60, 20);
    Selector->SetColumns(2);
    AddItems({"a", "b", "c", "d", "e"});
    const TRect expected[] = {{2, 2, 62, 22}, {62, 2, 122, 22}, {2, 22, 62, 42}, {62, 22, 122, 42}, {2, 42, 62, 62}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Cell(i), expected[i]) << i;
    EXPECT_EQ(Selector->GetSelectorPanelSize(), TSize(124, 64));
    EXPECT_EQ(Cell(5), TRect(-1, -1, -1, -1));

    Selector->SetColumns(0);
    EXPECT_EQ(Selector->Columns(), 2) << "columns below 1 are ignored";
    Selector->SetColumns(3);
    AddItems({"f", "g"});
    // Seven items in rows of three put item 6 first in the third row, at Top 2 + 2 * 20 = 42.
    EXPECT_EQ(Cell(6).Top, 42) << "rows of 3, 3 and 1";
    EXPECT_EQ(Selector->GetSelectorPanelSize().cx, 3 * 60 + 4);
}

// A colour item's measured width adds up as 4 margin, 14 colour box, 4 gap, the caption's width, 4
// and another 4. The caption width is taken with a one-pixel bitmap whose canvas uses the
// appearance font, so it matches what the selector measures.
TEST_F(ItemSelectorTest, MeasuredCellsHoldPictureGapAndCaption)
{
    Selector->SetSelectorType(stColor);
    AddItems({"Red"});
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(Selector->ItemAppearance()->Font());
    const int tw = measure.Canvas()->TextWidth("Red");
    EXPECT_EQ(Cell(0).Width(), 4 + 14 + 4 + tw + 4 + 4) << "margins, colour box, gap, caption and 4 more";
    EXPECT_GE(Cell(0).Height(), 14 + 8);
    Selector->SetItemLayout(ilCaptionBottom);
    EXPECT_EQ(Cell(0).Width(), 4 + 14 + 4 + tw + 4 + 4) << "a layout change waits for the next update";
    Selector->UpdateSelectorPanel();
    // With the caption below the box, the width becomes the caption width plus 4 plus 8.
    EXPECT_EQ(Cell(0).Width(), tw + 4 + 8);
}

// The three recorded selections come from SelectNext, SelectPrevious and SelectLast. The
// SetItemIndex calls and the moves that were refused add nothing to Selections.
TEST_F(ItemSelectorTest, NavigationStopsAtTheEndsAndAtDisabledItems)
{
    FixedCells(60, 20);
    AddItems({"a", "b", "c", "d"});
    Selector->SelectNext();
    EXPECT_EQ(Selector->ItemIndex(), 0) << "nothing selected: Next selects the first";
    Selector->SetItemIndex(-1);
    Selector->SelectPrevious();
    EXPECT_EQ(Selector->ItemIndex(), 0) << "and so does Previous";
    Selector->SelectPrevious();
    EXPECT_EQ(Selector->ItemIndex(), 0) << "no wrap at the top";
    Selector->SelectLast();
    Selector->SelectNext();
    EXPECT_EQ(Selector->ItemIndex(), 3) << "no wrap at the bottom";
    Selector->Items()->Items(2)->SetEnabled(false);
    Selector->SelectPrevious();
    EXPECT_EQ(Selector->ItemIndex(), 3) << "a disabled item stops the move";
    Selector->SetItemIndex(2);
    EXPECT_EQ(Selector->ItemIndex(), 3) << "and cannot be selected";
    // The second HotNext would reach item 2, which is disabled, so the hot item stays at 1.
    Selector->HotPrevious();
    Selector->HotNext();
    Selector->HotNext();
    EXPECT_EQ(Selector->ItemHot(), 1) << "the hot item stops before the disabled one too";
    EXPECT_EQ(Selections, (std::vector<int>{0, 0, 3}));
}

// Cells are 20 high from Top 2, one item to a row, so y = 10, 30 and 50 fall in items 0, 1 and 2.
// Item 2 is disabled, and item 1 carries a hint.
TEST_F(ItemSelectorTest, ClicksSelectAgainAndTheMouseMovesTheHotItem)
{
    FixedCells(60, 20);
    AddItems({"a", "b", "c"});
    Selector->Items()->Items(2)->SetEnabled(false);
    Selector->Items()->Items(1)->SetHint("the second");
    ShowAndActivate(Form);
    TCustomItemSelector* panel = Selector->SelectorPanel();
    Click(panel, 30, 30);
    Click(panel, 30, 30);
    EXPECT_EQ(Selections, (std::vector<int>{1, 1})) << "clicking the selected item selects it again";
    Click(panel, 30, 50);
    EXPECT_EQ(Selector->ItemIndex(), 1) << "a disabled item is not selected by a click";
    MouseMove(panel, 30, 10);
    EXPECT_EQ(Selector->ItemHot(), 0);
    MouseMove(panel, 30, 30);
    EXPECT_EQ(Selector->ItemHot(), 1);
    // While item 1 is hot, the panel's hint is that item's hint.
    EXPECT_EQ(panel->Hint(), "the second");
    MouseMove(panel, 30, 50);
    EXPECT_EQ(Selector->ItemHot(), -1) << "over a disabled item nothing is hot";
    // Moving onto item 0 first makes the final -1 show that leaving the cells clears the hot item.
    // Point (100, 5) lies right of the cells, which end at x = 62.
    MouseMove(panel, 30, 5);
    MouseMove(panel, 100, 5);
    EXPECT_EQ(Selector->ItemHot(), -1) << "beside the cells";
}

// Lookup strips the markup and the blanks around each caption and upper-cases it before comparing
// prefixes. "RE" therefore finds "<b>Red</b>" rather than "Green", and "RO" finds "  rose".
TEST_F(ItemSelectorTest, LookupMatchesCaptionsWithoutMarkupByUpperCasePrefix)
{
    AddItems({"Green", "<b>Red</b>", "  rose"});
    EXPECT_TRUE(Selector->LookupItem("RE"));
    EXPECT_EQ(Selector->ItemIndex(), 1);
    EXPECT_TRUE(Selector->LookupItem("RO"));
    EXPECT_EQ(Selector->ItemIndex(), 2) << "captions are trimmed";
    EXPECT_FALSE(Selector->LookupItem("re")) << "the text itself is not folded";
}

// Thirty items 20 high cannot fit in a selector 100 high, so the vertical scroll bar must show
// before scrolling can be checked.
TEST_F(ItemSelectorTest, SelectingScrollsTheItemIntoView)
{
    FixedCells(60, 20);
    Selector->SetBounds(10, 10, 100, 100);
    for (int i = 0; i < 30; ++i) Selector->Items()->Add()->SetCaption("x");
    Selector->UpdateSelectorPanel();
    ShowAndActivate(Form);
    ASSERT_TRUE(Selector->VertScrollBar().Visible);
    Selector->SelectLast();
    const TRect last = Cell(29);
    EXPECT_EQ(Selector->SelectorPanel()->Top() + last.Bottom, Selector->ClientHeight())
        << "the last item's bottom comes to the bottom edge";
    Selector->SetVertScrollMargin(3);
    Selector->SetItemIndex(5);
    // Item 5's top is 2 + 5 * 20 = 102; with a margin of 3 the scroll position becomes 99.
    EXPECT_EQ(Selector->VertScrollBar().Position, Cell(5).Top - 3) << "its top less the margin at the top edge";
    // The thumb position travels in the high word of wParam, here 40.
    Selector->Perform(WM_VSCROLL, SB_THUMBTRACK | (40 << 16), 0);
    EXPECT_EQ(Selector->VertScrollBar().Position, 40) << "the items follow the thumb";
    EXPECT_EQ(Selector->SelectorPanel()->Top(), -40);
    // Five whole 20-pixel cells fit in 100 pixels.
    EXPECT_EQ(Selector->GetVisibleItemCount(), 100 / 20);
}

// With cells 0 high, the visible count is 0 rather than a division by zero.
TEST_F(ItemSelectorTest, ZeroHighCellsShowNoItemsInsteadOfDividingByZero)
{
    FixedCells(60, 0);
    AddItems({"a", "b"});
    EXPECT_EQ(Selector->GetVisibleItemCount(), 0);
}

// A bare panel constructed with a form as owner throws Exception.
TEST_F(ItemSelectorTest, OnlyAnItemSelectorCanOwnThePanel)
{
    EXPECT_THROW(
        {
            TCustomItemSelector panel(Form);
        },
        Exception);
}

// SetColorStyle writes the style's colours only when the style changes. Setting scWindows7 a
// second time therefore keeps the red ColorHot. Assign copies the colours and then applies the
// source's style over them, so b ends with the style's ColorHot and ColorHotText, not a's red or
// its own blue.
TEST_F(ItemSelectorTest, StylesSetTheTwelveColoursAndAssignReappliesTheStyle)
{
    TItemAppearance a(nullptr);
    EXPECT_EQ(a.ColorHot, static_cast<TColor>(0xD7FFFD));
    EXPECT_EQ(a.ColorMirrorSelectedTo, static_cast<TColor>(0x68E3F9));
    a.SetColorStyle(scWindows7);
    EXPECT_EQ(a.BorderColor, static_cast<TColor>(0xCEA27D));
    EXPECT_EQ(a.ColorMirrorHot, clNone);
    a.ColorHot = clRed;
    a.SetColorStyle(scWindows7);
    EXPECT_EQ(a.ColorHot, clRed) << "an unchanged style changes nothing";
    TItemAppearance b(nullptr);
    b.ColorHotText = clBlue;
    b.Assign(&a);
    EXPECT_EQ(b.ColorHot, static_cast<TColor>(0xFCEBDC)) << "the source's style is applied over the copied colours";
    EXPECT_EQ(b.ColorHotText, clBlack);
    EXPECT_EQ(b.ColorStyle(), scWindows7);
}

// Draws a two-column colour selector with item 1 selected and item 2 hot, and saves it as a PNG
// under CORVANE_TEST_OUTPUT.
TEST_F(ItemSelectorTest, PictureOfColourAndCaptionItems)
{
    Selector->SetSelectorType(stColor);
    Selector->SetColumns(2);
    const struct { const char* caption; TColor color; } items[] = {
        {"Black", clBlack}, {"<b>Red</b>", clRed}, {"Green", clGreen}, {"Blue", clBlue}, {"<i>Yellow</i>", clYellow}};
    for (const auto& i : items) {
        TSelectorItem* item = Selector->Items()->Add();
        item->SetCaption(i.caption);
        item->SetColor(i.color);
    }
    Selector->UpdateSelectorPanel();
    // Sizing the selector to its panel shows every cell without scroll bars.
    Selector->SetBounds(10, 10, Selector->GetSelectorPanelSize().cx, Selector->GetSelectorPanelSize().cy);
    ShowAndActivate(Form);
    Selector->SetItemIndex(1);
    MouseMove(Selector->SelectorPanel(), Cell(2).Left + 3, Cell(2).Top + 3);
    ProcessEvents();
    EXPECT_TRUE(SaveToPng(Selector, std::string(CORVANE_TEST_OUTPUT) + "/dropdown/item-selector.png"));
    // An offset of 4 + 5 from the cell's corner lies inside the 14-pixel colour box, which starts
    // after the 4-pixel margin.
    EXPECT_EQ(PixelAt(Selector, Cell(0).Left + 4 + 5, Cell(0).Top + 4 + 5), clBlack) << "the colour box";
}
