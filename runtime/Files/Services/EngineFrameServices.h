#pragma once
// Services of the engine frame's own parts that lower layers call: the point test of an instance and
// the crash path. Once such a part is called directly its entries leave the record.

#include <cstdint>
#include <cstdlib>

#include "Files/Services/ServiceRecord.h"

struct EngineFrameServices : ServiceRecord {
    // ---- Collisions ----
    // Whether the point (room coordinates) lies on the instance (null: never).
    bool (*collisionPoint)(CInstance* instance, float x, float y, bool precise)
        = [](CInstance*, float, float, bool) { return false; };

    // ---- Crash path ----
    // Stops the program through its crash path; null aborts.
    void (*crash)() = [] { std::abort(); };
};

extern EngineFrameServices g_EngineFrameServices;
