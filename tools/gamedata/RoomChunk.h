#pragma once
// "ROOM": u32 count, count offsets of room records (0: no room at that index).
// Room record (96 bytes): name, caption, width, height, speed, persistent, colour, show colour,
// creation code index, u16 flags, u16 record version, offsets of the background, view, instance
// and tile lists, physics world, four unread words, gravity x and y, pixels to metres, offsets of
// the layers and sequences blocks (0: records of version 1 have neither; see RoomLayers.h). Each list is
// {u32 count, count offsets} of fixed-size entries and is always present, empty or not. The sequences
// block (records of version 3) is {s32 count, count s32 sequence indexes}: the room's own sequences.

#include "RoomLayers.h"
#include "Writer.h"

namespace gamedata {

struct RoomBackground {  // 10 words
    bool visible = false;
    bool foreground = false;
    int32_t background = -1;
    int32_t x = 0;
    int32_t y = 0;
    bool tileHorizontally = true;
    bool tileVertically = true;
    int32_t horizontalSpeed = 0;
    int32_t verticalSpeed = 0;
    bool stretch = false;
};

struct RoomView {  // 14 words
    bool visible = false;
    int32_t x = 0, y = 0, width = 640, height = 480;
    int32_t portX = 0, portY = 0, portWidth = 640, portHeight = 480;
    int32_t borderHorizontal = 32, borderVertical = 32;
    int32_t horizontalSpeed = -1, verticalSpeed = -1;
    int32_t followObject = -1;
};

struct RoomInstance {  // 12 words
    int32_t x = 0;
    int32_t y = 0;
    int32_t object = -1;
    int32_t id = 0;
    int32_t creationCode = -1;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float imageSpeed = 1.0f;
    int32_t imageIndex = 0;
    uint32_t colour = 0xFFFFFFFFu;  // blend in the low 24 bits, alpha in the top byte
    float angle = 0.0f;
    int32_t preCreateCode = -1;
    int32_t layer = -1;  // the index of its layer in the room's layers (not written: the layer lists it)
};

struct RoomTile {  // 12 words
    int32_t x = 0, y = 0, background = -1;
    int32_t left = 0, top = 0, width = 0, height = 0;
    int32_t depth = 0, id = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
};

struct RoomDefinition {
    std::string name;
    std::optional<std::string> caption;
    int32_t width = 640;
    int32_t height = 480;
    int32_t speed = 30;
    bool persistent = false;
    int32_t colour = 0xC0C0C0;
    bool showColour = true;
    int32_t creationCode = -1;
    uint16_t flags = 0;  // bit 0 views enabled, bit 2 do not clear the display
    uint16_t recordVersion = 1;
    std::vector<RoomBackground> backgrounds;
    std::vector<RoomView> views;
    std::vector<RoomInstance> instances;
    std::vector<RoomTile> tiles;
    bool physicsWorld = false;
    float gravityX = 0.0f;
    float gravityY = 10.0f;
    float pixelsToMetres = 0.1f;
    // Written, with record version 2, when there is any.
    std::vector<RoomLayer> layers;
    // Written, with record version 3, when there is any (or when recordVersion asks for 3).
    std::vector<int32_t> sequences;
};

// A slot without a value is written as offset 0.
void AddRoomChunk(GameDataWriter& writer, std::span<const std::optional<RoomDefinition>> rooms);

}  // namespace gamedata
