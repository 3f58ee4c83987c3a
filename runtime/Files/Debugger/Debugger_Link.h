#pragma once
// The remote debugger link: an IDE connected over TCP pauses and resumes the game, steps through
// bytecode line by line, sets breakpoints with conditions, restarts the game, asks which instance
// lies under the mouse, quits, and queries the running state. The runtime is the server: a server in
// debugger mode (wzServer::StartDebugger, loopback only) accepts one IDE, runs the login handshake and
// hands every debugger packet to ProcessDebugPacket; replies go back on the same connection.
//
// Requests {u32 0xBE11C0DE, u32 44, u32 (not read), u32 command, payload}; replies {u32 0xBE11C0DE,
// u32 total length, u32 command, payload}. Besides the connection the link keeps a message log and
// an output text for the IDE and per-frame timing samples, and pings the IDE over UDP until it logs
// in when asked to (Debugger_Ping.h).
//
// Start-up creates no debugger server: Debug_StartServer is there for what activates the link (the
// tests). Main thread only, except for the link's own thread, which serves the server alone while a
// modal dialog blocks the main thread (Debug_StartThread to Debug_StopThread).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class wzSocket;
class DebugReply;

constexpr int DEBUG_LOG_LIMIT = 4096;
constexpr int DEBUG_LOG_TEXT = 512;
constexpr size_t DEBUG_OUTPUT_SIZE = 32768;
constexpr int DEBUG_FRAME_SAMPLES = 128;

struct DebugLogEntry {
    int kind;
    std::string text;
};

struct DebugLinkState {
    bool connected = false;
    bool paused = false;
    bool quitRequested = false;
    bool restartPending = false;  // the IDE asked for a restart that no room change has applied yet
    bool breakpointsSuspended = false;
    bool breakpointsReceived = false;
    bool waitForDebugger = false;
    bool frameSync = true;
    int32_t pickedInstance = -1;
    bool leftButtonDown = false;
    std::vector<float> frameSamples;  // game data of the current generation
    float sampleSum = 0.0f;           // older game data
    int32_t sampleCount = 0;
    std::vector<DebugLogEntry> log;
    bool logOverflow = false;
    std::string output;
    std::string lastError;  // a runtime error that waits in the debugger
};

extern DebugLinkState g_DebugLink;

// ---- The server ----
// Listens on 127.0.0.1:port (0: any free port); the port, or -1 when the server cannot start.
int Debug_StartServer(int port);
void Debug_StopServer();
bool Debug_HasServer();
bool Debug_IsConnected();
// Accepts, receives and answers once; nothing without a server.
void Debug_ServeOnce();
// Around a modal dialog while an IDE is connected: profiling is suspended and the link's thread
// serves the server every 16 ms until it is stopped.
void Debug_StartThread();
void Debug_StopThread();

// ---- Frame and interpreter hooks ----
// Last in every frame: serves the link once (a test when there is no server).
void Debug_Poll();
// The interpreter stopped at a breakpoint: serves the link until the IDE resumes; true when it asked
// for a step.
bool Debug_WaitWhilePaused();
// A room change applied: breakpoints suspended by a restart take effect again, and a restart the
// IDE asked for is no longer pending.
void Debug_RearmAfterRestart();
// The IDE asked for a restart that has not ended the game yet: game_end waits for it.
bool Debug_RestartPending();
// The restart ended the old game: the new one may end itself.
void Debug_RestartTaken();
// A runtime error with a debugger connected: it waits as the last error text until the IDE resumes;
// false (nothing done) without a debugger.
bool Debug_HoldError(const char* text);
// Waits, polling, until the IDE resumed and sent its breakpoints, when the game starts waiting for it.
void Debug_WaitForDebugger();

// ---- The connection ----
void ProcessDebugPacket(wzSocket* connection, const uint8_t* packet, size_t length);
void Debug_SetConnected(bool on);
void Debug_SetPaused(bool on);
void Debug_ResetBreakpoints();
// Sends the reply (its header written by Debug_BeginReply) on the connection.
void Debug_BeginReply(DebugReply& reply, uint32_t command);
void Debug_SendReply(wzSocket* connection, DebugReply& reply);

// ---- The log and the output text ----
void Debug_AddLogMessage(int kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A note of the game's course (kind 1 dialogs and errors, 2 room switches, restarts, saves and loads,
// 4 surfaces and textures): logged only for game data of the current generation that allows
// debugging aids (its quiet byte 0).
void Debug_AddGameNote(int kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Debug_AppendOutput(const char* text);
// The frame-status and snapshot replies take them (and empty them).
void Debug_WriteLog(DebugReply& out);
void Debug_WriteOutput(DebugReply& out);
void Debug_WriteFrameSamples(DebugReply& out, bool version2);
// Forgets everything of the link (between tests and games).
void Debug_Reset();

// The game data is of the current generation (the log, the samples and conditions depend on it).
bool Debug_Version2();
