// The vertex batch on the null device: what reaches the device for each way of filling the batch.

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

#include "Files/Graphics_API/Graphics_BuiltinShaders.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/StateManager.h"

using platform::gpu::CallKind;
using platform::gpu::MapMode;

namespace {

struct BatchCase {
    const char* name;
    std::function<void(TextureObject* first, TextureObject* second)> fill;
    std::vector<int64_t> draws;  // vertex counts of the draws, in order
    std::function<void(platform::gpu::NullDevice&)> check;
};

// Writes first + the vertex's index into its first float, so the order of the drawn vertices can be read
// back.
void Fill(int primitive, TextureObject* texture, int format, int count, float first = 0)
{
    auto* vertices = static_cast<uint8_t*>(Graphics::AllocVertices(primitive, texture, format, count));
    ASSERT_NE(vertices, nullptr);
    for (int vertex = 0; vertex < count; ++vertex) {
        const float index = first + static_cast<float>(vertex);
        std::memcpy(vertices + static_cast<size_t>(vertex) * format, &index, sizeof(index));
    }
}

std::vector<float> FirstFloats(const std::vector<uint8_t>& bytes, int stride)
{
    std::vector<float> values;
    for (size_t at = 0; at + stride <= bytes.size(); at += stride) {
        float value;
        std::memcpy(&value, &bytes[at], sizeof(value));
        values.push_back(value);
    }
    return values;
}

TEST_F(NullGraphicsTest, WhatEachWayOfFillingTheBatchDraws)
{
    const BatchCase cases[] = {
        {"two triangle lists with one texture",
            [](TextureObject* a, TextureObject*) {
                Fill(PRIMITIVE_TRIANGLE_LIST, a, VERTEX_FORMAT_TEXTURED, 4);
                Fill(PRIMITIVE_TRIANGLE_LIST, a, VERTEX_FORMAT_TEXTURED, 4);
            },
            {8}, nullptr},
        {"a texture change between them",
            [](TextureObject* a, TextureObject* b) {
                Fill(PRIMITIVE_TRIANGLE_LIST, a, VERTEX_FORMAT_TEXTURED, 4);
                Fill(PRIMITIVE_TRIANGLE_LIST, b, VERTEX_FORMAT_TEXTURED, 4);
            },
            {4, 4}, nullptr},
        {"a fan of five",
            [](TextureObject*, TextureObject*) { Fill(PRIMITIVE_TRIANGLE_FAN, nullptr, VERTEX_FORMAT_COLOURED, 5); },
            {9},
            [](platform::gpu::NullDevice& device) {
                EXPECT_EQ(device.CallsOf(CallKind::Draw).at(0).values[0], PRIMITIVE_TRIANGLE_LIST);
                EXPECT_EQ(FirstFloats(device.CallsOf(CallKind::UnmapBuffer).at(0).bytes, VERTEX_FORMAT_COLOURED),
                    (std::vector<float>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
            }},
        {"fans and a list in a row with one texture",
            [](TextureObject* a, TextureObject*) {
                Fill(PRIMITIVE_TRIANGLE_FAN, a, VERTEX_FORMAT_TEXTURED, 5);
                Fill(PRIMITIVE_TRIANGLE_LIST, a, VERTEX_FORMAT_TEXTURED, 3, 10);
                Fill(PRIMITIVE_TRIANGLE_FAN, a, VERTEX_FORMAT_TEXTURED, 4, 20);
                Fill(PRIMITIVE_TRIANGLE_FAN, a, VERTEX_FORMAT_TEXTURED, 2, 30);
                Fill(PRIMITIVE_TRIANGLE_FAN, a, VERTEX_FORMAT_TEXTURED, 3, 40);
            },
            {21},
            [](platform::gpu::NullDevice& device) {
                // The triangles each would have drawn alone, in order; the fan of two draws none.
                EXPECT_EQ(FirstFloats(device.CallsOf(CallKind::UnmapBuffer).at(0).bytes, VERTEX_FORMAT_TEXTURED),
                    (std::vector<float>{0, 1, 2, 0, 2, 3, 0, 3, 4, 10, 11, 12, 20, 21, 22, 20, 22, 23, 40, 41, 42}));
            }},
        {"a fan that gives vertices back behind a list",
            [](TextureObject*, TextureObject*) {
                Fill(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_COLOURED, 3);
                Fill(PRIMITIVE_TRIANGLE_FAN, nullptr, VERTEX_FORMAT_COLOURED, 6, 10);
                Graphics::GiveBackVertices(2);
                Fill(PRIMITIVE_TRIANGLE_FAN, nullptr, VERTEX_FORMAT_COLOURED, 3, 20);
                Graphics::GiveBackVertices(5);
            },
            {9},
            [](platform::gpu::NullDevice& device) {
                EXPECT_EQ(FirstFloats(device.CallsOf(CallKind::UnmapBuffer).at(0).bytes, VERTEX_FORMAT_COLOURED),
                    (std::vector<float>{0, 1, 2, 10, 11, 12, 10, 12, 13}));
            }},
        {"fans with a texture, format or state change between them",
            [](TextureObject* a, TextureObject* b) {
                Fill(PRIMITIVE_TRIANGLE_FAN, a, VERTEX_FORMAT_TEXTURED, 4);
                Fill(PRIMITIVE_TRIANGLE_FAN, b, VERTEX_FORMAT_TEXTURED, 4);
                Fill(PRIMITIVE_TRIANGLE_FAN, b, VERTEX_FORMAT_COLOURED, 4);
                g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 0);
                Fill(PRIMITIVE_TRIANGLE_FAN, b, VERTEX_FORMAT_COLOURED, 4);
            },
            {6, 6, 6, 6}, nullptr},
        {"two equal line strips",
            [](TextureObject*, TextureObject*) {
                Fill(PRIMITIVE_LINE_STRIP, nullptr, VERTEX_FORMAT_COLOURED, 3);
                Fill(PRIMITIVE_LINE_STRIP, nullptr, VERTEX_FORMAT_COLOURED, 3);
            },
            {3, 3},
            [](platform::gpu::NullDevice& device) {
                // The first strip is held, and both draws come from one map: each starts at its own
                // vertex, and the vertex buffer is bound (at offset 0) at most once.
                const auto draws = device.CallsOf(CallKind::Draw), maps = device.CallsOf(CallKind::MapBuffer);
                ASSERT_EQ(maps.size(), 1u);
                EXPECT_EQ(maps[0].values[2], 6 * VERTEX_FORMAT_COLOURED);
                EXPECT_EQ(draws.at(0).values[2] * VERTEX_FORMAT_COLOURED, maps[0].values[1]);
                EXPECT_EQ(draws.at(1).values[2], draws.at(0).values[2] + 3);
                const auto binds = device.CallsOf(CallKind::SetVertexBuffer);
                EXPECT_LE(binds.size(), 1u);
                for (const platform::gpu::Call& bind : binds)
                    EXPECT_EQ(bind.values[1], 0);
            }},
        {"20,000 vertices at once",
            [](TextureObject*, TextureObject*) {
                Fill(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_TEXTURED, 20000);
                // The block only grows, and an earlier test of the program may have grown it further.
                const int capacity = Graphics_BatchStatistics().capacityBytes;
                EXPECT_GE(capacity, 524288);
                EXPECT_TRUE(std::has_single_bit(static_cast<unsigned>(capacity)));
            },
            {20000}, nullptr},
        {"a state change and an empty flush",
            [](TextureObject*, TextureObject*) {
                g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 0);
                Graphics::FlushBatch();
            },
            {},
            [](platform::gpu::NullDevice&) {
                EXPECT_EQ(g_RenderStateManager.AnyDirty(), 0u);
                EXPECT_EQ(g_StateBlock.blendEnable, 0);
            }},
        {"blending off and on again between two lists",
            [](TextureObject* a, TextureObject*) {
                Fill(PRIMITIVE_TRIANGLE_LIST, a, VERTEX_FORMAT_TEXTURED, 4);
                g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 0);
                g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 1);
                EXPECT_EQ(g_RenderStateManager.RenderDirtyMask(), 0u);
                Fill(PRIMITIVE_TRIANGLE_LIST, a, VERTEX_FORMAT_TEXTURED, 4);
            },
            {8}, nullptr},
    };
    TextureObject* first = Graphics::CreateTexture(2, 2, 0, 0, SURFACE_FORMAT_RGBA8);
    TextureObject* second = Graphics::CreateTexture(2, 2, 0, 0, SURFACE_FORMAT_RGBA8);
    for (const BatchCase& test : cases) {
        SCOPED_TRACE(test.name);
        device->ClearCalls();
        test.fill(first, second);
        Graphics::FlushBatch();
        EXPECT_EQ(DrawCounts(), test.draws);
        if (test.check)
            test.check(*device);
        g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 1);
        Graphics::FlushBatch();
    }
    Graphics::FreeTexture(first);
    Graphics::FreeTexture(second);
}

// Batches that follow each other, each ended by the next allocation: every draw has the kind, the
// vertices and the texture of its own batch, not of the one that ended it. Those of one format, ended
// by a texture or primitive alone, are held and mapped together.
TEST_F(NullGraphicsTest, EachDrawHasItsOwnBatchsKindVerticesAndTexture)
{
    struct Request {
        int primitive;
        int texture;  // 0 or 1
        int format;
        int count;
    };
    const Request requests[] = {{PRIMITIVE_TRIANGLE_FAN, 0, VERTEX_FORMAT_TEXTURED, 5},
        {PRIMITIVE_LINE_STRIP, 0, VERTEX_FORMAT_TEXTURED, 3}, {PRIMITIVE_POINT_LIST, 1, VERTEX_FORMAT_TEXTURED, 4},
        {PRIMITIVE_TRIANGLE_LIST, 1, VERTEX_FORMAT_COLOURED, 3},
        {PRIMITIVE_TRIANGLE_LIST, 1, VERTEX_FORMAT_COLOURED, 3}, {PRIMITIVE_LINE_STRIP, 0, VERTEX_FORMAT_COLOURED, 3},
        {PRIMITIVE_TRIANGLE_FAN, 1, VERTEX_FORMAT_COLOURED, 4}, {PRIMITIVE_POINT_LIST, 0, VERTEX_FORMAT_TEXTURED, 2}};
    struct Expected {
        int64_t topology;
        int texture;
        std::vector<float> firsts;
    };
    // Request i writes 100 i + its vertex index; the two lists in a row merge. A coloured batch still
    // breaks on its texture, but draws with the white default (2) in stage 0.
    const std::vector<Expected> expected = {{PRIMITIVE_TRIANGLE_LIST, 0, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {PRIMITIVE_LINE_STRIP, 0, {100, 101, 102}}, {PRIMITIVE_POINT_LIST, 1, {200, 201, 202, 203}},
        {PRIMITIVE_TRIANGLE_LIST, 2, {300, 301, 302, 400, 401, 402}}, {PRIMITIVE_LINE_STRIP, 2, {500, 501, 502}},
        {PRIMITIVE_TRIANGLE_LIST, 2, {600, 601, 602, 600, 602, 603}}, {PRIMITIVE_POINT_LIST, 0, {700, 701}}};
    TextureObject* textures[2] = {Graphics::CreateTexture(2, 2, 0, 0, SURFACE_FORMAT_RGBA8),
        Graphics::CreateTexture(2, 2, 0, 0, SURFACE_FORMAT_RGBA8)};
    for (size_t at = 0; at < std::size(requests); ++at) {
        const Request& request = requests[at];
        Fill(request.primitive, textures[request.texture], request.format, request.count, 100.0f * at);
    }
    Graphics::FlushBatch();
    // The calls replayed: the stage-0 texture and the draw's own part of the last unmapped bytes.
    std::vector<Expected> drawn;
    uint32_t stageZero = 0;
    const std::vector<uint8_t>* unmapped = nullptr;
    int64_t mappedAt = 0;
    int stride = 0;
    int maps = 0;
    for (const platform::gpu::Call& call : device->Calls()) {
        if (call.kind == CallKind::SetTexture && call.values[0] == 0)
            stageZero = call.handle;
        if (call.kind == CallKind::SetVertexBuffer)
            stride = static_cast<int>(call.values[0]);
        if (call.kind == CallKind::MapBuffer) {
            mappedAt = call.values[1];
            ++maps;
        }
        if (call.kind == CallKind::UnmapBuffer)
            unmapped = &call.bytes;
        if (call.kind != CallKind::Draw)
            continue;
        ASSERT_NE(unmapped, nullptr);
        const int64_t from = call.values[2] * stride - mappedAt, to = from + call.values[1] * stride;
        ASSERT_TRUE(from >= 0 && to <= static_cast<int64_t>(unmapped->size())) << "draw " << drawn.size();
        const std::vector<uint8_t> own(unmapped->begin() + from, unmapped->begin() + to);
        const TextureObject* const candidates[] = {textures[0], textures[1], Graphics::DefaultTexture()};
        const auto* const bound = std::find_if(std::begin(candidates), std::end(candidates),
            [&](const TextureObject* texture) { return texture->device->texture.value == stageZero; });
        ASSERT_NE(bound, std::end(candidates)) << "draw " << drawn.size();
        const int texture = static_cast<int>(bound - std::begin(candidates));
        drawn.push_back({call.values[0], texture, FirstFloats(own, stride)});
    }
    // One map for each run of one format: textured, coloured, textured.
    EXPECT_EQ(maps, 3);
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t at = 0; at < expected.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(drawn[at].topology, expected[at].topology);
        EXPECT_EQ(drawn[at].texture, expected[at].texture);
        EXPECT_EQ(drawn[at].firsts, expected[at].firsts);
    }
    for (TextureObject* texture : textures)
        Graphics::FreeTexture(texture);
}

// A held batch is drawn as it would have been drawn when it ended: before a state change that came
// after it, and with the default texture once its own texture has gone.
TEST_F(NullGraphicsTest, AHeldBatchDrawsWhatItWouldHaveDrawnWhenItEnded)
{
    TextureObject* gone = Graphics::CreateTexture(2, 2, 0, 0, SURFACE_FORMAT_RGBA8);
    TextureObject* kept = Graphics::CreateTexture(2, 2, 0, 0, SURFACE_FORMAT_RGBA8);
    // Stage 0 shows another texture than the default when the calls begin.
    Fill(PRIMITIVE_TRIANGLE_LIST, kept, VERTEX_FORMAT_TEXTURED, 3);
    Graphics::FlushBatch();
    device->ClearCalls();
    Fill(PRIMITIVE_TRIANGLE_LIST, gone, VERTEX_FORMAT_TEXTURED, 3);
    Fill(PRIMITIVE_TRIANGLE_LIST, kept, VERTEX_FORMAT_TEXTURED, 3, 10);
    Graphics::FreeTexture(gone);
    g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 0);
    Fill(PRIMITIVE_TRIANGLE_LIST, kept, VERTEX_FORMAT_TEXTURED, 3, 20);
    Graphics::FlushBatch();
    EXPECT_EQ(DrawCounts(), (std::vector<int64_t>{3, 3, 3}));
    std::vector<uint32_t> stageZeroAtDraws;
    std::vector<bool> blendSetBeforeDraws;
    uint32_t stageZero = 0;
    bool blendSet = false;
    for (const platform::gpu::Call& call : device->Calls()) {
        if (call.kind == CallKind::SetTexture && call.values[0] == 0)
            stageZero = call.handle;
        blendSet = blendSet || call.kind == CallKind::SetBlendState;
        if (call.kind == CallKind::Draw) {
            stageZeroAtDraws.push_back(stageZero);
            blendSetBeforeDraws.push_back(blendSet);
        }
    }
    const uint32_t defaultTexture = Graphics::DefaultTexture()->device->texture.value;
    EXPECT_EQ(stageZeroAtDraws,
        (std::vector<uint32_t>{defaultTexture, kept->device->texture.value, kept->device->texture.value}));
    EXPECT_EQ(blendSetBeforeDraws, (std::vector<bool>{false, false, true}));
    g_RenderStateManager.SetRenderState(RS_BLENDENABLE, 1);
    Graphics::FlushBatch();
    Graphics::FreeTexture(kept);
}

// Filled and outlined rectangles by turns, as a frame of draw_rectangle calls makes them: a fan grows
// into its triangles when the strip after it starts, and what is left of the block is measured after
// that, so no request is given vertices past the block's end (the sanitizer build sees every write).
TEST_F(NullGraphicsTest, AFanTurnedIntoTrianglesLeavesRoomForTheRequestAfterIt)
{
    constexpr int RECTANGLES = 4000;
    for (int rectangle = 0; rectangle < RECTANGLES; ++rectangle) {
        if (rectangle % 2 == 0) {
            Fill(PRIMITIVE_TRIANGLE_FAN, nullptr, VERTEX_FORMAT_TEXTURED, 5);
        } else {
            Fill(PRIMITIVE_LINE_STRIP, nullptr, VERTEX_FORMAT_TEXTURED, 5);
            Fill(PRIMITIVE_POINT_LIST, nullptr, VERTEX_FORMAT_TEXTURED, 4);
        }
    }
    Graphics::FlushBatch();
    const std::vector<int64_t> counts = DrawCounts();
    int64_t drawn = 0;
    for (const int64_t count : counts)
        drawn += count;
    EXPECT_EQ(drawn, int64_t{RECTANGLES / 2} * (9 + 5 + 4)) << "a fan's three triangles, a strip and its corners";
}

TEST_F(NullGraphicsTest, RingMembersAreDiscardedOnlyInALaterFrame)
{
    // Each batch fills most of a ring member, so the next one does not fit behind it.
    constexpr int VERTICES = 24000;
    TextureObject* texture = Graphics::CreateTexture(2, 2, 0, 0, SURFACE_FORMAT_RGBA8);
    Fill(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_TEXTURED, VERTICES);
    Fill(PRIMITIVE_TRIANGLE_LIST, texture, VERTEX_FORMAT_TEXTURED, VERTICES);
    Graphics::FlushBatch();
    const std::vector<platform::gpu::Call> firstFrame = device->Calls();
    device->ClearCalls();
    End_Frame(false);
    Start_Frame();
    Fill(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_TEXTURED, VERTICES);
    Graphics::FlushBatch();
    const std::vector<platform::gpu::Call> secondFrame = device->Calls();

    const int64_t discard = static_cast<int64_t>(MapMode::Discard);
    std::set<uint32_t> mappedInFirstFrame;
    for (const platform::gpu::Call& call : firstFrame) {
        if (call.kind != CallKind::MapBuffer)
            continue;
        EXPECT_FALSE(call.values[0] == discard && mappedInFirstFrame.contains(call.handle))
            << "a member the frame already wrote into is discarded";
        mappedInFirstFrame.insert(call.handle);
    }
    EXPECT_EQ(mappedInFirstFrame.size(), 2u) << "the second batch needs a member of its own";
    std::vector<std::pair<uint32_t, int64_t>> maps;
    for (const platform::gpu::Call& call : secondFrame) {
        EXPECT_NE(call.kind, CallKind::CreateBuffer) << "a member of the last frame is taken again";
        if (call.kind == CallKind::MapBuffer)
            maps.emplace_back(call.handle, call.values[0]);
    }
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_TRUE(mappedInFirstFrame.contains(maps[0].first));
    EXPECT_EQ(maps[0].second, discard);
    Graphics::FreeTexture(texture);
}

// A draw keeps the program of the draw before it only while its format and the states are the same.
TEST_F(NullGraphicsTest, EachDrawHasTheProgramItsFormatAndStatesChoose)
{
    struct Step {
        int state = -1;  // a render state set before the draw, -1 none
        int value = 0;
        int format;
    };
    const std::vector<Step> steps = {{.format = VERTEX_FORMAT_TEXTURED}, {.format = VERTEX_FORMAT_TEXTURED},
        {RS_ALPHATESTENABLE, 1, VERTEX_FORMAT_TEXTURED}, {.format = VERTEX_FORMAT_COLOURED},
        {RS_ALPHATESTENABLE, 0, VERTEX_FORMAT_TEXTURED}, {.format = VERTEX_FORMAT_LIT},
        {RS_LIGHTING, 0, VERTEX_FORMAT_LIT}, {RS_FOGENABLE, 1, VERTEX_FORMAT_LIT}, {RS_FOGENABLE, 0, VERTEX_FORMAT_LIT},
        {RS_LIGHTING, 1, VERTEX_FORMAT_LIT}};
    for (size_t at = 0; at < steps.size(); ++at) {
        SCOPED_TRACE(at);
        const Step& step = steps[at];
        if (step.state >= 0)
            g_RenderStateManager.SetRenderState(step.state, step.value);
        Fill(PRIMITIVE_TRIANGLE_LIST, nullptr, step.format, 3);
        Graphics::FlushBatch();
        BuiltinPipeline expected;
        ASSERT_TRUE(Builtin_Pipeline(step.format, g_StateBlock.lightingEnable != 0,
            g_StateBlock.alphaTestEnable != 0 || g_StateBlock.fogEnable != 0, &expected));
        EXPECT_EQ(device->Bound().program, expected.program);
        EXPECT_EQ(device->Bound().layout, expected.layout);
    }
}

// A built-in program is compiled when first drawn with, once; made again, the shaders let go of only
// the programs that were made.
TEST_F(NullGraphicsTest, BuiltInProgramsAreMadeWhenFirstAskedForAndOnce)
{
    using platform::gpu::CallKind;
    GR_Builtin_CreateShaders();
    device->ClearCalls();
    GR_Builtin_CreateShaders();
    EXPECT_TRUE(device->CallsOf(CallKind::CreateProgram).empty());
    EXPECT_TRUE(device->CallsOf(CallKind::DestroyProgram).empty());

    BuiltinPipeline first, again, coloured;
    ASSERT_TRUE(Builtin_Pipeline(VERTEX_FORMAT_TEXTURED, false, false, &first));
    ASSERT_TRUE(Builtin_Pipeline(VERTEX_FORMAT_TEXTURED, false, false, &again));
    EXPECT_EQ(again.program, first.program);
    ASSERT_TRUE(Builtin_Pipeline(VERTEX_FORMAT_COLOURED, false, true, &coloured));
    EXPECT_NE(coloured.program, first.program);
    EXPECT_EQ(device->CallsOf(CallKind::CreateProgram).size(), 2u);

    GR_Builtin_CreateShaders();
    EXPECT_EQ(device->CallsOf(CallKind::DestroyProgram).size(), 2u);
}

// The start clears the whole back buffer to transparent black with the device's own clear: nothing is
// drawn for it, so no program is made for it.
using GraphicsStartTest = GraphicsFixture<platform::NullWindowSystem>;
TEST_F(GraphicsStartTest, TheStartClearsTheBackBufferWithoutDrawing)
{
    const platform::gpu::NullDevice* device = system.LastDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->CallsOf(CallKind::Draw).empty());
    EXPECT_TRUE(device->CallsOf(CallKind::CreateProgram).empty());
    const std::vector<platform::gpu::Call> clears = device->CallsOf(CallKind::ClearColour);
    ASSERT_FALSE(clears.empty());
    EXPECT_EQ(clears.back().handle, 0u);
    EXPECT_EQ(clears.back().values, (std::vector<int64_t>{0, 0, 0, 0}));
}

TEST_F(NullGraphicsTest, AFailedMapSkipsTheDrawWithOneReport)
{
    device->FailNext(CallKind::MapBuffer);
    Fill(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_COLOURED, 3);
    Graphics::FlushBatch();
    EXPECT_TRUE(DrawCounts().empty());
    EXPECT_TRUE(Logged("Graphics::FlushBatch - the vertex buffer could not be mapped, batch skipped\n"));
    Fill(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_COLOURED, 3);
    Graphics::FlushBatch();
    EXPECT_EQ(DrawCounts(), std::vector<int64_t>{3});
}

TEST_F(NullGraphicsTest, AFormatWithoutABuiltInLayoutDrawsNothing)
{
    Fill(PRIMITIVE_TRIANGLE_LIST, nullptr, 20, 3);
    Graphics::FlushBatch();
    EXPECT_TRUE(DrawCounts().empty());
    EXPECT_TRUE(Logged("Invalid vertex format: 0x14\n"));
    EXPECT_TRUE(Logged("Draw failed due to invalid input layout\n"));
}

}  // namespace
