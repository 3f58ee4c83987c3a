/*
 * Keeps vertex blocks in memory under numbers and draws them, either through the shared batch or
 * from a buffer on the device. Begin resets a block for writing, Reserve makes room for the next
 * vertex, and Submit draws what the block holds. Freezing copies the vertices to the device but
 * keeps them in memory too. A frozen block whose device buffer was released can therefore be
 * uploaded again at its next submit.
 */
#include "Files/Graphics_API/Graphics_VertexBuffer.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_VertexFormat.h"

using namespace platform::gpu;

namespace {

// The index is the number callers hold, and a null entry is a free number. Blocks are held by
// pointer, so they stay where they are when the table grows.
std::vector<std::unique_ptr<VertexBuffer>> s_buffers;

// The vertices the block really holds: unchecked writing may count vertices it wrote fewer bytes for.
int Drawable(const VertexBuffer& buffer, uint32_t stride)
{
    if (stride == 0 || buffer.vertexCount <= 0)
        return 0;
    // With 100 bytes written, a stride of 24 and a count of 5, only 4 whole vertices are there to
    // draw. Copies and uploads sized by this stay inside the data.
    const size_t held = std::min<size_t>(buffer.length, buffer.data.size()) / stride;
    return static_cast<int>(std::min<size_t>(held, static_cast<size_t>(buffer.vertexCount)));
}

int VerticesPerPrimitive(int primitive)
{
    return primitive == PRIMITIVE_LINE_LIST ? 2 : primitive == PRIMITIVE_TRIANGLE_LIST ? 3 : 1;
}

void DrawThroughBatch(const VertexBuffer& buffer, const VertexFormat& format, int primitive, TextureObject* texture)
{
    const int stride = static_cast<int>(format.stride);
    const int count = Drawable(buffer, format.stride);
    if (stride <= 0 || count <= 0)
        return;
    // Multiplied in 64 bits, since count * stride may not fit an int.
    if (int64_t{count} * stride < RING_MINIMUM_BYTES && count < BATCH_VERTEX_LIMIT) {
        void* vertices = Graphics::AllocVertices(primitive, texture, buffer.contentsFormat, count);
        if (vertices != nullptr)
            std::memcpy(vertices, buffer.data.data(), static_cast<size_t>(count) * stride);
        return;
    }
    // Neighbouring primitives of a strip or fan share vertices, so cutting one into pieces would
    // lose the primitives across each cut.
    if (primitive == PRIMITIVE_LINE_STRIP || primitive == PRIMITIVE_TRIANGLE_STRIP
        || primitive == PRIMITIVE_TRIANGLE_FAN) {
        OutputConsole->Output("vertex_submit()::size exceeds maximum allowable size\n");
        return;
    }
    const int size = VerticesPerPrimitive(primitive);
    // Rounded down to whole primitives, so that no triangle or line is split: room for 1000
    // vertices gives pieces of 999 for triangles. A stride larger than the ring minimum gives 0,
    // and the loop doesn't run.
    const int chunk = std::min(RING_MINIMUM_BYTES / stride, BATCH_VERTEX_LIMIT) / size * size;
    for (int first = 0; first < count && chunk > 0; first += chunk) {
        const int vertices = std::min(chunk, count - first);
        void* target = Graphics::AllocVertices(primitive, texture, buffer.contentsFormat, vertices);
        if (target == nullptr)
            return;
        std::memcpy(
            target, buffer.data.data() + static_cast<size_t>(first) * stride, static_cast<size_t>(vertices) * stride);
        // Each piece is drawn at once, so the next one starts with an empty batch.
        Graphics::FlushBatch();
    }
}

}  // namespace

int VertexBuffer_Create(int size)
{
    auto buffer = std::make_unique<VertexBuffer>();
    // A negative size makes an empty block, which Reserve can grow later.
    buffer->data.resize(static_cast<size_t>(std::max(size, 0)));
    for (size_t slot = 0; slot < s_buffers.size(); ++slot)
        if (!s_buffers[slot]) {
            s_buffers[slot] = std::move(buffer);
            return static_cast<int>(slot);
        }
    const size_t first = s_buffers.size();
    // The table grows to 32, 64, 128 and so on. The new entries are null, so the calls that follow
    // find them free.
    s_buffers.resize(first == 0 ? 32 : first * 2);
    s_buffers[first] = std::move(buffer);
    return static_cast<int>(first);
}

VertexBuffer* VertexBuffer_Get(int number)
{
    // Gives null for a number out of range and for a deleted block alike.
    return number >= 0 && number < static_cast<int>(s_buffers.size()) ? s_buffers[number].get() : nullptr;
}

void VertexBuffer_Delete(int number)
{
    VertexBuffer* buffer = VertexBuffer_Get(number);
    if (buffer == nullptr)
        return;
    if (GR_D3D_Device != nullptr)
        GR_D3D_Device->DestroyBuffer(buffer->device);
    // The number is free from here on, and a later create may hand it out for another block.
    s_buffers[number].reset();
}

void VertexBuffer_FreeAll()
{
    // The device buffers go first, since clearing the table drops the only record of them.
    VertexBuffer_ReleaseDeviceObjects();
    s_buffers.clear();
}

void VertexBuffer_ReleaseDeviceObjects()
{
    for (const std::unique_ptr<VertexBuffer>& buffer : s_buffers)
        if (buffer) {
            if (GR_D3D_Device != nullptr)
                GR_D3D_Device->DestroyBuffer(buffer->device);
            // The empty handle, with frozen left as it is, is what tells Submit to upload the
            // block again.
            buffer->device = {};
        }
}

void VertexBuffer_Begin(VertexBuffer* buffer, const VertexFormat* format)
{
    buffer->writtenMask = 0;
    // Only the format being written is set here. Freezing and drawing go by contentsFormat
    // instead.
    buffer->writingFormat = format->id;
    // The count starts over but the storage keeps its size, so refilling a block needn't allocate.
    buffer->length = 0;
    buffer->vertexCount = 0;
    buffer->elementCount = 0;
    buffer->elementsPerVertex = static_cast<uint32_t>(format->elements.size());
    buffer->stride = format->stride;
}

void VertexBuffer_Reserve(VertexBuffer* buffer)
{
    const size_t capacity = buffer->data.size();
    // Room for one whole vertex is ensured at a time. With 100 bytes, 80 of them used, and a
    // stride of 24, the block grows to 100 + 50 + 24 = 174. Adding the stride lets even an empty
    // block grow. Growing may move the data, so pointers into it don't outlast this call.
    if (capacity < size_t{buffer->length} + buffer->stride)
        buffer->data.resize(capacity + capacity / 2 + buffer->stride);
}

bool VertexBuffer_Freeze(VertexBuffer* buffer)
{
    const VertexFormat* format = VertexFormat_Find(buffer->contentsFormat);
    if (GR_D3D_Device == nullptr || format == nullptr)
        return false;
    const int bytes = Drawable(*buffer, format->stride) * static_cast<int>(format->stride);
    BufferId device;
    // An empty block can't be frozen. On this or a failed creation the block keeps the buffer and
    // the frozen state it had.
    if (bytes <= 0
        || Failed(GR_D3D_Device->CreateBuffer({bytes, BufferUsage::Default, BufferBinding::Vertex}, &device)))
        return false;
    GR_D3D_Device->UpdateBuffer(device, 0, bytes, buffer->data.data());
    // The old buffer goes only after the new one exists and is filled.
    GR_D3D_Device->DestroyBuffer(buffer->device);
    buffer->device = device;
    buffer->frozen = true;
    return true;
}

void VertexBuffer_Submit(VertexBuffer* buffer, int primitive, TextureObject* texture)
{
    const VertexFormat* format = VertexFormat_Find(buffer->contentsFormat);
    if (format == nullptr)
        return;
    // A fan is drawn through the batch even from a frozen block, which works because the vertices
    // are still in memory.
    if (buffer->frozen && primitive != PRIMITIVE_TRIANGLE_FAN) {
        // A device buffer lost with its device is made again from the kept vertices.
        if (!buffer->device && !VertexBuffer_Freeze(buffer))
            return;
        // What was batched earlier must be drawn before this buffer, and under the texture it was
        // written for.
        Graphics::FlushBatch();
        // A negative stage means there is no base texture to set for the current shader.
        if (GR_Shader_BaseTextureStage() >= 0)
            Graphics::SetTexture(GR_Shader_BaseTextureStage(), texture);
        Graphics::DrawBuffer(primitive, Drawable(*buffer, format->stride), 0, buffer->contentsFormat, buffer->device);
        return;
    }
    DrawThroughBatch(*buffer, *format, primitive, texture);
}
