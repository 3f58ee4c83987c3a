#pragma once
// The profiler: where each frame's time goes, as a tree of call paths (the same code unit reached
// from two places is two nodes). Measured code pushes a sample on entry and pops it on exit only
// while g_ProfilerActive is set, so profiling that is off costs one test per site.
//
// A timed push or pop is a boundary that reads the tick clock once: the ticks since the last boundary
// belong to the innermost timed sample's node (the timing node), less the cost of that reading (the
// profiler's own time). Node times are the totals of their subtrees, settled from these shares at
// each frame's end; children have larger indexes than their parents, so one backward pass settles the
// tree. A node remembers the child it last found, so a loop that calls one built-in finds its node
// without a walk.
//
// Code units and markers are timed at every push. A built-in call is over in less time than a clock
// reading takes, so built-ins are counted at every call but timed at about one call in
// BUILTIN_SAMPLE_PERIOD, picked at random so that no loop's rhythm hides a built-in: an untimed call
// reads no clock, its time stays with its caller's node, and what code it runs still nests under it.
// A built-in's own time is its timed calls' own time scaled to all its calls; its caller's time is
// measured, so the scaling never counts a tick twice.
//
// Sample kinds: 0 a built-in function (its registry index), 1 a code unit (its code index), 6 an
// engine marker (PROFILER_MARKER_NAMES). A node key is kind << 28 | id; blocks for the debugger
// write it as kind * 100000 + id.
//
// Main thread only; the debugger link writes the enabled and suspended flags.

#include <cstdint>
#include <string>
#include <vector>

class DebugReply;

constexpr int PROFILE_BUILTIN = 0;
constexpr int PROFILE_CODE = 1;
constexpr int PROFILE_MARKER = 6;

enum ProfilerMarker : int {
    PROFILE_HANDLE_COLLISION = 0,
    PROFILE_HANDLE_STEP = 4,
    PROFILE_PHYSICS_WORLD_UPDATE = 6,
    PROFILE_HANDLE_ALARM = 8,
    PROFILE_DRAW_ROOM = 12,
    PROFILE_ROOM_SPEED_SYNC = 20,
    PROFILE_DO_A_STEP = 21,
};
constexpr int PROFILER_MARKER_COUNT = 27;
extern const char* const PROFILER_MARKER_NAMES[PROFILER_MARKER_COUNT];

constexpr uint32_t BUILTIN_SAMPLE_PERIOD = 64;

struct ProfileNode {
    uint32_t key = 0;
    uint64_t calls = 0;
    uint64_t timedCalls = 0;
    uint64_t time = 0;  // microseconds of the subtree, the profiler's own time excluded; settled
    int32_t firstChild = -1;
    int32_t nextSibling = -1;
    int32_t frameTime = 0;  // microseconds since the per-frame history last read it; settled
    int32_t lastFound = -1;    // the child the last lookup found
    int64_t ownTicks = 0;       // ticks with this node as the timing node
    int64_t subtreeTicks = 0;   // ownTicks of the subtree, as last settled
    int64_t reportedTicks = 0;  // subtreeTicks with the untimed calls' own time estimated
    int64_t historyTicks = 0;   // reportedTicks when the history last read the node
};

struct ProfileSample {
    int32_t node;
    int32_t timingBelow;  // the timing node while this sample was not open
    bool timed;
};

struct Profiler {
    int64_t overhead = 0;  // ticks of the profiler's own readings this frame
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
    int64_t lastBoundary = 0;  // ticks
    uint64_t frameTotal = 0;
    uint64_t wallTotal = 0;
    int64_t stepStart = 0;  // ticks
    uint64_t stepTotal = 0;
    uint64_t lastStep = 0;
    int32_t currentNode = 0;
    int32_t timingNode = 0;
    uint32_t untimedBuiltins = 0;  // built-in calls left before the next timed one
    uint32_t sampleSeed = 0x9E3779B9u;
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

// ---- Push and pop: the inline fast path ----

// The child lookup's walk and append, when the remembered child is not the one.
int32_t Profiler_FindOrAddChild(uint32_t key);

// The slow paths: a timed push (the clock read, a built-in's next untimed run drawn) and a timed pop.
void Profiler_PushTimed(int kind, int id);
int Profiler_PopTimed();

// The child of the current node with the key (the remembered one when it is), opened as a sample.
[[gnu::always_inline]] inline int32_t Profiler_Open(uint32_t key, bool timed)
{
    const int32_t remembered = g_Profiler.nodes[g_Profiler.currentNode].lastFound;
    const int32_t node = remembered >= 0 && g_Profiler.nodes[remembered].key == key ? remembered
                                                                                   : Profiler_FindOrAddChild(key);
    g_Profiler.samples.push_back({node, g_Profiler.timingNode, timed});
    g_Profiler.currentNode = node;
    return node;
}

// The fast path of a built-in call between two timed ones: no clock, a counter.
[[gnu::always_inline]] inline void Profiler_Push(int kind, int id)
{
    if (kind == PROFILE_BUILTIN && g_Profiler.untimedBuiltins > 0) {
        --g_Profiler.untimedBuiltins;
        Profiler_Open(Profiler_Key(kind, id), false);
        return;
    }
    Profiler_PushTimed(kind, id);
}

[[gnu::always_inline]] inline int Profiler_Pop()
{
    // A pop without its push (profiling switched on between the two) has nothing to close.
    if (g_Profiler.samples.empty())
        return g_Profiler.currentNode;
    // Field by field, as the push wrote them: a wider load of a just-written entry would wait for it.
    const ProfileSample& sample = g_Profiler.samples.back();
    if (sample.timed)
        return Profiler_PopTimed();
    ++g_Profiler.nodes[sample.node].calls;
    g_Profiler.samples.pop_back();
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
