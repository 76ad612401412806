// The project state's file paths.
#include "model/UComon.h"

#include <gtest/gtest.h>

// Set_Files joins Project_Dir, a slash and one fixed name for each of the ten paths. The table
// below holds references to those globals, so every check reads the values of the latest call.
TEST(Set_Files, EveryPathFollowsTheProjectFolder)
{
    Project_Dir = "/data/PROJECTS/line 4";
    Set_Files();
    // References rather than copies let this one table be checked again after each later Set_Files
    // call.
    const struct { const std::string& path; const char* name; } cases[] = {
        {File_ParGen, "ParGen.xml"}, {File_SDO_Client, "sdo.xml"}, {File_SDO_Server, "sdo_server.xml"},
        {File_EMCY_Def, "emcydef.xml"}, {File_EMCY_Word, "emcyword.xml"}, {File_RPDO_Def, "rpdodef.xml"},
        {File_SDO_PDO, "sdopdo.xml"}, {File_Transmit_PDO, "Transmit_Pdo.xml"},
        {File_Transmit_PDO_Define, "Transmit_PDO_Define.xml"}, {File_NodeGuard, "NodeGuard.xml"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.path, std::string("/data/PROJECTS/line 4/") + c.name);

    // Another project replaces all ten; none keeps the old folder.
    Project_Dir = "/data/PROJECTS/other";
    Set_Files();
    for (const auto& c : cases) EXPECT_EQ(c.path, std::string("/data/PROJECTS/other/") + c.name);

    // With an empty folder the slash is still added, so "ParGen.xml" becomes "/ParGen.xml" and not
    // a bare name.
    Project_Dir.clear();
    Set_Files();
    for (const auto& c : cases) EXPECT_EQ(c.path, std::string("/") + c.name) << "no project: bare names";
}

TEST(Const_Model_Code, IdentifiesTheProduct)
{
    EXPECT_STREQ(Const_Model_Code, "RI41937");
    EXPECT_STREQ(Const_Model_Desc, "RORozad / Iziruz Izezu - Dareviriv");
}
