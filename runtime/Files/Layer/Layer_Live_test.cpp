/*
 * Exercises a live room's layers through their life: copying them from a stored room, building and
 * releasing what their elements need at run time, reading saved layers from a buffer, and
 * scrolling and animating them step by step. The fixture keeps a stored room beside the world's
 * playing room, and the tests take records from the pools, fill them in and link them into either
 * one. Layer globals, pools, asset services and the sprite message queue are shared state, so it
 * is reset around the tests that use it. Expected values follow from link order, id counters and
 * frame arithmetic, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Layer/Layer_Instances.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Saved.h"
#include "Files/Layer/Layer_Scripts.h"
#include "Files/Layer/Layer_Timing.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_Playback.h"
#include "Files/Sequence/Sequence_SpriteFrames.h"
#include "Files/Services/AssetServices.h"
#include "Files/Services/Services.h"

namespace {

class LayerLiveTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The pools must be ready before the first Take. The fresh globals restart the id
        // counters, which is why the elements of BuildStored come out with ids 0 to 3.
        Layer_InitPools();
        Layer_Globals() = LayerGlobals{};
        Layer_Globals().usesLayers = true;
        ASSERT_TRUE(LoadObjects({world_test::Object("thing")}));
    }

    void TearDown() override
    {
        // Both rooms are emptied while the world still exists: freeing an instance element writes
        // to the instance it holds, and m_room is read here, so the base tear-down has to come
        // last.
        Layer_ClearRoom(&m_stored);
        Layer_ClearRoom(&m_room->layers);
        Layer_DropScriptInstance();
        Layer_Globals() = LayerGlobals{};
        WorldTest::TearDown();
    }

    // A stored room: layer 3 (depth 100) with a waiting instance element for id 100001, a sprite and
    // a 2x1 tilemap; layer 12 (depth -10) with a background and an effect.
    void BuildStored()
    {
        CLayer* back = StoredLayer(3, 100, "back");
        auto* waiting = Layer_Pools().instances.Take();
        // Must be set before Layer_AddElement, which files the element under this id. The instance
        // pointer stays null, and that is what makes the element a waiting one.
        waiting->instanceId = 100001;
        Layer_AddElement(&m_stored, back, waiting);
        auto* sprite = Layer_Pools().sprites.Take();
        sprite->sprite = 4;
        sprite->imageIndex = 2.0f;
        Layer_AddElement(&m_stored, back, sprite);
        auto* tilemap = Layer_Pools().tilemaps.Take();
        tilemap->tileset = 1;
        tilemap->width = 2;
        tilemap->height = 1;
        tilemap->ownedCells = {7, 9};
        // Points into the element's own vector, so it is set after the vector is filled; anything
        // that reallocates ownedCells has to set it again.
        tilemap->cells = tilemap->ownedCells.data();
        // Differs from the value a fresh element has, so the copy test can tell a mask that was
        // carried over from one that was not.
        tilemap->mask = 0xFF;
        Layer_AddElement(&m_stored, back, tilemap);

        // Depth -10 sorts ahead of 100, so this layer heads the list although it is linked second.
        CLayer* front = StoredLayer(12, -10, "front");
        front->effectInfo = std::make_unique<CLayerEffectInfo>();
        front->effectInfo->type = "blur";
        auto* background = Layer_Pools().backgrounds.Take();
        background->settings = std::make_unique<CLayerBackgroundSettings>();
        background->settings->blend = 0x102030;
        Layer_AddElement(&m_stored, front, background);
    }

    // Fills in a pool record by hand because Layer_Create would give it the next counter id, while
    // the tests rely on the ids 3 and 12. Id and depth must be set before linking, which sorts by
    // the one and files under the other.
    CLayer* StoredLayer(int32_t id, int32_t depth, const char* name)
    {
        CLayer* layer = Layer_Pools().layers.Take();
        layer->id = id;
        layer->depth = depth;
        layer->name = name;
        Layer_LinkLayer(&m_stored, layer);
        return layer;
    }

    // Every layer id with its element ids, in list order.
    static std::vector<std::vector<int32_t>> Ids(const RoomLayers& room)
    {
        std::vector<std::vector<int32_t>> ids;
        for (const CLayer* layer = room.list.head; layer != nullptr; layer = layer->next) {
            // A row starts with the layer's own id, so {3, 0, 1, 2} means layer 3 holding elements
            // 0, 1 and 2 from head to tail.
            ids.push_back({layer->id});
            for (const CLayerElement* element = layer->elements.head; element != nullptr; element = element->next)
                ids.back().push_back(element->id);
        }
        return ids;
    }

    // Makes an instance that is on no layer and gives it a chosen id, so that it can match, or
    // deliberately not match, a waiting element.
    CInstance* Unplaced(int32_t id)
    {
        // With layers switched off, Create leaves the instance without a layer element; the switch
        // goes back on at once because the code under test depends on it.
        Layer_Globals().usesLayers = false;
        CInstance* instance = Create(0);
        Layer_Globals().usesLayers = true;
        // The map is keyed by id, so the old entry has to go while the instance still carries the
        // old id.
        g_Instances.ids.Remove(instance->id);
        instance->id = id;
        g_Instances.ids.Insert(id, instance);
        return instance;
    }

    // Stands apart from m_room->layers, so that a copy between the two can be checked for shared
    // records.
    RoomLayers m_stored;
};

TEST_F(LayerLiveTest, ACopyKeepsEveryIdSoStartingARoomTwiceGivesTheSameIds)
{
    BuildStored();
    RoomLayers& live = m_room->layers;
    Layer_CopyRoomLayers(&live, &m_stored);
    const auto first = Ids(live);
    // Each element is linked in front of the others, so the copy turns the stored order around:
    // the stored room holds its records reversed, the live room in record order.
    EXPECT_EQ(first, (std::vector<std::vector<int32_t>>{{12, 3}, {3, 0, 1, 2}}));
    EXPECT_EQ(Ids(m_stored), (std::vector<std::vector<int32_t>>{{12, 3}, {3, 2, 1, 0}}));
    // This copy runs over a room that is already filled. Equal ids show that it replaces the
    // earlier layers instead of adding to them, and that it draws no new ids from the counters.
    Layer_CopyRoomLayers(&live, &m_stored);
    EXPECT_EQ(Ids(live), first);

    CLayer* back = Layer_FindByID(&live, 3);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, Layer_FindByID(&m_stored, 3)) << "live rooms share no records with stored ones";
    EXPECT_EQ(*back->name, "back");
    CLayer* front = Layer_FindByID(&live, 12);
    ASSERT_TRUE(front->effectInfo);
    EXPECT_EQ(front->effectInfo->type, "blur");
    EXPECT_NE(front->effectInfo.get(), Layer_FindByID(&m_stored, 12)->effectInfo.get());
    const auto* background = static_cast<CLayerBackgroundElement*>(front->elements.head);
    EXPECT_EQ(background->settings->blend, 0x102030);

    for (CLayerElement* element = back->elements.head; element != nullptr; element = element->next) {
        EXPECT_FALSE(element->built);
        if (element->kind == LAYER_ELEMENT_SPRITE) {
            // The stored sprite was given just an imageIndex of 2, so the copy takes its starting
            // head position from that.
            EXPECT_EQ(static_cast<CLayerSpriteElement*>(element)->headPosition, 2.0f);
        }
        if (element->kind == LAYER_ELEMENT_TILEMAP) {
            auto* tilemap = static_cast<CLayerTilemapElement*>(element);
            // Reads through cells, not ownedCells, so the copy's pointer is checked along with its
            // contents.
            EXPECT_EQ(std::vector<uint32_t>(tilemap->cells, tilemap->cells + 2), (std::vector<uint32_t>{7, 9}));
            EXPECT_EQ(tilemap->mask, 0x7FFFFFFFu) << "the mask is not copied";
            tilemap->ownedCells[0] = 1;
        }
    }
    // The lookup goes by the element's instanceId, so it gives a layer although no instance with
    // that id exists yet.
    EXPECT_EQ(Layer_GetInstanceLayerID(&live, 100001), 3) << "the element waits for its instance";
}

TEST_F(LayerLiveTest, RoomStartBuildsElementsPlacesInstancesAndReleaseLetsThemGo)
{
    BuildStored();
    RoomLayers& live = m_room->layers;
    Layer_CopyRoomLayers(&live, &m_stored);
    // Three cases meet one room start: an instance with an element waiting for it, one with
    // neither layer nor element, and a deactivated one that names layer 3 but has no element
    // there.
    CInstance* waited = Unplaced(100001);
    CInstance* loose = Unplaced(100002);
    loose->depth = 40.0f;
    CInstance* asleep = Unplaced(100003);
    asleep->depth = 100.0f;
    asleep->layer = 3;
    asleep->flags |= INSTANCE_FLAG_DEACTIVATED;

    Layer_PrepareRoomStart(&live);
    EXPECT_EQ(waited->layer, 3);
    EXPECT_NE(waited->flags & INSTANCE_FLAG_ON_LAYER, 0u);
    CLayer* dynamic = Layer_FindByID(&live, loose->layer);
    // Neither stored layer lies at depth 40 (they are at -10 and 100), so a dynamic layer has to
    // be made for the loose instance.
    ASSERT_NE(dynamic, nullptr);
    EXPECT_TRUE(dynamic->dynamic);
    EXPECT_EQ(dynamic->depth, 40);
    CLayer* back = Layer_FindByID(&live, 3);
    EXPECT_EQ(static_cast<CLayerInstanceElement*>(back->elements.tail)->instance, asleep)
        << "a deactivated instance's element ends its layer";
    for (CLayerElement* element = back->elements.head; element != nullptr; element = element->next)
        EXPECT_TRUE(element->built);

    Layer_ReleaseRoom(&live);
    EXPECT_EQ(waited->flags & INSTANCE_FLAG_ON_LAYER, 0u);
    EXPECT_EQ(waited->layer, -1);
    EXPECT_EQ(Layer_GetInstanceLayerID(&live, 100001), 3) << "the element stays, waiting";
    // The pointer taken before the release still serves, because releasing leaves layers and
    // elements linked and takes away just their runtime parts.
    for (CLayerElement* element = back->elements.head; element != nullptr; element = element->next)
        EXPECT_FALSE(element->built);

    // Without layers in the game a room start does nothing.
    Layer_Globals().usesLayers = false;
    // The instance is alive and its element still waits on layer 3, so a build here would show as
    // layer 3 instead of -1.
    Layer_PrepareRoomStart(&live);
    EXPECT_EQ(waited->layer, -1);
}

TEST_F(LayerLiveTest, BuildingAnInstanceElementTakesTheInstanceFromItsOtherElement)
{
    RoomLayers& live = m_room->layers;
    CLayer* home = Layer_Create(&live, 0, "home");
    CLayer* away = Layer_Create(&live, 5, "away");
    CInstance* instance = Unplaced(100005);
    Layer_InsertInstance(&live, home, instance);
    // The id is kept instead of the pointer because the element goes back to its pool once the
    // instance moves.
    const int32_t oldElement = home->elements.head->id;

    auto* element = Layer_Pools().instances.Take();
    element->instanceId = instance->id;
    // From here two elements name the same instance id, one on each layer; building the new one
    // settles which of them holds the instance.
    Layer_AddElement(&live, away, element);
    Layer_BuildElement(&live, away, element);
    EXPECT_TRUE(element->built);
    EXPECT_EQ(home->elements.count, 0);
    EXPECT_EQ(Layer_FindElement(&live, oldElement, nullptr), nullptr);
    EXPECT_EQ(instance->layer, away->id);
    EXPECT_EQ(Layer_GetInstanceLayerID(&live, instance->id), away->id);
    // The instance keeps the depth 0 it had on the first layer although its new layer lies at
    // depth 5.
    EXPECT_EQ(instance->depth, 0.0f) << "the depth is not changed";

    // An element whose instance does not exist stays unbuilt.
    auto* orphan = Layer_Pools().instances.Take();
    orphan->instanceId = 123456;
    Layer_AddElement(&live, away, orphan);
    // No instance was made with id 123456, so the build finds nothing to hold and leaves the
    // element waiting.
    Layer_BuildElement(&live, away, orphan);
    EXPECT_FALSE(orphan->built);
    EXPECT_EQ(orphan->instance, nullptr);
}

// ---- Saved layers ----

class SavedLayerWriter {
public:
    // Starts at 1024 bytes and grows as needed. Alignment 1 packs the values without padding, so a
    // record's size is the plain sum of its fields.
    SavedLayerWriter() : buffer(1024, buffer_grow, 1) { }
    SavedLayerWriter& S32(int32_t value) { return Put(buffer_s32, RValue(value)); }
    // A double holds any 32-bit integer exactly, so passing the value through an RValue loses
    // nothing.
    SavedLayerWriter& U32(uint32_t value) { return Put(buffer_u32, RValue(static_cast<double>(value))); }
    SavedLayerWriter& F32(float value) { return Put(buffer_f32, RValue(static_cast<double>(value))); }
    SavedLayerWriter& Text(const char* text)
    {
        buffer.WriteString(text);
        return *this;
    }
    // Id, name, depth, offsets, speeds, visible, dynamic, scripts, effect, shader.
    SavedLayerWriter& Layer(int32_t id, int32_t beginScript)
    {
        S32(id).Text("saved").S32(50).F32(1).F32(2).F32(0).F32(0).S32(1).S32(0);
        return S32(beginScript).S32(-1).S32(-1).S32(-1);
    }
    SavedLayerWriter& Tile(int32_t sprite)
    {
        // Thirteen values of 4 bytes each, so a whole tile record takes 52 bytes. The order has to
        // match what Layer_ReadLayer reads, since the buffer carries no field names.
        S32(1).S32(sprite).F32(10).F32(20).S32(16).S32(16).F32(1).F32(1).F32(0).U32(0xFFFFFF).F32(1);
        return S32(0).S32(0);
    }
    // Cut to what was written, so reading past it fails as it does in a saved state.
    IBuffer* Rewound()
    {
        // The resize comes before the seek, and the result points at the member buffer, so the
        // writer has to outlive the reader built on it.
        buffer.Resize(buffer.usedSize);
        buffer.Seek(buffer_seek_start, 0);
        return &buffer;
    }
    IBuffer buffer;

private:
    SavedLayerWriter& Put(int type, const RValue& value)
    {
        buffer.Write(type, value);
        return *this;
    }
};

TEST_F(LayerLiveTest, ASavedLayerWithTwoTilesReadsBackAsTwoNewTileElements)
{
    RoomLayers& live = m_room->layers;
    SavedLayerWriter saved;
    // Four counts follow the header, and the last is the number of tiles: three empty kinds, then
    // 2 with the two tile records behind it.
    saved.Layer(40, 2).S32(0).S32(0).S32(0).S32(2).Tile(5).Tile(6);
    // A start value that could not come from a fresh counter shows that the tiles take ids from
    // it: sprite 5 gets 70 and sprite 6 gets 71.
    Layer_Globals().elementIdCounter = 70;
    BufferCheckedReader read{saved.Rewound()};
    ASSERT_TRUE(Layer_ReadLayer(&live, read, true));
    CLayer* layer = Layer_FindByID(&live, 40);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(*layer->name, "saved");
    EXPECT_EQ(layer->depth, 50);
    EXPECT_EQ(layer->y, 2.0f);
    ASSERT_EQ(layer->elements.count, 2);
    EXPECT_EQ(layer->elements.head->kind, LAYER_ELEMENT_TILE);
    EXPECT_EQ(layer->elements.head->id, 71) << "linked not at the tail: the later one comes first";
    EXPECT_EQ(static_cast<CLayerTileElement*>(layer->elements.tail)->sprite, 5);
    EXPECT_EQ(layer->elements.tail->id, 70);
    EXPECT_TRUE(Layer_HasBeginScript(layer));
    EXPECT_NE(Layer_ScriptInstance(), nullptr) << "a layer with a script makes the script instance";
}

TEST_F(LayerLiveTest, DamagedSavedLayersReadAsFailedAndKeepNothing)
{
    struct Case {
        const char* what;
        std::function<void(SavedLayerWriter&)> write;
    };
    // The cases run from the front of the record to its end. The first stops after the id, name
    // and depth, so reading fails at the offsets; the later ones have a whole header and go wrong
    // in a count, a size or an element.
    const std::vector<Case> cases = {
        {"cut in the header", [](SavedLayerWriter& w) { w.S32(40).Text("x").S32(1); }},
        {"a tile count past the bytes left",
            [](SavedLayerWriter& w) { w.Layer(40, -1).S32(0).S32(0).S32(0).S32(1 << 28); }},
        {"a negative background count", [](SavedLayerWriter& w) { w.Layer(40, -1).S32(-3); }},
        {"tilemap cells past the bytes left",
            [](SavedLayerWriter& w) {
                // 2^20 by 2^20 is 2^40 cells, a product whose low 32 bits are all 0, so the size
                // check needs wider arithmetic to notice it.
                w.Layer(40, -1).S32(0).S32(1).S32(0).Text("map").F32(0).F32(0).S32(1 << 20).S32(1 << 20).F32(0);
            }},
        {"tilemap sides whose product passes any byte count",
            [](SavedLayerWriter& w) {
                // The product is about 2^62 cells, with 256 in its low 32 bits, and at 4 bytes a
                // cell the byte count no longer fits a signed 64-bit number.
                w.Layer(40, -1).S32(0).S32(1).S32(0).Text("map").F32(0).F32(0).S32(0x7FFFFFF0).S32(0x7FFFFFF0).F32(0);
            }},
        {"a tile cut short", [](SavedLayerWriter& w) { w.Layer(40, -1).S32(0).S32(0).S32(0).S32(1).S32(1).S32(5); }},
    };
    for (const Case& c : cases) {
        SavedLayerWriter saved;
        c.write(saved);
        BufferCheckedReader read{saved.Rewound()};
        EXPECT_FALSE(Layer_ReadLayer(&m_room->layers, read, true)) << c.what;
        // The count is checked after each case, so a half-read layer left linked by one case shows
        // up under that case's name.
        EXPECT_EQ(m_room->layers.list.count, 0) << c.what;
    }
}

}  // namespace

namespace {

TEST_F(LayerLiveTest, EachStepLayersScrollAndTheirElementsAnimate)
{
    Services_Clear();
    AssetServices assets;
    assets.spriteExists = [](int32_t) { return true; };
    assets.spriteFrameCount = [](int32_t) { return 4; };
    // Reports 30 frames a second, not frames per game frame, so the sprite's advance depends on
    // the game speed given to the update.
    assets.spriteSpeed = [](int32_t, bool* perGameFrame) {
        *perGameFrame = false;
        return 30.0f;
    };
    Services_Put(g_AssetServices, assets);
    CLayer* layer = Layer_Create(&m_room->layers, 0, "scrolling");
    layer->hspeed = 2.0f;
    layer->vspeed = -1.0f;
    auto* background = Layer_Pools().backgrounds.Take();
    background->settings = std::make_unique<CLayerBackgroundSettings>();
    background->settings->imageIndex = 3.5f;
    background->settings->speedType = 1;
    Layer_AddElement(&m_room->layers, layer, background);
    auto* sprite = Layer_Pools().sprites.Take();
    sprite->imageSpeed = 0.5f;
    Layer_AddElement(&m_room->layers, layer, sprite);

    // The background goes from 3.5 to 4.5 and wraps at 4 frames to 0.5. The sprite moves 30 / 60 *
    // 0.5 = 0.25. The layer's offsets change by its whole speed in one call, whatever the game
    // speed.
    Layer_UpdateLayers(&m_room->layers, 60.0f);
    EXPECT_EQ(layer->x, 2.0f);
    EXPECT_EQ(layer->y, -1.0f);
    EXPECT_EQ(background->settings->imageIndex, 0.5f) << "one frame a game frame, wrapped at 4 frames";
    EXPECT_EQ(sprite->imageIndex, 0.25f) << "30 frames a second at half speed, 60 game frames a second";
    Services_Clear();
}

// A sprite playing its own looping sequence of 8 frames at 2 frames a step: frames keys 0-4 (image 1)
// and 4-8 (image 3), a message at frame 5.
TEST_F(LayerLiveTest, ASpriteWithItsOwnSequenceMovesTheElementsHeadShowsItsKeysAndQueuesItsMessages)
{
    CSequence* sequence = SequenceManager::CreateSequence();
    sequence->length = 8;
    sequence->loopMode = SEQUENCE_LOOP;
    sequence->playbackSpeed = 2;
    sequence->playbackSpeedType = 1;
    CSequenceBaseTrack* frames = Track_Create(TRACK_SPRITE_FRAMES);
    // Each key lasts 4 frames, so the two cover the sequence's 8 frames without a gap.
    for (const auto& [frame, image] : {std::pair{0.0f, 1}, std::pair{4.0f, 3}}) {
        auto* key = static_cast<CSpriteFramesTrackKey*>(TrackKey_Create(TRACK_SPRITE_FRAMES));
        key->imageIndex = image;
        ASSERT_TRUE(frames->store->AddKeyframe(frame, 4, false, false, {{0, key}}));
    }
    sequence->AddTrackFront(frames);
    auto* message = static_cast<CMessageEventKey*>(TrackKey_Create(KEY_MESSAGE_EVENT));
    message->events.resize(1);
    message->events[0].Set("five");
    ASSERT_TRUE(sequence->messageEvents->AddKeyframe(5, 0, false, false, {{0, message}}));
    // A static local can be read inside the lambda below without being captured; it is pointed at
    // this run's sequence before the service is installed.
    static SpriteOwnSequence* own = nullptr;
    SpriteOwnSequence ownSequence(sequence);
    own = &ownSequence;

    Services_Clear();
    AssetServices assets;
    assets.spriteExists = [](int32_t sprite) { return sprite == 2; };
    assets.spriteSequence = [](int32_t sprite) -> const SpriteSequence* { return sprite == 2 ? own : nullptr; };
    Services_Put(g_AssetServices, assets);
    CLayer* layer = Layer_Create(&m_room->layers, 0, "sprites");
    auto* sprite = Layer_Pools().sprites.Take();
    sprite->sprite = 2;
    const int32_t id = Layer_AddElement(&m_room->layers, layer, sprite);
    // The queue is global, so it is emptied before its size is compared with exact numbers.
    Sequence_ClearSpriteMessages();

    struct Step {
        float head, image;
        size_t messages;
    };
    // The message is crossed on the way from 4 to 6; the head wraps from 8 to 0.
    for (const Step& expected : {Step{2, 1, 0}, Step{4, 3, 0}, Step{6, 3, 1}, Step{0, 1, 1}, Step{2, 1, 1}}) {
        Layer_UpdateLayers(&m_room->layers, 60.0f);
        EXPECT_EQ(sprite->headPosition, expected.head);
        EXPECT_EQ(sprite->imageIndex, expected.image) << "at head " << expected.head;
        EXPECT_EQ(Sequence_SpriteMessageQueue().size(), expected.messages) << "at head " << expected.head;
    }
    EXPECT_EQ(Sequence_SpriteMessageQueue()[0].elementId, id);
    EXPECT_EQ(Sequence_SpriteMessageQueue()[0].index, 0);

    // Backwards at half speed: one frame a step.
    sprite->headDirection = -1;
    sprite->imageSpeed = 0.5f;
    // The sequence's speed of 2 times the element's 0.5 gives one frame, taken downwards from head
    // 2 to head 1.
    Layer_UpdateLayers(&m_room->layers, 60.0f);
    EXPECT_EQ(sprite->headPosition, 1.0f);
    // Ping-pong: the bounce at 0 turns the element's direction, so the head comes back up.
    sequence->loopMode = SEQUENCE_PING_PONG;
    Layer_UpdateLayers(&m_room->layers, 60.0f);
    Layer_UpdateLayers(&m_room->layers, 60.0f);
    EXPECT_EQ(sprite->headPosition, 1.0f) << "1, 0, then mirrored from -1";
    EXPECT_EQ(sprite->headDirection, 1.0f);
    Layer_UpdateLayers(&m_room->layers, 60.0f);
    EXPECT_EQ(sprite->headPosition, 2.0f);
    // The bounce is recorded in headDirection alone; the element's speed keeps its size and sign.
    EXPECT_EQ(sprite->imageSpeed, 0.5f);
    Sequence_ClearSpriteMessages();
    Services_Clear();
    Sequences_Shutdown();
}

TEST_F(LayerLiveTest, EachStepTilemapsAnimateByTheirTilesetsFrameLength)
{
    Services_Clear();
    AssetServices assets;
    // Tileset 1: 3 frames of 50 ms; tileset 2: frames of no length; others are missing.
    assets.tilesetAnimation = [](int32_t tileset, int32_t* frames, int64_t* length) {
        *frames = 3;
        *length = tileset == 1 ? 50000 : 0;
        return tileset == 1 || tileset == 2;
    };
    Services_Put(g_AssetServices, assets);
    CLayer* layer = Layer_Create(&m_room->layers, 0, "tiles");
    const struct {
        int32_t tileset;
        float frame;
        float framesPerSecond;
        float expected;
    } cases[] = {
        {1, 0.0f, 40.0f, 0.5f},    // 20 tileset frames a second at 40 game frames a second
        {1, 2.75f, 40.0f, 0.25f},  // wrapped at the frame count
        {2, 1.5f, 40.0f, 1.5f},    // no frame length: still
        {7, 1.5f, 40.0f, 1.5f},    // no tileset: still
        {1, 1.5f, 0.0f, 1.5f},     // no game speed: still
    };
    for (const auto& c : cases) {
        auto* tilemap = Layer_Pools().tilemaps.Take();
        tilemap->tileset = c.tileset;
        tilemap->frame = c.frame;
        Layer_AddElement(&m_room->layers, layer, tilemap);
        // The advance is the tileset's frame rate over the game's: 20 / 40 = 0.5. From 2.75 that
        // makes 3.25, which wraps at 3 frames to 0.25.
        Layer_UpdateLayers(&m_room->layers, c.framesPerSecond);
        EXPECT_FLOAT_EQ(tilemap->frame, c.expected) << c.tileset << " from " << c.frame;
        // Removing the tilemap keeps the next case's update from moving it again. The layer is
        // kept for the next case.
        Layer_DeleteElement(&m_room->layers, tilemap->id, false, false);
    }
    Services_Clear();
}

}  // namespace
