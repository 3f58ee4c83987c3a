#pragma once
// What a body of the world shows to a particle pushing on it, and how fast a particle may approach it.

#include <box2d/box2d.h>

// The inverse of the mass that an impulse along direction at point meets: the body's inverse mass plus
// its turn about its centre; 0 for a body that impulses do not move (static, kinematic).
float Particle_BodyInverseMass(const b2Body& body, b2Vec2 point, b2Vec2 direction);

// The speed into a fixture that a contact allows in a step: up to the surface when outside (gap >= 0),
// and out again by a fifth of the depth per step when inside, so a deep particle leaves without a jolt.
inline float Particle_AllowedApproach(float gap, float timeStep)
{
    return gap >= 0.0f ? -gap / timeStep : -0.2f * gap / timeStep;
}
