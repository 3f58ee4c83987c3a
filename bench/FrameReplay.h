#pragma once
// One frame's device calls kept for replay: a device that passes every call on to the real one and
// keeps the frame's pipeline calls, buffer writes and draws, and a replay of them with the fewest
// calls: every draw's vertices sent in one buffer update, and draws with nothing set between them
// merged into one. A replay draws the same quads from the same textures, states and programs, with
// none of the work of the program that made the frame.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/gpu/device.h"

namespace bench {

namespace gpu = platform::gpu;

// A pipeline call, a constant write or a draw of the frame, in its order.
struct FrameStep {
    std::function<void(gpu::Device&)> call;  // empty for a draw
    uint32_t writtenBuffer = 0;              // the buffer a write step writes
    gpu::Topology topology = gpu::Topology::TriangleList;
    int stride = 0;
    int firstVertex = 0;  // in the replay's vertex buffer
    int vertexCount = 0;
};

class FrameRecorder : public gpu::Device {
public:
    explicit FrameRecorder(gpu::Device& real) : m_real(real) { }

    // The device caches what is bound and sets only what changes, so the first frame recorded misses
    // what was bound before it. Recorded again after one frame, a frame that draws as the one before
    // it starts from the state it leaves: its steps replay the same in a loop. The bindings and the
    // buffers' bytes are kept.
    void Restart()
    {
        steps.clear();
        vertices.clear();
        frameDraws = 0;
    }

    std::vector<FrameStep> steps;
    std::vector<uint8_t> vertices;
    // Buffers drawn from: their writes are the vertices, which the replay sends in one update.
    std::set<uint32_t> vertexBuffers;
    int frameDraws = 0;
    gpu::TextureId lastTarget;  // the colour target of the frame's last draw

    gpu::Driver DriverKind() const override { return m_real.DriverKind(); }
    int MaxTextureSize() const override { return m_real.MaxTextureSize(); }
    gpu::Result Status() override { return m_real.Status(); }
    int MultisampleQuality(gpu::TextureFormat format, int samples) override
    {
        return m_real.MultisampleQuality(format, samples);
    }
    uint32_t FormatSupport(gpu::TextureFormat format) override { return m_real.FormatSupport(format); }
    gpu::Result ResizeBackBuffer(int width, int height) override { return m_real.ResizeBackBuffer(width, height); }
    gpu::Result Present(int interval) override { return m_real.Present(interval); }
    bool WaitForVerticalBlank() override { return m_real.WaitForVerticalBlank(); }
    int RefreshRate() override { return m_real.RefreshRate(); }

    gpu::Result CreateTexture(const gpu::TextureDescription& description, gpu::TextureId* out) override
    {
        return m_real.CreateTexture(description, out);
    }
    void UpdateTexture(gpu::TextureId texture, int level, const gpu::Box& box, const void* data, int rowPitch) override
    {
        m_real.UpdateTexture(texture, level, box, data, rowPitch);
    }
    gpu::Result ReadTexture(gpu::TextureId texture, const gpu::Box& box, void* out, int rowPitch) override
    {
        return m_real.ReadTexture(texture, box, out, rowPitch);
    }
    void ResolveTexture(gpu::TextureId destination, gpu::TextureId source) override
    {
        m_real.ResolveTexture(destination, source);
    }
    void DestroyTexture(gpu::TextureId texture) override { m_real.DestroyTexture(texture); }

    gpu::Result CreateBuffer(const gpu::BufferDescription& description, gpu::BufferId* out) override
    {
        return m_real.CreateBuffer(description, out);
    }
    void UpdateBuffer(gpu::BufferId buffer, int offset, int bytes, const void* data) override
    {
        Written(buffer, offset, static_cast<const uint8_t*>(data), bytes);
        m_real.UpdateBuffer(buffer, offset, bytes, data);
    }
    void* MapBuffer(gpu::BufferId buffer, gpu::MapMode mode, int offset, int bytes) override
    {
        void* mapped = m_real.MapBuffer(buffer, mode, offset, bytes);
        m_mapped[buffer.value] = {static_cast<uint8_t*>(mapped), offset, bytes};
        return mapped;
    }
    void UnmapBuffer(gpu::BufferId buffer) override
    {
        const Mapping mapping = m_mapped[buffer.value];
        if (mapping.data != nullptr)
            Written(buffer, mapping.offset, mapping.data, mapping.bytes);
        m_real.UnmapBuffer(buffer);
    }
    void DestroyBuffer(gpu::BufferId buffer) override { m_real.DestroyBuffer(buffer); }

    gpu::Result CreateProgram(
        const gpu::ProgramDescription& description, gpu::ProgramId* out, std::string* error) override
    {
        return m_real.CreateProgram(description, out, error);
    }
    void DestroyProgram(gpu::ProgramId program) override { m_real.DestroyProgram(program); }
    gpu::Result CreateInputLayout(std::span<const gpu::InputElement> elements, gpu::InputLayoutId* out) override
    {
        return m_real.CreateInputLayout(elements, out);
    }
    void DestroyInputLayout(gpu::InputLayoutId layout) override { m_real.DestroyInputLayout(layout); }
    gpu::Result CreateBlendState(const gpu::BlendDescription& description, gpu::BlendStateId* out) override
    {
        return m_real.CreateBlendState(description, out);
    }
    gpu::Result CreateDepthStencilState(
        const gpu::DepthStencilDescription& description, gpu::DepthStencilStateId* out) override
    {
        return m_real.CreateDepthStencilState(description, out);
    }
    gpu::Result CreateRasterizerState(
        const gpu::RasterizerDescription& description, gpu::RasterizerStateId* out) override
    {
        return m_real.CreateRasterizerState(description, out);
    }
    gpu::Result CreateSampler(const gpu::SamplerDescription& description, gpu::SamplerId* out) override
    {
        return m_real.CreateSampler(description, out);
    }
    void DestroyBlendState(gpu::BlendStateId state) override { m_real.DestroyBlendState(state); }
    void DestroyDepthStencilState(gpu::DepthStencilStateId state) override { m_real.DestroyDepthStencilState(state); }
    void DestroyRasterizerState(gpu::RasterizerStateId state) override { m_real.DestroyRasterizerState(state); }
    void DestroySampler(gpu::SamplerId sampler) override { m_real.DestroySampler(sampler); }

    void SetRenderTargets(std::span<const gpu::TextureId> colour, gpu::TextureId depth) override
    {
        m_target = colour.empty() ? gpu::TextureId{} : colour.front();
        Keep([targets = std::vector(colour.begin(), colour.end()), depth](
                 gpu::Device& device) { device.SetRenderTargets(targets, depth); });
    }
    void SetViewport(const gpu::Viewport& viewport) override
    {
        Keep([viewport](gpu::Device& device) { device.SetViewport(viewport); });
    }
    void SetScissor(const gpu::Box& box) override
    {
        Keep([box](gpu::Device& device) { device.SetScissor(box); });
    }
    void SetClip(const gpu::Box* box) override
    {
        Keep([box = box != nullptr ? std::optional(*box) : std::nullopt](
                 gpu::Device& device) { device.SetClip(box ? &*box : nullptr); });
    }
    void SetBlendState(gpu::BlendStateId state) override
    {
        Keep([state](gpu::Device& device) { device.SetBlendState(state); });
    }
    void SetDepthStencilState(gpu::DepthStencilStateId state, int stencilReference) override
    {
        Keep([=](gpu::Device& device) { device.SetDepthStencilState(state, stencilReference); });
    }
    void SetRasterizerState(gpu::RasterizerStateId state) override
    {
        Keep([state](gpu::Device& device) { device.SetRasterizerState(state); });
    }
    void SetSampler(int slot, gpu::SamplerId sampler) override
    {
        Keep([=](gpu::Device& device) { device.SetSampler(slot, sampler); });
    }
    void SetTexture(int slot, gpu::TextureId texture) override
    {
        Keep([=](gpu::Device& device) { device.SetTexture(slot, texture); });
    }
    void SetConstantBuffer(gpu::ShaderStage stage, int slot, gpu::BufferId buffer) override
    {
        Keep([=](gpu::Device& device) { device.SetConstantBuffer(stage, slot, buffer); });
    }
    void SetProgram(gpu::ProgramId program) override
    {
        Keep([program](gpu::Device& device) { device.SetProgram(program); });
    }
    void SetInputLayout(gpu::InputLayoutId layout) override
    {
        Keep([layout](gpu::Device& device) { device.SetInputLayout(layout); });
    }
    // The replay has a vertex buffer of its own: only the binding's place in the record is kept.
    void SetVertexBuffer(gpu::BufferId buffer, int stride, int offset) override
    {
        m_vertexBuffer = buffer.value;
        vertexBuffers.insert(buffer.value);
        m_stride = stride;
        m_vertexOffset = offset;
        m_real.SetVertexBuffer(buffer, stride, offset);
    }
    void Draw(gpu::Topology topology, int vertexCount, int firstVertex) override
    {
        m_real.Draw(topology, vertexCount, firstVertex);
        ++frameDraws;
        lastTarget = m_target;
        // The writes of the vertices are not replayed, so they do not part two draws.
        while (!steps.empty() && steps.back().call && vertexBuffers.contains(steps.back().writtenBuffer))
            steps.pop_back();
        const std::vector<uint8_t>& held = m_buffers[m_vertexBuffer];
        const size_t from = static_cast<size_t>(m_vertexOffset) + static_cast<size_t>(firstVertex) * m_stride;
        const size_t bytes = static_cast<size_t>(vertexCount) * m_stride;
        if (m_stride <= 0 || vertexCount <= 0 || from + bytes > held.size())
            return;
        // Each draw's vertices start at a whole vertex of its own stride.
        vertices.resize((vertices.size() + m_stride - 1) / m_stride * m_stride);
        const int first = static_cast<int>(vertices.size() / m_stride);
        vertices.insert(vertices.end(), held.begin() + static_cast<std::ptrdiff_t>(from),
            held.begin() + static_cast<std::ptrdiff_t>(from + bytes));
        FrameStep& last = steps.empty() ? steps.emplace_back() : steps.back();
        if (!last.call && last.vertexCount > 0 && last.topology == topology && last.stride == m_stride
            && last.firstVertex + last.vertexCount == first && topology == gpu::Topology::TriangleList) {
            last.vertexCount += vertexCount;
            return;
        }
        steps.push_back({{}, 0, topology, m_stride, first, vertexCount});
    }

    void ClearColour(gpu::TextureId target, const float rgba[4]) override
    {
        Keep([target, colour = std::vector(rgba, rgba + 4)](
                 gpu::Device& device) { device.ClearColour(target, colour.data()); });
    }
    void ClearDepthStencil(gpu::TextureId target, float depth, int stencil) override
    {
        Keep([=](gpu::Device& device) { device.ClearDepthStencil(target, depth, stencil); });
    }

private:
    struct Mapping {
        uint8_t* data = nullptr;
        int offset = 0;
        int bytes = 0;
    };

    template <typename Call>
    void Keep(Call call)
    {
        call(m_real);
        steps.push_back({std::function<void(gpu::Device&)>(std::move(call))});
    }

    // A buffer's bytes as the device holds them; the write is kept in its place too, for the buffers
    // not drawn from (the shaders' constants).
    void Written(gpu::BufferId buffer, int offset, const uint8_t* data, int bytes)
    {
        if (offset < 0 || bytes <= 0)
            return;
        std::vector<uint8_t>& held = m_buffers[buffer.value];
        held.resize(std::max(held.size(), static_cast<size_t>(offset + bytes)));
        std::copy(data, data + bytes, held.begin() + offset);
        steps.push_back({[buffer, offset, copy = std::vector(data, data + bytes)](gpu::Device& device) {
                             device.UpdateBuffer(buffer, offset, static_cast<int>(copy.size()), copy.data());
                         },
            buffer.value});
    }

    gpu::Device& m_real;
    gpu::TextureId m_target;
    std::map<uint32_t, std::vector<uint8_t>> m_buffers;
    std::map<uint32_t, Mapping> m_mapped;
    uint32_t m_vertexBuffer = 0;
    int m_stride = 0;
    int m_vertexOffset = 0;
};

// The recorded frame drawn again: one update of a vertex buffer made for it, then its steps.
class FrameReplay {
public:
    FrameReplay(gpu::Device& device, const FrameRecorder& recorded) : m_device(device), m_recorded(recorded)
    {
        m_bytes = static_cast<int>(recorded.vertices.size());
        device.CreateBuffer({m_bytes, gpu::BufferUsage::Default, gpu::BufferBinding::Vertex}, &m_buffer);
    }
    ~FrameReplay() { m_device.DestroyBuffer(m_buffer); }

    // The calls it makes, for the reader beside the frame's own.
    int Draws() const
    {
        int draws = 0;
        for (const FrameStep& step : m_recorded.steps)
            draws += step.call ? 0 : 1;
        return draws;
    }

    void Draw()
    {
        m_device.UpdateBuffer(m_buffer, 0, m_bytes, m_recorded.vertices.data());
        int stride = 0;
        for (const FrameStep& step : m_recorded.steps) {
            if (step.call) {
                if (!m_recorded.vertexBuffers.contains(step.writtenBuffer))
                    step.call(m_device);
                continue;
            }
            if (step.stride != stride) {
                stride = step.stride;
                m_device.SetVertexBuffer(m_buffer, stride, 0);
            }
            m_device.Draw(step.topology, step.vertexCount, step.firstVertex);
        }
    }

private:
    gpu::Device& m_device;
    const FrameRecorder& m_recorded;
    gpu::BufferId m_buffer;
    int m_bytes = 0;
};

}  // namespace bench
