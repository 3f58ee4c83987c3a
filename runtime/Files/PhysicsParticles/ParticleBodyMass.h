#pragma once
// What a body of the world shows to a particle pushing on it.

#include <box2d/box2d.h>

// The inverse of the mass that an impulse along direction at point meets: the body's inverse mass plus
// its turn about its centre; 0 for a body that impulses do not move (static, kinematic).
float Particle_BodyInverseMass(const b2Body& body, b2Vec2 point, b2Vec2 direction);
