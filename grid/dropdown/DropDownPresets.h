#pragma once
// The colour presets of the drop-down editors as data: per style (the ordinal of TQexStyle, 0..15; style 8,
// custom, has no preset) the popup, header, footer and button colours; the selection boxes of the list
// variants; and the item colours of the item selectors.
#include "grid/dropdown/HeaderFooterAppearance.h"
#include "grid/dropdown/VexButtonAppearance.h"

#include <optional>

constexpr int QexStyleCount = 16;
constexpr int QexStyleCustom = 8;       // tsCustom: changes nothing but the stored style
constexpr int QexStyleOffice2007Luna = 4;  // what a new drop-down starts with

struct TStripColors {
    TColor Color;
    TColor ColorTo;
    TColor FontColor;
    TColor BorderColor;
};

struct TPopupStylePreset {
    TColor DropDownColor;
    TColor DropDownColorTo;
    std::optional<TColor> DropDownBorderColor;  // empty: left as it is
    TStripColors Header;
    TStripColors Footer;
};

struct TButtonStylePreset {
    TColor Color, ColorTo, BorderColor;
    TColor ColorHot, ColorHotTo, BorderColorHot;
    TColor ColorDown, ColorDownTo, BorderColorDown;
    TColor ColorDisabled, ColorDisabledTo;
    TColor ColorChecked, ColorCheckedTo, BorderColorChecked;
};

// Null for the custom style and for ordinals outside 0..15.
const TPopupStylePreset* PopupStylePreset(int style);
const TButtonStylePreset* ButtonStylePreset(int style);

// The part of choosing a style that touches the appearances: header and footer fields are written directly
// (only their font colours notify), the button appearance through its setters in a fixed order. Nothing
// happens for the custom style.
void ApplyAppearanceStyle(int style, THeaderAppearance* header, TFooterAppearance* footer,
                          TVexButtonAppearance* button);

// Selection boxes of the list variants, by TSelectionColorStyle ordinal (1 Office 2007, 2 Vista, 3 Windows 7;
// 0, custom, fills with the selection colour and has no preset).
struct TSelectionStylePreset {
    TColor SelectionColor;
    TColor SelectionColorTo;
    TColor CornerColor;
    TColor OuterBorderColor;
    TColor LowerInnerLineColor;
    TColor UpperInnerLineColor;
    TColor LowerColor;    // clNone: one gradient over the whole box
    TColor LowerColorTo;
};
const TSelectionStylePreset* SelectionStylePreset(int selectionStyle);

// Item colours of the item selectors by style. The preset first sets BorderColorHot and BorderColorSelected
// to clNone and the hot and selected text colours to black, then these.
struct TItemAppearancePreset {
    TColor ColorHot, ColorHotTo;
    TColor ColorMirrorHot, ColorMirrorHotTo;
    TColor ColorSelected, ColorSelectedTo;
    TColor ColorMirrorSelected, ColorMirrorSelectedTo;
    TColor BorderColor;
    TColor BorderColorTop, BorderColorBottom, EdgeColor;
    TColor ColorSelectedText;
};
const TItemAppearancePreset* ItemAppearancePreset(int style);
