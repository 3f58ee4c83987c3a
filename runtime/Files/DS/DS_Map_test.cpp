#include "Files/DS/DS_Map.h"

#include <functional>
#include <string>
#include <vector>

#include "Files/DS/DS_Fixture_test.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Value.h"
#include "Files/Support/Support_CRC32.h"

namespace {

class DsMapTest : public DsFixture { };

TEST_F(DsMapTest, NumericKeysOfEveryKindFindEachOtherAndTheirTextDoesNot)
{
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
    for (int i = 0; i < 600; ++i)
        keys.push_back(RValue(static_cast<double>(i)));
    for (RValue& key : keys)
        map.Add(&key, &key);

    int previousBucket = -1;
    double previousInBucket = -1;
    int visited = 0;
    for (DsMapNode* node = map.FindFirst(); node != nullptr; node = map.Next(node), ++visited) {
        int bucket = static_cast<int>(CRC32_Bytes(&node->key.val, 8) & 255u);
        ASSERT_GE(bucket, previousBucket);
        if (bucket == previousBucket)
            EXPECT_GT(node->key.val, previousInBucket) << "insertion order within a bucket";
        previousBucket = bucket;
        previousInBucket = node->key.val;
    }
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
    DsMapNode* first = map.FindFirst();
    DsMapNode* second = map.FindNext(&first->key);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(map.FindPrevious(&second->key), first);
    EXPECT_EQ(map.FindNext(&map.FindLast()->key), nullptr);

    RValue deleted = second->key;
    map.Delete(&deleted);
    EXPECT_EQ(map.FindNext(&deleted), nullptr) << "the entry in hand is gone";
    EXPECT_EQ(map.Size(), 2);
}

TEST_F(DsMapTest, SetReplaceAndIllegalKeys)
{
    CDS_Map map;
    RValue key = Text("k"), five(5.0), six(6.0), out;
    map.Set(&key, &five, &out);
    EXPECT_EQ(out.val, 5.0) << "a new key answers the new value";
    map.Set(&key, &six, &out);
    EXPECT_EQ(out.val, 5.0) << "an existing key answers its old value";
    EXPECT_TRUE(map.Replace(&key, &five));
    RValue other = Text("other");
    EXPECT_FALSE(map.Replace(&other, &six));
    EXPECT_TRUE(map.Exists(&other));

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
    RValue key = Text("l"), marked(static_cast<double>(nestedId));
    marked.kind |= DS_MARK_LIST;
    source->Add(&key, &marked);

    CDS_Map* target = new CDS_Map(4);
    g_DsMaps.Add(target);
    target->Assign(source);
    EXPECT_EQ(target->Find(&key)->value.kind & DS_MARK_LIST, DS_MARK_LIST);
    target->Assign(source);
    EXPECT_TRUE(g_DsLists.Valid(nestedId)) << "assigning does not clear with the cascade";

    g_DsMaps.Destroy(sourceId);
    EXPECT_FALSE(g_DsLists.Valid(nestedId)) << "destroying the owner destroys the nested list";
}

TEST_F(DsMapTest, WalkingAheadVisitsTheIterationOrderAndClearingReachesEveryEntry)
{
    CDS_Map map;
    std::vector<int> lists;
    for (int i = 0; i < 100; ++i) {
        RValue key = i % 2 == 0 ? Text(("key" + std::to_string(i)).c_str()) : RValue(static_cast<double>(i));
        lists.push_back(g_DsLists.Add(new CDS_List));
        RValue marked(static_cast<double>(lists.back()));
        marked.kind |= DS_MARK_LIST;
        map.Add(&key, &marked);
    }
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

TEST_F(DsMapTest, OnlyStringKeysFollowsEveryChangeOfTheKeys)
{
    CDS_Map map;
    RValue text = Text("a"), number(1.0), value(0.0);
    struct Step {
        std::function<void()> change;
        bool onlyStrings;
    };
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
    CDS_Map copy;
    copy.Assign(&map);
    EXPECT_FALSE(copy.HasOnlyStringKeys());
    const CDS_Map empty;
    copy.Assign(&empty);
    EXPECT_TRUE(copy.HasOnlyStringKeys());
}

}  // namespace
