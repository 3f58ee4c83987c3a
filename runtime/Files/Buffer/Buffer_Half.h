#pragma once
// IEEE 754 binary16 conversions of the f16 buffer type.

#include <cstdint>

// Rounds to the nearest half by the first dropped bit (ties away from zero); 65520 and above become
// infinity, magnitudes below 2^-14 become subnormals by truncation and below 2^-24 a signed zero.
uint16_t Half_FromFloat(float value);

// The exact widening: subnormals normalised, infinities and NaN kept.
float Half_ToFloat(uint16_t half);
