#pragma once
// The records of the particle system: a type (the recipe a particle reads every step), a living
// particle, an emitter (its particles and the region it makes new ones in) and a system (its
// emitters and how it is moved and drawn).

#include <cstdint>
#include <memory>
#include <vector>

constexpr int PARTICLE_SHAPE_COUNT = 14;
constexpr int PARTICLE_WHITE = 0xFFFFFF;

// All systems together never hold more living particles than this: a burst or a spawn past it makes
// only what fits, which also ends a chain of particles that keep spawning each other within one step.
constexpr int32_t PARTICLE_LIMIT = 1000000;

// Draws by rejection give up after this many tries (a sound generator needs a handful).
constexpr int PARTICLE_REJECTION_TRIES = 1000;

enum ParticleColourMode : int32_t {
    PARTICLE_COLOUR_ONE = 0,
    PARTICLE_COLOUR_TWO = 1,
    PARTICLE_COLOUR_THREE = 2,
    PARTICLE_COLOUR_RGB = 3,
    PARTICLE_COLOUR_HSV = 4,
    PARTICLE_COLOUR_MIX = 5,
};

struct CParticleType {
    int32_t sprite = -1;
    int32_t startImage = 0;
    bool animate = true;
    bool stretch = false;
    bool randomImage = false;
    int32_t shape = 0;
    float sizeMin = 1, sizeMax = 1, sizeIncrement = 0, sizeWiggle = 0;
    float xScale = 1, yScale = 1;
    int32_t lifeMin = 100, lifeMax = 100;
    int32_t deathType = 0, deathNumber = 0;
    int32_t stepType = 0, stepNumber = 0;
    float speedMin = 0, speedMax = 0, speedIncrement = 0, speedWiggle = 0;
    float directionMin = 0, directionMax = 0, directionIncrement = 0, directionWiggle = 0;
    float gravityAmount = 0, gravityDirection = 270;
    float angleMin = 0, angleMax = 0, angleIncrement = 0, angleWiggle = 0;
    bool angleRelative = false;
    int32_t colourMode = PARTICLE_COLOUR_ONE;
    int32_t colourValues[6] = {PARTICLE_WHITE, PARTICLE_WHITE, PARTICLE_WHITE, 0, 0, 0};
    float alpha1 = 1, alpha2 = 1, alpha3 = 1;
    bool additive = false;
};

struct CParticle {
    bool alive = false;
    int32_t type = 0;
    int32_t age = 0;
    int32_t lifetime = 0;
    float x = 0, y = 0;
    float xPrevious = 0, yPrevious = 0;
    float speed = 0, direction = 0;
    float angle = 0;
    int32_t colour = 0;
    float alpha = 0;
    float size = 0;
    int32_t startImage = 0;
    int32_t seed = 0;
};

enum ParticleRegionShape : int32_t {
    PARTICLE_REGION_RECTANGLE = 0,
    PARTICLE_REGION_ELLIPSE = 1,
    PARTICLE_REGION_DIAMOND = 2,
    PARTICLE_REGION_LINE = 3,
};

// Mode -1 for emitters made by scripts; 0 stream and 1 burst for those made from an asset.
constexpr int32_t EMITTER_MODE_SCRIPT = -1;
constexpr int32_t EMITTER_MODE_STREAM = 0;
constexpr int32_t EMITTER_MODE_BURST = 1;

struct CParticleEmitter {
    // The living particles first to last, oldest first; dead ones are removed in the step they die.
    std::vector<CParticle> particles;
    bool exists = false;
    int32_t mode = EMITTER_MODE_SCRIPT;
    // Per step for a stream; negative: one particle with chance 1 / -number.
    int32_t number = 0;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int32_t distribution = 0;
    int32_t shape = PARTICLE_REGION_RECTANGLE;
    int32_t streamType = 0;
};

struct CParticleSystem {
    // A destroyed emitter keeps its slot (and its particles) until a new emitter takes the slot.
    std::vector<std::unique_ptr<CParticleEmitter>> emitters;
    bool oldToNew = true;
    float depth = 0;
    float x = 0, y = 0;
    bool automaticUpdate = true;
    bool automaticDraw = true;
    int32_t elementId = -1;
    bool diesWithRoom = false;
};
