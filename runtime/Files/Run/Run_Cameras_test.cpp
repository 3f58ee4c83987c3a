// Cameras through a room's life: a room made from its stored room takes copies of its views' template
// cameras, and at its end the copies go unless the room is persistent.

#include "Files/Run/Run_Cameras.h"

#include <gtest/gtest.h>

#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"

namespace {

// Sets up two template cameras for game data that uses cameras, and puts the global state back
// after each test.
class RunCamerasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameData_State().currentGeneration = true;
        CameraManager_FreeAll();
        for (int view = 0; view < 2; ++view) {
            RoomView definition;
            // Different positions, 0 and 100, let a test tell which template a copy came from.
            definition.x = 100.0f * view;
            templates[view] = CameraManager_CreateFromRoomView(definition)->id;
        }
        CameraManager_SetFirstFree();
    }

    void TearDown() override
    {
        // The tests' rooms are local variables, so the global pointer must not outlive them.
        Run_SetCurrentRoom(nullptr);
        CameraManager_FreeAll();
        GameData_State().currentGeneration = false;
    }

    // A live room whose first two views name the templates.
    void MakeRoom(CRoom& room, bool persistent)
    {
        room.persistent = persistent;
        // The template ids have to be in place before Run_Cameras_RoomMade, which reads them and
        // overwrites them with the ids of the copies.
        room.views[0].cameraId = templates[0];
        room.views[1].cameraId = templates[1];
        Run_SetCurrentRoom(&room);
        Run_Cameras_RoomMade(&room);
        Run_Cameras_RoomStart();
    }

    int templates[2] = {-1, -1};
};

TEST_F(RunCamerasTest, ARoomsViewsGetCopiesThatEndWithTheRoomUnlessItIsPersistent)
{
    for (bool persistent : {false, true}) {
        CRoom room;
        MakeRoom(room, persistent);
        for (int view = 0; view < 2; ++view) {
            const CCamera* copy = CameraManager_GetCamera(room.views[view].cameraId);
            ASSERT_NE(copy, nullptr) << view;
            EXPECT_NE(copy->id, templates[view]);
            EXPECT_TRUE(copy->roomCopy);
            EXPECT_EQ(copy->viewX, 100.0f * view);
        }
        // MakeRoom names no template for view 2, so there is nothing to copy and its id is -1.
        EXPECT_EQ(room.views[2].cameraId, -1);
        EXPECT_NE(CameraManager_ScriptInstance(), nullptr);
        const int copies[2] = {room.views[0].cameraId, room.views[1].cameraId};
        Run_Cameras_RoomEnd(&room);
        for (int view = 0; view < 2; ++view) {
            // The lookup must succeed exactly when the room is persistent: null in the first
            // round, a camera in the second.
            EXPECT_EQ(CameraManager_GetCamera(copies[view]) != nullptr, persistent) << persistent;
            EXPECT_NE(CameraManager_GetCamera(templates[view]), nullptr) << "templates stay";
        }
        EXPECT_EQ(CameraManager_ScriptInstance(), nullptr);
        // The room is destroyed at the end of this round, so it stops being the current one first.
        Run_SetCurrentRoom(nullptr);
    }
}

TEST_F(RunCamerasTest, GameDataWithoutCamerasMakesNone)
{
    // Switched off after SetUp has made the templates, so Run_Cameras_RoomMade returns at once and
    // the view still names the template itself.
    GameData_State().currentGeneration = false;
    CRoom room;
    MakeRoom(room, false);
    EXPECT_EQ(room.views[0].cameraId, templates[0]);
    EXPECT_EQ(CameraManager_ScriptInstance(), nullptr);
}

}  // namespace
