// Group kinds and links: a rigid box lands on its corner and turns flat with its shape kept, an elastic
// group squeezed springs back where a spring group keeps more of the squeeze, a solid group lets no
// particle through, and links follow their particles through removals and joins.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Files/SoftBody/ParticleScene_test.h"

namespace {
using namespace particle_test;

constexpr float PI = 3.14159265f;
// A squeeze that moves each particle sideways by this share of its height.
constexpr float SHEAR = 0.2f;

// The largest change of any distance between two of the places.
float LargestDistanceChange(const std::vector<b2Vec2>& before, const std::vector<b2Vec2>& after)
{
    float largest = 0.0f;
    for (size_t a = 0; a < before.size(); ++a) {
        for (size_t b = a + 1; b < before.size(); ++b)
            largest = std::max(largest, std::fabs(b2Distance(before[a], before[b]) - b2Distance(after[a], after[b])));
    }
    return largest;
}

// How far the places are from the rest shape, turned and moved to fit them best: the root mean square.
float ShapeError(const std::vector<b2Vec2>& rest, const std::vector<b2Vec2>& places)
{
    b2Vec2 restCentre = b2Vec2_zero, centre = b2Vec2_zero;
    for (size_t index = 0; index < rest.size(); ++index) {
        restCentre += rest[index];
        centre += places[index];
    }
    restCentre *= 1.0f / static_cast<float>(rest.size());
    centre *= 1.0f / static_cast<float>(rest.size());
    float sine = 0.0f, cosine = 0.0f;
    for (size_t index = 0; index < rest.size(); ++index) {
        sine += b2Cross(rest[index] - restCentre, places[index] - centre);
        cosine += b2Dot(rest[index] - restCentre, places[index] - centre);
    }
    const b2Rot turn(std::atan2(sine, cosine));
    float sum = 0.0f;
    for (size_t index = 0; index < rest.size(); ++index)
        sum += (centre + b2Mul(turn, rest[index] - restCentre) - places[index]).LengthSquared();
    return std::sqrt(sum / static_cast<float>(rest.size()));
}

using ParticleGroupTest = ParticleScene;

TEST_F(ParticleGroupTest, ARigidBoxLandsOnItsCornerAndTurnsFlatWithItsShapeKept)
{
    Ground(10.0f);
    particles.radius = 0.25f;
    const float tilt = 30.0f * PI / 180.0f;
    ParticleGroup* box = BoxGroup(0.0f, 6.0f, 1.5f, 0.75f, 0, PARTICLE_GROUP_RIGID, tilt);
    ASSERT_NE(box, nullptr);
    ASSERT_GT(box->Count(), 8);
    const std::vector<b2Vec2> made = PlacesOf(*box);
    const b2Transform madeAt = box->transform;
    Steps(300);
    const std::vector<b2Vec2> landed = PlacesOf(*box);
    const float shapeChange = LargestDistanceChange(made, landed);
    const float angle = box->transform.q.GetAngle();
    std::printf("rigid box of %d particles: largest distance change %g m, angle %g -> %g degrees\n", box->Count(),
        shapeChange, tilt * 180.0f / PI, angle * 180.0f / PI);
    EXPECT_LT(shapeChange, 1e-3f * particles.radius) << "the particles keep their distances";
    EXPECT_GT(std::fabs(angle - tilt), 20.0f * PI / 180.0f) << "it turned as it landed on its corner";
    // It lies on a side now: two particles at least, well apart, touch the ground at their radius.
    float lowest = -1e9f;
    for (b2Vec2 place : landed)
        lowest = std::max(lowest, place.y);
    EXPECT_NEAR(lowest, 10.0f - particles.radius, 0.01f);
    float left = 1e9f, right = -1e9f;
    for (b2Vec2 place : landed) {
        if (place.y > lowest - 0.01f) {
            left = std::min(left, place.x);
            right = std::max(right, place.x);
        }
    }
    EXPECT_GT(right - left, 1.0f);
    EXPECT_NEAR(box->AngularVelocity(), 0.0f, 1e-2f);
    // The group's transform moved as its particles did: each made place, carried by the move from the
    // made transform to the reported one, is where the particle is.
    for (size_t index = 0; index < made.size(); ++index) {
        const b2Vec2 carried = b2Mul(box->transform, b2MulT(madeAt, made[index]));
        EXPECT_NEAR(b2Distance(carried, landed[index]), 0.0f, 1e-3f) << index;
    }
}

TEST_F(ParticleGroupTest, AnElasticGroupSqueezedSpringsBackWhereASpringGroupKeepsMoreOfTheSqueeze)
{
    world.SetGravity(b2Vec2_zero);
    particles.radius = 0.25f;
    // The same square twice, far apart, each sheared once made.
    ParticleGroup* elastic = BoxGroup(-20.0f, 0.0f, 1.5f, 1.5f, PARTICLE_FLAG_ELASTIC);
    ParticleGroup* spring = BoxGroup(20.0f, 0.0f, 1.5f, 1.5f, PARTICLE_FLAG_SPRING);
    const std::vector<b2Vec2> elasticRest = PlacesOf(*elastic), springRest = PlacesOf(*spring);
    for (int32_t index = 0; index < particles.Count(); ++index)
        particles.Positions()[index].x += SHEAR * particles.Positions()[index].y;
    const float squeezed = ShapeError(elasticRest, PlacesOf(*elastic));
    ASSERT_NEAR(squeezed, ShapeError(springRest, PlacesOf(*spring)), 1e-4f);
    Steps(120);
    const float elasticLeft = ShapeError(elasticRest, PlacesOf(*elastic));
    const float springLeft = ShapeError(springRest, PlacesOf(*spring));
    std::printf("squeezed %g m: elastic keeps %g m, spring keeps %g m\n", squeezed, elasticLeft, springLeft);
    EXPECT_LT(elasticLeft, 0.1f * squeezed) << "an elastic group returns to its shape";
    EXPECT_GT(springLeft, 2.0f * elasticLeft) << "a spring group returns less";
    EXPECT_LT(springLeft, squeezed);
}

TEST_F(ParticleGroupTest, GroupStrengthIsTheStiffnessOfItsLinks)
{
    world.SetGravity(b2Vec2_zero);
    particles.radius = 0.25f;
    ParticleGroup* weak = BoxGroup(-20.0f, 0.0f, 1.5f, 1.5f, PARTICLE_FLAG_ELASTIC, 0, 0.0f, 0, 0.1f);
    ParticleGroup* strong = BoxGroup(20.0f, 0.0f, 1.5f, 1.5f, PARTICLE_FLAG_ELASTIC, 0, 0.0f, 0, 2.0f);
    const std::vector<b2Vec2> weakRest = PlacesOf(*weak), strongRest = PlacesOf(*strong);
    for (int32_t index = 0; index < particles.Count(); ++index)
        particles.Positions()[index].x += SHEAR * particles.Positions()[index].y;
    Steps(10);
    EXPECT_GT(ShapeError(weakRest, PlacesOf(*weak)), 2.0f * ShapeError(strongRest, PlacesOf(*strong)));
}

TEST_F(ParticleGroupTest, ASolidGroupLetsNoParticleThrough)
{
    particles.radius = 0.25f;
    // A floor three particles thick held still by its wall flag, with a block of water thrown onto it;
    // the same again without the solid kind lets water through between the floor's particles.
    const auto fallThrough = [&](uint32_t groupFlags) {
        particles.DestroyInShape(b2CircleShape(), b2Transform());
        for (int32_t index = particles.Count() - 1; index >= 0; --index)
            particles.Flags()[index] |= PARTICLE_FLAG_ZOMBIE;
        Steps(1);
        BoxGroup(0.0f, 5.0f, 4.0f, 0.375f, PARTICLE_FLAG_WALL, groupFlags);
        ParticleGroup* water = BoxGroup(0.0f, 2.0f, 2.0f, 2.0f);
        const int32_t first = water->First(), last = water->Last();
        for (int32_t index = first; index < last; ++index)
            particles.Velocities()[index].Set(0.0f, 8.0f);
        // Long enough to land, not to flow round the floor's ends: those below it came through.
        Steps(40);
        int32_t below = 0;
        for (int32_t index = first; index < last; ++index)
            below += particles.Positions()[index].y > 5.5f && std::fabs(particles.Positions()[index].x) < 3.0f;
        return below;
    };
    const int32_t throughLoose = fallThrough(0);
    const int32_t throughSolid = fallThrough(PARTICLE_GROUP_SOLID);
    std::printf("through a loose floor %d, through a solid one %d\n", throughLoose, throughSolid);
    EXPECT_GT(throughLoose, 0);
    EXPECT_EQ(throughSolid, 0);
}

TEST_F(ParticleGroupTest, LinksFollowTheirParticlesThroughRemovalsAndJoins)
{
    world.SetGravity(b2Vec2_zero);
    particles.radius = 0.5f;
    ParticleGroup* loose = BoxGroup(-10.0f, 0.0f, 0.8f, 0.8f);
    ParticleGroup* springs = BoxGroup(10.0f, 0.0f, 0.8f, 0.8f, PARTICLE_FLAG_SPRING | PARTICLE_FLAG_ELASTIC);
    // A 3 x 3 grid: 12 neighbour links, 8 triangles.
    ASSERT_EQ(particles.Links().size(), 12u);
    ASSERT_EQ(particles.Triads().size(), 8u);
    const auto linksHold = [&] {
        for (const ParticleLink& link : particles.Links()) {
            EXPECT_NEAR(
                b2Distance(particles.Positions()[link.a], particles.Positions()[link.b]), link.restLength, 1e-4f);
            EXPECT_GE(link.a, springs->First());
            EXPECT_LT(link.b, springs->Last());
        }
    };
    // The centre of the spring grid goes: its 4 links and 8 triangles... all triangles touch it but two.
    particles.DestroyInShape(b2CircleShape(), b2Transform(b2Vec2(10.0f, 0.0f), b2Rot(0.0f)));
    EXPECT_EQ(particles.Links().size(), 8u);
    EXPECT_EQ(particles.Triads().size(), 2u);
    linksHold();
    // Joined into the group before it, the spring particles move down the arrays; their links with them.
    particles.JoinGroups(springs, loose);
    linksHold();
    particles.DestroyGroup(springs);
    EXPECT_TRUE(particles.Links().empty());
    EXPECT_TRUE(particles.Triads().empty());
}

}  // namespace
