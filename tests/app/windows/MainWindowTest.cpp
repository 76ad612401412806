// The main window: start-up, the step buttons, the project steps, the compile and update hand-off, the EDS
// export and the links; pictures in test-output/corvane/.
#include "CorvaneFixture.h"

#include "../AccessibleChecks.h"
#include "FileAccess.h"
#include "FolderEntries.h"
#include "LinkRefusals.h"
#include "PassableFolder.h"
#include "platform/rtl/SharedFolder.h"

#include "app/EditorWindows.h"
#include "app/UBoot.h"
#include "app/UBootCAN.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/data/LangTexts.h"
#include "canupdate/button/LbButton.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <grp.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <cstring>
#include <iterator>
#include <unistd.h>

using namespace corvane_test;

namespace {

using TMainWindow = TCorvaneTest;

TFTessaraneFirmWare* Main() { return FTessaraneFirmWare; }

// New with `name` through the dialog; the first message it showed, or "" where it showed none.
struct TNewDialog : TCorvaneTest {
    static std::string Says(const std::string& name)
    {
        TestHarness::TDialogScript script;
        WithModal(FNew_Project, [&] { Click(Main()->Btn_New); },
                  [&] {
                      FNew_Project->E_New_Proj->SetText(name);
                      Click(FNew_Project->Btn_OK);
                      if (FNew_Project->Modal()) FNew_Project->SetModalResult(mrCancel);
                  });
        return script.Requests().empty() ? std::string() : script.Requests()[0].Text;
    }
};

}  // namespace

TEST_F(TMainWindow, FirstStartCreatesTheFoldersAndShowsNoProject)
{
    TFTessaraneFirmWare* f = Main();
    for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"}) EXPECT_TRUE(fs::is_directory(Dir + "/" + folder));
    TestHarness::ShowAndActivate(f);
    EXPECT_EQ(f->Caption(), "Quorvel - Configurator RI41937 - CANopen / Modbus Slave ");
    EXPECT_EQ(f->ClientWidth(), 694);
    EXPECT_EQ(f->ClientHeight(), 616);
    EXPECT_EQ(f->L_SW_Code->Caption(), "RI41937");
    EXPECT_EQ(f->L_SW_Desc->Caption(), "RORozad / Iziruz Izezu - Dareviriv");
    EXPECT_EQ(f->L_Name_Conf->Caption(), "None Configuration Opened ");
    EXPECT_EQ(f->L_Name_Conf_L2->Caption(), "Use Step1 to open or create new configuration");
    EXPECT_EQ(f->Btn_CreateBin->Caption(), "Update by CAN");
    EXPECT_EQ(f->Btn_CreateBin2->Caption(), "Update by USB");
    EXPECT_EQ(f->L_Step[8]->Caption(), "Step 9");
    EXPECT_EQ(f->Btn_Opz->Hint(), "Options");
    EXPECT_EQ(Language_Name, "English");
    EXPECT_FALSE(f->Timer_Update->Enabled());
    EXPECT_FALSE(f->LL_Update->Visible());
    EXPECT_EQ(Project_Dir, "");
    EXPECT_EQ(File_ParGen, "/ParGen.xml");
    // Places from the layout: the step buttons' columns and rows, the corner buttons, the frame.
    EXPECT_EQ(f->Btn_SDO_Server->BoundsRect(), Rect(258, 200, 428, 236));
    EXPECT_EQ(f->Btn_CreateBin->BoundsRect(), Rect(80, 464, 250, 500));
    EXPECT_EQ(f->Btn_Close->BoundsRect(), Rect(632, 8, 682, 58));
    EXPECT_EQ(f->Shape2->BoundsRect(), Rect(80, 70, 428, 106));
    EXPECT_EQ(f->L_Step[8]->Top(), 480);
    TestHarness::SaveToPng(f, Picture("main-window-no-project"));

    // A double click on the background tells the window's outer height.
    TestHarness::TDialogScript script;
    TestHarness::DoubleClick(f, 600, 300);
    TestHarness::ProcessEvents();
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Text, IntToStr(f->Height()));
}

TEST_F(TMainWindow, ProjectStepsRefuseWithoutAProjectAndOpenNothing)
{
    TFTessaraneFirmWare* f = Main();
    TestHarness::ShowAndActivate(f);
    for (TLbButton* b : {f->Btn_Prm_Gen, f->Btn_SDO_Client, f->Btn_SDO_Server, f->Btn_EMCY_Rec, f->Btn_EMCY_Def,
                         f->Btn_PDO_Rec, f->Btn_PDO_Rec_Def, f->Btn_PDO_Tra, f->Btn_PDO_Tra_Def, f->Btn_NodeGuard,
                         f->Btn_EDS_File, f->Btn_CreateBin, f->Btn_CreateBin2}) {
        SCOPED_TRACE(b->Caption());
        TestHarness::TDialogScript script;
        Click(b);
        ASSERT_EQ(script.Requests().size(), 1u);  // the error, and no save dialog or anything else
        EXPECT_EQ(script.Requests()[0].Text, "Error! Project not Valid");
        EXPECT_EQ(script.Requests()[0].Flags & MB_ICONMASK, MB_ICONERROR);
    }
    EXPECT_FALSE(fs::exists(Dir + "/PROJECTS/bin"));
}

namespace {

class TSavedProject : public TCorvaneTest {
protected:
    void Prepare() override
    {
        PutFile(Dir + "/Tessaran.xml",
                "<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj><lastipadd><ipaddress>10.1.2.3"
                "</ipaddress></lastipadd><lastlang><language>English</language></lastlang><lastinternet>"
                "<enable_internet>1</enable_internet><enable_update>1</enable_update></lastinternet></Conf_Settings>");
    }
};

}  // namespace

TEST_F(TSavedProject, AProjectWhoseFolderIsGoneIsNotOpenedButItsNameIsKept)
{
    TFTessaraneFirmWare* f = Main();
    EXPECT_EQ(Project_Dir, "");
    EXPECT_EQ(f->L_Name_Conf->Caption(), "None Configuration Opened ");
    EXPECT_EQ(Last_IP, "10.1.2.3");
    EXPECT_TRUE(f->Timer_Update->Enabled());
    EXPECT_EQ(f->Timer_Update->Interval(), 60000u);
    TCloseAction action = caFree;
    f->FormClose(f, action);
    EXPECT_NE(ReadFile(Dir + "/Tessaran.xml").find("<projectname>Gone</projectname>"), std::string::npos);
}

TEST_F(TMainWindow, NewProjectThroughTheDialogOpensItAndTheOpenDialogPreselectsIt)
{
    TFTessaraneFirmWare* f = Main();
    TestHarness::ShowAndActivate(f);
    bool shown = false;
    WithModal(FNew_Project, [&] { Click(f->Btn_New); },
              [&] {
                  shown = FNew_Project->Modal();
                  EXPECT_EQ(FNew_Project->ClientWidth(), 331);
                  EXPECT_EQ(FNew_Project->ClientHeight(), 162);
                  EXPECT_EQ(FNew_Project->ActiveControl(), FNew_Project->E_New_Proj);
                  Click(FNew_Project->E_New_Proj);
                  TestHarness::TypeText(FNew_Project->E_New_Proj, "Line 7");
                  TestHarness::SaveToPng(FNew_Project, Picture("new-project"));
                  TestHarness::PressKey(FNew_Project->E_New_Proj, VK_RETURN);  // Enter acts as OK
              });
    EXPECT_TRUE(shown);
    EXPECT_EQ(Project_Name, "Line 7");
    EXPECT_EQ(Project_Dir, Dir + "/PROJECTS/Line 7");
    EXPECT_TRUE(Project_Folder_Unchanged()) << "held from here on";
    EXPECT_TRUE(fs::is_directory(Project_Dir + "/bin"));
    EXPECT_EQ(File_NodeGuard, Project_Dir + "/NodeGuard.xml");
    EXPECT_EQ(f->L_Name_Conf->Caption(), "Opened Configuration of the Converter : ");
    EXPECT_EQ(f->L_Name_Conf_L2->Caption(), "Line 7");
    TestHarness::SaveToPng(f, Picture("main-window-project"));

    MakeProject("Alpha");
    MakeProject(".hidden");
    WithModal(FOpenConf, [&] { Click(f->Btn_Open); },
              [&] {
                  EXPECT_EQ(FOpenConf->ListBox1->Items()->Text(), "Alpha\r\nLine 7\r\n");
                  EXPECT_EQ(FOpenConf->ListBox1->ItemIndex(), 1);
                  TestHarness::SaveToPng(FOpenConf, Picture("open-project"));
                  TestHarness::Click(FOpenConf->ListBox1, 20, FOpenConf->ListBox1->ItemHeight() / 2);
                  Click(FOpenConf->Btn_OK);
              });
    EXPECT_EQ(Project_Name, "Alpha");
    EXPECT_EQ(f->L_Name_Conf_L2->Caption(), "Alpha");
    EXPECT_EQ(Held_Project_Folder()->Path(), Dir + "/PROJECTS/Alpha");
    EXPECT_TRUE(Project_Folder_Unchanged());
}

TEST_F(TMainWindow, NewProjectNamesThatCannotBeProjectsAreRefusedAndNothingIsCreated)
{
    MakeProject("Existing");
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"", "Error! Name Project is not valid"},
        {"a/b", "Error! Name project is not valid"},
        {"..", "Error! Name project is not valid"},
        {".", "Error! Name project is not valid"},
        {"..\\up", "Error! Name project is not valid"},
        {"C:x", "Error! Name project is not valid"},
        {"q\"uote", "Error! Name project is not valid"},
        {"star*", "Error! Name project is not valid"},
        {"pipe|", "Error! Name project is not valid"},
        {"tab\there", "Error! Name project is not valid"},
        {"Existing", "Error! Name project is not valid because directory already exists"},
        {"EXISTING", "Error! Name project is not valid because directory already exists"},
    };
    const auto before = std::distance(fs::directory_iterator(Dir + "/PROJECTS"), fs::directory_iterator());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHarness::TDialogScript script;
        WithModal(FNew_Project, [&] { FNew_Project->ShowModal(); },
                  [&] {
                      FNew_Project->E_New_Proj->SetText(c.name);
                      Click(FNew_Project->Btn_OK);
                      EXPECT_TRUE(FNew_Project->Modal());  // stays open
                      FNew_Project->SetModalResult(mrCancel);
                  });
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0].Text, c.error);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir + "/PROJECTS"), fs::directory_iterator()), before);
    EXPECT_FALSE(fs::exists(Dir + "/up"));
    EXPECT_EQ(Project_Dir, "");
}

// A colleague who puts a link, a folder or a file of theirs in place of the new project's folder, the moment it is
// made in a shared PROJECTS, gets no bin made through it or in it (the link here leads into a folder of root's): the
// project is not opened, and the reason says the folder was replaced. Root's own link there is followed, as root's
// links are.
TEST_F(TMainWindow, ANewProjectsBinIsMadeInTheFolderMadeNotThroughAColleaguesLink)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give the link to another user";
    enum TPut { Link, Folder, File };
    static std::string elsewhere;
    static uid_t owner = 0;
    static TPut put = Link;
    elsewhere = Dir + "/elsewhere";
    NewProjectMadeHook = [](const std::string& folder) {
        fs::rename(folder, folder + " (moved)");
        if (put == Folder) fs::create_directory(folder);
        else if (put == File) std::ofstream(folder) << "theirs";
        else fs::create_directory_symlink(elsewhere, folder);
        if (::lchown(folder.c_str(), owner, owner) != 0) ADD_FAILURE() << std::strerror(errno);
    };
    const TScopeExit unhook([] { NewProjectMadeHook = nullptr; });
    const struct {
        const char* name;
        uid_t owner;
        TPut put;
        bool opened;
    } cases[] = {{"a colleague's link", 65534, Link, false},
                 {"a colleague's folder", 65534, Folder, false},
                 {"a colleague's file", 65534, File, false},
                 {"root's own link", 0, Link, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(elsewhere);
        owner = c.owner;
        put = c.put;
        const std::string dir = Dir + "/PROJECTS/" + c.name;
        TestHarness::TDialogScript script;
        WithModal(FNew_Project, [&] { FNew_Project->ShowModal(); },
                  [&] {
                      FNew_Project->E_New_Proj->SetText(c.name);
                      Click(FNew_Project->Btn_OK);
                      if (FNew_Project->Modal()) FNew_Project->SetModalResult(mrCancel);
                  });
        EXPECT_EQ(fs::exists(elsewhere + "/bin"), c.opened);
        if (c.put == Folder) EXPECT_TRUE(fs::is_empty(dir));
        if (c.put == File) EXPECT_EQ(ReadFileBytes(dir), "theirs");
        if (c.put == Link) EXPECT_TRUE(fs::is_symlink(dir));
        EXPECT_TRUE(fs::is_empty(dir + " (moved)"));
        EXPECT_EQ(Project_Dir, c.opened ? dir : "");
        if (!c.opened) {
            ASSERT_EQ(script.Requests().size(), 1u);
            EXPECT_EQ(script.Requests()[0].Text, "Cannot open folder \"" + dir + "\". It was replaced while it was made.");
        }
        fs::remove_all(elsewhere);
    }
}

namespace {

// PROJECTS shared the usual way, in a folder every user may pass: root:staff 2775, its default ACL giving staff rwx.
class TSharedProjects : public TCorvaneTest {
protected:
    const TPassableFolder Passable{"shared-projects"};
    std::string Projects;

    void Prepare() override
    {
        if (::geteuid() != 0 || !Passable.Reason().empty()) return;
        Set_Program_Folder(Passable.Path());
        Projects = Passable.File("PROJECTS");
        if (!CreateDir(Projects) || ::chown(Projects.c_str(), 0, Staff) != 0 || ::chmod(Projects.c_str(), 02775) != 0 ||
            !Set_Acl("-d -m g:staff:rwx", Projects))
            Projects.clear();
    }
};

}  // namespace

// A member who moves the folder New has just made aside and puts an empty folder of their own at its name: New
// refuses, and leaves the member's folder as it is, theirs and empty.
TEST_F(TSharedProjects, NewLeavesAColleaguesFolderPutAtItsNameAsItIs)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to drop to a member";
    if (!Passable.Reason().empty()) GTEST_SKIP() << Passable.Reason();
    if (Projects.empty()) GTEST_SKIP() << "no setfacl, or no ACLs here";
    static std::string swapped;
    NewProjectMadeHook = [](const std::string& folder) {
        swapped = As(Member, MemberGroup, InStaff, [&] {
            if (::rename(folder.c_str(), (folder + " (moved)").c_str()) != 0) return std::string("not moved aside");
            return std::string(::mkdir(folder.c_str(), 0775) == 0 ? "" : "no folder made");
        });
    };
    const TScopeExit unhook([] { NewProjectMadeHook = nullptr; });
    const std::string dir = Projects + "/Q1";
    EXPECT_EQ(TNewDialog::Says("Q1"), "Cannot open folder \"" + dir + "\". It was replaced while it was made.");
    ASSERT_EQ(swapped, "");
    EXPECT_EQ(Project_Dir, "");
    struct stat st{};
    ASSERT_EQ(::lstat(dir.c_str(), &st), 0) << "the member's folder is still there";
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, Member);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{});
}

namespace {

// This process under a member's effective ids while it lives, so the window's steps run as that member; root's real
// and saved ids stay, to come back (Root() does so for a step of its own).
class TMemberHere {
public:
    TMemberHere() : FGroups(::getgroups(0, nullptr))
    {
        FGroups.resize(std::max<int>(0, ::getgroups(static_cast<int>(FGroups.size()), FGroups.data())));
        FOk = ::setgroups(InStaff.size(), InStaff.data()) == 0 && ::setegid(MemberGroup) == 0 && ::seteuid(Member) == 0;
    }
    ~TMemberHere()
    {
        if (::seteuid(0) != 0 || ::setegid(0) != 0 || ::setgroups(FGroups.size(), FGroups.data()) != 0)
            std::abort();  // every later test would run with the member's rights
    }
    bool Ok() const { return FOk; }
    static std::string Root(const std::function<std::string()>& step)
    {
        if (::seteuid(0) != 0) return "not root again";
        const std::string said = step();
        return ::seteuid(Member) == 0 ? said : "not the member again";
    }

private:
    std::vector<gid_t> FGroups;
    bool FOk = false;
};

// New of "Q1" as a member, where a colleague (root's rights here) moves the folder New has just made aside to
// "Q1 (moved)" and `put` puts something of theirs at its name: what New said, or why the swap failed.
std::string MembersNewReplacedBy(std::string (*put)(const std::string& folder))
{
    static std::string (*putAtName)(const std::string&);
    static std::string swapped;
    putAtName = put;
    swapped = "not swapped";
    NewProjectMadeHook = [](const std::string& folder) {
        swapped = TMemberHere::Root([&] {
            if (::rename(folder.c_str(), (folder + " (moved)").c_str()) != 0) return std::string("not moved aside");
            return putAtName(folder);
        });
    };
    const TScopeExit unhook([] { NewProjectMadeHook = nullptr; });
    const TMemberHere member;
    if (!member.Ok()) return std::string("not the member: ") + std::strerror(errno);
    const std::string said = TNewDialog::Says("Q1");
    return swapped.empty() ? said : swapped;
}

}  // namespace

// A member's New, where a colleague puts a folder of their own that the member may not write at its name: New says
// its folder was replaced (not that the folder cannot be written, as the member's bin there would), and leaves the
// colleague's folder as it is.
TEST_F(TSharedProjects, AMembersNewSaysAColleaguesFolderItMayNotWriteReplacedItsOwn)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run as a member";
    if (!Passable.Reason().empty()) GTEST_SKIP() << Passable.Reason();
    if (Projects.empty()) GTEST_SKIP() << "no setfacl, or no ACLs here";
    const std::string dir = Projects + "/Q1";
    EXPECT_EQ(MembersNewReplacedBy([](const std::string& folder) {
                  // 0755 also masks the staff entry of the default ACL: the member may not write it.
                  if (::mkdir(folder.c_str(), 0755) != 0 || ::chown(folder.c_str(), OtherMember, OtherGroup) != 0 ||
                      ::chmod(folder.c_str(), 0755) != 0)
                      return std::string("no folder made");
                  return std::string();
              }),
              "Cannot open folder \"" + dir + "\". It was replaced while it was made.");
    EXPECT_EQ(Project_Dir, "");
    struct stat st{};
    ASSERT_EQ(::lstat(dir.c_str(), &st), 0) << "the colleague's folder is still there";
    EXPECT_EQ(st.st_uid, OtherMember);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_empty(dir + " (moved)"));
}

// A member's New, where a colleague moves the folder just made aside and puts a link of theirs at its name: New says
// its folder was replaced (not that the link is refused, as for a project to copy), and the link, the folder it
// names and the folder moved aside stay as they were.
TEST_F(TSharedProjects, AMembersNewSaysAColleaguesLinkAtItsNameReplacedItsFolderAndLeavesIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run as a member";
    if (!Passable.Reason().empty()) GTEST_SKIP() << Passable.Reason();
    if (Projects.empty()) GTEST_SKIP() << "no setfacl, or no ACLs here";
    static std::string theirs;
    theirs = Passable.File("theirs");
    ASSERT_TRUE(CreateDir(theirs));
    std::ofstream(theirs + "/notes.txt") << "theirs";
    ASSERT_EQ(::chown(theirs.c_str(), OtherMember, OtherGroup), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0777), 0) << "a bin would be made there, were the link followed";
    const std::string dir = Projects + "/Q1";
    EXPECT_EQ(MembersNewReplacedBy([](const std::string& folder) {
                  if (::symlink(theirs.c_str(), folder.c_str()) != 0 ||
                      ::lchown(folder.c_str(), OtherMember, OtherGroup) != 0)
                      return std::string("no link made");
                  return std::string();
              }),
              "Cannot open folder \"" + dir + "\". It was replaced while it was made.");
    EXPECT_EQ(Project_Dir, "");
    struct stat st{};
    ASSERT_EQ(::lstat(dir.c_str(), &st), 0) << "the colleague's link is still there";
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(st.st_uid, OtherMember);
    EXPECT_EQ(fs::read_symlink(dir).string(), theirs);
    EXPECT_EQ(Entries(theirs), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(ReadFileBytes(theirs + "/notes.txt"), "theirs");
    EXPECT_TRUE(fs::is_empty(dir + " (moved)"));
    EXPECT_EQ(Entries(Projects), (std::vector<std::string>{"Q1", "Q1 (moved)"}));
}

// The settings saved at close, where a colleague put a link of theirs in place of the program's folder while corvane
// ran: nothing is written through the link, and the box advises replacing it with the folder it names.
TEST_F(TMainWindow, TheSettingsSavedThroughAColleaguesLinkAtTheProgramFolderAdviseReplacingIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give the link to another user";
    const std::string moved = Dir + " (moved)";
    fs::remove_all(moved);
    fs::rename(Dir, moved);
    fs::create_directory_symlink(moved, Dir);
    const TScopeExit restore([&] {
        fs::remove(Dir);
        fs::rename(moved, Dir);
    });
    ASSERT_EQ(::lchown(Dir.c_str(), 65534, 65534), 0) << std::strerror(errno);
    TestHarness::TDialogScript script;
    TCloseAction action = caFree;
    Main()->FormClose(nullptr, action);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Text,
              "Cannot create file \"" + Dir + "/Tessaran.xml\". " + OthersLinkInAProject("\"" + Dir + "\"", true));
    EXPECT_FALSE(fs::exists(moved + "/Tessaran.xml"));
}

// On a share that reports one owner for every file (a CIFS share mounted with uid=, NFS mapping root to nobody) the
// folder New has just made is not reported as the user's; it is the new project's all the same, as its bin is
// reported with the same owner.
TEST_F(TMainWindow, NewWorksWhereTheFileSystemReportsAFixedOwner)
{
    NewProjectOwnerHook = [](uid_t) { return static_cast<uid_t>(4242); };
    const TScopeExit unhook([] { NewProjectOwnerHook = nullptr; });
    ASSERT_NE(::geteuid(), 4242u);
    EXPECT_EQ(TNewDialog::Says("Shared"), "");
    EXPECT_EQ(Project_Dir, Dir + "/PROJECTS/Shared");
    EXPECT_TRUE(Project_Folder_Unchanged());
    EXPECT_TRUE(fs::is_directory(Project_Dir + "/bin"));
}

// A New that fails once its folder is made (here a PROJECTS with no room for the bin) says why and removes what it
// made, so the retry, with room again, makes the project under the same name.
TEST_F(TMainWindow, ANewThatFailsAfterMakingItsFolderLeavesNoFolder)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to mount a small file system";
    const std::string projects = Dir + "/PROJECTS";
    // Room for the folder's own root and one more entry: the project's folder, not its bin.
    if (::mount("corvane-test", projects.c_str(), "tmpfs", 0, "nr_inodes=2,size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
    const TScopeExit unmount([&] {
        Hold_Project_Folder(std::string());
        ::umount2(projects.c_str(), MNT_DETACH);
    });
    EXPECT_EQ(TNewDialog::Says("Q1"), "Cannot create folder \"" + projects + "/Q1/bin\". " + SysErrorMessage(ENOSPC));
    EXPECT_EQ(Project_Dir, "");
    EXPECT_TRUE(fs::is_empty(projects));

    ASSERT_EQ(::mount("corvane-test", projects.c_str(), "tmpfs", MS_REMOUNT, "nr_inodes=16,size=64k"), 0);
    EXPECT_EQ(TNewDialog::Says("Q1"), "");
    EXPECT_EQ(Project_Dir, projects + "/Q1");
    EXPECT_TRUE(fs::is_directory(Project_Dir + "/bin"));
}

TEST_F(TMainWindow, OpeningChecksTheFolderAndAnEmptyListLeavesNoProject)
{
    TFTessaraneFirmWare* f = Main();
    // Nothing listed: OK acts as Cancel.
    WithModal(FOpenConf, [&] { Click(f->Btn_Open); }, [&] { Click(FOpenConf->Btn_OK); });
    EXPECT_EQ(Project_Dir, "");
    EXPECT_EQ(f->L_Name_Conf_L2->Caption(), "Use Step1 to open or create new configuration");

    // A folder removed while the list was shown is not opened.
    const std::string gone = MakeProject("Gone");
    TestHarness::TDialogScript script;
    WithModal(FOpenConf, [&] { Click(f->Btn_Open); },
              [&] {
                  fs::remove_all(gone);
                  Click(FOpenConf->Btn_OK);
              });
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Text, "Error! Project not Valid");
    EXPECT_EQ(Project_Dir, "");
}

// The list offers folders, and links only where they may be followed: the user's own (and root's), never another
// user's. Such a link put at the chosen name while the list was shown is refused, naming it, and opens nothing.
TEST_F(TMainWindow, TheProjectListOffersOnlyLinksThatMayBeFollowed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a link to another user";
    TFTessaraneFirmWare* f = Main();
    const std::string projects = Dir + "/PROJECTS", elsewhere = Dir + "/elsewhere";
    const auto members_link = [&](const std::string& name) {
        fs::create_directory_symlink(elsewhere, projects + "/" + name);
        ASSERT_EQ(::lchown((projects + "/" + name).c_str(), 65534, 65534), 0);
    };
    MakeProject("Alpha");
    fs::create_directories(elsewhere + "/bin");
    fs::create_directory_symlink(elsewhere, projects + "/Own link");
    members_link("Member's link");
    PutFile(projects + "/a file", "x");
    TestHarness::TDialogScript script;
    WithModal(FOpenConf, [&] { Click(f->Btn_Open); },
              [&] {
                  EXPECT_EQ(FOpenConf->ListBox1->Items()->Text(), "Alpha\r\nOwn link\r\n");
                  EXPECT_EQ(FOpenConf->Name_Conf, "Alpha");
                  fs::rename(projects + "/Alpha", Dir + "/Alpha away");
                  members_link("Alpha");
                  Click(FOpenConf->Btn_OK);
              });
    // The colleague's link passed over is named once, as the list is shown; the one put at the chosen name since
    // is refused at OK.
    ASSERT_EQ(script.Requests().size(), 2u);
    EXPECT_EQ(script.Requests()[0].Text, "Not listed: " + OthersLinkInCorvane("\"" + projects + "/Member's link\""));
    const std::string link = projects + "/Alpha";
    EXPECT_EQ(script.Requests()[1].Text,
              "Cannot open folder \"" + link + "\". " + OthersLinkInCorvane("It"));
    EXPECT_EQ(Project_Dir, "");
    EXPECT_EQ(Entries(elsewhere), std::vector<std::string>{"bin"});
}

namespace {

// A colleague's link in place of the saved project's folder.
class TSavedLink : public TCorvaneTest {
protected:
    std::unique_ptr<TestHarness::TDialogScript> Script;  // the boxes shown from start-up on
    std::string Linked = "/PROJECTS/Linked";  // the link, in Dir: the project's folder, or PROJECTS

    void Prepare() override
    {
        Script = std::make_unique<TestHarness::TDialogScript>();
        const bool projects = Linked == "/PROJECTS";
        fs::create_directories(Dir + (projects ? "/elsewhere/Linked/bin" : "/elsewhere/bin"));
        fs::create_directories(Dir + ExtractFileDir(Linked));
        fs::create_directory_symlink(Dir + "/elsewhere", Dir + Linked);
        if (::geteuid() == 0) ::lchown((Dir + Linked).c_str(), 65534, 65534);
        PutFile(Dir + "/Tessaran.xml", "<Conf_Settings><lastproj><projectname>Linked</projectname></lastproj>"
                                       "</Conf_Settings>");
    }
};

}  // namespace

TEST_F(TSavedLink, AColleaguesLinkAsTheSavedProjectOpensNone)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a link to another user";
    EXPECT_EQ(Project_Dir, "");
    EXPECT_EQ(Main()->L_Name_Conf->Caption(), "None Configuration Opened ");
    // Said once, naming the link.
    ASSERT_EQ(Script->Requests().size(), 1u);
    EXPECT_EQ(Script->Requests()[0].Text,
              "The last project \"Linked\" is not opened: " + OthersLinkInCorvane("\"" + Dir + "/PROJECTS/Linked\""));
}

namespace {

// PROJECTS itself a colleague's link, to where the saved project is.
class TSavedProjectThroughALinkedProjects : public TSavedLink {
protected:
    TSavedProjectThroughALinkedProjects() { Linked = "/PROJECTS"; }
};

}  // namespace

// The link named is PROJECTS, on the way to the project: its owner is asked for a folder there, not for the
// project to be copied into it.
TEST_F(TSavedProjectThroughALinkedProjects, AColleaguesLinkAsTheProjectsFolderOpensNoneAskingForAFolder)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a link to another user";
    EXPECT_EQ(Project_Dir, "");
    ASSERT_EQ(Script->Requests().size(), 1u);
    EXPECT_EQ(Script->Requests()[0].Text,
              "The last project \"Linked\" is not opened: " + OthersLinkForAFolder("\"" + Dir + "/PROJECTS\""));
}

namespace {

// The user's own link in place of the saved project's folder, with a second name: anyone who may write PROJECTS
// may have given it that.
class TSavedLinkOfTwoNames : public TSavedLink {
protected:
    void Prepare() override
    {
        TSavedLink::Prepare();
        const std::string link = Dir + "/PROJECTS/Linked";
        if (::lchown(link.c_str(), ::geteuid(), ::getegid()) != 0 ||
            ::linkat(AT_FDCWD, link.c_str(), AT_FDCWD, (link + " 2").c_str(), 0) != 0)
            ADD_FAILURE() << std::strerror(errno);
    }
};

}  // namespace

TEST_F(TSavedLinkOfTwoNames, TheUsersOwnLinkOfTwoNamesAsTheSavedProjectOpensNone)
{
    EXPECT_EQ(Project_Dir, "");
    ASSERT_EQ(Script->Requests().size(), 1u);
    EXPECT_EQ(Script->Requests()[0].Text, "The last project \"Linked\" is not opened: " +
                                              LinkOfTwoNamesInCorvane("\"" + Dir + "/PROJECTS/Linked\"", true));
}

// PROJECTS itself a colleague's link: the list is empty and says why, once.
TEST_F(TMainWindow, AColleaguesLinkAsTheProjectsFolderListsNoneSayingWhy)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a link to another user";
    const std::string projects = Dir + "/PROJECTS", elsewhere = Dir + "/elsewhere";
    fs::remove_all(projects);
    fs::create_directories(elsewhere + "/Alpha/bin");
    fs::create_directories(elsewhere + "/Beta/bin");
    fs::create_directory_symlink(elsewhere, projects);
    ASSERT_EQ(::lchown(projects.c_str(), 65534, 65534), 0);
    TestHarness::TDialogScript script;
    WithModal(FOpenConf, [&] { Click(Main()->Btn_Open); },
              [&] {
                  EXPECT_EQ(FOpenConf->ListBox1->Items()->Count(), 0);
                  Click(FOpenConf->Btn_OK);
              });
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Text, "No project is listed: " + OthersLinkForAFolder("\"" + projects + "\""));
    EXPECT_EQ(Project_Dir, "");
}

// A New where PROJECTS itself is a colleague's link: the refusal names PROJECTS, as Open's does; the folder made at
// the new name was not replaced, so New does not say it was.
TEST_F(TMainWindow, ANewThroughAColleaguesLinkAsTheProjectsFolderNamesTheLink)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a link to another user";
    const std::string projects = Dir + "/PROJECTS", elsewhere = Dir + "/elsewhere";
    fs::remove_all(projects);
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, projects);
    ASSERT_EQ(::lchown(projects.c_str(), 65534, 65534), 0);
    EXPECT_EQ(TNewDialog::Says("Q1"),
              "Cannot open folder \"" + projects + "/Q1\". " + OthersLinkForAFolder("\"" + projects + "\""));
    EXPECT_EQ(Project_Dir, "");
    EXPECT_FALSE(fs::exists(elsewhere + "/Q1/bin"));
}

namespace {

// A project open, with the compile's inputs absent: every table at its defaults.
class TOpenProject : public TCorvaneTest {
protected:
    void Prepare() override
    {
        MakeProject("P 1");
        PutFile(Dir + "/Tessaran.xml", "<Conf_Settings><lastproj><projectname>P 1</projectname></lastproj>"
                                       "</Conf_Settings>");
    }
};

}  // namespace

TEST_F(TOpenProject, UpdateCompilesFirstAndAnImageThatCannotBeWrittenOpensNoDialog)
{
    TFTessaraneFirmWare* f = Main();
    ASSERT_EQ(Project_Dir, Dir + "/PROJECTS/P 1");
    // The bin folder is a file: no image can be written.
    fs::remove_all(Project_Dir + "/bin");
    PutFile(Project_Dir + "/bin", "not a folder");
    {
        TestHarness::TDialogScript script;
        bool opened = false;
        WithModal(FBootCAN, [&] { Click(f->Btn_CreateBin); }, [&] { opened = FBootCAN->Modal(); });
        EXPECT_FALSE(opened);
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_NE(script.Requests()[0].Text.find("P 1/bin"), std::string::npos) << script.Requests()[0].Text;
    }
    // A missing bin folder is made; Cancel in the dialog still leaves the fresh image.
    fs::remove(Project_Dir + "/bin");
    bool opened = false;
    WithModal(FBootCAN, [&] { Click(f->Btn_CreateBin); },
              [&] {
                  opened = FBootCAN->Modal();
                  Click(FBootCAN->Btn_Cancel);
              });
    EXPECT_TRUE(opened);
    EXPECT_EQ(fs::file_size(Project_Dir + "/bin/bank.bin"), 0x10800u);

    // By USB: the device update dialog in its USB mode.
    WithModal(FBoot, [&] { Click(f->Btn_CreateBin2); },
              [&] {
                  opened = FBoot->Modal();
                  EXPECT_EQ(FBoot->Form_Type, 2);
                  EXPECT_EQ(FBoot->Caption(), "Update Device by USB");
                  Click(FBoot->Btn_Cancel);
              });
    EXPECT_TRUE(opened);
}

// The open project's folder removed, or replaced by a file, by another folder or by a colleague's link, outside the
// program: every step button refuses as start-up and Open do; nothing is compiled, no folder made again, no editor
// or update dialog opened, and nothing written into what stands at the name.
TEST_F(TOpenProject, AProjectFolderGoneSinceItWasOpenedIsRefusedAtEveryStep)
{
    TFTessaraneFirmWare* f = Main();
    const std::string dir = Project_Dir;
    const TEditorWindows installed = f->Editors();
    std::vector<std::string> shown;
    TEditorWindows editors;
    for (int step = 0; step < esEditorCount; ++step)
        editors.Show[step] = [&shown, step] { shown.push_back("editor " + std::to_string(step)); };
    f->Set_Editors(editors);
    const struct {
        TLbButton* button;
        TCustomForm* dialog;  // the modal window the step would open, if any
    } steps[] = {{f->Btn_Prm_Gen, nullptr},     {f->Btn_SDO_Client, nullptr},  {f->Btn_SDO_Server, nullptr},
                 {f->Btn_EMCY_Rec, nullptr},    {f->Btn_EMCY_Def, nullptr},    {f->Btn_PDO_Rec, nullptr},
                 {f->Btn_PDO_Rec_Def, nullptr}, {f->Btn_PDO_Tra, nullptr},     {f->Btn_PDO_Tra_Def, nullptr},
                 {f->Btn_NodeGuard, nullptr},   {f->Btn_EDS_File, nullptr},    {f->Btn_CreateBin, FBootCAN},
                 {f->Btn_CreateBin2, FBoot}};
    const std::string elsewhere = Dir + "/elsewhere";
    struct TChange {
        const char* name;
        std::function<void()> make;
        std::string there;  // the folder at the name, or the one a link there names, which gets nothing; "": none
    };
    std::vector<TChange> folders = {
        {"removed", [&] { fs::remove_all(dir); }, ""},
        {"renamed", [&] { fs::rename(dir, dir + " old"); }, ""},
        {"a file",
         [&] {
             fs::remove_all(dir);
             PutFile(dir, "not a folder");
         },
         ""},
        {"another folder",
         [&] {
             fs::rename(dir, dir + " old");
             fs::create_directories(dir + "/bin");
         },
         dir},
    };
    // A colleague's link to a folder like it (root gives the link to another user).
    if (::geteuid() == 0)
        folders.push_back({"a member's link",
                           [&] {
                               fs::rename(dir, dir + " old");
                               fs::create_directories(elsewhere + "/bin");
                               fs::create_directory_symlink(elsewhere, dir);
                               ASSERT_EQ(::lchown(dir.c_str(), 65534, 65534), 0);
                           },
                           elsewhere});
    for (const auto& folder : folders) {
        // A folder made again at the name is no longer the one opened at start-up either.
        fs::remove_all(dir);
        fs::remove_all(dir + " old");
        fs::remove_all(elsewhere);
        fs::create_directories(dir + "/bin");
        folder.make();
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(folder.name) + ": " + step.button->Caption());
            TestHarness::TDialogScript script;
            script.Answer(1, dir + "/out.eds");
            const auto click = [&] { Click(step.button); };
            if (step.dialog)
                WithModal(step.dialog, click, [&] {
                    if (step.dialog->Modal()) {
                        shown.push_back(step.dialog->ClassName());
                        step.dialog->SetModalResult(mrCancel);
                    }
                });
            else
                click();
            ASSERT_EQ(script.Requests().size(), 1u);  // the error, and no save dialog
            EXPECT_EQ(script.Requests()[0].Text, "Error! Project not Valid");
            EXPECT_EQ(script.Requests()[0].Flags & MB_ICONMASK, MB_ICONERROR);
            EXPECT_EQ(shown, std::vector<std::string>{});
            shown.clear();
            EXPECT_EQ(fs::exists(dir), std::string(folder.name) == "a file" || !folder.there.empty())
                << "the folder is not made again";
        }
        if (!folder.there.empty()) {
            EXPECT_EQ(Entries(folder.there), std::vector<std::string>{"bin"}) << folder.name;
            EXPECT_EQ(Entries(folder.there + "/bin"), std::vector<std::string>{}) << folder.name;
        }
    }
    f->Set_Editors(installed);
}

// A project folder the user may not enter: the step says the system's reason. The decision is CheckFolder's
// (tested for a user without root's rights); the window shows what Project_Folder_Problem says of the folder.
TEST_F(TOpenProject, AProjectFolderThatCannotBeUsedSaysWhy)
{
    EXPECT_EQ(Project_Folder_Problem(Project_Dir), "");
    EXPECT_EQ(Project_Folder_Problem(Project_Dir + "/none"), "Project folder \"" + Project_Dir + "/none\" not found");
    PutFile(Project_Dir + "/file", "x");
    EXPECT_EQ(Project_Folder_Problem(Project_Dir + "/file"),
              "Project folder \"" + Project_Dir + "/file\" is not a folder");
    ASSERT_EQ(::symlink("loop", (Project_Dir + "/loop").c_str()), 0);
    EXPECT_EQ(Project_Folder_Problem(Project_Dir + "/loop"),
              "Project folder \"" + Project_Dir + "/loop\": " + SysErrorMessage(ELOOP));
    const std::string dir = Project_Dir;
    Project_Dir = dir + "/loop";
    TestHarness::TDialogScript script;
    Click(Main()->Btn_CreateBin);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Text, "Project folder \"" + dir + "/loop\": " + SysErrorMessage(ELOOP));
    Project_Dir = dir;
}

TEST_F(TOpenProject, EdsFileIsWrittenWhereTheSaveDialogSays)
{
    TFTessaraneFirmWare* f = Main();
    TestHarness::TDialogScript script;
    script.Answer(1, Project_Dir + "/out.eds");
    Click(f->Btn_EDS_File);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Kind, dkSaveFile);
    EXPECT_EQ(script.Requests()[0].InitialDir, Project_Dir);
    EXPECT_EQ(script.Requests()[0].Filter, "Electronic Data Sheet (*.eds)|*.eds");
    EXPECT_EQ(script.Requests()[0].Options & ofOverwritePrompt, 0u);
    EXPECT_NE(ReadFile(Project_Dir + "/out.eds").find("[DeviceInfo]"), std::string::npos);
    // Cancelled: nothing written.
    script.Answer(0);
    fs::remove(Project_Dir + "/out.eds");
    Click(f->Btn_EDS_File);
    EXPECT_FALSE(fs::exists(Project_Dir + "/out.eds"));
}

// A colleague's link as the name chosen in the save dialog is refused saying to pick another; one at a project file
// the export reads keeps the advice of a project's files. Nothing is written through either.
TEST_F(TOpenProject, AColleaguesLinkAsTheEdsTargetAdvisesAnotherName)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a link to another user";
    const std::string elsewhere = Dir + "/elsewhere.txt";
    PutFile(elsewhere, "kept");
    const auto colleaguesLink = [&](const std::string& at) {
        fs::create_symlink(elsewhere, at);
        ASSERT_EQ(::lchown(at.c_str(), 65534, 65534), 0);
    };
    const std::string target = Project_Dir + "/out.eds", table = Project_Dir + "/rpdodef.xml";
    colleaguesLink(target);
    TestHarness::TDialogScript script;
    script.Answer(1, target);
    Click(Main()->Btn_EDS_File);
    ASSERT_EQ(script.Requests().size(), 2u);
    EXPECT_EQ(script.Requests()[1].Text, "Cannot create file \"" + target + "\". " + OthersLinkAsSaveTarget("It"));

    colleaguesLink(table);
    script.Answer(1, Dir + "/out.eds");
    Click(Main()->Btn_EDS_File);
    ASSERT_EQ(script.Requests().size(), 4u);
    EXPECT_EQ(script.Requests()[3].Text, "Cannot open file \"" + table + "\". " + OthersLinkInAProject("It", false));
    EXPECT_EQ(ReadFile(elsewhere), "kept");
    EXPECT_FALSE(fs::exists(Dir + "/out.eds"));
}

TEST_F(TOpenProject, StartProgramPassesTheArgumentsWithoutAShellAndSaysWhenItCannotStart)
{
    TFTessaraneFirmWare* f = Main();
    TestHarness::TDialogScript script;
    EXPECT_FALSE(f->Start_Program(Dir + "/drellup", {"x"}, 0));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_NE(script.Requests()[0].Text.find(Dir + "/drellup"), std::string::npos);

    const std::string log = Dir + "/args.txt";
    PutArgsProgram(Dir + "/drellup", log);
    const std::vector<std::string> args = {"ttyUSB0", "0", "/a b/$HOME", "`id`", "/P \"1\"/x"};
    EXPECT_TRUE(f->Start_Program(Dir + "/drellup", args, 0));
    EXPECT_EQ(f->Last_Child().Poll(), TProcessState::Ended);
    EXPECT_EQ(ReadLines(log), args);
}

TEST_F(TOpenProject, TheWaitForAChildIsBoundedAndHandlesWindowMessages)
{
    TFTessaraneFirmWare* f = Main();
    PutArgsProgram(Dir + "/slow", Dir + "/slow.txt", 30);
    f->Child_Wait_Limit_Ms = 300;
    bool handled = false, startedAgain = true;
    TestHarness::RunLater([&] {
        handled = f->Waiting_For_Child();
        startedAgain = f->Start_Program(Dir + "/slow", {}, 0);  // one child at a time
    });
    EXPECT_TRUE(f->Start_Program(Dir + "/slow", {}, 0));
    EXPECT_TRUE(handled);
    EXPECT_FALSE(startedAgain);
    EXPECT_EQ(f->Last_Child().Poll(), TProcessState::Running);  // left running after the wait
    kill(f->Last_Child().Pid(), SIGTERM);
}

TEST_F(TMainWindow, LinksOpenTheMakersPages)
{
    TFTessaraneFirmWare* f = Main();
    TestHarness::ShowAndActivate(f);
    Click(f->L_Quorvel);
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0], Home_Page_URL());
    EXPECT_EQ(Home_Page_URL(), "http://www.quorvel.com/HOME/default.asp?frompg=RI41937");
}

TEST_F(TMainWindow, AScreenReaderReadsEveryControl)
{
    TFTessaraneFirmWare* f = Main();
    TestHarness::ShowAndActivate(f);
    int checked = 0;
    ExpectEveryControlReadable(f, checked);
    EXPECT_GT(checked, 20);
    EXPECT_EQ(TestHarness::ReadAccessible(f->Btn_New).Role, "push button");
    EXPECT_EQ(TestHarness::ReadAccessible(f->Btn_New).Name, f->Btn_New->Caption());
    EXPECT_EQ(TestHarness::ReadAccessible(f).Name, f->Caption());
}

TEST_F(TMainWindow, EnterOnNewConfigurationAndInItsDialogCreatesTheProjectOnce)
{
    TFTessaraneFirmWare* f = Main();
    TestHarness::ShowAndActivate(f);
    f->Btn_New->SetFocus();
    TestHarness::ProcessEvents();
    int shown = 0;
    WithModal(FNew_Project,
              [&] {
                  TestHarness::KeyDown(f->Btn_New, VK_RETURN);
                  TestHarness::KeyUp(f->Btn_New, VK_RETURN);
              },
              [&] {
                  ++shown;
                  TestHarness::TypeText(FNew_Project->E_New_Proj, "Keys");
                  TestHarness::KeyDown(FNew_Project->E_New_Proj, VK_RETURN);  // the dialog ends on the press
              });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Project_Name, "Keys");
    // The release of that Enter comes back to the main window's focused button.
    int reopened = 0;
    TestHarness::RunLater([&] {
        if (!FNew_Project->Modal()) return;
        ++reopened;
        FNew_Project->SetModalResult(mrCancel);
    });
    TestHarness::KeyUp(f->Btn_New, VK_RETURN);
    TestHarness::ProcessEvents();
    EXPECT_EQ(reopened, 0);
    EXPECT_FALSE(FNew_Project->Visible());
}

TEST_F(TMainWindow, AfterADialogTheFocusedStepButtonShowsItHasTheFocus)
{
    TFTessaraneFirmWare* f = Main();
    TestHarness::ShowAndActivate(f);
    f->Btn_New->SetFocus();
    TestHarness::ProcessEvents();
    // Opened with Enter and left with its Cancel button: the keys go back to the main window and its button.
    WithModal(FNew_Project, [&] { TestHarness::PressKey(f->Btn_New, VK_RETURN); },
              [&] { Click(FNew_Project->Btn_Cancel); });
    TestHarness::ProcessEvents();
    EXPECT_TRUE(f->Active());
    ASSERT_TRUE(f->Btn_New->Focused());
    // The dotted line along the top of the focused button; its neighbour, the same kind of button, has none.
    int differing = 0;
    for (int x = 6; x < f->Btn_New->Width() - 6; ++x)
        differing += TestHarness::PixelAt(f->Btn_New, x, 4) != TestHarness::PixelAt(f->Btn_Open, x, 4);
    EXPECT_GT(differing, (f->Btn_New->Width() - 12) / 3);
    TestHarness::SaveToPng(f, Picture("main-window-focus"));
}
