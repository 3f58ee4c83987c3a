#include "Files/Sprite/Sprite_Main.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <vector>

#include "Files/GameData/GameData.h"
#include "Files/Sprite/Sprite_BoxBuiltins.h"

namespace {

constexpr const char* UNDEFINED_NAME = "<undefined>";

struct Slot {
    std::unique_ptr<CSprite> sprite;
    std::unique_ptr<std::string> name;  // the sprite's name pointer refers to this text
};

// Never destroyed: a sprite frees its textures through the texture table, which the end of the process
// may already have destroyed (static tables of different files end in no set order), so sprites left at
// the end stay as they are.
std::vector<Slot>& Slots()
{
    static auto* slots = new std::vector<Slot>;
    return *slots;
}
// Name to slot, compared by the whole text: two names of one hash never meet.
std::unordered_map<std::string, int> s_names;

void Record(int index)
{
    Slot& slot = Slots()[static_cast<size_t>(index)];
    slot.sprite->index = index;
    slot.sprite->name = slot.name ? slot.name->c_str() : nullptr;
}

// Appends a slot holding a new empty sprite named after its index.
int AppendSlot()
{
    const int index = static_cast<int>(Slots().size());
    char name[256];
    std::snprintf(name, sizeof name, "__newsprite%d", index);
    Slots().push_back({std::make_unique<CSprite>(), std::make_unique<std::string>(name)});
    return index;
}

void Publish(int index)
{
    Record(index);
    s_names[*Slots()[static_cast<size_t>(index)].name] = index;
}

// A ".wzs" extension, in any case, names vector data.
bool IsVectorFile(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    return dot != nullptr && strcasecmp(dot, ".wzs") == 0;
}

bool IsUrl(const char* path) { return std::strncmp(path, "http://", 7) == 0 || std::strncmp(path, "https://", 8) == 0; }

bool LoadChunk(const GameDataView& file, const GameDataChunk& chunk)
{
    return Sprite_Load(file, chunk.body, chunk.length);
}

}  // namespace

void Sprite_Init()
{
    Slots().clear();
    s_names.clear();
}

bool Sprite_Load(const GameDataView& file, uint32_t body, uint32_t length)
{
    uint32_t count = 0;
    if (!file.U32(body, &count, "SPRT count"))
        return false;
    if (length < 4 || uint64_t(count) * 4 > length - 4) {
        file.Damage("SPRT offsets", body);
        return false;
    }
    const bool secondGeneration = GameData_State().currentGeneration;
    Sprite_Init();
    Slots().resize(count);
    for (uint32_t index = 0; index < count; ++index) {
        uint32_t offset = 0;
        file.U32(uint64_t(body) + 4 + 4 * uint64_t(index), &offset, "SPRT offset");
        if (offset == 0)
            continue;
        auto sprite = std::make_unique<CSprite>();
        uint32_t nameOffset = 0;
        const char* name = nullptr;
        if (!sprite->LoadFromChunk(file, offset, secondGeneration) || !file.U32(offset, &nameOffset, "SPRT name")
            || !file.Text(nameOffset, &name, "SPRT name"))
            return false;
        Slot& slot = Slots()[index];
        slot.sprite = std::move(sprite);
        slot.name = std::make_unique<std::string>(name != nullptr ? name : "");
        Publish(static_cast<int>(index));
    }
    return true;
}

void Sprite_Free()
{
    Slots().clear();
    s_names.clear();
}

int Sprite_Count()
{
    int filled = 0;
    for (const Slot& slot : Slots())
        filled += slot.sprite != nullptr;
    return filled;
}

int Sprite_TableSize() { return static_cast<int>(Slots().size()); }

CSprite* Sprite_Get(int index)
{
    return index >= 0 && static_cast<size_t>(index) < Slots().size() ? Slots()[static_cast<size_t>(index)].sprite.get()
                                                                     : nullptr;
}

bool Sprite_Exists(int index) { return Sprite_Get(index) != nullptr; }

int Sprite_Find(const char* name)
{
    if (name == nullptr)
        return -1;
    const auto found = s_names.find(name);
    return found != s_names.end() ? found->second : -1;
}

const char* Sprite_GetName(int index)
{
    return Sprite_Exists(index) ? Slots()[static_cast<size_t>(index)].name->c_str() : UNDEFINED_NAME;
}

int Sprite_Add(const char* path, int frames, bool precise, bool removeback, bool smooth, int xorigin, int yorigin)
{
    if (path == nullptr)
        return -1;
    const int index = AppendSlot();
    if (IsUrl(path)) {
        const int flags = int{precise} | int{removeback} << 1 | int{smooth} << 2;
        Sprite_StartDownload(path, {index, frames, xorigin, yorigin, flags});
        s_names[*Slots().back().name] = index;
        return index;
    }
    const SpriteImageOptions options{frames, precise, removeback, smooth, xorigin, yorigin, !removeback};
    CSprite& sprite = *Slots().back().sprite;
    const bool loaded
        = IsVectorFile(path) ? sprite.LoadVectorFile(path, xorigin, yorigin) : sprite.LoadFromFile(path, options);
    if (!loaded) {
        Slots().pop_back();
        return -1;
    }
    Publish(index);
    return index;
}

bool Sprite_Replace(
    int index, const char* path, int frames, bool precise, bool removeback, bool smooth, int xorigin, int yorigin)
{
    if (index < 0 || static_cast<size_t>(index) >= Slots().size() || path == nullptr)
        return false;
    Slot& slot = Slots()[static_cast<size_t>(index)];
    // A slot emptied by Sprite_Delete lost its name; the sprite put there is named as a new one so that
    // every filled slot has a name.
    auto fillEmptySlot = [&slot, index] {
        if (slot.sprite != nullptr)
            return;
        char name[256];
        std::snprintf(name, sizeof name, "__newsprite%d", index);
        slot = {std::make_unique<CSprite>(), std::make_unique<std::string>(name)};
    };
    if (IsUrl(path)) {
        fillEmptySlot();
        Publish(index);
        const int flags = int{precise} | int{removeback} << 1 | int{smooth} << 2;
        Sprite_StartDownload(path, {index, frames, xorigin, yorigin, flags});
        return false;
    }
    // Loaded aside first: a file that is missing or cannot be decoded leaves the slot as it was.
    auto loaded = std::make_unique<CSprite>();
    if (!loaded->LoadFromFile(path, {frames, precise, removeback, smooth, xorigin, yorigin, !removeback}))
        return false;
    fillEmptySlot();
    slot.sprite = std::move(loaded);
    Publish(index);
    Sprite_RefreshInstanceBoxes(index);
    return true;
}

int Sprite_CreateEmpty()
{
    const int index = AppendSlot();
    Publish(index);
    return index;
}

void Sprite_RecordSlot(int index)
{
    if (Sprite_Exists(index))
        Record(index);
}

bool Sprite_Delete(int index)
{
    if (!Sprite_Exists(index))
        return false;
    Slot& slot = Slots()[static_cast<size_t>(index)];
    slot.sprite.reset();
    const auto found = s_names.find(*slot.name);
    // Another slot may hold the same name now: only this slot's entry goes.
    if (found != s_names.end() && found->second == index)
        s_names.erase(found);
    slot.name.reset();
    return true;
}

int Sprite_Duplicate(int index)
{
    const CSprite* source = Sprite_Get(index);
    if (source == nullptr)
        return -1;
    const int copyIndex = AppendSlot();
    Publish(copyIndex);
    CSprite& copy = *Slots().back().sprite;
    copy.Assign(*source);
    if (copy.bitmaps.empty() && copy.GenerateBitmapData()) {
        std::vector<TPAGEntry> kept;
        for (const TPAGEntry* entry : copy.entries)
            kept.push_back(entry != nullptr ? *entry : TPAGEntry{});
        if (!copy.entriesOwned)
            copy.entries.clear();
        copy.CreateTextures();
        copy.CreateEntries();
        for (size_t frame = 0; frame < kept.size() && frame < copy.ownedEntries.size(); ++frame) {
            // A page stored at a reduced size: the copy draws at the full size again. A crop
            // narrower than its target would give 0; it counts as 1.
            const int factor = kept[frame].width > 0 ? std::max(1, kept[frame].targetWidth / kept[frame].width) : 1;
            TPAGEntry& entry = copy.ownedEntries[frame];
            entry.targetWidth = static_cast<int16_t>(entry.targetWidth * factor);
            entry.targetHeight = static_cast<int16_t>(entry.targetHeight * factor);
            entry.boundingWidth = entry.targetWidth;
            entry.boundingHeight = entry.targetHeight;
        }
    }
    Record(copyIndex);
    return copyIndex;
}

bool Sprite_RegisterChunkLoader() { return GameData_RegisterChunkLoader("SPRT", LoadChunk); }
