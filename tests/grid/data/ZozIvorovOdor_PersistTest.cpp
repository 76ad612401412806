// Settings of the big grid saved and loaded: the column-states string, widths and positions in an INI file and in
// the registry stand-in (also by the grid's own lifecycle), a damaged file and a saved order that is not a
// permutation; the visual-properties file and the print settings in an INI section.
#include "LfIniFile.h"
#include "ScratchFolder.h"
#include "ZozIvorovOdorChecks.h"

#include "grid/data/PrintSettings.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/GridViewSettings.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>
#include <iterator>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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
    // The widths 64, 80, 100 and 50 differ for each column, so a check can tell which column a
    // width came from.
    grid->SetColWidths(0, 64);
    grid->SetColWidths(1, 80);
    grid->SetColWidths(2, 100);
    grid->SetColWidths(3, 50);
    return grid;
}

std::vector<std::string> Headers(TZozIvorovOdor& grid)
{
    std::vector<std::string> out;
    // Each display column is mapped to its real column, so the list follows moved columns.
    // ColCount counts only shown columns, so hidden ones are left out.
    for (int c = 0; c < grid.ColCount(); ++c) out.push_back(grid.Cells(grid.RealColIndex(c), 0));
    return out;
}

class ColumnSettingsTest : public ::testing::Test {
protected:
    // During each test, registry writes go to a file in the scratch folder. TearDown resets the
    // folder to an empty path.
    void SetUp() override { SetRegistryFolder(dir_.string()); }
    void TearDown() override { SetRegistryFolder(""); }
    TScratchFolder scratch_{"colsettings"};
    // dir_ is declared after scratch_, so scratch_ is already built when dir_ takes its path.
    // Swapping the two declarations would read an unbuilt member.
    fs::path dir_ = scratch_.Path();
};

TEST_F(ColumnSettingsTest, ColumnStatesStringRoundTrip)
{
    auto grid = ColumnsGrid();
    grid->SetColCount(3);
    // The string has four parts separated by #: the count, the widths, the order of the real
    // columns, and a shown flag for each column.
    EXPECT_EQ(grid->ColumnStatesToString(), "3#64,80,100#0,1,2#1,1,1");

    grid->SetColCount(4);
    grid->SetColWidths(3, 50);
    grid->MoveColumn(3, 1);  // H0 H3 H1 H2
    grid->HideColumn(2);     // real column 2 (H1) hidden
    const std::string saved = grid->ColumnStatesToString();
    // After the move and the hide, the shown columns H0, H3 and H2 save widths 64, 50 and 100. The
    // fourth slot holds the default width, the order is 0,3,1,2, and flag 0 marks H1.
    EXPECT_EQ(saved, "4#64,50,100," + std::to_string(grid->DefaultColWidth()) + "#0,3,1,2#1,1,0,1");

    auto other = ColumnsGrid();
    // Loading into a grid in its starting state applies the order, the hidden flag and the widths
    // together, so saving again gives the same string.
    other->StringToColumnStates(saved);
    EXPECT_TRUE(zoz_checks::GridInvariantHolds(*other));
    EXPECT_EQ(Headers(*other), (std::vector<std::string>{"H0", "H3", "H2"}));
    EXPECT_TRUE(other->IsHiddenColumn(2));
    EXPECT_EQ(other->ColWidths(1), 50);
    EXPECT_EQ(other->ColumnStatesToString(), saved);
}

TEST_F(ColumnSettingsTest, DamagedColumnStatesChangeNothing)
{
    // A width that is not a number, too few widths, and a string cut off after the widths are each
    // refused as a whole.
    const char* damaged[] = {"4#64,x,100,50#0,1,2,3#1,1,1,1", "4#64,80#0,1,2,3#1,1,1,1", "4#64,80,100,50"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        auto grid = ColumnsGrid();
        EXPECT_THROW(grid->StringToColumnStates(text), EConvertError);
        EXPECT_EQ(grid->ColumnStatesToString(), "4#64,80,100,50#0,1,2,3#1,1,1,1");
    }
    auto grid = ColumnsGrid();
    // Order 0,0,1,2 repeats column 0, so the order is skipped while the widths of 60 still apply.
    grid->StringToColumnStates("4#60,60,60,60#0,0,1,2#1,1,1,1");
    EXPECT_EQ(Headers(*grid), (std::vector<std::string>{"H0", "H1", "H2", "H3"})) << "a repeated column is no order";
    EXPECT_EQ(grid->ColWidths(3), 60) << "the widths still apply";
}

TEST_F(ColumnSettingsTest, WidthsAndPositionsInAnIniFileAndTheRegistry)
{
    auto unset = ColumnsGrid();
    // With no key and no section SaveColSizes writes nothing, so no registry file appears in the
    // scratch folder.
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
        // The INI location takes a file path as its key, and the registry location takes a key
        // path.
        grid->ColumnSize()->SetKey(c.location == clIniFile ? (dir_ / "grid.ini").string() : "Software\\Corvane\\Test");
        grid->ColumnSize()->SetSection("Columns");
        grid->MoveColumn(3, 1);  // H0 H3 H1 H2
        grid->SetColWidths(1, 33);
        grid->SaveColSizes();
        grid->SaveColPositions();

        auto other = ColumnsGrid();
        // Assign copies location, key and section, so the second grid reads what the first one
        // wrote.
        other->ColumnSize()->Assign(grid->ColumnSize());
        other->LoadColPositions();
        other->LoadColSizes();
        EXPECT_EQ(Headers(*other), (std::vector<std::string>{"H0", "H3", "H1", "H2"}));
        // Width 33 was set on display column 1 after the move, and it comes back there.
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
    // Loaded runs as it does for a grid read from its stored form. With Save set, it reads width
    // 41 back from the INI file.
    loaded->Loaded();
    EXPECT_EQ(loaded->ColWidths(2), 41);
    // Save is switched off so this grid writes nothing when it is destroyed.
    loaded->ColumnSize()->SetSave(false);

    auto sized = ColumnsGrid();
    sized->SetCells(3, 2, "a text much wider than the column");
    const int before = sized->ColWidths(3);
    // With AutoSize set, Loaded widens column 3 to at least the width of its text plus 4.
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
    // Every refused case keeps the starting order and width 80 in display column 1. The good order
    // reverses the columns, so display column 1 shows H2 with its width of 100.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Binary mode keeps the CR LF line ends exactly as written.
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

TEST_F(ColumnSettingsTest, SaveKeepsTheWidthsFromDestructionToTheNextLoad)
{
    const fs::path ini = dir_ / "lifecycle.ini";
    // Every grid is set up with the same INI file and section, with Save on or off.
    auto configure = [&](TZozIvorovOdor& grid, bool save) {
        grid.ColumnSize()->SetLocation(clIniFile);
        grid.ColumnSize()->SetKey(ini.string());
        grid.ColumnSize()->SetSection("Columns");
        grid.ColumnSize()->SetSave(save);
    };
    {
        auto grid = ColumnsGrid();
        configure(*grid, false);
        // Leaving this scope destroys the grid, and because Save is off nothing is written.
        grid->SetColWidths(2, 77);
    }
    EXPECT_FALSE(fs::exists(ini)) << "a grid without Save writes nothing";
    {
        auto grid = ColumnsGrid();
        configure(*grid, true);
        grid->SetColWidths(1, 33);
        grid->SetColWidths(2, 77);
    }
    // With Save set, destroying the grid wrote its widths. A new grid's Loaded then reads 33 and
    // 77 and keeps 50 for column 3, which was never changed.
    ASSERT_TRUE(fs::exists(ini));
    auto loaded = ColumnsGrid();
    configure(*loaded, true);
    loaded->Loaded();
    EXPECT_EQ(loaded->ColWidths(1), 33);
    EXPECT_EQ(loaded->ColWidths(2), 77);
    EXPECT_EQ(loaded->ColWidths(3), 50);

    // A store that cannot be written does not stop the grid from being destroyed.
    auto unwritable = ColumnsGrid();
    unwritable->ColumnSize()->SetLocation(clIniFile);
    unwritable->ColumnSize()->SetKey((dir_ / "no such folder" / "x.ini").string());
    unwritable->ColumnSize()->SetSection("Columns");
    unwritable->ColumnSize()->SetSave(true);
    // The reset must not throw, even though the INI folder does not exist. An exception leaving a
    // destructor would end the program.
    unwritable.reset();
}

// ---- Visual properties

class VisualPropsTest : public ColumnSettingsTest {
protected:
    // A grid whose look differs from a new one's in every kind of value the file holds.
    static std::unique_ptr<TZozIvorovOdor> StyledGrid()
    {
        auto grid = ColumnsGrid();
        grid->SetLook(glSoft);
        grid->SetColor(clCream);
        // Colours without a name, such as $00123456, check the hex form, while clCream and the
        // others check the named form.
        grid->SetSelectionColor(TColor(0x00123456));
        grid->SetURLShow(true);
        grid->SetActiveRowShow(true);
        grid->Font()->SetName("DejaVu Serif");
        grid->Font()->SetSize(13);
        grid->Font()->SetStyle(fsBold | fsItalic);
        grid->Font()->SetColor(clMaroon);
        grid->FixedFont()->SetStyle(fsStrikeOut);
        grid->Bands()->SetActive(true);
        grid->Balloon()->SetBackgroundColor(clInfoBk);
        grid->Balloon()->SetTextColor(TColor(0x00203040));
        grid->Balloon()->SetTransparency(200);
        grid->FloatingFooter()->SetColor(clTeal);
        grid->ControlLook()->SetCheckSize(21);
        grid->ControlLook()->SetControlStyle(TControlLook::csGlyph);
        grid->Grouping()->SetHeaderLineWidth(3);
        grid->Grouping()->SetSummaryColor(clNone);
        grid->SetGridLineColor(clRed);
        grid->BackGround()->SetDisplay(bdGradientVert);
        grid->BackGround()->SetCells(bcAll);
        // A negative value checks that the sign survives the file.
        grid->BackGround()->SetTop(-7);
        return grid;
    }
    std::string Saved(TZozIvorovOdor& grid, const char* name)
    {
        const std::string path = (dir_ / name).string();
        // The helper saves the file and returns its bytes, so whole files can be compared.
        grid.SaveVisualProps(path);
        return ReadFileBytes(path);
    }
};

TEST_F(VisualPropsTest, SavedPropertiesComeBackOnAnotherGrid)
{
    auto styled = StyledGrid();
    const std::string text = Saved(*styled, "looks.txt");
    // Each line ends in CR LF, and a set of flags is written comma-separated, as in
    // fsBold,fsItalic.
    for (const char* line : {"Color=clCream\r\n", "SelectionColor=$00123456\r\n", "URLShow=true\r\n",
                             "Font.Style=fsBold,fsItalic\r\n", "Font.Size=13\r\n", "Font.Name=DejaVu Serif\r\n",
                             "FixedFont.Style=fsStrikeOut\r\n", "ControlLook.ControlStyle=csGlyph\r\n",
                             "Look=glSoft\r\n", "Grouping.SummaryColor=clNone\r\n", "BackGround.Top=-7\r\n",
                             "BackGround.Display=bdGradientVert\r\n", "Balloon.BackgroundColor=clInfoBk\r\n",
                             "Balloon.TextColor=$00203040\r\n", "Balloon.Transparency=200\r\n",
                             "FloatingFooter.Color=clTeal\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The file's key order.
    for (const auto& [before, after] : {std::pair{"Grouping.SummaryLineWidth=", "GridLineColor="},
                                        {"FixedFont.Name=", "Balloon.BackgroundColor="},
                                        {"Balloon.Transparency=", "Bands.PrimaryColor="},
                                        {"SortSettings.IndexColor=", "FloatingFooter.Color="},
                                        {"FloatingFooter.Color=", "ControlLook.CheckSize="}})
        EXPECT_LT(text.find(before), text.find(after)) << before << " comes before " << after;

    auto other = ColumnsGrid();
    // Loading and then saving again gives the same bytes, so every key read back matches what was
    // written.
    other->LoadVisualProps((dir_ / "looks.txt").string());
    EXPECT_EQ(Saved(*other, "again.txt"), text);
    EXPECT_EQ(other->Font()->Style(), fsBold | fsItalic);
    EXPECT_EQ(other->ControlLook()->CheckSize(), 21);
    EXPECT_EQ(other->BackGround()->Cells(), bcAll);
    EXPECT_EQ(other->Look(), glSoft);
    EXPECT_EQ(other->Balloon()->Transparency(), 200);
    EXPECT_EQ(other->Balloon()->BackgroundColor(), clInfoBk);
    EXPECT_EQ(other->FloatingFooter()->Color(), clTeal);
    // The file is written whole: nothing is left beside it under another name.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(VisualPropsTest, KeysAreFoundWithoutRegardToCase)
{
    auto grid = StyledGrid();
    std::string text = Saved(*grid, "looks.txt");
    const size_t at = text.find("GridLineColor=clRed");
    ASSERT_NE(at, std::string::npos);
    // The key is lowercased and the value changed to hex, so only a lookup that ignores case can
    // give the new colour.
    text.replace(at, std::string("GridLineColor=clRed").size(), "gridlinecolor=$0000FF00");
    std::ofstream(dir_ / "looks.txt", std::ios::binary) << text;
    auto other = ColumnsGrid();
    other->LoadVisualProps((dir_ / "looks.txt").string());
    EXPECT_EQ(other->GridLineColor(), TColor(0x0000FF00));
}

TEST_F(VisualPropsTest, ADamagedFileRaisesAndChangesNothing)
{
    auto styled = StyledGrid();
    const std::string good = Saved(*styled, "looks.txt");
    // without drops a key's whole line together with its CR LF. replaced swaps only the value, up
    // to the end of the line.
    auto without = [&](const std::string& key) {
        std::string t = good;
        const size_t at = t.find(key + "=");
        t.erase(at, t.find("\r\n", at) + 2 - at);
        return t;
    };
    auto replaced = [&](const std::string& key, const std::string& value) {
        std::string t = good;
        const size_t at = t.find(key + "=") + key.size() + 1;
        t.replace(at, t.find("\r\n", at) - at, value);
        return t;
    };
    // The binary case is built with an explicit length of 16 because its bytes contain NULs, which
    // would end a C string early.
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"the font size left out", without("Font.Size"), "Font.Size"},
        {"a colour that is no colour", replaced("BackGround.ColorTo", "sky"), "BackGround.ColorTo"},
        {"an integer that is no number", replaced("ControlLook.RadioSize", "12px"), "ControlLook.RadioSize"},
        {"a transparency past a byte", replaced("Balloon.Transparency", "300"), "Balloon.Transparency"},
        {"no text file at all", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "is missing"},
    };
    // Each case must raise an EConvertError naming the key or the reason and the file. The grid
    // must also save the same bytes after the failed load as before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir_ / "damaged.txt", std::ios::binary) << c.text;
        auto grid = ColumnsGrid();
        const std::string before = Saved(*grid, "before.txt");
        try {
            grid->LoadVisualProps((dir_ / "damaged.txt").string());
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("damaged.txt"), std::string::npos) << e.Message();
        }
        EXPECT_EQ(Saved(*grid, "after.txt"), before);
    }
    auto grid = ColumnsGrid();
    const std::string missing = (dir_ / "missing.txt").string();
    try {
        // A file that does not exist is reported with the open error alone.
        grid->LoadVisualProps(missing);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + missing);
    }
    const std::string nowhere = (dir_ / "no folder" / "looks.txt").string();
    try {
        // A save into a folder that does not exist is refused with the create error.
        grid->SaveVisualProps(nowhere);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot Create " + nowhere);
    }
}

// ---- Print settings

TEST_F(ColumnSettingsTest, PrintSettingsRoundTripDefaultsAndDamage)
{
    const std::string ini = (dir_ / "print.ini").string();
    auto grid = ColumnsGrid();
    TPrintSettings* p = grid->PrintSettings();
    // Each setting gets a value other than its default, so the round trip shows it was stored.
    p->SetColumnSpacing(7);
    p->SetCentered(false);
    p->SetRepeatFixedRows(true);
    p->SetBorders(pbAround);
    p->SetBorderStyle(psDot);
    p->SetBorderColor(clTeal);
    p->SetDate(ppBottomRight);
    p->SetTitleText("Report");
    p->SetLeftSize(150);
    p->SetFitToPage(fpShrink);
    p->HeaderFont()->SetName("DejaVu Sans Mono");
    p->HeaderFont()->SetSize(14);
    p->HeaderFont()->SetStyle(fsItalic | fsUnderline);
    p->SetOrientation(poLandscape);
    p->TitleLines()->SetText("A\r\nB");
    p->SetPrintGraphics(true);
    grid->SavePrintSettings(ini, "Print");
    const std::string text = ReadFileBytes(ini);
    // TitleLines is stored as one value with \n escapes, and every line ends in one, the last line
    // included.
    EXPECT_NE(text.find("TitleLines=A\\nB\\n\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("HeaderFontStyle=6\r\n"), std::string::npos) << text;

    auto other = ColumnsGrid();
    other->PrintSettings()->HeaderFont()->SetStyle(fsBold);
    other->LoadPrintSettings(ini, "Print");
    const TPrintSettings* q = other->PrintSettings();
    EXPECT_EQ(q->ColumnSpacing(), 7);
    EXPECT_FALSE(q->Centered());
    EXPECT_TRUE(q->RepeatFixedRows());
    EXPECT_EQ(q->Borders(), pbAround);
    EXPECT_EQ(q->BorderStyle(), psDot);
    EXPECT_EQ(q->BorderColor(), clTeal);
    EXPECT_EQ(q->Date(), ppBottomRight);
    EXPECT_EQ(q->TitleText(), "Report");
    EXPECT_EQ(q->LeftSize(), 150);
    EXPECT_EQ(q->FitToPage(), fpShrink);
    EXPECT_EQ(q->HeaderFont()->Name(), "DejaVu Sans Mono");
    EXPECT_EQ(q->HeaderFont()->Size(), 14);
    // Loaded styles are added to what the font has.
    EXPECT_EQ(q->HeaderFont()->Style(), fsBold | fsItalic | fsUnderline);
    EXPECT_EQ(q->Orientation(), poLandscape);
    EXPECT_EQ(q->TitleLines()->Count(), 2);
    EXPECT_EQ(q->TitleLines()->Strings(1), "B");
    EXPECT_TRUE(q->PrintGraphics());

    // An empty section gives the documented defaults; out-of-range ordinals leave a setting alone.
    std::ofstream(dir_ / "odd.ini", std::ios::binary) << "[Print]\r\nBorders=12\r\nTime=9\r\nOrientation=2\r\n";
    auto fresh = ColumnsGrid();
    // Borders and orientation are set away from their defaults first, so the out-of-range 12 and 2
    // visibly leave them alone. Time 9 leaves the default ppNone.
    fresh->PrintSettings()->SetBorders(pbDouble);
    fresh->PrintSettings()->SetOrientation(poLandscape);
    fresh->LoadPrintSettings((dir_ / "odd.ini").string(), "Print");
    const TPrintSettings* d = fresh->PrintSettings();
    // Keys absent from the section fall back to their defaults: spacing 20, header size 100, Arial
    // 10, and centered.
    EXPECT_EQ(d->ColumnSpacing(), 20);
    EXPECT_EQ(d->HeaderSize(), 100);
    EXPECT_EQ(d->Font()->Name(), "Arial");
    EXPECT_EQ(d->Font()->Size(), 10);
    EXPECT_TRUE(d->Centered());
    EXPECT_FALSE(d->RepeatFixedCols());
    EXPECT_EQ(d->Borders(), pbDouble);
    EXPECT_EQ(d->Time(), ppNone);
    EXPECT_EQ(d->Orientation(), poLandscape);

    // A number that is no number refuses the whole section.
    std::ofstream(dir_ / "bad.ini", std::ios::binary) << "[Print]\r\nColumnSpacing=3\r\nFontSize=large\r\n";
    auto kept = ColumnsGrid();
    // 44 is set before the failed load and must survive it, even though ColumnSpacing=3 comes
    // before the bad FontSize in the file.
    kept->PrintSettings()->SetColumnSpacing(44);
    EXPECT_THROW(kept->LoadPrintSettings((dir_ / "bad.ini").string(), "Print"), EConvertError);
    EXPECT_EQ(kept->PrintSettings()->ColumnSpacing(), 44);
    // p's font size was never changed, so it is the default, and the refused load must leave
    // kept's font at that same default.
    EXPECT_EQ(kept->PrintSettings()->Font()->Size(), p->Font()->Size());
}

// Print settings kept in a file that was not read (a shared one past the bound, a FIFO) never replace it, and a
// load from such a file says it cannot be read, changing nothing.
TEST_F(ColumnSettingsTest, PrintSettingsNeverReplaceAFileThatWasNotRead)
{
    const std::string shared = (dir_ / "shared.ini").string();
    // The file is about 1,200,000 bytes, past the 1048576-byte limit on what is read.
    const std::string big = "[Other]\r\nkeep=1\r\n; " + std::string(1200 * 1000, 'x') + "\r\n";
    std::ofstream(shared, std::ios::binary) << big;
    const std::string fifo = (dir_ / "f.ini").string();
    // A FIFO is no regular file, and opening one for reading can block, so the grid has to refuse
    // it by its type.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    auto grid = ColumnsGrid();
    grid->PrintSettings()->SetColumnSpacing(7);
    const struct { std::string path, reason; } cases[] = {
        {shared, "It is larger than the limit of 1048576 bytes."},
        {fifo, "It is not a regular file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            // Each save must fail without touching the file, because the file could not be read
            // first.
            grid->SavePrintSettings(c.path, "Print");
            ADD_FAILURE() << "saved";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Cannot write file \"" + c.path + "\". It was not read: " + c.reason);
        }
    }
    // The shared file is unchanged byte for byte, and the FIFO is still a FIFO.
    EXPECT_TRUE(ReadFileBytes(shared) == big);
    EXPECT_TRUE(fs::is_fifo(fifo));

    try {
        grid->LoadPrintSettings(fifo, "Print");
        ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot read file \"" + fifo + "\". It is not a regular file.");
    }
    // The failed load leaves the spacing at 7.
    EXPECT_EQ(grid->PrintSettings()->ColumnSpacing(), 7);
    EXPECT_TRUE(fs::is_fifo(fifo));
}


// What the grid saves into an INI file it can read again: a shared file of LF lines stays one of LF lines (CR LF
// would add a byte a line and push it past the read's bound), and a save that would pass the bound is refused,
// naming it, with the file as it was.
TEST_F(ColumnSettingsTest, SavesIntoAnIniNearTheBoundLoadAgainOrAreRefused)
{
    const std::string path = (dir_ / "shared.ini").string();
    auto grid = ColumnsGrid();
    grid->ColumnSize()->SetLocation(clIniFile);
    grid->ColumnSize()->SetKey(path);
    grid->ColumnSize()->SetSection("Columns");
    grid->MoveColumn(3, 1);  // H0 H3 H1 H2
    grid->SetColWidths(1, 33);
    grid->PrintSettings()->SetColumnSpacing(7);
    const struct {
        const char* name;
        std::function<void()> save;
    } saves[] = {
        {"print settings", [&] { grid->SavePrintSettings(path, "Print"); }},
        {"column widths", [&] { grid->SaveColSizes(); }},
        {"column positions", [&] { grid->SaveColPositions(); }},
    };
    // IniFileLimit is the read bound, which the messages give as 1048576 bytes.
    const size_t limit = static_cast<size_t>(IniFileLimit);

    // The shared file holds LF lines with sections Other and Last and is sized from limit - 1000.
    // WriteFileAtomic writes it in one piece, and all three saves then fit.
    WriteFileAtomic(path, LfIniText("[Other]\nkeep=1\n[Last]\nend=2\n", limit - 1000));
    for (const auto& s : saves) s.save();
    const std::string saved = ReadFileBytes(path);
    EXPECT_LE(saved.size(), limit);
    EXPECT_EQ(saved.find('\r'), std::string::npos);
    auto other = ColumnsGrid();
    other->ColumnSize()->Assign(grid->ColumnSize());
    other->LoadPrintSettings(path, "Print");
    other->LoadColPositions();
    other->LoadColSizes();
    EXPECT_EQ(other->PrintSettings()->ColumnSpacing(), 7);
    EXPECT_EQ(Headers(*other), (std::vector<std::string>{"H0", "H3", "H1", "H2"}));
    EXPECT_EQ(other->ColWidths(1), 33);
    // The other program's sections survive the three saves.
    const TMemIniFile back(path);
    EXPECT_EQ(back.ReadString("Other", "keep", ""), "1");
    EXPECT_EQ(back.ReadString("Last", "end", ""), "2");

    // This file is sized from limit - 20, and each of the three saves must be refused.
    const std::string full = LfIniText("[Other]\nkeep=1\n", limit - 20);
    WriteFileAtomic(path, full);
    for (const auto& s : saves) {
        SCOPED_TRACE(s.name);
        try {
            s.save();
            ADD_FAILURE() << "saved";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                      "Cannot write file \"" + path + "\". It would be larger than the limit of 1048576 bytes.");
        }
        // Each refusal leaves the file byte for byte as it was written.
        EXPECT_TRUE(ReadFileBytes(path) == full);
    }
    other->LoadPrintSettings(path, "Print");  // still read, and written back as it was
    EXPECT_TRUE(ReadFileBytes(path) == full);
}

}  // namespace
