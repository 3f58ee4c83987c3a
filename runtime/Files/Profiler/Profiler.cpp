/*
 * Keeps the global profiler state: it opens and closes frames and steps, grows the call-path tree
 * and hands the collected period to the debugger. Profiler_Init must come first, because it
 * creates the root node that pushes start from. Within a frame, pushes and pops gather ticks on
 * the nodes, and Profiler_EndFrame turns these into microseconds and adds to the totals.
 * Profiler_WriteFrameData sends totals and tree between frames, then clears both for the next
 * period.
 */
#include "Files/Profiler/Profiler.h"

#include <algorithm>

#include "Files/Debugger/Debugger_Wire.h"
#include "Host/TickClock.h"

Profiler g_Profiler;
bool g_ProfilerActive = false;
uint64_t g_ProfilerPreviousOverhead = 0;

const char* const PROFILER_MARKER_NAMES[PROFILER_MARKER_COUNT] = {"HandleCollision", "Collision_Instance",
    "Compute_BoundingBox", "PreciseCollision", "HandleStep", "HandleInstanceMovement", "PhysicsWorldUpdate",
    "UpdateActiveLists", "HandleAlarm", "HandleMouse", "HandleOther", "ParticleSystem_UpdateAll", "DrawRoom",
    "DrawTheRoom", "GraphicsFlush", "SpriteDraw", "SpriteDrawSimple", "SoundTick", "ProcessMessages",
    "Mainloop_Process", "RoomSpeedSync", "DoAStep", "RoundTrip", "ProfileCode", "TickDebugger", "Start_Frame",
    "End_Frame"};

namespace {

// These capacities are reserved up front to avoid regrowth while measuring; they are not limits,
// and the vectors may grow past them.
constexpr size_t NODE_CAPACITY = 128;
constexpr size_t SAMPLE_CAPACITY = 10;
constexpr size_t HISTORY_CAPACITY = 0x8000;

// Leaves exactly one node, the root at index 0. A push indexes nodes[currentNode] unchecked, so
// the root must exist before the first one.
void ResetTree()
{
    g_Profiler.samples.clear();
    g_Profiler.nodes.clear();
    g_Profiler.nodes.emplace_back();
    g_Profiler.currentNode = 0;
}

// Negative spans become 0, since callers cast the result to uint64_t, where -1 would turn into a
// huge total.
int64_t Microseconds(int64_t ticks) { return std::max<int64_t>(TickClock_Microseconds(ticks), 0); }

// Converts each node's whole tick total afresh instead of adding up converted frames, so rounding
// errors do not pile up.
void SettleTimes()
{
    for (ProfileNode& node : g_Profiler.nodes)
        node.time = static_cast<uint64_t>(Microseconds(node.ticks));
}

void AppendHistory(int64_t frameTime)
{
    std::vector<int32_t>& history = g_Profiler.history;
    history.push_back(static_cast<int32_t>(frameTime));
    history.push_back(static_cast<int32_t>(g_Profiler.lastStep));
    history.push_back(static_cast<int32_t>(g_Profiler.nodes.size()));
    // A tree of only the root ends the record after its three header values; the node count of 1
    // tells the reader so.
    if (g_Profiler.nodes.size() <= 1)
        return;
    for (ProfileNode& node : g_Profiler.nodes) {
        history.push_back(static_cast<int32_t>(Profiler_KeyCode(node.key)));
        node.frameTime = static_cast<int32_t>(Microseconds(node.frameTicks));
        // Cleared once read, so the next record holds only the ticks measured after this one.
        node.frameTicks = 0;
        history.push_back(node.frameTime);
        // Two 16-bit indices share one value, with -1 stored as 0xFFFF: next sibling 3 without a
        // child gives 0x0003FFFF.
        history.push_back(static_cast<int32_t>(static_cast<uint32_t>(node.nextSibling) << 16
            | (static_cast<uint32_t>(node.firstChild) & 0xFFFFu)));
    }
}

float Milliseconds(uint64_t microseconds) { return static_cast<float>(static_cast<double>(microseconds) / 1000.0); }

}  // namespace

void Profiler_Init(const char* dumpFile, int intervalSeconds, bool version2)
{
    g_Profiler = Profiler{};
    g_Profiler.initialised = true;
    g_Profiler.dumpMode = dumpFile != nullptr;
    // A dump file rules history out; without one, history is kept unless version2 is set.
    g_Profiler.historyMode = dumpFile == nullptr && !version2;
    g_Profiler.dumpInterval = intervalSeconds;
    g_Profiler.samples.reserve(SAMPLE_CAPACITY);
    g_Profiler.nodes.reserve(NODE_CAPACITY);
    g_ProfilerActive = false;
    ResetTree();
    if (g_Profiler.historyMode)
        g_Profiler.history.reserve(HISTORY_CAPACITY);
    if (g_Profiler.dumpMode) {
        g_Profiler.enabled = true;
        g_Profiler.dumpFile = dumpFile;
    }
}

void Profiler_Free()
{
    if (!g_Profiler.initialised)
        return;
    g_Profiler = Profiler{};
    // The reset above also removed the root node, so sites that test this flag must stop pushing.
    g_ProfilerActive = false;
}

void Profiler_BeginFrame()
{
    // A frameStart of 0 marks the gap, so that the next profiled frame does not count the idle
    // time as wall time.
    if (!g_Profiler.enabled || g_Profiler.suspended) {
        g_ProfilerActive = false;
        g_Profiler.frameStart = 0;
        return;
    }
    // The first profiled frame after frames that were not may read another clock than before.
    const bool resuming = g_Profiler.frameStart == 0;
    if (resuming)
        TickClock_Select();
    g_ProfilerActive = true;
    // Must be read before the overhead is zeroed below.
    g_ProfilerPreviousOverhead = static_cast<uint64_t>(Microseconds(g_Profiler.overhead));
    g_Profiler.frameOpen = true;
    g_Profiler.overhead = 0;
    // Sample starts are stored less the overhead of their frame, so samples cannot outlive its
    // reset.
    g_Profiler.samples.clear();
    g_Profiler.currentNode = 0;
    const int64_t now = TickClock_Now();
    // Wall time runs from one frame start to the next and so includes the time between frames,
    // which frameTotal lacks.
    if (!resuming)
        g_Profiler.wallTotal += static_cast<uint64_t>(Microseconds(now - g_Profiler.frameStart));
    g_Profiler.frameStart = now;
}

bool Profiler_EndFrame()
{
    // Cleared before the active test, so a frame that was suspended midway still closes and the
    // debugger can read the period.
    g_Profiler.frameOpen = false;
    if (!g_ProfilerActive)
        return false;
    ++g_Profiler.frames;
    const int64_t now = TickClock_Now();
    const int64_t frameTime = Microseconds(now - g_Profiler.overhead - g_Profiler.frameStart);
    g_Profiler.frameTotal += static_cast<uint64_t>(frameTime);
    SettleTimes();
    if (g_Profiler.historyMode)
        AppendHistory(frameTime);
    if (!g_Profiler.dumpMode || g_Profiler.dumpInterval <= 0)
        return false;
    // The first check only starts the interval. With 50 ms frames and an interval of 2, the dump
    // falls due 41 frames later, as exactly two seconds is not yet enough.
    if (g_Profiler.lastDump == 0)
        g_Profiler.lastDump = now;
    if (TickClock_Microseconds(now - g_Profiler.lastDump) <= int64_t{g_Profiler.dumpInterval} * 1000000)
        return false;
    g_Profiler.lastDump = now;
    return true;
}

int32_t Profiler_FindOrAddChild(uint32_t key)
{
    std::vector<ProfileNode>& nodes = g_Profiler.nodes;
    const int32_t parent = g_Profiler.currentNode;
    int32_t last = -1;
    // Siblings are chained in the order they were first reached, and the walk leaves the tail in
    // last for the append.
    for (int32_t child = nodes[parent].firstChild; child >= 0; child = nodes[child].nextSibling) {
        if (nodes[child].key == key) {
            nodes[parent].lastFound = child;
            return child;
        }
        last = child;
    }
    ProfileNode node;
    node.key = key;
    // This may move the nodes in memory, so the links below go through indices; a reference taken
    // earlier would dangle.
    nodes.push_back(node);
    const auto added = static_cast<int32_t>(nodes.size() - 1);
    if (last < 0)
        nodes[parent].firstChild = added;
    else
        nodes[last].nextSibling = added;
    nodes[parent].lastFound = added;
    return added;
}

void Profiler_BeginStep()
{
    // Subtracting the overhead here means that only overhead added during the step comes off in
    // Profiler_EndStep. The push below is part of that.
    g_Profiler.stepStart = TickClock_Now() - g_Profiler.overhead;
    g_Profiler.lastStep = 0;
    Profiler_Push(PROFILE_MARKER, PROFILE_DO_A_STEP);
}

void Profiler_EndStep()
{
    Profiler_Pop();
    const int64_t step = Microseconds(TickClock_Now() - (g_Profiler.overhead + g_Profiler.stepStart));
    g_Profiler.stepTotal += static_cast<uint64_t>(step);
    g_Profiler.lastStep = static_cast<uint64_t>(step);
}

// Switching off acts at once, while switching on waits for Profiler_BeginFrame to set
// g_ProfilerActive, so measuring starts at a frame boundary.
void Profiler_SetEnabled(bool on)
{
    g_Profiler.enabled = on;
    if (!on)
        g_ProfilerActive = false;
}

void Profiler_SetSuspended(bool on)
{
    g_Profiler.suspended = on;
    if (on)
        g_ProfilerActive = false;
}

void Profiler_WriteFrameData(DebugReply& out)
{
    // Answers with a single zero and resets nothing, so the period carries on. Resetting the tree
    // in an open frame would leave open samples pointing at removed nodes.
    if (g_Profiler.frameOpen || g_Profiler.frames == 0) {
        out.S32(0);
        return;
    }
    out.S32(g_Profiler.frames);
    out.F32(Milliseconds(g_Profiler.frameTotal));
    out.F32(Milliseconds(g_Profiler.stepTotal));
    out.F32(Milliseconds(g_Profiler.wallTotal));
    out.S32(static_cast<int32_t>(g_Profiler.nodes.size()));
    if (g_Profiler.nodes.size() > 1) {
        for (const ProfileNode& node : g_Profiler.nodes) {
            out.U32(Profiler_KeyCode(node.key));
            out.U32(static_cast<uint32_t>(node.calls));
            out.U32(static_cast<uint32_t>(node.time));
            out.S32(node.firstChild);
            out.S32(node.nextSibling);
        }
    }
    if (g_Profiler.historyMode) {
        out.U32(1);
        out.Bytes(g_Profiler.history.data(), g_Profiler.history.size() * 4);
        g_Profiler.history.clear();
    } else {
        out.U32(0);
    }
    g_Profiler.frames = 0;
    g_Profiler.frameTotal = 0;
    g_Profiler.stepTotal = 0;
    g_Profiler.wallTotal = 0;
    // frameStart is kept, so the next frame start still adds the wall time since the previous one,
    // now to the new period.
    ResetTree();
}
