/*
 * Hands the backgrounds to the shared slot-table writer, with a callback that builds one record
 * per background and returns its handle.
 */
#include "BackgroundChunk.h"

namespace gamedata {

void AddBackgroundChunk(GameDataWriter& writer, std::span<const std::optional<BackgroundEntry>> backgrounds)
{
    AddSlotTableChunk(writer, "BGND", backgrounds, [&](ChunkHandle chunk, const BackgroundEntry& background) {
        const TextHandle name = writer.Text(background.name);
        const RecordHandle record = writer.AddRecord(chunk);
        Record& entry = writer.Edit(record);
        entry.Text(name)
            .Bool32(background.transparent)
            .Bool32(background.smooth)
            .Bool32(background.preload)
            .Offset(background.page)
            .S32(background.tileVersion);
        // A record below version 2 ends right after the version word, so none of the tile fields
        // or ids may follow it.
        if (background.tileVersion < 2)
            return record;
        entry.S32(background.tileWidth)
            .S32(background.tileHeight)
            .S32(background.separatorX)
            .S32(background.separatorY)
            .S32(background.columns)
            .S32(background.framesPerTile)
            .S32(background.tileCount)
            .U32(0)
            .U64(static_cast<uint64_t>(background.frameLengthMicroseconds));
        // Ids go out tile by tile: with 3 frames per tile, frame 1 of tile 2 takes tileIds[7]. A
        // list that is not empty must hold tileCount x framesPerTile ids, as the index is not
        // checked; an empty one repeats the tile number for every frame.
        for (int32_t tile = 0; tile < background.tileCount; ++tile)
            for (int32_t frame = 0; frame < background.framesPerTile; ++frame)
                entry.U32(background.tileIds.empty()
                        ? static_cast<uint32_t>(tile)
                        : background.tileIds[static_cast<size_t>(tile * background.framesPerTile + frame)]);
        return record;
    });
}

}  // namespace gamedata
