#pragma once
// Movement commands that are not instance methods (the others: CInstance::Bounce, MoveContact,
// MoveOutside, MoveTowardsPoint and MoveSnap).

#include <cstdint>
#include <vector>

class CInstance;

// A free place at random, snapped to the grid (> 0); the instance stays after 100 occupied tries.
void Instance_MoveRandom(CInstance* self, float horizontal, float vertical);
// Across the room's edges, margin beyond them.
void Instance_MoveWrap(CInstance* self, bool horizontal, bool vertical, float margin);

struct MoveAndCollide {
    float dx = 0.0f;
    float dy = 0.0f;
    int32_t target = -3;
    int iterations = 4;
    float slideX = 0.0f;
    float slideY = 0.0f;
    // A limit of 0 or more clamps the axis around the start.
    float maxX = -1.0f;
    float maxY = -1.0f;
};
// Moves by (dx, dy) in steps, sliding along what it meets; met: every instance met, once, in order.
void Instance_MoveAndCollide(CInstance* self, const MoveAndCollide& move, std::vector<CInstance*>* met);
