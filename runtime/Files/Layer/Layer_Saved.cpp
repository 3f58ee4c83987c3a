#include "Files/Layer/Layer_Saved.h"

#include <string>
#include <unordered_set>

#include "Files/Buffer/Buffer_CheckedReader.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Scripts.h"

namespace {

// The fewest bytes one saved element of each kind takes: its 4-byte values (and a tilemap's name,
// at least its terminator); checked before anything is allocated for a count.
constexpr int64_t BACKGROUND_BYTES = 13 * 4;
constexpr int64_t TILEMAP_BYTES = 7 * 4 + 1;
constexpr int64_t SPRITE_BYTES = 10 * 4;
constexpr int64_t TILE_BYTES = 13 * 4;

// Element names outlive any one state: a saved name is kept once for the run.
const char* KeptName(const std::string& name)
{
    static std::unordered_set<std::string> names;
    return names.insert(name).first->c_str();
}

CLayerBackgroundElement* ReadBackground(BufferCheckedReader& read)
{
    auto settings = std::make_unique<CLayerBackgroundSettings>();
    settings->visible = read.Bool();
    settings->foreground = read.Bool();
    settings->sprite = read.S32();
    settings->htiled = read.Bool();
    settings->vtiled = read.Bool();
    settings->xscale = read.F32();
    settings->yscale = read.F32();
    settings->stretch = read.Bool();
    settings->blend = read.S32();
    settings->alpha = read.F32();
    settings->imageIndex = read.F32();
    settings->imageSpeed = read.F32();
    settings->speedType = read.S32();
    if (!read.ok)
        return nullptr;
    CLayerBackgroundElement* element = Layer_Pools().backgrounds.Take();
    element->settings = std::move(settings);
    return element;
}

CLayerTilemapElement* ReadTilemap(BufferCheckedReader& read)
{
    CLayerTilemapElement tilemap;
    tilemap.tileset = read.S32();
    const std::string name = read.Text();
    tilemap.x = read.F32();
    tilemap.y = read.F32();
    tilemap.width = read.S32();
    tilemap.height = read.S32();
    tilemap.frame = read.F32();
    const int64_t cells = static_cast<int64_t>(tilemap.width) * tilemap.height;
    // Divided, not multiplied: two large sides multiply past any 64-bit byte count.
    if (!read.ok || tilemap.width < 0 || tilemap.height < 0 || cells > (read.BytesLeft() - 4) / 4)
        return nullptr;
    tilemap.ownedCells.resize(static_cast<size_t>(cells));
    for (uint32_t& cell : tilemap.ownedCells)
        cell = read.U32();
    tilemap.mask = read.U32();
    if (!read.ok)
        return nullptr;
    CLayerTilemapElement* element = Layer_Pools().tilemaps.Take();
    *element = std::move(tilemap);
    element->name = KeptName(name);
    element->cells = element->ownedCells.data();
    return element;
}

CLayerSpriteElement* ReadSprite(BufferCheckedReader& read)
{
    CLayerSpriteElement sprite;
    sprite.sprite = read.S32();
    sprite.imageSpeed = read.F32();
    sprite.speedType = read.S32();
    sprite.xscale = read.F32();
    sprite.yscale = read.F32();
    sprite.angle = read.F32();
    sprite.blend = read.S32();
    sprite.alpha = read.F32();
    sprite.x = read.F32();
    sprite.y = read.F32();
    if (!read.ok)
        return nullptr;
    CLayerSpriteElement* element = Layer_Pools().sprites.Take();
    *element = sprite;
    return element;
}

CLayerTileElement* ReadTile(BufferCheckedReader& read)
{
    CLayerTileElement tile;
    tile.visible = read.Bool();
    tile.sprite = read.S32();
    tile.x = read.F32();
    tile.y = read.F32();
    tile.width = read.S32();
    tile.height = read.S32();
    tile.xscale = read.F32();
    tile.yscale = read.F32();
    tile.angle = read.F32();
    tile.blend = static_cast<int32_t>(read.U32());
    tile.alpha = read.F32();
    tile.sourceLeft = read.S32();
    tile.sourceTop = read.S32();
    if (!read.ok)
        return nullptr;
    CLayerTileElement* element = Layer_Pools().tiles.Take();
    *element = tile;
    return element;
}

// Reads count elements of one kind and adds them; false at the first that does not read.
template <typename ReadOne>
bool ReadElements(
    BufferCheckedReader& read, RoomLayers* room, CLayer* layer, bool build, int64_t bytesEach, ReadOne readOne)
{
    const int32_t count = read.Count(bytesEach);
    for (int32_t index = 0; read.ok && index < count; ++index) {
        CLayerElement* element = readOne(read);
        if (element == nullptr)
            return false;
        Layer_AddElement(room, layer, element);
        if (build)
            Layer_BuildElement(room, layer, element);
    }
    return read.ok;
}

}  // namespace

bool Layer_ReadLayer(RoomLayers* room, IBuffer* buffer, bool currentRoom)
{
    if (room == nullptr || buffer == nullptr)
        return false;
    BufferCheckedReader read{buffer};
    const int32_t id = read.S32();
    const std::string name = read.Text();
    const int32_t depth = read.S32();
    const float x = read.F32(), y = read.F32(), hspeed = read.F32(), vspeed = read.F32();
    const bool visible = read.Bool();
    const bool dynamic = read.Bool();
    const double beginScript = read.S32();
    const double endScript = read.S32();
    const int32_t effect = read.S32();
    const int32_t shader = read.S32();
    if (!read.ok || Layer_FindByID(room, id) != nullptr)
        return false;

    CLayer* layer = Layer_Pools().layers.Take();
    layer->id = id;
    layer->name = name;
    layer->depth = depth;
    layer->x = x;
    layer->y = y;
    layer->hspeed = hspeed;
    layer->vspeed = vspeed;
    layer->visible = visible;
    layer->dynamic = dynamic;
    Layer_SetBeginScript(layer, RValue(beginScript));
    Layer_SetEndScript(layer, RValue(endScript));
    RValue effectValue;
    effectValue.v32 = effect;
    effectValue.kind = VALUE_INT32;
    Layer_SetEffect(layer, effectValue);
    layer->shader = shader;
    // Linked before its elements, so a damaged element leaves a layer the room can destroy whole.
    Layer_LinkLayer(room, layer);

    const bool complete = ReadElements(read, room, layer, currentRoom, BACKGROUND_BYTES, ReadBackground)
        && ReadElements(read, room, layer, currentRoom, TILEMAP_BYTES, ReadTilemap)
        && ReadElements(read, room, layer, currentRoom, SPRITE_BYTES, ReadSprite)
        && ReadElements(read, room, layer, false, TILE_BYTES, ReadTile);
    if (!complete) {
        Layer_Destroy(room, layer->id);
        return false;
    }
    if (Layer_HasBeginScript(layer) || Layer_HasEndScript(layer))
        Layer_EnsureScriptInstance();
    return true;
}
