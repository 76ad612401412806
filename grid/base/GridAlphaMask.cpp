/*
 * Builds the focus border's picture in steps. MakeBlurredFrameMask paints a white rounded frame on
 * black into a 24-bit bitmap and blurs it with BlurBitmap. MergeMask then copies a colour bitmap
 * into this 32-bit bitmap, with the mask's red channel as alpha. The blur is separable:
 * MakeGaussianKernel builds a one-dimensional kernel and BlurRow applies it along a line of
 * pixels. BlurBitmap runs it over the rows, then over columns copied into a buffer and written
 * back.
 */
#include "grid/base/GridAlphaMask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Weights w[-10] .. w[10]; only w[-Size] .. w[Size] are used.
struct TGaussianKernel {
    std::array<float, 21> Weights{};
    int Size = 10;
    // Offset j is stored at index j + 10, so W(-10) reads Weights[0] and W(10) reads Weights[20].
    float W(int j) const { return Weights[static_cast<size_t>(j + 10)]; }
};

// The kernel is cut from the outside in while the tails dropped weigh less than half a grey level of MaxData.
TGaussianKernel MakeGaussianKernel(double radius, double maxData, double granularity)
{
    TGaussianKernel k;
    double sum = 0;
    for (int j = -10; j <= 10; ++j) {
        // Samples exp(-t²/2) at t = j / radius: with radius 2, j = 2 gives exp(-0.5) ≈ 0.607
        // before normalising.
        const double t = j / radius;
        k.Weights[static_cast<size_t>(j + 10)] = static_cast<float>(std::exp(-t * t / 2));
        sum += k.Weights[static_cast<size_t>(j + 10)];
    }
    // Normalised so all 21 weights sum to 1.
    for (float& w : k.Weights) w = static_cast<float>(w / sum);
    // With maxData 255 and granularity 1, as BlurBitmap passes, delta is 1/510 ≈ 0.00196, so tails
    // that light weigh less than half a grey level on a full-white pixel.
    const double delta = granularity / (2 * maxData);
    double dropped = 0;
    k.Size = 10;
    // Each step drops the pair ±Size. The test comes before the drop, so the pair that carries the
    // total past delta is dropped too, and Size never goes below 1.
    while (dropped < delta && k.Size > 1) {
        dropped += 2 * k.W(k.Size);
        --k.Size;
    }
    sum = 0;
    // Renormalised over the kept range so that the cut kernel again sums to 1 and a uniform area
    // keeps its value.
    for (int j = -k.Size; j <= k.Size; ++j) sum += k.W(j);
    for (int j = -k.Size; j <= k.Size; ++j) k.Weights[static_cast<size_t>(j + 10)] = static_cast<float>(k.W(j) / sum);
    return k;
}

// 0 below 0, 255 from 255 on, otherwise truncated.
uint8_t TrimReal(double value)
{
    if (value < 0) return 0;
    if (value >= 255) return 255;
    return static_cast<uint8_t>(value);
}

// Blurs a line of pixels (3 bytes each) in place; edge pixels repeat beyond the ends.
void BlurRow(uint8_t* line, int count, const TGaussianKernel& k, std::vector<uint8_t>& scratch)
{
    scratch.resize(static_cast<size_t>(count) * 3);
    for (int j = 0; j < count; ++j) {
        double b = 0, g = 0, r = 0;
        for (int n = -k.Size; n <= k.Size; ++n) {
            // Clamping the index to 0 .. count - 1 makes the edge pixels repeat past both ends of
            // the line.
            const int at = std::clamp(j - n, 0, count - 1) * 3;
            const double w = k.W(n);
            b += w * line[at];
            g += w * line[at + 1];
            r += w * line[at + 2];
        }
        // Results go to scratch, so later pixels of the line still read the unblurred input.
        scratch[static_cast<size_t>(j) * 3] = TrimReal(b);
        scratch[static_cast<size_t>(j) * 3 + 1] = TrimReal(g);
        scratch[static_cast<size_t>(j) * 3 + 2] = TrimReal(r);
    }
    std::memcpy(line, scratch.data(), scratch.size());
}

// Scales a channel by a / 255, rounded to nearest: c = 200 with a = 128 gives 200 × 128 / 255 ≈
// 100.4, so 100.
uint8_t Premultiply(uint8_t c, uint8_t a) { return static_cast<uint8_t>(std::nearbyint(c * a / 255.0)); }

}  // namespace

// ============================================================================ TGridAlphaMask

TGridAlphaMask::TGridAlphaMask() { SetPixelFormat(pf32bit); }

void TGridAlphaMask::MergeMask(TBitmap* Mask, TBitmap* Bitmap, TColor)
{
    // Pixels are read as 3 bytes each, with red at offset 2, as BlurRow and the alpha below treat
    // them.
    if (Bitmap->PixelFormat() != pf24bit) return;
    // A mask of another kind or smaller than the picture would be read past its end.
    if (Mask->PixelFormat() != pf24bit || Mask->Width() < Bitmap->Width() || Mask->Height() < Bitmap->Height()) return;
    // Resized to the picture; each 32-bit pixel holds three premultiplied colour bytes, then
    // alpha.
    SetSize(Bitmap->Width(), Bitmap->Height());
    for (int y = 0; y < Bitmap->Height(); ++y) {
        const uint8_t* mask = Mask->ScanLine(y);
        const uint8_t* src = Bitmap->ScanLine(y);
        uint8_t* dst = ScanLine(y);
        for (int x = 0; x < Bitmap->Width(); ++x) {
            // The mask's red byte becomes alpha; a white-on-black frame, blurred or not, has the
            // same value in all three channels.
            const uint8_t a = mask[x * 3 + 2];
            dst[x * 4] = Premultiply(src[x * 3], a);
            dst[x * 4 + 1] = Premultiply(src[x * 3 + 1], a);
            dst[x * 4 + 2] = Premultiply(src[x * 3 + 2], a);
            dst[x * 4 + 3] = a;
        }
    }
}

void TGridAlphaMask::Assign(const TPersistent* Source)
{
    if (const auto* other = dynamic_cast<const TGridAlphaMask*>(Source)) {
        FOpacity = other->FOpacity;
        // Rows of this mask's size; a smaller source gives only what it has.
        const int rows = std::min(Height(), other->Height());
        const size_t bytes = static_cast<size_t>(std::min(Width(), other->Width())) * 4;
        for (int y = 0; y < rows; ++y) std::memcpy(ScanLine(y), other->ScanLine(y), bytes);
    } else {
        TBitmap::Assign(Source);
    }
    // Set again after either path, so the mask is 32-bit even when a plain bitmap was assigned to
    // it.
    SetPixelFormat(pf32bit);
}

// ============================================================================ Frame mask and blur

void MakeBlurredFrameMask(TBitmap* Bitmap, int Width, int Height, int PenWidth, int CornerSize, double BlurRadius)
{
    Bitmap->SetPixelFormat(pf24bit);
    Bitmap->SetSize(Width, Height);
    TCanvas* c = Bitmap->Canvas();
    c->Brush()->SetColor(clBlack);
    c->Brush()->SetStyle(bsSolid);
    // The black background becomes alpha 0 once the mask is merged.
    c->FillRect(TRect(0, 0, Width, Height));
    TPen oldPen;
    oldPen.Assign(c->Pen());
    TBrush oldBrush;
    oldBrush.Assign(c->Brush());
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(clWhite);
    // Below 1, the white brush fills the rounded rectangle; otherwise the black brush keeps the
    // inside black, so only the pen's ring is white.
    if (PenWidth < 1) {
        c->Pen()->SetWidth(1);
        c->Brush()->SetColor(clWhite);
    } else {
        c->Pen()->SetWidth(PenWidth);
        c->Brush()->SetColor(clBlack);
    }
    // Inset by half the pen plus 2 so that the whole pen stays inside the bitmap: PenWidth 6 gives
    // an inset of 5.
    const int inset = PenWidth / 2 + 2;
    c->RoundRect(inset, inset, Width - inset, Height - inset, CornerSize, CornerSize);
    // The pen and brush saved before the frame was drawn are put back on the canvas.
    c->SetPen(&oldPen);
    c->SetBrush(&oldBrush);
    if (BlurRadius > 0) BlurBitmap(Bitmap, BlurRadius);
}

void BlurBitmap(TBitmap* Bitmap, double Radius)
{
    if (Bitmap->PixelFormat() != pf24bit) throw Exception("Blur only works for 24-bit bitmaps");
    // Granularity 1 over 255: tails under half a grey level are cut, leaving at most 10 pixels on
    // each side.
    const TGaussianKernel k = MakeGaussianKernel(Radius, 255, 1);
    const int width = Bitmap->Width(), height = Bitmap->Height();
    if (width <= 0 || height <= 0) return;
    // Row pointers are taken once; both passes read and write the pixels through them.
    std::vector<uint8_t*> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = Bitmap->ScanLine(y);
    const auto row = [&rows](int y) { return rows[static_cast<size_t>(y)]; };
    std::vector<uint8_t> scratch;
    const size_t rowBytes = static_cast<size_t>(width) * 3;

    // Only the 21-pixel bands along the edges are computed; the inside repeats row and column 15.
    for (int y = 0; y < height; ++y) {
        // Row 15 is among the first 21 rows and is blurred before any inside row is reached, so
        // each inside row becomes a blurred copy. With a height of 41 or less, no row is inside
        // and every row is blurred.
        if (y > 20 && y < height - 20)
            std::memcpy(row(y), row(15), rowBytes);
        else
            BlurRow(row(y), width, k, scratch);
    }
    std::vector<uint8_t> column(static_cast<size_t>(height) * 3);
    for (int x = 0; x < width; ++x) {
        // Column 15 has already been blurred vertically by the time x passes 20, so the copy
        // carries its blurred value.
        if (x > 20 && x < width - 20) {
            for (int y = 0; y < height; ++y) std::memcpy(row(y) + x * 3, row(y) + 15 * 3, 3);
            continue;
        }
        // Each edge column is gathered into a contiguous 3-byte-per-pixel buffer so BlurRow can
        // blur it, and the result is written back.
        for (int y = 0; y < height; ++y) std::memcpy(&column[static_cast<size_t>(y) * 3], row(y) + x * 3, 3);
        BlurRow(column.data(), height, k, scratch);
        for (int y = 0; y < height; ++y) std::memcpy(row(y) + x * 3, &column[static_cast<size_t>(y) * 3], 3);
    }
}
