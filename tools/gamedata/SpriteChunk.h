#pragma once
// "SPRT": u32 count, count offsets of sprite entries (0: an empty slot). An entry is 15 words: name
// (text), width, height, margins left, right, bottom, top, transparent, smooth, preload, box mode,
// collision kind, x origin, y origin, frame count; or frame count -1 and the special header: special
// version, type, and in second-generation data playback speed (float), speed type, then a sequence
// offset (version 2 on) and a nine-slice offset (version 3 on). A bitmap body follows: [its own frame
// count, when the second generation has none yet] one "TPAG" entry offset per frame, the mask count
// and the masks, each height rows of (width + 7) / 8 bytes. A vector sprite's body is its bytes as given.

#include "Writer.h"

namespace gamedata {

struct SpriteSpecialHeader {
    int32_t version = 1;
    int32_t type = 0;  // 0 bitmap, 1 vector, 2 skeleton
    float playbackSpeed = 30.0f;
    int32_t playbackSpeedType = 0;
    std::vector<uint8_t> sequence;   // version 2 on: the sequence body, empty for none
    std::vector<int32_t> nineSlice;  // version 3 on: the ten words of the nine-slice body, empty for none
};

struct SpriteEntry {
    std::string name;
    int32_t width = 1, height = 1;
    int32_t marginLeft = 0, marginRight = 0, marginBottom = 0, marginTop = 0;
    bool transparent = true, smooth = false, preload = true;
    int32_t bboxMode = 0;
    int32_t collisionKind = 0;  // 1 precise, 2 rotated box
    int32_t xOrigin = 0, yOrigin = 0;
    std::optional<SpriteSpecialHeader> special;  // none: the old header, frame list at offset 60
    std::vector<RecordHandle> frames;            // "TPAG" entries; a none handle writes 0
    std::vector<std::vector<uint8_t>> masks;
    // A vector sprite (special type 1) writes these bytes in place of the frame list and masks: the
    // vector version, its frame entries from version 8, then the vector data.
    std::vector<uint8_t> vectorBody;
    // A skeleton sprite (special type 2) writes its frame list, then these bytes (SkeletonBody) in place
    // of the masks.
    std::vector<uint8_t> skeletonBody;
};

// The skeleton body of version 2: version, a word not read, the text lengths, the page count, the JSON
// and atlas texts scrambled as the runtime restores them (a running key from 0x3B, key x (key + 1) after
// each byte, added to every byte), then {width, height, 0} per page.
std::vector<uint8_t> SkeletonBody(const std::string& json, const std::string& atlas,
    const std::vector<std::pair<int32_t, int32_t>>& pageSizes);

// The special header's fields from speed on are written only for second-generation data.
void AddSpriteChunk(GameDataWriter& writer, std::span<const std::optional<SpriteEntry>> sprites, bool secondGeneration);

}  // namespace gamedata
