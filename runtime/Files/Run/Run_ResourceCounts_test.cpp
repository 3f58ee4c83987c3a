// The resource census of debug_event("ResourceCounts") over the tables of graphics and assets.

#include "Files/Run/Run_ResourceCounts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Files/Code/CompiledCode.h"
#include "Files/Font/Font.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Particle/Particle_System.h"
#include "Files/Path/Path_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_Masks_test.h"
#include "Files/TimeLine/TimeLine_Main.h"

namespace {

constexpr const char* KINDS[]
    = {"surfaceCount", "spriteCount", "fontCount", "timelineCount", "pathCount", "mpGridCount", "mpGridMaxIndex",
        "partSystemCount", "partSystemMaxIndex", "partEmitterCount", "partTypeCount", "partTypeMaxIndex"};

class ResourceCountsTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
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
        NullGraphicsTest::TearDown();
    }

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

}  // namespace
