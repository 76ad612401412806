// Spreadsheet files as the grid reads them: the sheet list, the active sheet and a named one. Legacy .xls files go
// to a program apart (one process each, far too slow here): its own parts have targets of their own, legacy_scan
// and legacy_reply.
#include "fuzz/FuzzSupport.h"
#include "grid/office/OfficeDocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file = Fuzz_Dir() + "/book.xlsx";
    if (size >= 4 && data[0] == 0xD0 && data[1] == 0xCF && data[2] == 0x11 && data[3] == 0xE0) return 0;
    Put_File(file, Input_Text(data, size));
    // Faults of the file are reported as exceptions of the reader; nothing else may escape.
    try {
        office::ListSheets(file);
    } catch (const std::runtime_error&) {
    }
    for (const char* sheet : {"", "Sheet1"}) {
        try {
            office::ReadSheet(file, sheet);
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
