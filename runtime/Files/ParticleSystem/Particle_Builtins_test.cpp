// The part_ built-ins through their registration: what they answer for missing assets and layers, and
// that they reach the systems and types they name.

#include <gtest/gtest.h>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Code/Function_Registry.h"
#include "Files/GameData/GameData.h"
#include "Files/Instance/Instance_WorldBuilder_test.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/ParticleSystem/Particle_Builtins.h"
#include "Files/ParticleSystem/Particle_Effects.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Room/Room.h"
#include "Files/Services/AnimationServices.h"

namespace {
using builtin_calls::Call;
using builtin_calls::RealOf;
using builtin_calls::Text;

// Calls the built-in functions with script values, then reads the effect back through the
// particle, effect and layer functions. Only the registration test goes through the function
// table; the others call the F_ functions directly. The fixture gives each test a world whose room
// uses layers, and undoes the shared state (systems, effects, layers, registered functions)
// afterwards, so no test sees what another left. Depth and layer changes are settled by
// ParticleSystem_ApplyDepthChanges, which the tests call by hand where a phase would end.
class ParticleBuiltinsTest : public ::testing::Test, protected world_test::WorldBuilder {
protected:
    void SetUp() override
    {
        BeginWorld();
        Layer_InitPools();
        // The globals are replaced before usesLayers is set; in the other order the replacement
        // would wipe the flag.
        Layer_Globals() = LayerGlobals{};
        Layer_Globals().usesLayers = true;
    }
    void TearDown() override
    {
        ParticleSystem_Reset();
        Effect_Reset();
        // Needs m_room, so the layers are cleared before the world ends.
        Layer_ClearRoom(&m_room->layers);
        Layer_Globals() = LayerGlobals{};
        Function_FreeAll();
        GameData_State().currentGeneration = false;
        EndWorld();
    }
};

TEST_F(ParticleBuiltinsTest, TheLayerBuiltinsAreRegisteredOnlyForGamesWithLayers)
{
    for (const bool layers : {false, true}) {
        // Emptying the table on each pass keeps names registered by the pass before from answering
        // the lookups. The flag is set before registering because registration chooses the layer
        // functions by it.
        Function_FreeAll();
        GameData_State().currentGeneration = layers;
        Particle_RegisterBuiltins();
        // A name that is not registered gives a negative index, so comparing "found" with layers
        // checks both presence and absence: on the first pass the lookup must fail, on the second
        // it must succeed.
        EXPECT_EQ(Function_FindBuiltin("part_system_create_layer") >= 0, layers);
        EXPECT_EQ(Function_FindBuiltin("part_system_layer") >= 0, layers);
        // These two names do not depend on layers and have to be found on both passes.
        EXPECT_GE(Function_FindBuiltin("part_type_color_hsv"), 0);
        EXPECT_GE(Function_FindBuiltin("effect_clear"), 0);
    }
}

TEST_F(ParticleBuiltinsTest, MissingAssetsAndLayersMakeNothing)
{
    EXPECT_EQ(RealOf(Call(F_PartSystemCreate, {RValue(-1.0)})), -1.0);
    // No particle asset is set up here, so 3 is as missing as -1. Leaving the argument out is a
    // different case: it makes an empty system, as the next test shows.
    EXPECT_EQ(RealOf(Call(F_PartSystemCreate, {RValue(3.0)})), -1.0);
    EXPECT_EQ(RealOf(Call(F_PartSystemCreateLayer, {Text("nowhere")})), -1.0);
    EXPECT_EQ(RealOf(Call(F_PartSystemCreateLayer, {})), -1.0);
    // A count of 0 shows that the refused calls left no system behind. The two outputs are needed
    // for the call but are not checked.
    int32_t last = 0, size = 0;
    EXPECT_EQ(ParticleSystem_Count(&last, &size), 0);
}

TEST_F(ParticleBuiltinsTest, SystemsGoOnTheLayersTheyName)
{
    CLayer* ground = Layer_Create(&m_room->layers, 40, "Ground");
    CLayer* sky = Layer_Create(&m_room->layers, -10, "Sky");
    // The layer was created as "Ground", so this also checks that the name lookup ignores case.
    const double system = RealOf(Call(F_PartSystemCreateLayer, {Text("ground")}));
    ASSERT_GE(system, 0.0);
    EXPECT_EQ(RealOf(Call(F_PartSystemGetLayer, {RValue(system)})), ground->id);
    // The system takes its depth from the layer it is put on.
    EXPECT_EQ(ParticleSystem_Get(static_cast<int32_t>(system))->depth, 40.0f);
    // The answer is -1 even though the move succeeds; only the layer read back on the next line
    // tells that it worked.
    EXPECT_EQ(RealOf(Call(F_PartSystemLayer, {RValue(system), RValue(static_cast<double>(sky->id))})), -1.0);
    EXPECT_EQ(RealOf(Call(F_PartSystemGetLayer, {RValue(system)})), sky->id);
    // A system made without a layer sits on a dynamic layer at depth 0 of the room.
    const double free = RealOf(Call(F_PartSystemCreate, {}));
    const CLayer* dynamic = Layer_FindByID(&m_room->layers, ParticleSystem_GetLayer(static_cast<int32_t>(free)));
    ASSERT_NE(dynamic, nullptr);
    EXPECT_TRUE(dynamic->dynamic);
    EXPECT_EQ(dynamic->depth, 0);
    // A depth change moves it to a layer of that depth when the phase ends.
    Call(F_PartSystemDepth, {RValue(free), RValue(-300.0)});
    ParticleSystem_ApplyDepthChanges();
    EXPECT_EQ(Layer_FindByID(&m_room->layers, ParticleSystem_GetLayer(static_cast<int32_t>(free)))->depth, -300);
    Call(F_PartSystemDestroy, {RValue(system)});
    EXPECT_EQ(RealOf(Call(F_PartSystemExists, {RValue(system)})), 0.0);
    // The system was moved from one layer to the other, so the sum catches an element left on
    // either of them.
    EXPECT_EQ(ground->elements.count + sky->elements.count, 0) << "its element went with it";
}

// A script that destroys a system's layer leaves the system alive: it is put on a dynamic layer at its
// depth when the phase ends, so it is drawn again; the layers it leaves hold no element of it.
TEST_F(ParticleBuiltinsTest, ASystemWhoseLayerIsDestroyedGoesOnADynamicLayerAtItsDepth)
{
    const AnimationServices services = g_AnimationServices;
    // Connects the freeing of layer elements to the particle code, so that destroying the layer
    // can clear the system's link to it. The services are global, so the saved copy is put back at
    // the end.
    g_AnimationServices.particleElementFreed = ParticleSystem_ElementFreed;
    CLayer* ground = Layer_Create(&m_room->layers, 40, "Ground");
    const auto system = static_cast<int32_t>(RealOf(Call(F_PartSystemCreateLayer, {Text("Ground")})));
    ASSERT_EQ(ParticleSystem_GetLayer(system), ground->id);
    Layer_Destroy(&m_room->layers, ground->id);
    // Until the depth changes are applied the system is on no layer, which reads as -1.
    EXPECT_EQ(ParticleSystem_GetLayer(system), -1);
    ParticleSystem_ApplyDepthChanges();
    const CLayer* placed = Layer_FindByID(&m_room->layers, ParticleSystem_GetLayer(system));
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->dynamic);
    // The destroyed layer's depth lives on in the system: 40 comes from there, as no layer holds
    // it any more.
    EXPECT_EQ(placed->depth, 40);
    // Asserted first because the next line reads the head of the list, which is null when the list
    // is empty.
    ASSERT_EQ(placed->elements.count, 1);
    EXPECT_EQ(static_cast<const CLayerParticleElement*>(placed->elements.head)->system, system);
    // Its own moves and its end delete its element without a second one being made.
    Call(F_PartSystemDepth, {RValue(system), RValue(-5.0)});
    ParticleSystem_ApplyDepthChanges();
    Call(F_PartSystemDestroy, {RValue(system)});
    ParticleSystem_ApplyDepthChanges();
    // Walks every layer left in the room, so an element forgotten at depth 40 or made anew for the
    // destroyed system would show up, with its layer's depth in the message.
    for (const CLayer* layer = m_room->layers.list.head; layer != nullptr; layer = layer->next)
        EXPECT_EQ(layer->elements.count, 0) << layer->depth;
    g_AnimationServices = services;
}

TEST_F(ParticleBuiltinsTest, PersistentSystemsFindTheirLayerByNameInTheNextRoom)
{
    CLayer* ground = Layer_Create(&m_room->layers, 40, "Ground");
    // The second argument makes this system persistent. The next one leaves it out and names the
    // same layer by id, so it ends with the room.
    const double kept = RealOf(Call(F_PartSystemCreateLayer, {Text("Ground"), RValue(true)}));
    const double lost = RealOf(Call(F_PartSystemCreateLayer, {RValue(static_cast<double>(ground->id))}));
    ParticleSystem_RoomEnd();
    EXPECT_TRUE(ParticleSystem_Exists(static_cast<int32_t>(kept)));
    EXPECT_FALSE(ParticleSystem_Exists(static_cast<int32_t>(lost)));
    // Stands in for the change of room: with "Ground" gone, the room start has to make a layer
    // from the name and depth that the system remembers.
    Layer_ClearRoom(&m_room->layers);
    ParticleSystem_RoomStart();
    const CLayer* made = Layer_FindByID(&m_room->layers, ParticleSystem_GetLayer(static_cast<int32_t>(kept)));
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->name.has_value());
    EXPECT_EQ(*made->name, "Ground");
    EXPECT_EQ(made->depth, 40);
}

TEST_F(ParticleBuiltinsTest, TypeAndParticleBuiltinsReachTheirBackEnds)
{
    const double type = RealOf(Call(F_PartTypeCreate));
    // Two alphas are given and the middle one is worked out as their mean: (1 + 0) / 2 = 0.5.
    Call(F_PartTypeAlpha2, {RValue(type), RValue(1.0), RValue(0.0)});
    // Lifetimes are cut to whole steps, not rounded: 7.9 is kept as 7, where rounding would give
    // 8.
    Call(F_PartTypeLife, {RValue(type), RValue(7.9), RValue(7.2)});
    const CParticleType& read = *ParticleType_Get(static_cast<int32_t>(type));
    EXPECT_EQ(read.alpha2, 0.5f);
    EXPECT_EQ(read.lifeMin, 7);
    const double system = RealOf(Call(F_PartSystemCreate, {}));
    Call(F_PartParticlesCreateColour,
        {RValue(system), RValue(1.0), RValue(2.0), RValue(type), RValue(255.0), RValue(4.0)});
    EXPECT_EQ(RealOf(Call(F_PartParticlesCount, {RValue(system)})), 4.0);
    // Particles created straight into a system land in its emitter 0, which the call makes when
    // needed.
    EXPECT_EQ(ParticleEmitter_Get(static_cast<int32_t>(system), 0)->particles[0].colour, 255);
    Call(F_PartParticlesClear, {RValue(system)});
    EXPECT_EQ(RealOf(Call(F_PartParticlesCount, {RValue(system)})), 0.0);
}

TEST_F(ParticleBuiltinsTest, AnEffectOfNoKindStillMakesItsSystemsAndTypes)
{
    // Both values lie outside the known effect kinds, one past each end.
    for (const double kind : {12.0, -1.0}) {
        Call(F_EffectCreateAbove, {RValue(kind), RValue(0.0), RValue(0.0), RValue(1.0), RValue(0.0)});
        EXPECT_TRUE(ParticleSystem_Exists(Effect_System(true)));
        EXPECT_TRUE(ParticleSystem_Exists(Effect_System(false)));
        // An unknown kind adds no particles, yet both systems exist after the one call.
        EXPECT_EQ(ParticleSystem_ParticleCount(Effect_System(false)), 0);
        int32_t last = 0, size = 0;
        // The state is not reset between the passes, so 35 on the second one also shows that the
        // types are made once and then reused.
        EXPECT_EQ(ParticleType_Count(&last, &size), 35);
    }
}

}  // namespace
