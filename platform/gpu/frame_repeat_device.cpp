#include "platform/gpu/frame_repeat_device.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace platform::gpu {

namespace {

bool Lost(Result result) { return result == Result::DeviceRemoved || result == Result::DeviceReset; }

uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }
float Float(uint32_t bits) { return std::bit_cast<float>(bits); }

bool InSlots(int slot, int slots) { return slot >= 0 && slot < slots; }

// The tags that open each entry of a signature.
enum class Entry : uint32_t { Pipeline, Constants, Draw, Clear, ClearDepth, Upload, Resolve };

// Two commands of one call with the same arguments, bytes aside: the Set calls compare by what they bind.
template <typename Command>
bool SameArguments(const Command& a, const Command& b)
{
    return a.op == b.op && a.handle == b.handle && std::equal(std::begin(a.words), std::end(a.words), b.words);
}

}  // namespace

FrameRepeatDevice::FrameRepeatDevice(std::unique_ptr<Device> inner, std::function<bool()> pictureLost)
    : m_inner(std::move(inner)), m_pictureLost(std::move(pictureLost))
{
    static_assert(std::has_unique_object_representations_v<Pipeline>, "a pipeline is compared as bytes");
    m_backBuffer.description.bindings = BindRenderTarget;
    m_backBuffer.freshFrame = m_frame;
    m_targetRecords[0] = &m_backBuffer;
}

// ---- The recording ----

void FrameRepeatDevice::Record(const Command& command)
{
    m_commands.push_back(command);
    if (m_passThrough)
        Replay(Replaying::Everything);
}

void FrameRepeatDevice::Bind(int binding, const Command& command)
{
    m_bound[binding] = command;
    m_pipelineChanged = true;
    Record(command);
}

uint32_t FrameRepeatDevice::KeepData(const void* data, size_t bytes)
{
    const auto at = static_cast<uint32_t>(m_data.size());
    const auto* from = static_cast<const uint8_t*>(data);
    m_data.insert(m_data.end(), from, from + bytes);
    return at;
}

const FrameRepeatDevice::Command* FrameRepeatDevice::MergeUpload(
    const TextureRecord& record, const Command& command, const void* data, int rowPitch, size_t rowBytes)
{
    if (record.lastUploadUses != m_textureUses || record.lastUpload >= m_commands.size())
        return nullptr;
    const Command& last = m_commands[record.lastUpload];
    if (!SameArguments(last, command))
        return nullptr;
    uint8_t* to = m_data.data() + last.data;
    const auto* from = static_cast<const uint8_t*>(data);
    for (uint32_t done = 0; done < last.bytes; done += rowBytes, to += rowBytes, from += rowPitch)
        std::memcpy(to, from, rowBytes);
    return &last;
}

void FrameRepeatDevice::Replay(Replaying what)
{
    if (what == Replaying::Everything) {
        for (const Command& command : m_commands)
            ReplayCommand(command);
    } else {
        SendBindings();
        const bool destroys = std::any_of(m_commands.begin(), m_commands.end(), [](const Command& command) {
            return command.outlastsFrame && command.op != Op::UpdateBuffer && command.op != Op::WriteMapped;
        });
        for (const Command& command : m_commands)
            if (command.outlastsFrame && (destroys || !WritesRepeat(command)))
                ReplayCommand(command);
    }
    m_commands.clear();
    m_data.clear();
    ++m_textureUses;
}

void FrameRepeatDevice::NoteWrite(BufferRecord* record, const Command& command)
{
    if (record->writesFrame != m_frame) {
        record->previousWrites.clear();
        if (record->writesFrame + 1 == m_frame)
            std::swap(record->writes, record->previousWrites);
        record->writes.clear();
        record->writesFrame = m_frame;
    }
    const uint32_t words[] = {static_cast<uint32_t>(command.op), command.words[0], command.words[1], command.bytes};
    const auto* from = reinterpret_cast<const uint8_t*>(words);
    record->writes.insert(record->writes.end(), from, from + sizeof(words));
    const uint8_t* data = m_data.data() + command.data;
    record->writes.insert(record->writes.end(), data, data + command.bytes);
}

bool FrameRepeatDevice::WritesRepeat(const Command& command)
{
    if (command.op != Op::UpdateBuffer && command.op != Op::WriteMapped)
        return false;
    const BufferRecord* record = FindBuffer({command.handle});
    return record != nullptr && record->writesFrame == m_frame && record->writes == record->previousWrites;
}

void FrameRepeatDevice::SendBindings()
{
    for (int binding = 0; binding < BINDINGS; ++binding)
        if (!SameArguments(m_bound[binding], m_sent[binding]))
            ReplayCommand(m_bound[binding]);
}

void FrameRepeatDevice::ReplayCommand(const Command& command)
{
    const uint32_t* words = command.words;
    const uint8_t* data = m_data.data() + command.data;
    const auto bytes = static_cast<int>(command.bytes);
    if (const int binding = BindingOf(command); binding >= 0)
        m_sent[binding] = command;
    switch (command.op) {
    case Op::Unset:
        return;
    case Op::UpdateTexture: {
        const Box box{static_cast<int>(words[1]), static_cast<int>(words[2]), static_cast<int>(words[3]),
            static_cast<int>(words[4])};
        m_inner->UpdateTexture({command.handle}, static_cast<int>(words[0]), box, data, bytes / box.Height());
        return;
    }
    case Op::ResolveTexture:
        return m_inner->ResolveTexture({command.handle}, {words[0]});
    case Op::UpdateBuffer:
        return m_inner->UpdateBuffer({command.handle}, static_cast<int>(words[0]), bytes, data);
    case Op::WriteMapped:
        if (void* mapped
            = m_inner->MapBuffer({command.handle}, static_cast<MapMode>(words[0]), static_cast<int>(words[1]), bytes)) {
            std::memcpy(mapped, data, bytes);
            m_inner->UnmapBuffer({command.handle});
        }
        return;
    case Op::DestroyTexture:
        return m_inner->DestroyTexture({command.handle});
    case Op::DestroyBuffer:
        return m_inner->DestroyBuffer({command.handle});
    case Op::DestroyProgram:
        return m_inner->DestroyProgram({command.handle});
    case Op::DestroyInputLayout:
        return m_inner->DestroyInputLayout({command.handle});
    case Op::SetRenderTargets: {
        const TextureId colour[COLOUR_TARGET_SLOTS] = {{words[0]}, {words[1]}, {words[2]}, {words[3]}};
        return m_inner->SetRenderTargets(std::span(colour, words[5]), {words[4]});
    }
    case Op::SetViewport:
        return m_inner->SetViewport({static_cast<int>(words[0]), static_cast<int>(words[1]), static_cast<int>(words[2]),
            static_cast<int>(words[3]), Float(words[4]), Float(words[5])});
    case Op::SetScissor:
        return m_inner->SetScissor({static_cast<int>(words[0]), static_cast<int>(words[1]), static_cast<int>(words[2]),
            static_cast<int>(words[3])});
    case Op::SetBlendState:
        return m_inner->SetBlendState({command.handle});
    case Op::SetDepthStencilState:
        return m_inner->SetDepthStencilState({command.handle}, static_cast<int>(words[0]));
    case Op::SetRasterizerState:
        return m_inner->SetRasterizerState({command.handle});
    case Op::SetSampler:
        return m_inner->SetSampler(static_cast<int>(words[0]), {command.handle});
    case Op::SetTexture:
        return m_inner->SetTexture(static_cast<int>(words[0]), {command.handle});
    case Op::SetConstantBuffer:
        return m_inner->SetConstantBuffer(
            static_cast<ShaderStage>(words[0]), static_cast<int>(words[1]), {command.handle});
    case Op::SetProgram:
        return m_inner->SetProgram({command.handle});
    case Op::SetInputLayout:
        return m_inner->SetInputLayout({command.handle});
    case Op::SetVertexBuffer:
        return m_inner->SetVertexBuffer({command.handle}, static_cast<int>(words[0]), static_cast<int>(words[1]));
    case Op::Draw:
        return m_inner->Draw(static_cast<Topology>(words[0]), static_cast<int>(words[1]), static_cast<int>(words[2]));
    case Op::ClearColour: {
        const float rgba[4] = {Float(words[0]), Float(words[1]), Float(words[2]), Float(words[3])};
        return m_inner->ClearColour({command.handle}, rgba);
    }
    case Op::ClearDepthStencil:
        return m_inner->ClearDepthStencil({command.handle}, Float(words[0]), static_cast<int>(words[1]));
    }
}

void FrameRepeatDevice::PassThrough()
{
    Replay(Replaying::Everything);
    m_passThrough = true;
}

Result FrameRepeatDevice::Created(Result result, uint32_t handle)
{
    if (Lost(result))
        PassThrough();
    // A handle given out again could stand for something else under the same name in a signature.
    if (handle != 0 && handle <= m_highestHandle)
        m_repeatable = false;
    m_highestHandle = std::max(m_highestHandle, handle);
    return result;
}

// ---- The signature ----

void FrameRepeatDevice::Sign(const void* data, size_t bytes) { m_signature.Add(data, bytes); }

void FrameRepeatDevice::SignWords(std::initializer_list<uint32_t> words)
{
    Sign(words.begin(), words.size() * sizeof(uint32_t));
}

void FrameRepeatDevice::TextureRead(TextureRecord* record)
{
    if (record->freshFrame != m_frame)
        record->staleReadFrame = m_frame;
}

void FrameRepeatDevice::TextureWritten(TextureRecord* record)
{
    // What it held was read in this frame: a repeat would read what this frame leaves instead.
    if (record->staleReadFrame == m_frame)
        m_repeatable = false;
}

void FrameRepeatDevice::CheckBindings()
{
    m_bindingsChanged = false;
    for (int slot = 0; slot < TEXTURE_SLOTS; ++slot) {
        if (m_textureRecords[slot] != nullptr)
            TextureRead(m_textureRecords[slot]);
        else if (m_pipeline.textures[slot] != 0)
            m_repeatable = false;
    }
    // Drawing over what an earlier frame left would add to it once more in a repeat.
    const bool backBuffer = BackBufferBound();
    for (int target = 0; target <= COLOUR_TARGET_SLOTS; ++target) {
        const uint32_t handle
            = target < COLOUR_TARGET_SLOTS ? m_pipeline.colourTargets[target] : m_pipeline.depthTarget;
        if (handle == 0 && !(backBuffer && target == 0))
            continue;
        const TextureRecord* record = m_targetRecords[target];
        if (record == nullptr || record->freshFrame != m_frame)
            m_repeatable = false;
    }
    for (int stage = 0; stage < 2; ++stage)
        for (int slot = 0; slot < CONSTANT_SLOTS; ++slot)
            if (m_constantRecords[stage][slot] == nullptr && m_pipeline.constants[stage][slot] != 0)
                m_repeatable = false;
    if (m_vertexRecord == nullptr && m_vertexBuffer != 0)
        m_repeatable = false;
}

void FrameRepeatDevice::SignConstants()
{
    for (int stage = 0; stage < 2; ++stage) {
        for (int slot = 0; slot < CONSTANT_SLOTS; ++slot) {
            BufferRecord* record = m_constantRecords[stage][slot];
            if (record == nullptr || (record->signedFrame == m_frame && record->signedVersion == record->version))
                continue;
            record->signedFrame = m_frame;
            record->signedVersion = record->version;
            // Keyed by handle: the pipeline's words say which slots hold it.
            SignWords({static_cast<uint32_t>(Entry::Constants), m_pipeline.constants[stage][slot],
                static_cast<uint32_t>(record->shadow.size())});
            Sign(record->shadow.data(), record->shadow.size());
        }
    }
}

void FrameRepeatDevice::SignVertices(int vertexCount, int firstVertex)
{
    if (m_vertexRecord == nullptr || vertexCount <= 0) {
        SignWords({0});
        return;
    }
    const int64_t stride = m_pipeline.vertexStride;
    const int64_t extent = m_layoutExtent > 0 ? m_layoutExtent : stride;
    const int64_t start = m_vertexOffset + firstVertex * stride;
    const int64_t end = start + (vertexCount - 1) * stride + extent;
    if (start < 0 || end > static_cast<int64_t>(m_vertexRecord->shadow.size())) {
        m_repeatable = false;
        SignWords({0});
        return;
    }
    SignWords({static_cast<uint32_t>(end - start)});
    Sign(m_vertexRecord->shadow.data() + start, static_cast<size_t>(end - start));
}

bool FrameRepeatDevice::BackBufferBound() const
{
    return std::all_of(std::begin(m_pipeline.colourTargets), std::end(m_pipeline.colourTargets), [](uint32_t handle) {
        return handle == 0;
    }) && m_pipeline.depthTarget == 0;
}

FrameRepeatDevice::TextureRecord* FrameRepeatDevice::FindTexture(TextureId texture)
{
    const auto found = m_textures.find(texture.value);
    return found == m_textures.end() ? nullptr : &found->second;
}

FrameRepeatDevice::BufferRecord* FrameRepeatDevice::FindBuffer(BufferId buffer)
{
    const auto found = m_buffers.find(buffer.value);
    return found == m_buffers.end() ? nullptr : &found->second;
}

void FrameRepeatDevice::Forget(const TextureRecord* record)
{
    m_bindingsChanged = true;
    for (TextureRecord*& bound : m_targetRecords)
        if (bound == record)
            bound = nullptr;
    for (TextureRecord*& bound : m_textureRecords)
        if (bound == record)
            bound = nullptr;
}

void FrameRepeatDevice::Forget(const BufferRecord* record)
{
    m_bindingsChanged = true;
    for (auto& stage : m_constantRecords)
        for (BufferRecord*& bound : stage)
            if (bound == record)
                bound = nullptr;
    if (m_vertexRecord == record)
        m_vertexRecord = nullptr;
}

// ---- Device ----

Result FrameRepeatDevice::Status()
{
    PassThrough();
    return m_inner->Status();
}

int FrameRepeatDevice::MultisampleQuality(TextureFormat format, int samples)
{
    return m_inner->MultisampleQuality(format, samples);
}

uint32_t FrameRepeatDevice::FormatSupport(TextureFormat format) { return m_inner->FormatSupport(format); }

Result FrameRepeatDevice::ResizeBackBuffer(int width, int height)
{
    PassThrough();
    return m_inner->ResizeBackBuffer(width, height);
}

Result FrameRepeatDevice::Present(int interval)
{
    const bool pictureLost = m_pictureLost && m_pictureLost();
    const Digest signature = m_signature.Take();
    const bool repeat
        = !m_passThrough && m_repeatable && m_previousDrawnByRules && !pictureLost && signature == m_previousSignature;
    Result result;
    if (repeat) {
        Replay(Replaying::WhatOutlastsTheFrame);
        result = m_inner->Status();
    } else {
        Replay(Replaying::Everything);
        result = m_inner->Present(interval);
    }
    DestroyUnused(m_blendStates, [this](uint32_t inner) { m_inner->DestroyBlendState({inner}); });
    DestroyUnused(m_depthStencilStates, [this](uint32_t inner) { m_inner->DestroyDepthStencilState({inner}); });
    DestroyUnused(m_rasterizerStates, [this](uint32_t inner) { m_inner->DestroyRasterizerState({inner}); });
    DestroyUnused(m_samplers, [this](uint32_t inner) { m_inner->DestroySampler({inner}); });
    m_previousDrawnByRules = !m_passThrough;
    m_passThrough = false;
    m_repeatable = true;
    m_pipelineChanged = m_bindingsChanged = true;
    m_previousSignature = signature;
    ++m_frame;
    m_backBuffer.freshFrame = m_frame;
    return result;
}

// ---- Textures ----

Result FrameRepeatDevice::CreateTexture(const TextureDescription& description, TextureId* out)
{
    const Result result = Created(m_inner->CreateTexture(description, out), out->value);
    if (*out)
        m_textures[out->value] = TextureRecord{description};
    return result;
}

void FrameRepeatDevice::UpdateTexture(TextureId texture, int level, const Box& box, const void* data, int rowPitch)
{
    TextureRecord* record = FindTexture(texture);
    if (record == nullptr || level < 0 || level >= record->description.mipLevels)
        return;
    const int width = std::max(record->description.width >> level, 1);
    const int height = std::max(record->description.height >> level, 1);
    if (box.left < 0 || box.top < 0 || box.right > width || box.bottom > height || box.Width() <= 0
        || box.Height() <= 0)
        return;
    TextureWritten(record);
    // Kept packed, so that an upload compares the same whatever pitch its caller had.
    const size_t rowBytes = static_cast<size_t>(box.Width()) * BytesPerPixel(record->description.format);
    Command command{Op::UpdateTexture, false, texture.value,
        {static_cast<uint32_t>(level), static_cast<uint32_t>(box.left), static_cast<uint32_t>(box.top),
            static_cast<uint32_t>(box.right), static_cast<uint32_t>(box.bottom)}};
    SignWords({static_cast<uint32_t>(Entry::Upload), texture.value});
    Sign(command.words, sizeof(command.words));
    if (const Command* kept = MergeUpload(*record, command, data, rowPitch, rowBytes)) {
        Sign(m_data.data() + kept->data, kept->bytes);
        return;
    }
    command.data = static_cast<uint32_t>(m_data.size());
    for (int row = 0; row < box.Height(); ++row)
        KeepData(static_cast<const uint8_t*>(data) + static_cast<ptrdiff_t>(row) * rowPitch, rowBytes);
    command.bytes = static_cast<uint32_t>(m_data.size() - command.data);
    Sign(m_data.data() + command.data, command.bytes);
    record->lastUpload = m_commands.size();
    record->lastUploadUses = m_textureUses;
    Record(command);
}

Result FrameRepeatDevice::ReadTexture(TextureId texture, const Box& box, void* out, int rowPitch)
{
    PassThrough();
    return m_inner->ReadTexture(texture, box, out, rowPitch);
}

void FrameRepeatDevice::ResolveTexture(TextureId destination, TextureId source)
{
    TextureRecord* to = FindTexture(destination);
    TextureRecord* from = FindTexture(source);
    if (to == nullptr || from == nullptr) {
        m_repeatable = false;
    } else {
        TextureRead(from);
        TextureWritten(to);
        to->freshFrame = m_frame;
    }
    SignWords({static_cast<uint32_t>(Entry::Resolve), destination.value, source.value});
    ++m_textureUses;
    Record({Op::ResolveTexture, false, destination.value, {source.value}});
}

void FrameRepeatDevice::DestroyTexture(TextureId texture)
{
    if (const auto found = m_textures.find(texture.value); found != m_textures.end()) {
        Forget(&found->second);
        m_textures.erase(found);
    }
    ++m_textureUses;
    Record({Op::DestroyTexture, true, texture.value});
}

// ---- Buffers ----

Result FrameRepeatDevice::CreateBuffer(const BufferDescription& description, BufferId* out)
{
    const Result result = Created(m_inner->CreateBuffer(description, out), out->value);
    if (*out)
        m_buffers[out->value] = BufferRecord{description, std::vector<uint8_t>(std::max(description.bytes, 0))};
    return result;
}

void FrameRepeatDevice::UpdateBuffer(BufferId buffer, int offset, int bytes, const void* data)
{
    BufferRecord* record = FindBuffer(buffer);
    if (record == nullptr || offset < 0 || bytes < 0 || offset > static_cast<int>(record->shadow.size()) - bytes)
        return;
    uint8_t* at = record->shadow.data() + offset;
    const bool changes = bytes > 0 && std::memcmp(at, data, bytes) != 0;
    if (bytes > 0)
        std::memcpy(at, data, bytes);
    ++record->version;
    Command command{Op::UpdateBuffer, changes, buffer.value, {static_cast<uint32_t>(offset)}};
    command.data = KeepData(data, bytes);
    command.bytes = static_cast<uint32_t>(bytes);
    NoteWrite(record, command);
    Record(command);
}

void* FrameRepeatDevice::MapBuffer(BufferId buffer, MapMode mode, int offset, int bytes)
{
    BufferRecord* record = FindBuffer(buffer);
    if (record == nullptr || record->description.usage != BufferUsage::Dynamic || record->mappedOffset >= 0
        || offset < 0 || bytes <= 0 || offset > static_cast<int>(record->shadow.size()) - bytes)
        return nullptr;
    record->mappedOffset = offset;
    record->mappedBytes = bytes;
    record->mappedMode = mode;
    uint8_t* at = record->shadow.data() + offset;
    record->beforeMap.assign(at, at + bytes);
    return at;
}

void FrameRepeatDevice::UnmapBuffer(BufferId buffer)
{
    BufferRecord* record = FindBuffer(buffer);
    if (record == nullptr || record->mappedOffset < 0)
        return;
    const uint8_t* at = record->shadow.data() + record->mappedOffset;
    const bool changes = std::memcmp(at, record->beforeMap.data(), record->mappedBytes) != 0;
    ++record->version;
    Command command{Op::WriteMapped, changes, buffer.value,
        {static_cast<uint32_t>(record->mappedMode), static_cast<uint32_t>(record->mappedOffset)}};
    command.data = KeepData(at, record->mappedBytes);
    command.bytes = static_cast<uint32_t>(record->mappedBytes);
    record->mappedOffset = -1;
    NoteWrite(record, command);
    Record(command);
}

void FrameRepeatDevice::DestroyBuffer(BufferId buffer)
{
    if (const auto found = m_buffers.find(buffer.value); found != m_buffers.end()) {
        Forget(&found->second);
        m_buffers.erase(found);
    }
    Record({Op::DestroyBuffer, true, buffer.value});
}

// ---- Programs, layouts and states ----

Result FrameRepeatDevice::CreateProgram(const ProgramDescription& description, ProgramId* out, std::string* error)
{
    const Result result = m_inner->CreateProgram(description, out, error);
    return Created(result, out->value);
}

void FrameRepeatDevice::DestroyProgram(ProgramId program) { Record({Op::DestroyProgram, true, program.value}); }

Result FrameRepeatDevice::CreateInputLayout(std::span<const InputElement> elements, InputLayoutId* out)
{
    const Result result = Created(m_inner->CreateInputLayout(elements, out), out->value);
    if (*out) {
        int extent = 0;
        for (const InputElement& element : elements)
            extent = std::max(extent, element.offset + ElementBytes(element.format));
        m_layoutExtents[out->value] = extent;
    }
    return result;
}

void FrameRepeatDevice::DestroyInputLayout(InputLayoutId layout)
{
    m_layoutExtents.erase(layout.value);
    Record({Op::DestroyInputLayout, true, layout.value});
}

template <typename Description, typename Id, typename Make>
Result FrameRepeatDevice::Share(SharedObjects<Description>& table, const Description& description, Id* out, Make make)
{
    *out = {};
    auto found = std::find_if(table.shared.begin(), table.shared.end(),
        [&](const auto& shared) { return shared.description == description; });
    if (found == table.shared.end() || found->inner == 0) {
        Id inner;
        const Result result = Created(make(&inner), inner.value);
        if (!inner)
            return result;
        if (found == table.shared.end())
            found = table.shared.insert(table.shared.end(), {description});
        found->inner = inner.value;
    }
    ++found->users;
    out->value = ++table.lastHandle;
    table.numbers[out->value] = static_cast<uint32_t>(found - table.shared.begin()) + 1;
    return Result::Ok;
}

template <typename Description>
void FrameRepeatDevice::Unshare(SharedObjects<Description>& table, uint32_t handle)
{
    const auto found = table.numbers.find(handle);
    if (found == table.numbers.end())
        return;
    --table.shared[found->second - 1].users;
    table.numbers.erase(found);
}

template <typename Description, typename Destroy>
void FrameRepeatDevice::DestroyUnused(SharedObjects<Description>& table, Destroy destroy)
{
    for (auto& shared : table.shared) {
        if (shared.users == 0 && shared.inner != 0) {
            destroy(shared.inner);
            shared.inner = 0;
        }
    }
}

Result FrameRepeatDevice::CreateBlendState(const BlendDescription& description, BlendStateId* out)
{
    return Share(m_blendStates, description, out,
        [&](BlendStateId* inner) { return m_inner->CreateBlendState(description, inner); });
}

Result FrameRepeatDevice::CreateDepthStencilState(const DepthStencilDescription& description, DepthStencilStateId* out)
{
    return Share(m_depthStencilStates, description, out,
        [&](DepthStencilStateId* inner) { return m_inner->CreateDepthStencilState(description, inner); });
}

Result FrameRepeatDevice::CreateRasterizerState(const RasterizerDescription& description, RasterizerStateId* out)
{
    return Share(m_rasterizerStates, description, out,
        [&](RasterizerStateId* inner) { return m_inner->CreateRasterizerState(description, inner); });
}

Result FrameRepeatDevice::CreateSampler(const SamplerDescription& description, SamplerId* out)
{
    return Share(
        m_samplers, description, out, [&](SamplerId* inner) { return m_inner->CreateSampler(description, inner); });
}

void FrameRepeatDevice::DestroyBlendState(BlendStateId state) { Unshare(m_blendStates, state.value); }

void FrameRepeatDevice::DestroyDepthStencilState(DepthStencilStateId state)
{
    Unshare(m_depthStencilStates, state.value);
}

void FrameRepeatDevice::DestroyRasterizerState(RasterizerStateId state) { Unshare(m_rasterizerStates, state.value); }

void FrameRepeatDevice::DestroySampler(SamplerId sampler) { Unshare(m_samplers, sampler.value); }

// ---- Pipeline ----

int FrameRepeatDevice::BindingOf(const Command& command)
{
    const int slot = static_cast<int>(command.words[0]);  // of samplers and textures; the stage of constants
    switch (command.op) {
    case Op::SetRenderTargets:
        return TargetsBinding;
    case Op::SetViewport:
        return ViewportBinding;
    case Op::SetScissor:
        return ScissorBinding;
    case Op::SetBlendState:
        return BlendBinding;
    case Op::SetDepthStencilState:
        return DepthStencilBinding;
    case Op::SetRasterizerState:
        return RasterizerBinding;
    case Op::SetProgram:
        return ProgramBinding;
    case Op::SetInputLayout:
        return LayoutBinding;
    case Op::SetVertexBuffer:
        return VertexBinding;
    case Op::SetSampler:
        return InSlots(slot, TEXTURE_SLOTS) ? SamplerBindings + slot : -1;
    case Op::SetTexture:
        return InSlots(slot, TEXTURE_SLOTS) ? TextureBindings + slot : -1;
    case Op::SetConstantBuffer: {
        const int constantSlot = static_cast<int>(command.words[1]);
        return InSlots(constantSlot, CONSTANT_SLOTS) ? ConstantBindings + slot * CONSTANT_SLOTS + constantSlot : -1;
    }
    default:
        return -1;
    }
}

void FrameRepeatDevice::SetRenderTargets(std::span<const TextureId> colour, TextureId depth)
{
    if (colour.size() > COLOUR_TARGET_SLOTS) {
        m_repeatable = false;
        colour = colour.first(COLOUR_TARGET_SLOTS);
    }
    Command command{Op::SetRenderTargets};
    for (int slot = 0; slot < COLOUR_TARGET_SLOTS; ++slot) {
        const TextureId target = slot < static_cast<int>(colour.size()) ? colour[slot] : TextureId{};
        m_pipeline.colourTargets[slot] = command.words[slot] = target.value;
        m_targetRecords[slot] = FindTexture(target);
    }
    m_pipeline.depthTarget = command.words[4] = depth.value;
    m_targetRecords[COLOUR_TARGET_SLOTS] = FindTexture(depth);
    m_pipeline.colourTargetCount = command.words[5] = static_cast<uint32_t>(colour.size());
    if (BackBufferBound())
        m_targetRecords[0] = &m_backBuffer;
    m_bindingsChanged = true;
    Bind(TargetsBinding, command);
}

void FrameRepeatDevice::SetViewport(const Viewport& viewport)
{
    const uint32_t words[6]
        = {static_cast<uint32_t>(viewport.x), static_cast<uint32_t>(viewport.y), static_cast<uint32_t>(viewport.width),
            static_cast<uint32_t>(viewport.height), Bits(viewport.minDepth), Bits(viewport.maxDepth)};
    Command command{Op::SetViewport};
    std::copy(std::begin(words), std::end(words), command.words);
    std::copy(std::begin(words), std::end(words), m_pipeline.viewport);
    Bind(ViewportBinding, command);
}

void FrameRepeatDevice::SetScissor(const Box& box)
{
    const uint32_t words[4] = {static_cast<uint32_t>(box.left), static_cast<uint32_t>(box.top),
        static_cast<uint32_t>(box.right), static_cast<uint32_t>(box.bottom)};
    Command command{Op::SetScissor};
    std::copy(std::begin(words), std::end(words), command.words);
    std::copy(std::begin(words), std::end(words), m_pipeline.scissor);
    Bind(ScissorBinding, command);
}

template <typename Description>
uint32_t FrameRepeatDevice::NumberOf(const SharedObjects<Description>& table, uint32_t handle)
{
    const auto found = table.numbers.find(handle);
    if (found != table.numbers.end())
        return found->second;
    if (handle != 0)
        m_repeatable = false;
    return 0;
}

template <typename Description>
uint32_t FrameRepeatDevice::InnerOf(const SharedObjects<Description>& table, uint32_t number)
{
    return number == 0 ? 0 : table.shared[number - 1].inner;
}

void FrameRepeatDevice::SetBlendState(BlendStateId state)
{
    m_pipeline.blend = NumberOf(m_blendStates, state.value);
    Bind(BlendBinding, {Op::SetBlendState, false, InnerOf(m_blendStates, m_pipeline.blend)});
}

void FrameRepeatDevice::SetDepthStencilState(DepthStencilStateId state, int stencilReference)
{
    m_pipeline.depthStencil = NumberOf(m_depthStencilStates, state.value);
    m_pipeline.stencilReference = static_cast<uint32_t>(stencilReference);
    Bind(DepthStencilBinding,
        {Op::SetDepthStencilState, false, InnerOf(m_depthStencilStates, m_pipeline.depthStencil),
            {static_cast<uint32_t>(stencilReference)}});
}

void FrameRepeatDevice::SetRasterizerState(RasterizerStateId state)
{
    m_pipeline.rasterizer = NumberOf(m_rasterizerStates, state.value);
    Bind(RasterizerBinding, {Op::SetRasterizerState, false, InnerOf(m_rasterizerStates, m_pipeline.rasterizer)});
}

void FrameRepeatDevice::SetSampler(int slot, SamplerId sampler)
{
    const uint32_t number = NumberOf(m_samplers, sampler.value);
    const Command command{Op::SetSampler, false, InnerOf(m_samplers, number), {static_cast<uint32_t>(slot)}};
    if (!InSlots(slot, TEXTURE_SLOTS)) {
        m_repeatable = false;
        return Record(command);
    }
    m_pipeline.samplers[slot] = number;
    Bind(SamplerBindings + slot, command);
}

void FrameRepeatDevice::SetTexture(int slot, TextureId texture)
{
    const Command command{Op::SetTexture, false, texture.value, {static_cast<uint32_t>(slot)}};
    if (!InSlots(slot, TEXTURE_SLOTS)) {
        m_repeatable = false;
        return Record(command);
    }
    m_pipeline.textures[slot] = texture.value;
    m_textureRecords[slot] = FindTexture(texture);
    m_bindingsChanged = true;
    Bind(TextureBindings + slot, command);
}

void FrameRepeatDevice::SetConstantBuffer(ShaderStage stage, int slot, BufferId buffer)
{
    const int stageIndex = stage == ShaderStage::Vertex ? 0 : 1;
    const Command command{
        Op::SetConstantBuffer, false, buffer.value, {static_cast<uint32_t>(stageIndex), static_cast<uint32_t>(slot)}};
    if (!InSlots(slot, CONSTANT_SLOTS)) {
        m_repeatable = false;
        return Record(command);
    }
    m_pipeline.constants[stageIndex][slot] = buffer.value;
    m_constantRecords[stageIndex][slot] = FindBuffer(buffer);
    m_bindingsChanged = true;
    Bind(ConstantBindings + stageIndex * CONSTANT_SLOTS + slot, command);
}

void FrameRepeatDevice::SetProgram(ProgramId program)
{
    m_pipeline.program = program.value;
    Bind(ProgramBinding, {Op::SetProgram, false, program.value});
}

void FrameRepeatDevice::SetInputLayout(InputLayoutId layout)
{
    m_pipeline.layout = layout.value;
    const auto found = m_layoutExtents.find(layout.value);
    m_layoutExtent = found == m_layoutExtents.end() ? 0 : found->second;
    Bind(LayoutBinding, {Op::SetInputLayout, false, layout.value});
}

void FrameRepeatDevice::SetVertexBuffer(BufferId buffer, int stride, int offset)
{
    m_pipeline.vertexStride = static_cast<uint32_t>(stride);
    m_vertexBuffer = buffer.value;
    m_vertexOffset = static_cast<uint32_t>(offset);
    m_vertexRecord = FindBuffer(buffer);
    if (stride < 0 || offset < 0)
        m_repeatable = false;
    m_bindingsChanged = true;
    Bind(VertexBinding,
        {Op::SetVertexBuffer, false, buffer.value, {static_cast<uint32_t>(stride), static_cast<uint32_t>(offset)}});
}

void FrameRepeatDevice::Draw(Topology topology, int vertexCount, int firstVertex)
{
    if (m_bindingsChanged)
        CheckBindings();
    if (m_pipelineChanged) {
        SignWords({static_cast<uint32_t>(Entry::Pipeline)});
        Sign(&m_pipeline, sizeof(m_pipeline));
        m_pipelineChanged = false;
    }
    SignConstants();
    if (firstVertex < 0)
        m_repeatable = false;
    SignWords(
        {static_cast<uint32_t>(Entry::Draw), static_cast<uint32_t>(topology), static_cast<uint32_t>(vertexCount)});
    ++m_textureUses;
    SignVertices(vertexCount, firstVertex);
    Record({Op::Draw, false, 0,
        {static_cast<uint32_t>(topology), static_cast<uint32_t>(vertexCount), static_cast<uint32_t>(firstVertex)}});
}

void FrameRepeatDevice::ClearColour(TextureId target, const float rgba[4])
{
    TextureRecord* record = target ? FindTexture(target) : &m_backBuffer;
    if (record != nullptr) {
        TextureWritten(record);
        if (record->description.format != TextureFormat::Depth24Stencil8)
            record->freshFrame = m_frame;
    }
    const uint32_t channels[4] = {Bits(rgba[0]), Bits(rgba[1]), Bits(rgba[2]), Bits(rgba[3])};
    SignWords({static_cast<uint32_t>(Entry::Clear), target.value});
    Sign(channels, sizeof(channels));
    ++m_textureUses;
    Command command{Op::ClearColour, false, target.value};
    std::copy(std::begin(channels), std::end(channels), command.words);
    Record(command);
}

void FrameRepeatDevice::ClearDepthStencil(TextureId target, float depth, int stencil)
{
    if (TextureRecord* record = FindTexture(target)) {
        TextureWritten(record);
        if (record->description.format == TextureFormat::Depth24Stencil8)
            record->freshFrame = m_frame;
    }
    SignWords({static_cast<uint32_t>(Entry::ClearDepth), target.value, Bits(depth), static_cast<uint32_t>(stencil)});
    ++m_textureUses;
    Record({Op::ClearDepthStencil, false, target.value, {Bits(depth), static_cast<uint32_t>(stencil)}});
}

}  // namespace platform::gpu
