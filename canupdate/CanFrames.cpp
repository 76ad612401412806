/*
 * Builds the adapter's command lines and the bootloader's packets as fixed-width uppercase hex
 * text, and decodes the adapter's "PR=" report lines back into bytes. A packet from ReadPacket or
 * WritePacket is carried by the SEND_PACKET lines of PacketDataFrames, followed by
 * PacketClosingFrame. Answers are split by AnswerLines into identifier and data, and only lines
 * carrying identifier 220559FF are taken as the bootloader's.
 */
#include "canupdate/CanFrames.h"

#include "platform/rtl/SysUtils.h"

namespace {

// Keeps the low 4 * digits bits, e.g. Hex(0x1A, 4) is "001A" and Hex(0x12345, 4) is "2345".
std::string Hex(uint32_t value, int digits) {
    static const char* const d = "0123456789ABCDEF";
    std::string s(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        s[static_cast<size_t>(i)] = d[value & 0xF];
        value >>= 4;
    }
    return s;
}

// Either case is accepted; any other character gives -1, which HexPair turns into false.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool HexPair(char hi, char lo, uint8_t& value) {
    const int h = HexDigit(hi), l = HexDigit(lo);
    if (h < 0 || l < 0) return false;
    value = static_cast<uint8_t>(h * 16 + l);
    return true;
}

// One "PR=" line as the answer parsers see it.
struct TAnswerLine {
    std::string Id;
    std::string Data;
};

// Splits the collected text at each "PR=" the way the converter's tools always have: drop up to
// and including the marker, trim, identifier in characters 1-8, data in characters 10-25.
std::vector<TAnswerLine> AnswerLines(const std::string& text) {
    std::vector<TAnswerLine> lines;
    std::string rest = text;
    // Pos and Copy are 1-based and Pos gives 0 when absent, hence p - 1 and the loop test; each
    // pass searches only the text after the marker just consumed.
    int p = Pos("PR=", rest);
    while (p > 0) {
        rest = Trim(rest.substr(static_cast<size_t>(p - 1) + 3));
        lines.push_back({Trim(Copy(rest, 1, 8)), Trim(Copy(rest, 10, 16))});
        p = Pos("PR=", rest);
    }
    return lines;
}

// The 8 characters of a data field, or false when it is short or not hexadecimal.
bool FrameChars(const std::string& data, char c[8]) {
    // Sixteen hex digits make eight characters; anything after the first 16 is ignored.
    if (data.size() < 16) return false;
    for (int i = 0; i < 8; ++i) {
        uint8_t b = 0;
        if (!HexPair(data[static_cast<size_t>(2 * i)], data[static_cast<size_t>(2 * i + 1)], b)) return false;
        c[i] = static_cast<char>(b);
    }
    return true;
}

}  // namespace

std::string FrameCommand(uint32_t id, const uint8_t data[8]) {
    // For example, id 0x22055000 gives "SEND_PACKET=22055000", then 16 data digits, then "08": 38
    // characters in all.
    std::string s = "SEND_PACKET=" + Hex(id, 8);
    for (int i = 0; i < 8; ++i) s += Hex(data[i], 2);
    return s + "08";
}

std::string BaudrateCommand(uint32_t rate) { return "BAUDRATE_CAN=" + Hex(rate, 8); }

std::string Map29Command() {
    std::string s = "MAPPA29=01000000";
    for (int i = 0; i < 252; ++i) s += "FF";
    return s;
}

std::string Map11Command() {
    std::string s = "MAPPA11=";
    for (int i = 0; i < 256; ++i) s += "00";
    return s;
}

std::string ReadPacket(uint8_t memoryType, uint32_t address, uint8_t command, uint32_t count) {
    // Address is cut to 24 bits and count to 16; e.g. type 1, address 0x1000, command 3, count 64
    // gives "01" "001000" "03" "0040", 14 characters.
    return Hex(memoryType, 2) + Hex(address & 0xFFFFFF, 6) + Hex(command, 2) + Hex(count & 0xFFFF, 4);
}

std::string WritePacket(uint8_t memoryType, uint32_t address, uint8_t command, const uint8_t* data, uint32_t count) {
    std::string s = ReadPacket(memoryType, address, command, count);
    // The data bytes are followed by their XOR as two more digits; data must hold count bytes.
    uint8_t x = 0;
    for (uint32_t i = 0; i < count; ++i) {
        s += Hex(data[i], 2);
        x ^= data[i];
    }
    return s + Hex(x, 2);
}

std::vector<std::string> PacketDataFrames(const std::string& packet) {
    std::vector<std::string> frames;
    // One frame per 8 characters, rounded up, with '0' padding past the end: the 14-character read
    // packet above takes 2 frames, the second padded with two '0'. Frame k goes to ID_CAN_Data +
    // 8k, e.g. 0x22055008 for the second.
    const size_t n = (packet.size() + 7) / 8;
    for (size_t k = 0; k < n; ++k) {
        auto at = [&](size_t i) { return static_cast<uint8_t>(i < packet.size() ? packet[i] : '0'); };
        const size_t b = 8 * k;
        // Each group of four characters travels reversed.
        const uint8_t data[8] = {at(b + 3), at(b + 2), at(b + 1), at(b), at(b + 7), at(b + 6), at(b + 5), at(b + 4)};
        frames.push_back(FrameCommand(ID_CAN_Data + static_cast<uint32_t>(8 * k), data));
    }
    return frames;
}

std::string PacketClosingFrame(int length) {
    // The length travels as decimal digits, ones first from byte 1, e.g. 142 gives
    // '0','2','4','1','0','0','0','0'; only three digits fit, enough for MaxPacketLength 321.
    const uint8_t data[8] = {'0',
                             static_cast<uint8_t>('0' + length % 10),
                             static_cast<uint8_t>('0' + length / 10 % 10),
                             static_cast<uint8_t>('0' + length / 100 % 10),
                             '0', '0', '0', '0'};
    return FrameCommand(ID_CAN_End, data);
}

bool DecodeReadAnswer(const std::string& text, int numBytes, uint8_t* out) {
    // Each bootloader line yields four bytes, read through the same four-character reversal
    // PacketDataFrames applies; bytes past numBytes are decoded but not stored. Lines with other
    // identifiers are skipped, while a malformed bootloader line fails the whole decode.
    if (text.empty() || Pos("PR=", text) == 0) return false;
    int pos = 0;
    for (const auto& line : AnswerLines(text)) {
        if (line.Id != "220559FF") continue;
        char c[8];
        if (!FrameChars(line.Data, c)) return false;
        const char pairs[4][2] = {{c[3], c[2]}, {c[1], c[0]}, {c[7], c[6]}, {c[5], c[4]}};
        for (const auto& pair : pairs) {
            uint8_t b = 0;
            if (!HexPair(pair[0], pair[1], b)) return false;
            if (pos < numBytes) out[pos] = b;
            ++pos;
        }
        if (pos >= numBytes) return true;
    }
    return false;
}

bool DecodeWriteAnswer(const std::string& text) {
    for (const auto& line : AnswerLines(text)) {
        if (line.Id != "220559FF") continue;
        char c[8];
        // Unlike the read decoding, a malformed line is skipped here, not fatal.
        if (!FrameChars(line.Data, c)) continue;
        const std::string s = {c[3], c[2], c[1], c[0], c[7], c[6], c[5], c[4]};
        if (s.find("O.K.") != std::string::npos) return true;
    }
    return false;
}

bool DecodeBootAnswer(const std::string& text) {
    // The first "PR=" line is ignored; the 8 characters right after the second marker must match
    // exactly, without trimming, and a shorter remainder fails the comparison.
    const size_t first = text.find("PR=");
    if (first == std::string::npos) return false;
    const size_t second = text.find("PR=", first + 3);
    if (second == std::string::npos) return false;
    return text.compare(second + 3, 8, "220559FF") == 0;
}

uint32_t SearchRate(int index) {
    // Index 8 and every unlisted index, 1 and 2 included, give 250000; SearchRateIndex maps those
    // to 8, e.g. SearchRate(2) is 250000 and SearchRateIndex(2) is 8.
    switch (index) {
    case 3: return 20000;
    case 4: return 50000;
    case 5: return 62500;
    case 6: return 100000;
    case 7: return 125000;
    case 9: return 500000;
    case 10: return 800000;
    case 11: return 1000000;
    default: return 250000;
    }
}

int SearchRateIndex(int index) { return index >= 3 && index <= 11 ? index : 8; }
