/*
 * Wraps libjpeg in two helpers, Decode and Encode, which turn libjpeg's longjmp error reporting
 * into a false return with a message; TJPEGImage then raises that message as EInvalidGraphic. A
 * TJPEGImage keeps the compressed bytes and the decoded pixels side by side. Loading fills both,
 * assigning from another graphic fills only the pixels, and DIBNeeded and SaveToBytes produce
 * whichever form is missing when it is asked for. Changing Grayscale, Scale or Performance drops
 * the decoded pixels whenever bytes exist, so the next access decodes again under the new
 * settings.
 */
#include "platform/graphics/Jpeg.h"
#include "platform/graphics/Canvas_p.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>

namespace {

// libjpeg reports errors through a callback that must not return: it jumps back to the caller, which
// raises the exception once libjpeg's state is cleaned up.
struct TJpegError {
    // Must stay the first member: OnJpegError casts libjpeg's err pointer, which points at
    // Manager, back to the whole struct.
    jpeg_error_mgr Manager;
    jmp_buf Jump;
    // Filled by format_message, or by strcpy before one of the manual longjmps below.
    char Message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default error_exit, which would end the process.
void OnJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    (*info->err->format_message)(info, error->Message);
    longjmp(error->Jump, 1);
}

// Warnings and trace messages are dropped, so data libjpeg can recover from decodes without error.
void OnJpegWarning(j_common_ptr, int) {}

// Larger pictures are refused rather than allocated: 16384 x 16384 pixels.
constexpr int64_t MaxPixels = int64_t(16384) * 16384;

// Decodes into `image` (RGB32); answers false with `message` set on corrupt data.
bool Decode(const std::string& bytes, int scaleDenom, bool grayscale, bool fast, QImage& image, std::string& message) {
    // Everything libjpeg touches lives on the heap, so that nothing local changes between setjmp and longjmp.
    struct TState {
        jpeg_decompress_struct Info;
        TJpegError Error;
        JSAMPLE* Row;
    };
    const auto state = std::make_unique<TState>();
    // Zeroing leaves Row null until it is allocated, so std::free on the error path does nothing
    // if the error comes first.
    std::memset(state.get(), 0, sizeof(TState));
    jpeg_decompress_struct& info = state->Info;
    TJpegError& error = state->Error;
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = OnJpegError;
    error.Manager.emit_message = OnJpegWarning;
    // setjmp returns 0 on the first pass; a longjmp from libjpeg or from the checks below lands
    // here again with 1 and cleans up.
    if (setjmp(error.Jump)) {
        jpeg_destroy_decompress(&info);
        std::free(state->Row);
        message = error.Message;
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg reads straight from `bytes`, which stays alive for the whole call.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    // The caller passes 1 << scale, so jsQuarter gives 4. libjpeg rounds the output size up, so a
    // width of 1001 at 1/8 gives 126.
    info.scale_denom = static_cast<unsigned>(scaleDenom);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // CMYK and YCCK are both asked for as CMYK and converted by hand below, so the grayscale
    // output only applies to the other colour spaces.
    info.out_color_space = cmyk ? JCS_CMYK : grayscale ? JCS_GRAYSCALE : JCS_RGB;
    if (fast) {
        info.dct_method = JDCT_IFAST;
        // jpBestSpeed trades accuracy for speed: the fast integer DCT and plain chroma upsampling.
        info.do_fancy_upsampling = FALSE;
    }
    jpeg_start_decompress(&info);
    // The output size is known only after jpeg_start_decompress, and it already includes the
    // scaling.
    const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    const int channels = info.output_components;
    if (w <= 0 || h <= 0 || int64_t(w) * h > MaxPixels) {
        std::strcpy(error.Message, "Picture too large");
        longjmp(error.Jump, 1);
    }
    image = QImage(w, h, QImage::Format_RGB32);
    state->Row = static_cast<JSAMPLE*>(std::malloc(static_cast<size_t>(w) * channels));
    if (image.isNull() || !state->Row) {
        std::strcpy(error.Message, "Out of memory");
        longjmp(error.Jump, 1);
    }
    // Adobe writes CMYK inverted.
    const bool inverted = cmyk && info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline, so it names the row being filled.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {state->Row};
        jpeg_read_scanlines(&info, rows, 1);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const JSAMPLE* px = state->Row + x * channels;
            if (channels == 1) {
                out[x] = qRgb(px[0], px[0], px[0]);
            } else if (cmyk) {
                int c = px[0], m = px[1], ye = px[2], k = px[3];
                if (!inverted) { c = 255 - c; m = 255 - m; ye = 255 - ye; k = 255 - k; }
                // Each channel is scaled by the ink-free share of black; for example, c = 200 and
                // k = 128 after any flip give r = 200 * 128 / 255 = 100.
                int r = c * k / 255, g = m * k / 255, b = ye * k / 255;
                // Standard luma weights, needed here because the CMYK path bypasses libjpeg's
                // grayscale output.
                if (grayscale) r = g = b = (r * 299 + g * 587 + b * 114) / 1000;
                out[x] = qRgb(r, g, b);
            } else {
                out[x] = qRgb(px[0], px[1], px[2]);
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(state->Row);
    return true;
}

bool Encode(const QImage& source, int quality, bool grayscale, bool progressive, std::string& out, std::string& message) {
    // Converted once so that every scan line can be read as QRgb values.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    struct TState {
        jpeg_compress_struct Info;
        TJpegError Error;
        unsigned char* Buffer;
        unsigned long Size;
        JSAMPLE* Row;
    };
    const auto state = std::make_unique<TState>();
    std::memset(state.get(), 0, sizeof(TState));
    jpeg_compress_struct& info = state->Info;
    TJpegError& error = state->Error;
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = OnJpegError;
    error.Manager.emit_message = OnJpegWarning;
    // The buffer jpeg_mem_dest allocates belongs to the caller, so it is freed here and again
    // after a successful encode.
    if (setjmp(error.Jump)) {
        jpeg_destroy_compress(&info);
        std::free(state->Buffer);
        std::free(state->Row);
        message = error.Message;
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &state->Buffer, &state->Size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = grayscale ? 1 : 3;
    info.in_color_space = grayscale ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set first. The quality
    // call then overrides the default tables, and TRUE keeps them baseline-compatible.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    const int w = image.width(), channels = info.input_components;
    state->Row = static_cast<JSAMPLE*>(std::malloc(static_cast<size_t>(w) * channels));
    if (!state->Row) {
        std::strcpy(error.Message, "Out of memory");
        longjmp(error.Jump, 1);
    }
    JSAMPLE* row = state->Row;
    while (info.next_scanline < info.image_height) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(info.next_scanline)));
        for (int x = 0; x < w; ++x) {
            if (grayscale) {
                // One grey byte per pixel, matching input_components of 1.
                row[x] = static_cast<JSAMPLE>(qGray(in[x]));
            } else {
                row[x * 3] = static_cast<JSAMPLE>(qRed(in[x]));
                row[x * 3 + 1] = static_cast<JSAMPLE>(qGreen(in[x]));
                row[x * 3 + 2] = static_cast<JSAMPLE>(qBlue(in[x]));
            }
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Buffer and Size are complete only after jpeg_finish_compress, and they are copied out before
    // being freed.
    out.assign(reinterpret_cast<const char*>(state->Buffer), state->Size);
    jpeg_destroy_compress(&info);
    std::free(state->Buffer);
    std::free(state->Row);
    return true;
}

}  // namespace

struct TJPEGImage::TImpl {
    std::string Data;      // compressed; empty until loaded or compressed
    mutable QImage Image;  // decoded (or assigned) pixels; null until needed
};

TJPEGImage::TJPEGImage() : FImpl(std::make_unique<TImpl>()) {}
TJPEGImage::~TJPEGImage() = default;

// A picture assigned from another graphic has pixels but no bytes, and it still counts as not
// empty.
bool TJPEGImage::Empty() const { return FImpl->Data.empty() && FImpl->Image.isNull(); }

int TJPEGImage::Width() const {
    // Decodes on first use, so it can raise EInvalidGraphic.
    if (Empty()) return 0;
    DIBNeeded();
    return FImpl->Image.width();
}

int TJPEGImage::Height() const {
    if (Empty()) return 0;
    DIBNeeded();
    return FImpl->Image.height();
}

// For example, 0 becomes 1 and 150 becomes 100. It fires no OnChange and only affects the next
// encode, which happens only when no compressed bytes are held.
void TJPEGImage::SetCompressionQuality(int value) { FQuality = std::clamp(value, 1, 100); }

void TJPEGImage::SetGrayscale(bool value) {
    if (FGrayscale == value) return;
    FGrayscale = value;
    // Pixels with no bytes behind them cannot be decoded again, so they are kept; grayscale then
    // applies only when they are encoded.
    if (!FImpl->Data.empty()) FImpl->Image = QImage();  // decoded again on demand
    Changed();
}

void TJPEGImage::SetScale(TJPEGScale value) {
    if (FScale == value) return;
    FScale = value;
    if (!FImpl->Data.empty()) FImpl->Image = QImage();
    Changed();
}

void TJPEGImage::SetPerformance(TJPEGPerformance value) {
    if (FPerformance == value) return;
    FPerformance = value;
    // Unlike Grayscale and Scale, it fires no OnChange.
    if (!FImpl->Data.empty()) FImpl->Image = QImage();
}

void TJPEGImage::DIBNeeded() const {
    // Does nothing when pixels exist or there are no bytes to decode. On a failure, Image stays
    // null, so a later call tries again.
    if (!FImpl->Image.isNull() || FImpl->Data.empty()) return;
    std::string message;
    QImage image;
    if (!Decode(FImpl->Data, 1 << FScale, FGrayscale, FPerformance == jpBestSpeed, image, message))
        throw EInvalidGraphic("JPEG error #" + message);
    FImpl->Image = std::move(image);
}

void TJPEGImage::Compress() {
    // Overwrites any bytes held, with the current pixels encoded at the current quality, grayscale
    // and progressive settings.
    if (FImpl->Image.isNull()) return;
    std::string out, message;
    if (!Encode(FImpl->Image, FQuality, FGrayscale, FProgressive, out, message))
        throw EInvalidGraphic("JPEG error #" + message);
    FImpl->Data = std::move(out);
}

void TJPEGImage::LoadFromBytes(const std::string& bytes) {
    // Decoded at once, so that a corrupt file is refused here and the previous picture stays.
    std::string message;
    QImage image;
    if (!Decode(bytes, 1 << FScale, FGrayscale, FPerformance == jpBestSpeed, image, message))
        throw EInvalidGraphic("JPEG error #" + message);
    // The given bytes are kept as they are, so SaveToBytes returns the file unchanged.
    FImpl->Data = bytes;
    FImpl->Image = std::move(image);
    Changed();
}

std::string TJPEGImage::SaveToBytes() const {
    // Encodes only when no bytes exist, so pixels that came from Assign are compressed on the
    // first save.
    if (FImpl->Data.empty()) const_cast<TJPEGImage*>(this)->Compress();
    return FImpl->Data;
}

void TJPEGImage::Assign(const TPersistent* source) {
    if (source == this) return;
    if (!source) {
        FImpl->Data.clear();
        FImpl->Image = QImage();
        Changed();
        return;
    }
    // Copies both forms and every setting, so the copy saves and decodes the same way as its
    // source.
    if (auto* jpeg = dynamic_cast<const TJPEGImage*>(source)) {
        FImpl->Data = jpeg->FImpl->Data;
        FImpl->Image = jpeg->FImpl->Image;
        FQuality = jpeg->FQuality;
        FGrayscale = jpeg->FGrayscale;
        FScale = jpeg->FScale;
        FPerformance = jpeg->FPerformance;
        FProgressive = jpeg->FProgressive;
        Changed();
        return;
    }
    if (auto* graphic = dynamic_cast<const TGraphic*>(source)) {
        // Pixels now; compressed when saved.
        QImage image(graphic->Width(), graphic->Height(), QImage::Format_RGB32);
        if (!graphic->Empty() && !image.isNull()) {
            // The graphic is drawn onto white, so its transparent areas come out white in the
            // RGB32 pixels.
            image.fill(Qt::white);
            QPainter p(&image);
            p.drawImage(0, 0, GraphicToImage(*graphic));
        }
        FImpl->Data.clear();
        FImpl->Image = graphic->Empty() ? QImage() : image;
        Changed();
        return;
    }
    TGraphic::Assign(source);
}

void TJPEGImage::AssignTo(TBitmap& bitmap) const {
    // Can raise before the bitmap is touched; an empty picture leaves a 0 x 0, 24-bit bitmap.
    DIBNeeded();
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(0, 0);
    if (FImpl->Image.isNull()) return;
    bitmap.SetSize(FImpl->Image.width(), FImpl->Image.height());
    QImage& target = BitmapImage(bitmap);
    target = FImpl->Image.convertToFormat(QImage::Format_BGR888);
    BitmapChanged(bitmap);
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const { return CloneGraphic(*this); }

void TJPEGImage::Draw(TCanvas& canvas, const TRect& r) const {
    if (Empty()) return;
    DIBNeeded();
    // The picture is stretched to fill `r`.
    if (QPainter* p = CanvasPainter(canvas)) p->drawImage(ToQRect(r), FImpl->Image);
}
