// The gate of every exchange format: the text a cell gives each export and what each import stores. A new format
// writes and reads its cells through these two.
// Tests: tests/grid/data/ZozIvorovOdor_Exchange*Test.cpp.
#include "grid/base/MarkupUtils.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/RtfText.h"
#include "grid/data/ZozIvorovOdor.h"

std::string TZozIvorovOdor::SaveCell(int ACol, int ARow)
{
    std::string s = SaveVirtCells() ? GetFormattedCell(ACol, ARow) : GetGridCell(ACol, ARow);
    if (s.empty() && HasCheckBox(ACol, ARow)) {
        bool state = false;
        GetCheckBoxState(ACol, RealRowIndex(ARow), state);
        s = state ? CheckTrue() : CheckFalse();
        if (state) GetCheckTrue(ACol, ARow, s);
        else GetCheckFalse(ACol, ARow, s);
    }
    // Only mark-up loses its tags: a plain text keeps every "<" and ">" it holds.
    const int kind = DetectTextKind(s, true);
    if (!SaveWithHTML() && kind == tkMarkup) s = StripMarkupTags(s);
    if (kind == tkRichText) {
        if (SaveWithRTF()) {
            std::erase(s, '\r');
            std::erase(s, '\n');
        } else {
            s = RtfPlainText(s);
        }
    }
    if (OnSaveCell) OnSaveCell(this, ACol, ARow, s);
    return s;
}

void TZozIvorovOdor::LoadCell(int ACol, int ARow, const std::string& Value)
{
    std::string v = Value;
    if (OnLoadCell) OnLoadCell(this, ACol, ARow, v);
    SetGridCell(ACol, ARow, v);
}
