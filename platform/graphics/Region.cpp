/*
 * A TRegion is an unchangeable QRegion behind a shared pointer. Copies and moves share that data,
 * and Offset and Combine build new data instead of altering what other regions hold. All empty
 * regions made by the default constructor point at one static instance. The free functions follow
 * the GDI calls of the same names and return the region's kind.
 */
#include "platform/graphics/Graphics_p.h"

#include <QPolygon>

struct TRegion::TData {
    QRegion region;
};

namespace {

std::shared_ptr<const TRegion::TData> MakeData(QRegion region) {
    return std::make_shared<const TRegion::TData>(TRegion::TData{std::move(region)});
}

// Built once, on first use, and shared by every region made by the default constructor.
const std::shared_ptr<const TRegion::TData>& EmptyData() {
    static const auto empty = MakeData(QRegion());
    return empty;
}

}  // namespace

TRegion::TRegion() : FData(EmptyData()) {}
// An empty rectangle gives an empty region.
TRegion::TRegion(const TRect& rect) : FData(MakeData(rect.IsEmpty() ? QRegion() : QRegion(ToQRect(rect)))) {}

TRegion::TRegion(std::span<const TPoint> polygon, int fillMode) {
    QPolygon q;
    q.reserve(static_cast<qsizetype>(polygon.size()));
    for (const TPoint& p : polygon)
        q.append(QPoint(p.X, p.Y));
    // Fewer than three points give an empty region. WINDING selects winding fill, and any other
    // mode selects odd-even.
    FData = MakeData(polygon.size() < 3 ? QRegion() : QRegion(q, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

// Null data falls back to the shared empty region.
TRegion::TRegion(std::shared_ptr<const TData> data) : FData(data ? std::move(data) : EmptyData()) {}
TRegion::~TRegion() = default;
TRegion::TRegion(const TRegion&) = default;
TRegion& TRegion::operator=(const TRegion&) = default;
// Copies the pointer rather than taking it, so the source keeps the same data.
TRegion::TRegion(TRegion&& other) noexcept : FData(other.FData) {}
TRegion& TRegion::operator=(TRegion&& other) noexcept {
    FData = other.FData;  // the source stays a valid region
    return *this;
}

TRegion TRegion::Ellipse(const TRect& bounds) {
    if (bounds.IsEmpty())
        return TRegion();
    return TRegion(MakeData(QRegion(ToQRect(bounds), QRegion::Ellipse)));
}

TRegion TRegion::Combine(const TRegion& a, const TRegion& b, int mode) {
    const QRegion& qa = a.FData->region;
    const QRegion& qb = b.FData->region;
    switch (mode) {
    case RGN_AND: return TRegion(MakeData(qa.intersected(qb)));
    case RGN_OR: return TRegion(MakeData(qa.united(qb)));
    case RGN_XOR: return TRegion(MakeData(qa.xored(qb)));
    case RGN_DIFF: return TRegion(MakeData(qa.subtracted(qb)));
    // RGN_COPY returns `a`, and `b` is ignored.
    case RGN_COPY: return a;
    default: throw EInvalidArgument("Invalid region combination mode");
    }
}

void TRegion::Offset(int dx, int dy) {
    // A zero shift keeps the current data shared.
    if (dx != 0 || dy != 0)
        FData = MakeData(FData->region.translated(dx, dy));
}

bool TRegion::Contains(int x, int y) const { return FData->region.contains(QPoint(x, y)); }
bool TRegion::Intersects(const TRect& rect) const { return !rect.IsEmpty() && FData->region.intersects(ToQRect(rect)); }
bool TRegion::IsEmpty() const { return FData->region.isEmpty(); }
TRect TRegion::BoundingBox() const { return IsEmpty() ? TRect() : FromQRect(FData->region.boundingRect()); }

int TRegion::Kind() const {
    if (IsEmpty()) return NULLREGION;
    // A rectangle gives SIMPLEREGION; an ellipse, made of many rectangles, gives COMPLEXREGION.
    return FData->region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

std::vector<TRect> TRegion::Rects() const {
    std::vector<TRect> rects;
    for (const QRect& r : FData->region)
        rects.push_back(FromQRect(r));
    return rects;
}

bool TRegion::operator==(const TRegion& other) const { return FData->region == other.FData->region; }

int CombineRgn(TRegion& dest, const TRegion& a, const TRegion& b, int mode) {
    // The check relies on RGN_AND to RGN_COPY being contiguous; a bad mode leaves `dest` unchanged
    // and never reaches Combine's throw.
    if (mode < RGN_AND || mode > RGN_COPY)
        return RGN_ERROR;
    dest = TRegion::Combine(a, b, mode);
    return dest.Kind();
}

int OffsetRgn(TRegion& rgn, int dx, int dy) {
    rgn.Offset(dx, dy);
    return rgn.Kind();
}

int GetRgnBox(const TRegion& rgn, TRect& box) {
    // An empty region gives an empty TRect, and the call returns NULLREGION.
    box = rgn.BoundingBox();
    return rgn.Kind();
}

QRegion ToQRegion(const TRegion& region) { return region.Data().region; }
TRegion FromQRegion(const QRegion& region) { return TRegion(MakeData(region)); }
