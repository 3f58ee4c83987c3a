// Particle systems drawn by the frame's draw pass on OpenGL (SDL's offscreen driver): a packed room's
// particle-system asset made at room start and drawn in its layer's order, and the classic effects
// above and below the instances, read back from the window after the application surface's copy.

#include <cmath>
#include <optional>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Draw/Draw_Events.h"
#include "Files/Draw/Draw_GlRoom_test.h"
#include "Files/Draw/Draw_Layers.h"
#include "Files/Draw/Draw_Room.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataChunks.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Instance/Instance_WorldBuilder_test.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Object/Object_Lists.h"
#include "Files/Object/Object_Main.h"
#include "Files/ParticleSystem/Particle_Assets.h"
#include "Files/ParticleSystem/Particle_Effects.h"
#include "Files/ParticleSystem/Particle_Shapes.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Room/Room.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/Services.h"
#include "Files/Support/Support_Random.h"
#include "ParticleChunks.h"
#include "RoomChunk.h"

namespace {
using namespace world_test;

constexpr uint32_t DRAW = 8;
// These follow the order Window() returns, red in the high byte. The emitter colours below hold
// red in the low byte, so the same red is written 0xFF0000FF there.
constexpr uint32_t BLACK = 0x000000, RED = 0xFF0000, GREEN = 0x00FF00;
constexpr int SQUARE = 2;

// Builds small packed rooms in memory, runs them through the real loader and draw pass, and reads
// the result back as pixels. A test calls Load, steps the particle systems if it needs to, then
// calls DrawRoom and Window in that order.
class ParticleDrawGlTest : public DrawGlRoomTest {
protected:
    void SetUp() override
    {
        DrawGlRoomTest::SetUp();
        AnimationServices_Install();
        // The loaders must be registered before a test calls Load, which reads the PSEM and PSYS
        // chunks.
        ParticleAssets_RegisterChunkLoaders();
        Particle_CreateTextures();
        // Nearest texels: the square shape's edge is then sharp.
        GR_Texture_Set_Filter(false);
        // A fixed seed gives the effects the same random values on each run, so the pixel limits
        // below are repeatable.
        Random_SetSeed(5);
    }

    void TearDown() override
    {
        // Live systems go first, then the effects and assets, then the services. The base fixture
        // was set up first and is torn down last.
        ParticleSystem_Shutdown();
        Effect_Reset();
        ParticleAssets_Clear();
        Services_Clear();
        DrawGlRoomTest::TearDown();
    }

    // Packs the object, the room and the particle systems and starts the room.
    bool Load(const gamedata::ObjectDefinition& object, const gamedata::RoomDefinition& room,
        const std::vector<gamedata::ParticleEmitterDefinition>& emitters = {},
        const std::vector<gamedata::ParticleSystemDefinition>& systems = {})
    {
        return DrawGlRoomTest::Load(object, room,
            [&](gamedata::GameDataWriter& writer) { gamedata::AddParticleChunks(writer, emitters, systems); },
            {"PSEM", "PSYS"});
    }

    // A room of a black background and, when painted, an instance whose Draw event fills a rectangle.
    static gamedata::RoomDefinition Room(bool painted, std::vector<gamedata::RoomLayer> more = {})
    {
        gamedata::RoomDefinition room;
        room.name = "particles";
        // Depth 100 places the backdrop behind the other layers used here, at 50 and 0, so an
        // untouched pixel reads as BLACK.
        gamedata::RoomLayer backdrop{
            .name = "Backdrop", .id = 1, .type = gamedata::RoomLayerType::Background, .depth = 100};
        backdrop.background.colour = 0xFF000000u;
        room.layers = {backdrop};
        for (gamedata::RoomLayer& layer : more)
            room.layers.push_back(layer);
        if (painted) {
            gamedata::RoomLayer instances{.name = "Instances", .id = 9, .depth = 0};
            // The layer names its instance by id, so this number has to match the id of the
            // instance record added below.
            instances.instanceIds = {100001};
            room.layers.push_back(instances);
            room.instances.push_back(gamedata::RoomInstance{.object = 0, .id = 100001});
        }
        return room;
    }

    gamedata::ObjectDefinition Painter(float x1, float y1, float x2, float y2)
    {
        gamedata::ObjectDefinition object = Object("painter");
        object.events.push_back({DRAW, DRAW_EVENT_DRAW, 0});
        // The corners are captured by value because the handler runs during DrawRoom, long after
        // this function has returned.
        HandlerAt(0) = [=](CInstance*, CInstance*) {
            GR_Draw_Set_Colour(0x00FF00);
            GR_Draw_Rectangle(x1, y1, x2, y2, false);
        };
        return object;
    }

    // The window as 0xRRGGBB pixels.
    static std::vector<uint32_t> Window()
    {
        int format = 0;
        // The returned buffer belongs to the caller and is freed below. A failed read gives an
        // empty vector, which the size checks in the tests catch before any pixel is indexed.
        uint8_t* pixels = Graphics::ReadTargetPixels(0, 0, WIDTH, HEIGHT, &format);
        std::vector<uint32_t> out;
        if (pixels == nullptr)
            return out;
        // Each pixel takes four bytes, of which the fourth is dropped: 0x12, 0x34, 0x56, 0xFF
        // becomes 0x123456.
        for (int at = 0; at < WIDTH * HEIGHT; ++at)
            out.push_back(static_cast<uint32_t>(pixels[at * 4]) << 16 | static_cast<uint32_t>(pixels[at * 4 + 1]) << 8
                | pixels[at * 4 + 2]);
        MemoryManager_Free(pixels);
        return out;
    }
};

TEST_F(ParticleDrawGlTest, ARoomsParticleSystemIsMadeAtRoomStartAndDrawnInItsLayersOrder)
{
    ASSERT_TRUE(s_offscreen);
    gamedata::ParticleEmitterDefinition spark;
    spark.mode = 1;  // burst
    spark.number = 1;
    spark.shape = SQUARE;
    spark.colours[0] = spark.colours[1] = spark.colours[2] = 0xFF0000FFu;  // red, opaque
    // A life far longer than the test needs, and equal limits, so the particle is certain to be
    // there when the frame is drawn.
    spark.lifeMin = spark.lifeMax = 1000;
    spark.size[0] = spark.size[1] = 0.5f;  // 32 x 32, the square from 1.5 to 30 of it
    // Depth 50 lies between the backdrop at 100 and the instance at 0, so both neighbours can be
    // told apart in the pixels.
    gamedata::RoomLayer things{.name = "Things", .id = 2, .type = gamedata::RoomLayerType::Assets, .depth = 50};
    things.particleSystems.push_back(
        gamedata::RoomLayerParticleSystem{.name = "spark", .system = 0, .x = 100, .y = 100});

    // The instance's rectangle starts at the particle's centre and so covers only its lower right
    // quarter, leaving the rest to show red.
    ASSERT_TRUE(Load(Painter(100, 100, 149, 149), Room(true, {things}), {spark}, {{"sparks", {0}}}));
    const CLayer* layer = Layer_FindByID(&m_room->layers, 2);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->elements.head, nullptr);
    // Kept in a local because the element's own field is reset to -1 when the room ends, and the
    // old id is still needed to ask whether the system exists.
    const int32_t system = static_cast<const CLayerParticleElement*>(layer->elements.head)->system;
    ASSERT_TRUE(ParticleSystem_Exists(system));
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 1) << "the burst fires as the system is made";

    DrawRoom();
    const std::vector<uint32_t> pixels = Window();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(WIDTH * HEIGHT));
    // Centred on 100, the 32-pixel image runs from 84 to 116 and its lit square from 85.5 to 114.
    // So 90 and 110 fall inside it, 80 and 120 outside.
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * WIDTH + x)]; };
    EXPECT_EQ(at(90, 90), RED) << "the particle over the background";
    EXPECT_EQ(at(110, 90), RED);
    EXPECT_EQ(at(105, 105), GREEN) << "the instance over the particle";
    EXPECT_EQ(at(80, 80), BLACK) << "outside the particle";
    EXPECT_EQ(at(120, 90), BLACK);

    // The room ends: the system goes with it, the element stays for the room to build again.
    ParticleSystem_RoomEnd();
    EXPECT_FALSE(ParticleSystem_Exists(system));
    ASSERT_NE(layer->elements.head, nullptr);
    EXPECT_EQ(static_cast<const CLayerParticleElement*>(layer->elements.head)->system, -1);
}

// One effect to check: how many updates to run before drawing it, and how far its pixels may then
// reach.
struct EffectArea {
    int32_t kind;
    int steps;
    float radius;  // lit pixels lie within this distance of the effect's point; rain and snow: above
};

TEST_F(ParticleDrawGlTest, EveryClassicEffectDrawsWithinItsArea)
{
    ASSERT_TRUE(s_offscreen);
    ASSERT_TRUE(Load(Object("nothing"), Room(false)));
    constexpr float X = 320, Y = 240;
    const EffectArea areas[] = {
        {CLASSIC_EXPLOSION, 2, 36},
        {CLASSIC_RING, 2, 20},
        {CLASSIC_ELLIPSE, 2, 26},
        {CLASSIC_FIREWORK, 2, 26},
        {CLASSIC_SMOKE, 2, 56},
        {CLASSIC_SMOKE_UP, 2, 68},
        {CLASSIC_STAR, 2, 36},
        {CLASSIC_SPARK, 2, 36},
        {CLASSIC_FLARE, 2, 36},
        {CLASSIC_CLOUD, 50, 130},
        {CLASSIC_RAIN, 6, 50},
        {CLASSIC_SNOW, 10, 40},
    };
    for (const EffectArea& area : areas) {
        // Removes the previous effect's particles, so the lit pixels counted below belong to this
        // effect alone.
        Effect_Clear();
        Effect_Create(false, area.kind, X, Y, 1, 0xFFFFFF);
        ParticleSystem_ApplyDepthChanges();
        // The limits in the table hold for exactly this many updates; changing a step count means
        // measuring its radius again.
        for (int step = 0; step < area.steps; ++step)
            ParticleSystem_UpdateAll();
        DrawRoom();
        const std::vector<uint32_t> pixels = Window();
        ASSERT_EQ(pixels.size(), static_cast<size_t>(WIDTH * HEIGHT));
        int lit = 0, outside = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                if (pixels[static_cast<size_t>(y * WIDTH + x)] == BLACK)
                    continue;
                ++lit;
                const bool weather = area.kind == CLASSIC_RAIN || area.kind == CLASSIC_SNOW;
                // Distance is taken from the pixel's centre. For a radius of 36, pixel (355, 240)
                // is about 35.5 away and passes, while (356, 240) is about 36.5 away and counts as
                // outside. For rain and snow the radius is a number of rows from the top of the
                // window.
                const bool inside = weather ? static_cast<float>(y) < area.radius
                                            : std::hypot(x + 0.5f - X, y + 0.5f - Y) <= area.radius;
                outside += inside ? 0 : 1;
            }
        }
        // Without this check an effect that drew nothing would pass, since it has no pixels
        // outside its area either.
        EXPECT_GT(lit, 0) << "effect " << area.kind;
        EXPECT_EQ(outside, 0) << "effect " << area.kind << " of " << lit << " pixels";
    }
}

TEST_F(ParticleDrawGlTest, EffectsBelowAreHiddenByInstancesAndEffectsAboveCoverThem)
{
    ASSERT_TRUE(s_offscreen);
    // The instance paints the whole window green, so a pixel of another colour can come only from
    // an effect drawn after it.
    ASSERT_TRUE(Load(Painter(0, 0, WIDTH, HEIGHT), Room(true)));
    const auto notGreen = [](const std::vector<uint32_t>& pixels) {
        int count = 0;
        for (uint32_t pixel : pixels)
            count += pixel != GREEN ? 1 : 0;
        return count;
    };
    Effect_Create(true, CLASSIC_RING, 320, 240, 2, 0xFFFFFF);
    ParticleSystem_ApplyDepthChanges();
    ParticleSystem_UpdateAll();
    DrawRoom();
    EXPECT_EQ(notGreen(Window()), 0) << "below the instance";
    // The lower ring has to go before the upper one is made, so the second count measures only the
    // effect above.
    Effect_Clear();
    Effect_Create(false, CLASSIC_RING, 320, 240, 2, 0xFFFFFF);
    ParticleSystem_ApplyDepthChanges();
    ParticleSystem_UpdateAll();
    DrawRoom();
    // The same ring shows up here, which proves that the zero count above came from the drawing
    // order and not from a ring that failed to draw.
    EXPECT_GT(notGreen(Window()), 0) << "above the instance";
}

}  // namespace
