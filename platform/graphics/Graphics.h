#pragma once
// Colours, pens, brushes, fonts, regions, the canvas and the graphics it draws (bitmaps, icons, pictures).
// The canvas behaves as a Windows device context: rectangles exclude their right and bottom edges, lines
// exclude their end point, colours are 0x00BBGGRR and system colours resolve through one fixed table.
#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiConst.h"
#include "platform/graphics/Types.h"
#include "platform/rtl/Classes.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

CORVANE_EXCEPTION(EInvalidGraphic, Exception)
CORVANE_EXCEPTION(EInvalidGraphicOperation, Exception)

// Screen resolution the program assumes everywhere: pictures and font sizes are the same on every machine.
constexpr int ScreenPixelsPerInch = 96;

// ============================================================================ Colours
// The RGB value of a colour: system colours through the fixed table of the classic Windows scheme (an
// unknown index answers black); every other value, clNone and clDefault included, as it is.
TColor ColorToRGB(TColor color);
TColor GetSysColor(int index);

// ============================================================================ Pens, brushes, fonts
// Each keeps a change counter so that a canvas applies only what changed; OnChange is the user's.
class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;
    unsigned Revision() const { return FRevision; }

protected:
    void Changed();

private:
    unsigned FRevision = 0;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

class TPen : public TGraphicsObject {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode value);
    void Assign(const TPersistent* source) override;

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value);  // a clear brush becomes solid, as the Windows runtime's brush does
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value);
    void Assign(const TPersistent* source) override;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

enum TFontStyle : unsigned { fsBold = 1u << 0, fsItalic = 1u << 1, fsUnderline = 1u << 2, fsStrikeOut = 1u << 3 };
using TFontStyles = unsigned;  // a set of TFontStyle bits
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = unsigned char;

// A logical font. Height < 0 is the character height in pixels, Size the height in points at 96 DPI;
// setting one sets the other. Orientation turns the text counter-clockwise, in tenths of a degree.
class TFont : public TGraphicsObject {
public:
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);
    int Size() const;
    void SetSize(int points);
    int Height() const { return FHeight; }
    void SetHeight(int value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch value);
    int Orientation() const { return FOrientation; }
    void SetOrientation(int tenthsOfDegree);
    // Text runs along its escapement; characters stand at the orientation. The program always sets both
    // to one angle, so they are one value here.
    int Escapement() const { return FOrientation; }
    void SetEscapement(int tenthsOfDegree) { SetOrientation(tenthsOfDegree); }
    int PixelsPerInch() const { return ScreenPixelsPerInch; }
    void Assign(const TPersistent* source) override;

private:
    std::string FName = "MS Sans Serif";
    int FHeight = -11;  // 8 pt at 96 DPI
    TFontStyles FStyle = 0;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
    int FOrientation = 0;
};

// The installed family a face name is drawn with: the Windows sans-serif faces map to "DejaVu Sans",
// the fixed-pitch ones to "DejaVu Sans Mono", so text measures the same on every machine.
std::string MapFontFamily(const std::string& name, TFontPitch pitch = fpDefault);

// ============================================================================ Regions
// A set of pixels, held by value (the Windows HRGN as a value type). Copies are cheap.
class TRegion {
public:
    TRegion();  // empty
    explicit TRegion(const TRect& rect);
    TRegion(std::span<const TPoint> polygon, int fillMode = ALTERNATE);
    ~TRegion();
    TRegion(const TRegion&);
    TRegion& operator=(const TRegion&);
    TRegion(TRegion&&) noexcept;
    TRegion& operator=(TRegion&&) noexcept;

    static TRegion Ellipse(const TRect& bounds);
    // The result of combining `a` and `b` with RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF (a without b) or RGN_COPY (a).
    static TRegion Combine(const TRegion& a, const TRegion& b, int mode);

    void Offset(int dx, int dy);
    bool Contains(int x, int y) const;
    bool Contains(TPoint p) const { return Contains(p.X, p.Y); }
    bool Intersects(const TRect& rect) const;
    bool IsEmpty() const;
    TRect BoundingBox() const;          // all zero when empty
    int Kind() const;                   // NULLREGION, SIMPLEREGION or COMPLEXREGION
    std::vector<TRect> Rects() const;   // disjoint rectangles covering the region
    bool operator==(const TRegion& other) const;

    struct TData;
    const TData& Data() const { return *FData; }
    explicit TRegion(std::shared_ptr<const TData> data);

private:
    std::shared_ptr<const TData> FData;
};

// The Windows region calls over TRegion, for code written against them.
inline TRegion CreateRectRgn(int left, int top, int right, int bottom) { return TRegion(TRect(left, top, right, bottom)); }
inline TRegion CreateRectRgnIndirect(const TRect& r) { return TRegion(r); }
inline TRegion CreatePolygonRgn(const TPoint* points, int count, int fillMode) {
    return TRegion(std::span<const TPoint>(points, count > 0 ? static_cast<size_t>(count) : 0), fillMode);
}
inline TRegion CreateEllipticRgn(int left, int top, int right, int bottom) {
    return TRegion::Ellipse(TRect(left, top, right, bottom));
}
int CombineRgn(TRegion& dest, const TRegion& a, const TRegion& b, int mode);  // answers the result's kind
int OffsetRgn(TRegion& rgn, int dx, int dy);
inline bool PtInRegion(const TRegion& rgn, int x, int y) { return rgn.Contains(x, y); }
int GetRgnBox(const TRegion& rgn, TRect& box);

// ============================================================================ Canvas
class TGraphic;
class TBitmap;

// Metrics of the canvas font, in pixels (the fields of the Windows text metrics the program reads).
struct TTextMetric {
    int tmHeight = 0;            // ascent + descent: one line
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;   // the part of tmHeight above the characters' em size
    int tmExternalLeading = 0;   // space the font suggests between lines
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

enum TFillStyle { fsSurface, fsBorder };
enum TGradientDirection { gdHorizontal, gdVertical };
using TCopyMode = unsigned;  // SRCCOPY...

// Drawing surface with a pen, a brush and a font. A canvas draws only while it has a device: a bitmap's
// canvas gets one on demand; a control's canvas has one during painting. Without a device, drawing does
// nothing and measuring (TextWidth, DrawText with DT_CALCRECT) still answers.
class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // ---- Tools
    TPen* Pen() const { return FPen.get(); }
    TBrush* Brush() const { return FBrush.get(); }
    TFont* Font() const { return FFont.get(); }
    void SetPen(const TPen* value) { FPen->Assign(value); }
    void SetBrush(const TBrush* value) { FBrush->Assign(value); }
    void SetFont(const TFont* value) { FFont->Assign(value); }
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode value) { FCopyMode = value; }
    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint value) { FPenPos = value; }

    // Background of text: OPAQUE fills the text cell with the background colour. Changing the brush sets
    // both again from it (clear brush = TRANSPARENT), as selecting a brush into the device did.
    int SetBkMode(int mode);     // answers the previous mode
    int BkMode() const;
    TColor SetBkColor(TColor color);
    TColor BkColor() const;
    // Text colour; changing the font sets it again from the font colour.
    TColor SetTextColor(TColor color);
    TColor TextColor() const;
    int SetPolyFillMode(int mode);

    // ---- Lines and shapes
    void MoveTo(int x, int y);
    void LineTo(int x, int y);    // the end point is not drawn
    void Polyline(std::span<const TPoint> points);
    void Polyline(std::initializer_list<TPoint> points) { Polyline(std::span<const TPoint>(points.begin(), points.size())); }
    void Polygon(std::span<const TPoint> points);
    void Polygon(std::initializer_list<TPoint> points) { Polygon(std::span<const TPoint>(points.begin(), points.size())); }
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    void RoundRect(const TRect& r, int cx, int cy) { RoundRect(r.Left, r.Top, r.Right, r.Bottom, cx, cy); }
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    // Counter-clockwise from the ray through (x3, y3) to the ray through (x4, y4).
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void FillRect(const TRect& r);     // with the brush, no outline
    void FrameRect(const TRect& r);    // one-pixel frame with the brush colour
    void InvertRect(const TRect& r);
    void DrawFocusRect(const TRect& r);  // dotted, by inverting: drawing it twice removes it
    // Two-colour gradient over `r`, GRADIENT_FILL_RECT_H (left to right) or GRADIENT_FILL_RECT_V (top down).
    void GradientFill(const TRect& r, TColor startColor, TColor endColor, unsigned mode);
    // fsSurface: fills the area of colour `color` around (x, y); fsBorder: the area bounded by `color`.
    void FloodFill(int x, int y, TColor color, TFillStyle fillStyle);
    TColor Pixels(int x, int y) const;  // clNone where there is nothing to read
    void SetPixels(int x, int y, TColor color);

    // ---- Text
    void TextOut(int x, int y, const std::string& text);
    // Text at (x, y), clipped to `r`; an opaque brush fills `r` first.
    void TextRect(const TRect& r, int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    TSize TextExtent(const std::string& text) const;
    TTextMetric TextMetrics() const;
    // Formats `text` in `r` by DT_ flags. With DT_CALCRECT only measures: `r` gets the size the text needs
    // (right and bottom move). Answers the height of the text (from r.Top to its bottom when centred or
    // bottom-aligned).
    int DrawText(const std::string& text, TRect& r, unsigned flags);

    // ---- Edges and frame controls in the classic look
    bool DrawEdge(TRect& r, unsigned edge, unsigned flags);                 // BF_ADJUST shrinks r
    bool DrawFrameControl(TRect& r, unsigned type, unsigned state);        // DFCS_ADJUSTRECT shrinks r

    // ---- Graphics and copies
    void Draw(int x, int y, const TGraphic* graphic);
    void StretchDraw(const TRect& r, const TGraphic* graphic);
    // Copies `source` of `canvas` onto `dest` (scaling when sizes differ) with CopyMode.
    void CopyRect(const TRect& dest, const TCanvas* canvas, const TRect& source);
    // Copies `source` of `bitmap` onto `dest`, painting the pixels of colour `color` with the brush.
    void BrushCopy(const TRect& dest, const TBitmap* bitmap, const TRect& source, TColor color);

    // ---- Clipping (regions in device coordinates, rectangles in logical ones)
    int SelectClipRgn(const TRegion* region);  // null removes the clip
    int ExtSelectClipRgn(const TRegion* region, int mode);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    TRect GetClipBox() const;              // logical; the whole device when there is no clip
    TRect ClipRect() const { return GetClipBox(); }
    bool GetClipRgn(TRegion& region) const;  // false when no clip region is selected

    // ---- Device state
    int SaveDC();                 // answers the saved level (1, 2, ...)
    bool RestoreDC(int level);    // a negative level counts back from the last save
    // Viewport origin: logical (0, 0) is drawn at device `org`. Window origin: logical `org` is drawn at device (0, 0).
    TPoint SetViewportOrg(int x, int y);
    TPoint ViewportOrg() const;
    TPoint SetWindowOrg(int x, int y);
    TPoint WindowOrg() const;
    bool HandleAllocated() const;  // whether a device is attached now
    void Refresh();                // reapplies every tool to the device

    void Lock();
    bool TryLock();
    void Unlock();
    int LockCount() const { return FLockCount; }

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

    struct TImpl;  // the device, the painter and the state applied to it
    TImpl& Impl() const { return *FImpl; }

protected:
    // Attaches a device when drawing needs one; a bitmap's canvas overrides it.
    virtual void CreateHandle() {}
    void Changing();
    void Changed();

private:
    friend struct TCanvasAccess;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TFont> FFont;
    TPoint FPenPos;
    TCopyMode FCopyMode = SRCCOPY;
    std::recursive_mutex FLock;
    int FLockCount = 0;
    std::unique_ptr<TImpl> FImpl;
};

// Windows-style calls on a canvas, for code written against a device context.
inline int DrawText(TCanvas* dc, const std::string& text, TRect& r, unsigned flags) { return dc->DrawText(text, r, flags); }
inline bool DrawEdge(TCanvas* dc, TRect& r, unsigned edge, unsigned flags) { return dc->DrawEdge(r, edge, flags); }
inline bool DrawFrameControl(TCanvas* dc, TRect& r, unsigned type, unsigned state) { return dc->DrawFrameControl(r, type, state); }
inline void DrawFocusRect(TCanvas* dc, const TRect& r) { dc->DrawFocusRect(r); }
inline int SetBkMode(TCanvas* dc, int mode) { return dc->SetBkMode(mode); }
inline TColor SetBkColor(TCanvas* dc, TColor color) { return dc->SetBkColor(color); }
inline TColor SetTextColor(TCanvas* dc, TColor color) { return dc->SetTextColor(color); }
inline int SaveDC(TCanvas* dc) { return dc->SaveDC(); }
inline bool RestoreDC(TCanvas* dc, int level) { return dc->RestoreDC(level); }
inline int SelectClipRgn(TCanvas* dc, const TRegion* region) { return dc->SelectClipRgn(region); }
inline int ExcludeClipRect(TCanvas* dc, int l, int t, int r, int b) { return dc->ExcludeClipRect(l, t, r, b); }
inline int IntersectClipRect(TCanvas* dc, int l, int t, int r, int b) { return dc->IntersectClipRect(l, t, r, b); }
inline bool GetTextMetrics(TCanvas* dc, TTextMetric& tm) {
    tm = dc->TextMetrics();
    return true;
}
inline bool GetTextExtentPoint32(TCanvas* dc, const std::string& text, TSize& size) {
    size = dc->TextExtent(text);
    return true;
}
int GetClipBox(TCanvas* dc, TRect& box);
// Logical and device coordinates: the origins, and under MM_LOMETRIC tenths of a millimetre at the device's
// resolution with y growing upwards. Every drawing call of a canvas takes logical coordinates, sizes (pen
// widths, font heights) included; MM_LOMETRIC rectangles have their top above their bottom (top > bottom).
bool LPtoDP(TCanvas* dc, TPoint* points, int count);
bool DPtoLP(TCanvas* dc, TPoint* points, int count);
int SetMapMode(TCanvas* dc, int mode);  // answers the previous mode
int GetMapMode(TCanvas* dc);
// 96 DPI on screen and bitmaps, the printer's resolution on its canvas, 32 bits per pixel; HORZRES and
// VERTRES are the device's size (0 without a device).
int GetDeviceCaps(TCanvas* dc, int index);
bool SetViewportOrgEx(TCanvas* dc, int x, int y, TPoint* old);
bool GetViewportOrgEx(TCanvas* dc, TPoint* org);
bool SetWindowOrgEx(TCanvas* dc, int x, int y, TPoint* old);

// Raised edge of `width` pixels: top and left in `topColor`, bottom and right in `bottomColor`;
// `r` shrinks by the width.
void Frame3D(TCanvas* canvas, TRect& r, TColor topColor, TColor bottomColor, int width);
void GradientFillCanvas(TCanvas* canvas, TColor startColor, TColor endColor, const TRect& r, TGradientDirection direction);

// ============================================================================ Graphics
// Base of everything a canvas can draw and a picture can hold.
class TGraphic : public TPersistent {
public:
    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int value);
    virtual void SetHeight(int value);
    virtual bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool value);
    bool Modified() const { return FModified; }
    void SetModified(bool value);
    virtual void LoadFromFile(const std::string& path);  // raises EFOpenError, EInvalidGraphic
    virtual void SaveToFile(const std::string& path) const;  // written whole or not at all
    virtual void LoadFromBytes(const std::string& bytes) = 0;
    virtual std::string SaveToBytes() const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    virtual std::string ClassName() const = 0;

    TNotifyEvent OnChange;

protected:
    friend class TCanvas;
    // Draws the graphic scaled into `r` of `canvas`.
    virtual void Draw(TCanvas& canvas, const TRect& r) const = 0;
    void Changed();

private:
    bool FTransparent = false;
    bool FModified = false;
};

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };
enum TAlphaFormat { afIgnored, afDefined, afPremultiplied };

// Off-screen picture with its own canvas. Rows are top-down; ScanLine gives a row's pixels in the Windows
// order: B, G, R for pf24bit, B, G, R, A for pf32bit and pfDevice. pf1bit..pf16bit are accepted and stored
// as 32-bit pixels.
class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;

    bool Empty() const override;
    int Width() const override;
    int Height() const override;
    void SetWidth(int value) override;
    void SetHeight(int value) override;
    void SetSize(int width, int height);  // keeps the picture's top-left part; new pixels are white
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat value);
    TAlphaFormat AlphaFormat() const { return FAlphaFormat; }
    void SetAlphaFormat(TAlphaFormat value);
    unsigned char* ScanLine(int row);        // raises EInvalidGraphicOperation outside the picture
    const unsigned char* ScanLine(int row) const;
    int BytesPerLine() const;

    TCanvas* Canvas();
    // The colour left out when drawn transparent: tmAuto takes the bottom-left pixel.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor value);  // also sets tmFixed
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode value);
    bool Monochrome() const { return FPixelFormat == pf1bit; }

    void Assign(const TPersistent* source) override;  // from a bitmap or any graphic
    void LoadFromBytes(const std::string& bytes) override;  // BMP
    std::string SaveToBytes() const override;               // BMP
    std::unique_ptr<TGraphic> Clone() const override;
    std::string ClassName() const override { return "TBitmap"; }

    struct TImpl;
    TImpl& Impl() const { return *FImpl; }

protected:
    void Draw(TCanvas& canvas, const TRect& r) const override;

private:
    TPixelFormat FPixelFormat = pfDevice;
    TAlphaFormat FAlphaFormat = afIgnored;
    TTransparentMode FTransparentMode = tmAuto;
    TColor FTransparentColor = clDefault;
    std::unique_ptr<TImpl> FImpl;
};

// A picture decoded through the image readers (icons, GIF, PNG): pixels with alpha, drawn blended.
class TRasterGraphic : public TGraphic {
public:
    TRasterGraphic();
    ~TRasterGraphic() override;
    bool Empty() const override;
    int Width() const override;
    int Height() const override;
    void Assign(const TPersistent* source) override;  // from a bitmap or any raster graphic
    void AssignTo(TBitmap& bitmap) const;
    void LoadFromBytes(const std::string& bytes) override;
    std::string SaveToBytes() const override;

    struct TImpl;
    TImpl& Impl() const { return *FImpl; }

protected:
    void Draw(TCanvas& canvas, const TRect& r) const override;
    virtual const char* Format() const = 0;  // the image reader's format name: "ico", "gif", "png"
    std::unique_ptr<TImpl> FImpl;
};

class TIcon : public TRasterGraphic {
public:
    std::unique_ptr<TGraphic> Clone() const override;
    std::string ClassName() const override { return "TIcon"; }

protected:
    const char* Format() const override { return "ico"; }
};

class TGIFImage : public TRasterGraphic {
public:
    std::unique_ptr<TGraphic> Clone() const override;
    std::string ClassName() const override { return "TGIFImage"; }

protected:
    const char* Format() const override { return "gif"; }
};

class TPngImage : public TRasterGraphic {
public:
    std::unique_ptr<TGraphic> Clone() const override;
    std::string ClassName() const override { return "TPngImage"; }

protected:
    const char* Format() const override { return "png"; }
};

// The largest picture file a name from data (cell mark-up, a file picture) is read from.
constexpr int64_t PictureFileLimit = 64 * 1024 * 1024;

// Holds one graphic of any kind; loading picks the kind by the file's extension
// (.bmp, .ico, .gif, .png, .jpg/.jpeg).
class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;
    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(const TGraphic* value);  // keeps a copy; null empties the picture
    TBitmap* Bitmap();  // the graphic as a bitmap: replaces any other kind by an empty bitmap
    TIcon* Icon();
    int Width() const;
    int Height() const;
    void LoadFromFile(const std::string& path);  // raises EInvalidGraphic "Unknown picture file extension (.xyz)"
    // As LoadFromFile, through the bounded read: anything but a regular file of at most `maxBytes` is refused
    // (EFOpenError / EReadError) without waiting on it.
    void LoadFromFile(const std::string& path, int64_t maxBytes);
    void SaveToFile(const std::string& path) const;
    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    void Changed();
    void Adopt(std::unique_ptr<TGraphic> graphic);
    std::unique_ptr<TGraphic> FGraphic;
};
