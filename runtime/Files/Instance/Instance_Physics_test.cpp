// Bodies built from objects' physics settings: each stored shape scaled by the instance and turned into
// metres, the object's material on the fixture and body, the settings that make no body, and the body
// following the instance's object through a change and a copy.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Object/Object_Class.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsObject.h"
#include "Files/Physics/PhysicsWorld_Class.h"

namespace {
using namespace world_test;

constexpr float SCALE = 0.1f;  // ten pixels to a metre
constexpr float TOLERANCE = 1e-5f;
constexpr int32_t CIRCLE = 0;
constexpr int32_t BOX = 1;
constexpr int32_t OBJECT_PLAIN = 1;

using Points = std::vector<std::pair<float, float>>;
// Corners in pixels, listed in order round the square, so that reversing the list reverses the
// winding.
const Points SQUARE = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};

// Load gives the room a physics world and two objects that differ in whether they use physics. The
// tests then create or rebuild instances and read the result back from the Box2D body and its
// fixture.
class InstancePhysicsTest : public WorldTest {
protected:
    // Object 0 uses physics with the given shape; object 1 does not.
    void Load(int32_t shapeKind, const Points& points)
    {
        // Sprite 0 has to exist, since CreatePhysicsBody makes nothing for an instance whose
        // sprite does not.
        UseBoxSprite(16);
        gamedata::ObjectDefinition body = Object("body");
        body.sprite = 0;
        body.usesPhysics = true;
        body.shapeKind = shapeKind;
        body.shapePoints = points;
        body.density = 0.5f;
        body.friction = 0.3f;
        body.restitution = 0.25f;
        body.isSensor = true;
        body.group = -2;
        body.linearDamping = 0.4f;
        body.angularDamping = 0.6f;
        gamedata::ObjectDefinition plain = Object("plain");
        plain.sprite = 0;
        ASSERT_TRUE(LoadObjects({body, plain}));
        // The world must be in place before a test creates an instance: without one
        // CreatePhysicsBody returns early and leaves the instance without a body.
        m_room->physicsWorld = new CPhysicsWorld(SCALE, 60);
    }

    void TearDown() override
    {
        PhysicsFixtureMap_Clear();
        WorldTest::TearDown();
    }

    // Gives null when the instance has no body, so callers assert on the result before they use
    // it. A second fixture on the body fails the test.
    static const b2Fixture* OnlyFixture(const CInstance* instance)
    {
        if (instance->physicsBody == nullptr)
            return nullptr;
        const b2Fixture* fixture = instance->physicsBody->body->GetFixtureList();
        EXPECT_NE(fixture, nullptr);
        EXPECT_EQ(fixture->GetNext(), nullptr);
        return fixture;
    }
};

TEST_F(InstancePhysicsTest, ACircleTakesItsRadiusFromTheSecondPointAndItsCentreFromTheFirst)
{
    // Centre (4, 6) from the sprite's origin, radius 5, at twice the size.
    Load(CIRCLE, {{4, 6}, {5, 0}});
    // Built directly and not through Create, so the scale is set before the first body is made.
    // The room does not hold this instance, so the test has to release the body and delete the
    // instance itself.
    CInstance* instance = new CInstance(100, 200, 7, 0, true);
    instance->SetImageXScale(2);
    instance->SetImageYScale(2);
    instance->CreatePhysicsBody(m_room);
    const b2Fixture* fixture = OnlyFixture(instance);
    ASSERT_NE(fixture, nullptr);
    ASSERT_EQ(fixture->GetType(), b2Shape::e_circle);
    // 5 pixels x scale 2 x 0.1 metres per pixel = 1 metre.
    EXPECT_NEAR(fixture->GetShape()->m_radius, 1.0f, TOLERANCE);
    const b2Vec2 position = instance->physicsBody->body->GetPosition();
    // MakeShape reports the offset as minus the scaled centre, (-8, -12), and the body sits at the
    // instance's position less that offset: (108, 212) pixels, or (10.8, 21.2) metres.
    EXPECT_NEAR(position.x, (100 + 8) * SCALE, TOLERANCE);
    EXPECT_NEAR(position.y, (200 + 12) * SCALE, TOLERANCE);
    Physics_ReleaseInstance(instance);
    delete instance;
}

TEST_F(InstancePhysicsTest, APolygonIsScaledIntoMetresAndAMirroredInstanceKeepsItsWinding)
{
    struct Case {
        float xscale, yscale;
    };
    // The last two cases have a negative product of scales, so their points go in backwards. At
    // (-1, 1) the square is added as (0, 16), (-16, 16), (-16, 0), (0, 0).
    for (const Case& c : {Case{1, 1}, Case{2, 0.5f}, Case{-1, 1}, Case{1, -3}}) {
        Load(BOX, SQUARE);
        CInstance* instance = Create(0, 50, 60);
        instance->SetImageXScale(c.xscale);
        instance->SetImageYScale(c.yscale);
        // Create has already built a body at scale 1. The rebuild releases it and makes another
        // from the scales just set.
        instance->RebuildPhysicsBody(m_room);
        const b2Fixture* fixture = OnlyFixture(instance);
        ASSERT_NE(fixture, nullptr) << c.xscale << " " << c.yscale << ": " << (Reports().empty() ? "" : Reports()[0]);
        ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon);
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        ASSERT_EQ(polygon->m_count, 4);
        // Box2D builds its own hull from the points and may start it at another corner, so the
        // extent is compared and not the vertex order.
        b2AABB box{polygon->m_vertices[0], polygon->m_vertices[0]};
        for (int32 n = 1; n < polygon->m_count; ++n) {
            box.lowerBound = b2Min(box.lowerBound, polygon->m_vertices[n]);
            box.upperBound = b2Max(box.upperBound, polygon->m_vertices[n]);
        }
        // The minimum and maximum with 0 cover both signs: scale 2 spans 0 to 3.2 metres, scale -1
        // spans -1.6 to 0.
        EXPECT_NEAR(box.lowerBound.x, std::min(0.0f, 16 * c.xscale) * SCALE, TOLERANCE);
        EXPECT_NEAR(box.upperBound.x, std::max(0.0f, 16 * c.xscale) * SCALE, TOLERANCE);
        EXPECT_NEAR(box.lowerBound.y, std::min(0.0f, 16 * c.yscale) * SCALE, TOLERANCE);
        EXPECT_NEAR(box.upperBound.y, std::max(0.0f, 16 * c.yscale) * SCALE, TOLERANCE);
        // A polygon has no offset, so the body stays at the instance's own position.
        EXPECT_NEAR(instance->physicsBody->body->GetPosition().x, 50 * SCALE, TOLERANCE);
        EXPECT_TRUE(Reports().empty());
        // Each case loads its own objects and world, so the fixture is taken down and set up by
        // hand. Ending on SetUp leaves a state the framework's own TearDown can take down.
        TearDown();
        SetUp();
    }
}

TEST_F(InstancePhysicsTest, TheObjectsMaterialGoesOnTheFixtureAndTheBody)
{
    Load(BOX, SQUARE);
    CInstance* instance = Create(0);
    const b2Fixture* fixture = OnlyFixture(instance);
    ASSERT_NE(fixture, nullptr) << "a new instance of a physics object gets its body";
    EXPECT_FLOAT_EQ(fixture->GetDensity(), 0.5f);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.3f);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.25f);
    EXPECT_TRUE(fixture->IsSensor());
    // The group is narrowed to 16 bits on its way to the filter, and a negative one must keep its
    // sign.
    EXPECT_EQ(fixture->GetFilterData().groupIndex, -2);
    const b2Body* body = instance->physicsBody->body;
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    // Damping belongs to the body in Box2D, unlike the material values above, so it has to travel
    // through the fixture settings to get there.
    EXPECT_FLOAT_EQ(body->GetLinearDamping(), 0.4f);
    EXPECT_FLOAT_EQ(body->GetAngularDamping(), 0.6f);
}

TEST_F(InstancePhysicsTest, SettingsThatMakeNoShapeBuildNoBodyAndSaySo)
{
    struct Case {
        const char* what;
        int32_t shapeKind;
        Points points;
        float yscale;
        const char* error;  // raised, or null
        const char* debug;  // on the debug output, or null
    };
    // The first two cases fail at creation and again at the rebuild. The stretched circle is built
    // at creation with equal scales, and only the rebuild at 1 by 2 refuses it.
    const Case cases[] = {
        {"no vertices", BOX, {}, 1, nullptr, "Physics data with no vertices found, ignoring\n"},
        {"a circle of one point", CIRCLE, {{0, 0}}, 1, "Corrupt shape data for body\n", nullptr},
        {"a circle stretched", CIRCLE, {{0, 0}, {4, 0}}, 2,
            "Image scale for physics object using circle collision should not vary across axes: body\n", nullptr},
    };
    for (const Case& c : cases) {
        ConsoleRecorder consoles;
        Load(c.shapeKind, c.points);
        CInstance* instance = Create(0);
        instance->SetImageYScale(c.yscale);
        instance->RebuildPhysicsBody(m_room);
        EXPECT_EQ(instance->physicsBody, nullptr) << c.what;
        // For the stretched circle this shows that the body made at creation was destroyed, not
        // merely detached from the instance.
        EXPECT_EQ(m_room->physicsWorld->world.GetBodyCount(), 0) << c.what;
        if (c.error != nullptr) {
            ASSERT_FALSE(Reports().empty()) << c.what;
            // The one-point circle raises its error at creation as well, so the latest report is
            // the one compared.
            EXPECT_EQ(Reports().back(), c.error) << c.what;
        } else {
            EXPECT_TRUE(Reports().empty()) << c.what;
        }
        if (c.debug != nullptr) {
            EXPECT_EQ(consoles.Debug(), std::vector<std::string>(2, c.debug)) << c.what << ": at creation and rebuild";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(InstancePhysicsTest, NoBodyWithoutPhysicsASpriteOrAWorld)
{
    Load(BOX, SQUARE);
    EXPECT_EQ(Create(OBJECT_PLAIN)->physicsBody, nullptr) << "an object without physics";
    CInstance* unsprited = Create(0);
    unsprited->sprite_index = 5;
    // The body made at creation is released first, and the missing sprite then stops a new one
    // from being made.
    unsprited->RebuildPhysicsBody(m_room);
    EXPECT_EQ(unsprited->physicsBody, nullptr) << "a sprite that does not exist";
    // No instance holds a body at this point: the plain one never had one and the other was
    // released above. The pointer is nulled because CreatePhysicsBody tests it.
    delete m_room->physicsWorld;
    m_room->physicsWorld = nullptr;
    EXPECT_EQ(Create(0)->physicsBody, nullptr) << "a room without a world";
}

TEST_F(InstancePhysicsTest, TheBodyFollowsAChangeOfObjectAndACopyGetsNone)
{
    Load(BOX, SQUARE);
    CInstance* instance = Create(0);
    ASSERT_NE(instance->physicsBody, nullptr);
    // The change releases the old body in either direction, and a new one is made only when the
    // new object uses physics.
    instance->ChangeObject(OBJECT_PLAIN);
    EXPECT_EQ(instance->physicsBody, nullptr);
    EXPECT_EQ(m_room->physicsWorld->world.GetBodyCount(), 0);
    instance->ChangeObject(0);
    EXPECT_NE(instance->physicsBody, nullptr);
    EXPECT_EQ(m_room->physicsWorld->world.GetBodyCount(), 1);

    // Object 0 uses physics, yet the world's count stays at 1, because adding a finished instance
    // to a room does not build a body.
    auto* copy = new CInstance(0, 0, 99, 0, true);
    m_room->AddInstance(copy);
    EXPECT_EQ(copy->physicsBody, nullptr) << "an instance added whole brings no body of its own";
    EXPECT_EQ(m_room->physicsWorld->world.GetBodyCount(), 1);
}

}  // namespace
