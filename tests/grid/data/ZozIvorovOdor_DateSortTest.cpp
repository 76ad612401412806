// Dates and times in the sorts and the filter as the Hebrew locale writes them (dd/MM/yy, so every year has two
// digits), and 12-hour times: each cell is read as the day and time of day it names.
#include "grid/data/ZozIvorovOdor.h"

#include "platform/rtl/Locale.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The process-wide date settings of one locale for one test, put back afterwards.
class DateSortTest : public ::testing::Test {
protected:
    void TearDown() override { FormatSettings() = saved_; }
    // False (and the test is to be skipped) when the locale is not installed.
    static bool UseLocale(const char* name)
    {
        const locale_t made = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
        if (!made) return false;
        freelocale(made);
        FormatSettings() = LocaleFormatSettings(name);
        return true;
    }
    // Column 1 holds the texts, one a row below a fixed row.
    static std::unique_ptr<TZozIvorovOdor> ColumnOf(const std::vector<std::string>& texts)
    {
        TestHarness::EnsureApplication();
        auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
        grid->SetColCount(2);
        grid->SetRowCount(static_cast<int>(texts.size()) + 1);
        grid->SetFixedRows(1);
        for (size_t r = 0; r < texts.size(); ++r) grid->SetCells(1, static_cast<int>(r) + 1, texts[r]);
        return grid;
    }
    // The texts of column 1 below the fixed row, as shown.
    static std::vector<std::string> Shown(TZozIvorovOdor& grid)
    {
        std::vector<std::string> out;
        for (int r = 1; r < grid.RowCount(); ++r) out.push_back(grid.Cells(1, r));
        return out;
    }
    // The texts sorted ascending by `style`.
    static std::vector<std::string> Sorted(const std::vector<std::string>& texts, TSortStyle style)
    {
        auto grid = ColumnOf(texts);
        grid->OnGetFormat = [style](TObject*, int, TSortStyle& s, std::string&, std::string&) { s = style; };
        grid->Sort(1, sdAscending);
        return Shown(*grid);
    }
    TFormatSettings saved_ = FormatSettings();
};

TEST_F(DateSortTest, TwoDigitYearsOfTheHebrewLocaleSortByTheirCentury)
{
    if (!UseLocale("he_IL.UTF-8")) GTEST_SKIP() << "the locale he_IL.UTF-8 is not installed";
    ASSERT_EQ(FormatSettings().ShortDateFormat, "dd/MM/yy");
    const std::vector<std::string> dates = {"05/03/26", "30/11/99", "01/12/25", "31/12/49", "01/01/50"};
    const std::vector<std::string> byDay = {"01/01/50", "30/11/99", "01/12/25", "05/03/26", "31/12/49"};
    for (const TSortStyle style : {ssDate, ssDateTime, ssAutomatic, ssShortDateEU}) {
        SCOPED_TRACE(EnumName(style));
        EXPECT_EQ(Sorted(dates, style), byDay);
    }
    EXPECT_EQ(Sorted({"05/03/26 07:05", "30/11/99 23:00", "05/03/26 7:04 AM"}, ssDateTime),
              (std::vector<std::string>{"30/11/99 23:00", "05/03/26 7:04 AM", "05/03/26 07:05"}));
}

TEST_F(DateSortTest, MonthFirstTwoDigitYearsSortByTheirCentury)
{
    FormatSettings().ShortDateFormat = "M/d/yyyy";
    FormatSettings().DateSeparator = '/';
    EXPECT_EQ(Sorted({"3/5/26", "11/30/99", "12/1/25"}, ssShortDateUS),
              (std::vector<std::string>{"11/30/99", "12/1/25", "3/5/26"}));
}

// 12 AM is the first hour of the day, 12 PM noon.
TEST_F(DateSortTest, TwelveHourTimesSortByTheTimeOfDay)
{
    FormatSettings().TimeSeparator = ':';
    const std::vector<std::string> byTime = {"12:30 AM", "1:00 am", "09:15", "12:15 PM", "12:45", "7:05 PM", "23:59"};
    for (const TSortStyle style : {ssTime, ssAutomatic}) {
        SCOPED_TRACE(EnumName(style));
        EXPECT_EQ(Sorted({"12:15 PM", "7:05 PM", "12:30 AM", "23:59", "09:15", "1:00 am", "12:45"}, style), byTime);
    }
}

TEST_F(DateSortTest, TheFilterReadsTwoDigitYearsWithTheirCentury)
{
    if (!UseLocale("he_IL.UTF-8")) GTEST_SKIP() << "the locale he_IL.UTF-8 is not installed";
    const struct {
        const char* condition;
        std::vector<std::string> shown;
    } cases[] = {
        {">01/01/26", {"05/03/26"}},
        {"<01/01/26", {"30/11/99", "01/12/25"}},
        {">=30/11/99&<05/03/26", {"30/11/99", "01/12/25"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        auto grid = ColumnOf({"30/11/99", "05/03/26", "01/12/25"});
        TFilterData* item = grid->Filter()->Add();
        item->SetColumn(1);
        item->SetCondition(c.condition);
        grid->SetFilterActive(true);
        EXPECT_EQ(Shown(*grid), c.shown);
    }
}

}  // namespace
