// Look presets of the big grid and their names.
#include "ZozIvorovOdorChecks.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(GridLooks, PresetsSetTheirColoursAndOnlyOnAChange)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetLook(glStandard);
    EXPECT_EQ(grid->SelectionColor(), clHighlight);
    EXPECT_EQ(grid->SelectionTextColor(), clHighlightText);
    EXPECT_EQ(grid->FixedColor(), clBtnFace);

    grid->SetLook(glXP);
    EXPECT_EQ(grid->SelectionColor(), TColor(0x00EACAB6));
    EXPECT_EQ(grid->SelectionTextColor(), clBlack);
    EXPECT_EQ(grid->ControlLook()->FixedGradientTo(), clBtnFace);

    grid->SetSelectionColor(clRed);
    grid->SetLook(glXP);
    EXPECT_EQ(grid->SelectionColor(), clRed) << "the same look again changes nothing";

    grid->ControlLook()->SetFixedGradientFrom(clYellow);
    grid->SetBorderStyle(bsNone);
    grid->SetLook(glCustom);
    EXPECT_EQ(grid->ControlLook()->FixedGradientFrom(), clYellow) << "the custom look keeps the gradient";
    EXPECT_EQ(grid->BorderStyle(), bsSingle);
    EXPECT_EQ(grid->BorderColor(), TColor(0x00B99D7F));

    std::string text = "unchanged";
    TZozIvorovOdor::LookToIdentText(glCustom, text);
    EXPECT_EQ(text, "unchanged");
    TZozIvorovOdor::LookToText(glQex, text);
    EXPECT_EQ(text, "Qex");
    TZozIvorovOdor::LookToIdentText(glOffice2007, text);
    EXPECT_EQ(text, "glOffice2007");
}

}  // namespace
