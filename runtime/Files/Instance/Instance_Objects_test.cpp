// Object definitions read from "OBJT": indexes, the internal object, names, sprites, families.

#include <string>

#include "Files/Instance/Instance_World_test.h"

namespace {
using namespace world_test;

// The tests hand in-memory definitions to LoadObjects and check the outcome through the global
// table g_Objects and the Object_ functions. A definition's index is its place in the list, and a
// parent is given as such an index.
class ObjectTableTest : public WorldTest { };

TEST_F(ObjectTableTest, SlotWithoutRecordTakesAnIndexButNoDefinition)
{
    // The empty slot keeps index 2, so "d" stays at 3. Five slots fill 0 to 4, the internal object
    // takes 5 and the count becomes 6.
    ASSERT_TRUE(LoadObjects({Object("a"), Object("b"), std::nullopt, Object("d"), Object("e")}));

    for (int32_t index : {0, 1, 3, 4})
        EXPECT_TRUE(Object_Exists(index)) << index;
    EXPECT_FALSE(Object_Exists(2));
    EXPECT_STREQ(Object_GetName(2), "<undefined>");
    EXPECT_STREQ(Object_GetName(3), "d");
    EXPECT_EQ(g_Objects.internalObjectIndex, 5);
    EXPECT_STREQ(Object_GetName(5), "__WZInternalObject__5");
    EXPECT_EQ(g_Objects.count, 6);

    // A definition added at run time goes to the end, at the old count, and its generated name
    // carries that index.
    EXPECT_EQ(Object_Add(), 6);
    EXPECT_STREQ(Object_GetName(6), "__WZInternalObject__6");
    EXPECT_EQ(g_Objects.count, 7);
}

TEST_F(ObjectTableTest, SpriteTopBitGoesToTheMarkerWord)
{
    auto marked = Object("marked");
    // The top bit is split from the low 31 bits: 0x80000005 becomes sprite 5, with 0x80000000 in
    // the marker word.
    marked.sprite = static_cast<int32_t>(0x80000005u);
    auto none = Object("none");
    // -1 has its top bit set as well, so it has to be recognised as "no sprite" before the split,
    // or it would read as 0x7FFFFFFF and set the marker.
    none.sprite = -1;
    g_Objects.spriteMarker = 0;
    ASSERT_TRUE(LoadObjects({none}));
    EXPECT_EQ(Object_GetDefinition(0)->spriteIndex, -1);
    EXPECT_EQ(g_Objects.spriteMarker, 0);

    ASSERT_TRUE(LoadObjects({marked}));
    EXPECT_EQ(Object_GetDefinition(0)->spriteIndex, 5);
    EXPECT_EQ(static_cast<uint32_t>(g_Objects.spriteMarker), 0x80000000u);
    // The marker is global and outlives the table, so it is put back to zero for later tests.
    g_Objects.spriteMarker = 0;
}

TEST_F(ObjectTableTest, FindWalksBucketsInOrder)
{
    ObjectList objects(516);
    objects[100] = Object("twin");
    objects[515] = Object("twin");
    ASSERT_TRUE(LoadObjects(objects));
    // 515 sits in bucket 3, searched before bucket 100.
    EXPECT_EQ(Object_Find("twin"), 515);
    // Names match by exact case.
    EXPECT_EQ(Object_Find("Twin"), -1);
}

// The names are indexed at the first look-up: a rename, a deletion or a definition made later is
// seen by the next one.
TEST_F(ObjectTableTest, FindFollowsRenamesDeletionsAndAddedDefinitions)
{
    ObjectList objects(3);
    objects[0] = Object("first");
    objects[2] = Object("third");
    ASSERT_TRUE(LoadObjects(objects));
    ASSERT_EQ(Object_Find("first"), 0);
    // Both directions count here: the old name must stop matching and the new one must start,
    // although the look-up above has already built the index.
    Object_GetDefinition(0)->SetName("renamed");
    EXPECT_EQ(Object_Find("first"), -1);
    EXPECT_EQ(Object_Find("renamed"), 0);
    Object_Delete(2);
    EXPECT_EQ(Object_Find("third"), -1);
    const int32_t added = Object_Add();
    EXPECT_EQ(Object_Find(Object_GetName(added)), added);
}

TEST_F(ObjectTableTest, FlagsAndPhysicsFieldsFollowTheFormatVersion)
{
    auto definition = Object("body");
    definition.solid = true;
    definition.visible = false;
    definition.persistent = true;
    definition.usesPhysics = true;
    definition.friction = 0.7f;
    definition.shapePoints = {{1.0f, 2.0f}, {3.0f, 4.0f}};
    definition.events = {{3, 0, 1}};

    struct Case {
        uint8_t format;
        float friction;
        int32_t points;
    };
    // The same definition is written in three formats. Format 5 yields neither friction nor
    // points, format 8 yields the points but a friction of 0.2 in place of the 0.7 set above, and
    // format 9 yields both as set.
    for (const Case& test : {Case{5, 0.0f, 0}, Case{8, 0.2f, 2}, Case{9, 0.7f, 2}}) {
        ASSERT_TRUE(LoadObjects({definition}, test.format)) << int(test.format);
        const CObject* object = Object_GetDefinition(0);
        EXPECT_EQ(object->flags & 0x07, OBJECT_FLAG_SOLID | OBJECT_FLAG_PERSISTENT) << int(test.format);
        EXPECT_FLOAT_EQ(object->friction, test.friction) << int(test.format);
        EXPECT_EQ(object->pointCount, test.points) << int(test.format);
        // The event table follows the points in every format.
        EXPECT_TRUE(object->HasEvent(3, 0)) << int(test.format);
    }
    // The table still holds the last case, format 9, so the final point is checked there.
    EXPECT_FLOAT_EQ(Object_GetDefinition(0)->shapePoints[1].y, 4.0f);
}

TEST_F(ObjectTableTest, TruncatedChunkIsRefused)
{
    ASSERT_TRUE(LoadObjects({Object("a", -1, {{0, 0, 0}})}));
    // Cut the file inside the object record.
    const size_t body = gamedata_test::ChunkBody(m_bytes, "OBJT");
    // The chunk's second word is the first record's offset from the start of the file, which is
    // why it can serve as a length for the cut view below.
    const uint32_t record = gamedata_test::ReadWord(m_bytes, body + 4);
    // The successful load is dropped first, so the refused one starts from an empty table.
    Object_FreeAll();
    Object_InitTable();
    GameDataView cut(m_bytes.data(), record + 20);
    EXPECT_FALSE(Object_Load(cut, static_cast<uint32_t>(body), 15));
    EXPECT_TRUE(cut.Damaged());
}

TEST_F(ObjectTableTest, LoopingParentsAreTreatedAsNone)
{
    ASSERT_TRUE(LoadObjects({Object("a", 1), Object("b", 0)}));
    const CObject* a = Object_GetDefinition(0);
    const CObject* b = Object_GetDefinition(1);
    // One link of the loop has to go, but which of the two is left open.
    EXPECT_TRUE(a->parent == nullptr || b->parent == nullptr);
    EXPECT_FALSE(a->HasAncestor(0));
    EXPECT_FALSE(b->HasAncestor(1));
}

TEST_F(ObjectTableTest, InstanceJoinsFamilyListsUpTheChain)
{
    ASSERT_TRUE(LoadObjects({Object("root"), Object("child", 0), Object("grandchild", 1)}));
    CInstance* instance = Create(2);

    for (int32_t index : {0, 1, 2}) {
        const CObject* object = Object_GetDefinition(index);
        EXPECT_TRUE(object->familyInstances.Contains(instance)) << index;
        // Every ancestor lists the instance as family, while only its exact object, index 2, lists
        // it as its own.
        EXPECT_EQ(object->ownInstances.Contains(instance), index == 2) << index;
    }
    EXPECT_TRUE(Object_GetDefinition(2)->HasAncestor(0));
    EXPECT_FALSE(Object_GetDefinition(0)->HasAncestor(2));

    m_room->RemoveInstance(instance, true);
    for (int32_t index : {0, 1, 2})
        EXPECT_EQ(Object_GetDefinition(index)->familyInstances.Count(), 0) << index;
}
TEST_F(ObjectTableTest, DeletedDefinitionIsForgottenByItsInstancesAndFamily)
{
    ASSERT_TRUE(LoadObjects({Object("root"), Object("middle", 0), Object("leaf", 1)}));
    CInstance* middle = Create(1);
    CInstance* leaf = Create(2);
    EXPECT_TRUE(Object_Delete(1));
    EXPECT_FALSE(Object_Exists(1));
    EXPECT_EQ(middle->object, nullptr);
    EXPECT_EQ(leaf->object, Object_GetDefinition(2));
    // The leaf is not handed to its grandparent: it loses its parent, and the root loses both the
    // child and the two family instances that came through it.
    EXPECT_EQ(Object_GetDefinition(2)->parent, nullptr);
    EXPECT_EQ(Object_GetDefinition(0)->children.Used(), 0);
    EXPECT_EQ(Object_GetDefinition(0)->familyInstances.Count(), 0);
    // The rest of the family lives on without touching the deleted definition.
    m_room->RemoveInstance(leaf, true);
    m_room->RemoveInstance(middle, true);
    // Deleting an index that no longer has a definition still reports success.
    EXPECT_TRUE(Object_Delete(1));
}
}  // namespace
