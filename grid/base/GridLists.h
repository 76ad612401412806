#pragma once
// Small lists the grid keeps its bookkeeping in: integers that report each change with the cell they belong
// to, the sort columns with their directions and a compact text form, and the controls placed in cells.
#include "grid/base/GridTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Integers of one cell (or of the grid: column order, selected rows...). Add, Delete and SetInteger report
// through OnChange with the list's cell; Insert does not. A bad index raises EListError.
class TIntList : public TObject {
public:
    TIntList(int Col = 0, int Row = 0) : FCol(Col), FRow(Row) {}

    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }  // reports nothing
    void Add(int Value);
    void Insert(int Index, int Value);
    void Delete(int Index);
    void DeleteValue(int Value);  // the first entry equal to Value; nothing when absent
    bool HasValue(int Value) const;
    int GetInteger(int Index) const;
    void SetInteger(int Index, int Value);
    int operator[](int Index) const { return GetInteger(Index); }

    // "3,1,12". Writing clears the list and adds each comma-text item by strict integer conversion; an item
    // that is not an integer raises EConvertError and leaves the items before it in the list.
    std::string StrValue() const;
    void SetStrValue(const std::string& value);

    TImageChangeEvent OnChange;

protected:
    void CheckIndex(int Index) const;
    void Changed();

private:
    std::vector<int32_t> FItems;
    int FCol;
    int FRow;
};

// Sort columns, primary first. An entry keeps the column in bits 0-30 and sets bit 31 for descending.
// The text form is "u2;d5": "u" ascending or "d" descending, then the column.
class TSortIndexList : public TIntList {
public:
    using TIntList::TIntList;

    void AddIndex(int ColumnIndex, bool Ascending);
    int FindIndex(int ColumnIndex) const;  // -1 when the column is not listed
    void ToggleIndex(int ColumnIndex);     // nothing when the column is not listed
    int GetSortColumns(int i) const;
    void SetSortColumns(int i, int Value);  // keeps the direction
    bool GetSortDirections(int i) const;    // true = ascending
    void SetSortDirections(int i, bool Ascending);

    std::string SaveToString() const;
    // Clears and reads the text form. A part shorter than 2 characters is skipped; only a lower-case "u"
    // means ascending; a column that is not a whole non-negative number loads as column 0.
    void LoadFromString(const std::string& s);
};

// A control placed in cell (X, Y); the control is not owned.
class TControlItem : public TObject {
public:
    TControlItem(int X, int Y, TControl* AObject) : FX(X), FY(Y), FObject(AObject) {}
    int X() const { return FX; }
    int Y() const { return FY; }
    TControl* Control() const { return FObject; }

private:
    int FX;
    int FY;
    TControl* FObject;
};

// The controls placed in cells, in order; the list owns its items, not their controls.
class TControlList : public TObject {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    void AddControl(int X, int Y, TControl* AObject);
    void RemoveControl(int i);
    int ControlIndex(int X, int Y) const;  // the first item of that cell, -1 when none
    TControlItem* GetControl(int i) const;
    // Whether some item's control is a windowed control with this window (creating windows not made yet).
    bool HasHandle(HWND Handle) const;

private:
    void CheckIndex(int i) const;
    std::vector<std::unique_ptr<TControlItem>> FItems;
};
