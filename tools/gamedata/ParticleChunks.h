#pragma once
// "PSEM" and "PSYS": particle emitters, each also a whole particle type, and the particle-system
// assets made of them. Both bodies: u32 1, u32 count, count offsets of records.
// PSEM record (176 bytes): name, emit mode (0 stream, 1 burst), number, distribution (0 linear,
// 1 Gaussian, 2 inverse Gaussian), region shape (0 rectangle, 1 ellipse, 2 diamond, 3 line), f32
// region centre x, y, width, height, u32 0, sprite (-1 none), shape 0-13, f32 start image, three u32
// colours at start, middle and end of life (24-bit colour, alpha x 255 in the top byte), u32 additive,
// f32 life min and max, x and y scale, size min, max, increment, wiggle, speed min, max, increment,
// wiggle, gravity amount and direction, direction min, max, increment, wiggle, orientation min, max,
// increment, wiggle, u32 orientation relative, death type, death number, step type, step number (the
// types are PSEM record indices).
// PSYS record: name, three u32 0, emitter count m, m PSEM record indices (the first drawn on top).

#include "Writer.h"

namespace gamedata {

struct ParticleEmitterDefinition {
    std::string name;
    int32_t mode = 0;
    int32_t number = 1;
    int32_t distribution = 0;
    int32_t regionShape = 0;
    float x = 0, y = 0, width = 0, height = 0;
    int32_t sprite = -1;
    int32_t shape = 0;
    float startImage = 0;
    uint32_t colours[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    bool additive = false;
    float lifeMin = 100, lifeMax = 100;
    float scaleX = 1, scaleY = 1;
    float size[4] = {1, 1, 0, 0};  // min, max, increment, wiggle; so are the three below
    float speed[4] = {};
    float gravityAmount = 0, gravityDirection = 270;
    float direction[4] = {};
    float orientation[4] = {};
    bool relative = false;
    int32_t deathType = 0, deathNumber = 0;
    int32_t stepType = 0, stepNumber = 0;
};

struct ParticleSystemDefinition {
    std::string name;
    std::vector<int32_t> emitters;  // PSEM record indices
};

// Writes "PSEM" then "PSYS", so the emitters are read before the systems that name them.
void AddParticleChunks(GameDataWriter& writer, std::span<const ParticleEmitterDefinition> emitters,
    std::span<const ParticleSystemDefinition> systems);

}  // namespace gamedata
