#pragma once
// The strip under a grid's cells that shows its floating footer: in the fixed-last-row style the grid's last row
// (the grid leaves it out of its own cells), else a preview of the current row or what the application paints.
// A child panel of the grid, made and owned by it; its settings are the grid's FloatingFooter.
#include "platform/ui/ExtCtrls.h"

#include <functional>
#include <string>

class TZozIvorovOdor;

// A footer template with every "<#n>" tag replaced by the text `cellText(n)` gives; a tag whose content is not a
// whole integer (an empty one too) is dropped. A "<#" that no ">" closes is kept as it stands, with the rest.
std::string ExpandFooterTemplate(const std::string& Template, const std::function<std::string(int)>& cellText);

class TFooterPanel : public TCustomPanel {
public:
    // AOwner must be the grid.
    explicit TFooterPanel(TComponent* AOwner);
    std::string ClassName() const override { return "TFooterPanel"; }

    // The displayed grid column under X (panel client coordinates), the columns laid out as the footer shows
    // them: the fixed ones, then those from the grid's left column. -1 right of the last column.
    int ColumnAt(int X) const;
    // The rectangle of displayed column ACol in the footer; empty when that column is scrolled out.
    TRect ColumnRect(int ACol) const;
    // The width the footer's columns take from the left edge.
    int FooterWidth() const;
    // The column whose hint shows, -1 while none.
    int LastHintColumn() const { return FLastHintX; }

protected:
    void CreateWnd() override;
    void Paint() override;
    void Dispatch(TMessage& message) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void CMHintShow(TMessage& m);
    void CMMouseLeave(TMessage& m);
    // The columns the footer shows, in order: the fixed ones, then from the grid's left column to the last.
    template <typename F>
    void ForEachColumn(F&& visit) const;
    void PaintFixedLastRow(const TRect& area);
    void PaintColumnPreview(const TRect& area);
    void PaintCustomPreview(const TRect& area);
    void PaintRaisedFrame(const TRect& area);

    TZozIvorovOdor* FGrid;
    int FLastHintX = -1;
};
