// Who may read a replaced file: a save keeps the old file's ACL, user attributes and flags, a new file gets what
// any file made in its folder gets, and where the folder keeps a save from happening the message says so.
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/SysUtils.h"

#include "AsUser.h"
#include "FileAccess.h"
#include "FileWriters.h"
#include "PassableFolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

int Flags(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = -1;
    if (fd >= 0) ::close(fd);
    return flags;
}

std::string CanRead(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    return fd >= 0 ? "read" : "refused";
}

const TFileWriter Writers[] = {FileWriters[0], FileWriters[1], ByNameWriter};

class AccessKeptTest : public TempFolderTest {};

}  // namespace

// The ACL (a named user may read and write, the owning group may not), a user attribute and the no-dump flag
// stay through every writer's save; the bits stay those of the ACL.
TEST_F(AccessKeptTest, ASaveKeepsTheAclUserAttributesAndFlags)
{
    const TPassableFolder passable("access-kept");  // where root's tests let other users try the file
    if (!passable.Reason().empty()) GTEST_SKIP() << passable.Reason();
    const std::string file = passable.File("w.eds");
    for (const TFileWriter& w : Writers) {
        SCOPED_TRACE(w.Name);
        WriteFileAtomic(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        if (::getuid() == 0) ASSERT_EQ(::chown(file.c_str(), 0, 50), 0);  // staff
        if (!Set_Acl("-m u:nobody:rw,g::---,m::rw", file)) GTEST_SKIP() << "no setfacl, or no ACLs on this file system";
        ASSERT_EQ(::setxattr(file.c_str(), "user.origin", "bench 3", 7, 0), 0);
        const bool noDump = std::system(("chattr +d " + Quoted(file) + " 2>/dev/null").c_str()) == 0;
        const std::string acl = Acl_Of(file);
        ASSERT_FALSE(acl.empty());

        w.Write(file, "new");
        EXPECT_EQ(ReadFileBytes(file), "new");
        EXPECT_EQ(Acl_Of(file), acl);
        EXPECT_EQ(Mode_Of(file), 0660u);
        EXPECT_EQ(Attribute_Of(file, "user.origin"), "bench 3");
        if (noDump) EXPECT_TRUE(Flags(file) & FS_NODUMP_FL);
        if (::getuid() == 0) {
            EXPECT_EQ(As(65534, 65534, [&] { return CanRead(file); }), "read") << "the named user";
            EXPECT_EQ(As(12345, 50, [&] { return CanRead(file); }), "refused") << "the owning group";
        }
        ASSERT_EQ(::unlink(file.c_str()), 0);
    }
}

// A file without an ACL in a folder whose default ACL gives one to new files stays without: the temporary's
// inherited ACL does not reach the saved file.
TEST_F(AccessKeptTest, AFileWithoutAnAclGetsNoneFromItsFolder)
{
    const std::string file = Path("bank.bin");
    for (const TFileWriter& w : Writers) {
        SCOPED_TRACE(w.Name);
        WriteFileAtomic(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        if (!Set_Acl("-d -m u:nobody:rw", FDir)) GTEST_SKIP() << "no setfacl, or no ACLs on this file system";
        w.Write(file, "new");
        EXPECT_EQ(Acl_Of(file), "");
        EXPECT_EQ(Mode_Of(file), 0640u);
        if (::getuid() == 0) EXPECT_EQ(As(65534, 65534, [&] { return CanRead(file); }), "refused");
        ASSERT_TRUE(Set_Acl("-k", FDir));
        ASSERT_EQ(::unlink(file.c_str()), 0);
    }
}

// A new file is made as any file there: the folder's default ACL decides where it has one, else the umask. Each
// writer's file gets what touch gets, for a user without root's rights too (root's tests run it as nobody), also
// where the file system has no unnamed files and the temporary is named, its writer's alone, before it is complete.
TEST_F(AccessKeptTest, ANewFileGetsWhatTouchGetsThere)
{
    const TPassableFolder passable("access-new");
    if (!passable.Reason().empty()) GTEST_SKIP() << passable.Reason();
    const struct {
        const char* name;
        const char* defaultAcl;  // null: none
        mode_t umask;
    } cases[] = {
        {"default ACL for a named user only", "u:nobody:r,g::---,o::---", 022},
        {"default ACL giving a group rwx, as a shared folder's", "g:staff:rwx", 022},
        // No x for the owner either: a folder made there is closed to its own maker.
        {"default ACL giving others read, under umask 077", "u::rw,g::---,o::r", 077},
        {"no default ACL, umask 027", nullptr, 027},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = passable.File("case" + std::to_string(&c - cases));
        ASSERT_TRUE(CreateDir(folder));
        ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
        if (c.defaultAcl && !Set_Acl("-d -m " + std::string(c.defaultAcl), folder))
            GTEST_SKIP() << "no setfacl, or no ACLs on this file system";
        const std::string differs = As(65534, 65534, [&] {
            ::umask(c.umask);
            const std::string touched = folder + "/touched";
            if (std::system(("touch " + Quoted(touched)).c_str()) != 0) return std::string("no touch");
            std::string differs;
            for (const bool unnamed : {true, false}) {
                UnnamedTemporariesRefused = !unnamed;
                for (const TFileWriter& w : Writers) {
                    const std::string file = folder + "/" + w.Name + (unnamed ? "" : " named");
                    w.Write(file, "new");
                    if (Mode_Of(file) != Mode_Of(touched) || Acl_Of(file) != Acl_Of(touched))
                        differs += Format("%s: %o, touch %o; ", file.c_str(), Mode_Of(file), Mode_Of(touched));
                }
            }
            return differs;
        });
        EXPECT_EQ(differs, "");
    }
}

// Where the folder keeps the file from being saved, the message says so: a file the user may write in a folder
// the user may not (named directly or through a link in another folder: no place for a temporary or a copy). The
// old file stays and nothing is left. Another user's file in a sticky folder is no such case: it is written in
// place and stays its owner's.
TEST_F(AccessKeptTest, AFolderThatKeepsTheFileFromBeingSavedIsNamed)
{
    const TPassableFolder passable("access-kept");
    if (!passable.Reason().empty()) GTEST_SKIP() << passable.Reason();
    const bool root = ::getuid() == 0;
    const std::string closed = passable.File("closed"), open = passable.File("open"), sticky = passable.File("sticky");
    for (const std::string& folder : {closed, open, sticky}) ASSERT_TRUE(CreateDir(folder));
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    WriteFileAtomic(closed + "/w.eds", "old");
    WriteFileAtomic(sticky + "/s.eds", "old");
    for (const std::string& file : {closed + "/w.eds", sticky + "/s.eds"}) ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    ASSERT_EQ(::symlink("../closed/w.eds", (open + "/link.eds").c_str()), 0);
    ASSERT_EQ(::chmod(closed.c_str(), root ? 0755 : 0555), 0);  // root's own: nobody may not write in it

    struct {
        std::string path, said;
    } cases[] = {
        {closed + "/w.eds", "Cannot create file \"" + closed + "/w.eds\". The folder holding it cannot be written."},
        {open + "/link.eds", "Cannot create file \"" + open + "/link.eds\". The folder holding it cannot be written."},
        {closed + "/new.eds", "Cannot create file \"" + closed + "/new.eds\". The folder holding it cannot be written."},
        {sticky + "/s.eds", "written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (!root && c.path.rfind(sticky, 0) == 0) continue;  // needs a file of another user
        const std::string said = As(65534, 65534, [&] {
            WriteFileAtomic(c.path, "new");
            return std::string("written");
        });
        EXPECT_EQ(said, c.said);
    }
    EXPECT_EQ(ReadFileBytes(closed + "/w.eds"), "old");
    EXPECT_EQ(ReadFileBytes(sticky + "/s.eds"), root ? "new" : "old");
    struct stat st{};
    ASSERT_EQ(::stat((sticky + "/s.eds").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(ListFiles(closed, "").size(), 1u);
    EXPECT_EQ(ListFiles(sticky, "").size(), 1u);
    EXPECT_EQ(ListFiles(open, "").size(), 1u);
}
