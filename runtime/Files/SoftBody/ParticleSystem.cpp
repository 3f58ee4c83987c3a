/*
 * Holds the particles in parallel arrays and advances them step by step. A group is a contiguous
 * index range [m_first, m_last), so filling a shape appends at the end, while removing or joining
 * shifts the arrays, the group ranges and the link indices together. Step drops dead or lost
 * particles first, gathers the flags still carried so that passes for absent kinds are skipped,
 * and then lets gravity, pressure, the particle kinds and body contacts change velocities one
 * after another. Positions move near the end, once the speeds are bounded. The pair list built by
 * the pressure pass is read again by later passes, so that pass has to run before them.
 */
#include "Files/SoftBody/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Grid spacing of a filled group, in particle diameters.
constexpr float FILL_STRIDE = 0.75f;

// Particles that carry their own push instead of the pressure of the crowd.
constexpr uint32_t NO_PRESSURE_FLAGS = PARTICLE_FLAG_POWDER | PARTICLE_FLAG_TENSILE;

// Rows first, so the cells of one row lie side by side in key order; the sign bit is flipped so that
// negative places sort before positive ones.
uint64_t CellKey(int32_t column, int32_t row)
{
    // Cell (-1, 0) has the low half 0x7FFFFFFF and cell (0, 0) has 0x80000000, so columns on both
    // sides of zero get consecutive keys and a run of neighbouring cells is one key range.
    return (static_cast<uint64_t>(static_cast<uint32_t>(row) ^ 0x80000000u) << 32)
        | (static_cast<uint32_t>(column) ^ 0x80000000u);
}

// Clamped: a particle flung far away must not overflow the cell's number.
int32_t CellOf(float coordinate, float cellSize)
{
    const float cell = std::floor(coordinate / cellSize);
    // NaN would fail both comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(cell))
        return 0;
    // The bounds stay short of the int32_t limit of 2147483647, so FindPairs can add or subtract 1
    // for a neighbouring cell without overflow.
    return cell >= 2.0e9f ? 2000000000 : cell <= -2.0e9f ? -2000000000 : static_cast<int32_t>(cell);
}

template <typename T>
void RotateRange(std::vector<T>& values, int32_t first, int32_t middle, int32_t last)
{
    // Swaps the adjacent blocks [first, middle) and [middle, last), keeping the order inside each:
    // A B | C becomes C A B.
    std::rotate(values.begin() + first, values.begin() + middle, values.begin() + last);
}

}  // namespace

// ---- Groups ----

float ParticleGroup::Mass() const { return static_cast<float>(Count()) * m_system->ParticleMass(); }

// The particles weigh the same, so the plain mean is the centre of mass. An empty group gives zero
// instead of dividing by its count.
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

// The particles count as point masses, so a group of one particle, or an empty one, has inertia 0;
// callers must check before dividing by it.
float ParticleGroup::Inertia() const
{
    const b2Vec2 centre = Centre();
    float sum = 0.0f;
    for (int32_t index = m_first; index < m_last; ++index)
        sum += (m_system->Positions()[index] - centre).LengthSquared();
    return sum * m_system->ParticleMass();
}

// Angular momentum about the centre over inertia. The mean velocity is taken off first, so what
// remains is the group's turn and not its travel.
float ParticleGroup::AngularVelocity() const
{
    const float inertia = Inertia();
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
    // A maxCount of zero or less means no limit of its own, just the hard cap.
    return maxCount > 0 ? std::min(maxCount, PARTICLE_HARD_CAP) : PARTICLE_HARD_CAP;
}

float ParticleSystem::ParticleMass() const
{
    // A particle stands for one square of the fill grid, so a filled shape weighs about its area
    // times the density. With radius 0.5 the stride is 0.75 and the square 0.5625, so density 2
    // gives a mass of 1.125.
    const float stride = FILL_STRIDE * 2.0f * radius;
    return std::min(density * stride * stride, PARTICLE_MAX_MASS);
}

void ParticleSystem::Append(uint32_t flags, b2Vec2 position, b2Vec2 velocity, ParticleColour colour, int32_t userData)
{
    // The five arrays must grow together, because one index names the same particle in all of
    // them. The room is checked by the callers, not here.
    m_positions.push_back(position);
    m_velocities.push_back(velocity);
    m_colours.push_back(colour);
    m_flags.push_back(flags);
    m_userData.push_back(userData);
}

int32_t ParticleSystem::CreateParticle(
    uint32_t flags, b2Vec2 position, b2Vec2 velocity, ParticleColour colour, int32_t userData)
{
    // A full system is reported as -1. An index that is returned holds until a removal or a join
    // shifts the particles.
    if (Count() >= Capacity())
        return -1;
    Append(flags, position, velocity, colour, userData);
    return Count() - 1;
}

ParticleGroup* ParticleSystem::CreateGroup(const ParticleGroupDefinition& definition)
{
    if (definition.shape == nullptr)
        return nullptr;
    auto group = std::unique_ptr<ParticleGroup>(new ParticleGroup(this));
    group->groupFlags = definition.groupFlags;
    group->userData = definition.userData;
    group->transform.Set(definition.position, definition.angle);
    group->strength = definition.strength;
    // New particles go to the end of the arrays, which is what makes the group's range contiguous.
    group->m_first = Count();
    const b2Shape& shape = *definition.shape;
    b2AABB box;
    shape.ComputeAABB(&box, group->transform, 0);
    // The grid runs through the group's position, so a shape centred there is filled symmetrically.
    const float stride = FILL_STRIDE * 2.0f * radius;
    const b2Vec2 origin = definition.position;
    // Rounding outwards covers the whole box, and TestPoint below rejects the surplus. For a box
    // reaching 1 to each side with stride 0.75, the columns run from -2 to 2, and those at -0.75,
    // 0 and 0.75 lie inside.
    const auto first = [&](float lower, float at) { return static_cast<int32_t>(std::floor((lower - at) / stride)); };
    const auto last = [&](float upper, float at) { return static_cast<int32_t>(std::ceil((upper - at) / stride)); };
    // A shape far larger than the system can fill would take forever to walk: it is refused whole.
    const double columns = std::ceil((box.upperBound.x - box.lowerBound.x) / stride) + 2.0;
    const double rows = std::ceil((box.upperBound.y - box.lowerBound.y) / stride) + 2.0;
    // Written as a negated comparison so that a NaN size is refused too. Doubles keep the product
    // from overflowing as an int would. With room for 1000 particles, up to 4000 grid places may
    // be walked.
    if (!(columns * rows <= 4.0 * static_cast<double>(Capacity())))
        return nullptr;
    // The grid place of each particle made, for the links between neighbours.
    std::vector<int32_t> placeColumns, placeRows;
    for (int32_t row = first(box.lowerBound.y, origin.y); row <= last(box.upperBound.y, origin.y); ++row) {
        for (int32_t column = first(box.lowerBound.x, origin.x); column <= last(box.upperBound.x, origin.x); ++column) {
            const b2Vec2 point(
                origin.x + stride * static_cast<float>(column), origin.y + stride * static_cast<float>(row));
            // When the room runs out in the middle of a fill, the group keeps the particles made
            // so far and is still returned. A shape that covers no grid place gives an empty
            // group, not null.
            if (!shape.TestPoint(group->transform, point) || Count() >= Capacity())
                continue;
            // The spin is about the definition's position, which need not be the centre of mass.
            const b2Vec2 velocity
                = definition.linearVelocity + b2Cross(definition.angularVelocity, point - definition.position);
            Append(definition.flags, point, velocity, definition.colour, definition.userData);
            // Pushed only for particles really made, so entry i belongs to particle m_first + i.
            // LinkGrid relies on this match.
            placeColumns.push_back(column);
            placeRows.push_back(row);
        }
    }
    group->m_last = Count();
    LinkGrid(definition, group->m_first, placeColumns, placeRows);
    m_groups.push_back(std::move(group));
    // The list owns the group through a pointer, so the address stays good as the list grows,
    // until DestroyGroup or JoinGroups erases the group.
    return m_groups.back().get();
}

template <typename NewIndex>
void ParticleSystem::RenumberLinks(NewIndex newIndex)
{
    // newIndex gives a negative number for a particle that is gone; a link or triangle that lost
    // even one corner is dropped whole.
    std::erase_if(m_links, [&](ParticleLink& link) {
        link.a = newIndex(link.a);
        link.b = newIndex(link.b);
        return link.a < 0 || link.b < 0;
    });
    std::erase_if(m_triads, [&](ParticleTriad& triad) {
        triad.a = newIndex(triad.a);
        triad.b = newIndex(triad.b);
        triad.c = newIndex(triad.c);
        return triad.a < 0 || triad.b < 0 || triad.c < 0;
    });
}

// Removes the particles keep refuses and closes the gaps without changing the order, so group
// ranges stay contiguous. Of five particles with 1 and 3 refused, keptBefore is 0 1 1 2 2 3:
// survivors 0, 2 and 4 become 0, 1 and 2, and a group [1, 4) becomes [1, 2).
template <typename Keep>
int32_t ParticleSystem::Compact(Keep keep)
{
    const int32_t count = Count();
    // keptBefore[i]: kept particles with an index below i.
    std::vector<int32_t> keptBefore(count + 1, 0);
    int32_t kept = 0;
    for (int32_t index = 0; index < count; ++index) {
        keptBefore[index] = kept;
        // Earlier rounds wrote only below this index, so keep still reads the particle's own data
        // here.
        if (!keep(index))
            continue;
        m_positions[kept] = m_positions[index];
        m_velocities[kept] = m_velocities[index];
        m_colours[kept] = m_colours[index];
        m_flags[kept] = m_flags[index];
        m_userData[kept] = m_userData[index];
        ++kept;
    }
    // The extra entry at the end serves a group whose m_last equals the old count.
    keptBefore[count] = kept;
    m_positions.resize(kept);
    m_velocities.resize(kept);
    m_colours.resize(kept);
    m_flags.resize(kept);
    m_userData.resize(kept);
    // A group that loses its last particle stays in the list with an empty range, so pointers to
    // it remain valid.
    for (auto& group : m_groups) {
        group->m_first = keptBefore[group->m_first];
        group->m_last = keptBefore[group->m_last];
    }
    // The count rises across a kept index and stays level across a removed one, which is how
    // survivors are told apart. With nothing removed the indices are unchanged and the walk is
    // skipped.
    if (kept < count)
        RenumberLinks(
            [&](int32_t index) { return keptBefore[index + 1] > keptBefore[index] ? keptBefore[index] : -1; });
    return count - kept;
}

int32_t ParticleSystem::DestroyInShape(const b2Shape& shape, const b2Transform& transform)
{
    // A particle goes when its centre is inside the shape; its radius does not count.
    return Compact([&](int32_t index) { return !shape.TestPoint(transform, m_positions[index]); });
}

void ParticleSystem::DestroyGroup(ParticleGroup* group)
{
    const int32_t first = group->m_first, last = group->m_last;
    Compact([&](int32_t index) { return index < first || index >= last; });
    // This frees the group, so the caller's pointer must not be used afterwards.
    std::erase_if(m_groups, [&](const auto& held) { return held.get() == group; });
}

void ParticleSystem::JoinGroups(ParticleGroup* into, ParticleGroup* from)
{
    if (into == from)
        return;
    const int32_t moved = from->Count();
    // The rotation brings from's range next to into's; the groups between shift by its size.
    int32_t first, middle, last, shift;
    // Ranges do not overlap, so from lies wholly after or wholly before into. With into [0, 3),
    // another group [3, 5) and from [5, 7), the rotation runs over 3, 5, 7: from lands on [3, 5),
    // the other group on [5, 7), and into becomes [0, 5).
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
    // Follows the same rotation: in that example index 5 becomes 3 and index 3 becomes 5. No index
    // is lost, so no link is dropped.
    RenumberLinks([&](int32_t index) {
        if (index < first || index >= last)
            return index;
        return index >= middle ? index - (middle - first) : index + (last - middle);
    });
    for (auto& group : m_groups) {
        if (group.get() != into && group.get() != from && group->m_first >= first && group->m_last <= last
            && group->m_first >= (shift > 0 ? first : middle)) {
            group->m_first += shift;
            group->m_last += shift;
        }
    }
    // into grows at the end where from now lies: upwards when from came after it, downwards when
    // it came before.
    if (shift > 0)
        into->m_last += moved;
    else
        into->m_first -= moved;
    // The group flags, strength and transform of from go with it. Its particles keep their own
    // flags, and their links keep the strength stored in them.
    std::erase_if(m_groups, [&](const auto& held) { return held.get() == from; });
}

// ---- The step's bounds ----

bool ParticleSystem::WithinReach(int32_t index) const
{
    // A NaN coordinate fails the comparison and so counts as out of reach. Velocity only has to be
    // finite here, since LimitVelocities bounds its size.
    const float reach = PARTICLE_REACH_IN_DIAMETERS * 2.0f * radius;
    const b2Vec2 place = m_positions[index], velocity = m_velocities[index];
    return std::fabs(place.x) <= reach && std::fabs(place.y) <= reach && std::isfinite(velocity.x)
        && std::isfinite(velocity.y);
}

float ParticleSystem::SpeedLimit(float timeStep) const
{
    // The speed that carries a particle PARTICLE_MOST_DIAMETERS_A_STEP diameters in one step;
    // timeStep must be above zero.
    return PARTICLE_MOST_DIAMETERS_A_STEP * 2.0f * radius / timeStep;
}

void ParticleSystem::LimitVelocities(float timeStep, double fallX, double fallY)
{
    const double limit = SpeedLimit(timeStep);
    for (int32_t index = 0; index < Count(); ++index) {
        b2Vec2& velocity = m_velocities[index];
        // fallX and fallY are the speed gained in this step, not an acceleration. Walls do not get
        // it.
        const bool falls = (m_flags[index] & PARTICLE_FLAG_WALL) == 0;
        const double x = velocity.x + (falls ? fallX : 0.0), y = velocity.y + (falls ? fallY : 0.0);
        // In doubles the square of any float speed, or of one plus any fall of floats, is a number.
        const double speedSquared = x * x + y * y;
        // Both components shrink by the same share, so the direction is kept: at a limit of 10,
        // (12, 16) has speed 20 and becomes (6, 8).
        const double share = speedSquared > limit * limit ? limit / std::sqrt(speedSquared) : 1.0;
        velocity.Set(static_cast<float>(x * share), static_cast<float>(y * share));
    }
}

// ---- The step ----

void ParticleSystem::FindPairs()
{
    const int32_t count = Count();
    // Cells are one diameter wide, so two touching particles are in the same cell or in adjacent
    // ones, and no cell further off needs a look.
    const float diameter = 2.0f * radius;
    m_cellOf.resize(count);
    m_order.resize(count);
    for (int32_t index = 0; index < count; ++index) {
        m_cellOf[index] = CellKey(CellOf(m_positions[index].x, diameter), CellOf(m_positions[index].y, diameter));
        m_order[index] = index;
    }
    // Ties go by index, so the pairs of particles far from each other come in the same order whatever
    // the others do: a crowd's motion does not hang on another's.
    std::sort(m_order.begin(), m_order.end(),
        [&](int32_t a, int32_t b) { return m_cellOf[a] < m_cellOf[b] || (m_cellOf[a] == m_cellOf[b] && a < b); });
    m_pairs.clear();
    int64_t examined = 0;
    auto consider = [&](int32_t a, int32_t b) {
        ++examined;
        const b2Vec2 delta = m_positions[b] - m_positions[a];
        const float distanceSquared = delta.LengthSquared();
        if (distanceSquared >= diameter * diameter)
            return;
        const float distance = std::sqrt(distanceSquared);
        // Two particles in exactly the same place have no direction between them; a fixed one
        // still lets them be pushed apart.
        const b2Vec2 normal = distance > 0.0f ? (1.0f / distance) * delta : b2Vec2(1.0f, 0.0f);
        // The weight falls from 1 at the same place to 0 at a full diameter; half a diameter apart
        // gives 0.5. The normal points from a to b, and the later passes depend on that sign.
        m_pairs.push_back({a, b, 1.0f - distance / diameter, normal});
    };
    // Each pair once: the particles after this one in its own row up to the next column, then the three
    // cells of the row below, at most half the candidates in each of the two runs.
    const int32_t share = PARTICLE_PAIR_CANDIDATES / 2;
    for (int32_t at = 0; at < count; ++at) {
        const int32_t a = m_order[at];
        const int32_t column = CellOf(m_positions[a].x, diameter), row = CellOf(m_positions[a].y, diameter);
        const uint64_t rowEnd = CellKey(column + 1, row);
        // The cap bounds the work when very many particles crowd into a few cells: candidates
        // beyond it are left out, and the cost per particle stays fixed.
        const int32_t sideEnd = std::min(count, at + 1 + share);
        for (int32_t next = at + 1; next < sideEnd && m_cellOf[m_order[next]] <= rowEnd; ++next)
            consider(a, m_order[next]);
        // The row above needs no search, because its particles have already looked down into this
        // row. The keys below are larger than this particle's own, so the search can start at its
        // place in the order.
        const uint64_t below = CellKey(column - 1, row + 1), belowEnd = CellKey(column + 1, row + 1);
        auto it = std::lower_bound(m_order.begin() + at, m_order.end(), below,
            [&](int32_t index, uint64_t wanted) { return m_cellOf[index] < wanted; });
        for (const auto belowStop = it + std::min<std::ptrdiff_t>(share, m_order.end() - it);
             it != belowStop && m_cellOf[*it] <= belowEnd; ++it)
            consider(a, *it);
    }
    m_work.pairsExamined = examined;
}

void ParticleSystem::ApplyPressureAndViscosity(float timeStep)
{
    const int32_t count = Count();
    const float diameter = 2.0f * radius;
    // Fills m_pairs from the current positions. These do not change until the end of the step, so
    // the later passes can use the same list.
    FindPairs();
    m_weights.assign(count, 0.0f);
    for (const ParticlePair& pair : m_pairs) {
        m_weights[pair.a] += pair.weight;
        m_weights[pair.b] += pair.weight;
    }
    const bool staticPressure = (m_allFlags & PARTICLE_FLAG_STATIC_PRESSURE) != 0;
    if (staticPressure)
        FindStaticPressure();
    const auto pressureOf = [&](int32_t index) {
        // Pressure starts once the summed weight passes 1. Neighbours of weight 0.5, 0.5 and 0.5
        // give 0.5, while two particles alone reach at most 1 and get no pressure from their
        // crowding.
        return (m_flags[index] & NO_PRESSURE_FLAGS) != 0 ? 0.0f : std::max(0.0f, m_weights[index] - 1.0f);
    };
    // Turns a push measured in diameters into the speed that covers it in one step.
    const float pressureScale = pressureStrength * diameter / timeStep;
    const float staticScale = staticPressureStrength * diameter / timeStep;
    const float dampingShare = std::clamp(damping, 0.0f, 1.0f) * 0.5f;
    // Velocities change while the list is walked, so each pair sees what earlier pairs did and the
    // result depends on the pair order.
    for (const ParticlePair& pair : m_pairs) {
        const int32_t a = pair.a, b = pair.b;
        float pressure = (pressureOf(a) + pressureOf(b)) * pressureScale * pair.weight;
        if (staticPressure)
            pressure += (m_staticPressures[a] + m_staticPressures[b]) * staticScale * pair.weight;
        b2Vec2 push = pressure * pair.normal;
        // Damping takes away part of the speed at which the two approach: a share of it pushes them apart.
        const float approach = b2Dot(m_velocities[b] - m_velocities[a], pair.normal);
        // Only closing pairs are damped, never parting ones. With damping 1, weight 0.8 and a
        // closing speed of 5, each end gets 0.5 * 0.8 * 5 = 2, which leaves 1.
        if (approach < 0.0f)
            push -= (dampingShare * pair.weight * approach) * pair.normal;
        m_velocities[a] -= push;
        m_velocities[b] += push;
        // One viscous particle is enough for the pair. The change is worked out once and applied
        // with opposite signs, so momentum is kept; with strength and weight both 1, the two end
        // at their mean velocity.
        if (((m_flags[a] | m_flags[b]) & PARTICLE_FLAG_VISCOUS) != 0) {
            const b2Vec2 shared = (viscousStrength * pair.weight * 0.5f) * (m_velocities[b] - m_velocities[a]);
            m_velocities[a] += shared;
            m_velocities[b] -= shared;
        }
    }
}

void ParticleSystem::FindGroupsOfParticles()
{
    // Slots are positions in m_groups and go stale when groups or particles are removed or joined,
    // so Step builds them anew. Particles outside any group keep -1.
    m_groupOf.assign(Count(), -1);
    for (size_t slot = 0; slot < m_groups.size(); ++slot)
        std::fill(m_groupOf.begin() + m_groups[slot]->m_first, m_groupOf.begin() + m_groups[slot]->m_last,
            static_cast<int32_t>(slot));
}

// Two particles outside any group both hold -1 and so count as being in the same one.
bool ParticleSystem::SameGroup(int32_t a, int32_t b) const { return m_groupOf[a] == m_groupOf[b]; }

bool ParticleSystem::InGroupOfKind(int32_t index, uint32_t groupFlag) const
{
    return m_groupOf[index] >= 0 && (m_groups[m_groupOf[index]]->groupFlags & groupFlag) != 0;
}

void ParticleSystem::Step(float timeStep, b2Vec2 gravity)
{
    m_work = {};
    // The radius may have been set to anything between steps. It is brought into range before
    // WithinReach and the cell sizes use it.
    radius = std::clamp(radius, PARTICLE_MIN_RADIUS, PARTICLE_MAX_RADIUS);
    // Runs before the time check, so zombies are removed even by a step of zero length. Everything
    // after it works with the new indices.
    Compact([&](int32_t index) { return (m_flags[index] & PARTICLE_FLAG_ZOMBIE) == 0 && WithinReach(index); });
    // The negated comparison turns away a NaN step as well as zero and negative ones, since later
    // passes divide by it.
    if (!(timeStep > 0.0f) || Count() == 0)
        return;
    m_allFlags = 0;
    for (uint32_t flags : m_flags)
        m_allFlags |= flags;
    m_allGroupFlags = 0;
    // Emptied groups stay in the list but must not switch on a pass.
    for (const auto& group : m_groups)
        m_allGroupFlags |= group->Count() > 0 ? group->groupFlags : 0;
    FindGroupsOfParticles();
    const double fall = static_cast<double>(timeStep) * gravityScale;
    LimitVelocities(timeStep, fall * gravity.x, fall * gravity.y);
    ApplyPressureAndViscosity(timeStep);
    if ((m_allFlags & PARTICLE_FLAG_POWDER) != 0)
        ApplyPowder(timeStep);
    if ((m_allFlags & PARTICLE_FLAG_TENSILE) != 0)
        ApplyTension(timeStep);
    if ((m_allFlags & PARTICLE_FLAG_REPULSIVE) != 0)
        ApplyRepulsion(timeStep);
    if ((m_allGroupFlags & PARTICLE_GROUP_SOLID) != 0)
        ApplySolidEjection(timeStep);
    // Comes before the springs so that a link made now already takes part in this step.
    if ((m_allFlags & PARTICLE_FLAG_REACTIVE) != 0)
        LinkReactive();
    if ((m_allFlags & PARTICLE_FLAG_SPRING) != 0)
        ApplySprings(timeStep);
    if ((m_allFlags & PARTICLE_FLAG_ELASTIC) != 0)
        ApplyElastic(timeStep);
    if ((m_allFlags & PARTICLE_FLAG_COLOUR_MIXING) != 0)
        MixColours();
    FindBodyContacts(timeStep);
    m_work.bodyContacts = static_cast<int64_t>(m_contacts.size());
    SolveBodyContacts(timeStep);
    // Replaces the velocities of rigid groups with those of one common motion, so it follows the
    // passes whose pushes it gathers up.
    if ((m_allGroupFlags & PARTICLE_GROUP_RIGID) != 0)
        MoveRigidGroups(timeStep);
    if ((m_allFlags & PARTICLE_FLAG_BARRIER) != 0)
        StopAtBarriers(timeStep);
    // Bounds what the passes above have added. Rigid groups were already slowed as a whole, so
    // that this clamp need not bend their shape.
    LimitVelocities(timeStep, 0.0, 0.0);
    m_before = m_positions;
    for (int32_t index = 0; index < Count(); ++index) {
        // Cleared last, so whatever pushed a wall during the step is discarded while the wall's
        // own push on its neighbours stands.
        if ((m_flags[index] & PARTICLE_FLAG_WALL) != 0)
            m_velocities[index].SetZero();
        m_positions[index] += timeStep * m_velocities[index];
    }
    // Gets the places from before the move, while m_positions already holds the new ones.
    Collide(m_before);
}
