/*
 * Turns the layer list of a stored room into linked layers with their elements.
 * Layer_LoadRoomLayers walks the record offsets and hands each to ReadLayer, which decodes the
 * fixed part, links a layer, reads the effect properties and then passes the type part to the
 * reader for that layer type. Each of those readers checks its data before it takes an element
 * from the pools, so a damaged record leaves no half-filled element behind. A false from any step
 * travels straight up and ends the load, with everything linked so far still in the room.
 */
#include "Files/Layer/Layer_Stored.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Value/String.h"

namespace {

// These are the type words found in the records. A value without a case in ReadLayer, such as 5,
// is no error: it gives a layer without elements.
enum StoredLayerType : int32_t {
    STORED_BACKGROUND = 1,
    STORED_INSTANCES = 2,
    STORED_ASSETS = 3,
    STORED_TILEMAP = 4,
    STORED_EFFECT = 6,
};

// Twelve 4-byte words, at offsets 0 to 44. The properties follow directly, each with three words:
// kind, name offset and value offset.
constexpr uint32_t LAYER_RECORD_FIXED = 48;
constexpr uint32_t PROPERTY_SIZE = 12;

// Reads little-endian words from one record; the first failure sticks.
class RecordReader {
public:
    // Only a reference to the view is kept, so a reader must not outlive it. Nothing is read or
    // checked until the first field is asked for.
    RecordReader(const GameDataView& data, uint64_t at) : m_data(data), m_at(at) { }

    int32_t S32(uint64_t offset)
    {
        int32_t value = 0;
        // After a failure the && skips the read and the caller gets 0, so a run of number fields
        // can be read first and judged by one Ok() at the end.
        m_ok = m_ok && m_data.S32(m_at + offset, &value, "layer record");
        return value;
    }
    float F32(uint64_t offset)
    {
        float value = 0.0f;
        m_ok = m_ok && m_data.F32(m_at + offset, &value, "layer record");
        return value;
    }
    bool Flag(uint64_t offset) { return S32(offset) != 0; }
    const char* Text(uint64_t offset)
    {
        const char* text = nullptr;
        m_ok = m_ok && m_data.Text(static_cast<uint32_t>(S32(offset)), &text, "layer text");
        return text;
    }
    bool Ok() const { return m_ok; }

private:
    const GameDataView& m_data;
    uint64_t m_at;
    bool m_ok = true;
};

// Blend in the low 24 bits, alpha x 255 in the top byte.
void SplitColour(uint32_t colour, int32_t* blend, float* alpha)
{
    *blend = static_cast<int32_t>(colour & 0xFFFFFFu);
    *alpha = static_cast<float>(colour >> 24) / 255.0f;
}

// "#RRGGBBAA"-style text read as one hexadecimal number, its bytes from the lowest up.
void AddColour(CLayerEffectParam& param, const char* text)
{
    uint32_t value = 0;
    // Text without a leading '#' keeps the value at 0 and still adds four floats, all 0.
    // "#FF8000FF" becomes 0xFF8000FF and adds 1, 0, 128/255 and 1.
    if (text[0] == '#')
        value = static_cast<uint32_t>(std::strtoul(text + 1, nullptr, 16));
    for (int shift = 0; shift < 32; shift += 8)
        param.floats.push_back(static_cast<float>((value >> shift) & 0xFFu) / 255.0f);
}

// Relies on ReadLayer having checked that count properties lie inside the data. The info is built
// apart and handed to the layer only at the end, so a failed property leaves the layer without
// effect info.
bool ReadEffect(const GameDataView& data, uint64_t record, CLayer* layer, const char* type, int32_t count)
{
    auto info = std::make_unique<CLayerEffectInfo>();
    info->type = type;
    for (int32_t index = 0; index < count; ++index) {
        RecordReader property(data, record + LAYER_RECORD_FIXED + static_cast<uint64_t>(index) * PROPERTY_SIZE);
        const int32_t kind = property.S32(0);
        const char* name = property.Text(4);
        const char* value = property.Text(8);
        if (!property.Ok())
            return false;
        // Values naming a .png or .jpg are dropped whatever their kind. The skip comes before the
        // name is compared, so a dropped property does not break a run of equal names around it.
        if (value == nullptr || std::strstr(value, ".png") != nullptr || std::strstr(value, ".jpg") != nullptr)
            continue;
        const char* safeName = name != nullptr ? name : "";
        // Only neighbours with the same name share a parameter. A name that comes back after a
        // different one starts a second parameter.
        if (info->params.empty() || info->params.back().name != safeName) {
            info->params.emplace_back();
            info->params.back().name = safeName;
            info->params.back().type = kind == 2 ? 4 : 1;
        }
        CLayerEffectParam& param = info->params.back();
        // Each property picks its list by its own kind, while the parameter's type stays as the
        // first property of the run set it.
        if (kind == 2)
            param.texts.emplace_back(value);
        else if (kind == 1)
            AddColour(param, value);
        else
            param.floats.push_back(static_cast<float>(Text_ToReal(value, nullptr)));
    }
    layer->effectInfo = std::move(info);
    return true;
}

// Last step for every stored element: the callers fill in the element's own fields first, then it
// gets a fresh id and joins the layer.
void Link(RoomLayers* room, CLayer* layer, CLayerElement* element)
{
    element->id = Layer_NextElementId();
    Layer_LinkElement(room, layer, element, false);
}

bool ReadBackground(RoomLayers* room, RecordReader& part, CLayer* layer, const char* name)
{
    // Filled before a pool element is taken, so a part cut short costs only this local object.
    auto settings = std::make_unique<CLayerBackgroundSettings>();
    settings->visible = part.Flag(0);
    settings->foreground = part.Flag(4);
    settings->sprite = part.S32(8);
    settings->htiled = part.Flag(12);
    settings->vtiled = part.Flag(16);
    settings->stretch = part.Flag(20);
    SplitColour(static_cast<uint32_t>(part.S32(24)), &settings->blend, &settings->alpha);
    settings->imageIndex = part.F32(28);
    settings->imageSpeed = part.F32(32);
    settings->speedType = part.S32(36);
    if (!part.Ok())
        return false;
    CLayerBackgroundElement* element = Layer_Pools().backgrounds.Take();
    element->name = name;
    element->settings = std::move(settings);
    Link(room, layer, element);
    return true;
}

// A counted list of words at offset: false when it does not fit in the bytes left.
bool ListAt(const GameDataView& data, uint64_t offset, uint32_t* count)
{
    if (!data.U32(offset, count, "layer list"))
        return false;
    // The byte size is worked out in 64 bits. A count of 0x40000000 gives 0x100000000 bytes and is
    // refused; in 32 bits it would wrap to 0 and pass.
    if (!data.Contains(offset + 4, static_cast<uint64_t>(*count) * 4)) {
        data.Damage("layer list count", offset);
        return false;
    }
    return true;
}

bool ReadInstances(RoomLayers* room, const GameDataView& data, uint64_t part, CLayer* layer)
{
    uint32_t count = 0;
    if (!ListAt(data, part, &count))
        return false;
    for (uint32_t index = 0; index < count; ++index) {
        int32_t id = 0;
        // The result needs no check, as ListAt has already shown that every word of the list lies
        // inside the data.
        data.S32(part + 4 + index * 4ull, &id, "layer instance");
        CLayerInstanceElement* element = Layer_Pools().instances.Take();
        element->instanceId = id;
        Link(room, layer, element);
    }
    return true;
}

// The word at listOffsetAt holds the offset of a list of record offsets, with 0 for no list, which
// counts as success. The walk stops as soon as read returns false; what it linked before that
// stays.
template <typename Read>
bool ForEachRecord(const GameDataView& data, uint64_t listOffsetAt, Read read)
{
    int32_t list = 0;
    if (!data.S32(listOffsetAt, &list, "asset list"))
        return false;
    if (list == 0)
        return true;
    uint32_t count = 0;
    if (!ListAt(data, static_cast<uint32_t>(list), &count))
        return false;
    for (uint32_t index = 0; index < count; ++index) {
        int32_t record = 0;
        data.S32(static_cast<uint32_t>(list) + 4 + index * 4ull, &record, "asset record");
        // Offsets are read as signed words, so they are cast to 32 bits unsigned before widening.
        // Without the cast, one with its top bit set would be sign-extended into a huge 64-bit
        // offset.
        RecordReader reader(data, static_cast<uint32_t>(record));
        if (!read(reader))
            return false;
    }
    return true;
}

// The part is four list offsets in a row: tiles, sprites, sequences and particles. The && chain
// keeps that order and leaves the later lists unread once one has failed.
bool ReadAssets(RoomLayers* room, const GameDataView& data, uint64_t part, CLayer* layer)
{
    LayerPools& pools = Layer_Pools();
    const bool tiles = ForEachRecord(data, part, [&](RecordReader& r) {
        CLayerTileElement tile;
        tile.visible = true;
        tile.x = static_cast<float>(r.S32(0));
        tile.y = static_cast<float>(r.S32(4));
        tile.sprite = r.S32(8);
        tile.sourceLeft = r.S32(12);
        tile.sourceTop = r.S32(16);
        tile.width = r.S32(20);
        tile.height = r.S32(24);
        // The words at 28 and 32 are passed over, which is why the offset jumps from 24 to 36.
        tile.xscale = r.F32(36);
        tile.yscale = r.F32(40);
        SplitColour(static_cast<uint32_t>(r.S32(44)), &tile.blend, &tile.alpha);
        if (!r.Ok())
            return false;
        // Link has to follow the assignment of the whole element, which would otherwise overwrite
        // the id and list links it sets.
        CLayerTileElement* element = pools.tiles.Take();
        *element = std::move(tile);
        Link(room, layer, element);
        return true;
    });
    const bool sprites = tiles && ForEachRecord(data, part + 4, [&](RecordReader& r) {
        CLayerSpriteElement sprite;
        sprite.name = r.Text(0);
        sprite.sprite = r.S32(4);
        sprite.x = static_cast<float>(r.S32(8));
        sprite.y = static_cast<float>(r.S32(12));
        sprite.xscale = r.F32(16);
        sprite.yscale = r.F32(20);
        SplitColour(static_cast<uint32_t>(r.S32(24)), &sprite.blend, &sprite.alpha);
        sprite.imageSpeed = r.F32(28);
        sprite.speedType = r.S32(32);
        sprite.imageIndex = r.F32(36);
        // A sprite has no stored head position of its own; it starts at the stored image index.
        sprite.headPosition = sprite.imageIndex;
        sprite.angle = r.F32(40);
        if (!r.Ok())
            return false;
        CLayerSpriteElement* element = pools.sprites.Take();
        *element = std::move(sprite);
        Link(room, layer, element);
        return true;
    });
    const bool sequences = sprites && ForEachRecord(data, part + 8, [&](RecordReader& r) {
        CLayerSequenceElement sequence;
        sequence.name = r.Text(0);
        sequence.sequence = r.S32(4);
        sequence.x = static_cast<float>(r.S32(8));
        sequence.y = static_cast<float>(r.S32(12));
        sequence.xscale = r.F32(16);
        sequence.yscale = r.F32(20);
        SplitColour(static_cast<uint32_t>(r.S32(24)), &sequence.blend, &sequence.alpha);
        sequence.speedScale = r.F32(28);
        sequence.speedType = r.S32(32);
        sequence.headPosition = r.F32(36);
        sequence.angle = r.F32(40);
        if (!r.Ok())
            return false;
        CLayerSequenceElement* element = pools.sequences.Take();
        *element = std::move(sequence);
        Link(room, layer, element);
        return true;
    });
    return sequences && ForEachRecord(data, part + 12, [&](RecordReader& r) {
        CLayerParticleElement particle;
        particle.name = r.Text(0);
        particle.asset = r.S32(4);
        particle.x = static_cast<float>(r.S32(8));
        particle.y = static_cast<float>(r.S32(12));
        particle.xscale = r.F32(16);
        particle.yscale = r.F32(20);
        SplitColour(static_cast<uint32_t>(r.S32(24)), &particle.blend, &particle.alpha);
        // Particle records carry no speed or position words, so the angle follows the colour
        // directly.
        particle.angle = r.F32(28);
        if (!r.Ok())
            return false;
        CLayerParticleElement* element = pools.particles.Take();
        *element = std::move(particle);
        Link(room, layer, element);
        return true;
    });
}

bool ReadTilemap(RoomLayers* room, const GameDataView& data, uint64_t part, CLayer* layer, const char* name)
{
    RecordReader header(data, part);
    const int32_t tileset = header.S32(0);
    const int32_t width = header.S32(4);
    const int32_t height = header.S32(8);
    if (!header.Ok())
        return false;
    // A negative tileset means no tilemap: the layer stays empty, and its width and height are not
    // judged.
    if (tileset < 0)
        return true;
    // Clamping keeps a negative size from turning into a huge unsigned one. Two int32 sizes cannot
    // overflow the product, nor its four bytes per cell.
    const uint64_t cells = static_cast<uint64_t>(std::max(width, 0)) * static_cast<uint64_t>(std::max(height, 0));
    // The signs need their own test, because -4 by -4 is clamped to 0 cells, which would fit
    // anywhere. Passing this check before the resize also bounds the allocation by the size of the
    // data.
    if (width < 0 || height < 0 || !data.Contains(part + 12, cells * 4)) {
        data.Damage("tilemap cells", part);
        return false;
    }
    CLayerTilemapElement* element = Layer_Pools().tilemaps.Take();
    element->name = name;
    element->tileset = tileset;
    element->width = width;
    element->height = height;
    element->ownedCells.resize(cells);
    if (cells > 0)
        std::memcpy(element->ownedCells.data(), data.Base() + part + 12, cells * 4);
    // Points into ownedCells, so it can only be set after the resize and would have to be set
    // again after another one.
    element->cells = element->ownedCells.data();
    Link(room, layer, element);
    return true;
}

bool ReadLayer(RoomLayers* room, const GameDataView& data, uint32_t record)
{
    RecordReader r(data, record);
    const char* name = r.Text(0);
    const int32_t id = r.S32(4);
    const int32_t type = r.S32(8);
    const int32_t depth = r.S32(12);
    const float x = r.F32(16), y = r.F32(20), hspeed = r.F32(24), vspeed = r.F32(28);
    const bool visible = r.Flag(32);
    const bool effectEnabled = r.Flag(36);
    const char* effectType = r.Text(40);
    const int32_t propertyCount = r.S32(44);
    if (!r.Ok())
        return false;
    // Checked even when the record names no effect, because the type part is found by stepping
    // over the properties.
    if (propertyCount < 0 || !data.Contains(record + LAYER_RECORD_FIXED, uint64_t(propertyCount) * PROPERTY_SIZE)) {
        data.Damage("layer property count", record);
        return false;
    }
    // Every lookup goes through the id: a second layer of one id could never be found or freed.
    if (room->byId.Find(id) != nullptr) {
        data.Damage("layer id", record);
        return false;
    }

    CLayer* layer = Layer_Pools().layers.Take();
    layer->id = id;
    layer->depth = depth;
    if (name != nullptr)
        layer->name = name;
    layer->x = x;
    layer->y = y;
    layer->hspeed = hspeed;
    layer->vspeed = vspeed;
    layer->visible = visible;
    layer->effectEnabled = layer->effectRequested = effectEnabled;
    // Linked first, so a fault in the elements leaves a layer the room can clear with the rest.
    Layer_LinkLayer(room, layer);
    Layer_SetHighestID(id);

    if (effectType != nullptr && !ReadEffect(data, record, layer, effectType, propertyCount))
        return false;
    // With two properties the type part starts 48 + 24 = 72 bytes into the record.
    const uint64_t part = record + LAYER_RECORD_FIXED + uint64_t(propertyCount) * PROPERTY_SIZE;
    RecordReader typePart(data, part);
    switch (type) {
    case STORED_BACKGROUND:
        return ReadBackground(room, typePart, layer, name);
    case STORED_INSTANCES:
        return ReadInstances(room, data, part, layer);
    case STORED_ASSETS:
        return ReadAssets(room, data, part, layer);
    case STORED_TILEMAP:
        return ReadTilemap(room, data, part, layer, name);
    case STORED_EFFECT:
        // The info exists only if the record named an effect type. Layers of other types may carry
        // an effect too, but keep the flag's default.
        if (layer->effectInfo)
            layer->effectInfo->affectsSingleLayer = false;
        return true;
    default:
        return true;
    }
}

}  // namespace

void Layer_SetHighestID(int32_t id)
{
    // Stored ids come in any order, so the maximum is kept: after 3, 12 and 7 it is still at least
    // 12.
    LayerGlobals& globals = Layer_Globals();
    globals.highestStoredLayerId = std::max(globals.highestStoredLayerId, id);
}

bool Layer_LoadRoomLayers(RoomLayers* room, const GameDataView& data, uint32_t listOffset)
{
    if (room == nullptr || listOffset == 0)
        return true;
    // Must come before the first ReadLayer, which takes its layer from these pools.
    Layer_InitPools();
    uint32_t count = 0;
    if (!ListAt(data, listOffset, &count))
        return false;
    for (uint32_t index = 0; index < count; ++index) {
        int32_t record = 0;
        data.S32(listOffset + 4 + index * 4ull, &record, "layer record offset");
        if (!ReadLayer(room, data, static_cast<uint32_t>(record)))
            return false;
    }
    return true;
}
