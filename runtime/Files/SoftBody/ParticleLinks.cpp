// Links between particles: springs and barriers between neighbours of a group's fill grid, elastic
// triangles of the grid's squares, and springs that reactive particles make when they touch. A link
// acts only while its particles all carry its kind.

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "Files/SoftBody/ParticleSystem.h"

namespace {

constexpr uint32_t LINKED_FLAGS = PARTICLE_FLAG_SPRING | PARTICLE_FLAG_BARRIER;

uint64_t PairKey(int32_t a, int32_t b)
{
    const auto low = static_cast<uint32_t>(std::min(a, b)), high = static_cast<uint32_t>(std::max(a, b));
    return static_cast<uint64_t>(high) << 32 | low;
}

// The share of a link's error mended in one step: above 1 it would overshoot.
float Stiffness(float kindStrength, float groupStrength)
{
    return std::clamp(kindStrength * groupStrength, 0.0f, 1.0f);
}

}  // namespace

void ParticleSystem::LinkGrid(const ParticleGroupDefinition& definition, int32_t first,
    const std::vector<int32_t>& columns, const std::vector<int32_t>& rows)
{
    const bool pairs = (definition.flags & LINKED_FLAGS) != 0;
    const bool triads = (definition.flags & PARTICLE_FLAG_ELASTIC) != 0;
    if ((!pairs && !triads) || columns.empty())
        return;
    // The particles on a table of the grid's places; the fill walked the shape's box, so the table is
    // no larger than what the fill looked at.
    const int32_t left = *std::min_element(columns.begin(), columns.end());
    const int32_t top = *std::min_element(rows.begin(), rows.end());
    const int32_t width = *std::max_element(columns.begin(), columns.end()) - left + 1;
    const int32_t height = *std::max_element(rows.begin(), rows.end()) - top + 1;
    std::vector<int32_t> at(static_cast<size_t>(width) * height, -1);
    for (size_t made = 0; made < columns.size(); ++made)
        at[static_cast<size_t>(rows[made] - top) * width + (columns[made] - left)] = first + static_cast<int32_t>(made);
    const auto place = [&](int32_t column, int32_t row) {
        return column < width && row < height ? at[static_cast<size_t>(row) * width + column] : -1;
    };
    const auto link = [&](int32_t a, int32_t b) {
        if (a >= 0 && b >= 0)
            m_links.push_back({a, b, b2Distance(m_positions[a], m_positions[b]), definition.strength});
    };
    const auto triad = [&](int32_t a, int32_t b, int32_t c) {
        const b2Vec2 centre = (1.0f / 3.0f) * (m_positions[a] + m_positions[b] + m_positions[c]);
        m_triads.push_back(
            {a, b, c, m_positions[a] - centre, m_positions[b] - centre, m_positions[c] - centre, definition.strength});
    };
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            const int32_t here = place(column, row), right = place(column + 1, row);
            const int32_t below = place(column, row + 1), across = place(column + 1, row + 1);
            if (pairs && here >= 0) {
                link(here, right);
                link(here, below);
            }
            if (!triads)
                continue;
            // A whole square is two triangles; a square missing one corner, at the shape's edge, is the
            // triangle of the other three.
            const int32_t corners = (here >= 0) + (right >= 0) + (below >= 0) + (across >= 0);
            if (corners == 4) {
                triad(here, right, below);
                triad(right, across, below);
            } else if (corners == 3) {
                int32_t three[3], used = 0;
                for (int32_t corner : {here, right, across, below}) {
                    if (corner >= 0)
                        three[used++] = corner;
                }
                triad(three[0], three[1], three[2]);
            }
        }
    }
}

void ParticleSystem::LinkReactive()
{
    // A reactive particle that touches a spring particle, both springs, is linked to it at the distance
    // where they touch, once.
    std::unordered_set<uint64_t> linked;
    for (const ParticleLink& link : m_links)
        linked.insert(PairKey(link.a, link.b));
    for (const ParticlePair& pair : m_pairs) {
        const uint32_t a = m_flags[pair.a], b = m_flags[pair.b];
        if (((a | b) & PARTICLE_FLAG_REACTIVE) == 0 || (a & b & PARTICLE_FLAG_SPRING) == 0
            || !linked.insert(PairKey(pair.a, pair.b)).second)
            continue;
        m_links.push_back({pair.a, pair.b, b2Distance(m_positions[pair.a], m_positions[pair.b]), 1.0f});
    }
}

void ParticleSystem::ApplySprings(float timeStep)
{
    // Each spring mends its share of the difference between its length after this step and its rest
    // length, half at each end; the speed at which its ends part or close is damped as a touching
    // pair's approach is, so a spring settles instead of ringing.
    const float dampingShare = std::clamp(damping, 0.0f, 1.0f) * 0.5f;
    for (const ParticleLink& link : m_links) {
        if ((m_flags[link.a] & m_flags[link.b] & PARTICLE_FLAG_SPRING) == 0)
            continue;
        b2Vec2& va = m_velocities[link.a];
        b2Vec2& vb = m_velocities[link.b];
        const b2Vec2 along = (m_positions[link.b] + timeStep * vb) - (m_positions[link.a] + timeStep * va);
        const float length = along.Length();
        if (length <= b2_epsilon)
            continue;
        const b2Vec2 direction = (1.0f / length) * along;
        const float mend = 0.5f * Stiffness(springStrength, link.strength) * (link.restLength - length) / timeStep;
        const float settle = 0.5f * dampingShare * b2Dot(vb - va, direction);
        const b2Vec2 change = (mend - settle) * direction;
        va -= change;
        vb += change;
    }
}

void ParticleSystem::ApplyElastic(float timeStep)
{
    // Each triangle, where it would be after this step, is compared with its rest shape turned the way
    // that fits it best; its corners are sent their share of the way to that shape, and the speed at
    // which it changes shape (what is left of its corners' speeds past its own move and turn) is damped
    // as a touching pair's approach is. Neither changes the triangle's momentum or its turning.
    const float dampingShare = std::clamp(damping, 0.0f, 1.0f) * 0.5f;
    for (const ParticleTriad& triad : m_triads) {
        if ((m_flags[triad.a] & m_flags[triad.b] & m_flags[triad.c] & PARTICLE_FLAG_ELASTIC) == 0)
            continue;
        const int32_t corners[3] = {triad.a, triad.b, triad.c};
        const b2Vec2 rests[3] = {triad.restA, triad.restB, triad.restC};
        b2Vec2 places[3];
        b2Vec2 centre = b2Vec2_zero, velocity = b2Vec2_zero;
        for (int32_t corner = 0; corner < 3; ++corner) {
            places[corner] = m_positions[corners[corner]] + timeStep * m_velocities[corners[corner]];
            centre += places[corner];
            velocity += m_velocities[corners[corner]];
        }
        centre *= 1.0f / 3.0f;
        velocity *= 1.0f / 3.0f;
        float sine = 0.0f, cosine = 0.0f, spin = 0.0f, spread = 0.0f;
        for (int32_t corner = 0; corner < 3; ++corner) {
            const b2Vec2 arm = places[corner] - centre;
            sine += b2Cross(rests[corner], arm);
            cosine += b2Dot(rests[corner], arm);
            spin += b2Cross(arm, m_velocities[corners[corner]] - velocity);
            spread += arm.LengthSquared();
        }
        const float length = std::sqrt(sine * sine + cosine * cosine);
        b2Rot turn;
        turn.s = length > b2_epsilon ? sine / length : 0.0f;
        turn.c = length > b2_epsilon ? cosine / length : 1.0f;
        const float turning = spread > b2_epsilon ? spin / spread : 0.0f;
        const float share = Stiffness(elasticStrength, triad.strength) / timeStep;
        for (int32_t corner = 0; corner < 3; ++corner) {
            const int32_t index = corners[corner];
            const b2Vec2 arm = places[corner] - centre;
            const b2Vec2 reshaping = m_velocities[index] - velocity - b2Cross(turning, arm);
            m_velocities[index]
                += share * (centre + b2Mul(turn, rests[corner]) - places[corner]) - dampingShare * reshaping;
        }
    }
}

void ParticleSystem::StopAtBarriers(float timeStep)
{
    // The neighbours of each particle, from the touching pairs: only they can reach a barrier in this step.
    const int32_t count = Count();
    std::vector<int32_t> start(count + 1, 0), neighbours(2 * m_pairs.size());
    for (const ParticlePair& pair : m_pairs) {
        ++start[pair.a + 1];
        ++start[pair.b + 1];
    }
    for (int32_t index = 0; index < count; ++index)
        start[index + 1] += start[index];
    std::vector<int32_t> filled(start.begin(), start.end() - 1);
    for (const ParticlePair& pair : m_pairs) {
        neighbours[filled[pair.a]++] = pair.b;
        neighbours[filled[pair.b]++] = pair.a;
    }
    for (const ParticleLink& link : m_links) {
        const int32_t a = link.a, b = link.b;
        if ((m_flags[a] & m_flags[b] & PARTICLE_FLAG_BARRIER) == 0)
            continue;
        for (int32_t end : {a, b}) {
            for (int32_t at = start[end]; at < start[end + 1]; ++at) {
                const int32_t other = neighbours[at];
                // The barrier's own group moves freely inside it.
                if (other == a || other == b || SameGroup(other, a))
                    continue;
                // The time t in the step at which the particle meets the moving segment: the cross
                // product of the segment and the particle's place from a, a quadratic in t, is 0.
                const b2Vec2 segment = m_positions[b] - m_positions[a];
                const b2Vec2 segmentChange = m_velocities[b] - m_velocities[a];
                const b2Vec2 offset = m_positions[other] - m_positions[a];
                const b2Vec2 offsetChange = m_velocities[other] - m_velocities[a];
                const float qa = b2Cross(segmentChange, offsetChange);
                const float qb = b2Cross(segment, offsetChange) + b2Cross(segmentChange, offset);
                const float qc = b2Cross(segment, offset);
                float times[2];
                int32_t found = 0;
                if (std::fabs(qa) < b2_epsilon) {
                    if (std::fabs(qb) > b2_epsilon)
                        times[found++] = -qc / qb;
                } else {
                    const float discriminant = qb * qb - 4.0f * qa * qc;
                    if (discriminant >= 0.0f) {
                        const float root = std::sqrt(discriminant);
                        times[found++] = std::min((-qb - root) / (2.0f * qa), (-qb + root) / (2.0f * qa));
                        times[found++] = std::max((-qb - root) / (2.0f * qa), (-qb + root) / (2.0f * qa));
                    }
                }
                for (int32_t root = 0; root < found; ++root) {
                    const float t = times[root];
                    if (!(t >= 0.0f && t <= timeStep))
                        continue;
                    const b2Vec2 segmentThen = segment + t * segmentChange;
                    const float lengthSquared = segmentThen.LengthSquared();
                    const float along
                        = lengthSquared > 0.0f ? b2Dot(offset + t * offsetChange, segmentThen) / lengthSquared : -1.0f;
                    if (along < 0.0f || along > 1.0f)
                        continue;
                    // Carried along with the barrier at the place it would have crossed.
                    m_velocities[other] = m_velocities[a] + along * segmentChange;
                    break;
                }
            }
        }
    }
}
