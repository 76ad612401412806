// Column settings of the big grid saved and loaded: the column-states string, widths and positions in an INI file
// and in the registry stand-in, a damaged file and a saved order that is not a permutation.
#include "ZozIvorovOdorChecks.h"

#include "platform/registry/Registry.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

std::unique_ptr<TZozIvorovOdor> ColumnsGrid()
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(4);
    grid->SetRowCount(3);
    grid->SetFixedRows(1);
    for (int c = 0; c < 4; ++c) grid->SetCells(c, 0, "H" + std::to_string(c));
    grid->SetColWidths(0, 64);
    grid->SetColWidths(1, 80);
    grid->SetColWidths(2, 100);
    grid->SetColWidths(3, 50);
    return grid;
}

std::vector<std::string> Headers(TZozIvorovOdor& grid)
{
    std::vector<std::string> out;
    for (int c = 0; c < grid.ColCount(); ++c) out.push_back(grid.Cells(grid.RealColIndex(c), 0));
    return out;
}

class ColumnSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("corvane-colsettings-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        SetRegistryFolder(dir_.string());
    }
    void TearDown() override
    {
        SetRegistryFolder("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(ColumnSettingsTest, ColumnStatesStringRoundTrip)
{
    auto grid = ColumnsGrid();
    grid->SetColCount(3);
    EXPECT_EQ(grid->ColumnStatesToString(), "3#64,80,100#0,1,2#1,1,1");

    grid->SetColCount(4);
    grid->SetColWidths(3, 50);
    grid->MoveColumn(3, 1);  // H0 H3 H1 H2
    grid->HideColumn(2);     // real column 2 (H1) hidden
    const std::string saved = grid->ColumnStatesToString();
    EXPECT_EQ(saved, "4#64,50,100," + std::to_string(grid->DefaultColWidth()) + "#0,3,1,2#1,1,0,1");

    auto other = ColumnsGrid();
    other->StringToColumnStates(saved);
    EXPECT_TRUE(zoz_checks::GridInvariantHolds(*other));
    EXPECT_EQ(Headers(*other), (std::vector<std::string>{"H0", "H3", "H2"}));
    EXPECT_TRUE(other->IsHiddenColumn(2));
    EXPECT_EQ(other->ColWidths(1), 50);
    EXPECT_EQ(other->ColumnStatesToString(), saved);
}

TEST_F(ColumnSettingsTest, DamagedColumnStatesChangeNothing)
{
    const char* damaged[] = {"4#64,x,100,50#0,1,2,3#1,1,1,1", "4#64,80#0,1,2,3#1,1,1,1", "4#64,80,100,50"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        auto grid = ColumnsGrid();
        EXPECT_THROW(grid->StringToColumnStates(text), EConvertError);
        EXPECT_EQ(grid->ColumnStatesToString(), "4#64,80,100,50#0,1,2,3#1,1,1,1");
    }
    auto grid = ColumnsGrid();
    grid->StringToColumnStates("4#60,60,60,60#0,0,1,2#1,1,1,1");
    EXPECT_EQ(Headers(*grid), (std::vector<std::string>{"H0", "H1", "H2", "H3"})) << "a repeated column is no order";
    EXPECT_EQ(grid->ColWidths(3), 60) << "the widths still apply";
}

TEST_F(ColumnSettingsTest, WidthsAndPositionsInAnIniFileAndTheRegistry)
{
    auto unset = ColumnsGrid();
    unset->SaveColSizes();  // no key, no section: nothing is written anywhere
    EXPECT_FALSE(fs::exists(dir_ / "registry.reg"));
    const struct {
        const char* name;
        TColumnSizeLocation location;
    } cases[] = {{"INI file", clIniFile}, {"registry stand-in", clRegistry}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = ColumnsGrid();
        grid->ColumnSize()->SetLocation(c.location);
        grid->ColumnSize()->SetKey(c.location == clIniFile ? (dir_ / "grid.ini").string() : "Software\\Corvane\\Test");
        grid->ColumnSize()->SetSection("Columns");
        grid->MoveColumn(3, 1);  // H0 H3 H1 H2
        grid->SetColWidths(1, 33);
        grid->SaveColSizes();
        grid->SaveColPositions();

        auto other = ColumnsGrid();
        other->ColumnSize()->Assign(grid->ColumnSize());
        other->LoadColPositions();
        other->LoadColSizes();
        EXPECT_EQ(Headers(*other), (std::vector<std::string>{"H0", "H3", "H1", "H2"}));
        EXPECT_EQ(other->ColWidths(1), 33);
    }
}

// A grid read from its stored form sizes its columns when AutoSize is set and takes its saved widths when
// ColumnSize.Save is.
TEST_F(ColumnSettingsTest, LoadedSizesColumnsAndTakesTheSavedWidths)
{
    auto saving = ColumnsGrid();
    saving->ColumnSize()->SetLocation(clIniFile);
    saving->ColumnSize()->SetKey((dir_ / "loaded.ini").string());
    saving->ColumnSize()->SetSection("Columns");
    saving->SetColWidths(2, 41);
    saving->SaveColSizes();

    auto loaded = ColumnsGrid();
    loaded->ColumnSize()->Assign(saving->ColumnSize());
    loaded->ColumnSize()->SetSave(true);
    loaded->Loaded();
    EXPECT_EQ(loaded->ColWidths(2), 41);
    loaded->ColumnSize()->SetSave(false);

    auto sized = ColumnsGrid();
    sized->SetCells(3, 2, "a text much wider than the column");
    const int before = sized->ColWidths(3);
    sized->SetAutoSize(true);
    sized->Loaded();
    EXPECT_GT(sized->ColWidths(3), before);
    sized->Canvas()->SetFont(sized->Font());
    EXPECT_GE(sized->ColWidths(3), sized->Canvas()->TextWidth("a text much wider than the column") + 4);
}

TEST_F(ColumnSettingsTest, ADamagedIniFileOrAnOrderThatIsNoPermutationIsIgnored)
{
    const fs::path ini = dir_ / "damaged.ini";
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> headers;
        int width1;
    } cases[] = {
        {"garbage", "\x01\x02 not an ini\r\n[Columns\r\nCol1=\r\n", {"H0", "H1", "H2", "H3"}, 80},
        {"widths that are no numbers", "[Columns]\r\nCol0=wide\r\nCol1=-5\r\nCol2=40\r\n", {"H0", "H1", "H2", "H3"},
         80},
        {"a repeated position", "[Columns]\r\nPos0=0\r\nPos1=0\r\nPos2=2\r\nPos3=3\r\n", {"H0", "H1", "H2", "H3"},
         80},
        {"a position outside", "[Columns]\r\nPos0=0\r\nPos1=9\r\nPos2=2\r\nPos3=1\r\n", {"H0", "H1", "H2", "H3"},
         80},
        {"too few positions", "[Columns]\r\nPos0=1\r\nPos1=0\r\n", {"H0", "H1", "H2", "H3"}, 80},
        {"a good order", "[Columns]\r\nPos0=3\r\nPos1=2\r\nPos2=1\r\nPos3=0\r\n", {"H3", "H2", "H1", "H0"}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(ini, std::ios::binary) << c.text;
        auto grid = ColumnsGrid();
        grid->ColumnSize()->SetLocation(clIniFile);
        grid->ColumnSize()->SetKey(ini.string());
        grid->ColumnSize()->SetSection("Columns");
        grid->LoadColPositions();
        grid->LoadColSizes();
        EXPECT_TRUE(zoz_checks::GridInvariantHolds(*grid));
        EXPECT_EQ(Headers(*grid), c.headers);
        EXPECT_EQ(grid->ColWidths(1), c.width1);
    }
}

}  // namespace
