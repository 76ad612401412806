// The multi-column drop-down: columns and items, completion and list search, the popup table and its
// painting, and the style presets of the table.
#include "grid/dropdown/VexMultiColumnDropDown.h"

#include "grid/base/TextRoutines.h"
#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/TypedInput.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cmath>

namespace VexMultiColumnDropDown {

// ============================================================================ Columns and items

TDropDownColumn::TDropDownColumn(TCollection* collection)
    : TCollectionItem(collection), FFont(std::make_unique<TFont>())
{
}

TDropDownColumn::~TDropDownColumn() = default;

// Copies every column property, the font included; any other kind of source goes to the collection
// item's own Assign.
void TDropDownColumn::Assign(const TPersistent* source)
{
    auto* s = dynamic_cast<const TDropDownColumn*>(source);
    if (!s) {
        TCollectionItem::Assign(source);
        return;
    }
    Wordwrap = s->Wordwrap;
    Width = s->Width;
    AutoSize = s->AutoSize;
    Header = s->Header;
    Alignment = s->Alignment;
    Color = s->Color;
    ColumnType = s->ColumnType;
    FFont->Assign(s->FFont.get());
    Ellipsis = s->Ellipsis;
}

TDropDownItem::TDropDownItem(TCollection* collection)
    : TCollectionItem(collection), FText(std::make_unique<TStringList>())
{
}

TDropDownItem::~TDropDownItem() = default;

// Copies the image index and all text lines; other sources go to the base.
void TDropDownItem::Assign(const TPersistent* source)
{
    auto* s = dynamic_cast<const TDropDownItem*>(source);
    if (!s) {
        TCollectionItem::Assign(source);
        return;
    }
    ImageIndex = s->ImageIndex;
    FText->Assign(*s->FText);
}

// An item with fewer lines than the column asked for gives an empty string there.
std::string TDropDownItem::Line(int column) const { return HasLine(column) ? FText->Strings(column) : std::string(); }

// Exact, case-sensitive comparison; the first matching item wins, -1 when none matches. Items
// without a line for Column are skipped.
int TDropDownItems::IndexInColumn(int Column, const std::string& Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->HasLine(Column) && Items(i)->Line(Column) == Value) return i;
    return -1;
}

// Linear search in list order: the first entry that BeginsWith accepts gives its index and is
// copied into found; on -1, found is left as it was.
int FindPrefix(const std::vector<std::string>& entries, const std::string& prefix, bool caseSensitive,
               std::string& found)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (BeginsWith(entries[i], prefix, caseSensitive) != std::string::npos) {
            found = entries[i];
            return static_cast<int>(i);
        }
    return -1;
}

// Both sides are case-folded the same way, so "APPLE" finds "apple"; the first match wins, -1 when
// none matches.
int IndexIgnoringCase(const std::vector<std::string>& entries, const std::string& text)
{
    const std::string key = CaseFoldText(text, false);
    for (size_t i = 0; i < entries.size(); ++i)
        if (CaseFoldText(entries[i], false) == key) return static_cast<int>(i);
    return -1;
}

bool ReturnActsAsTab(const TVexCustomDropDown& dropDown, uint32_t key)
{
    return key == VK_RETURN && dropDown.ReturnIsTab();
}

// With text selected (typically the completed tail) only the selection goes; otherwise the entry
// loses its last character and becomes the edit text. Either way the caret ends up behind the last
// code point.
void LookupBackspace(TVexCustomDropDown& dropDown, std::string& entry)
{
    if (dropDown.SelLength() > 0) {
        // The selection goes, and nothing else.
        dropDown.SetSelText("");
    } else {
        entry = DropLastChar(entry);
        dropDown.SetTextDirect(entry);
    }
    dropDown.SetSelStart(CodePointCount(dropDown.Text()));
}

// Backspace, Escape and Delete leave work mode, so DoChange stops completing; any other key enters
// it. Return looks up the edit text ignoring case, writes the entry's own spelling back, selects
// that item and reports the change. When Return acts as Tab a Tab key-down is posted and Key is
// zeroed so the base does not see the Return.
void LookupKeyDown(TVexCustomDropDown& dropDown, uint16_t& key, const std::vector<std::string>& entries, bool& workMode,
                   TReturnMatch match, const std::function<void(int)>& setItemIndex,
                   const std::function<void()>& changed)
{
    if (key == VK_BACK || key == VK_ESCAPE || key == VK_DELETE) {
        workMode = false;
    } else if (key == VK_RETURN) {
        const int i = IndexIgnoringCase(entries, dropDown.Text());
        if (i >= 0) {
            dropDown.SetText(entries[i]);
            setItemIndex(i);
            if (match == TReturnMatch::SelectsAll) dropDown.SelectAll();
            changed();
        }
        if (ReturnActsAsTab(dropDown, key)) {
            if (dropDown.HandleAllocated()) PostMessage(dropDown.Handle(), WM_KEYDOWN, VK_TAB, 0);
            key = 0;
        }
    } else {
        workMode = true;
    }
}

// Zeroes the Return character when it acts as Tab, so the following KeyPress handling never gets
// it; reports whether it did.
bool SwallowReturnAsTab(const TVexCustomDropDown& dropDown, char32_t& key)
{
    if (!ReturnActsAsTab(dropDown, key)) return false;
    key = 0;
    return true;
}

// Scales the widths in proportion to fill available; total starts at 1, so an empty or all-zero
// list does not divide by zero. The rounding remainder is carried, and once it passes 1 the column
// gets one pixel more. Example: {100, 100} in 300: f = 300 / 201, exact 149.25 each, rounded to
// 149, error 0.25 then 0.5, giving {149, 149}. evenHalves rounds halves with lrint under the
// current rounding mode, otherwise halves go away from zero.
std::vector<int> SpreadWidths(const std::vector<int>& widths, int available, bool evenHalves)
{
    int total = 1;
    for (const int w : widths) total += w;
    const double f = static_cast<double>(available) / total;
    double error = 0;
    std::vector<int> out;
    for (const int w : widths) {
        const double exact = f * w;
        int width = static_cast<int>(evenHalves ? std::lrint(exact) : std::lround(exact));
        error += exact - width;
        if (error > 1) {
            ++width;
            error -= 1;
        }
        out.push_back(width);
    }
    return out;
}

// One preset per TQexStyle value, indexed by the enum, so the rows must stay in the enum's order
// up to tsOffice2010Black. tsCustom has an empty row and, like any value out of range, yields
// nullptr, which leaves the table colours as they are.
const TTableStyle* TableStyle(TQexStyle AStyle)
{
    // clang-format off
    static const TTableStyle styles[] = {
        {0xD68759, 0x933803, 0x962D00, 0x962D00, clBlack, true, clWhite, scOffice2007, clNone},
        {0xBDA4A5, 0x957475, 0x947C7C, 0x947C7C, clBlack, false, clNone, scOffice2007, clNone},
        {0x82C0AF, 0x447A63, 0x588060, 0x588060, clBlack, false, clNone, scOffice2007, clNone},
        {0x808080, 0x808080, 0x808080, 0x808080, clBlack, false, clNone, scOffice2007, clNone},
        {0xFFEFE3, 0xFFD2AF, 0xFFD2AF, 0xFFD2AF, clBlack, true, 0x723708, scOffice2007, clNone},
        {0xF2F1F0, 0xC9C2BD, 0x5C534C, 0x5C534C, clBlack, true, 0x433C37, scOffice2007, clNone},
        {clBtnFace, clBtnFace, 0xC0C0C0, clBlack, clHighlightText, true, clBlack, scCustom, clHighlight},
        {0xEBEEEF, 0x7E9898, 0x962D00, 0x962D00, clBlack, true, clWhite, scOffice2007, clNone},
        {},  // tsCustom
        {0xF8F7F6, 0xE8E0DB, 0x74706F, 0x74706F, clBlack, true, 0x8B4215, scOffice2007, clNone},
        {0xFFFDF9, 0xFFFAF0, 0xFCF2DA, 0xFCF2DA, clBlack, true, clBlack, scWindowsVista, clNone},
        {0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFBD6B8, clBlack, true, clBlack, scWindows7, clNone},
        {clBtnFace, clBtnFace, 0x808080, 0x808080, clHighlightText, true, clBlack, scCustom, clHighlight},
        {0xEDDBCD, clNone, 0xEEDDCF, 0xEEDDCF, clBlack, true, 0x5B391E, scCustom, 0x6CD0FF},
        {0xEDE9E5, clNone, 0xEEDDCF, 0xEEDDCF, clBlack, true, 0x5B391E, scCustom, 0x6CD0FF},
        {0x828282, clNone, 0xEEDDCF, 0xEEDDCF, clBlack, true, 0xD7D7D6, scCustom, 0x6CD0FF},
    };
    // clang-format on
    if (AStyle == tsCustom || AStyle < 0 || AStyle > tsOffice2010Black) return nullptr;
    return &styles[AStyle];
}

// ============================================================================ TVexColGrid

TVexColGrid::TVexColGrid(TComponent* AOwner)
    : TStringGrid(AOwner), FColumns(std::make_unique<TDropDownColumns>(this)), FHeaderFont(std::make_unique<TFont>())
{
    // One fixed header row and no fixed column; whole rows are selected.
    SetFixedCols(0);
    SetFixedRows(1);
    SetOptions((Options() & ~(goRangeSelect | goDrawFocusSelected)) | goHorzLine | goRowSelect);
    // DefaultDrawing off: DrawCell paints every cell, background, lines, image and text.
    SetDefaultDrawing(false);
    SetCtl3D(false);
    // The table draws all its lines itself.
    SetGridLineWidth(0);
    SetBorderStyle(bsNone);
    // The platform grid keeps line width 0; this is the width DrawCell draws its own lines with.
    FGridLineWidth = 1;
    FOldRow = Row();
}

TVexColGrid::~TVexColGrid() = default;

// Only the own width changes; the platform width stays 0 so lines are never drawn twice.
void TVexColGrid::SetOwnLineWidth(int Value)
{
    FGridLineWidth = Value;
    SetGridLineWidth(0);
    Invalidate();
}

// True only while the table lives in a drop-down form; the auto-sizing measures with that form's
// canvas and does nothing otherwise.
bool TVexColGrid::ForPopup() const { return dynamic_cast<TDropDownForm*>(Parent()) != nullptr; }

// Rebuilds the table from the drop-down: columns (at least one grid column even with none
// defined), one header row plus one row per item, colours, fonts, images and heights. With at
// least one item, row 1, the first item, becomes current. Auto-sizing comes last because it
// measures with the fonts and images set just before.
void TVexColGrid::LoadFromDropDown(TVexMultiColumnDropDown* DropDown)
{
    if (!DropDown) return;
    SetVexDropDown(DropDown);
    FColumns->Assign(DropDown->Columns());
    SetColCount(std::max(1, FColumns->Count()));
    SetRowCount(DropDown->Items()->Count() + 1);
    if (RowCount() > 1) {
        SetFixedRows(1);
        SetRow(1);
        SetRowCount(DropDown->Items()->Count() + 1);
    }
    // The columns' stored widths first; AutoSize columns overwrite theirs below.
    for (int i = 0; i < FColumns->Count(); ++i) SetColWidths(i, FColumns->Items(i)->Width);
    LineColor = DropDown->LineColor;
    FixedLineColor = DropDown->FixedLineColor;
    HeaderColor = DropDown->HeaderColor;
    HeaderColorTo = DropDown->HeaderColorTo;
    HeaderHeight = DropDown->HeaderHeight;
    FHeaderFont->Assign(DropDown->HeaderFont());
    Images = DropDown->Images();
    SetDefaultRowHeight(DropDown->DropDownRowHeight);
    // Row 0 is the header and takes HeaderHeight, not the item row height.
    SetRowHeights(0, HeaderHeight);
    SetOptions(DropDown->ColumnSizing ? Options() | goColSizing : Options() & ~goColSizing);
    AutoSizeColumns();
    AutoSizeRows();
}

// Sum of all column widths plus a vertical scroll bar's width when not all rows fit, the width the
// popup needs to show every column.
int TVexColGrid::GetTotalWidth()
{
    int w = 0;
    for (int i = 0; i < ColCount(); ++i) w += ColWidths(i);
    if (VisibleRowCount() + FixedRows() != RowCount()) w += GetSystemMetrics(SM_CXVSCROLL);
    return w;  // the platform grid has no border of its own here (BorderStyle none)
}

// The cell's top-left from CellRect with the full column width and row height, the area DrawCell
// paints and draws its lines in.
TRect TVexColGrid::GetCellRect(int ACol, int ARow)
{
    const TRect r = CellRect(ACol, ARow);
    return TRect(r.Left, r.Top, r.Left + ColWidths(ACol), r.Top + RowHeights(ARow));
}

// Width of the widest data row in this column: image width + 4 when the column shows images and
// the item has one, plus text width + 6 when there is text. Row r shows item r - 1; rows without
// an item use the cell text. All rows empty give width 0. The column's stored Width is overwritten
// too.
void TVexColGrid::AutoSizeColumn(int Index)
{
    if (!ForPopup() || Index < 0 || Index >= FColumns->Count()) return;
    TDropDownColumn* column = FColumns->Items(Index);
    TCanvas* canvas = static_cast<TDropDownForm*>(Parent())->Canvas();
    canvas->SetFont(column->Font());
    int widest = 0;
    for (int r = 1; r < RowCount(); ++r) {
        const TDropDownItem* item =
            FVexDropDown && r - 1 < FVexDropDown->Items()->Count() ? FVexDropDown->Items()->Items(r - 1) : nullptr;
        const std::string text = item ? item->Line(Index) : Cells(Index, r);
        int need = 0;
        if (column->ColumnType == ctImage && Images && item && item->ImageIndex >= 0) need += Images->Width() + 4;
        if (!text.empty()) need += canvas->TextWidth(text) + 6;
        widest = std::max(widest, need);
    }
    column->Width = widest;
    SetColWidths(Index, widest);
}

void TVexColGrid::AutoSizeColumns()
{
    for (int i = 0; i < FColumns->Count(); ++i)
        if (FColumns->Items(i)->AutoSize) AutoSizeColumn(i);
}

// Only when some column wraps and the table is in the popup. Each data row gets at least 24
// pixels; each wrapping column asks for its image height + 6 or its text's wrapped height at
// column width + 6, whichever is larger. Columns without wrap never make a row taller.
void TVexColGrid::AutoSizeRows()
{
    bool wrap = false;
    for (int i = 0; i < FColumns->Count(); ++i) wrap = wrap || FColumns->Items(i)->Wordwrap;
    if (!wrap || !ForPopup()) return;
    TCanvas* canvas = static_cast<TDropDownForm*>(Parent())->Canvas();
    for (int r = 1; r < RowCount(); ++r) {
        const TDropDownItem* item =
            FVexDropDown && r - 1 < FVexDropDown->Items()->Count() ? FVexDropDown->Items()->Items(r - 1) : nullptr;
        int height = 24;
        for (int i = 0; i < FColumns->Count(); ++i) {
            const TDropDownColumn* column = FColumns->Items(i);
            if (!column->Wordwrap) continue;
            int need = 0;
            if (column->ColumnType == ctImage && Images && item && item->ImageIndex >= 0) need = Images->Height() + 6;
            const std::string text = item ? item->Line(i) : Cells(i, r);
            if (!text.empty()) {
                canvas->SetFont(column->Font());
                TRect calc(0, 0, column->Width + 6, 0);
                canvas->DrawText(text, calc, DT_CALCRECT | DT_WORDBREAK);
                need = std::max(need, calc.Height());
            }
            height = std::max(height, need);
        }
        SetRowHeights(r, height);
    }
}

// OnDropDownDrawItem, when set, paints the whole cell and nothing else is drawn.
void TVexColGrid::DrawCell(int ACol, int ARow, const TRect&, TGridDrawState AState)
{
    TCanvas* canvas = Canvas();
    TRect r = GetCellRect(ACol, ARow);
    if (FVexDropDown && FVexDropDown->OnDropDownDrawItem) {
        FVexDropDown->OnDropDownDrawItem(FVexDropDown, ACol, ARow, canvas, r);
        return;
    }
    // Right to left the first column stands at the right: the selection's rounded ends swap sides.
    const bool rtl = UseRightToLeftAlignment();
    // Position code for the selection painter: 0 for a single column, first and last for the end
    // columns, 3 in between. Example with 3 columns left to right: column 0 gives 1, column 2
    // gives 2, column 1 gives 3; right to left column 0 gives 2.
    const int first = rtl ? 2 : 1, last = rtl ? 1 : 2;
    const int position = ColCount() == 1 ? 0 : ACol == FixedCols() ? first : ACol == ColCount() - 1 ? last : 3;
    const bool fixed = ARow < FixedRows();
    std::string text = ARow >= 0 ? Cells(ACol, ARow) : std::string();
    TColor background = Color();
    TAlignment alignment = taLeftJustify;
    bool wrap = false, ellipsis = false;
    int imageIndex = -1;
    canvas->SetFont(FHeaderFont.get());
    // Only columns that exist in the collection and are not fixed set colour, alignment, wrap,
    // ellipsis and font; others keep the grid colour and the header font.
    const TDropDownColumn* column = ACol < FColumns->Count() && ACol >= FixedCols() ? FColumns->Items(ACol) : nullptr;
    if (column) {
        background = column->Color;
        alignment = column->Alignment;
        wrap = column->Wordwrap;
        ellipsis = column->Ellipsis;
        canvas->SetFont(column->Font());
        // Data row ARow shows item ARow - 1; the item's line replaces the cell text, and image
        // columns take the item's image index.
        if (!fixed && FVexDropDown && ARow - 1 < FVexDropDown->Items()->Count()) {
            const TDropDownItem* item = FVexDropDown->Items()->Items(ARow - 1);
            if (column->ColumnType == ctImage) imageIndex = item->ImageIndex;
            if (item->HasLine(ACol)) text = item->Line(ACol);
        }
    }
    // Called for every cell, header rows too; in a header row with a column the text is then
    // replaced by the column header below.
    if (FVexDropDown && FVexDropDown->OnDropDownGetItemText) FVexDropDown->OnDropDownGetItemText(FVexDropDown, ACol, ARow, text);
    // Header rows never show as selected.
    const bool selected = (AState & gdSelected) && !fixed;
    if (!fixed) {
        if (!selected) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(background);
            canvas->Pen()->SetColor(background);
            canvas->Pen()->SetWidth(1);
            canvas->FillRect(r);
        } else if (FVexDropDown) {
            // The drop-down's painter takes the background before the position.
            FVexDropDown->DrawSelectionBackground(canvas, r, background, position);
        } else {
            canvas->Brush()->SetColor(clActiveCaption);
            canvas->FillRect(r);
        }
    } else {
        // Header cells show the column header and never an image.
        text = column ? column->Header : text;
        imageIndex = -1;
        canvas->SetFont(FHeaderFont.get());
        // A gradient only when both header colours are set; otherwise a solid fill with
        // HeaderColor, or the grid colour when that is clNone.
        if (HeaderColor == clNone || HeaderColorTo == clNone) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(HeaderColor == clNone ? Color() : HeaderColor);
            canvas->FillRect(r);
        } else if (FVexDropDown) {
            FVexDropDown->DrawGradientRect(canvas, HeaderColor, HeaderColorTo, 80, r, gdVertical);
        } else {
            DrawGradient(canvas, HeaderColor, HeaderColorTo, 80, r, false);
        }
    }
    // Header lines are always 1 pixel, data lines FGridLineWidth; width 0 or colour clNone draws
    // none.
    const int width = fixed ? 1 : FGridLineWidth;
    const TColor lineColor = fixed ? FixedLineColor : LineColor;
    if (width > 0 && lineColor != clNone) {
        // c is half the pen width rounded up, so a wide pen stays inside the cell's bottom and
        // right edges. Example: width 3 gives c = 2, the bottom line at Bottom - 2; right to left,
        // shift is 2.
        const int c = fixed ? 1 : (FGridLineWidth + 1) / 2;
        canvas->Pen()->SetColor(lineColor);
        canvas->Pen()->SetWidth(width);
        // Right to left the lines are the mirror of these within the cell: the vertical one at its left edge.
        const int shift = rtl ? 2 * c - 2 : 0;
        if (Options() & (fixed ? goFixedHorzLine : goHorzLine)) {
            canvas->MoveTo(r.Left - c + 1 + shift, r.Bottom - c);
            canvas->LineTo(r.Right - c + 1 + shift, r.Bottom - c);
        }
        if (Options() & (fixed ? goFixedVertLine : goVertLine)) {
            const int x = rtl ? r.Left + c - 1 : r.Right - c;
            canvas->MoveTo(x, r.Bottom - c);
            canvas->LineTo(x, r.Top - c);
        }
        canvas->Pen()->SetWidth(1);
    }
    // Image and text keep clear of the lines on every side.
    InflateRect(r, -FGridLineWidth, -FGridLineWidth);
    TCustomImageList* images = FVexDropDown ? FVexDropDown->Images() : nullptr;
    // The image and the text's margin at the side the text starts from.
    const int margin = images && imageIndex >= 0 ? images->Width() + 4 : 2;
    if (images && imageIndex >= 0) {
        // Vertically centred when the image is lower than the cell, otherwise at its top.
        const int y = images->Height() < r.Height() ? r.Top + (r.Height() - images->Height()) / 2 : r.Top;
        images->Draw(canvas, rtl ? r.Right - 2 - images->Width() : r.Left + 2, y, imageIndex);
    }
    if (rtl)
        r.Right -= margin;
    else
        r.Left += margin;
    // Without text the cell ends with background, lines and image.
    if (text.empty()) return;
    if (selected && FVexDropDown) canvas->Font()->SetColor(FVexDropDown->SelectionTextColor);
    canvas->Brush()->SetStyle(bsClear);
    unsigned flags = (wrap ? unsigned(DT_WORDBREAK) : unsigned(DT_SINGLELINE)) | AlignmentTextFlag(alignment) | DT_VCENTER |
                     DT_EXPANDTABS | DT_NOPREFIX;
    if (ellipsis) flags |= DT_END_ELLIPSIS;
    // The bidi flags make the text read right to left when the control does.
    canvas->DrawText(text, r, DrawTextBiDiModeFlags(flags));
}

void TVexColGrid::DoSelect()
{
    if (OnSelect) OnSelect(this);
}

// A click confirms the row it picks; the row before the click is kept.
void TVexColGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FConfirmSelection = true;
    FOldRow = Row();
    TStringGrid::MouseDown(Button, Shift, X, Y);
}

// Selects only when the button is released over a data row, not over the header.
void TVexColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TStringGrid::MouseUp(Button, Shift, X, Y);
    int col = -1, row = -1;
    MouseToCell(X, Y, col, row);
    if (row >= FixedRows() && row < RowCount()) DoSelect();
}

// Alt+Up and Alt+Down go to the drop-down as a key-down, as every drop-down closes on them. Return
// selects after the grid has handled it.
void TVexColGrid::KeyDown(uint16_t& Key, TShiftState Shift)
{
    FConfirmSelection = true;
    if ((Key == VK_UP || Key == VK_DOWN) && GetKeyState(VK_MENU) < 0) {
        if (FVexDropDown) FVexDropDown->Perform(WM_KEYDOWN, Key, 0);
        return;
    }
    TStringGrid::KeyDown(Key, Shift);
    if (Key == VK_RETURN) DoSelect();
}

// During the wheel the row changes are marked as wheel moves, so GridSelectCell ignores them, and
// they are unconfirmed, so hiding the popup does not take the wheeled row as the item.
bool TVexColGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    const TFlagGuard wheel(FMouseWheelSelection);
    FConfirmSelection = false;
    return TStringGrid::DoMouseWheel(Shift, WheelDelta, MousePos);
}

// Tab key-downs are dropped, and the dialog code claims arrows and Tab so the dialog does not move
// the focus away from the table.
void TVexColGrid::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_KEYDOWN:
        if (m.WParam == VK_TAB) return;
        TStringGrid::Dispatch(m);
        return;
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTTAB; return;
    default: TStringGrid::Dispatch(m); return;
    }
}

}  // namespace VexMultiColumnDropDown

// ============================================================================ TVexMultiColumnDropDown

using namespace VexMultiColumnDropDown;

// The header font and popup defaults; the selection style goes through the override, so its lines
// are set as well.
TVexMultiColumnDropDown::TVexMultiColumnDropDown(TComponent* AOwner)
    : TVexCustomDropDown(AOwner), FItems(std::make_unique<TDropDownItems>(this)),
      FColumns(std::make_unique<TDropDownColumns>(this)), FHeaderFont(std::make_unique<TFont>())
{
    // What the base's Luna preset gives the header font.
    FHeaderFont->SetColor(0x723708);
    SetDropDownColor(clWhite);
    SetDropDownHeight(200);
    SetSelectionColorStyle(scOffice2007);
    // The base made the popup before this class existed: the table comes now.
    CreateDropDownForm();
}

// The table was created with this component as owner; its handlers and back pointer are cut so it
// cannot call into the drop-down while this is destroyed.
TVexMultiColumnDropDown::~TVexMultiColumnDropDown()
{
    if (FVexColGrid) {
        FVexColGrid->OnSelectCell = nullptr;
        FVexColGrid->OnSelect = nullptr;
        FVexColGrid->SetVexDropDown(nullptr);
    }
}

// Forgets the table when it is freed.
void TVexMultiColumnDropDown::Notification(TComponent* AComponent, TOperation Operation)
{
    TVexCustomDropDown::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FVexColGrid) FVexColGrid = nullptr;
}

// The base part first; only another multi-column drop-down gives columns, items, colours and the
// selected index.
void TVexMultiColumnDropDown::Assign(const TPersistent* Source)
{
    TVexCustomDropDown::Assign(Source);
    auto* s = dynamic_cast<const TVexMultiColumnDropDown*>(Source);
    if (!s) return;
    CaseSensitive = s->CaseSensitive;
    DropDownAutoWidth = s->DropDownAutoWidth;
    DropDownRowHeight = s->DropDownRowHeight;
    LineColor = s->LineColor;
    FixedLineColor = s->FixedLineColor;
    ColumnSizing = s->ColumnSizing;
    ColumnSizeWithDropDown = s->ColumnSizeWithDropDown;
    FColumns->Assign(s->FColumns.get());
    HeaderColor = s->HeaderColor;
    HeaderColorTo = s->HeaderColorTo;
    HeaderHeight = s->HeaderHeight;
    FHeaderFont->Assign(s->FHeaderFont.get());
    FLookupColumn = s->FLookupColumn;
    SelectionTextColor = s->SelectionTextColor;
    FItems->Assign(s->FItems.get());
    FItemIndex = s->FItemIndex;
}

// The lookup list is built once streaming has set items and lookup column.
void TVexMultiColumnDropDown::Loaded()
{
    TVexCustomDropDown::Loaded();
    UpdateLookupList();
}

// One entry per item, in item order, so an index in FLookupItems is an item index; items without a
// line for the column give an empty entry. Must run again whenever items or the lookup column
// change.
void TVexMultiColumnDropDown::UpdateLookupList()
{
    // With no items (or no lookup column) nothing can be completed any more.
    FLookupItems.clear();
    if (FLookupColumn < 0) return;
    for (int i = 0; i < FItems->Count(); ++i) FLookupItems.push_back(FItems->Items(i)->Line(FLookupColumn));
}

// Exact, case-sensitive match in the lookup column; -1 without a lookup column.
int TVexMultiColumnDropDown::GetItemIndex(const std::string& Value) const
{
    return FLookupColumn < 0 ? -1 : FItems->IndexInColumn(FLookupColumn, Value);
}

// Values at or beyond the item count are ignored. A negative value, or no lookup column, stores
// the index and empties the edit; otherwise the edit shows the item's lookup line.
void TVexMultiColumnDropDown::SetItemIndex(int Value)
{
    if (Value >= FItems->Count()) return;
    FItemIndex = Value;
    if (Value >= 0 && FLookupColumn >= 0) SetText(FItems->Items(Value)->Line(FLookupColumn));
    else SetText("");
}

void TVexMultiColumnDropDown::SelectFirst()
{
    if (FItems->Count() > 0) SetItemIndex(0);
}

void TVexMultiColumnDropDown::SelectLast()
{
    if (FItems->Count() > 0) SetItemIndex(FItems->Count() - 1);
}

// With nothing selected, each of these steps goes to the first item; otherwise it stops at the
// list's ends.
void TVexMultiColumnDropDown::SelectNext()
{
    if (FItems->Count() == 0) return;
    SetItemIndex(FItemIndex < 0 ? 0 : std::min(FItemIndex + 1, FItems->Count() - 1));
}

void TVexMultiColumnDropDown::SelectPrevious()
{
    if (FItems->Count() == 0) return;
    SetItemIndex(FItemIndex < 0 ? 0 : std::max(FItemIndex - 1, 0));
}

// 10 items a page.
void TVexMultiColumnDropDown::SelectNextPage()
{
    if (FItems->Count() == 0) return;
    SetItemIndex(FItemIndex < 0 ? 0 : std::min(FItemIndex + 10, FItems->Count() - 1));
}

// Example: index 4 goes back to 0; with 25 items, index 20 goes forward to 24.
void TVexMultiColumnDropDown::SelectPreviousPage()
{
    if (FItems->Count() == 0) return;
    SetItemIndex(FItemIndex < 0 ? 0 : std::max(FItemIndex - 10, 0));
}

// ---- Styles

void TVexMultiColumnDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    // The selection lines are set before the base applies the style.
    ApplySelectionLines(*this, Value);
    TVexCustomDropDown::SetSelectionColorStyle(Value);
}

// The base's constructor calls this before the header font exists; the null check skips the table
// preset then. Styles without a preset leave the table colours as they are.
void TVexMultiColumnDropDown::SetComponentStyle(TQexStyle AStyle)
{
    TVexCustomDropDown::SetComponentStyle(AStyle);
    if (!FHeaderFont) return;  // inside the base's constructor
    if (const TTableStyle* s = TableStyle(AStyle)) ApplyTableStyle(*this, *s);
}

// ---- The popup

void TVexMultiColumnDropDown::CreateDropDownForm()
{
    TVexCustomDropDown::CreateDropDownForm();
    if (!FDropDownForm || !FItems || FVexColGrid || (ComponentState() & csDesigning)) return;
    FVexColGrid = new TVexColGrid(this);
    FVexColGrid->SetParent(FDropDownForm);
    FVexColGrid->SetVexDropDown(this);
    FVexColGrid->SetBounds(0, 0, FVexColGrid->Width(), 180);
    FVexColGrid->SetColor(DropDownColor());
    FVexColGrid->SetDoubleBuffered(true);
}

// While the component is being destroyed the pointer is kept, since the destructor still needs it.
void TVexMultiColumnDropDown::DropDownFormDestroy(TObject* Sender)
{
    TVexCustomDropDown::DropDownFormDestroy(Sender);
    if (!(ComponentState() & csDestroying)) FVexColGrid = nullptr;
}

// Deactivating the popup does not cancel it. FShowing is set so that the row moves made while the
// table reloads do not change the item.
void TVexMultiColumnDropDown::DoBeforeDropDown()
{
    TVexCustomDropDown::DoBeforeDropDown();
    if (FDropDownForm) FDropDownForm->SetCancelOnDeActivate(false);
    FShowing = true;
    if (FVexColGrid) {
        FVexColGrid->LoadFromDropDown(this);
        FVexColGrid->SetOptions(FVexColGrid->Options() | goThumbTracking);
        FVexColGrid->SetColor(DropDownColor());
        FVexColGrid->OnSelectCell = [this](TObject*, int c, int r, bool&) { GridSelectCell(c, r); };
        FVexColGrid->OnSelect = [this](TObject*) { GridSelect(); };
        // The table row is item + 1; with no item (-1) row 0 is the header, so row 1 is taken.
        const int row = FItemIndex + 1;
        if (FVexColGrid->RowCount() > 1) FVexColGrid->SetRow(row < FVexColGrid->FixedRows() ? 1 : row);
    }
    // Kept for cancelling and for the Modified check in DoChange.
    FOldItemIndex = FItemIndex;
    FOldValue = Text();
}

// The table becomes the popup's control before the base places it.
void TVexMultiColumnDropDown::PlaceDropDownControl()
{
    SetControl(FVexColGrid);
    TVexCustomDropDown::PlaceDropDownControl();
}

// With auto width the popup fits the table: its total width plus the border on each side. The
// table leaves client alignment while its width is set.
void TVexMultiColumnDropDown::UpdateDropDownSize()
{
    TVexCustomDropDown::UpdateDropDownSize();
    if (!DropDownAutoWidth || !FDropDownForm || !FVexColGrid) return;
    const int w = FVexColGrid->GetTotalWidth();
    FVexColGrid->SetAlign(alNone);
    FVexColGrid->SetWidth(w);
    FDropDownForm->SetWidth(w + 2 * DropDownBorderWidth());
    FVexColGrid->SetAlign(alClient);
}

// The rows' share is rounded down to whole rows. Example: no header or footer strip, HeaderHeight
// 20, row height 18, Height 200: b = 178, 9 rows of 18 = 162, Height becomes 184. A row height of
// 0 leaves only header and borders.
void TVexMultiColumnDropDown::AdjustDropDownHeight(int& Height)
{
    const int strips = (DropDownHeader()->Visible() ? DropDownHeader()->Height() : 0) +
                       (DropDownFooter()->Visible() ? DropDownFooter()->Height() : 0);
    const int b = Height - strips - HeaderHeight - 2;
    // Whole rows only.
    Height = strips + HeaderHeight + (DropDownRowHeight > 0 ? b / DropDownRowHeight * DropDownRowHeight : 0) + 2;
}

// Once shown, columns are spread and the current item's row set; an all-zero CellRect means the
// row is out of view, so it is scrolled to the bottom. Example: row 30 with 10 visible rows gives
// top row 21. From now on row changes select items.
void TVexMultiColumnDropDown::DoShowDropDown()
{
    TVexCustomDropDown::DoShowDropDown();
    SizeColumnsToDropDown();
    if (FVexColGrid && FVexColGrid->RowCount() > 1) {
        FVexColGrid->SetRow(FItemIndex < 0 ? 1 : FItemIndex + 1);
        const TRect cell = FVexColGrid->CellRect(0, FVexColGrid->Row());
        if (cell.Left == 0 && cell.Top == 0 && cell.Right == 0 && cell.Bottom == 0)
            FVexColGrid->SetTopRow(std::max(1, FVexColGrid->Row() - FVexColGrid->VisibleRowCount() + 1));
    }
    FShowing = false;
}

// The columns' stored widths give the proportions; the form width, less a scroll bar when not all
// rows fit, is what they fill. The vertical scroll bar is set even when there are no columns.
void TVexMultiColumnDropDown::SizeColumnsToDropDown()
{
    if (!ColumnSizeWithDropDown || !FVexColGrid || !FDropDownForm) return;
    FVexColGrid->SetScrollBars(ssVertical);
    if (FColumns->Count() == 0) return;
    int w = FDropDownForm->Width();
    if (FVexColGrid->VisibleRowCount() < FVexColGrid->RowCount() - FVexColGrid->FixedRows())
        w -= GetSystemMetrics(SM_CXVSCROLL);
    std::vector<int> widths;
    for (int i = 0; i < FColumns->Count() && i < FVexColGrid->ColCount(); ++i) widths.push_back(FColumns->Items(i)->Width);
    const std::vector<int> spread = SpreadWidths(widths, w, false);
    for (size_t i = 0; i < spread.size(); ++i) FVexColGrid->SetColWidths(static_cast<int>(i), spread[i]);
}

// Resizing the popup spreads the columns again.
void TVexMultiColumnDropDown::DropDownFormSizing(TObject* Sender)
{
    TVexCustomDropDown::DropDownFormSizing(Sender);
    SizeColumnsToDropDown();
}

// Moving the highlight selects the item at once, so the edit follows it, except for wheel moves
// and row changes made by the class itself.
void TVexMultiColumnDropDown::GridSelectCell(int, int ARow)
{
    if (!FVexColGrid || FVexColGrid->MouseWheelSelection() || FShowing) return;
    SetItemIndex(ARow - 1);
}

// A click on a row or Return in the table: the confirmed row becomes the item, the popup closes,
// then OnSelect runs.
void TVexMultiColumnDropDown::GridSelect()
{
    if (FVexColGrid && FVexColGrid->ConfirmSelection()) SetItemIndex(FVexColGrid->Row() - 1);
    DoHideDropDown(false);
    if (OnSelect) OnSelect(this);
}

// With the popup not showing only the base runs. Cancelling goes back to the item from before the
// drop-down, its text included; otherwise a confirmed row becomes the item and the new starting
// point for the next cancel.
void TVexMultiColumnDropDown::DoHideDropDown(bool Cancelled)
{
    if (!FDropDownForm || !FDropDownForm->Visible()) {
        TVexCustomDropDown::DoHideDropDown(Cancelled);
        return;
    }
    TVexCustomDropDown::DoHideDropDown(Cancelled);
    if (Cancelled) {
        SetItemIndex(FOldItemIndex);
        return;
    }
    if (FVexColGrid && FVexColGrid->ConfirmSelection()) SetItemIndex(FVexColGrid->Row() - 1);
    FOldItemIndex = FItemIndex;
}

// ---- Keys from the table

void TVexMultiColumnDropDown::ControlKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    // The table moves its highlight itself.
    if ((Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) && GetKeyState(VK_MENU) >= 0) return;
    TVexCustomDropDown::ControlKeyDown(Sender, Key, Shift);
}

// The same keys are kept from the base on release as on press.
void TVexMultiColumnDropDown::ControlKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    if ((Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) && GetKeyState(VK_MENU) >= 0) return;
    TVexCustomDropDown::ControlKeyUp(Sender, Key, Shift);
}

// Return and Escape without Alt only reset the type-ahead; the table handles Return itself. Other
// characters search the lookup list, and the table follows the item found.
void TVexMultiColumnDropDown::ControlKeyPress(TObject*, char32_t& Key)
{
    if ((Key == VK_RETURN || Key == VK_ESCAPE) && GetKeyState(VK_MENU) >= 0) {
        FLookupEntry.clear();
        return;
    }
    const int a = IncrementalLookup(Key);
    if (a < 0 || !FVexColGrid) {
        FLookupEntry.clear();
        return;
    }
    const int r = a + FVexColGrid->FixedRows();
    // A row below the visible ones or above the top row becomes the top row.
    if (r > FVexColGrid->TopRow() + FVexColGrid->VisibleRowCount() || r < FVexColGrid->TopRow())
        FVexColGrid->SetTopRow(r);
    // With the flag set, SetRow does not call SetItemIndex, which would overwrite the completed
    // text and its selection.
    const TFlagGuard showing(FShowing);  // the row follows the item already chosen
    FVexColGrid->SetRow(r);
    FVexColGrid->SetCol(0);
}

// Backspace edits through LookupBackspace and returns -1, so the caller clears the entry. Other
// characters but Tab extend the entry; a hit sets the item and writes the whole entry, selecting
// the part not typed. Example: entry "ca" finds "Carrot": selection start 2, length 4. Without a
// hit the new character alone starts a new search and becomes the entry; when that fails too the
// entry is cleared. FItemIndex is set directly so the text and selection stay.
int TVexMultiColumnDropDown::IncrementalLookup(char32_t Ch)
{
    if (Ch == VK_BACK) {
        LookupBackspace(*this, FLookupEntry);
        return -1;
    }
    if (Ch != VK_TAB) FLookupEntry += Utf8Char(Ch);
    if (!FVexColGrid) return -1;
    std::string found;
    int index = FindPrefix(FLookupItems, FLookupEntry, CaseSensitive, found);
    if (index >= 0) {
        FItemIndex = index;
        SetTextDirect(found);
        const int searched = CodePointCount(FLookupEntry);
        SetSelStart(searched);
        SetSelLength(CodePointCount(found) - searched);
        return index;
    }
    index = FindPrefix(FLookupItems, Utf8Char(Ch), CaseSensitive, found);
    if (index >= 0) {
        FItemIndex = index;
        SetTextDirect(found);
        FLookupEntry = Utf8Char(Ch);
        return index;
    }
    FLookupEntry.clear();
    return -1;
}

// ---- Keys in the edit

void TVexMultiColumnDropDown::DoEnter()
{
    // The value at the moment the edit gets the focus, compared in DoChange.
    TVexCustomDropDown::DoEnter();
    FOldValue = Text();
}

// Completion runs only in work mode, not at design time, and not while a completion is running, so
// a change made while completing does not start another. A hit is kept in FItemIdx and applied in
// KeyUp.
void TVexMultiColumnDropDown::DoChange()
{
    FItemChange = false;
    TVexCustomDropDown::DoChange();
    if ((ComponentState() & csDesigning) || !FWorkMode || FCompleting) return;
    const TFlagGuard completing(FCompleting);
    const std::string text = Text();
    // Changed against the value the edit had when it got the focus or the list opened.
    SetModified(text != FOldValue);
    const std::optional<TTypedCompletion> c = TypeCompletion(FLookupItems, MatchCase);
    if (c && c->Index >= 0) {
        FItemIndex = FItemIdx = c->Index;
        FItemSel = c->TypedChars;
        FItemChange = true;
    }
}

// A Return that acts as Tab is kept from the base. A pending completion is applied after the key
// is released, and SetItemIndex writes the item's spelling.
void TVexMultiColumnDropDown::KeyUp(uint16_t& Key, TShiftState Shift)
{
    if (!ReturnActsAsTab(*this, Key)) TVexCustomDropDown::KeyUp(Key, Shift);
    if (FItemChange) {
        SetItemIndex(FItemIdx);
        FItemChange = false;
    }
}

// Without a lookup column or items the keys go straight to the base. After Escape the item becomes
// the entry matching the text ignoring case; with no match SetItemIndex(-1) empties the edit.
void TVexMultiColumnDropDown::KeyDown(uint16_t& Key, TShiftState Shift)
{
    if (FLookupColumn < 0 || FItems->Count() == 0) {
        TVexCustomDropDown::KeyDown(Key, Shift);
        return;
    }
    LookupKeyDown(
        *this, Key, FLookupItems, FWorkMode, TReturnMatch::SelectsAll, [this](int i) { SetItemIndex(i); },
        [this] { DoChange(); });
    TVexCustomDropDown::KeyDown(Key, Shift);
    if (Key == VK_ESCAPE) SetItemIndex(IndexIgnoringCase(FLookupItems, Text()));
}

// A Return that acts as Tab never reaches the base.
void TVexMultiColumnDropDown::KeyPress(char32_t& Key)
{
    if (!SwallowReturnAsTab(*this, Key)) TVexCustomDropDown::KeyPress(Key);
}

// After the base has handled the key, navigation keys without Alt move the selection: Page Up and
// Page Down by 10, arrows by one, Home and End only when the editor is disabled, as otherwise they
// move the caret. A disabled control moves nothing.
void TVexMultiColumnDropDown::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_KEYDOWN: {
        const auto key = static_cast<uint16_t>(m.WParam);
        TVexCustomDropDown::Dispatch(m);
        if (!Enabled() || GetKeyState(VK_MENU) < 0) return;
        switch (key) {
        case VK_PRIOR: SelectPreviousPage(); break;
        case VK_NEXT: SelectNextPage(); break;
        case VK_END:
            if (!EditorEnabled()) SelectLast();
            break;
        case VK_HOME:
            if (!EditorEnabled()) SelectFirst();
            break;
        case VK_UP: SelectPrevious(); break;
        case VK_DOWN: SelectNext(); break;
        default: break;
        }
        return;
    }
    default: TVexCustomDropDown::Dispatch(m); return;
    }
}

// Each wheel step, after the base, selects the next item; up selects the previous one.
void TVexMultiColumnDropDown::DoWheelDown()
{
    TVexCustomDropDown::DoWheelDown();
    SelectNext();
}

void TVexMultiColumnDropDown::DoWheelUp()
{
    TVexCustomDropDown::DoWheelUp();
    SelectPrevious();
}
