#pragma once
// Services of the engine frame's own parts that are not built yet: the collision tree and the
// collision events, bounding boxes and the crash path. Once
// such a part is built in the core it is called directly and its entries leave the record.

#include <cstdint>
#include <cstdlib>

#include "Files/Services/ServiceRecord.h"

struct EngineFrameServices : ServiceRecord {
    // ---- Collision tree ----
    void (*collisionAddInstance)(CInstance* instance) = [](CInstance*) {};
    void (*collisionRemoveInstance)(CInstance* instance) = [](CInstance*) {};
    void (*collisionMarkDirty)(CInstance* instance) = [](CInstance*) {};
    // Rebuilds the tree; reset also empties it first.
    void (*collisionRebuildTree)(bool reset) = [](bool) {};
    void (*collisionDestroyTree)() = [] {};
    // Collision pairs of the per-event object lists.
    void (*createCollisionPairs)() = [] {};
    // The collision event pass of the step.
    void (*collisionEvents)() = [] {};

    // Whether the point (room coordinates) lies on the instance (null: never).
    bool (*collisionPoint)(CInstance* instance, float x, float y, bool precise)
        = [](CInstance*, float, float, bool) { return false; };

    // ---- Bounding boxes ----
    // Brings the bounding box up to date (the caller clears the dirty flag); null leaves it as it is.
    void (*computeBoundingBox)(CInstance* instance) = [](CInstance*) {};

    // ---- Crash path ----
    // Stops the program through its crash path; null aborts.
    void (*crash)() = [] { std::abort(); };
};

extern EngineFrameServices g_EngineFrameServices;
