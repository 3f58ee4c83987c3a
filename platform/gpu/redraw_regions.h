#pragma once
// Which pixels of each render target a frame must draw again, from what it writes against what the
// frame before it wrote. A frame's writes into a target (clears, draws, uploads, resolves) are kept in
// order, each with a digest of all that decides its pixels except the textures it reads, the box it
// may touch and, for a triangle list, the digest and box of each triangle.
//
// A target gets a clip (the box outside which the frame leaves it as it is) only when it is rebuilt in
// both frames: overwritten whole (cleared, or covered by an unblended quad), then only drawn into, with
// no depth test or stencil, and every texture its draws read is settled (written no more later in the
// frame). Its writes from that overwrite on are matched against the frame before's: equal ones from
// the front and from the back, those between them pairwise when both frames have as many. Each
// unmatched write adds its box, old place and new; a pair of draws of one state adds the boxes of the
// triangles out of step between them (a draw with a triangle more adds that one and those it moves);
// a pair of uploads over one box adds the box of the pixels they differ in; a matched draw that
// reads a texture changed since adds the part it shows of that change (through the quad's texture
// coordinates when it is one axis-aligned quad, through each triangle's when its program tells them,
// else its whole box). Anything that cannot be bounded leaves the target without a clip: it is drawn
// whole. A texture given the frame before's uploads again, and nothing else, is unchanged; one
// overwritten whole by an upload in both frames, then drawn into, is not clipped (an upload cannot
// be) but what changed in it is found as in a rebuilt one, for the draws that read it.

#include "platform/gpu/device.h"
#include "platform/gpu/running_hash.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform::gpu {

// The pixels a frame changes in a target: a few boxes that do not overlap (changes far apart, such as a
// marker at one edge and a pen at the other, stay apart, so neither draws the space between them) and
// the box around them all. A box that overlaps a part joins it; past MOST_PARTS, the two parts whose
// box grows least when joined become one.
struct Region {
    static constexpr size_t MOST_PARTS = 6;
    Box box;
    std::vector<Box> parts;
    bool Empty() const { return parts.empty(); }
    void Add(const Box& other);
    // Keeps only what lies inside the box.
    void Limit(const Box& within);
    static Box Intersect(const Box& a, const Box& b);
};

// The pixel at or below, at or above a place (a place far off, or not a number, held far off).
int PixelBelow(float place);
int PixelAbove(float place);

enum class WriteKind : uint8_t { Clear, Draw, Upload, Resolve };

// One write into a target: handle 0 is the back buffer.
struct TargetWrite {
    WriteKind kind = WriteKind::Draw;
    uint32_t target = 0;
    Digest digest;  // all that decides its pixels, the contents of the textures it reads aside
    // The same without its vertices and their count: two draws of one state differ in vertices only.
    Digest state;
    uint32_t vertexCount = 0;  // a draw's
    bool bounded = false;
    Box bounds;
    bool depthOrStencil = false;  // tests or writes a depth target
    // Its triangles' digests and boxes, in the frame's lists (a triangle list with bounds only).
    uint32_t firstTriangle = 0;
    uint32_t triangles = 0;
    uint32_t reads[TEXTURE_SLOTS] = {};  // by slot, of the slots its program samples (0 none)
    // A bit for each slot read at the place its texture coordinate gives (slot 0's): a change there
    // is shown through the quad's or the triangles' texture coordinates.
    uint32_t texcoordSlots = 1;
    bool settled = true;  // no texture it reads is written later in its frame
    // One axis-aligned quad: its pixel box's left, top, right, bottom and the texture coordinates there.
    bool quad = false;
    float quadPixels[4] = {};
    float quadTexture[4] = {};
    // The quad sets every pixel it covers, whatever was there (no blending, every channel written).
    bool covers = false;
    // Its triangles' texture-coordinate boxes lie in the frame's list too (a triangle list whose
    // program tells where pixel slot 0 is sampled).
    bool triangleTexcoords = false;
    // An upload's bytes in the frame's list of them, rows packed (a level-0 upload only).
    uint32_t uploadData = 0;
    uint32_t uploadBytes = 0;
    // A draw's vertex bytes in the frame's list of them (a draw whose vertices lie in its buffer only).
    uint32_t vertexData = 0;
    uint32_t vertexBytes = 0;
};

// The texture coordinates a triangle samples between: left, top, right, bottom.
struct TexcoordBox {
    float box[4] = {};
};

struct FrameWrites {
    std::vector<TargetWrite> writes;
    std::vector<Digest> triangleDigests;
    std::vector<Box> triangleBoxes;
    std::vector<TexcoordBox> triangleTexcoords;
    std::vector<uint8_t> uploads;
    std::vector<uint8_t> vertices;
    bool settled = false;
    void Clear();
    // Marks each write whose reads are written again later in the frame (once: the frame is whole).
    void Settle();
};

// The size of a texture by handle (width 0 for one unknown); the back buffer, handle 0, has one only
// where it is kept from frame to frame.
struct TargetSize {
    int width = 0;
    int height = 0;
};

// The clip of each target that need not be drawn whole (an empty region: nothing of it changed); a
// target not in the map is drawn whole.
using Clips = std::unordered_map<uint32_t, Region>;
Clips FindClips(
    const FrameWrites& now, const FrameWrites& before, const std::unordered_map<uint32_t, TargetSize>& sizes);

}  // namespace platform::gpu
