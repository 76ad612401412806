/*
 * Serial port component over a platform Serial* layer. Open creates the handle, starts a
 * TCommEventThread that blocks for the selected comm events, then applies timeouts, the line
 * settings and the queue sizes, and on any failure stops the thread and closes the handle again;
 * Close stops the thread before closing. Each event is queued to the window thread and reaches
 * HandleCommEvent through a shared TLink whose Comm pointer, guarded by its mutex, the destructor
 * clears, so a late event finds null and is dropped. Line settings live in fields and are written
 * to the device by UpdateDataControlBlock whenever they change while open.
 */
#include "canupdate/CommInt.h"

#include "platform/rtl/SysUtils.h"

#include <cerrno>

ECommError::ECommError(const std::string& Msg, int Code)
    : Exception(Msg + Format(" (Error: %d) ", Code)), FErrorCode(Code) {}

void RaiseCommError(const std::string& Msg, int Code) {
    throw ECommError(Msg, Code);
}

uint32_t BaudrateValue(TBaudrate b) {
    // Indexed by the order of TBaudrate; b is not range-checked against the 17 entries.
    static const uint32_t values[] = {110,   300,    600,    1200,   2400,   4800,    9600,    14400,  19200,
                                      38400, 56000,  57600,  115200, 128000, 256000, 1500000, 3000000};
    return values[b];
}

// ---- Event thread

TCommEventThread::TCommEventThread(TSerialHandle Handle, TCommEventTypes Events)
    : TThread(true), FCommHandle(Handle), FWait(Handle, 0) {
    uint32_t mask = 0;
    // Bit e of Events selects bits[e], so this table must follow the order evBreak..evTxEmpty.
    static const uint32_t bits[] = {EV_BREAK, EV_CTS, EV_DSR, EV_ERR, EV_RING, EV_RLSD, EV_RXCHAR, EV_RXFLAG, EV_TXEMPTY};
    for (int e = evBreak; e <= evTxEmpty; ++e)
        if (Events & (1u << e)) mask |= bits[e];
    FWait.SetMask(mask);
    SetPriority(TThreadPriority::tpHigher);
}

TCommEventThread::~TCommEventThread() {
    // Stop first: it cancels a blocked wait, without which TerminateAndWait could wait forever.
    Stop();
    TerminateAndWait();
}

// Terminate, then cancel a blocked FWait.Wait and set FEvent to end the 100 ms device-gone wait,
// so Execute sees Terminated whichever wait it is in.
void TCommEventThread::Stop() {
    Terminate();
    FWait.Cancel();
    FEvent.SetEvent();
}

void TCommEventThread::Execute() {
    while (!Terminated()) {
        uint32_t mask = 0;
        // Wait returns false both when the device fails and when Stop cancels it.
        if (!FWait.Wait(mask)) {
            if (!Terminated()) FEvent.WaitFor(100);  // device gone: wait to be stopped, do not spin
            continue;
        }
        FEventMask = mask;
        DoSignal();
        // Reset after the handler has run, so a Stop signal that arrives during DoSignal leaves
        // the loop through Terminated instead.
        FEvent.ResetEvent();
    }
    // Both directions are aborted and cleared once the thread leaves its loop.
    SerialPurge(FCommHandle, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
}

void TCommEventThread::DoSignal() {
    if (!OnSignal) return;
    // Hand the event to the window thread and wait until it has run, but give up when stopped:
    // the window thread may itself be closing the port and waiting for us.
    auto done = std::make_shared<TSimpleEvent>();
    // Handler and mask are copied into the closure, and done is shared so it outlives this call
    // when the thread stops waiting and returns before the queued call runs.
    auto handler = OnSignal;
    const uint32_t mask = FEventMask;
    TThread::Queue([handler, mask, done, this] {
        handler(this, mask);
        done->SetEvent();
    });
    // Polls every 10 ms so a Terminate is noticed while the queued call is still pending.
    while (!Terminated() && done->WaitFor(10) == TWaitResult::wrTimeout) {
    }
}

// ---- Event characters

void TCommEventChars::Assign(const TPersistent* Source) {
    // All five characters are copied and pushed to the open port in one update; any other source
    // goes to the base Assign.
    if (const auto* other = dynamic_cast<const TCommEventChars*>(Source)) {
        FXonChar = other->FXonChar;
        FXoffChar = other->FXoffChar;
        FErrorChar = other->FErrorChar;
        FEofChar = other->FEofChar;
        FEvtChar = other->FEvtChar;
        if (FOwner) FOwner->UpdateDataControlBlock();
        return;
    }
    TPersistent::Assign(Source);
}

void TCommEventChars::SetChar(char& field, char c) {
    field = c;
    if (FOwner) FOwner->UpdateDataControlBlock();
}

// ---- Component

TCustomComm::TCustomComm(TComponent* AOwner)
    : TComponent(AOwner), FEventChars(std::make_unique<TCommEventChars>(this)), FLink(std::make_shared<TLink>()) {
    FLink->Comm = this;
}

TCustomComm::~TCustomComm() {
    // Close first; then clearing Comm under the link mutex waits for a HandleCommEvent already
    // running through the link, and any later queued event sees null.
    Close();
    std::lock_guard lock(FLink->Mutex);
    FLink->Comm = nullptr;
}

void TCustomComm::CheckClosed() {
    if (Enabled()) RaiseCommError("Port already assigned (open)", -1);
}

void TCustomComm::CreateHandle() {
    TSerialHandle h = InvalidSerialHandle;
    // SerialOpen returns nonzero on failure, and FHandle is set only after success.
    if (const int error = SerialOpen(FDeviceName, h)) RaiseCommError("Error accessing specified device", error);
    FHandle = h;
    // A handle that is not a character device is closed before raising, so the port stays closed.
    if (!SerialIsCharDevice(FHandle)) {
        DestroyHandle();
        RaiseCommError("Invalid device handle, access denied", -1);
    }
}

void TCustomComm::DestroyHandle() {
    if (FHandle != InvalidSerialHandle) SerialClose(FHandle);
    FHandle = InvalidSerialHandle;
}

void TCustomComm::Open() {
    // Raises when already open; Close before reopening.
    CheckClosed();
    CreateHandle();
    try {
        FEventThread = std::make_unique<TCommEventThread>(FHandle, FMonitorEvents);
        std::weak_ptr<TLink> link = FLink;
        FEventThread->OnSignal = [link](TObject* sender, uint32_t status) {
            if (auto l = link.lock()) {
                std::lock_guard lock(l->Mutex);
                if (l->Comm) l->Comm->HandleCommEvent(sender, status);
            }
        };
        FEventThread->Start();
        // Settings are applied only after the thread has started; a failure in any of these three
        // steps reaches the catch below.
        UpdateCommTimeouts();
        UpdateDataControlBlock();
        if (const int error = SerialSetupQueues(FHandle, FReadBufSize, FWriteBufSize))
            RaiseCommError("Error initializing Read/Write Buffers", error);
    } catch (...) {
        // A port that failed to set up is not left half open.
        StopEventThread();
        DestroyHandle();
        throw;
    }
}

void TCustomComm::StopEventThread() {
    if (!FEventThread) return;
    FEventThread->Stop();
    FEventThread.reset();  // waits: the thread must be done with the handle before it is closed
}

void TCustomComm::Close() {
    if (!Enabled()) return;
    StopEventThread();
    DestroyHandle();
}

int TCustomComm::Write(const void* Buf, int Count) {
    // The lock is held for the whole call; the local destructor releases it even when
    // RaiseCommError throws.
    Lock();
    struct TUnlock {
        TCustomComm* c;
        ~TUnlock() { c->Unlock(); }
    } unlock{this};
    if (!Enabled()) RaiseCommError("Write error", EBADF);
    int error = 0;
    // The write completes or is abandoned inside the call, so the buffer is free when we return.
    const int n = SerialWrite(FHandle, Buf, Count, static_cast<uint32_t>(FWriteTimeout), error);
    // Only a negative count with a nonzero error raises; a negative count with error 0 is returned
    // as is.
    if (n < 0 && error != 0) RaiseCommError("Write error", error);
    return n;
}

int TCustomComm::Read(void* Buf, int Count) {
    Lock();
    struct TUnlock {
        TCustomComm* c;
        ~TUnlock() { c->Unlock(); }
    } unlock{this};
    if (!Enabled()) RaiseCommError("Read error", EBADF);
    int error = 0;
    // With the timeouts set on open the read returns at once, so n may be 0 when nothing has
    // arrived.
    const int n = SerialRead(FHandle, Buf, Count, error);
    if (n < 0 && error != 0) RaiseCommError("Read error", error);
    return n;
}

bool TCustomComm::ReadComStat(TSerialStat& stat) {
    uint32_t errors = 0;
    // False when closed or when the status query fails; InQueCount and OutQueCount then give -1.
    return Enabled() && SerialClearError(FHandle, errors, stat) == 0;
}

int TCustomComm::InQueCount() {
    TSerialStat stat;
    return ReadComStat(stat) ? static_cast<int>(stat.cbInQue) : -1;
}

int TCustomComm::OutQueCount() {
    TSerialStat stat;
    return ReadComStat(stat) ? static_cast<int>(stat.cbOutQue) : -1;
}

void TCustomComm::PurgeIn() {
    if (Enabled()) SerialPurge(FHandle, PURGE_RXABORT | PURGE_RXCLEAR);
}

void TCustomComm::PurgeOut() {
    if (Enabled()) SerialPurge(FHandle, PURGE_TXABORT | PURGE_TXCLEAR);
}

bool TCustomComm::LinkLost() {
    return Enabled() && SerialHungUp(FHandle);
}

void TCustomComm::EscapeComm(uint32_t Code) {
    if (!Enabled()) RaiseCommError("Port not open, unable to complete operation", -1);
    if (const int error = SerialEscape(FHandle, Code)) RaiseCommError("EscapeCommFunction failure", error);
}

void TCustomComm::SetDTRState(bool State) { EscapeComm(State ? SETDTR : CLRDTR); }
void TCustomComm::SetRTSState(bool State) { EscapeComm(State ? SETRTS : CLRRTS); }
void TCustomComm::SetXONState(bool State) { EscapeComm(State ? SETXON : SETXOFF); }

void TCustomComm::SetBREAKState(bool State) {
    EscapeComm(State ? SETBREAK : CLRBREAK);
    // Changing the break state also purges both queues while open.
    if (Enabled()) SerialPurge(FHandle, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
}

bool TCustomComm::GetModemState(int Index) {
    if (!Enabled()) return false;
    uint32_t status = 0;
    if (SerialModemStatus(FHandle, status) != 0) return false;
    // Index 1 to 4 tests CTS, DSR, RING or RLSD; Index 0 tests no bit and always gives false, and
    // Index is not range-checked.
    static const uint32_t bits[] = {0, MS_CTS_ON, MS_DSR_ON, MS_RING_ON, MS_RLSD_ON};
    return (status & bits[Index]) != 0;
}

bool TCustomComm::GetComStatState(int Index) {
    TSerialStat stat;
    // Index 1 tests bit 0 of Flags, Index 2 bit 1, and so on.
    return ReadComStat(stat) && (stat.Flags & (1u << (Index - 1))) != 0;
}

void TCustomComm::UpdateCommTimeouts() {
    TSerialTimeouts t;  // interval MAXDWORD, totals 0: a read returns at once with what has arrived
    if (const int error = SerialSetTimeouts(FHandle, t)) RaiseCommError("Error updating CommTimeouts", error);
}

void TCustomComm::ApplyFlowControl(TSerialDCB& Dcb) {
    switch (FFlowControl) {
    // Turns every handshake and checking flag off and binary mode on; the Options bits applied
    // after ApplyFlowControl can turn parity, DSR sensitivity, XOFF continue, error character and
    // null stripping back on.
    case fcNone: {
        TSerialDCB plain = Dcb;
        plain.fBinary = true;
        plain.fParity = plain.fOutxCtsFlow = plain.fOutxDsrFlow = false;
        plain.fDtrControl = 0;
        plain.fRtsControl = 0;
        plain.fDsrSensitivity = plain.fTXContinueOnXoff = plain.fOutX = plain.fInX = false;
        plain.fErrorChar = plain.fNull = false;
        Dcb = plain;
        break;
    }
    case fcCTS:
        Dcb.fOutxCtsFlow = true;
        Dcb.fRtsControl = 2;
        break;
    case fcDTR:
        Dcb.fOutxDsrFlow = true;
        Dcb.fDtrControl = 2;
        break;
    case fcSoftware:
        Dcb.fOutX = Dcb.fInX = true;
        break;
    case fcDefault:
        break;
    }
}

void TCustomComm::UpdateDataControlBlock() {
    // While closed only the fields change; Open calls this again to apply them.
    if (!Enabled()) return;
    TSerialDCB dcb;
    if (const int error = SerialGetState(FHandle, dcb)) RaiseCommError("Error updating DataControlBlock", error);
    dcb.BaudRate = BaudrateValue(FBaudRate);
    dcb.Parity = static_cast<uint8_t>(FParity);
    dcb.StopBits = static_cast<uint8_t>(FStopbits);
    // FDatabits counts from 4, e.g. FDatabits 4 gives an 8-bit byte.
    dcb.ByteSize = static_cast<uint8_t>(4 + FDatabits);
    dcb.XonChar = FEventChars->XonChar();
    dcb.XoffChar = FEventChars->XoffChar();
    dcb.ErrorChar = FEventChars->ErrorChar();
    dcb.EofChar = FEventChars->EofChar();
    dcb.EvtChar = FEventChars->EvtChar();
    // Both limits are a quarter of the read buffer, e.g. 4096 gives 1024.
    dcb.XonLim = dcb.XoffLim = static_cast<uint16_t>(FReadBufSize / 4);
    ApplyFlowControl(dcb);
    // Set after ApplyFlowControl, so the options override whatever the flow-control mode chose for
    // these five flags.
    dcb.fParity = FOptions & OptionBit(coParityCheck);
    dcb.fDsrSensitivity = FOptions & OptionBit(coDsrSensitivity);
    dcb.fTXContinueOnXoff = FOptions & OptionBit(coIgnoreXOff);
    dcb.fErrorChar = FOptions & OptionBit(coErrorChar);
    dcb.fNull = FOptions & OptionBit(coNullStrip);
    if (const int error = SerialSetState(FHandle, dcb)) RaiseCommError("Error updating DataControlBlock", error);
    // FDCB records only a state the device has accepted.
    FDCB = dcb;
}

void TCustomComm::HandleCommEvent(TObject* Sender, uint32_t Status) {
    uint32_t errors = 0;
    TSerialStat stat;
    // Clearing the error first yields the error flags for OnError and the queue count for
    // OnRxChar; when closed, errors stays 0.
    if (Enabled()) SerialClearError(FHandle, errors, stat);
    if ((Status & EV_BREAK) && OnBreak) OnBreak(this);
    if ((Status & EV_CTS) && OnCts) OnCts(this);
    if ((Status & EV_DSR) && OnDsr) OnDsr(this);
    if ((Status & EV_ERR) && OnError) OnError(this, static_cast<int>(errors));
    if ((Status & EV_RING) && OnRing) OnRing(this);
    if ((Status & EV_RLSD) && OnRlsd) OnRlsd(this);
    // OnRxChar fires only when bytes are actually queued, with their count.
    if ((Status & EV_RXCHAR) && stat.cbInQue > 0 && OnRxChar) OnRxChar(this, static_cast<int>(stat.cbInQue));
    if ((Status & EV_RXFLAG) && OnRxFlag) OnRxFlag(this);
    if ((Status & EV_TXEMPTY) && OnTxEmpty) OnTxEmpty(this);
}

// ---- Property setters

// Taken when the port opens: refused while it is open.
#define COMM_CLOSED_SETTER(Name, Type, Field)  \
    void TCustomComm::Set##Name(Type Value) { \
        if (Value == Field) return;           \
        CheckClosed();                        \
        Field = Value;                        \
    }
// Setting the value a field already has returns before CheckClosed, so it does not raise even
// while the port is open.
COMM_CLOSED_SETTER(DeviceName, const std::string&, FDeviceName)
COMM_CLOSED_SETTER(ReadBufSize, int, FReadBufSize)
COMM_CLOSED_SETTER(WriteBufSize, int, FWriteBufSize)
COMM_CLOSED_SETTER(MonitorEvents, TCommEventTypes, FMonitorEvents)
#undef COMM_CLOSED_SETTER

#define COMM_SETTER(Name, Type, Field)      \
    void TCustomComm::Set##Name(Type Value) { \
        if (Value == Field) return;         \
        Field = Value;                      \
        UpdateDataControlBlock();           \
    }
COMM_SETTER(BaudRate, TBaudrate, FBaudRate)
COMM_SETTER(Parity, TParity, FParity)
COMM_SETTER(Stopbits, TStopbits, FStopbits)
COMM_SETTER(Databits, TDatabits, FDatabits)
COMM_SETTER(Options, TCommOptions, FOptions)
COMM_SETTER(FlowControl, TFlowControl, FFlowControl)
#undef COMM_SETTER
