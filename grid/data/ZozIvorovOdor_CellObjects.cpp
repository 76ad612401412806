// Cell graphics, check boxes, radio controls and buttons: adding, reading, toggling and removing them.
#include "grid/base/PictureContainer.h"
#include "grid/base/SpellCheck.h"
#include "grid/base/UndoRedo.h"
#include "grid/data/GridUpdateLock.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/EditLink.h"
#include "platform/graphics/ImgList.h"
#include "platform/ui/Menus.h"

#include <algorithm>
#include <cmath>

namespace {

// Kinds whose checked state is not the graphic's own boolean: the data and virtual boxes read the
// cell text, and the row box reads the row's selection flag.
bool IsDataCheckBoxKind(TCellType t) { return t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox; }

// Maps the grid's vertical alignment onto a cell alignment for newly added check boxes and radio
// buttons. Center and bottom carry over, and any other value places the control at the top.
TCellVAlign CheckBoxVAlign(TVAlignment a)
{
    switch (a) {
    case vtaCenter: return vaCenter;
    case vtaBottom: return vaBottom;
    default: return vaTop;
    }
}

// Beside and AboveOrBelow tell the sizing code which dimension the graphic shares with the cell
// text. That decides whether a graphic's width or height counts when the cell also has text.
bool Beside(const TCellGraphic* g) { return g->CellHAlign() == haBeforeText || g->CellHAlign() == haAfterText; }
bool AboveOrBelow(const TCellGraphic* g) { return g->CellVAlign() == vaUnderText || g->CellVAlign() == vaAboveText; }

}  // namespace

// ---- Graphics

TCellGraphic* TZozIvorovOdor::GetCellGraphic(int ACol, int ARow)
{
    // A negative column or row has no graphic, so the caller gets nullptr instead of an error.
    if (ACol < 0 || ARow < 0) return nullptr;
    const TPoint base = BaseCell(ACol, ARow);
    // The graphic is read at the position BaseCell returns for the cell, not necessarily at the
    // given cell.
    TObject* obj = GetGraphicObjectEx(base.X, base.Y);
    // Column 0 shows the row's selection as a check box.
    if (ACol == 0 && FMouseActions->HotmailRowSelect()) {
        // If column 0 holds some other object that is not a graphic, the row selection box is not
        // shown there.
        if (obj && !dynamic_cast<TCellGraphic*>(obj)) return nullptr;
        // The same FCellGraphic object is reconfigured and returned for every row of column 0. A
        // pointer from an earlier call therefore reflects only the most recent call.
        TCellGraphic* g = FCellGraphic.get();
        g->SetCellType(ctRowCheckBox);
        if (ARow == 0) {
            // The header row's box summarizes all normal rows. With 10 rows and 1 fixed row,
            // normal is 9. If n is 4, the angle becomes 1 and the boolean false. If n is 9, the
            // angle is 0 and the boolean true. If n is 0, both are cleared.
            const int n = RowSelectCount();
            const int normal = RowCount() - FixedRows();
            g->SetCellAngle(n > 0 && n < normal ? 1 : 0);
            g->SetCellBoolean(n >= normal);
        } else {
            g->SetCellAngle(0);
            g->SetCellBoolean(RowSelectFlag(RowFlagIndex(ARow)));
        }
        // The box is painted transparent only in the flat control style.
        g->SetCellTransparent(FControlLook->ControlStyle() == TControlLook::csFlat);
        return g;
    }
    return dynamic_cast<TCellGraphic*>(obj);
}

TCellType TZozIvorovOdor::GetCellType(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // A cell without a graphic reports ctEmpty, so callers can compare types without a null check.
    return g ? g->CellType() : ctEmpty;
}

TIntList* TZozIvorovOdor::GetCellImages(int ACol, int ARow)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // For ctImages, the index list is stored in the graphic's bitmap slot. Any other type yields
    // nullptr.
    return g && g->CellType() == ctImages ? dynamic_cast<TIntList*>(g->CellBitmap()) : nullptr;
}

void TZozIvorovOdor::SetGridImages(TImageList* value)
{
    // Assigning the list already in use returns early, with no notification change and no repaint.
    if (FGridImages == value) return;
    // The grid follows the list's destruction, so that no cell paints from a freed list.
    if (FGridImages) FGridImages->RemoveFreeNotification(this);
    FGridImages = value;
    if (FGridImages) FGridImages->FreeNotification(this);
    RepaintGrid();
}

void TZozIvorovOdor::SetPictureContainer(TPictureContainer* value)
{
    if (FPictureContainer == value) return;
    if (FPictureContainer) FPictureContainer->RemoveFreeNotification(this);
    FPictureContainer = value;
    if (FPictureContainer) FPictureContainer->FreeNotification(this);
    RepaintGrid();
}

void TZozIvorovOdor::Notification(TComponent* AComponent, TOperation Operation)
{
    // Each cleared pointer is a component the grid refers to but does not own. Dropping it on
    // opRemove keeps later paints and edits from using a freed component. The base class still
    // gets the notification afterwards.
    if (Operation == TOperation::opRemove && AComponent == FGridImages) FGridImages = nullptr;
    if (Operation == TOperation::opRemove && AComponent == FPictureContainer) FPictureContainer = nullptr;
    // The cell checker is not the grid's either: it may go first.
    if (Operation == TOperation::opRemove && AComponent == FCellChecker) FCellChecker = nullptr;
    if (Operation == TOperation::opRemove && AComponent == FOleDragList) FOleDragList = nullptr;
    if (Operation == TOperation::opRemove && AComponent == FEditLink) FEditLink = nullptr;
    if (Operation == TOperation::opRemove && AComponent == FFixedDropDownMenu) FFixedDropDownMenu = nullptr;
    // The synchronized grid is detached through its holder, not by clearing FSyncGrid itself.
    if (Operation == TOperation::opRemove && FSyncGrid && AComponent == FSyncGrid->Grid()) FSyncGrid->SetGrid(nullptr);
    TBaseGrid::Notification(AComponent, Operation);
}

TCellGraphic* TZozIvorovOdor::CreateCellGraphic(int ACol, int ARow)
{
    // A cell holds at most one graphic, so any existing one is unhooked first. The shared virtual
    // and row check boxes are left alive because other cells hand them out.
    if (auto* old = dynamic_cast<TCellGraphic*>(GetGraphicObjectEx(ACol, ARow))) {
        SetGraphicObjectEx(ACol, ARow, nullptr);
        if (old->CellType() != ctVirtCheckBox && old->CellType() != ctRowCheckBox) delete old;
    }
    auto* g = new TCellGraphic;  // the cell's properties hold it; the grid frees it with them
    SetGraphicObjectEx(ACol, ARow, g);
    // With hidden columns the real column differs from the displayed one, so the displayed
    // position is repainted. Otherwise the new graphic is left for the caller to repaint.
    if (NumHiddenColumns() > 0 && DisplColIndex(ACol) != ACol) RepaintCell(DisplColIndex(ACol), ARow);
    return g;
}

bool TZozIvorovOdor::RemoveCellGraphic(int ACol, int ARow)
{
    auto* g = dynamic_cast<TCellGraphic*>(GetGraphicObjectEx(ACol, ARow));
    if (!g) return false;
    SetGraphicObjectEx(ACol, ARow, nullptr);
    // The virtual and row check boxes are shared graphics handed out by the grid.
    if (g->CellType() != ctVirtCheckBox && g->CellType() != ctRowCheckBox) delete g;
    // No repaint happens while the grid is being destroyed.
    if (!HasState(csDestroying)) RepaintCell(DisplColIndex(ACol), ARow);
    return true;
}

bool TZozIvorovOdor::RemoveCellGraphicType(int ACol, int ARow, TCellType ACellType)
{
    // The type is checked through GetCellGraphic at the given cell, but removal happens at the
    // base cell, where the graphic is stored. A mismatched type leaves the cell untouched and
    // returns false.
    if (GetCellType(ACol, ARow) != ACellType) return false;
    const TPoint base = BaseCell(ACol, ARow);
    return RemoveCellGraphic(base.X, base.Y);
}

TPoint TZozIvorovOdor::GetCellGraphicSizeEx(int ACol, int ARow, int ExtraHeight)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return TPoint(0, 0);
    // hasText decides whether the graphic shares the cell with text. With no text, both dimensions
    // always count.
    const bool hasText = !GetCellEx(ACol, ARow).empty();
    const bool beside = Beside(g), aboveBelow = AboveOrBelow(g);
    const TRect cell = CellRect(DisplColIndex(ACol), ARow);
    int w = 0, h = 0;
    bool final = false;
    switch (g->CellType()) {
    case ctBitmap:
        if (const auto* bmp = dynamic_cast<const TBitmap*>(g->CellBitmap())) {
            // A bitmap's width counts only when it sits before or after the text, and its height
            // only when it sits above or below. Otherwise the text's own extent covers that
            // dimension.
            w = beside || !hasText ? bmp->Width() : 0;
            h = aboveBelow || !hasText ? bmp->Height() : 0;
        }
        break;
    case ctIcon:
        if (const TIcon* icon = g->CellIcon()) {
            w = beside || !hasText ? icon->Width() : 0;
            // An icon's height counts even when it is beside text.
            h = icon->Height();
        }
        break;
    case ctImageList:
    case ctDataImage:
        if (const TImageList* il = GetCellImageList(ACol, ARow)) {
            w = beside || !hasText ? il->Width() : 0;
            h = aboveBelow || !hasText ? il->Height() : 0;
        }
        break;
    case ctCheckBox: case ctDataCheckBox: case ctVirtCheckBox: case ctRowCheckBox: case ctTriStateCheckBox:
        w = h = FControlLook->CheckSize();
        break;
    case ctRadioButton:
        w = h = FControlLook->RadioSize();
        break;
    case ctRadio:
        if (const auto* items = dynamic_cast<const TStringList*>(g->CellBitmap())) {
            const int th = Canvas()->TextHeight("gh");
            if (g->CellBoolean()) {
                // Horizontal layout (CellBoolean true): the width is the sum of each item's text
                // width plus 12 and the height is one text line. In vertical layout with 3 items
                // and a text height of 14, the height is max(16,14)*3 = 48, and the width is the
                // widest item plus 12, never below 12.
                for (int i = 0; i < items->Count(); ++i) w += Canvas()->TextWidth(items->Strings(i)) + 12;
                h = th;
            } else {
                w = 12;
                for (int i = 0; i < items->Count(); ++i) w = std::max(w, Canvas()->TextWidth(items->Strings(i)) + 12);
                h = std::max(16, th) * items->Count();
            }
        }
        break;
    case ctImages:
        if (const TImageList* il = GetCellImageList(ACol, ARow))
            if (const auto* list = dynamic_cast<const TIntList*>(g->CellBitmap())) {
                // Images run across when CellBoolean is set, otherwise down. Three indexes in a
                // 16-pixel list give 48x16 across or 16x48 down.
                w = g->CellBoolean() ? list->Count() * il->Width() : il->Width();
                h = g->CellBoolean() ? il->Height() : list->Count() * il->Height();
            }
        break;
    case ctPicture:
    case ctFilePicture: {
        // The offset pads both sides unless FXYOffsetTopLeftOnly is set, and the space left for
        // the picture also gives up ExtraHeight and one pixel in each direction.
        const int hp = FXYOffsetTopLeftOnly ? FXYOffset.X : 2 * FXYOffset.X;
        const int vp = FXYOffsetTopLeftOnly ? FXYOffset.Y : 2 * FXYOffset.Y;
        const TPoint p = g->GetPictureSize(cell.Width() - hp - 1, cell.Height() - vp - ExtraHeight - 1, hasText);
        w = p.X;
        h = p.Y;
        break;
    }
    case ctButton:
    case ctBitButton:
        // A button's size is packed into CellIndex, with the width in the low 16 bits and the
        // height in the high 16. For example, 1572944 = 24*65536 + 80 gives 80x24.
        w = g->CellIndex() & 0xFFFF;
        h = static_cast<int>(static_cast<uint32_t>(g->CellIndex()) >> 16);
        // With text, a centered or above/below button takes no width of its own, and a full-width
        // one is measured from its caption plus 4. Its height counts only when it is above or
        // below the text.
        if (hasText) {
            if (g->CellHAlign() == haCenter || aboveBelow) w = 0;
            else if (g->CellHAlign() == haFull) w = Canvas()->TextWidth(g->CellText()) + 4;
            if (!aboveBelow) h = 0;
        } else if (g->CellHAlign() == haFull) {
            Canvas()->Font()->Assign(Font());
            w = Canvas()->TextWidth(g->CellText()) + 4;
            // A full-width button without cell text is sized to its caption. final then stops the
            // later widening to the whole cell, unless the caption is empty.
            final = !g->CellText().empty();
        }
        break;
    case ctProgressPie:
        w = h = 20;
        break;
    case ctRating:
        // The rating width grows by 18 per unit of CellAngle, so 5 gives 90x16. final keeps haFull
        // from widening it.
        w = g->CellAngle() * 18;
        h = 16;
        final = true;
        break;
    case ctInterface:
        if (const auto* ig = dynamic_cast<const IGridCellGraphic*>(g->CellBitmap())) {
            w = ig->CellWidth();
            h = ig->CellHeight();
            // An interface graphic that reports a zero width or height takes that dimension from
            // the cell rectangle.
            if (w == 0 || h == 0) {
                w = w == 0 ? cell.Width() : w;
                h = h == 0 ? cell.Height() : h;
            }
        }
        break;
    default:
        break;
    }
    // The widening runs when either full flag applies. Once it runs because of vaFull, haFull
    // widens the width as well, whatever final says.
    if (g->CellVAlign() == vaFull || (g->CellHAlign() == haFull && !final)) {
        if (g->CellVAlign() == vaFull) h = cell.Height();
        if (g->CellHAlign() == haFull) w = cell.Width();
    }
    return TPoint(w, h);
}

TPoint TZozIvorovOdor::GetScaledCellGraphicSize(int ACol, int ARow, int CellWidth, int CellHeight, double Scale)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return TPoint(0, 0);
    const bool hasText = !GetCellEx(ACol, ARow).empty();
    const TRect cell = CellRect(DisplColIndex(ACol), ARow);
    switch (g->CellType()) {
    case ctBitmap:
        // Bitmaps and icons report their natural size here, regardless of alignment or text.
        if (const auto* bmp = dynamic_cast<const TBitmap*>(g->CellBitmap())) return TPoint(bmp->Width(), bmp->Height());
        return TPoint(0, 0);
    case ctIcon:
        return g->CellIcon() ? TPoint(g->CellIcon()->Width(), g->CellIcon()->Height()) : TPoint(0, 0);
    case ctImageList:
        if (const TImageList* il = GetCellImageList(ACol, ARow))
            return TPoint(Beside(g) || !hasText ? il->Width() : 0, il->Height());
        return TPoint(0, 0);
    case ctDataImage:
        if (const TImageList* il = GetCellImageList(ACol, ARow)) return TPoint(il->Width(), il->Height());
        return TPoint(0, 0);
    case ctCheckBox: case ctDataCheckBox: case ctVirtCheckBox: case ctRowCheckBox: case ctTriStateCheckBox:
        return TPoint(FControlLook->CheckSize(), FControlLook->CheckSize());
    case ctRadioButton:
        return TPoint(FControlLook->RadioSize(), FControlLook->RadioSize());
    case ctRadio:
    case ctImages: {
        // As measured on screen, without the full-cell widening (neither kind takes it).
        const TPoint p = GetCellGraphicSizeEx(ACol, ARow, 0);
        // A full-aligned radio group or image strip reports zero instead of its measured size.
        return g->CellHAlign() == haFull || g->CellVAlign() == vaFull ? TPoint(0, 0) : p;
    }
    case ctPicture:
    case ctFilePicture: {
        const TPoint p = g->GetPictureSize(CellWidth, CellHeight, hasText);
        // A Scale of 0 returns the picture size unscaled. Otherwise each dimension is divided and
        // rounded, so 100x50 at Scale 2 becomes 50x25.
        if (Scale == 0) return p;
        return TPoint(static_cast<int>(std::nearbyint(p.X / Scale)), static_cast<int>(std::nearbyint(p.Y / Scale)));
    }
    case ctProgress:
    case ctXPProgress:
        // Progress bars fill the whole column width and row height.
        return TPoint(ColWidths(DisplColIndex(ACol)), RowHeights(ARow));
    case ctButton:
    case ctBitButton:
        return TPoint(g->CellIndex() & 0xFFFF, static_cast<int>(static_cast<uint32_t>(g->CellIndex()) >> 16));
    case ctProgressPie:
        return TPoint(20, 20);
    case ctInterface:
        if (const auto* ig = dynamic_cast<const IGridCellGraphic*>(g->CellBitmap()))
            return TPoint(ig->CellWidth() ? ig->CellWidth() : cell.Width(),
                          ig->CellHeight() ? ig->CellHeight() : cell.Height());
        return TPoint(0, 0);
    case ctShape: {
        // A shape is a square whose side is the row height minus the vertical offset on both
        // sides. A 24-pixel row with an offset of 2 gives 20x20.
        const int s = RowHeights(ARow) - 2 * FXYOffset.Y;
        return TPoint(s, s);
    }
    default:
        return TPoint(0, 0);
    }
}

intptr_t TZozIvorovOdor::CellGraphicKey(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return -1;
    switch (g->CellType()) {
    // The key identifies a graphic's content: the object's address for bitmaps and icons, and the
    // list index for image lists. Every other kind, and a cell with no graphic, gives -1.
    case ctBitmap: return reinterpret_cast<intptr_t>(g->CellBitmap());
    case ctIcon: return reinterpret_cast<intptr_t>(g->CellIcon());
    case ctImageList: return g->CellIndex();
    default: return -1;
    }
}

// ---- Check boxes

void TZozIvorovOdor::AddCheckBox(int ACol, int ARow, bool State, bool Data)
{
    // Unlike the button and radio group adders, both check box adders reject any cell outside the
    // full column and row range by throwing.
    if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= TotalRowCount()) throw Exception("Invalid cell");
    if (Data) {
        std::string yes = FCheckTrue, no = FCheckFalse;
        // The true and false texts start from the grid defaults and can be replaced per cell
        // through GetCheckTrue and GetCheckFalse.
        GetCheckTrue(ACol, ARow, yes);
        GetCheckFalse(ACol, ARow, no);
        const std::string text = GetCellEx(ACol, ARow);
        // Text that already matches either value is kept, so the box shows the existing data and
        // State is ignored. Only other text is overwritten with State's value.
        if (text != yes && text != no) SetCellEx(ACol, ARow, State ? yes : no);
    }
    // New boxes always sit before the text and follow the grid's vertical alignment.
    CreateCellGraphic(ACol, ARow)->SetCheckBox(State, Data, true, haBeforeText, CheckBoxVAlign(FVAlignment));
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::AddCheckBox(int ACol, int ARow, TCheckBoxState State)
{
    if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= TotalRowCount()) throw Exception("Invalid cell");
    CreateCellGraphic(ACol, ARow)->SetCheckBox(State, true, haBeforeText, CheckBoxVAlign(FVAlignment));
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::AddCheckBoxColumn(int ACol, bool State, bool Data)
{
    TGridUpdateLock update(*this);
    // When CheckAllCheck is set, the loop starts at row 0, so the header row gets a box as well.
    // Otherwise it starts at the first non-fixed row.
    for (int r = FMouseActions->CheckAllCheck() ? 0 : FixedRows(); r < RowCount(); ++r) {
        if (IsSummary(r)) continue;
        // Summary rows get no box. Node rows get an unchecked tri-state box, whose state
        // DoToggleCheckBox derives from the rows of its group.
        if (IsNode(r)) AddCheckBox(ACol, r, cbUnchecked);
        else AddCheckBox(ACol, r, State, Data);
    }
}

void TZozIvorovOdor::AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State)
{
    TGridUpdateLock update(*this);
    for (int r = FMouseActions->CheckAllCheck() ? 0 : FixedRows(); r < RowCount(); ++r) AddCheckBox(ACol, r, State);
}

void TZozIvorovOdor::RemoveCheckBox(int ACol, int ARow)
{
    // An attached balloon's list goes with the graphic.
    for (TCellType t : {ctCheckBox, ctDataCheckBox, ctTriStateCheckBox})
        if (RemoveCellGraphicType(ACol, ARow, t)) return;
}

void TZozIvorovOdor::RemoveCheckBoxColumn(int ACol)
{
    TGridUpdateLock update(*this);
    // This covers the same rows as AddCheckBoxColumn, so a column added and then removed leaves no
    // boxes behind.
    for (int r = FMouseActions->CheckAllCheck() ? 0 : FixedRows(); r < RowCount(); ++r) RemoveCheckBox(ACol, r);
}

bool TZozIvorovOdor::HasCheckBox(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g && IsCheckKind(g->CellType());
}

bool TZozIvorovOdor::HasDataCheckBox(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g && IsDataCheckBoxKind(g->CellType());
}

bool TZozIvorovOdor::HasClickControl(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return false;
    switch (g->CellType()) {
    // These are the kinds a click acts on; ctBitButton is not among them.
    case ctCheckBox: case ctDataCheckBox: case ctRadio: case ctButton: case ctVirtCheckBox: case ctRowCheckBox:
    case ctRadioButton: case ctTriStateCheckBox: return true;
    default: return false;
    }
}

// ARow is a real row index here. A row found by FindItem is read from its stored cell properties,
// and any other row is mapped to its displayed position.
TCellGraphic* TZozIvorovOdor::RealRowGraphic(int ACol, int ARow)
{
    // A hidden row keeps its cells' properties in its item.
    if (const TGridItem* item = FindItem(ARow)) {
        // Its selection box too: the row keeps its selection while hidden.
        if (ACol == 0 && FMouseActions->HotmailRowSelect()) {
            TCellGraphic* g = FCellGraphic.get();
            g->SetCellType(ctRowCheckBox);
            g->SetCellAngle(0);
            g->SetCellBoolean(RealRowSelected(ARow));
            return g;
        }
        // A column beyond the hidden row's stored items has no graphic.
        if (ACol < 0 || ACol >= item->Items.Count()) return nullptr;
        auto* props = dynamic_cast<TCellProperties*>(item->Items.Objects(ACol));
        return props ? dynamic_cast<TCellGraphic*>(props->GraphicObject()) : nullptr;
    }
    return GetCellGraphic(ACol, DisplRowIndex(ARow));
}

bool TZozIvorovOdor::GetCheckBoxState(int ACol, int ARow, bool& State)
{
    const TCellGraphic* g = RealRowGraphic(ACol, ARow);
    if (!g) return false;
    std::string yes = FCheckTrue;
    GetCheckTrue(ACol, ARow, yes);
    switch (g->CellType()) {
    case ctCheckBox: State = g->CellBoolean(); return true;
    // A data or virtual box is checked only when the full cell text equals the true text. Any
    // other text reads as unchecked.
    case ctDataCheckBox: case ctVirtCheckBox: State = AllCells(ACol, ARow) == yes; return true;
    case ctRowCheckBox: State = RealRowSelected(ARow); return true;
    // Only a checked box reads true; a grayed one is not checked.
    case ctTriStateCheckBox: State = g->CellCheckBoxState() == cbChecked; return true;
    default: return false;
    }
}

bool TZozIvorovOdor::GetCheckBoxState(int ACol, int ARow, TCheckBoxState& State)
{
    const TCellGraphic* g = RealRowGraphic(ACol, ARow);
    if (!g || g->CellType() != ctTriStateCheckBox) return false;
    State = g->CellCheckBoxState();
    return true;
}

bool TZozIvorovOdor::SetCheckBoxState(int ACol, int ARow, bool State)
{
    TCellGraphic* g = RealRowGraphic(ACol, ARow);
    if (!g) return false;
    // Hidden rows are updated in their stored properties but not repainted, since they have no
    // displayed position.
    const bool hidden = IsHiddenRow(ARow);
    const int displ = hidden ? -1 : DisplRowIndex(ARow);
    switch (g->CellType()) {
    case ctCheckBox:
        g->SetCellBoolean(State);
        if (!hidden) RepaintCell(DisplColIndex(ACol), displ);
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        std::string text = State ? FCheckTrue : FCheckFalse;
        // GetCheckTrue or GetCheckFalse may override the default text, and SetAllCells also
        // reaches hidden rows.
        State ? GetCheckTrue(ACol, ARow, text) : GetCheckFalse(ACol, ARow, text);
        SetAllCells(ACol, ARow, text);
        return true;
    }
    // The row box writes the row's selection flag, since the shared graphic holds no state of its
    // own.
    case ctRowCheckBox: SetRealRowSelected(ARow, State); return true;
    // Tri-state boxes return false here. DoToggleCheckBox relies on that to fall back to the
    // TCheckBoxState overload.
    default: return false;
    }
}

bool TZozIvorovOdor::SetCheckBoxState(int ACol, int ARow, TCheckBoxState State)
{
    TCellGraphic* g = RealRowGraphic(ACol, ARow);
    if (!g || g->CellType() != ctTriStateCheckBox) return false;
    g->SetCellCheckBoxState(State);
    if (!IsHiddenRow(ARow)) RepaintCell(DisplColIndex(ACol), DisplRowIndex(ARow));
    return true;
}

bool TZozIvorovOdor::IsChecked(int ACol, int ARow)
{
    bool state = false;
    // A cell with no readable box counts as unchecked, since state stays false.
    return GetCheckBoxState(ACol, ARow, state) && state;
}

bool TZozIvorovOdor::DoToggleCheckBox(int ACol, int ARow, bool CheckEditable)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || !IsCheckKind(g->CellType())) return false;
    // With AutoCheckGroup a node's box checks its block and a row's box decides its node's: the node's real row
    // and span, taken before anything changes.
    const bool groupCheck = FGrouping->AutoCheckGroup() && NumNodes() > 0;
    const bool onNode = groupCheck && IsNode(ARow);
    int nodeRow = -1;
    // Without grouping, nodeRow stays -1 and no group pass runs after the toggle. A node is its
    // own group head, and any other row uses its parent.
    if (groupCheck) nodeRow = onNode ? ARow : GetParentRow(ARow);
    const int nodeReal = nodeRow >= 0 ? RealRowIndex(nodeRow) : -1;
    const int nodeSpan = nodeRow >= 0 ? GetNodeSpan(nodeRow) : 0;
    // The editability check is skipped when the caller asks for it or when CheckAlwaysActive is
    // set. A refused edit leaves everything unchanged and returns false.
    if (CheckEditable && !FControlLook->CheckAlwaysActive()) {
        bool allow = true;
        CanModifyCell(ACol, ARow, allow);
        if (!allow) return false;
    }
    std::string yes = FCheckTrue, no = FCheckFalse;
    GetCheckTrue(ACol, ARow, yes);
    GetCheckFalse(ACol, ARow, no);
    bool state = false;
    switch (g->CellType()) {
    case ctCheckBox:
        // A plain box flips its own boolean.
        state = !g->CellBoolean();
        g->SetCellBoolean(state);
        break;
    case ctRowCheckBox:
        // A row box flips the row's selection flag rather than any graphic state.
        state = !RowSelectFlag(RowFlagIndex(ARow));
        SetRowSelect(RowFlagIndex(ARow), state);
        break;
    case ctTriStateCheckBox:
        if (FGrouping->AutoCheckGroup() && IsNode(ARow)) {
            // A group's box knows no grayed click: it checks or unchecks the whole group.
            g->SetCellCheckBoxState(g->CellCheckBoxState() == cbChecked ? cbUnchecked : cbChecked);
        } else {
            // Following the existing order comment, a click moves unchecked to grayed, checked to
            // unchecked, and grayed to checked.
            static constexpr TCheckBoxState next[] = {cbGrayed, cbUnchecked, cbChecked};  // by cbUnchecked, cbChecked, cbGrayed
            g->SetCellCheckBoxState(next[g->CellCheckBoxState()]);
        }
        state = g->CellCheckBoxState() == cbChecked;
        break;
    default:
        // Data and virtual boxes flip by text. Any text other than the true text counts as
        // unchecked, so the click writes the true text.
        state = GetCellEx(ACol, ARow) != yes;
        SetCellEx(ACol, ARow, state ? yes : no);
        break;
    }
    RepaintCell(DisplColIndex(ACol), ARow);
    // The change event fires before the group pass below, so handlers see the clicked box updated
    // but not yet its group.
    CheckBoxChange(ACol, ARow, state);
    // The block's rows by real index, so that a contracted node reaches its hidden rows too.
    if (onNode) {
        // The rows of a node run from its real row plus one to just before its span. A node at
        // real row 10 with span 4 updates rows 11, 12 and 13.
        for (int r = nodeReal + 1; r < nodeReal + nodeSpan; ++r)
            if (!SetCheckBoxState(ACol, r, state)) SetCheckBoxState(ACol, r, BoolToCheckBoxState(state));  // sub-nodes
    } else if (nodeRow >= 0 && nodeRow != ARow) {
        // Rows without a readable box, such as summary rows, are not counted.
        int checked = 0, boxes = 0;
        for (int r = nodeReal + 1; r < nodeReal + nodeSpan; ++r) {
            bool rowState = false;
            if (!GetCheckBoxState(ACol, r, rowState)) continue;  // summary rows carry no box
            ++boxes;
            checked += rowState ? 1 : 0;
        }
        if (boxes > 0)
            SetCheckBoxState(ACol, nodeReal, checked == 0 ? cbUnchecked : checked == boxes ? cbChecked : cbGrayed);
    }
    // The undo entry is written as the true and false texts for every kind, including boxes whose
    // state is not text.
    if (UndoRedo()) UndoRedo()->RegisterChange(ACol, ARow, state ? no : yes, state ? yes : no);
    return true;
}

// Unlike a toggle, this sets a value directly: no editability check, no group pass and no undo
// entry, and the event fires only when the state really changes. Tri-state boxes return false.
bool TZozIvorovOdor::ChangeCheckBoxState(int ACol, int ARow, bool Value)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return false;
    switch (g->CellType()) {
    case ctCheckBox:
        if (g->CellBoolean() != Value) {
            g->SetCellBoolean(Value);
            CheckBoxChange(ACol, ARow, Value);
            RepaintCell(DisplColIndex(ACol), ARow);
        }
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
        std::string yes = FCheckTrue, no = FCheckFalse;
        GetCheckTrue(ACol, ARow, yes);
        GetCheckFalse(ACol, ARow, no);
        const bool old = GetCellEx(ACol, ARow) == yes;
        // A data box's text is rewritten even when the state is unchanged, which also normalizes
        // foreign text to the true or false text.
        SetCellEx(ACol, ARow, Value ? yes : no);
        if (old != Value) CheckBoxChange(ACol, ARow, Value);
        return true;
    }
    case ctRowCheckBox:
        if (RowSelectFlag(RowFlagIndex(ARow)) != Value) {
            SetRowSelect(RowFlagIndex(ARow), Value);
            CheckBoxChange(ACol, ARow, Value);
        }
        return true;
    default: return false;
    }
}

void TZozIvorovOdor::CheckAll(int ACol)
{
    // Only non-fixed rows are set. With hidden columns, the displayed column is repainted as a
    // whole.
    for (int r = FixedRows(); r < RowCount(); ++r) ChangeCheckBoxState(ACol, r, true);
    if (NumHiddenColumns() > 0) RepaintCol(DisplColIndex(ACol));
}

void TZozIvorovOdor::UnCheckAll(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r) ChangeCheckBoxState(ACol, r, false);
}

void TZozIvorovOdor::CheckBoxChange(int ACol, int ARow, bool State)
{
    // Every toggle and direct change ends up here, so a handler hears about changes from clicks
    // and from code.
    if (OnCheckBoxChange) OnCheckBoxChange(this, ACol, ARow, State);
}

// ---- Radio buttons

void TZozIvorovOdor::AddRadioButton(int ACol, int ARow, bool State)
{
    if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= TotalRowCount()) throw Exception("Invalid cell");
    CreateCellGraphic(ACol, ARow)->SetRadioButton(State, true, haBeforeText, CheckBoxVAlign(FVAlignment));
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::RemoveRadioButton(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctRadioButton); }

bool TZozIvorovOdor::HasRadioButton(int ACol, int ARow) { return GetCellType(ACol, ARow) == ctRadioButton; }

void TZozIvorovOdor::AddRadioButtonColumn(int ACol)
{
    TGridUpdateLock update(*this);
    // Every non-fixed row gets an unchecked button, so no row in the column starts out selected.
    for (int r = FixedRows(); r < RowCount(); ++r) AddRadioButton(ACol, r, false);
}

void TZozIvorovOdor::RemoveRadioButtonColumn(int ACol)
{
    TGridUpdateLock update(*this);
    for (int r = FixedRows(); r < RowCount(); ++r) RemoveRadioButton(ACol, r);
}

bool TZozIvorovOdor::IsRadioButtonChecked(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g && g->CellType() == ctRadioButton && g->CellBoolean();
}

bool TZozIvorovOdor::SetRadioButtonState(int ACol, int ARow, bool State)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType() != ctRadioButton) return false;
    if (g->CellBoolean() != State) {
        g->SetCellBoolean(State);
        RepaintCell(DisplColIndex(ACol), ARow);
    }
    return true;
}

void TZozIvorovOdor::SetRadioButtonColumnIndex(int ACol, int Index)
{
    // Index is a row number. Every other non-fixed row is cleared, so an Index outside that range
    // leaves the whole column unchecked. For example, Index 3 checks only row 3.
    for (int r = FixedRows(); r < RowCount(); ++r) SetRadioButtonState(ACol, r, r == Index);
}

int TZozIvorovOdor::GetRadioButtonColumnIndex(int ACol)
{
    // Returns the first checked row, or -1 when none is checked.
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (IsRadioButtonChecked(ACol, r)) return r;
    return -1;
}

bool TZozIvorovOdor::DoToggleRadioButton(int ACol, int ARow, bool CheckEditable)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType() != ctRadioButton) return false;
    if (CheckEditable && !FControlLook->CheckAlwaysActive()) {
        bool allow = true;
        CanModifyCell(ACol, ARow, allow);
        if (!allow) return false;
    }
    // Clicking a button that is already checked changes nothing, so a radio button cannot be
    // turned off by a click.
    if (g->CellBoolean()) return true;
    g->SetCellBoolean(true);
    RepaintCell(DisplColIndex(ACol), ARow);
    // One button of the column is checked: the others, hidden rows' too, go off.
    const int real = RealRowIndex(ARow);
    // The loop runs over all real rows, fixed ones included. Only buttons that are on are switched
    // off, and only visible rows are repainted.
    for (int r = 0; r < TotalRowCount(); ++r) {
        if (r == real) continue;
        TCellGraphic* other = RealRowGraphic(ACol, r);
        if (!other || other == g || other->CellType() != ctRadioButton || !other->CellBoolean()) continue;
        other->SetCellBoolean(false);
        if (!IsHiddenRow(r)) RepaintCell(DisplColIndex(ACol), DisplRowIndex(r));
    }
    return true;
}

// ---- Radio groups

void TZozIvorovOdor::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, TStringList* sl)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    g->SetCellType(ctRadio);
    // The caller's list is stored without CellCreated, unlike CreateRadio's. CellAngle records the
    // item count at the time it is added.
    g->SetCellBitmap(sl);
    g->SetCellIndex(IdxRadio);
    // A nonzero DirRadio sets CellBoolean, which the sizing and click code read as a horizontal
    // layout.
    g->SetCellBoolean(DirRadio != 0);
    g->SetCellAngle(sl ? sl->Count() : 0);
    RepaintCell(DisplColIndex(ACol), ARow);
}

TStringList* TZozIvorovOdor::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    auto* items = new TStringList;  // owned by the graphic (CellCreated)
    g->SetCellType(ctRadio);
    g->SetCellBitmap(items);
    g->SetCellCreated(true);
    g->SetCellIndex(IdxRadio);
    g->SetCellBoolean(DirRadio != 0);
    // The new list is empty, so the recorded count starts at 0 and the caller fills the returned
    // list afterwards.
    g->SetCellAngle(0);
    RepaintCell(DisplColIndex(ACol), ARow);
    return items;
}

bool TZozIvorovOdor::GetRadioIdx(int ACol, int ARow, int& IdxRadio)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType() != ctRadio) return false;
    IdxRadio = g->CellIndex();
    return true;
}

bool TZozIvorovOdor::SetRadioIdx(int ACol, int ARow, int IdxRadio)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType() != ctRadio) return false;
    g->SetCellIndex(IdxRadio);
    // An index of -1 also clears the cell text, so no item stays shown as selected.
    if (IdxRadio == -1) SetCellEx(ACol, ARow, "");
    RepaintCell(DisplColIndex(ACol), ARow);
    return true;
}

TStringList* TZozIvorovOdor::GetRadioStrings(int ACol, int ARow)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g && g->CellType() == ctRadio ? dynamic_cast<TStringList*>(g->CellBitmap()) : nullptr;
}

bool TZozIvorovOdor::IsRadio(int ACol, int ARow) { return GetCellType(ACol, ARow) == ctRadio; }

void TZozIvorovOdor::RemoveRadio(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctRadio); }

bool TZozIvorovOdor::SelectNextRadio(int ACol, int ARow, bool CheckEditable)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType() != ctRadio) return false;
    if (CheckEditable && !FControlLook->RadioAlwaysActive()) {
        bool allow = true;
        CanModifyCell(ACol, ARow, allow);
        if (!allow) return false;
    }
    const TStringList* items = dynamic_cast<const TStringList*>(g->CellBitmap());
    const int count = items ? items->Count() : 0;
    // The next item comes from CellIndex when it is 0 or more, otherwise from the cell text's
    // position in the list, where text not found counts as -1. With 3 items and index 2, next is 3
    // and wraps to 0. With index -1 and text equal to item 1, next is 2.
    int next = g->CellIndex() >= 0 ? g->CellIndex() + 1 : (items ? items->IndexOf(GetCellEx(ACol, ARow)) : -1) + 1;
    if (next >= count) next = 0;
    // Below -1 the cell text keeps deciding the selection.
    if (g->CellIndex() >= -1) g->SetCellIndex(next);
    // CellVar records the new position even when CellIndex is not updated.
    g->SetCellVar(TCellVar(int64_t(next)));
    // With an empty list, next is 0 and no text is written.
    if (next < count) SetCellEx(ACol, ARow, items->Strings(next));
    RepaintCell(DisplColIndex(ACol), ARow);
    return true;
}

void TZozIvorovOdor::ClickRadioGroupItem(int ACol, int ARow, int X, int Y)
{
    const TPoint base = BaseCell(ACol, ARow);
    TCellGraphic* g = GetCellGraphic(base.X, base.Y);
    if (!g || g->CellType() != ctRadio) return;
    const int displCol = DisplColIndex(base.X);
    // Clicking a non-fixed cell focuses it first, unless it is already the current cell.
    if (!IsFixed(displCol, base.Y) && (Col() != displCol || Row() != base.Y)) FocusCell(displCol, base.Y);
    // The items as the painter lays them out, measured in the cell's font.
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    GetCellColor(base.X, base.Y, 0, canvas->Brush(), canvas->Font());
    const TControlLook::TControlStyle style = FControlLook->ControlStyle();
    // Classic and flat styles space items by the radio size, and any other style by 16.
    const int spacing =
        style == TControlLook::csClassic || style == TControlLook::csFlat ? FControlLook->RadioSize() : 16;
    const auto* items = dynamic_cast<const TStringList*>(g->CellBitmap());
    const int count = items ? items->Count() : 0;
    // Only the coordinate along the layout axis is tested: X across, Y down.
    const int offset = g->CellBoolean() ? X : Y;
    const int itemHeight = std::max(spacing, canvas->TextHeight("gh"));
    int end = 0;
    for (int i = 0; i < count; ++i) {
        const int start = end;
        end += g->CellBoolean() ? canvas->TextWidth(items->Strings(i)) + spacing : itemHeight;
        // Item i covers the range (start, end]. Vertically, with a spacing of 16 and a text height
        // of 14, each item is 16 high, so Y = 20 hits item 1 and Y = 0 hits no item.
        if (offset <= start || offset > end) continue;
        // With CellIndex -1, the cell text is the selection; otherwise the index is.
        if (g->CellIndex() == -1) SetCellEx(base.X, base.Y, items->Strings(i));
        else g->SetCellIndex(i);
        // Read and written back so that the change is notified like an edit.
        SetCellEx(base.X, base.Y, GetCellEx(base.X, base.Y));
        SetRadioIdx(base.X, base.Y, i);
        // OnRadioClick fires only when an item was hit, after the index and text are updated.
        if (OnRadioClick) OnRadioClick(this, base.X, base.Y, i);
        return;
    }
}

// ---- Buttons

void TZozIvorovOdor::AddButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal,
                               TCellVAlign val)
{
    // No range check is done here. CreateCellGraphic places the graphic in whatever cell is given.
    CreateCellGraphic(ACol, ARow)->SetButton(bw, bh, Caption, hal, val);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::AddBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TBitmap* Glyph,
                                  TCellHAlign hal, TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetBitButton(bw, bh, Caption, Glyph, hal, val);
    RepaintCell(DisplColIndex(ACol), ARow);
}

TBitmap* TZozIvorovOdor::CreateBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption,
                                         TCellHAlign hal, TCellVAlign val)
{
    // The glyph is created first and passed into the button, so the caller can draw into the
    // returned bitmap.
    auto* glyph = new TBitmap;  // owned by the graphic (CellCreated)
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    g->SetBitButton(bw, bh, Caption, glyph, hal, val);
    g->SetCellCreated(true);
    RepaintCell(DisplColIndex(ACol), ARow);
    return glyph;
}

void TZozIvorovOdor::SetButtonText(int ACol, int ARow, const std::string& Value)
{
    // ACol is a displayed column. It is mapped to the real column to find the graphic, while the
    // repaint uses the displayed one. The text is set on whatever graphic the cell holds.
    if (TCellGraphic* g = GetCellGraphic(RealColIndex(ACol), ARow)) {
        g->SetCellText(Value);
        RepaintCell(ACol, ARow);
    }
}

std::string TZozIvorovOdor::GetButtonText(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(RealColIndex(ACol), ARow);
    return g ? g->CellText() : std::string();
}

void TZozIvorovOdor::PushButton(int ACol, int ARow, bool push)
{
    TCellGraphic* g = GetCellGraphic(RealColIndex(ACol), ARow);
    // Node graphics are ignored. CellBoolean holds the pushed state that the painter draws.
    if (!g || g->CellType() == ctNode) return;
    g->SetCellBoolean(push);
    RepaintCell(ACol, ARow);
}

void TZozIvorovOdor::RemoveButton(int ACol, int ARow)
{
    // Bit buttons are tried only when the cell does not hold a plain button.
    if (!RemoveCellGraphicType(ACol, ARow, ctButton)) RemoveCellGraphicType(ACol, ARow, ctBitButton);
}

void TZozIvorovOdor::RemoveBitButton(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctBitButton); }

void TZozIvorovOdor::RemoveAllButtons()
{
    TGridUpdateLock update(*this);
    // Displayed columns are mapped to real ones, and every row is visited, fixed rows included.
    for (int c = 0; c < ColCount(); ++c)
        for (int r = 0; r < RowCount(); ++r) RemoveButton(RealColIndex(c), r);
}

bool TZozIvorovOdor::HasButton(int ACol, int ARow)
{
    const TCellType t = GetCellType(ACol, ARow);
    return t == ctButton || t == ctBitButton;
}

TRect TZozIvorovOdor::GetButtonRect(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(RealColIndex(ACol), ARow);
    if (!g) return TRect(0, 0, 0, 0);
    const TRect cell = CellRect(ACol, ARow);
    // The painter keeps the offset as y * 65536 + x.
    const int64_t offset = std::llround(g->CellValue());
    const int x = static_cast<int>(offset & 0xFFFF), y = static_cast<int>(offset / 65536);
    const int w = g->CellIndex() & 0xFFFF;
    const int h = static_cast<int>(static_cast<uint32_t>(g->CellIndex()) >> 16);
    TRect r(cell.Left + x, cell.Top + y, cell.Left + x + w, cell.Top + y + h);
    // A full alignment stretches the rectangle to the cell in that dimension, whatever the stored
    // offset and size.
    if (g->CellVAlign() == vaFull) {
        r.Top = cell.Top;
        r.Bottom = cell.Bottom;
    }
    if (g->CellHAlign() == haFull) {
        r.Left = cell.Left;
        r.Right = cell.Right;
    }
    return r;
}
