/*
 * Keeps two tables indexed by shape number, one of textures and one of embedded images, and
 * answers lookups from them. The textures are made and freed here as a set, while the images are
 * pointers found by name in the game data. Both lookups check the range first, so a bad shape
 * number gives null.
 */
#include "Files/ParticleSystem/Particle_Shapes.h"

#include "Files/Graphics_API/BuiltinImages.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/ParticleSystem/Particle_Structs.h"

namespace {

// The position in this list is the shape number, so its order must match the built-in image table.
constexpr const char* SHAPE_IMAGE_NAMES[PARTICLE_SHAPE_COUNT] = {"pt_shape_pixel", "pt_shape_disk", "pt_shape_square",
    "pt_shape_line", "pt_shape_star", "pt_shape_circle", "pt_shape_ring", "pt_shape_sphere", "pt_shape_flare",
    "pt_shape_spark", "pt_shape_explosion", "pt_shape_cloud", "pt_shape_smoke", "pt_shape_snow"};

// The shapes are entries 1-14 of the built-in image table; entry 0 is the solid square of the overlay.
constexpr int FIRST_SHAPE_ENTRY = 1;

TextureObject* s_textures[PARTICLE_SHAPE_COUNT] = {};
TPAGEntry* s_images[PARTICLE_SHAPE_COUNT] = {};

bool IsShape(int32_t shape) { return shape >= 0 && shape < PARTICLE_SHAPE_COUNT; }

}  // namespace

void Particle_CreateTextures()
{
    // A repeated call would otherwise overwrite the old pointers and leak their textures.
    Particle_FreeTextures();
    for (int shape = 0; shape < PARTICLE_SHAPE_COUNT; ++shape)
        s_textures[shape] = BuiltinImages_CreateTexture(FIRST_SHAPE_ENTRY + shape);
}

void Particle_FreeTextures()
{
    for (TextureObject*& texture : s_textures) {
        if (texture != nullptr)
            Graphics::FreeTexture(texture);
        texture = nullptr;
    }
}

void Particle_RegisterShapeImages()
{
    for (int shape = 0; shape < PARTICLE_SHAPE_COUNT; ++shape)
        s_images[shape] = const_cast<TPAGEntry*>(GR_Embedded_Image_Find(SHAPE_IMAGE_NAMES[shape], true));
}

TextureObject* Particle_ShapeTexture(int32_t shape) { return IsShape(shape) ? s_textures[shape] : nullptr; }

TPAGEntry* Particle_ShapeImage(int32_t shape) { return IsShape(shape) ? s_images[shape] : nullptr; }
