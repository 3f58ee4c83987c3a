// Reading the "BGND" chunk. The body is a count and that many entry offsets (0: an empty slot). An
// entry is little-endian 32-bit words: 0 name offset; 4 transparent; 8 smooth; 12 preload; 16 page
// entry offset (0: none); 20 tile-data version; then, read only for version 2 or more in
// current-generation game data: 24, 28 tile width and height; 32, 36 separators; 40 columns; 44 frames
// per tile; 48 tile count; 52 unused; 56 frame length in microseconds (64-bit); 64 tile count x frames
// tile ids. Everything is checked against the chunk before it is used.

#include "Files/Background/Background_Main.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataView.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

namespace {

// The six words at 0 to 20, which must lie in the chunk before ReadEntry touches them.
constexpr uint32_t ENTRY_FIXED = 24;
// Both the size of the fields up to the frame length and the position where the tile ids begin.
constexpr uint32_t ENTRY_TILED = 64;

// An empty slot keeps its place with a null background, so indices follow the order of the chunk.
// The name is an owned copy, while pageEntry and tileIds inside the background point into the game
// data.
struct BackgroundSlot {
    std::unique_ptr<CBackground> background;
    std::string name;
};

// Pointers handed out by Background_Get, and names of filled slots from Background_GetName, end
// with the next Background_Load or Background_Free.
std::vector<BackgroundSlot> s_backgrounds;

// Reads within one chunk: a read past its end is damage even when the file goes on.
class ChunkReader {
public:
    // Keeps references only, so the view and the chunk must outlive the reader.
    ChunkReader(const GameDataView& file, const GameDataChunk& chunk) : m_file(file), m_chunk(chunk) { }

    bool Inside(uint64_t offset, uint64_t length, const char* what) const
    {
        const uint64_t end = uint64_t(m_chunk.body) + m_chunk.length;
        // Once offset <= end holds, end - offset cannot wrap, whereas offset + length could. With
        // a body at 100 and a length of 50, reading 10 bytes at 140 passes and 11 fails.
        if (offset >= m_chunk.body && offset <= end && length <= end - offset)
            return m_file.Require(offset, length, what);
        m_file.Damage(what, offset);
        return false;
    }
    // The result of the read is dropped, so callers establish the range with Inside first.
    int32_t S32(uint64_t offset) const
    {
        int32_t value = 0;
        m_file.S32(offset, &value, "BGND entry");
        return value;
    }
    const GameDataView& File() const { return m_file; }

private:
    const GameDataView& m_file;
    const GameDataChunk& m_chunk;
};

// On false the background may be half filled; ReadEntry then discards it.
bool ReadTiles(const ChunkReader& reader, uint32_t entry, CBackground* background)
{
    if (!reader.Inside(entry, ENTRY_TILED, "BGND tileset"))
        return false;
    background->tileWidth = reader.S32(entry + 24);
    background->tileHeight = reader.S32(entry + 28);
    background->tileSeparatorX = reader.S32(entry + 32);
    background->tileSeparatorY = reader.S32(entry + 36);
    background->tileColumns = reader.S32(entry + 40);
    background->frameCount = reader.S32(entry + 44);
    background->tileCount = reader.S32(entry + 48);
    uint64_t frameLength = 0;
    reader.File().U64(entry + 56, &frameLength, "BGND frame length");
    background->frameLengthMicroseconds = static_cast<int64_t>(frameLength);
    // This must come before the casts below, where a count of -1 would turn into a huge unsigned
    // factor.
    if (background->tileCount < 0 || background->frameCount < 0) {
        reader.File().Damage("BGND tile count", entry + 44);
        return false;
    }
    // Both counts are below 2^31, so the product times 4 stays below 2^64 and cannot wrap. 8 tiles
    // of 3 frames need 96 bytes.
    const uint64_t ids = uint64_t(background->tileCount) * uint64_t(background->frameCount) * 4;
    if (!reader.Inside(uint64_t(entry) + ENTRY_TILED, ids, "BGND tile ids"))
        return false;
    // The ids are not copied: the game data has to stay loaded as long as the table is used.
    background->tileIds = reader.File().Base() + entry + ENTRY_TILED;
    return true;
}

// Builds the background aside and moves it into the slot only after the last check, so a refused
// entry leaves its slot empty.
bool ReadEntry(const ChunkReader& reader, uint32_t entry, BackgroundSlot* slot)
{
    if (!reader.Inside(entry, ENTRY_FIXED, "BGND entry"))
        return false;
    auto background = std::make_unique<CBackground>();
    const char* name = nullptr;
    if (!reader.File().Text(static_cast<uint32_t>(reader.S32(entry)), &name, "BGND name"))
        return false;
    background->transparent = reader.S32(entry + 4) != 0;
    background->smooth = reader.S32(entry + 8) != 0;
    background->preload = reader.S32(entry + 12) != 0;
    const auto page = static_cast<uint32_t>(reader.S32(entry + 16));
    if (page != 0) {
        // The page entry may lie anywhere in the file, outside this chunk too, hence Require and
        // not Inside.
        if (!reader.File().Require(page, sizeof(TPAGEntry), "BGND texture-page entry"))
            return false;
        background->pageEntry = reinterpret_cast<TPAGEntry*>(reader.File().Base() + page);
        background->width = background->pageEntry->boundingWidth;
        background->height = background->pageEntry->boundingHeight;
    }
    // currentGeneration is read at load time, so it must be set before the chunk is loaded.
    // Without it, or with a lower version, the tile fields keep their zero defaults.
    if (reader.S32(entry + 20) >= 2 && GameData_State().currentGeneration
        && !ReadTiles(reader, entry, background.get()))
        return false;
    slot->background = std::move(background);
    slot->name = name != nullptr ? name : "";
    return true;
}

}  // namespace

uint32_t CBackground::AnimatedTile(uint32_t index, int32_t frame) const
{
    // The frameCount test also protects the remainder below from a division by zero.
    if (tileIds == nullptr || frameCount <= 0)
        return index;
    if (index >= static_cast<uint32_t>(tileCount))
        return 0;
    // A C++ remainder takes the sign of the dividend, so negative frames are shifted up: with 3
    // frames, -1 becomes 2, and 5 becomes 2 as well.
    const int32_t column = ((frame % frameCount) + frameCount) % frameCount;
    return TileId(size_t(index) * size_t(frameCount) + size_t(column));
}

bool Background_Load(const GameDataView& file, const GameDataChunk& chunk)
{
    // The old table goes first, so a load that fails leaves an empty table and not the previous
    // one.
    Background_Free();
    const ChunkReader reader(file, chunk);
    if (!reader.Inside(chunk.body, 4, "BGND count"))
        return false;
    const int32_t count = reader.S32(chunk.body);
    if (count < 0 || !reader.Inside(uint64_t(chunk.body) + 4, uint64_t(count) * 4, "BGND offsets")) {
        file.Damage("BGND count", chunk.body);
        return false;
    }
    // The check above ties the count to the chunk's size, four bytes a slot, so a damaged count
    // cannot cause an outsized allocation. Slots are filled locally and published only when each
    // entry has been read.
    std::vector<BackgroundSlot> slots(static_cast<size_t>(count));
    for (int32_t index = 0; index < count; ++index) {
        // Entry offsets count from the start of the file, not from the chunk body.
        const auto entry = static_cast<uint32_t>(reader.S32(uint64_t(chunk.body) + 4 + uint64_t(index) * 4));
        if (entry != 0 && !ReadEntry(reader, entry, &slots[size_t(index)]))
            return false;
    }
    s_backgrounds = std::move(slots);
    return true;
}

void Background_Free() { s_backgrounds.clear(); }

int32_t Background_Count() { return static_cast<int32_t>(s_backgrounds.size()); }

CBackground* Background_Get(int32_t index)
{
    if (index < 0 || index >= Background_Count())
        return nullptr;
    return s_backgrounds[size_t(index)].background.get();
}

bool Background_Exists(int32_t index) { return Background_Get(index) != nullptr; }

int32_t Background_Find(const char* name)
{
    if (name == nullptr)
        return -1;
    // A linear, case-sensitive search. Empty slots are skipped because their default-constructed
    // name could otherwise match.
    for (int32_t index = 0; index < Background_Count(); ++index)
        if (Background_Exists(index) && s_backgrounds[size_t(index)].name == name)
            return index;
    return -1;
}

const char* Background_GetName(int32_t index)
{
    return Background_Exists(index) ? s_backgrounds[size_t(index)].name.c_str() : "<undefined>";
}

bool Background_RegisterChunkLoader() { return GameData_RegisterChunkLoader("BGND", Background_Load); }
