// The particle kinds that act on touching pairs: powder, surface tension, repulsion, the solid groups'
// ejection, colour mixing and static pressure. Each pushes both particles of a pair by the same amount
// in opposite directions, so momentum is kept; a push of half a diameter's overlap per step each is the
// most any of them gives, which keeps them from overshooting.

#include <algorithm>
#include <cmath>

#include "Files/SoftBody/ParticleSystem.h"

namespace {

// A powder pair pushes apart only when closer than the fill grid's spacing of 0.75 diameters.
constexpr float POWDER_MIN_WEIGHT = 0.25f;
// The share of their sliding speed that touching grains lose in a step, at full overlap: the friction
// that lets a heap keep its slope.
constexpr float POWDER_FRICTION = 1.0f;
// Below this weight a particle lies at the surface of its crowd; tension pulls it in.
constexpr float TENSION_REFERENCE_WEIGHT = 1.0f;

}  // namespace

void ParticleSystem::FindStaticPressure()
{
    // Each carrier's pressure is relaxed towards its crowding plus the pressure of its carrying
    // neighbours, so the weight of a deep crowd reaches its bottom instead of squeezing it.
    const int32_t count = Count();
    m_staticPressures.assign(count, 0.0f);
    m_scratch.resize(count);
    for (int32_t iteration = 0; iteration < staticPressureIterations; ++iteration) {
        std::fill(m_scratch.begin(), m_scratch.end(), 0.0f);
        for (const ParticlePair& pair : m_pairs) {
            if ((m_flags[pair.a] & m_flags[pair.b] & PARTICLE_FLAG_STATIC_PRESSURE) == 0)
                continue;
            m_scratch[pair.a] += pair.weight * m_staticPressures[pair.b];
            m_scratch[pair.b] += pair.weight * m_staticPressures[pair.a];
        }
        for (int32_t index = 0; index < count; ++index) {
            if ((m_flags[index] & PARTICLE_FLAG_STATIC_PRESSURE) == 0)
                continue;
            const float weight = m_weights[index];
            m_staticPressures[index]
                = std::max(0.0f, (m_scratch[index] + weight - 1.0f) / (weight + staticPressureRelaxation));
        }
    }
}

void ParticleSystem::ApplyPowder(float timeStep)
{
    const float push = 0.5f * powderStrength * 2.0f * radius / timeStep;
    for (const ParticlePair& pair : m_pairs) {
        if (((m_flags[pair.a] | m_flags[pair.b]) & PARTICLE_FLAG_POWDER) == 0)
            continue;
        b2Vec2& va = m_velocities[pair.a];
        b2Vec2& vb = m_velocities[pair.b];
        if (pair.weight > POWDER_MIN_WEIGHT) {
            const b2Vec2 apart = (push * (pair.weight - POWDER_MIN_WEIGHT)) * pair.normal;
            va -= apart;
            vb += apart;
        }
        const b2Vec2 relative = vb - va;
        const b2Vec2 sliding = relative - b2Dot(relative, pair.normal) * pair.normal;
        const b2Vec2 held = std::min(0.5f, 0.5f * POWDER_FRICTION * pair.weight / POWDER_MIN_WEIGHT) * sliding;
        va += held;
        vb -= held;
    }
}

void ParticleSystem::ApplyTension(float timeStep)
{
    // A surface particle has fewer neighbours than one inside: the pressure below the reference weight
    // is negative and pulls it in, and the sum of its neighbours' directions (its surface normal)
    // evens the outline.
    m_surfaceNormals.assign(Count(), b2Vec2_zero);
    for (const ParticlePair& pair : m_pairs) {
        if (((m_flags[pair.a] | m_flags[pair.b]) & PARTICLE_FLAG_TENSILE) == 0)
            continue;
        m_surfaceNormals[pair.a] += pair.weight * pair.normal;
        m_surfaceNormals[pair.b] -= pair.weight * pair.normal;
    }
    const float scale = 2.0f * radius / timeStep;
    for (const ParticlePair& pair : m_pairs) {
        if (((m_flags[pair.a] | m_flags[pair.b]) & PARTICLE_FLAG_TENSILE) == 0)
            continue;
        const float pressure = surfaceTensionPressureStrength
            * (m_weights[pair.a] + m_weights[pair.b] - 2.0f * TENSION_REFERENCE_WEIGHT);
        const float outline
            = surfaceTensionNormalStrength * b2Dot(m_surfaceNormals[pair.b] - m_surfaceNormals[pair.a], pair.normal);
        const float share = std::clamp(0.5f * (pressure + outline) * pair.weight, -0.5f * pair.weight, 0.5f);
        const b2Vec2 push = (share * scale) * pair.normal;
        m_velocities[pair.a] -= push;
        m_velocities[pair.b] += push;
    }
}

void ParticleSystem::ApplyRepulsion(float timeStep)
{
    // Between groups only: a repulsive group holds together as any other.
    const float push = 0.5f * repulsiveStrength * 2.0f * radius / timeStep;
    for (const ParticlePair& pair : m_pairs) {
        if (((m_flags[pair.a] | m_flags[pair.b]) & PARTICLE_FLAG_REPULSIVE) == 0 || SameGroup(pair.a, pair.b))
            continue;
        const b2Vec2 apart = (push * pair.weight) * pair.normal;
        m_velocities[pair.a] -= apart;
        m_velocities[pair.b] += apart;
    }
}

void ParticleSystem::ApplySolidEjection(float timeStep)
{
    // Across the edge of a solid group two particles stop approaching and move apart by a share of their
    // overlap in each step, so nothing squeezes between a solid group's particles.
    const float eject = ejectionStrength * 2.0f * radius / timeStep;
    for (const ParticlePair& pair : m_pairs) {
        if (SameGroup(pair.a, pair.b)
            || !(InGroupOfKind(pair.a, PARTICLE_GROUP_SOLID) || InGroupOfKind(pair.b, PARTICLE_GROUP_SOLID)))
            continue;
        const float separating = b2Dot(m_velocities[pair.b] - m_velocities[pair.a], pair.normal);
        const float wanted = eject * pair.weight;
        if (separating >= wanted)
            continue;
        // A wall particle does not move: the other takes the whole change.
        const bool wallA = (m_flags[pair.a] & PARTICLE_FLAG_WALL) != 0,
                   wallB = (m_flags[pair.b] & PARTICLE_FLAG_WALL) != 0;
        const float change = wanted - separating;
        m_velocities[pair.a] -= (wallA ? 0.0f : wallB ? change : 0.5f * change) * pair.normal;
        m_velocities[pair.b] += (wallB ? 0.0f : wallA ? change : 0.5f * change) * pair.normal;
    }
}

void ParticleSystem::MixColours()
{
    // In 256ths of the difference: 128 at a strength of 1 makes both the mean at once.
    const int32_t share = static_cast<int32_t>(std::clamp(colourMixingStrength, 0.0f, 1.0f) * 128.0f);
    const auto mix = [share](uint8_t& a, uint8_t& b) {
        const int32_t change = (static_cast<int32_t>(b) - static_cast<int32_t>(a)) * share / 256;
        a = static_cast<uint8_t>(a + change);
        b = static_cast<uint8_t>(b - change);
    };
    for (const ParticlePair& pair : m_pairs) {
        if ((m_flags[pair.a] & m_flags[pair.b] & PARTICLE_FLAG_COLOUR_MIXING) == 0)
            continue;
        ParticleColour& a = m_colours[pair.a];
        ParticleColour& b = m_colours[pair.b];
        mix(a.r, b.r);
        mix(a.g, b.g);
        mix(a.b, b.b);
        mix(a.a, b.a);
    }
}
