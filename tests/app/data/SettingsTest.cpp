/*
 * Tests how Read_Settings and Save_Setting turn a settings XML file into a TSettings and back. A
 * missing, empty, malformed or oversized file gives the defaults. A value that is absent, badly
 * shaped or would name a path outside its folder keeps its own default while the other values
 * still count. Save_Setting writes one fixed byte layout and raises an Exception naming the file
 * if it cannot write. The overloads without arguments do the same with the program-wide globals,
 * using a file in Exe_Dir.
 */
#include "app/data/Settings.h"

#include "TestFiles.h"

#include "model/UComon.h"
#include "platform/rtl/System.h"

#include <gtest/gtest.h>

using testfiles::ReadBytes;
using testfiles::TestDir;
using testfiles::WriteBytes;

namespace {

// Wraps the given elements in the root element, so each case lists only its groups.
std::string SettingsXml(const std::string& inner) { return "<Conf_Settings>" + inner + "</Conf_Settings>"; }

}  // namespace

TEST(Settings, MissingFileGivesDefaults)
{
    // No file has been written at this path in this test, so the read falls back to defaults.
    const TSettings s = Read_Settings(TestDir() + "/Tessaran.xml");
    EXPECT_EQ(s.Project_Name, "");
    EXPECT_EQ(s.Last_IP, "192.168.2.205");
    EXPECT_EQ(s.Language_Name, "English");
    // All four option flags default to off.
    EXPECT_FALSE(s.Opt_Internet || s.Opt_Update || s.Opt_Jump_Field_Tables || s.Opt_Double_Click_Auto_Size);
}

TEST(Settings, FirstStartWritesDefaultsInTheFixedForm)
{
    const std::string file = TestDir() + "/Tessaran.xml";
    // TSettings{} holds the defaults, as the read-back below confirms.
    Save_Setting(file, TSettings{});
    // The exact bytes fix the group order, flags as 0 or 1, an empty project name as a
    // self-closing element, and a CRLF after the root.
    EXPECT_EQ(ReadBytes(file),
              "<Conf_Settings><lastproj><projectname/></lastproj><lastipadd><ipaddress>192.168.2.205</ipaddress>"
              "</lastipadd><lastlang><language>English</language></lastlang><lastinternet>"
              "<enable_internet>0</enable_internet><enable_update>0</enable_update>"
              "<enable_jump_field_tables>0</enable_jump_field_tables>"
              "<Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet></Conf_Settings>\r\n");
    EXPECT_EQ(Read_Settings(file), TSettings{});
}

TEST(Settings, RoundTrip)
{
    const std::string file = TestDir() + "/Tessaran.xml";
    TSettings s;
    // The name holds XML markup characters, quotes and multi-byte UTF-8, so the writer must escape
    // them and the reader must restore them.
    s.Project_Name = "Impianto <Nord> & \"Sud\" citt\xC3\xA0";
    s.Last_IP = "10.0.0.7";
    s.Language_Name = "Italiano";
    s.Opt_Internet = true;
    s.Opt_Jump_Field_Tables = true;
    Save_Setting(file, s);
    EXPECT_EQ(Read_Settings(file), s);
    // The second save flips the flags the other way, so each flag is shown to be written on its
    // own and the earlier file is overwritten.
    s.Opt_Internet = false;
    s.Opt_Update = true;
    s.Opt_Double_Click_Auto_Size = true;
    Save_Setting(file, s);
    EXPECT_EQ(Read_Settings(file), s);
}

TEST(Settings, EachValueIsReadOnItsOwn)
{
    const std::string file = TestDir() + "/Tessaran.xml";
    // A flag counts only as 1, and CDATA counts as text. Groups may come in any order, but a value
    // outside its group, or a value holding an element or comment, is ignored. Any node ahead of
    // the root, even a declaration, gives all defaults.
    const struct {
        const char* name;
        std::string xml;
        // Built from the defaults with only the fields the case sets, so the comparison also
        // checks that no other field moved.
        TSettings expected;
    } cases[] = {
        {"only enable_update", SettingsXml("<lastinternet><enable_update>1</enable_update></lastinternet>"),
         [] { TSettings s; s.Opt_Update = true; return s; }()},
        {"flag written as true", SettingsXml("<lastinternet><enable_internet>true</enable_internet></lastinternet>"),
         TSettings{}},
        {"elements in another order",
         SettingsXml("<lastlang><language>Deutsch</language></lastlang><lastproj><projectname>P1</projectname>"
                     "</lastproj>"),
         [] { TSettings s; s.Project_Name = "P1"; s.Language_Name = "Deutsch"; return s; }()},
        {"empty language stays empty", SettingsXml("<lastlang><language></language></lastlang>"),
         [] { TSettings s; s.Language_Name = ""; return s; }()},
        {"value without its group",
         SettingsXml("<projectname>P1</projectname><lastipadd><ipaddress>1.2.3.4</ipaddress></lastipadd>"),
         [] { TSettings s; s.Last_IP = "1.2.3.4"; return s; }()},
        {"values holding elements or comments have no text",
         SettingsXml("<lastipadd><ipaddress><a>1.2.3.4</a></ipaddress></lastipadd><lastlang><language>Deutsch"
                     "<!--c--></language></lastlang><lastinternet><enable_internet><b>1</b></enable_internet>"
                     "<enable_update><![CDATA[1]]></enable_update></lastinternet>"),
         [] { TSettings s; s.Opt_Update = true; return s; }()},
        {"names are case-sensitive", SettingsXml("<LastProj><projectname>P1</projectname></LastProj>"), TSettings{}},
        {"comment ahead of the root",
         "<!--x--><Conf_Settings><lastproj><projectname>P1</projectname></lastproj></Conf_Settings>", TSettings{}},
        {"declaration ahead of the root",
         "<?xml version=\"1.0\"?>\r\n<Conf_Settings><lastproj><projectname>P1</projectname></lastproj></Conf_Settings>",
         TSettings{}},
        {"not well-formed", "<Conf_Settings><lastproj><projectname>P1</lastproj>", TSettings{}},
        {"empty file", "", TSettings{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file.
        WriteBytes(file, c.xml);
        EXPECT_EQ(Read_Settings(file), c.expected);
    }
}

TEST(Settings, NamesThatWouldLeaveTheirFolderTakeTheirDefaults)
{
    // The project name is a folder under PROJECTS and the language a file under LANGUAGE.
    const std::string file = TestDir() + "/Tessaran.xml";
    // Parent and self references, either separator, an absolute path and a control character are
    // all refused.
    for (const char* bad : {"../x", "..", ".", "a/b", "/etc", "a\\b", "..\\x", "a\tb"}) {
        SCOPED_TRACE(bad);
        WriteBytes(file, SettingsXml(std::string("<lastproj><projectname>") + bad +
                                     "</projectname></lastproj><lastlang><language>" + bad +
                                     "</language></lastlang><lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd>"));
        const TSettings s = Read_Settings(file);
        EXPECT_EQ(s.Project_Name, "");
        EXPECT_EQ(s.Language_Name, "English");
        // Only the refused fields fall back, not the whole file.
        EXPECT_EQ(s.Last_IP, "10.0.0.7") << "the other values still count";
    }
    // Dots inside a name and non-ASCII letters are accepted as they are.
    WriteBytes(file, SettingsXml("<lastproj><projectname>..P.1</projectname></lastproj><lastlang><language>Fran"
                                 "\xC3\xA7" "ais</language></lastlang>"));
    const TSettings s = Read_Settings(file);
    EXPECT_EQ(s.Project_Name, "..P.1") << "dots inside a name are no way out";
    EXPECT_EQ(s.Language_Name, "Fran\xC3\xA7" "ais");
}

// No row check guards the settings: what XML cannot hold is written as U+FFFD, so the file reads back.
TEST(Settings, AControlCharacterInAValueReadsBack)
{
    const std::string file = TestDir() + "/Tessaran.xml";
    TSettings s;
    // The explicit length keeps the embedded NUL and the B after it.
    s.Project_Name = std::string("Line\x01" "A\0B", 8);
    s.Last_IP = "10.0.0.7\x1B";
    Save_Setting(file, s);
    const TSettings back = Read_Settings(file);
    // Each disallowed byte, NUL included, comes back as the three UTF-8 bytes of U+FFFD.
    EXPECT_EQ(back.Project_Name, "Line\xEF\xBF\xBD" "A\xEF\xBF\xBD" "B");
    EXPECT_EQ(back.Last_IP, "10.0.0.7\xEF\xBF\xBD");
}

// Sound at its start but past the limit: not read, so a flood cannot fill memory at start-up.
TEST(Settings, AnOversizedFileGivesDefaults)
{
    const std::string file = TestDir() + "/Tessaran.xml";
    const std::string xml = SettingsXml("<lastipadd><ipaddress>10.0.0.1</ipaddress></lastipadd>");
    // Padding the file with a comment of Settings_File_Limit spaces keeps the XML well formed but
    // puts the file past the limit.
    WriteBytes(file, xml + "<!--" + std::string(static_cast<size_t>(Settings_File_Limit), ' ') + "-->");
    EXPECT_EQ(Read_Settings(file), TSettings{});
    // The same content within the limit parses, so the defaults above come from the size alone.
    WriteBytes(file, xml);
    EXPECT_EQ(Read_Settings(file).Last_IP, "10.0.0.1") << "the same file within the limit";
}

TEST(Settings, WriteFailureRaisesAndNamesTheFile)
{
    // The parent folder does not exist, so the write must fail.
    const std::string file = TestDir() + "/missing-folder/Tessaran.xml";
    try {
        Save_Setting(file, TSettings{});
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("Tessaran.xml"), std::string::npos) << e.Message();
    }
}

TEST(Settings, ProgramStateIsReadAndSavedBesideTheProgram)
{
    // Pointing Exe_Dir at the test folder makes the overloads without arguments use a file there.
    Exe_Dir = TestDir();
    Project_Name = "P1";
    Last_IP = "10.1.1.1";
    Language_Name = "Italiano";
    Opt_Internet = true;
    Opt_Update = false;
    Opt_Jump_Field_Tables = false;
    Opt_Double_Click_Auto_Size = true;
    Save_Setting();
    // The globals are cleared so that the values checked below can only have come from the file.
    Project_Name = Last_IP = Language_Name = "";
    Opt_Internet = Opt_Double_Click_Auto_Size = false;
    Read_Setting();
    EXPECT_EQ(Project_Name, "P1");
    EXPECT_EQ(Last_IP, "10.1.1.1");
    EXPECT_EQ(Language_Name, "Italiano");
    EXPECT_TRUE(Opt_Internet);
    EXPECT_TRUE(Opt_Double_Click_Auto_Size);
    // These two were saved as false and never cleared, so this checks that the read leaves them
    // off.
    EXPECT_FALSE(Opt_Update || Opt_Jump_Field_Tables);
}
