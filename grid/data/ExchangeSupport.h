#pragma once
// Helpers the grid's exchange files share (grid/data/ZozIvorovOdor_Exchange*.cpp); not part of the grid's interface.
#include "grid/data/GridEvents.h"
#include "platform/ui/Messages.h"

#include <cstdint>

// OnFileProgress, fired only when the percentage differs from the last one.
class TProgressReporter {
public:
    TProgressReporter(TObject* Sender, const TGridProgressEvent& Event) : FSender(Sender), FEvent(Event) {}
    bool Active() const { return static_cast<bool>(FEvent); }
    void Report(double percent)
    {
        if (!FEvent) return;
        const auto p = static_cast<int16_t>(static_cast<int>(percent));
        if (p == FLast) return;
        FLast = p;
        FEvent(FSender, p);
    }

private:
    TObject* FSender;
    const TGridProgressEvent& FEvent;
    int FLast = INT32_MIN;
};

// The stream's writer ID: the window folded into 32 bits, compared only with the reader's own.
inline int32_t GridStreamID(HWND window)
{
    const auto v = reinterpret_cast<uintptr_t>(window);
    return static_cast<int32_t>(static_cast<uint32_t>(v) ^ static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
}

#include "platform/rtl/FolderFiles.h"

#include <string>
#include <vector>

class TStringList;
class TZozIvorovOdor;

// The largest grids an import makes, the limits of the common spreadsheet programs: a file that asks for more is
// refused (or its extra columns dropped) instead of exhausting memory.
constexpr int MaxImportCols = 16384;
constexpr int MaxImportRows = 1048576;

// The largest file an import reads whole.
constexpr int64_t MaxImportFile = int64_t{1} << 30;
// A file named by the user or by data, read whole by an import through the one open that judges it and checks
// MaxImportFile, and no further than that bound: a file swapped or grown after it was judged is never read past
// it. A folder, FIFO, device or dangling link raises EFileRefused before anything opens it (a FIFO would hang the
// window), a file past the bound EFileTooLarge, a missing or unreadable one EFOpenError, each naming the file.
std::string ReadImportFile(const std::string& FileName);
// The same file as lines, decoded as TStringList::LoadFromFile decodes them.
void LoadImportLines(TStringList& lines, const std::string& FileName);
// The same, for an export that appends to the file: `read` gets the file read as it was then, for
// WriteExportFile.
void LoadImportLines(TStringList& lines, const std::string& FileName, TFileVersion& read);
// An export's bytes put in FileName's place whole (WriteFileAtomic). An append's, given the file it read (`read`, {}
// where it read none), only over that very file (WriteFileOverRead): a change made to it since is never dropped,
// the export fails naming the file instead.
void WriteExportFile(const std::string& FileName, const std::string& bytes, TFileVersion* read = nullptr);

// A number read the way the platform's Val reads one: leading blanks, an optional sign, decimal digits or
// hexadecimal after "$" or "0x", up to the first character that does not belong; 0 when none. Clamped to int.
int ValInt(const std::string& text);

// The real columns an export writes, left to right: with SaveHiddenCells every column of the save range and the
// hidden ones, otherwise the shown columns of the save range mapped to the columns that hold their data.
std::vector<int> ExportColumns(TZozIvorovOdor& grid);

// Characters, not bytes, of a UTF-8 text, and the text as characters and back.

// The width of the longest line of a column's saved texts over all rows: every line when Multilinecells, else the
// first one; lines end at CR.
int MaxColumnTextLength(TZozIvorovOdor& grid, int realCol);

// Rows for a paste or a drop that runs on past the last data row: `count` new rows above the footer rows, which
// keep their texts and their place at the bottom; without footer rows the grid grows at its end.
void GrowDataRows(TZozIvorovOdor& grid, int count);
