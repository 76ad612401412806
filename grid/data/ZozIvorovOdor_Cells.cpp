#include "grid/data/GridFormat.h"
#include "grid/base/MarkupUtils.h"
#include "grid/data/GridStatistics.h"
#include "grid/data/ZozIvorovOdor.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

int CellToInt(const std::string& text)
{
    std::string t = Trim(text);
    if (t.empty() || t == "-") t = "0";
    int value = 0;
    if (!TryStrToInt(t, value)) throw EVexGridError("Cell does not contain integer value");
    return value;
}

// The same reading the statistics use, so that a footer and Floats agree on what a cell holds.
double CellToFloat(const std::string& text, bool stripMarkup)
{
    const std::optional<double> value = CellNumber(text, stripMarkup);
    if (!value) throw EVexGridError("Cell does not contain a float value");
    return *value;
}

}  // namespace

// ---- Across hidden rows

std::string TZozIvorovOdor::AllCells(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0) return "";
    if (FGridItems.empty()) return PlainCellTexts() ? Cells(ACol, ARow) : GetCellEx(ACol, ARow);
    if (const TGridItem* item = FindItem(ARow)) {
        std::string text = ACol < item->Items.Count() ? item->Items[ACol] : std::string();
        GetDisplText(ACol, ARow, text);
        return text;
    }
    return GetCellEx(ACol, DisplRowIndex(ARow));
}

void TZozIvorovOdor::SetAllCells(int ACol, int ARow, const std::string& Value)
{
    if (ACol < 0 || ARow < 0) return;
    if (TGridItem* item = FindItem(ARow)) {
        while (item->Items.Count() <= ACol) item->Items.Add("");
        item->Items.SetStrings(ACol, Value);
        return;
    }
    SetCellEx(ACol, DisplRowIndex(ARow), Value);
}

std::string TZozIvorovOdor::AllGridCells(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0) return "";
    if (const TGridItem* item = FindItem(ARow)) return ACol < item->Items.Count() ? item->Items[ACol] : std::string();
    return GetGridCell(ACol, DisplRowIndex(ARow));
}

void TZozIvorovOdor::SetAllGridCells(int ACol, int ARow, const std::string& Value)
{
    if (ACol < 0 || ARow < 0) return;
    if (TGridItem* item = FindItem(ARow)) {
        // Outside the hidden row's cells nothing is written.
        if (ACol < item->Items.Count()) item->Items.SetStrings(ACol, Value);
        return;
    }
    SetGridCell(ACol, DisplRowIndex(ARow), Value);
}

TObject* TZozIvorovOdor::AllObjects(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0) return nullptr;
    if (const TGridItem* item = FindItem(ARow)) {
        TObject* o = ACol < item->Items.Count() ? item->Items.Objects(ACol) : nullptr;
        if (auto* props = dynamic_cast<TCellProperties*>(o)) return reinterpret_cast<TObject*>(props->CellObject());
        return o;
    }
    return reinterpret_cast<TObject*>(GetObjectEx(ACol, DisplRowIndex(ARow)));
}

void TZozIvorovOdor::SetAllObjects(int ACol, int ARow, TObject* Value)
{
    if (ACol < 0 || ARow < 0) return;
    if (TGridItem* item = FindItem(ARow)) {
        if (ACol >= item->Items.Count()) return;
        if (auto* props = dynamic_cast<TCellProperties*>(item->Items.Objects(ACol)))
            props->SetCellObject(reinterpret_cast<uintptr_t>(Value));
        else
            item->Items.SetObjects(ACol, Value);
        return;
    }
    SetObjectEx(ACol, DisplRowIndex(ARow), reinterpret_cast<uintptr_t>(Value));
}

// Mark-up stays: these read the text as stored.
int TZozIvorovOdor::AllInts(int ACol, int ARow) { return CellToInt(AllCells(ACol, ARow)); }

double TZozIvorovOdor::AllFloats(int ACol, int ARow) { return CellToFloat(AllCells(ACol, ARow), false); }

void TZozIvorovOdor::SetAllFloats(int ACol, int ARow, double Value)
{
    SetAllCells(ACol, ARow, FormatTyped(FFloatFormat, {Value}));
}

// ---- Display rows

std::string TZozIvorovOdor::StrippedCells(int ACol, int ARow) { return StripMarkupTags(GetCellEx(ACol, ARow)); }

int TZozIvorovOdor::Ints(int ACol, int ARow) { return CellToInt(StrippedCells(ACol, ARow)); }

void TZozIvorovOdor::SetInts(int ACol, int ARow, int Value) { SetCellEx(ACol, ARow, IntToStr(Value)); }

double TZozIvorovOdor::Floats(int ACol, int ARow) { return CellToFloat(GetCellEx(ACol, ARow), true); }

void TZozIvorovOdor::SetFloats(int ACol, int ARow, double Value)
{
    std::string format = FFloatFormat;
    GetFloatFormat(ACol, ARow, format);
    SetCellEx(ACol, ARow, FormatTyped(format, {Value}));
}

void TZozIvorovOdor::GetFloatFormat(int ACol, int ARow, std::string& AFloatFormat) { AFloatFormat = FFloatFormat; }

// ---- Column order

void TZozIvorovOdor::SetColumnOrder()
{
    FColumnOrder.resize(ColCount());
    for (int i = 0; i < ColCount(); ++i) FColumnOrder[i] = i;
}

bool TZozIvorovOdor::SetColumnOrder(const std::vector<int>& order)
{
    // A stored order that repeats or leaves out a column would move columns without end.
    if (!IsPermutation(order) || static_cast<int>(order.size()) != TotalColCount()) return false;
    FColumnOrder = order;
    return true;
}

int TZozIvorovOdor::ColumnPosition(int ACol) const
{
    if (FColumnOrder.empty()) return ACol;
    const auto it = std::find(FColumnOrder.begin(), FColumnOrder.end(), ACol);
    return it == FColumnOrder.end() ? ACol : static_cast<int>(it - FColumnOrder.begin());
}

int TZozIvorovOdor::ColumnByHeader(const std::string& AValue)
{
    for (int c = 0; c < TotalColCount(); ++c)
        if (AllCells(c, 0) == AValue) return c;
    return -1;
}

// ---- Current cell

std::string TZozIvorovOdor::GetCurrentCell()
{
    const TPoint base = BaseCell(RealCol(), Row());
    return GetGridCell(base.X, base.Y);
}

void TZozIvorovOdor::SetCurrentCell(const std::string& Value) { SetCellEx(RealCol(), Row(), Value); }
