// Reading one sprite entry of the "SPRT" chunk. All fields are little-endian 32-bit words:
//   0 name offset; 4 width; 8 height; 12, 16, 20, 24 margins left, right, bottom, top; 28 transparent;
//   32 smooth; 36 preload; 40 box mode; 44 collision kind (1 precise, 2 rotated box); 48, 52 origin;
//   56 frame count, or -1 for the special header:
//     60 special version; 64 type; second generation only: 68 playback speed (float), 72 speed type,
//     76 sequence offset (version 2 on), 80 nine-slice offset (version 3 on).
// The type body follows at 60 without the special header, at 68 in older data, and at 76, 80 or 84 in
// second-generation data by special version. A bitmap body is [frame count, when the second generation
// has none yet] entry offsets, mask count, masks. Nothing here is trusted: a count, offset or mask that
// leaves the file is recorded as damage and the entry refused.

#include <cstring>
#include <string>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Animation/Skeleton_Json.h"
#include "Files/Animation/Skeleton_LoadErrors.h"
#include "Files/Debug/Console.h"
#include "Files/GameData/GameDataView.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Load.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_NineSlice.h"

namespace {

constexpr uint32_t NINE_SLICE_BODY = 40;

struct EntryReader {
    const GameDataView& file;
    uint64_t position;

    bool Int(int32_t* out, const char* what)
    {
        const bool read = file.S32(position, out, what);
        position += 4;
        return read;
    }
};

// Reads count entry offsets at the reader's position; each non-zero one must hold a whole entry.
bool ReadEntries(EntryReader& reader, int32_t count, std::vector<TPAGEntry*>* entries)
{
    if (count < 0) {
        reader.file.Damage("SPRT frame count", reader.position);
        return false;
    }
    if (!reader.file.Require(reader.position, uint64_t(count) * 4, "SPRT frame entries"))
        return false;
    entries->assign(static_cast<size_t>(count), nullptr);
    for (int32_t frame = 0; frame < count; ++frame) {
        uint32_t offset = 0;
        reader.file.U32(reader.position, &offset, "SPRT frame entry");
        if (offset != 0) {
            if (!reader.file.Require(offset, sizeof(TPAGEntry), "SPRT texture-page entry"))
                return false;
            (*entries)[static_cast<size_t>(frame)] = reinterpret_cast<TPAGEntry*>(reader.file.Base() + offset);
        }
        reader.position += 4;
    }
    return true;
}

// The ten words of a nine-slice body: left, top, right, bottom, enabled, the five tile modes. Null
// when the body leaves the file.
CNineSliceData* ReadNineSlice(const GameDataView& file, uint32_t offset)
{
    if (!file.Require(offset, NINE_SLICE_BODY, "SPRT nine-slice"))
        return nullptr;
    int32_t words[10] = {};
    for (int i = 0; i < 10; ++i)
        file.S32(uint64_t(offset) + 4 * i, &words[i], "SPRT nine-slice");
    auto* settings = new CNineSliceData();
    settings->left = words[0];
    settings->top = words[1];
    settings->right = words[2];
    settings->bottom = words[3];
    settings->enabled = words[4] != 0;
    for (int i = 0; i < NINE_SLICE_MODES; ++i)
        settings->tileMode[i] = words[5 + i];
    return settings;
}

// A skeleton body after its frame entries: version, a word not read, JSON length, atlas length; then
// for versions 0-1 three words (one not read, page width, page height) and the texts, for versions 2-3
// a page count, the texts and one {width, height, not read} record per page. A body that leaves the
// file, or a version above 3, gives no skeleton data: the reason goes to error.
std::unique_ptr<CSkeletonSprite> ReadSkeletonBody(
    const GameDataView& file, uint64_t position, const std::vector<TPAGEntry*>& entries, std::string& error)
{
    const uint64_t size = file.Size();
    const auto word = [&](int32_t* out) {
        if (position + 4 > size)
            return false;
        std::memcpy(out, file.Base() + position, 4);
        position += 4;
        return true;
    };
    int32_t version = 0, unused = 0, jsonLength = 0, atlasLength = 0;
    if (!word(&version) || !word(&unused) || !word(&jsonLength) || !word(&atlasLength)) {
        error = "the skeleton body leaves the file";
        return nullptr;
    }
    if (version < 0 || version > 3) {
        error = "skeleton version " + std::to_string(version) + " is not known";
        return nullptr;
    }
    std::vector<SkeletonPageSize> pages;
    int32_t pageCount = 1;
    if (version <= 1) {
        SkeletonPageSize page;
        if (!word(&unused) || !word(&page.width) || !word(&page.height)) {
            error = "the skeleton body leaves the file";
            return nullptr;
        }
        pages.push_back(page);
    } else if (!word(&pageCount) || pageCount < 0 || pageCount > 4096) {
        error = "the skeleton body's page count is damaged";
        return nullptr;
    }
    if (jsonLength < 0 || atlasLength < 0 || uint64_t(jsonLength) > skeleton::SKELETON_JSON_TEXT_LIMIT
        || uint64_t(atlasLength) > skeleton::ATLAS_TEXT_LIMIT
        || position + uint64_t(jsonLength) + uint64_t(atlasLength) > size) {
        error = "the skeleton texts leave the file or are too long";
        return nullptr;
    }
    const char* text = reinterpret_cast<const char*>(file.Base() + position);
    std::string json(text, size_t(jsonLength)), atlas(text + jsonLength, size_t(atlasLength));
    position += uint64_t(jsonLength) + uint64_t(atlasLength);
    if (version >= 2) {
        for (int32_t i = 0; i < pageCount; ++i) {
            SkeletonPageSize page;
            if (!word(&page.width) || !word(&page.height) || !word(&unused)) {
                error = "the skeleton page records leave the file";
                return nullptr;
            }
            pages.push_back(page);
        }
    }
    auto sprite = std::make_unique<CSkeletonSprite>();
    if (!sprite->LoadFromData(std::move(json), std::move(atlas), entries, pages)) {
        error = sprite->LastError();
        return nullptr;
    }
    return sprite;
}

}  // namespace

// The sprite's own sequence: its record follows a skipped word; the sprite takes its origin.
bool CSprite::LoadSequence(const GameDataView& file)
{
    if (!file.Require(sequenceOffset, 4, "SPRT sequence"))
        return false;
    auto* own = new CSequence();
    SetSequence(own);
    if (!Sequence_Load(own, sequenceOffset + 4, file))
        return false;
    xOrigin = static_cast<int>(own->xorigin);
    yOrigin = static_cast<int>(own->yorigin);
    return true;
}

bool CSprite::LoadFromChunk(const GameDataView& file, uint32_t entry, bool secondGeneration)
{
    Clear();
    uint32_t nineSliceOffset = 0;
    int32_t fields[15] = {};
    if (!file.Require(entry, sizeof fields, "SPRT entry"))
        return false;
    for (int i = 0; i < 15; ++i)
        file.S32(uint64_t(entry) + 4 * i, &fields[i], "SPRT entry");
    width = fields[1];
    height = fields[2];
    bboxLeft = static_cast<float>(fields[3]);
    bboxRight = static_cast<float>(fields[4]);
    bboxBottom = static_cast<float>(fields[5]);
    bboxTop = static_cast<float>(fields[6]);
    transparent = fields[7] != 0;
    smooth = fields[8] != 0;
    preload = fields[9] != 0;
    bboxMode = fields[10];
    precise = fields[11] == 1;
    rotatedBox = fields[11] == 2;
    xOrigin = fields[12];
    yOrigin = fields[13];
    frameCount = fields[14];
    hasStoredSettings = true;

    EntryReader reader{file, uint64_t(entry) + 60};
    if (frameCount == -1) {
        int32_t version = 0;
        if (!reader.Int(&version, "SPRT special version") || !reader.Int(&type, "SPRT type"))
            return false;
        if (secondGeneration) {
            if (!file.F32(reader.position, &playbackSpeed, "SPRT playback speed"))
                return false;
            reader.position += 4;
            if (!reader.Int(&playbackSpeedType, "SPRT playback speed type"))
                return false;
            int32_t offset = 0;
            if (version >= 2) {
                if (!reader.Int(&offset, "SPRT sequence offset"))
                    return false;
                sequenceOffset = static_cast<uint32_t>(offset);
            }
            if (version >= 3) {
                if (!reader.Int(&offset, "SPRT nine-slice offset"))
                    return false;
                nineSliceOffset = static_cast<uint32_t>(offset);
            }
        }
        frameCount = 0;
    }

    if (type == SPRITE_TYPE_BITMAP) {
        if (frameCount == 0 && secondGeneration && !reader.Int(&frameCount, "SPRT frame count"))
            return false;
        if (!ReadEntries(reader, frameCount, &entries) || !reader.Int(&storedMaskCount, "SPRT mask count"))
            return false;
        if (storedMaskCount > 0) {
            if (width <= 0 || height <= 0) {
                file.Damage("SPRT mask size", entry);
                return false;
            }
            const uint64_t maskBytes = uint64_t((width + 7) >> 3) * uint64_t(height);
            if (!file.Require(reader.position, maskBytes * uint64_t(storedMaskCount), "SPRT masks"))
                return false;
            maskPerFrame = storedMaskCount == frameCount;
            storedMasks = file.Base() + reader.position;
        }
        ComputeCullRadius();
    } else if (type == SPRITE_TYPE_VECTOR) {
        int32_t version = 0;
        if (!reader.Int(&version, "SPRT vector version"))
            return false;
        int32_t count = 0;
        if (version >= 8 && (!reader.Int(&count, "SPRT frame count") || !ReadEntries(reader, count, &entries)))
            return false;
        if (reader.position > file.Size()
            || !LoadVector(file.Base() + reader.position, file.Size() - reader.position, xOrigin, yOrigin)) {
            file.Damage("SPRT vector data", reader.position);
            return false;
        }
    } else if (type == SPRITE_TYPE_SKELETON) {
        int32_t count = 0;
        if (!reader.Int(&count, "SPRT frame count") || !ReadEntries(reader, count, &entries))
            return false;
        frameCount = SKELETON_FRAME_COUNT;
        std::string error;
        skeleton = ReadSkeletonBody(file, reader.position, entries, error);
        if (skeleton != nullptr) {
            skeleton->owner = this;
        } else {
            // The sprite stays, without usable skeleton data.
            const std::string bar = std::string(77, '!') + "\n";
            const char* spriteName = nullptr;
            file.Text(fields[0] > 0 ? static_cast<uint32_t>(fields[0]) : 0, &spriteName, "SPRT name");
            const std::string message = "Spine Error Detected: " + std::string(spriteName != nullptr ? spriteName : "")
                + " - " + error + "\n";
            DebugConsole->Output("%s%s", bar.c_str(), bar.c_str());
            DebugConsole->Output("%s", message.c_str());
            DebugConsole->Output("%s%s", bar.c_str(), bar.c_str());
            Skeleton_CountLoadError(message);
        }
    }

    if (secondGeneration) {
        hasSequence = sequenceOffset != 0;
        if (hasSequence && !LoadSequence(file))
            return false;
        if (nineSliceOffset != 0) {
            CNineSliceData* settings = ReadNineSlice(file, nineSliceOffset);
            if (settings == nullptr)
                return false;
            SetNineSlice(settings);
        }
    }
    return true;
}
