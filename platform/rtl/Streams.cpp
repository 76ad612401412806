/*
 * Implements the stream classes declared in Streams.h. The abstract stream's checked helpers
 * (ReadBuffer, WriteBuffer, CopyFrom, ReadString) are built on each subclass's Read and Write. The
 * memory stream keeps its bytes in a string that grows when written past its end. The file stream
 * reads and writes a POSIX descriptor at a position it tracks itself, using pread and pwrite. With
 * fmCreate it writes through a TFileReplacement, which the destructor commits or discards
 * depending on whether a new exception is unwinding.
 */
#include "platform/rtl/Streams.h"

#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

// ---- TStream

void TStream::ReadBuffer(void* buffer, int64_t count)
{
    // A count of 0 never calls Read, so a zero-length read succeeds even at the end. A short read
    // raises: asking for 4 bytes with 2 left throws.
    if (count < 0 || (count != 0 && Read(buffer, count) != count)) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count)
{
    if (count < 0 || (count != 0 && Write(buffer, count) != count)) throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count)
{
    // Count 0 rewinds the source and copies all of it, so a 10-byte source at position 7 still
    // copies 10 bytes.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    if (count < 0) throw EReadError("Stream read error");
    // Copies in 64 KiB chunks; 150000 bytes go as 65536, 65536 and 18928. If the source runs short
    // mid-copy, ReadBuffer raises after the earlier chunks were already written.
    char buf[65536];
    int64_t left = count;
    while (left > 0) {
        const int64_t n = std::min<int64_t>(left, sizeof buf);
        source.ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        left -= n;
    }
    return count;
}

std::string TStream::ReadString(int64_t count)
{
    if (count == 0) return {};
    // Refuse a count larger than what is left before allocating: counts come from files.
    if (count < 0 || count > Size() - Position()) throw EReadError("Stream read error");
    std::string s(static_cast<size_t>(count), '\0');
    ReadBuffer(s.data(), count);
    return s;
}

// The max with 0 covers a position past the end, which Seek allows, and gives an empty string.
std::string TStream::ReadToEnd() { return ReadString(std::max<int64_t>(0, Size() - Position())); }

void TStream::Reverse(unsigned char* bytes, size_t n) { std::reverse(bytes, bytes + n); }

// ---- TMemoryStream

int64_t TMemoryStream::Read(void* buffer, int64_t count)
{
    // Only the bytes between the position and the end are moved: size 10, position 8, count 5
    // reads 2. A position at or past the end reads 0.
    const int64_t n = std::clamp<int64_t>(Size() - FPosition, 0, std::max<int64_t>(count, 0));
    if (n == 0) return 0;
    std::memcpy(buffer, FData.data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0) return 0;
    const int64_t end = FPosition + count;
    // Writing past the end grows FData, and resize fills any gap with zero bytes. Position 20 on a
    // 10-byte stream, writing 4 bytes, leaves size 24 with bytes 10..19 zero.
    if (end > Size()) SetSize(end);
    std::memcpy(FData.data() + FPosition, buffer, static_cast<size_t>(count));
    FPosition = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin)
{
    // There is no upper bound, because Write fills the gap later.
    const int64_t base = origin == soBeginning ? 0 : (origin == soCurrent ? FPosition : Size());
    if (base + offset < 0) throw EStreamError("Stream seek error");
    FPosition = base + offset;
    return FPosition;
}

void TMemoryStream::SetSize(int64_t size)
{
    if (size < 0) throw EStreamError("Stream size error");
    try {
        // Both allocation failures that resize can throw surface as the same EStreamError.
        FData.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        throw EStreamError("Out of memory while expanding memory stream");
    } catch (const std::length_error&) {
        throw EStreamError("Out of memory while expanding memory stream");
    }
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source)
{
    // The source is read into a local first, so a failing read leaves FData and FPosition as they
    // were.
    source.SetPosition(0);
    std::string bytes = source.ReadToEnd();
    FData = std::move(bytes);
    FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& target) const { target.WriteString(FData); }

void TMemoryStream::LoadFromFile(const std::string& path)
{
    // If ReadFileBytes raises, the old bytes and position stay.
    FData = ReadFileBytes(path);
    FPosition = 0;
}

void TMemoryStream::SaveToFile(const std::string& path) const { WriteFileAtomic(path, FData); }

// ---- TFileStream

namespace {
std::string OpenError(const char* what, const std::string& name, int error)
{
    return Format("Cannot %s file \"%s\". %s", what, name.c_str(), SysErrorMessage(error).c_str());
}
}  // namespace

TFileStream::TFileStream(const std::string& fileName, unsigned mode)
    : FFileName(fileName), FUnwinding(std::uncaught_exceptions())
{
    // fmCreate is recognised alone or combined with share flags in the low bits, e.g. fmCreate |
    // fmShareExclusive = 0xFF10.
    if (mode == fmCreate || (mode & 0xFF00) == fmCreate) {
        FReplacement = std::make_unique<TFileReplacement>(TFileAt{AT_FDCWD, fileName, fileName});
        FHandle = FReplacement->Fd();
        return;
    }
    const unsigned access = mode & 0x3;
    if (access == fmOpenRead) {
        FHandle = OpenFileToRead(fileName, INT64_MAX);
        return;
    }
    const int flags = access == fmOpenWrite ? O_WRONLY : (access == fmOpenReadWrite ? O_RDWR : O_RDONLY);
    FHandle = ::open(fileName.c_str(), flags | O_CLOEXEC);
    if (FHandle < 0) throw EFOpenError(OpenError("open", fileName, errno));
    struct stat st {};
    // A directory is refused with EISDIR after opening; the descriptor is closed first so it is
    // not left open.
    if (::fstat(FHandle, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(FHandle);
        FHandle = -1;
        throw EFOpenError(OpenError("open", fileName, EISDIR));
    }
}

TFileStream::~TFileStream()
{
    // With no replacement, or while a newer exception unwinds, the stream only closes; dropping
    // the replacement leaves any old file as it was.
    if (!FReplacement || std::uncaught_exceptions() > FUnwinding) {
        Discard();
        return;
    }
    // A destructor must not throw, so a failed commit is swallowed here; callers who need to see
    // it call Commit themselves.
    try {
        Commit();
    } catch (const Exception&) {
        // Commit has already removed the temporary file; the old file, if any, is untouched.
    }
}

void TFileStream::Discard()
{
    if (FReplacement) FReplacement.reset();  // it closes and removes its temporary
    else if (FHandle >= 0) ::close(FHandle);
    FHandle = -1;
}

void TFileStream::Commit()
{
    if (!FReplacement) return;
    // The handle is cleared and the replacement moved into a local before committing. If Commit
    // raises, the stream holds nothing, and the destructor neither commits again nor closes the
    // descriptor.
    FHandle = -1;
    const std::unique_ptr<TFileReplacement> replacement = std::move(FReplacement);
    replacement->Commit();
}

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    // A closed stream reads nothing rather than raising.
    if (FHandle < 0 || count <= 0) return 0;
    int64_t done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < count) {
        // Reads at an explicit offset, so the descriptor's own offset is never used. Short reads
        // loop, EINTR retries, and 0 means end of file.
        const ssize_t n = ::pread(FHandle, p + done, static_cast<size_t>(count - done), FPosition + done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EReadError(OpenError("read", FFileName, errno));
        }
        if (n == 0) break;
        done += n;
    }
    FPosition += done;
    return done;
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0) return 0;
    // A write on a closed stream raises with the EBADF message text.
    if (FHandle < 0) throw EWriteError(OpenError("write", FFileName, EBADF));
    int64_t done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        const ssize_t n = ::pwrite(FHandle, p + done, static_cast<size_t>(count - done), FPosition + done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EWriteError(OpenError("write", FFileName, errno));
        }
        done += n;
    }
    FPosition += done;
    return done;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    // Seeking only sets the field; soEnd takes the size from fstat.
    const int64_t base = origin == soBeginning ? 0 : (origin == soCurrent ? FPosition : Size());
    if (base + offset < 0) throw EStreamError("Stream seek error");
    FPosition = base + offset;
    return FPosition;
}

int64_t TFileStream::Size() const
{
    struct stat st {};
    // A closed stream or a failing fstat reports size 0.
    if (FHandle < 0 || ::fstat(FHandle, &st) != 0) return 0;
    return static_cast<int64_t>(st.st_size);
}

void TFileStream::SetSize(int64_t size)
{
    if (size < 0 || FHandle < 0 || ::ftruncate(FHandle, size) != 0)
        throw EWriteError(OpenError("write", FFileName, size < 0 ? EINVAL : errno));
}
