#pragma once
// Nine-slice settings of a bitmap sprite: four borders cut each frame into a 3 x 3 grid (four
// corners, four edges, one centre). While enabled, the sprite's transformed draws come here: the
// corners keep their pixel size and the edges and centre fill the asked size, each in its tile mode
// (0 stretch, 1 repeat, 2 mirror, 3 one tile, 4 hide; corners always stretch). A negative width or
// height mirrors the frame on that axis.
//
// The settings are a collected object of kind 20 that scripts see as a struct of class "NineSlice"
// with the properties left, top, right, bottom, enabled and tilemode. With the collector off the
// sprite owns its object; with it on, the sprite's Sprite_GCProxy (a root) keeps it marked while
// attached, and scripts may share one object between sprites. Main thread only.

#include <cstdint>
#include <vector>

#include "Files/Base/Object.h"

class CSprite;

constexpr int NINE_SLICE_STRETCH = 0;
constexpr int NINE_SLICE_REPEAT = 1;
constexpr int NINE_SLICE_MIRROR = 2;
constexpr int NINE_SLICE_ONE_TILE = 3;
constexpr int NINE_SLICE_HIDE = 4;
constexpr int NINE_SLICE_MODES = 5;

// The triangles of the last tiled draw, positions relative to the frame's top-left corner (signs
// applied) and texture coordinates on the frame's page.
struct NineSliceGeometry {
    bool stale = true;
    float width = 0, height = 0;  // the signed size the cache was built for
    int32_t spriteIndex = -1;
    int32_t frame = -1;
    float xOffset = 0, yOffset = 0;  // the origin offset, left out for stretched draws
    std::vector<float> positions;    // x, y pairs
    std::vector<float> coordinates;  // u, v pairs

    void AddVertex(float x, float y, float u, float v);
    int Count() const { return static_cast<int>(positions.size() / 2); }
};

class CNineSliceData : public WZObjectBase {
public:
    // Registered with the collector; all borders 0, disabled, every mode stretch.
    CNineSliceData();

    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;

    // One frame of the sprite at (x, y) covering width x height; stretched places the frame's top-left
    // corner at (x, y) instead of its origin. Nothing for a missing, non-bitmap or empty sprite.
    void Draw(float x, float y, float width, float height, float angle, int colour, float alpha, int frame,
        const CSprite* sprite, bool stretched);
    // The same settings on a new object, its cache stale.
    CNineSliceData* Copy() const;

    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool enabled = false;
    int32_t tileMode[NINE_SLICE_MODES] = {};  // left, top, right, bottom edges, centre
    NineSliceGeometry geometry;

private:
    void BuildGeometry(float width, float height, int frame, const CSprite& sprite);
    void DrawCached(float x, float y, float angle, int colour, float alpha, const CSprite& sprite, bool stretched);
    void DrawStretchedCells(float x, float y, float width, float height, float angle, int colour, float alpha,
        int frame, const CSprite& sprite, bool stretched);
};

// The collector's view of a sprite with nine-slice settings: a root that marks the sprite's attached
// object. Released (sprite cleared, left to the collector) when the sprite lets the object go.
class Sprite_GCProxy : public WZObjectBase {
public:
    explicit Sprite_GCProxy(CSprite* owner);

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;

    CSprite* sprite;
};

// Where the sprite draws hand an enabled nine-slice sprite's frame: (x, y) and the size to cover; frame
// as the caller passes it (wrapped here); stretched for the stretched form.
void NineSlice_Draw(const CSprite& sprite, float x, float y, float width, float height, float angle, int colour,
    float alpha, int frame, bool stretched);
