/*
 * Serves one HTTP/1.0 reply, built in the constructor with a Content-Length header, to the first
 * client on a free loopback port. A background thread started in the constructor does the work. It
 * waits for a connection, reads the request, sets FAsked and, if held, waits for Release() or
 * destruction before replying and closing. FRequest is written before the atomic FAsked is set, so
 * a reader that first sees Asked() true also sees the whole request.
 */
#pragma once
// A one-connection HTTP server on the loopback address: reads one request and sends a fixed reply. A held server
// is a slow one: it keeps its reply until Release().
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class TOneShotServer {
public:
    explicit TOneShotServer(const std::string& body, bool held = false)
        : FReply("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body)
    {
        FHeld = held;
        FListen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The zeroed address leaves port 0, so the system picks a free port; getsockname reads it
        // back for Host().
        bind(FListen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        getsockname(FListen, reinterpret_cast<sockaddr*>(&a), &n);
        FPort = ntohs(a.sin_port);
        listen(FListen, 1);
        FThread = std::thread([this] {
            pollfd p{FListen, POLLIN, 0};
            // Polling with a 50 ms timeout instead of blocking in accept lets the destructor's
            // FStop end the thread when no client ever connects.
            while (!FStop && poll(&p, 1, 50) == 0) {}
            if (FStop) return;
            const int c = accept(FListen, nullptr, nullptr);
            char buf[4096];
            std::string request;
            // Reading stops at the blank line that ends the headers, or early when the peer closes
            // or recv fails.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = recv(c, buf, sizeof buf, 0);
                if (got <= 0) break;
                request.append(buf, static_cast<size_t>(got));
            }
            FRequest = request;
            FAsked = true;
            while (FHeld && !FStop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            send(c, FReply.data(), FReply.size(), MSG_NOSIGNAL);
            close(c);
        });
    }
    ~TOneShotServer()
    {
        // FStop also ends a held wait, so destroying an unreleased server still sends the reply
        // before the join returns.
        FStop = true;
        FThread.join();
        close(FListen);
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(FPort); }
    const std::string& Request() const { return FRequest; }
    // The request has arrived (a held server has not answered it yet).
    bool Asked() const { return FAsked; }
    void Release() { FHeld = false; }

private:
    std::string FReply, FRequest;
    int FListen = -1;
    int FPort = 0;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FHeld{false};
    std::atomic<bool> FAsked{false};
    std::thread FThread;
};
