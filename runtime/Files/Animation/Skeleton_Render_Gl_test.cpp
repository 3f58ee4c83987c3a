// Posed skeletons drawn on the OpenGL device (SDL's offscreen driver): the read-back equals the picture
// this test computes from the world transforms and the atlas regions, triangle by triangle.

#include <array>
#include <cmath>
#include <vector>

#include "Files/Animation/Skeleton_Clipping.h"
#include "Files/Animation/Skeleton_Json.h"
#include "Files/Animation/Skeleton_Pose.h"
#include "Files/Animation/Skeleton_Render.h"
#include "Files/Animation/Skeleton_Samples_test.h"
#include "Files/Animation/Skeleton_State.h"
#include "Files/Graphics/Graphics_ShaderFiles_test.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"

namespace {

using Rgba = std::array<uint8_t, 4>;
constexpr int TARGET = 128;
constexpr Rgba BLACK = {0, 0, 0, 255};
constexpr int PAGE = 64;  // both samples' pages are 64 x 64 at most

// Every texel of a page its own colour, so a texel read from the wrong place shows.
Rgba Texel(int x, int y) { return {uint8_t(x * 4), uint8_t(y * 4), uint8_t(100 + (x * 7 + y * 3) % 150), 255}; }

// One triangle as it should land: world corners and page coordinates in texels, and the world polygon
// that clips it (empty: none).
struct Triangle {
    float x[3], y[3], u[3], v[3];
    std::vector<float> clip;
};

// What the skeleton should draw: each slot's triangles in draw order, from the same world vertices and
// atlas coordinates the drawing reads; the slots from a clipping attachment's to its end slot carry
// its polygon.
std::vector<Triangle> ExpectedTriangles(const skeleton::Skeleton& posed)
{
    std::vector<Triangle> triangles;
    std::vector<float> world;
    std::vector<float> clip;
    int clipEnd = -1;
    for (int slotIndex : posed.drawOrder) {
        const skeleton::Slot& slot = posed.slots[size_t(slotIndex)];
        const auto endClip = [&] {
            if (slotIndex == clipEnd)
                clip.clear();
        };
        if (slot.attachment != nullptr && slot.attachment->kind == skeleton::AttachmentKind::Clipping && clip.empty()) {
            const auto& polygon = static_cast<const skeleton::ClippingAttachment&>(*slot.attachment);
            clip.resize(size_t(polygon.worldVerticesLength));
            polygon.ComputeWorldVertices(posed, slot.data->bone, slot.deform, clip.data());
            clipEnd = polygon.endSlot;
        }
        if (slot.attachment == nullptr
            || (slot.attachment->kind != skeleton::AttachmentKind::Region
                && slot.attachment->kind != skeleton::AttachmentKind::Mesh)) {
            endClip();
            continue;
        }
        std::vector<uint16_t> order;
        std::vector<float> uvs;
        const skeleton::AtlasPage* page = skeleton::AttachmentPage(*slot.attachment);
        if (slot.attachment->kind == skeleton::AttachmentKind::Region) {
            const auto& region = static_cast<const skeleton::RegionAttachment&>(*slot.attachment);
            world.resize(8);
            region.ComputeWorldVertices(posed, slot.data->bone, world.data());
            uvs.assign(region.uvs, region.uvs + 8);
            order = {0, 1, 2, 2, 3, 0};
        } else {
            const auto& mesh = static_cast<const skeleton::MeshAttachment&>(*slot.attachment);
            world.resize(size_t(mesh.worldVerticesLength));
            mesh.ComputeWorldVertices(posed, slot.data->bone, slot.deform, world.data());
            uvs = mesh.uvs;
            order = mesh.triangles;
        }
        for (size_t t = 0; t < order.size(); t += 3) {
            Triangle triangle{};
            for (int k = 0; k < 3; ++k) {
                const size_t vertex = order[t + size_t(k)];
                triangle.x[k] = world[vertex * 2];
                triangle.y[k] = world[vertex * 2 + 1];
                triangle.u[k] = uvs[vertex * 2] * static_cast<float>(page->width);
                triangle.v[k] = uvs[vertex * 2 + 1] * static_cast<float>(page->height);
            }
            triangle.clip = clip;
            triangles.push_back(triangle);
        }
        endClip();
    }
    return triangles;
}

// Even-odd: whether the point lies inside the polygon (x, y pairs).
bool InsidePolygon(const std::vector<float>& polygon, float x, float y)
{
    bool inside = false;
    const size_t count = polygon.size() / 2;
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const float xi = polygon[i * 2], yi = polygon[i * 2 + 1], xj = polygon[j * 2], yj = polygon[j * 2 + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

// Each pixel centre inside a triangle takes the texel under its interpolated page coordinates; later
// triangles cover earlier ones. The poses keep every edge a quarter pixel off the centres.
std::vector<Rgba> ExpectedPicture(const std::vector<Triangle>& triangles)
{
    std::vector<Rgba> picture(size_t(TARGET) * TARGET, BLACK);
    for (const Triangle& t : triangles) {
        const float area = (t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0]);
        for (int py = 0; py < TARGET; ++py) {
            for (int px = 0; px < TARGET; ++px) {
                const float cx = px + 0.5f, cy = py + 0.5f;
                const float w1 = ((cx - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (cy - t.y[0])) / area;
                const float w2 = ((t.x[1] - t.x[0]) * (cy - t.y[0]) - (cx - t.x[0]) * (t.y[1] - t.y[0])) / area;
                const float w0 = 1 - w1 - w2;
                if (w0 < 0 || w1 < 0 || w2 < 0 || (!t.clip.empty() && !InsidePolygon(t.clip, cx, cy)))
                    continue;
                const float u = w0 * t.u[0] + w1 * t.u[1] + w2 * t.u[2];
                const float v = w0 * t.v[0] + w1 * t.v[1] + w2 * t.v[2];
                picture[size_t(py) * TARGET + size_t(px)]
                    = Texel(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
            }
        }
    }
    return picture;
}

class SkeletonGlTest : public GlGraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        std::vector<Rgba> page(size_t(PAGE) * PAGE);
        for (int y = 0; y < PAGE; ++y)
            for (int x = 0; x < PAGE; ++x)
                page[size_t(y) * PAGE + size_t(x)] = Texel(x, y);
        texture.texture = GR_Texture_Create_From_Data(PAGE, PAGE, page.data(), static_cast<int>(page.size() * 4));
        ASSERT_GE(texture.texture, 0);
        GR_Texture_Set_Filter(false);
        target = PushRenderTarget(TARGET, TARGET);
    }

    void TearDown() override
    {
        Shader_FreeAll();
        PopRenderTarget(target);
        GR_Texture_Free_All();
        GraphicsFixture::TearDown();
    }

    // The sample with its page drawn from this test's texture (the page sizes stay the atlas's).
    SkeletonSample Load(const char* name)
    {
        SkeletonSample sample = LoadSkeletonSample(name);
        for (const auto& page : sample.atlas->Pages())
            page->rendererObject = &texture;
        return sample;
    }

    SkeletonPageTexture texture;
    TextureObject* target = nullptr;
};

TEST_F(SkeletonGlTest, APosedArmAndAWalkWithAMeshDrawAsTheirTransformsSay)
{
    ASSERT_TRUE(s_offscreen);
    // The arm raised by its animation (a quarter turn at 1 s), standing up the screen.
    SkeletonSample arm = Load("arm");
    ASSERT_NE(arm.data, nullptr);
    skeleton::Skeleton armPose(*arm.data);
    armPose.yDown = true;
    armPose.x = 64.25f;
    armPose.y = 100.25f;
    skeleton::AnimationStateData mixes(*arm.data);
    skeleton::AnimationState state(mixes);
    state.SetAnimation(0, arm.data->FindAnimation("raise"), false);
    state.Update(1.0f);
    state.Apply(armPose);
    armPose.UpdateWorldTransform();
    // The walk in its setup pose: a weighted mesh body between two legs, mirrored across.
    SkeletonSample walk = Load("walk");
    ASSERT_NE(walk.data, nullptr);
    skeleton::Skeleton walkPose(*walk.data);
    walkPose.yDown = true;
    walkPose.SetSkin(walk.data->defaultSkin);
    walkPose.SetSlotsToSetupPose();
    walkPose.x = 24.25f;
    walkPose.y = 124.25f;
    walkPose.scaleX = -1;
    walkPose.UpdateWorldTransform();

    std::vector<float> scratch;
    Skeleton_Render(armPose, {}, scratch);
    Skeleton_Render(walkPose, {}, scratch);
    const std::vector<Rgba> pixels = Graphics_ReadTarget(target, TARGET, TARGET);

    std::vector<Triangle> triangles = ExpectedTriangles(armPose);
    const std::vector<Triangle> walking = ExpectedTriangles(walkPose);
    triangles.insert(triangles.end(), walking.begin(), walking.end());
    EXPECT_EQ(triangles.size(), 2u * 2 + 2 + 2 + 2);
    const std::vector<Rgba> expected = ExpectedPicture(triangles);
    int covered = 0;
    for (int y = 0; y < TARGET; ++y) {
        for (int x = 0; x < TARGET; ++x) {
            const size_t at = size_t(y) * TARGET + size_t(x);
            ASSERT_EQ(pixels[at], expected[at]) << x << "," << y;
            covered += expected[at] != BLACK;
        }
    }
    // Upper 40 x 8, lower 30 x 8, two legs 8 x 24 and the 32 x 32 body (overlapping the legs' tops).
    EXPECT_GT(covered, 320 + 240 + 1024);
}

// A concave clipping polygon (a square with a notch in its top) over the walk's body region, up to the
// body's slot: the leg drawn before it and the foot after it are not cut. Every clip edge passes at
// least 0.15 pixels off the pixel centres.
TEST_F(SkeletonGlTest, AClippingAttachmentCutsTheSlotsUpToItsEndSlot)
{
    ASSERT_TRUE(s_offscreen);
    const SkeletonSample walk = Load("walk");
    std::string error;
    const auto data = skeleton::ReadSkeletonJson(R"({"bones": [{"name":"root"}],
        "slots": [{"name":"before","bone":"root","attachment":"leg"}, {"name":"mask","bone":"root","attachment":"mask"},
                  {"name":"inner","bone":"root","attachment":"body"}, {"name":"after","bone":"root","attachment":"foot"}],
        "skins": {"default": {
            "before": {"leg": {"x": -14, "width": 8, "height": 24}},
            "mask": {"mask": {"type": "clipping", "end": "inner", "vertexCount": 5,
                              "vertices": [-12, -12, 12, -12, 12, 12, 6, 6, -12, 12]}},
            "inner": {"body": {"width": 32, "height": 32}},
            "after": {"foot": {"x": 10, "y": -14, "width": 12, "height": 6}}}}})",
        walk.atlas.get(), error);
    ASSERT_NE(data, nullptr) << error;
    skeleton::Skeleton posed(*data);
    posed.yDown = true;
    posed.SetSkin(data->defaultSkin);
    posed.SetSlotsToSetupPose();
    posed.x = 64.25f;
    posed.y = 64.25f;
    posed.UpdateWorldTransform();
    std::vector<float> scratch;
    skeleton::SkeletonClipping clipper;
    SkeletonRenderOptions options;
    options.clipper = &clipper;
    Skeleton_Render(posed, options, scratch);
    EXPECT_FALSE(clipper.IsClipping());
    const std::vector<Rgba> pixels = Graphics_ReadTarget(target, TARGET, TARGET);

    const std::vector<Triangle> triangles = ExpectedTriangles(posed);
    ASSERT_EQ(triangles.size(), 6u);
    EXPECT_TRUE(triangles[0].clip.empty());
    EXPECT_FALSE(triangles[2].clip.empty());
    EXPECT_TRUE(triangles[4].clip.empty());
    const std::vector<Rgba> expected = ExpectedPicture(triangles);
    for (int y = 0; y < TARGET; ++y)
        for (int x = 0; x < TARGET; ++x)
            ASSERT_EQ(pixels[size_t(y) * TARGET + size_t(x)], expected[size_t(y) * TARGET + size_t(x)]) << x << "," << y;
    // The notch is cut out of the body: above (70, 54) lies the notch, below it the body.
    EXPECT_EQ(pixels[size_t(53) * TARGET + 70], BLACK);
    EXPECT_NE(pixels[size_t(60) * TARGET + 70], BLACK);
}

TEST(SkeletonRender, TheVertexColourMultipliesSkeletonSlotAttachmentAndDrawColours)
{
    const SkeletonSample walk = LoadSkeletonSample("walk");
    ASSERT_NE(walk.data, nullptr);
    skeleton::Skeleton posed(*walk.data);
    posed.SetSkin(walk.data->defaultSkin);
    posed.SetSlotsToSetupPose();
    posed.colour = {1, 0.5f, 1, 1};
    // Slot legR is c0c0c0ff (192 / 255); the draw colour 0x80FF40 is blue 128, green 255, red 64.
    const uint32_t colour = Skeleton_VertexColour(posed, posed.FindSlot("legR"), {0x80FF40, 0.5f});
    EXPECT_EQ(colour & 0xFF, 48u);              // 255 x 0.753 x 0.251 = 48.2
    EXPECT_EQ((colour >> 8) & 0xFF, 96u);       // 255 x 0.5 x 0.753 = 96
    EXPECT_EQ((colour >> 16) & 0xFF, 96u);      // 255 x 0.753 x 0.502 = 96.4
    EXPECT_EQ(colour >> 24, 127u);              // 255 x 0.5 = 127.5
}

}  // namespace

namespace {

// A shader that shows the tint-black uniform it is given.
gamedata::ShaderDefinition TintShader()
{
    gamedata::ShaderDefinition shader = shader_test::PaletteSwap();
    shader.name = "sh_tint";
    shader.pixelSource = R"(#version 330 core
layout(std140) uniform PixelTint { vec4 kr_SpineTintBlackColour; };
in vec2 v_uv;
out vec4 result;
void main()
{
    result = vec4(kr_SpineTintBlackColour.rgb, 1.0);
}
)";
    return shader;
}

// The walk's body slot has the dark colour 202020, its legs none (black); each slot sends its own.
TEST_F(SkeletonGlTest, AShaderWithTheTintBlackUniformGetsEachSlotsDarkColour)
{
    ASSERT_TRUE(s_offscreen);
    ASSERT_TRUE(shader_test::LoadShaders({TintShader()}));
    ASSERT_FALSE(Shader_Get(0)->failed) << Shader_Get(0)->error;
    SkeletonSample walk = Load("walk");
    ASSERT_NE(walk.data, nullptr);
    skeleton::Skeleton posed(*walk.data);
    posed.yDown = true;
    posed.SetSkin(walk.data->defaultSkin);
    posed.SetSlotsToSetupPose();
    posed.x = 24.25f;
    posed.y = 124.25f;
    posed.UpdateWorldTransform();
    Graphics::Clear(0xFFFFFFFFu, 1.0f, 0, 1);
    Shader_Set(0);
    SkeletonTintState tint;
    std::vector<float> scratch;
    SkeletonRenderOptions options;
    options.colour = 0x00FFFF;  // blue 0: the body's tint is (32, 32, 0)
    options.tint = &tint;
    Skeleton_Render(posed, options, scratch);
    const std::vector<Rgba> pixels = Graphics_ReadTarget(target, TARGET, TARGET);
    Shader_Set(-1);
    // The body covers x 8..40, y 52..84 of the screen; the legs (x 20..28) hang below it, one drawn
    // before and one after it; the clear target is white.
    EXPECT_EQ(pixels[size_t(60) * TARGET + 24], (Rgba{32, 32, 0, 255}));
    EXPECT_EQ(pixels[size_t(100) * TARGET + 24], (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixels[size_t(100) * TARGET + 14], (Rgba{255, 255, 255, 255}));
    EXPECT_GE(tint.uniform, 0);
}

}  // namespace
