// The input side of a frame: the frame state rebuilt (IO_Update), then the keyboard and mouse event
// passes, with 5,000 instances listening for the mouse entering and leaving them. Goal: 0.5 ms a
// frame and no allocation in it ("allocations" counter, per frame).

#include <benchmark/benchmark.h>

#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Input/Input_Events.h"
#include "Files/Input/Input_State.h"
#include "Files/Instance/Instance_WorldBuilder_test.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Events.h"
#include "Files/Run/Step.h"
#include "Files/Services/Services.h"
#include "Files/Window/Run_Window.h"
#include "Files/Window/Run_WindowInput.h"
#include "Host/Thread.h"
#include "platform/null/null_window_system.h"

namespace {

constexpr uint32_t EVENT_TYPE_MOUSE = 6;
constexpr int SQUARE = 16;
constexpr int COLUMNS = 100;

// Every instance is a square of SQUARE pixels from its position.
bool UnderSquare(CInstance* instance, float x, float y, bool)
{
    return x >= instance->x && x < instance->x + SQUARE && y >= instance->y && y < instance->y + SQUARE;
}

// A shown window on the null window system and a room of instances in a grid, each listening for
// the mouse entering (10) and leaving (11) it.
class MouseWorld : world_test::WorldBuilder {
public:
    explicit MouseWorld(int count)
    {
        MemoryManager_Init();
        Thread_MarkMainThread();
        BeginWorld();
        g_Step = StepState{};
        g_EventPassCounter = 0;
        Services_Clear();
        Window_ResetState();
        Options_Reset();
        GameData_State().currentGeneration = false;
        DS_InitLock();
        Window_SetSystem(&m_system);
        GameData_State().windowFlags = 2;
        m_ready = Window_Create(320, 240)
            && LoadObjects({world_test::Object("hover", -1, {{EVENT_TYPE_MOUSE, 10, 0}, {EVENT_TYPE_MOUSE, 11, 0}})});
        if (!m_ready)
            return;
        Window_Handle()->Show();
        ObjectLists_Build();
        IO_Init();
        IO_Update();
        world_test::HandlerAt(0) = [this](CInstance*, CInstance*) { ++m_events; };
        g_EngineFrameServices.collisionPoint = UnderSquare;
        for (int index = 0; index < count; ++index)
            Create(0, static_cast<float>(index % COLUMNS * SQUARE), static_cast<float>(index / COLUMNS * SQUARE));
        // The first frame finds every instance outside and raises its leave event: not a steady frame.
        IO_Update();
        HandleMouse();
        m_events = 0;
    }

    ~MouseWorld()
    {
        IO_Shutdown();
        Window_Destroy();
        Window_ResetState();
        Window_SetSystem(nullptr);
        Services_Clear();
        EndWorld();
    }

    bool Ready() const { return m_ready; }
    int64_t Events() const { return m_events; }

private:
    platform::NullWindowSystem m_system;
    bool m_ready = false;
    int64_t m_events = 0;
};

void BM_InputFrameWithMouseEnterLeave(benchmark::State& state)
{
    MouseWorld world(static_cast<int>(state.range(0)));
    if (!world.Ready()) {
        state.SkipWithError("the world could not be built");
        return;
    }
    int64_t frames = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        // The mouse steps between two neighbouring squares: one instance is entered, one left.
        WindowInput_RecordMouseMove(SQUARE / 2 + (frames & 1) * SQUARE, SQUARE / 2);
        const int64_t before = MemoryManager_AllocationCount();
        IO_Update();
        HandleKeyboard();
        HandleMouse();
        allocations += MemoryManager_AllocationCount() - before;
        ++frames;
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["events"] = benchmark::Counter(static_cast<double>(world.Events()) / static_cast<double>(frames));
}
BENCHMARK(BM_InputFrameWithMouseEnterLeave)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
