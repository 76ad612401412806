#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/rtl-test-XXXXXX";
        const char* dir = ::mkdtemp(tmpl);
        ASSERT_NE(dir, nullptr);
        FDir = dir;
    }
    void TearDown() override { std::system(("chmod -R u+w " + FDir + " && rm -rf " + FDir).c_str()); }
    std::string Path(const std::string& name) const { return FDir + "/" + name; }
    std::string FDir;
};
