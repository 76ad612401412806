/*
 * Option objects hold the grid's grouped settings and turn writes into notifications through
 * public handler members that the owning side assigns. Each setter does one of four things: it
 * only stores, it stores and reports every write, it reports only a real change, or it reports
 * only while the feature is active. A handler may therefore run for a write that changed nothing.
 * Some setters keep related fields consistent: auto-advance forces advance-on-enter, the hotmail
 * style forces disjunct rows and check-all, disjunct modes exclude each other only while
 * designing, and band lengths keep their sum. Assign copies state without raising any event.
 */
#include "grid/base/GridOptions.h"

// ============================================================================ Search footer

TSearchFooter::TSearchFooter(TComponent* AOwner, bool InitDesign) : FFont(std::make_unique<TFont>())
{
    (void)AOwner;
    // Without InitDesign the caption and hint strings stay default-constructed. The font is
    // created either way by the initializer above, so FFont is usable after any construction.
    if (!InitDesign) return;
    FFindPrevCaption = "Find &previous";
    FFindNextCaption = "Find &next";
    FMatchCaseCaption = "Match case";
    FHighLightCaption = "Highlight";
    FHintClose = "Close";
    FHintFindNext = "Find next occurrence";
    FHintFindPrev = "Find previous occurrence";
    FHintHighLight = "Highlight occurrences";
}

TSearchFooter::~TSearchFooter() = default;

// This is the footer's single reporting point. With no OnChange assigned, a write still stores its
// value but nobody hears of it.
void TSearchFooter::Changed()
{
    if (OnChange) OnChange(this);
}

// Reports every write, even one that stores the value already held, so a handler may run with
// nothing changed.
template <typename T>
void TSearchFooter::StoreAndReport(T& field, const T& value)
{
    field = value;
    Changed();
}

// Compares with == before storing. Calling SetVisible(true) twice, starting from false, stores and
// reports once; the second call returns early.
template <typename T>
void TSearchFooter::StoreIfChanged(T& field, const T& value)
{
    if (field == value) return;
    field = value;
    Changed();
}

// Colours, captions, hints, ShowClose and AutoThemeAdapt go through StoreAndReport and report
// every write. The other Show flags and Visible go through StoreIfChanged and report only a
// change.
void TSearchFooter::SetColor(TColor value) { StoreAndReport(FColor, value); }
void TSearchFooter::SetColorTo(TColor value) { StoreAndReport(FColorTo, value); }
void TSearchFooter::SetFindNextCaption(const std::string& value) { StoreAndReport(FFindNextCaption, value); }
void TSearchFooter::SetFindPrevCaption(const std::string& value) { StoreAndReport(FFindPrevCaption, value); }
void TSearchFooter::SetHighLightCaption(const std::string& value) { StoreAndReport(FHighLightCaption, value); }
void TSearchFooter::SetMatchCaseCaption(const std::string& value) { StoreAndReport(FMatchCaseCaption, value); }
void TSearchFooter::SetHintClose(const std::string& value) { StoreAndReport(FHintClose, value); }
void TSearchFooter::SetHintFindNext(const std::string& value) { StoreAndReport(FHintFindNext, value); }
void TSearchFooter::SetHintFindPrev(const std::string& value) { StoreAndReport(FHintFindPrev, value); }
void TSearchFooter::SetHintHighlight(const std::string& value) { StoreAndReport(FHintHighLight, value); }
void TSearchFooter::SetShowClose(bool value) { StoreAndReport(FShowClose, value); }
void TSearchFooter::SetShowFindNext(bool value) { StoreIfChanged(FShowFindNext, value); }
void TSearchFooter::SetShowFindPrev(bool value) { StoreIfChanged(FShowFindPrev, value); }
void TSearchFooter::SetShowHighLight(bool value) { StoreIfChanged(FShowHighLight, value); }
void TSearchFooter::SetShowMatchCase(bool value) { StoreIfChanged(FShowMatchCase, value); }
void TSearchFooter::SetVisible(bool value) { StoreIfChanged(FVisible, value); }
void TSearchFooter::SetAutoThemeAdapt(bool value) { StoreAndReport(FAutoThemeAdapt, value); }

// Copies the given font's attributes into the footer's own font through Assign, so the caller
// keeps ownership of value. It always reports.
void TSearchFooter::SetFont(const TFont* value)
{
    FFont->Assign(value);
    Changed();
}

// A Source of another class leaves the target unchanged. Fields are copied directly, so no
// OnChange is raised and the handler stays as it was. AutoSearch, SearchFixedCells, LastSearch and
// AutoThemeAdapt are not among the copied fields and keep their current values.
void TSearchFooter::Assign(const TPersistent* Source)
{
    const auto* src = dynamic_cast<const TSearchFooter*>(Source);
    if (!src) return;
    FAlwaysHighLight = src->FAlwaysHighLight;
    FColor = src->FColor;
    FColorTo = src->FColorTo;
    FFindNextCaption = src->FFindNextCaption;
    FFindPrevCaption = src->FFindPrevCaption;
    FHighLightCaption = src->FHighLightCaption;
    FMatchCaseCaption = src->FMatchCaseCaption;
    FHintClose = src->FHintClose;
    FHintFindNext = src->FHintFindNext;
    FHintFindPrev = src->FHintFindPrev;
    FHintHighLight = src->FHintHighLight;
    FShowClose = src->FShowClose;
    FShowFindNext = src->FShowFindNext;
    FShowFindPrev = src->FShowFindPrev;
    FShowHighLight = src->FShowHighLight;
    FShowMatchCase = src->FShowMatchCase;
    FSearchActiveColumnOnly = src->FSearchActiveColumnOnly;
    FSearchMatchStart = src->FSearchMatchStart;
    FSearchColumn = src->FSearchColumn;
    FSearchDirection = src->FSearchDirection;
    FSearchHiddenRows = src->FSearchHiddenRows;
    FVisible = src->FVisible;
    // The source font's attributes go into this footer's own font object, so the two footers never
    // share a TFont.
    FFont->Assign(src->FFont.get());
}

// ============================================================================ Keyboard, editing, clipboard

void TNavigation::SetAdvanceDirection(TAdvanceDirection value)
{
    // An equal value returns before OnChange, so repeated writes of the same direction are silent.
    if (FAdvanceDirection == value) return;
    FAdvanceDirection = value;
    if (OnChange) OnChange(this);
}

void TNavigation::SetAdvanceInsert(bool value)
{
    if (FAdvanceInsert == value) return;
    FAdvanceInsert = value;
    if (OnChange) OnChange(this);
}

// Turning it off leaves AdvanceOnEnter as it is. Unlike the other two reporting setters, this one
// raises no OnChange, and AdvanceOnEnter is written straight to its field.
void TNavigation::SetAdvanceAuto(bool value)
{
    if (FAdvanceAuto == value) return;
    FAdvanceAuto = value;
    if (value) FAdvanceOnEnter = true;
}

void TNavigation::Assign(const TPersistent* Source)
{
    const auto* src = dynamic_cast<const TNavigation*>(Source);
    // Returns at once for a source of another class or for the object itself.
    if (!src || src == this) return;
    // Every setting but the scroll-on-sort choice, which belongs to the grid that keeps it.
    const bool keepScrollOnSort = FKeepScrollOnSort;
    // The handler is moved out before the member-wise copy, which would otherwise replace it with
    // the source's handler. It is put back after the copy, so listeners stay attached to this
    // object. Nothing is reported.
    TNotifyEvent onChange = std::move(OnChange);
    *this = *src;
    FKeepScrollOnSort = keepScrollOnSort;
    OnChange = std::move(onChange);
}

// ============================================================================ Mouse

TMouseActions::TMouseActions(TComponent* AOwner) { (void)AOwner; }

// Asks the handler, which may set the flag. With no handler the object counts as running, so the
// disjunct setters then skip their exclusion rule.
bool TMouseActions::IsDesigning()
{
    bool designing = false;
    if (OnIsDesigning) OnIsDesigning(this, designing);
    return designing;
}

// Turning it on also turns on disjunct row selection and CheckAllCheck, written to the fields
// directly without the designer's exclusion rule. Turning it off leaves both as they are.
// OnInvalidate is raised on every write.
void TMouseActions::SetHotmailRowSelect(bool value)
{
    FHotmailRowSelect = value;
    if (value) {
        FDisjunctRowSelect = true;
        FCheckAllCheck = true;
    }
    if (OnInvalidate) OnInvalidate(this);
}

// Only turning it on raises OnDisableEdit; turning it off is silent.
void TMouseActions::SetEditOnDblClickOnly(bool value)
{
    FEditOnDblClickOnly = value;
    if (value && OnDisableEdit) OnDisableEdit(this);
}

// Copies the strings into the object's own list; value stays the caller's.
void TMouseActions::SetFixedComboValues(const TStringList& value) { FFixedComboValues.Assign(value); }

// The exclusion is checked only when a mode is turned on. At design time, setting
// DisjunctRowSelect true clears the column and cell modes; at run time all three may be on at
// once. Turning one off never changes the others.
void TMouseActions::SetDisjunctRowSelect(bool value)
{
    FDisjunctRowSelect = value;
    if (value && IsDesigning()) FDisjunctColSelect = FDisjunctCellSelect = false;
}

void TMouseActions::SetDisjunctColSelect(bool value)
{
    FDisjunctColSelect = value;
    if (value && IsDesigning()) FDisjunctRowSelect = FDisjunctCellSelect = false;
}

void TMouseActions::SetDisjunctCellSelect(bool value)
{
    FDisjunctCellSelect = value;
    if (value && IsDesigning()) FDisjunctRowSelect = FDisjunctColSelect = false;
}

void TMouseActions::SetWheelAction(TWheelAction value)
{
    if (FWheelAction == value) return;
    FWheelAction = value;
    if (OnChange) OnChange(this);
}

void TMouseActions::Assign(const TPersistent* Source)
{
    const auto* src = dynamic_cast<const TMouseActions*>(Source);
    // A source of another class, or the object itself, leaves everything unchanged.
    if (!src || src == this) return;
    // Everything but the settings that act on the grid when written, and the events.
    const bool editOnDblClickOnly = FEditOnDblClickOnly;
    const bool hotmailRowSelect = FHotmailRowSelect;
    const bool sizeFixedRow = FSizeFixedRow;
    // The current combo values are copied aside because the member-wise copy below overwrites the
    // list. Assign puts them back afterwards.
    TStringList fixedComboValues;
    fixedComboValues.Assign(FFixedComboValues);
    // All four handlers are moved out so the copy cannot replace them with the source's, then
    // restored; nothing is raised during Assign.
    TNotifyEvent onChange = std::move(OnChange), onInvalidate = std::move(OnInvalidate),
                 onDisableEdit = std::move(OnDisableEdit);
    TIsDesigningEvent onIsDesigning = std::move(OnIsDesigning);
    *this = *src;
    FEditOnDblClickOnly = editOnDblClickOnly;
    FHotmailRowSelect = hotmailRowSelect;
    FSizeFixedRow = sizeFixedRow;
    FFixedComboValues.Assign(fixedComboValues);
    OnChange = std::move(onChange);
    OnInvalidate = std::move(onInvalidate);
    OnDisableEdit = std::move(onDisableEdit);
    OnIsDesigning = std::move(onIsDesigning);
}

// ============================================================================ A second grid kept in step

void TSyncGrid::SetGrid(TStringGrid* value)
{
    // Passing the owner leaves FGrid unchanged. A nullptr passes the check and clears the link.
    if (value && value == FOwner) return;
    FGrid = value;
    // The owner hears when that grid goes and clears the pointer. The link stays when the partner changes:
    // the other grid may be synchronised with the owner too.
    if (FGrid && FOwner) FGrid->FreeNotification(FOwner);
}

void TSyncGrid::Assign(const TPersistent* Source)
{
    const auto* src = dynamic_cast<const TSyncGrid*>(Source);
    if (!src) return;
    // Goes through SetGrid, so the owner check and the free notification apply. If the source's
    // partner is this object's owner, FGrid keeps its old value while the flags below are still
    // copied.
    SetGrid(src->FGrid);
    FScrollVertical = src->FScrollVertical;
    FScrollHorizontal = src->FScrollHorizontal;
    FSelectionColumn = src->FSelectionColumn;
    FSelectionRow = src->FSelectionRow;
    FMoveColumn = src->FMoveColumn;
    FMoveRow = src->FMoveRow;
}

// ============================================================================ Banded rows

void TBands::ChangedWhileActive()
{
    // Colour and length writes are stored either way but reported only while banding is on.
    if (FActive && OnChange) OnChange(this);
}

void TBands::SetActive(bool value)
{
    // Reports a switch in either direction, whatever the colours and lengths are.
    if (FActive == value) return;
    FActive = value;
    if (OnChange) OnChange(this);
}

void TBands::SetPrimaryColor(TColor value)
{
    if (FPrimaryColor == value) return;
    FPrimaryColor = value;
    ChangedWhileActive();
}

void TBands::SetSecondaryColor(TColor value)
{
    if (FSecondaryColor == value) return;
    FSecondaryColor = value;
    ChangedWhileActive();
}

void TBands::SetPrimaryLength(int value)
{
    if (FPrimaryLength == value) return;
    FPrimaryLength = value;
    // The sum is recomputed on every length write. With PrimaryLength 2 and SecondaryLength 3,
    // TotalLength becomes 5.
    FTotalLength = FPrimaryLength + FSecondaryLength;
    ChangedWhileActive();
}

void TBands::SetSecondaryLength(int value)
{
    if (FSecondaryLength == value) return;
    FSecondaryLength = value;
    FTotalLength = FPrimaryLength + FSecondaryLength;
    ChangedWhileActive();
}

void TBands::Assign(const TPersistent* Source)
{
    const auto* src = dynamic_cast<const TBands*>(Source);
    if (!src) return;
    FActive = src->FActive;
    FPrimaryColor = src->FPrimaryColor;
    FPrimaryLength = src->FPrimaryLength;
    FSecondaryColor = src->FSecondaryColor;
    FSecondaryLength = src->FSecondaryLength;
    FPrint = src->FPrint;
    // TotalLength is derived from the copied lengths instead of being copied; no OnChange is
    // raised.
    FTotalLength = FPrimaryLength + FSecondaryLength;
}

// ============================================================================ Focus border

void TFocusHelper::Assign(const TPersistent* Source)
{
    // Copies only Enabled, and only from another TFocusHelper.
    if (const auto* src = dynamic_cast<const TFocusHelper*>(Source)) FEnabled = src->FEnabled;
}
