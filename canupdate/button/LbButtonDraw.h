#pragma once
// Drawing of the button face, shared by the control and its tests: the colour schemes, the kinds, and the
// face itself as a function of plain values, so that each look can be drawn and checked without a window.
#include "canupdate/button/LbButton.h"

#include <string>

struct TLbColorScheme {
    TColor Face;
    TColor FontColor;
    TColor Light;
    TColor Shadow;
    TColor HotTrack;
    TColor WhenDown;
    bool Flat;
    TLbButtonStyle Style;
};
// Indexed by TLbColorStyle; the lcsCustom row is never applied.
extern const TLbColorScheme LbColorStyleColors[11];

struct TLbKindInfo {
    TModalResult ModalResult;
    const char* Resource;
    const char* Caption;
};
// Indexed by TLbButtonKind; the bkCustom row is empty.
extern const TLbKindInfo LbKinds[11];

// Everything the face depends on.
struct TLbFace {
    int Width = 100;
    int Height = 23;
    TAlignment Alignment = taCenter;
    std::string Caption;
    TLbButtonLayout Layout = blGlyphLeft;
    const TFont* Font = nullptr;
    TColor ShadowColor = 0x808080;
    TColor LightColor = 0xFFFFFF;
    TColor HotTrackColor = clNone;
    TColor ColorWhenDown = clNone;
    TColor Color = clBtnFace;
    TLbButtonStyle Style = bsNormal;
    bool HasPopupMenu = false;
    bool WordWrap = false;
    bool Flat = false;
    bool Enabled = true;
    bool Hot = false;
    bool Down = false;
    const TBitmap* Glyph = nullptr;
    int NumGlyphs = 0;
    int HotTrackStep = 0;
};

// Magenta marks the pixels through which the parent shows.
constexpr TColor LbSeeThrough = 0xFF00FF;

// Face colour `step` eighths of the way from `face` to `hot`.
TColor LbBlendColor(TColor face, TColor hot, int step);

// Which glyph cell shows: 0 normal, 1 disabled, 2 pressed, 3 hot; a cell the strip lacks falls back to 0.
int LbGlyphCell(bool enabled, bool hot, bool down, int numGlyphs);

// Where caption and glyph go, once the caption's box (TW wide, TH high, TX measured wide) is known.
struct TLbPlacement {
    int TextLeft = 0;
    int TextTop = 0;
    int GlyphLeft = 0;
    int GlyphTop = 0;
};
TLbPlacement LbPlaceContent(const TLbFace& face, int off, int cellWidth, int glyphHeight, int tw, int th, int tx);

// The caption's width limit: the face less its margins and the glyph beside it.
int LbCaptionLimit(TLbButtonStyle style, TLbButtonLayout layout, int width, int cellWidth);

// Drops characters from the end (whole UTF-8 sequences) until `fits` accepts the text; no ellipsis.
std::string LbShortenCaption(const std::string& caption, const std::function<bool(const std::string&)>& fits);

// 32 bands from `from` to `to`, top down over (left, top, right, bottom).
void LbGradientFill(TCanvas* canvas, TColor from, TColor to, int left, int top, int right, int bottom);

// Draws the whole face into `canvas` at (0, 0).
void LbDrawButton(TCanvas* canvas, const TLbFace& face);

// The caption of the shape look, centred over whatever lies under the button. The control draws it on its
// own canvas after the face, so that the text's smoothed edges blend with the parent and not with the
// see-through colour.
void LbDrawShapeCaption(TCanvas* canvas, const TLbFace& face);
