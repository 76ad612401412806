#pragma once
// Network requests the programs make: one HTTP GET with hard time limits, and one ICMP echo.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

struct THttpGet {
    std::string Url;
    std::vector<std::string> Headers;  // "Name: value"
    bool Http10 = false;
    int ConnectTimeoutMs = 10000;
    int TotalTimeoutMs = 10000;
    size_t MaxBytes = 65536;  // a longer reply is refused, not cut
    // Set from another thread, ends the request within about a second (as a failure).
    const std::atomic<bool>* Cancel = nullptr;
};

// Sends the request and waits at most the time limits. True with the body on a reply with a 2xx status;
// false on anything else (no connection, time-out, an error status, a body over MaxBytes), with `error`
// saying why. Never raises.
bool HttpGet(const THttpGet& request, std::string& body, std::string* error = nullptr);

enum class TPingResult { Answered, NoAnswer, Error };

// One ICMP echo to a dotted IPv4 address through an unprivileged ping socket, waiting at most `waitMs` for
// the answer; `payload` fills the request's data up to `packetSize` bytes. Error when the address is not
// one, or when the system allows this user no ping socket (net.ipv4.ping_group_range), `error` says which.
TPingResult PingEcho(const std::string& address, const std::string& payload, int waitMs, int packetSize,
                     std::string* error = nullptr);

// Test seam: while set, PingEcho answers what it answers for the address and sends nothing (tests have no
// converter on the network, and ping sockets may not be allowed where they run).
using TPingEchoStandIn = std::function<TPingResult(const std::string& address)>;
void SetPingEchoStandIn(TPingEchoStandIn standIn);
