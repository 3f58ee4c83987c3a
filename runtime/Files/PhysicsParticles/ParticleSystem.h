#pragma once
// Soft-body particles beside a Box2D world: single particles and groups filled from a shape, moved by a
// small position-based solver (gravity, damping, pressure between neighbours, viscosity for viscous
// particles) and kept out of the world's solid fixtures. Everything is in metres and radians.
//
// Particles sit in parallel arrays addressed by index; removals compact them, so indices shift. A group
// owns the contiguous range [first, last) of the arrays; ranges stay contiguous through removals and joins.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

// Particle kind flags the solver acts on; other bits are kept and reported but change nothing.
constexpr uint32_t PARTICLE_FLAG_ZOMBIE = 2;  // removed at the next step
constexpr uint32_t PARTICLE_FLAG_WALL = 4;    // never moves
constexpr uint32_t PARTICLE_FLAG_VISCOUS = 32;

// No system holds more particles than this, whatever its maximum count.
constexpr int32_t PARTICLE_HARD_CAP = 1 << 20;

struct ParticleColour {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class ParticleSystem;

class ParticleGroup {
public:
    int32_t First() const { return m_first; }
    int32_t Last() const { return m_last; }
    int32_t Count() const { return m_last - m_first; }
    uint32_t groupFlags = 0;
    // The group's place and angle as made; the solver does not move it.
    b2Transform transform;
    int32_t userData = 0;

    float Mass() const;
    float Inertia() const;
    b2Vec2 Centre() const;
    b2Vec2 LinearVelocity() const;
    float AngularVelocity() const;

private:
    friend class ParticleSystem;
    explicit ParticleGroup(const ParticleSystem* system) : m_system(system) { }
    const ParticleSystem* m_system;
    int32_t m_first = 0;
    int32_t m_last = 0;
};

struct ParticleGroupDefinition {
    uint32_t flags = 0;
    uint32_t groupFlags = 0;
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
    b2Vec2 linearVelocity{0.0f, 0.0f};
    float angularVelocity = 0.0f;
    ParticleColour colour;
    float strength = 1.0f;
    const b2Shape* shape = nullptr;
    int32_t userData = 0;
};

class ParticleSystem {
public:
    explicit ParticleSystem(b2World* world) : m_world(world) { }

    // The new particle's index; -1 when the system is full.
    int32_t CreateParticle(uint32_t flags, b2Vec2 position, b2Vec2 velocity, ParticleColour colour, int32_t userData);
    // Fills the definition's shape (circle or polygon) on a grid of 0.75 particle diameters. The group is
    // kept by the system until DestroyGroup, even once empty; null without a shape, or for a shape whose
    // grid holds more than four times the particles the system may hold.
    ParticleGroup* CreateGroup(const ParticleGroupDefinition& definition);
    // Removes every particle inside the shape placed by the transform at once; the count removed.
    int32_t DestroyInShape(const b2Shape& shape, const b2Transform& transform);
    // Removes the group's particles and the group.
    void DestroyGroup(ParticleGroup* group);
    // Moves the particles of from into into; from is destroyed.
    void JoinGroups(ParticleGroup* into, ParticleGroup* from);

    void Step(float timeStep, b2Vec2 gravity);

    int32_t Count() const { return static_cast<int32_t>(m_positions.size()); }
    int32_t Capacity() const;
    int32_t maxCount = 0;  // 0: no limit below the hard cap
    float radius = 1.0f;
    float density = 1.0f;
    float damping = 1.0f;
    float gravityScale = 1.0f;
    // How hard crowded particles push apart and how strongly viscous ones share velocity.
    float pressureStrength = 0.05f;
    float viscousStrength = 0.25f;

    float ParticleMass() const;
    std::vector<b2Vec2>& Positions() { return m_positions; }
    std::vector<b2Vec2>& Velocities() { return m_velocities; }
    std::vector<ParticleColour>& Colours() { return m_colours; }
    std::vector<uint32_t>& Flags() { return m_flags; }
    std::vector<int32_t>& UserData() { return m_userData; }
    const std::vector<b2Vec2>& Positions() const { return m_positions; }
    const std::vector<b2Vec2>& Velocities() const { return m_velocities; }
    const std::vector<ParticleColour>& Colours() const { return m_colours; }
    const std::vector<uint32_t>& Flags() const { return m_flags; }
    const std::vector<int32_t>& UserData() const { return m_userData; }

private:
    // Keeps the particles for which keep is true, in order, and narrows the groups' ranges.
    template <typename Keep>
    int32_t Compact(Keep keep);
    void Append(uint32_t flags, b2Vec2 position, b2Vec2 velocity, ParticleColour colour, int32_t userData);
    // The pairs of particles closer than a diameter, each once.
    void FindPairs();
    void ApplyPressureAndViscosity(float timeStep);
    void Collide(const std::vector<b2Vec2>& before);

    struct ParticlePair {
        int32_t a, b;
        float weight;   // 1 - distance / diameter
        b2Vec2 normal;  // from a towards b
    };

    b2World* m_world;
    std::vector<b2Vec2> m_positions;
    std::vector<b2Vec2> m_velocities;
    std::vector<ParticleColour> m_colours;
    std::vector<uint32_t> m_flags;
    std::vector<int32_t> m_userData;
    std::vector<std::unique_ptr<ParticleGroup>> m_groups;
    // Scratch of the neighbour search, kept from step to step.
    std::vector<uint64_t> m_cellOf;
    std::vector<int32_t> m_order;
    std::vector<float> m_weights;
    std::vector<ParticlePair> m_pairs;
    std::vector<b2Vec2> m_before;
};
