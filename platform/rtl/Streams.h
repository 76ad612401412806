#pragma once
// Byte streams: the abstract stream, a stream held in memory and a stream on a file.
#include "platform/rtl/System.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

// A sequence of bytes with a position. Read and Write move the position by what they moved; the checked forms
// ReadBuffer and WriteBuffer raise when less than asked could be moved.
class TStream : public TObject {
public:
    virtual int64_t Read(void* buffer, int64_t count) = 0;         // bytes read; 0 at the end
    virtual int64_t Write(const void* buffer, int64_t count) = 0;  // bytes written
    // The new position. A position before the start raises EStreamError; one past the end is allowed, and a write
    // there fills the gap with zero bytes.
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
    virtual int64_t Position() const = 0;
    virtual int64_t Size() const = 0;
    virtual void SetSize(int64_t size) = 0;  // the position stays, also past a shortened end
    void SetPosition(int64_t position) { Seek(position, soBeginning); }

    void ReadBuffer(void* buffer, int64_t count);         // raises EReadError "Stream read error"
    void WriteBuffer(const void* buffer, int64_t count);  // raises EWriteError "Stream write error"
    // Copies count bytes from source's position; count 0 copies all of source from its start, as the runtime's
    // CopyFrom does. Answers the bytes copied; raises EReadError when source has fewer.
    int64_t CopyFrom(TStream& source, int64_t count);

    // Exactly count bytes as a string (EReadError when fewer remain), and bytes written as they stand.
    std::string ReadString(int64_t count);
    void WriteString(const std::string& bytes) { WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size())); }
    // The rest of the stream from the position.
    std::string ReadToEnd();

    // Numbers in the byte order of the files and blocks the Windows programs wrote: little-endian.
    template <class T>
    T ReadValue()
    {
        static_assert(std::is_arithmetic_v<T>);
        unsigned char bytes[sizeof(T)];
        ReadBuffer(bytes, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) Reverse(bytes, sizeof(T));
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    template <class T>
    void WriteValue(T value)
    {
        static_assert(std::is_arithmetic_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) Reverse(bytes, sizeof(T));
        WriteBuffer(bytes, sizeof(T));
    }

private:
    static void Reverse(unsigned char* bytes, size_t n);
};

// Bytes in memory, growing as they are written. Holds its bytes by value.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::string bytes) : FData(std::move(bytes)) {}

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Position() const override { return FPosition; }
    int64_t Size() const override { return static_cast<int64_t>(FData.size()); }
    void SetSize(int64_t size) override;  // raises EStreamError "Out of memory while expanding memory stream"

    char* Memory() { return FData.data(); }
    const char* Memory() const { return FData.data(); }
    const std::string& DataString() const { return FData; }  // every byte, whatever the position
    void Clear();

    void LoadFromStream(TStream& source);      // all of source from its start; position 0
    void SaveToStream(TStream& target) const;  // every byte, at target's position
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;  // written under a temporary name, then renamed

private:
    std::string FData;
    int64_t FPosition = 0;
};

// Open modes of TFileStream; the share flags are accepted and ignored, as Linux does not lock files by mode.
enum : unsigned {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareCompat = 0x0000,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyRead = 0x0030,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFF00,
};

// A stream on a file. fmCreate writes a new file under a temporary name beside the target and puts it in place at
// Commit, so the file that was there stays whole until the new one is complete; the destructor commits too, unless
// it runs because an exception is unwinding, and then the old file stays. Commit raises on failure; the destructor
// cannot, so call Commit where a failed save must be seen.
class TFileReplacement;

class TFileStream : public TStream {
public:
    // Raises EFOpenError "Cannot open file "<name>". <reason>" or, with fmCreate, EFCreateError. fmOpenRead opens
    // through OpenFileToRead: a regular file only, refused by name otherwise. fmCreate writes a replacement of the
    // file (TFileReplacement, every writer's rules), which the destructor commits unless an exception is leaving.
    TFileStream(const std::string& fileName, unsigned mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;  // raises EReadError on a device error
    int64_t Write(const void* buffer, int64_t count) override;  // raises EWriteError on a device error
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Position() const override { return FPosition; }
    int64_t Size() const override;
    void SetSize(int64_t size) override;

    const std::string& FileName() const { return FFileName; }
    void Commit();  // fmCreate only: sync and rename into place; nothing for other modes

private:
    void Discard();
    std::string FFileName;
    std::unique_ptr<TFileReplacement> FReplacement;  // fmCreate until committed
    int FHandle = -1;
    int64_t FPosition = 0;
    int FUnwinding = 0;     // uncaught exceptions at construction
};
