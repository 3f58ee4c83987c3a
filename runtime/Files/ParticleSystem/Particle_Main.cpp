/*
 * Setters write into a shared table of type records through Edit, which looks the index up first.
 * Particle_Init reads a record to draw a particle's starting values; Particle_UpdateColour and
 * Particle_UpdateAlpha later recompute colour and alpha from its age and lifetime. Those two run
 * the four-lane functions on one particle copied into every lane, which keeps single and grouped
 * updates in agreement. The order of the random draws matters: moving one changes what a given
 * seed produces.
 */
#include "Files/ParticleSystem/Particle_Main.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Support/Support_Random.h"

namespace {

// A null entry is a free slot. Holding the types by pointer keeps their addresses unchanged when
// the table grows.
std::vector<std::unique_ptr<CParticleType>> s_types;

// A plain range: min when the range is empty or reversed, else a uniform draw in [min, max).
float Range(float min, float max)
{
    // Written as a negated test so that a NaN bound also returns min. No random value is drawn on
    // this path.
    if (!(max - min > 0.0f))
        return min;
    return static_cast<float>(min + Random_Real(1.0) * (max - min));
}

// A normal value cut to [-3, 3) by rejection: the value first, then the test draw. Bounded as the
// region's rejection is: the middle when no draw passes.
float Gaussian()
{
    for (int attempt = 0; attempt < PARTICLE_REJECTION_TRIES; ++attempt) {
        const float d = static_cast<float>((Random_Real(1.0) - 0.5) * 6.0);
        // The chance of keeping d falls with its distance from 0: near 0 the left side is about 1
        // and d nearly always passes, near 3 it is exp(-4.5), about 0.011.
        if (std::exp(-d * d / 2.0f) > static_cast<float>(Random_Real(1.0)))
            return d;
    }
    return 0.0f;
}

// Runs the change at once, before returning, and skips it when the index has no type. Setters
// therefore need no check of their own.
template <typename Change>
void Edit(int32_t index, Change change)
{
    if (CParticleType* type = ParticleType_Get(index))
        change(*type);
}

// Empty for a mode that keeps the colour the particle has.
std::optional<int32_t> InitialColour(const CParticleType& type)
{
    const int32_t* values = type.colourValues;
    switch (type.colourMode) {
    case PARTICLE_COLOUR_ONE:
    case PARTICLE_COLOUR_TWO:
    case PARTICLE_COLOUR_THREE:
        return values[0];
    case PARTICLE_COLOUR_RGB: {
        // The values are min, max pairs per channel. The maximum is excluded, so 0 to 255 gives at
        // most 254. The mask wraps values outside a byte (300 becomes 44, -1 becomes 255), whereas
        // the HSV case clamps them.
        int32_t channels[3];
        for (int channel = 0; channel < 3; ++channel)
            channels[channel] = Particle_IntegerPart(Particle_Random(static_cast<float>(values[2 * channel]),
                                    static_cast<float>(values[2 * channel + 1]), 0))
                & 0xFF;
        // Red is the low byte: channels 1, 2, 3 pack to 1 + 512 + 196608 = 197121, or 0x030201.
        return channels[0] + channels[1] * 256 + channels[2] * 65536;
    }
    case PARTICLE_COLOUR_HSV: {
        float channels[3];
        for (int channel = 0; channel < 3; ++channel)
            channels[channel]
                = static_cast<float>(std::clamp(Particle_IntegerPart(Range(static_cast<float>(values[2 * channel]),
                                                    static_cast<float>(values[2 * channel + 1]))),
                    0, 255));
        return GR_HSV_ToColour({channels[0], channels[1], channels[2]});
    }
    case PARTICLE_COLOUR_MIX:
        // One draw serves the whole colour, so the result lies on the line between the two
        // colours.
        return GR_Colour_Merge(values[0], values[1], static_cast<float>(Random_Real(1.0)));
    default:
        return std::nullopt;
    }
}

}  // namespace

int32_t Particle_IntegerPart(float value)
{
    // Must come before the clamp, which would let NaN through to a conversion with no defined
    // result.
    if (std::isnan(value))
        return 0;
    constexpr float LIMIT = 2147483520.0f;  // the largest float below 2^31
    return static_cast<int32_t>(std::clamp(value, -LIMIT, LIMIT));
}

// Takes the lowest free slot and lengthens the table only when there is none. A particle still
// holding the index of a destroyed type therefore takes on whatever type is next created in that
// slot.
int32_t ParticleType_Create()
{
    auto free = std::find(s_types.begin(), s_types.end(), nullptr);
    if (free == s_types.end())
        free = s_types.insert(s_types.end(), nullptr);
    *free = std::make_unique<CParticleType>();
    return static_cast<int32_t>(free - s_types.begin());
}

// Empties the slot but keeps the table's length, so the indices of the other types stay valid.
// Destroying a type twice does nothing the second time.
void ParticleType_Destroy(int32_t type)
{
    if (ParticleType_Exists(type))
        s_types[static_cast<size_t>(type)].reset();
}

bool ParticleType_Exists(int32_t type) { return ParticleType_Get(type) != nullptr; }

CParticleType* ParticleType_Get(int32_t type)
{
    if (type < 0 || static_cast<size_t>(type) >= s_types.size())
        return nullptr;
    // Still null here if the slot is in range but its type was destroyed.
    return s_types[static_cast<size_t>(type)].get();
}

void ParticleType_Clear(int32_t index)
{
    Edit(index, [](CParticleType& type) {
        // The kept settings are copied into a default type, which then overwrites the old one in
        // place, so the index and pointers to the type remain valid.
        CParticleType cleared;
        cleared.additive = type.additive;
        std::copy(type.colourValues + 3, type.colourValues + 6, cleared.colourValues + 3);
        type = cleared;
    });
}

void ParticleType_Shape(int32_t index, int32_t shape)
{
    Edit(index, [=](CParticleType& type) {
        type.shape = shape;
        // Drops a sprite set earlier. ParticleType_Sprite leaves the shape alone, so the order of
        // the two calls matters.
        type.sprite = -1;
    });
}

void ParticleType_Sprite(int32_t index, int32_t sprite, bool animate, bool stretch, bool random)
{
    Edit(index, [=](CParticleType& type) {
        type.sprite = sprite;
        type.animate = animate;
        type.stretch = stretch;
        type.randomImage = random;
    });
}

void ParticleType_Size(int32_t index, float min, float max, float increment, float wiggle)
{
    Edit(index, [=](CParticleType& type) {
        type.sizeMin = min, type.sizeMax = max, type.sizeIncrement = increment, type.sizeWiggle = wiggle;
    });
}

void ParticleType_Scale(int32_t index, float xScale, float yScale)
{
    Edit(index, [=](CParticleType& type) { type.xScale = xScale, type.yScale = yScale; });
}

void ParticleType_Life(int32_t index, int32_t min, int32_t max)
{
    Edit(index, [=](CParticleType& type) { type.lifeMin = min, type.lifeMax = max; });
}

void ParticleType_Step(int32_t index, int32_t number, int32_t stepType)
{
    Edit(index, [=](CParticleType& type) { type.stepNumber = number, type.stepType = stepType; });
}

void ParticleType_Death(int32_t index, int32_t number, int32_t deathType)
{
    Edit(index, [=](CParticleType& type) { type.deathNumber = number, type.deathType = deathType; });
}

void ParticleType_Speed(int32_t index, float min, float max, float increment, float wiggle)
{
    Edit(index, [=](CParticleType& type) {
        type.speedMin = min, type.speedMax = max, type.speedIncrement = increment, type.speedWiggle = wiggle;
    });
}

void ParticleType_Direction(int32_t index, float min, float max, float increment, float wiggle)
{
    Edit(index, [=](CParticleType& type) {
        type.directionMin = min, type.directionMax = max, type.directionIncrement = increment;
        type.directionWiggle = wiggle;
    });
}

void ParticleType_Orientation(int32_t index, float min, float max, float increment, float wiggle, bool relative)
{
    Edit(index, [=](CParticleType& type) {
        type.angleMin = min, type.angleMax = max, type.angleIncrement = increment, type.angleWiggle = wiggle;
        type.angleRelative = relative;
    });
}

void ParticleType_Gravity(int32_t index, float amount, float direction)
{
    Edit(index, [=](CParticleType& type) { type.gravityAmount = amount, type.gravityDirection = direction; });
}

namespace {

// Overwrites only as many values as it is given, from the first on; later ones keep what an
// earlier mode stored. Setting one colour after an RGB range leaves values 2 to 6 as they were.
// The mode decides how the values are read, so the two are set together.
void SetColours(int32_t index, int32_t mode, std::initializer_list<int32_t> values)
{
    Edit(index, [&](CParticleType& type) {
        type.colourMode = mode;
        std::copy(values.begin(), values.end(), type.colourValues);
    });
}

}  // namespace

void ParticleType_Colour1(int32_t type, int32_t c1) { SetColours(type, PARTICLE_COLOUR_ONE, {c1}); }
void ParticleType_Colour2(int32_t type, int32_t c1, int32_t c2) { SetColours(type, PARTICLE_COLOUR_TWO, {c1, c2}); }
void ParticleType_Colour3(int32_t type, int32_t c1, int32_t c2, int32_t c3)
{
    SetColours(type, PARTICLE_COLOUR_THREE, {c1, c2, c3});
}
void ParticleType_ColourMix(int32_t type, int32_t c1, int32_t c2) { SetColours(type, PARTICLE_COLOUR_MIX, {c1, c2}); }
void ParticleType_ColourRGB(
    int32_t type, int32_t rMin, int32_t rMax, int32_t gMin, int32_t gMax, int32_t bMin, int32_t bMax)
{
    // The order must stay min, max for each channel in turn, since InitialColour reads channel c
    // from positions 2c and 2c + 1.
    SetColours(type, PARTICLE_COLOUR_RGB, {rMin, rMax, gMin, gMax, bMin, bMax});
}
void ParticleType_ColourHSV(
    int32_t type, int32_t hMin, int32_t hMax, int32_t sMin, int32_t sMax, int32_t vMin, int32_t vMax)
{
    SetColours(type, PARTICLE_COLOUR_HSV, {hMin, hMax, sMin, sMax, vMin, vMax});
}

// With three equal points the blend over life gives the same alpha at every age.
void ParticleType_Alpha1(int32_t type, float alpha) { ParticleType_Alpha3(type, alpha, alpha, alpha); }
void ParticleType_Alpha2(int32_t type, float alpha1, float alpha2)
{
    // The midpoint makes the two halves of life one straight fade: 1 to 0 passes 0.5 at half life.
    ParticleType_Alpha3(type, alpha1, (alpha1 + alpha2) / 2.0f, alpha2);
}
void ParticleType_Alpha3(int32_t index, float alpha1, float alpha2, float alpha3)
{
    Edit(index, [=](CParticleType& type) { type.alpha1 = alpha1, type.alpha2 = alpha2, type.alpha3 = alpha3; });
}

void ParticleType_Blend(int32_t index, bool additive)
{
    Edit(index, [=](CParticleType& type) { type.additive = additive; });
}

void ParticleType_FreeAll()
{
    // Clearing destroys the types but keeps the table's capacity; the shrink asks for that memory
    // back. Pointers from ParticleType_Get dangle afterwards, and new indices start again at 0.
    s_types.clear();
    s_types.shrink_to_fit();
}

// Both output pointers are written unconditionally, so neither may be null. The array size
// includes free slots.
int32_t ParticleType_Count(int32_t* lastIndex, int32_t* arraySize)
{
    int32_t count = 0, last = -1;
    for (size_t index = 0; index < s_types.size(); ++index) {
        if (s_types[index]) {
            ++count;
            last = static_cast<int32_t>(index);
        }
    }
    *lastIndex = last;
    *arraySize = static_cast<int32_t>(s_types.size());
    return count;
}

float Particle_Random(float min, float max, int32_t distribution)
{
    if (!(max - min > 0.0f))
        return min;
    float u = 0.0f;
    if (distribution == 1) {
        // Moves [-3, 3) to [0, 6), with the peak at 3. For a range of 10 to 22, a draw of 0 gives
        // u = 3 and a result of about 16.
        u = Gaussian() + 3.0f;
    } else if (distribution == 2) {
        u = Gaussian();
        // Moves the negative half above the positive one, which splits the peak between the two
        // ends: 0.1 stays 0.1, while -0.1 becomes 5.9.
        if (u < 0.0f)
            u += 6.0f;
    } else {
        return static_cast<float>(min + Random_Real(1.0) * (max - min));
    }
    return min + u * 0.16666667f * (max - min);
}

void Particle_Init(CParticle& particle, float x, float y, int32_t typeIndex)
{
    const CParticleType* type = ParticleType_Get(typeIndex);
    // The particle is left wholly untouched, its alive flag included.
    if (type == nullptr)
        return;
    particle.alive = true;
    particle.type = typeIndex;
    particle.x = particle.xPrevious = x;
    particle.y = particle.yPrevious = y;
    particle.speed = Range(type->speedMin, type->speedMax);
    particle.direction = Range(type->directionMin, type->directionMax);
    particle.angle = Range(type->angleMin, type->angleMax);
    particle.lifetime
        = Particle_IntegerPart(Range(static_cast<float>(type->lifeMin), static_cast<float>(type->lifeMax)));
    particle.age = 0;
    // Under a mode that supplies no colour, the particle keeps the one it held before this call.
    Particle_SetInitialColour(particle, *type);
    particle.alpha = type->alpha1;
    particle.size = Range(type->sizeMin, type->sizeMax);
    particle.startImage = type->randomImage ? static_cast<int32_t>(Random_Below(10000)) : type->startImage;
    particle.seed = static_cast<int32_t>(Random_Below(100000));
}

void Particle_UpdateColour(CParticle& particle)
{
    const CParticleType* type = ParticleType_Get(particle.type);
    if (type == nullptr)
        return;
    // Keeps a zero lifetime away from the division in Particle_ColoursOverLife. Under the RGB, HSV
    // and mix modes each call that lands here draws a new random colour.
    if (particle.age <= 0 || particle.lifetime <= 0) {
        Particle_SetInitialColour(particle, *type);
        return;
    }
    const auto age = static_cast<float>(particle.age), lifetime = static_cast<float>(particle.lifetime);
    // Adding a scalar to a zero vector copies it into all four lanes; the lanes then agree, and
    // the first is taken.
    particle.colour = Particle_ColoursOverLife(
        *type, ParticleFloats{} + age, ParticleFloats{} + lifetime, ParticleInts{} + particle.colour)[0];
}

void Particle_SetInitialColour(CParticle& particle, const CParticleType& type)
{
    if (const std::optional<int32_t> colour = InitialColour(type))
        particle.colour = *colour;
}

// Needs no guard for a zero lifetime, because Particle_AlphasOverLife gives alpha2 there. At age 5
// of 10, t is 1 and the result is alpha2 as well.
void Particle_UpdateAlpha(CParticle& particle, const CParticleType& type)
{
    const auto age = static_cast<float>(particle.age), lifetime = static_cast<float>(particle.lifetime);
    particle.alpha = Particle_AlphasOverLife(type, ParticleFloats{} + age, ParticleFloats{} + lifetime)[0];
}
