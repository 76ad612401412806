// Spreadsheets, word-processor tables and database queries, read and written directly by grid/office.
#include "grid/data/CellDateText.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/office/OfficeDocuments.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Forms.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The hourglass for the length of a document operation; the old cursor comes back on every way out.
class HourGlass {
public:
    HourGlass()
    {
        if (Screen) {
            FOld = Screen->Cursor();
            Screen->SetCursor(crHourGlass);
        }
    }
    ~HourGlass()
    {
        if (Screen) Screen->SetCursor(FOld);
    }

private:
    TCursor FOld = crDefault;
};

std::string WithoutCR(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

std::string DecimalSeparator() { return Utf8Char(FormatSettings().DecimalSeparator); }

// A cell's value as the spreadsheet program gives it as text: numbers with the locale's decimal separator, dates in
// its short date format and times in its long time format (a whole day the date only, below one day the time only).
std::string SheetCellText(const office::SheetCell& cell, const std::string& decimal)
{
    switch (cell.kind) {
    case office::CellKind::Number: return office::NumberText(cell.number, decimal);
    case office::CellKind::DateTime: {
        // To the second, as both file formats store times to the millisecond.
        const double v = std::round(cell.number * 86400.0) / 86400.0;
        if (v < 1) return CellTimeText(v);
        if (v == std::floor(v)) return CellDateText(v);
        return CellDateText(v) + " " + CellTimeText(v);
    }
    default: return cell.text;
    }
}

// A file that is not there or cannot be read is the file system's error, naming the file; anything wrong inside
// it is a damaged spreadsheet.
[[noreturn]] void RaiseOpenError(const std::string& fileName)
{
    TFileStream probe(fileName, fmOpenRead | fmShareDenyNone);
    throw Exception("Incorrect XLS file");
}

}  // namespace

TStringList* TZozIvorovOdor::GetXLSSheets(const std::string& FileName)
{
    HourGlass busy;
    std::vector<std::string> names;
    try {
        names = office::ListSheets(FileName);
    } catch (const office::NotReadable& e) {
        throw Exception(e.what());  // names the file and why
    } catch (const office::OpenError&) {
        RaiseOpenError(FileName);
    } catch (const office::FormatError&) {
        throw Exception("Incorrect XLS file");
    }
    auto* list = new TStringList;
    for (const std::string& n : names) list->Add(n);
    return list;
}

void TZozIvorovOdor::LoadFromXLS(const std::string& Filename) { LoadXLSSheet(Filename, ""); }

void TZozIvorovOdor::LoadFromXLSSheet(const std::string& Filename, const std::string& SheetName)
{
    LoadXLSSheet(Filename, SheetName);
}

void TZozIvorovOdor::LoadXLSSheet(const std::string& Filename, const std::string& SheetName)
{
    HourGlass busy;
    office::SheetData data;
    try {
        data = office::ReadSheet(Filename, SheetName);
    } catch (const office::NotReadable& e) {
        throw Exception(e.what());  // names the file and why
    } catch (const office::OpenError&) {
        RaiseOpenError(Filename);
    } catch (const office::SheetNotFound&) {
        throw EVexGridError("Excel worksheet " + SheetName + " not found");
    } catch (const office::TextTooLong& e) {
        // Sound otherwise: the user learns which cell to shorten.
        throw Exception("Incorrect XLS file " + Filename + ": " + e.what());
    } catch (const office::FormatError&) {
        throw Exception("Incorrect XLS file");
    }
    struct Finally {
        TZozIvorovOdor* g;
        ~Finally()
        {
            g->CellsChanged(TRect(0, 0, g->ColCount(), g->RowCount()));
        }
    } finally{this};

    int oldFixedCols = FixedCols();
    int oldFixedRows = FixedRows();
    int cols = data.lastCol - data.firstCol + 1;
    int rows = data.lastRow - data.firstRow + 1;
    int colOffset = SaveFixedCells() || SaveFixedCols() ? 0 : oldFixedCols;
    int rowOffset = SaveFixedCells() || SaveFixedRows() ? 0 : oldFixedRows;
    CellsReplaced();
    SetColCount(cols + colOffset);
    SetRowCount(rows + rowOffset);
    if (oldFixedCols < ColCount()) SetFixedCols(oldFixedCols);
    if (oldFixedRows < RowCount()) SetFixedRows(oldFixedRows);

    // Every cell of the used range, row by row: empty ones clear the grid cell, error values leave it as it was.
    // The cells come in that order from sound files; where a cell is named twice the later one counts.
    auto before = [](const office::SheetCell& a, const office::SheetCell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    };
    if (!std::is_sorted(data.cells.begin(), data.cells.end(), before))
        std::stable_sort(data.cells.begin(), data.cells.end(), before);
    const std::string decimal = DecimalSeparator();
    auto next = data.cells.begin();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const office::SheetCell* cell = nullptr;
            for (; next != data.cells.end() && next->row == r + data.firstRow && next->col == c + data.firstCol; ++next)
                cell = &*next;
            if (cell && cell->kind == office::CellKind::Skipped) continue;
            LoadCell(c + colOffset, r + rowOffset,
                     cell && cell->kind != office::CellKind::Empty ? SheetCellText(*cell, decimal) : "");
        }
    }
}

std::vector<std::vector<std::string>> TZozIvorovOdor::OfficeSaveRange()
{
    std::vector<std::vector<std::string>> rows;
    ExportNotification(esExportStart, SaveStartRow());
    for (int r = SaveStartRow(); r < RowCount(); ++r) {
        ExportNotification(esExportNextRow, r);
        std::vector<std::string> row;
        for (int c = SaveStartCol(); c < ColCount(); ++c) row.push_back(WithoutCR(SaveCell(RealColIndex(c), r)));
        rows.push_back(std::move(row));
    }
    ExportNotification(esExportDone, -1);
    return rows;
}

// Only .xlsx is written: a new workbook, or the one sheet of an existing workbook. There is no running spreadsheet
// program to write into, so CreateNewSheet false writes a new workbook as well.
void TZozIvorovOdor::SaveToXLS(const std::string& Filename, bool CreateNewSheet)
{
    HourGlass busy;
    auto rows = OfficeSaveRange();
    try {
        office::WriteNewWorkbook(Filename, "", rows, 1, DecimalSeparator());
    } catch (const office::CannotReplace& e) {
        throw EVexGridError(e.what());  // names the file and why
    } catch (const office::NotReadable& e) {
        throw EVexGridError(e.what());
    } catch (const office::OpenError&) {
        throw EVexGridError("Cannot Create file " + Filename);
    } catch (const office::FormatError& e) {
        throw EVexGridError(e.what());
    }
}

void TZozIvorovOdor::SaveToXLSSheet(const std::string& Filename, const std::string& SheetName)
{
    HourGlass busy;
    auto rows = OfficeSaveRange();
    try {
        office::WriteWorkbookSheet(Filename, SheetName, rows, DecimalSeparator());
    } catch (const office::CannotReplace& e) {
        throw EVexGridError(e.what());  // names the file and why
    } catch (const office::NotReadable& e) {
        throw EVexGridError(e.what());
    } catch (const office::OpenError&) {
        throw EVexGridError("Cannot Create file " + Filename);
    } catch (const office::FormatError& e) {
        throw EVexGridError(e.what());
    }
}

void TZozIvorovOdor::SaveToDOC(const std::string& Filename, bool CreateNewDocument)
{
    WriteDocTable(Filename, false, "");
}

void TZozIvorovOdor::AppendToDoc(const std::string& Filename, const std::string& Bookmark)
{
    WriteDocTable(Filename, true, Bookmark);
}

void TZozIvorovOdor::WriteDocTable(const std::string& Filename, bool Append, const std::string& Bookmark)
{
    HourGlass busy;
    // The whole grid, fixed cells included.
    office::DocTable table;
    ExportNotification(esExportStart, 0);
    for (int r = 0; r < RowCount(); ++r) {
        ExportNotification(esExportNextRow, r);
        std::vector<std::string> row;
        std::vector<office::CellAlign> aligns;
        for (int c = 0; c < ColCount(); ++c) {
            row.push_back(SaveCell(RealColIndex(c), r));
            TAlignment ha = taLeftJustify;
            TVAlignment va = vtaTop;
            CalcCellAlignment(c, r, ha, va);
            aligns.push_back(ha == taRightJustify ? office::CellAlign::Right
                             : ha == taCenter     ? office::CellAlign::Center
                                                  : office::CellAlign::Left);
        }
        table.rows.push_back(std::move(row));
        table.aligns.push_back(std::move(aligns));
    }
    ExportNotification(esExportDone, -1);
    try {
        if (Append)
            office::AppendToDocument(Filename, Bookmark, Text(), table);
        else
            office::WriteNewDocument(Filename, Text(), table);
    } catch (const office::CannotReplace& e) {
        throw EVexGridError(e.what());  // names the file and why
    } catch (const office::NotReadable& e) {
        throw EVexGridError(e.what());
    } catch (const office::OpenError&) {
        if (Append) throw EVexGridError("Word OLE server not found");
        throw EVexGridError("Cannot Create file " + Filename);
    } catch (const office::FormatError& e) {
        throw Exception(e.what());
    }
}

void TZozIvorovOdor::LoadFromMDBTable(const std::string& Filename, const std::string& Table)
{
    LoadFromMDBSQL(Filename, "SELECT * FROM " + Table);
}

void TZozIvorovOdor::LoadFromMDBSQL(const std::string& Filename, const std::string& SQL)
{
    std::unique_ptr<office::RecordSet> records;
    try {
        records = office::QueryDatabase(Filename, SQL);
    } catch (const office::NotReadable& e) {
        throw Exception(e.what());  // names the file and why
    } catch (const office::OpenError&) {
        throw Exception("Cannot open file " + Filename);
    } catch (const office::FormatError& e) {
        throw Exception(e.what());
    }
    LoadFromRecordSet(*records);
}

void TZozIvorovOdor::LoadFromRecordSet(office::RecordSet& Records)
{
    int n = Records.FieldCount();
    CellsReplaced();
    SetColCount(n + FixedCols());
    if (FixedRows() > 0)
        for (int i = 0; i < n; ++i) SetCellEx(FixedCols() + i, FixedRows() - 1, Records.FieldName(i));
    if (Records.RecordCount() > 0) SetRowCount(FixedRows() + Records.RecordCount());
    int row = FixedRows();
    for (; !Records.Eof(); Records.MoveNext(), ++row) {
        if (row >= RowCount()) SetRowCount(RowCount() + 1);
        for (int i = 0; i < n; ++i) LoadCell(FixedCols() + i, row, Records.Value(i));
    }
    // With the count not known in advance, rows of an earlier, longer load would stay below the records.
    if (row > FixedRows() && row < RowCount()) SetRowCount(row);
}
