// VAzaZezuZovaZovu: registering, trimming, undoing and redoing cell changes.
#include "grid/base/UndoRedo.h"

#include "grid/base/BaseGrid.h"
#include "grid/base/CellWrite.h"

#include <algorithm>

VAzaZezuZovaZovu::~VAzaZezuZovaZovu() = default;

void VAzaZezuZovaZovu::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == TOperation::opRemove && AComponent == FGrid) FGrid = nullptr;
    TComponent::Notification(AComponent, Operation);
}

void VAzaZezuZovaZovu::SetGrid(TBaseGrid* value)
{
    if (FGrid == value) return;
    if (FGrid) FGrid->RemoveFreeNotification(this);
    FGrid = value;
    if (FGrid) FGrid->FreeNotification(this);
}

// ============================================================================ Recording

int VAzaZezuZovaZovu::OldestUnitSize() const
{
    if (FItems.Count() == 0) return 0;
    if (!FItems.Items(0).SequenceStart()) return 1;
    for (int i = 1; i < FItems.Count(); ++i)
        if (FItems.Items(i).SequenceStop()) return i + 1;
    return 0;
}

void VAzaZezuZovaZovu::MakeRoom()
{
    // Undone entries describe a state the grid has left; redoing them after another change would make one up.
    if (FLevel < FItems.Count()) FItems.Delete(FLevel, FItems.Count() - FLevel);
    // A sequence goes as a whole: a stop marker without its start would undo past the beginning.
    while (FMaxLevel > 0 && FItems.Count() >= FMaxLevel) {
        const int n = OldestUnitSize();
        if (n == 0) break;
        FItems.Delete(0, n);
    }
    FLevel = FItems.Count();
}

void VAzaZezuZovaZovu::Append(int ACol, int ARow, const std::string& OldValue, const std::string& NewValue, bool start,
                              bool stop)
{
    MakeRoom();
    TUndoRedoItem& item = FItems.Add();
    item.SetCol(ACol);
    item.SetRow(ARow);
    item.SetValue(NewValue);
    item.SetOrigValue(OldValue);
    item.SetSequenceStart(start);
    item.SetSequenceStop(stop);
    FLevel = FItems.Count();
}

void VAzaZezuZovaZovu::RegisterChange(int ACol, int ARow, const std::string& OldValue, const std::string& NewValue)
{
    Append(ACol, ARow, OldValue, NewValue, false, false);
}

void VAzaZezuZovaZovu::StartSequence() { Append(-1, -1, "", "", true, false); }

void VAzaZezuZovaZovu::StopSequence() { Append(-1, -1, "", "", false, true); }

namespace {

// The undo objects with a step open (GUI thread only).
std::vector<VAzaZezuZovaZovu*> gOpenSteps;

}  // namespace

TUndoStep::TUndoStep(VAzaZezuZovaZovu* undo)
{
    if (!undo || std::find(gOpenSteps.begin(), gOpenSteps.end(), undo) != gOpenSteps.end()) return;
    FUndo = undo;
    gOpenSteps.push_back(undo);
    undo->StartSequence();
}

TUndoStep::~TUndoStep()
{
    if (!FUndo) return;
    gOpenSteps.erase(std::find(gOpenSteps.begin(), gOpenSteps.end(), FUndo));
    FUndo->StopSequence();
}

void VAzaZezuZovaZovu::Reset()
{
    FItems.Clear();
    FLevel = 0;
}

void VAzaZezuZovaZovu::CellsMoved(const std::function<TPoint(TPoint)>& Moved)
{
    for (int i = 0; i < FItems.Count(); ++i) {
        TUndoRedoItem& item = FItems.Items(i);
        if (item.IsMarker()) continue;
        const TPoint to = Moved(TPoint{item.Col(), item.Row()});
        // Undone or not, an entry whose cell has gone would write into another cell.
        if (to.X < 0 || to.Y < 0) {
            Reset();
            return;
        }
        item.SetCol(to.X);
        item.SetRow(to.Y);
    }
}

// ============================================================================ Undo and redo

void VAzaZezuZovaZovu::WriteEntry(const TUndoRedoItem& item, const std::string& text,
                                   const VAzaZezuZovaZovuEvent& event)
{
    if (item.IsMarker()) return;
    // The event names the cell written and the text the write replaces there.
    if (event) event(this, FGrid, item.Col(), item.Row(), OwnCellText(*FGrid, item.Col(), item.Row()), text);
    SetOwnCellText(*FGrid, item.Col(), item.Row(), text);
    FGrid->SetCol(FGrid->DisplColIndex(item.Col()));
    FGrid->SetRow(item.Row());
}

void VAzaZezuZovaZovu::UndoEntry(const TUndoRedoItem& item) { WriteEntry(item, item.OrigValue(), OnUndo); }

void VAzaZezuZovaZovu::RedoEntry(const TUndoRedoItem& item) { WriteEntry(item, item.Value(), OnRedo); }

void VAzaZezuZovaZovu::Undo()
{
    if (!FGrid || FLevel <= 0 || FLevel > FItems.Count()) return;
    int i = FLevel - 1;
    // Copies: a handler may register changes while it runs.
    const TUndoRedoItem last = FItems.Items(i);
    if (last.SequenceStop()) {
        // Newest first, back to the start marker, which is undone with them; a sequence whose start has gone
        // stops at the beginning of the history.
        for (--i; i >= 0 && i < FItems.Count() && !FItems.Items(i).SequenceStart(); --i) {
            const TUndoRedoItem item = FItems.Items(i);
            UndoEntry(item);
        }
        FLevel = std::clamp(i, 0, FItems.Count());
        FGrid->Invalidate();
    } else if (last.SequenceStart()) {
        // The start of a sequence never closed: nothing to write.
        FLevel = i;
    } else {
        UndoEntry(last);
        FGrid->RepaintCell(FGrid->Col(), last.Row());
        FLevel = std::min(i, FItems.Count());
    }
}

void VAzaZezuZovaZovu::Redo()
{
    if (!FGrid || FLevel < 0 || FLevel >= FItems.Count()) return;
    int i = FLevel;
    const TUndoRedoItem first = FItems.Items(i);
    if (first.SequenceStart()) {
        // Oldest first, up to and with the stop marker; a sequence never closed is redone to the end.
        for (++i; i < FItems.Count() && !FItems.Items(i).SequenceStop(); ++i) {
            const TUndoRedoItem item = FItems.Items(i);
            RedoEntry(item);
        }
        FLevel = std::min(i + 1, FItems.Count());
        FGrid->Invalidate();
    } else {
        RedoEntry(first);
        FLevel = std::min(i + 1, FItems.Count());
    }
}
