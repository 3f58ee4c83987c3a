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

#include "Files/Debugger/Debugger_LinkState.h"
#include "Files/Debugger/Debugger_Reply.h"

class wzSocket;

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

// Forgets everything of the link (between tests and games).
void Debug_Reset();
