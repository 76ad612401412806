// Message boxes and file dialogs answered by script.
#include "UiTestSupport.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

#include <cstdio>
#include <string>

using namespace TestHarness;

using DialogsTest = UiTest;

TEST_F(DialogsTest, MessageBoxesAnswerTheButtonChosen)
{
    // Answers are used in the order they were queued, one for each dialog that comes up.
    TDialogScript dialogs;
    dialogs.Answer(IDNO);
    dialogs.Answer(IDYES);
    dialogs.Answer(IDRETRY);  // not a button of an OK box
    EXPECT_EQ(MessageBox(nullptr, "Do you really want to update the firmware?", "Drellup", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(Application->MessageBox("again?", "Drellup", MB_YESNO), IDYES);
    // IDRETRY does not match any button of an OK box, so the box answers IDOK.
    EXPECT_EQ(MessageBox(nullptr, "done", "Drellup", MB_OK | MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(dialogs.Requests().size(), 3u);
    EXPECT_EQ(dialogs.Requests()[0].Text, "Do you really want to update the firmware?");
    EXPECT_EQ(dialogs.Requests()[0].Flags, MB_YESNO | MB_ICONQUESTION);
}

TEST_F(DialogsTest, MessageDlgAnswersModalResultsOfItsButtons)
{
    TDialogScript dialogs;
    dialogs.Answer(mrCancel);
    EXPECT_EQ(MessageDlg("Delete the row?", mtConfirmation, mbYesNoCancel), mrCancel);
    // The script has run out of answers here, so the dialog returns its first button, Yes.
    EXPECT_EQ(MessageDlg("Delete the row?", mtConfirmation, mbYesNo), mrYes);  // unanswered: the first button
    // A confirmation dialog is shown with the caption "Confirm" and the question icon.
    EXPECT_EQ(dialogs.Requests()[0].Caption, "Confirm");
    EXPECT_EQ(dialogs.Requests()[0].Flags & MB_ICONMASK, MB_ICONQUESTION);
    ShowMessage("hello");
    EXPECT_EQ(dialogs.Requests().back().Text, "hello");
}

TEST_F(DialogsTest, SaveDialogCompletesTheExtensionAndAsksBeforeReplacing)
{
    const std::string folder = OutputPath("dialogs");
    ForceDirectories(folder);
    const std::string existing = folder + "/there.eds";
    WriteFileAtomic(existing, "x");

    TDialogScript dialogs;
    TSaveDialog save(nullptr);
    save.SetFilter("Electronic Data Sheet (*.eds)|*.eds");
    // The "*." is removed, so "new" is saved as new.eds inside the initial directory.
    save.SetDefaultExt("*.eds");  // written this way by the program: means "eds"
    save.SetInitialDir(folder);
    dialogs.Answer(1, "new");
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName(), folder + "/new.eds");
    EXPECT_EQ(dialogs.Requests()[0].Kind, dkSaveFile);
    EXPECT_EQ(dialogs.Requests()[0].Filter, "Electronic Data Sheet (*.eds)|*.eds");

    // Without ofOverwritePrompt an existing file is taken as it is.
    dialogs.Answer(1, existing);
    EXPECT_TRUE(save.Execute());
    // Without the prompt, only the file dialog itself is requested and no message box follows.
    EXPECT_EQ(dialogs.Requests().size(), 2u);

    save.SetOptions(save.Options() | ofOverwritePrompt);
    dialogs.Answer(1, existing);
    dialogs.Answer(IDNO);
    save.SetFileName("");
    // Answering IDNO to the replace question makes Execute fail, and it leaves FileName as it was
    // set at 645.
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(dialogs.Requests().back().Kind, dkMessageBox);
    EXPECT_EQ(save.FileName(), "");

    dialogs.Answer(0);  // cancelled
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(NormalizeDefaultExt(".txt"), "txt");
    // A name that already has an extension keeps it, and the default is not appended.
    EXPECT_EQ(ApplyDefaultExt("a.bin", "eds"), "a.bin");
}

TEST_F(DialogsTest, OpenDialogRefusesAMissingFileWhenItMustExist)
{
    TDialogScript dialogs;
    TOpenDialog open(nullptr);
    open.SetOptions(ofFileMustExist);
    dialogs.Answer(1, "/nonexistent/file.xml");
    EXPECT_FALSE(open.Execute());
}

TEST_F(DialogsTest, PopupMenuItemsRunWhenChosen)
{
    TDialogScript dialogs;
    auto* menu = new TPopupMenu(Form);
    auto* copy = new TMenuItem(menu);
    copy->SetCaption("&Copy");
    menu->Items()->Add(copy);
    auto* line = new TMenuItem(menu);
    line->SetCaption("-");
    menu->Items()->Add(line);
    int copies = 0;
    copy->OnClick = [&](TObject*) { ++copies; };
    dialogs.Answer(1);
    menu->Popup(10, 20);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(dialogs.Requests()[0].Position, TPoint(10, 20));
    EXPECT_EQ(menu->Items()->Find("Copy"), copy);
}

TEST_F(DialogsTest, WithNobodyToAnswerOffscreenDialogsTakeTheirSafeDefault)
{
    ASSERT_FALSE(HasDialogAnswerer());
    // With no answerer, MB_DEFBUTTON2 makes No the answer. An OK box gives IDOK, and a yes/no
    // MessageDlg gives mrNo, which differs from the first-button answer at 612.
    EXPECT_EQ(MessageBox(nullptr, "Delete?", "Test", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Failed", "Test", MB_OK | MB_ICONERROR), IDOK);
    EXPECT_EQ(MessageDlg("Delete the row?", mtConfirmation, mbYesNo), mrNo);
    TOpenDialog open(nullptr);
    EXPECT_FALSE(open.Execute());
}

TEST_F(DialogsTest, ClipboardKeepsTextAndPrivateFormats)
{
    Clipboard()->SetAsText("0x55\t250000");
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_EQ(Clipboard()->AsText(), "0x55\t250000");
    Clipboard()->SetFormat("application/x-grid-cells", std::string("a\0b", 3));
    EXPECT_EQ(Clipboard()->GetFormat("application/x-grid-cells"), std::string("a\0b", 3));
    EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
}
