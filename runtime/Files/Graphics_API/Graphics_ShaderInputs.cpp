/*
 * Matches a shader's inputs to the elements of a vertex format and emits one input element per
 * match, in the order of the inputs. A format that VertexFormat_Find knows is searched by usage
 * and semantic index; any other goes to the constant tables here, searched by usage alone. The
 * location written out is the input's index in the span, so callers must pass the inputs in
 * location order.
 */
#include "Files/Graphics_API/Graphics_ShaderInputs.h"

#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "Files/Graphics_API/Graphics_VertexFormat.h"

using namespace platform::gpu;

namespace {

struct BuiltinElement {
    int usage;
    ElementFormat format;
    int offset;
};

// The elements of the built-in formats, by usage.
constexpr BuiltinElement COLOURED[]
    = {{USAGE_POSITION, ElementFormat::Float3, 0}, {USAGE_COLOUR, ElementFormat::Unorm8x4, 12}};
// The texture coordinate lies first in memory: 8 bytes of it, 4 of colour at 8, then the position
// at 12. The order within the table is free, as elements are found by usage.
constexpr BuiltinElement TEXTURED[] = {{USAGE_POSITION, ElementFormat::Float3, 12},
    {USAGE_COLOUR, ElementFormat::Unorm8x4, 8}, {USAGE_TEXCOORD, ElementFormat::Float2, 0}};
constexpr BuiltinElement LIT[] = {{USAGE_POSITION, ElementFormat::Float3, 0}, {USAGE_NORMAL, ElementFormat::Float3, 12},
    {USAGE_COLOUR, ElementFormat::Unorm8x4, 24}, {USAGE_TEXCOORD, ElementFormat::Float2, 28}};

std::span<const BuiltinElement> BuiltinElements(int format)
{
    switch (format) {
    case VERTEX_FORMAT_COLOURED:
        return COLOURED;
    case VERTEX_FORMAT_TEXTURED:
        return TEXTURED;
    case VERTEX_FORMAT_LIT:
        return LIT;
    default:
        // An unknown format gives an empty span, so the layout comes out empty rather than
        // failing.
        return {};
    }
}

}  // namespace

std::vector<InputElement> ShaderInputs_Layout(int format, std::span<const ShaderInput> inputs)
{
    std::vector<InputElement> elements;
    if (const VertexFormat* declared = VertexFormat_Find(format)) {
        // The first element of the input's usage and semantic index feeds it.
        for (size_t location = 0; location < inputs.size(); ++location)
            for (const VertexFormatElement& element : declared->elements)
                if (element.usage == static_cast<uint32_t>(inputs[location].usage)
                    && element.index == static_cast<uint32_t>(inputs[location].index)) {
                    elements.push_back({static_cast<int>(location), VertexElement_DeviceFormat(element.type),
                        static_cast<int>(element.offset)});
                    // Without the break a repeated element would feed the same location twice.
                    break;
                }
        return elements;
    }
    const std::span<const BuiltinElement> builtin = BuiltinElements(format);
    for (size_t location = 0; location < inputs.size(); ++location)
        for (const BuiltinElement& element : builtin)
            if (element.usage == inputs[location].usage) {
                elements.push_back({static_cast<int>(location), element.format, element.offset});
                break;
            }
    return elements;
}
