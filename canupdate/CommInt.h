#pragma once
// Serial port component: opens a device, configures it from its properties, reads and writes with
// time-outs, reports queue counts, purges, drives the modem lines and reports device events on the
// window thread. Failures raise ECommError with the operation's text and the system error.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Threads.h"
#include "platform/serial/Serial.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// What the adapter protocol needs of a serial link; the component implements it, tests fake it.
class ICommPort {
public:
    virtual ~ICommPort() = default;
    virtual int Write(const void* Buf, int Count) = 0;
    virtual int Read(void* Buf, int Count) = 0;
    virtual int InQueCount() = 0;
    virtual void PurgeIn() = 0;
    virtual void PurgeOut() = 0;
    // The line hung up (the adapter was unplugged): nothing more will pass, so waiting for an answer is pointless.
    virtual bool LinkLost() { return false; }
};

class ECommError : public Exception {
public:
    ECommError(const std::string& Msg, int Code);
    int ErrorCode() const { return FErrorCode; }

private:
    int FErrorCode;
};

[[noreturn]] void RaiseCommError(const std::string& Msg, int Code);

enum TBaudrate {
    br110, br300, br600, br1200, br2400, br4800, br9600, br14400, br19200, br38400, br56000, br57600,
    br115200, br128000, br256000, br1500000, br3000000
};
enum TParity { paNone, paOdd, paEven, paMark, paSpace };
enum TStopbits { sb10, sb15, sb20 };
enum TDatabits { da4, da5, da6, da7, da8 };
enum TFlowControl { fcNone, fcCTS, fcDTR, fcSoftware, fcDefault };

enum TCommOption { coParityCheck, coDsrSensitivity, coIgnoreXOff, coErrorChar, coNullStrip };
using TCommOptions = uint8_t;  // bit n = option n
constexpr TCommOptions OptionBit(TCommOption o) { return static_cast<TCommOptions>(1u << o); }

enum TCommEventType { evBreak, evCts, evDsr, evError, evRing, evRlsd, evRxChar, evRxFlag, evTxEmpty };
using TCommEventTypes = uint16_t;  // bit n = event n
constexpr TCommEventTypes EventBit(TCommEventType e) { return static_cast<TCommEventTypes>(1u << e); }
constexpr TCommEventTypes AllCommEvents = 0x01FF;

uint32_t BaudrateValue(TBaudrate b);

class TCustomComm;

using TCommEvent = std::function<void(TObject* Sender, uint32_t Status)>;
using TCommErrorEvent = std::function<void(TObject* Sender, int Errors)>;
using TCommRxCharEvent = std::function<void(TObject* Sender, int Count)>;

// Waits for device events and hands each to the window thread. Owned by its component, which
// stops it and waits for it before the device is closed (so it never touches a closed handle).
class TCommEventThread : public TThread {
public:
    TCommEventThread(TSerialHandle Handle, TCommEventTypes Events);
    ~TCommEventThread() override;
    void Stop();
    TCommEvent OnSignal;

protected:
    void Execute() override;

private:
    void DoSignal();
    TSerialHandle FCommHandle;
    TSerialEventWait FWait;
    TSimpleEvent FEvent;
    uint32_t FEventMask = 0;
};

// The five special characters of the device control block.
class TCommEventChars : public TPersistent {
public:
    explicit TCommEventChars(TCustomComm* Owner) : FOwner(Owner) {}
    void Assign(const TPersistent* Source) override;

    char XonChar() const { return FXonChar; }
    char XoffChar() const { return FXoffChar; }
    char ErrorChar() const { return FErrorChar; }
    char EofChar() const { return FEofChar; }
    char EvtChar() const { return FEvtChar; }
    void SetXonChar(char c) { SetChar(FXonChar, c); }
    void SetXoffChar(char c) { SetChar(FXoffChar, c); }
    void SetErrorChar(char c) { SetChar(FErrorChar, c); }
    void SetEofChar(char c) { SetChar(FEofChar, c); }
    void SetEvtChar(char c) { SetChar(FEvtChar, c); }

private:
    void SetChar(char& field, char c);
    TCustomComm* FOwner;
    char FXonChar = 17;
    char FXoffChar = 19;
    char FErrorChar = 0;
    char FEofChar = 0;
    char FEvtChar = 0;
};

class TCustomComm : public TComponent, public ICommPort {
public:
    explicit TCustomComm(TComponent* AOwner);
    ~TCustomComm() override;
    std::string ClassName() const override { return "TCustomComm"; }

    void Open();
    void Close();
    bool Enabled() const { return FHandle != InvalidSerialHandle; }
    int Write(const void* Buf, int Count) override;
    int Read(void* Buf, int Count) override;
    int InQueCount() override;
    int OutQueCount();
    void PurgeIn() override;
    void PurgeOut() override;
    bool LinkLost() override;
    void SetDTRState(bool State);
    void SetRTSState(bool State);
    void SetBREAKState(bool State);
    void SetXONState(bool State);

    bool CTS() { return GetModemState(1); }
    bool DSR() { return GetModemState(2); }
    bool RING() { return GetModemState(3); }
    bool RLSD() { return GetModemState(4); }
    bool CtsHold() { return GetComStatState(1); }
    bool DsrHold() { return GetComStatState(2); }
    bool RlsdHold() { return GetComStatState(3); }
    bool XoffHold() { return GetComStatState(4); }
    bool XOffSent() { return GetComStatState(5); }
    TSerialHandle Handle() const { return FHandle; }

    // Properties.
    const std::string& DeviceName() const { return FDeviceName; }
    void SetDeviceName(const std::string& Value);
    int ReadTimeout() const { return FReadTimeout; }
    void SetReadTimeout(int Value) { FReadTimeout = Value; }
    int WriteTimeout() const { return FWriteTimeout; }
    void SetWriteTimeout(int Value) { FWriteTimeout = Value; }
    int ReadBufSize() const { return FReadBufSize; }
    void SetReadBufSize(int Value);
    int WriteBufSize() const { return FWriteBufSize; }
    void SetWriteBufSize(int Value);
    TCommEventTypes MonitorEvents() const { return FMonitorEvents; }
    void SetMonitorEvents(TCommEventTypes Value);
    TBaudrate BaudRate() const { return FBaudRate; }
    void SetBaudRate(TBaudrate Value);
    TParity Parity() const { return FParity; }
    void SetParity(TParity Value);
    TStopbits Stopbits() const { return FStopbits; }
    void SetStopbits(TStopbits Value);
    TDatabits Databits() const { return FDatabits; }
    void SetDatabits(TDatabits Value);
    TCommOptions Options() const { return FOptions; }
    void SetOptions(TCommOptions Value);
    TFlowControl FlowControl() const { return FFlowControl; }
    void SetFlowControl(TFlowControl Value);
    TCommEventChars& EventChars() { return *FEventChars; }

    TNotifyEvent OnBreak, OnCts, OnDsr, OnRing, OnRlsd, OnRxFlag, OnTxEmpty;
    TCommErrorEvent OnError;
    TCommRxCharEvent OnRxChar;

    // Reads the device's error state and calls the handlers of the events in Status (window thread).
    void HandleCommEvent(TObject* Sender, uint32_t Status);
    void UpdateDataControlBlock();

protected:
    virtual void CreateHandle();
    void DestroyHandle();
    void CheckClosed();
    void Lock() { FCriticalSection.Acquire(); }
    void Unlock() { FCriticalSection.Release(); }
    void UpdateCommTimeouts();
    void ApplyFlowControl(TSerialDCB& Dcb);
    void EscapeComm(uint32_t Code);
    bool GetModemState(int Index);
    bool GetComStatState(int Index);

private:
    void StopEventThread();
    // The driver's queue counts and status flags; false when the port is closed or does not answer.
    bool ReadComStat(TSerialStat& stat);

    TSerialHandle FHandle = InvalidSerialHandle;
    TSerialDCB FDCB;
    std::string FDeviceName = "Com2";
    TSimpleEvent FEvent;
    TCriticalSection FCriticalSection;
    int FReadTimeout = 1000;
    int FWriteTimeout = 1000;
    int FReadBufSize = 4096;
    int FWriteBufSize = 2048;
    TCommEventTypes FMonitorEvents = AllCommEvents;
    TBaudrate FBaudRate = br9600;
    TParity FParity = paNone;
    TStopbits FStopbits = sb10;
    TDatabits FDatabits = da8;
    std::unique_ptr<TCommEventThread> FEventThread;
    std::unique_ptr<TCommEventChars> FEventChars;
    TCommOptions FOptions = 0;
    TFlowControl FFlowControl = fcDefault;
    // Events handed to the window thread reach this component only while it is open.
    struct TLink {
        std::mutex Mutex;
        TCustomComm* Comm;
    };
    std::shared_ptr<TLink> FLink;
};

class TComm : public TCustomComm {
public:
    using TCustomComm::TCustomComm;
    std::string ClassName() const override { return "TComm"; }
};
