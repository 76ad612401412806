#pragma once
// Project folders for the model tests and the benchmark: fixture copies, files written on the fly and the
// project with every table at capacity.
#include "model/UComon.h"
#include "platform/rtl/SysUtils.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace model_test {

// A file as the editors write it: the root element, then the version comment, each line ended by CR LF.
inline std::string Editor_File(const std::string& root)
{
    return root + "\r\n<!--SW_VERSION = 1.003-->\r\n";
}

// `count` rows of the form <row .../>, inside `rootName`.
inline std::string Table_File(const std::string& rootName, int count, const std::function<std::string(int)>& row)
{
    std::string text = "<" + rootName + ">";
    for (int i = 0; i < count; ++i) text += "<row " + row(i) + "/>";
    return Editor_File(text + "</" + rootName + ">");
}

// The ten files of a project with every table full. `overfull` names one file that gets one row more
// than its table holds.
inline std::map<std::string, std::string> Capacity_Project_Files(const std::string& overfull = "")
{
    auto n = [&](const char* file, int capacity) { return overfull == file ? capacity + 1 : capacity; };
    std::map<std::string, std::string> files;
    files["ParGen.xml"] = Editor_File(
        "<GeneralParameter><CAN_ID>3</CAN_ID><CAN_BR>8</CAN_BR><CAN_OaS>1</CAN_OaS><CAN_NetS>1</CAN_NetS>"
        "<CAN_Delay>1</CAN_Delay><CAN_TO_SDO>100</CAN_TO_SDO><CAN_MB_Start>0</CAN_MB_Start><CAN_ADD_MB>9</CAN_ADD_MB>"
        "<CAN_Enable_NG>1</CAN_Enable_NG><CAN_NG_W1>10</CAN_NG_W1><CAN_NG_W2>11</CAN_NG_W2>"
        "<Modbus_Slave_Baud>7</Modbus_Slave_Baud><Modbus_Slave_Parity>0</Modbus_Slave_Parity>"
        "<Modbus_Slave_ID_Dev>1</Modbus_Slave_ID_Dev></GeneralParameter>");
    files["sdo.xml"] = Table_File("sdo", n("sdo.xml", 1536), [](int i) {
        return Format("conf=\"%d\" IndexA=\"%d\" SubindexA=\"0\" devIDB=\"%d\" IndexB=\"0x%X\" SubindexB=\"%d\" "
                      "nbyteB=\"4\" mnemonico=\"v%d\"",
                      i % 256, i, i % 127 + 1, 0x2000 + i, i % 256, i);
    });
    // Every row its own object: 1536 pairs of index and sub-index.
    files["sdo_server.xml"] = Table_File("SDO_Server", n("sdo_server.xml", 1536), [](int i) {
        return Format("Address=\"%d\" HiWord=\"1\" LoWord=\"2\" R_W=\"ReadWrite\" Index=\"0x%X\" SubIndex=\"%d\" "
                      "nByte=\"4\" Mnemonic=\"\"",
                      i, 0x2000 + i / 256, i % 256);
    });
    files["rpdodef.xml"] = Table_File("rpdodef", n("rpdodef.xml", 32), [](int i) {
        return Format("cobid=\"%d\" id_dev_orig=\"1\" dimension=\"8\" posind=\"0\" n_tpdo=\"0\" TimeOut=\"%d\" "
                      "Mnemonic=\"\"",
                      0x181 + i, i);
    });
    files["sdopdo.xml"] = Table_File("sdopdo", n("sdopdo.xml", 512), [](int i) {
        return Format("index=\"%d\" subindex=\"0\" nrpdo=\"%d\" poscomp=\"18\"", 1000 + i, i % 32 + 1);
    });
    files["Transmit_Pdo.xml"] = Table_File("Trasmit_PDO", n("Transmit_Pdo.xml", 32), [](int i) {
        return Format("COB-ID=\"%d\" Dimension=\"8\" SMA=\"\" OnChange=\"Y\" OnTimer=\"Y\" Timer=\"%d\" Mnemonic=\"\"",
                      0x201 + i, 100 + i);
    });
    files["Transmit_PDO_Define.xml"] = Table_File("Transmit_PDO_Define", n("Transmit_PDO_Define.xml", 512), [](int i) {
        return Format("Index=\"%d\" NrPdo=\"%d\" PosComp=\"33\" Send_on_Write=\"1\"", 2000 + i, i % 32 + 1);
    });
    files["NodeGuard.xml"] = Table_File("Node_Guarding", n("NodeGuard.xml", 64), [](int i) {
        return Format("NodeID=\"%d\" GuardTime=\"%d\" LifeTimeFactor=\"3\" Mnemonic=\"\"", i + 1, 100 + i);
    });
    files["emcydef.xml"] = Table_File("EMCY", n("emcydef.xml", 128), [](int i) {
        return Format("ID_EMCY=\"%d\" EMCY_Error_Code=\"%d\" Error_Register=\"1\" Mnemonic=\"\"", i % 127 + 1, 0x1000 + i);
    });
    // 128 frames of 8 registers; the overfull file has a ninth register in the last frame.
    std::string words = "<EMCY_Word>";
    for (int f = 0; f < 128; ++f) {
        words += "<EMCY_ROW>";
        const int registers = overfull == "emcyword.xml" && f == 127 ? 9 : 8;
        for (int r = 0; r < registers; ++r)
            words += Format("<Dati Dati_Word=\"%d\" Dati_Byte=\"%d\"/>", 3000 + f * 8 + r, 16 * (r % 8 + 1) + 1);
        words += "</EMCY_ROW>";
    }
    files["emcyword.xml"] = Editor_File(words + "</EMCY_Word>");
    return files;
}

inline void Write_Text_File(const std::string& path, const std::string& text)
{
    WriteFileAtomic(path, text);
}

#ifdef CORVANE_TEST_OUTPUT
// A fresh project folder under the test output folder; the project state points at it.
class TProjectFolder {
public:
    // In the test output, or under `parent` (an open folder for the steps another user runs).
    explicit TProjectFolder(const std::string& name,
                            const std::string& parent = std::string(CORVANE_TEST_OUTPUT) + "/model")
        : FPath(parent + "/" + name)
    {
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath);
        Open();
    }

    const std::string& Path() const { return FPath; }
    std::string File(const std::string& name) const { return FPath + "/" + name; }
    std::string Bank_File() const { return FPath + "/bin/bank.bin"; }

    // Makes this folder the open project, as the main window does.
    void Open() const
    {
        Project_Name = ExtractFileName(FPath);
        Project_Dir = FPath;
        Set_Files();
    }

    void Write(const std::string& name, const std::string& text) const { Write_Text_File(File(name), text); }
    void Write_Files(const std::map<std::string, std::string>& files) const
    {
        for (const auto& [name, text] : files) Write(name, text);
    }
    void Copy_Fixture(const std::string& fixture) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(CORVANE_FIXTURES) + "/model/" + fixture))
            std::filesystem::copy_file(entry.path(), FPath + "/" + entry.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::string FPath;
};
#endif

// Little-endian fields of an image read back from disk.
inline uint32_t Image_U8(const std::string& image, size_t offset) { return static_cast<uint8_t>(image.at(offset)); }
inline uint32_t Image_U16(const std::string& image, size_t offset)
{
    return Image_U8(image, offset) | Image_U8(image, offset + 1) << 8;
}
inline uint32_t Image_U32(const std::string& image, size_t offset)
{
    return Image_U16(image, offset) | Image_U16(image, offset + 2) << 16;
}

}  // namespace model_test
