#pragma once
// Who may read a file, as tests look at it: its bits, its ACL and its extended attributes as stored.
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>

// An extended attribute as stored, empty when the file has none (an ACL: system.posix_acl_access).
inline std::string Attribute_Of(const std::string& path, const char* name)
{
    std::string value(4096, '\0');
    const ssize_t n = ::lgetxattr(path.c_str(), name, value.data(), value.size());
    value.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return value;
}

inline std::string Acl_Of(const std::string& path) { return Attribute_Of(path, "system.posix_acl_access"); }

inline unsigned Mode_Of(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
}

// setfacl with `arguments`; false where the tool or the file system has no ACLs.
inline bool Set_Acl(const std::string& arguments, const std::string& path)
{
    return std::system(("setfacl " + arguments + " '" + path + "' 2>/dev/null").c_str()) == 0;
}
