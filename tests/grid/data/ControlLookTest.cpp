/*
 * Checks TControlLook against a TGridSettingsRecorder used as its grid, which keeps each gradient
 * colour handed to it (part and value) in Gradients and each repaint in Log. A look built with
 * nullptr has no grid and still holds its own values, so defaults and Assign sources are read from
 * it alone. With a grid, construction and the gradient setters show up in Gradients, while setters
 * that change how controls are drawn add to Log. An unchanged value adds nothing, and Assign
 * copies values without passing gradients on to the grid.
 */
#include "grid/data/ControlLook.h"

#include "GridSettingsRecorder.h"
#include "grid/SettingsChecks.h"

#include <gtest/gtest.h>

// CheckDefaults compares each named getter with the value beside it, so a failure names the
// property.
TEST(ControlLook, Defaults)
{
    // A null grid is allowed: nothing is notified, and the look keeps its values on its own.
    TControlLook l(nullptr);
    CheckDefaults({
        {"CheckSize", l.CheckSize(), 15},
        {"RadioSize", l.RadioSize(), 10},
        {"CheckedGlyph empty", l.CheckedGlyph()->Empty(), true},
        {"UnCheckedGlyph empty", l.UnCheckedGlyph()->Empty(), true},
        {"RadioOnGlyph empty", l.RadioOnGlyph()->Empty(), true},
        {"RadioOffGlyph empty", l.RadioOffGlyph()->Empty(), true},
        {"ControlStyle", l.ControlStyle(), TControlLook::csTheme},
        {"Color", l.Color(), clBlack},
        {"CommentColor", l.CommentColor(), clRed},
        {"FlatButton", l.FlatButton(), false},
        {"NoDisabledCheckRadioLook", l.NoDisabledCheckRadioLook(), false},
        {"NoDisabledButtonLook", l.NoDisabledButtonLook(), false},
        {"ProgressMarginX", l.ProgressMarginX(), 2},
        {"ProgressMarginY", l.ProgressMarginY(), 2},
        {"ProgressXP", l.ProgressXP(), false},
        {"ProgressBorderColor", l.ProgressBorderColor(), clGray},
        {"DropDownAlwaysVisible", l.DropDownAlwaysVisible(), false},
        {"SpinButtonsAlwaysVisible", l.SpinButtonsAlwaysVisible(), false},
        {"DropDownCount", l.DropDownCount(), 8},
        {"FixedDropDownButton", l.FixedDropDownButton(), false},
        {"CheckAlwaysActive", l.CheckAlwaysActive(), false},
        {"RadioAlwaysActive", l.RadioAlwaysActive(), false},
        {"HintMaxWidth", l.HintMaxWidth(), 0},
        {"DropDownHeader height", l.DropDownHeader()->Height(), 22},
        {"DropDownFooter height", l.DropDownFooter()->Height(), 22},
        {"FixedGradientFrom", l.FixedGradientFrom(), clNone},
        {"FixedGradientTo", l.FixedGradientTo(), clNone},
        {"FixedGradientMirrorFrom", l.FixedGradientMirrorFrom(), clNone},
        {"FixedGradientMirrorTo", l.FixedGradientMirrorTo(), clNone},
        {"FixedGradientHoverFrom", l.FixedGradientHoverFrom(), clGray},
        {"FixedGradientHoverTo", l.FixedGradientHoverTo(), clWhite},
        {"FixedGradientHoverMirrorFrom", l.FixedGradientHoverMirrorFrom(), clNone},
        {"FixedGradientHoverMirrorTo", l.FixedGradientHoverMirrorTo(), clNone},
        {"FixedGradientHoverBorder", l.FixedGradientHoverBorder(), clSilver},
        {"FixedGradientDownFrom", l.FixedGradientDownFrom(), clGray},
        {"FixedGradientDownTo", l.FixedGradientDownTo(), clSilver},
        {"FixedGradientDownMirrorFrom", l.FixedGradientDownMirrorFrom(), clNone},
        {"FixedGradientDownMirrorTo", l.FixedGradientDownMirrorTo(), clNone},
        {"FixedGradientDownBorder", l.FixedGradientDownBorder(), clGray},
    });
}

TEST(ControlLook, AssignCopiesAllButTheGridsOwnSwitches)
{
    using T = TControlLook;
    // Each case sets a value that differs from the Defaults table (CheckSize 20 against 15), so a
    // copied value can be told from an untouched one. The gradient colours are 1 to 0x0E, all
    // distinct, so a value copied into the wrong field also fails. The five ASSIGN_KEPT switches
    // are the ones Assign must leave as the target has them.
    CheckAssignCopies<T>([] { return std::make_unique<T>(nullptr); },
                         {
                             ASSIGN_CASE(T, CheckSize, 20),
                             ASSIGN_CASE(T, RadioSize, 12),
                             ASSIGN_BITMAP(T, CheckedGlyph),
                             ASSIGN_BITMAP(T, UnCheckedGlyph),
                             ASSIGN_BITMAP(T, RadioOnGlyph),
                             ASSIGN_BITMAP(T, RadioOffGlyph),
                             ASSIGN_CASE(T, ControlStyle, TControlLook::csFlat),
                             ASSIGN_CASE(T, Color, clBlue),
                             ASSIGN_CASE(T, CommentColor, clGreen),
                             ASSIGN_CASE(T, ProgressMarginX, 5),
                             ASSIGN_CASE(T, ProgressMarginY, 6),
                             ASSIGN_CASE(T, ProgressBorderColor, clNavy),
                             ASSIGN_CASE(T, DropDownAlwaysVisible, true),
                             ASSIGN_CASE(T, SpinButtonsAlwaysVisible, true),
                             ASSIGN_CASE(T, DropDownCount, 12),
                             ASSIGN_CASE(T, CheckAlwaysActive, true),
                             ASSIGN_CASE(T, RadioAlwaysActive, true),
                             ASSIGN_CASE(T, HintMaxWidth, 300),
                             TAssignCase<T>{"DropDownHeader", [](T& o) { o.DropDownHeader()->SetCaption("h"); },
                                            [](const T& a, const T& b) {
                                                // The header and footer are sub-objects. Each is
                                                // compared by the one property its case changes:
                                                // Caption for the header and Height for the footer.
                                                return a.DropDownHeader()->Caption() == b.DropDownHeader()->Caption();
                                            }},
                             TAssignCase<T>{"DropDownFooter", [](T& o) { o.DropDownFooter()->SetHeight(40); },
                                            [](const T& a, const T& b) {
                                                return a.DropDownFooter()->Height() == b.DropDownFooter()->Height();
                                            }},
                             ASSIGN_CASE(T, FixedGradientFrom, 0x000001),
                             ASSIGN_CASE(T, FixedGradientTo, 0x000002),
                             ASSIGN_CASE(T, FixedGradientMirrorFrom, 0x000003),
                             ASSIGN_CASE(T, FixedGradientMirrorTo, 0x000004),
                             ASSIGN_CASE(T, FixedGradientHoverFrom, 0x000005),
                             ASSIGN_CASE(T, FixedGradientHoverTo, 0x000006),
                             ASSIGN_CASE(T, FixedGradientHoverMirrorFrom, 0x000007),
                             ASSIGN_CASE(T, FixedGradientHoverMirrorTo, 0x000008),
                             ASSIGN_CASE(T, FixedGradientHoverBorder, 0x000009),
                             ASSIGN_CASE(T, FixedGradientDownFrom, 0x00000A),
                             ASSIGN_CASE(T, FixedGradientDownTo, 0x00000B),
                             ASSIGN_CASE(T, FixedGradientDownMirrorFrom, 0x00000C),
                             ASSIGN_CASE(T, FixedGradientDownMirrorTo, 0x00000D),
                             ASSIGN_CASE(T, FixedGradientDownBorder, 0x00000E),
                             ASSIGN_KEPT(T, FlatButton, true),
                             ASSIGN_KEPT(T, ProgressXP, true),
                             ASSIGN_KEPT(T, NoDisabledCheckRadioLook, true),
                             ASSIGN_KEPT(T, NoDisabledButtonLook, true),
                             ASSIGN_KEPT(T, FixedDropDownButton, true),
                         });
}

TEST(ControlLook, ConstructionHandsTheHoverAndDownMirrorsToTheGrid)
{
    TGridSettingsRecorder grid;
    TControlLook look(&grid);
    // The grid is told of exactly four parts, the hover and down mirror colours, in this order and
    // all clNone. No repaint is logged during construction.
    ASSERT_EQ(grid.Gradients.size(), 4u);
    const TFixedGradient parts[] = {TFixedGradient::HoverMirrorFrom, TFixedGradient::HoverMirrorTo,
                                    TFixedGradient::DownMirrorFrom, TFixedGradient::DownMirrorTo};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(grid.Gradients[i].Part, parts[i]);
        EXPECT_EQ(grid.Gradients[i].Value, clNone);
    }
    EXPECT_TRUE(grid.Log.empty()) << "no repaint";
}

TEST(ControlLook, GradientColoursReachTheGridUnlessNone)
{
    TGridSettingsRecorder grid;
    TControlLook look(&grid);
    // The four writes from construction are cleared, so only the setters below are counted.
    grid.Gradients.clear();

    look.SetFixedGradientFrom(clNone);
    EXPECT_EQ(look.FixedGradientFrom(), clNone);
    // Outside the mirror parts, clNone is kept in the look but never reaches the grid. These three
    // setters show that for the plain, border and down parts.
    EXPECT_TRUE(grid.Gradients.empty()) << "clNone is stored, the grid keeps its colour";
    look.SetFixedGradientHoverBorder(clNone);
    look.SetFixedGradientDownTo(clNone);
    EXPECT_TRUE(grid.Gradients.empty());

    // A mirror part is the exception: clNone is passed on, as one entry with part MirrorFrom.
    look.SetFixedGradientMirrorFrom(clNone);
    ASSERT_EQ(grid.Gradients.size(), 1u);
    EXPECT_EQ(grid.Gradients[0].Part, TFixedGradient::MirrorFrom);
    EXPECT_EQ(grid.Gradients[0].Value, clNone) << "a mirror colour passes clNone on";

    look.SetFixedGradientTo(clRed);
    look.SetFixedGradientDownBorder(clBlue);
    // Colours other than clNone reach the grid in call order: index 1 is To from
    // SetFixedGradientTo, and index 2 is DownBorder.
    ASSERT_EQ(grid.Gradients.size(), 3u);
    EXPECT_EQ(grid.Gradients[1].Part, TFixedGradient::To);
    EXPECT_EQ(grid.Gradients[1].Value, clRed);
    EXPECT_EQ(grid.Gradients[2].Part, TFixedGradient::DownBorder);
    EXPECT_TRUE(grid.Log.empty()) << "gradient colours do not repaint";
}

TEST(ControlLook, WhichWritesRepaint)
{
    TGridSettingsRecorder grid;
    TControlLook look(&grid);
    // None of these writes repaints, including the colour change on the drop-down header
    // sub-object.
    look.SetDropDownCount(20);
    look.SetHintMaxWidth(200);
    look.SetProgressBorderColor(clRed);
    look.SetFixedDropDownButton(true);
    look.SetCheckAlwaysActive(true);
    look.SetRadioAlwaysActive(true);
    look.DropDownHeader()->SetColor(clRed);
    EXPECT_TRUE(grid.Log.empty());

    // 15 is already the default CheckSize, so this write changes nothing and logs nothing.
    look.SetCheckSize(15);
    EXPECT_TRUE(grid.Log.empty()) << "an unchanged value does not repaint";

    look.SetCheckSize(17);
    look.SetRadioSize(11);
    look.SetControlStyle(TControlLook::csFlat);
    look.SetColor(clBlue);
    look.SetCommentColor(clGreen);
    look.SetFlatButton(true);
    look.SetNoDisabledCheckRadioLook(true);
    look.SetNoDisabledButtonLook(true);
    look.SetProgressMarginX(3);
    look.SetProgressMarginY(3);
    look.SetProgressXP(true);
    look.SetDropDownAlwaysVisible(true);
    look.SetSpinButtonsAlwaysVisible(true);
    TBitmap glyph(2, 2);
    look.SetCheckedGlyph(&glyph);
    // Fourteen writes, thirteen setters plus the glyph, give fourteen Log entries.
    EXPECT_EQ(grid.Log.size(), 14u);
    EXPECT_EQ(look.CheckedGlyph()->Width(), 2);
    // The look keeps its own bitmap: the pointer differs from the local glyph, which can go out of
    // scope, while the 2-pixel width carries over.
    EXPECT_NE(look.CheckedGlyph(), &glyph) << "the glyph is copied";
}

TEST(ControlLook, AssignIgnoresOtherSourcesAndLeavesTheGridsGradientFields)
{
    TGridSettingsRecorder grid;
    TControlLook target(&grid);
    TControlLook source(nullptr);
    source.SetFixedGradientFrom(clRed);
    // Construction wrote four mirror parts to the grid; they are cleared here, so an empty list
    // afterwards shows that Assign itself sent no gradients.
    grid.Gradients.clear();
    target.Assign(&source);
    EXPECT_EQ(target.FixedGradientFrom(), clRed);
    EXPECT_TRUE(grid.Gradients.empty());

    THeaderAppearance other(nullptr);
    // A source of another class and a null source both change nothing, so CheckSize keeps its
    // default of 15.
    target.Assign(&other);
    target.Assign(nullptr);
    EXPECT_EQ(target.CheckSize(), 15);
}
