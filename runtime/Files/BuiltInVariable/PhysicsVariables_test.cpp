// The phy_* variables read and write an instance's body in pixels and degrees, through the variable table
// as scripts reach them.

#include <gtest/gtest.h>

#include "Files/BuiltInVariable/BuiltIn_World_test.h"
#include "Files/BuiltInVariable/PhysicsVariables.h"
#include "Files/Instance/Instance.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsObject.h"
#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/Room.h"
#include "Files/Services/AnimationServices.h"

namespace builtin_test {
namespace {

// Metres per pixel, chosen so that expected values are easy to work out: 100 pixels are 10 metres.
constexpr float SCALE = 0.1f;

// Puts one dynamic 10 by 10 pixel box in a room with a physics world, and routes the phy_*
// variables to Physics_Variable for the length of each test.
class PhysicsVariablesTest : public BuiltInTest {
protected:
    void SetUp() override
    {
        BuiltInTest::SetUp();
        // The variable table reaches the physics code through this service pointer, so it has to
        // be set before a test reads or writes a phy_* name.
        g_AnimationServices.physicsVariable = Physics_Variable;
        ASSERT_TRUE(LoadObjects({world_test::Object("box")}));
        m_room->physicsWorld = new CPhysicsWorld(SCALE, 60);
        CPhysicsFixture* fixture = PhysicsFixture_Create();
        // Half extents in metres: 0.5 each way gives a box of 1 by 1 metre, which at density 1 has
        // the mass of 1 that the first test expects.
        fixture->SetBoxShape(5 * SCALE, 5 * SCALE);
        fixture->definition.density = 1;
        // The body takes its place from the instance, so the instance is created at (100, 50)
        // before the fixture is bound to it.
        box = Create(0, 100, 50);
        ASSERT_EQ(m_room->physicsWorld->BindFixture(fixture, box, 0, 0, false), 0);
    }
    void TearDown() override
    {
        PhysicsFixtureMap_Clear();
        // Puts back the default that a freshly made AnimationServices holds, so that later tests
        // do not inherit this routing.
        g_AnimationServices.physicsVariable = AnimationServices{}.physicsVariable;
        BuiltInTest::TearDown();
    }
    CInstance* box = nullptr;
};

TEST_F(PhysicsVariablesTest, AFallingBodyReadsInPixelsPerSecondAndPerStep)
{
    EXPECT_EQ(Number("phy_position_x", box), 100.0);
    EXPECT_EQ(Number("phy_dynamic", box), 1.0);
    EXPECT_NEAR(Number("phy_mass", box), 1.0, 1e-6);
    for (int frame = 0; frame < 30; ++frame)
        PhysicsWorldUpdate(60, false);
    // Half a second at 10 metres per second squared: 5 m/s, 50 pixels a second, 50/60 pixels a step.
    EXPECT_NEAR(Number("phy_linear_velocity_y", box), 50.0, 1e-3);
    EXPECT_NEAR(Number("phy_speed_y", box), 50.0 / 60.0, 1e-4);
    EXPECT_NEAR(Number("phy_position_y", box), box->y, 1e-3);
    // Gravity acts towards larger y, so the previous position is the smaller one.
    EXPECT_LT(Number("phy_position_yprevious", box), Number("phy_position_y", box));
    // The fixture is bound with no offset and is symmetric, so the centre of mass lies at the
    // body's position.
    EXPECT_NEAR(Number("phy_com_y", box), box->y, 1e-3);
    EXPECT_EQ(Number("phy_sleeping", box), 0.0);
    EXPECT_EQ(Number("phy_collision_points", box), 0.0) << "no contact is being reported";
    // With no contact the reader returns NAN, which the script sees as undefined.
    EXPECT_EQ(Read("phy_collision_x", box, 0).Kind(), VALUE_UNDEFINED);
}

TEST_F(PhysicsVariablesTest, WritesMoveTheBodyAndTurnAStaticOneKinematicWhenItIsGivenASpeed)
{
    ASSERT_TRUE(Write("phy_position_x", RValue(30.0), box));
    // 30 pixels * 0.1 = 3 metres.
    EXPECT_NEAR(box->physicsBody->body->GetPosition().x, 3.0f, 1e-6f);
    ASSERT_TRUE(Write("phy_rotation", RValue(90.0), box));
    EXPECT_NEAR(box->physicsBody->body->GetAngle(), PHYSICS_PI / 2, 1e-6f) << "degrees without the sign change";
    ASSERT_TRUE(Write("phy_speed_x", RValue(2.0), box));
    // 2 pixels a step * 0.1 * 60 steps a second = 12 m/s.
    EXPECT_NEAR(box->physicsBody->body->GetLinearVelocity().x, 2.0f * SCALE * 60, 1e-5f);
    ASSERT_TRUE(Write("phy_fixed_rotation", RValue(1.0), box));
    EXPECT_EQ(Number("phy_fixed_rotation", box), 1.0);

    // Made static by hand, since the fixture's box is dynamic and the change of type happens only
    // for a static body.
    box->physicsBody->body->SetType(b2_staticBody);
    ASSERT_TRUE(Write("phy_linear_velocity_x", RValue(0.0), box));
    EXPECT_EQ(box->physicsBody->body->GetType(), b2_staticBody) << "no speed: it stays static";
    ASSERT_TRUE(Write("phy_linear_velocity_x", RValue(10.0), box));
    EXPECT_EQ(Number("phy_kinematic", box), 1.0);

    // The library asserts on these.
    EXPECT_FALSE(Write("phy_position_y", RValue(std::nan("")), box));
    // Finite, so it passes the first check and is stopped by the one for damping.
    EXPECT_FALSE(Write("phy_linear_damping", RValue(-1.0), box));
    // One report for each refused write, in order, and none from the accepted writes before them.
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"phy_position_y: a value that is not a finite number is refused",
            "phy_linear_damping: a damping below 0 is refused"}));
}

}  // namespace
}  // namespace builtin_test
