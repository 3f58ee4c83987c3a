/*
 * Acts as a graphics device in plain memory: textures and buffers are byte vectors, states are
 * stored descriptions, and draws change no pixels. While recording is on, calls that act on the
 * device are listed in m_calls before their arguments are checked, so refused calls show up too.
 * Creations and reads then let an injected failure win over the lost-device result in m_lost, and
 * both win over argument checks. Objects live in maps keyed by handle, and the lookups at the end
 * read those maps and the list back.
 */
#include "platform/null/null_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::gpu {

namespace {

// Lists hold integers, so floats are scaled and rounded, halves away from zero: 0.5 at scale 255
// is 127.5 and becomes 128.
int64_t Scaled(float value, float scale) { return std::lround(value * scale); }

// Zero-filled storage for one mip level. Each level halves the size but stops at 1: a 4 x 1
// texture has levels of 4 x 1, 2 x 1 and 1 x 1. Samples are not counted, so a multisampled texture
// takes the same bytes as a plain one.
std::vector<uint8_t> LevelBytes(const TextureDescription& description, int level)
{
    const int width = std::max(description.width >> level, 1);
    const int height = std::max(description.height >> level, 1);
    return std::vector<uint8_t>(static_cast<size_t>(width) * height * BytesPerPixel(description.format));
}

// A box lies within a level of that size and is not empty.
bool BoxFits(const Box& box, int width, int height)
{
    return box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height && box.left < box.right
        && box.top < box.bottom;
}

// The pointer leads into the map's own node, so it survives insertions and ends when that entry is
// erased.
template <typename Id, typename Record>
const Record* Find(const std::map<uint32_t, Record>& records, Id id)
{
    const auto found = records.find(id.value);
    return found == records.end() ? nullptr : &found->second;
}

}  // namespace

NullDevice::NullDevice(Driver driver, int width, int height) : m_driver(driver)
{
    m_backBuffer.description = {.width = width, .height = height, .bindings = BindRenderTarget};
    // The back buffer has exactly this one level; Pixels, ReadTexture and ResizeBackBuffer index
    // levels[0] without looking.
    m_backBuffer.levels.push_back(LevelBytes(m_backBuffer.description, 0));
}

// Appends without testing m_recording, so RecordDraw and RecordUnmap rely on their callers having
// tested it. The reference is to the listed entry itself, which lets a caller add values or bytes
// afterwards.
Call& NullDevice::List(CallKind kind, uint32_t handle, std::initializer_list<int64_t> values)
{
    m_calls.push_back(Call{kind, handle, std::vector<int64_t>(values), {}});
    return m_calls.back();
}

// A creation is listed with handle 0 before its outcome is known and gets its real handle here on
// success; a refused one keeps 0. Nothing else may be listed in between, or the wrong entry is
// named.
void NullDevice::NameLastCall(uint32_t handle)
{
    // Without recording the list can be empty, and back() on an empty list is undefined.
    if (m_recording)
        m_calls.back().handle = handle;
}

// An injected failure works once: it is erased as it is taken, and the next call of that kind goes
// through. With none listed, *result stays as the caller set it, normally to m_lost.
bool NullDevice::TakeListedFailure(CallKind kind, Result* result)
{
    const auto found = m_failures.find(kind);
    if (found == m_failures.end())
        return false;
    *result = found->second;
    m_failures.erase(found);
    // The pending failures have just changed, and they are among the conditions that send
    // MapBuffer the slower way.
    Rewatch();
    return true;
}

// Remembers the last buffer found. The id and the pointer must change together, and the pointer
// stays good while other buffers come and go, since map nodes do not move. A failed lookup leaves
// the earlier pair in place.
NullDevice::BufferRecord* NullDevice::LookUpBuffer(BufferId buffer)
{
    const auto found = m_buffers.find(buffer.value);
    if (found == m_buffers.end())
        return nullptr;
    m_lastBufferId = buffer.value;
    m_lastBuffer = &found->second;
    return m_lastBuffer;
}

// Level 0 of a texture, with the null handle standing for the back buffer; an unknown handle gives
// null. Indexing is in range because CreateTexture refuses fewer than one level.
std::vector<uint8_t>* NullDevice::Pixels(TextureId texture)
{
    if (!texture)
        return &m_backBuffer.levels[0];
    const auto found = m_textures.find(texture.value);
    return found == m_textures.end() ? nullptr : &found->second.levels[0];
}

// ---- Device ----

int NullDevice::MultisampleQuality(TextureFormat format, int samples)
{
    // Sample counts from 1 to m_maxSamples have a single quality level; 0 means the combination is
    // not supported.
    return format != TextureFormat::Unknown && samples >= 1 && samples <= m_maxSamples ? 1 : 0;
}

uint32_t NullDevice::FormatSupport(TextureFormat format)
{
    if (format == TextureFormat::Unknown || format == TextureFormat::Depth24Stencil8)
        return 0;
    return SupportTexture2D | SupportShaderSample | SupportRenderTarget | SupportBlendable;
}

// Old contents are dropped for zeros, and a side below 1 becomes 1, so a 0 x 0 request leaves one
// pixel while the list keeps the 0 x 0. The resize happens on a lost device as well; only the
// result tells.
Result NullDevice::ResizeBackBuffer(int width, int height)
{
    Note(CallKind::ResizeBackBuffer, 0, {width, height});
    m_backBuffer.description.width = std::max(width, 1);
    m_backBuffer.description.height = std::max(height, 1);
    m_backBuffer.levels[0] = LevelBytes(m_backBuffer.description, 0);
    return m_lost;
}

Result NullDevice::Present(int interval)
{
    Note(CallKind::Present, 0, {interval});
    Result result = m_lost;
    // An injected failure replaces the lost-device result. The answer is not needed here because
    // result already holds the right one in both cases.
    TakeFailure(CallKind::Present, &result);
    return result;
}

std::optional<Box> NullDevice::KeptBackBuffer()
{
    if (!m_backBufferKept)
        return std::nullopt;
    return Box{0, 0, m_backBuffer.description.width, m_backBuffer.description.height};
}

Result NullDevice::PresentBox(const Box& box, int interval)
{
    // Without a kept back buffer the whole buffer is presented, and the list shows a Present
    // instead of a PresentBox.
    if (!m_backBufferKept)
        return Present(interval);
    Note(CallKind::PresentBox, 0, {interval, box.left, box.top, box.right, box.bottom});
    Result result = m_lost;
    // Looked up under Present, so one injected failure hits whichever way of presenting comes
    // next.
    TakeFailure(CallKind::Present, &result);
    return result;
}

bool NullDevice::WaitForVerticalBlank() { return m_verticalBlankWait ? m_verticalBlankWait() : false; }

// ---- Textures ----

Result NullDevice::CreateTexture(const TextureDescription& description, TextureId* out)
{
    *out = {};
    Note(CallKind::CreateTexture, 0,
        {description.width, description.height, description.mipLevels, static_cast<int>(description.format),
            description.samples, description.bindings});
    Result result = m_lost;
    // The same order recurs in the other creations. TakeFailure comes first, so an injected result
    // is used up and returned even on a lost device; otherwise m_lost decides. The handle was
    // cleared on entry, so each early return leaves it null.
    if (TakeFailure(CallKind::CreateTexture, &result) || Failed(result))
        return result;
    // Sizes and the level count are checked because storage is made from them; samples and
    // bindings are only listed and kept in the description.
    if (description.width <= 0 || description.height <= 0 || description.width > m_maxTextureSize
        || description.height > m_maxTextureSize || description.mipLevels < 1)
        return Result::InvalidArgument;
    TextureRecord record{description, {}};
    for (int level = 0; level < description.mipLevels; ++level)
        record.levels.push_back(LevelBytes(description, level));
    out->value = NewHandle();
    NameLastCall(out->value);
    m_textures.emplace(out->value, std::move(record));
    return Result::Ok;
}

void NullDevice::UpdateTexture(TextureId texture, int level, const Box& box, const void* data, int rowPitch)
{
    // Listed before the checks, so a refused upload still appears, with its arguments but no
    // bytes.
    Call& call
        = Record(CallKind::UpdateTexture, texture.value, {level, box.left, box.top, box.right, box.bottom, rowPitch});
    const auto found = m_textures.find(texture.value);
    if (found == m_textures.end() || level < 0 || level >= static_cast<int>(found->second.levels.size()))
        return;
    const TextureDescription& description = found->second.description;
    // The row stride below is this level's width, not the texture's: level 1 of a texture 8 wide
    // has rows of 4 pixels.
    const int width = std::max(description.width >> level, 1);
    const int height = std::max(description.height >> level, 1);
    if (!BoxFits(box, width, height))
        return;
    const int pixelBytes = BytesPerPixel(description.format);
    const size_t rowBytes = static_cast<size_t>(box.Width()) * pixelBytes;
    std::vector<uint8_t>& pixels = found->second.levels[level];
    const auto* source = static_cast<const uint8_t*>(data);
    for (int row = 0; row < box.Height(); ++row) {
        const uint8_t* from = source + static_cast<size_t>(row) * rowPitch;
        // For a texture 4 wide at 4 bytes a pixel, the box {1, 1, 3, 3} puts row 0 at byte (1 * 4
        // + 1) * 4 = 20 and row 1 at 36, while the source moves on by rowPitch.
        std::memcpy(&pixels[(static_cast<size_t>(box.top + row) * width + box.left) * pixelBytes], from, rowBytes);
        // The listed bytes are packed: padding between source rows is left out, so two rows of 8
        // bytes give 16 whatever the pitch.
        call.bytes.insert(call.bytes.end(), from, from + rowBytes);
    }
}

// Reads level 0 only. Every refusal comes before the first copy, so out is untouched on failure,
// and on success the gaps that rowPitch leaves between rows are not written.
Result NullDevice::ReadTexture(TextureId texture, const Box& box, void* out, int rowPitch)
{
    Note(CallKind::ReadTexture, texture.value, {box.left, box.top, box.right, box.bottom});
    Result result = m_lost;
    if (TakeFailure(CallKind::ReadTexture, &result) || Failed(result))
        return result;
    const TextureRecord* record = texture ? Find(m_textures, texture) : &m_backBuffer;
    if (record == nullptr || !BoxFits(box, record->description.width, record->description.height))
        return Result::InvalidArgument;
    const int pixelBytes = BytesPerPixel(record->description.format);
    const size_t rowBytes = static_cast<size_t>(box.Width()) * pixelBytes;
    for (int row = 0; row < box.Height(); ++row)
        std::memcpy(static_cast<uint8_t*>(out) + static_cast<size_t>(row) * rowPitch,
            &record
                 ->levels[0][(static_cast<size_t>(box.top + row) * record->description.width + box.left) * pixelBytes],
            rowBytes);
    return Result::Ok;
}

void NullDevice::ResolveTexture(TextureId destination, TextureId source)
{
    Note(CallKind::ResolveTexture, destination.value, {source.value});
    // Pixels would turn a null handle into the back buffer; here a null handle on either side
    // means nothing is copied.
    std::vector<uint8_t>* to = destination ? Pixels(destination) : nullptr;
    const std::vector<uint8_t>* from = source ? Pixels(source) : nullptr;
    // Equal byte counts are the condition for the copy. A multisampled source passes, since its
    // samples take no extra storage.
    if (to != nullptr && from != nullptr && to->size() == from->size())
        *to = *from;
}

void NullDevice::DestroyTexture(TextureId texture)
{
    Note(CallKind::DestroyTexture, texture.value);
    m_textures.erase(texture.value);
}

// ---- Buffers ----

Result NullDevice::CreateBuffer(const BufferDescription& description, BufferId* out)
{
    *out = {};
    Note(CallKind::CreateBuffer, 0,
        {description.bytes, static_cast<int>(description.usage), static_cast<int>(description.binding)});
    Result result = m_lost;
    if (TakeFailure(CallKind::CreateBuffer, &result) || Failed(result))
        return result;
    // Tested before the size reaches the vector, where a negative int would turn into a huge
    // unsigned count.
    if (description.bytes <= 0)
        return Result::InvalidArgument;
    out->value = NewHandle();
    NameLastCall(out->value);
    m_buffers.emplace(out->value, BufferRecord{description, std::vector<uint8_t>(description.bytes)});
    return Result::Ok;
}

void NullDevice::UpdateBuffer(BufferId buffer, int offset, int bytes, const void* data)
{
    Call& call = Record(CallKind::UpdateBuffer, buffer.value, {offset, bytes});
    BufferRecord* record = FindBuffer(buffer);
    // An update must lie wholly inside the buffer: 60 + 8 in a buffer of 64 is refused, its entry
    // stays without bytes and the contents stay as they were. Usage is not looked at, so dynamic
    // buffers can be updated this way too.
    if (record == nullptr || offset < 0 || bytes < 0 || offset + bytes > record->description.bytes)
        return;
    const auto* from = static_cast<const uint8_t*>(data);
    std::memcpy(&record->bytes[offset], from, bytes);
    call.bytes.assign(from, from + bytes);
}

void* NullDevice::MapBuffer(BufferId buffer, MapMode mode, int offset, int bytes)
{
    // Without a recording, an injected failure or a lost device a map needs no frame of its own.
    if (m_watched) [[unlikely]]
        return MapWatched(buffer, mode, offset, bytes);
    // Both ways end in MapRange, so the rules for a valid map are the same with and without
    // recording.
    return MapRange(FindBuffer(buffer), offset, bytes);
}

// Lists the call and applies failures before mapping. A map has only its pointer to answer with,
// so an injected result, a lost device and a bad range all come back as null.
void* NullDevice::MapWatched(BufferId buffer, MapMode mode, int offset, int bytes)
{
    Note(CallKind::MapBuffer, buffer.value, {static_cast<int>(mode), offset, bytes});
    Result result = m_lost;
    if (TakeFailure(CallKind::MapBuffer, &result) || Failed(result))
        return nullptr;
    BufferRecord* record = FindBuffer(buffer);
    // Mapped before the fill, so a refused discard does not spoil the contents. The fill covers
    // the whole buffer, not just the range, and leaves the pointer valid since it does not resize
    // the vector.
    void* range = MapRange(record, offset, bytes);
    // Discarded contents read as garbage, so a test sees a caller that relies on them; an unrecorded run
    // leaves them, as it leaves everything that only tests read.
    if (range != nullptr && mode == MapMode::Discard && m_recording)
        std::fill(record->bytes.begin(), record->bytes.end(), uint8_t{0xCD});
    return range;
}

void* NullDevice::MapRange(BufferRecord* record, int offset, int bytes)
{
    // A mappedOffset of 0 or more means the buffer is already mapped; a second map is refused
    // until UnmapBuffer sets it back to -1. Only dynamic buffers and non-empty ranges inside the
    // buffer can be mapped.
    if (record == nullptr || record->description.usage != BufferUsage::Dynamic || offset < 0 || bytes <= 0
        || offset + bytes > record->description.bytes || record->mappedOffset >= 0)
        return nullptr;
    record->mappedOffset = offset;
    record->mappedBytes = bytes;
    return record->bytes.data() + offset;
}

void NullDevice::UnmapBuffer(BufferId buffer)
{
    BufferRecord* found = FindBuffer(buffer);
    // Must come before the offset is reset, because RecordUnmap finds the written bytes through
    // it.
    if (m_recording) [[unlikely]]
        RecordUnmap(buffer, found);
    if (found != nullptr)
        found->mappedOffset = -1;
}

// The caller writes through the pointer after the map was listed, so the bytes are copied now. An
// unmap of an unknown or unmapped buffer is listed without bytes.
void NullDevice::RecordUnmap(BufferId buffer, const BufferRecord* record)
{
    Call& call = List(CallKind::UnmapBuffer, buffer.value, {});
    if (record != nullptr && record->mappedOffset >= 0) {
        const auto first = record->bytes.begin() + record->mappedOffset;
        call.bytes.assign(first, first + record->mappedBytes);
    }
}

void NullDevice::DestroyBuffer(BufferId buffer)
{
    Note(CallKind::DestroyBuffer, buffer.value);
    // The remembered pointer leads into the node that erase is about to free, so it has to be
    // forgotten first.
    if (buffer.value == m_lastBufferId) {
        m_lastBufferId = 0;
        m_lastBuffer = nullptr;
    }
    m_buffers.erase(buffer.value);
}

// ---- Programs, layouts and states ----

Result NullDevice::CreateProgram(const ProgramDescription& description, ProgramId* out, std::string* error)
{
    *out = {};
    Note(CallKind::CreateProgram);
    Result result = m_lost;
    if (TakeFailure(CallKind::CreateProgram, &result) || Failed(result)) {
        *error = "refused by the null device";
        return result;
    }
    // Nothing is compiled: any non-empty source passes for both stages. The error text is written
    // on failure only.
    if (description.vertexSource.empty() || description.pixelSource.empty()) {
        *error = "a stage has no source";
        return Result::InvalidArgument;
    }
    out->value = NewHandle();
    NameLastCall(out->value);
    // Programs and input layouts share this table, which only keeps track of which handles are
    // alive, for LiveObjects.
    m_others.emplace(out->value, 0);
    return Result::Ok;
}

void NullDevice::DestroyProgram(ProgramId program)
{
    Note(CallKind::DestroyProgram, program.value);
    m_others.erase(program.value);
}

Result NullDevice::CreateInputLayout(std::span<const InputElement> elements, InputLayoutId* out)
{
    *out = {};
    Call& call = Record(CallKind::CreateInputLayout);
    // Each element adds three values in a row, so two elements list six: location, format, offset,
    // then the same again.
    for (const InputElement& element : elements)
        call.values.insert(call.values.end(), {element.location, static_cast<int>(element.format), element.offset});
    Result result = m_lost;
    if (TakeFailure(CallKind::CreateInputLayout, &result) || Failed(result))
        return result;
    out->value = NewHandle();
    // The entry is named through the reference instead of NameLastCall, which is right as long as
    // nothing else is listed since Record.
    call.handle = out->value;
    m_others.emplace(out->value, 0);
    return Result::Ok;
}

void NullDevice::DestroyInputLayout(InputLayoutId layout)
{
    Note(CallKind::DestroyInputLayout, layout.value);
    m_others.erase(layout.value);
}

// Shared body of the four state creations. The kind selects both the list entry and the injected
// failure to look for, and the table keeps a copy of the description for the lookups at the end.
// The entry itself carries just the kind and the handle.
template <typename Id, typename Description>
Result NullDevice::MakeState(
    CallKind kind, const Description& description, Id* out, std::map<uint32_t, Description>& table)
{
    *out = {};
    Call& call = Record(kind);
    Result result = m_lost;
    if (TakeFailure(kind, &result) || Failed(result))
        return result;
    out->value = NewHandle();
    call.handle = out->value;
    table.emplace(out->value, description);
    return Result::Ok;
}

Result NullDevice::CreateBlendState(const BlendDescription& description, BlendStateId* out)
{
    return MakeState(CallKind::CreateBlendState, description, out, m_blendStates);
}

Result NullDevice::CreateDepthStencilState(const DepthStencilDescription& description, DepthStencilStateId* out)
{
    return MakeState(CallKind::CreateDepthStencilState, description, out, m_depthStencilStates);
}

Result NullDevice::CreateRasterizerState(const RasterizerDescription& description, RasterizerStateId* out)
{
    return MakeState(CallKind::CreateRasterizerState, description, out, m_rasterizerStates);
}

Result NullDevice::CreateSampler(const SamplerDescription& description, SamplerId* out)
{
    return MakeState(CallKind::CreateSampler, description, out, m_samplers);
}

void NullDevice::DestroyBlendState(BlendStateId state)
{
    // The four state kinds are destroyed under one call kind, so an entry shows the handle but not
    // which kind of state it was. m_bound is not cleared of the handle.
    Note(CallKind::DestroyState, state.value);
    m_blendStates.erase(state.value);
}

void NullDevice::DestroyDepthStencilState(DepthStencilStateId state)
{
    Note(CallKind::DestroyState, state.value);
    m_depthStencilStates.erase(state.value);
}

void NullDevice::DestroyRasterizerState(RasterizerStateId state)
{
    Note(CallKind::DestroyState, state.value);
    m_rasterizerStates.erase(state.value);
}

void NullDevice::DestroySampler(SamplerId sampler)
{
    Note(CallKind::DestroyState, sampler.value);
    m_samplers.erase(sampler.value);
}

// ---- Pipeline ----

void NullDevice::SetRenderTargets(std::span<const TextureId> colour, TextureId depth)
{
    Call& call = Record(CallKind::SetRenderTargets);
    // The entry has one value for each colour slot and then the depth target, with 0 for slots not
    // given, so a value's position tells its slot. Targets beyond the last slot are not listed.
    for (int slot = 0; slot < COLOUR_TARGET_SLOTS; ++slot)
        call.values.push_back(slot < static_cast<int>(colour.size()) ? colour[slot].value : 0);
    call.values.push_back(depth.value);
}

void NullDevice::SetViewport(const Viewport& viewport)
{
    Note(CallKind::SetViewport, 0, {viewport.x, viewport.y, viewport.width, viewport.height});
    m_bound.viewport = viewport;
}

void NullDevice::SetScissor(const Box& box)
{
    Note(CallKind::SetScissor, 0, {box.left, box.top, box.right, box.bottom});
    m_bound.scissor = box;
}

void NullDevice::SetClip(const Box* box)
{
    if (box == nullptr)
        Note(CallKind::SetClip, 0, {});
    else
        Note(CallKind::SetClip, 0, {box->left, box->top, box->right, box->bottom});
}

void NullDevice::SetBlendState(BlendStateId state)
{
    Note(CallKind::SetBlendState, state.value);
    m_bound.blend = state;
}

void NullDevice::SetDepthStencilState(DepthStencilStateId state, int stencilReference)
{
    Note(CallKind::SetDepthStencilState, state.value, {stencilReference});
    m_bound.depthStencil = state;
    m_bound.stencilReference = stencilReference;
}

void NullDevice::SetRasterizerState(RasterizerStateId state)
{
    Note(CallKind::SetRasterizerState, state.value);
    m_bound.rasterizer = state;
}

void NullDevice::SetSampler(int slot, SamplerId sampler)
{
    Note(CallKind::SetSampler, sampler.value, {slot});
    // A slot out of range is listed but not bound, which keeps the write inside the array;
    // SetTexture and SetConstantBuffer do the same.
    if (slot >= 0 && slot < TEXTURE_SLOTS)
        m_bound.samplers[slot] = sampler;
}

void NullDevice::SetTexture(int slot, TextureId texture)
{
    Note(CallKind::SetTexture, texture.value, {slot});
    if (slot >= 0 && slot < TEXTURE_SLOTS)
        m_bound.textures[slot] = texture;
}

void NullDevice::SetConstantBuffer(ShaderStage stage, int slot, BufferId buffer)
{
    Note(CallKind::SetConstantBuffer, buffer.value, {static_cast<int>(stage), slot});
    // Each stage has its own four slots; any stage other than Vertex goes to the pixel constants.
    if (slot >= 0 && slot < 4)
        (stage == ShaderStage::Vertex ? m_bound.vertexConstants : m_bound.pixelConstants)[slot] = buffer;
}

void NullDevice::SetProgram(ProgramId program)
{
    Note(CallKind::SetProgram, program.value);
    m_bound.program = program;
}

void NullDevice::SetInputLayout(InputLayoutId layout)
{
    Note(CallKind::SetInputLayout, layout.value);
    m_bound.layout = layout;
}

void NullDevice::SetVertexBuffer(BufferId buffer, int stride, int offset)
{
    // Listed only: unlike the other bindings here, the vertex buffer leaves m_bound unchanged.
    Note(CallKind::SetVertexBuffer, buffer.value, {stride, offset});
}

// An unrecorded draw costs one test. The arguments are not checked and no target changes, so reads
// after a draw still see the last clear or upload.
void NullDevice::Draw(Topology topology, int vertexCount, int firstVertex)
{
    if (m_recording) [[unlikely]]
        RecordDraw(topology, vertexCount, firstVertex);
}

void NullDevice::RecordDraw(Topology topology, int vertexCount, int firstVertex)
{
    List(CallKind::Draw, 0, {static_cast<int>(topology), vertexCount, firstVertex});
}

void NullDevice::ClearColour(TextureId target, const float rgba[4])
{
    // The list keeps the colour unclamped: a channel of 1.5 is listed as 383 but stored as 255.
    Note(CallKind::ClearColour, target.value,
        {Scaled(rgba[0], 255), Scaled(rgba[1], 255), Scaled(rgba[2], 255), Scaled(rgba[3], 255)});
    const TextureRecord* record = target ? Find(m_textures, target) : &m_backBuffer;
    // The fill writes four single-byte channels a pixel, which suits Rgba8 alone; a clear of
    // another format or of an unknown handle is just listed.
    if (record == nullptr || record->description.format != TextureFormat::Rgba8)
        return;
    uint8_t channels[4];
    for (int channel = 0; channel < 4; ++channel)
        channels[channel] = static_cast<uint8_t>(std::clamp<int64_t>(Scaled(rgba[channel], 255), 0, 255));
    // A whole pixel a store: a clear of every target every frame is most of a headless run's time.
    // The start and the count are taken once, since a byte store could alias the vector's own
    // pointers, which the loop would otherwise read again at every pixel.
    std::vector<uint8_t>& pixels = *Pixels(target);
    uint8_t* const start = pixels.data();
    const size_t count = pixels.size() / sizeof channels;
    // Most clears are to one byte value (transparent black, opaque white): a plain fill.
    if (std::all_of(channels, channels + 4, [&](uint8_t channel) { return channel == channels[0]; })) {
        std::memset(start, channels[0], count * sizeof channels);
        return;
    }
    for (size_t at = 0; at < count; ++at)
        std::memcpy(start + at * sizeof channels, channels, sizeof channels);
}

void NullDevice::ClearDepthStencil(TextureId target, float depth, int stencil)
{
    // Depth is listed in thousandths, so 0.5 becomes 500. No depth or stencil contents are stored.
    Note(CallKind::ClearDepthStencil, target.value, {Scaled(depth, 1000), stencil});
}

// ---- What the tests read ----

std::vector<Call> NullDevice::CallsOf(CallKind kind) const
{
    // These are copies in call order, so they stay valid while the device lists more calls.
    std::vector<Call> calls;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(calls),
        [kind](const Call& call) { return call.kind == kind; });
    return calls;
}

const TextureDescription* NullDevice::Texture(TextureId texture) const
{
    // Looks among created textures only; the null handle does not mean the back buffer here, as it
    // does in TexturePixels.
    const TextureRecord* record = Find(m_textures, texture);
    return record == nullptr ? nullptr : &record->description;
}

const BlendDescription* NullDevice::Blend(BlendStateId state) const { return Find(m_blendStates, state); }
const DepthStencilDescription* NullDevice::DepthStencil(DepthStencilStateId state) const
{
    return Find(m_depthStencilStates, state);
}
const RasterizerDescription* NullDevice::Rasterizer(RasterizerStateId state) const
{
    return Find(m_rasterizerStates, state);
}
const SamplerDescription* NullDevice::Sampler(SamplerId sampler) const { return Find(m_samplers, sampler); }

const std::vector<uint8_t>* NullDevice::TexturePixels(TextureId texture) const
{
    // The cast lets this share Pixels, which changes nothing. The caller gets the live vector, so
    // later clears and uploads show through it.
    return const_cast<NullDevice*>(this)->Pixels(texture);
}

const std::vector<uint8_t>* NullDevice::BufferBytes(BufferId buffer) const
{
    // Searches the map directly, so reading a buffer in a test does not disturb the remembered
    // last buffer.
    const BufferRecord* record = Find(m_buffers, buffer);
    return record == nullptr ? nullptr : &record->bytes;
}

// Counts created objects not yet destroyed. The back buffer is not among them, so a new device
// starts at 0.
int NullDevice::LiveObjects() const
{
    return static_cast<int>(m_textures.size() + m_buffers.size() + m_blendStates.size() + m_depthStencilStates.size()
        + m_rasterizerStates.size() + m_samplers.size() + m_others.size());
}

}  // namespace platform::gpu
