#pragma once
// Services of other parts that the step and its event passes call: input, drawing, sprites and
// sequences, layers, particles, physics, paths, collisions, audio, video, networking, HTTP, time
// lines and time sources. Each part installs its entries when it starts; until then an entry is
// null and the step does without it: a null action does nothing, and a null query answers as its
// comment says.

#include <cstdint>

class CInstance;

// A sprite whose frames are driven by a sequence: the few things the image animation asks of it.
class SpriteSequence {
public:
    virtual ~SpriteSequence() = default;
    // Whether the sequence's last track is a sprite-frames track.
    virtual bool HasSpriteFramesTrack() const = 0;
    // The sprite frame shown at a head position.
    virtual float FrameAt(float head) const = 0;
    virtual int KeyCount() const = 0;
    virtual float KeyPosition(int key) const = 0;
    virtual float KeyLength(int key) const = 0;
    virtual float PlaybackSpeed() const = 0;
    // Speed in frames per game frame (else per second).
    virtual bool SpeedPerGameFrame() const = 0;
    // Applies the loop mode to the head, moving in the direction's sign; true when playback ended.
    virtual bool ApplyLoopMode(float* head, float direction) const = 0;
    // Whether message or moment tracks have keyframes.
    virtual bool HasMessageKeys() const = 0;
    // Queues the messages and moments between two heads for the instance's sequence element.
    virtual void QueueMessages(CInstance* instance, float from, float to) const = 0;
};

struct StepHooks {
    // ---- The frame ----
    void (*flushRenderState)() = nullptr;
    void (*applyQueuedGameLoad)() = nullptr;
    void (*inputUpdate)() = nullptr;
    void (*updatePauseEvent)() = nullptr;
    void (*advanceTextureLoading)() = nullptr;
    void (*drawRoom)() = nullptr;
    void (*updateVideo)() = nullptr;
    void (*releaseFinishedAudio)() = nullptr;
    // The debug overlay's timing markers around the frame's phases.
    void (*pushTimingMarker)(const char* name, uint32_t colour) = nullptr;
    void (*popTimingMarker)() = nullptr;

    // ---- Passes of other parts ----
    void (*networkingEvents)() = nullptr;
    void (*keyboardEvents)() = nullptr;
    void (*joystickEvents)() = nullptr;
    void (*mouseEvents)() = nullptr;
    void (*collisionEvents)() = nullptr;
    // Queued method calls and HTTP results of the asynchronous pass.
    void (*queuedMethodCalls)() = nullptr;
    void (*httpResults)() = nullptr;

    // ---- Layers, sequences, particles ----
    void (*advanceLayerTimings)() = nullptr;
    void (*stepLayerEffects)() = nullptr;
    void (*updateInstanceDepth)(CInstance* instance) = nullptr;
    void (*sequenceRoomEvent)(int type, int subtype) = nullptr;
    void (*updateSequences)() = nullptr;
    void (*deliverSequenceMessages)() = nullptr;
    void (*updateParticleSystems)() = nullptr;
    void (*destroyParticleSystem)(int32_t id) = nullptr;

    // ---- Motion ----
    void (*updatePhysicsWorld)(float speed, bool anyPath) = nullptr;
    void (*applyFrictionGravity)(CInstance* instance) = nullptr;
    // Advances the instance along its path; true when the path ended in this step. Null answers false.
    bool (*advancePath)(CInstance* instance) = nullptr;
    // Null moves the instance and marks its bounding box dirty.
    void (*setPosition)(CInstance* instance, float x, float y) = nullptr;

    // ---- Sprites and bounding boxes ----
    // Null answers false.
    bool (*spriteExists)(int32_t sprite) = nullptr;
    // Null answers 0.
    int (*spriteFrameCount)(int32_t sprite) = nullptr;
    // The sprite's playback speed and whether it counts frames per game frame. Null answers 1, per game frame.
    float (*spriteSpeed)(int32_t sprite, bool* perGameFrame) = nullptr;
    // The sequence driving the sprite's frames, or null (null hook: none).
    const SpriteSequence* (*spriteSequence)(int32_t sprite) = nullptr;
    // Brings the bounding box up to date (the dirty flag is cleared by the caller).
    void (*computeBoundingBox)(CInstance* instance) = nullptr;
    // The four corners (x, y pairs) of the camera region of a view of the current room, for game
    // data of the current generation; false when the view has no camera.
    bool (*viewCameraCorners)(int view, float corners[8]) = nullptr;

    // ---- Time lines and time sources ----
    // Moments of a time line in increasing time order; a count of 0 also means no such time line.
    int (*timelineMomentCount)(int32_t timeline) = nullptr;
    float (*timelineMomentTime)(int32_t timeline, int moment) = nullptr;
    void (*timelinePerformMoment)(CInstance* instance, int32_t timeline, int moment) = nullptr;
    // Advances game time by the step's microseconds, ticks the three roots and fires due callbacks.
    void (*timeSourcesUpdate)(int64_t stepMicroseconds) = nullptr;
};

extern StepHooks g_StepHooks;
