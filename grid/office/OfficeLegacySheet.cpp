// Legacy .xls workbooks, read by a helper program of ours (xls_reader/) that runs apart: the library it uses is
// not safe with damaged files, so nothing of it runs in this process. Its answer comes over a pipe and is checked
// byte by byte.
#include "grid/office/LegacySheetFormat.h"
#include "grid/office/OfficeDocuments.h"
#include "grid/office/OfficePackage.h"
#include "grid/office/SheetBuilder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace office {

using namespace detail;

namespace {

std::mutex gPathLock;
// Set by SetLegacyReaderPath, which may run before this file's globals are made.
std::string& ReaderPathSetting()
{
    static std::string path;
    return path;
}

std::string DefaultReaderPath()
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return LegacyReaderName;
    std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1) + LegacyReaderName;
}

std::string ReaderPath()
{
    std::lock_guard<std::mutex> lock(gPathLock);
    if (ReaderPathSetting().empty()) ReaderPathSetting() = DefaultReaderPath();
    return ReaderPathSetting();
}

// The most the reader may answer, and how long it may take in all.
constexpr size_t kMaxReply = size_t{512} << 20;
constexpr auto kMaxTime = std::chrono::seconds(60);

// The reader opens the workbook we opened and checked: it is handed our descriptor as its fd 3 and opens
// "/dev/fd/3", so a device put in the file's place since is never opened.
constexpr int kWorkbookFd = 3;
const char* const kWorkbookName = "/dev/fd/3";

// Runs the reader on the workbook `fileName` with the request's arguments and returns what it wrote; FormatError
// when it cannot run, fails, is stopped by its limits or answers too much or too late.
std::string RunReader(const std::string& fileName, const std::string& request, const std::vector<std::string>& more)
{
    Fd workbook{OpenReadFile(fileName)};
    if (workbook.fd == kWorkbookFd) {
        // dup2 onto itself would keep the close-on-exec flag.
        const int moved = fcntl(workbook.fd, F_DUPFD_CLOEXEC, kWorkbookFd + 1);
        if (moved < 0) throw FormatError("Cannot start the legacy spreadsheet reader");
        close(workbook.fd);
        workbook.fd = moved;
    }
    std::vector<std::string> args{request, kWorkbookName};
    args.insert(args.end(), more.begin(), more.end());
    const std::string path = ReaderPath();
    int p[2];
    if (pipe2(p, O_CLOEXEC) != 0) throw FormatError("Cannot start the legacy spreadsheet reader");
    Fd readEnd{p[0]}, writeEnd{p[1]};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, workbook.fd, kWorkbookFd);
    // Nothing else of ours, not even what we inherited without close-on-exec.
    posix_spawn_file_actions_addclosefrom_np(&actions, kWorkbookFd + 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw FormatError("Cannot start the legacy spreadsheet reader " + path + ": " + std::strerror(rc));
    close(writeEnd.fd);
    writeEnd.fd = -1;

    std::string reply;
    bool ok = true;
    const auto deadline = std::chrono::steady_clock::now() + kMaxTime;
    char buf[65536];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ok = false;
            break;
        }
        pollfd pfd{readEnd.fd, POLLIN, 0};
        int pr = poll(&pfd, 1, static_cast<int>(left.count()));
        if (pr < 0 && errno == EINTR) continue;
        if (pr <= 0) {
            ok = false;
            break;
        }
        ssize_t n = read(readEnd.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (reply.size() + static_cast<size_t>(n) > kMaxReply) {
            ok = false;
            break;
        }
        reply.append(buf, static_cast<size_t>(n));
    }
    if (!ok) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw FormatError("Not a readable legacy spreadsheet");
    return reply;
}

// Reads the reply with every length checked against what is left.
class ReplyReader {
public:
    explicit ReplyReader(const std::string& reply) : FData(reply)
    {
        if (FData.size() < LegacySignatureSize || FData.compare(0, LegacySignatureSize, LegacySignature,
                                                                LegacySignatureSize) != 0)
            Bad();
        FPos = LegacySignatureSize;
    }
    char Tag()
    {
        Need(1);
        return FData[FPos++];
    }
    uint32_t U32() { return static_cast<uint32_t>(Little(4)); }
    double F64()
    {
        const uint64_t bits = Little(8);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string Text()
    {
        uint32_t n = U32();
        if (n > LegacyMaxText) Bad();
        Need(n);
        std::string s = FData.substr(FPos, n);
        FPos += n;
        return s;
    }
    // 'Z' must end the reply.
    bool End(char tag)
    {
        if (tag != 'Z') return false;
        if (FPos != FData.size()) Bad();
        return true;
    }
    [[noreturn]] static void Bad() { throw FormatError("Damaged answer of the legacy spreadsheet reader"); }

private:
    // A little-endian number of n bytes.
    uint64_t Little(size_t n)
    {
        Need(n);
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(FData[FPos + i])) << (8 * i);
        FPos += n;
        return v;
    }
    void Need(size_t n) const
    {
        if (n > FData.size() - FPos) Bad();
    }
    const std::string& FData;
    size_t FPos = 0;
};

}  // namespace

void SetLegacyReaderPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(gPathLock);
    ReaderPathSetting() = path;
}

std::vector<std::string> DecodeLegacySheetNames(const std::string& reply)
{
    ReplyReader in(reply);
    std::vector<std::string> names;
    for (char tag = in.Tag(); !in.End(tag); tag = in.Tag()) {
        if (tag != 'S' || names.size() >= 65535) ReplyReader::Bad();
        names.push_back(in.Text());
    }
    return names;
}

SheetData DecodeLegacyCells(const std::string& reply)
{
    ReplyReader in(reply);
    SheetBuilder sheet;
    for (char tag = in.Tag(); !in.End(tag); tag = in.Tag()) {
        if (tag != 'N' && tag != 'T' && tag != 'D') ReplyReader::Bad();
        const uint32_t row = in.U32(), col = in.U32();
        if (row >= static_cast<uint32_t>(MaxSheetRows) || col >= static_cast<uint32_t>(MaxSheetCols)) ReplyReader::Bad();
        SheetCell cell;
        cell.row = static_cast<int>(row) + 1;
        cell.col = static_cast<int>(col) + 1;
        if (tag == 'N') {
            cell.kind = CellKind::Number;
            cell.number = in.F64();
            if (!std::isfinite(cell.number)) ReplyReader::Bad();
        } else if (tag == 'T') {
            cell.text = in.Text();
        } else {
            std::optional<double> serial = IsoDateTimeSerial(in.Text());
            if (!serial) ReplyReader::Bad();
            cell.kind = CellKind::DateTime;
            cell.number = *serial;
        }
        sheet.Add(std::move(cell));
    }
    return sheet.Finish();
}

namespace detail {

std::vector<std::string> ListLegacySheets(const std::string& fileName)
{
    return DecodeLegacySheetNames(RunReader(fileName, "sheets", {}));
}

SheetData ReadLegacySheet(const std::string& fileName, const std::string& sheetName)
{
    std::vector<std::string> names = ListLegacySheets(fileName);
    int index = names.empty() ? -1 : 0;
    if (!sheetName.empty()) {
        index = -1;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == sheetName) index = static_cast<int>(i);
        if (index < 0) throw SheetNotFound(sheetName);
    }
    if (index < 0) return SheetData{};
    return DecodeLegacyCells(RunReader(fileName, "cells", {std::to_string(index)}));
}

}  // namespace detail

}  // namespace office
