// The communication parameters editor: the defaults it shows without a file, the checks of OK through its edits and
// check boxes, the question of Cancel after a change, and the collapsible groups' layout.
#include "AccessibleChecks.h"
#include "EditorTestSupport.h"

#include "app/Editors.h"
#include "app/UParGen.h"
#include "canupdate/button/LbButton.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/StdCtrls.h"

#include <functional>
#include <memory>
#include <set>

namespace {

using namespace TestHarness;

using ParGenEditor = EditorTest;

void TypeInto(TEdit* edit, const std::string& text)
{
    Click(edit, 5, 5);
    ProcessEvents();
    edit->SelectAll();
    TypeText(edit, text);
    ProcessEvents();
}

std::unique_ptr<TFParGen> Show()
{
    auto form = std::make_unique<TFParGen>(nullptr);
    ShowAndActivate(form.get());
    ProcessEvents();
    return form;
}

TEST_F(ParGenEditor, WithoutAFileItShowsItsOwnDefaults)
{
    auto d = Show();
    const struct {
        const char* name;
        std::string shown, expected;
    } cases[] = {
        {"node ID", d->E_ID_CANopen->Text(), "10"},
        {"bit rate", d->CB_Baud_CANopen->Text(), "1000K"},
        {"delay", d->E_NO_Delay_CANopen->Text(), "0"},
        {"SDO time-out", d->E_SDO_TO_CANopen->Text(), "10000"},
        {"state register", d->E_State_on_Modbus_CANopen->Text(), "1"},
        {"guard register 1", d->E_NodeGuard_Reg1_CANopen->Text(), "0"},
        {"guard register 2", d->E_NodeGuard_Reg2_CANopen->Text(), "0"},
        {"Modbus baud rate", d->CB_Baud_Modbus_Slave->Text(), "115200"},
        {"parity", d->CB_Par_Modbus_Slave->Text(), "NONE"},
        {"slave address", d->E_ID_Modbus_Slave->Text(), "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shown, c.expected);
    }
    for (TCheckBox* box : {d->CB_Set_Ope_CANopen, d->CB_Net_Ope_CANopen, d->CB_State_on_Modbus_CANopen,
                           d->CB_En_NodeGuard_CANopen})
        EXPECT_FALSE(box->Checked());
    EXPECT_EQ(d->ClientWidth(), 312);
    EXPECT_EQ(d->ClientHeight(), 517);
    EXPECT_EQ(d->GB_CANopen->Height(), 262);
    EXPECT_EQ(d->GB_Modbus_Slave->Height(), 125);
    Picture(d.get(), "pargen_editor");
}

TEST_F(ParGenEditor, OkChecksTheFieldsThenWritesTheFile)
{
    auto d = Show();
    TypeInto(d->E_ID_CANopen, "128");
    ClickControl(d->Btn_OK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error CANopen!! Device ID must be between 1 and 127"});
    EXPECT_FALSE(FileExists(File_ParGen));

    TypeInto(d->E_ID_CANopen, "0x7F");
    ClickControl(d->CB_State_on_Modbus_CANopen);
    ClickControl(d->CB_En_NodeGuard_CANopen);
    TypeInto(d->E_State_on_Modbus_CANopen, "100");
    TypeInto(d->E_NodeGuard_Reg1_CANopen, "100");
    TypeInto(d->E_NodeGuard_Reg2_CANopen, "101");
    ClickControl(d->Btn_OK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error CANopen!! Register for Set CANopen State on Modbus must be "
                                                "different from Register 1 of NodeGuard"});
    EXPECT_EQ(d->ModalResult(), mrNone);

    ClickControl(d->CB_State_on_Modbus_CANopen);  // unchecked: the state register takes part in no comparison
    ClickControl(d->Btn_OK);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(d->ModalResult(), mrOk);
    const std::string file = Read(File_ParGen);
    EXPECT_NE(file.find("<CAN_ID>0x7F</CAN_ID><CAN_BR>8</CAN_BR>"), std::string::npos) << file;
    EXPECT_NE(file.find("<CAN_MB_Start>0</CAN_MB_Start><CAN_ADD_MB>100</CAN_ADD_MB><CAN_Enable_NG>1</CAN_Enable_NG>"),
              std::string::npos)
        << file;
}

TEST_F(ParGenEditor, CancelAsksOnlyAfterAChange)
{
    auto d = Show();
    ClickControl(d->Btn_Cancel);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(d->ModalResult(), mrCancel);

    d->Hide();
    d->SetModalResult(mrNone);
    ShowAndActivate(d.get());
    ProcessEvents();
    TypeInto(d->E_SDO_TO_CANopen, "5");
    Script->Answer(mrNo);
    ClickControl(d->Btn_Cancel);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Do you want to exit without saving changes?"});
    EXPECT_EQ(d->ModalResult(), mrNone) << "No keeps the dialog open";
    Script->Answer(mrYes);
    ClickControl(d->Btn_Cancel);
    EXPECT_EQ(d->ModalResult(), mrCancel);
}

TEST_F(ParGenEditor, AScreenReaderReadsEveryControl)
{
    auto d = Show();
    int checked = 0;
    ExpectEveryControlReadable(d.get(), checked);
    EXPECT_GT(checked, 20);
    const struct {
        TControl* control;
        const char *role, *name, *value;
    } cases[] = {
        {d->E_ID_CANopen, "edit", "Device ID", "10"},
        {d->CB_Baud_CANopen, "combo box", "Baudrate", "1000K"},
        {d->E_SDO_TO_CANopen, "edit", "SDO Client TimeOut (1/10 ms)", "10000"},
        {d->E_NO_Delay_CANopen, "edit", d->CB_Net_Ope_CANopen->Caption().c_str(), "0"},
        {d->CB_Set_Ope_CANopen, "check box", d->CB_Set_Ope_CANopen->Caption().c_str(), ""},
        {d->Btn_OK, "push button", "OK", ""},
        {d->L_CANopen_IDDev, "label", "Device ID", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TAccessibleView v = ReadAccessible(c.control);
        EXPECT_EQ(v.Role, c.role);
        EXPECT_EQ(v.Name, c.name);
        if (*c.value) {
            EXPECT_EQ(v.Value, c.value);
        }
    }
    const TAccessibleView parity = ReadAccessible(d->CB_Par_Modbus_Slave);
    EXPECT_EQ(parity.Items, (std::vector<std::string>{"NONE", "ODD", "EVEN"}));
    EXPECT_EQ(parity.Selected, 0);
}

TEST_F(ParGenEditor, CollapsedGroupsMoveTheRestUp)
{
    auto d = Show();
    ClickControl(d->Btn_Collapse_CANopen);
    EXPECT_EQ(d->GB_CANopen->Height(), 26);
    EXPECT_EQ(d->GB_Modbus_Slave->Top(), 70 + 26 + 6);
    EXPECT_EQ(d->ClientHeight(), 70 + 26 + 6 + 125 + 54);
    EXPECT_FALSE(d->Btn_Collapse_CANopen->Visible());
    EXPECT_TRUE(d->Btn_Expand_CANopen->Visible());
    Picture(d.get(), "pargen_editor_collapsed");
    ClickControl(d->Btn_Expand_CANopen);
    EXPECT_EQ(d->GB_CANopen->Height(), 262);
    EXPECT_EQ(d->ClientHeight(), 517);
}

}  // namespace

namespace {

// Collapsing a group used to hide its first row only: Tab reached the hidden bit-rate list (Down then OK wrote 800K
// over 500K) and Shift+Tab a hidden node-guarding register (typing replaced it). A collapsed group's fields now
// take neither the focus nor keys.
TEST_F(ParGenEditor, ACollapsedGroupsFieldsTakeNoFocusAndNoKeys)
{
    Copy_Fixture("shrunk_pdo");
    const std::string file = Read(File_ParGen);
    const struct {
        const char* name;
        bool canopen;  // which group collapses
    } cases[] = {{"CANopen", true}, {"Modbus slave", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = Show();
        TGroupBox* collapsed = c.canopen ? d->GB_CANopen : d->GB_Modbus_Slave;
        ClickControl(c.canopen ? d->Btn_Collapse_CANopen : d->Btn_Collapse_Modbus_Slave);
        EXPECT_FALSE(collapsed->ContainsControl(FocusedControl())) << "the focus left the collapsed group";
        std::set<TWinControl*> reached;
        for (const TShiftState shift : {TShiftState(0), TShiftState(ssShift)})
            for (int i = 0; i < 14; ++i) {
                KeyDown(FocusedControl(), VK_TAB, shift);
                KeyUp(FocusedControl(), VK_TAB, shift);
                ProcessEvents();
                TWinControl* now = FocusedControl();
                EXPECT_FALSE(collapsed->ContainsControl(now)) << (now ? now->ClassName() : "none");
                reached.insert(now);
            }
        EXPECT_TRUE(reached.count(d->Btn_OK));
        EXPECT_TRUE(reached.count(c.canopen ? static_cast<TWinControl*>(d->E_ID_Modbus_Slave) : d->E_NodeGuard_Reg2_CANopen))
            << "the open group's fields are reached";
    }

    // The keys of the report, from the first field the collapsed CANopen group leaves: nothing changes.
    auto d = Show();
    ClickControl(d->Btn_Collapse_CANopen);
    ASSERT_EQ(FocusedControl(), d->CB_Baud_Modbus_Slave);
    PressKeyFocused(VK_TAB, ssShift);
    TypeText(FocusedControl(), "77");
    PressKeyFocused(VK_TAB);
    PressKeyFocused(VK_DOWN);  // 115200 is the Modbus list's last item
    ProcessEvents();
    ClickControl(d->Btn_OK);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(d->ModalResult(), mrOk);
    EXPECT_EQ(Read(File_ParGen), file);
}

// The focus stayed where the last showing left it, on OK: typed text went nowhere and Enter pressed OK.
TEST_F(ParGenEditor, EachShowingStartsInTheFirstField)
{
    // Shown as the main window shows it: one window, modally, again and again. The offscreen platform activates a
    // window only once, so later showings are judged by the control the form gives the focus when it is activated.
    TComponent owner(nullptr);
    const auto showing = [&](const std::function<void(TFParGen*)>& session) {
        RunLater([&] {
            auto* d = dynamic_cast<TFParGen*>(Screen->ActiveForm());
            ASSERT_NE(d, nullptr);
            session(d);
            if (d->ModalResult() == mrNone) d->SetModalResult(mrCancel);
        });
        return ShowParGenEditor(&owner);
    };
    EXPECT_TRUE(showing([](TFParGen* d) {
        PumpUntil([] { return FocusedControl() != nullptr; });
        EXPECT_EQ(FocusedControl(), d->E_ID_CANopen);
        TypeText(FocusedControl(), "5");
        const std::string id = d->E_ID_CANopen->Text();
        EXPECT_TRUE(id != "10" && id.back() == '5') << "typed text goes into the field: " << id;
        // The session ends with Enter on OK.
        d->Btn_OK->SetFocus();
        ProcessEvents();
        KeyDown(d->Btn_OK, VK_RETURN);
        KeyUp(d->Btn_OK, VK_RETURN);
    }));
    showing([](TFParGen* d) {
        EXPECT_EQ(d->ActiveControl(), d->E_ID_CANopen);
        // A group stays collapsed between showings; the first field is then the open group's first.
        ClickControl(d->Btn_Collapse_CANopen);
    });
    showing([](TFParGen* d) { EXPECT_EQ(d->ActiveControl(), d->CB_Baud_Modbus_Slave); });
}

}  // namespace
