// Edits: a derived edit painting its own frame and button around the native text, the multi-line edit, and
// the edit mask held while typing.
#include "UiTestSupport.h"

#include "platform/ui/StdCtrls.h"

#include <string>

using namespace TestHarness;

namespace {

// An edit with a button strip on its right, as the edit-with-button draws it: the text keeps to the formatting
// rectangle left of the strip; the outer ring of the frame is its own.
class TButtonStripEdit : public TEdit {
public:
    using TEdit::TEdit;
    static constexpr int Strip = 18;

protected:
    void CreateWnd() override
    {
        TEdit::CreateWnd();
        TRect r(0, 0, ClientWidth() - Strip, ClientHeight());
        Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
    }
    void Dispatch(TMessage& m) override
    {
        TEdit::Dispatch(m);
        if ((m.Msg != WM_PAINT && m.Msg != WM_NCPAINT) || !m.WParam) return;
        auto* dc = reinterpret_cast<TCanvas*>(m.WParam);
        dc->Brush()->SetStyle(bsSolid);
        if (m.Msg == WM_PAINT) {
            dc->Brush()->SetColor(clBlue);
            dc->FillRect(TRect(ClientWidth() - Strip, 0, ClientWidth(), ClientHeight()));
        } else {
            dc->Brush()->SetColor(clLime);
            dc->FrameRect(TRect(0, 0, Width(), Height()));
        }
    }
};

// A multi-line edit that breaks its lines at words (no ES_AUTOHSCROLL), as the grid's editor of wrapped cells.
class TWrapEdit : public TEdit {
public:
    using TEdit::TEdit;
    bool Wrap = true;

protected:
    void CreateParams(TCreateParams& params) override
    {
        TEdit::CreateParams(params);
        params.Style |= ES_MULTILINE | ES_WANTRETURN;
        if (Wrap) params.Style &= ~ES_AUTOHSCROLL;
    }
};

}  // namespace

using EditTest = UiTest;

TEST_F(EditTest, ADerivedEditPaintsItsFrameAndButtonAroundTheNativeText)
{
    Form->SetColor(clBtnFace);
    auto* edit = new TButtonStripEdit(Form);
    edit->SetParent(Form);
    edit->SetBounds(20, 20, 150, 22);
    auto* plain = new TEdit(Form);
    plain->SetParent(Form);
    plain->SetBounds(20, 60, 150, 21);
    plain->SetText("plain edit");
    ShowAndActivate(Form);
    edit->SetFocus();
    ProcessEvents();
    TypeText(edit, "in the box");
    EXPECT_EQ(edit->Text(), "in the box");

    EXPECT_EQ(WindowPixelAt(edit, 0, 0), clLime);
    EXPECT_EQ(WindowPixelAt(edit, 1, 1), ColorToRGB(cl3DDkShadow)) << "the inner ring of the sunken edge stays";
    EXPECT_EQ(PixelAt(edit, edit->ClientWidth() - 8, edit->ClientHeight() / 2), clBlue);
    // The classic sunken edge of a plain edit: dark grey outside at the top, white at the bottom.
    EXPECT_EQ(WindowPixelAt(plain, 5, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(WindowPixelAt(plain, 5, plain->Height() - 1), ColorToRGB(clBtnHighlight));
    EXPECT_TRUE(SaveToPng(Form, OutputPath("edit_own_frame.png")));
}

TEST_F(EditTest, AKeyTheNativeEditIgnoresReachesTheKeyEventsOnce)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    int pageKeys = 0;
    edit->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { pageKeys += key == VK_NEXT || key == VK_PRIOR; };
    ShowAndActivate(Form);
    edit->SetFocus();
    ProcessEvents();
    PressKey(edit, VK_NEXT);
    PressKey(edit, VK_PRIOR);
    EXPECT_EQ(pageKeys, 2);
}

TEST_F(EditTest, AMultiLineEditWrapsAtWordsWithoutAutoHScroll)
{
    const std::string text = "one two three four five six seven eight nine ten";
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapping" : "scrolling");
        auto* edit = new TWrapEdit(Form);
        edit->Wrap = wrap;
        edit->SetParent(Form);
        edit->SetBounds(10, 10, 90, 80);
        edit->SetText(text);
        ShowAndActivate(Form);
        const auto last = static_cast<WPARAM>(text.size() - 1);
        if (wrap) EXPECT_GT(edit->Perform(EM_LINEFROMCHAR, last), 1);
        else EXPECT_EQ(edit->Perform(EM_LINEFROMCHAR, last), 0);
        EXPECT_EQ(edit->Text(), text);
        delete edit;
    }
    auto* edit = new TWrapEdit(Form);
    edit->SetParent(Form);
    edit->SetText("first\r\nsecond");
    EXPECT_EQ(edit->Text(), "first\r\nsecond");
    edit->SetSelStart(6);
    edit->SetSelLength(3);
    EXPECT_EQ(edit->SelText(), "sec");
}

// A no-break space, set or typed, comes back as it was, in the one-line edit and in the edit that holds lines.
TEST_F(EditTest, ANoBreakSpaceStaysOneInEveryEdit)
{
    const std::string nbsp = "\xC2\xA0";
    auto* line = new TEdit(Form);
    line->SetParent(Form);
    auto* lines = new TWrapEdit(Form);
    lines->SetParent(Form);
    lines->SetBounds(10, 40, 120, 60);
    ShowAndActivate(Form);
    for (TEdit* edit : {line, static_cast<TEdit*>(lines)}) {
        SCOPED_TRACE(edit == line ? "one line" : "lines");
        edit->SetText("10" + nbsp + "kg");
        EXPECT_EQ(edit->Text(), "10" + nbsp + "kg");
        edit->SetFocus();
        ProcessEvents();
        edit->SetSelStart(5);
        TypeText(edit, nbsp + "net");
        EXPECT_EQ(edit->Text(), "10" + nbsp + "kg" + nbsp + "net");
    }
    lines->SetText("a" + nbsp + "b\r\nc d");
    EXPECT_EQ(lines->Text(), "a" + nbsp + "b\r\nc d") << "the line break stays one too";
}

TEST_F(EditTest, TheEditMaskHoldsTypingToIt)
{
    auto* edit = new TMaskEdit(Form);
    edit->SetParent(Form);
    ShowAndActivate(Form);
    const struct {
        const char* name;
        const char* mask;
        const char* typed;
        const char* editText;
        const char* text;
    } cases[] = {
        {"time with literals", "!90:00;1;_", "1234", "12:34", "12:34"},
        {"letters refused in digits", "00-00;1;_", "1a2b34", "12-34", "12-34"},
        {"literals left out of the value", "00-00;0;_", "0715", "07-15", "0715"},
        {"upper case", ">LLL;1;_", "abc", "ABC", "ABC"},
        {"unfilled places show the blank", "0000;1;*", "12", "12**", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetEditMask(c.mask);
        edit->SetText("");
        edit->SetFocus();
        ProcessEvents();
        edit->SetSelStart(0);
        TypeText(edit, c.typed);
        EXPECT_EQ(edit->EditText(), c.editText);
        EXPECT_EQ(edit->Text(), c.text);
    }
    // Text set from code is laid out by the mask.
    edit->SetEditMask("!90:00:00;1; ");
    edit->SetText("12:30:45");
    EXPECT_EQ(edit->EditText(), "12:30:45");
    edit->SetEditMask("");
    edit->SetText("free text");
    EXPECT_EQ(edit->Text(), "free text");
}
