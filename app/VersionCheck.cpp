#include "app/VersionCheck.h"

#include "app/USoftOptions.h"
#include "app/UTessaraneFirmWare.h"
#include "platform/net/Net.h"
#include "platform/rtl/Threads.h"

#include <atomic>

struct TVersionCheck::TState {
    std::atomic<bool> Cancel{false};
    std::atomic<bool> Finished{false};
    bool Wanted = true;  // the owner still lives; read and written on the window thread only
};

TVersionCheck::~TVersionCheck()
{
    if (!FState) return;
    FState->Wanted = false;
    FState->Cancel = true;
    if (FThread.joinable()) FThread.join();
}

bool TVersionCheck::Running() const { return FState && !FState->Finished; }

bool TVersionCheck::Start(std::function<void(bool newer)> done)
{
    if (Running()) return false;
    if (FThread.joinable()) FThread.join();  // the last one has finished
    auto state = std::make_shared<TState>();
    FState = state;
    // Made here: the host is the window thread's to change.
    THttpGet get;
    get.Url = Maker_Host + "/home/download/GetversionSW.asp?nomesw=RI41937";
    get.Headers = {"Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
                   "User-Agent: Mozilla/3.0 (compatible; Indy Library)"};
    get.Http10 = true;
    get.MaxBytes = 4096;  // a version is a few bytes; anything longer is not one
    get.Cancel = &state->Cancel;
    FThread = std::thread([state, get, done = std::move(done)] {
        std::string reply;
        HttpGet(get, reply);  // a failure leaves the reply empty
        const bool newer = Is_Newer_Version(reply);
        TThread::Queue([state, done, newer] {
            state->Finished = true;
            if (state->Wanted) done(newer);
        });
    });
    return true;
}
