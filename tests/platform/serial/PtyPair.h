#pragma once
// A pseudo-terminal pair for serial tests: the test plays the device on the master side and opens
// the slave by its path.
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

struct TPty {
    int Master = -1;
    std::string Slave;
    TPty() {
        Master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(Master);
        unlockpt(Master);
        char name[128] = {};
        ptsname_r(Master, name, sizeof name);
        Slave = name;
        fcntl(Master, F_SETFL, O_NONBLOCK);
    }
    ~TPty() { close(Master); }
    TPty(const TPty&) = delete;
    TPty& operator=(const TPty&) = delete;

    // What the port has written, until it stays silent for 50 ms.
    std::string ReadAll() {
        std::string s;
        char buf[256];
        pollfd p {Master, POLLIN, 0};
        while (poll(&p, 1, 50) > 0) {
            const ssize_t n = read(Master, buf, sizeof buf);
            if (n <= 0) break;
            s.append(buf, static_cast<size_t>(n));
        }
        return s;
    }
};
