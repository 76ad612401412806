// What a screen reader reads of each kind of control through Qt's accessibility: role, name (a caption, or the
// label beside a control that shows none), value, state, and the items and selection of lists.
#include "UiTestSupport.h"

#include "platform/ui/Accessibility.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <vector>

using namespace TestHarness;

using AccessibilityTest = UiTest;

namespace {

// Creates a control owned by parent and places it. An empty caption leaves the control's own
// default.
template <class T>
T* Put(TWinControl* parent, int left, int top, int width, int height, const std::string& caption = "")
{
    auto* c = new T(parent);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    if (!caption.empty()) c->SetCaption(caption);
    return c;
}

}  // namespace

TEST_F(AccessibilityTest, EveryKindOfControlIsReadWithItsRoleNameAndState)
{
    Form->SetBounds(100, 100, 500, 400);
    // The ampersand marks an accelerator and is left out of the name, so the combo box to its
    // right is named Port:.
    Put<TLabel>(Form, 10, 14, 60, 15, "&Port:");
    auto* port = Put<TComboBox>(Form, 80, 10, 120, 21);
    port->SetStyle(csDropDownList);
    for (const char* s : {"ttyS0", "ttyUSB0"}) port->Items()->Add(s);
    port->SetItemIndex(1);
    // A label just above an edit names that edit.
    auto* nameLabel = Put<TLabel>(Form, 220, 10, 60, 15, "Name");  // above its edit
    auto* name = Put<TEdit>(Form, 220, 28, 120, 21);
    name->SetText("Line 7");
    // This label is far from the edit, yet SetFocusControl makes it the edit's name.
    auto* idLabel = Put<TLabel>(Form, 360, 60, 100, 15, "Node ID");  // says which edit it is for
    auto* id = Put<TEdit>(Form, 10, 60, 60, 21);
    idLabel->SetFocusControl(id);
    Put<TLabel>(Form, 10, 100, 60, 15, "Files");
    auto* files = Put<TListBox>(Form, 80, 96, 120, 60);
    for (const char* s : {"a.xml", "b.xml", "c.xml"}) files->Items()->Add(s);
    files->SetItemIndex(2);
    auto* ok = Put<TButton>(Form, 220, 96, 75, 25, "&OK");
    auto* box = Put<TCheckBox>(Form, 220, 130, 120, 17, "Read back");
    box->SetChecked(true);
    auto* radio = Put<TRadioButton>(Form, 220, 150, 120, 17, "Firmware");
    auto* panel = Put<TPanel>(Form, 10, 180, 200, 40, "Status");
    auto* speed = Put<TSpeedButton>(Form, 220, 180, 60, 25, "Step");
    Put<TLabel>(Form, 10, 232, 60, 15, "Table");
    auto* grid = Put<TStringGrid>(Form, 10, 250, 300, 100);
    grid->SetCells(1, 1, "42");
    // Selecting cell 1,1 makes its text, 42, the grid's value.
    grid->SetCol(1);
    grid->SetRow(1);
    // Every read below happens only after the form is shown and active.
    ShowAndActivate(Form);

    const struct {
        const char* what;
        TControl* control;
        const char *role, *name, *value;
        bool checked;
    } cases[] = {
        {"combo box", port, "combo box", "Port:", "ttyUSB0", false},
        {"label", nameLabel, "label", "Name", "", false},
        {"edit under its label", name, "edit", "Name", "Line 7", false},
        {"edit its label is for", id, "edit", "Node ID", "", false},
        {"list box", files, "list", "Files", "", false},
        {"push button", ok, "push button", "OK", "", false},
        {"check box", box, "check box", "Read back", "", true},
        {"radio button", radio, "radio button", "Firmware", "", false},
        {"panel", panel, "pane", "Status", "", false},
        {"speed button", speed, "push button", "Step", "", false},
        {"grid", grid, "table", "Table", "42", false},
        {"form", Form, "window", "Test", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TAccessibleView v = ReadAccessible(c.control);
        ASSERT_TRUE(v.Found);
        EXPECT_EQ(v.Role, c.role);
        EXPECT_EQ(v.Name, c.name);
        // An empty value means the value is not checked for that case.
        if (*c.value) {
            EXPECT_EQ(v.Value, c.value);
        }
        EXPECT_EQ(v.Checked, c.checked);
    }
    const TAccessibleView list = ReadAccessible(port);
    EXPECT_EQ(list.Items, (std::vector<std::string>{"ttyS0", "ttyUSB0"}));
    EXPECT_EQ(list.Selected, 1);
    const TAccessibleView listBox = ReadAccessible(files);
    EXPECT_EQ(listBox.Items, (std::vector<std::string>{"a.xml", "b.xml", "c.xml"}));
    EXPECT_EQ(listBox.Selected, 2);

    // A name follows its caption.
    ok->SetCaption("Save");
    // The name follows a caption change without the form being shown again.
    EXPECT_EQ(ReadAccessible(ok).Name, "Save");
    nameLabel->SetCaption("Project");
    // Changing the label's caption renames the edit below it.
    EXPECT_EQ(ReadAccessible(name).Name, "Project");
}
