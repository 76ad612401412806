#pragma once
// What the grid draws for its graphic cell kinds: a signed bar from the middle of the cell, a progress bar
// whose text changes colour where the bar ends, a pie, a level gauge and the cell shapes (the star and half
// star serve the rating cells). The cell painter and the print routine call them; they keep no state.
#include "grid/base/GridTypes.h"

#include <string>

// clang-format off
enum TCellShape {
    csRectangle, csCircle, csTriangleLeft, csTriangleRight, csTriangleUp, csTriangleDown, csDiamond, csLineVert,
    csLineHorz, csRoundRect, csEllips, csSquare, csRoundSquare, csStar, csArrowUp, csArrowDown, csArrowLeft,
    csArrowRight, csHalfStar
};
// clang-format on
CORVANE_ENUM_NAMES(TCellShape, "csRectangle", "csCircle", "csTriangleLeft", "csTriangleRight", "csTriangleUp",
                   "csTriangleDown", "csDiamond", "csLineVert", "csLineHorz", "csRoundRect", "csEllips", "csSquare",
                   "csRoundSquare", "csStar", "csArrowUp", "csArrowDown", "csArrowLeft", "csArrowRight", "csHalfStar")

// The level gauge's look, filled by the grid from its progress appearance.
struct TLevelProgressParams {
    TColor Level0Color = clNone, Level0ColorTo = clNone;  // below Level1Perc
    TColor Level1Color = clNone, Level1ColorTo = clNone;  // from Level1Perc to below Level2Perc
    TColor Level2Color = clNone, Level2ColorTo = clNone;  // from Level2Perc to below 100 (not when Stacked)
    TColor Level3Color = clNone, Level3ColorTo = clNone;  // 100 and above; the third segment when Stacked
    int Level1Perc = 0, Level2Perc = 0;
    TColor BorderColor = clNone;
    bool ShowBorder = false, Stacked = false, ShowPercentage = false;
    const TFont* Font = nullptr;  // name, size and style of the percentage text; not owned
    TColor CompleteFontColor = clBlack;
    bool CompletionSmooth = false, ShowGradient = false;
    int Steps = 0;  // gradient steps
    TColor UnCompleteColor = clWhite;
};

// A bar from the middle of Rect (less 2 pixels each side), right for positive values and left for negative
// ones, Value limited to -Max..Max. ShowValue writes the limited value centred over it. Max <= 0 has no scale:
// no bar is drawn.
void DrawCenteredBar(TCanvas* Canvas, const TRect& Rect, int Value, int Max, bool ShowValue, TColor NegColor,
                     TColor PosColor);

// The text a progress bar shows: Value rounded and "%" without a format; otherwise the format applied to the
// rounded value (integer conversions d, i, u, x, X) or to the value (real conversions e, E, f, g, G). A format
// with no or more than one conversion, or any other conversion, shows the rounded value alone.
std::string ProgressText(const std::string& Format, double Value);
// The done share in percent, 0..100: the rounded value without a format, else the value's place in Min..Max;
// an empty or reversed range is 0.
int ProgressPercent(const std::string& Format, double Value, double Min, double Max);

// A progress bar inside Rect less the margins, its text centred and drawn in DoneTextColor over the done part
// and RemainingTextColor over the rest, then framed in BorderColor (unless clNone) and in the canvas's brush
// colour. PrintMode turns the text height's sign for the print canvas.
void DrawProgressBar(TCanvas* Canvas, const TRect& Rect, TColor DoneColor, TColor DoneTextColor, TColor RemainingColor,
                     TColor RemainingTextColor, double Value, int MarginX, int MarginY, double Min, double Max,
                     const std::string& Format, TColor BorderColor, bool PrintMode);

// A circle outlined in grey with the share filled clockwise from twelve o'clock. PrintMode draws the same.
void DrawProgressPie(TCanvas* Canvas, const TRect& Rect, TColor FillColor, int Percent, bool PrintMode);

// A gauge coloured by thresholds: one smooth bar, 7-pixel blocks, or stacked segments.
void DrawLevelProgress(TCanvas* Canvas, const TRect& Rect, int Percent, const TLevelProgressParams& Params);

// One of the shapes in the box (X, Y, Width, Height); circles and squares take the smaller side. A value
// outside the enumeration draws nothing.
void DrawCellShape(TCanvas* Canvas, int X, int Y, int Width, int Height, TCellShape Shape, TColor BrushColor,
                   TColor PenColor);
