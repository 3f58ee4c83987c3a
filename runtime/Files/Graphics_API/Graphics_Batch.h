#pragma once
// The one vertex batch all drawing goes through. A caller asks for room for n vertices of a primitive,
// a texture and a vertex format, writes them, and the batch is drawn when any of those changes, when a
// render state changes, when room runs out, after every strip, before any change of matrices,
// viewport, target or shader, and at frame end. A fan becomes the list of its triangles (0, i + 1,
// i + 2), which lists and fans after it join as they join any list: a row of filled rectangles is one
// draw, of the triangles the rectangles would draw one by one. A batch ended by another texture or
// primitive alone, with no state to send and no game shader, is held and drawn with the batches after
// it at the next flush: their vertices go to the device in one copy. Drawing copies the batches into a
// ring of dynamic vertex buffers (a member is discarded and refilled only when it was last used in an
// earlier frame, so the device never waits), picks the built-in program and input layout of the format,
// sends the dirty device state and issues one draw for each batch.
//
// Primitives: 1 point list, 2 line list, 3 line strip, 4 triangle list, 5 triangle strip, 6 triangle
// fan. Built-in vertex formats, named by their stride:
//   16  x, y, z, colour                  24  u, v, colour, x, y, z
//   36  x, y, z, nx, ny, nz, colour, u, v
// The colour word's bytes read R, G, B, A. Main thread only.

#include <cstdint>

#include "platform/gpu/device.h"

struct TextureObject;

constexpr int PRIMITIVE_POINT_LIST = 1;
constexpr int PRIMITIVE_LINE_LIST = 2;
constexpr int PRIMITIVE_LINE_STRIP = 3;
constexpr int PRIMITIVE_TRIANGLE_LIST = 4;
constexpr int PRIMITIVE_TRIANGLE_STRIP = 5;
constexpr int PRIMITIVE_TRIANGLE_FAN = 6;

constexpr int VERTEX_FORMAT_COLOURED = 16;
constexpr int VERTEX_FORMAT_TEXTURED = 24;
constexpr int VERTEX_FORMAT_LIT = 36;

// Ring members are at least this large; vertex submission splits larger buffers into pieces of it.
constexpr int RING_MINIMUM_BYTES = 0x90000;
constexpr int BATCH_VERTEX_LIMIT = 0x4000;

struct BatchStatistics {
    int primitive = -1;  // of the pending vertices; -1 none
    int count = 0;
    int stride = 0;
    int capacityBytes = 0;
    int largestBatch = 0;
    int verticesThisFrame = 0;
    int largestFrame = 0;
    int drawCallsThisFrame = 0;
    int allocationCalls = 0;
    int64_t frame = 1;  // advanced at each frame end; frees ring members for reuse
    int ringMembers = 0;
    int probeMaximum = 0;
};
const BatchStatistics& Graphics_BatchStatistics();

namespace Graphics {

// Room for count vertices; the caller fills all of them (or gives some back). Null when no room can be had.
void* AllocVertices(int primitive, TextureObject* texture, int format, int count);
void GiveBackVertices(int count);
// Draws the pending batch, then sends the dirty render states (also with no batch).
void FlushBatch();
void DrawBuffer(int primitive, int vertexCount, int byteOffset, int format, platform::gpu::BufferId buffer);
// Frame counter + 1, largest frame, the batch forgotten, per-frame counts zeroed.
void EndFrameStatistics();
// planes: bit 0 colour, bit 1 depth and stencil. Clears the current targets inside the viewport.
bool Clear(uint32_t colour, float depth, int stencil, int planes);
// The back-buffer texture onto the window's surface.
bool BlitToBackBuffer();

}  // namespace Graphics

// The built-in programs and layouts (display initialisation and recovery), and their release with the ring.
void GR_Builtin_CreateShaders();
void GR_Builtin_ReleaseShaders();
// A texture about to go: the batch no longer draws with it.
void Graphics_Batch_ForgetTexture(TextureObject* texture);
