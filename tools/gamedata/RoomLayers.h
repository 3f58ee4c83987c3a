#pragma once
// A room's stored layers in its "ROOM" record (records of version 2). The layers block is
// {u32 count, count offsets of layer records}. A layer record: name, id, type, depth, f32 x, y,
// hspeed, vspeed, visible, effect enabled, effect type name (0: none), property count n, n
// properties {type (0 real, 1 colour, 2 text), name, value text}, then the part of its type:
//   1 background: visible, foreground, sprite, htiled, vtiled, stretch, colour, f32 image index,
//     f32 image speed, speed type;
//   2 instances: u32 count, the instance ids;
//   3 assets: offsets of four lists (legacy tiles, sprites, sequences, particle systems); a legacy
//     tile is x, y, sprite, source left, top, width, height, depth, id, f32 xscale, yscale, colour;
//     a sprite is name, sprite, x, y, f32 xscale, yscale, colour, f32 image speed, speed type, f32
//     image index, f32 angle; a sequence is name, sequence, x, y, f32 xscale, yscale, colour, f32
//     speed scale, speed type, f32 head position, f32 angle; a particle system is name,
//     particle-system asset, x, y, f32 xscale, yscale, colour, f32 angle;
//   4 tilemap: tileset, width, height, then width x height u32 cells, row-major;
//   6 effect: nothing.
// Colours keep the blend in the low 24 bits and alpha x 255 in the top byte.

#include "Writer.h"

namespace gamedata {

enum class RoomLayerType : int32_t { Background = 1, Instances = 2, Assets = 3, Tilemap = 4, Effect = 6 };

struct RoomLayerProperty {
    int32_t type = 0;  // 0 real, 1 colour ("#" and hexadecimal digits), 2 text
    std::string name;
    std::string value;
};

struct RoomLayerBackground {
    bool visible = true;
    bool foreground = false;
    int32_t sprite = -1;
    bool tileHorizontally = false;
    bool tileVertically = false;
    bool stretch = false;
    uint32_t colour = 0xFFFFFFFFu;
    float imageIndex = 0.0f;
    float imageSpeed = 1.0f;
    int32_t speedType = 0;
};

struct RoomLayerSprite {
    std::string name;
    int32_t sprite = -1;
    int32_t x = 0, y = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
    float imageSpeed = 1.0f;
    int32_t speedType = 0;
    float imageIndex = 0.0f;
    float angle = 0.0f;
};

struct RoomLayerSequence {
    std::string name;
    int32_t sequence = -1;
    int32_t x = 0, y = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
    float speedScale = 1.0f;
    int32_t speedType = 0;
    float headPosition = 0.0f;
    float angle = 0.0f;
};

struct RoomLayerParticleSystem {
    std::string name;
    int32_t system = -1;
    int32_t x = 0, y = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
    float angle = 0.0f;
};

// A single tile of the older model: a rectangle of a sprite's first image.
struct RoomLayerTile {
    int32_t x = 0, y = 0;
    int32_t sprite = -1;
    int32_t left = 0, top = 0, width = 0, height = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
};

// Tileset -1: the layer has no map.
struct RoomLayerTilemap {
    int32_t tileset = -1;
    int32_t width = 0, height = 0;
    std::vector<uint32_t> cells;  // width x height, row-major
};

struct RoomLayer {
    std::string name;
    int32_t id = 0;
    RoomLayerType type = RoomLayerType::Instances;
    int32_t depth = 0;
    float x = 0.0f, y = 0.0f, horizontalSpeed = 0.0f, verticalSpeed = 0.0f;
    bool visible = true;
    bool effectEnabled = true;
    std::optional<std::string> effectType;
    std::vector<RoomLayerProperty> properties;
    RoomLayerBackground background;        // a background layer's
    std::vector<int32_t> instanceIds;      // an instances layer's
    std::vector<RoomLayerTile> tiles;      // an assets layer's
    std::vector<RoomLayerSprite> sprites;  // an assets layer's
    std::vector<RoomLayerSequence> sequences;  // an assets layer's
    std::vector<RoomLayerParticleSystem> particleSystems;  // an assets layer's
    RoomLayerTilemap tilemap;              // a tilemap layer's
};

// The layers block of one room, its records added to the chunk.
RecordHandle AddRoomLayers(GameDataWriter& writer, ChunkHandle chunk, const std::vector<RoomLayer>& layers);

}  // namespace gamedata
