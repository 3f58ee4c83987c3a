/*
 * Reads the layers of one room from the manifest, checks them, and finds the layer that instances
 * are placed on. A layer's type decides which of its content fields are read, and RefuseUnknown
 * then rejects whatever was left unread. Asset names are turned into indexes through the
 * LayerAssetNames callbacks, so the assets they look up must be known beforehand. Optional fields
 * fall back on the value already in the freshly made structure, which keeps most defaults in the
 * type definitions rather than here.
 */
#include "ManifestLayers.h"

#include <set>

namespace gamedata {

namespace {

// Scripts may not make larger maps either; a room's map is held whole in memory.
constexpr uint64_t kTilemapCellLimit = uint64_t{1} << 26;

// A layer without a type is an instances layer. An unknown type is an error and not a fallback, so
// a typing mistake cannot quietly produce the wrong kind of layer.
RoomLayerType ReadType(JsonFields& fields)
{
    const std::optional<JsonValue> type = fields.Optional("type");
    if (!type)
        return RoomLayerType::Instances;
    const std::string text = type->Text();
    if (text == "instances")
        return RoomLayerType::Instances;
    if (text == "background")
        return RoomLayerType::Background;
    if (text == "assets")
        return RoomLayerType::Assets;
    if (text == "tilemap")
        return RoomLayerType::Tilemap;
    if (text == "effect")
        return RoomLayerType::Effect;
    type->Fail("a layer type is \"instances\", \"background\", \"assets\", \"tilemap\" or \"effect\"");
}

// One parameter of a layer effect. The value is read as text whatever the type says, so a real is
// written as "0.5" with quotes; nothing here checks that the text fits the type.
RoomLayerProperty ReadProperty(const JsonValue& entry)
{
    JsonFields fields = entry.Object();
    RoomLayerProperty property;
    property.name = fields.Text("name");
    const JsonValue type = fields.Required("type");
    const std::string typeText = type.Text();
    if (typeText == "real")
        property.type = 0;
    else if (typeText == "colour")
        property.type = 1;
    else if (typeText == "text")
        property.type = 2;
    else
        type.Fail("a property type is \"real\", \"colour\" or \"text\"");
    property.value = fields.Text("value");
    fields.RefuseUnknown();
    return property;
}

// Fills the effect fields directly in the layer. An effect that is given counts as enabled unless
// it says otherwise; a layer without one never gets here and keeps its initial values.
void ReadEffect(const JsonValue& entry, RoomLayer& layer)
{
    JsonFields fields = entry.Object();
    layer.effectType = fields.Text("type");
    layer.effectEnabled = fields.Bool("enabled", true);
    for (const JsonValue& property : fields.Array("properties"))
        layer.properties.push_back(ReadProperty(property));
    fields.RefuseUnknown();
}

// The index of the named sprite, or -1 when the field is left out. A name that is given always
// goes through the lookup.
int32_t OptionalSprite(JsonFields& fields, const LayerAssetNames& names)
{
    const std::optional<JsonValue> sprite = fields.Optional("sprite");
    return sprite ? names.sprite(*sprite) : -1;
}

// Every field is optional, so an empty object is valid and gives a background with no sprite.
// Passing a field's current value as the default leaves it unchanged when the key is absent.
RoomLayerBackground ReadBackground(const JsonValue& entry, const LayerAssetNames& names)
{
    JsonFields fields = entry.Object();
    RoomLayerBackground background;
    background.sprite = OptionalSprite(fields, names);
    background.visible = fields.Bool("visible", background.visible);
    background.foreground = fields.Bool("foreground", background.foreground);
    background.tileHorizontally = fields.Bool("htiled", background.tileHorizontally);
    background.tileVertically = fields.Bool("vtiled", background.tileVertically);
    background.stretch = fields.Bool("stretch", background.stretch);
    background.colour = fields.UInt32("colour", background.colour);
    background.imageIndex = fields.Float("image_index", background.imageIndex);
    background.imageSpeed = fields.Float("image_speed", background.imageSpeed);
    background.speedType = fields.Int32("speed_type", background.speedType);
    fields.RefuseUnknown();
    return background;
}

// The name, place, scale and colour that every element placed on an assets layer has.
template <typename Placed>
void ReadPlacement(JsonFields& fields, Placed* placed)
{
    // Unlike a layer's own name, an element's name may be left out, and it is not checked for
    // duplicates here.
    placed->name = fields.OptionalText("name").value_or("");
    placed->x = fields.Int32("x", placed->x);
    placed->y = fields.Int32("y", placed->y);
    placed->scaleX = fields.Float("scale_x", placed->scaleX);
    placed->scaleY = fields.Float("scale_y", placed->scaleY);
    placed->colour = fields.UInt32("colour", placed->colour);
}

// An element has to name its sprite, whereas a background may go without one.
RoomLayerSprite ReadSprite(const JsonValue& entry, const LayerAssetNames& names)
{
    JsonFields fields = entry.Object();
    RoomLayerSprite sprite;
    sprite.sprite = names.sprite(fields.Required("sprite"));
    ReadPlacement(fields, &sprite);
    sprite.imageSpeed = fields.Float("image_speed", sprite.imageSpeed);
    sprite.speedType = fields.Int32("speed_type", sprite.speedType);
    sprite.imageIndex = fields.Float("image_index", sprite.imageIndex);
    sprite.angle = fields.Float("angle", sprite.angle);
    fields.RefuseUnknown();
    return sprite;
}

// Sequences are named by index, as the sequences' own keys name them.
RoomLayerSequence ReadSequence(const JsonValue& entry)
{
    JsonFields fields = entry.Object();
    RoomLayerSequence placed;
    // The lower bound refuses negative indexes and the upper one keeps the cast from changing the
    // value. Whether a sequence with that index exists is not checked here.
    placed.sequence = static_cast<int32_t>(fields.Required("sequence").Integer(0, INT32_MAX));
    ReadPlacement(fields, &placed);
    placed.speedScale = fields.Float("speed_scale", placed.speedScale);
    placed.speedType = fields.Int32("speed_type", placed.speedType);
    placed.headPosition = fields.Float("head_position", placed.headPosition);
    placed.angle = fields.Float("angle", placed.angle);
    fields.RefuseUnknown();
    return placed;
}

// Takes the shared placement and an angle; animation keys such as "image_speed" are never read
// here and so are refused.
RoomLayerParticleSystem ReadParticleSystem(const JsonValue& entry, const LayerAssetNames& names)
{
    JsonFields fields = entry.Object();
    RoomLayerParticleSystem placed;
    placed.system = names.particleSystem(fields.Required("system"));
    ReadPlacement(fields, &placed);
    placed.angle = fields.Float("angle", placed.angle);
    fields.RefuseUnknown();
    return placed;
}

// Does not use ReadPlacement, because a tile has no name; giving one is refused as an unknown
// field. The width and height must be present and cannot be negative, while the positions may be.
RoomLayerTile ReadTile(const JsonValue& entry, const LayerAssetNames& names)
{
    JsonFields fields = entry.Object();
    RoomLayerTile tile;
    tile.sprite = names.sprite(fields.Required("sprite"));
    tile.width = static_cast<int32_t>(fields.Required("width").Integer(0, INT32_MAX));
    tile.height = static_cast<int32_t>(fields.Required("height").Integer(0, INT32_MAX));
    tile.x = fields.Int32("x", tile.x);
    tile.y = fields.Int32("y", tile.y);
    tile.left = fields.Int32("left", tile.left);
    tile.top = fields.Int32("top", tile.top);
    tile.scaleX = fields.Float("scale_x", tile.scaleX);
    tile.scaleY = fields.Float("scale_y", tile.scaleY);
    tile.colour = fields.UInt32("colour", tile.colour);
    fields.RefuseUnknown();
    return tile;
}

// Reads a grid whose cells end up as exactly width times height words, whether they are listed or
// left out. A width or height of 0 is allowed and gives no cells.
RoomLayerTilemap ReadTilemap(const JsonValue& entry, const LayerAssetNames& names)
{
    JsonFields fields = entry.Object();
    RoomLayerTilemap tilemap;
    tilemap.tileset = names.tileset(fields.Required("tileset"));
    tilemap.width = static_cast<int32_t>(fields.Required("width").Integer(0, INT32_MAX));
    tilemap.height = static_cast<int32_t>(fields.Required("height").Integer(0, INT32_MAX));
    // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and slip under the
    // limit. Both sides are below 2^31, so the product always fits 64 bits.
    const uint64_t count = static_cast<uint64_t>(tilemap.width) * static_cast<uint64_t>(tilemap.height);
    // The limit is 67108864 cells, so 8192 x 8192 is just accepted. This has to come before the
    // cells are filled in below, since a few digits in the manifest could otherwise ask for an
    // enormous allocation.
    if (count > kTilemapCellLimit)
        entry.Fail("a tilemap holds at most " + std::to_string(kTilemapCellLimit) + " cells");
    if (const std::optional<JsonValue> cells = fields.Optional("cells")) {
        const std::vector<JsonValue> words = cells->Array();
        if (words.size() != count)
            cells->Fail("a " + std::to_string(tilemap.width) + " x " + std::to_string(tilemap.height)
                + " tilemap takes " + std::to_string(count) + " cells, not " + std::to_string(words.size()));
        // The whole unsigned 32-bit range is accepted and stored unchanged.
        for (const JsonValue& word : words)
            tilemap.cells.push_back(static_cast<uint32_t>(word.Integer(0, UINT32_MAX)));
    } else {
        // Without a list the map starts with every cell 0, so a large empty map need not be
        // spelled out.
        tilemap.cells.assign(count, 0);
    }
    fields.RefuseUnknown();
    return tilemap;
}

// Reads one layer at the given zero-based position in the room. Fields that belong to another type
// are not read, so "tiles" on an instances layer ends as an unknown field instead of being
// ignored.
RoomLayer ReadLayer(const JsonValue& entry, int32_t position, const LayerAssetNames& names)
{
    JsonFields fields = entry.Object();
    RoomLayer layer;
    layer.name = fields.Text("name");
    // The default id is one more than the position, so the first layer gets 1.
    layer.id = fields.Int32("id", position + 1);
    layer.type = ReadType(fields);
    layer.depth = fields.Int32("depth", layer.depth);
    layer.x = fields.Float("x", layer.x);
    layer.y = fields.Float("y", layer.y);
    layer.horizontalSpeed = fields.Float("hspeed", layer.horizontalSpeed);
    layer.verticalSpeed = fields.Float("vspeed", layer.verticalSpeed);
    layer.visible = fields.Bool("visible", layer.visible);
    // Read for every layer type, not only for effect layers, and an effect layer may leave it out.
    if (const std::optional<JsonValue> effect = fields.Optional("effect"))
        ReadEffect(*effect, layer);
    // A background layer without a "background" object is accepted and keeps the initial value,
    // whereas a tilemap layer below must have its "tilemap".
    if (layer.type == RoomLayerType::Background)
        if (const std::optional<JsonValue> background = fields.Optional("background"))
            layer.background = ReadBackground(*background, names);
    if (layer.type == RoomLayerType::Assets) {
        for (const JsonValue& tile : fields.Array("tiles"))
            layer.tiles.push_back(ReadTile(tile, names));
        for (const JsonValue& sprite : fields.Array("sprites"))
            layer.sprites.push_back(ReadSprite(sprite, names));
        for (const JsonValue& placed : fields.Array("sequences"))
            layer.sequences.push_back(ReadSequence(placed));
        for (const JsonValue& placed : fields.Array("particle_systems"))
            layer.particleSystems.push_back(ReadParticleSystem(placed, names));
    }
    if (layer.type == RoomLayerType::Tilemap)
        layer.tilemap = ReadTilemap(fields.Required("tilemap"), names);
    fields.RefuseUnknown();
    return layer;
}

}  // namespace

// Returns the layers in manifest order, with names and ids unique within this room. The sets are
// made anew for each call, so another room may use the same ones.
std::vector<RoomLayer> ReadManifestLayers(JsonFields& room, const LayerAssetNames& names)
{
    std::vector<RoomLayer> layers;
    std::set<std::string> layerNames;
    std::set<int32_t> ids;
    const std::vector<JsonValue> entries = room.Array("layers");
    for (size_t i = 0; i < entries.size(); ++i) {
        layers.push_back(ReadLayer(entries[i], static_cast<int32_t>(i), names));
        if (!layerNames.insert(layers.back().name).second)
            entries[i].Fail("duplicate layer name \"" + layers.back().name + "\"");
        // Default ids take part as well: if the first layer sets id 2 and the second gives none,
        // the second defaults to 2 and is refused. The error points at the later of the two.
        if (!ids.insert(layers.back().id).second)
            entries[i].Fail("layer id " + std::to_string(layers.back().id) + " is used twice");
    }
    return layers;
}

// Finds the layer by its exact name and refuses one of another type. Names are unique after
// ReadManifestLayers, so the first match is the only one. The reference points into the vector, so
// the caller must not add or remove layers while using it.
RoomLayer& InstanceLayer(std::vector<RoomLayer>& layers, const JsonValue& name)
{
    const std::string text = name.Text();
    for (RoomLayer& layer : layers)
        if (layer.name == text) {
            if (layer.type != RoomLayerType::Instances)
                name.Fail("layer \"" + text + "\" is not an instances layer");
            return layer;
        }
    // Fail does not return, which is why no value follows for a name that was not found.
    name.Fail("no layer named \"" + text + "\" in this room");
}

}  // namespace gamedata
