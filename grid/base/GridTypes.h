/*
 * Defines the grid's enumerations, a bit set for cell borders, a name table per enumeration built
 * by CORVANE_ENUM_NAMES, and std::function aliases for the grid's events. EnumName, EnumFromName
 * and EnumCount all read the same TEnumNames<E>::Names array, so a new enumeration value needs its
 * name at the same position. Name lookup runs in the non-template EnumOrdinalFromName. The
 * templates only convert between the enumeration and an int ordinal.
 */
#pragma once
// The grid's shared vocabulary: editor kinds, sort styles, alignment and border types, and the event
// signatures of the grid layers. Enumerations keep their declared order: values are stored by ordinal and
// written by name in form descriptions (EnumName, EnumFromName).
#include "platform/graphics/Graphics.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grids.h"

#include <array>
#include <functional>
#include <string>

// ---- Enumerations

// clang-format off
enum TEditorType {
    // edNone sits at ordinal 27, not at the end, so it cannot serve as a count of editor kinds;
    // EnumCount gives that.
    edNormal, edSpinEdit, edComboEdit, edComboList, edEditBtn, edCheckBox, edDateEdit, edDateEditUpDown,
    edTimeEdit, edButton, edDataCheckBox, edNumeric, edPositiveNumeric, edFloat, edCapital, edMixedCase,
    edPassword, edUnitEditBtn, edLowerCase, edUpperCase, edFloatSpinEdit, edTimeSpinEdit, edDateSpinEdit,
    edNumericEditBtn, edFloatEditBtn, edCustom, edRichEdit, edNone, edDateTimeEdit, edValidChars,
    edTrackbarDropDown, edMemoDropDown, edCalculatorDropDown, edTimePickerDropDown, edDetailDropDown,
    edGridDropDown, edColorPickerDropDown, edImagePickerDropDown, edVexGridDropDown, edPositiveFloat,
    edNumericUnitEditBtn, edFloatUnitEditBtn, edMaskEditBtn
};
// clang-format on

// clang-format off
enum TSortStyle {
    // ssAutomatic is ordinal 0, the value a zero-initialised style holds.
    ssAutomatic, ssAlphabetic, ssNumeric, ssDate, ssAlphaNoCase, ssAlphaCase, ssShortDateEU, ssShortDateUS,
    ssCustom, ssFinancial, ssAnsiAlphaCase, ssAnsiAlphaNoCase, ssRaw, ssHTML, ssImages, ssCheckBox, ssDateTime,
    ssTime, ssAlphaNumeric, ssAlphaNumericNoCase
};
// clang-format on

enum TVAlignment { vtaTop, vtaCenter, vtaBottom };
enum TCellGradientDirection { GradientVertical, GradientHorizontal };
// The order top, left, right, bottom fixes each side's bit in TCellBorders.
enum TCellBorder { cbTop, cbLeft, cbRight, cbBottom };

// A set of TCellBorder: bit n stands for the side of ordinal n.
using TCellBorders = unsigned;
// For example, CellBorderBit(cbRight) is 1u << 2 = 4, with cbTop 1, cbLeft 2 and cbBottom 8. Test
// a side with Borders & CellBorderBit(side).
constexpr TCellBorders CellBorderBit(TCellBorder side) { return 1u << side; }
// The OR of the four side bits: 1 | 2 | 4 | 8 = 15.
constexpr TCellBorders AllCellBorders = 0xF;

// Calculation kind of a cell or column (footers and column calculations).
enum TColumnCalcType { acNONE, acSUM, acAVG, acCOUNT, acMIN, acMAX, acSPREAD, acCUSTOM, acDISTINCT, acSTDDEV };

// ---- Names of the enumerations, as form descriptions write them

template <typename E>
struct TEnumNames;  // specialised with a `Names` array in ordinal order

// std::to_array deduces the array length from the name list, so Names.size() equals the number of
// names given. A specialisation must come before any use of the templates below for its type.
#define CORVANE_ENUM_NAMES(Type, ...)                                            \
    template <>                                                                  \
    struct TEnumNames<Type> {                                                    \
        static constexpr auto Names = std::to_array<const char*>({__VA_ARGS__}); \
    };

// The lists repeat each enumerator's spelling in declared order, so EnumName(edNone) reads
// Names[27].
CORVANE_ENUM_NAMES(TEditorType, "edNormal", "edSpinEdit", "edComboEdit", "edComboList", "edEditBtn", "edCheckBox",
                   "edDateEdit", "edDateEditUpDown", "edTimeEdit", "edButton", "edDataCheckBox", "edNumeric",
                   "edPositiveNumeric", "edFloat", "edCapital", "edMixedCase", "edPassword", "edUnitEditBtn",
                   "edLowerCase", "edUpperCase", "edFloatSpinEdit", "edTimeSpinEdit", "edDateSpinEdit",
                   "edNumericEditBtn", "edFloatEditBtn", "edCustom", "edRichEdit", "edNone", "edDateTimeEdit",
                   "edValidChars", "edTrackbarDropDown", "edMemoDropDown", "edCalculatorDropDown",
                   "edTimePickerDropDown", "edDetailDropDown", "edGridDropDown", "edColorPickerDropDown",
                   "edImagePickerDropDown", "edVexGridDropDown", "edPositiveFloat", "edNumericUnitEditBtn",
                   "edFloatUnitEditBtn", "edMaskEditBtn")
CORVANE_ENUM_NAMES(TSortStyle, "ssAutomatic", "ssAlphabetic", "ssNumeric", "ssDate", "ssAlphaNoCase", "ssAlphaCase",
                   "ssShortDateEU", "ssShortDateUS", "ssCustom", "ssFinancial", "ssAnsiAlphaCase", "ssAnsiAlphaNoCase",
                   "ssRaw", "ssHTML", "ssImages", "ssCheckBox", "ssDateTime", "ssTime", "ssAlphaNumeric",
                   "ssAlphaNumericNoCase")
CORVANE_ENUM_NAMES(TVAlignment, "vtaTop", "vtaCenter", "vtaBottom")
CORVANE_ENUM_NAMES(TCellGradientDirection, "GradientVertical", "GradientHorizontal")
CORVANE_ENUM_NAMES(TCellBorder, "cbTop", "cbLeft", "cbRight", "cbBottom")
CORVANE_ENUM_NAMES(TColumnCalcType, "acNONE", "acSUM", "acAVG", "acCOUNT", "acMIN", "acMAX", "acSPREAD", "acCUSTOM",
                   "acDISTINCT", "acSTDDEV")

// The name of a value; "" for an ordinal outside the enumeration.
template <typename E>
std::string EnumName(E value)
{
    const auto& names = TEnumNames<E>::Names;
    // A negative value converts to a very large size_t and fails the bound check too, so any
    // out-of-range value yields "" instead of reading past the array.
    const auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : "";
}

// The value of a name (compared without case, as form descriptions are read); false when unknown.
bool EnumOrdinalFromName(const char* const* names, size_t count, const std::string& name, int& ordinal);

template <typename E>
bool EnumFromName(const std::string& name, E& value)
{
    // Passes the array's data and size to the non-template search, so the lookup code exists once
    // for all enumerations.
    const auto& names = TEnumNames<E>::Names;
    int ordinal = 0;
    // On an unknown name, value is left as the caller had it. For example, "VTACENTER" matches at
    // ordinal 1 and sets vtaCenter.
    if (!EnumOrdinalFromName(names.data(), names.size(), name, ordinal)) return false;
    // The cast stays within the enumeration because the ordinal is an index below Names.size().
    value = static_cast<E>(ordinal);
    return true;
}

template <typename E>
constexpr int EnumCount()
{
    // A compile-time count: EnumCount<TVAlignment>() is 3 and EnumCount<TCellBorder>() is 4.
    return static_cast<int>(TEnumNames<E>::Names.size());
}

// ---- Event types. Reference parameters are the ones a handler may change.

using TGetDisplTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TFloatFormatEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, bool& IsFloat, std::string& FloatFormat)>;
using TOnResizeEvent = std::function<void(TObject* Sender)>;
using TColumnSizeEvent = std::function<void(TObject* Sender, int ACol, bool& Allow)>;
using TColumnSizingEvent = std::function<void(TObject* Sender, int ACol, int ColumnSize)>;
using TRowSizingEvent = std::function<void(TObject* Sender, int ARow, int RowSize)>;
using TRowSizeEvent = std::function<void(TObject* Sender, int ARow, bool& Allow)>;
using TEndColumnSizeEvent = std::function<void(TObject* Sender, int ACol)>;
using TUpdateColumnSizeEvent = std::function<void(TObject* Sender, int ACol, int& AWidth)>;
using TEndRowSizeEvent = std::function<void(TObject* Sender, int ARow)>;
// Note the order: these take the row before the column.
using TClickCellEvent = std::function<void(TObject* Sender, int ARow, int ACol)>;
using TDblClickCellEvent = std::function<void(TObject* Sender, int ARow, int ACol)>;
using TCanEditCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& CanEdit)>;
using TScrollHintEvent = std::function<void(TObject* Sender, int ARow, std::string& hintstr)>;
using TButtonClickEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TExpandClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool Expanded)>;
using TCheckBoxClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool State)>;
using TGetEditorTypeEvent = std::function<void(TObject* Sender, int ACol, int ARow, TEditorType& AEditor)>;
using TCustomCellDrawEvent = std::function<void(TObject* Sender, TCanvas* Canvas, int ACol, int ARow,
                                                TGridDrawState AState, TRect ARect, bool Printing)>;
using TAnchorClickEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Anchor, bool& AutoHandle)>;
using TAnchorHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, std::string& Anchor)>;
using TAnchorEvent = std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Anchor)>;
using TClickSortEvent = std::function<void(TObject* Sender, int ACol)>;
using TCanSortEvent = std::function<void(TObject* Sender, int ACol, bool& DoSort)>;
using TCustomCompareEvent =
    std::function<void(TObject* Sender, const std::string& str1, const std::string& str2, int& Res)>;
using TRawCompareEvent = std::function<void(TObject* Sender, int ACol, int Row1, int Row2, int& Res)>;
using TGridFormatEvent =
    std::function<void(TObject* Sender, int ACol, TSortStyle& AStyle, std::string& aPrefix, std::string& aSuffix)>;
using TGridColorEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, TGridDrawState AState, TBrush* ABrush, TFont* AFont)>;
using TGridGradientEvent = std::function<void(TObject* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo,
                                              TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD)>;
using TGridBorderEvent = std::function<void(TObject* Sender, int ARow, int ACol, TPen* APen, TCellBorders& Borders)>;
using TGridBorderPropEvent = std::function<void(TObject* Sender, int ARow, int ACol, TPen* LeftPen, TPen* TopPen,
                                                TPen* RightPen, TPen* BottomPen)>;
using TGridBorderPropEvent = std::function<void(TObject* Sender, int ARow, int ACol, TPen* LeftPen, TPen* TopPen,
                                                TPen* RightPen, TPen* BottomPen)>;
using TGridAlignEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign)>;
using TGridHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, std::string& hintstr)>;
using TEllipsClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& S)>;
using TGridBalloonEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& ATitle, std::string& AText, int& AIcon)>;
using TCanInsertRowEvent = std::function<void(TObject* Sender, int ARow, bool& CanInsert)>;
using TAutoInsertRowEvent = std::function<void(TObject* Sender, int ARow)>;
using TCanAddRowEvent = std::function<void(TObject* Sender, bool& CanAdd)>;
using TAutoAddRowEvent = std::function<void(TObject* Sender, int ARow)>;
using TCanDeleteRowEvent = std::function<void(TObject* Sender, int ARow, bool& CanDelete)>;
using TAutoDeleteRowEvent = std::function<void(TObject* Sender, int ARow)>;
using TAutoInsertColEvent = std::function<void(TObject* Sender, int ACol)>;
using TSearchEditChangeEvent = std::function<void(TObject* Sender, const std::string& Value, bool& DefaultSearch)>;
using TSpinClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, int AValue, bool UpDown)>;
using TImageChangeEvent = std::function<void(TObject* Sender, int Acol, int Arow)>;
using TIsDesigningEvent = std::function<void(TObject* Sender, bool& IsDesigning)>;
