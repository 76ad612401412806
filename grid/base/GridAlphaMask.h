#pragma once
// The picture of the grid's focus border: a rounded frame drawn white on black and blurred at its edges, turned
// into a 32-bit bitmap of premultiplied colour and alpha that a layered window shows.
#include "platform/graphics/Graphics.h"

#include <cstdint>

class TGridAlphaMask : public TBitmap {
public:
    TGridAlphaMask();
    uint8_t Opacity() const { return FOpacity; }
    void SetOpacity(uint8_t value) { FOpacity = value; }
    // Bitmap's colours (24-bit; anything else does nothing) with the alpha of Mask's red channel, premultiplied.
    // Mask is a 24-bit bitmap at least as large as Bitmap. Color is not used.
    void MergeMask(TBitmap* Mask, TBitmap* Bitmap, TColor Color);
    // From another alpha mask (at least as large): opacity and pixels; from anything else as a bitmap.
    void Assign(const TPersistent* Source) override;

private:
    uint8_t FOpacity = 255;
};

// A white rounded frame of PenWidth pixels (a filled rounded rectangle when PenWidth < 1) on black, Width x Height,
// 24-bit, blurred with BlurRadius when it is above 0.
void MakeBlurredFrameMask(TBitmap* Bitmap, int Width, int Height, int PenWidth, int CornerSize, double BlurRadius);
// Gaussian blur of the 21-pixel bands along the edges of a 24-bit bitmap; the rows and columns between repeat
// row and column 15, which is exact for frame masks, whose inside is uniform. Other bitmaps raise
// "Blur only works for 24-bit bitmaps" and stay unchanged.
void BlurBitmap(TBitmap* Bitmap, double Radius);
