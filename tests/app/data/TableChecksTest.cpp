/*
 * Tests each editor's Controllo_dati, which scans a cell table and reports the first failing row,
 * the editor's fixed row text and a reason text id, or nothing if the table passes. RunCases
 * builds a table from short row lists, runs one check and compares the result to the expected row
 * and reason. The cases probe range limits per column, uniqueness rules, which failure wins and
 * where the scan stops. The last tests cover the English message and the refusal of characters a
 * project file cannot hold.
 */
#include "app/data/EmcyFrameFile.h"
#include "app/data/LangTexts.h"
#include "app/data/NodeGuardFile.h"
#include "app/data/RpdoFile.h"
#include "app/data/SdoClientFile.h"
#include "app/data/SdoServerFile.h"
#include "app/data/TpdoFile.h"

#include "TableTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using tabletest::Dump;

namespace {

using TRow = std::vector<std::string>;

// `row` with column `col` (1-based, as in the grid) set to `value`.
TRow With(TRow row, int col, const std::string& value)
{
    // Column 1 is TRow element 0. Rows then shifts it one to the right, so col matches the table
    // column.
    row[static_cast<size_t>(col - 1)] = value;
    return row;
}

// Rows past the given list stay empty, and column 0 is never filled.
TCellTable Rows(int rowCount, int colCount, const std::vector<TRow>& rows)
{
    TCellTable t = Empty_Table(rowCount, colCount);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) t[r][c + 1] = rows[r][c];
    return t;
}

struct TCase {
    const char* name;
    std::vector<TRow> rows;
    // 1-based, as in the reported error.
    int row;   // expected failing row, 0 = the table passes
    int text;  // expected reason
};

// errorRowText is the editor's fixed value expected as the middle member of every TCheckError it
// returns.
void RunCases(const char* editor, int rowCount, int colCount, int errorRowText,
              const std::function<TCheckResult(const TCellTable&)>& check, const std::vector<TCase>& cases)
{
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(editor) + ": " + c.name);
        const TCellTable t = Rows(rowCount, colCount, c.rows);
        const TCheckResult result = check(t);
        if (c.row == 0) {
            // The streamed message is evaluated only when the expectation fails, that is, when a
            // result exists, so result-> is valid there.
            EXPECT_FALSE(result.has_value()) << "row " << result->Row << " text " << result->Text << "\n" << Dump(t);
        } else {
            // An ASSERT failure returns from RunCases and skips the remaining cases, but *result
            // below is never read when it is empty.
            ASSERT_TRUE(result.has_value()) << Dump(t);
            EXPECT_EQ(*result, (TCheckError{c.row, errorRowText, c.text})) << "row " << result->Row << " text "
                                                                              << result->Text;
        }
    }
}

}  // namespace

TEST(TableChecks, SdoClient)
{
    // Baseline row that passes. Each case changes one or two cells of it.
    const TRow ok = {"100", "3", "1", "ReadWrite", "5", "0x2000", "1", "2", "anything"};
    // Leading blanks in the address pass but a trailing blank fails. 16 and 0x10 clash, so
    // addresses are compared by value. Within a row the first column checked wins. A blank address
    // ends the scan, so bad rows below it are never reported.
    RunCases("sdo", 1500, 10, 516, USDOClient::Controllo_dati,
             {
                 {"empty table", {}, 0, 0},
                 {"good row", {ok}, 0, 0},
                 {"address with leading blanks", {With(ok, 1, "  12")}, 0, 0},
                 {"address with a trailing blank", {With(ok, 1, "12 ")}, 1, 517},
                 {"address too big", {With(ok, 1, "65536")}, 1, 517},
                 {"address negative", {With(ok, 1, "-1")}, 1, 517},
                 {"same address as 16 and 0x10", {With(ok, 1, "16"), With(ok, 1, "0x10")}, 2, 518},
                 {"hi byte", {With(ok, 2, "5")}, 1, 519},
                 {"lo byte", {With(ok, 3, "")}, 1, 520},
                 {"direction blank", {With(ok, 4, " ")}, 1, 521},
                 {"direction any text", {With(ok, 4, "xyz")}, 0, 0},
                 {"device 0", {With(ok, 5, "0")}, 1, 522},
                 {"device 128", {With(ok, 5, "128")}, 1, 522},
                 {"index 0xFFF", {With(ok, 6, "0xFFF")}, 1, 523},
                 {"index 0xFFFF", {With(ok, 6, "0xFFFF")}, 0, 0},
                 {"index 0x10000", {With(ok, 6, "0x10000")}, 1, 523},
                 {"subindex 256", {With(ok, 7, "256")}, 1, 524},
                 {"nbyte 3", {With(ok, 8, "3")}, 1, 525},
                 {"nbyte 4", {With(ok, 8, "4")}, 0, 0},
                 {"first failing test wins", {With(With(ok, 2, "9"), 1, "x")}, 1, 517},
                 {"first failing row wins", {ok, With(With(ok, 1, "101"), 5, "0"), With(ok, 1, "x")}, 2, 522},
                 {"row below an empty address not checked", {ok, With(ok, 1, " "), With(ok, 1, "x")}, 0, 0},
             });
}

TEST(TableChecks, SdoClientFullTablePasses)
{
    std::vector<TRow> rows;
    // 1500 distinct addresses 0 to 1499 fill the table and pass.
    for (int r = 0; r < 1500; ++r) rows.push_back({std::to_string(r), "0", "0", "ReadOnly", "1", "0x1000", "0", "1", ""});
    EXPECT_FALSE(USDOClient::Controllo_dati(Rows(1500, 10, rows)).has_value());
    // Row 1500 now repeats row 1's address 0, so the duplicate is reported on the later row, with
    // reason 518.
    rows[1499][0] = "0";
    EXPECT_EQ(USDOClient::Controllo_dati(Rows(1500, 10, rows)), (TCheckError{1500, 516, 518}));
}

TEST(TableChecks, SdoServer)
{
    // Here only the address must be unique, and any non-empty direction passes. The index range
    // ends at 0x5FFF, since 24576 is 0x6000 and fails.
    const TRow ok = {"100", "0", "0", "ReadOnly", "0x2000", "0", "1", ""};
    RunCases("sdo_server", 1500, 9, 615, USDOServer::Controllo_dati,
             {
                 {"good row", {ok}, 0, 0},
                 {"address", {With(ok, 1, "70000")}, 1, 616},
                 {"same address", {ok, With(ok, 1, "0x64")}, 2, 617},
                 {"hi byte", {With(ok, 2, "-1")}, 1, 618},
                 {"lo byte", {With(ok, 3, "5")}, 1, 619},
                 {"direction empty", {With(ok, 4, "")}, 1, 620},
                 {"direction in lower case", {With(ok, 4, "readwrite")}, 0, 0},
                 {"index 0x1FFF", {With(ok, 5, "0x1FFF")}, 1, 621},
                 {"index 0x5FFF", {With(ok, 5, "0x5FFF")}, 0, 0},
                 {"index 24576", {With(ok, 5, "24576")}, 1, 621},
                 {"subindex", {With(ok, 6, "x")}, 1, 622},
                 {"nbyte", {With(ok, 7, "0")}, 1, 623},
                 {"same index and subindex twice", {ok, With(ok, 1, "101")}, 0, 0},
             });
}

TEST(TableChecks, EmergencyFrames)
{
    // Identical rows pass, and the error register ends at 0xFF: 0xFF passes and 256 fails.
    const TRow ok = {"5", "0x8130", "0x11", ""};
    RunCases("emcydef", 100, 5, 711, UEMCYAccess::Controllo_dati,
             {
                 {"good row", {ok}, 0, 0},
                 {"two identical rows", {ok, ok}, 0, 0},
                 {"device 0", {With(ok, 1, "0")}, 1, 712},
                 {"device 128", {ok, With(ok, 1, "128")}, 2, 712},
                 {"error code", {With(ok, 2, "0x10000")}, 1, 713},
                 {"error code empty", {With(ok, 2, "")}, 1, 713},
                 {"error register 256", {With(ok, 3, "256")}, 1, 714},
                 {"error register 0xFF", {With(ok, 3, "0xFF")}, 0, 0},
             });
}

TEST(TableChecks, ReceivePdos)
{
    // The COB-ID runs from 0x181 to 0x57F: 0x180 fails, and 1408, which is 0x580, fails. The
    // dimension must be a number from 1 to 8. The timeout runs from 0 to 100000000 and may not be
    // empty.
    const TRow ok = {"0x181", "8", "1000", ""};
    RunCases("rpdodef", 16, 5, 911, UPDOReceive::Controllo_dati,
             {
                 {"good row", {ok}, 0, 0},
                 {"cob-id 0x180", {With(ok, 1, "0x180")}, 1, 912},
                 {"cob-id 0x57F", {With(ok, 1, "0x57F")}, 0, 0},
                 {"cob-id 1408", {With(ok, 1, "1408")}, 1, 912},
                 {"dimension 0", {With(ok, 2, "0")}, 1, 913},
                 {"dimension 9", {With(ok, 2, "9")}, 1, 913},
                 {"dimension not a number", {With(ok, 2, "eight")}, 1, 913},
                 {"timeout too big", {With(ok, 3, "100000001")}, 1, 914},
                 {"timeout empty", {With(ok, 3, "")}, 1, 914},
                 {"timeout 0", {With(ok, 3, "0")}, 0, 0},
                 {"sixteen rows", std::vector<TRow>(16, ok), 0, 0},
             });
}

TEST(TableChecks, TransmitPdos)
{
    // Column 6, the timer, is checked only when column 5 is exactly Y or y, with no blanks.
    // Columns 3 and 4 are never checked.
    const TRow ok = {"0x181", "8", "", "Y", "N", "", ""};
    RunCases("Transmit_Pdo", 16, 8, 1114, UPDOTransmit::Controllo_dati,
             {
                 {"good row", {ok}, 0, 0},
                 {"cob-id", {With(ok, 1, "0x580")}, 1, 1115},
                 {"dimension", {With(ok, 2, "9")}, 1, 1116},
                 {"timer not checked without on timer", {With(ok, 6, "x")}, 0, 0},
                 {"timer checked with on timer", {With(With(ok, 5, "Y"), 6, "x")}, 1, 1120},
                 {"on timer in lower case", {With(With(ok, 5, "y"), 6, "100000001")}, 1, 1120},
                 {"on timer with a blank is not Y", {With(With(ok, 5, " Y"), 6, "x")}, 0, 0},
                 {"second row's timer", {ok, With(With(ok, 5, "Y"), 6, "-5")}, 2, 1120},
                 {"timer 100000000", {With(With(ok, 5, "Y"), 6, "100000000")}, 0, 0},
                 {"address start is never checked", {With(ok, 3, "not a number")}, 0, 0},
                 {"on change is never checked", {With(ok, 4, "maybe")}, 0, 0},
             });
}

TEST(TableChecks, NodeGuarding)
{
    const TRow ok = {"1", "100", "3", ""};
    std::vector<TRow> full;
    // Device ids 1 to 32, one per row, filling all 32 rows.
    for (int r = 1; r <= 32; ++r) full.push_back(With(ok, 1, std::to_string(r)));
    // Device ids may repeat, and the scan reaches row 32.
    RunCases("NodeGuard", 32, 5, 1311, UNodeGuard::Controllo_dati,
             {
                 {"good row", {ok}, 0, 0},
                 {"device ids need not be unique", {ok, ok}, 0, 0},
                 {"device 128", {With(ok, 1, "128")}, 1, 1312},
                 {"guard time 0", {With(ok, 2, "0")}, 1, 1313},
                 {"guard time 0xFFFF", {With(ok, 2, "0xFFFF")}, 0, 0},
                 {"life time factor 0", {With(ok, 3, "0")}, 1, 1314},
                 {"life time factor 256", {With(ok, 3, "256")}, 1, 1314},
                 {"thirty-two devices", full, 0, 0},
                 {"the last row is checked", [&] { auto r = full; r[31] = With(ok, 2, "0"); return r; }(), 32, 1313},
             });
}

TEST(TableChecks, MessageNamesRowAndReason)
{
    // English texts let the message be compared as a literal string.
    TLangTexts texts;
    texts.Set_English_Texts();
    const TRow ok = {"100", "3", "1", "ReadWrite", "5", "0x2000", "1", "2", ""};
    // Row 2 has its own address, 101, so it passes and the first failure is row 3's non-numeric
    // address.
    const TCheckResult r = USDOClient::Controllo_dati(Rows(1500, 10, {ok, With(ok, 1, "101"), With(ok, 1, "x")}));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Message(texts), "Error row 3!! Address must be between 0 and 65535");
}

// A character a project file cannot hold is refused at OK in every editor, naming the row and the cell by its
// header, before the row's own checks; a NUL is refused too, never cut.
TEST(TableChecks, CharactersAFileCannotHoldAreRefusedNamingTheCell)
{
    TLangTexts texts;
    texts.Set_English_Texts();
    const struct {
        const char* editor;
        int rows, cols, errorRowText;
        std::function<TCheckResult(const TCellTable&)> check;
        TRow ok;  // the last column is the Mnemonic in every editor
    } editors[] = {
        {"SDO client", 1500, 10, USDOClient::Error_Row_Text, USDOClient::Controllo_dati,
         {"100", "3", "1", "ReadWrite", "5", "0x2000", "1", "2", ""}},
        {"SDO server", 1500, 9, USDOServer::Error_Row_Text, USDOServer::Controllo_dati,
         {"100", "0", "0", "ReadOnly", "0x2000", "0", "1", ""}},
        {"emergency", UEMCYAccess::Row_Count, UEMCYAccess::Col_Count, UEMCYAccess::Error_Row_Text,
         UEMCYAccess::Controllo_dati, {"5", "0x8130", "0x11", ""}},
        {"receive PDO", UPDOReceive::Row_Count, UPDOReceive::Col_Count, UPDOReceive::Error_Row_Text,
         UPDOReceive::Controllo_dati, {"0x181", "8", "1000", ""}},
        {"transmit PDO", UPDOTransmit::Row_Count, UPDOTransmit::Col_Count, UPDOTransmit::Error_Row_Text,
         UPDOTransmit::Controllo_dati, {"0x181", "8", "", "Y", "N", "", ""}},
        {"node guarding", UNodeGuard::Row_Count, UNodeGuard::Col_Count, UNodeGuard::Error_Row_Text,
         UNodeGuard::Controllo_dati, {"1", "100", "3", ""}},
    };
    for (const auto& e : editors) {
        // TRow holds cols - 1 cells, so column last is its final cell, the Mnemonic.
        const int last = e.cols - 1;
        // A control character, an embedded NUL (explicit length 3), and a tab followed by ESC. A
        // tab alone passes, as the end of this test shows.
        for (const std::string bad : {std::string("ab\x01"), std::string("a\0b", 3), std::string("tab\t\x1B")}) {
            SCOPED_TRACE(std::string(e.editor) + " " + Dump(Rows(1, e.cols, {With(e.ok, last, bad)})));
            // The good row alone passes, so the failure below comes from the bad cell.
            ASSERT_FALSE(e.check(Rows(e.rows, e.cols, {e.ok})).has_value()) << "the good row passes";
            const TCheckResult r = e.check(Rows(e.rows, e.cols, {e.ok, With(e.ok, last, bad)}));
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->Row, 2);
            EXPECT_EQ(r->Text, Unstorable_Text);
            // The header text of column last is expected at errorRowText - cols + last: for the
            // SDO client, 516 - 10 + 9 = 515.
            EXPECT_EQ(texts[r->CellText], texts[e.errorRowText - e.cols + last]);
            // The message gives the row, then the cell's header, then the reason.
            EXPECT_EQ(r->Message(texts), "Error row 2!! Mnemonic " + texts[Unstorable_Text]);
        }
    }
    // Tab, line ends and any printable text pass.
    const TRow ok = {"100", "3", "1", "ReadWrite", "5", "0x2000", "1", "2", "a\tb\r\nc \xE2\x82\xAC"};
    // Tab, CR, LF, a space and multi-byte UTF-8 in the Mnemonic all pass.
    EXPECT_FALSE(USDOClient::Controllo_dati(Rows(1500, 10, {ok})).has_value());
}
