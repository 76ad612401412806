/*
 * Tests the table of theme functions, the detection of the system, its colour scheme and an
 * installed office suite's version and theme, and the lookup of style interfaces on a component.
 * The theme table is a set of function pointers bound from a visual style library. In this
 * environment no such library loads, so TThemeFakeScope binds a fake one for its lifetime,
 * optionally leaving named entries unbound, and frees the table when it leaves the scope. Office
 * detection reads either the program's own registry store in a scratch folder or the in-memory
 * TFakeRegistry, and uses the newest suite's keys first.
 */
#include "grid/base/Styles.h"

#include "ThemeFake.h"
#include "grid/base/DrawRoutines.h"
#include "grid/base/Themes.h"

#include "platform/registry/Registry.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <map>

TEST(ThemeTable, IsEmptyWithoutAVisualStyleLibrary)
{
    // No visual style library is present here, so loading fails and every pointer stays null.
    EXPECT_FALSE(ThemeLibraryLoaded());
    for (int i = 0; i < ThemeEntryCount; ++i)
        EXPECT_EQ(ThemeEntry(i), nullptr) << ThemeEntryNames[static_cast<size_t>(i)];
    EXPECT_EQ(OpenThemeData, nullptr);
    EXPECT_EQ(IsThemeActive, nullptr);
    LoadThemeLibrary();
    EXPECT_FALSE(ThemeLibraryLoaded());
    FreeThemeLibrary();  // nothing loaded: nothing to do
    EXPECT_FALSE(ThemeLibraryLoaded());
    EXPECT_EQ(ThemeEntryNames.front(), std::string("OpenThemeData"));
    EXPECT_EQ(ThemeEntryNames.back(), std::string("EnableTheming"));
}

TEST(ThemeTable, AMissingEntryLeavesOnlyThatEntryEmpty)
{
    // The fake library lacks only GetThemeSysFont, so every other entry must be bound.
    const TThemeFakeScope fake({"GetThemeSysFont"});
    ASSERT_TRUE(ThemeLibraryLoaded());
    for (int i = 0; i < ThemeEntryCount; ++i) {
        const std::string name = ThemeEntryNames[static_cast<size_t>(i)];
        EXPECT_EQ(ThemeEntry(i) == nullptr, name == "GetThemeSysFont") << name;
    }
    EXPECT_NE(OpenThemeData, nullptr);
    EXPECT_NE(GetCurrentThemeName, nullptr);
    // A second binding while loaded changes nothing.
    LoadThemeLibrary(TThemeLibrarySource{[] { return true; }, [](const std::string&) { return nullptr; }});
    EXPECT_NE(OpenThemeData, nullptr);
}

TEST(ThemeTable, FreeEmptiesTheTable)
{
    {
        const TThemeFakeScope fake;
        EXPECT_TRUE(ThemeLibraryLoaded());
    }
    // Leaving the scope frees the table, and both the named pointers and the indexed entries
    // become null again.
    EXPECT_FALSE(ThemeLibraryLoaded());
    EXPECT_EQ(DrawThemeBackground, nullptr);
    EXPECT_EQ(ThemeEntry(44), nullptr);
}

TEST(SystemDetection, AnswersForAnNtSystemWithCommonControls6)
{
    // These are the answers on the system the tests run on, where visual styles are inactive, so
    // the colour scheme is 0.
    EXPECT_TRUE(IsCommonControlsV6());
    EXPECT_TRUE(IsVistaOrNewer());
    EXPECT_TRUE(IsWinXPOrNewer());
    EXPECT_EQ(DefaultUIFontName(), "Segoe UI");
    EXPECT_EQ(DetectXPColorScheme(), 0) << "no visual styles";
}

TEST(SystemDetection, XPColorSchemeMatchesWithinTheSchemeNames)
{
    const struct {
        const char* scheme;
        bool active;
        int result;
    } cases[] = {{"NormalColor", true, 1}, {"Normal", true, 1}, {"HomeStead", true, 2},   {"Metallic", true, 3},
                 {"Royale", true, 0},      {"", true, 0},       {"NormalColor", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        const TThemeFakeScope fake;
        // Each case sets the fake's state inside its own scope, so no case sees another's values.
        ThemeFakeState().Active = c.active;
        ThemeFakeState().ColorScheme = c.scheme;
        EXPECT_EQ(DetectXPColorScheme(), c.result);
    }
}

namespace {
// An in-memory registry view. ReadInteger fails when the key is missing, when the name is not
// "Theme", or when the stored value is negative.
class TFakeRegistry : public TRegistryView {
public:
    std::map<std::string, int> Keys;  // path -> "Theme" value, or -1 for a key without one
    bool KeyExists(const std::string& Path) const override { return Keys.count(Path) > 0; }
    bool ReadInteger(const std::string& Path, const std::string& Name, int& Value) const override
    {
        const auto it = Keys.find(Path);
        if (it == Keys.end() || Name != "Theme" || it->second < 0) return false;
        Value = it->second;
        return true;
    }
};
// Version 14 is the newer suite: adding its keys below raises the detected version from 1 to 2.
const std::string General14 = "Software\\Microsoft\\Office\\14.0\\Common\\General";
const std::string General12 = "Software\\Microsoft\\Office\\12.0\\Common\\General";
const std::string Common14 = "Software\\Microsoft\\Office\\14.0\\Common";
const std::string Common12 = "Software\\Microsoft\\Office\\12.0\\Common";
}  // namespace

// The program reads the registry stand-in: a store of its own here, empty as on this system, then with the keys
// an office suite would leave.
TEST(OfficeDetection, ReadsTheRegistryStandIn)
{
    const TScratchFolder scratch("styles");
    // The scratch folder becomes the registry store, so the store starts empty and version 0 and
    // the classic theme are read.
    SetRegistryFolder(scratch.Path());
    EXPECT_EQ(DetectOfficeVersion(), 0);
    EXPECT_EQ(DetectOfficeTheme(), ot2003Classic);
    TRegistry reg;
    // Creating the General key also creates its parent Common key, so the second OpenKey can open
    // Common without creating it.
    ASSERT_TRUE(reg.OpenKey("\\" + General12, true));
    ASSERT_TRUE(reg.OpenKey("\\" + Common12, false));
    reg.WriteString("Theme", "3");  // not an integer value: no theme read
    // The General key alone makes version 1 count as installed.
    EXPECT_EQ(DetectOfficeVersion(), 1);
    EXPECT_EQ(DetectOfficeTheme(), ot2003Classic);
    reg.WriteInteger("Theme", 3);
    EXPECT_EQ(DetectOfficeTheme(), ot2007Black);
    // The folder is reset so that later tests do not read the scratch store.
    SetRegistryFolder("");
}

TEST(OfficeDetection, ReadsTheNewestSuiteFirst)
{
    TFakeRegistry reg;
    // -1 marks a key without a Theme value; Common12 holds 3, which reads as ot2007Black.
    reg.Keys = {{General12, -1}, {Common12, 3}};
    EXPECT_EQ(DetectOfficeVersion(reg), 1);
    EXPECT_EQ(DetectOfficeTheme(reg), ot2007Black);
    reg.Keys[General14] = -1;
    reg.Keys[Common14] = 4;
    EXPECT_EQ(DetectOfficeVersion(reg), 2);
    EXPECT_EQ(DetectOfficeTheme(reg), ot2003Blue) << "an unknown 2010 theme does not look at 2007";
    reg.Keys[Common14] = 2;
    EXPECT_EQ(DetectOfficeTheme(reg), ot2010Silver);
    reg.Keys[Common14] = -1;
    EXPECT_EQ(ReadOfficeThemeValue(reg, Common14), -1);
    // A newer key without a Theme value falls back to the older suite's value 3.
    EXPECT_EQ(DetectOfficeTheme(reg), ot2007Black);
    reg.Keys.erase(Common12);
    EXPECT_EQ(DetectOfficeTheme(reg), ot2003Classic);
    const TThemeFakeScope fake;
    ThemeFakeState().ColorScheme = "HomeStead";
    // With no office theme at all, the XP colour scheme decides, and HomeStead gives the olive
    // theme.
    EXPECT_EQ(DetectOfficeTheme(reg), ot2003Olive);
}

TEST(StyleInterfaces, AreFoundOnAComponent)
{
    // The local type implements only IQexStyle, so a dynamic_cast from a TComponent pointer finds
    // that interface and not IQexTones.
    struct TStyled : TComponent, IQexStyle {
        using TComponent::TComponent;
        void SetComponentStyle(TQexStyle AStyle) override { Style = AStyle; }
        TQexStyle Style = tsCustom;
    } styled(nullptr);
    TComponent* component = &styled;
    auto* style = dynamic_cast<IQexStyle*>(component);
    ASSERT_NE(style, nullptr);
    style->SetComponentStyle(tsOffice2010Black);
    EXPECT_EQ(styled.Style, tsOffice2010Black);
    EXPECT_EQ(dynamic_cast<IQexTones*>(component), nullptr);
    EXPECT_EQ(std::string(IQexStyle::IID), "{11AC2DDC-C087-4298-AB6E-EA1B5017511B}");
    // TQexStyle has 16 values, and EnumName returns an enumerator's identifier as text.
    EXPECT_EQ(EnumCount<TQexStyle>(), 16);
    EXPECT_EQ(EnumName(otUnknown), "otUnknown");
}
