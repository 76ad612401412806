// Column settings that reach paper, the filter drop-down and the editors: print font and borders, filter entries,
// spin limits and editor links, sort formats and size limits, and the answers while the grid is being set up.
#include "PdfTools.h"
#include "grid/data/FilterDropLists.h"
#include "grid/view/EditLink.h"
#include "grid/view/GridEditors.h"
#include "grid/view/VexColumnGrid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Printers.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// A descendant that counts the filters done; it hears them only through the virtual call.
class TFilterDoneGrid : public TVexColumnGrid {
public:
    using TVexColumnGrid::TVexColumnGrid;
    // Tests how column settings reach printing, the filter drop-down, the cell editors, edit
    // permission while loading, sort formats, auto-size limits and header lists. Each test starts
    // from a fixture that builds a four-column, six-row grid with headers "Col c" and numeric
    // cells, then calls Loaded. Printing is checked from outside through the PDF it writes: its
    // font list, a rendered page and its text. The other tests call the grid's query methods
    // directly and compare what comes back, or what the shared spin edit and edit link hold
    // afterwards.
    int Dones = 0;

protected:
    // Counts first, then calls the base, so the grid's own completion still runs; the filter test
    // expects both Dones and the OnFilterDone event to reach 1.
    void FilterDone() override
    {
        ++Dones;
        TVexColumnGrid::FilterDone();
    }
};

class VexColumnGridSettingsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 500, 300);
        // The field is typed as TVexColumnGrid, so the filter test casts back to TFilterDoneGrid
        // to read Dones.
        Grid = new TFilterDoneGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 480, 280);
        Grid->SetColCount(4);
        Grid->SetRowCount(6);
        for (int c = 0; c < 4; ++c) Grid->Columns()->Items(c)->SetHeader("Col " + std::to_string(c));
        // A cell holds r*10+c, so column 2 holds 12, 22, 32, 42 and 52, and row 3 of column 2
        // holds "32".
        for (int r = 1; r < 6; ++r)
            for (int c = 0; c < 4; ++c) Grid->SetCells(c, r, std::to_string(r * 10 + c));
        Grid->Loaded();
    }
    TVexColumnGrid* Grid = nullptr;
};

// Counts pixels with red above 200 and green and blue below 80, which is how the test finds the
// red border pen on the rendered page.
int CountReddish(TBitmap& page)
{
    int n = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) {
            const TColor c = page.Canvas()->Pixels(x, y);
            // The comparison is a bool, so each matching pixel adds exactly one.
            n += GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80;
        }
    return n;
}

}  // namespace

TEST_F(VexColumnGridSettingsTest, PaperTakesTheColumnsPrintFontAndBorderPen)
{
    TGridColumnItem* item = Grid->Columns()->Items(2);
    item->PrintFont()->SetName("DejaVu Serif");
    item->PrintFont()->SetSize(14);
    TPen pen;
    pen.SetColor(clRed);
    pen.SetWidth(3);
    item->SetPrintBorderPen(&pen);
    item->SetPrintBorders(AllCellBorders);
    // The neighbouring columns get a sans font and the grid's own lines, so any serif font or red
    // pixels on the page can only come from column 2.
    for (int c : {1, 3}) {
        Grid->Columns()->Items(c)->PrintFont()->SetName("DejaVu Sans");
        Grid->Columns()->Items(c)->SetPrintBorderCustom(false);
    }
    Grid->PrintSettings()->Font()->SetName("DejaVu Sans");
    Grid->PrintSettings()->FixedFont()->SetName("DejaVu Sans");

    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/view/column-print/";
    std::filesystem::create_directories(folder);
    // Deletes any earlier PDF, prints the grid into the file, renders page 1 to a PNG at 100 and
    // loads it into a bitmap, then returns the pdffonts listing together with that bitmap.
    const auto print = [&](const std::string& name) {
        const std::string file = folder + name + ".pdf";
        std::filesystem::remove(file);
        Printer()->SetOutputFileName(file);
        Grid->Print();
        // Cleared right after the print, so the printer does not go on writing into this test's
        // file.
        Printer()->SetOutputFileName("");
        EXPECT_TRUE(PdfTools::PageToPng(file, 1, folder + name, 100));
        TPngImage png;
        png.LoadFromFile(folder + name + ".png");
        auto page = std::make_unique<TBitmap>();
        page->Assign(&png);
        return std::make_pair(PdfTools::Run("pdffonts " + PdfTools::Quoted(file)), std::move(page));
    };

    auto [fonts, page] = print("item-font-and-pen");
    EXPECT_NE(fonts.find("DejaVuSerif"), std::string::npos) << fonts;
    EXPECT_GT(CountReddish(*page), 200) << "the column's cells are framed in its red pen";
    // "32" is the cell in row 3 of column 2, which proves the column's cells were printed.
    EXPECT_NE(PdfTools::PageText(folder + "item-font-and-pen.pdf", 1).find("32"), std::string::npos);

    // Without the custom switches the print settings' font and the grid's own lines are used.
    item->SetPrintFontCustom(false);
    item->SetPrintBorderCustom(false);
    auto [plainFonts, plainPage] = print("print-settings");
    EXPECT_EQ(plainFonts.find("DejaVuSerif"), std::string::npos) << plainFonts;
    EXPECT_EQ(CountReddish(*plainPage), 0);
}

TEST_F(VexColumnGridSettingsTest, TheFilterDropDownListsTheColumnsFilterAndAChoiceFiltersByItsCondition)
{
    TestHarness::ShowAndActivate(Form);
    TGridColumnItem* item = Grid->Columns()->Items(2);
    // An entry of the form name=condition lists its name in the drop-down and filters by its
    // condition; an entry without '=', like "42", is listed as it stands.
    item->Filter()->Add("Small=<30");
    item->Filter()->Add("Big=>30");
    item->Filter()->Add("42");
    item->SetFilterCaseSensitive(true);
    Grid->SetAutoFilterDisplay(true);

    EXPECT_FALSE(Grid->ShowFilterDropDown(1)) << "a column without Filter entries offers what the grid offers: here nothing";
    ASSERT_TRUE(Grid->ShowFilterDropDown(2));
    TStrings* shown = Grid->DropList()->Items();
    ASSERT_EQ(shown->Count(), 3);
    EXPECT_EQ(shown->Strings(0), "Small");
    EXPECT_EQ(shown->Strings(1), "Big");
    EXPECT_EQ(shown->Strings(2), "42");

    std::string condition;
    Grid->OnFilterSelect = [&](TObject*, int col, int index, const std::string& name, std::string& cond) {
        EXPECT_EQ(col, 2);
        EXPECT_EQ(index, 1);
        EXPECT_EQ(name, "Big");
        condition = cond;
    };
    int events = 0;
    Grid->OnFilterDone = [&](TObject*) { ++events; };
    // Index 1 picks "Big": OnFilterSelect receives the name and the condition ">30", then the
    // header takes the name and the filter is applied.
    Grid->FilterSelect(nullptr, 1);
    EXPECT_EQ(condition, ">30");
    EXPECT_EQ(static_cast<TFilterDoneGrid*>(Grid)->Dones, 1) << "a descendant's FilterDone runs";
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Grid->Columns()->Items(2)->Header(), "Big");
    EXPECT_EQ(Grid->GetCellEx(2, 0), "Big");
    ASSERT_TRUE(Grid->Filter()->HasFilter(2));
    EXPECT_EQ(Grid->Filter()->GetColFilter(2)->Condition(), ">30");
    EXPECT_TRUE(Grid->Filter()->GetColFilter(2)->CaseSensitive());
    EXPECT_TRUE(Grid->FilterActive());
    // The header row plus 32, 42 and 52 give 4; 12 and 22 fail ">30".
    EXPECT_EQ(Grid->RowCount(), 4) << "rows 32, 42 and 52 stay";
    EXPECT_EQ(Grid->FilterColumn(), -1);
}

TEST_F(VexColumnGridSettingsTest, EditorsTakeTheColumnsSpinLimitsAndEditLink)
{
    auto* link = new TEditLink(Form);
    TGridColumnItem* spin = Grid->Columns()->Items(1);
    spin->SetEditor(edSpinEdit);
    spin->SetSpinMin(-4);
    spin->SetSpinMax(40);
    spin->SetSpinStep(5);
    Grid->Columns()->Items(3)->SetEditor(edCustom);
    Grid->Columns()->Items(3)->SetEditLink(link);

    TEditorType editor = edNormal;
    // Besides returning the editor type, the call loads the column's minimum, maximum and step
    // into the grid's shared SpinEdit.
    Grid->GetCellEditor(1, 2, editor);
    EXPECT_EQ(editor, edSpinEdit);
    EXPECT_EQ(Grid->SpinEdit()->MinValue(), -4);
    EXPECT_EQ(Grid->SpinEdit()->MaxValue(), 40);
    EXPECT_EQ(Grid->SpinEdit()->Increment(), 5);
    Grid->GetCellEditor(3, 2, editor);
    EXPECT_EQ(editor, edCustom);
    EXPECT_EQ(Grid->EditLink(), link);
    Grid->GetCellEditor(2, 2, editor);
    EXPECT_EQ(Grid->EditLink(), nullptr) << "a column without a link of its own does not edit with another's";

    // A link for the whole grid serves the columns without their own, also after a column used its own; a freed
    // link leaves the column.
    auto* whole = new TEditLink(Form);
    Grid->SetEditLink(whole);
    Grid->GetCellEditor(2, 2, editor);
    EXPECT_EQ(Grid->EditLink(), whole);
    Grid->GetCellEditor(3, 2, editor);
    EXPECT_EQ(Grid->EditLink(), link);
    Grid->GetCellEditor(2, 2, editor);
    EXPECT_EQ(Grid->EditLink(), whole);
    delete link;
    EXPECT_EQ(Grid->Columns()->Items(3)->EditLink(), nullptr);
    EXPECT_EQ(Grid->EditLink(), whole);
    Grid->GetCellEditor(3, 2, editor);
    EXPECT_EQ(Grid->EditLink(), whole);
    delete whole;
    Grid->GetCellEditor(3, 2, editor);
    EXPECT_EQ(Grid->EditLink(), nullptr);

    // A spin column without a range of its own has none, whatever column 1 asked for.
    Grid->Columns()->Items(2)->SetEditor(edSpinEdit);
    // Column 1 is asked first so its range is loaded; asking for column 2 then leaves 0..0, so one
    // column's range never carries over to another.
    Grid->GetCellEditor(1, 2, editor);
    Grid->GetCellEditor(2, 2, editor);
    EXPECT_EQ(Grid->SpinEdit()->MinValue(), 0);
    EXPECT_EQ(Grid->SpinEdit()->MaxValue(), 0);
}

// While csLoading is set, the answer passed to OnCanEditCell starts false whatever the caller
// gave, and only the handler can make it true.
TEST_F(VexColumnGridSettingsTest, WhileLoadingOnlyTheEventDecidesWhetherACellMayChange)
{
    int asked = 0;
    Grid->OnCanEditCell = [&](TObject*, int, int, bool& can) {
        ++asked;
        EXPECT_FALSE(can) << "the answer starts false";
    };
    Grid->SetComponentStateFlag(csLoading, true);
    bool can = true;
    // can goes in true and comes out false, because loading resets it before the handler is asked.
    Grid->CanModifyCell(2, 2, can);
    EXPECT_FALSE(can);
    EXPECT_EQ(asked, 1);
    Grid->OnCanEditCell = [](TObject*, int, int, bool& c) { c = true; };
    Grid->CanModifyCell(2, 2, can);
    EXPECT_TRUE(can);
    // The flag is cleared so that the last check sees the grid after loading, where column 2,
    // which is not read-only, allows the change.
    Grid->SetComponentStateFlag(csLoading, false);

    Grid->OnCanEditCell = nullptr;
    Grid->CanModifyCell(2, 2, can);
    EXPECT_TRUE(can) << "once loaded the column answers";
}

TEST_F(VexColumnGridSettingsTest, SortFormatSizeLimitsHeaderListAndVersion)
{
    TGridColumnItem* item = Grid->Columns()->Items(2);
    item->SetSortStyle(ssNumeric);
    item->SetSortPrefix("$");
    item->SetSortSuffix(" kg");
    TSortStyle style = ssAutomatic;
    std::string prefix, suffix;
    Grid->GetColumnFormat(2, style, prefix, suffix);
    EXPECT_EQ(style, ssNumeric);
    EXPECT_EQ(prefix, "$");
    EXPECT_EQ(suffix, " kg");

    item->SetAutoMinSize(60);
    item->SetAutoMaxSize(90);
    struct TCase {
        int Asked, Given;
    };
    // The asked width is clamped to the column's limits: 10 is raised to 60, 75 lies inside and is
    // kept, 500 is cut to 90.
    for (const TCase c : {TCase{10, 60}, TCase{75, 75}, TCase{500, 90}}) {
        int width = c.Asked;
        Grid->UpdateAutoColumnSize(2, width);
        EXPECT_EQ(width, c.Given) << c.Asked;
    }

    TStringList headers;
    headers.Add("A");
    headers.Add("B");
    // The list has two entries, so only columns 0 and 1 take new headers.
    Grid->SetColumnHeaders(&headers);
    EXPECT_EQ(Grid->Columns()->Items(0)->Header(), "A");
    EXPECT_EQ(Grid->Columns()->Items(1)->Header(), "B");
    EXPECT_EQ(Grid->Columns()->Items(2)->Header(), "Col 2") << "beyond the list the header stays";

    EXPECT_EQ(Grid->GetVersionNr(), 0x03010301);
    EXPECT_EQ(Grid->GetVersionString(), "3.1.3.1 Aug, 2012");
}
