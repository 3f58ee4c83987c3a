// The particle solver on a small world: groups filled from shapes, removal by region and by group,
// joins keeping the ranges whole, pressure pushing crowded particles apart, and the world's solids
// stopping a fall at the particle's radius.

#include <gtest/gtest.h>

#include <algorithm>

#include "Files/SoftBody/ParticleSystem.h"

namespace {

// Each test gets a fresh world and an empty system. The system keeps a plain pointer to the world,
// so the world is declared first: members are built in order and destroyed in reverse, and the
// world outlives the system.
class ParticleSystemTest : public ::testing::Test {
protected:
    // Gravity points along +y, so down is towards larger y and a fall ends on a fixture's
    // smaller-y side.
    b2World world{b2Vec2(0.0f, 10.0f)};
    ParticleSystem particles{&world};

    // The box is a local that the definition only points to, so it has to be read before
    // CreateGroup returns. The system owns the returned group. The category is stored as user
    // data, which tests read back per particle to tell whose particles sit at an index.
    ParticleGroup* BoxGroup(float x, float y, float halfWidth, float halfHeight, int32_t category = 0)
    {
        b2PolygonShape box;
        box.SetAsBox(halfWidth, halfHeight);
        ParticleGroupDefinition definition;
        definition.position.Set(x, y);
        definition.shape = &box;
        definition.userData = category;
        return particles.CreateGroup(definition);
    }
};

TEST_F(ParticleSystemTest, ABoxFillsOnAGridOfThreeQuartersOfADiameter)
{
    // Set before the fill because the grid's stride follows from it: 0.75 of a diameter of 1.
    particles.radius = 0.5f;
    // Stride 0.75: the box from -1.5 to 1.5 takes the points -1.5, -0.75, 0, 0.75, 1.5 on each axis.
    ParticleGroup* group = BoxGroup(0.0f, 0.0f, 1.5f, 1.5f);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Count(), 25);
    EXPECT_EQ(particles.Count(), 25);
    EXPECT_NEAR(group->Centre().x, 0.0f, 1e-5f);
    EXPECT_NEAR(group->Mass(), 25 * particles.ParticleMass(), 1e-5f);
    ParticleGroupDefinition noShape;
    EXPECT_EQ(particles.CreateGroup(noShape), nullptr);
}

TEST_F(ParticleSystemTest, RemovalInAShapeTakesExactlyThoseInsideAndKeepsTheGroupsWhole)
{
    particles.radius = 0.5f;
    ParticleGroup* left = BoxGroup(-5.0f, 0.0f, 1.5f, 1.5f, 1);
    ParticleGroup* right = BoxGroup(5.0f, 0.0f, 1.5f, 1.5f, 2);
    b2CircleShape circle;
    circle.m_radius = 0.8f;
    // Around the left group's centre: (0, 0), the four at 0.75 and none further out.
    const int32_t removed = particles.DestroyInShape(circle, b2Transform(b2Vec2(-5.0f, 0.0f), b2Rot(0.0f)));
    EXPECT_EQ(removed, 5);
    EXPECT_EQ(left->Count(), 20);
    // The right group began at 25; the five removed before it shift its range to 20. Its pointer
    // stays good while its indices move.
    EXPECT_EQ(right->First(), 20);
    EXPECT_EQ(right->Count(), 25);
    for (int32_t index = right->First(); index < right->Last(); ++index)
        EXPECT_EQ(particles.UserData()[index], 2);
    // Takes the 20 particles left and the group itself, so the pointer is dead from here on.
    particles.DestroyGroup(left);
    EXPECT_EQ(particles.Count(), 25);
    EXPECT_EQ(right->First(), 0);
}

TEST_F(ParticleSystemTest, JoiningMovesTheParticlesNextToTheGroupTheyJoin)
{
    particles.radius = 0.5f;
    // A side of 1.6 holds two strides of 0.75 but not three, so three points an axis and nine a
    // group.
    ParticleGroup* first = BoxGroup(-5.0f, 0.0f, 0.8f, 0.8f, 1);
    ParticleGroup* middle = BoxGroup(0.0f, 0.0f, 0.8f, 0.8f, 2);
    ParticleGroup* last = BoxGroup(5.0f, 0.0f, 0.8f, 0.8f, 3);
    const int32_t each = first->Count();
    ASSERT_EQ(each, 9);
    // The ranges were 0-9, 9-18 and 18-27. The last nine move in ahead of the middle group, which
    // now starts at 18; the joined group's pointer must not be used again.
    particles.JoinGroups(first, last);
    EXPECT_EQ(first->Count(), 2 * each);
    for (int32_t index = first->First(); index < first->Last(); ++index)
        EXPECT_NE(particles.UserData()[index], 2) << index;
    EXPECT_EQ(middle->First(), 2 * each);
    EXPECT_EQ(particles.UserData()[middle->First()], 2);
    // Joined the other way round: the group before moves up to the one it joins.
    particles.JoinGroups(middle, first);
    EXPECT_EQ(middle->Count(), 3 * each);
    EXPECT_EQ(middle->First(), 0);
}

TEST_F(ParticleSystemTest, CrowdedParticlesPushApartAndFallingOnesStopOnASolid)
{
    // Without gravity, only the push between the three, all well within a diameter of 1, can
    // change their distances.
    world.SetGravity(b2Vec2_zero);
    particles.radius = 0.5f;
    particles.CreateParticle(0, b2Vec2(0.0f, 0.0f), b2Vec2_zero, {}, 0);
    particles.CreateParticle(0, b2Vec2(0.1f, 0.0f), b2Vec2_zero, {}, 0);
    particles.CreateParticle(0, b2Vec2(0.05f, 0.1f), b2Vec2_zero, {}, 0);
    const float before = b2Distance(particles.Positions()[0], particles.Positions()[1]);
    for (int step = 0; step < 30; ++step)
        particles.Step(1.0f / 60.0f, world.GetGravity());
    EXPECT_GT(b2Distance(particles.Positions()[0], particles.Positions()[1]), before);

    world.SetGravity(b2Vec2(0.0f, 10.0f));
    b2BodyDef groundBody;
    groundBody.position.Set(0.0f, 5.0f);
    b2PolygonShape ground;
    ground.SetAsBox(10.0f, 0.5f);
    world.CreateBody(&groundBody)->CreateFixture(&ground, 0.0f);
    // Both indices are held through 120 steps, which works because nothing is removed meanwhile
    // and so no compaction shifts them.
    const int32_t wall = particles.CreateParticle(PARTICLE_FLAG_WALL, b2Vec2(3.0f, 0.0f), b2Vec2_zero, {}, 0);
    const int32_t drop = particles.CreateParticle(0, b2Vec2(-3.0f, 0.0f), b2Vec2_zero, {}, 0);
    for (int step = 0; step < 120; ++step)
        particles.Step(1.0f / 60.0f, world.GetGravity());
    EXPECT_EQ(particles.Positions()[wall], b2Vec2(3.0f, 0.0f)) << "a wall particle never moves";
    // The ground's top is at 5 - 0.5 = 4.5; less the skin of 0.01 and the radius of 0.5, the drop
    // rests near 3.99. Free fall over that distance takes about 0.9 s of the 2 s stepped.
    EXPECT_NEAR(particles.Positions()[drop].y, 4.5f - b2_polygonRadius - particles.radius, 1e-3f)
        << "stopped on the ground's top, its radius and the polygon's skin away";
}

TEST_F(ParticleSystemTest, MarkedParticlesGoAtTheNextStepAndAFullSystemRefusesMore)
{
    particles.CreateParticle(0, b2Vec2_zero, b2Vec2_zero, {}, 0);
    particles.CreateParticle(PARTICLE_FLAG_ZOMBIE, b2Vec2(5, 0), b2Vec2_zero, {}, 7);
    particles.Step(1.0f / 60.0f, world.GetGravity());
    EXPECT_EQ(particles.Count(), 1);
    // One particle is left, so the next takes index 1 and the one after is refused.
    particles.maxCount = 2;
    EXPECT_EQ(particles.CreateParticle(0, b2Vec2_zero, b2Vec2_zero, {}, 0), 1);
    EXPECT_EQ(particles.CreateParticle(0, b2Vec2_zero, b2Vec2_zero, {}, 0), -1);
    b2CircleShape circle;
    circle.m_radius = 100.0f;
    ParticleGroupDefinition definition;
    definition.shape = &circle;
    // With the default radius of 1 the stride is 1.5, so a circle 200 across needs over 17,000
    // grid places against a bound of 4 * 2 = 8.
    EXPECT_EQ(particles.CreateGroup(definition), nullptr) << "a shape far larger than the system may fill";
}

}  // namespace
