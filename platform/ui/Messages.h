/*
 * Defines the messages windowed controls exchange, with their Windows numbers. A window handle is
 * the control pointer itself, and TMessage carries a message number, two parameters and the
 * handler's result. The TWM* views refer to one TMessage and unpack its fields, so writing through
 * a view changes the message being handled. Class-library (CM_) and reflected (CN_) numbers lie
 * above WM_APP and end below 0xC000, where registered numbers start, so the three never overlap.
 * The declarations at the end send and post messages, run timers and scroll bars, and read the
 * recorded key state.
 */
#pragma once
// Window messages with their Windows numeric values, and the typed views controls read them through.
#include <cstdint>
#include <string>

// A null HWND means no window. The views turn parameters back into HWND with reinterpret_cast, so
// a parameter that carries a window holds the control's address.
class TWinControl;
using HWND = TWinControl*;  // a window is the windowed control itself
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

// One message as a handler receives it. Result is the answer the handler leaves, and SendMessage
// returns an LRESULT.
struct TMessage {
    uint32_t Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;

    // For WParam 0x00050003, WParamLo is 3 and WParamHi is 5. Bits above 31 are never read.
    uint16_t WParamLo() const { return static_cast<uint16_t>(WParam & 0xFFFF); }
    uint16_t WParamHi() const { return static_cast<uint16_t>((WParam >> 16) & 0xFFFF); }
    // LParam is made unsigned before the shift: with LParam -1, the high word reads 0xFFFF and no
    // sign bits are shifted in.
    uint16_t LParamLo() const { return static_cast<uint16_t>(static_cast<uintptr_t>(LParam) & 0xFFFF); }
    uint16_t LParamHi() const { return static_cast<uint16_t>((static_cast<uintptr_t>(LParam) >> 16) & 0xFFFF); }
};

// Each half is masked to 16 bits, then zero-extended from 32 bits. MakeLParam(-1, 2) is
// 0x0002FFFF, and MakeLParam(0, 0x8000) stays positive, 0x80000000, in a 64-bit LPARAM.
inline LPARAM MakeLParam(int lo, int hi)
{
    return static_cast<LPARAM>(static_cast<uint32_t>((static_cast<uint32_t>(hi & 0xFFFF) << 16) | static_cast<uint32_t>(lo & 0xFFFF)));
}
// Packs the same 32 bits as MakeLParam, as an unsigned WPARAM.
inline WPARAM MakeWParam(int lo, int hi) { return static_cast<WPARAM>(static_cast<uint32_t>(MakeLParam(lo, hi))); }
// Signed 16-bit coordinates packed in a parameter, as mouse messages carry them.
inline int GetXLParam(LPARAM l) { return static_cast<int16_t>(static_cast<uintptr_t>(l) & 0xFFFF); }
// The halves are sign-extended, so coordinates left of or above the origin come back negative:
// 0xFFF6000A gives x = 10 and y = -10.
inline int GetYLParam(LPARAM l) { return static_cast<int16_t>((static_cast<uintptr_t>(l) >> 16) & 0xFFFF); }

// ---- Typed views: each refers to the message it reads and writes.
struct TWMKey {  // WM_KEYDOWN, WM_KEYUP, WM_CHAR, CN_KEYDOWN, CM_DIALOGKEY, CM_DIALOGCHAR...
    // A view holds only a reference, so it must not outlive the TMessage it was made from.
    TMessage& M;
    explicit TWMKey(TMessage& m) : M(m) {}
    // Only the low 16 bits of WParam are read, so a character above U+FFFF does not fit in one
    // CharCode.
    uint16_t CharCode() const { return static_cast<uint16_t>(M.WParam); }
    // Replaces the whole WParam with the new code.
    void SetCharCode(uint16_t value) { M.WParam = value; }
    // The low 32 bits of LParam, whose bits are read with AltMask, ScanCodeMask and
    // ExtendedKeyMask.
    int32_t KeyData() const { return static_cast<int32_t>(M.LParam); }
    LRESULT& Result() { return M.Result; }
};
using TWMChar = TWMKey;
using TCMDialogKey = TWMKey;
using TCMDialogChar = TWMKey;

struct TWMMouse {  // WM_LBUTTONDOWN ... WM_MOUSEMOVE
    TMessage& M;
    explicit TWMMouse(TMessage& m) : M(m) {}
    // MK_ bits for the buttons and Shift/Ctrl that were down.
    unsigned Keys() const { return static_cast<unsigned>(M.WParam); }
    // Client coordinates, signed 16-bit each, unpacked by GetXLParam and GetYLParam.
    int XPos() const { return GetXLParam(M.LParam); }
    int YPos() const { return GetYLParam(M.LParam); }
    LRESULT& Result() { return M.Result; }
};

struct TWMMouseWheel {  // WM_MOUSEWHEEL: keys low word, delta high word, screen position
    TMessage& M;
    explicit TWMMouseWheel(TMessage& m) : M(m) {}
    // Unlike TWMMouse, only the low word holds the MK_ bits.
    unsigned Keys() const { return M.WParamLo(); }
    // Signed: a high word of 0xFF88 reads -120.
    int WheelDelta() const { return static_cast<int16_t>(M.WParamHi()); }
    int XPos() const { return GetXLParam(M.LParam); }
    int YPos() const { return GetYLParam(M.LParam); }
};

struct TWMScroll {  // WM_HSCROLL, WM_VSCROLL
    TMessage& M;
    explicit TWMScroll(TMessage& m) : M(m) {}
    // An SB_ scroll code such as SB_LINEDOWN or SB_THUMBTRACK.
    int ScrollCode() const { return M.WParamLo(); }
    // Only 16 signed bits, so a thumb position is limited to -32768..32767 here.
    int Pos() const { return static_cast<int16_t>(M.WParamHi()); }
};

struct TWMTimer {
    TMessage& M;
    explicit TWMTimer(TMessage& m) : M(m) {}
    // The id that SetTimer was given for this window.
    uintptr_t TimerID() const { return M.WParam; }
};

struct TWMSize {
    TMessage& M;
    explicit TWMSize(TMessage& m) : M(m) {}
    int SizeType() const { return static_cast<int>(M.WParam); }
    // Width and height are unsigned 16-bit halves, so each lies in 0..65535.
    int Width() const { return M.LParamLo(); }
    int Height() const { return M.LParamHi(); }
};

struct TWMCommand {  // WM_COMMAND, CN_COMMAND: control id low word, notification code high word, the control
    TMessage& M;
    explicit TWMCommand(TMessage& m) : M(m) {}
    // The control's id, from the low word.
    uint16_t ItemID() const { return M.WParamLo(); }
    // The EN_ or CBN_ code, from the high word.
    uint16_t NotifyCode() const { return M.WParamHi(); }
    // The sending control, carried in LParam.
    HWND Ctl() const { return reinterpret_cast<HWND>(M.LParam); }
};

// The head of every WM_NOTIFY record: which control sends it and what it says.
struct NMHDR {
    // The control that sends the notification.
    HWND hwndFrom = nullptr;
    uintptr_t idFrom = 0;
    // The notification code, which the receiver switches on.
    uint32_t code = 0;
};

struct TWMNotify {  // WM_NOTIFY, CN_NOTIFY: LParam points to the record
    TMessage& M;
    explicit TWMNotify(TMessage& m) : M(m) {}
    // Points into the sender's record, so read it only while handling the message.
    NMHDR* NMHdr() const { return reinterpret_cast<NMHDR*>(M.LParam); }
};

struct TWMFocus {  // WM_SETFOCUS, WM_KILLFOCUS: the window losing (gaining) the focus, or null
    TMessage& M;
    explicit TWMFocus(TMessage& m) : M(m) {}
    // Null when no window of this layer takes part.
    HWND FocusedWnd() const { return reinterpret_cast<HWND>(M.WParam); }
};

struct TWMSetCursor {  // WM_SETCURSOR: the window under the mouse, the hit-test code and the mouse message
    TMessage& M;
    explicit TWMSetCursor(TMessage& m) : M(m) {}
    HWND CursorWnd() const { return reinterpret_cast<HWND>(M.WParam); }
    // The low word is sign-extended so negative codes survive: HTERROR (0xFFFE) reads back -2.
    int HitTest() const { return static_cast<int16_t>(M.LParamLo()); }
    // The mouse message that caused this message, such as WM_LBUTTONDOWN.
    uint16_t MouseMsg() const { return M.LParamHi(); }
};

// ---- Windows messages
constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_MOVE = 0x0003;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_ENABLE = 0x000A;
constexpr uint32_t WM_SETREDRAW = 0x000B;
constexpr uint32_t WM_SETTEXT = 0x000C;
constexpr uint32_t WM_GETTEXT = 0x000D;
constexpr uint32_t WM_GETTEXTLENGTH = 0x000E;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_SYSCOLORCHANGE = 0x0015;
constexpr uint32_t WM_SHOWWINDOW = 0x0018;
constexpr uint32_t WM_ACTIVATEAPP = 0x001C;
constexpr uint32_t WM_CANCELMODE = 0x001F;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_MOUSEACTIVATE = 0x0021;
constexpr uint32_t WM_GETMINMAXINFO = 0x0024;
constexpr uint32_t WM_DRAWITEM = 0x002B;
constexpr uint32_t WM_MEASUREITEM = 0x002C;
constexpr uint32_t WM_SETFONT = 0x0030;
constexpr uint32_t WM_GETFONT = 0x0031;
constexpr uint32_t WM_WINDOWPOSCHANGING = 0x0046;
constexpr uint32_t WM_WINDOWPOSCHANGED = 0x0047;
constexpr uint32_t WM_NOTIFY = 0x004E;
constexpr uint32_t WM_HELP = 0x0053;
constexpr uint32_t WM_CONTEXTMENU = 0x007B;
constexpr uint32_t WM_NCCREATE = 0x0081;
constexpr uint32_t WM_NCDESTROY = 0x0082;
constexpr uint32_t WM_NCCALCSIZE = 0x0083;
constexpr uint32_t WM_NCHITTEST = 0x0084;
constexpr uint32_t WM_NCPAINT = 0x0085;
constexpr uint32_t WM_NCACTIVATE = 0x0086;
constexpr uint32_t WM_GETDLGCODE = 0x0087;
constexpr uint32_t WM_NCMOUSEMOVE = 0x00A0;
constexpr uint32_t WM_NCLBUTTONDOWN = 0x00A1;
constexpr uint32_t WM_NCLBUTTONUP = 0x00A2;
constexpr uint32_t WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr uint32_t WM_NCRBUTTONDOWN = 0x00A4;
constexpr uint32_t WM_NCRBUTTONUP = 0x00A5;
constexpr uint32_t WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr uint32_t WM_NCMBUTTONDOWN = 0x00A7;
constexpr uint32_t WM_NCMBUTTONUP = 0x00A8;
constexpr uint32_t WM_NCMBUTTONDBLCLK = 0x00A9;
// WM_KEYFIRST..WM_KEYLAST bound the keyboard messages for range tests.
constexpr uint32_t WM_KEYFIRST = 0x0100;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_DEADCHAR = 0x0103;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCHAR = 0x0106;
constexpr uint32_t WM_KEYLAST = 0x0108;
constexpr uint32_t WM_IME_STARTCOMPOSITION = 0x010D;
constexpr uint32_t WM_IME_ENDCOMPOSITION = 0x010E;
constexpr uint32_t WM_IME_COMPOSITION = 0x010F;
constexpr uint32_t WM_INITDIALOG = 0x0110;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_HSCROLL = 0x0114;
constexpr uint32_t WM_VSCROLL = 0x0115;
constexpr uint32_t WM_INITMENUPOPUP = 0x0117;
constexpr uint32_t WM_MENUSELECT = 0x011F;
constexpr uint32_t WM_ENTERIDLE = 0x0121;
constexpr uint32_t WM_CTLCOLOREDIT = 0x0133;
constexpr uint32_t WM_CTLCOLORSTATIC = 0x0138;
// WM_MOUSEFIRST..WM_MOUSELAST bound the client mouse messages, including the horizontal wheel at
// 0x020E. The WM_NC* messages lie outside this range.
constexpr uint32_t WM_MOUSEFIRST = 0x0200;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_MOUSEHWHEEL = 0x020E;
constexpr uint32_t WM_MOUSELAST = 0x020E;
constexpr uint32_t WM_SIZING = 0x0214;
constexpr uint32_t WM_CAPTURECHANGED = 0x0215;
constexpr uint32_t WM_MOVING = 0x0216;
constexpr uint32_t WM_ENTERSIZEMOVE = 0x0231;
constexpr uint32_t WM_EXITSIZEMOVE = 0x0232;
constexpr uint32_t WM_DROPFILES = 0x0233;
constexpr uint32_t WM_MOUSEHOVER = 0x02A1;
constexpr uint32_t WM_MOUSELEAVE = 0x02A3;
constexpr uint32_t WM_CUT = 0x0300;
constexpr uint32_t WM_COPY = 0x0301;
constexpr uint32_t WM_PASTE = 0x0302;
constexpr uint32_t WM_CLEAR = 0x0303;
constexpr uint32_t WM_UNDO = 0x0304;
constexpr uint32_t WM_PRINT = 0x0317;
constexpr uint32_t WM_PRINTCLIENT = 0x0318;
constexpr uint32_t WM_THEMECHANGED = 0x031A;
// Numbers from WM_USER up to WM_APP are free for a window class's own messages.
constexpr uint32_t WM_USER = 0x0400;
// Numbers from WM_APP up to CM_BASE are free for the application's own messages.
constexpr uint32_t WM_APP = 0x8000;

// ---- Class-library control messages
constexpr uint32_t CM_BASE = 0xB000;
// CM_ numbers count up from CM_BASE (0xB000): CM_HINTSHOW is 0xB000 + 48 = 0xB030.
constexpr uint32_t CM_ACTIVATE = CM_BASE + 0;
constexpr uint32_t CM_DEACTIVATE = CM_BASE + 1;
constexpr uint32_t CM_GOTFOCUS = CM_BASE + 2;
constexpr uint32_t CM_LOSTFOCUS = CM_BASE + 3;
constexpr uint32_t CM_CANCELMODE = CM_BASE + 4;
constexpr uint32_t CM_DIALOGKEY = CM_BASE + 5;
constexpr uint32_t CM_DIALOGCHAR = CM_BASE + 6;
constexpr uint32_t CM_FOCUSCHANGED = CM_BASE + 7;
constexpr uint32_t CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr uint32_t CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr uint32_t CM_HITTEST = CM_BASE + 10;
constexpr uint32_t CM_VISIBLECHANGED = CM_BASE + 11;
constexpr uint32_t CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr uint32_t CM_COLORCHANGED = CM_BASE + 13;
constexpr uint32_t CM_FONTCHANGED = CM_BASE + 14;
constexpr uint32_t CM_CURSORCHANGED = CM_BASE + 15;
constexpr uint32_t CM_CTL3DCHANGED = CM_BASE + 16;
constexpr uint32_t CM_PARENTCTL3DCHANGED = CM_BASE + 17;
constexpr uint32_t CM_TEXTCHANGED = CM_BASE + 18;
constexpr uint32_t CM_MOUSEENTER = CM_BASE + 19;
constexpr uint32_t CM_MOUSELEAVE = CM_BASE + 20;
constexpr uint32_t CM_MENUCHANGED = CM_BASE + 21;
constexpr uint32_t CM_APPKEYDOWN = CM_BASE + 22;
constexpr uint32_t CM_APPSYSCOMMAND = CM_BASE + 23;
constexpr uint32_t CM_BUTTONPRESSED = CM_BASE + 24;
constexpr uint32_t CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr uint32_t CM_ENTER = CM_BASE + 26;
constexpr uint32_t CM_EXIT = CM_BASE + 27;
constexpr uint32_t CM_DESIGNHITTEST = CM_BASE + 28;
constexpr uint32_t CM_ICONCHANGED = CM_BASE + 29;
constexpr uint32_t CM_WANTSPECIALKEY = CM_BASE + 30;
constexpr uint32_t CM_INVOKEHELP = CM_BASE + 31;
constexpr uint32_t CM_WINDOWHOOK = CM_BASE + 32;
constexpr uint32_t CM_RELEASE = CM_BASE + 33;
constexpr uint32_t CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr uint32_t CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr uint32_t CM_SYSCOLORCHANGE = CM_BASE + 36;
constexpr uint32_t CM_WININICHANGE = CM_BASE + 37;
constexpr uint32_t CM_FONTCHANGE = CM_BASE + 38;
constexpr uint32_t CM_TIMECHANGE = CM_BASE + 39;
constexpr uint32_t CM_TABSTOPCHANGED = CM_BASE + 40;
constexpr uint32_t CM_UIACTIVATE = CM_BASE + 41;
constexpr uint32_t CM_UIDEACTIVATE = CM_BASE + 42;
constexpr uint32_t CM_DOCWINDOWACTIVATE = CM_BASE + 43;
constexpr uint32_t CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr uint32_t CM_GETDATALINK = CM_BASE + 45;
constexpr uint32_t CM_CHILDKEY = CM_BASE + 46;
constexpr uint32_t CM_DRAG = CM_BASE + 47;
constexpr uint32_t CM_HINTSHOW = CM_BASE + 48;
constexpr uint32_t CM_DIALOGHANDLE = CM_BASE + 49;
constexpr uint32_t CM_ISTOOLCONTROL = CM_BASE + 50;
constexpr uint32_t CM_RECREATEWND = CM_BASE + 51;
constexpr uint32_t CM_INVALIDATE = CM_BASE + 52;
constexpr uint32_t CM_SYSFONTCHANGED = CM_BASE + 53;
constexpr uint32_t CM_CONTROLCHANGE = CM_BASE + 54;
constexpr uint32_t CM_CHANGED = CM_BASE + 55;
constexpr uint32_t CM_DOCKCLIENT = CM_BASE + 56;
constexpr uint32_t CM_UNDOCKCLIENT = CM_BASE + 57;
constexpr uint32_t CM_FLOAT = CM_BASE + 58;
constexpr uint32_t CM_BORDERCHANGED = CM_BASE + 59;
constexpr uint32_t CM_BIDIMODECHANGED = CM_BASE + 60;
constexpr uint32_t CM_PARENTBIDIMODECHANGED = CM_BASE + 61;
constexpr uint32_t CM_ALLCHILDRENFLIPPED = CM_BASE + 62;
constexpr uint32_t CM_ACTIONUPDATE = CM_BASE + 63;
constexpr uint32_t CM_ACTIONEXECUTE = CM_BASE + 64;
constexpr uint32_t CM_HINTSHOWPAUSE = CM_BASE + 65;
constexpr uint32_t CM_DOCKNOTIFICATION = CM_BASE + 66;
constexpr uint32_t CM_MOUSEWHEEL = CM_BASE + 67;
constexpr uint32_t CM_ISSHORTCUT = CM_BASE + 68;
// Jumps to offset 81 (0xB051), so offsets 69..80 have no name here.
constexpr uint32_t CM_STYLECHANGED = CM_BASE + 81;

// ---- Notifications reflected back to the control that caused them
constexpr uint32_t CN_BASE = 0xBC00;
// CN_BASE plus 0x2F, the Windows number of WM_CHARTOITEM.
constexpr uint32_t CN_CHARTOITEM = CN_BASE + 0x002F;
// A reflected message is CN_BASE plus the Windows number: CN_KEYDOWN is 0xBC00 + 0x100 = 0xBD00,
// and the highest here, CN_CTLCOLORSTATIC, is 0xBD38.
constexpr uint32_t CN_NOTIFY = CN_BASE + WM_NOTIFY;
constexpr uint32_t CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
constexpr uint32_t CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
constexpr uint32_t CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr uint32_t CN_KEYUP = CN_BASE + WM_KEYUP;
constexpr uint32_t CN_CHAR = CN_BASE + WM_CHAR;
constexpr uint32_t CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
constexpr uint32_t CN_SYSCHAR = CN_BASE + WM_SYSCHAR;
constexpr uint32_t CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr uint32_t CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr uint32_t CN_VSCROLL = CN_BASE + WM_VSCROLL;
constexpr uint32_t CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr uint32_t CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;

// ---- Edit and combo box messages and notifications
constexpr uint32_t EM_GETSEL = 0x00B0;
constexpr uint32_t EM_SETSEL = 0x00B1;
constexpr uint32_t EM_GETRECT = 0x00B2;
constexpr uint32_t EM_SETRECT = 0x00B3;
constexpr uint32_t EM_SETRECTNP = 0x00B4;
constexpr uint32_t EM_LINEFROMCHAR = 0x00C9;
constexpr uint32_t EM_SETLIMITTEXT = 0x00C5;
constexpr uint32_t EM_SETREADONLY = 0x00CF;
constexpr uint32_t EM_POSFROMCHAR = 0x00D6;
constexpr uint32_t EM_CHARFROMPOS = 0x00D7;
// EN_ codes come in the high word of WM_COMMAND's WParam and are read by TWMCommand::NotifyCode.
constexpr uint32_t EN_SETFOCUS = 0x0100;
constexpr uint32_t EN_KILLFOCUS = 0x0200;
constexpr uint32_t EN_CHANGE = 0x0300;
constexpr uint32_t EN_UPDATE = 0x0400;
constexpr uint32_t EN_MAXTEXT = 0x0501;
constexpr uint32_t CB_GETEDITSEL = 0x0140;
constexpr uint32_t CB_LIMITTEXT = 0x0141;
constexpr uint32_t CB_SETEDITSEL = 0x0142;
constexpr uint32_t CB_GETCOUNT = 0x0146;
constexpr uint32_t CB_GETCURSEL = 0x0147;
constexpr uint32_t CB_SETCURSEL = 0x014E;
constexpr uint32_t CB_SHOWDROPDOWN = 0x014F;
constexpr uint32_t CB_SETITEMHEIGHT = 0x0153;
constexpr uint32_t CB_GETITEMHEIGHT = 0x0154;
constexpr uint32_t CB_GETDROPPEDSTATE = 0x0157;
constexpr uint32_t CB_FINDSTRINGEXACT = 0x0158;
constexpr uint32_t CB_GETDROPPEDWIDTH = 0x015F;
constexpr uint32_t CB_SETDROPPEDWIDTH = 0x0160;
// The combo box's failure answer, such as for no current selection or no exact match.
constexpr LRESULT CB_ERR = -1;
// CBN_ codes also come in WM_COMMAND's high word.
constexpr uint32_t CBN_SELCHANGE = 1;
constexpr uint32_t CBN_DBLCLK = 2;
constexpr uint32_t CBN_SETFOCUS = 3;
constexpr uint32_t CBN_KILLFOCUS = 4;
constexpr uint32_t CBN_EDITCHANGE = 5;
constexpr uint32_t CBN_DROPDOWN = 7;
constexpr uint32_t CBN_CLOSEUP = 8;

// ---- Scroll bars
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;
// Vertical and horizontal names share values (SB_LINEUP == SB_LINELEFT), so the direction comes
// from whether the message was WM_VSCROLL or WM_HSCROLL.
constexpr int SB_LINEUP = 0;
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_LEFT = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_RIGHT = 7;
constexpr int SB_ENDSCROLL = 8;
// SIF_ bits go in TScrollInfo::fMask to choose which fields are read or written.
constexpr unsigned SIF_RANGE = 0x1;
constexpr unsigned SIF_PAGE = 0x2;
constexpr unsigned SIF_POS = 0x4;
constexpr unsigned SIF_DISABLENOSCROLL = 0x8;
constexpr unsigned SIF_TRACKPOS = 0x10;
// SIF_DISABLENOSCROLL is not part of SIF_ALL and must be added when it is wanted.
constexpr unsigned SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct TScrollInfo {
    // Starts as the struct's own size, so a default-built record already carries the size.
    unsigned cbSize = sizeof(TScrollInfo);
    unsigned fMask = 0;
    int nMin = 0;
    int nMax = 0;
    // Unsigned, unlike the range fields.
    unsigned nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

// ---- Keys
constexpr uint16_t VK_LBUTTON = 0x01;
constexpr uint16_t VK_RBUTTON = 0x02;
constexpr uint16_t VK_CANCEL = 0x03;
constexpr uint16_t VK_MBUTTON = 0x04;
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_CLEAR = 0x0C;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12;
constexpr uint16_t VK_PAUSE = 0x13;
constexpr uint16_t VK_CAPITAL = 0x14;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21;
constexpr uint16_t VK_NEXT = 0x22;
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_SELECT = 0x29;
constexpr uint16_t VK_PRINT = 0x2A;
constexpr uint16_t VK_EXECUTE = 0x2B;
constexpr uint16_t VK_SNAPSHOT = 0x2C;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_HELP = 0x2F;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
constexpr uint16_t VK_LWIN = 0x5B;
constexpr uint16_t VK_RWIN = 0x5C;
constexpr uint16_t VK_APPS = 0x5D;
constexpr uint16_t VK_NUMPAD0 = 0x60;
constexpr uint16_t VK_NUMPAD1 = 0x61;
constexpr uint16_t VK_NUMPAD2 = 0x62;
constexpr uint16_t VK_NUMPAD3 = 0x63;
constexpr uint16_t VK_NUMPAD4 = 0x64;
constexpr uint16_t VK_NUMPAD5 = 0x65;
constexpr uint16_t VK_NUMPAD6 = 0x66;
constexpr uint16_t VK_NUMPAD7 = 0x67;
constexpr uint16_t VK_NUMPAD8 = 0x68;
constexpr uint16_t VK_NUMPAD9 = 0x69;
constexpr uint16_t VK_MULTIPLY = 0x6A;
constexpr uint16_t VK_ADD = 0x6B;
constexpr uint16_t VK_SEPARATOR = 0x6C;
constexpr uint16_t VK_SUBTRACT = 0x6D;
constexpr uint16_t VK_DECIMAL = 0x6E;
constexpr uint16_t VK_DIVIDE = 0x6F;
constexpr uint16_t VK_F1 = 0x70;
constexpr uint16_t VK_F2 = 0x71;
constexpr uint16_t VK_F3 = 0x72;
constexpr uint16_t VK_F4 = 0x73;
constexpr uint16_t VK_F5 = 0x74;
constexpr uint16_t VK_F6 = 0x75;
constexpr uint16_t VK_F7 = 0x76;
constexpr uint16_t VK_F8 = 0x77;
constexpr uint16_t VK_F9 = 0x78;
constexpr uint16_t VK_F10 = 0x79;
constexpr uint16_t VK_F11 = 0x7A;
constexpr uint16_t VK_F12 = 0x7B;
constexpr uint16_t VK_NUMLOCK = 0x90;
constexpr uint16_t VK_SCROLL = 0x91;
constexpr uint16_t VK_LSHIFT = 0xA0;
constexpr uint16_t VK_RSHIFT = 0xA1;
constexpr uint16_t VK_LCONTROL = 0xA2;
constexpr uint16_t VK_RCONTROL = 0xA3;
constexpr uint16_t VK_LMENU = 0xA4;
constexpr uint16_t VK_RMENU = 0xA5;
constexpr uint16_t VK_OEM_1 = 0xBA;
constexpr uint16_t VK_OEM_PLUS = 0xBB;
constexpr uint16_t VK_OEM_COMMA = 0xBC;
constexpr uint16_t VK_OEM_MINUS = 0xBD;
constexpr uint16_t VK_OEM_PERIOD = 0xBE;
constexpr uint16_t VK_OEM_2 = 0xBF;
constexpr uint16_t VK_OEM_3 = 0xC0;
constexpr uint16_t VK_OEM_4 = 0xDB;
constexpr uint16_t VK_OEM_5 = 0xDC;
constexpr uint16_t VK_OEM_6 = 0xDD;
constexpr uint16_t VK_OEM_7 = 0xDE;

// Bit 29 of a key message's key data: Alt was down.
constexpr int32_t AltMask = 0x20000000;
// Bits 16-23 of a key message's key data: the key's scan code (the PC keyboard's set 1; the keypad's keys have
// bit 6 of it set). Bit 24: an extended key (the cursor block beside the keypad, right Ctrl and Alt, the keypad's
// Enter and '/').
constexpr int32_t ScanCodeMask = 0x00FF0000;
// Bit 24, which is KF_EXTENDED << 16 = 0x0100 << 16.
constexpr int32_t ExtendedKeyMask = 0x01000000;
// The same flags in the high word of the key data, as Windows names them.
constexpr unsigned KF_EXTENDED = 0x0100;
constexpr unsigned KF_ALTDOWN = 0x2000;
// KF_REPEAT is bit 30 of the full key data, and KF_UP is bit 31.
constexpr unsigned KF_REPEAT = 0x4000;
constexpr unsigned KF_UP = 0x8000;

// ---- Key-state bits of mouse messages
constexpr unsigned MK_LBUTTON = 0x0001;
constexpr unsigned MK_RBUTTON = 0x0002;
constexpr unsigned MK_SHIFT = 0x0004;
constexpr unsigned MK_CONTROL = 0x0008;
constexpr unsigned MK_MBUTTON = 0x0010;

// ---- WM_GETDLGCODE answers
constexpr unsigned DLGC_WANTARROWS = 0x0001;
constexpr unsigned DLGC_WANTTAB = 0x0002;
constexpr unsigned DLGC_WANTALLKEYS = 0x0004;
// The same bit as DLGC_WANTALLKEYS, so an answer cannot tell these two apart.
constexpr unsigned DLGC_WANTMESSAGE = 0x0004;
constexpr unsigned DLGC_HASSETSEL = 0x0008;
constexpr unsigned DLGC_DEFPUSHBUTTON = 0x0010;
constexpr unsigned DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr unsigned DLGC_RADIOBUTTON = 0x0040;
constexpr unsigned DLGC_WANTCHARS = 0x0080;
constexpr unsigned DLGC_STATIC = 0x0100;
constexpr unsigned DLGC_BUTTON = 0x2000;

// ---- Hit-test answers
constexpr int HTERROR = -2;
constexpr int HTTRANSPARENT = -1;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
// WM_ACTIVATE's state and WM_MOUSEACTIVATE's answers.
constexpr int WA_INACTIVE = 0;
constexpr int WA_ACTIVE = 1;
constexpr int WA_CLICKACTIVE = 2;
constexpr int MA_ACTIVATE = 1;
constexpr int MA_ACTIVATEANDEAT = 2;
constexpr int MA_NOACTIVATE = 3;
constexpr int MA_NOACTIVATEANDEAT = 4;
// The hit-test codes continue here: the caption, borders, corners and buttons of a window's frame.
constexpr int HTCAPTION = 2;
constexpr int HTSYSMENU = 3;
constexpr int HTGROWBOX = 4;
constexpr int HTMENU = 5;
constexpr int HTHSCROLL = 6;
constexpr int HTVSCROLL = 7;
constexpr int HTMINBUTTON = 8;
constexpr int HTMAXBUTTON = 9;
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;
constexpr int HTBORDER = 18;
constexpr int HTCLOSE = 20;
constexpr int HTHELP = 21;

// ---- Window styles the controls read or set
constexpr uint32_t WS_OVERLAPPED = 0x00000000;
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_DLGFRAME = 0x00400000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
constexpr uint32_t WS_VSCROLL = 0x00200000;
constexpr uint32_t WS_HSCROLL = 0x00100000;
constexpr uint32_t WS_TABSTOP = 0x00010000;
// WS_EX_ values are extended styles and are checked against the extended style, never against the
// plain style.
constexpr uint32_t WS_EX_TOPMOST = 0x00000008;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080;
constexpr uint32_t WS_EX_TRANSPARENT = 0x00000020;
constexpr uint32_t WS_EX_CLIENTEDGE = 0x00000200;
constexpr uint32_t WS_EX_STATICEDGE = 0x00020000;
constexpr uint32_t WS_EX_LAYERED = 0x00080000;
// ES_LEFT is 0, so left alignment means neither ES_CENTER nor ES_RIGHT is set.
constexpr uint32_t ES_LEFT = 0x0000;
constexpr uint32_t ES_CENTER = 0x0001;
constexpr uint32_t ES_RIGHT = 0x0002;
constexpr uint32_t ES_MULTILINE = 0x0004;
constexpr uint32_t ES_PASSWORD = 0x0020;
constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr uint32_t ES_WANTRETURN = 0x1000;

// ---- System metrics (fixed answers: the classic look)
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
// A fixed value per index, whatever monitor or theme is in use.
int GetSystemMetrics(int index);

// ---- Sending, posting, registered messages
// SendMessage runs the window's handler now, on the calling (window) thread. PostMessage may be called from any
// thread: the message is queued and handled on the window thread, and dropped if the window has gone by then.
LRESULT SendMessage(HWND window, uint32_t msg, WPARAM wParam, LPARAM lParam);
// Returns false for a null window. Otherwise it queues the message, wakes the window thread and
// returns true. A true result does not mean the message was handled, because the message is
// dropped when the window's serial is no longer live at delivery.
bool PostMessage(HWND window, uint32_t msg, WPARAM wParam, LPARAM lParam);
// Same name, same number for the whole run; numbers in 0xC000..0xFFFF as Windows' RegisterWindowMessage gives them.
uint32_t RegisterWindowMessage(const std::string& name);

// ---- Per-window timers: WM_TIMER with WParam = id on the window thread, also inside nested message loops.
uintptr_t SetTimer(HWND window, uintptr_t id, unsigned milliseconds);  // 0 when the window is null
// Stops the WM_TIMER messages for this window and id.
bool KillTimer(HWND window, uintptr_t id);

// ---- Window scroll bars (SB_HORZ / SB_VERT); a bar shows while its range exceeds its page
int SetScrollInfo(HWND window, int bar, const TScrollInfo& info, bool redraw);
bool GetScrollInfo(HWND window, int bar, TScrollInfo& info);
bool ShowScrollBar(HWND window, int bar, bool show);
// Turns the arrows of a bar (or SB_BOTH) off and on: ESB_DISABLE_LTUP, ESB_DISABLE_RTDN, both, or ESB_ENABLE_BOTH.
bool EnableScrollBar(HWND window, int bar, unsigned arrows);
// ESB_DISABLE_BOTH is ESB_DISABLE_LTUP | ESB_DISABLE_RTDN, and ESB_ENABLE_BOTH is 0.
constexpr unsigned ESB_ENABLE_BOTH = 0x0;
constexpr unsigned ESB_DISABLE_LTUP = 0x1;
constexpr unsigned ESB_DISABLE_RTDN = 0x2;
constexpr unsigned ESB_DISABLE_BOTH = 0x3;
int GetScrollPos(HWND window, int bar);
// SB_HORZ or SB_VERT choose the window's bar.
int SetScrollPos(HWND window, int bar, int pos, bool redraw);

// ---- Input state (the state of the last input event the layer saw)
int16_t GetKeyState(int virtualKey);        // high bit set while down
// Answers from the same recorded input state as GetKeyState.
int16_t GetAsyncKeyState(int virtualKey);
