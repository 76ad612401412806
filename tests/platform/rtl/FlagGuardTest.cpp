/*
 * Tests scope guards that change a value for the life of a scope and put it back when the scope
 * ends. Most tests leave their scope by throwing, so the put-back is checked on the exception
 * path. TNestCount counts nested TCountGuards; its OnFirst and OnLast actions run only when the
 * count leaves or returns to zero.
 */
#include "platform/rtl/FlagGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(TFlagGuard, RestoresThePreviousValueAlsoWhenAnExceptionLeaves)
{
    bool flag = false;
    try {
        const TFlagGuard outer(flag);
        {
            const TFlagGuard inner(flag);
            EXPECT_TRUE(flag);
        }
        // The inner guard puts back the value it found, which is true, not the false the flag had
        // before the outer guard.
        EXPECT_TRUE(flag) << "the inner guard must not clear the outer one's flag";
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(flag);
}

TEST(TCountGuard, RunsItsActionsOnlyOnFirstEntryAndLastExit)
{
    TNestCount busy;
    std::string log;
    busy.OnFirst = [&] { log += "+"; };
    busy.OnLast = [&] { log += "-"; };
    {
        const TCountGuard a(busy);
        const TCountGuard b(busy);
        EXPECT_EQ(busy.Count(), 2);
        EXPECT_TRUE(busy.Active());
    }
    { const TCountGuard c(busy); }
    // a and b nest, so they add one "+" and one "-" between them; c alone adds a second pair.
    EXPECT_EQ(log, "+-+-");
    EXPECT_FALSE(busy.Active());
}

TEST(TCountGuard, AThrowingFirstActionHoldsNoLevel)
{
    TNestCount busy;
    busy.OnFirst = [] { throw std::runtime_error("refused"); };
    EXPECT_THROW(TCountGuard guard(busy), std::runtime_error);
    // The throw leaves the constructor before the guard exists, so no destructor runs, and the
    // count must already be back at 0.
    EXPECT_EQ(busy.Count(), 0);
}

namespace {

// A property behind a getter and a setter, as the grid's settings objects hold them; the setter logs.
class TOption {
public:
    int Value() const { return FValue; }
    void SetValue(int value)
    {
        FValue = value;
        Log += std::to_string(value) + " ";
    }
    std::string Log;

private:
    int FValue = 1;
};

}  // namespace

TEST(TValueGuard, PutsAFieldOrAPropertyBackAlsoWhenAnExceptionLeaves)
{
    std::string field = "before";
    TOption option;
    try {
        const TValueGuard<std::string> text(field, "during");
        // The getter's old value, 1, is saved, and 7 is set through the setter; the setter sets 1
        // again when the guard ends.
        const auto number = OptionForCall(&option, &TOption::Value, &TOption::SetValue, 7);
        EXPECT_EQ(field, "during");
        EXPECT_EQ(option.Value(), 7);
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(field, "before");
    EXPECT_EQ(option.Value(), 1);
    EXPECT_EQ(option.Log, "7 1 ") << "the setter runs once each way";
}

TEST(TScopeExit, RunsItsActionOnceWhenTheScopeEndsAlsoByAnException)
{
    std::string log;
    {
        const TScopeExit done([&] { log += "done "; });
        log += "work ";
    }
    try {
        const TScopeExit done([&] { log += "closed"; });
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(log, "work done closed");
}
