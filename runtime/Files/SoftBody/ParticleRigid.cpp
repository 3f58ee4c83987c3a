// Rigid groups: the velocities the particles of a rigid group gathered in this step (gravity, pressure
// of other particles) become the group's motion as one body - its linear velocity and its turn about
// its centre of mass, momentum and angular momentum kept - then its contacts with fixtures are solved on
// that body as the world's own solver would (impulses kept non-negative over a few passes, with the
// fixture's friction, the touched dynamic body taking the opposite ones). Each particle is then given
// the velocity that carries it to its place under the group's new transform, so the shape is kept.

#include <algorithm>
#include <cmath>

#include "Files/SoftBody/ParticleBodyMass.h"
#include "Files/SoftBody/ParticleSystem.h"

namespace {

constexpr int32_t CONTACT_PASSES = 4;

struct RigidMotion {
    b2Vec2 centre;
    b2Vec2 velocity;
    float turn;  // radians per second
    float inverseMass;
    float inverseInertia;
};

}  // namespace

void ParticleSystem::MoveRigidGroups(float timeStep)
{
    const float particleMass = std::max(ParticleMass(), b2_epsilon);
    for (const auto& group : m_groups) {
        if ((group->groupFlags & PARTICLE_GROUP_RIGID) == 0 || group->Count() == 0)
            continue;
        const int32_t first = group->m_first, last = group->m_last;
        const float inertia = group->Inertia();
        // Last step left each particle the velocity along the chord of its turn, whose angular momentum
        // is that of sin(turn) / step: taken back to the turn itself, a spinning group keeps its spin.
        const float chord = std::clamp(group->AngularVelocity() * timeStep, -1.0f, 1.0f);
        RigidMotion motion{group->Centre(), group->LinearVelocity(), std::asin(chord) / timeStep,
            1.0f / (particleMass * static_cast<float>(group->Count())), inertia > 0.0f ? 1.0f / inertia : 0.0f};
        // A group flung past every number must not hand its infinity to a body of the world.
        if (!std::isfinite(motion.centre.x + motion.centre.y + motion.velocity.x + motion.velocity.y + motion.turn))
            continue;
        const auto push = [&](b2Vec2 arm, b2Vec2 impulse) {
            motion.velocity += motion.inverseMass * impulse;
            motion.turn += motion.inverseInertia * b2Cross(arm, impulse);
        };
        const auto inverseAlong = [&](b2Vec2 arm, b2Vec2 direction) {
            const float turn = b2Cross(arm, direction);
            return motion.inverseMass + motion.inverseInertia * turn * turn;
        };
        // The group's contacts: the list runs in particle order.
        const auto from = std::lower_bound(m_contacts.begin(), m_contacts.end(), first,
            [](const ParticleBodyContact& contact, int32_t index) { return contact.particle < index; });
        const auto to = std::lower_bound(from, m_contacts.end(), last,
            [](const ParticleBodyContact& contact, int32_t index) { return contact.particle < index; });
        m_scratch.assign(2 * static_cast<size_t>(to - from), 0.0f);
        for (int32_t pass = 0; pass < CONTACT_PASSES; ++pass) {
            for (auto contact = from; contact != to; ++contact) {
                float& normalTotal = m_scratch[2 * (contact - from)];
                float& tangentTotal = m_scratch[2 * (contact - from) + 1];
                b2Body& body = *contact->fixture->GetBody();
                const b2Vec2 arm = m_positions[contact->particle] - motion.centre;
                const auto relative = [&]() {
                    return motion.velocity + b2Cross(motion.turn, arm)
                        - body.GetLinearVelocityFromWorldPoint(contact->point);
                };
                const float allowed = Particle_AllowedApproach(contact->gap, timeStep);
                const b2Vec2 normal = contact->normal;
                const float normalInverse
                    = inverseAlong(arm, normal) + Particle_BodyInverseMass(body, contact->point, normal);
                const float newNormal
                    = std::max(0.0f, normalTotal + (allowed - b2Dot(relative(), normal)) / normalInverse);
                const b2Vec2 normalImpulse = (newNormal - normalTotal) * normal;
                normalTotal = newNormal;
                push(arm, normalImpulse);
                body.ApplyLinearImpulse(-normalImpulse, contact->point, true);
                const b2Vec2 tangent = b2Cross(normal, 1.0f);
                const float tangentInverse
                    = inverseAlong(arm, tangent) + Particle_BodyInverseMass(body, contact->point, tangent);
                const float most = contact->fixture->GetFriction() * normalTotal;
                const float newTangent
                    = std::clamp(tangentTotal - b2Dot(relative(), tangent) / tangentInverse, -most, most);
                const b2Vec2 tangentImpulse = (newTangent - tangentTotal) * tangent;
                tangentTotal = newTangent;
                push(arm, tangentImpulse);
                body.ApplyLinearImpulse(-tangentImpulse, contact->point, true);
            }
        }
        // Slowed as a whole when some particle of it would move faster than a step holds: its shape is kept.
        float farthest = 0.0f;
        for (int32_t index = first; index < last; ++index)
            farthest = std::max(farthest, b2Distance(m_positions[index], motion.centre));
        const float fastest = motion.velocity.Length() + std::fabs(motion.turn) * farthest;
        if (fastest > SpeedLimit(timeStep)) {
            const float share = SpeedLimit(timeStep) / fastest;
            motion.velocity *= share;
            motion.turn *= share;
        }
        // The step's rigid move: turned about the centre, then carried along.
        const b2Rot turn(timeStep * motion.turn);
        const b2Vec2 centreThen = motion.centre + timeStep * motion.velocity;
        for (int32_t index = first; index < last; ++index) {
            const b2Vec2 placeThen = centreThen + b2Mul(turn, m_positions[index] - motion.centre);
            m_velocities[index] = (1.0f / timeStep) * (placeThen - m_positions[index]);
        }
        group->transform.p = centreThen + b2Mul(turn, group->transform.p - motion.centre);
        group->transform.q = b2Mul(turn, group->transform.q);
    }
}
