// Who may read what a save leaves beside a file: its writer alone (a temporary), or the file's own readers (the
// copy of its old contents kept while it is written in place).
#include "platform/rtl/FileRoad.h"

#include <endian.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <map>

namespace FileRoad {

namespace {

// system.posix_acl_access as stored: a little-endian version, then tag, permissions and id per entry.
constexpr uint32_t AclVersion = 2;
constexpr uint16_t UserObj = 0x01, User = 0x02, GroupObj = 0x04, Group = 0x08, Mask = 0x10, Other = 0x20;
constexpr uint16_t Read = 4, ReadWrite = 6;

struct TAclEntry {
    uint16_t Tag, Perm;
    uint32_t Id;
};
constexpr size_t HeaderSize = 4, EntrySize = 8;

void Append(std::string& acl, uint16_t tag, uint16_t perm, uint32_t id = ~0u)
{
    const uint16_t t = htole16(tag), p = htole16(perm);
    const uint32_t i = htole32(id);
    acl.append(reinterpret_cast<const char*>(&t), 2).append(reinterpret_cast<const char*>(&p), 2);
    acl.append(reinterpret_cast<const char*>(&i), 4);
}

// Who the file lets read, entry by entry: its owner, group and others (the bits, or its ACL where it has one),
// and the users and groups its ACL names, each under its mask. Only the read permission is kept.
struct TFileReaders {
    uint16_t Owner = 0, OwningGroup = 0, Others = 0;
    std::map<uint32_t, uint16_t> Users, Groups;

    explicit TFileReaders(const TReplaceTarget& file)
    {
        Owner = file.Mode >> 6 & Read;
        OwningGroup = file.Mode >> 3 & Read;
        Others = file.Mode & Read;
        if (file.Acl.size() < HeaderSize) return;
        uint16_t mask = Read;
        std::vector<TAclEntry> entries;
        for (size_t at = HeaderSize; at + EntrySize <= file.Acl.size(); at += EntrySize) {
            TAclEntry e{};
            std::memcpy(&e.Tag, file.Acl.data() + at, 2);
            std::memcpy(&e.Perm, file.Acl.data() + at + 2, 2);
            std::memcpy(&e.Id, file.Acl.data() + at + 4, 4);
            e = {le16toh(e.Tag), static_cast<uint16_t>(le16toh(e.Perm) & Read), le32toh(e.Id)};
            if (e.Tag == Mask) mask = e.Perm;
            entries.push_back(e);
        }
        for (const TAclEntry& e : entries) {
            switch (e.Tag) {
            case UserObj: Owner = e.Perm; break;
            case GroupObj: OwningGroup = e.Perm & mask; break;
            case Other: Others = e.Perm; break;
            case User: Users[e.Id] |= e.Perm & mask; break;
            case Group: Groups[e.Id] |= e.Perm & mask; break;
            default: break;
            }
        }
    }
};

// The copy's ACL, owned by `writer` in `group`: its writer reads and writes it; the file's owner, the users and
// groups the file names (those it shuts out too) and others read it as they read the file; the copy's own group
// only as far as the file lets that group read. The mask keeps none of them from it.
std::string CopyAcl(const TReplaceTarget& file, uid_t writer, gid_t group)
{
    const TFileReaders readers(file);
    std::map<uint32_t, uint16_t> users, groups = readers.Groups;
    if (file.Uid != writer) users[file.Uid] = readers.Owner;
    for (const auto& [id, perm] : readers.Users)
        if (id != writer && id != file.Uid) users[id] = perm;
    groups[file.Gid] |= readers.OwningGroup;
    const uint16_t owningGroup = groups[group];
    groups.erase(group);
    uint16_t mask = owningGroup;
    for (const auto& [id, perm] : users) mask |= perm;
    for (const auto& [id, perm] : groups) mask |= perm;

    std::string acl;
    const uint32_t version = htole32(AclVersion);
    acl.append(reinterpret_cast<const char*>(&version), 4);
    Append(acl, UserObj, ReadWrite);
    for (const auto& [id, perm] : users) Append(acl, User, perm, id);
    Append(acl, GroupObj, owningGroup);
    for (const auto& [id, perm] : groups) Append(acl, Group, perm, id);
    if (!users.empty() || !groups.empty()) Append(acl, Mask, mask);
    Append(acl, Other, readers.Others);
    return acl;
}

// The copy's bits where the file system takes no ACL: group and others read only where that lets no one read whom
// the file does not (its owner, now among them, reads only through them).
mode_t CopyBits(const TReplaceTarget& file, gid_t group)
{
    const TFileReaders readers(file);
    const bool owningGroup = group == file.Gid && readers.OwningGroup && readers.Owner;
    const bool others = readers.Others && readers.Owner && (group == file.Gid || readers.OwningGroup);
    return 0600 | (owningGroup ? 040 : 0) | (others ? 04 : 0);
}

}  // namespace

int WritersAlone(int fd)
{
    if (::fremovexattr(fd, AclAttribute) != 0 && errno != ENODATA && errno != EOPNOTSUPP) return errno;
    return ::fchmod(fd, 0600) == 0 ? 0 : errno;
}

int GiveFilesReaders(int fd, const TReplaceTarget& file)
{
    // The file's group where the writer is in it, so the copy's group reads as the file's does.
    [[maybe_unused]] const int grouped = ::fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(file.Gid));
    struct stat st{};
    if (::fstat(fd, &st) != 0) return errno;
    // Whole, in one call: never added to what the folder's default ACL gave the copy.
    const std::string acl = CopyAcl(file, st.st_uid, st.st_gid);
    if (::fsetxattr(fd, AclAttribute, acl.data(), acl.size(), 0) == 0) return 0;
    if (errno == EOPNOTSUPP && file.Acl.empty() && ::fchmod(fd, CopyBits(file, st.st_gid)) == 0) return 0;
    return WritersAlone(fd);  // fewer readers rather than more
}

}  // namespace FileRoad
