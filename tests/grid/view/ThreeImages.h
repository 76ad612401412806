#pragma once
// Three 16 x 16 pictures, red, green and blue, for the grid's image cells and its image picker.
#include "platform/graphics/Graphics.h"
#include "platform/graphics/ImgList.h"

inline void AddThreeImages(TImageList& images)
{
    TBitmap strip(48, 16);
    for (int i = 0; i < 3; ++i) {
        strip.Canvas()->Brush()->SetColor(i == 0 ? clRed : i == 1 ? clGreen : clBlue);
        strip.Canvas()->FillRect(TRect(i * 16, 0, i * 16 + 16, 16));
    }
    images.Add(&strip, nullptr);
}
