#pragma once
// Text forms of the USB-CAN adapter protocol and the converter's bootloader packets: building the
// command lines the adapter takes and decoding the "PR=" lines it reports.
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t ID_CAN_Sync = 0x2FFFFFFF;
constexpr uint32_t ID_CAN_Boot = 0x220559FF;
constexpr uint32_t ID_CAN_Data = 0x22055000;
constexpr uint32_t ID_CAN_End = 0x220559FE;

constexpr uint8_t Cmd_Write_Mem = 0x02;
constexpr uint8_t Cmd_Read_Mem = 0x03;
constexpr uint8_t Cmd_Write_Internal = 0x0B;
constexpr uint8_t Cmd_Go_App = 0x41;
constexpr uint8_t Cmd_Ping = 0x50;

// Longest adapter line without its CR LF.
constexpr int MaxCommandLength = 599;
// The packet buffer holds 321 characters, so a packet carries at most 152 data bytes.
constexpr int MaxPacketLength = 321;
constexpr int MaxPacketData = 152;

// "SEND_PACKET=" + identifier (8 digits) + 8 data bytes (16 digits) + "08".
std::string FrameCommand(uint32_t id, const uint8_t data[8]);
// "BAUDRATE_CAN=" + rate as 8 hexadecimal digits.
std::string BaudrateCommand(uint32_t rate);
std::string Map29Command();
std::string Map11Command();

// Packet text: memory type, 24-bit address, command, count; for writes the data bytes and their XOR.
std::string ReadPacket(uint8_t memoryType, uint32_t address, uint8_t command, uint32_t count);
std::string WritePacket(uint8_t memoryType, uint32_t address, uint8_t command, const uint8_t* data, uint32_t count);

// The frame commands that carry a packet: its data frames, then the closing frame.
std::vector<std::string> PacketDataFrames(const std::string& packet);
std::string PacketClosingFrame(int length);

// Answer decoding. Each takes the whole text collected from the adapter.
// Read answer: Num_Byte bytes from the bootloader's frames into out; false on no or malformed answer.
bool DecodeReadAnswer(const std::string& text, int numBytes, uint8_t* out);
// Write answer: a bootloader frame whose text contains "O.K.".
bool DecodeWriteAnswer(const std::string& text);
// Boot answer: the text after the second "PR=" starts with the bootloader's identifier.
bool DecodeBootAnswer(const std::string& text);

// CAN bit rate of a rate index as the search uses it (indexes 1 and 2 and unknown ones at 250 kbit/s).
uint32_t SearchRate(int index);
// The rate index whose rate the search really used for `index` (1, 2 and unknown -> 8).
int SearchRateIndex(int index);
