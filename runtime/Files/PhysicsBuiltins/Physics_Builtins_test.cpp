// The physics built-ins as scripts reach them: registered with their argument counts, their errors when
// the world, the body, the instance, the fixture or the joint is missing, and the script units.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Collision/Collision.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsObject.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/PhysicsBuiltins/Physics_Builtins.h"

namespace {
using namespace world_test;
using builtin_calls::Call;

BuiltinFunction Builtin(const char* name)
{
    // Searches the families' own tables, so the tests can call a built-in without registering it
    // first.
    for (auto family : {Physics_WorldBuiltins(), Physics_FixtureBuiltins(), Physics_BodyBuiltins(),
             Physics_JointBuiltins(), Physics_ParticleBuiltins()}) {
        for (const PhysicsBuiltin& builtin : family) {
            if (std::strcmp(builtin.name, name) == 0)
                return builtin.function;
        }
    }
    ADD_FAILURE() << name << " is not a physics built-in";
    // A misspelt name is recorded as a failure, and the empty function lets the test carry on
    // instead of calling through null.
    return [](RValue&, CInstance*, CInstance*, int, RValue*) {};
}

RValue Script(const char* name, std::vector<RValue> args = {}, CInstance* self = nullptr)
{
    // Without a self the built-in runs with no calling instance, which is how the missing-body
    // error is provoked below.
    return Call(Builtin(name), std::move(args), self);
}

std::vector<RValue> Numbers(std::initializer_list<double> values)
{
    // Relies on RValue being constructible from a double, so each number becomes a real argument.
    return std::vector<RValue>(values.begin(), values.end());
}

class PhysicsBuiltinsTest : public WorldTest {
protected:
    void TearDown() override
    {
        // The helper below leaves its fixture templates behind, so they are cleared here before
        // the next test.
        PhysicsFixtureMap_Clear();
        WorldTest::TearDown();
    }

    // An instance of the object with a box of that half size, dynamic unless of no density, in a world
    // of ten pixels to a metre.
    CInstance* BoxInstance(float x, float y, int32_t object = 0, double halfSize = 5, double density = 1)
    {
        // Needs a world first, because the shape's size is converted with the world's scale. With
        // the defaults the box is 10 pixels wide, which at 0.1 is 1 m, and at density 1 weighs 1
        // kg.
        const double fixture = Script("physics_fixture_create").val;
        Script("physics_fixture_set_box_shape", Numbers({fixture, halfSize, halfSize}));
        Script("physics_fixture_set_density", Numbers({fixture, density}));
        CInstance* instance = Create(object, x, y);
        // The bind answers with the new fixture's id on the body; 0 shows it is the first one.
        EXPECT_EQ(
            Script("physics_fixture_bind", Numbers({fixture, static_cast<double>(instance->id)}), instance).val, 0.0);
        return instance;
    }
};

TEST_F(PhysicsBuiltinsTest, EveryBuiltinIsRegisteredWithItsArgumentCount)
{
    const std::map<std::string, int> expected = {{"physics_world_create", 1}, {"physics_world_gravity", 2},
        {"physics_world_update_speed", 1}, {"physics_world_update_iterations", 1}, {"physics_world_draw_debug", 1},
        {"physics_pause_enable", 1}, {"physics_draw_debug", 0}, {"physics_fixture_create", 0},
        {"physics_fixture_delete", 1}, {"physics_fixture_set_circle_shape", 2}, {"physics_fixture_set_box_shape", 3},
        {"physics_fixture_set_edge_shape", 5}, {"physics_fixture_set_polygon_shape", 1},
        {"physics_fixture_set_chain_shape", 2}, {"physics_fixture_add_point", 3}, {"physics_fixture_set_density", 2},
        {"physics_fixture_set_restitution", 2}, {"physics_fixture_set_friction", 2},
        {"physics_fixture_set_collision_group", 2}, {"physics_fixture_set_sensor", 2},
        {"physics_fixture_set_linear_damping", 2}, {"physics_fixture_set_angular_damping", 2},
        {"physics_fixture_set_awake", 2}, {"physics_fixture_set_kinematic", 1}, {"physics_fixture_bind", 2},
        {"physics_fixture_bind_ext", 4}, {"physics_apply_force", 4}, {"physics_apply_impulse", 4},
        {"physics_apply_local_force", 4}, {"physics_apply_local_impulse", 4}, {"physics_apply_angular_impulse", 1},
        {"physics_apply_torque", 1}, {"physics_mass_properties", 4}, {"physics_get_density", 1},
        {"physics_get_friction", 1}, {"physics_get_restitution", 1}, {"physics_set_density", 2},
        {"physics_set_friction", 2}, {"physics_set_restitution", 2}, {"physics_remove_fixture", 2},
        {"physics_test_overlap", 4}, {"physics_joint_distance_create", 7}, {"physics_joint_rope_create", 8},
        {"physics_joint_revolute_create", 11}, {"physics_joint_prismatic_create", 13},
        {"physics_joint_pulley_create", 12}, {"physics_joint_wheel_create", 12}, {"physics_joint_weld_create", 8},
        {"physics_joint_friction_create", 7}, {"physics_joint_gear_create", 5}, {"physics_joint_enable_motor", 2},
        {"physics_joint_get_value", 2}, {"physics_joint_set_value", 3}, {"physics_joint_delete", 1},
        {"physics_particle_create", 8}, {"physics_particle_delete", 1}, {"physics_particle_delete_region_circle", 3},
        {"physics_particle_delete_region_box", 4}, {"physics_particle_delete_region_poly", 1},
        {"physics_particle_set_flags", 2}, {"physics_particle_set_category_flags", 2}, {"physics_particle_draw", 4},
        {"physics_particle_draw_ext", 9}, {"physics_particle_count", 0}, {"physics_particle_get_data", 2},
        {"physics_particle_get_data_particle", 3}, {"physics_particle_group_begin", 12},
        {"physics_particle_group_circle", 2}, {"physics_particle_group_box", 3}, {"physics_particle_group_polygon", 1},
        {"physics_particle_group_add_point", 3}, {"physics_particle_group_end", 0}, {"physics_particle_group_join", 2},
        {"physics_particle_group_delete", 1}, {"physics_particle_group_count", 1},
        {"physics_particle_group_get_data", 3}, {"physics_particle_group_get_mass", 1},
        {"physics_particle_group_get_inertia", 1}, {"physics_particle_group_get_centre_x", 1},
        {"physics_particle_group_get_centre_y", 1}, {"physics_particle_group_get_vel_x", 1},
        {"physics_particle_group_get_vel_y", 1}, {"physics_particle_group_get_ang_vel", 1},
        {"physics_particle_group_get_x", 1}, {"physics_particle_group_get_y", 1},
        {"physics_particle_group_get_angle", 1}, {"physics_particle_set_group_flags", 2},
        {"physics_particle_get_group_flags", 1}, {"physics_particle_get_max_count", 0},
        {"physics_particle_get_radius", 0}, {"physics_particle_get_density", 0}, {"physics_particle_get_damping", 0},
        {"physics_particle_get_gravity_scale", 0}, {"physics_particle_set_max_count", 1},
        {"physics_particle_set_radius", 1}, {"physics_particle_set_density", 1}, {"physics_particle_set_damping", 1},
        {"physics_particle_set_gravity_scale", 1}};
    // The registry is emptied first so that what it holds afterwards came from the physics
    // families alone.
    Function_FreeAll();
    Physics_InitFunctions();
    std::map<std::string, int> registered;
    for (int index = 0; index < Function_Count(); ++index) {
        const char* name = nullptr;
        int count = 0;
        ASSERT_TRUE(Function_GetInfo(index, &name, nullptr, &count));
        registered[name] = count;
    }
    Function_FreeAll();
    // Comparing whole maps catches a missing name, an unexpected name and a wrong argument count
    // at once.
    EXPECT_EQ(registered, expected);
}

TEST_F(PhysicsBuiltinsTest, WithoutARoomOrAWorldEachFamilyReportsWhatIsMissing)
{
    // One call made without a world, and the exact text it must report.
    struct Case {
        const char* name;
        std::vector<RValue> args;
        const char* error;
    };
    const std::string noWorld = PHYSICS_NO_WORLD;
    // The ids of -5 belong to no fixture or joint. The force is called without an instance and
    // reports the body although the world is missing too, which pins the order of the checks. The
    // expected texts are matched whole, including prefixes that differ from the built-in's name,
    // as for the particle radius.
    const Case cases[] = {
        {"physics_world_gravity", Numbers({0, 10}), PHYSICS_NO_WORLD},
        {"physics_pause_enable", Numbers({1}),
            "physics_pause_enable() The current room does not have a physics world representation"},
        {"physics_fixture_set_box_shape", Numbers({-5, 1, 1}), PHYSICS_NO_FIXTURE},
        {"physics_fixture_bind", Numbers({-5, -1}), PHYSICS_NO_FIXTURE},
        {"physics_apply_force", Numbers({0, 0, 1, 1}), PHYSICS_NO_BODY},
        {"physics_joint_get_value", Numbers({-5, 0}), PHYSICS_NO_JOINT},
        {"physics_joint_delete", Numbers({-5}), PHYSICS_NO_WORLD},
        {"physics_particle_count", {},
            "physics_particle_count() The current room does not have a physics world "
            "representation"},
        {"physics_particle_get_radius", {},
            "physics_particle_radius() The current room does not have a physics "
            "world representation"},
        {"physics_particle_draw", Numbers({0, 0, 0, 0}),
            "physics_particles_draw() The current room does not have "
            "a physics world representation"},
        {"physics_particle_set_flags", Numbers({0, 0}), PHYSICS_NO_WORLD},
    };
    for (const Case& missing : cases) {
        // Cleared for each case, so the comparison also proves that exactly one error was raised.
        Reports().clear();
        Script(missing.name, missing.args);
        EXPECT_EQ(Reports(), std::vector<std::string>{missing.error}) << missing.name;
    }
    Reports().clear();
    // Creating a fixture template works without a world; it is giving it a size that does not.
    const double fixture = Script("physics_fixture_create").val;
    Script("physics_fixture_set_circle_shape", Numbers({fixture, 4}));
    EXPECT_EQ(Reports(), std::vector<std::string>{PHYSICS_NO_WORLD}) << "the radius needs the world's scale";
    Reports().clear();
    // The fixture exists this time, so the check of the fixture passes and the missing world is
    // what gets reported.
    Script("physics_fixture_bind", Numbers({fixture, -3}));
    EXPECT_EQ(Reports(), std::vector<std::string>{PHYSICS_BIND_WITHOUT_WORLD});
    Reports().clear();
    Run_SetCurrentRoom(nullptr);
    Script("physics_world_create", Numbers({0.1}));
    EXPECT_EQ(Reports(), std::vector<std::string>{PHYSICS_NO_ROOM});
    // Puts back the room taken away above, leaving the test's surroundings as they were.
    Run_SetCurrentRoom(m_room);
}

TEST_F(PhysicsBuiltinsTest, AWorldMadeByAScriptStepsItsBodiesInPixels)
{
    ASSERT_TRUE(LoadObjects({Object("box")}));
    Script("physics_world_create", Numbers({0.1}));
    ASSERT_NE(m_room->physicsWorld, nullptr);
    // Kept to show below that a second create returns to this same world instead of replacing it.
    CPhysicsWorld* world = m_room->physicsWorld;
    Script("physics_world_create", Numbers({0.2}));
    EXPECT_EQ(m_room->physicsWorld, world) << "a second create only changes the scale";
    EXPECT_EQ(world->scale, 0.2f);
    // A scale of 0 is refused with a report, and the 0.2 set before it stays in force.
    Script("physics_world_create", Numbers({0}));
    EXPECT_EQ(Reports(), std::vector<std::string>{"physics_world_create: the scale must be a number above 0"});
    EXPECT_EQ(world->scale, 0.2f);
    Reports().clear();
    // Back to 10 pixels to a metre, which the 1 kg box and the overlap distances below depend on.
    Script("physics_world_create", Numbers({0.1}));
    CInstance* box = BoxInstance(50, 40);
    // Applied at the box's centre, so the impulse of 3 turns into speed alone, 3 / 1 kg = 3 m/s,
    // and no spin.
    Script("physics_apply_impulse", Numbers({50, 40, 3, 0}), box);
    EXPECT_NEAR(box->physicsBody->body->GetLinearVelocity().x, 3.0f, 1e-4f) << "1 kg, the impulse unscaled";
    // Target -1 is the caller itself: tried at 55 its box spans 50 to 60 and meets the real one
    // spanning 45 to 55; tried at 500 it is far clear.
    EXPECT_EQ(Script("physics_test_overlap", Numbers({55, 40, 0, -1}), box).val, 1.0);
    EXPECT_EQ(Script("physics_test_overlap", Numbers({500, 40, 0, -1}), box).val, 0.0);
    EXPECT_NEAR(Script("physics_get_density", Numbers({0}), box).val, 1.0, 1e-6);
    // An id the body has no fixture for reads as 0 and raises no error, as the empty reports at
    // the end confirm.
    EXPECT_EQ(Script("physics_get_density", Numbers({7}), box).val, 0.0);
    // A negative friction is accepted without a report and ends up as 0.
    Script("physics_set_friction", Numbers({0, -1}), box);
    EXPECT_EQ(Script("physics_get_friction", Numbers({0}), box).val, 0.0);
    EXPECT_TRUE(Reports().empty());
}

// The CPU time the calling thread has spent, in seconds, which a loaded machine does not stretch.
double ThreadSeconds()
{
    timespec now{};
    // The clock of this thread alone, so time spent waiting for a processor is not counted.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Counts the library's steps: a box resting on the ground is solved once in each.
struct StepCounter : b2ContactListener {
    // The library calls this while a touching contact is updated, before solving it, so with one
    // such contact the calls equal the steps.
    void PreSolve(b2Contact*, const b2Manifold*) override { ++steps; }
    int64_t steps = 0;
};

TEST_F(PhysicsBuiltinsTest, AnyUpdateSpeedAScriptSetsEndsTheFrameInBoundedSteps)
{
    constexpr uint32_t COLLISION = 4;
    constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    constexpr double INFINITE = std::numeric_limits<double>::infinity();
    // Object 0 collides with itself; object 1 with nothing.
    ASSERT_TRUE(LoadObjects({Object("box", -1, {{COLLISION, 0, 0}}), Object("free")}));
    CreateColPairs();
    Script("physics_world_create", Numbers({0.1}));
    // Density 0 makes this one static, so it serves as the ground.
    BoxInstance(100, 200, 0, 100, 0);
    b2Body* resting = BoxInstance(100, 185)->physicsBody->body;
    // Of the object that collides with nothing, so gravity alone changes its velocity and shows
    // how much time a frame advanced.
    b2Body* falling = BoxInstance(0, 0, 1)->physicsBody->body;
    // The contact of a sleeping body is no longer updated, and the counter would then stop while
    // the world still stepped.
    resting->SetSleepingAllowed(false);
    StepCounter counter;
    b2World& library = m_room->physicsWorld->world;
    // Takes the place of the world's own listener; the counter is a local, so it has to be
    // unhooked before the test ends.
    library.SetContactListener(&counter);
    // The update speed given to the script function, and the steps that one frame at 60 frames a
    // second must take.
    struct Case {
        const char* name;
        double speed;
        int64_t steps;
    };
    // The built-in reads a speed past any 64-bit integer, or not a number, as 0: nothing steps.
    const Case cases[]
        = {{"2013265920", 2013265920, PHYSICS_STEPS_PER_FRAME_LIMIT}, {"1e9", 1e9, PHYSICS_STEPS_PER_FRAME_LIMIT},
            {"just past the limit", 6001, PHYSICS_STEPS_PER_FRAME_LIMIT}, {"one and a half steps", 90, 2},
            {"1e30", 1e30, 0}, {"inf", INFINITE, 0}, {"NaN", NOT_A_NUMBER, 0}, {"negative", -120, 0}, {"0", 0, 0}};
    // At 60 frames a second a speed of 90 asks for 1.5 steps and takes 2, while 6001 asks for just
    // over 100 and is held at the limit.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Script("physics_world_update_speed", Numbers({test.speed}));
        // Starts from rest, so the velocity after the update is this frame's gain alone and not
        // the sum of earlier cases.
        falling->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        counter.steps = 0;
        // One frame at 60 frames a second, not paused; the number of steps follows from the update
        // speed just set.
        PhysicsWorldUpdate(60, false);
        EXPECT_EQ(counter.steps, test.steps);
        // However many steps it takes, a frame that steps advances by 1/60 s under gravity 10.
        EXPECT_NEAR(falling->GetLinearVelocity().y, test.steps > 0 ? 10.0f / 60.0f : 0.0f, 1e-4f);
    }
    // Nor does the iteration count of each step keep the frame from ending: 2^31 solves of the resting
    // box's contact take the thread minutes of its own time.
    Script("physics_world_update_speed", Numbers({60}));
    // The largest 32-bit signed integer, passed as the iteration count of a step.
    Script("physics_world_update_iterations", Numbers({2147483647}));
    counter.steps = 0;
    // Measured in the thread's own time, so a busy machine cannot fail the test.
    const double start = ThreadSeconds();
    PhysicsWorldUpdate(60, false);
    EXPECT_LT(ThreadSeconds() - start, 5.0);
    // At an update speed of 60 a frame is exactly one step, so the time measured is that of a
    // single solve.
    EXPECT_EQ(counter.steps, 1);
    // The world outlives this function and would otherwise keep a pointer to the counter on the
    // stack.
    library.SetContactListener(&m_room->physicsWorld->listener);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PhysicsBuiltinsTest, JointCreatorsFindTheirInstancesFirst)
{
    ASSERT_TRUE(LoadObjects({Object("box")}));
    Script("physics_world_create", Numbers({0.1}));
    CInstance* a = BoxInstance(50, 40);
    // An instance without a fixture bound, and so without a body.
    CInstance* bare = Create(0, 90, 40);
    // The first two arguments are the instances to join: -1 is the caller, and 100123 is an id
    // that no instance has.
    std::vector<RValue> args = Numbers({-1, 100123, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // A failed creation answers -1, and the report names the id that could not be found.
    EXPECT_EQ(Script("physics_joint_revolute_create", args, a).val, -1.0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Unable to find instance: 100123"});
    Reports().clear();
    // The second instance now exists but has no body, which is a different failure with its own
    // message.
    args[1] = RValue(static_cast<double>(bare->id));
    Script("physics_joint_revolute_create", args, a);
    EXPECT_EQ(Reports(),
        std::vector<std::string>{"physics_joint_revolute_create: An instance does not have an "
                                 "associated physics representation"});
    Reports().clear();
    CInstance* b = BoxInstance(90, 40);
    args[1] = RValue(static_cast<double>(b->id));
    // The anchor goes halfway between the boxes at 50 and 90.
    args[2] = RValue(70.0);
    args[3] = RValue(40.0);
    const double joint = Script("physics_joint_revolute_create", args, a).val;
    ASSERT_GT(joint, 0.0);
    // The library holds the anchor in metres; getting 70 back shows that it is converted to pixels
    // again on the way out.
    EXPECT_NEAR(Script("physics_joint_get_value", Numbers({joint, JOINT_ANCHOR_1_X})).val, 70.0, 1e-3);
    Script("physics_joint_delete", Numbers({joint}));
    // The id must stop working once its joint is deleted, and the report is the same as for an id
    // that never existed.
    Script("physics_joint_get_value", Numbers({joint, 0}));
    EXPECT_EQ(Reports(), std::vector<std::string>{PHYSICS_NO_JOINT});
}

TEST_F(PhysicsBuiltinsTest, ParticlesGoIntoABufferInPixelsAndTheirOwnColourLayout)
{
    Script("physics_world_create", Numbers({0.1}));
    // Colour 0xBBGGRR = 0x302010, alpha 1, category 5.
    for (double x : {10.0, 20.0, 30.0})
        Script("physics_particle_create", Numbers({0, x, 40, 0, 0, 0x302010, 1, 5}));
    ASSERT_EQ(Script("physics_particle_count").val, 3.0);
    // Starts at a single byte and can grow, so the built-in itself has to make room for what it
    // writes.
    const int id = Buffer_Create(1, buffer_grow, 1);
    IBuffer* buffer = Buffer_Get(id);
    // Flag 2 selects the position: three particles with two floats of 4 bytes each make the 24
    // bytes expected next.
    Script("physics_particle_get_data", Numbers({static_cast<double>(id), 2}));
    EXPECT_EQ(buffer->usedSize, 24);
    EXPECT_EQ(buffer->position, 0) << "the buffer reads from where writing began";
    float first[2];
    std::memcpy(first, buffer->data, sizeof first);
    EXPECT_NEAR(first[0], 10.0f, 1e-4f);
    EXPECT_NEAR(first[1], 40.0f, 1e-4f);
    // Writing from the start again replaces the positions, so the new fields are read from offset
    // 0 below.
    buffer->Seek(buffer_seek_start, 0);
    // Asks for one particle, index 1, with its colour (8) and category (16). They are written in
    // that order, 4 bytes each.
    Script("physics_particle_get_data_particle", Numbers({1, static_cast<double>(id), 8 | 16}));
    uint32_t colour = 0;
    int32_t category = 0;
    std::memcpy(&colour, buffer->data, 4);
    std::memcpy(&category, buffer->data + 4, 4);
    // The script's 0x302010 has red 0x10 lowest, then green 0x20 and blue 0x30; in the buffer red
    // and blue change places and the alpha of 1 becomes 0xFF on top.
    EXPECT_EQ(colour, 0xFF102030u) << "a << 24 | r << 16 | g << 8 | b";
    EXPECT_EQ(category, 5);
    // No buffer has this id, so the call must report it and write nothing.
    Script("physics_particle_get_data", Numbers({9999, 2}));
    EXPECT_EQ(Reports(), std::vector<std::string>{PHYSICS_NO_BUFFER});
    Buffer_Free(id);
}

TEST_F(PhysicsBuiltinsTest, ARigidGroupReportsThePlaceAndAngleItMovesTo)
{
    Script("physics_world_create", Numbers({0.1}));
    // The radius is in pixels and sets how densely the box below is filled, so it comes before the
    // group.
    Script("physics_particle_set_radius", Numbers({5}));
    // Rigid (group flag 2), at (100, 50), turning at 90 degrees a second with no gravity.
    Script("physics_world_gravity", Numbers({0, 0}));
    Script("physics_particle_group_begin", Numbers({0, 2, 100, 50, 0, 30, 0, 90, 0xFFFFFF, 1, 1, 0}));
    // Shapes are added between begin and end, and end gives the id that the queries take.
    Script("physics_particle_group_box", Numbers({20, 10}));
    const double group = Script("physics_particle_group_end").val;
    // Sixty frames of 1/60 s make one second.
    for (int frame = 0; frame < 60; ++frame)
        PhysicsWorldUpdate(60, false);
    // A second later: 30 pixels on, a quarter turn made.
    EXPECT_NEAR(Script("physics_particle_group_get_x", Numbers({group})).val, 130.0, 0.1);
    EXPECT_NEAR(Script("physics_particle_group_get_y", Numbers({group})).val, 50.0, 0.1);
    EXPECT_NEAR(Script("physics_particle_group_get_angle", Numbers({group})).val, 90.0, 0.5);
    // With no gravity and nothing to touch, the turning speed must still be what the group was
    // begun with.
    EXPECT_NEAR(Script("physics_particle_group_get_ang_vel", Numbers({group})).val, 90.0, 0.5);
}

TEST_F(PhysicsBuiltinsTest, AGroupFlungFasterThanAnyStepLeavesTheGroupItTouchesFinite)
{
    // Both speeds fit a float, whose largest value is about 3.4e38, but their squares do not, so
    // arithmetic on them can overflow to infinity.
    for (double speed : {3e38, 1e30}) {
        SCOPED_TRACE(speed);
        // On the second round the world already exists and only has its scale set again, so the
        // blocks of the second speed are new groups beside the earlier ones.
        Script("physics_world_create", Numbers({0.1}));
        Script("physics_particle_set_radius", Numbers({5}));
        // Two rigid spring-and-elastic blocks (flags 8 | 16, group flag 2) side by side, 5 pixels apart.
        const auto block = [](double x, double halfWidth, double xv) {
            // The speed is given for both axes, so the block is flung diagonally and its neighbour
            // starts at rest.
            Script("physics_particle_group_begin", Numbers({24, 2, x, 100, 0, xv, xv, 0, 0xFFFFFF, 1, 1, 0}));
            Script("physics_particle_group_box", Numbers({halfWidth, halfWidth}));
            return Script("physics_particle_group_end").val;
        };
        // This block reaches from 55 to 145 and the next from 150 to 210, which leaves the gap of
        // 5 pixels.
        block(100, 45, speed);
        const double healthy = block(180, 30, 0);
        // A radius of 5 gives a stride of 7.5, so -30 to 30 takes nine points on each axis, 9 * 9
        // = 81.
        ASSERT_EQ(Script("physics_particle_group_count", Numbers({healthy})).val, 81.0);
        for (int frame = 0; frame < 30; ++frame)
            PhysicsWorldUpdate(60, false);
        // The group at rest must lose no particle to its neighbour's overflow.
        EXPECT_EQ(Script("physics_particle_group_count", Numbers({healthy})).val, 81.0);
        // An infinite or undefined value in a single particle would spread into these sums and
        // averages over the group.
        for (const char* query : {"physics_particle_group_get_centre_x", "physics_particle_group_get_centre_y",
                 "physics_particle_group_get_vel_x", "physics_particle_group_get_vel_y",
                 "physics_particle_group_get_ang_vel"})
            EXPECT_TRUE(std::isfinite(Script(query, Numbers({healthy})).val)) << query;
        EXPECT_TRUE(Reports().empty());
    }
}

TEST_F(PhysicsBuiltinsTest, ParticleGroupsTakeTheFirstFreeSlotAndRegionsRemoveWhatTheyCover)
{
    Script("physics_world_create", Numbers({0.1}));
    Script("physics_particle_set_radius", Numbers({5}));
    // The groups made here are alike and lie on one another around (100, 100), which the region
    // test below counts on.
    auto makeGroup = [] {
        Script("physics_particle_group_begin", Numbers({0, 0, 100, 100, 0, 0, 0, 0, 0xFFFFFF, 1, 1, 0}));
        Script("physics_particle_group_box", Numbers({15, 15}));
        return Script("physics_particle_group_end").val;
    };
    // Ids are slot numbers, so five groups made in a row are 0 to 4.
    for (double slot : {0.0, 1.0, 2.0, 3.0, 4.0})
        EXPECT_EQ(makeGroup(), slot);
    // The table grows from n to (3n + 3) / 2 slots: 1, 3, 6.
    EXPECT_EQ(m_room->physicsWorld->GroupTableSize(), 6);
    // Radius 5 pixels: a stride of 7.5, so -15..15 takes five points on each axis.
    EXPECT_EQ(Script("physics_particle_group_count", Numbers({1})).val, 25.0);
    // Empties a slot in the middle: the next group must take 1 again although slot 5 has not been
    // used yet.
    Script("physics_particle_group_delete", Numbers({1}));
    EXPECT_EQ(Script("physics_particle_group_count", Numbers({1})).val, 0.0);
    EXPECT_EQ(makeGroup(), 1.0);
    // Moves the 25 particles of group 2 into group 0, which then holds 50 and leaves group 2
    // empty.
    Script("physics_particle_group_join", Numbers({0, 2}));
    EXPECT_EQ(Script("physics_particle_group_count", Numbers({0})).val, 50.0);
    EXPECT_EQ(Script("physics_particle_group_count", Numbers({2})).val, 0.0);
    // Five groups of 25 on one place: a circle of 8 pixels around the centre takes five of each.
    Script("physics_particle_delete_region_circle", Numbers({100, 100, 8}));
    // The points lie 7.5 apart, so a circle of 8 covers the centre and its four neighbours but not
    // the diagonals at about 10.6. That removes 5 * 5 of the 125 particles.
    EXPECT_EQ(Script("physics_particle_count").val, 100.0);
    // No group has been begun at this point, and the radius is negative; the calls must pass
    // without a report.
    Script("physics_particle_group_circle", Numbers({-20, 0}));
    Script("physics_particle_group_polygon", Numbers({0}));
    // Nine zigzag points, one more than the eight vertices a Box2D polygon takes by default, must
    // not raise an error either.
    for (int point = 0; point < 9; ++point)
        Script("physics_particle_group_add_point", Numbers({100.0 + point, point % 2 == 0 ? 90.0 : 110.0, 0}));
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
