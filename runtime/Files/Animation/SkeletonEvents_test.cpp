// An instance's skeleton passes the event keys of its animation as the instance's "animation event",
// with the event's values in the event-data map, and runs the "animation update" event before every
// world pose; skin objects live in the collector's world.

#include <memory>
#include <string>
#include <vector>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/SkeletonSkin.h"
#include "Files/Animation/Skeleton_InstanceServices.h"
#include "Files/Animation/Skeleton_Samples_test.h"
#include "Files/Base/GC.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Instance/InstanceWorld_test.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Object/Event.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

using namespace world_test;

constexpr uint32_t OTHER = 7;

std::string MapText(const CDS_Map* map, const char* key)
{
    RValue name;
    RValue::SetString(&name, key);
    const DsMapNode* node = map->Find(&name);
    if (node == nullptr)
        return "-";
    if (node->value.Kind() == VALUE_STRING)
        return RValue::GetText(&node->value);
    return std::to_string(static_cast<int>(node->value.ToReal()));
}

class SkeletonEventsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        DS_InitLock();
        Sprite_Init();
        const int index = Sprite_CreateEmpty();
        CSprite& sprite = *Sprite_Get(index);
        sprite.type = SPRITE_TYPE_SKELETON;
        sprite.skeleton = std::make_unique<CSkeletonSprite>();
        SkeletonSample sample = LoadSkeletonSample("arm");
        sprite.skeleton->atlas = std::move(sample.atlas);
        sprite.skeleton->skeletonData = std::move(sample.data);
        spriteIndex = index;
    }

    void TearDown() override
    {
        Sprite_Free();
        WorldTest::TearDown();
    }

    int spriteIndex = -1;
};

TEST_F(SkeletonEventsTest, EventKeysBecomeTheInstancesAnimationEvents)
{
    ASSERT_TRUE(LoadObjects({Object("hero", -1, {{OTHER, 58, 0}, {OTHER, 59, 1}})}));
    std::vector<std::string> heard;
    HandlerAt(0) = [&](CInstance*, CInstance*) { heard.push_back("update"); };
    HandlerAt(1) = [&](CInstance*, CInstance*) {
        DsLockGuard hold;
        const CDS_Map* map = g_DsMaps.Get(Async_CurrentMapIds.eventData);
        ASSERT_NE(map, nullptr);
        heard.push_back(MapText(map, "name") + " " + MapText(map, "track") + " " + MapText(map, "integer") + " "
            + MapText(map, "float") + " " + MapText(map, "string"));
    };
    CInstance* hero = Create(0);
    hero->sprite_index = spriteIndex;
    CSkeletonInstance* skel = Skeleton_GetInstance(hero);
    ASSERT_NE(skel, nullptr);
    skel->SetAnimation("swing", true, hero);
    // 30 frames a second: frame 30 passes the key at 0 s and at 1 s, frame 45 the clap at 1.5 s.
    for (float frame : {30.0f, 45.0f})
        skel->Update(frame, 0, 0, 1, 1, 0, hero, nullptr);
    const std::vector<std::string> expected = {"step 0 1 0 ", "step 0 2 0 ", "update", "clap 0 0 0 soft", "update"};
    EXPECT_EQ(heard, expected);
    // The map is gone once the event has run.
    EXPECT_EQ(Async_CurrentMapIds.eventData, -1);
    delete hero->skeleton;
    hero->skeleton = nullptr;
}

// A copy made inside the source's own animation event (instance_copy there) takes the source's clock
// as the pose under way leaves it: posed on to the same frames, the two stay alike.
TEST_F(SkeletonEventsTest, ACopyMadeInAnAnimationEventKeepsTimeWithItsSource)
{
    ASSERT_TRUE(LoadObjects({Object("hero", -1, {{OTHER, 59, 0}})}));
    CInstance* hero = Create(0);
    hero->sprite_index = spriteIndex;
    std::unique_ptr<CSkeletonInstance> copied;
    HandlerAt(0) = [&](CInstance* self, CInstance*) {
        if (copied == nullptr)
            copied.reset(Skeleton_CopyState(self));
    };
    CSkeletonInstance* skel = Skeleton_GetInstance(hero);
    ASSERT_NE(skel, nullptr);
    skel->SetAnimation("swing", true, hero);
    skel->Update(20, 0, 0, 1, 1, 0, hero, nullptr);
    ASSERT_NE(copied, nullptr) << "the key at 0 s passed";
    EXPECT_FLOAT_EQ(copied->GetFrame(0), skel->GetFrame(0));
    for (const float frame : {25.0f, 40.0f}) {
        SCOPED_TRACE(frame);
        skel->Update(frame, 0, 0, 1, 1, 0, nullptr, nullptr);
        copied->Update(frame, 0, 0, 1, 1, 0, nullptr, nullptr);
        EXPECT_FLOAT_EQ(copied->GetFrame(0), skel->GetFrame(0));
    }
    copied.reset();
    delete hero->skeleton;
    hero->skeleton = nullptr;
}

}  // namespace

namespace {

// A skin object made from the data's skins lives while a skeleton shows it and script values hold it.
class SkeletonSkinObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_gcWasEnabled = g_GCEnabled;
        g_GCEnabled = true;
        GCWorld_Start();
        SkeletonSample sample = LoadSkeletonSample("arm");
        data.atlas = std::move(sample.atlas);
        data.skeletonData = std::move(sample.data);
    }
    void TearDown() override
    {
        GCWorld_EndWithPrototypes();
        g_GCEnabled = m_gcWasEnabled;
    }

    CSkeletonSprite data;
    bool m_gcWasEnabled = false;
};

TEST_F(SkeletonSkinObjectTest, AShownSkinObjectIsHeldAndLetGoWhenAnotherSkinShows)
{
    auto skel = std::make_unique<CSkeletonInstance>(&data);
    ConsoleRecorder consoles;
    CSkeletonSkin* mixed = skel->CreateSkin("mixed", {"default", "gloved", "nothing"});
    EXPECT_EQ(consoles.Debug(), std::vector<std::string>{"Skin nothing not found in skeleton\n"});
    skel->SetSkin(mixed);
    EXPECT_STREQ(skel->GetSkinName(), "mixed");
    // The gloved skin's lower attachment replaced the default one, under the same name.
    EXPECT_STREQ(skel->GetAttachmentName("lower"), "lower");
    EXPECT_EQ(static_cast<const skeleton::RegionAttachment*>(skel->skeleton->slots[1].attachment)->region->name,
        "lower-gloved");
    GC_CollectFull();
    EXPECT_GE(mixed->tableSlot, 0) << "held while shown";
    EXPECT_EQ(mixed->objectKind, OBJECT_KIND_SKELETON_SKIN);
    skel->SetSkinByName("gloved");
    EXPECT_EQ(skel->skinObject, nullptr);
    EXPECT_STREQ(skel->GetSkinName(), "gloved");
    GC_CollectFull();
    skel.reset();
}

}  // namespace
