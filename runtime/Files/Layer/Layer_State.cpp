#include "Files/Layer/Layer_State.h"

#include <string>
#include <vector>

#include "Files/Buffer/Buffer_TypedWriter.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Stored.h"

namespace {

// A layer's script and shader values are not kept as values: -1 stands for none.
constexpr int32_t NO_SCRIPT = -1;
// The shortest records, for checking counts against the bytes left.
constexpr int LAYER_BYTES = 4 * 16 + 1;
constexpr int BACKGROUND_BYTES = 13 * 4;
constexpr int TILEMAP_BYTES = 7 * 4 + 1;
constexpr int SPRITE_BYTES = 10 * 4;
constexpr int TILE_BYTES = 13 * 4;

// Each element's fields once, for writing (BufferTypedWriter) and reading (BufferCheckedReader).
struct Out {
    BufferTypedWriter w;
    void S32(const int32_t& v) { w.S32(v); }
    void U32(const int32_t& v) { w.U32(static_cast<uint32_t>(v)); }
    void F32(const float& v) { w.F32(v); }
    void Bool(const bool& v) { w.Bool(v); }
};

struct In {
    BufferCheckedReader& r;
    void S32(int32_t& v) { v = r.S32(); }
    void U32(int32_t& v) { v = static_cast<int32_t>(r.U32()); }
    void F32(float& v) { v = r.F32(); }
    void Bool(bool& v) { v = r.Bool(); }
};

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
    io.U32(s.blend);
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

void WriteLayer(const CLayer& layer, Out& out)
{
    BufferTypedWriter& w = out.w;
    w.S32(layer.id);
    w.Text(layer.name.value_or(""));
    w.S32(layer.depth);
    w.F32(layer.x);
    w.F32(layer.y);
    w.F32(layer.hspeed);
    w.F32(layer.vspeed);
    w.Bool(layer.visible);
    w.Bool(layer.dynamic);
    w.S32(NO_SCRIPT);
    w.S32(NO_SCRIPT);
    w.S32(layer.shader);
    w.Bool(layer.effectEnabled);
    const auto backgrounds = OfKind<CLayerBackgroundElement>(layer, LAYER_ELEMENT_BACKGROUND);
    w.S32(static_cast<int32_t>(backgrounds.size()));
    for (const CLayerBackgroundElement* element : backgrounds) {
        const CLayerBackgroundSettings none;
        BackgroundFields(out, element->settings != nullptr ? *element->settings : none);
    }
    const auto tilemaps = OfKind<CLayerTilemapElement>(layer, LAYER_ELEMENT_TILEMAP);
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
    const auto sprites = OfKind<CLayerSpriteElement>(layer, LAYER_ELEMENT_SPRITE);
    w.S32(static_cast<int32_t>(sprites.size()));
    for (const CLayerSpriteElement* element : sprites)
        SpriteFields(out, *element);
    const auto tiles = OfKind<CLayerTileElement>(layer, LAYER_ELEMENT_TILE);
    w.S32(static_cast<int32_t>(tiles.size()));
    for (const CLayerTileElement* element : tiles)
        TileFields(out, *element);
}

void Link(RoomLayers* room, CLayer* layer, CLayerElement* element)
{
    element->id = Layer_NextElementId();
    Layer_LinkElement(room, layer, element, true);
}

bool ReadElements(BufferCheckedReader& read, RoomLayers* room, CLayer* layer)
{
    LayerPools& pools = Layer_Pools();
    In in{read};
    for (int32_t count = read.Count(BACKGROUND_BYTES); count > 0 && read.ok; --count) {
        auto settings = std::make_unique<CLayerBackgroundSettings>();
        BackgroundFields(in, *settings);
        CLayerBackgroundElement* element = pools.backgrounds.Take();
        element->settings = std::move(settings);
        Link(room, layer, element);
    }
    for (int32_t count = read.Count(TILEMAP_BYTES); count > 0 && read.ok; --count) {
        CLayerTilemapElement* element = pools.tilemaps.Take();
        Link(room, layer, element);
        element->tileset = read.S32();
        // The element's name points into the game data, which a save cannot: it is not kept.
        read.Text();
        element->x = read.F32();
        element->y = read.F32();
        const int32_t width = read.S32();
        const int32_t height = read.S32();
        element->frame = read.F32();
        if (!read.ok || width < 0 || height < 0 || int64_t{width} * height * 4 > read.BytesLeft()) {
            read.ok = false;
            return false;
        }
        element->width = width;
        element->height = height;
        element->ownedCells.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (uint32_t& cell : element->ownedCells)
            cell = read.U32();
        element->cells = element->ownedCells.data();
        element->mask = read.U32();
    }
    for (int32_t count = read.Count(SPRITE_BYTES); count > 0 && read.ok; --count) {
        CLayerSpriteElement* element = pools.sprites.Take();
        Link(room, layer, element);
        SpriteFields(in, *element);
    }
    for (int32_t count = read.Count(TILE_BYTES); count > 0 && read.ok; --count) {
        CLayerTileElement* element = pools.tiles.Take();
        Link(room, layer, element);
        TileFields(in, *element);
    }
    return read.ok;
}

}  // namespace

void Layer_WriteState(const RoomLayers* room, IBuffer* buffer)
{
    Out out{{buffer}};
    out.w.S32(room->list.count);
    for (const CLayer* layer = room->list.head; layer != nullptr; layer = layer->next)
        WriteLayer(*layer, out);
}

bool Layer_ReadState(BufferCheckedReader& read, RoomLayers* room)
{
    for (int32_t count = read.Count(LAYER_BYTES); count > 0 && read.ok; --count) {
        const int32_t id = read.S32();
        const std::string name = read.Text();
        const int32_t depth = read.S32();
        if (!read.ok || Layer_FindByID(room, id) != nullptr) {
            read.ok = false;
            return false;
        }
        CLayer* layer = Layer_Pools().layers.Take();
        layer->id = id;
        layer->depth = depth;
        if (!name.empty())
            layer->name = name;
        // Linked first, so a fault in the rest leaves a layer the staged room clears with the others.
        Layer_LinkLayer(room, layer);
        Layer_SetHighestID(id);
        layer->x = read.F32();
        layer->y = read.F32();
        layer->hspeed = read.F32();
        layer->vspeed = read.F32();
        layer->visible = read.Bool();
        layer->dynamic = read.Bool();
        read.S32();  // the begin and end scripts: not kept
        read.S32();
        layer->shader = read.S32();
        layer->effectEnabled = layer->effectRequested = read.Bool();
        if (!ReadElements(read, room, layer))
            return false;
    }
    return read.ok;
}
