#pragma once
// Particle systems and their emitters. Systems live in one global table addressed by index, whose
// slots are reused; an emitter is addressed by its system and its slot in the system. When the game
// uses layers every system owns one particle-system element of the current room, which places it in
// the room's depth order; a persistent system moves to a layer of the same name in the next room.
// Indices that name nothing are ignored silently, except where a console line is named below.
// Main thread only.

#include <cstdint>

#include "Files/ParticleSystem/Particle_Structs.h"

struct CLayerParticleElement;

// ---- Systems ----
// -1 when the game does not use layers, or the layer is named and missing from the target room.
int32_t ParticleSystem_Create(int32_t layerId, bool persistent);
// Makes a system for an element already placed on its layer (or none); its index.
int32_t ParticleSystem_Add(int32_t layerId, bool persistent, CLayerParticleElement* element);
CParticleSystem* ParticleSystem_Get(int32_t system);
bool ParticleSystem_Exists(int32_t system);
// Frees the emitters and resets the settings; relayer also puts the system back at depth 0.
void ParticleSystem_Clear(int32_t system, bool relayer);
void ParticleSystem_Destroy(int32_t system);
void ParticleSystem_DestroyAll();
void ParticleSystem_SetDrawOrder(int32_t system, bool oldToNew);
void ParticleSystem_SetPosition(int32_t system, float x, float y);
void ParticleSystem_SetAutomaticUpdate(int32_t system, bool on);
void ParticleSystem_SetAutomaticDraw(int32_t system, bool on);
// The system moves to a layer of that depth when the current step phase ends.
void ParticleSystem_SetDepth(int32_t system, float depth);
// The moves asked for by ParticleSystem_SetDepth (run with the deferred work after each phase).
void ParticleSystem_ApplyDepthChanges();
// The layers freed the system's element (a script destroyed its layer, say): the system goes onto a
// dynamic layer at its depth with the depth changes, so it is drawn again.
void ParticleSystem_ElementFreed(int32_t system, int32_t elementId);
// Id of the layer holding the system's element, -1 when none.
int32_t ParticleSystem_GetLayer(int32_t system);
void ParticleSystem_SetLayer(int32_t system, int32_t layerId);
void ParticleSystem_ClearParticles(int32_t system);
int32_t ParticleSystem_ParticleCount(int32_t system);
// One step of every emitter. A particle type that spawns itself every step raises its error after
// the whole step of the system is done, so no particle is left half updated.
void ParticleSystem_Update(int32_t system);
// A sequence particle track's step: with refire, every existing burst emitter with a number bursts
// again first (the sequence wrapped), then one update.
void ParticleSystem_UpdateFromTrack(int32_t system, bool refire);
// Every system whose automatic update is on, in index order.
void ParticleSystem_UpdateAll();
// Live systems; the highest live index (-1 when none) and the table's length go out.
int32_t ParticleSystem_Count(int32_t* lastIndex, int32_t* tableSize);
// Emitters that exist, over all systems.
int32_t ParticleEmitter_Count();

// ---- Emitters ----
int32_t ParticleEmitter_Create(int32_t system);
// The emitter stops streaming; its particles live on.
void ParticleEmitter_Destroy(int32_t system, int32_t emitter);
void ParticleEmitter_DestroyAll(int32_t system);
bool ParticleEmitter_Exists(int32_t system, int32_t emitter);
CParticleEmitter* ParticleEmitter_Get(int32_t system, int32_t emitter);
void ParticleEmitter_Clear(int32_t system, int32_t emitter);
void ParticleEmitter_Region(int32_t system, int32_t emitter, float xMin, float xMax, float yMin, float yMax,
    int32_t shape, int32_t distribution);
// Also for a destroyed emitter; a missing system or emitter slot prints a console line.
void ParticleEmitter_Stream(int32_t system, int32_t emitter, int32_t type, int32_t number);
// number particles of the type inside the region; a negative number makes one with chance 1 / -number.
void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, int32_t number);

// number particles of the type at exactly (x, y) in emitter 0 (made when the system has none); a
// missing system or type prints a console line.
void Particle_Create(int32_t system, float x, float y, int32_t type, int32_t number);
// As Particle_Create, every new particle then taking the colour.
void Particle_CreateColour(int32_t system, float x, float y, int32_t type, int32_t colour, int32_t number);

// ---- The run's hooks ----
// Room end: elements are taken off the room; systems that die with it go, the others remember the
// name of their layer.
void ParticleSystem_RoomEnd();
// Room start: every system without an element gets one, on the layer of its remembered name.
void ParticleSystem_RoomStart();
// Game end: every type, system and shape texture goes.
void ParticleSystem_Shutdown();
// Before the game starts or restarts: every type and system goes.
void ParticleSystem_Reset();
