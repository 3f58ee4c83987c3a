// Cameras: following a target, the view-area cache of the internal camera, the saved-game form, the
// view corners the frame asks for, and the camera and view built-ins. A live room with one object
// gives the cameras something to follow.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_CameraBuiltins.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Value/Array.h"

namespace {

// Each test starts with an empty camera table and one object, index 0, for the cameras to follow.
// The table is shared state outside the fixture, so it is cleared on both sides of a test; ids
// left over would break the checks that expect the first camera to get id 0.
class CameraTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        CameraManager_FreeAll();
        ASSERT_TRUE(LoadObjects({world_test::Object("followed")}));
    }

    void TearDown() override
    {
        CameraManager_FreeAll();
        WorldTest::TearDown();
    }

    // Runs a built-in directly, with null for both instances. The arguments are taken by value
    // because the built-in wants a mutable array, so whatever it writes there stays out of the
    // caller's values. A built-in that sets no result gives back a default RValue.
    static RValue Call(BuiltinFunction body, std::vector<RValue> args)
    {
        RValue result;
        body(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
    }

    // Anything that is not an array gives an empty list, so pRefArray is read only when the kind
    // allows it and the callers' size checks fail instead.
    static std::vector<double> Reals(const RValue& array)
    {
        std::vector<double> reals;
        if (array.Kind() != VALUE_ARRAY)
            return reals;
        for (int i = 0; i < Array_Length(array.pRefArray); ++i)
            reals.push_back(static_cast<double>(array.pRefArray->items[i]));
        return reals;
    }
};

// Each case runs one Update on a new camera whose view starts at 0, with one instance as the
// target.
TEST_F(CameraTest, FollowingKeepsTheTargetInsideTheBordersAndTheRoom)
{
    // A speed of -1 sets no limit. Borders of 200 on both sides do not fit in 320, so the target
    // at 500 is centred: 500 - 160 = 340. A 400 wide view in a 300 wide room ends at the room's
    // right edge, 300 - 400 = -100, so that limit wins over the left one. With border 32 the
    // target at 338 is 50 past the inner edge at 288, but speed 4 allows a step of only 4. The
    // target at 20 would centre the view at -140, which is held at 0.
    const struct {
        const char* name;
        float width, border, speed;
        int roomWidth;
        float targetX;
        float expected;
    } cases[] = {
        {"borders wider than the view centre the target", 320, 200, -1, 1000, 500, 500 - 160},
        {"a view wider than the room ends before its start", 400, 32, -1, 300, 100, -100},
        {"a speed limits the step", 320, 32, 4, 1000, 320 - 32 + 50, 4},
        {"speed 0 never moves", 320, 32, 0, 1000, 900, 0},
        {"a target inside the borders leaves the view", 320, 32, -1, 1000, 100, 0},
        {"the view never starts left of the room", 320, 200, -1, 1000, 20, 0},
    };
    for (const auto& c : cases) {
        m_room->width = c.roomWidth;
        // At y 100 the target lies between the vertical borders, 32 and 240 - 32 = 208, so viewY
        // has to stay 0 in each case.
        CInstance* target = Create(0, c.targetX, 100);
        CCamera* camera = CameraManager_CreateCamera();
        camera->viewWidth = c.width;
        camera->viewHeight = 240;
        camera->borderX = c.border;
        camera->borderY = 32;
        camera->speedX = camera->speedY = c.speed;
        // This 0 is an object index, which finds the instance created above; the next test sets an
        // instance id instead.
        camera->target = 0;
        camera->Update();
        EXPECT_EQ(camera->viewX, c.expected) << c.name;
        EXPECT_EQ(camera->viewY, 0) << c.name;
        // The matrices follow the view: its centre is the camera's position.
        EXPECT_NEAR(camera->inverseView[12], c.expected + c.width / 2, 1e-3) << c.name;
        CameraManager_DestroyCamera(camera->id);
        // Out of the following for the next case; the room frees it.
        target->flags |= INSTANCE_FLAG_DELETED;
    }
}

TEST_F(CameraTest, AnUpdateScriptReplacesFollowingAndAnInstanceIdIsFollowedToo)
{
    // The room is wide enough that its right edge does not limit the view: following the target at
    // 900 leaves the view ending there, well short of 2000.
    m_room->width = 2000;
    CInstance* target = Create(0, 900, 100);
    CCamera* camera = CameraManager_CreateCamera();
    camera->viewWidth = 320;
    camera->viewHeight = 240;
    camera->speedX = camera->speedY = -1;
    camera->target = target->id;
    // While an update script is set, Update does no following, so viewX keeps its 0 although the
    // target is far outside the view.
    Camera_SetScript(camera->updateScript, RValue(5.0), "camera_set_update_script");
    camera->Update();
    EXPECT_EQ(camera->viewX, 0);
    // Script -1 clears the slot, and the next Update follows again. The borders were left at their
    // default of 0, so the view's right edge stops on the target: 900 - 320 = 580.
    Camera_SetScript(camera->updateScript, RValue(-1.0), "camera_set_update_script");
    camera->Update();
    EXPECT_EQ(camera->viewX, 900 - 320);
}

TEST_F(CameraTest, IdsFillTheFirstEmptySlotAndInsertingGrowsTheTable)
{
    EXPECT_EQ(CameraManager_CreateCamera()->id, 0);
    EXPECT_EQ(CameraManager_CreateCamera()->id, 1);
    CameraManager_DestroyCamera(0);
    EXPECT_EQ(CameraManager_GetCamera(0), nullptr);
    EXPECT_EQ(CameraManager_GetCamera(-1), nullptr);
    // The freed slot 0 is used again before the table goes on to id 2.
    EXPECT_EQ(CameraManager_CreateCamera()->id, 0);
    auto* placed = new CCamera();
    // The table takes the camera over: the test never deletes it, and DestroyCamera(40) ends its
    // life. Slot 40 needs a capacity of at least 41.
    CameraManager_InsertCamera(placed, 40);
    EXPECT_EQ(CameraManager_GetCamera(40), placed);
    EXPECT_GE(CameraManager_Capacity(), 41);
    // Destroying the active camera must also clear the active one, or GetActive would hand out a
    // pointer to a freed camera.
    CameraManager_SetActive(40);
    CameraManager_DestroyCamera(40);
    EXPECT_EQ(CameraManager_GetActive(), nullptr);
}

TEST_F(CameraTest, TheSavedGameFormRestoresIdsAndFields)
{
    // The cameras get view positions 0, 10, 20 and 30, so a camera restored into the wrong slot
    // shows up. Only camera 2 has a target.
    for (int i = 0; i < 4; ++i) {
        CCamera* camera = CameraManager_CreateCamera();
        camera->viewX = 10.0f * i;
        camera->viewWidth = 320;
        camera->viewHeight = 240;
        camera->target = i == 2 ? 3 : -1;
        // Reading takes the matrices from the buffer and does not rebuild them, so they must match
        // the view before they are written.
        camera->RebuildView();
    }
    // Leaves a hole in the table: slot 1 is saved as a lone 0, and cameras 2 and 3 must still come
    // back under their own ids.
    CameraManager_DestroyCamera(1);
    Camera_SetScript(CameraManager_GetCamera(3)->beginScript, RValue(7.0), "camera_set_begin_script");
    // One camera takes 112 values of 4 bytes, 448 in all, so the buffer has to grow far past its
    // first 16 bytes.
    IBuffer buffer(16, buffer_grow, 1);
    CameraManager_WriteState(&buffer);
    // With the table emptied, whatever is found after reading can only have come from the buffer.
    CameraManager_FreeAll();
    // Writing left the position at the end, so reading has to start from the front again.
    buffer.Seek(buffer_seek_start, 0);
    ASSERT_TRUE(CameraManager_ReadState(&buffer));
    EXPECT_EQ(CameraManager_GetCamera(1), nullptr);
    for (int id : {0, 2, 3}) {
        const CCamera* camera = CameraManager_GetCamera(id);
        ASSERT_NE(camera, nullptr) << id;
        EXPECT_EQ(camera->id, id);
        EXPECT_EQ(camera->viewX, 10.0f * id);
        EXPECT_EQ(camera->inverseView[12], 10.0f * id + 160);
    }
    EXPECT_EQ(CameraManager_GetCamera(2)->target, 3);
    EXPECT_EQ(CameraManager_GetCamera(3)->beginScript.ToInt32(), 7);

    // Cut short: every camera still goes, and reading says so.
    IBuffer cut(16, buffer_grow, 1);
    CameraManager_WriteState(&cut);
    // Forty bytes hold the capacity, the first slot's 1, the camera id and seven floats. The data
    // therefore runs out inside camera 0's projection matrix, and ReadCamera deletes the half-read
    // camera.
    cut.Resize(40);
    cut.Seek(buffer_seek_start, 0);
    EXPECT_FALSE(CameraManager_ReadState(&cut));
}

TEST_F(CameraTest, TheInternalCameraReusesAnAreasMatricesAndBecomesActive)
{
    CameraManager_CreateInternalCamera();
    CCamera* internal = CameraManager_GetCamera(CameraManager_GetInternalId());
    ASSERT_NE(internal, nullptr);
    GR_Set_View_Area_Camera(0, 0, 640, 480, 0);
    EXPECT_EQ(CameraManager_GetActive(), internal);
    // A copy is needed, since the next call overwrites the camera's own matrix.
    const std::vector<float> first(internal->view, internal->view + 16);
    GR_Set_View_Area_Camera(100, 50, 320, 240, 30);
    EXPECT_EQ(internal->viewX, 100);
    EXPECT_EQ(internal->angle, 30);
    // The view area shown is the one asked for, turn included.
    const float* area = Graphics_ViewState().area;
    EXPECT_NEAR(area[0], 100, 1e-2);
    EXPECT_NEAR(area[2], 320, 1e-2);
    // The turn comes back as the screen's axes show it: 30 degrees the other way round.
    EXPECT_NEAR(area[4], 360 - 30, 1e-2);
    // Returning to the first area must give the same sixteen floats exactly, which is why the
    // comparison allows no tolerance.
    GR_Set_View_Area_Camera(0, 0, 640, 480, 0);
    EXPECT_EQ(internal->viewX, 0);
    EXPECT_EQ(std::vector<float>(internal->view, internal->view + 16), first);
}

TEST_F(CameraTest, AViewsCornersAreItsCamerasRectangleInTheRoom)
{
    RoomView definition;
    definition.x = 10;
    definition.y = 20;
    definition.width = 320;
    definition.height = 240;
    m_room->views[2].cameraId = CameraManager_CreateFromRoomView(definition)->id;
    // Four x, y pairs. The loop takes the least and greatest of each, so the test does not depend
    // on the order of the corners.
    float corners[8];
    ASSERT_TRUE(CameraManager_ViewCorners(2, corners));
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (int i = 0; i < 4; ++i) {
        left = std::min(left, corners[i * 2]);
        right = std::max(right, corners[i * 2]);
        top = std::min(top, corners[i * 2 + 1]);
        bottom = std::max(bottom, corners[i * 2 + 1]);
    }
    EXPECT_NEAR(left, 10, 1e-3);
    EXPECT_NEAR(right, 330, 1e-3);
    EXPECT_NEAR(top, 20, 1e-3);
    EXPECT_NEAR(bottom, 260, 1e-3);
    // A view that was given no camera and an index past the last view both answer false.
    EXPECT_FALSE(CameraManager_ViewCorners(3, corners));
    EXPECT_FALSE(CameraManager_ViewCorners(9, corners));
}

TEST_F(CameraTest, BuiltinsCreateConfigureAndRead)
{
    const int id = Call(F_Camera_Create_View, {RValue(0.0), RValue(0.0), RValue(320.0), RValue(240.0)}).ToInt32();
    for (auto getter : {F_Camera_Get_View_Speed_X, F_Camera_Get_View_Speed_Y})
        EXPECT_EQ(Call(getter, {RValue(id)}).ToReal(), -1.0);
    for (auto getter : {F_Camera_Get_View_Border_X, F_Camera_Get_View_Border_Y})
        EXPECT_EQ(Call(getter, {RValue(id)}).ToReal(), 0.0);
    // The camera made above still holds its slot, so the next free id follows it.
    EXPECT_EQ(Call(F_Camera_Create, {}).ToInt32(), id + 1);

    // The projection camera_apply installs: y mirrored.
    const CCamera* camera = CameraManager_GetCamera(id);
    const std::vector<double> projection = Reals(Call(F_Camera_Get_Proj_Mat, {RValue(id)}));
    ASSERT_EQ(projection.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        // These four entries are the ones that feed the output y when a row vector is multiplied
        // by the matrix. The camera's own projection keeps its signs; only the returned array is
        // mirrored.
        const bool negated = i == 1 || i == 5 || i == 9 || i == 13;
        EXPECT_EQ(projection[i], negated ? -camera->projection[i] : camera->projection[i]) << i;
    }

    // A moved view is rebuilt before its matrix is read.
    Call(F_Camera_Set_View_Pos, {RValue(id), RValue(100.0), RValue(50.0)});
    const std::vector<double> view = Reals(Call(F_Camera_Get_View_Mat, {RValue(id)}));
    EXPECT_EQ(Call(F_Camera_Get_View_X, {RValue(id)}).ToReal(), 100.0);
    ASSERT_EQ(view.size(), 16u);
    // The inverse view holds the view's centre: 100 + 320 / 2 = 260 across and 50 + 240 / 2 = 170
    // down.
    EXPECT_NEAR(camera->inverseView[12], 100 + 160, 1e-3);
    EXPECT_NEAR(camera->inverseView[13], 50 + 120, 1e-3);

    // A target is a reference; none is the real -1.
    EXPECT_EQ(Call(F_Camera_Get_View_Target, {RValue(id)}).Kind(), VALUE_REAL);
    Call(F_Camera_Set_View_Target, {RValue(id), RValue(3.0)});
    const RValue target = Call(F_Camera_Get_View_Target, {RValue(id)});
    EXPECT_EQ(target.Kind(), VALUE_REF);
    // The low bits carry the 3 that was set.
    EXPECT_EQ(static_cast<uint64_t>(target.v64), 0x7FF8000000000003ull);

    // Unknown ids do nothing and answer -1.
    EXPECT_EQ(Call(F_Camera_Get_View_X, {RValue(99.0)}).ToReal(), -1.0);
    // An unknown id is answered quietly, with no error reported, unlike the wrong argument counts
    // in the next test.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(CameraTest, BuiltinsRefuseWrongCountsAndBadMatrices)
{
    const int id = Call(F_Camera_Create, {}).ToInt32();
    RValue shortArray;
    Array_CreateResult(shortArray);
    // Fifteen entries, one short of a full matrix.
    for (int i = 0; i < 15; ++i)
        Array_Append(shortArray, RValue(1.0));
    // Kept to show that the refused camera_set_view_mat call left the view matrix as it was.
    const float before = CameraManager_GetCamera(id)->view[0];
    const struct {
        BuiltinFunction body;
        std::vector<RValue> args;
        const char* error;
    } cases[] = {
        {F_Camera_Get_View_X, {}, "camera_get_view_x() - wrong number of arguments"},
        {F_Camera_Set_View_Pos, {RValue(id), RValue(1.0)}, "camera_set_view_pos() - wrong number of arguments"},
        {F_Camera_Create, {RValue(1.0)}, "camera_create() - doesn't take any arguments"},
        {F_Camera_Create_View, {RValue(0.0), RValue(0.0), RValue(1.0)},
            "camera_create_view() - must have at least 4 arguments"},
        {F_Camera_Set_View_Mat, {RValue(id), RValue(2.0)},
            "camera_set_view_mat() - array invalid (has it been created properly?)"},
        {F_Camera_Set_Proj_Mat, {RValue(id), shortArray}, "camera_set_proj_mat() - must be 16 entries in array"},
        {F_Camera_Set_Begin_Script, {RValue(id), RValue()}, "camera_set_begin_script :: invalid script reference"},
    };
    for (const auto& c : cases) {
        // Clearing before each call lets the check below demand exactly one message, the expected
        // one.
        Reports().clear();
        std::vector<RValue> args = c.args;
        RValue result;
        c.body(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        EXPECT_EQ(result.ToReal(), -1.0) << c.error;
        EXPECT_EQ(Reports(), std::vector<std::string>{c.error});
    }
    EXPECT_EQ(CameraManager_GetCamera(id)->view[0], before);
    Reports().clear();
}

TEST_F(CameraTest, ViewBuiltinsReadAndChangeTheRoomsViews)
{
    // Reals are rounded to the nearest integer, not cut: 4.6 selects camera 5, and the 99.4 below
    // becomes 99.
    Call(F_View_Set_Camera, {RValue(3), RValue(4.6)});
    EXPECT_EQ(m_room->views[3].cameraId, 5);
    Call(F_View_Set_Wport, {RValue(1), RValue(99.4)});
    EXPECT_EQ(Call(F_View_Get_Wport, {RValue(1)}).ToInt32(), 99);
    // An index outside the room's views falls back to view 0, both when setting with 12 and when
    // reading with 9.
    Call(F_View_Set_Visible, {RValue(12), RValue(1.0)});
    EXPECT_TRUE(m_room->views[0].visible);
    EXPECT_EQ(Call(F_View_Get_Visible, {RValue(9)}).ToInt32(), 1);
    Call(F_View_Set_Surface_Id, {RValue(2), RValue(7.0)});
    EXPECT_EQ(Call(F_View_Get_Surface_Id, {RValue(2)}).ToInt32(), 7);

    // Without a current room the getters answer fixed values: 0 for the camera, -1 for the port
    // position and the visible flag.
    Run_SetCurrentRoom(nullptr);
    EXPECT_EQ(Call(F_View_Get_Camera, {RValue(0)}).ToInt32(), 0);
    EXPECT_EQ(Call(F_View_Get_Xport, {RValue(0)}).ToInt32(), -1);
    EXPECT_EQ(Call(F_View_Get_Visible, {RValue(0)}).ToInt32(), -1);
    // The fixture's room is put back before TearDown runs.
    Run_SetCurrentRoom(m_room);
}

}  // namespace
