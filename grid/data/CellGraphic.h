#pragma once
// What a cell carries besides its text: a bitmap, an icon, an image, a check box, a radio group, a button,
// a picture, a node glyph... CellType says which. The grid owns every cell graphic it creates (as the graphic
// object of the cell's properties); a graphic owns the object it refers to only as its destructor says.
#include "grid/base/GridTypes.h"
#include "platform/graphics/Graphics.h"
#include "platform/ui/StdCtrls.h"

#include <cstdint>
#include <string>
#include <variant>

// Ordinals are fixed: the grid tests ranges and sets of them.
enum TCellType {
    ctBitmap, ctIcon, ctNone, ctImageList, ctCheckBox, ctDataCheckBox, ctRotated, ctDataImage, ctNode, ctRadio,
    ctEmpty, ctImages, ctPicture, ctFilePicture, ctValue, ctProgress, ctComment, ctButton, ctBitButton,
    ctVirtCheckBox, ctRowCheckBox, ctProgressPie, ctSummary, ctRangeIndicator, ctXPProgress, ctInterface,
    ctScrollbar, ctRadioButton, ctBalloon, ctShape, ctRating, ctTriStateCheckBox, ctExpand
};
// The check boxes, whose click toggles a state. The two variants are for the rules that leave out the tri-state
// box (sorting by check state) or count the radio button of a column among them (statistics, layout, printing).
inline bool IsCheckKind(TCellType t)
{
    return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox ||
           t == ctTriStateCheckBox;
}
inline bool IsTwoStateCheckKind(TCellType t) { return IsCheckKind(t) && t != ctTriStateCheckBox; }
inline bool IsCheckOrRadioButtonKind(TCellType t) { return IsCheckKind(t) || t == ctRadioButton; }
enum TCellHAlign { haLeft, haRight, haCenter, haBeforeText, haAfterText, haFull };
enum TCellVAlign { vaTop, vaBottom, vaCenter, vaUnderText, vaAboveText, vaFull };
enum TStretchMode { noStretch, Stretch, StretchWithAspectRatio, Shrink, ShrinkWithAspectRatio };
enum TBalloonIcon { biNone, biInfo, biWarning, biError };
// A cell scroll bar's page size and range.
struct TScrollProp {
    int PageSize = 0;
    int Range = 0;
    bool operator==(const TScrollProp&) const = default;
};

class TFilePicture;

// What an object placed in a ctInterface cell offers the grid: its preferred size (0: as large as the cell) and
// its drawing into the cell's rectangle.
class IGridCellGraphic {
public:
    virtual ~IGridCellGraphic() = default;
    virtual int CellWidth() const = 0;
    virtual int CellHeight() const = 0;
    virtual void Draw(TCanvas* Canvas, const TRect& R, int ACol, int ARow, bool Selected) = 0;
    // Drawn before the cell text, under it, rather than over it.
    virtual bool PaintBeforeText() const { return false; }
};

// A free value a kind may keep beside its fields (a node's origin column, for one).
using TCellVar = std::variant<std::monostate, int64_t, double, std::string>;

class TCellGraphic : public TPersistent {
public:
    TCellGraphic() = default;
    ~TCellGraphic() override;
    TCellGraphic(const TCellGraphic&) = delete;
    TCellGraphic& operator=(const TCellGraphic&) = delete;

    TCellType CellType() const { return FCellType; }
    void SetCellType(TCellType value) { FCellType = value; }
    // The object the kind needs: a TBitmap, a TPicture, a radio group's items, an interfaced object...
    TObject* CellBitmap() const { return FCellBitmap; }
    void SetCellBitmap(TObject* value) { FCellBitmap = value; }
    TIcon* CellIcon() const { return FCellIcon; }
    void SetCellIcon(TIcon* value) { FCellIcon = value; }
    TCellVAlign CellVAlign() const { return FCellVAlign; }
    void SetCellVAlign(TCellVAlign value) { FCellVAlign = value; }
    TCellHAlign CellHAlign() const { return FCellHAlign; }
    void SetCellHAlign(TCellHAlign value) { FCellHAlign = value; }
    // Image index, picture padding, or a button's size as (height << 16) | width.
    int CellIndex() const { return FCellIndex; }
    void SetCellIndex(int value) { FCellIndex = value; }
    // Transparent drawing; for check boxes and radio buttons the flat look.
    bool CellTransparent() const { return FCellTransparent; }
    void SetCellTransparent(bool value) { FCellTransparent = value; }
    // The graphic owns CellBitmap or CellIcon (see the destructor).
    bool CellCreated() const { return FCellCreated; }
    void SetCellCreated(bool value) { FCellCreated = value; }
    // Checked, pushed, or for multi-image cells side by side.
    bool CellBoolean() const { return FCellBoolean; }
    void SetCellBoolean(bool value) { FCellBoolean = value; }
    // Rotation, stretch mode, rating, or 1 when a check box or radio button owns its glyph.
    int CellAngle() const { return FCellAngle; }
    void SetCellAngle(int value) { FCellAngle = value; }
    double CellValue() const { return FCellValue; }
    void SetCellValue(double value) { FCellValue = value; }
    int CellErrFrom() const { return FCellErrFrom; }
    void SetCellErrFrom(int value) { FCellErrFrom = value; }
    int CellErrLen() const { return FCellErrLen; }
    void SetCellErrLen(int value) { FCellErrLen = value; }
    const std::string& CellText() const { return FCellText; }
    void SetCellText(const std::string& value) { FCellText = value; }
    const TCellVar& CellVar() const { return FCellVar; }
    void SetCellVar(const TCellVar& value) { FCellVar = value; }
    TCheckBoxState CellCheckBoxState() const { return FCellCheckBoxState; }
    void SetCellCheckBoxState(TCheckBoxState value) { FCellCheckBoxState = value; }
    // The colours of the kinds that carry no bitmap or icon, in their places: the done colour of a progress bar
    // or pie, the negative colour of a range, the line colour of a shape, the empty colour of a rating; and the
    // remaining colour of a progress bar, the positive colour of a range.
    TColor CellBitmapColor() const { return FCellBitmapColor; }
    void SetCellBitmapColor(TColor value) { FCellBitmapColor = value; }
    TColor CellIconColor() const { return FCellIconColor; }
    void SetCellIconColor(TColor value) { FCellIconColor = value; }

    // The kind and every value field of another cell graphic; the referenced objects and CellVar stay.
    void Assign(const TPersistent* source) override;

    // ---- Make the graphic one kind (each sets CellType first)
    void SetInterfacedCell(TPersistent* AObject);
    void SetBitmap(TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val);
    void SetIcon(TIcon* aicon, TCellHAlign hal, TCellVAlign val);
    void SetImageIdx(int idx, TCellHAlign hal, TCellVAlign val);
    void SetDataImage(int idx, TCellHAlign hal, TCellVAlign val);
    // Owns a new list of image indexes (created with the cell's column and row) that reports to Notifier;
    // dir 0 puts the images side by side.
    void SetMultiImage(int Col, int Row, int dir, TCellHAlign hal, TCellVAlign val, TImageChangeEvent Notifier);
    void SetPicture(TPicture* APicture, bool Transparent, TStretchMode StretchMode, int padding, TCellHAlign hal,
                    TCellVAlign val);
    void SetFilePicture(TFilePicture* APicture, bool Transparent, TStretchMode StretchMode, int padding,
                        TCellHAlign hal, TCellVAlign val);
    void SetCheckBox(bool Value, bool Data, bool Flat, TCellHAlign hal, TCellVAlign val);
    void SetCheckBox(TCheckBoxState Value, bool Flat, TCellHAlign hal, TCellVAlign val);
    void SetRadioButton(bool Value, bool Flat, TCellHAlign hal, TCellVAlign val);
    void SetButton(int bw, int bh, const std::string& caption, TCellHAlign hal, TCellVAlign val);
    void SetBitButton(int bw, int bh, const std::string& caption, TBitmap* Glyph, TCellHAlign hal, TCellVAlign val);
    // Brought into 0..360 by whole turns (360 stays 360).
    void SetAngle(int16_t AAngle);

    // The size a picture is drawn at in a cell area of cw x rh, by the stretch mode; only for picture kinds.
    TPoint GetPictureSize(int cw, int rh, bool hastext) const;

private:
    void SetKind(TCellType kind, TCellHAlign hal, TCellVAlign val);
    TCellType FCellType = ctNone;
    TObject* FCellBitmap = nullptr;
    TIcon* FCellIcon = nullptr;
    TCellVAlign FCellVAlign = vaTop;
    TCellHAlign FCellHAlign = haLeft;
    int FCellIndex = 0;
    bool FCellTransparent = false;
    bool FCellCreated = false;
    bool FCellBoolean = false;
    int FCellAngle = 0;
    double FCellValue = 0;
    int FCellErrFrom = 0;
    int FCellErrLen = 0;
    std::string FCellText;
    TCellVar FCellVar;
    TCheckBoxState FCellCheckBoxState = cbUnchecked;
    TColor FCellBitmapColor = clNone;
    TColor FCellIconColor = clNone;
};
