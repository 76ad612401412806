#pragma once
// The small pictures the grid paints in cells: check boxes and radio buttons of the WinXP and Qex looks, node
// glyphs, the filter glyph of the filter row, and the sort arrows. Drawn with lines and fills rather than kept as
// bitmaps; only the picture's own pixels are painted, so the cell background shows around them.
#include "platform/graphics/Graphics.h"

// 16 x 16 check box: white-to-blue box in a blue frame with a green tick (WinXP look).
void DrawXPCheckPicture(TCanvas* Canvas, int X, int Y, bool Checked, bool Enabled);
// 20 x 20 raised box with a dark tick (Qex look).
void DrawQexCheckPicture(TCanvas* Canvas, int X, int Y, bool Checked, bool Enabled);
// 16 x 16 radio buttons of the same two looks.
void DrawXPRadioPicture(TCanvas* Canvas, int X, int Y, bool Checked, bool Enabled);
void DrawQexRadioPicture(TCanvas* Canvas, int X, int Y, bool Checked, bool Enabled);
// 16 x 16 leaf glyph: an open page (expanded) or a closed one with a plus (collapsed).
constexpr int LeafNodePictureWidth = 16;
void DrawLeafNodePicture(TCanvas* Canvas, int X, int Y, bool Collapsed);
// 9 x 9 XP node box with a minus, or a plus when collapsed.
constexpr int XPNodePictureWidth = 9;
void DrawXPNodePicture(TCanvas* Canvas, int X, int Y, bool Collapsed);
// 16 x 16 funnel; Active fills it, for a column that is filtered.
void DrawFilterPicture(TCanvas* Canvas, int X, int Y, bool Active);
