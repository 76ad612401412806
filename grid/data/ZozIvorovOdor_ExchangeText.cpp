// The grid's own line-oriented text format (a file and a stream variant), the ASCII layout for people to read,
// and reading one cell as a number.
#include "grid/base/TextConversions.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/ExchangeSupport.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Forms.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <system_error>

namespace {


std::string CellLine(int col, int row, const std::string& text)
{
    return std::to_string(col) + "," + std::to_string(row) + "," + PackLineBreaks(text);
}

// Writes a line as UTF-16 little-endian units followed by CR LF units.
void WriteUtf16Line(TStream& s, const std::string& line)
{
    const std::u16string units = Utf8ToUtf16(line) + u"\r\n";
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    s.WriteString(bytes);
}

// A line of UTF-16 units up to a CR (the unit after it is skipped) or the stream's end; a lone last byte ends it.
std::string ReadUtf16Line(TStream& s)
{
    std::u16string units;
    unsigned char b[2];
    while (s.Read(b, 2) == 2) {
        const char16_t u = static_cast<char16_t>(b[0] | (b[1] << 8));
        if (u == u'\r') {
            s.Read(b, 2);
            break;
        }
        units += u;
    }
    return Utf16ToUtf8(units);
}

bool AtEnd(const TStream& s) { return s.Position() >= s.Size() - 1; }

// Text before the first comma, cut with the comma from `text`; empty when there is no comma.
std::string CutToken(std::string& text)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return {};
    std::string token = text.substr(0, comma);
    text.erase(0, comma + 1);
    return token;
}

[[noreturn]] void CorruptFile(const std::string& FileName)
{
    throw EVexGridError("File contains no data or corrupt file " + FileName);
}

// Restores the screen cursor however the export ends.
class TCursorGuard {
public:
    TCursorGuard() : FSaved(Screen ? Screen->Cursor() : crDefault)
    {
        if (Screen) Screen->SetCursor(crHourGlass);
    }
    ~TCursorGuard()
    {
        if (Screen) Screen->SetCursor(FSaved);
    }

private:
    TCursor FSaved;
};

std::string Spaces(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

std::string AlignText(const std::string& text, int width, TAlignment align)
{
    int len = CodePointCount(text);
    if (align == taRightJustify) return Spaces(width - len) + text;
    if (align != taCenter) return text;
    std::string out = text;
    while (len < width) {
        out = " " + out + " ";
        len += 2;
    }
    return out;
}

// Lines of a text split at CR LF.
std::vector<std::string> SplitCRLF(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t br = text.find("\r\n", start);
        if (br == std::string::npos) break;
        parts.push_back(text.substr(start, br - start));
        start = br + 2;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

// ---- Native text file

void TZozIvorovOdor::SaveToFile(const std::string& FileName, bool Unicode)
{
    const std::vector<int> cols = ExportColumns(*this);
    TStringList lines;
    lines.Add(std::to_string(cols.size()) + "," + std::to_string(SaveRowCount()));
    // Columns are numbered as the file's reader will see them, from the save range's first column on, with the
    // width shown at that place.
    for (size_t i = 0; i < cols.size(); ++i) {
        const int c = SaveStartCol() + static_cast<int>(i);
        lines.Add("cw " + std::to_string(c) + "," + std::to_string(ColWidths(c)));
    }
    TProgressReporter progress(this, OnFileProgress);
    ExportNotification(esExportStart, SaveStartRow());
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        for (size_t i = 0; i < cols.size(); ++i) {
            const std::string text = SaveCell(cols[i], r);
            if (!text.empty()) lines.Add(CellLine(SaveStartCol() + static_cast<int>(i), r, text));
        }
        progress.Report(std::nearbyint(100.0 * r / std::max(1, SaveRowCount() - 1)));
    }
    ExportNotification(esExportDone, -1);
    lines.SaveToFile(FileName, Unicode ? TTextEncoding::Utf16LE : TTextEncoding::Utf8);
}

void TZozIvorovOdor::LoadFromFile(const std::string& FileName)
{
    TStringList lines;
    LoadImportLines(lines, FileName);
    const int a = SaveFixedCells() || SaveFixedCols() ? 0 : FixedCols();
    const int b = SaveFixedCells() || SaveFixedRows() ? 0 : FixedRows();
    if (lines.Count() == 0 || lines[0].empty()) {
        if (ColCount() == 0 || RowCount() == 0) CorruptFile(FileName);
    } else {
        const std::string& head = lines[0];
        const size_t comma = head.find(',');
        const int64_t cols = int64_t{a} + ValInt(head.substr(0, comma));
        const int64_t rows = int64_t{b} + (comma == std::string::npos ? 0 : ValInt(head.substr(comma + 1)));
        // A header that asks for more than any grid holds is a corrupt file, not a reason to exhaust memory.
        if (cols <= 0 || rows <= 0 || cols > MaxImportCols || rows > MaxImportRows) CorruptFile(FileName);
        SetColCount(static_cast<int>(cols));
        SetRowCount(static_cast<int>(rows));
    }
    // A file with no line to read leaves the grid, and so its history, as they were.
    if (lines.Count() > 1 || (lines.Count() == 1 && !lines[0].empty())) CellsReplaced();

    TProgressReporter progress(this, OnFileProgress);
    for (int i = 1; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("cw", 0) == 0) {
            const size_t comma = line.find(',');
            if (comma == std::string::npos) continue;
            const int col = ValInt(line.substr(std::min<size_t>(3, comma), comma - std::min<size_t>(3, comma)));
            const int width = ValInt(line.substr(comma + 1, 255));
            if (col >= 0 && col < ColCount() && width >= 0) SetColWidths(col, width);
            continue;
        }
        const size_t c1 = line.find(',');
        const size_t c2 = c1 == std::string::npos ? c1 : line.find(',', c1 + 1);
        if (c2 == std::string::npos) continue;
        const int col = ValInt(line.substr(0, c1));
        const int row = ValInt(line.substr(c1 + 1, c2 - c1 - 1));
        if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) continue;
        LoadCell(col, row, UnpackLineBreaks(line.substr(c2 + 1), Multilinecells()));
        // No message pumping here: input or a close during the load would work on a grid half read.
        progress.Report(std::nearbyint(100.0 * row / std::max(1, RowCount() - 1)));
    }
    CellsChanged(TRect{0, 0, ColCount(), RowCount()});
}

// ---- Native text stream

void TZozIvorovOdor::SaveToStream(TStream& Stream)
{
    // With SaveHiddenCells the hidden columns go along in their places, as in the file variant, each with its own
    // width: a reader then gives every column its own cells.
    const std::vector<int> cols = ExportColumns(*this);
    WriteUtf16Line(Stream, std::to_string(cols.size()) + "," + std::to_string(SaveRowCount()));
    const int widths = SaveHiddenCells() ? TotalColCount() : ColCount();
    for (int i = 0; i < widths; ++i) {
        const int width = SaveHiddenCells() ? AllColWidths(i) : ColWidths(i);
        WriteUtf16Line(Stream, "cw " + std::to_string(i) + "," + std::to_string(width));
    }
    ExportNotification(esExportStart, SaveStartRow());
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        for (size_t i = 0; i < cols.size(); ++i) {
            const std::string text = SaveCell(cols[i], r);
            if (!text.empty()) WriteUtf16Line(Stream, CellLine(static_cast<int>(i), r - SaveStartRow(), text));
        }
    }
    ExportNotification(esExportDone, -1);
}

void TZozIvorovOdor::LoadFromStream(TStream& Stream)
{
    if (!AtEnd(Stream)) {
        const std::string head = ReadUtf16Line(Stream);
        if (!head.empty()) {
            const size_t comma = head.find(',');
            const int64_t cols = int64_t{StrToInt(head.substr(0, comma))} + SaveStartCol();
            const int64_t rows =
                int64_t{StrToInt(comma == std::string::npos ? std::string() : head.substr(comma + 1))} + SaveStartRow();
            if (cols <= 0 || rows <= 0 || cols > MaxImportCols || rows > MaxImportRows)
                throw EConvertError("'" + head + "' is not a valid grid size");
            SetColCount(static_cast<int>(cols));
            SetRowCount(static_cast<int>(rows));
        }
        // Past a header it takes, the stream's cells go into the grid.
        CellsReplaced();
    }
    while (!AtEnd(Stream)) {
        const int64_t start = Stream.Position();
        std::string line = ReadUtf16Line(Stream);
        if (line.rfind("cw", 0) == 0) {
            line.erase(0, 3);
            const size_t comma = line.find(',');
            const int col = StrToInt(line.substr(0, comma));
            const int width = StrToInt(comma == std::string::npos ? std::string() : line.substr(comma + 1));
            // A width for a column the grid does not have is skipped, as the file reader does.
            if (col >= 0 && col < ColCount() && width >= 0) SetColWidths(col, width);
            continue;
        }
        const std::string colText = CutToken(line);
        const std::string rowText = colText.empty() ? std::string() : CutToken(line);
        if (colText.empty() || rowText.empty()) {
            Stream.SetPosition(start);
            break;
        }
        const int64_t col = int64_t{StrToInt(colText)} + SaveStartCol();
        const int64_t row = int64_t{StrToInt(rowText)} + SaveStartRow();
        if (col >= 0 && row >= 0 && col < ColCount() && row < RowCount())
            LoadCell(static_cast<int>(col), static_cast<int>(row), UnpackLineBreaks(line, Multilinecells()));
    }
    CellsChanged(TRect{0, 0, ColCount(), RowCount()});
}

// ---- ASCII layout

namespace {

void SaveASCII(TZozIvorovOdor& grid, const std::string& FileName, bool Unicode, bool Append)
{
    const TCursorGuard cursor;
    TStringList lines;
    TFileVersion read;
    if (Append && FileExists(FileName)) LoadImportLines(lines, FileName, read);
    const int s = grid.SaveFixedCells() || grid.SaveFixedCols() ? 0 : grid.FixedCols();
    const int t = grid.SaveFixedCells() || grid.SaveFixedRows() ? 0 : grid.FixedRows();
    // The layout runs to the grid's last column, footers and right fixed columns included.
    std::vector<int> sources;
    if (grid.SaveHiddenCells()) {
        for (int c = s; c < grid.ColCount() + grid.NumHiddenColumns(); ++c) sources.push_back(c);
    } else {
        for (int c = s; c < grid.ColCount(); ++c) sources.push_back(grid.RealColIndex(c));
    }
    std::vector<int> widths;
    for (const int src : sources) widths.push_back(MaxColumnTextLength(grid, src));

    grid.ExportNotification(esExportStart, t);
    {
        const TScopeExit done([&grid] { grid.ExportNotification(esExportDone, -1); });
        for (int r = t; r < grid.RowCount(); ++r) {
            grid.ExportNotification(esExportNextRow, r);
            std::string line;
            std::vector<std::string> continuation;
            int columnStart = 0;
            for (size_t i = 0; i < sources.size(); ++i) {
                const int w = widths[i];
                TAlignment ha = taLeftJustify;
                TVAlignment va = vtaTop;
                grid.CalcCellAlignment(sources[i], r, ha, va);
                std::vector<std::string> parts = SplitCRLF(grid.SaveCell(sources[i], r));
                if (!grid.Multilinecells()) parts.resize(1);
                for (size_t k = 1; k < parts.size(); ++k) {
                    if (continuation.size() < k) continuation.resize(k);
                    std::string& cl = continuation[k - 1];
                    cl += Spaces(columnStart - CodePointCount(cl));
                    cl += AlignText(parts[k], w, ha);
                }
                const std::string text = AlignText(parts[0], w, ha);
                const int len = CodePointCount(text);
                line += text + (len <= w ? Spaces(w - len + 1) : std::string());
                columnStart += w + 1;
            }
            lines.Add(line);
            for (const auto& cl : continuation) lines.Add(cl);
        }
    }
    WriteExportFile(FileName, EncodeText(lines.Text(), Unicode ? TTextEncoding::Utf16LE : TTextEncoding::Utf8),
                    Append ? &read : nullptr);
}

}  // namespace

void TZozIvorovOdor::SaveToASCII(const std::string& FileName, bool Unicode) { SaveASCII(*this, FileName, Unicode, false); }

void TZozIvorovOdor::AppendToASCII(const std::string& FileName, bool Unicode)
{
    SaveASCII(*this, FileName, Unicode, true);
}

// ---- A cell as a number

double TZozIvorovOdor::CellToReal(int ACol, int ARow)
{
    const std::string text = GetCellEx(ACol, ARow);
    if (text.empty()) return 0;
    const std::string number = NormalizeNumberText(text);
    // from_chars: the number text always has a "." whatever the locale says.
    const char* begin = number.data();
    const char* last = begin + number.size();
    double v = 0;
    const auto [end, ec] = std::from_chars(begin, last, v);
    if (number.empty() || ec != std::errc() || end != last) {
        const int position = static_cast<int>(end - begin) + 1;
        throw EVexGridError("Error at position: " + std::to_string(position) + " in Cell [" + std::to_string(ACol) +
                            ", " + std::to_string(ARow) + "].");
    }
    return v;
}
