#pragma once
// Files for the data-side tests: a fresh folder per test and whole-file reads and writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testfiles {

// An empty folder named after the running test, under the build's test output.
inline std::string TestDir()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir =
        std::filesystem::path(CORVANE_TEST_OUTPUT) / "app_data" / info->test_suite_name() / info->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// What every project file the data side writes ends with, after its root.
inline const std::string Comment = "\r\n<!--SW_VERSION = 1.003-->\r\n";

inline std::string Fixture(const std::string& name) { return std::string(CORVANE_FIXTURES) + "/app/" + name; }

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testfiles
