#pragma once
// Shared types of the grid's exchange formats (grid stream, text files, CSV and the others).
#include "platform/rtl/Streams.h"

// What ExportNotification reports: an export starts, moves to the next row, or is done.
enum TGridExportState { esExportStart, esExportNextRow, esExportDone };
