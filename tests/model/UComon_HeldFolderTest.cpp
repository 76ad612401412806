// The open project's folder, held from when it is opened: a folder or a link a member put at its name since is
// refused by the compile and the EDS export, and nothing is written into it nor into the folder that was opened;
// only the user's own or root's link opens a project.
#include "model/ModelTestSupport.h"
#include "model/UEds.h"
#include "model/USaveBincc.h"
#include "LinkRefusals.h"
#include "ReplacedProject.h"

#include <cstdio>
#include <functional>

using namespace model_test;

namespace {

class THeldProjectFolder : public SharedFolderTest {
protected:
    THeldProjectFolder() : SharedFolderTest("held-project") {}
    void TearDown() override
    {
        Hold_Project_Folder("");
        Project_Dir.clear();
        Project_Name.clear();
    }
};

// "done", or the message of what the step raised.
std::string Said(const std::function<void()>& step)
{
    try {
        step();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "done";
}

}  // namespace

TEST_F(THeldProjectFolder, AFolderPutAtItsNameSinceItWasOpenedIsRefusedAndGetsNothing)
{
    for (const TReplacement how : {TReplacement::MembersFolder, TReplacement::MembersLink}) {
        SCOPED_TRACE(ReplacementName(how));
        const TProjectFolder project(how == TReplacement::MembersFolder ? "folder" : "link", FDir);
        project.Copy_Fixture("eds");
        Hold_Project_Folder(project.Path());
        ASSERT_EQ(Said([] {
                      Compile_Project();
                      Save_Bank_File();
                  }),
                  "done");
        const std::string image = ReadFileBytes(project.Bank_File());
        ASSERT_EQ(Said([] { Compile_Project(); }), "done");
        ASSERT_EQ(ReplaceAsMember(project.Path(), how), "");
        EXPECT_FALSE(Project_Folder_Unchanged());

        const std::string refused = "Project folder \"" + project.Path() +
                                    "\" was removed, renamed or replaced since it was opened; nothing is written.";
        EXPECT_EQ(Said([] { Save_Bank_File(); }), refused) << "the image compiled before";
        EXPECT_EQ(Said([] { Compile_Project(); }), refused);
        EXPECT_EQ(Said([&] { Write_EDS_File(FDir + "/out.eds", 1); }), refused);
        const std::string members = how == TReplacement::MembersFolder ? project.Path() : Members_Own(project.Path());
        EXPECT_EQ(Entries(members), std::vector<std::string>{"mine"});
        EXPECT_EQ(ReadFileBytes(Moved_Aside(project.Path()) + "/bin/bank.bin"), image);
        EXPECT_FALSE(FileExists(FDir + "/out.eds"));
    }
}

TEST_F(THeldProjectFolder, OnlyTheUsersOwnOrRootsLinkOpensAProject)
{
    const std::string real = FDir + "/real", roots = FDir + "/roots", members = FDir + "/members";
    ASSERT_TRUE(CreateDir(real));
    ASSERT_EQ(::symlink(real.c_str(), roots.c_str()), 0);
    ASSERT_EQ(As(Member, MemberGroup, InStaff,
                 [&] { return std::string(::symlink(real.c_str(), members.c_str()) == 0 ? "" : "no link"); }),
              "");

    Hold_Project_Folder(roots);
    Project_Dir = roots;
    EXPECT_TRUE(Project_Folder_Unchanged());
    EXPECT_EQ(Said([&] { Hold_Project_Folder(members); }),
              "Cannot open folder \"" + members + "\". " + OthersLink("It"));
    EXPECT_TRUE(Project_Folder_Unchanged()) << "the folder held before stays held";
    Project_Dir = members;
    EXPECT_FALSE(Project_Folder_Unchanged());
}

// The folder opened, moved aside and named again through a link at the project's name: the user's own (or root's)
// link still leads to the folder held; a member's does not count, as it may be pointed elsewhere at any moment.
TEST_F(THeldProjectFolder, TheFolderHeldReachedAgainThroughALinkCountsOnlyThroughOneThatMayBeFollowed)
{
    const std::string project = FDir + "/P", away = FDir + "/P.away";
    ASSERT_TRUE(CreateDir(project));
    Hold_Project_Folder(project);
    Project_Dir = project;
    ASSERT_EQ(::rename(project.c_str(), away.c_str()), 0);
    ASSERT_EQ(::symlink(away.c_str(), project.c_str()), 0);
    EXPECT_TRUE(Project_Folder_Unchanged()) << "root's own link";
    ASSERT_EQ(::unlink(project.c_str()), 0);
    ASSERT_EQ(As(Member, MemberGroup, InStaff,
                 [&] { return std::string(::symlink(away.c_str(), project.c_str()) == 0 ? "" : "no link"); }),
              "");
    EXPECT_FALSE(Project_Folder_Unchanged()) << "a member's link";
}

// A member who may write a shared project puts their link at one of its table files, leading to the same file of a
// project of root's kept in a 0700 folder: root's compile and EDS export refuse it naming the link, and nothing of
// root's file comes into what they write. Root's own link at the file is read.
TEST_F(THeldProjectFolder, AMembersLinkAtAProjectFileIsReadByNoStep)
{
    const std::string kept = FPassable.File("kept");
    ASSERT_TRUE(CreateDir(kept));
    ASSERT_EQ(::chmod(kept.c_str(), 0700), 0);
    const TProjectFolder roots("roots", kept);
    roots.Copy_Fixture("eds");
    roots.Write("sdo_server.xml", R"(<SDO_Server><row Address="100" HiWord="1" LoWord="2" R_W="ReadWrite" )"
                                  R"(Index="0x2345" SubIndex="1" nByte="2" Mnemonic="Kept"/></SDO_Server>)");
    const TProjectFolder project("P", FDir);
    project.Copy_Fixture("eds");
    ASSERT_EQ(::chown(project.Path().c_str(), 0, Staff), 0);
    ASSERT_EQ(::chmod(project.Path().c_str(), 0775), 0);
    const std::string file = project.File("sdo_server.xml"), eds = FDir + "/out.eds";
    ASSERT_EQ(As(Member, MemberGroup, InStaff, [&] {
                  return std::string(::unlink(file.c_str()) == 0 &&
                                             ::symlink(roots.File("sdo_server.xml").c_str(), file.c_str()) == 0
                                         ? ""
                                         : "no link");
              }),
              "");
    Hold_Project_Folder(project.Path());
    project.Open();

    const std::string refused = "Cannot open file \"" + file + "\". " + OthersLink("It");
    EXPECT_EQ(Said([] {
                  Compile_Project();
                  Save_Bank_File();
              }),
              refused);
    EXPECT_EQ(Said([&] { Write_EDS_File(eds, 1); }), refused);
    EXPECT_FALSE(FileExists(project.Bank_File()));
    EXPECT_FALSE(FileExists(eds));

    // Root's own link in its place is followed.
    ASSERT_EQ(::unlink(file.c_str()), 0);
    ASSERT_EQ(::symlink(roots.File("sdo_server.xml").c_str(), file.c_str()), 0);
    ASSERT_EQ(Said([&] { Write_EDS_File(eds, 1); }), "done");
    EXPECT_NE(ReadFileBytes(eds).find("[2345]"), std::string::npos);
}
