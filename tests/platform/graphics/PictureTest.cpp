/*
 * Checks the picture classes: JPEG encoding, decoding, scaling and greyscale, rejection of bad
 * data, TPicture choosing a graphic class from the file extension, PNG transparency, and GIF and
 * icon reading. Quarters builds an image whose corners show whether colours and orientation
 * survive a round trip. Near compares channel by channel with a tolerance, because JPEG is lossy.
 * Every file goes into the graphics folder under the test output, which Dir creates on each call.
 */
#include "platform/graphics/Jpeg.h"

#include "CanvasTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string Dir() {
    const std::string dir = std::string(CORVANE_TEST_OUTPUT) + "/graphics";
    ForceDirectories(dir);
    return dir;
}

// Four coloured quarters: red, green, blue, white.
std::unique_ptr<TBitmap> Quarters(int size) {
    // WhiteBitmap supplies the white bottom-right quarter; for an odd size the quarter boundary h
    // rounds down.
    auto b = WhiteBitmap(size, size);
    const int h = size / 2;
    b->Canvas()->Brush()->SetColor(clRed);
    b->Canvas()->FillRect(Rect(0, 0, h, h));
    b->Canvas()->Brush()->SetColor(clLime);
    b->Canvas()->FillRect(Rect(h, 0, size, h));
    b->Canvas()->Brush()->SetColor(clBlue);
    b->Canvas()->FillRect(Rect(0, h, h, size));
    return b;
}

// True when each of the three channels differs by at most tolerance.
bool Near(TColor a, TColor b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

}  // namespace

TEST(Jpeg, EncodesAndDecodesWithLibjpeg) {
    auto source = Quarters(64);
    TJPEGImage jpeg;
    jpeg.Assign(source.get());
    jpeg.SetCompressionQuality(95);
    const std::string path = Dir() + "/quarters.jpg";
    jpeg.SaveToFile(path);

    TJPEGImage loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.Width(), 64);
    TBitmap b;
    loaded.AssignTo(b);
    EXPECT_EQ(b.PixelFormat(), pf24bit);
    // The points (10, 10), (50, 10) and (10, 50) lie inside the red, green and blue quarters of
    // the 64-pixel image, whose boundary is at 32.
    EXPECT_TRUE(Near(b.Canvas()->Pixels(10, 10), clRed, 12));
    EXPECT_TRUE(Near(b.Canvas()->Pixels(50, 10), clLime, 12));
    EXPECT_TRUE(Near(b.Canvas()->Pixels(10, 50), clBlue, 12));

    loaded.SetScale(jsHalf);
    // Scale divides the decoded size: 64 / 2 = 32 at half size, and 64 / 8 = 8 at an eighth.
    EXPECT_EQ(loaded.Width(), 32);
    loaded.SetScale(jsEighth);
    EXPECT_EQ(loaded.Height(), 8);
    loaded.SetScale(jsFullSize);
    loaded.SetGrayscale(true);
    loaded.AssignTo(b);
    const TColor grey = b.Canvas()->Pixels(10, 10);
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));
}

TEST(Jpeg, QualityChangesTheSize) {
    auto source = Quarters(64);
    // The text gives the encoder fine detail, so the quality setting makes a clear difference in
    // size.
    source->Canvas()->TextOut(5, 5, "Detail for the encoder");
    TJPEGImage low, high;
    low.Assign(source.get());
    high.Assign(source.get());
    low.SetCompressionQuality(10);
    high.SetCompressionQuality(95);
    EXPECT_LT(low.SaveToBytes().size(), high.SaveToBytes().size());
}

TEST(Jpeg, CorruptDataIsRefusedAndThePictureKept) {
    auto source = Quarters(16);
    TJPEGImage jpeg;
    jpeg.Assign(source.get());
    const std::string good = jpeg.SaveToBytes();
    std::string garbled = good;
    // Bytes 2 to 39 are overwritten with 0xFF, leaving the first two bytes as they were.
    for (size_t i = 2; i < 40 && i < garbled.size(); ++i) garbled[i] = '\xFF';
    for (const std::string& bad : {std::string(), std::string("not a jpeg at all"), garbled}) {
        EXPECT_THROW(jpeg.LoadFromBytes(bad), EInvalidGraphic);
        // Each rejected load keeps the 16-pixel picture loaded before it.
        EXPECT_EQ(jpeg.Width(), 16);
    }
}

TEST(Pictures, LoadByExtension) {
    auto source = Quarters(20);
    const std::string dir = Dir();
    source->SaveToFile(dir + "/p.bmp");
    TPngImage png;
    png.Assign(source.get());
    png.SaveToFile(dir + "/p.png");
    TJPEGImage jpeg;
    jpeg.Assign(source.get());
    jpeg.SaveToFile(dir + "/p.jpeg");

    const struct { const char* file; const char* cls; } cases[] = {
        {"p.bmp", "TBitmap"}, {"p.png", "TPngImage"}, {"p.jpeg", "TJPEGImage"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TPicture picture;
        int changes = 0;
        picture.OnChange = [&](TObject*) { ++changes; };
        // The graphic class comes from the extension; ".jpeg" is expected to give TJPEGImage as
        // well.
        picture.LoadFromFile(dir + "/" + c.file);
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_EQ(picture.Graphic()->ClassName(), c.cls);
        EXPECT_EQ(picture.Width(), 20);
        EXPECT_EQ(picture.Height(), 20);
        EXPECT_GT(changes, 0);
        auto target = WhiteBitmap(20, 20);
        target->Canvas()->Draw(0, 0, picture.Graphic());
        EXPECT_TRUE(Near(target->Canvas()->Pixels(2, 2), clRed, 12));
    }
}

TEST(Pictures, FailedLoadsKeepThePicture) {
    TPicture picture;
    picture.Bitmap()->SetSize(7, 7);
    WriteFileAtomic(Dir() + "/broken.png", "not a png");
    EXPECT_THROW(picture.LoadFromFile(Dir() + "/broken.png"), EInvalidGraphic);
    try {
        picture.LoadFromFile(Dir() + "/x.xyz");
        // Reached only if the unknown extension loads without throwing.
        FAIL();
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "Unknown picture file extension (.xyz)");
    }
    // Neither failed load replaces the 7 x 7 bitmap.
    EXPECT_EQ(picture.Width(), 7);
}

TEST(Pictures, PngKeepsAlphaWhenDrawn) {
    TBitmap b(4, 4);
    b.SetPixelFormat(pf32bit);
    b.Canvas()->Brush()->SetColor(clFuchsia);
    b.Canvas()->FillRect(Rect(0, 0, 4, 4));
    b.Canvas()->SetPixels(1, 1, clBlue);
    b.SetTransparent(true);
    TPngImage png;
    png.Assign(&b);  // the transparent colour becomes alpha
    auto target = WhiteBitmap(4, 4);
    target->Canvas()->Draw(0, 0, &png);
    // The fuchsia area becomes transparent, so the white target shows through, while the blue
    // pixel stays opaque.
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), clWhite);
    EXPECT_EQ(target->Canvas()->Pixels(1, 1), clBlue);

    TPicture copy;
    copy.Assign(&png);
    EXPECT_EQ(copy.Graphic()->ClassName(), "TPngImage");
    EXPECT_NE(copy.Graphic(), &png);
}

TEST(Pictures, ScanLinePixelsStayOpaqueWhateverTheirFourthByte) {
    TBitmap b;
    b.SetPixelFormat(pf32bit);
    b.SetSize(2, 1);
    for (int x = 0; x < 2; ++x) {
        unsigned char* px = b.ScanLine(0) + 4 * x;
        px[0] = 0;
        px[1] = 0;
        px[2] = 200;
        px[3] = 0;  // as code written for Windows leaves it
    }
    TPngImage png;
    png.Assign(&b);
    auto target = WhiteBitmap(2, 1);
    target->Canvas()->Draw(0, 0, &png);
    // The bytes are stored in blue, green, red order, so px[2] = 200 is the red channel; a zero
    // fourth byte must not make the pixel transparent.
    EXPECT_EQ(target->Canvas()->Pixels(1, 0), RGB(200, 0, 0));
}

TEST(Pictures, IconsAndGifsLoadThroughTheImageReaders) {
    // One red pixel: header, two-colour table, image descriptor, LZW data.
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                          ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                          35);
    WriteFileAtomic(Dir() + "/red.gif", gif);
    auto source = Quarters(16);
    TIcon icon;
    icon.Assign(source.get());
    icon.SaveToFile(Dir() + "/quarters.ico");

    const struct { const char* file; const char* cls; int size; } cases[] = {
        {"red.gif", "TGIFImage", 1}, {"quarters.ico", "TIcon", 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TPicture picture;
        picture.LoadFromFile(Dir() + "/" + c.file);
        EXPECT_EQ(picture.Graphic()->ClassName(), c.cls);
        EXPECT_EQ(picture.Width(), c.size);
        auto target = WhiteBitmap(c.size, c.size);
        target->Canvas()->Draw(0, 0, picture.Graphic());
        // The pixel at (0, 0) is red both in the one-pixel GIF and in the red top-left quarter of
        // the icon.
        EXPECT_EQ(target->Canvas()->Pixels(0, 0), clRed);
    }
}
