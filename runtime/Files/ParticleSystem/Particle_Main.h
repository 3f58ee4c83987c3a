#pragma once
// Particle types: one global table addressed by index, whose slots are reused after a type is
// destroyed. A particle keeps only its type's index and reads the type every step, so a change to a
// type reaches its living particles at once. Every operation ignores an index that names no type.
// Also here: how a new particle draws its first state from its type, its colour over life, and the
// distributed random values that types and emitter regions share. Main thread only.

#include <cstdint>
#include <functional>

#include "Files/ParticleSystem/Particle_Lanes.h"
#include "Files/ParticleSystem/Particle_Structs.h"

int32_t ParticleType_Create();
void ParticleType_Destroy(int32_t type);
bool ParticleType_Exists(int32_t type);
// Null for an index that names no type.
CParticleType* ParticleType_Get(int32_t type);
// Every setting back to its default, except the blend and the colour values 4-6.
void ParticleType_Clear(int32_t type);
void ParticleType_Shape(int32_t type, int32_t shape);
void ParticleType_Sprite(int32_t type, int32_t sprite, bool animate, bool stretch, bool random);
void ParticleType_Size(int32_t type, float min, float max, float increment, float wiggle);
void ParticleType_Scale(int32_t type, float xScale, float yScale);
void ParticleType_Life(int32_t type, int32_t min, int32_t max);
void ParticleType_Step(int32_t type, int32_t number, int32_t stepType);
void ParticleType_Death(int32_t type, int32_t number, int32_t deathType);
void ParticleType_Speed(int32_t type, float min, float max, float increment, float wiggle);
void ParticleType_Direction(int32_t type, float min, float max, float increment, float wiggle);
void ParticleType_Orientation(int32_t type, float min, float max, float increment, float wiggle, bool relative);
void ParticleType_Gravity(int32_t type, float amount, float direction);
void ParticleType_Colour1(int32_t type, int32_t c1);
void ParticleType_Colour2(int32_t type, int32_t c1, int32_t c2);
void ParticleType_Colour3(int32_t type, int32_t c1, int32_t c2, int32_t c3);
void ParticleType_ColourMix(int32_t type, int32_t c1, int32_t c2);
void ParticleType_ColourRGB(
    int32_t type, int32_t rMin, int32_t rMax, int32_t gMin, int32_t gMax, int32_t bMin, int32_t bMax);
void ParticleType_ColourHSV(
    int32_t type, int32_t hMin, int32_t hMax, int32_t sMin, int32_t sMax, int32_t vMin, int32_t vMax);
void ParticleType_Alpha1(int32_t type, float alpha);
void ParticleType_Alpha2(int32_t type, float alpha1, float alpha2);
void ParticleType_Alpha3(int32_t type, float alpha1, float alpha2, float alpha3);
void ParticleType_Blend(int32_t type, bool additive);
// Frees every type and the table.
void ParticleType_FreeAll();
// Live types; the highest live index (-1 when none) and the table's length go out.
int32_t ParticleType_Count(int32_t* lastIndex, int32_t* arraySize);

// A new particle's state drawn from its type at (x, y); nothing for a type that does not exist.
void Particle_Init(CParticle& particle, float x, float y, int32_t type);
// The colour over life; at age 0 (or without a lifetime) the colour a new particle starts with.
void Particle_UpdateColour(CParticle& particle);
// The colour a new particle starts with.
void Particle_SetInitialColour(CParticle& particle, const CParticleType& type);

// The colour over life of four particles of the type past their first step (age and lifetime above
// 0): the step runs it four at a time, Particle_UpdateColour one at a time. Modes without a colour
// over life give the colours they are handed.
inline ParticleInts Particle_ColoursOverLife(
    const CParticleType& type, ParticleFloats age, ParticleFloats lifetime, ParticleInts colours)
{
    ParticleInts from, to;
    ParticleFloats amount;
    const int32_t* values = type.colourValues;
    if (type.colourMode == PARTICLE_COLOUR_TWO) {
        from = ParticleInts{} + values[0], to = ParticleInts{} + values[1];
        amount = age / lifetime;
        amount = Particle_Select(amount < 1.0f, amount, ParticleFloats{} + 1.0f);
    } else if (type.colourMode == PARTICLE_COLOUR_THREE) {
        ParticleFloats t = 2.0f * age / lifetime;
        t = Particle_Select(t < 2.0f, t, ParticleFloats{} + 2.0f);
        const ParticleInts firstHalf = t < 1.0f;
        from = Particle_Select(firstHalf, ParticleInts{} + values[0], ParticleInts{} + values[1]);
        to = Particle_Select(firstHalf, ParticleInts{} + values[1], ParticleInts{} + values[2]);
        amount = Particle_Select(firstHalf, t, t - 1.0f);
    } else {
        return colours;
    }
    // GR_Colour_Merge channel by channel; the mixes lie in 0..255, where adding 1.5 x 2^23 rounds.
    constexpr float ROUNDER = 12582912.0f;
    ParticleInts merged{};
    for (int shift = 0; shift <= 16; shift += 8) {
        const ParticleFloats mixed = __builtin_convertvector((from >> shift) & 0xFF, ParticleFloats) * (1.0f - amount)
            + __builtin_convertvector((to >> shift) & 0xFF, ParticleFloats) * amount;
        merged |= (__builtin_convertvector((mixed + ROUNDER) - ROUNDER, ParticleInts) & 0xFF) << shift;
    }
    return merged;
}

// The alpha over life of four particles: alpha1 to alpha2 over the first half, alpha2 to alpha3 over
// the second; lanes without a lifetime take the end of the first half.
inline ParticleFloats Particle_AlphasOverLife(const CParticleType& type, ParticleFloats age, ParticleFloats lifetime)
{
    const ParticleFloats t = Particle_Select(lifetime > 0.0f, 2.0f * age / lifetime, ParticleFloats{} + 1.0f);
    return Particle_Select(
        t < 1.0f, (1.0f - t) * type.alpha1 + t * type.alpha2, (t - 1.0f) * type.alpha3 + (2.0f - t) * type.alpha2);
}

// The same for one particle.
void Particle_UpdateAlpha(CParticle& particle, const CParticleType& type);
// min + u * (max - min) with u in [0, 1) spread by the distribution: 0 linear, 1 Gaussian (clustered
// at the middle), 2 inverse Gaussian (clustered at both ends). min when max - min <= 0.
float Particle_Random(float min, float max, int32_t distribution);
// A triangle wave in [-1, 1] of period P at step n; it drives the four wiggles. Inline: every
// particle takes four each step, with constant periods.
inline float Particle_Wiggle(int32_t n, int32_t period)
{
    const float v = static_cast<float>(n % period) / (static_cast<float>(period) / 4.0f);
    const float w = v > 2.0f ? 4.0f - v : v;
    return w - 1.0f;
}
// The integer part of a float, 0 for NaN and held to the int32 range.
int32_t Particle_IntegerPart(float value);
// Particle_Wiggle of the phases n mod P, four side by side.
inline ParticleFloats Particle_Wiggles(ParticleInts phases, int32_t period)
{
    const ParticleFloats v = __builtin_convertvector(phases, ParticleFloats) / (static_cast<float>(period) / 4.0f);
    return Particle_Select(v > 2.0f, ParticleFloats{} + 4.0f - v, v) - 1.0f;
}

// The type of a run of particles, looked up again only when the type index changes: runs of one type
// are the rule. Valid while no type is made or destroyed.
class ParticleTypeCache {
public:
    const CParticleType* For(int32_t index)
    {
        if (index != m_index) {
            m_index = index;
            m_type = ParticleType_Get(index);
        }
        return m_type;
    }

private:
    int32_t m_index = -1;
    const CParticleType* m_type = nullptr;
};

// A value of each of four particles side by side: a field (as &CParticle::x) or what a function gives.
// The lanes are built from the four values at once, not written one by one into memory that is then
// read whole, which the processor would stall on.
template <typename Value>
ParticleFloats Particle_Floats(const CParticle* const four[PARTICLE_LANES], Value value)
{
    return ParticleFloats{static_cast<float>(std::invoke(value, *four[0])),
        static_cast<float>(std::invoke(value, *four[1])), static_cast<float>(std::invoke(value, *four[2])),
        static_cast<float>(std::invoke(value, *four[3]))};
}
template <typename Value>
ParticleInts Particle_Ints(const CParticle* const four[PARTICLE_LANES], Value value)
{
    return ParticleInts{std::invoke(value, *four[0]), std::invoke(value, *four[1]), std::invoke(value, *four[2]),
        std::invoke(value, *four[3])};
}
