#pragma once
// The grid as a drop target and as a drag source. The target takes text, rich text, links, one CSV or spreadsheet
// file, cells of another grid and columns; the source follows a drag the grid started with its picture. Both keep
// the grid they were made for, which outlives them (the grid holds the target, a drag holds the source).
#include "grid/base/ArrowWindow.h"
#include "grid/base/GridDragDrop.h"

class TZozIvorovOdor;

class TGridDropTarget : public TVXGDropTarget {
public:
    explicit TGridDropTarget(TZozIvorovOdor* AGrid) : FGrid(AGrid) {}

protected:
    void DropText(TPoint pt, const std::string& s) override;
    void DropStream(TPoint pt, TMemoryStream& ms) override;
    void DropCol(TPoint pt, int Col) override;
    void DropRTF(TPoint pt, const std::string& s) override;
    void DropFiles(TPoint pt, TStringList& files) override;
    void DropURL(TPoint pt, const std::string& s) override;
    void DragMouseMove(TPoint pt, bool& Allow, TDropFormats DropFormats) override;
    void DragMouseLeave() override;

private:
    // The cell under a screen point, moved below the last row when the drop appends rows; true when it does.
    bool DropCell(TPoint pt, bool colOffered, int& ACol, int& ARow);
    // The grid's arrow window of that direction, made on first use.
    TArrowWindow* Arrow(TArrowDirection dir);
    void ShowArrow(TArrowDirection dir, TPoint screen);
    void HideArrows();

    TZozIvorovOdor* FGrid;
};

class TGridDropSource : public TVXGDropSource {
public:
    explicit TGridDropSource(TZozIvorovOdor* AGrid) : FGrid(AGrid) {}
    uint32_t LastEffect() const { return FLastEffect; }

protected:
    void DragFinished() override;
    void CurrentEffect(uint32_t dwEffect) override;
    void QueryDrag() override;

private:
    TZozIvorovOdor* FGrid;
    uint32_t FLastEffect = DROPEFFECT_NONE;
};

// Whether a dropped file's name ends in this extension, compared without case.
bool HasFileExtension(const std::string& FileName, const std::string& Extension);
