// The sprite and legacy tile element built-ins on the current room of a small world.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_SpriteElementBuiltins.h"
#include "Files/Layer/Layer_TileElementBuiltins.h"
#include "Files/Room/Room.h"

namespace {

using builtin_calls::Call;
using builtin_calls::RealOf;
using builtin_calls::Text;

// Turns an array value into plain doubles so that a test can compare it whole. A value that is not
// an array gives an empty vector, so the comparison fails instead of reading array fields that are
// not there.
std::vector<double> RealsOf(const RValue& value)
{
    std::vector<double> reals;
    if (value.Kind() == VALUE_ARRAY)
        for (int i = 0; i < value.pRefArray->length; ++i)
            reals.push_back(value.pRefArray->items[i].val);
    return reals;
}

// Gives each test two layers in the current room, "assets" at depth 0 and "other" at depth 10, so
// that a lookup can hit one layer and miss the other.
class LayerElementTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Layer_InitPools();
        // Starting from default globals keeps the layer state of an earlier test out of this one.
        Layer_Globals() = LayerGlobals{};
        m_layer = Layer_Create(&m_room->layers, 0, "assets");
        m_other = Layer_Create(&m_room->layers, 10, "other");
    }
    void TearDown() override
    {
        // The layers go while m_room is still there to be used, so this comes before the base
        // class tears the world down.
        Layer_ClearRoom(&m_room->layers);
        Layer_Globals() = LayerGlobals{};
        WorldTest::TearDown();
    }

    CLayer* m_layer = nullptr;
    CLayer* m_other = nullptr;
    ConsoleRecorder m_consoles;
};

TEST_F(LayerElementTest, SpriteElementsStoreWhatTheyAreGivenAndMissesKeepTheirPresets)
{
    // The layer was created as "assets"; finding it as "ASSETS" shows that the name lookup ignores
    // case.
    const double id = RealOf(Call(F_Layer_Sprite_Create, {Text("ASSETS"), 10.0, 20.0, 77.0}));
    ASSERT_GE(id, 0);
    EXPECT_EQ(RealOf(Call(F_Layer_Sprite_Get_Sprite, {id})), 77);
    EXPECT_EQ(RealOf(Call(F_Layer_Sprite_Get_Blend, {id})), 4294967295.0);
    // The blend is kept as 32 bits and read back unsigned, so -1 comes back as 4294967295.
    Call(F_Layer_Sprite_Blend, {id, -1.0});
    EXPECT_EQ(RealOf(Call(F_Layer_Sprite_Get_Blend, {id})), 4294967295.0);
    // A setter returns 0, and the fraction of the index survives: 7.5 is not cut to 7.
    EXPECT_EQ(RealOf(Call(F_Layer_Sprite_Index, {id, 7.5})), 0);
    EXPECT_EQ(RealOf(Call(F_Layer_Sprite_Get_Index, {id})), 7.5);
    Call(F_Layer_Sprite_XScale, {id, -2.0});
    EXPECT_EQ(RealOf(Call(F_Layer_Sprite_Get_XScale, {id})), -2);
    EXPECT_EQ(RealOf(Call(F_Layer_Sprite_Get_Y, {id})), 20);

    // Pairs a getter with what it returns for an id that no element has.
    struct Miss {
        BuiltinFunction getter;
        double missing;
    };
    for (const Miss& miss : {Miss{F_Layer_Sprite_Get_XScale, 1}, Miss{F_Layer_Sprite_Get_X, 0},
             Miss{F_Layer_Sprite_Get_Sprite, -1}, Miss{F_Layer_Sprite_Get_Index, -1}}) {
        EXPECT_EQ(RealOf(Call(miss.getter, {9999.0})), miss.missing);
        // With no argument the answer is -1 for all four getters, even those whose miss value is 1
        // or 0.
        EXPECT_EQ(RealOf(Call(miss.getter, {})), -1);
    }
    EXPECT_EQ(RealOf(Call(F_Layer_Sprite_Index, {})), 0);

    EXPECT_EQ(RealOf(Call(F_Layer_Sprite_Exists, {Text("assets"), id})), 1);
    // The element exists, but on "assets", so asking for it on the other layer fails.
    EXPECT_EQ(RealOf(Call(F_Layer_Sprite_Exists, {Text("other"), id})), 0);
    EXPECT_EQ(RealOf(Call(F_Layer_Sprite_Get_Id, {Text("assets"), Text("")})), -1);
    // The name is written straight into the element; asking for "TREE" then shows that element
    // names match without regard to case as well.
    Layer_FindElement(&m_room->layers, int32_t(id), nullptr)->name = "Tree";
    EXPECT_EQ(RealOf(Call(F_Layer_Sprite_Get_Id, {Text("assets"), Text("TREE")})), id);

    Call(F_Layer_Sprite_Create, {Text("nowhere"), 0.0, 0.0, 0.0});
    EXPECT_EQ(Reports().back(), "layer_sprite_create() - could not find specified layer in current room\n");
    // Once destroyed, the id behaves like any unknown one and the getter falls back to its miss
    // value.
    Call(F_Layer_Sprite_Destroy, {id});
    EXPECT_EQ(RealOf(Call(F_Layer_Sprite_Get_Sprite, {id})), -1);
}

TEST_F(LayerElementTest, TileElementsAndTheirOneOrTwoArgumentTest)
{
    // The last four arguments are the region, which the region getter returns as an array in the
    // same order.
    const double id = RealOf(Call(F_Layer_Tile_Create, {Text("assets"), 10.0, 20.0, 3.0, 1.0, 2.0, 3.0, 4.0}));
    ASSERT_GE(id, 0);
    EXPECT_EQ(RealsOf(Call(F_Layer_Tile_Get_Region, {id})), (std::vector<double>{1, 2, 3, 4}));
    // A miss gives the plain number -1, not an array, so a caller has to tell the two apart.
    EXPECT_EQ(RealOf(Call(F_Layer_Tile_Get_Region, {9999.0})), -1);
    EXPECT_EQ(RealOf(Call(F_Layer_Tile_Get_Visible, {id})), 1);
    EXPECT_EQ(RealOf(Call(F_Layer_Tile_Get_Blend, {id})), 4294967295.0);
    Call(F_Layer_Tile_Visible, {id, 0.0});
    EXPECT_EQ(RealOf(Call(F_Layer_Tile_Get_Visible, {id})), 0);
    // A value of 0.5 already counts as true here.
    Call(F_Layer_Tile_Visible, {id, 0.5});
    EXPECT_EQ(RealOf(Call(F_Layer_Tile_Get_Visible, {id})), 1);
    EXPECT_EQ(RealOf(Call(F_Layer_Tile_Get_Visible, {9999.0})), 0);
    EXPECT_EQ(RealOf(Call(F_Layer_Tile_Get_XScale, {9999.0})), 1);

    const double sprite = RealOf(Call(F_Layer_Sprite_Create, {Text("assets"), 0.0, 0.0, 0.0}));
    // With one argument the id of a sprite element passes too. With a layer in front the element's
    // kind counts as well, so the same id fails in the next line.
    EXPECT_EQ(RealOf(Call(F_Layer_Tile_Exists, {sprite})), 1);
    EXPECT_EQ(RealOf(Call(F_Layer_Tile_Exists, {Text("assets"), sprite})), 0);
    EXPECT_EQ(RealOf(Call(F_Layer_Tile_Exists, {Text("assets"), id})), 1);

    EXPECT_EQ(RealOf(Call(F_Layer_Tile_Create, {Text("nowhere"), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})), -1);
    // This message goes to the debug console, unlike the one of layer_sprite_create, which the
    // test above finds in Reports(). That is why Reports() holds just two lines at the end.
    EXPECT_EQ(ConsoleRecorder::Joined(m_consoles.Debug()),
        "layer_tile_create() - could not find specified layer in current room\n");
    Call(F_Layer_Tile_Alpha, {id});
    Call(F_Layer_Tile_Exists, {});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"\"layer_tile_alpha\"() - wrong number of arguments",
            "layer_tile_exists() - takes one or two parameters"}));
}

}  // namespace
