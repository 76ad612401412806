#include "app/data/DialogHelpers.h"

#include "app/data/CellNumber.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool Split_IP(const std::string& ip, std::string& part1, std::string& part2, std::string& part3,
              std::string& part4)
{
    std::string s = Trim(ip);
    std::string* parts[] = {&part1, &part2, &part3};
    for (std::string* part : parts) {
        const size_t dot = s.find('.');
        if (dot == std::string::npos) return false;
        *part = TrimBlanks(s.substr(0, dot));
        s = TrimBlanks(s.substr(dot + 1));
    }
    part4 = s;
    for (const std::string* part : {&part1, &part2, &part3, &part4}) {
        const int value = CellNumber(*part, 1000);
        if (value < 0 || value > 255) return false;
    }
    return true;
}

namespace {

// "ttyUSB10" after "ttyUSB9": the trailing number compares as a number.
bool PortNameLess(const std::string& a, const std::string& b)
{
    auto split = [](const std::string& s) {
        size_t i = s.size();
        while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') --i;
        return std::make_pair(s.substr(0, i), s.substr(i));
    };
    const auto [pa, na] = split(a);
    const auto [pb, nb] = split(b);
    if (pa != pb) return pa < pb;
    if (na.size() != nb.size()) return na.size() < nb.size();
    return na < nb;
}

bool PortPresent(const std::string& device)
{
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno == EBUSY;  // held exclusively by another program
}

}  // namespace

std::vector<std::string> Enum_COM_Ports(const std::string& classDir, const std::string& devDir)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(classDir.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // Virtual consoles and pseudo-terminals have no device behind them.
        struct stat st {};
        if (::stat((classDir + "/" + name + "/device").c_str(), &st) != 0) continue;
        if (PortPresent(devDir + "/" + name)) names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), PortNameLess);
    return names;
}

std::vector<std::string> Enum_COM_Ports() { return Enum_COM_Ports("/sys/class/tty", "/dev"); }
