/*
 * Binds the visual-style library into a fixed table of 45 entry pointers, looked up by the names
 * in ThemeEntryNames, and publishes five of them as the global function pointers the program
 * calls. Loading first asks the source whether the library is present, then fills every slot by
 * name; freeing empties the table. Both steps end by republishing, so after each one the five
 * globals match the table and are null while it is unbound. A file-level object loads at static
 * initialisation and frees at static destruction.
 */
#include "grid/base/Themes.h"

#include "platform/rtl/SystemInfo.h"

// Null until LoadThemeLibrary binds them and again after FreeThemeLibrary, so each call site has
// to test for null first.
TOpenThemeDataProc OpenThemeData = nullptr;
TCloseThemeDataProc CloseThemeData = nullptr;
TDrawThemeBackgroundProc DrawThemeBackground = nullptr;
TIsThemeActiveProc IsThemeActive = nullptr;
TGetCurrentThemeNameProc GetCurrentThemeName = nullptr;

// The index order defines the slots of Entries and ThemeEntry. All 45 slots are named, so EntryAs
// never compares against a null name.
const std::array<const char*, ThemeEntryCount> ThemeEntryNames = {"OpenThemeData",
                                                                  "CloseThemeData",
                                                                  "DrawThemeBackground",
                                                                  "DrawThemeText",
                                                                  "GetThemeBackgroundContentRect",
                                                                  "GetThemeBackgroundExtent",
                                                                  "GetThemeTextExtent",
                                                                  "GetThemeTextMetrics",
                                                                  "GetThemeBackgroundRegion",
                                                                  "HitTestThemeBackground",
                                                                  "DrawThemeEdge",
                                                                  "DrawThemeIcon",
                                                                  "IsThemePartDefined",
                                                                  "IsThemeBackgroundPartiallyTransparent",
                                                                  "GetThemeColor",
                                                                  "GetThemeMetric",
                                                                  "GetThemeString",
                                                                  "GetThemeBool",
                                                                  "GetThemeInt",
                                                                  "GetThemeEnumValue",
                                                                  "GetThemePosition",
                                                                  "GetThemeFont",
                                                                  "GetThemeRect",
                                                                  "GetThemeMargins",
                                                                  "GetThemeIntList",
                                                                  "SetWindowTheme",
                                                                  "GetThemeFilename",
                                                                  "GetThemeSysColor",
                                                                  "GetThemeSysColorBrush",
                                                                  "GetThemeSysBool",
                                                                  "GetThemeSysSize",
                                                                  "GetThemeSysFont",
                                                                  "GetThemeSysString",
                                                                  "GetThemeSysInt",
                                                                  "IsThemeActive",
                                                                  "IsAppThemed",
                                                                  "GetWindowTheme",
                                                                  "EnableThemeDialogTexture",
                                                                  "IsThemeDialogTextureEnabled",
                                                                  "GetThemeAppProperties",
                                                                  "SetThemeAppProperties",
                                                                  "GetCurrentThemeName",
                                                                  "GetThemeDocumentationProperty",
                                                                  "DrawThemeParentBackground",
                                                                  "EnableTheming"};

namespace {

// True from a load that found the library until the next free; it turns a repeated load or free
// into a no-op.
bool Loaded = false;
// Starts as all nulls. Slot i holds the address found for ThemeEntryNames[i], or null.
std::array<void*, ThemeEntryCount> Entries{};

template <typename Proc>
Proc EntryAs(const char* name)
{
    // A linear search by name. A name that is not in the list gives null, and so does a listed
    // name that was never resolved.
    for (int i = 0; i < ThemeEntryCount; ++i)
        if (std::string(ThemeEntryNames[static_cast<size_t>(i)]) == name)
            return reinterpret_cast<Proc>(Entries[static_cast<size_t>(i)]);
    return nullptr;
}

void PublishEntries()
{
    // Runs after every load and free, so the globals never keep addresses the table has dropped.
    OpenThemeData = EntryAs<TOpenThemeDataProc>("OpenThemeData");
    CloseThemeData = EntryAs<TCloseThemeDataProc>("CloseThemeData");
    DrawThemeBackground = EntryAs<TDrawThemeBackgroundProc>("DrawThemeBackground");
    IsThemeActive = EntryAs<TIsThemeActiveProc>("IsThemeActive");
    GetCurrentThemeName = EntryAs<TGetCurrentThemeNameProc>("GetCurrentThemeName");
}

// Bound before the first window and released after the last, as the program starts and ends.
struct TStartUpBinding {
    // Uses the default system source. Because of the Loaded guard, a later LoadThemeLibrary with
    // another source changes nothing unless FreeThemeLibrary is called first.
    TStartUpBinding() { LoadThemeLibrary(); }
    ~TStartUpBinding() { FreeThemeLibrary(); }
} StartUpBinding;

}  // namespace

void* ThemeEntry(int Index)
{
    // An index out of range, negative or 45 and above, returns null instead of reading past the
    // table; for example, ThemeEntry(45) is null.
    return Index >= 0 && Index < ThemeEntryCount ? Entries[static_cast<size_t>(Index)] : nullptr;
}

TThemeLibrarySource SystemThemeLibrary()
{
    // The platform probes run only when the binding calls these lambdas, not when the source is
    // built.
    return {[] { return VisualStyleLibraryPresent(); },
            [](const std::string& name) { return VisualStyleProcAddress(name); }};
}

bool ThemeLibraryLoaded() { return Loaded; }

void LoadThemeLibrary(const TThemeLibrarySource& Source)
{
    // A repeated call returns before the source is consulted, so the first binding is kept.
    if (Loaded) return;
    // An empty Present function counts as no library, so Loaded stays false and the table stays
    // empty.
    if (!Source.Present || !Source.Present()) return;
    // Set before the lookups, so the library counts as loaded even when every lookup returns null.
    Loaded = true;
    // An entry the library lacks stays empty; only the five called ones matter, and their callers fall back
    // to the classic look.
    for (int i = 0; i < ThemeEntryCount; ++i)
        Entries[static_cast<size_t>(i)] =
            Source.ProcAddress ? Source.ProcAddress(ThemeEntryNames[static_cast<size_t>(i)]) : nullptr;
    // Without a ProcAddress function every slot stays null while Loaded is true, so all five
    // globals are null.
    PublishEntries();
}

void FreeThemeLibrary()
{
    // Nothing to do when the library was never loaded or has already been freed.
    if (!Loaded) return;
    Loaded = false;
    // Only the table and the globals are nulled; nothing here releases a library handle.
    Entries.fill(nullptr);
    PublishEntries();
}
