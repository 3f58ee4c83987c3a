// Kind tests, is_nan and is_infinity, and the conversions to a given kind.

#include "Files/Function/Function_Type.h"

#include <cmath>

#include "Files/Code/Arguments.h"
#include "Files/Value/Error.h"
#include "Files/Value/Struct.h"

namespace {

// The whole kind word: values carrying container marks in the high bits are not plain kinds here.
bool KindWordIs(const RValue& value, uint32_t kind) { return value.kind == kind; }

void SetPointer(RValue& result, int64_t payload)
{
    result.FreeOwned();
    result.v64 = payload;
    result.flags = 0;
    result.kind = VALUE_PTR;
}

// Argument 0 read as a real with every error of the conversion suppressed and forgotten.
double QuietReal(RValue* args)
{
    const bool wasSuppressed = g_ErrorsSuppressed;
    const bool hadHappened = g_ErrorHappened;
    g_ErrorsSuppressed = true;
    const double real = WZGR(args, 0);
    g_ErrorsSuppressed = wasSuppressed;
    g_ErrorHappened = hadHappened;
    return real;
}

}  // namespace

// ---- Kind tests ----

void F_Type_IsBool(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = KindWordIs(args[0], VALUE_BOOL);
}
void F_Type_IsReal(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = KindWordIs(args[0], VALUE_REAL);
}
void F_Type_IsString(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = KindWordIs(args[0], VALUE_STRING);
}
void F_Type_IsArray(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = KindWordIs(args[0], VALUE_ARRAY);
}
void F_Type_IsUndefined(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = KindWordIs(args[0], VALUE_UNDEFINED);
}
void F_Type_IsInt32(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = KindWordIs(args[0], VALUE_INT32);
}
void F_Type_IsInt64(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = KindWordIs(args[0], VALUE_INT64);
}
void F_Type_IsPtr(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = KindWordIs(args[0], VALUE_PTR);
}

void F_Type_IsNumeric(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    switch (args[0].Kind()) {
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_BOOL:
    case VALUE_REF:
        result = true;
        return;
    default:
        result = false;
    }
}

// Method objects count as structs; instances do not.
void F_Type_IsStruct(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const RValue& value = args[0];
    result = value.Kind() == VALUE_OBJECT && value.pObj != nullptr && value.pObj->objectKind != OBJECT_KIND_INSTANCE;
}

void F_Type_IsCallable(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = RValue_IsMethodOrFunction(&args[0]);
}

void F_Type_IsMethod(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = args[0].Kind() == VALUE_OBJECT && JS_IsCallable(&args[0]);
}

void F_Type_IsNaN(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = std::isnan(QuietReal(args)); }

void F_Type_IsInfinity(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = std::isinf(QuietReal(args));
}

// Reads its text as the argument getters do (so a bad kind is reported) and does nothing else.
void F_Type_WzAsm(RValue&, CInstance*, CInstance*, int, RValue* args) { WZGS(args, 0); }

// ---- Conversions ----

void F_Type_Real(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = args[0].Kind() == VALUE_REAL ? args[0].val : args[0].ToReal();
}

void F_Type_Bool(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = args[0].ToBool(); }

void F_Type_Int64(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = args[0].ToInt64(); }

void F_Type_Ptr(RValue& result, CInstance*, CInstance*, int, RValue* args) { SetPointer(result, args[0].ToPtr()); }
