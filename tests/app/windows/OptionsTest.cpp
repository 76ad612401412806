// The options dialog (languages, connection, table options, version check) and the about box.
#include "CorvaneFixture.h"
#include "OneShotServer.h"
#include "WatchedDevice.h"

#include "app/UAbout.h"
#include "app/USoftOptions.h"
#include "platform/ui/Dialogs.h"

using namespace corvane_test;

namespace {

// Seven languages: two pages. German translates a few texts and has a flag; Read-only is not writable.
class TLanguages : public TCorvaneTest {
protected:
    // The folder named Folder.lng and notes.txt sit beside the seven .lng files so that a count of
    // seven shows only regular .lng files are listed.
    void Prepare() override
    {
        const std::string lang = Dir + "/LANGUAGE/";
        for (const char* name : {"Czech", "Dansk", "English", "Francais", "Italiano", "Read-only"})
            PutFile(lang + name + ".lng", "STR0 =Begin\n");
        fs::permissions(lang + "Read-only.lng", fs::perms::owner_read | fs::perms::group_read);
        // STR20 and STR300 are the texts the preview test later finds on the main window's
        // communication button and on the dialog's caption.
        PutFile(lang + "Deutsch.lng", "STR20 =Kommunikation\nSTR300 =Optionen\nSTR305 =\u00B6Seite \u00B6\n");
        fs::create_directories(lang + "Folder.lng");  // not a language
        PutFile(lang + "notes.txt", "");
        // A 20 by 12 bitmap: one fill over the whole image, then a black band over its top four
        // rows.
        TBitmap flag(20, 12);
        flag.Canvas()->Brush()->SetColor(0x00D7FF);
        flag.Canvas()->FillRect(Rect(0, 0, 20, 12));
        flag.Canvas()->Brush()->SetColor(clBlack);
        flag.Canvas()->FillRect(Rect(0, 0, 20, 4));
        // Only Deutsch gets a flag file and no default flag is written, so every other language
        // shows none.
        flag.SaveToFile(lang + "Deutsch.bmp");
    }

    TFSoftOptions* O() { return FSoftOptions; }
    // Opens the dialog through the main window's options button and runs inside while it is modal;
    // each caller's inside ends by clicking Cancel or OK.
    void OpenOptions(const std::function<void()>& inside)
    {
        WithModal(O(), [&] { Click(FTessaraneFirmWare->Btn_Opz); }, inside);
    }
};

}  // namespace

TEST_F(TLanguages, EveryRegularLanguageFileIsListedSixToAPage)
{
    OpenOptions([&] {
        EXPECT_EQ(O()->ClientWidth(), 509);
        EXPECT_EQ(O()->ClientHeight(), 373);
        EXPECT_EQ(O()->SL_Languages->Count(), 7);
        EXPECT_EQ(O()->L_Sel_Lang->Caption(), "Selected Language : English");
        EXPECT_EQ(O()->L_Page_Lang->Caption(), "Page 1 / 2");
        EXPECT_FALSE(O()->Btn_Prev->Visible());
        EXPECT_TRUE(O()->Btn_Next->Visible());
        // Slots follow alphabetical order from 0: Czech, Dansk, Deutsch, English, Francais,
        // Italiano fill page one, so slot 2 is Deutsch and slot 5 Italiano.
        EXPECT_EQ(O()->L_L[5]->Caption(), "Italiano");
        EXPECT_EQ(O()->L_L[2]->Caption(), "Deutsch");
        EXPECT_TRUE(O()->I_L[2]->Visible());    // Deutsch has its flag
        EXPECT_FALSE(O()->I_L[1]->Visible());   // Dansk has none and there is no default flag
        TestHarness::SaveToPng(O(), Picture("options-language-page-1"));
        Click(O()->Btn_Next);
        EXPECT_EQ(O()->L_Page_Lang->Caption(), "Page 2 / 2");
        // Page two holds only the seventh name, so slot 0 shows Read-only and slot 1 is hidden.
        EXPECT_EQ(O()->L_L[0]->Caption(), "Read-only");
        EXPECT_TRUE(O()->L_L[0]->Visible());
        EXPECT_FALSE(O()->L_L[1]->Visible());
        EXPECT_FALSE(O()->Btn_Next->Visible());
        EXPECT_TRUE(O()->Btn_Prev->Visible());
        TestHarness::SaveToPng(O(), Picture("options-language-page-2"));
        Click(O()->Btn_Cancel);
    });
}

// A flag that is a device, or a default flag that links to one, is never opened: those languages show no flag.
TEST_F(TLanguages, AFlagThatIsADeviceIsNeverOpened)
{
    const std::string lang = Dir + "/LANGUAGE/";
    // Makes Czech's flag path a watched device whose Opens() count is checked at the end.
    WATCHED_DEVICE_OR_SKIP(device, lang + "Czech.bmp");
    // A relative link target resolves inside the language folder, so DefaultFlag.bmp points at the
    // same device.
    fs::create_symlink("Czech.bmp", lang + "DefaultFlag.bmp");
    OpenOptions([&] {
        EXPECT_EQ(O()->L_L[0]->Caption(), "Czech");
        EXPECT_FALSE(O()->I_L[0]->Visible());  // its own flag is the device
        EXPECT_FALSE(O()->I_L[1]->Visible());  // Dansk: the default flag, a link to the device
        EXPECT_TRUE(O()->I_L[2]->Visible());   // Deutsch keeps its flag
        Click(O()->Btn_Cancel);
    });
    // Hidden flags alone would not show this: the device must also never have been opened, not
    // even to be looked at.
    EXPECT_EQ(device.Opens(), 0);
}

TEST_F(TLanguages, APreviewRelabelsEveryWindowAndCancelBringsBackTheLanguageInUse)
{
    TFTessaraneFirmWare* f = FTessaraneFirmWare;
    TestHarness::TDialogScript script;
    // The scripted IDYES answers the question a click on a language raises.
    script.Answer(IDYES);
    OpenOptions([&] {
        Click(O()->L_L[2]);  // Deutsch
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0].Text, "Do you want to change the Language from English to Deutsch?");
        // The preview relabels the main window too, not just the dialog.
        EXPECT_EQ(f->Btn_Prm_Gen->Caption(), "Kommunikation");
        EXPECT_EQ(O()->Caption(), "Optionen");
        EXPECT_EQ(O()->L_Sel_Lang->Caption(), "Selected Language : Deutsch");
        EXPECT_EQ(O()->L_Page_Lang->Caption(), "Seite 1 / 1");
        Click(O()->Btn_Cancel);
    });
    // Cancel undoes the preview: the main window's button gets its English caption back and the
    // language in use stays English.
    EXPECT_EQ(f->Btn_Prm_Gen->Caption(), "Set Communication");
    EXPECT_EQ(Language_Name, "English");

    // No: nothing changes. Yes and OK: the language is the program's and is saved.
    script.Answer(IDNO);
    OpenOptions([&] {
        // Clicking the flag image raises the same question as clicking the name.
        Click(O()->I_L[2]);
        EXPECT_EQ(f->Btn_Prm_Gen->Caption(), "Set Communication");
        Click(O()->Btn_OK);
    });
    EXPECT_EQ(Language_Name, "English");
    script.Answer(IDYES);
    OpenOptions([&] {
        Click(O()->I_L[2]);
        Click(O()->Btn_OK);
    });
    EXPECT_EQ(Language_Name, "Deutsch");
    EXPECT_EQ(f->Btn_Prm_Gen->Caption(), "Kommunikation");
    // OK also writes the chosen language into the settings XML in the test folder.
    EXPECT_NE(ReadFile(Dir + "/Tessaran.xml").find("<language>Deutsch</language>"), std::string::npos);
}

TEST_F(TCorvaneTest, AnEmptyLanguageSlotDoesNothing)
{
    TestHarness::TDialogScript script;
    WithModal(FSoftOptions, [&] { FSoftOptions->ShowModal(); },
              [&] {
                  // The base fixture lists no languages, so there are zero pages, and a click on
                  // the first flag slot must raise no question.
                  EXPECT_EQ(FSoftOptions->L_Page_Lang->Caption(), "Page 1 / 0");
                  TestHarness::Click(FSoftOptions->I_L[0], 10, 10);
                  // Processing events lets any click handler run before the check that no question
                  // was asked.
                  TestHarness::ProcessEvents();
                  Click(FSoftOptions->Btn_Cancel);
              });
    EXPECT_TRUE(script.Requests().empty());
}

TEST_F(TCorvaneTest, ConnectionAndTableOptionsAreCommittedByOk)
{
    TFSoftOptions* o = FSoftOptions;
    WithModal(o, [&] { Click(FTessaraneFirmWare->Btn_Opz); },
              [&] {
                  o->PC_Options->SetActivePage(o->TS_Con_Options);
                  TestHarness::ProcessEvents();
                  // The check button needs both the connection box and the update box ticked; the
                  // update box needs only the connection box.
                  EXPECT_FALSE(o->CB_Update->Enabled());
                  EXPECT_FALSE(o->Btn_Check_Update->Enabled());
                  Tick(o->CB_En_Con);
                  EXPECT_TRUE(o->CB_Update->Enabled());
                  EXPECT_FALSE(o->Btn_Check_Update->Enabled());
                  Tick(o->CB_Update);
                  EXPECT_TRUE(o->Btn_Check_Update->Enabled());
                  TestHarness::SaveToPng(o, Picture("options-connection"));
                  o->PC_Options->SetActivePage(o->TS_Soft_Settings);
                  TestHarness::ProcessEvents();
                  Tick(o->CB_Soft_Set_Jump_Table);
                  TestHarness::SaveToPng(o, Picture("options-table-settings"));
                  Click(o->Btn_OK);
              });
    EXPECT_TRUE(Opt_Internet);
    EXPECT_TRUE(Opt_Update);
    EXPECT_TRUE(Opt_Jump_Field_Tables);
    // An option left untouched stays off after OK.
    EXPECT_FALSE(Opt_Double_Click_Auto_Size);
    // With connection and update both on, OK starts the update timer.
    EXPECT_TRUE(FTessaraneFirmWare->Timer_Update->Enabled());
    EXPECT_NE(ReadFile(Dir + "/Tessaran.xml").find("<enable_jump_field_tables>1</enable_jump_field_tables>"),
              std::string::npos);

    // Internet off: the update box is disabled but its check is still kept, and no check runs.
    WithModal(o, [&] { Click(FTessaraneFirmWare->Btn_Opz); },
              [&] {
                  EXPECT_TRUE(o->CB_En_Con->Checked());
                  // SetChecked, not a click, yet the update box is disabled at once, so the change
                  // handler runs on a programmatic change too.
                  o->CB_En_Con->SetChecked(false);
                  EXPECT_FALSE(o->CB_Update->Enabled());
                  Click(o->Btn_OK);
              });
    EXPECT_FALSE(Opt_Internet);
    EXPECT_TRUE(Opt_Update);
    // With the connection off, OK stops the update timer even though the update option stays on.
    EXPECT_FALSE(FTessaraneFirmWare->Timer_Update->Enabled());
}

TEST(VersionCheck, ARepliedVersionIsNewerOnlyWhenItReadsAsOneAboveOurs)
{
    // Since 1.003 is not newer but 1.004 is, the running version reads as 1003. Case, the VER.
    // prefix and surrounding whitespace do not matter, but 10.004, 1.0 and a bare 9 are held to
    // not newer: the cases accept only one digit, a dot and three digits.
    const struct {
        const char* reply;
        bool newer;
    } cases[] = {
        {"VER. 1.004", true}, {"1.004", true},       {"ver. 2.000", true},  {"  VER. 1.004\r\n", true},
        {"VER. 1.003", false}, {"VER. 0.000", false}, {"", false},           {"VER. 10.004", false},
        {"VER. 1.0", false},   {"VER. 9", false},     {"VER. ", false},      {"<html>error</html>", false},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE puts the reply in any failure message from this loop.
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(Is_Newer_Version(c.reply), c.newer);
    }
    // The digits read as one number with the dot dropped, so VER. 1.003 gives 1003; text that is
    // not a version gives -1.
    EXPECT_EQ(Conv_Version("VER. 1.003"), 1003);
    EXPECT_EQ(Conv_Version("x.yz"), -1);
}

TEST_F(TCorvaneTest, TheVersionCheckShowsTheDownloadLinkAndTheLinkOpensIt)
{
    // Maker_Host is global, so it is saved here and restored at the end for later tests.
    const std::string host = Maker_Host;
    TLinkLabel* link = FTessaraneFirmWare->LL_Update;
    {
        TOneShotServer server("VER. 1.004");
        Maker_Host = server.Host();
        // Calls the timer handler directly rather than waiting for the timer to fire.
        FTessaraneFirmWare->Timer_UpdateTimer(nullptr);
        EXPECT_TRUE(TestHarness::PumpUntil([&] { return link->Visible(); }));
        // The request carries the same code the about box shows in Label9.
        EXPECT_NE(server.Request().find("GET /home/download/GetversionSW.asp?nomesw=RI41937 HTTP/1.0"),
                  std::string::npos);
    }
    EXPECT_TRUE(link->Visible());
    EXPECT_EQ(link->DisplayText(), "New Version Available. Click Here for more Details");
    EXPECT_TRUE(FTessaraneFirmWare->Timer_Update->Enabled());
    // 7200000 ms is two hours; the child test starts from 1 ms and also ends at this interval, so
    // a check sets it.
    EXPECT_EQ(FTessaraneFirmWare->Timer_Update->Interval(), 7200000u);
    TestHarness::ShowAndActivate(FTessaraneFirmWare);
    TestHarness::SaveToPng(FTessaraneFirmWare, Picture("main-window-new-version"));
    Click(link);
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0], Download_Page_URL());

    // Nothing answers: no newer version, the link goes.
    Maker_Host = "http://127.0.0.1:9";
    FTessaraneFirmWare->Timer_UpdateTimer(nullptr);
    EXPECT_TRUE(TestHarness::PumpUntil([&] { return !link->Visible(); }));

    // The options' own button.
    TFSoftOptions* o = FSoftOptions;
    {
        // Held until the button is seen off: a quick answer would turn it on again first.
        TOneShotServer server("VER. 1.003", true);
        Maker_Host = server.Host();
        WithModal(o, [&] { o->ShowModal(); },
                  [&] {
                      o->CB_En_Con->SetChecked(true);
                      o->CB_Update->SetChecked(true);
                      o->PC_Options->SetActivePage(o->TS_Con_Options);
                      Click(o->Btn_Check_Update);
                      EXPECT_FALSE(o->Btn_Check_Update->Enabled()) << "one check at a time";
                      server.Release();
                      // Released, the server sends 1.003, which is not newer, so the dialog's link
                      // reports no update and the button is enabled again.
                      EXPECT_TRUE(TestHarness::PumpUntil([&] { return o->LL_Check_Update->Visible(); }));
                      EXPECT_TRUE(o->Btn_Check_Update->Enabled());
                      EXPECT_EQ(o->LL_Check_Update->DisplayText(), "No Update Available");
                      Click(o->Btn_Cancel);
                  });
    }
    Maker_Host = host;
}

TEST_F(TCorvaneTest, TheVersionCheckNeverHoldsUpTheWindowWhileAChildRuns)
{
    // A slow host: it answers only once the window has handled an event posted after the request went out.
    const std::string host = Maker_Host;
    TOneShotServer server("VER. 1.004", true);
    Maker_Host = server.Host();
    TFTessaraneFirmWare* f = FTessaraneFirmWare;
    const std::string gate = Dir + "/child-may-end";
    // The child is a shell script that loops until the gate file exists, and only watch creates
    // that file.
    PutFile(Dir + "/child", "#!/bin/sh\nwhile [ ! -e '" + gate + "' ]; do sleep 0.02; done\n");
    fs::permissions(Dir + "/child", fs::perms::owner_all);
    // The check's timer ticks while the window waits for the child.
    f->Timer_Update->SetInterval(1);
    f->Timer_Update->SetEnabled(true);
    bool handled = false, answeredFirst = false;
    // Re-queues itself until the server has the request, then records whether the link was already
    // shown, releases the server and lets the child end.
    std::function<void()> watch = [&] {
        if (!server.Asked()) {
            TestHarness::RunLater(watch);
            return;
        }
        handled = true;
        answeredFirst = f->LL_Update->Visible();
        server.Release();
        PutFile(gate, "");
    };
    TestHarness::RunLater(watch);
    // Start_Program returns only after the child ends, which needs the gate file, so handled being
    // true proves events ran while it waited.
    EXPECT_TRUE(f->Start_Program(Dir + "/child", {}, 0));
    EXPECT_TRUE(handled);
    // The link was still hidden when the request arrived, so the window kept handling events
    // before any answer came.
    EXPECT_FALSE(answeredFirst);
    EXPECT_TRUE(TestHarness::PumpUntil([&] { return f->LL_Update->Visible(); }));
    EXPECT_EQ(f->Timer_Update->Interval(), 7200000u);
    Maker_Host = host;
}

TEST_F(TCorvaneTest, TheAboutBoxKeepsItsTextsAndOffersTheHomePage)
{
    TFAbout* a = FAbout;
    WithModal(a, [&] { Click(FTessaraneFirmWare->Btn_Info); },
              [&] {
                  EXPECT_EQ(a->ClientWidth(), 406);
                  EXPECT_EQ(a->ClientHeight(), 148);
                  EXPECT_EQ(a->Label1->Caption(), "Software Tessaran ");
                  EXPECT_EQ(a->Label2->Caption(), "RORozad / Iziruz Izezu - Dareviriv");
                  EXPECT_EQ(a->Label9->Caption(), "RI41937");
                  EXPECT_EQ(a->Label10->Caption(), "1.003");
                  EXPECT_EQ(a->Label12->Caption(), "VI41937");
                  TestHarness::SaveToPng(a, Picture("about"));
                  Click(a->Label4);
                  Click(a->Image2);
                  // Three clicks give two opened pages, and the box is hidden afterwards.
                  Click(a->LbButton1);
              });
    EXPECT_EQ(Opened, (std::vector<std::string>{Home_Page_URL(), Home_Page_URL()}));
    EXPECT_FALSE(a->Visible());
}
