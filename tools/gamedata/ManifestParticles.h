#pragma once
// The manifest's "particle_systems": particle-system assets by index, each a name and its emitters,
// the first drawn on top. An emitter gives "mode" ("stream" or "burst"), "number", "distribution"
// (0 linear, 1 Gaussian, 2 inverse Gaussian), "region" (0 rectangle, 1 ellipse, 2 diamond, 3 line),
// "x", "y", "width", "height", "sprite" (a name) or "shape" (0-13), "start_image", "colours" (three
// u32: alpha x 255 in the top byte), "additive", "life" [min, max], "scale" [x, y], "size", "speed",
// "direction" and "orientation" [min, max, increment, wiggle], "gravity" [amount, direction],
// "relative", and "death" and "step" [number, emitter] where emitter is the index of an emitter in
// the order all systems list them. See README.md.

#include <functional>

#include "ManifestFields.h"
#include "ParticleChunks.h"

namespace gamedata {

struct ManifestParticles {
    std::vector<ParticleEmitterDefinition> emitters;
    std::vector<ParticleSystemDefinition> systems;
};

ManifestParticles ReadManifestParticles(JsonFields& top, const std::function<int32_t(const JsonValue&)>& sprite);

}  // namespace gamedata
