#pragma once
// The multi-column drop-down: its popup is a small table with a header row and one row per item; one column,
// LookupColumn, holds the value the edit shows and typing is matched against. The table and the column and
// item classes carry names the grid's own drop-down uses too, so they live in the unit's namespace.
#include "grid/dropdown/VexDropDown.h"
#include "platform/ui/Grids.h"

#include <functional>
#include <memory>

class TVexMultiColumnDropDown;

namespace VexMultiColumnDropDown {

enum TColumnType { ctText, ctImage };

using TGetCellTextEvent = std::function<void(TObject* Sender, int Column, int Row, std::string& Text)>;
using TDrawCellEvent = std::function<void(TObject* Sender, int Column, int Row, TCanvas* ACanvas, TRect ARect)>;
using TGetCellPropEvent =
    std::function<void(TObject* Sender, int Column, int Row, TFont* Font, TColor& AColor, TColor& AColorTo)>;

class TDropDownColumn : public TCollectionItem {
public:
    explicit TDropDownColumn(TCollection* collection);
    ~TDropDownColumn() override;
    std::string ClassName() const override { return "TDropDownColumn"; }
    void Assign(const TPersistent* source) override;

    bool Wordwrap = false;
    int Width = 80;
    bool AutoSize = false;
    std::string Header;
    TAlignment Alignment = taLeftJustify;
    TColor Color = clWhite;
    TColumnType ColumnType = ctText;
    bool Ellipsis = false;
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* value) { FFont->Assign(value); }

private:
    std::unique_ptr<TFont> FFont;
};

// A collection of one item class; nothing fires OnChange.
template <class TItem>
class TItemCollection : public TCollection {
public:
    explicit TItemCollection(TPersistent* owner) : TCollection(ItemClass<TItem>(), owner) {}
    TItem* Add() { return static_cast<TItem*>(TCollection::Add()); }
    TItem* Insert(int index) { return static_cast<TItem*>(TCollection::Insert(index)); }
    TItem* Items(int index) const { return static_cast<TItem*>(TCollection::Items(index)); }
    TNotifyEvent OnChange;
};

class TDropDownColumns : public TItemCollection<TDropDownColumn> {
public:
    using TItemCollection::TItemCollection;
};

class TDropDownItem : public TCollectionItem {
public:
    explicit TDropDownItem(TCollection* collection);
    ~TDropDownItem() override;
    std::string ClassName() const override { return "TDropDownItem"; }
    void Assign(const TPersistent* source) override;

    int ImageIndex = -1;
    // Line i is the item's text in column i.
    TStringList* Text() const { return FText.get(); }
    void SetText(const TStringList& value) { FText->Assign(value); }
    // Line `column`, or "" for an item with fewer lines.
    std::string Line(int column) const;
    bool HasLine(int column) const { return column >= 0 && column < FText->Count(); }

private:
    std::unique_ptr<TStringList> FText;
};

class TDropDownItems : public TItemCollection<TDropDownItem> {
public:
    using TItemCollection::TItemCollection;
    // The first item whose line Column is exactly Value; items with fewer lines are skipped.
    int IndexInColumn(int Column, const std::string& Value) const;
};

// The table of the popup: a string grid that paints every cell itself from the bound drop-down.
class TVexColGrid : public TStringGrid {
public:
    explicit TVexColGrid(TComponent* AOwner);
    ~TVexColGrid() override;
    std::string ClassName() const override { return "TVexColGrid"; }

    void SetVexDropDown(TVexMultiColumnDropDown* DropDown) { FVexDropDown = DropDown; }
    TVexMultiColumnDropDown* VexDropDown() const { return FVexDropDown; }
    void LoadFromDropDown(TVexMultiColumnDropDown* DropDown);
    // Both borders and every column, and a vertical scroll bar unless all rows show.
    int GetTotalWidth();
    TRect GetCellRect(int ACol, int ARow);
    void AutoSizeColumn(int Index);
    void AutoSizeColumns();
    void AutoSizeRows();
    TDropDownColumns* Columns() const { return FColumns.get(); }
    TColor LineColor = 0x808080;
    TColor FixedLineColor = clNone;
    TColor HeaderColor = clWhite;
    TColor HeaderColorTo = 0x808080;
    int HeaderHeight = 25;
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    int OwnLineWidth() const { return FGridLineWidth; }
    void SetOwnLineWidth(int Value);
    TCustomImageList* Images = nullptr;
    // The current row was picked by a key or a click, not moved by the wheel.
    bool ConfirmSelection() const { return FConfirmSelection; }
    bool MouseWheelSelection() const { return FMouseWheelSelection; }

    TNotifyEvent OnSelect;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    virtual void DoSelect();
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void Dispatch(TMessage& message) override;
    bool ForPopup() const;

    TVexMultiColumnDropDown* FVexDropDown = nullptr;
    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TFont> FHeaderFont;
    int FGridLineWidth = 1;  // the lines this class draws; the platform grid draws none
    int FOldRow = 0;
    bool FMouseWheelSelection = false;
    bool FConfirmSelection = false;
};

// The text of the first entry whose letters (upper-cased unless caseSensitive) start with `prefix` (folded
// the same way), and its index; -1 when none does.
int FindPrefix(const std::vector<std::string>& entries, const std::string& prefix, bool caseSensitive,
               std::string& found);

// The first entry equal to `text`, letter case ignored; -1 when none is.
int IndexIgnoringCase(const std::vector<std::string>& entries, const std::string& text);

// Return stands for Tab where the drop-down has ReturnIsTab: its key press posts a Tab, and its character and
// its release go no further.
bool ReturnActsAsTab(const TVexCustomDropDown& dropDown, uint32_t key);
// Return's character where it acts as Tab: used up here (true), so the edit neither beeps nor types it.
bool SwallowReturnAsTab(const TVexCustomDropDown& dropDown, char32_t& key);

// Backspace typed into an incremental lookup: the selection goes, else the last character of `entry`, which
// becomes the text; the caret ends the text.
void LookupBackspace(TVexCustomDropDown& dropDown, std::string& entry);

// What becomes of the edit's selection when Return finds the entry its text names.
enum class TReturnMatch { KeepsSelection, SelectsAll };

// The lookup keys, ahead of the drop-down's own handling of `key`: Backspace, Escape and Delete stop the
// completion while typing (`workMode`), any other key but Return resumes it. Return takes the entry the text
// names, letter case ignored: its text, then `setItemIndex`, the selection as `match` says, then `changed` (the
// drop-down's DoChange); where Return acts as Tab it posts a Tab and is used up.
void LookupKeyDown(TVexCustomDropDown& dropDown, uint16_t& key, const std::vector<std::string>& entries, bool& workMode,
                   TReturnMatch match, const std::function<void(int)>& setItemIndex,
                   const std::function<void()>& changed);

// The widths of columns stretched in proportion to fill `available` pixels (one pixel of it is kept), the
// rounding error carried on; halves round to the even neighbour when evenHalves, else away from zero.
std::vector<int> SpreadWidths(const std::vector<int>& widths, int available, bool evenHalves);

// The table colours a component style gives; null for tsCustom and styles out of range. The grid drop-down takes
// the same ones.
struct TTableStyle {
    TColor Header, HeaderTo, Line, FixedLine, SelectionText;
    bool FontChanged;
    TColor Font;
    TSelectionColorStyle Selection;
    TColor Pair;  // clNone: no pair set
};
const TTableStyle* TableStyle(TQexStyle AStyle);

// The selection style first: the table's line colours are the final ones.
template <class TTable>
void ApplyTableStyle(TTable& d, const TTableStyle& s)
{
    d.HeaderColor = s.Header;
    d.HeaderColorTo = s.HeaderTo;
    d.SelectionTextColor = s.SelectionText;
    if (s.FontChanged) d.HeaderFont()->SetColor(s.Font);
    d.SetSelectionColorStyle(s.Selection);
    if (s.Pair != clNone) {
        d.SetSelectionColor(s.Pair);
        d.SetSelectionColorTo(s.Pair);
    }
    d.LineColor = s.Line;
    d.FixedLineColor = s.FixedLine;
}

// The line and selection colours the Office 2007, Vista and Windows 7 selection styles give a table.
template <class TTable>
void ApplySelectionLines(TTable& d, TSelectionColorStyle Value)
{
    if (Value == scOffice2007) {
        d.LineColor = 0xF1EDEB;
        d.FixedLineColor = 0xD1BBA4;
        d.SetSelectionColor(0x5EC1F1);
    } else if (Value == scWindowsVista || Value == scWindows7) {
        d.SetSelectionColor(0xEACAB6);
        d.LineColor = 0xECECF0;
        d.FixedLineColor = 0xD4D2D1;
    }
}

}  // namespace VexMultiColumnDropDown

class TVexMultiColumnDropDown : public TVexCustomDropDown {
public:
    using TDropDownColumns = VexMultiColumnDropDown::TDropDownColumns;
    using TDropDownItems = VexMultiColumnDropDown::TDropDownItems;
    using TVexColGrid = VexMultiColumnDropDown::TVexColGrid;

    explicit TVexMultiColumnDropDown(TComponent* AOwner);
    ~TVexMultiColumnDropDown() override;
    std::string ClassName() const override { return "TVexMultiColumnDropDown"; }
    void Assign(const TPersistent* Source) override;

    TDropDownColumns* Columns() const { return FColumns.get(); }
    TDropDownItems* Items() const { return FItems.get(); }
    int RowCount() const { return FItems->Count(); }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    // The first item whose lookup line is exactly Value (letter case included), or -1.
    int GetItemIndex(const std::string& Value) const;
    void BeginUpdate() {}
    // Items added or changed by code are completed from here on.
    void EndUpdate() { UpdateLookupList(); }
    int LookupColumn() const { return FLookupColumn; }
    void SetLookupColumn(int value) { FLookupColumn = value; }
    bool CaseSensitive = false;
    bool DropDownAutoWidth = true;
    int DropDownRowHeight = 22;
    TColor LineColor = 0xC0C0C0;
    TColor FixedLineColor = clNone;
    bool ColumnSizing = false;
    bool ColumnSizeWithDropDown = true;
    TColor HeaderColor = clWhite;
    TColor HeaderColorTo = 0x808080;
    int HeaderHeight = 25;
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    TColor SelectionTextColor = clBlack;
    bool MatchCase = false;
    bool MatchStart = true;
    TVexColGrid* ColGrid() const { return FVexColGrid; }
    const std::string& LookupEntry() const { return FLookupEntry; }
    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    void SetComponentStyle(TQexStyle AStyle) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;

    TNotifyEvent OnSelect;
    VexMultiColumnDropDown::TDrawCellEvent OnDropDownDrawItem;
    VexMultiColumnDropDown::TGetCellPropEvent OnDropDownGetItemProp;
    VexMultiColumnDropDown::TGetCellTextEvent OnDropDownGetItemText;

protected:
    void Loaded() override;
    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void AdjustDropDownHeight(int& Height) override;
    void DoShowDropDown() override;
    void PlaceDropDownControl() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool Cancelled) override;
    void DropDownFormDestroy(TObject* Sender) override;
    void ControlKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift) override;
    void ControlKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift) override;
    void ControlKeyPress(TObject* Sender, char32_t& Key) override;
    void DropDownFormSizing(TObject* Sender) override;
    void DoWheelDown() override;
    void DoWheelUp() override;
    void DoEnter() override;
    void DoChange() override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Dispatch(TMessage& message) override;
    void UpdateLookupList();
    int IncrementalLookup(char32_t Ch);
    void SizeColumnsToDropDown();
    void GridSelectCell(int ACol, int ARow);
    void GridSelect();
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void SelectNextPage();
    void SelectPreviousPage();

    bool FShowing = false;
    int FLookupColumn = 0;
    std::unique_ptr<TDropDownItems> FItems;
    std::unique_ptr<TDropDownColumns> FColumns;
    int FItemIndex = -1;
    std::unique_ptr<TFont> FHeaderFont;
    TVexColGrid* FVexColGrid = nullptr;
    bool FWorkMode = true;
    std::string FOldValue;  // the text when the edit got the focus or the list opened
    std::vector<std::string> FLookupItems;
    bool FItemChange = false;
    int FItemIdx = -1;
    int FItemSel = 0;
    int FOldItemIndex = -1;
    std::string FLookupEntry;
    bool FCompleting = false;
};
