#pragma once
// The 14 shapes a particle type can draw: textures made at start-up from the built-in image table,
// each replaced by an embedded image of the game data whose name holds the shape's image name.

#include <cstdint>

struct TextureObject;
struct TPAGEntry;

// Start-up, once the graphics device exists.
void Particle_CreateTextures();
void Particle_FreeTextures();
// Looks up, for each shape in order, the first embedded image whose name contains "pt_shape_<name>".
void Particle_RegisterShapeImages();
// Null outside 0-13 or before the textures are made.
TextureObject* Particle_ShapeTexture(int32_t shape);
// The embedded image that replaces the shape, or null.
TPAGEntry* Particle_ShapeImage(int32_t shape);
