#pragma once
// How the grid sorts: the sort column and direction, indexed (multi-column) sorting by header clicks, blanks,
// the sort indicator and its row. The grid owns one as SortSettings; the string form saves and restores a sort.
#include "grid/data/GridSettingsOwner.h"

#include <memory>
#include <string>

enum TIndexSortKey { ikShift, ikCtrl };
enum TSortBlankPosition { blFirst, blLast };
enum TSortDirection { sdAscending, sdDescending };

class TSortSettings : public TPersistent {
public:
    explicit TSortSettings(IGridSettingsOwner* AOwner);
    ~TSortSettings() override;

    bool AutoSortForGrouping() const { return FAutoSortForGrouping; }
    void SetAutoSortForGrouping(bool value) { FAutoSortForGrouping = value; }
    bool AutoColumnMerge() const { return FAutoColumnMerge; }
    void SetAutoColumnMerge(bool value) { FAutoColumnMerge = value; }
    int Column() const { return FColumn; }  // -1: not sorted
    void SetColumn(int value) { FColumn = value; }
    bool Show() const { return FShow; }  // the sort indicator, and header clicks sort
    void SetShow(bool value);
    bool IndexShow() const { return FIndexShow; }
    void SetIndexShow(bool value) { FIndexShow = value; }
    TColor IndexColor() const { return FIndexColor; }
    void SetIndexColor(TColor value) { FIndexColor = value; }
    TIndexSortKey IndexSortKey() const { return FIndexSortKey; }
    void SetIndexSortKey(TIndexSortKey value) { FIndexSortKey = value; }
    bool Full() const { return FFull; }  // ties broken by the following columns
    void SetFull(bool value) { FFull = value; }
    bool SingleColumn() const { return FSingleColumn; }
    void SetSingleColumn(bool value) { FSingleColumn = value; }
    bool IgnoreBlanks() const { return FIgnoreBlanks; }
    void SetIgnoreBlanks(bool value) { FIgnoreBlanks = value; }
    TSortBlankPosition BlankPos() const { return FBlankPos; }
    void SetBlankPos(TSortBlankPosition value) { FBlankPos = value; }
    bool AutoFormat() const { return FAutoFormat; }
    void SetAutoFormat(bool value) { FAutoFormat = value; }
    TSortDirection Direction() const { return FDirection; }
    void SetDirection(TSortDirection value) { FDirection = value; }
    TBitmap* UpGlyph() const { return FUpGlyph.get(); }
    void SetUpGlyph(const TBitmap* value);
    TBitmap* DownGlyph() const { return FDownGlyph.get(); }
    void SetDownGlyph(const TBitmap* value);
    bool IgnoreCase() const { return FIgnoreCase; }
    void SetIgnoreCase(bool value) { FIgnoreCase = value; }
    TBitmap* IndexUpGlyph() const { return FIndexUpGlyph.get(); }
    void SetIndexUpGlyph(const TBitmap* value);
    TBitmap* IndexDownGlyph() const { return FIndexDownGlyph.get(); }
    void SetIndexDownGlyph(const TBitmap* value);
    TSortDirection InitSortDirection() const { return FInitSortDirection; }
    void SetInitSortDirection(TSortDirection value) { FInitSortDirection = value; }
    bool FixedCols() const { return FFixedCols; }
    void SetFixedCols(bool value) { FFixedCols = value; }
    bool NormalCellsOnly() const { return FNormalCellsOnly; }
    void SetNormalCellsOnly(bool value) { FNormalCellsOnly = value; }
    // The fixed row with the indicator; raises "Sort row should be smaller than number of fixed rows".
    int Row() const { return FRow; }
    void SetRow(int value);
    bool UndoSort() const { return FUndoSort; }
    void SetUndoSort(bool value) { FUndoSort = value; }
    bool SortOnVirtualCells() const { return FSortOnVirtualCells; }  // displayed, not stored, texts
    void SetSortOnVirtualCells(bool value) { FSortOnVirtualCells = value; }
    TColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(TColor value) { SetHeaderField(FHeaderColor, value); }
    TColor HeaderColorTo() const { return FHeaderColorTo; }
    void SetHeaderColorTo(TColor value) { SetHeaderField(FHeaderColorTo, value); }
    TColor HeaderMirrorColor() const { return FHeaderMirrorColor; }
    void SetHeaderMirrorColor(TColor value) { SetHeaderField(FHeaderMirrorColor, value); }
    TColor HeaderMirrorColorTo() const { return FHeaderMirrorColorTo; }
    void SetHeaderMirrorColorTo(TColor value) { SetHeaderField(FHeaderMirrorColorTo, value); }

    // Every property of other sort settings, then one repaint; other sources are ignored.
    void Assign(const TPersistent* source) override;

    // "u2" / "d2" for a single column, "i;u1;d3" for indexed sorting.
    std::string SaveToString() const;
    // Restores a sort and runs it; an empty value changes nothing, a one-character value raises
    // "Invalid sort settings specifier".
    void LoadFromString(const std::string& value);
    // Not sorted any more: no column, no sort indexes.
    void Remove();
    void ToggleDirection();

private:
    void SetHeaderField(TColor& field, TColor value);
    void RepaintSortRow();
    IGridSettingsOwner* FGrid;
    bool FAutoSortForGrouping = true;
    bool FAutoColumnMerge = false;
    int FColumn = -1;
    bool FShow = false;
    bool FIndexShow = false;
    TColor FIndexColor = clYellow;
    TIndexSortKey FIndexSortKey = ikShift;
    bool FFull = true;
    bool FSingleColumn = false;
    bool FIgnoreBlanks = false;
    TSortBlankPosition FBlankPos = blFirst;
    bool FAutoFormat = true;
    TSortDirection FDirection = sdAscending;
    std::unique_ptr<TBitmap> FUpGlyph;
    std::unique_ptr<TBitmap> FDownGlyph;
    bool FIgnoreCase = false;
    std::unique_ptr<TBitmap> FIndexUpGlyph;
    std::unique_ptr<TBitmap> FIndexDownGlyph;
    TSortDirection FInitSortDirection = sdAscending;
    bool FFixedCols = false;
    bool FNormalCellsOnly = false;
    int FRow = 0;
    bool FUndoSort = false;
    bool FSortOnVirtualCells = true;
    TColor FHeaderColor = clNone;
    TColor FHeaderColorTo = clNone;
    TColor FHeaderMirrorColor = clNone;
    TColor FHeaderMirrorColorTo = clNone;
};
