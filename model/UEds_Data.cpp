// What the EDS file describes beyond its fixed objects: the PDOs and the SDO server objects.
#include "model/ProjectXml.h"
#include "model/UComon.h"
#include "model/UEds.h"
#include "model/USaveBincc.h"

#include <algorithm>

std::vector<SDO_Index> SDO_Index_List;
std::array<PDO_Def, Max_EDS_PDO> RPDO_List;
std::array<PDO_Def, Max_EDS_PDO> TPDO_List;
int32_t Num_RPDO = 0;
int32_t Num_TPDO = 0;

namespace {

// The manufacturer-specific area of the object dictionary, where the SDO server's objects belong.
constexpr uint16_t Manufacturer_First = 0x2000;
constexpr uint16_t Manufacturer_Last = 0x5FFF;

// A value that does not fit its field would describe another object than the converter has.
uint32_t Fit(int value, int bits, const std::string& file, int row, const char* attribute)
{
    const int64_t limit = (int64_t{1} << bits) - 1;
    if (value < 0 || value > limit)
        throw EProjectFileError(Format("\"%s\", row %d: %s %d is out of range (0 to %lld).", Shown_Path(file).c_str(),
                                       row, attribute, value, static_cast<long long>(limit)));
    return static_cast<uint32_t>(value);
}

// Where a value stands, ahead of what is wrong with it: "file", row n: attribute: reason.
std::string Value_Place(const std::string& file, int row, const char* attribute)
{
    return Format("\"%s\", row %d: %s: ", Shown_Path(file).c_str(), row, attribute);
}

// A PDO value as integer text; a missing attribute reads as "", which is none.
int Pdo_Int(const TXmlNode& row, const char* name, const std::string& file, int rowNumber)
{
    const std::string text = Row_Value(row, name).value_or("");
    int value;
    if (!TryStrToInt(text, value))
        throw EConvertError(Value_Place(file, rowNumber, name) + "'" + MessageText(text) +
                            "' is not a valid integer value");
    return value;
}

int32_t Read_PDO_File(const std::string& file, const char* cobAttribute, const char* dimAttribute,
                      std::array<PDO_Def, Max_EDS_PDO>& list)
{
    if (!Project_File_Present(file)) return 0;
    const TXmlNode root = Load_Project_File(file);
    const TXmlNodeList rows = root.ChildElements();
    if (rows.Count() > Max_EDS_PDO)
        throw EProjectFileError(Format("\"%s\" has %d PDOs; an EDS file describes at most %d.",
                                       Shown_Path(file).c_str(), rows.Count(), Max_EDS_PDO));
    for (int i = 0; i < rows.Count(); ++i) {
        const int cob = Pdo_Int(rows[i], cobAttribute, file, i + 1);
        const int dim = Pdo_Int(rows[i], dimAttribute, file, i + 1);
        list[i].COB_ID = Fit(cob, 16, file, i + 1, cobAttribute);
        list[i].Dimension = Fit(dim, 8, file, i + 1, dimAttribute);
    }
    Project_XML().Clear();
    return rows.Count();
}

// The value conversion of the SDO server reader: a missing attribute or a text that is no integer
// cannot become a number.
int Variant_Int(const TXmlNode& row, const char* name, const std::string& file, int rowNumber)
{
    const auto text = Row_Value(row, name);
    if (!text)
        throw EVariantTypeCastError(Value_Place(file, rowNumber, name) +
                                    "Could not convert variant of type (Null) into type (Integer)");
    int value;
    if (!TryStrToInt(*text, value))
        throw EVariantTypeCastError(Value_Place(file, rowNumber, name) +
                                    "Could not convert variant of type (String) into type (Integer)");
    return value;
}

}  // namespace

void Read_PDO_Lists()
{
    // Reset first, so a failure leaves no count of an earlier project behind.
    Num_RPDO = 0;
    Num_TPDO = 0;
    Num_RPDO = Read_PDO_File(Project_File("rpdodef.xml"), "cobid", "dimension", RPDO_List);
    Num_TPDO = Read_PDO_File(Project_File("Transmit_Pdo.xml"), "COB-ID", "Dimension", TPDO_List);
}

int32_t Find_SDO_Index(int32_t Index)
{
    for (size_t i = 0; i < SDO_Index_List.size(); ++i)
        if (SDO_Index_List[i].Index == Index) return static_cast<int32_t>(i);
    return -1;
}

void Read_SDO_Index()
{
    const std::string file = Project_File("sdo_server.xml");
    if (!Project_File_Present(file)) return;
    const TXmlNode root = Load_Project_File(file);
    int row_number = 0;
    for (const TXmlNode& row : root.ChildElements()) {
        ++row_number;
        const int index = Variant_Int(row, "Index", file, row_number);
        const int sub = Variant_Int(row, "SubIndex", file, row_number);
        const int size = Variant_Int(row, "nByte", file, row_number);
        SDO_Sub_Type entry;
        entry.Sub = static_cast<uint8_t>(Fit(sub, 8, file, row_number, "SubIndex"));
        entry.Quantity = static_cast<uint8_t>(Fit(size, 8, file, row_number, "nByte"));
        const auto object_index = static_cast<uint16_t>(Fit(index, 16, file, row_number, "Index"));
        // The file lists these as manufacturer objects, beside the fixed and the PDO objects: an index
        // outside that area would describe one of those a second time.
        if (object_index < Manufacturer_First || object_index > Manufacturer_Last)
            throw EProjectFileError(
                Format("\"%s\", row %d: Index 0x%04X is not a manufacturer object (0x%04X to 0x%04X).",
                       Shown_Path(file).c_str(), row_number, object_index, Manufacturer_First, Manufacturer_Last));

        const int32_t found = Find_SDO_Index(object_index);
        if (found == -1) {
            SDO_Index_List.push_back({object_index, {entry}});
            continue;
        }
        // The first row of an index and sub-index pair gives the size; later ones add nothing.
        std::vector<SDO_Sub_Type>& subs = SDO_Index_List[static_cast<size_t>(found)].Sub_Indexs;
        if (std::none_of(subs.begin(), subs.end(), [&](const SDO_Sub_Type& s) { return s.Sub == entry.Sub; }))
            subs.push_back(entry);
    }
}

void Sort_Sub_Indexs()
{
    for (SDO_Index& object : SDO_Index_List)
        std::stable_sort(object.Sub_Indexs.begin(), object.Sub_Indexs.end(),
                         [](const SDO_Sub_Type& a, const SDO_Sub_Type& b) { return a.Sub < b.Sub; });
}
