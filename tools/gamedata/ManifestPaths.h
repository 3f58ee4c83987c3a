#pragma once
// The manifest's "paths": paths by index, each a name, whether it is smooth and closed, its precision
// (0 to 8) and its points as [x, y] or [x, y, speed] (speed in percent, 100 when left out). See README.md.

#include "ManifestFields.h"
#include "PathChunk.h"

namespace gamedata {

std::vector<std::optional<PathDefinition>> ReadManifestPaths(JsonFields& top);

}  // namespace gamedata
