// The compile's readers: what each project file puts into the tables and the parameter record.
#include "model/USaveBincc.h"
#include "model/ModelTestSupport.h"
#include "platform/xml/XmlDoc.h"

#include <gtest/gtest.h>

using namespace model_test;

namespace {

// Compiles a project made of these files and answers the image in memory.
std::string Compile_Files(const std::string& name, const std::map<std::string, std::string>& files)
{
    // Writes the files into a fresh project folder and compiles without saving. It answers a copy
    // of the first Bank_Length bytes of Bank_Image.
    const TProjectFolder folder(name);
    folder.Write_Files(files);
    Compile_Project();
    return std::string(reinterpret_cast<const char*>(Bank_Image.data()), static_cast<size_t>(Bank_Length));
}

// Builds a ParGen.xml holding only the given element with the given text.
std::string ParGen_With(const std::string& element, const std::string& text)
{
    return Editor_File("<GeneralParameter><" + element + ">" + text + "</" + element + "></GeneralParameter>");
}

std::string Bytes(const void* entry, size_t size)
{
    std::string text;
    // Renders raw entry memory in the same spaced hex form as the expected strings.
    for (size_t i = 0; i < size; ++i) text += Format(i ? " %02X" : "%02X", static_cast<const uint8_t*>(entry)[i]);
    return text;
}

}  // namespace

TEST(Read_ParGen_File, ChoicesAndFlagsTakeTheirValuesOrDefaults)
{
    // Offsets are relative to the record at 0x10000: 0 bit rate, 12 baud, 18 parity, 156 node id,
    // 160 flags, 164 start delay. The delay is given in seconds: "3" gives 3000, and an empty
    // element falls back to 10000, like a missing one. Parity "65538" is 0x10002, and its low 16
    // bits give 2.
    const struct { const char* name; const char* element; const char* text; size_t offset; uint32_t value; } cases[] = {
        {"CAN_BR 5 is 250 kbit/s", "CAN_BR", "5", 0, 250000},
        {"CAN_BR 1 is 20 kbit/s", "CAN_BR", "1", 0, 20000},
        {"CAN_BR 0 is out of range", "CAN_BR", "0", 0, 1000000},
        {"CAN_BR 9 is out of range", "CAN_BR", "9", 0, 1000000},
        {"CAN_BR not a number", "CAN_BR", "fast", 0, 1000000},
        {"baud 5 is 38400", "Modbus_Slave_Baud", "5", 12, 38400},
        {"baud 0 is 1200", "Modbus_Slave_Baud", "0", 12, 1200},
        {"baud -1 is out of range", "Modbus_Slave_Baud", "-1", 12, 115200},
        {"flag 1 sets bit 0", "CAN_OaS", "1", 160, 1},
        {"flag true sets nothing", "CAN_OaS", "true", 160, 0},
        {"flag with a leading blank sets nothing", "CAN_NetS", " 1", 160, 0},
        {"network start is bit 1", "CAN_NetS", "1", 160, 2},
        {"state on Modbus is bit 2", "CAN_MB_Start", "1", 160, 4},
        {"node guarding is bit 3", "CAN_Enable_NG", "1", 160, 8},
        {"delay in seconds", "CAN_Delay", "3", 164, 3000},
        {"delay missing is 10 s", "CAN_Delay", "", 164, 10000},
        {"node id in hexadecimal", "CAN_ID", "0x7F", 156, 127},
        {"node id with a leading blank", "CAN_ID", " 12", 156, 12},
        {"node id with a trailing blank is no number", "CAN_ID", "12 ", 156, 10},
        {"parity keeps its low 16 bits", "Modbus_Slave_Parity", "65538", 18, 2},
        {"CAN_BR at the bottom of the integer range", "CAN_BR", "-2147483648", 0, 1000000},
        {"CAN_BR $80000000", "CAN_BR", "$80000000", 0, 1000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string image = Compile_Files("pargen_case", {{"ParGen.xml", ParGen_With(c.element, c.text)}});
        // Parity is the one 16-bit field here; every other case reads 32 bits.
        const uint32_t value = c.offset == 18 ? Image_U16(image, 0x10000 + c.offset) : Image_U32(image, 0x10000 + c.offset);
        EXPECT_EQ(value, c.value);
    }
}

TEST(Compile_Project, IntegerTextInDecimalAndHexadecimal)
{
    // Receive PDO COB-IDs: integer text, default 0x181, low 16 bits kept.
    const struct { const char* text; uint16_t cobid; } cases[] = {
        {"385", 385}, {"0x181", 0x181}, {"0X181", 0x181}, {"$181", 0x181}, {"x181", 0x181}, {"X181", 0x181},
        {"$abc", 0xABC}, {"  385", 385}, {"+385", 385}, {"-1", 0xFFFF}, {"0x12345", 0x2345},
        {"0xFFFFFFFF", 0xFFFF}, {"2147483647", 0xFFFF},
        // Not integer text: the default.
        {"", 0x181}, {"385 ", 0x181}, {"0x", 0x181}, {"$", 0x181}, {"181h", 0x181}, {"3.5", 0x181},
        {"1e3", 0x181}, {"2147483648", 0x181}, {"0x100000000", 0x181}, {"0x 1", 0x181},
    };
    std::string rows;
    // All cases go into one rpdodef.xml, so the i-th case lands in RPDO_Table[i]. This holds only
    // while the row count equals the case count, which the assert checks.
    for (const auto& c : cases) rows += "<row cobid=\"" + std::string(c.text) + "\"/>";
    Compile_Files("integer_text", {{"rpdodef.xml", Editor_File("<rpdodef>" + rows + "</rpdodef>")}});
    ASSERT_EQ(Param_Block.Row_Counts[3], std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(RPDO_Table[i].cobid, cases[i].cobid);
    }
}

TEST(Compile_Project, HexadecimalAndDecimalProjectsGiveTheSameImage)
{
    const TProjectFolder typical("typical_dec_hex");
    typical.Copy_Fixture("typical");
    Compile_Project();
    // The reference image from the fixture as written.
    const std::string expected(reinterpret_cast<const char*>(Bank_Image.data()), static_cast<size_t>(Bank_Length));

    // The same project with every number of the tables written the other way round.
    auto swap = [](std::string text, const std::vector<std::pair<std::string, std::string>>& repl) {
        // Values are swapped with their quotes, so only whole attribute values change, never part
        // of a longer number.
        for (const auto& [from, to] : repl) text = StringReplaceAll(text, from, to);
        return text;
    };
    const TProjectFolder other("typical_swapped");
    other.Copy_Fixture("typical");
    auto rewrite = [&](const char* file, const std::vector<std::pair<std::string, std::string>>& repl) {
        // Reads the copied fixture file, applies the replacements and writes it back in place.
        other.Write(file, swap(ReadFileBytes(other.File(file)), repl));
    };
    rewrite("sdo.xml", {{"\"100\"", "\"0x64\""}, {"\"0x2000\"", "\"8192\""}, {"\"$65\"", "\"101\""}, {"\"8193\"", "\"$2001\""}});
    rewrite("sdo_server.xml", {{"\"0x2001\"", "\"8193\""}, {"\"$2002\"", "\"8194\""}, {"\"0x2003\"", "\"X2003\""}});
    // "-1" and "0xFFFFFFFF" give the same time-out bytes, FF FF FF FF, so the image must not
    // change.
    rewrite("rpdodef.xml", {{"\"385\"", "\"$181\""}, {"\"0x182\"", "\"386\""}, {"\"-1\"", "\"0xFFFFFFFF\""}});
    rewrite("sdopdo.xml", {{"\"0x30\"", "\"48\""}, {"\"37\"", "\"0x25\""}});
    rewrite("emcydef.xml", {{"\"0x1000\"", "\"4096\""}, {"\"8208\"", "\"0x2010\""}, {"\"0x81\"", "\"129\""}});
    rewrite("NodeGuard.xml", {{"\"0x10\"", "\"16\""}, {"\"1000\"", "\"$3E8\""}});
    Compile_Project();
    const std::string image(reinterpret_cast<const char*>(Bank_Image.data()), static_cast<size_t>(Bank_Length));
    // A byte-for-byte match shows that the notation of a number never reaches the image.
    EXPECT_TRUE(image == expected);
}

TEST(Compile_Project, MissingAttributesTakeTheirDefaults)
{
    const TProjectFolder folder("missing_attributes");
    folder.Copy_Fixture("missing_attributes");
    Compile_Project();

    EXPECT_EQ(Param_Block.CAN_Node_ID, 10u) << "empty element";
    EXPECT_EQ(Param_Block.CAN_Bit_Rate, 1000000u) << "empty element";
    EXPECT_EQ(Param_Block.Modbus_Slave_ID, 1u) << "not a number";
    EXPECT_EQ(Param_Block.Start_Delay, 10000u) << "missing element";
    EXPECT_EQ(Param_Block.ParGen_Flag, 1u);

    // Rows without attributes take defaults: a receive PDO becomes 0x181 with 8 bytes ("81 01 08
    // 00"), and a guarded node gets 1000 ms ("E8 03") and factor 4.
    const struct { const char* name; std::string bytes; const char* expected; } cases[] = {
        {"client row without values", Bytes(&SDO_Client_Table[0], 8), "00 00 00 00 00 00 00 00"},
        {"server object 0x2000/0, size 4", Bytes(&SDO_Object_Table[0], 8), "00 20 00 04 00 00 00 00"},
        {"server map address 100", Bytes(&SDO_Map_Table[1], 8), "64 00 00 00 00 00 00 00"},
        {"receive PDO 0x181, 8 bytes", Bytes(&RPDO_Table[0], 8), "00 00 00 00 81 01 08 00"},
        {"receive map register 100", Bytes(&RPDO_Map_Table[0], 8), "64 00 00 00 00 00 00 00"},
        {"transmit PDO 0x201, timer unread", Bytes(&TPDO_Table[0], 8), "00 00 00 00 01 02 08 00"},
        {"transmit map register 100", Bytes(&TPDO_Map_Table[0], 8), "64 00 00 00 00 00 00 00"},
        {"guarded node 1, 1000 ms, factor 4", Bytes(&NodeGuard_Table[0], 4), "E8 03 01 04"},
        {"emergency 0x102", Bytes(&EMCY_Table[0], 8), "02 01 01 01 00 00 00 00"},
        {"emergency register 100", Bytes(&EMCY_Word_Table[0], 8), "64 00 00 00 00 00 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bytes, c.expected);
    }
    // The fixture's server map table holds two rows; every other table holds one.
    const uint32_t counts[10] = {1, 1, 2, 1, 1, 1, 1, 1, 1, 1};
    for (int t = 0; t < 10; ++t) EXPECT_EQ(Param_Block.Row_Counts[t], counts[t]) << "table " << t + 1;
}

TEST(Compile_Project, MapFilesAreReadOnlyWithTheirFrames)
{
    // A map row naming receive PDO 1, which can only be kept when that PDO frame exists.
    const std::string row = "<row index=\"5\" nrpdo=\"1\"/>";
    const struct { const char* name; std::map<std::string, std::string> files; } cases[] = {
        {"no receive PDO file", {{"sdopdo.xml", Editor_File("<sdopdo>" + row + "</sdopdo>")}}},
        {"receive PDO file without rows",
         {{"rpdodef.xml", Editor_File("<rpdodef/>")}, {"sdopdo.xml", Editor_File("<sdopdo>" + row + "</sdopdo>")}}},
        {"no transmit PDO file",
         {{"Transmit_PDO_Define.xml", Editor_File("<Transmit_PDO_Define><row NrPdo=\"1\"/></Transmit_PDO_Define>")}}},
        {"no emergency file",
         {{"emcyword.xml", Editor_File("<EMCY_Word><EMCY_ROW><Dati/></EMCY_ROW></EMCY_Word>")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Compile_Files("map_without_frames", c.files);
        // With no frame rows, every map row is dropped, and the frame tables themselves stay empty
        // too.
        for (int t = 0; t < 10; ++t) EXPECT_EQ(Param_Block.Row_Counts[t], 0u) << "table " << t + 1;
    }
}

TEST(Compile_Project, MapRowsOutsideTheFramesAreDropped)
{
    // Three PDOs of each kind; each map row names its PDO number and a register of its own.
    const struct { const char* number; bool kept; } cases[] = {
        {"1", true}, {"0", false}, {nullptr, false}, {"", false}, {"3", true}, {"4", false}, {"-1", false},
        {"-2147483648", false}, {"$80000000", false}, {"2147483647", false}, {"0x2", true}, {"one", false},
    };
    std::string rpdo, tpdo, receive_map, transmit_map;
    for (int i = 0; i < 3; ++i) {
        rpdo += Format("<row cobid=\"%d\"/>", 0x181 + i);
        tpdo += Format("<row COB-ID=\"%d\"/>", 0x201 + i);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A null case omits the attribute entirely, which is different from an empty value.
        const std::string number = cases[i].number ? Format("=\"%s\"", cases[i].number) : "";
        // Each row's register is 1000 or 2000 plus its case position, so a kept row shows which
        // case it came from.
        receive_map += Format("<row index=\"%d\"", 1000 + static_cast<int>(i)) +
                       (cases[i].number ? " nrpdo" + number : std::string()) + "/>";
        transmit_map += Format("<row Index=\"%d\"", 2000 + static_cast<int>(i)) +
                        (cases[i].number ? " NrPdo" + number : std::string()) + "/>";
    }
    Compile_Files("map_rows_dropped",
                  {{"rpdodef.xml", Editor_File("<rpdodef>" + rpdo + "</rpdodef>")},
                   {"sdopdo.xml", Editor_File("<sdopdo>" + receive_map + "</sdopdo>")},
                   {"Transmit_Pdo.xml", Editor_File("<Trasmit_PDO>" + tpdo + "</Trasmit_PDO>")},
                   {"Transmit_PDO_Define.xml",
                    Editor_File("<Transmit_PDO_Define>" + transmit_map + "</Transmit_PDO_Define>")}});

    // Kept: "1" as PDO 0, "3" as PDO 2, "0x2" as PDO 1, in file order.
    const struct { uint16_t receive, transmit; uint8_t pdo; } kept[] = {{1000, 2000, 0}, {1004, 2004, 2}, {1010, 2010, 1}};
    ASSERT_EQ(Param_Block.Row_Counts[4], std::size(kept));
    ASSERT_EQ(Param_Block.Row_Counts[6], std::size(kept));
    for (size_t i = 0; i < std::size(kept); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RPDO_Map_Table[i].Register, kept[i].receive);
        EXPECT_EQ(RPDO_Map_Table[i].PDO_Number, kept[i].pdo);
        EXPECT_EQ(TPDO_Map_Table[i].Register, kept[i].transmit);
        EXPECT_EQ(TPDO_Map_Table[i].PDO_Number, kept[i].pdo);
    }
    // The table holds no stale or default row after the three kept ones.
    EXPECT_EQ(RPDO_Map_Table[3].Register, 0) << "nothing past the kept rows";
}

TEST(Compile_Project, ADeclarationOrCommentBeforeTheRootChangesNothing)
{
    const TProjectFolder plain("typical_plain");
    plain.Copy_Fixture("typical");
    Compile_Project();
    const std::string expected(reinterpret_cast<const char*>(Bank_Image.data()), static_cast<size_t>(Bank_Length));

    const TProjectFolder other("typical_declared");
    other.Copy_Fixture("typical");
    std::vector<std::string> names;
    // All names are collected before any rewriting, so the directory is not changed while it is
    // being iterated.
    for (const auto& entry : std::filesystem::directory_iterator(other.Path())) names.push_back(entry.path().filename());
    for (const std::string& name : names)
        other.Write(name, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- saved by another tool -->\r\n" +
                              ReadFileBytes(other.File(name)));
    Compile_Project();
    const std::string image(reinterpret_cast<const char*>(Bank_Image.data()), static_cast<size_t>(Bank_Length));
    EXPECT_EQ(Param_Block.ParGen_Flag, 1u);
    EXPECT_EQ(Param_Block.Row_Counts[0], 2u);
    EXPECT_TRUE(image == expected);
}

// A hand-edited file with a comment, a processing instruction or loose text among its rows: none of
// them is a row, so no row of defaults appears and no emergency frame's registers move to another frame.
TEST(Compile_Project, CommentsAndTextAmongTheRowsAreNoRows)
{
    Compile_Files(
        "non_element_rows",
        {{"Transmit_Pdo.xml", Editor_File("<Trasmit_PDO><row COB-ID=\"0x201\"/><?note x?></Trasmit_PDO>")},
         {"Transmit_PDO_Define.xml",
          Editor_File("<Transmit_PDO_Define><!-- first register --><row Index=\"7\" NrPdo=\"1\"/>loose text"
                      "<row Index=\"8\" NrPdo=\"1\"/></Transmit_PDO_Define>")},
         {"NodeGuard.xml", Editor_File("<Node_Guarding><row NodeID=\"9\"/><!-- note --></Node_Guarding>")},
         {"emcydef.xml", Editor_File("<EMCY><!-- pump --><row ID_EMCY=\"5\"/>text<row ID_EMCY=\"6\"/></EMCY>")},
         {"emcyword.xml", Editor_File("<EMCY_Word><!-- pump --><EMCY_ROW><Dati Dati_Word=\"10\"/><!-- x --></EMCY_ROW>"
                                      "<EMCY_ROW>text<Dati Dati_Word=\"20\"/></EMCY_ROW></EMCY_Word>")}});
    // The processing instruction after the only transmit PDO row adds no second frame.
    EXPECT_EQ(Param_Block.Row_Counts[5], 1u);
    ASSERT_EQ(Param_Block.Row_Counts[6], 2u);
    EXPECT_EQ(TPDO_Map_Table[0].Register, 7);
    EXPECT_EQ(TPDO_Map_Table[1].Register, 8);
    ASSERT_EQ(Param_Block.Row_Counts[7], 1u);
    EXPECT_EQ(NodeGuard_Table[0].NodeID, 9);
    ASSERT_EQ(Param_Block.Row_Counts[8], 2u);
    EXPECT_EQ(EMCY_Table[0].ID_EMCY, 5);
    EXPECT_EQ(EMCY_Table[1].ID_EMCY, 6);
    ASSERT_EQ(Param_Block.Row_Counts[9], 2u);
    EXPECT_EQ(EMCY_Word_Table[0].Dati_Word, 10);
    // The frame index counts only EMCY_ROW elements. The comment before the first frame and the
    // text inside the second do not shift the second frame's registers away from frame 1.
    EXPECT_EQ(EMCY_Word_Table[0].EMCY_Index, 0);
    EXPECT_EQ(EMCY_Word_Table[1].Dati_Word, 20);
    EXPECT_EQ(EMCY_Word_Table[1].EMCY_Index, 1);
}

TEST(Find_SDO_Object, ObjectZeroIsAnObjectLikeAnyOther)
{
    Compile_Files("object_zero",
                  {{"sdo_server.xml", Editor_File("<SDO_Server><row Index=\"0\" SubIndex=\"0\" nByte=\"2\"/>"
                                                  "<row Index=\"0x2000\" SubIndex=\"0\" nByte=\"4\"/></SDO_Server>")}});
    // An index and sub-index of 0/0 is counted as a real row, not taken for an empty table slot.
    ASSERT_EQ(Param_Block.Row_Counts[1], 2u) << "0/0 is not mistaken for an unused entry";
    // Data offsets run on from the sizes before them: the first object takes 2 bytes, so the
    // second starts at 2.
    EXPECT_EQ(SDO_Object_Table[1].Data_Offset, 2);
    EXPECT_EQ(SDO_Map_Table[1].Data_Offset, 2);
    EXPECT_EQ(Find_SDO_Object(0, 0), 0);
    EXPECT_EQ(Find_SDO_Object(0x2000, 0), 2);
    // Find_SDO_Object answers an object's data offset, or -1 when no row matches both index and
    // sub-index.
    EXPECT_EQ(Find_SDO_Object(0x2000, 1), -1);
}

TEST(Compile_Project, TablesAtCapacity)
{
    const std::string image = Compile_Files("capacity", Capacity_Project_Files());
    const uint32_t counts[10] = {1536, 1536, 1536, 32, 512, 32, 512, 64, 128, 1024};
    for (int t = 0; t < 10; ++t) EXPECT_EQ(Image_U32(image, 0x100B8 + 4 * t), counts[t]) << "table " << t + 1;

    // The last entry of each table, where the layout puts it.
    EXPECT_EQ(Image_U16(image, 0x2FF8), 1535u) << "client IndexA";
    EXPECT_EQ(Image_U16(image, 0x2FFC), 0x2000u + 1535) << "client IndexB";
    EXPECT_EQ(Image_U16(image, 0x5FF8), 0x2005u) << "object index";
    EXPECT_EQ(Image_U8(image, 0x5FFA), 255u) << "object sub-index";
    // Every object here is 4 bytes, so the last one starts at 4 × 1535.
    EXPECT_EQ(Image_U16(image, 0x5FFC), 4u * 1535) << "object data offset";
    EXPECT_EQ(Image_U16(image, 0x8FF8), 1535u) << "map address";
    EXPECT_EQ(Image_U16(image, 0x8FFE), 4u * 1535) << "map data offset";
    // 0x9000 + 8 × 31 = 0x90F8; the COB-ID is 4 bytes into that entry, at 0x90FC.
    EXPECT_EQ(Image_U16(image, 0x90FC), 0x181u + 31) << "receive PDO";
    EXPECT_EQ(Image_U16(image, 0xA0F8), 1000u + 511) << "receive map register";
    EXPECT_EQ(Image_U8(image, 0xA0FC), 31u) << "receive map PDO number";
    EXPECT_EQ(Image_U32(image, 0xA1F8), 100u + 31) << "transmit PDO timer";
    EXPECT_EQ(Image_U16(image, 0xB1F8), 2000u + 511) << "transmit map register";
    // Guard entries are 4 bytes with the node id in their third byte: 0xB200 + 4 × 63 + 2 =
    // 0xB2FE.
    EXPECT_EQ(Image_U8(image, 0xB2FE), 64u) << "last guarded node";
    EXPECT_EQ(Image_U16(image, 0xB6F8), 0x1000u + 127) << "last emergency frame";
    // 0xB700 + 8 × 1023 = 0xD6F8, and the entry's frame byte follows 4 bytes later, at 0xD6FC.
    EXPECT_EQ(Image_U16(image, 0xD6F8), 3000u + 1023) << "last emergency register";
    EXPECT_EQ(Image_U8(image, 0xD6FC), 127u) << "its frame";
    // The emergency register table ends at 0xD700. Everything after it up to the parameter record
    // is zero.
    EXPECT_EQ(image.find_first_not_of('\0', 0xD700), 0x10000u) << "nothing past the tables";
    uint32_t sum = 0;
    for (size_t i = 0x10000; i < 0x107FC; ++i) sum += Image_U8(image, i);
    EXPECT_EQ(sum, Image_U32(image, 0x107FC));
}

TEST(Compile_Project, ARowMoreThanATableHoldsIsAnErrorNamingFileAndCapacity)
{
    const struct { const char* file; int capacity; } cases[] = {
        {"sdo.xml", 1536}, {"sdo_server.xml", 1536}, {"rpdodef.xml", 32}, {"sdopdo.xml", 512},
        {"Transmit_Pdo.xml", 32}, {"Transmit_PDO_Define.xml", 512}, {"NodeGuard.xml", 64},
        {"emcydef.xml", 128}, {"emcyword.xml", 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            // Capacity_Project_Files with a file name is expected to give that file one row more
            // than its table holds.
            Compile_Files("over_capacity", Capacity_Project_Files(c.file));
            ADD_FAILURE() << "no error";
        } catch (const EProjectFileError& e) {
            // The message must name the file as a path ending in "/name\"" and give the capacity
            // in parentheses.
            EXPECT_NE(e.Message().find(std::string("/") + c.file + "\""), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(Format("(%d)", c.capacity)), std::string::npos) << e.Message();
        }
        // A failed compile leaves no image behind for a later save.
        EXPECT_EQ(Bank_Length, 0) << "no image to save";
    }
}

TEST(Compile_Project, ObjectDataMustStartWithinTheSixteenBitOffsets)
{
    // Objects of 255 bytes: the 258th starts at byte 65535, the last one a 16-bit offset can name.
    auto server = [](int objects) {
        return std::map<std::string, std::string>{{"sdo_server.xml", Table_File("SDO_Server", objects, [](int i) {
            // The index changes every 256 rows and the sub-index cycles 0 to 255, so every object
            // is distinct.
            return Format("Address=\"%d\" Index=\"0x%X\" SubIndex=\"%d\" nByte=\"255\"", i, 0x2000 + i / 256, i % 256);
        })}};
    };
    const std::string image = Compile_Files("offset_limit", server(258));
    // Object 258 (entry 257) starts at 257 × 255 = 65535. Its offset is 4 bytes into the object
    // entry and 6 bytes into the map entry.
    EXPECT_EQ(Image_U16(image, 0x3000 + 8 * 257 + 4), 65535u) << "object data offset";
    EXPECT_EQ(Image_U16(image, 0x6000 + 8 * 257 + 6), 65535u) << "map data offset";

    try {
        Compile_Files("offset_past_limit", server(259));
        FAIL() << "no error";
    } catch (const EProjectFileError& e) {
        // A 259th object would start at 258 × 255 = 65790, past any 16-bit offset. The message
        // names the row and that offset.
        EXPECT_NE(e.Message().find("sdo_server.xml\", row 259"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("65790"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(Bank_Length, 0) << "no image to save";
}

TEST(Compile_Project, MalformedXmlEndsTheCompileWithTheParserError)
{
    const TProjectFolder folder("malformed");
    folder.Copy_Fixture("typical");
    // The row element is never closed, so the parser fails on this file.
    folder.Write("NodeGuard.xml", "<Node_Guarding><row NodeID=\"5\"></Node_Guarding>\r\n");
    try {
        Compile_Project();
        FAIL() << "no error";
    } catch (const EXmlParseError& e) {
        EXPECT_NE(e.Message().find("NodeGuard.xml"), std::string::npos) << e.Message();
    }
    // The parser error ends the compile without an image.
    EXPECT_EQ(Bank_Length, 0);
}
