#include "Files/Graphics/Graphics_UnsupportedBuiltins.h"

#include "Files/Value/Value.h"

void GR_Builtin_Unsupported(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 0.0; }

void Unsupported_InitFunctions()
{
#define UNSUPPORTED_REGISTER_BUILTIN(name, argumentCount) Function_Add(name, GR_Builtin_Unsupported, argumentCount, 0);
    UNSUPPORTED_GRAPHIC_BUILTINS(UNSUPPORTED_REGISTER_BUILTIN)
#undef UNSUPPORTED_REGISTER_BUILTIN
}
