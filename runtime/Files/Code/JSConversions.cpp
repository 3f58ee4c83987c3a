#include "Files/Code/JSConversions.h"

#include <cmath>

int JS_ToNumber(RValue* out, const RValue* value, bool wantInt64)
{
    switch (value->Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        *out = value->val;
        return JS_STATUS_DONE;
    case VALUE_INT32:
    case VALUE_REF:
        *out = static_cast<double>(value->v32);
        return JS_STATUS_DONE;
    case VALUE_INT64:
        *out = static_cast<double>(value->v64);
        return JS_STATUS_DONE;
    case VALUE_NULL:
    case VALUE_UNDEFINED:
        *out = 0.0;
        return JS_STATUS_DONE;
    case VALUE_OBJECT:
        // No valueOf can be called before the script-call machinery exists: the number hint gives NaN.
        *out = std::nan("");
        return JS_STATUS_DONE;
    default:
        return JS_STATUS_FAILED;
    }
}
