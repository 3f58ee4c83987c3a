// The FreeType library and the SDF spread.

#include "Files/Font/Font_FreeType.h"

#include <string>

#include "Files/Debug/Console.h"

namespace {

// tried records the first attempt whatever its outcome, so a failed start is neither repeated nor
// reported again.
struct FreeTypeState {
    FT_Library library = nullptr;
    bool tried = false;
    int spread = 8;
};
FreeTypeState s_freeType;
FreeTypeFunctions s_functions;

bool OpenFreeType(std::string* error)
{
#define FREETYPE_SYMBOL(name) HOST_LIBRARY_SYMBOL(s_functions, FT_, name)
    return SystemLibrary_Open(VORNALT_FREETYPE_SONAME, {FREETYPE_FUNCTIONS(FREETYPE_SYMBOL)}, error);
#undef FREETYPE_SYMBOL
}

}  // namespace

const FreeTypeFunctions& FreeType() { return s_functions; }

FT_Library FreeType_Library()
{
    if (s_freeType.tried)
        return s_freeType.library;
    s_freeType.tried = true;
    if (std::string missing; !OpenFreeType(&missing)) {
        DebugConsole->Output("FreeType cannot start: %s\n", missing.c_str());
        return nullptr;
    }
    // On failure the handle is put back to null, which later calls then return as their answer.
    if (const FT_Error error = s_functions.Init_FreeType(&s_freeType.library); error != 0) {
        s_freeType.library = nullptr;
        DebugConsole->Output("Error while initialising FreeType %d\n", error);
        return nullptr;
    }
    // FreeType's own spread replaces the 8 only if the query succeeds.
    FT_Int spread = 0;
    if (const FT_Error error = s_functions.Property_Get(s_freeType.library, "bsdf", "spread", &spread); error != 0)
        DebugConsole->Output("Couldn't get SDF spread value from FreeType %d\n", error);
    else
        s_freeType.spread = spread;
    return s_freeType.library;
}

int FreeType_SDFSpread()
{
    // Called for its side effect: the first query starts FreeType, so the value returned is the
    // one just read from it.
    FreeType_Library();
    return s_freeType.spread;
}

bool FreeType_SetSDFSpread(int spread)
{
    FT_Library library = FreeType_Library();
    const FT_Int value = spread;
    if (library == nullptr || s_functions.Property_Set(library, "bsdf", "spread", &value) != 0)
        return false;
    // Stored only after FreeType accepted the value, so the number FreeType_SDFSpread gives, which
    // the glyph cache compares with its own, stays the one in force.
    s_freeType.spread = spread;
    return true;
}
