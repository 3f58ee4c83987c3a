// Registration of the maths family, in family order.

#include "Files/WorldFunction/Function_MathRegister.h"

#include "Files/Code/Function_Registry.h"
#include "Files/Function/Function_Array.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_Random.h"
#include "Files/Function/Function_String.h"
#include "Files/Function/Function_Type.h"
#include "Files/WorldFunction/Function_Method.h"

// A built-in's index follows from its place in its list and from the list's place here, so moving
// a list shifts the indexes of those after it. The three conversion lists stand together because
// real, bool, string, int64 and ptr must get consecutive indexes.
void Math_InitFunctions()
{
// These lists carry a flag for each entry, unlike the alarm and event lists, which register 0.
#define MATH_REGISTER_BUILTIN(name, argumentCount, function, flag) Function_Add(name, function, argumentCount, flag);
    TYPE_TEST_BUILTINS(MATH_REGISTER_BUILTIN)
    METHOD_BUILTINS(MATH_REGISTER_BUILTIN)
    TYPE_OBJECT_BUILTINS(MATH_REGISTER_BUILTIN)
    ARRAY_BUILTINS(MATH_REGISTER_BUILTIN)
    RANDOM_BUILTINS(MATH_REGISTER_BUILTIN)
    MATH_BUILTINS(MATH_REGISTER_BUILTIN)
    TYPE_REAL_CONVERSION_BUILTINS(MATH_REGISTER_BUILTIN)
    STRING_CONVERSION_BUILTINS(MATH_REGISTER_BUILTIN)
    TYPE_INTEGER_CONVERSION_BUILTINS(MATH_REGISTER_BUILTIN)
    STRING_BUILTINS(MATH_REGISTER_BUILTIN)
    MATH_GEOMETRY_BUILTINS(MATH_REGISTER_BUILTIN)
    WEAK_REF_BUILTINS(MATH_REGISTER_BUILTIN)
#undef MATH_REGISTER_BUILTIN
}
