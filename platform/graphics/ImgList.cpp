/*
 * Keeps the list's images as ARGB32 copies, each exactly Width x Height. Add, AddMasked and
 * Replace cut a source bitmap into cells through Cut and differ only in how they pick the
 * transparent pixels; AddIcon scales a single icon instead. Every call that alters the images
 * fires OnChange through Changed. Changing Width or Height empties the list, because the stored
 * images would no longer match the new size. Drawing paints straight through the canvas's
 * QPainter, and a disabled image is drawn as two flat silhouettes.
 */
#include "platform/graphics/Canvas_p.h"
#include "platform/graphics/ImgList.h"

#include <QRgb>

#include <algorithm>

struct TImageList::TImpl {
    std::vector<QImage> Images;  // ARGB32, Width x Height each; transparent pixels have alpha 0
};

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner), FImpl(std::make_unique<TImpl>()) {}
// Sizes below 1 become 1, so Cut never divides a strip width by zero.
TImageList::TImageList(int width, int height) : TImageList(nullptr) {
    FWidth = std::max(1, width);
    FHeight = std::max(1, height);
}
TImageList::~TImageList() = default;

void TImageList::Changed() {
    if (OnChange) OnChange(this);
}

void TImageList::SetWidth(int value) {
    value = std::max(1, value);
    // Setting the current size again keeps the images; otherwise Clear fires OnChange only if the
    // list held any.
    if (value == FWidth) return;
    FWidth = value;
    Clear();
}

void TImageList::SetHeight(int value) {
    value = std::max(1, value);
    if (value == FHeight) return;
    FHeight = value;
    Clear();
}

int TImageList::Count() const { return static_cast<int>(FImpl->Images.size()); }

namespace {

// The images a strip holds side by side, cut to the list's size, with the masked pixels cleared.
template <typename IsMasked>
std::vector<QImage> Cut(const QImage& strip, int width, int height, IsMasked isMasked) {
    std::vector<QImage> images;
    // A 48-wide strip cut at width 16 gives 3 images, and a 40-wide one gives 2 with its last 8
    // columns dropped. A strip narrower than one cell still gives 1 image, with its missing right
    // part left transparent.
    const int count = std::max(1, strip.width() / width);
    for (int i = 0; i < count; ++i) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Rows below the strip's height stay transparent, and rows past Height are cut off.
        for (int y = 0; y < std::min(height, strip.height()); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width && i * width + x < strip.width(); ++x) {
                const int sx = i * width + x;
                const QRgb c = strip.pixel(sx, y);
                // The source alpha is ignored: kept pixels become fully opaque, and masked ones
                // become 0.
                line[x] = isMasked(sx, y, c) ? 0 : (c | 0xFF000000u);
            }
        }
        images.push_back(std::move(image));
    }
    return images;
}

}  // namespace

int TImageList::Add(const TBitmap* image, const TBitmap* mask) {
    if (!image || image->Empty()) return -1;
    const QImage& strip = BitmapImage(*image);
    const QImage* m = mask && !mask->Empty() ? &BitmapImage(*mask) : nullptr;
    auto added = Cut(strip, FWidth, FHeight, [&](int x, int y, QRgb) {
        // The mask is read at strip coordinates, so one mask covers every cell. Only pure white
        // marks transparency, and pixels outside a smaller mask stay opaque.
        return m && m->valid(x, y) && (m->pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    });
    // The index of the first new cell is the count before appending.
    const int first = Count();
    for (QImage& i : added) FImpl->Images.push_back(std::move(i));
    Changed();
    return first;
}

int TImageList::AddMasked(const TBitmap* image, TColor maskColor) {
    if (!image || image->Empty()) return -1;
    const TColor key = ColorToRGB(maskColor);
    auto added = Cut(BitmapImage(*image), FWidth, FHeight,
                     [&](int, int, QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)) == key; });
    const int first = Count();
    for (QImage& i : added) FImpl->Images.push_back(std::move(i));
    Changed();
    return first;
}

int TImageList::AddIcon(const TIcon* icon) {
    if (!icon || icon->Empty()) return -1;
    // Scaled to exactly Width x Height, ignoring the aspect ratio, and always adds one image.
    QImage image = GraphicToImage(*icon).scaled(FWidth, FHeight).convertToFormat(QImage::Format_ARGB32);
    FImpl->Images.push_back(std::move(image));
    Changed();
    return Count() - 1;
}

void TImageList::Replace(int index, const TBitmap* image, const TBitmap* mask) {
    if (index < 0 || index >= Count()) throw EInvalidOperation("Invalid ImageList Index");
    if (!image || image->Empty()) return;
    // A temporary list of the same size does the cutting, and only its leftmost cell replaces the
    // image, so extra cells of a wide bitmap are dropped. A bad index throws before a null image
    // is checked.
    TImageList single(FWidth, FHeight);
    single.Add(image, mask);
    FImpl->Images[static_cast<size_t>(index)] = single.FImpl->Images.front();
    Changed();
}

void TImageList::Delete(int index) {
    if (index < 0 || index >= Count()) throw EInvalidOperation("Invalid ImageList Index");
    // Later images move down one index.
    FImpl->Images.erase(FImpl->Images.begin() + index);
    Changed();
}

void TImageList::Clear() {
    if (FImpl->Images.empty()) return;
    FImpl->Images.clear();
    Changed();
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
    Draw(canvas, x, y, index, dsNormal, enabled);
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, TDrawingStyle, bool enabled) const {
    if (!canvas || index < 0 || index >= Count()) return;
    QPainter* p = CanvasPainter(*canvas);
    // A canvas with no painter draws nothing.
    if (!p) return;
    const QImage& image = FImpl->Images[static_cast<size_t>(index)];
    if (enabled) {
        p->drawImage(QPoint(x, y), image);
        return;
    }
    // Disabled: the shape in the shadow colour over a highlight one pixel down and right, as the
    // classic look greys images.
    auto silhouette = [&](TColor color) {
        QImage s = image.copy();
        const QRgb c = ToQColor(color).rgb() & 0xFFFFFF;
        for (int yy = 0; yy < s.height(); ++yy) {
            auto* line = reinterpret_cast<QRgb*>(s.scanLine(yy));
            for (int xx = 0; xx < s.width(); ++xx) {
                // Only the darker pixels make the shape, as on a monochrome copy.
                const bool dark = qAlpha(line[xx]) > 0 && qGray(line[xx]) < 192;
                // For example, a pixel of grey 100 becomes the silhouette colour, while one of
                // grey 200 becomes transparent.
                line[xx] = dark ? (c | 0xFF000000u) : 0;
            }
        }
        return s;
    };
    // The highlight goes down first, so the shadow covers it except along the lower and right
    // edges.
    p->drawImage(QPoint(x + 1, y + 1), silhouette(clBtnHighlight));
    p->drawImage(QPoint(x, y), silhouette(clBtnShadow));
}

bool TImageList::GetBitmap(int index, TBitmap* image) const {
    // On a bad index or a null bitmap it returns false and leaves the bitmap untouched.
    if (!image || index < 0 || index >= Count()) return false;
    image->SetSize(FWidth, FHeight);
    TCanvas* c = image->Canvas();
    c->Brush()->SetColor(clBtnFace);
    c->Brush()->SetStyle(bsSolid);
    // The fill makes the transparent pixels come out as clBtnFace, since the bitmap gets no alpha
    // of its own.
    c->FillRect(TRect(0, 0, FWidth, FHeight));
    Draw(c, 0, 0, index, true);
    return true;
}

QImage ImageListImage(const TImageList& list, int index) {
    // An index outside the list gives a null QImage.
    if (index < 0 || index >= list.Count()) return QImage();
    return list.Impl().Images[static_cast<size_t>(index)];
}
