#pragma once
// Drawing shared by the base grid, its cell painter, headers, footers and focus border, and the drop-down
// editors: colour arithmetic, stepped gradients with an optional mirrored half, the rounded selection box,
// buttons, combo and spin arrows in four looks, bitmaps with a transparent colour, the wavy error underline
// and the layered-window calls. They keep no state and leave the canvas tools as they last set them.
#include "grid/base/Styles.h"
#include "platform/ui/Messages.h"

#include <cstdint>
#include <string>

// ---- Colours (system colours are turned into RGB first; channels stay within 0..255)
TColor HalveColor(TColor Color);
// Each channel c becomes c + c * Percent / 100, rounded.
TColor ScaleColorPercent(TColor Color, int Percent);
// Each channel from + (to - from) / (Hi - Lo) * Pos, rounded. FromColor when ToColor is clNone or the
// range is empty.
TColor BlendColor(TColor FromColor, TColor ToColor, int Lo, int Hi, int Pos);

// ---- Gradients and boxes
// Steps + 1 overlapping bands from FromColor to ToColor (at most one band per pixel). With one colour
// clNone the other fills Rect; with both clNone nothing is drawn.
void FillGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, int Steps, TRect Rect, bool Horizontal);
// A plain fill, a gradient, or two gradients split at the middle; then a frame, or only the two side edges.
void DrawMirrorGradient(TCanvas* Canvas, TRect Rect, TColor Color, TColor ColorTo, TColor MirrorColor,
                        TColor MirrorColorTo, bool Vertical, TColor BorderColor, bool EdgesOnly, bool Fill);

// Which ends of a run of selected cells a box piece draws.
constexpr int sbSingle = 0;
constexpr int sbLeftEnd = 1;
constexpr int sbRightEnd = 2;
constexpr int sbMiddle = 3;
void DrawSelectionBox(TCanvas* Canvas, TColor Color, TColor ColorTo, TColor MirrorColor, TColor MirrorColorTo,
                      TColor InnerTopColor, TColor InnerBottomColor, TColor BorderColor, TColor CornerColor,
                      TColor BackgroundColor, TRect Rect, int Position);
void FillRectColor(TCanvas* Canvas, const TRect& Rect, TColor Color);
// A filled triangle pointing down from (X - 3, Y)..(X + 3, Y) to (X, Y + 3).
void DrawDownTriangle(TCanvas* Canvas, int X, int Y, TColor Color);

// ---- Buttons in four looks and four states
constexpr int blThemed = 0;   // the visual-style library; the classic look while it is not loaded
constexpr int blClassic = 1;  // the system's frame controls
constexpr int blFlat = 2;     // the same, flat
constexpr int blTones = 3;    // colours of a TColorTones
constexpr int bsNormal = 0;
constexpr int bsHot = 1;
constexpr int bsPressed = 2;
constexpr int bsDisabled = 3;
// The 17-pixel drop button at the right end of Rect.
void DrawComboButton(TCanvas* Canvas, HWND Window, const TRect& Rect, int Look, int State, const TColorTones& Tones);
void DrawButtonFace(TCanvas* Canvas, HWND Window, const TRect& Rect, int Look, int State, const TColorTones& Tones);
// The 15-pixel up and down pair at the right end of Rect.
void DrawSpinButtons(TCanvas* Canvas, HWND Window, const TRect& Rect, int Look, int State, const TColorTones& Tones);

// ---- Bitmaps
// Bitmap at Rect's top-left at its own size; the colour of its top-left pixel is painted in BackColor.
void DrawBitmapTransparent(TCanvas* Canvas, const TBitmap* Bitmap, TColor BackColor, const TRect& Rect);
// The same with the program's bitmap resource of that name; nothing when there is none.
void DrawResourceBitmapTransparent(TCanvas* Canvas, TColor BackColor, const TRect& Rect,
                                   const std::string& ResourceName);

// ---- Error underline
// A red zig-zag under the ErrLen characters of Text from the 0-based ErrPos, as Text lies on one line at
// Rect's top-left in the canvas font.
void DrawErrorUnderline(TWinControl* Owner, TCanvas* Canvas, const std::string& Text, const TRect& Rect, int YOffset,
                        int ErrPos, int ErrLen);

// ---- Layered windows
struct TBlendFunction {
    uint8_t BlendOp = 0;
    uint8_t BlendFlags = 0;
    uint8_t SourceConstantAlpha = 255;
    uint8_t AlphaFormat = 0;
};
// The layer's layered windows: the destination canvas is not used; the blend gives the whole window's opacity.
bool CallUpdateLayeredWindow(HWND Window, TCanvas* DestCanvas, const TPoint* DestPoint, const TSize* Size,
                             TCanvas* SourceCanvas, const TPoint* SourcePoint, TColor Key, const TBlendFunction* Blend,
                             unsigned Flags);
bool CallSetLayeredWindowAttributes(HWND Window, TColor Key, uint8_t Alpha, unsigned Flags);
