#pragma once
// Helpers the compile and the EDS export share for reading project files.
#include "platform/xml/XmlDoc.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The largest project file read: a full project's largest file is under 200 KB, and parsing takes
// about twenty times a file's size in memory.
constexpr int64_t Project_File_Limit = 4 * 1024 * 1024;

// The most attributes an element of a project file may have (namespace declarations counted with them):
// the largest element our editors write has 8.
constexpr int Project_Attribute_Limit = 64;

// Loads a project file into `doc`. A file larger than Project_File_Limit, one with a DOCTYPE (our programs
// never write one), one in an encoding the attribute scan cannot read soundly or one with an element of more
// than Project_Attribute_Limit attributes is refused before it is parsed; the error names the file and the
// reason (and the element's line). Inside a held project folder the file is read there (Project_File_At).
// Whether the file is there at all is asked first with RegularFilePresent (Project_File_Present for the
// compile and the EDS export), the one test of every reader.
void Load_Project_Document(TXmlDocument& doc, const std::string& path);
bool Project_File_Present(const std::string& path);

// Tests: called after each project file is loaded, to change the folder between two reads.
extern std::function<void(const std::string& path)> After_Project_File_Load;

// A project path as error messages show it: control and bidirectional characters escaped (MessageText).
std::string Shown_Path(const std::string& path);

// Loads `path` into the project document and answers its root element. A file that starts with an
// XML declaration or a comment has the same root as one without. Parse errors go to the caller.
TXmlNode Load_Project_File(const std::string& path);

// The attribute of a row; absent for a missing attribute and for a row that is not an element
// (a comment or text inside the root).
std::optional<std::string> Row_Value(const TXmlNode& row, const char* name);

// Integer text (decimal, or hexadecimal after "$", "x" or "0x"), or `def` when absent or not integer text.
int Int_Text(const std::optional<std::string>& text, int def);
