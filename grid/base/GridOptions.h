/*
 * Declares five option classes. Their plain options come from a local macro that generates an
 * inline getter, a setter that only stores, and a field with a default. Options that need side
 * effects get hand-written setters in GridOptions.cpp. Handlers are public members that the owner
 * assigns; a setter calls one only when it is set. The enumerations here register their names with
 * CORVANE_ENUM_NAMES so form descriptions can read and write them, and the option macro is
 * undefined at the end, so it exists only inside this header.
 */
#pragma once
// Option objects that group the grid's published settings (search footer, keyboard and clipboard, mouse, a
// grid kept in step, banded rows, focus border). The grid creates and owns each, reads their fields where it
// needs them and listens to their change events; they only store values, keep a few consistent and report.
// Assign copies fields directly from an object of the same class and reports nothing.
#include "grid/base/GridTypes.h"

#include <memory>
#include <string>

// Ordinals are the stored form, so the registered name lists below must follow this order.
// Inserting a value mid-list would shift the ordinals of every value after it.
enum TSearchDirection { sdTopBottom, sdLeftRight };
enum THomeEndAction { heFirstLastColumn, heFirstLastRow, heFirstLastCell };
enum TClipboardPasteAction { paReplace, paInsert };
enum TAdvanceDirection { adLeftRight, adTopBottom, adLeftRightInRow, adTopBottomInCol };
enum TInsertPosition { pInsertBefore, pInsertAfter };
enum TCursorAdvance { caDefault, caSnake, caLoop };
enum TGridFixedCellEdit { fceNone, fceDblClick, fceLeftClick, fceRightClick };
enum TGridFixedCellEditor { fceEdit, fceComboEdit, fceComboList };
enum TWheelAction { waMoveSelection, waScroll };

// Each list specialises TEnumNames for its enumeration and its length sets EnumCount. A list
// shorter than the enumeration makes EnumName return "" for the ordinals it lacks.
CORVANE_ENUM_NAMES(TSearchDirection, "sdTopBottom", "sdLeftRight")
CORVANE_ENUM_NAMES(THomeEndAction, "heFirstLastColumn", "heFirstLastRow", "heFirstLastCell")
CORVANE_ENUM_NAMES(TClipboardPasteAction, "paReplace", "paInsert")
CORVANE_ENUM_NAMES(TAdvanceDirection, "adLeftRight", "adTopBottom", "adLeftRightInRow", "adTopBottomInCol")
CORVANE_ENUM_NAMES(TInsertPosition, "pInsertBefore", "pInsertAfter")
CORVANE_ENUM_NAMES(TCursorAdvance, "caDefault", "caSnake", "caLoop")
CORVANE_ENUM_NAMES(TGridFixedCellEdit, "fceNone", "fceDblClick", "fceLeftClick", "fceRightClick")
CORVANE_ENUM_NAMES(TGridFixedCellEditor, "fceEdit", "fceComboEdit", "fceComboList")
CORVANE_ENUM_NAMES(TWheelAction, "waMoveSelection", "waScroll")

// A property whose write only stores: getter Name(), setter SetName(value), field FName.
#define CORVANE_PLAIN_OPTION(Type, Name, Default)   \
public:                                             \
    Type Name() const { return F##Name; }           \
    void Set##Name(Type value) { F##Name = value; } \
                                                    \
private:                                            \
    Type F##Name = Default;

// ============================================================================ Search footer
class TSearchFooter : public TPersistent {
public:
    // With InitDesign the captions and hints get their English texts; otherwise the form supplies them.
    TSearchFooter(TComponent* AOwner, bool InitDesign);
    // Defaulted out of line; destroying the footer destroys its owned font.
    ~TSearchFooter() override;
    // Copies fields only from another TSearchFooter and raises no OnChange.
    void Assign(const TPersistent* Source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor value);
    const std::string& FindNextCaption() const { return FFindNextCaption; }
    void SetFindNextCaption(const std::string& value);
    const std::string& FindPrevCaption() const { return FFindPrevCaption; }
    void SetFindPrevCaption(const std::string& value);
    const std::string& HighLightCaption() const { return FHighLightCaption; }
    void SetHighLightCaption(const std::string& value);
    const std::string& MatchCaseCaption() const { return FMatchCaseCaption; }
    void SetMatchCaseCaption(const std::string& value);
    const std::string& HintClose() const { return FHintClose; }
    void SetHintClose(const std::string& value);
    const std::string& HintFindNext() const { return FHintFindNext; }
    void SetHintFindNext(const std::string& value);
    const std::string& HintFindPrev() const { return FHintFindPrev; }
    void SetHintFindPrev(const std::string& value);
    const std::string& HintHighlight() const { return FHintHighLight; }
    void SetHintHighlight(const std::string& value);
    // The pointer is the footer's own font and stays owned by it. Changes made through it bypass
    // SetFont and raise no OnChange.
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* value);  // copies the font
    bool ShowClose() const { return FShowClose; }
    void SetShowClose(bool value);  // reports even when unchanged
    bool ShowFindNext() const { return FShowFindNext; }
    void SetShowFindNext(bool value);
    bool ShowFindPrev() const { return FShowFindPrev; }
    void SetShowFindPrev(bool value);
    bool ShowHighLight() const { return FShowHighLight; }
    void SetShowHighLight(bool value);
    bool ShowMatchCase() const { return FShowMatchCase; }
    void SetShowMatchCase(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
    void SetAutoThemeAdapt(bool value);

    // Each use expands, for example, into SearchColumn() const, SetSearchColumn(int) and a field
    // FSearchColumn initialised to -1. The expansion ends in a private section, so members after a
    // block of these are private until the next access specifier.
    CORVANE_PLAIN_OPTION(bool, AlwaysHighLight, false)
    CORVANE_PLAIN_OPTION(bool, AutoSearch, true)
    CORVANE_PLAIN_OPTION(bool, SearchActiveColumnOnly, false)
    CORVANE_PLAIN_OPTION(bool, SearchMatchStart, false)
    CORVANE_PLAIN_OPTION(bool, SearchFixedCells, false)
    CORVANE_PLAIN_OPTION(bool, SearchHiddenRows, false)
    CORVANE_PLAIN_OPTION(int, SearchColumn, -1)
    CORVANE_PLAIN_OPTION(TSearchDirection, SearchDirection, sdTopBottom)
    CORVANE_PLAIN_OPTION(std::string, LastSearch, "")

public:
    // The public: above is needed because the macro block left the access private. OnChange is
    // raised by the footer's setters according to their rule, never by Assign.
    TNotifyEvent OnChange;

private:
    // Forwards to OnChange when it is assigned; both store helpers call it after storing.
    void Changed();
    template <typename T>
    void StoreAndReport(T& field, const T& value);
    template <typename T>
    void StoreIfChanged(T& field, const T& value);

    // Visible starts false, so the footer stays hidden until SetVisible(true) is called.
    bool FShowFindPrev = true;
    bool FShowFindNext = true;
    std::string FFindNextCaption;
    std::string FFindPrevCaption;
    TColor FColorTo = clBtnFace;
    TColor FColor = clWhite;
    bool FVisible = false;
    bool FAutoThemeAdapt = false;
    bool FShowClose = true;
    bool FShowHighLight = true;
    bool FShowMatchCase = true;
    std::string FMatchCaseCaption;
    std::string FHintClose;
    std::string FHintFindPrev;
    std::string FHintHighLight;
    std::string FHintFindNext;
    std::string FHighLightCaption;
    // Created in the constructor's initializer and never reset in this class, so Font, SetFont and
    // Assign use it without a null check.
    std::unique_ptr<TFont> FFont;
};

// ============================================================================ Keyboard, editing, clipboard
class TNavigation : public TPersistent {
public:
    // Keeps this object's OnChange and its KeepScrollOnSort value. All other options, the plain
    // ones included, come from the source.
    void Assign(const TPersistent* Source) override;

    TAdvanceDirection AdvanceDirection() const { return FAdvanceDirection; }
    void SetAdvanceDirection(TAdvanceDirection value);  // reports when changed
    bool AdvanceInsert() const { return FAdvanceInsert; }
    void SetAdvanceInsert(bool value);  // reports when changed
    bool AdvanceAuto() const { return FAdvanceAuto; }
    void SetAdvanceAuto(bool value);  // turning it on turns AdvanceOnEnter on

    // AdvanceOnEnter is also written by SetAdvanceAuto(true) without any report. The plain setters
    // here never raise OnChange.
    CORVANE_PLAIN_OPTION(bool, AllowInsertRow, false)
    CORVANE_PLAIN_OPTION(bool, AllowDeleteRow, false)
    CORVANE_PLAIN_OPTION(bool, AlwaysEdit, false)
    CORVANE_PLAIN_OPTION(bool, AdvanceOnEnter, false)
    CORVANE_PLAIN_OPTION(bool, AdvanceOnEnterLoop, true)
    CORVANE_PLAIN_OPTION(bool, AdvanceAutoEdit, true)
    CORVANE_PLAIN_OPTION(bool, AdvanceSkipReadOnlyCells, true)
    CORVANE_PLAIN_OPTION(bool, AutoGotoWhenSorted, false)
    CORVANE_PLAIN_OPTION(bool, AutoGotoIncremental, false)
    CORVANE_PLAIN_OPTION(bool, AutoComboDropSize, false)
    CORVANE_PLAIN_OPTION(bool, AllowClipboardShortCuts, false)
    CORVANE_PLAIN_OPTION(bool, AllowCtrlEnter, true)
    CORVANE_PLAIN_OPTION(bool, AllowSmartClipboard, false)
    CORVANE_PLAIN_OPTION(bool, AllowRTFClipboard, false)
    CORVANE_PLAIN_OPTION(bool, AllowFmtClipboard, false)
    CORVANE_PLAIN_OPTION(bool, AllowClipboardAlways, false)
    CORVANE_PLAIN_OPTION(bool, AllowClipboardRowGrow, true)
    CORVANE_PLAIN_OPTION(bool, AllowClipboardColGrow, true)
    CORVANE_PLAIN_OPTION(bool, AppendOnArrowDown, false)
    CORVANE_PLAIN_OPTION(bool, EditSelectAll, true)
    CORVANE_PLAIN_OPTION(TInsertPosition, InsertPosition, pInsertBefore)
    CORVANE_PLAIN_OPTION(TClipboardPasteAction, ClipboardPasteAction, paReplace)
    CORVANE_PLAIN_OPTION(bool, ComboGetUpDown, true)
    CORVANE_PLAIN_OPTION(TCursorAdvance, CursorAdvance, caDefault)
    CORVANE_PLAIN_OPTION(bool, CursorWalkEditor, false)
    CORVANE_PLAIN_OPTION(bool, CursorWalkAlwaysEdit, true)
    CORVANE_PLAIN_OPTION(bool, CursorMoveRows, false)
    CORVANE_PLAIN_OPTION(bool, MoveRowOnSort, false)
    CORVANE_PLAIN_OPTION(bool, KeepScrollOnSort, false)
    CORVANE_PLAIN_OPTION(bool, MoveScrollOnly, false)
    CORVANE_PLAIN_OPTION(bool, ImproveMaskSel, false)
    CORVANE_PLAIN_OPTION(bool, LeftRightRowSelect, true)
    CORVANE_PLAIN_OPTION(bool, CopyHTMLTagsToClipboard, true)
    CORVANE_PLAIN_OPTION(bool, KeepHorizScroll, false)
    CORVANE_PLAIN_OPTION(bool, LineFeedOnEnter, false)
    CORVANE_PLAIN_OPTION(THomeEndAction, HomeEndKey, heFirstLastColumn)
    CORVANE_PLAIN_OPTION(bool, SkipFixedCells, true)
    CORVANE_PLAIN_OPTION(bool, SkipDisabledRows, true)
    CORVANE_PLAIN_OPTION(bool, TabToNextAtEnd, false)
    CORVANE_PLAIN_OPTION(TAdvanceDirection, TabAdvanceDirection, adLeftRight)

public:
    // Raised only by SetAdvanceDirection and SetAdvanceInsert, and only on a real change.
    TNotifyEvent OnChange;

private:
    // Hand-written fields for the three options whose setters report or have side effects. The
    // macro's fields sit in the private sections it generates.
    TAdvanceDirection FAdvanceDirection = adLeftRight;
    bool FAdvanceInsert = false;
    bool FAdvanceAuto = false;
};

// ============================================================================ Mouse
class TMouseActions : public TPersistent {
public:
    // The owner argument is ignored; the default lets the object be built without one.
    explicit TMouseActions(TComponent* AOwner = nullptr);
    // Copies everything except EditOnDblClickOnly, HotmailRowSelect, SizeFixedRow,
    // FixedComboValues and the four handlers, and raises no event.
    void Assign(const TPersistent* Source) override;

    bool HotmailRowSelect() const { return FHotmailRowSelect; }
    void SetHotmailRowSelect(bool value);  // on: also disjunct rows and check-all; reports OnInvalidate
    bool EditOnDblClickOnly() const { return FEditOnDblClickOnly; }
    void SetEditOnDblClickOnly(bool value);  // on: reports OnDisableEdit
    // Returns the object's own list; SetFixedComboValues copies the given list in.
    const TStringList& FixedComboValues() const { return FFixedComboValues; }
    void SetFixedComboValues(const TStringList& value);
    // While the owner is designed, the three disjunct selections exclude each other; at run time they don't.
    bool DisjunctRowSelect() const { return FDisjunctRowSelect; }
    void SetDisjunctRowSelect(bool value);
    bool DisjunctColSelect() const { return FDisjunctColSelect; }
    void SetDisjunctColSelect(bool value);
    bool DisjunctCellSelect() const { return FDisjunctCellSelect; }
    void SetDisjunctCellSelect(bool value);
    // The same field as DisjunctRowSelect, without the designer's rule.
    bool DisjunctRowSelectDirect() const { return FDisjunctRowSelect; }
    void SetDisjunctRowSelectDirect(bool value) { FDisjunctRowSelect = value; }
    TWheelAction WheelAction() const { return FWheelAction; }
    void SetWheelAction(TWheelAction value);  // reports when changed

    // CheckAllCheck is also turned on by SetHotmailRowSelect(true). SizeFixedRow is kept, not
    // copied, by Assign.
    CORVANE_PLAIN_OPTION(bool, AllColumnSize, false)
    CORVANE_PLAIN_OPTION(bool, AllRowSize, false)
    CORVANE_PLAIN_OPTION(bool, AllSelect, false)
    CORVANE_PLAIN_OPTION(bool, AutoSizeColOnDblClick, true)
    CORVANE_PLAIN_OPTION(bool, CaretPositioning, false)
    CORVANE_PLAIN_OPTION(bool, CheckAllCheck, false)
    CORVANE_PLAIN_OPTION(bool, ColSelect, false)
    CORVANE_PLAIN_OPTION(bool, DirectComboClose, false)
    CORVANE_PLAIN_OPTION(bool, DirectComboDrop, false)
    CORVANE_PLAIN_OPTION(bool, DirectDateClose, false)
    CORVANE_PLAIN_OPTION(bool, DirectDateDrop, false)
    CORVANE_PLAIN_OPTION(bool, DirectEdit, false)
    CORVANE_PLAIN_OPTION(bool, DisjunctRowSelectNoCtrl, false)
    CORVANE_PLAIN_OPTION(TGridFixedCellEdit, FixedRowsEdit, fceNone)
    CORVANE_PLAIN_OPTION(TGridFixedCellEditor, FixedRowsEditor, fceEdit)
    CORVANE_PLAIN_OPTION(TGridFixedCellEditor, FixedColsEditor, fceEdit)
    CORVANE_PLAIN_OPTION(TGridFixedCellEdit, FixedColsEdit, fceNone)
    CORVANE_PLAIN_OPTION(bool, MoveRowOnNodeClick, false)
    CORVANE_PLAIN_OPTION(bool, NoAutoRangeScroll, false)
    CORVANE_PLAIN_OPTION(bool, NodeAllExpandContract, false)
    CORVANE_PLAIN_OPTION(bool, NoScrollOnPartialRow, false)
    CORVANE_PLAIN_OPTION(bool, PreciseCheckBoxCheck, false)
    CORVANE_PLAIN_OPTION(bool, PreciseNodeClick, true)
    CORVANE_PLAIN_OPTION(bool, RangeSelectAndEdit, false)
    CORVANE_PLAIN_OPTION(bool, RowSelect, false)
    CORVANE_PLAIN_OPTION(bool, RowSelectPersistent, false)
    CORVANE_PLAIN_OPTION(bool, SelectOnRightClick, false)
    CORVANE_PLAIN_OPTION(bool, SizeFixedCol, false)
    CORVANE_PLAIN_OPTION(bool, SizeFixedRow, false)
    CORVANE_PLAIN_OPTION(int, WheelIncrement, 0)

public:
    // OnChange comes from SetWheelAction on a change, OnInvalidate from every SetHotmailRowSelect
    // call, and OnDisableEdit from SetEditOnDblClickOnly(true).
    TNotifyEvent OnChange;
    TNotifyEvent OnInvalidate;
    // A handler sets its bool argument to report design time; with none assigned, IsDesigning
    // returns false.
    TIsDesigningEvent OnIsDesigning;
    TNotifyEvent OnDisableEdit;

private:
    bool IsDesigning();

    // Each disjunct flag is written by its own setter and by the others' design-time rule. The row
    // flag is also written by the hotmail setter and the Direct setter.
    bool FDisjunctRowSelect = false;
    bool FDisjunctColSelect = false;
    bool FDisjunctCellSelect = false;
    bool FHotmailRowSelect = false;
    bool FEditOnDblClickOnly = false;
    TWheelAction FWheelAction = waMoveSelection;
    // Held by value. Assign saves and restores it, so it never comes from the source.
    TStringList FFixedComboValues;
};

// ============================================================================ A second grid kept in step
class TSyncGrid : public TPersistent {
public:
    // The owner is stored, not owned. SetGrid compares against it and registers it for free
    // notification.
    explicit TSyncGrid(TComponent* AOwner) : FOwner(AOwner) {}
    void Assign(const TPersistent* Source) override;

    // Not owned; nullptr means there is no partner grid.
    TStringGrid* Grid() const { return FGrid; }
    void SetGrid(TStringGrid* value);  // the owner itself is refused

    // Plain flags; Assign copies all six.
    CORVANE_PLAIN_OPTION(bool, ScrollHorizontal, false)
    CORVANE_PLAIN_OPTION(bool, ScrollVertical, false)
    CORVANE_PLAIN_OPTION(bool, SelectionRow, false)
    CORVANE_PLAIN_OPTION(bool, SelectionColumn, false)
    CORVANE_PLAIN_OPTION(bool, MoveRow, false)
    CORVANE_PLAIN_OPTION(bool, MoveColumn, false)

private:
    // May be null. In that case SetGrid stores the partner without registering a free
    // notification.
    TComponent* FOwner;
    TStringGrid* FGrid = nullptr;  // not owned; the owner clears it when that grid goes
};

// ============================================================================ Banded rows
// Rows form cycles of TotalLength rows from the first non-fixed row: PrimaryLength rows in PrimaryColor,
// then SecondaryLength rows in SecondaryColor.
class TBands : public TPersistent {
public:
    // Copies every field, Active and Print included, recomputes TotalLength and raises no
    // OnChange.
    void Assign(const TPersistent* Source) override;

    // Switching Active reports regardless of state; the colour and length setters report only
    // while it is true.
    bool Active() const { return FActive; }
    void SetActive(bool value);
    TColor PrimaryColor() const { return FPrimaryColor; }
    void SetPrimaryColor(TColor value);
    TColor SecondaryColor() const { return FSecondaryColor; }
    void SetSecondaryColor(TColor value);
    // Each length write refreshes TotalLength as the sum of the two lengths.
    int PrimaryLength() const { return FPrimaryLength; }
    void SetPrimaryLength(int value);
    int SecondaryLength() const { return FSecondaryLength; }
    void SetSecondaryLength(int value);
    // Derived only and has no setter. It equals PrimaryLength + SecondaryLength after
    // construction, after any setter and after Assign.
    int TotalLength() const { return FTotalLength; }

    // A plain option, so writing it raises no OnChange even while banding is active.
    CORVANE_PLAIN_OPTION(bool, Print, false)

public:
    // Raised by SetActive on a change, and by the colour and length setters while banding is
    // active.
    TNotifyEvent OnChange;

private:
    void ChangedWhileActive();

    // The initial TotalLength of 2 matches the initial lengths 1 + 1, so the sum rule holds from
    // construction on.
    bool FActive = false;
    int FTotalLength = 2;
    int FSecondaryLength = 1;
    int FPrimaryLength = 1;
    TColor FSecondaryColor = clWindow;
    TColor FPrimaryColor = clInfoBk;
};

// ============================================================================ Focus border
class TFocusHelper : public TPersistent {
public:
    // The owner argument is ignored.
    explicit TFocusHelper(TComponent* AOwner = nullptr) { (void)AOwner; }
    void Assign(const TPersistent* Source) override;

    // Enabled is the only option and is stored without any notification.
    CORVANE_PLAIN_OPTION(bool, Enabled, false)
};

#undef CORVANE_PLAIN_OPTION
