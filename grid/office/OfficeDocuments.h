#pragma once
// Spreadsheets (.xlsx written and read, legacy .xls read), word-processor tables (.docx) and database queries
// (.mdb), read and written directly. Texts are UTF-8; tables are rows of cell texts.
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace office {

using Table = std::vector<std::vector<std::string>>;

// The file could not be opened or created at all.
class OpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A file to write may not be replaced (a folder, FIFO, device, dangling link or read-only file in its place), or
// the system failed the replace; the message names the file and the reason.
class CannotReplace : public OpenError {
public:
    using OpenError::OpenError;
};
// The file opened but its contents are not what they should be, or writing it failed.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// One cell's text or value passes the bound a cell is read to; the message names the cell.
class TextTooLong : public FormatError {
public:
    using FormatError::FormatError;
};
// The named sheet is not in the workbook.
class SheetNotFound : public std::runtime_error {
public:
    explicit SheetNotFound(const std::string& name) : std::runtime_error(name) {}
};

// Spreadsheet column names: 1 -> "A", 26 -> "Z", 27 -> "AA", 28 -> "AB".
std::string ColumnName(int col);

// ---- Spreadsheets
std::vector<std::string> ListSheets(const std::string& fileName);

enum class CellKind {
    Empty,
    Value,     // text
    Skipped,   // an error value
    Number,    // number
    DateTime,  // number: days since 1899-12-30, the fraction the time of day
};
struct SheetCell {
    int col = 0, row = 0;  // 1-based
    CellKind kind = CellKind::Value;
    double number = 0;
    std::string text;
};
struct SheetData {
    // The used range, 1-based and inclusive; an empty sheet is (1, 1, 1, 1) with no cells.
    int firstCol = 1, firstRow = 1, lastCol = 1, lastRow = 1;
    // Chunked, so that a large sheet is never copied whole while it grows.
    std::deque<SheetCell> cells;
};
// The most cells a used range may span; a sheet whose cells reach further is refused as soon as one does.
constexpr long long MaxSheetCells = 50'000'000;

// The named sheet, or the active one when name is empty. .xls files through the legacy reader, a helper program
// that runs apart: any fault of it or of the file is a FormatError.
SheetData ReadSheet(const std::string& fileName, const std::string& sheetName);
// Where the legacy reader is; by default beside the running program.
void SetLegacyReaderPath(const std::string& path);
// The legacy reader's answer, as read from its pipe (sheet names, or the cells of one sheet); FormatError for
// anything not exactly in its format.
std::vector<std::string> DecodeLegacySheetNames(const std::string& reply);
SheetData DecodeLegacyCells(const std::string& reply);

// Numbers as the readers give them: at most 15 significant digits, no trailing zeros, decimal as the separator.
std::string NumberText(double value, const std::string& decimal = ".");
// True when text is exactly what NumberText gives for some number (which is then value): "007", "1.50", "-0",
// "12%" are not numbers.
bool NumberFromText(const std::string& text, const std::string& decimal, double& value);

// A new workbook of one sheet (named "Sheet1" when sheetName is empty), rows written from row startRow (1-based),
// column A. Written under a temporary name and renamed. Refuses names ending in ".xls". A text that NumberFromText
// takes (with the given decimal separator) becomes a number cell, every other one a text cell; a text longer than
// a cell holds is refused (FormatError naming the cell) before anything is written.
void WriteNewWorkbook(const std::string& fileName, const std::string& sheetName, const Table& rows, int startRow = 1,
                      const std::string& decimal = ".");
// The named sheet of an existing .xlsx replaced by rows (added when missing), the other parts kept; a missing file
// becomes a new workbook. Cells as for WriteNewWorkbook.
void WriteWorkbookSheet(const std::string& fileName, const std::string& sheetName, const Table& rows,
                        const std::string& decimal = ".");

// ---- Word-processor tables
enum class CellAlign { Left, Center, Right };
struct DocTable {
    Table rows;
    std::vector<std::vector<CellAlign>> aligns;  // may be shorter than rows; missing cells are left aligned
};
// A new document: the table, then a paragraph holding text.
void WriteNewDocument(const std::string& fileName, const std::string& text, const DocTable& table);
// An existing document with a paragraph holding text and the table added after the paragraph holding the bookmark
// or, when there is none of that name, at the end.
void AppendToDocument(const std::string& fileName, const std::string& bookmark, const std::string& text,
                      const DocTable& table);

// ---- Database queries
class RecordSet {
public:
    virtual ~RecordSet() = default;
    virtual int FieldCount() const = 0;
    virtual std::string FieldName(int i) const = 0;
    // Number of records when known in advance, else -1.
    virtual int RecordCount() const = 0;
    virtual bool Eof() const = 0;
    // Text of field i of the current record, empty for NULL.
    virtual std::string Value(int i) const = 0;
    virtual void MoveNext() = 0;
};
// Runs sql on an Access database file. OpenError when the file does not open, FormatError for a bad query.
std::unique_ptr<RecordSet> QueryDatabase(const std::string& fileName, const std::string& sql);

}  // namespace office
