#pragma once
// What the debugger link keeps between packets: its flags, the message log, the output text and the
// frame samples that the IDE collects. The link's server fills it; the query handlers read it and
// write it into their replies. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
