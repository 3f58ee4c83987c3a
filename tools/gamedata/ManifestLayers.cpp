#include "ManifestLayers.h"

#include <set>

namespace gamedata {

namespace {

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
    if (text == "effect")
        return RoomLayerType::Effect;
    type->Fail("a layer type is \"instances\", \"background\", \"assets\" or \"effect\"");
}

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

void ReadEffect(const JsonValue& entry, RoomLayer& layer)
{
    JsonFields fields = entry.Object();
    layer.effectType = fields.Text("type");
    layer.effectEnabled = fields.Bool("enabled", true);
    for (const JsonValue& property : fields.Array("properties"))
        layer.properties.push_back(ReadProperty(property));
    fields.RefuseUnknown();
}

int32_t OptionalSprite(JsonFields& fields, const std::function<int32_t(const JsonValue&)>& resolveSprite)
{
    const std::optional<JsonValue> sprite = fields.Optional("sprite");
    return sprite ? resolveSprite(*sprite) : -1;
}

RoomLayerBackground ReadBackground(
    const JsonValue& entry, const std::function<int32_t(const JsonValue&)>& resolveSprite)
{
    JsonFields fields = entry.Object();
    RoomLayerBackground background;
    background.sprite = OptionalSprite(fields, resolveSprite);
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

RoomLayerSprite ReadSprite(const JsonValue& entry, const std::function<int32_t(const JsonValue&)>& resolveSprite)
{
    JsonFields fields = entry.Object();
    RoomLayerSprite sprite;
    sprite.sprite = resolveSprite(fields.Required("sprite"));
    sprite.name = fields.OptionalText("name").value_or("");
    sprite.x = fields.Int32("x", sprite.x);
    sprite.y = fields.Int32("y", sprite.y);
    sprite.scaleX = fields.Float("scale_x", sprite.scaleX);
    sprite.scaleY = fields.Float("scale_y", sprite.scaleY);
    sprite.colour = fields.UInt32("colour", sprite.colour);
    sprite.imageSpeed = fields.Float("image_speed", sprite.imageSpeed);
    sprite.speedType = fields.Int32("speed_type", sprite.speedType);
    sprite.imageIndex = fields.Float("image_index", sprite.imageIndex);
    sprite.angle = fields.Float("angle", sprite.angle);
    fields.RefuseUnknown();
    return sprite;
}

RoomLayer ReadLayer(
    const JsonValue& entry, int32_t position, const std::function<int32_t(const JsonValue&)>& resolveSprite)
{
    JsonFields fields = entry.Object();
    RoomLayer layer;
    layer.name = fields.Text("name");
    layer.id = fields.Int32("id", position + 1);
    layer.type = ReadType(fields);
    layer.depth = fields.Int32("depth", layer.depth);
    layer.x = fields.Float("x", layer.x);
    layer.y = fields.Float("y", layer.y);
    layer.horizontalSpeed = fields.Float("hspeed", layer.horizontalSpeed);
    layer.verticalSpeed = fields.Float("vspeed", layer.verticalSpeed);
    layer.visible = fields.Bool("visible", layer.visible);
    if (const std::optional<JsonValue> effect = fields.Optional("effect"))
        ReadEffect(*effect, layer);
    if (layer.type == RoomLayerType::Background)
        if (const std::optional<JsonValue> background = fields.Optional("background"))
            layer.background = ReadBackground(*background, resolveSprite);
    if (layer.type == RoomLayerType::Assets)
        for (const JsonValue& sprite : fields.Array("sprites"))
            layer.sprites.push_back(ReadSprite(sprite, resolveSprite));
    fields.RefuseUnknown();
    return layer;
}

}  // namespace

std::vector<RoomLayer> ReadManifestLayers(
    JsonFields& room, const std::function<int32_t(const JsonValue&)>& resolveSprite)
{
    std::vector<RoomLayer> layers;
    std::set<std::string> names;
    std::set<int32_t> ids;
    const std::vector<JsonValue> entries = room.Array("layers");
    for (size_t i = 0; i < entries.size(); ++i) {
        layers.push_back(ReadLayer(entries[i], static_cast<int32_t>(i), resolveSprite));
        if (!names.insert(layers.back().name).second)
            entries[i].Fail("duplicate layer name \"" + layers.back().name + "\"");
        if (!ids.insert(layers.back().id).second)
            entries[i].Fail("layer id " + std::to_string(layers.back().id) + " is used twice");
    }
    return layers;
}

RoomLayer& InstanceLayer(std::vector<RoomLayer>& layers, const JsonValue& name)
{
    const std::string text = name.Text();
    for (RoomLayer& layer : layers)
        if (layer.name == text) {
            if (layer.type != RoomLayerType::Instances)
                name.Fail("layer \"" + text + "\" is not an instances layer");
            return layer;
        }
    name.Fail("no layer named \"" + text + "\" in this room");
}

}  // namespace gamedata
