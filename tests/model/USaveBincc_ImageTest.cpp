// The configuration image: layout, defaults, checksum and writing bin/bank.bin.
#include "model/USaveBincc.h"
#include "model/ModelTestSupport.h"
#include "FileSizeLimit.h"
#include "LinkRefusals.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

using namespace model_test;

namespace {

// Renders count bytes from offset as upper-case two-digit hex joined by single spaces, the form
// the expected strings in the case tables use. For example, count 2 at 0x10034 of the empty image
// gives "10 27".
std::string Bytes_At(const std::string& image, size_t offset, size_t count)
{
    std::string text;
    // The first byte gets no leading blank, so the text never starts or ends with a space.
    for (size_t i = 0; i < count; ++i) text += Format(i ? " %02X" : "%02X", Image_U8(image, offset + i));
    return text;
}

// Opens the folder as the project, compiles it and saves, then reads the bank file back from disk.
// The tests therefore check the bytes that landed in the file, not the image held in memory.
std::string Compile_And_Save(const TProjectFolder& folder)
{
    folder.Open();
    Compile_Project();
    Save_Bank_File();
    return ReadFileBytes(folder.Bank_File());
}

}  // namespace

TEST(Build_Bank_Image, EmptyProjectGivesTheImageOfDefaults)
{
    const TProjectFolder folder("empty");
    const std::string image = Compile_And_Save(folder);

    // 67584 bytes is 0x10800, the Bank_Length checked next: 0x10000 bytes of tables followed by a
    // 0x800-byte parameter record.
    ASSERT_EQ(image.size(), 67584u);
    EXPECT_EQ(Bank_Length, 0x10800);
    // The first non-zero byte is the first byte of the parameter record at 0x10000. With no
    // project files, every table row and the gap before the record are zero.
    EXPECT_EQ(image.find_first_not_of('\0'), 0x10000u) << "tables and the gap are all zero";
    // Multi-byte fields are little-endian. For example, "90 D0 03 00" is 0x0003D090 = 250000, and
    // "10 27" is 0x2710 = 10000.
    const struct { const char* name; size_t offset; const char* bytes; } cases[] = {
        {"CAN bit rate 250000", 0x10000, "90 D0 03 00"},
        {"Modbus baud 9600, 8 data bits, no parity", 0x1000C, "80 25 00 00 08 00 00 00"},
        {"no ParGen.xml read, slave address 0", 0x10014, "00 00 00 00 00 00 00 00"},
        {"fixed addresses", 0x10028, "C0 A8 00 0A FF FF FF 00 FF FF FF FF"},
        {"fixed 10000", 0x10034, "10 27"},
        {"fixed 9600 and 8", 0x1003C, "80 25 00 00 08 00"},
        {"node 10, flags 0, delay 0, SDO time-out 10000", 0x1009C, "0A 00 00 00 00 00 00 00 00 00 00 00 10 27 00 00"},
        {"registers 1, 2, 3", 0x100AC, "01 00 00 00 02 00 00 00 03 00 00 00"},
        {"first table address", 0x100E0, "00 80 05 00"},
        {"last table address", 0x10104, "00 37 06 00"},
        {"checksum 0xEEF", 0x107FC, "EF 0E 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The byte count comes from the text length: each byte takes three characters except the
        // last, which takes two. So "90 D0 03 00" (11 characters) gives (11 + 1) / 3 = 4 bytes.
        EXPECT_EQ(Bytes_At(image, c.offset, (strlen(c.bytes) + 1) / 3), c.bytes);
    }
    // Ten 32-bit row counts start at 0x100B8, one per table, all zero when no table file exists.
    for (int table = 0; table < 10; ++table) EXPECT_EQ(Image_U32(image, 0x100B8 + 4 * table), 0u);
    // From byte 372 of the record up to the checksum word at 0x107FC, the record holds only zero
    // fill.
    EXPECT_EQ(image.find_first_not_of('\0', 0x10000 + 372), 0x107FCu) << "zero fill up to the checksum";
}

TEST(Build_Bank_Image, ParGenWithoutElementsGivesTheMissingValuesAndChecksum0xE74)
{
    const TProjectFolder folder("pargen_empty");
    folder.Write("ParGen.xml", Editor_File("<GeneralParameter></GeneralParameter>"));
    const std::string image = Compile_And_Save(folder);

    // A ParGen.xml with an empty root gives different values from having no file at all (250000,
    // 9600, slave 0, flag 0, checksum 0xEEF in the test above). Reading the file sets ParGen_Flag,
    // and every element it lacks takes its missing-element value.
    EXPECT_EQ(Image_U32(image, 0x10000), 1000000u);
    EXPECT_EQ(Image_U32(image, 0x1000C), 115200u);
    EXPECT_EQ(Image_U32(image, 0x10014), 1u) << "ParGen_Flag";
    EXPECT_EQ(Image_U32(image, 0x10018), 1u) << "Modbus slave address";
    EXPECT_EQ(Image_U32(image, 0x1009C), 10u);
    EXPECT_EQ(Image_U32(image, 0x100A4), 10000u) << "start delay";
    EXPECT_EQ(Image_U32(image, 0x107FC), 0xE74u);
}

TEST(Build_Bank_Image, TypicalProjectFillsEveryTable)
{
    const TProjectFolder folder("typical");
    folder.Copy_Fixture("typical");
    const std::string image = Compile_And_Save(folder);

    // Hex and decimal text give the same bytes: client 2's "$65" is 0x65 ("65 00"), and "8193" is
    // 0x2001 ("01 20").
    const struct { const char* name; size_t offset; const char* bytes; } cases[] = {
        {"client 1: the worked entry", 0x0000, "64 00 14 02 00 20 01 02"},
        {"client 2: $65 and 8193", 0x0008, "65 00 71 03 01 20 02 04"},
        {"client 3 unused", 0x0010, "00 00 00 00 00 00 00 00"},
        {"object 0x2001/1, size 2 at 0", 0x3000, "01 20 01 02 00 00 00 00"},
        {"object $2002/0, size 4 at 2", 0x3008, "02 20 00 04 02 00 00 00"},
        {"object 0x2003/5, size 1 at 6", 0x3010, "03 20 05 01 06 00 00 00"},
        {"object 0x2001/0, size 1 at 7", 0x3018, "01 20 00 01 07 00 00 00"},
        {"object 0x2003/10, size 2 at 8", 0x3020, "03 20 0A 02 08 00 00 00"},
        {"object 6 unused", 0x3028, "00 00 00 00 00 00 00 00"},
        {"map 200 read-write", 0x6000, "C8 00 01 02 01 00 00 00"},
        {"map 201 shares object 8193/1", 0x6008, "C9 00 03 04 00 00 00 00"},
        {"map 202 readwrite in lower case", 0x6010, "CA 00 01 02 01 00 02 00"},
        {"map 205", 0x6028, "CD 00 01 00 01 00 08 00"},
        {"receive PDO 385", 0x9000, "E8 03 00 00 81 01 08 00"},
        {"receive PDO 0x182", 0x9008, "00 00 00 00 82 01 02 00"},
        {"receive PDO $183, time-out -1", 0x9010, "FF FF FF FF 83 01 03 00"},
        {"receive map 300 to PDO 0", 0x9100, "2C 01 01 02 00 00 00 00"},
        {"receive map 301: poscomp 37", 0x9108, "2D 01 02 05 01 00 00 00"},
        {"receive map 304: rows of PDO 4 and 0 dropped", 0x9110, "30 01 03 00 02 00 00 00"},
        {"receive map 4 unused", 0x9118, "00 00 00 00 00 00 00 00"},
        {"transmit PDO on change", 0xA100, "00 00 00 00 01 02 04 01"},
        {"transmit PDO on timer (y)", 0xA108, "FA 00 00 00 82 02 08 00"},
        {"transmit map 400", 0xA200, "90 01 02 01 00 01 00 00"},
        {"transmit map 401", 0xA208, "91 01 07 08 01 00 00 00"},
        {"transmit map of PDO 3 dropped", 0xA210, "00 00 00 00 00 00 00 00"},
        {"guarded nodes", 0xB200, "E8 03 05 03 FA 00 10 02 00 00 00 00"},
        {"emergency 0x1000", 0xB300, "00 10 05 01 00 00 00 00"},
        {"emergency 8208", 0xB308, "10 20 06 81 00 00 00 00"},
        {"emergency registers of frame 0", 0xB700, "F4 01 01 02 00 00 00 00 F5 01 03 04 00 00 00 00"},
        {"emergency register of frame 1", 0xB710, "FE 01 01 00 01 00 00 00"},
        {"third EMCY_ROW has no frame", 0xB718, "00 00 00 00 00 00 00 00"},
        {"250000, 38400, 8 bits, even", 0x10000, "90 D0 03 00 00 00 00 00 00 00 00 00 00 96 00 00 08 00 02 00"},
        {"ParGen read, slave 17", 0x10014, "01 00 00 00 11 00 00 00"},
        {"node 5, flags 1+4+8, 2 s, 500", 0x1009C, "05 00 00 00 0D 00 00 00 D0 07 00 00 F4 01 00 00"},
        {"registers 40, 41, 42", 0x100AC, "28 00 00 00 29 00 00 00 2A 00 00 00"},
        {"checksum", 0x107FC, "24 11 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Bytes_At(image, c.offset, (strlen(c.bytes) + 1) / 3), c.bytes);
    }
    // These are the rows each project file yields, in table order one to ten, as stored in the
    // counts at 0x100B8.
    const uint32_t counts[10] = {2, 5, 6, 3, 3, 2, 2, 2, 2, 3};
    for (int table = 0; table < 10; ++table) {
        SCOPED_TRACE(table + 1);
        EXPECT_EQ(Image_U32(image, 0x100B8 + 4 * table), counts[table]);
    }
    // The checksum is a plain 32-bit sum of every record byte from 0x10000 up to, but not
    // including, the checksum word itself.
    uint32_t sum = 0;
    for (size_t i = 0x10000; i < 0x107FC; ++i) sum += Image_U8(image, i);
    EXPECT_EQ(sum, Image_U32(image, 0x107FC));
}

TEST(Build_Bank_Image, ASecondCompileKeepsNothingOfTheFirst)
{
    // The first compile fills every table from the typical fixture, so anything it leaves behind
    // would show up in the small project's image.
    const TProjectFolder big("recompile_big");
    big.Copy_Fixture("typical");
    Compile_And_Save(big);

    const TProjectFolder small("recompile_small");
    small.Write("sdo.xml", Table_File("sdo", 1, [](int) { return std::string("conf=\"1\" IndexA=\"7\""); }));
    const std::string image = Compile_And_Save(small);

    // The single sdo.xml row fills only the first eight bytes of the first table.
    EXPECT_EQ(Bytes_At(image, 0, 8), "07 00 01 00 00 00 00 00");
    // The rest of the tables, up to the record, is zero, so no row of the first compile survives.
    EXPECT_EQ(image.find_first_not_of('\0', 8), 0x10000u);
    EXPECT_EQ(Image_U32(image, 0x100B8), 1u);
    for (int table = 1; table < 10; ++table) EXPECT_EQ(Image_U32(image, 0x100B8 + 4 * table), 0u);
    // The small project has no ParGen.xml, so the bit rate falls back to 250000 rather than
    // keeping the typical project's value.
    EXPECT_EQ(Image_U32(image, 0x10000), 250000u) << "no ParGen.xml: defaults again";
}

TEST(Write_Parameter_Block, ReturnsThePositionAfterTheBlock)
{
    Set_Default_Parameters();
    std::array<uint8_t, 3000> buffer{};
    // The record is 2048 bytes, so writing at 100 returns 2148. Its first byte, 0x90, is the low
    // byte of 250000.
    EXPECT_EQ(Write_Parameter_Block(100, buffer), 2148);
    EXPECT_EQ(buffer[100], 0x90);
    // The checksum sits 2044 bytes into the record; 0xEEF matches the default image's checksum at
    // 0x107FC.
    EXPECT_EQ(buffer[100 + 2044] | buffer[100 + 2045] << 8, 0xEEF);
    // 1000 + 2048 = 3048 would pass the 3000-byte buffer, so the call throws instead of writing.
    EXPECT_THROW(Write_Parameter_Block(1000, buffer), EInvalidArgument) << "would run past the buffer";
}

// ---- Save_Bank_File

TEST(Save_Bank_File, ReplacesAnExistingFileCompletelyAndMakesTheBinFolder)
{
    const TProjectFolder folder("save_replace");
    Compile_And_Save(folder);
    // The folder starts without bin/; the first save has to create it.
    EXPECT_EQ(FileSize(folder.Bank_File()), 67584) << "bin folder made when missing";

    // A 100000-byte file is longer than the image. An in-place overwrite would leave a tail of 'x'
    // past byte 67584.
    Write_Text_File(folder.Bank_File(), std::string(100000, 'x'));
    const std::string image = Compile_And_Save(folder);
    EXPECT_EQ(image.size(), 67584u);
    // The new file is exactly the image and holds no byte of the old file, so the save replaces
    // the file completely.
    EXPECT_EQ(image.find('x'), std::string::npos);
}

// What stands where bin/ should be is named, not "File exists". A link is refused even when it names a folder:
// the image could land outside the project.
TEST(Save_Bank_File, ABinFolderThatCannotBeMadeIsAnErrorNamingItAndWhy)
{
    // The link target for two of the cases. It must still be empty at the end, proving nothing was
    // written through the link.
    const std::string elsewhere = std::string(CORVANE_TEST_OUTPUT) + "/model/save_bin_elsewhere";
    std::filesystem::remove_all(elsewhere);
    std::filesystem::create_directories(elsewhere);
    const struct {
        const char* name;
        std::string link;
        const char* reason;
    } cases[] = {
        {"save_no_bin", "", "It is a file, not a folder."},
        {"save_dangling_bin", "../moved-away/bin", "It is a link to nothing."},
        {"save_linked_bin", elsewhere, LinkAtAFolder},
        {"save_relative_linked_bin", "../save_bin_elsewhere", LinkAtAFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TProjectFolder folder(c.name);
        // An empty link text stands for a plain file named bin. "../moved-away/bin" names nothing,
        // so that link dangles.
        if (!c.link.empty())
            ASSERT_EQ(::symlink(c.link.c_str(), folder.File("bin").c_str()), 0);
        else
            folder.Write("bin", "a file where the folder should be");
        // Compiling first means the failure can only come from the save, not from a missing image.
        Compile_Project();
        try {
            Save_Bank_File();
            FAIL() << "no error";
        } catch (const Exception& e) {
            // The message names the full bin path and gives the case's own reason after it.
            EXPECT_EQ(e.Message(), "Cannot create folder \"" + folder.File("bin") + "\". " + c.reason);
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

// A save that fails leaves no bin/ it made itself (a path the system cannot take, a write that fails); a bin/
// that was there before stays.
TEST(Save_Bank_File, AFailedSaveLeavesNoBinFolderItMade)
{
    // A project path whose bin/ fits PATH_MAX but whose bank.bin does not.
    std::string deep = "save_long_path";
    // Adds 199-character components while another 200 characters still fit below PATH_MAX - 8. The
    // last component pads the project path to exactly PATH_MAX - 8, which the assert at the loop
    // start checks. Adding "/bin" still fits (PATH_MAX - 4), but "/bin/bank.bin" ends 5 characters
    // past PATH_MAX.
    const size_t base = std::string(CORVANE_TEST_OUTPUT).size() + std::string("/model/").size();
    while (base + deep.size() + 200 < PATH_MAX - 8) deep += "/" + std::string(199, 'd');
    deep += "/" + std::string(PATH_MAX - 8 - base - deep.size() - 1, 'e');
    const struct {
        const char* name;
        std::string folder;
        bool binBefore;
        bool sizeLimit;
        const char* reason;
    } cases[] = {
        {"path past PATH_MAX", deep, false, false, "File name too long"},
        {"write fails", "save_fails_no_bin", false, true, "File too large"},
        {"write fails, empty bin there before", "save_fails_empty_bin", true, true, "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TProjectFolder folder(c.folder);
        if (!c.sizeLimit) ASSERT_EQ(folder.Path().size(), PATH_MAX - 8u);
        if (c.binBefore) std::filesystem::create_directories(folder.File("bin"));
        Compile_Project();
        std::string message;
        {
            // The limit lives only in this block, so only Save_Bank_File runs under it. 4096 bytes
            // is far below the 67584-byte image, so the write fails with "File too large".
            std::optional<TFileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(4096);
            try {
                Save_Bank_File();
            } catch (const Exception& e) {
                message = e.Message();
            }
        }
        // A size-limit failure reports "write"; the over-long path fails earlier and reports
        // "create". The file name is passed through MessageText with MessagePathChars, as the
        // saver does in its message.
        EXPECT_EQ(message, "Cannot " + std::string(c.sizeLimit ? "write" : "create") + " file \"" +
                               MessageText(folder.Bank_File(), MessagePathChars) + "\". " + c.reason);
        // bin/ exists afterwards only when it existed before the save, and a bin/ that was there
        // before is still empty.
        EXPECT_EQ(std::filesystem::exists(folder.File("bin")), c.binBefore);
        if (c.binBefore) EXPECT_TRUE(std::filesystem::is_empty(folder.File("bin")));
    }
    // Removes the deep tree built for the long path case.
    std::filesystem::remove_all(std::string(CORVANE_TEST_OUTPUT) + "/model/save_long_path");
}

TEST(Save_Bank_File, AFailedWriteLeavesTheExistingFileAsItWas)
{
    const TProjectFolder folder("save_write_fails");
    std::filesystem::create_directories(folder.File("bin"));
    Write_Text_File(folder.Bank_File(), "previous image");
    Compile_Project();

    // A file size limit makes the write itself fail, whoever runs the test.
    std::string message;
    {
        // A size limit rather than permissions is used, so this case also fails when the test runs
        // as root.
        const TFileSizeLimit limit(4096);
        try {
            Save_Bank_File();
        } catch (const Exception& e) {
            message = e.Message();
        }
    }

    EXPECT_NE(message.find(folder.Bank_File()), std::string::npos) << "error names the file: " << message;
    // The old content is untouched, so the failed save did not truncate or partly overwrite the
    // existing file.
    EXPECT_EQ(ReadFileBytes(folder.Bank_File()), "previous image");
    int leftovers = 0;
    // Counts every entry in bin/ other than bank.bin.
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("bin"))) leftovers += entry.path().filename() != "bank.bin";
    EXPECT_EQ(leftovers, 0) << "no temporary file left beside it";
}

TEST(Save_Bank_File, RefusesWithoutAnImageOrAProject)
{
    const TProjectFolder folder("save_refused");
    // An unterminated row makes the compile throw.
    folder.Write("sdo.xml", "<sdo><row");
    EXPECT_ANY_THROW(Compile_Project());
    // After the failed compile there is no image, so the save is refused and no file appears.
    EXPECT_THROW(Save_Bank_File(), EInvalidOperation) << "the failed compile left no image to save";
    EXPECT_FALSE(FileExists(folder.Bank_File()));

    std::filesystem::remove(folder.File("sdo.xml"));
    Compile_Project();
    // The compile succeeds this time, so the refusal below comes only from the cleared project
    // directory.
    Project_Dir.clear();
    EXPECT_THROW(Save_Bank_File(), EInvalidOperation) << "no project open";
}

TEST(Save_Bank_File, AReadOnlyBinFolderIsAnErrorAndKeepsTheOldImage)
{
    // Permission bits do not stop root, so the test would wrongly expect an error.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root; the file size limit case covers it";
    const TProjectFolder folder("save_read_only");
    std::filesystem::create_directories(folder.File("bin"));
    Write_Text_File(folder.Bank_File(), "previous image");
    // Owner read and execute without write: bank.bin can be read in bin/, but nothing can be
    // created there.
    std::filesystem::permissions(folder.File("bin"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Compile_Project();
    std::string message;
    try {
        Save_Bank_File();
    } catch (const Exception& e) {
        message = e.Message();
    }
    // Write access is restored before the checks, so the folder can be removed later even if a
    // check fails.
    std::filesystem::permissions(folder.File("bin"), std::filesystem::perms::owner_all);
    EXPECT_NE(message.find(folder.Bank_File()), std::string::npos) << message;
    EXPECT_EQ(ReadFileBytes(folder.Bank_File()), "previous image");
}
