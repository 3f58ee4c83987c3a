// The frame-repeating device over the recording null device: a frame that repeats the last one reaches
// the inner device not at all, any other frame as a bare device would have received it, its buffer
// writes aside: those may be held, but each draw reads the bytes the bare device's draw reads.

#include "platform/gpu/frame_repeat_device.h"
#include "platform/null/null_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <tuple>
#include <utility>

namespace platform::gpu {
namespace {

constexpr int STRIDE = 16;  // position, then a colour

// A depth target the surface's draw has bound, never cleared: tested or not.
enum class Depth { None, Untested, Tested };

// What a frame may do otherwise than the plain one.
struct Variation {
    uint8_t shade = 1;         // a byte of the surface's vertices
    float tint = 1.0f;         // the constant buffer's first value
    bool clearSurface = true;  // false: drawn over as the last frame left it
    bool opaque = false;       // the surface's draw does not blend
    Depth depth = Depth::None;
    bool showFirst = false;       // the surface is also copied onto the back buffer before its draw
    bool readSurface = false;     // read back between the two draws
    bool askStatus = false;       // the device's state asked between the two draws
    bool updateImage = false;     // the image is changed after the surface's draw read it
    bool destroyScratch = false;  // a texture made for this frame is drawn from and destroyed
    bool remakeStates = false;    // the blend state and the sampler are made anew, the old ones destroyed
    uint8_t spareByte = 1;        // the first of the spare buffer's two writes: its bytes
    int spareOffset = 0;          // and where it goes
    bool destroyUnused = false;   // a texture made for this frame is destroyed unused
    // The surface's triangle drawn again reading the surface itself, with nothing but the texture bound anew.
    bool sampleSurface = false;
    // The first vertex of a triangle of the ring drawn again as it lies, the spare buffer as its vertex
    // constants, after the surface's draw; and whether the ring is written over there after it.
    int redrawn = -1;
    bool overwriteRedrawn = false;
};

// The objects of a frame like the runtime's: an application surface cleared and drawn into through a
// vertex ring that moves on at every draw, then copied onto the back buffer (not cleared: what it holds
// after a present is undefined). The state objects are made again whenever they may have changed. The
// constants are written again for the copy, and a spare buffer that no draw reads is written twice, the
// second write over the first: each write changes what the buffer held, the frame as a whole nothing.
struct Scene {
    explicit Scene(Device& on) : device(on)
    {
        device.CreateTexture({.width = 8, .height = 8, .bindings = BindShaderResource | BindRenderTarget}, &surface);
        device.CreateTexture({.width = 2, .height = 2}, &image);
        device.CreateBuffer({4096, BufferUsage::Dynamic, BufferBinding::Vertex}, &ring);
        device.CreateBuffer({16, BufferUsage::Default, BufferBinding::Constant}, &constants);
        device.CreateBuffer({16, BufferUsage::Default, BufferBinding::Constant}, &spare);
        const InputElement elements[] = {{0, ElementFormat::Float3, 0}, {1, ElementFormat::Unorm8x4, 12}};
        device.CreateInputLayout(elements, &layout);
        std::string error;
        device.CreateProgram({"vertex", "pixel"}, &program, &error);
        device.CreateTexture(
            {.width = 8, .height = 8, .format = TextureFormat::Depth24Stencil8, .bindings = BindDepthStencil}, &depth);
        device.CreateBlendState({}, &opaque);
        device.CreateDepthStencilState({.depthEnable = false}, &depthOff);
        device.CreateDepthStencilState({}, &depthOn);
    }

    void Frame(const Variation& variation = {})
    {
        if (variation.showFirst)
            ShowSurface();
        const TextureId surfaceTarget[] = {surface};
        device.SetRenderTargets(surfaceTarget, variation.depth == Depth::None ? TextureId{} : depth);
        if (variation.depth != Depth::None)
            device.SetDepthStencilState(variation.depth == Depth::Tested ? depthOn : depthOff, 0);
        device.SetViewport({0, 0, 8, 8});
        if (variation.clearSurface) {
            const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
            device.ClearColour(surface, grey);
        }
        const float tint[4] = {variation.tint, 1, 1, 1};
        device.UpdateBuffer(constants, 0, sizeof(tint), tint);
        device.SetConstantBuffer(ShaderStage::Pixel, 0, constants);
        device.SetProgram(program);
        device.SetInputLayout(layout);
        if (variation.remakeStates || !blend) {
            device.DestroyBlendState(blend);
            device.DestroySampler(sampler);
            device.CreateBlendState({.enable = true, .sourceColour = 5, .destinationColour = 6}, &blend);
            device.CreateSampler({.magnification = Filter::Point}, &sampler);
        }
        device.SetBlendState(variation.opaque ? opaque : blend);
        device.SetSampler(0, sampler);
        TextureId scratch;
        if (variation.destroyScratch) {
            device.CreateTexture({.width = 1, .height = 1}, &scratch);
            device.SetTexture(0, scratch);
        } else {
            device.SetTexture(0, image);
        }
        DrawTriangle(variation.shade);
        if (variation.sampleSurface) {
            device.SetTexture(0, surface);
            device.Draw(Topology::TriangleList, 3, ringUsed / STRIDE - 3);
        }
        device.SetBlendState(blend);
        if (variation.redrawn >= 0)
            DrawAgain(variation.redrawn, variation.overwriteRedrawn);
        if (variation.destroyScratch)
            device.DestroyTexture(scratch);
        if (variation.readSurface) {
            uint8_t pixels[8 * 8 * 4];
            device.ReadTexture(surface, {0, 0, 8, 8}, pixels, 8 * 4);
        }
        if (variation.askStatus)
            device.Status();
        if (variation.updateImage) {
            const uint8_t texels[2 * 2 * 4] = {9};
            device.UpdateTexture(image, 0, {0, 0, 2, 2}, texels, 8);
        }
        const uint8_t spareBytes[4] = {variation.spareByte, variation.spareByte, variation.spareByte, 0};
        device.UpdateBuffer(spare, variation.spareOffset, sizeof(spareBytes), spareBytes);
        const uint8_t spareOver[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        device.UpdateBuffer(spare, 0, sizeof(spareOver), spareOver);
        if (variation.destroyUnused) {
            TextureId unused;
            device.CreateTexture({.width = 1, .height = 1}, &unused);
            device.DestroyTexture(unused);
        }
        ShowSurface();
        device.Present(0);
    }

    void ShowSurface()
    {
        const TextureId backBuffer[] = {TextureId{}};
        device.SetRenderTargets(backBuffer, {});
        const float copyTint[4] = {0.5f, 1, 1, 1};
        device.UpdateBuffer(constants, 0, sizeof(copyTint), copyTint);
        device.SetTexture(0, surface);
        DrawTriangle(7);
        device.SetTexture(0, {});
    }

    void DrawTriangle(uint8_t shade)
    {
        const int bytes = 3 * STRIDE;
        if (ringUsed + bytes > 4096)
            ringUsed = 0;
        auto* vertices = static_cast<uint8_t*>(
            device.MapBuffer(ring, ringUsed == 0 ? MapMode::Discard : MapMode::NoOverwrite, ringUsed, bytes));
        ASSERT_NE(vertices, nullptr);
        std::memset(vertices, shade, bytes);
        device.UnmapBuffer(ring);
        device.SetVertexBuffer(ring, STRIDE, 0);
        device.Draw(Topology::TriangleList, 3, ringUsed / STRIDE);
        ringUsed += bytes;
    }

    void DrawAgain(int first, bool overwrite)
    {
        device.SetConstantBuffer(ShaderStage::Vertex, 0, spare);
        device.SetVertexBuffer(ring, STRIDE, 0);
        device.Draw(Topology::TriangleList, 3, first);
        device.SetConstantBuffer(ShaderStage::Vertex, 0, {});
        if (!overwrite)
            return;
        void* vertices = device.MapBuffer(ring, MapMode::NoOverwrite, first * STRIDE, 3 * STRIDE);
        ASSERT_NE(vertices, nullptr);
        std::memset(vertices, 0x77, 3 * STRIDE);
        device.UnmapBuffer(ring);
    }

    Device& device;
    TextureId surface;
    TextureId image;
    BufferId ring;
    BufferId constants;
    BufferId spare;
    InputLayoutId layout;
    ProgramId program;
    BlendStateId blend;
    SamplerId sampler;
    TextureId depth;
    BlendStateId opaque;
    DepthStencilStateId depthOff;
    DepthStencilStateId depthOn;
    int ringUsed = 0;
};

// Two objects as the devices describe them: state objects and samplers are shared behind the
// decorated device, so their handles differ from a bare device's.
template <typename Description>
bool SameObject(const Description* a, const Description* b)
{
    return a == nullptr ? b == nullptr : b != nullptr && *a == *b;
}

bool SameCall(const NullDevice& aDevice, const Call& a, const NullDevice& bDevice, const Call& b)
{
    if (a.kind != b.kind || a.values != b.values || a.bytes != b.bytes)
        return false;
    switch (a.kind) {
    case CallKind::SetBlendState:
        return SameObject(aDevice.Blend({a.handle}), bDevice.Blend({b.handle}));
    case CallKind::SetDepthStencilState:
        return SameObject(aDevice.DepthStencil({a.handle}), bDevice.DepthStencil({b.handle}));
    case CallKind::SetRasterizerState:
        return SameObject(aDevice.Rasterizer({a.handle}), bDevice.Rasterizer({b.handle}));
    case CallKind::SetSampler:
        return SameObject(aDevice.Sampler({a.handle}), bDevice.Sampler({b.handle}));
    default:
        return a.handle == b.handle;
    }
}

// Creations, and destructions of the shared objects.
bool MakesOrDestroysSharedObjects(CallKind kind)
{
    switch (kind) {
    case CallKind::DestroyState:
    case CallKind::CreateTexture:
    case CallKind::CreateBuffer:
    case CallKind::CreateProgram:
    case CallKind::CreateInputLayout:
    case CallKind::CreateBlendState:
    case CallKind::CreateDepthStencilState:
    case CallKind::CreateRasterizerState:
    case CallKind::CreateSampler:
        return true;
    default:
        return false;
    }
}

bool Draws(CallKind kind)
{
    return kind == CallKind::Draw || kind == CallKind::ClearColour || kind == CallKind::ClearDepthStencil
        || kind == CallKind::UpdateTexture || kind == CallKind::ResolveTexture || kind == CallKind::Present;
}

bool SameBindings(const NullDevice& aDevice, const NullDevice& bDevice)
{
    const NullDevice::Bindings& a = aDevice.Bound();
    const NullDevice::Bindings& b = bDevice.Bound();
    for (int slot = 0; slot < TEXTURE_SLOTS; ++slot)
        if (!SameObject(aDevice.Sampler(a.samplers[slot]), bDevice.Sampler(b.samplers[slot])))
            return false;
    return SameObject(aDevice.Blend(a.blend), bDevice.Blend(b.blend))
        && SameObject(aDevice.DepthStencil(a.depthStencil), bDevice.DepthStencil(b.depthStencil))
        && a.stencilReference == b.stencilReference
        && SameObject(aDevice.Rasterizer(a.rasterizer), bDevice.Rasterizer(b.rasterizer))
        && std::ranges::equal(a.textures, b.textures) && std::ranges::equal(a.vertexConstants, b.vertexConstants)
        && std::ranges::equal(a.pixelConstants, b.pixelConstants) && a.program == b.program && a.layout == b.layout
        && a.viewport == b.viewport && a.scissor == b.scissor;
}

bool WritesBuffer(CallKind kind)
{
    return kind == CallKind::UpdateBuffer || kind == CallKind::MapBuffer || kind == CallKind::UnmapBuffer;
}

std::vector<Call> Uses(const std::vector<Call>& calls)
{
    std::vector<Call> uses;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(uses),
        [](const Call& call) { return !MakesOrDestroysSharedObjects(call.kind) && !WritesBuffer(call.kind); });
    return uses;
}

using BufferContents = std::map<uint32_t, std::vector<uint8_t>>;

BufferContents Contents(const NullDevice& device, const Scene& scene)
{
    BufferContents contents;
    for (const BufferId buffer : {scene.ring, scene.constants, scene.spare})
        contents[buffer.value] = *device.BufferBytes(buffer);
    return contents;
}

// What each draw of the calls reads, from the buffers as they were before them: the range of the
// vertex buffer it draws and each constant buffer bound, whole.
std::vector<std::vector<uint8_t>> DrawReads(const std::vector<Call>& calls, BufferContents buffers)
{
    std::vector<std::vector<uint8_t>> reads;
    std::map<uint32_t, int64_t> mapped;
    std::map<std::pair<int64_t, int64_t>, uint32_t> constants;
    uint32_t vertices = 0;
    int64_t stride = 0;
    int64_t offset = 0;
    const auto write = [&](uint32_t buffer, int64_t at, const std::vector<uint8_t>& bytes) {
        std::copy(bytes.begin(), bytes.end(), buffers.at(buffer).begin() + at);
    };
    for (const Call& call : calls) {
        switch (call.kind) {
        case CallKind::UpdateBuffer:
            write(call.handle, call.values[0], call.bytes);
            break;
        case CallKind::MapBuffer:
            mapped[call.handle] = call.values[1];
            break;
        case CallKind::UnmapBuffer:
            write(call.handle, mapped.at(call.handle), call.bytes);
            break;
        case CallKind::SetVertexBuffer:
            std::tie(vertices, stride, offset) = std::tuple(call.handle, call.values[0], call.values[1]);
            break;
        case CallKind::SetConstantBuffer:
            constants[{call.values[0], call.values[1]}] = call.handle;
            break;
        case CallKind::Draw: {
            const auto first = buffers.at(vertices).begin() + offset + call.values[2] * stride;
            reads.emplace_back(first, first + call.values[1] * stride);
            for (const auto& [slot, buffer] : constants)
                if (buffer != 0)
                    reads.push_back(buffers.at(buffer));
            break;
        }
        default:
            break;
        }
    }
    return reads;
}

// The same frames go to the decorated device and to a bare one, whose calls tell what a drawn frame
// must send.
class FrameRepeatDeviceTest : public ::testing::Test {
protected:
    std::unique_ptr<FrameRepeatDevice> Decorated()
    {
        auto made = std::make_unique<NullDevice>(Driver::Hardware);
        inner = made.get();
        return std::make_unique<FrameRepeatDevice>(
            std::move(made), [this] { return std::exchange(pictureLost, false); });
    }

    enum class Outcome { Drawn, Repeated };

    Outcome Frame(const Variation& variation = {})
    {
        inner->ClearCalls();
        bare.ClearCalls();
        const BufferContents held = Contents(*inner, scene);
        const BufferContents bareHeld = Contents(bare, bareScene);
        scene.Frame(variation);
        bareScene.Frame(variation);
        // Whatever the frame, the device is left bound as a bare one is.
        EXPECT_TRUE(SameBindings(*inner, bare));
        if (inner->CallsOf(CallKind::Present).empty()) {
            for (const Call& call : inner->Calls())
                EXPECT_TRUE(!Draws(call.kind)) << "a repeated frame sent call " << static_cast<int>(call.kind);
            return Outcome::Repeated;
        }
        // Creations reach the device at once, ahead of the recorded calls.
        const std::vector<Call> sent = Uses(inner->Calls());
        const std::vector<Call> expected = Uses(bare.Calls());
        EXPECT_EQ(sent.size(), expected.size());
        for (size_t index = 0; index < std::min(sent.size(), expected.size()); ++index)
            EXPECT_TRUE(SameCall(*inner, sent[index], bare, expected[index])) << "call " << index;
        EXPECT_EQ(DrawReads(inner->Calls(), held), DrawReads(bare.Calls(), bareHeld));
        return Outcome::Drawn;
    }

    NullDevice* inner = nullptr;
    bool pictureLost = false;
    std::unique_ptr<FrameRepeatDevice> device = Decorated();
    Scene scene{*device};
    NullDevice bare{Driver::Hardware};
    Scene bareScene{bare};
};

TEST_F(FrameRepeatDeviceTest, AFrameThatRepeatsTheLastIsNotDrawn)
{
    EXPECT_EQ(Frame(), Outcome::Drawn);
    EXPECT_EQ(Frame(), Outcome::Repeated);
    EXPECT_EQ(Frame(), Outcome::Repeated);
    EXPECT_EQ(Frame({.shade = 2}), Outcome::Drawn);
}

TEST_F(FrameRepeatDeviceTest, AFrameWrittenToTheSamePlacesSendsNothing)
{
    // The ring starts over: the repeat changes no byte and no binding, so no call at all is sent.
    EXPECT_EQ(Frame(), Outcome::Drawn);
    scene.ringUsed = bareScene.ringUsed = 0;
    EXPECT_EQ(Frame(), Outcome::Repeated);
    EXPECT_TRUE(inner->Calls().empty());
}

// A left-out frame's buffer writes are held, whether they change a buffer a draw reads (the ring), one
// no draw reads (the spare buffer) or none, and whatever else it sends.
TEST_F(FrameRepeatDeviceTest, ALeftOutFrameSendsNoBufferWrites)
{
    struct Case {
        const char* name;
        Variation variation;
    };
    const Case cases[] = {
        {"the writes of the frame before", {}},
        {"a changed byte no draw reads", {.spareByte = 2}},
        {"a destruction in the frame", {.destroyUnused = true}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Frame();
        ASSERT_EQ(Frame(test.variation), Outcome::Repeated);
        for (const CallKind kind : {CallKind::UpdateBuffer, CallKind::MapBuffer, CallKind::UnmapBuffer})
            EXPECT_TRUE(inner->CallsOf(kind).empty());
    }
}

// A drawn frame that reads what a left-out frame wrote (its vertices, drawn again as they lie, and the
// spare buffer as constants) draws it as a bare device does (Frame compares what each draw reads),
// though the frame writes those vertices over after the draw.
TEST_F(FrameRepeatDeviceTest, ADrawReadsWhatALeftOutFrameWrote)
{
    struct Case {
        const char* name;
        bool overwrite;
    };
    const Case cases[] = {{"left as they are", false}, {"written over after the draw", true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Frame();
        const int leftOut = scene.ringUsed / STRIDE;
        ASSERT_EQ(Frame({.spareByte = 2, .spareOffset = 12}), Outcome::Repeated);
        EXPECT_EQ(Frame({.redrawn = leftOut, .overwriteRedrawn = test.overwrite}), Outcome::Drawn);
        // Once sent, what was held is not sent again: the next frame drawn writes no more than a bare
        // device's does (less where its clip leaves out the draws that read a write).
        EXPECT_EQ(Frame({.tint = 0.5f, .redrawn = leftOut, .overwriteRedrawn = test.overwrite}), Outcome::Drawn);
        EXPECT_LE(inner->CallsOf(CallKind::UpdateBuffer).size(), bare.CallsOf(CallKind::UpdateBuffer).size());
    }
}

TEST_F(FrameRepeatDeviceTest, StatesMadeAgainAtEveryFrameShareOneObjectAndStillRepeat)
{
    EXPECT_EQ(Frame({.remakeStates = true}), Outcome::Drawn);
    const int live = inner->LiveObjects();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Frame({.remakeStates = true}), Outcome::Repeated);
        for (const CallKind kind : {CallKind::CreateBlendState, CallKind::CreateSampler, CallKind::DestroyState})
            EXPECT_TRUE(inner->CallsOf(kind).empty());
    }
    EXPECT_EQ(Frame({.shade = 5, .remakeStates = true}), Outcome::Drawn);
    EXPECT_EQ(inner->LiveObjects(), live);
    // Unused at a present, a shared object goes.
    device->DestroyBlendState(scene.blend);
    device->Present(0);
    EXPECT_EQ(inner->LiveObjects(), live - 1);
}

// The runtime lets go of a state when its blending changes and makes it again when it changes back,
// often in the next frame: the inner object outlasts a present that finds it unused in such a frame.
TEST_F(FrameRepeatDeviceTest, AStateLetGoInAFrameAndAskedForInTheNextIsMadeOnce)
{
    Frame();
    const int live = inner->LiveObjects();
    const auto frameAskingForAdditive = [&] {
        inner->ClearCalls();
        BlendStateId additive;
        ASSERT_EQ(device->CreateBlendState({.enable = true, .destinationColour = 2}, &additive), Result::Ok);
        device->SetBlendState(additive);
        device->DestroyBlendState(additive);
        device->SetBlendState(scene.blend);
        device->Present(0);
    };
    ASSERT_NO_FATAL_FAILURE(frameAskingForAdditive());
    EXPECT_EQ(inner->CallsOf(CallKind::CreateBlendState).size(), 1u);
    EXPECT_TRUE(inner->CallsOf(CallKind::DestroyState).empty());
    ASSERT_NO_FATAL_FAILURE(frameAskingForAdditive());
    EXPECT_TRUE(inner->CallsOf(CallKind::CreateBlendState).empty());
    EXPECT_EQ(inner->LiveObjects(), live + 1);
    // A frame that does not ask for it lets it go.
    inner->ClearCalls();
    device->Present(0);
    EXPECT_EQ(inner->CallsOf(CallKind::DestroyState).size(), 1u);
    EXPECT_EQ(inner->LiveObjects(), live);
}

TEST_F(FrameRepeatDeviceTest, FramesThatCannotRepeatAreDrawnAsABareDeviceDrawsThem)
{
    struct Case {
        const char* name;
        Variation variation;
        std::function<void()> before;  // done in the frame, before its calls
        bool repeatsItself;            // the varied frame, given twice, is left out the second time
    };
    const Case cases[] = {
        {"a vertex byte", {.shade = 3}, {}, true},
        {"a constant", {.tint = 0.25f}, {}, true},
        {"a target not cleared", {.clearSurface = false}, {}, false},
        // Drawn again, a draw that does not blend leaves the target as it was.
        {"a target not cleared, drawn without blending", {.clearSurface = false, .opaque = true}, {}, true},
        {"a depth target not cleared, bound untested", {.opaque = true, .depth = Depth::Untested}, {}, true},
        {"a depth target not cleared, tested", {.opaque = true, .depth = Depth::Tested}, {}, false},
        {"a target read before its draw without blending", {.clearSurface = false, .opaque = true, .showFirst = true},
            {}, false},
        {"a target read by a draw into it without blending",
            {.clearSurface = false, .opaque = true, .sampleSurface = true}, {}, false},
        {"a read-back", {.readSurface = true}, {}, false},
        {"a texture changed after it was read", {.updateImage = true}, {}, false},
        // Passed through, the upload goes to the inner device at once, not kept for the present.
        {"a texture changed after the device's state was asked", {.askStatus = true, .updateImage = true}, {},
            false},
        {"an object destroyed", {.destroyScratch = true}, {}, false},
        {"a resize", {},
            [this] {
                device->ResizeBackBuffer(320, 200);
                bare.ResizeBackBuffer(320, 200);
            },
            false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Frame();
        ASSERT_EQ(Frame(), Outcome::Repeated);
        if (test.before)
            test.before();
        EXPECT_EQ(Frame(test.variation), Outcome::Drawn);
        EXPECT_EQ(Frame(test.variation), test.repeatsItself ? Outcome::Repeated : Outcome::Drawn);
    }
}

TEST_F(FrameRepeatDeviceTest, AFrameDrawnThoughUnchangedDrawsOnlyTheBackBuffer)
{
    Frame();
    ASSERT_EQ(Frame(), Outcome::Repeated);
    pictureLost = true;
    inner->ClearCalls();
    scene.Frame();
    // The surface keeps the last frame's picture; the back buffer, undefined after a present, is drawn.
    EXPECT_EQ(inner->CallsOf(CallKind::Present).size(), 1u);
    EXPECT_TRUE(inner->CallsOf(CallKind::ClearColour).empty());
    EXPECT_EQ(inner->CallsOf(CallKind::Draw).size(), 1u);
}

TEST_F(FrameRepeatDeviceTest, ATargetMadeAgainAsTheOneLetGoTheFrameBeforeIsThatTexture)
{
    const TextureDescription target{.width = 4, .height = 4, .bindings = BindShaderResource | BindRenderTarget};
    TextureId first;
    ASSERT_EQ(device->CreateTexture(target, &first), Result::Ok);
    device->DestroyTexture(first);
    TextureId sameFrame;
    ASSERT_EQ(device->CreateTexture(target, &sameFrame), Result::Ok);
    EXPECT_NE(sameFrame, first);
    Frame();
    TextureId nextFrame;
    ASSERT_EQ(device->CreateTexture(target, &nextFrame), Result::Ok);
    EXPECT_EQ(nextFrame, first);
    EXPECT_TRUE(inner->CallsOf(CallKind::DestroyTexture).empty());
    // Let go and not made again: destroyed at the present after the next.
    device->DestroyTexture(nextFrame);
    Frame();
    EXPECT_TRUE(inner->CallsOf(CallKind::DestroyTexture).empty());
    Frame();
    ASSERT_EQ(inner->CallsOf(CallKind::DestroyTexture).size(), 1u);
    EXPECT_EQ(inner->CallsOf(CallKind::DestroyTexture)[0].handle, first.value);
}

TEST_F(FrameRepeatDeviceTest, TheFrameAfterAPassThroughIsDrawn)
{
    Frame();
    Frame();
    EXPECT_EQ(Frame({.askStatus = true}), Outcome::Drawn);
    EXPECT_EQ(Frame(), Outcome::Drawn);
    EXPECT_EQ(Frame(), Outcome::Repeated);
}

// A read draws what the frame recorded so far; the frame is still drawn by the rules, so the next one
// alike is left out.
TEST_F(FrameRepeatDeviceTest, AFrameThatReadsATargetIsDrawnAndTheNextOneAlikeRepeatsIt)
{
    Frame();
    Frame();
    EXPECT_EQ(Frame({.readSurface = true}), Outcome::Drawn);
    EXPECT_EQ(Frame({.readSurface = true}), Outcome::Drawn);
    EXPECT_EQ(Frame(), Outcome::Repeated);
}

TEST_F(FrameRepeatDeviceTest, ADestroyedObjectOutlivesTheRecordedCallsThatUseIt)
{
    Frame();
    inner->ClearCalls();
    TextureId scratch;
    device->CreateTexture({.width = 1, .height = 1}, &scratch);
    device->SetTexture(0, scratch);
    scene.DrawTriangle(4);
    device->DestroyTexture(scratch);
    EXPECT_NE(inner->Texture(scratch), nullptr);
    device->Present(0);
    EXPECT_EQ(inner->Texture(scratch), nullptr);
    const std::vector<Call>& calls = inner->Calls();
    const auto drawn = std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.kind == CallKind::Draw; });
    const auto destroyed
        = std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.kind == CallKind::DestroyTexture; });
    ASSERT_NE(destroyed, calls.end());
    EXPECT_LT(drawn, destroyed);
}

TEST_F(FrameRepeatDeviceTest, NoOverwriteMapsKeepTheBytesWrittenBefore)
{
    const BufferId ring = scene.ring;
    auto* first = static_cast<uint8_t*>(device->MapBuffer(ring, MapMode::Discard, 0, 32));
    ASSERT_NE(first, nullptr);
    std::memset(first, 0xAB, 32);
    device->UnmapBuffer(ring);
    device->Present(0);
    auto* second = static_cast<uint8_t*>(device->MapBuffer(ring, MapMode::NoOverwrite, 16, 32));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second[0], 0xAB);
    EXPECT_EQ(second[15], 0xAB);
    std::memset(second + 16, 0x5A, 16);
    device->UnmapBuffer(ring);
    // Drawn from, or the frame would be left out with its write held.
    device->SetVertexBuffer(ring, STRIDE, 0);
    device->Draw(Topology::TriangleList, 3, 0);
    device->Present(0);
    const std::vector<uint8_t>& bytes = *inner->BufferBytes(ring);
    EXPECT_EQ(bytes[31], 0xAB);
    EXPECT_EQ(bytes[32], 0x5A);
    EXPECT_EQ(bytes[47], 0x5A);
    EXPECT_EQ(device->MapBuffer(ring, MapMode::NoOverwrite, 4090, 16), nullptr);
}

// An upload that overwrites the whole of the last one to its texture before any call used the texture
// is sent in its place; one over another box, or after a draw, is sent as well.
TEST_F(FrameRepeatDeviceTest, AnUploadOverwrittenBeforeAnyUseIsSentOnce)
{
    struct Case {
        const char* name;
        Box secondBox;
        bool drawBetween;
        size_t uploadsSent;
        const uint8_t* firstBytesSent;
    };
    const uint8_t first[2 * 2 * 4] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const uint8_t second[2 * 2 * 4] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    const Case cases[] = {
        {"the same box", {0, 0, 2, 2}, false, 1, second},
        {"another box", {0, 0, 1, 1}, false, 2, first},
        {"a draw between", {0, 0, 2, 2}, true, 2, first},
    };
    for (const Case& c : cases) {
        inner->ClearCalls();
        device->UpdateTexture(scene.image, 0, {0, 0, 2, 2}, first, 8);
        if (c.drawBetween)
            scene.DrawTriangle(3);
        device->UpdateTexture(scene.image, 0, c.secondBox, second, 8);
        device->Present(0);
        const std::vector<Call> uploads = inner->CallsOf(CallKind::UpdateTexture);
        ASSERT_EQ(uploads.size(), c.uploadsSent) << c.name;
        EXPECT_EQ(uploads[0].bytes, std::vector<uint8_t>(c.firstBytesSent, c.firstBytesSent + sizeof(first))) << c.name;
    }
}

}  // namespace
}  // namespace platform::gpu
