#pragma once
// A small world for the particle solver's tests: gravity along +y (down on screen), helpers for a ground
// edge, boxes and groups, and stepping at 60 steps a second.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Files/SoftBody/ParticleSystem.h"

namespace particle_test {

constexpr float STEP = 1.0f / 60.0f;

struct ParticleWorld {
    b2World world{b2Vec2(0.0f, 10.0f)};
    ParticleSystem particles{&world};

    void Steps(int count)
    {
        for (int step = 0; step < count; ++step) {
            world.Step(STEP, 8, 3);
            particles.Step(STEP, world.GetGravity());
        }
    }
    // A static edge from (left, y) to (right, y): the ground's top is at y.
    void Ground(float y, float left = -50.0f, float right = 50.0f)
    {
        b2BodyDef definition;
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(left, y), b2Vec2(right, y));
        world.CreateBody(&definition)->CreateFixture(&edge, 0.0f);
    }
    b2Body* Box(b2BodyType type, float x, float y, float halfWidth, float halfHeight, float density, float friction)
    {
        b2BodyDef definition;
        definition.type = type;
        definition.position.Set(x, y);
        b2Body* body = world.CreateBody(&definition);
        b2PolygonShape box;
        box.SetAsBox(halfWidth, halfHeight);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = density;
        fixture.friction = friction;
        body->CreateFixture(&fixture);
        return body;
    }
    ParticleGroup* BoxGroup(float x, float y, float halfWidth, float halfHeight, uint32_t flags = 0,
        uint32_t groupFlags = 0, float angle = 0.0f, int32_t category = 0, float strength = 1.0f)
    {
        b2PolygonShape box;
        box.SetAsBox(halfWidth, halfHeight);
        ParticleGroupDefinition definition;
        definition.flags = flags;
        definition.groupFlags = groupFlags;
        definition.position.Set(x, y);
        definition.angle = angle;
        definition.strength = strength;
        definition.shape = &box;
        definition.userData = category;
        return particles.CreateGroup(definition);
    }
    std::vector<b2Vec2> PlacesOf(const ParticleGroup& group) const
    {
        return {particles.Positions().begin() + group.First(), particles.Positions().begin() + group.Last()};
    }
};

class ParticleScene : public ::testing::Test, public ParticleWorld { };

}  // namespace particle_test
