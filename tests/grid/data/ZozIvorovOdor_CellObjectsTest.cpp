// Cell objects of the big grid: radio buttons and groups, buttons, balloons, comments, markers, progress bars,
// shapes, ratings, cell scroll bars, expand buttons, images and rotated text; replacing and removing them.
#include "ZozIvorovOdorChecks.h"
#include "grid/base/FilePicture.h"
#include "platform/graphics/ImgList.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Each test builds its own grid of 5 columns by 8 rows with no owner;
// TestHarness::EnsureApplication runs before the grid is constructed.
std::unique_ptr<TZozIvorovOdor> NewGrid()
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(5);
    grid->SetRowCount(8);
    return grid;
}

TEST(CheckBoxes, SetFromCodeFiresOnlyOnChangeAndReachesHiddenRows)
{
    auto grid = NewGrid();
    std::vector<std::pair<int, bool>> changes;
    grid->OnCheckBoxChange = [&](TObject*, int, int ARow, bool State) { changes.emplace_back(ARow, State); };
    // Column 1 gets unchecked boxes on rows 1 to 7; AddCheckBox then checks row 3, so CheckAll has
    // six boxes left to change.
    grid->AddCheckBoxColumn(1, false, false);
    grid->AddCheckBox(1, 3, true, false);
    grid->CheckAll(1);
    EXPECT_EQ(changes.size(), 6u);  // rows 1..7 but row 3, which was checked already
    changes.clear();
    grid->UnCheckAll(1);
    // The second UnCheckAll finds every box already unchecked and fires nothing, so there are
    // seven events in all, not fourteen.
    grid->UnCheckAll(1);
    EXPECT_EQ(changes.size(), 7u);

    // Regression: a plain check box on a hidden row could not be set or read through its real row.
    grid->HideRow(4);
    changes.clear();
    // Row 4 is hidden, yet it is addressed by its real index; the test expects true and no change
    // event from this call.
    EXPECT_TRUE(grid->SetCheckBoxState(1, 4, true));
    EXPECT_TRUE(grid->IsChecked(1, 4));
    EXPECT_TRUE(changes.empty());
    grid->UnHideRow(4);
    // The state set while the row was hidden survives unhiding and is read from the graphic
    // itself.
    EXPECT_TRUE(grid->GetCellGraphic(1, 4)->CellBoolean());

    // A tri-state box outside a group cycles unchecked, grayed, checked, unchecked.
    grid->AddCheckBox(2, 2, cbUnchecked);
    // The first toggle from unchecked gives grayed; the fourth starts the cycle again.
    const TCheckBoxState cycle[] = {cbGrayed, cbChecked, cbUnchecked, cbGrayed};
    for (TCheckBoxState want : cycle) {
        EXPECT_TRUE(grid->ToggleCheckBox(2, 2));
        TCheckBoxState state = cbUnchecked;
        ASSERT_TRUE(grid->GetCheckBoxState(2, 2, state));
        EXPECT_EQ(state, want);
    }
    EXPECT_TRUE(grid->SetCheckBoxState(2, 2, cbChecked));
    EXPECT_TRUE(grid->IsChecked(2, 2));
    // A tri-state value sent to the plain box that column 1 gave row 2 is refused.
    EXPECT_FALSE(grid->SetCheckBoxState(1, 2, cbChecked));
    grid->RemoveCheckBoxColumn(1);
    // RemoveCheckBoxColumn clears only its own column; the tri-state box in column 2 stays.
    EXPECT_FALSE(grid->HasCheckBox(1, 5));
    EXPECT_TRUE(grid->HasCheckBox(2, 2));
}

TEST(RadioButtons, OneCheckedPerColumnHiddenRowsIncluded)
{
    auto grid = NewGrid();
    // TotalColCount is one past the last real column, so AddRadioButton gets an out-of-range
    // column and throws.
    EXPECT_THROW(grid->AddRadioButton(grid->TotalColCount(), 1, false), Exception);
    grid->AddRadioButtonColumn(2);
    grid->SetRadioButtonColumnIndex(2, 3);
    // SetRadioButtonColumnIndex checks row 3 and leaves every other row of the column unchecked.
    for (int r = 1; r < grid->RowCount(); ++r) EXPECT_EQ(grid->IsRadioButtonChecked(2, r), r == 3) << r;
    EXPECT_EQ(grid->GetRadioButtonColumnIndex(2), 3);

    // Row 3 goes out of sight; clicking row 5 (display 4 then) still takes its check away.
    grid->HideRow(3);
    ASSERT_TRUE(zoz_checks::GridInvariantHolds(*grid));
    // With real row 3 hidden, display 4 is real 5. The reported column index is 4 while the row
    // stays hidden and 5 once it is unhidden, so the index follows display rows.
    EXPECT_TRUE(grid->DoToggleRadioButton(2, 4, false));
    EXPECT_EQ(grid->GetRadioButtonColumnIndex(2), 4);
    grid->UnHideRow(3);
    // The hidden row 3 lost its check when display row 4 was toggled, so only one button per
    // column is checked, hidden rows included.
    EXPECT_FALSE(grid->IsRadioButtonChecked(2, 3));
    EXPECT_EQ(grid->GetRadioButtonColumnIndex(2), 5);

    // A cell the application refuses stays as it is; a cell without a radio button answers false.
    grid->OnCanEditCell = [](TObject*, int ARow, int, bool& can) { can = ARow != 6; };
    grid->SetOptions(grid->Options() | goEditing);
    EXPECT_FALSE(grid->DoToggleRadioButton(2, 6, true));
    EXPECT_FALSE(grid->IsRadioButtonChecked(2, 6));
    // Column 1 has no radio button, so the toggle is refused.
    EXPECT_FALSE(grid->DoToggleRadioButton(1, 6, false));
    grid->SetRadioButtonColumnIndex(2, -1);
    EXPECT_EQ(grid->GetRadioButtonColumnIndex(2), -1);
}

TEST(RadioGroups, SelectNextWrapsAndWritesTheItemText)
{
    auto grid = NewGrid();
    // CreateRadio returns an item list made by the grid; GetRadioStrings hands back that same
    // pointer.
    TStringList* items = grid->CreateRadio(1, 1, 0, 2);
    items->Add("a");
    items->Add("b");
    items->Add("c");
    ASSERT_TRUE(grid->IsRadio(1, 1));
    EXPECT_EQ(grid->GetRadioStrings(1, 1), items);

    // Worked: index 2 of three items wraps to 0 and writes "a". With index -1 the text picks the
    // item, "b" at 1, so the next is 2, "c"; an unknown text falls back to item 0. At -2 the index
    // stays, though the text still moves on to the next item.
    const struct {
        const char* name;
        int index;
        const char* text;
        int newIndex;
        const char* newText;
    } cases[] = {
        {"after the last item wraps", 2, "c", 0, "a"},
        {"the next item", 0, "a", 1, "b"},
        {"no index: the text's item decides", -1, "b", 2, "c"},
        {"no index, unknown text: the first item", -1, "zz", 0, "a"},
        {"below -1 the index stays", -2, "a", -2, "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetRadioIdx(1, 1, c.index);
        grid->SetCells(1, 1, c.text);
        EXPECT_TRUE(grid->SelectNextRadio(1, 1, false));
        int idx = 99;
        EXPECT_TRUE(grid->GetRadioIdx(1, 1, idx));
        EXPECT_EQ(idx, c.newIndex);
        EXPECT_EQ(grid->Cells(1, 1), c.newText);
    }
    // Index -1 also clears the text.
    EXPECT_TRUE(grid->SetRadioIdx(1, 1, -1));
    EXPECT_EQ(grid->Cells(1, 1), "");

    // On a cell without a radio group every call returns false, and the out value, 7, is left
    // untouched.
    int idx = 7;
    EXPECT_FALSE(grid->GetRadioIdx(2, 1, idx));
    EXPECT_EQ(idx, 7);
    EXPECT_FALSE(grid->SetRadioIdx(2, 1, 1));
    EXPECT_FALSE(grid->SelectNextRadio(2, 1, false));

    // A borrowed list stays the caller's.
    TStringList borrowed;
    borrowed.Add("x");
    // The list is a local object that the grid must not free, and RemoveRadio leaves its one item
    // in place. The 1 passed shows up as the graphic's CellAngle.
    grid->AddRadio(2, 2, 1, 0, &borrowed);
    const TCellGraphic* g = grid->GetCellGraphic(2, 2);
    EXPECT_EQ(g->CellAngle(), 1);
    EXPECT_TRUE(g->CellBoolean());
    grid->RemoveRadio(2, 2);
    EXPECT_EQ(borrowed.Count(), 1);
}

TEST(CellButtons, KeepCaptionSizeAndPushStateByDisplayColumn)
{
    auto grid = NewGrid();
    grid->AddButton(3, 2, 40, 18, "Go", haLeft, vaTop);
    const TCellGraphic* g = grid->GetCellGraphic(3, 2);
    ASSERT_NE(g, nullptr);
    // The height goes in the upper 16 bits and the width in the lower: (18 << 16) | 40 = 1179688.
    EXPECT_EQ(g->CellIndex(), (18 << 16) | 40);
    EXPECT_TRUE(grid->HasButton(3, 2));

    // Column 1 hidden: real column 3 shows as column 2.
    grid->HideColumn(1);
    grid->SetButtonText(2, 2, "Stop");
    grid->PushButton(2, 2, true);
    EXPECT_EQ(grid->GetButtonText(2, 2), "Stop");
    EXPECT_EQ(g->CellText(), "Stop");
    EXPECT_TRUE(g->CellBoolean());

    // The painter's offset (y * 65536 + x) places the rectangle in the cell; full alignment takes its sides.
    grid->GetCellGraphic(3, 2)->SetCellValue(3 * 65536 + 5);
    const TRect cell = grid->CellRect(2, 2);
    EXPECT_EQ(grid->GetButtonRect(2, 2), TRect(cell.Left + 5, cell.Top + 3, cell.Left + 45, cell.Top + 21));
    grid->GetCellGraphic(3, 2)->SetCellHAlign(haFull);
    grid->GetCellGraphic(3, 2)->SetCellVAlign(vaFull);
    // With haFull and vaFull the button fills the cell's rectangle; a cell without a button
    // answers an empty rectangle.
    EXPECT_EQ(grid->GetButtonRect(2, 2), cell);
    EXPECT_EQ(grid->GetButtonRect(2, 3), TRect(0, 0, 0, 0));
    grid->UnHideColumn(1);

    // RemoveBitButton leaves a plain button; RemoveAllButtons takes every button and nothing else.
    grid->AddBitButton(1, 1, 20, 20, "", nullptr, haLeft, vaTop);
    TBitmap* glyph = grid->CreateBitButton(1, 3, 20, 20, "own", haLeft, vaTop);
    EXPECT_NE(glyph, nullptr);
    grid->AddCheckBox(1, 4, true, false);
    // RemoveBitButton on a plain button does nothing. RemoveAllButtons then clears plain and bit
    // buttons, including the one CreateBitButton made, but keeps the check box.
    grid->RemoveBitButton(3, 2);
    EXPECT_TRUE(grid->HasButton(3, 2));
    grid->RemoveAllButtons();
    EXPECT_FALSE(grid->HasButton(3, 2));
    EXPECT_FALSE(grid->HasButton(1, 1));
    EXPECT_FALSE(grid->HasButton(1, 3));
    EXPECT_TRUE(grid->HasCheckBox(1, 4));
}

TEST(CellObjects, ClickControlsAndTheKindSets)
{
    auto grid = NewGrid();
    TImageList images(16, 16);
    grid->SetGridImages(&images);
    TStringList items;
    // The cases run in order on the same cell (1, 1), each placing its object there. A bit button
    // counts as a button but not as a click control. Only data check boxes and data images count
    // as data graphic cells.
    const struct {
        const char* name;
        std::function<void(TZozIvorovOdor&)> add;
        bool click, checkBox, data, button;
    } cases[] = {
        {"check box", [](auto& g) { g.AddCheckBox(1, 1, true, false); }, true, true, false, false},
        {"data check box", [](auto& g) { g.AddCheckBox(1, 1, true, true); }, true, true, true, false},
        {"tri-state", [](auto& g) { g.AddCheckBox(1, 1, cbGrayed); }, true, true, false, false},
        {"radio button", [](auto& g) { g.AddRadioButton(1, 1, true); }, true, false, false, false},
        {"radio group", [&](auto& g) { g.AddRadio(1, 1, 0, 0, &items); }, true, false, false, false},
        {"button", [](auto& g) { g.AddButton(1, 1, 10, 10, "b", haLeft, vaTop); }, true, false, false, true},
        {"bit button", [](auto& g) { g.AddBitButton(1, 1, 10, 10, "b", nullptr, haLeft, vaTop); }, false, false,
         false, true},
        {"data image", [](auto& g) { g.AddDataImage(1, 1, 0, haLeft, vaTop); }, false, false, false, false},
        {"comment", [](auto& g) { g.AddComment(1, 1, "c"); }, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.add(*grid);
        EXPECT_EQ(grid->HasClickControl(1, 1), c.click);
        EXPECT_EQ(grid->HasCheckBox(1, 1), c.checkBox);
        EXPECT_EQ(grid->HasDataCheckBox(1, 1), c.data);
        EXPECT_EQ(grid->HasButton(1, 1), c.button);
        EXPECT_EQ(IsDataGraphicCell(grid.get(), 1, 1), c.data || std::string(c.name) == "data image");
    }
    // Out-of-range coordinates answer false and ctEmpty.
    EXPECT_FALSE(grid->HasClickControl(-1, 1));
    EXPECT_EQ(grid->GetCellType(1, -1), ctEmpty);
}

TEST(CellObjects, AddReplacesAndRemoveTakesOnlyItsOwnKind)
{
    auto grid = NewGrid();
    grid->AddComment(2, 2, "note");
    // The progress bar takes the comment's place, so GetComment answers empty afterwards.
    grid->AddProgress(2, 2, clRed, clWhite);  // replaces the comment (and frees it)
    EXPECT_TRUE(grid->HasProgress(2, 2));
    EXPECT_EQ(grid->GetComment(2, 2), "");

    // Every remover of another kind leaves the progress bar.
    const std::vector<std::function<void(TZozIvorovOdor&)>> others = {
        [](auto& g) { g.RemoveCheckBox(2, 2); },      [](auto& g) { g.RemoveRadioButton(2, 2); },
        [](auto& g) { g.RemoveRadio(2, 2); },         [](auto& g) { g.RemoveButton(2, 2); },
        [](auto& g) { g.RemoveComment(2, 2); },       [](auto& g) { g.RemoveVexProgress(2, 2); },
        [](auto& g) { g.RemoveProgressPie(2, 2); },   [](auto& g) { g.RemoveRangeIndicator(2, 2); },
        [](auto& g) { g.RemoveShape(2, 2); },         [](auto& g) { g.RemoveRating(2, 2); },
        [](auto& g) { g.RemoveScrollBar(2, 2); },     [](auto& g) { g.RemoveExpand(2, 2); },
        [](auto& g) { g.RemoveBitmap(2, 2); },        [](auto& g) { g.RemovePicture(2, 2); },
        [](auto& g) { g.RemoveFilePicture(2, 2); },   [](auto& g) { g.RemoveIcon(2, 2); },
        [](auto& g) { g.RemoveImageIdx(2, 2); },      [](auto& g) { g.RemoveDataImage(2, 2); },
        [](auto& g) { g.RemoveMultiImage(2, 2); },    [](auto& g) { g.RemoveRotated(2, 2); },
        [](auto& g) { g.RemoveInterfacedCell(2, 2); }, [](auto& g) { g.RemoveBalloon(2, 2); },
    };
    // None of the 22 removers of other kinds may take the bar; the index in the message names any
    // that does.
    for (size_t i = 0; i < others.size(); ++i) {
        others[i](*grid);
        EXPECT_TRUE(grid->HasProgress(2, 2)) << "remover " << i;
    }
    grid->RemoveProgress(2, 2);
    // RemoveProgress leaves no graphic on the cell.
    EXPECT_EQ(grid->GetCellGraphic(2, 2), nullptr);

    // A merged block carries its object on the base cell.
    grid->MergeCells(1, 4, 2, 2);
    grid->AddShape(2, 5, csCircle, clRed, clBlack, haCenter, vaCenter);
    EXPECT_EQ(grid->GetShapeColor(1, 4), clRed);
    grid->SetShapeColor(2, 4, clGreen);
    EXPECT_EQ(grid->GetShapeColor(1, 5), clGreen);
    EXPECT_EQ(grid->GetShapeColor(3, 4), clNone);
}

TEST(Balloons, StandAloneOrOnACheckBoxAndNothingElse)
{
    auto grid = NewGrid();
    std::string title, text;
    TBalloonIcon icon = biNone;

    grid->AddBalloon(1, 1, "T", "body", biWarning);
    // A balloon on an empty cell is an object of its own, so HasBalloon is true.
    EXPECT_TRUE(grid->HasBalloon(1, 1));
    ASSERT_TRUE(grid->IsBalloon(1, 1, title, text, icon));
    EXPECT_EQ(title, "T");
    EXPECT_EQ(text, "body");
    EXPECT_EQ(icon, biWarning);

    grid->AddCheckBox(2, 1, true, false);
    grid->AddBalloon(2, 1, "C", "on box", biInfo);
    grid->AddBalloon(2, 1, "C2", "again", biError);  // replaces the first list
    // On a check box the balloon rides on the box: HasBalloon answers false, IsBalloon reads the
    // second balloon's texts, and the box stays checked.
    EXPECT_FALSE(grid->HasBalloon(2, 1));
    ASSERT_TRUE(grid->IsBalloon(2, 1, title, text, icon));
    EXPECT_EQ(title, "C2");
    EXPECT_TRUE(grid->IsChecked(2, 1));

    grid->AddButton(3, 1, 10, 10, "b", haLeft, vaTop);
    grid->AddBalloon(3, 1, "B", "button", biInfo);
    // A button takes no balloon, so IsBalloon finds nothing.
    EXPECT_FALSE(grid->IsBalloon(3, 1, title, text, icon));

    grid->RemoveBalloon(2, 1);
    EXPECT_FALSE(grid->IsBalloon(2, 1, title, text, icon));
    // Removing the balloon from the box leaves the box in place with CellAngle back at 0.
    EXPECT_EQ(grid->GetCellGraphic(2, 1)->CellAngle(), 0);
    EXPECT_TRUE(grid->HasCheckBox(2, 1));
    grid->AddBalloon(2, 1, "C3", "freed with the box", biInfo);
    // RemoveCheckBox takes the box together with the balloon just added; removing the stand-alone
    // balloon leaves no graphic.
    grid->RemoveCheckBox(2, 1);
    grid->RemoveBalloon(1, 1);
    EXPECT_EQ(grid->GetCellGraphic(1, 1), nullptr);
}

TEST(CommentsAndMarkers, KeepTheirTextBesideOtherObjects)
{
    auto grid = NewGrid();
    grid->SetComment(1, 1, "first");
    // SetComment stores the control look's comment colour in CellIndex; a second SetComment
    // replaces the text.
    EXPECT_EQ(grid->GetCellGraphic(1, 1)->CellIndex(), static_cast<int>(grid->ControlLook()->CommentColor()));
    grid->SetComment(1, 1, "second");
    EXPECT_EQ(grid->CellComment(1, 1), "second");
    grid->AddColorComment(1, 2, "red", clRed);
    // AddColorComment stores the colour it is given instead.
    EXPECT_EQ(grid->GetCellGraphic(1, 2)->CellIndex(), static_cast<int>(clRed));
    grid->AddCheckBox(2, 1, false, false);
    // A comment on a check-box cell is not added: the box stays and GetComment answers empty.
    grid->SetComment(2, 1, "ignored");
    EXPECT_TRUE(grid->HasCheckBox(2, 1));
    EXPECT_EQ(grid->GetComment(2, 1), "");
    // RemoveAllComments drops the comment graphics entirely and leaves other objects alone.
    grid->RemoveAllComments();
    EXPECT_TRUE(grid->HasCheckBox(2, 1));
    EXPECT_EQ(grid->GetCellGraphic(1, 1), nullptr);
    EXPECT_EQ(grid->GetCellGraphic(1, 2), nullptr);

    int pos = -1, len = -1;
    // With no marker, GetMarker gives a position and a length of 0.
    grid->GetMarker(3, 3, pos, len);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(len, 0);
    grid->AddMarker(3, 3, 4, 2);
    // A marker on an empty cell creates no graphic, so the type stays ctEmpty. On the check box it
    // is stored with position 1 and length 3.
    EXPECT_EQ(grid->GetCellType(3, 3), ctEmpty);
    grid->AddMarker(2, 1, 1, 3);  // on the check box
    grid->GetMarker(2, 1, pos, len);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(len, 3);
    // RemoveAllMarkers clears both markers: the empty cell has no graphic, and the box's marker
    // length reads 0 with the box kept.
    grid->RemoveAllMarkers();
    EXPECT_EQ(grid->GetCellGraphic(3, 3), nullptr);
    grid->GetMarker(2, 1, pos, len);
    EXPECT_EQ(len, 0);
    EXPECT_TRUE(grid->HasCheckBox(2, 1));
}

TEST(ProgressAndIndicators, KeepColoursAndRanges)
{
    auto grid = NewGrid();
    // With automatic number alignment on, adding the progress bar right-justifies the cell, which
    // is checked below.
    grid->SetAutoNumAlign(true);
    grid->AddProgressFormatted(1, 1, clRed, clWhite, clSilver, clBlack, "%d%%", 10, 50);
    // Worked mapping: the first colour goes to CellBitmapColor, the second to CellIndex, the third
    // to CellIconColor and the fourth to CellAngle. 10 and 50 go to CellErrFrom and CellErrLen,
    // the format goes to CellText, and CellBoolean is true.
    const TCellGraphic* g = grid->GetCellGraphic(1, 1);
    EXPECT_EQ(g->CellType(), ctProgress);
    EXPECT_EQ(g->CellBitmapColor(), clRed);
    EXPECT_EQ(g->CellIconColor(), clSilver);
    EXPECT_EQ(g->CellIndex(), static_cast<int>(clWhite));
    EXPECT_EQ(g->CellAngle(), static_cast<int>(clBlack));
    EXPECT_EQ(g->CellErrFrom(), 10);
    EXPECT_EQ(g->CellErrLen(), 50);
    EXPECT_EQ(g->CellText(), "%d%%");
    EXPECT_TRUE(g->CellBoolean());
    EXPECT_EQ(grid->Alignments(1, 1), taRightJustify);

    grid->AddProgress(1, 2, clBlue, clWhite);
    g = grid->GetCellGraphic(1, 2);
    // A plain progress bar has CellBoolean false and a CellErrLen of 100.
    EXPECT_FALSE(g->CellBoolean());
    EXPECT_EQ(g->CellErrLen(), 100);

    grid->AddProgressPie(2, 1, clGreen, 40);
    grid->SetProgressPie(2, 1, 75);
    // The pie keeps its value in CellAngle: 75 after SetProgressPie.
    EXPECT_EQ(grid->GetCellGraphic(2, 1)->CellAngle(), 75);
    grid->AddRangeIndicator(3, 1, 20, clRed, clGreen, true);
    g = grid->GetCellGraphic(3, 1);
    EXPECT_EQ(g->CellIndex(), 20);
    EXPECT_EQ(g->CellIconColor(), clGreen);

    double asked = 0;
    grid->AddRating(4, 1, 5, clYellow, clSilver);
    EXPECT_TRUE(grid->HasRating(4, 1));
    double rate = 3;
    // With no OnRatingChange handler the change is allowed. The handler set next refuses values
    // above 5, so RatingChange with 6 returns false after the handler has seen 6.
    EXPECT_TRUE(grid->RatingChange(4, 1, rate));
    grid->OnRatingChange = [&](TObject*, int, int, double& r, bool& allow) {
        asked = r;
        allow = r <= 5;
    };
    rate = 6;
    EXPECT_FALSE(grid->RatingChange(4, 1, rate));
    EXPECT_EQ(asked, 6);
}

TEST(CellScrollBarsAndExpandButtons, AnswerTheirStateAndNeutralValues)
{
    auto grid = NewGrid();
    // Without a scroll bar the position is -1 and both properties are -1.
    EXPECT_EQ(grid->GetScrollPosition(1, 1), -1);
    EXPECT_EQ(grid->GetScrollProp(1, 1), (TScrollProp{-1, -1}));
    grid->AddScrollBar(1, 1, false);
    EXPECT_EQ(grid->GetScrollProp(1, 1), (TScrollProp{0, 100}));
    grid->SetScrollPosition(1, 1, 30);
    EXPECT_EQ(grid->GetScrollPosition(1, 1), 30);

    // Automatic range: the row height pages over the height of the text's lines.
    grid->SetRowHeights(2, 20);
    grid->SetCells(1, 2, "a\nb\nc\nd");
    grid->AddScrollBar(1, 2, true);
    EXPECT_TRUE(grid->HasAutoRangeScrollBar(1, 2));
    const TScrollProp p = grid->GetScrollProp(1, 2);
    EXPECT_EQ(p.PageSize, 20);
    EXPECT_GT(p.Range, 3 * p.PageSize / 2);

    // Without an expand button, GetExpandHeight answers the default row height and ToggleExpand
    // returns false.
    EXPECT_EQ(grid->GetExpandHeight(2, 1, true), grid->DefaultRowHeight());
    EXPECT_FALSE(grid->ToggleExpand(2, 1));
    grid->SetRowHeights(1, 22);
    grid->AddExpand(2, 1, 80);
    EXPECT_FALSE(grid->GetExpandState(2, 1));
    EXPECT_TRUE(grid->ToggleExpand(2, 1));
    EXPECT_TRUE(grid->GetExpandState(2, 1));
    // Expanded, the height is the 80 given to AddExpand; collapsed, it is the row height of 22 set
    // before.
    EXPECT_EQ(grid->GetExpandHeight(2, 1, true), 80);
    EXPECT_EQ(grid->GetExpandHeight(2, 1, false), 22);
    const TRect cell = grid->CellRect(2, 1);
    // The button is a 13-pixel square 1 pixel in from the cell's top right corner: Right-14 to
    // Right-1 and Top+1 to Top+14. A cell without one gives an empty rectangle.
    EXPECT_EQ(grid->GetExpandButtonRect(2, 1), TRect(cell.Right - 14, cell.Top + 1, cell.Right - 1, cell.Top + 14));
    EXPECT_EQ(grid->GetExpandButtonRect(3, 1), TRect(0, 0, 0, 0));
}

TEST(CellImages, NeedTheGridsImageListAndForgetItWhenItGoes)
{
    auto grid = NewGrid();
    int idx = -1;
    // Without a grid image list the image index is not added, and the cell keeps no graphic.
    grid->AddImageIdx(1, 1, 2, haLeft, vaTop);
    EXPECT_EQ(grid->GetCellGraphic(1, 1), nullptr);

    auto images = std::make_unique<TImageList>(nullptr);
    grid->SetGridImages(images.get());
    grid->AddImageIdx(1, 1, 2, haLeft, vaTop);
    ASSERT_TRUE(grid->GetImageIdx(1, 1, idx));
    EXPECT_EQ(idx, 2);
    grid->SetImageIdx(1, 1, 4);
    EXPECT_EQ(grid->CellGraphicKey(1, 1), 4);

    grid->SetCells(2, 1, "");
    grid->AddDataImage(2, 1, 3, haLeft, vaTop);
    // AddDataImage writes its index as text only into an empty cell, so (2, 2) keeps "7";
    // RemoveDataImage empties (2, 1) again.
    EXPECT_EQ(grid->Cells(2, 1), "3");
    grid->SetCells(2, 2, "7");
    grid->AddDataImage(2, 2, 1, haLeft, vaTop);
    EXPECT_EQ(grid->Cells(2, 2), "7");
    grid->RemoveDataImage(2, 1);
    EXPECT_EQ(grid->Cells(2, 1), "");

    grid->AddMultiImage(3, 1, 0, haLeft, vaTop);
    ASSERT_NE(grid->GetCellImages(3, 1), nullptr);
    grid->GetCellImages(3, 1)->Add(0);
    grid->GetCellImages(3, 1)->Add(1);
    // With two images in the multi-image cell, the width is twice one image's width and the height
    // is one image's height.
    EXPECT_EQ(grid->GetCellGraphicSize(3, 1), TPoint(2 * images->Width(), images->Height()));

    // Regression: the grid kept a freed image list.
    images.reset();
    EXPECT_EQ(grid->GridImages(), nullptr);
    EXPECT_FALSE(grid->GetImageIdx(1, 1, idx));
}

TEST(CellPictures, OwnedOnlyWhenTheGridCreatedThem)
{
    auto grid = NewGrid();
    TBitmap borrowed;
    borrowed.SetSize(12, 10);
    // The false passed leaves the bitmap borrowed: the cell's key is its address and its size is
    // the bitmap's 12 by 10.
    grid->AddBitmap(1, 1, &borrowed, false, haLeft, vaTop);
    EXPECT_EQ(grid->GetBitmap(1, 1), &borrowed);
    EXPECT_EQ(grid->CellGraphicKey(1, 1), reinterpret_cast<intptr_t>(&borrowed));
    EXPECT_EQ(grid->GetCellGraphicSize(1, 1), TPoint(12, 10));
    grid->RemoveBitmap(1, 1);  // the borrowed bitmap outlives the cell
    EXPECT_EQ(borrowed.Width(), 12);

    TBitmap* own = grid->CreateBitmap(1, 1, true, haLeft, vaTop);
    own->SetSize(4, 4);
    // CreateBitmap makes the bitmap itself and marks the graphic as created, which makes it the
    // grid's to free.
    EXPECT_TRUE(grid->GetCellGraphic(1, 1)->CellCreated());
    EXPECT_TRUE(grid->HasBitmap(1, 1));
    EXPECT_FALSE(grid->HasPicture(1, 1));
    TPicture* picture = grid->CreatePicture(2, 1, false, Stretch, 0, haLeft, vaTop);
    EXPECT_EQ(grid->GetPicture(2, 1), picture);
    TFilePicture* file = grid->CreateFilePicture(3, 1, false, noStretch, 0, haLeft, vaTop);
    EXPECT_EQ(grid->GetFilePicture(3, 1), file);
    // Bitmap, picture and file picture are separate kinds, so a file-picture cell answers nullptr
    // to GetPicture.
    EXPECT_EQ(grid->GetPicture(3, 1), nullptr);
    TIcon* icon = grid->CreateIcon(4, 1, haLeft, vaTop);
    EXPECT_EQ(grid->GetCellGraphic(4, 1)->CellIcon(), icon);
    // The grid frees what it created (the sanitizer watches for leaks and double frees).
    grid->RemoveIcon(4, 1);
    // The comment replaces the created picture at (2, 1); the created objects still on cells go
    // with the grid at the end of the test.
    grid->AddComment(2, 1, "replaces the picture");
}

// A check box holds the cell's value: adding a comment leaves the box, its state and the cell text as they were.
TEST(CommentsAndMarkers, AddingACommentKeepsACheckBox)
{
    auto grid = NewGrid();
    const struct {
        const char* name;
        std::function<void(TZozIvorovOdor&)> add;
        TCellType type;
    } cases[] = {{"check box", [](auto& g) { g.AddCheckBox(1, 1, true, false); }, ctCheckBox},
                 {"data check box", [](auto& g) { g.AddCheckBox(1, 1, true, true); }, ctDataCheckBox},
                 {"tri-state check box", [](auto& g) { g.AddCheckBox(1, 1, cbGrayed); }, ctTriStateCheckBox}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass clears the text and the previous box, so every kind starts on a plain cell.
        grid->SetCells(1, 1, "");
        grid->RemoveCheckBox(1, 1);
        c.add(*grid);
        const std::string text = grid->Cells(1, 1);
        const bool checked = grid->IsChecked(1, 1);
        // Both kinds of comment are ignored on every kind of check box.
        grid->AddComment(1, 1, "note");
        grid->AddColorComment(1, 1, "red note", clRed);
        EXPECT_EQ(grid->GetCellType(1, 1), c.type);
        EXPECT_EQ(grid->IsChecked(1, 1), checked);
        EXPECT_EQ(grid->Cells(1, 1), text);
        EXPECT_EQ(grid->GetComment(1, 1), "");
    }
}

TEST(RotatedText, AngleIsBroughtIntoAFullTurn)
{
    auto grid = NewGrid();
    // Angles outside 0 to 360 are brought into it: -90 becomes 270 and 450 becomes 90, while 360
    // itself is kept.
    const struct {
        int16_t angle;
        int stored;
    } cases[] = {{-90, 270}, {450, 90}, {360, 360}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        grid->SetRotated(1, 1, c.angle);
        int a = -1;
        ASSERT_TRUE(grid->IsRotated(1, 1, a));
        EXPECT_EQ(a, c.stored);
    }
    // AddRotated also writes its text into the cell.
    grid->AddRotated(2, 2, 45, "slanted");
    EXPECT_EQ(grid->Cells(2, 2), "slanted");
    // SetRotated turns the graphic the cell has into rotated text.
    grid->AddComment(3, 3, "c");
    grid->SetRotated(3, 3, 10);
    EXPECT_EQ(grid->GetCellType(3, 3), ctRotated);
}

TEST(CellGraphicSize, ByKind)
{
    auto grid = NewGrid();
    const int check = grid->ControlLook()->CheckSize();
    const TRect cell = grid->CellRect(1, 1);
    // Each case sets the text first, then adds over the cell. A check box is sized by the control
    // look, a pie is 20 by 20 and the rating is 90 by 16 even in a wider cell. Beside text a
    // button reports only its width, under text only its height, and with full alignment the whole
    // cell; a comment takes no room.
    const struct {
        const char* name;
        std::function<void(TZozIvorovOdor&)> add;
        const char* text;
        TPoint size;
    } cases[] = {
        {"check box", [](auto& g) { g.AddCheckBox(1, 1, true, false); }, "", TPoint(check, check)},
        {"pie", [](auto& g) { g.AddProgressPie(1, 1, clRed, 1); }, "", TPoint(20, 20)},
        {"rating is not widened", [](auto& g) { g.AddRating(1, 1, 5, clRed, clWhite); }, "", TPoint(90, 16)},
        {"button beside text", [](auto& g) { g.AddButton(1, 1, 30, 12, "b", haLeft, vaTop); }, "t", TPoint(30, 0)},
        {"button under text", [](auto& g) { g.AddButton(1, 1, 30, 12, "b", haLeft, vaUnderText); }, "t",
         TPoint(0, 12)},
        {"full button", [](auto& g) { g.AddButton(1, 1, 30, 12, "b", haFull, vaFull); }, "t",
         TPoint(cell.Width(), cell.Height())},
        {"comment", [](auto& g) { g.AddComment(1, 1, "c"); }, "t", TPoint(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetCells(1, 1, c.text);
        c.add(*grid);
        EXPECT_EQ(grid->GetCellGraphicSize(1, 1), c.size);
    }
    // A cell without a graphic measures 0 by 0.
    EXPECT_EQ(grid->GetCellGraphicSize(2, 2), TPoint(0, 0));
}

}  // namespace

namespace {

// One character per real row from 1 on: x checked, - unchecked, ? grayed, . no check box.
std::string CheckPicture(TZozIvorovOdor& grid, int col)
{
    std::string out;
    for (int r = 1; r < grid.TotalRowCount(); ++r) {
        TCheckBoxState tri = cbUnchecked;
        bool state = false;
        // If the tri-state query fails, the bool overload reads a plain box; a cell that answers
        // neither has no box.
        if (grid.GetCheckBoxState(col, r, tri)) out += tri == cbChecked ? 'x' : tri == cbGrayed ? '?' : '-';
        else if (grid.GetCheckBoxState(col, r, state)) out += state ? 'x' : '-';
        else out += '.';
    }
    return out;
}

TEST(CheckBoxes, AutoCheckGroupTiesANodesBoxToItsBlock)
{
    auto grid = NewGrid();
    grid->SetRowCount(9);
    // The node at row 1, spanning 4 rows, owns rows 2 to 4, and the node at 5 owns rows 6 and 7.
    // Position 0 of the picture is row 1.
    grid->AddNode(1, 4);  // rows 2..4
    grid->AddNode(5, 3);  // rows 6..7
    grid->Grouping()->SetAutoCheckGroup(true);
    grid->AddCheckBoxColumn(2, false, false);
    std::vector<int> changed;
    grid->OnCheckBoxChange = [&](TObject*, int, int ARow, bool) { changed.push_back(ARow); };
    // Worked: checking row 3 alone grays node row 1, the first character of the picture. Toggling
    // a gray node checks its whole block. After ContractNode(5), rows 6 and 7 are hidden, yet
    // toggling the node still sets them, because the picture reads real rows.
    const struct {
        const char* name;
        int toggle;  // display row
        bool contractSecond;
        const char* states;
    } steps[] = {
        {"one row of three checked grays the node", 3, false, "?-x-----"},
        {"all three check it", 2, false, "?xx-----"},
        {"the last one", 4, false, "xxxx----"},
        {"one unchecked grays it again", 3, false, "?x-x----"},
        {"a gray node checks its whole block", 1, false, "xxxx----"},
        {"a contracted node reaches its hidden rows", 5, true, "xxxxxxx-"},
        {"and unchecks them", 5, false, "xxxx----"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.contractSecond) grid->ContractNode(5);
        changed.clear();
        EXPECT_TRUE(grid->ToggleCheckBox(2, s.toggle));
        // Boxes changed through grouping send no event; only the clicked box reports a change.
        EXPECT_EQ(changed, std::vector<int>{s.toggle}) << "only the clicked box reports a change";
        EXPECT_EQ(CheckPicture(*grid, 2), s.states) << zoz_checks::RowsPicture(*grid);
        EXPECT_TRUE(zoz_checks::GridInvariantHolds(*grid));
    }
    // Toggling the node's box leaves its contracted state as it was.
    EXPECT_TRUE(grid->GetNodeState(5)) << "the node stays contracted";
}

}  // namespace
