// TZozIvorovOdor's size: the stretched column, the window's size changes, column and row sizing, and following
// the owner form's size.
// Tests: tests/grid/view/ZozIvorovOdor_ScrollSizeTest.cpp, _FixedSizingTest.cpp, _SizeWhileTypingTest.cpp,
// _ScaleTest.cpp.
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/SearchPanel.h"

#include "platform/rtl/FlagGuard.h"
#include "platform/ui/Forms.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// The grids that follow one form's size, oldest first, and the resize handler the form had before them. The
// form's handler runs the chain; a grid leaves it when it goes, in any order, and the last one out gives the form
// its own handler back.
struct TResizeChain {
    TNotifyEvent Original;
    std::vector<TZozIvorovOdor*> Grids;
};

std::map<TForm*, TResizeChain>& ResizeChains()
{
    static std::map<TForm*, TResizeChain> chains;
    return chains;
}

// Newest grid first, each around the ones created before it, the form's own handler innermost.
void RunResizeChain(TForm* form, TObject* Sender, size_t index)
{
    auto it = ResizeChains().find(form);
    if (it == ResizeChains().end()) return;
    if (index == 0) {
        if (!it->second.Original) return;
        // The form's own handler may fail; the grids still follow the form.
        try {
            it->second.Original(Sender);
        } catch (const std::exception&) {
        }
        return;
    }
    TZozIvorovOdor* grid = it->second.Grids[index - 1];
    grid->OwnerFormResize(Sender, [&] { RunResizeChain(form, Sender, index - 1); });
}

}  // namespace

// ---- Stretched column

void TZozIvorovOdor::StretchColumn(int ACol)
{
    if (HasState(csLoading) || HasState(csDestroying)) return;
    if (ACol == -1) ACol = ColCount() - 1;
    if (ACol >= ColCount() || ACol < -1) throw Exception("Stretch column index out of range");
    if (ColCount() == 0 || !FColumnSize->Stretch() || FIsColChanging) return;
    const TFlagGuard changing(FIsColChanging);
    FColchgFlg = false;
    const int client = ClientWidth();
    if (ColCount() == 1) {
        SetColWidths(ACol, client);
    } else {
        int others = 0;
        for (int c = 0; c < ColCount(); ++c)
            if (c != ACol) others += ColWidths(c);
        if (others < client)
            SetColWidths(ACol, client - others - 1);
        else if (LeftCol() == FixedCols())
            SetColWidths(ACol, DefaultColWidth());
    }
    FColchgFlg = true;
}

void TZozIvorovOdor::StretchRightColumn() { StretchColumn(ColCount() - 1); }

// The stretch the grid's own size changes ask for: a stretch column outside the grid is ignored there rather than
// raised out of a resize.
void TZozIvorovOdor::FitStretchColumn()
{
    const int col = FColumnSize->StretchColumn();
    if (col >= ColCount() || col < -1) return;
    StretchColumn(col);
}

void TZozIvorovOdor::InitOrigColSizes()
{
    FOrigColSizes->Clear();
    for (int c = 0; c < ColCount(); ++c) FOrigColSizes->Add(ColWidths(c));
    FOldSize = Width();
}

void TZozIvorovOdor::SyncColumnsWithWidth()
{
    if (FOldSize <= 0 || !FColumnSize->SynchWithGrid()) return;
    HideInplaceEdit();
    const double ratio = static_cast<double>(ClientWidth() + (BorderStyle() == bsSingle ? 2 : 0)) / FOldSize;
    const bool normalOnly = FColumnSize->SynchNormalCellsOnly();
    const int first = normalOnly ? FixedCols() : 0;
    const int last = normalOnly ? LastNormalCol() : ColCount() - 1;
    for (int c = first; c <= last && c < FOrigColSizes->Count(); ++c)
        SetColWidths(c, static_cast<int>((*FOrigColSizes)[c] * ratio));
}

void TZozIvorovOdor::WMSize(TMessage& m)
{
    // The search bar lays itself out again along the new bottom edge.
    if (FSearchPanel && FSearchPanel->Visible()) {
        FSearchPanel->SetHeight(TSearchPanel::BarHeight + 1);
        FSearchPanel->SetHeight(TSearchPanel::BarHeight);
        FSearchPanel->SetAlign(alBottom);
    }
    PlaceMetroScrollControls();
    SyncColumnsWithWidth();
    const TScrollStyle bars = ScrollBars();
    const bool horzBar = bars == ssBoth || bars == ssHorizontal, vertBar = bars == ssBoth || bars == ssVertical;
    bool stretched = false;
    if (FColumnSize->Stretch() && (FScrollBarAlways == saNone || FScrollBarAlways == saVert)) {
        const int col = FColumnSize->StretchColumn() == -1 ? ColCount() - 1 : FColumnSize->StretchColumn();
        int others = 0;
        for (int c = 0; c < ColCount(); ++c)
            if (c != col) others += ColWidths(c);
        const bool valid = col >= 0 && col < ColCount();
        if (valid && others < Width()) {
            FitStretchColumn();
            stretched = true;
        }
        if (FScrollBarAlways == saNone) {
            TBaseGrid::Dispatch(m);
            // A stretched grid needs the horizontal bar only when the columns are wider than the window after all.
            if (valid && horzBar && HandleAllocated())
                ShowScrollBar(Handle(), SB_HORZ, ClientWidth() < others + ColWidths(col));
            if (vertBar && HandleAllocated())
                ShowScrollBar(Handle(), SB_VERT, VisibleRowCount() < RowCount() - FixedRows());
            if (stretched) {
                if (OnGridResize) OnGridResize(this);
                return;
            }
            UpdateHScrollBar();
            UpdateVScrollBar();
            ShowBarsAsNeeded(horzBar, vertBar);
            return;
        }
    }
    TBaseGrid::Dispatch(m);
    UpdateHScrollBar();
    UpdateVScrollBar();
    if (!stretched) ShowBarsAsNeeded(horzBar, vertBar);
}

// The flat bars show while there is something to scroll; a window bar ScrollBars leaves out stays hidden.
void TZozIvorovOdor::ShowBarsAsNeeded(bool HorzBar, bool VertBar)
{
    if (FDisableSize || !HandleAllocated()) return;
    const TFlagGuard busy(FDisableSize);
    SyncFlatVScroll();
    SyncFlatHScroll();
    FlatShowScrollBar(SB_HORZ, VisibleColCount() + FixedCols() < ColCount());
    FlatShowScrollBar(SB_VERT, VisibleRowCount() + FixedRows() < RowCount());
    if (!HorzBar) ShowScrollBar(Handle(), SB_HORZ, false);
    if (!VertBar) ShowScrollBar(Handle(), SB_VERT, false);
}

void TZozIvorovOdor::ColWidthsChanged()
{
    if (FColchgFlg && FColumnSize->Stretch()) FitStretchColumn();
    TBaseGrid::ColWidthsChanged();
    FColSizeFlg = true;
    if (FColSized && FMouseActions->AllColumnSize() && FColclickedsize > 0 && FColclicked >= 0 &&
        FColclicked < ColCount()) {
        FColSized = false;
        const double ratio = static_cast<double>(ColWidths(FColclicked)) / FColclickedsize;
        for (int c = FixedCols(); c < ColCount(); ++c)
            if (c != FColclicked) SetColWidths(c, static_cast<int>(std::nearbyint(ColWidths(c) * ratio)));
        FColSized = true;
    }
    if (FColSized) {
        FColSized = false;
        const int col = FColclicked;
        if (col >= 0 && col < ColCount()) {
            if (OnEndColumnSize) OnEndColumnSize(this, col);
            int w = ColWidths(col);
            UpdateColumnSize(RealColIndex(col), w);
            if (w != ColWidths(col)) SetColWidths(col, w);
        }
        FColclicked = FRowclicked = -1;
    }
    // The footer's columns and the cells' controls line up with the new widths.
    if (HasCheckBox(RealCol(), Row())) HideEditor();
    UpdateFooter();
    PlaceOpenEditor();
    CellControlsUpdate(false);
    // A stretch changes the rows' share of the window too.
    if (FColumnSize->Stretch() && FScrollProportional) UpdateVScrollBar();
}

void TZozIvorovOdor::RowHeightsChanged()
{
    TBaseGrid::RowHeightsChanged();
    if (FRowsized && FMouseActions->AllRowSize() && FRowclickedsize > 0 && FRowclicked >= 0 &&
        FRowclicked < RowCount()) {
        FRowsized = false;
        const double ratio = static_cast<double>(RowHeights(FRowclicked)) / FRowclickedsize;
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (r != FRowclicked) SetRowHeights(r, static_cast<int>(std::nearbyint(RowHeights(r) * ratio)));
        FRowsized = true;
    }
    if (FRowsized) {
        FRowsized = false;
        if (OnEndRowSize) OnEndRowSize(this, FRowclicked);
        FColclicked = FRowclicked = -1;
    }
    PlaceOpenEditor();
}

void TZozIvorovOdor::UpdateColumnSize(int ACol, int& AWidth)
{
    if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

void TZozIvorovOdor::UpdateAutoColumnSize(int ACol, int& AWidth)
{
    if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

// ---- Following the owner form

void TZozIvorovOdor::FollowOwnerForm()
{
    auto* form = dynamic_cast<TForm*>(Owner());
    if (!form || HasState(csDesigning)) return;
    TResizeChain& chain = ResizeChains()[form];
    if (chain.Grids.empty()) {
        chain.Original = form->OnResize;
        form->OnResize = [form](TObject* Sender) {
            auto it = ResizeChains().find(form);
            if (it != ResizeChains().end()) RunResizeChain(form, Sender, it->second.Grids.size());
        };
    }
    chain.Grids.push_back(this);
    FPrevSizeX = form->Width();
    FPrevSizeY = form->Height();
}

void TZozIvorovOdor::LeaveOwnerForm()
{
    // A form that frees its grids is no TForm any more by then: its chain is found by address and dropped
    // without touching the form, so that a new form at that address starts a chain of its own.
    TComponent* owner = Owner();
    auto it = std::find_if(ResizeChains().begin(), ResizeChains().end(),
                           [owner](const auto& entry) { return static_cast<TComponent*>(entry.first) == owner; });
    if (it == ResizeChains().end()) return;
    auto& grids = it->second.Grids;
    grids.erase(std::remove(grids.begin(), grids.end(), this), grids.end());
    if (grids.empty()) {
        if (auto* form = dynamic_cast<TForm*>(owner)) form->OnResize = it->second.Original;
        ResizeChains().erase(it);
    }
}

void TZozIvorovOdor::OwnerFormResize(TObject* Sender, const std::function<void()>& Previous)
{
    if (HasState(csDesigning) || HasState(csDestroying)) return;
    if (auto* form = dynamic_cast<TForm*>(Sender); form && FSizeWithForm) {
        const int w = Width() + form->Width() - FPrevSizeX;
        const int h = Height() + form->Height() - FPrevSizeY;
        if (w > 0 && h > 0) {
            SetWidth(w);
            SetHeight(h);
            FPrevSizeX = form->Width();
            FPrevSizeY = form->Height();
        }
    }
    if (Previous) Previous();
    FitStretchColumn();
}

// ---- Scaling

namespace {

// Windows' MulDiv: the product over the divisor, rounded half away from zero.
int MulDivRounded(int value, int m, int d)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * m / d));
}

}  // namespace

void TZozIvorovOdor::ChangeScale(int M, int D)
{
    TBaseGrid::ChangeScale(M, D);
    // A divisor of 0 scales nothing: the sizes would become -1.
    if (HasState(csDesigning) || M == D || D == 0) return;
    FFixedFont->SetSize(MulDivRounded(FFixedFont->Size(), M, D));
    FActiveCellFont->SetSize(MulDivRounded(FActiveCellFont->Size(), M, D));
}
