/*
 * Looks built-in filters up by exact name and turns a match into the description text or the
 * shader definition that the packer writes. Both public functions go through Find, so for a given
 * name they succeed or fail together.
 */
#include "FilterShaders.h"

#include "Files/Shader/BuiltinFilters.h"

namespace gamedata {

namespace {

const builtin_filters::BuiltinFilter* Find(std::string_view name)
{
    for (const builtin_filters::BuiltinFilter& filter : builtin_filters::FILTERS)
        if (name == filter.name)
            return &filter;
    return nullptr;
}

}  // namespace

std::optional<std::string> BuiltinFilterDescription(std::string_view name)
{
    const builtin_filters::BuiltinFilter* filter = Find(name);
    if (filter == nullptr)
        return std::nullopt;
    return std::string(filter->description);
}

std::optional<ShaderDefinition> BuiltinFilterShader(std::string_view name)
{
    const builtin_filters::BuiltinFilter* filter = Find(name);
    if (filter == nullptr)
        return std::nullopt;
    ShaderDefinition shader;
    shader.name = std::string(filter->name) + "_shader";
    shader.vertexSource = builtin_filters::VERTEX_SOURCE;
    shader.pixelSource = filter->pixelSource;
    // Every filter uses the same VERTEX_SOURCE, so one attribute list serves them all.
    shader.attributes = {{"in_Position", "POSITION", 0}, {"in_TextureCoord", "TEXCOORD", 0}};
    return shader;
}

}  // namespace gamedata
