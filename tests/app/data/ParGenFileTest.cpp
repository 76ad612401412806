/*
 * Tests that the general-parameter file round-trips through UParGen::Load and Save, and that
 * UParGen::Controllo_Dati rejects bad settings with the expected text number. Each file test
 * writes raw bytes to ParGen.xml in the test directory and loads them. It compares the result with
 * a default TParGen that has a few fields changed, so every field a case does not name must keep
 * the value a missing file gives. CAN_BR is stored one above CAN_BR_Index, while the two Modbus
 * list indexes are stored as they are.
 */
#include "app/data/ParGenFile.h"
#include "app/data/LangTexts.h"

#include "TestFiles.h"

#include "platform/xml/XmlDoc.h"

#include <gtest/gtest.h>

using testfiles::ReadBytes;
using testfiles::TestDir;
using testfiles::WriteBytes;
using UParGen::TParGen;

namespace {

// Wraps element text in the root element, so each case names only the elements it sets.
std::string ParGenXml(const std::string& inner) { return "<GeneralParameter>" + inner + "</GeneralParameter>"; }

}  // namespace

TEST(ParGenFile, MissingFileShowsTheDialogDefaults)
{
    // Nothing is written first, so Load finds no file here and must return a default TParGen
    // rather than throw; the field checks pin the defaults the later cases rely on.
    const TParGen p = UParGen::Load(TestDir() + "/ParGen.xml");
    EXPECT_EQ(p, TParGen{});
    EXPECT_EQ(p.CAN_ID, "10");
    // Index 7 is the default of both the bit-rate and the baud list; the out-of-range cases below
    // fall back to it.
    EXPECT_EQ(p.CAN_BR_Index, 7);
    EXPECT_EQ(p.CAN_TO_SDO, "10000");
    EXPECT_EQ(p.CAN_ADD_MB, "1");
    EXPECT_EQ(p.Modbus_Slave_Baud_Index, 7);
    EXPECT_EQ(p.Modbus_Slave_Parity_Index, 0);
    EXPECT_EQ(p.Modbus_Slave_ID_Dev, "1");
}

TEST(ParGenFile, WrittenInTheDialogsFormAndReadBack)
{
    const std::string path = TestDir() + "/ParGen.xml";
    TParGen p;
    // Every field gets a value other than its default, so a field dropped by Save or Load would
    // fail the read-back.
    p.CAN_ID = "0x7F";
    p.CAN_BR_Index = 4;
    p.CAN_NetS = true;
    // The leading space reappears in the written bytes, so Save does not trim text.
    p.CAN_Delay = " 999";
    p.CAN_MB_Start = true;
    p.CAN_ADD_MB = "200";
    p.CAN_Enable_NG = true;
    p.CAN_NG_W1 = "201";
    p.CAN_NG_W2 = "202";
    p.Modbus_Slave_Baud_Index = 3;
    p.Modbus_Slave_Parity_Index = 2;
    p.Modbus_Slave_ID_Dev = "17";
    UParGen::Save(path, p);
    // Elements come in a fixed order, check boxes are written as 0 or 1, and index 4 is written as
    // CAN_BR 5; after the root come CR LF, a comment line and a final CR LF.
    EXPECT_EQ(ReadBytes(path),
              "<GeneralParameter><CAN_ID>0x7F</CAN_ID><CAN_BR>5</CAN_BR><CAN_OaS>0</CAN_OaS><CAN_NetS>1</CAN_NetS>"
              "<CAN_Delay> 999</CAN_Delay><CAN_TO_SDO>10000</CAN_TO_SDO><CAN_MB_Start>1</CAN_MB_Start>"
              "<CAN_ADD_MB>200</CAN_ADD_MB><CAN_Enable_NG>1</CAN_Enable_NG><CAN_NG_W1>201</CAN_NG_W1>"
              "<CAN_NG_W2>202</CAN_NG_W2><Modbus_Slave_Baud>3</Modbus_Slave_Baud>"
              "<Modbus_Slave_Parity>2</Modbus_Slave_Parity><Modbus_Slave_ID_Dev>17</Modbus_Slave_ID_Dev>"
              "</GeneralParameter>\r\n<!--SW_VERSION = 1.003-->\r\n");
    EXPECT_EQ(UParGen::Load(path), p);
    // Saving defaults over the changed file must read back as defaults, so nothing from the first
    // save may survive.
    UParGen::Save(path, TParGen{});
    EXPECT_EQ(UParGen::Load(path), TParGen{});
}

TEST(ParGenFile, EachElementIsReadOnItsOwn)
{
    const std::string path = TestDir() + "/ParGen.xml";
    // An empty element sets a text field to empty, but empty index and check-box elements keep
    // their defaults; text made only of spaces, CR, LF or tab is empty, while " 5 " keeps its
    // spaces; CAN_BR "fast" keeps index 7 and CAN_BR 1 gives index 0; only "1" ticks a box, so
    // "true" does not; an element holding an element or a comment leaves its field at the default,
    // while CDATA counts as text.
    const struct {
        const char* name;
        std::string xml;
        TParGen expected;
    } cases[] = {
        {"empty root", ParGenXml(""), TParGen{}},
        {"one element", ParGenXml("<CAN_ID>5</CAN_ID>"), [] { TParGen p; p.CAN_ID = "5"; return p; }()},
        {"empty elements", ParGenXml("<CAN_ID/><CAN_BR/><CAN_OaS/><Modbus_Slave_Baud/><Modbus_Slave_Parity/>"),
         [] { TParGen p; p.CAN_ID = ""; return p; }()},
        {"blank elements are empty",
         ParGenXml("<CAN_ID> </CAN_ID><CAN_Delay>\r\n\t</CAN_Delay><CAN_TO_SDO> 5 </CAN_TO_SDO>"),
         [] { TParGen p; p.CAN_ID = ""; p.CAN_Delay = ""; p.CAN_TO_SDO = " 5 "; return p; }()},
        {"bit rate not a number selects 1000K", ParGenXml("<CAN_BR>fast</CAN_BR>"), TParGen{}},
        {"bit rate 1 is 20K", ParGenXml("<CAN_BR>1</CAN_BR>"), [] { TParGen p; p.CAN_BR_Index = 0; return p; }()},
        {"check box only for 1", ParGenXml("<CAN_OaS>1</CAN_OaS><CAN_NetS>true</CAN_NetS>"),
         [] { TParGen p; p.CAN_OaS = true; return p; }()},
        {"elements in any order", ParGenXml("<Modbus_Slave_ID_Dev>9</Modbus_Slave_ID_Dev><CAN_ID>3</CAN_ID>"),
         [] { TParGen p; p.CAN_ID = "3"; p.Modbus_Slave_ID_Dev = "9"; return p; }()},
        {"elements holding elements or comments have no text",
         ParGenXml("<CAN_ID><x>5</x></CAN_ID><CAN_OaS>1<!--c--></CAN_OaS><CAN_BR><x>1</x></CAN_BR>"
                   "<Modbus_Slave_ID_Dev><![CDATA[9]]></Modbus_Slave_ID_Dev>"),
         [] { TParGen p; p.Modbus_Slave_ID_Dev = "9"; return p; }()},
        {"comment ahead of the root", "<!--c-->" + ParGenXml("<CAN_ID>4</CAN_ID>"),
         [] { TParGen p; p.CAN_ID = "4"; return p; }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path is overwritten for each case, so no case sees another case's elements.
        WriteBytes(path, c.xml);
        EXPECT_EQ(UParGen::Load(path), c.expected);
    }
}

// A stored index outside a list left it without a selection, and OK then stored CAN_BR 0 and a
// baud rate and parity of -1, which the compile turned into parity 0xFFFF.
TEST(ParGenFile, ListIndexOutsideItsListSelectsTheDefault)
{
    const std::string path = TestDir() + "/ParGen.xml";
    // CAN_BR 9 would give index 8, past the last index 7; baud 8 is past its list and parity -1 is
    // below 0; each must load as its default.
    WriteBytes(path, ParGenXml("<CAN_BR>9</CAN_BR><Modbus_Slave_Baud>8</Modbus_Slave_Baud>"
                               "<Modbus_Slave_Parity>-1</Modbus_Slave_Parity>"));
    const TParGen p = UParGen::Load(path);
    EXPECT_EQ(p.CAN_BR_Index, 7);
    EXPECT_EQ(p.Modbus_Slave_Baud_Index, 7);
    EXPECT_EQ(p.Modbus_Slave_Parity_Index, 0);
    // CAN_BR 0 would give index -1; the other two values sit at the edge of int range, where
    // taking one away must still end at index 7.
    for (const char* stored : {"0", "-2147483648", "0x80000000"}) {
        SCOPED_TRACE(stored);
        WriteBytes(path, ParGenXml(std::string("<CAN_BR>") + stored + "</CAN_BR>"));
        EXPECT_EQ(UParGen::Load(path).CAN_BR_Index, 7);
    }

    // Indexes outside their lists are saved as their defaults: CAN_BR index -1 writes 8 (default 7
    // plus one), baud -1 writes 7 and parity 3 writes 0.
    TParGen none;
    none.CAN_BR_Index = -1;
    none.Modbus_Slave_Baud_Index = -1;
    none.Modbus_Slave_Parity_Index = 3;
    UParGen::Save(path, none);
    const std::string bytes = ReadBytes(path);
    // On failure the whole file is streamed, to show what was written.
    EXPECT_NE(bytes.find("<CAN_BR>8</CAN_BR>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<Modbus_Slave_Baud>7</Modbus_Slave_Baud>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<Modbus_Slave_Parity>0</Modbus_Slave_Parity>"), std::string::npos) << bytes;
}

TEST(ParGenFile, MalformedFileRaises)
{
    const std::string path = TestDir() + "/ParGen.xml";
    // CAN_ID is never closed, so parsing fails and Load throws EXmlParseError instead of returning
    // defaults as it does for a missing file.
    WriteBytes(path, "<GeneralParameter><CAN_ID>1</GeneralParameter>");
    EXPECT_THROW(UParGen::Load(path), EXmlParseError);
}

TEST(ParGenChecks, TestsInOrderWithTheirTexts)
{
    // Builds a default TParGen with one change applied, so each case states only what differs.
    auto with = [](auto change) {
        TParGen p;
        change(p);
        return p;
    };
    // From these cases: the node ID passes at 0x7F and fails at 0 and 128; the delay is checked
    // only with CAN_NetS set, the state register only with CAN_MB_Start and the node-guard
    // registers only with CAN_Enable_NG; registers are compared by value, so "0x10" and "16"
    // clash; Modbus address 247 passes while 0 and 248 fail.
    const struct {
        const char* name;
        TParGen par;
        int text;  // 0 = passes
    } cases[] = {
        {"defaults", TParGen{}, 0},
        {"node id 0x7F", with([](TParGen& p) { p.CAN_ID = "0x7F"; }), 0},
        {"node id 128", with([](TParGen& p) { p.CAN_ID = "128"; }), 422},
        {"node id 0", with([](TParGen& p) { p.CAN_ID = "0"; }), 422},
        {"delay unchecked", with([](TParGen& p) { p.CAN_Delay = "999"; }), 0},
        {"delay checked", with([](TParGen& p) { p.CAN_NetS = true; p.CAN_Delay = "999"; }), 423},
        {"sdo timeout", with([](TParGen& p) { p.CAN_TO_SDO = "100001"; }), 424},
        {"state register unchecked", with([](TParGen& p) { p.CAN_ADD_MB = "x"; }), 0},
        {"state register", with([](TParGen& p) { p.CAN_MB_Start = true; p.CAN_ADD_MB = "65536"; }), 425},
        {"register 1", with([](TParGen& p) { p.CAN_Enable_NG = true; p.CAN_NG_W1 = "-1"; }), 426},
        {"register 1 equals state register",
         with([](TParGen& p) { p.CAN_MB_Start = true; p.CAN_ADD_MB = "100"; p.CAN_Enable_NG = true; p.CAN_NG_W1 = "100"; p.CAN_NG_W2 = "5"; }),
         427},
        {"state register unchecked takes no part",
         with([](TParGen& p) { p.CAN_ADD_MB = "100"; p.CAN_Enable_NG = true; p.CAN_NG_W1 = "100"; p.CAN_NG_W2 = "5"; }), 0},
        {"register 2", with([](TParGen& p) { p.CAN_Enable_NG = true; p.CAN_NG_W2 = ""; }), 428},
        {"registers 1 and 2 equal", with([](TParGen& p) { p.CAN_Enable_NG = true; p.CAN_NG_W1 = "5"; p.CAN_NG_W2 = "5"; }), 429},
        {"node guarding off", with([](TParGen& p) { p.CAN_NG_W1 = "5"; p.CAN_NG_W2 = "5"; }), 0},
        {"register 2 equals state register",
         with([](TParGen& p) { p.CAN_MB_Start = true; p.CAN_ADD_MB = "0x10"; p.CAN_Enable_NG = true; p.CAN_NG_W1 = "1"; p.CAN_NG_W2 = "16"; }),
         430},
        {"modbus address 0", with([](TParGen& p) { p.Modbus_Slave_ID_Dev = "0"; }), 449},
        {"modbus address 248", with([](TParGen& p) { p.Modbus_Slave_ID_Dev = "248"; }), 449},
        {"modbus address 247", with([](TParGen& p) { p.Modbus_Slave_ID_Dev = "247"; }), 0},
        {"first failing test wins", with([](TParGen& p) { p.CAN_ID = "x"; p.Modbus_Slave_ID_Dev = "x"; }), 422},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TCheckResult r = UParGen::Controllo_Dati(c.par);
        if (c.text == 0) {
            // Google Test evaluates the streamed r->Text only when the expectation fails, which is
            // exactly when r holds a value.
            EXPECT_FALSE(r.has_value()) << r->Text;
        } else {
            // Every failure here carries 0 and -1 in its first two fields; only the text number
            // varies from case to case.
            EXPECT_EQ(r, (TCheckError{0, -1, c.text}));
        }
    }
}

// Every edit is written, the unchecked ones too: a character the file cannot hold is refused at OK naming
// the field, so the file written always reads back.
TEST(ParGenFile, CharactersTheFileCannotHoldAreRefusedNamingTheField)
{
    // English texts are set so that Message can be compared with the label strings below.
    TLangTexts texts;
    texts.Set_English_Texts();
    const struct {
        // A pointer to a string member lets one loop apply the same edit to each field.
        std::string TParGen::* field;
        const char* name;
    } fields[] = {{&TParGen::CAN_ID, "Device ID"},
                  {&TParGen::CAN_Delay, "Network Start after a Delay (s)"},
                  {&TParGen::CAN_ADD_MB, "Set CANopen State by Modbus Register"},
                  {&TParGen::CAN_NG_W2, "Enable NodeGuard on Registers"}};
    // CAN_Delay, CAN_ADD_MB and CAN_NG_W2 are tested with their check boxes off, so this check
    // runs even where the field's range check is skipped.
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        TParGen p;
        // The length argument is needed: built from "\0" alone the string would be empty and
        // append nothing.
        p.*f.field += std::string("\0", 1);
        const TCheckResult r = UParGen::Controllo_Dati(p);
        ASSERT_TRUE(r.has_value());
        // The message is the field's label, a space, then the Unstorable_Text entry.
        EXPECT_EQ(r->Message(texts), f.name + (" " + texts[Unstorable_Text]));
    }
}
