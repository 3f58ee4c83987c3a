/*
 * Builds vertex formats one element at a time and finds them again by id. Begin opens a single
 * builder, Add appends to it while keeping offsets, stride and masks in step, and End moves it
 * into the table under a new id. Find returns pointers into that table and remembers its last hit,
 * so whatever removes a format has to clear that memory too.
 */
#include "Files/Graphics_API/Graphics_VertexFormat.h"

#include <memory>
#include <unordered_map>

namespace {

struct Formats {
    std::unordered_map<int, std::unique_ptr<VertexFormat>> byId;
    // Points into byId. The formats sit behind unique_ptr, so the address stays good when the map
    // grows.
    const VertexFormat* lastFound = nullptr;
    std::unique_ptr<VertexFormat> building;
    // The bit for the next element; 0 when nothing is being built or all 32 bits are used up.
    uint32_t nextBit = 0;
    int declared = 0;
};
Formats s_formats;

}  // namespace

int VertexElement_Size(int type)
{
    switch (type) {
    case VERTEX_FLOAT1:
    case VERTEX_COLOUR:
    case VERTEX_UBYTE4:
        return 4;
    case VERTEX_FLOAT2:
        return 8;
    case VERTEX_FLOAT3:
        return 12;
    case VERTEX_FLOAT4:
        return 16;
    default:
        return 0;
    }
}

platform::gpu::ElementFormat VertexElement_DeviceFormat(int type)
{
    using platform::gpu::ElementFormat;
    switch (type) {
    case VERTEX_FLOAT1:
        return ElementFormat::Float1;
    case VERTEX_FLOAT2:
        return ElementFormat::Float2;
    case VERTEX_FLOAT4:
        return ElementFormat::Float4;
    case VERTEX_COLOUR:
        return ElementFormat::Unorm8x4;
    case VERTEX_UBYTE4:
        return ElementFormat::Uint8x4;
    // VERTEX_FLOAT3 comes through here too.
    default:
        return ElementFormat::Float3;
    }
}

bool VertexFormat_Begin()
{
    if (s_formats.building)
        return false;
    s_formats.building = std::make_unique<VertexFormat>();
    s_formats.nextBit = 1;
    return true;
}

bool VertexFormat_Building() { return s_formats.building != nullptr; }

bool VertexFormat_Add(int type, int usage)
{
    VertexFormat* format = s_formats.building.get();
    // The shift below pushes the bit out of the 32-bit word after element 32, so a zero nextBit is
    // also the element limit.
    if (format == nullptr || s_formats.nextBit == 0 || VertexElement_Size(type) == 0)
        return false;
    if (usage == 5 || usage == 6)
        usage = USAGE_TEXCOORD;
    // Counted after 5 and 6 became 4, so usages 4, 5 and 6 in one format get indices 0, 1 and 2.
    uint32_t index = 0;
    for (const VertexFormatElement& element : format->elements)
        index += element.usage == static_cast<uint32_t>(usage) ? 1 : 0;
    // The stride so far is the new element's offset: float3 then colour gives offsets 0 and 12 and
    // a stride of 16.
    format->elements.push_back(
        {format->stride, static_cast<uint32_t>(type), static_cast<uint32_t>(usage), s_formats.nextBit, index});
    format->stride += VertexElement_Size(type);
    format->elementMask |= s_formats.nextBit;
    format->usageMask |= 1u << usage;
    s_formats.nextBit <<= 1;
    return true;
}

int VertexFormat_End()
{
    if (!s_formats.building)
        return -1;
    std::unique_ptr<VertexFormat> format = std::move(s_formats.building);
    format->id = s_formats.declared++ | VERTEX_FORMAT_USER_BIT;
    const int id = format->id;
    s_formats.byId[id] = std::move(format);
    s_formats.nextBit = 0;
    return id;
}

const VertexFormat* VertexFormat_Find(int id)
{
    if (s_formats.lastFound != nullptr && s_formats.lastFound->id == id)
        return s_formats.lastFound;
    const auto found = s_formats.byId.find(id);
    if (found == s_formats.byId.end())
        return nullptr;
    s_formats.lastFound = found->second.get();
    return s_formats.lastFound;
}

void VertexFormat_Delete(int id)
{
    const auto found = s_formats.byId.find(id);
    if (found == s_formats.byId.end())
        return;
    // Cleared before the erase, or the next Find would read the id of a freed format.
    if (s_formats.lastFound == found->second.get())
        s_formats.lastFound = nullptr;
    s_formats.byId.erase(found);
}

void VertexFormat_FreeAll()
{
    s_formats.byId.clear();
    s_formats.lastFound = nullptr;
    s_formats.building.reset();
    s_formats.nextBit = 0;
    s_formats.declared = 0;
}
