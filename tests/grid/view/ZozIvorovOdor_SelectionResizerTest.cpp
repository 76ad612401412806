// The handle at the selection's corner, dragged with real mouse events: the cells the drag reaches take the block
// it started from, repeated, and every other cell keeps its text, whatever the row selection, the smart clipboard,
// the fixed columns, the reading order or the hidden rows and columns.
#include "grid/base/UndoRedo.h"
#include "grid/data/ZozIvorovOdorChecks.h"
#include "grid/view/ColumnGridForm.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/LanguageScope.h"

#include <map>
#include <optional>
#include <string>

namespace {

using namespace TestHarness;
using zoz_checks::GridInvariantHolds;

// Columns 5 to 9 hold plain texts: no editor, no read-only column, no number a paste would continue as a series.
constexpr int FirstCol = 5, LastCol = 9, LastRow = 16;

class GridSelectionResizerTest : public ColumnGridForm {
protected:
    void SetUp() override
    {
        ColumnGridForm::SetUp();
        Grid->SetOptions(Grid->Options() | goEditing | goRangeSelect);
        Grid->SetSelectionRectangle(true);
        Grid->SetSelectionResizer(true);
        for (int r = 1; r <= LastRow + 2; ++r)
            for (int c = FirstCol; c <= LastCol; ++c) Grid->SetCells(c, r, Name(c, r));
        ProcessEvents();
    }
    static std::string Name(int c, int r) { return "c" + std::to_string(c) + "r" + std::to_string(r); }

    // Every cell of the grid's top rows, by its real column and row.
    std::map<std::pair<int, int>, std::string> Texts()
    {
        std::map<std::pair<int, int>, std::string> texts;
        for (int r = 0; r <= LastRow + 2; ++r)
            for (int c = 0; c < Grid->ColCount(); ++c) texts[{c, r}] = Grid->Cells(c, r);
        return texts;
    }

    // Selects `from`, presses on its handle, drags to the centre of (col, row) and lets go there.
    void Drag(const TGridRect& from, int col, int row)
    {
        Grid->SetSelection(from);
        ProcessEvents();
        const TRect corner = Grid->CellRect(from.Right, from.Bottom);
        const bool rtl = Grid->UseRightToLeftAlignment();
        const int x = rtl ? corner.Left + 2 : corner.Right - 2, y = corner.Bottom - 2;
        MouseMove(Grid, x, y);
        ASSERT_EQ(Grid->MouseSelectMode(), msResize);
        MouseDown(Grid, mbLeft, x, y);
        const TPoint to = Centre(col, row);
        MouseMove(Grid, (x + to.X) / 2, (y + to.Y) / 2, ssLeft);
        MouseMove(Grid, to.X, to.Y, ssLeft);
        ProcessEvents();
        MouseUp(Grid, mbLeft, to.X, to.Y);
        ProcessEvents();
    }
};

struct TSettings {
    bool DisjunctRows, Smart;
    int FixedCols;
    bool RightToLeft;
};

std::string Describe(const TSettings& s)
{
    return std::string(s.DisjunctRows ? "disjunct rows" : "range") + (s.Smart ? ", smart" : ", plain") +
           ", fixed columns " + std::to_string(s.FixedCols) + (s.RightToLeft ? ", right to left" : "");
}

TEST_F(GridSelectionResizerTest, TheCellsTheDragReachesTakeTheBlockRepeated)
{
    struct TDrag {
        const char* What;
        TGridRect From;
        int ToCol, ToRow;
    };
    const TDrag drags[] = {
        {"a block grown both ways", {5, 3, 6, 4}, 8, 8},
        {"a row grown along", {5, 10, 7, 10}, 9, 10},
        {"a block grown down", {6, 12, 7, 13}, 7, 16},
    };
    for (const bool disjunct : {false, true})
        for (const bool smart : {false, true})
            for (const int fixed : {0, 1})
                for (const bool rtl : {false, true}) {
                    const TSettings s{disjunct, smart, fixed, rtl};
                    SCOPED_TRACE(Describe(s));
                    Grid->MouseActions()->SetDisjunctRowSelect(s.DisjunctRows);
                    Grid->Navigation()->SetAllowSmartClipboard(s.Smart);
                    Grid->SetFixedCols(s.FixedCols);
                    // Right to left takes effect in a Middle-East locale only.
                    std::optional<TLanguageScope> language;
                    if (s.RightToLeft) language.emplace("ar_EG.UTF-8");
                    Grid->SetBiDiMode(s.RightToLeft ? bdRightToLeft : bdLeftToRight);
                    ProcessEvents();
                    ASSERT_EQ(Grid->UseRightToLeftAlignment(), s.RightToLeft);
                    for (const TDrag& d : drags) {
                        SCOPED_TRACE(d.What);
                        const auto before = Texts();
                        Drag(d.From, d.ToCol, d.ToRow);
                        const TGridRect reached{d.From.Left, d.From.Top, d.ToCol, d.ToRow};
                        EXPECT_EQ(Grid->Selection(), reached);
                        const int w = d.From.Right - d.From.Left + 1, h = d.From.Bottom - d.From.Top + 1;
                        for (const auto& [at, was] : before) {
                            const auto [c, r] = at;
                            std::string want = was;
                            // Without the smart clipboard the block only goes back where it was.
                            if (s.Smart && c >= reached.Left && c <= reached.Right && r >= reached.Top &&
                                r <= reached.Bottom)
                                want =
                                    before.at({d.From.Left + (c - d.From.Left) % w, d.From.Top + (r - d.From.Top) % h});
                            EXPECT_EQ(Grid->Cells(c, r), want) << "cell " << c << ", " << r;
                        }
                        EXPECT_FALSE(Grid->EditDisable());
                        EXPECT_TRUE(GridInvariantHolds(*Grid));
                        // Put the texts back for the next drag.
                        for (const auto& [at, was] : before) Grid->SetCells(at.first, at.second, was);
                    }
                    if (s.Smart && s.DisjunctRows && s.FixedCols == 1) {
                        Grid->ClearRowSelect();
                        Drag(TGridRect{5, 3, 6, 4}, 8, 8);
                        Picture(s.RightToLeft ? "selection_resizer_block_rtl" : "selection_resizer_block");
                        for (int r = 3; r <= 8; ++r)
                            for (int c = 5; c <= 8; ++c) Grid->SetCells(c, r, Name(c, r));
                    }
                }
}

TEST_F(GridSelectionResizerTest, HiddenRowsAndColumnsKeepTheirTextsAndTheShownCellsTakeTheBlock)
{
    Grid->Navigation()->SetAllowSmartClipboard(true);
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    // Real row 6 and real column 7 lie inside the dragged area.
    Grid->HideRow(6);
    Grid->HideColumn(7);
    ProcessEvents();
    // Shown: columns 5, 6, 8, 9 at 5 to 8; rows 3 to 5, 7 to 9 at 3 to 8.
    const auto shownCol = [](int c) { return c < 7 ? c : c + 1; };
    const auto shownRow = [](int r) { return r < 6 ? r : r + 1; };
    Drag(TGridRect{5, 3, 6, 4}, 8, 8);
    EXPECT_EQ(Grid->Selection(), (TGridRect{5, 3, 8, 8}));
    Grid->UnHideColumnsAll();
    Grid->UnHideRowsAll();
    ProcessEvents();
    for (int r = 1; r <= LastRow; ++r)
        for (int c = FirstCol; c <= LastCol; ++c) {
            std::string want = Name(c, r);
            for (int sr = 3; sr <= 8; ++sr)
                for (int sc = 5; sc <= 8; ++sc)
                    if (shownCol(sc) == c && shownRow(sr) == r)
                        want = Name(shownCol(5 + (sc - 5) % 2), shownRow(3 + (sr - 3) % 2));
            EXPECT_EQ(Grid->Cells(c, r), want) << "cell " << c << ", " << r;
        }
    EXPECT_TRUE(GridInvariantHolds(*Grid));
}

TEST_F(GridSelectionResizerTest, TheFillLeavesTheUsersClipboardAndUndoesInOneStep)
{
    Grid->Navigation()->SetAllowSmartClipboard(true);
    auto* undo = new VAzaZezuZovaZovu(Form);
    Grid->SetUndoRedo(undo);
    undo->SetGrid(Grid);
    const auto before = Texts();
    // The text path of the paste and the grid's own cell format: each fills, neither touches the user's data.
    for (const bool cellFormat : {false, true}) {
        SCOPED_TRACE(cellFormat ? "cell format" : "text");
        Grid->Navigation()->SetAllowFmtClipboard(cellFormat);
        Clipboard()->SetAsText("the user's own text");
        Drag(TGridRect{5, 3, 6, 4}, 8, 6);
        EXPECT_EQ(Grid->Cells(7, 5), Name(5, 3)) << "the drag filled the cells it reached";
        EXPECT_EQ(Grid->Cells(8, 6), Name(6, 4));
        EXPECT_EQ(Clipboard()->AsText(), "the user's own text");
        EXPECT_FALSE(Clipboard()->HasFormat(RegisterClipboardFormat("TZozIvorovOdor Cells")));
        // One undo takes the whole fill back.
        ASSERT_TRUE(undo->CanUndo());
        undo->Undo();
        ProcessEvents();
        EXPECT_EQ(Texts(), before);
    }
    Grid->SetUndoRedo(nullptr);
}

}  // namespace
