#pragma once
// How a refusal of a link reads after the words naming it ("It", or the link quoted): why it is not followed and
// what the user can do instead.
#include <string>

inline std::string OthersLink(const std::string& who)
{
    return who + " is another user's link; it is not followed. Open what it names by its own path, or ask the "
                 "link's owner to replace it.";
}

// A link of the caller's own (`own`) or of root's with a second name.
inline std::string LinkOfTwoNames(const std::string& who, bool own)
{
    return who + " is a link with more than one name; it is not followed. Open what it names by its own path, or " +
           (own ? "replace it with a link of one name." : "ask the link's owner to replace it with a link of one name.");
}

// The same in corvane, where the link stands for a project under PROJECTS (TLinkAdvice::CopyIntoProjects).
inline std::string OthersLinkInCorvane(const std::string& who)
{
    return who + " is another user's link; it is not followed. Ask the link's owner to replace it with the folder or "
                 "file it names, or copy the project into PROJECTS.";
}

inline std::string LinkOfTwoNamesInCorvane(const std::string& who, bool own)
{
    return who + " is a link with more than one name; it is not followed. " +
           (own ? "Replace it with a link of one name."
                : "Ask the link's owner to replace it with a link of one name.");
}

// corvane's PROJECTS itself, or a folder on the way to a project named under it.
inline std::string OthersLinkForAFolder(const std::string& who)
{
    return who + " is another user's link; it is not followed. Ask the link's owner to replace it with a folder.";
}

// corvane's project files (TLinkAdvice::ReplaceWithWhatItNames): a link at the file, or at a folder on its way.
inline std::string OthersLinkInAProject(const std::string& who, bool onTheWay)
{
    return who + " is another user's link; it is not followed. Ask the link's owner to replace it with the " +
           (onTheWay ? "folder" : "file") + " it names.";
}

// A target chosen in a save dialog (TLinkAdvice::PickAnotherName).
inline std::string OthersLinkAsSaveTarget(const std::string& who)
{
    return who + " is another user's link; it is not followed. Pick another name or folder, or ask the link's owner "
                 "to replace it.";
}

inline std::string LinkOfTwoNamesAsSaveTarget(const std::string& who, bool own)
{
    return who + " is a link with more than one name; it is not followed. Pick another name or folder, or " +
           (own ? "replace it with a link of one name." : "ask the link's owner to replace it with a link of one name.");
}

// A link where a folder is made within a held folder (a project's bin, an export's images), whatever it names.
inline const char* const LinkAtAFolder =
    "It is a link, not a folder. Remove the link, or ask its owner to; the folder is then made in its place.";
