#pragma once
// Files of a project that are replaced together (a table and the register lists that follow its rows): each is
// written in full to a temporary file beside it first, and only then do the temporary files replace theirs, one
// after the other. When a replace fails, the files replaced before it get their old contents back (renamed back,
// or written back in place where the file was rewritten in place), so a failure leaves every file as it was. The
// temporaries are every writer's (TFileReplacement): what a killed save left beside a file goes with the next write of
// that file.
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/SysUtils.h"

#include <memory>
#include <string>
#include <vector>

class TStagedFiles {
public:
    TStagedFiles() = default;
    TStagedFiles(const TStagedFiles&) = delete;
    TStagedFiles& operator=(const TStagedFiles&) = delete;
    ~TStagedFiles();  // removes the temporary files of a set that was not committed

    // The temporary file to write instead of `target`. A target whose temporary file is not written is left alone.
    // Raises EFCreateError for a target WriteFileAtomic refuses (read-only, not a regular file), EInOutError for a
    // file of the open project whose folder is no longer at its name (Project_File_To_Write). The temporary is
    // named through the replacement's own descriptor of its writer's folder (TFileReplacement::Name), so it lands in
    // the folder the target was judged in, whatever takes that folder's name meanwhile.
    std::string Stage(const std::string& target);
    // `message` (of a writer of a staged temporary) with each temporary's name given as its target's, as the user
    // knows the file.
    std::string NamingTargets(std::string message) const;
    // Replaces each target by its written temporary file. Raises Exception naming the file that could not be
    // replaced; the files replaced before it are then back as they were, and one that could not be put back is
    // named too.
    void Commit();

private:
    struct TEntry {
        std::string Name;  // as the caller gave it, for messages
        std::unique_ptr<TFileReplacement> Replacement;
        std::string Temp;  // the path the writer writes, through the replacement's writer's folder
        bool Replaced = false;
    };
    std::string Restore(size_t count);
    std::vector<TEntry> FEntries;
};
