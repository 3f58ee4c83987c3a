#pragma once
// "PATH": u32 count, count offsets of path records (0: no path at that index).
// Path record: name text, u32 kind (0 straight, 1 smooth), u32 closed (non-zero = closed),
// u32 precision, u32 point count M, then M points {f32 x, f32 y, f32 speed}.

#include "Writer.h"

namespace gamedata {

struct PathPoint {
    float x = 0.0f;
    float y = 0.0f;
    float speed = 100.0f;  // percent of the follower's speed
};

struct PathDefinition {
    std::string name;
    uint32_t kind = 0;
    bool closed = true;
    uint32_t precision = 4;
    std::vector<PathPoint> points;
};

// A slot without a value is written as offset 0.
void AddPathChunk(GameDataWriter& writer, std::span<const std::optional<PathDefinition>> paths);

}  // namespace gamedata
