#pragma once
// Picture files made in the test: through the layer's encoders, and GIF files written block by block
// (the layer reads GIF but does not write it).
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Jpeg.h"

#include <algorithm>
#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

// A bitmap of `width` x `height` in `color`, with its top-left pixel in `corner`.
inline std::unique_ptr<TBitmap> SolidBitmap(int width, int height, TColor color, TColor corner)
{
    auto b = std::make_unique<TBitmap>(width, height);
    b->SetPixelFormat(pf24bit);
    b->Canvas()->Brush()->SetColor(color);
    b->Canvas()->FillRect(TRect(0, 0, width, height));
    b->Canvas()->SetPixels(0, 0, corner);
    return b;
}

inline std::string PngBytes(const TBitmap& b)
{
    TPngImage png;
    png.Assign(&b);
    return png.SaveToBytes();
}

inline std::string JpegBytes(const TBitmap& b)
{
    TJPEGImage jpeg;
    jpeg.Assign(&b);
    return jpeg.SaveToBytes();
}

inline std::string IcoBytes(const TBitmap& b)
{
    TIcon icon;
    icon.Assign(&b);
    return icon.SaveToBytes();
}

struct TGifFrameSpec {
    int Left, Top, Width, Height;
    int Delay;                       // hundredths of a second
    std::vector<uint8_t> Pixels;     // palette indexes 0..3, row by row
};

// A GIF of four colours. Every pixel is coded after a clear code, so the codes stay 3 bits wide.
inline std::string GifBytes(int screenWidth, int screenHeight, const std::array<TColor, 4>& palette,
                            const std::vector<TGifFrameSpec>& frames, const std::string& comment = "")
{
    std::string g = "GIF89a";
    auto put16 = [&](int v) {
        g += static_cast<char>(v & 0xFF);
        g += static_cast<char>((v >> 8) & 0xFF);
    };
    put16(screenWidth);
    put16(screenHeight);
    g += '\x81';  // global colour table of 4 entries
    g += '\0';
    g += '\0';
    for (TColor c : palette) {
        g += static_cast<char>(GetRValue(c));
        g += static_cast<char>(GetGValue(c));
        g += static_cast<char>(GetBValue(c));
    }
    if (!comment.empty()) {
        g += "\x21\xFE";
        g += static_cast<char>(comment.size());
        g += comment;
        g += '\0';
    }
    for (const TGifFrameSpec& f : frames) {
        g += "\x21\xF9\x04";
        g += '\0';
        put16(f.Delay);
        g += '\0';
        g += '\0';
        g += '\x2C';
        put16(f.Left);
        put16(f.Top);
        put16(f.Width);
        put16(f.Height);
        g += '\0';
        g += '\x02';  // minimum code size
        std::vector<uint8_t> data;
        uint32_t bits = 0;
        int count = 0;
        auto code = [&](int c) {
            bits |= static_cast<uint32_t>(c) << count;
            count += 3;
            while (count >= 8) {
                data.push_back(static_cast<uint8_t>(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        };
        for (uint8_t p : f.Pixels) {
            code(4);
            code(p);
        }
        code(5);
        if (count > 0) data.push_back(static_cast<uint8_t>(bits & 0xFF));
        for (size_t at = 0; at < data.size(); at += 255) {
            const size_t n = std::min<size_t>(255, data.size() - at);
            g += static_cast<char>(n);
            g.append(reinterpret_cast<const char*>(data.data() + at), n);
        }
        g += '\0';
    }
    g += '\x3B';
    return g;
}

inline std::string PngBytes(const std::unique_ptr<TBitmap>& b) { return PngBytes(*b); }
inline std::string JpegBytes(const std::unique_ptr<TBitmap>& b) { return JpegBytes(*b); }
inline std::string IcoBytes(const std::unique_ptr<TBitmap>& b) { return IcoBytes(*b); }

inline std::vector<uint8_t> Fill(int count, uint8_t index) { return std::vector<uint8_t>(static_cast<size_t>(count), index); }
