/*
 * Tests the memory and file streams through their shared stream calls: reading, writing, seeking,
 * resizing, copying between streams, and the errors raised for short reads, huge counts and failed
 * opens. Memory-stream tests work on strings in the process. File-stream tests work in a temporary
 * folder and check the file on disk after each step, including that a created file replaces the
 * old one only when the stream commits or its scope ends normally.
 */
#include "platform/rtl/Streams.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(TMemoryStream, ReadsWritesAndSeeksLikeAFile)
{
    TMemoryStream s;
    s.WriteString("hello");
    s.WriteValue<int32_t>(0x01020304);
    // The 5 bytes of "hello" plus the 4 of the int32 give 9.
    EXPECT_EQ(s.Size(), 9);
    EXPECT_EQ(s.DataString().substr(5), std::string("\x04\x03\x02\x01", 4));  // little-endian

    // Seek returns the new position: 9 - 4 = 5, where the int32 starts.
    EXPECT_EQ(s.Seek(-4, soEnd), 5);
    EXPECT_EQ(s.ReadValue<int32_t>(), 0x01020304);
    char buf[8];
    EXPECT_EQ(s.Read(buf, sizeof buf), 0);  // at the end

    s.SetPosition(1);
    EXPECT_EQ(s.ReadString(4), "ello");
    // Past the end, a write fills the gap with zeros.
    s.SetPosition(11);
    s.WriteString("!");
    // The old 9 bytes, zeros at positions 9 and 10, then "!" at 11, for a size of 12.
    EXPECT_EQ(s.DataString(), std::string("hello\x04\x03\x02\x01\0\0!", 12));
    EXPECT_THROW(s.Seek(-1, soBeginning), EStreamError);
    // Shrinking keeps the position; reading there gives nothing.
    s.SetSize(3);
    // The position stays at 12, past the new end at 3.
    EXPECT_EQ(s.Position(), 12);
    EXPECT_EQ(s.Read(buf, 1), 0);
    EXPECT_EQ(s.ReadToEnd(), "");
}

TEST(TMemoryStream, ShortReadsAndHugeCountsRaiseInsteadOfAllocating)
{
    TMemoryStream s(std::string("\x10\0\0\0ab", 6));
    // The first four bytes read little-endian give 16, but only the 2 bytes "ab" follow.
    const int32_t declared = s.ReadValue<int32_t>();
    EXPECT_THROW(s.ReadString(declared), EReadError);
    EXPECT_EQ(s.Position(), 4);  // nothing was consumed
    EXPECT_THROW(s.ReadString(int64_t(1) << 60), EReadError);
    int64_t big;
    // 8 bytes are asked for and only 2 remain.
    EXPECT_THROW(s.ReadBuffer(&big, sizeof big), EReadError);
    EXPECT_THROW(s.SetSize(INT64_MAX), EStreamError);
    // The refused resize leaves the size as it was.
    EXPECT_EQ(s.Size(), 6);
}

TEST(TStream, CopyFromCopiesAllFromTheStartOrCountFromThePosition)
{
    TMemoryStream source(std::string("0123456789"));
    source.SetPosition(7);
    TMemoryStream all;
    // A count of 0 copies the whole source from its start, ignoring its position of 7, and returns
    // 10.
    EXPECT_EQ(all.CopyFrom(source, 0), 10);
    EXPECT_EQ(all.DataString(), "0123456789");

    source.SetPosition(2);
    TMemoryStream part;
    part.WriteString(">");
    EXPECT_EQ(part.CopyFrom(source, 3), 3);
    EXPECT_EQ(part.DataString(), ">234");
    // The copy starts at position 2 and takes 3 bytes, which leaves the source at 5.
    EXPECT_EQ(source.Position(), 5);
    // 6 bytes are asked for, but only "56789" is left.
    EXPECT_THROW(part.CopyFrom(source, 6), EReadError);
}

class TFileStreamTest : public TempFolderTest {};

TEST_F(TFileStreamTest, CreateReplacesTheFileOnlyWhenComplete)
{
    const std::string path = Path("data.bin");
    WriteFileAtomic(path, "old content");
    {
        TFileStream s(path, fmCreate);
        s.WriteString("new");
        // Until the commit, the bytes go somewhere other than the named file.
        EXPECT_EQ(ReadFileBytes(path), "old content");  // still the old file while writing
        s.Commit();
        EXPECT_EQ(ReadFileBytes(path), "new");
        EXPECT_THROW(s.WriteString("-more"), EWriteError);  // committed: the file is closed
    }
    EXPECT_EQ(ReadFileBytes(path), "new");
    {
        TFileStream s(path, fmCreate | fmShareExclusive);
        // Leaving the scope normally commits the way the explicit call does.
        s.WriteString("saved by the destructor");
    }
    EXPECT_EQ(ReadFileBytes(path), "saved by the destructor");

    // An exception that leaves the writer's scope keeps the old file.
    try {
        TFileStream s(path, fmCreate);
        s.WriteString("half");
        throw EAbort("stopped");
    } catch (const EAbort&) {
    }
    EXPECT_EQ(ReadFileBytes(path), "saved by the destructor");
    // Only data.bin is there.
    EXPECT_EQ(ListFiles(FDir, "").size(), 1u);  // no temporary files left behind
}

TEST_F(TFileStreamTest, OpensForReadingAndWritingInPlace)
{
    const std::string path = Path("data.bin");
    WriteFileAtomic(path, "abcdef");
    {
        TFileStream s(path, fmOpenReadWrite | fmShareDenyNone);
        EXPECT_EQ(s.Size(), 6);
        s.Seek(2, soBeginning);
        s.WriteString("XY");
        EXPECT_EQ(s.Position(), 4);
        s.SetPosition(0);
        EXPECT_EQ(s.ReadToEnd(), "abXYef");
        // Resizing cuts the opened file itself, which leaves "abX" on disk.
        s.SetSize(3);
    }
    EXPECT_EQ(ReadFileBytes(path), "abX");

    TFileStream reader(path, fmOpenRead);
    EXPECT_THROW(reader.WriteString("z"), EWriteError);
    TMemoryStream copy;
    copy.LoadFromStream(reader);
    EXPECT_EQ(copy.DataString(), "abX");
    copy.SaveToFile(Path("copy.bin"));
    EXPECT_EQ(ReadFileBytes(Path("copy.bin")), "abX");
}

TEST_F(TFileStreamTest, OpenFailuresNameTheFile)
{
    const struct { const char* name; std::string path; unsigned mode; } cases[] = {
        {"missing file", Path("none.bin"), fmOpenRead},
        {"folder", FDir, fmOpenRead},
        {"missing folder", Path("no/such/file.bin"), fmCreate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TFileStream s(c.path, c.mode);
            FAIL() << "opened";
        } catch (const EStreamError& e) {
            EXPECT_NE(e.Message().find(c.path), std::string::npos) << e.Message();
            // A failed create must raise the create error and a failed open the open error.
            EXPECT_TRUE(c.mode == fmCreate ? dynamic_cast<const EFCreateError*>(&e) != nullptr
                                           : dynamic_cast<const EFOpenError*>(&e) != nullptr);
        }
    }
}
