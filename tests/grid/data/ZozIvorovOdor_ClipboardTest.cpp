// The grid's clipboard through the layer's clipboard: blocks as text in and out, cells with their properties between
// grids, rich text, the HTML copy, smart pastes, cuts, and blocks from other programs.
#include "ExchangeTestSupport.h"
#include "NamedCells.h"
#include "ZozIvorovOdorChecks.h"
#include "grid/base/UndoRedo.h"
#include "grid/data/RtfText.h"
#include "grid/data/GridStreamIO.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace exchange_test;

// Reaches the grid's paste internals and records the pasted rectangles.
class TClipGrid : public TZozIvorovOdor {
public:
    using TZozIvorovOdor::PasteTextAt;
    using TZozIvorovOdor::TZozIvorovOdor;
    struct TPasted {
        TPoint TopLeft;
        TRect Rect;
    };
    std::vector<TPasted> Pasted;

protected:
    void CellsPasted(TPoint TopLeft, const TRect& Rect, TClipOperation Op) override
    {
        Pasted.push_back({TopLeft, Rect});
        TZozIvorovOdor::CellsPasted(TopLeft, Rect, Op);
    }
};

std::unique_ptr<TClipGrid> Grid(int cols, int rows)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TClipGrid>(nullptr);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetOptions(grid->Options() | goEditing);
    return grid;
}

void Select(TZozIvorovOdor& g, int l, int t, int r, int b) { g.SetSelection(TGridRect{l, t, r, b}); }

// Rows of cells as "a|b" lines, for messages that show the grid.
std::string Dump(TZozIvorovOdor& g)
{
    std::string s;
    for (int r = 0; r < g.RowCount(); ++r) {
        for (int c = 0; c < g.ColCount(); ++c) s += (c ? "|" : "") + g.Cells(c, r);
        s += "\n";
    }
    return s;
}

TEST(GridClipboard, CopiedBlockIsTabsAndLineBreaks)
{
    auto g = Grid(3, 3);
    g->SetCells(0, 0, "a");
    g->SetCells(1, 0, "b");
    g->SetCells(0, 1, "c");
    g->SetCells(1, 1, "d");
    const struct { const char* name; TGridRect rect; const char* text; } cases[] = {
        {"two rows", {0, 0, 1, 1}, "a\tb\r\nc\td\r\n"},
        {"one row", {0, 0, 1, 0}, "a\tb"},
        {"one cell", {1, 1, 1, 1}, "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g->SetSelection(c.rect);
        g->CopySelectionToClipboard();
        EXPECT_EQ(Clipboard()->AsText(), c.text);
        EXPECT_EQ(g->ClipLastOp(), coCopy);
        EXPECT_EQ(g->ClipTopLeft(), (TPoint{c.rect.Left, c.rect.Top}));
    }
}

TEST(GridClipboard, PastedTextFillsCellsAndCountsFields)
{
    auto g = Grid(4, 4);
    int rows = 0, cols = 0;
    EXPECT_EQ(g->PasteTextAt(1, 1, rows, cols, "a\tb\r\nc\td\r\n"), 5);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(Dump(*g), "|||\n|a|b|\n|c|d|\n|||\n");
    ASSERT_FALSE(g->Pasted.empty());
    EXPECT_EQ(g->Pasted.back().Rect, (TRect{1, 1, 2, 2}));

    // Lines that end in LF alone, as other programs on this system write them.
    auto h = Grid(2, 2);
    h->PasteTextAt(0, 0, rows, cols, "x\ty\nz\n");
    EXPECT_EQ(Dump(*h), "x|y\nz|\n");

    int c = 0, r = 0;
    TZozIvorovOdor::GetTextDimensions("a\tb\tc\r\nd\r\ne\r\n", c, r);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(r, 2);
    TZozIvorovOdor::GetTextDimensions("a\r\nd\r\ne", c, r);
    EXPECT_EQ(r, 2);
}

TEST(GridClipboard, ItsOwnBlocksComeBackAsTheyWere)
{
    auto g = Grid(4, 2);
    const std::vector<std::string> texts = {"x\r\ny", "say \"hi\"", "\"quoted\"", "tab\there"};
    for (int c = 0; c < 4; ++c) g->SetCells(c, 0, texts[c]);
    for (const bool excel : {false, true}) {
        SCOPED_TRACE(excel ? "Excel format" : "plain");
        g->SetExcelClipboardFormat(excel);
        Select(*g, 0, 0, 3, 0);
        g->CopySelectionToClipboard();
        if (!excel) EXPECT_EQ(Clipboard()->AsText(), "\"x\ny\"\tsay \"hi\"\t\"\"\"quoted\"\"\"\t\"tab\there\"");
        else EXPECT_EQ(Clipboard()->AsText().substr(0, 6), "\"x\vy\"\t");
        Select(*g, 0, 1, 0, 1);
        g->PasteSelectionFromClipboard();
        for (int c = 0; c < 4; ++c) EXPECT_EQ(g->Cells(c, 1), texts[c]) << Dump(*g);
        for (int c = 0; c < 4; ++c) g->SetCells(c, 1, "");
    }
}

TEST(GridClipboard, ReadOnlyCellsStayUnlessClipboardAlways)
{
    auto g = Grid(2, 1);
    g->SetReadOnly(1, 0, true);
    std::vector<std::string> events;
    g->OnClipboardBeforePasteCell = [&](TObject*, int c, int r, std::string& v, bool&) {
        events.push_back("before " + std::to_string(c) + v);
    };
    g->OnClipboardAfterPasteCell = [&](TObject*, int c, int r, const std::string& v) {
        events.push_back("after " + std::to_string(c) + v);
    };
    Clipboard()->SetAsText("p\tq");
    g->PasteFromClipboard();
    EXPECT_EQ(Dump(*g), "p|\n");
    EXPECT_EQ(events, (std::vector<std::string>{"before 0p", "after 0p"}));

    g->Navigation()->SetAllowClipboardAlways(true);
    g->PasteFromClipboard();
    EXPECT_EQ(Dump(*g), "p|q\n");

    // A handler may change or refuse a value.
    g->OnClipboardBeforePasteCell = [](TObject*, int c, int, std::string& v, bool& allow) {
        v = "<" + v + ">";
        allow = c == 0;
    };
    Clipboard()->SetAsText("m\tn");
    g->PasteFromClipboard();
    EXPECT_EQ(Dump(*g), "<m>|q\n");
}

TEST(GridClipboard, CellsWithPropertiesTravelBetweenGrids)
{
    auto a = Grid(3, 3), b = Grid(2, 2);
    for (auto* g : {a.get(), b.get()}) g->Navigation()->SetAllowFmtClipboard(true);
    a->SetCells(1, 1, "red");
    a->SetColors(1, 1, TColor(0x0000FF));
    a->SetCells(2, 1, "two\r\nlines");
    Select(*a, 1, 1, 2, 1);
    a->CopySelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "red\t\"two\nlines\"");

    Select(*b, 1, 1, 1, 1);
    b->PasteSelectionFromClipboard();
    EXPECT_EQ(b->ColCount(), 3) << "grown to hold the block";
    EXPECT_EQ(b->Cells(1, 1), "red");
    EXPECT_EQ(b->Colors(1, 1), TColor(0x0000FF));
    EXPECT_EQ(b->Cells(2, 1), "two\r\nlines");
    ASSERT_FALSE(b->Pasted.empty());
    EXPECT_EQ(b->Pasted.back().TopLeft, (TPoint{-1, -1})) << "cells of another grid";
    EXPECT_EQ(b->Pasted.back().Rect, (TRect{1, 1, 2, 1}));

    Select(*a, 0, 0, 0, 0);
    a->PasteSelectionFromClipboard();
    EXPECT_EQ(a->Cells(0, 0), "red");
    EXPECT_EQ(a->Pasted.back().TopLeft, (TPoint{1, 1})) << "cells of this grid name where they came from";

    // A block of a whole grid pasted at a cell neither clears nor shrinks the grid it goes into.
    auto whole = Grid(2, 1), target = Grid(4, 4);
    whole->SetCells(0, 0, "w0");
    whole->SetCells(1, 0, "w1");
    target->Navigation()->SetAllowFmtClipboard(true);
    whole->Navigation()->SetAllowFmtClipboard(true);
    target->SetCells(0, 0, "keep");
    whole->CopyToClipBoard();
    Select(*target, 2, 3, 2, 3);
    target->PasteSelectionFromClipboard();
    EXPECT_EQ(Dump(*target), "keep|||\n|||\n|||\n||w0|w1\n");
}

TEST(GridClipboard, BrokenCellBlocksAreRefused)
{
    auto g = Grid(2, 2);
    g->Navigation()->SetAllowFmtClipboard(true);
    g->SetCells(0, 0, "keep");
    const unsigned cells = RegisterClipboardFormat("TZozIvorovOdor Cells");
    for (const std::string& bytes : {std::string("garbage"), std::string("\xFF\x0A\x00\x00", 4)}) {
        Clipboard()->SetData(cells, bytes);
        Select(*g, 0, 0, 0, 0);
        EXPECT_THROW(g->PasteSelectionFromClipboard(), Exception);
        EXPECT_EQ(g->Cells(0, 0), "keep");
        EXPECT_EQ(g->ColCount(), 2);
    }
    // A block that claims far more cells than it holds does not grow the grid for them.
    TGridPropIO prop(nullptr);
    prop.ColCount = 100000;
    prop.RowCount = 100000;
    TMemoryStream ms;
    prop.WriteComponent(ms);
    std::string bytes(static_cast<size_t>(ms.Size()), '\0');
    ms.SetPosition(0);
    ms.ReadBuffer(bytes.data(), ms.Size());
    Clipboard()->SetData(cells, bytes + std::string(64, '\0'));
    EXPECT_THROW(g->PasteSelectionFromClipboard(), EReadError);
    EXPECT_EQ(g->ColCount(), 2);
    EXPECT_EQ(g->RowCount(), 2);
}

TEST(GridClipboard, APasteIsUndoneToTheOldTexts)
{
    auto g = Grid(3, 1);
    VAzaZezuZovaZovu undo(nullptr);
    g->SetUndoRedo(&undo);
    g->SetCells(0, 0, "a");
    g->SetCells(1, 0, "hidden");
    g->SetCells(2, 0, "c");
    g->HideColumn(1);
    Clipboard()->SetAsText("x\ty");
    Select(*g, 0, 0, 0, 0);
    g->PasteSelectionFromClipboard();
    EXPECT_EQ(g->AllCells(0, 0), "x");
    EXPECT_EQ(g->AllCells(2, 0), "y") << "the shown column right of the hidden one";
    EXPECT_EQ(g->AllCells(1, 0), "hidden");
    undo.Undo();
    EXPECT_EQ(g->AllCells(0, 0), "a");
    EXPECT_EQ(g->AllCells(2, 0), "c");
    EXPECT_EQ(g->AllCells(1, 0), "hidden");
    g->SetUndoRedo(nullptr);
}

TEST(GridClipboard, SmartPasteFillsSeriesAndRepeats)
{
    auto g = Grid(4, 6);
    g->Navigation()->SetAllowSmartClipboard(true);
    const struct { const char* name; const char* first; const char* second; std::vector<std::string> column; } cases[] = {
        {"integers", "1", "3", {"1", "3", "5", "7", "9"}},
        {"decimals", "1.5", "2", {"1.50", "2.00", "2.50", "3.00", "3.50"}},
        {"repetition", "x", "y", {"x", "y", "x", "y", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clipboard()->SetAsText(std::string(c.first) + "\r\n" + c.second + "\r\n");
        Select(*g, 0, 0, 0, 4);
        g->PasteSelectionFromClipboard();
        for (int r = 0; r < 5; ++r) EXPECT_EQ(g->Cells(0, r), c.column[r]) << Dump(*g);
    }

    Clipboard()->SetAsText("v");
    Select(*g, 1, 0, 3, 1);
    g->PasteSelectionFromClipboard();
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(g->Cells(c, r), "v");
}

TEST(GridClipboard, SmartPasteRepeatsTheBlockOverALargerSelection)
{
    // The block's own width and height set the repetition, with or without a line break after its last row.
    const struct {
        const char* name;
        const char* text;
        TGridRect sel;
        const char* grid;
    } cases[] = {
        {"one row along a row", "a\tb\tc", {0, 1, 4, 1}, "||||\na|b|c|a|b\n||||\n||||\n"},
        {"block over a wider and taller area", "a\tb\r\nc\td\r\n", {1, 0, 3, 2}, "|a|b|a|\n|c|d|c|\n|a|b|a|\n||||\n"},
        {"one row down an area", "a\tb", {0, 1, 2, 3}, "||||\na|b|a||\na|b|a||\na|b|a||\n"},
        {"block as large as the area", "a\tb\r\nc\td\r\n", {0, 0, 1, 1}, "a|b|||\nc|d|||\n||||\n||||\n"},
        {"block larger than the area", "a\tb\r\nc\td\r\n", {2, 2, 2, 2}, "||||\n||||\n||a|b|\n||c|d|\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = Grid(5, 4);
        g->Navigation()->SetAllowSmartClipboard(true);
        Clipboard()->SetAsText(c.text);
        g->SetSelection(c.sel);
        g->PasteSelectionFromClipboard();
        EXPECT_EQ(Dump(*g), c.grid);
        EXPECT_EQ(g->Selection(), c.sel);
    }
}

TEST(GridClipboard, CutsClearOnlyWhatMayBeEdited)
{
    auto g = Grid(2, 2);
    g->SetCells(0, 0, "a");
    g->SetCells(1, 0, "b");
    g->SetCells(0, 1, "c");
    g->SetCells(1, 1, "d");
    g->SetReadOnly(1, 0, true);
    g->CutToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "a\tb\r\nc\td\r\n");
    EXPECT_EQ(Dump(*g), "|b\n|\n");
    EXPECT_EQ(g->ClipLastOp(), coCut);

    g->SetCells(0, 1, "e");
    g->SetCells(1, 1, "f");
    Select(*g, 0, 1, 1, 1);
    std::vector<TRect> changed;
    g->OnCellsChanged = [&](TObject*, const TRect& r) { changed.push_back(r); };
    g->CutSelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "e\tf");
    EXPECT_EQ(Dump(*g), "|b\n|\n");
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.back(), (TRect{0, 1, 1, 1}));
}

TEST(GridClipboard, InsertingPasteMakesRoomForEveryLine)
{
    auto g = Grid(1, 2);
    g->SetCells(0, 0, "top");
    g->SetCells(0, 1, "bottom");
    g->Navigation()->SetClipboardPasteAction(paInsert);
    Clipboard()->SetAsText("1\r\n2\r\n3");
    Select(*g, 0, 1, 0, 1);
    g->PasteSelectionFromClipboard();
    EXPECT_EQ(Dump(*g), "top\n1\n2\n3\nbottom\n");
}

// A three-line paste at the last data row: the rows it runs on into are made above the footer rows, which keep
// their texts at the bottom; without row growth it writes the one data row it has and nothing else.
TEST(GridClipboard, APastePastTheLastDataRowGrowsAboveTheFooterRows)
{
    using namespace named_cells;
    const std::string text = "a1\ta3\r\nb1\tb3\r\nc1\tc3\r\n";
    const auto copyCells = [] {
        auto source = Grid(2, 3);
        source->Navigation()->SetAllowFmtClipboard(true);
        const char* cells[] = {"a1", "a3", "b1", "b3", "c1", "c3"};
        for (int k = 0; k < 6; ++k) source->SetCells(k % 2, k / 2, cells[k]);
        source->SetColors(0, 0, clRed);  // only the grid-cells format carries it
        Select(*source, 0, 0, 1, 2);
        source->CopySelectionToClipboard();
    };
    const struct {
        const char* name;
        bool cells;
        bool asSelectionText;
    } ways[] = {
        {"text", false, false},
        {"text put as the selection's", false, true},
        {"grid cells", true, false},
    };
    for (const auto& way : ways)
        for (const TFooters& f : FooterCases())
            for (const bool grow : {true, false}) {
                if (way.asSelectionText && !grow) continue;  // that one always grows
                SCOPED_TRACE(std::string(way.name) + ", " + f.Name + (grow ? "" : ", no row growth"));
                auto grid = FooterGrid(f);
                grid->Navigation()->SetAllowFmtClipboard(way.cells);
                grid->Navigation()->SetAllowClipboardRowGrow(grow);
                if (way.cells) copyCells();
                else Clipboard()->SetAsText(text);
                grid->SetSelection(TGridRect{1, 4, 1, 4});  // row "5", the last data row
                if (way.asSelectionText) grid->SetSelectionAsText(text);
                else grid->PasteSelectionFromClipboard();
                std::vector<std::string> body = DataLines();
                body.back() = "5.0|a1|5.2|a3";
                if (grow) body.insert(body.end(), {"|b1||b3", "|c1||c3"});
                EXPECT_EQ(Lines(*grid), FooterGridLines(f, body));
                if (way.cells) EXPECT_EQ(grid->Colors(1, 4), clRed) << "pasted as grid cells";
                EXPECT_TRUE(zoz_checks::GridInvariantHolds(*grid));
            }
}

// Named cells "row.column" over real columns 0 to cols - 1: a header row "H" and data rows "1" to "5", column 0
// fixed, editable, columns chosen by their flags.
std::unique_ptr<TClipGrid> ChosenColumnsGrid(int cols)
{
    auto g = Grid(cols, 1);
    named_cells::Fill(*g, {"H", "1", "2", "3", "4", "5"});
    g->SetFixedRows(1);
    g->SetFixedCols(1);
    g->MouseActions()->SetDisjunctColSelect(true);
    return g;
}

// The lines of ChosenColumnsGrid's rows, each data row's cells at real column `to` holding those of `from`.
std::vector<std::string> MovedColumnLines(int cols, const std::vector<std::pair<int, int>>& fromTo)
{
    std::vector<std::string> lines;
    for (const std::string row : {"H", "1", "2", "3", "4", "5"}) {
        std::vector<std::string> cells;
        for (int c = 0; c < cols; ++c) cells.push_back(row + "." + std::to_string(c));
        if (row != "H")
            for (const auto& [from, to] : fromTo) cells[to] = row + "." + std::to_string(from);
        std::string line;
        for (int c = 0; c < cols; ++c) line += (c ? "|" : "") + cells[c];
        lines.push_back(line);
    }
    return lines;
}

// Real columns 2 and 4 chosen, cut and pasted back, with the current cell on another column: each column's cells
// come back to it, whichever column beside them is hidden, and the columns between keep theirs.
TEST(GridClipboard, ChosenColumnsCutAndPastedBackGetEveryCellBack)
{
    using namespace named_cells;
    const struct {
        const char* name;
        int hidden;  // a real column, -1 for none
    } cases[] = {{"no hidden column", -1},
                 {"hidden column between them", 3},
                 {"hidden column left of them", 1},
                 {"hidden column right of them", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = ChosenColumnsGrid(7);
        g->HideRow(3);
        if (c.hidden >= 0) g->HideColumn(c.hidden);
        const std::vector<std::string> before = Lines(*g);
        for (const int real : {2, 4}) g->SetColSelect(g->DisplColIndex(real), true);
        g->SetSelection(TGridRect{g->ColCount() - 1, 1, g->ColCount() - 1, 1});

        g->CutSelectionToClipboard();
        for (const int real : {2, 4})
            for (const int r : {1, 2, 4, 5}) EXPECT_EQ(g->AllGridCells(real, r), "") << real << ", " << r;
        EXPECT_EQ(g->AllGridCells(3, 1), "1.3") << "the column between is no part of the cut";

        g->PasteSelectionFromClipboard();
        EXPECT_TRUE(SameLines(Lines(*g), before));
    }
}

// Columns copied from one place pasted onto chosen columns that are not side by side: the k-th copied column on the
// k-th chosen one, a column between them untouched, and a copied column past the last chosen one on the column
// after it; as text (the copy of chosen columns) and as grid cells (the copy of a range).
TEST(GridClipboard, CopiedColumnsGoOneToEachChosenColumn)
{
    using namespace named_cells;
    const struct {
        const char* name;
        bool cells;
        std::vector<int> copied;  // real columns, no column hidden
        std::vector<std::pair<int, int>> moved;
    } cases[] = {
        {"two columns as text", false, {1, 2}, {{1, 3}, {2, 5}}},
        {"three columns as text", false, {1, 2, 4}, {{1, 3}, {2, 5}, {4, 6}}},
        {"two columns as grid cells", true, {1, 2}, {{1, 3}, {2, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = ChosenColumnsGrid(8);
        g->Navigation()->SetAllowFmtClipboard(c.cells);
        for (const int col : c.copied) g->SetColSelect(col, true);
        // The grid-cells copy takes the selection's range.
        g->SetSelection(TGridRect{c.copied.front(), 1, c.copied.back(), g->RowCount() - 1});
        g->CopySelectionToClipboard();

        g->ClearColSelect();
        g->SetColSelect(3, true);
        g->SetColSelect(5, true);
        g->SetSelection(TGridRect{7, 1, 7, 1});
        g->PasteSelectionFromClipboard();
        EXPECT_TRUE(SameLines(Lines(*g), MovedColumnLines(8, c.moved)));
        EXPECT_EQ(g->ColCount(), 8);
    }
}

// A 2 x 2 block pasted onto a 2 x 2 merged cell, or over part of one, as text and as grid cells (coloured): each
// field goes into the cell it lands on, the block shows its base cell's field and keeps its shape, and the split
// shows every field; no other cell changes, hidden ones included. The text paste's undo gives every cell back and
// its redo every field.
TEST(GridClipboard, APasteOntoAMergedCellKeepsEveryField)
{
    using namespace named_cells;
    const struct {
        const char* name;
        TPoint target;
        TPoint at;  // where the block's top-left field lands
        const char* shown;
    } places[] = {
        {"onto the base cell", {2, 2}, {2, 2}, "a"},
        {"onto a covered cell: from the base on", {3, 3}, {2, 2}, "a"},
        {"over the block's left column from the left", {1, 3}, {1, 3}, "2.2"},
        {"over the block's right column from above", {3, 1}, {3, 1}, "2.2"},
    };
    for (const bool cells : {false, true})
        for (const auto& p : places) {
            SCOPED_TRACE(std::string(cells ? "grid cells, " : "text, ") + p.name);
            auto g = Grid(7, 1);
            Fill(*g, {"0", "1", "2", "3", "4", "5", "6"});
            g->MergeCells(2, 2, 2, 2);
            g->HideColumn(6);
            g->HideRow(6);
            g->Navigation()->SetAllowFmtClipboard(cells);
            if (cells) {
                auto source = Grid(2, 2);
                source->Navigation()->SetAllowFmtClipboard(true);
                const char* texts[] = {"a", "b", "c", "d"};
                for (int k = 0; k < 4; ++k) {
                    source->SetCells(k % 2, k / 2, texts[k]);
                    source->SetColors(k % 2, k / 2, clRed);
                }
                Select(*source, 0, 0, 1, 1);
                source->CopySelectionToClipboard();
            } else {
                Clipboard()->SetAsText("a\tb\r\nc\td\r\n");
            }
            std::vector<std::string> expected;
            for (int r = 0; r < 7; ++r) {
                std::string line = r == 6 ? "h " : "";
                for (int col = 0; col < 7; ++col) {
                    const int dc = col - p.at.X, dr = r - p.at.Y;
                    const bool pasted = dc >= 0 && dc < 2 && dr >= 0 && dr < 2;
                    line += (col ? "|" : "") + (pasted ? std::string(1, char('a' + dr * 2 + dc))
                                                       : std::to_string(r) + "." + std::to_string(col));
                }
                expected.push_back(line);
            }

            VAzaZezuZovaZovu undo(nullptr);
            g->SetUndoRedo(&undo);
            const std::vector<std::string> before = Lines(*g);
            Select(*g, p.target.X, p.target.Y, p.target.X, p.target.Y);
            g->PasteSelectionFromClipboard();
            EXPECT_EQ(g->CellSpan(2, 2), (TPoint{1, 1})) << "the block keeps its shape";
            EXPECT_EQ(g->GetCellEx(3, 3), p.shown) << "the block shows its base cell's text";
            EXPECT_TRUE(zoz_checks::GridInvariantHolds(*g));
            if (cells) EXPECT_EQ(g->Colors(p.at.X, p.at.Y), clRed) << "the block's properties came along";
            if (!cells) {
                undo.Undo();
                EXPECT_TRUE(SameLines(Lines(*g), before)) << "undone";
                undo.Redo();
                EXPECT_EQ(g->GetCellEx(3, 3), p.shown) << "redone";
            }
            g->SetUndoRedo(nullptr);
            g->SplitCells(2, 2);
            EXPECT_TRUE(SameLines(Lines(*g), expected));
        }
}

// A cut over a merged cell empties the block's base cell; its undo puts that text back and leaves every covered
// cell's own text as it was.
TEST(GridClipboard, ACutOverAMergedCellIsUndoneToEveryCell)
{
    using namespace named_cells;
    auto g = Grid(4, 1);
    Fill(*g, {"0", "1", "2", "3"});
    g->MergeCells(1, 1, 2, 2);
    VAzaZezuZovaZovu undo(nullptr);
    g->SetUndoRedo(&undo);
    const std::vector<std::string> before = Lines(*g);
    Select(*g, 0, 1, 2, 2);
    g->CutSelectionToClipboard();
    EXPECT_EQ(g->GetCellEx(2, 2), "");
    undo.Undo();
    EXPECT_TRUE(SameLines(Lines(*g), before));
    g->SetUndoRedo(nullptr);
}

TEST(GridClipboard, RichTextIsEightBitBothWays)
{
    auto g = Grid(2, 1);
    g->Navigation()->SetAllowRTFClipboard(true);
    g->SetCells(0, 0, "{\\rtf1\\ansi Gr\xC3\xBC\xC3\x9F" "e \\b bold\\b0\\par}");
    Select(*g, 0, 0, 0, 0);
    g->CopySelectionToClipboard();
    const std::string rtf = Clipboard()->GetFormat("text/rtf");
    EXPECT_EQ(rtf, "{\\rtf1\\ansi Gr\\u252?\\u223?e \\b bold\\b0\\par}");
    EXPECT_EQ(Clipboard()->AsText(), "Gr\xC3\xBC\xC3\x9F" "e bold") << "the text form is the plain text";

    // Another program's RTF with raw 8-bit characters and a terminating zero.
    Clipboard()->SetFormat("text/rtf", std::string("{\\rtf1\\ansi caf\xE9}\0junk", 22));
    Select(*g, 1, 0, 1, 0);
    g->PasteSelectionFromClipboard();
    EXPECT_EQ(g->Cells(1, 0), "{\\rtf1\\ansi caf\\'e9}");
    EXPECT_EQ(RtfPlainText(g->Cells(1, 0)), "caf\xC3\xA9");
}

TEST(GridClipboard, HtmlCopyIsUtf8WithPicturesInAPrivateFolder)
{
    auto g = Grid(2, 1);
    g->SetCells(0, 0, "\xCE\xA9mega & co");
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    g->AddBitmap(1, 0, &bitmap, false, haLeft, vaTop);
    g->CopyToClipBoardAsHTML();
    const std::string html = Clipboard()->GetFormat("text/html");
    EXPECT_NE(html.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(html.find(">\xCE\xA9mega &amp; co</td>"), std::string::npos) << html;
    const size_t src = html.find("<img src= \"file://");
    ASSERT_NE(src, std::string::npos) << html;
    const std::string path = html.substr(src + 18, html.find('"', src + 18) - src - 18);
    EXPECT_EQ(path.front(), '/');
    EXPECT_NE(path.find("/corvane-clip-"), std::string::npos) << path;
    struct stat folder {};
    ASSERT_EQ(::stat(path.substr(0, path.find("/images/")).c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(Clipboard()->AsText().rfind("<style>", 0), 0u) << "text takers get the page without the offsets";
}

TEST(GridClipboard, APlainEditTakesTheCopiedText)
{
    auto g = Grid(2, 2);
    g->SetCells(0, 0, "a");
    g->SetCells(1, 0, "b");
    Select(*g, 0, 0, 1, 0);
    g->CopySelectionToClipboard();
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    TestHarness::ShowAndActivate(&form);
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->Text(), "a\tb");
}

}  // namespace
