#pragma once
// Switches of the grid as a drag-and-drop target and source. The grid owns one as DragDropSettings;
// switching the drop target on or off registers or revokes the grid's target.
#include "grid/data/GridSettingsOwner.h"

class TDragDropSettings : public TPersistent {
public:
    explicit TDragDropSettings(IGridSettingsOwner* AOwner) : FGrid(AOwner) {}

    bool ShowCells() const { return FShowCells; }
    void SetShowCells(bool value) { FShowCells = value; }
    bool OleAcceptFiles() const { return FOleAcceptFiles; }
    void SetOleAcceptFiles(bool value) { SetAccept(FOleAcceptFiles, value); }
    bool OleAcceptText() const { return FOleAcceptText; }
    void SetOleAcceptText(bool value) { SetAccept(FOleAcceptText, value); }
    bool OleAcceptURLs() const { return FOleAcceptURLs; }
    void SetOleAcceptURLs(bool value) { SetAccept(FOleAcceptURLs, value); }
    bool OleAppendRows() const { return FOleAppendRows; }
    void SetOleAppendRows(bool value) { FOleAppendRows = value; }
    bool OleColumnDragDrop() const { return FOleColumnDragDrop; }
    void SetOleColumnDragDrop(bool value) { FOleColumnDragDrop = value; }
    bool OleColumnReorder() const { return FOleColumnReorder; }
    void SetOleColumnReorder(bool value) { FOleColumnReorder = value; }
    bool OleColumnsOnly() const { return FOleColumnsOnly; }
    void SetOleColumnsOnly(bool value) { FOleColumnsOnly = value; }
    bool OleCopyAlways() const { return FOleCopyAlways; }
    void SetOleCopyAlways(bool value) { FOleCopyAlways = value; }
    bool OleDropTarget() const { return FOleDropTarget; }
    // Only a change reaches the grid: a second switch-on would register a second target for one window.
    void SetOleDropTarget(bool value);
    bool OleDropSource() const { return FOleDropSource; }
    void SetOleDropSource(bool value) { FOleDropSource = value; }
    bool OleEntireRows() const { return FOleEntireRows; }
    void SetOleEntireRows(bool value) { FOleEntireRows = value; }
    bool OleInsertRows() const { return FOleInsertRows; }
    void SetOleInsertRows(bool value) { FOleInsertRows = value; }
    bool OleRemoveRows() const { return FOleRemoveRows; }
    void SetOleRemoveRows(bool value) { FOleRemoveRows = value; }
    bool OleDropRTF() const { return FOleDropRTF; }
    void SetOleDropRTF(bool value);  // also the program-wide rich-text switch

    // All fifteen switches of other settings; the drop target and the rich-text switch through their setters.
    // Other sources are ignored.
    void Assign(const TPersistent* source) override;

private:
    void SetAccept(bool& field, bool value);
    IGridSettingsOwner* FGrid;
    bool FShowCells = true;
    bool FOleAcceptFiles = true;
    bool FOleAcceptText = true;
    bool FOleAcceptURLs = true;
    bool FOleAppendRows = false;
    bool FOleColumnDragDrop = false;
    bool FOleColumnReorder = false;
    bool FOleColumnsOnly = false;
    bool FOleCopyAlways = false;
    bool FOleDropTarget = false;
    bool FOleDropSource = false;
    bool FOleEntireRows = false;
    bool FOleInsertRows = false;
    bool FOleRemoveRows = false;
    bool FOleDropRTF = false;
};
