// Spreadsheet files as the grid reads them: the sheet list, the active sheet and a named one. Legacy .xls inputs
// go to the reader program of this build.
#include "fuzz/FuzzSupport.h"
#include "grid/office/OfficeDocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file = Fuzz_Dir() + "/book.xlsx";
    static const bool reader = (office::SetLegacyReaderPath(CORVANE_XLS_READER), true);
    (void)reader;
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
