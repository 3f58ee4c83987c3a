// Packed rooms with layers, read from "ROOM" and started: the live room is a copy of the stored
// layers with the room's instances on the layers that list them.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Files/GameData/GameData.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Object/Object_Main.h"
#include "RoomChunk.h"

namespace {
using namespace world_test;

class LayerRoomStartTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Layer_InitPools();
        Layer_Globals() = LayerGlobals{};
        GameData_State().currentGeneration = true;
    }

    void TearDown() override
    {
        delete m_live;
        Run_SetCurrentRoom(m_room);
        Room_FreeAll();
        GameData_State().currentGeneration = false;
        Layer_Globals() = LayerGlobals{};
        WorldTest::TearDown();
    }

    bool LoadRoom(const gamedata::RoomDefinition& room)
    {
        m_bytes = gamedata_test::Build([&](gamedata::GameDataWriter& writer) {
            gamedata::AddObjectChunk(writer, ObjectList{Object("thing")}, 15);
            gamedata::AddRoomChunk(writer, std::vector<std::optional<gamedata::RoomDefinition>>{room});
        });
        const GameDataView view(m_bytes.data(), m_bytes.size());
        Object_InitTable();
        return Object_Load(view, static_cast<uint32_t>(gamedata_test::ChunkBody(m_bytes, "OBJT")), 15)
            && Room_LoadAll(view, static_cast<uint32_t>(gamedata_test::ChunkBody(m_bytes, "ROOM")));
    }

    // The room as a room start makes it: a fresh live copy, its instances, then the preparation.
    CRoom* Start()
    {
        if (m_live != nullptr) {
            m_live->Free();
            delete m_live;
        }
        m_live = new CRoom();
        Run_SetCurrentRoom(m_live);
        m_live->Instantiate(Room_Get(0), false, true);
        Layer_PrepareRoomStart(&m_live->layers);
        return m_live;
    }

    static std::vector<int32_t> Ids(const RoomLayers& room)
    {
        std::vector<int32_t> ids;
        for (const CLayer* layer = room.list.head; layer != nullptr; layer = layer->next) {
            ids.push_back(layer->id);
            for (const CLayerElement* element = layer->elements.head; element != nullptr; element = element->next)
                ids.push_back(element->id);
        }
        return ids;
    }

    CRoom* m_live = nullptr;
};

gamedata::RoomDefinition LayeredRoom()
{
    gamedata::RoomDefinition room;
    room.name = "layered";
    gamedata::RoomLayer backdrop;
    backdrop.name = "Backdrop";
    backdrop.id = 5;
    backdrop.type = gamedata::RoomLayerType::Background;
    backdrop.depth = 100;
    backdrop.background.colour = 0xFF0080FFu;
    gamedata::RoomLayer things;
    things.name = "Things";
    things.id = 9;
    things.type = gamedata::RoomLayerType::Assets;
    things.depth = 50;
    things.sprites.push_back(gamedata::RoomLayerSprite{.name = "star", .sprite = 0, .x = 16, .y = 8});
    gamedata::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 2;
    instances.depth = -10;
    instances.instanceIds = {100001, 100002};
    room.layers = {backdrop, things, instances};
    for (int32_t id : instances.instanceIds) {
        gamedata::RoomInstance instance;
        instance.object = 0;
        instance.id = id;
        room.instances.push_back(instance);
    }
    return room;
}

TEST_F(LayerRoomStartTest, APackedRoomStartsWithItsLayersAndTheSameIdsEveryTime)
{
    ASSERT_TRUE(LoadRoom(LayeredRoom()));
    EXPECT_TRUE(Layer_Globals().usesLayers) << "second-generation game data uses layers";
    CRoom* room = Start();
    const std::vector<int32_t> first = Ids(room->layers);
    ASSERT_EQ(room->layers.list.count, 3);
    EXPECT_EQ(room->layers.list.head->id, 2) << "ascending depth";
    EXPECT_EQ(room->layers.list.tail->id, 5);

    CLayer* instances = Layer_FindByID(&room->layers, 2);
    ASSERT_EQ(instances->elements.count, 2) << "no dynamic layer: each instance found its element";
    for (CLayerElement* element = instances->elements.head; element != nullptr; element = element->next) {
        auto* held = static_cast<CLayerInstanceElement*>(element);
        ASSERT_NE(held->instance, nullptr);
        EXPECT_EQ(held->instance->layer, 2);
        EXPECT_EQ(held->instance->depth, -10.0f);
    }
    const auto* sprite = static_cast<CLayerSpriteElement*>(Layer_FindByID(&room->layers, 9)->elements.head);
    EXPECT_EQ(sprite->x, 16.0f);
    const auto* backdrop = static_cast<CLayerBackgroundElement*>(Layer_FindByID(&room->layers, 5)->elements.head);
    EXPECT_EQ(backdrop->settings->blend, 0x0080FF);
    EXPECT_EQ(backdrop->settings->alpha, 1.0f);
    EXPECT_EQ(Layer_Create(&room->layers, 0, "new")->id, 10) << "run-time ids come above the stored ones";

    room = Start();
    EXPECT_EQ(Ids(room->layers), first) << "starting the room again gives the same ids";
}

TEST_F(LayerRoomStartTest, PackedTilemapsAndSingleTilesStartWithTheirCellsAndRectangles)
{
    gamedata::RoomDefinition definition;
    definition.name = "tiled";
    gamedata::RoomLayer ground{.name = "Ground", .id = 1, .type = gamedata::RoomLayerType::Tilemap, .depth = 20};
    ground.tilemap = {.tileset = 3, .width = 3, .height = 2, .cells = {1, 2, 0x10000003u, 0, 5, 0x80000006u}};
    gamedata::RoomLayer empty{.name = "Empty", .id = 2, .type = gamedata::RoomLayerType::Tilemap, .depth = 30};
    gamedata::RoomLayer props{.name = "Props", .id = 3, .type = gamedata::RoomLayerType::Assets, .depth = 10};
    props.tiles.push_back(gamedata::RoomLayerTile{.x = 40,
        .y = -8,
        .sprite = 2,
        .left = 4,
        .top = 6,
        .width = 12,
        .height = 10,
        .scaleX = 2.0f,
        .scaleY = 0.5f,
        .colour = 0x80112233u});
    definition.layers = {ground, empty, props};
    ASSERT_TRUE(LoadRoom(definition));
    CRoom* room = Start();

    const CLayer* groundLayer = Layer_FindByID(&room->layers, 1);
    ASSERT_EQ(groundLayer->elements.count, 1);
    const auto* tilemap = static_cast<const CLayerTilemapElement*>(groundLayer->elements.head);
    ASSERT_EQ(tilemap->kind, LAYER_ELEMENT_TILEMAP);
    EXPECT_STREQ(tilemap->name, "Ground");
    EXPECT_EQ(tilemap->tileset, 3);
    EXPECT_EQ(tilemap->width, 3);
    EXPECT_EQ(tilemap->height, 2);
    EXPECT_EQ(std::vector<uint32_t>(tilemap->cells, tilemap->cells + 6), ground.tilemap.cells);
    EXPECT_EQ(Layer_FindByID(&room->layers, 2)->elements.count, 0) << "a map without a tileset has no element";

    const CLayer* propsLayer = Layer_FindByID(&room->layers, 3);
    ASSERT_EQ(propsLayer->elements.count, 1);
    const auto* tile = static_cast<const CLayerTileElement*>(propsLayer->elements.head);
    ASSERT_EQ(tile->kind, LAYER_ELEMENT_TILE);
    EXPECT_TRUE(tile->visible);
    EXPECT_EQ(tile->sprite, 2);
    EXPECT_EQ(tile->x, 40.0f);
    EXPECT_EQ(tile->y, -8.0f);
    EXPECT_EQ(tile->sourceLeft, 4);
    EXPECT_EQ(tile->sourceTop, 6);
    EXPECT_EQ(tile->width, 12);
    EXPECT_EQ(tile->height, 10);
    EXPECT_EQ(tile->xscale, 2.0f);
    EXPECT_EQ(tile->yscale, 0.5f);
    EXPECT_EQ(tile->blend, 0x112233);
    EXPECT_NEAR(tile->alpha, 128.0f / 255.0f, 1e-6);
}

}  // namespace
