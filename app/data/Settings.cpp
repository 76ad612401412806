#include "app/data/Settings.h"

#include "app/data/TableFile.h"
#include "model/UComon.h"

#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDoc.h"

namespace {

// The text of root/group/value, or nothing when any step is missing or the value holds no text.
std::optional<std::string> Value(const TXmlNode& root, const char* group, const char* value)
{
    const TXmlNode node = root.FindChild(group).FindChild(value);
    if (node.IsNull()) return std::nullopt;
    return Element_Text(node);
}

bool Flag(const TXmlNode& root, const char* value)
{
    return Value(root, "lastinternet", value).value_or("0") == "1";
}

// The settings were always written without a declaration; one ahead of the root makes the
// document's first node something other than the settings, as a comment there does.
bool StartsWithDeclaration(const std::string& bytes)
{
    size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) <= ' ') ++i;
    return bytes.compare(i, 5, "<?xml") == 0;
}

// The project name and the language name become one part of a path (a folder under PROJECTS, a file under
// LANGUAGE); a separator or a dot name would reach outside those folders, so such a value counts as unreadable.
std::optional<std::string> Path_Part(std::optional<std::string> text)
{
    if (!text || *text == "." || *text == "..") return std::nullopt;
    for (const unsigned char c : *text)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return std::nullopt;
    return text;
}

}  // namespace

TSettings Read_Settings(const std::string& fileName)
{
    TSettings s;
    if (!FileExists(fileName)) return s;
    TXmlDocument doc;
    try {
        const std::string bytes = ReadFileBytes(fileName, Settings_File_Limit);
        if (StartsWithDeclaration(bytes)) return s;
        doc.LoadFromString(bytes);
    } catch (const Exception&) {
        return s;  // unreadable or not well-formed: as if there were no settings yet
    }
    const TXmlNode root = doc.ChildNodes().First();
    s.Project_Name = Path_Part(Value(root, "lastproj", "projectname")).value_or("");
    s.Last_IP = Value(root, "lastipadd", "ipaddress").value_or("192.168.2.205");
    s.Language_Name = Path_Part(Value(root, "lastlang", "language")).value_or("English");
    s.Opt_Internet = Flag(root, "enable_internet");
    s.Opt_Update = Flag(root, "enable_update");
    s.Opt_Jump_Field_Tables = Flag(root, "enable_jump_field_tables");
    s.Opt_Double_Click_Auto_Size = Flag(root, "Double_Click_Auto_Size");
    return s;
}

void Save_Setting(const std::string& fileName, const TSettings& settings)
{
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocument("Conf_Settings");
    root.AddChild("lastproj").AddChild("projectname").SetText(settings.Project_Name);
    root.AddChild("lastipadd").AddChild("ipaddress").SetText(settings.Last_IP);
    root.AddChild("lastlang").AddChild("language").SetText(settings.Language_Name);
    TXmlNode options = root.AddChild("lastinternet");
    options.AddChild("enable_internet").SetText(settings.Opt_Internet ? "1" : "0");
    options.AddChild("enable_update").SetText(settings.Opt_Update ? "1" : "0");
    options.AddChild("enable_jump_field_tables").SetText(settings.Opt_Jump_Field_Tables ? "1" : "0");
    options.AddChild("Double_Click_Auto_Size").SetText(settings.Opt_Double_Click_Auto_Size ? "1" : "0");
    doc.SaveToFile(fileName);
}

void Read_Setting()
{
    const TSettings s = Read_Settings(Exe_Dir + "/Tessaran.xml");
    Project_Name = s.Project_Name;
    Last_IP = s.Last_IP;
    Language_Name = s.Language_Name;
    Opt_Internet = s.Opt_Internet;
    Opt_Update = s.Opt_Update;
    Opt_Jump_Field_Tables = s.Opt_Jump_Field_Tables;
    Opt_Double_Click_Auto_Size = s.Opt_Double_Click_Auto_Size;
}

void Save_Setting()
{
    TSettings s;
    s.Project_Name = Project_Name;
    s.Last_IP = Last_IP;
    s.Language_Name = Language_Name;
    s.Opt_Internet = Opt_Internet;
    s.Opt_Update = Opt_Update;
    s.Opt_Jump_Field_Tables = Opt_Jump_Field_Tables;
    s.Opt_Double_Click_Auto_Size = Opt_Double_Click_Auto_Size;
    Save_Setting(Exe_Dir + "/Tessaran.xml", s);
}
