#pragma once
// A 1,501 x 10 column grid on a form, laid out like the configuration program's tables, for tests that drive it
// with real keys and mouse events. Pictures go to the test output folder for a person to look at.
#include "grid/view/VexColumnGrid.h"
#include "platform/graphics/ImageFormats.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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
    // The grid as the screen shows it, the editors over it included.
    std::unique_ptr<TBitmap> ScreenShot()
    {
        const std::string file = std::string(CORVANE_TEST_OUTPUT) + "/grid/view/edit_text_place.png";
        EXPECT_TRUE(TestHarness::SaveToPng(Grid, file));
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::unique_ptr<TGraphic> picture = DecodeImage(bytes);
        auto drawn = std::make_unique<TBitmap>();
        drawn->SetSize(Grid->Width(), Grid->Height());
        if (picture) drawn->Canvas()->Draw(0, 0, picture.get());
        return drawn;
    }
    // The screen's pixels of a rectangle of the grid, row by row.
    std::vector<TColor> ScreenPixels(const TRect& r)
    {
        const std::unique_ptr<TBitmap> drawn = ScreenShot();
        std::vector<TColor> pixels;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) pixels.push_back(drawn->Canvas()->Pixels(x, y));
        return pixels;
    }
    // The first row, from the cell's corner, that holds a dark pixel of the text, and the first column of the text's
    // first letter, looked for in the first `span` pixels; the editor over the cell counts, as the screen shows it.
    TPoint FirstInk(int col, int row, int span = 12)
    {
        const TRect cell = Grid->CellRect(col, row);
        const std::unique_ptr<TBitmap> drawn = ScreenShot();
        const auto dark = [&](int x, int y) {
            return (drawn->Canvas()->Pixels(cell.Left + x, cell.Top + y) & 0xFF) < 0x80;
        };
        TPoint first(-1, -1);
        for (int y = 1; y < cell.Height() - 1 && first.Y < 0; ++y)
            for (int x = 1; x < span; ++x)
                if (dark(x, y)) {
                    first.Y = y;
                    break;
                }
        for (int x = 1; x < span && first.X < 0 && first.Y >= 0; ++x)
            for (int y = first.Y; y < first.Y + 10; ++y)
                if (dark(x, y)) {
                    first.X = x;
                    break;
                }
        return first;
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
