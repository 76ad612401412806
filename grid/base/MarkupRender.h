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

// One call of the renderer as a value: what to lay out and how. Callers fill the fields they need by name;
// the entry points below run the renderer and answer a TMarkupResult.
struct TMarkupRequest {
    std::string Text;
    TRect Bounds;
    TCustomImageList* Images = nullptr;
    TPictureContainer* Pictures = nullptr;
    THTMLPictureCache* PictureCache = nullptr;
    TPoint Mouse{-1, -1};  // drawing: the pressed control lies here; hit testing: the point tested
    int FocusAnchor = -1;
    int HoverAnchor = -1;
    int ShadowOffset = 1;
    bool Printing = false;
    bool KeepFontColor = false;
    bool BlinkOn = true;
    bool HoverOnlyStyle = false;
    bool WordWrap = true;
    bool MousePressed = false;
    double PrintScale = 1.0;
    TColor AnchorColor = clBlue;
    TColor HoverBackColor = clNone;
    TColor HoverFontColor = clNone;
    TColor ShadowColor = 0x808080;
    HWND ThemeWindow = nullptr;
    uint8_t BiDiMode = 0;
};

// What a call found: sizes, the plain text, and what lies at the tested point.
struct TMarkupResult {
    bool Hit = false;             // on an anchor's text, a picture inside an anchor or a control
    std::string AnchorAtPoint;    // HREF of the anchor at the point, "ctrl" on a control
    std::string AnchorTitle;      // TITLE of that anchor
    int AnchorNumber = -1;        // one-based number of that anchor
    TRect AnchorRect;
    std::string PlainText;
    std::string FocusedAnchorRef;
    int Width = 0;                // widest line
    int Height = 0;               // all lines
    int AnchorCount = 0;
    TRect ControlRect;
    std::string ControlID, ControlValue, ControlType;
};

// Draws the mark-up; Mouse with MousePressed draws the control there pressed.
TMarkupResult DrawMarkup(TCanvas* Canvas, const TMarkupRequest& Request);
// Only measures: nothing is drawn and lines are not cut at the bottom of Bounds.
TMarkupResult MeasureMarkup(TCanvas* Canvas, const TMarkupRequest& Request);
// Lays the text out as DrawMarkup does and tests the point At. A control whose ID is ControlID counts as hit
// wherever the point is.
TMarkupResult HitTestMarkup(TCanvas* Canvas, const TMarkupRequest& Request, TPoint At,
                            const std::string& ControlID = {});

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
