#pragma once
// What the grid's settings objects ask of the grid that owns them: repaints, and the few grid operations their
// setters start. The grid implements it; a settings object without an owner notifies nobody.
#include "platform/graphics/Graphics.h"

#include <string>

// The fixed-cell gradient colours that the control look hands on to the grid's painter fields.
enum class TFixedGradient {
    From, To, MirrorFrom, MirrorTo,
    HoverFrom, HoverTo, HoverMirrorFrom, HoverMirrorTo, HoverBorder,
    DownFrom, DownTo, DownMirrorFrom, DownMirrorTo, DownBorder,
};

class IGridSettingsOwner {
public:
    virtual ~IGridSettingsOwner() = default;

    // ---- Repaints
    virtual void RepaintGrid() = 0;
    virtual void RepaintRow(int ARow) = 0;
    virtual void RepaintCell(int ACol, int ARow) = 0;

    // ---- Control look: the gradient colours the painter keeps on the grid
    virtual void SetFixedGradientColor(TFixedGradient part, TColor value) = 0;

    // ---- Sort settings
    virtual int SortFixedRows() const = 0;  // the grid's FixedRows
    virtual void ClearSortIndexes() = 0;
    virtual std::string SaveSortIndexes() const = 0;  // the sort indexes as "u1;d3"
    virtual void LoadSortIndexes(const std::string& value) = 0;
    virtual void QSort() = 0;
    virtual void QSortIndexed() = 0;

    // ---- Column size: the stretched column fitted again, only once the grid has a parent window
    virtual bool HasParentWindow() const = 0;
    virtual void StretchColumn(int ACol) = 0;

    // ---- Drag and drop: register or revoke the grid's drop target, set the rich-text switch
    virtual void OleDropTargetChanged(bool active) = 0;
    virtual void OleDropRTFChanged(bool active) = 0;
    // The accept switches changed: an existing drop target takes them.
    virtual void OleAcceptChanged() {}
};
