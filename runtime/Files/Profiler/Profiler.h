#pragma once
// The profiler: where each frame's time goes, as a tree of call paths (the same code unit reached
// from two places is two nodes). Measured code pushes a sample on entry and pops it on exit only
// while g_ProfilerActive is set, so profiling that is off costs one test per site.
//
// Every push and pop reads the tick clock. The profiler's own time is taken off what it measures:
// each push adds its own running time (from its first clock reading to its last) to the frame's
// overhead, and every elapsed time is a clock difference less the overhead added meanwhile. A pop
// adds nothing to the overhead: its own time belongs to the sample around it. A node's time is its
// whole subtree's; a node remembers the child it last found, so a loop that calls one built-in
// finds its node without a walk.
//
// Sample kinds: 0 a built-in function (its registry index), 1 a code unit (its code index), 6 an
// engine marker (PROFILER_MARKER_NAMES). A node key is kind << 28 | id; blocks for the debugger
// write it as kind * 100000 + id.
//
// Main thread only; the debugger link writes the enabled and suspended flags.

#include <cstdint>
#include <string>
#include <vector>

#include "Host/TickClock.h"

class DebugReply;

constexpr int PROFILE_BUILTIN = 0;
constexpr int PROFILE_CODE = 1;
constexpr int PROFILE_MARKER = 6;

// The markers that have a caller; the others of PROFILER_MARKER_NAMES are named in reports only.
enum ProfilerMarker : int {
    PROFILE_HANDLE_COLLISION = 0,
    PROFILE_COLLISION_INSTANCE = 1,
    PROFILE_COMPUTE_BOUNDING_BOX = 2,
    PROFILE_PRECISE_COLLISION = 3,
    PROFILE_HANDLE_STEP = 4,
    PROFILE_HANDLE_INSTANCE_MOVEMENT = 5,
    PROFILE_PHYSICS_WORLD_UPDATE = 6,
    PROFILE_UPDATE_ACTIVE_LISTS = 7,
    PROFILE_HANDLE_ALARM = 8,
    PROFILE_HANDLE_MOUSE = 9,
    PROFILE_HANDLE_OTHER = 10,
    PROFILE_PARTICLE_SYSTEM_UPDATE_ALL = 11,
    PROFILE_DRAW_ROOM = 12,
    PROFILE_DRAW_THE_ROOM = 13,
    PROFILE_SPRITE_DRAW = 15,
    PROFILE_SPRITE_DRAW_SIMPLE = 16,
    PROFILE_ROOM_SPEED_SYNC = 20,
    PROFILE_DO_A_STEP = 21,
    PROFILE_START_FRAME = 25,
    PROFILE_END_FRAME = 26,
};
constexpr int PROFILER_MARKER_COUNT = 27;
extern const char* const PROFILER_MARKER_NAMES[PROFILER_MARKER_COUNT];

struct ProfileNode {
    uint32_t key = 0;
    uint64_t calls = 0;
    uint64_t time = 0;  // microseconds, the profiler's own time excluded; settled at each frame's end
    int32_t firstChild = -1;
    int32_t nextSibling = -1;
    int32_t frameTime = 0;  // microseconds since the per-frame history last read it; settled
    int32_t lastFound = -1;  // the child the last lookup found
    int64_t ticks = 0;       // the measured total
    int64_t frameTicks = 0;  // measured since the per-frame history last read the node
};

struct ProfileSample {
    int32_t node;
    int64_t start;  // ticks at the push less the overhead at that moment
};

struct Profiler {
    int64_t overhead = 0;  // ticks of the profiler's own pushes this frame
    std::vector<ProfileSample> samples;  // innermost last
    std::vector<ProfileNode> nodes;
    bool initialised = false;
    bool enabled = false;
    bool suspended = false;
    bool frameOpen = false;
    bool historyMode = false;
    bool dumpMode = false;
    std::string dumpFile;
    int64_t lastDump = 0;
    int32_t dumpInterval = 0;
    int32_t frames = 0;
    int64_t frameStart = 0;  // ticks
    uint64_t frameTotal = 0;
    uint64_t wallTotal = 0;
    int64_t stepStart = 0;  // ticks
    uint64_t stepTotal = 0;
    uint64_t lastStep = 0;
    int32_t currentNode = 0;
    std::vector<int32_t> history;
};

extern Profiler g_Profiler;
extern bool g_ProfilerActive;
// The overhead of the finished frame, which the main loop takes off its frame-time bookkeeping.
extern uint64_t g_ProfilerPreviousOverhead;

inline uint32_t Profiler_Key(int kind, int id) { return static_cast<uint32_t>(kind) << 28 | (static_cast<uint32_t>(id) & 0x0FFFFFFFu); }
inline uint32_t Profiler_KeyCode(uint32_t key) { return (key >> 28) * 100000u + (key & 0x0FFFFFFFu); }

// dumpFile: the resolved report file of "-profiledump", or null; the dump mode profiles from the
// first frame on.
void Profiler_Init(const char* dumpFile, int intervalSeconds, bool version2);
void Profiler_Free();
void Profiler_BeginFrame();
// Answers true when the periodic dump is due (the caller writes it).
bool Profiler_EndFrame();
void Profiler_BeginStep();
void Profiler_EndStep();
void Profiler_SetEnabled(bool on);
void Profiler_SetSuspended(bool on);
// The debugger's profile block of the period since the last one; starts a new period.
void Profiler_WriteFrameData(DebugReply& out);

// ---- Push and pop ----

// The child lookup's walk and append, when the remembered child is not the one.
int32_t Profiler_FindOrAddChild(uint32_t key);

[[gnu::always_inline]] inline void Profiler_Push(int kind, int id)
{
    const int64_t start = TickClock_Now();
    const uint32_t key = Profiler_Key(kind, id);
    const int32_t remembered = g_Profiler.nodes[g_Profiler.currentNode].lastFound;
    const int32_t node = remembered >= 0 && g_Profiler.nodes[remembered].key == key ? remembered
                                                                                   : Profiler_FindOrAddChild(key);
    g_Profiler.currentNode = node;
    g_Profiler.samples.push_back({node, start - g_Profiler.overhead});
    g_Profiler.overhead += TickClock_Now() - start;
}

[[gnu::always_inline]] inline int Profiler_Pop()
{
    const int64_t now = TickClock_Now();
    // A pop without its push (profiling switched on between the two) has nothing to close.
    if (g_Profiler.samples.empty())
        return g_Profiler.currentNode;
    const ProfileSample sample = g_Profiler.samples.back();
    g_Profiler.samples.pop_back();
    ProfileNode& node = g_Profiler.nodes[sample.node];
    const int64_t elapsed = now - g_Profiler.overhead - sample.start;
    ++node.calls;
    node.ticks += elapsed;
    node.frameTicks += elapsed;
    g_Profiler.currentNode = g_Profiler.samples.empty() ? 0 : g_Profiler.samples.back().node;
    return g_Profiler.currentNode;
}

// Pushes on construction and pops on every way out, when profiling was active at the push.
class ProfilerScope {
public:
    [[gnu::always_inline]] ProfilerScope(int kind, int id) : m_pushed(g_ProfilerActive)
    {
        if (m_pushed)
            Profiler_Push(kind, id);
    }
    [[gnu::always_inline]] ~ProfilerScope()
    {
        if (m_pushed)
            Profiler_Pop();
    }
    ProfilerScope(const ProfilerScope&) = delete;
    ProfilerScope& operator=(const ProfilerScope&) = delete;

private:
    bool m_pushed;
};
