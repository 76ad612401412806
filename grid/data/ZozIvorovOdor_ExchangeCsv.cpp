// Comma-separated text and fixed-width text, written and read line by line.
#include "grid/base/TextConversions.h"
#include "grid/data/ExchangeSupport.h"
#include "grid/data/ZozIvorovOdor.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// The delimiter candidates of the guess, in order of preference.
constexpr char DelimiterCandidates[] = {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};

int CountChar(char ch, const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), ch)); }

// Every line break, CR LF, CR or LF alone, as CR LF, so that each becomes one escape and a record stays one line.
std::string NormalizeLineBreaks(const std::string& text)
{
    if (text.find_first_of("\r\n") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + 4);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string GuessDelimiter(const std::string& l1, const std::string& l2)
{
    char chosen = 0;
    int best = 0;
    for (const char d : DelimiterCandidates) {
        const int k1 = CountUndoubledChar(static_cast<unsigned char>(d), l1);
        if (k1 == CountUndoubledChar(static_cast<unsigned char>(d), l2) && k1 > best) {
            best = k1;
            chosen = d;
        }
    }
    if (!chosen) {
        for (const char d : DelimiterCandidates) {
            const int k1 = CountChar(d, l1);
            if (k1 == CountChar(d, l2) && k1 > best) {
                best = k1;
                chosen = d;
            }
        }
    }
    if (!chosen) {
        for (const char d : DelimiterCandidates) {
            const int c1 = CountChar(d, l1), c2 = CountChar(d, l2);
            if (c1 > best || c2 > best) {
                chosen = d;
                best = std::max(c1, c2);
            }
        }
    }
    return chosen ? std::string(1, chosen) : std::string();
}

void DropLeadingBlanks(std::string_view& line)
{
    size_t n = 0;
    while (line.size() - n >= 2 && line[n] == ' ') ++n;
    line.remove_prefix(n);
}

// The 1-based position of the quote that closes a quoted field (the first one not doubled, or a quote at the end),
// 0 for none. A quote is one byte and never part of another UTF-8 character, so bytes do.
size_t ClosingQuote(std::string_view text)
{
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            if (i + 1 >= text.size()) return i + 1;
            ++run;
        } else if (run % 2 == 1) {
            return i;  // the quote before this byte
        } else {
            run = 0;
        }
    }
    return 0;
}

// Doubled quotes as single ones.
std::string UndoubleQuotes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
    }
    return out;
}

// A field's escaped line breaks back to CR LF.
void FieldLineBreaks(std::string& field, bool javaCSV)
{
    if (javaCSV) TildeToLineBreaks(field);
    else VTabToCRLF(field);
}

}  // namespace

// ---- Writing CSV

namespace {

std::string CsvField(TZozIvorovOdor& grid, int col, int row, char d)
{
    const std::string delim(1, d);
    std::string text = DoubleQuoteChars(NormalizeLineBreaks(grid.SaveCell(col, row)));
    if (grid.OemConvert()) StringToOem(text);
    bool quoted = false;
    const bool hasDelimiter = text.find(d) != std::string::npos;
    // Leading blanks are dropped by readers outside quotes: such a field is quoted so that they stay.
    if (grid.AlwaysQuotes() || (!hasDelimiter && text.find('"') != std::string::npos) || text.rfind(' ', 0) == 0) {
        text = "\"" + text + "\"";
        quoted = true;
    }
    if (text.empty()) {
        if (grid.JavaCSV()) text = "^";
        else if (grid.QuoteEmptyCells()) text = "\"\"";
    }
    if (hasDelimiter || text.find('\r') != std::string::npos) {
        if (grid.JavaCSV()) {
            LineBreaksToTilde(text);
            // A delimiter inside the field would split it on reading.
            if (!quoted && hasDelimiter) text = "\"" + text + "\"";
        } else if (quoted) {
            // Inside quotes too the break is escaped: the reader takes the file line by line.
            text = StringReplaceAll(text, "\r\n", "\v");
        } else {
            QuoteCSVMultiline(text);
        }
    }
    return text;
}

void WriteCSV(TZozIvorovOdor& grid, const std::string& FileName, bool Unicode, bool Append)
{
    const char d = grid.Delimiter() ? grid.Delimiter() : ',';
    TStringList lines;
    if (Append) lines.LoadFromFile(FileName);
    const std::vector<int> cols = ExportColumns(grid);
    TProgressReporter progress(&grid, grid.OnFileProgress);
    grid.ExportNotification(esExportStart, grid.SaveStartRow());
    std::string line;
    for (int r = grid.SaveStartRow(); r <= grid.SaveEndRow(); ++r) {
        grid.ExportNotification(esExportNextRow, r);
        line.clear();
        for (size_t i = 0; i < cols.size(); ++i) {
            if (i > 0) line += d;
            line += CsvField(grid, cols[i], r, d);
        }
        lines.Add(line);
        progress.Report(std::nearbyint(100.0 * r / std::max(1, grid.RowCount() - 1)));
    }
    grid.ExportNotification(esExportDone, -1);
    lines.SaveToFile(FileName, Unicode ? TTextEncoding::Utf8Bom : TTextEncoding::Utf8);
}

}  // namespace

void TZozIvorovOdor::SaveToCSV(const std::string& FileName, bool Unicode) { WriteCSV(*this, FileName, Unicode, false); }

void TZozIvorovOdor::AppendToCSV(const std::string& FileName, bool Unicode) { WriteCSV(*this, FileName, Unicode, true); }

// ---- Reading CSV

namespace {

void ReadCSV(TZozIvorovOdor& grid, TStream& stream, int MaxRows, bool Insert)
{
    TStringList lines;
    lines.LoadFromStream(stream);
    if (lines.Count() == 0) throw Exception("File is empty");

    int row = Insert ? grid.RowCount() : grid.SaveStartRow();
    const std::string delimiter =
        grid.Delimiter() ? std::string(1, grid.Delimiter())
                         : GuessDelimiter(lines[0], lines.Count() > 1 ? lines[1] : std::string());
    const bool java = grid.JavaCSV();
    const int h = grid.SaveHiddenCells() ? grid.NumHiddenColumns() : 0;
    const int first = grid.LoadFirstRow() ? 0 : 1;
    const int counted = lines.Count() - first;

    TProgressReporter progress(&grid, grid.OnFileProgress);
    if (progress.Active()) {
        const int64_t rows = int64_t{Insert ? grid.RowCount() : grid.SaveStartRow() + grid.FixedFooters()} +
                             lines.Count();
        grid.SetRowCount(static_cast<int>(std::min<int64_t>(rows, MaxImportRows)));
    }

    // Growing the grid one row at a time would copy it again and again: it grows by a thousand, then is trimmed.
    auto ensureRow = [&grid](int r) {
        if (r >= grid.RowCount() - grid.FixedFooters()) grid.SetRowCount(r + 1000);
    };
    auto store = [&grid, h](int col, int r, const std::string& field) {
        // Columns beyond what any grid holds are dropped rather than exhausting memory.
        if (col - h >= MaxImportCols) return;
        if (col + 1 - h > grid.ColCount()) grid.SetColCount(col + 1 - h);
        grid.LoadCell(col, r, field);
    };

    int read = 0;
    std::string converted;
    for (int i = first; i < lines.Count(); ++i) {
        if (MaxRows > 0 && read >= MaxRows) break;
        if (row >= MaxImportRows) break;
        // The line is taken apart in place: each field is copied once, into the cell.
        std::string_view rest = lines[i];
        if (grid.OemConvert()) {
            converted = lines[i];
            OemToString(converted);
            rest = converted;
        }
        ensureRow(row);
        int c = grid.SaveStartCol();
        const size_t dlen = delimiter.size();
        while (dlen > 0 && rest.find(delimiter) != std::string_view::npos) {
            DropLeadingBlanks(rest);
            std::string field;
            bool last = false;
            if (!rest.empty() && rest[0] == '"') {
                rest.remove_prefix(1);
                if (const size_t pos = ClosingQuote(rest); pos > 0) {
                    field = UndoubleQuotes(rest.substr(0, pos - 1));
                    rest.remove_prefix(pos);
                    // Text between the closing quote and the next delimiter is dropped; with no delimiter left the
                    // quoted field was the line's last.
                    const size_t at = rest.find(delimiter);
                    if (at == std::string_view::npos) {
                        rest = {};
                        last = true;
                    } else {
                        rest.remove_prefix(at + dlen);
                    }
                } else {
                    // An unclosed quote gives an empty field.
                    const size_t at = rest.find(delimiter);
                    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + dlen);
                }
            } else {
                const size_t at = rest.find(delimiter);
                field.assign(rest.substr(0, at));
                rest.remove_prefix(at + dlen);
            }
            FieldLineBreaks(field, java);
            store(c, row, field);
            ++c;
            if (last) break;
        }
        if (!rest.empty()) {
            DropLeadingBlanks(rest);
            std::string field;
            if (!rest.empty() && rest[0] == '"') {
                rest.remove_prefix(1);
                if (!rest.empty() && rest.back() == '"') rest.remove_suffix(1);
                field = UndoubleQuotes(rest);
            } else {
                field.assign(rest);
            }
            FieldLineBreaks(field, java);
            store(c, row, field);
        }
        ++row;
        ++read;
        if (counted > 0) progress.Report(std::nearbyint(100.0 * read / counted));
    }
    grid.SetRowCount(row + grid.FixedFooters());
    grid.CellsChanged(TRect{0, 0, grid.ColCount(), grid.RowCount()});
}

}  // namespace

void TZozIvorovOdor::LoadFromCSV(const std::string& FileName, int MaxRows)
{
    TFileStream file(FileName, fmOpenRead | fmShareDenyNone);
    if (file.Size() == 0) return;
    TMemoryStream ms;
    ms.CopyFrom(file, 0);
    ms.SetPosition(0);
    ReadCSV(*this, ms, MaxRows, false);
}

void TZozIvorovOdor::InsertFromCSV(const std::string& FileName, int MaxRows)
{
    TFileStream file(FileName, fmOpenRead | fmShareDenyNone);
    if (file.Size() == 0) return;
    TMemoryStream ms;
    ms.CopyFrom(file, 0);
    ms.SetPosition(0);
    ReadCSV(*this, ms, MaxRows, true);
}

void TZozIvorovOdor::LoadFromCSVStream(TStream& AStream, int MaxRows) { ReadCSV(*this, AStream, MaxRows, false); }

// ---- Fixed width

void TZozIvorovOdor::SaveToFixed(const std::string& FileName, TIntList* positions)
{
    const std::vector<int> cols = ExportColumns(*this);
    // The caller may give some widths and leave the rest to be measured on the real column.
    for (size_t i = static_cast<size_t>(positions->Count()); i < cols.size(); ++i)
        positions->Add(1 + MaxColumnTextLength(*this, cols[i]));
    TStringList lines;
    ExportNotification(esExportStart, SaveStartRow());
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        std::string line;
        for (size_t i = 0; i < cols.size(); ++i) {
            const int w = std::max(0, (*positions)[static_cast<int>(i)]);
            std::u32string text = ToChars(SaveCell(cols[i], r));
            text.resize(static_cast<size_t>(w), U' ');
            line += FromChars(text);
        }
        lines.Add(line);
    }
    ExportNotification(esExportDone, -1);
    try {
        lines.SaveToFile(FileName, TTextEncoding::Utf8);
    } catch (const EStreamError&) {
        throw EVexGridError("Cannot Create file " + FileName);
    }
}

void TZozIvorovOdor::LoadFromFixed(const std::string& FileName, TIntList* positions, bool DoTrim, int MaxRows)
{
    TStringList lines;
    try {
        lines.LoadFromFile(FileName);
    } catch (const EStreamError&) {
        throw EVexGridError("File " + FileName + " not found");
    }
    std::vector<int> starts;
    for (int i = 0; i < positions->Count(); ++i) starts.push_back((*positions)[i]);
    std::sort(starts.begin(), starts.end());
    if (starts.size() < 2) return;
    SetColCount(std::min<int>(MaxImportCols, FixedCols() + static_cast<int>(starts.size()) - 1));
    int row = SaveStartRow();
    const int limit = MaxRows == -1 ? lines.Count() : std::max(1, MaxRows);
    for (int i = 0; i < lines.Count() && i < limit && row < MaxImportRows; ++i) {
        if (row >= RowCount()) SetRowCount(row + 1);
        const std::u32string line = ToChars(lines[i]);
        for (size_t k = 1; k < starts.size(); ++k) {
            const int64_t from = int64_t{starts[k - 1]} - 1, len = int64_t{starts[k]} - starts[k - 1];
            std::u32string part;
            if (from >= 0 && from < static_cast<int64_t>(line.size()) && len > 0)
                part = line.substr(static_cast<size_t>(from), static_cast<size_t>(len));
            std::string field = FromChars(part);
            if (DoTrim) field = Trim(field);
            const int col = SaveStartCol() + static_cast<int>(k) - 1;
            if (col < ColCount()) LoadCell(col, row, field);
        }
        ++row;
    }
    CellsChanged(TRect{0, 0, ColCount(), RowCount()});
}
