// Project files as the compile and the EDS export find and read them: an element with more attributes than any
// file of ours holds is refused before the parse, and a file copied in under another letter case is the
// project's file.
#include "model/ModelTestSupport.h"
#include "model/ProjectXml.h"
#include "model/UEds.h"
#include "model/USaveBincc.h"
#include "platform/xml/XmlDoc.h"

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
