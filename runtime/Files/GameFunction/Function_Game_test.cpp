// Game built-ins: room requests through the registry, the room order, the game's end and restart.

#include "Files/GameFunction/Function_Game.h"

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Debug/ErrorDisplay.h"
#include "Files/Function/Function_CallByName_test.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Room.h"
#include "Files/Value/ValueMakers_test.h"
#include "RoomChunk.h"

namespace {
using namespace world_test;
using namespace builtin_calls;

// Sets up a small game whose room order differs from its room numbers, with the built-ins
// registered so that tests can call them by name. Rooms, order, game-end code, exit code and
// registry are global, so TearDown empties or resets each of them.
class GameBuiltinTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Function_Game_Init();
        g_Runner.exitCode = 0;
        // Rooms 0, 2 and 3 exist (slot 1 is empty); the order visits 0, 3, 2.
        gamedata::RoomDefinition room;
        m_bytes = gamedata_test::Build([&](gamedata::GameDataWriter& writer) {
            gamedata::AddObjectChunk(writer, ObjectList{Object("o")}, 15);
            // The empty optional keeps slot 1 without a room, so the rooms after it keep the
            // numbers 2 and 3.
            gamedata::AddRoomChunk(
                writer, std::vector<std::optional<gamedata::RoomDefinition>>{room, std::nullopt, room, room});
        });
        const GameDataView view(m_bytes.data(), m_bytes.size());
        Object_InitTable();
        ASSERT_TRUE(Object_Load(view, static_cast<uint32_t>(gamedata_test::ChunkBody(m_bytes, "OBJT")), 15));
        ASSERT_TRUE(Room_LoadAll(view, static_cast<uint32_t>(gamedata_test::ChunkBody(m_bytes, "ROOM"))));
        // With the order 0, 3, 2 the room after 0 is 3, so code that merely counted room numbers
        // up or down would fail the tests.
        GameData_State().roomOrder = {0, 3, 2};
        // Drops what the setup may have printed, since tests compare the recorded output as a
        // whole.
        m_consoles.Clear();
    }

    void TearDown() override
    {
        Run_FreeRooms();
        Room_FreeAll();
        GameData_State().roomOrder.clear();
        // The entries are code indices that a test gave handlers to; left in place, they would run
        // at the game end of a later test.
        GameData_State().gameEndCode.clear();
        g_Runner.exitCode = 0;
        Function_FreeAll();
        WorldTest::TearDown();
    }

    void EnterRoom(int32_t room)
    {
        Run_StartRoom(room, false);
        // A failed ASSERT returns only from this helper, so the calling test still goes on.
        ASSERT_EQ(Run_CurrentRoomIndex(), room);
    }

    ConsoleRecorder m_consoles;
};

TEST_F(GameBuiltinTest, RoomGotoTwiceInOneStepKeepsTheLastRoomAsked)
{
    EnterRoom(0);
    CallBuiltinByName("room_goto", {RValue(3.0)});
    CallBuiltinByName("room_goto", {RValue(2.0)});
    // The request is a single stored code, not a queue: 2 has overwritten 3, and room 3 is never
    // entered.
    EXPECT_EQ(g_RoomChangeCode, 2);
    // The room is still the old one until the frame applies the change.
    EXPECT_EQ(Run_CurrentRoomIndex(), 0);
    // False means that the game goes on; applying a requested end answers true, as the game-end
    // test shows.
    EXPECT_FALSE(Run_ApplyRoomChange());
    EXPECT_EQ(Run_CurrentRoomIndex(), 2);
    EXPECT_EQ(g_RoomChangeCode, ROOM_CHANGE_NONE);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(GameBuiltinTest, RoomRequestsFollowTheRoomOrderAndEndTheGameWhenTheyCannot)
{
    struct Case {
        int32_t current;
        const char* builtin;
        std::vector<RValue> args;
        int32_t code;
        std::vector<std::string> reports;
    };
    // Room 2 is last in the order 0, 3, 2: its position is 2, there is no position 3, so Room_Next
    // answers -1 and the request turns into an error and the end of the game. Room 1 is an empty
    // slot and -5 lies outside the table, so room_goto refuses both by number, without looking at
    // the order.
    const Case cases[] = {
        {0, "room_goto_next", {}, 3, {}},
        {3, "room_goto_next", {}, 2, {}},
        {2, "room_goto_next", {}, ROOM_CHANGE_END_AFTER_ERROR, {"Moving to next room after the last room."}},
        {2, "room_goto_previous", {}, 3, {}},
        {0, "room_goto_previous", {}, ROOM_CHANGE_END_AFTER_ERROR, {"Moving to previous room before the first room."}},
        {3, "room_restart", {}, 3, {}},
        {0, "room_goto", {RValue(1.0)}, ROOM_CHANGE_END_AFTER_ERROR, {"Unexisting room number: 1"}},
        {0, "room_goto", {RValue(-5.0)}, ROOM_CHANGE_END_AFTER_ERROR, {"Unexisting room number: -5"}},
    };
    for (const Case& test : cases) {
        EnterRoom(test.current);
        Reports().clear();
        CallBuiltinByName(test.builtin, test.args);
        EXPECT_EQ(g_RoomChangeCode, test.code) << test.builtin << " from " << test.current;
        EXPECT_EQ(Reports(), test.reports) << test.builtin << " from " << test.current;
        // An ending code left here would make Room_Goto refuse the next case's request with a
        // console line, and that case would then see the old code.
        g_RoomChangeCode = ROOM_CHANGE_NONE;
    }
}

TEST_F(GameBuiltinTest, NoRoomChangeOnceTheGameIsEnding)
{
    // Both ending codes must survive the request unchanged; a room number stored over them would
    // cancel the end.
    for (int32_t ending : {ROOM_CHANGE_END, ROOM_CHANGE_END_AFTER_ERROR}) {
        g_RoomChangeCode = ending;
        m_consoles.Clear();
        CallBuiltinByName("room_goto", {RValue(2.0)});
        EXPECT_EQ(g_RoomChangeCode, ending);
        EXPECT_EQ(m_consoles.Debug(), std::vector<std::string>{"Unable to change room when exiting the game\n"});
    }
}

TEST_F(GameBuiltinTest, NextAndPreviousOfARoomAreItsNeighboursInTheOrder)
{
    struct Case {
        double room;
        double next;
        double previous;
    };
    // Room 3 stands at position 1 of 0, 3, 2, so its next is 2 and its previous 0. Rooms 1, 7 and
    // -1 do not exist and have no position, which gives -1 both ways, the same answer as at either
    // end of the order.
    const Case cases[] = {{0, 3, -1}, {3, 2, 0}, {2, -1, 3}, {1, -1, -1}, {7, -1, -1}, {-1, -1, -1}};
    for (const Case& test : cases) {
        EXPECT_EQ(RealOf(CallBuiltinByName("room_next", {RValue(test.room)})), test.next) << test.room;
        EXPECT_EQ(RealOf(CallBuiltinByName("room_previous", {RValue(test.room)})), test.previous) << test.room;
    }
}

TEST_F(GameBuiltinTest, GameEndRunsTheGameEndCodeOnceAndAsksForTheEnd)
{
    int firstRuns = 0;
    int secondRuns = 0;
    // This handler runs as code index 0 of the game-end list and asks for the end again from
    // inside it. If that nested call ran the list too, the handler would call itself without end.
    HandlerAt(0) = [&](CInstance*, CInstance*) {
        ++firstRuns;
        // Inside the game-end code only the exit code changes.
        CallBuiltinByName("game_end", {RValue(7.0)});
    };
    HandlerAt(1) = [&](CInstance*, CInstance*) { ++secondRuns; };
    GameData_State().gameEndCode = {0, 1};

    CallBuiltinByName("game_end", {RValue(3.0)});
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 1);
    // The nested call's 7 outlasts the outer call's 3, so the outer call may not store its own
    // code again after the list has run.
    EXPECT_EQ(g_Runner.exitCode, 7);
    EXPECT_EQ(g_RoomChangeCode, ROOM_CHANGE_END);
    // Only the outer call prints its line; the nested one stays silent.
    EXPECT_EQ(m_consoles.Output(), std::vector<std::string>{"###game_end###3\n"});

    // Without an argument the stored code is reported; the list ran already.
    CallBuiltinByName("game_end", {});
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(m_consoles.Output(), (std::vector<std::string>{"###game_end###3\n", "###game_end###7\n"}));
    EXPECT_TRUE(Run_ApplyRoomChange());
}

TEST_F(GameBuiltinTest, GameRestartAsksForTheRestart)
{
    CallBuiltinByName("game_restart", {});
    EXPECT_EQ(g_RoomChangeCode, ROOM_CHANGE_RESTART);
}

TEST_F(GameBuiltinTest, AfterARestartErrorsAreReportedAgain)
{
    EnterRoom(0);
    // Puts the runner into the aborting state, which only the applied restart is to lift.
    Error_Finish("before the restart");
    ASSERT_TRUE(Error_Aborting());
    CallBuiltinByName("game_restart", {});
    EXPECT_FALSE(Run_ApplyRoomChange());
    EXPECT_FALSE(Error_Aborting());
    Error_Finish("after the restart");
    EXPECT_EQ(m_consoles.Output().back(), "ERROR!!! :: after the restart\n");
    // The second error may leave the aborting state behind, which would carry over into later
    // tests.
    Error_ClearAbort();
}

TEST_F(GameBuiltinTest, TheGameEndResetsTheWindowCursorAndTheRenderStates)
{
    EnterRoom(0);
    // Cursor and blend state are first moved off the values expected after the restart, 0 and 1,
    // so the checks prove a reset.
    Window_SetCursor(3);
    g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 0);
    CallBuiltinByName("game_restart", {});
    EXPECT_FALSE(Run_ApplyRoomChange());
    EXPECT_EQ(Window_GetCursor(), 0);
    EXPECT_EQ(g_RenderStateManager.GetRenderState(RS_BLENDENABLE), 1);
}

TEST_F(GameBuiltinTest, SchedulerResolutionIsSetReadAndUndone)
{
    CallBuiltinByName("scheduler_resolution_set", {RValue(2.0)});
    EXPECT_EQ(RealOf(CallBuiltinByName("scheduler_resolution_get", {})), 2.0);
    // Setting 0 undoes the request, and the getter then answers -1 instead of 0.
    CallBuiltinByName("scheduler_resolution_set", {RValue(0.0)});
    EXPECT_EQ(RealOf(CallBuiltinByName("scheduler_resolution_get", {})), -1.0);
}

// ---- Instances ----

class GameInstanceBuiltinTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_TRUE(LoadObjects({Object("a"), Object("b")}));
    }

    // Splits an instance reference into its tag in the upper 32 bits and the id in the lower 32.
    // The narrowing cast restores negative ids: 0xFFFFFFFF comes back as -1. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    static int32_t IdOf(const RValue& reference)
    {
        EXPECT_EQ(reference.Kind(), VALUE_REF);
        EXPECT_EQ(static_cast<uint64_t>(reference.v64) >> 32, INSTANCE_REFERENCE_HIGH);
        return static_cast<int32_t>(reference.v64 & 0xFFFFFFFF);
    }
};

TEST_F(GameInstanceBuiltinTest, FindAndExistsSeeOnlyLiveInstances)
{
    CInstance* first = Create(0);
    CInstance* deactivated = Create(0);
    deactivated->Deactivate();

    EXPECT_EQ(IdOf(Call(F_Instance_Find, {RValue(0.0), RValue(0.0)})), first->id);
    // The deactivated instance is not counted, so index 1 is already past the end and answers -4,
    // like a negative index.
    EXPECT_EQ(RealOf(Call(F_Instance_Find, {RValue(0.0), RValue(1.0)})), -4.0);
    EXPECT_EQ(RealOf(Call(F_Instance_Find, {RValue(0.0), RValue(-1.0)})), -4.0);
    struct Case {
        RValue target;
        double exists;
    };
    // A target may be an object index, an instance id or a reference. Object 1 has no instances,
    // so it answers 0 although the object itself exists.
    const Case cases[] = {
        {RValue(0.0), 1},
        {RValue(1.0), 0},
        {RValue(static_cast<double>(first->id)), 1},
        {RValue(static_cast<double>(deactivated->id)), 0},
        {Game_InstanceReference(first->id), 1},
        {Undefined(), 0},
    };
    for (const Case& test : cases)
        EXPECT_EQ(RealOf(Call(F_Instance_Exists, {test.target})), test.exists) << test.target.val;
    EXPECT_TRUE(Reports().empty());
}

TEST_F(GameInstanceBuiltinTest, CreateAtDepthAnswersAReferenceOrIdMinusOne)
{
    const RValue made = Call(F_Instance_CreateDepth, {RValue(4.0), RValue(5.0), RValue(-10.0), RValue(1.0)});
    const CInstance* instance = Instance_FindById(IdOf(made));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->object_index, 1);
    EXPECT_FLOAT_EQ(instance->depth, -10.0f);

    // Object 9 does not exist: the answer is still a reference, but with id -1, so callers must
    // check the id and not just the kind.
    EXPECT_EQ(IdOf(Call(F_Instance_CreateDepth, {RValue(0.0), RValue(0.0), RValue(0.0), RValue(9.0)})), -1);
    Call(F_Instance_CreateDepth, {RValue(0.0), RValue(0.0), RValue(0.0), RValue(0.0), RValue(3.0)});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"Creating instance for non-existing object: 9", "argument 5 needs to be a struct"}));
}

// Instances of a managed object may not change while the lock is held (draw and destroy events before
// the rollback starts); the change still happens after the report.
TEST_F(GameInstanceBuiltinTest, InstanceChangeOfAManagedObjectUnderTheLockReportsAndChanges)
{
    CObject* managed = Object_GetDefinition(1);
    managed->flags |= OBJECT_FLAG_MANAGED;
    struct Case {
        int32_t object;
        int32_t lock;
        std::vector<std::string> reports;
    };
    // Only object 1 is managed. The first case changes an instance into it under the lock without
    // a report, so what counts is the object that the instance leaves, not the one it becomes.
    const Case cases[] = {
        {0, 1, {}},
        {1, 0, {}},
        {1, 1, {"Unable to change managed object: No error"}},
    };
    for (const Case& test : cases) {
        CInstance* instance = Create(test.object);
        const int32_t target = 1 - test.object;
        g_RunFrames.managedLockCount = test.lock;
        Call(F_Instance_Change, {RValue(static_cast<double>(target)), RValue(false)}, instance, instance);
        // Released right after the call, so the next case creates its instance without the lock.
        g_RunFrames.managedLockCount = 0;
        EXPECT_EQ(Reports(), test.reports) << test.object << " " << test.lock;
        EXPECT_EQ(instance->object_index, target);
        Reports().clear();
    }
    // The flag sits on the object's definition, not on an instance, so it has to be taken off
    // separately.
    managed->flags &= ~OBJECT_FLAG_MANAGED;
}

// Code can run with a struct as self, passed through the same CInstance pointer. Copying must then
// report and answer -1, and deactivating all must still reach the real instance.
TEST_F(GameInstanceBuiltinTest, AStructSelfIsNoInstanceToCopyOrKeepActive)
{
    CInstance* instance = Create(0);
    WZObjectBase* structSelf = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    CInstance* self = Object_AsInstance(structSelf);

    EXPECT_EQ(RealOf(Call(F_Instance_Copy, {RValue(true)}, self, self)), -1.0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"current self is not an instance"});
    Call(F_Instance_DeactivateAll, {RValue(true)}, self, self);
    EXPECT_FALSE(instance->IsLive());
    GC_FreeObject(structSelf, 0);
}

}  // namespace
