#include "SpriteChunk.h"

namespace gamedata {

namespace {

RecordHandle AddSprite(GameDataWriter& writer, ChunkHandle chunk, const SpriteEntry& sprite, bool secondGeneration)
{
    const RecordHandle record = writer.AddRecord(chunk);
    RecordHandle sequence, nineSlice;
    if (sprite.special && secondGeneration) {
        if (!sprite.special->sequence.empty()) {
            sequence = writer.AddRecord(chunk);
            writer.Edit(sequence).Bytes(sprite.special->sequence);
        }
        if (!sprite.special->nineSlice.empty()) {
            nineSlice = writer.AddRecord(chunk);
            for (const int32_t word : sprite.special->nineSlice)
                writer.Edit(nineSlice).S32(word);
        }
    }
    Record& entry = writer.Edit(record);
    entry.Text(writer.Text(sprite.name))
        .S32(sprite.width)
        .S32(sprite.height)
        .S32(sprite.marginLeft)
        .S32(sprite.marginRight)
        .S32(sprite.marginBottom)
        .S32(sprite.marginTop)
        .Bool32(sprite.transparent)
        .Bool32(sprite.smooth)
        .Bool32(sprite.preload)
        .S32(sprite.bboxMode)
        .S32(sprite.collisionKind)
        .S32(sprite.xOrigin)
        .S32(sprite.yOrigin);
    if (sprite.special) {
        const SpriteSpecialHeader& special = *sprite.special;
        entry.S32(-1).S32(special.version).S32(special.type);
        if (secondGeneration) {
            entry.F32(special.playbackSpeed).S32(special.playbackSpeedType);
            if (special.version >= 2)
                entry.Offset(sequence);
            if (special.version >= 3)
                entry.Offset(nineSlice);
        }
        if (special.type == 1) {
            entry.Bytes(sprite.vectorBody);
            return record;
        }
        if (secondGeneration)
            entry.S32(static_cast<int32_t>(sprite.frames.size()));
    } else {
        entry.S32(static_cast<int32_t>(sprite.frames.size()));
    }
    for (const RecordHandle frame : sprite.frames)
        entry.Offset(frame);
    entry.S32(static_cast<int32_t>(sprite.masks.size()));
    for (const std::vector<uint8_t>& mask : sprite.masks)
        entry.Bytes(mask);
    return record;
}

}  // namespace

void AddSpriteChunk(GameDataWriter& writer, std::span<const std::optional<SpriteEntry>> sprites, bool secondGeneration)
{
    AddSlotTableChunk(writer, "SPRT", sprites, [&](ChunkHandle chunk, const SpriteEntry& sprite) {
        return AddSprite(writer, chunk, sprite, secondGeneration);
    });
}

}  // namespace gamedata
