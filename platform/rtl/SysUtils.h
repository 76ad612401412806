#pragma once
// Text, number, file and time helpers with the behaviour of the Windows runtime library the program was written for.
// Positions in text are 1-based where that runtime counts from 1 (Pos, Copy).
#include "platform/rtl/System.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// ---- Text
std::string UpperCase(const std::string& s);  // ASCII letters only
std::string LowerCase(const std::string& s);
std::string Trim(const std::string& s);       // drops characters <= ' ' at both ends
std::string TrimLeft(const std::string& s);
std::string TrimRight(const std::string& s);
int Pos(const std::string& sub, const std::string& s);                   // 1-based, 0 = not found
std::string Copy(const std::string& s, int index, int count);            // 1-based, clipped
int CompareText(const std::string& a, const std::string& b);             // ASCII case-insensitive
bool SameText(const std::string& a, const std::string& b);
std::string StringReplaceAll(const std::string& s, const std::string& from, const std::string& to);
std::string StringOfChar(char c, int count);
std::vector<std::string> SplitString(const std::string& s, char separator);

// printf-style formatting into a std::string.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* fmt, va_list args);

// Text read from files written on Windows: valid UTF-8 stays, other bytes are read as Windows-1252.
std::string AnsiToUtf8(const std::string& bytes);
bool IsValidUtf8(const std::string& bytes);

// Whole text files: the byte-order mark picks UTF-8, UTF-16 LE or UTF-16 BE; without one, UTF-8 with the
// Windows-1252 fallback. Text is written as UTF-8, with a mark where asked, or as UTF-16 LE with its mark.
enum class TTextEncoding { Utf8, Utf8Bom, Utf16LE };
std::string DecodeText(const std::string& bytes);
std::string EncodeText(const std::string& text, TTextEncoding encoding);

// ---- Integers
std::string IntToStr(int64_t value);
std::string IntToHex(int64_t value, int digits);  // upper case, at least `digits` digits
// What hexadecimal text beyond the signed range means: the bits of the unsigned value read as signed (the
// runtime's conversions: "$FFFFFFFF" is -1), or no number (the table cells, whose hexadecimal is a value).
enum class THexBeyondSigned { Wrap, Refuse };
// Integer text of `bits` (32 or 64) bits: optional leading blanks and a sign, then decimal digits, or hexadecimal
// ones after "$", "x", "X", "0x", "0X"; nothing after the digits. False when the text is no such number.
bool ParseIntegerText(const std::string& s, int bits, THexBeyondSigned hex, int64_t& value);
// Where the readers of a number at the start of a text differ: tabs among the leading blanks, and a minus that
// counts only when the digits run to the end of the text ("-5px" reads 5).
struct TLeadingIntegerRules {
    bool SkipTabs = false;
    bool SignOnlyWhenWhole = false;
};
// The integer a text starts with: leading blanks, an optional sign, then decimal digits, or hexadecimal ones after
// "$", "0x", "0X". Reading stops at the first other character and keeps what it read; 0 without a digit. A value
// beyond int gives the nearest end of its range.
int LeadingInteger(const std::string& s, TLeadingIntegerRules rules = {});
// The runtime's conversions read with ParseIntegerText and THexBeyondSigned::Wrap.
// Raises EConvertError "'<text>' is not a valid integer value".
int StrToInt(const std::string& s);
int64_t StrToInt64(const std::string& s);
bool TryStrToInt(const std::string& s, int& value);
bool TryStrToInt64(const std::string& s, int64_t& value);
int StrToIntDef(const std::string& s, int def);

// ---- Floating point (C locale, '.' separator)
std::string FloatToStr(double value);
double StrToFloat(const std::string& s);  // raises EConvertError "'<text>' is not a valid floating point value"
bool TryStrToFloat(const std::string& s, double& value);

// ---- Files and folders ('/' separated)
constexpr char PathDelim = '/';
bool FileExists(const std::string& path);        // a regular file
// Whether a data file the program reads is there: false only when nothing of that name exists (lstat answers
// ENOENT); true for a regular file or a link to one. Anything else (a folder,
// a FIFO, a device, a dangling link, a link loop, a name that cannot be examined) raises EFOpenError naming the
// file and what it is, so it is never taken for a missing file.
bool RegularFilePresent(const std::string& path);
// What the judged open refuses: a name that is no regular file, a link it does not follow (another user's, or one
// with a second name: FolderFiles.h ResolveName, its message saying why and what to do), and a file past the
// reader's bound.
CORVANE_EXCEPTION(EFileRefused, EFOpenError)
CORVANE_EXCEPTION(ELinkNotFollowed, EFileRefused)
CORVANE_EXCEPTION(EFileTooLarge, EReadError)
bool DirectoryExists(const std::string& path);
bool CreateDir(const std::string& path);         // false on failure, errno tells why
bool ForceDirectories(const std::string& path);  // creates missing parents; false on failure, errno tells why
// Why ForceDirectories(path) failed with `error`, for a message: a link to nothing or a file where a folder of the
// path should be is said so ("File exists" tells the user nothing), otherwise the system's reason.
std::string FolderCreateReason(const std::string& path, int error);
bool DeleteFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);  // replaces `to`
int64_t FileSize(const std::string& path);       // -1 when it cannot be read
std::string ExtractFilePath(const std::string& path);   // with the trailing '/'
std::string ExtractFileDir(const std::string& path);    // without it
std::string ExtractFileName(const std::string& path);
std::string ExtractFileExt(const std::string& path);    // with the dot
std::string ChangeFileExt(const std::string& path, const std::string& ext);
std::string IncludeTrailingPathDelimiter(const std::string& path);
std::string ExcludeTrailingPathDelimiter(const std::string& path);
std::string GetCurrentDir();
std::string ProgramFileName();   // the running executable
std::string ProgramFolder();     // its folder, without the trailing '/'
std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension);  // names, sorted
// The path as it exists on disk: each part of it that does not exist as written is replaced by the entry of its
// folder that differs only in letter case (the first in name order when there are several). Names that came from
// a file system ignoring case ("MASTER", "master") then find their folder. Without such an entry the path is
// answered as given, so an error can name the path looked for.
std::string ExistingFileNameCase(const std::string& path);
// The entry `name` of `folder` as ExistingFileNameCase finds it, the folder taken as written: `folder` + "/" +
// `name` when that exists (the exact spelling wins), else the entry differing only in letter case (the first in
// name order), else `folder` + "/" + `name`.
std::string ExistingNameCaseIn(const std::string& folder, const std::string& name);

// Whether `path` is a folder the program can work in: stat answers a folder and it can be entered (searched).
// Missing: nothing of that name (or a part of the path before it is no folder); NotFolder: it names something
// else; Blocked: it cannot be examined or entered, `Error` the system's reason (EACCES, ELOOP...).
enum class TFolderState { Usable, Missing, NotFolder, Blocked };
struct TFolderCheck {
    TFolderState State = TFolderState::Usable;
    int Error = 0;
};
TFolderCheck CheckFolder(const std::string& path);
// CheckFolder's decision from its system answers: the errno of stat(path) (0 when it answered) with whether it
// answered a folder, and the errno of entering it (0 when that works).
TFolderCheck FolderCheckOf(int statError, bool isFolder, int enterError);

// Whole-file helpers. WriteFileAtomic writes beside `path` under a temporary name, syncs and renames,
// so an existing file is replaced only by a complete new one (TFileReplacement, FileReplacement.h). What the target
// was stays: a link is written through to the regular file it names, which keeps its owner, group, permission
// bits, ACL and user attributes (TakeOverTarget; where the new file cannot have the owner and group, the file is
// rewritten in place behind a copy of its old contents), while a new file gets what the folder's default ACL or the
// umask give it; a target that is not a regular file (a folder, FIFO, device, dangling link) or one the caller may
// not write is refused. Raises EFCreateError / EWriteError naming the file and the system's reason; the old file is
// then as it was and no temporary file is left.
//
// Files named by the user or by data are read only through OpenFileToRead, the one judged open: the name is opened
// as a path only (O_PATH, links followed: no driver sees such an open, a FIFO does not wait) and anything but a
// regular file (a folder, FIFO, socket, device, dangling link, link loop) raises EFileRefused naming it and what it
// is, so a device never sees an open; a file past `maxBytes` raises EFileTooLarge. The file judged is then opened
// for reading through "/proc/self/fd/N" of that descriptor, never by name again (EFOpenError when /proc is not the
// process file system), without blocking and without becoming a controlling terminal, and checked again: the one
// judged (device and inode), within the bound. A name that does not exist or will not open raises EFOpenError with
// the system's reason. The descriptor (O_CLOEXEC) is the caller's to close.
int OpenFileToRead(const std::string& path, int64_t maxBytes);
// Tests only: called by the judged open once it has checked the file and before it opens it for reading, with the
// name as shown, so a test can put something else in the name's place at the worst moment. Null otherwise.
extern std::atomic<void (*)(const std::string& shown)> AfterOpenCheckHook;
// The whole file through OpenFileToRead ("Cannot open file \"%s\". %s"); EFileTooLarge also when it grows past
// the bound while it is read.
std::string ReadFileBytes(const std::string& path);
std::string ReadFileBytes(const std::string& path, int64_t maxBytes);
void WriteFileAtomic(const std::string& path, const std::string& bytes);
std::string SysErrorMessage(int error);
// What a file error of the runtime about `path` gives as its reason, after the quoted name ("Cannot open file
// \"X\". It is not a regular file." gives "It is not a regular file."); the whole message when it has no such form.
std::string FileErrorReason(const std::string& message, const std::string& path);
// Called first by every program: a write past the file-size limit (ulimit -f) then fails with EFBIG and the
// writer's own error path runs (message, temporary file removed, old file kept) instead of the signal
// killing the program silently half way.
void IgnoreFileSizeSignal();

// What a replace of `path` writes over. Raises EFCreateError as WriteFileAtomic does for a target it refuses.
struct TReplaceTarget {
    // The file the rename replaces: `path`, or the regular file a link at `path` names (the user's own or root's,
    // FolderFiles.h LinkMayBeFollowed): Path is its name in Folder, the folder holding it. A save holds that folder
    // open for its whole course; ReplaceTarget, a judgement only, hands it back closed (-1).
    int Folder = -100;
    std::string Path;
    bool Exists = false;
    // What the new file takes over from the old one, when it exists; a new file keeps what the folder's default
    // ACL or the umask give it, as any file made there.
    unsigned Mode = 0;          // permission bits
    unsigned Uid = 0, Gid = 0;  // owner and group
    std::string Acl;            // access ACL (system.posix_acl_access as stored), empty for none
    std::vector<std::pair<std::string, std::string>> Attributes;  // user.* extended attributes, name and value
    std::string Label;          // SELinux label, empty for none
    int Flags = -1;             // file flags (FS_IOC_GETFLAGS), -1 when unknown
    uint64_t Device = 0, Inode = 0;  // the file judged
};
TReplaceTarget ReplaceTarget(const std::string& path);
// Why a file cannot be written in place, from the errno of a write-access test: a read-only mount and an
// immutable or append-only file (EPERM) are said so; plain permissions read "The file is read-only.".
std::string NotWritableReason(int error);
// Gives the file open at `fd`, written to replace an existing `target`, what the target had: its access ACL (or
// none, whatever the folder's default ACL gave the new file), its user.* attributes, its SELinux label where the
// system has one and lets it be given, its owner and group (root rewriting another user's file), its permission
// bits and the file flags a user may set (where they can be set). Where the owner or group cannot be given, the
// set-user-ID and set-group-ID bits are dropped, so no one else's privileges are handed out (the save then
// rewrites the file in place instead: TFileReplacement reads the owner back). Returns empty, or
// why the file cannot have what the target had (the ACL, an attribute or the bits). `changeOwner` is fchown and
// `setAttribute` fsetxattr, or stand-ins. A new file (target not there) is left as it was made.
using TChangeOwner = int (*)(int fd, unsigned uid, unsigned gid);
using TSetAttribute = int (*)(int fd, const char* name, const void* value, size_t size, int flags);
std::string TakeOverTarget(int fd, const TReplaceTarget& target, TChangeOwner changeOwner = nullptr,
                           TSetAttribute setAttribute = nullptr);
// A name beside `target` for a file that replaces it: `target` + `suffix`, shortened so that the name is no
// longer than the folder allows (never longer than the target's own name where that is long).
std::string NameBeside(const std::string& target, const std::string& suffix);
// Syncs the folder holding `path`, so that a rename into it survives a power cut. Raises EWriteError.
void SyncFolderOf(const std::string& path);

// A value quoted in an error message: cut to `maxChars` characters with "..." after it, control characters and
// the bidirectional controls that would reorder the message around it shown escaped (\n, \t, \xNN, \u202E), so a
// message stays one readable line.
std::string MessageText(const std::string& value, size_t maxChars = 60);
// A path in a message is shown whole (no path is longer), only its control characters escaped.
constexpr size_t MessagePathChars = 4096;

// ---- Date and time: days since 1899-12-30, fraction = time of day
using TDateTime = double;
TDateTime Now();
TDateTime Date();
// Raises EConvertError "Invalid argument to date encode" for a year outside 1..9999 or a day the month lacks.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);  // 0 for a month outside 1..12
// The century of a year written with one or two digits: below 50 the 2000s, else the 1900s ("26" is 2026, "99"
// 1999). A year of more digits stands as written. Every reader of a date text, and the date picker's typed year,
// gives its year so.
int YearWithCentury(int Year, size_t Digits);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
// "yyyy", "mm", "dd", "hh", "nn", "ss", "zzz" placeholders; other characters copied.
std::string FormatDateTime(const std::string& pattern, TDateTime dt);

// ---- Process and time
void Sleep(unsigned milliseconds);
uint32_t GetTickCount();  // milliseconds, monotonic, wraps after 49.7 days as Windows' GetTickCount does
