#pragma once
// The part_ and effect_ built-ins: each reads its arguments and calls one operation of the particle
// types, systems, emitters, assets or classic effects; missing indices behave as those operations
// say. Results not named stay untouched. Main thread only.

#include "Files/Code/Function_Registry.h"

#define PARTICLE_TYPE_BUILTINS(X)                                                                                      \
    X("part_type_create", 0, F_PartTypeCreate)                                                                         \
    X("part_type_destroy", 1, F_PartTypeDestroy)                                                                       \
    X("part_type_exists", 1, F_PartTypeExists)                                                                         \
    X("part_type_clear", 1, F_PartTypeClear)                                                                           \
    X("part_type_shape", 2, F_PartTypeShape)                                                                           \
    X("part_type_sprite", 5, F_PartTypeSprite)                                                                         \
    X("part_type_size", 5, F_PartTypeSize)                                                                             \
    X("part_type_scale", 3, F_PartTypeScale)                                                                           \
    X("part_type_life", 3, F_PartTypeLife)                                                                             \
    X("part_type_step", 3, F_PartTypeStep)                                                                             \
    X("part_type_death", 3, F_PartTypeDeath)                                                                           \
    X("part_type_speed", 5, F_PartTypeSpeed)                                                                           \
    X("part_type_direction", 5, F_PartTypeDirection)                                                                   \
    X("part_type_orientation", 6, F_PartTypeOrientation)                                                               \
    X("part_type_gravity", 3, F_PartTypeGravity)                                                                       \
    X("part_type_colour1", 2, F_PartTypeColour1)                                                                       \
    X("part_type_color1", 2, F_PartTypeColour1)                                                                        \
    X("part_type_colour2", 3, F_PartTypeColour2)                                                                       \
    X("part_type_color2", 3, F_PartTypeColour2)                                                                        \
    X("part_type_colour3", 4, F_PartTypeColour3)                                                                       \
    X("part_type_color3", 4, F_PartTypeColour3)                                                                        \
    X("part_type_colour_mix", 3, F_PartTypeColourMix)                                                                  \
    X("part_type_color_mix", 3, F_PartTypeColourMix)                                                                   \
    X("part_type_colour_rgb", 7, F_PartTypeColourRGB)                                                                  \
    X("part_type_color_rgb", 7, F_PartTypeColourRGB)                                                                   \
    X("part_type_colour_hsv", 7, F_PartTypeColourHSV)                                                                  \
    X("part_type_color_hsv", 7, F_PartTypeColourHSV)                                                                   \
    X("part_type_alpha1", 2, F_PartTypeAlpha1)                                                                         \
    X("part_type_alpha2", 3, F_PartTypeAlpha2)                                                                         \
    X("part_type_alpha3", 4, F_PartTypeAlpha3)                                                                         \
    X("part_type_blend", 2, F_PartTypeBlend)

#define PARTICLE_SYSTEM_BUILTINS(X)                                                                                    \
    X("part_system_create", -1, F_PartSystemCreate)                                                                    \
    X("part_system_destroy", 1, F_PartSystemDestroy)                                                                   \
    X("part_system_exists", 1, F_PartSystemExists)                                                                     \
    X("part_system_clear", 1, F_PartSystemClear)                                                                       \
    X("part_system_draw_order", 2, F_PartSystemDrawOrder)                                                              \
    X("part_system_depth", 2, F_PartSystemDepth)                                                                       \
    X("part_system_position", 3, F_PartSystemPosition)                                                                 \
    X("part_system_automatic_update", 2, F_PartSystemAutomaticUpdate)                                                  \
    X("part_system_automatic_draw", 2, F_PartSystemAutomaticDraw)                                                      \
    X("part_system_update", 1, F_PartSystemUpdate)                                                                     \
    X("part_system_drawit", 1, F_PartSystemDrawit)                                                                     \
    X("part_particles_create", 5, F_PartParticlesCreate)                                                               \
    X("part_particles_create_colour", 6, F_PartParticlesCreateColour)                                                  \
    X("part_particles_create_color", 6, F_PartParticlesCreateColour)                                                   \
    X("part_particles_clear", 1, F_PartParticlesClear)                                                                 \
    X("part_particles_count", 1, F_PartParticlesCount)                                                                 \
    X("part_emitter_create", 1, F_PartEmitterCreate)                                                                   \
    X("part_emitter_destroy", 2, F_PartEmitterDestroy)                                                                 \
    X("part_emitter_destroy_all", 1, F_PartEmitterDestroyAll)                                                          \
    X("part_emitter_exists", 2, F_PartEmitterExists)                                                                   \
    X("part_emitter_clear", 2, F_PartEmitterClear)                                                                     \
    X("part_emitter_region", 8, F_PartEmitterRegion)                                                                   \
    X("part_emitter_burst", 4, F_PartEmitterBurst)                                                                     \
    X("part_emitter_stream", 4, F_PartEmitterStream)                                                                   \
    X("effect_create_above", 5, F_EffectCreateAbove)                                                                   \
    X("effect_create_below", 5, F_EffectCreateBelow)                                                                   \
    X("effect_clear", 0, F_EffectClear)

// Registered only when the game uses layers.
#define PARTICLE_LAYER_BUILTINS(X)                                                                                     \
    X("part_system_create_layer", -1, F_PartSystemCreateLayer)                                                         \
    X("part_system_get_layer", 1, F_PartSystemGetLayer)                                                                \
    X("part_system_layer", 2, F_PartSystemLayer)

PARTICLE_TYPE_BUILTINS(FUNCTION_DECLARE_BUILTIN)
PARTICLE_SYSTEM_BUILTINS(FUNCTION_DECLARE_BUILTIN)
PARTICLE_LAYER_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Particle_RegisterBuiltins();
