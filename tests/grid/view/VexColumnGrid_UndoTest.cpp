// Undo and redo of a user's edit after the grid's rows or columns changed: the history writes only the cell it
// recorded, wherever that cell went, or is cleared when the cell has left the grid.
#include "grid/base/UndoRedo.h"
#include "grid/data/GridDropTarget.h"
#include "grid/office/OfficeDocuments.h"
#include "grid/view/VexColumnGrid.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace TestHarness;

// Every cell by real row and store column, those of hidden rows and columns too.
using TAllCells = std::vector<std::vector<std::string>>;

// Fixture for the undo tests. It builds a 5 by 10 editable grid whose cell at row r, column c
// reads "r.c" and links an undo history to it. Its helpers type like a user, snapshot every cell
// and find the edited one.
class VexColumnGridUndoTest : public UiTest {
protected:
    // Cells are written before the history is linked, and the form is shown and focused last,
    // because TypeInto works only through real clicks and key events.
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 620, 360);
        Grid = new TVexColumnGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 600, 340);
        Grid->SetColCount(5);
        Grid->SetRowCount(10);
        Grid->SetOptions(Grid->Options() | goEditing);
        // Row 6, column 2 gets "6.2", the text EditSixTwo looks for and the one each undo is
        // expected to write back, wherever the cell has moved.
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 5; ++c) Grid->SetCells(c, r, std::to_string(r) + "." + std::to_string(c));
        Undo = new VAzaZezuZovaZovu(Form);
        Grid->SetUndoRedo(Undo);
        ShowAndActivate(Form);
        Grid->SetFocus();
        ProcessEvents();
    }
    // Types a text into a shown cell and commits it with Return, as a user does.
    void TypeInto(int col, int row, const std::string& text)
    {
        const TRect r = Grid->CellRect(col, row);
        // Clicks the middle of the cell's rectangle: a cell from Left 64 to Right 128 is clicked
        // at x 96.
        Click(Grid, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        ProcessEvents();
        // The first character goes to the grid and opens its in-place editor. The rest goes to
        // FocusedControl(), the control that has the focus after that character, and Return
        // commits the text.
        TypeText(Grid, text.substr(0, 1));
        ProcessEvents();
        TypeText(FocusedControl(), text.substr(1));
        PressKeyFocused(VK_RETURN);
        ProcessEvents();
    }
    // A fresh grid for each case of a table.
    void Fresh()
    {
        // Each case of a table gets a newly built grid and history, so nothing done in one case
        // reaches the next.
        TearDown();
        SetUp();
    }
    // Edits the cell that holds "6.2" wherever it is shown.
    void EditSixTwo()
    {
        // DisplColIndex and DisplRowIndex turn store column 2 and real row 6 into shown positions,
        // so a filter or hidden row set up in a case's before step cannot send the typing to
        // another cell.
        TypeInto(Grid->DisplColIndex(2), Grid->DisplRowIndex(6), "EDITED");
        // AllCells reads by real row and store column, so this checks the cell itself, not
        // whatever is shown at the clicked spot.
        ASSERT_EQ(Grid->AllCells(2, 6), "EDITED");
        // A case fails here if the typed edit was never recorded, before any change is made.
        ASSERT_TRUE(Undo->CanUndo());
    }
    // Uses TotalRowCount and TotalColCount so cells of hidden rows and columns are compared too; a
    // hidden edited cell still counts as present.
    TAllCells All()
    {
        TAllCells cells(Grid->TotalRowCount(), std::vector<std::string>(Grid->TotalColCount()));
        for (int r = 0; r < Grid->TotalRowCount(); ++r)
            for (int c = 0; c < Grid->TotalColCount(); ++c) cells[r][c] = Grid->AllCells(c, r);
        return cells;
    }
    // Where the one "EDITED" is: store column and real row.
    static TPoint Edited(const TAllCells& cells)
    {
        // Stays (-1, -1) when no cell reads "EDITED", as after the edited row is removed; callers
        // check X >= 0 before using it.
        TPoint at(-1, -1);
        for (int r = 0; r < static_cast<int>(cells.size()); ++r)
            for (int c = 0; c < static_cast<int>(cells[r].size()); ++c)
                if (cells[r][c] == "EDITED") {
                    // A second "EDITED" fails this expectation, and the last one found is
                    // returned.
                    EXPECT_EQ(at, TPoint(-1, -1)) << "one edited cell";
                    at = TPoint(c, r);
                }
        return at;
    }

public:
    // A filter on column 1 that hides row 3.
    void Filter(const std::string& condition)
    {
        TFilterData* item = Grid->Filter()->Add();
        item->SetColumn(1);
        item->SetCondition(condition);
        Grid->SetFilterActive(true);
        EXPECT_TRUE(Grid->IsHiddenRow(3));
        EXPECT_FALSE(Grid->IsHiddenRow(6));
    }

    TVexColumnGrid* Grid = nullptr;
    VAzaZezuZovaZovu* Undo = nullptr;
};

// Each case applies one change after the edit, then checks CanUndo, the cells after Undo and Redo,
// and the cell the undo and redo events report.
TEST_F(VexColumnGridUndoTest, UndoAndRedoWriteOnlyTheEditedCellWhereverItWent)
{
    using TStep = std::function<void(VexColumnGridUndoTest&, TVexColumnGrid&)>;
    // before runs on the fresh grid ahead of EditSixTwo, change runs between the edit and the
    // undo; an empty std::function skips the step.
    const struct {
        const char* name;
        TStep before;  // before the edit
        TStep change;  // between the edit and the undo
        bool followed;  // the history follows the cell; else it is cleared
    } cases[] = {
        {"no change", {}, {}, true},
        {"a row inserted above", {}, [](auto&, TVexColumnGrid& g) { g.InsertRows(3, 1); }, true},
        {"a row removed above", {}, [](auto&, TVexColumnGrid& g) { g.RemoveRows(3, 1); }, true},
        {"a block of rows inserted at the edited row", {}, [](auto&, TVexColumnGrid& g) { g.InsertRows(6, 3); }, true},
        {"a block of rows removed above", {}, [](auto&, TVexColumnGrid& g) { g.RemoveRows(2, 3); }, true},
        {"a descending sort", {}, [](auto&, TVexColumnGrid& g) { g.Sort(1, sdDescending); }, true},
        {"the edited row moved to the top", {}, [](auto&, TVexColumnGrid& g) { g.MoveRow(6, 1); }, true},
        {"a row above hidden", {}, [](auto&, TVexColumnGrid& g) { g.HideRow(3); }, true},
        {"a column inserted before", {}, [](auto&, TVexColumnGrid& g) { g.InsertCols(1, 1); }, true},
        {"rows swapped", {}, [](auto&, TVexColumnGrid& g) { g.SwapRows(2, 6); }, true},
        {"a block of rows moved up", {}, [](auto&, TVexColumnGrid& g) { g.MoveRows(5, 1, 2); }, true},
        {"the edited column moved", {}, [](auto&, TVexColumnGrid& g) { g.MoveColumn(2, 4); }, true},
        {"columns swapped", {}, [](auto&, TVexColumnGrid& g) { g.SwapColumns(1, 2); }, true},
        {"a column removed before", {}, [](auto&, TVexColumnGrid& g) { g.RemoveCols(1, 1); }, true},
        {"a filter applied", {}, [](auto& t, TVexColumnGrid&) { t.Filter("!3.1"); }, true},
        {"a filter removed", [](auto& t, TVexColumnGrid&) { t.Filter("!3.1"); },
         [](auto&, TVexColumnGrid& g) { g.RemoveAllFilters(); }, true},
        {"a row shown again", [](auto&, TVexColumnGrid& g) { g.HideRow(3); },
         [](auto&, TVexColumnGrid& g) { g.UnHideRow(3); }, true},
        {"a node folded above", [](auto&, TVexColumnGrid& g) { g.AddNode(2, 3); },
         [](auto&, TVexColumnGrid& g) { g.ContractNode(2); }, true},
        {"grouped on a column after it", {}, [](auto&, TVexColumnGrid& g) { g.Group(4); }, true},
        {"the edited column hidden", {}, [](auto&, TVexColumnGrid& g) { g.HideColumn(2); }, true},
        {"the edited row removed", {}, [](auto&, TVexColumnGrid& g) { g.RemoveRows(6, 1); }, false},
        {"a block of rows removed with the edited one", {}, [](auto&, TVexColumnGrid& g) { g.RemoveRows(4, 3); },
         false},
        {"the edited row hidden", {}, [](auto&, TVexColumnGrid& g) { g.HideRow(6); }, false},
        {"the edited column removed", {}, [](auto&, TVexColumnGrid& g) { g.RemoveCols(2, 1); }, false},
        {"the rows from the edited one cut off", {}, [](auto&, TVexColumnGrid& g) { g.SetRowCount(5); }, false},
    };
    // Cases run in order on one fixture. SCOPED_TRACE labels each failure with the case name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.before) c.before(*this, *Grid);
        EditSixTwo();
        if (c.change) c.change(*this, *Grid);
        // changed is the state that Undo may alter in the edited cell only, and that Redo must
        // give back exactly.
        const TAllCells changed = All();
        const TPoint at = Edited(changed);
        // For removing cases at may be (-1, -1); it is used below only when followed is true.
        if (c.followed) ASSERT_GE(at.X, 0) << "the change kept the edited cell";
        std::vector<TPoint> written;
        // Both events go to one log, so its order is the undo's entry followed by the redo's.
        auto log = [&](TObject*, TBaseGrid*, int col, int row, const std::string&, const std::string&) {
            written.push_back(TPoint(col, row));
        };
        Undo->OnUndo = log;
        Undo->OnRedo = log;

        // Cases that remove, hide or cut off the edited cell expect the history to be empty. Undo
        // and Redo below must then leave every cell as it is.
        EXPECT_EQ(Undo->CanUndo(), c.followed);
        Undo->Undo();
        TAllCells expected = changed;
        // With "a row inserted above", InsertRows(3, 1) moves real row 6 to 7. So at is (2, 7),
        // and only expected[7][2] goes back to "6.2".
        if (c.followed) expected[at.Y][at.X] = "6.2";
        EXPECT_EQ(All(), expected);
        // One edit was recorded, so after its undo nothing is left to undo, while redo is possible
        // only when the edit was followed.
        EXPECT_FALSE(Undo->CanUndo());
        EXPECT_EQ(Undo->CanRedo(), c.followed);
        Undo->Redo();
        EXPECT_EQ(All(), changed);

        // Two entries, one per event, each with the store column at.X but the shown row of at.Y.
        // When the history was cleared, no event may be fired at all.
        const std::vector<TPoint> reported(c.followed ? 2 : 0, TPoint(at.X, Grid->DisplRowIndex(at.Y)));
        EXPECT_EQ(written, reported) << "the events name the cell written";
    }
}

// Two edits with a row insertion between. Each undo must write into the cell its own edit went to,
// not into the cell at the recorded position.
TEST_F(VexColumnGridUndoTest, EditsBeforeAndAfterAnInsertionAreUndoneInTheirOwnCells)
{
    EditSixTwo();
    // Inserting at row 3 moves the edited cell from row 6 to 7 and "5.2" up to row 6. Row 2,
    // edited next, stays where it is.
    Grid->InsertRows(3, 1);
    TypeInto(3, 2, "LATER");
    ASSERT_EQ(Grid->Cells(3, 2), "LATER");
    // The last edit is undone first: "LATER" goes back to "2.3".
    Undo->Undo();
    EXPECT_EQ(Grid->Cells(3, 2), "2.3");
    Undo->Undo();
    // Cells uses shown indices, which equal real ones here because nothing is hidden.
    EXPECT_EQ(Grid->Cells(2, 7), "6.2");
    EXPECT_EQ(Grid->Cells(2, 6), "5.2");
    Undo->Redo();
    Undo->Redo();
    EXPECT_EQ(Grid->Cells(2, 7), "EDITED");
    EXPECT_EQ(Grid->Cells(3, 2), "LATER");
}

// A pasted block must be undone in the rows a later sort moved it to.
TEST_F(VexColumnGridUndoTest, APastedBlockIsUndoneWhereASortTookItsRows)
{
    // Tab separates columns and CR LF separates rows. Pasting at (2, 5) writes a and b into row 5
    // and c and d into row 6, columns 2 and 3.
    Clipboard()->SetAsText("a\tb\r\nc\td\r\n");
    Grid->SetSelection(TGridRect{2, 5, 2, 5});
    Grid->PasteSelectionFromClipboard();
    ASSERT_EQ(Grid->Cells(3, 6), "d");
    Grid->Sort(4, sdDescending);  // rows 1..9 the other way round: 5 goes to 5, 6 to 4
    ASSERT_EQ(Grid->Cells(2, 4), "c");
    // This undoes the paste, not the sort: the reversed order stays and only the pasted cells get
    // their old texts back.
    Undo->Undo();
    // After the reversing sort, row r holds original row 10 - r. Row 4, for example, must read
    // "6.1" to "6.4" again where the paste had put c and d.
    for (int r = 1; r < 10; ++r)
        for (int c = 1; c < 5; ++c)
            EXPECT_EQ(Grid->Cells(c, r), std::to_string(10 - r) + "." + std::to_string(c)) << c << "," << r;
    Undo->Redo();
    EXPECT_EQ(Grid->Cells(2, 5), "a");
    EXPECT_EQ(Grid->Cells(3, 4), "d");
}

// ---- Loads and clears of the whole grid

// The drop target as the desktop's drag and drop calls it.
class TDropTarget : public TGridDropTarget {
public:
    using TGridDropTarget::DropFiles;
    using TGridDropTarget::TGridDropTarget;
};

// One document in every form the grid reads, each with "Lr.c" in row r, column c; files in a private folder.
struct TDocuments {
    TDocuments()
    {
        // mkdtemp replaces the XXXXXX in place, so the template must be a writable array, not a
        // string literal.
        char tmpl[] = "/tmp/undo-loads-XXXXXX";
        Dir = ::mkdtemp(tmpl);
        // The source texts start with "L", so a grid that loaded the document can be told from the
        // fixture's "r.c" cells.
        TZozIvorovOdor source(nullptr);
        source.SetColCount(5);
        source.SetRowCount(10);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 5; ++c) source.SetCells(c, r, "L" + std::to_string(r) + "." + std::to_string(c));
        source.SaveToCSV(Path("doc.csv"), false);
        source.SaveToFile(Path("doc.txt"), false);
        source.SaveToBinFile(Path("doc.grid"));
        source.SaveToXML(Path("doc.xml"), "rows", "row", nullptr, false);
        // The second call writes a sheet named "Doc" to the same path. The sheet load below asks
        // for it, and the refused-load case asks for "None".
        source.SaveToXLS(Path("doc.xlsx"), false);
        source.SaveToXLSSheet(Path("doc.xlsx"), "Doc");
        TMemoryStream text, grid, block;
        source.SaveToStream(text);
        source.SaveToBinStream(grid);
        // A block of cells from the rectangle with corners (1, 1) and (2, 3), for the case that
        // reads a partial block at a cell.
        source.SaveRectToBinStream(TRect(1, 1, 2, 3), block);
        TextStream = text.DataString();
        GridStream = grid.DataString();
        BlockStream = block.DataString();
        std::ofstream fixed(Path("doc.fixed"));
        for (int r = 0; r < 10; ++r) {
            // Each cell is padded with six spaces and cut to six characters, so "L0.0" becomes
            // "L0.0  " and every field is six wide. This matches the field starts in LoadFixed.
            for (int c = 0; c < 5; ++c) fixed << (source.Cells(c, r) + "      ").substr(0, 6);
            fixed << "\n";
        }
        // A zero-byte file, used by the empty CSV and text cases.
        std::ofstream(Path("empty"));
    }
    // Removes the folder and every file the tests wrote into it, the out.* exports included.
    ~TDocuments() { std::system(("rm -rf " + Dir).c_str()); }
    // Copying is deleted so that one object alone removes the folder.
    TDocuments(const TDocuments&) = delete;
    TDocuments& operator=(const TDocuments&) = delete;

    std::string Path(const std::string& name) const { return Dir + "/" + name; }
    void LoadFixed(TZozIvorovOdor& grid, const std::string& name) const
    {
        TIntList starts;
        // The starts lie six apart, one per six-character field written by the constructor, plus
        // one after the last field.
        for (const int at : {1, 7, 13, 19, 25, 31}) starts.Add(at);
        grid.LoadFromFixed(Path(name), &starts);
    }
    void Drop(TZozIvorovOdor& grid, const std::string& name) const
    {
        TStringList files;
        files.Add(Path(name));
        // A temporary drop target bound to the grid. The using declaration in TDropTarget makes
        // DropFiles callable here.
        TDropTarget(&grid).DropFiles(TPoint(0, 0), files);
    }

    std::string Dir, TextStream, GridStream, BlockStream;
};

// The records of the document: a heading row of field names, then "Lr.c" from row 1, column 1 on.
class TDocumentRecords : public office::RecordSet {
public:
    // Four fields and nine records, rows 1 to 9. Field i of row FRow reads "L" FRow "." i + 1, so
    // FRow 4, field 2 gives "L4.3", as the document holds from column 1 on.
    int FieldCount() const override { return 4; }
    std::string FieldName(int i) const override { return "F" + std::to_string(i); }
    int RecordCount() const override { return 9; }
    // FRow starts at 1 and Eof turns true after row 9, so exactly RecordCount records are read.
    bool Eof() const override { return FRow > 9; }
    std::string Value(int i) const override { return "L" + std::to_string(FRow) + "." + std::to_string(i + 1); }
    void MoveNext() override { ++FRow; }

private:
    int FRow = 1;
};

void LoadGridStream(TZozIvorovOdor& grid, const std::string& bytes)
{
    TMemoryStream ms(bytes);
    grid.LoadFromBinStream(ms);
}

using TGridStep = std::function<void(TVexColumnGrid&)>;
struct TGridCase {
    const char* name;
    TGridStep step;
};

// Whatever the step throws: only what it leaves behind counts.
void Attempt(const TGridStep& step, TVexColumnGrid& grid)
{
    try {
        step(grid);
    } catch (...) {
    }
}

// Each step replaces or clears the whole grid. The history must then be empty, and Undo and Redo
// must change nothing.
TEST_F(VexColumnGridUndoTest, AfterALoadOrAClearOfTheWholeGridUndoAndRedoChangeNoCell)
{
    const TDocuments doc;
    const TGridCase cases[] = {
        {"CSV file", [&](TVexColumnGrid& g) { g.LoadFromCSV(doc.Path("doc.csv")); }},
        {"CSV stream",
         [&](TVexColumnGrid& g) {
             TMemoryStream ms;
             ms.LoadFromFile(doc.Path("doc.csv"));
             g.LoadFromCSVStream(ms);
         }},
        {"text file", [&](TVexColumnGrid& g) { g.LoadFromFile(doc.Path("doc.txt")); }},
        {"text stream",
         [&](TVexColumnGrid& g) {
             TMemoryStream ms(doc.TextStream);
             g.LoadFromStream(ms);
         }},
        {"fixed columns", [&](TVexColumnGrid& g) { doc.LoadFixed(g, "doc.fixed"); }},
        {"XML", [&](TVexColumnGrid& g) { g.LoadFromXML(doc.Path("doc.xml")); }},
        {"grid file", [&](TVexColumnGrid& g) { g.LoadFromBinFile(doc.Path("doc.grid")); }},
        {"grid stream", [&](TVexColumnGrid& g) { LoadGridStream(g, doc.GridStream); }},
        {"office workbook", [&](TVexColumnGrid& g) { g.LoadFromXLS(doc.Path("doc.xlsx")); }},
        {"office sheet", [&](TVexColumnGrid& g) { g.LoadFromXLSSheet(doc.Path("doc.xlsx"), "Doc"); }},
        {"database records",
         [&](TVexColumnGrid& g) {
             TDocumentRecords records;
             g.LoadFromRecordSet(records);
         }},
        {"a dropped CSV file", [&](TVexColumnGrid& g) { doc.Drop(g, "doc.csv"); }},
        {"a dropped office file", [&](TVexColumnGrid& g) { doc.Drop(g, "doc.xlsx"); }},
        {"a whole grid's stream read at a cell, as dropped",
         [&](TVexColumnGrid& g) {
             TMemoryStream ms(doc.GridStream);
             // Read at (3, 1), a whole grid's stream still counts as a load that drops the
             // history.
             g.LoadAtPointFromBinStream(TPoint(3, 1), ms);
         }},
        {"Clear", [](TVexColumnGrid& g) { g.Clear(); }},
        {"ClearAll", [](TVexColumnGrid& g) { g.ClearAll(); }},
        {"ClearNormalCells", [](TVexColumnGrid& g) { g.ClearNormalCells(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        EditSixTwo();
        const TAllCells before = All();
        c.step(*Grid);
        const TAllCells after = All();
        // Ensures the step really changed cells, so the history checks below cannot pass on a load
        // that did nothing.
        ASSERT_NE(after, before) << "the grid took the document";
        EXPECT_FALSE(Undo->CanUndo());
        EXPECT_FALSE(Undo->CanRedo());
        Undo->Undo();
        EXPECT_EQ(All(), after);
        Undo->Redo();
        EXPECT_EQ(All(), after);
    }
}

// These loads fail before writing any cell, so the earlier edit must stay in the history and undo
// as usual.
TEST_F(VexColumnGridUndoTest, ALoadRefusedBeforeItChangesTheGridKeepsTheHistory)
{
    const TDocuments doc;
    const TGridCase cases[] = {
        {"missing CSV file", [&](TVexColumnGrid& g) { g.LoadFromCSV(doc.Path("none.csv")); }},
        {"missing text file", [&](TVexColumnGrid& g) { g.LoadFromFile(doc.Path("none.txt")); }},
        {"missing fixed-column file", [&](TVexColumnGrid& g) { doc.LoadFixed(g, "none.fixed"); }},
        {"missing XML file", [&](TVexColumnGrid& g) { g.LoadFromXML(doc.Path("none.xml")); }},
        {"missing grid file", [&](TVexColumnGrid& g) { g.LoadFromBinFile(doc.Path("none.grid")); }},
        {"missing office file", [&](TVexColumnGrid& g) { g.LoadFromXLS(doc.Path("none.xlsx")); }},
        {"missing office sheet", [&](TVexColumnGrid& g) { g.LoadFromXLSSheet(doc.Path("doc.xlsx"), "None"); }},
        {"empty CSV file", [&](TVexColumnGrid& g) { g.LoadFromCSV(doc.Path("empty")); }},
        {"empty text file", [&](TVexColumnGrid& g) { g.LoadFromFile(doc.Path("empty")); }},
        {"empty CSV stream",
         [](TVexColumnGrid& g) {
             TMemoryStream ms;
             g.LoadFromCSVStream(ms);
         }},
        {"text stream with a size that is no number",
         [](TVexColumnGrid& g) {
             // The length argument keeps the embedded zero bytes, which a plain literal would cut
             // off at the first one.
             TMemoryStream ms(std::string("x\0,\0y\0\r\0\n\0", 10));
             g.LoadFromStream(ms);
         }},
        {"grid stream that is none", [](TVexColumnGrid& g) { LoadGridStream(g, "no grid stream at all"); }},
        {"whole-grid stream too short for its cells",
         [&](TVexColumnGrid& g) { LoadGridStream(g, doc.GridStream.substr(0, doc.GridStream.size() / 3)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        EditSixTwo();
        const TAllCells before = All();
        Attempt(c.step, *Grid);
        // ASSERT ends the case when a load changed cells anyway, since the undo checks below would
        // then be meaningless.
        ASSERT_EQ(All(), before) << "refused before the grid changed";
        Undo->Undo();
        // The history survived: undo writes "6.2" into the edited cell.
        EXPECT_EQ(Grid->AllCells(2, 6), "6.2");
        Undo->Redo();
        EXPECT_EQ(All(), before);
    }
}

// These loads throw after overwriting cells, so the earlier edit's cell holds loaded text and the
// history must be cleared.
TEST_F(VexColumnGridUndoTest, ALoadThatChangedCellsAndThenFailedResetsTheHistory)
{
    const TDocuments doc;
    const TGridCase cases[] = {
        {"text stream with a row that is no number",
         [](TVexColumnGrid& g) {
             std::string units;
             // Each character is followed by a zero byte. The second line carries the "L6.2" that
             // is checked at real row 6, column 2; the third line has "x" where the case name says
             // a number is wanted.
             for (const char ch : std::string("5,10\r\n2,6,L6.2\r\n1,x,bad\r\n")) units += {ch, '\0'};
             TMemoryStream ms(units);
             g.LoadFromStream(ms);
         }},
        {"grid stream cut off in its last cell",
         [&](TVexColumnGrid& g) { LoadGridStream(g, doc.GridStream.substr(0, doc.GridStream.size() - 2)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        EditSixTwo();
        // Unlike Attempt, this requires the failure to be reported by a throw.
        EXPECT_ANY_THROW(c.step(*Grid));
        const TAllCells after = All();
        // Shows that the load overwrote the edited cell before failing, so undoing the old edit
        // there would destroy loaded data.
        ASSERT_EQ(after[6][2], "L6.2") << "the load got as far as the edited cell";
        EXPECT_FALSE(Undo->CanUndo());
        // Undo and Redo on the cleared history must leave the partly loaded cells untouched.
        Undo->Undo();
        Undo->Redo();
        EXPECT_EQ(All(), after);
    }
}

// The load clears the history, and an edit made afterwards is recorded and undone on its own.
TEST_F(VexColumnGridUndoTest, AnEditAfterALoadIsUndoneAndRedoneInItsOwnCell)
{
    const TDocuments doc;
    EditSixTwo();
    Grid->LoadFromCSV(doc.Path("doc.csv"));
    ASSERT_EQ(Grid->Cells(3, 4), "L4.3");
    const TAllCells loaded = All();
    TypeInto(3, 4, "AFTER");
    ASSERT_EQ(Grid->Cells(3, 4), "AFTER");
    Undo->Undo();
    EXPECT_EQ(All(), loaded);
    // The edit before the load was dropped from the history, so only the later edit could be
    // undone.
    EXPECT_FALSE(Undo->CanUndo());
    Undo->Redo();
    TAllCells redone = loaded;
    redone[4][3] = "AFTER";
    EXPECT_EQ(All(), redone);
}

// Changes that leave the grid's document in place: an earlier edit is still undone in its own cell.
TEST_F(VexColumnGridUndoTest, PartialClearsPastesAndExportsKeepAnEarlierEdit)
{
    const TDocuments doc;
    // Selects rows 1 to 9 and columns 1 to 4, every normal cell, including the edited cell (2, 6).
    const auto selectEveryCell = [](TVexColumnGrid& g) { g.SetSelection(TGridRect{1, 1, 4, 9}); };
    const struct {
        const char* name;
        TGridStep step;
        // When true, the first undo takes back the step and a second one takes back the edit.
        bool recorded;  // the step is itself undone first
    } cases[] = {
        {"rows cleared", [](TVexColumnGrid& g) { g.ClearRows(1, 3); }, false},
        {"a rectangle cleared", [](TVexColumnGrid& g) { g.ClearRect(3, 1, 4, 9); }, false},
        {"a column cleared", [](TVexColumnGrid& g) { g.ClearCols(4, 1); }, false},
        {"rows inserted from a CSV file", [&](TVexColumnGrid& g) { g.InsertFromCSV(doc.Path("doc.csv")); }, false},
        {"a block of cells read at a cell",
         [&](TVexColumnGrid& g) {
             TMemoryStream ms(doc.BlockStream);
             g.LoadAtPointFromBinStream(TPoint(3, 1), ms);
         },
         false},
        {"whole grid's cells pasted at a cell",
         [&](TVexColumnGrid& g) {
             TZozIvorovOdor source(nullptr);
             source.SetColCount(5);
             source.SetRowCount(10);
             source.SetCells(1, 1, "P1.1");
             source.Navigation()->SetAllowFmtClipboard(true);
             source.SetSelection(TGridRect{1, 1, 4, 9});
             source.CopySelectionToClipboard();
             g.Navigation()->SetAllowFmtClipboard(true);
             g.SetSelection(TGridRect{3, 1, 3, 1});
             g.PasteSelectionFromClipboard();
         },
         false},
        {"exported and appended",
         [&](TVexColumnGrid& g) {
             g.SaveToCSV(doc.Path("out.csv"), false);
             g.AppendToCSV(doc.Path("out.csv"), false);
             g.SaveToBinFile(doc.Path("out.grid"));
             g.SaveToFile(doc.Path("out.txt"), false);
         },
         false},
        {"every cell cut",
         [&](TVexColumnGrid& g) {
             selectEveryCell(g);
             g.CutSelectionToClipboard();
         },
         true},
        {"every cell of the selection cleared",
         [&](TVexColumnGrid& g) {
             selectEveryCell(g);
             g.ClearSelection();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        const TAllCells original = All();
        EditSixTwo();
        // Undoing the edit writes "6.2" over whatever the step left in that cell. "EDITED"
        // survives ClearRows(1, 3), for example, but the selection clear leaves "", and both cases
        // undo to "6.2".
        c.step(*Grid);
        TAllCells expected = All();
        ASSERT_NE(expected, original);
        expected[6][2] = "6.2";
        // The cut empties the edited cell and is recorded. Undoing it and then the edit returns
        // the grid to the fixture's own cells.
        if (c.recorded) {
            ASSERT_EQ(Grid->AllCells(2, 6), "");
            Undo->Undo();
            expected = original;
        }
        Undo->Undo();
        EXPECT_EQ(All(), expected);
        // The step and the edit were the only entries, so nothing is left to undo.
        EXPECT_FALSE(Undo->CanUndo());
    }
}

TEST_F(VexColumnGridUndoTest, ClearingAnotherGridKeepsTheHistoryOfThisOne)
{
    // A second grid linked to the same history.
    auto* other = new TVexColumnGrid(Form);
    other->SetParent(Form);
    other->SetUndoRedo(Undo);
    // Linked again: the history is this grid's.
    Grid->SetUndoRedo(nullptr);
    Grid->SetUndoRedo(Undo);
    ASSERT_EQ(Undo->Grid(), Grid);
    EditSixTwo();
    // Clearing the other grid must not reset the history that belongs to Grid.
    other->ClearAll();
    Undo->Undo();
    EXPECT_EQ(Grid->AllCells(2, 6), "6.2");
}

}  // namespace
