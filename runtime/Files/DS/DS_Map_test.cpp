/*
 * Exercises the map's lookups, iteration order, copying, clearing and node reuse, and the table of
 * key records shared between maps. The map tests use a fixture and check contents against an order
 * worked out separately from the CRC of each key. The nested-list tests register lists and maps in
 * the global tables, then ask whether the ids are still valid after a clear, an assignment or a
 * destroy. The key table tests need no fixture and build small tables of their own, one of them
 * shared by eight threads.
 */
#include "Files/DS/DS_Map.h"

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Files/DS/DS_Fixture_test.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_MapKeys.h"
#include "Files/DS/DS_Value.h"
#include "Files/Function/Function_DS.h"
#include "Files/Support/Support_CRC32.h"

namespace {

class DsMapTest : public DsFixture { };

TEST_F(DsMapTest, NumericKeysOfEveryKindFindEachOtherAndTheirTextDoesNot)
{
    // The int32 and int64 keys are widened to 5.0 before hashing, so they reach the bucket of the
    // real key. The text "5" hashes its character instead and is never equal to a number, which is
    // why it can be added as a second entry.
    CDS_Map map;
    RValue real(5.0);
    RValue value = Text("five");
    ASSERT_TRUE(map.Add(&real, &value));

    RValue int32 = Int32Value(5);
    RValue int64;
    int64 = static_cast<int64_t>(5);
    RValue text = Text("5");
    EXPECT_NE(map.Find(&int32), nullptr);
    EXPECT_NE(map.Find(&int64), nullptr);
    EXPECT_EQ(map.Find(&text), nullptr);
    EXPECT_FALSE(map.Add(&int32, &value)) << "an equal key is already there";
    EXPECT_TRUE(map.Add(&text, &value));
    EXPECT_EQ(map.Size(), 2);
}

TEST_F(DsMapTest, IterationRunsBucketByBucketThenInInsertionOrder)
{
    CDS_Map map;
    std::vector<RValue> keys;
    // With 600 keys in 256 buckets, at least one bucket must hold three or more, so the order
    // within a chain is really tested.
    for (int i = 0; i < 600; ++i)
        keys.push_back(RValue(static_cast<double>(i)));
    for (RValue& key : keys)
        map.Add(&key, &key);

    // Starts below bucket 0, so the first node passes the order check.
    int previousBucket = -1;
    double previousInBucket = -1;
    int visited = 0;
    for (DsMapNode* node = map.FindFirst(); node != nullptr; node = map.Next(node), ++visited) {
        // Recomputes the bucket from the key's 8 bytes; 255 is the mask of the default 256
        // buckets. Keys were added in rising order, so within a bucket a larger key means a later
        // insertion.
        int bucket = static_cast<int>(CRC32_Bytes(&node->key.val, 8) & 255u);
        ASSERT_GE(bucket, previousBucket);
        if (bucket == previousBucket) {
            EXPECT_GT(node->key.val, previousInBucket) << "insertion order within a bucket";
        }
        previousBucket = bucket;
        previousInBucket = node->key.val;
    }
    // Counts the nodes as well, since an iteration that skipped some would still look ordered.
    EXPECT_EQ(visited, 600);
    EXPECT_EQ(map.Previous(map.FindFirst()), nullptr);
    EXPECT_EQ(map.Next(map.FindLast()), nullptr);
}

TEST_F(DsMapTest, FindNextAndPreviousFollowTheIterationOrder)
{
    CDS_Map map;
    RValue a = Text("a"), b = Text("b"), c = Text("c");
    map.Add(&a, &a);
    map.Add(&b, &b);
    map.Add(&c, &c);
    // Which of the three keys comes first depends on their hashes, so the test takes its starting
    // point from the map instead of assuming "a".
    DsMapNode* first = map.FindFirst();
    DsMapNode* second = map.FindNext(&first->key);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(map.FindPrevious(&second->key), first);
    EXPECT_EQ(map.FindNext(&map.FindLast()->key), nullptr);

    // The key is copied out first because Delete destroys the node that second points to.
    RValue deleted = second->key;
    map.Delete(&deleted);
    EXPECT_EQ(map.FindNext(&deleted), nullptr) << "the entry in hand is gone";
    EXPECT_EQ(map.Size(), 2);
}

TEST_F(DsMapTest, SetReplaceAndIllegalKeys)
{
    CDS_Map map;
    RValue key = Text("k"), five(5.0), six(6.0), out;
    // The first Set inserts and answers 5.0, the value just stored. The second overwrites it with
    // 6.0 and answers 5.0 again, this time as the old value.
    map.Set(&key, &five, &out);
    EXPECT_EQ(out.val, 5.0) << "a new key answers the new value";
    map.Set(&key, &six, &out);
    EXPECT_EQ(out.val, 5.0) << "an existing key answers its old value";
    EXPECT_TRUE(map.Replace(&key, &five));
    RValue other = Text("other");
    EXPECT_FALSE(map.Replace(&other, &six));
    EXPECT_TRUE(map.Exists(&other));

    // A null key is refused before anything is stored, so the size stays at 2: "k" and "other".
    RValue illegal;
    illegal.kind = VALUE_NULL;
    illegal.v64 = 0;
    map.Set(&illegal, &six);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "Illegal key type for ds_map");
    EXPECT_EQ(map.Size(), 2);
}

TEST_F(DsMapTest, AssignCopiesEntriesAndMarksWithoutDestroyingWhatTheTargetNamed)
{
    int nestedId = g_DsLists.Add(new CDS_List);
    CDS_Map* source = new CDS_Map;
    int sourceId = g_DsMaps.Add(source);
    // The value is the list's id as a real, with the list mark added to its kind; the mark is what
    // makes the map the owner.
    RValue key = Text("l"), marked(static_cast<double>(nestedId));
    marked.kind |= DS_MARK_LIST;
    source->Add(&key, &marked);

    // Four buckets against the source's 256, so the copied entry is placed by a different mask.
    CDS_Map* target = new CDS_Map(4);
    g_DsMaps.Add(target);
    target->Assign(source);
    EXPECT_EQ(target->Find(&key)->value.kind & DS_MARK_LIST, DS_MARK_LIST);
    // The second assignment drops the target's first copy of the marked value. Had it cascaded,
    // the list would be destroyed while the source still names it.
    target->Assign(source);
    EXPECT_TRUE(g_DsLists.Valid(nestedId)) << "assigning does not clear with the cascade";

    g_DsMaps.Destroy(sourceId);
    EXPECT_FALSE(g_DsLists.Valid(nestedId)) << "destroying the owner destroys the nested list";
}

TEST_F(DsMapTest, WalkingAheadVisitsTheIterationOrderAndClearingReachesEveryEntry)
{
    CDS_Map map;
    std::vector<int> lists;
    // 100 entries overrun the walk's ring of 16 and fill node blocks of 8, 16 and 32, leaving 44
    // in a fourth block of 64. Clearing therefore has to handle both full blocks and a partly used
    // one.
    for (int i = 0; i < 100; ++i) {
        // Even numbers become text keys and odd ones real keys, so the prefetching meets both
        // kinds.
        RValue key = i % 2 == 0 ? Text(("key" + std::to_string(i)).c_str()) : RValue(static_cast<double>(i));
        lists.push_back(g_DsLists.Add(new CDS_List));
        RValue marked(static_cast<double>(lists.back()));
        marked.kind |= DS_MARK_LIST;
        map.Add(&key, &marked);
    }
    // Nodes are compared by address, so the walk must give back the very same entries in the same
    // order, not merely equal ones.
    std::vector<const DsMapNode*> iterated;
    for (DsMapNode* node = map.FindFirst(); node != nullptr; node = map.Next(node))
        iterated.push_back(node);
    std::vector<const DsMapNode*> walked;
    DsMapWalk walk(&map);
    while (const DsMapNode* node = walk.Next())
        walked.push_back(node);
    EXPECT_EQ(walked, iterated);

    map.Clear();
    EXPECT_EQ(map.Size(), 0);
    EXPECT_EQ(map.FindFirst(), nullptr);
    for (const int list : lists)
        ASSERT_FALSE(g_DsLists.Valid(list)) << "list " << list << " was held by the map";
}

// Deleted entries' nodes are handed out again: a seeded run of deletions and insertions keeps the
// order (bucket, then insertion) and every live key, through clearing and copying too.
TEST_F(DsMapTest, ReusedNodesKeepTheOrderAndTheEntries)
{
    CDS_Map map;
    struct Entry {
        double key;
        int inserted;
    };
    // The plain list of live entries is the model the map is held against. The insertion number
    // settles the order inside a bucket.
    std::vector<Entry> live;
    int insertions = 0;
    uint32_t seed = 12345;
    // A fixed seed makes each run repeat the same steps. The shift drops the low bits, which
    // repeat after short cycles in a generator of this type.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    auto check = [&](const CDS_Map& checked) {
        // Sorts the model by bucket and then by insertion number, which is the order the map
        // should iterate in. Each value equals its key, so comparing values also shows that no
        // reused node kept an old one.
        std::vector<Entry> expected = live;
        std::stable_sort(expected.begin(), expected.end(), [](const Entry& a, const Entry& b) {
            const auto bucketOf = [](double key) { return CRC32_Bytes(&key, 8) & 255u; };
            return bucketOf(a.key) != bucketOf(b.key) ? bucketOf(a.key) < bucketOf(b.key) : a.inserted < b.inserted;
        });
        std::vector<double> order;
        for (const DsMapNode* node = checked.FindFirst(); node != nullptr; node = checked.Next(node))
            order.push_back(node->value.val);
        std::vector<double> wanted;
        for (const Entry& entry : expected)
            wanted.push_back(entry.key);
        EXPECT_EQ(order, wanted);
        EXPECT_EQ(checked.Size(), static_cast<int>(live.size()));
    };
    for (int round = 0; round < 3; ++round) {
        for (int step = 0; step < 3000; ++step) {
            // Keys come from 0 to 499, and a key that is present gets deleted while an absent one
            // is added. Over 3000 steps a key is drawn about six times on average, so freed nodes
            // are reused constantly.
            const double key = static_cast<double>(next() % 500);
            RValue keyValue(key);
            const auto found
                = std::find_if(live.begin(), live.end(), [key](const Entry& entry) { return entry.key == key; });
            if (found != live.end()) {
                map.Delete(&keyValue);
                live.erase(found);
            } else {
                ASSERT_TRUE(map.Add(&keyValue, &keyValue));
                live.push_back({key, insertions++});
            }
        }
        check(map);
        // The copy is filled in the source's iteration order with the same number of buckets, so
        // it must come out in the same order.
        CDS_Map copy;
        copy.Assign(&map);
        check(copy);
        // Clearing after the second round makes the third start from an empty map, with its blocks
        // and free list gone. The insertion counter may run on, because just the relative order
        // matters.
        if (round == 1) {
            map.Clear();
            live.clear();
        }
    }
}

// Event maps share the record of each key text, found as any other text is, and the record outlives
// the maps.
TEST_F(DsMapTest, EventMapsShareTheirKeyRecords)
{
    // The second pair has a text, which is stored in place of its number.
    const DsMapPair pairs[] = {{"shared-key-a", 1.0, nullptr}, {"shared-key-b", 0.0, "text"}};
    const int first = DsMap_CreateWithPairs(2, pairs);
    const int second = DsMap_CreateWithPairs(2, pairs);
    RValue a = Text("shared-key-a");
    RValue b = Text("shared-key-b");
    const DsMapNode* firstA = DsMap_Get(first)->Find(&a);
    const DsMapNode* secondA = DsMap_Get(second)->Find(&a);
    ASSERT_NE(firstA, nullptr);
    ASSERT_NE(secondA, nullptr);
    // The same address, not just equal text, shows that both maps hold one record.
    EXPECT_EQ(firstA->key.pRefString, secondA->key.pRefString);
    EXPECT_EQ(firstA->value.val, 1.0);
    EXPECT_STREQ(RValue::GetText(&DsMap_Get(second)->Find(&b)->value), "text");
    // This pointer carries no reference of its own. It stays valid after both maps are destroyed
    // because the run's key table keeps one.
    const RefCountedString* record = firstA->key.pRefString;
    DsMap_Destroy(first);
    DsMap_Destroy(second);
    const DsMapKey again = DsMap_SharedKey("shared-key-a");
    EXPECT_EQ(again.record, record);
    EXPECT_EQ(again.hash, DsMap_KeyHash(&a));
    // Gives back the reference that DsMap_SharedKey added for its caller; the table's own
    // reference still keeps the text readable below.
    again.record->Release();
    EXPECT_STREQ(record->text, "shared-key-a");
}

int32_t TextHash(const char* text) { return static_cast<int32_t>(CRC32_String(text)); }

// Texts are shared up to the limit; past it a text has no shared record, and shared ones stay shared.
TEST(DsMapKeyTableTest, SharesEachTextUpToItsLimit)
{
    // A limit of 2 gives 4 slots, so even the full table has free slots at which a search for an
    // absent text can stop.
    DsMapKeyTable table(2);
    RefCountedString* a = table.Find(TextHash("a"), "a");
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->text, "a");
    EXPECT_EQ(table.Find(TextHash("a"), "a"), a);
    RefCountedString* b = table.Find(TextHash("b"), "b");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    // Two records exist by now, so a third text finds a free slot but may not fill it.
    EXPECT_EQ(table.Find(TextHash("c"), "c"), nullptr);
    // A full table still answers for the texts it holds. The lookup after this one starts at the
    // slot of "a", passes it because the text differs, and ends at a free slot with no room left
    // to make a record.
    EXPECT_EQ(table.Find(TextHash("a"), "a"), a);
    // Two texts of one hash are told apart by their text.
    EXPECT_EQ(table.Find(TextHash("a"), "not a"), nullptr);
}

// Threads that look the same texts up at once, in different orders, get one record per text.
TEST(DsMapKeyTableTest, ThreadsAgreeOnEachTextsRecord)
{
    constexpr int TEXTS = 300;
    constexpr int THREADS = 8;
    // The limit equals the number of texts, so no lookup may come back null for want of room.
    DsMapKeyTable table(TEXTS);
    std::vector<std::string> texts;
    for (int i = 0; i < TEXTS; ++i)
        texts.push_back("text-" + std::to_string(i));
    // Sized in full before the threads start. Each thread writes to its own row, so the results
    // need no lock.
    std::vector<std::vector<RefCountedString*>> found(THREADS, std::vector<RefCountedString*>(TEXTS));
    std::vector<std::thread> threads;
    for (int thread = 0; thread < THREADS; ++thread) {
        threads.emplace_back([&, thread] {
            for (int step = 0; step < TEXTS; ++step) {
                // 7 shares no factor with 300, so each thread meets all the texts once. The offset
                // staggers them: thread 0 starts at text 0, thread 1 at 37 and thread 7 at 259.
                const int i = (step * 7 + thread * 37) % TEXTS;
                found[thread][i] = table.Find(TextHash(texts[i].c_str()), texts[i].c_str());
            }
        });
    }
    // The rows are compared after the joins, when no thread can still be writing.
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < TEXTS; ++i) {
        ASSERT_NE(found[0][i], nullptr) << i;
        EXPECT_STREQ(found[0][i]->text, texts[i].c_str());
        for (int thread = 1; thread < THREADS; ++thread)
            EXPECT_EQ(found[thread][i], found[0][i]) << i;
    }
}

TEST_F(DsMapTest, OnlyStringKeysFollowsEveryChangeOfTheKeys)
{
    CDS_Map map;
    RValue text = Text("a"), number(1.0), value(0.0);
    // Each change acts on the same map and builds on the ones before it, so the steps depend on
    // their order.
    struct Step {
        std::function<void()> change;
        bool onlyStrings;
    };
    // The count of other keys should run 0, 0, 1, 1, 0, 1, 0, 1. Setting the number a second time
    // must not count it twice, or the deletion after it would leave 1 behind.
    const Step steps[] = {
        {[] {}, true},
        {[&] { map.Add(&text, &value); }, true},
        {[&] { map.Set(&number, &value); }, false},
        {[&] { map.Set(&number, &value); }, false},
        {[&] { map.Delete(&number); }, true},
        {[&] { map.Add(&number, &value); }, false},
        {[&] { map.Clear(); }, true},
        {[&] { map.Add(&number, &value); }, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].change();
        EXPECT_EQ(map.HasOnlyStringKeys(), steps[i].onlyStrings) << "after step " << i;
    }
    // Assigning must rebuild the count for the new contents: first 1 from the number left in the
    // map, then 0 once an empty map is assigned over it.
    CDS_Map copy;
    copy.Assign(&map);
    EXPECT_FALSE(copy.HasOnlyStringKeys());
    const CDS_Map empty;
    copy.Assign(&empty);
    EXPECT_TRUE(copy.HasOnlyStringKeys());
}

}  // namespace
