/*
 * Compile-time colour tables, one row per style ordinal, with lookups that answer a pointer into a
 * row or null when the ordinal has no preset. Small constexpr builders fill the rows that share
 * colours; the other rows are written out field by field in declaration order.
 * ApplyAppearanceStyle copies a style's popup strips and button row into the given header, footer
 * and button appearances through their setters.
 */
#include "grid/dropdown/DropDownPresets.h"

namespace {

// Placed in a popup row's border slot, it marks a row that sets no border colour.
constexpr std::nullopt_t Keep = std::nullopt;

// Header and footer alike unless a row says otherwise.
constexpr TPopupStylePreset Popup(TColor color, TColor colorTo, std::optional<TColor> border, TStripColors strip)
{
    return {color, colorTo, border, strip, strip};
}

constexpr TPopupStylePreset WithFooter(TPopupStylePreset preset, TStripColors footer)
{
    // The preset is a by-value copy, so the footer can be replaced inside a constant expression;
    // rows 0 and 10 of the popup table use this, and every other row's footer repeats its header.
    preset.Footer = footer;
    return preset;
}

// Indexed by style ordinal; row 8 (custom) is never used.
constexpr TPopupStylePreset PopupPresets[QexStyleCount] = {
    WithFooter(Popup(clWhite, clNone, Keep, {0xFCE1CB, 0xE0A57D, clBlack, clBlack}),
               {0xFCE1CB, 0xE0A57D, clBlack, 0x962D00}),
    Popup(clWhite, clNone, Keep, {0xECE2E1, 0xB39698, clBlack, 0x947C7C}),
    Popup(clWhite, clNone, clNone, {0xCFF0EA, 0x8CC0B1, clBlack, 0x588060}),
    Popup(0xF2F2F2, 0xF2F2F2, clNone, {0x808080, 0x808080, clWhite, 0x808080}),
    Popup(0xF3E5DA, 0xF0DED0, clNone, {0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF}),
    Popup(clWhite, clNone, clNone, {0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C}),
    Popup(clWhite, clNone, Keep, {clWhite, clBtnFace, clBlack, 0x808080}),
    Popup(0xF5F9FA, 0xF5F9FA, clNone, {0xEBEEEF, 0x7E9898, clWhite, 0x962D00}),
    Popup(clNone, clNone, Keep, {clNone, clNone, clNone, clNone}),
    Popup(0xF8F4F1, 0xF0E8E3, clNone, {0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F}),
    WithFooter(Popup(clWhite, clWhite, 0x979797, {0xFFFDF9, 0xFFFAF0, clBlack, 0xFCF2DA}),
               {0xFFFAF0, 0xFFFDF9, clBlack, 0xFCF2DA}),
    Popup(clWhite, clWhite, 0x979797, {0xFDFBFA, 0xFDF3EB, clBlack, 0xFBD6B8}),
    Popup(clWhite, clWhite, 0x808080, {clBtnFace, clBtnFace, clBlack, clNone}),
    Popup(clWhite, 0xF1EFED, 0xEDEDEC, {0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F}),
    Popup(clWhite, 0xF1EFED, 0xEDEDEC, {clWhite, 0xEDE5E0, 0x5B391E, 0xD2CDC8}),
    Popup(clWhite, 0xF1EFED, 0xEDEDEC, {0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D}),
};

// The hot, down, disabled and checked colours most styles share.
constexpr TButtonStylePreset OfficeSet(TColor color, TColor colorTo, TColor border)
{
    // Positional in TButtonStylePreset field order, normal, hot, down, disabled, checked; only the
    // normal face and border differ between the rows built with it.
    return {color,    colorTo,  border,   0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF,
            0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6, 0x76AFF1, 0x4190F3, 0x45667B};
}

constexpr TButtonStylePreset Office2010Set(TColor color, TColor colorTo, TColor border)
{
    // Like OfficeSet but with its own colours and clNone for the hot, down and checked ColorTo
    // entries.
    return {color,  colorTo,  border,   0x8AE3FD, clNone, 0x58CAF1, 0x6CD0FF,
            clNone, 0x308AC2, 0xF2F2F2, 0xB6B6B6, 0x45E1FE, clNone, 0x4FA0CE};
}

// Rows 3, 6, 10, 11 and 12 are written out in full, 13 to 15 use the 2010 set and row 8 is left
// empty; the others use OfficeSet.
constexpr TButtonStylePreset ButtonPresets[QexStyleCount] = {
    OfficeSet(0xFCE1CB, 0xE0A57D, clNone),
    OfficeSet(0xECE2E1, 0xB39698, clNone),
    OfficeSet(0xCFF0EA, 0x8CC0B1, clNone),
    {clWhite, 0xC9D1D5, clNone, 0xD2BDB6, 0xD2BDB6, 0x808080, 0xB59285, 0xB59285, 0x808080, 0xD8D5D4, 0xD8D5D4,
     0xD8D5D4, 0xD8D5D4, 0x808080},
    OfficeSet(0xFFEFE3, 0xFFDDC4, clNone),
    OfficeSet(0xF2F1F0, 0xC9C2BD, clNone),
    {clWhite, clBtnFace, clNone, 0xEFD3C6, 0xEFD3C6, clHighlight, clInactiveCaption, clInactiveCaption, clHighlight,
     0xB6B6B6, 0xB6B6B6, 0xB9D8DC, 0xB9D8DC, clBlack},
    OfficeSet(clWhite, 0xDFEDF0, clNone),
    {},
    OfficeSet(0xF9F8F8, 0xE4E2DF, clNone),
    {0xFFFDF9, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFDF0D7, 0xFEDF9A, clWhite, clWhite,
     0xFEF9F0, 0xFDF0D7, 0xFEDF9A},
    {0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFCEBDC, 0xFCDBC1, 0xCEA27D, clWhite, clWhite,
     0xFEF9F0, 0xFCDBC1, 0xCEA27D},
    {clBtnFace, clBtnFace, clNone, 0xC0C0C0, 0xC0C0C0, 0x808080, clHighlight, clHighlight, 0x808080, clBtnFace,
     clBtnFace, clBtnFace, clBtnFace, clHighlight},
    Office2010Set(0xFDF6EF, 0xF0DAC7, 0xC7B29F),
    Office2010Set(clWhite, 0xEDE5E0, 0xD2CDC8),
    Office2010Set(0xBFBFBF, 0x919191, 0xD7D7D6),
};

// Indexed by TSelectionColorStyle ordinal; row 0 (custom) is never used.
constexpr TSelectionStylePreset SelectionPresets[4] = {
    {},
    {0xD7FFFD, 0x58D4FC, 0xC3D9DF, 0x8DD7D3, 0xCAF8FF, 0xF4FEFF, 0x58D4FC, 0xB3F1FC},
    {0xFDF8F1, 0xFCEFD5, 0xFCEDCB, 0xFDDE99, 0xFDF5E7, 0xFDFBF6, clNone, clNone},
    {0xFCEBDC, 0xFCDBC1, 0xE0C5AE, 0xCEA27D, 0xFDEADB, 0xFDF4EB, clNone, clNone},
};

// Thirteen entries in TItemAppearancePreset order, ending with the selected text colour; the top,
// bottom and edge frame colours are clNone.
constexpr TItemAppearancePreset OfficeItems{0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0xAAD9FF, 0x6EBBFF, 0x42AEFE,
                                            0x7AE1FE, 0x42AEFE, clNone, clNone, clNone, clBlack};

constexpr TItemAppearancePreset Office2007Items(TItemAppearancePreset p)
{
    // Only the three frame colours change, on the copy passed in, so OfficeItems itself stays as
    // it is.
    p.BorderColorTop = 0xF4FEFF;
    p.BorderColorBottom = 0xCAF8FF;
    p.EdgeColor = 0xC3D9DF;
    return p;
}

constexpr TItemAppearancePreset Office2010Items{0xD9F9FD, 0x8AE3FD, 0x8AE3FD, 0xD9F9FD, 0x7BEEFF, 0x6CD0FF, 0x6CD0FF,
                                                0x7BEEFF, 0x308AC2, clNone, clNone, clNone, clBlack};

// Rows 4, 5 and 9 take the 2007 variant, 13 to 15 the 2010 colours, 3, 6, 10, 11 and 12 are full
// rows and row 8 is empty; the rest are OfficeItems.
constexpr TItemAppearancePreset ItemPresets[QexStyleCount] = {
    OfficeItems,
    OfficeItems,
    OfficeItems,
    {0xD2BDB6, 0xD2BDB6, clNone, clNone, 0xB59285, 0xB59285, clNone, clNone, 0x808080, clNone, clNone, clNone, clBlack},
    Office2007Items(OfficeItems),
    Office2007Items(OfficeItems),
    {0xEFD3C6, 0xEFD3C6, clNone, clNone, clHighlight, clNone, clNone, clNone, clHighlight, clNone, clNone, clNone,
     clHighlightText},
    OfficeItems,
    {},
    Office2007Items(OfficeItems),
    {0xFFFDF9, 0xFFFAF0, clNone, clNone, 0xFEF9F0, 0xFDF0D7, clNone, clNone, 0xFEDF9A, 0xFDFBF6, 0xFDF5E7, 0xFCEDCB,
     clBlack},
    {0xFDFBFA, 0xFDF3EB, clNone, clNone, 0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xCEA27D, 0xFDF4EB, 0xFDEADB, 0xE0C5AE,
     clBlack},
    {0xC0C0C0, 0xC0C0C0, clNone, clNone, clHighlight, clNone, clNone, clNone, 0x808080, clNone, clNone, clNone,
     clHighlightText},
    Office2010Items,
    Office2010Items,
    Office2010Items,
};

// The single gate for all three style tables, so row 8 and out-of-range ordinals never index an
// array.
bool HasPreset(int style) { return style >= 0 && style < QexStyleCount && style != QexStyleCustom; }

// A generic strip writer: the header and footer appearances are different types that take the same
// four calls.
void ApplyStrip(const TStripColors& colors, auto& strip)
{
    strip.SetColor(colors.Color);
    strip.SetColorTo(colors.ColorTo);
    strip.Font()->SetColor(colors.FontColor);
    strip.SetBorderColor(colors.BorderColor);
}

}  // namespace

const TPopupStylePreset* PopupStylePreset(int style) { return HasPreset(style) ? &PopupPresets[style] : nullptr; }

const TButtonStylePreset* ButtonStylePreset(int style) { return HasPreset(style) ? &ButtonPresets[style] : nullptr; }

const TSelectionStylePreset* SelectionStylePreset(int selectionStyle)
{
    // Selection styles have their own range, 1 to 3, since their row 0 is the custom one.
    return selectionStyle >= 1 && selectionStyle <= 3 ? &SelectionPresets[selectionStyle] : nullptr;
}

const TItemAppearancePreset* ItemAppearancePreset(int style) { return HasPreset(style) ? &ItemPresets[style] : nullptr; }

void ApplyAppearanceStyle(int style, THeaderAppearance* header, TFooterAppearance* footer,
                          TVexButtonAppearance* button)
{
    const TPopupStylePreset* popup = PopupStylePreset(style);
    const TButtonStylePreset* b = ButtonStylePreset(style);
    // Both lookups go through HasPreset, so they fail together, for the custom style or an
    // out-of-range ordinal, and then nothing is written.
    if (!popup || !b)
        return;
    // Each target is optional: a null header or footer is skipped, and a null button ends the work
    // after the strips.
    if (header)
        ApplyStrip(popup->Header, *header);
    if (footer)
        ApplyStrip(popup->Footer, *footer);
    if (!button)
        return;
    // The setters run in the struct's field order, normal through checked; the popup row's own
    // drop-down colours and border are not written here.
    button->SetColor(b->Color);
    button->SetColorTo(b->ColorTo);
    button->SetBorderColor(b->BorderColor);
    button->SetColorHot(b->ColorHot);
    button->SetColorHotTo(b->ColorHotTo);
    button->SetBorderColorHot(b->BorderColorHot);
    button->SetColorDown(b->ColorDown);
    button->SetColorDownTo(b->ColorDownTo);
    button->SetBorderColorDown(b->BorderColorDown);
    button->SetColorDisabled(b->ColorDisabled);
    button->SetColorDisabledTo(b->ColorDisabledTo);
    button->SetColorChecked(b->ColorChecked);
    button->SetColorCheckedTo(b->ColorCheckedTo);
    button->SetBorderColorChecked(b->BorderColorChecked);
}
