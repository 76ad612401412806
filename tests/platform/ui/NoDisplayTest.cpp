// Without a display the layer raises an error the program reports, instead of ending the process itself.
#include "platform/ui/Forms.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(NoDisplay, TheFirstWindowRaisesAnErrorThatNamesWhatIsMissing)
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
    try {
        Application->Initialize();
        FAIL() << "no error without a display";
    } catch (const ENoDisplay& e) {
        EXPECT_NE(e.Message().find("no display"), std::string::npos) << e.Message();
    }
}
