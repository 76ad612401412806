#include "platform/rtl/SysUtils.h"

#include "platform/rtl/FolderFiles.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <initializer_list>
#include <linux/fs.h>
#include <linux/magic.h>
#include <random>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

// ---- Text

std::string UpperCase(const std::string& s)
{
    std::string r = s;
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string LowerCase(const std::string& s)
{
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

namespace {
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
}

std::string Trim(const std::string& s) { return TrimLeft(TrimRight(s)); }

std::string TrimLeft(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return s.substr(i);
}

std::string TrimRight(const std::string& s)
{
    size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return s.substr(0, n);
}

int Pos(const std::string& sub, const std::string& s)
{
    if (sub.empty()) return 0;
    const size_t p = s.find(sub);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

std::string Copy(const std::string& s, int index, int count)
{
    if (index < 1) index = 1;
    if (count <= 0 || index > static_cast<int>(s.size())) return {};
    return s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count));
}

int CompareText(const std::string& a, const std::string& b)
{
    const std::string ua = UpperCase(a), ub = UpperCase(b);
    return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

bool SameText(const std::string& a, const std::string& b) { return CompareText(a, b) == 0; }

std::string StringReplaceAll(const std::string& s, const std::string& from, const std::string& to)
{
    if (from.empty()) return s;
    std::string r;
    size_t start = 0;
    for (size_t p; (p = s.find(from, start)) != std::string::npos; start = p + from.size())
        r.append(s, start, p - start).append(to);
    r.append(s, start, std::string::npos);
    return r;
}

std::string StringOfChar(char c, int count) { return count > 0 ? std::string(static_cast<size_t>(count), c) : std::string(); }

std::vector<std::string> SplitString(const std::string& s, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t p; (p = s.find(separator, start)) != std::string::npos; start = p + 1)
        parts.push_back(s.substr(start, p - start));
    parts.push_back(s.substr(start));
    return parts;
}

std::string FormatV(const char* fmt, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string r(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(r.data(), r.size(), fmt, args);
    r.resize(static_cast<size_t>(n));
    return r;
}

std::string Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string r = FormatV(fmt, args);
    va_end(args);
    return r;
}

bool IsValidUtf8(const std::string& bytes)
{
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        int extra;
        uint32_t cp;
        if (c < 0x80) { ++i; continue; }
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
        else return false;
        if (i + static_cast<size_t>(extra) >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)) return false;
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

namespace {
// Windows-1252 0x80..0x9F; the rest of the upper half equals Latin-1. Unassigned codes map to themselves.
const uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

std::string AnsiToUtf8(const std::string& bytes)
{
    if (IsValidUtf8(bytes)) return bytes;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) out += ch;
        else if (c < 0xA0) AppendUtf8(out, kCp1252High[c - 0x80]);
        else AppendUtf8(out, c);
    }
    return out;
}

std::string DecodeText(const std::string& bytes)
{
    auto units = [&](size_t start, bool bigEndian) {
        std::u16string u;
        u.reserve((bytes.size() - start) / 2);
        // An odd last byte cannot be a code unit; it is dropped.
        for (size_t i = start; i + 1 < bytes.size(); i += 2) {
            const auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]);
            u += static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
        }
        return u;
    };
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return AnsiToUtf8(bytes.substr(3));
    if (bytes.compare(0, 2, "\xFF\xFE") == 0) return Utf16ToUtf8(units(2, false));
    if (bytes.compare(0, 2, "\xFE\xFF") == 0) return Utf16ToUtf8(units(2, true));
    return AnsiToUtf8(bytes);
}

std::string EncodeText(const std::string& text, TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Utf8: return AnsiToUtf8(text);
    case TTextEncoding::Utf8Bom: return "\xEF\xBB\xBF" + AnsiToUtf8(text);
    case TTextEncoding::Utf16LE: break;
    }
    const std::u16string u = Utf8ToUtf16(text);
    std::string out = "\xFF\xFE";
    out.reserve(2 + 2 * u.size());
    for (const char16_t c : u) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

// ---- Integers

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string IntToHex(int64_t value, int digits)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(value));
    std::string r = buf;
    if (static_cast<int>(r.size()) < digits) r.insert(0, static_cast<size_t>(digits) - r.size(), '0');
    return r;
}

int LeadingInteger(const std::string& s, TLeadingIntegerRules rules)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && (s[i] == ' ' || (rules.SkipTabs && s[i] == '\t'))) ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (i < n && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Held one past INT_MAX, so that INT_MIN still reads and no digit run can overflow.
    const int64_t limit = int64_t{INT_MAX} + 1;
    int64_t magnitude = 0;
    for (; i < n; ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        magnitude = std::min(magnitude * base + d, limit);
    }
    if (negative && rules.SignOnlyWhenWhole && i < n) negative = false;
    return static_cast<int>(std::clamp<int64_t>(negative ? -magnitude : magnitude, INT_MIN, INT_MAX));
}

bool ParseIntegerText(const std::string& s, int bits, THexBeyondSigned hexRange, int64_t& value)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && s[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i < n && (s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= n) return false;
    const uint64_t signedMax = bits == 32 ? static_cast<uint64_t>(INT32_MAX) : static_cast<uint64_t>(INT64_MAX);
    const uint64_t unsignedMax = bits == 32 ? static_cast<uint64_t>(UINT32_MAX) : UINT64_MAX;
    uint64_t acc = 0;
    for (; i < n; ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        const uint64_t base = hex ? 16 : 10;
        if (acc > (unsignedMax - static_cast<uint64_t>(d)) / base) return false;
        acc = acc * base + static_cast<uint64_t>(d);
    }
    if (hex && hexRange == THexBeyondSigned::Wrap) {
        // Negate in unsigned arithmetic: the bits wrap into the signed type, and no signed overflow happens.
        const uint64_t bitsValue = negative ? ~acc + 1 : acc;
        value = bits == 32 ? static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(bitsValue)))
                           : static_cast<int64_t>(bitsValue);
        return true;
    }
    if (negative) {
        if (acc > signedMax + 1) return false;
        value = acc == signedMax + 1 ? (bits == 32 ? INT32_MIN : INT64_MIN) : -static_cast<int64_t>(acc);
    } else {
        if (acc > signedMax) return false;
        value = static_cast<int64_t>(acc);
    }
    return true;
}

bool TryStrToInt(const std::string& s, int& value)
{
    int64_t v;
    if (!ParseIntegerText(s, 32, THexBeyondSigned::Wrap, v)) return false;
    value = static_cast<int>(v);
    return true;
}

bool TryStrToInt64(const std::string& s, int64_t& value) { return ParseIntegerText(s, 64, THexBeyondSigned::Wrap, value); }

int StrToInt(const std::string& s)
{
    int v;
    if (!TryStrToInt(s, v)) throw EConvertError("'" + MessageText(s) + "' is not a valid integer value");
    return v;
}

int64_t StrToInt64(const std::string& s)
{
    int64_t v;
    if (!TryStrToInt64(s, v)) throw EConvertError("'" + MessageText(s) + "' is not a valid integer value");
    return v;
}

int StrToIntDef(const std::string& s, int def)
{
    int v;
    return TryStrToInt(s, v) ? v : def;
}

// ---- Floating point

std::string FloatToStr(double value)
{
    // Fifteen significant digits, no trailing zeros, as the Windows runtime's general float format.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

bool TryStrToFloat(const std::string& s, double& value)
{
    const std::string t = Trim(s);
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return false;
    value = v;
    return true;
}

double StrToFloat(const std::string& s)
{
    double v;
    if (!TryStrToFloat(s, v)) throw EConvertError("'" + MessageText(s) + "' is not a valid floating point value");
    return v;
}

// ---- Files and folders

bool FileExists(const std::string& path)
{
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

constexpr char FolderMarkedReason[] = "The folder holding it is marked immutable or append-only.";
constexpr char FolderNotWritableReason[] = "The folder holding it cannot be written.";

std::string FileError(const char* what, const std::string& path, const std::string& reason)
{
    return Format("Cannot %s file \"%s\". %s", what, MessageText(path, MessagePathChars).c_str(), reason.c_str());
}

// What a name is, links followed, judged without opening it: a regular file (Refusal and Error empty, St its
// identity), something else (Refusal says what), or no answer from the system (Error).
struct TJudgedName {
    struct stat St {};
    const char* Refusal = nullptr;
    int Error = 0;
};

// Why a file of this kind is not read: null for a regular file.
const char* NotRegularReason(const struct stat& st)
{
    if (S_ISREG(st.st_mode)) return nullptr;
    return S_ISDIR(st.st_mode) ? "It is a folder, not a file." : "It is not a regular file.";
}

TJudgedName JudgeName(const TFileAt& file)
{
    TJudgedName j;
    const char* const name = file.Name.c_str();
    if (file.Name.empty()) {
        j.Error = ENOENT;
    } else if (::fstatat(file.Folder, name, &j.St, 0) == 0) {
        j.Refusal = NotRegularReason(j.St);
    } else {
        j.Error = errno;
        struct stat link{};
        if ((j.Error == ENOENT || j.Error == ELOOP) && ::fstatat(file.Folder, name, &link, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(link.st_mode))
            j.Refusal = j.Error == ELOOP ? "It is a link loop." : "It is a link to nothing.";
    }
    return j;
}

[[noreturn]] void RaiseJudged(const std::string& path, const TJudgedName& j)
{
    if (j.Refusal) throw EFileRefused(FileError("open", path, j.Refusal));
    throw EFOpenError(FileError("open", path, SysErrorMessage(j.Error)));
}

std::string TooLarge(int64_t maxBytes)
{
    return Format("It is larger than the limit of %lld bytes.", static_cast<long long>(maxBytes));
}

}  // namespace

static_assert(AT_FDCWD == -100, "TFileAt's default folder");

bool RegularFilePresent(const std::string& path) { return RegularFilePresent(TFileAt{AT_FDCWD, path, path}); }

bool RegularFilePresent(const TFileAt& file)
{
    const TJudgedName j = JudgeName(file);
    if (!j.Refusal && j.Error == 0) return true;
    if (!j.Refusal && j.Error == ENOENT && !file.Name.empty()) return false;
    RaiseJudged(file.Shown, j);
}

std::atomic<void (*)(const std::string& shown)> AfterOpenCheckHook{nullptr};

int OpenFileToRead(const std::string& path, int64_t maxBytes)
{
    return OpenFileToRead(TFileAt{AT_FDCWD, path, path}, maxBytes);
}

int OpenFileToRead(const TFileAt& file, int64_t maxBytes)
{
    const std::string& path = file.Shown;
    // The name is opened as a path only (O_PATH: no driver sees it, a FIFO does not wait) and judged on that
    // descriptor; the file itself is then opened through the descriptor, never by name again, so whatever takes
    // the name meanwhile (a serial line, a watchdog that acts on the open itself) is never opened.
    const int at = file.Name.empty() ? -1 : ::openat(file.Folder, file.Name.c_str(), O_PATH | O_CLOEXEC);
    if (at < 0) {
        const int e = file.Name.empty() ? ENOENT : errno;
        const TJudgedName j = JudgeName(file);  // what a link to nothing or a link loop is, said so
        if (j.Refusal) RaiseJudged(path, j);
        throw EFOpenError(FileError("open", path, SysErrorMessage(e)));
    }
    // The descriptor's file: a regular file (the one judged, when `before` is given) within the bound, else the
    // descriptor is closed and the refusal raised.
    auto check = [&](int fd, struct stat& st, const struct stat* before) {
        const char* refusal = ::fstat(fd, &st) != 0 ? "It is not a regular file." : NotRegularReason(st);
        if (!refusal && before && (st.st_dev != before->st_dev || st.st_ino != before->st_ino))
            refusal = "It was replaced while it was opened.";
        if (refusal) {
            ::close(fd);
            throw EFileRefused(FileError("open", path, refusal));
        }
        if (st.st_size > maxBytes) {
            ::close(fd);
            throw EFileTooLarge(FileError("read", path, TooLarge(maxBytes)));
        }
    };
    struct stat judged{};
    check(at, judged, nullptr);
    if (const auto hook = AfterOpenCheckHook.load()) hook(path);
    // Only the process file system reopens a descriptor's own file; whatever else stands at /proc is not opened.
    struct statfs proc{};
    if (::statfs("/proc/self/fd", &proc) != 0 || proc.f_type != PROC_SUPER_MAGIC) {
        ::close(at);
        throw EFOpenError(FileError("open", path, "It cannot be opened safely: /proc is not available."));
    }
    // No wait on a FIFO, no terminal taken over, should the descriptor's file be one after all.
    const std::string self = "/proc/self/fd/" + std::to_string(at);
    const int fd = ::open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    const int openError = errno;
    ::close(at);
    if (fd < 0) throw EFOpenError(FileError("open", path, SysErrorMessage(openError)));
    struct stat st{};
    check(fd, st, &judged);
    return fd;
}

bool DirectoryExists(const std::string& path)
{
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// The entry of the open folder `dir` whose name differs from `name` only in letter case (the first in name order),
// or empty. Closes `dir`; none (a folder that could not be listed) answers empty.
std::string NameCaseVariant(DIR* dir, const std::string& name)
{
    std::vector<std::string> matches;
    if (dir) {
        const std::string lower = LowerCase(name);
        while (const dirent* e = ::readdir(dir))
            if (e->d_name != std::string(".") && e->d_name != std::string("..") && LowerCase(e->d_name) == lower)
                matches.push_back(e->d_name);
        ::closedir(dir);
    }
    return matches.empty() ? std::string() : *std::min_element(matches.begin(), matches.end());
}

std::string NameCaseVariant(const std::string& folder, const std::string& name)
{
    return NameCaseVariant(::opendir(folder.empty() ? "." : folder.c_str()), name);
}

}  // namespace

std::string ExistingFileNameCase(const std::string& path)
{
    struct stat st{};
    if (path.empty() || ::lstat(path.c_str(), &st) == 0) return path;
    std::string resolved = path[0] == '/' ? "/" : "";
    size_t at = path[0] == '/' ? 1 : 0;
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(at, end - at);
        at = end + 1;
        if (part.empty()) continue;
        const std::string folder = resolved.empty() ? "." : resolved;
        std::string chosen = part;
        if (::lstat((IncludeTrailingPathDelimiter(folder) + part).c_str(), &st) != 0) {
            chosen = NameCaseVariant(folder, part);
            if (chosen.empty()) return path;
        }
        resolved = resolved.empty() ? chosen : IncludeTrailingPathDelimiter(resolved) + chosen;
    }
    return resolved;
}

std::string ExistingNameCaseIn(const std::string& folder, const std::string& name)
{
    const std::string exact = IncludeTrailingPathDelimiter(folder) + name;
    struct stat st{};
    if (::lstat(exact.c_str(), &st) == 0) return exact;
    const std::string variant = NameCaseVariant(folder, name);
    return variant.empty() ? exact : IncludeTrailingPathDelimiter(folder) + variant;
}

std::string ExistingNameCaseIn(int folderFd, const std::string& shownFolder, const std::string& name)
{
    struct stat st{};
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return name;
    // O_PATH gives no listing: the folder is opened again for reading, relative to itself.
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        throw EFOpenError(Format("Cannot list folder \"%s\" for \"%s\" in another letter case. %s",
                                 MessageText(shownFolder, MessagePathChars).c_str(), MessageText(name).c_str(),
                                 SysErrorMessage(error).c_str()));
    }
    const std::string variant = NameCaseVariant(dir, name);
    return variant.empty() ? name : variant;
}

TOpenFolder::TOpenFolder(const std::string& path) : FPath(path)
{
    FFd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat st{};
    if (FFd < 0 || ::fstat(FFd, &st) != 0) {
        const int error = errno;
        if (FFd >= 0) ::close(FFd);
        throw EFOpenError(Format("Cannot open folder \"%s\". %s", MessageText(path, MessagePathChars).c_str(),
                                 SysErrorMessage(error).c_str()));
    }
    FIdentity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

TOpenFolder::~TOpenFolder() { ::close(FFd); }

bool TOpenFolder::StillAtPath() const
{
    struct stat st{};
    return ::stat(FPath.c_str(), &st) == 0 &&
           TFileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)} == FIdentity;
}

TFolderCheck FolderCheckOf(int statError, bool isFolder, int enterError)
{
    if (statError == ENOENT || statError == ENOTDIR) return {TFolderState::Missing, statError};
    if (statError != 0) return {TFolderState::Blocked, statError};
    if (!isFolder) return {TFolderState::NotFolder, ENOTDIR};
    if (enterError != 0) return {TFolderState::Blocked, enterError};
    return {};
}

TFolderCheck CheckFolder(const std::string& path)
{
    if (path.empty()) return FolderCheckOf(ENOENT, false, 0);
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return FolderCheckOf(errno, false, 0);
    if (!S_ISDIR(st.st_mode)) return FolderCheckOf(0, false, 0);
    // Looking up "." inside asks for the search permission the kernel checks for every file in it.
    const int entered = ::stat((IncludeTrailingPathDelimiter(path) + ".").c_str(), &st) == 0 ? 0 : errno;
    return FolderCheckOf(0, true, entered);
}

bool CreateDir(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

bool ForceDirectories(const std::string& path)
{
    const std::string dir = ExcludeTrailingPathDelimiter(path);
    if (dir.empty()) {
        errno = ENOENT;
        return false;
    }
    if (DirectoryExists(dir)) return true;
    const std::string parent = ExtractFileDir(dir);
    if (!parent.empty() && parent != dir && !DirectoryExists(parent) && !ForceDirectories(parent)) return false;
    if (CreateDir(dir)) return true;
    // The reason of the mkdir that failed, not of the test after it.
    const int error = errno;
    if (DirectoryExists(dir)) return true;
    errno = error;
    return false;
}

namespace {

// Whether anything is at `name` in `folder`; `what` then says, after a name, how it stands where a folder should
// be (a link to nothing, a link loop, no folder), or is empty for a folder or a link to one.
bool EntryInTheWay(int folder, const std::string& name, std::string& what)
{
    struct stat st{};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    what.clear();
    if (S_ISLNK(st.st_mode) && ::fstatat(folder, name.c_str(), &st, 0) != 0)
        what = errno == ELOOP ? " is a link loop." : " is a link to nothing.";
    else if (!S_ISDIR(st.st_mode))
        what = " is a file, not a folder.";
    return true;
}

}  // namespace

std::string FolderCreateReason(const std::string& path, int error)
{
    // The part of the path that stands in the way: the deepest one that exists at all.
    for (std::string at = ExcludeTrailingPathDelimiter(path); !at.empty();) {
        std::string what;
        if (EntryInTheWay(AT_FDCWD, at, what)) {
            if (what.empty()) break;
            const std::string who = at == ExcludeTrailingPathDelimiter(path)
                                        ? std::string("It")
                                        : "\"" + MessageText(at, MessagePathChars) + "\"";
            return who + what;
        }
        const std::string parent = ExtractFileDir(at);
        if (parent == at) break;
        at = parent;
    }
    return SysErrorMessage(error);
}

bool DeleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

int64_t FileSize(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

std::string ExtractFilePath(const std::string& path)
{
    const size_t p = path.rfind('/');
    return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string ExtractFileDir(const std::string& path)
{
    const size_t p = path.rfind('/');
    if (p == std::string::npos) return {};
    return p == 0 ? std::string("/") : path.substr(0, p);
}

std::string ExtractFileName(const std::string& path)
{
    const size_t p = path.rfind('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string ExtractFileExt(const std::string& path)
{
    const std::string name = ExtractFileName(path);
    const size_t p = name.rfind('.');
    return p == std::string::npos ? std::string() : name.substr(p);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext)
{
    const std::string name = ExtractFileName(path);
    const size_t p = name.rfind('.');
    const std::string stem = p == std::string::npos ? path : path.substr(0, path.size() - (name.size() - p));
    return stem + ext;
}

std::string IncludeTrailingPathDelimiter(const std::string& path)
{
    return !path.empty() && path.back() == '/' ? path : path + '/';
}

std::string ExcludeTrailingPathDelimiter(const std::string& path)
{
    std::string r = path;
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    return r;
}

std::string GetCurrentDir()
{
    char buf[4096];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::string ProgramFileName()
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

std::string ProgramFolder() { return ExtractFileDir(ProgramFileName()); }

std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (!extension.empty() && !SameText(ExtractFileExt(name), extension)) continue;
        if (FileExists(IncludeTrailingPathDelimiter(folder) + name)) names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::string SysErrorMessage(int error) { return std::strerror(error); }

std::string FileErrorReason(const std::string& message, const std::string& path)
{
    const std::string after = "\"" + MessageText(path, MessagePathChars) + "\". ";
    const size_t at = message.find(after);
    return at == std::string::npos ? message : message.substr(at + after.size());
}

std::string ReadFileBytes(const std::string& path) { return ReadFileBytes(path, INT64_MAX); }

std::string ReadFileBytes(const std::string& path, int64_t maxBytes)
{
    return ReadFileBytes(TFileAt{AT_FDCWD, path, path}, maxBytes);
}

std::string ReadFileBytes(const TFileAt& file, int64_t maxBytes)
{
    const std::string& path = file.Shown;
    const int fd = OpenFileToRead(file, maxBytes);
    std::string data;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            throw EReadError(FileError("read", path, SysErrorMessage(e)));
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (static_cast<int64_t>(data.size()) + n > maxBytes) {
            ::close(fd);
            throw EFileTooLarge(FileError("read", path, TooLarge(maxBytes)));
        }
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

namespace {

// The permission bit that lets the caller write a file of that owner and group.
bool ModeLetsWrite(const struct stat& st)
{
    const uid_t uid = ::geteuid();
    if (uid == 0) return (st.st_mode & 0222) != 0;  // root too keeps a file no one may write
    if (uid == st.st_uid) return (st.st_mode & S_IWUSR) != 0;
    if (::getegid() == st.st_gid) return (st.st_mode & S_IWGRP) != 0;
    std::vector<gid_t> groups(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int n = ::getgroups(static_cast<int>(groups.size()), groups.data());
    for (int k = 0; k < n; ++k)
        if (groups[static_cast<size_t>(k)] == st.st_gid) return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

// The file a link names, followed link by link; relative targets count from the link's folder, absolute ones
// leave the held folder for the path.
TReplaceTarget FollowLinks(const TFileAt& file)
{
    TReplaceTarget at;
    at.Folder = file.Folder;
    at.Path = file.Name;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st{};
        if (::fstatat(at.Folder, at.Path.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlinkat(at.Folder, at.Path.c_str(), target.data(), target.size());
        if (n < 0) return at;
        target.resize(static_cast<size_t>(n));
        if (!target.empty() && target[0] == '/') {
            at.Folder = AT_FDCWD;
            at.Path = target;
        } else {
            at.Path = ExtractFilePath(at.Path) + target;
        }
    }
    throw EFCreateError(FileError("create", file.Shown, SysErrorMessage(ELOOP)));
}

// The folder part of a name for the *at calls: "." for a bare name.
std::string FolderPart(const std::string& name)
{
    const size_t p = name.rfind('/');
    return p == std::string::npos ? "." : p == 0 ? "/" : name.substr(0, p);
}

// chattr +a or +i, as statx reports it. The access test lets an append-only file pass, but the rename over it
// would fail with a bare EPERM; in such a folder a temporary could be made but never renamed or removed again.
bool MarkedUnchangeable(int folder, const std::string& name, int flags, uint64_t attributes)
{
    struct statx stx{};
    return ::statx(folder, name.c_str(), flags, 0, &stx) == 0 && (stx.stx_attributes_mask & attributes & stx.stx_attributes);
}

// NAME_MAX of the folder `dir` (empty: `folder` itself), or -1.
long NameMaxAt(int folder, const std::string& dir)
{
    if (folder == AT_FDCWD) return ::pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
    if (dir.empty()) return ::fpathconf(folder, _PC_NAME_MAX);
    const int fd = ::openat(folder, dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const long max = ::fpathconf(fd, _PC_NAME_MAX);
    ::close(fd);
    return max;
}

std::string NameBesideAt(int folder, const std::string& target, const std::string& suffix)
{
    std::string name = ExtractFileName(target);
    long max = NameMaxAt(folder, ExtractFileDir(target));
    if (max <= 0) max = NAME_MAX;
    const size_t room = static_cast<size_t>(max) > suffix.size() ? static_cast<size_t>(max) - suffix.size() : 1;
    if (name.size() > room) name.resize(room);
    return ExtractFilePath(target) + name + suffix;
}

void SyncFolderAt(int folder, const std::string& name, const std::string& shown)
{
    const std::string dir = ExtractFileDir(name);
    const int fd = ::openat(folder, dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // a folder we cannot open we cannot sync either; the rename itself is done
    const int rc = ::fsync(fd);
    const int e = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; that is not a failure of the write.
    if (rc != 0 && e != EINVAL && e != ENOTSUP && e != EROFS)
        throw EWriteError(FileError("write", shown, SysErrorMessage(e)));
}

constexpr char AclAttribute[] = "system.posix_acl_access";
constexpr char LabelAttribute[] = "security.selinux";

// The file flags a user may set that a replaced file keeps (chattr's s, u, c, S, d, A, m, t and C); never
// immutable or append-only, which would keep the file from its next save.
constexpr unsigned KeptFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL | FS_NOATIME_FL |
                               FS_NOCOMP_FL | FS_NOTAIL_FL | FS_NOCOW_FL;

bool SelinuxPresent()
{
    static const bool present = [] {
        struct statfs fs{};
        return ::statfs("/sys/fs/selinux", &fs) == 0 && fs.f_type == SELINUX_MAGIC;
    }();
    return present;
}

// What `read(into, size)` gives (an xattr call's answer: the size, or -1 with errno), read whole however it grows
// meanwhile. False with errno (ENODATA: none).
template <class Read>
bool ReadSized(const Read& read, std::string& value)
{
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<size_t>(size));
        const ssize_t n = read(value.data(), value.size());
        if (n >= 0) {
            value.resize(static_cast<size_t>(n));
            return true;
        }
        if (errno != ERANGE) return false;  // it grew meanwhile
    }
}

// An extended attribute, or the list of names (`name` null), of the file at `path`: a descriptor's name under
// /proc (`follow`) or a plain path, whose last link is not followed. False with errno (ENODATA: none).
bool ReadAttribute(const std::string& path, bool follow, const char* name, std::string& value)
{
    return ReadSized(
        [&](char* into, size_t size) {
            if (!name) return follow ? ::listxattr(path.c_str(), into, size) : ::llistxattr(path.c_str(), into, size);
            return follow ? ::getxattr(path.c_str(), name, into, size) : ::lgetxattr(path.c_str(), name, into, size);
        },
        value);
}

// ReadKeptAttributes of the file open at `at` (path-only): through its /proc name, else (no /proc) by a plain path.
std::string ReadAttributesOf(int at, TReplaceTarget& target)
{
    struct statfs proc{};
    const bool viaProc = ::statfs("/proc/self/fd", &proc) == 0 && proc.f_type == PROC_SUPER_MAGIC;
    const std::string source = viaProc                       ? "/proc/self/fd/" + std::to_string(at)
                               : target.Folder == AT_FDCWD ? target.Path
                                                           : std::string();
    if (source.empty()) return "It cannot be written safely: /proc is not available.";
    auto unreadable = [](int error, const std::string& what) {
        return what + " cannot be read: " + SysErrorMessage(error) + ".";
    };
    const auto absent = [](int error) { return error == ENODATA || error == EOPNOTSUPP; };
    std::string value;
    if (ReadAttribute(source, viaProc, AclAttribute, value)) target.Acl = value;
    else if (const int e = errno; !absent(e)) return unreadable(e, "Its access control list");
    std::string names;
    if (!ReadAttribute(source, viaProc, nullptr, names)) {
        if (const int e = errno; !absent(e)) return unreadable(e, "Its extended attributes");
        names.clear();
    }
    for (size_t p = 0, end; p < names.size(); p = end + 1) {
        end = std::min(names.find('\0', p), names.size());
        const std::string name = names.substr(p, end - p);
        if (name.rfind("user.", 0) != 0) continue;
        if (ReadAttribute(source, viaProc, name.c_str(), value)) target.Attributes.emplace_back(name, value);
        else if (const int e = errno; e != ENODATA)
            return unreadable(e, "Its extended attribute \"" + MessageText(name) + "\"");
    }
    if (SelinuxPresent() && ReadAttribute(source, viaProc, LabelAttribute, value)) target.Label = value;
    // The flags need an open file: the one judged, through its descriptor, where the caller may read it.
    const int fd = viaProc ? ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) target.Flags = flags;
    if (fd >= 0) ::close(fd);
    return {};
}

// What the existing target (`judged`) gives the new file besides owner and bits: its ACL, user.* attributes,
// SELinux label and flags, read through a path-only descriptor of it, so no device sees an open. Empty, or why
// they cannot be read.
std::string ReadKeptAttributes(TReplaceTarget& target, const struct stat& judged)
{
    const int at = ::openat(target.Folder, target.Path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat st{};
    if (at < 0 || ::fstat(at, &st) != 0) {
        const int error = errno;
        if (at >= 0) ::close(at);
        return SysErrorMessage(error);
    }
    std::string why = st.st_dev == judged.st_dev && st.st_ino == judged.st_ino ? ReadAttributesOf(at, target)
                                                                              : "It was replaced while it was opened.";
    ::close(at);
    return why;
}

// Why the folder holding the target keeps it from being replaced, or empty: the caller may not write in it, or
// it is sticky and the existing file (`file`, null for none) is another user's.
std::string FolderRefusal(const TReplaceTarget& target, const struct stat* file)
{
    const std::string folder = FolderPart(target.Path);
    if (::faccessat(target.Folder, folder.c_str(), W_OK, 0) != 0) {
        switch (errno) {
        case EACCES: return FolderNotWritableReason;
        case EPERM: return FolderMarkedReason;
        default: return NotWritableReason(errno);
        }
    }
    const uid_t me = ::geteuid();
    struct stat dir{};
    if (file && me != 0 && file->st_uid != me && ::fstatat(target.Folder, folder.c_str(), &dir, 0) == 0 &&
        (dir.st_mode & S_ISVTX) && dir.st_uid != me)
        return "The folder holding it is sticky: only the file's owner may replace it.";
    return {};
}

// The flags of `wanted` a user may set, given to the file `fd` as far as it takes them: one the file system
// refuses keeps none of the others from it.
void KeepFlags(int fd, int wanted)
{
    int now = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &now) != 0) return;
    const unsigned kept = static_cast<unsigned>(wanted) & KeptFlags;
    const int goal = static_cast<int>((static_cast<unsigned>(now) & ~KeptFlags) | kept);
    if (goal == now || ::ioctl(fd, FS_IOC_SETFLAGS, &goal) == 0) return;
    for (unsigned bit = 1; bit != 0; bit <<= 1) {
        if (!(bit & KeptFlags & static_cast<unsigned>(goal ^ now))) continue;
        const int next = static_cast<int>(static_cast<unsigned>(now) ^ bit);
        if (::ioctl(fd, FS_IOC_SETFLAGS, &next) == 0) now = next;
    }
}

}  // namespace

TReplaceTarget ReplaceTarget(const std::string& path) { return ReplaceTarget(TFileAt{AT_FDCWD, path, path}); }

TReplaceTarget ReplaceTarget(const TFileAt& file)
{
    const std::string& path = file.Shown;
    TReplaceTarget target = FollowLinks(file);
    const char* const name = target.Path.c_str();
    if (MarkedUnchangeable(target.Folder, FolderPart(target.Path), 0, STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE))
        throw EFCreateError(FileError("create", path, FolderMarkedReason));
    struct stat st{};
    if (::fstatat(target.Folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) throw EFCreateError(FileError("create", path, SysErrorMessage(errno)));
        // A link to nothing would create a file wherever it points.
        if (target.Folder != file.Folder || target.Path != file.Name)
            throw EFCreateError(FileError("create", path, "It is a link to nothing."));
        if (const std::string why = FolderRefusal(target, nullptr); !why.empty())
            throw EFCreateError(FileError("create", path, why));
        return target;
    }
    if (!S_ISREG(st.st_mode))
        throw EFCreateError(FileError("create", path, S_ISDIR(st.st_mode) ? "It is a folder, not a file."
                                                                          : "It is not a regular file."));
    // Renaming over a file the caller may not write would bypass its protection. The access test first: it
    // tells a read-only mount and an immutable file apart, which root's mode test would not see.
    if (::faccessat(target.Folder, name, W_OK, 0) != 0)
        throw EFCreateError(FileError("create", path, NotWritableReason(errno)));
    if (MarkedUnchangeable(target.Folder, target.Path, AT_SYMLINK_NOFOLLOW, STATX_ATTR_APPEND))
        throw EFCreateError(FileError("create", path, NotWritableReason(EPERM)));
    if (!ModeLetsWrite(st)) throw EFCreateError(FileError("create", path, NotWritableReason(EACCES)));
    target.Exists = true;
    target.Mode = st.st_mode & 07777;
    target.Uid = st.st_uid;
    target.Gid = st.st_gid;
    std::string why = FolderRefusal(target, &st);
    if (why.empty()) why = ReadKeptAttributes(target, st);
    if (!why.empty()) throw EFCreateError(FileError("create", path, why));
    return target;
}

std::string NotWritableReason(int error)
{
    switch (error) {
    case EACCES: return "The file is read-only.";
    case EROFS: return "The file system holding it is mounted read-only.";
    case EPERM: return "The file is marked immutable or append-only.";
    default: return SysErrorMessage(error);
    }
}

std::string TakeOverTarget(int fd, const TReplaceTarget& target, TChangeOwner changeOwner, TSetAttribute setAttribute)
{
    if (!target.Exists) return {};
    const auto set = [&](const char* name, const std::string& value) {
        return (setAttribute ? setAttribute : ::fsetxattr)(fd, name, value.data(), value.size(), 0) == 0 ? 0 : errno;
    };
    auto refused = [](const std::string& what, int error) {
        return what + " cannot be given to the new file: " + SysErrorMessage(error) + ".";
    };
    // Who may read it first, while the new file is still the writer's alone: the old ACL, or none, whatever the
    // folder's default ACL gave the new file.
    if (!target.Acl.empty()) {
        if (const int e = set(AclAttribute, target.Acl)) return refused("Its access control list", e);
    } else if (::fremovexattr(fd, AclAttribute) != 0 && errno != ENODATA && errno != EOPNOTSUPP) {
        return refused("Its access control list", errno);
    }
    for (const auto& [name, value] : target.Attributes)
        if (const int e = set(name.c_str(), value))
            return refused("Its extended attribute \"" + MessageText(name) + "\"", e);
    if (!target.Label.empty()) set(LabelAttribute, target.Label);  // as far as the policy lets it be given
    mode_t mode = static_cast<mode_t>(target.Mode);
    struct stat st{};
    // A file written by root for a user stays the user's; chown clears the set-ID bits, so it comes first.
    if (::fstat(fd, &st) == 0 && (st.st_uid != target.Uid || st.st_gid != target.Gid)) {
        const int rc = changeOwner ? changeOwner(fd, target.Uid, target.Gid)
                                   : ::fchown(fd, static_cast<uid_t>(target.Uid), static_cast<gid_t>(target.Gid));
        if (rc != 0) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    }
    // The bits agree with the ACL given: its mask and theirs are the old file's.
    if (::fchmod(fd, mode) != 0) return SysErrorMessage(errno);
    if (target.Flags >= 0) KeepFlags(fd, target.Flags);
    return {};
}

std::string NameBeside(const std::string& target, const std::string& suffix)
{
    return NameBesideAt(AT_FDCWD, target, suffix);
}

void SyncFolderOf(const std::string& path) { SyncFolderAt(AT_FDCWD, path, path); }

void WriteFileAtomic(const std::string& path, const std::string& bytes)
{
    WriteFileAtomic(TFileAt{AT_FDCWD, path, path}, bytes);
}

void WriteFileAtomic(const TFileAt& file, const std::string& bytes)
{
    TFileReplacement temp(file);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(temp.Fd(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EWriteError(FileError("write", file.Shown, SysErrorMessage(errno)));
        }
        done += static_cast<size_t>(n);
    }
    temp.Commit();
}

// ---- TFileReplacement

namespace {

constexpr char TemporaryMark[] = ".tmp-";
constexpr size_t TagDigits = 12;
constexpr char WorkFolderSuffix[] = ".d";
// A provisional name's part: six random digits and eight of their check, no longer than a tag and the suffix.
constexpr size_t ProvisionalDigits = 14;
static_assert(ProvisionalDigits <= TagDigits + sizeof WorkFolderSuffix - 1, "room kept beside the target");

// `values` mixed with a key of this program (splitmix64 rounds).
uint64_t KeyedHash(std::initializer_list<uint64_t> values)
{
    uint64_t h = 0x436F7276616E6554ull;
    for (const uint64_t v : values) {
        h += v + 0x9E3779B97F4A7C15ull;
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        h ^= h >> 31;
    }
    return h;
}

// The tag of the temporary open at `fd`: its own device, inode and birth time (where the file system keeps one)
// under the key. A name alone never makes a file one of ours, nor does a copy of a leftover under its name, even
// where the copy gets the inode number the leftover had.
std::string TemporaryTag(int fd)
{
    struct statx stx{};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &stx) != 0) return {};
    const uint64_t born = (stx.stx_mask & STATX_BTIME)
                              ? static_cast<uint64_t>(stx.stx_btime.tv_sec) * 1000000000u + stx.stx_btime.tv_nsec
                              : 0;
    const uint64_t h = KeyedHash({(static_cast<uint64_t>(stx.stx_dev_major) << 32) | stx.stx_dev_minor,
                                  static_cast<uint64_t>(stx.stx_ino), born});
    return Format("%012llx", static_cast<unsigned long long>(h & 0xFFFFFFFFFFFFull));
}

bool EndsInTagOf(const std::string& name, int fd)
{
    const std::string tag = TemporaryTag(fd);
    return !tag.empty() && name.size() > TagDigits && name.compare(name.size() - TagDigits, TagDigits, tag) == 0;
}

// The name part of a temporary made before it can have its tag (no unnamed files): random digits and a check of
// them under the same key, so the name says with the same certainty that this program made it.
std::string ProvisionalPart(uint32_t random)
{
    random &= 0xFFFFFF;
    const uint64_t check = KeyedHash({random, 0x50726F76u}) & 0xFFFFFFFFu;
    return Format("%06x%08x", static_cast<unsigned>(random), static_cast<unsigned>(check));
}

bool IsProvisionalPart(const std::string& part)
{
    return part.size() == ProvisionalDigits &&
           ProvisionalPart(static_cast<uint32_t>(std::stoul(part.substr(0, 6), nullptr, 16))) == part;
}

// Gives the unnamed file `fd` the name `name`: AT_EMPTY_PATH needs a privilege, "/proc/self/fd/N" does not.
// 0 or the errno.
int LinkUnnamed(int fd, int folder, const std::string& name)
{
    if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno == EEXIST) return errno;
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, proc.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// A temporary for `stem`, made with `mode` and locked before it has its tagged name: an unnamed file where the
// file system has them (named now only when `nameNow`), else a file made under a provisional name, locked and then
// renamed to its tag. -1 with errno on failure.
int MakeLockedTemporary(int folder, const std::string& stem, mode_t mode, bool nameNow, std::string& temp, bool& named)
{
    // Without /proc an unprivileged process may have no way to name an unnamed file (older kernels).
    static const bool canLink = ::geteuid() == 0 || ::access("/proc/self/fd", X_OK) == 0;
    const bool unnamed = canLink && !UnnamedTemporariesRefused.load();
    int fd = unnamed ? ::openat(folder, FolderPart(stem).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode) : -1;
    if (!unnamed) errno = EOPNOTSUPP;
    if (fd >= 0) {
        ::flock(fd, LOCK_EX);
        temp = stem + TemporaryMark + TemporaryTag(fd);
        named = false;
        if (nameNow) {
            if (const int error = LinkUnnamed(fd, folder, temp)) {
                ::close(fd);
                errno = error;
                return -1;
            }
            named = true;
        }
        return fd;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
    thread_local std::mt19937 generator{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string provisional = stem + TemporaryMark + ProvisionalPart(generator());
        fd = ::openat(folder, provisional.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        if (const auto hook = ProvisionalMadeHook.load()) hook(provisional);
        ::flock(fd, LOCK_EX);
        // Until it was locked, another write could take it for a killed writer's and remove it: then another.
        struct stat mine{}, there{};
        if (::fstat(fd, &mine) != 0 || ::fstatat(folder, provisional.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
            mine.st_dev != there.st_dev || mine.st_ino != there.st_ino) {
            ::close(fd);
            continue;
        }
        temp = stem + TemporaryMark + TemporaryTag(fd);
        if (::renameat(folder, provisional.c_str(), folder, temp.c_str()) != 0) {
            const int error = errno;
            ::unlinkat(folder, provisional.c_str(), 0);
            ::close(fd);
            errno = error;
            return -1;
        }
        named = true;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// What a replacement leaves of `temp` (relative to `folder`): the folder of a library's writer first and the
// temporary last, so a removal cut short still leaves the tagged name for the next one.
void RemoveTemporary(int folder, const std::string& temp)
{
    const std::string work = temp + WorkFolderSuffix;
    const int fd = ::openat(folder, work.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (DIR* const dir = fd < 0 ? nullptr : ::fdopendir(fd)) {
        std::vector<std::string> names;
        while (const dirent* e = ::readdir(dir))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
        for (const std::string& name : names) ::unlinkat(::dirfd(dir), name.c_str(), 0);
        ::closedir(dir);
        ::unlinkat(folder, work.c_str(), AT_REMOVEDIR);
    } else if (fd >= 0) {
        ::close(fd);
    }
    ::unlinkat(folder, temp.c_str(), 0);
}

// Removes the temporary `name` of the folder `dir` when it is certainly one and its writer has gone (its lock is
// free): a regular file bearing the tag of its own inode, or, under a `provisional` name whose check holds, an
// empty one (its writer was killed before it had its tag).
void RemoveIfWriterGone(int dir, const std::string& name, bool provisional)
{
    // Judged on a path-only descriptor, so no device sees an open; the lock needs a real open, made through it.
    const int at = ::openat(dir, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (at < 0) return;
    struct stat st{};
    const bool ours = ::fstat(at, &st) == 0 && S_ISREG(st.st_mode) &&
                      (provisional ? st.st_size == 0 : EndsInTagOf(name, at));
    const std::string proc = "/proc/self/fd/" + std::to_string(at);
    const int fd = ours ? ::open(proc.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
    ::close(at);
    if (fd < 0) return;
    struct stat now{}, locked{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        now.st_dev == st.st_dev && now.st_ino == st.st_ino && ::fstat(fd, &locked) == 0) {
        if (!provisional) RemoveTemporary(dir, name);
        else if (locked.st_size == 0) ::unlinkat(dir, name.c_str(), 0);  // it never had a folder of its own
    }
    ::close(fd);
}

// The temporaries of `stem` whose writers have gone.
void RemoveLeftovers(int folder, const std::string& stem)
{
    const std::string prefix = ExtractFileName(stem) + TemporaryMark;
    const int fd = ::openat(folder, FolderPart(stem).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        if (fd >= 0) ::close(fd);
        return;  // a folder that cannot be listed keeps what it holds
    }
    std::vector<std::pair<std::string, bool>> found;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of("0123456789abcdef", prefix.size()) != std::string::npos)
            continue;
        const std::string part = name.substr(prefix.size());
        if (part.size() == TagDigits) found.emplace_back(name, false);
        else if (IsProvisionalPart(part)) found.emplace_back(name, true);
    }
    for (const auto& [name, provisional] : found) RemoveIfWriterGone(::dirfd(dir), name, provisional);
    ::closedir(dir);
}

// A library's file for a new target (ByName) gets what the lock file beside it got as a new file of that folder
// (from the folder's default ACL or the umask), whatever mode the library made it with. Empty, or why not.
std::string TakeOverNewFile(int made, int fd)
{
    struct stat st{};
    if (::fstat(made, &st) != 0) return SysErrorMessage(errno);
    TReplaceTarget like;
    like.Exists = true;
    like.Mode = st.st_mode & 07777;
    like.Uid = st.st_uid;
    like.Gid = st.st_gid;
    const auto read = [made](char* into, size_t size) { return ::fgetxattr(made, AclAttribute, into, size); };
    if (!ReadSized(read, like.Acl)) {
        if (errno != ENODATA && errno != EOPNOTSUPP) return SysErrorMessage(errno);
        like.Acl.clear();
    }
    return TakeOverTarget(fd, like);
}

}  // namespace

std::atomic<void (*)(const std::string& temporary)> BeforeReplaceHook{nullptr};
std::atomic<bool> UnnamedTemporariesRefused{false};
std::atomic<void (*)(const std::string& provisional)> ProvisionalMadeHook{nullptr};

TFileReplacement::TFileReplacement(const TFileAt& file, TWriter writer)
    : FShown(file.Shown), FTarget(ReplaceTarget(file)), FWriter(writer)
{
    const int folder = FTarget.Folder;
    // Beside the target, so the rename stays in its folder and on one file system; one stem for the temporary and
    // its folder, short enough for the longer name.
    const std::string room = std::string(TemporaryMark) + std::string(TagDigits, 'x') + WorkFolderSuffix;
    std::string stem = NameBesideAt(folder, FTarget.Path, room);
    stem.resize(stem.size() - room.size());
    RemoveLeftovers(folder, stem);
    // Made as any new file of the folder where there is no old one; else the writer's alone until it has what the
    // old file had.
    FFd = MakeLockedTemporary(folder, stem, FTarget.Exists ? 0600 : 0666, writer == TWriter::ByName, FTemp, FNamed);
    if (FFd < 0) throw EFCreateError(FileError("create", FShown, SysErrorMessage(errno)));
    // The writer's own folder, whatever a default ACL of the folder would give it (one without x for its owner).
    const std::string work = FTemp + WorkFolderSuffix;
    if (writer == TWriter::ByName &&
        (::mkdirat(folder, work.c_str(), 0700) != 0 || ::fchmodat(folder, work.c_str(), 0700, 0) != 0)) {
        const int error = errno;
        Discard();
        throw EFCreateError(FileError("create", FShown, SysErrorMessage(error)));
    }
}

TFileReplacement::~TFileReplacement()
{
    if (FFd >= 0) Discard();
}

std::string TFileReplacement::Name() const { return FTemp + WorkFolderSuffix + "/new"; }

void TFileReplacement::Discard()
{
    if (FNamed) RemoveTemporary(FTarget.Folder, FTemp);
    FNamed = false;
    // Closing releases the lock, after the names are gone.
    ::close(FFd);
    FFd = -1;
}

void TFileReplacement::Commit()
{
    Replace();
    Discard();
    SyncFolderAt(FTarget.Folder, FTarget.Path, FShown);
}

void TFileReplacement::Replace()
{
    const int folder = FTarget.Folder;
    auto fail = [&](const std::string& reason, bool writing) {
        Discard();
        if (writing) throw EWriteError(FileError("write", FShown, reason));
        throw EFCreateError(FileError("create", FShown, reason));
    };
    // What the old file had; a new one keeps what it was made with.
    const int data = FWriter == TWriter::ByName ? ::openat(folder, Name().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)
                                                : FFd;
    if (data < 0) fail(SysErrorMessage(errno), true);
    std::string why = FTarget.Exists ? TakeOverTarget(data, FTarget) : data != FFd ? TakeOverNewFile(FFd, data) : "";
    if (why.empty() && ::fsync(data) != 0) why = SysErrorMessage(errno);
    if (data != FFd) ::close(data);
    if (!why.empty()) fail(why, true);
    if (!FNamed) {
        if (const int e = LinkUnnamed(FFd, folder, FTemp)) fail(SysErrorMessage(e), false);
        FNamed = true;
    }
    const std::string complete = FWriter == TWriter::ByName ? Name() : FTemp;
    if (const auto hook = BeforeReplaceHook.load()) hook(complete);
    if (::renameat(folder, complete.c_str(), folder, FTarget.Path.c_str()) != 0) {
        const int error = errno;
        // The folder may have changed since the target was judged: said so where it is the cause.
        struct stat st{};
        const bool there = ::fstatat(folder, FTarget.Path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        const std::string cause =
            error == EPERM || error == EACCES ? FolderRefusal(FTarget, there ? &st : nullptr) : "";
        fail(cause.empty() ? SysErrorMessage(error) : cause, false);
    }
    if (FWriter == TWriter::Descriptor) FNamed = false;  // its name is the target's now
}

TFolderWithin::TFolderWithin(const TOpenFolder& parent, const std::string& name)
    : FParent(parent.Fd()), FName(name), FShown(IncludeTrailingPathDelimiter(parent.Path()) + name)
{
    auto refuse = [&](int error) {
        std::string reason = SysErrorMessage(error), what;
        struct stat st{};
        // A link is refused even when it names a folder: it could lead out of the held folder.
        if (::fstatat(FParent, FName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode) &&
            ::fstatat(FParent, FName.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode))
            reason = "It is a link, not a folder.";
        else if (EntryInTheWay(FParent, FName, what) && !what.empty())
            reason = "It" + what;
        else if (error == EPERM && MarkedUnchangeable(FParent, ".", 0, STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE))
            reason = FolderMarkedReason;
        else if (error == EACCES && ::faccessat(FParent, ".", W_OK, 0) != 0)
            reason = FolderNotWritableReason;
        throw EFCreateError(Format("Cannot create folder \"%s\". %s", MessageText(FShown, MessagePathChars).c_str(),
                                   reason.c_str()));
    };
    FMade = ::mkdirat(FParent, FName.c_str(), 0777) == 0;
    if (!FMade && errno != EEXIST) refuse(errno);
    FFd = ::openat(FParent, FName.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st{};
    if (FFd < 0 || ::fstat(FFd, &st) != 0 || !S_ISDIR(st.st_mode)) {
        const int error = FFd < 0 ? errno : ENOTDIR;
        if (FFd >= 0) ::close(FFd);
        if (FMade) ::unlinkat(FParent, FName.c_str(), AT_REMOVEDIR);
        refuse(error);
    }
}

TFolderWithin::~TFolderWithin()
{
    struct stat held{}, there{};
    // Only the folder made here, and only while it is empty (rmdir refuses a folder with anything in it).
    if (FMade && ::fstat(FFd, &held) == 0 &&
        ::fstatat(FParent, FName.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && held.st_dev == there.st_dev &&
        held.st_ino == there.st_ino)
        ::unlinkat(FParent, FName.c_str(), AT_REMOVEDIR);
    ::close(FFd);
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

std::string MessageText(const std::string& value, size_t maxChars)
{
    std::string out;
    size_t chars = 0;
    size_t at = 0;
    while (at < value.size()) {
        if (chars == maxChars) {
            out += "...";
            break;
        }
        const size_t start = at;
        const char32_t c = NextCodePoint(value, at);
        ++chars;
        switch (c) {
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            out += Format("\\x%02X", static_cast<unsigned>(c));
        else if (c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                 (c >= 0x2066 && c <= 0x2069))
            out += Format("\\u%04X", static_cast<unsigned>(c));  // would reorder the message around it
        else if (at - start == 1 && static_cast<unsigned char>(value[start]) >= 0x80)
            out += Format("\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(value[start])));  // not UTF-8
        else
            out.append(value, start, at - start);
    }
    return out;
}

// ---- Date and time

namespace {
// Days from 1899-12-30 to the civil date, by the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;  // days since 1970-01-01
}
constexpr int64_t kUnixEpochDays = 25569;  // 1970-01-01 as a day number
}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int YearWithCentury(int Year, size_t Digits)
{
    if (Digits > 2 || Year < 0 || Year >= 100) return Year;
    return Year < 50 ? Year + 2000 : Year + 1900;
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month)) return false;
    date = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDays);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date)) throw EConvertError("Invalid argument to date encode");
    return date;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        throw EConvertError("Invalid argument to time encode");
    return (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / 86400000.0;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day)
{
    int64_t z = static_cast<int64_t>(std::floor(dt)) - kUnixEpochDays + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec)
{
    const double frac = dt - std::floor(dt);
    int64_t ms = static_cast<int64_t>(std::llround(frac * 86400000.0));
    if (ms >= 86400000) ms = 86399999;
    hour = static_cast<int>(ms / 3600000);
    min = static_cast<int>(ms / 60000 % 60);
    sec = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

TDateTime Now()
{
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const time_t secs = static_cast<time_t>(ms / 1000);
    std::tm local{};
    ::localtime_r(&secs, &local);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(ms % 1000));
}

TDateTime Date() { return std::floor(Now()); }

std::string FormatDateTime(const std::string& pattern, TDateTime dt)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDate(dt, y, mo, d);
    DecodeTime(dt, h, mi, s, ms);
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        auto at = [&](const char* token) { return pattern.compare(i, std::strlen(token), token) == 0; };
        if (at("yyyy")) { out += Format("%04d", y); i += 4; }
        else if (at("zzz")) { out += Format("%03d", ms); i += 3; }
        else if (at("mm")) { out += Format("%02d", mo); i += 2; }
        else if (at("dd")) { out += Format("%02d", d); i += 2; }
        else if (at("hh")) { out += Format("%02d", h); i += 2; }
        else if (at("nn")) { out += Format("%02d", mi); i += 2; }
        else if (at("ss")) { out += Format("%02d", s); i += 2; }
        else out += pattern[i++];
    }
    return out;
}

void Sleep(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

uint32_t GetTickCount()
{
    const auto t = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(t).count());
}
