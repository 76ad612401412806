// Column order of TVexColumnGrid in an INI file ("CP" keys) and the whole column collection in a stream: round
// trips with moved and hidden columns, and files and streams that must change nothing.
#include "grid/data/GridStreamIO.h"
#include "grid/view/EditLink.h"
#include "grid/view/VexColumnGrid.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Menus.h"
#include "platform/ui/UiTestSupport.h"

#include "LfIniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Fixture: each test writes its INI files under a column-positions folder of the test output and
// starts with a 4-column reference grid; MakeGrid adds more grids to the same form.
class VexColumnGridPersistTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/view/column-positions";
        std::filesystem::create_directories(Folder);
        Grid = MakeGrid(4);
    }
    // A grid in its reference order: column c named and headed "c<c>", a cell of each row naming it too.
    TVexColumnGrid* MakeGrid(int cols)
    {
        // Column c gets name and header "c<c>", cell "v<c>" in row 1 and width 40 + 10c (c2 is
        // 60), so after a move a column can be known by any of them.
        auto* grid = new TVexColumnGrid(Form);
        grid->SetParent(Form);
        grid->SetColCount(cols);
        grid->SetRowCount(3);
        for (int c = 0; c < cols; ++c) {
            grid->Columns()->Items(c)->SetName("c" + std::to_string(c));
            grid->Columns()->Items(c)->SetHeader("c" + std::to_string(c));
            grid->SetCells(c, 1, "v" + std::to_string(c));
            grid->Columns()->Items(c)->SetWidth(40 + 10 * c);
        }
        // Loaded runs once the columns are set up; the bare-grid test further down saves positions
        // without it.
        grid->Loaded();
        return grid;
    }
    // Names in current display order, the shape used to check column order.
    static std::vector<std::string> Names(TVexColumnGrid* grid)
    {
        std::vector<std::string> names;
        for (int c = 0; c < grid->Columns()->Count(); ++c) names.push_back(grid->Columns()->Items(c)->Name());
        return names;
    }
    // The "CP" values of the file, in key order, up to the first missing key.
    std::vector<int> SavedPositions(const std::string& file)
    {
        const TMemIniFile ini(file);
        std::vector<int> cp;
        // ValueExists stops the loop at the first absent CPi key, so CP0..CP2 give three values
        // and the -1 default is never read.
        for (int i = 0; ini.ValueExists("Cols", "CP" + std::to_string(i)); ++i)
            cp.push_back(ini.ReadInteger("Cols", "CP" + std::to_string(i), -1));
        return cp;
    }
    // Deletes any file left by an earlier run, so each save starts from an absent file.
    std::string File(const std::string& name)
    {
        const std::string file = Folder + "/" + name + ".ini";
        std::filesystem::remove(file);
        return file;
    }

    std::string Folder;
    TVexColumnGrid* Grid = nullptr;
};

}  // namespace

// Moving c2 to the front saves CP keys 2,0,1, each the reference index of the column now at that
// place. Loading them reorders names, cells and widths; a second save writes the same keys.
TEST_F(VexColumnGridPersistTest, ADraggedOrderSavesAndLoadsIntoAGridInReferenceOrder)
{
    // Replaces the fixture's grid with a 3-column one; the old grid stays owned by the form.
    Grid = MakeGrid(3);
    Grid->MoveColumn(2, 0);
    const std::string file = File("dragged");
    Grid->SaveColumnPositions(file, "Cols");
    EXPECT_EQ(SavedPositions(file), (std::vector<int>{2, 0, 1}));

    TVexColumnGrid* other = MakeGrid(3);
    other->LoadColumnPositions(file, "Cols");
    EXPECT_EQ(Names(other), (std::vector<std::string>{"c2", "c0", "c1"}));
    EXPECT_EQ(other->GetCellEx(0, 1), "v2") << "the cells moved with the columns";
    // c2's width: 40 + 10 x 2.
    EXPECT_EQ(other->Columns()->Items(0)->Width(), 60) << "and the widths";

    const std::string again = File("dragged-again");
    other->SaveColumnPositions(again, "Cols");
    EXPECT_EQ(SavedPositions(again), (std::vector<int>{2, 0, 1})) << "a new save writes the same keys";

    // Loading into a grid already in another order reaches the saved order too.
    TVexColumnGrid* moved = MakeGrid(3);
    // The order is now c1 c2 c0, and loading still reaches c2 c0 c1.
    moved->MoveColumn(0, 2);
    moved->LoadColumnPositions(file, "Cols");
    EXPECT_EQ(Names(moved), (std::vector<std::string>{"c2", "c0", "c1"}));
}

// The hidden c1 still takes its key, so CP lists all four reference indices. Loaded into a grid
// with c1 hidden in its reference place, c1 moves to position 2 and stays hidden, leaving ColCount
// 3.
TEST_F(VexColumnGridPersistTest, HiddenColumnsStayHiddenAndTheColumnSizeSettingsNameTheFile)
{
    Grid->MoveColumn(3, 1);  // c0 c3 c1 c2
    Grid->HideColumn(2);     // c1
    const std::string file = File("hidden");
    // Location, key and section choose the file and section that the argument-free
    // SaveColPositions and LoadColPositions use.
    Grid->ColumnSize()->SetLocation(clIniFile);
    Grid->ColumnSize()->SetKey(file);
    Grid->ColumnSize()->SetSection("Cols");
    Grid->SaveColPositions();
    EXPECT_EQ(SavedPositions(file), (std::vector<int>{0, 3, 1, 2}));

    TVexColumnGrid* other = MakeGrid(4);
    other->HideColumn(1);  // c1 again, here in its reference place
    other->ColumnSize()->SetLocation(clIniFile);
    other->ColumnSize()->SetKey(file);
    other->ColumnSize()->SetSection("Cols");
    other->LoadColPositions();
    EXPECT_EQ(Names(other), (std::vector<std::string>{"c0", "c3", "c1", "c2"}));
    EXPECT_TRUE(other->IsHiddenColumn(2)) << "c1 stays hidden where it now stands";
    EXPECT_EQ(other->NumHiddenColumns(), 1);
    EXPECT_EQ(other->ColCount(), 3);
}

// CP keys are applied only when they name each of columns 0..3 exactly once. Too few keys, a
// duplicate, an out-of-range value or a negative one leaves order, hidden state and reference
// positions as they were.
TEST_F(VexColumnGridPersistTest, KeysThatDoNotNameEachColumnOnceChangeNothing)
{
    struct TCase {
        const char* What;
        std::vector<int> Keys;
    };
    const TCase cases[] = {
        {"a key missing", {1, 0, 2}},
        {"a column named twice", {1, 1, 0, 2}},
        {"a position outside the columns", {0, 1, 2, 7}},
        {"a negative position", {0, 1, -2, 3}},
    };
    Grid->MoveColumn(1, 2);  // c0 c2 c1 c3
    Grid->HideColumn(3);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // File removes the previous case's file under the same name.
        const std::string file = File("bad");
        {
            TMemIniFile ini(file);
            for (size_t i = 0; i < c.Keys.size(); ++i) ini.WriteInteger("Cols", "CP" + std::to_string(i), c.Keys[i]);
            ini.UpdateFile();
        }
        Grid->LoadColumnPositions(file, "Cols");
        EXPECT_EQ(Names(Grid), (std::vector<std::string>{"c0", "c2", "c1", "c3"}));
        EXPECT_TRUE(Grid->IsHiddenColumn(3));
        const std::string again = File("bad-again");
        Grid->SaveColumnPositions(again, "Cols");
        // The save after the refused load still gives the reference indices of c0 c2 c1 c3.
        EXPECT_EQ(SavedPositions(again), (std::vector<int>{0, 2, 1, 3})) << "the reference positions are kept";
    }
}

// A grid not built by MakeGrid, so never given Loaded, still saves 0,1,2 for its three columns.
TEST_F(VexColumnGridPersistTest, AGridThatNeverRecordedItsOrganizationSavesItsPositions)
{
    auto* grid = new TVexColumnGrid(Form);
    grid->SetParent(Form);
    grid->SetColCount(3);
    const std::string file = File("unorganized");
    grid->SaveColumnPositions(file, "Cols");
    EXPECT_EQ(SavedPositions(file), (std::vector<int>{0, 1, 2}));
}

// The column order saved into a shared file of LF lines near the read's bound: it fits and reads back with the
// file's lines kept as LF, or it would pass the bound and is refused, naming it, with the file as it was.
TEST_F(VexColumnGridPersistTest, PositionsSavedNearTheBoundReadBackOrAreRefused)
{
    // Saved as 3,0,1,2.
    Grid->MoveColumn(3, 0);  // c3 c0 c1 c2
    const std::string file = File("shared");
    // IniFileLimit is the size bound; the message expected below names it as 1048576 bytes.
    const size_t limit = static_cast<size_t>(IniFileLimit);
    // A shared file of LF lines about 100 bytes under the limit, with an [Other] section the save
    // must keep.
    WriteFileAtomic(file, LfIniText("[Other]\nkeep=1\n", limit - 100));
    Grid->SaveColumnPositions(file, "Cols");
    // No CR in the saved file: its LF line ends are kept, not turned into CR LF.
    EXPECT_EQ(ReadFileBytes(file).find('\r'), std::string::npos);
    EXPECT_EQ(SavedPositions(file), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(TMemIniFile(file).ReadString("Other", "keep", ""), "1");

    // Within 10 bytes of the limit the CP keys no longer fit.
    const std::string full = LfIniText("[Other]\nkeep=1\n", limit - 10);
    WriteFileAtomic(file, full);
    // The save must throw; reaching ADD_FAILURE means it wrote the file.
    try {
        Grid->SaveColumnPositions(file, "Cols");
        ADD_FAILURE() << "saved";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Cannot write file \"" + file + "\". It would be larger than the limit of 1048576 bytes.");
    }
    // The refused save leaves the file exactly as it was written.
    EXPECT_TRUE(ReadFileBytes(file) == full);
}

// ---- Column stream

namespace {

// Gives every stored property of an item a value off its default, most of them varied by seed so
// items can be told apart after a round trip; menu and link may be null.
void SetEveryProperty(TGridColumnItem* item, int seed, TPopupMenu* menu, TEditLink* link)
{
    item->SetAutoMinSize(10 + seed);
    item->SetAutoMaxSize(200 + seed);
    item->SetAlignment(taRightJustify);
    item->SetBorders(CellBorderBit(cbLeft) | CellBorderBit(cbBottom));
    // The same pen object serves again for the print border pen after its colour changes to green.
    TPen pen;
    pen.SetColor(clRed);
    pen.SetWidth(2);
    pen.SetStyle(psDot);
    item->SetBorderPen(&pen);
    item->SetCheckFalse("off");
    item->SetCheckTrue("on" + std::to_string(seed));
    item->SetColor(0x00102030 + seed);
    item->SetColumnPopup(menu);
    item->SetColumnPopupType(cpNormalCellsLClick);
    item->ComboItems()->Add("one");
    item->ComboItems()->Add("two " + std::to_string(seed));
    item->SetDropDownCount(12);
    item->SetEditLength(30 + seed);
    item->SetEditLink(link);
    item->SetEditMask("999;1;_");
    item->SetEditor(edComboList);
    item->Filter()->Add("Small=<10");
    item->Filter()->Add("Big=>100");
    item->SetFilterCaseSensitive(true);
    // Even seeds are fixed, odd ones not.
    item->SetFixed(seed % 2 == 0);
    item->SetFloatFormat("%.3f");
    item->Font()->SetName("DejaVu Serif");
    item->Font()->SetSize(11 + seed);
    item->Font()->SetStyle(fsBold | fsItalic);
    item->Font()->SetColor(clNavy);
    item->SetHeader("Head " + std::to_string(seed));
    item->SetHeaderAlignment(taCenter);
    item->HeaderFont()->SetStyle(fsUnderline);
    item->SetMinSize(20);
    item->SetMaxSize(300);
    item->SetName("col" + std::to_string(seed));
    item->SetPassword(true);
    item->SetPrintBorderCustom(false);
    item->SetPrintBorders(CellBorderBit(cbTop));
    pen.SetColor(clGreen);
    item->SetPrintBorderPen(&pen);
    item->SetPrintColor(clCream);
    item->SetPrintFontCustom(false);
    item->PrintFont()->SetName("DejaVu Sans Mono");
    item->SetReadOnly(true);
    item->SetShowBands(true);
    item->SetSortStyle(ssNumeric);
    item->SetSortPrefix("$");
    item->SetSortSuffix(" kg");
    item->SetSpinMax(99);
    item->SetSpinMin(-5);
    item->SetSpinStep(3);
    item->SetTag(1000 + seed);
    item->SetWidth(70 + seed);
}

// Compares everything SetEveryProperty sets, plus DefIdx: pens by colour, width and style, fonts
// by name, height, style and colour, lists by their text, popup and link by pointer.
void ExpectSameSettings(TGridColumnItem* a, TGridColumnItem* b)
{
    EXPECT_EQ(a->AutoMinSize(), b->AutoMinSize());
    EXPECT_EQ(a->AutoMaxSize(), b->AutoMaxSize());
    EXPECT_EQ(a->Alignment(), b->Alignment());
    EXPECT_EQ(a->Borders(), b->Borders());
    EXPECT_EQ(a->BorderPen()->Color(), b->BorderPen()->Color());
    EXPECT_EQ(a->BorderPen()->Width(), b->BorderPen()->Width());
    EXPECT_EQ(a->BorderPen()->Style(), b->BorderPen()->Style());
    EXPECT_EQ(a->CheckFalse(), b->CheckFalse());
    EXPECT_EQ(a->CheckTrue(), b->CheckTrue());
    EXPECT_EQ(a->Color(), b->Color());
    EXPECT_EQ(a->ColumnPopup(), b->ColumnPopup());
    EXPECT_EQ(a->ColumnPopupType(), b->ColumnPopupType());
    EXPECT_EQ(a->ComboItems()->Text(), b->ComboItems()->Text());
    EXPECT_EQ(a->DropDownCount(), b->DropDownCount());
    EXPECT_EQ(a->EditLength(), b->EditLength());
    EXPECT_EQ(a->EditLink(), b->EditLink());
    EXPECT_EQ(a->EditMask(), b->EditMask());
    EXPECT_EQ(a->Editor(), b->Editor());
    EXPECT_EQ(a->Filter()->Text(), b->Filter()->Text());
    EXPECT_EQ(a->FilterCaseSensitive(), b->FilterCaseSensitive());
    EXPECT_EQ(a->Fixed(), b->Fixed());
    EXPECT_EQ(a->FloatFormat(), b->FloatFormat());
    // Pairs the item font, header font and print font of both items.
    for (auto [fa, fb] : {std::pair{a->Font(), b->Font()}, std::pair{a->HeaderFont(), b->HeaderFont()},
                          std::pair{a->PrintFont(), b->PrintFont()}}) {
        EXPECT_EQ(fa->Name(), fb->Name());
        EXPECT_EQ(fa->Height(), fb->Height());
        EXPECT_EQ(fa->Style(), fb->Style());
        EXPECT_EQ(fa->Color(), fb->Color());
    }
    EXPECT_EQ(a->Header(), b->Header());
    EXPECT_EQ(a->HeaderAlignment(), b->HeaderAlignment());
    EXPECT_EQ(a->MinSize(), b->MinSize());
    EXPECT_EQ(a->MaxSize(), b->MaxSize());
    EXPECT_EQ(a->Name(), b->Name());
    EXPECT_EQ(a->Password(), b->Password());
    EXPECT_EQ(a->PrintBorderCustom(), b->PrintBorderCustom());
    EXPECT_EQ(a->PrintBorders(), b->PrintBorders());
    EXPECT_EQ(a->PrintBorderPen()->Color(), b->PrintBorderPen()->Color());
    EXPECT_EQ(a->PrintColor(), b->PrintColor());
    EXPECT_EQ(a->PrintFontCustom(), b->PrintFontCustom());
    EXPECT_EQ(a->ReadOnly(), b->ReadOnly());
    EXPECT_EQ(a->ShowBands(), b->ShowBands());
    EXPECT_EQ(a->SortStyle(), b->SortStyle());
    EXPECT_EQ(a->SortPrefix(), b->SortPrefix());
    EXPECT_EQ(a->SortSuffix(), b->SortSuffix());
    EXPECT_EQ(a->SpinMax(), b->SpinMax());
    EXPECT_EQ(a->SpinMin(), b->SpinMin());
    EXPECT_EQ(a->SpinStep(), b->SpinStep());
    EXPECT_EQ(a->Tag(), b->Tag());
    EXPECT_EQ(a->Width(), b->Width());
    EXPECT_EQ(a->DefIdx(), b->DefIdx());
}

}  // namespace

// Items 1..3 get every property, c3 moves to position 1 and c1, then at 2, is hidden. The stream
// loaded into a fresh grid must bring back every setting, the hidden column's width and the
// reference positions.
TEST_F(VexColumnGridPersistTest, TheColumnStreamBringsBackEverySettingOfMovedAndHiddenColumns)
{
    auto* menu = new TPopupMenu(Form);
    menu->SetName("ColumnMenu");
    // The loaded items are expected to point at this same menu and link, which are named so the
    // stream can refer to them.
    auto* link = new TEditLink(Form);
    link->SetName("PartLink");
    for (int c = 1; c < 4; ++c) SetEveryProperty(Grid->Columns()->Items(c), c, menu, link);
    Grid->MoveColumn(3, 1);
    Grid->HideColumn(2);
    TMemoryStream stream;
    Grid->SaveColumnsToStream(stream);

    TVexColumnGrid* other = MakeGrid(4);
    // Hiding column 2 first gives the loading grid the same visible count as the saved one.
    other->HideColumn(2);
    stream.SetPosition(0);
    other->LoadColumnsFromStream(stream);
    ASSERT_EQ(other->Columns()->Count(), 4);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE("column " + std::to_string(c));
        ExpectSameSettings(Grid->Columns()->Items(c), other->Columns()->Items(c));
    }
    // c1 has seed 1: 70 + 1.
    EXPECT_EQ(other->Columns()->Items(2)->Width(), 71) << "the hidden column's width is kept for its showing";
    // ColCount counts visible columns: four items, one hidden.
    EXPECT_EQ(other->ColCount(), 3) << "the column count stays";

    // The reference positions came along: the order saved from the loaded grid is the first grid's.
    const std::string a = File("stream-a"), b = File("stream-b");
    Grid->SaveColumnPositions(a, "Cols");
    other->SaveColumnPositions(b, "Cols");
    EXPECT_EQ(SavedPositions(a), SavedPositions(b));
}

// A foreign record, a stream cut anywhere and a negative width must each throw EReadError and
// leave order, properties, widths and headers of Grid as they were.
TEST_F(VexColumnGridPersistTest, AForeignCutOrDamagedStreamRaisesAndChangesNothing)
{
    Grid->Columns()->Items(1)->SetReadOnly(true);
    // A separate grid set with seeds 0..3 and no popup or link supplies the good stream, so every
    // item differs from Grid's.
    TMemoryStream good;
    {
        TVexColumnGrid* source = MakeGrid(4);
        for (int c = 0; c < 4; ++c) SetEveryProperty(source->Columns()->Items(c), c, nullptr, nullptr);
        source->SaveColumnsToStream(good);
    }
    const std::string bytes = good.DataString();
    const std::vector<std::string> before = Names(Grid);
    const auto expectUnchanged = [&] {
        EXPECT_EQ(Names(Grid), before);
        EXPECT_TRUE(Grid->Columns()->Items(1)->ReadOnly());
        EXPECT_FALSE(Grid->Columns()->Items(2)->ReadOnly());
        // The widths MakeGrid gave: 40, 50, 60, 70.
        for (int c = 0; c < 4; ++c) EXPECT_EQ(Grid->Columns()->Items(c)->Width(), 40 + 10 * c);
        EXPECT_EQ(Grid->GetCellEx(2, 0), "c2");
    };

    // Another record of the grid stream.
    TMemoryStream foreign;
    // A TGridPropIO record with ColCount 4 is grid stream data, but not a column collection.
    TGridPropIO prop(nullptr);
    prop.ColCount = 4;
    prop.WriteComponent(foreign);
    foreign.SetPosition(0);
    EXPECT_THROW(Grid->LoadColumnsFromStream(foreign), EReadError);
    expectUnchanged();

    // Cut anywhere: the last item's settings may be missing, never half applied.
    for (size_t cut = 0; cut < bytes.size(); cut += 53) {
        // Cuts fall every 53 bytes from 0, so the empty stream and cuts inside item records are
        // both tried.
        SCOPED_TRACE("cut at " + std::to_string(cut));
        TMemoryStream part(bytes.substr(0, cut));
        EXPECT_THROW(Grid->LoadColumnsFromStream(part), EReadError);
        expectUnchanged();
    }

    // A width no column can have, in the last item.
    std::string damaged = bytes;
    // rfind finds the last Width in the bytes, which belongs to the last item.
    const size_t at = damaged.rfind("Width");
    ASSERT_NE(at, std::string::npos);
    damaged[at + 5 + 1 + 3] = '\x80';  // the value's high byte: negative
    TMemoryStream bad(damaged);
    EXPECT_THROW(Grid->LoadColumnsFromStream(bad), EReadError);
    expectUnchanged();
}
