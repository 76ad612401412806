/*
 * Writes and reads a flat binary record. It holds a four-byte signature, a class name and a name
 * as length-prefixed text, and a property list ended by a zero byte, then one more zero byte where
 * children would start. Each property is a short name, a type byte and a payload that depends on
 * the type; a nested object holds its own zero-ended list. TRecordBuilder fills property lists,
 * and the Record* accessors read typed values back, throwing EReadError when the type does not
 * match. The reader checks every length against the bytes left in the stream before it reads or
 * allocates.
 */
#include "platform/rtl/RecordStream.h"

#include <cstring>
#include <utility>

namespace {

constexpr char Signature[4] = {'C', 'V', 'R', '1'};

[[noreturn]] void InvalidFormat() { throw EReadError("Invalid stream format"); }
[[noreturn]] void ReadPastEnd() { throw EReadError("Stream read error"); }

// ---- Writing

void PutByte(TStream& s, uint8_t b) { s.WriteBuffer(&b, 1); }

void PutShortText(TStream& s, const std::string& text)
{
    // A single length byte caps names at 255; the message shows only the first 32 characters.
    if (text.size() > 255) throw EWriteError("Name too long for a record: " + text.substr(0, 32));
    PutByte(s, static_cast<uint8_t>(text.size()));
    s.WriteString(text);
}

void PutLongText(TStream& s, const std::string& text)
{
    // A four-byte length comes before the bytes.
    if (text.size() > UINT32_MAX) throw EWriteError("Stream write error");
    s.WriteValue<uint32_t>(static_cast<uint32_t>(text.size()));
    s.WriteString(text);
}

void PutProperties(TStream& s, const TRecordProperties& props);

void PutValue(TStream& s, const TRecordValue& v)
{
    // The type byte comes first and the payload follows by type; False and True carry no payload,
    // since the type itself is the value.
    PutByte(s, static_cast<uint8_t>(v.Type));
    switch (v.Type) {
    case TRecordType::Int: s.WriteValue<int32_t>(v.Int); break;
    case TRecordType::False:
    case TRecordType::True: break;
    case TRecordType::String:
    case TRecordType::Binary: PutLongText(s, v.Bytes); break;
    case TRecordType::Double: s.WriteValue<double>(v.Double); break;
    case TRecordType::List:
        // A count is written first, then each item as long text.
        s.WriteValue<uint32_t>(static_cast<uint32_t>(v.List.size()));
        for (const auto& item : v.List) PutLongText(s, item);
        break;
    case TRecordType::Object: PutProperties(s, v.Object); break;
    }
}

void PutProperties(TStream& s, const TRecordProperties& props)
{
    for (const auto& p : props) {
        // An empty name would write the zero length byte that ends the list.
        if (p.Name.empty()) throw EWriteError("A record property needs a name");
        PutShortText(s, p.Name);
        PutValue(s, p.Value);
    }
    PutByte(s, 0);
}

// ---- Reading: every size is checked against the bytes left before anything is allocated for it.

class TRecordReader {
public:
    // FEnd is the stream size when reading begins; reading starts from the current position, not
    // from 0.
    explicit TRecordReader(TStream& s) : FStream(s), FEnd(s.Size()) {}

    TStreamRecord Record()
    {
        char sig[4];
        Need(4);
        FStream.ReadBuffer(sig, 4);
        if (std::memcmp(sig, Signature, 4) != 0) InvalidFormat();
        TStreamRecord r;
        r.ClassName = ShortText();
        // An empty class name is refused, while the record name may be empty.
        if (r.ClassName.empty()) InvalidFormat();
        r.Name = ShortText();
        r.Properties = Properties(0);
        if (Byte() != 0) InvalidFormat();  // records carry no children
        return r;
    }

private:
    int64_t Left() const { return FEnd - FStream.Position(); }
    void Need(int64_t n) const
    {
        // A negative count, or a position already past FEnd, fails as well.
        if (n < 0 || n > Left()) ReadPastEnd();
    }
    uint8_t Byte()
    {
        Need(1);
        uint8_t b;
        FStream.ReadBuffer(&b, 1);
        return b;
    }
    uint32_t Length()
    {
        Need(4);
        return FStream.ReadValue<uint32_t>();
    }
    std::string ShortText()
    {
        const uint8_t n = Byte();
        // The check comes before ReadString allocates, so a length beyond the end of the stream
        // fails without reading.
        Need(n);
        return FStream.ReadString(n);
    }
    std::string LongText()
    {
        const uint32_t n = Length();
        // A length of up to 4 GiB claimed by a short stream is refused here, before any buffer is
        // made.
        Need(n);
        return FStream.ReadString(n);
    }

    TRecordProperties Properties(int depth)
    {
        // This bounds the recursion: the top list is depth 0, and each nested Object adds one.
        if (depth > MaxRecordNesting) InvalidFormat();
        TRecordProperties props;
        for (;;) {
            const uint8_t n = Byte();
            // A zero length byte ends the list, which is why names may not be empty.
            if (n == 0) return props;
            Need(n);
            TRecordProperty p;
            p.Name = FStream.ReadString(n);
            p.Value = Value(depth);
            props.push_back(std::move(p));
        }
    }

    TRecordValue Value(int depth)
    {
        TRecordValue v;
        const uint8_t type = Byte();
        // A type byte outside the Int to Object range is refused before the cast.
        if (type < static_cast<uint8_t>(TRecordType::Int) || type > static_cast<uint8_t>(TRecordType::Object))
            InvalidFormat();
        v.Type = static_cast<TRecordType>(type);
        switch (v.Type) {
        case TRecordType::Int:
            Need(4);
            v.Int = FStream.ReadValue<int32_t>();
            break;
        case TRecordType::False:
        case TRecordType::True: break;
        case TRecordType::String:
        case TRecordType::Binary: v.Bytes = LongText(); break;
        case TRecordType::Double:
            Need(8);
            v.Double = FStream.ReadValue<double>();
            break;
        case TRecordType::List: {
            const uint32_t count = Length();
            // Every item takes at least its 4-byte length: a count the rest cannot hold is refused at once.
            if (static_cast<int64_t>(count) * 4 > Left()) ReadPastEnd();
            v.List.reserve(count);
            for (uint32_t i = 0; i < count; ++i) v.List.push_back(LongText());
            break;
        }
        case TRecordType::Object: v.Object = Properties(depth + 1); break;
        }
        return v;
    }

    TStream& FStream;
    int64_t FEnd;
};

[[noreturn]] void WrongType() { throw EReadError("Invalid property value"); }

const TRecordValue& Expect(const TRecordProperty& p, TRecordType type)
{
    if (p.Value.Type != type) WrongType();
    return p.Value;
}

}  // namespace

// ---- Builder

TRecordValue& TRecordBuilder::Add(const std::string& name, TRecordType type)
{
    // Appends the property with its type already set; the caller fills the matching field through
    // the returned reference.
    FTarget.push_back(TRecordProperty{name, {}});
    TRecordValue& v = FTarget.back().Value;
    v.Type = type;
    return v;
}

void TRecordBuilder::Int(const std::string& name, int32_t value) { Add(name, TRecordType::Int).Int = value; }
void TRecordBuilder::Bool(const std::string& name, bool value)
{
    Add(name, value ? TRecordType::True : TRecordType::False);
}
void TRecordBuilder::String(const std::string& name, const std::string& value)
{
    Add(name, TRecordType::String).Bytes = value;
}
void TRecordBuilder::Double(const std::string& name, double value) { Add(name, TRecordType::Double).Double = value; }
void TRecordBuilder::Binary(const std::string& name, const std::string& value)
{
    Add(name, TRecordType::Binary).Bytes = value;
}
void TRecordBuilder::List(const std::string& name, const std::vector<std::string>& value)
{
    Add(name, TRecordType::List).List = value;
}
// Returns the nested list for the caller to fill.
TRecordProperties& TRecordBuilder::Object(const std::string& name) { return Add(name, TRecordType::Object).Object; }

// ---- Records

void WriteRecord(TStream& stream, const TStreamRecord& record)
{
    stream.WriteBuffer(Signature, 4);
    PutShortText(stream, record.ClassName);
    PutShortText(stream, record.Name);
    PutProperties(stream, record.Properties);
    // A zero byte goes where children would follow, and ReadRecord requires it.
    PutByte(stream, 0);
}

// A fresh reader handles one record, starting from the stream's current position.
TStreamRecord ReadRecord(TStream& stream) { return TRecordReader(stream).Record(); }

int32_t RecordInt(const TRecordProperty& p) { return Expect(p, TRecordType::Int).Int; }

bool RecordBool(const TRecordProperty& p)
{
    if (!p.Value.IsBool()) WrongType();
    return p.Value.Type == TRecordType::True;
}

const std::string& RecordString(const TRecordProperty& p) { return Expect(p, TRecordType::String).Bytes; }

double RecordDouble(const TRecordProperty& p)
{
    // An Int is also accepted and widened, so whole numbers written as Int read back as doubles.
    if (p.Value.Type == TRecordType::Int) return p.Value.Int;
    return Expect(p, TRecordType::Double).Double;
}

const std::string& RecordBinary(const TRecordProperty& p) { return Expect(p, TRecordType::Binary).Bytes; }
const std::vector<std::string>& RecordList(const TRecordProperty& p) { return Expect(p, TRecordType::List).List; }
const TRecordProperties& RecordObject(const TRecordProperty& p) { return Expect(p, TRecordType::Object).Object; }

void RecordUnknownProperty(const TRecordProperty& p)
{
    // Lets a reader refuse a property name it does not know with an EReadError.
    throw EReadError("Property " + p.Name + " does not exist");
}
