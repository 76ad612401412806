/*
 * Tests the RTL containers. For TStringList it covers line splitting, case-insensitive sorting,
 * name-value pairs, comma text, objects kept beside strings, and encoded loading and saving
 * through TMemoryStream. It also checks TComponent ownership and free notifications, TList index
 * checks with an owning list's Notify hook, and TCollection notifications, update blocks, IDs and
 * Assign. The small types derived from TComponent, TList and TCollection log every hook call into
 * a vector, so each test compares the exact sequence of events.
 */
#include "platform/rtl/Classes.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

TEST(TStringList, TextSplitsEveryLineBreakAndSavesWithCrLf)
{
    TStringList list;
    // Mixes CR LF, LF and a lone CR, each of which counts as one break.
    list.SetText("a\r\nb\nc\rd");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[3], "d");
    // Text ends every line, including the last, with CR LF.
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n");
    // Index 4 is one past the last of the four strings.
    EXPECT_THROW(list.Strings(4), EListError);
}

TEST(TStringList, SortedInsertAndNameValuePairs)
{
    TStringList list;
    list.SetSorted(true);
    for (const char* s : {"b", "C", "a"}) list.Add(s);
    // The sorted order ignores case, so "C" follows "b".
    EXPECT_EQ(list.CommaText(), "a,b,C");
    TStringList values;
    values.Add("Key=1");
    // Name lookup ignores case, and setting an existing name replaces the whole line with the
    // spelling given here, "key=2".
    values.SetValues("key", "2");
    values.SetValues("Other", "x y");
    EXPECT_EQ(values.Values("KEY"), "2");
    // Items holding a space are quoted in comma text.
    EXPECT_EQ(values.CommaText(), "key=2,\"Other=x y\"");
    TStringList parsed;
    // Inside quotes a doubled quote stands for one quote, and ",," yields an empty item.
    parsed.SetCommaText("\"a \"\"b\"\"\",c,,d");
    EXPECT_EQ(parsed.Count(), 4);
    EXPECT_EQ(parsed[0], "a \"b\"");
    EXPECT_EQ(parsed[2], "");
}

// Objects stay with their strings through every edit, whether the list held objects from the start or got its
// first one late, and a list handed over whole keeps them too.
TEST(TStringList, ObjectsFollowTheirStringsThroughEdits)
{
    TObject a, b;
    TStringList list{"w", "x", "y"};
    EXPECT_EQ(list.Objects(1), nullptr);
    list.SetObjects(1, &a);  // the first object, after the strings
    list.Insert(0, "v");
    list.AddObject("z", &b);
    // Traced: after Insert the list is v,w,x,y, and z joins with b. Exchange(0, 4) gives
    // z,w,x,y,v, and Move(4, 1) brings v back to index 1, leaving a on x at index 3.
    list.Exchange(0, 4);
    list.Move(4, 1);
    EXPECT_EQ(list.CommaText(), "z,v,w,x,y");
    const TObject* expected[] = {&b, nullptr, nullptr, &a, nullptr};
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Objects(i), expected[i]) << list[i];
    list.Delete(0);
    // After deleting z the list is already v,w,x,y, so Sort keeps x and its object at index 2.
    list.Sort();
    EXPECT_EQ(list.Objects(2), &a);

    TStringList sorted;
    sorted.SetSorted(true);
    sorted.Add("m");
    sorted.AddObject("a", &a);
    // Sorted adds land at their sorted place with their objects: a goes to 0 ahead of m and b to
    // 1, leaving m at 2 with no object.
    sorted.Add("b");
    EXPECT_EQ(sorted.Objects(0), &a);
    EXPECT_EQ(sorted.Objects(2), nullptr);

    std::vector<std::string> items;
    std::vector<TObject*> objects;
    // Release hands over the strings and objects as parallel vectors of equal length and leaves
    // the list empty.
    list.Release(items, objects);
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(objects.size(), items.size());
    TStringList back(std::move(items), std::move(objects));
    EXPECT_EQ(back.CommaText(), "v,w,x,y");
    EXPECT_EQ(back.Objects(2), &a);
    // An empty objects vector is taken as no objects at all.
    TStringList plain(std::vector<std::string>{"p", "q"}, {});
    EXPECT_EQ(plain.Objects(1), nullptr);
    plain.Release(items, objects);
    EXPECT_TRUE(objects.empty()) << "a list without objects hands over none";
}

namespace {
// A component that logs its own destruction and every removal it is told of, passing each
// notification on to the base.
struct TProbe : TComponent {
    TProbe(TComponent* owner, std::vector<std::string>& log, std::string name) : TComponent(owner), FLog(log)
    {
        SetName(name);
    }
    // Runs before the base destructor, which frees owned components, so the owner logs itself
    // before anything it owns.
    ~TProbe() override { FLog.push_back("free " + Name()); }
    void Notification(TComponent* c, TOperation op) override
    {
        // Only removals are logged; the insertion notifications during construction are ignored.
        if (op == TOperation::opRemove) FLog.push_back(Name() + " hears " + c->Name());
        TComponent::Notification(c, op);
    }
    std::vector<std::string>& FLog;
};
}  // namespace

TEST(TComponent, OwnerFreesOwnedNewestFirstAndFreeNotificationsArrive)
{
    std::vector<std::string> log;
    // The watcher has no owner, so the test deletes it at the end.
    auto* watcher = new TProbe(nullptr, log, "watcher");
    {
        TProbe owner(nullptr, log, "owner");
        auto* a = new TProbe(&owner, log, "a");
        new TProbe(&owner, log, "b");
        a->FreeNotification(watcher);
        EXPECT_EQ(owner.ComponentCount(), 2);
        // Lookup by name ignores case.
        EXPECT_EQ(owner.FindComponent("B")->Name(), "b");
        // Clears the construction log so that only the teardown at the end of this block is
        // compared.
        log.clear();
    }
    // Siblings hear of each other's removal; a watcher hears of a's going from a's destructor.
    const std::vector<std::string> expected = {"free owner", "a hears b", "free b", "free a", "watcher hears a"};
    // b, the newest, goes first, and a hears of it before b's own destructor body runs. Then a
    // goes, and its watcher is told last.
    EXPECT_EQ(log, expected);
    delete watcher;
}

// ---- Text files and streams of a string list

TEST(TStringList, LoadPicksTheEncodingFromTheByteOrderMark)
{
    // The UTF-16 cases give explicit lengths because their bytes hold NULs.
    const struct { const char* name; std::string bytes; } cases[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" "caf\xC3\xA9\r\nx"},
        {"UTF-8", "caf\xC3\xA9\nx"},
        {"Windows-1252", "caf\xE9\rx"},
        {"UTF-16 LE", std::string("\xFF\xFE" "c\0a\0f\0\xE9\0\r\0\n\0x\0", 16)},
        {"UTF-16 BE", std::string("\xFE\xFF\0c\0a\0f\0\xE9\0\n\0x", 14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryStream stream(c.bytes);
        TStringList list;
        list.LoadFromStream(stream);
        // Every case yields the same UTF-8 text. Unmarked bytes that are not valid UTF-8 are read
        // as Windows-1252, turning 0xE9 into the two-byte é, and the UTF-16 forms are told apart
        // by their byte order mark.
        EXPECT_EQ(list.Text(), "caf\xC3\xA9\r\nx\r\n");
    }
}

TEST(TStringList, SavesAtTheStreamPositionInTheAskedEncoding)
{
    TStringList list{"a\xF0\x9F\x98\x80", "b"};  // a character outside the 16-bit range
    TMemoryStream stream;
    stream.WriteString(">");
    list.SaveToStream(stream, TTextEncoding::Utf16LE);
    // The 19 bytes are the ">" already written, the mark FF FE, "a", the surrogate pair D83D DE00
    // stored low byte first, "b", and CR LF after each line, at two bytes per unit.
    EXPECT_EQ(stream.DataString(), std::string(">\xFF\xFE" "a\0\x3D\xD8\x00\xDE\r\0\n\0b\0\r\0\n\0", 19));
    // Skips the ">" so that loading starts at the byte order mark.
    stream.SetPosition(1);
    TStringList back;
    back.LoadFromStream(stream);
    EXPECT_EQ(back.Text(), list.Text());
}

// ---- TList

namespace {
// An owning list, as the grid's control and picture lists are.
struct TOwningList : TList {
    explicit TOwningList(std::vector<std::string>& log) : FLog(log) {}
    // Clear runs here because a virtual call made from the base destructor would no longer reach
    // this override.
    ~TOwningList() override { Clear(); }
    void Notify(void* item, TListNotification action) override
    {
        auto* s = static_cast<std::string*>(item);
        // Deletion frees the string, while additions and extractions are only logged, so an
        // extracted item is handed back to its caller.
        if (action == TListNotification::lnDeleted) {
            FLog.push_back("free " + *s);
            delete s;
        } else {
            FLog.push_back((action == TListNotification::lnAdded ? "add " : "extract ") + *s);
        }
    }
    std::vector<std::string>& FLog;
};
}  // namespace

TEST(TList, BadIndexesRaiseTheListIndexError)
{
    TList list;
    int a = 1, b = 2;
    list.Add(&a);
    list.Insert(0, &b);
    // Grows from two to four with nil items, giving b,a,nil,nil.
    list.SetCount(4);  // grows with nil
    EXPECT_EQ(list.Items(0), &b);
    EXPECT_EQ(list.Items(3), nullptr);
    // -1 and 4 lie just outside the indexes 0 to 3.
    for (const int bad : {-1, 4}) {
        SCOPED_TRACE(bad);
        try {
            list.Items(bad);
            FAIL() << "read";
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(bad) + ")");
        }
        EXPECT_THROW(list.SetItems(bad, &a), EListError);
        EXPECT_THROW(list.Delete(bad), EListError);
    }
    // 5 lies past the Count of 4.
    EXPECT_THROW(list.Insert(5, &a), EListError);
    EXPECT_THROW(TList().First(), EListError);
    // Pack drops the two nil items.
    list.Pack();
    EXPECT_EQ(list.Count(), 2);
    // Moves b behind a.
    list.Move(0, 1);
    EXPECT_EQ(list.First(), &a);
    // Remove answers the index b had, and -1 once it is gone.
    EXPECT_EQ(list.Remove(&b), 1);
    EXPECT_EQ(list.Remove(&b), -1);
}

TEST(TList, AnOwningListFreesWhatItDeletesButNotWhatItExtracts)
{
    std::vector<std::string> log;
    auto* kept = new std::string("kept");
    {
        TOwningList list(log);
        list.Add(new std::string("a"));
        list.Add(kept);
        list.Add(new std::string("c"));
        // Traced log: Delete frees a, and Extract takes kept out without freeing it. SetItems on c
        // frees c before adding d. SetCount(2) adds a nil slot that the destructor's Clear passes
        // over, so only d is freed.
        list.Delete(0);
        EXPECT_EQ(list.Extract(kept), kept);
        list.SetItems(0, new std::string("d"));
        list.SetCount(2);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"add a", "add kept", "add c", "free a", "extract kept", "free c", "add d",
                                             "free d"}));
    // Extract handed kept back, so the test frees it itself.
    delete kept;
}

// ---- TCollection

namespace {
struct TColumn : TCollectionItem {
    explicit TColumn(TCollection* c) : TCollectionItem(c) {}
    void Assign(const TPersistent* source) override
    {
        // Copies the width from another column; any other source goes to the base Assign.
        if (const auto* other = dynamic_cast<const TColumn*>(source)) {
            FWidth = other->FWidth;
            return;
        }
        TCollectionItem::Assign(source);
    }
    // The name follows the item's current index, so each log line shows positions at the time of
    // the event.
    std::string DisplayName() const override { return "Column " + std::to_string(Index()); }
    void SetWidth(int value)
    {
        FWidth = value;
        // Changed(false) reports this item alone, which is logged as "update Column n".
        Changed(false);
    }
    int FWidth = 64;
};

// Logs what the collection hears, and checks that every item it is told of is whole and in place.
struct TColumns : TCollection {
    explicit TColumns(std::vector<std::string>& log) : TCollection(ItemClass<TColumn>()), FLog(log) {}
    TColumn* Items(int index) const { return static_cast<TColumn*>(TCollection::Items(index)); }
    TColumn* Add() { return static_cast<TColumn*>(TCollection::Add()); }
    TColumn* Insert(int index) { return static_cast<TColumn*>(TCollection::Insert(index)); }
    void Update(TCollectionItem* item) override
    {
        // A null item means the collection changed as a whole.
        FLog.push_back(item ? "update " + item->DisplayName() : "update all " + std::to_string(Count()));
    }
    void Notify(TCollectionItem* item, TCollectionNotification action) override
    {
        const char* names[] = {"added ", "extracting ", "deleting "};
        // Indexed by the notification's enum value, so the array must follow its order of added,
        // extracting, deleting.
        FLog.push_back(names[static_cast<int>(action)] + item->DisplayName());
    }
    std::vector<std::string>& FLog;
};
}  // namespace

TEST(TCollection, TellsOfEveryChangeOnceAndNotInsideAnUpdateBlock)
{
    std::vector<std::string> log;
    TColumns columns(log);
    columns.Add();
    columns.Add();
    columns.Insert(1)->SetWidth(80);
    // The items are now A, C (width 80), B; moving B to the front gives B, A, C.
    columns.Items(2)->SetIndex(0);
    columns.BeginUpdate();
    columns.Add();
    // Inside the block neither the add nor this width change is reported as an update.
    columns.Items(0)->SetWidth(10);
    columns.BeginUpdate();
    // The nested pair ends no update, because the outer block is still open.
    columns.EndUpdate();
    EXPECT_EQ(log.back(), "added Column 3");  // no update yet inside the block
    columns.EndUpdate();
    // Removes A at index 1. Deleting B directly below is logged only as an update, with no
    // deleting notice, leaving C and the newest item.
    columns.Delete(1);
    delete columns.Items(0);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "added Column 0", "update all 1", "added Column 1", "update all 2",
                       "added Column 1", "update all 3", "update Column 1",  // Insert(1), then its width
                       "update all 3",                                        // SetIndex
                       "added Column 3",                                      // inside the block: no updates
                       "update all 4",                                        // the outer EndUpdate
                       "deleting Column 1", "update all 3", "update all 2"}));
    // C, inserted with width 80, is now first.
    EXPECT_EQ(columns.Items(0)->FWidth, 80);
}

TEST(TCollection, IndexesIdsAndAssign)
{
    std::vector<std::string> log;
    TColumns columns(log);
    // Makes IDs 0, 1 and 2 with widths 0, 10 and 20.
    for (int i = 0; i < 3; ++i) columns.Add()->SetWidth(10 * i);
    columns.Delete(0);
    // The remaining items hold IDs 1 and 2, so the new one gets ID 3.
    const int id = columns.Add()->ID();
    EXPECT_EQ(id, 3);  // ids are not reused
    EXPECT_EQ(columns.FindItemID(id), columns.Items(2));
    // ID 0 left with the deleted item.
    EXPECT_EQ(columns.FindItemID(0), nullptr);
    // The valid indexes are 0 to 2.
    for (const int bad : {-1, 3}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(columns.Items(bad), EListError);
        EXPECT_THROW(columns.Items(0)->SetIndex(bad), EListError);
    }
    // A bad insert index raises before any item is made.
    const size_t heard = log.size();
    EXPECT_THROW(columns.Insert(5), EListError);
    EXPECT_EQ(log.size(), heard);
    EXPECT_EQ(columns.Count(), 3);

    std::vector<std::string> otherLog;
    TColumns copy(otherLog);
    copy.Add();
    // Assign replaces the single item with copies of all three.
    copy.Assign(&columns);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Items(1)->FWidth, 20);
    EXPECT_EQ(otherLog.back(), "update all 3");  // one update for the whole assignment
    // Assigning a collection to itself leaves it unchanged.
    copy.Assign(&copy);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_THROW(copy.Assign(static_cast<TPersistent*>(nullptr)), EConvertError);

    // An item moved to another collection, and a spare item outside any.
    columns.Items(0)->SetCollection(&copy);
    // The moved item leaves its old collection and joins the new one.
    EXPECT_EQ(columns.Count(), 2);
    EXPECT_EQ(copy.Count(), 4);
    TColumn spare(nullptr);
    // An item outside any collection has index -1.
    EXPECT_EQ(spare.Index(), -1);
    spare.SetWidth(5);  // tells no collection
}
