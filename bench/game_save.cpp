// Saving and loading a room of 10,000 instances with 10 variables each (goal: 20 ms each), and the
// time-line pass over 10,000 instances playing a time line with no moment due (goal: 0.3 ms).

#include <benchmark/benchmark.h>

#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/GameSave/GameSave.h"
#include "Files/Instance/Instance_WorldBuilder_test.h"
#include "Files/Run/Run_Events.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/Services.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/VariableNames/VariableNames.h"
#include "Host/Thread.h"

namespace {

constexpr int VARIABLES = 10;

// One live room, current, with the instances; each with VARIABLES numbers and a time line at step 0
// of a time line whose only moment lies far ahead.
class SavedWorld : world_test::WorldBuilder {
public:
    // The rooms, services, name tables and buffers used here are process-wide, and the library may
    // run a benchmark function more than once, so each world is built from scratch and torn down
    // again. Two worlds must not be alive at once.
    explicit SavedWorld(int count)
    {
        MemoryManager_Init();
        Thread_MarkMainThread();
        BeginWorld();
        Services_Clear();
        AnimationServices_Install();
        m_ready = LoadObjects({world_test::Object("thing")});
        if (!m_ready)
            return;
        int slots[VARIABLES];
        // The names v0 to v9 are turned into slots once, so that the instance loop below writes by
        // slot without building or looking up a name.
        for (int k = 0; k < VARIABLES; ++k)
            slots[k] = Variable_FindOrAddSlot(nullptr, ("v" + std::to_string(k)).c_str());
        TimeLine_Init();
        m_timeLine = TimeLine_Add();
        // At speed 1 from step 0, with one step a pass, a million passes come before this moment.
        // At the goal of 0.3 ms a pass that is 300 seconds.
        TimeLine_Get(m_timeLine)->InsertScriptMoment(1000000, 0);
        std::vector<std::unique_ptr<CRoom>> rooms(1);
        rooms[0] = std::make_unique<CRoom>();
        // The room has to be handed over before the loop, which creates its instances through
        // g_RunRoom.
        Run_ReplaceLiveRooms(std::move(rooms), 0);
        for (int index = 0; index < count; ++index) {
            CInstance* instance = g_RunRoom->CreateInstance(static_cast<float>(index), 0, 0);
            for (int k = 0; k < VARIABLES; ++k)
                *instance->OwnVariable(slots[k]) = static_cast<double>(k);
            instance->Path().timeline_index = m_timeLine;
            instance->Path().timeline_speed = 1;
            instance->flags |= INSTANCE_FLAG_TIMELINE_RUNNING;
        }
        m_buffer = Buffer_Create(0x20000, buffer_grow, 1);
    }

    // This also runs after the constructor's early return, when there is no time line, room or
    // buffer of this world's.
    ~SavedWorld()
    {
        Run_FreeRooms();
        Buffer_FreeAll();
        TimeLine_Init();
        Variable_FreeNameTables();
        Services_Clear();
        EndWorld();
    }

    // When false, Buffer() is still -1, so callers ask this first.
    bool Ready() const { return m_ready; }
    int32_t Buffer() const { return m_buffer; }

private:
    bool m_ready = false;
    int32_t m_timeLine = -1;
    int32_t m_buffer = -1;
};

void BM_GameSave(benchmark::State& state)
{
    SavedWorld world(static_cast<int>(state.range(0)));
    if (!world.Ready()) {
        state.SkipWithError("the world could not be built");
        return;
    }
    for (auto _ : state) {
        // Without the rewind each save would be written after the last one, and the buffer would
        // grow with the iteration count.
        Buffer_Get(world.Buffer())->Seek(buffer_seek_start, 0);
        Game_SaveToBuffer(world.Buffer());
    }
}
BENCHMARK(BM_GameSave)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_GameLoad(benchmark::State& state)
{
    SavedWorld world(static_cast<int>(state.range(0)));
    // The one save is made outside the timed loop, and is not tried when the world failed.
    if (!world.Ready() || !Game_SaveToBuffer(world.Buffer())) {
        state.SkipWithError("the world could not be built");
        return;
    }
    for (auto _ : state) {
        Game_LoadFromBuffer(world.Buffer());
        // Loading from the buffer only queues the load; this call carries it out, so both belong
        // in the timed loop.
        if (!Game_ApplyQueuedLoad()) {
            state.SkipWithError("the save did not load");
            // SkipWithError does not leave the loop by itself.
            return;
        }
    }
}
BENCHMARK(BM_GameLoad)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TimeLinePassWithoutMomentsDue(benchmark::State& state)
{
    SavedWorld world(static_cast<int>(state.range(0)));
    if (!world.Ready()) {
        state.SkipWithError("the world could not be built");
        return;
    }
    for (auto _ : state)
        Run_TimeLines();
}
BENCHMARK(BM_TimeLinePassWithoutMomentsDue)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
