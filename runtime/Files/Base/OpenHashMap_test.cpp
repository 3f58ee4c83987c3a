/*
 * Checks the hash table's growth, replacement, removal, shrinking and clearing, first on small
 * tables whose layout can be worked out by hand, then against std::unordered_map over a long
 * random run. Most tests end in a shared consistency check that walks the table and looks each
 * entry up again. The string and pointer variants are tested for how they compare keys. Values are
 * mostly plain integers or addresses of a static array, since the table stores them without owning
 * anything.
 */
#include "Files/Base/OpenHashMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Checks what every operation must leave behind: each entry findable at its own place (a broken
// Robin Hood order makes some lookup stop early) and the count right.
template <typename Map>
void ExpectConsistent(const Map& map)
{
    int occupied = 0;
    for (auto& entry : map) {
        ++occupied;
        // Comparing addresses and not just keys also catches a key stored twice, because the
        // lookup would stop at the first copy.
        EXPECT_EQ(map.Find(entry.key), &entry);
        EXPECT_EQ(entry.hash, Map::Hash(entry.key));
    }
    EXPECT_EQ(occupied, map.Used());
}

// Keys of the int map whose hashes share one home index in a table of the given capacity.
std::vector<int32_t> KeysWithHome(int capacity, uint32_t home, int count)
{
    std::vector<int32_t> keys;
    // Tries keys upward from 0 and stops only when enough are found. The homes hold for the given
    // capacity alone, so a table that grows would scatter these keys.
    for (int32_t key = 0; static_cast<int>(keys.size()) < count; ++key) {
        if ((HashMap<int*>::Hash(key) & static_cast<uint32_t>(capacity - 1)) == home)
            keys.push_back(key);
    }
    return keys;
}

int g_Value[64];

// Shared by the tests because the delete callback is a plain function pointer without a context
// argument; a test clears it before use.
std::vector<int32_t> g_Deleted;
void RecordDelete(int32_t* key, HashMap<int*>::Entry* entry)
{
    EXPECT_EQ(*key, entry->key);
    g_Deleted.push_back(entry->key);
}

}  // namespace

// The threshold is (int)(8 * 0.6f) = 4 and is compared before the new entry is counted. The fifth
// insertion sees 4 entries and stays; the sixth sees 5 and rebuilds into 16 slots.
TEST(HashMap, CapacityEightGrowsOnSixthInsert)
{
    HashMap<int*> map(8);
    EXPECT_EQ(map.GrowThreshold(), 4);
    for (int32_t key = 0; key < 5; ++key) {
        map.InsertObject(key, &g_Value[key]);
        EXPECT_EQ(map.Capacity(), 8);
    }
    map.InsertObject(5, &g_Value[5]);
    EXPECT_EQ(map.Capacity(), 16);
    EXPECT_EQ(map.GrowThreshold(), 9);
    EXPECT_EQ(map.Used(), 6);
    for (int32_t key = 0; key < 6; ++key) {
        ASSERT_NE(map.Find(key), nullptr);
        EXPECT_EQ(map.Find(key)->value, &g_Value[key]);
    }
    EXPECT_EQ(map.Find(6), nullptr);
    ExpectConsistent(map);
}

TEST(HashMap, ReplacingKeepsCountAndReportsOldEntry)
{
    HashMap<int*> map(8);
    map.SetDeleteCallback(RecordDelete);
    g_Deleted.clear();
    map.Insert(42, &g_Value[0]);
    map.Insert(7, &g_Value[1]);
    // Insert counts the entry first and Place takes the count back on meeting the equal key, so it
    // goes 2, 3, 2. The callback runs before the overwrite and so still sees the old entry.
    map.Insert(42, &g_Value[2]);
    EXPECT_EQ(map.Used(), 2);
    EXPECT_EQ(map.Find(42)->value, &g_Value[2]);
    EXPECT_EQ(g_Deleted, (std::vector<int32_t>{42}));

    EXPECT_TRUE(map.Remove(7));
    EXPECT_FALSE(map.Remove(7));
    EXPECT_EQ(g_Deleted, (std::vector<int32_t>{42, 7}));
    EXPECT_EQ(map.Used(), 1);
}

TEST(HashMap, RemovingFromDisplacedRunKeepsEveryKeyFindable)
{
    // Three keys sharing home 2 and two sharing home 3 make one run of five in a table of 16.
    const std::vector<int32_t> home2 = KeysWithHome(16, 2, 3);
    // Inserted after the home 2 keys, these land in slots 5 and 6, giving the run in slots 2 to 6
    // the distances 0, 1, 2, 2, 3. Removing the first entry shifts the other four back, to 0, 1,
    // 1, 2.
    const std::vector<int32_t> home3 = KeysWithHome(16, 3, 2);
    std::vector<int32_t> keys = home2;
    keys.insert(keys.end(), home3.begin(), home3.end());

    for (size_t removed = 0; removed < keys.size(); ++removed) {
        HashMap<int*> map(16);
        for (size_t i = 0; i < keys.size(); ++i)
            map.Insert(keys[i], &g_Value[i]);
        // The shared homes were computed for 16 slots, so growth would void the case.
        ASSERT_EQ(map.Capacity(), 16);
        ASSERT_TRUE(map.Remove(keys[removed]));
        EXPECT_EQ(map.Find(keys[removed]), nullptr);
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i == removed)
                continue;
            ASSERT_NE(map.Find(keys[i]), nullptr) << "removed " << removed << ", lost " << i;
            EXPECT_EQ(map.Find(keys[i])->value, &g_Value[i]);
        }
        ExpectConsistent(map);
    }
}

TEST(HashMap, KeyWhoseHashMasksToZeroIsKept)
{
    // Solve (1 + key * 0x9E3779B1) & 0x7FFFFFFF == 0 with the multiplier's inverse modulo 2^32.
    uint32_t inverse = 0x9E3779B1u;
    // Newton's iteration: an odd number is its own inverse modulo 8, giving 3 correct bits, and
    // each step doubles them: 6, 12, 24, 48. Four steps already cover 32 bits and a fifth changes
    // nothing.
    for (int step = 0; step < 5; ++step)
        inverse *= 2u - 0x9E3779B1u * inverse;
    const auto zeroKey = static_cast<int32_t>((0xFFFFFFFFu * inverse) & 0x7FFFFFFFu);
    // Stops the test if the hash formula no longer matches the one solved above, since the key
    // would then prove nothing.
    ASSERT_EQ(Hash_Int32(zeroKey) & 0x7FFFFFFFu, 0u);

    HashMap<int*> map(8);
    map.Insert(zeroKey, &g_Value[0]);
    map.Insert(0, &g_Value[1]);  // hashes to 1, the value the zero hash is stored as
    ASSERT_NE(map.Find(zeroKey), nullptr);
    EXPECT_EQ(map.Find(zeroKey)->value, &g_Value[0]);
    EXPECT_EQ(map.Find(0)->value, &g_Value[1]);
    EXPECT_EQ(map.Used(), 2);
    ExpectConsistent(map);

    // Both keys have stored hash 1, so key 0 sits one slot past its home and must shift back when
    // the other goes.
    EXPECT_TRUE(map.Remove(zeroKey));
    EXPECT_EQ(map.Find(zeroKey), nullptr);
    EXPECT_EQ(map.Find(0)->value, &g_Value[1]);
}

TEST(HashMap, MatchesReferenceMapThroughGrowthAndRemoval)
{
    HashMap<intptr_t> map(4);
    std::unordered_map<int32_t, intptr_t> reference;
    // The fixed seed makes each run repeat the same sequence.
    std::mt19937 random(1234);
    for (int step = 0; step < 20000; ++step) {
        // With only 600 keys over 20000 steps, insertions often replace and removals sometimes
        // miss, so those paths are compared too.
        const auto key = static_cast<int32_t>(random() % 600);
        if (random() % 3 == 0) {
            EXPECT_EQ(map.Remove(key), reference.erase(key) == 1);
        } else {
            map.Insert(key, step);
            reference[key] = step;
        }
        ASSERT_EQ(map.Used(), static_cast<int>(reference.size()));
        // Repacking in the middle of the run makes later insertions grow the table again.
        if (step % 1000 == 0)
            map.Shrink(4);
    }
    for (int32_t key = 0; key < 600; ++key) {
        const auto found = reference.find(key);
        if (found == reference.end()) {
            EXPECT_EQ(map.Find(key), nullptr);
        } else {
            ASSERT_NE(map.Find(key), nullptr);
            EXPECT_EQ(map.Find(key)->value, found->second);
        }
    }
    ExpectConsistent(map);
}

TEST(HashMap, ShrinkRepacksIntoSmallerTable)
{
    HashMap<intptr_t> map(8);
    for (int32_t key = 0; key < 100; ++key)
        map.Insert(key, key);
    // The capacity is 256 here: 128 slots have threshold 76, so the 78th insertion doubled them.
    const int grown = map.Capacity();
    for (int32_t key = 0; key < 95; ++key)
        map.Remove(key);
    // The five entries left exceed the new threshold of 4, which Shrink allows; the next insertion
    // of a new key would grow the table.
    map.Shrink(8);
    EXPECT_EQ(map.Capacity(), 8);  // (int)(5 * 1.6666666) = 8
    EXPECT_EQ(map.GrowThreshold(), 4);
    for (int32_t key = 95; key < 100; ++key)
        EXPECT_EQ(map.Find(key)->value, key);
    ExpectConsistent(map);

    map.Shrink(grown * 4);  // would be larger: left alone
    EXPECT_EQ(map.Capacity(), 8);
}

TEST(HashMap, ClearEmptiesInPlaceAndKeepsTheCapacity)
{
    HashMap<intptr_t> map(8);
    for (int32_t key = 0; key < 20; ++key)
        map.Insert(key, key);
    // This is 32: its threshold is 19, and the twentieth insertion finds exactly 19 entries, which
    // is not above it.
    const int grown = map.Capacity();
    map.Clear();
    EXPECT_EQ(map.Used(), 0);
    EXPECT_EQ(map.Capacity(), grown);
    EXPECT_EQ(map.Find(3), nullptr);
    EXPECT_EQ(map.begin(), map.end());
    map.Insert(3, 30);
    EXPECT_EQ(map.Find(3)->value, 30);
    ExpectConsistent(map);
}

TEST(StringHashMap, KeysCompareByText)
{
    StringHashMap<int> map(128);
    map.Insert("image_index", 1);
    map.Insert("x", 2);
    const std::string sameText = "image_index";
    // Equal text at another address must replace the entry. The stored key pointer is replaced as
    // well, so sameText has to live as long as the lookups.
    map.Insert(sameText.c_str(), 3);
    EXPECT_EQ(map.Used(), 2);
    EXPECT_EQ(map.Find("image_index")->value, 3);
    EXPECT_EQ(map.Find("image_inde"), nullptr);
    EXPECT_TRUE(map.Remove("x"));
    EXPECT_EQ(map.Find("x"), nullptr);

    std::vector<std::string> names;
    for (int i = 0; i < 500; ++i)
        names.push_back("variable" + std::to_string(i));
    // Insertion waits until names is complete: the map keeps the pointers, and a growing vector
    // may move short strings along with their characters.
    for (int i = 0; i < 500; ++i)
        map.Insert(names[static_cast<size_t>(i)].c_str(), 100000 + i);
    // Looks up through temporary strings, so a match cannot come from equal addresses.
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ(map.Find(("variable" + std::to_string(i)).c_str())->value, 100000 + i);
    ExpectConsistent(map);
}

TEST(PtrHashMap, KeysByAddressAndByEventKey)
{
    PtrHashMap<int*, Hash_Object> objects(16);
    for (int& value : g_Value)
        objects.InsertObject(&value, &value);
    EXPECT_EQ(objects.Used(), 64);
    for (int& value : g_Value)
        EXPECT_EQ(objects.Find(&value)->value, &value);
    EXPECT_TRUE(objects.Remove(&g_Value[10]));
    EXPECT_EQ(objects.Find(&g_Value[10]), nullptr);
    ExpectConsistent(objects);

    PtrHashMap<int, Hash_Int64> events(8);
    // The two other keys tried each share one 32-bit half with this one, so a table that compared
    // only half the key would confuse them.
    const int64_t eventKey = (int64_t{7} << 32) | 3;
    events.Insert(eventKey, 1);
    events.Insert(int64_t{3}, 2);
    EXPECT_EQ(events.Find(eventKey)->value, 1);
    EXPECT_EQ(events.Find(int64_t{3})->value, 2);
    EXPECT_EQ(events.Find(int64_t{7} << 32), nullptr);
}
