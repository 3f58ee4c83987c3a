// Skeleton sprites added from files and the instances posed on them: frames and time, events, the pose
// update's wrap rules, bounds, custom attachments, and damaged files that leave no skeleton behind.

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/SkeletonSpriteFixture_test.h"
#include "Files/Animation/Skeleton_InstanceServices.h"
#include "Files/Animation/Skeleton_LoadErrors.h"
#include "Files/Animation/Skeleton_Samples_test.h"
#include "Files/Value/Array.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Value/Error.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_WritePNG.h"
#include "Files/Instance/Instance.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_SkeletonBuiltins.h"

namespace {

std::vector<std::string> s_errors;

TEST_F(SkeletonSpriteTest, AJsonFileBecomesASkeletonSpriteSizedByItsSetupPose)
{
    const int index = AddHero();
    ASSERT_GE(index, 0);
    const CSprite& sprite = *Sprite_Get(index);
    EXPECT_EQ(sprite.type, SPRITE_TYPE_SKELETON);
    EXPECT_EQ(sprite.frameCount, SKELETON_FRAME_COUNT);
    // Upper 0..40 and lower 40..70 along x, both 8 high.
    EXPECT_EQ(sprite.width, 70);
    EXPECT_EQ(sprite.height, 8);
    EXPECT_EQ(sprite.skeleton->GetPageCount(), 1);
    EXPECT_GE(sprite.skeleton->GetPageTexture(5), 0);
    const std::vector<std::string> expected = {"First region name: upper, x: 0, y: 0\n",
        "First page name: arm.png, size: 64, 32\n", "Default skin name: default\n"};
    EXPECT_EQ(consoles.Debug(), expected);
}

TEST_F(SkeletonSpriteTest, DamagedSkeletonFilesLeaveNoSkeletonAndSayWhy)
{
    const std::pair<std::string, std::string> damaged[] = {
        {"{\"bones\": [", "Error: the skeleton file is not JSON"},
        {R"({"bones":[{"name":"root"},{"name":"a","parent":"b"},{"name":"b","parent":"a"}]})", "cycle"},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"x"}],
            "skins":{"default":{"s":{"x":{"path":"missing"}}}}})",
            "region \"missing\""},
    };
    Skeleton_LoadErrors() = {};
    for (const auto& [json, says] : damaged) {
        SCOPED_TRACE(says);
        consoles.Clear();
        SaveArm(json);
        EXPECT_EQ(Sprite_Add("hero.json", 1, false, false, false, 0, 0), -1);
        const std::string log = ConsoleRecorder::Joined(consoles.Debug());
        EXPECT_NE(log.find(says), std::string::npos) << log;
        EXPECT_NE(Skeleton_LoadErrors().lastText.find(says.substr(says.rfind(' ') + 1)), std::string::npos)
            << Skeleton_LoadErrors().lastText;
    }
    EXPECT_EQ(Skeleton_LoadErrors().count, 3) << "each failed file counts";
    // An atlas whose page image is not there.
    consoles.Clear();
    Save("hero.json", SkeletonSampleText("arm.json"));
    Save("hero.atlas", "gone.png\nsize: 64, 32\nupper\n bounds: 0, 0, 40, 8\n");
    EXPECT_EQ(Sprite_Add("hero.json", 1, false, false, false, 0, 0), -1);
    EXPECT_NE(ConsoleRecorder::Joined(consoles.Debug()).find("\"gone.png\" is not a PNG"), std::string::npos);
    EXPECT_EQ(Skeleton_LoadErrors().count, 4);
    EXPECT_NE(Skeleton_LoadErrors().lastText.find("\"gone.png\" is not a PNG"), std::string::npos);
    // A sprite that is no skeleton file, or a pair that is not there, counts nothing.
    Save("plain.png", "not a picture");
    Sprite_Add("plain.png", 1, false, false, false, 0, 0);
    EXPECT_EQ(Sprite_Add("nobody.json", 1, false, false, false, 0, 0), -1);
    EXPECT_EQ(Skeleton_LoadErrors().count, 4);
    Skeleton_LoadErrors() = {};
}

// "swing" lasts 2 s: 60 frames at 30 frames a second (no room, no layers).
TEST_F(SkeletonSpriteTest, FramesEventsAndDurationsCountAtTheFrameRate)
{
    AddHero();
    CSkeletonInstance* skel = Skeleton_GetInstance(&instance);
    ASSERT_NE(skel, nullptr);
    EXPECT_EQ(Skeleton_GetInstance(&instance), skel);
    EXPECT_STREQ(skel->GetAnimationName(0), "raise");  // the first animation
    EXPECT_FALSE(skel->SetAnimation("swing", true, &instance));
    EXPECT_FLOAT_EQ(skel->GetFrameCount(nullptr, 0), 60);
    EXPECT_EQ(skel->GetFrames("swing"), 60);
    EXPECT_FLOAT_EQ(skel->GetDuration("swing"), 2);
    skel->SetFrame(0, 75);
    EXPECT_FLOAT_EQ(skel->GetFrame(0), 15);
    EXPECT_EQ(skel->GetEventFrames("swing", "step"), (std::vector<float>{0, 30, 52.5f}));
    EXPECT_EQ(skel->GetEventFrames("swing", "clap"), (std::vector<float>{45}));
    consoles.Clear();
    EXPECT_TRUE(skel->GetEventFrames("hold", "step").empty());
    EXPECT_TRUE(skel->GetEventFrames("swing", "shout").empty());
    EXPECT_TRUE(skel->GetEventFrames("fly", "step").empty());
    EXPECT_EQ(skel->GetFrames("fly"), 0);
    const std::vector<std::string> warnings = {"WARNING: Could not find any events in animation \"hold\"\n",
        "WARNING: Could not find event with name \"shout\" in animation \"swing\"\n",
        "WARNING: Could not find animation \"fly\"\n", "WARNING: Could not find animation \"fly\"\n"};
    EXPECT_EQ(consoles.Debug(), warnings);
    EXPECT_FALSE(skel->IsFinished(0));
    EXPECT_TRUE(skel->IsLooping(0));
    EXPECT_STREQ(skel->GetAnimationName(3), "");
}

// The image index is the clock: the change since the last pose becomes seconds, with wraps.
TEST_F(SkeletonSpriteTest, ThePoseUpdateTurnsFrameChangesIntoSeconds)
{
    AddHero();
    CSkeletonInstance* skel = Skeleton_GetInstance(&instance);
    ASSERT_NE(skel, nullptr);
    skel->SetAnimation("swing", true, nullptr);
    const auto trackTime = [&] { return skel->animationState->GetCurrent(0)->trackTime; };
    skel->Update(59.5f, 0, 0, 1, 1, 0, nullptr, nullptr);
    float before = trackTime();
    // 59.5 -> 0.5: a - w = 59 >= 59, one frame forward whatever the last direction.
    skel->Update(0.5f, 0, 0, 1, 1, 0, nullptr, nullptr);
    EXPECT_NEAR(trackTime() - before, 2.0f / 60, 1e-5f);

    struct Step {
        int lastDirection;
        float seconds;
    };
    // 58 -> 1: a forward wrap after forward play (3 frames), else 57 frames back.
    for (const Step& step : {Step{1, 0.1f}, Step{0, -1.9f}}) {
        skel->lastFrame = 58;
        skel->lastDirection = step.lastDirection;
        before = trackTime();
        skel->Update(1, 0, 0, 1, 1, 0, nullptr, nullptr);
        EXPECT_NEAR(trackTime() - before, step.seconds, 1e-4f) << step.lastDirection;
        EXPECT_EQ(skel->lastDirection, 0);
    }

    // Mirrored in x and turned 30: posed with -30 on a mirrored root.
    skel->Update(1, 0, 0, -1, 1, 30, nullptr, nullptr);
    EXPECT_FLOAT_EQ(skel->lastAngle, -30);
    // Its x axis points left; with the screen's y flip that makes an unmirrored determinant.
    const skeleton::Bone& root = skel->skeleton->bones[0];
    EXPECT_NEAR(root.a, -std::cos(30 * 3.14159265f / 180), 1e-4f);
    EXPECT_GT(root.a * root.d - root.b * root.c, 0);
    EXPECT_FLOAT_EQ(root.rotation, 0);  // the instance's turn does not stay on the bone
}

TEST_F(SkeletonSpriteTest, BoundsFollowThePose)
{
    AddHero();
    CSkeletonInstance* skel = Skeleton_GetInstance(&instance);
    ASSERT_NE(skel, nullptr);
    skel->SetAnimation("swing", true, nullptr);
    // Frame 0: the arm stands up the screen from (100, 50); the hand's box lies 24-32 along the lower
    // bone (which starts 40 up) and 4 to each side.
    skel->Update(0, 100, 50, 1, 1, 0, nullptr, nullptr);
    EXPECT_EQ(skel->GetNumBounds(), 1);
    float box[4];
    ASSERT_TRUE(skel->GetMinMax(box));
    EXPECT_NEAR(box[0], 96, 1e-3f);
    EXPECT_NEAR(box[1], -22, 1e-3f);
    EXPECT_NEAR(box[2], 104, 1e-3f);
    EXPECT_NEAR(box[3], -14, 1e-3f);
    std::string name;
    std::vector<float> points;
    ASSERT_TRUE(skel->GetBounds(0, name, points));
    EXPECT_EQ(name, "hitbox");
    EXPECT_EQ(points.size(), 8u);
    EXPECT_FALSE(skel->GetBounds(99, name, points));
    EXPECT_TRUE(skel->bounds.ContainsPoint(100, -18) != nullptr);
    EXPECT_FALSE(skel->bounds.ContainsPoint(100, 0) != nullptr);
}

// The slots under a point, topmost first, in a plain and a mirrored pose.
TEST_F(SkeletonSpriteTest, SlotsUnderAPointAreFoundTopmostFirst)
{
    AddHero();
    CSkeletonInstance* skel = Skeleton_GetInstance(&instance);
    ASSERT_NE(skel, nullptr);
    skel->SetAnimation("swing", true, nullptr);
    int list = -1;
    {
        DsLockGuard hold;
        list = g_DsLists.Add(new CDS_List());
    }
    const auto found = [&](float x, float y) {
        {
            DsLockGuard hold;
            g_DsLists.Get(list)->Clear();
        }
        skel->FindSlotsAt(x, y, list);
        DsLockGuard hold;
        std::string names;
        const CDS_List* out = g_DsLists.Get(list);
        for (int i = 0; i < out->Size(); ++i)
            names += std::string(names.empty() ? "" : " ") + RValue::GetText(out->GetItem(i));
        return names;
    };
    for (const float xscale : {1.0f, -1.0f}) {
        SCOPED_TRACE(xscale);
        // Standing up the screen from (100, 50): upper 50 -> 10, lower 10 -> -20, the hand's box -14 -> -22.
        skel->Update(0, 100, 50, xscale, 1, 0, nullptr, nullptr);
        EXPECT_EQ(found(101, 30), "upper");
        EXPECT_EQ(found(101, -18), "hand lower");
        EXPECT_EQ(found(130, 30), "");
    }
    DsLockGuard hold;
    g_DsLists.Destroy(list);
}

TEST_F(SkeletonSpriteTest, BonesAreReadAndWrittenThroughMaps)
{
    AddHero();
    CSkeletonInstance* skel = Skeleton_GetInstance(&instance);
    ASSERT_NE(skel, nullptr);
    skel->SetAnimation("swing", true, nullptr);
    skel->Update(0, 100, 50, 1, 1, 0, nullptr, nullptr);
    int id = -1;
    {
        DsLockGuard hold;
        id = g_DsMaps.Add(new CDS_Map());
    }
    const auto value = [&](const char* key) {
        DsLockGuard hold;
        RValue name;
        RValue::SetString(&name, key);
        const DsMapNode* node = g_DsMaps.Get(id)->Find(&name);
        return node == nullptr ? std::string("-")
            : node->value.Kind() == VALUE_STRING ? std::string(RValue::GetText(&node->value))
                                                 : std::to_string(std::lround(node->value.ToReal()));
    };
    ASSERT_TRUE(skel->GetBoneData("lower", id));
    EXPECT_EQ(value("x") + " " + value("length") + " " + value("parent"), "40 30 upper");
    // The upper bone stands up the screen from (100, 50); the lower one starts 40 up it.
    ASSERT_TRUE(skel->GetBoneState("lower", id));
    EXPECT_EQ(value("worldX") + " " + value("worldY") + " " + value("worldAngleX"), "100 10 -90");
    EXPECT_FALSE(skel->GetBoneState("nobody", id));
    EXPECT_FALSE(skel->GetBoneState("lower", id + 1));
    // A world position 10 to the right: 10 across the upper bone, in its space (its y axis points left).
    {
        DsLockGuard hold;
        CDS_Map* map = g_DsMaps.Get(id);
        map->Clear();
        map->AddKeyValue("worldX", 110, nullptr);
        map->AddKeyValue("worldY", 10, nullptr);
    }
    ASSERT_TRUE(skel->SetBoneState("lower", id));
    const skeleton::Bone& lower = skel->skeleton->bones[2];
    EXPECT_NEAR(lower.x, 40, 1e-3f);
    EXPECT_NEAR(lower.y, -10, 1e-3f);
    DsLockGuard hold;
    g_DsMaps.Destroy(id);
}

TEST_F(SkeletonSpriteTest, CustomAttachmentsFromSpritesReplaceAndGo)
{
    AddHero();
    std::vector<uint8_t> pixels(16 * 8 * 4, 255);
    ASSERT_TRUE(write_png_file((root + "/save/glove.png").c_str(), pixels.data(), 16, 8));
    const int glove = Sprite_Add("glove.png", 1, false, false, false, 8, 4);
    ASSERT_GE(glove, 0);
    CSkeletonInstance* skel = Skeleton_GetInstance(&instance);
    ASSERT_NE(skel, nullptr);
    s_errors.clear();
    const ErrorReporter previous = Error_SetReporter([](const char* text) { s_errors.push_back(text); });
    skel->CreateAttachmentFromSprite("glove", Sprite_Get(glove), 0, 8, 4, 1, 1, 0, 0xFFFFFF, 1, false);
    skel->SetAttachment("lower", "glove", false);
    EXPECT_STREQ(skel->GetAttachmentName("lower"), "glove");
    skel->CreateAttachmentFromSprite("glove", Sprite_Get(glove), 0, 8, 4, 1, 1, 0, 0xFFFFFF, 1, false);
    EXPECT_EQ(s_errors, std::vector<std::string>{"Custom attachment with name 'glove' already exists"});
    const skeleton::Attachment* before = skel->skeleton->slots[1].attachment;
    skel->CreateAttachmentFromSprite("glove", Sprite_Get(glove), 0, 8, 4, 2, 2, 0, 0xFFFFFF, 1, true);
    EXPECT_NE(skel->skeleton->slots[1].attachment, before);
    EXPECT_STREQ(skel->GetAttachmentName("lower"), "glove");
    // The origin lands on the bone: the quad is centred on it.
    const auto* region = static_cast<const skeleton::RegionAttachment*>(skel->skeleton->slots[1].attachment);
    EXPECT_FLOAT_EQ(region->x, 0);
    EXPECT_FLOAT_EQ(region->y, 0);
    EXPECT_TRUE(skel->DestroyAttachment("glove"));
    EXPECT_STREQ(skel->GetAttachmentName("lower"), "");
    EXPECT_FALSE(skel->DestroyAttachment("glove"));
    // The other skin's attachment of the same name is found through the skins.
    skel->SetSkinByName("gloved");
    skel->SetAttachment("lower", "lower", false);
    EXPECT_STREQ(skel->GetSkinName(), "gloved");
    EXPECT_STREQ(skel->FindAttachment("lower", "lower", false), "lower");
    EXPECT_EQ(skel->FindAttachment("lower", "lower", true), nullptr);
    Error_SetReporter(previous);
}

TEST_F(SkeletonSpriteTest, TwoInstancesShareTheDataButPoseApart)
{
    const int sprite = AddHero();
    CInstance other(0, 0, 100401, 0, false);
    other.sprite_index = sprite;
    CSkeletonInstance* first = Skeleton_GetInstance(&instance);
    CSkeletonInstance* second = Skeleton_GetInstance(&other);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->skeletonData, second->skeletonData);
    first->SetAnimation("raise", false, nullptr);
    second->SetAnimation("hold", false, nullptr);
    first->Update(15, 0, 0, 1, 1, 0, nullptr, nullptr);
    second->Update(15, 0, 0, 1, 1, 0, nullptr, nullptr);
    EXPECT_NEAR(first->skeleton->bones[1].rotation, 45, 1e-3f);
    EXPECT_NEAR(second->skeleton->bones[1].rotation, 30, 1e-3f);
    delete other.skeleton;
    other.skeleton = nullptr;
}

// instance_copy and the room's copies of instances: the copy takes the skeleton state as it stands and
// both go on alike, through a wrap of the image index too.
TEST_F(SkeletonSpriteTest, ACopiedInstanceContinuesItsOriginalsPose)
{
    g_AnimationServices.copySkeleton = Skeleton_CopyState;
    g_AnimationServices.releaseSkeleton = [](CSkeletonInstance* skeleton) { delete skeleton; };
    AddHero();
    CSkeletonInstance* original = Skeleton_GetInstance(&instance);
    ASSERT_NE(original, nullptr);
    // Mid-mix from "raise" into "swing", "hold" on track 1, the gloved skin, a frame set by script
    // and a bone moved since the last pose: none of it is in the last frame alone.
    original->SetMix("raise", "swing", 0.5f);
    original->Update(10, 10, 20, 1, 1, 0, nullptr, nullptr);
    original->SetAnimation("swing", true, nullptr);
    original->SetAnimationExt("hold", 1, true, nullptr);
    original->Update(12, 10, 20, 1, 1, 0, nullptr, nullptr);
    original->SetSkinByName("gloved");
    original->SetFrame(1, 33);
    original->Update(14, 10, 20, 1, 1, 0, nullptr, nullptr);
    original->skeleton->bones[2].rotation = 12;

    CInstance copy(0, 0, 100402, 0, false);
    copy.CopyFrom(&instance, false);
    ASSERT_NE(copy.skeleton, nullptr);
    ASSERT_NE(copy.skeleton, original);
    CSkeletonInstance* copied = copy.skeleton;
    EXPECT_STREQ(copied->GetSkinName(), "gloved");
    EXPECT_STREQ(copied->GetAnimationName(1), "hold");
    EXPECT_FLOAT_EQ(copied->skeleton->bones[2].rotation, 12);
    EXPECT_FLOAT_EQ(copied->GetFrame(1), original->GetFrame(1));
    for (const float frame : {15.5f, 30.0f, 58.0f, 1.0f, 4.5f}) {
        SCOPED_TRACE(frame);
        original->Update(frame, 10, 20, 1, 1, 0, nullptr, nullptr);
        copied->Update(frame, 10, 20, 1, 1, 0, nullptr, nullptr);
        for (size_t i = 0; i < original->skeleton->bones.size(); ++i) {
            const skeleton::Bone& a = original->skeleton->bones[i];
            const skeleton::Bone& b = copied->skeleton->bones[i];
            EXPECT_FLOAT_EQ(a.worldX, b.worldX) << i;
            EXPECT_FLOAT_EQ(a.worldY, b.worldY) << i;
            EXPECT_FLOAT_EQ(a.a, b.a) << i;
            EXPECT_FLOAT_EQ(a.c, b.c) << i;
        }
        for (size_t i = 0; i < original->skeleton->slots.size(); ++i)
            EXPECT_EQ(original->skeleton->slots[i].attachment->name, copied->skeleton->slots[i].attachment->name);
    }
    delete copy.skeleton;
    copy.skeleton = nullptr;
    g_AnimationServices = AnimationServices{};
}

}  // namespace

namespace {

using builtin_calls::Call;
using builtin_calls::Text;

double Real(const RValue& value) { return value.val; }

std::vector<double> Reals(const RValue& array)
{
    std::vector<double> out;
    for (int i = 0; i < array.pRefArray->length; ++i)
        out.push_back(array.pRefArray->items[i].Kind() == VALUE_REAL ? array.pRefArray->items[i].val : -999);
    return out;
}

// The built-ins on an instance of the arm: positions, event frames, bounds and skins.
TEST_F(SkeletonSpriteTest, TheBuiltInsAnswerFromTheCallersSkeleton)
{
    AddHero();
    EXPECT_EQ(Real(Call(F_SkeletonAnimationSet, {Text("swing")}, &instance)), 1);
    EXPECT_EQ(builtin_calls::TextOf(Call(F_SkeletonAnimationGet, {}, &instance)), "swing");
    // A quarter of the 60 frames, and three quarters for a negative position.
    Call(F_SkeletonAnimationSetPosition, {0.0, 1.25}, &instance);
    EXPECT_FLOAT_EQ(Real(Call(F_SkeletonAnimationGetFrame, {0.0}, &instance)), 15);
    EXPECT_FLOAT_EQ(Real(Call(F_SkeletonAnimationGetPosition, {0.0}, &instance)), 0.25f);
    Call(F_SkeletonAnimationSetPosition, {0.0, -0.25}, &instance);
    EXPECT_FLOAT_EQ(Real(Call(F_SkeletonAnimationGetFrame, {0.0}, &instance)), 45);
    // No animation on track 2: no frame count, so no position.
    EXPECT_EQ(Real(Call(F_SkeletonAnimationGetPosition, {2.0}, &instance)), -1);
    EXPECT_EQ(Reals(Call(F_SkeletonAnimationGetEventFrames, {Text("swing"), Text("step")}, &instance)),
        (std::vector<double>{0, 30, 52.5}));
    EXPECT_EQ(Reals(Call(F_SkeletonAnimationGetEventFrames, {Text("swing"), Text("none")}, &instance)),
        std::vector<double>{-1});
    EXPECT_EQ(Real(Call(F_SkeletonGetNumBounds, {}, &instance)), 1);
    EXPECT_EQ(Call(F_SkeletonGetBounds, {99.0}, &instance).pRefArray->length, 2);
    const RValue box = Call(F_SkeletonGetBounds, {0.0}, &instance);
    EXPECT_EQ(box.pRefArray->length, 2 + 8);
    EXPECT_EQ(box.pRefArray->items[0].val, 4);
    EXPECT_EQ(builtin_calls::TextOf(box.pRefArray->items[1]), "hitbox");
    EXPECT_EQ(Real(Call(F_SkeletonSkinSet, {Text("gloved")}, &instance)), 1);
    EXPECT_EQ(builtin_calls::TextOf(Call(F_SkeletonSkinGet, {0.0, 0.0}, &instance)), "gloved");
    EXPECT_EQ(Real(Call(F_SkeletonSlotColourGet, {Text("lower")}, &instance)), 0xFFFFFF);
    Call(F_SkeletonSlotColourSet, {Text("lower"), 0x0000FF * 1.0, 0.5}, &instance);
    EXPECT_EQ(Real(Call(F_SkeletonSlotColourGet, {Text("lower")}, &instance)), 0xFF);
    EXPECT_FLOAT_EQ(Real(Call(F_SkeletonSlotAlphaGet, {Text("lower")}, &instance)), 0.5f);
    EXPECT_EQ(Real(Call(F_SkeletonAnimationGetDuration, {Text("swing")}, &instance)), 2);
    EXPECT_EQ(Real(Call(F_SkeletonAnimationGetFrames, {Text("raise")}, &instance)), 30);
}

}  // namespace
