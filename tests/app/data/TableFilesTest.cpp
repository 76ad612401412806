/*
 * Tests the table editors' XML files through the load and save functions each editor exposes, over
 * six editors with different root names, attributes and table sizes. Each file-level test runs one
 * loop over a list of TEditorFile entries and calls that entry's save or load against a file in a
 * folder that TestDir empties for the running test. Expected tables come from tabletest::Table,
 * which fills data columns from column 1 and leaves column 0 as Empty_Table set it. Every saved
 * file is expected to end with the shared Comment text after its root. Other tests cover the
 * shared row helpers and the SDO client's packed conf attribute.
 */
#include "app/data/EmcyFrameFile.h"
#include "app/data/ParGenFile.h"
#include "app/data/RegisterDefine.h"
#include "app/data/NodeGuardFile.h"
#include "app/data/RpdoFile.h"
#include "app/data/SdoClientFile.h"
#include "app/data/SdoServerFile.h"
#include "app/data/TpdoFile.h"

#include "TableTestUtil.h"
#include "TestFiles.h"

#include "platform/xml/XmlDoc.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using tabletest::Dump;
using tabletest::Table;
using testfiles::Comment;
using testfiles::ReadBytes;
using testfiles::TestDir;
using testfiles::WriteBytes;

namespace {

// One table editor's file, seen through its load and save.
struct TEditorFile {
    // File name inside the test folder. Expected tables are built with the same sizes from the
    // literals below.
    const char* name;
    int rows, cols;
    // Each of these std::function members holds a static Load or Save of an editor class, so one
    // loop can drive all six formats.
    std::function<TTableLoad(const std::string&)> load;
    std::function<void(const std::string&, const TCellTable&)> save;
};

const TEditorFile SdoClient{"sdo.xml", USDOClient::Row_Count, USDOClient::Col_Count, USDOClient::Load, USDOClient::Save};
const TEditorFile SdoServer{"sdo_server.xml", USDOServer::Row_Count, USDOServer::Col_Count, USDOServer::Load,
                            USDOServer::Save};
const TEditorFile EmcyDef{"emcydef.xml", UEMCYAccess::Row_Count, UEMCYAccess::Col_Count, UEMCYAccess::Load,
                          UEMCYAccess::Save};
const TEditorFile RpdoDef{"rpdodef.xml", UPDOReceive::Row_Count, UPDOReceive::Col_Count, UPDOReceive::Load,
                          UPDOReceive::Save};
const TEditorFile TransmitPdo{"Transmit_Pdo.xml", UPDOTransmit::Row_Count, UPDOTransmit::Col_Count,
                              UPDOTransmit::Load, UPDOTransmit::Save};
const TEditorFile NodeGuard{"NodeGuard.xml", UNodeGuard::Row_Count, UNodeGuard::Col_Count, UNodeGuard::Load,
                            UNodeGuard::Save};

// file refers to one of the namespace-scope TEditorFile constants above, which outlive every use
// of the returned vector.
struct TRoundTrip {
    const TEditorFile& file;
    TCellTable table;
    std::string bytes;
};

// Each case pairs a table with the exact bytes its save must produce. Cell text is escaped (&lt;,
// &amp;, &quot;), leading blanks such as "  12" are kept, and a few attributes are written as
// constants: SubindexA="0" for the SDO client, and id_dev_orig, posind and n_tpdo for RPDO. The
// SDO client's columns 2 to 4 are folded into conf: 3, 1, ReadWrite gives 113.
std::vector<TRoundTrip> RoundTrips()
{
    return {
        {SdoClient,
         Table(1500, 10,
               {{"100", "3", "1", "ReadWrite", "5", "0x2000", "1", "2", "Speed <rpm>"},
                {"  12", "0", "4", "ReadOnly", "127", "4096", "0", "4", ""}}),
         "<sdo><row conf=\"113\" IndexA=\"100\" SubindexA=\"0\" devIDB=\"5\" IndexB=\"0x2000\" SubindexB=\"1\" "
         "nbyteB=\"2\" mnemonico=\"Speed &lt;rpm&gt;\"/><row conf=\"4\" IndexA=\"  12\" SubindexA=\"0\" devIDB=\"127\" "
         "IndexB=\"4096\" SubindexB=\"0\" nbyteB=\"4\" mnemonico=\"\"/></sdo>" + Comment},
        {SdoServer,
         Table(1500, 9, {{"40001", "1", "2", "ReadOnly", "0x2100", "3", "1", "T & P"}}),
         "<SDO_Server><row Address=\"40001\" HiWord=\"1\" LoWord=\"2\" R_W=\"ReadOnly\" Index=\"0x2100\" "
         "SubIndex=\"3\" nByte=\"1\" Mnemonic=\"T &amp; P\"/></SDO_Server>" + Comment},
        {EmcyDef,
         Table(100, 5, {{"5", "0x8130", "0x11", "Overcurrent"}, {"6", "0", "0", "\"quoted\""}}),
         "<EMCY><row ID_EMCY=\"5\" EMCY_Error_Code=\"0x8130\" Error_Register=\"0x11\" Mnemonic=\"Overcurrent\"/>"
         "<row ID_EMCY=\"6\" EMCY_Error_Code=\"0\" Error_Register=\"0\" Mnemonic=\"&quot;quoted&quot;\"/></EMCY>" +
             Comment},
        {RpdoDef,
         Table(16, 5, {{"0x181", "8", "1000", "Drive 1"}}),
         "<rpdodef><row cobid=\"0x181\" id_dev_orig=\"1\" dimension=\"8\" posind=\"0\" n_tpdo=\"0\" TimeOut=\"1000\" "
         "Mnemonic=\"Drive 1\"/></rpdodef>" + Comment},
        {TransmitPdo,
         Table(16, 8, {{"0x201", "4", "300", "Y", "N", "100", "Out"}, {"0x202", "2", "", "", "", "", ""}}),
         "<Trasmit_PDO><row COB-ID=\"0x201\" Dimension=\"4\" SMA=\"300\" OnChange=\"Y\" OnTimer=\"N\" Timer=\"100\" "
         "Mnemonic=\"Out\"/><row COB-ID=\"0x202\" Dimension=\"2\" SMA=\"\" OnChange=\"\" OnTimer=\"\" Timer=\"\" "
         "Mnemonic=\"\"/></Trasmit_PDO>" + Comment},
        {NodeGuard,
         Table(32, 5, {{"3", "0xFFFF", "255", "Valve 3"}}),
         "<Node_Guarding><row NodeID=\"3\" GuardTime=\"0xFFFF\" LifeTimeFactor=\"255\" Mnemonic=\"Valve 3\"/>"
         "</Node_Guarding>" + Comment},
    };
}

}  // namespace

TEST(TableFiles, WrittenInTheEditorsFormAndReadBackIdentically)
{
    const std::string dir = TestDir();
    for (const TRoundTrip& c : RoundTrips()) {
        SCOPED_TRACE(c.file.name);
        const std::string path = dir + "/" + c.file.name;
        // Save runs first, then the raw bytes are compared, then the load must give back the same
        // table with no rows left over.
        c.file.save(path, c.table);
        EXPECT_EQ(ReadBytes(path), c.bytes);
        const TTableLoad load = c.file.load(path);
        EXPECT_EQ(load.Cells, c.table) << Dump(load.Cells);
        EXPECT_EQ(load.Rows_Not_Loaded, 0);
    }
}

TEST(TableFiles, EmptyTableWritesRootAndComment)
{
    const std::string dir = TestDir();
    const struct {
        const TEditorFile& file;
        const char* root;
    } cases[] = {{SdoClient, "sdo"},   {SdoServer, "SDO_Server"},    {EmcyDef, "EMCY"},
                 {RpdoDef, "rpdodef"}, {TransmitPdo, "Trasmit_PDO"}, {NodeGuard, "Node_Guarding"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.name);
        const std::string path = dir + "/" + c.file.name;
        // An all-empty table writes no row elements, so only the self-closed root and the trailing
        // comment remain.
        c.file.save(path, Empty_Table(c.file.rows, c.file.cols));
        EXPECT_EQ(ReadBytes(path), "<" + std::string(c.root) + "/>" + Comment);
    }
}

TEST(TableFiles, MissingFileGivesTheEmptyTable)
{
    const std::string dir = TestDir();
    for (const TEditorFile* f : {&SdoClient, &SdoServer, &EmcyDef, &RpdoDef, &TransmitPdo, &NodeGuard}) {
        SCOPED_TRACE(f->name);
        // The test folder is new and empty, so this path does not exist. The load is expected to
        // return the empty table rather than throw.
        const TTableLoad load = f->load(dir + "/" + f->name);
        EXPECT_EQ(load.Cells, Empty_Table(f->rows, f->cols));
        // ASSERT stops the test here if the table has no rows, so back() below is never called on
        // an empty vector.
        ASSERT_EQ(static_cast<int>(load.Cells.size()), f->rows);
        // Column 0 holds row numbers, so the last row of a 32-row table reads "32".
        EXPECT_EQ(load.Cells.back()[0], std::to_string(f->rows));
    }
}

TEST(TableFiles, MissingAttributesReadAsEmptyCells)
{
    const std::string dir = TestDir();
    const struct {
        const TEditorFile& file;
        std::string xml;
        TCellTable expected;
    } cases[] = {
        // Without conf the byte selectors read 0 and the direction "ReadOnly".
        {SdoClient, "<sdo><row IndexA=\"7\" SubindexA=\"9\"/><row conf=\"x\"/></sdo>",
         Table(1500, 10, {{"7", "0", "0", "ReadOnly", "", "", "", "", ""}, {"", "0", "0", "ReadOnly"}})},
        {SdoServer, "<SDO_Server><row Address=\"5\" nByte=\"2\"/></SDO_Server>",
         Table(1500, 9, {{"5", "", "", "", "", "", "2", ""}})},
        {EmcyDef, "<EMCY><row EMCY_Error_Code=\"0x1000\"/></EMCY>", Table(100, 5, {{"", "0x1000", "", ""}})},
        // The constant attributes are never read back.
        {RpdoDef, "<rpdodef><row cobid=\"0x181\" id_dev_orig=\"9\" posind=\"9\" Mnemonic=\"m\"/></rpdodef>",
         Table(16, 5, {{"0x181", "", "", "m"}})},
        {TransmitPdo, "<Trasmit_PDO><row COB-ID=\"0x181\" SMA=\"77\"/></Trasmit_PDO>",
         Table(16, 8, {{"0x181", "", "77", "", "", "", ""}})},
        {NodeGuard, "<Node_Guarding><row NodeID=\"1\"/></Node_Guarding>", Table(32, 5, {{"1", "", "", ""}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.name);
        const std::string path = dir + "/" + c.file.name;
        WriteBytes(path, c.xml);
        const TTableLoad load = c.file.load(path);
        EXPECT_EQ(load.Cells, c.expected) << Dump(load.Cells);
    }
}

// The expected values fit hi·32, plus 16 for read-write, plus lo, kept to 8 bits. For example
// 3·32+16+1 = 113, and 8·32 = 256 keeps 0. The direction match ignores case ("READWRITE" and
// "readwrite" both set 16) but not leading blanks.
TEST(SdoClientFile, ConfPacksHiLoAndDirection)
{
    const struct {
        const char *hi, *lo, *rw;
        int conf;
    } cases[] = {
        {"3", "1", "ReadWrite", 113}, {"0", "0", "ReadOnly", 0},  {"4", "4", "READWRITE", 148},
        {"4", "4", " ReadWrite", 132},  // not trimmed: reads as read-only
        {"x", "2", "readwrite", 18},    // not a number counts 0
        {"0x7", "0x7", "ReadWrite", 247}, {"8", "0", "ReadOnly", 0},  // kept to 8 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hi) + "/" + c.lo + "/" + c.rw);
        EXPECT_EQ(USDOClient::Pack_Conf(c.hi, c.lo, c.rw), c.conf);
    }
}

TEST(SdoClientFile, ConfIsUnpackedFromItsLowByte)
{
    const std::string path = TestDir() + "/sdo.xml";
    // 0x1F4 is 500, whose low byte 0xF4 unpacks to hi 7, read-write and lo 4. -1 has low byte
    // 0xFF, which unpacks to 7, 7 and read-write, so the bit worth 8 is not part of lo.
    WriteBytes(path, "<sdo><row conf=\"113\"/><row conf=\"0x1F4\"/><row conf=\"-1\"/></sdo>");
    const TCellTable t = USDOClient::Load(path).Cells;
    const struct {
        int row;
        const char *hi, *lo, *rw;
    } cases[] = {{0, "3", "1", "ReadWrite"}, {1, "7", "4", "ReadWrite"}, {2, "7", "7", "ReadWrite"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(t[c.row][2], c.hi);
        EXPECT_EQ(t[c.row][3], c.lo);
        EXPECT_EQ(t[c.row][4], c.rw);
    }
}

TEST(TableFiles, RowsBelowTheFirstEmptyKeyAreNotWritten)
{
    const std::string path = TestDir() + "/NodeGuard.xml";
    // The second key is only blanks and a tab, so it counts as empty and ends the table. Row 3 is
    // never written even though its key is "3".
    UNodeGuard::Save(path, Table(32, 5, {{"1", "10", "3", "a"}, {" \t", "20", "4", "b"}, {"3", "30", "5", "c"}}));
    EXPECT_EQ(ReadBytes(path),
              "<Node_Guarding><row NodeID=\"1\" GuardTime=\"10\" LifeTimeFactor=\"3\" Mnemonic=\"a\"/></Node_Guarding>" +
                  Comment);
}

TEST(TableFiles, RowsBelowTheTableAreCounted)
{
    // The key column is 1. The extent stops at the empty second row. Below it, row 3 and the row
    // holding only "note" are counted, while the row holding a single blank is not.
    TCellTable t = Table(32, 5, {{"1", "10", "3", "a"}, {}, {"3", "30", "5", "c"}, {"", "", "", "note"}, {" "}});
    EXPECT_EQ(Table_Extent(t, 1), 1);
    EXPECT_EQ(Rows_Below_Table(t, 1), 2);
    EXPECT_EQ(Rows_Below_Table(Table(32, 5, {{"1"}, {"2"}}), 1), 0);
}

TEST(TableFiles, FullTableIsWrittenWhole)
{
    const std::string path = TestDir() + "/NodeGuard.xml";
    TCellTable t = Empty_Table(32, 5);
    // Every row is replaced whole, column 0 included, so the save must write all 32 rows and the
    // load must restore each one.
    for (int r = 0; r < 32; ++r) t[r] = {std::to_string(r + 1), std::to_string(r + 1), "100", "3", "dev"};
    UNodeGuard::Save(path, t);
    EXPECT_EQ(UNodeGuard::Load(path).Cells, t);
}

TEST(TableFiles, UnusualCharactersSurviveARoundTrip)
{
    const std::string path = TestDir() + "/sdo_server.xml";
    // The tab, newline, carriage return, euro sign and trailing blanks must all come back byte for
    // byte after the save.
    const TCellTable t =
        Table(1500, 9, {{"1", "0", "0", "ReadOnly", "0x2000", "0", "1", "a<b>&'\"\tc\nd\r e \xE2\x82\xAC  "}});
    USDOServer::Save(path, t);
    EXPECT_EQ(USDOServer::Load(path).Cells, t);
}

// The table text is written without a document tree; it must be what libxml2 prints for that tree.
TEST(TableFiles, TheTableTextIsWhatLibxml2PrintsForTheSameTree)
{
    // Values cover markup characters, CDATA and comment terminators, a control byte, an embedded
    // NUL (the length-8 constructor keeps it) and text that already looks like an entity.
    const std::vector<std::string> values = {
        "", "plain", "a<b>&'\"\tc\nd\r e", "\xE2\x82\xAC \xC3\xA9", "]]> --> <!--", "x\x01y", std::string("cut\0here", 8),
        "  lead and trail  ", "&amp; &#10;",
    };
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "no rows" : "rows");
        // The table is built directly rather than through Empty_Table, so column 0 is empty in the
        // "no rows" pass and the extent on key column 0 is 0.
        TCellTable t(10, TCellRow(2));
        if (!empty)
            for (size_t i = 0; i < values.size(); ++i) t[i] = {std::to_string(i + 1), values[i]};
        // The node parameter is generic, so the same lambda can fill both the TXmlNode here and
        // whatever node type Table_Text passes to it.
        const auto writeRow = [](const TCellRow& row, auto& node) {
            node.SetAttribute("key", row[0]);
            node.SetAttribute("value", row[1]);
        };
        TXmlDocument doc;
        TXmlNode root = doc.CreateDocument("Table");
        doc.AddComment("SW_VERSION = 1.003");
        // The tree receives exactly the rows Table_Extent gives for key column 0, matching what
        // Table_Text is expected to write.
        for (int r = 0; r < Table_Extent(t, 0); ++r) {
            TXmlNode node = root.AddChild("row");
            writeRow(t[static_cast<size_t>(r)], node);
        }
        EXPECT_EQ(Table_Text("Table", t, 0, writeRow), doc.SaveToString());
    }
}

TEST(TableFiles, RowsPastTheTableAreCountedNotLoaded)
{
    const std::string path = TestDir() + "/rpdodef.xml";
    std::string xml = "<rpdodef>";
    // Cobids are written in decimal, 385 to 402, which gives 18 rows for a 16-row table.
    for (int i = 1; i <= 18; ++i) xml += "<row cobid=\"" + std::to_string(0x180 + i) + "\"/>";
    WriteBytes(path, xml + "</rpdodef>");
    const TTableLoad load = UPDOReceive::Load(path);
    // The two rows past the table are counted rather than dropped silently. Row 16 keeps cobid
    // 0x190, which is "400".
    EXPECT_EQ(load.Rows_Not_Loaded, 2);
    EXPECT_EQ(load.Cells.size(), 16u);
    EXPECT_EQ(load.Cells[15][1], std::to_string(0x180 + 16));
}

// Rows are the root's child elements, whatever their names; a comment, processing instruction or
// text among them is no row, as in the compile, so the editor shows no row of blanks for it.
TEST(TableFiles, OnlyElementChildrenOfTheRootAreRows)
{
    const std::string path = TestDir() + "/emcydef.xml";
    // The <other> element counts as a row even though its name differs. The comment, the text and
    // the processing instruction do not, so ID 4 lands in row 3.
    WriteBytes(path, "<EMCY><row ID_EMCY=\"1\"/><!--note--><other ID_EMCY=\"3\"/>text<?tool x?><row ID_EMCY=\"4\"/></EMCY>");
    const TCellTable t = UEMCYAccess::Load(path).Cells;
    EXPECT_EQ(t[0][1], "1");
    EXPECT_EQ(t[1][1], "3");
    EXPECT_EQ(t[2][1], "4");
    EXPECT_EQ(Table_Extent(t, UEMCYAccess::Key_Col), 3);
}

// The compile reads the rows of a file that starts with a comment or declaration; the editor used to
// show such a file empty, and OK then overwrote every row.
TEST(TableFiles, CommentOrDeclarationAheadOfTheRootDoesNotHideTheRows)
{
    const std::string path = TestDir() + "/NodeGuard.xml";
    // Each header is followed by CRLF before the root, and the rows after it must still load.
    for (const char* head : {"<!--SW_VERSION = 1.003-->", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"}) {
        SCOPED_TRACE(head);
        WriteBytes(path, std::string(head) + "\r\n<Node_Guarding><row NodeID=\"9\"/></Node_Guarding>");
        EXPECT_EQ(UNodeGuard::Load(path).Cells[0][1], "9");
    }
}

TEST(TableFiles, MalformedFileRaises)
{
    const std::string path = TestDir() + "/sdo.xml";
    // The row element is never closed, so the parse fails and the load must throw EXmlParseError
    // rather than return a partial table.
    WriteBytes(path, "<sdo><row IndexA=\"1\"></sdo>");
    EXPECT_THROW(USDOClient::Load(path), EXmlParseError);
}

TEST(TableFiles, FailedSaveRaisesAndKeepsThePreviousFile)
{
    // A file no one may write (refused by its mode, for root too): the save names it and leaves it.
    const std::string path = TestDir() + "/" + std::string(248, 'n') + ".xml";
    const TCellTable t = Table(32, 5, {{"1", "10", "3", "a"}});
    WriteBytes(path, "<Node_Guarding/>");
    // Mode 0444 makes the existing file read-only before the save is attempted.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    try {
        UNodeGuard::Save(path, t);
        // Reaching this line means Save returned without throwing.
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("nnnn.xml"), std::string::npos) << e.Message();
    }
    // The earlier content must still be there after the failed save.
    EXPECT_EQ(ReadBytes(path), "<Node_Guarding/>");
    // The longest names the folder allows are written: the temporary name beside them is no longer.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    // 251 characters plus ".xml" is 255 bytes, the usual longest file name on Linux file systems.
    // A save to this name must succeed and load back.
    const std::string longest = TestDir() + "/" + std::string(251, 'n') + ".xml";
    UNodeGuard::Save(longest, t);
    EXPECT_EQ(UNodeGuard::Load(longest).Cells, t);
}

// What a cell may hold but a file may not (the editors refuse it at OK) is written as U+FFFD, so the file
// still reads back in the editor; a NUL does not cut the value.
TEST(TableFiles, WhatXmlCannotHoldIsWrittenSoTheFileReadsBack)
{
    const std::string path = TestDir() + "/sdo_server.xml";
    // The explicit length 5 keeps the NUL inside the value.
    const TCellTable t = Table(1500, 9, {{"1", "0", "0", "ReadOnly", "0x2000", "0", "1", std::string("a\x01" "b\0c", 5)}});
    USDOServer::Save(path, t);
    // Both \x01 and the NUL come back as the UTF-8 bytes EF BF BD, and the "c" after the NUL is
    // still present.
    EXPECT_EQ(Cell(USDOServer::Load(path).Cells, 0, 8), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c");
}

// The editors' loads share the readers' test: what stands in place of the file and is no file is an error
// naming it, not an empty table; a DOCTYPE is refused before parsing.
TEST(TableFiles, EditorLoadsRefuseWhatIsNoFile)
{
    const std::string dir = TestDir();
    // sdo.xml is a directory, NodeGuard.xml is a FIFO with no writer, ParGen.xml links to
    // /dev/null, and emcyword.xml links to ParGen.xml, forming a two-step chain. A plain blocking
    // open of the FIFO for reading would wait for ever.
    std::filesystem::create_directories(dir + "/sdo.xml/inside");
    ASSERT_EQ(::mkfifo((dir + "/NodeGuard.xml").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/null", (dir + "/ParGen.xml").c_str()), 0);
    ASSERT_EQ(::symlink("ParGen.xml", (dir + "/emcyword.xml").c_str()), 0);
    // The DOCTYPE declares an entity that the row uses. The load must be refused and must not
    // expand it.
    WriteBytes(dir + "/rpdodef.xml", "<!DOCTYPE r [<!ENTITY e \"x\">]><rpdodef><row cobid=\"&e;\"/></rpdodef>");
    const struct {
        const char* file;
        std::function<void(const std::string&)> load;
    } cases[] = {
        {"sdo.xml", [](const std::string& p) { USDOClient::Load(p); }},
        {"NodeGuard.xml", [](const std::string& p) { UNodeGuard::Load(p); }},
        {"ParGen.xml", [](const std::string& p) { UParGen::Load(p); }},
        {"emcyword.xml", [](const std::string& p) { RegisterDefine::For_Each_Row(p, [](const TXmlNode&) {}); }},
        {"rpdodef.xml", [](const std::string& p) { UPDOReceive::Load(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            c.load(dir + "/" + c.file);
            ADD_FAILURE() << "loaded";
        } catch (const Exception& e) {
            // The error message must contain the full path that was passed in.
            EXPECT_NE(e.Message().find(dir + "/" + c.file), std::string::npos) << e.Message();
        }
    }
}

TEST(TableFiles, DelAndInsRowMoveEveryDataColumnHiddenOnesIncluded)
{
    TCellTable t = Table(4, 8, {{"a", "1", "h1", "Y"}, {"b", "2", "h2", "N"}, {"c", "3", "h3", "Y"}, {"d", "4", "h4", "N"}});
    // Deleting row 1 moves every data column of the rows below it up one place and empties the
    // last row.
    Del_Row(t, 1);
    EXPECT_EQ(t, Table(4, 8, {{"a", "1", "h1", "Y"}, {"c", "3", "h3", "Y"}, {"d", "4", "h4", "N"}, {}})) << Dump(t);
    // Inserting at row 0 pushes every row down, and the last row "d" falls off the table.
    Ins_Row(t, 0);
    EXPECT_EQ(t, Table(4, 8, {{}, {"a", "1", "h1", "Y"}, {"c", "3", "h3", "Y"}, {"d", "4", "h4", "N"}})) << Dump(t);
    Ins_Row(t, 3);  // the last row: only emptied
    EXPECT_EQ(t, Table(4, 8, {{}, {"a", "1", "h1", "Y"}, {"c", "3", "h3", "Y"}, {}})) << Dump(t);
    Del_Row(t, 3);
    // Column 0 never moves with the data, so row 4 still shows its number "4" after all the
    // deletes and inserts.
    EXPECT_EQ(t[3][0], "4");
}
