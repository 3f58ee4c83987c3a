/*
 * Writes one variable-length record per present path and hands its handle back to the slot table,
 * which stores the offset at the path's own index.
 */
#include "PathChunk.h"

namespace gamedata {

void AddPathChunk(GameDataWriter& writer, std::span<const std::optional<PathDefinition>> paths)
{
    AddSlotTableChunk(writer, "PATH", paths, [&](ChunkHandle chunk, const PathDefinition& path) {
        const RecordHandle record = writer.AddRecord(chunk);
        Record& fields = writer.Edit(record);
        fields.Text(writer.Text(path.name))
            .U32(path.kind)
            .Bool32(path.closed)
            .U32(path.precision)
            .U32(static_cast<uint32_t>(path.points.size()));
        // Five words come before the points, so two points make a record of 44 bytes.
        for (const PathPoint& point : path.points)
            fields.F32(point.x).F32(point.y).F32(point.speed);
        return record;
    });
}

}  // namespace gamedata
