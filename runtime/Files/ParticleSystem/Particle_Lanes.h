#pragma once
// Four particles side by side, and the sine and cosine of float angles in radians without a call
// into the maths library: a step moves every particle along its direction and a draw turns every
// quad. The lanes are the compiler's vector extension (GCC and clang), so four particles take one
// instruction where one took it before; every operation is the one a particle's own arithmetic
// does, in the same order, so the results are bit for bit those of one particle at a time.
//
// The reduction and the polynomials run in double, so the float results are those of the library's
// sincosf but for a rare last bit. Angles too large for the double reduction (and NaN) go to the
// library.

#include <cmath>
#include <cstdint>

constexpr int PARTICLE_LANES = 4;
using ParticleFloats = float __attribute__((vector_size(16)));
using ParticleInts = int32_t __attribute__((vector_size(16)));

// a where the mask lane is set (all ones), else b.
inline ParticleFloats Particle_Select(ParticleInts mask, ParticleFloats a, ParticleFloats b)
{
    return reinterpret_cast<ParticleFloats>(
        (mask & reinterpret_cast<ParticleInts>(a)) | (~mask & reinterpret_cast<ParticleInts>(b)));
}

inline ParticleInts Particle_Select(ParticleInts mask, ParticleInts a, ParticleInts b)
{
    return (mask & a) | (~mask & b);
}

struct ParticleSinCos {
    ParticleFloats sine;
    ParticleFloats cosine;
};

inline ParticleSinCos Particle_SinCos(ParticleFloats radians)
{
    using Doubles = double __attribute__((vector_size(32)));
    // Lanes the library takes reduce 0 meanwhile, so that no conversion below leaves its range (the
    // quadrant count of the others fits an int32).
    const ParticleInts inRange = (radians < 1.0e6f) & (radians > -1.0e6f);
    const Doubles x = __builtin_convertvector(Particle_Select(inRange, radians, ParticleFloats{}), Doubles);
    // The nearest multiple of pi / 2 (adding 1.5 x 2^52 rounds to an integer), then the remainder in
    // [-pi / 4, pi / 4] by a two-part pi / 2 whose high part times the quadrant count is exact.
    constexpr double ROUNDER = 6755399441055744.0;
    const Doubles quadrants = (x * 0.63661977236758134308 + ROUNDER) - ROUNDER;
    const Doubles y = (x - quadrants * 1.57079632673412561417) - quadrants * 6.07710050650619224932e-11;
    const Doubles y2 = y * y;
    const Doubles s = y
        + y * y2 * (-1.0 / 6 + y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 * (1.0 / 362880 + y2 * (-1.0 / 39916800)))));
    const Doubles c = 1.0
        + y2
            * (-1.0 / 2
                + y2 * (1.0 / 24 + y2 * (-1.0 / 720 + y2 * (1.0 / 40320 + y2 * (-1.0 / 3628800 + y2 / 479001600)))));
    const ParticleFloats sineOfRest = __builtin_convertvector(s, ParticleFloats);
    const ParticleFloats cosineOfRest = __builtin_convertvector(c, ParticleFloats);
    // Quadrant q: sine is +s, +c, -s, -c and cosine +c, -s, -c, +s for q mod 4 = 0, 1, 2, 3.
    const ParticleInts quadrant = __builtin_convertvector(quadrants, ParticleInts);
    const ParticleInts odd = (quadrant & 1) != 0;
    const ParticleFloats one = {1, 1, 1, 1};
    ParticleSinCos result{
        Particle_Select((quadrant & 2) != 0, -one, one) * Particle_Select(odd, cosineOfRest, sineOfRest),
        Particle_Select(((quadrant + 1) & 2) != 0, -one, one) * Particle_Select(odd, sineOfRest, cosineOfRest)};
    for (int lane = 0; lane < PARTICLE_LANES; ++lane) {
        if (inRange[lane] == 0) {
            result.sine[lane] = std::sin(radians[lane]);
            result.cosine[lane] = std::cos(radians[lane]);
        }
    }
    return result;
}

struct SinCos {
    float sine;
    float cosine;
};

inline SinCos Particle_SinCos(float radians)
{
    const ParticleSinCos four = Particle_SinCos(ParticleFloats{radians, radians, radians, radians});
    return {four.sine[0], four.cosine[0]};
}
