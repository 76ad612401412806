#pragma once
// Pixels of a window as painted now, read from one picture in client coordinates: reading one picture is much
// cheaper than a picture per pixel. Set ShotWindow, call Shot() after each change, then read.
#include "platform/graphics/Graphics.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>

class TWindowShot {
public:
    TWinControl* ShotWindow = nullptr;

    // Takes the picture of ShotWindow, frame included, as it is painted now.
    TBitmap& Shot()
    {
        const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/shots";
        ForceDirectories(folder);
        const std::string path = folder + "/shot_" + std::to_string(getpid()) + ".png";
        EXPECT_TRUE(TestHarness::SaveToPng(ShotWindow, path));
        TPicture picture;
        picture.LoadFromFile(path);
        FShot.SetSize(picture.Width(), picture.Height());
        FShot.Canvas()->Draw(0, 0, picture.Graphic());
        DeleteFile(path);
        return FShot;
    }
    // The colour at client coordinates of the last shot.
    TColor Pixel(int x, int y)
    {
        const TPoint origin = ClientOriginInShot();
        return ColorToRGB(FShot.Canvas()->Pixels(x + origin.X, y + origin.Y));
    }
    // Where the client area starts in the shot: inside the frame, and right of a vertical scroll bar that a
    // right-to-left window shows at its left.
    TPoint ClientOriginInShot() const
    {
        const TRect frame = ShotWindow->FrameInset();
        const int bars = ShotWindow->Width() - frame.Left - frame.Right - ShotWindow->ClientWidth();
        return TPoint(frame.Left + (ShotWindow->UseRightToLeftScrollBar() ? bars : 0), frame.Top);
    }
    // How many pixels of colour c lie in r of the last shot.
    int Count(const TRect& r, TColor c)
    {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) n += Pixel(x, y) == c;
        return n;
    }
    // The box around the pixels of colour c in r of the last shot; empty when there are none.
    TRect Extent(const TRect& r, TColor c)
    {
        TRect e(r.Right, r.Bottom, r.Left, r.Top);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (Pixel(x, y) == c)
                    e = TRect(std::min(e.Left, x), std::min(e.Top, y), std::max(e.Right, x + 1), std::max(e.Bottom, y + 1));
        return e;
    }

private:
    TBitmap FShot;
};
