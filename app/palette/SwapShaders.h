#pragma once
// The five palette-swap set-ups in one table. Each row names the scripts that set it up once at
// start, switch it on around a drawing and end it, its shader, the globals that hold the shader and
// its handles, and its rules:
//
//     X(init, set, reset, shader, shader global, colour table handle, sub-palette handle,
//       attribute sampler handle, sampler name, attribute surface, set flag,
//       shader rule, sub-palette rule, filter rule, reset rule)
//
// "-" marks a handle or flag the set-up lacks, none a script or surface. Shader rule: ARGUMENT sets
// up the shader the start-up passes, OWN the row's own. Sub-palette rule: ARGUMENT passes the set
// script's second argument, ZERO always 0, NONE for a set-up without the uniform. Filter rule: POINT
// samples the attribute texture without filtering, KEEP leaves its stage as it is. Reset rule:
// BY_FLAG ends the shader only while the set-up's flag says it is in force, NOTHING leaves the
// ending to a plain shader reset, NO_SCRIPT has no reset script.
//
// The shaders' contract (app/shaders/): a grey level 0, 50, 100 or 180 is value v, drawn in colour
// 4 p + v of "u_palallcols"; p is "u_palattr", or the attribute texture's grey level at the drawn
// texture coordinate (+4 for the sprites), where value 0 is transparent.

#include "GameNames.h"

#define QOR_SWAP_SHADERS(X)                                                                                            \
    X(pal_swap_init_system, pal_swap_set, pal_swap_reset, qor::shader::sh_palette_swap, "Pal_Shader", "Pal_AllCols",   \
        "Pal_Attr", "-", "", none, "Pal_Shader_Is_Set", ARGUMENT, ARGUMENT, KEEP, BY_FLAG)                             \
    X(pal_swap_init_system_nam, pal_swap_set_nam, pal_swap_reset_nam, qor::shader::sh_palette_swap_nametables,         \
        "Attr_Shader_Nam", "Pal_AllCols_Nam", "-", "Attr_Texture", "u_attrTexture", namattrsurf,                       \
        "Attr_Shader_Nam_Is_Set", ARGUMENT, NONE, POINT, BY_FLAG)                                                      \
    X(pal_swap_init_system_oam, pal_swap_set_oam, pal_swap_reset_oam, qor::shader::sh_palette_swap_sprites,            \
        "Attr_Shader_Oam", "Pal_AllCols_Oam", "-", "Attr_Texture_Oam", "u_attrTexture_oam", oamattrsurf, "-",          \
        ARGUMENT, NONE, KEEP, NOTHING)                                                                                 \
    X(pal_swap_init_system_nesmaker, pal_swap_set_nesmaker, none, qor::shader::sh_palette_swap_nesmaker,               \
        "Pal_Shader_Nesmaker", "Pal_AllCols_Nesmaker", "Pal_Attr_Nesmaker", "-", "", none,                             \
        "Pal_Shader_Nesmaker_Is_Set", ARGUMENT, ZERO, KEEP, NO_SCRIPT)                                                 \
    X(pal_swap_init_system_stamp, pal_swap_set_stamp, pal_swap_reset_stamp, qor::shader::sh_palette_swap_stamp,        \
        "Pal_Shader_Stamp", "Pal_AllCols_Stamp", "Pal_Attr_Stamp", "-", "", none, "Pal_Shader_Is_Set_Stamp", OWN,      \
        ARGUMENT, KEEP, BY_FLAG)
