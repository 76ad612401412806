/*
 * Tests the register-list files that belong to EMCY frames, receive PDOs and transmit PDOs.
 * UEMCYDefine, URPDODefine and UTPDODefine each Load a frame file together with its list file,
 * Save the lists back, check register indexes, build list text, and rewrite the list file when
 * frames are moved. EMCY lists are tied to frames by position, one EMCY_ROW per frame, while each
 * PDO row names its PDO by a number starting at 1. A register's two byte choices share one stored
 * number as its high and low four bits, so {2, 5} is stored as 2*16+5 = 37.
 */
#include "app/data/EmcyRegisterFile.h"
#include "app/data/LangTexts.h"
#include "app/data/RegisterDefine.h"
#include "app/data/RpdoRegisterFile.h"
#include "app/data/TpdoRegisterFile.h"

#include "TestFiles.h"

#include <filesystem>

#include <gtest/gtest.h>

using testfiles::Comment;
using testfiles::ReadBytes;
using testfiles::TestDir;
using testfiles::WriteBytes;

namespace {

// Returns a text table with the English texts set, for the line and item tests.
TLangTexts English()
{
    TLangTexts t;
    t.Set_English_Texts();
    return t;
}

// Three frames: the first has every attribute, the second lacks Mnemonic and the third has only
// its ID, so missing attributes must read as empty.
const char* const EmcyDef =
    "<EMCY><row ID_EMCY=\"5\" EMCY_Error_Code=\"0x8130\" Error_Register=\"0x11\" Mnemonic=\"a\"/>"
    "<row ID_EMCY=\"6\" EMCY_Error_Code=\"0x1000\" Error_Register=\"1\"/><row ID_EMCY=\"7\"/></EMCY>";

}  // namespace

TEST(EmcyRegisterFile, LoadsFramesAndTheirRegistersByPosition)
{
    const std::string dir = TestDir();
    WriteBytes(dir + "/emcydef.xml", EmcyDef);
    // Four lists for three frames: Dati_Byte 37 is 2*16+5, "x" reads as 0 and 0, the third list
    // lacks Dati_Word, and the fourth names no frame and is dropped.
    WriteBytes(dir + "/emcyword.xml",
               "<EMCY_Word><EMCY_ROW><Dati Dati_Word=\"100\" Dati_Byte=\"37\"/><Dati Dati_Word=\"0x65\" "
               "Dati_Byte=\"x\"/></EMCY_ROW><EMCY_ROW/><EMCY_ROW><Dati Dati_Byte=\"16\"/></EMCY_ROW>"
               "<EMCY_ROW><Dati Dati_Word=\"900\"/></EMCY_ROW></EMCY_Word>");
    const UEMCYDefine::TLista_EMCY_Frame frames = UEMCYDefine::Load(dir + "/emcydef.xml", dir + "/emcyword.xml");
    ASSERT_EQ(frames.size(), 3u);  // the fourth list names no frame
    EXPECT_EQ(frames[0].Dev_ID, "5");
    EXPECT_EQ(frames[0].Code, "0x8130");
    EXPECT_EQ(frames[0].Reg, "0x11");
    EXPECT_EQ(frames[0].Num_Byte, 5);
    EXPECT_EQ(frames[0].Lista_Mod_Reg, (std::vector<UEMCYDefine::TMod_Reg>{{"100", 2, 5}, {"0x65", 0, 0}}));
    EXPECT_TRUE(frames[1].Lista_Mod_Reg.empty());
    EXPECT_EQ(frames[2].Code, "");
    // Dati_Byte 16 splits into 1 and 0, and the missing Dati_Word reads as an empty string.
    EXPECT_EQ(frames[2].Lista_Mod_Reg, (std::vector<UEMCYDefine::TMod_Reg>{{"", 1, 0}}));
}

// A comment or text among the frames or inside a list is no frame and no register, as in the compile:
// the lists stay with their frames, and a moved frame takes its list along.
TEST(EmcyRegisterFile, CommentsAndTextAreNeitherFramesNorRegisters)
{
    const std::string dir = TestDir();
    // The comment and the text between rows must not count as frames; otherwise the second list
    // would pair with the wrong frame.
    WriteBytes(dir + "/emcydef.xml", "<EMCY><!-- pump --><row ID_EMCY=\"5\"/>text<row ID_EMCY=\"6\"/></EMCY>");
    WriteBytes(dir + "/emcyword.xml",
               "<EMCY_Word><!-- pump --><EMCY_ROW><Dati Dati_Word=\"10\"/><!-- x --></EMCY_ROW>"
               "<?tool y?><EMCY_ROW>text<Dati Dati_Word=\"20\"/></EMCY_ROW></EMCY_Word>");
    const auto frames = UEMCYDefine::Load(dir + "/emcydef.xml", dir + "/emcyword.xml");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].Dev_ID, "5");
    EXPECT_EQ(frames[0].Lista_Mod_Reg, (std::vector<UEMCYDefine::TMod_Reg>{{"10", 0, 0}}));
    EXPECT_EQ(frames[1].Dev_ID, "6");
    EXPECT_EQ(frames[1].Lista_Mod_Reg, (std::vector<UEMCYDefine::TMod_Reg>{{"20", 0, 0}}));

    // Deleting frame 0 drops its list; the rewrite keeps only the list elements, so the comments,
    // the text and the processing instruction are gone from the file.
    TRowMoves moves(100);
    moves.Delete(0);
    UEMCYDefine::Follow_Frame_Moves(dir + "/emcyword.xml", moves);
    EXPECT_EQ(ReadBytes(dir + "/emcyword.xml"),
              "<EMCY_Word><EMCY_ROW><Dati Dati_Word=\"20\"/></EMCY_ROW></EMCY_Word>" + Comment);
}

TEST(EmcyRegisterFile, WrittenOneListPerFrameAndReadBack)
{
    const std::string dir = TestDir();
    WriteBytes(dir + "/emcydef.xml", EmcyDef);
    UEMCYDefine::TLista_EMCY_Frame frames = UEMCYDefine::Load(dir + "/emcydef.xml", dir + "/emcyword.xml");
    // Three frames give three EMCY_ROW elements, the second empty; {1, 0} is written as 16, {2, 5}
    // as 37, and "  7" keeps its spaces.
    frames[0].Lista_Mod_Reg = {{"100", 1, 0}, {"0x2000", 2, 5}};
    frames[2].Lista_Mod_Reg = {{"  7", 0, 3}};
    ASSERT_TRUE(UEMCYDefine::Save(dir + "/emcyword.xml", frames));
    EXPECT_EQ(ReadBytes(dir + "/emcyword.xml"),
              "<EMCY_Word><EMCY_ROW><Dati Dati_Word=\"100\" Dati_Byte=\"16\"/><Dati Dati_Word=\"0x2000\" "
              "Dati_Byte=\"37\"/></EMCY_ROW><EMCY_ROW/><EMCY_ROW><Dati Dati_Word=\"  7\" Dati_Byte=\"3\"/></EMCY_ROW>"
              "</EMCY_Word>" + Comment);
    // Reading back gives the same frames, so Save and Load pack the byte choices the same way.
    EXPECT_EQ(UEMCYDefine::Load(dir + "/emcydef.xml", dir + "/emcyword.xml"), frames);
}

TEST(RegisterFiles, MissingAttributesReadWithTheirDefaults)
{
    const std::string dir = TestDir();
    // A row and a Dati with no attributes at all must still load, with empty strings and zero byte
    // choices.
    WriteBytes(dir + "/emcydef.xml", "<EMCY><row/></EMCY>");
    WriteBytes(dir + "/emcyword.xml", "<EMCY_Word><EMCY_ROW><Dati/></EMCY_ROW></EMCY_Word>");
    const auto frames = UEMCYDefine::Load(dir + "/emcydef.xml", dir + "/emcyword.xml");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Dev_ID + frames[0].Code + frames[0].Reg, "");
    EXPECT_EQ(frames[0].Lista_Mod_Reg, (std::vector<UEMCYDefine::TMod_Reg>{{"", 0, 0}}));

    WriteBytes(dir + "/rpdodef.xml", "<rpdodef><row/></rpdodef>");
    WriteBytes(dir + "/sdopdo.xml", "<sdopdo><row nrpdo=\"1\"/></sdopdo>");
    const auto pdos = URPDODefine::Load(dir + "/rpdodef.xml", dir + "/sdopdo.xml");
    ASSERT_EQ(pdos.size(), 1u);
    EXPECT_EQ(pdos[0].Cob_ID + pdos[0].Dim, "");
    // With no dimension attribute a PDO has 8 bytes.
    EXPECT_EQ(pdos[0].Num_Byte, 8);
    EXPECT_EQ(pdos[0].Lista_Mod_Reg, (std::vector<URPDODefine::TMod_Reg>{{"", 0, 0}}));

    WriteBytes(dir + "/Transmit_Pdo.xml", "<Trasmit_PDO><row/></Trasmit_PDO>");
    // The transmit files use Index, NrPdo and PosComp, where the receive files use lower-case
    // names.
    WriteBytes(dir + "/Transmit_PDO_Define.xml", "<Transmit_PDO_Define><row NrPdo=\"1\"/></Transmit_PDO_Define>");
    const auto tpdos = UTPDODefine::Load(dir + "/Transmit_Pdo.xml", dir + "/Transmit_PDO_Define.xml");
    ASSERT_EQ(tpdos.size(), 1u);
    // A missing Send_on_Write reads as 0.
    EXPECT_EQ(tpdos[0].Lista_Mod_Reg, (std::vector<UTPDODefine::TMod_Reg>{{"", 0, 0, 0}}));
}

// With no frames (emcydef.xml missing or empty) OK used to write an empty EMCY_Word over every list.
TEST(EmcyRegisterFile, NoFramesLeavesTheExistingListsAlone)
{
    const std::string dir = TestDir();
    const std::string lists = "<EMCY_Word><EMCY_ROW><Dati Dati_Word=\"1\" Dati_Byte=\"0\"/></EMCY_ROW></EMCY_Word>";
    WriteBytes(dir + "/emcyword.xml", lists);
    // emcydef.xml is absent here, so Load returns no frames, however many lists the word file
    // holds.
    const auto frames = UEMCYDefine::Load(dir + "/emcydef.xml", dir + "/emcyword.xml");
    EXPECT_TRUE(frames.empty());
    // With no frames and an existing list file, Save returns false and leaves the file as it was.
    EXPECT_FALSE(UEMCYDefine::Save(dir + "/emcyword.xml", frames));
    EXPECT_EQ(ReadBytes(dir + "/emcyword.xml"), lists);

    WriteBytes(dir + "/sdopdo.xml", "<sdopdo><row index=\"1\" nrpdo=\"1\"/></sdopdo>");
    // The receive and transmit saves behave the same way: an empty PDO list does not overwrite an
    // existing file.
    EXPECT_FALSE(URPDODefine::Save(dir + "/sdopdo.xml", {}));
    EXPECT_EQ(ReadBytes(dir + "/sdopdo.xml"), "<sdopdo><row index=\"1\" nrpdo=\"1\"/></sdopdo>");
    WriteBytes(dir + "/Transmit_PDO_Define.xml", "<Transmit_PDO_Define/>");
    EXPECT_FALSE(UTPDODefine::Save(dir + "/Transmit_PDO_Define.xml", {}));

    // Without a file there is nothing to lose: the empty form is written.
    EXPECT_TRUE(UEMCYDefine::Save(dir + "/new.xml", {}));
    // The empty form is the bare root element followed by the trailer.
    EXPECT_EQ(ReadBytes(dir + "/new.xml"), "<EMCY_Word/>" + Comment);
}

// Stored byte choices are read and written as they are, also past their frame's bytes: the load used to
// bring them inside the frame, so an OK without an edit rewrote poscomp 53 of a 2-byte PDO as 34.
TEST(RegisterFiles, StoredByteChoicesAreKeptAsTheyAre)
{
    const std::string dir = TestDir();
    WriteBytes(dir + "/emcydef.xml", "<EMCY><row ID_EMCY=\"1\"/></EMCY>");
    WriteBytes(dir + "/emcyword.xml", "<EMCY_Word><EMCY_ROW><Dati Dati_Word=\"1\" Dati_Byte=\"119\"/></EMCY_ROW></EMCY_Word>");
    const auto frames = UEMCYDefine::Load(dir + "/emcydef.xml", dir + "/emcyword.xml");
    // Dati_Byte 119 loads as 7 and 7, and Save writes 119 back unchanged.
    EXPECT_EQ(frames[0].Lista_Mod_Reg[0], (UEMCYDefine::TMod_Reg{"1", 7, 7}));
    UEMCYDefine::Save(dir + "/emcyword.xml", frames);
    EXPECT_NE(ReadBytes(dir + "/emcyword.xml").find("Dati_Byte=\"119\""), std::string::npos);

    WriteBytes(dir + "/rpdodef.xml", "<rpdodef><row cobid=\"0x181\" dimension=\"2\"/><row cobid=\"0x182\" dimension=\"0\"/></rpdodef>");
    WriteBytes(dir + "/sdopdo.xml", "<sdopdo><row index=\"1\" nrpdo=\"1\" poscomp=\"53\"/><row index=\"2\" nrpdo=\"2\" poscomp=\"18\"/></sdopdo>");
    const auto pdos = URPDODefine::Load(dir + "/rpdodef.xml", dir + "/sdopdo.xml");
    // poscomp 53 loads as 3 and 5 although the PDO has dimension 2; nothing is clamped on load.
    EXPECT_EQ(pdos[0].Lista_Mod_Reg[0], (URPDODefine::TMod_Reg{"1", 3, 5}));
    // Dimension 0 gives Num_Byte 1, yet poscomp 18 still loads as 1 and 2.
    EXPECT_EQ(pdos[1].Num_Byte, 1);
    EXPECT_EQ(pdos[1].Lista_Mod_Reg[0], (URPDODefine::TMod_Reg{"2", 1, 2}));
    // Save keeps both poscomp values and writes subindex as 0.
    URPDODefine::Save(dir + "/sdopdo.xml", pdos);
    EXPECT_EQ(ReadBytes(dir + "/sdopdo.xml"),
              "<sdopdo><row index=\"1\" subindex=\"0\" nrpdo=\"1\" poscomp=\"53\"/>"
              "<row index=\"2\" subindex=\"0\" nrpdo=\"2\" poscomp=\"18\"/></sdopdo>" + Comment);

    // What the user picks stays inside the byte list: "no selection" is None, a pasted byte from a longer
    // PDO its last byte.
    EXPECT_EQ(RegisterDefine::Clamp_Byte(-1, 8), 0);
    // Clamp_Byte maps -1 to 0 and a choice past the byte count to the count, so 7 with 2 bytes
    // gives 2.
    EXPECT_EQ(RegisterDefine::Clamp_Byte(7, 2), 2);
}

TEST(RegisterFiles, IndexChecksOfCreateAndModify)
{
    // Two frames, the first holding registers 0x64 and 200; 0x64 equals 100, so indexes are
    // compared by value.
    UEMCYDefine::TLista_EMCY_Frame frames(2);
    frames[0].Lista_Mod_Reg = {{"0x64", 0, 0}, {"200", 0, 0}};
    // A new index that clashes with any register gives 820; text that is not a number, is empty or
    // is out of range (70000, -1) gives 819; a modify may keep the index of the register it
    // changes but not take another register's (0xC8 is 200).
    const struct {
        const char* name;
        const char* index;
        int frame, reg;  // -1, -1 = Create
        int text;        // 0 = accepted
    } cases[] = {
        {"used on another frame", "100", -1, -1, 820},
        {"new index", "101", -1, -1, 0},
        {"70000", "70000", -1, -1, 819},
        {"not a number", "abc", -1, -1, 819},
        {"empty", "", -1, -1, 819},
        {"modify keeps its own index", "100", 0, 0, 0},
        {"modify to another register's index", "0xC8", 0, 0, 820},
        {"modify out of range", "-1", 0, 1, 819},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // frame -1 selects Check_Add; otherwise Check_Modify is told which frame and register are
        // changing, so that register's own index is no clash.
        const TCheckResult r = c.frame < 0 ? UEMCYDefine::Check_Add(frames, c.index)
                                           : UEMCYDefine::Check_Modify(frames, c.index, c.frame, c.reg);
        if (c.text == 0) {
            EXPECT_FALSE(r.has_value());
        } else {
            EXPECT_EQ(r, (TCheckError{0, -1, c.text}));
        }
    }
    // With -1, -1 no register is skipped; with 0, 1 the register holding 200 is skipped, so 200 is
    // not in use.
    EXPECT_TRUE(UEMCYDefine::Check_Mod_Reg_in_Use(frames, 200, -1, -1));
    EXPECT_FALSE(UEMCYDefine::Check_Mod_Reg_in_Use(frames, 200, 0, 1));

    URPDODefine::TLista_CAN_Frame pdos(3);
    pdos[2].Lista_Mod_Reg = {{"40", 0, 0}};
    // The receive checks use their own text numbers: 0x28 is 40, already used on the third PDO,
    // and 65536 is out of range.
    EXPECT_EQ(URPDODefine::Check_Add(pdos, "0x28"), (TCheckError{0, -1, 1020}));
    EXPECT_EQ(URPDODefine::Check_Add(pdos, "65536"), (TCheckError{0, -1, 1019}));
    UTPDODefine::TLista_CAN_Frame tpdos(1);
    tpdos[0].Lista_Mod_Reg = {{"40", 0, 0, 1}};
    // A transmit register already in use fails Check_Add but passes Check_Modify on itself.
    EXPECT_EQ(UTPDODefine::Check_Add(tpdos, "40"), (TCheckError{0, -1, 1223}));
    EXPECT_FALSE(UTPDODefine::Check_Modify(tpdos, "40", 0, 0).has_value());
}

TEST(RegisterFiles, ListLinesAndByteItems)
{
    const TLangTexts texts = English();
    UEMCYDefine::TEMCY_Frame frame;
    frame.Dev_ID = "5";
    frame.Code = "0x8130";
    frame.Reg = "0x11";
    // Frame_Line joins the frame's fields with tabs.
    EXPECT_EQ(UEMCYDefine::Frame_Line(frame), "5\t0x8130\t0x11");
    // Register_Line writes the index, then both byte choices as list items (1 as Byte 1, 0 as
    // None), each followed by a semicolon.
    EXPECT_EQ(UEMCYDefine::Register_Line({"100", 1, 0}, texts), "100; Byte 1; None;");
    // Byte_Items lists None, then Byte 1 up to the given count, so a count of 0 gives None alone.
    EXPECT_EQ(UEMCYDefine::Byte_Items(5, texts),
              (std::vector<std::string>{"None", "Byte 1", "Byte 2", "Byte 3", "Byte 4", "Byte 5"}));
    EXPECT_EQ(URPDODefine::Byte_Items(2, texts), (std::vector<std::string>{"None", "Byte 1", "Byte 2"}));
    EXPECT_EQ(UTPDODefine::Byte_Items(0, texts), (std::vector<std::string>{"None"}));
    EXPECT_EQ(URPDODefine::Frame_Line({"0x181", "8", {}, 8}), "0x181\t8");
    // The transmit line leaves out Send_on_Write.
    EXPECT_EQ(UTPDODefine::Register_Line({"7", 8, 2, 1}, texts), "7; Byte 8; Byte 2;");
}

TEST(RpdoRegisterFile, RowsAreGroupedUnderTheirPdoByNumber)
{
    const std::string dir = TestDir();
    // dimension "x" is not a number, and that PDO reads as 8 bytes.
    WriteBytes(dir + "/rpdodef.xml", "<rpdodef><row cobid=\"0x181\" dimension=\"x\"/><row cobid=\"0x182\" dimension=\"2\"/></rpdodef>");
    // Rows are out of order; rows naming PDO 3 (absent), 0, "x" or the lowest int belong to no PDO
    // and are left out of the load.
    WriteBytes(dir + "/sdopdo.xml",
               "<sdopdo><row index=\"3\" subindex=\"9\" nrpdo=\"2\" poscomp=\"18\"/>"
               "<row index=\"1\" subindex=\"0\" nrpdo=\"1\" poscomp=\"0\"/>"
               "<row index=\"4\" subindex=\"0\" nrpdo=\"2\" poscomp=\"32\"/>"
               "<row index=\"5\" nrpdo=\"3\"/><row index=\"6\" nrpdo=\"0\"/><row index=\"7\" nrpdo=\"x\"/>"
               "<row index=\"8\" nrpdo=\"-2147483648\"/></sdopdo>");
    const auto pdos = URPDODefine::Load(dir + "/rpdodef.xml", dir + "/sdopdo.xml");
    ASSERT_EQ(pdos.size(), 2u);
    EXPECT_EQ(pdos[0].Num_Byte, 8);
    EXPECT_EQ(pdos[0].Dim, "x");
    EXPECT_EQ(pdos[0].Lista_Mod_Reg, (std::vector<URPDODefine::TMod_Reg>{{"1", 0, 0}}));
    // The two rows of PDO 2 keep their file order: poscomp 18 is 1 and 2, and 32 is 2 and 0.
    EXPECT_EQ(pdos[1].Lista_Mod_Reg, (std::vector<URPDODefine::TMod_Reg>{{"3", 1, 2}, {"4", 2, 0}}));

    ASSERT_TRUE(URPDODefine::Save(dir + "/sdopdo.xml", pdos));
    // Save writes the rows grouped in PDO order, writes subindex 9 as 0, and leaves out the rows
    // that were not loaded.
    EXPECT_EQ(ReadBytes(dir + "/sdopdo.xml"),
              "<sdopdo><row index=\"1\" subindex=\"0\" nrpdo=\"1\" poscomp=\"0\"/>"
              "<row index=\"3\" subindex=\"0\" nrpdo=\"2\" poscomp=\"18\"/>"
              "<row index=\"4\" subindex=\"0\" nrpdo=\"2\" poscomp=\"32\"/></sdopdo>" + Comment);
    EXPECT_EQ(URPDODefine::Load(dir + "/rpdodef.xml", dir + "/sdopdo.xml"), pdos);
}

TEST(TpdoRegisterFile, SendOnWriteIsKeptPerRegister)
{
    const std::string dir = TestDir();
    WriteBytes(dir + "/Transmit_Pdo.xml", "<Trasmit_PDO><row COB-ID=\"0x201\" Dimension=\"4\"/></Trasmit_PDO>");
    WriteBytes(dir + "/Transmit_PDO_Define.xml",
               "<Transmit_PDO_Define><row Index=\"7\" NrPdo=\"1\" PosComp=\"33\"/>"
               "<row Index=\"8\" NrPdo=\"1\" PosComp=\"4\" Send_on_Write=\"1\"/>"
               "<row Index=\"9\" NrPdo=\"1\" PosComp=\"0\" Send_on_Write=\"5\"/></Transmit_PDO_Define>");
    auto pdos = UTPDODefine::Load(dir + "/Transmit_Pdo.xml", dir + "/Transmit_PDO_Define.xml");
    ASSERT_EQ(pdos.size(), 1u);
    EXPECT_EQ(pdos[0].Cob_ID, "0x201");
    EXPECT_EQ(pdos[0].Num_Byte, 4);
    EXPECT_EQ(pdos[0].Lista_Mod_Reg,
              (std::vector<UTPDODefine::TMod_Reg>{{"7", 2, 1, 0}, {"8", 0, 4, 1}, {"9", 0, 0, 1}}));

    // The added register's byte choices 4 and 3 are written as PosComp 67, which is 4*16+3.
    pdos[0].Lista_Mod_Reg.push_back({"10", 4, 3, 1});
    ASSERT_TRUE(UTPDODefine::Save(dir + "/Transmit_PDO_Define.xml", pdos));
    // Save writes Send_on_Write on each row, including rows whose file entry had none.
    EXPECT_EQ(ReadBytes(dir + "/Transmit_PDO_Define.xml"),
              "<Transmit_PDO_Define><row Index=\"7\" NrPdo=\"1\" PosComp=\"33\" Send_on_Write=\"0\"/>"
              "<row Index=\"8\" NrPdo=\"1\" PosComp=\"4\" Send_on_Write=\"1\"/>"
              "<row Index=\"9\" NrPdo=\"1\" PosComp=\"0\" Send_on_Write=\"1\"/>"
              "<row Index=\"10\" NrPdo=\"1\" PosComp=\"67\" Send_on_Write=\"1\"/></Transmit_PDO_Define>" + Comment);
    EXPECT_EQ(UTPDODefine::Load(dir + "/Transmit_Pdo.xml", dir + "/Transmit_PDO_Define.xml"), pdos);
    // Write_Choice maps -1, no selection, to 0.
    EXPECT_EQ(UTPDODefine::Write_Choice(-1), 0);
}

// Frames and PDOs are linked to their register lists by position: inserting or deleting one in its
// editor used to hand every later list to another frame.
TEST(RegisterFiles, ListsFollowTheirFrameWhenFramesAreInsertedOrDeleted)
{
    const std::string dir = TestDir();
    WriteBytes(dir + "/emcyword.xml",
               "<EMCY_Word><EMCY_ROW><Dati Dati_Word=\"10\" Dati_Byte=\"1\"/></EMCY_ROW>"
               "<EMCY_ROW><Dati Dati_Word=\"20\" Dati_Byte=\"2\"/></EMCY_ROW>"
               "<EMCY_ROW><Dati Dati_Word=\"30\" Dati_Byte=\"3\" Extra=\"x\"/></EMCY_ROW></EMCY_Word>");
    // Frames A, B, C: B deleted, then a new frame inserted on top: new, A, C.
    TRowMoves frameMoves(100);
    // Deleting position 1 and then inserting at 0 turns A, B, C into new, A, C; the new frame gets
    // an empty EMCY_ROW, and C's Extra attribute survives.
    frameMoves.Delete(1);
    frameMoves.Insert(0);
    UEMCYDefine::Follow_Frame_Moves(dir + "/emcyword.xml", frameMoves);
    EXPECT_EQ(ReadBytes(dir + "/emcyword.xml"),
              "<EMCY_Word><EMCY_ROW/><EMCY_ROW><Dati Dati_Word=\"10\" Dati_Byte=\"1\"/></EMCY_ROW>"
              "<EMCY_ROW><Dati Dati_Word=\"30\" Dati_Byte=\"3\" Extra=\"x\"/></EMCY_ROW></EMCY_Word>" + Comment);

    WriteBytes(dir + "/sdopdo.xml",
               "<sdopdo><row index=\"1\" subindex=\"5\" nrpdo=\"1\" poscomp=\"1\"/>"
               "<row index=\"2\" subindex=\"0\" nrpdo=\"2\" poscomp=\"2\"/>"
               "<row index=\"3\" subindex=\"0\" nrpdo=\"3\" poscomp=\"3\"/>"
               "<row index=\"4\" nrpdo=\"x\"/><row index=\"5\" nrpdo=\"17\"/></sdopdo>");
    TRowMoves pdoMoves(16);
    // Deleting PDO 2 drops its row and renumbers PDO 3 as 2; the rows naming "x" and 17 (past the
    // 16-row table) stay as they are.
    pdoMoves.Delete(1);
    URPDODefine::Follow_PDO_Moves(dir + "/sdopdo.xml", pdoMoves);
    EXPECT_EQ(ReadBytes(dir + "/sdopdo.xml"),
              "<sdopdo><row index=\"1\" subindex=\"5\" nrpdo=\"1\" poscomp=\"1\"/>"
              "<row index=\"3\" subindex=\"0\" nrpdo=\"2\" poscomp=\"3\"/>"
              "<row index=\"4\" nrpdo=\"x\"/><row index=\"5\" nrpdo=\"17\"/></sdopdo>" + Comment);

    // Inserting on top of a full table pushes the sixteenth PDO out, with its registers.
    WriteBytes(dir + "/Transmit_PDO_Define.xml",
               "<Transmit_PDO_Define><row Index=\"1\" NrPdo=\"1\" PosComp=\"0\" Send_on_Write=\"1\"/>"
               "<row Index=\"16\" NrPdo=\"16\" PosComp=\"0\" Send_on_Write=\"0\"/></Transmit_PDO_Define>");
    // Inserting at 0 in a 16-row table moves PDO 1 to 2 and pushes PDO 16 to 17, past the table,
    // so its row is dropped.
    TRowMoves insertMoves(16);
    insertMoves.Insert(0);
    UTPDODefine::Follow_PDO_Moves(dir + "/Transmit_PDO_Define.xml", insertMoves);
    EXPECT_EQ(ReadBytes(dir + "/Transmit_PDO_Define.xml"),
              "<Transmit_PDO_Define><row Index=\"1\" NrPdo=\"2\" PosComp=\"0\" Send_on_Write=\"1\"/>"
              "</Transmit_PDO_Define>" + Comment);
}

// Rows a save leaves out (below the first empty key, or past the table) used to keep their lists, which
// then went to the next frame typed in their row.
TEST(RegisterFiles, ListsOfFramesTheSaveLeavesOutGoWithThem)
{
    const std::string dir = TestDir();
    WriteBytes(dir + "/emcyword.xml",
               "<EMCY_Word><EMCY_ROW><Dati Dati_Word=\"10\" Dati_Byte=\"1\"/></EMCY_ROW><EMCY_ROW/>"
               "<EMCY_ROW><Dati Dati_Word=\"500\" Dati_Byte=\"1\"/><Dati Dati_Word=\"502\" Dati_Byte=\"2\"/></EMCY_ROW>"
               "<EMCY_ROW><Dati Dati_Word=\"600\" Dati_Byte=\"1\"/></EMCY_ROW></EMCY_Word>");
    // Keep(2) keeps the lists of the first two frames and drops those of frames 3 and 4.
    TRowMoves kept(100);
    kept.Keep(2);
    UEMCYDefine::Follow_Frame_Moves(dir + "/emcyword.xml", kept);
    EXPECT_EQ(ReadBytes(dir + "/emcyword.xml"),
              "<EMCY_Word><EMCY_ROW><Dati Dati_Word=\"10\" Dati_Byte=\"1\"/></EMCY_ROW><EMCY_ROW/></EMCY_Word>" + Comment);

    // A number past the table names a frame of a file the table could not hold, which the save drops too; a
    // row that names no frame at all stays as it is.
    WriteBytes(dir + "/sdopdo.xml",
               "<sdopdo><row index=\"1\" nrpdo=\"1\"/><row index=\"2\" nrpdo=\"2\"/><row index=\"3\" nrpdo=\"3\"/>"
               "<row index=\"4\" nrpdo=\"x\"/><row index=\"5\" nrpdo=\"17\"/></sdopdo>");
    // Delete(0) drops PDO 1's row and renumbers 2 as 1 and 3 as 2; Keep(1) then drops the new PDO
    // 2, and 17 goes too, while "x" names no PDO and stays.
    TRowMoves pdoMoves(16);
    pdoMoves.Delete(0);
    pdoMoves.Keep(1);
    URPDODefine::Follow_PDO_Moves(dir + "/sdopdo.xml", pdoMoves);
    EXPECT_EQ(ReadBytes(dir + "/sdopdo.xml"),
              "<sdopdo><row index=\"2\" nrpdo=\"1\"/><row index=\"4\" nrpdo=\"x\"/></sdopdo>" + Comment);

    // Nothing to drop or move: the file stays byte for byte.
    const std::string odd = "<!--kept--><Transmit_PDO_Define><row Index=\"1\" NrPdo=\"01\"/></Transmit_PDO_Define>";
    // NrPdo "01" is PDO 1, which Keep(1) keeps, so nothing changes and the file is not rewritten:
    // the leading comment stays and no trailer is added.
    WriteBytes(dir + "/Transmit_PDO_Define.xml", odd);
    TRowMoves all(16);
    all.Keep(1);
    UTPDODefine::Follow_PDO_Moves(dir + "/Transmit_PDO_Define.xml", all);
    EXPECT_EQ(ReadBytes(dir + "/Transmit_PDO_Define.xml"), odd);
    // The space before EMCY_ROW also survives, because this file is not written either.
    WriteBytes(dir + "/emcyword.xml", "<EMCY_Word> <EMCY_ROW/></EMCY_Word>");
    UEMCYDefine::Follow_Frame_Moves(dir + "/emcyword.xml", all);
    EXPECT_EQ(ReadBytes(dir + "/emcyword.xml"), "<EMCY_Word> <EMCY_ROW/></EMCY_Word>");
}

TEST(RegisterFiles, NoMovesOrNoFileWritesNothing)
{
    const std::string dir = TestDir();
    const std::string odd = "<!--kept--><sdopdo><row index=\"1\" nrpdo=\"1\"/></sdopdo>";
    WriteBytes(dir + "/sdopdo.xml", odd);
    // A TRowMoves with no Delete, Insert or Keep changes nothing, so the file stays byte for byte.
    URPDODefine::Follow_PDO_Moves(dir + "/sdopdo.xml", TRowMoves(16));
    EXPECT_EQ(ReadBytes(dir + "/sdopdo.xml"), odd);

    TRowMoves moves(100);
    moves.Delete(0);
    // With no emcyword.xml there are no lists to move, and Follow_Frame_Moves creates no file.
    UEMCYDefine::Follow_Frame_Moves(dir + "/emcyword.xml", moves);
    EXPECT_FALSE(std::filesystem::exists(dir + "/emcyword.xml"));
}
