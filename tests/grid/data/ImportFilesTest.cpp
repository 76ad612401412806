// Files the grid imports, named by the user or by data: what is no regular file, or too large to read whole, is
// refused by name at once instead of hanging the window on a FIFO or a device.
#include "ExchangeTestSupport.h"
#include "grid/data/ExchangeSupport.h"
#include "platform/rtl/FlagGuard.h"

#include "Deadline.h"
#include "WatchedDevice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace exchange_test;
namespace fs = std::filesystem;

class ImportFiles : public ExchangeFolder {};

struct TImport {
    const char* name;
    std::function<void(const std::string&)> load;
};

// Every import of a file the grid reads whole.
std::vector<TImport> Imports(TZozIvorovOdor& grid)
{
    return {
        {"grid text", [&](const std::string& f) { grid.LoadFromFile(f); }},
        {"CSV", [&](const std::string& f) { grid.LoadFromCSV(f); }},
        {"CSV insert", [&](const std::string& f) { grid.InsertFromCSV(f); }},
        {"fixed columns",
         [&, positions = std::make_shared<TIntList>()](const std::string& f) { grid.LoadFromFixed(f, positions.get()); }},
        {"grid stream", [&](const std::string& f) { grid.LoadFromBinFile(f); }},
        {"XML", [&](const std::string& f) { grid.LoadFromXML(f); }},
        {"settings", [&](const std::string& f) { grid.LoadVisualProps(f); }},
    };
}

TEST_F(ImportFiles, NoRegularFileOrOneTooLargeIsRefusedByNameWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", Path("zero"));
    fs::create_directory(Path("folder"));
    { std::ofstream(Path("huge")); }
    fs::resize_file(Path("huge"), static_cast<uintmax_t>(MaxImportFile) + 1);  // sparse
    auto grid = NewGrid(3, 3);
    const std::vector<TImport> imports = Imports(*grid);
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"fifo", "Cannot open file \"%s\". It is not a regular file."},
        {"zero", "Cannot open file \"%s\". It is not a regular file."},
        {"folder", "Cannot open file \"%s\". It is a folder, not a file."},
        {"huge", "Cannot read file \"%s\". It is larger than the limit of 1073741824 bytes."},
    };
    for (const auto& i : imports) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(i.name) + " of " + c.name);
            const std::string file = Path(c.name);
            TDeadline deadline(std::string(i.name) + " of " + c.name, std::chrono::seconds(20));
            std::string message = "(no exception)";
            try {
                i.load(file);
            } catch (const Exception& e) {
                message = e.Message();
            }
            const std::string expected = Format(c.reason, file.c_str());
            // The settings loader words every failure its own way; it must still not hang.
            if (std::string(i.name) != "settings") EXPECT_EQ(message, expected);
            else EXPECT_NE(message, "(no exception)");
        }
    }
}

// A device named as the file to import, directly or through a link, is refused without being opened, by the
// workbook and database imports too.
TEST_F(ImportFiles, ADeviceIsNeverOpened)
{
    WATCHED_DEVICE_OR_SKIP(device, Path("device"));
    fs::create_symlink("device", Path("link"));
    auto grid = NewGrid(3, 3);
    std::vector<TImport> imports = Imports(*grid);
    imports.push_back({"workbook", [&](const std::string& f) { grid->LoadFromXLS(f); }});
    imports.push_back({"database", [&](const std::string& f) { grid->LoadFromMDBTable(f, "T"); }});
    for (const auto& i : imports) {
        for (const char* name : {"device", "link"}) {
            SCOPED_TRACE(std::string(i.name) + " of " + name);
            EXPECT_THROW(i.load(Path(name)), Exception);
            EXPECT_EQ(device.Opens(), 0);
        }
    }
}

// The open that judges an import's file is the one it reads, with the bound: a file grown past the bound after it
// was judged is refused, and one renamed over the name then is not what is read.
TEST_F(ImportFiles, WhatIsReadIsTheFileJudgedWithinTheBound)
{
    static std::string file, larger;
    static void (*change)() = nullptr;
    file = Path("import");
    larger = Path("larger");
    AfterOpenCheckHook = [](const std::string&) {
        if (change) change();
    };
    const TScopeExit unhook([] { AfterOpenCheckHook = nullptr; });
    auto grid = NewGrid(3, 3);
    const struct {
        const char* name;
        void (*change)();
        bool refused;  // else read, as the small file it was
    } cases[] = {
        {"grown past the bound",
         [] {
             if (::truncate(file.c_str(), MaxImportFile + 1) != 0) ADD_FAILURE() << std::strerror(errno);
         },
         true},
        {"replaced by a larger file",
         [] {
             { std::ofstream made(larger); }
             fs::resize_file(larger, static_cast<uintmax_t>(MaxImportFile) + 1);
             fs::rename(larger, file);
         },
         false},
    };
    for (const auto& i : Imports(*grid)) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(i.name) + ", " + c.name);
            PutBytes(file, "x\r\n");
            change = c.change;
            std::string message = "(read)";
            try {
                i.load(file);
            } catch (const Exception& e) {
                message = e.Message();
            }
            change = nullptr;
            EXPECT_EQ(fs::file_size(file), static_cast<uintmax_t>(MaxImportFile) + 1) << "the change was made";
            const std::string tooLarge =
                Format("Cannot read file \"%s\". It is larger than the limit of 1073741824 bytes.", file.c_str());
            // The settings loader words every failure its own way; the small file may be no grid to the others.
            if (!c.refused) EXPECT_NE(message, tooLarge);
            else if (std::string(i.name) != "settings") EXPECT_EQ(message, tooLarge);
            else EXPECT_NE(message, "(read)");
        }
    }
}

}  // namespace
