#pragma once
// Shared by the office document tests: a fresh folder per test and Python's office readers as second readers.
#include "grid/office/OfficeDocuments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace office_test {

// The legacy reader of this build, wherever the test runs from.
inline const bool gLegacyReader = (office::SetLegacyReaderPath(CORVANE_XLS_READER), true);

inline std::string Fixture(const std::string& name) { return std::string(CORVANE_FIXTURES) + "/office/" + name; }

inline std::filesystem::path FreshDir(const std::string& name)
{
    auto dir = std::filesystem::path(CORVANE_TEST_OUTPUT) / "office" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Runs a Python script with the given arguments and returns what it printed; fails the test on a non-zero exit.
inline std::string Python(const std::filesystem::path& dir, const std::string& script, const std::string& args)
{
    auto file = dir / "script.py";
    std::ofstream(file) << script;
    // The Debian interpreter, where the Debian packages of the readers are installed.
    std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    std::string cmd = python + " '" + file.string() + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int rc = p ? pclose(p) : -1;
    EXPECT_EQ(rc, 0) << out;
    return out;
}

inline std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

inline int CountFiles(const std::filesystem::path& dir)
{
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) n += e.path().extension() != ".py";
    return n;
}

}  // namespace office_test
