// The grid as a drop target and as a drag source: what a drag over it shows and allows, what each kind of drop
// changes, and drags started with the mouse from one grid to another or onto itself.
#include "grid/data/GridDropTarget.h"

#include "ExchangeTestSupport.h"
#include "grid/base/ArrowWindow.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TestDataObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using TBlocks = TestHarness::TDataBlocks;
using TForeignData = TestHarness::TFixedDataObject;


// A CF_HDROP block with UTF-8 names.
std::string FileList(const std::vector<std::string>& names)
{
    std::string b("\x14\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20);
    for (const auto& n : names) b += n + '\0';
    return b + '\0';
}

// Lets a test drive the target's hooks with the formats a drag offers.
class TTestTarget : public TGridDropTarget {
public:
    using TGridDropTarget::DragMouseMove;
    using TGridDropTarget::DropCol;
    using TGridDropTarget::TGridDropTarget;
};

TArrowWindow* ArrowOf(TZozIvorovOdor* grid, TArrowDirection dir)
{
    for (int i = 0; i < grid->ComponentCount(); ++i)
        if (auto* a = dynamic_cast<TArrowWindow*>(grid->Components(i)); a && a->Direction() == dir) return a;
    return nullptr;
}

bool Shows(TZozIvorovOdor* grid, TArrowDirection dir)
{
    const TArrowWindow* a = ArrowOf(grid, dir);
    return a && a->Visible();
}

class GridDropTest : public exchange_test::ExchangeFolder {
protected:
    void SetUp() override
    {
        ExchangeFolder::SetUp();
        TestHarness::EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(50, 50, 700, 320);
        From = NewGrid(10);
        To = NewGrid(350);
        TestHarness::ShowAndActivate(Form);
        RegisterClipboardFormat("UniformResourceLocator");
    }
    void TearDown() override
    {
        delete Form;
        TestHarness::MouseLeave();
        TestHarness::ProcessEvents();
        ExchangeFolder::TearDown();
    }

    TZozIvorovOdor* NewGrid(int left)
    {
        auto* g = new TZozIvorovOdor(Form);
        g->SetParent(Form);
        g->SetBounds(left, 10, 330, 280);
        g->SetColCount(5);
        g->SetRowCount(8);
        return g;
    }

    // The middle of a cell in screen coordinates, or in the grid's client coordinates.
    static TPoint Client(TZozIvorovOdor* g, int col, int row)
    {
        const TRect r = g->CellRect(col, row);
        return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    static TPoint Screen(TZozIvorovOdor* g, int col, int row) { return g->ClientToScreen(Client(g, col, row)); }

    // Drags `data` from the left grid and lets it go over the middle of a cell of the right one.
    HRESULT DragOnto(const std::shared_ptr<IDataObject>& data, int col, int row, uint32_t& effect)
    {
        const TPoint at = Client(To, col, row);
        TestHarness::MouseDown(From, mbLeft, 5, 5);
        TestHarness::RunLater([=, this] {
            TestHarness::DragOver(To, at.X - 3, at.Y);
            TestHarness::DropAt(To, at.X, at.Y);
        });
        return DoDragDrop(data, std::make_shared<TGridDropSource>(From), DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
    }

    // Presses on a cell of the left grid and moves the mouse with the button held, after `during` is queued.
    void MouseDrag(TZozIvorovOdor* target, int fromCol, int fromRow, int toCol, int toRow, TShiftState shift = 0)
    {
        const TPoint start = Client(From, fromCol, fromRow), at = Client(target, toCol, toRow);
        TestHarness::MouseDown(From, mbLeft, start.X, start.Y);
        TestHarness::RunLater([=] {
            TestHarness::DragOver(target, at.X - 3, at.Y, shift);
            TestHarness::DropAt(target, at.X, at.Y, shift);
        });
        TestHarness::MouseMove(From, start.X + 10, start.Y + 2, ssLeft);
        TestHarness::ProcessEvents();
    }

    TForm* Form = nullptr;
    TZozIvorovOdor* From = nullptr;
    TZozIvorovOdor* To = nullptr;
};

TEST_F(GridDropTest, TheTargetIsRegisteredOnceAndRevoked)
{
    TDragDropSettings* dd = To->DragDropSettings();
    dd->SetOleDropTarget(true);
    EXPECT_TRUE(To->OleDropTargetAssigned());
    dd->SetOleDropTarget(true);  // a second switch-on is no second registration
    EXPECT_TRUE(To->OleDropTargetAssigned());
    dd->SetOleDropTarget(false);
    EXPECT_FALSE(To->OleDropTargetAssigned());
    // Revoked: the window takes a registration again.
    EXPECT_EQ(RegisterDragDrop(To, std::make_shared<TGridDropTarget>(To)), S_OK);
    RevokeDragDrop(To);
}

TEST_F(GridDropTest, DraggingOverAllowsByFormatAndShowsWhereTheDropGoes)
{
    To->SetFixedCols(1);
    To->DragDropSettings()->SetOleEntireRows(true);
    To->DragDropSettings()->SetOleAppendRows(true);
    TTestTarget target(To);
    const TRect last = To->CellRect(2, To->RowCount() - 1);
    const TPoint belowLast = To->ClientToScreen(TPoint((last.Left + last.Right) / 2, last.Bottom + 5));
    const TDropFormats text = DropFormatBit(dfText), col = DropFormatBit(dfCol), file = DropFormatBit(dfFile);
    const struct {
        const char* name;
        TPoint at;
        TDropFormats formats;
        bool allow;
        TArrowDirection arrow;  // arrUp stands for the pair above and below a column
        bool shown;
    } cases[] = {
        {"text on a cell", Screen(To, 2, 3), text, true, arrLeft, true},
        {"text on the header", Screen(To, 2, 0), text, false, arrLeft, false},
        {"text below the last row appends", belowLast, text, true, arrLeft, true},
        {"a column on the header", Screen(To, 2, 0), col, true, arrUp, true},
        {"a column on a cell", Screen(To, 2, 3), col, false, arrUp, false},
        {"a file on the header", Screen(To, 2, 0), file, true, arrLeft, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool allow = true;
        target.DragMouseMove(c.at, allow, c.formats);
        EXPECT_EQ(allow, c.allow);
        EXPECT_EQ(Shows(To, c.arrow), c.shown);
        if (c.arrow == arrUp) EXPECT_EQ(Shows(To, arrDown), c.shown);
    }

    // The row arrow stands 10 pixels left of the first normal cell of the row, one row lower when appending.
    bool allow = true;
    target.DragMouseMove(Screen(To, 3, 3), allow, text);
    const TRect row3 = To->CellRect(1, 3);
    EXPECT_EQ(ArrowOf(To, arrLeft)->Left(), To->ClientToScreen(TPoint(row3.Left, row3.Top)).X - 10);
    EXPECT_EQ(ArrowOf(To, arrLeft)->Top(), To->ClientToScreen(TPoint(row3.Left, row3.Top)).Y);
    target.DragMouseMove(belowLast, allow, text);
    EXPECT_EQ(ArrowOf(To, arrLeft)->Top(), To->ClientToScreen(TPoint(0, last.Bottom)).Y);

    // The application has the last word.
    To->OnOleDragOver = [](TObject*, int ARow, int, bool& Allow) { Allow = Allow && ARow != 3; };
    target.DragMouseMove(Screen(To, 2, 3), allow, text);
    EXPECT_FALSE(allow);
    EXPECT_FALSE(Shows(To, arrLeft));
}

TEST_F(GridDropTest, OneCsvOrSpreadsheetFileLoadsByItsExtension)
{
    const std::string csv = Path("data.csv"), upper = Path("DATA2.CSV"), notCsv = Path("notes.csv.txt");
    for (const auto& p : {csv, upper, notCsv}) exchange_test::PutBytes(p, "x,y\r\n1,2\r\n");
    To->DragDropSettings()->SetOleDropTarget(true);
    std::vector<std::string> events;
    To->OnOleDropFile = [&](TObject*, int, int, const std::string& name, bool&) { events.push_back("file " + name); };
    To->OnOleDrop = [&](TObject*, int ARow, int ACol, const std::string& data, bool&) {
        events.push_back("drop " + std::to_string(ARow) + "," + std::to_string(ACol) + " " + data);
    };
    const struct {
        const char* name;
        std::vector<std::string> files;
        bool loads;
    } cases[] = {
        {"a .csv file", {csv}, true},
        {"the extension in capitals", {upper}, true},
        {".csv inside the name only", {notCsv}, false},
        {"two files", {csv, upper}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        To->Clear();
        events.clear();
        uint32_t effect = 0;
        EXPECT_EQ(DragOnto(std::make_shared<TForeignData>(TBlocks{{CF_HDROP, FileList(c.files)}}), 2, 2, effect),
                  DRAGDROP_S_DROP);
        EXPECT_EQ(To->Cells(1, 1), c.loads ? "2" : "");
        if (c.loads) EXPECT_EQ(events, (std::vector<std::string>{"file " + c.files[0], "drop -1,-1 " + c.files[0]}));
        if (c.files.size() > 1) EXPECT_TRUE(events.empty());
    }

    // Refused by the file event: nothing is loaded and OnOleDrop is not asked.
    To->Clear();
    events.clear();
    To->OnOleDropFile = [](TObject*, int, int, const std::string&, bool& Allow) { Allow = false; };
    uint32_t effect = 0;
    DragOnto(std::make_shared<TForeignData>(TBlocks{{CF_HDROP, FileList({csv})}}), 2, 2, effect);
    EXPECT_EQ(To->Cells(1, 1), "");
    EXPECT_TRUE(events.empty());
}

// The accept switches reach a drop target that is already there, both ways.
TEST_F(GridDropTest, AcceptSwitchesSetAfterTheTargetExistsTakeEffect)
{
    const std::string csv = Path("data.csv");
    exchange_test::PutBytes(csv, "x,y\r\n1,2\r\n");
    To->DragDropSettings()->SetOleDropTarget(true);
    To->Navigation()->SetAllowClipboardAlways(true);
    auto dropFile = [&] {
        To->Clear();
        uint32_t effect = 0;
        DragOnto(std::make_shared<TForeignData>(TBlocks{{CF_HDROP, FileList({csv})}}), 2, 2, effect);
        return To->Cells(1, 1);
    };
    auto dropText = [&] {
        To->Clear();
        To->SetColCount(5);  // a loaded file leaves its own size
        To->SetRowCount(8);
        uint32_t effect = 0;
        DragOnto(std::make_shared<TForeignData>(TBlocks{{CF_UNICODETEXT, "dropped"}}), 2, 2, effect);
        return To->Cells(2, 2);
    };
    To->DragDropSettings()->SetOleAcceptFiles(false);
    To->DragDropSettings()->SetOleAcceptText(false);
    EXPECT_EQ(dropFile(), "");
    EXPECT_EQ(dropText(), "");
    To->DragDropSettings()->SetOleAcceptFiles(true);
    To->DragDropSettings()->SetOleAcceptText(true);
    EXPECT_EQ(dropFile(), "2");
    EXPECT_EQ(dropText(), "dropped");
}

TEST_F(GridDropTest, ALinkLandsInTheCellUnderTheDrop)
{
    To->DragDropSettings()->SetOleDropTarget(true);
    const std::string url = "https://example.org/a?b=1";
    const unsigned urlFormat = RegisterClipboardFormat("UniformResourceLocator");
    int eventRow = -1, eventCol = -1;
    To->OnOleDropURL = [&](TObject*, int ARow, int ACol, const std::string& URL, bool& Allow) {
        eventRow = ARow;
        eventCol = ACol;
        Allow = URL.starts_with("https:");
    };
    // As a browser offers a link: its text and the link.
    uint32_t effect = 0;
    DragOnto(std::make_shared<TForeignData>(TBlocks{{CF_UNICODETEXT, url}, {urlFormat, url}}), 3, 4, effect);
    EXPECT_EQ(To->Cells(3, 4), url);
    EXPECT_EQ(eventRow, 4);
    EXPECT_EQ(eventCol, 3);
    DragOnto(std::make_shared<TForeignData>(TBlocks{{CF_UNICODETEXT, "ftp://x"}, {urlFormat, "ftp://x"}}), 2, 4,
             effect);
    EXPECT_NE(To->Cells(2, 4), "ftp://x");
}

TEST_F(GridDropTest, ColumnsComeBackFromAListBoxOrMoveWhereTheyAreDropped)
{
    for (int c = 0; c < 5; ++c) To->SetCells(c, 0, "H" + std::to_string(c));
    To->HideColumn(3);
    auto* list = new TListBox(Form);
    list->SetParent(Form);
    list->Items()->Add("other");
    list->Items()->Add("H3");
    TTestTarget target(To);
    std::vector<std::string> events;
    To->OnOleDropCol = [&](TObject*, int ARow, int ACol, int DropCol) {
        events.push_back(std::to_string(ARow) + "," + std::to_string(ACol) + "," + std::to_string(DropCol));
    };

    To->OleColumnDragStart(3, 1, list);
    target.DropCol(Screen(To, 1, 0), 3);
    EXPECT_EQ(To->ColCount(), 5);
    EXPECT_EQ(To->Cells(To->RealColIndex(1), 0), "H3");
    EXPECT_EQ(list->Items()->Count(), 1);
    EXPECT_EQ((*list->Items())[0], "other");

    // Without a pending list drag a column moves only with OleColumnReorder, and only one this grid has.
    const std::string before = To->Cells(To->RealColIndex(4), 0);
    target.DropCol(Screen(To, 2, 0), 4);
    EXPECT_EQ(To->Cells(To->RealColIndex(4), 0), before);
    To->DragDropSettings()->SetOleColumnReorder(true);
    target.DropCol(Screen(To, 2, 0), 99);
    EXPECT_EQ(To->Cells(To->RealColIndex(4), 0), before);
    target.DropCol(Screen(To, 2, 0), To->RealColIndex(4));
    EXPECT_EQ(To->Cells(To->RealColIndex(2), 0), before);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "0,1,3");

    // The list box may go first: the pending drag forgets it.
    To->OleColumnDragStart(0, 0, list);
    delete list;
    target.DropCol(Screen(To, 1, 0), 0);
}

TEST_F(GridDropTest, CellsDraggedWithTheMouseMoveOrCopyToAnotherGrid)
{
    From->Navigation()->SetAllowFmtClipboard(true);
    From->DragDropSettings()->SetOleDropSource(true);
    To->DragDropSettings()->SetOleDropTarget(true);
    std::vector<std::string> events;
    From->OnOleDragStart = [&](TObject*, int ARow, int ACol) {
        events.push_back("start " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    From->OnOleDragStop = [&](TObject*, int effect) { events.push_back("stop " + std::to_string(effect)); };
    To->OnOleDropped = [&](TObject*, const TGridRect&) { events.push_back("dropped"); };
    const struct {
        const char* name;
        TShiftState shift;
        bool copyAlways;
        bool sourceKept;
        int effect;
    } cases[] = {
        {"move", 0, false, false, DROPEFFECT_MOVE},
        {"copy with Ctrl", ssCtrl, false, true, DROPEFFECT_COPY},
        {"move with OleCopyAlways", 0, true, true, DROPEFFECT_MOVE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        To->Clear();
        events.clear();
        From->DragDropSettings()->SetOleCopyAlways(c.copyAlways);
        From->SetCells(1, 1, "a");
        From->SetCells(2, 1, "b");
        From->SetCells(1, 2, "c");
        From->SetCells(2, 2, "d");
        From->SetColors(2, 2, 0x00FFFF);
        From->SetSelection(TGridRect{1, 1, 2, 2});
        MouseDrag(To, 1, 1, 2, 3, c.shift);
        EXPECT_EQ(To->Cells(2, 3) + To->Cells(3, 3) + To->Cells(2, 4) + To->Cells(3, 4), "abcd");
        EXPECT_EQ(To->Colors(3, 4), 0x00FFFF);
        EXPECT_EQ(From->Cells(1, 1) + From->Cells(2, 2), c.sourceKept ? "ad" : "");
        EXPECT_EQ(events, (std::vector<std::string>{"start 1,1", "dropped", "stop " + std::to_string(c.effect)}));
    }
}

TEST_F(GridDropTest, CellsMovedOntoThemselvesKeepWhatLanded)
{
    From->Navigation()->SetAllowFmtClipboard(true);
    From->DragDropSettings()->SetOleDropSource(true);
    From->DragDropSettings()->SetOleDropTarget(true);
    From->SetCells(1, 1, "a");
    From->SetCells(2, 1, "b");
    From->SetCells(1, 2, "c");
    From->SetCells(2, 2, "d");
    From->SetSelection(TGridRect{1, 1, 2, 2});
    MouseDrag(From, 1, 1, 2, 2);
    // The block moved one cell right and down: the cells it left are empty, the ones it covers are its own.
    const std::string expected[3][3] = {{"", "", ""}, {"", "a", "b"}, {"", "c", "d"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(std::to_string(c + 1) + "," + std::to_string(r + 1));
            EXPECT_EQ(From->Cells(c + 1, r + 1), expected[r][c]);
        }
}

TEST_F(GridDropTest, ARefusedDragBecomesARangeSelection)
{
    From->DragDropSettings()->SetOleDropSource(true);
    From->SetSelection(TGridRect{1, 1, 2, 2});
    From->OnOleDrag = [](TObject*, int, int, const std::string&, bool& Allow) { Allow = false; };
    const TPoint start = Client(From, 1, 1), end = Client(From, 3, 3);
    TestHarness::MouseDown(From, mbLeft, start.X, start.Y);
    TestHarness::MouseMove(From, start.X + 10, start.Y, ssLeft);
    TestHarness::MouseMove(From, end.X, end.Y, ssLeft);
    TestHarness::MouseUp(From, mbLeft, end.X, end.Y);
    const TGridRect s = From->Selection();
    EXPECT_EQ(TRect(s.Left, s.Top, s.Right, s.Bottom), TRect(1, 1, 3, 3));

    // A press on the selection that moves no further than 3 pixels is a click: it selects the cell.
    From->OnOleDrag = nullptr;
    From->SetSelection(TGridRect{1, 1, 2, 2});
    const TPoint p = Client(From, 2, 2);
    TestHarness::MouseDown(From, mbLeft, p.X, p.Y);
    TestHarness::MouseMove(From, p.X + 2, p.Y + 1, ssLeft);
    TestHarness::MouseUp(From, mbLeft, p.X + 2, p.Y + 1);
    const TGridRect one = From->Selection();
    EXPECT_EQ(TRect(one.Left, one.Top, one.Right, one.Bottom), TRect(2, 2, 2, 2));
}

TEST_F(GridDropTest, TextPastesAtTheCellInsertingOrAppendingRows)
{
    To->DragDropSettings()->SetOleDropTarget(true);
    // Drops paste like the clipboard: into editable cells only, unless the clipboard may change any.
    To->Navigation()->SetAllowClipboardAlways(true);
    const auto fill = [this] {
        To->SetRowCount(8);
        for (int r = 1; r < 8; ++r) To->SetCells(1, r, "r" + std::to_string(r));
    };
    const auto drop = [this](const std::string& text, int col, int row) {
        uint32_t effect = 0;
        return DragOnto(std::make_shared<TForeignData>(TBlocks{{CF_UNICODETEXT, text}}), col, row, effect);
    };

    fill();
    EXPECT_EQ(drop("a\tb\r\nc\td\r\n", 2, 3), DRAGDROP_S_DROP);
    EXPECT_EQ(To->Cells(2, 3) + To->Cells(3, 3) + To->Cells(2, 4) + To->Cells(3, 4), "abcd");
    EXPECT_EQ(To->RowCount(), 8);
    const TGridRect s = To->Selection();
    EXPECT_EQ(TRect(s.Left, s.Top, s.Right, s.Bottom), TRect(2, 3, 3, 4));

    // Three lines with OleInsertRows on row 4: three new rows there, the old row 4 below them.
    fill();
    To->DragDropSettings()->SetOleInsertRows(true);
    drop("x\r\ny\r\nz\r\n", 1, 4);
    EXPECT_EQ(To->RowCount(), 11);
    for (const auto& [row, text] : {std::pair{3, "r3"}, {4, "x"}, {5, "y"}, {6, "z"}, {7, "r4"}})
        EXPECT_EQ(To->Cells(1, row), text) << row;
    To->DragDropSettings()->SetOleInsertRows(false);

    // Below the last row with whole rows and appending: the rows come after it, the last row stays.
    fill();
    To->DragDropSettings()->SetOleEntireRows(true);
    To->DragDropSettings()->SetOleAppendRows(true);
    const TRect last = To->CellRect(1, 7);
    TestHarness::MouseDown(From, mbLeft, 5, 5);
    TestHarness::RunLater([=, this] { TestHarness::DropAt(To, last.Left + 5, last.Bottom + 10); });
    uint32_t effect = 0;
    DoDragDrop(std::make_shared<TForeignData>(TBlocks{{CF_UNICODETEXT, "n1\r\nn2\r\n"}}),
               std::make_shared<TGridDropSource>(From), DROPEFFECT_COPY, effect);
    EXPECT_EQ(To->Cells(1, 7), "r7");
    EXPECT_EQ(To->Cells(1, 8) + To->Cells(1, 9), "n1n2");
    // Below a footer row they go in above it, and it stays last.
    fill();
    To->SetFixedFooters(1);
    TestHarness::MouseDown(From, mbLeft, 5, 5);
    TestHarness::RunLater([=, this] { TestHarness::DropAt(To, last.Left + 5, last.Bottom + 10); });
    DoDragDrop(std::make_shared<TForeignData>(TBlocks{{CF_UNICODETEXT, "n1\r\nn2\r\n"}}),
               std::make_shared<TGridDropSource>(From), DROPEFFECT_COPY, effect);
    std::vector<std::string> column;
    for (int r = 6; r < To->RowCount(); ++r) column.push_back(To->Cells(1, r));
    EXPECT_EQ(column, (std::vector<std::string>{"r6", "n1", "n2", "r7"}));
    EXPECT_EQ(To->FixedFooters(), 1);
    To->SetFixedFooters(0);
    To->DragDropSettings()->SetOleEntireRows(false);
    To->DragDropSettings()->SetOleAppendRows(false);

    // The header takes no text, unless it is all the grid has and FixedRowAlways is on: then row 1 does.
    fill();
    EXPECT_EQ(drop("h", 2, 0), DRAGDROP_S_CANCEL);
    EXPECT_EQ(To->Cells(2, 0), "");
    To->SetFixedRows(0);
    To->SetRowCount(1);
    To->SetFixedRowAlways(true);
    EXPECT_EQ(drop("h", 2, 0), DRAGDROP_S_DROP);
    EXPECT_EQ(To->Cells(2, 1), "h");
}

TEST_F(GridDropTest, RowsMovedWithinTheGridAreRemovedFromWhereTheyWent)
{
    From->SetOptions(From->Options() | goRowSelect);
    From->DragDropSettings()->SetOleDropSource(true);
    From->DragDropSettings()->SetOleDropTarget(true);
    From->DragDropSettings()->SetOleRemoveRows(true);
    From->Navigation()->SetAllowClipboardAlways(true);
    const auto fill = [this] {
        From->SetRowCount(8);
        for (int r = 1; r < 8; ++r) From->SetCells(1, r, "r" + std::to_string(r));
    };
    const auto column = [this] {
        std::string s;
        for (int r = 1; r < From->RowCount(); ++r) s += From->Cells(1, r) + " ";
        return s;
    };
    // Inserted above them, the source rows moved down: those are the rows removed.
    fill();
    From->DragDropSettings()->SetOleInsertRows(true);
    From->SetSelection(TGridRect{1, 5, 4, 6});
    MouseDrag(From, 1, 5, 1, 2);
    EXPECT_EQ(column(), "r1 r5 r6 r2 r3 r4 r7 ");
    // Pasted over rows 2 and 3 without inserting: rows 5 and 6 go, not the two below them.
    fill();
    From->DragDropSettings()->SetOleInsertRows(false);
    From->SetSelection(TGridRect{1, 5, 4, 6});
    MouseDrag(From, 1, 5, 1, 2);
    EXPECT_EQ(column(), "r1 r5 r6 r4 r7 ");
}

}  // namespace
