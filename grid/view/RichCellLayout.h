#pragma once
// Rich-text cells laid out run by run: each run keeps its font, size, colour, style and vertical offset, lines
// break at CR LF and at blanks to fit the width. The painter draws the layout and the measuring reads its size,
// so a rich cell is sized as it is drawn.
#include "grid/data/RtfText.h"
#include "platform/graphics/Graphics.h"

#include <memory>
#include <string>
#include <vector>

class TRichCellLayout {
public:
    // Lays `runs` out in `width` pixels (no limit when <= 0) with the canvas font as the runs' base font.
    TRichCellLayout(TCanvas* canvas, const std::vector<TRichRun>& runs, int width);
    // The widest line and the height of all lines.
    TSize Size() const { return FSize; }
    // Draws at (left, top); `color` other than clNone replaces every run's colour (selected cells). The canvas
    // font is left as it was.
    void Draw(TCanvas* canvas, int left, int top, TColor color) const;
    // Right to left: each line starts at `right` and its words follow each other leftwards.
    void DrawFromRight(TCanvas* canvas, int right, int top, TColor color) const;

private:
    struct TPiece {
        std::string Text;
        size_t Run = 0;
        int X = 0, Width = 0, Ascent = 0, Descent = 0;
        int Lift = 0;  // pixels above the line's base line
    };
    struct TLine {
        int Top = 0, Height = 0, Base = 0;
        std::vector<TPiece> Pieces;
    };
    void ApplyFont(TCanvas* canvas, size_t run) const;
    void DrawPieces(TCanvas* canvas, int x0, int top, TColor color, bool fromRight) const;

    TFont FBase;
    std::vector<TRichRun> FRuns;
    std::vector<TLine> FLines;
    TSize FSize;
    int FDpi = 96;
};
