/*
 * Reads a legacy workbook file whole and takes the compound-file container apart: header, sector
 * allocation tables, directory and mini stream, enough to pull out the stream named "Workbook". It
 * then walks that stream's records twice. The first pass goes through the globals to find where
 * the named sheet's records start, and the second collects formula results and boolean cells
 * there, keyed by 0-based row and column. Each read goes through Bytes, which gives 0 or refuses
 * out of range. A file that cannot be followed gives an empty map.
 */
#include "BiffScan.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Sector numbers at or above this value end a chain. Chain stops on any number not below its
// table's size.
constexpr uint32_t EndOfChain = 0xFFFFFFFE;

// Little-endian reads from a referenced string. Has compares n with the bytes left after `at`, so
// at + n is never computed and cannot wrap.
struct Bytes {
    const std::string& d;
    bool Has(size_t at, size_t n) const { return at <= d.size() && n <= d.size() - at; }
    uint16_t U16(size_t at) const
    {
        return Has(at, 2) ? static_cast<uint16_t>(static_cast<unsigned char>(d[at]) |
                                                  static_cast<unsigned char>(d[at + 1]) << 8)
                          : 0;
    }
    uint32_t U32(size_t at) const { return Has(at, 4) ? U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16 : 0; }
};

// The compound file's streams, as far as a workbook stream needs them.
class Compound {
public:
    explicit Compound(const std::string& data) : FData(data), FB{data} {}

    bool Open()
    {
        // The file must hold at least one 512-byte header and begin with these eight bytes.
        if (FData.size() < 512 || FData.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0) return false;
        const uint16_t shift = FB.U16(0x1E), miniShift = FB.U16(0x20);
        // shift gives sectors of 512 or 4096 bytes, and mini sectors must be 64 bytes, the unit
        // that Chain uses for them.
        if ((shift != 9 && shift != 12) || miniShift != 6) return false;
        FSector = size_t{1} << shift;
        FCutoff = FB.U32(0x38);
        // The sectors of the allocation table: 109 in the header, the rest in a chain of its own.
        std::vector<uint32_t> fatSectors;
        // The header always holds 109 table-sector numbers. Unused ones are end markers, and
        // fatCount below limits how many are followed.
        for (size_t i = 0; i < 109; ++i) fatSectors.push_back(FB.U32(0x4C + 4 * i));
        uint32_t difat = FB.U32(0x44);
        // The guard stops a looping chain after 1024 sectors.
        for (size_t guard = 0; difat < EndOfChain - 1 && guard < 1024; ++guard) {
            const size_t at = Offset(difat);
            if (!FB.Has(at, FSector)) break;
            // Each chained sector holds FSector/4 numbers: all but the last name table sectors,
            // and the last links to the next chained sector.
            for (size_t i = 0; i + 1 < FSector / 4; ++i) fatSectors.push_back(FB.U32(at + 4 * i));
            difat = FB.U32(at + FSector - 4);
        }
        const uint32_t fatCount = FB.U32(0x2C);
        // Sectors that fall outside the file fail the open, because a table with holes would send
        // every chain astray.
        for (size_t i = 0; i < fatSectors.size() && i < fatCount; ++i) {
            const size_t at = Offset(fatSectors[i]);
            if (!FB.Has(at, FSector)) return false;
            for (size_t k = 0; k < FSector / 4; ++k) FFat.push_back(FB.U32(at + 4 * k));
        }
        FDirectory = Chain(FB.U32(0x30), FFat, false);
        // The directory must hold at least one 128-byte entry. Its first entry gives the mini
        // stream's start sector below.
        if (FDirectory.size() < 128) return false;
        FMiniFat.clear();
        const std::string miniFat = Chain(FB.U32(0x3C), FFat, false);
        for (size_t k = 0; k + 4 <= miniFat.size(); k += 4) FMiniFat.push_back(Bytes{miniFat}.U32(k));
        const Bytes dir{FDirectory};
        FMiniStream = Chain(dir.U32(0x74), FFat, false);
        return true;
    }

    // The stream of that name in the directory, or empty.
    std::string Stream(const std::u16string& name)
    {
        const Bytes dir{FDirectory};
        // Directory entries are 128 bytes each. The name is UTF-16 at the start, with its length
        // in bytes, terminator included, at 0x40.
        for (size_t at = 0; at + 128 <= FDirectory.size(); at += 128) {
            const uint16_t len = dir.U16(at + 0x40);
            if (dir.d[at + 0x42] != 2 || len < 2 || len > 64) continue;
            std::u16string entry;
            // Stops before the terminating character, so a length of 18 bytes gives an
            // eight-character name.
            for (size_t i = 0; i + 2 < len; i += 2) entry += static_cast<char16_t>(dir.U16(at + i));
            if (entry != name) continue;
            const uint32_t start = dir.U32(at + 0x74), size = dir.U32(at + 0x78);
            // Streams shorter than the cutoff live in the mini stream and are chained through the
            // mini table in 64-byte units.
            std::string s = size < FCutoff ? Chain(start, FMiniFat, true) : Chain(start, FFat, false);
            // Chains come in whole sectors, so the tail past the stored size is cut off.
            if (s.size() > size) s.resize(size);
            return s;
        }
        return {};
    }

private:
    // Sector 0 starts right after the header, which takes one sector's room, so with 512-byte
    // sectors sector 0 is at byte 512.
    size_t Offset(uint32_t sector) const { return (static_cast<size_t>(sector) + 1) * FSector; }

    std::string Chain(uint32_t start, const std::vector<uint32_t>& table, bool mini) const
    {
        std::string out;
        const size_t unit = mini ? 64 : FSector;
        const std::string& from = mini ? FMiniStream : FData;
        // A number not below the table size (an end marker) ends the chain. The guard ends a
        // looping chain after table.size() + 1 steps. A sector that runs past the data ends it
        // too.
        for (uint32_t s = start, guard = 0; s < table.size() && guard <= table.size(); s = table[s], ++guard) {
            const size_t at = mini ? static_cast<size_t>(s) * 64 : Offset(s);
            if (!Bytes{from}.Has(at, unit)) break;
            out.append(from, at, unit);
        }
        return out;
    }

    const std::string& FData;
    Bytes FB;
    size_t FSector = 512;
    uint32_t FCutoff = 4096;
    std::vector<uint32_t> FFat, FMiniFat;
    std::string FDirectory, FMiniStream;
};

// Input comes one 16-bit unit at a time, so three bytes always suffice. Surrogate halves,
// including both halves of a pair, become U+FFFD.
void AppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A BIFF8 string of count characters at `at`, its flags byte first: Latin-1 or UTF-16, rich-text runs and phonetic
// data ignored.
std::string BiffString(const Bytes& b, size_t at, size_t count)
{
    std::string out;
    const uint8_t flags = b.Has(at, 1) ? static_cast<uint8_t>(b.d[at]) : 0;
    size_t p = at + 1;
    if (flags & 0x08) p += 2;  // rich-text run count
    if (flags & 0x04) p += 4;  // phonetic data size
    const bool wide = flags & 0x01;
    // Text that runs past the data ends early and shorter than count.
    for (size_t i = 0; i < count; ++i) {
        if (wide) {
            if (!b.Has(p, 2)) break;
            AppendUtf8(out, b.U16(p));
            p += 2;
        } else {
            if (!b.Has(p, 1)) break;
            AppendUtf8(out, static_cast<unsigned char>(b.d[p]));
            p += 1;
        }
    }
    return out;
}

}  // namespace

std::map<std::pair<uint32_t, uint32_t>, BiffValue> ScanFormulasAndBooleans(const std::string& file,
                                                                           const std::string& sheetName)
{
    std::map<std::pair<uint32_t, uint32_t>, BiffValue> cells;
    std::ifstream in(file, std::ios::binary);
    // An unreadable file leaves data empty, so Open fails and the map comes back empty.
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Compound cf(data);
    if (!cf.Open()) return cells;
    const std::string book = cf.Stream(u"Workbook");
    const Bytes b{book};

    // The sheet's substream starts where its sheet record says.
    size_t sheetAt = 0;
    // Each record is a 16-bit type and a 16-bit length followed by that many bytes.
    for (size_t at = 0; b.Has(at, 4);) {
        const uint16_t type = b.U16(at), len = b.U16(at + 2);
        if (type == 0x0085 && len >= 8 && b.Has(at + 4, len)) {
            // Byte 6 of the sheet record is the name's length in characters, and the string with
            // its flags byte starts at byte 7. If two sheets carry the name, the later offset
            // wins.
            const std::string name = BiffString(b, at + 4 + 7, static_cast<unsigned char>(book[at + 4 + 6]));
            if (name == sheetName) sheetAt = b.U32(at + 4);
        }
        if (type == 0x000A) break;  // the end of the workbook globals
        at += 4 + len;
    }
    // Offset 0 is where the globals start, so it stands for no sheet found.
    if (sheetAt == 0) return cells;

    for (size_t at = sheetAt; b.Has(at, 4);) {
        const uint16_t type = b.U16(at), len = b.U16(at + 2);
        const size_t d = at + 4;
        if (!b.Has(d, len)) break;
        // `at` already points at the next record when the body is read. The text-result branch
        // looks there for the record that follows.
        at = d + len;
        if (type == 0x000A) break;
        if (len < 8 || (type != 0x0006 && type != 0x0205)) continue;
        // The first two 16-bit fields are the 0-based row and column. Later records for the same
        // cell overwrite earlier ones through operator[].
        const std::pair<uint32_t, uint32_t> rc{b.U16(d), b.U16(d + 2)};
        if (type == 0x0205) {
            // Type 0x0205 is kept only when byte 7 is 0. Byte 6 then decides between "TRUE" and
            // "FALSE".
            if (book[d + 7] == 0) cells[rc] = BiffValue{BiffValue::Text, 0, book[d + 6] ? "TRUE" : "FALSE"};
            continue;
        }
        if (len < 14) continue;
        // When the 16-bit field at byte 12 is not 0xFFFF, the eight bytes from byte 6 are the
        // result as a double. Otherwise byte 6 tells what kind the result is.
        if (b.U16(d + 12) != 0xFFFF) {
            double v;
            std::memcpy(&v, book.data() + d + 6, sizeof v);
            cells[rc] = BiffValue{BiffValue::Number, v, {}};
            continue;
        }
        const uint8_t kind = static_cast<uint8_t>(book[d + 6]);
        if (kind == 1) {
            cells[rc] = BiffValue{BiffValue::Text, 0, book[d + 8] ? "TRUE" : "FALSE"};
        } else if (kind == 0 && b.Has(at, 4) && b.U16(at) == 0x0207) {
            // A text result comes in the string record that follows.
            const size_t s = at + 4;
            // The string record's first 16-bit field is the character count, and the string with
            // its flags byte follows at byte 2.
            if (b.Has(s, 3)) cells[rc] = BiffValue{BiffValue::Text, 0, BiffString(b, s + 2, b.U16(s))};
        } else if (kind == 3) {
            // Kind 3 gives an empty text cell. Other kinds are left out.
            cells[rc] = BiffValue{BiffValue::Text, 0, {}};
        }
    }
    return cells;
}
