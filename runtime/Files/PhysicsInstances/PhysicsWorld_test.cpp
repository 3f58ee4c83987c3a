// The physics world against the same scenes built directly on the library: a box landing on the ground,
// each fixture shape and each joint kind after a fixed number of frames; contacts becoming collision
// events; and the input the library would assert on, refused with an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Files/Collision/Collision.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsObject.h"
#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Profiler/Profiler.h"

namespace {
using namespace world_test;

constexpr uint32_t COLLISION = 4;
constexpr float SCALE = 0.1f;  // ten pixels to a metre
// Serves as the world's update speed and as the frame rate, so a frame is one library step of 1/60
// s unless a test changes updateSpeed.
constexpr int FPS = 60;
// Metres for positions and radians for angles; 1e-4 m is a thousandth of a pixel at this scale.
constexpr float TOLERANCE = 1e-4f;
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// A template's shape in metres, as the built-ins give it.
using ShapeSetter = std::function<void(CPhysicsFixture&)>;

// Gives a test a room with a physics world and three objects. Bodies come from binding a fixture
// template to an instance, and time passes through PhysicsWorldUpdate, the same entry the room's
// motion phase uses.
class PhysicsWorldTest : public WorldTest {
protected:
    void SetUp() override
    {
        // The base comes first, since it provides the m_room that receives the world below.
        WorldTest::SetUp();
        // Object 0 ("mover") and object 1 ("ground") collide; object 2 ("free") collides with nothing.
        gamedata::ObjectDefinition mover = Object("mover", -1, {{COLLISION, 1, 0}});
        mover.usesPhysics = true;
        // A triple reads event, other object, handler index: HandlerAt(0) runs for the mover and
        // HandlerAt(1) for the ground. The objects must be loaded before their collision pairs are
        // built.
        ASSERT_TRUE(LoadObjects({mover, Object("ground", -1, {{COLLISION, 0, 1}}), Object("free")}));
        CreateColPairs();
        m_room->physicsWorld = new CPhysicsWorld(SCALE, FPS);
    }
    void TearDown() override
    {
        // The templates made by PhysicsFixture_Create are held outside the room's world, so they
        // are cleared separately.
        PhysicsFixtureMap_Clear();
        WorldTest::TearDown();
    }

    // Valid while the room has a world; the test that deletes the world must not call this
    // afterwards.
    CPhysicsWorld& World() { return *m_room->physicsWorld; }

    // An instance of the object at (x, y) pixels with one fixture of the shape.
    CInstance* Body(int32_t object, float x, float y, const ShapeSetter& shape, float density)
    {
        // The body does not exist until the binding, and the template's density decides its type:
        // 0 makes it static here, anything above 0 dynamic. BindFixture returns the fixture's id,
        // from 0 up, or -1 when it refuses.
        CInstance* instance = Create(object, x, y);
        CPhysicsFixture* fixture = PhysicsFixture_Create();
        shape(*fixture);
        fixture->definition.density = density;
        EXPECT_GE(World().BindFixture(fixture, instance, 0, 0, false), 0);
        return instance;
    }

    // The false tells the update that no instance is on a path, so the path walk is skipped.
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            PhysicsWorldUpdate(FPS, false);
    }
};

ShapeSetter Box(float halfWidth, float halfHeight)
{
    // Sizes are captured by value because the setter runs after this function has returned. They
    // are halves in pixels, turned into metres here: 10 becomes 1, a box 2 m wide.
    return [=](CPhysicsFixture& f) { f.SetBoxShape(halfWidth * SCALE, halfHeight * SCALE); };
}

// The same scene on a bare library world: bodies added in the same order, stepped as the world steps.
struct DirectWorld {
    // The tests that compare the two worlds set no gravity on their own, so this value has to
    // equal the default of CPhysicsWorld.
    b2World world{b2Vec2(0.0f, 10.0f)};

    // Callers add bodies in the order in which the tested world gets them, because the solver's
    // result depends on the order of bodies and contacts. The shape may be a temporary: the
    // library clones it when the fixture is created.
    b2Body* Body(b2BodyType type, float x, float y, const b2Shape& shape, float density, bool collides = true)
    {
        b2BodyDef definition;
        definition.type = type;
        definition.position.Set(x * SCALE, y * SCALE);
        b2Body* body = world.CreateBody(&definition);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = density;
        // Has to match the friction a fresh template carries, or resting and sliding bodies would
        // drift apart in the comparison.
        fixture.friction = 0.2f;
        // With no category and no mask the body touches nothing, like an instance of object 2,
        // which has no collision events.
        if (!collides)
            fixture.filter.categoryBits = fixture.filter.maskBits = 0;
        body->CreateFixture(&fixture);
        return body;
    }
    void Frames(int count)
    {
        // Step length and both iteration counts have to match what the tested world does in a
        // frame at its default settings; other values would give slightly different positions.
        for (int frame = 0; frame < count; ++frame)
            world.Step(1.0f / FPS, 10, 10);
    }
};

b2PolygonShape DirectBox(float halfWidth, float halfHeight)
{
    b2PolygonShape box;
    box.SetAsBox(halfWidth * SCALE, halfHeight * SCALE);
    return box;
}

// Compares two things: the tested body with the library's, in metres and radians, and the instance
// with its own body, in pixels and degrees. The second part shows that FollowBodies ran after the
// last step.
void ExpectSameBody(const CInstance* ours, const b2Body* direct, const char* what)
{
    const b2Body* body = ours->physicsBody->body;
    EXPECT_NEAR(body->GetPosition().x, direct->GetPosition().x, TOLERANCE) << what;
    EXPECT_NEAR(body->GetPosition().y, direct->GetPosition().y, TOLERANCE) << what;
    EXPECT_NEAR(body->GetAngle(), direct->GetAngle(), TOLERANCE) << what;
    // The instance follows its body in pixels, its image angle the other way round.
    EXPECT_NEAR(ours->x, body->GetPosition().x / SCALE, 1e-3f) << what;
    // The two angles should cancel out up to whole turns, so the sum is reduced first: an image
    // angle of 350 with a body at 10 degrees gives 360, which leaves 0.
    EXPECT_NEAR(std::remainder(ours->image_angle + body->GetAngle() * 180.0f / PHYSICS_PI, 360.0f), 0.0f, 1e-3f)
        << what;
}

TEST_F(PhysicsWorldTest, AFallingBoxRestsOnTheGroundWhereThePixelScalePutsIt)
{
    // The ground is bound first here and added first in the direct world as well.
    CInstance* ground = Body(1, 100, 200, Box(100, 10), 0.0f);
    CInstance* box = Body(0, 100, 100, Box(10, 10), 1.0f);
    DirectWorld direct;
    direct.Body(b2_staticBody, 100, 200, DirectBox(100, 10), 0.0f);
    b2Body* directBox = direct.Body(b2_dynamicBody, 100, 100, DirectBox(10, 10), 1.0f);
    // Three seconds: the box has 80 pixels, or 8 m, to fall, which takes about 1.3 s at gravity
    // 10, and the rest lets it settle.
    Frames(180);
    direct.Frames(180);
    ExpectSameBody(box, directBox, "box");
    // Ground top at 190 pixels, the box's half height 10: at rest with its centre at 180, less the skin.
    EXPECT_NEAR(box->y, 180.0f, 0.5f);
    EXPECT_NEAR(box->physicsBody->body->GetLinearVelocity().y, 0.0f, 1e-3f);
    // FollowBodies writes back the position of a static body too, from 20 m to 200 pixels in every
    // frame, so the exact match shows that a still instance does not creep.
    EXPECT_EQ(ground->y, 200.0f);
    EXPECT_EQ(box->physicsBody->body->GetType(), b2_dynamicBody);
    EXPECT_EQ(ground->physicsBody->body->GetType(), b2_staticBody);
}

TEST_F(PhysicsWorldTest, EveryFixtureShapeMovesAsOnTheLibraryItself)
{
    // In metres around the body's origin, and clockwise on a screen with y down: bottom left, top,
    // bottom right. AddPoint refuses the opposite order.
    const b2Vec2 triangle[] = {{-1.0f, 1.0f}, {0.0f, -1.0f}, {1.0f, 1.0f}};
    // Runs from left to right because a library chain collides on one side only, here the one that
    // faces up on the screen, where the box comes from. The middle point lies right under the
    // box's centre.
    const b2Vec2 slope[] = {{-8.0f, -1.0f}, {0.0f, 0.0f}, {8.0f, 1.0f}};
    struct Case {
        const char* name;
        ShapeSetter ours;
        // A factory, since b2Shape is abstract and the cases build different classes; the caller
        // owns what it returns.
        std::function<std::unique_ptr<b2Shape>()> direct;
        // The shape falls onto a box when it is the mover, or lies still under a falling box.
        bool moves;
    };
    const Case cases[] = {
        {"circle", [](CPhysicsFixture& f) { f.SetCircleShape(8 * SCALE); },
            [] {
                auto circle = std::make_unique<b2CircleShape>();
                circle->m_radius = 8 * SCALE;
                return std::unique_ptr<b2Shape>(std::move(circle));
            },
            true},
        {"box", Box(6, 9), [] { return std::unique_ptr<b2Shape>(new b2PolygonShape(DirectBox(6, 9))); }, true},
        {"polygon",
            [&](CPhysicsFixture& f) {
                // Choosing the shape kind starts an empty point list, so it has to come before the
                // points.
                f.SetPolygonShape();
                for (const b2Vec2& point : triangle)
                    EXPECT_TRUE(f.AddPoint(point.x, point.y));
            },
            [&] {
                auto polygon = std::make_unique<b2PolygonShape>();
                polygon->Set(triangle, 3);
                return std::unique_ptr<b2Shape>(std::move(polygon));
            },
            true},
        {"edge", [](CPhysicsFixture& f) { f.SetEdgeShape(-8.0f, 0.5f, 8.0f, -0.5f); },
            [] {
                auto edge = std::make_unique<b2EdgeShape>();
                // Two-sided, so the edge stops the box whichever way its ends are ordered.
                edge->SetTwoSided(b2Vec2(-8.0f, 0.5f), b2Vec2(8.0f, -0.5f));
                return std::unique_ptr<b2Shape>(std::move(edge));
            },
            false},
        {"chain",
            [&](CPhysicsFixture& f) {
                // The false leaves the chain open: its last point is not joined to the first.
                f.SetChainShape(false);
                for (const b2Vec2& point : slope)
                    EXPECT_TRUE(f.AddPoint(point.x, point.y));
            },
            [&] {
                auto chain = std::make_unique<b2ChainShape>();
                // The library wants a neighbour beyond both ends of an open chain. The chain's own
                // end points stand in for them, and the tested world has to do the same for the
                // landing to match.
                chain->CreateChain(slope, 3, slope[0], slope[2]);
                return std::unique_ptr<b2Shape>(std::move(chain));
            },
            false},
    };
    for (const Case& shape : cases) {
        // A fresh room for each shape, as bodies left by the case before would take part in this
        // one. The last case is torn down by the test framework.
        TearDown();
        SetUp();
        DirectWorld direct;
        const std::unique_ptr<b2Shape> directShape = shape.direct();
        CInstance* mover = nullptr;
        b2Body* directMover = nullptr;
        // Whichever role the shape plays, the ground is made first and the mover second in both
        // worlds. A moving shape starts 5 pixels left of the ground's centre.
        if (shape.moves) {
            Body(1, 100, 200, Box(100, 10), 0.0f);
            mover = Body(0, 95, 120, shape.ours, 2.0f);
            direct.Body(b2_staticBody, 100, 200, DirectBox(100, 10), 0.0f);
            directMover = direct.Body(b2_dynamicBody, 95, 120, *directShape, 2.0f);
        } else {
            Body(1, 100, 200, shape.ours, 0.0f);
            mover = Body(0, 100, 150, Box(5, 5), 1.0f);
            direct.Body(b2_staticBody, 100, 200, *directShape, 0.0f);
            directMover = direct.Body(b2_dynamicBody, 100, 150, DirectBox(5, 5), 1.0f);
        }
        // A second and a half covers the fall and the landing: the longest drop is a little over 6
        // m and takes about 1.1 s.
        Frames(90);
        direct.Frames(90);
        ExpectSameBody(mover, directMover, shape.name);
        // Agreement with the library would also hold if the mover fell through in both worlds, so
        // this checks that it was stopped.
        EXPECT_LT(mover->y, 200.0f) << shape.name << " was not passed through";
    }
}

TEST_F(PhysicsWorldTest, EveryJointKindHoldsItsBodiesAsOnTheLibraryItself)
{
    // Body a anchors, b is held by the joint; c is the second wheel of the gear and falls freely otherwise.
    using Maker = std::function<int32_t(CPhysicsWorld&, CPhysicsObject*, CPhysicsObject*, CPhysicsObject*)>;
    using DirectMaker = std::function<void(b2World&, b2Body*, b2Body*, b2Body*)>;
    // The world's own calls take anchors in pixels, the library's in metres: (140, 100) becomes
    // (14, 10).
    auto anchor = [](float x, float y) { return SCALE * b2Vec2(x, y); };
    struct Case {
        const char* name;
        // Returns the id of the joint, which is above 0 when it was made.
        Maker ours;
        DirectMaker direct;
    };
    const Case cases[] = {
        {"distance",
            [](CPhysicsWorld& w, CPhysicsObject* a, CPhysicsObject* b, CPhysicsObject*) {
                return w.CreateDistanceJoint(a, b, 100, 100, 140, 100, false);
            },
            [&](b2World& w, b2Body* a, b2Body* b, b2Body*) {
                b2DistanceJointDef d;
                d.Initialize(a, b, anchor(100, 100), anchor(140, 100));
                // Equal bounds turn the joint into a stiff rod of the 4 m between the anchors.
                d.minLength = d.maxLength = d.length;
                w.CreateJoint(&d);
            }},
        {"rope",
            [](CPhysicsWorld& w, CPhysicsObject* a, CPhysicsObject* b, CPhysicsObject*) {
                return w.CreateRopeJoint(a, b, 100, 100, 140, 100, 60, false);
            },
            [&](b2World& w, b2Body* a, b2Body* b, b2Body*) {
                b2DistanceJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                // Filled in by hand, because Initialize would take the length from the anchors'
                // distance. They start 40 pixels apart and the rope is 60 long, so it hangs slack
                // until the held body has dropped far enough.
                d.localAnchorA = a->GetLocalPoint(anchor(100, 100));
                d.localAnchorB = b->GetLocalPoint(anchor(140, 100));
                d.length = d.maxLength = 60 * SCALE;
                d.minLength = 0.0f;
                w.CreateJoint(&d);
            }},
        {"revolute",
            [](CPhysicsWorld& w, CPhysicsObject* a, CPhysicsObject* b, CPhysicsObject*) {
                return w.CreateRevoluteJoint(a, b, 120, 100, -0.5f, 0.5f, true, 10, 1, true, false);
            },
            [&](b2World& w, b2Body* a, b2Body* b, b2Body*) {
                b2RevoluteJointDef d;
                d.Initialize(a, b, anchor(120, 100));
                // Limits are radians in both worlds. The call above lists lower, upper, limit on,
                // torque, speed, motor on, and last whether the joined bodies may collide.
                d.lowerAngle = -0.5f;
                d.upperAngle = 0.5f;
                d.enableLimit = true;
                d.maxMotorTorque = 10;
                d.motorSpeed = 1;
                d.enableMotor = true;
                w.CreateJoint(&d);
            }},
        {"prismatic",
            [](CPhysicsWorld& w, CPhysicsObject* a, CPhysicsObject* b, CPhysicsObject*) {
                return w.CreatePrismaticJoint(a, b, 120, 100, 0, 1, -5, 15, true, 5, 2, true, false);
            },
            [&](b2World& w, b2Body* a, b2Body* b, b2Body*) {
                b2PrismaticJointDef d;
                d.Initialize(a, b, anchor(120, 100), b2Vec2(0, 1));
                // Translation limits are lengths and get scaled, -5 and 15 pixels being -0.5 and
                // 1.5 m, while the motor's force and speed go through as they are.
                d.lowerTranslation = -5 * SCALE;
                d.upperTranslation = 15 * SCALE;
                d.enableLimit = true;
                d.maxMotorForce = 5;
                d.motorSpeed = 2;
                d.enableMotor = true;
                w.CreateJoint(&d);
            }},
        {"pulley",
            [](CPhysicsWorld& w, CPhysicsObject* a, CPhysicsObject* b, CPhysicsObject*) {
                // Body a's anchor 1 metre off its turning centre (local offsets are metres): its rope pulls.
                return w.CreatePulleyJoint(a, b, 100, 50, 140, 50, 1, 0, 0, 0, 1.5f, false);
            },
            [&](b2World& w, b2Body* a, b2Body* b, b2Body*) {
                b2PulleyJointDef d;
                // Initialize wants world points where the tested call takes offsets local to the
                // bodies. While body a is still unturned at (10, 10) m, its offset (1, 0) is the
                // world point (11, 10).
                d.Initialize(a, b, anchor(100, 50), anchor(140, 50), a->GetWorldPoint(b2Vec2(1, 0)),
                    b->GetWorldPoint(b2Vec2_zero), 1.5f);
                w.CreateJoint(&d);
            }},
        {"wheel",
            [](CPhysicsWorld& w, CPhysicsObject* a, CPhysicsObject* b, CPhysicsObject*) {
                return w.CreateWheelJoint(a, b, 140, 100, 0, 1, true, 3, 4, 2, 0.5f, false);
            },
            [&](b2World& w, b2Body* a, b2Body* b, b2Body*) {
                b2WheelJointDef d;
                d.Initialize(a, b, anchor(140, 100), b2Vec2(0, 1));
                d.enableMotor = true;
                d.maxMotorTorque = 3;
                d.motorSpeed = 4;
                // The tested call takes a frequency of 2 and a damping ratio of 0.5. The library
                // stores stiffness and damping, which this derives from the masses, so both bodies
                // need their fixtures before the joint is made.
                b2LinearStiffness(d.stiffness, d.damping, 2, 0.5f, a, b);
                w.CreateJoint(&d);
            }},
        {"weld",
            [](CPhysicsWorld& w, CPhysicsObject* a, CPhysicsObject* b, CPhysicsObject*) {
                return w.CreateWeldJoint(a, b, 120, 100, 30, 3, 0.2f, false);
            },
            [&](b2World& w, b2Body* a, b2Body* b, b2Body*) {
                b2WeldJointDef d;
                d.Initialize(a, b, anchor(120, 100));
                // The call above takes degrees in the sense of the image angle, so 30 becomes -30
                // degrees, about -0.524 radians, for the library.
                d.referenceAngle = -30 * PHYSICS_PI / 180;
                // Angular counterpart of the wheel's conversion: it uses the bodies' rotational
                // inertia in place of their mass.
                b2AngularStiffness(d.stiffness, d.damping, 3, 0.2f, a, b);
                w.CreateJoint(&d);
            }},
        {"friction",
            [](CPhysicsWorld& w, CPhysicsObject* a, CPhysicsObject* b, CPhysicsObject*) {
                return w.CreateFrictionJoint(a, b, 120, 100, 2, 1, false);
            },
            [&](b2World& w, b2Body* a, b2Body* b, b2Body*) {
                b2FrictionJointDef d;
                d.Initialize(a, b, anchor(120, 100));
                // The held box is 1 m square with density 1, so it weighs 10 at this gravity. A
                // force of 2 slows its fall but cannot hold it, which is why this case still
                // moves.
                d.maxForce = 2;
                d.maxTorque = 1;
                w.CreateJoint(&d);
            }},
        {"gear",
            [](CPhysicsWorld& w, CPhysicsObject* a, CPhysicsObject* b, CPhysicsObject* c) {
                // The gear refers to two joints by id, so they are made first. Both start at the
                // anchor a, and the gear couples their second bodies: the turning of b and the
                // sliding of c.
                const int32_t first = w.CreateRevoluteJoint(a, b, 140, 100, 0, 0, false, 0, 0, false, false);
                const int32_t second = w.CreatePrismaticJoint(a, c, 180, 100, 0, 1, 0, 0, false, 0, 0, false, false);
                return w.CreateGearJoint(b, c, first, second, 2);
            },
            [&](b2World& w, b2Body* a, b2Body* b, b2Body* c) {
                b2RevoluteJointDef r;
                r.Initialize(a, b, anchor(140, 100));
                b2PrismaticJointDef p;
                p.Initialize(a, c, anchor(180, 100), b2Vec2(0, 1));
                b2GearJointDef g;
                // The gear's bodies have to be the second bodies of the two joints, in the same
                // order as joint1 and joint2.
                g.bodyA = b;
                g.bodyB = c;
                g.joint1 = w.CreateJoint(&r);
                g.joint2 = w.CreateJoint(&p);
                g.ratio = 2;
                w.CreateJoint(&g);
            }},
    };
    for (const Case& joint : cases) {
        // Starts each kind in an empty world, so that the joints of the previous case hold nothing
        // here.
        TearDown();
        SetUp();
        // A kinematic anchor turning slowly and a dynamic body beside it; neither collides.
        CInstance* a = Body(2, 100, 100, Box(5, 5), 0.0f);
        // Zero density makes the body static, and the library ignores a velocity set on a static
        // body, so the type changes first. At 0.3 radians a second it turns 0.3 radians over the
        // 60 frames.
        a->physicsBody->body->SetType(b2_kinematicBody);
        a->physicsBody->body->SetAngularVelocity(0.3f);
        CInstance* b = Body(2, 140, 100, Box(5, 5), 1.0f);
        CInstance* c = Body(2, 180, 100, Box(5, 5), 1.0f);
        // Stops the test on failure, since a missing joint would make the comparison below
        // meaningless.
        ASSERT_GT(joint.ours(World(), a->physicsBody, b->physicsBody, c->physicsBody), 0) << joint.name;
        DirectWorld direct;
        b2Body* directA = direct.Body(b2_staticBody, 100, 100, DirectBox(5, 5), 0.0f, false);
        // Created static and then switched, the same sequence the tested body goes through.
        directA->SetType(b2_kinematicBody);
        directA->SetAngularVelocity(0.3f);
        b2Body* directB = direct.Body(b2_dynamicBody, 140, 100, DirectBox(5, 5), 1.0f, false);
        b2Body* directC = direct.Body(b2_dynamicBody, 180, 100, DirectBox(5, 5), 1.0f, false);
        joint.direct(direct.world, directA, directB, directC);
        Frames(60);
        direct.Frames(60);
        ExpectSameBody(b, directB, joint.name);
        ExpectSameBody(c, directC, joint.name);
        // The body starts at 10 m. Two bodies that both stayed there would pass the comparison
        // without showing that the joint did anything.
        EXPECT_NE(b->physicsBody->body->GetPosition().y, 10.0f) << joint.name << " did not move";
    }
}

TEST_F(PhysicsWorldTest, JointValuesAndLimitsReadBackInPixelsAndDegrees)
{
    CInstance* a = Body(2, 100, 100, Box(5, 5), 0.0f);
    CInstance* b = Body(2, 200, 100, Box(5, 5), 1.0f);
    // The limits go in as radians, and GetValue gives them back as degrees, as the checks on the
    // library's joint and on the wrapper show.
    CPhysicsJoint* revolute = PhysicsJoint_Find(World().CreateRevoluteJoint(a->physicsBody, b->physicsBody, 150, 100,
        -45 * PHYSICS_PI / 180, 45 * PHYSICS_PI / 180, true, 0, 0, false, false));
    ASSERT_NE(revolute, nullptr);
    EXPECT_NEAR(static_cast<b2RevoluteJoint*>(revolute->joint)->GetLowerLimit(), -0.785f, 1e-3f);
    EXPECT_NEAR(revolute->GetValue(JOINT_LOWER_ANGLE_LIMIT), -45.0f, 1e-3f);
    EXPECT_NEAR(revolute->GetValue(JOINT_UPPER_ANGLE_LIMIT), 45.0f, 1e-3f);
    // Asking a joint for a value its kind does not have gives 0 and no error.
    EXPECT_EQ(revolute->GetValue(JOINT_TRANSLATION), 0.0f) << "a code of another kind";
    EXPECT_NEAR(revolute->GetValue(JOINT_ANCHOR_1_X), 150.0f, 1e-3f);
    // A lower limit above the upper one is refused, as the library would assert on it.
    revolute->SetValue(JOINT_LOWER_ANGLE_LIMIT, 60);
    EXPECT_EQ(Reports(), std::vector<std::string>{"lower <= upper "});
    // The refused value of 60 is above the upper limit of 45, and the old limit stays in force.
    EXPECT_NEAR(revolute->GetValue(JOINT_LOWER_ANGLE_LIMIT), -45.0f, 1e-3f);

    CPhysicsJoint* distance
        = PhysicsJoint_Find(World().CreateDistanceJoint(a->physicsBody, b->physicsBody, 100, 100, 200, 100, false));
    // Reading and writing this length use different units: the 10 m between the anchors read as
    // 100 pixels, while a written 100 goes to the library as 100 m.
    EXPECT_NEAR(distance->GetValue(JOINT_LENGTH_1), 100.0f, 1e-3f);
    distance->SetValue(JOINT_LENGTH_1, 100);
    EXPECT_NEAR(static_cast<b2DistanceJoint*>(distance->joint)->GetLength(), 100.0f, 1e-3f) << "metres, unscaled";
    CPhysicsJoint* weld
        = PhysicsJoint_Find(World().CreateWeldJoint(a->physicsBody, b->physicsBody, 150, 100, 90, 0, 0, false));
    // Both bodies are still at angle 0, so what comes back is the reference angle of 90 degrees,
    // negated and in radians, unlike the limits above.
    EXPECT_NEAR(weld->GetValue(JOINT_ANGLE), -PHYSICS_PI / 2, 1e-5f);
    // The rope keeps the bodies within its length and no nearer bound: it lets them come together.
    CPhysicsJoint* rope
        = PhysicsJoint_Find(World().CreateRopeJoint(a->physicsBody, b->physicsBody, 100, 100, 200, 100, 120, false));
    EXPECT_NEAR(rope->GetValue(JOINT_MAX_LENGTH), 120.0f, 1e-3f);
    // Compared with the slop and not with 0, because the library raises a shorter minimum to
    // b2_linearSlop.
    EXPECT_LE(static_cast<b2DistanceJoint*>(rope->joint)->GetMinLength(), b2_linearSlop);
    // Ids grow in the order of creation, across the different kinds of joint.
    EXPECT_GT(weld->id, distance->id);
    EXPECT_GT(distance->id, revolute->id);
}

TEST_F(PhysicsWorldTest, AJointLeavesWithItsBodyAndAGearWithEitherOfItsJoints)
{
    CInstance* a = Body(2, 100, 100, Box(5, 5), 0.0f);
    CInstance* b = Body(2, 140, 100, Box(5, 5), 1.0f);
    CInstance* c = Body(2, 180, 100, Box(5, 5), 1.0f);
    const int32_t first
        = World().CreateRevoluteJoint(a->physicsBody, b->physicsBody, 100, 100, 0, 0, false, 0, 0, false, false);
    const int32_t second
        = World().CreateRevoluteJoint(a->physicsBody, c->physicsBody, 180, 100, 0, 0, false, 0, 0, false, false);
    // The gear holds on to both revolute joints, so three joints exist at this point.
    const int32_t gear = World().CreateGearJoint(b->physicsBody, c->physicsBody, first, second, 1);
    ASSERT_GT(gear, 0);
    // The library would keep the gear pointing at the deleted joint.
    World().DeleteJoint(first);
    EXPECT_EQ(PhysicsJoint_Find(gear), nullptr);
    // Deleting the first joint took the gear along; just the second revolute joint is left.
    EXPECT_EQ(World().world.GetJointCount(), 1);
    // Stepping the world would run into a stale pointer if the gear had been left behind.
    Frames(2);
    // The flag alone removes nothing. PrepareBodies drops the body at the start of the next
    // update, before the step, and the joint attached to it goes too.
    c->flags |= INSTANCE_FLAG_DELETED;
    Frames(1);
    EXPECT_EQ(c->physicsBody, nullptr);
    // The library destroys the joints of a destroyed body by itself; this checks that the lookup
    // by id forgets them as well.
    EXPECT_EQ(PhysicsJoint_Find(second), nullptr);
    EXPECT_EQ(World().world.GetJointCount(), 0);
}

TEST_F(PhysicsWorldTest, AContactRaisesTheCollisionEventOfBothInstancesOncePerFrame)
{
    World().updateSpeed = 2 * FPS;  // two library steps a frame, each solving the contact
    CInstance* ground = Body(1, 100, 200, Box(100, 10), 0.0f);
    // Placed with its bottom at 190, exactly on the ground's top, so that the contact starts
    // without a fall.
    CInstance* box = Body(0, 100, 180, Box(10, 10), 1.0f);
    // Overlaps the box and the ground from the start, but its object has no collision events.
    CInstance* bystander = Body(2, 100, 185, Box(5, 5), 1.0f);
    std::vector<std::string> log;
    int points = 0;
    HandlerAt(0) = [&](CInstance* self, CInstance* other) {
        // Handlers run while the contact is current, so the point queries below work in here. A
        // question mark records a call with the wrong pair and is counted at the end.
        log.push_back(self == box && other == ground ? "box" : "?");
        points = World().GetContactPointCount(self);
        float x = 0, y = 0;
        EXPECT_TRUE(World().GetContactPoint(self, 0, &x, &y));
        EXPECT_NEAR(y, 190.0f, 1.0f);
        // Valid indices run from 0 to points - 1, so the count itself is the first one refused.
        EXPECT_FALSE(World().GetContactPoint(self, points, &x, &y));
        // An instance that is not part of the current contact has no points in it.
        EXPECT_EQ(World().GetContactPointCount(bystander), 0);
    };
    HandlerAt(1)
        = [&](CInstance* self, CInstance* other) { log.push_back(self == ground && other == box ? "ground" : "?"); };
    for (int frame = 0; frame < 30; ++frame)
        Frames(1);
    // Touching from the first frames on: one pair of events a frame, though solved twice a frame.
    ASSERT_FALSE(log.empty());
    // Both sides get their event from the same entry, so the log grows by two at a time.
    EXPECT_EQ(log.size() % 2, 0u);
    // At most one pair in each of the 30 frames makes 60 entries; the lower bound leaves room for
    // a few frames without contact.
    EXPECT_LE(log.size(), 60u);
    EXPECT_GE(log.size(), 50u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "?"), 0);
    // Two points in each of the frame's two manifolds.
    EXPECT_EQ(points, 4);
    // The update empties the queue and resets the current contact, so neither reaches into the
    // next frame.
    EXPECT_EQ(World().contacts.Count(), 0);
    EXPECT_EQ(World().currentContact, nullptr);
    // Half a second of free fall is about 12 pixels, which takes it from 185 well past the
    // ground's top at 190.
    EXPECT_GT(bystander->y, 190.0f) << "an object without collision events collides with nothing";
}

TEST_F(PhysicsWorldTest, ANinthManifoldOfAPairInOneFrameIsDroppedWithAWarning)
{
    // A frame is split into nine steps, and each adds a manifold to the pair's entry, one more
    // than it can hold.
    World().updateSpeed = 9 * FPS;  // nine solves of the resting contact a frame
    Body(1, 100, 200, Box(100, 10), 0.0f);
    CInstance* box = Body(0, 100, 180, Box(10, 10), 1.0f);
    int events = 0;
    int points = 0;
    HandlerAt(0) = [&](CInstance* self, CInstance*) {
        ++events;
        points = World().GetContactPointCount(self);
    };
    // Five frames pass before the recorder is made, so the count below covers the warnings of a
    // single frame.
    Frames(5);
    ConsoleRecorder console;
    Frames(1);
    // Five frames before the recorder and one after it: however many manifolds arrive, the pair
    // shares one entry and raises one event.
    EXPECT_EQ(events, 6) << "one event a frame for the pair";
    // A box lying flat touches at two points, so the eight kept manifolds give 16.
    EXPECT_EQ(points, PHYSICS_CONTACT_MANIFOLDS * 2) << "eight manifolds of two points kept";
    EXPECT_EQ(
        std::count(console.Debug().begin(), console.Debug().end(), "WARNING: Too many manifolds in collision\n"), 1);
    // Dropping a manifold affects what is recorded, not the contact itself: the box still rests on
    // the ground.
    EXPECT_NEAR(box->y, 180.0f, 0.5f);
}

TEST_F(PhysicsWorldTest, ASensorRaisesItsEventOnceWhenTheTouchBegins)
{
    CPhysicsFixture* sensor = PhysicsFixture_Create();
    sensor->SetBoxShape(100 * SCALE, 10 * SCALE);
    // Set before the binding, which makes the library's fixture from this definition.
    sensor->definition.isSensor = true;
    CInstance* ground = Create(1, 100, 200);
    // The first fixture of a body gets id 0, so 0 means success here.
    ASSERT_EQ(World().BindFixture(sensor, ground, 0, 0, false), 0);
    Body(0, 100, 150, Box(5, 5), 1.0f);
    int events = 0;
    // Counts the ground's side of the event; the falling box has a handler of its own.
    HandlerAt(1) = [&](CInstance*, CInstance*) { ++events; };
    // Nothing stops the box at a sensor. In two seconds it falls in, passes through and leaves
    // below, so entering, staying and leaving together raise one event.
    Frames(120);
    EXPECT_EQ(events, 1);
}

TEST_F(PhysicsWorldTest, UpdatesStepByTheUpdateSpeedOverTheFrameRate)
{
    // An object that collides with nothing, so gravity alone changes its speed.
    CInstance* box = Body(2, 0, 0, Box(1, 1), 1.0f);
    struct Case {
        int32_t updateSpeed;
        int32_t frameRate;
    };
    // 1/60 s in one step, in one step of half the update interval, in two steps, in steps of 1/90 and 0.5/90.
    for (const Case& rates : {Case{60, 60}, Case{30, 60}, Case{120, 60}, Case{90, 60}}) {
        World().updateSpeed = rates.updateSpeed;
        // Position and speed go back to 0, so that each pair of rates starts from the same state.
        box->physicsBody->SetPosition(0, 0);
        box->physicsBody->SetLinearVelocity(0, 0);
        box->physicsBody->body->SetType(b2_dynamicBody);
        PhysicsWorldUpdate(rates.frameRate, false);
        // Gravity 10 for 1/60 s gives every split the same speed.
        EXPECT_NEAR(box->physicsBody->body->GetLinearVelocity().y, 10.0f / 60.0f, 1e-5f) << rates.updateSpeed;
    }
    const b2Vec2 before = box->physicsBody->body->GetPosition();
    // With no frame rate the update returns before it divides by it; when paused it returns before
    // the step. The position is compared exactly because nothing may have touched it.
    PhysicsWorldUpdate(0, false);
    World().paused = true;
    PhysicsWorldUpdate(FPS, false);
    EXPECT_EQ(box->physicsBody->body->GetPosition(), before) << "no frame rate, or paused: nothing moves";
}

TEST_F(PhysicsWorldTest, AProfiledUpdateIsTimedUnderItsOwnMarker)
{
    Body(2, 0, 0, Box(1, 1), 1.0f);
    // The profiler has to be set up, enabled and inside a frame before the update, or the scope in
    // PhysicsWorldUpdate would have nowhere to record.
    Profiler_Init(nullptr, 0, true);
    Profiler_SetEnabled(true);
    Profiler_BeginFrame();
    PhysicsWorldUpdate(FPS, false);
    Profiler_EndFrame();
    // Nodes are found by a key made from the kind of entry and its index, the same two values the
    // scope is opened with.
    const uint32_t marker = Profiler_Key(PROFILE_MARKER, PROFILE_PHYSICS_WORLD_UPDATE);
    const auto found = std::find_if(g_Profiler.nodes.begin(), g_Profiler.nodes.end(),
        [&](const ProfileNode& node) { return node.key == marker; });
    ASSERT_NE(found, g_Profiler.nodes.end());
    EXPECT_EQ(found->calls, 1u);
    EXPECT_STREQ(PROFILER_MARKER_NAMES[PROFILE_PHYSICS_WORLD_UPDATE], "PhysicsWorldUpdate");
    Profiler_Free();
}

TEST_F(PhysicsWorldTest, BindingPicksTheBodyTypeAndNumbersTheFixturesOfABody)
{
    struct Case {
        float density;
        bool kinematic;
        b2BodyType type;
    };
    // Density decides before the kinematic flag does: with density 2 the body is dynamic although
    // the flag is set. The flag matters at density 0.
    for (const Case& made :
        {Case{0, false, b2_staticBody}, Case{0, true, b2_kinematicBody}, Case{2, true, b2_dynamicBody}}) {
        CPhysicsFixture* fixture = PhysicsFixture_Create();
        fixture->SetCircleShape(1);
        fixture->definition.density = made.density;
        fixture->kinematic = made.kinematic;
        CInstance* instance = Create(2, 10, 10);
        EXPECT_EQ(World().BindFixture(fixture, instance, 0, 0, false), 0);
        EXPECT_EQ(instance->physicsBody->body->GetType(), made.type);
        // A second template keeps the body's type and takes the next id.
        CPhysicsFixture* second = PhysicsFixture_Create();
        second->SetCircleShape(1);
        // Chosen to ask for the opposite: no density where the body is dynamic and some where it
        // is not, so a type decided again at the second binding would show.
        second->definition.density = made.density > 0 ? 0.0f : 3.0f;
        EXPECT_EQ(World().BindFixture(second, instance, 0, 0, false), 1);
        EXPECT_EQ(instance->physicsBody->body->GetType(), made.type);
        // The first removal finds id 0 and the second does not, which is reported by the return
        // value.
        EXPECT_TRUE(instance->physicsBody->RemoveFixture(0));
        EXPECT_FALSE(instance->physicsBody->RemoveFixture(0));
        // A template stays usable after its fixture is removed. Binding it again gives 2, so an
        // old id kept by a script cannot come to mean another fixture.
        EXPECT_EQ(World().BindFixture(fixture, instance, 0, 0, false), 2) << "removed ids are not reused";
    }
}

TEST_F(PhysicsWorldTest, AnOffsetMovesTheShapeAlongTheInstancesTurnedAxis)
{
    CPhysicsFixture* fixture = PhysicsFixture_Create();
    fixture->SetCircleShape(1);
    CInstance* instance = Create(2, 50, 60);
    // Set before the binding, which reads the angle to turn the body and its offset.
    instance->image_angle = 90;
    // The offset is given in pixels along the instance's own x axis.
    ASSERT_EQ(World().BindFixture(fixture, instance, 16, 0, false), 0);
    const b2Body* body = instance->physicsBody->body;
    const auto* circle = static_cast<const b2CircleShape*>(body->GetFixtureList()->GetShape());
    // Goes from the body's own axes to the world, so the body's angle is part of what is checked:
    // 16 pixels along an axis that points up lead from (50, 60) to (50, 44).
    const b2Vec2 centre = body->GetWorldPoint(circle->m_p);
    // Turned by 90 degrees on screen (y down) the instance's x axis points up: 16 pixels up.
    EXPECT_NEAR(centre.x / SCALE, 50.0f, 1e-3f);
    EXPECT_NEAR(centre.y / SCALE, 44.0f, 1e-3f);
    // The offset moves the shape within the body, while the body's origin stays at the instance.
    EXPECT_NEAR(body->GetPosition().x / SCALE, 50.0f, 1e-3f);
    // The binding shifts a copy, so the same template can be bound elsewhere with another offset.
    EXPECT_EQ(static_cast<const b2CircleShape*>(fixture->Shape())->m_p, b2Vec2_zero) << "the template keeps its shape";
}

TEST_F(PhysicsWorldTest, PolygonPointsMustBeConvexAndClockwiseAndAtMostEight)
{
    CPhysicsFixture* fixture = PhysicsFixture_Create();
    fixture->SetPolygonShape();
    // Clockwise on screen, y down.
    EXPECT_TRUE(fixture->AddPoint(0, 0));
    EXPECT_TRUE(fixture->AddPoint(1, 0));
    EXPECT_TRUE(fixture->AddPoint(1, 1));
    // Choosing the shape again drops the three points added before.
    fixture->SetPolygonShape();
    EXPECT_TRUE(fixture->AddPoint(0, 0));
    EXPECT_TRUE(fixture->AddPoint(1, 1));
    // Two points have no turning direction, so the third is the first that can be refused: going
    // to (1, 1) and then up to (1, 0) turns anti-clockwise on the screen.
    EXPECT_FALSE(fixture->AddPoint(1, 0));
    EXPECT_EQ(Reports(),
        std::vector<std::string>{"ERROR: The polygon shape for fixture " + std::to_string(fixture->id)
            + " is concave or ordered anti-clockwise"});
    // Emptied so that the check after the ninth point sees its own reports alone.
    Reports().clear();
    fixture->SetPolygonShape();
    for (int point = 0; point < 8; ++point) {
        // A regular octagon, its corners 45 degrees apart. A growing angle goes from x towards y,
        // which is clockwise with y down.
        const float angle = 2 * PHYSICS_PI * point / 8;
        EXPECT_TRUE(fixture->AddPoint(std::cos(angle), std::sin(angle)));
    }
    // Running out of room is told by the return value alone; no error is reported.
    EXPECT_FALSE(fixture->AddPoint(0, 0)) << "a ninth point";
    EXPECT_TRUE(Reports().empty());
    // A box keeps no points.
    fixture->SetBoxShape(1, 1);
    EXPECT_FALSE(fixture->AddPoint(0, 0));
    // A chain has no limit and grows its block by half.
    fixture->SetChainShape(false);
    std::vector<int32_t> capacities;
    for (int point = 0; point < 20; ++point) {
        fixture->AddPoint(static_cast<float>(point), 0);
        // Notes a capacity just when it changes. The block grows at the 9th, 13th and 19th point:
        // 8 + 4 = 12, 12 + 6 = 18, 18 + 9 = 27.
        if (capacities.empty() || capacities.back() != fixture->PointCapacity())
            capacities.push_back(fixture->PointCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{8, 12, 18, 27}));
}

TEST_F(PhysicsWorldTest, ShapesTheLibraryWouldAssertOnAreRefusedWithAnError)
{
    struct Case {
        const char* name;
        ShapeSetter shape;
        // A format for snprintf: %d stands for the template's id, while the texts without it name
        // the object or the call.
        const char* error;
    };
    const Case cases[] = {
        {"collinear polygon",
            [](CPhysicsFixture& f) {
                // Whether AddPoint takes these points is not checked here; what counts is that the
                // binding refuses the finished shape.
                f.SetPolygonShape();
                f.AddPoint(0, 0);
                f.AddPoint(1, 0);
                f.AddPoint(2, 0);
            },
            "The polygon shape for fixture %d has no area: its points lie on one line or at one place"},
        {"repeated points",
            [](CPhysicsFixture& f) {
                f.SetPolygonShape();
                f.AddPoint(0, 0);
                f.AddPoint(0, 0);
                f.AddPoint(0, 0);
            },
            "The polygon shape for fixture %d has no area: its points lie on one line or at one place"},
        {"two points",
            [](CPhysicsFixture& f) {
                f.SetPolygonShape();
                f.AddPoint(0, 0);
                f.AddPoint(1, 0);
            },
            "Too few vertices in polygon shape fixture for free"},
        {"flat box", [](CPhysicsFixture& f) { f.SetBoxShape(0, 1); },
            "The polygon shape for fixture %d has no area: its points lie on one line or at one place"},
        {"point edge", [](CPhysicsFixture& f) { f.SetEdgeShape(1, 1, 1, 1); },
            "The edge shape for fixture %d has both ends at one place"},
        {"chain of one",
            [](CPhysicsFixture& f) {
                // An open chain needs two points, a closed one three.
                f.SetChainShape(false);
                f.AddPoint(0, 0);
            },
            "The chain shape for fixture %d needs 2 points or more, no two following ones at one place"},
        {"chain standing still",
            [](CPhysicsFixture& f) {
                // Three points are enough for a closed chain, but the last two are the same, which
                // the same message covers.
                f.SetChainShape(true);
                f.AddPoint(0, 0);
                f.AddPoint(1, 0);
                f.AddPoint(1, 0);
            },
            "The chain shape for fixture %d needs 3 points or more, no two following ones at one place"},
        {"no shape", [](CPhysicsFixture&) {}, "No fixture shape data present for free\n"},
        {"NaN density",
            [](CPhysicsFixture& f) {
                f.SetCircleShape(1);
                f.definition.density = NOT_A_NUMBER;
            },
            "physics_fixture_bind: a value that is not a finite number is refused"},
        {"negative damping",
            [](CPhysicsFixture& f) {
                f.SetCircleShape(1);
                f.linearDamping = -1;
            },
            "physics_fixture_bind: fixture %d has a density or damping below 0"},
    };
    for (const Case& bad : cases) {
        Reports().clear();
        CPhysicsFixture* fixture = PhysicsFixture_Create();
        bad.shape(*fixture);
        // Cleared a second time because AddPoint may have reported something of its own while the
        // shape was built.
        Reports().clear();
        CInstance* instance = Create(2, 10, 10);
        // The refusal comes before a body is attached: the instance is left without one, not with
        // an empty one.
        EXPECT_EQ(World().BindFixture(fixture, instance, 0, 0, false), -1) << bad.name;
        EXPECT_EQ(instance->physicsBody, nullptr) << bad.name;
        char expected[256];
        std::snprintf(expected, sizeof expected, bad.error, fixture->id);
        EXPECT_EQ(Reports(), std::vector<std::string>{expected}) << bad.name;
    }
    // An instance at NaN.
    Reports().clear();
    CPhysicsFixture* circle = PhysicsFixture_Create();
    circle->SetCircleShape(1);
    // The template is fine this time; it is the instance's own position that must be finite.
    CInstance* lost = Create(2, NOT_A_NUMBER, 0);
    EXPECT_EQ(World().BindFixture(circle, lost, 0, 0, false), -1);
    EXPECT_EQ(
        Reports(), std::vector<std::string>{"physics_fixture_bind: a value that is not a finite number is refused"});
    // Steps the world once more to show that the refused bindings left nothing in it that breaks a
    // step.
    Frames(2);
}

// Floats half a million metres out are 1/32 m apart: shapes whose points the script kept a centimetre
// apart collapse when an offset takes them there, and are refused as the script's own would be.
TEST_F(PhysicsWorldTest, AShapeWhosePointsAnOffsetMovesOntoOneAnotherIsRefused)
{
    const struct {
        const char* name;
        ShapeSetter shape;
    } cases[] = {
        {"chain",
            [](CPhysicsFixture& f) {
                f.SetChainShape(false);
                f.AddPoint(0, 0);
                f.AddPoint(0.01f, 0);
                f.AddPoint(0.02f, 0);
            }},
        {"polygon",
            [](CPhysicsFixture& f) {
                f.SetPolygonShape();
                f.AddPoint(0, 0);
                f.AddPoint(0.01f, 0);
                f.AddPoint(0, 0.01f);
            }},
        {"edge", [](CPhysicsFixture& f) { f.SetEdgeShape(0, 0, 0.01f, 0); }},
    };
    // In pixels, as BindFixture takes it: 5,000,000 pixels are 500,000 m. A distance of 0.01 m is
    // less than half the spacing of floats there and is rounded away, so neighbouring points meet.
    const float offset = 5.0e5f / SCALE;
    for (const auto& moved : cases) {
        CPhysicsFixture* fixture = PhysicsFixture_Create();
        moved.shape(*fixture);
        // The shapes are valid as they stand, so reports are collected from here on, for the
        // binding alone.
        Reports().clear();
        CInstance* instance = Create(2, 0, 0);
        EXPECT_EQ(World().BindFixture(fixture, instance, offset, 0, false), -1) << moved.name;
        EXPECT_EQ(instance->physicsBody, nullptr) << moved.name;
        char expected[128];
        std::snprintf(expected, sizeof expected,
            "physics_fixture_bind: fixture %d moved by its offset has points at one place", fixture->id);
        EXPECT_EQ(Reports(), std::vector<std::string>{expected}) << moved.name;
        // The same template and the same instance succeed without the offset, so the refusal
        // changed neither of them.
        EXPECT_EQ(World().BindFixture(fixture, instance, 0, 0, false), 0) << moved.name << " binds where it is";
    }
    Frames(2);
}

TEST_F(PhysicsWorldTest, JointInputTheLibraryWouldAssertOnIsRefusedWithAnError)
{
    CInstance* a = Body(2, 100, 100, Box(5, 5), 1.0f);
    CInstance* b = Body(2, 140, 100, Box(5, 5), 1.0f);
    CPhysicsObject* A = a->physicsBody;
    CPhysicsObject* B = b->physicsBody;
    struct Case {
        const char* name;
        std::function<int32_t()> make;
        // Null stands for a refusal that reports nothing.
        const char* error;
    };
    // Texts such as "axis != 0 " are compared whole, including the space at their end.
    const Case cases[] = {
        {"self", [&] { return World().CreateDistanceJoint(A, A, 0, 0, 1, 1, false); },
            "physics_joint_distance_create: a joint needs two different bodies of the room's world"},
        {"NaN anchor",
            [&] { return World().CreateRevoluteJoint(A, B, NOT_A_NUMBER, 0, 0, 0, false, 0, 0, false, false); },
            "physics_joint_revolute_create: a value that is not a finite number is refused"},
        {"limits crossed", [&] { return World().CreateRevoluteJoint(A, B, 0, 0, 1, -1, true, 0, 0, false, false); },
            "lower <= upper "},
        {"zero axis", [&] { return World().CreatePrismaticJoint(A, B, 0, 0, 0, 0, 0, 1, false, 0, 0, false, false); },
            "axis != 0 "},
        {"zero ratio", [&] { return World().CreatePulleyJoint(A, B, 0, 0, 1, 0, 0, 0, 0, 0, 0, false); },
            "ratio > b2_epsilon "},
        {"gear over a distance joint",
            [&] {
                // This joint is valid and stays in the world. A gear works over revolute and
                // prismatic joints, so building one on it is refused, by the return value alone.
                const int32_t distance = World().CreateDistanceJoint(A, B, 0, 0, 1, 1, false);
                return World().CreateGearJoint(A, B, distance, distance, 1);
            },
            nullptr},
    };
    for (const Case& bad : cases) {
        Reports().clear();
        EXPECT_EQ(bad.make(), -1) << bad.name;
        EXPECT_EQ(Reports(), bad.error != nullptr ? std::vector<std::string>{bad.error} : std::vector<std::string>{})
            << bad.name;
    }
    // The two bodies and the distance joint of the last case still step normally after the
    // refusals.
    Frames(2);
}

TEST_F(PhysicsWorldTest, CollisionCategoriesFollowTheCollisionPairsAndRunOutAtThirtyTwo)
{
    // An object without collision events uses up none of the slots.
    EXPECT_EQ(World().GetCollisionCategory(2), -1) << "no collision events";
    const int32_t mover = World().GetCollisionCategory(0);
    const int32_t ground = World().GetCollisionCategory(1);
    ASSERT_GE(mover, 0);
    ASSERT_GE(ground, 0);
    EXPECT_NE(mover, ground);
    // Each of the two lets through exactly the other's bit; the library needs both sides to agree
    // before it makes a contact.
    EXPECT_EQ(World().categories[mover].maskBits, World().categories[ground].categoryBits);
    EXPECT_EQ(World().categories[ground].maskBits, World().categories[mover].categoryBits);
    EXPECT_EQ(World().GetCollisionCategory(0), mover) << "a slot is kept";
    // A negative objectIndex marks a free slot. Filling them with an index no object here has
    // leaves the mover's and the ground's slots as the remaining real ones.
    for (CollisionCategory& slot : World().categories) {
        if (slot.objectIndex < 0)
            slot.objectIndex = 99;
    }
    // The ground's slot is freed and then given away by the loop below, so the ground has to look
    // for a new one and finds none.
    World().categories[ground] = CollisionCategory{};
    for (CollisionCategory& slot : World().categories) {
        if (slot.objectIndex < 0)
            slot.objectIndex = 98;
    }
    EXPECT_EQ(World().GetCollisionCategory(1), -1);
    EXPECT_EQ(Reports(),
        std::vector<std::string>{"Unable to assign a collision category for object ground.\nConsider "
                                 "using parenting to reduce collision overheads where possible."});
}

TEST_F(PhysicsWorldTest, ACopiedWorldKeepsItsSettingsButNoBodies)
{
    Body(1, 100, 200, Box(100, 10), 0.0f);
    // Values other than the defaults, so that a copy which fell back on the defaults would fail.
    World().SetGravity(0, 3);
    World().iterations = 4;
    // Bodies belong to instances of the source's room, so the copy starts with an empty library
    // world and takes over the settings.
    const CPhysicsWorld copy(World());
    EXPECT_EQ(copy.world.GetBodyCount(), 0);
    EXPECT_EQ(copy.world.GetGravity(), b2Vec2(0, 3));
    EXPECT_EQ(copy.iterations, 4);
    EXPECT_EQ(copy.scale, SCALE);
    EXPECT_EQ(copy.updateSpeed, FPS);
}

TEST_F(PhysicsWorldTest, AWorldGoneTakesEveryInstancesBodyWithIt)
{
    CInstance* a = Body(2, 100, 100, Box(5, 5), 1.0f);
    CInstance* b = Body(2, 140, 100, Box(5, 5), 1.0f);
    const int32_t joint = World().CreateDistanceJoint(a->physicsBody, b->physicsBody, 100, 100, 140, 100, false);
    // Not the running room's world: its instances must not keep links into it either.
    CPhysicsWorld* world = m_room->physicsWorld;
    // The room lets go of the world first, so that tearing the room down does not reach a world
    // already deleted.
    m_room->physicsWorld = nullptr;
    delete world;
    // Both instances outlive the world, so a link left in them would point at freed memory.
    EXPECT_EQ(a->physicsBody, nullptr);
    EXPECT_EQ(b->physicsBody, nullptr);
    // The lookup by id works without a world, so it has to forget the joint too.
    EXPECT_EQ(PhysicsJoint_Find(joint), nullptr);
}

}  // namespace

namespace {
using namespace world_test;

// Uses the plain base and not PhysicsWorldTest, because here the room itself has to make the world
// from its data.
class RoomPhysicsTest : public WorldTest { };

TEST_F(RoomPhysicsTest, ALiveRoomGetsTheWorldItsDataAsksForAndNoneForAScaleItCannotDivideBy)
{
    CRoom stored;
    stored.physicsEnabled = true;
    stored.pixelsToMetres = 0.05f;
    stored.gravityY = 20;
    stored.speed = 45;
    CRoom live;
    // Instantiate reads the stored room and builds the live one from it, world included.
    live.Instantiate(&stored, false, false);
    ASSERT_NE(live.physicsWorld, nullptr);
    // The scale is taken over without arithmetic, so the comparison is exact.
    EXPECT_EQ(live.physicsWorld->scale, 0.05f);
    EXPECT_EQ(live.physicsWorld->world.GetGravity(), b2Vec2(0, 20));
    EXPECT_EQ(live.physicsWorld->updateSpeed, 45) << "the room speed outside game-speed mode";
    // FollowBodies divides positions by the scale, so 0 is refused, and so is a negative one. NaN
    // is a case of its own, since it compares false with everything and slips past a plain test
    // for 0 or below.
    for (float scale : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        stored.pixelsToMetres = scale;
        // A new room in each pass, so that a world left from an earlier one cannot hide a refusal
        // or be mistaken for one.
        CRoom refused;
        refused.Instantiate(&stored, false, false);
        EXPECT_EQ(refused.physicsWorld, nullptr) << scale;
    }
    stored.physicsEnabled = false;
    // The same live room again, which still has its first world: instantiating it without physics
    // has to remove that world, not just skip making one.
    live.Instantiate(&stored, true, false);
    EXPECT_EQ(live.physicsWorld, nullptr) << "a room without physics keeps no world";
}

}  // namespace
