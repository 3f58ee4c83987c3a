// The render-state manager, its stack, and the device state objects and constants made from it.

#include <bit>
#include <cstring>
#include <functional>

#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/StateManager.h"

namespace {

// The sinks are plain function pointers, so their lambdas cannot capture; the counts therefore
// live outside the fixture and are reset in SetUp.
int s_renderSent = 0;
int s_samplerSent = 0;

// Gives each test its own manager with counting sinks, so these tests send nothing to the device
// state block.
class RenderStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GraphicsTestConsoles() = &m_consoles;
        manager.SetSinks([](int, int) { ++s_renderSent; }, [](int, int, int) { ++s_samplerSent; });
        // A new manager starts with everything dirty. This flush cleans it, and the counters are
        // zeroed afterwards so that its 36 render and 80 sampler sends do not count.
        manager.FlushAll();
        s_renderSent = s_samplerSent = 0;
    }
    // The recorder dies with the fixture, so the global pointer to it is cleared first.
    void TearDown() override { GraphicsTestConsoles() = nullptr; }

    ConsoleRecorder m_consoles;
    RenderStateManager manager;
};

TEST_F(RenderStateTest, SettingAValueBackClearsExactlyItsBit)
{
    // The bit is stage * 10 + state: 1 * 10 + 7 = 17, and 4 * 10 + 9 = 49 for the next call.
    manager.SetSamplerState(1, SS_MIPBIAS, 5);    // bit 17
    manager.SetSamplerState(4, SS_MIPENABLE, 1);  // bit 49
    EXPECT_EQ(manager.SamplerDirtyMask(0), (uint64_t{1} << 49) | (uint64_t{1} << 17));
    // 2 is the default that SetUp's flush applied, so bit 49 clears while bit 17 stays.
    manager.SetSamplerState(4, SS_MIPENABLE, 2);
    EXPECT_EQ(manager.SamplerDirtyMask(0), uint64_t{1} << 17);
    // No render state is dirty, so the word is just the 1 that stands for samplers.
    EXPECT_EQ(manager.AnyDirty(), 1u);
    // Both calls are one past a limit. Unchecked, stage 8 would land on slot 80, outside the
    // arrays, and state 10 of stage 0 on slot 10, which belongs to stage 1.
    manager.SetSamplerState(8, 0, 0);
    manager.SetSamplerState(0, 10, 0);
    EXPECT_EQ(manager.GetSamplerState(8, 0), 0);
    EXPECT_EQ(manager.SamplerDirtyMask(1), 0u);
}

TEST_F(RenderStateTest, TheFilterSwitchSendsSixteenValuesOnceAndThenNothing)
{
    const auto setFilter = [this](int value) {
        for (int stage = 0; stage < SAMPLER_STAGE_COUNT; ++stage) {
            manager.SetSamplerState(stage, SS_MAGFILTER, value);
            manager.SetSamplerState(stage, SS_MINFILTER, value);
        }
    };
    // Linear, 1, is the default, so the filters are first applied as 0; otherwise the switch to 1
    // would change nothing.
    setFilter(0);
    manager.FlushDirty();
    s_samplerSent = 0;
    setFilter(1);
    manager.FlushDirty();
    // Two filters on each of 8 stages make 16 sends.
    EXPECT_EQ(s_samplerSent, 16);
    s_samplerSent = 0;
    // The wanted values are already 1, so the setter returns early and no bit is set.
    setFilter(1);
    manager.FlushDirty();
    EXPECT_EQ(s_samplerSent, 0);
    EXPECT_EQ(s_renderSent, 0);
}

TEST_F(RenderStateTest, TheStackHoldsThirtyOneStatesAndSaysWhenItIsFullOrEmpty)
{
    const int first = manager.GetRenderState(RS_SRCBLEND);
    // Each push saves the value from before its own change: push 1 saves the default and push 31
    // saves 130, in entry 30.
    for (int push = 1; push <= 31; ++push) {
        EXPECT_EQ(manager.PushState(), push);
        manager.SetRenderState(RS_SRCBLEND, 100 + push);
    }
    EXPECT_EQ(GraphicsTestLog().size(), 0u);
    // The 32nd push fills entry 31 but is not counted, so the depth is still 31 and the message
    // appears once.
    EXPECT_EQ(manager.PushState(), 31);
    EXPECT_EQ(GraphicsTestLog(), std::vector<std::string>{"GPU state stack has run out of space\n"});
    EXPECT_EQ(manager.PeekPrevState(RS_SRCBLEND), 130) << "the entry below the top: the 31st push";
    // 31 pops undo the 31 counted pushes and end on entry 0, which holds the value from before the
    // first one.
    for (int pop = 0; pop < 31; ++pop)
        manager.PopState();
    EXPECT_EQ(manager.GetRenderState(RS_SRCBLEND), first);
    // 77 makes the extra pop visible: it must put entry 0 back over this value, even with its
    // message.
    manager.SetRenderState(RS_SRCBLEND, 77);
    manager.PopState();
    EXPECT_EQ(GraphicsTestLog().back(), "Attempting to drop below bottom of GPU state stack\n");
    EXPECT_EQ(manager.GetRenderState(RS_SRCBLEND), first) << "an empty stack restores entry 0";
    EXPECT_EQ(manager.PeekPrevState(RS_SRCBLEND), 0);
}

TEST_F(RenderStateTest, BlendPresetsSetBothFactorPairs)
{
    struct Preset {
        int mode, source, destination;
    };
    // Mode 0 comes last, after presets that changed both factors, so it has to set 5 and 6 itself
    // and cannot pass on leftover defaults.
    for (const Preset preset : {Preset{1, 5, 2}, Preset{2, 5, 4}, Preset{3, 1, 4}, Preset{0, 5, 6}}) {
        manager.SetBlendPreset(preset.mode);
        EXPECT_EQ(manager.GetRenderState(RS_SRCBLEND), preset.source) << preset.mode;
        EXPECT_EQ(manager.GetRenderState(RS_SRCBLENDALPHA), preset.source) << preset.mode;
        EXPECT_EQ(manager.GetRenderState(RS_DESTBLEND), preset.destination) << preset.mode;
        EXPECT_EQ(manager.GetRenderState(RS_DESTBLENDALPHA), preset.destination) << preset.mode;
    }
}

TEST(StateMaps, ValuesOutsideTheTablesTakeTheDefaults)
{
    struct Case {
        int (*map)(int);
        int input, expected;
    };
    // Inputs beyond a table's ends sit next to ones inside it: comparison 0 and 9 both fall back
    // to 8, while 4 maps to itself. The alpha and colour tables are tried separately, since they
    // treat inputs differently.
    const Case cases[] = {
        {StateMap_Compare, 0, 8},
        {StateMap_Compare, 9, 8},
        {StateMap_Compare, 4, 4},
        {StateMap_AlphaFactor, 3, 5},
        {StateMap_AlphaFactor, 10, 8},
        {StateMap_AlphaFactor, 12, 1},
        {StateMap_ColourFactor, 0, 1},
        {StateMap_ColourFactor, 12, 1},
        {StateMap_ColourFactor, 14, 14},
        {StateMap_StencilOperation, 9, 1},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.map(test.input), test.expected) << test.input;
    EXPECT_EQ(StateMap_Filter(1, 1, 2), 0x55);
    EXPECT_EQ(StateMap_Filter(1, 0, 1), 0x05);
}

TEST(StateMaps, FogOfNoRangeHasScaleOne)
{
    DeviceStateBlock block;
    // Equal start and end would mean dividing by zero, so the scale is expected to be 1 there.
    // With 100 to 300 it is 1 / (300 - 100).
    block.fogStart = block.fogEnd = 100.0f;
    EXPECT_EQ(StateBlock_VertexMaterial(block).fogScale, 1.0f);
    block.fogEnd = 300.0f;
    EXPECT_EQ(StateBlock_VertexMaterial(block).fogScale, 1.0f / 200.0f);
}

// What a draw makes of the states on the null device.
TEST_F(NullGraphicsTest, DrawsCarryTheMappedStatesAndTheConstantBytes)
{
    // 9 lies outside the comparison table, so the draw must carry the default, 8. Alpha factor 3
    // must likewise arrive mapped, as 5.
    g_RenderStateManager.SetRenderState(RS_ZFUNC, 9);
    g_RenderStateManager.SetRenderState(RS_SRCBLENDALPHA, 3);
    // Fog states hold float bits, so 5.0f is cast bit for bit; an ordinary conversion would store
    // the integer 5. Equal start and end again call for scale 1.
    g_RenderStateManager.SetRenderState(RS_FOGSTART, std::bit_cast<int>(5.0f));
    g_RenderStateManager.SetRenderState(RS_FOGEND, std::bit_cast<int>(5.0f));
    g_RenderStateManager.SetRenderState(RS_ALPHAREF, 51);
    // Setting states reaches no device object by itself. One triangle is queued and flushed so
    // that there is something bound to inspect.
    ASSERT_NE(Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_COLOURED, 3), nullptr);
    Graphics::FlushBatch();

    const platform::gpu::NullDevice::Bindings& bound = device->Bound();
    ASSERT_NE(device->DepthStencil(bound.depthStencil), nullptr);
    EXPECT_EQ(device->DepthStencil(bound.depthStencil)->depthFunction, 8);
    ASSERT_NE(device->Blend(bound.blend), nullptr);
    EXPECT_EQ(device->Blend(bound.blend)->sourceAlpha, 5);
    const std::vector<uint8_t>* material = device->BufferBytes(bound.vertexConstants[1]);
    ASSERT_NE(material, nullptr);
    ASSERT_EQ(material->size(), 16u);
    float scale;
    // Bytes 12 to 15 are the fourth float of the 16-byte block; memcpy reads it without alignment
    // or aliasing trouble.
    std::memcpy(&scale, material->data() + 12, sizeof(scale));
    EXPECT_EQ(scale, 1.0f);
    const std::vector<uint8_t>* pixel = device->BufferBytes(bound.pixelConstants[0]);
    ASSERT_NE(pixel, nullptr);
    ASSERT_EQ(pixel->size(), 32u);
    float reference;
    std::memcpy(&reference, pixel->data() + 20, sizeof(reference));
    // The reference goes in as 51 and arrives as a fraction of 255: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(reference, 0.2f);
}

TEST_F(NullGraphicsTest, ASamplerChangeOnAnEmptyStageWaitsForATexture)
{
    // Sends what is pending first, then zeroes the group bits by hand, so that a bit seen later
    // comes from the calls below.
    Graphics::FlushBatch();
    StateBlock_DirtyGroups = 0;
    GR_D3D_Set_Sampler_State(3, SS_ADDRESSU, 0);
    // Stage 3 has no texture yet, so the sampler change marks no group.
    EXPECT_EQ(StateBlock_DirtyGroups, 0u);
    TextureObject* texture = Graphics::CreateTexture(2, 2, 0, 0, SURFACE_FORMAT_RGBA8);
    Graphics::SetTexture(3, texture);
    // Binding the texture marks the stage's sampler group: the stage 0 bit shifted left by 3.
    EXPECT_EQ(StateBlock_DirtyGroups, STATE_GROUP_SAMPLER_0 << 3);
    GR_D3D_Set_Sampler_State(3, SS_ADDRESSV, 0);
    // Changing another address mode with the texture bound leaves exactly that same group marked.
    EXPECT_EQ(StateBlock_DirtyGroups, STATE_GROUP_SAMPLER_0 << 3);
    Graphics::FreeTexture(texture);
}

}  // namespace

namespace {

// A draw after one with the same states sends no state again: also when the states were saved, changed
// and restored between them (as a clear does), or when its texture is bound again after an untextured
// draw (which marks the stage's sampler).
TEST_F(NullGraphicsTest, AnUnchangedStateCostsNoDeviceCall)
{
    TextureObject* texture = Graphics::CreateTexture(2, 2, 0, 0, SURFACE_FORMAT_RGBA8);
    // Flushes after each allocation, so one call is one draw and cannot be merged with the next.
    const auto draw = [](TextureObject* with) {
        ASSERT_NE(Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, with, VERTEX_FORMAT_TEXTURED, 3), nullptr);
        Graphics::FlushBatch();
    };
    // What happens between two equal draws. In the second case the changes are restored before any
    // draw could use them; in the third a draw without a texture really goes out in between.
    const struct {
        const char* name;
        std::function<void()> between;
    } cases[] = {
        {"nothing", [] {}},
        {"a save, changes and a restore",
            [] {
                GR_D3D_Save_State();
                GR_D3D_Set_Render_State(RS_COLORWRITEENABLE, 0);
                GR_D3D_Set_Render_State(RS_ZTESTENABLE, 0);
                GR_D3D_Set_Render_State(RS_CULLMODE, 2);
                GR_D3D_Restore_State();
            }},
        {"an untextured draw", [&] { draw(nullptr); }},
    };
    using platform::gpu::CallKind;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The first draw brings the device to the expected state. The calls are cleared after the
        // step in between, so only the second draw is measured.
        draw(texture);
        test.between();
        device->ClearCalls();
        draw(texture);
        for (const CallKind kind : {CallKind::CreateBlendState, CallKind::CreateDepthStencilState,
                 CallKind::CreateRasterizerState, CallKind::CreateSampler, CallKind::SetBlendState,
                 CallKind::SetDepthStencilState, CallKind::SetRasterizerState, CallKind::SetSampler,
                 CallKind::UpdateBuffer, CallKind::SetConstantBuffer, CallKind::DestroyState})
            EXPECT_TRUE(device->CallsOf(kind).empty()) << static_cast<int>(kind);
        // Proves that the second draw took place; without it the empty call lists would also pass
        // if nothing had been drawn.
        EXPECT_EQ(device->CallsOf(CallKind::Draw).size(), 1u);
    }
    Graphics::FreeTexture(texture);
}

// States sent between a save and a restore are sent again after it, the others are not.
TEST_F(NullGraphicsTest, ARestoreSendsAgainWhatWasSentSinceTheSave)
{
    const auto draw = [] {
        ASSERT_NE(Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_COLOURED, 3), nullptr);
        Graphics::FlushBatch();
    };
    draw();
    // Reads the current setting and flips it below, so the test does not depend on which way
    // blending starts.
    const bool blending = g_StateBlock.blendEnable != 0;
    GR_D3D_Save_State();
    GR_D3D_Set_Render_State(RS_BLENDENABLE, blending ? 0 : 1);
    // This draw sends the flipped value to the device, which is what makes the restore count as a
    // change.
    draw();
    ASSERT_NE(device->Blend(device->Bound().blend), nullptr);
    EXPECT_EQ(device->Blend(device->Bound().blend)->enable, !blending);
    GR_D3D_Restore_State();
    device->ClearCalls();
    draw();
    ASSERT_NE(device->Blend(device->Bound().blend), nullptr);
    EXPECT_EQ(device->Blend(device->Bound().blend)->enable, blending);
    using platform::gpu::CallKind;
    // One blend call puts the saved state back. Depth-stencil and rasterizer states were not
    // changed since the save, so they must not be sent.
    EXPECT_EQ(device->CallsOf(CallKind::SetBlendState).size(), 1u);
    EXPECT_TRUE(device->CallsOf(CallKind::SetDepthStencilState).empty());
    EXPECT_TRUE(device->CallsOf(CallKind::SetRasterizerState).empty());
}

// A changed stencil reference is set with the depth-stencil state it goes with, which stays.
TEST_F(NullGraphicsTest, AStencilReferenceAloneKeepsItsDepthStencilState)
{
    const auto draw = [] {
        ASSERT_NE(Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_COLOURED, 3), nullptr);
        Graphics::FlushBatch();
    };
    draw();
    // The id is kept to show below that the same object is bound again, not an equal new one.
    const platform::gpu::DepthStencilStateId before = device->Bound().depthStencil;
    g_RenderStateManager.SetRenderState(RS_STENCILREF, 7);
    device->ClearCalls();
    draw();
    using platform::gpu::CallKind;
    EXPECT_TRUE(device->CallsOf(CallKind::CreateDepthStencilState).empty());
    // The reference travels with the set call, not inside the state object: one set, no creation,
    // same id, new reference 7.
    ASSERT_EQ(device->CallsOf(CallKind::SetDepthStencilState).size(), 1u);
    EXPECT_EQ(device->Bound().depthStencil, before);
    EXPECT_EQ(device->Bound().stencilReference, 7);
    // The manager is a global that outlives this test, so the reference goes back to its default,
    // 0, and is flushed.
    g_RenderStateManager.SetRenderState(RS_STENCILREF, 0);
    Graphics::FlushBatch();
}

}  // namespace
