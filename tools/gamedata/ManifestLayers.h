#pragma once
// A room's "layers" in the manifest:
//
//   "layers": [
//     {"name": "Backdrop", "type": "background", "depth": 100, "background": {"colour": 4278222976}},
//     {"name": "Things", "type": "assets", "depth": 50,
//      "sprites": [{"sprite": "spr_star", "x": 16, "y": 16}]},
//     {"name": "Ground", "type": "tilemap", "depth": 20,
//      "tilemap": {"tileset": "ts_ground", "width": 2, "height": 1, "cells": [1, 268435458]}},
//     {"name": "Instances", "depth": 0}
//   ]
//
// A layer takes `name` (required, unique in its room), `id` (its position plus one when left out;
// unique in its room), `type` ("instances", the default, "background", "assets" or "effect"),
// `depth`, `x`, `y`, `hspeed`, `vspeed` (0), `visible` (true) and `effect`: {`type` (required),
// `enabled` (true), `properties`: [{`name`, `type` ("real", "colour" or "text"), `value` (text)}]}.
// A background layer takes `background`: `sprite` (a sprite name; none fills with the colour),
// `visible` (true), `foreground`, `htiled`, `vtiled`, `stretch` (false), `colour` (0xFFFFFFFF:
// alpha in the top byte), `image_index` (0), `image_speed` (1), `speed_type` (0). An assets layer
// takes `sprites`: `sprite` (required), `name`, `x`, `y`, `scale_x`, `scale_y`, `colour`,
// `image_speed`, `speed_type`, `image_index`, `angle`; `sequences`: `sequence` (required, an index),
// `name`, `x`, `y`, `scale_x`, `scale_y`, `colour`, `speed_scale` (1), `speed_type` (0),
// `head_position` (0), `angle`; and `tiles`, single tiles cut from a
// sprite's first image: `sprite`, `width`, `height` (required), `x`, `y`, `left`, `top` (0),
// `scale_x`, `scale_y` (1), `colour`. A tilemap layer takes `tilemap` (required): `tileset`, `width`,
// `height` (required; at most 2^26 cells, the runtime's own limit) and `cells`, width x height tile
// words row by row (all 0 when left out). Room instances name their layer with `layer`, which must
// be an instances layer of their room.

#include <functional>

#include "ManifestFields.h"
#include "RoomLayers.h"

namespace gamedata {

// Turn a sprite or tileset name into its index, or fail at the value.
struct LayerAssetNames {
    std::function<int32_t(const JsonValue&)> sprite;
    std::function<int32_t(const JsonValue&)> tileset;
    std::function<int32_t(const JsonValue&)> particleSystem;
};

// Reads the layers of one room.
std::vector<RoomLayer> ReadManifestLayers(JsonFields& room, const LayerAssetNames& names);

// The instances layer named by an instance's "layer" value; fails at the value when there is none.
RoomLayer& InstanceLayer(std::vector<RoomLayer>& layers, const JsonValue& name);

}  // namespace gamedata
