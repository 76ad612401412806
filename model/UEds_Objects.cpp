// The application objects the PDOs map, and the manufacturer objects of the SDO server table.
#include "model/EdsLines.h"
#include "model/UEds.h"

#include <algorithm>

namespace {

// Names of the data bytes, by PDO number 1 to 16; the receive ones run j, k, i at 8 to 10.
const char* const Receive_Prefixes[Max_EDS_PDO] = {"b", "c", "d", "e", "f", "g", "h", "j",
                                                   "k", "i", "aa", "ab", "ac", "ad", "ae", "af"};
// Indexed by k, the zero-based PDO number, so PDO 1 uses entry 0.
const char* const Transmit_Prefixes[Max_EDS_PDO] = {"l", "m", "n", "o", "p", "q", "r", "s",
                                                    "t", "u", "ca", "cb", "cc", "cd", "ce", "cf"};

// Writes the array object that mapping record k points at. The index formula repeats
// Application_Index and must stay equal to it. Receive bytes are "rww", transmit bytes are "rwr",
// and each byte may be mapped.
void Write_Application_Object(TStringList& lines, bool receive, int k, uint32_t dimension, int32_t Type_EDS)
{
    const uint32_t index = (Type_EDS == 0 ? 0x6000u : 0x7000u) + (receive ? 0u : 0x50u) + static_cast<uint32_t>(k);
    const std::string header = Format("%04X", index);
    const int number = k + 1;
    const char* access = receive ? "rww" : "rwr";
    Add_Section(lines, header, {{"SubNumber", IntToStr(dimension + 1)},
                                {"ParameterName", (receive ? "RPDO" : "TPDO") + IntToStr(number)},
                                {"ObjectType", "0x08"}});
    // The first two receive PDOs' entry counts are read-only.
    const bool count_read_only = receive && number <= 2;
    Add_Section(lines, header + "sub0", {{"ParameterName", "Number of Entries"}, {"ObjectType", "0x07"},
                                         {"DataType", "0x0005"}, {"AccessType", count_read_only ? "ro" : "rw"},
                                         {"DefaultValue", "0x" + IntToStr(dimension)}, {"PDOMapping", "0"}});
    // The byte names are the prefix plus j: receive k=7 (PDO 8) with j=2 gives "j2". Entries stop
    // at 8, as in the mapping record.
    const char* prefix = (receive ? Receive_Prefixes : Transmit_Prefixes)[k];
    for (uint32_t j = 1; j <= std::min<uint32_t>(dimension, 8); ++j)
        Add_Section(lines, header + "sub" + IntToStr(j),
                    {{"ParameterName", prefix + IntToStr(j)}, {"ObjectType", "0x07"}, {"DataType", "0x0005"},
                     {"AccessType", access}, {"DefaultValue", "0x0"}, {"PDOMapping", "1"}});
}

// The four texts an EDS entry needs for one variable size.
struct TSize_Class {
    const char* DataType;
    const char* LowLimit;
    const char* HighLimit;
    const char* DefaultValue;
};

// 1 byte gives an 8-bit unsigned type and 2 bytes a 16-bit one; any other quantity, 0, 3 and 4
// included, falls to the 32-bit type and limits.
TSize_Class Size_Class(uint8_t quantity)
{
    switch (quantity) {
    case 1: return {"0x0005", "0x00", "0xFF", "0x00"};
    case 2: return {"0x0006", "0x0000", "0xFFFF", "0x0000"};
    default: return {"0x0007", "0x00000000", "0xFFFFFFFF", "0x00000000"};
    }
}

}  // namespace

// Counts and dimensions come from Read_PDO_Lists; receive objects are written first, matching the
// order of the optional object list.
void Write_Application_Objects(TStringList& EDS_Lines, int32_t Type_EDS)
{
    for (int k = 0; k < Num_RPDO; ++k) Write_Application_Object(EDS_Lines, true, k, RPDO_List[k].Dimension, Type_EDS);
    for (int k = 0; k < Num_TPDO; ++k) Write_Application_Object(EDS_Lines, false, k, TPDO_List[k].Dimension, Type_EDS);
}

// Relies on Sort_Sub_Indexs having run and on each object holding at least one sub-index, which
// Read_SDO_Index gives by creating each object with its first row.
void Write_Manufacturer_Objects(TStringList& EDS_Lines)
{
    for (const SDO_Index& object : SDO_Index_List) {
        const std::string header = Format("%04X", object.Index);
        const std::vector<SDO_Sub_Type>& subs = object.Sub_Indexs;
        // Sub-index 0 is made up when the project has none: it tells the largest sub-index.
        const bool generated_sub0 = subs.front().Sub != 0;
        // Sub-indexes 1, 2 and 5 give SubNumber 4 and a made-up sub0 with "0x05". A project sub0
        // is instead written as an ordinary application variable.
        const size_t sub_number = subs.size() + (generated_sub0 ? 1 : 0);
        Add_Section(EDS_Lines, header, {{"SubNumber", IntToStr(static_cast<int64_t>(sub_number))},
                                        {"ParameterName", "App Vars"}, {"ObjectType", "0x9"}});
        if (generated_sub0)
            Add_Section(EDS_Lines, header + "sub0",
                        {{"ParameterName", "Largest Sub-Index supported"}, {"ObjectType", "0x7"},
                         {"DataType", "0x0005"}, {"AccessType", "ro"},
                         {"DefaultValue", Format("0x%02X", subs.back().Sub)}, {"PDOMapping", "0"}});
        for (const SDO_Sub_Type& sub : subs) {
            const TSize_Class size = Size_Class(sub.Quantity);
            // Section names use hex, so sub-index 10 of object 0x2000 becomes "2000subA".
            Add_Section(EDS_Lines, header + "sub" + Format("%X", sub.Sub),
                        {{"ParameterName", "Application Variable"}, {"ObjectType", "0x7"},
                         {"DataType", size.DataType}, {"AccessType", sub.Readonly ? "ro" : "rw"},
                         {"LowLimit", size.LowLimit}, {"HighLimit", size.HighLimit},
                         {"DefaultValue", size.DefaultValue}, {"PDOMapping", "0"}});
        }
    }
    // A single empty line ends the file, also when no SDO object was read.
    EDS_Lines.Add("");
}
