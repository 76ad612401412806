// The legacy spreadsheet reader: opens an .xls file with libfreexl and writes its sheet names or one sheet's cells
// in the format of LegacySheetFormat.h. It runs as a process of its own under CPU-time and data-size limits, so a
// damaged file that upsets the library costs this process, never the program that asked.
#include "BiffScan.h"
#include "grid/office/LegacySheetFormat.h"

#include <freexl.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

// Leaks of the library on a damaged file do not matter in a process that ends right away.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:abort_on_error=1"; }

namespace {

using namespace office::detail;

std::string gOut;

void U32(uint32_t v)
{
    for (int i = 0; i < 4; ++i) gOut += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Bytes(const char* s)
{
    std::string t = s ? s : "";
    if (t.size() > LegacyMaxText) t.resize(LegacyMaxText);
    U32(static_cast<uint32_t>(t.size()));
    gOut += t;
}

// The data limit counts from what the process already maps (a sanitizer's shadow memory among it).
void Limit()
{
    rlimit cpu{20, 21};
    setrlimit(RLIMIT_CPU, &cpu);
    unsigned long dataKb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmData:", 0) == 0) dataKb = std::strtoul(line.c_str() + 7, nullptr, 10);
    rlim_t data = static_cast<rlim_t>(dataKb) * 1024 + (rlim_t{1} << 30);
    rlimit mem{data, data};
    setrlimit(RLIMIT_DATA, &mem);
}

void Number(uint32_t r, uint32_t c, double number)
{
    gOut += 'N';
    U32(r);
    U32(c);
    uint64_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    for (int i = 0; i < 8; ++i) gOut += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void Text(char tag, uint32_t r, uint32_t c, const char* text)
{
    gOut += tag;
    U32(r);
    U32(c);
    Bytes(text);
}

void Scanned(uint32_t r, uint32_t c, const BiffValue& v)
{
    if (v.kind == BiffValue::Number) Number(r, c, v.number);
    else Text('T', r, c, v.text.c_str());
}

int Fail(const void* handle)
{
    if (handle) freexl_close(handle);
    return 3;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    Limit();
    const std::string request = argv[1];
    const void* h = nullptr;
    if (freexl_open(argv[2], &h) != FREEXL_OK) return Fail(h);
    gOut.append(LegacySignature, LegacySignatureSize);
    unsigned int count = 0;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) return Fail(h);
    if (request == "sheets") {
        for (unsigned int i = 0; i < count && i < 65535; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &name) != FREEXL_OK) return Fail(h);
            gOut += 'S';
            Bytes(name);
        }
    } else if (request == "cells" && argc >= 4) {
        const unsigned long index = std::strtoul(argv[3], nullptr, 10);
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (index >= count || freexl_select_active_worksheet(h, static_cast<unsigned short>(index)) != FREEXL_OK ||
            freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK)
            return Fail(h);
        // Formula results and booleans, which the library leaves out or gives as numbers.
        const char* name = nullptr;
        if (freexl_get_worksheet_name(h, static_cast<unsigned short>(index), &name) != FREEXL_OK) return Fail(h);
        auto scanned = ScanFormulasAndBooleans(argv[2], name ? name : "");
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                if (auto s = scanned.find({r, c}); s != scanned.end()) {
                    Scanned(r, c, s->second);
                    scanned.erase(s);
                    continue;
                }
                FreeXL_CellValue v;
                if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) return Fail(h);
                switch (v.type) {
                case FREEXL_CELL_NULL: break;
                case FREEXL_CELL_INT: Number(r, c, v.value.int_value); break;
                case FREEXL_CELL_DOUBLE: Number(r, c, v.value.double_value); break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: Text('D', r, c, v.value.text_value); break;
                default: Text('T', r, c, v.value.text_value); break;
                }
            }
        }
        for (const auto& [rc, v] : scanned) Scanned(rc.first, rc.second, v);
    } else {
        return Fail(h);
    }
    freexl_close(h);
    gOut += 'Z';
    return std::fwrite(gOut.data(), 1, gOut.size(), stdout) == gOut.size() && std::fflush(stdout) == 0 ? 0 : 3;
}
