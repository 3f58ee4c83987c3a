/*
 * Turns a bad number or a failed condition into a runtime error and a false result, on which
 * callers can stop before the library asserts.
 */
#include "Files/Physics/PhysicsUnits.h"

#include "Files/Value/Error.h"

bool Physics_CheckFinite(const char* what, std::initializer_list<float> values)
{
    for (float value : values) {
        if (!std::isfinite(value)) {
            Error_Raise("%s: a value that is not a finite number is refused", what);
            return false;
        }
    }
    return true;
}

bool Physics_AssertHook(bool condition, const wchar_t* text)
{
    if (!condition)
        Error_Raise("%ls %s", text, "");
    return condition;
}
