#pragma once
// Helpers several dialogs share: the dotted address check and the list of serial ports.
#include <string>
#include <vector>

// True exactly when `ip` is four dot-separated integers 0..255 (blanks around the parts allowed).
// The parts hold the trimmed texts reached so far, also when the answer is false.
bool Split_IP(const std::string& ip, std::string& part1, std::string& part2, std::string& part3,
              std::string& part4);

// Serial ports present, by device name ("ttyUSB0", "ttyACM0", "ttyS0"), in name order with numbers
// compared as numbers. A port is present when its device can be opened or is held by another
// program.
std::vector<std::string> Enum_COM_Ports();
// The same scan over other folders: `classDir` lists the tty devices (entries with a "device" link
// are hardware ports), `devDir` holds their device nodes.
std::vector<std::string> Enum_COM_Ports(const std::string& classDir, const std::string& devDir);
