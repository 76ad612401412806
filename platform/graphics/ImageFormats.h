#pragma once
// Picture files told apart by their first bytes, decoded into the graphic of their kind, and the block
// structure of GIF files (frames, delays, places), which animated pictures step through.
#include "platform/graphics/Graphics.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

enum class TImageFormat { Unknown, Bmp, Ico, Gif, Png, Jpeg };

// By the file signature; a few bytes are enough.
TImageFormat DetectImageFormat(const std::string& bytes);
// A bitmap, icon, GIF (its first frame), PNG or JPEG graphic; raises EInvalidGraphic for data of another
// kind or that does not decode.
std::unique_ptr<TGraphic> DecodeImage(const std::string& bytes);

// One image of a GIF file: its blocks run from Start (its graphic control extension, when one stands
// directly before the image descriptor, else the descriptor) to End (after its data's terminator).
struct TGifFrame {
    size_t Start = 0;
    size_t Descriptor = 0;  // the 0x2C byte
    size_t End = 0;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool HasControl = false;
    int Delay = 0;           // hundredths of a second
    bool Transparent = false;
    int Disposal = 0;
};

struct TGifLayout {
    bool Valid = false;      // a GIF header and logical screen were read
    int ScreenWidth = 0, ScreenHeight = 0;
    size_t HeaderEnd = 0;    // after the logical screen descriptor and the global colour table
    std::vector<TGifFrame> Frames;  // complete images only: a cut-off image is left out
};

// Walks the GIF blocks from the header to the trailer, the end of the data or the first byte that starts
// no block.
TGifLayout ReadGifLayout(const std::string& bytes);
