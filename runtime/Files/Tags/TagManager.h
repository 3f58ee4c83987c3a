#pragma once
// Asset tags: texts attached to assets, read from the game data's "TAGS" block and changed at run
// time. An asset is keyed by kind << 24 | (index & 0xFFFFFF) with the asset kinds of the resource
// lookup. Tags compare as texts; an empty text is never a tag. Main thread only.
//
// "TAGS" body (32-bit words; strings as offsets into the game data): version (1), tag count, that
// many tag texts, asset count, that many offsets of asset entries; an entry is the asset key, a tag
// count and that many tag texts. Every offset, count and text is checked against the file.

#include <cstdint>
#include <string>
#include <vector>

class GameDataView;

// Empties the manager, then reads the block; false (the manager left empty) for another version
// ("unknown TAGS_VERSION:%d expected:%d" on the debug console) or a block that leaves the file.
bool TagManager_Load(const GameDataView& file, uint32_t body);
void TagManager_Clear();
bool TagManager_RegisterChunkLoader();

// False for a negative index; true when at least one tag was new to the asset.
bool TagManager_AddTags(int index, int kind, const std::vector<std::string>& tags);
// False for a negative index or an asset without tags; true when at least one tag was removed (the
// asset's last tag moves into each gap).
bool TagManager_RemoveTags(int index, int kind, const std::vector<std::string>& tags);
// False for a negative index or an asset without tags.
bool TagManager_ClearTags(int index, int kind);
// all: every tag of the list (an empty list: true); otherwise any of them (an empty list: false).
bool TagManager_HasTags(int index, int kind, const std::vector<std::string>& tags, bool all);
// The asset's tags in order; empty when it has none.
std::vector<std::string> TagManager_GetTags(int index, int kind);
// The keys of the assets carrying any of the tags, of one kind (-1: any), in ascending key order.
std::vector<int32_t> TagManager_FindAssets(const std::vector<std::string>& tags, int kind);
