// Application::Run shows the main form and returns once it closes. Made under a user locale with a decimal comma,
// the application leaves the C library's numbers with their point.
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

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

// First in this program: the application is made here.
TEST(ApplicationLocale, TheCLibraryKeepsThePointUnderALocaleWithADecimalComma)
{
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
    std::setlocale(LC_ALL, "C");
    ASSERT_EQ(setenv("LC_ALL", "de_DE.UTF-8", 1), 0);
    TestHarness::EnsureApplication();
    unsetenv("LC_ALL");
    double value = 0;
    EXPECT_TRUE(TryStrToFloat("2.5", value));
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(FloatToStr(2.5), "2.5");
}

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
