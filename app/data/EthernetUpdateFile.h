#pragma once
// Ethernet_Update.xml, the job the outside Ethernet updater runs: the device's address and ports, its protection
// word and the operations, one per file written to the device. Both Ethernet update dialogs write it.
#include "platform/xml/XmlDoc.h"

#include <string>

// The job's root with the device's address, its ports and its protection word; the caller adds "Operations".
TXmlNode Ethernet_Update_Root(TXmlDocument& doc, const std::string& ipAddress, const char* protection);

// Whether an operation carries the block of an internal-data write, switched off: the TCP dialog's jobs do.
enum class TInternalDataWrite { Without, Switched_Off };

// One operation: `file` written at `start` into bank `bank` ("1" firmware, "2" configuration), read back when
// readBack, the checksum written at `addressCss` when writeCss is "1", the application started after it when
// goToApp.
void Add_Operation(TXmlNode operations, const std::string& file, const char* start, const char* bank, bool readBack,
                   const char* writeCss, const char* addressCss, bool goToApp, TInternalDataWrite internalData);
