#pragma once
// Column sizing options: which rows automatic sizing measures, the stretched column, and where column widths
// and positions are saved. The grid owns one as ColumnSize.
#include "grid/data/GridSettingsOwner.h"

#include <string>

enum TAutoSizeRows { arAll, arNormal, arFixed };
enum TColumnSizeLocation { clRegistry, clIniFile };

class TColumnSize : public TPersistent {
public:
    explicit TColumnSize(IGridSettingsOwner* AOwner) : FGrid(AOwner) {}

    TAutoSizeRows Rows() const { return FRows; }
    void SetRows(TAutoSizeRows value) { FRows = value; }
    // Widths are loaded and saved by the grid on its own.
    bool Save() const { return FSave; }
    void SetSave(bool value) { FSave = value; }
    // INI file name, or key below the user's root in the settings store.
    const std::string& Key() const { return FKey; }
    void SetKey(const std::string& value) { FKey = value; }
    const std::string& Section() const { return FSection; }
    void SetSection(const std::string& value) { FSection = value; }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);  // fits the stretched column at once when the grid has a window
    int StretchColumn() const { return FStretchColumn; }  // -1: the last column
    void SetStretchColumn(int value) { FStretchColumn = value; }
    bool SynchWithGrid() const { return FSynchWithGrid; }
    void SetSynchWithGrid(bool value) { FSynchWithGrid = value; }
    bool SynchNormalCellsOnly() const { return FSynchNormalCellsOnly; }
    void SetSynchNormalCellsOnly(bool value) { FSynchNormalCellsOnly = value; }
    TColumnSizeLocation Location() const { return FLocation; }
    void SetLocation(TColumnSizeLocation value) { FLocation = value; }

    // All nine properties of another column size; other sources are ignored.
    void Assign(const TPersistent* source) override;

private:
    IGridSettingsOwner* FGrid;
    TAutoSizeRows FRows = arAll;
    bool FSave = false;
    std::string FKey;
    std::string FSection;
    bool FStretch = false;
    int FStretchColumn = -1;
    bool FSynchWithGrid = false;
    bool FSynchNormalCellsOnly = false;
    TColumnSizeLocation FLocation = clRegistry;
};
