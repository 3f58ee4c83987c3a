#pragma once
// The pool of temporary surfaces that filters draw through: surfaces of 8-bit RGBA kept by size. An
// acquire takes the first free entry of that size whose surface still exists, else makes a surface;
// a release marks the entry free at the current frame. An entry free for more than one step of the
// frame counter is freed with its surface by the sweep, so a filter that runs every frame at one size
// makes its surface once and a size no longer used costs nothing two frames later.
// Main thread only.

#include <cstdint>

struct TempSurfaceEntry {
    int32_t width = 0;
    int32_t height = 0;
    int32_t surface = -1;
    int32_t lastRelease = -1;  // frame counter of the last release, -1 never released
    bool inUse = false;
};

// The surface id, or -1 when no surface of that size can be made.
int TempSurface_Acquire(int width, int height);
// Entries of that surface in use become free; a surface not in use is left as it is.
void TempSurface_Release(int surface);
// Frees every entry that is free and idle for more than one step, or whose surface has gone.
void TempSurface_Sweep(int32_t frameCounter);
// Frees every entry's surface and empties the pool.
void TempSurface_FreeAll();
int TempSurface_Count();
const TempSurfaceEntry* TempSurface_Entry(int index);
// The frame counter the pool stamps releases with; +1 at the end of every effects step.
int32_t TempSurface_Frame();
void TempSurface_AdvanceFrame();
void TempSurface_ResetFrame();
