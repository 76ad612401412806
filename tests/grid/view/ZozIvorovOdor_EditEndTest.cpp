// How an edit ends, for each editor family, driven with real keys and clicks: every way out of an editor ends the
// edit once, writes the value back once and validates it once (Escape puts the cell's text back; with AlwaysValidate
// the editors that close through the grid's cell change validate that unchanged text too); a scroll of the grid
// hides a special editor so that it never stands over another cell. A validation
// handler that throws leaves the grid painting and editable.
#include "grid/view/ColumnGridForm.h"
#include "grid/view/EditLink.h"
#include "grid/view/TextLink.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using namespace TestHarness;

// Counts the write-backs: every editor's value reaches the cell through SetEditText.
class TCountingGrid : public TVexColumnGrid {
public:
    using TVexColumnGrid::TVexColumnGrid;
    int Writes = 0;

protected:
    void SetEditText(int ACol, int ARow, const std::string& Value) override
    {
        ++Writes;
        TVexColumnGrid::SetEditText(ACol, ARow, Value);
    }
};

struct TCounts {
    int Ends = 0, Writes = 0, Validations = 0;
    bool operator==(const TCounts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TCounts& c)
{
    return out << "{ends " << c.Ends << ", writes " << c.Writes << ", validations " << c.Validations << "}";
}

// The ways an edit ends.
enum class TWayOut { Enter, Tab, ShiftTab, Escape, Down, ClickElsewhere, Scroll };

const char* NameOf(TWayOut way)
{
    switch (way) {
    case TWayOut::Enter: return "Enter";
    case TWayOut::Tab: return "Tab";
    case TWayOut::ShiftTab: return "Shift+Tab";
    case TWayOut::Escape: return "Escape";
    case TWayOut::Down: return "Down";
    case TWayOut::ClickElsewhere: return "click on another cell";
    case TWayOut::Scroll: return "scroll";
    }
    return "";
}

class EditEndTest : public ColumnGridForm {
protected:
    TVexColumnGrid* MakeGrid(TComponent* owner) override { return Counting = new TCountingGrid(owner); }
    void SetUp() override
    {
        ColumnGridForm::SetUp();
        Grid->SetOptions(Grid->Options() | goTabs);
        Grid->SetAlwaysValidate(true);
        Grid->OnEditingDone = [this](TObject*, int, int) { ++Seen.Ends; };
        Grid->OnCellValidate = [this](TObject*, int, int, std::string&, bool&) { ++Seen.Validations; };
        Link = new TTextLink(Form);
        Grid->SetEditLink(Link);
    }
    // Opens the editor of `kind` on cell (6, 4) with F2, changes its value with `change`, and answers what leaving
    // it by `way` did from there on.
    TCounts EndBy(TEditorType kind, const std::function<void()>& change, TWayOut way)
    {
        Grid->Columns()->Items(6)->SetEditor(kind);
        Grid->SetCells(6, 4, "12");
        Grid->SetTopRow(1);
        ClickCell(6, 4);
        Press(VK_F2);
        EXPECT_TRUE(Grid->EditMode());
        change();
        Seen = {};
        Counting->Writes = 0;
        Leave(way);
        return Counts();
    }
    // Every way out for one editor family: the counts each gives, and whether the edit is still open after it.
    struct TExpect {
        TWayOut Way;
        TCounts Counts;
        bool StaysOpen = false;
    };
    void CheckWaysOut(TEditorType kind, const std::function<void()>& change, const std::vector<TExpect>& ways)
    {
        for (const TExpect& e : ways) {
            SCOPED_TRACE(NameOf(e.Way));
            EXPECT_EQ(EndBy(kind, change, e.Way), e.Counts);
            EXPECT_EQ(Grid->EditMode(), e.StaysOpen);
            if (e.Way == TWayOut::Escape) EXPECT_EQ(Grid->Cells(6, 4), "12") << "Escape leaves the cell as it was";
            if (e.StaysOpen) {
                // Out by Escape, which neither writes nor validates.
                Press(VK_ESCAPE);
                Grid->HideInplaceEdit();
            }
            ProcessEvents();
        }
    }
    void Leave(TWayOut way)
    {
        switch (way) {
        case TWayOut::Enter: Press(VK_RETURN); break;
        case TWayOut::Tab: Press(VK_TAB); break;
        case TWayOut::ShiftTab: Press(VK_TAB, ssShift); break;
        case TWayOut::Escape: Press(VK_ESCAPE); break;
        case TWayOut::Down: Press(VK_DOWN); break;
        case TWayOut::ClickElsewhere: ClickCell(1, 2); break;
        case TWayOut::Scroll:
            Grid->SetTopRow(Grid->TopRow() + 3);
            ProcessEvents();
            break;
        }
    }
    TCounts Counts() const { return {Seen.Ends, Counting->Writes, Seen.Validations}; }

    TCountingGrid* Counting = nullptr;
    TTextLink* Link = nullptr;
    TCounts Seen;
};

// Ending, writing back and validating once; Escape from an editor that ends by its own key handling validates nothing.
const TCounts Once{1, 1, 1};
const TCounts Escaped{1, 1, 0};
// Escape from an editor that puts back the value it opened with: nothing is written.
const TCounts Unwritten{1, 0, 0};
const TCounts Nothing{0, 0, 0};

TEST_F(EditEndTest, TextEditEndsOnceByEachWayOutAndStaysOpenWhenTheGridScrolls)
{
    CheckWaysOut(edNormal, [this] { Type("7"); },
                 {{TWayOut::Enter, Once}, {TWayOut::Tab, Once}, {TWayOut::ShiftTab, Once},
                  {TWayOut::Escape, {1, 0, 1}}, {TWayOut::ClickElsewhere, Once}, {TWayOut::Scroll, Nothing, true}});
}

TEST_F(EditEndTest, ComboEndsOnceByEachWayOut)
{
    CheckWaysOut(edComboEdit, [this] { Type("7"); },
                 {{TWayOut::Enter, Once}, {TWayOut::Tab, Once}, {TWayOut::ShiftTab, Once}, {TWayOut::Escape, Once},
                  {TWayOut::ClickElsewhere, Once}, {TWayOut::Scroll, Once}});
}

TEST_F(EditEndTest, SpinEditEndsOnceByEachWayOut)
{
    // Escape shows the value the spin opened with again, and an unchanged value writes nothing.
    CheckWaysOut(edSpinEdit, [this] { Press(VK_PRIOR); },
                 {{TWayOut::Enter, Once}, {TWayOut::Tab, Once}, {TWayOut::ShiftTab, Once}, {TWayOut::Escape, Unwritten},
                  {TWayOut::ClickElsewhere, Once}, {TWayOut::Scroll, Once}});
}

TEST_F(EditEndTest, EditButtonEndsOnceByEachWayOut)
{
    CheckWaysOut(edEditBtn, [this] { Type("7"); },
                 {{TWayOut::Enter, Once}, {TWayOut::Tab, Once}, {TWayOut::ShiftTab, Once}, {TWayOut::Escape, Escaped},
                  {TWayOut::ClickElsewhere, Once}, {TWayOut::Scroll, Once}});
}

// Escape puts back the value the picker opened with (the cell's "12" is no date), which writes nothing.
TEST_F(EditEndTest, DatePickerEndsOnceByEachWayOut)
{
    CheckWaysOut(edDateEdit, [this] { Press(VK_UP); },
                 {{TWayOut::Enter, Once}, {TWayOut::Tab, Once}, {TWayOut::ShiftTab, Once}, {TWayOut::Escape, Unwritten},
                  {TWayOut::ClickElsewhere, Once}, {TWayOut::Scroll, Once}});
}

// Neither validates: the picker of date and time writes its value as it stands.
TEST_F(EditEndTest, DateAndTimePickerEndsOnceByEachWayOut)
{
    const TCounts unvalidated{1, 1, 0};
    CheckWaysOut(edDateTimeEdit, [this] { Press(VK_UP); },
                 {{TWayOut::Enter, unvalidated}, {TWayOut::Tab, Once}, {TWayOut::ShiftTab, Once},
                  {TWayOut::Escape, Unwritten}, {TWayOut::ClickElsewhere, Once}, {TWayOut::Scroll, Once}});
}

// The button writes nothing back (only its click changes the cell); the arrows and Escape leave it for the grid.
TEST_F(EditEndTest, PushButtonEndsOnceByEachWayOut)
{
    CheckWaysOut(edButton, [] {},
                 {{TWayOut::Escape, {1, 0, 0}}, {TWayOut::Down, {1, 0, 0}}, {TWayOut::ClickElsewhere, {1, 0, 1}},
                  {TWayOut::Scroll, {1, 0, 1}}});
    EXPECT_EQ(Grid->Cells(6, 4), "12");
}

TEST_F(EditEndTest, DropDownEndsOnceByEachWayOut)
{
    CheckWaysOut(edCalculatorDropDown, [this] { Type("7"); },
                 {{TWayOut::Enter, Once}, {TWayOut::Tab, Once}, {TWayOut::ShiftTab, Once}, {TWayOut::Escape, Once},
                  {TWayOut::ClickElsewhere, Once}, {TWayOut::Scroll, Once}});
}

TEST_F(EditEndTest, EditLinkEndsOnceByEachWayOut)
{
    CheckWaysOut(edCustom, [this] { Type("7"); },
                 {{TWayOut::Enter, Once}, {TWayOut::Tab, Once}, {TWayOut::ShiftTab, Once}, {TWayOut::Escape, Once},
                  {TWayOut::ClickElsewhere, Once}, {TWayOut::Scroll, Once}});
}

// The rich edit keeps Return for its text, and Tab opens it again on the next cell.
TEST_F(EditEndTest, RichEditEndsOnceByEachWayOutAndKeepsReturnForItsText)
{
    CheckWaysOut(edRichEdit, [this] { Type("7"); },
                 {{TWayOut::Enter, Nothing, true}, {TWayOut::Tab, Once, true}, {TWayOut::ShiftTab, Once, true},
                  {TWayOut::ClickElsewhere, Once}, {TWayOut::Scroll, Once}});
}

// Left at the start of the text and Right at its end leave the editor for the cell beside it; the caret counts
// characters, so a text with letters outside ASCII walks out at its end as well.
TEST_F(EditEndTest, CursorKeysWalkOutAtEitherEndOfTheText)
{
    Grid->Navigation()->SetCursorWalkEditor(true);
    const struct {
        const char* name;
        TEditorType kind;
    } editors[] = {{"text edit", edNormal}, {"combo", edComboEdit}, {"edit button", edEditBtn}};
    for (const auto& e : editors) {
        SCOPED_TRACE(e.name);
        for (const char* text : {"12", "K\xC3\xA4se"}) {
            SCOPED_TRACE(text);
            const auto walk = [&](uint16_t caretKey, uint16_t arrow) {
                Grid->Columns()->Items(6)->SetEditor(e.kind);
                Grid->SetCells(6, 4, text);
                ClickCell(6, 4);
                Press(VK_F2);
                EXPECT_TRUE(Grid->EditMode());
                Press(caretKey);
                Press(arrow);
                return Grid->Col();
            };
            EXPECT_EQ(walk(VK_END, VK_RIGHT), 7);
            EXPECT_EQ(walk(VK_HOME, VK_LEFT), 5);
            EXPECT_EQ(Grid->Cells(6, 4), text);
        }
    }
}

// A refused value asks once: the key that was refused is not validated again as a character.
TEST_F(EditEndTest, RefusedEnterIsValidatedOnce)
{
    Grid->OnCellValidate = [this](TObject*, int, int, std::string&, bool& valid) {
        ++Seen.Validations;
        valid = false;
    };
    EndBy(edNormal, [this] { Type("7"); }, TWayOut::Enter);
    EXPECT_EQ(Seen.Validations, 1);
    EXPECT_TRUE(Grid->EditMode()) << "the refused value stays in the editor";
    EXPECT_EQ(Grid->Cells(6, 4), "12");
}

TEST_F(EditEndTest, ValidationHandlerThatThrowsLeavesTheGridPaintingAndEditable)
{
    bool refuse = true;
    Grid->OnCellValidate = [&](TObject*, int, int, std::string&, bool&) {
        if (refuse) throw Exception("no");
    };
    std::vector<std::string> reported;
    TApplication* app = Application;
    const auto savedHandler = app->OnException;
    app->OnException = [&](TObject*, const std::exception& e) { reported.push_back(e.what()); };
    EndBy(edNormal, [this] { Type("7"); }, TWayOut::Enter);
    EndBy(edSpinEdit, [this] { Press(VK_PRIOR); }, TWayOut::Tab);
    app->OnException = savedHandler;
    EXPECT_FALSE(reported.empty());
    EXPECT_EQ(Grid->UpdateCount(), 0) << "painting goes on";
    EXPECT_NE(Grid->EditPhase(), TEditPhase::Validating);

    refuse = false;
    Grid->Columns()->Items(6)->SetEditor(edNormal);
    ClickCell(6, 5);
    Press(VK_F2);
    ASSERT_TRUE(Grid->EditMode());
    Type("34");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 5), "34");
    Picture("edit_after_throwing_validation");
}

}  // namespace
