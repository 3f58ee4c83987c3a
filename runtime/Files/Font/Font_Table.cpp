// The font table: fonts and their asset names by index; deleted slots stay empty for good.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Files/Font/Font.h"
#include "Files/GameData/GameData.h"

namespace {

// One place in the table. A null font marks a slot that was empty in the game data or has been
// deleted; the slot itself stays, so the indexes of the other fonts don't move. The table owns the
// font, and pointers from Font_Get end with its deletion, its replacement or a reset of the table.
struct FontSlot {
    std::unique_ptr<CFontKR> font;
    std::string name;
};
std::vector<FontSlot> s_fonts;

bool LoadFontChunk(const GameDataView& file, const GameDataChunk& chunk)
{
    return Font_LoadChunk(file, chunk.body, GameData_State().formatVersion);
}

}  // namespace

void Font_Init() { s_fonts.clear(); }

// Replaces the whole table, and does so completely or not at all: any damaged entry leaves it
// empty and returns false.
bool Font_LoadChunk(const GameDataView& file, uint32_t body, int formatVersion)
{
    Font_Init();
    uint32_t count = 0;
    // The offset list is checked before the table is sized by count, so a damaged count can't
    // cause a huge allocation. The sums are 64 bits wide because a count of 0x40000000 times 4
    // would wrap to 0 in 32.
    if (!file.U32(body, &count, "FONT count") || !file.Require(uint64_t(body) + 4, uint64_t(count) * 4, "FONT offsets"))
        return false;
    s_fonts.resize(count);
    for (uint32_t index = 0; index < count; ++index) {
        uint32_t entry = 0;
        file.U32(uint64_t(body) + 4 + 4 * uint64_t(index), &entry, "FONT offset");
        // A zero offset stands for a font that isn't there. Its slot stays empty but keeps its
        // number, so later fonts keep their indexes.
        if (entry == 0)
            continue;
        const char* assetName = nullptr;
        uint32_t nameOffset = 0;
        auto font = std::make_unique<CFontKR>();
        if (!file.U32(entry, &nameOffset, "FONT asset name") || !file.Text(nameOffset, &assetName, "FONT asset name")
            || !font->LoadFromChunk(file, entry, formatVersion)) {
            Font_Init();
            return false;
        }
        s_fonts[index] = {std::move(font), assetName != nullptr ? assetName : ""};
    }
    return true;
}

CFontKR* Font_Get(int index)
{
    return index >= 0 && static_cast<size_t>(index) < s_fonts.size() ? s_fonts[static_cast<size_t>(index)].font.get()
                                                                     : nullptr;
}

bool Font_Exists(int index) { return Font_Get(index) != nullptr; }

int Font_Find(const char* assetName)
{
    if (assetName == nullptr)
        return -1;
    for (size_t i = 0; i < s_fonts.size(); ++i)
        if (s_fonts[i].font != nullptr && s_fonts[i].name == assetName)
            return static_cast<int>(i);
    return -1;
}

const char* Font_GetName(int index)
{
    return Font_Exists(index) ? s_fonts[static_cast<size_t>(index)].name.c_str() : "<undefined>";
}

bool Font_Delete(int index)
{
    if (!Font_Exists(index))
        return false;
    s_fonts[static_cast<size_t>(index)] = {};
    return true;
}

int Font_Append(CFontKR* font)
{
    // Takes ownership before any check, so a refused font is freed on return.
    std::unique_ptr<CFontKR> owned(font);
    if (owned == nullptr || !owned->valid)
        return -1;
    const int index = static_cast<int>(s_fonts.size());
    char name[256];
    // The number is the slot's index, so the first font appended after two loaded ones is
    // "__newfont2".
    std::snprintf(name, sizeof name, "__newfont%d", index);
    s_fonts.push_back({std::move(owned), name});
    return index;
}

bool Font_Replace(int index, std::unique_ptr<CFontKR> font)
{
    if (font == nullptr || !font->valid || index < 0 || index >= Font_Count())
        return false;
    // Only the font changes; the slot keeps the name it had.
    s_fonts[static_cast<size_t>(index)].font = std::move(font);
    return true;
}

// Counts empty slots too, so it is the limit for indexes, not the number of usable fonts;
// Font_CountLoaded gives that.
int Font_Count() { return static_cast<int>(s_fonts.size()); }

int Font_CountLoaded()
{
    return static_cast<int>(
        std::count_if(s_fonts.begin(), s_fonts.end(), [](const auto& slot) { return slot.font != nullptr; }));
}

void Font_Shutdown() { s_fonts.clear(); }

bool Font_RegisterChunkLoader() { return GameData_RegisterChunkLoader("FONT", LoadFontChunk); }
