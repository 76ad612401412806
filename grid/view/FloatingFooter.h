#pragma once
// The settings of the footer strip under a grid's cells (the grid's FloatingFooter). In the fixed-last-row style
// the grid's last row is the footer row: it stays in the footer while the other rows scroll, and the footer
// calculation fills its cells by the calculation kind each column keeps in that row's cell properties.
#include "grid/data/GridEvents.h"

#include <string>

class TZozIvorovOdor;

enum TFooterStyle { fsFixedLastRow, fsColumnPreview, fsCustomPreview, fsCustomPaint };

class TFloatingFooter : public TPersistent {
public:
    explicit TFloatingFooter(TZozIvorovOdor* AOwner);
    // From another floating footer only; other sources are ignored.
    void Assign(const TPersistent* Source) override;

    bool Visible() const { return FVisible; }
    // While the footer shows the grid's last row the grid hides it among its cells and counts it among its fixed
    // footer rows (FixedFooters at least 1); the count the program set comes back when it stops.
    void SetVisible(bool Value);
    TFooterStyle FooterStyle() const { return FFooterStyle; }
    void SetFooterStyle(TFooterStyle Value);
    int Height() const { return FHeight; }
    // The panel is one pixel lower than the footer while it shows.
    void SetHeight(int Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    int Column() const { return FColumn; }
    void SetColumn(int Value);
    const std::string& CustomTemplate() const { return FCustomTemplate; }
    void SetCustomTemplate(const std::string& Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    bool CalculateHiddenRows() const { return FCalculateHiddenRows; }
    void SetCalculateHiddenRows(bool Value) { FCalculateHiddenRows = Value; }
    bool EnableCalculation() const { return FEnableCalculation; }
    void SetEnableCalculation(bool Value) { FEnableCalculation = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);

    // The calculation kind of column c's footer cell: acNONE while that cell has no properties (reading creates
    // none). Writing stores it and recalculates that footer cell.
    TColumnCalcType ColumnCalc(int c) const;
    void SetColumnCalc(int c, TColumnCalcType Value);
    // Repaints the footer panel.
    void Invalidate();
    TCalcFooterEvent OnCalcFooter;

private:
    // The footer shows the grid's last row in its place.
    bool ShowsLastRow() const { return FVisible && FFooterStyle == fsFixedLastRow; }

    TZozIvorovOdor* FGrid;
    int FHeight = 0;
    bool FVisible = false;
    TColor FColor = clBtnFace;
    TFooterStyle FFooterStyle = fsFixedLastRow;
    int FColumn = 0;
    std::string FCustomTemplate;
    bool FCalculateHiddenRows = true;
    bool FEnableCalculation = true;
    bool FShowHint = false;
    TColor FBorderColor = clNone;
};
