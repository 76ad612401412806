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
constexpr uint16_t Read = 4, Write = 2, ReadWrite = 6;

constexpr size_t HeaderSize = 4, EntrySize = 8;

// Each entry of an ACL as stored, as `each(tag, permissions, id)` in host order.
template <class Each>
void ForEachEntry(const std::string& acl, const Each& each)
{
    for (size_t at = HeaderSize; at + EntrySize <= acl.size(); at += EntrySize) {
        uint16_t tag, perm;
        uint32_t id;
        std::memcpy(&tag, acl.data() + at, 2);
        std::memcpy(&perm, acl.data() + at + 2, 2);
        std::memcpy(&id, acl.data() + at + 4, 4);
        each(le16toh(tag), le16toh(perm), le32toh(id));
    }
}

void Append(std::string& acl, uint16_t tag, uint16_t perm, uint32_t id = ~0u)
{
    const uint16_t t = htole16(tag), p = htole16(perm);
    const uint32_t i = htole32(id);
    acl.append(reinterpret_cast<const char*>(&t), 2).append(reinterpret_cast<const char*>(&p), 2);
    acl.append(reinterpret_cast<const char*>(&i), 4);
}

// Who the file lets read, entry by entry: its owner, group and others (the bits, or its ACL where it has one),
// and the users and groups its ACL names, each under its mask. Only the read permission is kept. The owner counts
// as a reader whatever its bits say: it may give itself any right on its file.
struct TFileReaders {
    uint16_t OwningGroup = 0, Others = 0;
    std::map<uint32_t, uint16_t> Users, Groups;

    TFileReaders(mode_t mode, const std::string& acl)
    {
        OwningGroup = mode >> 3 & Read;
        Others = mode & Read;
        uint16_t mask = Read;
        ForEachEntry(acl, [&](uint16_t tag, uint16_t perm, uint32_t id) {
            perm &= Read;
            switch (tag) {
            case GroupObj: OwningGroup = perm; break;
            case Other: Others = perm; break;
            case Mask: mask = perm; break;
            case User: Users[id] |= perm; break;
            case Group: Groups[id] |= perm; break;
            default: break;
            }
        });
        // The mask holds back every entry of the group class, wherever it stands.
        OwningGroup &= mask;
        for (auto* entries : {&Users, &Groups})
            for (auto& [id, perm] : *entries) perm &= mask;
    }
};

// The ACL of the copy of `file`, owned by `writer` in `group`: its writer reads and writes it; the file's owner,
// the users and groups the file names (those it shuts out too) and others read it as they read the file; the
// copy's own group only as far as the file lets that group read. The mask keeps none of them from it.
std::string CopyAcl(const struct stat& file, const std::string& fileAcl, uid_t writer, gid_t group)
{
    const TFileReaders readers(file.st_mode, fileAcl);
    std::map<uint32_t, uint16_t> users, groups = readers.Groups;
    if (file.st_uid != writer) users[file.st_uid] = Read;
    for (const auto& [id, perm] : readers.Users)
        if (id != writer && id != file.st_uid) users[id] = perm;
    groups[file.st_gid] |= readers.OwningGroup;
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

// The copy's bits where the file system takes no ACL: its group reads only where it is the file's group, and
// others only where that lets no member of the file's group read whom the file does not.
mode_t CopyBits(const struct stat& file, gid_t group)
{
    const bool groupReads = file.st_mode & 040, othersRead = file.st_mode & 04, sameGroup = group == file.st_gid;
    return 0600 | (sameGroup && groupReads ? 040 : 0) | (othersRead && (sameGroup || groupReads) ? 04 : 0);
}

}  // namespace

int WritersAlone(int fd)
{
    if (::fremovexattr(fd, AclAttribute) != 0 && errno != ENODATA && errno != EOPNOTSUPP) return errno;
    return ::fchmod(fd, 0600) == 0 ? 0 : errno;
}

bool OthersMayWrite(int fd, mode_t mode)
{
    if (mode & 022) return true;
    std::string acl;
    if (!ReadAcl(fd, acl)) return true;  // not known: taken as others'
    // Every entry but its owner's, whatever the mask holds back now: whoever it let write before
    // the mask was narrowed may still hold it open for writing.
    bool others = false;
    ForEachEntry(acl, [&](uint16_t tag, uint16_t perm, uint32_t) { others |= tag != UserObj && (perm & Write); });
    return others;
}

int GiveFilesReaders(int fd, int file)
{
    // Who may read the file as it stands now, under its writer's lock.
    struct stat of{};
    std::string fileAcl;
    if (::fstat(file, &of) != 0 || !ReadAcl(file, fileAcl)) return WritersAlone(fd);
    // The file's group where the writer is in it, so the copy's group reads as the file's does.
    [[maybe_unused]] const int grouped = ::fchown(fd, static_cast<uid_t>(-1), of.st_gid);
    struct stat st{};
    if (::fstat(fd, &st) != 0) return errno;
    // Whole, in one call: never added to what the folder's default ACL gave the copy.
    const std::string acl = CopyAcl(of, fileAcl, st.st_uid, st.st_gid);
    if (::fsetxattr(fd, AclAttribute, acl.data(), acl.size(), 0) == 0) return 0;
    if (errno == EOPNOTSUPP && fileAcl.empty() && ::fchmod(fd, CopyBits(of, st.st_gid)) == 0) return 0;
    return WritersAlone(fd);  // fewer readers rather than more
}

}  // namespace FileRoad
