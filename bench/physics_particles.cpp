// The soft-body particle solver with its kinds. Goal: 10,404 particles in four blocks (water with static
// pressure and viscosity, powder, an elastic block and a rigid solid block) with a dynamic box on top,
// landed on a ground, step in at most 6 ms (measured: 3.6 ms). For scale, the same scene with no kind
// flags, which takes the solver's plain path (2.4 ms), and a bare loop doing the pressure step alone
// over the landed scene's touching pairs (0.2 ms): the neighbour search and the fixtures cost the most,
// the kinds about half as much again as the plain path.

#include <benchmark/benchmark.h>

#include <cmath>
#include <unordered_map>
#include <vector>

#include "Files/SoftBody/ParticleSystem.h"

namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr int SETTLING_STEPS = 60;

struct Scene {
    b2World world{b2Vec2(0.0f, 10.0f)};
    ParticleSystem particles{&world};

    // Four blocks of 51 x 51 particles side by side, and a box resting on them.
    explicit Scene(bool kinds)
    {
        b2BodyDef groundBody;
        groundBody.position.Set(0.0f, 20.0f);
        b2PolygonShape ground;
        ground.SetAsBox(40.0f, 1.0f);
        world.CreateBody(&groundBody)->CreateFixture(&ground, 0.0f);
        b2BodyDef boxBody;
        boxBody.type = b2_dynamicBody;
        boxBody.position.Set(0.0f, 10.0f);
        b2PolygonShape box;
        box.SetAsBox(1.0f, 1.0f);
        world.CreateBody(&boxBody)->CreateFixture(&box, 0.5f);
        particles.radius = 0.1f;
        const uint32_t flags[4]
            = {PARTICLE_FLAG_STATIC_PRESSURE | PARTICLE_FLAG_VISCOUS, PARTICLE_FLAG_POWDER, PARTICLE_FLAG_ELASTIC, 0};
        const uint32_t groupFlags[4] = {0, 0, 0, PARTICLE_GROUP_RIGID | PARTICLE_GROUP_SOLID};
        b2PolygonShape block;
        block.SetAsBox(3.75f, 3.75f);
        for (int index = 0; index < 4; ++index) {
            ParticleGroupDefinition definition;
            definition.shape = &block;
            definition.position.Set(-12.0f + 8.0f * static_cast<float>(index), 15.0f);
            definition.flags = kinds ? flags[index] : 0;
            definition.groupFlags = kinds ? groupFlags[index] : 0;
            particles.CreateGroup(definition);
        }
        for (int step = 0; step < SETTLING_STEPS; ++step)
            Step();
    }
    void Step()
    {
        world.Step(STEP, 8, 3);
        particles.Step(STEP, world.GetGravity());
    }
};

void StepScene(benchmark::State& state, bool kinds)
{
    Scene scene(kinds);
    state.counters["particles"] = static_cast<double>(scene.particles.Count());
    for (auto _ : state)
        scene.particles.Step(STEP, scene.world.GetGravity());
}

void BM_ParticlesWithKinds(benchmark::State& state) { StepScene(state, true); }
BENCHMARK(BM_ParticlesWithKinds)->Unit(benchmark::kMillisecond);

void BM_ParticlesWithoutKinds(benchmark::State& state) { StepScene(state, false); }
BENCHMARK(BM_ParticlesWithoutKinds)->Unit(benchmark::kMillisecond);

// The floor: over the landed scene's touching pairs, found once, each particle's crowding and the push
// of every pair, and nothing else.
void BM_PressureLoopAlone(benchmark::State& state)
{
    Scene scene(true);
    std::vector<b2Vec2> places = scene.particles.Positions(), velocities = scene.particles.Velocities();
    const float diameter = 2.0f * scene.particles.radius;
    struct Pair {
        int32_t a, b;
        float weight;
        b2Vec2 normal;
    };
    std::vector<Pair> pairs;
    std::unordered_map<int64_t, std::vector<int32_t>> cells;
    const auto cellOf = [&](b2Vec2 place, int dx, int dy) {
        return (static_cast<int64_t>(std::floor(place.x / diameter)) + dx) * 1000003
            + static_cast<int64_t>(std::floor(place.y / diameter)) + dy;
    };
    for (int32_t index = 0; index < static_cast<int32_t>(places.size()); ++index)
        cells[cellOf(places[index], 0, 0)].push_back(index);
    for (int32_t a = 0; a < static_cast<int32_t>(places.size()); ++a) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const auto found = cells.find(cellOf(places[a], dx, dy));
                for (int32_t b : found == cells.end() ? std::vector<int32_t>{} : found->second) {
                    const float distance = b2Distance(places[a], places[b]);
                    if (b > a && distance < diameter && distance > 0.0f)
                        pairs.push_back(
                            {a, b, 1.0f - distance / diameter, (1.0f / distance) * (places[b] - places[a])});
                }
            }
        }
    }
    std::vector<float> weights(places.size());
    const float pressureScale = scene.particles.pressureStrength * diameter / STEP;
    state.counters["pairs"] = static_cast<double>(pairs.size());
    for (auto _ : state) {
        std::fill(weights.begin(), weights.end(), 0.0f);
        for (const Pair& pair : pairs) {
            weights[pair.a] += pair.weight;
            weights[pair.b] += pair.weight;
        }
        for (const Pair& pair : pairs) {
            const float pressure
                = (std::max(0.0f, weights[pair.a] - 1.0f) + std::max(0.0f, weights[pair.b] - 1.0f)) * pressureScale;
            const b2Vec2 push = (pressure * pair.weight) * pair.normal;
            velocities[pair.a] -= push;
            velocities[pair.b] += push;
        }
        benchmark::DoNotOptimize(velocities.data());
    }
}
BENCHMARK(BM_PressureLoopAlone)->Unit(benchmark::kMillisecond);

}  // namespace
