#pragma once
// Soft-body particles beside a Box2D world: single particles and groups filled from a shape, moved by a
// small position-based solver and kept out of the world's solid fixtures at their radius, pushing the
// dynamic bodies they touch. Everything is in metres and radians.
//
// Particles sit in parallel arrays addressed by index; removals compact them, so indices shift. A group
// owns the contiguous range [first, last) of the arrays; ranges stay contiguous through removals and joins.
// Links (spring and barrier pairs, elastic triangles) are made when a group is made, between the group's
// neighbours on its fill grid; they name particles by index and follow every compaction and join.
//
// A step: the particles no step can hold removed, gravity, the pairs closer than a diameter, pressure
// and the kinds' rules on those pairs, the links, the contacts with fixtures (as velocity changes, so
// nothing ends inside a solid), rigid groups made to move as one body, barriers, then the move; every
// speed is kept within a few diameters a step as the pairs are found and again before the move. Each
// kind's rule runs only when some particle carries the kind, and touches only pairs or links whose
// particles carry it, so a particle without any kind flag moves by gravity, pressure, damping and the
// fixtures alone.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

// Particle kind flags, the bits of a particle's flags.
constexpr uint32_t PARTICLE_FLAG_ZOMBIE = 1u << 1;            // removed at the next step
constexpr uint32_t PARTICLE_FLAG_WALL = 1u << 2;              // never moves
constexpr uint32_t PARTICLE_FLAG_SPRING = 1u << 3;            // linked neighbours keep their distance
constexpr uint32_t PARTICLE_FLAG_ELASTIC = 1u << 4;           // linked triangles keep their shape
constexpr uint32_t PARTICLE_FLAG_VISCOUS = 1u << 5;           // touching particles share velocity
constexpr uint32_t PARTICLE_FLAG_POWDER = 1u << 6;            // no pressure: repelled when crowded, with friction
constexpr uint32_t PARTICLE_FLAG_TENSILE = 1u << 7;           // surface tension
constexpr uint32_t PARTICLE_FLAG_COLOUR_MIXING = 1u << 8;     // touching mixers blend their colours
constexpr uint32_t PARTICLE_FLAG_BARRIER = 1u << 10;          // linked neighbours let no particle between them
constexpr uint32_t PARTICLE_FLAG_STATIC_PRESSURE = 1u << 11;  // pressure carried through the crowd: less squeezed
constexpr uint32_t PARTICLE_FLAG_REACTIVE = 1u << 12;         // links to the spring particles it touches
constexpr uint32_t PARTICLE_FLAG_REPULSIVE = 1u << 13;        // pushes hard on particles of other groups
// Bit 9 and bits 14 to 17 ask for calls to destruction, contact and filter listeners: the runtime
// installs none, so they are kept and reported and change nothing.

// Group kind flags.
constexpr uint32_t PARTICLE_GROUP_SOLID = 1u
    << 0;  // its particles and other groups' ones do not pass through each other
constexpr uint32_t PARTICLE_GROUP_RIGID = 1u << 1;  // moves as one body, its shape kept

// No system holds more particles than this, whatever its maximum count.
constexpr int32_t PARTICLE_HARD_CAP = 1 << 20;

// What one step can hold, whatever a script asks for. A particle moves at most this many diameters in
// a step: past that it would cross others unseen by the pair step, and the pushes of a crowd stay well
// within it.
constexpr float PARTICLE_MOST_DIAMETERS_A_STEP = 4.0f;
// A particle stays within this many diameters of the origin, where a float still places it to a 64th
// of its size: one flung past that, or whose place or velocity is no longer a number, is removed
// before the pair step.
constexpr float PARTICLE_REACH_IN_DIAMETERS = 131072.0f;
// The radius a step works with, in metres: within it the squares and sums of the solver stay finite.
constexpr float PARTICLE_MIN_RADIUS = 1.0f / 65536.0f;
constexpr float PARTICLE_MAX_RADIUS = 65536.0f;
// The heaviest particle, in kilograms: its sums over a whole group stay finite.
constexpr float PARTICLE_MAX_MASS = 8388608.0f;
// The most particles each particle is compared with in the pair step: a crowd heaped on one place
// costs a bounded amount of work per particle, and pressure still spreads it.
constexpr int32_t PARTICLE_PAIR_CANDIDATES = 256;

// The work of the last step, for seeing that it stays bounded.
struct ParticleStepWork {
    int64_t pairsExamined = 0;
    int64_t bodyContacts = 0;
};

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
    // The group's place and angle: as made, and moved with the group while it is rigid.
    b2Transform transform;
    // How stiff the group's spring and elastic links are, as a share of the system's strengths.
    float strength = 1.0f;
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

// Two linked particles: a spring's or a barrier's stretch of the fill grid.
struct ParticleLink {
    int32_t a, b;
    float restLength;
    float strength;
};

// Three linked particles of an elastic group, with their places around their centre as made.
struct ParticleTriad {
    int32_t a, b, c;
    b2Vec2 restA, restB, restC;
    float strength;
};

// A particle closer to a solid fixture than its radius, or about to be within this step.
struct ParticleBodyContact {
    int32_t particle;
    b2Fixture* fixture;
    b2Vec2 normal;  // from the fixture towards the particle
    b2Vec2 point;   // on the fixture's surface
    float gap;      // centre to surface, less the radius: negative when inside
};

class ParticleSystem {
public:
    explicit ParticleSystem(b2World* world) : m_world(world) { }

    // The new particle's index; -1 when the system is full.
    int32_t CreateParticle(uint32_t flags, b2Vec2 position, b2Vec2 velocity, ParticleColour colour, int32_t userData);
    // Fills the definition's shape (circle or polygon) on a grid of 0.75 particle diameters; spring and
    // barrier particles are linked to their grid neighbours, elastic ones in the grid's triangles. The
    // group is kept by the system until DestroyGroup, even once empty; null without a shape, or for a
    // shape whose grid holds more than four times the particles the system may hold.
    ParticleGroup* CreateGroup(const ParticleGroupDefinition& definition);
    // Removes every particle inside the shape placed by the transform at once; the count removed.
    int32_t DestroyInShape(const b2Shape& shape, const b2Transform& transform);
    // Removes the group's particles and the group.
    void DestroyGroup(ParticleGroup* group);
    // Moves the particles of from into into; from is destroyed. Links stay as they were: a join makes none.
    void JoinGroups(ParticleGroup* into, ParticleGroup* from);

    void Step(float timeStep, b2Vec2 gravity);
    const ParticleStepWork& LastStepWork() const { return m_work; }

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
    // The kinds' strengths: for links, the share of a link's error mended in one step (times the
    // group's strength); for the pushes, a share of a diameter per step.
    float springStrength = 0.25f;
    float elasticStrength = 0.25f;
    float powderStrength = 0.5f;
    float surfaceTensionPressureStrength = 0.2f;
    float surfaceTensionNormalStrength = 0.2f;
    float repulsiveStrength = 1.0f;
    float ejectionStrength = 0.5f;
    float staticPressureStrength = 0.2f;
    float staticPressureRelaxation = 0.2f;
    int32_t staticPressureIterations = 8;
    // 1 mixes two touching colours at once, 0.5 half way in each step.
    float colourMixingStrength = 0.5f;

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
    const std::vector<ParticleLink>& Links() const { return m_links; }
    const std::vector<ParticleTriad>& Triads() const { return m_triads; }

private:
    struct ParticlePair {
        int32_t a, b;
        float weight;   // 1 - distance / diameter
        b2Vec2 normal;  // from a towards b
    };

    // ---- Creation and removal (ParticleSystem.cpp) ----
    // Keeps the particles for which keep is true, in order, and narrows the groups' ranges.
    template <typename Keep>
    int32_t Compact(Keep keep);
    void Append(uint32_t flags, b2Vec2 position, b2Vec2 velocity, ParticleColour colour, int32_t userData);

    // ---- The pairs and pressure (ParticleSystem.cpp) ----
    // The pairs of particles closer than a diameter, each once.
    void FindPairs();
    void ApplyPressureAndViscosity(float timeStep);
    // Each particle's group, -1 for none, from the groups' ranges.
    void FindGroupsOfParticles();
    bool SameGroup(int32_t a, int32_t b) const;
    // Whether the particle belongs to a group of that kind.
    bool InGroupOfKind(int32_t index, uint32_t groupFlag) const;

    // ---- The kinds acting on touching pairs (ParticleKinds.cpp) ----
    // Static pressure of each particle that carries it, relaxed over its neighbours.
    void FindStaticPressure();
    void ApplyPowder(float timeStep);
    void ApplyTension(float timeStep);
    void ApplyRepulsion(float timeStep);
    void ApplySolidEjection(float timeStep);
    void MixColours();

    // ---- Links (ParticleLinks.cpp) ----
    // Links of the particles just filled in, given the grid place of each.
    void LinkGrid(const ParticleGroupDefinition& definition, int32_t first, const std::vector<int32_t>& columns,
        const std::vector<int32_t>& rows);
    // After particles moved or went: newIndex gives each old index its new one, -1 for gone.
    template <typename NewIndex>
    void RenumberLinks(NewIndex newIndex);
    void LinkReactive();
    void ApplySprings(float timeStep);
    void ApplyElastic(float timeStep);
    void StopAtBarriers(float timeStep);

    // ---- Fixtures and bodies (ParticleBodies.cpp) ----
    void FindBodyContacts(float timeStep);
    // Velocity changes at the contacts of particles outside rigid groups, and the bodies' impulses.
    void SolveBodyContacts(float timeStep);
    // A last stop for particles so fast they would cross a fixture within one step.
    void Collide(const std::vector<b2Vec2>& before);

    // ---- The step's bounds (ParticleSystem.cpp) ----
    // Whether a step can hold the particle: its place and velocity are numbers and it is within reach.
    bool WithinReach(int32_t index) const;
    // The fastest a particle may move in a step of this length.
    float SpeedLimit(float timeStep) const;
    // Each velocity kept within the speed limit, the fall (in metres per second, as doubles so that a
    // huge gravity times its scale stays a number) added first to those of the particles that move.
    void LimitVelocities(float timeStep, double fallX, double fallY);

    // ---- Rigid groups (ParticleRigid.cpp) ----
    // Each rigid group's particles moved as one body by the velocities they gathered and its contacts.
    void MoveRigidGroups(float timeStep);

    b2World* m_world;
    std::vector<b2Vec2> m_positions;
    std::vector<b2Vec2> m_velocities;
    std::vector<ParticleColour> m_colours;
    std::vector<uint32_t> m_flags;
    std::vector<int32_t> m_userData;
    std::vector<std::unique_ptr<ParticleGroup>> m_groups;
    std::vector<ParticleLink> m_links;
    std::vector<ParticleTriad> m_triads;
    // Scratch of the step, kept from step to step.
    ParticleStepWork m_work;
    uint32_t m_allFlags = 0;
    uint32_t m_allGroupFlags = 0;
    std::vector<int32_t> m_groupOf;
    std::vector<uint64_t> m_cellOf;
    std::vector<int32_t> m_order;
    std::vector<float> m_weights;
    std::vector<float> m_staticPressures;
    std::vector<float> m_scratch;
    std::vector<b2Vec2> m_surfaceNormals;
    std::vector<ParticlePair> m_pairs;
    std::vector<ParticleBodyContact> m_contacts;
    std::vector<b2Vec2> m_before;
};
