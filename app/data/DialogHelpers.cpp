/*
 * Splits and checks dotted addresses, and lists serial ports through one scan setting that the
 * whole program shares.
 */
#include "app/data/DialogHelpers.h"

#include "app/data/CellNumber.h"
#include "platform/rtl/SysUtils.h"
#include "platform/serial/Serial.h"

bool Split_IP(const std::string& ip, std::string& part1, std::string& part2, std::string& part3,
              std::string& part4)
{
    // The first part is cut from the trimmed whole; later parts are trimmed one by one as the rest
    // is cut.
    std::string s = Trim(ip);
    std::string* parts[] = {&part1, &part2, &part3};
    for (std::string* part : parts) {
        const size_t dot = s.find('.');
        if (dot == std::string::npos) return false;
        *part = TrimBlanks(s.substr(0, dot));
        s = TrimBlanks(s.substr(dot + 1));
    }
    // Extra dots stay in the fourth part: "1.2.3.4.5" leaves "4.5", which is not a number, so the
    // result is false.
    part4 = s;
    for (const std::string* part : {&part1, &part2, &part3, &part4}) {
        // Text that is not a number becomes 1000, which fails the 0..255 test.
        const int value = CellNumber(*part, 1000);
        if (value < 0 || value > 255) return false;
    }
    return true;
}

namespace {
TSerialScan GPortScan;
}

std::vector<std::string> Enum_COM_Ports() { return SerialListPorts(GPortScan); }

void Set_COM_Port_Scan(const TSerialScan& scan) { GPortScan = scan; }
