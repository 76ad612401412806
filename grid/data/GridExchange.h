#pragma once
// Shared types of the grid's exchange formats (grid stream, text files, CSV and the others).
#include "platform/rtl/Streams.h"

// What ExportNotification reports: an export starts, moves to the next row, or is done. A copy to the clipboard
// and printing report each row as a row of the whole grid (NewRow) or of a part of it (SelRow).
enum TGridExportState { esExportStart, esExportNextRow, esExportDone, esExportNewRow, esExportSelRow };

// What ImportNotification reports: a paste starts, reaches a row (of a whole-grid paste or of a paste into the
// selection), or is done.
enum TGridImportState { isImportStart, isImportNewRow, isImportSelRow, isImportDone };
