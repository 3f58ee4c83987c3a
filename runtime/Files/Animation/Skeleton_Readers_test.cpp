// The JSON and atlas readers over the samples and over damaged texts: each damaged one is refused with
// a line that names what is wrong, and nothing is left half made.

#include <string>

#include "Files/Animation/Skeleton_Pose.h"
#include "Files/Animation/Skeleton_Samples_test.h"

namespace {

// The counts and names are pinned to the sample files, so a change to a sample needs a matching
// change here. Loading failures stop the test through ASSERT_NE, before a null pointer would be
// followed.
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
    // Bones are reached by index, so this expects the fourth bone of the walk sample to be the one
    // with noScale.
    EXPECT_EQ(walk.data->bones[3].inherit, skeleton::Inherit::NoScale);
    const skeleton::Animation* cycle = walk.data->FindAnimation("walk");
    ASSERT_NE(cycle, nullptr);
    // Rotate x2, translate, scale, shear, colour, attachment, deform, draw order, events.
    EXPECT_EQ(cycle->timelines.size(), 10u);
    // The older atlas style: xy and size.
    const skeleton::AtlasRegion* body = walk.atlas->FindRegion("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->width, 32);
    // u2 is the region's right edge as a fraction of the page width, so 0.5 puts that edge at the
    // middle of the page.
    EXPECT_FLOAT_EQ(body->u2, 0.5f);
}

// One damaged text and a fragment its error must contain. The text is a std::string because
// several cases are joined from the shared root bone or built by repetition.
struct Refusal {
    const char* name;
    std::string json;
    const char* says;  // a part of the error line
};

TEST(SkeletonReaders, DamagedSkeletonTextsAreRefusedWithALine)
{
    const std::string root = R"({"name":"root"})";
    // Cases differ in the stage that has to catch them. The oversized text is only spaces, one
    // past the limit, so the size must be checked before parsing or the error would be about
    // malformed JSON. In the weighted case three vertices come with fifteen numbers instead of
    // six, five for each: a bone count of 1, the bone index, x, y and the weight. The first names
    // bone 7 while the skeleton has just bone 0.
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
        // A fresh string for each case, so a message left by the previous one can't satisfy the
        // search below.
        std::string error;
        // No atlas is passed, which is what makes the "missing region" case fail on its region
        // "a"; the other cases have to be refused without needing one.
        EXPECT_EQ(skeleton::ReadSkeletonJson(refusal.json, nullptr, error), nullptr);
        EXPECT_NE(error.find(refusal.says), std::string::npos) << error;
    }
}

// Clipping, point, path and linked-mesh attachments, with a skin's linked mesh taking its geometry
// from a mesh of the default skin and following its deform keys.
// moreSkins: further skins, each as ", \"name\": {...}".
std::string AttachmentKindsJson(const std::string& moreSkins)
{
    // Slot order matters to the callers, which use the indices directly: clip 0, body 1, tip 2,
    // rail 3. moreSkins lands after the closing brace of "gloved" but still inside "skins", hence
    // its leading comma; an empty string leaves the text valid. The regions "upper" and "lower"
    // must exist in the atlas given to the reader. The deform animation keys the default skin's
    // mesh only, never the linked one.
    return R"({"bones": [{"name":"root"}, {"name":"arm","parent":"root"}],
        "slots": [{"name":"clip","bone":"root","attachment":"clip"}, {"name":"body","bone":"arm","attachment":"body"},
                  {"name":"tip","bone":"arm","attachment":"tip"}, {"name":"rail","bone":"root","attachment":"rail"}],
        "skins": {"default": {
            "clip": {"clip": {"type":"clipping","end":"body","vertexCount":3,"vertices":[0,0,10,0,0,10]}},
            "body": {"body": {"type":"mesh","path":"upper","uvs":[0,0,1,0,1,1],"triangles":[0,1,2],"vertices":[0,0,8,0,8,8]}},
            "tip": {"tip": {"type":"point","x":3,"y":4,"rotation":90,"color":"ff000080"}},
            "rail": {"rail": {"type":"path","closed":true,"constantSpeed":false,"lengths":[5,9],"vertexCount":6,
                              "vertices":[0,0,1,1,2,2,3,3,4,4,5,5]}}},
          "gloved": {
            "body": {"body": {"type":"linkedmesh","parent":"body","path":"lower"}}})"
        + moreSkins + R"(},
        "animations": {"bend": {"deform": {"default": {"body": {"body": [
            {"time":0}, {"time":1,"vertices":[2,2]}]}}}}}})";
}

TEST(SkeletonReaders, EveryAttachmentKindIsReadIntoItsSkin)
{
    const SkeletonSample arm = LoadSkeletonSample("arm");
    std::string error;
    // The arm sample is loaded only for its atlas, which holds the regions that the two meshes
    // name.
    const auto data = skeleton::ReadSkeletonJson(AttachmentKindsJson(""), arm.atlas.get(), error);
    ASSERT_NE(data, nullptr) << error;
    const skeleton::Skin& base = *data->defaultSkin;
    const auto* clip = static_cast<const skeleton::ClippingAttachment*>(base.Get(0, "clip"));
    // The kind is asserted before the fields that belong to clipping attachments are read, because
    // the static_cast above checks nothing. The casts below follow the same pattern.
    ASSERT_EQ(clip->kind, skeleton::AttachmentKind::Clipping);
    // The end slot is given by name, "body", and stored as its index, 1.
    EXPECT_EQ(clip->endSlot, 1);
    // The length counts floats, not vertices: three vertices of x and y make 6.
    EXPECT_EQ(clip->worldVerticesLength, 6);
    const auto* tip = static_cast<const skeleton::PointAttachment*>(base.Get(2, "tip"));
    ASSERT_EQ(tip->kind, skeleton::AttachmentKind::Point);
    EXPECT_FLOAT_EQ(tip->y, 4);
    EXPECT_FLOAT_EQ(tip->rotation, 90);
    // Alpha is the last byte of the colour text: hex 80 is 128, and 128 / 255 is about 0.502,
    // hence the tolerance.
    EXPECT_NEAR(tip->colour.a, 0.5f, 0.01f);
    const auto* rail = static_cast<const skeleton::PathAttachment*>(base.Get(3, "rail"));
    ASSERT_EQ(rail->kind, skeleton::AttachmentKind::Path);
    EXPECT_TRUE(rail->closed);
    EXPECT_FALSE(rail->constantSpeed);
    EXPECT_EQ(rail->lengths, (std::vector<float>{5, 9}));
    const auto* parent = static_cast<const skeleton::MeshAttachment*>(base.Get(1, "body"));
    const auto* linked = static_cast<const skeleton::MeshAttachment*>(data->FindSkin("gloved")->Get(1, "body"));
    ASSERT_EQ(linked->kind, skeleton::AttachmentKind::Mesh);
    // Geometry comes from the parent, while the region checked below is the linked mesh's own: the
    // parent shows "upper" and this one "lower".
    EXPECT_EQ(linked->vertices, parent->vertices);
    EXPECT_EQ(linked->triangles, parent->triangles);
    EXPECT_EQ(linked->DeformSource(), parent);
    EXPECT_EQ(linked->region, arm.atlas->FindRegion("lower"));

    // The parent's deform keys move the linked mesh too.
    skeleton::Skeleton posed(*data);
    // The skin is set before the slots return to their setup pose, so the name "body" is looked up
    // in "gloved" first and gives the linked mesh rather than the default skin's.
    posed.SetSkin(data->FindSkin("gloved"));
    posed.SetSlotsToSetupPose();
    ASSERT_EQ(posed.slots[1].attachment, linked);
    // Time 1 is the last key, applied at full strength. Its two numbers offset the first vertex by
    // (2, 2), yet the slot holds offsets for the whole mesh: three vertices, 6 floats.
    data->FindAnimation("bend")->Apply(posed, 1, 1, skeleton::MixMode::OverSetup);
    ASSERT_EQ(posed.slots[1].deform.size(), 6u);
    EXPECT_FLOAT_EQ(posed.slots[1].deform[0], 2);
}

TEST(SkeletonReaders, DamagedAttachmentsAreRefusedWithALine)
{
    const SkeletonSample arm = LoadSkeletonSample("arm");
    // Each entry adds a skin named "more" to a text that the test above reads successfully without
    // it, so the refusal comes from the added skin. In the circle case "a" takes its geometry from
    // "b" and "b" from "a", so neither link ends at a real mesh. The last case gives "closed" as
    // the number 1, which must not pass for true.
    const std::pair<const char*, const char*> refusals[] = {
        {R"(, "more": {"clip": {"c": {"type":"clipping","end":"nowhere","vertexCount":3,"vertices":[0,0,1,0,0,1]}}})",
            "end slot \"nowhere\""},
        {R"(, "more": {"clip": {"c": {"type":"clipping","vertexCount":2,"vertices":[0,0,1,0]}}})",
            "3 or more vertices"},
        {R"(, "more": {"body": {"b": {"type":"linkedmesh","parent":"gone","path":"lower"}}})", "parent mesh \"gone\""},
        {R"(, "more": {"body": {"a": {"type":"linkedmesh","parent":"b","skin":"more","path":"lower"},
            "b": {"type":"linkedmesh","parent":"a","skin":"more","path":"lower"}}})", "in a circle"},
        {R"(, "more": {"rail": {"r": {"type":"path","closed":1,"vertexCount":3,"vertices":[0,0,1,1,2,2]}}})",
            "not true or false"},
    };
    for (const auto& [more, says] : refusals) {
        // These cases have no name of their own, so the expected fragment labels a failure.
        SCOPED_TRACE(says);
        std::string error;
        EXPECT_EQ(skeleton::ReadSkeletonJson(AttachmentKindsJson(more), arm.atlas.get(), error), nullptr);
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

TEST(SkeletonReaders, DamagedAtlasesAreRefusedWithALine)
{
    // In the "outside its page" case the region starts at x 8 and is 16 wide, so it ends at 24 on
    // a page of 16. The indented size line comes before a page name has been read, and so has no
    // page to belong to.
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
        // Without a callback the page size can come only from the text.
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
            // Region coordinates are divided by the page size, so the callback has to supply it
            // before they are worked out.
            page.width = page.height = 16;
            return true;
        },
        error);
    ASSERT_NE(atlas, nullptr) << error;
    const skeleton::AtlasRegion* region = atlas->FindRegion("r");
    EXPECT_FLOAT_EQ(region->u, 2.0f / 16);
    // The lower edge is y plus height, 4 + 8 = 12, over the page height of 16.
    EXPECT_FLOAT_EQ(region->v2, 12.0f / 16);
    // The page has no regions, so this also shows that the callback is asked about a page that
    // nothing uses.
    EXPECT_EQ(skeleton::Atlas::Read("p.png\n",
                  [](skeleton::AtlasPage&, std::string& why) {
                      why = "no image";
                      return false;
                  },
                  error),
        nullptr);
    // The callback's reason reaches the caller word for word, with nothing added.
    EXPECT_EQ(error, "no image");
}

}  // namespace
