// The layer background built-ins and the forced draw depth on the current room of a small world.

#include "Files/Layer/Layer_BackgroundBuiltins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_TileDrawBuiltins.h"
#include "Files/Room/Room.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

using builtin_calls::Call;
using builtin_calls::RealOf;
using builtin_calls::Text;

// Gives each test a room with one named layer at depth 0 and a sprite of four frames, the number
// the index wrapping tests count on.
class LayerBackgroundTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Layer_InitPools();
        // The layer globals outlive a test, so they are reset both before and after it.
        Layer_Globals() = LayerGlobals{};
        Sprite_Init();
        m_sprite = Sprite_CreateEmpty();
        Sprite_Get(m_sprite)->frameCount = 4;
        m_layer = Layer_Create(&m_room->layers, 0, "Room Background");
    }
    void TearDown() override
    {
        // The layers go while the room still exists; the base class teardown comes last.
        Layer_ClearRoom(&m_room->layers);
        Layer_Globals() = LayerGlobals{};
        Sprite_Free();
        WorldTest::TearDown();
    }

    int m_sprite = -1;
    CLayer* m_layer = nullptr;
    ConsoleRecorder m_consoles;
};

TEST_F(LayerBackgroundTest, ANewBackgroundReadsItsDefaults)
{
    // The name differs from the layer's in case only, so this also covers the lookup that ignores
    // case.
    const double id = RealOf(Call(F_Layer_Background_Create, {Text("room background"), double(m_sprite)}));
    ASSERT_GE(id, 0);
    struct Row {
        BuiltinFunction getter;
        double expected;
    };
    // Blend, alpha and speed have defaults that differ from the presets for a missing element (0
    // in all three), so these rows prove that the settings were really read.
    const Row rows[] = {
        {F_Layer_Background_Get_Blend, 4294967295.0},
        {F_Layer_Background_Get_Visible, 1},
        {F_Layer_Background_Get_XScale, 1},
        {F_Layer_Background_Get_Alpha, 1},
        {F_Layer_Background_Get_Speed, 1},
        {F_Layer_Background_Get_Sprite, double(m_sprite)},
        {F_Layer_Background_Get_HTiled, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RealOf(Call(row.getter, {id})), row.expected);
    EXPECT_EQ(RealOf(Call(F_Layer_Background_Exists, {double(m_layer->id), id})), 1);
    // A made background has no name, so the layer's own background is not found through it.
    EXPECT_EQ(RealOf(Call(F_Layer_Background_Get_Id, {Text("room background")})), -1);
}

TEST_F(LayerBackgroundTest, TheLayersOwnBackgroundIsFoundByItsName)
{
    const double id = RealOf(Call(F_Layer_Background_Create, {double(m_layer->id), -1.0}));
    // The element is given a name by hand, as the room data would do; its case differs from both
    // the layer's name and the text looked up.
    Layer_FindElement(&m_room->layers, int32_t(id), nullptr)->name = "ROOM BACKGROUND";
    EXPECT_EQ(RealOf(Call(F_Layer_Background_Get_Id, {Text("Room Background")})), id);
}

TEST_F(LayerBackgroundTest, SettersStoreAndMissingElementsKeepTheSecondPreset)
{
    const double id = RealOf(Call(F_Layer_Background_Create, {double(m_layer->id), double(m_sprite)}));
    Call(F_Layer_Background_Blend, {id, double(0x00336699)});
    EXPECT_EQ(RealOf(Call(F_Layer_Background_Get_Blend, {id})), double(0x00336699));
    struct Wrap {
        double given, stored;
    };
    // The sprite has 4 frames: 7.5 - 4 = 3.5, -1 + 4 = 3, and 2 is already in range.
    for (const Wrap& wrap : {Wrap{7.5, 3.5}, Wrap{-1, 3}, Wrap{2, 2}}) {
        Call(F_Layer_Background_Index, {id, wrap.given});
        EXPECT_EQ(RealOf(Call(F_Layer_Background_Get_Index, {id})), wrap.stored) << wrap.given;
    }
    // No sprite has index 99, so there are no frames to wrap over and 7.5 is stored unchanged.
    Call(F_Layer_Background_Sprite, {id, 99.0});
    Call(F_Layer_Background_Index, {id, 7.5});
    EXPECT_EQ(RealOf(Call(F_Layer_Background_Get_Index, {id})), 7.5);

    // No element has the id 1234: each getter answers with its own preset.
    EXPECT_EQ(RealOf(Call(F_Layer_Background_Get_Visible, {1234.0})), 1);
    EXPECT_EQ(RealOf(Call(F_Layer_Background_Get_Alpha, {1234.0})), 0);
    EXPECT_EQ(RealOf(Call(F_Layer_Background_Get_Index, {1234.0})), -1);
    // Without arguments the result is -1 and not the preset 1. The list below holds this one
    // error, which shows that the three misses before it were silent.
    EXPECT_EQ(RealOf(Call(F_Layer_Background_Get_Visible, {})), -1);
    EXPECT_EQ(Reports(), std::vector<std::string>{"layer_background_get_visible() - wrong number of arguments"});

    Call(F_Layer_Background_Create, {Text("nowhere"), 0.0});
    EXPECT_EQ(Reports().back(), "layer_background_create() - could not find specified layer in current room");
}

TEST_F(LayerBackgroundTest, ForcedDepthIsTruncatedAndClamped)
{
    struct Row {
        bool force;
        double depth;
        double stored;
    };
    // 20000 and -99999 are clamped to 16000 and -16000, and -2.7 is cut towards zero to -2. The
    // depth is stored even when forcing is off.
    for (const Row& row :
        {Row{true, 20000, 16000}, Row{true, -2.7, -2}, Row{false, 50, 50}, Row{true, -99999, -16000}}) {
        Call(F_Layer_Force_Draw_Depth, {RValue(row.force), row.depth});
        EXPECT_EQ(RealOf(Call(F_Layer_Get_Forced_Depth)), row.stored) << row.depth;
        EXPECT_EQ(RealOf(Call(F_Layer_Is_Draw_Depth_Forced)), row.force ? 1 : 0);
    }
    Call(F_Layer_Force_Draw_Depth, {1.0});
    EXPECT_EQ(Reports(), std::vector<std::string>{"layer_force_draw_depth() - takes two parameters"});
}

TEST_F(LayerBackgroundTest, DrawBuiltinsReportWhatTheyCannotFind)
{
    // The id of the background exists but is not a tilemap, so draw_tilemap must treat it like an
    // unknown one. Both messages go to the debug console, not to the error reports.
    const double background = RealOf(Call(F_Layer_Background_Create, {double(m_layer->id), -1.0}));
    Call(F_Draw_Tile, {5.0, 1.0, 0.0, 0.0, 0.0});
    Call(F_Draw_Tilemap, {background, 0.0, 0.0});
    EXPECT_EQ(ConsoleRecorder::Joined(m_consoles.Debug()),
        "draw_tile() - couldn't find specified tilemap\n"
        "draw_tilemap() - couldn't find specified tilemap\n");
}

}  // namespace
