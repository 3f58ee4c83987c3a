#pragma once
// The gesture recogniser: the button-1 contacts of the ten pointer devices (0 the mouse, 1..9 touch
// pointers) become taps, double taps, drags, flicks, pinches and rotations, raised as gesture events
// (type 13; instance event = kind, global event = kind + 64) whose map event_data reads while the
// event runs. It runs once a frame inside the mouse pass, only for game data of the current
// generation and only when some object has a gesture event when it first runs. Distances are in
// inches (pixels over 96 per inch), times in microseconds of Timing_Time. Main thread only.

#include <cstdint>

enum GestureEventKind {
    GESTURE_TAP = 0,
    GESTURE_DOUBLE_TAP = 1,
    GESTURE_DRAG_START = 2,
    GESTURE_DRAGGING = 3,
    GESTURE_DRAG_END = 4,
    GESTURE_FLICK = 5,
    GESTURE_PINCH_START = 6,
    GESTURE_PINCH_IN = 7,
    GESTURE_PINCH_OUT = 8,
    GESTURE_PINCH_END = 9,
    GESTURE_ROTATE_START = 10,
    GESTURE_ROTATING = 11,
    GESTURE_ROTATE_END = 12,
};

struct GestureTuning {
    int64_t dragTime = 160000;
    float dragDistance = 0.1f;
    float flickSpeed = 2.0f;
    int64_t doubleTapTime = 100000;
    float doubleTapDistance = 0.1f;
    float pinchDistance = 0.1f;
    float pinchAngleTowards = 45.0f;
    float pinchAngleAway = 45.0f;
    float rotateAngle = 5.0f;
    int64_t rotateTime = 160000;
    bool tapCount = true;
};
GestureTuning& Gestures_Tuning();

// The per-frame step (from the mouse pass).
void Gestures_Update();
// Every tracker, gesture and pending event record destroyed; the next update decides again whether
// objects have gesture events (shutdown; tests).
void Gestures_Shutdown();
int Gestures_TrackerCount();

// The length in inches of (dx, dy) window pixels.
float Gesture_Distance(float dx, float dy);
// kind for instance events, kind + 64 for global ones; -1 outside 0..12.
int Gesture_EventNumber(int kind, bool global);

// Registers the 22 tuning built-ins (the interaction family, for current-generation game data).
void Gestures_InitFunctions();
