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
    grid->SetScrollType(ssFlat);
    grid->SetLook(glCustom);
    EXPECT_EQ(grid->ScrollType(), ssNormal) << "every look, the custom one too, restores the plain scroll bars";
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

TEST(GridLooks, VistaWindows7AndOffice2007BringTheirColourStyles)
{
    TestHarness::EnsureApplication();
    const struct {
        const char* name;
        TGridLook look;
        TColor selection, qexFrom, qexMirrorFrom, lines, active, footerTo, hoverFrom, lookFrom, sortHeader;
    } cases[] = {
        {"Vista", glVista, 0xEACAB6, 0xFFFFFF, 0xFAF8F7, 0xECECF0, 0xFDF8F1, 0xF4F2F1, 0xFFF7E3, clNone, 0xFCF9F2},
        {"Windows 7", glWin7, 0xEACAB6, 0xFDFCFA, 0xF4E6DC, 0xECECF0, 0xFCEBDC, 0xF7E9DD, 0xFEFBF8, clNone, 0xFCF9F2},
        {"Office 2007", glOffice2007, 0x5EC1F1, 0xFBF9F6, clNone, 0xF1EDEB, 0x9DD8F9, clNone, 0xE4E2DF, 0xFBF9F6,
         clNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
        grid->SetScrollType(ssEncarta);
        grid->SetLook(c.look);
        EXPECT_EQ(grid->SelectionColor(), c.selection);
        EXPECT_EQ(grid->SelectionTextColor(), clBlack);
        EXPECT_EQ(grid->QexGradientFrom(), c.qexFrom);
        EXPECT_EQ(grid->QexGradientMirrorFrom(), c.qexMirrorFrom);
        EXPECT_EQ(grid->GridLineColor(), c.lines);
        EXPECT_EQ(grid->ActiveCellColor(), c.active);
        EXPECT_EQ(grid->SearchFooter()->ColorTo(), c.footerTo);
        EXPECT_EQ(grid->ControlLook()->FixedGradientHoverFrom(), c.hoverFrom);
        EXPECT_EQ(grid->ControlLook()->FixedGradientFrom(), c.lookFrom);
        EXPECT_EQ(grid->SortSettings()->HeaderColor(), c.sortHeader);
        EXPECT_EQ(grid->ScrollType(), ssNormal);
    }
}

}  // namespace
