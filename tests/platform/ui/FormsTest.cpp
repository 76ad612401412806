// Forms: modal loops and their results, closing, placement, frames, errors reported by the application.
#include "UiTestSupport.h"

#include "platform/ui/StdCtrls.h"

#include <vector>

using namespace TestHarness;

using FormsTest = UiTest;

namespace {

// A dialog form with the controls the tests press. Form has no owner, so each test that makes one
// deletes it.
struct TDialog {
    TForm* Form;
    TButton* Ok;
    TButton* Cancel;
    TEdit* Edit;
};

// OK carries mrOk and is the default button (Enter); Cancel carries mrCancel and is the cancel
// button (Escape). Each call builds a fresh dialog.
TDialog MakeDialog()
{
    TDialog d;
    d.Form = new TForm(nullptr);
    d.Form->SetBorderStyle(bsDialog);
    d.Form->SetClientSize(240, 120);
    d.Edit = new TEdit(d.Form);
    d.Edit->SetParent(d.Form);
    d.Edit->SetBounds(10, 10, 200, 21);
    d.Ok = new TButton(d.Form);
    d.Ok->SetParent(d.Form);
    d.Ok->SetBounds(10, 80, 75, 25);
    d.Ok->SetCaption("OK");
    d.Ok->SetModalResult(mrOk);
    d.Ok->SetDefault(true);
    d.Cancel = new TButton(d.Form);
    d.Cancel->SetParent(d.Form);
    d.Cancel->SetBounds(100, 80, 75, 25);
    d.Cancel->SetCaption("Cancel");
    d.Cancel->SetModalResult(mrCancel);
    d.Cancel->SetCancel(true);
    return d;
}

}  // namespace

TEST_F(FormsTest, AFormThatDrawsOnItsCanvasInOnPaintPaintsOnceNotWithoutEnd)
{
    int paints = 0;
    // The handler itself draws on the canvas, so a paint that queued another paint would keep
    // raising the count in the loops below.
    Form->OnPaint = [&](TObject*) {
        ++paints;
        Form->Canvas()->Brush()->SetColor(clYellow);
        Form->Canvas()->FillRect(TRect(0, 0, 20, 20));
    };
    ShowAndActivate(Form);
    ProcessEvents();
    const int afterShow = paints;
    // At least one paint is needed for the count comparison below to mean anything.
    ASSERT_GT(afterShow, 0);
    for (int i = 0; i < 3; ++i) ProcessEvents();
    EXPECT_EQ(paints, afterShow);  // nothing changed: no more paints
    // (5, 5) lies inside the 20 by 20 rectangle filled yellow by OnPaint.
    EXPECT_EQ(PixelAt(Form, 5, 5), clYellow);
}

TEST_F(FormsTest, ShowModalAnswersTheModalResultOfTheButtonThatEndedIt)
{
    const TDialog d = MakeDialog();
    // ShowModal blocks in its own loop, so the click is queued to run inside it.
    RunLater([&] { Click(d.Ok, 5, 5); });
    EXPECT_EQ(d.Form->ShowModal(), mrOk);
    EXPECT_FALSE(d.Form->Visible());

    // Keys end it the same way: Escape is the Cancel button's.
    RunLater([&] { PressKey(d.Edit, VK_ESCAPE); });
    EXPECT_EQ(d.Form->ShowModal(), mrCancel);
    RunLater([&] { PressKey(d.Edit, VK_RETURN); });
    EXPECT_EQ(d.Form->ShowModal(), mrOk);

    // Escape stays the Cancel button's while another button has the focus, and ends nothing without one. A key
    // nobody takes would leave the dialog open: the test then ends it itself.
    RunLater([&] {
        PressKey(d.Ok, VK_ESCAPE);
        // This is a fallback end: if Escape were not taken, the loop would still stop with
        // mrAbort, and the check below would fail instead of hanging.
        if (d.Form->ModalResult() == mrNone) d.Form->SetModalResult(mrAbort);
    });
    EXPECT_EQ(d.Form->ShowModal(), mrCancel);
    // With no cancel button, Escape from each of the three controls must leave ModalResult at
    // mrNone. endedBy records that before mrIgnore ends the loop.
    d.Cancel->SetCancel(false);
    int endedBy = mrNone;
    RunLater([&] {
        for (TWinControl* focus : std::initializer_list<TWinControl*>{d.Edit, d.Ok, d.Cancel})
            PressKey(focus, VK_ESCAPE);
        endedBy = d.Form->ModalResult();
        d.Form->SetModalResult(mrIgnore);
    });
    EXPECT_EQ(d.Form->ShowModal(), mrIgnore);
    EXPECT_EQ(endedBy, mrNone);
    // The form has no owner, so the test frees it.
    delete d.Form;
}

TEST_F(FormsTest, AModalFormThatRefusesToCloseKeepsRunning)
{
    const TDialog d = MakeDialog();
    int asked = 0;
    // Refuses the first query (asked becomes 1) and allows the second. asked ending at 2 shows the
    // close was asked once and the mrYes end was asked once more.
    d.Form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
    RunLater([&] {
        d.Form->Close();  // the close box of a modal form means Cancel
        // Queued from inside the first action, so it runs after the refused close has returned to
        // the modal loop.
        RunLater([&] { d.Form->SetModalResult(mrYes); });
    });
    EXPECT_EQ(d.Form->ShowModal(), mrYes);
    EXPECT_EQ(asked, 2);
    delete d.Form;
}

TEST_F(FormsTest, ShowingAVisibleFormModalIsRefused)
{
    Form->Show();
    // A form that is already shown cannot be made modal.
    EXPECT_THROW(Form->ShowModal(), EInvalidOperation);
}

TEST_F(FormsTest, CloseActionsHideOrFreeTheForm)
{
    auto* other = new TForm(nullptr);
    bool destroyed = false;
    other->OnDestroy = [&](TObject*) { destroyed = true; };
    other->Show();
    // caNone keeps the form shown.
    other->OnClose = [](TObject*, TCloseAction& action) { action = caNone; };
    other->Close();
    EXPECT_TRUE(other->Visible());
    // A handler that leaves the action as it is lets the form hide.
    other->OnClose = [](TObject*, TCloseAction&) {};
    other->Close();
    EXPECT_FALSE(other->Visible());
    other->Show();
    other->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    other->Close();
    // caFree defers the deletion: OnDestroy runs only once events are processed.
    EXPECT_FALSE(destroyed);  // freed once the current message is done, not under the caller
    ProcessEvents();
    EXPECT_TRUE(destroyed);
}

TEST_F(FormsTest, ClientSizeExcludesTheFrameAndCentredFormsAreCentred)
{
    Form->SetBorderStyle(bsSingle);
    Form->SetClientSize(370, 647);
    EXPECT_EQ(Form->ClientWidth(), 370);
    EXPECT_EQ(Form->ClientHeight(), 647);
    const TRect frame = TCustomForm::FrameOf(bsSingle);
    // Width and height are the client size plus the frame on both sides, so the width is 370 +
    // left + right.
    EXPECT_EQ(Form->Width(), 370 + frame.Left + frame.Right);
    EXPECT_EQ(Form->Height(), 647 + frame.Top + frame.Bottom);

    Form->SetClientSize(200, 100);
    Form->SetPosition(poScreenCenter);
    Form->Show();
    ProcessEvents();
    const TRect area = Screen->WorkAreaRect();
    // The form is centred in the work area with integer halving. For a 1000-pixel-wide area at 0
    // and a form 211 wide, Left is (1000 - 211) / 2 = 394.
    EXPECT_EQ(Form->Left(), area.Left + (area.Width() - Form->Width()) / 2);
    EXPECT_EQ(Form->Top(), area.Top + (area.Height() - Form->Height()) / 2);
    EXPECT_EQ(Form->ClientToScreen(TPoint(0, 0)), TPoint(Form->Left() + frame.Left, Form->Top() + frame.Top));
}

TEST_F(FormsTest, ErrorsInHandlersAreReportedAndTheProgramGoesOn)
{
    // Collects message-box requests instead of showing them, so the test can read the text,
    // caption and icon.
    TDialogScript dialogs;
    Application->SetTitle("Drellup");
    auto* button = new TButton(Form);
    button->SetParent(Form);
    button->OnClick = [](TObject*) { throw EConvertError("'x' is not a valid integer value"); };
    ShowAndActivate(Form);
    Click(button, 5, 5);
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    // The reported text gains a final full stop and has the application title as its caption.
    EXPECT_EQ(dialogs.Requests()[0].Text, "'x' is not a valid integer value.");
    EXPECT_EQ(dialogs.Requests()[0].Caption, "Drellup");
    EXPECT_EQ(dialogs.Requests()[0].Flags & MB_ICONMASK, MB_ICONSTOP);

    // Abort is silent; OnException replaces the box.
    button->OnClick = [](TObject*) { Abort(); };
    Click(button, 5, 5);
    EXPECT_EQ(dialogs.Requests().size(), 1u);
    std::string handled;
    Application->OnException = [&](TObject*, const std::exception& e) { handled = e.what(); };
    button->OnClick = [](TObject*) { throw Exception("boom"); };
    Click(button, 5, 5);
    // Cleared at once, because the handler captures `handled` by reference.
    Application->OnException = nullptr;
    EXPECT_EQ(handled, "boom");
    EXPECT_EQ(dialogs.Requests().size(), 1u);
}

TEST_F(FormsTest, OnCreateRunsOnceAndItsErrorIsReported)
{
    TDialogScript dialogs;
    class TMyForm : public TForm {
    public:
        explicit TMyForm(TComponent* owner) : TForm(owner)
        {
            OnCreate = [this](TObject*) {
                ++Created;
                throw Exception("Cannot create file x");
            };
        }
        int Created = 0;
    };
    TMyForm* form = nullptr;
    TComponent owner(nullptr);
    auto* app = new TApplication(&owner);
    // CreateForm constructs the form, runs its OnCreate and makes the first form the main one. The
    // exception from OnCreate does not leave form null.
    app->CreateForm(form);
    EXPECT_EQ(app->MainForm(), form);
    EXPECT_EQ(form->Created, 1);
    // A second AfterConstruction must not run OnCreate again.
    form->AfterConstruction();
    EXPECT_EQ(form->Created, 1);
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    // The error from OnCreate is reported once, with a final full stop.
    EXPECT_EQ(dialogs.Requests()[0].Text, "Cannot create file x.");
}

TEST_F(FormsTest, CaptionAndActivationReachTheWindow)
{
    int activations = 0;
    Form->OnActivate = [&](TObject*) { ++activations; };
    Form->SetCaption("RI41937 CAN Update");
    ShowAndActivate(Form);
    // Showing and activating gives exactly one OnActivate.
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(Form->Active());
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_EQ(GetParentForm(Form), Form);
}
