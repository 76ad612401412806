#pragma once
// The row deletions and insertions a frame or PDO editor made since it loaded its file. The register
// lists of the definition dialogs belong to frames by position, so they follow these moves when the
// editor saves, and stay with their own frame. The editor records each Del_Row and Ins_Row here and,
// once its own file is saved, hands the moves to Follow_Frame_Moves or Follow_PDO_Moves; every
// showing starts with none.
#include <cstddef>
#include <vector>

class TRowMoves {
public:
    // `capacity`: the number of table rows; an insertion pushes the last one out.
    explicit TRowMoves(int capacity) : FCapacity(capacity) {}

    void Delete(int pos);  // as Del_Row at 0-based row `pos`
    void Insert(int pos);  // as Ins_Row at 0-based row `pos`
    // The save writes the first `count` rows only (the table's extent): every row from there on goes, those
    // a file held past the table included, so their lists cannot pass to frames typed there later.
    void Keep(int count);
    bool Empty() const { return FMoves.empty() && FKept < 0; }
    void Clear()
    {
        FMoves.clear();
        FKept = -1;
    }
    int Capacity() const { return FCapacity; }
    // Whether rows past the table (file rows the table could not hold) go: only when the save keeps a count.
    bool Drops_Past_Table() const { return FKept >= 0; }

    // Where the row that stood at `oldPos` stands now; -1 when it was deleted, pushed out or not kept.
    int New_Position(int oldPos) const;

    // Applies the moves to items held by position: an insertion adds an empty item, a deletion
    // removes one, and nothing passes the capacity.
    template <class T>
    void Apply(std::vector<T>& items) const
    {
        for (const TMove& m : FMoves) {
            if (m.Insert) {
                if (m.Pos > static_cast<int>(items.size())) continue;
                items.insert(items.begin() + m.Pos, T{});
                if (static_cast<int>(items.size()) > FCapacity) items.resize(static_cast<std::size_t>(FCapacity));
            } else if (m.Pos < static_cast<int>(items.size())) {
                items.erase(items.begin() + m.Pos);
            }
        }
        if (FKept >= 0 && static_cast<int>(items.size()) > FKept) items.resize(static_cast<std::size_t>(FKept));
    }

private:
    struct TMove {
        bool Insert;
        int Pos;
    };
    std::vector<TMove> FMoves;
    int FCapacity;
    int FKept = -1;  // -1: no count kept
};
