/*
 * Checks the text the CAN update code exchanges with the adapter. ReadPacket or WritePacket builds
 * a packet as hex text, PacketDataFrames splits it into SEND_PACKET lines, and PacketClosingFrame,
 * given the packet's length in characters, ends the list. The fixed adapter commands, the baud
 * search's index table and the three answer decoders are each checked on their own against literal
 * lines.
 */
#include "canupdate/CanFrames.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

// Gives every line sent for one packet: the data frames in order, then the closing frame built
// from the packet's character count.
std::vector<std::string> Framed(const std::string& packet) {
    auto lines = PacketDataFrames(packet);
    lines.push_back(PacketClosingFrame(static_cast<int>(packet.size())));
    return lines;
}

}  // namespace

TEST(PacketFraming, MatchesTheWorkedLines) {
    // The four bytes written in the "write protection" case; its last byte shows up as 6B in the
    // packet text checked below.
    const uint8_t word[4] = {0x00, 0x00, 0x00, 0x6B};
    const struct {
        const char* name;
        std::string packet;
        std::vector<std::string> lines;
    } cases[] = {
        {"ping", ReadPacket(0, 0, Cmd_Ping, 0),
         {"SEND_PACKET=22055000303030303030303008", "SEND_PACKET=22055008303030353030303008",
          "SEND_PACKET=220559FE303431303030303008"}},
        {"go to application", ReadPacket(0, 0, Cmd_Go_App, 0),
         {"SEND_PACKET=22055000303030303030303008", "SEND_PACKET=22055008303031343030303008",
          "SEND_PACKET=220559FE303431303030303008"}},
        {"read 16 bytes at 0x78000", ReadPacket(0, 0x78000, Cmd_Read_Mem, 16),
         {"SEND_PACKET=22055000373030303030303808", "SEND_PACKET=22055008303033303030303108",
          "SEND_PACKET=220559FE303431303030303008"}},
        {"write protection", WritePacket(0, 0x78000, Cmd_Write_Internal, word, 4),
         {"SEND_PACKET=22055000373030303030303808", "SEND_PACKET=22055008303042303030343008",
          "SEND_PACKET=22055010303030304236423608", "SEND_PACKET=220559FE303432303030303008"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Framed(c.packet), c.lines);
    }
    // Packets are plain hexadecimal text, so comparing them directly pins down what the frames
    // above carry.
    EXPECT_EQ(ReadPacket(0, 0, Cmd_Ping, 0), "00000000500000");
    EXPECT_EQ(WritePacket(0, 0x78000, Cmd_Write_Internal, word, 4), "000780000B00040000006B6B");
}

// The packet's 144 characters, at eight per data frame, make 18 data frames, and the closing frame
// brings the total to 19.
TEST(PacketFraming, A64ByteBlockIs18FramesAndItsClosingFrame) {
    uint8_t block[64];
    // i * 7 wraps to 8 bits, so the block's bytes differ from one another without repeating in a
    // simple run.
    for (int i = 0; i < 64; ++i) block[i] = static_cast<uint8_t>(i * 7);
    const std::string packet = WritePacket(0, 0x8040, Cmd_Write_Mem, block, 64);
    ASSERT_EQ(packet.size(), 144u);
    const auto lines = Framed(packet);
    ASSERT_EQ(lines.size(), 19u);
    // substr(12, 8) skips "SEND_PACKET=" and takes the 8-character identifier. Its last byte grows
    // by 8 per frame, so the eighteenth frame (index 17) holds 17 × 8 = 136 = 0x88.
    EXPECT_EQ(lines[0].substr(12, 8), "22055000");
    EXPECT_EQ(lines[17].substr(12, 8), "22055088");
    EXPECT_EQ(lines[18], "SEND_PACKET=220559FE303434313030303008");
    // Every line has the 38-character length of the worked lines in the test above.
    for (const auto& l : lines) EXPECT_EQ(l.size() + 2, 40u);
}

TEST(AdapterCommands, FixedTexts) {
    // The rate is written as eight hexadecimal digits: 1000000 is 0x000F4240, and 62500 is
    // 0x0000F424.
    EXPECT_EQ(BaudrateCommand(1000000), "BAUDRATE_CAN=000F4240");
    EXPECT_EQ(BaudrateCommand(62500), "BAUDRATE_CAN=0000F424");
    // "MAPPA29=" takes 8 characters, and 512 more follow.
    EXPECT_EQ(Map29Command().size(), 8u + 512u);
    EXPECT_EQ(Map29Command().substr(0, 18), "MAPPA29=01000000FF");
    EXPECT_EQ(Map11Command(), "MAPPA11=" + std::string(512, '0'));
    const uint8_t boot[8] = {'B', 'O', 'O', 'T', 'B', 'O', 'O', 'T'};
    // The frame's eight bytes follow the identifier as hex text, so "BOOT" shows as 424F4F54
    // twice.
    EXPECT_EQ(FrameCommand(ID_CAN_Boot, boot), "SEND_PACKET=220559FF424F4F54424F4F5408");
}

TEST(SearchRates, IndexesOneAndTwoAndUnknownUse250k) {
    const struct { int index; uint32_t rate; int used; } cases[] = {
        {0, 250000, 8}, {1, 250000, 8}, {2, 250000, 8}, {3, 20000, 3}, {5, 62500, 5}, {8, 250000, 8},
        {11, 1000000, 11}, {12, 250000, 8}, {-1, 250000, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(SearchRate(c.index), c.rate);
        EXPECT_EQ(SearchRateIndex(c.index), c.used);
    }
}

TEST(ReadAnswer, DecodesFourBytesPerBootloaderFrameAndSkipsOthers) {
    uint8_t out[8] = {};
    // Only the 220559FF frames count, at four bytes each. The junk line and the 22055000 frame are
    // skipped, and the third line is read even with its blank after "PR=".
    const std::string text = "junk\r\nPR=22055000 3030303030303030 08\r\n"
                             "PR=220559FF 3433323138373635 08\r\n"
                             "PR= 220559FF 3030303042363030 08\r\n";
    // Asking for 8 bytes needs two complete bootloader frames.
    ASSERT_TRUE(DecodeReadAnswer(text, 8, out));
    const uint8_t expected[8] = {0x12, 0x34, 0x56, 0x78, 0x00, 0x00, 0x00, 0x6B};
    EXPECT_TRUE(std::equal(out, out + 8, expected));
}

TEST(ReadAnswer, RefusesMissingShortAndNonHexAnswers) {
    uint8_t out[8];
    // Each case leaves fewer than two complete, valid frames. Either nothing is there, a frame is
    // short, or a payload character is not hexadecimal ('G' directly, or 5A, which stands for a
    // character that is not a hex digit).
    const struct { const char* name; std::string text; } cases[] = {
        {"nothing", ""},
        {"no PR=", "OK\r\n"},
        {"too few frames", "PR=220559FF 3433323138373635 08\r\n"},
        {"short data", "PR=220559FF 34333231383736 08\r\nPR=220559FF 3433323138373635 08\r\n"},
        {"not hexadecimal", "PR=220559FF 3G33323138373635 08\r\nPR=220559FF 3433323138373635 08\r\n"},
        {"characters not hexadecimal", "PR=220559FF 5A33323138373635 08\r\nPR=220559FF 3433323138373635 08\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DecodeReadAnswer(c.text, 8, out));
    }
}

TEST(WriteAnswer, AcknowledgesOnlyOKFromTheBootloader) {
    EXPECT_TRUE(DecodeWriteAnswer("PR=220559FF 2E4B2E4F2E4B2E4F 08\r\n"));
    // A malformed frame ahead of the acknowledging one does not stop the search.
    EXPECT_TRUE(DecodeWriteAnswer("PR=220559FF 3G 08\r\nPR=220559FF 2E4B2E4F2E4B2E4F 08\r\n"));
    // The same payload under the other identifier is refused, so the acknowledgement must come
    // from the 220559FF frame.
    EXPECT_FALSE(DecodeWriteAnswer("PR=22055000 2E4B2E4F2E4B2E4F 08\r\n"));
    EXPECT_FALSE(DecodeWriteAnswer("PR=220559FF 3030303030303030 08\r\n"));
    EXPECT_FALSE(DecodeWriteAnswer(""));
}

TEST(BootAnswer, NeedsTheBootloaderRightAfterTheSecondPR) {
    // The second PR= line must be a 220559FF frame. A single frame fails, and so does a blank
    // after the second "PR=", which DecodeReadAnswer would accept.
    EXPECT_TRUE(DecodeBootAnswer("PR=220559FE 1 08\r\nPR=220559FF 2 08\r\n"));
    EXPECT_FALSE(DecodeBootAnswer("PR=220559FF 2E4B2E4F2E4B2E4F 08\r\n"));
    EXPECT_FALSE(DecodeBootAnswer("PR=220559FF 1 08\r\nPR= 220559FF 2 08\r\n"));  // not trimmed here
    EXPECT_FALSE(DecodeBootAnswer(""));
}
