#pragma once
// Model of the USB-CAN adapter and the converter's CAN bootloader, fed with the bytes the program
// writes and answering what the real pair would report. Used behind a fake link (virtual time)
// and behind a pseudo-terminal (real time, for runs of the drellup binary).
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct TSimFaults {
    uint32_t ConverterRate = 250000;  // the CAN network's rate: BOOT frames must arrive at it
    uint32_t ProtectionWord = 0;      // at 0x78000, most significant byte first
    bool Silent = false;              // the converter never answers
    bool SinglePingFrame = false;     // the ping is answered by one frame only (not a bootloader)
    int DropAnswers = 0;              // the next N memory answers are lost
    int CorruptAnswers = 0;           // the next N memory answers are malformed
    int DropAfterCommands = -1;       // after this many memory commands every answer is lost
    int CloseAfterWrites = -1;        // the link closes after this many block writes
    int CloseAfterReads = -1;         // the link closes after this many block reads (answered first)
    int FlipReadByteAt = -1;          // reads return this address with one byte changed
    std::vector<int> DropCommands;    // memory commands (counted from 1) whose answer is lost
    std::vector<int> CorruptCommands; // memory commands whose answer is malformed
};

// One bootloader packet as the converter rebuilt it.
struct TSimPacket {
    uint8_t Command = 0;
    uint32_t Address = 0;
    uint32_t Count = 0;
    std::vector<uint8_t> Data;
};

class TAdapterSim {
public:
    TAdapterSim();

    // Bytes from the program; returns what the adapter sends back right away.
    std::string Feed(const std::string& bytes);

    TSimFaults Faults;
    std::vector<uint8_t> Memory;  // 0x80000 bytes, erased (0xFF)

    // What happened, for the tests.
    std::vector<std::string> Lines;       // every adapter line received, without CR LF
    size_t BytesReceived = 0;             // every byte from the program, also of a line not ended
    std::vector<TSimPacket> Packets;      // every packet the bootloader received intact
    int GoAppCount = 0;
    int PingCount = 0;
    int BootCount = 0;
    int WriteBlocks = 0;                  // memory writes of 64 bytes
    int ReadBlocks = 0;                   // memory reads of 64 bytes
    bool InBoot = false;
    bool LinkClosed = false;              // the pty side should hang up now
    int PollsAfterClose = 0;              // answer polls of the fake link after it closed
    std::vector<uint32_t> BootRates;      // the adapter rate of each BOOT frame sent

    uint32_t Word(uint32_t address) const;  // little-endian word from Memory

private:
    std::string Line(const std::string& line);
    std::string Frame(uint32_t id, const std::string& data16);
    std::string Packet(int length);
    std::string AnswerLine(const std::string& text8);
    std::string ReadAnswer(uint32_t address, uint32_t count);
    std::string Answer(const std::string& answer);

    std::string FPending;  // partial line
    uint32_t FAdapterRate = 0;
    bool FEnabled = false;
    std::map<uint32_t, std::string> FFrames;  // data frames of the packet being received, by index
    int FMemoryCommands = 0;
};
