/*
 * Tests THTMLPicture loading, frame control and drawing, then the picture container, its
 * collection and THTMLPictureCache, and ends with format detection by signature. Every picture is
 * built in memory with the PictureBytes helpers, so each test knows the exact bytes, sizes,
 * colours and frame delays it checks against. Drawing checks go through DrawnAt, which paints the
 * picture onto a fresh white bitmap and reads one pixel, so white means nothing was drawn there.
 * Tests that need files get a folder from TempFolder, and URL and resource tests register
 * resources by name or number before they load them.
 */
#include "grid/base/PictureContainer.h"

#include "grid/base/PictureBytes.h"
#include "platform/graphics/CanvasTestUtil.h"
#include "platform/graphics/ImageFormats.h"
#include "platform/graphics/Resources.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Palette indexes 0 to 3 are white, red, lime and blue, so the index given to Fill chooses the
// colour of a frame: 1 gives red, 2 lime and 3 blue.
const std::array<TColor, 4> Palette = {clWhite, clRed, clLime, clBlue};

// Three frames in an 8 x 6 area: red over all of it, then a green 2 x 3 block at (2, 1), then a blue
// 4 x 2 block at (4, 4).
std::string ThreeFrameGif()
{
    // Each Fill count equals the frame's width times its height (8 x 6 = 48, 2 x 3 = 6, 4 x 2 =
    // 8). The delays 10, 20 and 30 are what the Step, Animate and FrameTime expectations are
    // traced from.
    return GifBytes(8, 6, Palette,
                    {{0, 0, 8, 6, 10, Fill(48, 1)}, {2, 1, 2, 3, 20, Fill(6, 2)}, {4, 4, 4, 2, 30, Fill(8, 3)}});
}

// The colour a picture draws at (x, y) of a white 16 x 16 bitmap when drawn at the top-left.
TColor DrawnAt(const THTMLPicture& picture, int x, int y)
{
    // A new bitmap on every call keeps an earlier draw from showing through, so a white result
    // means the picture left that pixel alone.
    auto b = WhiteBitmap(16, 16);
    b->Canvas()->Draw(0, 0, &picture);
    return Px(*b, x, y);
}

std::string TempFolder(const std::string& name)
{
    // The folder is removed and then created again, so files from an earlier run cannot change
    // what a load finds.
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/" + name;
    std::filesystem::remove_all(folder);
    ForceDirectories(folder);
    return folder;
}

}  // namespace

TEST(HTMLPicture, DecodesEveryFormat)
{
    // The red body with a blue top-left pixel lets one test check both the colour of the picture
    // and that the image is not flipped or shifted.
    const auto b = SolidBitmap(5, 4, clRed, clBlue);
    const struct {
        const char* name;
        std::string bytes;
        bool exactCorner;  // JPEG blurs a lone pixel
    } cases[] = {
        {"PNG", PngBytes(b), true},
        {"BMP", b->SaveToBytes(), true},
        {"ICO", IcoBytes(b), true},
        {"JPEG", JpegBytes(b), false},
        {"GIF", GifBytes(5, 4, Palette, {{0, 0, 5, 4, 0, [] {
                                               // 20 pixels is 5 x 4 of red (index 1), and the first
                                               // one is set to blue (index 3) so the GIF matches
                                               // SolidBitmap's corner.
                                               auto p = Fill(20, 1);
                                               p[0] = 3;
                                               return p;
                                           }()}}),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        THTMLPicture picture;
        int changes = 0;
        // OnChange must fire exactly once per load, whatever the format.
        picture.OnChange = [&](TObject*) { ++changes; };
        picture.LoadFromBytes(c.bytes);
        EXPECT_FALSE(picture.Empty());
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(picture.Width(), 5);
        EXPECT_EQ(picture.Height(), 4);
        EXPECT_EQ(picture.MaxWidth(), 5);
        // The bytes are expected back exactly as loaded, not encoded again, so even the lossy JPEG
        // case compares equal.
        EXPECT_EQ(picture.SaveToBytes(), c.bytes);
        const TColor middle = DrawnAt(picture, 3, 2);
        // Ranges rather than equality, because JPEG shifts the colours a little.
        EXPECT_GT(GetRValue(middle), 200);
        EXPECT_LT(GetBValue(middle), 60);
        if (c.exactCorner) {
            EXPECT_EQ(DrawnAt(picture, 0, 0), clBlue);
        }
        // Column 6 lies past the picture's width of 5.
        EXPECT_EQ(DrawnAt(picture, 6, 2), clWhite);  // nothing drawn beside it
    }
}

TEST(HTMLPicture, CorruptDataRaisesAndKeepsThePreviousPicture)
{
    const auto b = SolidBitmap(5, 4, clRed, clRed);
    const std::string png = PngBytes(b);
    const std::string jpeg = JpegBytes(b);
    const std::string gif = ThreeFrameGif();
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "hello, this is no picture"},
        {"cut-off PNG", png.substr(0, png.size() / 2)},
        {"cut-off JPEG", jpeg.substr(0, 30)},
        {"BMP header only", b->SaveToBytes().substr(0, 40)},
        {"GIF header only", gif.substr(0, 13)},
        {"icon directory only", std::string("\0\0\1\0\1\0", 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        THTMLPicture picture;
        // A good picture is loaded first, so each failed load below can be checked for leaving
        // that picture, its bytes and its width in place.
        picture.LoadFromBytes(png);
        try {
            picture.LoadFromBytes(c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGraphic& e) {
            // Every kind of bad input is expected to give the same message, whatever the format
            // looks like.
            EXPECT_EQ(std::string(e.what()), "Could not load image. Invalid format");
        }
        EXPECT_FALSE(picture.Empty());
        EXPECT_EQ(picture.SaveToBytes(), png);
        EXPECT_EQ(picture.Width(), 5);
    }
}

TEST(HTMLPicture, GifFramesByBlockStructure)
{
    THTMLPicture picture;
    picture.LoadFromBytes(ThreeFrameGif());
    EXPECT_TRUE(picture.IsGIF());
    EXPECT_EQ(picture.FrameCount(), 3);
    EXPECT_EQ(picture.MaxWidth(), 8);
    EXPECT_EQ(picture.MaxHeight(), 6);
    // Frame numbers start at 1, and a freshly loaded GIF shows its first frame.
    EXPECT_EQ(picture.Frame(), 1);
    // Frame 1 covers the whole 8 x 6 area, so its far corner (7, 5) is red.
    EXPECT_EQ(DrawnAt(picture, 7, 5), clRed);

    int frameChanges = 0;
    picture.OnFrameChange = [&](TObject*) { ++frameChanges; };
    // After SetFrame, Width and Height give the frame's own size and FrameXPos and FrameYPos its
    // place in the area, while MaxWidth and MaxHeight keep the size of the whole area.
    picture.SetFrame(2);
    EXPECT_EQ(frameChanges, 1);
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.FrameXPos(), 2);
    EXPECT_EQ(picture.FrameYPos(), 1);
    // The frame is drawn at the top-left on its own, so (1, 2) falls inside its 2 x 3 block and
    // the column x = 2 falls outside it.
    EXPECT_EQ(DrawnAt(picture, 1, 2), clLime);
    EXPECT_EQ(DrawnAt(picture, 2, 0), clWhite);  // the frame alone, drawn at the top-left

    // FrameNext wraps from the last frame back to frame 1, and FramePrev wraps from frame 1 to the
    // last.
    picture.FrameNext();
    EXPECT_EQ(picture.Frame(), 3);
    EXPECT_EQ(DrawnAt(picture, 3, 1), clBlue);
    picture.FrameNext();
    EXPECT_EQ(picture.Frame(), 1);
    picture.FramePrev();
    EXPECT_EQ(picture.Frame(), 3);

    // FrameTime takes the same 1-based number as Frame and answers -1 for 0 and for any number
    // past the last frame.
    EXPECT_EQ(picture.FrameTime(1), 10);
    EXPECT_EQ(picture.FrameTime(3), 30);
    EXPECT_EQ(picture.FrameTime(4), -1);
    EXPECT_EQ(picture.FrameTime(0), -1);
}

TEST(HTMLPicture, BytesThatLookLikeAFrameInsideABlockAreNoFrame)
{
    // A comment holding a graphic control extension followed by an image separator 8 bytes on.
    const std::string fake("\x21\xF9\x04\x00\x0A\x00\x00\x00\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 18);
    // The fake bytes go into the single comment sub-block GifBytes writes; 18 bytes fit its one
    // length byte. Frames must be found by walking the blocks, not by searching the bytes.
    const std::string gif = GifBytes(4, 4, Palette, {{0, 0, 4, 4, 5, Fill(16, 2)}}, fake);
    const TGifLayout layout = ReadGifLayout(gif);
    ASSERT_TRUE(layout.Valid);
    ASSERT_EQ(layout.Frames.size(), 1u);
    // Delay 5 shows that the one frame found is the real frame GifBytes wrote.
    EXPECT_EQ(layout.Frames[0].Delay, 5);

    THTMLPicture picture;
    picture.LoadFromBytes(gif);
    EXPECT_EQ(picture.FrameCount(), 1);
    EXPECT_EQ(DrawnAt(picture, 3, 3), clLime);
}

TEST(HTMLPicture, ACutOffFrameIsNotCounted)
{
    const std::string gif = ThreeFrameGif();
    const TGifLayout whole = ReadGifLayout(gif);
    ASSERT_EQ(whole.Frames.size(), 3u);
    // The cut ends 14 bytes after the third frame's Descriptor offset, partway into that frame, so
    // its block chain never ends.
    const std::string cut = gif.substr(0, whole.Frames[2].Descriptor + 14);
    EXPECT_EQ(ReadGifLayout(cut).Frames.size(), 2u);
    THTMLPicture picture;
    picture.LoadFromBytes(cut);
    EXPECT_EQ(picture.FrameCount(), 2);
    // A frame number past the last one picks the last frame.
    picture.SetFrame(3);  // beyond the last frame: the last one
    EXPECT_EQ(picture.Frame(), 2);
    // Frame 2 is the lime 2 x 3 block, drawn at the top-left, so (0, 0) is lime.
    EXPECT_EQ(DrawnAt(picture, 0, 0), clLime);
}

TEST(HTMLPicture, IsGIFNeedsMoreThanFourBytes)
{
    THTMLPicture picture;
    // FrameCount is -1 for anything that is not a GIF, an empty picture included.
    EXPECT_FALSE(picture.IsGIF());
    EXPECT_EQ(picture.FrameCount(), -1);
    // Four bytes are too few to count as a GIF, so the load throws and the picture stays empty.
    EXPECT_THROW(picture.LoadFromBytes("GIF8"), EInvalidGraphic);
    EXPECT_FALSE(picture.IsGIF());
    EXPECT_TRUE(picture.Empty());
}

TEST(HTMLPicture, StepAdvancesByTheFrameDelays)
{
    THTMLPicture picture;
    picture.LoadFromBytes(ThreeFrameGif());  // delays 10, 20, 30 hundredths
    std::string frames;
    for (int i = 0; i < 8; ++i) {
        // Step moves by one step and returns whether the shown frame changed.
        picture.Step();
        frames += std::to_string(picture.Frame());
    }
    // A step is 10 hundredths: frame 1 changes on the third step, frame 2 two steps later, frame 3 three.
    EXPECT_EQ(frames, "11223331");

    THTMLPicture still;
    // A single frame with delay 0 never advances, so Step keeps returning false.
    still.LoadFromBytes(GifBytes(2, 2, Palette, {{0, 0, 2, 2, 0, Fill(4, 1)}}));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(still.Step());
    EXPECT_EQ(still.Frame(), 1);

    THTMLPicture png;
    png.LoadFromBytes(PngBytes(SolidBitmap(2, 2, clRed, clRed)));
    // A picture that is not a GIF never animates.
    EXPECT_FALSE(png.Step());
    EXPECT_EQ(png.FrameCount(), -1);
}

TEST(HTMLPicture, StretchDrawsIntoTheWholeRectangle)
{
    THTMLPicture picture;
    picture.LoadFromBytes(PngBytes(SolidBitmap(2, 2, clRed, clRed)));
    auto b = WhiteBitmap(16, 16);
    // Without SetStretch the picture keeps its natural 2 x 2 size inside the 10 x 10 rectangle.
    b->Canvas()->StretchDraw(TRect(0, 0, 10, 10), &picture);
    EXPECT_EQ(Px(*b, 5, 5), clWhite);  // natural size: 2 x 2 only
    EXPECT_EQ(Px(*b, 1, 1), clRed);
    picture.SetStretch(true);
    b->Canvas()->StretchDraw(TRect(0, 0, 10, 10), &picture);
    // TRect's right and bottom are exclusive, so the stretched picture fills 0..9 and (10, 10)
    // stays white.
    EXPECT_EQ(Px(*b, 9, 9), clRed);
    EXPECT_EQ(Px(*b, 10, 10), clWhite);
}

TEST(HTMLPicture, AssignCopiesAnotherPictureAndEmptiesOtherwise)
{
    THTMLPicture source;
    source.LoadFromBytes(ThreeFrameGif());
    source.SetFrame(3);
    THTMLPicture copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.SaveToBytes(), source.SaveToBytes());
    // The copy gets the source's bytes but starts again at frame 1, whose full 8 x 6 size Width
    // then reports.
    EXPECT_EQ(copy.Frame(), 1);
    EXPECT_EQ(copy.Width(), 8);

    const auto bitmap = SolidBitmap(2, 2, clRed, clRed);
    // Assigning from something that is not an HTML picture, here a bitmap, empties the copy
    // instead of converting the bitmap.
    copy.Assign(bitmap.get());
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(copy.Width(), 0);
    copy.Assign(&source);
    // A null source empties the picture too, and an empty picture saves as an empty string.
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(copy.SaveToBytes(), "");

    auto clone = source.Clone();
    EXPECT_EQ(clone->SaveToBytes(), source.SaveToBytes());
}

TEST(HTMLPicture, LoadFromFileTakesOnlyPicturesAndFailsQuietly)
{
    const std::string folder = TempFolder("html_picture_files");
    const std::string png = PngBytes(SolidBitmap(3, 3, clRed, clRed));
    WriteFileAtomic(folder + "/Red.png", png);
    WriteFileAtomic(folder + "/notes.txt", "not a picture");
    WriteFileAtomic(folder + "/Broken.png", png.substr(0, 20));

    THTMLPicture picture;
    // LoadFromFile throws nothing on failure, unlike LoadFromBytes; a missing file leaves the
    // picture empty.
    picture.LoadFromFile(folder + "/missing.png");
    EXPECT_TRUE(picture.Empty());
    picture.LoadFromFile(folder + "/Red.png");
    EXPECT_EQ(picture.Width(), 3);
    // Each failed file, whether text, a cut PNG or missing, keeps the red picture already loaded.
    for (const char* name : {"/notes.txt", "/Broken.png", "/missing.png"}) {
        SCOPED_TRACE(name);
        picture.LoadFromFile(folder + name);
        EXPECT_EQ(picture.SaveToBytes(), png);
    }
}

TEST(HTMLPicture, LoadFromURL)
{
    const std::string folder = TempFolder("html_picture_urls");
    WriteFileAtomic(folder + "/Small Red.png", PngBytes(SolidBitmap(3, 2, clRed, clRed)));
    WriteFileAtomic(folder + "/text.txt", "text");
    // The broken resource holds only a GIF signature, so it is found but cannot be decoded.
    RegisterResource("MARKUP_TEST_BLUE", PngBytes(SolidBitmap(4, 4, clBlue, clBlue)));
    RegisterResource("MARKUP_TEST_BROKEN", "GIF89a");

    const struct {
        const char* name;
        std::string url;
        int width;
    } cases[] = {
        {"file", "FILE://" + folder + "/Small Red.png", 3},
        {"file in lower case", "file://" + folder + "/Small Red.png", 3},
        {"file name upper-cased by the mark-up", "FILE://" + folder + "/SMALL RED.PNG", 3},
        {"folder upper-cased too", "FILE://" + UpperCase(folder) + "/SMALL RED.PNG", 3},
        {"file that is no picture", "FILE://" + folder + "/text.txt", 0},
        {"missing file", "FILE://" + folder + "/none.png", 0},
        {"resource", "RES://MARKUP_TEST_BLUE", 4},
        {"resource in any case", "res://markup_test_blue", 4},
        {"missing resource", "RES://NO_SUCH_THING", 0},
    };
    // In every case ID records the URL exactly as given. Case is ignored for the scheme, the
    // resource name and the file path, and a missing or unreadable target leaves the picture empty
    // without throwing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        THTMLPicture picture;
        picture.LoadFromURL(c.url);
        EXPECT_EQ(picture.Width(), c.width);
        EXPECT_EQ(picture.Empty(), c.width == 0);
        EXPECT_EQ(picture.ID(), c.url);
    }

    THTMLPicture broken;
    // A resource that exists but fails to decode throws, unlike a file that fails, and the picture
    // stays empty.
    EXPECT_THROW(broken.LoadFromURL("RES://MARKUP_TEST_BROKEN"), EInvalidGraphic);
    EXPECT_TRUE(broken.Empty());

    THTMLPicture web;
    // With SetAsynch(false) a web address loads nothing here and starts no thread, yet ID is still
    // set.
    web.SetAsynch(false);
    web.LoadFromURL("http://example.org/a.png");
    EXPECT_TRUE(web.Empty());
    EXPECT_EQ(web.ID(), "http://example.org/a.png");
    EXPECT_FALSE(web.ThreadBusy());

    THTMLPicture async;
    // With the default asynchronous loading a thread is busy at once, URL holds the address, and
    // ID stays empty while ThreadBusy is true.
    async.LoadFromURL("http://example.org/a.png");
    EXPECT_TRUE(async.ThreadBusy());
    EXPECT_EQ(async.URL(), "http://example.org/a.png");
    EXPECT_EQ(async.ID(), "");
}

TEST(HTMLPicture, ResourcesByNumber)
{
    RegisterResource(4711, PngBytes(SolidBitmap(2, 3, clRed, clRed)));
    THTMLPicture picture;
    picture.LoadFromResourceID(4711);
    EXPECT_EQ(picture.Height(), 3);
    // A missing numbered resource throws EResNotFound and keeps the picture loaded before it.
    EXPECT_THROW(picture.LoadFromResourceID(4712), EResNotFound);
    EXPECT_EQ(picture.Height(), 3);
}

// ============================================================================ Container and cache

TEST(PictureContainer, FindsByNameInAnyCaseFirstItemFirst)
{
    TPictureContainer container(nullptr);
    TPictureItem* a = container.Items()->Add();
    a->SetName("Logo");
    a->Picture()->LoadFromBytes(PngBytes(SolidBitmap(2, 2, clRed, clRed)));
    TPictureItem* b = container.Items()->Add();
    b->SetName("LOGO");
    b->Picture()->LoadFromBytes(PngBytes(SolidBitmap(5, 5, clRed, clRed)));
    // Insert(0) puts "arrow" first, so the two logos move to indexes 1 and 2.
    TPictureItem* c = container.Items()->Insert(0);
    c->SetName("arrow");

    // Both "Logo" and "LOGO" match "logo"; the one earlier in the list, a, wins.
    EXPECT_EQ(container.FindPicture("logo"), a->Picture());
    EXPECT_EQ(container.FindPicture("ARROW"), c->Picture());
    EXPECT_EQ(container.FindPicture("none"), nullptr);
    EXPECT_EQ(container.Items()->Items(0), c);
    // Three items mean indexes 0 to 2, so 3 throws EListError.
    EXPECT_THROW(container.Items()->Items(3), EListError);
    container.Items()->Delete(0);
    EXPECT_EQ(container.FindPicture("arrow"), nullptr);
}

TEST(PictureContainer, ItemsWriteCopiesTheCollection)
{
    TPictureContainer container(nullptr);
    TPictureCollection* own = container.Items();
    {
        TPictureCollection other(nullptr);
        TPictureItem* item = other.Add();
        item->SetName("dot");
        item->SetTag(7);
        item->Picture()->LoadFromBytes(PngBytes(SolidBitmap(3, 3, clRed, clRed)));
        // SetItems copies every item, so renaming the source item afterwards, and then destroying
        // it, leaves the copies as they were.
        container.SetItems(&other);
        item->SetName("changed afterwards");
    }  // the source goes; the container keeps its copies
    // The container keeps its own collection object; only its contents are replaced.
    EXPECT_EQ(container.Items(), own);
    ASSERT_EQ(own->Count(), 1);
    EXPECT_EQ(own->Items(0)->Name(), "dot");
    EXPECT_EQ(own->Items(0)->Tag(), 7);
    // Each copied item points at the container's collection, not the source's, and that
    // collection's Owner is the container.
    EXPECT_EQ(own->Items(0)->Collection(), own);
    ASSERT_NE(container.FindPicture("dot"), nullptr);
    EXPECT_EQ(container.FindPicture("dot")->Width(), 3);
    EXPECT_EQ(own->Owner(), &container);
}

TEST(PictureContainer, AnimateStepsEveryPicture)
{
    TPictureContainer container(nullptr);
    container.Items()->Add()->Picture()->LoadFromBytes(ThreeFrameGif());
    container.Items()->Add()->Picture()->LoadFromBytes(PngBytes(SolidBitmap(2, 2, clRed, clRed)));
    int changed = 0;
    // Four Animate calls step every picture four times; only the third step moves the GIF from
    // frame 1 to frame 2, and the PNG never changes, so one call in four returns true.
    for (int i = 0; i < 4; ++i) changed += container.Items()->Animate() ? 1 : 0;
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(container.Items()->Items(0)->Picture()->Frame(), 2);
}

TEST(HTMLPictureCache, FindsByExactSourceText)
{
    THTMLPictureCache cache;
    RegisterResource("MARKUP_CACHE_GIF", ThreeFrameGif());
    // AddPicture gives a new, empty picture held in the cache.
    THTMLPicture* p = cache.AddPicture();
    EXPECT_TRUE(p->Empty());
    p->LoadFromURL("RES://MARKUP_CACHE_GIF");
    EXPECT_EQ(cache.Count(), 1);
    // The cache matches the source text exactly, so the lower-case URL finds nothing, unlike names
    // in the container.
    EXPECT_EQ(cache.FindPicture("RES://MARKUP_CACHE_GIF"), p);
    EXPECT_EQ(cache.FindPicture("res://markup_cache_gif"), nullptr);
    EXPECT_EQ(cache.Pictures(0), p);
    EXPECT_THROW(cache.Pictures(1), EListError);
    // Animate returns true only on the third call, the step on which the GIF first leaves frame 1.
    EXPECT_FALSE(cache.Animate());
    EXPECT_FALSE(cache.Animate());
    EXPECT_TRUE(cache.Animate());
    cache.ClearPictures();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.FindPicture("RES://MARKUP_CACHE_GIF"), nullptr);
}

TEST(ImageFormats, DetectedBySignature)
{
    const auto b = SolidBitmap(2, 2, clRed, clRed);
    // Each format is recognised from the bytes alone; text such as "<svg/>" is Unknown, and
    // DecodeImage throws on it.
    EXPECT_EQ(DetectImageFormat(PngBytes(b)), TImageFormat::Png);
    EXPECT_EQ(DetectImageFormat(JpegBytes(b)), TImageFormat::Jpeg);
    EXPECT_EQ(DetectImageFormat(b->SaveToBytes()), TImageFormat::Bmp);
    EXPECT_EQ(DetectImageFormat(IcoBytes(b)), TImageFormat::Ico);
    EXPECT_EQ(DetectImageFormat(ThreeFrameGif()), TImageFormat::Gif);
    EXPECT_EQ(DetectImageFormat("<svg/>"), TImageFormat::Unknown);
    EXPECT_THROW(DecodeImage("<svg/>"), EInvalidGraphic);
}

TEST(HTMLPicture, EveryCutOfAGifIsReadSafely)
{
    const std::string gif = ThreeFrameGif();
    // Every prefix is tried, from no bytes at all to the whole file.
    for (size_t n = 0; n <= gif.size(); ++n) {
        SCOPED_TRACE(n);
        const std::string cut = gif.substr(0, n);
        const TGifLayout layout = ReadGifLayout(cut);
        // Each frame found must lie inside the bytes that are there and hold at least one byte.
        for (const TGifFrame& f : layout.Frames) {
            EXPECT_LE(f.End, n);
            EXPECT_LT(f.Start, f.End);
        }
        THTMLPicture picture;
        try {
            // A cut either loads, with FrameCount equal to the frames ReadGifLayout found and
            // FrameNext and Step working, or throws and leaves the picture empty.
            picture.LoadFromBytes(cut);  // a decoder may show the part of a frame that is there
            EXPECT_EQ(picture.FrameCount(), static_cast<int>(layout.Frames.size()));
            picture.FrameNext();
            picture.Step();
        } catch (const EInvalidGraphic&) {
            EXPECT_TRUE(picture.Empty());
        }
    }
}
