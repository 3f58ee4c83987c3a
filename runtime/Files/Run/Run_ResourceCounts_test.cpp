// The resource census of debug_event("ResourceCounts") over the tables of graphics and assets.

#include "Files/Run/Run_ResourceCounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "Files/Code/CompiledCode.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Font/Font.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Path/Path_Main.h"
#include "Files/Sound/AudioEngine_test.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_System.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_Masks_test.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Host/Timing.h"

namespace {

constexpr const char* KINDS[] = {"surfaceCount", "audioEmitterCount", "audioEmitterMaxIndex", "spriteCount",
    "fontCount", "timelineCount", "pathCount", "mpGridCount", "mpGridMaxIndex", "partSystemCount", "partSystemMaxIndex",
    "partEmitterCount", "partTypeCount", "partTypeMaxIndex"};

class ResourceCountsTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        // The frame's pacing at the tear-down waits on the real clock, not the audio fixture's.
        Timing_SetClock(nullptr);
        // Emitters are made only while the audio system runs.
        Audio_SetSwitches(true, false);
        Audio_Init();
        Sprite_Init();
        Font_Init();
        TimeLine_Init();
    }
    void TearDown() override
    {
        Font_Shutdown();
        Sprite_Free();
        TimeLine_Init();
        Path_FreeAll();
        Grid_FreeAll();
        ParticleSystem_Reset();
        GR_Surface_Free_All();
        GR_Texture_Free_All();
        Audio_Shutdown();
        NullGraphicsTest::TearDown();
    }

    AudioEngineFixture audio;

    static std::map<std::string, double> Counts()
    {
        RValue holder;
        WZObjectBase* result = RValue_MakeStruct(&holder);
        Run_ResourceCounts(result, true);
        std::map<std::string, double> counts;
        for (const char* kind : KINDS) {
            const RValue* member = result->FindMember(kind);
            counts[kind] = member != nullptr ? member->val : -1.0;
        }
        return counts;
    }
};

TEST_F(ResourceCountsTest, OneMoreOfEachIsCounted)
{
    const std::map<std::string, double> before = Counts();
    ASSERT_GE(GR_Surface_Create(16, 16, -1, 6), 0);
    const int sprite = Sprite_CreateEmpty();
    FillTestSprite(Sprite_Get(sprite), 8, 8, 3, [](int, int, int) { return true; });
    ASSERT_GE(Font_AddSprite(sprite, 32, true, 0), 0);
    TimeLine_Add();
    Path_Add();
    Grid_Create(0, 0, 2, 2, 8, 8);
    ParticleEmitter_Create(ParticleSystem_Add(-1, true, nullptr));
    ParticleType_Create();
    ASSERT_GE(Audio_CreateEmitter(), 0);
    const std::map<std::string, double> after = Counts();
    for (const char* kind : KINDS) {
        ASSERT_GE(before.at(kind), -1.0) << kind << " is counted";
        EXPECT_EQ(after.at(kind), before.at(kind) + 1) << kind;
    }
}

// A deleted time line moves the later ones down and leaves the last slot empty: the table keeps its
// length, the report counts the time lines.
TEST_F(ResourceCountsTest, TimeLinesAreCountedWithoutTheEmptySlotsOfTheirTable)
{
    for (int i = 0; i < 3; ++i)
        TimeLine_Add();
    ASSERT_TRUE(TimeLine_Delete(0));
    ASSERT_EQ(TimeLine_Count(), 3);
    EXPECT_EQ(Counts().at("timelineCount"), 2);
}

// A freed emitter stays in its table as an inactive record for the next create: the census counts the
// live ones and the highest index of a live one, and the table keeps its length.
TEST_F(ResourceCountsTest, FreedAudioEmittersAreNotCounted)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Audio_CreateEmitter(), i);
    Audio_FreeEmitter(0);
    Audio_FreeEmitter(2);
    RValue holder;
    Run_ResourceCounts(RValue_MakeStruct(&holder), true);
    EXPECT_EQ(holder.pObj->FindMember("audioEmitterCount")->val, 1);
    EXPECT_EQ(holder.pObj->FindMember("audioEmitterMaxIndex")->val, 1);
    EXPECT_EQ(holder.pObj->FindMember("audioEmitterArrayAllocatedSize")->val, Audio_State().emitters.Length());
    Audio_FreeEmitter(1);
    EXPECT_EQ(Counts().at("audioEmitterCount"), 0);
    EXPECT_EQ(Counts().at("audioEmitterMaxIndex"), -1);
}

// The printed census keeps the order of the members: the audio emitters between the surfaces and the
// particle systems.
TEST_F(ResourceCountsTest, TheLogListsTheAudioEmittersAfterTheSurfaces)
{
    Audio_CreateEmitter();
    const int32_t second = Audio_CreateEmitter();
    ConsoleRecorder consoles;
    RValue holder;
    Run_ResourceCounts(RValue_MakeStruct(&holder), false);
    const std::vector<std::string>& lines = consoles.Debug();
    const auto at
        = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    const auto emitters = at("Audio Emitters: 2\n");
    ASSERT_LT(emitters, static_cast<long>(lines.size()));
    EXPECT_EQ(lines[size_t(emitters) - 1].rfind("Surfaces: ", 0), 0u);
    EXPECT_EQ(lines[size_t(emitters) + 1].rfind("Particle Systems: ", 0), 0u);
    EXPECT_EQ(holder.pObj->FindMember("audioEmitterMaxIndex")->val, second);
    EXPECT_EQ(holder.pObj->FindMember("audioEmitterArrayAllocatedSize")->val, Audio_State().emitters.Length());
}

}  // namespace
