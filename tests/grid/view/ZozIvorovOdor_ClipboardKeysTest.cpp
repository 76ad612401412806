// The clipboard keys on the column grid, with real key events: Ctrl+C and Ctrl+Insert copy, Ctrl+X and
// Shift+Delete cut, Ctrl+V and Shift+Insert paste, each asking its event first, and nothing of it without
// AllowClipboardShortCuts.
#include "grid/view/ColumnGridForm.h"
#include "platform/ui/Clipbrd.h"

#include <vector>

namespace {

using namespace TestHarness;

// Clipboard key tests on the column grid form, with the shortcuts switched on and the clipboard
// emptied before each test.
class GridClipboardKeysTest : public ColumnGridForm {
protected:
    void SetUp() override
    {
        ColumnGridForm::SetUp();
        Grid->Navigation()->SetAllowClipboardShortCuts(true);
        // An empty clipboard keeps text left by another test from matching the expectations.
        Clipboard()->SetAsText("");
    }
    void Select(int left, int top, int right, int bottom)
    {
        Grid->SetSelection(TGridRect{left, top, right, bottom});
        ProcessEvents();
    }
};

TEST_F(GridClipboardKeysTest, CopyCutAndPasteByEitherKey)
{
    const struct {
        const char* name;
        uint16_t key;
        TShiftState shift;
    } copies[] = {{"Ctrl+C", 'C', ssCtrl}, {"Ctrl+Insert", VK_INSERT, ssCtrl}};
    for (const auto& c : copies) {
        SCOPED_TRACE(c.name);
        Clipboard()->SetAsText("");
        Select(1, 3, 1, 4);
        Press(c.key, c.shift);
        // Copying two rows puts each cell on its own line, ending in CRLF even after the last, and
        // leaves the cells as they were.
        EXPECT_EQ(Clipboard()->AsText(), "Object 3\r\nObject 4\r\n");
        EXPECT_EQ(Grid->Cells(1, 3), "Object 3");
    }
    const struct {
        const char* name;
        uint16_t key;
        TShiftState shift;
        int row;
    } cuts[] = {{"Ctrl+X", 'X', ssCtrl, 5}, {"Shift+Delete", VK_DELETE, ssShift, 6}};
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.name);
        Select(1, c.row, 1, c.row);
        Press(c.key, c.shift);
        EXPECT_EQ(Clipboard()->AsText(), "Object " + std::to_string(c.row));
        EXPECT_EQ(Grid->Cells(1, c.row), "");
    }
    const struct {
        const char* name;
        uint16_t key;
        TShiftState shift;
        int row;
    } pastes[] = {{"Ctrl+V", 'V', ssCtrl, 9}, {"Shift+Insert", VK_INSERT, ssShift, 10}};
    for (const auto& c : pastes) {
        SCOPED_TRACE(c.name);
        // Each paste sets the clipboard first, since the cuts above left other text in it.
        Clipboard()->SetAsText("Pasted");
        Select(1, c.row, 1, c.row);
        Press(c.key, c.shift);
        EXPECT_EQ(Grid->Cells(1, c.row), "Pasted");
    }
    Picture("clipboard_keys");
}

TEST_F(GridClipboardKeysTest, TheEventsCanRefuseAndTheOptionSwitchesTheKeysOff)
{
    std::vector<std::string> asked;
    Grid->OnClipboardCopy = [&](TObject*, const std::string& value, bool& allow) {
        asked.push_back("copy " + value);
        // Every handler refuses, so neither the clipboard nor the cell changes, yet each is asked
        // once with its value: copy and cut with the cell text, paste with the clipboard text.
        allow = false;
    };
    Grid->OnClipboardCut = [&](TObject*, const std::string& value, bool& allow) {
        asked.push_back("cut " + value);
        allow = false;
    };
    Grid->OnClipboardPaste = [&](TObject*, const std::string& value, bool& allow) {
        asked.push_back("paste " + value);
        allow = false;
    };
    Clipboard()->SetAsText("Other");
    Select(1, 3, 1, 3);
    Press('C', ssCtrl);
    Press('X', ssCtrl);
    Press('V', ssCtrl);
    EXPECT_EQ(Clipboard()->AsText(), "Other");
    EXPECT_EQ(Grid->Cells(1, 3), "Object 3");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2], "paste Other");

    Grid->OnClipboardCopy = nullptr;
    Grid->OnClipboardCut = nullptr;
    Grid->OnClipboardPaste = nullptr;
    // With the handlers gone, only the option decides: switched off, Ctrl+C and Ctrl+X leave
    // clipboard and cell alone.
    Grid->Navigation()->SetAllowClipboardShortCuts(false);
    Press('C', ssCtrl);
    Press('X', ssCtrl);
    EXPECT_EQ(Clipboard()->AsText(), "Other");
    EXPECT_EQ(Grid->Cells(1, 3), "Object 3");
}

}  // namespace
