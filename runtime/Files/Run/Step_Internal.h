#pragma once
// Pieces of the step shared by its files and the rollback hooks.

#include <cstdint>

#include "Files/Graphics_API/DebugOverlay.h"

// A debug-overlay timing marker held for a scope.
class TimingMarker {
public:
    TimingMarker(const char* name, uint32_t colour) { DebugOverlay_PushMarker(colour, name); }
    ~TimingMarker() { DebugOverlay_PopMarker(); }
    TimingMarker(const TimingMarker&) = delete;
    TimingMarker& operator=(const TimingMarker&) = delete;
};

void Step_CollectorTiming();
void Step_ReadInput();
// Draw and scroll sections of the step, with the step count.
void Step_DrawAndScroll();
// One incremental collection when no room change is pending.
void Step_Collect();
// Runs the rollback session's step callback when one is installed; true when it ran.
bool Step_RunCallback();
// The physics world's speed: the game clock's rate for current-generation data, else the room speed.
double Step_FramesPerSecond();
