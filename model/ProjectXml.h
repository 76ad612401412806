#pragma once
// Helpers the compile and the EDS export share for reading project files.
#include "platform/xml/XmlDoc.h"

#include <optional>
#include <string>

// Loads `path` into the project document and answers its root element. A file that starts with an
// XML declaration or a comment has the same root as one without. Parse errors go to the caller.
TXmlNode Load_Project_File(const std::string& path);

// The attribute of a row; absent for a missing attribute and for a row that is not an element
// (a comment or text inside the root).
std::optional<std::string> Row_Value(const TXmlNode& row, const char* name);

// Integer text (decimal, or hexadecimal after "$", "x" or "0x"), or `def` when absent or not integer text.
int Int_Text(const std::optional<std::string>& text, int def);
