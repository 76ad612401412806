// The grid stream: records written for a rectangle, read back into the same or another grid, and streams from
// outside that must not write outside the grid.
#include "NamedCells.h"
#include "ZozIvorovOdorChecks.h"

#include "grid/data/GridStreamIO.h"
#include "platform/rtl/SysUtils.h"
#include "grid/base/FilePicture.h"
#include "platform/rtl/RecordStream.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Makes sure the application object exists before building a grid with no owner, then sizes it;
// tests that pass no size get a 4 x 5 grid.
std::unique_ptr<TZozIvorovOdor> NewGrid(int cols = 4, int rows = 5)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    return grid;
}

// Reads records one after another until the position reaches the end of the bytes, giving them in
// stream order.
std::vector<TStreamRecord> Records(const std::string& bytes)
{
    TMemoryStream s(bytes);
    std::vector<TStreamRecord> out;
    while (s.Position() < s.Size()) out.push_back(ReadRecord(s));
    return out;
}

// Gives the first property with the name, or nullptr when there is none; callers that dereference
// the result rely on the property being written.
const TRecordProperty* Find(const TStreamRecord& r, const std::string& name)
{
    for (const auto& p : r.Properties)
        if (p.Name == name) return &p;
    return nullptr;
}

// The raw pointer is taken before release, which leaves g empty, and the grid receives the graphic
// through SetGraphicObjectEx.
TCellGraphic* Install(TZozIvorovOdor& grid, int c, int r, std::unique_ptr<TCellGraphic> g)
{
    TCellGraphic* raw = g.get();
    grid.SetGraphicObjectEx(c, r, g.release());
    return raw;
}

TEST(GridStream, ARectangleIsOneSizeRecordAndOneRecordPerCell)
{
    auto grid = NewGrid();
    grid->SetCells(1, 1, "a");
    grid->SetCells(2, 2, "d");
    grid->SetColWidths(2, 120);
    TMemoryStream s;
    // A 2 x 2 rectangle gives one size record and four cell records, five in all.
    grid->SaveRectToBinStream(TRect{1, 1, 2, 2}, s);

    const auto records = Records(s.DataString());
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].ClassName, "TGridPropIO");
    // Column 1 keeps the default width 64 and column 2 was set to 120.
    EXPECT_EQ(RecordString(*Find(records[0], "ColWidths")), "64,120");
    EXPECT_EQ(RecordInt(*Find(records[0], "ColCount")), 2);
    EXPECT_FALSE(RecordBool(*Find(records[0], "FullGrid")));
    const char* texts[] = {"a", nullptr, nullptr, "d"};
    // Cell records run row by row: i = 0..3 gives (1,1), (2,1), (1,2), (2,2), so Col is 1 + i % 2
    // and Row is 1 + i / 2.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TStreamRecord& r = records[i + 1];
        EXPECT_EQ(r.ClassName, "TGridCellIO");
        EXPECT_EQ(RecordInt(*Find(r, "Col")), 1 + i % 2);
        EXPECT_EQ(RecordInt(*Find(r, "Row")), 1 + i / 2);
        const TRecordProperty* cell = Find(r, "Cell");
        if (texts[i]) {
            ASSERT_TRUE(cell);
            EXPECT_EQ(RecordString(*cell), texts[i]);
        } else {
            EXPECT_FALSE(cell) << "an empty cell has no Cell property";
        }
        EXPECT_FALSE(RecordBool(*Find(r, "HasProp")));
    }
}

TEST(GridStream, ABlockWithAHiddenColumnHoldsTheShownColumns)
{
    // Columns 0..4 with column 2 hidden: shown columns 1 and 2 are the real columns 1 and 3.
    auto grid = NewGrid(5, 3);
    for (int c = 0; c < 5; ++c) grid->SetCells(c, 1, "c" + std::to_string(c));
    grid->SetColWidths(3, 90);
    grid->GetCellProperties(3, 1)->SetFontName("DejaVu Sans");
    grid->HideColumn(2);
    // Hiding a column takes it out of ColCount, so 5 becomes 4.
    ASSERT_EQ(grid->ColCount(), 4);

    TMemoryStream s;
    grid->SaveRectToBinStream(TRect{1, 1, 2, 1}, s);
    const auto records = Records(s.DataString());
    // The shown columns 1 and 2 are real columns 1 and 3, so the widths are the default 64 and the
    // 90 set on column 3.
    EXPECT_EQ(RecordString(*Find(records[0], "ColWidths")), "64,90");
    // Other records can stand between cell records, so the second cell record is found by its
    // class name rather than at records[2].
    const TStreamRecord* cells[2] = {&records[1], nullptr};
    for (size_t i = 2; i < records.size() && !cells[1]; ++i)
        if (records[i].ClassName == "TGridCellIO") cells[1] = &records[i];
    ASSERT_TRUE(cells[1]);
    EXPECT_EQ(RecordString(*Find(*cells[0], "Cell")), "c1");
    EXPECT_FALSE(RecordBool(*Find(*cells[0], "HasProp")));
    EXPECT_EQ(RecordString(*Find(*cells[1], "Cell")), "c3") << "not the hidden column's text";
    EXPECT_TRUE(RecordBool(*Find(*cells[1], "HasProp"))) << "the properties of the same cell";
    EXPECT_EQ(RecordInt(*Find(*cells[1], "Col")), 2) << "records stay side by side";

    // The whole grid: the shown columns, in place.
    TMemoryStream whole;
    // Without SaveHiddenCells the whole grid carries only the four shown columns, and loading
    // resizes the 8 x 8 target to them.
    grid->SaveToBinStream(whole);
    auto target = NewGrid(8, 8);
    whole.SetPosition(0);
    target->LoadFromBinStream(whole);
    ASSERT_EQ(target->ColCount(), 4);
    const char* expected[] = {"c0", "c1", "c3", "c4"};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(target->Cells(c, 1), expected[c]) << "column " << c;
}

TEST(GridStream, AWholeGridComesBackWithSizesTextsPropertiesMergesAndOwnedGraphics)
{
    auto source = NewGrid(5, 6);
    source->SetColWidths(3, 99);
    source->SetRowHeights(4, 31);
    // Line breaks, quotes and a tab check that the text record keeps every character.
    source->SetCells(1, 1, "two\r\nlines \"q\"\tTAB");
    source->SetCells(2, 1, "\xD0\x9F\xD1\x80\xD0\xB8 \xE4\xB8\xAD");
    source->SetColors(1, 2, 0x0000FF);
    source->SetColorsTo(1, 2, 0x00FF00);
    source->GetCellProperties(1, 2)->SetGradientDirection(GradientHorizontal);
    source->GetCellProperties(1, 2)->SetFontName("DejaVu Sans");
    // The object number is set only to show that loading leaves it at 0.
    source->GetCellProperties(1, 2)->SetCellObject(0x1234);
    // A 2 x 2 merge from (2,3) covers (2,3) to (3,4), and its text is set after merging.
    source->MergeCells(2, 3, 2, 2);
    source->SetCells(2, 3, "merged");

    auto tri = std::make_unique<TCellGraphic>();
    tri->SetCheckBox(cbGrayed, true, haLeft, vaTop);
    Install(*source, 3, 1, std::move(tri));
    auto bmp = std::make_unique<TBitmap>(3, 2);
    bmp->Canvas()->SetPixels(1, 1, 0x00123456);
    auto owned = std::make_unique<TCellGraphic>();
    owned->SetBitmap(bmp.release(), false, haLeft, vaTop);
    // Marked as created by the cell, this bitmap travels in the stream and comes back as a bitmap
    // of its own with the same pixels.
    owned->SetCellCreated(true);
    Install(*source, 4, 1, std::move(owned));
    TBitmap appBitmap(2, 2);
    auto borrowed = std::make_unique<TCellGraphic>();
    // The bitmap belongs to the test and the graphic is not marked as created, so the stream
    // leaves it out.
    borrowed->SetBitmap(&appBitmap, false, haLeft, vaTop);
    Install(*source, 4, 2, std::move(borrowed));
    auto radio = std::make_unique<TCellGraphic>();
    radio->SetCellType(ctRadio);
    auto items = std::make_unique<TStringList>();
    items->Add("left");
    items->Add("right, wide");
    radio->SetCellBitmap(items.release());
    radio->SetCellCreated(true);
    Install(*source, 4, 3, std::move(radio));

    TMemoryStream s;
    source->SaveToBinStream(s);
    // A 2 x 2 target shows that loading takes the size from the stream.
    auto target = NewGrid(2, 2);
    s.SetPosition(0);
    target->LoadFromBinStream(s);

    EXPECT_EQ(target->ColCount(), 5);
    EXPECT_EQ(target->RowCount(), 6);
    EXPECT_EQ(target->ColWidths(3), 99);
    EXPECT_EQ(target->RowHeights(4), 31);
    EXPECT_EQ(target->Cells(1, 1), "two\r\nlines \"q\"\tTAB");
    EXPECT_EQ(target->Cells(2, 1), "\xD0\x9F\xD1\x80\xD0\xB8 \xE4\xB8\xAD");
    EXPECT_EQ(target->Colors(1, 2), 0x0000FF);
    EXPECT_EQ(target->GetCellProperties(1, 2)->BrushColorTo(), 0x00FF00) << "gradients survive";
    EXPECT_EQ(target->GetCellProperties(1, 2)->GradientDirection(), GradientHorizontal);
    EXPECT_EQ(target->GetCellProperties(1, 2)->FontName(), "DejaVu Sans");
    EXPECT_EQ(target->GetCellProperties(1, 2)->CellObject(), 0u) << "an object number is never carried";
    // CellSpan counts the extra columns and rows, so a 2 x 2 merge reads {1, 1}.
    EXPECT_EQ(target->CellSpan(2, 3), (TPoint{1, 1}));
    // Reading (3,4), the far corner of the merge, gives the merged text.
    EXPECT_EQ(target->GetCellEx(3, 4), "merged");
    EXPECT_EQ(target->MergeCount(), 1);
    EXPECT_TRUE(zoz_checks::GridInvariantHolds(*target));

    TCheckBoxState state = cbUnchecked;
    EXPECT_TRUE(target->GetCheckBoxState(3, 1, state));
    EXPECT_EQ(state, cbGrayed) << "a tri-state box keeps its state";
    ASSERT_EQ(target->GetCellType(4, 1), ctBitmap);
    const auto* copy = dynamic_cast<const TBitmap*>(target->GetCellGraphic(4, 1)->CellBitmap());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, nullptr);
    EXPECT_EQ(copy->Width(), 3);
    EXPECT_EQ(const_cast<TBitmap*>(copy)->Canvas()->Pixels(1, 1), 0x00123456);
    EXPECT_TRUE(target->GetCellGraphic(4, 1)->CellCreated());
    EXPECT_EQ(target->GetCellType(4, 2), ctEmpty) << "the application's bitmap is not carried";
    ASSERT_EQ(target->GetCellType(4, 3), ctRadio);
    const auto* list = dynamic_cast<const TStringList*>(target->GetCellGraphic(4, 3)->CellBitmap());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ((*list)[1], "right, wide");
}

TEST(GridStream, CellsLandRelativeToThePointOrAtTheirPlaceInAWholeGrid)
{
    auto source = NewGrid(6, 7);
    source->SetCells(1, 1, "first");
    TMemoryStream part;
    source->SaveRectToBinStream(TRect{1, 1, 2, 2}, part);
    TMemoryStream whole;
    source->SaveToBinStream(whole);

    auto target = NewGrid(8, 8);
    part.SetPosition(0);
    // Cell (1,1) is the rectangle's first cell, so it lands on the point itself.
    target->LoadAtPointFromBinStream(TPoint{3, 4}, part);
    EXPECT_EQ(target->Cells(3, 4), "first");

    auto target2 = NewGrid(8, 8);
    whole.SetPosition(0);
    // A whole-grid stream starts at cell (0,0) and the point still shifts it: source (1,1) plus
    // (3,4) lands at (4,5), and the grid takes the source's 6 columns.
    target2->LoadAtPointFromBinStream(TPoint{3, 4}, whole);
    EXPECT_EQ(target2->ColCount(), 6) << "a whole grid takes its size";
    EXPECT_EQ(target2->Cells(4, 5), "first");
    EXPECT_EQ(target2->Cells(3, 4), "");
}

TEST(GridStream, RowsBeyond65535KeepTheirPlace)
{
    auto source = NewGrid(2, 70002);
    source->SetCells(1, 70001, "far");
    TMemoryStream s;
    source->SaveRectToBinStream(TRect{1, 70001, 1, 70001}, s);
    auto target = NewGrid(2, 70002);
    s.SetPosition(0);
    // Loading at row 70000 checks that the row is not cut: 70000 less 65536 is 4464, where a row
    // kept in 16 bits would land.
    target->LoadAtPointFromBinStream(TPoint{1, 70000}, s);
    EXPECT_EQ(target->Cells(1, 70000), "far");
    EXPECT_EQ(target->Cells(1, 70000 - 65536), "");
}

TEST(GridStream, CellsOutsideTheGridAreReadAndDropped)
{
    auto source = NewGrid(5, 5);  // the 4 x 4 block is part of it, so the stream does not resize
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) source->SetCells(c, r, std::to_string(c) + "," + std::to_string(r));
    source->SetColors(3, 3, clRed);
    // The merge starts at source (2,2) and so lands at (3,3), outside the 3 x 3 target; the red
    // colour set at (3,3) lands at (4,4), outside too.
    source->MergeCells(2, 2, 2, 2);
    TMemoryStream s;
    // The 4 x 4 block from (0,0) to (3,3) loads at (1,1) into a 3 x 3 grid, so source (c, r) lands
    // at (c + 1, r + 1) and only sources (0..1, 0..1) fit.
    source->SaveRectToBinStream(TRect{0, 0, 3, 3}, s);

    auto target = NewGrid(3, 3);
    s.SetPosition(0);
    target->LoadAtPointFromBinStream(TPoint{1, 1}, s);
    EXPECT_EQ(target->ColCount(), 3);
    EXPECT_EQ(target->RowCount(), 3);
    EXPECT_EQ(target->Cells(2, 2), "1,1");
    EXPECT_EQ(target->Cells(1, 2), "0,1");
    EXPECT_EQ(target->Cells(3, 3), "") << "nothing is stored beyond the grid";
    EXPECT_FALSE(target->IsMergedCell(2, 2)) << "a merge reaching out of the grid is dropped";
    EXPECT_TRUE(zoz_checks::GridInvariantHolds(*target));
}

TEST(GridStream, BrokenStreamsRaiseAndAWholeGridThatDoesNotHoldTogetherLeavesTheGridAsItWas)
{
    auto source = NewGrid(3, 3);
    source->SetCells(0, 0, "x");
    TMemoryStream good;
    source->SaveToBinStream(good);

    TGridPropIO prop(nullptr);
    prop.ColCount = 3;
    prop.RowCount = 3;
    // Two widths for three columns: the size record disagrees with its own ColCount.
    prop.ColWidths = "64,64";
    prop.RowHeights = "22,22,22";
    prop.FullGrid = true;
    TMemoryStream shortWidths;
    prop.WriteComponent(shortWidths);
    // After WriteComponent the position is at the end, so the good stream's bytes from the offset
    // where this record ends are appended behind it.
    shortWidths.WriteString(good.DataString().substr(static_cast<size_t>(shortWidths.Size())));

    const struct { const char* name; std::string bytes; } cases[] = {
        {"not a grid stream", "hello world"},
        {"cut in a cell record", good.DataString().substr(0, good.DataString().size() - 7)},
        {"too few widths", shortWidths.DataString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = NewGrid(6, 7);
        target->SetCells(5, 6, "kept");
        TMemoryStream s(c.bytes);
        EXPECT_THROW(target->LoadFromBinStream(s), Exception);
        // A stream cut in a cell record is only required to raise; the other two must also leave
        // the 6 x 7 grid and its "kept" cell as they were.
        if (std::string(c.name) != "cut in a cell record") {
            EXPECT_EQ(target->ColCount(), 6);
            EXPECT_EQ(target->Cells(5, 6), "kept");
        }
    }
}

// Rows "H", "1" to "3" of six columns hold "row.column"; column 3 is hidden and wider than the others. With
// SaveHiddenCells a whole grid written as a grid file or stream or as the text stream keeps the hidden column in
// its place, so the grid it is read into holds every column's own cells and width; without it the shown columns
// go side by side, as they always did.
TEST(GridStream, AWholeGridWithSaveHiddenCellsKeepsItsHiddenColumnsInPlace)
{
    const std::string path = ::testing::TempDir() + "/hidden_column.bin";
    using Copy = std::function<void(TZozIvorovOdor&, TZozIvorovOdor&)>;
    // The grid file route captures path by reference, and the two stream routes rewind before
    // reading.
    const struct { const char* name; Copy copy; } routes[] = {
        {"grid file", [&](TZozIvorovOdor& from, TZozIvorovOdor& to) {
             from.SaveToBinFile(path);
             to.LoadFromBinFile(path);
         }},
        {"grid stream", [](TZozIvorovOdor& from, TZozIvorovOdor& to) {
             TMemoryStream s;
             from.SaveToBinStream(s);
             s.SetPosition(0);
             to.LoadFromBinStream(s);
         }},
        {"text stream", [](TZozIvorovOdor& from, TZozIvorovOdor& to) {
             TMemoryStream s;
             from.SaveToStream(s);
             s.SetPosition(0);
             to.LoadFromStream(s);
         }},
    };
    for (const auto& route : routes)
        for (const bool hiddenToo : {true, false}) {
            SCOPED_TRACE(std::string(route.name) + (hiddenToo ? ", SaveHiddenCells" : ""));
            auto source = NewGrid(6, 1);
            named_cells::Fill(*source, {"H", "1", "2", "3"});
            source->SetColWidths(3, 90);
            source->SetColWidths(4, 70);
            source->HideColumn(3);
            // SaveHiddenCells decides whether column 3, hidden and 90 wide, is written between
            // columns 2 and 4.
            source->SetSaveHiddenCells(hiddenToo);
            // The real columns the copy holds, each with its own cells and width.
            const std::vector<int> cols =
                hiddenToo ? std::vector<int>{0, 1, 2, 3, 4, 5} : std::vector<int>{0, 1, 2, 4, 5};
            std::vector<std::string> expected;
            for (const char* row : {"H", "1", "2", "3"}) {
                std::string line;
                // Cells are joined with "|": without hidden cells row H is "H.0|H.1|H.2|H.4|H.5".
                for (const int c : cols) line += (line.empty() ? "" : "|") + std::string(row) + "." + std::to_string(c);
                expected.push_back(line);
            }
            auto target = NewGrid(1, 1);
            route.copy(*source, *target);
            EXPECT_TRUE(named_cells::SameLines(named_cells::Lines(*target), expected));
            // TotalColCount counts hidden columns as well, so the copy must hold exactly the
            // listed real columns.
            ASSERT_EQ(target->TotalColCount(), static_cast<int>(cols.size()));
            for (size_t i = 0; i < cols.size(); ++i)
                EXPECT_EQ(target->ColWidths(static_cast<int>(i)), source->AllColWidths(cols[i])) << "column " << i;
        }
}

TEST(GridStream, FilesAreTheStreamAsItStands)
{
    auto source = NewGrid(3, 3);
    source->SetCells(2, 2, "file");
    const std::string path = ::testing::TempDir() + "/grid_stream.bin";
    source->SaveToBinFile(path);
    // The target starts 1 x 1, so the row count of 3 comes from the file.
    auto target = NewGrid(1, 1);
    target->LoadFromBinFile(path);
    EXPECT_EQ(target->Cells(2, 2), "file");
    EXPECT_EQ(target->RowCount(), 3);
}

}  // namespace

namespace {

TEST(GridStream, ColourValuesAndBalloonsTravelAndNoValueLeaksIntoTheNextCell)
{
    auto grid = NewGrid(4, 4);
    // For a bar, the test expects the two given colours as CellBitmapColor and CellIconColor.
    grid->AddProgress(1, 1, 0x0000FF, 0xFF0000);
    // A pie carries one colour and its angle, 40, and its second colour must read clNone.
    grid->AddProgressPie(2, 1, 0x00FF00, 40);
    // The balloon sits right after the pie, so any colour left over from the pie would show in it.
    grid->AddBalloon(3, 1, "Title", "Text", biWarning);
    // For a shape, the test expects the 0x808080 argument as CellBitmapColor and reads 0x00FFFF
    // back through GetShapeColor.
    grid->AddShape(1, 2, csCircle, 0x00FFFF, 0x808080, haCenter, vaCenter);
    grid->AddRating(2, 2, 5, 0x0080FF, 0xC0C0C0);
    grid->AddCheckBox(3, 2, true, false);
    // A balloon added on a check box keeps the cell's check box type.
    grid->AddBalloon(3, 2, "On the box", "too", biInfo);
    auto valued = std::make_unique<TCellGraphic>();
    valued->SetCellType(ctValue);
    valued->SetCellValue(2.5);
    Install(*grid, 1, 3, std::move(valued));
    auto plain = std::make_unique<TCellGraphic>();
    plain->SetCellType(ctValue);
    // Left without a value, this cell is read right after the 2.5 cell.
    Install(*grid, 2, 3, std::move(plain));

    TMemoryStream s;
    grid->SaveToBinStream(s);
    auto copy = NewGrid(2, 2);
    s.SetPosition(0);
    copy->LoadFromBinStream(s);

    const struct {
        const char* name;
        int col, row;
        TColor first, second;
    } colours[] = {
        {"progress bar", 1, 1, 0x0000FF, 0xFF0000}, {"progress pie", 2, 1, 0x00FF00, clNone},
        {"balloon after a pie", 3, 1, clNone, clNone}, {"shape", 1, 2, 0x808080, clNone},
        {"rating", 2, 2, 0xC0C0C0, clNone},
    };
    for (const auto& c : colours) {
        SCOPED_TRACE(c.name);
        const TCellGraphic* g = copy->GetCellGraphic(c.col, c.row);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->CellType(), grid->GetCellGraphic(c.col, c.row)->CellType());
        EXPECT_EQ(g->CellBitmapColor(), c.first);
        EXPECT_EQ(g->CellIconColor(), c.second);
    }
    EXPECT_EQ(copy->GetShapeColor(1, 2), 0x00FFFF);
    EXPECT_EQ(copy->GetCellGraphic(2, 1)->CellAngle(), 40);

    std::string title, text;
    TBalloonIcon icon = biNone;
    ASSERT_TRUE(copy->IsBalloon(3, 1, title, text, icon));
    EXPECT_EQ(title + "|" + text, "Title|Text");
    EXPECT_EQ(icon, biWarning);
    ASSERT_TRUE(copy->IsBalloon(3, 2, title, text, icon));
    EXPECT_EQ(title + "|" + text, "On the box|too");
    EXPECT_EQ(copy->GetCellType(3, 2), ctCheckBox);

    // A value is written only when it is not 0: the cell after one that has a value reads 0 all the same.
    EXPECT_EQ(copy->GetCellGraphic(1, 3)->CellValue(), 2.5);
    EXPECT_EQ(copy->GetCellGraphic(2, 3)->CellValue(), 0);
}

TEST(GridStream, LoadingAStreamCountsTheNodeRowsItLeaves)
{
    auto withNodes = NewGrid(3, 6);
    withNodes->AddNode(1, 2);
    withNodes->AddNode(4, 2);
    auto without = NewGrid(3, 6);

    TMemoryStream nodes, none;
    withNodes->SaveToBinStream(nodes);
    without->SaveToBinStream(none);

    auto target = NewGrid(3, 6);
    nodes.SetPosition(0);
    target->LoadFromBinStream(nodes);
    EXPECT_EQ(target->NumNodes(), 2);
    EXPECT_TRUE(target->IsNode(4));
    none.SetPosition(0);
    // Loading the stream without nodes must clear the two nodes left by the first load, not keep
    // them.
    target->LoadFromBinStream(none);
    EXPECT_EQ(target->NumNodes(), 0);
}

TEST(GridStream, SaveCellGivesRichTextAsItsPlainTextUnlessSaveWithRTF)
{
    auto grid = NewGrid(2, 2);
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n\\f0 Gr\\'fc\\'dfe\\par zwei}";
    grid->SetCells(1, 1, rtf);
    // As plain text the escapes become letters and \par becomes CR LF, giving two lines.
    EXPECT_EQ(grid->SaveCell(1, 1), "Grüße\r\nzwei");
    grid->SetSaveWithRTF(true);
    // With SaveWithRTF the RTF comes back whole except the CR LF in its source, which is dropped.
    EXPECT_EQ(grid->SaveCell(1, 1), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Gr\\'fc\\'dfe\\par zwei}");
}

}  // namespace

// A file-picture cell names a file this machine cannot show (missing, damaged, larger than a picture may be): the
// grid stream loads all the same, the cell keeps the name and shows nothing, and the other cells come in too.
TEST(GridStream, AFilePictureThatCannotBeShownStillLoads)
{
    // Every case uses the same path, so each make step sets up the file that the stream names.
    const std::string path = ::testing::TempDir() + "/cell_picture.png";
    const struct {
        const char* name;
        std::function<void()> make;
    } files[] = {
        {"missing", [&] { std::remove(path.c_str()); }},
        {"damaged", [&] { WriteFileAtomic(path, "\x89PNG\r\n\x1a\nnot a picture"); }},
        {"larger than a picture may be", [&] {
             WriteFileAtomic(path, "");
             // Truncating an empty file to one byte more than PictureFileLimit gives a file just
             // over the limit.
             ASSERT_EQ(::truncate(path.c_str(), PictureFileLimit + 1), 0);
         }},
    };
    auto source = NewGrid();
    source->SetCells(0, 0, "kept");
    TFilePicture* picture = source->CreateFilePicture(1, 1, false, noStretch, 0, haLeft, vaTop);
    try {
        picture->SetFilename(path);
    } catch (const Exception&) {
        // no file yet: the cell keeps the name
    }
    TMemoryStream stream;
    // The stream is written once, before any case changes the file, and each case reads it again
    // from position 0.
    source->SaveToBinStream(stream);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        f.make();
        auto copy = NewGrid();
        stream.SetPosition(0);
        copy->LoadFromBinStream(stream);
        EXPECT_EQ(copy->Cells(0, 0), "kept");
        ASSERT_NE(copy->GetFilePicture(1, 1), nullptr);
        EXPECT_EQ(copy->GetFilePicture(1, 1)->Filename(), path);
    }
    // Removes the picture file so it does not stay in the temporary folder.
    std::remove(path.c_str());
}
