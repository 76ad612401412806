#include "canupdate/ReadBackCopy.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

TReadBackCopy::TReadBackCopy(const TOpenFolder& Folder, const std::string& Shown, const std::string& Prefix,
                             const std::string& Stamp)
    : FFolder(Folder.Fd()) {
    auto refuse = [&](const std::string& reason) {
        throw EFCreateError(Format("Cannot create the read-back copy in folder \"%s\". %s",
                                   MessageText(Shown, MessagePathChars).c_str(), reason.c_str()));
    };
    for (int n = 0; n < ReadBackNameTries; ++n) {
        const std::string name = Prefix + Stamp + (n == 0 ? "" : "_" + IntToStr(n)) + ".b79";
        // O_EXCL: whatever stands at the name (a link too, followed by nothing) keeps it; O_NONBLOCK and O_NOCTTY
        // should a FIFO or a terminal be opened after all.
        const int fd = ::openat(FFolder, name.c_str(),
                                O_CREAT | O_EXCL | O_NOFOLLOW | O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
        if (fd >= 0) {
            FName = name;
            FFd = fd;
            return;
        }
        if (errno != EEXIST) refuse(SysErrorMessage(errno));
    }
    refuse(Format("Every one of the %d names tried for it is taken.", ReadBackNameTries));
}

TReadBackCopy::~TReadBackCopy() {
    // Only the file made here goes: a name that now holds something else (the copy renamed away, another file
    // put in its place) is left as it stands.
    RemoveIfSame(FFolder, FName, FFd);
    ::close(FFd);
}
