#pragma once
// Particle systems designed ahead and stored in the game data: "PSEM" holds emitter records, each
// also a whole particle type, and "PSYS" the particle-system assets, each a name and a list of
// emitter records. Both are read once while the game data loads. Main thread only.
//
// Both chunks: u32 (not read), u32 count n, n u32 record offsets from the start of the file.
//   PSEM record (176 bytes): name offset (not read), emit mode (0 stream, else burst), number,
//     distribution, region shape, region centre x, y and size w, h (f32), a word not read, sprite,
//     shape, start sub-image (f32), the colours at start, middle and end of life (u32: 24-bit colour,
//     top byte the alpha), additive (u8 of a word), life min and max, x and y scale, size min, max,
//     increment and wiggle, speed min, max, increment and wiggle, gravity amount and direction,
//     direction min, max, increment and wiggle, orientation min, max, increment and wiggle (f32),
//     orientation relative (u8 of a word), death type, death number, step type, step number.
//   PSYS record: name offset, three words kept unread, emitter count m, m PSEM record indices.

#include <cstdint>
#include <string>
#include <vector>

#include "Files/ParticleSystem/Particle_Structs.h"

struct CLayerParticleElement;

struct CParticleSystemAsset {
    std::string name;
    uint32_t kept[3] = {};
    int32_t index = -1;
    std::vector<int32_t> emitters;
};

// Registers the "PSEM" and "PSYS" readers with the game-data loader.
bool ParticleAssets_RegisterChunkLoaders();
// Null for an index outside the asset list.
const CParticleSystemAsset* ParticleAsset_Get(int32_t index);
int32_t ParticleAsset_Count();
// A new system with the asset's emitters, its first emitter last (drawn on top); burst emitters fire
// at once. With an element (already on its layer) the system takes it; else it goes on the layer of
// that id (-1: a dynamic layer at depth 0). The system's index, or -1.
int32_t ParticleSystem_CreateFromAsset(
    const CParticleSystemAsset* asset, int32_t layerId, bool persistent, CLayerParticleElement* element);
// A room's particle-system element without a system gets one made from its asset; the system dies
// with the room.
void ParticleAssets_BuildElement(CLayerParticleElement* element);
// The types of the emitter records again, in the slots they had, after every type was freed.
void ParticleAssets_RemakeTypes();
// Forgets every emitter record and asset (a new game data).
void ParticleAssets_Clear();
