/*
 * Moves small particles through a Box2D world as points carried in parallel arrays, where one
 * index names the same particle in each array. Step drives the work: it removes zombies, adds
 * gravity, lets neighbours change each other's velocities, moves the particles, then casts each
 * one's path against the world to pull it back out of solids. Groups hold no particles themselves,
 * only a range of indices, and work out their mass and motion from the arrays when asked. Whatever
 * removes or reorders particles must therefore treat the five arrays alike and correct the group
 * ranges as well, which Compact and JoinGroups do. An index kept from before such a call may name
 * another particle afterwards.
 */
#include "Files/PhysicsParticles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace {

// Grid spacing of a filled group, in particle diameters.
constexpr float FILL_STRIDE = 0.75f;

// Goes through uint32_t so that a negative row is not sign-extended over the column's half. Column
// -1, row 2 gives 0xFFFFFFFF00000002. Two different cells never share a key.
uint64_t CellKey(int32_t column, int32_t row)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(column)) << 32) | static_cast<uint32_t>(row);
}

// Rounds down rather than towards zero: with a cell size of 2, -0.5 falls in cell -1. Truncation
// would put it in cell 0 and make that cell twice as wide as the others.
int32_t CellOf(float coordinate, float cellSize) { return static_cast<int32_t>(std::floor(coordinate / cellSize)); }

template <typename T>
void RotateRange(std::vector<T>& values, int32_t first, int32_t middle, int32_t last)
{
    std::rotate(values.begin() + first, values.begin() + middle, values.begin() + last);
}

// The closest solid fixture on a particle's way.
class FirstSolidHit : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        // -1 tells Box2D to ignore this fixture and go on with the ray unchanged.
        if (fixture->IsSensor())
            return -1.0f;
        hit = true;
        this->point = point;
        this->normal = normal;
        // Returning the fraction shortens the ray to this hit, so a later report can only be
        // nearer and the last one stored is the closest.
        return fraction;
    }
    bool hit = false;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
};

}  // namespace

// ---- Groups ----

float ParticleGroup::Mass() const { return static_cast<float>(Count()) * m_system->ParticleMass(); }

// The plain mean of the positions, which is the centre of mass because all particles weigh the
// same. An empty group gives the zero vector instead of dividing by zero.
b2Vec2 ParticleGroup::Centre() const
{
    b2Vec2 sum(0.0f, 0.0f);
    for (int32_t index = m_first; index < m_last; ++index)
        sum += m_system->Positions()[index];
    return Count() > 0 ? (1.0f / static_cast<float>(Count())) * sum : sum;
}

b2Vec2 ParticleGroup::LinearVelocity() const
{
    b2Vec2 sum(0.0f, 0.0f);
    for (int32_t index = m_first; index < m_last; ++index)
        sum += m_system->Velocities()[index];
    return Count() > 0 ? (1.0f / static_cast<float>(Count())) * sum : sum;
}

// Counts each particle as a point mass about the group's centre, so a group of one particle has no
// inertia.
float ParticleGroup::Inertia() const
{
    const b2Vec2 centre = Centre();
    float sum = 0.0f;
    for (int32_t index = m_first; index < m_last; ++index)
        sum += (m_system->Positions()[index] - centre).LengthSquared();
    return sum * m_system->ParticleMass();
}

// Angular momentum about the centre divided by inertia, with the group's mean velocity taken out
// first. Particles at (1, 0) and (-1, 0) moving at (0, 2) and (0, -2) give crosses of 2 + 2 = 4
// over squared distances of 2, so 2 radians per second.
float ParticleGroup::AngularVelocity() const
{
    const float inertia = Inertia();
    // Empty groups, single particles and particles all in one spot have no turn to measure.
    if (inertia <= 0.0f)
        return 0.0f;
    const b2Vec2 centre = Centre();
    const b2Vec2 velocity = LinearVelocity();
    float sum = 0.0f;
    for (int32_t index = m_first; index < m_last; ++index)
        sum += b2Cross(m_system->Positions()[index] - centre, m_system->Velocities()[index] - velocity);
    return sum * m_system->ParticleMass() / inertia;
}

// ---- Creation and removal ----

int32_t ParticleSystem::Capacity() const
{
    return maxCount > 0 ? std::min(maxCount, PARTICLE_HARD_CAP) : PARTICLE_HARD_CAP;
}

float ParticleSystem::ParticleMass() const
{
    // One particle stands for one grid square of CreateGroup, so a filled shape weighs roughly
    // density times its area. Radius 1 and density 1 give a stride of 1.5 and a mass of 2.25.
    const float stride = FILL_STRIDE * 2.0f * radius;
    return density * stride * stride;
}

// Grows all five arrays together and leaves the capacity check to the caller.
void ParticleSystem::Append(uint32_t flags, b2Vec2 position, b2Vec2 velocity, ParticleColour colour, int32_t userData)
{
    m_positions.push_back(position);
    m_velocities.push_back(velocity);
    m_colours.push_back(colour);
    m_flags.push_back(flags);
    m_userData.push_back(userData);
}

int32_t ParticleSystem::CreateParticle(
    uint32_t flags, b2Vec2 position, b2Vec2 velocity, ParticleColour colour, int32_t userData)
{
    if (Count() >= Capacity())
        return -1;
    // A particle added at the end lies past every group's range, so it belongs to none.
    Append(flags, position, velocity, colour, userData);
    return Count() - 1;
}

ParticleGroup* ParticleSystem::CreateGroup(const ParticleGroupDefinition& definition)
{
    if (definition.shape == nullptr)
        return nullptr;
    // The constructor is private to ParticleGroup and its friend, which rules out
    // std::make_unique.
    auto group = std::unique_ptr<ParticleGroup>(new ParticleGroup(this));
    group->groupFlags = definition.groupFlags;
    group->userData = definition.userData;
    group->transform.Set(definition.position, definition.angle);
    group->m_first = Count();
    const b2Shape& shape = *definition.shape;
    b2AABB box;
    shape.ComputeAABB(&box, group->transform, 0);
    // The grid runs through the group's position, so a shape centred there is filled symmetrically.
    const float stride = FILL_STRIDE * 2.0f * radius;
    const b2Vec2 origin = definition.position;
    // Rounding outwards makes the grid cover the whole box, and TestPoint then drops what lies
    // outside. For a circle of radius 2 at a stride of 1.5, columns and rows run from -2 to 2, and
    // five points remain: the centre and its four direct neighbours.
    const auto first = [&](float lower, float at) { return static_cast<int32_t>(std::floor((lower - at) / stride)); };
    const auto last = [&](float upper, float at) { return static_cast<int32_t>(std::ceil((upper - at) / stride)); };
    for (int32_t row = first(box.lowerBound.y, origin.y); row <= last(box.upperBound.y, origin.y); ++row) {
        for (int32_t column = first(box.lowerBound.x, origin.x); column <= last(box.upperBound.x, origin.x);
             ++column) {
            const b2Vec2 point(origin.x + stride * static_cast<float>(column), origin.y + stride * static_cast<float>(row));
            // Once the system is full the remaining points add nothing, so the group keeps its
            // lower rows and may even be empty.
            if (!shape.TestPoint(group->transform, point) || Count() >= Capacity())
                continue;
            // Adds the spin's share at this point: a turn of 2 radians per second at offset (3, 0)
            // adds (0, 6).
            const b2Vec2 velocity
                = definition.linearVelocity + b2Cross(definition.angularVelocity, point - definition.position);
            Append(definition.flags, point, velocity, definition.colour, definition.userData);
        }
    }
    group->m_last = Count();
    m_groups.push_back(std::move(group));
    // The pointer stays good while m_groups grows, since the vector moves only the owning pointers
    // and not the groups.
    return m_groups.back().get();
}

template <typename Keep>
int32_t ParticleSystem::Compact(Keep keep)
{
    // Survivors slide down in place. Removing indices 1 and 3 of five gives keptBefore {0, 1, 1,
    // 2, 2, 3}, so groups [0, 2) and [2, 5) become [0, 1) and [1, 3).
    const int32_t count = Count();
    // keptBefore[i]: kept particles with an index below i.
    std::vector<int32_t> keptBefore(count + 1, 0);
    int32_t kept = 0;
    for (int32_t index = 0; index < count; ++index) {
        keptBefore[index] = kept;
        // Asked before anything is written at this index: writes go to kept, which is never above
        // index, so the test still sees the particle's own data.
        if (!keep(index))
            continue;
        m_positions[kept] = m_positions[index];
        m_velocities[kept] = m_velocities[index];
        m_colours[kept] = m_colours[index];
        m_flags[kept] = m_flags[index];
        m_userData[kept] = m_userData[index];
        ++kept;
    }
    // The extra entry serves groups whose range ends at the end of the arrays.
    keptBefore[count] = kept;
    m_positions.resize(kept);
    m_velocities.resize(kept);
    m_colours.resize(kept);
    m_flags.resize(kept);
    m_userData.resize(kept);
    for (auto& group : m_groups) {
        group->m_first = keptBefore[group->m_first];
        group->m_last = keptBefore[group->m_last];
    }
    return count - kept;
}

int32_t ParticleSystem::DestroyInShape(const b2Shape& shape, const b2Transform& transform)
{
    // Only the particle's centre is tested, not its radius. A group that loses all its particles
    // stays, with an empty range.
    return Compact([&](int32_t index) { return !shape.TestPoint(transform, m_positions[index]); });
}

void ParticleSystem::DestroyGroup(ParticleGroup* group)
{
    const int32_t first = group->m_first, last = group->m_last;
    Compact([&](int32_t index) { return index < first || index >= last; });
    // Frees the group, so the caller's pointer dangles from here on.
    std::erase_if(m_groups, [&](const auto& held) { return held.get() == group; });
}

void ParticleSystem::JoinGroups(ParticleGroup* into, ParticleGroup* from)
{
    // A group joined to itself would otherwise be erased at the end.
    if (into == from)
        return;
    const int32_t moved = from->Count();
    // The rotation brings from's range next to into's; the groups between shift by its size.
    int32_t first, middle, last, shift;
    // With into [0, 3), another group [3, 5) and from [5, 9), the rotation puts from at [3, 7) and
    // the other at [7, 9), and into grows to [0, 7). When from lies in front, into grows downwards
    // instead.
    if (from->m_first >= into->m_last) {
        first = into->m_last, middle = from->m_first, last = from->m_last, shift = moved;
    } else {
        first = from->m_first, middle = from->m_last, last = into->m_first, shift = -moved;
    }
    RotateRange(m_positions, first, middle, last);
    RotateRange(m_velocities, first, middle, last);
    RotateRange(m_colours, first, middle, last);
    RotateRange(m_flags, first, middle, last);
    RotateRange(m_userData, first, middle, last);
    for (auto& group : m_groups) {
        if (group.get() != into && group.get() != from && group->m_first >= first && group->m_last <= last
            && group->m_first >= (shift > 0 ? first : middle)) {
            group->m_first += shift;
            group->m_last += shift;
        }
    }
    if (shift > 0)
        into->m_last += moved;
    else
        into->m_first -= moved;
    // Only the particles pass over; from's group flags, transform and user data go with it.
    std::erase_if(m_groups, [&](const auto& held) { return held.get() == from; });
}

// ---- The step ----

void ParticleSystem::ApplyPressureAndViscosity(float timeStep)
{
    const int32_t count = Count();
    const float diameter = 2.0f * radius;
    m_cellOf.resize(count);
    m_order.resize(count);
    for (int32_t index = 0; index < count; ++index) {
        m_cellOf[index] = CellKey(CellOf(m_positions[index].x, diameter), CellOf(m_positions[index].y, diameter));
        m_order[index] = index;
    }
    // Brings particles of one cell together in m_order, so a binary search finds a cell's first
    // particle and a short walk finds the rest.
    std::sort(m_order.begin(), m_order.end(), [&](int32_t a, int32_t b) { return m_cellOf[a] < m_cellOf[b]; });
    // Each pair of particles closer than a diameter, once, with its weight 1 - distance / diameter.
    auto forEachPair = [&](auto&& visit) {
        for (int32_t a = 0; a < count; ++a) {
            const int32_t column = CellOf(m_positions[a].x, diameter), row = CellOf(m_positions[a].y, diameter);
            // A cell is one diameter wide, so any partner closer than that lies in this cell or
            // one of the eight around it.
            for (int32_t dx = -1; dx <= 1; ++dx) {
                for (int32_t dy = -1; dy <= 1; ++dy) {
                    const uint64_t key = CellKey(column + dx, row + dy);
                    auto it = std::lower_bound(m_order.begin(), m_order.end(), key,
                        [&](int32_t index, uint64_t wanted) { return m_cellOf[index] < wanted; });
                    for (; it != m_order.end() && m_cellOf[*it] == key; ++it) {
                        const int32_t b = *it;
                        // Skips the particle itself and the second sight of a pair already visited
                        // from its lower index.
                        if (b <= a)
                            continue;
                        const b2Vec2 delta = m_positions[b] - m_positions[a];
                        const float distanceSquared = delta.LengthSquared();
                        if (distanceSquared >= diameter * diameter)
                            continue;
                        const float distance = std::sqrt(distanceSquared);
                        // Two particles in exactly the same spot have no direction between them,
                        // so they part along x.
                        const b2Vec2 normal = distance > 0.0f ? (1.0f / distance) * delta : b2Vec2(1.0f, 0.0f);
                        visit(a, b, 1.0f - distance / diameter, normal);
                    }
                }
            }
        }
    };
    m_weights.assign(count, 0.0f);
    // The sums must be complete before any pressure is worked out, hence two passes. Positions do
    // not change in between, so both passes see the same pairs.
    forEachPair([&](int32_t a, int32_t b, float weight, b2Vec2) {
        m_weights[a] += weight;
        m_weights[b] += weight;
    });
    // Dividing by the step makes the distance pushed in one step independent of its length. Step
    // has already turned away a step of zero.
    const float pressureScale = pressureStrength * diameter / timeStep;
    const float dampingShare = std::clamp(damping, 0.0f, 1.0f) * 0.5f;
    forEachPair([&](int32_t a, int32_t b, float weight, b2Vec2 normal) {
        // Only crowding above a weight of 1 presses: a particle whose neighbours weigh 0.75 each
        // feels nothing from one of them, and has an excess of 0.5 with two.
        const float pressure
            = (std::max(0.0f, m_weights[a] - 1.0f) + std::max(0.0f, m_weights[b] - 1.0f)) * pressureScale * weight;
        b2Vec2 push = pressure * normal;
        // Damping takes away part of the speed at which the two approach.
        const float approach = b2Dot(m_velocities[b] - m_velocities[a], normal);
        if (approach < 0.0f)
            push += (dampingShare * weight * approach) * normal;
        m_velocities[a] -= push;
        m_velocities[b] += push;
        if (((m_flags[a] | m_flags[b]) & PARTICLE_FLAG_VISCOUS) != 0) {
            // One viscous partner is enough. With strength 0.25 and weight 0.5 the velocity
            // difference shrinks by an eighth, while the sum of the two velocities stays the same.
            const b2Vec2 shared = (viscousStrength * weight * 0.5f) * (m_velocities[b] - m_velocities[a]);
            m_velocities[a] += shared;
            m_velocities[b] -= shared;
        }
    });
}

void ParticleSystem::Collide(std::vector<b2Vec2>& before)
{
    for (int32_t index = 0; index < Count(); ++index) {
        // Particles that did not move, walls among them, are skipped, as Box2D asserts that a ray
        // has some length.
        if ((before[index] - m_positions[index]).LengthSquared() <= 0.0f)
            continue;
        FirstSolidHit hit;
        m_world->RayCast(&hit, before[index], m_positions[index]);
        if (!hit.hit)
            continue;
        // Back on the surface, a little off it, with the speed into it taken away.
        m_positions[index] = hit.point + (0.1f * radius) * hit.normal;
        // Only the part of the velocity that points into the surface goes; sliding along it and
        // leaving it are untouched.
        const float into = b2Dot(m_velocities[index], hit.normal);
        if (into < 0.0f)
            m_velocities[index] -= into * hit.normal;
    }
}

void ParticleSystem::Step(float timeStep, b2Vec2 gravity)
{
    // Runs before the early return, so even a step of zero length clears out zombies.
    Compact([&](int32_t index) { return (m_flags[index] & PARTICLE_FLAG_ZOMBIE) == 0; });
    if (timeStep <= 0.0f || Count() == 0)
        return;
    const b2Vec2 fall = (timeStep * gravityScale) * gravity;
    for (int32_t index = 0; index < Count(); ++index) {
        if ((m_flags[index] & PARTICLE_FLAG_WALL) == 0)
            m_velocities[index] += fall;
    }
    ApplyPressureAndViscosity(timeStep);
    std::vector<b2Vec2> before = m_positions;
    for (int32_t index = 0; index < Count(); ++index) {
        // Neighbours may have pushed a wall particle's velocity in the pass above; clearing it
        // here, before the move, keeps the particle in place while it still pushes others.
        if ((m_flags[index] & PARTICLE_FLAG_WALL) != 0)
            m_velocities[index].SetZero();
        m_positions[index] += timeStep * m_velocities[index];
    }
    Collide(before);
}
