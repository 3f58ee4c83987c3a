#pragma once
// Built-ins that put a sprite's frame textures on the graphics device ahead of drawing, or take them off
// again. Skeleton sprites never have skeleton data here, so they only log. Results are reals: 0 when the
// walk is done, -1 when it stopped. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define SPRITE_PREFETCH_BUILTINS(X)                                                                                    \
    X("sprite_prefetch", 1, F_Sprite_Prefetch)                                                                         \
    X("sprite_prefetch_multi", 1, F_Sprite_Prefetch_Multi)                                                             \
    X("sprite_flush", 1, F_Sprite_Flush)                                                                               \
    X("sprite_flush_multi", 1, F_Sprite_Flush_Multi)

SPRITE_PREFETCH_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Sprite_RegisterPrefetchFunctions();
