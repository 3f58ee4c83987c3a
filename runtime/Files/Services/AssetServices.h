#pragma once
// Services of the assets subsystem that the frame calls: sprites (with the sequence that may drive
// a sprite's frames), paths, room layers and text drawing.

#include <cstdint>

#include "Files/Services/ServiceRecord.h"

struct HTTP_REQ_CONTEXT;

// A sprite whose frames are driven by a sequence: the few things the image animation asks of it.
class SpriteSequence {
public:
    virtual ~SpriteSequence() = default;
    // Whether the sequence's last track is a sprite-frames track.
    virtual bool HasSpriteFramesTrack() const = 0;
    // The sprite frame shown at a head position.
    virtual float FrameAt(float head) const = 0;
    // The image index of the frames key under the head (the last key also at the sequence's end), -1
    // when none: what a sprite element shows.
    virtual float KeyImageAt(float head) const = 0;
    virtual int KeyCount() const = 0;
    virtual float KeyPosition(int key) const = 0;
    virtual float KeyLength(int key) const = 0;
    virtual float PlaybackSpeed() const = 0;
    // Speed in frames per game frame (else per second).
    virtual bool SpeedPerGameFrame() const = 0;
    // Applies the loop mode to the head, moving in the direction's sign; true when playback ended. A
    // ping-pong bounce turns the direction (it keeps its size).
    virtual bool ApplyLoopMode(float* head, float* direction) const = 0;
    // Whether message or moment tracks have keyframes.
    virtual bool HasMessageKeys() const = 0;
    // Queues the messages between two heads as sprite events of the id (an instance or a sprite
    // element), playing at the speed scale in the direction.
    virtual void QueueMessages(int32_t id, double fps, float scale, float direction, float from, float to) const = 0;
};

// What the collision tests read of a mask sprite: its box (sprite space, inclusive pixel edges), its
// origin, its collision kind and, for nine-slice drawing, the box scaled as drawn.
struct SpriteCollisionShape {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    int32_t originX = 0;
    int32_t originY = 0;
    // 0 rectangle, 1 precise, 2 rotated rectangle.
    int32_t kind = 0;
    bool nineSlice = false;
    // Nine-slice only: left, top, right, bottom in instance space at the scales asked for.
    float scaledBox[4] = {};
};
constexpr int32_t SPRITE_COLLISION_PRECISE = 1;
constexpr int32_t SPRITE_COLLISION_ROTATED = 2;

struct AssetServices : ServiceRecord {
    // ---- Sprites ----
    // Null: no sprite exists.
    bool (*spriteExists)(int32_t sprite) = [](int32_t) { return false; };
    int (*spriteFrameCount)(int32_t sprite) = [](int32_t) { return 0; };
    // The sprite's playback speed and whether it counts frames per game frame. Null: 1, per game frame.
    float (*spriteSpeed)(int32_t sprite, bool* perGameFrame) = [](int32_t, bool* perGameFrame) {
        *perGameFrame = true;
        return 1.0f;
    };
    // The sequence driving the sprite's frames, or null (null service: none).
    const SpriteSequence* (*spriteSequence)(int32_t sprite) = [](int32_t) -> const SpriteSequence* { return nullptr; };

    // ---- Collision masks ----
    // The mask shape of an existing sprite at the instance's scales; false (and the null service) when
    // the sprite does not exist, so the instance is its position.
    bool (*spriteCollisionShape)(int32_t sprite, float xscale, float yscale, SpriteCollisionShape* out)
        = [](int32_t, float, float, SpriteCollisionShape*) { return false; };
    // The precise per-pixel test of a point against the sprite's frame drawn at (x, y) with the scales
    // and angle. Null: true, so the box answer stands.
    bool (*spritePrecisePoint)(int32_t sprite, float frame, float x, float y, float xscale, float yscale, float angle,
        float pointX, float pointY)
        = [](int32_t, float, float, float, float, float, float, float, float) { return true; };

    // The precise test of a rectangle (room coordinates) against the sprite's frame as the instance
    // draws it (image_index, position, scales, angle), within the instance's bounding box. Null: true.
    bool (*spritePreciseRectangle)(
        int32_t sprite, const CInstance* instance, float left, float top, float right, float bottom)
        = [](int32_t, const CInstance*, float, float, float, float) { return true; };
    // The precise test of the ellipse inscribed in the rectangle, as the rectangle test. Null: true.
    bool (*spritePreciseEllipse)(
        int32_t sprite, const CInstance* instance, float left, float top, float right, float bottom)
        = [](int32_t, const CInstance*, float, float, float, float) { return true; };
    // The precise test of a line from (x1, y1) to (x2, y2), x1 <= x2, as the rectangle test. Null: true.
    bool (*spritePreciseLine)(int32_t sprite, const CInstance* instance, float x1, float y1, float x2, float y2)
        = [](int32_t, const CInstance*, float, float, float, float) { return true; };
    // The precise test of two instances' mask frames over their overlapping boxes (the integer form in
    // integer mode). Null: true.
    bool (*spritePreciseInstances)(
        CInstance* first, int32_t firstSprite, CInstance* second, int32_t secondSprite, bool integerMode)
        = [](CInstance*, int32_t, CInstance*, int32_t, bool) { return true; };

    // ---- Sprites from downloaded data (entries 36-38 of the extensions' runner table) ----
    // A new empty sprite for a library's download, its index stored in *sprite, and the request's
    // user record for the two entries below. Null: index -1 and no record.
    void* (*spriteLoadPrepare)(int32_t* sprite, int32_t xorigin, int32_t yorigin, int32_t frames, int32_t flags)
        = [](int32_t* sprite, int32_t, int32_t, int32_t, int32_t) -> void* {
        if (sprite != nullptr)
            *sprite = -1;
        return nullptr;
    };
    // The request's completion: fills the record's sprite from the data, makes the event map and
    // answers the event number. Null: no map (-1) and event 0.
    int (*spriteLoadComplete)(HTTP_REQ_CONTEXT* request, void* record, int* map)
        = [](HTTP_REQ_CONTEXT*, void*, int* map) {
              if (map != nullptr)
                  *map = -1;
              return 0;
          };
    // Frees the user record. Null: nothing.
    void (*spriteLoadCleanup)(HTTP_REQ_CONTEXT* request, void* record) = [](HTTP_REQ_CONTEXT*, void*) {};

    // ---- Paths ----
    // Whether the path asset exists. Null: none does.
    bool (*pathExists)(int32_t path) = [](int32_t) { return false; };
    // The path's length in room units; 0 or less (and the null service) means no usable path.
    float (*pathLength)(int32_t path) = [](int32_t) { return 0.0f; };
    // The point at a fraction (0..1) of the path and its speed there in percent (100 = normal).
    // Null: (0, 0) at 100.
    void (*pathPoint)(int32_t path, float fraction, float* x, float* y, float* speed)
        = [](int32_t, float, float* x, float* y, float* speed) {
              *x = 0.0f;
              *y = 0.0f;
              *speed = 100.0f;
          };

    // ---- Layers ----
    // Advances the current room's layer animations by the game clock.
    void (*advanceLayerTimings)() = [] {};
    // Moves an instance whose depth changed to a layer of its depth.
    void (*updateInstanceDepth)(CInstance* instance) = [](CInstance*) {};
    // A tileset's animation: the frames per tile and the length of one frame. False (and the null
    // service) for a missing tileset.
    bool (*tilesetAnimation)(int32_t tileset, int32_t* frameCount, int64_t* frameLengthMicroseconds)
        = [](int32_t, int32_t*, int64_t*) { return false; };

    // ---- Text ----
    // Draws the text at (x, y) with the current font, colour and alignment, no line separation and no
    // width limit (null: draws nothing).
    void (*drawText)(float x, float y, const char* text) = [](float, float, const char*) {};
    // The text's width in the current font, no separation and no width limit (null: 0).
    float (*textWidth)(const char* text) = [](const char*) { return 0.0f; };
};

extern AssetServices g_AssetServices;
