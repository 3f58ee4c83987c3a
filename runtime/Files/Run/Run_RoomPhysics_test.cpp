// Bodies across room changes: the room's instances get theirs at its start, lose them at its end, and a
// persistent instance carried on arrives with a body in the new room's world.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameData.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsObject.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Room.h"
#include "RoomChunk.h"

namespace {
using namespace world_test;

// Ids written into the room record, so that the test can look up each instance with
// Instance_FindById after a room change instead of holding on to a pointer.
constexpr int32_t STAYING_ID = 100001;
constexpr int32_t CARRIED_ID = 100002;

// Builds game data in memory with two objects and two rooms, loads it through the ordinary loaders
// and lets the real room changes make and remove the bodies.
class RoomPhysicsChangeTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        UseBoxSprite(16);
        gamedata::ObjectDefinition body = Object("body");
        body.sprite = 0;
        body.usesPhysics = true;
        // The corners of a 16 by 16 square, in order around the outline.
        body.shapePoints = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
        // Copied once body is complete, so sprite, physics and shape are the same and the two
        // objects differ in name and persistence alone.
        gamedata::ObjectDefinition carried = body;
        carried.name = "carried";
        carried.persistent = true;
        // Both rooms have a world; the first holds one instance of each object.
        gamedata::RoomDefinition first;
        first.physicsWorld = true;
        // The object numbers are positions in the ObjectList written below: 0 is body, 1 is
        // carried.
        first.instances = {{.x = 10, .y = 20, .object = 0, .id = STAYING_ID},
            {.x = 30, .y = 40, .object = 1, .id = CARRIED_ID}};
        gamedata::RoomDefinition second;
        second.physicsWorld = true;
        m_bytes = gamedata_test::Build([&](gamedata::GameDataWriter& writer) {
            gamedata::AddObjectChunk(writer, ObjectList{body, carried}, 15);
            gamedata::AddRoomChunk(writer, std::vector<std::optional<gamedata::RoomDefinition>>{first, second});
        });
        // The view points into m_bytes, which is a member so that the bytes outlast SetUp.
        const GameDataView view(m_bytes.data(), m_bytes.size());
        Object_InitTable();
        ASSERT_TRUE(Object_Load(view, static_cast<uint32_t>(gamedata_test::ChunkBody(m_bytes, "OBJT")), 15));
        ASSERT_TRUE(Room_LoadAll(view, static_cast<uint32_t>(gamedata_test::ChunkBody(m_bytes, "ROOM"))));
        GameData_State().roomOrder = {0, 1};
    }

    void TearDown() override
    {
        // Live rooms go first, while the stored rooms they were made from are still loaded.
        Run_FreeRooms();
        Room_FreeAll();
        GameData_State().roomOrder.clear();
        PhysicsFixtureMap_Clear();
        WorldTest::TearDown();
    }

    ConsoleRecorder m_consoles;
    std::vector<uint8_t> m_bytes;
};

TEST_F(RoomPhysicsChangeTest, BodiesLiveInTheWorldOfTheRoomTheInstanceIsIn)
{
    Run_StartRoom(0, true);
    CRoom* first = g_RunRoom;
    ASSERT_NE(first->physicsWorld, nullptr);
    CInstance* staying = Instance_FindById(STAYING_ID);
    CInstance* carried = Instance_FindById(CARRIED_ID);
    ASSERT_NE(staying, nullptr);
    ASSERT_NE(carried, nullptr);
    ASSERT_NE(staying->physicsBody, nullptr) << "an instance of the room's record gets its body";
    EXPECT_EQ(first->physicsWorld->world.GetBodyCount(), 2);
    // A body's position is the instance's position times the world's scale: at a scale of 0.1, x =
    // 30 would put the body at 3. The tolerance allows for float rounding.
    EXPECT_NEAR(carried->physicsBody->body->GetPosition().x, 30 * first->physicsWorld->scale, 1e-5);

    // Ending the first room may destroy it and its staying instance, so neither first nor staying
    // is read from here on.
    Run_SwitchRoom(1);
    ASSERT_EQ(Run_CurrentRoomIndex(), 1);
    ASSERT_NE(g_RunRoom->physicsWorld, nullptr);
    // The same pointer means that the instance itself was taken over, not made again under its id.
    EXPECT_EQ(Instance_FindById(CARRIED_ID), carried);
    ASSERT_NE(carried->physicsBody, nullptr) << "the carried instance arrives with a body";
    EXPECT_EQ(carried->physicsBody->world, g_RunRoom->physicsWorld);
    // The second room's record holds no instances, so the one body must be the carried one's.
    EXPECT_EQ(g_RunRoom->physicsWorld->world.GetBodyCount(), 1);
}

}  // namespace
