/*
 * Describes what one grid cell shows besides text. FCellType picks the kind, and the other fields
 * change meaning with it: FCellBitmap holds a bitmap, picture, file picture, glyph, image index
 * list or interface object; FCellIndex an image index, picture padding or packed button size;
 * FCellAngle a stretch mode, rotation or own-glyph flag. Each setter calls SetKind for type and
 * alignment, then fills the fields its kind reads. The destructor frees by kind and FCellCreated,
 * and GetPictureSize turns a picture's size and stretch mode into the drawn size.
 */
#include "grid/data/CellGraphic.h"

#include "grid/base/FilePicture.h"
#include "grid/base/GridLists.h"
#include "grid/dropdown/DropDownDraw.h"

#include <algorithm>

TCellGraphic::~TCellGraphic()
{
    // The first group of kinds frees its object only when FCellCreated says the graphic made it;
    // image lists and balloons always free it.
    switch (FCellType) {
    case ctBitmap:
    case ctRadio:
    case ctPicture:
    case ctFilePicture:
    case ctBitButton:
        if (FCellCreated)
            delete FCellBitmap;
        break;
    case ctImages:
    case ctBalloon:
        delete FCellBitmap;
        break;
    case ctIcon:
        if (FCellCreated)
            delete FCellIcon;
        break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctRadioButton:
        if (FCellAngle == 1)  // a glyph of its own
            delete FCellBitmap;
        break;
    default:
        break;
    }
}

void TCellGraphic::Assign(const TPersistent* source)
{
    // Anything that is not a TCellGraphic goes to the base Assign.
    auto* other = dynamic_cast<const TCellGraphic*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    if (other == this)
        return;
    FCellType = other->FCellType;
    FCellVAlign = other->FCellVAlign;
    FCellHAlign = other->FCellHAlign;
    FCellIndex = other->FCellIndex;
    FCellTransparent = other->FCellTransparent;
    FCellValue = other->FCellValue;
    FCellAngle = other->FCellAngle;
    FCellBoolean = other->FCellBoolean;
    FCellErrFrom = other->FCellErrFrom;
    FCellErrLen = other->FCellErrLen;
    FCellText = other->FCellText;
    // CellCreated stays: it says whether this graphic owns its own CellBitmap, which is not copied.
    FCellCheckBoxState = other->FCellCheckBoxState;
    FCellBitmapColor = other->FCellBitmapColor;
    FCellIconColor = other->FCellIconColor;
}

void TCellGraphic::SetKind(TCellType kind, TCellHAlign hal, TCellVAlign val)
{
    FCellType = kind;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TCellGraphic::SetInterfacedCell(TPersistent* AObject)
{
    FCellType = ctInterface;
    FCellBitmap = AObject;
}

void TCellGraphic::SetBitmap(TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val)
{
    SetKind(ctBitmap, hal, val);
    FCellBitmap = ABmp;
    FCellTransparent = Transparent;
}

void TCellGraphic::SetIcon(TIcon* aicon, TCellHAlign hal, TCellVAlign val)
{
    SetKind(ctIcon, hal, val);
    FCellIcon = aicon;
}

void TCellGraphic::SetImageIdx(int idx, TCellHAlign hal, TCellVAlign val)
{
    SetKind(ctImageList, hal, val);
    FCellIndex = idx;
}

void TCellGraphic::SetDataImage(int idx, TCellHAlign hal, TCellVAlign val)
{
    SetKind(ctDataImage, hal, val);
    FCellIndex = idx;
}

void TCellGraphic::SetMultiImage(int Col, int Row, int dir, TCellHAlign hal, TCellVAlign val,
                                 TImageChangeEvent Notifier)
{
    SetKind(ctImages, hal, val);
    // FCellBoolean records whether dir is 0.
    FCellBoolean = dir == 0;
    auto* images = new TIntList(Col, Row);  // freed by the destructor: an image list graphic always owns it
    images->OnChange = std::move(Notifier);
    FCellBitmap = images;
    FCellCreated = true;
}

void TCellGraphic::SetPicture(TPicture* APicture, bool Transparent, TStretchMode StretchMode, int padding,
                              TCellHAlign hal, TCellVAlign val)
{
    SetKind(ctPicture, hal, val);
    FCellBitmap = APicture;
    FCellTransparent = Transparent;
    // FCellAngle holds the stretch mode and FCellIndex the padding that GetPictureSize takes off
    // the cell size.
    FCellAngle = StretchMode;
    FCellIndex = padding;
}

void TCellGraphic::SetFilePicture(TFilePicture* APicture, bool Transparent, TStretchMode StretchMode, int padding,
                                  TCellHAlign hal, TCellVAlign val)
{
    // SetPicture fills the shared fields, then the file picture kind and object replace its own.
    SetPicture(nullptr, Transparent, StretchMode, padding, hal, val);
    FCellType = ctFilePicture;
    FCellBitmap = APicture;
}

void TCellGraphic::SetCheckBox(bool Value, bool Data, bool Flat, TCellHAlign hal, TCellVAlign val)
{
    SetKind(Data ? ctDataCheckBox : ctCheckBox, hal, val);
    // FCellAngle 0 marks no glyph of its own, so the destructor leaves FCellBitmap alone.
    FCellAngle = 0;
    FCellBoolean = Value;
    FCellTransparent = Flat;
}

void TCellGraphic::SetCheckBox(TCheckBoxState Value, bool Flat, TCellHAlign hal, TCellVAlign val)
{
    SetKind(ctTriStateCheckBox, hal, val);
    FCellCheckBoxState = Value;
    FCellBoolean = false;
    FCellTransparent = Flat;
}

void TCellGraphic::SetRadioButton(bool Value, bool Flat, TCellHAlign hal, TCellVAlign val)
{
    SetKind(ctRadioButton, hal, val);
    FCellAngle = 0;
    FCellBoolean = Value;
    FCellTransparent = Flat;
}

void TCellGraphic::SetButton(int bw, int bh, const std::string& caption, TCellHAlign hal, TCellVAlign val)
{
    SetKind(ctButton, hal, val);
    // Height in the upper 16 bits, width in the lower: bw 60 and bh 20 give 20 × 65536 + 60 =
    // 1310780.
    FCellIndex = static_cast<int>((static_cast<uint32_t>(bh) << 16) | (static_cast<uint32_t>(bw) & 0xFFFF));
    FCellBoolean = false;
    FCellText = caption;
}

void TCellGraphic::SetBitButton(int bw, int bh, const std::string& caption, TBitmap* Glyph, TCellHAlign hal,
                                TCellVAlign val)
{
    SetButton(bw, bh, caption, hal, val);
    FCellType = ctBitButton;
    FCellBitmap = Glyph;
}

void TCellGraphic::SetAngle(int16_t AAngle)
{
    int angle = AAngle;
    // Brings the angle into 0..360: -90 becomes 270, 450 becomes 90, and 360 stays 360.
    while (angle < 0)
        angle += 360;
    while (angle > 360)
        angle -= 360;
    FCellType = ctRotated;
    FCellAngle = angle;
}

TPoint TCellGraphic::GetPictureSize(int cw, int rh, bool) const
{
    int w = 0, h = 0;
    // The object is read only when its type matches the kind; any other kind or object gives (0,
    // 0).
    if (const auto* picture = FCellType == ctPicture ? dynamic_cast<const TPicture*>(FCellBitmap) : nullptr) {
        w = picture->Width();
        h = picture->Height();
    } else if (const auto* file = FCellType == ctFilePicture ? dynamic_cast<const TFilePicture*>(FCellBitmap)
                                                             : nullptr) {
        // The size read when the file name was set.
        w = file->Width();
        h = file->Height();
    } else {
        return TPoint(0, 0);
    }
    // Padding comes off each dimension once.
    cw -= FCellIndex;
    rh -= FCellIndex;
    // Scale factors as exact fractions: fx = cw / w, fy = rh / h, 1 for an empty side.
    const int64_t fxNum = w > 0 ? cw : 1, fxDen = w > 0 ? w : 1;
    const int64_t fyNum = h > 0 ? rh : 1, fyDen = h > 0 ? h : 1;
    auto byAspect = [&](int64_t xNum, int64_t xDen, int64_t yNum, int64_t yDen) {
        // Cross-multiplied so the compare needs no division, and the smaller factor wins. A 200 by
        // 100 picture in a 100 by 80 cell has fx 1/2 below fy 4/5, so the width fills and the
        // height is RoundDivEven(100 × 100, 200) = 50, giving (100, 50).
        if (xNum * yDen >= yNum * xDen)  // fx >= fy
            return TPoint(static_cast<int>(RoundDivEven(w * yNum, yDen)), rh);
        return TPoint(cw, static_cast<int>(RoundDivEven(h * xNum, xDen)));
    };
    switch (FCellAngle) {
    case Stretch:
        return TPoint(cw, rh);
    case StretchWithAspectRatio:
        return byAspect(fxNum, fxDen, fyNum, fyDen);
    case Shrink:
        // Shrink keeps the natural size when it fits and otherwise fills the cell, ignoring
        // aspect.
        return cw >= w && rh >= h ? TPoint(w, h) : TPoint(cw, rh);
    case ShrinkWithAspectRatio: {
        if (cw >= w && rh >= h)
            return TPoint(w, h);
        // Capping each factor at 1 keeps the side that fits from growing: a 50 by 200 picture in a
        // 100 by 100 cell has fx 2, capped to 1, and fy 1/2, giving (RoundDivEven(50 × 100, 200),
        // 100) = (25, 100).
        const bool xCapped = fxNum > fxDen, yCapped = fyNum > fyDen;  // each factor at most 1
        return byAspect(xCapped ? 1 : fxNum, xCapped ? 1 : fxDen, yCapped ? 1 : fyNum, yCapped ? 1 : fyDen);
    }
    default:
        // Any other mode draws the picture at its natural size.
        return TPoint(w, h);
    }
}
