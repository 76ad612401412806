// Look presets of the big grid and their names.
#include "ZozIvorovOdorChecks.h"

#include "grid/base/MarkupUtils.h"
#include "grid/dropdown/VexDropDown.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Counts the repaints the grid asks for.
class TCountingGrid : public TZozIvorovOdor {
public:
    using TZozIvorovOdor::TZozIvorovOdor;
    // Counts each request and then forwards it, so the grid still repaints as usual.
    void Invalidate() override
    {
        ++Repaints;
        TZozIvorovOdor::Invalidate();
    }
    int Repaints = 0;
};

TEST(GridLooks, SettingsThatChangeTheLookRepaintOnlyWhenTheyShow)
{
    TestHarness::EnsureApplication();
    TCountingGrid grid(nullptr);
    TBitmap glyph;
    glyph.SetSize(8, 8);
    // The cases run in order on one grid, so each one depends on the state left by those before
    // it: the link colour costs no repaint while links are off, and switching links on a second
    // time costs none either.
    const struct {
        const char* name;
        std::function<void()> set;
        int repaints;
    } cases[] = {
        {"link colour while links are off", [&] { grid.SetURLColor(clRed); }, 0},
        {"links on", [&] { grid.SetURLShow(true); }, 1},
        {"links on again", [&] { grid.SetURLShow(true); }, 0},
        {"link colour", [&] { grid.SetURLColor(clGreen); }, 1},
        {"full addresses", [&] { grid.SetURLFull(true); }, 1},
        {"links in text", [&] { grid.SetURLShowInText(true); }, 1},
        {"filter button glyph", [&] { grid.FilterDropDown()->SetGlyph(&glyph); }, 1},
        {"highlight colour", [&] { grid.SetHighlightColor(clYellow); }, 1},
        {"the same highlight colour", [&] { grid.SetHighlightColor(clYellow); }, 0},
        {"highlight text colour", [&] { grid.SetHighlightTextColor(clMaroon); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is reset per case, so each case counts only the repaints its own setter
        // asked for.
        grid.Repaints = 0;
        c.set();
        EXPECT_EQ(grid.Repaints, c.repaints);
    }
    // The grid's highlight colours are pushed into the shared mark-up colours, which outlive this
    // grid.
    EXPECT_EQ(MarkupHighlightBrushColor, clYellow) << "the mark-up renderer draws found text in the grid's colours";
    EXPECT_EQ(MarkupHighlightTextColor, clMaroon);
    // Sets the shared colours to clHighlight and clHighlightText, so later tests do not see this
    // grid's yellow and maroon.
    SetMarkupHighlightColors(clHighlight, clHighlightText);
}

TEST(GridLooks, PresetsSetTheirColoursAndOnlyOnAChange)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    // The standard look uses system colours for the selection and the fixed cells.
    grid->SetLook(glStandard);
    EXPECT_EQ(grid->SelectionColor(), clHighlight);
    EXPECT_EQ(grid->SelectionTextColor(), clHighlightText);
    EXPECT_EQ(grid->FixedColor(), clBtnFace);

    grid->SetLook(glXP);
    EXPECT_EQ(grid->SelectionColor(), TColor(0x00EACAB6));
    EXPECT_EQ(grid->SelectionTextColor(), clBlack);
    EXPECT_EQ(grid->ControlLook()->FixedGradientTo(), clBtnFace);

    // After the selection is changed by hand, setting the XP look again must leave it, because an
    // unchanged look applies nothing.
    grid->SetSelectionColor(clRed);
    grid->SetLook(glXP);
    EXPECT_EQ(grid->SelectionColor(), clRed) << "the same look again changes nothing";

    // Gradient, border and scroll settings are changed first, so the custom look can be seen
    // keeping the gradient while resetting the others.
    grid->ControlLook()->SetFixedGradientFrom(clYellow);
    grid->SetBorderStyle(bsNone);
    grid->SetScrollType(ssFlat);
    grid->SetLook(glCustom);
    EXPECT_EQ(grid->ScrollType(), ssNormal) << "every look, the custom one too, restores the plain scroll bars";
    EXPECT_EQ(grid->ControlLook()->FixedGradientFrom(), clYellow) << "the custom look keeps the gradient";
    EXPECT_EQ(grid->BorderStyle(), bsSingle);
    EXPECT_EQ(grid->BorderColor(), TColor(0x00B99D7F));

    std::string text = "unchanged";
    // For glCustom, LookToIdentText leaves the text as it was; LookToText gives the bare name and
    // LookToIdentText the name with its "gl" prefix.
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
    // The clNone entries mean that the look leaves that colour reading back as clNone.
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
        // Each grid starts with the Encarta scroll type, so the last check shows that every one of
        // these looks resets it to normal.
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

TEST(GridStyles, EachStyleSetsItsLookAndColours)
{
    TestHarness::EnsureApplication();
    // The gradient setters keep the colour value of a system colour.
    const TColor hl = clHighlight, none = clNone, face = ColorToRGB(clBtnFace);
    const struct {
        const char* name;
        TVexGridStyle style;
        TGridLook look;
        TColor qexFrom, active, selection, selectionText, footerTo, fixedLines, lookFrom, hoverFrom, sortHeader;
    } cases[] = {
        // The XP look's own colours give way to the style's.
        {"Office 2003 blue", gsOffice2003Blue, glXP, 0xFCE1CB, 0x94E6FB, 0x94E6FB, clBlack, none, 0x808080, 0xFCE1CB,
         0xCFD0D1, none},
        // The look goes first: a style that leaves the selection keeps the one the look brought.
        {"Windows XP", gsWindowsXP, glXP, face, clBtnFace, 0xEACAB6, clBlack, none, 0x808080, none, 0xCFD0D1,
         none},
        {"Whidbey keeps the look", gsWhidbey, glListView, 0xFFFFFF, 0x94E6FB, hl, clHighlightText, none, 0x808080,
         none, clGray, none},
        {"Office 2007 obsidian", gsOffice2007Obsidian, glOffice2007, 0xF7F7F7, 0x9DD8F9, 0x5EC1F1, clBlack, none,
         0x808080, 0xF7F7F7, 0xE4E2DF, none},
        {"Windows 7", gsWindows7, glWin7, 0xFDFCFA, 0xFCEBDC, 0xEACAB6, clBlack, 0xF7E9DD, 0xD4D2D1, none, 0xFEFBF8,
         0xFCF9F2},
        {"Office 2010 black", gsOffice2010Black, glOffice2007, 0x6A6A6A, 0x5BD5FF, 0xFFDBB7, clBlack, 0x6A6A6A,
         0x444444, none, 0x6BDFFF, 0xBABABA},
        {"Terminal", gsTerminal, glStandard, clBtnFace, clGray, hl, clHighlightText, clBtnFace, clGray, clBtnFace,
         clGray, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
        // Every case starts from the ListView look, so Look() shows which look the style sets, and
        // the columns show which of that look's colours survive.
        grid->SetLook(glListView);
        grid->SetStyle(c.style);
        EXPECT_EQ(grid->Look(), c.look);
        EXPECT_EQ(grid->QexGradientFrom(), c.qexFrom);
        EXPECT_EQ(grid->ActiveCellColor(), c.active);
        EXPECT_EQ(grid->SelectionColor(), c.selection);
        EXPECT_EQ(grid->SelectionTextColor(), c.selectionText);
        EXPECT_EQ(grid->SearchFooter()->ColorTo(), c.footerTo);
        EXPECT_EQ(grid->GridFixedLineColor(), c.fixedLines);
        EXPECT_EQ(grid->ControlLook()->FixedGradientFrom(), c.lookFrom);
        // Reads the header's hover colour through the grid's gradient accessor.
        EXPECT_EQ(grid->QexGradient(TFixedGradient::HoverFrom), c.hoverFrom) << "the header's hover colour";
        EXPECT_EQ(grid->SortSettings()->HeaderColor(), c.sortHeader);
    }
}

TEST(GridStyles, CustomStyleOnlyResetsAndSilverTakesTheMirrorColourItFinds)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    // An Office 2010 style is applied and then partly overridden, so the custom style can be seen
    // resetting some settings and keeping others.
    grid->SetStyle(gsOffice2010Blue);
    grid->SetGridLineColor(clRed);
    grid->SetSelectionColor(clRed);
    grid->ControlLook()->SetFixedGradientFrom(clYellow);
    grid->SetStyle(gsCustom);
    EXPECT_EQ(grid->SelectionColor(), clHighlight);
    EXPECT_EQ(grid->SelectionStyle(), ssDefault);
    EXPECT_EQ(grid->SortSettings()->HeaderColor(), clNone);
    EXPECT_EQ(grid->ControlLook()->FixedGradientFrom(), clNone) << "the control look starts again";
    EXPECT_EQ(grid->GridLineColor(), clRed) << "the custom style sets no colours of its own";
    // The custom style leaves the look at Office 2007 and keeps the mirror colour that Office 2010
    // left behind.
    EXPECT_EQ(grid->Look(), glOffice2007);
    EXPECT_EQ(grid->QexGradientMirrorTo(), TColor(0xF5E7DA));

    // The look stays Office 2007, so Silver's footer takes the mirror colour Office 2010 left.
    grid->SetStyle(gsOffice2007Silver);
    EXPECT_EQ(grid->QexGradientFrom(), TColor(0xF3F3F1));
    EXPECT_EQ(grid->QexGradientMirrorTo(), TColor(0xF5E7DA));
    EXPECT_EQ(grid->SearchFooter()->ColorTo(), TColor(0xF5E7DA));
    EXPECT_EQ(grid->SelectionColor(), TColor(0x95C7F5));
}

TEST(GridStyles, LooksWithAStyleRememberItsComponentStyle)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    // A new grid remembers tsWindowsXP until a look that carries a style replaces it.
    EXPECT_EQ(grid->GetComponentStyle(), tsWindowsXP);
    const struct {
        TGridLook look;
        TQexStyle remembered;
        TGridSelectionStyle selection;
    } cases[] = {{glVista, tsWindowsVista, ssVista},
                 {glStandard, tsWindowsVista, ssDefault},  // a plain look leaves the remembered style
                 {glWin7, tsWindows7, ssWin7},
                 {glOffice2007, tsOffice2007Luna, ssOffice2007}};
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.look));
        grid->SetLook(c.look);
        EXPECT_EQ(grid->GetComponentStyle(), c.remembered);
        EXPECT_EQ(grid->SelectionStyle(), c.selection);
        EXPECT_EQ(grid->ScrollType(), ssNormal);
    }
    // A style that brings a look through the look's own setter: the look remembers its style, the style then
    // sets its colours over it.
    grid->SetLook(glVista);
    grid->SetStyle(gsOffice2010Silver);
    // Office 2010 Silver goes through the Office 2007 look, which remembers tsOffice2007Luna; the
    // style then resets the selection style and sets its own header colour.
    EXPECT_EQ(grid->GetComponentStyle(), tsOffice2007Luna);
    EXPECT_EQ(grid->SelectionStyle(), ssDefault);
    EXPECT_EQ(grid->SortSettings()->HeaderColor(), TColor(0xAAAAAA));
}

TEST(GridStyles, AComponentStyleIsTheStyleOfTheSameNameAndEndsAMetroScrollType)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    auto styled = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetScrollType(ssMetro);
    // The custom component style changes neither the Metro scroll type nor any colours.
    grid->SetComponentStyle(tsCustom);
    EXPECT_EQ(grid->ScrollType(), ssMetro) << "the custom style keeps it";
    EXPECT_EQ(grid->GetComponentStyle(), tsCustom);
    // A named component style matches a second grid given the same style directly, and it also
    // ends the Metro scroll type.
    grid->SetComponentStyle(tsOffice2010Black);
    EXPECT_EQ(grid->ScrollType(), ssNormal);
    styled->SetStyle(gsOffice2010Black);
    EXPECT_EQ(grid->FixedColor(), styled->FixedColor());
    EXPECT_EQ(grid->QexGradientFrom(), styled->QexGradientFrom());
    EXPECT_EQ(grid->GetComponentStyle(), tsOffice2010Black);
}

// No office suite here: the theme reads as the classic one, once, until it changes.
TEST(GridStyles, AdaptingToTheOfficeThemeGivesTheClassicStyleWithoutAnOfficeSuite)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    auto classic = std::make_unique<TZozIvorovOdor>(nullptr);
    classic->SetStyle(gsOffice2003Classic);
    // Switching adapting on applies the detected theme straight away, here the classic one, as the
    // comparison with the classic grid shows.
    grid->SetAutoThemeAdapt(true);
    EXPECT_EQ(grid->GetComponentStyle(), tsOffice2003Classic);
    EXPECT_EQ(grid->FixedColor(), classic->FixedColor());
    EXPECT_EQ(grid->Look(), classic->Look());
    // The same theme again changes nothing the user set since.
    grid->SetFixedColor(clRed);
    // Adapting again to the same theme applies nothing, so the user's fixed colour stays.
    grid->AdaptToOfficeTheme();
    EXPECT_EQ(grid->FixedColor(), clRed);
}

TEST(GridStyles, DropDownEditorsTakeTheRememberedStyleAndPlainLooksGiveThemWindowsXP)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetLook(glVista);
    // The memo drop-down is created after the Vista look, so it takes the grid's remembered style.
    auto* memo = dynamic_cast<TVexCustomDropDown*>(grid->DropDownEditor(edMemoDropDown));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->GetComponentStyle(), tsWindowsVista) << "made after the look: the remembered style";
    // A plain look puts tsWindowsXP on an editor that already exists but keeps the grid's
    // remembered style.
    grid->SetLook(glSoft);
    EXPECT_EQ(memo->GetComponentStyle(), tsWindowsXP);
    EXPECT_EQ(grid->GetComponentStyle(), tsWindowsVista);
    // The calculator is created after the plain look, yet it still takes the remembered Vista
    // style.
    auto* calculator = dynamic_cast<TVexCustomDropDown*>(grid->DropDownEditor(edCalculatorDropDown));
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(calculator->GetComponentStyle(), tsWindowsVista);
}

}  // namespace
