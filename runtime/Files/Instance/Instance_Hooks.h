#pragma once
// Hooks through which later engine parts join the instance lifecycle: the collision tree and the
// deferred lists of the step. Each is null until its part installs it; a null hook does nothing.

class CInstance;

struct InstanceHooks {
    // Collision tree and collision lists.
    void (*collisionAddInstance)(CInstance* instance) = nullptr;
    void (*collisionRemoveInstance)(CInstance* instance) = nullptr;
    void (*collisionMarkDirty)(CInstance* instance) = nullptr;
    // Rebuilds the tree; reset also empties it first.
    void (*collisionRebuildTree)(bool reset) = nullptr;
    void (*collisionDestroyTree)() = nullptr;
    // Collision pairs of the object lists.
    void (*createCollisionPairs)() = nullptr;
};

extern InstanceHooks g_InstanceHooks;
