#include "app/data/DialogHelpers.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using testfiles::TestDir;
using testfiles::WriteBytes;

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
        EXPECT_EQ(Split_IP(c.ip, p[0], p[1], p[2], p[3]), c.valid);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p[i], c.parts[i]) << "part " << i + 1;
    }
}

TEST(EnumCOMPorts, ListsHardwarePortsThatOpenInNameOrder)
{
    const std::string dir = TestDir();
    const std::string cls = dir + "/class";
    const std::string dev = dir + "/dev";
    std::filesystem::create_directories(dev);
    // Hardware ports have a device behind them; consoles do not.
    for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyS0", "ttyACM0", "ttyUSB0"})
        std::filesystem::create_directories(cls + "/" + name + "/device");
    std::filesystem::create_directories(cls + "/tty0");
    // ttyACM0 has no device node: the adapter was unplugged.
    for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyS0", "ttyUSB0", "tty0"}) WriteBytes(dev + "/" + name, "");

    EXPECT_EQ(Enum_COM_Ports(cls, dev), (std::vector<std::string>{"ttyS0", "ttyUSB0", "ttyUSB2", "ttyUSB10"}));
    EXPECT_TRUE(Enum_COM_Ports(dir + "/none", dev).empty());
}

TEST(EnumCOMPorts, ScanOfThisMachineListsOnlyExistingDevices)
{
    for (const std::string& name : Enum_COM_Ports()) EXPECT_TRUE(std::filesystem::exists("/dev/" + name)) << name;
}
