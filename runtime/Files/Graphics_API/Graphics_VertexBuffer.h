#pragma once
// Script vertex buffers: vertices written one element at a time in a vertex format, optionally
// frozen into a static device buffer, and submitted with a primitive type and a texture. A buffer
// goes empty -> writing (begin) -> finished (end) -> frozen. A frozen buffer keeps its vertices on
// the CPU side as well, so a lost device's buffer is made again from them. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/gpu/device.h"

struct TextureObject;
struct VertexFormat;

struct VertexBuffer {
    std::vector<uint8_t> data;  // capacity = data.size()
    uint32_t length = 0;        // bytes written
    uint32_t elementCount = 0;  // elements written in the current vertex (unchecked writing)
    uint32_t elementsPerVertex = 0;
    uint32_t writtenMask = 0;  // elements written in the current vertex (checked writing)
    int32_t vertexCount = 0;
    bool frozen = false;
    int32_t writingFormat = -1;   // between begin and end
    int32_t contentsFormat = -1;  // of the finished contents
    uint32_t stride = 0;          // of the writing format
    platform::gpu::BufferId device;
};

// Numbers reuse the first empty slot; the table grows to 32, then doubles. size is at least 0.
int VertexBuffer_Create(int size);
VertexBuffer* VertexBuffer_Get(int number);
void VertexBuffer_Delete(int number);
void VertexBuffer_FreeAll();
// The device buffers go (device loss); the records and their vertices stay.
void VertexBuffer_ReleaseDeviceObjects();

// Starts writing from the beginning in that format (the caller checked both).
void VertexBuffer_Begin(VertexBuffer* buffer, const VertexFormat* format);
// Room for one more vertex: the block grows by half its size plus a stride while it is too small.
void VertexBuffer_Reserve(VertexBuffer* buffer);
// Makes the static device buffer of the contents; false (nothing frozen) when the device refuses.
bool VertexBuffer_Freeze(VertexBuffer* buffer);

// Submits the finished contents: a frozen buffer (but for fans) is drawn from its device buffer, any
// other through the batch, in chunks when it is large; strips and fans too large for one chunk are
// not drawn ("vertex_submit()::size exceeds maximum allowable size" on the log).
void VertexBuffer_Submit(VertexBuffer* buffer, int primitive, TextureObject* texture);
