/*
 * Gives the exchange tests a grid of a chosen size and a temporary folder of their own, made in
 * SetUp and deleted with all its contents in TearDown. Files are written and read through binary
 * streams, so bytes compare exactly with no line-end translation.
 */
#pragma once
// What the exchange tests share: a small grid, a private folder, and files read back as bytes.
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace exchange_test {

inline std::unique_ptr<TZozIvorovOdor> NewGrid(int cols, int rows)
{
    // The application object must exist before a grid is made.
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    return grid;
}

inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened reads as an empty string.
    out << in.rdbuf();
    return out.str();
}

inline void PutBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class ExchangeFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the XXXXXX in place, so the template must be a writable array. If it
        // fails, ASSERT stops the test before FDir is used.
        char tmpl[] = "/tmp/exchange-test-XXXXXX";
        const char* dir = ::mkdtemp(tmpl);
        ASSERT_NE(dir, nullptr);
        FDir = dir;
    }
    // Removes the folder together with anything a test left in it.
    void TearDown() override { std::system(("rm -rf " + FDir).c_str()); }
    std::string Path(const std::string& name) const { return FDir + "/" + name; }
    std::string FDir;
};

}  // namespace exchange_test
