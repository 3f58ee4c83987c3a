#pragma once
// Drawing a particle system: each emitter's particles, oldest first or newest first, as sprites, as
// embedded shape images or as the built-in shape textures (one batched quad each). Main thread only.

#include <cstdint>

struct CLayer;
struct CLayerElement;

// Every particle of the system, its colour multiplied by colour (0xBBGGRR) and its alpha by alpha.
void ParticleSystem_Draw(int32_t system, int32_t colour, float alpha);
// A particle-system element of a layer: its system, while that exists and draws automatically, under
// the element's scale, angle and position.
void Particle_DrawElement(const float* clip, CLayer* layer, CLayerElement* element);
