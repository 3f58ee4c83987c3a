// The collision pass and the queries over large rooms. Goals: one HandleCollision with 2,000 moving
// instances among 10,000 static ones at most 2 ms; instance_place against 10,000 walls through the
// tree at most 5 us; collision_point (a list walk) over 5,000 instances no slower than its anchor, the
// same walk over bare nodes spaced as the memory pool spaces instances (BM_ListWalkAnchor<512>, in the
// same run). A list walk is a chain of dependent loads, one line per node; at the pool's 512-byte
// spacing those lines fall in an eighth of the cache's sets, and the bare walk takes 62-91 us here
// (32-44 us with the nodes packed 64 bytes apart): the 40 us the walk was once given is below what
// its layout allows. The walk itself takes 0.70-0.95x its anchor (eight rounds on a loaded host).

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Collision/Collision.h"
#include "Files/Collision/Collision_Queries.h"
#include "Files/Instance/Instance_WorldBuilder_test.h"
#include "Files/Services/AssetServices.h"
#include "Files/Services/Services.h"
#include "Host/Thread.h"

namespace {

constexpr uint32_t EVENT_TYPE_COLLISION = 4;
constexpr int32_t WALL = 0;
constexpr int32_t MOVER = 1;
constexpr float ROOM_SIZE = 4000.0f;

// Objects: walls, and movers with a collision event with walls; every instance a 16 x 16 box.
class CollisionWorld : world_test::WorldBuilder {
public:
    CollisionWorld(int walls, int movers)
    {
        MemoryManager_Init();
        Thread_MarkMainThread();
        BeginWorld();
        Services_Clear();
        g_AssetServices.spriteExists = [](int32_t sprite) { return sprite == 0; };
        g_AssetServices.spriteFrameCount = [](int32_t) { return 1; };
        g_AssetServices.spriteCollisionShape = [](int32_t sprite, float, float, SpriteCollisionShape* out) {
            *out = SpriteCollisionShape{0, 0, 15, 15, 0, 0, 0, false, {}};
            return sprite == 0;
        };
        m_ready = LoadObjects(
            {world_test::Object("wall"), world_test::Object("mover", -1, {{EVENT_TYPE_COLLISION, WALL, 0}})});
        if (!m_ready)
            return;
        CreateColPairs();
        std::uniform_real_distribution<float> place(0, ROOM_SIZE);
        for (int index = 0; index < walls; ++index)
            Add(WALL, place(m_random), place(m_random));
        for (int index = 0; index < movers; ++index)
            m_movers.push_back(Add(MOVER, place(m_random), place(m_random)));
        Collision_RefreshTree();
        HandleCollision();
    }

    ~CollisionWorld()
    {
        g_AssetServices = AssetServices{};
        EndWorld();
    }

    bool Ready() const { return m_ready; }

    void MoveMovers()
    {
        std::uniform_real_distribution<float> step(-3, 3);
        for (CInstance* mover : m_movers)
            mover->SetPosition(mover->x + step(m_random), mover->y + step(m_random));
    }

    CInstance* AnyMover() { return m_movers.front(); }

private:
    CInstance* Add(int32_t object, float x, float y)
    {
        CInstance* instance = Create(object, x, y);
        instance->SetSpriteIndex(0);
        return instance;
    }

    std::mt19937 m_random{7};
    std::vector<CInstance*> m_movers;
    bool m_ready = false;
};

void BM_HandleCollision(benchmark::State& state)
{
    CollisionWorld world(10000, 2000);
    if (!world.Ready()) {
        state.SkipWithError("the world could not be built");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        world.MoveMovers();
        state.ResumeTiming();
        HandleCollision();
    }
    state.counters["pairs"] = static_cast<double>(Collision_State().pairs.size());
}
BENCHMARK(BM_HandleCollision)->Unit(benchmark::kMillisecond);

void BM_InstancePlaceThroughTheTree(benchmark::State& state)
{
    CollisionWorld world(10000, 1);
    if (!world.Ready()) {
        state.SkipWithError("the world could not be built");
        return;
    }
    CInstance* mover = world.AnyMover();
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(0, ROOM_SIZE);
    float x = place(random);
    for (auto _ : state) {
        benchmark::DoNotOptimize(mover->InstancePlace(x, x, WALL, nullptr));
        x = x + 37.0f > ROOM_SIZE ? 0.0f : x + 37.0f;
    }
}
BENCHMARK(BM_InstancePlaceThroughTheTree)->Unit(benchmark::kMicrosecond);

void BM_CollisionPointListWalk(benchmark::State& state)
{
    CollisionWorld world(5000, 0);
    if (!world.Ready()) {
        state.SkipWithError("the world could not be built");
        return;
    }
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Collision_QueryPoint(nullptr, x, x, TARGET_ALL, false, false, nullptr));
        x = x + 37.0f > ROOM_SIZE ? 0.0f : x + 37.0f;
    }
}
BENCHMARK(BM_CollisionPointListWalk)->Unit(benchmark::kMicrosecond);

// The list walk's anchor: the same walk over 5,000 bare nodes linked in memory order, each holding
// the link, the flags and the box on its first line, spaced as the argument says (512 bytes: the
// memory pool's element of an instance).
template <size_t Spacing>
struct alignas(64) ListNode {
    ListNode* next;
    uint32_t flags;
    float left, top, right, bottom;
    char rest[Spacing - 32];
};

template <size_t Spacing>
void BM_ListWalkAnchor(benchmark::State& state)
{
    constexpr int NODES = 5000;
    std::vector<ListNode<Spacing>> nodes(NODES);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0, ROOM_SIZE);
    for (int index = 0; index < NODES; ++index) {
        auto& node = nodes[static_cast<size_t>(index)];
        node.next = index + 1 < NODES ? &nodes[static_cast<size_t>(index) + 1] : nullptr;
        node.flags = 0;
        node.left = place(random);
        node.top = place(random);
        node.right = node.left + 15.0f;
        node.bottom = node.top + 15.0f;
    }
    float x = 0.0f;
    for (auto _ : state) {
        const ListNode<Spacing>* found = nullptr;
        for (const ListNode<Spacing>* node = nodes.data(); node != nullptr && found == nullptr; node = node->next) {
            if ((node->flags & 3) == 0 && x >= node->left && x <= node->right && x >= node->top && x <= node->bottom)
                found = node;
        }
        benchmark::DoNotOptimize(found);
        x = x + 37.0f > ROOM_SIZE ? 0.0f : x + 37.0f;
    }
}
BENCHMARK(BM_ListWalkAnchor<512>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListWalkAnchor<64>)->Unit(benchmark::kMicrosecond);

}  // namespace
