// Project files as the compile and the EDS export find and read them: an element with more attributes than any
// file of ours holds is refused before the parse in every encoding, a file copied in under another letter case is
// the project's file, every file comes from the one folder held open, and paths in errors are escaped.
#include "Deadline.h"
#include "model/ModelTestSupport.h"
#include "model/ProjectXml.h"
#include "model/UEds.h"
#include "model/USaveBincc.h"
#include "platform/rtl/Unicode.h"
#include "platform/xml/XmlDoc.h"
#include "tools/ToolProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace model_test;
namespace fs = std::filesystem;

namespace {

const char* const Project_Files[] = {"ParGen.xml",   "sdo.xml",      "sdo_server.xml",   "emcydef.xml",
                                     "emcyword.xml", "rpdodef.xml",  "sdopdo.xml",       "Transmit_Pdo.xml",
                                     "Transmit_PDO_Define.xml",      "NodeGuard.xml"};

// `text` with the first element below its root on a line of its own (line 2), given attributes up to `total`:
// plain ones or namespace declarations.
std::string With_Attributes(const std::string& text, int total, bool namespaces)
{
    const size_t rootEnd = text.find('>') + 1;
    const size_t child = text.find('<', rootEnd);
    const size_t nameEnd = text.find_first_of(" />", child);
    const int has = static_cast<int>(std::count(text.begin() + static_cast<long>(child),
                                                text.begin() + static_cast<long>(text.find('>', child)), '='));
    std::string extra;
    for (int i = has; i < total; ++i)
        extra += namespaces ? Format(" xmlns:n%d=\"urn:n%d\"", i, i) : Format(" extra%d=\"%d\"", i, i);
    return text.substr(0, rootEnd) + "\r\n" + text.substr(rootEnd, nameEnd - rootEnd) + extra + text.substr(nameEnd);
}

std::vector<uint8_t> Compiled_Image()
{
    Compile_Project();
    return {Bank_Image.begin(), Bank_Image.begin() + Bank_Length};
}

std::string Flood_Error(const std::string& path)
{
    return path + ":2: an element with more than 64 attributes or namespace declarations is refused";
}

}  // namespace

// 64 attributes (or namespace declarations) read as the file without them; 65 are refused naming the file and
// the element's line, and no image is left to save.
TEST(Compile_Project, AnElementOfMoreThan64AttributesIsRefusedInEveryProjectFile)
{
    const TProjectFolder folder("attribute_flood");
    folder.Copy_Fixture("typical");
    const std::vector<uint8_t> plain = Compiled_Image();
    ASSERT_FALSE(plain.empty());
    for (const char* file : Project_Files) {
        const std::string original = ReadFileBytes(folder.File(file));
        for (const bool namespaces : {false, true}) {
            SCOPED_TRACE(std::string(file) + (namespaces ? " namespace declarations" : " attributes"));
            folder.Write(file, With_Attributes(original, 64, namespaces));
            EXPECT_EQ(Compiled_Image(), plain);
            folder.Write(file, With_Attributes(original, 65, namespaces));
            try {
                Compile_Project();
                ADD_FAILURE() << "compiled";
            } catch (const EXmlParseError& e) {
                EXPECT_EQ(e.Message(), Flood_Error(folder.File(file)));
            }
            EXPECT_EQ(Bank_Length, 0);
        }
        folder.Write(file, original);
    }
}

TEST(Write_EDS_File, AnElementOfMoreThan64AttributesIsRefusedBeforeTheFileIsWritten)
{
    const TProjectFolder folder("attribute_flood_eds");
    folder.Copy_Fixture("eds");
    const std::string out = folder.File("out.eds");
    for (const char* file : {"rpdodef.xml", "Transmit_Pdo.xml", "sdo_server.xml"}) {
        SCOPED_TRACE(file);
        const std::string original = ReadFileBytes(folder.File(file));
        folder.Write(file, With_Attributes(original, 64, false));
        Write_EDS_File(out, 1);
        EXPECT_TRUE(fs::remove(out));
        folder.Write(file, With_Attributes(original, 65, true));
        try {
            Write_EDS_File(out, 1);
            ADD_FAILURE() << "written";
        } catch (const EXmlParseError& e) {
            EXPECT_EQ(e.Message(), Flood_Error(folder.File(file)));
        }
        EXPECT_FALSE(fs::exists(out));
        folder.Write(file, original);
    }
}

// A project copied from a file system that ignores letter case: a file there only under another spelling is
// read (never an empty table and success); where both spellings are there, the exact one is.
TEST(Compile_Project, AProjectFileInAnotherLetterCaseIsTheProjectsFile)
{
    const TProjectFolder folder("letter_case");
    folder.Copy_Fixture("typical");
    const std::vector<uint8_t> plain = Compiled_Image();
    ASSERT_EQ(Param_Block.Row_Counts[3], 3u) << "the receive PDOs";

    fs::rename(folder.File("rpdodef.xml"), folder.File("RPDODEF.XML"));
    folder.Open();
    EXPECT_EQ(File_RPDO_Def, folder.File("RPDODEF.XML"));
    EXPECT_EQ(Compiled_Image(), plain);

    // Every file in capitals, as an old FAT copy has them.
    for (const char* file : Project_Files)
        if (fs::exists(folder.File(file))) fs::rename(folder.File(file), folder.File(UpperCase(file)));
    folder.Open();
    EXPECT_EQ(Compiled_Image(), plain);

    // Both spellings: the exact one wins.
    fs::copy_file(folder.File("RPDODEF.XML"), folder.File("rpdodef.xml"));
    folder.Write("RPDODEF.XML", "<rpdodef><row cobid=\"0x1FF\" dimension=\"1\"/></rpdodef>");
    folder.Open();
    EXPECT_EQ(File_RPDO_Def, folder.File("rpdodef.xml"));
    EXPECT_EQ(Compiled_Image(), plain);
}

TEST(Write_EDS_File, AProjectFileInAnotherLetterCaseIsRead)
{
    const TProjectFolder folder("letter_case_eds");
    folder.Copy_Fixture("eds");
    const std::string out = folder.File("out.eds");
    Write_EDS_File(out, 1);
    const int rpdo = Num_RPDO, tpdo = Num_TPDO;
    const size_t objects = SDO_Index_List.size();
    ASSERT_GT(rpdo, 0);
    ASSERT_GT(tpdo, 0);
    ASSERT_GT(objects, 0u);
    for (const char* file : {"rpdodef.xml", "Transmit_Pdo.xml", "sdo_server.xml"})
        fs::rename(folder.File(file), folder.File(UpperCase(file)));
    Write_EDS_File(out, 1);
    EXPECT_EQ(Num_RPDO, rpdo);
    EXPECT_EQ(Num_TPDO, tpdo);
    EXPECT_EQ(SDO_Index_List.size(), objects);
}

namespace {

// UTF-8 text as UTF-16 with a byte-order mark, or without one (the parser then knows it by its first '<').
std::string Utf16(const std::string& text, bool bigEndian, bool mark)
{
    std::string out;
    const auto put = [&](char16_t c) {
        out += static_cast<char>(bigEndian ? c >> 8 : c & 0xFF);
        out += static_cast<char>(bigEndian ? c & 0xFF : c >> 8);
    };
    if (mark) put(0xFEFF);
    for (const char16_t c : Utf8ToUtf16(text)) put(c);
    return out;
}

// A receive PDO file whose second line holds a row of `count` attributes named with U+3E00 (its UTF-16 form
// holds the byte '>').
std::string Rpdo_Flood(int count, const std::string& declaration = "")
{
    std::string text = declaration + "<rpdodef>\r\n<row";
    for (int i = 0; i < count; ++i) text += Format(" a\xE3\xB8\x80%d=\"%d\"", i, i);
    return text + "/></rpdodef>";
}

}  // namespace

// An attribute flood in a file of another encoding than UTF-8 is refused as in UTF-8, before the parser sees it
// (it would compare 20,000 attributes with each other); ISO-2022-JP, whose bytes below 0x80 are not ASCII, is
// refused by name. A UTF-16 file within the limit is read as its UTF-8 twin.
TEST(Compile_Project, AnAttributeFloodIsRefusedInEveryEncoding)
{
    const TDeadline deadline("compiling the attribute floods", std::chrono::seconds(120));
    const TProjectFolder folder("attribute_flood_encodings");
    folder.Copy_Fixture("typical");
    const std::vector<uint8_t> plain = Compiled_Image();
    const std::string original = ReadFileBytes(folder.File("rpdodef.xml"));
    const std::string error = folder.File("rpdodef.xml") +
                              ":2: an element with more than 64 attributes or namespace "
                              "declarations is refused";
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"UTF-16LE", Utf16(Rpdo_Flood(20000), false, true), error},
        {"UTF-16BE", Utf16(Rpdo_Flood(20000), true, false), error},
        {"ISO-2022-JP",
         "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><rpdodef>\r\n<row a\x1B$B>!\x1B(B=\"1\"/></rpdodef>",
         folder.File("rpdodef.xml") + ":1: the encoding \"ISO-2022-JP\" is refused in this file; it is read in UTF-8, "
                                      "UTF-16, UTF-32 or an encoding that keeps ASCII characters as they are"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("rpdodef.xml", c.bytes);
        try {
            Compile_Project();
            ADD_FAILURE() << "compiled";
        } catch (const EXmlParseError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(Bank_Length, 0);
    }
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "UTF-16BE" : "UTF-16LE");
        folder.Write("rpdodef.xml", Utf16(With_Attributes(original, 64, false), bigEndian, !bigEndian));
        EXPECT_EQ(Compiled_Image(), plain);
    }
}

namespace {

// Runs a tool's work on `folder` as the tool's main does; answers its exit code.
int Run_Tool(const std::string& folder, const std::function<void()>& work)
{
    std::string arg0 = "tool", arg1 = folder;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    return Run_Project_Tool(2, argv, 2, "tool FOLDER", work);
}

// What happens to the project folder between the first and the second file read.
const struct {
    const char* name;
    std::function<void(const std::string& folder)> change;
} Folder_Changes[] = {
    {"renamed", [](const std::string& f) { fs::rename(f, f + "-moved"); }},
    {"removed", [](const std::string& f) { fs::remove_all(f); }},
    {"replaced by a copy",
     [](const std::string& f) {
         fs::rename(f, f + "-moved");
         fs::copy(f + "-moved", f);
     }},
};

// The first file read of the step runs `change` on the folder, once.
class TChangeAfterFirstRead {
public:
    TChangeAfterFirstRead(const std::string& folder, const std::function<void(const std::string&)>& change)
    {
        After_Project_File_Load = [folder, change, done = false](const std::string&) mutable {
            if (!std::exchange(done, true)) change(folder);
        };
    }
    ~TChangeAfterFirstRead() { After_Project_File_Load = nullptr; }
};

std::string Changed_Folder_Error(const std::string& folder)
{
    return "Project folder \"" + folder + "\" was removed, renamed or replaced while it was read; nothing is written.";
}

std::string Written_Into_Folder_Read_Error(const std::string& folder)
{
    return "Project folder \"" + folder +
           "\" was removed, renamed or replaced while it was read; bin/bank.bin was written into the folder as it was "
           "read, not into the folder now at its name.";
}

}  // namespace

// A project folder removed, renamed or replaced while the compile or the EDS export reads it: the step ends with
// the error naming the folder (the tools exit 1) and writes nothing, neither in the folder read nor in the one
// now at its name.
TEST(ProjectFolderHold, AFolderChangedDuringAStepIsAnErrorAndNothingIsWritten)
{
    const struct {
        const char* name;
        const char* fixture;
        std::function<void(const TProjectFolder&)> work;
        std::function<std::string(const std::string& folder)> output;
    } steps[] = {
        {"compile", "typical",
         [](const TProjectFolder&) {
             Compile_Project();
             Save_Bank_File();
         },
         [](const std::string& f) { return f + "/bin/bank.bin"; }},
        {"EDS export", "eds", [](const TProjectFolder& f) { Write_EDS_File(f.File("out.eds"), 1); },
         [](const std::string& f) { return f + "/out.eds"; }},
    };
    for (const auto& step : steps) {
        for (const auto& change : Folder_Changes) {
            for (const bool tool : {false, true}) {
                SCOPED_TRACE(std::string(step.name) + ", folder " + change.name + (tool ? ", tool" : ""));
                const TProjectFolder folder("held_folder");
                fs::remove_all(folder.Path() + "-moved");
                folder.Copy_Fixture(step.fixture);
                const TChangeAfterFirstRead changing(folder.Path(), change.change);
                if (tool) {
                    EXPECT_EQ(Run_Tool(folder.Path(), [&] { step.work(folder); }), 1);
                } else {
                    try {
                        step.work(folder);
                        ADD_FAILURE() << "no error";
                    } catch (const EInOutError& e) {
                        EXPECT_EQ(e.Message(), Changed_Folder_Error(folder.Path()));
                    }
                }
                EXPECT_FALSE(fs::exists(step.output(folder.Path())));
                EXPECT_FALSE(fs::exists(step.output(folder.Path() + "-moved")));
            }
        }
    }
}

// Another folder takes the project's name after the last check, just before the image is written: the image goes
// into the folder that was read and the step still fails naming the folder (the update must not send what is at
// its name now), saying where the image went; the other folder's bin/ stays as it was, bank.bin byte for byte, or
// is not made.
TEST(ProjectFolderHold, AFolderTakingTheNameBeforeTheImageIsWrittenGetsNothing)
{
    for (const bool otherHasImage : {true, false}) {
        for (const bool tool : {false, true}) {
            SCOPED_TRACE(std::string(otherHasImage ? "other image" : "no bin in the other folder") +
                         (tool ? ", tool" : ""));
            const TProjectFolder folder("bank_folder_swap");
            const std::string path = folder.Path();
            fs::remove_all(path + "-other");
            fs::remove_all(path + "-read");
            folder.Copy_Fixture("typical");
            fs::create_directories(path + "-other");
            const std::string otherImage = "the other project's image";
            if (otherHasImage) {
                fs::create_directories(path + "-other/bin");
                Write_Text_File(path + "-other/bin/bank.bin", otherImage);
            }
            After_Bank_Folder_Check = [&] {
                fs::rename(path, path + "-read");
                fs::rename(path + "-other", path);
            };
            std::string message;
            if (tool) {
                EXPECT_EQ(Run_Tool(path, [&] {
                    Compile_Project();
                    Save_Bank_File();
                }),
                          1);
            } else {
                Compile_Project();
                try {
                    Save_Bank_File();
                } catch (const EInOutError& e) {
                    message = e.Message();
                }
                EXPECT_EQ(message, Written_Into_Folder_Read_Error(path));
            }
            After_Bank_Folder_Check = nullptr;
            if (otherHasImage)
                EXPECT_TRUE(ReadFileBytes(path + "/bin/bank.bin") == otherImage) << "the other image was replaced";
            else
                EXPECT_FALSE(fs::exists(path + "/bin"));
            EXPECT_EQ(FileSize(path + "-read/bin/bank.bin"), 67584) << "written into the folder read";
            fs::remove_all(path + "-read");
        }
    }
}

// A folder swapped away and back around the second read: every file still comes from the folder opened, so the
// image is the project's own and not a mix with the other folder's tables.
TEST(ProjectFolderHold, EveryFileComesFromTheFolderOpened)
{
    const TProjectFolder folder("held_folder_swap");
    folder.Copy_Fixture("typical");
    const std::vector<uint8_t> plain = Compiled_Image();
    const std::string path = folder.Path();
    fs::remove_all(path + "-other");
    fs::remove_all(path + "-held");
    fs::create_directories(path + "-other");
    Write_Text_File(path + "-other/sdo.xml", "<sdo><row conf=\"1\" IndexA=\"7\"/></sdo>");
    int reads = 0;
    const TChangeAfterFirstRead swapping(path, [&](const std::string&) {});
    After_Project_File_Load = [&](const std::string&) {
        ++reads;
        // The other folder at the project's name after the first read (ParGen.xml), the project back after the
        // second (sdo.xml): a read by name would have taken the other folder's sdo.xml.
        if (reads == 1) {
            fs::rename(path, path + "-held");
            fs::rename(path + "-other", path);
        } else if (reads == 2) {
            fs::rename(path, path + "-other");
            fs::rename(path + "-held", path);
        }
    };
    Compile_Project();
    EXPECT_GT(reads, 5);
    EXPECT_EQ(std::vector<uint8_t>(Bank_Image.begin(), Bank_Image.begin() + Bank_Length), plain);
}

// A project named with a bidirectional control and a line break: every error naming its files or its folder shows
// them escaped, so the message reads as one line in its order.
TEST(ProjectFolderHold, ErrorsShowTheProjectPathEscaped)
{
    const std::string name = std::string("bidi\xE2\x80\xAE") + "evil\nname";  // U+202E, a line break
    const struct {
        const char* name;
        const char* fixture;
        std::function<void(const TProjectFolder&)> prepare;
        std::function<void(const TProjectFolder&)> step;
    } cases[] = {
        {"malformed XML", "typical", [](const TProjectFolder& f) { f.Write("sdo.xml", "<sdo><row"); },
         [](const TProjectFolder&) { Compile_Project(); }},
        {"attribute flood", "typical",
         [](const TProjectFolder& f) {
             f.Write("sdo.xml", With_Attributes(ReadFileBytes(f.File("sdo.xml")), 65, false));
         },
         [](const TProjectFolder&) { Compile_Project(); }},
        {"table over capacity", "typical",
         [](const TProjectFolder& f) { f.Write_Files(Capacity_Project_Files("NodeGuard.xml")); },
         [](const TProjectFolder&) { Compile_Project(); }},
        {"EDS value out of range", "eds",
         [](const TProjectFolder& f) {
             f.Write("Transmit_Pdo.xml", "<Trasmit_PDO><row COB-ID=\"70000\" Dimension=\"1\"/></Trasmit_PDO>");
         },
         [](const TProjectFolder& f) { Write_EDS_File(f.File("out.eds"), 1); }},
        {"folder renamed", "typical", [](const TProjectFolder&) {},
         [](const TProjectFolder& f) {
             const TChangeAfterFirstRead changing(f.Path(), Folder_Changes[0].change);
             Compile_Project();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TProjectFolder folder(name);
        fs::remove_all(folder.Path() + "-moved");
        folder.Copy_Fixture(c.fixture);
        c.prepare(folder);
        std::string message;
        try {
            c.step(folder);
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_NE(message.find("bidi\\u202Eevil\\nname"), std::string::npos) << message;
        EXPECT_EQ(message.find("\xE2\x80\xAE"), std::string::npos) << message;
        EXPECT_TRUE(std::none_of(message.begin(), message.end(), [](char ch) { return ch >= 0 && ch < 0x20; }))
            << message;
        fs::remove_all(folder.Path() + "-moved");
    }
}
