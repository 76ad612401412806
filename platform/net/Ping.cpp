#include "platform/net/Net.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

void SetError(std::string* error, const std::string& text)
{
    if (error) *error = text;
}

// Guards GStandIn, which SetPingEchoStandIn may swap while pings are running.
std::mutex GStandInMutex;
TPingEchoStandIn GStandIn;

}  // namespace

void SetPingEchoStandIn(TPingEchoStandIn standIn)
{
    std::lock_guard lock(GStandInMutex);
    GStandIn = std::move(standIn);
}

TPingResult PingEcho(const std::string& address, const std::string& payload, int waitMs, int packetSize,
                     std::string* error)
{
    {
        // Pings run on threads of their own beside the window.
        std::lock_guard lock(GStandInMutex);
        if (GStandIn) {
            const TPingResult r = GStandIn(address);
            if (r == TPingResult::Error) SetError(error, "no ping for " + address);
            return r;
        }
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // inet_pton answers 1 only for a well-formed dotted IPv4 address; host names are refused here.
    if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) {
        SetError(error, "\"" + address + "\" is not an IPv4 address");
        return TPingResult::Error;
    }
    // A datagram ICMP socket needs no privilege where net.ipv4.ping_group_range admits the user's group.
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        SetError(error, std::string("no ping socket for this user (net.ipv4.ping_group_range): ") +
                            std::strerror(errno));
        return TPingResult::Error;
    }
    // packetSize counts the ICMP header. With an 8-byte header, 64 gives 56 data bytes, and any
    // size of 8 or less gives none.
    const size_t dataSize = packetSize > static_cast<int>(sizeof(icmphdr))
                                ? static_cast<size_t>(packetSize) - sizeof(icmphdr)
                                : 0;
    std::string packet(sizeof(icmphdr) + dataSize, '\0');
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.sequence = htons(1);  // the kernel sets the identifier and the checksum
    std::memcpy(packet.data(), &header, sizeof header);
    // The payload repeats to fill the data: "abc" over 5 bytes gives "abcab". An empty payload
    // leaves the data zero.
    for (size_t i = 0; i < dataSize && !payload.empty(); ++i) packet[sizeof header + i] = payload[i % payload.size()];

    TPingResult result = TPingResult::NoAnswer;
    if (sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
        SetError(error, std::string("cannot send the echo request: ") + std::strerror(errno));
        result = TPingResult::Error;
    } else {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        // Leaves room for a reply somewhat longer than the request; recv cuts a longer one, and
        // its header is still read.
        std::string reply(packet.size() + 64, '\0');
        for (;;) {
            // The time left is recomputed on each pass, so packets that are not echo replies do
            // not stretch the wait beyond waitMs.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) break;
            pollfd p{fd, POLLIN, 0};
            // A time-out or a poll failure ends the wait, and the result stays NoAnswer.
            if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
            const ssize_t n = recv(fd, reply.data(), reply.size(), 0);
            // Failed or short reads and other ICMP types are skipped, and the loop waits again.
            if (n >= static_cast<ssize_t>(sizeof(icmphdr))) {
                icmphdr got{};
                std::memcpy(&got, reply.data(), sizeof got);
                if (got.type == ICMP_ECHOREPLY) {
                    result = TPingResult::Answered;
                    break;
                }
            }
        }
    }
    close(fd);
    return result;
}
