#pragma once
// Services of the animation and motion subsystem that the frame calls: sequences, particle systems,
// the room's physics world, motion planning and the time-line table.

#include <cstdint>

#include "Files/Services/ServiceRecord.h"

struct CLayerParticleElement;
class CSkeletonInstance;

enum class MotionPlanner { Linear, Potential };

// What a test against an instance's skeleton found: its pose shows no bounding boxes (the sprite's own
// test stands), or the boxes' polygons are met or missed.
enum class SkeletonHit { NoBoxes, Hit, Miss };

struct AnimationServices : ServiceRecord {
    // ---- Sequences ----
    // The sequences' room event for an event pass.
    void (*sequenceRoomEvent)(int type, int subtype) = [](int, int) {};
    void (*updateSequences)() = [] {};
    // Delivers the messages the sprites' own sequences queued through the step, after the step events.
    void (*deliverSequenceMessages)() = [] {};

    // ---- Particles ----
    void (*updateParticleSystems)() = [] {};
    // Gives a particle-system element placed in a room its system, made from the element's asset.
    // Null: the element stays without a system.
    void (*buildParticleElement)(CLayerParticleElement* element) = [](CLayerParticleElement*) {};
    // A particle-system element was freed by the layers (its layer destroyed, say), not by its system:
    // the system gets a new one when the phase ends. Null: the system keeps the id of the freed element.
    void (*particleElementFreed)(int32_t system, int32_t elementId) = [](int32_t, int32_t) {};
    // Destroys a particle system whose destruction was deferred to the end of a phase.
    void (*destroyParticleSystem)(int32_t id) = [](int32_t) {};
    // One step of a sequence particle track's system; refire first bursts its burst emitters again.
    void (*stepSequenceParticles)(int32_t system, bool refire) = [](int32_t, bool) {};

    // ---- Physics ----
    // One step of the current room's physics world.
    void (*updatePhysicsWorld)(float speed, bool anyPath) = [](float, bool) {};
    // A phy_* built-in variable (by its registered name) of an instance that has a physics body: the
    // read into out (write false) or the write of value (write true); false after a runtime error.
    // Null: nothing read, nothing written.
    bool (*physicsVariable)(CInstance* instance, const char* name, int arrayIndex, RValue* value, bool write)
        = [](CInstance*, const char*, int, RValue*, bool) { return true; };

    // ---- Motion planning ----
    // Grids are named by id; an id that names no grid makes an operation do nothing and answer 0. Every
    // null service does nothing and answers 0.
    int32_t (*gridCreate)(
        int32_t left, int32_t top, int32_t columns, int32_t rows, int32_t cellWidth, int32_t cellHeight)
        = [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; };
    void (*gridDestroy)(int32_t grid) = [](int32_t) {};
    void (*gridClearAll)(int32_t grid) = [](int32_t) {};
    void (*gridDraw)(int32_t grid) = [](int32_t) {};
    // Forbids (forbid) or frees one cell, or the cells a room rectangle covers.
    void (*gridMarkCell)(int32_t grid, int32_t column, int32_t row, bool forbid)
        = [](int32_t, int32_t, int32_t, bool) {};
    void (*gridMarkRectangle)(int32_t grid, float x1, float y1, float x2, float y2, bool forbid)
        = [](int32_t, float, float, float, float, bool) {};
    int32_t (*gridGetCell)(int32_t grid, int32_t column, int32_t row) = [](int32_t, int32_t, int32_t) { return 0; };
    // Forbids the cells the instance covers (its mask's pixels with precise, else its box).
    void (*gridAddInstance)(int32_t grid, CInstance* instance, bool precise) = [](int32_t, CInstance*, bool) {};
    // Fills the path with a route through free cells; true when one was found.
    bool (*gridFindPath)(
        int32_t grid, int32_t path, float xStart, float yStart, float xGoal, float yGoal, bool diagonal)
        = [](int32_t, int32_t, float, float, float, float, bool) { return false; };
    void (*gridToDsGrid)(int32_t grid, int32_t dsGrid) = [](int32_t, int32_t) {};
    // The planners step the instance towards the goal, or fill a path with the route, avoiding the
    // instances of target (an object, an instance id, or -3 for every instance, when checkAll is false
    // only the solid ones); true when the goal is reached. The factor is the potential planner's.
    bool (*plannerStep)(
        MotionPlanner planner, CInstance* instance, float x, float y, float stepSize, int32_t target, bool checkAll)
        = [](MotionPlanner, CInstance*, float, float, float, int32_t, bool) { return false; };
    bool (*plannerPath)(MotionPlanner planner, CInstance* instance, int32_t path, float x, float y, float stepSize,
        float factor, int32_t target, bool checkAll)
        = [](MotionPlanner, CInstance*, int32_t, float, float, float, float, int32_t, bool) { return false; };
    void (*potentialSettings)(float maxTurn, float turnStep, float ahead, bool turnOnSpot)
        = [](float, float, float, bool) {};

    // ---- Skeletons ----
    // Frees an instance's skeleton state with the instance. Null: nothing is freed.
    void (*releaseSkeleton)(CSkeletonInstance* skeleton) = [](CSkeletonInstance*) {};
    // A copy of the instance's skeleton state for a copy of the instance. Null: none (a fresh state is
    // made when the copy is first drawn).
    CSkeletonInstance* (*copySkeleton)(CInstance* source) = [](CInstance*) -> CSkeletonInstance* { return nullptr; };
    // The box (left, top, right, bottom) of the bounding-box polygons of the instance's skeleton posed at
    // its image_index, position, scales and angle. False (and the null service) when the pose shows
    // none: the sprite's box stands.
    bool (*skeletonBoundingBox)(CInstance* instance, float box[4]) = [](CInstance*, float*) { return false; };
    // The precise tests against those polygons, in room coordinates. The null services find no boxes.
    SkeletonHit (*skeletonCollidePoint)(CInstance* instance, float x, float y)
        = [](CInstance*, float, float) { return SkeletonHit::NoBoxes; };
    SkeletonHit (*skeletonCollideRectangle)(CInstance* instance, float left, float top, float right, float bottom)
        = [](CInstance*, float, float, float, float) { return SkeletonHit::NoBoxes; };
    // The ellipse inscribed in the rectangle.
    SkeletonHit (*skeletonCollideEllipse)(CInstance* instance, float left, float top, float right, float bottom)
        = [](CInstance*, float, float, float, float) { return SkeletonHit::NoBoxes; };
    SkeletonHit (*skeletonCollideLine)(CInstance* instance, float x1, float y1, float x2, float y2)
        = [](CInstance*, float, float, float, float) { return SkeletonHit::NoBoxes; };
    // Against the other's skeleton (when it has no mask and its pose shows boxes), else its mask sprite.
    SkeletonHit (*skeletonCollideInstance)(CInstance* instance, CInstance* other)
        = [](CInstance*, CInstance*) { return SkeletonHit::NoBoxes; };

    // ---- Time lines ----
    // The time line's name, for error reports; null when there is none.
    const char* (*timelineName)(int32_t timeline) = [](int32_t) -> const char* { return nullptr; };
};

extern AnimationServices g_AnimationServices;
