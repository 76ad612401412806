/*
 * Checks the grid's option objects: the search footer, navigation, mouse actions, the partner
 * grid, row bands, focus helper and the spell-check hooks. Most tests attach a counting handler to
 * OnChange, call setters, and pin down which writes notify and which stay silent. They also pin
 * down how Assign copies some fields, leaves others at the target's own values, and fires nothing.
 * The spell-check tests run CheckCellText with a subclass whose hooks correct or mark a single
 * word.
 */
#include "grid/base/GridOptions.h"

#include "grid/base/SpellCheck.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

namespace {
// Counts calls to the handler it hands out; the handler captures this, so the counter must outlive
// the object that holds it.
struct TEventCount {
    int Count = 0;
    TNotifyEvent Handler()
    {
        return [this](TObject*) { ++Count; };
    }
};
}  // namespace

TEST(SearchFooter, StartsWithItsDefaultsAndTextsWhenDesigned)
{
    // The second argument picks the designed state: only then are the captions and hints filled
    // with their default texts, while a loaded footer starts with empty captions.
    const TSearchFooter designed(nullptr, true);
    EXPECT_EQ(designed.FindPrevCaption(), "Find &previous");
    EXPECT_EQ(designed.FindNextCaption(), "Find &next");
    EXPECT_EQ(designed.MatchCaseCaption(), "Match case");
    EXPECT_EQ(designed.HighLightCaption(), "Highlight");
    EXPECT_EQ(designed.HintClose(), "Close");
    EXPECT_EQ(designed.HintFindNext(), "Find next occurrence");
    EXPECT_EQ(designed.HintFindPrev(), "Find previous occurrence");
    EXPECT_EQ(designed.HintHighlight(), "Highlight occurrences");
    const TSearchFooter loaded(nullptr, false);
    EXPECT_EQ(loaded.FindNextCaption(), "");
    EXPECT_EQ(loaded.Color(), clWhite);
    EXPECT_EQ(loaded.ColorTo(), clBtnFace);
    EXPECT_EQ(loaded.SearchColumn(), -1);
    EXPECT_TRUE(loaded.AutoSearch());
    EXPECT_TRUE(loaded.ShowClose());
    EXPECT_FALSE(loaded.Visible());
}

TEST(SearchFooter, ReportsChangesAsEachSetterSays)
{
    TSearchFooter footer(nullptr, false);
    TEventCount changes;
    footer.OnChange = changes.Handler();
    // SetShowFindNext(true) and SetVisible(false) repeat the current values and stay silent,
    // whereas SetShowClose reports even an unchanged value; each setter has its own rule.
    footer.SetShowFindNext(true);  // unchanged: nothing
    footer.SetVisible(false);
    EXPECT_EQ(changes.Count, 0);
    footer.SetShowClose(true);  // unchanged, still reported
    EXPECT_EQ(changes.Count, 1);
    // Four reporting writes (find-next, colour, close hint and font) bring the count from 1 to 5;
    // afterwards the footer's font reads the given name.
    footer.SetShowFindNext(false);
    footer.SetColor(clRed);
    footer.SetHintClose("x");
    TFont font;
    font.SetName("Tahoma");
    footer.SetFont(&font);
    EXPECT_EQ(changes.Count, 5);
    EXPECT_EQ(footer.Font()->Name(), "Tahoma");
    // Search column and last search are written without any OnChange call.
    footer.SetSearchColumn(3);
    footer.SetLastSearch("abc");
    EXPECT_EQ(changes.Count, 5);
}

TEST(SearchFooter, AssignCopiesAllButTheSearchState)
{
    TSearchFooter source(nullptr, true);
    source.SetColor(clRed);
    source.SetVisible(true);
    source.SetAutoSearch(false);
    source.SetSearchFixedCells(true);
    source.SetLastSearch("abc");
    source.SetSearchColumn(4);
    source.Font()->SetName("Tahoma");
    TSearchFooter target(nullptr, false);
    TEventCount changes;
    target.OnChange = changes.Handler();
    // Assign copies colour, visibility, captions, search column and font without firing OnChange,
    // but leaves AutoSearch, SearchFixedCells and LastSearch at the target's own values.
    target.Assign(&source);
    EXPECT_EQ(changes.Count, 0);
    EXPECT_EQ(target.Color(), clRed);
    EXPECT_TRUE(target.Visible());
    EXPECT_EQ(target.FindNextCaption(), "Find &next");
    EXPECT_EQ(target.SearchColumn(), 4);
    EXPECT_EQ(target.Font()->Name(), "Tahoma");
    EXPECT_TRUE(target.AutoSearch());
    EXPECT_FALSE(target.SearchFixedCells());
    EXPECT_EQ(target.LastSearch(), "");
    TBands other;
    // TBands is an unrelated options class, so Assign ignores it and the target stays red.
    target.Assign(&other);  // another class: nothing
    EXPECT_EQ(target.Color(), clRed);
}

TEST(Navigation, DefaultsAdvanceAutoAndAssign)
{
    TNavigation nav;
    EXPECT_TRUE(nav.AdvanceOnEnterLoop());
    EXPECT_TRUE(nav.AllowClipboardRowGrow());
    EXPECT_TRUE(nav.SkipFixedCells());
    EXPECT_TRUE(nav.CopyHTMLTagsToClipboard());
    EXPECT_FALSE(nav.AllowClipboardShortCuts());
    EXPECT_EQ(nav.HomeEndKey(), heFirstLastColumn);
    TEventCount changes;
    nav.OnChange = changes.Handler();
    // SetAdvanceAuto(true) also turns AdvanceOnEnter on, turning it off again leaves
    // AdvanceOnEnter as it is, and neither write notifies.
    nav.SetAdvanceAuto(true);
    EXPECT_TRUE(nav.AdvanceOnEnter());
    nav.SetAdvanceAuto(false);
    EXPECT_TRUE(nav.AdvanceOnEnter()) << "turning it off leaves AdvanceOnEnter";
    EXPECT_EQ(changes.Count, 0);
    // adLeftRight is the starting direction, so setting it is silent; the next two writes each
    // report one change.
    nav.SetAdvanceDirection(adLeftRight);
    EXPECT_EQ(changes.Count, 0);
    nav.SetAdvanceDirection(adTopBottom);
    nav.SetAdvanceInsert(true);
    EXPECT_EQ(changes.Count, 2);

    TNavigation source;
    source.SetTabAdvanceDirection(adTopBottomInCol);
    source.SetKeepScrollOnSort(true);
    source.SetHomeEndKey(heFirstLastCell);
    source.SetAllowCtrlEnter(false);
    // Assign copies tab direction, Home/End mode and Ctrl+Enter, and takes the source's
    // AdvanceDirection and AdvanceInsert. It leaves KeepScrollOnSort false and fires nothing, and
    // the OnChange handler itself stays in place.
    nav.Assign(&source);
    EXPECT_EQ(nav.TabAdvanceDirection(), adTopBottomInCol);
    EXPECT_EQ(nav.HomeEndKey(), heFirstLastCell);
    EXPECT_FALSE(nav.AllowCtrlEnter());
    EXPECT_FALSE(nav.KeepScrollOnSort());
    EXPECT_EQ(nav.AdvanceDirection(), adLeftRight);
    EXPECT_EQ(changes.Count, 2);
    nav.SetAdvanceInsert(false);
    EXPECT_EQ(changes.Count, 2) << "Assign copied AdvanceInsert false already";
    nav.SetAdvanceDirection(adTopBottom);
    EXPECT_EQ(changes.Count, 3) << "the handler survives Assign";
}

TEST(MouseActions, WritesThatActOnTheGrid)
{
    TMouseActions mouse;
    EXPECT_TRUE(mouse.PreciseNodeClick());
    EXPECT_TRUE(mouse.AutoSizeColOnDblClick());
    TEventCount invalidates, disables, changes;
    mouse.OnInvalidate = invalidates.Handler();
    mouse.OnDisableEdit = disables.Handler();
    mouse.OnChange = changes.Handler();
    // This setter invalidates the grid once and copies its value into DisjunctRowSelect; after
    // turning it on, CheckAllCheck reads true as well.
    mouse.SetHotmailRowSelect(false);
    EXPECT_EQ(invalidates.Count, 1);
    EXPECT_FALSE(mouse.DisjunctRowSelect());
    mouse.SetHotmailRowSelect(true);
    EXPECT_TRUE(mouse.DisjunctRowSelect());
    EXPECT_TRUE(mouse.CheckAllCheck());
    // The false and then true writes give a single OnDisableEdit call between them.
    mouse.SetEditOnDblClickOnly(false);
    mouse.SetEditOnDblClickOnly(true);
    EXPECT_EQ(disables.Count, 1);
    // Two wheel-action writes give one OnChange call.
    mouse.SetWheelAction(waMoveSelection);
    mouse.SetWheelAction(waScroll);
    EXPECT_EQ(changes.Count, 1);

    // At run time the three disjunct selections may all be on; while designed they exclude each other.
    mouse.SetDisjunctColSelect(true);
    // At run time the three disjunct selections may all be on together.
    mouse.SetDisjunctCellSelect(true);
    EXPECT_TRUE(mouse.DisjunctRowSelect() && mouse.DisjunctColSelect() && mouse.DisjunctCellSelect());
    // Once OnIsDesigning answers true, turning one disjunct selection on clears the other two.
    mouse.OnIsDesigning = [](TObject*, bool& designing) { designing = true; };
    mouse.SetDisjunctColSelect(true);
    EXPECT_FALSE(mouse.DisjunctRowSelect());
    EXPECT_FALSE(mouse.DisjunctCellSelect());
}

TEST(MouseActions, AssignLeavesTheGridActingSettings)
{
    TMouseActions source;
    source.SetRowSelect(true);
    source.SetWheelIncrement(3);
    source.SetSizeFixedRow(true);
    source.SetHotmailRowSelect(true);
    source.SetEditOnDblClickOnly(true);
    source.SetFixedComboValues(TStringList{"a", "b"});
    TMouseActions target;
    // Assign copies RowSelect, WheelIncrement and DisjunctRowSelect. It leaves SizeFixedRow, the
    // row-select flag set on the source, EditOnDblClickOnly and the fixed combo values at the
    // target's defaults.
    target.Assign(&source);
    EXPECT_TRUE(target.RowSelect());
    EXPECT_EQ(target.WheelIncrement(), 3);
    EXPECT_TRUE(target.DisjunctRowSelect());
    EXPECT_FALSE(target.SizeFixedRow());
    EXPECT_FALSE(target.HotmailRowSelect());
    EXPECT_FALSE(target.EditOnDblClickOnly());
    EXPECT_EQ(target.FixedComboValues().Count(), 0);
}

TEST(SyncGrid, RefusesItsOwnerAsPartner)
{
    TestHarness::EnsureApplication();
    TStringGrid owner(nullptr), partner(nullptr);
    // A TSyncGrid made with a grid as its owner refuses that grid as its partner: SetGrid leaves
    // the partner null, and only the other grid is accepted.
    TSyncGrid sync(&owner);
    sync.SetGrid(&owner);
    EXPECT_EQ(sync.Grid(), nullptr);
    sync.SetGrid(&partner);
    EXPECT_EQ(sync.Grid(), &partner);
    TSyncGrid source(nullptr);
    source.SetGrid(&owner);
    source.SetMoveRow(true);
    // The source points at the owner; Assign still copies MoveRow but keeps the earlier partner.
    sync.Assign(&source);
    EXPECT_TRUE(sync.MoveRow());
    EXPECT_EQ(sync.Grid(), &partner) << "the owner is refused through Assign too";
}

TEST(Bands, KeepTheirTotalLengthAndReportOnlyWhileActive)
{
    TBands bands;
    EXPECT_EQ(bands.PrimaryColor(), clInfoBk);
    EXPECT_EQ(bands.SecondaryColor(), clWindow);
    EXPECT_EQ(bands.TotalLength(), 2);
    TEventCount changes;
    bands.OnChange = changes.Handler();
    // While inactive, colour and length writes change TotalLength but do not notify; after
    // SetSecondaryLength(3) the total is 4, so the primary length is 1.
    bands.SetPrimaryColor(clRed);
    bands.SetSecondaryLength(3);
    EXPECT_EQ(bands.TotalLength(), 4);
    EXPECT_EQ(changes.Count, 0);
    // SetActive(true) reports, and so does SetPrimaryLength while active, giving 2.
    bands.SetActive(true);
    bands.SetPrimaryLength(2);
    EXPECT_EQ(changes.Count, 2);
    TBands source;
    source.SetPrimaryLength(2);
    source.SetSecondaryLength(5);
    // Assign takes lengths 2 and 5 (a total of 7) and Active false from the source, without
    // notifying.
    bands.Assign(&source);
    EXPECT_EQ(bands.TotalLength(), 7);
    EXPECT_FALSE(bands.Active());
    EXPECT_EQ(changes.Count, 2);
}

TEST(FocusHelper, AssignCopiesEnabled)
{
    TFocusHelper source, target;
    source.SetEnabled(true);
    target.Assign(&source);
    EXPECT_TRUE(target.Enabled());
}

namespace {
// A checker that upper-cases and marks "teh".
class TShoutingChecker : public TZozIvorovOdorCheck {
public:
    using TZozIvorovOdorCheck::TZozIvorovOdorCheck;
    // Correct replaces the one misspelt word and MarkError wraps it in error tags; any other text
    // passes through unchanged.
    std::string Correct(int, int, const std::string& s) override { return s == "teh" ? "the" : s; }
    std::string MarkError(int, int, const std::string& s) override { return s == "teh" ? "<E>teh</E>" : s; }
};
}  // namespace

TEST(SpellCheck, TheBaseCheckerChangesNothing)
{
    // The base checker starts with every switch off, and its hooks leave the text as it is, so
    // CheckCellText reports the cell as fine.
    TZozIvorovOdorCheck checker(nullptr);
    EXPECT_FALSE(checker.GotoCell() || checker.AutoCorrect() || checker.AutoMarkError() || checker.UseCorrect() ||
                 checker.UseMarkError());
    checker.SetUseCorrect(true);
    checker.SetUseMarkError(true);
    std::string text = "teh";
    EXPECT_TRUE(CheckCellText(&checker, 1, 1, text));
    EXPECT_EQ(text, "teh");
    // A null checker is accepted and also reports the text as fine.
    EXPECT_TRUE(CheckCellText(nullptr, 1, 1, text));
}

TEST(SpellCheck, SwitchesChooseTheHooks)
{
    TShoutingChecker checker(nullptr);
    std::string text = "teh";
    // With every switch off no hook runs and the text counts as good.
    EXPECT_TRUE(CheckCellText(&checker, 0, 0, text)) << "all switches off";
    checker.SetUseMarkError(true);
    // UseMarkError alone makes the check fail and marks the word.
    EXPECT_FALSE(CheckCellText(&checker, 0, 0, text));
    EXPECT_EQ(text, "<E>teh</E>");
    text = "teh";
    checker.SetUseCorrect(true);
    // With both switches on, the text comes back corrected rather than marked.
    EXPECT_FALSE(CheckCellText(&checker, 0, 0, text));
    EXPECT_EQ(text, "the");
}
