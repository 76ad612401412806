#pragma once
// TVexColumnGrid: the big grid with one settings item per column. The items answer the grid's per-cell queries
// (look, editor kind, read-only, check texts, formats) and are kept in step with the grid's columns, their widths
// and the header row.
#include "grid/data/ZozIvorovOdor.h"

#include <memory>
#include <string>
#include <vector>

class TVexColumnGrid;
class TGridColumnCollection;
class TPopupMenu;
class TEditLink;

using TColumnPopupEvent = std::function<void(TObject* Sender, int ACol, int ARow, TPopupMenu* PopupMenu)>;

enum TColumnPopupType {
    cpFixedCellsRClick, cpFixedCellsLClick, cpNormalCellsRClick, cpNormalCellsLClick, cpAllCellsRClick,
    cpAllCellsLClick
};

// The settings of one grid column (the real column, hidden ones counted).
class TGridColumnItem : public TPersistent {
public:
    // With a collection the item takes the grid's font and colour; without one it is a spare item.
    explicit TGridColumnItem(TGridColumnCollection* Collection);
    ~TGridColumnItem() override;
    TGridColumnItem(const TGridColumnItem&) = delete;
    TGridColumnItem& operator=(const TGridColumnItem&) = delete;

    // Copies the settings of another item, without touching the grid; anything else is ignored.
    void Assign(const TPersistent* Source) override;
    // The look only: header, name, tag, combo entries, drop-down count and header font stay; font and colour come
    // from the grid.
    void AssignVisuals(const TPersistent* Source);
    std::string GetDisplayName() const;
    TGridColumnCollection* Collection() const { return FCollection; }
    int Index() const;

    // The column's width in the grid (kept for a hidden column); 0 for a spare item.
    int Width() const;
    void SetWidth(int value);
    const std::string& Header() const { return FColumnHeader; }
    void SetHeader(const std::string& value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TAlignment HeaderAlignment() const { return FHeaderAlignment; }
    void SetHeaderAlignment(TAlignment value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* value);
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(const TFont* value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TEditorType Editor() const { return FEditorType; }
    void SetEditor(TEditorType value);
    bool Fixed() const { return FFixed; }
    void SetFixed(bool value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool Password() const { return FPassword; }
    void SetPassword(bool value);
    bool ShowBands() const { return FShowBands; }
    void SetShowBands(bool value);
    TStringList* ComboItems() { return &FComboItems; }
    void SetComboItems(const TStringList& value) { FComboItems.Assign(value); }
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = value; }
    const std::string& EditMask() const { return FEditMask; }
    void SetEditMask(const std::string& value) { FEditMask = value; }
    int EditLength() const { return FEditLength; }
    void SetEditLength(int value) { FEditLength = value; }
    int SpinMin() const { return FSpinMin; }
    void SetSpinMin(int value) { FSpinMin = value; }
    int SpinMax() const { return FSpinMax; }
    void SetSpinMax(int value) { FSpinMax = value; }
    int SpinStep() const { return FSpinStep; }
    void SetSpinStep(int value) { FSpinStep = value; }
    const std::string& FloatFormat() const { return FFloatFormat; }
    void SetFloatFormat(const std::string& value);
    const std::string& CheckTrue() const { return FCheckTrue; }
    void SetCheckTrue(const std::string& value) { FCheckTrue = value; }
    const std::string& CheckFalse() const { return FCheckFalse; }
    void SetCheckFalse(const std::string& value) { FCheckFalse = value; }
    TSortStyle SortStyle() const { return FSortStyle; }
    void SetSortStyle(TSortStyle value) { FSortStyle = value; }
    const std::string& SortPrefix() const { return FSortPrefix; }
    void SetSortPrefix(const std::string& value) { FSortPrefix = value; }
    const std::string& SortSuffix() const { return FSortSuffix; }
    void SetSortSuffix(const std::string& value) { FSortSuffix = value; }
    TCellBorders Borders() const { return FBorders; }
    void SetBorders(TCellBorders value);
    // The pen of the column's cell borders; a change notifies the collection.
    TPen* BorderPen() const { return FBorderPen.get(); }
    void SetBorderPen(const TPen* value) { FBorderPen->Assign(value); }
    TColor PrintColor() const { return FPrintColor; }
    void SetPrintColor(TColor value) { FPrintColor = value; }
    int MinSize() const { return FMinSize; }
    void SetMinSize(int value) { FMinSize = value; }
    int MaxSize() const { return FMaxSize; }
    void SetMaxSize(int value) { FMaxSize = value; }
    int AutoMinSize() const { return FAutoMinSize; }
    void SetAutoMinSize(int value) { FAutoMinSize = value; }
    int AutoMaxSize() const { return FAutoMaxSize; }
    void SetAutoMaxSize(int value) { FAutoMaxSize = value; }
    TColumnPopupType ColumnPopupType() const { return FColumnPopupType; }
    void SetColumnPopupType(TColumnPopupType value) { FColumnPopupType = value; }
    // The column's popup menu, opened by the clicks ColumnPopupType names; not owned.
    TPopupMenu* ColumnPopup() const { return FColumnPopup; }
    void SetColumnPopup(TPopupMenu* value);
    // The custom editor of the column's edCustom cells; not owned.
    TEditLink* EditLink() const { return FEditLink; }
    void SetEditLink(TEditLink* value);
    // Used on paper while PrintFontCustom is on (else the print settings' font).
    TFont* PrintFont() const { return FPrintFont.get(); }
    void SetPrintFont(const TFont* value) { FPrintFont->Assign(value); }
    bool PrintFontCustom() const { return FPrintFontCustom; }
    void SetPrintFontCustom(bool value) { FPrintFontCustom = value; }
    // The printed cell borders, while PrintBorderCustom is on.
    TCellBorders PrintBorders() const { return FPrintBorders; }
    void SetPrintBorders(TCellBorders value) { FPrintBorders = value; }
    TPen* PrintBorderPen() const { return FPrintBorderPen.get(); }
    void SetPrintBorderPen(const TPen* value) { FPrintBorderPen->Assign(value); }
    bool PrintBorderCustom() const { return FPrintBorderCustom; }
    void SetPrintBorderCustom(bool value) { FPrintBorderCustom = value; }
    // The column's filter drop-down: entries "display=condition" (the whole entry when it has no "=").
    TStringList* Filter() { return &FFilter; }
    void SetFilter(const TStringList& value) { FFilter.Assign(value); }
    bool FilterCaseSensitive() const { return FFilterCaseSensitive; }
    void SetFilterCaseSensitive(bool value) { FFilterCaseSensitive = value; }
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }
    int DefIdx() const { return FDefIdx; }
    void SetDefIdx(int value) { FDefIdx = value; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value) { FName = value; }

    // Cells of the column, by row.
    std::string Rows(int idx) const;
    void SetRows(int idx, const std::string& value);
    int Ints(int idx) const;
    void SetInts(int idx, int value);
    double Floats(int idx) const;
    void SetFloats(int idx, double value);
    TDateTime Dates(int idx) const;
    void SetDates(int idx, TDateTime value);
    TDateTime Times(int idx) const;
    void SetTimes(int idx, TDateTime value);

    // The width recorded when the grid's column widths change (the setter would write the grid back).
    void RecordWidth(int value) { FWidth = value; }
    // Assign, and also the popup type and the two print switches Assign leaves alone.
    void AssignAll(const TGridColumnItem* Source);

private:
    friend class TGridColumnCollection;
    friend class TVexColumnGrid;
    friend class TVexColumnGridIO;  // reads the fields without the setters writing the grid
    TVexColumnGrid* Grid() const;
    void Changed();
    void RepaintGrid();

    TGridColumnCollection* FCollection = nullptr;
    int FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
    std::string FColumnHeader;
    TSortStyle FSortStyle = ssAutomatic;
    std::string FSortPrefix;
    std::string FSortSuffix;
    std::string FEditMask;
    int FEditLength = 0;
    std::unique_ptr<TFont> FFont;
    TColor FColor = 0;
    TEditorType FEditorType = edNormal;
    bool FFixed = false;
    bool FReadOnly = false;
    TStringList FComboItems;
    int FDropDownCount = 8;
    int FSpinMin = 0;
    int FSpinMax = 0;
    int FSpinStep = 1;
    bool FPassword = false;
    TColor FPrintColor = clWhite;
    TCellBorders FBorders = 0;
    std::unique_ptr<TPen> FBorderPen;
    int FTag = 0;
    int FDefIdx = 0;
    std::string FName;
    std::string FCheckFalse = "N";
    std::string FCheckTrue = "Y";
    bool FShowBands = false;
    int FMaxSize = 0;
    int FMinSize = 0;
    int FAutoMinSize = 0;
    int FAutoMaxSize = 0;
    TColumnPopupType FColumnPopupType = cpFixedCellsRClick;
    TPopupMenu* FColumnPopup = nullptr;
    std::string FFloatFormat;
    TAlignment FHeaderAlignment = taLeftJustify;
    std::unique_ptr<TFont> FHeaderFont;
    TEditLink* FEditLink = nullptr;
    std::unique_ptr<TFont> FPrintFont;
    bool FPrintFontCustom = true;
    TCellBorders FPrintBorders = AllCellBorders;
    std::unique_ptr<TPen> FPrintBorderPen;
    bool FPrintBorderCustom = true;
    TStringList FFilter;
    bool FFilterCaseSensitive = false;
};

// The grid's Columns: item i describes real column i.
class TGridColumnCollection : public TPersistent {
public:
    explicit TGridColumnCollection(TVexColumnGrid* AOwner) : FOwner(AOwner) {}
    ~TGridColumnCollection() override;
    TVexColumnGrid* GetOwner() const { return FOwner; }

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError for an index outside the items.
    TGridColumnItem* Items(int Index) const;
    void SetItem(int Index, const TGridColumnItem* Value) { Items(Index)->Assign(Value); }
    // A new last item with the look of the item before it.
    TGridColumnItem* Add();
    // A new item with the initial values at Index (0 .. Count).
    TGridColumnItem* Insert(int Index);
    void Delete(int Index);
    void Clear();
    int IndexOf(const TGridColumnItem* Item) const;
    // Replaces every item by a copy of the other collection's.
    void Assign(const TPersistent* Source) override;
    // Moves an item, as a moved grid column takes its settings along.
    void Move(int FromIndex, int ToIndex);

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    bool NoRecursiveUpdate() const { return FNoRecursiveUpdate; }
    void SetNoRecursiveUpdate(bool value) { FNoRecursiveUpdate = value; }
    // Keeps the collection's changes away from the grid while it lives; the previous state comes back after.
    class TUpdatesOff {
    public:
        explicit TUpdatesOff(TGridColumnCollection& c) : FColumns(c), FOld(c.FNoRecursiveUpdate)
        {
            c.FNoRecursiveUpdate = true;
        }
        ~TUpdatesOff() { FColumns.FNoRecursiveUpdate = FOld; }
        TUpdatesOff(const TUpdatesOff&) = delete;
        TUpdatesOff& operator=(const TUpdatesOff&) = delete;

    private:
        TGridColumnCollection& FColumns;
        bool FOld;
    };
    // Takes the grid's column count and records each item's position as its reference position.
    void SetOrganization();
    // Moves the grid's columns, items with them, until every item stands at its reference position (DefIdx).
    // Hidden columns stay hidden. Nothing moves unless the reference positions name each item once.
    void ResetOrganization();
    // The reference positions of the items in index order: their DefIdx values when these name each item once,
    // else the indexes themselves (a grid set up in code that never recorded its organization).
    std::vector<int> ReferencePositions() const;
    // The change notification: the grid's column count and header list follow the items.
    void Update(TGridColumnItem* Item);

private:
    TVexColumnGrid* FOwner;
    std::vector<std::unique_ptr<TGridColumnItem>> FItems;
    bool FNoRecursiveUpdate = false;
    int FUpdateCount = 0;
};

class TVexColumnGrid : public TZozIvorovOdor {
public:
    explicit TVexColumnGrid(TComponent* AOwner);
    ~TVexColumnGrid() override;
    std::string ClassName() const override { return "TVexColumnGrid"; }
    int GetVersionNr() override { return 0x03010301; }
    std::string GetVersionString() override { return VersionText(GetVersionNr()) + " Aug, 2012"; }

    TGridColumnCollection* Columns() const { return FColumnCollection.get(); }
    void SetColumns(const TGridColumnCollection* value) { FColumnCollection->Assign(value); }
    // The column count; setting it brings the items in step.
    void SetColCount(int value);
    // The first item with exactly this name, or null.
    TGridColumnItem* GetColumnByName(const std::string& AValue) const;
    TGridColumnItem* ColumnByName(const std::string& AValue) const { return GetColumnByName(AValue); }
    bool AutoFilterDisplay() const { return FAutoFilterDisplay; }
    void SetAutoFilterDisplay(bool value) { FAutoFilterDisplay = value; }

    // The grid's scaling, and the fonts and header fonts of the items (not their print fonts) with it.
    void ChangeScale(int M, int D) override;
    // Appends or frees items until there is one per column, hidden ones included.
    void SyncColumnItems();
    void RebuildColumnHeaders();
    bool ColMoving() const { return FColMoving; }
    // Set-up done: one item per column, and their order recorded as the reference order. Whoever builds the grid
    // in code calls it once the columns are defined.
    void Loaded() override;

    // ---- Column structure: the items go with their columns
    void InsertCols(int ColIndex, int CCount) override;
    void RemoveCols(int ColIndex, int CCount) override;
    void Group(int Colindex) override;
    void UnGroup() override;

    // ---- Column persistence                                           VexColumnGrid_Persist.cpp
    // ColumnSize.Location clIniFile: the "CP" keys below in section ColumnSize.Section of the INI file
    // ColumnSize.Key; otherwise the grid's own store.
    void SaveColPositions() override;
    void LoadColPositions() override;
    // "CP"i = the reference position of the column shown at i, one key per item.
    void SaveColumnPositions(const std::string& Key, const std::string& Section);
    // Applies a saved order only when there is a key for every item and together they name each column once;
    // otherwise nothing changes. Hidden columns stay hidden.
    void LoadColumnPositions(const std::string& Key, const std::string& Section);
    // The whole column collection as one TVexColumnGridIO record. Loading reads the record completely first: a
    // damaged or foreign stream raises EReadError and changes nothing. The column count stays as it is.
    void SaveColumnsToStream(TStream& st);
    void LoadColumnsFromStream(TStream& st);

    // ---- Per-cell queries answered from the items
    void GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont) override;
    void GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign) override;
    void GetCellBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders) override;
    void GetCellEditor(int ACol, int ARow, TEditorType& AEditor) override;
    void IsFixedCell(int ACol, int ARow, bool& IsFixed) override;
    void CanModifyCell(int ACol, int ARow, bool& CanModify) override;
    void IsPasswordCell(int ACol, int ARow, bool& IsPassword) override;
    bool HasComboBox(int ACol, int ARow) override;
    void GetCheckTrue(int ACol, int ARow, std::string& Value) override;
    void GetCheckFalse(int ACol, int ARow, std::string& Value) override;
    TCellType GetCellType(int ACol, int ARow) override;
    TCellGraphic* GetCellGraphic(int ACol, int ARow) override;
    void GetFloatFormat(int ACol, int ARow, std::string& AFloatFormat) override;
    std::string GetFormattedCell(int ACol, int ARow) override;
    void UpdateColumnSize(int ACol, int& AWidth) override;
    void UpdateAutoColumnSize(int ACol, int& AWidth) override;
    void UpdateAllFooters() override;
    void GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont) override;
    void GetCellPrintBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders) override;
    void GetColumnFormat(int ACol, TSortStyle& AStyle, std::string& APrefix, std::string& ASuffix) override;
    // A column whose item has Filter entries lists their display parts; other columns list what the grid lists.
    bool GetColumnFilter(int Column) override;
    // In a column with Filter entries the chosen entry's condition becomes the column's filter (with
    // AutoFilterDisplay its display text the header); other columns filter as the grid does.
    void FilterSelect(TObject* Sender, int ItemIndex) override;
    void ColumnHeadersChanged() override;

    TMovedEvent OnAfterColumnMoved;
    // A click that a column's popup type names; fires before the menu shows, also for a row the type does not
    // name (no menu then).
    TColumnPopupEvent OnColumnPopup;

protected:
    // A descendant may keep its own collection class.
    virtual std::unique_ptr<TGridColumnCollection> CreateColumns();
    void ColWidthsChanged() override;
    void GetDefaultProps(int ACol, int ARow, TFont* AFont, TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor,
                         TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA, bool& WW,
                         TCellGradientDirection& GD) override;
    int GetEditLimit() override;
    std::string GetEditMask(int ACol, int ARow) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    // After the grid's own press: the column's popup menu.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // A freed popup menu or editor link leaves every item that names it.
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TGridColumnCollection;
    friend class TGridColumnItem;
    // Whether (ACol, ARow) is below the fixed rows and right of the fixed columns, left of the right fixed
    // columns and above the footers.
    bool IsNormalCell(int ACol, int ARow) const;
    TGridColumnItem* ItemOf(int ACol) const;
    // The items' popup menus and editor links are watched by a helper of their own: the grid's own link and menu
    // setters stop the grid's watching of what they leave, though items may still name it.
    void WatchReference(TComponent* AComponent);
    void ForgetReference(TComponent* AComponent);
    // Gives the grid the link a cell of a column edits with: the column's own, else the application's.
    void SetColumnEditLink(TEditLink* own);
    // Runs body with every column shown and hides again, wherever they then stand, the items' columns that were
    // hidden.
    void WithHiddenColumnsShown(const std::function<void()>& body);

    std::unique_ptr<TGridColumnCollection> FColumnCollection;
    std::unique_ptr<TGridColumnItem> FSaveCol;
    std::unique_ptr<TCellGraphic> FCheckGraphic;  // shared by the empty cells of data check-box columns
    std::unique_ptr<TComponent> FReferenceWatcher;
    bool FColMoving = false;
    // Set while the grid inserts or removes columns: the items follow afterwards, at the right place.
    bool FStructureChanging = false;
    bool FAutoFilterDisplay = false;
    TEditLink* FGridEditLink = nullptr;    // the link the application set on the grid (watched)
    TEditLink* FColumnEditLink = nullptr;  // the link the grid holds because a column's cell asked for it
};
