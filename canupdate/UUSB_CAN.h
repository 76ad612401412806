#pragma once
// The adapter worker: a thread that opens the serial link to the USB-CAN adapter and runs the
// converter's memory operations as a state machine driven by `stato`. The window starts an
// operation with a start operation and watches the state until it is idle again. The protocol
// routines (packets, answers, search, start of the application) belong to the same class; the
// window calls Search_Slave and GO_TO_APP while the worker is idle.
#include "canupdate/CanClock.h"
#include "canupdate/CanFrames.h"
#include "canupdate/CommInt.h"
#include "platform/rtl/Threads.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

constexpr int Stato_Idle = 0;
constexpr int Stato_Read_File = 5;
constexpr int Stato_Write_File = 6;
constexpr int Stato_Read_Item = 10;
constexpr int Stato_Write_Internal = 11;

constexpr uint32_t Add_FW = 0x8000;
constexpr uint32_t Add_Project = 0x58000;
constexpr uint32_t Add_Section2 = 0x50000;
constexpr uint32_t Add_Internal_Data = 0x78000;
constexpr uint32_t Add_Protection = 0x78000;
constexpr uint32_t Add_MacAddress = 0x78004;
constexpr uint32_t Add_Info_FW = 0x78100;
// The sections of the memory map: the firmware (section 0), the second section (2) and the configuration (1 and 3).
constexpr uint32_t SectionAddress(uint8_t section) {
    return section == 0 ? Add_FW : section == 2 ? Add_Section2 : Add_Project;
}
// An image is written only within its own region: up to the next region's address, the configuration up to the
// protection word, which it must never reach (a converter whose word was overwritten refuses every update).
constexpr uint32_t Max_Firmware_Bytes = Add_Section2 - Add_FW;
constexpr uint32_t Max_Section2_Bytes = Add_Project - Add_Section2;
constexpr uint32_t Max_Project_Bytes = Add_Protection - Add_Project;
constexpr uint32_t SectionBytes(uint8_t section) {
    return section == 0 ? Max_Firmware_Bytes : section == 2 ? Max_Section2_Bytes : Max_Project_Bytes;
}

// A 64-byte block that gets no valid answer is tried this often before the operation gives up.
constexpr int Max_Tentativi = 10;

class TUSB_CAN : public TThread {
public:
    // Makes the link for the worker; tests hand in a fake. Without one the worker opens a TComm.
    using TPortFactory = std::function<std::unique_ptr<ICommPort>()>;

    // Starts at once; opens the port 200 ms later.
    explicit TUSB_CAN(const std::string& Com_Port, TCanClock& Clock = RealCanClock(), TPortFactory Factory = nullptr);
    ~TUSB_CAN() override;

    void init_USB();
    void deinit_USB();

    // Start operations: 1 started, -1 busy, -2 the image or the copy cannot be used.
    // Writes `Image`, the bytes of an image read once by the window, to the section; Dim receives their count.
    // -2 for an image past its section's bound (SectionBytes).
    int write_mem_prg(uint8_t section, const std::string& Image, int32_t& Dim);
    // Reads Dim bytes of the section into the file open at `Copy` (new and empty; the worker writes through a
    // duplicate of the descriptor, the caller keeps and closes its own). A copy it could not write ends short.
    int read_mem_prg(uint8_t section, int32_t Dim, int Copy);
    int read_protection();
    int Read_Project();
    int read_MACAddress();
    int Write_Internal_Data(int32_t NByte, int32_t offset, int32_t Type_data);

    // Protocol.
    void Send_Frame(const std::string& text);
    void Send_CAN_Frames(int Num_Byte);
    void Write_Read_Command(uint8_t tipo_memoria, uint32_t indice_memoria, uint8_t Comando, uint32_t NByte);
    void Write_Write_Command(uint8_t tipo_memoria, uint32_t indice_memoria, uint8_t Comando, uint32_t NByte);
    bool Wait_Responce_Read_CMD(int Num_Byte);
    bool Wait_Responce_Write_CMD();
    bool wait_responce_Is_in_Boot();
    int Search_Slave(int baud);
    void GO_TO_APP();

    // State the window reads while the worker runs.
    std::atomic<int32_t> res_connessione{0};
    std::atomic<int> OpenError{0};  // the system error of a failed open (EACCES: the user may not open it)
    std::atomic<bool> fOpenDone{false};  // the open attempt has finished (either way)
    std::atomic<int32_t> stato{Stato_Idle};
    std::atomic<bool> fErrorLastCommand{false};
    std::atomic<bool> fReceiveAnswer{false};
    std::atomic<uint32_t> indice_memoria{0};
    std::atomic<uint32_t> indice_memoria_start{0};
    std::atomic<uint32_t> indice_memoria_end{0};
    std::atomic<int32_t> nciclo{0};
    std::atomic<uint32_t> Protection{0xFFFFFFFFu};
    // The link was cut (the adapter unplugged): every operation from now on fails at once.
    bool LinkLost() const;
    // Ends the search running on another thread at once (its pauses and its answer wait stop; it answers -1);
    // the worker searches no more after it.
    void StopSearch() { FStopSearch = true; }
    bool SearchStopped() const { return FStopSearch; }
    // Rates the running search has tried so far, out of SearchRates.
    std::atomic<int> SearchTried{0};
    std::atomic<int> SearchRates{1};

    // Filled by the window before an internal write of type 0 or 1, while the worker is idle.
    std::array<uint8_t, 4096> Write_Data{};

    std::array<uint8_t, 16> Read_Dati() const;
    std::array<uint8_t, 6> MacAdd() const;
    uint32_t Start_Add_FW() const { return FStart_Add_FW; }
    uint32_t Stop_Add_FW() const { return FStop_Add_FW; }
    uint32_t CRC_FW() const { return FCRC_FW; }

    const std::string& Com_Port() const { return FCom_Port; }
    TComm* Comm1() const { return FComm1.get(); }
    ICommPort* Port() const { return FPort; }
    TCanClock& Clock() const { return FClock; }

protected:
    void Execute() override;

private:
    void StartState(int32_t state);
    // Starts reading the 16 bytes at `address` (protection word, project record, MAC address).
    int StartReadItem(uint32_t address);
    void PassReadFile();
    void PassWriteFile();
    void PassReadItem();
    void PassWriteInternal();
    void EndFileOperation();
    // Appends a block read back to the copy; after a failed write the copy takes nothing more.
    void AppendToCopy(const uint8_t* bytes, size_t count);
    // Collects what the adapter sends until it falls silent; `readAtOnce` skips the 100 ms pause.
    std::string CollectAnswer(bool readAtOnce);
    ICommPort& Link();
    // A pause of the search; false, at once, when the search was stopped.
    bool SearchPause(unsigned ms);
    // Raises the read error of a cut link, so that an answer wait ends at once instead of timing out.
    void CheckLink(ICommPort& port);

    TCanClock& FClock;
    TPortFactory FFactory;
    std::string FCom_Port;
    std::unique_ptr<TComm> FComm1;
    std::unique_ptr<ICommPort> FFakePort;
    ICommPort* FPort = nullptr;
    TEvent FWake{false, false};

    int32_t N_PP = 0;
    int32_t tipo_memoria = 0;
    // The read-back copy being written (a duplicate of the window's descriptor), -1 when none.
    int FileHandle = -1;
    // The image being written and the position of its next block.
    std::string FImage;
    size_t FImageAt = 0;
    int tentativi = 0;
    int32_t Type_request = 0;
    std::string Buff_Ser;
    std::array<uint8_t, 129> buf_rd{};
    uint8_t buf_count = 0;

    mutable std::mutex FResultMutex;
    std::array<uint8_t, 16> FRead_Dati{};
    std::array<uint8_t, 6> FMacAdd{};
    std::atomic<uint32_t> FStart_Add_FW{0};
    std::atomic<uint32_t> FStop_Add_FW{0};
    std::atomic<uint32_t> FCRC_FW{0};
    std::atomic<bool> FLinkLost{false};
    std::atomic<bool> FStopSearch{false};
};
