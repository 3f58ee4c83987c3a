#pragma once
// Services of the animation and motion subsystem that the frame calls: sequences, particle systems,
// the room's physics world, the skeleton states and the time-line table.

#include <cstdint>

#include "Files/Services/ServiceRecord.h"

struct AnimationServices : ServiceRecord {
    // ---- Sequences ----
    // The sequences' room event for an event pass.
    void (*sequenceRoomEvent)(int type, int subtype) = [](int, int) {};
    void (*updateSequences)() = [] {};
    // Delivers the queued sequence messages and moments.
    void (*deliverSequenceMessages)() = [] {};

    // ---- Particles ----
    void (*updateParticleSystems)() = [] {};
    // Destroys a particle system whose destruction was deferred to the end of a phase.
    void (*destroyParticleSystem)(int32_t id) = [](int32_t) {};

    // ---- Physics ----
    // One step of the current room's physics world.
    void (*updatePhysicsWorld)(float speed, bool anyPath) = [](float, bool) {};
    // A phy_* built-in variable (by its registered name) of an instance that has a physics body: the
    // read into out (write false) or the write of value (write true); false after a runtime error.
    // Null: nothing read, nothing written.
    bool (*physicsVariable)(CInstance* instance, const char* name, int arrayIndex, RValue* value, bool write)
        = [](CInstance*, const char*, int, RValue*, bool) { return true; };

    // ---- Skeletons ----
    // The box (left, top, right, bottom) of the instance's skeleton state at its frame, position, scales
    // and angle; false when the skeleton gives none. Null: none.
    bool (*skeletonBoundingBox)(CInstance* instance, float box[4]) = [](CInstance*, float*) { return false; };

    // ---- Time lines ----
    // The time line's name, for error reports; null when there is none.
    const char* (*timelineName)(int32_t timeline) = [](int32_t) -> const char* { return nullptr; };
};

extern AnimationServices g_AnimationServices;
