// Operations on the columns a user chose, and blocks placed from a shown column on, beside a hidden column: the
// selection and the column flags count shown columns, the cells live at real ones.
#include "grid/data/GridDropTarget.h"

#include "ZozIvorovOdorChecks.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr TColor Marked = 0x00C0FF;

class HiddenColumnsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHarness::EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(50, 50, 820, 300);
        From = NewGrid(10);
        To = NewGrid(420);
        TestHarness::ShowAndActivate(Form);
    }
    void TearDown() override
    {
        delete Form;
        TestHarness::MouseLeave();
        TestHarness::ProcessEvents();
    }

    // Real columns x (fixed), a to f; a header row and three rows: "c1" is column c's first row. Every normal
    // cell carries a colour, so a cell's properties show whether they went.
    TZozIvorovOdor* NewGrid(int left)
    {
        auto* g = new TZozIvorovOdor(Form);
        g->SetParent(Form);
        g->SetBounds(left, 10, 390, 260);
        g->SetColCount(7);
        g->SetRowCount(4);
        for (int c = 0; c < 7; ++c) g->SetColWidths(c, 50);
        g->Navigation()->SetAllowClipboardAlways(true);
        return g;
    }
    void Fill(TZozIvorovOdor& g)
    {
        for (int c = 0; c < 7; ++c) {
            const std::string name = c == 0 ? "x" : std::string(1, char('a' + c - 1));
            g.SetCells(c, 0, name);
            for (int r = 1; r < 4; ++r) {
                g.SetCells(c, r, name + std::to_string(r));
                if (c > 0) g.SetColors(c, r, Marked);
            }
        }
    }

    // Presses on a shown cell of From and drags to a shown cell of To, where it lets go.
    void MouseDrag(int fromCol, int fromRow, int toCol, int toRow)
    {
        const auto middle = [](TZozIvorovOdor* g, int c, int r) {
            const TRect rc = g->CellRect(c, r);
            return TPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
        };
        const TPoint start = middle(From, fromCol, fromRow), at = middle(To, toCol, toRow);
        TestHarness::MouseDown(From, mbLeft, start.X, start.Y);
        TestHarness::RunLater([=, this] {
            TestHarness::DragOver(To, at.X - 3, at.Y);
            TestHarness::DropAt(To, at.X, at.Y);
        });
        TestHarness::MouseMove(From, start.X + 10, start.Y + 2, ssLeft);
        TestHarness::ProcessEvents();
    }

    TForm* Form = nullptr;
    TZozIvorovOdor* From = nullptr;
    TZozIvorovOdor* To = nullptr;
};

// Every real column left to right: its header, "h" when hidden, and its rows 1 to lastRow, "*" after a cell with
// properties.
std::string Columns(TZozIvorovOdor& g, int lastRow = 3)
{
    std::string s;
    for (int c = 0; c < g.TotalColCount(); ++c) {
        s += (c ? " | " : "") + g.Cells(c, 0) + (g.IsHiddenColumn(c) ? " h:" : ":");
        for (int r = 1; r <= lastRow; ++r) s += " " + g.Cells(c, r) + (g.HasCellProperties(c, r) ? "*" : "");
    }
    return s;
}

enum class TOp { RemoveSelected, RemoveUnSelected, Clear, Cut, CutCells, DragMove };

TEST_F(HiddenColumnsTest, ColumnOperationsActOnTheChosenColumnsOnly)
{
    // hidden: the real column hidden; shown: the chosen columns as the user sees them (a range, or flagged
    // columns); chosen: their letters. A range covers rows 1 and 2; flagged columns are whole columns.
    struct THidden {
        const char* name;
        int hidden;
        int left, right;
        const char* chosen;
    };
    const THidden places[] = {
        {"hidden left of the choice", 2, 2, 3, "cd"},  // shown x a c d e f
        {"hidden inside the choice", 4, 3, 4, "ce"},   // shown x a b c e f
        {"hidden right of the choice", 5, 3, 4, "cd"}, // shown x a b c d f
    };
    const struct {
        const char* name;
        TOp op;
        bool flags;
    } ops[] = {
        {"RemoveSelectedCols, range", TOp::RemoveSelected, false},
        {"RemoveSelectedCols, flagged columns", TOp::RemoveSelected, true},
        {"RemoveUnSelectedCols, range", TOp::RemoveUnSelected, false},
        {"RemoveUnSelectedCols, flagged columns", TOp::RemoveUnSelected, true},
        {"ClearSelection, range", TOp::Clear, false},
        {"ClearSelection, flagged columns", TOp::Clear, true},
        {"CutSelectionToClipboard, range", TOp::Cut, false},
        {"CutSelectionToClipboard, flagged columns", TOp::Cut, true},
        {"CutSelectionToClipboard, range, grid cells", TOp::CutCells, false},
        {"move drag out of the grid, range", TOp::DragMove, false},
    };
    for (const auto& op : ops)
        for (const THidden& place : places) {
            SCOPED_TRACE(std::string(op.name) + ", " + place.name);
            delete From;
            From = NewGrid(10);
            TestHarness::ProcessEvents();
            To->Clear();
            Fill(*From);
            From->MouseActions()->SetDisjunctColSelect(op.flags);
            From->Navigation()->SetAllowFmtClipboard(op.op == TOp::CutCells);
            From->HideColumn(place.hidden);
            From->SetSelection(TGridRect{place.left, 1, place.right, 2});
            if (op.flags) {
                From->SetColSelect(place.left, true);
                From->SetColSelect(place.right, true);
            }

            switch (op.op) {
            case TOp::RemoveSelected: From->RemoveSelectedCols(); break;
            case TOp::RemoveUnSelected: From->RemoveUnSelectedCols(); break;
            case TOp::Clear: From->ClearSelection(); break;
            case TOp::Cut:
            case TOp::CutCells: From->CutSelectionToClipboard(); break;
            case TOp::DragMove:
                From->DragDropSettings()->SetOleDropSource(true);
                To->DragDropSettings()->SetOleDropTarget(true);
                MouseDrag(place.left, 1, 1, 1);
                break;
            }

            // The same picture built from the letters: what the operation takes away, and what stays as it was.
            const std::string chosen = place.chosen;
            const std::string hidden(1, char('a' + place.hidden - 1));
            std::string expected;
            for (int c = 0; c < 7; ++c) {
                const std::string name = c == 0 ? "x" : std::string(1, char('a' + c - 1));
                const bool isChosen = chosen.find(name) != std::string::npos;
                if (op.op == TOp::RemoveSelected && isChosen) continue;
                if (op.op == TOp::RemoveUnSelected && c > 0 && !isChosen && name != hidden) continue;
                // A flagged column is emptied below its header; a range in its own rows.
                const auto emptied = [&](int r) {
                    if (!isChosen || op.op == TOp::RemoveSelected || op.op == TOp::RemoveUnSelected) return false;
                    return (op.flags && r > 0) || r == 1 || r == 2;
                };
                // Clearing, a cut of flagged columns and a cut in the grid-cells format take the properties too;
                // a text cut of a range leaves them.
                const bool propsGone = op.op != TOp::Cut || op.flags;
                expected += (expected.empty() ? "" : " | ") + (emptied(0) ? "" : name) + (name == hidden ? " h:" : ":");
                for (int r = 1; r < 4; ++r)
                    expected += " " + (emptied(r) ? "" : name + std::to_string(r)) +
                                (c > 0 && !(emptied(r) && propsGone) ? "*" : "");
            }
            EXPECT_EQ(Columns(*From), expected);
            EXPECT_TRUE(zoz_checks::GridInvariantHolds(*From));

            const std::string first = chosen.substr(0, 1), second = chosen.substr(1, 1);
            if (op.op == TOp::Cut || op.op == TOp::CutCells) {
                // The clipboard holds the chosen columns and nothing of the hidden one.
                const std::string text = Clipboard()->AsText();
                EXPECT_NE(text.find(first + "1\t" + second + "1"), std::string::npos) << text;
                EXPECT_EQ(text.find(hidden + "1"), std::string::npos) << text;
            }
            if (op.op == TOp::DragMove) {
                EXPECT_EQ(To->Cells(1, 1), first + "1");
                EXPECT_EQ(To->Cells(2, 1), second + "1");
                EXPECT_EQ(To->Cells(2, 2), second + "2");
            }
        }
}

// Flagged rows or columns cut, or cleared, beside hidden column c with a footer row: only what the copy holds is
// emptied, so the paste of the cut at the first emptied cell gives every cell back.
TEST_F(HiddenColumnsTest, DisjunctCutsAndClearsEmptyOnlyWhatTheCopyHolds)
{
    const struct {
        const char* name;
        bool rows, cut;
    } cases[] = {{"cut of flagged rows", true, true},
                 {"clear of flagged rows", true, false},
                 {"cut of flagged columns", false, true},
                 {"clear of flagged columns", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delete From;
        From = NewGrid(10);
        Fill(*From);
        From->SetFixedFooters(1);  // row 3
        From->HideColumn(3);       // c: shown x a b d e f
        From->MouseActions()->SetDisjunctRowSelect(c.rows);
        From->MouseActions()->SetDisjunctColSelect(!c.rows);
        if (c.rows) {
            From->SetRowSelect(1, true);
            From->SetRowSelect(2, true);
        } else {
            From->SetColSelect(2, true);  // b
            From->SetColSelect(3, true);  // d
        }
        std::vector<std::vector<std::string>> before(From->TotalColCount());
        for (int col = 0; col < From->TotalColCount(); ++col)
            for (int r = 0; r < From->RowCount(); ++r) before[col].push_back(From->Cells(col, r));

        if (c.cut)
            From->CutSelectionToClipboard();
        else
            From->ClearSelection();
        for (int col = 0; col < From->TotalColCount(); ++col)
            for (int r = 0; r < From->RowCount(); ++r) {
                const std::string name(1, char('a' + col - 1));
                const bool copied = r >= 1 && r <= 2 && col != 0 && col != 3 && (c.rows || name == "b" || name == "d");
                EXPECT_EQ(From->Cells(col, r), copied ? "" : before[col][r]) << "real column " << col << ", row " << r
                                                                          << "\n" << Columns(*From);
            }
        EXPECT_TRUE(From->HasCellProperties(3, 1)) << "the hidden column keeps its cells whole";
        if (!c.cut) continue;

        From->SetSelection(TGridRect{c.rows ? 1 : 2, 1, c.rows ? 1 : 2, 1});
        From->PasteSelectionFromClipboard();
        for (int col = 0; col < From->TotalColCount(); ++col)
            for (int r = 0; r < From->RowCount(); ++r)
                EXPECT_EQ(From->Cells(col, r), before[col][r]) << "pasted back: real column " << col << ", row " << r;
    }
}

TEST_F(HiddenColumnsTest, GridCellBlocksLandOnTheShownColumnsFromTheTargetOn)
{
    // The block "1.1 1.2 / 2.1 2.2", its second column coloured, pasted or dropped on the target's shown column 1,
    // row 1.
    const struct {
        const char* name;
        int hidden;
        const char* columns;
    } places[] = {
        {"hidden column inside the block's width", 2, "x: x1 x2 | a: 1.1 2.1 | b h: b1 b2 | c: 1.2* 2.2* | d: d1 d2"},
        {"hidden column left of the target", 1, "x: x1 x2 | a h: a1 a2 | b: 1.1 2.1 | c: 1.2* 2.2* | d: d1 d2"},
    };
    for (const bool drop : {false, true})
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(drop ? "OLE drop, " : "paste, ") + place.name);
            To->Clear();
            To->UnHideColumnsAll();
            To->SetColCount(5);
            for (int c = 0; c < 5; ++c) {
                const std::string name = c == 0 ? "x" : std::string(1, char('a' + c - 1));
                To->SetCells(c, 0, name);
                for (int r = 1; r < 3; ++r) To->SetCells(c, r, name + std::to_string(r));
            }
            To->HideColumn(place.hidden);
            From->Clear();
            From->Navigation()->SetAllowFmtClipboard(true);
            for (int r = 1; r < 3; ++r)
                for (int c = 1; c < 3; ++c) From->SetCells(c, r, std::to_string(r) + "." + std::to_string(c));
            From->SetColors(2, 1, Marked);
            From->SetColors(2, 2, Marked);
            From->SetSelection(TGridRect{1, 1, 2, 2});

            if (drop) {
                From->DragDropSettings()->SetOleDropSource(true);
                From->DragDropSettings()->SetOleCopyAlways(true);
                To->DragDropSettings()->SetOleDropTarget(true);
                MouseDrag(1, 1, 1, 1);
            } else {
                From->CopySelectionToClipboard();
                To->Navigation()->SetAllowFmtClipboard(true);
                To->SetSelection(TGridRect{1, 1, 1, 1});
                To->PasteSelectionFromClipboard();
            }

            EXPECT_EQ(Columns(*To, 2), place.columns);
        }
}

}  // namespace
