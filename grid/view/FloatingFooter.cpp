/*
 * Keeps the footer strip's settings and passes each change to the grid. Visibility and style
 * changes tell the grid the footer row changed, set again whether its last row is hidden, and
 * repaint it. Look changes only repaint the footer panel through Invalidate. The calculation kind
 * of each column is kept in the cell properties of the grid's last row, not in this object.
 */
#include "grid/view/FloatingFooter.h"

#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FooterPanel.h"

TFloatingFooter::TFloatingFooter(TZozIvorovOdor* AOwner) : FGrid(AOwner) {}

// The plain fields are copied directly, but Visible and ShowHint go through their setters so the
// panel and grid follow; Height, BorderColor and EnableCalculation are not copied.
void TFloatingFooter::Assign(const TPersistent* Source)
{
    const auto* src = dynamic_cast<const TFloatingFooter*>(Source);
    if (!src) return;
    FCalculateHiddenRows = src->FCalculateHiddenRows;
    FColor = src->FColor;
    FColumn = src->FColumn;
    FCustomTemplate = src->FCustomTemplate;
    FFooterStyle = src->FFooterStyle;
    SetVisible(src->FVisible);
    SetShowHint(src->FShowHint);
}

void TFloatingFooter::SetVisible(bool Value)
{
    FVisible = Value;
    if (TFooterPanel* panel = FGrid->FooterPanel()) {
        // Shown, the panel is one pixel shorter than the footer, e.g. height 20 gives a 19-pixel
        // panel; hidden, it collapses to 0.
        panel->SetHeight(Value ? FHeight - 1 : 0);
        panel->SetVisible(Value);
    }
    FGrid->FloatingFooterRowChanged();
    FGrid->SetHideLastRow(ShowsLastRow());
    FGrid->RepaintGrid();
}

void TFloatingFooter::SetHeight(int Value)
{
    FHeight = Value;
    // A zero or negative height only changes the stored value and leaves the panel's height as it
    // was.
    if (TFooterPanel* panel = FGrid->FooterPanel(); panel && Value > 0) panel->SetHeight(Value - 1);
}

void TFloatingFooter::SetFooterStyle(TFooterStyle Value)
{
    FFooterStyle = Value;
    FGrid->FloatingFooterRowChanged();
    FGrid->SetHideLastRow(ShowsLastRow());
    FGrid->RepaintGrid();
    Invalidate();
}

void TFloatingFooter::SetShowHint(bool Value)
{
    FShowHint = Value;
    if (TFooterPanel* panel = FGrid->FooterPanel()) panel->SetShowHint(Value);
}

void TFloatingFooter::SetColor(TColor Value)
{
    FColor = Value;
    Invalidate();
}

void TFloatingFooter::SetColumn(int Value)
{
    FColumn = Value;
    Invalidate();
}

void TFloatingFooter::SetCustomTemplate(const std::string& Value)
{
    FCustomTemplate = Value;
    Invalidate();
}

void TFloatingFooter::SetBorderColor(TColor Value)
{
    if (FBorderColor == Value) return;
    FBorderColor = Value;
    Invalidate();
}

TColumnCalcType TFloatingFooter::ColumnCalc(int c) const
{
    const int last = FGrid->RowCount() - 1;
    if (!FGrid->HasCellProperties(c, last)) return acNONE;
    return FGrid->GetCellProperties(c, last)->CalcType();
}

void TFloatingFooter::SetColumnCalc(int c, TColumnCalcType Value)
{
    const int last = FGrid->RowCount() - 1;
    FGrid->GetCellProperties(c, last)->SetCalcType(Value);
    FGrid->UpdateColumnFooter(c);
    FGrid->RepaintCell(FGrid->DisplColIndex(c), last);
    Invalidate();
}

void TFloatingFooter::Invalidate() { FGrid->UpdateFooter(); }
