#pragma once
// A 1,501 x 10 column grid on a form, laid out like the configuration program's tables, for tests that drive it
// with real keys and mouse events. Pictures go to the test output folder for a person to look at.
#include "grid/view/VexColumnGrid.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

class ColumnGridForm : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 720, 420);
        Grid = MakeGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 700, 400);
        Grid->SetColCount(10);
        Grid->SetRowCount(1501);
        Grid->SetColor(clWhite);
        Grid->SetOptions(Grid->Options() | goEditing | goColSizing);
        const char* headers[] = {"", "Name", "Active", "Index", "Access", "Unit", "Min", "Max", "Default", "Note"};
        for (int c = 0; c < 10; ++c) Grid->Columns()->Items(c)->SetHeader(headers[c]);
        Grid->Columns()->Items(2)->SetEditor(edDataCheckBox);
        Grid->Columns()->Items(2)->SetAlignment(taCenter);
        Grid->Columns()->Items(3)->SetReadOnly(true);
        Grid->Columns()->Items(3)->SetAlignment(taRightJustify);
        Grid->Columns()->Items(4)->SetEditor(edComboList);
        for (const char* access : {"ReadOnly", "ReadWrite", "WriteOnly"})
            Grid->Columns()->Items(4)->ComboItems()->Add(access);
        Grid->Columns()->Items(8)->SetFloatFormat("%.3f");
        for (int r = 1; r < 1501; ++r) {
            Grid->SetCells(0, r, std::to_string(r));
            Grid->SetCells(1, r, "Object " + std::to_string(r));
            Grid->SetCells(2, r, r % 3 ? "N" : "Y");
            Grid->SetCells(3, r, IntToHex(0x2000 + r, 4));
            Grid->SetCells(4, r, r % 2 ? "ReadOnly" : "ReadWrite");
            Grid->SetCells(8, r, std::to_string(r / 4.0));
        }
        TestHarness::ShowAndActivate(Form);
        Grid->SetFocus();
        TestHarness::ProcessEvents();
    }
    // A fixture may put a derived grid on the form.
    virtual TVexColumnGrid* MakeGrid(TComponent* owner) { return new TVexColumnGrid(owner); }
    // The centre of a shown cell, in the grid's client coordinates.
    TPoint Centre(int col, int row)
    {
        const TRect r = Grid->CellRect(col, row);
        return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    void ClickCell(int col, int row)
    {
        const TPoint p = Centre(col, row);
        TestHarness::Click(Grid, p.X, p.Y);
        TestHarness::ProcessEvents();
    }
    // Makes a cell current, as the program would.
    void Go(int col, int row)
    {
        Grid->SetCol(col);
        Grid->SetRow(row);
        TestHarness::ProcessEvents();
    }
    void ExpectAt(int col, int row)
    {
        EXPECT_EQ(Grid->Col(), col);
        EXPECT_EQ(Grid->Row(), row);
    }
    void Press(uint16_t key, TShiftState shift = 0)
    {
        TestHarness::PressKeyFocused(key, shift);
        TestHarness::ProcessEvents();
    }
    void Type(const std::string& text)
    {
        TestHarness::TypeText(TestHarness::FocusedControl(), text);
        TestHarness::ProcessEvents();
    }
    void Picture(const std::string& name)
    {
        const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/view";
        ForceDirectories(folder);
        EXPECT_TRUE(TestHarness::SaveToPngWithPopups(Form, folder + "/" + name + ".png"));
    }
    TVexColumnGrid* Grid = nullptr;
};

// The grid with US date and time separators, put back after the test, and the editor of column 6 opened by F2.
class ColumnEditorForm : public ColumnGridForm {
protected:
    void SetUp() override
    {
        ColumnGridForm::SetUp();
        Saved = FormatSettings();
        FormatSettings().ShortDateFormat = "M/d/yyyy";
        FormatSettings().DateSeparator = '/';
        FormatSettings().TimeSeparator = ':';
    }
    void TearDown() override
    {
        FormatSettings() = Saved;
        ColumnGridForm::TearDown();
    }
    // Opens the editor of column 6 in `row` with F2, as a user does.
    void Open(TEditorType kind, int row)
    {
        Grid->Columns()->Items(6)->SetEditor(kind);
        ClickCell(6, row);
        Press(VK_F2);
    }
    TFormatSettings Saved;
};
