// Component records: what is written comes back, and bytes from outside never read past what is there.
#include "platform/rtl/RecordStream.h"

#include <gtest/gtest.h>

namespace {

// Builds one record holding a property of each value kind, in a fixed order that later tests index
// by position: 0 is the integer, 1 a boolean, 3 the text and 7 the nested object.
TStreamRecord SampleRecord()
{
    TStreamRecord r;
    r.ClassName = "TSample";
    TRecordBuilder b(r.Properties);
    b.Int("Count", -70000);
    b.Bool("On", true);
    b.Bool("Off", false);
    b.String("Text", "a\r\nb \xC3\xA9\xE4\xB8\xAD");
    b.Double("Value", 2.5);
    b.Binary("Data", std::string("\0\x01\xFF", 3));
    b.List("Lines", {"one", "", "three"});
    // `Inner` gets two properties of its own, and its `Deeper` object a third level, so reading
    // must follow objects inside objects.
    TRecordBuilder nested(b.Object("Inner"));
    nested.Int("Depth", 1);
    TRecordBuilder(nested.Object("Deeper")).String("Name", "x");
    return r;
}

// Serializes one record into a fresh stream and returns the raw bytes, so tests can cut them or
// read them back from a new stream.
std::string Bytes(const TStreamRecord& r)
{
    TMemoryStream s;
    WriteRecord(s, r);
    return s.DataString();
}

TEST(RecordStream, RecordsComeBackInOrderOneAfterAnother)
{
    TMemoryStream s;
    WriteRecord(s, SampleRecord());
    TStreamRecord second;
    second.ClassName = "TSecond";
    WriteRecord(s, second);
    EXPECT_EQ(s.DataString().substr(0, 4), "CVR1");

    // The stream is rewound and then read twice in a row; ending exactly at `Size()` shows the
    // first read took its own bytes and no more.
    s.SetPosition(0);
    const TStreamRecord r = ReadRecord(s);
    EXPECT_EQ(r.ClassName, "TSample");
    EXPECT_EQ(r.Name, "");
    ASSERT_EQ(r.Properties.size(), 8u);
    const auto& p = r.Properties;
    EXPECT_EQ(p[0].Name, "Count");
    EXPECT_EQ(RecordInt(p[0]), -70000);
    EXPECT_TRUE(RecordBool(p[1]));
    EXPECT_FALSE(RecordBool(p[2]));
    EXPECT_EQ(RecordString(p[3]), "a\r\nb \xC3\xA9\xE4\xB8\xAD");
    EXPECT_EQ(RecordDouble(p[4]), 2.5);
    EXPECT_EQ(RecordBinary(p[5]), std::string("\0\x01\xFF", 3));
    EXPECT_EQ(RecordList(p[6]), (std::vector<std::string>{"one", "", "three"}));
    const auto& inner = RecordObject(p[7]);
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(RecordInt(inner[0]), 1);
    EXPECT_EQ(RecordString(RecordObject(inner[1])[0]), "x");

    EXPECT_EQ(ReadRecord(s).ClassName, "TSecond");
    EXPECT_EQ(s.Position(), s.Size());
}

TEST(RecordStream, AValueOfAnotherTypeIsAReadError)
{
    // Positions follow `SampleRecord`: 0 is an integer, 1 a boolean and 3 text. Only
    // integer-to-double is accepted as a conversion.
    const TStreamRecord r = SampleRecord();
    EXPECT_THROW(RecordString(r.Properties[0]), EReadError);
    EXPECT_THROW(RecordInt(r.Properties[1]), EReadError);
    EXPECT_THROW(RecordObject(r.Properties[3]), EReadError);
    EXPECT_EQ(RecordDouble(r.Properties[0]), -70000.0) << "an integer reads as a double";
    EXPECT_THROW(RecordUnknownProperty(r.Properties[0]), EReadError);
}

TEST(RecordStream, EveryCutThroughARecordIsAReadError)
{
    const std::string whole = Bytes(SampleRecord());
    // Every prefix from the empty stream up to one byte short of the whole must throw, never yield
    // a partial record.
    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        TMemoryStream s(whole.substr(0, n));
        EXPECT_THROW(ReadRecord(s), EReadError);
    }
}

TEST(RecordStream, LengthsAndCountsBeyondTheStreamAreRefusedBeforeAnythingIsAllocated)
{
    // Signature, class "T", empty name, then one property "P" whose value follows.
    const std::string head = std::string("CVR1\x01T\x00\x01P", 9);
    const struct { const char* name; std::string bytes; } cases[] = {
        {"wrong signature", std::string("CVR2\x01T\x00\x00\x00", 9)},
        {"empty class name", std::string("CVR1\x00\x00\x00\x00", 8)},
        {"unknown value type", head + std::string("\x09", 1)},
        {"text of 4 GB", head + std::string("\x04\xFF\xFF\xFF\xFF", 5) + "abc"},
        {"list of 4 billion items", head + std::string("\x07\xFF\xFF\xFF\xFF", 5) + std::string(16, '\0')},
        {"bytes longer than the rest", head + std::string("\x06\x10\x00\x00\x00", 5) + "short"},
        {"a child after the properties", std::string("CVR1\x01T\x00\x00\x01", 9)},
    };
    // Each stream either breaks the format or claims more bytes or items than it holds; each read
    // must throw.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryStream s(c.bytes);
        EXPECT_THROW(ReadRecord(s), EReadError);
    }
}

TEST(RecordStream, NestingIsBounded)
{
    std::string bytes = "CVR1\x01T";
    bytes += '\0';
    // 100000 repeated three-byte groups, each opening one further nested object, far past the
    // limit; the read must throw.
    for (int i = 0; i < 100000; ++i) bytes += std::string("\x01O\x08", 3);
    TMemoryStream s(bytes);
    EXPECT_THROW(ReadRecord(s), EReadError);

    TStreamRecord ok;
    ok.ClassName = "T";
    TRecordProperties* level = &ok.Properties;
    // Each pass descends into the object just added, so the record ends exactly `MaxRecordNesting`
    // levels deep.
    for (int i = 0; i < MaxRecordNesting; ++i) level = &TRecordBuilder(*level).Object("O");
    TMemoryStream s2(Bytes(ok));
    EXPECT_NO_THROW(ReadRecord(s2)) << "the deepest allowed nesting reads";
}

}  // namespace
