// A grid that adapts to the office theme hears of a change through the shared theme notifier, takes the matching
// style, and hears nothing once it stops adapting.
#include "grid/base/RegMonitorThread.h"
#include "grid/base/ThemeNotifier.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TestHarness.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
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

// The suite's key, by which it counts as installed, and the key that holds its colour scheme.
const char* const SuiteKey = "\\Software\\Microsoft\\Office\\14.0\\Common\\General";
const char* const ThemeKey = "\\Software\\Microsoft\\Office\\14.0\\Common";

TEST(GridTheme, TheNotifiersMessageGivesTheGridTheNewStyleWhileItAdapts)
{
    TestHarness::EnsureApplication();
    const TScratchFolder scratch("grid-theme");
    SetRegistryFolder(scratch.Path());
    TRegistry reg;
    ASSERT_TRUE(reg.CreateKey(SuiteKey));
    auto write = [&](const char* name, int value) {
        ASSERT_TRUE(reg.OpenKey(ThemeKey, false));
        reg.WriteInteger(name, value);
        reg.CloseKey();
    };
    write("Theme", 1);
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
    int changes = 0;
    notifier->OnOfficeThemeChange = [&](TObject*) { ++changes; };

    // The watch thread arms itself in its own time, and again after each change: a change made meanwhile is not
    // seen. So another value below the key changes until the notifier has told of one.
    int probes = 0;
    auto toldAfter = [&](int before, const std::function<bool()>& done) {
        int polls = 0;
        return TestHarness::PumpUntil(
            [&] {
                if (polls++ % 20 == 0) write("Probe", ++probes);
                return changes > before && done();
            },
            20000);
    };
    ASSERT_TRUE(toldAfter(0, [&] { return grid->Heard > 0; }));
    const int armed = changes;
    write("Theme", 3);
    ASSERT_TRUE(toldAfter(armed, [&] { return grid->GetComponentStyle() == tsOffice2010Black; }))
        << "style " << grid->GetComponentStyle();

    // Switched off, the grid is no longer told; the notifier still is.
    grid->SetAutoThemeAdapt(false);
    const int heard = grid->Heard, before = changes;
    write("Theme", 2);
    ASSERT_TRUE(toldAfter(before, [] { return true; }));
    TestHarness::ProcessEvents();
    EXPECT_EQ(grid->Heard, heard);
    EXPECT_EQ(grid->GetComponentStyle(), tsOffice2010Black);

    // The grid leaves the notifier when it goes.
    grid->SetAutoThemeAdapt(true);
    EXPECT_EQ(grid->GetComponentStyle(), tsOffice2010Silver);
    notifier->OnOfficeThemeChange = nullptr;
    delete form;
    if (TThemeNotifier* left = ExistingSharedThemeNotifier()) delete left;
    TestHarness::ProcessEvents();
    SetRegistryFolder("");
}

}  // namespace
