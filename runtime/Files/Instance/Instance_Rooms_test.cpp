// Rooms read from "ROOM" and instantiated: fields, flags, instances from the records, ids, copies.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Files/Base/GCThread.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameData.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Script/Code.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "HeaderChunk.h"
#include "RoomChunk.h"

namespace {
using namespace world_test;

// LoadRooms writes objects and rooms into one in-memory file and reads them back as templates. The
// tests inspect these through Room_Get or instantiate them into m_room, the room the instances
// live in.
class RoomTest : public WorldTest {
protected:
    // Objects are read first, since room records refer to them by index, and a failure there
    // leaves the rooms unread. The bytes stay in m_bytes, so a test can compare them later.
    bool LoadRooms(const std::vector<std::optional<gamedata::RoomDefinition>>& rooms,
        const std::vector<std::optional<gamedata::ObjectDefinition>>& objects)
    {
        m_bytes = gamedata_test::Build([&](gamedata::GameDataWriter& writer) {
            gamedata::AddObjectChunk(writer, objects, 15);
            gamedata::AddRoomChunk(writer, rooms);
        });
        const GameDataView view(m_bytes.data(), m_bytes.size());
        Object_InitTable();
        return Object_Load(view, static_cast<uint32_t>(gamedata_test::ChunkBody(m_bytes, "OBJT")), 15)
            && Room_LoadAll(view, static_cast<uint32_t>(gamedata_test::ChunkBody(m_bytes, "ROOM")));
    }

    void TearDown() override
    {
        // Room templates and sequences are global, so they are freed here, before the base fixture
        // takes down the rest.
        Room_FreeAll();
        Sequences_Shutdown();
        WorldTest::TearDown();
    }
};

// Makes y one more than x, so that swapped coordinates would show in a test.
gamedata::RoomInstance Placed(int32_t object, int32_t id, int32_t x)
{
    gamedata::RoomInstance instance;
    instance.object = object;
    instance.id = id;
    instance.x = x;
    instance.y = x + 1;
    return instance;
}

TEST_F(RoomTest, RecordFieldsAndDisplayFlags)
{
    gamedata::RoomDefinition first;
    first.name = "first";
    first.caption = "Caption";
    first.width = 320;
    first.speed = 60;
    first.persistent = true;
    // With flags 4 both viewsEnabled and clearDisplay read as false, and with flags 1 both read as
    // true.
    first.flags = 4;
    gamedata::RoomView view;
    view.visible = true;
    view.portWidth = 256;
    // Just one view is stored, so view 1 has to come out invisible without a record of its own.
    first.views = {view};
    first.creationCode = 3;
    gamedata::RoomDefinition second;
    second.name = "second";
    second.flags = 1;
    // The empty slot keeps index 1 and counts towards the three rooms. Room_Get gives null for it,
    // as it does for index 3 past the end.
    ASSERT_TRUE(LoadRooms({first, std::nullopt, second}, {Object("o")}));

    ASSERT_EQ(Room_Count(), 3);
    EXPECT_EQ(Room_Get(1), nullptr);
    EXPECT_EQ(Room_Get(3), nullptr);
    const CRoom* room = Room_Get(0);
    EXPECT_EQ(room->name, "first");
    EXPECT_EQ(room->caption, "Caption");
    EXPECT_EQ(room->width, 320);
    EXPECT_EQ(room->height, 480);
    EXPECT_EQ(room->speed, 60);
    EXPECT_TRUE(room->persistent);
    EXPECT_FALSE(room->viewsEnabled);
    EXPECT_FALSE(room->clearDisplay);
    EXPECT_TRUE(room->views[0].visible);
    EXPECT_EQ(room->views[0].portWidth, 256);
    EXPECT_FALSE(room->views[1].visible);
    EXPECT_TRUE(Room_Get(2)->viewsEnabled);
    EXPECT_TRUE(Room_Get(2)->clearDisplay);
    // A missing caption is tracked by a flag of its own.
    EXPECT_FALSE(Room_Get(2)->hasCaption);
    ASSERT_NE(room->creationCode, nullptr);
    EXPECT_EQ(room->creationCode->index, 3);
    // Creation code is stored as an index but kept as a pointer, which is null when the record
    // names none.
    EXPECT_EQ(Room_Get(2)->creationCode, nullptr);
}

TEST_F(RoomTest, GravityOutsideTheIntegerRangeSaturates)
{
    struct Case {
        float stored;
        int32_t read;
    };
    // The record stores a float and the room keeps an integer. In range the fraction is cut
    // towards zero, so -9.75 gives -9. Out of range the cast would be undefined in C++, hence the
    // clamp to the nearest limit, with NaN read as 0.
    const Case cases[] = {
        {9.75f, 9},
        {-9.75f, -9},
        {1.93e31f, INT32_MAX},
        {-1.93e31f, INT32_MIN},
        {std::numeric_limits<float>::infinity(), INT32_MAX},
        {std::nanf(""), 0},
    };
    std::vector<std::optional<gamedata::RoomDefinition>> rooms;
    for (const Case& c : cases) {
        gamedata::RoomDefinition room;
        room.name = "room" + std::to_string(rooms.size());
        room.gravityX = c.stored;
        rooms.push_back(room);
    }
    ASSERT_TRUE(LoadRooms(rooms, {Object("o")}));
    for (size_t index = 0; index < std::size(cases); ++index)
        EXPECT_EQ(Room_Get(static_cast<int>(index))->gravityX, cases[index].read) << cases[index].stored;
}

// A room record's own sequences wait, unbuilt, on a layer "Sequence" at depth 0 made as the room is
// read, one element (in list order) for each id that names a sequence: ids past the table and below 0
// are passed over, and an empty list makes no layer.
TEST_F(RoomTest, ARoomsOwnSequencesWaitOnALayerOfTheirOwn)
{
    struct Case {
        const char* name;
        std::vector<int32_t> ids;
        bool layer;
        std::vector<int32_t> placed;
    };
    // Two sequences exist, 0 and 1. From {1, 2, -1, 0, 1} the ids 2 and -1 drop out, and the
    // repeated 1 gets an element of its own. An id list that names nothing still makes the layer,
    // only empty.
    const Case cases[] = {
        {"each id naming a sequence", {1, 2, -1, 0, 1}, true, {1, 0, 1}},
        {"no id naming a sequence", {7}, true, {}},
        {"an empty list", {}, false, {}},
    };
    // The sequences must exist before the rooms are read, because ids are checked against the
    // table at that time.
    SequenceManager::CreateSequence();
    SequenceManager::CreateSequence();
    std::vector<std::optional<gamedata::RoomDefinition>> rooms;
    for (const Case& c : cases) {
        gamedata::RoomDefinition room;
        room.name = c.name;
        room.recordVersion = 3;
        room.layers = {gamedata::RoomLayer{.name = "Instances", .id = 12, .depth = 5}};
        room.sequences = c.ids;
        rooms.push_back(room);
    }
    ASSERT_TRUE(LoadRooms(rooms, {Object("o")}));

    for (size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.name);
        RoomLayers* layers = &Room_Get(static_cast<int32_t>(index))->layers;
        const CLayer* layer = Layer_FindByName(layers, "Sequence");
        ASSERT_EQ(layer != nullptr, c.layer);
        EXPECT_EQ(layers->list.count, c.layer ? 2 : 1);
        if (layer == nullptr)
            continue;
        EXPECT_EQ(layer->depth, 0);
        // The new layer must not share an id with the stored layer 12, and the global high mark
        // has to cover it so that ids given later stay clear of it.
        EXPECT_GT(layer->id, 12);
        EXPECT_GE(Layer_Globals().highestStoredLayerId, layer->id);
        std::vector<std::pair<int32_t, int32_t>> elements;  // element id, sequence
        for (const CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
            ASSERT_EQ(element->kind, LAYER_ELEMENT_SEQUENCE);
            const auto* placed = static_cast<const CLayerSequenceElement*>(element);
            // Until the room starts, an element only records which sequence to play: it is not
            // built and has no instance id.
            EXPECT_FALSE(placed->built);
            EXPECT_EQ(placed->instanceId, -1);
            EXPECT_EQ(placed->x, 0.0f);
            EXPECT_EQ(placed->y, 0.0f);
            elements.emplace_back(placed->id, placed->sequence);
        }
        // Sorting by element id restores the order in which the elements were made, so the check
        // does not depend on how the layer links them.
        std::sort(elements.begin(), elements.end());
        std::vector<int32_t> sequences;
        for (const auto& [id, sequence] : elements)
            sequences.push_back(sequence);
        EXPECT_EQ(sequences, c.placed);
    }
    EXPECT_EQ(SequenceManager::Instances().Count(), 0) << "instances are made when a room starts";
}

TEST_F(RoomTest, InstantiateCreatesTheRecordedInstancesInOrder)
{
    gamedata::RoomDefinition stored;
    stored.name = "main";
    auto tinted = Placed(0, 100007, 10);
    // The top byte is the alpha, 0x80 = 128 or about 0.502, and the low 24 bits are the blend
    // colour 0x112233.
    tinted.colour = 0x80112233u;
    tinted.scaleX = 2.0f;
    // The record with object -1 makes no instance, so two of the three remain. The ids fall from
    // 100007 to 100003, which shows that creation follows the record order and not the id order.
    stored.instances = {tinted, Placed(-1, 100008, 20), Placed(1, 100003, 30)};
    ASSERT_TRUE(LoadRooms({stored}, {Object("a"), Object("b")}));

    m_room->Instantiate(Room_Get(0), true, true);
    ASSERT_EQ(m_room->active.count, 2);
    EXPECT_EQ(m_room->createdIds, (std::vector<int32_t>{100007, 100003}));
    CInstance* first = Instance_FindById(100007);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_room->active.first, first);
    EXPECT_FLOAT_EQ(first->x, 10);
    EXPECT_FLOAT_EQ(first->y, 11);
    EXPECT_FLOAT_EQ(first->image_xscale, 2);
    EXPECT_EQ(first->image_blend, 0x112233u);
    EXPECT_NEAR(first->image_alpha, 128.0 / 255.0, 1e-6);
    // Instances made from records join their object's lists just as ones created at run time do.
    EXPECT_TRUE(Object_GetDefinition(1)->ownInstances.Contains(Instance_FindById(100003)));
    // The template stays without instances.
    EXPECT_EQ(Room_Get(0)->active.count, 0);
}

TEST_F(RoomTest, AddedRecordsAreCopiesAndClearLeavesNone)
{
    gamedata::RoomDefinition stored;
    stored.name = "main";
    stored.instances = {Placed(0, 100001, 5)};
    ASSERT_TRUE(LoadRooms({stored}, {Object("a")}));
    const std::vector<uint8_t> before = m_bytes;
    // nextId holds the last id given out, so the added record gets 100002.
    g_Instances.nextId = 100001;
    CRoom* room = Room_Get(0);
    EXPECT_EQ(room->AddInstanceRecord(40, 50, 0), 100002);
    ASSERT_EQ(room->storedInstances.size(), 2u);
    EXPECT_EQ(room->storedInstances[1].x, 40);
    // The added record lives in the room's own list, and the loaded file image stays byte for byte
    // as it was.
    EXPECT_EQ(m_bytes, before);
    room->ClearInstanceRecords();
    EXPECT_TRUE(room->storedInstances.empty());
}

TEST_F(RoomTest, InstantiateClonesTheSourceRoomsLiveInstances)
{
    ASSERT_TRUE(LoadObjects({Object("a")}));
    CRoom source;
    Run_SetCurrentRoom(&source);
    CInstance* original = source.CreateInstance(7, 8, 0);
    // The flag and the variable give the original some state beyond its position, which the clone
    // must carry over.
    original->flags |= INSTANCE_FLAG_PERSISTENT;
    *original->GetOwnVarRef(100001) = 42;
    Run_SetCurrentRoom(m_room);
    // The clone takes the same id: the source leaves the id hash first, as at a room change.
    g_Instances.ids.Remove(original->id);

    m_room->Instantiate(&source, true, false);
    ASSERT_EQ(m_room->active.count, 1);
    CInstance* clone = m_room->active.first;
    // The clone is a separate instance under the same id, and the id hash has to lead to it from
    // now on.
    EXPECT_NE(clone, original);
    EXPECT_EQ(clone->id, original->id);
    EXPECT_FLOAT_EQ(clone->x, 7);
    EXPECT_EQ(clone->flags, original->flags);
    ASSERT_NE(clone->FindVariable(100001), nullptr);
    EXPECT_DOUBLE_EQ(clone->FindVariable(100001)->val, 42);
    EXPECT_EQ(Instance_FindById(original->id), clone);
    // The original goes back under its id before the source room, which still holds it, goes out
    // of scope.
    g_Instances.ids.Insert(original->id, original);
}
TEST_F(RoomTest, GameDataLoaderHandsObjectsAndRoomsToTheirReaders)
{
    gamedata::RoomDefinition stored;
    stored.name = "main";
    stored.instances = {Placed(0, 100004, 0)};
    gamedata::GeneralHeader header;
    // Equal to the highest id in the room record, and expected in g_Instances.nextId after the
    // load.
    header.lastInstanceId = 100004;
    const std::vector<uint8_t> bytes = gamedata_test::Build([&](gamedata::GameDataWriter& writer) {
        gamedata::AddGeneralHeaderChunk(writer, header);
        const std::vector<std::optional<gamedata::ObjectDefinition>> objects = {Object("a"), Object("b", 0)};
        gamedata::AddObjectChunk(writer, objects, header.formatVersion);
        gamedata::AddRoomChunk(writer, std::vector<std::optional<gamedata::RoomDefinition>>{stored});
    });
    ConsoleRecorder consoles;
    // The loader list is global, so it is emptied before the object and room readers are
    // registered, and again after the load.
    GameData_ClearChunkLoaders();
    ASSERT_TRUE(Object_RegisterChunkLoader());
    ASSERT_TRUE(Room_RegisterChunkLoader());
    Object_FreeAll();

    const bool loaded = GameData_LoadFromMemory(bytes.data(), bytes.size());
    // The collector thread is stopped and its flag reset before the assertion below: a failed
    // ASSERT_TRUE leaves the test at once and would otherwise leave both on for later tests.
    GC_StopThread();
    GameData_ClearChunkLoaders();
    g_GCEnabled = false;

    ASSERT_TRUE(loaded) << GameData_FailureText();
    EXPECT_STREQ(Object_GetName(1), "b");
    // The parent index 0 in the record has been turned into a pointer to the loaded definition.
    EXPECT_EQ(Object_GetDefinition(1)->parent, Object_GetDefinition(0));
    EXPECT_EQ(g_Objects.internalObjectIndex, 2);
    ASSERT_NE(Room_Get(0), nullptr);
    EXPECT_EQ(Room_Get(0)->storedInstances.size(), 1u);
    EXPECT_EQ(g_Instances.nextId, 100004);
    // The next instance continues after the header's last id, 100004, so it cannot clash with an
    // id stored in a room.
    EXPECT_EQ(Create(0)->id, 100005);
}
}  // namespace
