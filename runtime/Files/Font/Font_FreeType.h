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

// The most a glyph or a line of the face at its size may measure, in 26.6 units: eight ems and a
// margin. Fonts whose metrics pass it are refused and glyphs that pass it are not rendered, since
// a crafted font could otherwise size cells past the integers or keep the rasteriser busy for minutes.
inline FT_Pos FreeType_MetricLimit(FT_Face face) { return (8 * FT_Pos{face->size->metrics.y_ppem} + 64) * 64; }
