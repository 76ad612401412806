// The re-entry guard as code above the layer uses it: a commit that repaints, and a paint that commits.
#include "platform/rtl/FlagGuard.h"

#include <gtest/gtest.h>

namespace {

class TCommitter {
public:
    int Commits = 0;
    void Commit()
    {
        if (FCommitting) return;               // committing repaints, and painting commits
        const TFlagGuard committing(FCommitting);
        ++Commits;
        Paint();
    }

private:
    void Paint() { Commit(); }
    bool FCommitting = false;
};

}  // namespace

TEST(FlagGuardUse, ACommitThatRepaintsCommitsOnceAndCanCommitAgainAfterwards)
{
    TCommitter c;
    c.Commit();
    EXPECT_EQ(c.Commits, 1);
    c.Commit();
    EXPECT_EQ(c.Commits, 2);
}
