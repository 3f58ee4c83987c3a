/*
 * Reports how many resources of each kind exist, as number members of a result object and, unless
 * silent, as lines on the debug console. Each table's own counting function is asked in turn, and
 * a small helper turns the answer into members and a line. Kinds reported as tables also give
 * their highest id and their length. The order of the calls is the order of both the members and
 * the lines.
 */
#include "Files/Run/Run_ResourceCounts.h"

#include <string>

#include "Files/Base/Object.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/Console.h"
#include "Files/Font/Font.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/TimeSource/TimeSource.h"

namespace {

constexpr uint32_t MEMBER_FLAGS = 7;

// Holds the two arguments of the report, so that each call names just the kind, its line and its
// numbers. The result is borrowed, not owned.
struct Census {
    WZObjectBase* result;
    bool silent;

    // The member's name is the kind plus "Count", so "list" gives "listCount". The line is used as
    // a format string and must hold exactly one %d.
    void Count(const char* kind, const char* line, int count)
    {
        result->AddReal((std::string(kind) + "Count").c_str(), count, MEMBER_FLAGS);
        if (!silent)
            DebugConsole->Output(line, count);
    }

    // A table's live entries, highest id in use (-1 for none) and length.
    void Table(const char* kind, const char* line, int count, int maxIndex, int allocated)
    {
        Count(kind, line, count);
        result->AddReal((std::string(kind) + "MaxIndex").c_str(), maxIndex, MEMBER_FLAGS);
        result->AddReal((std::string(kind) + "ArrayAllocatedSize").c_str(), allocated, MEMBER_FLAGS);
    }

    template <typename Container>
    void Containers(const char* kind, const char* line, const DsTable<Container>& table)
    {
        int maxIndex = -1;
        int length = 0;
        // Census fills maxIndex and length as it counts, so it has to finish before they are
        // passed on. As an argument of Table it could be evaluated after the two were already
        // copied.
        const int count = table.Census(&maxIndex, &length);
        Table(kind, line, count, maxIndex, length);
    }
};

}  // namespace

void Run_ResourceCounts(WZObjectBase* result, bool silent)
{
    Census census{result, silent};
    if (!silent)
        DebugConsole->Output("Resource Counts\n");
    census.Containers("list", "DS Lists: %d\n", g_DsLists);
    census.Containers("map", "DS Maps: %d\n", g_DsMaps);
    census.Containers("queue", "DS Queues: %d\n", g_DsQueues);
    census.Containers("grid", "DS Grids: %d\n", g_DsGrids);
    census.Containers("priority", "DS Priority: %d\n", g_DsPriorities);
    census.Containers("stack", "DS Stacks: %d\n", g_DsStacks);
    int lastGrid = -1;
    int gridTable = 0;
    // Called in its own statement for the same reason as in Containers: argument order is open in
    // C++, and Table must get the filled values. The other table counts below follow this pattern.
    const int grids = Grid_Count(&lastGrid, &gridTable);
    census.Table("mpGrid", "MP Grids: %d\n", grids, lastGrid, gridTable);
    int lastBuffer = -1;
    int bufferCapacity = 0;
    const int buffers = Buffer_Count(&lastBuffer, &bufferCapacity);
    census.Table("buffer", "Buffers: %d\n", buffers, lastBuffer, bufferCapacity);
    census.Count("surface", "Surfaces: %d\n", GR_Surface_Count());
    int32_t lastEmitter = -1, emitterTable = 0;
    const int32_t emitters = AudioEmitter_Counts(&lastEmitter, &emitterTable);
    census.Table("audioEmitter", "Audio Emitters: %d\n", emitters, lastEmitter, emitterTable);
    int lastSystem = -1, systemTable = 0, lastType = -1, typeTable = 0;
    const int systems = ParticleSystem_Count(&lastSystem, &systemTable);
    census.Table("partSystem", "Particle Systems: %d\n", systems, lastSystem, systemTable);
    census.Count("partEmitter", "Particle Emitters: %d\n", ParticleEmitter_Count());
    const int types = ParticleType_Count(&lastType, &typeTable);
    census.Table("partType", "Particle Types: %d\n", types, lastType, typeTable);
    census.Count("timeSource", "Time Sources: %d\n", TimeSources_Count());
    census.Count("sprite", "Sprites: %d\n", Sprite_Count());
    census.Count("path", "Paths: %d\n", Path_Count());
    census.Count("font", "Fonts: %d\n", Font_CountLoaded());
    census.Count("room", "Rooms: %d\n", Room_Count());
    census.Count("timeline", "Timelines: %d\n", TimeLine_CountExisting());
    // Without a current room the result has no instanceCount member at all, rather than a 0.
    // Deactivated instances sit in another list and are not counted.
    if (g_RunRoom != nullptr)
        census.Count("instance", "Instances: %d\n", g_RunRoom->active.count);
}
