// The comparison epsilon of every number comparison of the runtime.

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_Math.h"

namespace {

// An epsilon of exactly 0 would make every comparison exact; the smallest one kept is this.
constexpr double SMALLEST_EPSILON = 1e-11;

}  // namespace

// Values outside [0, 1), NaN included, are ignored without an error. No result.
void F_Math_SetEpsilon(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const double epsilon = WZGR(args, 0);
    if (!(epsilon >= 0.0 && epsilon < 1.0))
        return;
    g_CompareEpsilon = epsilon == 0.0 ? SMALLEST_EPSILON : epsilon;
}

void F_Math_GetEpsilon(RValue& result, CInstance*, CInstance*, int, RValue*) { result = g_CompareEpsilon; }
