#pragma once
// Qt side of the graphics layer, for the .cpp files of platform/ only (graphics and ui).
// Every conversion between our types and Qt's has its home here.
#include "platform/graphics/Graphics.h"
#include "platform/graphics/ImgList.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

// Fonts need an application object. When there is none yet, EnsureGuiApplication calls the factory set
// here, or else creates a QGuiApplication that lives until the process ends (tests and tools that only
// draw). The ui layer sets its factory (the one that makes the QApplication windows need) at start-up, so
// that whichever layer needs the application first makes the right one.
using TApplicationFactory = void (*)();
void SetApplicationFactory(TApplicationFactory factory);
void EnsureGuiApplication();

// ---- Values
QColor ToQColor(TColor color);            // system colours resolved; clNone is a transparent QColor
TColor FromQColor(const QColor& color);
inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
inline TRect FromQRect(const QRect& r) { return TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
inline QPoint ToQPoint(TPoint p) { return QPoint(p.X, p.Y); }
inline TPoint FromQPoint(QPoint p) { return TPoint(p.x(), p.y()); }
inline QString ToQString(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string FromQString(const QString& s) { return s.toUtf8().toStdString(); }

// The Qt font a TFont draws with: the mapped family, pixel size from Height.
QFont ToQFont(const TFont& font);
// Cached metrics of a TFont (the same font object answers from the cache until it changes).
const QFontMetrics& FontMetrics(const TFont& font);

QRegion ToQRegion(const TRegion& region);
TRegion FromQRegion(const QRegion& region);

// ---- Canvas
// Lets `canvas` draw with `painter` (a paint event's, or one on an image) until CanvasEndPaint. The
// painter's own clip and transform at this moment are the canvas' device bounds: the canvas clip and
// origin apply inside them. The canvas does not end the painter.
void CanvasBeginPaint(TCanvas& canvas, QPainter* painter);
void CanvasEndPaint(TCanvas& canvas);
// The painter the canvas draws with now, after applying its pending state; null without a device.
QPainter* CanvasPainter(TCanvas& canvas);
// True while the canvas draws with `painter` (its device was not changed since).
bool CanvasDrawsWith(const TCanvas& canvas, const QPainter* painter);
// Makes the canvas draw on `image` with a painter it owns (begun on first use, ended by CanvasEndPaint
// or when the canvas goes). A subclass's CreateHandle calls it.
void CanvasAttachImage(TCanvas& canvas, QImage* image);
// The device resolution MM_LOMETRIC maps to (a printer's; screens and bitmaps have 96 DPI).
void CanvasSetResolution(TCanvas& canvas, int dpiX, int dpiY);
// The image the canvas draws on, when its device is an image (pixel reads, copies); null otherwise.
const QImage* CanvasImage(const TCanvas& canvas);

// ---- Graphics
// The bitmap's pixels. The mutable form ends any painting of the bitmap's canvas first.
QImage& BitmapImage(TBitmap& bitmap);
const QImage& BitmapImage(const TBitmap& bitmap);
void BitmapChanged(TBitmap& bitmap);  // after changing the pixels through BitmapImage
// Any graphic as an image with alpha, transparency applied; a null image when empty.
QImage GraphicToImage(const TGraphic& graphic);
// A graphic's Clone: a new graphic of the same kind assigned from `source`.
template <typename T>
std::unique_ptr<TGraphic> CloneGraphic(const T& source) {
    auto copy = std::make_unique<T>();
    copy->Assign(&source);
    return copy;
}
QImage ImageListImage(const TImageList& list, int index);
