#pragma once
// Component records: one object written as its class name and its stored properties in order (name, type, value),
// nested objects as property lists of their own, picture data as bytes. Records are self-delimiting, so a stream
// may hold any number of them one after another with nothing between; they are the layer's form of the platform's
// component streaming.
//
// Bytes of a record: "CVR1", class name (1-byte length), component name (1-byte length), the properties, a 0 byte
// that ends them and a 0 byte for "no children". A property: name (1-byte length, never empty), type byte, value.
// Integers are 32-bit, doubles 64-bit, both little-endian; texts, bytes and list items are a 32-bit length and the
// bytes; a list is a 32-bit count and its items; an object is its own properties ended by a 0 byte.
//
// Reading trusts nothing: every length and count is checked against what is left of the stream before it is used,
// nesting is bounded, and a record that does not follow the form raises EReadError.
#include "platform/rtl/Streams.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TRecordType : uint8_t { Int = 1, False = 2, True = 3, String = 4, Double = 5, Binary = 6, List = 7, Object = 8 };

struct TRecordProperty;
using TRecordProperties = std::vector<TRecordProperty>;

struct TRecordValue {
    TRecordType Type = TRecordType::Int;
    int32_t Int = 0;
    double Double = 0;
    std::string Bytes;               // String (UTF-8) and Binary
    std::vector<std::string> List;   // List
    TRecordProperties Object;        // Object

    bool IsBool() const { return Type == TRecordType::False || Type == TRecordType::True; }
};

struct TRecordProperty {
    std::string Name;
    TRecordValue Value;
};

// Builds and reads the property lists of records and nested objects.
class TRecordBuilder {
public:
    explicit TRecordBuilder(TRecordProperties& target) : FTarget(target) {}
    void Int(const std::string& name, int32_t value);
    void Bool(const std::string& name, bool value);
    void String(const std::string& name, const std::string& value);
    void Double(const std::string& name, double value);
    void Binary(const std::string& name, const std::string& value);
    void List(const std::string& name, const std::vector<std::string>& value);
    // The nested object's property list, to fill with a builder of its own.
    TRecordProperties& Object(const std::string& name);

private:
    TRecordValue& Add(const std::string& name, TRecordType type);
    TRecordProperties& FTarget;
};

struct TStreamRecord {
    std::string ClassName;
    std::string Name;  // the component name; empty in every record the grid writes
    TRecordProperties Properties;
};

// The deepest nesting of objects a reader accepts.
constexpr int MaxRecordNesting = 8;

void WriteRecord(TStream& stream, const TStreamRecord& record);
// Reads one record at the stream's position. EReadError "Invalid stream format" when the bytes there are no record,
// "Stream read error" when the stream ends inside it.
TStreamRecord ReadRecord(TStream& stream);

// The typed value of a property read from a record; EReadError "Invalid property value" for another type.
int32_t RecordInt(const TRecordProperty& p);
bool RecordBool(const TRecordProperty& p);
const std::string& RecordString(const TRecordProperty& p);
double RecordDouble(const TRecordProperty& p);  // an integer is accepted too
const std::string& RecordBinary(const TRecordProperty& p);
const std::vector<std::string>& RecordList(const TRecordProperty& p);
const TRecordProperties& RecordObject(const TRecordProperty& p);
// EReadError "Property <name> does not exist" for a property the reading object does not have.
[[noreturn]] void RecordUnknownProperty(const TRecordProperty& p);
