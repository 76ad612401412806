// The legacy reader program's own scan of a workbook file for formula results and booleans.
#include "fuzz/FuzzSupport.h"
#include "grid/office/xls_reader/BiffScan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file = Fuzz_Dir() + "/book.xls";
    Put_File(file, Input_Text(data, size));
    for (const char* sheet : {"Values", "Sheet1", ""}) ScanFormulasAndBooleans(file, sheet);
    return 0;
}
