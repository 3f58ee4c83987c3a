#include "Files/Layer/Layer_Saved.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "Files/Buffer/Buffer_FieldIO.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Scripts.h"
#include "Files/Layer/Layer_Stored.h"

namespace {

// The fewest bytes one saved element of each kind takes: its 4-byte values (and a tilemap's name,
// at least its terminator); checked before anything is allocated for a count.
constexpr int BACKGROUND_BYTES = 13 * 4;
constexpr int TILEMAP_BYTES = 7 * 4 + 1;
constexpr int SPRITE_BYTES = 10 * 4;
constexpr int TILE_BYTES = 13 * 4;
constexpr int32_t NONE = -1;

template <typename IO, typename Settings>
void BackgroundFields(IO& io, Settings& s)
{
    io.Bool(s.visible);
    io.Bool(s.foreground);
    io.S32(s.sprite);
    io.Bool(s.htiled);
    io.Bool(s.vtiled);
    io.F32(s.xscale);
    io.F32(s.yscale);
    io.Bool(s.stretch);
    io.S32(s.blend);
    io.F32(s.alpha);
    io.F32(s.imageIndex);
    io.F32(s.imageSpeed);
    io.S32(s.speedType);
}

template <typename IO, typename Sprite>
void SpriteFields(IO& io, Sprite& s)
{
    io.S32(s.sprite);
    io.F32(s.imageSpeed);
    io.S32(s.speedType);
    io.F32(s.xscale);
    io.F32(s.yscale);
    io.F32(s.angle);
    io.S32(s.blend);
    io.F32(s.alpha);
    io.F32(s.x);
    io.F32(s.y);
}

template <typename IO, typename Tile>
void TileFields(IO& io, Tile& t)
{
    io.Bool(t.visible);
    io.S32(t.sprite);
    io.F32(t.x);
    io.F32(t.y);
    io.S32(t.width);
    io.S32(t.height);
    io.F32(t.xscale);
    io.F32(t.yscale);
    io.F32(t.angle);
    io.U32(t.blend);
    io.F32(t.alpha);
    io.S32(t.sourceLeft);
    io.S32(t.sourceTop);
}

// The layer's elements of one kind, in list order.
template <typename Element>
std::vector<const Element*> OfKind(const CLayer& layer, int32_t kind)
{
    std::vector<const Element*> elements;
    for (const CLayerElement* element = layer.elements.head; element != nullptr; element = element->next) {
        if (element->kind == kind)
            elements.push_back(static_cast<const Element*>(element));
    }
    return elements;
}

// A script index or an effect index; anything else has no saved form.
int32_t SavedIndex(const RValue& value) { return value.Kind() == VALUE_OBJECT ? NONE : value.ToInt32(); }

// Element names outlive any one state: a saved name is kept once for the run.
const char* KeptName(const std::string& name)
{
    static std::unordered_set<std::string> names;
    return names.insert(name).first->c_str();
}

CLayerElement* ReadBackground(BufferCheckedReader& read)
{
    auto settings = std::make_unique<CLayerBackgroundSettings>();
    BufferFieldReader in{read};
    BackgroundFields(in, *settings);
    if (!read.ok)
        return nullptr;
    CLayerBackgroundElement* element = Layer_Pools().backgrounds.Take();
    element->settings = std::move(settings);
    return element;
}

CLayerElement* ReadTilemap(BufferCheckedReader& read)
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

CLayerElement* ReadSprite(BufferCheckedReader& read)
{
    CLayerSpriteElement sprite;
    BufferFieldReader in{read};
    SpriteFields(in, sprite);
    if (!read.ok)
        return nullptr;
    CLayerSpriteElement* element = Layer_Pools().sprites.Take();
    *element = sprite;
    return element;
}

CLayerElement* ReadTile(BufferCheckedReader& read)
{
    CLayerTileElement tile;
    BufferFieldReader in{read};
    TileFields(in, tile);
    if (!read.ok)
        return nullptr;
    CLayerTileElement* element = Layer_Pools().tiles.Take();
    *element = tile;
    return element;
}

// Reads count elements of one kind and adds them; false at the first that does not read.
bool ReadElements(BufferCheckedReader& read, RoomLayers* room, CLayer* layer, bool build, int bytesEach,
    CLayerElement* (*readOne)(BufferCheckedReader&))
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

void Layer_SaveLayer(const CLayer* layer, IBuffer* buffer)
{
    BufferFieldWriter out{{buffer}};
    BufferTypedWriter& w = out.write;
    w.S32(layer->id);
    w.Text(layer->name.value_or(""));
    w.S32(layer->depth);
    w.F32(layer->x);
    w.F32(layer->y);
    w.F32(layer->hspeed);
    w.F32(layer->vspeed);
    w.Bool(layer->visible);
    w.Bool(layer->dynamic);
    w.S32(SavedIndex(layer->beginScript));
    w.S32(SavedIndex(layer->endScript));
    w.S32(SavedIndex(layer->effect));
    w.S32(layer->shader);
    const auto backgrounds = OfKind<CLayerBackgroundElement>(*layer, LAYER_ELEMENT_BACKGROUND);
    w.S32(static_cast<int32_t>(backgrounds.size()));
    for (const CLayerBackgroundElement* element : backgrounds) {
        const CLayerBackgroundSettings none;
        BackgroundFields(out, element->settings != nullptr ? *element->settings : none);
    }
    const auto tilemaps = OfKind<CLayerTilemapElement>(*layer, LAYER_ELEMENT_TILEMAP);
    w.S32(static_cast<int32_t>(tilemaps.size()));
    for (const CLayerTilemapElement* element : tilemaps) {
        w.S32(element->tileset);
        w.Text(element->name != nullptr ? element->name : "");
        w.F32(element->x);
        w.F32(element->y);
        w.S32(element->width);
        w.S32(element->height);
        w.F32(element->frame);
        const int64_t cells = int64_t{element->width} * element->height;
        for (int64_t cell = 0; cell < cells; ++cell)
            w.U32(element->cells != nullptr ? element->cells[cell] : 0);
        w.U32(element->mask);
    }
    const auto sprites = OfKind<CLayerSpriteElement>(*layer, LAYER_ELEMENT_SPRITE);
    w.S32(static_cast<int32_t>(sprites.size()));
    for (const CLayerSpriteElement* element : sprites)
        SpriteFields(out, *element);
    const auto tiles = OfKind<CLayerTileElement>(*layer, LAYER_ELEMENT_TILE);
    w.S32(static_cast<int32_t>(tiles.size()));
    for (const CLayerTileElement* element : tiles)
        TileFields(out, *element);
}

bool Layer_ReadLayer(RoomLayers* room, BufferCheckedReader& read, bool currentRoom)
{
    if (room == nullptr)
        return false;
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
    // A layer without a name is saved with the empty text.
    if (!name.empty())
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
    Layer_SetHighestID(id);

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
