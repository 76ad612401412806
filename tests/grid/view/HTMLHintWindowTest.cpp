// The mark-up hint window: cell hints of the big grid that carry mark-up show it rendered, wide-text hints show
// decoded, the window stays on the monitor, and UseHTMLHints makes it every control's hint window.
#include "grid/base/PictureBytes.h"
#include "grid/base/PictureContainer.h"
#include "grid/base/TextConversions.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/HTMLHintWindow.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace TestHarness;

// Fixture: a form holding a grid with cell hints on, where cell (1,1) holds plain text and cell
// (1,2) holds mark-up with a bold tag, a coloured font tag and a line break; every test hovers
// over these two cells of column 1.
class HTMLHintWindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 420, 320);
        Grid = new TZozIvorovOdor(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 400, 200);
        Grid->SetColWidths(1, 150);
        // Hints that show the content of the cell under the mouse appear only with both this and
        // SetShowHint below.
        Grid->SetHintShowCells(true);
        Grid->SetShowHint(true);
        Grid->SetCells(1, 1, "Plain words");
        Grid->SetCells(1, 2, "<b>Bold</b> and <font color=\"clRed\">red</font><br>second line");
        // Showing and activating the form, then draining events, gives each test a visible window
        // to rest the mouse on.
        ShowAndActivate(Form);
        ProcessEvents();
    }
    void TearDown() override
    {
        // Cancels any hint still up and puts back the default hint window class, so a class set
        // through UseHTMLHints in one test does not carry into the next.
        Application->CancelHint();
        SetHintWindowClass(nullptr);
        UiTest::TearDown();
    }
    // Rests the mouse at the centre of the cell's rectangle in grid coordinates; a cell spanning x
    // 64..214 gets x 139.
    void RestOnCell(int col, int row)
    {
        const TRect r = Grid->CellRect(col, row);
        RestMouse(Grid, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // Saves the form with its popups, the hint among them, under grid/view of the test output,
    // creating the folder first; a failed save fails the test without stopping it.
    void Picture(const std::string& name)
    {
        const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/view";
        ForceDirectories(folder);
        EXPECT_TRUE(SaveToPngWithPopups(Form, folder + "/" + name + ".png"));
    }

    TZozIvorovOdor* Grid = nullptr;
};

}  // namespace

// With HTMLHint on, the mark-up cell must come up in a THTMLHintWindow whose caption keeps the raw
// tags while its measured text is laid out; two other cases must fall back to the ordinary window.
TEST_F(HTMLHintWindowTest, ACellHintWithMarkupIsRenderedNotStripped)
{
    Grid->SetHTMLHint(true);
    RestOnCell(1, 2);
    auto* hint = dynamic_cast<THTMLHintWindow*>(ShownHintWindow());
    // The message names the class and caption of whatever window did show, or "none", to tell a
    // missing hint from one of the wrong kind.
    ASSERT_NE(hint, nullptr) << "mark-up goes to the mark-up hint window; shown: " << (ShownHintWindow() ? ShownHintWindow()->ClassName() + " " + ShownHintWindow()->Caption() : std::string("none"));
    EXPECT_EQ(hint->Caption(), Grid->Cells(1, 2)) << "the tags reach the window";
    // The window is expected to be the laid-out text plus 16 pixels across and 4 down.
    EXPECT_EQ(hint->Width(), hint->TextWidth() + 16);
    EXPECT_EQ(hint->Height(), hint->TextHeight() + 4);
    // Two lines at the grid's font are at least twice the height of "Ag".
    EXPECT_GE(hint->TextHeight(), 2 * Grid->Canvas()->TextHeight("Ag")) << "the <br> breaks the line";
    EXPECT_LT(hint->TextWidth(), Grid->Canvas()->TextWidth("<b>Bold</b> and <font color=\"clRed\">red</font>"))
        << "tags take no room";
    Picture("html_hint_cell");
    Application->CancelHint();

    // Mark-up with HTMLHint off is shown stripped, tags dropped and the line break turned into CR
    // LF; a plain cell with HTMLHint on is shown as it is.
    const struct {
        const char* name;
        bool htmlHint;
        int row;
        const char* shown;
    } plain[] = {
        {"mark-up without HTMLHint", false, 2, "Bold and red\r\nsecond line"},
        {"a plain cell", true, 1, "Plain words"},
    };
    for (const auto& c : plain) {
        SCOPED_TRACE(c.name);
        Grid->SetHTMLHint(c.htmlHint);
        RestOnCell(1, c.row);
        ASSERT_NE(ShownHintWindow(), nullptr);
        EXPECT_EQ(dynamic_cast<THTMLHintWindow*>(ShownHintWindow()), nullptr);
        EXPECT_EQ(ShownHintWindow()->Caption(), c.shown);
        Application->CancelHint();
    }
}

// UseHTMLHints set on the grid puts the mark-up window under a plain button's hint too; switching
// it off brings back the ordinary window.
TEST_F(HTMLHintWindowTest, UseHTMLHintsMakesItTheHintWindowOfEveryControl)
{
    auto* button = new TButton(Form);
    button->SetParent(Form);
    button->SetBounds(10, 205, 80, 25);
    button->SetHint("<b>Save</b> the project");
    button->SetShowHint(true);
    ProcessEvents();

    Grid->SetUseHTMLHints(true);
    EXPECT_TRUE(Grid->UseHTMLHints());
    RestMouse(button, 20, 10);
    auto* hint = dynamic_cast<THTMLHintWindow*>(ShownHintWindow());
    ASSERT_NE(hint, nullptr);
    // Narrower than the raw string at the grid's font, so the tags were read as mark-up.
    EXPECT_LT(hint->TextWidth(), Grid->Canvas()->TextWidth("<b>Save</b> the project"));
    Picture("html_hint_button");
    Application->CancelHint();

    Grid->SetUseHTMLHints(false);
    RestMouse(button, 20, 10);
    ASSERT_NE(ShownHintWindow(), nullptr);
    EXPECT_EQ(dynamic_cast<THTMLHintWindow*>(ShownHintWindow()), nullptr);
}

// A caption from EncodeWideText stays encoded as the caption, yet it is measured decoded, on one
// line, with its tags taken as plain text.
TEST_F(HTMLHintWindowTest, AWideTextHintShowsDecodedOnOneLine)
{
    auto* hint = new THTMLHintWindow(Form);
    const std::string encoded = EncodeWideText("Größe <b>not a tag</b>");
    // An empty rectangle at 150,150 gives only the place; the window is expected to size itself
    // from the text.
    hint->ActivateHintData(TRect(150, 150, 150, 150), encoded, static_cast<TObject*>(Grid));
    ProcessEvents();
    EXPECT_EQ(hint->Caption(), encoded);
    // The canvas takes the hint's font under the grid's font name, so its TextWidth of the decoded
    // string can match the window's own measure.
    hint->Canvas()->Font()->Assign(hint->Font());
    hint->Canvas()->Font()->SetName(Grid->Font()->Name());
    EXPECT_EQ(hint->TextWidth(), hint->Canvas()->TextWidth("Größe <b>not a tag</b>")) << "decoded, tags as text";
    // The padding here is 8, not the 16 of the mark-up cell hint.
    EXPECT_EQ(hint->Width(), hint->TextWidth() + 8);
    EXPECT_TRUE(SaveToPng(hint, std::string(CORVANE_TEST_OUTPUT) + "/grid/view/html_hint_wide.png"));
}

// A hint put past the right or bottom edge of the monitor's work area is moved so that edge ends 2
// pixels inside; an axis that fits keeps the given position.
TEST_F(HTMLHintWindowTest, AHintPastTheMonitorEdgeEndsTwoPixelsInside)
{
    auto* hint = new THTMLHintWindow(Form);
    const std::string text = "A hint that is rather long for the corner of the screen";
    const TRect work = Screen->MonitorWorkArea(TPoint(0, 0));
    const struct {
        const char* name;
        TPoint at;
        int right, bottom;  // -1: left where it was put
    } cases[] = {
        {"past the right edge", TPoint(work.Right - 30, 100), work.Right - 2, -1},
        {"past the bottom", TPoint(100, work.Bottom - 5), -1, work.Bottom - 2},
        {"past both", TPoint(work.Right - 5, work.Bottom - 5), work.Right - 2, work.Bottom - 2},
        {"inside", TPoint(100, 100), -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One window is reactivated for each case. At work.Right - 30, a hint wider than 28 pixels
        // is moved so its Right becomes work.Right - 2.
        hint->ActivateHint(TRect(c.at.X, c.at.Y, c.at.X, c.at.Y), text);
        const TRect r = hint->BoundsRect();
        if (c.right >= 0)
            EXPECT_EQ(r.Right, c.right);
        else
            EXPECT_EQ(r.Left, c.at.X);
        if (c.bottom >= 0)
            EXPECT_EQ(r.Bottom, c.bottom);
        else
            EXPECT_EQ(r.Top, c.at.Y);
    }
}

// An image tag without ":" in its source names a picture of the grid's picture container.
TEST_F(HTMLHintWindowTest, AHintShowsANamedPictureOfTheGridsContainer)
{
    // A solid red picture, 60 x 40, named "gauge" in a container that the grid is given.
    auto* container = new TPictureContainer(Form);
    TPictureItem* item = container->Items()->Add();
    item->SetName("gauge");
    item->Picture()->LoadFromBytes(PngBytes(SolidBitmap(60, 40, clRed, clRed)));
    Grid->SetPictureContainer(container);
    const std::string hint = "<IMG src=\"gauge\"> level";
    // The same tag is measured twice: with the grid passed as the hint's data the name is found,
    // and with null it is not.
    auto* withGrid = new THTMLHintWindow(Form);
    withGrid->ActivateHintData(TRect(120, 120, 400, 300), hint, Grid);
    auto* alone = new THTMLHintWindow(Form);
    alone->ActivateHintData(TRect(120, 120, 400, 300), hint, nullptr);
    // The found picture adds at least its 40-pixel height, and at least 50 pixels of width over
    // the hint without it.
    EXPECT_GE(withGrid->TextHeight(), 40) << "the picture stands in the hint";
    EXPECT_GE(withGrid->TextWidth(), alone->TextWidth() + 50);
    // Both hints were activated directly and never cancelled through Application, so their handles
    // are released here.
    withGrid->ReleaseHandle();
    alone->ReleaseHandle();
}
