// The clipboard: cells out as text, rich text and the grid's own cells format; in from the richest of these.
#include "grid/base/CellWrite.h"
#include "grid/base/TextConversions.h"
#include "grid/base/TextRoutines.h"
#include "grid/base/UndoRedo.h"
#include "grid/data/CellDateText.h"
#include "grid/data/ClipboardText.h"
#include "grid/data/ExchangeSupport.h"
#include "grid/data/GridFormat.h"
#include "grid/data/GridStreamIO.h"
#include "grid/data/RtfText.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/GridViewSettings.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Clipbrd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace {

unsigned CellsFormat() { return RegisterClipboardFormat("TZozIvorovOdor Cells"); }
unsigned RtfFormat() { return RegisterClipboardFormat("Rich Text Format"); }
unsigned HtmlFormat() { return RegisterClipboardFormat("HTML Format"); }

// The folder the pictures of HTML copies go to: made on first use, readable by this user only, removed when the
// program ends. A fixed shared path would let another user plant or read the files.
class TPictureFolder {
public:
    ~TPictureFolder()
    {
        std::error_code ignored;
        if (!FPath.empty()) std::filesystem::remove_all(FPath, ignored);
    }
    const std::string& Path()
    {
        if (!FPath.empty()) return FPath;
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvane-clip-XXXXXX";
        if (!mkdtemp(pattern.data())) throw Exception("Cannot create " + pattern);
        FPath = pattern + "/";
        return FPath;
    }

private:
    std::string FPath;
};

TPictureFolder& PictureFolder()
{
    static TPictureFolder folder;
    return folder;
}

// The fewest bytes one cell's record takes in a block of cells.
constexpr int64_t MinCellBlockBytes = 32;

// Pastes never grow the grid beyond what an import may make, whatever the clipboard says.
int GrowCols(int want) { return std::min(want, MaxImportCols); }
int GrowRows(int want) { return std::min(want, MaxImportRows); }

// The size record at the start of a block of grid cells.
void ReadCellsBlockHeader(TMemoryStream& in, TGridPropIO& prop)
{
    prop.ReadComponent(in);
    if (prop.ColCount < 1 || prop.RowCount < 1) throw EReadError("Invalid property value");
}

// Columns and rows of a text block: the empty line after its last line break is no row.
TPoint TextBlockSize(const std::string& text)
{
    const std::vector<TClipboardLine> lines = SplitClipboardText(text);
    size_t rows = lines.size();
    if (rows > 1 && lines.back().Empty) --rows;
    size_t cols = 1;
    for (size_t i = 0; i < rows; ++i) cols = std::max(cols, lines[i].Fields.size());
    return TPoint{static_cast<int>(std::min<size_t>(cols, INT32_MAX)),
                  static_cast<int>(std::min<size_t>(rows, INT32_MAX))};
}

// The columns and rows of the block a paste puts down, read from the format the paste takes.
TPoint ClipboardBlockSize(TClipboard& cb, bool cells, bool rtf)
{
    if (cells && cb.HasFormat(CellsFormat())) {
        const std::string bytes = cb.GetData(CellsFormat());
        TMemoryStream in;
        if (!bytes.empty()) in.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
        in.SetPosition(0);
        TGridPropIO prop(nullptr);
        ReadCellsBlockHeader(in, prop);
        return TPoint{prop.ColCount, prop.RowCount};
    }
    if (rtf && cb.HasFormat(RtfFormat())) return TPoint{1, 1};
    if (cb.HasFormat(CF_UNICODETEXT)) return TextBlockSize(cb.AsText());
    return TPoint{0, 0};
}

}  // namespace

// ---- Text of a rectangle

std::string TZozIvorovOdor::GetRectAsText(const TGridRect& Rect, bool Disjunct)
{
    FClipTopLeft = TPoint{Rect.Left, Rect.Top};
    ExportNotification(esExportStart, -1);
    const bool whole = Rect.Top <= FixedRows() && Rect.Bottom >= RowCount() - FixedFooters() - 1;
    for (int r = Rect.Top; r <= Rect.Bottom; ++r) ExportNotification(whole ? esExportNewRow : esExportSelRow, r);

    const TMouseActions& m = *MouseActions();
    const auto rowUsed = [&](int r) {
        const int sr = m.RowSelectPersistent() ? RealRowIndex(r) : r;
        return !(m.DisjunctRowSelect() && Disjunct && !m.DisjunctColSelect() && !RowSelect(sr));
    };
    const auto colUsed = [&](int c) { return !(m.DisjunctColSelect() && Disjunct && !ColSelect(c)); };
    // Scattered cells keep their places: the cells between them go out empty.
    const auto cellUsed = [&](int c, int r) { return !(m.DisjunctCellSelect() && Disjunct) || SelectedCells(c, r); };
    const bool manyRows = Rect.Bottom > Rect.Top;
    std::string out;
    for (int r = Rect.Top; r <= Rect.Bottom; ++r) {
        ExportNotification(esExportNewRow, r);
        if (!rowUsed(r)) continue;
        // TABs go between the fields only: a line that ended in one would paste an empty field over the column
        // beside the block.
        bool first = true;
        for (int c = Rect.Left; c <= Rect.Right; ++c) {
            if (!colUsed(c)) continue;
            if (!first) out += '\t';
            first = false;
            if (!cellUsed(c, r)) continue;
            const int rc = RealColIndex(c);
            std::string s = DecodeWideText(SaveCell(rc, r));
            if (!Navigation()->CopyHTMLTagsToClipboard() && s.find("</") != std::string::npos)
                s = StrippedCells(rc, r);
            else if (s.find("{\\") != std::string::npos)
                s = RtfPlainText(s);
            out += QuoteClipboardCell(s, ExcelClipboardFormat());
        }
        if (manyRows) out += "\r\n";
    }
    ExportNotification(esExportDone, -1);
    return out;
}

std::string TZozIvorovOdor::GetSelectionAsText() { return GetRectAsText(Selection(), false); }

void TZozIvorovOdor::GetTextDimensions(const std::string& Text, int& Cols, int& Rows)
{
    const std::vector<TClipboardLine> lines = SplitClipboardText(Text);
    Cols = 0;
    int empty = 0;
    for (const TClipboardLine& l : lines) {
        Cols = std::max(Cols, static_cast<int>(l.Fields.size()));
        if (l.Empty) ++empty;
    }
    // Line breaks, less one per empty line: a block ended by a line break counts one row less than it has.
    Rows = static_cast<int>(lines.size()) - 1 - empty;
}

// ---- Copy and cut

void TZozIvorovOdor::CopyRectToClipboard(const TRect& Rect, bool Disjunct)
{
    const std::string text = GetRectAsText(TGridRect{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom}, Disjunct);
    TClipboard& cb = *Clipboard();
    const TClipboardBracket open(cb);
    cb.Clear();
    cb.SetAsText(text);
    if (Navigation()->AllowRTFClipboard()) CopyCellRTFToClipboard(Rect.Left, Rect.Top);
    if (AllowFMTClipboard()) CopyGridCellsToClipboard(Rect);
}

void TZozIvorovOdor::CopyGridCellsToClipboard(const TRect& Rect)
{
    TMemoryStream ms;
    SaveRectToBinStream(Rect, ms);
    std::string bytes(static_cast<size_t>(ms.Size()), '\0');
    ms.SetPosition(0);
    if (!bytes.empty()) ms.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    Clipboard()->SetData(CellsFormat(), bytes);
}

void TZozIvorovOdor::CopyCellRTFToClipboard(int ACol, int ARow)
{
    const std::string s = GetCellEx(RealColIndex(ACol), ARow);
    if (s.find("{\\") == std::string::npos) return;
    Clipboard()->SetData(RtfFormat(), RtfToClipboard(s));
}

void TZozIvorovOdor::ExpandSelectionForMerges()
{
    const TGridRect sel = Selection();
    TGridRect r = sel;
    const int tl = RealColIndex(sel.Left), br = RealColIndex(sel.Right);
    if (IsMergedCell(tl, sel.Top)) {
        const TPoint b = BaseCell(tl, sel.Top);
        r.Left = std::min(r.Left, DisplColIndex(b.X));
        r.Top = std::min(r.Top, b.Y);
    }
    if (IsMergedCell(br, sel.Bottom)) {
        const TPoint b = BaseCell(br, sel.Bottom);
        const TPoint span = CellSpan(b.X, b.Y);
        r.Right = std::max(r.Right, DisplColIndex(b.X + span.X));
        r.Bottom = std::max(r.Bottom, b.Y + span.Y);
    }
    if (!(r == sel)) SetSelection(r);
}

TRect TZozIvorovOdor::SelectionCopyRect(bool& Disjunct)
{
    const TGridRect sel = Selection();
    const TMouseActions& m = *MouseActions();
    const bool fmt = AllowFMTClipboard();
    Disjunct = true;
    if (m.DisjunctRowSelect())
        return fmt ? TRect{sel.Left, sel.Top, sel.Right, sel.Bottom}
                   : TRect{FixedCols(), SaveStartRow(), LastNormalCol(), SaveEndRow()};
    // Chosen columns go out without their fixed and footer rows, so a paste at a chosen column's first row puts
    // every value back in its own row.
    if (m.DisjunctColSelect() && !fmt)
        return TRect{SaveStartCol(), FixedRows(), SaveEndCol(), RowCount() - FixedFooters() - 1};
    if (m.DisjunctCellSelect() && !FSelectedCells.empty()) {
        TRect rect{FSelectedCells[0].X, FSelectedCells[0].Y, FSelectedCells[0].X, FSelectedCells[0].Y};
        for (const TPoint& p : FSelectedCells)
            rect = TRect{std::min(rect.Left, p.X), std::min(rect.Top, p.Y), std::max(rect.Right, p.X),
                         std::max(rect.Bottom, p.Y)};
        return rect;
    }
    Disjunct = false;
    return TRect{sel.Left, sel.Top, sel.Right, sel.Bottom};
}

void TZozIvorovOdor::CopySelectionToClipboard()
{
    ExpandSelectionForMerges();
    bool disjunct = false;
    const TRect rect = SelectionCopyRect(disjunct);
    CopyRectToClipboard(rect, disjunct);
    FClipLastOp = coCopy;
}

void TZozIvorovOdor::CopyToClipBoard()
{
    CopyRectToClipboard(TRect{SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()}, false);
    FClipLastOp = coCopy;
}

void TZozIvorovOdor::CutToClipboard()
{
    const TRect rect{SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()};
    CopyRectToClipboard(rect, false);
    const bool always = Navigation()->AllowClipboardAlways();
    for (int r = rect.Top; r <= rect.Bottom; ++r) {
        for (int c = rect.Left; c <= rect.Right; ++c) {
            const int rc = RealColIndex(c);
            if (always || IsEditable(rc, r)) SetCellEx(rc, r, "");
        }
        if (ShowModified()->Enabled()) SetRowModified(r, true);
    }
    FClipLastOp = coCut;
}

void TZozIvorovOdor::CutSelectionToClipboard()
{
    CopySelectionToClipboard();
    const TMouseActions& m = *MouseActions();
    if (m.DisjunctRowSelect()) {
        // The cut empties what the copy holds: the paste of the clipboard gives the rows back whole.
        bool disjunct = false;
        const TRect copied = SelectionCopyRect(disjunct);
        for (const int r : ClearFlaggedRows(copied))
            if (ShowModified()->Enabled()) SetRowModified(r, true);
    } else if (m.DisjunctColSelect()) {
        ClearRealCols(ChosenCols(true, Selection()), FixedRows(), RowCount() - FixedFooters() - 1);
    } else {
        // The copy may have widened the selection over merged cells: the cut takes what was copied.
        const TGridRect sel = Selection();
        const std::vector<int> cols = ChosenCols(true, sel);
        const bool always = Navigation()->AllowClipboardAlways();
        if (UndoRedo()) UndoRedo()->StartSequence();
        for (int r = sel.Top; r <= sel.Bottom; ++r) {
            for (const int rc : cols) {
                if (!always && !IsEditable(rc, r)) continue;
                // A covered cell's clear empties its block's base cell: the undo puts the base's text back.
                const TPoint b = BaseCell(rc, r);
                if (UndoRedo()) UndoRedo()->RegisterChange(b.X, b.Y, GetCellEx(rc, r), "");
                SetCellEx(rc, r, "");
                if (ShowModified()->Enabled()) SetRowModified(r, true);
            }
        }
        if (UndoRedo()) UndoRedo()->StopSequence();
        if (AllowFMTClipboard())
            for (const int rc : cols) FreeCellPropertiesRange(rc, sel.Top, rc, sel.Bottom);
        RealColsChanged(cols, sel.Top, sel.Bottom);
    }
    if (NumHiddenColumns() > 0) Invalidate();
    FClipLastOp = coCut;
}

void TZozIvorovOdor::CopyToClipBoardAsHTML()
{
    const std::string page = SaveToHTMLString(PictureFolder().Path());
    std::string block = page;
    MakeHTMLClipboardText(block);
    TClipboard& cb = *Clipboard();
    const TClipboardBracket open(cb);
    cb.Clear();
    cb.SetData(HtmlFormat(), block);
    // Programs that take only text get the page's mark-up, without the offsets Windows puts before it.
    cb.SetAsText(page);
}

// ---- Paste

int TZozIvorovOdor::PasteClipboardAt(int ACol, int ARow, int& Rows, int& Cols, const std::vector<int>& Chosen)
{
    Rows = Cols = 0;
    TClipboard& cb = *Clipboard();
    const TNavigation& nav = *Navigation();
    if (AllowFMTClipboard() && cb.HasFormat(CellsFormat())) {
        const std::string bytes = cb.GetData(CellsFormat());
        PasteStart();
        TMemoryStream in;
        if (!bytes.empty()) in.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
        in.SetPosition(0);
        TGridPropIO prop(nullptr);
        ReadCellsBlockHeader(in, prop);
        // Every cell of a block has its record: a block too short for the size it claims is refused before
        // the grid grows for it.
        if (int64_t{prop.ColCount} * prop.RowCount * MinCellBlockBytes > in.Size() - in.Position())
            throw EReadError("Stream read error");
        const bool insert = nav.ClipboardPasteAction() == paInsert;
        const int64_t lastCol = BlockColumn(Chosen, ACol, prop.ColCount - 1);
        if (nav.AllowClipboardRowGrow() || nav.AllowClipboardColGrow() || insert) {
            if (lastCol + 1 >= ColCount() && nav.AllowClipboardColGrow())
                SetColCount(GrowCols(static_cast<int>(std::min<int64_t>(lastCol + 1, INT32_MAX))));
            // The block's rows all go above the footer rows; a block that starts among them gets none.
            const int end = FirstFooterRow(), footers = RowCount() - end;
            const int64_t need = int64_t{prop.RowCount} + ARow;
            if (nav.AllowClipboardRowGrow() && ARow < end && need > end) {
                const int total = GrowRows(static_cast<int>(std::min<int64_t>(need + footers, INT32_MAX)));
                if (total > RowCount()) GrowDataRows(*this, total - RowCount());
            }
            Cols = ColCount();
            Rows = RowCount();
            if (insert) InsertRows(ARow, GrowRows(prop.RowCount));
        }
        // A block that held a whole grid is still only pasted at the cell: it must not clear or resize this grid.
        TMemoryStream cells;
        TGridPropIO atPoint(nullptr);
        atPoint.ColCount = prop.ColCount;
        atPoint.RowCount = prop.RowCount;
        atPoint.ID = prop.ID;
        atPoint.WriteComponent(cells);
        const int64_t rest = in.Size() - in.Position();
        if (rest > 0) cells.WriteBuffer(bytes.data() + in.Position(), rest);
        cells.SetPosition(0);
        LoadBinStreamAt(TPoint{ACol, ARow}, cells, true, Chosen);
        const TRect pasted{ACol, ARow, static_cast<int>(std::min<int64_t>(lastCol, INT32_MAX)),
                           ARow + prop.RowCount - 1};
        CellsPasted(prop.ID == GridStreamID(Handle()) ? FClipTopLeft : TPoint{-1, -1}, pasted, FClipLastOp);
        PasteDone();
        RepaintGrid();
        return static_cast<int>(std::min<int64_t>(int64_t{prop.ColCount} * prop.RowCount, INT32_MAX));
    }
    if (nav.AllowRTFClipboard() && cb.HasFormat(RtfFormat())) {
        const std::string rtf = RtfFromClipboard(cb.GetData(RtfFormat()));
        if (ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount() && IsEditable(RealColIndex(ACol), ARow))
            PasteToCell(ACol, ARow, rtf);
        Rows = Cols = 1;
        return 0;
    }
    if (cb.HasFormat(CF_UNICODETEXT)) return PasteTextAt(ACol, ARow, Rows, Cols, cb.AsText(), Chosen);
    return 0;
}

int TZozIvorovOdor::PasteTextAt(int ACol, int ARow, int& Rows, int& Cols, const std::string& Text,
                                const std::vector<int>& Chosen)
{
    if (ACol < 0 || ARow < 0) return 0;
    const TNavigation& nav = *Navigation();
    const bool always = nav.AllowClipboardAlways();
    if (!(Options() & goEditing) && !always && !MouseActions()->RangeSelectAndEdit() && !FEditDisable) return 0;

    const std::vector<TClipboardLine> lines = SplitClipboardText(Text);
    std::optional<TUndoStep> step(std::in_place, UndoRedo());
    Rows = 0;
    int count = 0, row = ARow, maxCol = ACol, maxRow = ARow;
    for (size_t li = 0; li < lines.size(); ++li) {
        const TClipboardLine& line = lines[li];
        ++Rows;
        ImportNotification(FPasteAll ? isImportNewRow : isImportSelRow, row);
        if (nav.ClipboardPasteAction() == paInsert && !line.Empty && row < MaxImportRows) InsertRows(row, 1);
        Cols = static_cast<int>(line.Fields.size());
        for (size_t fi = 0; fi < line.Fields.size(); ++fi) {
            const bool last = fi + 1 == line.Fields.size() && li + 1 == lines.size();
            const int col = static_cast<int>(std::min<int64_t>(BlockColumn(Chosen, ACol, fi), INT32_MAX));
            ++count;
            if (last && line.Fields[fi].empty()) continue;
            if (col == ColCount() && nav.AllowClipboardColGrow() && col < MaxImportCols) SetColCount(col + 1);
            // The footer rows are the grid's own.
            if (col >= ColCount() || row >= FirstFooterRow()) continue;
            if (!always && !IsEditable(RealColIndex(col), row)) continue;
            bool allow = true;
            std::string value = line.Fields[fi];
            const bool wide = value.compare(0, 2, "|\\") == 0;
            if (wide) {
                std::string w = DecodeWideText(value);
                if (OnClipboardBeforePasteWideCell) OnClipboardBeforePasteWideCell(this, col, row, w, allow);
                value = EncodeWideText(w);
            } else if (OnClipboardBeforePasteCell) {
                OnClipboardBeforePasteCell(this, col, row, value, allow);
            }
            if (!allow) continue;
            PasteToCell(col, row, value);
            maxCol = std::max(maxCol, col);
            maxRow = std::max(maxRow, row);
            if (wide && OnClipboardAfterPasteWideCell) OnClipboardAfterPasteWideCell(this, col, row, DecodeWideText(value));
            else if (!wide && OnClipboardAfterPasteCell) OnClipboardAfterPasteCell(this, col, row, value);
        }
        if (li + 1 < lines.size()) {
            ++row;
            // The empty line after a block's last line break holds nothing: no row is added for it. A paste that
            // started among the footer rows adds none either.
            const bool finalEmpty = li + 2 == lines.size() && lines.back().Empty;
            if (row == FirstFooterRow() && nav.AllowClipboardRowGrow() && row < MaxImportRows && !finalEmpty)
                GrowDataRows(*this, 1);
        }
    }
    step.reset();
    CellsPasted(FClipTopLeft, TRect{ACol, ARow, maxCol, maxRow}, FClipLastOp);
    CellsChanged(TRect{RealColIndex(ACol), ARow, RealColIndex(std::min(maxCol, ColCount() - 1)), maxRow});
    RepaintGrid();
    return count;
}

void TZozIvorovOdor::PasteFromClipboard()
{
    ImportNotification(isImportStart, -1);
    {
        const TFlagGuard all(FPasteAll);
        const TFlagGuard once(FDeferFooters);
        int rows = 0, cols = 0;
        PasteClipboardAt(SaveStartCol(), SaveStartRow(), rows, cols);
    }
    ImportNotification(isImportDone, -1);
    UpdateAllFooters();
}

void TZozIvorovOdor::SetSelectionAsText(const std::string& Value)
{
    const TGridRect sel = Selection();
    const std::vector<TClipboardLine> lines = SplitClipboardText(Value);
    int row = sel.Top, maxCol = sel.Left, maxRow = sel.Top;
    for (size_t li = 0; li < lines.size(); ++li) {
        int col = sel.Left;
        for (size_t fi = 0; fi < lines[li].Fields.size(); ++fi, ++col) {
            if (fi + 1 == lines[li].Fields.size() && li + 1 == lines.size() && lines[li].Fields[fi].empty()) break;
            if (col >= ColCount() && col < MaxImportCols) SetColCount(col + 1);
            if (col >= ColCount() || row >= FirstFooterRow()) continue;
            const std::string& f = lines[li].Fields[fi];
            SetGridCell(RealColIndex(col), row, f.compare(0, 2, "|\\") == 0 ? EncodeWideText(DecodeWideText(f)) : f);
            maxCol = std::max(maxCol, col);
            maxRow = std::max(maxRow, row);
        }
        if (li + 1 < lines.size()) {
            ++row;
            const bool finalEmpty = li + 2 == lines.size() && lines.back().Empty;
            if (row == FirstFooterRow() && row < MaxImportRows && !finalEmpty) GrowDataRows(*this, 1);
        }
    }
    CellsChanged(TRect{RealColIndex(sel.Left), sel.Top, RealColIndex(std::min(maxCol, ColCount() - 1)), maxRow});
}

namespace {

bool IsDateLike(const std::string& s)
{
    const std::string sep = Utf8Char(FormatSettings().DateSeparator);
    const size_t p = s.find(sep);
    return p != std::string::npos && p >= 1 && s.find(sep, p + sep.size()) != std::string::npos;
}

bool HasTimeSeparator(const std::string& s) { return s.find(Utf8Char(FormatSettings().TimeSeparator)) != std::string::npos; }

// The numbers of a text, in order; anything else separates them.
std::vector<int> TextNumbers(const std::string& text)
{
    std::vector<int> parts;
    std::string digits;
    for (const char ch : text + " ") {
        if (ch >= '0' && ch <= '9') {
            if (digits.size() < 9) digits += ch;
            continue;
        }
        if (!digits.empty()) parts.push_back(std::stoi(digits));
        digits.clear();
    }
    return parts;
}

// A date (in the short date format's order), a time (as ParseTimeText reads it, else its hours, minutes and seconds)
// or a date and a time after a blank.
TDateTime TextToDateTime(const std::string& text)
{
    const std::string t = Trim(text);
    std::string datePart, timePart;
    if (IsDateLike(t)) {
        const size_t blank = t.find(' ');
        datePart = t.substr(0, blank);
        if (blank != std::string::npos) timePart = Trim(t.substr(blank + 1));
    } else {
        timePart = t;
    }
    TDateTime result = 0;
    if (!datePart.empty()) {
        int d = 0, m = 0, y = 0;
        if (!ReadDateNumbers(datePart, y, m, d) || !TryEncodeDate(y, m, d, result))
            throw EConvertError("'" + text + "' is not a valid date");
    }
    TDateTime time = 0;
    if (!timePart.empty() && ParseTimeText(timePart, time)) {
        result += time;
    } else if (!timePart.empty()) {
        std::vector<int> p = TextNumbers(timePart);
        if (p.empty() || p.size() > 3) throw EConvertError("'" + text + "' is not a valid time");
        p.resize(3, 0);
        if (p[0] > 23 || p[1] > 59 || p[2] > 59) throw EConvertError("'" + text + "' is not a valid time");
        result += EncodeTime(p[0], p[1], p[2], 0);
    }
    return result;
}

}  // namespace

void TZozIvorovOdor::PasteSelectionFromClipboard()
{
    {
        const TFlagGuard once(FDeferFooters);
        PasteIntoSelection();
    }
    UpdateAllFooters();
}

void TZozIvorovOdor::PasteIntoSelection()
{
    ImportNotification(isImportStart, -1);
    FPasteAll = false;
    ExpandSelectionForMerges();
    const TGridRect sel = Selection();
    const TNavigation& nav = *Navigation();
    // The block's own size: the paste's counts take in the empty line after a last line break and say nothing
    // of a single row's width.
    const TPoint block = ClipboardBlockSize(*Clipboard(), AllowFMTClipboard(), nav.AllowRTFClipboard());
    // Onto columns the user chose, the block's columns go one to each, from the leftmost chosen on, whichever
    // column is current; one chosen column takes the block as any selection does.
    std::vector<int> chosen;
    if (MouseActions()->DisjunctColSelect())
        for (const int rc : ChosenCols(true, sel)) chosen.push_back(DisplColIndex(rc));
    if (chosen.size() > 1) {
        int rows = 0, cols = 0;
        PasteClipboardAt(chosen.front(), sel.Top, rows, cols, chosen);
        ImportNotification(isImportDone, -1);
        return;
    }
    const int originCol = (Options() & goRowSelect) ? FixedCols() : sel.Left;
    int rows = 0, cols = 0;
    PasteClipboardAt(originCol, sel.Top, rows, cols);
    const int selCols = sel.Right - originCol + 1, selRows = sel.Bottom - sel.Top + 1;
    // Only a selection reaching past the block gets more than the block itself.
    if (!nav.AllowSmartClipboard() || block.X < 1 || block.Y < 1 || (block.X >= selCols && block.Y >= selRows)) {
        ImportNotification(isImportDone, -1);
        return;
    }
    const bool always = nav.AllowClipboardAlways();
    const auto before = [&](int c, int r, std::string& v) {
        bool allow = true;
        if (OnClipboardBeforePasteCell) OnClipboardBeforePasteCell(this, c, r, v, allow);
        return allow;
    };
    const auto after = [&](int c, int r, const std::string& v) {
        if (OnClipboardAfterPasteCell) OnClipboardAfterPasteCell(this, c, r, v);
    };
    const int left = RealColIndex(sel.Left);
    const bool single = block.X == 1 && block.Y == 1;

    PasteStart();
    if (single) {
        std::string top = GetCellEx(left, sel.Top);
        if (HasCheckBox(left, sel.Top)) {
            bool state = false;
            GetCheckBoxState(left, RealRowIndex(sel.Top), state);
            top = state ? CheckTrue() : CheckFalse();
        }
        for (int r = sel.Top; r <= sel.Bottom; ++r)
            for (int c = sel.Left; c <= sel.Right; ++c) {
                if (!always && !IsEditable(RealColIndex(c), r)) continue;
                const bool topLeft = c == sel.Left && r == sel.Top;
                std::string v = top;
                if (topLeft || before(c, r, v)) PasteToCell(c, r, v);
                CellsPasted(TPoint{c, r}, TRect{c, r, c, r}, coCopy);
                if (!topLeft) after(c, r, v);
            }
    }
    PasteDone();
    if (single) {
        ImportNotification(isImportDone, -1);
        CellsChanged(TRect{sel.Left, sel.Top, sel.Right, sel.Bottom});
        return;
    }

    const bool oneCol = sel.Left == sel.Right, oneRow = sel.Top == sel.Bottom;
    if (oneCol || oneRow) {
        const std::string a = GetCellEx(left, sel.Top);
        const std::string b = oneCol ? GetCellEx(left, sel.Top + 1) : GetCellEx(RealColIndex(sel.Left + 1), sel.Top);
        const int length = oneCol ? sel.Bottom - sel.Top + 1 : sel.Right - sel.Left + 1;
        const auto cellAt = [&](int i) { return oneCol ? TPoint{sel.Left, sel.Top + i} : TPoint{sel.Left + i, sel.Top}; };
        // Writes one member of a series; a refused cell is still reported when `reportRefused`.
        const auto write = [&](int i, const std::string& value, bool reportRefused) {
            const TPoint p = cellAt(i);
            if (!IsEditable(RealColIndex(p.X), p.Y)) return;
            std::string v = value;
            const bool allow = i == 0 || before(p.X, p.Y, v);
            if (allow) PasteToCell(p.X, p.Y, v);
            if (!allow && !reportRefused) return;
            CellsPasted(p, TRect{p.X, p.Y, p.X, p.Y}, coCopy);
            if (i > 0) after(p.X, p.Y, v);
        };
        const std::string decimal = Utf8Char(FormatSettings().DecimalSeparator);
        int ia = 0, ib = 0;
        bool series = true;
        try {
            if ((IsDateLike(a) && IsDateLike(b)) || (HasTimeSeparator(a) && HasTimeSeparator(b))) {
                const TDateTime d1 = TextToDateTime(a), d2 = TextToDateTime(b);
                int y1, m1, dd1, y2, m2, dd2;
                DecodeDate(d1, y1, m1, dd1);
                DecodeDate(d2, y2, m2, dd2);
                const bool timeOnly = !IsDateLike(a);
                TDateTime v = d1;
                for (int i = 0; i < length; ++i) {
                    write(i, timeOnly ? CellTimeText(v) : CellDateText(v), true);
                    v = StepDate(y2 - y1, m2 - m1, dd2 - dd1, v, d2 - d1);
                }
            } else if (a.find(decimal) != std::string::npos || b.find(decimal) != std::string::npos) {
                const double f1 = StrToFloat(a), f2 = StrToFloat(b);
                for (int i = 0; i < length; ++i) write(i, FormatTyped(FloatFormat(), {f1 + i * (f2 - f1)}), false);
            } else if (TryStrToInt(a, ia) && TryStrToInt(b, ib)) {
                const int64_t step = int64_t{ib} - ia;
                for (int i = 0; i < length; ++i) write(i, IntToStr(ia + i * step), false);
            } else {
                series = false;
            }
        } catch (const Exception&) {
            // A value that does not convert ends the series where it stands.
        }
        if (series) {
            CellsChanged(TRect{sel.Left, sel.Top, sel.Right, sel.Bottom});
            ImportNotification(isImportDone, -1);
            return;
        }
    }
    // The block again and again over the rest of the selection: each cell takes the text of its place in the
    // block pasted first, and nothing outside the selection changes. Along one line only editable cells are
    // written; a wider selection takes what the first paste would take.
    const bool widen = always && !oneCol && !oneRow;
    for (int r = sel.Top; r <= sel.Bottom; ++r)
        for (int c = originCol; c <= sel.Right; ++c) {
            const int dc = c - originCol, dr = r - sel.Top;
            if (dc < block.X && dr < block.Y) continue;
            if (!widen && !IsEditable(RealColIndex(c), r)) continue;
            std::string v = GetCellEx(RealColIndex(originCol + dc % block.X), sel.Top + dr % block.Y);
            if (!before(c, r, v)) continue;
            PasteToCell(c, r, v);
            after(c, r, v);
        }
    CellsPasted(TPoint{sel.Left, sel.Top}, TRect{originCol, sel.Top, sel.Right, sel.Bottom}, coCopy);
    ImportNotification(isImportDone, -1);
    CellsChanged(TRect{sel.Left, sel.Top, sel.Right, sel.Bottom});
}

// ---- Hooks

void TZozIvorovOdor::PasteToCell(int ACol, int ARow, const std::string& Value)
{
    const int c = RealColIndex(ACol);
    // The undo history holds real columns, and the text the cell had before the paste. A field landing in a merged
    // block goes into its own cell, so the block's other fields are kept and show when it is split.
    if (UndoRedo()) UndoRedo()->RegisterChange(c, ARow, OwnCellText(*this, c, ARow), Value);
    if (HasCheckBox(c, ARow)) SetCheckBoxState(c, RealRowIndex(ARow), Value == CheckTrue());
    else SetOwnCellText(*this, c, ARow, Value);
    if (c != ACol) RepaintCell(ACol, ARow);
}

void TZozIvorovOdor::CellsPasted(TPoint TopLeft, const TRect& Rect, TClipOperation Op)
{
    if (!ShowModified()->Enabled()) return;
    for (int r = std::max(0, Rect.Top); r <= Rect.Bottom && r < RowCount(); ++r) SetRowModified(r, true);
}

bool TZozIvorovOdor::AllowFMTClipboard() { return Navigation()->AllowFmtClipboard(); }
