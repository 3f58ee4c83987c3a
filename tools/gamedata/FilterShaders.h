#pragma once
// The runtime's own filters (runtime/Files/Shader/BuiltinFilters.h) as the packer packs them: an
// effect of the manifest that names one and no file takes its description, and its shader is packed
// beside the game's own.

#include <optional>
#include <string>
#include <string_view>

#include "ShaderChunk.h"

namespace gamedata {

// Null when no built-in filter has that name.
std::optional<std::string> BuiltinFilterDescription(std::string_view name);
// The filter's shader, named after its description + "_shader"; null when no built-in has that name.
std::optional<ShaderDefinition> BuiltinFilterShader(std::string_view name);

}  // namespace gamedata
