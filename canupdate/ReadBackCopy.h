#pragma once
// The file a read-back writes the converter's memory into, beside its image in the image's folder held open. The
// folder may be shared with other users: the copy is made only at a name nothing stands at (a link, a FIFO, a
// device, a folder or a file put there by someone else is never opened, followed or replaced; the next name is
// tried), it is read back through the descriptor made with it, and it is removed relative to the held folder only
// while the name still is the file made.
#include "platform/rtl/FolderFiles.h"

#include <string>

// Names tried for one copy before the read-back gives up: the stamp's own, then "_1" to "_99" after it.
constexpr int ReadBackNameTries = 100;

class TReadBackCopy {
public:
    // Makes `Prefix` + `Stamp` + ".b79" in `Folder`, or where that is taken `Prefix` + `Stamp` + "_1.b79" and so on.
    // Raises EFCreateError naming the folder as `Shown` when it refuses the file or every name tried is taken.
    TReadBackCopy(const TOpenFolder& Folder, const std::string& Shown, const std::string& Prefix,
                  const std::string& Stamp);
    ~TReadBackCopy();
    TReadBackCopy(const TReadBackCopy&) = delete;
    TReadBackCopy& operator=(const TReadBackCopy&) = delete;

    // Open for reading and writing; the copy's to close.
    int Fd() const { return FFd; }
    const std::string& Name() const { return FName; }

private:
    int FFolder;
    std::string FName;
    int FFd = -1;
};
