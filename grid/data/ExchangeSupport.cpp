/*
 * These are the shared exchange helpers: bounded whole-file reads for imports, writes for exports,
 * integer parsing, row growth for pastes, and the column list and text widths an export uses. An
 * append pairs the three-argument LoadImportLines with WriteExportFile through one TFileVersion.
 * The read records the version, and the write lands only over that same version.
 */
#include "grid/data/ExchangeSupport.h"

#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

#include <fcntl.h>
#include <algorithm>
#include <climits>

int ValInt(const std::string& text) { return LeadingInteger(text); }

void GrowDataRows(TZozIvorovOdor& grid, int count)
{
    // FirstFooterRow below RowCount means footer rows exist. With RowCount 10 and footers from row
    // 8, InsertRows(8, count) puts the new rows above rows 8 and 9.
    const int at = grid.FirstFooterRow();
    if (at < grid.RowCount()) grid.InsertRows(at, count);
    else grid.SetRowCount(grid.RowCount() + count);
}

std::string ReadImportFile(const std::string& FileName) { return ReadFileBytes(FileName, MaxImportFile); }

void LoadImportLines(TStringList& lines, const std::string& FileName)
{
    // The recorded version is discarded here; a plain import has no later write to check.
    TFileVersion read;
    LoadImportLines(lines, FileName, read);
}

void LoadImportLines(TStringList& lines, const std::string& FileName, TFileVersion& read)
{
    // AT_FDCWD resolves a relative FileName against the current directory. The name is passed
    // twice, and the second copy is what error messages name.
    TMemoryStream bytes(ReadFileBytes(TFileAt{AT_FDCWD, FileName, FileName}, MaxImportFile, read));
    lines.LoadFromStream(bytes);
}

void WriteExportFile(const std::string& FileName, const std::string& bytes, TFileVersion* read)
{
    // With no recorded read, the bytes replace the file whole, whatever it holds now.
    if (read) WriteFileOverRead(TFileAt{AT_FDCWD, FileName, FileName}, bytes, *read);
    else WriteFileAtomic(FileName, bytes);
}

std::vector<int> ExportColumns(TZozIvorovOdor& grid)
{
    std::vector<int> cols;
    if (grid.SaveHiddenCells()) {
        // Over real columns the hidden fixed right columns stay out as the shown ones do.
        const bool fixedToo = grid.SaveFixedCells() || grid.SaveFixedCols();
        // This is the last real column index. Example: ColCount 6, two hidden columns and one
        // fixed right column, with no fixed saving, gives last = 6 + 2 - 1 - 1 = 6.
        const int last = grid.ColCount() + grid.NumHiddenColumns() - 1 - (fixedToo ? 0 : grid.FixedRightCols());
        for (int c = grid.SaveStartCol(); c <= last; ++c) cols.push_back(c);
    } else {
        // Shown save-range columns are mapped through RealColIndex, so hidden columns between them
        // are skipped.
        for (int c = grid.SaveStartCol(); c <= grid.SaveEndCol(); ++c) cols.push_back(grid.RealColIndex(c));
    }
    return cols;
}

int MaxColumnTextLength(TZozIvorovOdor& grid, int realCol)
{
    int widest = 0;
    for (int r = 0; r < grid.RowCount(); ++r) {
        // Every row is measured from row 0, fixed rows included.
        const std::string text = grid.SaveCell(realCol, r);
        // A line ends at CR (with the LF after it); a lone LF is part of its line, as the layouts write it.
        size_t start = 0;
        for (;;) {
            size_t end = text.find('\r', start);
            const bool last = end == std::string::npos;
            if (last) end = text.size();
            // The width is in code points, so a multi-byte character counts as one.
            widest = std::max(widest, CodePointCount(text.substr(start, end - start)));
            if (last || !grid.Multilinecells()) break;
            // This skips the CR, or CR and LF together. In "ab\r\ncde" the first line measures 2,
            // then start becomes 4 and "cde" measures 3.
            start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
    }
    return widest;
}
