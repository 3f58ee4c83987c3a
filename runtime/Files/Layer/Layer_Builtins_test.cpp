// The layer property and structure built-ins on the current room of a small world.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Layer/Layer_Instances.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_PropertyBuiltins.h"
#include "Files/Layer/Layer_Scripts.h"
#include "Files/Layer/Layer_StructureBuiltins.h"
#include "Files/Room/Room.h"

namespace {

using builtin_calls::Call;
using builtin_calls::IsBool;
using builtin_calls::RealOf;
using builtin_calls::Text;
using builtin_calls::TextOf;

// Anything but an array gives an empty vector, so a plain -1 can be told apart from an array that
// holds -1.
std::vector<double> RealsOf(const RValue& value)
{
    std::vector<double> reals;
    if (value.Kind() != VALUE_ARRAY)
        return reals;
    for (int i = 0; i < value.pRefArray->length; ++i)
        reals.push_back(value.pRefArray->items[i].val);
    return reals;
}

// Runs the built-ins on a world whose room starts without layers made by the fixture; each test
// creates the layers it needs.
class LayerBuiltinsTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Layer_InitPools();
        Layer_Globals() = LayerGlobals{};
        // Comes after the reset, which would otherwise overwrite it.
        Layer_Globals().usesLayers = true;
        // The objects get the indexes 0 and 1 in this order; the tests below use the bare numbers.
        ASSERT_TRUE(LoadObjects({world_test::Object("thing"), world_test::Object("child", 0)}));
    }
    void TearDown() override
    {
        Layer_ClearRoom(&m_room->layers);
        Layer_Globals() = LayerGlobals{};
        // The list of depth changes is global, so it is emptied here to keep entries of one test
        // out of the next.
        g_Instances.depthChanges.Clear();
        WorldTest::TearDown();
    }
    // An instance of the object on the layer.
    CInstance* On(CLayer* layer, int32_t object = 0)
    {
        // Layer use is off only while the instance is created, so that the insertion below is what
        // puts it on the layer under test. It has to be on again before the built-ins run.
        Layer_Globals().usesLayers = false;
        CInstance* instance = Create(object);
        Layer_Globals().usesLayers = true;
        Layer_InsertInstance(&m_room->layers, layer, instance);
        return instance;
    }
    CLayer* Find(double id) { return Layer_FindByID(&m_room->layers, int32_t(id)); }

    ConsoleRecorder m_consoles;
};

TEST_F(LayerBuiltinsTest, CreatedLayersTakeGeneratedNamesAndSitBehindEqualDepths)
{
    // The next id is 25 + 1 = 26, and the generated name carries it in hexadecimal: 26 is 1a.
    Layer_Globals().layerIdCounter = 25;
    const double first = RealOf(Call(F_Layer_Create, {100.0}));
    EXPECT_EQ(first, 26);
    EXPECT_EQ(TextOf(Call(F_Layer_Get_Name, {first})), "_layer_1a");
    // An empty name that is passed in counts as a name and is kept; only a missing argument gets a
    // generated one.
    const double named = RealOf(Call(F_Layer_Create, {100.0, Text("")}));
    EXPECT_EQ(TextOf(Call(F_Layer_Get_Name, {named})), "");
    // Both layers have depth 100, and the newer one goes behind the older, which makes it the
    // tail.
    EXPECT_EQ(m_room->layers.list.tail, Find(named));
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Id, {Text("_LAYER_1A")})), first);
    // layer_get_id reads a number as a name; layer_exists as an id.
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Id, {first})), -1);
    EXPECT_EQ(RealOf(Call(F_Layer_Exists, {first})), 1);
    EXPECT_EQ(Reports(), std::vector<std::string>{});
    Call(F_Layer_Create, {});
    EXPECT_EQ(Reports(), std::vector<std::string>{"layer_create() - must have at least 1 argument"});
}

TEST_F(LayerBuiltinsTest, PropertiesAndTheirMisses)
{
    const double id = RealOf(Call(F_Layer_Create, {5.0, Text("back")}));
    // Set by name and read by id, so both ways must lead to the same layer.
    Call(F_Layer_Set_Visible, {Text("back"), 0.0});
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Visible, {id})), 0);
    Call(F_Layer_X, {id, 3.5});
    Call(F_Layer_VSpeed, {id, -2.0});
    Call(F_Layer_Shader, {id, 42.0});
    EXPECT_EQ(RealOf(Call(F_Layer_Get_X, {id})), 3.5);
    EXPECT_EQ(RealOf(Call(F_Layer_Get_VSpeed, {id})), -2);
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Shader, {id})), 42);
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Depth, {id})), 5);

    // The misses differ: x gives 0 in silence, visible gives 0 with a message, depth gives -1 with
    // a message. The joined console text below proves the silence of the first.
    EXPECT_EQ(RealOf(Call(F_Layer_Get_X, {Text("missing")})), 0);
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Visible, {Text("missing")})), 0);
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Depth, {999.0})), -1);
    EXPECT_EQ(ConsoleRecorder::Joined(m_consoles.Debug()),
        "layer_get_visible() - could not find specified layer in current room\n"
        "layer_get_depth() - layer not found in current room\n");
}

TEST_F(LayerBuiltinsTest, ScriptsAreCheckedStoredAndMakeTheScriptInstanceWhenRunnable)
{
    const double id = RealOf(Call(F_Layer_Create, {0.0, Text("scripted")}));
    ASSERT_EQ(Layer_ScriptInstance(), nullptr);

    // A script that cannot run is stored without making the instance.
    EXPECT_EQ(RealOf(Call(F_Layer_Script_End, {id, -5.0})), -1);
    // Reading -5 back shows that the value was stored although the setter's own result is -1.
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Script_End, {id})), -5);
    EXPECT_EQ(Layer_ScriptInstance(), nullptr);

    Call(F_Layer_Script_Begin, {Text("scripted"), 0.0});
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Script_Begin, {id})), 0);
    EXPECT_NE(Layer_ScriptInstance(), nullptr);
    // Dropped so that the last check for null can show that none of the refused calls below makes
    // a new script instance.
    Layer_DropScriptInstance();

    // A text is refused before anything is stored; a missing layer and a wrong count change nothing.
    Call(F_Layer_Script_Begin, {id, Text("later")});
    // Still the 0 from before, so the refused text did not overwrite it.
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Script_Begin, {id})), 0);
    EXPECT_EQ(RealOf(Call(F_Layer_Script_End, {Text("missing"), 3.0})), -1);
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Script_End, {Text("missing")})), -1);
    Call(F_Layer_Script_End, {id});
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Script_End, {id})), -5);
    EXPECT_EQ(Layer_ScriptInstance(), nullptr);
    // Only the text and the wrong count are reported; the missing layer leaves no trace here or on
    // the debug console.
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "layer_script_begin :: invalid script reference", "layer_script_end() - wrong number of arguments"}));
    EXPECT_TRUE(m_consoles.Debug().empty());
}

TEST_F(LayerBuiltinsTest, TargetRoomFallsBackToTheCurrentRoom)
{
    // 77 names no room, yet it is stored and read back as given. The new layer then lands in the
    // current room, and a reset brings the target back to -1.
    Call(F_Layer_Set_Target_Room, {77.0});
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Target_Room)), 77);
    const double id = RealOf(Call(F_Layer_Create, {1.0, Text("here")}));
    EXPECT_NE(Find(id), nullptr);
    Call(F_Layer_Reset_Target_Room);
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Target_Room)), -1);
}

TEST_F(LayerBuiltinsTest, ListsLeaveOutDynamicLayers)
{
    const double a = RealOf(Call(F_Layer_Create, {10.0, Text("a")}));
    // Shares depth 10 with layer a, so a list that took in dynamic layers would show one id too
    // many.
    Layer_CreateDynamic(&m_room->layers, 10);
    const double b = RealOf(Call(F_Layer_Create, {-5.0, Text("b")}));
    // The order is by depth, not by creation: b at -5 comes before a at 10.
    EXPECT_EQ(RealsOf(Call(F_Layer_Get_All)), (std::vector<double>{b, a}));
    EXPECT_EQ(RealsOf(Call(F_Layer_Get_Id_At_Depth, {10.0})), (std::vector<double>{a}));
    EXPECT_EQ(RealsOf(Call(F_Layer_Get_Id_At_Depth, {11.0})), (std::vector<double>{-1}));
    // Without a room, the lookup by depth still gives an array holding -1, while layer_get_all
    // gives the plain number -1.
    Run_SetCurrentRoom(nullptr);
    EXPECT_EQ(RealsOf(Call(F_Layer_Get_Id_At_Depth, {10.0})), (std::vector<double>{-1}));
    EXPECT_EQ(RealOf(Call(F_Layer_Get_All)), -1);
    // Put back before the fixture's teardown runs.
    Run_SetCurrentRoom(m_room);
}

TEST_F(LayerBuiltinsTest, ElementsOfALayer)
{
    const double id = RealOf(Call(F_Layer_Create, {0.0, Text("things")}));
    CInstance* kept = On(Find(id));
    CInstance* deleted = On(Find(id));
    // An instance waiting to be destroyed still has its element on the layer, but the list of
    // elements must leave it out.
    deleted->flags |= INSTANCE_FLAG_DESTROY_PENDING;
    const std::vector<double> elements = RealsOf(Call(F_Layer_Get_All_Elements, {id}));
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Element_Type, {elements[0]})), LAYER_ELEMENT_INSTANCE);
    EXPECT_EQ(RealOf(Call(F_Layer_Get_Element_Layer, {elements[0]})), id);
    const RValue reference = Call(F_Layer_Instance_Get_Instance, {elements[0]});
    EXPECT_EQ(reference.Kind(), uint32_t(VALUE_REF));
    // The low 32 bits of a reference hold the instance id; the upper bits are masked off before
    // the comparison.
    EXPECT_EQ(reference.v64 & 0xFFFFFFFF, kept->id);
    // An unknown element gives -4, not the -1 used for missing layers.
    EXPECT_EQ(RealOf(Call(F_Layer_Instance_Get_Instance, {12345.0})), -4);

    EXPECT_TRUE(IsBool(Call(F_Layer_Has_Instance, {id, double(kept->id)}), true));
    // The second argument may be an instance id or an object index: the kept instance is of object
    // 0, and the layer holds none of object 1.
    EXPECT_TRUE(IsBool(Call(F_Layer_Has_Instance, {id, 0.0}), true));
    EXPECT_TRUE(IsBool(Call(F_Layer_Has_Instance, {id, 1.0}), false));

    const double other = RealOf(Call(F_Layer_Create, {50.0, Text("other")}));
    Call(F_Layer_Element_Move, {elements[0], other});
    EXPECT_EQ(kept->layer, int32_t(other));
    // Moving the element changes the instance's layer but not its depth, which stays 0 although
    // the new layer is at 50. Setting the layer's depth afterwards does reach the instance.
    EXPECT_EQ(kept->depth, 0.0f);
    Call(F_Layer_Depth, {other, 60.0});
    EXPECT_EQ(kept->depth, 60.0f);
}

// Deactivating walks from the head and stops at the first deactivated instance; activating walks
// from the tail and stops at the first active one.
TEST_F(LayerBuiltinsTest, ActivationWalksStopAtTheFirstInstanceAlreadyThere)
{
    const double id = RealOf(Call(F_Layer_Create, {0.0, Text("walk")}));
    CLayer* layer = Find(id);
    // Each insertion goes to the head of the layer, so the instance made first ends up as the
    // tail.
    CInstance* tail = On(layer);
    CInstance* middle = On(layer);
    CInstance* head = On(layer);
    // The walk deactivates the head, meets the middle one already deactivated and stops, so the
    // tail stays active.
    middle->SetDeactivated(true);
    Call(F_Instance_Deactivate_Layer, {id});
    EXPECT_NE(head->flags & INSTANCE_FLAG_DEACTIVATED, 0u);
    EXPECT_EQ(tail->flags & INSTANCE_FLAG_DEACTIVATED, 0u);

    // Now the tail and the middle one are deactivated and the head is active. Walking from the
    // tail activates two instances before it stops, which leaves all three active.
    tail->SetDeactivated(true);
    head->SetDeactivated(false);
    Call(F_Instance_Activate_Layer, {id});
    EXPECT_EQ(tail->flags & INSTANCE_FLAG_DEACTIVATED, 0u);
    EXPECT_EQ(middle->flags & INSTANCE_FLAG_DEACTIVATED, 0u);
    EXPECT_EQ(head->flags & INSTANCE_FLAG_DEACTIVATED, 0u);
}

TEST_F(LayerBuiltinsTest, DestroyingInstancesKeepsTheLayer)
{
    const double id = RealOf(Call(F_Layer_Create, {0.0, Text("doomed")}));
    On(Find(id));
    On(Find(id));
    Call(F_Layer_Destroy_Instances, {id});
    // The instances are gone, but the layer stays and can still be found by its id.
    ASSERT_NE(Find(id), nullptr);
    EXPECT_EQ(Find(id)->elements.count, 0);
    Call(F_Layer_Destroy, {id});
    EXPECT_EQ(Find(id), nullptr);
    // The second destroy finds nothing. The single message below shows that the first one found
    // its layer.
    Call(F_Layer_Destroy, {id});
    EXPECT_EQ(ConsoleRecorder::Joined(m_consoles.Debug()), "layer_destroy() - layer not found in current room\n");
}

}  // namespace
