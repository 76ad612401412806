/*
 * Tests the file-backed registry. Keys and values written through TRegistry persist in a text file
 * under the configured folder and read back case-insensitively in a fresh instance. Each root key
 * is its own store, a damaged file is read in part, TRegIniFile maps sections to subkeys, and
 * TRegistryWatch signals changes. The fixture points the registry folder into the test's temporary
 * folder and clears that override afterwards, so the user's real configuration is left alone.
 */
#include "platform/registry/Registry.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

class RegistryTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Must run after the base SetUp, which makes FDir.
        SetRegistryFolder(FDir + "/config/corvane");
    }
    void TearDown() override
    {
        // Cleared before the base TearDown removes the folder, so later tests fall back to the
        // location derived from the environment.
        SetRegistryFolder("");
        TempFolderTest::TearDown();
    }
};

TEST(RegistryFolder, FollowsXdgConfigHomeElseHome)
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // The environment is saved first and restored at the end, because the test overwrites
    // XDG_CONFIG_HOME and HOME for the whole process.
    const std::string savedXdg = xdg ? xdg : "";
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::setenv("XDG_CONFIG_HOME", "/x/conf/", 1);
    ::setenv("HOME", "/home/u", 1);
    // The variable's trailing slash does not double up: "/x/conf/" joins "corvane/registry.reg"
    // with a single slash.
    EXPECT_EQ(RegistryFileName(), "/x/conf/corvane/registry.reg");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(RegistryFolder(), "/home/u/.config/corvane");
    ::unsetenv("XDG_CONFIG_HOME");
    // An unset variable behaves like a relative one: the folder comes from HOME plus ".config".
    EXPECT_EQ(RegistryFolder(), "/home/u/.config/corvane");
    // An explicit folder overrides the environment, and its trailing slash is absorbed in the same
    // way.
    SetRegistryFolder("/elsewhere/");
    EXPECT_EQ(RegistryFileName(), "/elsewhere/registry.reg");
    SetRegistryFolder("");
    if (xdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
    // HOME was set unconditionally above, so a HOME that was absent at the start is removed again.
    if (!home) ::unsetenv("HOME");
}

TEST_F(RegistryTest, KeysAndValuesPersistAcrossInstancesAndIgnoreCase)
{
    {
        TRegistry reg;
        // Without create, a missing key is not made.
        EXPECT_FALSE(reg.OpenKey("Software\\Vex\\Grid", false));
        // Leading and trailing backslashes are dropped, as CurrentPath shows.
        ASSERT_TRUE(reg.OpenKey("\\Software\\Vex\\Grid\\", true));
        EXPECT_EQ(reg.CurrentPath(), "Software\\Vex\\Grid");
        reg.WriteInteger("Col0", 64);
        // The string holds quotes, a backslash and CR LF, all of which must survive the store's
        // text format.
        reg.WriteString("Title", "say \"hi\"\\\r\nnext line");
        reg.WriteBool("Shown", true);
        ASSERT_TRUE(reg.OpenKey("Sub", true));  // relative to the open key
        EXPECT_EQ(reg.CurrentPath(), "Software\\Vex\\Grid\\Sub");
    }
    // A fresh instance, created after the first went out of scope, reads what was written.
    TRegistry reg;
    EXPECT_TRUE(reg.KeyExists("software\\VEX"));
    ASSERT_TRUE(reg.OpenKeyReadOnly("SOFTWARE\\vex\\grid"));
    EXPECT_EQ(reg.ReadInteger("col0"), 64);
    EXPECT_EQ(reg.ReadString("TITLE"), "say \"hi\"\\\r\nnext line");
    EXPECT_TRUE(reg.ReadBool("Shown"));
    EXPECT_EQ(reg.GetDataType("Title"), TRegDataType::rdString);
    EXPECT_TRUE(reg.HasSubKeys());
    TStringList names;
    reg.GetValueNames(names);
    // Value names come back in the order written and with their original spelling, not the case
    // used to open the key.
    EXPECT_EQ(names.CommaText(), "Col0,Title,Shown");
    reg.GetKeyNames(names);
    EXPECT_EQ(names.CommaText(), "Sub");

    // A key opened for reading refuses changes; reads of missing or mistyped values say so.
    EXPECT_THROW(reg.WriteInteger("Col0", 1), ERegistryException);
    EXPECT_EQ(reg.ReadString("Missing"), "");
    // A missing value and a string value fail ReadInteger with the same message, whereas
    // ReadString of a missing value just gives an empty string.
    for (const char* name : {"Missing", "Title"}) {
        SCOPED_TRACE(name);
        try {
            reg.ReadInteger(name);
            FAIL() << "read";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.Message(), std::string("Invalid data type for '") + name + "'");
        }
    }
    // An integer value is not converted to text either.
    EXPECT_THROW(reg.ReadString("Col0"), ERegistryException);

    reg.CloseKey();
    // Deletes the whole subtree while the parent "Software" stays; a second delete then reports
    // nothing removed.
    EXPECT_TRUE(reg.DeleteKey("Software\\Vex"));
    EXPECT_FALSE(reg.KeyExists("Software\\Vex\\Grid\\Sub"));
    EXPECT_TRUE(reg.KeyExists("Software"));
    EXPECT_FALSE(reg.DeleteKey("Software\\Vex"));
}

TEST_F(RegistryTest, RootKeysAreSeparateStores)
{
    TRegistry user;
    ASSERT_TRUE(user.OpenKey("Software\\A", true));
    user.WriteInteger("v", 1);
    TRegistry machine;
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(machine.KeyExists("Software\\A"));
    // The empty path names the root, which exists even though nothing was written to that store.
    EXPECT_TRUE(machine.KeyExists(""));  // the root itself
}

TEST_F(RegistryTest, DamagedStoreReadsWhatItCanAndUnwritableStoreRefusesChanges)
{
    ASSERT_TRUE(ForceDirectories(RegistryFolder()));
    // The explicit length of 140 carries the embedded NUL and the 0xFF byte into the file. A line
    // before any section, a dword that is not hex or is too long for 32 bits, and a string without
    // its closing quote are skipped. The well-formed line after the open string still reads.
    WriteFileAtomic(RegistryFileName(), std::string("garbage\n\"before\"=\"any key\"\n[HKEY_CURRENT_USER\\K]\n"
                                                    "\"good\"=dword:0000002a\n\"bad\"=dword:xyz\n\"long\"=dword:123456789\n"
                                                    "\"open\"=\"no end\n\"str\"=\"ok\"\n\0\xFF\n[",
                                                    140));
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("K", false));
    EXPECT_EQ(reg.ReadInteger("good"), 42);
    EXPECT_EQ(reg.ReadString("str"), "ok");
    TStringList names;
    reg.GetValueNames(names);
    EXPECT_EQ(names.CommaText(), "good,str");
    reg.WriteInteger("new", -1);  // rewrites the file with what was understood
    EXPECT_EQ(reg.ReadInteger("new"), -1);

    // A folder where the store's file should be: reading finds nothing, changing fails and keeps the folder.
    ASSERT_TRUE(DeleteFile(RegistryFileName()));
    // A folder now stands where the file should be.
    ASSERT_TRUE(CreateDir(RegistryFileName()));
    TRegistry blocked;
    // Opening fails even with create, since the store's path is a folder.
    EXPECT_FALSE(blocked.OpenKey("K", false));
    EXPECT_FALSE(blocked.OpenKey("K", true));
    EXPECT_THROW(blocked.WriteString("v", "x"), ERegistryException);
    // The failed write leaves the folder in place instead of replacing it.
    EXPECT_TRUE(DirectoryExists(RegistryFileName()));
}

TEST_F(RegistryTest, IniOverTheStoreKeepsSectionsAsKeysAndIntegersAsIntegers)
{
    {
        // The constructor names a base key; sections become subkeys below it and entries become
        // values in them.
        TRegIniFile ini("Software\\Vex\\Columns");
        for (int i = 0; i < 3; ++i) ini.WriteInteger("Grid1", "Col" + std::to_string(i), 50 + i);
        ini.WriteString("Grid1", "Name", "12");
        ini.WriteBool("Grid2", "On", true);
    }
    TRegIniFile ini("Software\\Vex\\Columns");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\Vex\\Columns\\Grid1"));
    // Integers written through the ini stay integer values in the store, not text.
    EXPECT_EQ(reg.GetDataType("Col1"), TRegDataType::rdInteger);
    EXPECT_EQ(ini.ReadInteger("grid1", "COL2", 0), 52);
    EXPECT_EQ(ini.ReadInteger("Grid1", "Name", 0), 12);  // a number kept as text reads as one
    // An integer value reads back as its decimal text.
    EXPECT_EQ(ini.ReadString("Grid1", "Col0", ""), "50");
    EXPECT_EQ(ini.ReadInteger("Grid1", "Col9", -1), -1);
    EXPECT_TRUE(ini.ReadBool("Grid2", "On", false));
    EXPECT_TRUE(ini.ValueExists("Grid1", "Col0"));
    EXPECT_FALSE(ini.ValueExists("Nope", "Col0"));
    TStringList list;
    ini.ReadSections(list);
    // Sections are listed in the order they were created.
    EXPECT_EQ(list.CommaText(), "Grid1,Grid2");
    ini.ReadSectionValues("Grid1", list);
    // Entries come out as Name=Value in write order.
    EXPECT_EQ(list.CommaText(), "Col0=50,Col1=51,Col2=52,Name=12");
    ini.DeleteKey("Grid1", "Name");
    ini.EraseSection("Grid2");
    // EraseSection removes the whole subkey.
    EXPECT_FALSE(ini.SectionExists("Grid2"));
    ini.ReadSection("Grid1", list);
    EXPECT_EQ(list.CommaText(), "Col0,Col1,Col2");
}

TEST_F(RegistryTest, AWatchSignalsOnceAtTheFirstChangeItsFilterNames)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Office\\Common", true));
    reg.WriteString("Theme", "blue");
    reg.CloseKey();

    // Names only: a value set is no change for it; a key added below is.
    std::atomic<int> step{0};
    // Records the step at which the names watch fired, to show that the value write at step 0 did
    // not trigger it.
    int namesFiredAt = -1;
    TSimpleEvent namesFired;
    // This watch takes a callback and the next two take a TSimpleEvent. A leading backslash on the
    // path is accepted the same as none.
    TRegistryWatch names(HKEY_CURRENT_USER, "Software\\Office\\Common", true, REG_NOTIFY_CHANGE_NAME, [&] {
        namesFiredAt = step;
        namesFired.SetEvent();
    });
    TSimpleEvent valuesFired;
    TRegistryWatch values(HKEY_CURRENT_USER, "\\Software\\Office\\Common", true, REG_NOTIFY_CHANGE_LAST_SET,
                          valuesFired);
    TSimpleEvent otherFired;
    TRegistryWatch other(HKEY_CURRENT_USER, "Software\\Other", true, REG_NOTIFY_CHANGE_LAST_SET, otherFired);

    ASSERT_TRUE(reg.OpenKey("\\Software\\Office\\Common", false));
    reg.WriteString("Theme", "silver");
    // The 30-second limit only bounds a failing test; the watch signals at the first matching
    // change.
    EXPECT_EQ(valuesFired.WaitFor(30000), TWaitResult::wrSignaled);
    EXPECT_TRUE(values.Signaled());
    step = 1;
    ASSERT_TRUE(reg.CreateKey("\\Software\\Office\\Common\\Colors"));
    EXPECT_EQ(namesFired.WaitFor(30000), TWaitResult::wrSignaled);
    // The watch fired only after step became 1, that is, for the added subkey and not for the
    // earlier value write.
    EXPECT_EQ(namesFiredAt, 1);
    // A watch on an unrelated key stays quiet.
    EXPECT_FALSE(other.Signaled());
}

TEST_F(RegistryTest, AWatchSeesTheKeyDeletedAndEndsQuietlyWhenDestroyed)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Watched", true));
    reg.WriteInteger("Count", 1);
    reg.CloseKey();
    TSimpleEvent fired;
    // Subtree watching is off here, yet deleting the watched key itself still signals.
    TRegistryWatch watch(HKEY_CURRENT_USER, "Software\\Watched", false, REG_NOTIFY_CHANGE_LAST_SET, fired);
    EXPECT_TRUE(reg.DeleteKey("\\Software\\Watched"));
    EXPECT_EQ(fired.WaitFor(30000), TWaitResult::wrSignaled);

    int calls = 0;
    {
        // This watch is destroyed at the end of its block, before any change happens.
        TRegistryWatch ended(HKEY_CURRENT_USER, "Software\\Gone", true, REG_NOTIFY_CHANGE_NAME, [&] { ++calls; });
    }
    ASSERT_TRUE(reg.OpenKey("\\Software\\Gone\\Below", true));
    // A change made after destruction reaches no callback.
    EXPECT_EQ(calls, 0);
}
