#pragma once
// Drawing routines of the drop-down editors, shared by their popups, header and footer panels, buttons, item
// selectors and clock, and by the grid's painter. Colour arithmetic rounds halves to even.
#include "platform/graphics/Graphics.h"
#include "platform/graphics/ImgList.h"
#include "platform/ui/Messages.h"

#include <cstdint>
#include <string>

// Fills `r` with `steps` bands from `fromColor` towards `toColor` (the last band stops one step short of
// `toColor`); steps below 1 draw one band. Bands overlap their neighbour by one pixel.
void DrawGradient(TCanvas* canvas, TColor fromColor, TColor toColor, int steps, TRect r, bool horizontal);

// `percent` of `color1` and the rest of `color2`; 100 and more answers color1, 0 and less color2 unchanged.
TColor MixColors(TColor color1, TColor color2, int percent);

// Per channel: a lit channel scales by (100 + percent) %, at most 100 %; an unlit one becomes `percent`
// (at least 0). Negative percentages darken, positive ones only lift channels that were 0.
TColor AdjustColor(TColor color, int redPercent, int greenPercent, int bluePercent);

// An 80-band gradient (or a solid fill when colorTo is clNone, nothing when both are clNone), then a frame of
// borderWidth pixels in borderColor unless that is clNone.
void DrawGradientBox(TCanvas* canvas, TRect r, TColor color, TColor colorTo, TColor borderColor, int borderWidth,
                     TGradientDirection direction);

// The image 4 pixels from the left and centred vertically, then the text on one line with an end ellipsis,
// centred when no image was drawn.
void DrawImageAndText(TCanvas* canvas, TRect r, const std::string& text, const TCustomImageList* images,
                      int imageIndex);

// Draws `bitmap` into `r` on a `bkColor` background: its top-left pixel's colour is the transparent one.
void DrawTransparentBitmap(TCanvas* canvas, const TBitmap* bitmap, TColor bkColor, const TRect& r);

// Width and height of `text` as one line in the canvas font; (0, 0) for an empty text.
void GetTextSize(TCanvas* canvas, const std::string& text, TSize& size);

// `text` when it fits in maxWidth; otherwise the longest head of it (whole characters, followed by "..." with
// `ellipsis`) narrower than maxWidth, and when even the shortest does not fit, the shortest.
std::string FitTextToWidth(TCanvas* canvas, const std::string& text, int maxWidth, bool ellipsis);

// Lays mark-up text out in `r` and draws it (or with draw false only measures it); answers the width and height
// it takes, (0, 0) for an empty text. Anchors are blue, shadows grey, nothing is hovered.
TPoint DrawHTMLText(TCanvas* canvas, const std::string& text, const TRect& r, TCustomImageList* images, bool draw,
                    HWND windowHandle);

// Rounds num / den (den > 0) to the nearest integer, halves to even.
int64_t RoundDivEven(int64_t num, int64_t den);
