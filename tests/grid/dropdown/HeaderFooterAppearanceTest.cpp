/*
 * Tests for the header and footer strip appearances, the button appearance, the preset style
 * tables and the bounds-checked list. Defaults go through CheckDefaults, and Assign is checked
 * through CheckAssignCopies with one case per property. TCounter counts change events to show
 * which setters notify. The presets are checked by applying a style index to fresh objects and
 * reading back colours or table rows. The last test draws every style into one PNG for a person to
 * look at.
 */
#include "grid/dropdown/DbgList.h"
#include "grid/dropdown/DropDownPresets.h"
#include "grid/dropdown/HeaderFooterAppearance.h"
#include "grid/dropdown/VexButtonAppearance.h"
#include "grid/dropdown/DropDownDraw.h"
#include "platform/ui/TestHarness.h"

#include "platform/graphics/CanvasTestUtil.h"

#include "grid/SettingsChecks.h"

#include <gtest/gtest.h>

namespace {

// Counts the notifications of one event.
struct TCounter {
    // Event's handler captures this, so the counter has to stay at its address while any event
    // holds the handler; a copy of the counter would not see the counts.
    int Count = 0;
    TNotifyEvent Event() { return [this](TObject*) { ++Count; }; }
};

// A factory with a null owner, handed to CheckAssignCopies so that it can create fresh objects to
// assign between.
template <class T>
std::unique_ptr<T> MakeStrip() { return std::make_unique<T>(nullptr); }

// The cases the header and footer share; `T` is either appearance.
template <class T>
std::vector<TAssignCase<T>> StripCases()
{
    // Each case sets one property to a value different from its default. Buttons needs a
    // hand-written case because a collection is checked item by item: the setter adds two buttons,
    // and the check passes only when the first argument holds "OK" with width 40 plus a disabled
    // second button, and the second argument also still has two buttons.
    return {
        ASSIGN_CASE(T, Color, 0x010203),
        ASSIGN_CASE(T, ColorTo, 0x040506),
        ASSIGN_CASE(T, Caption, "<b>Title</b>"),
        ASSIGN_FONT(T, Font),
        ASSIGN_CASE(T, GradientDirection, gdHorizontal),
        ASSIGN_CASE(T, Visible, false),
        ASSIGN_CASE(T, Height, 30),
        ASSIGN_CASE(T, BorderColor, clRed),
        ASSIGN_CASE(T, BorderWidth, 3),
        ASSIGN_CASE(T, ImageIndex, 4),
        ASSIGN_CASE(T, ButtonAlignment, baLeft),
        TAssignCase<T>{"Buttons",
                       [](T& o) {
                           auto* b = o.Buttons()->Add();
                           b->SetCaption("OK");
                           b->SetWidth(40);
                           o.Buttons()->Add()->SetEnabled(false);
                       },
                       [](const T& a, const T& b) {
                           return a.Buttons()->Count() == 2 && a.Buttons()->Items(0)->Caption() == "OK" &&
                                  a.Buttons()->Items(0)->Width() == 40 && !a.Buttons()->Items(1)->Enabled() &&
                                  b.Buttons()->Count() == 2;
                       }},
    };
}

}  // namespace

TEST(HeaderFooterAppearance, Defaults)
{
    THeaderAppearance h(nullptr);
    TFooterAppearance f(nullptr);
    // The footer rows leave out BorderColor and GradientDirection, and SizeGrip exists only on the
    // footer.
    CheckDefaults({
        {"header Color", h.Color(), clSilver},
        {"header ColorTo", h.ColorTo(), clWhite},
        {"header GradientDirection", h.GradientDirection(), gdVertical},
        {"header Visible", h.Visible(), true},
        {"header Height", h.Height(), 22},
        {"header BorderColor", h.BorderColor(), clBlack},
        {"header BorderWidth", h.BorderWidth(), 1},
        {"header ImageIndex", h.ImageIndex(), -1},
        {"header ButtonAlignment", h.ButtonAlignment(), baRight},
        {"header Buttons", h.Buttons()->Count(), 0},
        {"footer Color", f.Color(), clSilver},
        {"footer ColorTo", f.ColorTo(), clWhite},
        {"footer Visible", f.Visible(), true},
        {"footer Height", f.Height(), 22},
        {"footer BorderWidth", f.BorderWidth(), 1},
        {"footer ImageIndex", f.ImageIndex(), -1},
        {"footer SizeGrip", f.SizeGrip(), true},
        {"footer ButtonAlignment", f.ButtonAlignment(), baRight},
    });
    EXPECT_EQ(h.Caption(), "");
    EXPECT_EQ(h.Font()->Name(), "Tahoma");
    // The header sets its own font name, while the footer's name must equal that of a freshly
    // built TFont.
    EXPECT_EQ(f.Font()->Name(), TFont().Name()) << "the footer keeps the default font";
}

TEST(HeaderFooterAppearance, AssignCopiesEveryProperty)
{
    CheckAssignCopies<THeaderAppearance>(MakeStrip<THeaderAppearance>, StripCases<THeaderAppearance>());
    auto footerCases = StripCases<TFooterAppearance>();
    // The footer reuses the shared cases and adds SizeGrip, which the header lacks.
    footerCases.push_back(ASSIGN_CASE(TFooterAppearance, SizeGrip, false));
    CheckAssignCopies<TFooterAppearance>(MakeStrip<TFooterAppearance>, footerCases);
}

TEST(HeaderFooterAppearance, AssignIgnoresOtherKindsAndAssignColorsCopiesOnlyTheColours)
{
    THeaderAppearance h(nullptr);
    TFooterAppearance f(nullptr);
    f.SetColor(clRed);
    // Assigning a footer to a header throws nothing and changes nothing, so the header keeps its
    // default clSilver.
    h.Assign(&f);
    EXPECT_EQ(h.Color(), clSilver);

    THeaderAppearance source(nullptr);
    source.SetColor(clRed);
    source.SetColorTo(clBlue);
    source.SetBorderColor(clGreen);
    source.SetGradientDirection(gdHorizontal);
    source.Font()->SetName("Courier New");
    source.SetHeight(40);
    source.SetCaption("x");
    // AssignColors copies the colours, border colour, gradient direction and font, but the height
    // stays at its default 22 and the caption stays empty.
    h.AssignColors(&source);
    EXPECT_EQ(h.Color(), clRed);
    EXPECT_EQ(h.ColorTo(), clBlue);
    EXPECT_EQ(h.BorderColor(), clGreen);
    EXPECT_EQ(h.GradientDirection(), gdHorizontal);
    EXPECT_EQ(h.Font()->Name(), "Courier New");
    EXPECT_EQ(h.Height(), 22);
    EXPECT_EQ(h.Caption(), "");
}

TEST(HeaderFooterAppearance, OnlyVisibleAndButtonChangesNotify)
{
    THeaderAppearance h(nullptr);
    TCounter changes, buttons;
    h.OnChange = changes.Event();
    h.OnButtonsChanged = buttons.Event();
    // Colour, height and caption setters fire no OnChange. Only Visible notifies, and only when
    // its value actually changes: true to true gives 0 events, true to false gives 1.
    h.SetColor(clRed);
    h.SetHeight(50);
    h.SetCaption("x");
    EXPECT_EQ(changes.Count, 0);
    h.SetVisible(true);
    EXPECT_EQ(changes.Count, 0) << "unchanged";
    h.SetVisible(false);
    EXPECT_EQ(changes.Count, 1);

    // Among the buttons, Add is silent. A changed caption, enabled state or width notify once
    // each, giving 3. Height, image index and a repeated caption add nothing.
    THeaderButton* b = h.Buttons()->Add();
    EXPECT_EQ(buttons.Count, 0) << "adding does not notify";
    b->SetCaption("A");
    b->SetEnabled(false);
    b->SetWidth(20);
    EXPECT_EQ(buttons.Count, 3);
    b->SetHeight(30);
    b->SetImageIndex(2);
    b->SetCaption("A");
    EXPECT_EQ(buttons.Count, 3) << "height, image and unchanged values do not notify";
}

TEST(HeaderFooterAppearance, ButtonsAssignEveryField)
{
    TFooterButtons source(nullptr), target(nullptr);
    TFooterButton* b = source.Add();
    b->SetCaption("Close");
    b->SetImageIndex(3);
    b->SetModalResult(mrOk);
    b->SetEnabled(false);
    b->SetWidth(50);
    b->SetHeight(24);
    target.Add();
    target.Add();
    // Assign replaces the target's two buttons with the source's one rather than appending, so the
    // count is 1 and the copy sits at index 0.
    target.Assign(&source);
    ASSERT_EQ(target.Count(), 1);
    const TFooterButton* t = target.Items(0);
    EXPECT_EQ(t->Caption(), "Close");
    EXPECT_EQ(t->ImageIndex(), 3);
    EXPECT_EQ(t->ModalResult(), mrOk);
    EXPECT_FALSE(t->Enabled());
    EXPECT_EQ(t->Width(), 50);
    EXPECT_EQ(t->Height(), 24);
    EXPECT_EQ(t->Index(), 0);
    EXPECT_THROW(target.Items(1), EListError);
    THeaderButton header(nullptr);
    // A header button assigned from a footer button is a different kind and throws EConvertError.
    // A header assigned from a footer, by contrast, is silently ignored.
    EXPECT_THROW(header.Assign(b), EConvertError) << "another kind goes to the inherited assignment";
}

TEST(VexButtonAppearance, Defaults)
{
    TVexButtonAppearance a;
    // The resting colours and border default to clNone, while the hot, down, checked and disabled
    // states get their own colours.
    CheckDefaults({
        {"BorderColor", a.BorderColor(), clNone},
        {"BorderColorHot", a.BorderColorHot(), clGray},
        {"BorderColorDown", a.BorderColorDown(), clNavy},
        {"BorderColorDisabled", a.BorderColorDisabled(), clGray},
        {"BorderColorChecked", a.BorderColorChecked(), clBlue},
        {"Color", a.Color(), clNone},
        {"ColorTo", a.ColorTo(), clNone},
        {"ColorDisabled", a.ColorDisabled(), 0xF2F2F2},
        {"ColorDisabledTo", a.ColorDisabledTo(), clNone},
        {"ColorDown", a.ColorDown(), 0xF5D8CA},
        {"ColorDownTo", a.ColorDownTo(), 0xF9BDA0},
        {"ColorHot", a.ColorHot(), 0xF5F0E1},
        {"ColorHotTo", a.ColorHotTo(), 0xF9D2B2},
        {"ColorChecked", a.ColorChecked(), 0xF5D8CA},
        {"ColorCheckedTo", a.ColorCheckedTo(), 0xF9BDA0},
        {"Gradient", a.Gradient(), gdVertical},
    });
    EXPECT_EQ(a.Font()->Name(), "Tahoma");
}

TEST(VexButtonAppearance, AssignCopiesEveryPropertyAndSettersNotifyOnChange)
{
    using T = TVexButtonAppearance;
    CheckAssignCopies<T>([] { return std::make_unique<T>(); },
                         {
                             ASSIGN_CASE(T, BorderColor, 0x000001), ASSIGN_CASE(T, BorderColorHot, 0x000002),
                             ASSIGN_CASE(T, BorderColorDown, 0x000003), ASSIGN_CASE(T, BorderColorDisabled, 0x000004),
                             ASSIGN_CASE(T, BorderColorChecked, 0x000005), ASSIGN_CASE(T, Color, 0x000006),
                             ASSIGN_CASE(T, ColorTo, 0x000007), ASSIGN_CASE(T, ColorDisabled, 0x000008),
                             ASSIGN_CASE(T, ColorDisabledTo, 0x000009), ASSIGN_CASE(T, ColorDown, 0x00000A),
                             ASSIGN_CASE(T, ColorDownTo, 0x00000B), ASSIGN_CASE(T, ColorHot, 0x00000C),
                             ASSIGN_CASE(T, ColorHotTo, 0x00000D), ASSIGN_CASE(T, ColorChecked, 0x00000E),
                             ASSIGN_CASE(T, ColorCheckedTo, 0x00000F), ASSIGN_CASE(T, Gradient, gdHorizontal),
                             ASSIGN_FONT(T, Font),
                         });

    T a;
    TCounter changes;
    a.OnChange = changes.Event();
    // Setting a value equal to the current one fires nothing. Two real changes give exactly 2
    // events, and assigning from null throws EConvertError.
    a.SetColorHot(a.ColorHot());
    EXPECT_EQ(changes.Count, 0);
    a.SetColorHot(clRed);
    a.SetGradient(gdHorizontal);
    EXPECT_EQ(changes.Count, 2);
    EXPECT_THROW(a.Assign(nullptr), EConvertError);
}

TEST(DropDownPresets, ApplyToAppearances)
{
    THeaderAppearance h(nullptr);
    TFooterAppearance f(nullptr);
    TVexButtonAppearance b;
    // One style index fills the header, the footer and the button appearance together. The
    // footer's Color and ColorTo are the header's two colours in swapped order.
    ApplyAppearanceStyle(10, &h, &f, &b);  // Windows Vista
    EXPECT_EQ(h.Color(), 0xFFFDF9);
    EXPECT_EQ(h.ColorTo(), 0xFFFAF0);
    EXPECT_EQ(f.Color(), 0xFFFAF0) << "the footer gradient runs the other way";
    EXPECT_EQ(f.ColorTo(), 0xFFFDF9);
    EXPECT_EQ(f.BorderColor(), 0xFCF2DA);
    EXPECT_EQ(b.BorderColorDown(), 0xFEDF9A);
    EXPECT_EQ(b.ColorDisabled(), clWhite);

    // Under style 0 the header border stays at its default clBlack, while the footer's border gets
    // a colour of its own.
    ApplyAppearanceStyle(0, &h, &f, &b);  // Office 2003 blue
    EXPECT_EQ(h.BorderColor(), clBlack);
    EXPECT_EQ(f.BorderColor(), 0x962D00) << "the one footer border of its own";
    EXPECT_EQ(b.ColorHot(), 0xEBFDFF);
    EXPECT_EQ(b.BorderColorChecked(), 0x45667B);

    ApplyAppearanceStyle(13, &h, &f, &b);  // Office 2010 blue
    EXPECT_EQ(h.Font()->Color(), 0x5B391E);
    EXPECT_EQ(b.ColorHotTo(), clNone);
    EXPECT_EQ(b.BorderColor(), 0xC7B29F);
}

TEST(DropDownPresets, CustomStyleChangesNothing)
{
    THeaderAppearance h(nullptr);
    TVexButtonAppearance b;
    int changes = 0;
    b.OnChange = [&](TObject*) { ++changes; };
    // Neither call changes anything: no OnChange fires and the header keeps clSilver. The footer
    // passed as null is accepted for both styles.
    ApplyAppearanceStyle(QexStyleCustom, &h, nullptr, &b);
    ApplyAppearanceStyle(16, &h, nullptr, &b);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(h.Color(), clSilver);
    // For these indexes the preset lookups return null rather than a row.
    EXPECT_EQ(PopupStylePreset(QexStyleCustom), nullptr);
    EXPECT_EQ(ItemAppearancePreset(QexStyleCustom), nullptr);
    EXPECT_EQ(SelectionStylePreset(0), nullptr);
}

TEST(DropDownPresets, TablesHoldTheirRows)
{
    // An empty optional border colour in a row means the drop-down's border is not touched.
    EXPECT_FALSE(PopupStylePreset(0)->DropDownBorderColor.has_value()) << "left as it is";
    EXPECT_EQ(PopupStylePreset(10)->DropDownBorderColor, 0x979797);
    EXPECT_EQ(PopupStylePreset(QexStyleOffice2007Luna)->DropDownColor, 0xF3E5DA);
    EXPECT_EQ(SelectionStylePreset(1)->LowerColorTo, 0xB3F1FC);
    EXPECT_EQ(SelectionStylePreset(2)->LowerColor, clNone);
    EXPECT_EQ(ItemAppearancePreset(5)->EdgeColor, 0xC3D9DF);
    EXPECT_EQ(ItemAppearancePreset(1)->EdgeColor, clNone);
    EXPECT_EQ(ItemAppearancePreset(12)->ColorSelectedText, clHighlightText);
    EXPECT_EQ(ItemAppearancePreset(15)->ColorMirrorSelected, 0x6CD0FF);
}

TEST(DbgList, BoundsChecksWithItsOwnMessages)
{
    TObject a, b;
    TDbgList list;
    // GetItemsEx and SetItemsEx check the index and use different messages for reads and writes.
    // The try/FAIL pattern catches the exception so that its exact text can be compared.
    list.Add(&a);
    EXPECT_EQ(list.GetItemsEx(0), &a);
    list.SetItemsEx(0, &b);
    EXPECT_EQ(list.GetItemsEx(0), &b);
    try {
        list.GetItemsEx(1);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Index out of bounds in list read access");
    }
    try {
        list.SetItemsEx(1, &a);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Index out of bounds in list write access");
    }
    // A negative index also throws, and the test expects it as an EListError.
    EXPECT_THROW(list.GetItemsEx(-1), EListError);

    TDbgList copy;
    copy.Add(&a);
    copy.Add(&a);
    // AssignList replaces the contents instead of appending: two entries become the one held by
    // list, which is &b after the earlier SetItemsEx.
    copy.AssignList(list);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.GetItemsEx(0), &b);
}

// One row per style: header strip, button faces (normal, hot, down, checked, disabled), footer strip.
TEST(DropDownPresets, PictureOfEveryStyle)
{
    // The application is ensured before any bitmap canvas is drawn on. The picture is one 26 px
    // row high per style, on a white background.
    TestHarness::EnsureApplication();
    constexpr int rowHeight = 26;
    TBitmap picture(420, rowHeight * QexStyleCount);
    TCanvas* c = picture.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, picture.Width(), picture.Height()));
    for (int style = 0; style < QexStyleCount; ++style) {
        // Fresh appearances for each style keep one preset from leaking into the next row.
        THeaderAppearance h(nullptr);
        TFooterAppearance f(nullptr);
        TVexButtonAppearance b;
        ApplyAppearanceStyle(style, &h, &f, &b);
        // Each row's boxes start 2 px below the row top and are 22 px high, leaving 2 px free at
        // the bottom; style 3, for example, draws from y 80 to 102.
        const int top = style * rowHeight + 2;
        DrawGradientBox(c, Rect(2, top, 102, top + 22), h.Color(), h.ColorTo(), h.BorderColor(), h.BorderWidth(),
                        h.GradientDirection());
        // A clear brush lets the caption be drawn over the header gradient without painting a
        // background box.
        c->Brush()->SetStyle(bsClear);
        c->Font()->SetColor(h.Font()->Color());
        DrawImageAndText(c, Rect(2, top, 102, top + 22), "Style " + std::to_string(style), nullptr, -1);
        const TColor faces[][3] = {{b.Color(), b.ColorTo(), b.BorderColor()},
                                   {b.ColorHot(), b.ColorHotTo(), b.BorderColorHot()},
                                   {b.ColorDown(), b.ColorDownTo(), b.BorderColorDown()},
                                   {b.ColorChecked(), b.ColorCheckedTo(), b.BorderColorChecked()},
                                   {b.ColorDisabled(), b.ColorDisabledTo(), b.BorderColorDisabled()}};
        for (int i = 0; i < 5; ++i) {
            // Five faces 34 px wide step by 38 px starting at x 108, so the last one spans 260 to
            // 294. That leaves room for the footer from 302 to 418 inside the 420 px width.
            const int left = 108 + i * 38;
            DrawGradientBox(c, Rect(left, top, left + 34, top + 22), faces[i][0], faces[i][1], faces[i][2], 1,
                            b.Gradient());
        }
        DrawGradientBox(c, Rect(302, top, 418, top + 22), f.Color(), f.ColorTo(), f.BorderColor(), f.BorderWidth(),
                        f.GradientDirection());
    }
    ForceDirectories(CORVANE_TEST_OUTPUT);
    TPngImage png;
    png.Assign(&picture);
    const std::string path = std::string(CORVANE_TEST_OUTPUT) + "/dropdown_style_presets.png";
    png.SaveToFile(path);
    // Only the file's existence is checked; the picture itself is for a person to inspect.
    EXPECT_TRUE(FileExists(path));
}
