// The main-loop pass and the frame: the wait, then the step, present and room change under the
// frame lock.

#include <algorithm>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/Exception.h"
#include "Files/Debug/Console.h"
#include "Files/Debugger/Debugger_Link.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Input/Input_VirtualKeys.h"
#include "Files/Profiler/Profiler.h"
#include "Files/Profiler/Profiler_Dump.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_FrameReport.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Step.h"
#include "Files/Sound/Audio_System.h"
#include "Files/Window/Run_Window.h"
#include "Host/Thread.h"
#include "Host/Timing.h"

namespace {

constexpr int64_t ONE_SECOND = 1'000'000;

// Holds the frame lock for the locked part of the frame; any way out releases it.
class FrameLock {
public:
    FrameLock() : m_held(g_pBufferMutex != nullptr && g_pBufferMutex->Lock()) { }
    ~FrameLock() { BufferMutex_Release(m_held); }
    FrameLock(const FrameLock&) = delete;
    FrameLock& operator=(const FrameLock&) = delete;

private:
    bool m_held;
};

void CountFrameInSecond()
{
    FrameTiming& timing = g_FrameTiming;
    timing.frameStart = Timing_Time();
    timing.secondStart = std::min(timing.secondStart, timing.frameStart);
    if (timing.frameStart / ONE_SECOND > timing.secondStart / ONE_SECOND) {
        timing.framesPerSecond = timing.framesThisSecond;
        timing.secondStart = timing.frameStart;
        timing.framesThisSecond = 0;
    }
    ++timing.framesThisSecond;
}

// A window size change settles over a few frames: the size is applied again while the counter is
// above 1, and the change is done when it reaches 1.
void SettleWindowSize()
{
    int& counter = Window_State().settleCounter;
    if (counter > 1) {
        GR_Window_Apply_Size();
        --counter;
    } else if (counter == 1) {
        GR_D3D_ApplyDisplayChange();
        counter = 0;
    }
}

// The locked part of the frame; false when the game ended in it.
bool RunLockedFrame()
{
    FrameLock lock;
    if (!g_FrameTiming.waitingForDebugger) {
        Audio_Tick();
        SettleWindowSize();
        Start_Frame();
        if (g_ProfilerActive)
            Profiler_BeginStep();
        DoAStep();
        if (g_ProfilerActive)
            Profiler_EndStep();
        IO_DrawVirtualKeys();
        // A frame whose draw events are off, or that leads into another room, is paced but not shown.
        End_Frame(Draw_State().drawEvent && !Run_RoomChangePending());
        if (Run_ApplyRoomChange())
            return false;
    }
    return true;
}

int FrameSpeedResult()
{
    if (GameData_State().currentGeneration)
        return static_cast<int>(GameClock_GetFPS(&g_GameClock));
    return g_RunRoom != nullptr ? std::max(g_RunRoom->speed, 1) : 60;
}

// The quit that the message pump took ends the run; closing the window also names its game-end code.
void TakeWindowQuit()
{
    WindowQuit& quit = Window_Quit();
    if (!quit.taken || g_Runner.quit)
        return;
    g_Runner.running = false;
    g_Runner.quit = true;
    if (quit.gameEndCode >= 0)
        OutputConsole->Output("###game_end###%d\n", quit.gameEndCode);
}

}  // namespace

void BufferMutex_Release(bool held)
{
    if (held)
        g_pBufferMutex->Unlock();
}

int Run_Frame()
{
    try {
        Profiler_BeginFrame();
        const int speed = Run_FrameWait();
        TakeWindowQuit();
        if (!g_Runner.running)
            return speed;
        CountFrameInSecond();
        if (RunLockedFrame()) {
            ++g_FrameTiming.totalFrames;
            FrameReport_AfterFrame(g_FrameTiming.totalFrames);
        }
        Runner_StartDeferredDevices();
        if (Profiler_EndFrame())
            Profiler_Dump();
        Debug_Poll();
        return FrameSpeedResult();
    } catch (const WZKRLException& exception) {
        Exception_HandleUnhandled(exception.value);
    }
}

void Run_MainLoopPass()
{
    Run_Frame();
    if (Thread_IsMainThread()) {
        // The frame's wait pumped right before the frame, and the next wait takes what comes (a wait on
        // the window's messages wakes at the first); a frame that did not wait (the debugger link holds
        // the game, or the run waits for no frame) takes them here.
        if (!g_FrameTiming.pumped)
            ProcessMessages();
        TakeWindowQuit();
    }
}
