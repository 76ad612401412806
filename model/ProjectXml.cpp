#include "model/ProjectXml.h"

#include "model/UComon.h"
#include "platform/rtl/SysUtils.h"

void Load_Project_Document(TXmlDocument& doc, const std::string& path)
{
    doc.LoadFromFile(path,
                     {.MaxBytes = Project_File_Limit, .RefuseDoctype = true, .MaxAttributes = Project_Attribute_Limit});
}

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

bool Y_Flag(const std::string& text) { return UpperCase(text) == "Y"; }

int Int_Text(const std::optional<std::string>& text, int def)
{
    int value;
    if (!text || !TryStrToInt(*text, value)) return def;
    return value;
}
