// The link's graphics replies on OpenGL (SDL's offscreen driver, Mesa in software): the pixels of a
// surface and of its texture read back as drawn, and the snapshot's render state and lists naming the
// surface and texture the test made.

#include <array>

#include "Files/Debugger/DebuggerLinkOver_test.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"

namespace {

using namespace debugger_test;

constexpr uint32_t PAUSE = 3, SNAPSHOT = 11, PIXELS = 18;
constexpr int SURFACE_WIDTH = 4, SURFACE_HEIGHT = 2;
// Colours as scripts give them (red in the low byte); the bytes read back are red, green, blue, alpha.
constexpr uint32_t BACKGROUND = 0xFF302010;
constexpr uint32_t INK = 0x3366CC;
constexpr std::array<uint8_t, 4> BACKGROUND_BYTES = {0x10, 0x20, 0x30, 0xFF};
constexpr std::array<uint8_t, 4> INK_BYTES = {0xCC, 0x66, 0x33, 0xFF};
constexpr int LIT_X = 2, LIT_Y = 1;

using GlSurfaces = SurfaceFixture<GlGraphicsFixture>;

class DebuggerGraphicsGl : public LinkOver<GlSurfaces> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_offscreen);
        LinkOver::SetUp();
        Display_State().cameras = false;
        WindowView_ClearAll();
        // A surface cleared to the background with one pixel drawn in ink.
        surface = GR_Surface_Create(SURFACE_WIDTH, SURFACE_HEIGHT, -1, SURFACE_FORMAT_RGBA8);
        ASSERT_GE(surface, 0);
        ASSERT_TRUE(GR_Surface_Set_Target(surface));
        GR_Draw_Clear(static_cast<int>(BACKGROUND));
        GR_Draw_Set_Colour(INK);
        GR_Draw_Set_Alpha(1);
        GR_Draw_Rectangle(LIT_X, LIT_Y, LIT_X, LIT_Y, false);
        ASSERT_TRUE(GR_Surface_Reset_Target());
    }

    void TearDown() override
    {
        Draw_ResetStateForTests();
        LinkOver::TearDown();
    }

    int surface = -1;
};

TEST_F(DebuggerGraphicsGl, ASurfaceAndItsTextureReadBackAsDrawnAndMissingOnesFail)
{
    const int texture = GR_Surface_Get_Texture(surface);
    const struct {
        int32_t id;
        uint32_t isTexture;
        bool found;
    } items[] = {{surface, 0, true}, {texture, 1, true}, {surface + 1000, 0, false}, {-1, 1, false}, {100000, 1, false}};
    DebugReply ask;
    ask.S32(static_cast<int32_t>(std::size(items)));
    for (const auto& item : items) {
        ask.U32(static_cast<uint32_t>(item.id));
        ask.U32(item.isTexture);
    }
    const Reply reply = Ask(PIXELS, ask);
    DebugRequest in = reply.Reader();
    ASSERT_EQ(in.U32(), std::size(items));
    for (const auto& item : items) {
        const int32_t index = in.S32();
        if (!item.found) {
            EXPECT_EQ(index, -1) << item.id;
            continue;
        }
        EXPECT_EQ(index, texture);
        EXPECT_EQ(in.S32(), item.isTexture != 0 ? -1 : surface);
        ASSERT_EQ(in.U32(), static_cast<uint32_t>(SURFACE_WIDTH));
        ASSERT_EQ(in.U32(), static_cast<uint32_t>(SURFACE_HEIGHT));
        ASSERT_EQ(in.U32(), static_cast<uint32_t>(SURFACE_WIDTH * SURFACE_HEIGHT * 4));
        for (int y = 0; y < SURFACE_HEIGHT; ++y) {
            for (int x = 0; x < SURFACE_WIDTH; ++x) {
                const uint8_t* pixel = in.Bytes(4);
                ASSERT_NE(pixel, nullptr);
                const std::array<uint8_t, 4> bytes = {pixel[0], pixel[1], pixel[2], pixel[3]};
                EXPECT_EQ(bytes, x == LIT_X && y == LIT_Y ? INK_BYTES : BACKGROUND_BYTES) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DebuggerGraphicsGl, ThePausedSnapshotCarriesTheRenderStateAndNamesTheSurfaceAndItsTexture)
{
    client.Send(PAUSE);
    ASSERT_TRUE(client.Silent(pump));
    g_RenderStateManager.SetRenderState(RS_ALPHAREF, 77);
    DebugReply flags;
    flags.S32(2 | 4);
    const Reply reply = Ask(SNAPSHOT, flags);
    DebugRequest in = reply.Reader();
    ASSERT_EQ(in.U32(), 1u);
    in.Skip(12);                           // memory
    EXPECT_EQ(in.U64(), ~uint64_t{0});     // no interpreter frame
    EXPECT_EQ(in.U32(), 0u);               // no globals asked for
    in.Skip(in.U32());                     // the output text
    in.Skip(6 * 4);                        // container counts
    EXPECT_EQ(in.U32(), 0u);               // no instance list asked for
    ASSERT_EQ(in.U32(), 38u);
    std::array<int32_t, 35> states{};
    for (int32_t& state : states)
        state = in.S32();
    EXPECT_EQ(states[RS_ALPHAREF], 77);
    EXPECT_EQ(in.U32(), g_DrawState.colour);
    EXPECT_EQ(in.U32(), g_DrawState.defaultColour);
    EXPECT_EQ(in.U32(), 0u);
    const uint32_t textures = in.U32();
    const uint32_t surfaces = in.U32();
    const int texture = GR_Surface_Get_Texture(surface);
    bool textureListed = false;
    for (uint32_t i = 0; i < textures; ++i)
        textureListed = textureListed || in.S32() == texture;
    EXPECT_TRUE(textureListed);
    ASSERT_EQ(surfaces, 1u);
    EXPECT_EQ(in.S32(), surface);
    EXPECT_EQ(in.S32(), texture);
    in.Skip(in.U32());  // the last error text
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_FALSE(in.Failed());
}

}  // namespace
