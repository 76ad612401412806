/*
 * Tests TLangTexts, a table of 1800 numbered interface texts. Set_English_Texts fills it, and
 * Read_Lng_Text and Read_Lng_File override entries from "STRn =text" lines. Load_Language resets
 * the table to English before reading a language file from a folder, and falls back to English
 * when the file is absent. The file tests cover byte order marks, a big-endian UTF-16 file, a
 * Windows-1252 fixture, and files that are not regular or exceed Lng_File_Limit. The last test
 * goes through the program-wide Language_Dir, Language_Name and Lang_Texts.
 */
#include "app/data/LangTexts.h"

#include "app/data/CheckResult.h"

#include "TestFiles.h"

#include "model/UComon.h"
#include "platform/rtl/System.h"

#include "Deadline.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

using testfiles::Fixture;
using testfiles::TestDir;
using testfiles::WriteBytes;

namespace {

TLangTexts English()
{
    // Most tests start from this table, because a default-made TLangTexts has no entries a line
    // could set.
    TLangTexts t;
    t.Set_English_Texts();
    return t;
}

}  // namespace

TEST(LangTexts, EnglishTableHasEveryWindowTextAndBlanksElsewhere)
{
    const TLangTexts t = English();
    // Count and Lang_Count both report all 1800 slots, used or not.
    ASSERT_EQ(t.Count(), 1800);
    EXPECT_EQ(t.Lang_Count(), 1800);
    // Texts in use run from each block's start without gaps.
    const struct {
        int first, last;
    } blocks[] = {{0, 34},      {100, 110},   {200, 207},   {300, 321},   {400, 453},   {500, 529},
                  {600, 627},   {700, 718},   {800, 825},   {900, 918},   {1000, 1025}, {1100, 1124},
                  {1200, 1228}, {1300, 1318}, {1400, 1415}, {1500, 1516}, {1600, 1625}, {1700, 1737}};
    // The blocks cover 35+11+8+22+54+30+28+19+26+19+26+25+29+19+16+17+26+38 = 448 numbers, the
    // same as 420 + 18 + 3 + 1 + 6 in the final check, so adding a text means widening its block
    // and that sum.
    int inUse = 0;
    for (int n = 0; n < 1800; ++n) {
        bool used = false;
        // Both block ends are inclusive.
        for (const auto& b : blocks) used = used || (n >= b.first && n <= b.last);
        SCOPED_TRACE(n);
        if (used) {
            ++inUse;
            EXPECT_NE(t[n], " ");
            EXPECT_FALSE(t[n].empty());
        } else {
            // Unused slots hold a single blank rather than an empty string.
            EXPECT_EQ(t[n], " ");
        }
    }
    // The editors' own messages for full tables and dropped rows, the one for characters a file cannot
    // hold, and the register dialogs' warning about bytes past a frame come on top of the 420 texts.
    EXPECT_EQ(inUse, 420 + 6 * 3 + 3 + 1 + 3 * 2);
}

TEST(LangTexts, EnglishTextsAreTheProgramsOwn)
{
    const TLangTexts t = English();
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {0, "Begin"},
        {8, "Step 8"},
        {9, "None Configuration Opened "},
        {11, "Opened Configuration of the Converter : "},
        {33, "Update by CAN"},
        {106, "Error! Name project is not valid because directory already exists"},
        {202, "List of Avaliable Configurations"},
        {305, "Page "},
        {306, " / "},
        {412, "SDO Client TimeOut (1/10 ms)"},
        {427, "Error CANopen!! Register for Set CANopen State on Modbus must be different from Register 1 of NodeGuard"},
        {444, "Do you want to exit without saving changes?"},
        {449, "Error Modbus Slave!! ID Device must be between 1 and 247"},
        {516, "Error row "},
        {523, "!! Index must be between 0x1000 and 0xFFFF"},
        {526, "Are you sure to delete the Row number "},
        {621, "!! Index must be between 0x2000 and 0x5FFF"},
        {803, "ID               Code           Register"},
        {822, "Byte "},
        {1003, "Cob-ID        Dimension"},
        {1120, "!! Timer must be between 0 and 100000000 ms"},
        {1212, "Send PDO frame on Modbus Write"},
        {1314, "!! Life Time Factor must be between 1 and 255 ms"},
        {1400, "Update Firmware from Etherner (UDP)"},
        {1604, "Select the BaudRate of CAN "},
        {1605, "Search Baudrate"},
        {1616, "1000000"},
        {1729, "Serch QVL Device in Network"},
        {1737, "Error!!! Check the Ip Address"},
        // Blanks at the ends belong to the texts: they join a number or a name.
        {304, "Selected Language : "},
        {316, "Do you want to change the Language from "},
        {317, " to "},
        {615, "Error row "},
        {711, "Error row "},
        {911, "Error row "},
        {1114, "Error row "},
        {1311, "Error row "},
        {1022, "Byte "},
        {1225, "Byte "},
        {1401, "Insert the IP Address of "},
        {110, "Cancel the New Configuration"},
        {1502, "Follow these steps to update from RS232:"},
        {1625, "Error! Select the COM port to use for the Update"},
        {1733, "Enable or disable the possibility to read back the Firmware/Configuration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Comparison is byte for byte, so losing the trailing blank of 304 or the leading one of
        // 317 fails.
        EXPECT_EQ(t[c.number], c.text);
    }
    // Indexing outside 0 to 1799 throws in either direction instead of returning the blank filler.
    EXPECT_THROW(t[1800], Exception);
    EXPECT_THROW(t[-1], Exception);
}

TEST(LangTexts, EntryLinesAreReadByTheirRules)
{
    const struct {
        const char* name;
        const char* line;
        int number;
        const char* text;  // expected text of `number` afterwards
    } cases[] = {
        {"usual form", "STR12 =Options", 12, "Options"},
        {"blanks around the number", "STR 12 =Options", 12, "Options"},
        {"tab before the equals sign", "STR12\t=Options", 12, "Options"},
        {"hexadecimal number", "STR$C =Options", 12, "Options"},
        {"empty text", "STR12 = ", 12, "Information"},
        {"no equals sign", "STR12 Options", 12, "Information"},
        {"number past the table", "STR1800 =x", 12, "Information"},
        {"negative number", "STR-1 =x", 12, "Information"},
        {"lower case", "str12 =Options", 12, "Information"},
        {"comment after the text", "STR305 = Page /#/ label before the page number", 305, "Page"},
        {"only a comment", "STR305 = /#/ only a comment", 305, "Page "},
        {"quoted trailing blank", "STR9 = \xC2\xB6None Configuration Opened \xC2\xB6", 9, "None Configuration Opened "},
        {"quoted blank", "STR9 = \xC2\xB6 \xC2\xB6", 9, " "},
        {"quoted empty text", "STR9 = \xC2\xB6\xC2\xB6", 9, ""},
        {"text after the closing pilcrow dropped", "STR9 =Open\xC2\xB6 ignored", 9, "Open"},
        {"leading blanks and tabs on the line", " \t STR13 =Opzioni\t", 13, "Opzioni"},
        {"equals sign inside the text", "STR13 =a=b", 13, "a=b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh English texts per case, so a rejected line shows the English text (12 stays
        // "Information") and not an earlier case's result.
        TLangTexts t = English();
        t.Read_Lng_Text(c.line);
        // "$C" is hexadecimal 12. An unquoted empty text sets nothing, while a quoted empty text
        // sets "". Text before "/#/" loses its trailing blanks, so 305 becomes "Page", but a line
        // holding only a comment leaves "Page ".
        EXPECT_EQ(t[c.number], c.text);
    }
}

// "STR12=Options" used to set text 1: one character before "=" was always dropped.
TEST(LangTexts, LineWithoutBlankBeforeEqualsSetsItsOwnNumber)
{
    TLangTexts t = English();
    // The number ends at the equals sign even without a blank, so "STR12=" sets 12 and "STR1="
    // sets 1, and one call reads several newline-separated lines.
    t.Read_Lng_Text("STR12=Options\nSTR1=Passo 1");
    EXPECT_EQ(t[12], "Options");
    EXPECT_EQ(t[1], "Passo 1");
    t.Read_Lng_Text("STR3=x");
    EXPECT_EQ(t[3], "x");
    EXPECT_EQ(t[0], "Begin");  // not the empty number before the dropped digit
}

TEST(LangTexts, BeforeEnglishTextsNothingCanBeSet)
{
    TLangTexts t;
    // The empty table has no slot 0, so the line is ignored and Count stays 0.
    t.Read_Lng_Text("STR0 =x");
    EXPECT_EQ(t.Count(), 0);
}

TEST(LangTexts, ItalianFileOverridesWithCommentsQuotesAndCodePage)
{
    TLangTexts t = English();
    // ASSERT stops the test if the fixture cannot be read, since every later check would then only
    // see English.
    ASSERT_TRUE(t.Read_Lng_File(Fixture("LANGUAGE/Italiano.lng")));
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {0, "Inizio"},
        {12, "Informazioni"},
        {13, "Opzioni"},
        {20, "Imposta Comunicazione"},
        {9, "Nessuna Configurazione Aperta "},
        {305, "Pagina"},
        {306, " / "},
        {100, "Crea una nuova configurazione"},
        {107, "Errore! Il nome del progetto non \xC3\xA8 valido"},  // Windows-1252 e-grave read as UTF-8
        {14, "Chiudi"},
        {16, "Apri Configurazione"},
        {526, "Sei sicuro di cancellare la riga numero "},
        {22, "Imposta SDO Client"},  // the later line wins
        {23, "Imposta SDO Server della citt\xC3\xA0"},
        // Lines that set nothing leave the English texts.
        {1, "Step 1"},
        {15, "New Configuration"},
        {17, "Update Device"},
        {18, "Error! Project not Valid"},
        {21, "Step 9"},
        {1799, " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(t[c.number], c.text);
    }
}

TEST(LangTexts, Utf16FileWithByteOrderMark)
{
    TLangTexts t = English();
    // The expected texts are UTF-8, so each entry read from the UTF-16 file comes back converted.
    ASSERT_TRUE(t.Read_Lng_File(Fixture("LANGUAGE/Deutsch.lng")));
    EXPECT_EQ(t[0], "Anfang");
    EXPECT_EQ(t[20], "Kommunikation einstellen");
    EXPECT_EQ(t[305], "Seite ");
    EXPECT_EQ(t[12], "\xC3\x9C" "ber \xF0\x9F\x98\x80");
}

TEST(LangTexts, Utf8ByteOrderMarkAndBigEndianUtf16)
{
    const std::string dir = TestDir();
    // The UTF-8 mark is skipped and the CRLF ending stripped, so text 0 keeps no carriage return.
    WriteBytes(dir + "/a.lng", "\xEF\xBB\xBFSTR0 =Inizio \xC3\xA8\r\n");
    // The explicit length 16 is needed because the bytes contain zeros that would end a plain C
    // string: a two-byte mark, then seven two-byte units for "STR1 =X".
    WriteBytes(dir + "/b.lng", std::string("\xFE\xFF\0S\0T\0R\0\x31\0 \0=\0X", 16));
    TLangTexts t = English();
    ASSERT_TRUE(t.Read_Lng_File(dir + "/a.lng"));
    ASSERT_TRUE(t.Read_Lng_File(dir + "/b.lng"));
    EXPECT_EQ(t[0], "Inizio \xC3\xA8");
    EXPECT_EQ(t[1], "X");
}

TEST(LangTexts, FileThatCannotBeReadLeavesTheTexts)
{
    const std::string dir = TestDir();
    // A directory with a language file's name cannot be read as a file; both it and the missing
    // file return false and leave all 1800 texts.
    std::filesystem::create_directory(dir + "/Broken.lng");
    TLangTexts t = English();
    EXPECT_FALSE(t.Read_Lng_File(dir + "/Broken.lng"));
    EXPECT_FALSE(t.Read_Lng_File(dir + "/Missing.lng"));
    EXPECT_EQ(t[0], "Begin");
    EXPECT_EQ(t.Count(), 1800);
}

// A FIFO or a device in the language folder must not hang the start; a file past the limit is not read, though its
// first lines are sound.
TEST(LangTexts, AFifoADeviceOrAnOversizedFileLeavesTheTextsAtOnce)
{
    const std::string dir = TestDir();
    // Each of these must be refused before reading: opening a FIFO with no writer blocks, and
    // reading /dev/zero never reaches an end.
    ASSERT_EQ(::mkfifo((dir + "/Fifo.lng").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir + "/Zero.lng");
    WriteBytes(dir + "/Huge.lng", "STR20 =Too large\r\n");
    // resize_file pads with zero bytes, so the valid first line stays and only the size makes the
    // file refused.
    std::filesystem::resize_file(dir + "/Huge.lng", static_cast<uintmax_t>(Lng_File_Limit) + 1);
    for (const char* name : {"Fifo.lng", "Zero.lng", "Huge.lng"}) {
        SCOPED_TRACE(name);
        TLangTexts t = English();
        TDeadline deadline(std::string("reading ") + name, std::chrono::seconds(20));
        EXPECT_FALSE(t.Read_Lng_File(dir + "/" + name));
        // Text 20 still being English shows that no line of the refused file was applied.
        EXPECT_EQ(t[20], "Set Communication");
    }
}

TEST(LoadLanguage, MissingLanguageFallsBackToEnglish)
{
    const std::string dir = TestDir();
    TLangTexts t;

    std::string name = "Klingon";
    // A missing file rewrites name to English and loads the built-in English texts, even into an
    // empty table.
    Load_Language(t, dir, name);
    EXPECT_EQ(name, "English");
    EXPECT_EQ(t[20], "Set Communication");

    // Once English.lng exists, the fallback reads it over the built-in texts.
    WriteBytes(dir + "/English.lng", "STR20 =Set Up Communication\r\n");
    name = "Klingon";
    Load_Language(t, dir, name);
    EXPECT_EQ(name, "English");
    EXPECT_EQ(t[20], "Set Up Communication");

    // An empty name also ends as English.
    name = "";
    Load_Language(t, dir, name);
    EXPECT_EQ(name, "English");
}

TEST(LoadLanguage, EveryLoadStartsFromEnglish)
{
    const std::string dir = TestDir();
    WriteBytes(dir + "/Uno.lng", "STR20 =Comunicazione\r\nSTR13 =Opzioni\r\n");
    WriteBytes(dir + "/Due.lng", "STR13 =Optionen\r\n");
    TLangTexts t;
    std::string name = "Uno";
    Load_Language(t, dir, name);
    EXPECT_EQ(name, "Uno");
    EXPECT_EQ(t[20], "Comunicazione");
    name = "Due";
    Load_Language(t, dir, name);
    EXPECT_EQ(name, "Due");
    EXPECT_EQ(t[13], "Optionen");
    // Text 20 is English again after Due is loaded, so Uno's entries do not carry over between
    // loads.
    EXPECT_EQ(t[20], "Set Communication");
}

TEST(CheckError, MessageJoinsBaseRowAndReason)
{
    const TLangTexts t = English();
    // Here the message is text 516, then the number 3, then text 517; in the second case -1 adds
    // no base text and the 0 is not printed.
    EXPECT_EQ((TCheckError{3, 516, 517}).Message(t), "Error row 3!! Address must be between 0 and 65535");
    EXPECT_EQ((TCheckError{0, -1, 422}).Message(t), "Error CANopen!! Device ID must be between 1 and 127");
}

TEST(LoadLanguage, UsesTheProgramsLanguageFolderAndName)
{
    // These globals keep their values after this test; when the file is missing, Language_Name is
    // rewritten to English just as the other overload rewrites its argument.
    Language_Dir = TestDir();
    WriteBytes(Language_Dir + "/Uno.lng", "STR13 =Opzioni\r\n");
    Language_Name = "Uno";
    Load_Language();
    EXPECT_EQ(Lang_Texts[13], "Opzioni");
    Language_Name = "Nessuna";
    Load_Language();
    EXPECT_EQ(Language_Name, "English");
    // The failed load also reset Lang_Texts, so 13 is back to the English "Options".
    EXPECT_EQ(Lang_Texts[13], "Options");
}
