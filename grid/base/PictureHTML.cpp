/*
 * Decodes, animates and draws THTMLPicture data, and resolves file paths whose case may not match
 * the disk. Every load runs Decode on the new bytes before Clear and Commit, so a failure raises
 * before anything changes. For a GIF, Decode rebuilds a one-frame file for the requested frame and
 * records where that frame sits; SetFrame and Step re-decode from the kept bytes without clearing,
 * so timing carries over.
 */
#include "grid/base/PictureContainer.h"

#include "platform/graphics/ImageFormats.h"
#include "platform/graphics/Resources.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

struct THTMLPicture::TDecoded {
    std::unique_ptr<TGraphic> Graphic;
    uint16_t X = 0, Y = 0, Width = 0, Height = 0;
    uint16_t AnimMaxX = 0, AnimMaxY = 0;
    int FrameCount = -1;
};

namespace {

void Put16(std::string& bytes, size_t at, int value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// A GIF file of one frame: the header and global colour table, then frame `index` and what follows it.
// Its logical screen is the frame's size and the frame stands at (0, 0), so that a decoder shows the
// frame alone; the picture is drawn at the frame's place in the animation area.
std::string GifFrameFile(const std::string& bytes, const TGifLayout& layout, size_t index)
{
    const TGifFrame& first = layout.Frames.front();
    const TGifFrame& frame = layout.Frames[index];
    std::string file = bytes.substr(0, first.Start) + bytes.substr(frame.Start);
    // Following the GIF layout, bytes 6 to 9 hold the logical screen size and descriptor bytes 1
    // to 4 hold the left and top. The descriptor offset shifts by the bytes dropped between the
    // header and the frame.
    Put16(file, 6, frame.Width);
    Put16(file, 8, frame.Height);
    const size_t descriptor = first.Start + (frame.Descriptor - frame.Start);
    Put16(file, descriptor + 1, 0);
    Put16(file, descriptor + 3, 0);
    return file;
}

bool IsGIFData(const std::string& bytes) { return bytes.size() >= 5 && bytes.compare(0, 4, "GIF8") == 0; }

}  // namespace

THTMLPicture::THTMLPicture() = default;
THTMLPicture::~THTMLPicture() = default;

THTMLPicture::TDecoded THTMLPicture::Decode(const std::string& bytes, int frame)
{
    TDecoded d;
    std::string file;
    const std::string* source = &bytes;
    if (IsGIFData(bytes)) {
        const TGifLayout layout = ReadGifLayout(bytes);
        d.FrameCount = static_cast<int>(layout.Frames.size());
        if (!layout.Frames.empty()) {
            // Out-of-range frames are clamped, so with 4 frames a request for frame 0 decodes
            // frame 1 and a request for frame 9 decodes frame 4.
            const size_t index = static_cast<size_t>(std::clamp(frame, 1, d.FrameCount) - 1);
            const TGifFrame& f = layout.Frames[index];
            d.AnimMaxX = static_cast<uint16_t>(layout.ScreenWidth);
            d.AnimMaxY = static_cast<uint16_t>(layout.ScreenHeight);
            d.X = static_cast<uint16_t>(f.Left);
            d.Y = static_cast<uint16_t>(f.Top);
            d.Width = static_cast<uint16_t>(f.Width);
            d.Height = static_cast<uint16_t>(f.Height);
            file = GifFrameFile(bytes, layout, index);
            source = &file;
        }
    }
    try {
        d.Graphic = DecodeImage(*source);
    } catch (const Exception&) {
        throw EInvalidGraphic("Could not load image. Invalid format");
    }
    if (!d.Graphic || d.Graphic->Empty()) throw EInvalidGraphic("Could not load image");
    return d;
}

// Leaves FFrame and the timer counts alone: loads reset them through Clear first, while SetFrame
// keeps them so an animation continues.
void THTMLPicture::Commit(std::string bytes, TDecoded decoded)
{
    FDatastream = std::move(bytes);
    gpPicture = std::move(decoded.Graphic);
    FFrameXPos = decoded.X;
    FFrameYPos = decoded.Y;
    FFrameXSize = decoded.Width;
    FFrameYSize = decoded.Height;
    FAnimMaxX = decoded.AnimMaxX;
    FAnimMaxY = decoded.AnimMaxY;
    FFrameCount = decoded.FrameCount;
    FIsEmpty = false;
}

void THTMLPicture::Clear()
{
    FDatastream.clear();
    gpPicture.reset();
    FIsEmpty = true;
    FFrame = 1;
    FFrameCount = -1;
    FNextCount = -1;
    FTimerCount = -1;
    FFrameXPos = FFrameYPos = FFrameXSize = FFrameYSize = 0;
    FAnimMaxX = FAnimMaxY = 0;
}

// Scaled by logical pixels per inch against the screen's, so with ScreenPixelsPerInch at 96 and
// FLogPixX at 144, 100 image pixels become 150.
int THTMLPicture::Width() const { return gpPicture ? gpPicture->Width() * static_cast<int>(FLogPixX) / ScreenPixelsPerInch : 0; }
int THTMLPicture::Height() const { return gpPicture ? gpPicture->Height() * static_cast<int>(FLogPixY) / ScreenPixelsPerInch : 0; }
int THTMLPicture::MaxWidth() const { return FAnimMaxX ? FAnimMaxX : Width(); }
int THTMLPicture::MaxHeight() const { return FAnimMaxY ? FAnimMaxY : Height(); }
bool THTMLPicture::IsGIF() const { return IsGIFData(FDatastream); }

void THTMLPicture::Assign(const TPersistent* source)
{
    if (source == this) return;
    const auto* picture = dynamic_cast<const THTMLPicture*>(source);
    if (picture && !picture->FDatastream.empty()) {
        // Decoding comes before Clear, so an undecodable source raises and leaves this picture
        // unchanged.
        TDecoded decoded = Decode(picture->FDatastream, 1);
        Clear();
        Commit(picture->FDatastream, std::move(decoded));
    } else {
        Clear();
    }
    Changed();
}

std::unique_ptr<TGraphic> THTMLPicture::Clone() const
{
    auto copy = std::make_unique<THTMLPicture>();
    copy->Assign(this);
    // Assign does not carry the stretch flag, so the copy takes it here.
    copy->FStretched = FStretched;
    return copy;
}

// ============================================================================ Loading

void THTMLPicture::ReadData(const std::string& bytes)
{
    TDecoded decoded = Decode(bytes, 1);
    Clear();
    Commit(bytes, std::move(decoded));
}

void THTMLPicture::LoadFromBytes(const std::string& bytes)
{
    ReadData(bytes);
    Changed();
}

void THTMLPicture::LoadFromStream(const std::string* stream)
{
    if (stream) LoadFromBytes(*stream);
}

void THTMLPicture::SaveToStream(std::string* stream) const
{
    if (stream) *stream = FDatastream;
}

void THTMLPicture::LoadFromFile(const std::string& path)
{
    try {
        // A mark-up source may name any file: the bounded read refuses a FIFO, a device or a folder without
        // waiting on it, and a file too large for a picture.
        const std::string bytes = ReadFileBytes(path, PictureFileLimit);
        // Only the first 16 bytes are sniffed. Data in no known format leaves the picture as it
        // was, and any exception from reading or decoding is swallowed.
        if (DetectImageFormat(bytes.substr(0, 16)) == TImageFormat::Unknown) return;
        LoadFromBytes(bytes);
    } catch (const Exception&) {
    }
}

void THTMLPicture::LoadFromResourceName(const std::string& resName)
{
    if (const std::string* bytes = FindResource(resName)) LoadFromStream(bytes);
}

void THTMLPicture::LoadFromResourceID(int resID)
{
    const std::string* bytes = FindResource(resID);
    if (!bytes) throw EResNotFound("Resource " + IntToStr(resID) + " not found");
    LoadFromStream(bytes);
}

void THTMLPicture::LoadFromURL(const std::string& url)
{
    const std::string upper = UpperCase(url);
    if (upper.rfind("RES://", 0) == 0) {
        FID = url;
        LoadFromResourceName(url.substr(6));
    } else if (upper.rfind("FILE://", 0) == 0) {
        FID = url;
        const std::string path = ExistingPathIgnoringCase(url.substr(7));
        if (!path.empty()) LoadFromFile(path);
    } else if (!FAsynch) {
        FURL = url;
        FID = url;
    } else if (!FThreadBusy) {
        // Pictures are not fetched from the network: the download stays busy and fires no event.
        FURL = url;
        // While FThreadBusy stays set, later asynchronous URLs are ignored.
        FThreadBusy = true;
    }
}

// ============================================================================ Frames and drawing

int THTMLPicture::FrameCount() const
{
    // The count is cached in the mutable field; for data that is not a GIF it stays -1 and is
    // checked again on every call.
    if (FFrameCount < 0 && IsGIF()) FFrameCount = static_cast<int>(ReadGifLayout(FDatastream).Frames.size());
    return FFrameCount;
}

void THTMLPicture::SetFrame(int value)
{
    const int count = FrameCount();
    // With no GIF frames the frame is pinned at 1. OnFrameChange still fires when the decode
    // fails, but not when there are no bytes.
    FFrame = count > 0 ? std::clamp(value, 1, count) : 1;
    if (FDatastream.empty()) return;
    try {
        TDecoded decoded = Decode(FDatastream, FFrame);
        std::string bytes = std::move(FDatastream);
        Commit(std::move(bytes), std::move(decoded));
    } catch (const Exception&) {
        // A frame that does not decode leaves the previous one on show.
    }
    if (OnFrameChange) OnFrameChange(this);
}

void THTMLPicture::FrameNext()
{
    const int count = FrameCount();
    SetFrame(FFrame >= count ? 1 : FFrame + 1);
}

void THTMLPicture::FramePrev()
{
    SetFrame(FFrame <= 1 ? FrameCount() : FFrame - 1);
}

int THTMLPicture::FrameTime(int frame)
{
    if (!IsGIF()) return -1;
    const TGifLayout layout = ReadGifLayout(FDatastream);
    if (frame < 1 || frame > static_cast<int>(layout.Frames.size())) return -1;
    const TGifFrame& f = layout.Frames[static_cast<size_t>(frame - 1)];
    // Reading a frame's time also sets the transparency and disposal fields to that frame's
    // values.
    FFrameTransp = f.Transparent;
    FFrameDisposal = static_cast<int16_t>(f.Disposal);
    return f.Delay;
}

bool THTMLPicture::Step()
{
    if (FIsEmpty || FrameCount() < 2) return false;
    bool changed = false;
    if (FNextCount == -1) FNextCount = FrameTime(FFrame);
    // Each call is a 100 ms tick, so FTimerCount times 10 is the elapsed time in hundredths, and
    // FNextCount sums the delays. With a first delay of 20, calls see -1, 0, 1 and then 2, and the
    // fourth call (20 >= 20) advances.
    if (FTimerCount * 10 >= FNextCount) {
        FrameNext();
        FNextCount += FrameTime(FFrame);
        changed = true;
    }
    ++FTimerCount;
    return changed;
}

void THTMLPicture::Draw(TCanvas& canvas, const TRect& r) const
{
    if (FIsEmpty || !gpPicture) return;
    // Unstretched, the picture is drawn at its scaled size from the rectangle's top-left corner,
    // whatever size the rectangle has.
    if (FStretched)
        canvas.StretchDraw(r, gpPicture.get());
    else
        canvas.StretchDraw(TRect(r.Left, r.Top, r.Left + Width(), r.Top + Height()), gpPicture.get());
}

// ============================================================================ Paths

std::string ExistingPathIgnoringCase(const std::string& path)
{
    namespace fs = std::filesystem;
    if (path.empty()) return {};
    std::error_code ec;
    // An exact hit is returned unchanged. Otherwise the path is rebuilt one component at a time,
    // each kept as it is when it exists or replaced by the first directory entry equal to it
    // ignoring case.
    if (fs::exists(path, ec)) return path;
    const fs::path wanted(path);
    // Absolute paths keep their root, while relative ones are searched from the current directory;
    // for example "PICS/LOGO.GIF" becomes "pics/logo.gif" when those are the names on disk.
    fs::path found = wanted.is_absolute() ? wanted.root_path() : fs::path();
    for (const fs::path& part : wanted.relative_path()) {
        const fs::path exact = found / part;
        if (fs::exists(exact, ec)) {
            found = exact;
            continue;
        }
        bool matched = false;
        const fs::path folder = found.empty() ? fs::path(".") : found;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (SameText(it->path().filename().string(), part.string())) {
                found = found / it->path().filename();
                matched = true;
                break;
            }
        }
        // A component with no match, or a folder that cannot be listed, gives an empty result.
        if (!matched) return {};
    }
    return found.string();
}
