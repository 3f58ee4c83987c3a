#pragma once
// FreeType for the TrueType fonts: the program's one library, started on first need, and the SDF
// spread of its "bsdf" module. Main thread only.

#include <ft2build.h>
#include FT_FREETYPE_H

// The library; null when FreeType cannot start ("Error while initialising FreeType %d" on the debug
// console, once).
FT_Library FreeType_Library();
// The spread SDF renderings use now: FreeType's own once it started, 8 before.
int FreeType_SDFSpread();
// Sets the spread for the next SDF renderings; false (and the spread as it was) when FreeType refuses.
bool FreeType_SetSDFSpread(int spread);
