#pragma once
// The manifest's "sequences" and "animation_curves": sequences by index (the sequence keys' and the
// curve keys' numbers are indexes), each key written with the fields of its track's kind. See README.md.

#include "ManifestFields.h"
#include "SequenceChunk.h"

namespace gamedata {

std::vector<std::optional<SequenceDefinition>> ReadManifestSequences(JsonFields& top);
std::vector<CurveDefinition> ReadManifestCurves(JsonFields& top);

}  // namespace gamedata
