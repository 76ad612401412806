// Its own program: the application object must not exist yet when the test starts.
#include "platform/graphics/Graphics_p.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

bool gFactoryCalled = false;

void MakeApplication() {
    gFactoryCalled = true;
    static int argc = 1;
    static char name[] = "factory";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

}  // namespace

TEST(ApplicationFactory, MakesTheApplicationTheFirstTimeAFontIsNeeded) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    SetApplicationFactory(&MakeApplication);
    TCanvas canvas;
    EXPECT_GT(canvas.TextWidth("x"), 0);
    EXPECT_TRUE(gFactoryCalled);
    EXPECT_EQ(QCoreApplication::applicationName(), "factory");
}
