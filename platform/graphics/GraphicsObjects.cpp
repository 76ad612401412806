/*
 * Implements the property objects that pens, brushes and fonts share. Each setter stores a value
 * only when it differs and then calls Changed, which bumps the revision and fires OnChange. Assign
 * copies every field from an object of the same type and signals once. Fonts become Qt objects
 * through a per-thread cache keyed by mapped family, height and style, so ToQFont and FontMetrics
 * build a QFont and its metrics only the first time a key is seen.
 */
#include "platform/graphics/Graphics_p.h"
#include "platform/rtl/SysUtils.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <type_traits>
#include <unordered_map>

namespace {

// Multiplies before dividing, in double, then rounds to nearest with halves away from zero:
// RoundDiv(-16, 72, 96) is lround(-12.0), which is -12.
int RoundDiv(int a, int b, int c) { return static_cast<int>(std::lround(static_cast<double>(a) * b / c)); }

// Stores a property value; true when it differed, so that the caller reports the change.
template <typename T>
bool Replace(T& field, const std::type_identity_t<T>& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

// ---- Application object

namespace {
// Null until SetApplicationFactory is called; once set, EnsureGuiApplication tries it before
// falling back to its own application.
std::atomic<TApplicationFactory> gApplicationFactory{nullptr};
}

void SetApplicationFactory(TApplicationFactory factory) { gApplicationFactory = factory; }

void EnsureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    if (TApplicationFactory factory = gApplicationFactory.load()) {
        factory();
        // A factory that leaves no instance behind falls through to the fallback below.
        if (QCoreApplication::instance()) return;
    }
    // Fonts need an application object. Programs create theirs first; tests and tools that only draw
    // get this one, alive until the process ends.
    static int argc = 1;
    static char name[] = "corvane";
    static char* argv[] = {name, nullptr};
    // Static locals, because argc and argv must outlive the application that refers to them, and
    // the initializer runs once, so a second call never creates a second application.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// ---- TGraphicsObject

void TGraphicsObject::Changed() {
    // The revision rises before OnChange runs, so a handler that reads it sees the new value; the
    // setters reach here only on a real change.
    ++FRevision;
    if (OnChange)
        OnChange(this);
}

// ---- TPen

void TPen::SetColor(TColor value) { if (Replace(FColor, value)) Changed(); }
// Negative widths are stored as 0, and a clamped value equal to the current width raises no
// change.
void TPen::SetWidth(int value) { if (Replace(FWidth, std::max(0, value))) Changed(); }
void TPen::SetStyle(TPenStyle value) { if (Replace(FStyle, value)) Changed(); }
void TPen::SetMode(TPenMode value) { if (Replace(FMode, value)) Changed(); }
void TPen::Assign(const TPersistent* source) {
    if (auto* pen = dynamic_cast<const TPen*>(source)) {
        if (pen == this) return;
        FColor = pen->FColor;
        FWidth = pen->FWidth;
        FStyle = pen->FStyle;
        FMode = pen->FMode;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

// ---- TBrush

void TBrush::SetColor(TColor value) {
    // Setting any colour on a clear brush switches it to solid and signals, even when the colour
    // is the same; otherwise an unchanged colour does nothing.
    if (FColor == value && FStyle != bsClear) return;
    FColor = value;
    if (FStyle == bsClear) FStyle = bsSolid;
    Changed();
}
void TBrush::SetStyle(TBrushStyle value) { if (Replace(FStyle, value)) Changed(); }
void TBrush::Assign(const TPersistent* source) {
    if (auto* brush = dynamic_cast<const TBrush*>(source)) {
        if (brush == this) return;
        FColor = brush->FColor;
        FStyle = brush->FStyle;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

// ---- TFont

void TFont::SetName(const std::string& value) { if (!value.empty() && Replace(FName, value)) Changed(); }
// Height is negative for an em size in pixels; with ScreenPixelsPerInch at 96, a height of -16
// gives -RoundDiv(-16, 72, 96) = 12 points, and SetSize(12) stores -RoundDiv(12, 96, 72) = -16.
int TFont::Size() const { return -RoundDiv(FHeight, 72, ScreenPixelsPerInch); }
void TFont::SetSize(int points) { SetHeight(-RoundDiv(points, ScreenPixelsPerInch, 72)); }
void TFont::SetHeight(int value) { if (Replace(FHeight, value)) Changed(); }
void TFont::SetStyle(TFontStyles value) {
    // Bits outside the four known styles are dropped before the comparison, so passing only such
    // bits changes nothing.
    if (Replace(FStyle, value & (fsBold | fsItalic | fsUnderline | fsStrikeOut))) Changed();
}
void TFont::SetColor(TColor value) { if (Replace(FColor, value)) Changed(); }
void TFont::SetCharset(TFontCharset value) { if (Replace(FCharset, value)) Changed(); }
void TFont::SetPitch(TFontPitch value) { if (Replace(FPitch, value)) Changed(); }
void TFont::SetOrientation(int tenthsOfDegree) { if (Replace(FOrientation, tenthsOfDegree)) Changed(); }
void TFont::Assign(const TPersistent* source) {
    if (auto* font = dynamic_cast<const TFont*>(source)) {
        if (font == this) return;
        FName = font->FName;
        FHeight = font->FHeight;
        FStyle = font->FStyle;
        FColor = font->FColor;
        FCharset = font->FCharset;
        FPitch = font->FPitch;
        FOrientation = font->FOrientation;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

// ---- Font mapping

std::string MapFontFamily(const std::string& name, TFontPitch pitch) {
    static const char* const monospaced[] = {"courier new", "courier", "consolas", "lucida console", "fixedsys",
                                             "terminal", "dejavu sans mono", "monospace"};
    static const char* const serif[] = {"times new roman", "times", "georgia", "dejavu serif", "serif"};
    const std::string lower = LowerCase(name);
    for (const char* m : monospaced)
        if (lower == m) return "DejaVu Sans Mono";
    for (const char* s : serif)
        if (lower == s) return "DejaVu Serif";
    if (pitch == fpFixed) return "DejaVu Sans Mono";
    return "DejaVu Sans";
}

namespace {

// Only family, height and style pick the entry; colour, charset and orientation do not, pitch
// counts only through the family it maps to, and names mapping to the same family share one entry.
struct TFontKey {
    std::string family;
    int height;
    TFontStyles style;
    bool operator==(const TFontKey&) const = default;
};
struct TFontKeyHash {
    size_t operator()(const TFontKey& k) const {
        return std::hash<std::string>()(k.family) ^ (static_cast<size_t>(k.height) * 31) ^ (k.style << 20);
    }
};
struct TFontEntry {
    QFont font;
    QFontMetrics metrics;
};

// Fonts in use are few; the cache keeps the Qt objects so that measuring a cell's text does not build them.
TFontEntry& FontEntry(const TFont& font) {
    // One cache per thread, never emptied; entries are heap-owned, so the references handed out
    // stay valid as the map grows.
    thread_local std::unordered_map<TFontKey, std::unique_ptr<TFontEntry>, TFontKeyHash> cache;
    TFontKey key{MapFontFamily(font.Name(), font.Pitch()), font.Height(), font.Style()};
    auto it = cache.find(key);
    if (it != cache.end())
        return *it->second;
    EnsureGuiApplication();
    QFont q(QString::fromStdString(key.family));
    q.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    q.setHintingPreference(QFont::PreferFullHinting);
    q.setKerning(false);
    int pixels = font.Height() < 0 ? -font.Height() : font.Height();
    if (font.Height() > 0) {
        // A positive height is the cell height (ascent + descent); turn it into the em size.
        QFont probe(q);
        probe.setPixelSize(100);
        const QFontMetrics pm(probe);
        // If the 100-pixel probe has ascent + descent of 117 and Height is 13, the em size is
        // lround(1300 / 117) = 11 pixels; the floor of 1 keeps tiny heights drawable, so only
        // height 0 reaches the default below.
        pixels = std::max(1, static_cast<int>(std::lround(100.0 * font.Height() / (pm.ascent() + pm.descent()))));
    }
    if (pixels == 0) pixels = 11;  // height 0: the default size
    q.setPixelSize(pixels);
    q.setBold(font.Style() & fsBold);
    q.setItalic(font.Style() & fsItalic);
    q.setUnderline(font.Style() & fsUnderline);
    q.setStrikeOut(font.Style() & fsStrikeOut);
    auto entry = std::make_unique<TFontEntry>(TFontEntry{q, QFontMetrics(q)});
    return *cache.emplace(std::move(key), std::move(entry)).first->second;
}

}  // namespace

QFont ToQFont(const TFont& font) { return FontEntry(font).font; }
const QFontMetrics& FontMetrics(const TFont& font) { return FontEntry(font).metrics; }
