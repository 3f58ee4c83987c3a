// The collision built-ins: results as references or -4, the list forms and their order, targets of
// place_meeting and position_meeting, distances and counts.

#include "Files/GameFunction/Function_GameCollision.h"

#include <gtest/gtest.h>

#include <vector>

#include "Files/BuiltInVariable/BuiltIn_Init.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Collision/Collision.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Tables.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Types.h"
#include "Files/Services/AssetServices.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace {
using namespace world_test;
using namespace builtin_calls;

// Widened to 64 bits before the shift, since shifting the 32-bit constant by 32 would be
// undefined. Or-ing an id into the low word gives the complete v64 of a reference.
constexpr int64_t REFERENCE_HIGH = int64_t{INSTANCE_REFERENCE_HIGH} << 32;

// A world with two objects, wall (0) and mover (1), and a box sprite of size 10, so an instance
// placed at (20, 0) covers 20 to 30 across and 0 to 10 down. Each test gets a new, empty list for
// the list forms.
class CollisionBuiltinTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        UseBoxSprite(10);
        ASSERT_TRUE(LoadObjects({Object("wall"), Object("mover")}));
        CreateColPairs();
        DS_InitLock();
        // The list is handed to the global table and is known from here on by its index, which is
        // also what the built-ins take.
        m_list = g_DsLists.Add(new CDS_List());
    }

    void TearDown() override
    {
        // The list and the asset services are global, so both are reset before the base class
        // takes the world down.
        g_DsLists.Destroy(m_list);
        g_AssetServices = AssetServices{};
        WorldTest::TearDown();
    }

    CInstance* Placed(int32_t object, float x, float y)
    {
        CInstance* instance = Create(object, x, y);
        // Sprite 0 is what gives the instance a box that the queries can hit.
        instance->SetSpriteIndex(0);
        return instance;
    }

    static RValue ReferenceTo(const CInstance* instance) { return Game_InstanceReference(instance->id); }

    std::vector<int32_t> ListedIds() const
    {
        std::vector<int32_t> ids;
        const CDS_List* list = g_DsLists.Get(m_list);
        // Takes the low word of each reference and keeps the list's order, so a comparison checks
        // the sorting too.
        for (int index = 0; index < list->Size(); ++index)
            ids.push_back(static_cast<int32_t>(list->GetItem(index)->v64 & 0xFFFFFFFF));
        return ids;
    }

    int m_list = -1;
};

TEST_F(CollisionBuiltinTest, CollisionPointGivesAReferenceOrMinusFour)
{
    // Nothing has been placed yet, so even target -3, which matches all objects, finds no one.
    EXPECT_EQ(RealOf(Call(F_Collision_Point, {5.0, 5.0, -3.0, 0.0, 0.0})), -4.0);
    CInstance* wall = Placed(0, 0, 0);
    const RValue found = Call(F_Collision_Point, {5.0, 5.0, -3.0, 0.0, 0.0});
    EXPECT_EQ(found.Kind(), VALUE_REF);
    EXPECT_EQ(found.v64, REFERENCE_HIGH | wall->id);
    // The wall is now the caller and the only candidate, so the not-me flag leaves no match.
    EXPECT_EQ(RealOf(Call(F_Collision_Point, {5.0, 5.0, -3.0, 0.0, 1.0}, wall)), -4.0) << "not me";
}

TEST_F(CollisionBuiltinTest, OrderedRectangleListPutsNearerInstancesFirst)
{
    // Created out of order on purpose of the comparison: the squared distances from the order
    // point are 925, 50 and 1625, so neither creation order nor its reverse would pass.
    CInstance* middle = Placed(0, 80, 0);
    CInstance* near = Placed(0, 45, 0);
    CInstance* far = Placed(1, 10, 0);
    // The order point is the rectangle's centre (50, 5).
    const RValue count = Call(F_Collision_RectangleList, {0.0, 0.0, 100.0, 10.0, -3.0, 0.0, 0.0, m_list, 1.0});
    EXPECT_EQ(RealOf(count), 3.0);
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{near->id, middle->id, far->id}));

    // Filling adds to the list, so the three earlier entries have to go before the size is checked
    // again.
    g_DsLists.Get(m_list)->Clear();
    // Target 0 leaves out the mover. Without ordering only the number of entries is checked, not
    // their sequence.
    EXPECT_EQ(RealOf(Call(F_Collision_RectangleList, {0.0, 0.0, 100.0, 10.0, 0.0, 0.0, 0.0, m_list, 0.0})), 2.0);
    EXPECT_EQ(ListedIds().size(), 2u) << "only the wall object";

    // 999 is no list, so the call must raise the error.
    Call(F_Collision_RectangleList, {0.0, 0.0, 100.0, 10.0, -3.0, 0.0, 0.0, 999.0, 1.0});
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("Data structure with index does not exist."), std::string::npos);
    Reports().clear();
}

TEST_F(CollisionBuiltinTest, PlaceAndPositionMeetingResolveTheirTargets)
{
    CInstance* wall = Placed(0, 20, 0);
    CInstance* mover = Placed(1, 0, 0);
    // Tried at x = 15 the mover covers 15 to 25 and overlaps the wall at 20 to 30; at x = 0 it
    // ends at 10 and misses.
    EXPECT_EQ(RealOf(Call(F_Place_Meeting, {15.0, 0.0, 0.0}, mover)), 1.0);
    EXPECT_EQ(RealOf(Call(F_Place_Meeting, {15.0, 0.0, -2.0}, mover, wall)), 1.0) << "other";
    EXPECT_EQ(RealOf(Call(F_Place_Meeting, {15.0, 0.0, -4.0}, mover)), 0.0);
    EXPECT_EQ(RealOf(Call(F_Place_Meeting, {0.0, 0.0, 0.0}, mover)), 0.0);
    EXPECT_TRUE(IsBool(Call(F_Position_Meeting, {25.0, 5.0, 0.0}, mover), true));
    // Target -1 becomes the mover's id, and its box ends at 10, so the wall under the point does
    // not count.
    EXPECT_TRUE(IsBool(Call(F_Position_Meeting, {25.0, 5.0, -1.0}, mover), false)) << "self is elsewhere";
    EXPECT_EQ(RealOf(Call(F_Position_Empty, {25.0, 5.0})), 0.0);
    EXPECT_EQ(RealOf(Call(F_Position_Empty, {50.0, 50.0})), 1.0);
    EXPECT_EQ(Call(F_Instance_Position, {25.0, 5.0, -3.0}).v64, REFERENCE_HIGH | wall->id);
    EXPECT_EQ(Call(F_Instance_Place, {15.0, 0.0, -3.0}, mover).v64, REFERENCE_HIGH | wall->id);
}

TEST_F(CollisionBuiltinTest, DistancesAndCounts)
{
    CInstance* wall = Placed(0, 0, 0);
    // Object 1 has no instance yet, so the starting minimum comes back unchanged.
    EXPECT_EQ(RealOf(Call(F_Distance_ToObject, {1.0}, wall)), 1000000.0) << "no other instance";
    Placed(1, 5, 5);
    EXPECT_EQ(RealOf(Call(F_Distance_ToObject, {1.0}, wall)), 0.0) << "overlapping boxes";
    // The wall's box ends at 10 on both axes, so the point is 3 and 4 outside it: the root of 9 +
    // 16 is 5.
    EXPECT_EQ(RealOf(Call(F_Distance_ToPoint, {13.0, 14.0}, wall)), 5.0);
    EXPECT_EQ(RealOf(Call(F_Instance_Number, {-3.0})), 2.0);
    EXPECT_EQ(RealOf(Call(F_Instance_Number, {-1.0}, wall)), 1.0);
    EXPECT_EQ(Game_InstanceNumber(nullptr, nullptr, -2), 0);
}

TEST_F(CollisionBuiltinTest, InstanceIdGetReadsTheInstanceIdVariable)
{
    // The built-in finds its variable by name, so the variable table must be filled first.
    Variable_BuiltIn_Init();
    const CInstance* first = Placed(0, 0, 0);
    const CInstance* second = Placed(1, 5, 5);
    const int variable = Variable_BuiltIn_Find("instance_id");
    // Covers both valid indices and one beyond each end, comparing the built-in with a direct read
    // of the variable.
    for (const double index : {0.0, 1.0, 2.0, -1.0}) {
        RValue expected;
        ASSERT_TRUE(Variable_BuiltIn_Get(nullptr, variable, static_cast<int>(index), &expected));
        EXPECT_EQ(RealOf(Call(F_Instance_Id_Get, {index})), expected.val) << index;
    }
    EXPECT_EQ(RealOf(Call(F_Instance_Id_Get, {2.0})), -4.0);
    const double ids[] = {RealOf(Call(F_Instance_Id_Get, {0.0})), RealOf(Call(F_Instance_Id_Get, {1.0}))};
    // The order of the two ids is left open; what counts is that each instance shows up once.
    EXPECT_TRUE((ids[0] == first->id && ids[1] == second->id) || (ids[0] == second->id && ids[1] == first->id));
    Variable_BuiltIn_ClearTable();
}

TEST_F(CollisionBuiltinTest, GeometryBuiltinsAnswerInReals)
{
    // The point lies exactly on the slanted side, where x + y = 10, and is expected to count as
    // outside.
    EXPECT_EQ(RealOf(Call(F_Point_InTriangle, {5.0, 5.0, 0.0, 0.0, 10.0, 0.0, 0.0, 10.0})), 0.0);
    EXPECT_EQ(RealOf(Call(F_Rectangle_InCircle, {5.0, -1.0, 8.0, 1.0, 0.0, 0.0, 5.0})), 2.0);
    // The distance is exactly the radius, 5, and here the edge does count as inside.
    EXPECT_EQ(RealOf(Call(F_Point_InCircle, {3.0, 4.0, 0.0, 0.0, 5.0})), 1.0);
}

}  // namespace

namespace {

TEST_F(CollisionBuiltinTest, PositionCommandsAndRegions)
{
    CInstance* a = Placed(0, 0, 0);
    CInstance* b = Placed(0, 50, 0);
    CInstance* c = Placed(0, 100, 100);
    // The point (55, 5) lies only in b's box, 50 to 60, so a has to keep its object.
    Call(F_Position_Change, {55.0, 5.0, 1.0, 0.0});
    EXPECT_EQ(b->object_index, 1);
    EXPECT_EQ(a->object_index, 0);
    // Object 9 does not exist: the call must report it.
    Call(F_Position_Change, {5.0, 5.0, 9.0, 0.0});
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("Asking to change into non-existing object: 9"), std::string::npos);
    Reports().clear();

    // Edges inclusive: c's box starts at (100, 100), the region ends there.
    Call(F_Instance_DeactivateRegion, {0.0, 0.0, 100.0, 100.0, 1.0, 0.0});
    EXPECT_NE(a->flags & INSTANCE_FLAG_DEACTIVATED, 0u);
    EXPECT_NE(c->flags & INSTANCE_FLAG_DEACTIVATED, 0u);
    // The region starts at 95 and is 10 wide and high, so it reaches 105 and overlaps c, whose box
    // starts at 100. The last argument 0 asks for what is outside, so a wakes and c stays
    // deactivated.
    Call(F_Instance_ActivateRegion, {95.0, 95.0, 10.0, 10.0, 0.0});
    EXPECT_EQ(a->flags & INSTANCE_FLAG_DEACTIVATED, 0u) << "wholly outside the region";
    EXPECT_NE(c->flags & INSTANCE_FLAG_DEACTIVATED, 0u);

    // Works on a because the call above has activated it again.
    Call(F_Position_Destroy, {5.0, 5.0});
    EXPECT_NE(a->flags & INSTANCE_FLAG_DESTROYED, 0u);
    EXPECT_EQ(b->flags & INSTANCE_FLAG_DESTROYED, 0u);
}

}  // namespace

namespace {

TEST_F(CollisionBuiltinTest, CreateLayerFindsTheLayerByNameOrId)
{
    // The flag is global state, so its old value is kept and put back at the end.
    const bool usedLayers = Layer_Globals().usesLayers;
    Layer_Globals().usesLayers = true;
    const CLayer* layer = Layer_Create(&m_room->layers, 300, "Walls");
    // The layer is called Walls and is looked up as walls, so the name match must ignore case.
    const RValue byName = Call(F_Instance_CreateLayer, {4.0, 5.0, Text("walls"), 0.0});
    ASSERT_EQ(byName.Kind(), VALUE_REF);
    const CInstance* created = Instance_FindById(static_cast<int32_t>(byName.v64 & 0xFFFFFFFF));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->layer, layer->id);
    // The depth comes from the layer, which was created at 300, as the call itself gives none.
    EXPECT_EQ(created->depth, 300.0f);
    EXPECT_EQ(created->x, 4.0f);

    // A number in the same argument is taken as the layer's id instead of its name.
    const RValue byId = Call(F_Instance_CreateLayer, {0.0, 0.0, static_cast<double>(layer->id), 1.0});
    EXPECT_EQ(Instance_FindById(static_cast<int32_t>(byId.v64 & 0xFFFFFFFF))->layer, layer->id);

    const RValue missing = Call(F_Instance_CreateLayer, {0.0, 0.0, Text("Nowhere"), 0.0});
    // 0xFFFFFFFC is -4 as a 32-bit number. Unlike a collision query that finds no one, a failed
    // creation keeps the high word of a reference.
    EXPECT_EQ(missing.v64, REFERENCE_HIGH | 0xFFFFFFFC) << "a reference with id -4";
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(
        Reports()[0].find("instance_create_layer :: specified layer \"Nowhere\" does not exist"), std::string::npos);
    Reports().clear();
    Layer_Globals().usesLayers = usedLayers;
}

}  // namespace
