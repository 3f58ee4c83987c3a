// The link's server, its frame poll and the commands that steer the game.

#include "Files/Debugger/Debugger_Link.h"

#include <memory>

#include "Files/Debug/Console.h"
#include "Files/Debugger/Debugger_Wire.h"
#include "Files/Profiler/Profiler.h"
#include "Files/Debugger/Debugger_Queries.h"
#include "Files/Debugger/Debugger_Description.h"
#include "Files/Debugger/Debugger_Eval.h"
#include "Files/Debugger/Debugger_Ping.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Input/Input_State.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Networking/wzServer.h"
#include "Files/Networking/wzSocket.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Run/Run_Main.h"
#include "Files/Script/Code.h"
#include "Files/Script/Script.h"
#include "Files/Services/CodeServices.h"
#include "Files/Services/DebuggerServices.h"
#include "Files/VM/VM_Debug.h"
#include "Files/VM/VM_Exec.h"
#include "Host/Timing.h"

namespace {

constexpr int MOUSE_LEFT = 1;
// While paused the link waits this long for the IDE between two services.
constexpr int64_t PAUSED_WAIT = 1000;

enum DebugCommand : uint32_t {
    COMMAND_PAUSE = 3,
    COMMAND_RESUME = 4,
    COMMAND_STEP = 6,
    COMMAND_BREAKPOINTS = 9,
    COMMAND_RESTART = 14,
    COMMAND_PICKED = 15,
    COMMAND_QUIT = 20,
};

std::unique_ptr<wzServer> s_server;

void OnConnected()
{
    Debug_DestroyPingSocket();
    Debug_SetConnected(true);
}

void OnDisconnected()
{
    Debug_ResetBreakpoints();
    Debug_SetPaused(false);
    Debug_SetConnected(false);
}

const DebuggerServerHooks HOOKS = {OnConnected, OnDisconnected, ProcessDebugPacket};

// The interpreter reads every word (so patched breakpoints and steps are seen) only while something
// asks for it; otherwise a connected link leaves bytecode at full speed.
void UpdateInterpreterMode()
{
    bool anyBreakpoint = false;
    for (int i = 0; i < VM_BREAKPOINT_COUNT && !anyBreakpoint; ++i)
        anyBreakpoint = VM_BreakpointEntry(i).address != VM_BreakpointFree();
    g_VMDebuggerConnected = g_DebugLink.connected
        && (anyBreakpoint || g_VMDebug.stepMode != VM_STEP_NONE || g_VMDebug.breakRequested);
}

void ArmBreakpoints()
{
    if (!g_DebugLink.breakpointsSuspended)
        VM_PatchBreakpoints();
    UpdateInterpreterMode();
}

void ClearStep()
{
    g_VMDebug.stepDebugId = -1;
    g_VMDebug.stepLine = -1;
}

void Resume()
{
    Profiler_SetSuspended(false);
    g_DebugLink.paused = false;
    ClearStep();
    g_FrameTiming.waitingForDebugger = false;
    // The IDE had the focus while the game was paused: the game is what the user looks at again.
    if (!Window_GetFullscreen())
        Window_BringToFront();
}

void Pause()
{
    Profiler_SetSuspended(true);
    g_DebugLink.paused = true;
    ClearStep();
    g_FrameTiming.waitingForDebugger = true;
}

void PickInstance()
{
    const bool down = IO_MouseButtonDown(MOUSE_LEFT, 0);
    if (down == g_DebugLink.leftButtonDown)
        return;
    g_DebugLink.leftButtonDown = down;
    if (!down || g_RunRoom == nullptr)
        return;
    int x = 0;
    int y = 0;
    Views_WindowToRoom(IO_DeviceMouseX(0), IO_DeviceMouseY(0), x, y);
    g_DebugLink.pickedInstance = -1;
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr; instance = instance->roomNext) {
        if (instance->IsLive()
            && Instance_CollisionPoint(instance, static_cast<float>(x), static_cast<float>(y), true)) {
            g_DebugLink.pickedInstance = instance->id;
            return;
        }
    }
}

// The step origin: where the interpreter is now.
void StartStep(int32_t kind)
{
    const VMExec* run = g_VMCurrentRun;
    if (run != nullptr && run->code != nullptr && run->ordinal > 0) {
        g_VMDebug.stepDebugId = g_DebuggerServices.debugId(run->code);
        g_VMDebug.stepLine = g_DebuggerServices.lineForOffset(run->code, VM_Executing(run));
        g_VMDebug.stepDepth = VM_TotalDepth();
    } else {
        ClearStep();
        g_VMDebug.stepDepth = 0;
    }
    g_DebugLink.paused = false;
    g_FrameTiming.waitingForDebugger = false;
    g_VMDebug.stepMode = kind;
}

VMBuffer* BufferHolding(CCode* code, uint64_t address, int32_t* offset)
{
    VMBuffer* buffer = code != nullptr ? code->vmBuffer : nullptr;
    if (buffer == nullptr)
        return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(buffer->block);
    if (address < start || address >= start + static_cast<uint64_t>(buffer->size))
        return nullptr;
    *offset = static_cast<int32_t>(address - start);
    return buffer;
}

// The bytecode that holds the address, of a listed code unit or a script's, and the offset in it.
VMBuffer* BufferAt(uint64_t address, int32_t* offset)
{
    for (CCode* code = g_pFirstCode; code != nullptr; code = code->next) {
        if (VMBuffer* buffer = BufferHolding(code, address, offset); buffer != nullptr)
            return buffer;
    }
    for (int i = 0; i < g_ScriptEntries.count; ++i) {
        CScript* script = g_ScriptEntries.entries[i];
        if (VMBuffer* buffer = BufferHolding(script != nullptr ? script->code : nullptr, address, offset); buffer != nullptr)
            return buffer;
    }
    return nullptr;
}

bool HasBreakpoint(uint64_t address)
{
    for (int i = 0; i < VM_BREAKPOINT_COUNT; ++i) {
        if (reinterpret_cast<uintptr_t>(VM_BreakpointEntry(i).address) == address)
            return true;
    }
    return false;
}

// {u32 count; per entry: u64 address, u32 set flag, and with current game data u32 condition size
// and the condition's bytes}. Addresses that lie in no code unit's bytecode are ignored, so the IDE
// can only ever patch instruction words.
void ReceiveBreakpoints(DebugRequest& request)
{
    g_DebugLink.breakpointsReceived = true;
    const uint32_t count = request.U32();
    for (uint32_t i = 0; i < count && !request.Failed(); ++i) {
        const uint64_t address = request.U64();
        const uint32_t set = request.U32();
        uint32_t size = 0;
        const uint8_t* condition = nullptr;
        if (Debug_Version2()) {
            size = request.U32();
            condition = request.Bytes(size);
        }
        if (request.Failed())
            break;
        if (set == 0) {
            VM_ClearBreakpoint(reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(address)));
            continue;
        }
        int32_t offset = 0;
        VMBuffer* buffer = BufferAt(address, &offset);
        if (buffer != nullptr && !HasBreakpoint(address))
            VM_SetBreakpoint(buffer, offset, condition, static_cast<int32_t>(size));
    }
    // Breakpoints the table took were patched at once: a suspension keeps them out of the code.
    if (g_DebugLink.breakpointsSuspended)
        VM_UnpatchBreakpoints();
    UpdateInterpreterMode();
}

}  // namespace

// ---- The server ----

int Debug_StartServer(int port)
{
    auto server = std::make_unique<wzServer>(false);
    if (server->StartDebugger(port, &HOOKS) != 0)
        return -1;
    s_server = std::move(server);
    return s_server->listening->port;
}

void Debug_StopServer()
{
    if (s_server == nullptr)
        return;
    s_server.reset();
    if (g_DebugLink.connected)
        OnDisconnected();
}

bool Debug_HasServer() { return s_server != nullptr; }

bool Debug_IsConnected() { return g_DebugLink.connected; }

void Debug_ServeOnce()
{
    if (s_server != nullptr)
        s_server->Process();
}

// ---- Frame and interpreter hooks ----

void Debug_Poll()
{
    if (s_server == nullptr)
        return;
    g_VMDebug.lastPollTime = Timing_Time();
    VM_UnpatchBreakpoints();
    Debug_ServeOnce();
    ArmBreakpoints();
    if (g_DebugLink.waitForDebugger && !g_DebugLink.paused)
        g_DebugLink.waitForDebugger = false;
    Debug_PingWhenDue(g_VMDebug.lastPollTime);
    if (g_DebugLink.paused)
        PickInstance();
    if (!g_DebugLink.paused) {
        const float rate = DebugOverlay_MeasuredFps();
        if (Debug_Version2()) {
            if (g_DebugLink.frameSamples.size() < DEBUG_FRAME_SAMPLES)
                g_DebugLink.frameSamples.push_back(rate);
        } else {
            g_DebugLink.sampleSum += rate;
            ++g_DebugLink.sampleCount;
        }
    }
    if (!g_DebugLink.connected && g_DebugLink.quitRequested) {
        OutputConsole->Output("Killing debug server\n");
        g_DebugLink.quitRequested = false;
        s_server.reset();
    }
}

bool Debug_WaitWhilePaused()
{
    Profiler_SetSuspended(true);
    g_DebugLink.paused = true;
    while (g_DebugLink.paused && !g_Runner.quit && s_server != nullptr) {
        PickInstance();
        g_VMDebug.lastPollTime = Timing_Time();
        g_CodeServices.processMessages();
        Debug_ServeOnce();
        if (g_VMDebug.stepMode >= 0) {
            UpdateInterpreterMode();
            return true;
        }
        if (g_DebugLink.paused)
            Timing_Sleep(PAUSED_WAIT, false);
    }
    UpdateInterpreterMode();
    return false;
}

void Debug_RearmAfterRestart()
{
    Debug_RestartTaken();
    if (s_server == nullptr || !g_DebugLink.breakpointsSuspended)
        return;
    g_DebugLink.breakpointsSuspended = false;
    ArmBreakpoints();
}

bool Debug_RestartPending() { return g_DebugLink.restartPending; }

void Debug_RestartTaken() { g_DebugLink.restartPending = false; }

bool Debug_HoldError(const char* text)
{
    if (!g_DebugLink.connected)
        return false;
    g_DebugLink.lastError = text;
    g_VMDebug.stepMode = VM_STEP_NONE;
    Debug_WaitWhilePaused();
    g_DebugLink.lastError.clear();
    return true;
}

void Debug_WaitForDebugger()
{
    if (!g_DebugLink.waitForDebugger)
        return;
    OutputConsole->Output("Waiting for debugger to connect...\n");
    while ((g_DebugLink.waitForDebugger || !g_DebugLink.breakpointsReceived) && s_server != nullptr && !g_Runner.quit) {
        Debug_Poll();
        Timing_Sleep(PAUSED_WAIT, false);
    }
}

// ---- The connection ----

void ProcessDebugPacket(wzSocket* connection, const uint8_t* packet, size_t length)
{
    DebugRequest request(packet, length);
    request.Skip(12);
    const uint32_t command = request.U32();
    if (request.Failed())
        return;
    if (Debug_IsQuery(command)) {
        Debug_AnswerRequest(command, connection, request);
        return;
    }
    switch (command) {
    case DEBUG_COMMAND_DESCRIPTION:
        Debug_SendGameDescription(connection);
        break;
    case DEBUG_COMMAND_DEBUG_INFO:
        Debug_SendDebugInformation(connection);
        break;
    case COMMAND_PAUSE:
        Pause();
        break;
    case COMMAND_RESUME:
        Resume();
        break;
    case COMMAND_STEP:
        StartStep(request.S32());
        break;
    case COMMAND_BREAKPOINTS:
        ReceiveBreakpoints(request);
        break;
    case COMMAND_RESTART:
        g_DebugLink.breakpointsSuspended = true;
        VM_UnpatchBreakpoints();
        g_RoomChangeCode = ROOM_CHANGE_RESTART;
        g_DebugLink.restartPending = true;
        Debug_AddGameNote(2, "Game restarted");
        if (g_DebugLink.paused)
            Resume();
        break;
    case COMMAND_PICKED: {
        DebugReply reply;
        Debug_BeginReply(reply, COMMAND_PICKED);
        reply.U32(static_cast<uint32_t>(g_DebugLink.pickedInstance));
        Debug_SendReply(connection, reply);
        break;
    }
    case COMMAND_QUIT:
        g_DebugLink.quitRequested = true;
        OutputConsole->Output("Got Debugger quit command\n");
        break;
    default:
        DebugConsole->Output("ProcessDebugPacket called with unknown command %d\n", static_cast<int>(command));
        break;
    }
}

void Debug_SetConnected(bool on)
{
    g_DebugLink.connected = on;
    if (on) {
        OutputConsole->Output("Debugger connected\n");
    } else {
        OutputConsole->Output("Debugger disconnected\n");
        g_DebugLink.frameSync = true;
        g_FrameTiming.frameWait = true;
        Profiler_SetEnabled(false);
    }
    UpdateInterpreterMode();
}

void Debug_SetPaused(bool on)
{
    if (on)
        Pause();
    else
        Resume();
}

void Debug_ResetBreakpoints()
{
    VM_UnpatchBreakpoints();
    for (int i = 0; i < VM_BREAKPOINT_COUNT; ++i) {
        if (const VMBreakpoint& entry = VM_BreakpointEntry(i); entry.address != VM_BreakpointFree())
            VM_ClearBreakpoint(entry.address);
    }
    g_VMDebug.stepMode = VM_STEP_NONE;
    UpdateInterpreterMode();
}

void Debug_Reset()
{
    Debug_StopThread();
    Debug_StopServer();
    Debug_DestroyPingSocket();
    Debug_FreeEvalInstance();
    Debug_ResetBreakpoints();
    g_DebugLink = DebugLinkState{};
    ClearStep();
    g_FrameTiming.waitingForDebugger = false;
}
