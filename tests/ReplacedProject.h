#pragma once
// A project in a folder shared with staff that a member replaces after root opened it: the member moves the
// project folder aside and puts a folder of their own, or their link to one, at its name. The steps run as root
// dropping to the member (tests/platform/rtl/SharedFolder.h).
#include "platform/rtl/SharedFolder.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <string>

enum class TReplacement { MembersFolder, MembersLink };

inline const char* ReplacementName(TReplacement how)
{
    return how == TReplacement::MembersFolder ? "a member's folder" : "a member's link";
}

// Where the member moved the project folder.
inline std::string Moved_Aside(const std::string& project) { return project + ".away"; }
// The folder the member's link names (beside the project).
inline std::string Members_Own(const std::string& project) { return project + ".mine"; }

// Done as the member: "" when the replacement stands, else what failed. The member's folder holds one file,
// "mine", so a test sees that nothing else came into it.
inline std::string ReplaceAsMember(const std::string& project, TReplacement how)
{
    return As(Member, MemberGroup, InStaff, [&]() -> std::string {
        const std::string folder = how == TReplacement::MembersFolder ? project : Members_Own(project);
        if (::rename(project.c_str(), Moved_Aside(project).c_str()) != 0) return "not moved aside";
        if (::mkdir(folder.c_str(), 0775) != 0) return "no folder made";
        WriteFileAtomic(folder + "/mine", "the member's");
        if (how == TReplacement::MembersLink && ::symlink(folder.c_str(), project.c_str()) != 0) return "no link made";
        return "";
    });
}
