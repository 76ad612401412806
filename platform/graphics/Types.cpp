/*
 * Implements the GDI-style helpers that change or combine TRect values, and the stream output for
 * points, sizes and rectangles.
 */
#include "platform/graphics/Types.h"

#include <algorithm>
#include <ostream>

// Positive dx and dy grow the rectangle on every side and negative ones shrink it; the answer is
// true whatever the result.
bool InflateRect(TRect& r, int dx, int dy) {
    r.Left -= dx;
    r.Top -= dy;
    r.Right += dx;
    r.Bottom += dy;
    return true;
}

bool OffsetRect(TRect& r, int dx, int dy) {
    r.Left += dx;
    r.Top += dy;
    r.Right += dx;
    r.Bottom += dy;
    return true;
}

bool IntersectRect(TRect& dst, const TRect& a, const TRect& b) {
    // The overlap runs from the larger starts to the smaller ends: (0,0,10,10) and (5,5,20,20)
    // give (5,5,10,10), while (0,0,5,5) and (6,0,9,5) give Left 6 over Right 5, which is empty.
    const TRect r(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                  std::min(a.Bottom, b.Bottom));
    dst = r.IsEmpty() ? TRect() : r;
    return !dst.IsEmpty();
}

bool UnionRect(TRect& dst, const TRect& a, const TRect& b) {
    // An empty input is ignored, so the union of (0,0,0,0) and (2,2,4,4) is (2,2,4,4), not
    // (0,0,4,4).
    if (a.IsEmpty())
        dst = b;
    else if (b.IsEmpty())
        dst = a;
    else
        dst = TRect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                    std::max(a.Bottom, b.Bottom));
    // Reached only when both inputs are empty; the all-zero result matches what IntersectRect
    // leaves.
    if (dst.IsEmpty())
        dst = TRect();
    return !dst.IsEmpty();
}

std::ostream& operator<<(std::ostream& os, const TPoint& p) { return os << "(" << p.X << ", " << p.Y << ")"; }
std::ostream& operator<<(std::ostream& os, const TSize& s) { return os << s.cx << "x" << s.cy; }
std::ostream& operator<<(std::ostream& os, const TRect& r) {
    return os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
