// Pictures whose file name comes from data (a cell's mark-up, a file picture): whatever the name points at, the
// paint returns, and what is no picture file within the limit draws as a missing picture.
#include "grid/base/FilePicture.h"
#include "grid/base/MarkupRender.h"
#include "grid/base/PictureBytes.h"
#include "grid/base/PictureContainer.h"
#include "platform/graphics/CanvasTestUtil.h"
#include "platform/rtl/SysUtils.h"

#include "Deadline.h"
#include "WatchedDevice.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace {

int CountNot(TBitmap& bitmap, TColor color)
{
    int n = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) n += bitmap.Canvas()->Pixels(x, y) != color;
    return n;
}

// Draws `<img src="FILE://path">` the way a cell paints it, with the renderer's cache.
int MarkupPixels(const std::string& path)
{
    auto bitmap = WhiteBitmap(40, 40);
    THTMLPictureCache cache;
    std::string anchor, plain, focused, title, id, value, type;
    int width = 0, height = 0, anchors = 0, number = 0;
    TRect anchorRect, controlRect;
    RenderMarkup(bitmap->Canvas(), "<img src=\"FILE://" + path + "\">", TRect(0, 0, 40, 40), nullptr, -1, -1, -1,
                 -1, 1, false, false, false, false, true, false, true, false, 1.0, clBlue, clNone, clNone, clGray,
                 anchor, plain, focused, title, width, height, anchors, number, anchorRect, controlRect, id, value,
                 type, &cache, nullptr, nullptr, 0);
    return CountNot(*bitmap, clWhite);
}

int FilePicturePixels(const std::string& path, bool& sizeRead)
{
    TFilePicture picture;
    try {
        picture.SetFilename(path);
        sizeRead = picture.Width() > 0;
    } catch (const Exception&) {
        sizeRead = false;
    }
    auto bitmap = WhiteBitmap(40, 40);
    picture.DrawPicture(bitmap->Canvas(), TRect(0, 0, 40, 40));
    return CountNot(*bitmap, clWhite);
}

TEST(PicturesNamedByData, OnlyRegularFilesWithinTheLimitAreRead)
{
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/named_pictures";
    ForceDirectories(folder);
    const std::string png = PngBytes(*SolidBitmap(8, 8, clBlue, clBlue));
    auto fresh = [&](const std::string& name) {
        const std::string path = folder + "/" + name;
        ::unlink(path.c_str());
        ::rmdir(path.c_str());
        return path;
    };

    const std::string small = fresh("small.png");
    WriteFileAtomic(small, png);
    const std::string fifo = fresh("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string device = fresh("zero.png");
    ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
    const std::string dir = fresh("folder.png");
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    // A sound picture padded past the limit: a decoder shows it (bytes after the end of a PNG do not count),
    // so only the limit keeps it out. Sparse, so it costs no disk.
    const std::string large = fresh("large.png");
    WriteFileAtomic(large, png);
    ASSERT_EQ(::truncate(large.c_str(), PictureFileLimit + 1), 0);
    const std::string atLimit = fresh("at-limit.png");
    WriteFileAtomic(atLimit, png);
    ASSERT_EQ(::truncate(atLimit.c_str(), PictureFileLimit), 0);

    const struct {
        const char* name;
        std::string path;
        bool drawn;
    } cases[] = {
        {"small picture", small, true},
        {"picture of exactly the limit", atLimit, true},
        {"FIFO", fifo, false},
        {"device behind a link", device, false},
        {"folder", dir, false},
        {"picture over the limit", large, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDeadline deadline(std::string("drawing the picture \"") + c.name + "\"", std::chrono::seconds(20));
        EXPECT_EQ(MarkupPixels(c.path) > 0, c.drawn) << "mark-up";
        bool sizeRead = false;
        EXPECT_EQ(FilePicturePixels(c.path, sizeRead) > 0, c.drawn) << "file picture";
        EXPECT_EQ(sizeRead, c.drawn) << "file picture size";
    }
}

// A device named by a picture source, directly or through a link, draws as a missing picture and is never opened:
// a serial line or a watchdog behind the name must not see an open because a cell was painted.
TEST(PicturesNamedByData, ADeviceIsNeverOpened)
{
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/named_pictures_device";
    ForceDirectories(folder);
    WATCHED_DEVICE_OR_SKIP(device, folder + "/device.png");
    const std::string link = folder + "/link.png";
    ::unlink(link.c_str());
    ASSERT_EQ(::symlink("device.png", link.c_str()), 0);
    for (const std::string& path : {device.Path(), link}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(MarkupPixels(path), 0) << "mark-up";
        EXPECT_EQ(device.Opens(), 0) << "mark-up";
        bool sizeRead = true;
        EXPECT_EQ(FilePicturePixels(path, sizeRead), 0) << "file picture";
        EXPECT_FALSE(sizeRead);
        EXPECT_EQ(device.Opens(), 0) << "file picture";
    }
}

}  // namespace
