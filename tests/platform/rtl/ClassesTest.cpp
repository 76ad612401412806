#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

TEST(TStringList, TextSplitsEveryLineBreakAndSavesWithCrLf)
{
    TStringList list;
    list.SetText("a\r\nb\nc\rd");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[3], "d");
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_THROW(list.Strings(4), EListError);
}

TEST(TStringList, SortedInsertAndNameValuePairs)
{
    TStringList list;
    list.SetSorted(true);
    for (const char* s : {"b", "C", "a"}) list.Add(s);
    EXPECT_EQ(list.CommaText(), "a,b,C");
    TStringList values;
    values.Add("Key=1");
    values.SetValues("key", "2");
    values.SetValues("Other", "x y");
    EXPECT_EQ(values.Values("KEY"), "2");
    EXPECT_EQ(values.CommaText(), "key=2,\"Other=x y\"");
    TStringList parsed;
    parsed.SetCommaText("\"a \"\"b\"\"\",c,,d");
    EXPECT_EQ(parsed.Count(), 4);
    EXPECT_EQ(parsed[0], "a \"b\"");
    EXPECT_EQ(parsed[2], "");
}

namespace {
struct TProbe : TComponent {
    TProbe(TComponent* owner, std::vector<std::string>& log, std::string name) : TComponent(owner), FLog(log)
    {
        SetName(name);
    }
    ~TProbe() override { FLog.push_back("free " + Name()); }
    void Notification(TComponent* c, TOperation op) override
    {
        if (op == TOperation::opRemove) FLog.push_back(Name() + " hears " + c->Name());
        TComponent::Notification(c, op);
    }
    std::vector<std::string>& FLog;
};
}  // namespace

TEST(TComponent, OwnerFreesOwnedNewestFirstAndFreeNotificationsArrive)
{
    std::vector<std::string> log;
    auto* watcher = new TProbe(nullptr, log, "watcher");
    {
        TProbe owner(nullptr, log, "owner");
        auto* a = new TProbe(&owner, log, "a");
        new TProbe(&owner, log, "b");
        a->FreeNotification(watcher);
        EXPECT_EQ(owner.ComponentCount(), 2);
        EXPECT_EQ(owner.FindComponent("B")->Name(), "b");
        log.clear();
    }
    // Siblings hear of each other's removal; a watcher hears of a's going from a's destructor.
    const std::vector<std::string> expected = {"free owner", "a hears b", "free b", "free a", "watcher hears a"};
    EXPECT_EQ(log, expected);
    delete watcher;
}
