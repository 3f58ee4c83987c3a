/*
 * Feeds manifest text to ParseManifest and compares the room layers that come out, or the error
 * text, with what the fields should give. The first test covers background, assets and instances
 * layers, the second tilemaps, single tiles and sequences, and the third runs a table of manifests
 * that must be refused. The accepted cases assert the manifest before they dereference it. Their
 * layer references point into the result, so the result has to stay in scope while they are used.
 */
#include "ManifestLayers.h"

#include <gtest/gtest.h>

#include "Manifest.h"

namespace gamedata {
namespace {

// Sprite names become indices, an id left out is worked out from the position, and instances end
// up in the layer they name. The middle layer gives its own id so that both ways of numbering show
// up in one room.
TEST(ManifestLayers, LayersTakeTheirFieldsAndInstancesNameTheirLayer)
{
    const ManifestResult result = ParseManifest(R"({
      "objects": [{"name": "o"}],
      "sprites": [{"name": "spr_a", "frames": ["a.png"]}, {"name": "spr_b", "frames": ["b.png"]}],
      "rooms": [{"name": "r",
        "layers": [
          {"name": "Backdrop", "type": "background", "depth": 100, "visible": false,
           "background": {"sprite": "spr_b", "htiled": true, "colour": 4278222976}},
          {"name": "Things", "id": 9, "type": "assets", "depth": 50, "x": 2.5,
           "effect": {"type": "tint", "enabled": false,
                      "properties": [{"name": "c", "type": "colour", "value": "#FF8000FF"}]},
           "sprites": [{"sprite": "spr_a", "x": 16, "y": 8, "angle": 90}]},
          {"name": "Instances"}],
        "instances": [{"object": "o"}, {"object": "o", "layer": "Instances"}, {"object": "o", "layer": "Instances"}]}]
    })");
    // An assertion ends the test here, with the parser's message, before the next line follows the
    // empty manifest.
    ASSERT_TRUE(result.manifest) << result.error;
    const std::vector<RoomLayer>& layers = result.manifest->rooms[0]->layers;
    // The lines below index up to layers[2], so a shorter list has to stop the test rather than
    // just be reported.
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].id, 1) << "an id left out is the position plus one";
    EXPECT_EQ(layers[0].type, RoomLayerType::Background);
    EXPECT_FALSE(layers[0].visible);
    // spr_b is the second entry of "sprites", so its name turns into index 1.
    EXPECT_EQ(layers[0].background.sprite, 1);
    EXPECT_TRUE(layers[0].background.tileHorizontally);
    // 4278222976 is 0xFF008080: alpha 255 in the top byte. It is above the largest signed 32-bit
    // value, hence the unsigned literal.
    EXPECT_EQ(layers[0].background.colour, 4278222976u);
    // The written id wins over the position, which would have given 2.
    EXPECT_EQ(layers[1].id, 9);
    EXPECT_EQ(layers[1].x, 2.5f);
    EXPECT_EQ(layers[1].effectType, "tint");
    EXPECT_FALSE(layers[1].effectEnabled);
    ASSERT_EQ(layers[1].properties.size(), 1u);
    // The property type "colour" is stored as the number 1.
    EXPECT_EQ(layers[1].properties[0].type, 1);
    ASSERT_EQ(layers[1].sprites.size(), 1u);
    EXPECT_EQ(layers[1].sprites[0].sprite, 0);
    EXPECT_EQ(layers[1].sprites[0].angle, 90.0f);
    EXPECT_EQ(layers[2].type, RoomLayerType::Instances);
    // Three instances are listed but the first names no layer, so it is absent here and the list
    // starts with the second one's id.
    EXPECT_EQ(layers[2].instanceIds, (std::vector<int32_t>{100002, 100003})) << "numbered ids, in order";
}

// Tilesets are looked up by name, while a sequence is given by index. The room has two tilemaps,
// one with its cells written out and one without.
TEST(ManifestLayers, TilemapLayersNameTheirTilesetAndAssetsLayersCarrySingleTiles)
{
    const ManifestResult result = ParseManifest(R"({
      "sprites": [{"name": "spr_a", "frames": ["a.png"]}],
      "tilesets": [
        {"name": "ts_a", "image": "a.png", "tile_size": [8, 8], "columns": 1, "tile_count": 1},
        {"name": "ts_b", "image": "b.png", "tile_size": [8, 8], "columns": 1, "tile_count": 1},
        {"name": "ts_b", "image": "c.png", "tile_size": [8, 8], "columns": 1, "tile_count": 1}],
      "rooms": [{"name": "r",
        "layers": [
          {"name": "Ground", "type": "tilemap", "tilemap": {"tileset": "ts_b", "width": 2, "height": 2,
            "cells": [1, 268435458, 0, 4294967295]}},
          {"name": "Sky", "type": "tilemap", "tilemap": {"tileset": "ts_a", "width": 3, "height": 1}},
          {"name": "Props", "type": "assets",
           "tiles": [{"sprite": "spr_a", "x": 4, "y": 5, "left": 1, "top": 2, "width": 3, "height": 6,
                      "scale_x": 2, "colour": 2164260863}],
           "sequences": [{"sequence": 3, "name": "dance", "x": 7, "speed_scale": 0.5, "speed_type": 1,
                          "head_position": 12, "angle": 90}]}]}]
    })");
    ASSERT_TRUE(result.manifest) << result.error;
    const std::vector<RoomLayer>& layers = result.manifest->rooms[0]->layers;
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].type, RoomLayerType::Tilemap);
    // ts_b stands at positions 1 and 2 of "tilesets"; a lookup that let the later entry win would
    // give 2.
    EXPECT_EQ(layers[0].tilemap.tileset, 1) << "of two equal names the first";
    EXPECT_EQ(layers[0].tilemap.width, 2);
    // The words must come through as full unsigned 32-bit values: 268435458 is 2^28 + 2 and
    // 4294967295 is 2^32 - 1, which does not fit a signed 32-bit integer.
    EXPECT_EQ(layers[0].tilemap.cells, (std::vector<uint32_t>{1, 268435458u, 0, 4294967295u}));
    EXPECT_EQ(layers[1].tilemap.tileset, 0);
    // Width 3 times height 1 gives three zero words, so the list has its full size even when the
    // manifest has no "cells".
    EXPECT_EQ(layers[1].tilemap.cells, (std::vector<uint32_t>{0, 0, 0})) << "cells left out are empty";
    ASSERT_EQ(layers[2].tiles.size(), 1u);
    const RoomLayerTile& tile = layers[2].tiles[0];
    EXPECT_EQ(tile.sprite, 0);
    EXPECT_EQ(tile.x, 4);
    EXPECT_EQ(tile.top, 2);
    EXPECT_EQ(tile.height, 6);
    EXPECT_EQ(tile.scaleX, 2.0f);
    // The tile sets scale_x alone; scale_y keeps its default and does not follow the other axis.
    EXPECT_EQ(tile.scaleY, 1.0f);
    // 2164260863 is 0x80FFFFFF, white with alpha 128, again above the signed range.
    EXPECT_EQ(tile.colour, 2164260863u);
    ASSERT_EQ(layers[2].sequences.size(), 1u);
    const RoomLayerSequence& sequence = layers[2].sequences[0];
    // The manifest has no "sequences" list at the top, yet index 3 is accepted: it is stored as
    // given, without a lookup.
    EXPECT_EQ(sequence.sequence, 3) << "by index";
    EXPECT_EQ(sequence.name, "dance");
    EXPECT_EQ(sequence.x, 7);
    // From here on the fields left out of the entry, y, scale_x and colour, are checked for their
    // defaults along with the written ones.
    EXPECT_EQ(sequence.y, 0);
    EXPECT_EQ(sequence.scaleX, 1.0f);
    EXPECT_EQ(sequence.colour, 0xFFFFFFFFu);
    EXPECT_EQ(sequence.speedScale, 0.5f);
    EXPECT_EQ(sequence.speedType, 1);
    EXPECT_EQ(sequence.headPosition, 12.0f);
    EXPECT_EQ(sequence.angle, 90.0f);
}

// Pairs a faulty manifest with the start of the error it must give. The path in front of the
// message tells which field is at fault, so a change to how paths are built shows up here as well.
TEST(ManifestLayers, BadLayersAreRefusedWithAMessageNamingTheField)
{
    // Two cases rest on arithmetic. In the id case layer "a" takes id 2 by hand and "b", at
    // position 1, gets 1 + 1 = 2, so they clash. In the size case 65536 x 65536 is 2^32, which
    // would wrap to 0 in 32 bits and slip under the limit of 2^26 = 67108864, so the product has
    // to be checked in a wider type or by division.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"rooms": [{"name": "r", "layers": [{"depth": 1}]}]})", "rooms[0].layers[0].name: missing"},
        {R"({"rooms": [{"name": "r", "layers": [{"name": "a", "type": "tiles"}]}]})",
            "rooms[0].layers[0].type: a layer type is"},
        {R"({"rooms": [{"name": "r", "layers": [{"name": "a"}, {"name": "a"}]}]})",
            "rooms[0].layers[1]: duplicate layer name \"a\""},
        {R"({"rooms": [{"name": "r", "layers": [{"name": "a", "id": 2}, {"name": "b"}]}]})",
            "rooms[0].layers[1]: layer id 2 is used twice"},
        {R"({"rooms": [{"name": "r", "layers": [{"name": "a", "type": "assets", "sprites": [{"sprite": "s"}]}]}]})",
            "rooms[0].layers[0].sprites[0].sprite: no sprite named \"s\""},
        {R"({"rooms": [{"name": "r", "layers": [{"name": "a", "type": "tilemap"}]}]})",
            "rooms[0].layers[0].tilemap: missing"},
        {R"({"rooms": [{"name": "r", "layers": [{"name": "a", "type": "tilemap",
             "tilemap": {"tileset": "t", "width": 1, "height": 1}}]}]})",
            "rooms[0].layers[0].tilemap.tileset: no tileset named \"t\""},
        {R"({"tilesets": [{"name": "t", "image": "t.png", "tile_size": [8, 8], "columns": 1, "tile_count": 1}],
             "rooms": [{"name": "r", "layers": [{"name": "a", "type": "tilemap",
             "tilemap": {"tileset": "t", "width": 2, "height": 2, "cells": [1, 2, 3]}}]}]})",
            "rooms[0].layers[0].tilemap.cells: a 2 x 2 tilemap takes 4 cells, not 3"},
        {R"({"tilesets": [{"name": "t", "image": "t.png", "tile_size": [8, 8], "columns": 1, "tile_count": 1}],
             "rooms": [{"name": "r", "layers": [{"name": "a", "type": "tilemap",
             "tilemap": {"tileset": "t", "width": 65536, "height": 65536}}]}]})",
            "rooms[0].layers[0].tilemap: a tilemap holds at most 67108864 cells"},
        {R"({"tilesets": [{"name": "t", "image": "t.png", "tile_size": [8, 8], "columns": 1, "tile_count": 1}],
             "rooms": [{"name": "r", "layers": [{"name": "a", "type": "tilemap",
             "tilemap": {"tileset": "t", "width": -1, "height": 1}}]}]})",
            "rooms[0].layers[0].tilemap.width"},
        {R"({"sprites": [{"name": "s", "frames": ["s.png"]}],
             "rooms": [{"name": "r", "layers": [{"name": "a", "type": "assets", "tiles": [{"sprite": "s"}]}]}]})",
            "rooms[0].layers[0].tiles[0].width: missing"},
        {R"({"rooms": [{"name": "r", "layers": [{"name": "a", "effect": {"type": "t",
             "properties": [{"name": "p", "type": "number", "value": "1"}]}}]}]})",
            "rooms[0].layers[0].effect.properties[0].type: a property type is"},
        {R"({"objects": [{"name": "o"}], "rooms": [{"name": "r", "instances": [{"object": "o", "layer": "x"}]}]})",
            "rooms[0].instances[0].layer: no layer named \"x\" in this room"},
        {R"({"objects": [{"name": "o"}], "rooms": [{"name": "r", "layers": [{"name": "b", "type": "background"}],
             "instances": [{"object": "o", "layer": "b"}]}]})",
            "rooms[0].instances[0].layer: layer \"b\" is not an instances layer"},
    };
    for (const auto& bad : cases) {
        // Adds the manifest text to failures in this round, since the cases share the same two
        // checks.
        SCOPED_TRACE(bad.json);
        const ManifestResult result = ParseManifest(bad.json);
        EXPECT_FALSE(result.manifest);
        // rfind with position 0 can match at the very start or not at all, which makes this a
        // prefix test. Entries may therefore stop early, as the one ending in "tilemap.width"
        // does, and leave the rest of the wording free.
        EXPECT_EQ(result.error.rfind(bad.message, 0), 0u) << result.error;
    }
}

}  // namespace
}  // namespace gamedata
