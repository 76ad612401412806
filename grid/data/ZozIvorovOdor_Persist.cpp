#include "grid/data/ZozIvorovOdor.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <memory>

namespace {

std::vector<std::string> SplitText(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Every entry a whole number, or EConvertError naming the part: nothing is applied from a damaged string.
std::vector<int> NumberList(const std::string& text, const char* part)
{
    std::vector<int> numbers;
    if (text.empty()) return numbers;
    for (const std::string& s : SplitText(text, ',')) {
        int v = 0;
        if (!TryStrToInt(Trim(s), v)) throw EConvertError(std::string("Invalid column ") + part + " '" + s + "'");
        numbers.push_back(v);
    }
    return numbers;
}

std::string JoinNumbers(const std::vector<int>& numbers)
{
    std::string out;
    for (size_t i = 0; i < numbers.size(); ++i) out += (i ? "," : "") + std::to_string(numbers[i]);
    return out;
}

}  // namespace

// ---- Column order

bool TZozIvorovOdor::ApplyColumnOrder(const std::vector<int>& order)
{
    // A saved order that repeats or leaves out a column is ignored: moving by it could never end.
    if (static_cast<int>(order.size()) != ColCount() || !IsPermutation(order)) return false;
    if (FColumnOrder.empty()) SetColumnOrder();
    for (int i = 0; i < ColCount(); ++i) {
        const auto it = std::find(FColumnOrder.begin() + i, FColumnOrder.end(), order[i]);
        if (it == FColumnOrder.end()) return false;
        const int from = static_cast<int>(it - FColumnOrder.begin());
        if (from != i) MoveColumn(from, i);
    }
    FColumnOrder = order;
    return true;
}

// ---- Column states as one string

std::string TZozIvorovOdor::ColumnStatesToString()
{
    const int n = ColCount() + NumHiddenColumns();
    std::vector<int> widths, order, visible;
    for (int i = 0; i < n; ++i) widths.push_back(i < ColCount() ? ColWidths(i) : DefaultColWidth());
    if (FColumnOrder.empty())
        for (int i = 0; i < n; ++i) order.push_back(i);
    else
        order = FColumnOrder;
    for (int i = 0; i < n; ++i) visible.push_back(IsHiddenColumn(i) ? 0 : 1);
    return std::to_string(n) + "#" + JoinNumbers(widths) + "#" + JoinNumbers(order) + "#" + JoinNumbers(visible);
}

void TZozIvorovOdor::StringToColumnStates(const std::string& Value)
{
    if (Value.find('#') == std::string::npos) return;
    const std::vector<std::string> parts = SplitText(Value, '#');
    if (parts.size() < 4) throw EConvertError("Invalid column states '" + Value + "'");
    int n = 0;
    if (!TryStrToInt(Trim(parts[0]), n) || n < 1 || n > 100000)
        throw EConvertError("Invalid column count '" + parts[0] + "'");
    const std::vector<int> widths = NumberList(parts[1], "width");
    const std::vector<int> order = NumberList(parts[2], "position");
    const std::vector<int> visible = NumberList(parts[3], "visibility");
    if (static_cast<int>(widths.size()) < n || static_cast<int>(visible.size()) < n)
        throw EConvertError("Column states for fewer than " + std::to_string(n) + " columns");
    FColumnOrder.clear();
    UnHideColumnsAll();
    SetColCount(n);
    std::vector<int> saved;
    for (int i = 0; i < std::min<int>(n, order.size()); ++i)
        if (order[i] != -1) saved.push_back(order[i]);
    ApplyColumnOrder(saved);
    for (int i = n - 1; i >= 0; --i)
        if (visible[i] == 0) HideColumn(i);
    const bool stretch = FColumnSize->Stretch();
    if (stretch) {
        const int sc = FColumnSize->StretchColumn() < 0 ? ColCount() - 1 : FColumnSize->StretchColumn();
        if (sc < ColCount()) SetDefaultColWidth(ColWidths(sc));
        FColumnSize->SetStretch(false);
    }
    for (int i = 0; i < ColCount(); ++i) SetColWidths(i, std::max(0, widths[i]));
    if (stretch) FColumnSize->SetStretch(true);
}

// ---- Column widths and positions in an INI file or the registry stand-in

std::unique_ptr<TCustomIniFile> TZozIvorovOdor::ColumnStore() const
{
    if (FColumnSize->Key().empty() || FColumnSize->Section().empty() || HasState(csDesigning)) return nullptr;
    if (FColumnSize->Location() == clIniFile) return std::make_unique<TMemIniFile>(FColumnSize->Key());
    return std::make_unique<TRegIniFile>(FColumnSize->Key());
}

void TZozIvorovOdor::SaveColSizes()
{
    auto store = ColumnStore();
    if (!store) return;
    for (int i = 0; i < ColCount(); ++i) store->WriteInteger(FColumnSize->Section(), "Col" + std::to_string(i), ColWidths(i));
    store->UpdateFile();
}

void TZozIvorovOdor::LoadColSizes()
{
    auto store = ColumnStore();
    if (!store) return;
    for (int i = 0; i < ColCount(); ++i) {
        const int w = store->ReadInteger(FColumnSize->Section(), "Col" + std::to_string(i), ColWidths(i));
        // A damaged entry must not make a column vanish or swallow the grid.
        if (w != ColWidths(i) && w >= 0 && w <= 32767) SetColWidths(i, w);
    }
}

void TZozIvorovOdor::SaveColPositions()
{
    auto store = ColumnStore();
    if (!store) return;
    for (size_t i = 0; i < FColumnOrder.size(); ++i)
        store->WriteInteger(FColumnSize->Section(), "Pos" + std::to_string(i), FColumnOrder[i]);
    store->UpdateFile();
}

void TZozIvorovOdor::LoadColPositions()
{
    auto store = ColumnStore();
    if (!store) return;
    const std::string& section = FColumnSize->Section();
    if (store->ReadInteger(section, "Pos0", -1) == -1) return;
    std::vector<int> saved;
    for (int i = 0; i < ColCount() + NumHiddenColumns(); ++i) {
        const std::string key = "Pos" + std::to_string(i);
        if (store->ValueExists(section, key)) saved.push_back(store->ReadInteger(section, key, -1));
    }
    std::vector<int> hidden;
    for (int c = 0; c < std::min(TotalColCount(), MaxHideableColumns); ++c)
        if (IsHiddenColumn(c)) hidden.push_back(c);
    UnHideColumnsAll();
    ApplyColumnOrder(saved);
    for (const int c : hidden) HideColumn(c);
}
