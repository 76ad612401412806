/*
 * Loads project files into a document and reads integer and attribute values from their rows.
 * Load_Project_Document finds the file inside the held project folder, loads it with the
 * file-size, DOCTYPE and attribute limits, and then calls the test hook. Load_Project_File does
 * the same into the shared Project_XML document.
 */
#include "model/ProjectXml.h"

#include "model/UComon.h"
#include "platform/rtl/SysUtils.h"

std::function<void(const std::string& path)> After_Project_File_Load;

void Load_Project_Document(TXmlDocument& doc, const std::string& path)
{
    const TFileAt file = Project_File_At(path);
    doc.LoadFromFile(file,
                     {.MaxBytes = Project_File_Limit, .RefuseDoctype = true, .MaxAttributes = Project_Attribute_Limit});
    // Runs only once LoadFromFile has returned, and is given the path spelling the reader actually
    // used.
    if (After_Project_File_Load) After_Project_File_Load(file.Shown);
}

bool Project_File_Present(const std::string& path) { return RegularFilePresent(Project_File_At(path)); }

std::string Shown_Path(const std::string& path) { return MessageText(path, MessagePathChars); }

TXmlNode Load_Project_File(const std::string& path)
{
    TXmlDocument& xml = Project_XML();
    Load_Project_Document(xml, path);
    // The document element, not the first node: tools other than our editors put a declaration
    // or a comment in front of it.
    return xml.DocumentElement();
}

std::optional<std::string> Row_Value(const TXmlNode& row, const char* name)
{
    if (row.IsNull() || !row.IsElement()) return std::nullopt;
    return row.Attribute(name);
}

int Int_Text(const std::optional<std::string>& text, int def)
{
    int value;
    // An absent attribute or text like "abc" yields def. Text like "12" yields 12.
    if (!text || !TryStrToInt(*text, value)) return def;
    return value;
}
