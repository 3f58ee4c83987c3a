#pragma once
// Drawing a posed skeleton through the device's vertex batch: for each slot in draw order, a region
// attachment as two triangles and a mesh as its own, textured from its atlas page and coloured by the
// skeleton, slot and attachment colours under the draw colour; with skeleton blend modes on, each slot
// sets the blend factors of its mode (restored afterwards); a shader with a tint-black uniform gets the
// slot's dark colour. A clipping attachment cuts what the slots after it draw, up to its end slot, to
// its polygon (Skeleton_Clipping.h). Other attachment kinds draw nothing.

#include <cstdint>
#include <vector>

struct TPAGEntry;

namespace skeleton {
class Skeleton;
class SkeletonClipping;
}

// What an atlas page draws from (its renderer object): a texture-page entry of the game data, lent,
// or a texture of its own (-1 none).
struct SkeletonPageTexture {
    TPAGEntry* entry = nullptr;
    int texture = -1;
    int TextureNumber() const;
};

// What was last sent to the tint-black uniform ("kr_SpineTintBlackColour") of the shader in force:
// a shader that has it receives each slot's dark colour under the draw colour (black for a slot
// without one) whenever the values change, and after every change of shader.
struct SkeletonTintState {
    int shader = -2;   // the device shader last seen; -2 none yet
    int uniform = -1;  // its tint-black uniform, -1 none
    bool force = false;
    float sent[4] = {};
};

struct SkeletonRenderOptions {
    int colour = 0xFFFFFF;  // 0xBBGGRR
    float alpha = 1;
    bool premultiplied = false;
    bool blendModes = false;
    SkeletonTintState* tint = nullptr;  // null: no tint-black colour is sent
    // Kept between calls for its buffers; null: one for the call.
    skeleton::SkeletonClipping* clipper = nullptr;
};

// scratch: world vertices, kept between calls.
void Skeleton_Render(const skeleton::Skeleton& skeleton, const SkeletonRenderOptions& options,
    std::vector<float>& scratch);

// The vertex colour word (bytes R, G, B, A) of a slot's attachment under the draw colour.
uint32_t Skeleton_VertexColour(const skeleton::Skeleton& skeleton, int slot, const SkeletonRenderOptions& options);
