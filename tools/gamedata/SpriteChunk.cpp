/*
 * Writes sprite entries whose layout depends on the kind of sprite and the data generation.
 * AddSpriteChunk hands each filled slot to AddSprite, which writes the common fields and then
 * branches into a bitmap, vector or skeleton body. Frame handles must already exist in the writer,
 * and a skeleton's bytes are prepared beforehand with SkeletonBody.
 */
#include "SpriteChunk.h"

namespace gamedata {

namespace {

RecordHandle AddSprite(GameDataWriter& writer, ChunkHandle chunk, const SpriteEntry& sprite, bool secondGeneration)
{
    // The sprite's own record is added before its sequence and nine-slice records, which the entry
    // later points to through their handles.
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
        // The -1 stands where the old header has its frame count, which is how a reader tells the
        // two headers apart.
        entry.S32(-1).S32(special.version).S32(special.type);
        if (secondGeneration) {
            entry.F32(special.playbackSpeed).S32(special.playbackSpeedType);
            // The offset's place is written even when there is no sequence, because the fields
            // after it depend on the version alone.
            if (special.version >= 2)
                entry.Offset(sequence);
            if (special.version >= 3)
                entry.Offset(nineSlice);
        }
        if (special.type == 1) {
            entry.Bytes(sprite.vectorBody);
            return record;
        }
        if (special.type == 2) {
            entry.S32(static_cast<int32_t>(sprite.frames.size()));
            for (const RecordHandle frame : sprite.frames)
                entry.Offset(frame);
            entry.Bytes(sprite.skeletonBody);
            return record;
        }
        // The count's usual place was taken by -1, so second-generation bitmaps give it here,
        // straight before the frame list.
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

std::vector<uint8_t> SkeletonBody(const std::string& json, const std::string& atlas,
    const std::vector<std::pair<int32_t, int32_t>>& pageSizes)
{
    std::vector<uint8_t> body;
    // Appends the low byte first: 258 becomes 2, 1, 0, 0.
    const auto word = [&body](int32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            body.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
    };
    word(2);
    word(0);
    word(static_cast<int32_t>(json.size()));
    word(static_cast<int32_t>(atlas.size()));
    word(static_cast<int32_t>(pageSizes.size()));
    for (const std::string* text : {&json, &atlas}) {
        // The key starts afresh for each text, so each can be restored alone. The first byte gets
        // 0x3B added, so "A" (0x41) becomes 0x7C. The next key is 59 * 60 = 3540, cut to its low
        // byte 0xD4.
        uint8_t key = 0x3B;
        for (const char c : *text) {
            body.push_back(static_cast<uint8_t>(static_cast<uint8_t>(c) + key));
            key = static_cast<uint8_t>(key * (key + 1));
        }
    }
    for (const auto& [width, height] : pageSizes) {
        word(width);
        word(height);
        word(0);
    }
    return body;
}

void AddSpriteChunk(GameDataWriter& writer, std::span<const std::optional<SpriteEntry>> sprites, bool secondGeneration)
{
    AddSlotTableChunk(writer, "SPRT", sprites, [&](ChunkHandle chunk, const SpriteEntry& sprite) {
        return AddSprite(writer, chunk, sprite, secondGeneration);
    });
}

}  // namespace gamedata
