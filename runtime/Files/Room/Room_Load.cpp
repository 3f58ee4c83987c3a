// Reading a "ROOM" record. All offsets are absolute offsets into the game data; lists are
// {u32 count; count u32 offsets} of fixed-size entries.

#include "Files/Room/Room.h"

#include <cmath>
#include <cstdint>

#include "Files/Layer/Layer_Stored.h"
#include "Files/Script/Code.h"
#include "Files/Sequence/Sequence_Manager.h"

namespace {

// The file stores gravity as a float and the room keeps whole numbers: truncate what fits, saturate
// what does not and read NaN as 0, so no value from the file reaches an undefined conversion.
int32_t GravityFromFile(float value)
{
    // Has to be tested by itself: both range comparisons are false for NaN, which would then reach
    // the cast.
    if (std::isnan(value))
        return 0;
    // As a float this constant rounds up to 2147483648, so the test catches exactly the values too
    // large for the cast. Below it, 9.8 becomes 9 and -9.8 becomes -9.
    if (value >= 2147483647.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Reads fields with a failure flag that sticks: after one failed read, later reads skip the data
// and return 0. Callers can therefore read many fields in a row and check ok once at the end, but
// must check it before using a value for something that matters at once.
struct RecordReader {
    const GameDataView& data;
    bool ok = true;

    uint32_t U32(uint64_t offset, const char* what)
    {
        uint32_t value = 0;
        ok = ok && data.U32(offset, &value, what);
        return value;
    }
    // Keeps the bits, so a stored 0xFFFFFFFF reads as -1.
    int32_t S32(uint64_t offset, const char* what) { return static_cast<int32_t>(U32(offset, what)); }
    float F32(uint64_t offset, const char* what)
    {
        float value = 0.0f;
        ok = ok && data.F32(offset, &value, what);
        return value;
    }
    bool Flag(uint64_t offset, const char* what) { return U32(offset, what) != 0; }

    // The entry offsets of a list (none for offset 0).
    std::vector<uint32_t> List(uint32_t offset, const char* what)
    {
        std::vector<uint32_t> entries;
        if (offset == 0 || !ok)
            return entries;
        const uint32_t count = U32(offset, what);
        // The whole offset table is checked before any entry is read, so a huge count fails here
        // instead of growing the vector. The sum is done in 64 bits: a count of 0x40000000 times 4
        // would wrap to 0 in 32.
        ok = ok && data.Require(uint64_t(offset) + 4, uint64_t(count) * 4, what);
        for (uint32_t index = 0; ok && index < count; ++index)
            entries.push_back(U32(uint64_t(offset) + 4 + 4 * index, what));
        return entries;
    }
};

void ReadBackground(RecordReader& read, uint32_t entry, RoomBackground& background)
{
    // An entry is ten 4-byte fields, 40 bytes in all. Positions and speeds are stored as whole
    // numbers and converted to float.
    background.visible = read.Flag(entry, "room background");
    background.foreground = read.Flag(entry + 4, "room background");
    background.index = read.S32(entry + 8, "room background");
    background.x = static_cast<float>(read.S32(entry + 12, "room background"));
    background.y = static_cast<float>(read.S32(entry + 16, "room background"));
    background.tileHorizontally = read.Flag(entry + 20, "room background");
    background.tileVertically = read.Flag(entry + 24, "room background");
    background.horizontalSpeed = static_cast<float>(read.S32(entry + 28, "room background"));
    background.verticalSpeed = static_cast<float>(read.S32(entry + 32, "room background"));
    // Stretching needs the background's size, which the graphics layer knows; until it is asked,
    // scale stays 1 as for a background that does not exist.
    read.Flag(entry + 36, "room background");
    background.blend = 0xFFFFFF;
    background.alpha = 1.0f;
}

void ReadView(RecordReader& read, uint32_t entry, RoomView& view)
{
    // An entry is fourteen 4-byte fields. It holds no angle, so that is set to 0 below.
    view.visible = read.Flag(entry, "room view");
    view.x = static_cast<float>(read.S32(entry + 4, "room view"));
    view.y = static_cast<float>(read.S32(entry + 8, "room view"));
    view.width = static_cast<float>(read.S32(entry + 12, "room view"));
    view.height = static_cast<float>(read.S32(entry + 16, "room view"));
    view.portX = read.S32(entry + 20, "room view");
    view.portY = read.S32(entry + 24, "room view");
    view.portWidth = read.S32(entry + 28, "room view");
    view.portHeight = read.S32(entry + 32, "room view");
    view.borderHorizontal = read.S32(entry + 36, "room view");
    view.borderVertical = read.S32(entry + 40, "room view");
    view.horizontalSpeed = read.S32(entry + 44, "room view");
    view.verticalSpeed = read.S32(entry + 48, "room view");
    view.followObject = read.S32(entry + 52, "room view");
    view.angle = 0.0f;
}

RoomInstanceRecord ReadInstance(RecordReader& read, uint32_t entry)
{
    RoomInstanceRecord record;
    // An entry is twelve 4-byte fields. The values are stored as read; Instantiate later skips
    // negative object indexes and splits the colour into blend and alpha.
    record.x = read.S32(entry, "room instance");
    record.y = read.S32(entry + 4, "room instance");
    record.objectIndex = read.S32(entry + 8, "room instance");
    record.id = read.S32(entry + 12, "room instance");
    record.creationCode = read.S32(entry + 16, "room instance");
    record.xScale = read.F32(entry + 20, "room instance");
    record.yScale = read.F32(entry + 24, "room instance");
    record.imageSpeed = read.F32(entry + 28, "room instance");
    record.imageIndex = read.S32(entry + 32, "room instance");
    record.colour = read.U32(entry + 36, "room instance");
    record.angle = read.F32(entry + 40, "room instance");
    record.preCreateCode = read.S32(entry + 44, "room instance");
    return record;
}

// The room's own sequences: {s32 count, count s32 sequence ids} (offset 0 or a count of 0 or less:
// none).
void ReadSequences(RecordReader& read, uint32_t block, RoomLayers& layers)
{
    if (block == 0 || !read.ok)
        return;
    const int32_t count = read.S32(block, "room sequences");
    // Past this test the count is positive, so widening it to 64 bits below is exact; a negative
    // one would turn into a huge number.
    if (count <= 0 || !read.ok)
        return;
    read.ok = read.data.Require(uint64_t(block) + 4, uint64_t(count) * 4, "room sequences");
    std::vector<int32_t> ids;
    for (int32_t index = 0; read.ok && index < count; ++index)
        ids.push_back(read.S32(uint64_t(block) + 4 + 4 * uint64_t(index), "room sequences"));
    // The ids are handed over only if all of them were read, so a failed list adds none.
    if (read.ok)
        SequenceManager::AddRoomSequences(&layers, ids);
}

RoomTile ReadTile(RecordReader& read, uint32_t entry)
{
    RoomTile tile;
    tile.x = static_cast<float>(read.S32(entry, "room tile"));
    tile.y = static_cast<float>(read.S32(entry + 4, "room tile"));
    tile.background = read.S32(entry + 8, "room tile");
    tile.left = read.S32(entry + 12, "room tile");
    tile.top = read.S32(entry + 16, "room tile");
    tile.width = read.S32(entry + 20, "room tile");
    tile.height = read.S32(entry + 24, "room tile");
    tile.depth = static_cast<float>(read.S32(entry + 28, "room tile"));
    tile.id = read.S32(entry + 32, "room tile");
    tile.xScale = read.F32(entry + 36, "room tile");
    tile.yScale = read.F32(entry + 40, "room tile");
    // Split as in Instantiate: 0x80FF0000 gives blend 0xFF0000 and alpha 128 / 255, about 0.5.
    const uint32_t colour = read.U32(entry + 44, "room tile");
    tile.blend = static_cast<int32_t>(colour & 0xFFFFFFu);
    tile.alpha = static_cast<float>(colour >> 24) / 255.0f;
    tile.visible = true;
    return tile;
}
}  // namespace

bool CRoom::LoadFromChunk(const GameDataView& data, uint32_t record)
{
    // Clearing first gives defaults to whatever the record does not fill, such as backgrounds and
    // views beyond the stored lists. When loading fails, the room may be left partly filled.
    Clear();
    RecordReader read{data};
    const char* text = nullptr;
    const uint32_t nameOffset = read.U32(record, "room name");
    const uint32_t captionOffset = read.U32(record + 4, "room caption");
    // The flag is checked first because after a failed read the offsets would be 0 rather than
    // real ones.
    if (!read.ok || !data.Text(nameOffset, &text, "room name"))
        return false;
    name = text != nullptr ? text : "";
    if (!data.Text(captionOffset, &text, "room caption"))
        return false;
    // Keeps a missing caption apart from an empty one, which caption alone could not show.
    hasCaption = text != nullptr;
    caption = text != nullptr ? text : "";
    width = read.S32(record + 8, "room width");
    height = read.S32(record + 12, "room height");
    speed = read.S32(record + 16, "room speed");
    persistent = read.Flag(record + 20, "room persistent");
    colour = read.S32(record + 24, "room colour");
    showColour = read.Flag(record + 28, "room show colour");
    const int32_t creationCodeIndex = read.S32(record + 32, "room creation code");
    // A negative index means no creation code; the pointer then stays empty from Clear.
    if (creationCodeIndex >= 0)
        creationCode = std::make_shared<CCode>(creationCodeIndex, 0);
    creationCodeText.clear();
    // The low bits are flags and the upper 16 the record version: 0x00030005 is version 3 with
    // views enabled, flagBit1 off and clearDisplay off.
    const uint32_t flagsAndVersion = read.U32(record + 36, "room flags");
    viewsEnabled = (flagsAndVersion & 1) != 0;
    flagBit1 = (flagsAndVersion & 2) != 0;
    // This bit works the other way round from the two above: set means do not clear.
    clearDisplay = (flagsAndVersion & 4) == 0;
    // Fields are found by fixed offset, so the order of the reads is free; the list offsets at 40
    // to 52 are read further down.
    physicsEnabled = read.Flag(record + 56, "room physics");
    gravityX = GravityFromFile(read.F32(record + 76, "room gravity"));
    gravityY = GravityFromFile(read.F32(record + 80, "room gravity"));
    pixelsToMetres = read.F32(record + 84, "room pixels to metres");

    const std::vector<uint32_t> backgroundEntries
        = read.List(read.U32(record + 40, "room backgrounds"), "room backgrounds");
    // Entries beyond the room's fixed number of slots are ignored.
    for (size_t index = 0; index < backgroundEntries.size() && index < ROOM_BACKGROUND_COUNT; ++index)
        ReadBackground(read, backgroundEntries[index], backgrounds[index]);
    const std::vector<uint32_t> viewEntries = read.List(read.U32(record + 44, "room views"), "room views");
    for (size_t index = 0; index < viewEntries.size() && index < ROOM_VIEW_COUNT; ++index)
        ReadView(read, viewEntries[index], views[index]);
    storedInstances.clear();
    // An offset of 0 gives an empty list, so the room simply has no instances. The same holds for
    // the tiles below.
    for (uint32_t entry : read.List(read.U32(record + 48, "room instances"), "room instances"))
        storedInstances.push_back(ReadInstance(read, entry));
    storedTiles.clear();
    for (uint32_t entry : read.List(read.U32(record + 52, "room tiles"), "room tiles"))
        storedTiles.push_back(ReadTile(read, entry));
    // Records of version 2 and later carry the room's stored layers, of version 3 and later its own
    // sequences.
    const uint32_t recordVersion = flagsAndVersion >> 16;
    // The offsets at 88 and 92 are read only when the version says they exist, so an older record
    // may end before them.
    if (read.ok && recordVersion >= 2)
        read.ok = Layer_LoadRoomLayers(&layers, data, read.U32(record + 88, "room layers"));
    if (read.ok && recordVersion >= 3)
        ReadSequences(read, read.U32(record + 92, "room sequences"), layers);
    // Lets Instantiate make instances from the records.
    hasStoredRecord = true;
    // Reports a failure in any of the reads above, including those inside the lists.
    return read.ok;
}
