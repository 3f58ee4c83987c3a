// The tag manager: one list of tag texts per asset key.

#include "Files/Tags/TagManager.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_set>

#include "Files/Debug/Console.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataView.h"

namespace {

constexpr uint32_t TAGS_VERSION = 1;

// Ordered by key, and as the kind sits above the 24 index bits, a walk goes kind by kind (for
// kinds below 128) and by index within a kind. An entry may hold an empty list: removing or
// clearing tags leaves the entry itself in place.
std::map<int32_t, std::vector<std::string>> s_assetTags;

// The kind is shifted as an unsigned number, so a large one cannot overflow a signed int. Index 2
// of kind 1 gives 0x01000002; index bits above the low 24 are dropped.
int32_t KeyOf(int index, int kind)
{
    return static_cast<int32_t>(static_cast<uint32_t>(kind) << 24 | (index & 0xFFFFFF));
}

bool Has(const std::vector<std::string>& tags, const std::string& tag)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Reads count texts from a list of string offsets.
bool ReadTexts(const GameDataView& file, uint64_t at, uint32_t count, std::vector<std::string>* texts)
{
    // Checks the whole run of offset words at once, sized in 64 bits so that a huge count cannot
    // wrap. This is why the U32 result inside the loop goes untested.
    if (!file.Require(at, uint64_t(count) * 4, "TAGS texts"))
        return false;
    // A long list of repeated texts must not take quadratic time to sort out.
    std::unordered_set<std::string_view> seen;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        const char* text = nullptr;
        file.U32(at + 4 * uint64_t(i), &offset, "TAGS text");
        if (!file.Text(offset, &text, "TAGS text"))
            return false;
        // Without an output list the loop just checks the texts. The views in the set point at the
        // characters file.Text hands out, not at the strings in the vector, so a growing vector
        // does not disturb them.
        if (texts != nullptr && text != nullptr && *text != '\0' && seen.insert(text).second)
            texts->push_back(text);
    }
    return true;
}

bool ReadBlock(const GameDataView& file, uint32_t body)
{
    uint32_t version = 0, tagCount = 0, assetCount = 0;
    if (!file.U32(body, &version, "TAGS version"))
        return false;
    if (version != TAGS_VERSION) {
        DebugConsole->Output("unknown TAGS_VERSION:%d expected:%d\n", static_cast<int>(version), TAGS_VERSION);
        return false;
    }
    // The tag list names every tag the assets use; the entries carry their own texts.
    if (!file.U32(uint64_t(body) + 4, &tagCount, "TAGS tag count")
        || !ReadTexts(file, uint64_t(body) + 8, tagCount, nullptr))
        return false;
    // The asset count follows the tag list: with 2 tag texts it lies at body + 16 and the entry
    // offsets start at body + 20.
    const uint64_t assets = uint64_t(body) + 8 + 4 * uint64_t(tagCount);
    if (!file.U32(assets, &assetCount, "TAGS asset count")
        || !file.Require(assets + 4, uint64_t(assetCount) * 4, "TAGS assets"))
        return false;
    for (uint32_t i = 0; i < assetCount; ++i) {
        uint32_t entry = 0, key = 0, count = 0;
        file.U32(assets + 4 + 4 * uint64_t(i), &entry, "TAGS asset");
        if (!file.U32(entry, &key, "TAGS asset key") || !file.U32(uint64_t(entry) + 4, &count, "TAGS asset tag count"))
            return false;
        // A key listed twice keeps the texts of its later entry, since the list is emptied before
        // reading. A failure part way leaves the tags read so far in the map; TagManager_Load
        // drops them.
        std::vector<std::string>& tags = s_assetTags[static_cast<int32_t>(key)];
        tags.clear();
        if (!ReadTexts(file, uint64_t(entry) + 8, count, &tags))
            return false;
    }
    return true;
}

bool LoadTagsChunk(const GameDataView& file, const GameDataChunk& chunk) { return TagManager_Load(file, chunk.body); }

}  // namespace

bool TagManager_Load(const GameDataView& file, uint32_t body)
{
    TagManager_Clear();
    if (ReadBlock(file, body))
        return true;
    TagManager_Clear();
    return false;
}

void TagManager_Clear() { s_assetTags.clear(); }

bool TagManager_RegisterChunkLoader() { return GameData_RegisterChunkLoader("TAGS", LoadTagsChunk); }

bool TagManager_AddTags(int index, int kind, const std::vector<std::string>& tags)
{
    if (index < 0)
        return false;
    std::vector<std::string>& own = s_assetTags[KeyOf(index, kind)];
    bool added = false;
    for (const std::string& tag : tags) {
        // The check runs against the growing list, so it also catches a tag repeated within the
        // argument.
        if (!tag.empty() && !Has(own, tag)) {
            own.push_back(tag);
            added = true;
        }
    }
    return added;
}

bool TagManager_RemoveTags(int index, int kind, const std::vector<std::string>& tags)
{
    const auto found = index >= 0 ? s_assetTags.find(KeyOf(index, kind)) : s_assetTags.end();
    if (found == s_assetTags.end())
        return false;
    std::vector<std::string>& own = found->second;
    bool removed = false;
    for (const std::string& tag : tags) {
        // Finding the first match is enough, because both loading and adding keep a tag once per
        // asset.
        const auto at = std::find(own.begin(), own.end(), tag);
        if (at == own.end())
            continue;
        *at = std::move(own.back());
        // Drops the moved-from last string. If the match was itself the last one, the move went
        // onto itself and this removes it.
        own.pop_back();
        removed = true;
    }
    return removed;
}

bool TagManager_ClearTags(int index, int kind)
{
    const auto found = index >= 0 ? s_assetTags.find(KeyOf(index, kind)) : s_assetTags.end();
    if (found == s_assetTags.end())
        return false;
    found->second.clear();
    return true;
}

bool TagManager_HasTags(int index, int kind, const std::vector<std::string>& tags, bool all)
{
    const auto found = s_assetTags.find(KeyOf(index, kind));
    if (found == s_assetTags.end())
        return false;
    for (const std::string& tag : tags) {
        const bool present = Has(found->second, tag);
        if (all && !present)
            return false;
        if (!all && present)
            return true;
    }
    // Reaching the end means that no tag was missing (all) or that none was present (any), so the
    // flag is itself the answer.
    return all;
}

std::vector<std::string> TagManager_GetTags(int index, int kind)
{
    // A find instead of operator[], so asking about an asset never adds an entry for it. The
    // caller gets a copy and may change the tags while walking it.
    const auto found = s_assetTags.find(KeyOf(index, kind));
    return found != s_assetTags.end() ? found->second : std::vector<std::string>{};
}

std::vector<int32_t> TagManager_FindAssets(const std::vector<std::string>& tags, int kind)
{
    std::vector<int32_t> keys;
    for (const auto& [key, own] : s_assetTags) {
        // Shifting the key down recovers the kind: 0x03000007 gives 3.
        if (kind != -1 && (key >> 24) != kind)
            continue;
        if (std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) { return Has(own, tag); }))
            keys.push_back(key);
    }
    return keys;
}
