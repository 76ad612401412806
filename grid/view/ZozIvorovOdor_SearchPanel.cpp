// TZozIvorovOdor and its search footer: the settings applied to the panel, the panel's searches, and the
// accelerators of its buttons.
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/SearchPanel.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Messages.h"

namespace {

// A colour change of the edit shows at once: the edit is widened by one pixel and narrowed again.
void SetEditColor(TRetEdit* edit, TColor colour)
{
    edit->SetColor(colour);
    edit->SetWidth(edit->Width() + 1);
    edit->SetWidth(edit->Width() - 1);
}

// Highlights the text in the grid, or in the search column when one is set; or takes the highlights away.
void SetHighlight(TZozIvorovOdor& grid, int column, bool on, bool matchCase, const std::string& text)
{
    // Column -1 means the whole grid.
    if (on && column == -1)
        grid.HilightInGrid(false, matchCase, text);
    else if (on)
        grid.HilightInCol(false, matchCase, column, text);
    else if (column == -1)
        grid.UnHilightInGrid(false);
    else
        grid.UnHilightInCol(false, column);
}

}  // namespace

void TZozIvorovOdor::UpdateSearchPanel()
{
    // The settings report changes while the grid is still being made: then there is nothing to apply to yet.
    if (!FSearchPanel || !FControlLook || HasState(csLoading)) return;
    TSearchPanel* p = FSearchPanel;
    const TSearchFooter* f = FSearchFooter.get();
    // Old highlights are removed when the highlight button is down while the panel shows but the
    // footer is hidden, or when AlwaysHighLight is set.
    if ((p->HiliteButton()->Down() && p->Visible() && !f->Visible()) || f->AlwaysHighLight()) UnHilightInGrid(false);

    p->SetColor(f->Color());
    p->SetColorTo(f->ColorTo());
    p->FindNextCaption = f->FindNextCaption();
    p->FindPrevCaption = f->FindPrevCaption();
    p->MatchCaseCaption = f->MatchCaseCaption();
    p->HighLightCaption = f->HighLightCaption();
    p->HintFindNext = f->HintFindNext();
    p->HintFindPrev = f->HintFindPrev();
    p->HintClose = f->HintClose();
    p->HintHighlight = f->HintHighlight();
    p->Font()->Assign(f->Font());

    TVexGridButton* buttons[] = {p->ForwardButton(), p->BackwardButton(), p->HiliteButton()};
    for (TVexGridButton* b : buttons) {
        // Each button takes the flat, themed or classic look of ControlStyle.
        switch (FControlLook->ControlStyle()) {
        case TControlLook::csFlat: b->SetFlat(true); break;
        case TControlLook::csWinXP:
        case TControlLook::csTheme:
            if (!AutoThemeAdapt()) {
                b->SetAutoXPStyle(true);
                b->SetFlat(false);
            }
            break;
        case TControlLook::csClassic:
            b->SetAutoXPStyle(false);
            b->SetFlat(false);
            break;
        default: break;
        }
        // AutoThemeAdapt overrides the style and makes every button flat.
        if (AutoThemeAdapt()) {
            b->SetAutoThemeAdapt(true);
            b->SetFlat(true);
        }
    }
    p->HiliteButton()->SetVisible(f->ShowHighLight());
    p->ExitButton()->SetVisible(f->ShowClose());
    p->MatchCase()->SetVisible(f->ShowMatchCase());
    p->MatchCase()->SetTransparent(true);
    p->BackwardButton()->SetVisible(f->ShowFindPrev());
    p->ForwardButton()->SetVisible(f->ShowFindNext());
    // The layout runs after the visibility changes so the controls are placed around the visible
    // buttons only.
    p->LayoutControls();

    // The focus is checked before the panel is hidden, while the active control can still be
    // inside it.
    const bool hadFocus = Screen && p->ContainsControl(Screen->ActiveControl());
    if (f->Visible()) {
        // The bar sits at the bottom of the grid's full height.
        p->SetHeight(TSearchPanel::BarHeight);
        p->SetTop(Height() - TSearchPanel::BarHeight);
        p->SetVisible(true);
        // Scrolled to the end, the last row moves up from under the bar.
        if (TopRow() + VisibleRowCount() >= RowCount() - 1) ScrollLastRowAboveFooter();
    } else {
        p->SetVisible(false);
        p->SetHeight(0);
        // The focus in the bar that goes comes back to the grid.
        if (hadFocus && CanFocus()) SetFocus();
    }
}

// ---- The panel's handlers

void TZozIvorovOdor::SearchPanelEditChange(TObject*)
{
    TSearchPanel* p = FSearchPanel;
    const std::string text = p->EditControl()->Text();
    bool defaultSearch = true;
    if (OnSearchEditChange) OnSearchEditChange(this, text, defaultSearch);
    // The handler can cancel the search, and without AutoSearch typing does not search.
    if (!defaultSearch || !FSearchFooter->AutoSearch()) return;

    const bool highlight = p->HiliteButton()->Down() || FSearchFooter->AlwaysHighLight();
    const bool matchCase = p->MatchCase()->Checked();
    const int column = FSearchFooter->SearchColumn();
    TFindParams params{fnAutoGoto};
    if (p->HiliteButton()->Down()) params.Include(fnIgnoreHTMLTags);
    if (matchCase) params.Include(fnMatchCase);
    if (FSearchFooter->SearchActiveColumnOnly()) params.Include(fnFindInCurrentCol);
    if (FSearchFooter->SearchMatchStart()) params.Include(fnMatchStart);
    if (FSearchFooter->SearchFixedCells()) params.Include(fnIncludeFixed);
    if (FSearchFooter->SearchHiddenRows()) params.Include(fnIncludeHiddenRows);
    if (FSearchFooter->SearchDirection() == sdLeftRight) params.Include(fnDirectionLeftRight);
    // Only a column inside the grid restricts the search; -1 or an out-of-range value searches
    // everywhere.
    if (column >= 0 && column < ColCount()) {
        FFindCol = column;
        params.Include(fnFindInPresetCol);
    }
    FFindParams = params;

    // Highlights of the earlier text go before the new search.
    if (highlight) SetHighlight(*this, column, false, matchCase, text);
    // Empty text resets the edit colour and searches nothing.
    if (text.empty()) {
        SetEditColor(p->EditControl(), clWindow);
        if (p->HiliteButton()->Down()) UnHilightInGrid(false);
        return;
    }
    // {-1, -1} starts from the beginning; X below 0 means nothing was found, and the action is
    // reported either way.
    SearchCell = Find(TPoint{-1, -1}, text, params);
    SearchFooterAction(text, SearchCell.X, SearchCell.Y, saFindFirst);
    if (SearchCell.X < 0) {
        SetEditColor(p->EditControl(), clRed);
        return;
    }
    SetEditColor(p->EditControl(), clWindow);
    ScrollInView(SearchCell.X, SearchCell.Y);
    if (highlight) SetHighlight(*this, column, true, matchCase, text);
}

void TZozIvorovOdor::SearchPanelStep(bool Backward)
{
    TSearchPanel* p = FSearchPanel;
    const std::string text = p->EditControl()->Text();
    // With AutoSearch the edit already searched, so LastSearch is only tracked here for manual
    // searches.
    if (!FSearchFooter->AutoSearch()) {
        // A changed text searches from the beginning again.
        if (text != FSearchFooter->LastSearch()) SearchCell = TPoint{-1, -1};
        FSearchFooter->SetLastSearch(text);
    }
    TFindParams params{fnAutoGoto};
    if (Backward) params.Include(fnBackward);
    if (p->HiliteButton()->Down()) params.Include(fnIgnoreHTMLTags);
    if (p->MatchCase()->Checked()) params.Include(fnMatchCase);
    if (FSearchFooter->SearchActiveColumnOnly()) params.Include(fnFindInCurrentCol);
    if (FSearchFooter->SearchMatchStart()) params.Include(fnMatchStart);
    // Left-to-right order is used only when searching forward.
    if (!Backward && FSearchFooter->SearchDirection() == sdLeftRight) params.Include(fnDirectionLeftRight);
    const int column = FSearchFooter->SearchColumn();
    if (column >= 0 && column < ColCount()) {
        FFindCol = column;
        params.Include(fnFindInPresetCol);
    }
    // The search goes on from the last cell found.
    SearchCell = Find(SearchCell, text, params);
    // Nothing more to find shows as typing a text that is nowhere does.
    SetEditColor(p->EditControl(), SearchCell.X < 0 ? clRed : clWindow);

    // The found row stays clear of the floating footer.
    auto clearOfFooter = [this] {
        const int f = FFloatingFooter->Visible() ? 1 : 0;
        // With the footer shown (f = 1), 20 visible rows and TopRow 10, a row past 27 moves the
        // top down by two, provided enough rows remain.
        if (Row() > TopRow() + VisibleRowCount() - 2 - f && f + VisibleRowCount() + FixedRows() < RowCount())
            SetTopRow(std::min(TopRow() + 2, RowCount() - 1));
    };
    // Backward steps adjust before scrolling the found cell into view, forward steps after it.
    if (Backward) clearOfFooter();
    if (SearchCell.X >= 0) ScrollInView(SearchCell.X, SearchCell.Y);
    if (!Backward) clearOfFooter();
    SearchFooterAction(text, SearchCell.X, SearchCell.Y, Backward ? saFindPrevious : saFindNext);
    p->Invalidate();
}

void TZozIvorovOdor::SearchPanelForwardClick(TObject*) { SearchPanelStep(false); }

void TZozIvorovOdor::SearchPanelBackwardClick(TObject*) { SearchPanelStep(true); }

void TZozIvorovOdor::SearchPanelExitClick(TObject*)
{
    if (OnSearchFooterClose) OnSearchFooterClose(this);
    FSearchFooter->SetVisible(false);
}

void TZozIvorovOdor::SearchPanelHighlightClick(TObject*)
{
    TSearchPanel* p = FSearchPanel;
    SetHighlight(*this, FSearchFooter->SearchColumn(), p->HiliteButton()->Down(), p->MatchCase()->Checked(),
                 p->EditControl()->Text());
}

void TZozIvorovOdor::SearchPanelMatchCaseClick(TObject*)
{
    // The highlights shown follow the case rule just ticked: those of the old rule go first.
    TSearchPanel* p = FSearchPanel;
    // Only shown highlights are redone.
    if (!p->HiliteButton()->Down() && !FSearchFooter->AlwaysHighLight()) return;
    const int column = FSearchFooter->SearchColumn();
    const std::string text = p->EditControl()->Text();
    // Removal ignores the case rule; new highlights follow the box just changed.
    SetHighlight(*this, column, false, false, text);
    if (!text.empty()) SetHighlight(*this, column, true, p->MatchCase()->Checked(), text);
}

void TZozIvorovOdor::CMDialogChar(TMessage& m)
{
    // 0 leaves the key to others; 1 below marks it handled by a button.
    m.Result = 0;
    if (!FSearchFooter->Visible() || !FSearchPanel) return;
    const char32_t key = static_cast<char32_t>(m.WParam);
    const struct {
        TVexGridButton* button;
        void (TZozIvorovOdor::*click)(TObject*);
    } buttons[] = {{FSearchPanel->ForwardButton(), &TZozIvorovOdor::SearchPanelForwardClick},
                   {FSearchPanel->BackwardButton(), &TZozIvorovOdor::SearchPanelBackwardClick},
                   {FSearchPanel->HiliteButton(), &TZozIvorovOdor::SearchPanelHighlightClick}};
    for (const auto& b : buttons) {
        // Hidden or disabled buttons are skipped, and the first button whose caption holds the key
        // wins.
        if (!IsAccel(key, b.button->Caption()) || !b.button->Visible() || !b.button->Enabled()) continue;
        // The highlight button toggles as a click on it would.
        if (b.button == FSearchPanel->HiliteButton()) b.button->SetDown(!b.button->Down());
        (this->*b.click)(b.button);
        m.Result = 1;
        return;
    }
}
