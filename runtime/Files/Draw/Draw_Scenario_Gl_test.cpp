// A packed room drawn by the frame's draw pass on OpenGL (SDL's offscreen driver, Mesa in software):
// a colour-fill background layer, a sprite element and an instance whose Draw event draws a
// rectangle, read back from the window after the application surface's copy.

#include <SDL_hints.h>

#include <optional>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Draw/Draw_Events.h"
#include "Files/Draw/Draw_Layers.h"
#include "Files/Draw/Draw_Room.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/Instance/Instance_WorldBuilder_test.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Object/Object_Lists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "RoomChunk.h"
#include "platform/sdl/sdl_window_system.h"

namespace {
using namespace world_test;

// The offscreen driver is chosen before any window system starts SDL's video.
const bool s_offscreen = SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);

constexpr uint32_t DRAW = 8;
constexpr int EVENTS[] = {DRAW_EVENT_PRE, DRAW_EVENT_BEGIN, DRAW_EVENT_DRAW, DRAW_EVENT_END, DRAW_EVENT_POST,
    DRAW_EVENT_GUI_BEGIN, DRAW_EVENT_GUI, DRAW_EVENT_GUI_END};

class DrawScenarioGlTest : public SurfaceFixture<GraphicsFixture<platform::sdl::SdlWindowSystem>>,
                           protected WorldBuilder {
protected:
    void SetUp() override
    {
        SurfaceFixture::SetUp();
        BeginWorld();
        Platform_ResetState();
        Display_State().surfaceInUse = false;
        Display_State().surfaceWidth = Display_State().surfaceHeight = 0;
        Layer_InitPools();
        Layer_Globals() = LayerGlobals{};
        GameData_State().currentGeneration = true;
        Draw_InstallElementDraws();
    }

    void TearDown() override
    {
        Layer_ClearRoom(&m_room->layers);
        Room_FreeAll();
        Sprite_Free();
        GameData_State().currentGeneration = false;
        Layer_Globals() = LayerGlobals{};
        Draw_ResetStateForTests();
        EndWorld();
        Platform_ResetState();
        SurfaceFixture::TearDown();
    }

    bool Load(const gamedata::ObjectDefinition& object, const gamedata::RoomDefinition& room)
    {
        m_bytes = gamedata_test::Build([&](gamedata::GameDataWriter& writer) {
            gamedata::AddObjectChunk(writer, ObjectList{object}, 15);
            gamedata::AddRoomChunk(writer, std::vector<std::optional<gamedata::RoomDefinition>>{room});
        });
        const GameDataView view(m_bytes.data(), m_bytes.size());
        Object_InitTable();
        if (!Object_Load(view, static_cast<uint32_t>(gamedata_test::ChunkBody(m_bytes, "OBJT")), 15)
            || !Room_LoadAll(view, static_cast<uint32_t>(gamedata_test::ChunkBody(m_bytes, "ROOM"))))
            return false;
        ObjectLists_Build();
        m_room->Instantiate(Room_Get(0), false, true);
        Layer_PrepareRoomStart(&m_room->layers);
        return true;
    }

    // The window pixel at (x, y) as 0xRRGGBB.
    static uint32_t Pixel(const uint8_t* pixels, int x, int y)
    {
        const uint8_t* at = pixels + (static_cast<size_t>(y) * WIDTH + x) * 4;
        return static_cast<uint32_t>(at[0]) << 16 | static_cast<uint32_t>(at[1]) << 8 | at[2];
    }
};

TEST_F(DrawScenarioGlTest, APackedRoomShowsItsLayersInTheWindow)
{
    Sprite_Init();
    const int sprite = Sprite_CreateEmpty();
    ASSERT_EQ(sprite, 0);
    const std::vector<uint32_t> blue(16, 0xFF0000FFu);
    ASSERT_TRUE(Sprite_Get(sprite)->LoadFromPixels(blue.data(), 4, 4, SpriteImageOptions{}));

    gamedata::ObjectDefinition object = Object("painter");
    for (int number : EVENTS)
        object.events.push_back({DRAW, number, number == DRAW_EVENT_DRAW ? 1 : 0});
    gamedata::RoomDefinition room;
    room.name = "scene";
    gamedata::RoomLayer backdrop{
        .name = "Backdrop", .id = 1, .type = gamedata::RoomLayerType::Background, .depth = 100};
    backdrop.background.colour = 0xFF0000FFu;  // red, opaque
    gamedata::RoomLayer things{.name = "Things", .id = 2, .type = gamedata::RoomLayerType::Assets, .depth = 50};
    things.sprites.push_back(gamedata::RoomLayerSprite{.name = "blue", .sprite = sprite, .x = 16, .y = 8});
    gamedata::RoomLayer instances{.name = "Instances", .id = 3, .depth = 0};
    instances.instanceIds = {100001};
    room.layers = {backdrop, things, instances};
    room.instances.push_back(gamedata::RoomInstance{.object = 0, .id = 100001});

    std::vector<int> events;
    HandlerAt(0) = [&](CInstance*, CInstance*) { events.push_back(g_EventContext.number); };
    HandlerAt(1) = [&](CInstance*, CInstance*) {
        events.push_back(g_EventContext.number);
        GR_Draw_Set_Colour(0x00FF00);
        GR_Draw_Rectangle(100, 100, 149, 149, false);
    };
    ASSERT_TRUE(Load(object, room));
    // A single tile: the sprite's bottom-right 2 x 2 pixels, scaled 3 times, moved with its layer.
    CLayer* thingsLayer = Layer_FindByID(&m_room->layers, 2);
    thingsLayer->x = 10.0f;
    auto* tile = Layer_Pools().tiles.Take();
    *tile = CLayerTileElement{};
    tile->visible = true;
    tile->sprite = sprite;
    tile->x = 200.0f;
    tile->y = 200.0f;
    tile->sourceLeft = tile->sourceTop = 2;
    tile->width = tile->height = 2;
    tile->xscale = tile->yscale = 3.0f;
    Layer_AddElement(&m_room->layers, thingsLayer, tile);

    DrawRoom();
    EXPECT_EQ(events, std::vector<int>(std::begin(EVENTS), std::end(EVENTS)));
    ASSERT_EQ(GR_Surface_Get_Target(), -1);
    int format = 0;
    uint8_t* pixels = Graphics::ReadTargetPixels(0, 0, WIDTH, HEIGHT, &format);
    ASSERT_NE(pixels, nullptr);
    const struct {
        int x, y;
        uint32_t rgb;
        const char* what;
    } expected[] = {
        {0, 0, 0xFF0000, "the background fills the window"},
        {639, 479, 0xFF0000, "to its far corner"},
        {27, 9, 0x0000FF, "the sprite element at its place, moved with its layer"},
        {29, 11, 0x0000FF, "to its last pixel"},
        {30, 12, 0xFF0000, "and no further"},
        {210, 200, 0x0000FF, "the tile at its place, moved with its layer"},
        {215, 205, 0x0000FF, "scaled"},
        {216, 206, 0xFF0000, "and no further"},
        {125, 125, 0x00FF00, "the Draw event's rectangle over both"},
        {99, 99, 0xFF0000, "outside the rectangle"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Pixel(pixels, e.x, e.y), e.rgb) << e.what << " (" << e.x << ", " << e.y << ")";
    MemoryManager_Free(pixels);
}

}  // namespace
