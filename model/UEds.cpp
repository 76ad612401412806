// The EDS file: fixed device information, communication objects and the PDO parameters.
#include "model/UEds.h"

#include "model/EdsLines.h"
#include "model/UComon.h"

#include <algorithm>

// The default reads the system clock on each call; Write_EDS_File calls it once per file, so
// replacing it changes both the stamped time and the stamped date.
std::function<TDateTime()> EDS_Clock = [] { return Now(); };

namespace {

std::string Hex4(uint32_t value) { return Format("%04X", value); }

// Index of the application object that PDO k maps: 0x6000 for Type_EDS 0 or 0x7000 for any other
// value, plus 0x50 for a transmit PDO, plus k. Receive k=2 with Type_EDS 0 gives 0x6002, and
// transmit k=2 with Type_EDS 1 gives 0x7052. Write_Application_Object computes the same index on
// its own, so the two must change together or the mapping entries would name objects the file
// never defines.
uint32_t Application_Index(bool receive, int k, int32_t Type_EDS)
{
    const uint32_t base = Type_EDS == 0 ? 0x6000 : 0x7000;
    return base + (receive ? 0 : 0x50) + static_cast<uint32_t>(k);
}

// Creation and modification stamps get the same time and date text; the empty line separates the
// section from the next.
void Write_File_Info(TStringList& lines, const std::string& time, const std::string& date)
{
    lines.Add("[FileInfo]");
    lines.Add("FileName=CANopen_Modbus_Slave.eds");
    lines.Add("FileVersion=1");
    lines.Add("FileRevision=0");
    lines.Add("EDSVersion=4.0");
    lines.Add("Description=Converter CANopen / Modbus Slave");
    lines.Add("CreationTime=" + time);
    lines.Add("CreationDate=" + date);
    lines.Add("CreatedBy=Quorvel");
    lines.Add("ModificationTime=" + time);
    lines.Add("ModificationDate=" + date);
    lines.Add("ModifiedBy=Quorvel");
    lines.Add("");
}

// Only the PDO counts vary here, taken from Num_RPDO and Num_TPDO, so Read_PDO_Lists must have run
// first.
void Write_Device_Info(TStringList& lines)
{
    for (const char* line : {"[DeviceInfo]", "VendorName=Quorvel", "VendorNumber=0",
                             "ProductName=Converter CANopen / Modbus Slave", "ProductNumber=937",
                             "RevisionNumber=0x0", "OrderCode=0937/1", "BaudRate_10=1", "BaudRate_20=1",
                             "BaudRate_50=1", "BaudRate_125=1", "BaudRate_250=1", "BaudRate_500=1",
                             "BaudRate_800=0", "BaudRate_1000=1", "DynamicChannelsSupported=0",
                             "GroupMessaging=0", "LSS_Supported=0", "Granularity=0", "SimpleBootUpSlave=1",
                             "SimpleBootUpMaster=0"})
        lines.Add(line);
    lines.Add("NrOfRXPDO=" + IntToStr(Num_RPDO));
    lines.Add("NrOfTXPDO=" + IntToStr(Num_TPDO));
    lines.Add("");
    for (const char* line : {"[Comments]", "Lines=0", ""}) lines.Add(line);
    lines.Add("[DummyUsage]");
    for (int i = 1; i <= 7; ++i) lines.Add(Format("Dummy%04d=0", i));
    lines.Add("");
    for (const char* line : {"[MandatoryObjects]", "SupportedObjects=3", "1=0x1000", "2=0x1001", "3=0x1018", ""})
        lines.Add(line);
}

// Lists each object the file later defines, in the same grouping: the three fixed optional
// objects, then for each PDO its communication record, mapping record and application object. With
// Num_RPDO 2 and Num_TPDO 1 the list holds 3 + 2 + 2 + 1 + 1 + 2 + 1 = 12 entries, numbered 1 to
// 12.
void Write_Object_Lists(TStringList& lines, int32_t Type_EDS)
{
    std::vector<uint32_t> optional = {0x1008, 0x1017, 0x1280};
    for (int k = 0; k < Num_RPDO; ++k) optional.push_back(0x1400 + k);
    for (int k = 0; k < Num_RPDO; ++k) optional.push_back(0x1600 + k);
    for (int k = 0; k < Num_TPDO; ++k) optional.push_back(0x1800 + k);
    for (int k = 0; k < Num_TPDO; ++k) optional.push_back(0x1A00 + k);
    for (int k = 0; k < Num_RPDO; ++k) optional.push_back(Application_Index(true, k, Type_EDS));
    for (int k = 0; k < Num_TPDO; ++k) optional.push_back(Application_Index(false, k, Type_EDS));
    lines.Add("[OptionalObjects]");
    lines.Add("SupportedObjects=" + IntToStr(static_cast<int64_t>(optional.size())));
    // Numbers start at 1 in list order, so with at least one receive PDO entry 4 reads "4=0x1400".
    for (size_t n = 0; n < optional.size(); ++n) lines.Add(IntToStr(static_cast<int64_t>(n + 1)) + "=0x" + Hex4(optional[n]));
    lines.Add("");

    lines.Add("[ManufacturerObjects]");
    // SDO_Index_List keeps the order in which indexes first appear in sdo_server.xml, not index
    // order; Write_Manufacturer_Objects walks the same list, so this list and those sections stay
    // in step.
    lines.Add("SupportedObjects=" + IntToStr(static_cast<int64_t>(SDO_Index_List.size())));
    for (size_t n = 0; n < SDO_Index_List.size(); ++n)
        lines.Add(IntToStr(static_cast<int64_t>(n + 1)) + "=0x" + Hex4(SDO_Index_List[n].Index));
    lines.Add("");
}

// A record's SubNumber counts its sub0 too: five for 1018 is sub0 plus four identity entries, and
// four for 1280 is sub0 plus three.
void Write_Fixed_Objects(TStringList& lines)
{
    Add_Section(lines, "1000", {{"ParameterName", "Device Type"}, {"ObjectType", "0x07"}, {"DataType", "0x0007"},
                                {"AccessType", "const"}, {"DefaultValue", "0x00020191"}, {"PDOMapping", "0"}});
    Add_Section(lines, "1001", {{"ParameterName", "Error Register"}, {"ObjectType", "0x07"}, {"DataType", "0x0005"},
                                {"AccessType", "ro"}, {"DefaultValue", "0x00"}, {"PDOMapping", "0"}});
    Add_Section(lines, "1008", {{"ParameterName", "Manufacturer Device Name"}, {"ObjectType", "0x07"},
                                {"DataType", "0x0009"}, {"AccessType", "const"}, {"DefaultValue", "s1"},
                                {"PDOMapping", "0"}});
    Add_Section(lines, "1017", {{"ParameterName", "Producer Heartbeat Time"}, {"ObjectType", "0x07"},
                                {"DataType", "0x0006"}, {"AccessType", "rw"}, {"DefaultValue", "0x000003E8"},
                                {"PDOMapping", "0"}});
    Add_Section(lines, "1018", {{"SubNumber", "5"}, {"ParameterName", "Identity Object"}, {"ObjectType", "0x09"}});
    Add_Section(lines, "1018sub0", {{"ParameterName", "number of entries"}, {"ObjectType", "0x07"},
                                    {"DataType", "0x0005"}, {"AccessType", "ro"}, {"DefaultValue", "0x4"},
                                    {"PDOMapping", "0"}});
    const char* identity[4] = {"Vendor Id", "Product Code", "Revision number", "Serial number"};
    for (int i = 0; i < 4; ++i)
        Add_Section(lines, Format("1018sub%d", i + 1), {{"ParameterName", identity[i]}, {"ObjectType", "0x07"},
                                                        {"DataType", "0x0007"}, {"AccessType", "ro"},
                                                        {"PDOMapping", "0"}});
    Add_Section(lines, "1280", {{"SubNumber", "4"}, {"ParameterName", "Client SDO Parameter 1"},
                                {"ObjectType", "0x09"}});
    Add_Section(lines, "1280sub0", {{"ParameterName", "Number of Entries"}, {"ObjectType", "0x07"},
                                    {"DataType", "0x0005"}, {"AccessType", "ro"}, {"DefaultValue", "0x03"},
                                    {"PDOMapping", "0"}});
    Add_Section(lines, "1280sub1", {{"ParameterName", "COB-ID Client -> Server"}, {"ObjectType", "0x07"},
                                    {"DataType", "0x0007"}, {"AccessType", "rw"}, {"PDOMapping", "0"}});
    Add_Section(lines, "1280sub2", {{"ParameterName", "COB-ID Server -> Client"}, {"ObjectType", "0x07"},
                                    {"DataType", "0x0007"}, {"AccessType", "rw"}, {"PDOMapping", "0"}});
    Add_Section(lines, "1280sub3", {{"ParameterName", "Node ID of the SDO Server"}, {"ObjectType", "0x07"},
                                    {"DataType", "0x0005"}, {"AccessType", "rw"}, {"PDOMapping", "0"}});
}

// The first receive PDO's parameters carry no number in their names; every transmit PDO's do.
std::string Pdo_Name(const char* base, bool receive, int k)
{
    // Receive k=1 gives "<base> 2", and transmit k=0 gives "<base> 1".
    if (receive && k == 0) return base;
    return std::string(base) + " " + IntToStr(k + 1);
}

void Write_Communication_Parameter(TStringList& lines, bool receive, int k, const PDO_Def& pdo)
{
    // Transmit k=3 gives "1803". Read_PDO_File fits COB_ID into 16 bits, so %07X always fills the
    // seven digits after the literal 4, and that digit lands on bit 30: 0x181 becomes "0x40000181"
    // for transmit and "0x00000181" for receive.
    const std::string header = Hex4((receive ? 0x1400u : 0x1800u) + static_cast<uint32_t>(k));
    // A transmit PDO's COB-ID has bit 30 set.
    const std::string cob = receive ? Format("0x%08X", pdo.COB_ID) : Format("0x4%07X", pdo.COB_ID);
    Add_Section(lines, header,
                {{"SubNumber", "4"},
                 {"ParameterName",
                  Pdo_Name(receive ? "Receive PDO Communication Parameter" : "Transmit PDO Communication Parameter",
                           receive, k)},
                 {"ObjectType", "0x09"}});
    Add_Section(lines, header + "sub0", {{"ParameterName", "Number of Entries"}, {"ObjectType", "0x07"},
                                         {"DataType", "0x0005"}, {"AccessType", "ro"}, {"DefaultValue", "0x03"},
                                         {"PDOMapping", "0"}});
    Add_Section(lines, header + "sub1", {{"ParameterName", "COB-ID"}, {"ObjectType", "0x07"},
                                         {"DataType", "0x0007"}, {"AccessType", "rw"}, {"DefaultValue", cob},
                                         {"PDOMapping", "0"}});
    Add_Section(lines, header + "sub2", {{"ParameterName", "Transmission Type"}, {"ObjectType", "0x07"},
                                         {"DataType", "0x0005"}, {"AccessType", "rw"}, {"DefaultValue", "0xFE"},
                                         {"PDOMapping", "0"}});
    Add_Section(lines, header + "sub3", {{"ParameterName", "Inhibit Time"}, {"ObjectType", "0x07"},
                                         {"DataType", "0x0006"}, {"AccessType", "rw"}, {"DefaultValue", "0x0"},
                                         {"PDOMapping", "0"}});
}

void Write_Mapping_Parameter(TStringList& lines, bool receive, int k, const PDO_Def& pdo, int32_t Type_EDS)
{
    // SubNumber below is Dimension + 1: the count in sub0 plus one entry per mapped byte.
    const std::string header = Hex4((receive ? 0x1600u : 0x1A00u) + static_cast<uint32_t>(k));
    // With mapped 0x6001, entry j=3 gets "0x60010308": the index, sub-index 03 and length 08. j
    // stops at 8, so %02u prints the same digits as hex would. The count in sub0 is "0x0" plus
    // Dimension in decimal, so Dimension 4 gives "0x04".
    const uint32_t mapped = Application_Index(receive, k, Type_EDS);
    Add_Section(lines, header,
                {{"SubNumber", IntToStr(pdo.Dimension + 1)},
                 {"ParameterName",
                  Pdo_Name(receive ? "Receive PDO Mapping Parameter" : "Transmit PDO Mapping Parameter", receive, k)},
                 {"ObjectType", "0x09"}});
    Add_Section(lines, header + "sub0", {{"ParameterName", "Number of Entries"}, {"ObjectType", "0x07"},
                                         {"DataType", "0x0005"}, {"AccessType", "ro"},
                                         {"DefaultValue", "0x0" + IntToStr(pdo.Dimension)}, {"PDOMapping", "0"}});
    // Entry j maps sub-index j of the application object, 8 bits long.
    for (uint32_t j = 1; j <= std::min<uint32_t>(pdo.Dimension, 8); ++j)
        Add_Section(lines, header + "sub" + IntToStr(j),
                    {{"ParameterName", "Mapping Entry " + IntToStr(j)}, {"ObjectType", "0x07"},
                     {"DataType", "0x0007"}, {"AccessType", "ro"},
                     {"DefaultValue", Format("0x%04X%02u08", mapped, j)}, {"PDOMapping", "0"}});
}

}  // namespace

// Hour 0 with minute 5 gives "12:05AM", hour 12 gives "12:05PM" and hour 13 gives "01:05PM".
std::string EDS_Time_Text(int hour, int minute)
{
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return Format("%02d:%02d%s", twelve, minute, hour < 12 ? "AM" : "PM");
}

// Month and day are padded to two digits and the year is printed as given, so month 3 and day 7
// give "03-07-" followed by the year.
std::string EDS_Date_Text(int year, int month, int day) { return Format("%02d-%02d-%d", month, day, year); }

void Write_EDS_File(const std::string& FileName, int32_t Type_EDS, std::optional<TLinkAdvice> Target_Advice)
{
    // The tables from the one folder, which must still be the project's when all are read.
    const TProjectFolderHold held;
    // Read_SDO_Index only appends, so an earlier call's objects must be dropped here or they would
    // be listed twice.
    SDO_Index_List.clear();
    Read_PDO_Lists();
    Read_SDO_Index();
    // Must precede the writers: Write_Manufacturer_Objects treats the first entry as the smallest
    // sub-index and the last as the largest.
    Sort_Sub_Indexs();
    held.Check_Unchanged();

    // One reading of the clock, so date and time agree around midnight.
    const TDateTime now = EDS_Clock();
    // second and msec are decoded but unused, because the time text shows minutes only.
    int year, month, day, hour, minute, second, msec;
    DecodeDate(now, year, month, day);
    DecodeTime(now, hour, minute, second, msec);
    const std::string time = EDS_Time_Text(hour, minute);
    const std::string date = EDS_Date_Text(year, month, day);

    TStringList EDS_Lines;
    // Sections follow the order the object lists announce: fixed objects, receive communication
    // then mapping records, the same for transmit, then application and manufacturer objects. All
    // text stays in memory until SaveToFile.
    Write_File_Info(EDS_Lines, time, date);
    Write_Device_Info(EDS_Lines);
    Write_Object_Lists(EDS_Lines, Type_EDS);
    Write_Fixed_Objects(EDS_Lines);
    for (int k = 0; k < Num_RPDO; ++k) Write_Communication_Parameter(EDS_Lines, true, k, RPDO_List[k]);
    for (int k = 0; k < Num_RPDO; ++k) Write_Mapping_Parameter(EDS_Lines, true, k, RPDO_List[k], Type_EDS);
    for (int k = 0; k < Num_TPDO; ++k) Write_Communication_Parameter(EDS_Lines, false, k, TPDO_List[k]);
    for (int k = 0; k < Num_TPDO; ++k) Write_Mapping_Parameter(EDS_Lines, false, k, TPDO_List[k], Type_EDS);
    Write_Application_Objects(EDS_Lines, Type_EDS);
    Write_Manufacturer_Objects(EDS_Lines);
    // The scope starts only after the project files are read and the text is built, so it governs
    // just SaveToFile and ends on return.
    std::optional<TLinkAdviceScope> advice;
    if (Target_Advice) advice.emplace(*Target_Advice);
    EDS_Lines.SaveToFile(FileName);
}
