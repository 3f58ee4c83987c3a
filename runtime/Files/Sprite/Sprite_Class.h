#pragma once
// CSprite: one sprite asset, a numbered run of equally sized frames with an origin, a bounding box,
// collision masks and a kind (0 bitmap, 1 vector, 2 skeleton).
//
// A sprite read from the game data draws from texture-page entries that point into the loaded file
// (`entries`, not owned) and may carry stored masks there too. A sprite made at run time keeps one
// CBitmap32 per frame (pixels 0xAARRGGBB), one texture per frame and page entries of its own
// (`entriesOwned`), all freed by Clear. The sprite table owns every record and its name text.
//
// Masks (built and stored alike): `height` rows of ((width + 7) >> 3) bytes; pixel (x, y) is bit
// 7 - (x & 7) of byte (x >> 3) of row y. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

class CInstance;
class CNineSliceData;
class CSkeletonSprite;
namespace skeleton {
class Skeleton;
}
class CSequence;
class SpriteOwnSequence;
class GameDataView;
class IBitmapLoader;
class Sprite_GCProxy;
struct VectorData;

constexpr int SPRITE_TYPE_BITMAP = 0;
constexpr int SPRITE_TYPE_VECTOR = 1;
constexpr int SPRITE_TYPE_SKELETON = 2;
constexpr int32_t SKELETON_FRAME_COUNT = 0x7FFFFFFF;

// The flags of a load from an image: removeback clears the colour of the strip's bottom-left pixel,
// smooth softens the edges next to cleared pixels, from32Bit keeps the pixels as they are (no passes).
struct SpriteImageOptions {
    int frames = 1;
    bool precise = false;
    bool removeback = false;
    bool smooth = false;
    int xOrigin = 0, yOrigin = 0;
    bool from32Bit = true;
};

class CSprite {
public:
    CSprite();
    virtual ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // ---- Record (Sprite_Class.cpp) ----
    // Frees everything the record owns and resets it (name and index too).
    void Clear();
    void ComputeCullRadius();
    void ComputeBoundingBox();
    void CreateMasks();
    void FreeMasks();
    void FreeTextures();
    // A texture per frame bitmap, unless the sprite draws from game-data entries.
    void CreateTextures();
    // One owned page entry per frame bitmap, unless the sprite draws from game-data entries.
    void CreateEntries();
    // Makes this sprite a copy of a bitmap sprite (others are ignored); game-data entries are shared,
    // frame bitmaps copied. Name and index stay the caller's.
    void Assign(const CSprite& source);
    // Appends the source's frames, each resized to this sprite's size (which a sprite without frames
    // takes from the source); both need frame bitmaps, else a runtime error and nothing changes.
    void Merge(const CSprite& source);
    // Each frame's alpha limited by the brightness of source frame (i mod the source's count); both need
    // frame bitmaps, else a runtime error and nothing changes. Masks and box stay as they were.
    void SetAlphaFromSprite(const CSprite& source);
    // True for a null mask or a set bit.
    static bool MaskBitSet(int x, int y, const uint8_t* mask, int width);
    bool UsesGameDataEntries() const { return !entries.empty() && !entriesOwned; }

    // ---- Nine-slice settings (Sprite_NineSlice.cpp) ----
    // Attaches the object (null detaches). With the collector off the sprite owns it and deletes the one
    // it replaces; with it on the sprite's proxy keeps the attached object alive.
    void SetNineSlice(CNineSliceData* object);
    // The sprite's own sequence, in no table: a root of the collector while it is on, else owned.
    void SetSequence(CSequence* own);
    // A bitmap sprite draws through its nine-slice settings.
    bool NineSliceEnabled() const;

    // ---- Collision masks and boxes (Sprite_Masks.cpp); rectangles are {left, top, right, bottom} ----
    // Redefines the box (mode 0 automatic, 1 full, 2 manual from rect) and, unless kind is 1
    // (rectangle), builds one mask per frame: kind 0 per pixel, 2 ellipse, 3 diamond, others clear.
    // Not separate: every later mask also holds mask 0. alphaThreshold is the tolerance << 24 and only
    // moves the automatic box. A sprite drawing from game-data entries keeps its box and stored masks.
    void SetCollisionMask(bool separate, int mode, const float rect[4], int kind, uint32_t alphaThreshold);
    // Fills destination (sized for the sprite) from the frame by kind, then ORs unionSource into it.
    void BuildMask(const std::vector<uint8_t>* unionSource, std::vector<uint8_t>& destination, const CBitmap32* frame,
        int kind) const;
    // Manual mode only: the box takes the values as they are.
    void SetBoundingBox(const float rect[4]);
    void SetBoundingBoxMode(int mode);
    // The frame's mask, or null when every pixel counts as set.
    const uint8_t* GetMask(int frame) const;
    // The box relative to the origin, scaled, before rotation.
    void GetScaledBBox(float out[4], float xscale, float yscale) const;

    // ---- Precise collision tests (Sprite_Precise.cpp); angles in degrees, boxes in room space ----
    // Instance A (this sprite) against instance B; the compatibility form works in whole pixels.
    bool PreciseCollision(int frameA, const float boxA[4], float xA, float yA, float xscaleA, float yscaleA,
        float angleA, const CSprite* spriteB, int frameB, const float boxB[4], float xB, float yB, float xscaleB,
        float yscaleB, float angleB) const;
    bool PreciseCollisionCompat(int frameA, const float boxA[4], float xA, float yA, float xscaleA, float yscaleA,
        float angleA, const CSprite* spriteB, int frameB, const float boxB[4], float xB, float yB, float xscaleB,
        float yscaleB, float angleB) const;
    // The shape tests take the instance's position rounded to whole pixels.
    bool CollidePoint(int frame, int x, int y, float xscale, float yscale, float angle, int px, int py) const;
    bool CollideRectangle(int frame, const float box[4], int x, int y, float xscale, float yscale, float angle,
        const float rect[4]) const;
    // ellipse: its bounding rectangle.
    bool CollideEllipse(int frame, const float box[4], int x, int y, float xscale, float yscale, float angle,
        const float ellipse[4]) const;
    // x1 <= x2.
    bool CollideLine(int frame, const float box[4], int x, int y, float xscale, float yscale, float angle, int x1,
        int y1, int x2, int y2) const;

    // ---- Skeleton sprites (Sprite_Skeleton.cpp) ----
    // The slots of the instance's skeleton pose (at its image index, wrapped into the animation) under
    // the point, topmost first, put into the list (cleared first). False for other sprites or no list.
    bool FindSkeletonSlots(CInstance* instance, float x, float y, int list) const;
    // The box around the world vertices of the region and mesh attachments shown, each bound truncated
    // toward zero; false when none is shown.
    static bool GetSkeletonBounds(const skeleton::Skeleton& skeleton, float out[4]);
    // The size of that box (trying the skins in turn when the current one shows nothing).
    static bool GetSkeletonSize(skeleton::Skeleton& skeleton, int* width, int* height);

    // ---- Vector sprites (Sprite_VectorRead.cpp, Sprite_VectorDraw.cpp) ----
    // Reads size bytes of vector data and takes its size, box, origin (the given one, unless stored
    // settings keep theirs), frames and masks. False, the sprite unchanged, for null or damaged data.
    bool LoadVector(const uint8_t* data, size_t size, int originX, int originY);
    void DrawVector(int frame, float originX, float originY, float x, float y, float xscale, float yscale, float angle,
        int colour, float alpha) const;
    void DrawVectorTiled(int frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
        float areaLeft, float areaTop, float areaWidth, float areaHeight, int colour, float alpha) const;

    // ---- Chunk entry (Sprite_Chunk.cpp) ----
    // Reads the entry at that file offset. Every offset, count and mask is checked against the file; a
    // damaged entry records the fault in the view and answers false.
    bool LoadFromChunk(const GameDataView& file, uint32_t entry, bool secondGeneration);
    bool LoadSequence(const GameDataView& file);

    // ---- Images (Sprite_Images.cpp) ----
    // A ".json" name (any case) is read as a skeleton sprite first; skeleton data that is not valid is
    // tried as an image. False leaves the sprite as it was: no file in the save area or bundle, an unknown signature, or a failed decode.
    bool LoadFromFile(const char* path, const SpriteImageOptions& options);
    // A ".json" file with its ".atlas" beside it as skeleton data: true when it is valid, and the sprite
    // becomes a skeleton sprite sized by its setup pose; false changes nothing.
    bool LoadSkeletonFile(const char* path);
    // A vector file (save area, then bundle) through LoadVector; the sprite becomes a vector sprite.
    bool LoadVectorFile(const char* path, int originX, int originY);
    bool LoadJPEG(const void* data, int size, const SpriteImageOptions& options);
    bool LoadGIF(const void* data, int size, const SpriteImageOptions& options);
    bool LoadBMP(const void* data, int size, const SpriteImageOptions& options);
    bool LoadPNG(const void* data, int size, const SpriteImageOptions& options);
    // Tries JPEG, GIF then PNG by the leading bytes; false when none decodes.
    bool LoadImageData(const void* data, int size, const SpriteImageOptions& options);
    // pixels: 0xAARRGGBB words.
    bool LoadFromPixels(const uint32_t* pixels, int width, int height, const SpriteImageOptions& options);
    // Appends one frame, resized to the sprite's size (which a sprite without frames takes from it);
    // false for pixels that make no bitmap. Only for sprites with frame bitmaps.
    bool AddFromPixels(const uint32_t* pixels, int width, int height, bool removeback, bool smooth, bool from32Bit);
    void LoadStrip(const IBitmapLoader& loader, bool removeback, bool smooth, int frames, bool from32Bit);
    // Frame bitmaps read back from the page textures; false for vector and skeleton sprites and when a
    // page cannot be read (frames before it keep their bitmaps).
    bool GenerateBitmapData();
    // The handle of the frame's page entry (0 for a frame without one), else its texture number, else
    // -1; the frame is wrapped.
    int64_t GetTexture(int frame) const;
    // {left, top, right, bottom}; zero for a frame outside the sprite.
    void GetFrameBounds(int frame, float out[4]) const;

    // ---- Drawing (Sprite_Draw.cpp); angles in degrees, colours 0xBBGGRR ----
    void Draw(float frame, float x, float y, float xscale, float yscale, float angle, int colour, float alpha);
    void DrawSimple(float frame, float x, float y);
    void DrawInstance(CInstance* instance);
    void DrawInstanceSimple(CInstance* instance);
    void DrawStretched(int frame, float x, float y, float width, float height, int colour, float alpha);
    void DrawGeneral(int frame, float left, float top, float width, float height, float x, float y, float xscale,
        float yscale, float angle, int c1, int c2, int c3, int c4, float alpha);
    void DrawPart(int frame, float left, float top, float width, float height, float x, float y, float xscale,
        float yscale, int colour, float alpha);
    void DrawPos(int frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int colour,
        float alpha);
    void DrawTiled(int frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled, float areaLeft,
        float areaTop, float areaWidth, float areaHeight, int colour, float alpha);

    // ---- Fields ----
    std::vector<std::vector<uint8_t>> masks;          // built here, one per frame
    std::vector<std::unique_ptr<CBitmap32>> bitmaps;  // frame pixels of run-time sprites
    std::vector<int32_t> textureIds;                  // one texture per bitmap frame, -1 none
    std::vector<TPAGEntry*> entries;                  // one per frame; a null entry cannot be drawn
    std::vector<TPAGEntry> ownedEntries;              // what entries point at when entriesOwned
    const uint8_t* storedMasks = nullptr;             // in the game data
    const char* name = nullptr;                       // the table's text
    // Offset of the playback sequence body in the game data (0 none), kept for the sequence reader.
    uint32_t sequenceOffset = 0;
    bool hasSequence = false;
    CSequence* sequence = nullptr;
    // What the image animation and the layers ask of the sequence, while there is one.
    std::unique_ptr<SpriteOwnSequence> ownSequence;
    std::unique_ptr<VectorData> vector;   // vector sprites
    std::unique_ptr<CSkeletonSprite> skeleton;  // skeleton sprites with data
    CNineSliceData* nineSlice = nullptr;  // null: none
    Sprite_GCProxy* gcProxy = nullptr;    // while the collector is on and nineSlice is attached
    int32_t bboxMode = 0;                 // 0 automatic, 1 full image, 2 manual
    float bboxLeft = 0, bboxTop = 0, bboxRight = 0, bboxBottom = 0;
    int32_t frameCount = 0;
    int32_t width = 1, height = 1;
    int32_t xOrigin = 0, yOrigin = 0;
    int32_t cullRadius = 0;
    int32_t index = 0;
    int32_t storedMaskCount = 0;
    float playbackSpeed = 30.0f;
    int32_t playbackSpeedType = 0;  // 0 per second, 1 per game frame
    int32_t type = SPRITE_TYPE_BITMAP;
    bool hasStoredSettings = false;
    bool precise = true;
    bool rotatedBox = false;
    bool transparent = true;
    bool smooth = false;
    bool preload = true;
    bool maskPerFrame = true;
    bool entriesOwned = false;

private:
    void ReleaseOwned();
};

// The flag the GUI projection sets: sprite draws skip their culling test while it is on.
extern bool Draw_CullingOff;
// The culling test of a sphere around (x, y, z) against the current view and projection, scaled by the
// world matrix.
bool Sprite_IsVisible(const float point[3], float radius);
// The same test with what it reads of the transforms (the world matrix, its stretch, the frustum's
// planes) read once, when made: for many tests while the matrices stay as they are.
class SpriteCulling {
public:
    SpriteCulling();
    bool Contains(const float point[3], float radius) const;

private:
    const float* m_world;
    float m_scale;
    const float* m_planes;
};
