// Settings persistence: column widths, order and visibility saved and restored.
#include "grid/base/TextConversions.h"
#include "grid/data/ExchangeSupport.h"
#include "grid/data/GridUpdateLock.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FloatingFooter.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Every entry a whole number, or EConvertError naming the part: nothing is applied from a damaged string.
std::vector<int> NumberList(const std::string& text, const char* part)
{
    // Each piece is trimmed before parsing, so "80, 120" reads as {80,120}. A failing piece is
    // quoted untrimmed in the message, e.g. "Invalid column width ' x'".
    std::vector<int> numbers;
    // An empty part gives an empty list rather than being split and parsed, so it never throws.
    if (text.empty()) return numbers;
    for (const std::string& s : SplitString(text, ',')) {
        int v = 0;
        if (!TryStrToInt(Trim(s), v)) throw EConvertError(std::string("Invalid column ") + part + " '" + s + "'");
        numbers.push_back(v);
    }
    return numbers;
}

// Writes the numbers comma-separated with no trailing comma, e.g. {64,80,0} gives "64,80,0" and an
// empty vector gives "". NumberList reads this back.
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
    // The search below looks through FColumnOrder, so an empty one is first set by SetColumnOrder.
    if (FColumnOrder.empty()) SetColumnOrder();
    // Each turn finds column order[i] and moves it into slot i. After turn i, slots 0..i hold the
    // saved order.
    for (int i = 0; i < ColCount(); ++i) {
        // The search starts at slot i because the slots before it were settled in earlier turns.
        const auto it = std::find(FColumnOrder.begin() + i, FColumnOrder.end(), order[i]);
        // Returning here keeps the moves already made and leaves FColumnOrder unassigned.
        if (it == FColumnOrder.end()) return false;
        const int from = static_cast<int>(it - FColumnOrder.begin());
        if (from != i) MoveColumn(from, i);
    }
    // Records the applied order, so ColumnStatesToString and SaveColPositions write it back
    // unchanged.
    FColumnOrder = order;
    return true;
}

// ---- Column states as one string

std::string TZozIvorovOdor::ColumnStatesToString()
{
    // n counts shown and hidden columns together, so the string describes every column, not only
    // the visible ones.
    const int n = ColCount() + NumHiddenColumns();
    std::vector<int> widths, order, visible;
    // Indexes from ColCount on have no width read here and are written with DefaultColWidth.
    for (int i = 0; i < n; ++i) widths.push_back(i < ColCount() ? ColWidths(i) : DefaultColWidth());
    // With no recorded order, the identity order 0..n-1 is written.
    if (FColumnOrder.empty())
        for (int i = 0; i < n; ++i) order.push_back(i);
    else
        order = FColumnOrder;
    // 1 marks a shown column and 0 a hidden one, tested by IsHiddenColumn on each index up to n.
    for (int i = 0; i < n; ++i) visible.push_back(IsHiddenColumn(i) ? 0 : 1);
    // Four '#'-separated parts: count, widths, order, visibility. For example, three shown columns
    // of 64, 80 and 100 with no recorded order give "3#64,80,100#0,1,2#1,1,1".
    return std::to_string(n) + "#" + JoinNumbers(widths) + "#" + JoinNumbers(order) + "#" + JoinNumbers(visible);
}

void TZozIvorovOdor::StringToColumnStates(const std::string& Value)
{
    // A value with no '#' at all is ignored without changing the grid or throwing.
    if (Value.find('#') == std::string::npos) return;
    const std::vector<std::string> parts = SplitString(Value, '#');
    // Every check through the list parses throws before the grid is touched, so a malformed string
    // changes nothing.
    if (parts.size() < 4) throw EConvertError("Invalid column states '" + Value + "'");
    int n = 0;
    // The count must be a whole number from 1 to 100000, or the value is refused.
    if (!TryStrToInt(Trim(parts[0]), n) || n < 1 || n > 100000)
        throw EConvertError("Invalid column count '" + parts[0] + "'");
    // All three lists are parsed before any change, so one bad number in any part aborts the whole
    // restore.
    const std::vector<int> widths = NumberList(parts[1], "width");
    const std::vector<int> order = NumberList(parts[2], "position");
    const std::vector<int> visible = NumberList(parts[3], "visibility");
    // Widths and visibility need at least n entries each. The order part may be shorter, since
    // only its first n entries are used.
    if (static_cast<int>(widths.size()) < n || static_cast<int>(visible.size()) < n)
        throw EConvertError("Column states for fewer than " + std::to_string(n) + " columns");
    // Resets to a plain state: no recorded order, nothing hidden, n columns. ColCount then equals
    // n, which ApplyColumnOrder checks the saved order against.
    FColumnOrder.clear();
    UnHideColumnsAll();
    SetColCount(n);
    std::vector<int> saved;
    // Entries of -1 are dropped. The resulting list then has fewer than ColCount entries, so
    // ApplyColumnOrder refuses it and the default order stays.
    for (int i = 0; i < std::min<int>(n, order.size()); ++i)
        if (order[i] != -1) saved.push_back(order[i]);
    // The result is not checked: a refused order leaves the columns in their reset order and the
    // restore goes on.
    ApplyColumnOrder(saved);
    // Hiding runs from the last index down, so hiding column i cannot shift a lower index still
    // waiting to be hidden.
    for (int i = n - 1; i >= 0; --i)
        if (visible[i] == 0) HideColumn(i);
    // While stretching is on, set widths may be recomputed, so it is switched off while the saved
    // widths are applied and switched back on afterwards.
    const bool stretch = FColumnSize->Stretch();
    if (stretch) {
        // A negative StretchColumn stands for the last visible column, e.g. ColCount 5 gives
        // column 4.
        const int sc = FColumnSize->StretchColumn() < 0 ? ColCount() - 1 : FColumnSize->StretchColumn();
        // The stretch column's current width becomes the default width before the saved widths
        // overwrite the columns.
        if (sc < ColCount()) SetDefaultColWidth(ColWidths(sc));
        FColumnSize->SetStretch(false);
    }
    // Only widths for the columns still shown after hiding are applied, e.g. n = 4 with one hidden
    // applies widths[0..2]. Negative widths are raised to 0.
    for (int i = 0; i < ColCount(); ++i) SetColWidths(i, std::max(0, widths[i]));
    if (stretch) FColumnSize->SetStretch(true);
}

// ---- Column widths and positions in an INI file or the registry stand-in

std::unique_ptr<TCustomIniFile> TZozIvorovOdor::ColumnStore() const
{
    // With no key or section, or while designing, there is no store. Every caller then returns
    // without reading or writing anything.
    if (FColumnSize->Key().empty() || FColumnSize->Section().empty() || HasState(csDesigning)) return nullptr;
    // clIniFile selects an INI file at the path in Key. Any other location uses the registry under
    // Key. The caller owns the store through the unique_ptr.
    if (FColumnSize->Location() == clIniFile) return std::make_unique<TMemIniFile>(FColumnSize->Key());
    return std::make_unique<TRegIniFile>(FColumnSize->Key());
}

// Writes one integer per visible column under "Col0", "Col1", and so on in the configured section.
void TZozIvorovOdor::SaveColSizes()
{
    auto store = ColumnStore();
    if (!store) return;
    for (int i = 0; i < ColCount(); ++i) store->WriteInteger(FColumnSize->Section(), "Col" + std::to_string(i), ColWidths(i));
    // UpdateFile runs once after all writes, so the store is flushed in one step.
    store->UpdateFile();
}

void TZozIvorovOdor::LoadColSizes()
{
    auto store = ColumnStore();
    if (!store) return;
    for (int i = 0; i < ColCount(); ++i) {
        // The current width is the default, so a missing entry reads back equal and is skipped
        // below.
        const int w = store->ReadInteger(FColumnSize->Section(), "Col" + std::to_string(i), ColWidths(i));
        // A damaged entry must not make a column vanish or swallow the grid.
        if (w != ColWidths(i) && w >= 0 && w <= 32767) SetColWidths(i, w);
    }
}

// Writes the recorded order as "Pos0", "Pos1", and so on. An empty FColumnOrder writes no keys but
// still flushes the store.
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
    // A missing or -1 "Pos0" is taken to mean no positions were saved, and nothing changes.
    if (store->ReadInteger(section, "Pos0", -1) == -1) return;
    std::vector<int> saved;
    // Keys are read up to the total of shown and hidden columns. A missing key is skipped, which
    // shortens the list so ApplyColumnOrder refuses it.
    for (int i = 0; i < ColCount() + NumHiddenColumns(); ++i) {
        const std::string key = "Pos" + std::to_string(i);
        if (store->ValueExists(section, key)) saved.push_back(store->ReadInteger(section, key, -1));
    }
    std::vector<int> hidden;
    // Notes which column indexes are hidden, looking at most at MaxHideableColumns of them, so
    // they can be hidden again after reordering.
    for (int c = 0; c < std::min(TotalColCount(), MaxHideableColumns); ++c)
        if (IsHiddenColumn(c)) hidden.push_back(c);
    // Everything is unhidden first so that ColCount covers every column, which ApplyColumnOrder
    // needs to match the saved list's length.
    UnHideColumnsAll();
    ApplyColumnOrder(saved);
    // Columns are re-hidden by the indexes noted before the reorder.
    for (const int c : hidden) HideColumn(c);
}

// ---- Visual properties as Key=Value lines

namespace {

// Windows' colour identifiers, as its component streaming writes them.
struct TColorIdent {
    // The colour value that ColorText writes as Name and ColorFromText maps Name back to.
    TColor Color;
    const char* Name;
};
// Searched front to back in both directions, so if two entries shared a colour value, the earlier
// name would be the one written.
const TColorIdent ColorIdents[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"}, {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"}, {clActiveCaption, "clActiveCaption"}, {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"}, {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"}, {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"}, {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"}, {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"}, {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clInfoBk, "clInfoBk"}, {clInfoText, "clInfoText"},
    {clMenu, "clMenu"}, {clMenuBar, "clMenuBar"}, {clMenuHighlight, "clMenuHighlight"}, {clMenuText, "clMenuText"},
    {clNone, "clNone"}, {clScrollBar, "clScrollBar"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"}};

// A colour with no identifier is written as "$" and eight hex digits, e.g. 0x00FF8000 gives
// "$00FF8000".
std::string ColorText(TColor color)
{
    for (const TColorIdent& c : ColorIdents)
        if (c.Color == color) return c.Name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(color));
    return buf;
}

// Empty is clNone; else an identifier, a decimal number or "$" and hexadecimal digits.
TColor ColorFromText(const std::string& key, const std::string& value)
{
    const std::string v = Trim(value);
    // Only an empty or all-blank value is clNone. A value that is only unrecognised text throws at
    // the end.
    if (v.empty()) return clNone;
    for (const TColorIdent& c : ColorIdents)
        if (SameText(v, c.Name)) return c.Color;
    // "$" with 1 to 8 hex digits, so the value fits in 32 bits: "$FF00" reads as 0xFF00. A longer
    // or non-hex value falls through to the decimal parse and then the throw.
    if (v[0] == '$' && v.size() >= 2 && v.size() <= 9 &&
        v.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
        return static_cast<TColor>(std::stoul(v.substr(1), nullptr, 16));
    int n = 0;
    // Plain decimal is accepted too, e.g. "255".
    if (TryStrToInt(v, n)) return n;
    // The message names the key, so a damaged file points to the line to correct.
    throw EConvertError("'" + value + "' is not a valid colour value for " + key);
}

// The two arrays run in parallel: the name at index i belongs to the style bit at the same index.
const char* const FontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
const TFontStyles FontStyleBits[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};

// Joins the names of the set styles, e.g. bold and italic give "fsBold,fsItalic" and no style
// gives "".
std::string FontStyleText(TFontStyles style)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        if (style & FontStyleBits[i]) out += (out.empty() ? "" : ",") + std::string(FontStyleNames[i]);
    return out;
}

// An entry's position in each array is the ordinal that EnumKey writes and reads for that name.
const char* const ControlStyleNames[] = {"csClassic", "csFlat", "csWinXP", "csBorland", "csQex", "csGlyph", "csTheme"};
const char* const LookNames[] = {"glStandard", "glSoft",   "glClassic", "glQex",       "glXP",
                                 "glListView", "glVista", "glWin7",    "glOffice2007"};
const char* const DisplayNames[] = {"bdTile", "bdFixed", "bdGradientHorz", "bdGradientVert"};
const char* const CellsNames[] = {"bcNormal", "bcFixed", "bcAll"};

// One key of the file: how its value is written and how a read value is turned into a change. Reading only
// checks and remembers; the changes run once the whole file has been read, so a damaged file changes nothing.
struct TVisualKey {
    // The name written before '=' in the file and matched without regard to case when read.
    std::string Key;
    // Produces the value text from the live property at save time.
    std::function<std::string()> Write;
    std::function<std::function<void()>(const std::string* value)> Read;  // null value: the key is missing
};

// Missing colour keys read as clNone. A value ColorFromText refuses throws during the read phase,
// before any change runs.
template <class Set>
TVisualKey ColorKey(std::string key, std::function<TColor()> get, Set set)
{
    // A copy of the name is kept for error messages, because key itself is moved into the result.
    auto k = key;
    return {std::move(key), [get] { return ColorText(get()); },
            [k, set](const std::string* v) -> std::function<void()> {
                const TColor c = v ? ColorFromText(k, *v) : clNone;
                return [set, c] { set(c); };
            }};
}

// Only "true", trimmed and in any case, gives true. A missing key or any other text, such as
// "yes", gives false.
template <class Set>
TVisualKey BoolKey(std::string key, std::function<bool()> get, Set set)
{
    return {std::move(key), [get] { return std::string(get() ? "true" : "false"); },
            [set](const std::string* v) -> std::function<void()> {
                const bool b = v && UpperCase(Trim(*v)) == "TRUE";
                return [set, b] { set(b); };
            }};
}

// Unlike the colour and boolean keys, a missing integer key throws. A value outside min..max also
// throws, e.g. "300" with max 255.
template <class Set>
TVisualKey IntKey(std::string key, std::function<int()> get, Set set, int min = INT_MIN, int max = INT_MAX)
{
    auto k = key;
    return {std::move(key), [get] { return std::to_string(get()); },
            [k, set, min, max](const std::string* v) -> std::function<void()> {
                int n = 0;
                if (!v) throw EConvertError("'" + k + "' is missing");
                if (!TryStrToInt(Trim(*v), n) || n < min || n > max)
                    throw EConvertError("'" + *v + "' is not a valid integer value for " + k);
                return [set, n] { set(n); };
            }};
}

// An enumeration by its value names; a name that matches none leaves the property as it is.
template <size_t N, class Set>
TVisualKey EnumKey(std::string key, const char* const (&names)[N], std::function<int()> get, Set set)
{
    // The name arrays have static storage, so capturing them by reference stays valid for as long
    // as the keys exist.
    return {std::move(key),
            [get, &names] {
                const int i = get();
                // An ordinal with no name, such as one past the array, is written as an empty
                // value.
                return i >= 0 && i < int(N) ? std::string(names[i]) : std::string();
            },
            [set, &names](const std::string* v) -> std::function<void()> {
                // A missing key or an unmatched name returns a change that does nothing.
                for (size_t i = 0; v && i < N; ++i)
                    if (SameText(Trim(*v), names[i])) return [set, i] { set(int(i)); };
                return [] {};
            }};
}

// A font as four keys: Name.Color, Name.Style, Name.Size, Name.Name.
void AddFontKeys(std::vector<TVisualKey>& keys, const std::string& name, TFont* font)
{
    // The returned keys hold the font pointer, so the font must outlive them.
    keys.push_back(ColorKey(name + ".Color", [font] { return font->Color(); }, [font](TColor c) { font->SetColor(c); }));
    keys.push_back({name + ".Style", [font] { return FontStyleText(font->Style()); },
                    [font](const std::string* v) -> std::function<void()> {
                        // Style names are found as substrings, so "fsBold,fsItalic" reads as bold
                        // plus italic. A missing key gives no styles, which clears any the font
                        // had.
                        TFontStyles style = 0;
                        for (int i = 0; v && i < 4; ++i)
                            if (v->find(FontStyleNames[i]) != std::string::npos) style |= FontStyleBits[i];
                        return [font, style] { font->SetStyle(style); };
                    }});
    // Read through IntKey, so a missing or non-numeric size fails the whole load.
    keys.push_back(IntKey(name + ".Size", [font] { return font->Size(); }, [font](int n) { font->SetSize(n); }));
    keys.push_back({name + ".Name", [font] { return font->Name(); },
                    [font](const std::string* v) -> std::function<void()> {
                        // A missing name sets an empty font name. The value is used untrimmed.
                        const std::string n = v ? *v : std::string();
                        return [font, n] { font->SetName(n); };
                    }});
}

// Every key in the order the file lists them.
std::vector<TVisualKey> VisualKeysOf(TZozIvorovOdor& g)
{
    // Each key captures pointers to the grid or its sub-objects, so the list is rebuilt for each
    // save or load and must not outlive the grid.
    std::vector<TVisualKey> k;
// Each macro pairs the getter Name with the setter SetName on the same object, evaluating Obj once
// into the capture o.
#define CORVANE_COLOR(Key, Obj, Name) \
    k.push_back(ColorKey(Key, [o = Obj] { return o->Name(); }, [o = Obj](TColor c) { o->Set##Name(c); }))
#define CORVANE_BOOL(Key, Obj, Name) \
    k.push_back(BoolKey(Key, [o = Obj] { return o->Name(); }, [o = Obj](bool b) { o->Set##Name(b); }))
#define CORVANE_INT(Key, Obj, Name) \
    k.push_back(IntKey(Key, [o = Obj] { return o->Name(); }, [o = Obj](int n) { o->Set##Name(n); }))
    // A pointer is taken so the grid can be passed to the macros like the sub-objects.
    TZozIvorovOdor* grid = &g;
    CORVANE_COLOR("Color", grid, Color);
    CORVANE_COLOR("HintColor", grid, HintColor);
    CORVANE_COLOR("SelectionColor", grid, SelectionColor);
    CORVANE_COLOR("SelectionColorTo", grid, SelectionColorTo);
    CORVANE_COLOR("SelectionMirrorColor", grid, SelectionMirrorColor);
    CORVANE_COLOR("SelectionMirrorColorTo", grid, SelectionMirrorColorTo);
    CORVANE_COLOR("SelectionTextColor", grid, SelectionTextColor);
    CORVANE_COLOR("URLColor", grid, URLColor);
    CORVANE_BOOL("URLShow", grid, URLShow);
    CORVANE_BOOL("URLShowInText", grid, URLShowInText);
    CORVANE_COLOR("ScrollColor", grid, ScrollColor);
    CORVANE_COLOR("ActiveRowColor", grid, ActiveRowColor);
    CORVANE_BOOL("ActiveRowShow", grid, ActiveRowShow);
    CORVANE_BOOL("ActiveCellShow", grid, ActiveCellShow);
    // Adds Font.Color, Font.Style, Font.Size and Font.Name in that order.
    AddFontKeys(k, "Font", g.Font());
    CORVANE_COLOR("ActiveCellColor", grid, ActiveCellColor);
    CORVANE_COLOR("ActiveCellColorTo", grid, ActiveCellColorTo);
    AddFontKeys(k, "ActiveCellFont", g.ActiveCellFont());
    AddFontKeys(k, "FixedFont", g.FixedFont());
    TBalloonSettings* balloon = g.Balloon();
    CORVANE_COLOR("Balloon.BackgroundColor", balloon, BackgroundColor);
    CORVANE_COLOR("Balloon.TextColor", balloon, TextColor);
    // A byte: a value outside 0..255 is refused rather than cut to another transparency.
    k.push_back(IntKey("Balloon.Transparency", [balloon] { return int(balloon->Transparency()); },
                       [balloon](int n) { balloon->SetTransparency(static_cast<uint8_t>(n)); }, 0, 255));
    TBands* bands = g.Bands();
    CORVANE_COLOR("Bands.PrimaryColor", bands, PrimaryColor);
    CORVANE_COLOR("Bands.SecondaryColor", bands, SecondaryColor);
    CORVANE_BOOL("Bands.Active", bands, Active);
    CORVANE_COLOR("SortSettings.IndexColor", g.SortSettings(), IndexColor);
    CORVANE_COLOR("FloatingFooter.Color", g.FloatingFooter(), Color);
    TControlLook* look = g.ControlLook();
    CORVANE_INT("ControlLook.CheckSize", look, CheckSize);
    CORVANE_COLOR("ControlLook.Color", look, Color);
    CORVANE_COLOR("ControlLook.CommentColor", look, CommentColor);
    k.push_back(EnumKey("ControlLook.ControlStyle", ControlStyleNames, [look] { return int(look->ControlStyle()); },
                        [look](int i) { look->SetControlStyle(TControlLook::TControlStyle(i)); }));
    CORVANE_COLOR("ControlLook.FixedGradientFrom", look, FixedGradientFrom);
    CORVANE_COLOR("ControlLook.FixedGradientTo", look, FixedGradientTo);
    CORVANE_INT("ControlLook.RadioSize", look, RadioSize);
    CORVANE_BOOL("ControlLook.FlatButton", look, FlatButton);
    CORVANE_COLOR("ControlLook.ProgressBorderColor", look, ProgressBorderColor);
    CORVANE_BOOL("ControlLook.ProgressXP", look, ProgressXP);
    // glCustom has no name: it is written empty and leaves the look alone when read.
    k.push_back(EnumKey("Look", LookNames, [grid] { return int(grid->Look()); },
                        [grid](int i) { grid->SetLook(TGridLook(i)); }));
    CORVANE_COLOR("SearchFooter.Color", g.SearchFooter(), Color);
    CORVANE_COLOR("SearchFooter.ColorTo", g.SearchFooter(), ColorTo);
    TGrouping* grouping = g.Grouping();
    CORVANE_COLOR("Grouping.HeaderColor", grouping, HeaderColor);
    CORVANE_COLOR("Grouping.HeaderColorTo", grouping, HeaderColorTo);
    CORVANE_COLOR("Grouping.HeaderTextColor", grouping, HeaderTextColor);
    CORVANE_BOOL("Grouping.HeaderUnderline", grouping, HeaderUnderline);
    CORVANE_COLOR("Grouping.HeaderLineColor", grouping, HeaderLineColor);
    CORVANE_INT("Grouping.HeaderLineWidth", grouping, HeaderLineWidth);
    CORVANE_COLOR("Grouping.SummaryColor", grouping, SummaryColor);
    CORVANE_COLOR("Grouping.SummaryColorTo", grouping, SummaryColorTo);
    CORVANE_COLOR("Grouping.SummaryTextColor", grouping, SummaryTextColor);
    CORVANE_BOOL("Grouping.SummaryLine", grouping, SummaryLine);
    CORVANE_COLOR("Grouping.SummaryLineColor", grouping, SummaryLineColor);
    CORVANE_INT("Grouping.SummaryLineWidth", grouping, SummaryLineWidth);
    CORVANE_COLOR("GridLineColor", grid, GridLineColor);
    CORVANE_COLOR("GridFixedLineColor", grid, GridFixedLineColor);
    TBackGround* bg = g.BackGround();
    CORVANE_INT("BackGround.Top", bg, Top);
    CORVANE_INT("BackGround.Left", bg, Left);
    k.push_back(EnumKey("BackGround.Display", DisplayNames, [bg] { return int(bg->Display()); },
                        [bg](int i) { bg->SetDisplay(TBackGroundDisplay(i)); }));
    k.push_back(EnumKey("BackGround.Cells", CellsNames, [bg] { return int(bg->Cells()); },
                        [bg](int i) { bg->SetCells(TBackGroundCells(i)); }));
    CORVANE_COLOR("BackGround.Color", bg, Color);
    CORVANE_COLOR("BackGround.ColorTo", bg, ColorTo);
#undef CORVANE_COLOR
#undef CORVANE_BOOL
#undef CORVANE_INT
    return k;
}

// The line of `key`, without regard to case; the first one wins.
const std::string* FindVisualValue(const std::vector<std::pair<std::string, std::string>>& lines, const std::string& key)
{
    for (const auto& [name, value] : lines)
        if (SameText(name, key)) return &value;
    return nullptr;
}

}  // namespace

void TZozIvorovOdor::SaveVisualProps(const std::string& FileName)
{
    std::string text;
    // One "Key=Value" line per key, ending in CR LF, e.g. "URLShow=true".
    for (const TVisualKey& key : VisualKeysOf(*this)) text += key.Key + "=" + key.Write() + "\r\n";
    try {
        // The handlers are tried in order, so a write error keeps its own message and any other
        // Exception becomes "Cannot Create" with the file name.
        WriteFileAtomic(FileName, text);
    } catch (const EWriteError& e) {
        throw Exception(e.Message());  // made but not written in full: the file and the system's reason
    } catch (const Exception&) {
        throw Exception("Cannot Create " + FileName);
    }
}

void TZozIvorovOdor::LoadVisualProps(const std::string& FileName)
{
    TStringList file;
    try {
        // Any failure to load the lines is reported as "Cannot open file" with the file name.
        LoadImportLines(file, FileName);
    } catch (const Exception&) {
        throw Exception("Cannot open file " + FileName);
    }
    std::vector<std::pair<std::string, std::string>> lines;
    // Lines without '=' are skipped. The name is trimmed, and the value is everything after the
    // first '=', kept untrimmed for each reader to handle.
    for (const std::string& line : file) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) lines.emplace_back(Trim(line.substr(0, eq)), line.substr(eq + 1));
    }
    std::vector<TVisualKey> keys = VisualKeysOf(*this);
    // The grid lines are read before the grouping keys that the file lists first.
    const auto grouping = std::find_if(keys.begin(), keys.end(), [](const TVisualKey& k) { return k.Key.rfind("Grouping.", 0) == 0; });
    const auto lineKeys = std::find_if(keys.begin(), keys.end(), [](const TVisualKey& k) { return k.Key == "GridLineColor"; });
    // Moves GridLineColor and the key right after it, GridFixedLineColor, in front of the first
    // grouping key. This relies on both following the grouping keys in VisualKeysOf, as they do.
    std::rotate(grouping, lineKeys, lineKeys + 2);
    std::vector<std::function<void()>> changes;
    try {
        // Every key is read and checked before anything changes. The first EConvertError stops the
        // load with the file name added, and no change runs.
        for (const TVisualKey& key : keys) changes.push_back(key.Read(FindVisualValue(lines, key.Key)));
    } catch (const EConvertError& e) {
        throw EConvertError(FileName + ": " + e.Message());
    }
    // The look goes first: its preset would otherwise overwrite the colours the file gives.
    const auto look = std::find_if(keys.begin(), keys.end(), [](const TVisualKey& k) { return k.Key == "Look"; });
    // Changes line up with keys one to one, so Look's index in keys is its index in changes.
    // Rotating moves it to the front, e.g. index 30 goes to 0 and changes 0..29 each move up one.
    std::rotate(changes.begin(), changes.begin() + (look - keys.begin()), changes.begin() + (look - keys.begin()) + 1);
    // The changes run under the update lock. Invalidate after Release repaints once for all of
    // them.
    TGridUpdateLock update(*this);
    for (const auto& change : changes) change();
    update.Release();
    Invalidate();
}

// ---- Print settings in an INI section

namespace {

// Bold 1, italic 2, underline 4, strikeout 8, e.g. bold plus underline gives 5.
int StyleBits(TFontStyles style)
{
    return (style & fsBold ? 1 : 0) | (style & fsItalic ? 2 : 0) | (style & fsUnderline ? 4 : 0) |
           (style & fsStrikeOut ? 8 : 0);
}

// The reverse of StyleBits. Bits above 8 are ignored, so 21 reads as bold plus underline.
TFontStyles StyleFromBits(int bits)
{
    return (bits & 1 ? fsBold : 0) | (bits & 2 ? fsItalic : 0) | (bits & 4 ? fsUnderline : 0) |
           (bits & 8 ? fsStrikeOut : 0);
}

}  // namespace

void TZozIvorovOdor::SavePrintSettings(const std::string& Key, const std::string& Section)
{
    TMemIniFile ini(Key);
    const TPrintSettings& p = *FPrintSettings;
    // Booleans are stored as "Y" or "N", and LoadPrintSettings treats only an exact "Y" as true.
    auto yn = [&](const char* key, bool v) { ini.WriteString(Section, key, v ? "Y" : "N"); };
    auto integer = [&](const char* key, int v) { ini.WriteInteger(Section, key, v); };
    auto text = [&](const char* key, const std::string& v) { ini.WriteString(Section, key, v); };
    // Each font takes four keys under a prefix, e.g. FontName, FontSize, FontStyle and FontColor,
    // with the style stored as StyleBits.
    auto font = [&](const std::string& prefix, const TFont* f) {
        ini.WriteString(Section, prefix + "Name", f->Name());
        ini.WriteInteger(Section, prefix + "Size", f->Size());
        ini.WriteInteger(Section, prefix + "Style", StyleBits(f->Style()));
        ini.WriteInteger(Section, prefix + "Color", f->Color());
    };
    integer("ColumnSpacing", p.ColumnSpacing());
    integer("RowSpacing", p.RowSpacing());
    integer("TitleSpacing", p.TitleSpacing());
    integer("FixedHeight", p.FixedHeight());
    integer("FixedWidth", p.FixedWidth());
    yn("Centered", p.Centered());
    yn("NoAutoSize", p.NoAutoSize());
    yn("UseFixedHeight", p.UseFixedHeight());
    yn("UseFixedWidth", p.UseFixedWidth());
    yn("RepeatFixedRows", p.RepeatFixedRows());
    yn("RepeatFixedCols", p.RepeatFixedCols());
    yn("UseDisplFont", p.UseDisplayFont());
    yn("UseDefOrientation", p.UseDefaultOrientation());
    integer("Borders", p.Borders());
    integer("BorderColor", p.BorderColor());
    integer("BorderStyle", p.BorderStyle());
    integer("Date", p.Date());
    integer("PageNr", p.PageNr());
    integer("Title", p.Title());
    integer("Time", p.Time());
    text("DateFormat", p.DateFormat());
    text("TitleText", p.TitleText());
    integer("FooterSize", p.FooterSize());
    integer("HeaderSize", p.HeaderSize());
    integer("LeftSize", p.LeftSize());
    integer("RightSize", p.RightSize());
    integer("FitToPage", p.FitToPage());
    font("Font", p.Font());
    font("HeaderFont", p.HeaderFont());
    font("FooterFont", p.FooterFont());
    text("PageNumSep", p.PageNumSep());
    text("PageSuffix", p.PageSuffix());
    text("PagePrefix", p.PagePrefix());
    integer("Orientation", p.Orientation());
    // Line breaks are escaped so the multi-line title fits in one INI value. EscapedNewlinesToCR
    // reverses this on load.
    text("TitleLines", CRToEscapedNewlines(p.TitleLines()->Text()));
    yn("PrintGraphics", p.PrintGraphics());
    // The whole section is written to the file once, after all values are set.
    ini.UpdateFile();
}

void TZozIvorovOdor::LoadPrintSettings(const std::string& Key, const std::string& Section)
{
    TMemIniFile ini(Key);
    // The settings are written back after the load: a file that could not be read is said so here, before anything
    // changes, rather than as a file that cannot be written.
    if (!ini.NotRead().empty())
        throw EReadError(Format("Cannot read file \"%s\". %s", MessageText(Key, MessagePathChars).c_str(),
                                ini.NotRead().c_str()));
    // Read into a copy, handed over only when every value was sound: a damaged file changes nothing.
    TPrintSettings p;
    // Starting from the current settings means a font style, or an ordinal refused by the range
    // check, keeps its current value.
    p.Assign(FPrintSettings.get());
    // A missing key takes the default. Any value other than exactly "Y", such as "y", reads as
    // false.
    auto yn = [&](const char* key, bool def) { return ini.ReadString(Section, key, def ? "Y" : "N") == "Y"; };
    // A missing key gives def. A present but empty or non-numeric value throws before the copy is
    // handed over.
    auto integer = [&](const std::string& key, int def) {
        if (!ini.ValueExists(Section, key)) return def;
        const std::string v = Trim(ini.ReadString(Section, key, ""));
        int n = 0;
        if (!TryStrToInt(v, n))
            throw EConvertError(Key + ": '" + v + "' is not a valid integer value for " + Section + "." + key);
        return n;
    };
    auto text = [&](const char* key) { return ini.ReadString(Section, key, ""); };
    // An ordinal outside 0..last leaves the setting as it is.
    auto ordinal = [&](const char* key, int last, auto set) {
        // A missing key reads as 0 and so sets the first ordinal, since 0 is in range.
        const int v = integer(key, 0);
        if (v >= 0 && v <= last) set(v);
    };
    auto position = [&](const char* key) {
        // Only 1..6 become a print position. A missing key or any other number gives ppNone.
        const int v = integer(key, 0);
        return v >= 1 && v <= 6 ? TPrintPosition(v) : ppNone;
    };
    auto font = [&](const std::string& prefix, TFont* f) {
        // A missing font name falls back to "Arial" and a missing size to 10.
        f->SetName(ini.ReadString(Section, prefix + "Name", "Arial"));
        f->SetSize(integer(prefix + "Size", 10));
        // Styles are added: a style the font already has stays.
        f->SetStyle(f->Style() | StyleFromBits(integer(prefix + "Style", 0)));
        f->SetColor(integer(prefix + "Color", 0));
    };
    p.SetColumnSpacing(integer("ColumnSpacing", 20));
    p.SetRowSpacing(integer("RowSpacing", 20));
    p.SetTitleSpacing(integer("TitleSpacing", 20));
    p.SetFixedHeight(integer("FixedHeight", 0));
    p.SetFixedWidth(integer("FixedWidth", 0));
    p.SetCentered(yn("Centered", true));
    p.SetNoAutoSize(yn("NoAutoSize", false));
    p.SetUseFixedHeight(yn("UseFixedHeight", false));
    p.SetUseFixedWidth(yn("UseFixedWidth", false));
    p.SetRepeatFixedRows(yn("RepeatFixedRows", false));
    p.SetRepeatFixedCols(yn("RepeatFixedCols", false));
    p.SetUseDisplayFont(yn("UseDisplFont", false));
    p.SetUseDefaultOrientation(yn("UseDefOrientation", false));
    ordinal("Borders", pbCustom, [&](int v) { p.SetBorders(TPrintBorders(v)); });
    p.SetBorderColor(integer("BorderColor", 0));
    ordinal("BorderStyle", psInsideFrame, [&](int v) { p.SetBorderStyle(TPenStyle(v)); });
    p.SetDate(position("Date"));
    p.SetPageNr(position("PageNr"));
    p.SetTitle(position("Title"));
    p.SetTime(position("Time"));
    p.SetDateFormat(text("DateFormat"));
    p.SetTitleText(text("TitleText"));
    p.SetFooterSize(integer("FooterSize", 100));
    p.SetHeaderSize(integer("HeaderSize", 100));
    p.SetLeftSize(integer("LeftSize", 100));
    p.SetRightSize(integer("RightSize", 100));
    ordinal("FitToPage", fpCustom, [&](int v) { p.SetFitToPage(TFitToPage(v)); });
    font("Font", p.Font());
    font("HeaderFont", p.HeaderFont());
    font("FooterFont", p.FooterFont());
    p.SetPageNumSep(text("PageNumSep"));
    p.SetPageSuffix(text("PageSuffix"));
    p.SetPagePrefix(text("PagePrefix"));
    ordinal("Orientation", poLandscape, [&](int v) { p.SetOrientation(TPrinterOrientation(v)); });
    p.TitleLines()->SetText(EscapedNewlinesToCR(text("TitleLines")));
    p.SetPrintGraphics(yn("PrintGraphics", false));
    // Reached only when every read succeeded, so the live settings change all at once.
    FPrintSettings->Assign(&p);
    ini.UpdateFile();
}
