// Per-cell properties: the colours, font, alignment and flags a single cell keeps.
// Tests: tests/grid/data/ZozIvorovOdor_PropsTest.cpp, _CellsTest.cpp.
#include "grid/data/ZozIvorovOdor.h"

#include <algorithm>

namespace {

// One reader and one writer for every per-cell setting: the neutral value without properties, and a repaint of
// the cell where it is shown after a write.
template <typename T, typename Get>
T ReadProps(const TBaseGrid& grid, int ACol, int ARow, T neutral, Get get)
{
    // Cells without properties give the neutral value, so a read never reaches GetCellProperties.
    // The cast takes the grid object to be a TCellProperties whenever HasCellProperties is true.
    if (!grid.HasCellProperties(ACol, ARow)) return neutral;
    return get(*static_cast<const TCellProperties*>(grid.GetGridObject(ACol, ARow)));
}

}  // namespace

// Each use defines a reader Name and a writer SetName for one TCellProperties field. The reader
// goes through ReadProps with the given neutral value. The writer goes through GetCellProperties
// with no HasCellProperties check, then repaints the cell at DisplColIndex(ACol).
#define ZOZ_CELL_PROPERTY(Name, Type, Neutral, Getter, Setter)                                 \
    Type TZozIvorovOdor::Name(int ACol, int ARow) const                                        \
    {                                                                                          \
        return ReadProps<Type>(*this, ACol, ARow, Neutral,                                     \
                               [](const TCellProperties& p) { return p.Getter(); });           \
    }                                                                                          \
    void TZozIvorovOdor::Set##Name(int ACol, int ARow, Type Value)                             \
    {                                                                                          \
        GetCellProperties(ACol, ARow)->Setter(Value);                                          \
        RepaintCell(DisplColIndex(ACol), ARow);                                                \
    }

// For example, Colors(2, 3) on a cell with no properties returns clNone, while SetColors(2, 3,
// clRed) stores the brush colour and repaints that one cell.
ZOZ_CELL_PROPERTY(Colors, TColor, clNone, BrushColor, SetBrushColor)
ZOZ_CELL_PROPERTY(ColorsTo, TColor, clNone, BrushColorTo, SetBrushColorTo)
ZOZ_CELL_PROPERTY(FontColors, TColor, clNone, FontColor, SetFontColor)
ZOZ_CELL_PROPERTY(FontStyles, TFontStyles, TFontStyles{0}, FontStyle, SetFontStyle)
ZOZ_CELL_PROPERTY(FontSizes, int, 0, FontSize, SetFontSize)
ZOZ_CELL_PROPERTY(Alignments, TAlignment, taLeftJustify, Alignment, SetAlignment)
ZOZ_CELL_PROPERTY(Gradients, TCellGradientDirection, GradientVertical, GradientDirection, SetGradientDirection)
ZOZ_CELL_PROPERTY(ReadOnly, bool, false, ReadOnly, SetReadOnly)

#undef ZOZ_CELL_PROPERTY

std::string TZozIvorovOdor::FontNames(int ACol, int ARow) const
{
    // A cell without properties reads as the empty name, which Fonts treats as unset, keeping the
    // grid font's name.
    return ReadProps<std::string>(*this, ACol, ARow, "", [](const TCellProperties& p) { return p.FontName(); });
}

void TZozIvorovOdor::SetFontNames(int ACol, int ARow, const std::string& Value)
{
    GetCellProperties(ACol, ARow)->SetFontName(Value);
    RepaintCell(DisplColIndex(ACol), ARow);
}

// Unlike the readers above, this makes no HasCellProperties check and reads through
// GetCellProperties directly, and it is not const.
bool TZozIvorovOdor::WordWraps(int ACol, int ARow) { return GetCellProperties(ACol, ARow)->WordWrap(); }

void TZozIvorovOdor::SetWordWraps(int ACol, int ARow, bool Value)
{
    GetCellProperties(ACol, ARow)->SetWordWrap(Value);
    RepaintCell(DisplColIndex(ACol), ARow);
}

// Counts '\r' characters and adds one: "a\rb\rc" gives 3 and an empty cell gives 1. A '\n' on its
// own is not counted as a break.
int TZozIvorovOdor::LinesInCell(int ACol, int ARow)
{
    const std::string text = GetCellEx(ACol, ARow);
    return static_cast<int>(std::count(text.begin(), text.end(), '\r')) + 1;
}

void TZozIvorovOdor::SetRowColor(int ARow, TColor Value)
{
    // clNone takes the colour away and leaves the cells' properties, which may hold a merge, a font or a
    // calculation besides the colour.
    for (int c = FixedCols(); c < AllColCount(); ++c)
        if (Value != clNone || HasCellProperties(c, ARow)) GetCellProperties(c, ARow)->SetBrushColor(Value);
    // One repaint of the row follows the loop over columns FixedCols() to AllColCount() - 1.
    RepaintRow(ARow);
}

// The row's colour (font colour) leaves the cells; everything else they carry stays with them.
void TZozIvorovOdor::SetRowColorTo(int ARow, TColor Value)
{
    // Same pattern as SetRowColor for the second brush colour. A colour other than clNone is
    // written to every non-fixed column, while clNone reaches only cells that already carry
    // properties.
    for (int c = FixedCols(); c < AllColCount(); ++c)
        if (Value != clNone || HasCellProperties(c, ARow)) GetCellProperties(c, ARow)->SetBrushColorTo(Value);
    RepaintRow(ARow);
}

void TZozIvorovOdor::SetRowFontColor(int ARow, TColor Value)
{
    // Same pattern for the font colour: clNone leaves cells without properties untouched.
    for (int c = FixedCols(); c < AllColCount(); ++c)
        if (Value != clNone || HasCellProperties(c, ARow)) GetCellProperties(c, ARow)->SetFontColor(Value);
    RepaintRow(ARow);
}

TFont* TZozIvorovOdor::Fonts(int ACol, int ARow)
{
    // Without properties the grid's own font is returned. Otherwise the single cf font is
    // refilled, so every call hands back the same pointer and a later call for another cell
    // changes what it holds.
    if (!HasCellProperties(ACol, ARow)) return Font();
    const TCellProperties* p = GetCellProperties(ACol, ARow);
    // What the cell leaves unset comes from the grid's font.
    cf->Assign(Font());
    if (!p->FontName().empty()) cf->SetName(p->FontName());
    if (p->FontSize() != 0) cf->SetSize(p->FontSize());
    // The style is copied even when empty. Name, size and colour treat empty, 0 and clNone as
    // unset.
    cf->SetStyle(p->FontStyle());
    if (p->FontColor() != clNone) cf->SetColor(p->FontColor());
    return cf.get();
}

void TZozIvorovOdor::SetFonts(int ACol, int ARow, const TFont* Value)
{
    // All four attributes are copied from Value, a clNone colour included. Value is dereferenced,
    // so it must not be null.
    TCellProperties* p = GetCellProperties(ACol, ARow);
    p->SetFontName(Value->Name());
    p->SetFontSize(Value->Size());
    p->SetFontStyle(Value->Style());
    p->SetFontColor(Value->Color());
    RepaintCell(DisplColIndex(ACol), ARow);
}

// ---- Controls placed in cells

TControl* TZozIvorovOdor::CellControls(int ACol, int ARow) const
{
    // HasCellProperties is tested first so a cell without properties yields nullptr. The
    // const_cast reaches the non-const GetCellProperties.
    return HasCellProperties(ACol, ARow) ? const_cast<TZozIvorovOdor*>(this)->GetCellProperties(ACol, ARow)->Control()
                                         : nullptr;
}

void TZozIvorovOdor::SetCellControls(int ACol, int ARow, TControl* AControl)
{
    // FControlList is keyed by the real row index, while the cell properties are addressed by
    // ARow.
    const int realRow = RealRowIndex(ARow);
    auto dropEntry = [&] {
        // A negative ControlIndex means the cell has no entry, and nothing is removed.
        if (const int i = FControlList->ControlIndex(ACol, realRow); i >= 0) FControlList->RemoveControl(i);
    };
    if (!AControl) {
        // The control stays alive and where it was: the caller frees or hides it.
        if (!HasCellProperties(ACol, ARow) || !GetCellProperties(ACol, ARow)->Control()) return;
        dropEntry();
        FNumCellControls = std::max(0, FNumCellControls - 1);
        GetCellProperties(ACol, ARow)->SetControl(nullptr);
        return;
    }
    TCellProperties* props = GetCellProperties(ACol, ARow);
    // Any old entry goes before the new one is added, so a cell has at most one entry. The counter
    // grows only when the cell had no control, so replacing one control with another keeps the
    // count.
    dropEntry();
    if (!props->Control()) ++FNumCellControls;
    FControlList->AddControl(ACol, realRow, AControl);
    props->SetControl(AControl);
    AControl->SetParent(this);
    // One pixel over each side: the control covers the cell's grid lines.
    const TRect r = CellRect(DisplColIndex(ACol), ARow);
    // For a cell rectangle (10,20)-(60,40) the bounds are left 9, top 19, width 51 and height 21.
    AControl->SetBounds(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top + 1);
}

void TZozIvorovOdor::ShiftCellControls(bool Columns, const std::function<int(int)>& Moved)
{
    // Each control's column (Columns true) or row is mapped through Moved. For example, Moved =
    // [](int x) { return x + 1; } with Columns true shifts every entry one column right.
    if (FControlList->Count() == 0) return;
    struct TEntry { int X, Y; TControl* Control; };
    std::vector<TEntry> entries;
    // Entries are copied out and the list emptied from its end first, so the loop that adds them
    // back works on a snapshot and not on the list it changes.
    for (int i = 0; i < FControlList->Count(); ++i) {
        const TControlItem* item = FControlList->GetControl(i);
        entries.push_back({item->X(), item->Y(), item->Control()});
    }
    while (FControlList->Count() > 0) FControlList->RemoveControl(FControlList->Count() - 1);
    for (TEntry& e : entries) {
        (Columns ? e.X : e.Y) = Moved(Columns ? e.X : e.Y);
        FControlList->AddControl(e.X, e.Y, e.Control);
    }
}
