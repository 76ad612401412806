// Comma-separated text and fixed-width text, written and read line by line.
#include "grid/base/TextConversions.h"
#include "grid/data/ExchangeSupport.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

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

// Where a quoted field that began before text closes by the standard rule: the 1-based position of the last quote
// of the first run of odd length, 0 when the text has none. Unlike ClosingQuote, an even run at the end does not
// close: it is an escaped quote, and the field goes on with the next line.
size_t StandardClosingQuote(std::string_view text)
{
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            ++run;
        } else if (run % 2 == 1) {
            return i;
        } else {
            run = 0;
        }
    }
    return run % 2 == 1 ? text.size() : 0;
}

// The lines of a file, with a quoted field that runs past the end of its line joined to the lines that follow up
// to its closing quote (joined by CR LF), the way spreadsheets and other CSV writers break lines inside a field.
// The search for a closing quote passes over each line at most once: when it reaches the end of the file without
// one, that line and every later one are taken alone.
class CsvRecords {
public:
    explicit CsvRecords(const std::vector<std::string>& lines) : FLines(lines) {}

    // When the quoted field that starts at rest (its opening quote), a view into the record of line, has no
    // closing quote there, the record is extended by the following lines up to the one that closes it and rest is
    // moved to the same place in the longer record; line becomes the last line joined.
    void ExtendQuoted(std::string_view& rest, size_t& line)
    {
        if (FGaveUp || StandardClosingQuote(rest.substr(1)) > 0) return;
        size_t last = std::max(line + 1, FScanned);
        // A line after the current one closes the field when it holds an odd run of quotes.
        while (last < FLines.size() && StandardClosingQuote(FLines[last]) == 0) ++last;
        FScanned = last;
        if (last >= FLines.size()) {
            FGaveUp = true;
            return;
        }
        const size_t offset = static_cast<size_t>(rest.data() - Record(line).data());
        // A record joined before grows in place, so that a record of many such fields is not copied again and again.
        if (line != FJoinedLine) FJoined.assign(FLines[line]);
        for (size_t k = line + 1; k <= last; ++k) {
            FJoined += "\r\n";
            FJoined += FLines[k];
        }
        FJoinedLine = last;
        line = last;
        rest = std::string_view(FJoined).substr(offset);
    }

    // The record that ends at line: a joined one, or the line alone.
    std::string_view Record(size_t line) const
    {
        return line == FJoinedLine ? std::string_view(FJoined) : std::string_view(FLines[line]);
    }

private:
    const std::vector<std::string>& FLines;
    bool FGaveUp = false;
    size_t FScanned = 0;  // lines before this one hold no closing quote for any field still open
    std::string FJoined;
    size_t FJoinedLine = SIZE_MAX;
};

// The first one or two records for the delimiter guess: a line with an odd number of quotes so far is joined with
// the next ones, as a quoted field with a line break reads.
std::vector<std::string> FirstRecords(const std::vector<std::string>& lines, size_t count)
{
    std::vector<std::string> records;
    size_t i = 0;
    while (i < lines.size() && records.size() < count) {
        std::string record = lines[i];
        size_t quotes = CountChar('"', record);
        size_t j = i + 1;
        while (quotes % 2 == 1 && j < lines.size()) {
            record += "\r\n";
            record += lines[j];
            quotes += CountChar('"', lines[j]);
            ++j;
        }
        // A quote that is never closed: the line is read alone, as the reader will.
        if (quotes % 2 == 1) {
            record = lines[i];
            j = i + 1;
        }
        records.push_back(std::move(record));
        i = j;
    }
    return records;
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
    // Blanks around a field are dropped by readers outside quotes: such a field is quoted so that they stay.
    const bool blanks = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    if (grid.AlwaysQuotes() || (!hasDelimiter && text.find('"') != std::string::npos) || blanks) {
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
            // Inside quotes a line break is a bare LF, as readers of quoted fields take it.
            text = StringReplaceAll(text, "\r\n", "\n");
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
    TFileVersion read;
    if (Append) LoadImportLines(lines, FileName, read);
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
    WriteExportFile(FileName, EncodeText(lines.Text(), Unicode ? TTextEncoding::Utf8Bom : TTextEncoding::Utf8),
                    Append ? &read : nullptr);
}

}  // namespace

void TZozIvorovOdor::SaveToCSV(const std::string& FileName, bool Unicode) { WriteCSV(*this, FileName, Unicode, false); }

void TZozIvorovOdor::AppendToCSV(const std::string& FileName, bool Unicode) { WriteCSV(*this, FileName, Unicode, true); }

// ---- Reading CSV

namespace {

// The lines of a CSV text; a text without any is refused before the grid changes.
std::vector<std::string> CsvLines(TStream& stream)
{
    std::vector<std::string> lines;
    TStringList list;
    list.LoadFromStream(stream);
    std::vector<TObject*> none;
    list.Release(lines, none);
    if (lines.empty()) throw Exception("File is empty");
    return lines;
}

void ReadCSV(TZozIvorovOdor& grid, std::vector<std::string> lines, int MaxRows, bool Insert)
{
    int row = Insert ? grid.RowCount() : grid.SaveStartRow();
    std::string delimiter(1, grid.Delimiter());
    if (!grid.Delimiter()) {
        const std::vector<std::string> first = FirstRecords(lines, 2);
        delimiter = GuessDelimiter(first[0], first.size() > 1 ? first[1] : std::string());
    }
    if (grid.OemConvert())
        for (std::string& line : lines) OemToString(line);
    const bool java = grid.JavaCSV();
    const int h = grid.SaveHiddenCells() ? grid.NumHiddenColumns() : 0;
    // Without the first row, the first record is read but not kept (a heading may hold a line break too).
    bool skipping = !grid.LoadFirstRow();
    const int64_t counted = static_cast<int64_t>(lines.size()) - (skipping ? 1 : 0);

    TProgressReporter progress(&grid, grid.OnFileProgress);
    if (progress.Active()) {
        const int64_t rows = int64_t{Insert ? grid.RowCount() : grid.SaveStartRow() + grid.FixedFooters()} +
                             static_cast<int64_t>(lines.size());
        grid.SetRowCount(static_cast<int>(std::min<int64_t>(rows, MaxImportRows)));
    }

    // Growing the grid one row at a time would copy it again and again: it grows by a thousand, then is trimmed.
    // A wide grid grows by fewer rows, so that the rows made ahead never hold more than about a million cells.
    auto ensureRow = [&grid](int r) {
        if (r >= grid.RowCount() - grid.FixedFooters())
            grid.SetRowCount(r + std::clamp(1'000'000 / std::max(1, grid.ColCount()), 1, 1000));
    };
    // Columns beyond what any grid holds are dropped rather than exhausting memory.
    auto fits = [h, &skipping](int col) { return !skipping && col - h < MaxImportCols; };
    // Columns grow the same way, doubling, and are trimmed to the widest record at the end. The rows made ahead go
    // first (the load ends at the rows it read anyway): widened, they would all become wide.
    int columns = grid.ColCount();
    auto store = [&grid, h, &columns](int col, int r, const std::string& field) {
        columns = std::max(columns, col + 1 - h);
        if (columns > grid.ColCount()) {
            const int keep = std::max(r + 1 + grid.FixedFooters(), grid.FixedRows() + 1);
            if (grid.RowCount() > keep) grid.SetRowCount(keep);
            grid.SetColCount(std::min(MaxImportCols, std::max(columns, 2 * grid.ColCount())));
        }
        grid.LoadCell(col, r, field);
    };

    CsvRecords records(lines);
    int read = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (MaxRows > 0 && read >= MaxRows) break;
        if (row >= MaxImportRows) break;
        // The record is taken apart in place: each field is copied once, into the cell.
        std::string_view rest = records.Record(i);
        ensureRow(row);
        int c = grid.SaveStartCol();
        const size_t dlen = delimiter.size();
        const char d = dlen ? delimiter[0] : '\0';
        for (;;) {
            DropLeadingBlanks(rest);
            if (!rest.empty() && rest[0] == '"') records.ExtendQuoted(rest, i);
            if (dlen == 0 || rest.find(d) == std::string_view::npos) break;
            std::string field;
            bool last = false;
            const bool keep = fits(c);
            if (rest[0] == '"') {
                rest.remove_prefix(1);
                if (const size_t pos = ClosingQuote(rest); pos > 0) {
                    if (keep) field = UndoubleQuotes(rest.substr(0, pos - 1));
                    rest.remove_prefix(pos);
                    // Text between the closing quote and the next delimiter is dropped; with no delimiter left the
                    // quoted field was the record's last.
                    const size_t at = rest.find(d);
                    if (at == std::string_view::npos) {
                        rest = {};
                        last = true;
                    } else {
                        rest.remove_prefix(at + dlen);
                    }
                } else {
                    // An unclosed quote gives an empty field.
                    const size_t at = rest.find(d);
                    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + dlen);
                }
            } else {
                const size_t at = rest.find(d);
                if (keep) field.assign(rest.substr(0, at));
                rest.remove_prefix(at + dlen);
            }
            if (keep) {
                FieldLineBreaks(field, java);
                store(c, row, field);
            }
            ++c;
            if (last) break;
        }
        if (!rest.empty()) {
            std::string field;
            if (rest[0] == '"') {
                rest.remove_prefix(1);
                if (!rest.empty() && rest.back() == '"') rest.remove_suffix(1);
                field = UndoubleQuotes(rest);
            } else {
                field.assign(rest);
            }
            if (fits(c)) {
                FieldLineBreaks(field, java);
                store(c, row, field);
            }
        }
        if (skipping) {
            skipping = false;
            continue;
        }
        ++row;
        ++read;
        if (counted > 0) progress.Report(std::nearbyint(100.0 * read / static_cast<double>(counted)));
    }
    if (grid.ColCount() != columns) grid.SetColCount(columns);
    grid.SetRowCount(row + grid.FixedFooters());
    grid.CellsChanged(TRect{0, 0, grid.ColCount(), grid.RowCount()});
}

}  // namespace

void TZozIvorovOdor::LoadFromCSV(const std::string& FileName, int MaxRows)
{
    TMemoryStream ms(ReadImportFile(FileName));
    if (ms.Size() == 0) return;
    LoadFromCSVStream(ms, MaxRows);
}

void TZozIvorovOdor::InsertFromCSV(const std::string& FileName, int MaxRows)
{
    TMemoryStream ms(ReadImportFile(FileName));
    if (ms.Size() == 0) return;
    // The grid's own rows stay where they are: the history still fits them.
    ReadCSV(*this, CsvLines(ms), MaxRows, true);
}

void TZozIvorovOdor::LoadFromCSVStream(TStream& AStream, int MaxRows)
{
    std::vector<std::string> lines = CsvLines(AStream);
    CellsReplaced();
    ReadCSV(*this, std::move(lines), MaxRows, false);
}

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
            std::u32string text = ToCodePoints(SaveCell(cols[i], r));
            text.resize(static_cast<size_t>(w), U' ');
            line += FromCodePoints(text);
        }
        lines.Add(line);
    }
    ExportNotification(esExportDone, -1);
    try {
        lines.SaveToFile(FileName, TTextEncoding::Utf8);
    } catch (const EWriteError& e) {
        throw EVexGridError(e.Message());  // made but not written in full: the file and the system's reason
    } catch (const EStreamError&) {
        throw EVexGridError("Cannot Create file " + FileName);
    }
}

void TZozIvorovOdor::LoadFromFixed(const std::string& FileName, TIntList* positions, bool DoTrim, int MaxRows)
{
    TStringList lines;
    try {
        LoadImportLines(lines, FileName);
    } catch (const EFileRefused&) {
        throw;  // what stands at the name, said so
    } catch (const EFileTooLarge&) {
        throw;
    } catch (const EStreamError&) {
        throw EVexGridError("File " + FileName + " not found");
    }
    std::vector<int> starts;
    for (int i = 0; i < positions->Count(); ++i) starts.push_back((*positions)[i]);
    std::sort(starts.begin(), starts.end());
    if (starts.size() < 2) return;
    CellsReplaced();
    SetColCount(std::min<int>(MaxImportCols, FixedCols() + static_cast<int>(starts.size()) - 1));
    int row = SaveStartRow();
    const int limit = MaxRows == -1 ? lines.Count() : std::max(1, MaxRows);
    for (int i = 0; i < lines.Count() && i < limit && row < MaxImportRows; ++i) {
        if (row >= RowCount()) SetRowCount(row + 1);
        const std::u32string line = ToCodePoints(lines[i]);
        for (size_t k = 1; k < starts.size(); ++k) {
            const int64_t from = int64_t{starts[k - 1]} - 1, len = int64_t{starts[k]} - starts[k - 1];
            std::u32string part;
            if (from >= 0 && from < static_cast<int64_t>(line.size()) && len > 0)
                part = line.substr(static_cast<size_t>(from), static_cast<size_t>(len));
            std::string field = FromCodePoints(part);
            if (DoTrim) field = Trim(field);
            const int col = SaveStartCol() + static_cast<int>(k) - 1;
            if (col < ColCount()) LoadCell(col, row, field);
        }
        ++row;
    }
    CellsChanged(TRect{0, 0, ColCount(), RowCount()});
}
