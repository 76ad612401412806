/*
 * Answers each owner callback by appending a text line to Log, storing or clearing its argument in
 * a public field, or returning such a field. A test sets FixedRows, SortIndexes or ParentWindow
 * before calling a settings object that holds a pointer to this recorder as its owner. Afterwards
 * the test compares Log, Gradients or SortIndexes with the exact result it expects.
 */
#pragma once
// A stand-in for the grid that owns settings objects: it answers their questions and logs what they ask.
#include "grid/data/GridSettingsOwner.h"

#include <string>
#include <vector>

class TGridSettingsRecorder : public TPersistent, public IGridSettingsOwner {
public:
    void RepaintGrid() override { Log.push_back("RepaintGrid"); }
    void RepaintRow(int ARow) override { Log.push_back("RepaintRow " + std::to_string(ARow)); }
    void RepaintCell(int ACol, int ARow) override
    {
        Log.push_back("RepaintCell " + std::to_string(ACol) + "," + std::to_string(ARow));
    }
    void SetFixedGradientColor(TFixedGradient part, TColor value) override
    {
        Gradients.push_back({part, value});
    }
    int SortFixedRows() const override { return FixedRows; }
    void ClearSortIndexes() override { SortIndexes.clear(); }
    std::string SaveSortIndexes() const override { return SortIndexes; }
    void LoadSortIndexes(const std::string& value) override { SortIndexes = value; }
    void QSort() override { Log.push_back("QSort"); }
    void QSortIndexed() override { Log.push_back("QSortIndexed"); }
    bool HasParentWindow() const override { return ParentWindow; }
    void StretchColumn(int ACol) override { Log.push_back("StretchColumn " + std::to_string(ACol)); }
    void OleDropTargetChanged(bool active) override { Log.push_back(active ? "DropTarget on" : "DropTarget off"); }
    void OleDropRTFChanged(bool active) override { Log.push_back(active ? "RTF on" : "RTF off"); }

    struct TGradientCall {
        TFixedGradient Part;
        TColor Value;
    };
    // Holds one entry per logged callback, in call order. Tests compare the whole vector, so the
    // wording of each entry matters.
    std::vector<std::string> Log;
    std::vector<TGradientCall> Gradients;
    int FixedRows = 1;
    // SaveSortIndexes, LoadSortIndexes and ClearSortIndexes all use this field, so a string loaded
    // by one call is what the next save returns.
    std::string SortIndexes;
    bool ParentWindow = true;
};
