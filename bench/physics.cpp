// The physics world's step. Goals: with 1,000 boxes falling onto and resting on a ground, the world's
// update (paths, previous positions, instances following their bodies, the contacts becoming collision
// events) costs at most 10 % over stepping the same scene on the library directly, and at most 20 %
// with 4,000 and 8,000 boxes (the argument: the boxes); 10,000 soft-body particles step in at most 4 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "Files/Instance/Instance.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsObject.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"

namespace {

constexpr int COLUMNS = 50;
constexpr float SCALE = 0.1f;
// Frames run before measuring: the boxes have landed and rest in stacks.
constexpr int SETTLING_FRAMES = 120;

// The ground and the boxes, by the metre, in creation order.
template <typename AddBody>
void BuildScene(int boxes, AddBody add)
{
    add(b2_staticBody, 50.0f, 60.0f, 60.0f, 1.0f);
    for (int box = 0; box < boxes; ++box)
        add(b2_dynamicBody, 1.0f + 2.0f * static_cast<float>(box % COLUMNS),
            58.0f - 1.2f * static_cast<float>(box / COLUMNS), 0.4f, 0.4f);
}

void BM_LibraryDirectly(benchmark::State& state)
{
    b2World world(b2Vec2(0.0f, 10.0f));
    // Awake: resting bodies would sleep, and a sleeping world costs the library next to nothing.
    world.SetAllowSleeping(false);
    BuildScene(static_cast<int>(state.range(0)), [&](b2BodyType type, float x, float y, float halfWidth, float halfHeight) {
        b2BodyDef body;
        body.type = type;
        body.position.Set(x, y);
        b2PolygonShape box;
        box.SetAsBox(halfWidth, halfHeight);
        world.CreateBody(&body)->CreateFixture(&box, type == b2_dynamicBody ? 1.0f : 0.0f);
    });
    for (int frame = 0; frame < SETTLING_FRAMES; ++frame)
        world.Step(1.0f / 60.0f, 10, 10);
    for (auto _ : state)
        world.Step(1.0f / 60.0f, 10, 10);
}
BENCHMARK(BM_LibraryDirectly)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_WorldUpdate(benchmark::State& state)
{
    auto room = std::make_unique<CRoom>();
    Run_SetCurrentRoom(room.get());
    room->physicsWorld = new CPhysicsWorld(SCALE, 60);
    CPhysicsWorld& world = *room->physicsWorld;
    world.world.SetAllowSleeping(false);
    BuildScene(static_cast<int>(state.range(0)), [&](b2BodyType type, float x, float y, float halfWidth, float halfHeight) {
        CPhysicsFixture* fixture = PhysicsFixture_Create();
        fixture->SetBoxShape(halfWidth, halfHeight);
        fixture->definition.density = type == b2_dynamicBody ? 1.0f : 0.0f;
        CInstance* instance = room->CreateInstanceAtDepth(x / SCALE, y / SCALE, 0.0f, -1);
        world.BindFixture(fixture, instance, 0, 0, false);
        // Objects without collision events collide with nothing; these collide as the library's do.
        b2Fixture* made = instance->physicsBody->body->GetFixtureList();
        made->SetFilterData(b2Filter{});
    });
    for (int frame = 0; frame < SETTLING_FRAMES; ++frame)
        PhysicsWorldUpdate(60, false);
    for (auto _ : state)
        PhysicsWorldUpdate(60, false);
    Run_SetCurrentRoom(nullptr);
    room.reset();
    PhysicsFixtureMap_Clear();
}
BENCHMARK(BM_WorldUpdate)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_TenThousandParticles(benchmark::State& state)
{
    b2World world(b2Vec2(0.0f, 10.0f));
    b2BodyDef groundBody;
    groundBody.position.Set(0.0f, 20.0f);
    b2PolygonShape ground;
    ground.SetAsBox(40.0f, 1.0f);
    world.CreateBody(&groundBody)->CreateFixture(&ground, 0.0f);
    ParticleSystem particles(&world);
    particles.radius = 0.1f;
    b2PolygonShape block;
    block.SetAsBox(15.0f, 3.75f);
    ParticleGroupDefinition definition;
    definition.shape = &block;
    definition.position.Set(0.0f, 14.0f);
    particles.CreateGroup(definition);
    state.counters["particles"] = static_cast<double>(particles.Count());
    for (int frame = 0; frame < 60; ++frame)
        particles.Step(1.0f / 60.0f, world.GetGravity());
    for (auto _ : state)
        particles.Step(1.0f / 60.0f, world.GetGravity());
}
BENCHMARK(BM_TenThousandParticles)->Unit(benchmark::kMillisecond);

}  // namespace
