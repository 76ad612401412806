// TZozIvorovOdor's balloon tooltips: the window's life with Balloon.Enable, and what it shows for a cell.
// Tests: tests/grid/view/ZozIvorovOdor_SearchPanelTest.cpp.
#include "grid/base/MarkupUtils.h"
#include "grid/base/TextConversions.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/RtfText.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/BalloonWindow.h"
#include "platform/ui/HintWindow.h"

void TZozIvorovOdor::BalloonInit()
{
    if (FBalloon->Init()) return;
    FBalloon->SetInit(true);
    // The grid owns the window; as its owner's popup it belongs to the grid's window.
    FHToolTip = new TBalloonWindow(this);
    FHToolTip->OnTipRequest = [this](TPoint pos, std::string& title, std::string& text, int& icon) {
        TPoint cell;
        return BalloonFor(pos, cell, title, text, icon);
    };
    FHToolTip->SetDelays(FBalloon->InitialDelay(), FBalloon->ReshowDelay(), FBalloon->AutoHideDelay());
    FHToolTip->SetTransparency(FBalloon->Transparency());
}

void TZozIvorovOdor::BalloonDone()
{
    // The window goes whenever there is one: Enable may just have been switched off.
    delete FHToolTip;
    FHToolTip = nullptr;
    FLastBalloonPos = TPoint(-1, -1);
    FBalloon->SetInit(false);
}

void TZozIvorovOdor::BalloonEnableChanged(TObject*)
{
    if (HasState(csLoading)) return;
    if (FBalloon->Enable())
        BalloonInit();
    else
        BalloonDone();
}

bool TZozIvorovOdor::BalloonFor(TPoint ClientPos, TPoint& Cell, std::string& Title, std::string& Text, int& Icon)
{
    if (!FBalloon->Enable()) return false;
    // A border being dragged shows its size, not a cell's text.
    if (BorderDragged()) return false;
    int col = -1, row = -1;
    MouseToCell(ClientPos.X, ClientPos.Y, col, row);
    const bool valid = col >= 0 && row >= 0;
    std::string text;
    if (valid) {
        const TPoint base = BaseCell(RealColIndex(col), row);
        Cell = base;
        text = GetCellEx(base.X, base.Y);
        switch (DetectTextKind(text, EnableHTML())) {
        case tkMarkup: text = StripMarkupTags(text); break;
        case tkRichText: text = RtfPlainText(text); break;
        case tkWideText: text = DecodeWideText(text); break;
        default: break;
        }
    }
    Text = BalloonTipText(text);
    Title = "";
    Icon = biInfo;
    if (valid && ShownHintWindow() && FLastHintPos == Cell) {
        // The cell's comment hint shows where the balloon would: it is not covered by the cell's text again.
        std::string comment;
        if (IsComment(Cell.X, Cell.Y, comment)) return false;
    }
    if (valid) {
        std::string title = Title, cellText = Text;
        TBalloonIcon icon = biInfo;
        if (IsBalloon(Cell.X, Cell.Y, title, cellText, icon)) {
            Title = title;
            Text = BalloonTipText(cellText);
            Icon = icon;
        }
        if (OnCellBalloon) OnCellBalloon(this, Cell.X, Cell.Y, Title, Text, Icon);
    }
    FLastBalloonPos = valid ? Cell : TPoint(-1, -1);
    Title = BalloonTipTitle(Title);
    if (FHToolTip) FHToolTip->SetColors(FBalloon->TextColor(), FBalloon->BackgroundColor());
    return true;
}

void TZozIvorovOdor::BalloonMouseMove(int X, int Y)
{
    if (!FHToolTip) return;
    if (X < 0) {
        FLastBalloonPos = TPoint(-1, -1);
        FHToolTip->MouseAt(TPoint(-1, -1), TPoint(-1, -1));
        return;
    }
    // A balloon that shows goes once the mouse leaves its cell.
    int col = -1, row = -1;
    MouseToCell(X, Y, col, row);
    const TPoint base = col >= 0 && row >= 0 ? BaseCell(RealColIndex(col), row) : TPoint(-1, -1);
    if (FLastBalloonPos.X >= 0 && !(base == FLastBalloonPos)) {
        FHToolTip->Pop();
        FLastBalloonPos = TPoint(-1, -1);
    }
    FHToolTip->MouseAt(TPoint(X, Y), ClientToScreen(TPoint(X, Y)));
}

bool TZozIvorovOdor::BorderDragged()
{
    const TGridState state = GridState();
    return state == gsColSizing || state == gsRowSizing || state == gsColMoving || state == gsRowMoving ||
           FSizingFixed || FSizingFixedR;
}
