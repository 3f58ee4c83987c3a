#pragma once
// The profiler: where each frame's time goes, as a tree of call paths (the same code unit reached
// from two places is two nodes). Measured code pushes a sample on entry and pops it on exit only
// while g_ProfilerActive is set, so profiling that is off costs one test per site. The profiler's own
// running time is measured and taken out of every elapsed time.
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

struct ProfileNode {
    uint32_t key = 0;
    uint64_t calls = 0;
    uint64_t time = 0;  // microseconds, the profiler's own time excluded
    int32_t firstChild = -1;
    int32_t nextSibling = -1;
    int32_t frameTime = 0;  // since the per-frame history last read it
};

struct ProfileSample {
    int32_t kind;
    int32_t id;
    int32_t node;
    int64_t start;  // the clock at the push minus the overhead then
};

struct Profiler {
    uint64_t overhead = 0;
    std::vector<ProfileSample> samples;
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
    int64_t frameStart = 0;
    uint64_t frameTotal = 0;
    uint64_t wallTotal = 0;
    int64_t stepStart = 0;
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
void Profiler_Push(int kind, int id);
int Profiler_Pop();
void Profiler_SetEnabled(bool on);
void Profiler_SetSuspended(bool on);
// The debugger's profile block of the period since the last one; starts a new period.
void Profiler_WriteFrameData(DebugReply& out);

// Pushes on construction and pops on every way out, when profiling was active at the push.
class ProfilerScope {
public:
    ProfilerScope(int kind, int id) : m_pushed(g_ProfilerActive)
    {
        if (m_pushed)
            Profiler_Push(kind, id);
    }
    ~ProfilerScope()
    {
        if (m_pushed)
            Profiler_Pop();
    }
    ProfilerScope(const ProfilerScope&) = delete;
    ProfilerScope& operator=(const ProfilerScope&) = delete;

private:
    bool m_pushed;
};
