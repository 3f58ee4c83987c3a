// Sequence elements on the current room of a small world: built with their playing instance, advanced
// by the sequence pass, and read and set through the layer sequence built-ins.

#include "Files/Layer/Layer_SequenceElementBuiltins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Room/Room.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_EventLog_test.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_Update.h"
#include "Files/Value/Struct.h"

namespace {

using builtin_calls::Call;
using builtin_calls::RealOf;
using builtin_calls::Text;
using namespace sequence_event_log;

class LayerSequenceTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Layer_InitPools();
        Layer_Globals() = LayerGlobals{};
        Layer_Create(&m_room->layers, 0, "assets");
        m_sequence = SequenceManager::CreateSequence();
        m_sequence->length = 10;
        m_sequence->playbackSpeed = 1;
        m_sequence->playbackSpeedType = 1;
        LogEventsOf(m_sequence);
    }
    void TearDown() override
    {
        Layer_ClearRoom(&m_room->layers);
        Layer_Globals() = LayerGlobals{};
        Sequences_Shutdown();
        WorldTest::TearDown();
    }
    double Create() { return RealOf(Call(F_Layer_Sequence_Create, {Text("assets"), 5.0, 6.0, double(m_sequence->id)})); }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            Sequences_UpdateRoom(&m_room->layers, 60, [] {});
    }
    // sequence_instance_exists answers a Boolean.
    static bool Plays(double sequence)
    {
        const RValue answer = Call(F_Sequence_Instance_Exists, {sequence});
        EXPECT_EQ(answer.Kind(), VALUE_BOOL);
        return answer.val != 0;
    }
    double Head(double id) { return RealOf(Call(F_Layer_Sequence_Get_Headpos, {id})); }
    CLayerSequenceElement* ElementOf(double id)
    {
        return static_cast<CLayerSequenceElement*>(Layer_FindElement(&m_room->layers, int32_t(id), nullptr));
    }

    CSequence* m_sequence = nullptr;
    ConsoleRecorder m_consoles;
};

TEST_F(LayerSequenceTest, AnElementPlaysItsSequenceEachStepAndItsInstanceIsControlledByTheBuiltins)
{
    const double id = Create();
    ASSERT_GE(id, 0);
    EXPECT_EQ(Ran(), (std::vector<std::string>{CREATE})) << "building the element made its instance";
    EXPECT_TRUE(Plays(m_sequence->id));
    EXPECT_FALSE(Plays(99));
    EXPECT_EQ(RealOf(Call(F_Layer_Sequence_Get_X, {id})), 5);
    EXPECT_EQ(RealOf(Call(F_Layer_Sequence_Get_Length, {id})), 10);
    EXPECT_EQ(Call(F_Layer_Sequence_Get_Sequence, {id}).pObj, m_sequence);
    CSequenceInstance* instance = SequenceManager::GetInstance(ElementOf(id)->instanceId);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(Call(F_Layer_Sequence_Get_Instance, {id}).pObj, instance);

    Steps(3);
    EXPECT_EQ(Head(id), 3);
    Call(F_Layer_Sequence_Speedscale, {id, 2.0});
    Steps(1);
    EXPECT_EQ(Head(id), 5);
    Call(F_Layer_Sequence_Pause, {id});
    EXPECT_EQ(RealOf(Call(F_Layer_Sequence_Is_Paused, {id})), 1);
    Steps(2);
    EXPECT_EQ(Head(id), 5) << "a paused head stays";
    Call(F_Layer_Sequence_Play, {id});
    Steps(1);
    EXPECT_EQ(Head(id), 7);

    Steps(2);
    EXPECT_EQ(Head(id), 10);
    EXPECT_EQ(RealOf(Call(F_Layer_Sequence_Is_Finished, {id})), 1) << "play once ends at the length";
    Call(F_Layer_Sequence_Play, {id});
    EXPECT_EQ(Head(id), 0) << "a finished instance playing forwards starts again at 0";
    EXPECT_EQ(RealOf(Call(F_Layer_Sequence_Is_Finished, {id})), 0);
    Call(F_Layer_Sequence_Headdir, {id, -3.0});
    Steps(1);
    EXPECT_EQ(RealOf(Call(F_Layer_Sequence_Is_Finished, {id})), 1) << "backwards from 0 ends at once";
    Call(F_Layer_Sequence_Play, {id});
    EXPECT_EQ(Head(id), 9) << "playing backwards, at the length minus 1";
    Call(F_Layer_Sequence_Headdir, {id, 0.0});
    EXPECT_EQ(RealOf(Call(F_Layer_Sequence_Get_Headdir, {id})), -1) << "a direction of 0 changes nothing";

    Ran().clear();
    Sequences_PerformRoomEvent(&m_room->layers, 3, 0);
    EXPECT_EQ(Ran(), (std::vector<std::string>{STEP}));
    Call(F_Layer_Sequence_Destroy, {id});
    EXPECT_EQ(Ran(), (std::vector<std::string>{STEP, DESTROY, CLEAN_UP}));
    EXPECT_EQ(ElementOf(id), nullptr);
    EXPECT_EQ(SequenceManager::Instances().Count(), 0) << "the instance went with its element";
    EXPECT_FALSE(Plays(m_sequence->id));
}

TEST_F(LayerSequenceTest, TheHeadIsSetWithinTheSequenceAndAChangedPausedElementIsPlacedAgainOnce)
{
    const double id = Create();
    struct HeadCase {
        double asked, head;
    };
    for (const HeadCase c : {HeadCase{20, 10}, HeadCase{-5, 0}, HeadCase{4.5, 4.5}}) {
        Call(F_Layer_Sequence_Headpos, {id, c.asked});
        EXPECT_EQ(Head(id), c.head) << c.asked;
    }
    CLayerSequenceElement* element = ElementOf(id);
    element->setProperties = 0;
    Call(F_Layer_Sequence_Headpos, {id, 4.5});
    EXPECT_EQ(element->setProperties, 0u) << "a move to where the head stands changes nothing";

    Call(F_Layer_Sequence_Pause, {id});
    Call(F_Layer_Sequence_X, {id, 40.0});
    EXPECT_NE(element->setProperties, 0u);
    Steps(1);
    EXPECT_EQ(element->setProperties, 0u) << "the step placed the changed element";
    EXPECT_EQ(Head(id), 4.5);
    EXPECT_EQ(RealOf(Call(F_Layer_Sequence_Get_X, {id})), 40);
}

TEST_F(LayerSequenceTest, MissingElementsLayersAndSequencesAnswerAsTheirBuiltinsSay)
{
    const double background = RealOf(Call(F_Layer_Sequence_Create, {Text("assets"), 0.0, 0.0, 0.0}));
    Call(F_Layer_Sequence_X, {9999.0, 1.0});
    EXPECT_EQ(m_consoles.Debug(), (std::vector<std::string>{"layer_sequence_x() - invalid sequence element specified"}));
    struct Miss {
        BuiltinFunction getter;
        double preset;
    };
    for (const Miss& miss : {Miss{F_Layer_Sequence_Get_Headdir, 1}, Miss{F_Layer_Sequence_Get_Headpos, -1},
             Miss{F_Layer_Sequence_Get_X, -1}, Miss{F_Layer_Sequence_Is_Paused, -1},
             Miss{F_Layer_Sequence_Get_Instance, -1}})
        EXPECT_EQ(RealOf(Call(miss.getter, {9999.0})), miss.preset);
    EXPECT_GE(background, 0) << "sequence 0 exists";
    Call(F_Layer_Sequence_Create, {Text("nowhere"), 0.0, 0.0, 0.0});
    Call(F_Layer_Sequence_Create, {Text("assets"), 0.0, 0.0, 42.0});
    Call(F_Layer_Sequence_Get_X, {});
    EXPECT_EQ(Reports(), (std::vector<std::string>{"layer_sequence_create() - could not find specified layer in current room",
                             "layer_sequence_create() - couldn't find specified sequence\n",
                             "layer_sequence_get_x() - wrong number of arguments"}));
    Reports().clear();
}

}  // namespace
