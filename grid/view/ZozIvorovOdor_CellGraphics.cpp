// TZozIvorovOdor: the graphics and controls a cell carries (pictures, check boxes, radio groups, buttons, bars,
// shapes, ratings, comment marks, node glyphs and tree lines): their size, their place beside the text, and how
// each kind is drawn.
#include "grid/base/DrawRoutines.h"
#include "grid/base/FilePicture.h"
#include "grid/base/ProgressShapes.h"
#include "grid/view/CellGeometry.h"
#include "grid/view/CellPaintState.h"
#include "grid/view/CellPictures.h"
#include "platform/graphics/GdiConst.h"
#include "platform/graphics/ImgList.h"
#include "platform/graphics/WorldTransform.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Mirror.h"

#include <cmath>

namespace {

// The number a bar, range or rating cell shows. A cell whose text is no number counts as 0: painting never raises.
double CellNumber(TZozIvorovOdor* grid, int ACol, int ARow)
{
    // Only the platform's Exception type is caught here; Floats is expected to throw it for text
    // that is not a number, and that cell then draws as an empty bar, range or rating.
    try {
        return grid->Floats(ACol, ARow);
    } catch (const Exception&) {
        return 0;
    }
}

// While it lives, what is drawn in `box` comes out mirrored across the box (on when `on`).
class TMirroredDrawing {
public:
    // When `on` is false FCanvas stays null, and neither the constructor nor the destructor
    // touches the canvas's transform.
    TMirroredDrawing(TCanvas* canvas, const TRect& box, bool on) : FCanvas(on ? canvas : nullptr)
    {
        if (!FCanvas) return;
        // The current transform is saved so the destructor puts back exactly what was set before,
        // including any transform already in effect.
        GetWorldTransform(FCanvas, FSaved);
        XFORM flipped = FSaved;
        flipped.eM11 = -FSaved.eM11;
        // The new x is -m11*x + m11*(Left+Right) + dx, which reflects across the box's centre.
        // With an identity transform and a box from 10 to 30, x' = 40 - x, so 10 maps to 30, 30
        // maps to 10 and 20 stays at 20.
        flipped.eDx = FSaved.eM11 * (box.Left + box.Right) + FSaved.eDx;
        SetWorldTransform(FCanvas, flipped);
    }
    ~TMirroredDrawing()
    {
        // Restoring in the destructor ends the mirroring at scope exit, so anything drawn after
        // the mirrored call in the same function is no longer flipped.
        if (FCanvas) SetWorldTransform(FCanvas, FSaved);
    }
    // Copying is deleted because a copy would restore the same saved transform a second time; this
    // keeps one restore for each setup.
    TMirroredDrawing(const TMirroredDrawing&) = delete;
    TMirroredDrawing& operator=(const TMirroredDrawing&) = delete;

private:
    // Null means mirroring is off for this object.
    TCanvas* FCanvas;
    // This field is filled only when FCanvas is set, and it is read only in that case.
    XFORM FSaved;
};

// 16-pixel item cells of the Borland, themed and picture looks of radio groups.
bool RadioHasPictureCells(TControlLook::TControlStyle style)
{
    // csTheme would count as a picture-cell style here, but DrawRadioGroup maps csTheme to
    // csClassic before it calls this function.
    return style != TControlLook::csClassic && style != TControlLook::csFlat;
}

// The transparency flag is set on a local copy, so the caller's bitmap keeps its own setting.
void DrawTransparentCopy(TCanvas* canvas, int x, int y, const TBitmap* bitmap)
{
    TBitmap copy;
    copy.Assign(bitmap);
    copy.SetTransparent(true);
    canvas->Draw(x, y, &copy);
}

}  // namespace

// ---- Layout

TCellGraphic* TZozIvorovOdor::GetCellGraphicLayout(int ACol, int ARow, int& Width, int& Height, bool& ShowText,
                                                   TCellHAlign& HAlign, TCellVAlign& VAlign)
{
    // The size and ShowText outputs are reset first. HAlign and VAlign are written only when a
    // graphic exists, so a caller must not read them after a nullptr return.
    Width = Height = 0;
    ShowText = true;
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return nullptr;
    HAlign = g->CellHAlign();
    VAlign = g->CellVAlign();
    switch (g->CellType()) {
    case ctBitmap:
        // Objects of any other type leave the size at 0 by 0.
        if (auto* bmp = dynamic_cast<TBitmap*>(g->CellBitmap())) {
            Width = bmp->Width();
            Height = bmp->Height();
        }
        break;
    case ctIcon:
        if (g->CellIcon()) {
            Width = g->CellIcon()->Width();
            Height = g->CellIcon()->Height();
        }
        break;
    case ctCheckBox:
    // Plain and tri-state check boxes still show the cell text beside them.
    case ctTriStateCheckBox: Width = Height = FControlLook->CheckSize(); break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
        Width = Height = FControlLook->CheckSize();
        // Data-bound, virtual and row check boxes take the whole cell, so no text is drawn.
        ShowText = false;
        break;
    case ctImageList:
    case ctDataImage:
        if (const TImageList* list = GetCellImageList(ACol, ARow)) {
            Width = list->Width();
            Height = list->Height();
        }
        // An image-list cell keeps its text, while a data-image cell shows only the picture its
        // number selects.
        ShowText = g->CellType() == ctImageList;
        break;
    case ctImages:
        if (const TImageList* list = GetCellImageList(ACol, ARow)) {
            const auto* images = dynamic_cast<const TIntList*>(g->CellBitmap());
            const int n = images ? images->Count() : 0;
            // CellBoolean lays the images in a row; otherwise they form a column. For example, 3
            // images from a 16 by 16 list give 48 by 16 in a row or 16 by 48 in a column.
            Width = g->CellBoolean() ? n * list->Width() : list->Width();
            Height = g->CellBoolean() ? list->Height() : n * list->Height();
        }
        break;
    case ctInterface:
        if (const auto* object = dynamic_cast<const IGridCellGraphic*>(g->CellBitmap())) {
            Width = object->CellWidth();
            Height = object->CellHeight();
        }
        break;
    case ctRotated:
    case ctRadio:
    case ctProgress:
    case ctRangeIndicator:
    case ctXPProgress: ShowText = false; break;
    case ctPicture: {
        // The picture's size depends on the column width at the display index and on the row's
        // height.
        const TPoint size = g->GetPictureSize(ColWidths(DisplColIndex(ACol)), RowHeights(ARow), true);
        Width = size.X;
        Height = size.Y;
        break;
    }
    case ctFilePicture:
        if (auto* fp = dynamic_cast<TFilePicture*>(g->CellBitmap())) {
            Width = fp->Width();
            Height = fp->Height();
        }
        break;
    case ctButton:
    case ctBitButton:
        // CellIndex packs the button size: the low 16 bits hold the width and the next 16 bits
        // hold the height. For example, 0x00140050 gives a width of 80 and a height of 20.
        Width = g->CellIndex() & 0xFFFF;
        Height = (g->CellIndex() >> 16) & 0xFFFF;
        break;
    // This fixed 20 by 20 size matches the box DrawCellGraphic gives to the pie.
    case ctProgressPie: Width = Height = 20; break;
    case ctRadioButton: Width = Height = FControlLook->RadioSize() + 4; break;
    // The shape is a square that fills the row height minus the vertical offset on both sides. For
    // example, a 24-pixel row with an offset of 2 gives 20 by 20.
    case ctShape: Width = Height = RowHeights(ARow) - 2 * FXYOffset.Y; break;
    case ctRating:
        // CellAngle holds the star count here, with 18 pixels per star (a 16-pixel star plus a
        // 2-pixel gap). For example, 5 stars give 90 by 16.
        Width = g->CellAngle() * 18;
        Height = 16;
        ShowText = false;
        break;
    default: break;
    }
    return g;
}

// ---- Drawing by kind

void TZozIvorovOdor::DrawCellGraphic(TCanvas* ACanvas, TCellPaintState& P, TRect R)
{
    // P.Graphic must be non-null, since it is dereferenced right away.
    TCellGraphic* g = P.Graphic;
    const TCellType t = g->CellType();
    TCellVAlign va = P.GraphicVAlign;
    if (IsCheckOrRadioButtonKind(t)) va = CheckBoxVAlignFor(va, P.VA, FVAlignment);
    // The graphic's box is laid out from the full cell rectangle, before R is shrunk below; moving
    // this line after the InflateRect would shift every graphic.
    const TRect laidOut = GraphicBox(R, FXYOffset, t, P.GraphicHAlign, va, P.HA, P.TextWidth, P.GraphicWidth,
                                     P.GraphicHeight);
    // Controls in a read-only cell look disabled.
    const auto modifiable = [&] {
        bool enabled = true;
        CanModifyCell(P.RCol, P.ARow, enabled);
        return enabled;
    };
    // Nodes and the three bar kinds keep the full cell because they apply their own margins or
    // indents. Every other kind shrinks by one pixel less than the offset on each side; for
    // example, an offset of (2,2) takes 1 pixel off each edge.
    if (t != ctNode && t != ctProgress && t != ctRangeIndicator && t != ctXPProgress)
        InflateRect(R, -(FXYOffset.X - 1), -(FXYOffset.Y - 1));
    // Laid out left to right; a right-to-left grid shows each piece at its mirrored place in the cell, as the
    // text beside it. Pictures and icons are not turned round.
    const auto placed = [&](const TRect& b) { return MirroredInCell(b, R, P.Mirrored); };
    // `placed` captures R by reference, so it mirrors against R as it stands at the time of the
    // call, which here is the shrunk cell.
    const TRect box = placed(laidOut);

    switch (t) {
    case ctBitmap:
        if (auto* bmp = dynamic_cast<TBitmap*>(g->CellBitmap())) {
            if (g->CellTransparent())
                DrawTransparentCopy(ACanvas, box.Left, box.Top, bmp);
            else
                ACanvas->Draw(box.Left, box.Top, bmp);
        }
        return;
    case ctIcon:
        if (g->CellIcon()) ACanvas->Draw(box.Left, box.Top, g->CellIcon());
        return;
    case ctPicture:
        if (auto* pic = dynamic_cast<TPicture*>(g->CellBitmap())) {
            // CellAngle holds the stretch mode for pictures. noStretch draws at natural size from
            // the box's top-left corner; any other value stretches the picture into the box.
            if (g->CellAngle() != noStretch)
                ACanvas->StretchDraw(box, pic->Graphic());
            else
                ACanvas->Draw(box.Left, box.Top, pic->Graphic());
        }
        return;
    case ctFilePicture:
        if (auto* fp = dynamic_cast<TFilePicture*>(g->CellBitmap())) fp->DrawPicture(ACanvas, box);
        return;
    case ctImageList:
        if (const TImageList* list = GetCellImageList(P.RCol, P.ARow))
            list->Draw(ACanvas, box.Left, box.Top, g->CellIndex(), true);
        return;
    case ctDataImage:
        if (const TImageList* list = GetCellImageList(P.RCol, P.ARow)) {
            // The cell's number picks the image; a number past the list draws nothing.
            int value = 0;
            // Text that is not an integer after trimming draws nothing. For example, " 2 " with a
            // CellIndex of 1 selects image 3, which is drawn only if the list holds at least 4
            // images.
            if (!TryStrToInt(Trim(GetCellEx(P.RCol, P.ARow)), value)) return;
            // The sum is done in 64 bits, so a large cell value plus the offset cannot wrap around
            // into a valid index.
            const long long index = static_cast<long long>(value) + g->CellIndex();
            if (index >= 0 && index < list->Count()) list->Draw(ACanvas, box.Left, box.Top, static_cast<int>(index));
        }
        return;
    case ctImages:
        if (const TImageList* list = GetCellImageList(P.RCol, P.ARow)) {
            const auto* images = dynamic_cast<const TIntList*>(g->CellBitmap());
            // The images advance in unmirrored coordinates, and each image's x is mirrored on its
            // own, so in a right-to-left grid the order runs from the right.
            int x = laidOut.Left, y = laidOut.Top;
            for (int i = 0; images && i < images->Count(); ++i) {
                // Right to left the row of images starts at the right.
                list->Draw(ACanvas, placed(TRect(x, y, x + list->Width(), y)).Left, y, images->GetInteger(i));
                if (g->CellBoolean()) x += list->Width();
                else y += list->Height();
            }
        }
        return;
    case ctInterface:
        if (auto* object = dynamic_cast<IGridCellGraphic*>(g->CellBitmap()))
            object->Draw(ACanvas, TRect(R.Left - 1, R.Top - 1, R.Right, R.Bottom), P.RCol, P.ARow,
                         P.State & gdSelected);
        return;
    case ctRotated: DrawRotatedText(ACanvas, P, R); return;
    case ctCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        bool checked = false, grayed = false;
        if (t == ctCheckBox || t == ctRowCheckBox) {
            // Plain and row check boxes read their state by real row index, and a positive
            // CellAngle draws them grayed.
            GetCheckBoxState(P.RCol, RealRowIndex(P.ARow), checked);
            grayed = g->CellAngle() > 0;
        } else if (t == ctTriStateCheckBox) {
            // A grayed tri-state box counts as checked too, which DrawCheck needs for its
            // three-state frame.
            checked = g->CellCheckBoxState() != cbUnchecked;
            grayed = g->CellCheckBoxState() == cbGrayed || g->CellAngle() > 0;
        } else {
            std::string yes = CheckTrue();
            // Data and virtual check boxes are checked when the cell text equals the check-true
            // string. That string starts as the grid's CheckTrue, and GetCheckTrue may replace it
            // for this cell.
            GetCheckTrue(P.RCol, P.ARow, yes);
            checked = GetCellEx(P.RCol, P.ARow) == yes;
        }
        // The platform's check mark reads right to left too: drawn mirrored across the box.
        const TControlLook::TControlStyle style = FControlLook->ControlStyle();
        // csTheme is in this list because DrawCheck draws it as the classic frame control.
        const bool frameControl =
            style == TControlLook::csClassic || style == TControlLook::csFlat || style == TControlLook::csTheme;
        // The mirroring lasts until the return below, so it covers exactly the DrawCheck call.
        TMirroredDrawing mirrored(ACanvas, box, P.Mirrored && frameControl);
        DrawCheck(ACanvas, box, checked, grayed, modifiable());
        return;
    }
    case ctRadioButton: {
        // The radio button's box starts at the laid-out left edge plus the X offset and is a
        // square of the look's radio size; only then is it mirrored.
        TRect b = laidOut;
        b.Left += FXYOffset.X;
        b.Right = b.Left + FControlLook->RadioSize();
        b.Bottom = b.Top + FControlLook->RadioSize();
        b = placed(b);
        // Index -2 matches no item and is not the -1 that looks up the cell text, so an unset
        // CellBoolean draws a single unchecked button with no text.
        DrawRadioGroup(ACanvas, b, 1, g->CellBoolean() ? 0 : -2, false, !modifiable(), nullptr,
                       P.State & gdSelected, P.RCol, P.ARow, FControlLook->ControlStyle(), 1.0, false);
        return;
    }
    case ctRadio: {
        const auto* items = dynamic_cast<TStringList*>(g->CellBitmap());
        // Without a string list the count is 0, and DrawRadioGroup returns before drawing
        // anything.
        const int count = items ? items->Count() : 0;
        // CellIndex is the checked item; -1 makes DrawRadioGroup check the item whose text equals
        // the cell text.
        DrawRadioGroup(ACanvas, R, count, g->CellIndex(), g->CellBoolean(), !modifiable(), items,
                       P.State & gdSelected, P.RCol, P.ARow, FControlLook->ControlStyle(), 1.0, false);
        return;
    }
    case ctNode: DrawNodeGlyph(ACanvas, P, R); return;
    case ctProgress: {
        // The bar sits 2 pixels inside the full cell.
        InflateRect(R, -2, -2);
        const TColor done = g->CellBitmapColor(), remaining = g->CellIconColor();
        // With CellBoolean set, CellIndex and CellAngle hold explicit text colours. Otherwise each
        // text colour is the bar colour with its low 24 bits flipped; for example, 0xFF0000 gives
        // 0x00FFFF.
        const TColor doneText = g->CellBoolean() ? static_cast<TColor>(g->CellIndex()) : (done ^ 0xFFFFFF);
        const TColor remainingText =
            g->CellBoolean() ? static_cast<TColor>(g->CellAngle()) : (remaining ^ 0xFFFFFF);
        DrawProgressBar(ACanvas, R, done, doneText, remaining, remainingText, CellNumber(this, P.RCol, P.ARow),
                        FControlLook->ProgressMarginX(), FControlLook->ProgressMarginY(), g->CellErrFrom(),
                        g->CellErrLen(), g->CellText(), FControlLook->ProgressBorderColor(), false);
        return;
    }
    case ctComment: {
        // A comment colour of clNone turns off comment marks for every cell.
        if (FControlLook->CommentColor() == clNone) return;
        // A cell whose CellAngle equals clNone uses the look's comment colour; any other cell uses
        // the colour stored in CellIndex.
        const TColor c = g->CellAngle() == static_cast<int>(clNone) ? FControlLook->CommentColor()
                                                                     : static_cast<TColor>(g->CellIndex());
        ACanvas->Brush()->SetColor(c);
        ACanvas->Pen()->SetColor(c);
        // The mark is a small triangle in the top-right corner of the full cell rectangle P.R,
        // spanning from Right-7 to Right-2 and 5 pixels down.
        ACanvas->Polygon({TPoint(P.R.Right - 7, P.R.Top), TPoint(P.R.Right - 2, P.R.Top),
                          TPoint(P.R.Right - 2, P.R.Top + 5)});
        // The brush goes back to the grid colour so the fill colour of the mark does not carry
        // into later painting.
        ACanvas->Brush()->SetColor(Color());
        return;
    }
    case ctButton:
    case ctBitButton:
    // Expand buttons ignore `box`, because DrawCellButton computes their own box from the cell.
    case ctExpand: DrawCellButton(ACanvas, P, g, box); return;
    case ctProgressPie:
        DrawProgressPie(ACanvas, TRect(box.Left, box.Top, box.Left + 20, box.Top + 20), g->CellBitmapColor(),
                        g->CellAngle(), false);
        return;
    case ctRangeIndicator:
        InflateRect(R, -FControlLook->ProgressMarginX(), -FControlLook->ProgressMarginY());
        // The cell's number is cut to an integer before the bar is drawn.
        DrawCenteredBar(ACanvas, R, static_cast<int>(CellNumber(this, P.RCol, P.ARow)), g->CellIndex(),
                        g->CellBoolean(), g->CellBitmapColor(), g->CellIconColor());
        return;
    case ctXPProgress: {
        InflateRect(R, -FControlLook->ProgressMarginX(), -FControlLook->ProgressMarginY());
        // The box loses one more pixel on the right and bottom.
        R.Right -= 1;
        R.Bottom -= 1;
        // An empty range has no share to show: 0 %.
        const int span = g->CellErrLen() - g->CellErrFrom();
        const double value = CellNumber(this, P.RCol, P.ARow);
        // CellErrFrom and CellErrLen act as the start and end of the range. For example, a range
        // of 0 to 200 with a value of 50 gives 25 %.
        const int percent =
            span == 0 ? 0 : static_cast<int>(std::lround(std::fabs(value - g->CellErrFrom()) / span * 100));
        // FProgressAppearance must be set, since it is dereferenced without a check.
        const TGridProgressAppearance* a = FProgressAppearance.get();
        TLevelProgressParams lp;
        lp.Level0Color = a->Level0Color();
        lp.Level0ColorTo = a->Level0ColorTo();
        lp.Level1Color = a->Level1Color();
        lp.Level1ColorTo = a->Level1ColorTo();
        lp.Level2Color = a->Level2Color();
        lp.Level2ColorTo = a->Level2ColorTo();
        lp.Level3Color = a->Level3Color();
        lp.Level3ColorTo = a->Level3ColorTo();
        lp.Level1Perc = a->Level1Perc();
        lp.Level2Perc = a->Level2Perc();
        lp.ShowBorder = a->ShowBorder();
        lp.BorderColor = a->BorderColor();
        lp.Stacked = a->Stacked();
        lp.ShowPercentage = a->ShowPercentage();
        lp.CompletionSmooth = a->CompletionSmooth();
        lp.ShowGradient = a->ShowGradient();
        lp.Font = Font();
        lp.CompleteFontColor = a->CompleteFontColor();
        lp.Steps = a->Steps();
        // An uncomplete colour of clNone falls back to the canvas's current brush colour.
        lp.UnCompleteColor = a->UnCompleteColor() != clNone ? a->UnCompleteColor() : ACanvas->Brush()->Color();
        DrawLevelProgress(ACanvas, R, percent, lp);
        return;
    }
    case ctShape:
        // The shape is drawn one pixel narrower and shorter than its laid-out box.
        DrawCellShape(ACanvas, box.Left, box.Top, box.Width() - 1, box.Height() - 1,
                      static_cast<TCellShape>(g->CellAngle()), static_cast<TColor>(g->CellIndex()),
                      g->CellBitmapColor());
        return;
    case ctRating: {
        // Halves count: 2.7 shows two stars and a half.
        const double v = std::trunc(CellNumber(this, P.RCol, P.ARow) * 2) / 2;
        const TColor fillColor = static_cast<TColor>(g->CellIndex());
        // Right to left the stars fill from the right, the half star too.
        for (int i = 0; i < g->CellAngle(); ++i) {
            // Star i starts 18*i pixels in, and its x is mirrored on its own, so right to left the
            // first star stands at the right.
            const int x = placed(TRect(laidOut.Left + 18 * i, 0, laidOut.Left + 18 * i + 16, 0)).Left;
            // Star i is filled when i+1 <= v. With v = 2.5, stars 0 and 1 are filled, and star 2
            // is drawn empty and then gets a half star laid over it.
            DrawCellShape(ACanvas, x, box.Top, 16, 16, csStar, i + 1 > v ? g->CellBitmapColor() : fillColor,
                          i + 1 > v ? g->CellBitmapColor() : fillColor);
            if (i + 1 > v && v > i) {
                // The half star is mirrored inside its own 16-pixel box so its filled half faces
                // the side the stars fill from.
                TMirroredDrawing mirrored(ACanvas, TRect(x, box.Top, x + 16, box.Top + 16), P.Mirrored);
                DrawCellShape(ACanvas, x, box.Top, 16, 16, csHalfStar, fillColor, fillColor);
            }
        }
        return;
    }
    default: return;
    }
}

// Buttons in cells: the face in the control look's button look, a glyph and caption, or the expand arrow.
void TZozIvorovOdor::DrawCellButton(TCanvas* ACanvas, TCellPaintState& P, TCellGraphic* g, TRect B)
{
    const TCellType t = g->CellType();
    bool enabled = true;
    // NoDisabledButtonLook keeps every button in the enabled look, without asking CanModifyCell.
    if (!FControlLook->NoDisabledButtonLook()) CanModifyCell(P.RCol, P.ARow, enabled);
    // The button is hot when the hover position matches the display column and the row.
    const bool hot = FHoverButton.X == P.ACol && FHoverButton.Y == P.ARow;
    // A pressed button (CellBoolean) takes precedence over hot.
    int state = g->CellBoolean() ? bsPressed : hot ? bsHot : bsNormal;
    // Expand buttons never take the disabled look.
    if (!enabled && t != ctExpand) state = bsDisabled;
    if (t == ctExpand) B = ExpandButtonBox(P.R);
    // The mouse finds the button by its offset in the cell.
    g->SetCellValue(static_cast<double>(((B.Top - P.R.Top) << 16) | ((B.Left - P.R.Left) & 0xFFFF)));
    const int look = CellButtonLook(FControlLook.get(), FFlat, FTones);
    // Without a window handle the face is drawn with a default HWND.
    DrawButtonFace(ACanvas, HandleAllocated() ? Handle() : HWND(), B, look, state, FTones);
    // A pressed button moves its arrow, glyph and caption one pixel right and down.
    const int shift = state == bsPressed ? 1 : 0;
    if (t == ctExpand) {
        ACanvas->Pen()->SetColor(clBlack);
        ACanvas->Pen()->SetWidth(1);
        const int r = B.Right + shift, top = B.Top + shift;
        // The cell counts as expanded only when CellVar holds a nonzero int64; any other content
        // draws it collapsed.
        const bool expanded = std::holds_alternative<int64_t>(g->CellVar()) && std::get<int64_t>(g->CellVar()) != 0;
        // Expanded draws a caret pointing up (its middle point is highest); collapsed draws one
        // pointing down.
        if (expanded)
            ACanvas->Polyline({TPoint(r - 10, top + 8), TPoint(r - 7, top + 5), TPoint(r - 3, top + 9)});
        else
            ACanvas->Polyline({TPoint(r - 10, top + 5), TPoint(r - 7, top + 8), TPoint(r - 3, top + 4)});
        return;
    }
    TRect text = B;
    OffsetRect(text, shift, shift);
    if (t == ctBitButton) {
        if (auto* glyph = dynamic_cast<TBitmap*>(g->CellBitmap()); glyph && !glyph->Empty()) {
            // The glyph is centred vertically; a glyph taller than the button gets a gap of 3
            // instead. For example, a 20-pixel button with a 16-pixel glyph gives a gap of 2.
            int gap = (B.Height() - glyph->Height()) / 2;
            if (gap < 1) gap = 3;
            // With a caption, or a glyph wider than the button, the glyph sits 3 pixels from the
            // left and the caption starts after it. Otherwise the glyph is centred alone.
            if (glyph->Width() > B.Width() || !g->CellText().empty()) {
                DrawTransparentCopy(ACanvas, B.Left + 3 + shift, B.Top + gap + shift, glyph);
                text.Left += glyph->Width() + 4;
            } else {
                DrawTransparentCopy(ACanvas, B.Left + (B.Width() - glyph->Width()) / 2 + shift, B.Top + gap + shift,
                                    glyph);
            }
        }
    }
    if (g->CellText().empty()) return;
    text.Left += 1;
    ACanvas->Brush()->SetColor(clBtnFace);
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->SetBkMode(TRANSPARENT);
    // In the tones look the caption colour follows the tone for the state; other looks use the
    // system button text colours.
    if (look == blTones) {
        const TColorTone& tone = state == bsHot       ? FTones.Hover
                                 : state == bsPressed ? FTones.Selected
                                 : state == bsDisabled ? FTones.Disabled
                                                       : FTones.Background;
        ACanvas->Font()->SetColor(tone.TextColor);
    } else {
        ACanvas->Font()->SetColor(state == bsDisabled ? clGrayText : clBtnText);
    }
    unsigned flags = DT_END_ELLIPSIS | DT_VCENTER | DT_CENTER | DT_NOPREFIX;
    // A caption containing a carriage return wraps into lines; any other caption stays on one line
    // and ends in an ellipsis when it is too long.
    flags |= g->CellText().find('\r') != std::string::npos ? DT_WORDBREAK : DT_SINGLELINE;
    ACanvas->DrawText(g->CellText(), text, flags);
    // The brush style is set back to solid after the clear style used for the caption.
    ACanvas->Brush()->SetStyle(bsSolid);
}

// Text turned by the cell's angle, placed by the cell's alignment inside the cell and clipped to it.
void TZozIvorovOdor::DrawRotatedText(TCanvas* ACanvas, TCellPaintState& P, const TRect& R)
{
    std::string text = GetFormattedCell(P.RCol, P.ARow);
    const int angle = P.Graphic->CellAngle();
    TRect r = R;
    InflateRect(r, -2, -2);
    // Extents of the upright text, as Windows measures them with the unturned font.
    const int cx = ACanvas->TextWidth(text), cy = ACanvas->TextHeight(text);
    const double a = angle * M_PI / 180.0;
    // A to D are the projections of the text's height and width on the two axes, each cut to an
    // integer before taking the absolute value. For example, at 90 degrees A = 0, B = cx, C = cy
    // and D = 0.
    const int A = std::abs(static_cast<int>(std::cos(a) * cy)), B = std::abs(static_cast<int>(std::sin(a) * cx));
    const int C = std::abs(static_cast<int>(std::sin(a) * cy)), D = std::abs(static_cast<int>(std::cos(a) * cx));
    TRect t = r;
    AlignRotatedText(t, static_cast<int>(P.HA), static_cast<int>(P.VA), A, B, C, D, angle);
    const int oldOrientation = ACanvas->Font()->Orientation();
    // The font's orientation is in tenths of a degree, so 45 degrees becomes 450.
    ACanvas->Font()->SetOrientation(angle * 10);
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->SetBkMode(TRANSPARENT);
    // Clipped to the cell: a long turned text does not run into its neighbours.
    const int level = ACanvas->SaveDC();
    ACanvas->IntersectClipRect(r.Left, r.Top, r.Right, r.Bottom);
    ACanvas->TextOut(t.Left, t.Top, text);
    ACanvas->RestoreDC(level);
    // The previous orientation is restored so cells painted later with the same font are not
    // turned.
    ACanvas->Font()->SetOrientation(oldOrientation);
    ACanvas->Brush()->SetStyle(bsSolid);
    // A turned header keeps its sort mark.
    const bool sortColumn = P.RCol == FSortSettings->Column() || FSortIndexes->FindIndex(P.RCol) >= 0;
    // A column at position 0 in the sort index list, or one absent from it (-1), always shows its
    // mark; the others show one only when IndexShow is set.
    if (IsSortIndicatorRow(P.RCol, P.ARow) && sortColumn && FixedRows() > 0 &&
        (P.ACol >= FixedCols() || FSortSettings->FixedCols()) &&
        (FSortIndexes->FindIndex(P.RCol) < 1 || FSortSettings->IndexShow()))
        DrawSortIndicator(ACanvas, P.RCol, R.Top + 8, MirroredInCell(R.Right - 10, R, UseRightToLeftAlignment()));
}

// ---- Nodes

void TZozIvorovOdor::DrawNodeGlyph(TCanvas* ACanvas, TCellPaintState& P, TRect R)
{
    // Laid out left to right from the client's left edge; a right-to-left grid shows it mirrored, where its
    // column 0 stands and where IsOnNodeGlyph looks for it.
    const TMirror m = MirrorOf(this);
    // R is brought into the left-to-right frame the steps below work in; each drawn x goes back
    // through m when it is drawn.
    R = m.Rect(R);
    const auto vline = [&](int x, int y1, int y2) {
        ACanvas->MoveTo(m.X(x), y1);
        ACanvas->LineTo(m.X(x), y2);
    };
    // The left edge of a w pixels wide picture whose left-to-right place starts at x.
    const auto at = [&](int x, int w) { return m.Rect(TRect(x, 0, x + w, 0)).Left; };
    const TCellNode* node = FCellNode.get();
    const int indent = node->NodeIndent();
    const int own = NodeIndent(P.ARow);
    // The tree line sits at the row's indent minus one level. For example, an own indent of 40 and
    // a level indent of 20 put R.Left at 20 and the line at 32.
    R.Left = own - indent;
    if (node->ShowTree() && P.ARow >= FixedRows()) {
        ACanvas->Pen()->SetColor(node->TreeColor());
        ACanvas->Pen()->SetWidth(1);
        const int x = R.Left + indent / 2 + 2;
        const bool collapsed = P.Graphic->CellBoolean();
        // The line runs down from the middle when the next row is indented, unless this node is
        // collapsed and the next row is shallower than this one.
        if (P.ARow + 1 < RowCount() && NodeIndent(P.ARow + 1) > 0 && !(collapsed && NodeIndent(P.ARow + 1) < own))
            vline(x, (R.Top + R.Bottom) / 2, R.Bottom);
        // A short 6-pixel line joins the top when the row above is at least as deep as this one.
        if (P.ARow > 0 && NodeIndent(P.ARow - 1) >= own) vline(x, R.Top, R.Top + 6);
    }
    // The glyph area starts half a level plus 4 pixels left of the row's indent. For example, 40 -
    // 10 - 4 gives 26.
    R.Left = own - indent / 2 - 4;
    const bool collapsed = P.Graphic->CellBoolean();
    switch (node->NodeType()) {
    case cnLeaf:
        // The leaf picture is centred vertically as 12 pixels high.
        DrawLeafNodePicture(ACanvas, at(R.Left, LeafNodePictureWidth), R.Top + (R.Height() - 12) / 2, collapsed);
        return;
    case cnXP:
        DrawXPNodePicture(ACanvas, at(R.Left + 4, XPNodePictureWidth), R.Top + (R.Height() - 10) / 2, collapsed);
        return;
    case cnGlyph:
        // The glyph kind needs both glyphs; when either one is empty, it falls through to the
        // plain edge box below.
        if (!node->ExpandGlyph()->Empty() && !node->ContractGlyph()->Empty()) {
            const TBitmap* glyph = collapsed ? node->ContractGlyph() : node->ExpandGlyph();
            const int y = R.Top + (R.Height() - node->ContractGlyph()->Height()) / 2;
            DrawTransparentCopy(ACanvas, at(R.Left, glyph->Width()), y, glyph);
            return;
        }
        break;
    // The 3D kind fills the area with the node colour and then also gets the edge box below.
    case cn3D: FillRectColor(ACanvas, m.Rect(R), node->Color()); break;
    default: break;
    }
    // The 8-pixel box is centred vertically; a row shorter than 8 pixels puts it at the row's top.
    const int y = R.Top + std::max(0, R.Height() - 8) / 2;
    if (node->NodeType() == cnFlat) {
        // The plus and minus are symmetric: mirrored, only the box moves.
        const int x = at(R.Left + 4, 9);
        ACanvas->Pen()->SetColor(node->NodeColor());
        ACanvas->Brush()->SetColor(node->Color());
        // The box is 9 by 9 with a minus across it, and the vertical stroke that makes a plus is
        // added when the node is collapsed.
        ACanvas->Rectangle(x, y, x + 9, y + 9);
        ACanvas->MoveTo(x + 2, y + 4);
        ACanvas->LineTo(x + 7, y + 4);
        if (collapsed) {
            ACanvas->MoveTo(x + 4, y + 2);
            ACanvas->LineTo(x + 4, y + 7);
        }
    } else {
        // The remaining kinds draw an 8 by 8 edge, raised when collapsed and sunken when expanded.
        TRect b = m.Rect(TRect(R.Left + 4, y, R.Left + 12, y + 8));
        ACanvas->DrawEdge(b, collapsed ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT | BF_SOFT);
    }
}

// Tree lines beside the rows of a node: this row's own branch and the lines of every enclosing level, laid out
// left to right and mirrored in a right-to-left grid as the node glyphs are.
void TZozIvorovOdor::DrawNodeLines(TCanvas* ACanvas, TCellPaintState& P)
{
    // Lines are drawn only in column 0 of non-fixed rows, and only when the grid has nodes with
    // the tree shown.
    if (P.RCol != 0 || P.ARow < FixedRows() || !HasNodes() || !FCellNode->ShowTree()) return;
    // Node rows get their lines from DrawNodeGlyph. Rows without cell properties have no level, so
    // they draw nothing.
    if (IsNode(P.ARow) || !HasCellProperties(0, P.ARow)) return;
    const int level = GetCellProperties(0, P.ARow)->NodeLevel();
    const int indent = FCellNode->NodeIndent();
    ACanvas->Pen()->SetColor(FCellNode->TreeColor());
    ACanvas->Pen()->SetWidth(1);
    const TMirror m = MirrorOf(this);
    TRect r = m.Rect(P.R);
    r.Left = NodeIndent(P.ARow);
    // The branch line stands half a level left of this row's indent. For example, an indent of 20
    // and a NodeIndent of 60 give x = 52.
    const int x = r.Left + indent / 2 - indent + 2;
    const int mid = (r.Top + r.Bottom) / 2;
    const auto line = [ACanvas, &m](int x1, int y1, int x2, int y2) {
        ACanvas->MoveTo(m.X(x1), y1);
        ACanvas->LineTo(m.X(x2), y2);
    };
    // ShowTreeFull runs the horizontal stub to the cell's right edge instead of 4 pixels past the
    // indent.
    if (level > 0) line(x, mid, FCellNode->ShowTreeFull() ? r.Right : r.Left + 4, mid);
    // Where the row sits in its block: the last of its branch (1), or followed by a row as deep (2).
    const int last = RowCount() - FFixedFooters - 1;
    const int nextLevel = P.ARow + 1 < RowCount() && HasCellProperties(0, P.ARow + 1)
                              ? GetCellProperties(0, P.ARow + 1)->NodeLevel()
                              : 0;
    // For example, a row followed by a row of the same or a deeper level gets type 2; a row
    // followed by a shallower row, or the last row, gets type 1.
    const int spanType = P.ARow < last && nextLevel >= level ? 2 : 1;
    // Type 2 runs 4 pixels past the bottom so the line joins the row below; type 1 stops at the
    // middle.
    line(x, r.Top, x, spanType == 1 ? mid : r.Bottom + 4);
    for (int i = 1; i <= level; ++i) {
        // Each enclosing level draws its own line one indent further left.
        const int xi = x - indent * i;
        // On the last row every level's line ends at the middle and turns right toward the next
        // inner level.
        if (P.ARow == last) {
            line(xi, r.Top, xi, mid);
            if (i < level) line(xi, mid, x + indent - indent * i, mid);
        } else if (nextLevel != 0) {
            line(xi, r.Top, xi, r.Bottom + 4);
        } else {
            line(xi, r.Top, xi, mid);
            if (i < level) line(xi, mid, x + indent - indent * i, mid);
        }
    }
    // The pen style is set back to solid when the lines are done.
    ACanvas->Pen()->SetStyle(psSolid);
}

// ---- Check boxes and radio buttons

void TZozIvorovOdor::DrawCheck(TCanvas* ACanvas, const TRect& R, bool Checked, bool Grayed, bool Enabled)
{
    // Either flag makes every check box draw in the enabled look.
    if (FControlLook->NoDisabledCheckRadioLook() || FControlLook->CheckAlwaysActive()) Enabled = true;
    TControlLook::TControlStyle style = FControlLook->ControlStyle();
    // Without a theme engine the themed look is the classic one.
    if (style == TControlLook::csTheme) style = TControlLook::csClassic;
    const int s = FControlLook->CheckSize();
    switch (style) {
    case TControlLook::csGlyph: {
        TBitmap* glyph = Checked ? FControlLook->CheckedGlyph() : FControlLook->UnCheckedGlyph();
        // The glyph style draws only the checked or unchecked glyph; grayed and enabled have no
        // effect, and an empty glyph draws nothing.
        if (glyph && !glyph->Empty()) DrawTransparentCopy(ACanvas, R.Left, R.Top, glyph);
        return;
    }
    case TControlLook::csWinXP: DrawXPCheckPicture(ACanvas, R.Left, R.Top, Checked, Enabled); return;
    case TControlLook::csQex: DrawQexCheckPicture(ACanvas, R.Left, R.Top, Checked, Enabled); return;
    case TControlLook::csBorland: {
        // The Borland box is s pixels square, with a highlight on the top and left edges and a
        // shadow on the bottom and right.
        const int l = R.Left, t = R.Top, r = R.Left + s, b = R.Top + s;
        ACanvas->Brush()->SetColor(Enabled ? clBtnFace : clBtnShadow);
        ACanvas->Pen()->SetColor(ACanvas->Brush()->Color());
        ACanvas->Rectangle(l, t, r, b);
        ACanvas->Pen()->SetColor(clBtnHighlight);
        ACanvas->Polyline({TPoint(l, b - 1), TPoint(l, t), TPoint(r - 1, t)});
        ACanvas->Pen()->SetColor(clBtnShadow);
        ACanvas->Polyline({TPoint(r - 1, t), TPoint(r - 1, b - 1), TPoint(l, b - 1)});
        // The check mark is built from pairs of adjacent lines, which makes it two pixels thick.
        if (Checked) {
            ACanvas->Pen()->SetColor(Enabled ? FControlLook->Color() : TColor(0x808080));
            ACanvas->MoveTo(l + 2, t + s / 2);
            ACanvas->LineTo(l + 2, b - 2);
            ACanvas->MoveTo(l + 3, t - 1 + s / 2);
            ACanvas->LineTo(l + 3, b - 3);
            ACanvas->MoveTo(l + 2, b - 2);
            ACanvas->LineTo(r - 2, t + 2);
            ACanvas->MoveTo(l + 3, b - 2);
            ACanvas->LineTo(r - 1, t + 2);
        }
        return;
    }
    default: {
        // Classic and flat boxes, plus themed ones mapped to classic, are drawn as the platform
        // frame control; grayed adds three-state together with checked.
        TRect box(R.Left, R.Top, R.Left + s, R.Top + s);
        unsigned state = DFCS_BUTTONCHECK;
        if (Checked) state |= DFCS_CHECKED;
        if (Grayed) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
        if (style == TControlLook::csFlat) state |= DFCS_FLAT;
        if (!Enabled) state |= DFCS_INACTIVE;
        ACanvas->DrawFrameControl(box, DFC_BUTTON, state);
    }
    }
}

void TZozIvorovOdor::DrawRadioGroup(TCanvas* Canvas, TRect R, int Count, int Index, bool Horizontal, bool Disabled,
                                    const TStringList* Strings, bool Selected, int ACol, int ARow,
                                    TControlLook::TControlStyle Style, double Scale, bool Reverse)
{
    // Either flag makes every radio button draw in the enabled look.
    if (FControlLook->NoDisabledCheckRadioLook() || FControlLook->RadioAlwaysActive()) Disabled = false;
    // The transparent background mode stays set even when there are no items.
    Canvas->SetBkMode(TRANSPARENT);
    if (Count <= 0) return;
    if (Style == TControlLook::csTheme) Style = TControlLook::csClassic;
    // The cell text is read only when Index is -1, since only then do items match by text.
    const std::string cellText = Index == -1 ? GetCellEx(ACol, ARow) : std::string();
    if (Selected && FShowSel && FSelectionTextColor != clNone) Canvas->Font()->SetColor(FSelectionTextColor);
    const int radio = FControlLook->RadioSize();
    const bool pictureCells = RadioHasPictureCells(Style);
    // Picture-cell rows are at least 16 pixels tall, to fit the 16-pixel pictures.
    const int lineHeight = pictureCells ? std::max(16, Canvas->TextHeight("gh")) : Canvas->TextHeight("gh");
    // textWidths sums the widths of the texts drawn so far; horizontal items move right by that
    // amount.
    int textWidths = 0;
    Canvas->Brush()->SetStyle(bsClear);
    for (int r = 1; r <= Count; ++r) {
        const bool hasText = Strings && Strings->Count() >= r;
        const std::string text = hasText ? (*Strings)[r - 1] : std::string();
        // An item is checked when it is at position Index, or when Index is -1 and its text equals
        // the cell text.
        const bool checked = (Index == -1 && hasText && text == cellText) || r == Index + 1;
        int x, y, textX, textY;
        // Reverse lists the items bottom-up. For example, with a Count of 3, item 1 goes on row 2.
        const int row = Reverse ? Count - r : r - 1;
        if (!pictureCells) {
            // The frame size is scaled, and the flat style is 2 pixels larger.
            const int size = static_cast<int>((Style == TControlLook::csFlat ? radio + 2 : radio) * Scale);
            if (Horizontal) {
                // For example, with a radio size of 13 and 40 pixels of text before it, item 2
                // starts at R.Left + 13 + 40 + 2.
                x = (r - 1) * radio + textWidths + R.Left + 2;
                y = R.Top + (R.Height() - size) / 2;
                textX = x + static_cast<int>(radio * Scale);
                textY = y - 2;
            } else {
                // With strings, the items stack in a column at the left, one line each; without
                // strings, the single button is centred in the cell.
                x = Strings ? R.Left + 2 : R.Left + (R.Width() - size) / 2;
                y = Strings ? R.Top + lineHeight * row + 2 : R.Top + (R.Height() - size) / 2;
                textX = x + static_cast<int>((radio + 4) * Scale);
                textY = y - 2;
            }
            TRect box(x, y, x + size, y + size);
            unsigned state = DFCS_BUTTONRADIO;
            if (Style == TControlLook::csFlat) state |= DFCS_FLAT;
            if (Disabled) state |= DFCS_INACTIVE;
            if (checked) state |= DFCS_CHECKED;
            Canvas->DrawFrameControl(box, DFC_BUTTON, state);
        } else {
            if (Horizontal) {
                // Picture cells advance 16 pixels per item plus the text before them, so item 1
                // starts at R.Left + 2.
                x = R.Left + textWidths + 16 * r - 14;
                y = R.Top + (R.Height() - 16) / 2;
                textX = x + 16;
            } else {
                x = R.Left + 2;
                y = R.Top + lineHeight * row;
                textX = R.Left + 20;
            }
            // The text is centred vertically on the 16-pixel picture cell.
            textY = y + (16 - Canvas->TextHeight("gh")) / 2;
            switch (Style) {
            case TControlLook::csBorland: {
                Canvas->Pen()->SetWidth(1);
                Canvas->Brush()->SetStyle(bsSolid);
                Canvas->Brush()->SetColor(clBtnFace);
                Canvas->Pen()->SetColor(clBtnFace);
                // The Borland button is a diamond 12 pixels across. Its top-left and bottom-right
                // halves swap the white and grey edges when checked, and a small diamond in the
                // look's colour marks the checked item.
                Canvas->Polygon({TPoint(x + 2, y + 8), TPoint(x + 8, y + 2), TPoint(x + 14, y + 8), TPoint(x + 8, y + 14)});
                Canvas->Pen()->SetColor(checked ? TColor(0x808080) : clWhite);
                Canvas->Polyline({TPoint(x + 2, y + 8), TPoint(x + 8, y + 2), TPoint(x + 14, y + 8)});
                Canvas->Pen()->SetColor(checked ? clWhite : TColor(0x808080));
                Canvas->Polyline({TPoint(x + 14, y + 8), TPoint(x + 8, y + 14), TPoint(x + 2, y + 8)});
                if (checked) {
                    Canvas->Brush()->SetColor(FControlLook->Color());
                    Canvas->Pen()->SetColor(FControlLook->Color());
                    Canvas->Polygon({TPoint(x + 6, y + 8), TPoint(x + 8, y + 6), TPoint(x + 10, y + 8),
                                     TPoint(x + 8, y + 10)});
                }
                Canvas->Brush()->SetStyle(bsClear);
                break;
            }
            case TControlLook::csWinXP: DrawXPRadioPicture(Canvas, x, y, checked, !Disabled); break;
            case TControlLook::csQex: DrawQexRadioPicture(Canvas, x, y, checked, !Disabled); break;
            case TControlLook::csGlyph: {
                TBitmap* glyph = checked ? FControlLook->RadioOnGlyph() : FControlLook->RadioOffGlyph();
                if (glyph && !glyph->Empty()) DrawTransparentCopy(Canvas, x, y, glyph);
                break;
            }
            default: break;
            }
            // The Borland style keeps the text position set above; the other picture styles move
            // the text 2 pixels further right and 1 pixel down.
            if (Style != TControlLook::csBorland) {
                textX = R.Left + (Horizontal ? textWidths + 16 * r + 2 : 18);
                textY += 1;
            }
            Canvas->Brush()->SetStyle(bsClear);
        }
        if (hasText) {
            Canvas->TextOut(textX, textY, text);
            // Only items that draw text add to the running width, so items without text do not
            // push later ones right.
            textWidths += Canvas->TextWidth(text);
        }
    }
    // The brush style is set back to solid after the clear style used for the item texts.
    Canvas->Brush()->SetStyle(bsSolid);
}
