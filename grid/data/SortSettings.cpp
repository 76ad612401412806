/*
 * Keeps the grid's sort settings and forwards their effects to the owning grid through
 * IGridSettingsOwner: repaints, fixed-row checks, and saving, loading and running sorts. Each call
 * to the owner is guarded, so the settings also work with a null owner. The four glyph bitmaps are
 * owned by the settings and filled by copy. SaveToString and LoadFromString round-trip a sort as a
 * short text, and loading starts the grid's plain or indexed sort.
 */
#include "grid/data/SortSettings.h"

#include "platform/rtl/SysUtils.h"

namespace {

void AssignGlyph(TBitmap& glyph, const TBitmap* value)
{
    // A null bitmap empties the glyph to 0 x 0 instead of leaving the old image in place.
    if (value)
        glyph.Assign(value);
    else
        glyph.SetSize(0, 0);
}

}  // namespace

TSortSettings::TSortSettings(IGridSettingsOwner* AOwner)
    : FGrid(AOwner),
      FUpGlyph(std::make_unique<TBitmap>()),
      FDownGlyph(std::make_unique<TBitmap>()),
      FIndexUpGlyph(std::make_unique<TBitmap>()),
      FIndexDownGlyph(std::make_unique<TBitmap>())
{
}

TSortSettings::~TSortSettings() = default;

void TSortSettings::SetShow(bool value)
{
    FShow = value;
    if (FGrid)
        FGrid->RepaintGrid();
}

void TSortSettings::SetUpGlyph(const TBitmap* value) { AssignGlyph(*FUpGlyph, value); }
void TSortSettings::SetDownGlyph(const TBitmap* value) { AssignGlyph(*FDownGlyph, value); }
void TSortSettings::SetIndexUpGlyph(const TBitmap* value) { AssignGlyph(*FIndexUpGlyph, value); }
void TSortSettings::SetIndexDownGlyph(const TBitmap* value) { AssignGlyph(*FIndexDownGlyph, value); }

void TSortSettings::SetRow(int value)
{
    // The check needs an owner; without one any row is stored. With 2 sort fixed rows, only rows 0
    // and 1 are accepted.
    if (FGrid && value >= FGrid->SortFixedRows())
        throw Exception("Sort row should be smaller than number of fixed rows");
    FRow = value;
}

void TSortSettings::RepaintSortRow()
{
    // The last fixed row is repainted, not FRow; a grid with no fixed rows repaints nothing.
    if (FGrid && FGrid->SortFixedRows() > 0)
        FGrid->RepaintRow(FGrid->SortFixedRows() - 1);
}

void TSortSettings::SetHeaderField(TColor& field, TColor value)
{
    field = value;
    RepaintSortRow();
}

void TSortSettings::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TSortSettings*>(source);
    // A source of another type, or the object itself, changes nothing and causes no repaint.
    if (!other || other == this)
        return;
    FAutoSortForGrouping = other->FAutoSortForGrouping;
    FAutoColumnMerge = other->FAutoColumnMerge;
    FColumn = other->FColumn;
    FShow = other->FShow;
    FIndexShow = other->FIndexShow;
    FIndexColor = other->FIndexColor;
    FIndexSortKey = other->FIndexSortKey;
    FFull = other->FFull;
    FSingleColumn = other->FSingleColumn;
    FIgnoreBlanks = other->FIgnoreBlanks;
    FBlankPos = other->FBlankPos;
    FAutoFormat = other->FAutoFormat;
    FDirection = other->FDirection;
    // The glyphs go through their setters, so each bitmap is copied into this object's own bitmap.
    SetUpGlyph(other->FUpGlyph.get());
    SetDownGlyph(other->FDownGlyph.get());
    FIgnoreCase = other->FIgnoreCase;
    SetIndexUpGlyph(other->FIndexUpGlyph.get());
    SetIndexDownGlyph(other->FIndexDownGlyph.get());
    FInitSortDirection = other->FInitSortDirection;
    FFixedCols = other->FFixedCols;
    FNormalCellsOnly = other->FNormalCellsOnly;
    // The row is copied as it stands: the two grids may have different fixed rows for a moment.
    FRow = other->FRow;
    FUndoSort = other->FUndoSort;
    FSortOnVirtualCells = other->FSortOnVirtualCells;
    FHeaderColor = other->FHeaderColor;
    FHeaderColorTo = other->FHeaderColorTo;
    FHeaderMirrorColor = other->FHeaderMirrorColor;
    FHeaderMirrorColorTo = other->FHeaderMirrorColorTo;
    if (FGrid)
        FGrid->RepaintGrid();
}

std::string TSortSettings::SaveToString() const
{
    // In indexed mode the string is "i;" followed by the grid's own index text, or just "i;"
    // without an owner. Otherwise it is the direction letter and the column: descending on column
    // 3 gives "d3", and an unsorted grid gives "u-1".
    if (FIndexShow)
        return "i;" + (FGrid ? FGrid->SaveSortIndexes() : std::string());
    return (FDirection == sdDescending ? "d" : "u") + IntToStr(FColumn);
}

void TSortSettings::LoadFromString(const std::string& value)
{
    if (value.empty())
        return;
    // The indicator is switched on before the length check, so a one-character value changes it
    // before raising.
    FShow = true;
    if (value.size() < 2)
        throw Exception("Invalid sort settings specifier");
    // The marker is searched for anywhere in the text, and the index text is everything after the
    // first two characters.
    if (value.find("i;") != std::string::npos) {
        FIndexShow = true;
        const std::string rest = value.substr(2);
        if (!rest.empty() && FGrid) {
            FGrid->LoadSortIndexes(rest);
            // The index text is loaded before the indexed sort runs, and both steps are skipped
            // for "i;" alone.
            FGrid->QSortIndexed();
        }
        return;
    }
    FIndexShow = false;
    // Any 'u' in the text means ascending, and everything else descending. The direction is set
    // even when the column part fails to parse, in which case the column stays and no sort runs.
    FDirection = value.find('u') != std::string::npos ? sdAscending : sdDescending;
    int column = 0;
    if (TryStrToInt(value.substr(1), column)) {
        FColumn = column;
        if (FGrid)
            FGrid->QSort();
    }
}

void TSortSettings::Remove()
{
    FColumn = -1;
    if (FGrid)
        FGrid->ClearSortIndexes();
    // Clearing the indexes and the column leaves nothing to show, so the sort row is repainted to
    // drop the indicator.
    RepaintSortRow();
}

void TSortSettings::ToggleDirection()
{
    // Only the stored direction changes; no repaint and no sort follow.
    FDirection = FDirection == sdAscending ? sdDescending : sdAscending;
}
