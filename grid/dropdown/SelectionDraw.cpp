/*
 * Draws the selected-item box of the list drop-downs. A selection style number is looked up as a
 * preset, whose inner line, border and corner colours go to `DrawSelectionBox` together with the
 * caller's gradient colours. A style without a preset gives a plain rectangle instead.
 */
#include "grid/dropdown/SelectionDraw.h"

#include "grid/base/DrawRoutines.h"
#include "grid/dropdown/DropDownPresets.h"

void DrawSelectionStyleBox(TCanvas* canvas, int selectionStyle, TColor color, TColor colorTo, TRect r,
                           TColor backgroundColor, int positionType)
{
    const TSelectionStylePreset* p = SelectionStylePreset(selectionStyle);
    // No preset for this style: `color` fills the whole rect, and `colorTo` and the background are
    // unused.
    if (!p) {
        canvas->Pen()->SetColor(color);
        canvas->Brush()->SetColor(color);
        canvas->FillRect(r);
        return;
    }
    // Without a lower-half gradient the upper one covers the whole box.
    const TColor mirror = p->LowerColor == clNone ? colorTo : p->LowerColor;
    // The mirror pair ends at `colorTo` in both cases, so a preset without lower colours draws one
    // continuous gradient.
    const TColor mirrorTo = p->LowerColor == clNone ? colorTo : p->LowerColorTo;
    DrawSelectionBox(canvas, color, colorTo, mirror, mirrorTo, p->UpperInnerLineColor, p->LowerInnerLineColor,
                     p->OuterBorderColor, p->CornerColor, backgroundColor, r, positionType);
}

void DrawSingleSelectionBox(TCanvas* canvas, TColor color, TColor colorTo, TColor mirrorColor, TColor mirrorColorTo,
                            TColor innerTopColor, TColor innerBottomColor, TColor borderColor, TColor cornerColor,
                            TColor backgroundColor, TRect r)
{
    // The sbSingle position draws the item as standing alone, with no neighbouring boxes joined to
    // it.
    DrawSelectionBox(canvas, color, colorTo, mirrorColor, mirrorColorTo, innerTopColor, innerBottomColor, borderColor,
                     cornerColor, backgroundColor, r, sbSingle);
}
