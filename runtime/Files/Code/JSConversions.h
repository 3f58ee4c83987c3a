#pragma once
// ECMAScript-like conversions of values.

#include "Files/Code/Value.h"

// Status of a conversion or call.
enum JSStatus : int {
    JS_STATUS_DONE = 0,
    JS_STATUS_FAILED = 1,
    JS_STATUS_UNWINDING = 2,  // a script exception is unwinding the interpreter
};

// ToNumber: `out` becomes a real (an int64 where a text asks for one and wantInt64 is set).
int JS_ToNumber(RValue* out, const RValue* value, bool wantInt64);
