/*
 * Drives drag-and-drop between two panels on the test form through the platform's DoDragDrop and
 * RegisterDragDrop, and checks what reaches the target. TSource ends or continues the drag from
 * Escape and the left button, and records each feedback effect. TTarget logs every call, records
 * the drop point, the keys and each offered block, and grants an effect decided by its fields. The
 * fixture registers a TTarget on the right panel. DragTo presses the mouse in the left panel and
 * queues the moves and the release, which DoDragDrop's loop then carries out.
 */
#include "platform/ui/DragDrop.h"

#include "UiTestSupport.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/TestDataObject.h"

#include <map>
#include <vector>

namespace {

const unsigned Rtf = RegisterClipboardFormat("Rich Text Format");
const unsigned Cells = RegisterClipboardFormat("TZozIvorovOdor Cells");


// Answers every question with S_OK until the button is let go or Escape is pressed, as a plain source does.
class TSource : public IDropSource {
public:
    HRESULT QueryContinueDrag(bool escape, uint32_t keys) override
    {
        // Escape wins over the buttons, so a cancel here is what makes DoDragDrop return
        // DRAGDROP_S_CANCEL in the Escape test.
        if (escape) return DRAGDROP_S_CANCEL;
        return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT GiveFeedback(uint32_t effect) override
    {
        // Every effect is kept, but the tests look only at the last one: the effect in force when
        // the drag ended.
        Feedback.push_back(effect);
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }
    std::vector<uint32_t> Feedback;
};

// Records the calls and the blocks of every format the drop offers.
class TTarget : public IDropTarget {
public:
    HRESULT DragEnter(const std::shared_ptr<IDataObject>&, uint32_t, TPoint, uint32_t& effect) override
    {
        Log += "enter ";
        effect = Grant(effect);
        return S_OK;
    }
    HRESULT DragOver(uint32_t, TPoint pt, uint32_t& effect) override
    {
        Log += "over ";
        LastPoint = pt;
        effect = Grant(effect);
        return S_OK;
    }
    HRESULT DragLeave() override
    {
        Log += "leave ";
        return S_OK;
    }
    HRESULT Drop(const std::shared_ptr<IDataObject>& data, uint32_t keys, TPoint pt, uint32_t& effect) override
    {
        Log += "drop";
        DropKeys = keys;
        LastPoint = pt;
        // Throws after logging and recording keys and point, but before reading data or setting
        // effect, so the raising case shows the caller reports the error and grants nothing.
        if (Raise) throw Exception("the target failed");
        std::shared_ptr<IEnumFORMATETC> list;
        EXPECT_EQ(data->EnumFormatEtc(DATADIR_GET, list), S_OK);
        FORMATETC f;
        // Formats are read in enumeration order. Order keeps that order and Dropped keeps the
        // block of each format, so a format offered twice keeps only its last block.
        while (list->Next(1, &f, nullptr) == S_OK) {
            STGMEDIUM m;
            EXPECT_EQ(data->GetData(f, m), S_OK);
            Order.push_back(f.cfFormat);
            Dropped[f.cfFormat] = m.hGlobal;
        }
        effect = Grant(effect);
        return S_OK;
    }
    // keysCopy replaces Wanted with copy, and either one is then masked by what the source offers.
    // With DragTo's COPY|MOVE, Wanted MOVE gives MOVE, Wanted NONE gives 0 (a refusal), and
    // keysCopy gives COPY.
    uint32_t Grant(uint32_t offered) const { return (keysCopy ? DROPEFFECT_COPY : Wanted) & offered; }

    uint32_t Wanted = DROPEFFECT_MOVE;
    bool keysCopy = false;
    bool Raise = false;
    std::string Log;
    uint32_t DropKeys = 0;
    TPoint LastPoint;
    std::vector<unsigned> Order;
    std::map<unsigned, std::string> Dropped;
};

class DragDropTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        From = new TPanel(Form);
        From->SetParent(Form);
        From->SetBounds(10, 10, 150, 150);
        To = new TPanel(Form);
        To->SetParent(Form);
        To->SetBounds(200, 10, 150, 150);
        TestHarness::ShowAndActivate(Form);
        // ASSERT in SetUp stops the test if registration fails, because every drag below needs the
        // right panel as a target.
        ASSERT_EQ(RegisterDragDrop(To, Target), S_OK);
    }

    // Drags `data` from the left panel and lets it go at (x, y) of the right one.
    HRESULT DragTo(const std::shared_ptr<IDataObject>& data, int x, int y, uint32_t& effect, TShiftState shift = 0)
    {
        // The press in the left panel starts the drag. DoDragDrop below does not return until the
        // drag ends, so the moves and the release are queued to run inside its loop.
        TestHarness::MouseDown(From, mbLeft, 20, 20);
        TestHarness::RunLater([=, this] {
            TestHarness::DragOver(From, 30, 30);
            // Moving to x - 5 first lets the target see enter and over before the release at (x,
            // y), and (x, y) is the point the drop reports.
            TestHarness::DragOver(To, x - 5, y, shift);
            TestHarness::DropAt(To, x, y, shift);
        });
        return DoDragDrop(data, Source, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
    }

    TPanel* From = nullptr;
    TPanel* To = nullptr;
    std::shared_ptr<TTarget> Target = std::make_shared<TTarget>();
    std::shared_ptr<TSource> Source = std::make_shared<TSource>();
};

}  // namespace

TEST_F(DragDropTest, BlocksArriveIntactThroughTheirMimeTypes)
{
    const std::string cells("\x05\0\0\0\0\0\0\0a\0b\r\n", 13);
    auto data = std::make_shared<TestHarness::TFixedDataObject>(TestHarness::TDataBlocks{
        {CF_UNICODETEXT, std::string("Grüße\tzwei\0", 13)}, {Rtf, std::string("{\\rtf1 x}\0", 10)}, {Cells, cells}});
    // 99 is no effect value, so the check below shows that DoDragDrop wrote the result.
    uint32_t effect = 99;
    EXPECT_EQ(DragTo(data, 40, 50, effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    EXPECT_EQ(Target->Log, "enter over drop");
    // The drop point arrives in screen coordinates, not in the panel's client coordinates.
    EXPECT_EQ(Target->LastPoint, To->ClientToScreen(TPoint(40, 50)));
    // The left button is already up when Drop runs.
    EXPECT_EQ(Target->DropKeys & MK_LBUTTON, 0u);
    // Both text formats come from text/plain; blocks of private types keep their zero bytes.
    EXPECT_EQ(Target->Order, (std::vector<unsigned>{CF_UNICODETEXT, CF_TEXT, Rtf, Cells}));
    EXPECT_EQ(Target->Dropped[CF_UNICODETEXT], std::string("Grüße\tzwei\0", 13));
    EXPECT_EQ(Target->Dropped[CF_TEXT], Target->Dropped[CF_UNICODETEXT]);
    EXPECT_EQ(Target->Dropped[Rtf], std::string("{\\rtf1 x}\0", 10));
    EXPECT_EQ(Target->Dropped[Cells], cells);
    ASSERT_FALSE(Source->Feedback.empty());
    // GiveFeedback's last effect matches the effect the target granted.
    EXPECT_EQ(Source->Feedback.back(), DROPEFFECT_MOVE);
}

TEST_F(DragDropTest, FileNamesTravelAsUriListAndComeBackAsDropFiles)
{
    // A DROPFILES head with UTF-16 names: the other side reads the same names in UTF-8.
    std::string wide("\x14\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x01\0\0\0", 20);
    for (const std::u16string& n : {std::u16string(u"/tmp/a b.txt"), std::u16string(u"/tmp/é")}) {
        // Each UTF-16 unit is appended as two bytes, low byte first; two zero bytes end each name
        // and two more end the list.
        for (const char16_t c : n) wide += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        wide += std::string(2, '\0');
    }
    wide += std::string(2, '\0');
    auto data = std::make_shared<TestHarness::TFixedDataObject>(TestHarness::TDataBlocks{{CF_HDROP, wide}});
    uint32_t effect = 0;
    EXPECT_EQ(DragTo(data, 40, 50, effect), DRAGDROP_S_DROP);
    const std::string expected =
        std::string("\x14\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20) + std::string("/tmp/a b.txt\0/tmp/é\0\0", 22);
    EXPECT_EQ(Target->Order, (std::vector<unsigned>{CF_HDROP}));
    EXPECT_EQ(Target->Dropped[CF_HDROP], expected);
}

TEST_F(DragDropTest, EffectsFollowTheTargetAndTheKeys)
{
    auto text = [] { return std::make_shared<TestHarness::TFixedDataObject>(TestHarness::TDataBlocks{{CF_TEXT, "t"}}); };
    uint32_t effect = 99;
    Target->Wanted = DROPEFFECT_NONE;  // a refusing target hears no drop
    // With nothing granted, the drag ends as a cancel, the target hears leave instead of drop, and
    // the returned effect is NONE.
    EXPECT_EQ(DragTo(text(), 40, 50, effect), DRAGDROP_S_CANCEL);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(Target->Log, "enter over leave ");
    EXPECT_EQ(Source->Feedback.back(), DROPEFFECT_NONE);

    Target->Log.clear();
    Target->Wanted = DROPEFFECT_MOVE;
    Target->keysCopy = true;
    // ssCtrl reaches Drop as MK_CONTROL, and the granted COPY is what DoDragDrop returns.
    EXPECT_EQ(DragTo(text(), 40, 50, effect, ssCtrl), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    EXPECT_TRUE(Target->DropKeys & MK_CONTROL);
}

TEST_F(DragDropTest, EscapeCancelsAndARaisingTargetGrantsNothing)
{
    auto text = std::make_shared<TestHarness::TFixedDataObject>(TestHarness::TDataBlocks{{CF_TEXT, "t"}});
    uint32_t effect = 99;
    // There is no mouse press here: the move onto the right panel alone enters it, and Escape then
    // cancels before any over or drop.
    TestHarness::RunLater([this] {
        TestHarness::DragOver(To, 30, 30);
        TestHarness::PressKey(To, VK_ESCAPE);
    });
    EXPECT_EQ(DoDragDrop(text, Source, DROPEFFECT_COPY, effect), DRAGDROP_S_CANCEL);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(Target->Log, "enter leave ");

    std::vector<std::string> reported;
    // The handler captures `reported` by reference, so it is cleared below before the vector goes
    // out of scope.
    Application->OnException = [&](TObject*, const std::exception& e) { reported.push_back(e.what()); };
    Target->Log.clear();
    Target->Raise = true;
    // The exception thrown in Drop is handed to OnException, and DoDragDrop still returns a cancel
    // with no effect.
    EXPECT_EQ(DragTo(text, 40, 50, effect), DRAGDROP_S_CANCEL);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(reported, std::vector<std::string>{"the target failed"});
    Application->OnException = nullptr;
}

TEST_F(DragDropTest, RegistrationIsOncePerWindow)
{
    EXPECT_EQ(RegisterDragDrop(To, std::make_shared<TTarget>()), DRAGDROP_E_ALREADYREGISTERED);
    EXPECT_EQ(RevokeDragDrop(To), S_OK);
    EXPECT_EQ(RevokeDragDrop(To), DRAGDROP_E_NOTREGISTERED);
    uint32_t effect = 99;
    auto text = std::make_shared<TestHarness::TFixedDataObject>(TestHarness::TDataBlocks{{CF_TEXT, "t"}});
    // After revoking, the panel is no longer a target: the drag cancels and the fixture's TTarget
    // hears nothing.
    EXPECT_EQ(DragTo(text, 40, 50, effect), DRAGDROP_S_CANCEL);
    EXPECT_EQ(Target->Log, "");
}
