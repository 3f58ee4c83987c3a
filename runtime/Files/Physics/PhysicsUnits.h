#pragma once
// Scripts give pixels and degrees, the library takes metres and radians. Script angles that become body
// angles change sign; angles read back in degrees keep theirs.

#include <cmath>
#include <initializer_list>

constexpr float PHYSICS_PI = 3.1415927f;

inline float Physics_DegreesToRadians(float degrees) { return degrees * PHYSICS_PI / 180.0f; }
inline float Physics_RadiansToDegrees(float radians) { return radians * 180.0f / PHYSICS_PI; }

// True when every value is a finite number; else the runtime error "<what>: a value that is not a finite
// number is refused" (the library asserts on NaN and infinite input).
bool Physics_CheckFinite(const char* what, std::initializer_list<float> values);

// A failed condition of the library's kind, checked before the call that would fail it: the runtime
// error "%ls %s" with the condition and the (empty) context text. True when the condition holds.
bool Physics_AssertHook(bool condition, const wchar_t* text);
