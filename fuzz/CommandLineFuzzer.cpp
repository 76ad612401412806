// Drellup's command line: the input's NUL-separated parts are the arguments. Besides the parse,
// what the automatic run derives from them before it touches a device: the rate's check and the
// refused value as the messages quote it, the port's device path, the search rate and its name,
// the read-back names beside the files.
#include "canupdate/UpdateCore.h"
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/SysUtils.h"
#include "platform/serial/Serial.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = Input_Text(data, size);
    std::vector<std::string> args;
    size_t start = 0;
    while (start <= input.size() && args.size() < 32) {
        const size_t end = input.find('\0', start);
        args.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (input.empty()) args.clear();

    const TCommandLine line = ParseCommandLine(args);
    if (line.PCount != static_cast<int>(args.size())) __builtin_trap();
    if (line.PRFirm && !line.PFirm) __builtin_trap();
    if (line.PRProj && !line.PProj) __builtin_trap();
    // A refused rate is quoted in the messages cut and with its control characters escaped.
    ValidRateIndex(line.CAN_Baud);
    size_t characters = 0;
    for (const char c : ShownArgument(line.CAN_Baud_Text, 40)) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    if (characters > 2 + 6 * 40 + 3) __builtin_trap();  // quotes, 40 characters each shown as at most 6 (\u202E), "..."
    SerialDevicePath(line.Com_Port);
    STR_Baudrate(SearchRateIndex(line.CAN_Baud));
    SearchRate(line.CAN_Baud);
    ExtractFilePath(line.Firm_File);
    ChangeFileExt(ExtractFileName(line.Firm_File), "");
    ExtractFilePath(line.Proj_File);
    return 0;
}
