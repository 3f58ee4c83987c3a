#pragma once
// Vector sprites: art the build tools have already cut into triangles. A sprite holds items (shapes of
// filled and stroked meshes with anti-aliasing fringes, and bitmaps) and a timeline of frames, each a
// display list of placed items with a transform, a colour transform and an optional clip depth (the
// item is then a stencil mask over the following items up to that depth). Shape coordinates, matrices
// and fringe offsets are in twentieths of a pixel.
//
// The data (all 32-bit little-endian words) is read by CSprite::LoadVector, which checks every count
// and length against the end of the data. Main thread only.

#include <cstdint>
#include <vector>

class CSprite;

constexpr float VECTOR_UNIT = 0.05f;  // a twentieth of a pixel
constexpr int VECTOR_ITEM_SHAPE = 1;
constexpr int VECTOR_ITEM_BITMAP = 2;
constexpr int VECTOR_FILL_SOLID = 1;
constexpr int VECTOR_FILL_GRADIENT = 2;
constexpr int VECTOR_FILL_BITMAP = 3;
constexpr int VECTOR_GRADIENT_LINEAR = 0;
constexpr int VECTOR_GRADIENT_RADIAL = 1;
// Parts with more vertices or fringe offsets than this are not drawn.
constexpr int VECTOR_MOST_PART_VERTICES = 65536;

struct VectorGradientEntry {
    int32_t ratio;
    uint32_t colour;
};

// One fill style; kind 0 is a style of an unknown kind, which draws nothing.
struct VectorFillStyle {
    int32_t kind = 0;
    uint32_t colour = 0;  // solid
    // Gradient: its kind, the frame entry its ramp lies on (-1: the ramp texture made at load), entries.
    int32_t gradientKind = 0;
    int32_t rampEntry = -1;
    std::vector<VectorGradientEntry> entries;
    int32_t rampTexture = -1;
    // Bitmap: its kind and id, and the item holding it (-1 none).
    int32_t bitmapKind = 0;
    int32_t bitmapId = 0;
    int32_t bitmapItem = -1;
    // Texture coordinates from untransformed vertices, row-vector form: u = x m[0] + y m[4] + m[12].
    float uv[16] = {};
};

// One mesh of a subshape: points are x, y pairs, triangles and edges index them.
struct VectorMeshPart {
    int32_t fillStyle = -1;
    int32_t lineStyle = -1;
    std::vector<float> fillVertices;
    std::vector<uint16_t> indexPairs;  // kept, not drawn
    std::vector<uint16_t> fillTriangles;
    std::vector<float> strokeVertices;
    std::vector<uint16_t> strokeTriangles;
    std::vector<uint16_t> fillFringeEdges;
    std::vector<float> fillFringeOffsets;  // one per fill vertex
    std::vector<uint16_t> strokeFringeEdges;
    std::vector<float> strokeFringeOffsets;
};

struct VectorSubshape {
    std::vector<VectorFillStyle> fillStyles;
    std::vector<uint32_t> lineStyles;  // colours
    std::vector<VectorMeshPart> parts;
};

// A shape (type 1), a bitmap (type 2) or an item of another type, which holds and draws nothing.
struct VectorItem {
    int32_t type = 0;
    int32_t id = 0;
    int32_t kept[4] = {};  // shapes: read, not drawn
    std::vector<VectorSubshape> subshapes;
    // Bitmaps: its own texture (-1 none) or, from version 8 on, a frame entry of the sprite.
    int32_t bitmapKind = 0;
    int32_t texture = -1;
    int32_t pageEntry = -1;
    int32_t width = 0, height = 0;
};

struct VectorDisplayObject {
    int32_t present = 0;  // 0: skipped
    int32_t item = 0;
    int32_t depth = 0;
    int32_t clipDepth = 0;     // > 0: a mask over the following objects up to this depth
    int32_t multiply[4] = {};  // by colour byte
    int32_t add[4] = {};
    float bounds[4] = {};  // pixels
    float matrix[16] = {};
};

struct VectorFrame {
    std::vector<VectorDisplayObject> objects;
    float bounds[4] = {};  // pixels
};

struct VectorData {
    int32_t version = 4;
    std::vector<VectorItem> items;
    bool hasTimeline = false;
    std::vector<VectorFrame> frames;
    float left = 0, right = 0, top = 0, bottom = 0;  // timeline bounds, pixels
    // The run-length coded masks of the timeline, width x height pixels each, kept as read (each byte
    // a run: bit 7 the value, bits 0-6 the length less one); the sprite expands them into its masks.
    int32_t maskWidth = 0, maskHeight = 0;
    std::vector<std::vector<uint8_t>> maskRuns;

    ~VectorData();
};

// The colour of a gradient at a ratio (clamped to 0..255); 0 without entries.
uint32_t VectorGradient_ColourAt(const VectorFillStyle& gradient, int ratio);

// What the walk of a display list asks of its drawer: a mask object becomes active (draw it into the
// stencil, raising the level to `level`), an active mask is undone (drawn again, lowering the level to
// `level`), or an object is drawn (masked while any mask is active).
class VectorListDrawer {
public:
    virtual ~VectorListDrawer() = default;
    virtual void BeginMask(const VectorDisplayObject& object, int level) = 0;
    virtual void EndMask(const VectorDisplayObject& object, int level) = 0;
    virtual void DrawObject(const VectorDisplayObject& object, bool masked) = 0;
};

// Walks one frame's display list in order: before each object every active mask whose clip depth is
// below its depth ends; at the end every mask still active ends. Objects not present are skipped.
void Vector_WalkDisplayList(const VectorFrame& frame, VectorListDrawer& drawer);
