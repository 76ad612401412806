// TBaseGrid: construction, look properties, the cell properties store and merge-aware cell text.
#include "grid/base/BaseGrid.h"

#include "grid/base/MergeState.h"
#include "grid/base/TextConversions.h"
#include "grid/base/UndoRedo.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

// The runtime class name of an object, as the properties store tests it.
std::string RuntimeClassName(const TObject* object)
{
    // typeid on the dereferenced object names its dynamic type, not the static TObject.
    const char* mangled = typeid(*object).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, so the name goes back through free. If demangling
    // fails, the raw name is returned.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace

TBaseGrid::TBaseGrid(TComponent* AOwner) : TObjStringGrid(AOwner)
{
    // Every line and background is ours: the platform draws none.
    TCustomGrid::SetGridLineWidth(0);
    TCustomGrid::SetDefaultDrawing(false);
}

TBaseGrid::~TBaseGrid()
{
    // Every slot ever used, whatever the counts are now: the descendant's hidden columns are gone already.
    if (!FHasCellProps) return;
    // Slots are read with Objects, not PropsAt, because PropsAt answers null past the current
    // counts and would skip the cells this loop exists to reach.
    for (int c = 0; c < std::max(ColCount(), FPropsColExtent); ++c) {
        for (int r = 0; r < std::max(RowCount(), FPropsRowExtent); ++r) {
            if (auto* p = static_cast<TCellProperties*>(Objects(c, r))) {
                // The slot is emptied before the object is freed, so the store never holds a
                // dangling pointer.
                SetObjects(c, r, nullptr);
                FreePropsWithGraphic(p);
            }
        }
    }
}

// The extents only grow, and storing null never shrinks them. For example, a store at (3, 5)
// leaves them at least 4 and 6.
void TBaseGrid::StoreProps(int ACol, int ARow, TObject* props)
{
    SetObjects(ACol, ARow, props);
    if (props) {
        FPropsColExtent = std::max(FPropsColExtent, ACol + 1);
        FPropsRowExtent = std::max(FPropsRowExtent, ARow + 1);
    }
}

// Any object set this way counts toward the extents the destructor walks.
void TBaseGrid::SetGridObject(int ACol, int ARow, TObject* Value) { StoreProps(ACol, ARow, Value); }

void TBaseGrid::FreePropsWithGraphic(TCellProperties* props)
{
    // Only cell graphics belong to the cell; any other graphic object is the application's.
    if (TObject* g = props->GraphicObject(); g && RuntimeClassName(g) == "TCellGraphic") delete g;
    // DeleteCellProperties also lowers the merge count when needed.
    DeleteCellProperties(props);
}

void TBaseGrid::Notification(TComponent* AComponent, TOperation Operation)
{
    // This drops the pointer when the undo component is destroyed, so the grid never calls a freed
    // object.
    if (Operation == TOperation::opRemove && AComponent == FUndoRedo) FUndoRedo = nullptr;
    TObjStringGrid::Notification(AComponent, Operation);
}

void TBaseGrid::SetUndoRedo(VAzaZezuZovaZovu* value)
{
    if (FUndoRedo == value) return;
    // The old component's free notification is removed, so its destruction no longer clears this
    // grid's pointer. The new one is told this grid, and the Grid() == this checks below rely on
    // that.
    if (FUndoRedo) FUndoRedo->RemoveFreeNotification(this);
    FUndoRedo = value;
    if (FUndoRedo) {
        FUndoRedo->FreeNotification(this);
        FUndoRedo->SetGrid(this);
    }
}

// ============================================================================ Look

void TBaseGrid::SetActiveRowShow(bool value)
{
    // An unchanged value returns early and skips the repaint.
    if (value == FActiveRowShow) return;
    FActiveRowShow = value;
    Invalidate();
}

void TBaseGrid::SetActiveRowColor(TColor value)
{
    if (value == FActiveRowColor) return;
    FActiveRowColor = value;
    Invalidate();
}

void TBaseGrid::SetActiveRowColorTo(TColor value)
{
    if (value == FActiveRowColorTo) return;
    FActiveRowColorTo = value;
    Invalidate();
}

void TBaseGrid::SetActiveRowMirrorColor(TColor value)
{
    if (value == FActiveRowMirrorColor) return;
    FActiveRowMirrorColor = value;
    Invalidate();
}

void TBaseGrid::SetActiveRowMirrorColorTo(TColor value)
{
    if (value == FActiveRowMirrorColorTo) return;
    FActiveRowMirrorColorTo = value;
    Invalidate();
}

void TBaseGrid::SetDefaultDrawing(bool value)
{
    // The requested value is kept in this class, while the platform's own setting stays off, as
    // the constructor left it.
    FDefaultDrawing = value;
    TCustomGrid::SetDefaultDrawing(false);
}

void TBaseGrid::SetGridLineWidth(int value)
{
    // The width is kept here, and the platform's width stays 0 so the platform draws no lines.
    FGridLineWidth = value;
    TCustomGrid::SetGridLineWidth(0);
    Invalidate();
}

void TBaseGrid::SetGridLineColor(TColor value)
{
    // There is no early return here: every call repaints.
    FGridLineColor = value;
    Invalidate();
}

void TBaseGrid::SetGridFixedLineColor(TColor value)
{
    FGridFixedLineColor = value;
    Invalidate();
}

void TBaseGrid::SetSelectionStyle(TGridSelectionStyle value)
{
    if (value == FSelectionStyle) return;
    FSelectionStyle = value;
    Invalidate();
}

// ============================================================================ Cells that take other indexes

void TBaseGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    TObjStringGrid::ColumnMoved(FromIndex, ToIndex);
    // The store moves first, then the undo history learns the mapping. For a move of column 2 to
    // 5, column 2 becomes 5, columns 3..5 become 2..4, and the rest stay.
    LinesMoved(true, [FromIndex, ToIndex](int c) { return MovedLine(c, FromIndex, ToIndex); });
}

void TBaseGrid::RowMoved(int FromIndex, int ToIndex)
{
    TObjStringGrid::RowMoved(FromIndex, ToIndex);
    LinesMoved(false, [FromIndex, ToIndex](int r) { return MovedLine(r, FromIndex, ToIndex); });
}

void TBaseGrid::SizeChanged(int OldColCount, int OldRowCount)
{
    TObjStringGrid::SizeChanged(OldColCount, OldRowCount);
    // Rows cut off at the end are gone: a row that comes back there is a new one. Columns past the count keep
    // their cells (a grid that hides columns shows fewer than it has).
    const int count = RowCount();
    // For example, if RowCount falls from 10 to 7, rows 0..6 keep their index and rows 7..9 map to
    // -1.
    if (count < OldRowCount) LinesMoved(false, [count](int r) { return r < count ? r : -1; });
}

void TBaseGrid::LinesMoved(bool Columns, const std::function<int(int)>& Moved)
{
    // This turns a mapping of line indexes into one of cells, changing only the moved coordinate.
    CellsMoved([Columns, &Moved](TPoint c) { return Columns ? TPoint{Moved(c.X), c.Y} : TPoint{c.X, Moved(c.Y)}; });
}

void TBaseGrid::CellsMoved(const std::function<TPoint(TPoint)>& Moved)
{
    // A move is reported only when no operation holds the reports, and only when the undo object
    // is bound to this grid, since SetGrid may have bound it elsewhere.
    if (!FHoldCellsMoved && FUndoRedo && FUndoRedo->Grid() == this) FUndoRedo->CellsMoved(Moved);
}

void TBaseGrid::CellsReplaced()
{
    // Reset discards the whole history rather than mapping it.
    if (FUndoRedo && FUndoRedo->Grid() == this) FUndoRedo->Reset();
}

// ============================================================================ Cell text

std::string TBaseGrid::GetCellEx(int ACol, int ARow)
{
    const TCellProperties* p = PropsAt(ACol, ARow);
    // Every cell of a merged block reads its base cell's text. For a base at (1, 2) spanning (1,
    // 1), GetCellEx(2, 3) reads Cells(1, 2).
    const TPoint b = p ? p->GetBaseCell(ACol, ARow) : TPoint{ACol, ARow};
    std::string result = Cells(b.X, b.Y);
    // Rows at or past FNormalRowCount return the stored text without either display hook.
    if (b.Y >= FNormalRowCount) return result;
    GetDisplText(b.X, b.Y, result);
    if (OnGetDisplWideText) {
        // The wide hook works on decoded text, and its result is encoded back into the stored
        // form.
        std::string wide = DecodeWideText(result);
        GetDisplWideText(b.X, b.Y, wide);
        result = EncodeWideText(wide);
    }
    return result;
}

void TBaseGrid::SetCellEx(int ACol, int ARow, const std::string& Value)
{
    // Only a cell with properties can be part of a merge. Such a write goes to the base cell, and
    // the change is reported. A cell without properties is written as is and not reported.
    if (const TCellProperties* p = PropsAt(ACol, ARow)) {
        const TPoint b = p->GetBaseCell(ACol, ARow);
        SetCells(b.X, b.Y, Value);
        CellContentChanged(b.X, b.Y);
        // The repaint is skipped while the grid has no parent.
        if (Parent()) RepaintCell(ACol, ARow);
    } else {
        SetCells(ACol, ARow, Value);
    }
    // A grid hiding its last row is told whenever that row's text changes.
    if (FHideLastRow && ARow == RowCount() - 1) LastRowChanged();
}

void TBaseGrid::GetDisplText(int ACol, int ARow, std::string& Value)
{
    if (OnGetDisplText) OnGetDisplText(this, ACol, ARow, Value);
}

void TBaseGrid::GetDisplWideText(int ACol, int ARow, std::string& Value)
{
    if (OnGetDisplWideText) OnGetDisplWideText(this, ACol, ARow, Value);
}

// ============================================================================ Objects of a cell

uintptr_t TBaseGrid::GetObjectEx(int ACol, int ARow) const
{
    const TCellProperties* p = PropsAt(ACol, ARow);
    // A cell without properties holds no object and answers 0.
    return p ? p->CellObject() : 0;
}

template <typename Attach>
void TBaseGrid::AttachToCell(int ACol, int ARow, Attach attach)
{
    // A blank goes in first so that the cell exists as a shown cell while the object is attached; the empty text
    // comes back afterwards.
    if (GetCellEx(ACol, ARow).empty()) {
        SetCellEx(ACol, ARow, " ");
        attach(GetCellProperties(ACol, ARow));
        SetCellEx(ACol, ARow, "");
    } else {
        // A cell that already has text gets its properties, created if absent, with no blank
        // written around it.
        attach(GetCellProperties(ACol, ARow));
    }
}

void TBaseGrid::SetObjectEx(int ACol, int ARow, uintptr_t Value)
{
    AttachToCell(ACol, ARow, [Value](TCellProperties* p) { p->SetCellObject(Value); });
}

TObject* TBaseGrid::GetGraphicObjectEx(int ACol, int ARow) const
{
    const TCellProperties* p = PropsAt(ACol, ARow);
    return p ? p->GraphicObject() : nullptr;
}

void TBaseGrid::SetGraphicObjectEx(int ACol, int ARow, TObject* Value)
{
    // This does nothing during destruction, because attaching would create properties in a grid
    // being torn down.
    if (HasState(csDestroying)) return;
    AttachToCell(ACol, ARow, [Value](TCellProperties* p) { p->SetGraphicObject(Value); });
}

TObject* TBaseGrid::CellPropertiesGraphic(const TCellProperties* AProps)
{
    return AProps ? AProps->GraphicObject() : nullptr;
}

// ============================================================================ The properties store

TCellProperties* TBaseGrid::PropsAt(int ACol, int ARow) const
{
    // The empty slot first: it is the common case, and answers without the range tests.
    TObject* o = Objects(ACol, ARow);
    // An object past TotalColCount or RowCount is ignored, so slots beyond the counts read as
    // empty.
    if (!o || ACol >= TotalColCount() || ARow >= RowCount()) return nullptr;
    return static_cast<TCellProperties*>(o);
}

bool TBaseGrid::HasCellProperties(int ACol, int ARow) const { return PropsAt(ACol, ARow) != nullptr; }

TCellProperties* TBaseGrid::CreateCellProperties(int ACol, int ARow)
{
    // The slot holds the object before the defaults are asked for. The locals start at the base
    // defaults in case an override of GetDefaultProps leaves some untouched.
    auto* p = new TCellProperties(this, ACol, ARow);  // owned by the grid through the cell's object slot
    StoreProps(ACol, ARow, p);
    TFont font;
    TBrush brush;
    TColor colorTo = clNone, mirrorColor = clNone, mirrorColorTo = clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = FWordWrap;
    TCellGradientDirection gd = GradientVertical;
    // GetDefaultProps is virtual, so a derived grid decides the starting look of new properties.
    GetDefaultProps(ACol, ARow, &font, &brush, colorTo, mirrorColor, mirrorColorTo, ha, va, ww, gd);
    p->InitAlignment(ha);
    p->SetVAlignment(va);
    p->SetWordWrap(ww);
    p->SetFontName(font.Name());
    p->SetFontSize(font.Size());
    p->SetFontStyle(font.Style());
    p->SetFontColor(font.Color());
    p->SetBrushColor(brush.Color());
    p->SetBrushColorTo(colorTo);
    p->SetGradientDirection(gd);
    return p;
}

TCellProperties* TBaseGrid::GetCellProperties(int ACol, int ARow)
{
    if (TCellProperties* p = PropsAt(ACol, ARow)) return p;
    TCellProperties* p = CreateCellProperties(ACol, ARow);
    // acNONE is set only on creation, never on existing properties.
    p->SetCalcType(acNONE);
    return p;
}

void TBaseGrid::GetDefaultProps(int, int, TFont* AFont, TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA, bool& WW,
                                TCellGradientDirection& GD)
{
    // The font is copied from the grid's font, and the brush takes the grid's color.
    AFont->Assign(Font());
    ABrush->SetColor(Color());
    AColorTo = clNone;
    AMirrorColor = clNone;
    AMirrorColorTo = clNone;
    HA = taLeftJustify;
    VA = vtaTop;
    WW = FWordWrap;
    GD = GradientVertical;
}

// The qualified call bypasses virtual dispatch.
void TBaseGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState&, bool, bool, bool, TBrush* ABrush,
                                    TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo, TFont* AFont,
                                    TAlignment& HA, TVAlignment& VA, bool& WW, TCellGradientDirection& GD)
{
    // The painter draws with what this leaves in the canvas: the grid's own look, never the canvas's last brush.
    // This class's defaults, whatever a derived grid's GetDefaultProps answers.
    TBaseGrid::GetDefaultProps(ACol, ARow, AFont, ABrush, AColorTo, AMirrorColor, AMirrorColorTo, HA, VA, WW, GD);
}

void TBaseGrid::DeleteCellProperties(TCellProperties* props)
{
    // The guard keeps the merge count from going below zero.
    if (IsRealMergeBase(props) && FMergeCount > 0) --FMergeCount;
    delete props;
}

void TBaseGrid::SetCellProperties(int ACol, int ARow, TCellProperties* Value)
{
    TCellProperties* old = PropsAt(ACol, ARow);
    // Setting the object a slot already holds is a no-op, which also avoids freeing it.
    if (old == Value) return;
    StoreProps(ACol, ARow, Value);
    // The old object is freed after the new one is stored. It goes through DeleteCellProperties,
    // so any graphic it held is not deleted here.
    if (old) DeleteCellProperties(old);
    if (IsRealMergeBase(Value)) ++FMergeCount;
    if (Value) FHasCellProps = true;
}

void TBaseGrid::FreeCellProperties(int ACol, int ARow)
{
    TCellProperties* p = PropsAt(ACol, ARow);
    if (!p) return;
    // Unlike the range free, this leaves the properties' graphic object alone.
    SetObjects(ACol, ARow, nullptr);
    DeleteCellProperties(p);
}

void TBaseGrid::FreeCellPropertiesRange(int ACol1, int ARow1, int ACol2, int ARow2)
{
    // A grid that never had properties has nothing to free. An inverted column range is empty, and
    // an inverted row range makes the inner loop run zero times.
    if (!FHasCellProps || ACol2 < ACol1) return;
    for (int c = ACol1; c <= ACol2; ++c) {
        for (int r = ARow1; r <= ARow2; ++r) {
            TCellProperties* p = PropsAt(c, r);
            if (!p) continue;
            SetObjects(c, r, nullptr);
            FreePropsWithGraphic(p);
        }
    }
}

// This covers the current counts only, not the extents that destruction walks.
void TBaseGrid::FreeAllCellProperties() { FreeCellPropertiesRange(0, 0, ColCount() - 1, RowCount() - 1); }

void TBaseGrid::BlankCell(int ACol, int ARow)
{
    // The slot first: its object now belongs to another cell, whose merge fields must not steer this write.
    SetObjects(ACol, ARow, nullptr);
    SetCellEx(ACol, ARow, "");
}

void TBaseGrid::BlankRow(int ARow)
{
    // Each slot is cleared before its text is written, for the same reason as BlankCell.
    for (int c = 0; c < ColCount(); ++c) {
        SetObjects(c, ARow, nullptr);
        SetCellEx(c, ARow, "");
    }
}

void TBaseGrid::BlankColumn(int ACol)
{
    for (int r = 0; r < RowCount(); ++r) {
        SetObjects(ACol, r, nullptr);
        SetCellEx(ACol, r, "");
    }
}
