/*
 * Writes a room's layers as a list of offsets to variable-length layer records. Each layer record
 * has a common part, its properties and then a tail chosen by the layer type. Assets layers differ
 * in that their elements are separate records, reached through four further offset lists, so those
 * are added before the layer's own fields are written. The handle returned at the end is what the
 * room record stores as its layers offset.
 */
#include "RoomLayers.h"

namespace gamedata {

namespace {

// Image index comes before image speed here, while a placed sprite has speed, speed type and then
// index; the two orders are not interchangeable.
void WriteBackground(Record& record, const RoomLayerBackground& background)
{
    record.Bool32(background.visible)
        .Bool32(background.foreground)
        .S32(background.sprite)
        .Bool32(background.tileHorizontally)
        .Bool32(background.tileVertically)
        .Bool32(background.stretch)
        .U32(background.colour)
        .F32(background.imageIndex)
        .F32(background.imageSpeed)
        .S32(background.speedType);
}

RecordHandle AddTile(GameDataWriter& writer, ChunkHandle chunk, const RoomLayerTile& tile)
{
    const RecordHandle handle = writer.AddRecord(chunk);
    // The two zeros fill the depth and id words, which RoomLayerTile has no fields for. They keep
    // the scales and colour at their places in the 48-byte record.
    writer.Edit(handle)
        .S32(tile.x)
        .S32(tile.y)
        .S32(tile.sprite)
        .S32(tile.left)
        .S32(tile.top)
        .S32(tile.width)
        .S32(tile.height)
        .S32(0)
        .S32(0)
        .F32(tile.scaleX)
        .F32(tile.scaleY)
        .U32(tile.colour);
    return handle;
}

RecordHandle AddSprite(GameDataWriter& writer, ChunkHandle chunk, const RoomLayerSprite& sprite)
{
    const RecordHandle handle = writer.AddRecord(chunk);
    writer.Edit(handle)
        .Text(writer.Text(sprite.name))
        .S32(sprite.sprite)
        .S32(sprite.x)
        .S32(sprite.y)
        .F32(sprite.scaleX)
        .F32(sprite.scaleY)
        .U32(sprite.colour)
        .F32(sprite.imageSpeed)
        .S32(sprite.speedType)
        .F32(sprite.imageIndex)
        .F32(sprite.angle);
    return handle;
}

RecordHandle AddSequence(GameDataWriter& writer, ChunkHandle chunk, const RoomLayerSequence& placed)
{
    const RecordHandle handle = writer.AddRecord(chunk);
    writer.Edit(handle)
        .Text(writer.Text(placed.name))
        .S32(placed.sequence)
        .S32(placed.x)
        .S32(placed.y)
        .F32(placed.scaleX)
        .F32(placed.scaleY)
        .U32(placed.colour)
        .F32(placed.speedScale)
        .S32(placed.speedType)
        .F32(placed.headPosition)
        .F32(placed.angle);
    return handle;
}

RecordHandle AddParticleSystem(GameDataWriter& writer, ChunkHandle chunk, const RoomLayerParticleSystem& placed)
{
    const RecordHandle handle = writer.AddRecord(chunk);
    // Shorter than a sprite or sequence, eight words against eleven: there are no speed or
    // position-in-time fields between colour and angle.
    writer.Edit(handle)
        .Text(writer.Text(placed.name))
        .S32(placed.system)
        .S32(placed.x)
        .S32(placed.y)
        .F32(placed.scaleX)
        .F32(placed.scaleY)
        .U32(placed.colour)
        .F32(placed.angle);
    return handle;
}

// An offset list record over the given records.
RecordHandle AddOffsetList(GameDataWriter& writer, ChunkHandle chunk, const std::vector<RecordHandle>& records)
{
    const RecordHandle list = writer.AddRecord(chunk);
    writer.Edit(list).OffsetList(records);
    return list;
}

RecordHandle AddLayer(GameDataWriter& writer, ChunkHandle chunk, const RoomLayer& layer)
{
    // Reserved first so that the layer's record precedes its assets; the handle stays good for
    // filling it in later.
    const RecordHandle handle = writer.AddRecord(chunk);
    // The assets lists come after the layer record: only their offsets sit in it.
    std::vector<RecordHandle> assetLists;
    if (layer.type == RoomLayerType::Assets) {
        std::vector<RecordHandle> tiles;
        for (const RoomLayerTile& tile : layer.tiles)
            tiles.push_back(AddTile(writer, chunk, tile));
        std::vector<RecordHandle> sprites;
        for (const RoomLayerSprite& sprite : layer.sprites)
            sprites.push_back(AddSprite(writer, chunk, sprite));
        std::vector<RecordHandle> sequences;
        for (const RoomLayerSequence& placed : layer.sequences)
            sequences.push_back(AddSequence(writer, chunk, placed));
        std::vector<RecordHandle> particleSystems;
        for (const RoomLayerParticleSystem& placed : layer.particleSystems)
            particleSystems.push_back(AddParticleSystem(writer, chunk, placed));
        // The order is fixed by the format, since the lists carry no tag. Braces evaluate left to
        // right, so the list records are also added in this order. An empty kind still gets a list
        // with count 0.
        assetLists = {AddOffsetList(writer, chunk, tiles), AddOffsetList(writer, chunk, sprites),
            AddOffsetList(writer, chunk, sequences), AddOffsetList(writer, chunk, particleSystems)};
    }
    // Fetched after the asset records have been added; from here on the layer adds no more
    // records, just fields and texts.
    Record& record = writer.Edit(handle);
    record.Text(writer.Text(layer.name))
        .S32(layer.id)
        .S32(static_cast<int32_t>(layer.type))
        .S32(layer.depth)
        .F32(layer.x)
        .F32(layer.y)
        .F32(layer.horizontalSpeed)
        .F32(layer.verticalSpeed)
        .Bool32(layer.visible)
        .Bool32(layer.effectEnabled)
        .Text(writer.OptionalText(layer.effectType))
        .U32(static_cast<uint32_t>(layer.properties.size()));
    // Three words per property, after a common part of 12 words. With two properties the type's
    // tail therefore starts at byte 48 + 24 = 72, and a reader needs the count to find it.
    for (const RoomLayerProperty& property : layer.properties)
        record.S32(property.type).Text(writer.Text(property.name)).Text(writer.Text(property.value));
    // Only the members belonging to the type are written: tiles set on an instances layer, for
    // example, are dropped.
    switch (layer.type) {
    case RoomLayerType::Background:
        WriteBackground(record, layer.background);
        break;
    case RoomLayerType::Instances:
        // These are instance ids, not indexes into the room's instance list.
        record.U32(static_cast<uint32_t>(layer.instanceIds.size()));
        for (int32_t id : layer.instanceIds)
            record.S32(id);
        break;
    case RoomLayerType::Assets:
        for (RecordHandle list : assetLists)
            record.Offset(list);
        break;
    case RoomLayerType::Tilemap:
        // No cell count is stored, so cells must hold exactly width x height values. In a 3 x 2
        // map there are six, and column 1 of row 1 is cells[1 * 3 + 1], the fifth.
        record.S32(layer.tilemap.tileset).S32(layer.tilemap.width).S32(layer.tilemap.height);
        for (uint32_t cell : layer.tilemap.cells)
            record.U32(cell);
        break;
    // An effect layer has no tail; its effect type and properties are already in the common part.
    case RoomLayerType::Effect:
        break;
    }
    return handle;
}

}  // namespace

RecordHandle AddRoomLayers(GameDataWriter& writer, ChunkHandle chunk, const std::vector<RoomLayer>& layers)
{
    // Takes its place ahead of the layers and gets its offsets last, in the order of the vector,
    // so a layer's position there is its index in the file.
    const RecordHandle list = writer.AddRecord(chunk);
    std::vector<RecordHandle> records;
    for (const RoomLayer& layer : layers)
        records.push_back(AddLayer(writer, chunk, layer));
    writer.Edit(list).OffsetList(records);
    return list;
}

}  // namespace gamedata
