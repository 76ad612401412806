#pragma once
// Pixel helpers for canvas tests: a bitmap to draw on, the extent of what was drawn, pictures for a person.
#include "platform/graphics/Graphics.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <memory>
#include <string>

// A white pf32bit bitmap with a canvas whose tools are the defaults.
inline std::unique_ptr<TBitmap> WhiteBitmap(int width, int height) {
    auto b = std::make_unique<TBitmap>(width, height);
    b->SetPixelFormat(pf32bit);
    return b;
}

// The pixel at device position (x, y), whatever the canvas origin; clNone outside.
inline TColor Px(TBitmap& b, int x, int y) {
    if (x < 0 || y < 0 || x >= b.Width() || y >= b.Height()) return clNone;
    const int bytes = b.PixelFormat() == pf24bit ? 3 : 4;
    const unsigned char* p = b.ScanLine(y) + x * bytes;
    return RGB(p[2], p[1], p[0]);
}

// The smallest rectangle holding every pixel that differs from `background`; empty when none does.
inline TRect InkBounds(TBitmap& b, TColor background = clWhite, TRect within = TRect(0, 0, 0, 0)) {
    if (within.IsEmpty()) within = TRect(0, 0, b.Width(), b.Height());
    TRect ink(within.Right, within.Bottom, within.Left, within.Top);
    bool any = false;
    for (int y = within.Top; y < within.Bottom; ++y)
        for (int x = within.Left; x < within.Right; ++x)
            if (Px(b, x, y) != background) {
                any = true;
                ink.Left = std::min(ink.Left, x);
                ink.Top = std::min(ink.Top, y);
                ink.Right = std::max(ink.Right, x + 1);
                ink.Bottom = std::max(ink.Bottom, y + 1);
            }
    return any ? ink : TRect();
}

inline int CountPixels(TBitmap& b, TColor color, TRect within = TRect(0, 0, 0, 0)) {
    if (within.IsEmpty()) within = TRect(0, 0, b.Width(), b.Height());
    int n = 0;
    for (int y = within.Top; y < within.Bottom; ++y)
        for (int x = within.Left; x < within.Right; ++x)
            if (Px(b, x, y) == color) ++n;
    return n;
}

// Saves the bitmap as PNG under the test output folder, for a person to look at.
inline void SavePicture(const TBitmap& b, const std::string& name) {
    ForceDirectories(CORVANE_TEST_OUTPUT);
    TPngImage png;
    png.Assign(&b);
    png.SaveToFile(std::string(CORVANE_TEST_OUTPUT) + "/" + name + ".png");
}
