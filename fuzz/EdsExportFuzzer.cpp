// The EDS export of a project folder: the input packs the project files (see Split_Project); the
// first byte picks the object layout.
#include "fuzz/FuzzSupport.h"
#include "model/UComon.h"
#include "model/UEds.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// A section header twice would give one object two descriptions: the file must name each once.
void Check_Sections(const std::string& text)
{
    std::set<std::string> headers;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (!line.empty() && line[0] == '[' && !headers.insert(line).second) {
            std::fprintf(stderr, "FAULT: section %s written twice\n", line.c_str());
            std::abort();
        }
        start = end + 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        Project_Dir = Fuzz_Dir() + "/project";
        Set_Files();
        EDS_Clock = [] { return EncodeDate(2024, 5, 6) + EncodeTime(9, 30, 0, 0); };
        return true;
    }();
    (void)ready;
    const std::string input = Input_Text(data, size);
    Write_Project(Project_Dir, input);
    const std::string out = Fuzz_Dir() + "/out.eds";
    try {
        Write_EDS_File(out, !input.empty() && (input[0] & 1) ? 1 : 0);
        if (Num_RPDO < 0 || Num_RPDO > Max_EDS_PDO || Num_TPDO < 0 || Num_TPDO > Max_EDS_PDO) __builtin_trap();
        for (const SDO_Index& object : SDO_Index_List)
            if (object.Sub_Indexs.empty()) __builtin_trap();
        Check_Sections(ReadFileBytes(out));
    } catch (const Exception&) {
    }
    return 0;
}
