/*
 * Checks the picture that stands for an image file. SetFilename reads the width and height at
 * once, DrawPicture stretches the image into a rectangle, and Assign copies the name and size. The
 * helpers write the files into a folder under the test output root, and a small white sheet shows
 * whether anything was drawn.
 */
#include "grid/base/FilePicture.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string TempPath(const std::string& name)
{
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/filepicture";
    ForceDirectories(folder);
    return folder + "/" + name;
}

std::string WriteFile(const std::string& name, const std::string& bytes)
{
    const std::string path = TempPath(name);
    // The ofstream is a temporary, flushed and closed at the end of the statement, so the file is
    // complete before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string WritePng(const std::string& name, int w, int h, TColor color)
{
    TBitmap bitmap(w, h);
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect(TRect(0, 0, w, h));
    TPngImage png;
    png.Assign(&bitmap);
    const std::string path = TempPath(name);
    png.SaveToFile(path);
    return path;
}

struct TSheet {
    // A 30 by 30 white sheet. CountNot counts pixels that differ from the given colour, so zero
    // means nothing was drawn.
    TBitmap Bitmap{30, 30};
    TSheet()
    {
        Bitmap.Canvas()->Brush()->SetColor(clWhite);
        Bitmap.Canvas()->FillRect(TRect(0, 0, 30, 30));
    }
    int CountNot(TColor color)
    {
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) n += Bitmap.Canvas()->Pixels(x, y) != color;
        return n;
    }
};

TEST(FilePicture, ReadsItsSizeAndDrawsStretched)
{
    TFilePicture picture;
    picture.SetFilename(WritePng("red.png", 6, 4, clRed));
    EXPECT_EQ(picture.Width(), 6);
    EXPECT_EQ(picture.Height(), 4);
    TSheet sheet;
    // The 6 by 4 picture is stretched to 20 by 20 at (5, 5): (24, 24) is its last pixel and (4, 4)
    // lies just outside.
    picture.DrawPicture(sheet.Bitmap.Canvas(), TRect(5, 5, 25, 25));
    EXPECT_EQ(sheet.Bitmap.Canvas()->Pixels(24, 24), clRed);
    EXPECT_EQ(sheet.Bitmap.Canvas()->Pixels(4, 4), clWhite);
}

TEST(FilePicture, MissingOrCorruptFileDrawsNothing)
{
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing", TempPath("no-such-picture.png")},
        {"corrupt", WriteFile("corrupt.png", std::string("\x89PNG\r\n\x1a\n", 8) + "broken, not a picture")},
        {"unknown kind", WriteFile("picture.xyz", "whatever")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFilePicture picture;
        // Each case first gives the picture a good 5 by 5 file, so a size that was kept would show
        // as 5.
        picture.SetFilename(WritePng("blue.png", 5, 5, clBlue));
        // Reading the size reports the failure to the one who set the name; the old size does not stay.
        EXPECT_THROW(picture.SetFilename(c.path), Exception);
        // The failing name is stored even though SetFilename threw.
        EXPECT_EQ(picture.Filename(), c.path);
        EXPECT_EQ(picture.Width(), 0);
        EXPECT_EQ(picture.Height(), 0);
        // Painting neither raises nor draws.
        TSheet sheet;
        EXPECT_NO_THROW(picture.DrawPicture(sheet.Bitmap.Canvas(), TRect(0, 0, 30, 30)));
        EXPECT_EQ(sheet.CountNot(clWhite), 0);
    }
}

TEST(FilePicture, EmptyNameClearsTheSizeAndDrawsNothing)
{
    TFilePicture picture;
    picture.SetFilename(WritePng("green.png", 3, 2, clLime));
    EXPECT_NO_THROW(picture.SetFilename(""));
    EXPECT_EQ(picture.Width(), 0);
    TSheet sheet;
    picture.DrawPicture(sheet.Bitmap.Canvas(), TRect(0, 0, 30, 30));
    EXPECT_EQ(sheet.CountNot(clWhite), 0);
}

TEST(FilePicture, AssignCopiesNameAndSizeWithoutLoading)
{
    TFilePicture a;
    a.SetFilename(WritePng("size.png", 7, 3, clRed));
    // The file is gone before Assign, so b's 7 by 3 can only come from a's stored values.
    DeleteFile(a.Filename());
    TFilePicture b;
    b.Assign(&a);
    EXPECT_EQ(b.Filename(), a.Filename());
    EXPECT_EQ(b.Width(), 7);
    EXPECT_EQ(b.Height(), 3);
}

}  // namespace
