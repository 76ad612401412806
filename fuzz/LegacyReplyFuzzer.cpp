// The legacy spreadsheet reader's answer as the grid reads it from the pipe: sheet names and cells.
#include "fuzz/FuzzSupport.h"
#include "grid/office/OfficeDocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    // A reply out of its format is a FormatError; nothing else may escape.
    try {
        office::DecodeLegacySheetNames(reply);
    } catch (const office::FormatError&) {
    }
    try {
        office::DecodeLegacyCells(reply);
    } catch (const office::FormatError&) {
    }
    return 0;
}
