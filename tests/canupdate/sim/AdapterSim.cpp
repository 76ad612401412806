/*
 * Simulates the adapter and the converter's bootloader. Feed buffers incoming bytes and passes
 * each complete CR LF line to Line, which answers adapter settings and hands SEND_PACKET frames to
 * Frame. Before boot, Frame only watches for the boot frame sent at ConverterRate. In boot, at 1
 * Mbit/s, data frames are stored by index until an end frame gives the length; Packet then
 * rebuilds, checks and runs the command on Memory. Answer passes each memory answer through the
 * configured faults, and the public counters record what happened.
 */
#include "canupdate/sim/AdapterSim.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr uint32_t IdBoot = 0x220559FF;
constexpr uint32_t IdData = 0x22055000;
constexpr uint32_t IdEnd = 0x220559FE;

// Zero-padded uppercase hex of the given width, e.g. Hex(0xA, 2) gives "0A".
std::string Hex(uint32_t v, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, v);
    return buf;
}

// At most 8 digits, so the result always fits 32 bits. Both letter cases are accepted, and an
// empty string or any other character fails.
bool ParseHex(const std::string& s, uint32_t& v) {
    if (s.empty() || s.size() > 8) return false;
    v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else return false;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    return true;
}

// The 8 characters a frame's 16 hex digits stand for.
bool Chars(const std::string& data16, std::string& chars) {
    chars.clear();
    // Reads two digits per character and stops at 8. Input shorter than 16 digits, or with a bad
    // pair, fails.
    for (size_t i = 0; i + 1 < data16.size() && chars.size() < 8; i += 2) {
        uint32_t b;
        if (!ParseHex(data16.substr(i, 2), b)) return false;
        chars += static_cast<char>(b);
    }
    return chars.size() == 8;
}

}  // namespace

// Memory starts fully erased: 0x80000 bytes of 0xFF.
TAdapterSim::TAdapterSim() : Memory(0x80000, 0xFF) {}

// Builds the word from the highest byte down, so bytes 01 02 03 04 at address give 0x04030201.
uint32_t TAdapterSim::Word(uint32_t address) const {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | Memory[address + static_cast<uint32_t>(i)];
    return v;
}

// BytesReceived also counts bytes of a line not yet ended. One call can finish several lines, and
// whatever follows the last CR LF waits in FPending.
std::string TAdapterSim::Feed(const std::string& bytes) {
    BytesReceived += bytes.size();
    FPending += bytes;
    std::string out;
    size_t end;
    while ((end = FPending.find("\r\n")) != std::string::npos) {
        const std::string line = FPending.substr(0, end);
        FPending.erase(0, end + 2);
        out += Line(line);
    }
    return out;
}

std::string TAdapterSim::Line(const std::string& line) {
    Lines.push_back(line);
    auto starts = [&](const char* p) { return line.rfind(p, 0) == 0; };
    // The rate changes only when exactly 8 hex digits follow (13 + 8 = 21 characters); the line is
    // answered OK either way.
    if (starts("BAUDRATE_CAN=")) {
        uint32_t rate;
        if (ParseHex(line.substr(13), rate) && line.size() == 21) FAdapterRate = rate;
        return "OK\r\n";
    }
    if (line == "ENABLE CAN RXTX") {
        FEnabled = true;
        return "OK\r\n";
    }
    if (line == "DISABLE BIN MODE" || line == "DISABLE INFO MESSAGE" || starts("MAPPA29=") || starts("MAPPA11="))
        return "OK\r\n";
    // 38 characters: the 12-character prefix, an 8-digit id, 16 data digits and 2 more. Frames
    // before ENABLE CAN RXTX, or with a bad id, get no reply at all.
    if (starts("SEND_PACKET=") && line.size() == 12 + 8 + 16 + 2) {
        uint32_t id;
        if (!FEnabled || !ParseHex(line.substr(12, 8), id)) return "";
        return Frame(id, line.substr(20, 16));
    }
    // Any other line gets ERR.
    return "ERR\r\n";
}

std::string TAdapterSim::Frame(uint32_t id, const std::string& data16) {
    // Outside boot only the boot frame is noticed. Every one is counted with its adapter rate, but
    // boot starts only if that rate equals ConverterRate and the converter is not Silent.
    if (!InBoot) {
        if (id == IdBoot && data16 == "424F4F54424F4F54") {
            ++BootCount;
            BootRates.push_back(FAdapterRate);
            if (FAdapterRate == Faults.ConverterRate && !Faults.Silent) InBoot = true;
        }
        return "";
    }
    if (FAdapterRate != 1000000) return "";  // the bootloader listens at 1 Mbit/s only
    // 64 data slots, 8 ids apart from IdData; IdData + 16 goes to index 2. A repeated index
    // overwrites the earlier frame.
    if (id >= IdData && id < IdData + 8 * 64 && (id - IdData) % 8 == 0) {
        FFrames[(id - IdData) / 8] = data16;
        return "";
    }
    if (id == IdEnd) {
        std::string c;
        if (!Chars(data16, c)) return "";
        // The decimal length is in characters 3, 2 and 1, hundreds first: '0', '1', '4' there give
        // 14.
        const int length = (c[3] - '0') * 100 + (c[2] - '0') * 10 + (c[1] - '0');
        return Packet(length);
    }
    return "";
}

std::string TAdapterSim::Packet(int length) {
    std::string p;
    // Each frame carries 8 characters stored as two 4-character halves in reverse order; these are
    // undone here. Length 20 needs frames 0 to 2. A missing or bad frame discards every stored
    // frame.
    for (int k = 0; 8 * k < length; ++k) {
        auto it = FFrames.find(static_cast<uint32_t>(k));
        std::string c;
        if (it == FFrames.end() || !Chars(it->second, c)) {
            FFrames.clear();
            return "";
        }
        p += {c[3], c[2], c[1], c[0], c[7], c[6], c[5], c[4]};
    }
    FFrames.clear();
    // Padding from the last frame is cut off after the 14-character minimum is checked.
    if (length < 14) return "";
    p.resize(static_cast<size_t>(length));
    TSimPacket packet;
    uint32_t type, address, command, count;
    // Header layout: 2 digits type, 6 address, 2 command, 4 count.
    if (!ParseHex(p.substr(0, 2), type) || !ParseHex(p.substr(2, 6), address) || !ParseHex(p.substr(8, 2), command) ||
        !ParseHex(p.substr(10, 4), count))
        return "";
    packet.Command = static_cast<uint8_t>(command);
    packet.Address = address;
    packet.Count = count;
    // A 14-character packet carries no data. Otherwise there are count data bytes and a 2-digit
    // XOR of them, so count 2 needs length 20; a mismatch drops the packet unrecorded.
    if (length != 14) {
        if (length != 16 + 2 * static_cast<int>(count)) return "";
        uint8_t x = 0;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t b;
            if (!ParseHex(p.substr(14 + 2 * i, 2), b)) return "";
            packet.Data.push_back(static_cast<uint8_t>(b));
            x ^= static_cast<uint8_t>(b);
        }
        uint32_t check;
        if (!ParseHex(p.substr(14 + 2 * count, 2), check) || check != x) return "";
    }
    Packets.push_back(packet);

    switch (packet.Command) {
    case 0x50:
        ++PingCount;
        // The ping gets two answer frames unless SinglePingFrame is set. Pings skip Answer, so
        // they are not memory commands and no fault applies to them.
        return Faults.SinglePingFrame ? AnswerLine("BOOT-OK!") : AnswerLine("BOOT-OK!") + AnswerLine("BOOT-OK!");
    case 0x41:
        ++GoAppCount;
        InBoot = false;
        return "";
    case 0x03:
        // Because of the && order, ReadBlocks only counts 64-byte reads.
        if (count == 64 && ++ReadBlocks == Faults.CloseAfterReads) {
            // The block is answered, then the cable is pulled: the copy on disk is incomplete.
            const std::string answer = Answer(ReadAnswer(address, count));
            LinkClosed = true;
            return answer;
        }
        return Answer(ReadAnswer(address, count));
    case 0x02:
    case 0x0B: {
        // Bytes past the end of Memory are dropped.
        for (uint32_t i = 0; i < packet.Data.size() && address + i < Memory.size(); ++i) Memory[address + i] = packet.Data[i];
        // Command 0x0B at 0x78000 also sets ProtectionWord from its first four bytes, most
        // significant first, which ReadAnswer then reports.
        if (packet.Command == 0x0B && address == 0x78000 && packet.Data.size() >= 4)
            Faults.ProtectionWord = (uint32_t(packet.Data[0]) << 24) | (uint32_t(packet.Data[1]) << 16) |
                                    (uint32_t(packet.Data[2]) << 8) | packet.Data[3];
        if (packet.Command == 0x02 && count == 64) {
            ++WriteBlocks;
            // Closing on a write returns before Answer, so that command gets no answer and is not
            // counted as a memory command.
            if (WriteBlocks == Faults.CloseAfterWrites) {
                LinkClosed = true;
                return "";
            }
        }
        return Answer(AnswerLine("O.K.O.K."));
    }
    default:
        return "";
    }
}

std::string TAdapterSim::Answer(const std::string& answer) {
    // Memory commands are numbered from 1 in the order answered. The faults are checked in a fixed
    // order, and a drop from the lists or DropAfterCommands does not use up DropAnswers or
    // CorruptAnswers.
    ++FMemoryCommands;
    if (Faults.Silent) return "";
    if (Faults.DropAfterCommands >= 0 && FMemoryCommands > Faults.DropAfterCommands) return "";
    auto listed = [&](const std::vector<int>& v) { return std::find(v.begin(), v.end(), FMemoryCommands) != v.end(); };
    if (listed(Faults.DropCommands)) return "";
    if (listed(Faults.CorruptCommands)) return "PR=220559FF 3G3G3G3G3G3G3G3G 08\r\n";
    if (Faults.DropAnswers > 0) {
        --Faults.DropAnswers;
        return "";
    }
    if (Faults.CorruptAnswers > 0) {
        --Faults.CorruptAnswers;
        return "PR=220559FF 3G3G3G3G3G3G3G3G 08\r\n";
    }
    return answer;
}

std::string TAdapterSim::AnswerLine(const std::string& t) {
    // Swaps each 4-character half the same way Packet undoes it; t must hold at least 8
    // characters.
    const char c[8] = {t[3], t[2], t[1], t[0], t[7], t[6], t[5], t[4]};
    std::string data;
    for (char ch : c) data += Hex(static_cast<uint8_t>(ch), 2);
    return "PR=220559FF " + data + " 08\r\n";
}

std::string TAdapterSim::ReadAnswer(uint32_t address, uint32_t count) {
    std::string out;
    // Four bytes give 8 hex digits and so one answer line; a 64-byte read gives 16 lines.
    for (uint32_t i = 0; i < count; i += 4) {
        std::string t;
        for (uint32_t j = 0; j < 4; ++j) {
            const uint32_t a = address + i + j;
            // Addresses past Memory read as 0xFF. The four bytes from 0x78000 always come from
            // ProtectionWord, most significant first. FlipReadByteAt changes one byte by XOR 0x5A.
            uint8_t b = a < Memory.size() ? Memory[a] : 0xFF;
            if (a >= 0x78000 && a < 0x78004) b = static_cast<uint8_t>(Faults.ProtectionWord >> (8 * (3 - (a - 0x78000))));
            if (static_cast<int64_t>(a) == Faults.FlipReadByteAt) b ^= 0x5A;
            t += Hex(b, 2);
        }
        out += AnswerLine(t);
    }
    return out;
}
