/*
 * Identifies a picture by its leading bytes and decodes it with the graphic class for that format,
 * and reads a GIF's block structure without decoding pixels. DecodeImage uses DetectImageFormat to
 * pick the class and then loads the whole byte string into it. ReadGifLayout walks the header,
 * optional colour table and blocks, recording the screen size, where the header ends and each
 * frame's offsets and control data. It stops at the trailer or at any truncated or unrecognised
 * block, returning what it has read so far.
 */
#include "platform/graphics/ImageFormats.h"

#include "platform/graphics/Jpeg.h"

namespace {

bool StartsWith(const std::string& bytes, const char* signature, size_t length)
{
    return bytes.size() >= length && bytes.compare(0, length, signature, length) == 0;
}

unsigned Byte(const std::string& bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }
// Little-endian 16-bit read; the caller must check that both bytes exist.
int Word(const std::string& bytes, size_t at) { return static_cast<int>(Byte(bytes, at) | (Byte(bytes, at + 1) << 8)); }

// Skips data sub-blocks (a length byte, that many bytes, until a zero length); npos when the data ends first.
size_t SkipSubBlocks(const std::string& bytes, size_t at)
{
    // With at pointing to 3, a, b, c, 0, the loop returns at + 5, the offset just past the zero
    // length.
    while (at < bytes.size()) {
        const unsigned length = Byte(bytes, at);
        if (length == 0) return at + 1;
        at += 1 + length;
    }
    return std::string::npos;
}

}  // namespace

TImageFormat DetectImageFormat(const std::string& bytes)
{
    if (StartsWith(bytes, "\x89PNG\r\n\x1A\n", 8)) return TImageFormat::Png;
    if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) return TImageFormat::Jpeg;
    if (StartsWith(bytes, "GIF8", 4)) return TImageFormat::Gif;
    if (StartsWith(bytes, "BM", 2)) return TImageFormat::Bmp;
    // An icon directory: reserved 0, type 1, at least one image.
    if (bytes.size() >= 6 && Word(bytes, 0) == 0 && Word(bytes, 2) == 1 && Word(bytes, 4) > 0) return TImageFormat::Ico;
    return TImageFormat::Unknown;
}

std::unique_ptr<TGraphic> DecodeImage(const std::string& bytes)
{
    std::unique_ptr<TGraphic> graphic;
    switch (DetectImageFormat(bytes)) {
    case TImageFormat::Png: graphic = std::make_unique<TPngImage>(); break;
    case TImageFormat::Jpeg: graphic = std::make_unique<TJPEGImage>(); break;
    case TImageFormat::Gif: graphic = std::make_unique<TGIFImage>(); break;
    case TImageFormat::Bmp: graphic = std::make_unique<TBitmap>(); break;
    case TImageFormat::Ico: graphic = std::make_unique<TIcon>(); break;
    // Every other case assigns a graphic, so the load below never sees null.
    case TImageFormat::Unknown: throw EInvalidGraphic("Unknown picture format");
    }
    graphic->LoadFromBytes(bytes);
    return graphic;
}

TGifLayout ReadGifLayout(const std::string& bytes)
{
    TGifLayout layout;
    if (!StartsWith(bytes, "GIF8", 4) || bytes.size() < 13) return layout;
    layout.ScreenWidth = Word(bytes, 6);
    layout.ScreenHeight = Word(bytes, 8);
    size_t at = 13;
    const unsigned screenFlags = Byte(bytes, 10);
    // Bit 7 marks a global colour table of 3 × 2^(n+1) bytes, n being the low three bits: n = 7
    // gives 3 << 8 = 768 bytes, n = 0 gives 6.
    if (screenFlags & 0x80) at += 3u << ((screenFlags & 7) + 1);
    // Valid stays false when the header or its table is cut short.
    if (at > bytes.size()) return layout;
    layout.Valid = true;
    layout.HeaderEnd = at;

    TGifFrame pending;  // the graphic control extension read last, for the image that follows it
    bool havePending = false;
    while (at < bytes.size()) {
        const unsigned introducer = Byte(bytes, at);
        if (introducer == 0x3B) break;  // trailer
        if (introducer == 0x21) {
            if (at + 2 > bytes.size()) break;
            const unsigned label = Byte(bytes, at + 1);
            const size_t end = SkipSubBlocks(bytes, at + 2);
            if (end == std::string::npos) break;
            // Reads flags and delay only when the block declares at least 4 bytes and they lie
            // inside the data; transparency is bit 0 and disposal bits 2 to 4.
            if (label == 0xF9 && Byte(bytes, at + 2) >= 4 && at + 7 <= bytes.size()) {
                pending = TGifFrame();
                pending.Start = at;
                pending.HasControl = true;
                const unsigned flags = Byte(bytes, at + 3);
                pending.Transparent = flags & 1;
                pending.Disposal = static_cast<int>((flags >> 2) & 7);
                pending.Delay = Word(bytes, at + 4);
                havePending = true;
            } else {
                havePending = false;  // another block stands between the control and the image
            }
            at = end;
            continue;
        }
        if (introducer == 0x2C) {
            if (at + 10 > bytes.size()) break;
            // A frame starts at its control extension when one directly precedes it, otherwise at
            // the descriptor itself.
            TGifFrame frame = havePending ? pending : TGifFrame();
            if (!havePending) frame.Start = at;
            havePending = false;
            frame.Descriptor = at;
            frame.Left = Word(bytes, at + 1);
            frame.Top = Word(bytes, at + 3);
            frame.Width = Word(bytes, at + 5);
            frame.Height = Word(bytes, at + 7);
            const unsigned flags = Byte(bytes, at + 9);
            size_t data = at + 10;
            // A local colour table is sized the same way as the global one.
            if (flags & 0x80) data += 3u << ((flags & 7) + 1);
            data += 1;  // LZW minimum code size
            if (data > bytes.size()) break;
            const size_t end = SkipSubBlocks(bytes, data);
            if (end == std::string::npos) break;
            frame.End = end;
            // Only frames whose data blocks end inside the bytes are recorded.
            layout.Frames.push_back(frame);
            at = end;
            continue;
        }
        break;  // no block starts here: the rest is not read
    }
    return layout;
}
