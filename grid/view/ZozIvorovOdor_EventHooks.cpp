// Small operations of the grid that fire one event each, so that a descendant can take their place, and the
// taking over of an application style's colours.
// Tests: tests/grid/view/ZozIvorovOdor_DrawTest.cpp.
#include "grid/data/ZozIvorovOdor.h"

void TZozIvorovOdor::ClickSort(int ACol)
{
    if (OnClickSort) OnClickSort(this, ACol);
}

void TZozIvorovOdor::PrintGetPageNum(int PageNum, int PageColNum, std::string& PageNumString)
{
    if (OnPrintGetPageNum) OnPrintGetPageNum(this, PageNum, PageColNum, PageNumString);
}

bool TZozIvorovOdor::IsDesignTime(bool& answer) const
{
    answer = HasState(csDesigning);
    return answer;
}

void TZozIvorovOdor::ScrollCell(int ScrollPosition, int ScrollMin, int ScrollMax)
{
    if (OnScrollCell) OnScrollCell(this, FScrollCol, FScrollRow, ScrollPosition, ScrollMin, ScrollMax);
}

bool TZozIvorovOdor::CanShowFixedDropDown(int ACol)
{
    bool canShow = true;
    if (OnCanShowFixedDropDown) OnCanShowFixedDropDown(this, ACol, canShow);
    return canShow;
}

void TZozIvorovOdor::StartBlockFocus()
{
    if (OnStartBlockFocus) OnStartBlockFocus(this);
}

void TZozIvorovOdor::EndBlockFocus()
{
    if (OnEndBlockFocus) OnEndBlockFocus(this);
}

// Application styles are a Windows facility; here the active style is always the native one, which leaves every
// colour of the grid as it is.
void TZozIvorovOdor::InitAppStyle() { FUseAppStyles = false; }
