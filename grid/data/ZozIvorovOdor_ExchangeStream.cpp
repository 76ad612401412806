// The grid stream: the grid's own exchange format between grids (bin files, the clipboard's cells format, drops of
// cells).
#include "grid/base/CellWrite.h"
#include "grid/base/MarkupUtils.h"
#include "grid/data/ClipboardText.h"
#include "grid/data/ExchangeSupport.h"
#include "grid/data/GridStreamIO.h"
#include "grid/data/ZozIvorovOdor.h"

#include <climits>
#include <cmath>
#include <memory>

namespace {

// Kinds whose object goes with the graphic; the stream carries it only when the grid owns it.
bool IsObjectKind(TCellType t)
{
    switch (t) {
    case ctBitmap: case ctIcon: case ctRadio: case ctImages: case ctPicture: case ctFilePicture: case ctBitButton:
        return true;
    default: return false;
    }
}

bool IsRealMergeBase(const TCellProperties* p)
{
    return p && p->IsBaseCell() && (p->CellSpanX() > 0 || p->CellSpanY() > 0);
}

// A merge read from outside must stay inside the grid; one that does not becomes an unmerged cell.
void CheckMerge(TCellProperties& p, int64_t col, int64_t row, int64_t cols, int64_t rows)
{
    const int sx = p.CellSpanX(), sy = p.CellSpanY();
    bool ok;
    if (sx == -1 && sy == -1) ok = true;
    else if (sx < 0 || sy < 0) ok = false;
    else if (p.IsBaseCell()) ok = col + sx < cols && row + sy < rows;
    else ok = (sx > 0 || sy > 0) && col - sx >= 0 && row - sy >= 0;
    if (ok) return;
    p.SetIsBaseCell(true);
    p.SetCellSpanX(-1);
    p.SetCellSpanY(-1);
}

std::vector<int> SizeList(const std::string& text, int count)
{
    std::vector<int> sizes;
    size_t start = 0;
    while (static_cast<int>(sizes.size()) < count) {
        if (start > text.size()) throw EListError("List index out of bounds (" + std::to_string(sizes.size()) + ")");
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const int v = StrToInt(text.substr(start, comma - start));
        if (v < 0) throw EReadError("Invalid property value");
        sizes.push_back(v);
        start = comma + 1;
    }
    return sizes;
}

// The smallest bytes one cell's records take: a whole-grid stream with fewer bytes left cannot be true.
constexpr int64_t MinCellRecordBytes = 32;

// The record of a graphic's object, by the graphic's kind; a kind without one writes nothing.
void WriteGraphicObject(const TCellGraphic& g, TStream& Stream)
{
    switch (g.CellType()) {
    case ctBitmap:
    case ctBitButton: {
        TGridBMPIO io(nullptr);
        if (const auto* b = dynamic_cast<const TBitmap*>(g.CellBitmap())) io.Bitmap.Assign(b);
        io.WriteComponent(Stream);
        break;
    }
    case ctIcon: {
        TGridIconIO io(nullptr);
        if (g.CellIcon()) io.Icon.Assign(g.CellIcon());
        io.WriteComponent(Stream);
        break;
    }
    case ctRadio: {
        TGridSLIO io(nullptr);
        if (const auto* l = dynamic_cast<const TStringList*>(g.CellBitmap()))
            for (int i = 0; i < l->Count(); ++i) io.Strings.Add((*l)[i]);
        io.WriteComponent(Stream);
        break;
    }
    case ctImages: {
        TGridSLIO io(nullptr);
        if (const auto* l = dynamic_cast<const TIntList*>(g.CellBitmap())) io.Strings.SetCommaText(l->StrValue());
        io.WriteComponent(Stream);
        break;
    }
    case ctPicture: {
        TGridPicIO io(nullptr);
        if (const auto* p = dynamic_cast<const TPicture*>(g.CellBitmap())) io.Picture.Assign(p);
        io.WriteComponent(Stream);
        break;
    }
    case ctFilePicture: {
        TGridFilePicIO io(nullptr);
        if (const auto* p = dynamic_cast<const TFilePicture*>(g.CellBitmap())) io.Picture.Assign(p);
        io.WriteComponent(Stream);
        break;
    }
    default: break;
    }
}

// Reads the object record a graphic of this kind is followed by and gives the graphic a new object of its own.
void ReadGraphicObject(TCellGraphic& g, int col, int row, TStream& Stream)
{
    switch (g.CellType()) {
    case ctBitmap:
    case ctBitButton: {
        TGridBMPIO io(nullptr);
        io.ReadComponent(Stream);
        auto b = std::make_unique<TBitmap>();
        b->Assign(&io.Bitmap);
        g.SetCellBitmap(b.release());
        break;
    }
    case ctIcon: {
        TGridIconIO io(nullptr);
        io.ReadComponent(Stream);
        auto i = std::make_unique<TIcon>();
        if (!io.Icon.Empty()) i->Assign(&io.Icon);
        g.SetCellIcon(i.release());
        break;
    }
    case ctRadio: {
        TGridSLIO io(nullptr);
        io.ReadComponent(Stream);
        auto l = std::make_unique<TStringList>();
        for (int i = 0; i < io.Strings.Count(); ++i) l->Add(io.Strings[i]);
        g.SetCellBitmap(l.release());
        break;
    }
    case ctImages: {
        TGridSLIO io(nullptr);
        io.ReadComponent(Stream);
        auto l = std::make_unique<TIntList>(col, row);
        l->SetStrValue(io.Strings.CommaText());
        g.SetCellBitmap(l.release());
        break;
    }
    case ctPicture: {
        TGridPicIO io(nullptr);
        io.ReadComponent(Stream);
        auto p = std::make_unique<TPicture>();
        p->Assign(&io.Picture);
        g.SetCellBitmap(p.release());
        break;
    }
    case ctFilePicture: {
        TGridFilePicIO io(nullptr);
        io.ReadComponent(Stream);
        auto p = std::make_unique<TFilePicture>();
        p->Assign(&io.Picture);
        g.SetCellBitmap(p.release());
        break;
    }
    default: return;
    }
    // The object was made here: the graphic frees it, whatever the stream said.
    g.SetCellCreated(true);
}

// The [title, text] list of a balloon, alone or on a check box or radio button; null for none.
const TStringList* BalloonList(const TCellGraphic& g)
{
    const TCellType t = g.CellType();
    const bool carrier = t == ctCheckBox || t == ctDataCheckBox || t == ctRadioButton;
    if (t != ctBalloon && !(carrier && g.CellAngle() == 1)) return nullptr;
    return dynamic_cast<const TStringList*>(g.CellBitmap());
}

// The list record after a graphic that carries a balloon. The graphic owns the list where a balloon goes with
// its kind; a kind that keeps no balloon reads the record and drops it.
void ReadBalloon(TCellGraphic& g, TStream& Stream)
{
    TGridSLIO io(nullptr);
    io.ReadComponent(Stream);
    const TCellType t = g.CellType();
    const bool carrier = t == ctCheckBox || t == ctDataCheckBox || t == ctRadioButton;
    if (t != ctBalloon && !(carrier && g.CellAngle() == 1)) return;
    auto list = std::make_unique<TStringList>();
    list->Assign(io.Strings);
    g.SetCellBitmap(list.release());
}

}  // namespace

// ---- Grid stream: writing

// Rect holds shown columns, as the selection and the save range do: the cells come from the real columns behind
// them, so a hidden column inside the block is skipped and the records stay side by side.
void TZozIvorovOdor::SaveRectToBinStream(const TRect& Rect, TStream& Stream)
{
    std::vector<int> cols;
    for (int c = Rect.Left; c <= Rect.Right; ++c) cols.push_back(RealColIndex(c));
    SaveColsToBinStream(cols, Rect.Left, ColCount(), Rect.Top, Rect.Bottom, Stream);
}

void TZozIvorovOdor::SaveColsToBinStream(const std::vector<int>& Cols, int FirstCol, int AllCols, int Top, int Bottom,
                                         TStream& Stream)
{
    TGridPropIO prop(nullptr);
    TGridCellIO cell(nullptr);
    TGridCellPropIO cellProp(nullptr, this);
    TGridGraphicIO graphic(nullptr);

    const int w = static_cast<int>(Cols.size()), h = Bottom - Top + 1;
    prop.ColCount = w;
    prop.RowCount = h;
    for (int i = 0; i < w; ++i) prop.ColWidths += (i > 0 ? "," : "") + std::to_string(AllColWidths(Cols[i]));
    for (int r = Top; r <= Bottom; ++r) prop.RowHeights += (r > Top ? "," : "") + std::to_string(RowHeights(r));
    prop.FullGrid = SaveFixedCells() ? h == RowCount() && w == AllCols
                                     : h == RowCount() - FixedRows() && w == AllCols - FixedCols();
    prop.ID = GridStreamID(Handle());
    prop.WriteComponent(Stream);

    TProgressReporter progress(this, OnFileProgress);
    ExportNotification(esExportStart, Top);
    for (int r = Top; r <= Bottom; ++r) {
        ExportNotification(esExportNextRow, r);
        for (int i = 0; i < w; ++i) {
            const int rc = Cols[i];
            cell.Col = FirstCol + i;
            cell.Row = r;
            cell.Cell = GetCellEx(rc, r);
            cell.HasProp = HasCellProperties(rc, r);
            cell.WriteComponent(Stream);
            if (!cell.HasProp) continue;

            cellProp.CellProperties.Assign(GetCellProperties(rc, r));
            TCellGraphic* g = GetCellGraphic(rc, r);
            const TCellType kind = GetCellType(rc, r);
            cellProp.HasGraphic = g && kind != ctEmpty && (!IsObjectKind(kind) || g->CellCreated());
            cellProp.WriteComponent(Stream);
            if (!cellProp.HasGraphic) continue;

            graphic.Reset();
            graphic.CellGraphic.Assign(g);
            graphic.CellGraphic.SetCellCheckBoxState(g->CellCheckBoxState());
            const TStringList* balloon = BalloonList(*g);
            graphic.Balloon = balloon != nullptr;
            graphic.WriteComponent(Stream);
            WriteGraphicObject(*g, Stream);
            if (balloon) {
                TGridSLIO io(nullptr);
                io.Strings.Assign(*balloon);
                io.WriteComponent(Stream);
            }
        }
        progress.Report(std::nearbyint(100.0 * r / std::max(1, Bottom - Top)));
    }
    ExportNotification(esExportDone, -1);
}

void TZozIvorovOdor::SaveToBinStream(TStream& Stream)
{
    // Hidden columns go along in their places, as in the grid file: a whole grid then reads back with every
    // column holding its own cells. Without them the numbering and the whole-grid test are the shown ones.
    if (SaveHiddenCells())
        SaveColsToBinStream(ExportColumns(*this), SaveStartCol(), TotalColCount(), SaveStartRow(), SaveEndRow(),
                            Stream);
    else
        SaveRectToBinStream(TRect{SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, Stream);
}

void TZozIvorovOdor::SaveToBinFile(const std::string& FileName)
{
    TMemoryStream ms;
    SaveToBinStream(ms);
    ms.SaveToFile(FileName);
}

// ---- Grid stream: reading

void TZozIvorovOdor::LoadAtPointFromBinStream(TPoint Point, TStream& Stream)
{
    LoadBinStreamAt(Point, Stream, true);
}

void TZozIvorovOdor::LoadBinStreamAt(TPoint Point, TStream& Stream, bool ShownCols, const std::vector<int>& Chosen,
                                     const std::function<void()>& Accepted)
{
    TGridPropIO prop(nullptr);
    TGridCellIO cell(nullptr);
    TGridCellPropIO cellProp(nullptr, this);
    TGridGraphicIO graphic(nullptr);

    prop.ReadComponent(Stream);
    // Everything is checked before the grid changes, so a refused stream leaves it as it was.
    std::vector<int> widths, heights;
    if (prop.FullGrid) {
        if (prop.ColCount < 1 || prop.RowCount < 1) throw EReadError("Invalid property value");
        if (static_cast<int64_t>(prop.ColCount) * prop.RowCount * MinCellRecordBytes > Stream.Size() - Stream.Position())
            throw EReadError("Stream read error");
        widths = SizeList(prop.ColWidths, prop.ColCount);
        heights = SizeList(prop.RowHeights, prop.RowCount);
    }
    if (Accepted) Accepted();
    if (prop.FullGrid) {
        Clear();
        SetRowCount(prop.RowCount);
        SetColCount(prop.ColCount);
        for (int i = 0; i < prop.ColCount; ++i) SetColWidths(i, widths[i]);
        for (int i = 0; i < prop.RowCount; ++i) SetRowHeights(i, heights[i]);
    }

    // A pasted or dropped block goes onto the shown columns from Point on: a hidden column keeps its cells.
    std::vector<int> real;
    if (ShownCols) real = RealColsOf(0, ColCount() - 1);
    // A block of cells never reaches the footer rows (a floating footer's totals row among them).
    const int footerRow = FirstFooterRow();
    TProgressReporter progress(this, OnFileProgress);
    bool first = true;
    int64_t originCol = 0, originRow = 0, lastRow = INT64_MIN;
    while (Stream.Position() < Stream.Size() - 1) {
        cell.Cell.clear();
        cell.ReadComponent(Stream);
        if (first && !prop.FullGrid) {
            originCol = cell.Col;
            originRow = cell.Row;
        }
        first = false;
        const int64_t tc = BlockColumn(Chosen, Point.X, int64_t{cell.Col} - originCol);
        const int64_t tr = int64_t{cell.Row} + Point.Y - originRow;
        // A cell outside the grid is read and dropped: the grid never grows from what a stream says.
        const bool inside =
            tc >= 0 && tr >= 0 && tc < ColCount() && tr < RowCount() && (prop.FullGrid || tr < footerRow);
        const int shown = inside ? static_cast<int>(tc) : 0, row = inside ? static_cast<int>(tr) : 0;
        const int col = ShownCols && inside ? real[shown] : shown;
        // Each cell of the block into the cell it lands on, a cell of a merged block too.
        if (inside) SetOwnCellText(*this, col, row, cell.Cell);
        if (tr != lastRow) {
            lastRow = tr;
            progress.Report(std::nearbyint(100.0 * static_cast<double>(tr) / std::max(1, RowCount())));
        }
        if (!cell.HasProp) continue;

        TCellProperties& io = cellProp.CellProperties;
        if (inside) io.Assign(GetCellProperties(col, row));
        else io.Assign(std::make_unique<TCellProperties>(this, 0, 0).get());
        cellProp.HasGraphic = false;
        cellProp.ReadComponent(Stream);
        if (inside) {
            CheckMerge(io, col, row, ColCount(), RowCount());
            io.SetOwnerCol(col);
            io.SetOwnerRow(row);
            TCellProperties* target = GetCellProperties(col, row);
            // An unmerged cell of a pasted block brings its looks into a merged block, which stays as it was.
            if (!prop.FullGrid && io.IsBaseCell() && !IsRealMergeBase(&io)) {
                io.SetIsBaseCell(target->IsBaseCell());
                io.SetCellSpanX(target->CellSpanX());
                io.SetCellSpanY(target->CellSpanY());
            }
            const bool wasBase = IsRealMergeBase(target);
            target->Assign(&io);
            FMergeCount += (IsRealMergeBase(target) ? 1 : 0) - (wasBase ? 1 : 0);
        }
        if (!cellProp.HasGraphic) continue;

        graphic.Reset();
        graphic.ReadComponent(Stream);
        auto g = std::make_unique<TCellGraphic>();
        g->Assign(&graphic.CellGraphic);
        g->SetCellCheckBoxState(graphic.CellGraphic.CellCheckBoxState());
        // Only an object made by the reader belongs to the graphic.
        g->SetCellCreated(false);
        ReadGraphicObject(*g, col, row, Stream);
        if (graphic.Balloon) ReadBalloon(*g, Stream);
        if (!inside) continue;
        TObject* old = GetGraphicObjectEx(col, row);
        SetGraphicObjectEx(col, row, g.release());
        delete old;
    }
}

void TZozIvorovOdor::LoadFromBinStream(TStream& Stream)
{
    // A block too goes in as the grid's document, from the first cell on.
    LoadBinStreamAt(TPoint{0, 0}, Stream, false, {}, [this] { CellsReplaced(); });
    // The stream may have brought node rows or taken them away.
    int nodes = 0;
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (GetCellType(0, r) == ctNode) ++nodes;
    FNumNodes = nodes;
    if (nodes > 0) RepaintCol(0);
    RepaintGrid();
}

void TZozIvorovOdor::LoadFromBinFile(const std::string& FileName)
{
    TMemoryStream ms(ReadImportFile(FileName));
    LoadFromBinStream(ms);
}
