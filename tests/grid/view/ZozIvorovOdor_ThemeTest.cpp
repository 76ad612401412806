// A grid that adapts to the office theme hears of a change through the shared theme notifier, takes the matching
// style, and hears nothing once it stops adapting.
#include "grid/base/RegMonitorThread.h"
#include "grid/base/ThemeNotifier.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// Counts the theme messages that reach the grid's window.
class TThemeGrid : public TZozIvorovOdor {
public:
    using TZozIvorovOdor::TZozIvorovOdor;
    int Heard = 0;
    void WndProc(TMessage& m) override
    {
        if (m.Msg == WM_OFFICETHEMECHANGED) ++Heard;
        TZozIvorovOdor::WndProc(m);
    }
};

const char* const Key = "\\Software\\Microsoft\\Office\\14.0\\Common\\General";

TEST(GridTheme, TheNotifiersMessageGivesTheGridTheNewStyleWhileItAdapts)
{
    TestHarness::EnsureApplication();
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("corvane-grid-theme-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(folder);
    SetRegistryFolder(folder);
    TRegistry reg;
    ASSERT_TRUE(reg.CreateKey(Key));
    auto writeTheme = [&](int theme) {
        ASSERT_TRUE(reg.OpenKey(Key, false));
        reg.WriteInteger("Theme", theme);
        reg.CloseKey();
    };
    writeTheme(1);
    // A notifier made before the suite was in the key store watches nothing: this test needs a fresh one.
    if (TThemeNotifier* stale = ExistingSharedThemeNotifier(); stale && !stale->Watching()) delete stale;

    auto* form = new TForm(nullptr);
    form->SetBounds(100, 100, 300, 200);
    auto* grid = new TThemeGrid(form);
    grid->SetParent(form);
    grid->SetBounds(0, 0, 280, 180);
    TestHarness::ShowAndActivate(form);
    grid->SetAutoThemeAdapt(true);
    EXPECT_EQ(grid->GetComponentStyle(), tsOffice2010Blue);
    TThemeNotifier* notifier = ExistingSharedThemeNotifier();
    ASSERT_NE(notifier, nullptr);
    ASSERT_TRUE(notifier->Watching());

    // The watch thread arms itself in its own time: a change made before that is not seen, so change again.
    int polls = 0;
    ASSERT_TRUE(TestHarness::PumpUntil(
        [&] {
            if (polls++ % 20 == 0) writeTheme(3);
            return grid->Heard > 0;
        },
        20000));
    EXPECT_EQ(grid->GetComponentStyle(), tsOffice2010Black);

    // Switched off, the grid is no longer told; the notifier still is.
    grid->SetAutoThemeAdapt(false);
    const int heard = grid->Heard;
    int changes = 0;
    notifier->OnOfficeThemeChange = [&](TObject*) { ++changes; };
    polls = 0;
    ASSERT_TRUE(TestHarness::PumpUntil(
        [&] {
            if (polls++ % 20 == 0) writeTheme(2 + polls);
            return changes > 0;
        },
        20000));
    TestHarness::ProcessEvents();
    EXPECT_EQ(grid->Heard, heard);
    EXPECT_EQ(grid->GetComponentStyle(), tsOffice2010Black);

    // Adapting again registers again; the grid leaves the notifier when it goes.
    grid->SetAutoThemeAdapt(true);
    notifier->OnOfficeThemeChange = nullptr;
    delete form;
    if (TThemeNotifier* left = ExistingSharedThemeNotifier()) delete left;
    TestHarness::ProcessEvents();
    SetRegistryFolder("");
    std::filesystem::remove_all(folder);
}

}  // namespace
