#pragma once
// The null graphics device: draws nothing, records every call. It keeps what a caller could read back
// (texture levels, buffer bytes, clears, the bound pipeline) so that tests check exactly what the
// runtime sent, and lets tests inject the failures a real device can have: a refused call, a failed
// map, a lost device, a display whose vertical blank cannot be waited on.

#include "platform/gpu/device.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

namespace platform::gpu {

enum class CallKind {
    CreateTexture,   // values: width, height, mip levels, format, samples, bindings
    UpdateTexture,   // values: level, left, top, right, bottom, row pitch; bytes: the rows, packed
    ReadTexture,     // values: left, top, right, bottom
    ResolveTexture,  // handle: destination; values: source
    DestroyTexture,
    CreateBuffer,  // values: bytes, usage, binding
    UpdateBuffer,  // values: offset, bytes; bytes: the data
    MapBuffer,     // values: mode, offset, bytes
    UnmapBuffer,   // bytes: the mapped range as it was unmapped
    DestroyBuffer,
    CreateProgram,
    DestroyProgram,
    CreateInputLayout,  // values: location, format, offset of each element
    DestroyInputLayout,
    CreateBlendState,
    CreateDepthStencilState,
    CreateRasterizerState,
    CreateSampler,
    DestroyState,      // any state object or sampler
    SetRenderTargets,  // values: the four colour handles, the depth handle
    SetViewport,       // values: x, y, width, height
    SetScissor,        // values: left, top, right, bottom
    SetClip,           // values: left, top, right, bottom; none when lifted
    SetBlendState,
    SetDepthStencilState,  // values: stencil reference
    SetRasterizerState,
    SetSampler,         // values: slot
    SetTexture,         // values: slot
    SetConstantBuffer,  // values: stage, slot
    SetProgram,
    SetInputLayout,
    SetVertexBuffer,    // values: stride, offset
    Draw,               // values: topology, vertex count, first vertex
    ClearColour,        // values: the four channels × 255, rounded
    ClearDepthStencil,  // values: depth × 1000, rounded; stencil
    ResizeBackBuffer,   // values: width, height
    Present,            // values: interval
    PresentBox,         // values: interval, left, top, right, bottom
};

// One recorded call. `handle` is the object made or acted on (0 for none).
struct Call {
    CallKind kind;
    uint32_t handle = 0;
    std::vector<int64_t> values;
    std::vector<uint8_t> bytes;
};

class NullDevice : public Device {
public:
    explicit NullDevice(Driver driver, int width = 640, int height = 480);

    // ---- Device ----
    Driver DriverKind() const override { return m_driver; }
    int MaxTextureSize() const override { return m_maxTextureSize; }
    Result Status() override { return m_lost; }
    int MultisampleQuality(TextureFormat format, int samples) override;
    uint32_t FormatSupport(TextureFormat format) override;
    Result ResizeBackBuffer(int width, int height) override;
    Result Present(int interval) override;
    std::optional<Box> KeptBackBuffer() override;
    Result PresentBox(const Box& box, int interval) override;
    bool WaitForVerticalBlank() override;
    int RefreshRate() override { return m_refreshRate; }

    // ---- Resources ----
    Result CreateTexture(const TextureDescription& description, TextureId* out) override;
    void UpdateTexture(TextureId texture, int level, const Box& box, const void* data, int rowPitch) override;
    Result ReadTexture(TextureId texture, const Box& box, void* out, int rowPitch) override;
    void ResolveTexture(TextureId destination, TextureId source) override;
    void DestroyTexture(TextureId texture) override;
    Result CreateBuffer(const BufferDescription& description, BufferId* out) override;
    void UpdateBuffer(BufferId buffer, int offset, int bytes, const void* data) override;
    void* MapBuffer(BufferId buffer, MapMode mode, int offset, int bytes) override;
    void UnmapBuffer(BufferId buffer) override;
    void DestroyBuffer(BufferId buffer) override;
    Result CreateProgram(const ProgramDescription& description, ProgramId* out, std::string* error) override;
    void DestroyProgram(ProgramId program) override;
    Result CreateInputLayout(std::span<const InputElement> elements, InputLayoutId* out) override;
    void DestroyInputLayout(InputLayoutId layout) override;
    Result CreateBlendState(const BlendDescription& description, BlendStateId* out) override;
    Result CreateDepthStencilState(const DepthStencilDescription& description, DepthStencilStateId* out) override;
    Result CreateRasterizerState(const RasterizerDescription& description, RasterizerStateId* out) override;
    Result CreateSampler(const SamplerDescription& description, SamplerId* out) override;
    void DestroyBlendState(BlendStateId state) override;
    void DestroyDepthStencilState(DepthStencilStateId state) override;
    void DestroyRasterizerState(RasterizerStateId state) override;
    void DestroySampler(SamplerId sampler) override;

    // ---- Pipeline ----
    void SetRenderTargets(std::span<const TextureId> colour, TextureId depth) override;
    void SetViewport(const Viewport& viewport) override;
    void SetScissor(const Box& box) override;
    void SetClip(const Box* box) override;
    void SetBlendState(BlendStateId state) override;
    void SetDepthStencilState(DepthStencilStateId state, int stencilReference) override;
    void SetRasterizerState(RasterizerStateId state) override;
    void SetSampler(int slot, SamplerId sampler) override;
    void SetTexture(int slot, TextureId texture) override;
    void SetConstantBuffer(ShaderStage stage, int slot, BufferId buffer) override;
    void SetProgram(ProgramId program) override;
    void SetInputLayout(InputLayoutId layout) override;
    void SetVertexBuffer(BufferId buffer, int stride, int offset) override;
    void Draw(Topology topology, int vertexCount, int firstVertex) override;
    void ClearColour(TextureId target, const float rgba[4]) override;
    void ClearDepthStencil(TextureId target, float depth, int stencil) override;

    // ---- What the tests read ----
    const std::vector<Call>& Calls() const { return m_calls; }
    std::vector<Call> CallsOf(CallKind kind) const;
    void ClearCalls() { m_calls.clear(); }
    // On: the back buffer keeps its pixels from one present to the next, and PresentBox is listed as
    // itself.
    void SetBackBufferKept(bool kept) { m_backBufferKept = kept; }
    // Off: calls are carried out but not listed (benchmarks measure the caller, not the list).
    void SetRecording(bool recording)
    {
        m_recording = recording;
        Rewatch();
    }
    // The description a live object was made with; null for an unknown handle.
    const TextureDescription* Texture(TextureId texture) const;
    const BlendDescription* Blend(BlendStateId state) const;
    const DepthStencilDescription* DepthStencil(DepthStencilStateId state) const;
    const RasterizerDescription* Rasterizer(RasterizerStateId state) const;
    const SamplerDescription* Sampler(SamplerId sampler) const;
    // Level 0 of a texture (the back buffer for an empty id), and a buffer's bytes.
    const std::vector<uint8_t>* TexturePixels(TextureId texture) const;
    const std::vector<uint8_t>* BufferBytes(BufferId buffer) const;
    // Objects made and not destroyed.
    int LiveObjects() const;

    // The pipeline as last set.
    struct Bindings {
        BlendStateId blend;
        DepthStencilStateId depthStencil;
        int stencilReference = 0;
        RasterizerStateId rasterizer;
        SamplerId samplers[TEXTURE_SLOTS];
        TextureId textures[TEXTURE_SLOTS];
        BufferId vertexConstants[4];
        BufferId pixelConstants[4];
        ProgramId program;
        InputLayoutId layout;
        Viewport viewport;
        Box scissor;
    };
    const Bindings& Bound() const { return m_bound; }

    // ---- What the tests inject ----
    // The next call of that kind fails with the result (creations, maps, reads, presents).
    void FailNext(CallKind kind, Result result = Result::OutOfMemory)
    {
        m_failures[kind] = result;
        Rewatch();
    }
    // From now on the device reports itself lost with that reason; presents answer it.
    void Lose(Result reason)
    {
        m_lost = reason;
        Rewatch();
    }
    // What a vertical-blank wait does (advance a fake clock, say) and whether the display can be waited
    // on. Without one the display cannot.
    void SetVerticalBlankWait(std::function<bool()> wait) { m_verticalBlankWait = std::move(wait); }
    void SetMaxTextureSize(int size) { m_maxTextureSize = size; }
    void SetRefreshRate(int rate) { m_refreshRate = rate; }
    void SetMaxSamples(int samples) { m_maxSamples = samples; }

private:
    struct TextureRecord {
        TextureDescription description;
        std::vector<std::vector<uint8_t>> levels;
    };
    struct BufferRecord {
        BufferDescription description;
        std::vector<uint8_t> bytes;
        int mappedOffset = -1;
        int mappedBytes = 0;
    };

    // Inline: an unrecorded run then costs a draw a few stores. Record answers the call for the caller to
    // add to; Note, for a caller that adds nothing, does nothing at all while not recording.
    Call& Record(CallKind kind, uint32_t handle = 0, std::initializer_list<int64_t> values = {})
    {
        return m_recording ? List(kind, handle, values) : Unlisted(kind, handle);
    }
    void Note(CallKind kind, uint32_t handle = 0, std::initializer_list<int64_t> values = {})
    {
        if (m_recording) [[unlikely]]
            List(kind, handle, values);
    }
    [[gnu::cold]] Call& List(CallKind kind, uint32_t handle, std::initializer_list<int64_t> values);
    // Reused as it is and nothing allocated: a long unrecorded run costs the runtime's own work.
    Call& Unlisted(CallKind kind, uint32_t handle)
    {
        m_unlisted.kind = kind;
        m_unlisted.handle = handle;
        m_unlisted.values.clear();
        m_unlisted.bytes.clear();
        return m_unlisted;
    }
    // The object the last recorded creation made.
    void NameLastCall(uint32_t handle);
    // True (and the failure used up) when the test asked this kind of call to fail. Inline: mostly none is.
    bool TakeFailure(CallKind kind, Result* result) { return !m_failures.empty() && TakeListedFailure(kind, result); }
    bool TakeListedFailure(CallKind kind, Result* result);
    uint32_t NewHandle() { return ++m_lastHandle; }
    // A map is watched while the device records, a test's failure waits or the device is lost: one test
    // for the map of every draw.
    void Rewatch() { m_watched = m_recording || !m_failures.empty() || Failed(m_lost); }
    template <typename Id, typename Description>
    Result MakeState(CallKind kind, const Description& description, Id* out, std::map<uint32_t, Description>& table);
    std::vector<uint8_t>* Pixels(TextureId texture);
    // A buffer's record, null for an unknown handle. Every draw maps and unmaps the same buffer: the
    // last one found is kept (a map's nodes stay put until erased) and answered inline. With none kept
    // the kept id is 0, which names no buffer.
    BufferRecord* FindBuffer(BufferId buffer)
    {
        return buffer.value == m_lastBufferId ? m_lastBuffer : LookUpBuffer(buffer);
    }
    BufferRecord* LookUpBuffer(BufferId buffer);
    // The per-draw calls: what a recording, an injected failure or a lost device adds to them is kept
    // out of line, so that an unrecorded draw costs its caller a few instructions.
    [[gnu::noinline]] void* MapWatched(BufferId buffer, MapMode mode, int offset, int bytes);
    static void* MapRange(BufferRecord* record, int offset, int bytes);
    [[gnu::noinline]] void RecordUnmap(BufferId buffer, const BufferRecord* record);
    [[gnu::noinline]] void RecordDraw(Topology topology, int vertexCount, int firstVertex);

    Driver m_driver;
    Result m_lost = Result::Ok;
    int m_maxTextureSize = 16384;
    bool m_backBufferKept = false;
    int m_refreshRate = 60;
    int m_maxSamples = 8;
    uint32_t m_lastHandle = 0;
    std::vector<Call> m_calls;
    bool m_recording = true;
    Call m_unlisted{CallKind::Draw};
    std::map<CallKind, Result> m_failures;
    bool m_watched = true;
    std::function<bool()> m_verticalBlankWait;

    TextureRecord m_backBuffer;
    std::map<uint32_t, TextureRecord> m_textures;
    std::map<uint32_t, BufferRecord> m_buffers;
    uint32_t m_lastBufferId = 0;
    BufferRecord* m_lastBuffer = nullptr;
    std::map<uint32_t, BlendDescription> m_blendStates;
    std::map<uint32_t, DepthStencilDescription> m_depthStencilStates;
    std::map<uint32_t, RasterizerDescription> m_rasterizerStates;
    std::map<uint32_t, SamplerDescription> m_samplers;
    std::map<uint32_t, int> m_others;  // programs and input layouts
    Bindings m_bound;
};

}  // namespace platform::gpu
