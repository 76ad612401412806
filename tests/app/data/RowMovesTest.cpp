#include "app/data/RowMoves.h"
#include "app/data/TableFile.h"

#include "TableTestUtil.h"

#include <gtest/gtest.h>
#include <utility>

// The moves must say where Del_Row and Ins_Row put each row, so that register lists kept by
// position land where their frame went; rows the save does not keep lose their lists.
TEST(RowMoves, FollowWhatDelRowAndInsRowDoToTheTable)
{
    const struct {
        const char* name;
        std::vector<std::pair<char, int>> ops;  // 'd' delete, 'i' insert, 0-based row
        int keep = -1;                          // rows the save keeps, -1 when it keeps all
    } cases[] = {
        {"delete in the middle", {{'d', 2}}},
        {"insert at the top of a full table", {{'i', 0}}},
        {"insert at the last row", {{'i', 5}}},
        {"delete the last row", {{'d', 5}}},
        {"mixed", {{'i', 1}, {'d', 3}, {'i', 0}, {'d', 0}, {'i', 4}, {'d', 2}}},
        {"an inserted row left empty ends the saved table", {{'i', 2}}, 2},
        {"no moves, rows past the key dropped", {}, 4},
        {"delete, then the first row emptied", {{'d', 1}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCellTable t = Empty_Table(6, 2);
        for (int r = 0; r < 6; ++r) t[r][1] = "frame" + std::to_string(r);
        std::vector<std::string> lists = {"list0", "list1", "list2", "list3", "list4", "list5"};
        TRowMoves moves(6);
        for (const auto& [op, row] : c.ops) {
            if (op == 'd') {
                Del_Row(t, row);
                moves.Delete(row);
            } else {
                Ins_Row(t, row);
                moves.Insert(row);
            }
        }
        if (c.keep >= 0) {
            moves.Keep(c.keep);
            for (int r = c.keep; r < 6; ++r) t[r][1] = "";  // what the save leaves out
        }
        moves.Apply(lists);
        if (c.keep >= 0) {
            EXPECT_LE(lists.size(), static_cast<size_t>(c.keep));
        }
        for (int old = 0; old < 6; ++old) {
            const int now = moves.New_Position(old);
            int inTable = -1;
            for (int r = 0; r < 6; ++r)
                if (t[r][1] == "frame" + std::to_string(old)) inTable = r;
            EXPECT_EQ(now, inTable) << "frame " << old << "\n" << tabletest::Dump(t, 6);
            if (now >= 0) {
                EXPECT_EQ(lists[now], "list" + std::to_string(old));
            }
        }
        // Rows that hold no frame now hold no list.
        for (size_t r = 0; r < lists.size(); ++r)
            if (t[r][1].empty()) {
                EXPECT_EQ(lists[r], "") << "row " << r;
            }
    }
}

TEST(RowMoves, ShortListsAndRowsOutsideTheTable)
{
    TRowMoves moves(16);
    moves.Insert(5);   // past the two lists held: nothing to move
    moves.Delete(20);  // outside the table: ignored
    std::vector<int> lists = {1, 2};
    moves.Apply(lists);
    EXPECT_EQ(lists, (std::vector<int>{1, 2}));
    EXPECT_EQ(moves.New_Position(1), 1);
    EXPECT_EQ(moves.New_Position(7), 8);
    EXPECT_EQ(moves.New_Position(16), -1);
    EXPECT_EQ(moves.New_Position(-1), -1);
}
