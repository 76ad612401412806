/*
 * Holds only compile-time constants, grouped by the call that reads them; some are bit flags
 * combined with |, others are modes or indices compared as whole numbers, and a few names are
 * aliases defined from other constants so that both spellings compare equal.
 */
#pragma once
// Flag and index constants of the drawing calls, with their Windows numeric values, so that code written
// against those calls keeps its numbers.

// ---- DrawText
constexpr unsigned DT_TOP = 0x0;
// DT_LEFT and DT_TOP are zero, so `flags & DT_LEFT` is always false; left and top alignment are
// simply what remains when no horizontal or vertical alignment bit is set.
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
// Vertical alignment bits; with either, the height DrawText answers is measured from r.Top to the
// text's bottom.
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_TABSTOP = 0x80;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_EXTERNALLEADING = 0x200;
// A measuring call still carries its layout bits, e.g. DT_CALCRECT | DT_WORDBREAK | DT_CENTER =
// 0x411.
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_INTERNAL = 0x1000;
constexpr unsigned DT_EDITCONTROL = 0x2000;
constexpr unsigned DT_PATH_ELLIPSIS = 0x4000;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;
constexpr unsigned DT_MODIFYSTRING = 0x10000;
constexpr unsigned DT_RTLREADING = 0x20000;
constexpr unsigned DT_WORD_ELLIPSIS = 0x40000;
constexpr unsigned DT_NOFULLWIDTHCHARBREAK = 0x80000;
constexpr unsigned DT_HIDEPREFIX = 0x100000;
constexpr unsigned DT_PREFIXONLY = 0x200000;

// ---- Background mode
constexpr int TRANSPARENT = 1;
// TImpl::TState starts at OPAQUE; a clear brush turns the state to TRANSPARENT when the tools are
// synced.
constexpr int OPAQUE = 2;

// ---- Regions
constexpr int RGN_AND = 1;
// Combine modes run 1..5 and the region kinds below run 0..3, so they overlap numerically (RGN_AND
// == NULLREGION == 1): never compare a mode with a kind.
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
// Region kinds answered by region and clip calls.
constexpr int RGN_ERROR = 0;
// TRegion::Kind answers one of 1..3; 0 is left for an error answer.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
// Polygon fill modes.
constexpr int ALTERNATE = 1;
// ALTERNATE is the default of the polygon region constructor and of the canvas state's
// PolyFillMode.
constexpr int WINDING = 2;

// ---- Raster operations (CopyMode)
constexpr unsigned SRCCOPY = 0x00CC0020;
// SetCopyMode stores one of these whole 32-bit values and CopyModeComposition reads them; a canvas
// starts at SRCCOPY.
constexpr unsigned SRCPAINT = 0x00EE0086;
constexpr unsigned SRCAND = 0x008800C6;
constexpr unsigned SRCINVERT = 0x00660046;
constexpr unsigned SRCERASE = 0x00440328;
constexpr unsigned NOTSRCCOPY = 0x00330008;
constexpr unsigned NOTSRCERASE = 0x001100A6;
constexpr unsigned MERGECOPY = 0x00C000CA;
constexpr unsigned MERGEPAINT = 0x00BB0226;
constexpr unsigned PATCOPY = 0x00F00021;
constexpr unsigned PATPAINT = 0x00FB0A09;
constexpr unsigned PATINVERT = 0x005A0049;
constexpr unsigned DSTINVERT = 0x00550009;
constexpr unsigned BLACKNESS = 0x00000042;
constexpr unsigned WHITENESS = 0x00FF0062;

// ---- GradientFill
constexpr unsigned GRADIENT_FILL_RECT_H = 0;
constexpr unsigned GRADIENT_FILL_RECT_V = 1;

// ---- FloodFill
constexpr unsigned FLOODFILLBORDER = 0;
// These do not match TFillStyle: FLOODFILLBORDER is 0 while fsBorder is 1, so convert by name,
// never by casting.
constexpr unsigned FLOODFILLSURFACE = 1;

// ---- DrawFrameControl
constexpr unsigned DFC_CAPTION = 1;
// The `type` argument of DrawFrameControl, compared as a whole value rather than as bits.
constexpr unsigned DFC_MENU = 2;
constexpr unsigned DFC_SCROLL = 3;
constexpr unsigned DFC_BUTTON = 4;
constexpr unsigned DFC_POPUPMENU = 5;

// The low values name the part within one type and repeat across types (CAPTIONCLOSE, MENUARROW,
// SCROLLUP and BUTTONCHECK are all 0), so they mean something only together with the type.
constexpr unsigned DFCS_CAPTIONCLOSE = 0x0;
constexpr unsigned DFCS_CAPTIONMIN = 0x1;
constexpr unsigned DFCS_CAPTIONMAX = 0x2;
constexpr unsigned DFCS_CAPTIONRESTORE = 0x3;
constexpr unsigned DFCS_CAPTIONHELP = 0x4;

constexpr unsigned DFCS_MENUARROW = 0x0;
constexpr unsigned DFCS_MENUCHECK = 0x1;
constexpr unsigned DFCS_MENUBULLET = 0x2;
constexpr unsigned DFCS_MENUARROWRIGHT = 0x4;

constexpr unsigned DFCS_SCROLLUP = 0x0;
constexpr unsigned DFCS_SCROLLDOWN = 0x1;
constexpr unsigned DFCS_SCROLLLEFT = 0x2;
constexpr unsigned DFCS_SCROLLRIGHT = 0x3;
constexpr unsigned DFCS_SCROLLCOMBOBOX = 0x5;
constexpr unsigned DFCS_SCROLLSIZEGRIP = 0x8;
constexpr unsigned DFCS_SCROLLSIZEGRIPRIGHT = 0x10;

constexpr unsigned DFCS_BUTTONCHECK = 0x0;
constexpr unsigned DFCS_BUTTONRADIOIMAGE = 0x1;
constexpr unsigned DFCS_BUTTONRADIOMASK = 0x2;
constexpr unsigned DFCS_BUTTONRADIO = 0x4;
constexpr unsigned DFCS_BUTTON3STATE = 0x8;
constexpr unsigned DFCS_BUTTONPUSH = 0x10;

// State bits lie from 0x100 up, clear of the part values, and are ORed onto them: DFCS_BUTTONPUSH
// | DFCS_PUSHED = 0x210.
constexpr unsigned DFCS_INACTIVE = 0x100;
constexpr unsigned DFCS_PUSHED = 0x200;
constexpr unsigned DFCS_CHECKED = 0x400;
constexpr unsigned DFCS_TRANSPARENT = 0x800;
constexpr unsigned DFCS_HOT = 0x1000;
constexpr unsigned DFCS_ADJUSTRECT = 0x2000;
constexpr unsigned DFCS_FLAT = 0x4000;
constexpr unsigned DFCS_MONO = 0x8000;

// ---- DrawEdge
constexpr unsigned BDR_RAISEDOUTER = 0x1;
constexpr unsigned BDR_SUNKENOUTER = 0x2;
constexpr unsigned BDR_RAISEDINNER = 0x4;
constexpr unsigned BDR_SUNKENINNER = 0x8;
constexpr unsigned BDR_OUTER = 0x3;
constexpr unsigned BDR_INNER = 0xC;
constexpr unsigned BDR_RAISED = 0x5;
constexpr unsigned BDR_SUNKEN = 0xA;

// EDGE_RAISED = 0x5 and EDGE_SUNKEN = 0xA equal BDR_RAISED and BDR_SUNKEN; ETCHED (0x6) and BUMP
// (0x9) mix raised and sunken.
constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

// Side bits take the low four bits, so BF_RECT is 0xF; the modifiers from BF_DIAGONAL up sit above
// them.
constexpr unsigned BF_LEFT = 0x1;
constexpr unsigned BF_TOP = 0x2;
constexpr unsigned BF_RIGHT = 0x4;
constexpr unsigned BF_BOTTOM = 0x8;
constexpr unsigned BF_TOPLEFT = BF_TOP | BF_LEFT;
constexpr unsigned BF_TOPRIGHT = BF_TOP | BF_RIGHT;
constexpr unsigned BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
constexpr unsigned BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr unsigned BF_DIAGONAL = 0x10;
constexpr unsigned BF_MIDDLE = 0x800;
constexpr unsigned BF_SOFT = 0x1000;
constexpr unsigned BF_ADJUST = 0x2000;
constexpr unsigned BF_FLAT = 0x4000;
constexpr unsigned BF_MONO = 0x8000;

// ---- System colour indices (GetSysColor, and the low byte of a system TColor)
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;
// Aliases share their target's index, so either name picks the same table entry.
constexpr int COLOR_DESKTOP = COLOR_BACKGROUND;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_BTNHILIGHT = COLOR_BTNHIGHLIGHT;

// ---- Map modes: MM_TEXT, one logical unit a device pixel, y down; MM_LOMETRIC, one logical unit 0.1 mm, y up
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;

// ---- GetDeviceCaps
constexpr int HORZRES = 8;
// Indices passed to GetDeviceCaps and matched as exact numbers; the gaps between them are unused
// here.
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// ---- Font charsets and pitch
constexpr unsigned char ANSI_CHARSET = 0;
// TFont starts with DEFAULT_CHARSET; these fit TFontCharset, an unsigned char.
constexpr unsigned char DEFAULT_CHARSET = 1;
constexpr unsigned char SYMBOL_CHARSET = 2;
constexpr unsigned char OEM_CHARSET = 255;
