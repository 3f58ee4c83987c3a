/*
 * Keeps paths in one vector of slots, where a path's index is its position and a null pointer
 * marks an empty slot. A PATH chunk is parsed into a separate vector, which replaces the table
 * only after the whole chunk has passed its checks. Paths added at run time go behind the loaded
 * ones, and deletion empties a slot in place, so positions hold until the table is reloaded or
 * freed.
 */
#include "Files/Path/Path_Main.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Files/GameData/GameDataChunks.h"
#include "Files/Value/Error.h"

namespace {

// The path is held by pointer, so a CPath stays at its address when the vector of slots grows.
struct Slot {
    std::unique_ptr<CPath> path;
    std::string name;
};

std::vector<Slot> s_slots;

constexpr uint32_t RECORD_HEADER_BYTES = 20;
constexpr uint32_t POINT_BYTES = 12;

bool Finite(const PathUserPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.speed);
}

// A path record: name, kind, closed flag, precision, point count, then the points.
bool LoadRecord(const GameDataView& file, uint32_t record, int32_t index, Slot* slot)
{
    uint32_t nameOffset = 0, kind = 0, closed = 0, precision = 0, count = 0;
    const char* name = nullptr;
    if (!file.U32(record, &nameOffset, "path record") || !file.U32(uint64_t{record} + 4, &kind, "path record")
        || !file.U32(uint64_t{record} + 8, &closed, "path record")
        || !file.U32(uint64_t{record} + 12, &precision, "path record")
        || !file.U32(uint64_t{record} + 16, &count, "path record") || !file.Text(nameOffset, &name, "path name"))
        return false;
    const uint64_t points = uint64_t{record} + RECORD_HEADER_BYTES;
    // The product is taken in 64 bits: a count of 0xFFFFFFFF needs 51539607540 bytes, which 32
    // bits would wrap to 4294967284. Checking before the vector is sized also keeps a damaged
    // count from requesting that much memory.
    if (!file.Require(points, uint64_t{count} * POINT_BYTES, "path points"))
        return false;
    std::vector<PathUserPoint> read(count);
    for (uint32_t k = 0; k < count; ++k) {
        const uint64_t at = points + uint64_t{k} * POINT_BYTES;
        PathUserPoint& point = read[k];
        // The range check above covers these twelve bytes, so the results of the reads are not
        // tested.
        file.F32(at, &point.x, "path point");
        file.F32(at + 4, &point.y, "path point");
        file.F32(at + 8, &point.speed, "path point");
        if (!Finite(point))
            return GameData_Refuse("PATH: point %u of path %d at offset %llu is not a finite number", k, index,
                static_cast<unsigned long long>(at));
    }
    auto path = std::make_unique<CPath>();
    path->SetStored(static_cast<int32_t>(kind), closed != 0, static_cast<int32_t>(precision), std::move(read));
    // Finite points can still lie so far apart that the length overflows to infinity, so it needs
    // a check of its own.
    if (!std::isfinite(path->GetLength()))
        return GameData_Refuse("PATH: path %d at offset %u is too long to measure", index, record);
    *slot = Slot{std::move(path), name != nullptr ? name : ""};
    return true;
}

// The chunk: a count, then that many record offsets (0: an empty slot).
bool LoadChunk(const GameDataView& file, const GameDataChunk& chunk)
{
    uint32_t count = 0;
    if (!GameData_ReadCountedTable(file, chunk, chunk.body, &count, "PATH offsets"))
        return false;
    std::vector<Slot> slots(count);
    for (uint32_t index = 0; index < count; ++index) {
        uint32_t record = 0;
        file.U32(uint64_t{chunk.body} + 4 + 4 * uint64_t{index}, &record, "PATH offset");
        if (record != 0 && !LoadRecord(file, record, static_cast<int32_t>(index), &slots[index]))
            return false;
    }
    // Reached only when no record failed, so a refused chunk leaves the earlier table as it was.
    s_slots = std::move(slots);
    return true;
}

int32_t Append(std::unique_ptr<CPath> path)
{
    const auto index = static_cast<int32_t>(s_slots.size());
    char name[32];
    std::snprintf(name, sizeof name, "__newpath%d", index);
    s_slots.push_back({std::move(path), name});
    return index;
}

}  // namespace

CPath* Path_Get(int32_t index)
{
    // The sign is tested first, since -1 cast to size_t would become a huge number.
    return index >= 0 && static_cast<size_t>(index) < s_slots.size() ? s_slots[static_cast<size_t>(index)].path.get()
                                                                     : nullptr;
}

bool Path_Exists(int32_t index) { return Path_Get(index) != nullptr; }

const char* Path_GetName(int32_t index)
{
    return Path_Exists(index) ? s_slots[static_cast<size_t>(index)].name.c_str() : "<undefined>";
}

int32_t Path_Find(const char* name)
{
    for (size_t index = 0; name != nullptr && index < s_slots.size(); ++index) {
        // A deleted slot has an empty name; the path test keeps a search for an empty name from
        // finding it.
        if (s_slots[index].path && s_slots[index].name == name)
            return static_cast<int32_t>(index);
    }
    return -1;
}

int32_t Path_Count()
{
    int32_t count = 0;
    for (const Slot& slot : s_slots)
        count += slot.path ? 1 : 0;
    return count;
}

int32_t Path_Add() { return Append(std::make_unique<CPath>()); }

int32_t Path_Duplicate(int32_t index)
{
    const CPath* source = Path_Get(index);
    if (source == nullptr)
        return -1;
    // The copy gets a fresh name from Append, not the source's.
    return Append(std::make_unique<CPath>(*source));
}

bool Path_Assign(int32_t dest, int32_t src)
{
    const CPath* source = Path_Get(src);
    if (source == nullptr || dest < 0 || static_cast<size_t>(dest) >= s_slots.size())
        return false;
    // The source test comes first, so an index without a path fails quietly even when assigned to
    // itself.
    if (dest == src) {
        Error_Raise("ERROR: Can not assign a path to itself!");
        return false;
    }
    Slot& slot = s_slots[static_cast<size_t>(dest)];
    if (!slot.path)
        slot.path = std::make_unique<CPath>();
    // Only the path is copied; the slot's name is left alone.
    slot.path->Assign(*source);
    return true;
}

bool Path_Delete(int32_t index)
{
    if (!Path_Exists(index))
        return false;
    s_slots[static_cast<size_t>(index)] = Slot{};
    return true;
}

void Path_FreeAll()
{
    // The next path added after this gets index 0 again.
    s_slots.clear();
    s_slots.shrink_to_fit();
}

bool Path_RegisterChunkLoader() { return GameData_RegisterChunkLoader("PATH", LoadChunk); }
