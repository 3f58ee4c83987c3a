#pragma once
// FreeType for the TrueType fonts: the program's one library, started on first need, and the SDF
// spread of its "bsdf" module. Main thread only.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "Host/SystemLibrary.h"

// FreeType is opened at the first TrueType font: it and the libraries it links would otherwise
// lengthen every start. Its functions, FT_<name> each, are reached through FreeType().
#define FREETYPE_FUNCTIONS(X)                                                                                        \
    X(Init_FreeType) X(Property_Get) X(Property_Set) X(New_Memory_Face) X(Set_Char_Size) X(Select_Charmap)          \
        X(Get_First_Char) X(Get_Next_Char) X(Get_Char_Index) X(Load_Glyph) X(Render_Glyph) X(Get_Kerning)          \
            X(Done_Face)

struct FreeTypeFunctions {
#define FREETYPE_POINTER(name) HOST_LIBRARY_POINTER(FT_, name)
    FREETYPE_FUNCTIONS(FREETYPE_POINTER)
#undef FREETYPE_POINTER
};
// The functions, there once FreeType_Library gave a library.
const FreeTypeFunctions& FreeType();

// The library; null when FreeType cannot be opened or started (the reason on the debug console,
// once).
FT_Library FreeType_Library();
// The spread SDF renderings use now: FreeType's own once it started, 8 before.
int FreeType_SDFSpread();
// Sets the spread for the next SDF renderings; false (and the spread as it was) when FreeType refuses.
bool FreeType_SetSDFSpread(int spread);

// The most a glyph or a line of the face at its size may measure, in 26.6 units: eight ems and a
// margin. Fonts whose metrics pass it are refused and glyphs that pass it are not rendered, since
// a crafted font could otherwise size cells past the integers or keep the rasteriser busy for minutes.
inline FT_Pos FreeType_MetricLimit(FT_Face face) { return (8 * FT_Pos{face->size->metrics.y_ppem} + 64) * 64; }
