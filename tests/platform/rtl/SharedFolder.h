#pragma once
// The users of a shared folder, as the tests of saves over another user's file try them: daemon owns the files,
// nobody and user 12345 are members of staff, the files' group. The steps run as root dropping to these users.
#include "platform/rtl/SysUtils.h"

#include "AsUser.h"
#include "FileWriters.h"
#include "FolderEntries.h"
#include "PassableFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <regex>
#include <string>
#include <vector>

inline constexpr uid_t Daemon = 1, Member = 65534, OtherMember = 12345;
inline constexpr gid_t DaemonGroup = 1, Staff = 50, MemberGroup = 65534, OtherGroup = 12345;
inline const std::vector<gid_t> InStaff = {Staff};

inline struct stat StatOf(const std::string& path)
{
    struct stat st{};
    ::lstat(path.c_str(), &st);
    return st;
}

// What `uid` of `groups` reads in the file, or "refused".
inline std::string ReadAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::string& path)
{
    return As(uid, gid, groups, [&] {
        try {
            return ReadFileBytes(path);
        } catch (const Exception&) {
            return std::string("refused");
        }
    });
}

// Whether `uid` of `groups` may open the file for writing.
inline bool WritesAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::string& path)
{
    return As(uid, gid, groups, [&] {
               const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
               if (fd >= 0) ::close(fd);
               return std::string(fd >= 0 ? "writes" : "refused");
           }) == "writes";
}

// `text` saved by the member through `writer`: "saved", or what the save said.
inline std::string SaveAsMember(const TFileWriter& writer, const std::string& path, const std::string& text,
                                uid_t uid = Member, gid_t gid = MemberGroup, const std::vector<gid_t>& groups = InStaff)
{
    return As(uid, gid, groups, [&] {
        writer.Write(path, text);
        return std::string("saved");
    });
}

// A save of `text` through `writer` as the member (or `uid` of `groups`), for a writer run in a child process
// (TWriterAtRename), with a umask that lets others read a new file.
inline std::function<void()> Saving(const std::string& path, const std::string& text,
                                    const TFileWriter& writer = FileWriters[0], uid_t uid = Member,
                                    gid_t gid = MemberGroup, const std::vector<gid_t>& groups = InStaff)
{
    return [=] {
        if (!Become(uid, gid, groups)) ::_exit(10);
        ::umask(022);
        writer.Write(path, text);
    };
}

// The copies of w.eds's old contents that saves left in `folder`, as paths.
inline std::vector<std::string> CopiesIn(const std::string& folder)
{
    static const std::regex copy("w\\.eds\\.old-[0-9a-f]{12}");
    std::vector<std::string> copies;
    for (const std::string& e : Entries(folder))
        if (std::regex_match(e, copy)) copies.push_back(folder + "/" + e);
    return copies;
}

// A file system a test mounted at `Dir` (empty: none), taken away at scope end.
struct TMounted {
    std::string Dir;
    ~TMounted()
    {
        if (!Dir.empty()) ::umount2(Dir.c_str(), MNT_DETACH);
    }
};

// Contents large enough to be written in more than one block.
inline std::string Contents(char c, size_t size) { return std::string(size, c); }

class SharedFolderTest : public ::testing::Test {
protected:
    explicit SharedFolderTest(const char* name) : FPassable(name) {}
    void SetUp() override
    {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give files to other users";
        if (!FPassable.Reason().empty()) GTEST_SKIP() << FPassable.Reason();
        FDir = Shared("shared", 0775);
    }
    // A folder root:staff of that mode, for the members to write in.
    std::string Shared(const std::string& name, mode_t mode) const
    {
        const std::string dir = FPassable.File(name);
        EXPECT_TRUE(CreateDir(dir));
        EXPECT_EQ(::chown(dir.c_str(), 0, Staff), 0);
        EXPECT_EQ(::chmod(dir.c_str(), mode), 0);
        return dir;
    }
    // A file of that owner, group and mode holding `text`.
    static void Make(const std::string& path, const std::string& text, uid_t uid, gid_t gid, mode_t mode)
    {
        ::unlink(path.c_str());
        WriteFileAtomic(path, text);
        ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    }
    const TPassableFolder FPassable;
    std::string FDir;
};
