#pragma once
// The classic one-call effects: twelve recipes of particle types that burst particles of a colour at
// a point (rain and snow across the room). They live in two persistent systems of their own, one
// drawn below everything and one above, and use 35 types made on the first effect. Speeds, size
// changes and lives are scaled by a speed factor so an effect lasts as long in real time in games that
// run faster than 30 steps per second. Main thread only.

#include <cstdint>

enum ClassicEffect : int32_t {
    CLASSIC_EXPLOSION = 0,
    CLASSIC_RING = 1,
    CLASSIC_ELLIPSE = 2,
    CLASSIC_FIREWORK = 3,
    CLASSIC_SMOKE = 4,
    CLASSIC_SMOKE_UP = 5,
    CLASSIC_STAR = 6,
    CLASSIC_SPARK = 7,
    CLASSIC_FLARE = 8,
    CLASSIC_CLOUD = 9,
    CLASSIC_RAIN = 10,
    CLASSIC_SNOW = 11,
};

// Size 0 small, 2 large, any other medium; a kind outside 0-11 makes nothing.
void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, int32_t colour);
// The two systems when missing and, once, the types.
void Effect_Init();
// Every effect particle goes (also at each room start).
void Effect_Clear();
float Effect_SpeedFactor();
// The systems of the effects below and above; -1 before the first effect.
int32_t Effect_System(bool below);
// Forgets the systems and the types (they were freed with every other system and type).
void Effect_Reset();
