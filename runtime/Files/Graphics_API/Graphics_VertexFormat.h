#pragma once
// Vertex formats that scripts declare element by element. A format's id is its declaration number
// or-ed with 0x1000000 (the first is 0x1000000); ids are never reused. Elements: type 1-4 float1 to
// float4, 5 colour (four bytes, normalised), 6 ubyte4 (four bytes as integers); usage 1 position,
// 2 colour, 3 normal, 4 texture coordinate, 7-14 other uses (5 and 6 are stored as 4). At most 32
// elements. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/gpu/device.h"

constexpr int VERTEX_FORMAT_USER_BIT = 0x1000000;
constexpr int VERTEX_FORMAT_MAX_ELEMENTS = 32;

enum VertexElementType { VERTEX_FLOAT1 = 1, VERTEX_FLOAT2, VERTEX_FLOAT3, VERTEX_FLOAT4, VERTEX_COLOUR, VERTEX_UBYTE4 };
enum VertexUsage { USAGE_POSITION = 1, USAGE_COLOUR = 2, USAGE_NORMAL = 3, USAGE_TEXCOORD = 4 };

struct VertexFormatElement {
    uint32_t offset;
    uint32_t type;
    uint32_t usage;
    uint32_t bit;
    uint32_t index;  // among the elements of the same usage
};

struct VertexFormat {
    int id = 0;
    std::vector<VertexFormatElement> elements;
    uint32_t elementMask = 0;
    uint32_t stride = 0;
    uint32_t usageMask = 0;
};

int VertexElement_Size(int type);
platform::gpu::ElementFormat VertexElement_DeviceFormat(int type);

// The builder: false when a format is already begun.
bool VertexFormat_Begin();
bool VertexFormat_Building();
// False (and nothing added) without a begun format or when 32 elements are there already.
bool VertexFormat_Add(int type, int usage);
// Files the begun format; its id, or -1 without one.
int VertexFormat_End();
// Null for an id without a format.
const VertexFormat* VertexFormat_Find(int id);
void VertexFormat_Delete(int id);
// Every format and the builder, and the declaration count back to 0 (shutdown, and the tests).
void VertexFormat_FreeAll();
