// Skeletal animation: the pose update of 200 skeleton instances of 30 bones each (goal 2 ms a frame),
// and drawing them on OpenGL (llvmpipe on SDL's offscreen driver) beside the same triangles sent as
// one raw vertex buffer (goal within 1.5x).

#include <SDL_hints.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/Skeleton_Json.h"
#include "Files/Animation/Skeleton_Render.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "GraphicsSetUp.h"
#include "platform/sdl/sdl_window_system.h"

namespace {

constexpr int INSTANCES = 200;
constexpr int BONES = 30;

// A tree of 30 bones (each the child of the one half its index), each with a 12 x 6 region, and an
// animation that turns and moves every bone over a second.
std::string SkeletonText()
{
    std::string bones = R"({"name":"b0"})", slots, skin, timelines;
    for (int i = 1; i < BONES; ++i) {
        bones += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i / 2)
            + R"(","x":10,"rotation":)" + std::to_string(i * 7 % 40) + "}";
    }
    for (int i = 0; i < BONES; ++i) {
        const std::string n = std::to_string(i);
        slots += std::string(i > 0 ? "," : "") + R"({"name":"s)" + n + R"(","bone":"b)" + n + R"(","attachment":"r"})";
        skin += std::string(i > 0 ? "," : "") + R"("s)" + n + R"(":{"r":{"x":6,"width":12,"height":6}})";
        timelines += std::string(i > 0 ? "," : "") + R"("b)" + n
            + R"(":{"rotate":[{"time":0,"angle":0},{"time":0.5,"angle":20},{"time":1,"angle":0}],)"
            + R"("translate":[{"time":0,"x":0,"y":0},{"time":1,"x":2,"y":1}]})";
    }
    return R"({"bones":[)" + bones + R"(],"slots":[)" + slots + R"(],"skins":{"default":{)" + skin
        + R"(}},"animations":{"wave":{"bones":{)" + timelines + "}}}}";
}

// The sprite's data and the 200 instances on it, placed over the screen.
struct Crowd {
    CSkeletonSprite sprite;
    SkeletonPageTexture page;
    std::vector<std::unique_ptr<CSkeletonInstance>> instances;
    float frame = 0;

    explicit Crowd(int texture)
    {
        std::string error;
        page.texture = texture;
        sprite.atlas = skeleton::Atlas::Read("page.png\nsize: 128, 128\nr\n bounds: 0, 0, 12, 6\n",
            [this](skeleton::AtlasPage& atlasPage, std::string&) {
                atlasPage.rendererObject = &page;
                return true;
            },
            error);
        sprite.skeletonData = skeleton::ReadSkeletonJson(SkeletonText(), sprite.atlas.get(), error);
        for (int i = 0; i < INSTANCES && sprite.IsValid(); ++i)
            instances.push_back(std::make_unique<CSkeletonInstance>(&sprite));
    }

    void Pose()
    {
        frame += 1;
        for (size_t i = 0; i < instances.size(); ++i)
            instances[i]->Update(frame, static_cast<float>(i % 20) * 32 + 16, static_cast<float>(i / 20) * 48 + 24, 1,
                1, 0, nullptr, nullptr);
    }
};

void BM_SkeletonPoseUpdate(benchmark::State& state)
{
    Crowd crowd(-1);
    if (crowd.instances.size() != INSTANCES) {
        state.SkipWithError("the skeleton does not read");
        return;
    }
    for (auto _ : state)
        crowd.Pose();
    state.SetItemsProcessed(state.iterations() * INSTANCES);
}
BENCHMARK(BM_SkeletonPoseUpdate)->Unit(benchmark::kMicrosecond);

// Waits for the device to finish what it was given (a one-pixel read-back).
void Finish()
{
    uint32_t pixel = 0;
    GR_D3D_Device->ReadTexture({}, {0, 0, 1, 1}, &pixel, 4);
}

// The OpenGL device with a 128 x 128 page in the texture table and the crowd posed once.
struct DrawSetUp {
    bench::GraphicsSetUp<platform::sdl::SdlWindowSystem> graphics;
    int texture = -1;
    std::unique_ptr<Crowd> crowd;

    DrawSetUp()
    {
        std::vector<uint32_t> pixels(128 * 128, 0xFF8040C0u);
        texture = GR_Texture_Create_From_Data(128, 128, pixels.data(), static_cast<int>(pixels.size() * 4));
        crowd = std::make_unique<Crowd>(texture);
        crowd->Pose();
    }
    ~DrawSetUp()
    {
        crowd.reset();
        GR_Texture_Free(texture);
    }
    bool Ready() const { return graphics.Ready() && texture >= 0 && crowd->instances.size() == INSTANCES; }
};

void BM_SkeletonDrawOpenGl(benchmark::State& state)
{
    DrawSetUp setUp;
    if (!setUp.Ready()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    for (auto _ : state) {
        for (const auto& instance : setUp.crowd->instances)
            Skeleton_Render(*instance->skeleton, {}, instance->scratch);
        Graphics::FlushBatch();
        Graphics::EndFrameStatistics();
        Finish();
    }
    state.SetItemsProcessed(state.iterations() * INSTANCES * BONES * 2);
}
BENCHMARK(BM_SkeletonDrawOpenGl)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The baseline: the same triangles, computed once, sent with one buffer update and one draw.
void BM_SkeletonDrawRawBuffer(benchmark::State& state)
{
    DrawSetUp setUp;
    if (!setUp.Ready()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    // One drawn skeleton sets up the batch's pipeline, states and texture; its vertices are the pattern.
    for (const auto& instance : setUp.crowd->instances)
        Skeleton_Render(*instance->skeleton, {}, instance->scratch);
    std::vector<primitives::TexturedVertex> vertices;
    const TextureEntry* page = GR_Texture_Acquire(setUp.texture, false, false, false, true);
    for (const auto& instance : setUp.crowd->instances) {
        for (const skeleton::Slot& slot : instance->skeleton->slots) {
            const auto& region = static_cast<const skeleton::RegionAttachment&>(*slot.attachment);
            float corners[8];
            region.ComputeWorldVertices(*instance->skeleton, slot.data->bone, corners);
            for (int corner : {0, 1, 2, 2, 3, 0})
                vertices.push_back({region.uvs[corner * 2] * 128 * page->texelWidth,
                    region.uvs[corner * 2 + 1] * 128 * page->texelHeight, 0xFFFFFFFFu, corners[corner * 2],
                    corners[corner * 2 + 1], 0});
        }
    }
    Graphics::FlushBatch();
    const int bytes = static_cast<int>(vertices.size() * sizeof(primitives::TexturedVertex));
    platform::gpu::BufferId buffer;
    GR_D3D_Device->CreateBuffer(
        {bytes, platform::gpu::BufferUsage::Default, platform::gpu::BufferBinding::Vertex}, &buffer);
    GR_D3D_Device->SetVertexBuffer(buffer, sizeof(primitives::TexturedVertex), 0);
    for (auto _ : state) {
        GR_D3D_Device->UpdateBuffer(buffer, 0, bytes, vertices.data());
        GR_D3D_Device->Draw(platform::gpu::Topology::TriangleList, static_cast<int>(vertices.size()), 0);
        Finish();
    }
    GR_D3D_Device->DestroyBuffer(buffer);
    state.SetItemsProcessed(state.iterations() * INSTANCES * BONES * 2);
}
BENCHMARK(BM_SkeletonDrawRawBuffer)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
