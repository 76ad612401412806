#pragma once
// Every window of the configuration program built as the program builds them, over a program folder of the
// test's own, with links caught, the port scan pointed at the test's folders and dialogs answered by script.
#include "app/Corvane.h"
#include "app/FormParts.h"
#include "app/UTessaraneFirmWare.h"
#include "app/data/DialogHelpers.h"
#include "model/UComon.h"
#include "platform/rtl/FolderFiles.h"
#include "platform/shell/Shell.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>
#include <iterator>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace corvane_test {

namespace fs = std::filesystem;

inline std::string Picture(const std::string& name)
{
    return std::string(CORVANE_TEST_OUTPUT) + "/corvane/" + name + ".png";
}

inline void PutFile(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// A program that writes its arguments, one a line, to `log` and ends at once (or after `seconds`).
inline void PutArgsProgram(const std::string& path, const std::string& log, int seconds = 0)
{
    PutFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + log + "'\n" +
                      (seconds > 0 ? "sleep " + std::to_string(seconds) + "\n" : ""));
    fs::permissions(path, fs::perms::owner_all);
}

class TCorvaneTest : public ::testing::Test {
protected:
    std::string Dir;                  // the program folder
    std::vector<std::string> Opened;  // links handed to the desktop opener

    // Called before the windows are built: a test puts its settings or folders in place here.
    virtual void Prepare() {}

    void SetUp() override
    {
        TestHarness::EnsureApplication();
        SetLinkAdvice(TLinkAdvice::ReplaceWithWhatItNames);  // as corvane's start-up
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Dir = std::string(CORVANE_TEST_OUTPUT) + "/corvane-run/" + info->test_suite_name() + "." + info->name();
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        Set_Program_Folder(Dir);
        TSerialScan scan;
        scan.TtyClass = Dir + "/sys-none";
        scan.DevFolder = Dir + "/dev-none";
        scan.LinkFolders = {Dir + "/ports"};
        Set_COM_Port_Scan(scan);
        FPreviousOpener = SetUrlOpener([this](const std::string& url) { Opened.push_back(url); });
        USB_Update_Option = 0;
        USB_Read_Back = false;
        Prepare();
        Create_Corvane_Forms();
        TestHarness::ProcessEvents();
    }

    void TearDown() override
    {
        Free_Corvane_Forms();
        TestHarness::ProcessEvents();
        SetUrlOpener(FPreviousOpener);
        Set_COM_Port_Scan(TSerialScan());
        Set_Program_Folder("");
        Project_Name.clear();
        Project_Dir.clear();
        Hold_Project_Folder("");  // the next test's folder may be made again under the same name
    }

    // A real click in the middle of the control, then everything it caused.
    static void Click(TControl* c)
    {
        TestHarness::Click(c, c->Width() / 2, c->Height() / 2);
        TestHarness::ProcessEvents();
    }

    // A real click on a check box's square (a click beside its caption does not toggle it).
    static void Tick(TControl* box)
    {
        TestHarness::Click(box, 7, box->Height() / 2);
        TestHarness::ProcessEvents();
    }

    // Runs `inside` once `open` has shown the modal window `form` (from the window's own message loop), then
    // lets `open` return; a window still open after `inside` is closed with Cancel and the test fails, instead
    // of waiting for ever. When `open` shows no window, `inside` runs after it returned.
    static void WithModal(TCustomForm* form, const std::function<void()>& open, const std::function<void()>& inside)
    {
        bool ran = false;
        const auto run = [&] {
            ran = true;
            TestHarness::ProcessEvents();  // the window's own start (focus) first
            inside();
            TestHarness::ProcessEvents();
            if (form->Modal() && form->ModalResult() == mrNone) {
                ADD_FAILURE() << form->ClassName() << " is still open";
                form->SetModalResult(mrCancel);
            }
        };
        const TNotifyEvent previous = form->OnShow;
        form->OnShow = [&, previous](TObject* sender) {
            if (previous) previous(sender);
            if (!ran) TestHarness::RunLater(run);
        };
        open();
        form->OnShow = previous;
        TestHarness::ProcessEvents();
        if (!ran) run();
    }

    // A project folder with its bin folder.
    std::string MakeProject(const std::string& name)
    {
        const std::string dir = Dir + "/PROJECTS/" + name;
        fs::create_directories(dir + "/bin");
        return dir;
    }

private:
    TUrlOpener FPreviousOpener;
};

}  // namespace corvane_test
