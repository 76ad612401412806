#pragma once
// Helpers several dialogs share: the dotted address check and the list of serial ports.
#include "platform/serial/Serial.h"

#include <string>
#include <vector>

// True exactly when `ip` is four dot-separated integers 0..255 (blanks around the parts allowed).
// The parts hold the trimmed texts reached so far, also when the answer is false.
bool Split_IP(const std::string& ip, std::string& part1, std::string& part2, std::string& part3,
              std::string& part4);

// Serial ports present, by device name ("ttyUSB0", "ttyACM0", "ttyS0") in name order with numbers
// compared as numbers, then the adapters' names in /dev/serial/by-id by absolute path; a port held by
// another program or closed to this user is listed too. The same list the CAN update program offers,
// and both open an entry as it stands.
std::vector<std::string> Enum_COM_Ports();
// Where Enum_COM_Ports looks; tests point it at folders of their own (the default scans the system's).
void Set_COM_Port_Scan(const TSerialScan& scan);
