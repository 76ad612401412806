#pragma once
// VAzaZezuZovaZovu: the history of cell-text changes of one grid, undone and redone one change at a time or a
// bracketed sequence (a paste, a cut) at once. Each entry's own cell is written back, a cell a merged block covers
// too (SetOwnCellText); changes made through SetCellEx register at the base cell they write. The grid links it
// through its UndoRedo property and never owns it, and tells it when its cells take other indexes (CellsMoved), so
// an entry is never written into another row's or column's cell; when its cells are replaced as a whole (a document
// loaded, every cell cleared) it resets the history, which could only write the old document's texts.
#include "platform/graphics/Types.h"
#include "platform/rtl/Classes.h"

#include <functional>
#include <string>
#include <vector>

class TBaseGrid;

// One history entry: a change of one cell, or a marker (column and row -1) that opens or closes a sequence.
class TUndoRedoItem {
public:
    const std::string& Value() const { return FValue; }
    void SetValue(const std::string& value) { FValue = value; }
    const std::string& OrigValue() const { return FOrigValue; }
    void SetOrigValue(const std::string& value) { FOrigValue = value; }
    int Col() const { return FCol; }
    void SetCol(int value) { FCol = value; }
    int Row() const { return FRow; }
    void SetRow(int value) { FRow = value; }
    bool SequenceStart() const { return FSequenceStart; }
    void SetSequenceStart(bool value) { FSequenceStart = value; }
    bool SequenceStop() const { return FSequenceStop; }
    void SetSequenceStop(bool value) { FSequenceStop = value; }
    bool IsMarker() const { return FSequenceStart || FSequenceStop; }

private:
    int FRow = -1;
    int FCol = -1;
    std::string FValue;
    std::string FOrigValue;
    bool FSequenceStart = false;
    bool FSequenceStop = false;
};

// The entries, oldest first.
class TUndoRedoCollection {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TUndoRedoItem& Items(int index) const { return FItems.at(index); }
    TUndoRedoItem& Items(int index) { return FItems.at(index); }
    TUndoRedoItem& Add() { return FItems.emplace_back(); }
    void Delete(int index, int count = 1) { FItems.erase(FItems.begin() + index, FItems.begin() + index + count); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TUndoRedoItem> FItems;
};

using VAzaZezuZovaZovuEvent = std::function<void(TObject* Sender, TBaseGrid* Grid, int Col, int Row,
                                                 const std::string& OrigValue, const std::string& NewValue)>;

class VAzaZezuZovaZovu : public TComponent {
public:
    explicit VAzaZezuZovaZovu(TComponent* AOwner) : TComponent(AOwner) {}
    ~VAzaZezuZovaZovu() override;
    std::string ClassName() const override { return "VAzaZezuZovaZovu"; }

    // A change made after an undo replaces the undone entries: they can no longer be redone.
    virtual void RegisterChange(int ACol, int ARow, const std::string& OldValue, const std::string& NewValue);
    virtual void StartSequence();
    virtual void StopSequence();
    void Undo();
    void Redo();
    void Reset();
    // The grid's cells took other indexes (rows or columns inserted, removed, moved, sorted, hidden or shown):
    // Moved answers a cell's new place, a negative column or row for a cell no longer in the grid. Every entry
    // follows its cell; when one's cell has gone, the whole history is cleared, as nothing could undo it.
    void CellsMoved(const std::function<TPoint(TPoint)>& Moved);
    bool CanUndo() const { return FLevel > 0; }
    bool CanRedo() const { return FLevel < FItems.Count(); }

    // Entries 0 .. Level - 1 are in effect, the ones after them undone. Never below 0.
    int Level() const { return FLevel; }
    const TUndoRedoCollection& Items() const { return FItems; }
    TBaseGrid* Grid() const { return FGrid; }
    void SetGrid(TBaseGrid* value);
    // The history limit in entries; 0 or less is none. Whole sequences are dropped from the front.
    int MaxLevel() const { return FMaxLevel; }
    void SetMaxLevel(int value) { FMaxLevel = value; }

    VAzaZezuZovaZovuEvent OnUndo;
    VAzaZezuZovaZovuEvent OnRedo;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // Drops the undone entries, then old ones while the limit needs room for one more.
    void MakeRoom();
    // How many entries the oldest unit of history holds (a change, or a closed sequence with its markers);
    // 0 for a sequence still open.
    int OldestUnitSize() const;
    void Append(int ACol, int ARow, const std::string& OldValue, const std::string& NewValue, bool start, bool stop);
    // Writes one entry's text into its cell, after the event, and makes that cell current.
    void WriteEntry(const TUndoRedoItem& item, const std::string& text, const VAzaZezuZovaZovuEvent& event);
    void UndoEntry(const TUndoRedoItem& item);
    void RedoEntry(const TUndoRedoItem& item);

    TUndoRedoCollection FItems;
    TBaseGrid* FGrid = nullptr;
    int FLevel = 0;
    int FMaxLevel = 0;
};

// One undo step for the cell changes made during its lifetime: a start marker when it opens, a stop marker when it
// closes. A step opened while another of the same undo object is open joins that one, so a paste made inside a
// fill is undone with the fill. Without an undo object nothing is recorded.
class TUndoStep {
public:
    explicit TUndoStep(VAzaZezuZovaZovu* undo);
    ~TUndoStep();
    TUndoStep(const TUndoStep&) = delete;
    TUndoStep& operator=(const TUndoStep&) = delete;

private:
    VAzaZezuZovaZovu* FUndo = nullptr;  // set only for the outermost step
};
