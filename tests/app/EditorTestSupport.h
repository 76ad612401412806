#pragma once
// Shared set-up of the editor window tests: English texts, a fresh project folder per test with the ten file
// paths set, scripted message boxes, and helpers that drive a grid and buttons with real mouse and key events.
#include "app/data/LangTexts.h"
#include "grid/view/VexColumnGrid.h"
#include "model/UComon.h"
#include "platform/rtl/FolderFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHarness::EnsureApplication();
        SetLinkAdvice(TLinkAdvice::ReplaceWithWhatItNames);  // as corvane's start-up
        Lang_Texts.Set_English_Texts();
        Model_Code = Const_Model_Code;
        Opt_Jump_Field_Tables = false;
        Opt_Double_Click_Auto_Size = false;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path dir = std::filesystem::path(CORVANE_TEST_OUTPUT) / "app" / "projects" /
                                          info->test_suite_name() / info->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Project_Dir = dir.string();
        Set_Files();
        Script = std::make_unique<TestHarness::TDialogScript>();
    }
    void TearDown() override
    {
        Script.reset();
        TestHarness::MouseLeave();
        TestHarness::ProcessEvents();
    }

    static void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The files of the project folder tests/fixtures/app/`name` into the test's project.
    static void Copy_Fixture(const std::string& name)
    {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(CORVANE_FIXTURES) + "/app/" + name))
            std::filesystem::copy_file(entry.path(), std::filesystem::path(Project_Dir) / entry.path().filename());
        Set_Files();
    }

    // The texts of the message boxes shown since the last call.
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (size_t i = FSeen; i < Script->Requests().size(); ++i) texts.push_back(Script->Requests()[i].Text);
        FSeen = Script->Requests().size();
        return texts;
    }

    static void ClickControl(TControl* control)
    {
        TestHarness::Click(control, control->Width() / 2, control->Height() / 2);
        TestHarness::ProcessEvents();
    }
    // `col` is the displayed column.
    static void ClickCell(TVexColumnGrid* grid, int col, int row)
    {
        const TRect r = grid->CellRect(col, row);
        TestHarness::Click(grid, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        TestHarness::ProcessEvents();
    }
    // Clicks the cell of real column `col`, types the text (the first key opens the in-place editor) and commits it with Enter.
    static void TypeCell(TVexColumnGrid* grid, int col, int row, const std::string& text)
    {
        ClickCell(grid, grid->DisplColIndex(col), row);
        ASSERT_EQ(grid->Col(), grid->DisplColIndex(col));
        ASSERT_EQ(grid->Row(), row);
        TestHarness::TypeText(grid, text.substr(0, 1));
        TestHarness::ProcessEvents();
        if (text.size() > 1) {
            // The text edit, or the combo of a list column, takes the rest.
            TWinControl* editor = TestHarness::FocusedControl();
            ASSERT_TRUE(editor != nullptr && editor != grid) << "typing opens the cell's editor";
            TestHarness::TypeText(editor, text.substr(1));
        }
        TestHarness::PressKeyFocused(VK_RETURN);
        TestHarness::ProcessEvents();
    }

    static void Picture(TControl* form, const std::string& name)
    {
        const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/app";
        ForceDirectories(folder);
        EXPECT_TRUE(TestHarness::SaveToPng(form, folder + "/" + name + ".png"));
    }

    std::unique_ptr<TestHarness::TDialogScript> Script;

private:
    size_t FSeen = 0;
};
