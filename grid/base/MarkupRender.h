#pragma once
// The mark-up renderer: lays cell mark-up out line by line in a rectangle of a canvas and draws it, or
// only measures it, hit-testing one point against anchors, pictures and form controls on the way. Every
// place that shows mark-up (cells, hints, headers and footers, drop-down items, printing) calls it.
#include "platform/graphics/Graphics.h"
#include "platform/graphics/ImgList.h"
#include "platform/ui/Messages.h"

#include <cstdint>
#include <string>

class THTMLPictureCache;
class TPictureContainer;

// Draws (or with MeasureOnly only measures) `Text` in `Bounds`; answers true when the point
// (MouseX, MouseY) is on a picture inside an anchor or on a control, or, with HitTestOnly, on an anchor's
// text. The canvas keeps its font, pen and brush; its background mode is left transparent.
bool RenderMarkup(TCanvas* Canvas, const std::string& Text, TRect Bounds, TCustomImageList* Images, int MouseX,
                  int MouseY, int FocusAnchor, int HoverAnchor, int ShadowOffset, bool HitTestOnly, bool MeasureOnly,
                  bool Printing, bool KeepFontColor, bool BlinkOn, bool HoverOnlyStyle, bool WordWrap,
                  bool MousePressed, double PrintScale, TColor AnchorColor, TColor HoverBackColor,
                  TColor HoverFontColor, TColor ShadowColor, std::string& AnchorAtPoint, std::string& PlainText,
                  std::string& FocusedAnchorRef, std::string& AnchorTitleAtPoint, int& MaxLineWidth, int& TotalHeight,
                  int& AnchorCount, int& AnchorNumberAtPoint, TRect& AnchorRectAtPoint, TRect& ControlRect,
                  std::string& ControlID, std::string& ControlValue, std::string& ControlType,
                  THTMLPictureCache* PictureCache, TPictureContainer* Pictures, HWND ThemeWindow, uint8_t BiDiMode);

// Text-output flags for a bidirectional mode (0 left to right, 1 right to left, else right-to-left
// reading only); they change only under a Middle-East system locale.
unsigned BiDiDrawTextFlags(unsigned flags, uint8_t biDiMode);
// Turns the canvas font by `degrees`; answers the turn it had, for RestoreUnrotatedFont.
int SelectRotatedFont(TCanvas* canvas, int degrees);
void RestoreUnrotatedFont(TCanvas* canvas, int previous);
// Draws (with `draw`) the desktop's icon for `source` at (x, y): a shell icon number, or the path of a file
// or folder, or for a path that does not exist the icon of its name's kind. `size` gets the icon's size;
// printing draws it stretched by `scale`. False when there is no such icon.
bool DrawShellIcon(TCanvas* canvas, int x, int y, TSize& size, double scale, bool printing, bool draw, bool large,
                   const std::string& source);
// Copies the bitmap stretched into `rect`.
void StretchBitmapDIB(TCanvas* canvas, const TRect& rect, TBitmap* bitmap);
bool IsDirectoryPath(const std::string& path);
