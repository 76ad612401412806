/*
 * Checks that Write joins pieces into one pending line ended by WriteLn, and that ReadLn after
 * Reset returns lines until Eof, then raises EListError.
 */
#include "grid/base/FileStringList.h"

#include <gtest/gtest.h>

namespace {

TEST(FileStringList, WritesPiecesAsOneLineAndReadsThemBack)
{
    TFileStringList list;
    list.Write("a");
    list.Write("b");
    list.WriteLn("c");
    list.WriteLn("d");
    ASSERT_EQ(list.Count(), 2);
    list.Reset();
    std::string s;
    list.ReadLn(s);
    EXPECT_EQ(s, "abc");
    EXPECT_FALSE(list.Eof());
    list.ReadLn(s);
    EXPECT_EQ(s, "d");
    EXPECT_TRUE(list.Eof());
    EXPECT_THROW(list.ReadLn(s), EListError);
}

}  // namespace
