/*
 * Raster graphics (icons, GIF and PNG) are decoded by Qt into pixels and keep the bytes they came
 * from, so saving writes the file back unchanged and only pixels of other origin are encoded
 * again. TPicture owns one graphic, which it clones or creates itself, and forwards that graphic's
 * OnChange as its own. Loading, assigning or asking for a different kind of graphic replaces the
 * whole graphic.
 */
#include "platform/graphics/Canvas_p.h"
#include "platform/graphics/Jpeg.h"
#include "platform/rtl/SysUtils.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QImageWriter>

#include <cstring>

// ============================================================================ TRasterGraphic

struct TRasterGraphic::TImpl {
    QImage Image;          // premultiplied, ready to draw
    std::string Original;  // the bytes it was loaded from, saved back unchanged
};

TRasterGraphic::TRasterGraphic() : FImpl(std::make_unique<TImpl>()) {}
TRasterGraphic::~TRasterGraphic() = default;

bool TRasterGraphic::Empty() const { return FImpl->Image.isNull(); }
int TRasterGraphic::Width() const { return FImpl->Image.width(); }
int TRasterGraphic::Height() const { return FImpl->Image.height(); }

void TRasterGraphic::LoadFromBytes(const std::string& bytes) {
    // Format() names the Qt reader to use, and a null image means Qt could not decode the bytes.
    QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), Format());
    if (image.isNull()) {
        // A TIcon reports "Icon"; for the other classes the format name is upper-cased, so "png"
        // reads "PNG image is not valid".
        const std::string kind = ClassName() == "TIcon" ? "Icon" : UpperCase(Format());
        throw EInvalidGraphic(kind + " image is not valid");
    }
    // Nothing is changed before this point, so a failed load keeps the previous picture.
    FImpl->Image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    FImpl->Original = bytes;
    Changed();
}

std::string TRasterGraphic::SaveToBytes() const {
    // Any later change to the pixels goes through Assign, which clears or replaces Original, so
    // returning it cannot give stale bytes.
    if (!FImpl->Original.empty()) return FImpl->Original;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, Format());
    if (FImpl->Image.isNull() || !writer.write(FImpl->Image))
        throw EInvalidGraphicOperation("Cannot save " + UpperCase(Format()) + " images");
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

void TRasterGraphic::Assign(const TPersistent* source) {
    if (source == this) return;
    if (!source) {
        FImpl->Image = QImage();
        FImpl->Original.clear();
        Changed();
        return;
    }
    if (auto* raster = dynamic_cast<const TRasterGraphic*>(source)) {
        FImpl->Image = raster->FImpl->Image;
        // Bytes are kept only when both graphics share a format; a TPngImage assigned from a
        // TGIFImage therefore encodes its pixels as PNG when saved.
        FImpl->Original = std::strcmp(raster->Format(), Format()) == 0 ? raster->FImpl->Original : std::string();
        SetTransparent(raster->Transparent());
        Changed();
        return;
    }
    if (auto* graphic = dynamic_cast<const TGraphic*>(source)) {
        // Any other graphic becomes pixels only, with no bytes to save back.
        FImpl->Image = GraphicToImage(*graphic);
        FImpl->Original.clear();
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TRasterGraphic::AssignTo(TBitmap& bitmap) const { bitmap.Assign(this); }

void TRasterGraphic::Draw(TCanvas& canvas, const TRect& r) const {
    if (Empty()) return;
    if (QPainter* p = CanvasPainter(canvas)) p->drawImage(ToQRect(r), FImpl->Image);
}

std::unique_ptr<TGraphic> TIcon::Clone() const { return CloneGraphic(*this); }
std::unique_ptr<TGraphic> TGIFImage::Clone() const { return CloneGraphic(*this); }
std::unique_ptr<TGraphic> TPngImage::Clone() const { return CloneGraphic(*this); }

// ============================================================================ TPicture

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
    if (OnChange) OnChange(this);
}

// The old graphic is destroyed here. The hook routes the new graphic's changes to the picture, and
// OnChange fires even when the picture becomes empty.
void TPicture::Adopt(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

void TPicture::SetGraphic(const TGraphic* value) {
    // Handing over the graphic the picture already holds does nothing; a null value clears the
    // picture.
    if (value == FGraphic.get() && value) return;
    Adopt(value ? value->Clone() : nullptr);
}

TBitmap* TPicture::Bitmap() {
    // Any graphic of another kind is discarded and replaced by an empty TBitmap; an existing
    // bitmap is returned as it is.
    if (!dynamic_cast<TBitmap*>(FGraphic.get())) Adopt(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(FGraphic.get());
}

TIcon* TPicture::Icon() {
    if (!dynamic_cast<TIcon*>(FGraphic.get())) Adopt(std::make_unique<TIcon>());
    return static_cast<TIcon*>(FGraphic.get());
}

int TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }
int TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }

// INT64_MAX as the limit means no size cap.
void TPicture::LoadFromFile(const std::string& path) { LoadFromFile(path, INT64_MAX); }

void TPicture::LoadFromFile(const std::string& path, int64_t maxBytes) {
    const std::string ext = LowerCase(ExtractFileExt(path));
    std::unique_ptr<TGraphic> graphic;
    // The class follows the lower-cased extension, not the content, so PNG data named .jpg fails
    // in the JPEG decoder.
    if (ext == ".bmp" || ext == ".dib")
        graphic = std::make_unique<TBitmap>();
    else if (ext == ".ico")
        graphic = std::make_unique<TIcon>();
    else if (ext == ".gif")
        graphic = std::make_unique<TGIFImage>();
    else if (ext == ".png")
        graphic = std::make_unique<TPngImage>();
    else if (ext == ".jpg" || ext == ".jpeg" || ext == ".jpe" || ext == ".jfif")
        graphic = std::make_unique<TJPEGImage>();
    else
        throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
    // Loaded aside first: a file that fails to load leaves the picture as it was.
    graphic->LoadFromBytes(ReadFileBytes(path, maxBytes));
    Adopt(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& path) const {
    // Writes nothing when the picture is empty.
    if (FGraphic) FGraphic->SaveToFile(path);
}

void TPicture::Assign(const TPersistent* source) {
    if (!source) {
        SetGraphic(nullptr);
    } else if (auto* picture = dynamic_cast<const TPicture*>(source)) {
        // Assigning a picture to itself is skipped, and a source picture with no graphic clears
        // this one.
        if (picture != this) SetGraphic(picture->Graphic());
    } else if (auto* graphic = dynamic_cast<const TGraphic*>(source)) {
        SetGraphic(graphic);
    } else {
        TPersistent::Assign(source);
    }
}
