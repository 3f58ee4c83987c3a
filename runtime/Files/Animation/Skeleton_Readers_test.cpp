// The JSON and atlas readers over the samples and over damaged texts: each damaged one is refused with
// a line that names what is wrong, and nothing is left half made.

#include <string>

#include "Files/Animation/Skeleton_Pose.h"
#include "Files/Animation/Skeleton_Samples_test.h"

namespace {

TEST(SkeletonReaders, TheSamplesReadWhole)
{
    const SkeletonSample arm = LoadSkeletonSample("arm");
    ASSERT_NE(arm.data, nullptr);
    EXPECT_EQ(arm.data->bones.size(), 3u);
    EXPECT_EQ(arm.data->skins.size(), 2u);
    EXPECT_EQ(arm.data->defaultSkin->name, "default");
    EXPECT_EQ(arm.data->events.size(), 2u);
    EXPECT_FLOAT_EQ(arm.data->FindAnimation("swing")->duration, 2.0f);

    const SkeletonSample walk = LoadSkeletonSample("walk");
    ASSERT_NE(walk.data, nullptr);
    EXPECT_EQ(walk.data->bones.size(), 4u);
    EXPECT_EQ(walk.data->bones[3].inherit, skeleton::Inherit::NoScale);
    const skeleton::Animation* cycle = walk.data->FindAnimation("walk");
    ASSERT_NE(cycle, nullptr);
    // Rotate x2, translate, scale, shear, colour, attachment, deform, draw order, events.
    EXPECT_EQ(cycle->timelines.size(), 10u);
    // The older atlas style: xy and size.
    const skeleton::AtlasRegion* body = walk.atlas->FindRegion("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->width, 32);
    EXPECT_FLOAT_EQ(body->u2, 0.5f);
}

struct Refusal {
    const char* name;
    std::string json;
    const char* says;  // a part of the error line
};

TEST(SkeletonReaders, DamagedSkeletonTextsAreRefusedWithALine)
{
    const std::string root = R"({"name":"root"})";
    const Refusal refusals[] = {
        {"malformed", "{\"bones\": [", "not JSON"},
        {"trailing text", "{\"bones\": [" + root + "]} x", "text after"},
        {"too deep", std::string(40, '[') + std::string(40, ']'), "levels"},
        {"too large", std::string(skeleton::SKELETON_JSON_TEXT_LIMIT + 1, ' '), "larger than"},
        {"no bones", "{}", "no bones"},
        {"missing parent", "{\"bones\": [" + root + R"(, {"name":"b","parent":"nobody"}]})", "parent \"nobody\""},
        {"a cycle", "{\"bones\": [" + root + R"(, {"name":"a","parent":"b"}, {"name":"b","parent":"a"}]})",
            "cycle"},
        {"a bone its own parent", "{\"bones\": [" + root + R"(, {"name":"a","parent":"a"}]})", "cycle"},
        {"slot of a missing bone", "{\"bones\": [" + root + R"(], "slots": [{"name":"s","bone":"arm"}]})",
            "bone \"arm\" not found"},
        {"missing region", "{\"bones\": [" + root + R"(], "slots": [{"name":"s","bone":"root"}],
            "skins": {"default": {"s": {"a": {"width": 4, "height": 4}}}}})",
            "region \"a\""},
        {"skin of a missing slot", "{\"bones\": [" + root + R"(], "skins": {"default": {"nope": {}}}})",
            "slot \"nope\" not found"},
        {"weighted vertex of a missing bone", "{\"bones\": [" + root + R"(], "slots": [{"name":"s","bone":"root"}],
            "skins": {"default": {"s": {"b": {"type":"boundingbox","vertexCount":3,
            "vertices":[1,7,0,0,1, 1,0,1,0,1, 1,0,0,1,1]}}}}})",
            "bone 7"},
        {"animation of a missing bone", "{\"bones\": [" + root + R"(], "animations": {"a": {"bones": {"x": {}}}}})",
            "bone \"x\" not found"},
        {"event that is not defined", "{\"bones\": [" + root + R"(], "animations": {"a": {"events": [{"time":0,"name":"e"}]}}})",
            "event \"e\" not found"},
        {"keys back in time", "{\"bones\": [" + root
                + R"(], "animations": {"a": {"bones": {"root": {"rotate": [{"time":1},{"time":0}]}}}}})",
            "back in time"},
        {"a bad number", R"({"bones": [{"name":"root","x":"far"}]})", "not a number"},
        {"a huge number", R"({"bones": [{"name":"root","x":1e300}]})", "out of range"},
        {"an unknown attachment type", "{\"bones\": [" + root + R"(], "slots": [{"name":"s","bone":"root"}],
            "skins": {"default": {"s": {"a": {"type": "sphere"}}}}})",
            "unknown type \"sphere\""},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        std::string error;
        EXPECT_EQ(skeleton::ReadSkeletonJson(refusal.json, nullptr, error), nullptr);
        EXPECT_NE(error.find(refusal.says), std::string::npos) << error;
    }
}

TEST(SkeletonReaders, KindsThatAreNotDrawnAreLeftOutOfTheSkin)
{
    std::string error;
    const auto data = skeleton::ReadSkeletonJson(R"({"bones": [{"name":"root"}], "slots": [{"name":"s","bone":"root",
        "attachment":"clip"}], "skins": {"default": {"s": {"clip": {"type": "clipping"}, "tip": {"type": "point"}}}}})",
        nullptr, error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_TRUE(data->defaultSkin->attachments.empty());
    skeleton::Skeleton posed(*data);
    posed.SetSkin(data->defaultSkin);
    posed.SetSlotsToSetupPose();
    EXPECT_EQ(posed.slots[0].attachment, nullptr);
}

TEST(SkeletonReaders, DamagedAtlasesAreRefusedWithALine)
{
    const std::pair<const char*, const char*> refusals[] = {
        {"p.png\nsize: 0, 16\n", "bad size"},
        {"p.png\nsize: 99999, 16\n", "bad size"},
        {"p.png\nsize: 16, 16\nr\n  bounds: 8, 8, 16, 4\n", "outside its page"},
        {"p.png\nsize: 16, 16\nr\n  bounds: 1, 2, x, 4\n", "four numbers"},
        {"  size: 16, 16\n", "before any page"},
        {"", "no pages"},
        {"p.png\nsize: 16, 16\nr\n  rotate: 45\n", "rotate"},
    };
    for (const auto& [text, says] : refusals) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(skeleton::Atlas::Read(text, nullptr, error), nullptr);
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

TEST(SkeletonReaders, TheAtlasPageCallbackSizesPagesAndCanRefuse)
{
    std::string error;
    // Without a size line the page takes the callback's (the image's) size.
    auto atlas = skeleton::Atlas::Read("p.png\nr\n bounds: 2, 4, 8, 8\n",
        [](skeleton::AtlasPage& page, std::string&) {
            page.width = page.height = 16;
            return true;
        },
        error);
    ASSERT_NE(atlas, nullptr) << error;
    const skeleton::AtlasRegion* region = atlas->FindRegion("r");
    EXPECT_FLOAT_EQ(region->u, 2.0f / 16);
    EXPECT_FLOAT_EQ(region->v2, 12.0f / 16);
    EXPECT_EQ(skeleton::Atlas::Read("p.png\n",
                  [](skeleton::AtlasPage&, std::string& why) {
                      why = "no image";
                      return false;
                  },
                  error),
        nullptr);
    EXPECT_EQ(error, "no image");
}

}  // namespace
