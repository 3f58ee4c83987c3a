// Packed rooms drawn by the frame's draw pass on OpenGL (SDL's offscreen driver, Mesa in software):
// a colour-fill background layer, a sprite element, a single tile, a tilemap, an instance whose
// Draw event draws a rectangle and the cursor sprite, read back from the window after the
// application surface's copy.

#include <initializer_list>
#include <optional>
#include <vector>

#include "Files/Background/Background_TestChunk_test.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Draw/Draw_Events.h"
#include "Files/Draw/Draw_GlRoom_test.h"
#include "Files/Draw/Draw_Layers.h"
#include "Files/Draw/Draw_Room.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Input/Input_State.h"
#include "Files/Instance/Instance_WorldBuilder_test.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_TileData.h"
#include "Files/Object/Object_Lists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/Services.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/BuiltIn_State.h"
#include "RoomChunk.h"

namespace {
using namespace world_test;

constexpr uint32_t DRAW = 8;
// Listed in the order DrawRoom runs them; the first test compares its recorded events with this
// array, so the order here is part of the check.
constexpr int EVENTS[] = {DRAW_EVENT_PRE, DRAW_EVENT_BEGIN, DRAW_EVENT_DRAW, DRAW_EVENT_END, DRAW_EVENT_POST,
    DRAW_EVENT_GUI_BEGIN, DRAW_EVENT_GUI, DRAW_EVENT_GUI_END};

class DrawScenarioGlTest : public DrawGlRoomTest {
protected:
    // The cursor, the mouse position, the sprites and the backgrounds are global and would carry
    // over into the next test. They are reset before the base class takes down the rest.
    void TearDown() override
    {
        g_BuiltInGlobals.cursorSprite = -1;
        IO_State().devices[0].x = IO_State().devices[0].y = 0;
        Sprite_Free();
        Background_Free();
        DrawGlRoomTest::TearDown();
    }

    // The window pixel at (x, y) as 0xRRGGBB.
    static uint32_t Pixel(const uint8_t* pixels, int x, int y)
    {
        // Four bytes a pixel, row after row: at a width of 640, pixel (10, 2) starts at byte (2 *
        // 640 + 10) * 4 = 5160. The fourth byte, alpha, is left out of the result.
        const uint8_t* at = pixels + (static_cast<size_t>(y) * WIDTH + x) * 4;
        return static_cast<uint32_t>(at[0]) << 16 | static_cast<uint32_t>(at[1]) << 8 | at[2];
    }

    // The text in what is printed with the position when the colour differs.
    struct ExpectedPixel {
        int x, y;
        uint32_t rgb;
        const char* what;
    };

    // Reads the window and checks each listed pixel's colour.
    static void ExpectWindowPixels(std::initializer_list<ExpectedPixel> expected)
    {
        int format = 0;
        uint8_t* pixels = Graphics::ReadTargetPixels(0, 0, WIDTH, HEIGHT, &format);
        // A failed read ends only this helper, not the test that called it, though the test is
        // still marked as failed.
        ASSERT_NE(pixels, nullptr);
        for (const ExpectedPixel& e : expected)
            EXPECT_EQ(Pixel(pixels, e.x, e.y), e.rgb) << e.what << " (" << e.x << ", " << e.y << ")";
        // The caller owns the buffer that was read back.
        MemoryManager_Free(pixels);
    }
};

TEST_F(DrawScenarioGlTest, APackedRoomShowsItsLayersInTheWindow)
{
    Sprite_Init();
    const int sprite = Sprite_CreateEmpty();
    ASSERT_EQ(sprite, 0);
    // Sprite pixels carry blue in the low byte, so this is opaque blue. The same number as a layer
    // colour further down is red, because there red is the low byte.
    const std::vector<uint32_t> blue(16, 0xFF0000FFu);
    ASSERT_TRUE(Sprite_Get(sprite)->LoadFromPixels(blue.data(), 4, 4, SpriteImageOptions{}));

    gamedata::ObjectDefinition object = Object("painter");
    // Each entry holds the event type, its number and the index of the handler: the Draw event
    // goes to handler 1, which also paints, and the other seven go to handler 0.
    for (int number : EVENTS)
        object.events.push_back({DRAW, number, number == DRAW_EVENT_DRAW ? 1 : 0});
    gamedata::RoomDefinition room;
    room.name = "scene";
    gamedata::RoomLayer backdrop{
        .name = "Backdrop", .id = 1, .type = gamedata::RoomLayerType::Background, .depth = 100};
    backdrop.background.colour = 0xFF0000FFu;  // red, opaque
    gamedata::RoomLayer things{.name = "Things", .id = 2, .type = gamedata::RoomLayerType::Assets, .depth = 50};
    things.sprites.push_back(gamedata::RoomLayerSprite{.name = "blue", .sprite = sprite, .x = 16, .y = 8});
    // A single tile: the sprite's bottom-right 2 x 2 pixels, scaled 3 times, moved with its layer.
    things.tiles.push_back(gamedata::RoomLayerTile{
        .x = 200, .y = 200, .sprite = sprite, .left = 2, .top = 2, .width = 2, .height = 2, .scaleX = 3, .scaleY = 3});
    gamedata::RoomLayer instances{.name = "Instances", .id = 3, .depth = 0};
    // The layer refers to its instance by id, so this must match the id pushed into room.instances
    // below.
    instances.instanceIds = {100001};
    room.layers = {backdrop, things, instances};
    room.instances.push_back(gamedata::RoomInstance{.object = 0, .id = 100001});

    std::vector<int> events;
    // The handlers capture locals by reference, so they may run only while this test's scope is
    // alive.
    HandlerAt(0) = [&](CInstance*, CInstance*) { events.push_back(g_EventContext.number); };
    HandlerAt(1) = [&](CInstance*, CInstance*) {
        events.push_back(g_EventContext.number);
        GR_Draw_Set_Colour(0x00FF00);
        GR_Draw_Rectangle(100, 100, 149, 149, false);
    };
    ASSERT_TRUE(Load(object, room));
    // Moved after loading, to show that the offset is applied when drawing. The sprite at x 16
    // then covers 26 to 29, and the tile at 200 covers 210 to 215, being 2 pixels scaled by 3.
    Layer_FindByID(&m_room->layers, 2)->x = 10.0f;

    DrawRoom();
    // One instance handles all eight events, so equality means each ran exactly once and in order,
    // although the room was drawn between them.
    EXPECT_EQ(events, std::vector<int>(std::begin(EVENTS), std::end(EVENTS)));
    // -1 means no surface is the target any more; otherwise the pixels below would be read from
    // somewhere other than the window.
    ASSERT_EQ(GR_Surface_Get_Target(), -1);
    ExpectWindowPixels({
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
    });
}

TEST_F(DrawScenarioGlTest, APackedTilemapLayerDrawsItsCellsWithTheTilesetAtTheLayersOffset)
{
    // The tileset's page: four 8 x 8 tiles in a row; tile 1 green, tile 2 blue on its left half and
    // white on its right half.
    std::vector<uint32_t> page(32 * 8, 0xFF000000u);
    // Columns 8 to 15 are green, 16 to 19 blue and 20 to 23 white. Here red is the low byte, so
    // 0xFFFF0000 is blue. Tiles 0 and 3 stay black, a colour no check expects, so drawing the
    // wrong tile shows up.
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 24; ++x)
            page[size_t(y) * 32 + size_t(x)] = x < 16 ? 0xFF00FF00u : x < 20 ? 0xFFFF0000u : 0xFFFFFFFFu;
    const int texture = GR_Texture_Create_From_Data(32, 8, page.data(), static_cast<int>(page.size() * 4));
    ASSERT_GE(texture, 0);
    // The tileset is given a pointer to this local, so it has to stay in scope until the room has
    // been drawn.
    TPAGEntry entry{0, 0, 32, 8, 0, 0, 32, 8, 32, 8, static_cast<int16_t>(texture)};
    background_test::Chunk tilesets({background_test::Tileset("ground", 8, 8, 4, 1, 4)});
    ASSERT_TRUE(tilesets.Load());
    Background_Get(0)->pageEntry = &entry;
    // With filtering off, the edge between the blue and the white half stays sharp and the colours
    // can be compared exactly.
    GR_Texture_Set_Filter(false);

    gamedata::RoomDefinition room;
    room.name = "tiled";
    gamedata::RoomLayer backdrop{
        .name = "Backdrop", .id = 1, .type = gamedata::RoomLayerType::Background, .depth = 100};
    backdrop.background.colour = 0xFF0000FFu;  // red, opaque
    gamedata::RoomLayer ground{.name = "Ground", .id = 2, .type = gamedata::RoomLayerType::Tilemap, .depth = 50};
    // Cells run row by row, three to a row, and 0 is empty. The second row is therefore empty,
    // tile 1 flipped, tile 2. Tile 1 is a single colour, so its flip proves only that a flipped
    // cell still draws in its place.
    ground.tilemap = {.tileset = 0, .width = 3, .height = 2, .cells = {1, 2 | TILE_MIRROR, 0, 0, 1 | TILE_FLIP, 2}};
    room.layers = {backdrop, ground};
    ASSERT_TRUE(Load(Object("nobody"), room));
    // With the layer at (10, 20), the cell in column 1, row 0 covers x 18 to 25 and y 20 to 27.
    // Mirrored, its white half is 18 to 21 and its blue half 22 to 25.
    CLayer* groundLayer = Layer_FindByID(&m_room->layers, 2);
    groundLayer->x = 10.0f;
    groundLayer->y = 20.0f;

    DrawRoom();
    ExpectWindowPixels({
        {10, 20, 0x00FF00, "tile 1 at the layer's offset"},
        {17, 27, 0x00FF00, "to its last pixel"},
        {9, 20, 0xFF0000, "nothing left of the map"},
        {18, 20, 0xFFFFFF, "tile 2 mirrored: its white half first"},
        {25, 27, 0x0000FF, "and its blue half last"},
        {30, 24, 0xFF0000, "an empty cell shows what is behind"},
        {20, 30, 0x00FF00, "the second row"},
        {28, 32, 0x0000FF, "tile 2 unchanged"},
        {32, 32, 0xFFFFFF, "its white half"},
        {34, 36, 0xFF0000, "and no further"},
    });
}

TEST_F(DrawScenarioGlTest, TheCursorSpriteIsDrawnLastAtTheMouseInWindowPixels)
{
    Sprite_Init();
    const int sprite = Sprite_CreateEmpty();
    const std::vector<uint32_t> blue(16, 0xFF0000FFu);
    ASSERT_TRUE(Sprite_Get(sprite)->LoadFromPixels(blue.data(), 4, 4, SpriteImageOptions{}));
    gamedata::RoomDefinition room;
    room.name = "pointed";
    gamedata::RoomLayer backdrop{
        .name = "Backdrop", .id = 1, .type = gamedata::RoomLayerType::Background, .depth = 100};
    backdrop.background.colour = 0xFF0000FFu;  // red, opaque
    room.layers = {backdrop};
    ASSERT_TRUE(Load(Object("nobody"), room));
    // The sprite is 4 x 4, so it should cover 300 to 303 across and 200 to 203 down.
    IO_State().devices[0].x = 300;
    IO_State().devices[0].y = 200;
    // A GUI half the window's size scales the GUI events' drawing, not the cursor.
    Gui_Settings() = GuiSettings{.width = 320, .height = 240, .xOffset = GUI_NO_OFFSET, .yOffset = GUI_NO_OFFSET};

    // Only one sprite exists, so sprite + 1 is an index with nothing behind it.
    const struct {
        int cursor;
        uint32_t atMouse;
        const char* what;
    } cases[] = {
        {-1, 0xFF0000, "no cursor sprite: nothing drawn over the room"},
        {sprite, 0x0000FF, "the cursor sprite at the mouse"},
        {sprite + 1, 0xFF0000, "a cursor naming no sprite draws nothing"},
    };
    // All cases draw the same room again. The backdrop repaints the window each frame, so nothing
    // of one case's cursor is left for the next.
    for (const auto& c : cases) {
        g_BuiltInGlobals.cursorSprite = c.cursor;
        DrawRoom();
        int format = 0;
        uint8_t* pixels = Graphics::ReadTargetPixels(0, 0, WIDTH, HEIGHT, &format);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(Pixel(pixels, 300, 200), c.atMouse) << c.what;
        EXPECT_EQ(Pixel(pixels, 303, 203), c.atMouse) << c.what << ", to its last pixel";
        // Had the GUI's doubling reached the cursor, it would be 8 pixels wide and cover this one.
        EXPECT_EQ(Pixel(pixels, 304, 204), 0xFF0000u) << c.what << ", unscaled";
        EXPECT_EQ(Pixel(pixels, 299, 199), 0xFF0000u) << c.what << ", from its origin";
        MemoryManager_Free(pixels);
    }
}

TEST_F(DrawScenarioGlTest, BlendingStaysOnAfterTheApplicationSurfaceIsCopied)
{
    // PrepareApplicationSurface takes this size on the first frame that uses the surface, as it
    // would after the surface had been switched off and on again.
    Platform_State().restoreWidth = WIDTH;
    Platform_State().restoreHeight = HEIGHT;
    gamedata::ObjectDefinition object = Object("veil");
    object.events.push_back({DRAW, DRAW_EVENT_DRAW, 0});
    gamedata::RoomDefinition room;
    room.name = "veiled";
    gamedata::RoomLayer backdrop{
        .name = "Backdrop", .id = 1, .type = gamedata::RoomLayerType::Background, .depth = 100};
    backdrop.background.colour = 0xFF000000u;  // black, opaque
    gamedata::RoomLayer instances{.name = "Instances", .id = 2, .depth = 0};
    instances.instanceIds = {100001};
    room.layers = {backdrop, instances};
    room.instances.push_back(gamedata::RoomInstance{.object = 0, .id = 100001});
    HandlerAt(0) = [&](CInstance*, CInstance*) {
        GR_Draw_Set_Colour(0xFFFFFF);
        GR_Draw_Set_Alpha(0.5f);
        GR_Draw_Rectangle(0, 0, 99, 99, false);
        // Alpha is global drawing state; left at one half it would also affect whatever is drawn
        // next.
        GR_Draw_Set_Alpha(1.0f);
    };
    ASSERT_TRUE(Load(object, room));

    // More than one frame is needed: states lost in one frame's copy would first spoil the drawing
    // of the next.
    for (int frame = 1; frame <= 3; ++frame) {
        DrawRoom();
        ASSERT_TRUE(GR_Surface_Exists(GR_Surface_Application_Id())) << "frame " << frame;
        EXPECT_EQ(g_RenderStateManager.GetRenderState(RS_BLENDENABLE), 1) << "frame " << frame;
    }
    int format = 0;
    uint8_t* pixels = Graphics::ReadTargetPixels(0, 0, WIDTH, HEIGHT, &format);
    ASSERT_NE(pixels, nullptr);
    const uint32_t veiled = Pixel(pixels, 50, 50);
    // Half of 255 is 127.5, hence 0x7F with a tolerance of 1 in each channel. Without blending it
    // would be 0xFF. The black backdrop is redrawn every frame, so the veil does not build up over
    // the three frames.
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>((veiled >> shift) & 0xFF), 0x7F, 1) << "white at half alpha over black";
    EXPECT_EQ(Pixel(pixels, 150, 150), 0x000000u);
    MemoryManager_Free(pixels);
}

// A surface target popped in Draw GUI gives the window back with the GUI's projection: a GUI half
// the window's size doubles what is drawn after the pop.
TEST_F(DrawScenarioGlTest, DrawingAfterASurfacePoppedInDrawGuiLandsInGuiCoordinates)
{
    GraphicsServices_Install();
    gamedata::ObjectDefinition object = Object("painter");
    object.events.push_back({DRAW, DRAW_EVENT_GUI, 0});
    gamedata::RoomDefinition room;
    room.name = "gui";
    gamedata::RoomLayer backdrop{
        .name = "Backdrop", .id = 1, .type = gamedata::RoomLayerType::Background, .depth = 100};
    backdrop.background.colour = 0xFF0000FFu;  // red, opaque
    gamedata::RoomLayer instances{.name = "Instances", .id = 2, .depth = 0};
    instances.instanceIds = {100001};
    room.layers = {backdrop, instances};
    room.instances.push_back(gamedata::RoomInstance{.object = 0, .id = 100001});
    const int surface = GR_Surface_Create(32, 32, -1, 6);
    ASSERT_GE(surface, 0);
    HandlerAt(0) = [&](CInstance*, CInstance*) {
        // An ASSERT in here leaves only the handler; DrawRoom and the pixel checks still run.
        ASSERT_TRUE(GR_Surface_Set_Target(surface));
        GR_Draw_Clear(static_cast<int>(0xFF000000u));
        ASSERT_TRUE(GR_Surface_Reset_Target());
        GR_Draw_Set_Colour(0x00FF00);
        // GUI pixels 10 to 19 become window pixels 20 to 39, as 640 / 320 = 2. If the pop had
        // brought back the window's projection instead, (12, 12) would be green.
        GR_Draw_Rectangle(10, 10, 19, 19, false);
    };
    ASSERT_TRUE(Load(object, room));
    Gui_Settings() = GuiSettings{.width = 320, .height = 240, .xOffset = GUI_NO_OFFSET, .yOffset = GUI_NO_OFFSET};

    DrawRoom();
    ExpectWindowPixels({
        {21, 21, 0x00FF00, "the rectangle's first GUI pixel, doubled"},
        {38, 38, 0x00FF00, "its last"},
        {12, 12, 0xFF0000, "not at window pixels"},
        {41, 41, 0xFF0000, "and no further"},
    });
    // The surface was made by this test and not by the room, so it is freed here, and the GUI
    // settings and services are put back for the tests that follow.
    GR_Surface_Free(surface, true);
    Gui_Settings() = GuiSettings{};
    Services_Clear();
}

}  // namespace
