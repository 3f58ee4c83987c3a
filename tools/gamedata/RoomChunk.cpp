/*
 * Builds the room table, and for each present room a fixed-size record with the lists it points
 * to. The room record is reserved first, its lists and optional blocks are added after it, and
 * their handles are then written into it as offsets. Which optional blocks exist also decides the
 * record version, so version and blocks must be worked out together, before the record is filled.
 */
#include "RoomChunk.h"

#include <algorithm>

namespace gamedata {

namespace {

void Write(Record& record, const RoomBackground& background)
{
    record.Bool32(background.visible)
        .Bool32(background.foreground)
        .S32(background.background)
        .S32(background.x)
        .S32(background.y)
        .Bool32(background.tileHorizontally)
        .Bool32(background.tileVertically)
        .S32(background.horizontalSpeed)
        .S32(background.verticalSpeed)
        .Bool32(background.stretch);
}

void Write(Record& record, const RoomView& view)
{
    record.Bool32(view.visible)
        .S32(view.x)
        .S32(view.y)
        .S32(view.width)
        .S32(view.height)
        .S32(view.portX)
        .S32(view.portY)
        .S32(view.portWidth)
        .S32(view.portHeight)
        .S32(view.borderHorizontal)
        .S32(view.borderVertical)
        .S32(view.horizontalSpeed)
        .S32(view.verticalSpeed)
        .S32(view.followObject);
}

// The instance's layer index is left out here; membership is stored as ids in the layer's own
// record.
void Write(Record& record, const RoomInstance& instance)
{
    record.S32(instance.x)
        .S32(instance.y)
        .S32(instance.object)
        .S32(instance.id)
        .S32(instance.creationCode)
        .F32(instance.scaleX)
        .F32(instance.scaleY)
        .F32(instance.imageSpeed)
        .S32(instance.imageIndex)
        .U32(instance.colour)
        .F32(instance.angle)
        .S32(instance.preCreateCode);
}

void Write(Record& record, const RoomTile& tile)
{
    record.S32(tile.x)
        .S32(tile.y)
        .S32(tile.background)
        .S32(tile.left)
        .S32(tile.top)
        .S32(tile.width)
        .S32(tile.height)
        .S32(tile.depth)
        .S32(tile.id)
        .F32(tile.scaleX)
        .F32(tile.scaleY)
        .U32(tile.colour);
}

// The list record, then one record per entry after it.
template <typename Entry>
RecordHandle AddList(GameDataWriter& writer, ChunkHandle chunk, const std::vector<Entry>& entries)
{
    // Reserved ahead of the entries and filled after them, when their handles are known. An empty
    // vector still yields a record with count 0, which the format requires.
    const RecordHandle list = writer.AddRecord(chunk);
    std::vector<RecordHandle> records;
    for (const Entry& entry : entries) {
        const RecordHandle handle = writer.AddRecord(chunk);
        // The entry type picks the Write overload, so a new kind of list needs its own overload
        // above.
        Write(writer.Edit(handle), entry);
        records.push_back(handle);
    }
    writer.Edit(list).OffsetList(records);
    return list;
}

// The indexes sit directly in the record after their count, unlike the lists of offsets: two
// sequences take 12 bytes.
RecordHandle AddSequenceList(GameDataWriter& writer, ChunkHandle chunk, const std::vector<int32_t>& sequences)
{
    const RecordHandle list = writer.AddRecord(chunk);
    Record& record = writer.Edit(list).S32(static_cast<int32_t>(sequences.size()));
    for (const int32_t sequence : sequences)
        record.S32(sequence);
    return list;
}

RecordHandle AddRoom(GameDataWriter& writer, ChunkHandle chunk, const RoomDefinition& room)
{
    const RecordHandle handle = writer.AddRecord(chunk);
    const RecordHandle backgrounds = AddList(writer, chunk, room.backgrounds);
    const RecordHandle views = AddList(writer, chunk, room.views);
    const RecordHandle instances = AddList(writer, chunk, room.instances);
    const RecordHandle tiles = AddList(writer, chunk, room.tiles);
    const bool layered = !room.layers.empty();
    // An empty handle stands for a block that is absent, which the format marks with offset 0.
    const RecordHandle layers = layered ? AddRoomLayers(writer, chunk, room.layers) : RecordHandle{};
    // The requested version is raised when the contents need it and is not lowered. A version 1
    // room with layers becomes 2, and with sequences 3, with or without layers. The explicit
    // template argument is needed because the literal is an int.
    uint16_t version = layered ? std::max<uint16_t>(room.recordVersion, 2) : room.recordVersion;
    if (!room.sequences.empty())
        version = std::max<uint16_t>(version, 3);
    // Tested on the version rather than the vector: a room that asks for version 3 without
    // sequences still gets a block with count 0.
    const RecordHandle sequences = version >= 3 ? AddSequenceList(writer, chunk, room.sequences) : RecordHandle{};
    // The fields total 96 bytes. Flags and version share one word, and Zeros counts bytes, so 16
    // covers the four unread words.
    writer.Edit(handle)
        .Text(writer.Text(room.name))
        .Text(writer.OptionalText(room.caption))
        .S32(room.width)
        .S32(room.height)
        .S32(room.speed)
        .Bool32(room.persistent)
        .S32(room.colour)
        .Bool32(room.showColour)
        .S32(room.creationCode)
        .U16(room.flags)
        .U16(version)
        .Offset(backgrounds)
        .Offset(views)
        .Offset(instances)
        .Offset(tiles)
        .Bool32(room.physicsWorld)
        .Zeros(16)
        .F32(room.gravityX)
        .F32(room.gravityY)
        .F32(room.pixelsToMetres)
        .Offset(layers)
        .Offset(sequences);
    return handle;
}

}  // namespace

void AddRoomChunk(GameDataWriter& writer, std::span<const std::optional<RoomDefinition>> rooms)
{
    // The table is indexed by room number, so an empty slot has to stay in the span to keep the
    // numbers of the rooms after it.
    AddSlotTableChunk(writer, "ROOM", rooms,
        [&](ChunkHandle chunk, const RoomDefinition& room) { return AddRoom(writer, chunk, room); });
}

}  // namespace gamedata
