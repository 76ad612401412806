// The grid unit's small routines: time formats read from the locale at each call, a window made transparent to the
// mouse, and the library version query.
#include "grid/view/GridDatePickers.h"
#include "grid/view/GridUnit.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(GridUnit, TimeFormatsFollowTheLocalesSeparatorAtEachCall)
{
    // The format settings are global, so they are saved here and restored at the end to keep other
    // tests unaffected.
    const TFormatSettings saved = FormatSettings();
    FormatSettings().TimeSeparator = ':';
    EXPECT_EQ(GetShortTimeFormat(), "HH:mm");
    EXPECT_EQ(GetLongTimeFormat(), "HH:mm:ss");
    // Changing the separator between calls changes the very next result, which shows the format is
    // built from the locale at each call and not kept.
    FormatSettings().TimeSeparator = '.';
    EXPECT_EQ(GetLongTimeFormat(), "HH.mm.ss");
    FormatSettings() = saved;
}

TEST(GridUnit, ATwelveHourLocaleGivesTwelveHourTimes)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings().TimeSeparator = ':';
    // A locale with its own 12-hour formats gets them back unchanged, and the date text follows
    // them: 15:07:09 reads as 3:07 PM, and hour 0 reads as 12 AM.
    FormatSettings().LongTimeFormat = "hh:mm:ss tt";
    FormatSettings().ShortTimeFormat = "h:mm tt";
    EXPECT_EQ(GetShortTimeFormat(), "h:mm tt");
    EXPECT_EQ(GetLongTimeFormat(), "hh:mm:ss tt");
    const TDateTime afternoon = EncodeTime(15, 7, 9, 0);
    EXPECT_EQ(GridDateText::Format(GetShortTimeFormat(), afternoon), "3:07 PM");
    EXPECT_EQ(GridDateText::Format(GetLongTimeFormat(), EncodeTime(0, 5, 0, 0)), "12:05:00 AM");
    FormatSettings() = saved;
}

TEST(GridUnit, QueryFileVersionAnswersOnlyForTheCommonControls)
{
    const struct {
        const char* file;
        int64_t version;
    } cases[] = {{"COMCTL32.DLL", 0x00050052}, {"comctl32.dll", 0x00050052}, {"/bin/sh", -1},
                 {"/no/such/file.dll", -1},    {"", -1}};
    // The name is matched without regard to case, and any other file, a missing one or an empty
    // name all answer -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(QueryFileVersion(c.file), c.version);
    }
    // What the grid reads from it: at least 4.70, and not the themed 6.
    EXPECT_GT(QueryFileVersion("comctl32.dll"), 0x00040045);
    // The major version sits in bits 16 and up, so shifting by 16 and masking with 0xFF leaves the
    // major number.
    EXPECT_LE(QueryFileVersion("comctl32.dll") >> 16 & 0xFF, 5);
}

class GridUnitWindowTest : public UiTest {};

TEST_F(GridUnitWindowTest, MakeWindowTransparentAddsOnlyTheTransparentStyle)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    edit->SetWindowExStyle(WS_EX_CLIENTEDGE);
    MakeWindowTransparent(edit->Handle());
    // The existing client-edge style survives; only the transparent bit is added to it.
    EXPECT_EQ(edit->WindowExStyle(), WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT);
    MakeWindowTransparent(nullptr);  // no window: nothing happens
}

}  // namespace
