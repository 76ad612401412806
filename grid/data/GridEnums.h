#pragma once
// The small enumerations of TZozIvorovOdor's properties; stored by ordinal, so the order is fixed.
#include "grid/base/GridTypes.h"

#include <cstdint>
#include <initializer_list>

enum TGridLook { glStandard, glSoft, glClassic, glQex, glXP, glListView, glVista, glWin7, glOffice2007, glCustom };
// The grid's colour styles, in TQexStyle's order: a component style maps to the grid style of the same ordinal.
// clang-format off
enum TVexGridStyle {
    gsOffice2003Blue, gsOffice2003Silver, gsOffice2003Olive, gsOffice2003Classic, gsOffice2007Luna,
    gsOffice2007Obsidian, gsWindowsXP, gsWhidbey, gsCustom, gsOffice2007Silver, gsWindowsVista, gsWindows7,
    gsTerminal, gsOffice2010Blue, gsOffice2010Silver, gsOffice2010Black
};
// clang-format on
// The colour schemes SetTheme applies.
enum TXPColorScheme { xpBlue, xpGreen, xpGray, vistaAero, xpNone };
enum TScrollType { ssNormal, ssFlat, ssEncarta, ssMetro };
enum TIntelliPan { ipVertical, ipHorizontal, ipBoth, ipNone };
enum TScrollHintType { shNone, shVertical, shHorizontal, shBoth };
enum THoverFixedCells { hfNone, hfAll, hfFixedRows, hfFixedColumns };
enum THintShowLargeTextPos { hpCell, hpCursor };
enum TInvalidEntryIcon { ieNone, ieInfo, ieWarning, ieError };
enum TScrollBarAlways { saNone, saVert, saHorz, saBoth };
enum TFilterDropDownColumns { fdNormal, fdAll };
enum TMouseSelectMode { msNormal, msColumn, msRow, msAll, msURL, msResize };
enum TClipOperation { coCut, coCopy };
// The options of find, replace and the search footer; the ordinal is the bit of the 16-bit set TFindParams.
// clang-format off
enum TFindParameters {
    fnMatchCase, fnMatchFull, fnMatchRegular, fnDirectionLeftRight, fnMatchStart, fnFindInCurrentRow,
    fnFindInCurrentCol, fnIncludeFixed, fnAutoGoto, fnIgnoreHTMLTags, fnBackward, fnIncludeHiddenColumns,
    fnFindInPresetCol, fnFindInPresetRow, fnSelectedCells, fnIncludeHiddenRows
};
// clang-format on
class TFindParams {
public:
    constexpr TFindParams() = default;
    constexpr TFindParams(std::initializer_list<TFindParameters> values)
    {
        for (TFindParameters v : values) Include(v);
    }
    constexpr bool Contains(TFindParameters v) const { return (FBits >> v) & 1u; }
    constexpr TFindParams& Include(TFindParameters v)
    {
        FBits = static_cast<uint16_t>(FBits | (1u << v));
        return *this;
    }
    constexpr TFindParams& Exclude(TFindParameters v)
    {
        FBits = static_cast<uint16_t>(FBits & ~(1u << v));
        return *this;
    }
    constexpr uint16_t Bits() const { return FBits; }
    constexpr bool operator==(const TFindParams&) const = default;

private:
    uint16_t FBits = 0;
};

// Where the edit of the current cell stands; one value read from the grid's editing flags.
enum class TEditPhase {
    None,        // no editor open and nothing waiting
    Pending,     // the editor closed (or wrote back) and the value waits for its validation at the cell change
    TextEdit,    // the default in-place text edit is open
    Special,     // a special editor shows over the cell
    Validating,  // a validation runs: no editor opens meanwhile
};

CORVANE_ENUM_NAMES(TGridLook, "glStandard", "glSoft", "glClassic", "glQex", "glXP", "glListView", "glVista", "glWin7",
                   "glOffice2007", "glCustom")
CORVANE_ENUM_NAMES(TVexGridStyle, "gsOffice2003Blue", "gsOffice2003Silver", "gsOffice2003Olive", "gsOffice2003Classic",
                   "gsOffice2007Luna", "gsOffice2007Obsidian", "gsWindowsXP", "gsWhidbey", "gsCustom",
                   "gsOffice2007Silver", "gsWindowsVista", "gsWindows7", "gsTerminal", "gsOffice2010Blue",
                   "gsOffice2010Silver", "gsOffice2010Black")
CORVANE_ENUM_NAMES(TScrollType, "ssNormal", "ssFlat", "ssEncarta", "ssMetro")
CORVANE_ENUM_NAMES(TScrollBarAlways, "saNone", "saVert", "saHorz", "saBoth")

// A property of the grid that only stores its value: getter, setter and field F<Name>. Written among the public
// members, and leaves the class public as it found it.
#define CORVANE_GRID_PROPERTY(Type, Name, Default)  \
public:                                             \
    Type Name() const { return F##Name; }           \
    void Set##Name(Type value) { F##Name = value; } \
                                                    \
private:                                            \
    Type F##Name = Default;                         \
                                                    \
public:
