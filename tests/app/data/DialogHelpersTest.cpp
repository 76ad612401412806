/*
 * Tests Split_IP, which splits dotted text into four parts with the blanks around each trimmed and
 * reports whether all four are numbers from 0 to 255. It also tests Enum_COM_Ports, each of whose
 * listed names must exist on disk.
 */
#include "app/data/DialogHelpers.h"


#include <gtest/gtest.h>

#include <filesystem>


TEST(SplitIP, AcceptsFourNumbersUpTo255)
{
    const struct {
        const char* ip;
        bool valid;
        const char* parts[4];
    } cases[] = {
        {" 192.168.2.205 ", true, {"192", "168", "2", "205"}},
        {"1 . 2 . 3 . 4", true, {"1", "2", "3", "4"}},
        {"0.0.0.0", true, {"0", "0", "0", "0"}},
        {"255.255.255.255", true, {"255", "255", "255", "255"}},
        {"192.168.2", false, {"192", "168", "", ""}},
        {"1.2.3.4.5", false, {"1", "2", "3", "4.5"}},
        {"256.1.1.1", false, {"256", "1", "1", "1"}},
        {"a.1.1.1", false, {"a", "1", "1", "1"}},
        {"1..2.3", false, {"1", "", "2", "3"}},
        {"-1.2.3.4", false, {"-1", "2", "3", "4"}},
        {"", false, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ip);
        std::string p[4];
        // The parts are filled even when the address is rejected: missing parts stay empty, and
        // dots past the third stay inside the fourth part, so "1.2.3.4.5" gives "4.5".
        EXPECT_EQ(Split_IP(c.ip, p[0], p[1], p[2], p[3]), c.valid);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p[i], c.parts[i]) << "part " << i + 1;
    }
}

TEST(EnumCOMPorts, ListsOnlyExistingDevices)
{
    for (const std::string& name : Enum_COM_Ports()) {
        // A device in /dev by its name, an adapter's link elsewhere by its path.
        const std::string path = name.front() == '/' ? name : "/dev/" + name;
        // With no ports found the loop checks nothing, so the test also passes on machines without
        // serial devices.
        EXPECT_TRUE(std::filesystem::exists(path)) << name;
    }
}
