// What room changes do to layers: an instance carried into the next room goes on the layer of the
// name it had there.

#include <gtest/gtest.h>

#include "Files/Layer/Layer_Instances.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Step_World_test.h"

namespace {
using namespace step_test;

class RoomLayersTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        ASSERT_TRUE(LoadListed({Object("o")}));
        Layer_InitPools();
        Layer_Globals() = LayerGlobals{};
        Layer_Globals().usesLayers = true;
    }

    void TearDown() override
    {
        Run_FreeRooms();
        Layer_Globals() = LayerGlobals{};
        Run_SetCurrentRoom(m_room);
        StepTest::TearDown();
    }
};

TEST_F(RoomLayersTest, ACarriedInstanceGoesOnTheLayerOfItsNameInTheNextRoom)
{
    Run_StartRoom(0, true);
    CRoom* first = g_RunRoom;
    CLayer* hud = Layer_Create(&first->layers, -100, "HUD");
    CInstance* carried = first->CreateInstanceAtDepth(0.0f, 0.0f, 5.0f, 0);
    Layer_RemoveInstance(&first->layers, carried);
    Layer_InsertInstance(&first->layers, hud, carried);
    carried->flags |= INSTANCE_FLAG_PERSISTENT;
    ASSERT_EQ(carried->depth, -100.0f);

    Run_SwitchRoom(1);
    CRoom* second = g_RunRoom;
    const CLayer* layer = Layer_FindByID(&second->layers, carried->layer);
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(carried->flags & INSTANCE_FLAG_ON_LAYER, 0u);
    EXPECT_EQ(*layer->name, "HUD") << "a layer of the name, made at the instance's depth";
    EXPECT_EQ(layer->depth, -100);
    EXPECT_EQ(Layer_GetInstanceLayerID(&second->layers, carried->id), layer->id);
}

}  // namespace
