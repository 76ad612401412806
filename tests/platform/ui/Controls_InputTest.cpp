// Input of windowed controls: key data bits, the wheel's down and up path, the mouse capture, cursors chosen by
// WM_SETCURSOR, and text from input methods.
#include "UiTestSupport.h"
#include "platform/ui/KeyData.h"

#include <functional>
#include <string>
#include <vector>

using namespace TestHarness;

namespace {

// Logs the input messages it gets; answers WM_SETCURSOR with `Shows` when set.
class TInputProbe : public TCustomControl {
public:
    explicit TInputProbe(TComponent* owner) : TCustomControl(owner)
    {
        SetBounds(0, 0, 80, 60);
        SetTabStop(true);
    }
    std::vector<int32_t> KeyData, CharData;
    std::vector<WPARAM> Keys;
    std::vector<char32_t> Chars;
    std::vector<LPARAM> CaptureChanges;
    std::vector<uint32_t> Composition;
    int Moves = 0;
    HCURSOR Shows = 0;

protected:
    void Dispatch(TMessage& m) override
    {
        switch (m.Msg) {
        case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
        case WM_KEYDOWN:
            Keys.push_back(m.WParam);
            KeyData.push_back(static_cast<int32_t>(m.LParam));
            break;
        case WM_CHAR:
            CharData.push_back(static_cast<int32_t>(m.LParam));
            Chars.push_back(static_cast<char32_t>(m.WParam));
            break;
        case WM_CAPTURECHANGED: CaptureChanges.push_back(m.LParam); break;
        case WM_MOUSEMOVE: ++Moves; break;
        case WM_IME_STARTCOMPOSITION:
        case WM_IME_ENDCOMPOSITION: Composition.push_back(m.Msg); break;
        case WM_SETCURSOR:
            if (Shows) {
                ::SetCursor(Shows);
                m.Result = 1;
                return;
            }
            break;
        default: break;
        }
        TCustomControl::Dispatch(m);
    }
};

int ScanCode(int32_t keyData) { return (keyData & ScanCodeMask) >> 16; }
bool Extended(int32_t keyData) { return (keyData & ExtendedKeyMask) != 0; }

}  // namespace

class InputTest : public UiTest {
protected:
    // A probe on the shown form, with the focus.
    TInputProbe* FocusedProbe()
    {
        auto* probe = new TInputProbe(Form);
        probe->SetParent(Form);
        ShowAndActivate(Form);
        probe->SetFocus();
        ProcessEvents();
        return probe;
    }
};

TEST_F(InputTest, KeyDataCarriesTheScanCodeAndTheExtendedBit)
{
    TInputProbe* probe = FocusedProbe();
    const struct {
        const char* name;
        uint16_t key;
        int scan;
        bool extended;
    } cases[] = {
        {"letter", 'A', 0x1E, false},         {"left of the cursor block", VK_LEFT, 0x4B, true},
        {"keypad 4", VK_NUMPAD4, 0x4B, false}, {"delete", VK_DELETE, 0x53, true},
        {"keypad point", VK_DECIMAL, 0x53, false}, {"main point", VK_OEM_PERIOD, 0x34, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probe->KeyData.clear();
        PressKey(probe, c.key);
        ASSERT_EQ(probe->KeyData.size(), 1u);
        EXPECT_EQ(ScanCode(probe->KeyData[0]), c.scan);
        EXPECT_EQ(Extended(probe->KeyData[0]), c.extended);
    }
    // The character of the keypad's point carries bit 22 (bit 6 of its scan code); the main keyboard's does not.
    probe->CharData.clear();
    PressKey(probe, VK_DECIMAL);
    PressKey(probe, VK_OEM_PERIOD);
    ASSERT_EQ(probe->CharData.size(), 2u);
    EXPECT_NE(probe->CharData[0] & (1 << 22), 0);
    EXPECT_EQ(probe->CharData[1] & (1 << 22), 0);
}

// The keypad's decimal key is one key whatever it types: the German layout's keypad gives a comma with the keypad
// flag, and the key comes as the keypad's, as the point of other layouts does; the main keyboard's comma does not.
TEST_F(InputTest, TheKeypadsDecimalKeyKeepsItsKeyDataWhenItTypesAComma)
{
    TInputProbe* probe = FocusedProbe();
    const struct {
        const char* name;
        std::function<void()> press;
        char32_t typed;
        WPARAM key;
        int scan;
        bool keypad;
    } cases[] = {
        {"German keypad", [&] { PressKeypadDecimal(probe, U','); }, U',', VK_DECIMAL, 0x53, true},
        {"keypad point", [&] { PressKeypadDecimal(probe, U'.'); }, U'.', VK_DECIMAL, 0x53, true},
        {"main comma", [&] { PressKey(probe, VK_OEM_COMMA); }, U',', VK_OEM_COMMA, 0x33, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probe->Keys.clear();
        probe->KeyData.clear();
        probe->CharData.clear();
        probe->Chars.clear();
        c.press();
        ASSERT_EQ(probe->Keys.size(), 1u);
        EXPECT_EQ(probe->Keys[0], c.key);
        EXPECT_EQ(ScanCode(probe->KeyData[0]), c.scan);
        EXPECT_FALSE(Extended(probe->KeyData[0]));
        ASSERT_EQ(probe->Chars.size(), 1u);
        EXPECT_EQ(probe->Chars[0], c.typed);
        EXPECT_EQ(IsKeypadDecimalChar(probe->Chars[0], probe->CharData[0]), c.keypad);
    }
    // Delete shares the scan code as an extended key; its character is no decimal key's.
    EXPECT_FALSE(IsKeypadDecimalChar(U'.', 0x53 << 16 | ExtendedKeyMask | 1));
}

TEST_F(InputTest, WheelTurnsReachWheelDownAndUpByWholeNotches)
{
    auto* probe = new TInputProbe(Form);
    probe->SetParent(Form);
    int downs = 0, ups = 0;
    bool takeWheel = false;
    probe->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& handled) { handled = takeWheel; };
    probe->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) { ++downs, handled = true; };
    probe->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool& handled) { ++ups, handled = true; };
    ShowAndActivate(Form);

    Wheel(probe, 10, 10, -240);  // two notches down
    EXPECT_EQ(downs, 2);
    Wheel(probe, 10, 10, 60);  // half a notch: kept for the next turn
    EXPECT_EQ(ups, 0);
    Wheel(probe, 10, 10, 60);
    EXPECT_EQ(ups, 1);
    takeWheel = true;  // OnMouseWheel took it: no notch events
    Wheel(probe, 10, 10, -120);
    EXPECT_EQ(downs, 2);
}

TEST_F(InputTest, ACaptureHoldsWithoutAButtonUntilReleasedAndTellsTheControlLosingIt)
{
    auto* a = new TInputProbe(Form);
    a->SetParent(Form);
    auto* b = new TInputProbe(Form);
    b->SetParent(Form);
    b->SetLeft(150);
    ShowAndActivate(Form);

    SetCapture(a);
    MouseMove(b, 5, 5);
    MouseMove(b, 6, 6);
    EXPECT_EQ(a->Moves, 2);  // no button is down, yet the capture holds
    EXPECT_EQ(b->Moves, 0);
    SetCapture(b);
    EXPECT_EQ(a->CaptureChanges, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(b)}));
    ReleaseCapture();
    EXPECT_EQ(b->CaptureChanges, (std::vector<LPARAM>{0}));
    EXPECT_EQ(GetCapture(), nullptr);

    // The capture a press takes ends with the button.
    MouseDown(a, mbLeft, 5, 5);
    EXPECT_EQ(GetCapture(), a);
    MouseUp(a, mbLeft, 5, 5);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, TheWindowUnderTheMouseDecidesTheCursor)
{
    auto* probe = new TInputProbe(Form);
    probe->SetParent(Form);
    auto* sized = new TInputProbe(Form);
    sized->SetParent(Form);
    sized->SetLeft(100);
    sized->SetCursor(crSizeWE);
    auto* custom = new TInputProbe(Form);
    custom->SetParent(Form);
    custom->SetLeft(200);
    TBitmap picture;
    picture.SetSize(16, 16);
    const HCURSOR made = CreateCursorFromBitmap(picture, TPoint(1, 14));
    ASSERT_GT(made, 0);
    Screen->SetCursors(54, made);
    custom->SetCursor(54);
    ShowAndActivate(Form);

    probe->Shows = Screen->Cursors(crHandPoint);
    MouseMove(probe, 5, 5);
    EXPECT_EQ(GetCursor(), crHandPoint);  // its own WM_SETCURSOR decided
    MouseMove(sized, 5, 5);
    EXPECT_EQ(GetCursor(), crSizeWE);  // the default handling shows the control's Cursor
    MouseMove(custom, 5, 5);
    EXPECT_EQ(GetCursor(), made);  // a registered cursor number shows the registered cursor
    EXPECT_EQ(Screen->Cursors(crHandPoint), crHandPoint);
}

TEST_F(InputTest, InputMethodTextReachesASelfPaintedControlAsCharacters)
{
    TInputProbe* probe = FocusedProbe();
    InputMethodText(probe, "e\xCC\x81", "\xC3\xA9");
    EXPECT_EQ(probe->Chars, (std::vector<char32_t>{U'\u00E9'}));
    EXPECT_EQ(probe->Composition, (std::vector<uint32_t>{WM_IME_STARTCOMPOSITION, WM_IME_ENDCOMPOSITION}));
}
