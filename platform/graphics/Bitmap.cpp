/*
 * Implements the picture classes on top of Qt's QImage. TGraphic keeps the modified flag and
 * change notice, and does its file loading and saving through the byte methods. TBitmap holds one
 * QImage in one of two layouts and makes a canvas on it only when asked. It draws that image with
 * its alpha and transparency settings applied, and reads and writes BMP bytes. TImpl holds the
 * state these methods share: the image, the canvas and the opaque-check key. Every method that
 * replaces the image or hands out writable pixels first calls EndPainting, so no canvas painter is
 * still open on that image.
 */
#include "platform/graphics/Canvas_p.h"
#include "platform/rtl/SysUtils.h"

#include <QRgb>

#include <algorithm>
#include <cstring>

// ============================================================================ TGraphic

void TGraphic::SetWidth(int) { throw EInvalidGraphicOperation("Cannot change the size of this picture"); }
void TGraphic::SetHeight(int) { throw EInvalidGraphicOperation("Cannot change the size of this picture"); }

// Only a real change calls Changed, so setting the current value neither marks the picture
// modified nor fires OnChange.
void TGraphic::SetTransparent(bool value) {
    if (FTransparent == value) return;
    FTransparent = value;
    Changed();
}

// True goes through Changed, so it also fires OnChange; false only clears the flag and notifies
// nobody.
void TGraphic::SetModified(bool value) {
    if (value)
        Changed();
    else
        FModified = false;
}

void TGraphic::Changed() {
    FModified = true;
    if (OnChange) OnChange(this);
}

// Both file methods go through the byte forms, so a subclass only supplies LoadFromBytes and
// SaveToBytes.
void TGraphic::LoadFromFile(const std::string& path) { LoadFromBytes(ReadFileBytes(path)); }
void TGraphic::SaveToFile(const std::string& path) const { WriteFileAtomic(path, SaveToBytes()); }

// ============================================================================ TBitmap

namespace {

// Larger pictures are refused rather than allocated: 16384 x 16384 pixels.
constexpr int64_t MaxPixels = int64_t(16384) * 16384;

// There are only two storage layouts: pf24bit is kept as 3-byte BGR888 and every other format as
// 4-byte RGB32. For example, pf8bit and pf32bit share one layout.
QImage::Format StorageFormat(TPixelFormat pf) { return pf == pf24bit ? QImage::Format_BGR888 : QImage::Format_RGB32; }

// Holds a reference to the TImpl Image member, not to one QImage. After SetSize or LoadFromBytes
// move-assigns a new image, the canvas attaches the new one the next time it creates its handle.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(QImage& image) : FImage(image) {}

protected:
    void CreateHandle() override { CanvasAttachImage(*this, &FImage); }

private:
    QImage& FImage;
};

}  // namespace

struct TBitmap::TImpl {
    QImage Image;
    std::unique_ptr<TBitmapCanvas> Canvas;  // destroyed first: it may be painting on Image

    // The image's cache key when its fourth bytes were last found all opaque. Canvas drawing keeps them opaque;
    // only writes through scan lines can change them, and handing out a scan line changes the key, so a bitmap
    // drawn again is not checked again (a scan-line pointer is to be fetched again after a Draw).
    qint64 OpaqueKey = 0;

    // Does nothing when no canvas has been made yet.
    void EndPainting() {
        if (Canvas) Canvas->Impl().EndOwnPainter();
    }
};

TBitmap::TBitmap() : FImpl(std::make_unique<TImpl>()) {}
TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }
TBitmap::~TBitmap() = default;

bool TBitmap::Empty() const { return FImpl->Image.isNull(); }
int TBitmap::Width() const { return FImpl->Image.width(); }
int TBitmap::Height() const { return FImpl->Image.height(); }
void TBitmap::SetWidth(int value) { SetSize(value, Height()); }
void TBitmap::SetHeight(int value) { SetSize(Width(), value); }

// Negative sizes become 0, and a zero width or height leaves a null image, so the bitmap is Empty.
// Old pixels are kept at the top-left and any new area is white. For example, going from 100x50 to
// 200x50 keeps the left half and whitens the right half, and shrinking crops.
void TBitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height()) return;
    // The limit is checked before allocating: 20000 x 20000 is 400,000,000 pixels, over
    // 268,435,456, so it is refused.
    if (int64_t(width) * height > MaxPixels) throw EInvalidGraphicOperation("Out of system resources");
    FImpl->EndPainting();
    QImage image;
    if (width > 0 && height > 0) {
        image = QImage(width, height, StorageFormat(FPixelFormat));
        if (image.isNull()) throw EInvalidGraphicOperation("Out of system resources");
        image.fill(Qt::white);
        if (!FImpl->Image.isNull()) {
            QPainter p(&image);
            // Source mode copies each pixel, including its fourth byte, instead of blending it
            // onto the white fill.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, FImpl->Image);
        }
    }
    FImpl->Image = std::move(image);
    Changed();
}

// Pixels are converted only when the storage layout changes. pf8bit to pf32bit leaves the RGB32
// data untouched, while pf24bit to pf32bit converts BGR888 to RGB32.
void TBitmap::SetPixelFormat(TPixelFormat value) {
    if (value == FPixelFormat) return;
    FImpl->EndPainting();
    if (StorageFormat(value) != StorageFormat(FPixelFormat) && !FImpl->Image.isNull())
        FImpl->Image = FImpl->Image.convertToFormat(StorageFormat(value));
    FPixelFormat = value;
    Changed();
}

// Changes no pixels; only DrawableImage reads this setting when the bitmap is drawn.
void TBitmap::SetAlphaFormat(TAlphaFormat value) {
    if (value == FAlphaFormat) return;
    FAlphaFormat = value;
    Changed();
}

// A row holds 3 bytes per pixel for pf24bit and 4 for the other formats. The canvas painter is
// ended so that it is not writing alongside the caller.
unsigned char* TBitmap::ScanLine(int row) {
    if (row < 0 || row >= Height()) throw EInvalidGraphicOperation("Scan line index out of range");
    FImpl->EndPainting();
    return FImpl->Image.scanLine(row);
}

// The read-only row leaves any canvas painting open.
const unsigned char* TBitmap::ScanLine(int row) const {
    if (row < 0 || row >= Height()) throw EInvalidGraphicOperation("Scan line index out of range");
    return FImpl->Image.constScanLine(row);
}

// Qt pads each line to a multiple of 4 bytes: width 10 at pf24bit gives 32 bytes, not 30.
int TBitmap::BytesPerLine() const { return static_cast<int>(FImpl->Image.bytesPerLine()); }

// Made on first use; the same canvas then serves for the life of the bitmap.
TCanvas* TBitmap::Canvas() {
    if (!FImpl->Canvas) FImpl->Canvas = std::make_unique<TBitmapCanvas>(FImpl->Image);
    return FImpl->Canvas.get();
}

// In automatic mode the colour is the bottom-left pixel (column 0, last row); an empty bitmap
// gives clDefault.
TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == tmFixed) return FTransparentColor;
    if (Empty()) return clDefault;
    const QRgb c = FImpl->Image.pixel(0, Height() - 1);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// clDefault switches to automatic mode, and any other colour fixes it.
void TBitmap::SetTransparentColor(TColor value) {
    FTransparentColor = value;
    FTransparentMode = value == clDefault ? tmAuto : tmFixed;
    Changed();
}

// Switching to fixed mode captures the current automatic colour, the bottom-left pixel, as the
// fixed colour.
void TBitmap::SetTransparentMode(TTransparentMode value) {
    if (value == FTransparentMode) return;
    if (value == tmAuto)
        SetTransparentColor(clDefault);
    else
        SetTransparentColor(TransparentColor());
}

// A null source empties the bitmap and a bitmap source is copied deeply. Any other graphic is
// rendered and kept as 32-bit, and sources of other kinds go to the base class.
void TBitmap::Assign(const TPersistent* source) {
    if (source == this) return;
    if (!source) {
        FImpl->EndPainting();
        FImpl->Image = QImage();
        Changed();
        return;
    }
    if (auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        FImpl->EndPainting();
        FImpl->Image = bitmap->FImpl->Image.copy();
        FPixelFormat = bitmap->FPixelFormat;
        FAlphaFormat = bitmap->FAlphaFormat;
        FTransparentMode = bitmap->FTransparentMode;
        FTransparentColor = bitmap->FTransparentColor;
        TGraphic::SetTransparent(bitmap->Transparent());
        Changed();
        return;
    }
    if (auto* graphic = dynamic_cast<const TGraphic*>(source)) {
        // Any other picture keeps its alpha: 32 bits, blended when drawn.
        QImage image = GraphicToImage(*graphic).convertToFormat(QImage::Format_ARGB32);
        // The bytes stay ARGB32 but are labelled RGB32, the layout of every 32-bit bitmap; with
        // afDefined, DrawableImage reads the fourth byte back as alpha.
        image.reinterpretAsFormat(QImage::Format_RGB32);
        FImpl->EndPainting();
        FImpl->Image = std::move(image);
        FPixelFormat = pf32bit;
        FAlphaFormat = afDefined;
        TGraphic::SetTransparent(graphic->Transparent());
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

std::unique_ptr<TGraphic> TBitmap::Clone() const { return CloneGraphic(*this); }

namespace {

// The pixels as drawn: alpha as the alpha format says, the transparent colour left out.
QImage DrawableImage(const TBitmap& bitmap, qint64& opaqueKey) {
    const QImage& image = BitmapImage(bitmap);
    const TAlphaFormat alpha = bitmap.AlphaFormat();
    const bool transparent = bitmap.Transparent();
    const TColor key = transparent ? ColorToRGB(bitmap.TransparentColor()) : clNone;
    // Qt's implicit sharing means the view copies no pixels until it is written.
    QImage view = image;
    // The same bits are wrapped with an alpha format, without copying, so the fourth byte acts as
    // alpha.
    if (image.format() == QImage::Format_RGB32 && alpha != afIgnored)
        view = QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                      alpha == afPremultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
    // Runs at most once per cache key: once the image is found opaque, later draws skip the scan
    // until the key changes.
    if (image.format() == QImage::Format_RGB32 && alpha == afIgnored && opaqueKey != image.cacheKey()) {
        // Pixels written through scan lines may leave the fourth byte at anything; Qt would carry it
        // into targets with alpha, so such pixels are drawn from an opaque copy.
        bool opaque = true;
        for (int y = 0; y < image.height() && opaque; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(line[x]) != 0xFF) { opaque = false; break; }
        }
        if (opaque) {
            opaqueKey = image.cacheKey();
        } else {
            view = image.copy();
            for (int y = 0; y < view.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(view.scanLine(y));
                for (int x = 0; x < view.width(); ++x) line[x] |= 0xFF000000u;
            }
        }
    }
    // Every pixel whose RGB equals the key becomes fully transparent (0), whatever its alpha. With
    // a white key, FF0000FF stays and FFFFFFFF is cleared.
    if (transparent) {
        QImage masked = view.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < masked.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x)
                if (RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == key) line[x] = 0;
        }
        view = std::move(masked);
    }
    return view;
}

}  // namespace

void TBitmap::Draw(TCanvas& canvas, const TRect& r) const {
    if (Empty()) return;
    QPainter* p = CanvasPainter(canvas);
    if (!p) return;
    QImage source = DrawableImage(*this, FImpl->OpaqueKey);
    // Painting onto the image being read would change the source during the draw, so a separate
    // copy is used.
    if (CanvasImage(canvas) == &FImpl->Image) source = source.copy();  // drawn onto itself
    bool needsSource = true;
    // A transparent bitmap always blends, so cleared pixels show what is already there; otherwise
    // the canvas's CopyMode picks the composition.
    const QPainter::CompositionMode mode =
        Transparent() ? QPainter::CompositionMode_SourceOver : CopyModeComposition(canvas.CopyMode(), needsSource);
    p->setCompositionMode(needsSource ? mode : QPainter::CompositionMode_SourceOver);
    p->drawImage(ToQRect(r), source);
    // SourceOver is restored so that later drawing on the canvas is not affected.
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// ---- BMP files

namespace {

// Little-endian reads; callers must check that at + 1 (or at + 3 for Get32) is within the string.
uint16_t Get16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
uint32_t Get32(const std::string& b, size_t at) { return Get16(b, at) | (uint32_t(Get16(b, at + 2)) << 16); }
void Put16(std::string& b, uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
}
void Put32(std::string& b, uint32_t v) {
    Put16(b, static_cast<uint16_t>(v & 0xFFFF));
    Put16(b, static_cast<uint16_t>(v >> 16));
}

[[noreturn]] void InvalidBitmap() { throw EInvalidGraphic("Bitmap image is not valid"); }

}  // namespace

void TBitmap::LoadFromBytes(const std::string& bytes) {
    // 30 bytes cover the signature, the header size at 14 and the bit count at 28.
    if (bytes.size() < 30 || bytes[0] != 'B' || bytes[1] != 'M') InvalidBitmap();
    const uint32_t headerSize = Get32(bytes, 14);
    int bpp = 0;
    TPixelFormat pf = pf24bit;
    QImage image;
    // Only an info header of at least 40 bytes is read here; otherwise bpp stays 0 and Qt's
    // decoder takes the file.
    if (headerSize >= 40 && bytes.size() >= 54) {
        bpp = Get16(bytes, 28);
        const int32_t width = static_cast<int32_t>(Get32(bytes, 18));
        const int32_t height = static_cast<int32_t>(Get32(bytes, 22));
        const uint32_t compression = Get32(bytes, 30);
        const uint32_t offset = Get32(bytes, 10);
        if ((bpp == 24 || bpp == 32) && compression == 0) {
            // Read directly, so that the fourth byte of 32-bit pixels survives.
            const int64_t h = height < 0 ? -int64_t(height) : height;
            if (width <= 0 || h <= 0 || int64_t(width) * h > MaxPixels) InvalidBitmap();
            // Each row is padded to 4 bytes: width 10 at 24 bpp gives (240 + 31) / 32 * 4 = 32
            // bytes.
            const int64_t rowSize = (int64_t(width) * bpp + 31) / 32 * 4;
            if (int64_t(offset) + rowSize * h > static_cast<int64_t>(bytes.size())) InvalidBitmap();
            image = QImage(width, static_cast<int>(h), bpp == 24 ? QImage::Format_BGR888 : QImage::Format_RGB32);
            if (image.isNull()) InvalidBitmap();
            const int copy = width * (bpp / 8);
            for (int y = 0; y < h; ++y) {
                // A positive height stores rows bottom-up: with h = 3, image row 0 comes from file
                // row 2. A negative height stores them top-down.
                const int64_t fileRow = height < 0 ? y : h - 1 - y;
                std::memcpy(image.scanLine(y), bytes.data() + offset + fileRow * rowSize, static_cast<size_t>(copy));
            }
            pf = bpp == 24 ? pf24bit : pf32bit;
        }
    }
    if (image.isNull()) {
        image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP");
        if (image.isNull() || int64_t(image.width()) * image.height() > MaxPixels) InvalidBitmap();
        // A bpp of 0, from a short header, or an unlisted value gives pfDevice, which is stored as
        // RGB32.
        switch (bpp) {
        case 1: pf = pf1bit; break;
        case 4: pf = pf4bit; break;
        case 8: pf = pf8bit; break;
        case 16: pf = pf16bit; break;
        case 24: pf = pf24bit; break;
        case 32: pf = pf32bit; break;
        default: pf = pfDevice; break;
        }
        image = image.convertToFormat(StorageFormat(pf));
    }
    FImpl->EndPainting();
    FImpl->Image = std::move(image);
    FPixelFormat = pf;
    Changed();
}

std::string TBitmap::SaveToBytes() const {
    const QImage& image = FImpl->Image;
    // Only 24 and 32 bits are written; every format other than pf32bit is saved as 24-bit.
    const int bpp = FPixelFormat == pf32bit ? 32 : 24;
    const int w = image.width(), h = image.height();
    // An empty image gives w = h = 0, a zero data size and a 54-byte file.
    const uint32_t rowSize = static_cast<uint32_t>((w * bpp + 31) / 32 * 4);
    const uint32_t dataSize = rowSize * static_cast<uint32_t>(h);
    std::string b;
    b.reserve(54 + dataSize);
    b += "BM";
    Put32(b, 54 + dataSize);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, static_cast<uint32_t>(w));
    Put32(b, static_cast<uint32_t>(h));
    Put16(b, 1);
    Put16(b, static_cast<uint16_t>(bpp));
    Put32(b, 0);  // BI_RGB
    Put32(b, dataSize);
    Put32(b, 3780);  // 96 DPI in pixels per metre
    Put32(b, 3780);
    Put32(b, 0);
    Put32(b, 0);
    // The row buffer is reused, and only its first w * bpp/8 bytes are overwritten, so its padding
    // stays zero.
    std::string row(rowSize, '\0');
    for (int y = h - 1; y >= 0; --y) {
        const uchar* line = image.constScanLine(y);
        // BGR888 rows and 32-bit rows are copied as they are. An RGB32 image saved at 24 bits
        // drops each pixel's fourth byte.
        if (image.format() == QImage::Format_BGR888 || bpp == 32) {
            std::memcpy(row.data(), line, static_cast<size_t>(w) * (bpp / 8));
        } else {
            for (int x = 0; x < w; ++x) std::memcpy(row.data() + x * 3, line + x * 4, 3);
        }
        b += row;
    }
    return b;
}

// ============================================================================ Qt side

QImage& BitmapImage(TBitmap& bitmap) {
    // Writable access ends the canvas painter first, as ScanLine does.
    bitmap.Impl().EndPainting();
    return bitmap.Impl().Image;
}

const QImage& BitmapImage(const TBitmap& bitmap) { return bitmap.Impl().Image; }

void BitmapChanged(TBitmap& bitmap) {
    // For code that wrote to the image directly: going through SetModified marks the bitmap
    // modified and fires OnChange.
    bitmap.SetModified(true);
}

QImage GraphicToImage(const TGraphic& graphic) {
    if (graphic.Empty()) return QImage();
    // Any graphic is drawn at its own size onto a transparent premultiplied image; an empty
    // graphic, or an allocation that fails, gives a null image.
    QImage image(graphic.Width(), graphic.Height(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.fill(Qt::transparent);
    TCanvas canvas;
    CanvasAttachImage(canvas, &image);
    canvas.StretchDraw(TRect(0, 0, image.width(), image.height()), &graphic);
    // Painting is ended before returning, so the image is no longer being painted on.
    CanvasEndPaint(canvas);
    return image;
}
