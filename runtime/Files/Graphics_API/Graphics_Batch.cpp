// The vertex batch, the ring of dynamic vertex buffers and the draw call.

#include "Files/Graphics_API/Graphics_Batch.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Graphics_BuiltinShaders.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_VertexFormat.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Graphics_API/StateManager.h"

using namespace platform::gpu;

namespace {

struct RingMember {
    BufferId buffer;
    int format = 0;
    int stride = 0;
    int used = 0;
    int size = 0;
    int64_t lastFrame = 0;
    // used is usedVertices whole vertices of usedStride (0: used is 0): a draw of the same stride as the
    // last one starts there without a division.
    int usedStride = 0;
    int usedVertices = 0;
};

constexpr int64_t NO_KEPT_FORMAT = INT64_MIN;

// What a flush draws: the batch's vertices in the block from first, in the batch's format and stride.
struct PendingBatch {
    int primitive;  // -1 none
    int first;
    int count;
    TextureObject* texture;
};

struct Batch {
    int primitive = -1;  // a fan's batch is a triangle list
    // The open batch's first vertex in the block. The batches before it are held: each ended only by
    // another texture or primitive, with no state, format or shader change since, they are drawn with
    // it from one map of the ring (see HoldsBatch).
    int start = 0;
    std::vector<PendingBatch> held;
    // The first vertex of the fan at the batch's end, kept as it was written until it is turned into the
    // triangles of the list (see TurnFanIntoTriangles); -1 none.
    int fanStart = -1;
    TextureObject* texture = nullptr;
    int format = 0;
    // The format when it is a built-in one, else a value no format equals: a built-in format keeps its
    // stride from one batch to the next.
    int64_t keptFormat = NO_KEPT_FORMAT;
    int stride = 0;
    int count = 0;  // vertices in the block, the held batches' and the open one's
    bool forceNew = true;
    uint8_t* block = nullptr;
    int capacityBytes = 0;
    int capacityVertices = 0;
    std::vector<RingMember> ring;
    RingMember* current = nullptr;  // in ring, or null before the first draw
    bool mapFailureReported = false;
    BatchStatistics statistics;
};
Batch s_batch;

// What the last draw gave the device. Draws from one ring member then differ only in their first
// vertex, so the device is told only what changed (a device re-reads its vertex input on every change).
struct DeviceInput {
    BufferId buffer;
    int stride = 0;
    InputLayoutId layout;
    ProgramId program;
};
DeviceInput s_input;

bool IsBuiltinFormat(int format)
{
    return format == VERTEX_FORMAT_COLOURED || format == VERTEX_FORMAT_TEXTURED || format == VERTEX_FORMAT_LIT;
}

// The built-in pipeline of the last draw in a built-in format: draws in a row mostly share it.
struct PipelineChoice {
    int format = 0;
    bool lighting = false;
    bool tested = false;
    BuiltinPipeline pipeline;
};
PipelineChoice s_pipeline;

// The built-in format of the last draw when it drew with a built-in program (0 otherwise). While no
// state group is dirty the block still holds the states that chose its program, so a draw of that
// format needs neither the choice nor the apply: one compare of each.
int s_drawnFormat = 0;
// Whether the program set up last reads the draw's texture coordinates (see DrawBuiltin).
bool s_drawnTextured = true;

bool LookUpPipeline(int format, bool lighting, bool tested, BuiltinPipeline* out)
{
    if (!Builtin_Pipeline(format, lighting, tested, out))
        return false;
    // A script's format can lose its layout at any time: only the built-in ones are kept.
    if (IsBuiltinFormat(format))
        s_pipeline = {format, lighting, tested, *out};
    return true;
}

[[gnu::always_inline]] inline bool ChoosePipeline(int format, bool lighting, bool tested, BuiltinPipeline* out)
{
    if (format == s_pipeline.format && lighting == s_pipeline.lighting && tested == s_pipeline.tested) {
        *out = s_pipeline.pipeline;
        return true;
    }
    return LookUpPipeline(format, lighting, tested, out);
}

// Whole vertices of a stride in bytes. Every draw divides by its stride: a built-in stride is a
// constant divisor, which compiles to a multiply instead of a division.
int VerticesIn(int bytes, int stride)
{
    switch (stride) {
    case VERTEX_FORMAT_COLOURED:
        return bytes / VERTEX_FORMAT_COLOURED;
    case VERTEX_FORMAT_TEXTURED:
        return bytes / VERTEX_FORMAT_TEXTURED;
    case VERTEX_FORMAT_LIT:
        return bytes / VERTEX_FORMAT_LIT;
    default:
        return bytes / stride;
    }
}

// The per-draw path below is kept in one body: a draw costs little, and calls through many small
// functions cost a good part of it. The body is a function of its own, so that its values stay in
// registers across the device calls instead of those of the allocation that flushes.

// Binds the vertex buffer when it or its stride changed. Offset is where the buffer is bound: 0 for a
// draw that starts at a whole vertex.
[[gnu::always_inline]] inline void BindVertexBuffer(BufferId buffer, int stride, int offset)
{
    if (offset != 0 || buffer != s_input.buffer || stride != s_input.stride) {
        GR_D3D_Device->SetVertexBuffer(buffer, stride, offset);
        s_input.buffer = offset == 0 ? buffer : BufferId{};
        s_input.stride = stride;
    }
}

// The vertex buffer, then the layout and program when they changed.
[[gnu::always_inline]] inline void BindInput(
    BufferId buffer, int stride, int offset, InputLayoutId layout, ProgramId program)
{
    BindVertexBuffer(buffer, stride, offset);
    if (layout != s_input.layout) {
        GR_D3D_Device->SetInputLayout(layout);
        s_input.layout = layout;
    }
    if (program != s_input.program) {
        GR_D3D_Device->SetProgram(program);
        s_input.program = program;
    }
}

int DeclaredStride(int format)
{
    if (const VertexFormat* declared = VertexFormat_Find(format); declared != nullptr && declared->stride > 0)
        return static_cast<int>(declared->stride);
    DebugConsole->Output("Invalid vertex format: 0x%x\n", static_cast<unsigned>(format));
    return 1;
}

// The stride of a built-in vertex format or of a script's.
int StrideOf(int format) { return IsBuiltinFormat(format) ? format : DeclaredStride(format); }

Topology TopologyOf(int primitive)
{
    return static_cast<unsigned>(primitive - 2) <= 3u ? static_cast<Topology>(primitive) : Topology::PointList;
}

// The CPU block's first size: room for the common batches of a frame from the start.
constexpr int FIRST_BLOCK_BYTES = 0x10000;

// Grows the CPU block to the power of two at or above bytes, keeping its contents.
bool Grow(int64_t bytes)
{
    if (bytes <= s_batch.capacityBytes)
        return true;
    if (bytes > (int64_t{1} << 30))
        return false;
    const int size = std::max(static_cast<int>(std::bit_ceil(static_cast<uint64_t>(bytes))), FIRST_BLOCK_BYTES);
    auto* block = static_cast<uint8_t*>(MemoryManager_Realloc(s_batch.block, size, __FILE__, __LINE__));
    if (block == nullptr)
        return false;
    s_batch.block = block;
    s_batch.capacityBytes = size;
    return true;
}

// Another ring member with room for bytes, made when none has; null when none can be had.
RingMember* NextRingMember(int bytes)
{
    std::vector<RingMember>& ring = s_batch.ring;
    const int members = static_cast<int>(ring.size());
    const int current = s_batch.current == nullptr ? -1 : static_cast<int>(s_batch.current - ring.data());
    for (int tried = 1; tried <= members; ++tried) {
        RingMember& member = ring[(current + tried) % members];
        if (member.size >= bytes && member.lastFrame + 1 <= s_batch.statistics.frame) {
            member.used = 0;
            member.usedStride = 0;
            member.usedVertices = 0;
            s_batch.current = &member;
            s_batch.statistics.probeMaximum = std::max(s_batch.statistics.probeMaximum, tried);
            return &member;
        }
    }
    RingMember member;
    const int capacity = std::max(RING_MINIMUM_BYTES, bytes) / s_batch.stride;
    member.format = s_batch.format;
    member.stride = s_batch.stride;
    member.size = capacity * s_batch.stride;
    GR_D3D_CheckResult(
        GR_D3D_Device->CreateBuffer({member.size, BufferUsage::Dynamic, BufferBinding::Vertex}, &member.buffer),
        "GR_D3D_Device->CreateBuffer", __FILE__, __LINE__);
    if (!member.buffer)
        return nullptr;
    ring.push_back(member);
    s_batch.current = &ring.back();
    s_batch.statistics.ringMembers = static_cast<int>(ring.size());
    return s_batch.current;
}

// The current ring member when it has room for bytes at its used offset (rounded up to a whole vertex
// of stride), else the next one.
[[gnu::always_inline]] inline RingMember* TakeRingMember(int bytes, int stride)
{
    if (s_batch.current == nullptr)
        return NextRingMember(bytes);
    RingMember& member = *s_batch.current;
    if (member.usedStride != stride) {
        member.usedVertices = VerticesIn(member.used + stride - 1, stride);
        member.used = member.usedVertices * stride;
        member.usedStride = stride;
    }
    return member.used + bytes <= member.size ? &member : NextRingMember(bytes);
}

// Vertices of the triangle list a fan of count vertices becomes.
int FanListVertices(int count) { return std::max(count - 2, 0) * 3; }

// The fan of count vertices at fan as the triangles (0, i + 1, i + 2), in place. Written from the last
// triangle back: triangle i lands at 3 i, beyond the vertices up to i + 1 that the ones before it still
// read, and triangle 0 is the fan's first three vertices as they stand. A fixed Stride lets each vertex be
// copied inline; 0 takes the stride given.
template <size_t Stride>
void FanToList(uint8_t* fan, int count, size_t givenStride)
{
    const size_t stride = Stride != 0 ? Stride : givenStride;
    for (int triangle = count - 3; triangle >= 1; --triangle) {
        uint8_t* target = fan + 3 * triangle * stride;
        std::memcpy(target + stride, fan + (triangle + 1) * stride, 2 * stride);
        std::memcpy(target, fan, stride);
    }
}

// The fan at the batch's end becomes the triangles of the batch's list. The block has room for them:
// a fan takes the room of its list when it is allocated.
void TurnFanIntoTriangles()
{
    if (s_batch.fanStart < 0)
        return;
    const size_t stride = static_cast<size_t>(s_batch.stride);
    uint8_t* fan = s_batch.block + s_batch.fanStart * stride;
    const int count = s_batch.count - s_batch.fanStart;
    switch (stride) {
    case VERTEX_FORMAT_COLOURED:
        FanToList<VERTEX_FORMAT_COLOURED>(fan, count, stride);
        break;
    case VERTEX_FORMAT_TEXTURED:
        FanToList<VERTEX_FORMAT_TEXTURED>(fan, count, stride);
        break;
    default:
        FanToList<0>(fan, count, stride);
        break;
    }
    s_batch.count = s_batch.fanStart + FanListVertices(count);
    s_batch.fanStart = -1;
}

// A draw with the active game shader; false when it has no device shader (the built-in programs draw).
[[gnu::noinline]] bool DrawWithShader(
    int primitive, int vertexCount, int first, int offset, int format, int stride, BufferId buffer)
{
    DeviceShader* shader = DeviceShader_Get(GR_Shader_Active());
    if (shader == nullptr)
        return false;
    s_drawnFormat = 0;
    const InputLayoutId layout = shader->GetInputLayout(format);
    if (!layout || !shader->program)
        return true;
    BindInput(buffer, stride, offset, layout, shader->program);
    shader->UploadConstantBuffers();
    g_StateManager.Apply(false);
    GR_D3D_Device->Draw(TopologyOf(primitive), vertexCount, first);
    return true;
}

// Chooses the built-in program of the format under the block's states, binds the input and applies the
// states; false when the format has none.
[[gnu::noinline]] bool SetUpBuiltinDraw(int format, int stride, int offset, BufferId buffer)
{
    s_drawnFormat = 0;
    BuiltinPipeline pipeline;
    const bool tested = g_StateBlock.alphaTestEnable != 0 || g_StateBlock.fogEnable != 0;
    if (!ChoosePipeline(format, g_StateBlock.lightingEnable != 0, tested, &pipeline)) {
        DebugConsole->Output("Draw failed due to invalid input layout\n");
        return false;
    }
    BindInput(buffer, stride, offset, pipeline.layout, pipeline.program);
    g_StateManager.Apply(true);
    if (IsBuiltinFormat(format))
        s_drawnFormat = format;
    s_drawnTextured = pipeline.textured;
    return true;
}

// One draw with the built-in program of the format (see DrawFrom).
[[gnu::always_inline]] inline void DrawBuiltin(
    int primitive, int vertexCount, int first, int offset, int format, int stride, BufferId buffer)
{
    if (format == s_drawnFormat && StateBlock_DirtyGroups == 0) {
        // The program of the last draw is bound and the states it applied stand.
        BindVertexBuffer(buffer, stride, offset);
    } else if (!SetUpBuiltinDraw(format, stride, offset, buffer)) {
        return;
    }
    // The program samples stage 0 for every format: one without texture coordinates draws with the
    // white default texture there, whatever was bound, so its colours come out as they are.
    if (!s_drawnTextured)
        Graphics::SetTexture(0, nullptr);
    GR_D3D_Device->Draw(TopologyOf(primitive), vertexCount, first);
}

// One draw of vertexCount vertices from first, with the buffer bound at offset (see BindInput).
[[gnu::always_inline]] inline void DrawFrom(
    int primitive, int vertexCount, int first, int offset, int format, int stride, BufferId buffer)
{
    if (GR_Shader_Active() >= 0 && DrawWithShader(primitive, vertexCount, first, offset, format, stride, buffer))
        return;
    DrawBuiltin(primitive, vertexCount, first, offset, format, stride, buffer);
}

// One draw of a batch whose vertices are in the mapped ring member from first.
[[gnu::always_inline]] inline void DrawMapped(
    const int primitive, const int first, const int vertexCount, TextureObject* texture, BufferId buffer)
{
    BatchStatistics& statistics = s_batch.statistics;
    statistics.largestBatch = std::max(statistics.largestBatch, vertexCount);
    if (vertexCount <= 0)
        return;
    const int stride = s_batch.stride;
    if (GR_Shader_Active() < 0) {
        // Without a game shader the base texture stage is 0 (the shader selection keeps it so).
        Graphics::SetTexture(0, texture);
        DrawBuiltin(primitive, vertexCount, first, 0, s_batch.format, stride, buffer);
    } else {
        if (const int stage = GR_Shader_BaseTextureStage(); stage >= 0)
            Graphics::SetTexture(stage, texture);
        DrawFrom(primitive, vertexCount, first, 0, s_batch.format, stride, buffer);
    }
    statistics.verticesThisFrame += vertexCount;
    ++statistics.drawCallsThisFrame;
}

// Draws the held batches and then the last one, of that primitive and texture from first to the
// block's end, from one map of the block in the batch's format and stride. The last batch's parts come
// one by one, in registers, with nothing to pack.
[[gnu::noinline]] void DrawBatches(const int primitive, const int first, const int vertexCount, TextureObject* texture)
{
    const int stride = s_batch.stride;
    const int vertices = first + vertexCount;
    const int bytes = vertices * stride;
    RingMember* member = GR_D3D_Device == nullptr || bytes <= 0 ? nullptr : TakeRingMember(bytes, stride);
    if (member == nullptr) {
        s_batch.held.clear();
        return;
    }
    const BufferId buffer = member->buffer;
    const int offset = member->used;
    auto* target = static_cast<uint8_t*>(
        GR_D3D_Device->MapBuffer(buffer, offset == 0 ? MapMode::Discard : MapMode::NoOverwrite, offset, bytes));
    member->lastFrame = s_batch.statistics.frame;
    if (target == nullptr) {
        // A map the device refused draws nothing; one report until a map works again.
        if (!s_batch.mapFailureReported)
            DebugConsole->Output("Graphics::FlushBatch - the vertex buffer could not be mapped, batch skipped\n");
        s_batch.mapFailureReported = true;
        s_batch.held.clear();
        return;
    }
    s_batch.mapFailureReported = false;
    // The ring does not move while it draws: no member is made or released on this path. The member
    // takes the range now, so that its offset need not be kept across the device calls.
    const int base = member->usedVertices;
    member->used = offset + bytes;
    member->usedVertices = base + vertices;
    std::memcpy(target, s_batch.block, bytes);
    GR_D3D_Device->UnmapBuffer(buffer);
    for (const PendingBatch& held : s_batch.held)
        DrawMapped(held.primitive, base + held.first, held.count, held.texture, buffer);
    s_batch.held.clear();
    DrawMapped(primitive, base + first, vertexCount, texture, buffer);
}

}  // namespace

const BatchStatistics& Graphics_BatchStatistics()
{
    BatchStatistics& statistics = s_batch.statistics;
    statistics.primitive = s_batch.primitive;
    statistics.count = s_batch.count - s_batch.start;
    statistics.stride = s_batch.stride;
    statistics.capacityBytes = s_batch.capacityBytes;
    return statistics;
}

namespace {

// Strips are never extended: each starts a batch and the next allocation another. A fan at the batch's
// end is extended only after it has become triangles.
bool NeverExtended(int primitive)
{
    return primitive == PRIMITIVE_LINE_STRIP || primitive == PRIMITIVE_TRIANGLE_STRIP
        || primitive == PRIMITIVE_TRIANGLE_FAN;
}

// The vertices a request takes in the block: a fan those of its triangle list.
int RoomFor(int primitive, int count)
{
    return primitive == PRIMITIVE_TRIANGLE_FAN ? std::max(count, FanListVertices(count)) : count;
}

// The open batch, with its fan turned into triangles.
[[gnu::always_inline]] inline PendingBatch OpenBatch()
{
    if (s_batch.fanStart >= 0)
        TurnFanIntoTriangles();
    return {s_batch.primitive, s_batch.start, s_batch.count - s_batch.start, s_batch.texture};
}

// The open batch, which the batch then no longer holds; the held ones are drawn before it.
[[gnu::always_inline]] inline PendingBatch TakePending()
{
    const PendingBatch pending = OpenBatch();
    if (pending.primitive >= 0) {
        s_batch.count = 0;
        s_batch.start = 0;
        s_batch.primitive = -1;
        s_batch.forceNew = true;
    }
    return pending;
}

// Draws the held batches and the one taken (when there was one), then sends the dirty render states.
[[gnu::always_inline]] inline void Finish(const PendingBatch& pending)
{
    if (pending.primitive >= 0)
        DrawBatches(pending.primitive, pending.first, pending.count, pending.texture);
    if (g_RenderStateManager.AnyDirty() != 0)
        g_RenderStateManager.FlushDirty();
}

[[gnu::always_inline]] inline void Flush() { Finish(TakePending()); }

// Room for count vertices at the block's start. A batch of old vertices that overflowed grows the block
// to hold it and the request, up to the vertex limit.
[[gnu::noinline]] bool Reserve(int old, int count)
{
    if (old + count > BATCH_VERTEX_LIMIT)
        old = 0;
    if (old + count <= s_batch.capacityVertices)
        return true;
    if (!Grow(int64_t{old + count} * s_batch.stride))
        return false;
    s_batch.capacityVertices = VerticesIn(s_batch.capacityBytes, s_batch.stride);
    return true;
}

// The batch takes the request at its start; the block has room for it.
[[gnu::always_inline]] inline void Begin(int primitive, TextureObject* texture, int count)
{
    const bool fan = primitive == PRIMITIVE_TRIANGLE_FAN;
    s_batch.primitive = fan ? PRIMITIVE_TRIANGLE_LIST : primitive;
    s_batch.fanStart = fan ? s_batch.start : -1;
    s_batch.texture = texture;
    s_batch.forceNew = NeverExtended(primitive);
    s_batch.count = s_batch.start + count;
}

// Whether the open batch can wait for the next flush, drawn then from the map its vertices share with
// the batches after it: with no state to send and no game shader, a batch's draw then meets what it
// would meet now, as every change of matrices, viewport, target or shader flushes first.
[[gnu::always_inline]] inline bool HoldsBatch()
{
    return s_batch.primitive >= 0 && g_RenderStateManager.AnyDirty() == 0 && GR_Shader_Active() < 0;
}

// The open batch held, and another started behind it for the request.
void* HoldThenStart(int primitive, TextureObject* texture, int count)
{
    s_batch.held.push_back(OpenBatch());
    s_batch.start = s_batch.count;
    Begin(primitive, texture, count);
    return s_batch.block + static_cast<size_t>(s_batch.start) * s_batch.stride;
}

// Whether a list or fan adds its triangles to the pending list: the same texture and format, and no
// state changed. Its triangles are then drawn in the order and with the states they would have had alone.
[[gnu::always_inline]] inline bool AddsTriangles(int primitive, TextureObject* texture, int format)
{
    return s_batch.primitive == PRIMITIVE_TRIANGLE_LIST
        && (primitive == PRIMITIVE_TRIANGLE_LIST || primitive == PRIMITIVE_TRIANGLE_FAN) && texture == s_batch.texture
        && format == s_batch.format && g_RenderStateManager.AnyDirty() == 0;
}

// The pending list takes a list or fan of count vertices behind what it holds.
void* AddTriangles(int primitive, int count)
{
    uint8_t* vertices = s_batch.block + static_cast<size_t>(s_batch.count) * s_batch.stride;
    const bool fan = primitive == PRIMITIVE_TRIANGLE_FAN;
    s_batch.fanStart = fan ? s_batch.count : -1;
    s_batch.forceNew = fan;
    s_batch.count += count;
    return vertices;
}

// Flushes the batch, then starts another for the request: one in another format (whose stride is
// looked up after the draw, so that a report of it follows the draw's), or one the block must grow for.
[[gnu::noinline]] void* FlushThenStart(int primitive, TextureObject* texture, int format, int count, int room)
{
    const int before = s_batch.count - s_batch.start;
    const bool overflowed = s_batch.count + room > s_batch.capacityVertices;
    Flush();
    // A built-in format keeps its stride; a script's is looked up (and reported when missing) each time.
    if (format != s_batch.keptFormat) {
        s_batch.format = format;
        s_batch.keptFormat = IsBuiltinFormat(format) ? format : NO_KEPT_FORMAT;
        s_batch.stride = StrideOf(format);
        s_batch.capacityVertices = VerticesIn(s_batch.capacityBytes, s_batch.stride);
    }
    if ((overflowed || room > s_batch.capacityVertices) && !Reserve(overflowed ? before : 0, room))
        return nullptr;
    Begin(primitive, texture, count);
    return s_batch.block;
}

// Flushes the batch and starts another for the request. Out of line, so that an allocation that
// continues the batch needs no frame of its own. In the same format and with room in the block, the
// open batch is held when it can be, else the batch takes the request before the old one is drawn:
// the draw is handed what it draws, and nothing of the request has to live across it. A list or fan
// that the pending list can take (after the fan at its end has become triangles) goes there instead.
[[gnu::noinline]] void* StartBatch(int primitive, TextureObject* texture, int format, int count)
{
    if (count < 0)
        return nullptr;
    const int room = RoomFor(primitive, count);
    // Every way on turns the open fan into its triangles, which take more room than the fan: the room
    // left is measured after that.
    TurnFanIntoTriangles();
    if (AddsTriangles(primitive, texture, format)) {
        if (room <= s_batch.capacityVertices - s_batch.count)
            return AddTriangles(primitive, count);
    }
    if (format != s_batch.keptFormat || s_batch.count + room > s_batch.capacityVertices
        || room > s_batch.capacityVertices)
        return FlushThenStart(primitive, texture, format, count, room);
    if (HoldsBatch())
        return HoldThenStart(primitive, texture, count);
    const PendingBatch pending = TakePending();
    Begin(primitive, texture, count);
    Finish(pending);
    return s_batch.block;
}

}  // namespace

void* Graphics::AllocVertices(int primitive, TextureObject* texture, int format, int count)
{
    ++s_batch.statistics.allocationCalls;
    // A negative count fails the room test and is refused by StartBatch.
    // Force-new first: after every strip, fan and flush it alone sends the request on.
    if (!s_batch.forceNew && texture == s_batch.texture && primitive == s_batch.primitive && format == s_batch.format
        && g_RenderStateManager.AnyDirty() == 0
        && static_cast<unsigned>(count) <= static_cast<unsigned>(s_batch.capacityVertices - s_batch.count)) {
        uint8_t* vertices = s_batch.block + static_cast<size_t>(s_batch.count) * s_batch.stride;
        s_batch.count += count;
        return vertices;
    }
    return StartBatch(primitive, texture, format, count);
}

void Graphics::GiveBackVertices(int count)
{
    // Given-back vertices come off the last request, which is the fan at the end when there is one.
    s_batch.count = std::max(s_batch.count - std::max(count, 0), std::max(s_batch.fanStart, s_batch.start));
}

void Graphics::FlushBatch() { Flush(); }

void Graphics::DrawBuffer(int primitive, int vertexCount, int byteOffset, int format, BufferId buffer)
{
    // An offset that is not a whole number of vertices is bound as it is, and the draw starts there.
    const int stride = StrideOf(format);
    const int first = VerticesIn(byteOffset, stride);
    const bool whole = first * stride == byteOffset;
    DrawFrom(primitive, vertexCount, whole ? first : 0, whole ? 0 : byteOffset, format, stride, buffer);
}

void Graphics::EndFrameStatistics()
{
    BatchStatistics& statistics = s_batch.statistics;
    ++statistics.frame;
    statistics.largestFrame = std::max(statistics.largestFrame, statistics.verticesThisFrame);
    s_batch.primitive = -1;
    s_batch.fanStart = -1;
    s_batch.count = 0;
    s_batch.start = 0;
    s_batch.held.clear();
    statistics.verticesThisFrame = 0;
    statistics.drawCallsThisFrame = 0;
}

void Graphics_Batch_ForgetTexture(TextureObject* texture)
{
    if (s_batch.texture == texture)
        s_batch.texture = nullptr;
    for (PendingBatch& held : s_batch.held)
        if (held.texture == texture)
            held.texture = nullptr;
}

void GR_Builtin_CreateShaders()
{
    s_input = {};
    s_pipeline = {};
    s_drawnFormat = 0;
    Builtin_CreatePipelines();
}

void GR_Builtin_ReleaseShaders()
{
    if (GR_D3D_Device != nullptr)
        for (const RingMember& member : s_batch.ring)
            GR_D3D_Device->DestroyBuffer(member.buffer);
    s_batch.ring.clear();
    s_batch.current = nullptr;
    s_batch.statistics.ringMembers = 0;
    s_input = {};
    s_pipeline = {};
    s_drawnFormat = 0;
    Builtin_ReleasePipelines();
}
