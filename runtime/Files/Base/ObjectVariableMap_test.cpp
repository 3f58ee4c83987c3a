/*
 * Exercises the variable index on both of its storages, then its teardown when embedded, then its
 * place inside pooled struct records. The first test mirrors each change in a std::map and
 * compares lookups, counts and visits with it. The last test runs on real objects and depends on a
 * freed record being handed out again.
 */
#include "Files/Base/ObjectVariableMap.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Base/ObjectPools.h"
#include "Files/Base/ObjectStruct.h"
#include "Files/Value/Value.h"

namespace {

// Keys far apart, as variable ids are (user variables start at 100000).
int32_t KeyOf(int n) { return 100000 + n * 7919; }

// Gathers a visit into an ordered map, so comparisons do not depend on inline or table order;
// emplace refuses a key seen before, which exposes a double visit.
std::map<int32_t, RValue*> Contents(const VariableMap& map)
{
    std::map<int32_t, RValue*> contents;
    for (const VariableMap::Entry entry : map)
        EXPECT_TRUE(contents.emplace(entry.key, entry.value).second) << "key " << entry.key << " visited twice";
    return contents;
}

// Sizes on both sides of the inline entries and well into the table.
TEST(VariableMap, FindsRemovesAndVisitsEveryEntryInlineAndInTheTable)
{
    // At 40 entries the table also grows on the 11th, 21st and 40th insertion, from 16 slots to
    // 128.
    for (int size : {0, 1, VariableMap::INLINE_ENTRIES, VariableMap::INLINE_ENTRIES + 1, 40}) {
        SCOPED_TRACE(size);
        // Sized once and never resized, so the slot addresses given to the map stay valid.
        std::vector<RValue> slots(static_cast<size_t>(size));
        VariableMap map(VariableMap::Placement::Own);
        std::map<int32_t, RValue*> expected;
        for (int n = 0; n < size; ++n) {
            map.Insert(KeyOf(n), &slots[static_cast<size_t>(n)]);
            expected[KeyOf(n)] = &slots[static_cast<size_t>(n)];
        }
        EXPECT_EQ(map.Used(), size);
        EXPECT_EQ(Contents(map), expected);
        for (const auto& [key, slot] : expected)
            EXPECT_EQ(map.Find(key), slot);
        EXPECT_EQ(map.Find(KeyOf(size)), nullptr);

        // Drops positions 0, 3, 6 and so on: from 8 inline entries 5 remain, and from 9 the
        // remaining 6 stay in the table.
        for (int n = 0; n < size; n += 3) {
            EXPECT_TRUE(map.Remove(KeyOf(n)));
            expected.erase(KeyOf(n));
        }
        EXPECT_FALSE(map.Remove(KeyOf(size)));
        EXPECT_EQ(map.Used(), static_cast<int>(expected.size()));
        EXPECT_EQ(Contents(map), expected);
        for (int n = 0; n < size; ++n)
            EXPECT_EQ(map.Find(KeyOf(n)), n % 3 == 0 ? nullptr : &slots[static_cast<size_t>(n)]);

        map.Clear();
        EXPECT_EQ(map.Used(), 0);
        EXPECT_TRUE(Contents(map).empty());
        RValue again;
        map.Insert(KeyOf(1), &again);
        EXPECT_EQ(map.Find(KeyOf(1)), &again);
    }
}

TEST(VariableMap, DestroyingAnEmbeddedMapOnlyEmptiesIt)
{
    // This map is a local, so deleting it would be invalid; twelve entries make sure there is a
    // table for the teardown to drop.
    VariableMap embedded(VariableMap::Placement::Embedded);
    std::vector<RValue> slots(VariableMap::INLINE_ENTRIES + 4);
    for (size_t n = 0; n < slots.size(); ++n)
        embedded.Insert(KeyOf(static_cast<int>(n)), &slots[n]);
    VariableMap_Destroy(&embedded);
    EXPECT_EQ(embedded.Used(), 0);
    EXPECT_EQ(embedded.Find(KeyOf(0)), nullptr);
}

// A plain struct's variable index is part of its own record, through pooled lives too.
TEST(VariableMap, APlainStructCarriesItsMapInItsOwnRecord)
{
    WZObjectBase* object = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    auto insideRecord = [](const WZObjectBase* record) {
        const auto* start = reinterpret_cast<const char*>(record);
        const auto* map = reinterpret_cast<const char*>(record->variables);
        return map > start && map < start + sizeof(StructObject);
    };
    ASSERT_TRUE(insideRecord(object));
    // Goes past the inline entries so that the record is freed while its map has a table.
    for (int n = 0; n < VariableMap::INLINE_ENTRIES + 4; ++n)
        object->OwnVariable(KeyOf(n))->val = n;

    GC_FreeObject(object, 0);
    WZObjectBase* again = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    // The checks below speak about reuse only if the pool returns the same record, so a different
    // address ends the test.
    ASSERT_EQ(again, object);
    EXPECT_TRUE(insideRecord(again));
    EXPECT_EQ(again->variables->Used(), 0);
    EXPECT_EQ(again->FindVariable(KeyOf(0)), nullptr);
    GC_FreeObject(again, 0);
    GC_FreeObjectPools();
}

}  // namespace
