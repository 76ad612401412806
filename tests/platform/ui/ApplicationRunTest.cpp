// Application::Run shows the main form and returns once it closes.
#include "platform/ui/Forms.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

namespace {

class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* owner) : TForm(owner)
    {
        OnCreate = [this](TObject*) { ++Created; };
        OnShow = [this](TObject*) {
            ++Shown;
            TestHarness::RunLater([this] { Close(); });
        };
        OnClose = [this](TObject*, TCloseAction&) { ++Closed; };
    }
    int Created = 0, Shown = 0, Closed = 0;
};

}  // namespace

TEST(ApplicationRun, RunsUntilTheMainFormCloses)
{
    TestHarness::EnsureApplication();
    Application->Initialize();
    TMainForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_EQ(Application->MainForm(), form);
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(form->Created, 1);
    EXPECT_EQ(form->Shown, 1);
    EXPECT_EQ(form->Closed, 1);
    EXPECT_FALSE(form->Visible());
}
