/*
 * Exercises HttpGet and PingEcho against real sockets. A one-shot loopback server thread accepts a
 * single connection and records the request up to the end of its headers. It then sends a canned
 * reply, or holds the connection silent to force a timeout, and its destructor stops and joins the
 * thread. The HTTP tests cover the request line and headers sent, an error status, a size limit, a
 * total timeout and a non-HTTP URL. The ping tests cover malformed addresses and the loopback.
 */
#include "platform/net/Net.h"

#include <gtest/gtest.h>
#include <utility>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A one-connection HTTP server on the loopback address: reads the request and sends `reply` (nothing when
// empty: it keeps the connection open until the test ends).
class TOneShotServer {
public:
    explicit TOneShotServer(std::string reply) : FReply(std::move(reply))
    {
        // The address stays zero-filled apart from family and host, so port 0 lets the kernel pick
        // a free port, which getsockname then reads back.
        FListen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(FListen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        getsockname(FListen, reinterpret_cast<sockaddr*>(&a), &n);
        FPort = ntohs(a.sin_port);
        listen(FListen, 1);
        // The thread starts last, once the listening socket and FPort are set, because Serve uses
        // both.
        FThread = std::thread([this] { Serve(); });
    }
    ~TOneShotServer()
    {
        // The flag ends both the accept wait and the silent hold in Serve. The thread is joined
        // before the listening socket is closed.
        FStop = true;
        FThread.join();
        close(FListen);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(FPort) + path; }
    const std::string& Request() const { return FRequest; }  // after HttpGet returned

private:
    void Serve()
    {
        pollfd p{FListen, POLLIN, 0};
        // Polls in 50 ms slices instead of blocking in accept, so a test that never connects still
        // lets the destructor stop the thread.
        while (!FStop && poll(&p, 1, 50) == 0) {}
        if (FStop) return;
        const int c = accept(FListen, nullptr, nullptr);
        char buf[4096];
        // Reads until the blank line that ends the headers; a GET has no body to wait for.
        while (FRequest.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            FRequest.append(buf, static_cast<size_t>(n));
        }
        if (!FReply.empty()) {
            // MSG_NOSIGNAL keeps a client that has already hung up from raising SIGPIPE in the
            // test process.
            send(c, FReply.data(), FReply.size(), MSG_NOSIGNAL);
        } else {
            while (!FStop) std::this_thread::yield();
        }
        close(c);
    }
    std::string FReply, FRequest;
    int FListen = -1;
    int FPort = 0;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

THttpGet Get(const std::string& url)
{
    THttpGet get;
    get.Url = url;
    return get;
}

std::string Reply(const std::string& status, const std::string& body)
{
    // Content-Length is the body's byte count, for example 10 for "VER. 1.004".
    return "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

TEST(HttpGet, AnsweredRequestGivesTheBodyAndSendsTheHeadersAsHttp10)
{
    TOneShotServer server(Reply("200 OK", "VER. 1.004"));
    THttpGet get;
    get.Url = server.Url("/home/download/GetversionSW.asp?nomesw=RI41937");
    get.Headers = {"Accept: text/html", "User-Agent: Mozilla/3.0 (compatible; Indy Library)"};
    get.Http10 = true;
    std::string body;
    ASSERT_TRUE(HttpGet(get, body));
    EXPECT_EQ(body, "VER. 1.004");
    // rfind from position 0 is a starts-with test: the request line must come first and must name
    // HTTP/1.0.
    EXPECT_EQ(server.Request().rfind("GET /home/download/GetversionSW.asp?nomesw=RI41937 HTTP/1.0\r\n", 0), 0u)
        << server.Request();
    EXPECT_NE(server.Request().find("User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"), std::string::npos);
}

TEST(HttpGet, ErrorsTimeOutsAndOverlongRepliesGiveNoBody)
{
    std::string body, error;
    {
        TOneShotServer server(Reply("404 Not Found", "VER. 9.999"));
        // The body starts empty here and is expected to stay empty after every failure below.
        EXPECT_FALSE(HttpGet(Get(server.Url("/")), body, &error));
        EXPECT_EQ(body, "");
        EXPECT_NE(error.find("404"), std::string::npos) << error;
    }
    {
        TOneShotServer server(Reply("200 OK", std::string(5000, 'x')));
        THttpGet get = Get(server.Url("/"));
        // The 5000-byte body exceeds the 1024-byte limit, so no part of it is returned.
        get.MaxBytes = 1024;
        EXPECT_FALSE(HttpGet(get, body, &error));
        EXPECT_EQ(body, "");
    }
    {
        TOneShotServer silent("");  // accepts and never answers
        THttpGet get = Get(silent.Url("/"));
        get.TotalTimeoutMs = 300;
        EXPECT_FALSE(HttpGet(get, body, &error));
        // Matching "imeout" accepts the word with either capital.
        EXPECT_NE(error.find("imeout"), std::string::npos) << error;
    }
    // A file URL is refused without any server being involved.
    EXPECT_FALSE(HttpGet(Get("file:///etc/hostname"), body, &error));
    EXPECT_EQ(body, "");
}

TEST(PingEcho, AnAddressThatIsNoneIsAnError)
{
    std::string error;
    // An empty string, an octet over 255, letters and a three-part address all fail as dotted IPv4
    // addresses.
    for (const char* address : {"", "256.1.1.1", "a.b.c.d", "10.0.0"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(PingEcho(address, address, 100, 1024, &error), TPingResult::Error);
        EXPECT_FALSE(error.empty());
    }
}

TEST(PingEcho, TheLoopbackAnswersWhereTheSystemAllowsPingSockets)
{
    std::string error;
    const TPingResult r = PingEcho("127.0.0.1", "127.0.0.1", 400, 1024, &error);
    // Unprivileged ICMP sockets depend on the system's ping group range, so either outcome is
    // accepted, but an error must name that setting.
    if (r == TPingResult::Error) {
        // Without a ping socket the reason is named, never a silent "no answer".
        EXPECT_NE(error.find("ping_group_range"), std::string::npos) << error;
    } else {
        EXPECT_EQ(r, TPingResult::Answered);
    }
}
