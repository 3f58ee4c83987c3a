/*
 * Checks saving and loading from both ends: what a load restores, and which bytes a save holds.
 * The first fixture builds a small world with two objects, three room slots and a stand-alone
 * table of built-in variables, then passes saves around as byte vectors so that tests can measure,
 * cut or overwrite them. Each load goes through the queue and is applied by hand, as the start of
 * a step would do it. The second fixture works with real files in test areas and looks at buffer
 * ownership and the physics error.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Debugger/Debugger_Link.h"
#include "Files/GameData/GameData.h"
#include "Files/GameSave/GameSave.h"
#include "Files/GameSave/GameSave_Header.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Input/Input_VirtualKeys.h"
#include "Files/Instance/Instance_State.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Scripts.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Run/Run_Room.h"
#include "Files/Value/Error.h"
#include "Files/Value/ValueTestArrays_test.h"
#include "Files/Variable/BuiltIn_State.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/VariableNames/VariableNames.h"

namespace {
using namespace world_test;

// The game-wide values of the header, served to the built-in variable table as the game serves them.
enum Held { SCORE, LIVES, HEALTH, CAPTION_SCORE, CAPTION_LIVES, CAPTION_HEALTH, HELD_COUNT };
// In the order of Held: the enum value indexes both this list and s_held, so a new entry needs its
// place in both.
const char* const HELD_NAMES[HELD_COUNT]
    = {"score", "lives", "health", "caption_score", "caption_lives", "caption_health"};
RValue s_held[HELD_COUNT];

// The table takes a plain function that is not told which variable is meant, so each index gets
// its own instantiation with the slot fixed in N.
template <int N>
bool GetHeld(CInstance*, int, RValue* out)
{
    *out = s_held[N];
    return true;
}

template <int N>
bool SetHeld(CInstance*, int, RValue* value)
{
    s_held[N] = *value;
    return true;
}

// The fold over the comma operator makes one Variable_BuiltIn_Add call for each N from 0 to
// HELD_COUNT - 1, in order.
template <int... N>
void RegisterHeld(std::integer_sequence<int, N...>)
{
    (Variable_BuiltIn_Add(HELD_NAMES[N], GetHeld<N>, SetHeld<N>), ...);
}

// The marker for a value that is no string keeps it apart from a string that is empty.
std::string Text(const RValue& value) { return value.Kind() == VALUE_STRING ? RValue::GetText(&value) : "<none>"; }

// Sets up the world that the save tests share. The queue, the buffers, the live rooms and the
// variable tables outlast a single test, so TearDown has to empty them all.
class GameSaveTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_TRUE(LoadObjects({Object("obj_a"), Object("obj_b")}));
        // Names left by an earlier test go first, so that the built-ins and the three slots below
        // are registered into empty tables.
        Variable_FreeNameTables();
        Variable_BuiltIn_ClearTable();
        RegisterHeld(std::make_integer_sequence<int, HELD_COUNT>{});
        hp = Variable_FindOrAddSlot(nullptr, "hp");
        name = Variable_FindOrAddSlot(nullptr, "name");
        list = Variable_FindOrAddSlot(nullptr, "list");
        // Slot 1 stays null on purpose: a save has to carry the gap, and a load has to bring it
        // back as a gap.
        std::vector<std::unique_ptr<CRoom>> rooms(3);
        rooms[0] = std::make_unique<CRoom>();
        rooms[2] = std::make_unique<CRoom>();
        // The caption marks this room, so a test can tell that slot 2 came back with its own
        // content and not just as some room.
        rooms[2]->caption = "stored";
        Run_ReplaceLiveRooms(std::move(rooms), 0);
        s_held[SCORE] = 120.0;
        s_held[LIVES] = 3.0;
        s_held[HEALTH] = 55.5;
        s_held[CAPTION_SCORE] = MakeString("Score: ");
        s_held[CAPTION_LIVES] = MakeString("Lives: ");
        s_held[CAPTION_HEALTH] = MakeString("Health: ");
    }

    void TearDown() override
    {
        // Dropped before the buffers are freed, since a queued game_load_buffer refers to a buffer
        // that belongs to the test.
        Game_ClearQueuedLoad();
        Run_FreeRooms();
        Buffer_FreeAll();
        // The held values are static and some hold strings; resetting them keeps one test's values
        // out of the next.
        for (RValue& value : s_held)
            value = RValue();
        Variable_BuiltIn_ClearTable();
        Variable_FreeNameTables();
        WorldTest::TearDown();
    }

    // Two instances of obj_a and one of obj_b in the current room; the first holds variables of
    // each kind, alarms and a time line.
    void Populate()
    {
        // The three instances made here get the ids 100001, 100002 and 100003, which the tests use
        // as literals.
        CInstance* first = g_RunRoom->CreateInstance(10, 20, 0);
        *first->OwnVariable(hp) = 42.0;
        *first->OwnVariable(name) = MakeString("bob");
        *first->OwnVariable(list) = MakeArray({1.0, MakeString("two")});
        first->alarm[3] = 7;
        // Only this instance uses its path state. The other two keep a null pathState, so the save
        // holds records both with and without the path block.
        first->Path().timeline_index = 2;
        first->Path().timeline_position = 5;
        first->Path().path_position = 0.25f;
        g_RunRoom->CreateInstance(30, 40, 0);
        g_RunRoom->CreateInstance(50, 60, 1);
    }

    // The save as bytes.
    std::vector<uint8_t> Save()
    {
        const int index = Buffer_Create(64, buffer_grow, 1);
        EXPECT_TRUE(Game_SaveToBuffer(index));
        IBuffer* buffer = Buffer_Get(index);
        // The position marks the end of what was written. The buffer starts at 64 bytes and grows,
        // so its storage can be longer than the save.
        std::vector<uint8_t> bytes(buffer->data, buffer->data + buffer->position);
        Buffer_Free(index);
        return bytes;
    }

    // Queues and applies the bytes as a load.
    bool Load(const std::vector<uint8_t>& bytes)
    {
        // Made exactly as long as the bytes, so that a shortened vector reaches the reader as a
        // save that ends early.
        const int index = Buffer_Create(static_cast<int>(bytes.size()), buffer_grow, 1);
        std::memcpy(Buffer_Get(index)->data, bytes.data(), bytes.size());
        EXPECT_TRUE(Game_LoadFromBuffer(index));
        const bool loaded = Game_ApplyQueuedLoad();
        // Game_LoadFromBuffer only queues the index and the bytes are read in
        // Game_ApplyQueuedLoad, so freeing the buffer any earlier would take the save away from
        // the load.
        Buffer_Free(index);
        return loaded;
    }

    // Follows the room's own list, so a comparison checks the order of the instances as well as
    // their ids.
    std::vector<int32_t> ActiveIds() const
    {
        std::vector<int32_t> ids;
        for (CInstance* instance = g_RunRoom->active.first; instance != nullptr; instance = instance->roomNext)
            ids.push_back(instance->id);
        return ids;
    }

    int hp = -1, name = -1, list = -1;
};

// The full round trip: save, change the game, load, then compare values, rooms, instances and
// their variables with what Populate made.
TEST_F(GameSaveTest, ALoadRestoresTheSavedGame)
{
    Populate();
    const std::vector<uint8_t> saved = Save();

    // The game moves on: other values, an instance gone, another made, another room.
    s_held[SCORE] = 7.0;
    s_held[CAPTION_LIVES] = MakeString("changed");
    // Removes an instance the save holds, while the next line adds one it does not hold. The load
    // has to undo both, which the id list below shows.
    Instance_FindById(100002)->Destroy();
    g_RunRoom->CreateInstance(1, 1, 1);
    ASSERT_TRUE(Load(saved));

    EXPECT_EQ(s_held[SCORE].ToReal(), 120.0);
    EXPECT_EQ(s_held[LIVES].ToReal(), 3.0);
    EXPECT_EQ(s_held[HEALTH].ToReal(), 55.5);
    EXPECT_EQ(Text(s_held[CAPTION_SCORE]), "Score: ");
    EXPECT_EQ(Text(s_held[CAPTION_LIVES]), "Lives: ");
    EXPECT_EQ(Text(s_held[CAPTION_HEALTH]), "Health: ");
    EXPECT_EQ(Run_CurrentRoomIndex(), 0);
    // The load replaces the room objects, so the current room pointer has to be set to the new
    // room in slot 0.
    ASSERT_EQ(g_RunRoom, Run_LiveRoom(0));
    EXPECT_EQ(Run_LiveRoom(1), nullptr);
    ASSERT_NE(Run_LiveRoom(2), nullptr);
    EXPECT_EQ(Run_LiveRoom(2)->caption, "stored");
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{100001, 100002, 100003}));
    // The counter holds the last id given out. It was at 100004 after the extra instance and must
    // return to 100003 with the save.
    EXPECT_EQ(g_Instances.nextId, 100003);

    // Looked up again by id, because instance pointers taken before a successful load belong to
    // the replaced rooms.
    CInstance* first = Instance_FindById(100001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object_index, 0);
    EXPECT_TRUE(first->inObjectLists);
    EXPECT_EQ(first->x, 10.0f);
    EXPECT_EQ(first->y, 20.0f);
    EXPECT_EQ(first->alarm[3], 7);
    EXPECT_EQ(first->OwnVariable(hp)->ToReal(), 42.0);
    EXPECT_EQ(Text(*first->OwnVariable(name)), "bob");
    const RValue* saved_list = first->OwnVariable(list);
    // The array holds a real and a string, so this also covers values nested inside a variable.
    ASSERT_EQ(saved_list->Kind(), VALUE_ARRAY);
    ASSERT_EQ(Array_Length(saved_list->pRefArray), 2);
    EXPECT_EQ(Text(*Array_ElementPtr(saved_list->pRefArray, 1)), "two");
    ASSERT_NE(first->pathState, nullptr);
    EXPECT_EQ(first->pathState->timeline_index, 2);
    EXPECT_EQ(first->pathState->timeline_position, 5.0f);
    // 0.25 has an exact float form, so plain equality is enough here.
    EXPECT_EQ(first->pathState->path_position, 0.25f);
    CInstance* third = Instance_FindById(100003);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->object_index, 1);
    EXPECT_EQ(third->pathState, nullptr);
    // The values the table does not serve here (transition_kind, cursor_sprite, ...) raise nothing.
    EXPECT_TRUE(Reports().empty());
}

// What a load brings back besides the values: the window fitted to the current room, the layers'
// scripts, and whether a script chose show_score.
TEST_F(GameSaveTest, ALoadFitsTheWindowAndKeepsLayerScriptsAndTheScoreChoice)
{
    DisplayState& display = Display_State();
    // The display state is shared by the whole program; this copy is put back at the end.
    const DisplayState savedDisplay = display;
    display.windowWidth = display.windowHeight = 1000;
    g_RunRoom->width = 300;
    g_RunRoom->height = 200;
    Layer_InitPools();
    CLayer* layer = Layer_Create(&g_RunRoom->layers, 10, "scripted");
    ASSERT_NE(layer, nullptr);
    // The id is kept rather than the pointer, because the load builds the room's layers anew and
    // only the id still finds the layer.
    const int32_t layerId = layer->id;
    ASSERT_TRUE(Layer_SetBeginScript(layer, RValue(100004.0)));
    ASSERT_TRUE(Layer_SetEndScript(layer, RValue(100005.0)));
    // Both choices are tried, and the second round saves the room that the first one loaded, so
    // the layer scripts survive two round trips.
    for (const bool chosen : {true, false}) {
        SCOPED_TRACE(chosen);
        g_BuiltInGlobals.scoreDisplayChosen = chosen;
        const std::vector<uint8_t> saved = Save();
        // Turned the other way after saving, so a load that leaves the flag alone fails the check.
        g_BuiltInGlobals.scoreDisplayChosen = !chosen;
        // Differs from the room's 300 by 200 in both directions, so the size found afterwards can
        // only come from the load.
        GR_D3D_SetScreenSize(640, 480);
        ASSERT_TRUE(Load(saved));

        int width = 0, height = 0;
        GR_D3D_GetScreenSize(&width, &height);
        EXPECT_EQ(width, 300);
        EXPECT_EQ(height, 200);
        EXPECT_EQ(g_BuiltInGlobals.scoreDisplayChosen, chosen);
        const CLayer* loaded = Layer_FindByID(&g_RunRoom->layers, layerId);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->beginScript.ToReal(), 100004.0);
        EXPECT_EQ(loaded->endScript.ToReal(), 100005.0);
    }
    Layer_ClearRoom(&g_RunRoom->layers);
    display = savedDisplay;
}

TEST_F(GameSaveTest, OnlyTheFirstOfTwoLoadsInAStepIsQueued)
{
    ConsoleRecorder consoles;
    // The content of these buffers does not matter, since neither load is applied; the test is
    // about the queue alone.
    const int first = Buffer_Create(16, buffer_grow, 1);
    const int second = Buffer_Create(16, buffer_grow, 1);
    EXPECT_TRUE(Game_LoadFromBuffer(first));
    EXPECT_FALSE(Game_LoadFromBuffer(second));
    EXPECT_EQ(consoles.Debug(),
        std::vector<std::string>{"WARNING: Load game being ignored due to load game already queued\n"});
    // Refused while a load is still queued. The message for a missing buffer is checked further
    // down, once the queue is empty and the recorder cleared.
    EXPECT_FALSE(Game_LoadFromBuffer(99));
    consoles.Clear();
    Game_ClearQueuedLoad();
    EXPECT_FALSE(Game_LoadFromBuffer(99));
    EXPECT_EQ(consoles.Debug(), std::vector<std::string>{"WARNING: No buffer available for 99\n"});
    // The refused index left nothing in the queue, so there is nothing to apply.
    EXPECT_FALSE(Game_ApplyQueuedLoad());
}

// A reader of the save written from the layout's tables: the presence flags of the room slots.
// Only game data of the current generation notes them; a load that is refused notes nothing.
TEST_F(GameSaveTest, SavesAndQueuedLoadsAreNotedInTheDebuggersLog)
{
    Populate();
    for (const bool currentGeneration : {false, true}) {
        GameData_State().currentGeneration = currentGeneration;
        g_DebugLink.log.clear();
        const std::vector<uint8_t> saved = Save();
        ASSERT_TRUE(Load(saved));
        const int refused = Buffer_Create(16, buffer_grow, 1);
        // The first call is queued and noted, the second is refused and is not. The queue is then
        // cleared without applying it, so the third note in the list below comes from queueing
        // alone.
        EXPECT_TRUE(Game_LoadFromBuffer(refused));
        EXPECT_FALSE(Game_LoadFromBuffer(refused));
        Game_ClearQueuedLoad();
        std::vector<std::string> notes;
        for (const DebugLogEntry& entry : g_DebugLink.log)
            notes.push_back(std::to_string(entry.kind) + " " + entry.text);
        EXPECT_EQ(notes, currentGeneration ? (std::vector<std::string>{"2 Save game", "2 Load game", "2 Load game"})
                                           : std::vector<std::string>{});
    }
    // Game data and the debugger's log are shared state, so both go back to their quiet values for
    // the tests that follow.
    GameData_State().currentGeneration = false;
    g_DebugLink.log.clear();
}

// Walks the raw bytes by hand instead of using the reader, so a layout change made in writer and
// reader together still shows up here.
TEST_F(GameSaveTest, RoomSlotsAreWrittenWithTheirPresenceFlags)
{
    const std::vector<uint8_t> bytes = Save();
    size_t at = 0;
    auto s32 = [&] {
        int32_t value = 0;
        // Asking at() for the last of the four bytes makes a read past the end throw. The copy is
        // needed because the texts leave later numbers at unaligned offsets.
        std::memcpy(&value, &bytes.at(at + 3) - 3, 4);
        at += 4;
        return value;
    };
    auto text = [&] {
        // Texts end in a zero byte, which is skipped too: "Score: " has 7 characters and moves the
        // offset by 8.
        const size_t end = std::string(reinterpret_cast<const char*>(&bytes.at(at)), bytes.size() - at).find('\0');
        at += end + 1;
    };
    EXPECT_EQ(s32(), 852);
    // Header: 7 s32, caption, 2 s32, caption, f64, s32, caption, 3 s32.
    at += 7 * 4;
    text();
    at += 2 * 4;
    text();
    at += 8 + 4;
    text();
    at += 3 * 4;
    // Globals: the count, each value, the flag count and each flag; none of either here but flags.
    EXPECT_EQ(s32(), 0);
    // The call itself moves the offset past the count. The right side of a compound assignment is
    // evaluated first since C++17, so the flags are added to the moved offset.
    at += 4 * static_cast<size_t>(s32());
    // Cameras: as long as the camera table's own section.
    IBuffer cameras;
    // Measured by running the section's own writer, so this test does not depend on the fields of
    // a camera.
    CameraManager_WriteState(&cameras);
    at += static_cast<size_t>(cameras.position);
    EXPECT_EQ(s32(), 3);
    at += 8;  // next instance id, next tile id
    // The presence flag of slot 0, whose room follows at once.
    EXPECT_EQ(s32(), 1);
    // An empty room: caption, 4 s32, u32, s32, creation code, 8 backgrounds of 13 fields, views
    // enabled, 8 views of 17 fields, then no tiles, layers, active or deactivated instances.
    text();
    at += 6 * 4;
    text();
    // 104 background fields, 1 flag and 136 view fields make 241 values, or 964 bytes.
    at += (8 * 13 + 1 + 8 * 17) * 4;
    for (int count = 0; count < 4; ++count)
        EXPECT_EQ(s32(), 0);
    // Slot 1 is empty and consists of this flag alone, so the very next number is already the flag
    // of slot 2.
    EXPECT_EQ(s32(), 0);
    EXPECT_EQ(s32(), 1);
}

TEST_F(GameSaveTest, AnInstanceRecordWithoutVariablesEndsInCountZero)
{
    CInstance* plain = g_RunRoom->CreateInstance(1, 2, 1);
    IBuffer buffer;
    Instance_WriteState(plain, &buffer);
    // 44 four-byte fields without path state, the layer, then the count.
    ASSERT_EQ(buffer.position, 46 * 4);
    int32_t count = -1;
    std::memcpy(&count, buffer.data + buffer.position - 4, 4);
    EXPECT_EQ(count, 0);
}

// The flag belongs to the instance that receives the record. All four pairings are tried, and the
// target must keep its own setting while the id is taken from the record.
TEST_F(GameSaveTest, ReadingARecordKeepsWhetherTheInstanceIsOnALayer)
{
    CInstance* source = g_RunRoom->CreateInstance(1, 2, 1);
    for (const bool sourceOnLayer : {false, true}) {
        for (const bool targetOnLayer : {false, true}) {
            SCOPED_TRACE(testing::Message() << sourceOnLayer << targetOnLayer);
            // Changes this one bit and keeps the other flags of the source.
            source->flags
                = sourceOnLayer ? source->flags | INSTANCE_FLAG_ON_LAYER : source->flags & ~INSTANCE_FLAG_ON_LAYER;
            IBuffer buffer;
            Instance_WriteState(source, &buffer);
            // Writing leaves the position behind the record, so it has to go back to the start
            // before the same buffer is read.
            buffer.Seek(buffer_seek_start, 0);
            BufferCheckedReader read{&buffer};
            InstanceState state;
            ASSERT_TRUE(InstanceState_Read(read, &state));
            auto target = std::make_unique<CInstance>(0.0f, 0.0f, 5, 1, false);
            target->flags = targetOnLayer ? INSTANCE_FLAG_ON_LAYER : 0;
            Instance_ReadState(target.get(), state, false);
            EXPECT_EQ((target->flags & INSTANCE_FLAG_ON_LAYER) != 0, targetOnLayer);
            EXPECT_EQ(target->id, source->id);
        }
    }
}

// Where each section starts in a save of the populated game.
struct Sections {
    size_t globals, cameras, rooms, keys, end;
};

// Each case damages a fresh copy of one good save in one place. The load must then be refused,
// with a message, and the running game must still hold the very same objects and values.
TEST_F(GameSaveTest, ADamagedSaveFailsAndLeavesTheGameAsItWas)
{
    Populate();
    const std::vector<uint8_t> good = Save();
    IBuffer scratch;
    // Runs the section writers in the order of the save, so the position after each one is the
    // offset where the next section begins. The game must not change between Save and these calls,
    // or the offsets no longer match.
    GameSaveHeader_Write(&scratch);
    Sections at{};
    at.globals = static_cast<size_t>(scratch.position);
    Variable_Global_Save(&scratch);
    at.cameras = static_cast<size_t>(scratch.position);
    CameraManager_WriteState(&scratch);
    at.rooms = static_cast<size_t>(scratch.position);
    IBuffer keys;
    IO_SaveVirtualKeys(&keys);
    at.end = good.size();
    // The virtual keys are the last section, so their start is found by counting back from the
    // end.
    at.keys = at.end - static_cast<size_t>(keys.position);

    // Tries every byte offset, because the texts before it leave the records unaligned. Without a
    // match it returns the size of the save, which the ASSERT_LT below turns into a failure.
    auto find = [&good](int32_t value) {
        for (size_t i = 0; i + 4 <= good.size(); ++i)
            if (std::memcmp(&good[i], &value, 4) == 0)
                return i;
        return good.size();
    };
    auto put = [](std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
        std::memcpy(&bytes.at(offset + 3) - 3, &value, 4);
    };
    const size_t firstRecord = find(100001);
    // The first record: 44 fields, the path block of 13, the layer, then the variable count.
    const size_t variableCount = firstRecord + (44 + 13 + 1) * 4;
    const size_t slotId = variableCount + 4;
    ASSERT_LT(slotId, at.keys);

    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // The offsets follow the layout: 10 bytes end inside the current room, after the tag and the
    // game id of 4 bytes each. The object index is the third field of a record, at +8, and only
    // objects 0 and 1 exist.
    const Case cases[] = {
        {"a wrong tag", [&](auto& b) { put(b, 0, 853); }},
        {"cut inside the header", [&](auto& b) { b.resize(10); }},
        {"cut inside the globals", [&](auto& b) { b.resize(at.globals + 6); }},
        {"cut inside the cameras", [&](auto& b) { b.resize(at.cameras + 2); }},
        {"cut inside the rooms", [&](auto& b) { b.resize(firstRecord - 2); }},
        {"cut inside a variable", [&](auto& b) { b.resize(slotId + 6); }},
        {"cut inside an instance", [&](auto& b) { b.resize(firstRecord + 30); }},
        {"cut inside the virtual keys", [&](auto& b) { b.resize(at.end - 4); }},
        {"a slot count beyond the bytes", [&](auto& b) { put(b, at.rooms, 0x7FFFFFF); }},
        {"a negative slot count", [&](auto& b) { put(b, at.rooms, -1); }},
        {"a variable count beyond the bytes", [&](auto& b) { put(b, variableCount, 1 << 28); }},
        {"a variable slot id outside the table", [&](auto& b) { put(b, slotId, hp + 5000); }},
        {"a built-in as a variable slot", [&](auto& b) { put(b, slotId, 3); }},
        {"an unknown object index", [&](auto& b) { put(b, firstRecord + 8, 77); }},
        {"two instances with one id", [&](auto& b) { put(b, firstRecord, 100002); }},
        {"a changed global count", [&](auto& b) { put(b, at.globals, 5); }},
        {"another game's save", [&](auto& b) { put(b, 4, GameData_State().gameId + 1); }},
    };
    // Kept as pointers, so the checks below prove that the room and the instance were not rebuilt,
    // even with equal content.
    CRoom* room = g_RunRoom;
    const std::vector<int32_t> ids = ActiveIds();
    CInstance* first = Instance_FindById(100001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        ConsoleRecorder consoles;
        // The save holds 120, so a header applied before the damage was noticed would show as a
        // changed score.
        s_held[SCORE] = 9.0;
        EXPECT_FALSE(Load(bytes));
        EXPECT_FALSE(consoles.Debug().empty());
        EXPECT_EQ(s_held[SCORE].ToReal(), 9.0);
        EXPECT_EQ(g_RunRoom, room);
        EXPECT_EQ(ActiveIds(), ids);
        EXPECT_EQ(Instance_FindById(100001), first);
        EXPECT_EQ(first->OwnVariable(hp)->ToReal(), 42.0);
    }
    // The untouched bytes still load, so the refusals above came from the damage, and none of them
    // left the queue blocked.
    EXPECT_TRUE(Load(good));
}

}  // namespace

namespace {

// For saves that go through real files. No world is built here, so a test that needs rooms makes
// its own.
class GameSaveFileTest : public SandboxTestAreas {
protected:
    void TearDown() override
    {
        Game_ClearQueuedLoad();
        Buffer_FreeAll();
        SandboxTestAreas::TearDown();
    }
    ConsoleRecorder consoles;
};

TEST_F(GameSaveFileTest, ASaveFileLoadsFromTheSaveAreaOnceQueued)
{
    Game_Save("slot/one.sav");
    ASSERT_TRUE(std::filesystem::exists(root + "/save/slot/one.sav"));
    Game_Load("slot/one.sav");
    Game_Load("slot/one.sav");
    Game_Load(nullptr);
    // A load is still queued at this point, yet this call and the null one before it report their
    // own reasons. The file name is therefore looked at before the queue.
    Game_Load("missing.sav");
    EXPECT_EQ(consoles.Debug(),
        (std::vector<std::string>{"WARNING: Load game being ignored due to load game already queued\n",
            "WARNING: Game load failed, null filename passed\n",
            "WARNING: Game load failed, missing.sav not found\n"}));
    int lastId = -1, capacity = 0;
    EXPECT_EQ(Buffer_Count(&lastId, &capacity), 1) << "the ignored load's buffer is released";
    EXPECT_TRUE(Game_ApplyQueuedLoad());
    EXPECT_EQ(Buffer_Count(&lastId, &capacity), 0) << "the file's buffer is freed once applied";
    EXPECT_FALSE(Game_ApplyQueuedLoad());
}

// The error is raised as a script would meet it, thrown, once the save is whole: the file is written
// and its buffer freed, the buffer of game_save_buffer holds the same save as a room without physics.
TEST_F(GameSaveFileTest, ARoomWithAPhysicsWorldIsSavedWholeAndThenReported)
{
    // Takes the buffer's bytes whether or not the save raised the error. The index lives outside
    // the try block, so what was written can still be read after the throw.
    const auto saveToBuffer = [] {
        const int index = Buffer_Create(64, buffer_grow, 1);
        try {
            Game_SaveToBuffer(index);
        } catch (const std::string& thrown) {
            EXPECT_EQ(thrown, "ERROR: game_save unavailable for rooms using physics");
        }
        const IBuffer* buffer = Buffer_Get(index);
        return std::vector<uint8_t>(buffer->data, buffer->data + buffer->position);
    };
    // The reporter throws, as scripts would see it, so code after the report does not run. What
    // the save has to finish must be finished before it.
    const ErrorReporter previous = Error_SetReporter([](const char* text) { throw std::string(text); });
    std::vector<std::unique_ptr<CRoom>> rooms(2);
    rooms[1] = std::make_unique<CRoom>();
    Run_ReplaceLiveRooms(std::move(rooms), 1);
    // Taken before the room gets its physics world; its size and bytes are the measure for both
    // saves that follow.
    const std::vector<uint8_t> plain = saveToBuffer();
    Run_LiveRoom(1)->physicsWorld = new CPhysicsWorld(0.1f, 60);

    EXPECT_THROW(Game_Save("physics.sav"), std::string);
    EXPECT_TRUE(std::filesystem::exists(root + "/save/physics.sav"));
    EXPECT_EQ(std::filesystem::file_size(root + "/save/physics.sav"), plain.size());
    int lastId = -1, capacity = 0;
    EXPECT_EQ(Buffer_Count(&lastId, &capacity), 1) << "only the plain save's buffer is left";
    EXPECT_EQ(saveToBuffer(), plain);
    // The reporter is global, so the throwing one has to be replaced before other code can raise
    // an error.
    Error_SetReporter(previous);
    Run_FreeRooms();
}

}  // namespace
