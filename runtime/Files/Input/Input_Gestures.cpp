/*
 * Recognises taps, double taps, drags, flicks, pinches and rotations from the pressed state and
 * position of the pointer devices, and raises the matching gesture events. Gestures_Update samples
 * each pressed device into a tracker, then steps every live gesture as a small state machine that
 * queues event records. The queued records are dispatched after that walk, finished gestures are
 * erased, and new ones are started for fingers and pairs that have none. Trackers, gestures and
 * queued records share s_state, while the thresholds live in s_tuning and outlast a shutdown.
 */
#include "Files/Input/Input_Gestures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Input/Input_Gui.h"
#include "Files/Input/Input_State.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Event.h"
#include "Files/Run/Run_Events.h"
#include "Files/Services/EngineFrameServices.h"
#include "Host/Timing.h"

namespace {

constexpr int EVENT_GESTURE_TYPE = 13;
// A global listener uses the same kind moved up by this much, so kind 3 is event 3 on an instance
// and 67 globally.
constexpr int GLOBAL_OFFSET = 64;
constexpr int KINDS = 13;
constexpr int DEVICES = 10;
// One slot always stays free to tell a full ring from an empty one, so a tracker remembers the
// last 63 samples. The rotation test looks back through them, so rotateTime has to fit in the time
// that 63 updates cover.
constexpr int RING = 64;
// Pixels per inch: this platform does not ask the screen.
constexpr float DPI = 96.0f;
constexpr float DEGREES = 57.295776f;
constexpr float RADIANS = 0.017453292f;
constexpr float PI = 3.14159265f;
// For a pinch with two moving fingers, their movements must point within this many degrees of
// exactly opposite ways.
constexpr float OPPOSITION_ANGLE = 45.0f;

GestureTuning s_tuning;

// One position of a finger at one update, in window pixels and, for the pinch and rotation tests,
// in inches.
struct Sample {
    int64_t time = 0;
    int32_t x = 0, y = 0;
    float xInches = 0.0f, yInches = 0.0f;
};

// One press of one device, from touching down to lifting. The touch number is new for every press,
// while the device number comes back, so a gesture that holds a touch cannot slip over to a later
// press of the same device.
struct Tracker {
    int device = 0;
    int touch = 0;
    // Kept outside the ring because the pinch test measures from here even after the ring has
    // dropped its oldest samples.
    Sample first;
    Sample ring[RING];
    int head = 0, tail = 0;
    // Set in the update that finds the finger up. The tracker stays for the rest of that update,
    // so that a two-finger gesture can still report its last position.
    bool released = false;

    void Add(int64_t now, int x, int y)
    {
        ring[head] = {now, x, y, static_cast<float>(x) / DPI, static_cast<float>(y) / DPI};
        head = (head + 1) % RING;
        // When the write position catches up with the oldest sample, that sample is dropped. After
        // 64 calls head is 0 and tail is 1, so Count gives (0 - 1 + 64) % 64 = 63.
        if (head == tail)
            tail = (tail + 1) % RING;
    }
    int Count() const { return (head - tail + RING) % RING; }
    // The k-th newest sample (0 the newest).
    const Sample& Back(int k) const { return ring[(head - 1 - k + 2 * RING) % RING]; }
};

enum class Kind { Unknown, Tap, DoubleTap, Drag, Pinch, Rotate };

struct Gesture {
    int id = 0;
    Kind kind = Kind::Unknown;
    std::vector<int32_t> targets;
    // 0 means not yet stepped and -1 means finished, to be erased at the end of the update. Values
    // above 0 are steps private to each kind.
    int state = 0;
    // Both are in microseconds. start is when the current wait or press began, and lastUpdate is
    // the time of the previous step.
    int64_t start = 0, lastUpdate = 0;
    // One finger.
    int device = -1;
    // The view the gesture was first found in, or -1 as long as there is none.
    int view = -1;
    int x = 0, y = 0, previousX = 0, previousY = 0, startX = 0, startY = 0, deltaX = 0, deltaY = 0;
    int tapCount = 0;
    // Two fingers.
    int touch1 = -1, touch2 = -1;
    float pivotX = 0.0f, pivotY = 0.0f;
    float startDistance = 0.0f, previousDistance = 0.0f;
    // The finger angle at the last step and the sum of all turns since the start, both in radians.
    float previousAngle = 0.0f, accumulated = 0.0f;

    bool TwoFingers() const { return kind == Kind::Pinch || kind == Kind::Rotate; }
    bool UsesDevice(int which) const;
    bool UsesTouch(int touch) const { return TwoFingers() && (touch1 == touch || touch2 == touch); }
};

// An event waiting for dispatch. It has its own copy of the targets, so later changes to the
// gesture do not reach it, and it owns the map until DropRecords.
struct EventRecord {
    int kind;
    int map;
    std::vector<int32_t> targets;
};

struct GestureState {
    // Unknown until AnyListener has counted once. The answer is then kept, which spares counting
    // every list on every update.
    enum class Listeners { Unknown, None, Some } listeners = Listeners::Unknown;
    std::vector<Tracker> trackers;
    // Held by pointer because a step may append to this vector while it works on a reference to
    // its own gesture. Growing the vector moves the pointers and leaves the gestures where they
    // are.
    std::vector<std::unique_ptr<Gesture>> gestures;
    std::vector<EventRecord> records;
    int nextTouch = 0;
    int nextGesture = 0;
    int64_t now = 0;
};

GestureState s_state;

// The pointer is good only until the trackers change. Null means that the finger's tracker has
// been erased.
const Tracker* FindTracker(int touch)
{
    for (const Tracker& tracker : s_state.trackers)
        if (tracker.touch == touch)
            return &tracker;
    return nullptr;
}

// A two-finger gesture knows only touches, so the device is looked up through the trackers.
bool Gesture::UsesDevice(int which) const
{
    if (!TwoFingers())
        return device == which;
    const Tracker* first = FindTracker(touch1);
    const Tracker* second = FindTracker(touch2);
    return (first != nullptr && first->device == which) || (second != nullptr && second->device == which);
}

bool Down(int device) { return IO_MouseButtonDown(1, device); }

// Any instance or global gesture event counts, whatever its kind. The count is made again only
// after Gestures_Shutdown has reset the state.
bool AnyListener()
{
    if (s_state.listeners == GestureState::Listeners::Unknown) {
        int count = 0;
        for (int kind = 0; kind < KINDS; ++kind)
            count += ObjectLists_Count(EVENT_GESTURE_TYPE, kind)
                + ObjectLists_Count(EVENT_GESTURE_TYPE, kind + GLOBAL_OFFSET);
        s_state.listeners = count > 0 ? GestureState::Listeners::Some : GestureState::Listeners::None;
    }
    return s_state.listeners == GestureState::Listeners::Some;
}

// The new gesture goes to the end of the list. When it is appended during the walk in
// Gestures_Update, it takes its first step in the same update. Previous and current position start
// equal, so a difference taken before any movement is 0.
Gesture& Append(Kind kind, int device, int x, int y, int startX, int startY)
{
    auto gesture = std::make_unique<Gesture>();
    gesture->id = s_state.nextGesture++;
    gesture->kind = kind;
    gesture->device = device;
    gesture->start = gesture->lastUpdate = s_state.now;
    gesture->x = gesture->previousX = x;
    gesture->y = gesture->previousY = y;
    gesture->startX = startX;
    gesture->startY = startY;
    s_state.gestures.push_back(std::move(gesture));
    return *s_state.gestures.back();
}

// ---- Coordinates ----

struct Point {
    float x, y;
};

// With a known view the position is mapped through that view alone, so a finger that slides out of
// it keeps the same coordinate system.
Point RoomOf(const Gesture& gesture, float x, float y)
{
    int rx = 0;
    int ry = 0;
    if (gesture.view >= 0)
        View_WindowToRoom(gesture.view, static_cast<int>(x), static_cast<int>(y), rx, ry);
    else
        Views_WindowToRoom(static_cast<int>(x), static_cast<int>(y), rx, ry);
    return {static_cast<float>(rx), static_cast<float>(ry)};
}

Point GuiOf(float x, float y)
{
    Point gui{};
    IO_WindowToGui(x, y, &gui.x, &gui.y);
    return gui;
}

// ---- Targets ----

void Collect(std::vector<int32_t>& targets, int number, float x, float y, bool fresh)
{
    // With fresh unset the new hits join the earlier ones, which lets one gesture gather targets
    // for several event numbers.
    if (fresh)
        targets.clear();
    int rx = 0;
    int ry = 0;
    Views_WindowToRoom(static_cast<int>(x), static_cast<int>(y), rx, ry);
    Event_PassForObjects(EVENT_GESTURE_TYPE, number, [&](CInstance* instance) {
        // An instance has to lie under the room position. Global listeners are not collected here,
        // since Dispatch reaches them without a position.
        if (!g_EngineFrameServices.collisionPoint(instance, static_cast<float>(rx), static_cast<float>(ry), true))
            return;
        // An instance that has several of the gesture's events is met once for each number, but
        // may be listed only once or it would get an event twice.
        if (std::find(targets.begin(), targets.end(), instance->id) == targets.end())
            targets.push_back(instance->id);
    });
}

// ---- Event maps ----

int OneFingerMap(const Gesture& gesture, int x, int y, int otherX, int otherY, const char* extraKey, double extra)
{
    const Point room = RoomOf(gesture, static_cast<float>(x), static_cast<float>(y));
    const Point otherRoom = RoomOf(gesture, static_cast<float>(otherX), static_cast<float>(otherY));
    const Point gui = GuiOf(static_cast<float>(x), static_cast<float>(y));
    const Point otherGui = GuiOf(static_cast<float>(otherX), static_cast<float>(otherY));
    const Point startGui = GuiOf(static_cast<float>(gesture.startX), static_cast<float>(gesture.startY));
    const Point startRoom = RoomOf(gesture, static_cast<float>(gesture.startX), static_cast<float>(gesture.startY));
    // All positions come in as window pixels and are given in room, raw and GUI form. The optional
    // pair has to stay last, because the count below leaves it out by stopping at 20.
    const DsMapPair pairs[] = {
        {"gesture", static_cast<double>(gesture.id), nullptr},
        {"touch", static_cast<double>(gesture.device), nullptr},
        {"posX", room.x, nullptr},
        {"posY", room.y, nullptr},
        {"rawposX", static_cast<double>(x), nullptr},
        {"rawposY", static_cast<double>(y), nullptr},
        {"guiposX", gui.x, nullptr},
        {"guiposY", gui.y, nullptr},
        {"diffX", room.x - otherRoom.x, nullptr},
        {"diffY", room.y - otherRoom.y, nullptr},
        {"rawdiffX", static_cast<double>(x - otherX), nullptr},
        {"rawdiffY", static_cast<double>(y - otherY), nullptr},
        {"guidiffX", gui.x - otherGui.x, nullptr},
        {"guidiffY", gui.y - otherGui.y, nullptr},
        {"rawstartposX", static_cast<double>(gesture.startX), nullptr},
        {"rawstartposY", static_cast<double>(gesture.startY), nullptr},
        {"guistartposX", startGui.x, nullptr},
        {"guistartposY", startGui.y, nullptr},
        {"viewstartposX", startRoom.x, nullptr},
        {"viewstartposY", startRoom.y, nullptr},
        {extraKey != nullptr ? extraKey : "", extra, nullptr},
    };
    return DsMap_CreateWithPairs(extraKey != nullptr ? 21 : 20, pairs);
}

// The keys that name a pinch's or a rotation's pivot and values.
struct TwoFingerKeys {
    const char* pivot[6];  // room x and y, raw x and y, GUI x and y
    const char* relative;
    const char* absolute;
};
constexpr TwoFingerKeys PINCH_KEYS
    = {{"midpointX", "midpointY", "rawmidpointX", "rawmidpointY", "guimidpointX", "guimidpointY"}, "relativescale",
        "absolutescale"};
constexpr TwoFingerKeys ROTATE_KEYS
    = {{"pivotX", "pivotY", "rawpivotX", "rawpivotY", "guipivotX", "guipivotY"}, "relativeangle", "absoluteangle"};

// The map of a two-finger gesture: both fingers, then the pivot (midpoint) and two values.
int TwoFingerMap(const Gesture& gesture, const Sample& first, const Sample& second, const TwoFingerKeys& keys,
    double relative, double absolute)
{
    const Point room1 = RoomOf(gesture, static_cast<float>(first.x), static_cast<float>(first.y));
    const Point room2 = RoomOf(gesture, static_cast<float>(second.x), static_cast<float>(second.y));
    const Point gui1 = GuiOf(static_cast<float>(first.x), static_cast<float>(first.y));
    const Point gui2 = GuiOf(static_cast<float>(second.x), static_cast<float>(second.y));
    // The pivot was fixed when the gesture started, so it stays put in raw coordinates however the
    // fingers move afterwards.
    const Point pivotRoom = RoomOf(gesture, gesture.pivotX, gesture.pivotY);
    const Point pivotGui = GuiOf(gesture.pivotX, gesture.pivotY);
    // Scripts are given device numbers, not touch numbers. A finger whose tracker has gone is
    // reported as -1.
    const Tracker* tracker1 = FindTracker(gesture.touch1);
    const Tracker* tracker2 = FindTracker(gesture.touch2);
    const DsMapPair pairs[] = {
        {"gesture", static_cast<double>(gesture.id), nullptr},
        {"touch1", static_cast<double>(tracker1 != nullptr ? tracker1->device : -1), nullptr},
        {"touch2", static_cast<double>(tracker2 != nullptr ? tracker2->device : -1), nullptr},
        {"posX1", room1.x, nullptr},
        {"posY1", room1.y, nullptr},
        {"rawposX1", static_cast<double>(first.x), nullptr},
        {"rawposY1", static_cast<double>(first.y), nullptr},
        {"guiposX1", gui1.x, nullptr},
        {"guiposY1", gui1.y, nullptr},
        {"posX2", room2.x, nullptr},
        {"posY2", room2.y, nullptr},
        {"rawposX2", static_cast<double>(second.x), nullptr},
        {"rawposY2", static_cast<double>(second.y), nullptr},
        {"guiposX2", gui2.x, nullptr},
        {"guiposY2", gui2.y, nullptr},
        {keys.pivot[0], pivotRoom.x, nullptr},
        {keys.pivot[1], pivotRoom.y, nullptr},
        {keys.pivot[2], gesture.pivotX, nullptr},
        {keys.pivot[3], gesture.pivotY, nullptr},
        {keys.pivot[4], pivotGui.x, nullptr},
        {keys.pivot[5], pivotGui.y, nullptr},
        {keys.relative, relative, nullptr},
        {keys.absolute, absolute, nullptr},
    };
    return DsMap_CreateWithPairs(23, pairs);
}

// Whether anything would receive the event: a global listener, or a target with the instance event.
bool Heard(int kind, const std::vector<int32_t>& targets)
{
    if (ObjectLists_Count(EVENT_GESTURE_TYPE, kind + GLOBAL_OFFSET) > 0)
        return true;
    return std::any_of(targets.begin(), targets.end(), [kind](int32_t id) {
        // Targets are kept as ids and looked up again here, because an instance may have gone
        // since they were collected.
        const CInstance* instance = id >= 0 ? Instance_FindById(id) : nullptr;
        return instance != nullptr && instance->object != nullptr
            && instance->object->HasEvent(EVENT_GESTURE_TYPE, kind);
    });
}

// A record of the event with its map; the map is made only when something would read it.
template <typename MakeMap>
void Record(int kind, const std::vector<int32_t>& targets, MakeMap&& makeMap)
{
    // makeMap is called before this function returns, so the callers' lambdas may capture locals
    // by reference.
    if (Heard(kind, targets))
        s_state.records.push_back({kind, makeMap(), targets});
}

// ---- One-finger gestures ----

void TrackMotion(Gesture& gesture)
{
    // With the finger up, position, previous position and delta keep the values of the last
    // pressed update. The flick test depends on that to measure the final movement.
    if (!Down(gesture.device))
        return;
    gesture.previousX = gesture.x;
    gesture.previousY = gesture.y;
    gesture.x = IO_DeviceMouseX(gesture.device);
    gesture.y = IO_DeviceMouseY(gesture.device);
    gesture.deltaX = gesture.x - gesture.previousX;
    gesture.deltaY = gesture.y - gesture.previousY;
    // The first view found is kept for the rest of the gesture.
    if (gesture.view == -1)
        gesture.view = Views_FindAtWindowPos(gesture.x, gesture.y);
}

// A drag begins when the finger has been down longer than dragTime or has moved further than
// dragDistance. The deltas cover the latest update only, not the whole way from the start.
bool DragStarts(const Gesture& gesture)
{
    return s_state.now - gesture.start > s_tuning.dragTime
        || Gesture_Distance(static_cast<float>(gesture.deltaX), static_cast<float>(gesture.deltaY))
        > s_tuning.dragDistance;
}

// Targets are collected anew at the tap's position, since a gesture may emit several taps.
void EmitTap(Gesture& gesture, int x, int y, int count)
{
    Collect(gesture.targets, GESTURE_TAP, static_cast<float>(x), static_cast<float>(y), true);
    Record(GESTURE_TAP, gesture.targets,
        [&] { return OneFingerMap(gesture, x, y, gesture.previousX, gesture.previousY, "tapcount", count); });
}

// Decides what a fresh press becomes: still down and past a drag limit makes a drag, lifted before
// that makes a tap. This gesture then ends and its successor takes over in the same walk.
void UpdateUnknown(Gesture& gesture)
{
    TrackMotion(gesture);
    const int device = gesture.device;
    const int startX = gesture.startX, startY = gesture.startY, x = gesture.x, y = gesture.y;
    if (Down(device)) {
        if (!DragStarts(gesture))
            return;
        gesture.state = -1;
        // The drag begins at the place of the press, not at the present position, so its start
        // event reports where the finger went down.
        Append(Kind::Drag, device, startX, startY, startX, startY);
    } else {
        gesture.state = -1;
        Append(Kind::Tap, device, x, y, startX, startY);
    }
}

bool NearStart(const Gesture& gesture)
{
    return Gesture_Distance(
               static_cast<float>(gesture.x - gesture.startX), static_cast<float>(gesture.y - gesture.startY))
        < s_tuning.doubleTapDistance;
}

// A tap gesture begins when the finger lifts. Without tap counting it holds the tap event back
// until a double tap is ruled out, and with counting it sends each tap at once with a running
// number.
void UpdateTap(Gesture& gesture)
{
    TrackMotion(gesture);
    const bool down = Down(gesture.device);
    const bool inTime = s_state.now - gesture.start <= s_tuning.doubleTapTime;
    if (!s_tuning.tapCount) {
        // No second press came in time, so it was a single tap and the event held back goes out
        // now.
        if (!inTime) {
            EmitTap(gesture, gesture.x, gesture.y, 1);
            gesture.state = -1;
        } else if (down) {
            // A second press near the first becomes a double tap, and no tap event is sent yet.
            // One further away settles the first tap, and the finger still held gets a new gesture
            // at the end of Gestures_Update.
            if (NearStart(gesture))
                Append(Kind::DoubleTap, gesture.device, gesture.x, gesture.y, gesture.x, gesture.y);
            else
                EmitTap(gesture, gesture.x, gesture.y, 1);
            gesture.state = -1;
        }
        return;
    }
    switch (gesture.state) {
    case 0:
        gesture.tapCount = 1;
        EmitTap(gesture, gesture.x, gesture.y, 1);
        // The wait for the next press counts from here, and in the next step from that press.
        gesture.start = s_state.now;
        gesture.state = 1;
        break;
    case 1:
        if (inTime && !down)
            return;
        if (inTime && NearStart(gesture)) {
            gesture.state = 2;
            gesture.start = s_state.now;
            // Only the second press starts a double tap, so three quick taps give tap counts 1, 2
            // and 3 but a single double tap.
            if (gesture.tapCount == 1) {
                const int device = gesture.device, x = gesture.x, y = gesture.y;
                Append(Kind::DoubleTap, device, x, y, x, y);
            }
        } else {
            gesture.state = -1;
        }
        break;
    default:
        if (down) {
            // The press turned into a drag, so the series ends without counting it.
            if (DragStarts(gesture)) {
                gesture.state = -1;
                const int device = gesture.device, x = gesture.startX, y = gesture.startY;
                Append(Kind::Drag, device, x, y, x, y);
            }
            return;
        }
        ++gesture.tapCount;
        EmitTap(gesture, gesture.x, gesture.y, gesture.tapCount);
        gesture.start = s_state.now;
        gesture.state = 1;
        break;
    }
}

// Follows the second press of a double tap. Lifting it before a drag limit is passed completes the
// double tap.
void UpdateDoubleTap(Gesture& gesture)
{
    TrackMotion(gesture);
    if (Down(gesture.device)) {
        if (!DragStarts(gesture))
            return;
        gesture.state = -1;
        // Without tap counting the first tap has not been reported yet, so it is sent here before
        // the drag takes over. With counting, the tap gesture running alongside has sent it and
        // starts the drag itself, so doing it here too would make two drags.
        if (!s_tuning.tapCount) {
            Collect(gesture.targets, GESTURE_TAP, static_cast<float>(gesture.startX),
                static_cast<float>(gesture.startY), true);
            Record(GESTURE_TAP, gesture.targets, [&] {
                return OneFingerMap(
                    gesture, gesture.startX, gesture.startY, gesture.previousX, gesture.previousY, "tapcount", 1);
            });
            const int device = gesture.device, x = gesture.startX, y = gesture.startY;
            Append(Kind::Drag, device, x, y, x, y);
        }
        return;
    }
    Collect(gesture.targets, GESTURE_DOUBLE_TAP, static_cast<float>(gesture.x), static_cast<float>(gesture.y), true);
    Record(GESTURE_DOUBLE_TAP, gesture.targets, [&] {
        return OneFingerMap(gesture, gesture.x, gesture.y, gesture.previousX, gesture.previousY, nullptr, 0.0);
    });
    gesture.state = -1;
}

void UpdateDrag(Gesture& gesture)
{
    TrackMotion(gesture);
    // The first step only announces the drag. Movement and release are looked at from the next
    // update on.
    if (gesture.state == 0) {
        const float x = static_cast<float>(gesture.startX), y = static_cast<float>(gesture.startY);
        Collect(gesture.targets, GESTURE_DRAG_START, x, y, true);
        // Targets for the later events are fixed now, at the start position, so an instance goes
        // on receiving the drag after the finger has left it.
        for (int number : {GESTURE_DRAGGING, GESTURE_DRAG_END, GESTURE_FLICK})
            Collect(gesture.targets, number, x, y, false);
        Record(GESTURE_DRAG_START, gesture.targets, [&] {
            return OneFingerMap(gesture, gesture.startX, gesture.startY, gesture.startX, gesture.startY, nullptr, 0.0);
        });
        gesture.state = 1;
        return;
    }
    if (Down(gesture.device)) {
        if (gesture.x != gesture.previousX || gesture.y != gesture.previousY)
            Record(GESTURE_DRAGGING, gesture.targets, [&] {
                return OneFingerMap(gesture, gesture.x, gesture.y, gesture.previousX, gesture.previousY, nullptr, 0.0);
            });
        return;
    }
    // lastUpdate still holds the previous step's time, because Gestures_Update sets it after the
    // step.
    const double seconds = static_cast<double>(s_state.now - gesture.lastUpdate) / 1000000.0;
    const double vx = seconds != 0.0 ? (gesture.x - gesture.previousX) / seconds : 0.0;
    const double vy = seconds != 0.0 ? (gesture.y - gesture.previousY) / seconds : 0.0;
    // The speed is in inches per second. A last movement of 48 pixels over 0.01 seconds is 4800
    // pixels, or 50 inches, per second.
    const bool flick = Gesture_Distance(static_cast<float>(vx), static_cast<float>(vy)) > s_tuning.flickSpeed;
    Record(GESTURE_DRAG_END, gesture.targets, [&] {
        return OneFingerMap(
            gesture, gesture.x, gesture.y, gesture.previousX, gesture.previousY, "isflick", flick ? 1 : 0);
    });
    if (flick) {
        // Instances under the point of release join those collected at the start, so the flick can
        // reach both.
        Collect(gesture.targets, GESTURE_FLICK, static_cast<float>(gesture.x), static_cast<float>(gesture.y), false);
        Record(GESTURE_FLICK, gesture.targets, [&] {
            return OneFingerMap(gesture, gesture.x, gesture.y, gesture.previousX, gesture.previousY, nullptr, 0.0);
        });
    }
    gesture.state = -1;
}

// ---- Two-finger gestures ----

// The fingers' trackers; false when the gesture has ended (a tracker gone or released).
bool Fingers(const Gesture& gesture, const Tracker** first, const Tracker** second)
{
    *first = FindTracker(gesture.touch1);
    *second = FindTracker(gesture.touch2);
    return *first != nullptr && *second != nullptr && !(*first)->released && !(*second)->released;
}

// Compares the two newest samples, so a tracker with a single sample has not moved.
bool Moved(const Tracker& tracker)
{
    if (tracker.Count() < 2)
        return false;
    return tracker.Back(0).x != tracker.Back(1).x || tracker.Back(0).y != tracker.Back(1).y;
}

float FingerDistance(const Sample& first, const Sample& second)
{
    return Gesture_Distance(static_cast<float>(second.x - first.x), static_cast<float>(second.y - first.y));
}

// The angle of the vector from the first finger to the second (inches), 0..2 pi; false for no length.
bool FingerAngle(const Sample& first, const Sample& second, float* angle)
{
    const float vx = second.xInches - first.xInches;
    const float vy = second.yInches - first.yInches;
    const float length = std::sqrt(vx * vx + vy * vy);
    if (!(length > 0.0f))
        return false;
    *angle = std::acos(std::clamp(vy / length, -1.0f, 1.0f));
    // acos covers only half a turn, and the sign of vx picks the half. Straight down is 0, right
    // is pi / 2, and left is 2 pi - pi / 2 = 3 pi / 2. Turning counterclockwise on the screen
    // makes the angle grow.
    if (vx / length < 0.0f)
        *angle = 2.0f * PI - *angle;
    return true;
}

// Takes the short way round when the angle passes 0. From 6.2 to 0.1 the plain difference is -6.1,
// which becomes about 0.18. One step is enough because both angles lie within 0..2 pi.
float Wrapped(float delta)
{
    if (delta > PI)
        delta -= 2.0f * PI;
    else if (delta < -PI)
        delta += 2.0f * PI;
    return delta;
}

// Sets the pivot halfway between the fingers and collects targets there for the first count event
// numbers. Only the first call clears the list.
void StartTwoFinger(Gesture& gesture, const Sample& first, const Sample& second, const int (&numbers)[4], int count)
{
    gesture.pivotX = (static_cast<float>(first.x) + static_cast<float>(second.x)) * 0.5f;
    gesture.pivotY = (static_cast<float>(first.y) + static_cast<float>(second.y)) * 0.5f;
    Collect(gesture.targets, numbers[0], gesture.pivotX, gesture.pivotY, true);
    for (int index = 1; index < count; ++index)
        Collect(gesture.targets, numbers[index], gesture.pivotX, gesture.pivotY, false);
    gesture.view = Views_FindAtWindowPos(static_cast<int>(gesture.pivotX), static_cast<int>(gesture.pivotY));
}

void UpdatePinch(Gesture& gesture)
{
    const Tracker* first = nullptr;
    const Tracker* second = nullptr;
    // Only a true result allows the pointers to be dereferenced without a check, which is why the
    // steps below return first when it is false.
    const bool live = Fingers(gesture, &first, &second);
    const Sample a = first != nullptr ? first->Back(0) : Sample{};
    const Sample b = second != nullptr ? second->Back(0) : Sample{};
    if (gesture.state == 0) {
        StartTwoFinger(gesture, a, b, {GESTURE_PINCH_IN, GESTURE_PINCH_OUT, GESTURE_PINCH_START, GESTURE_PINCH_END}, 4);
        // Both distances are taken at the start, so the first scale is measured against this
        // update.
        gesture.startDistance = gesture.previousDistance = FingerDistance(a, b);
        Record(GESTURE_PINCH_START, gesture.targets, [&] { return TwoFingerMap(gesture, a, b, PINCH_KEYS, 1.0, 1.0); });
        gesture.state = 1;
        return;
    }
    if (!live) {
        // The lifted finger's tracker is normally still there in this update, so the end event
        // carries its last sample.
        Record(GESTURE_PINCH_END, gesture.targets, [&] { return TwoFingerMap(gesture, a, b, PINCH_KEYS, 1.0, 1.0); });
        gesture.state = -1;
        return;
    }
    // Nothing to report while both fingers rest, and the division below needs a previous distance
    // above zero.
    if ((!Moved(*first) && !Moved(*second)) || !(gesture.previousDistance > 0.0f))
        return;
    const float distance = FingerDistance(a, b);
    const float relative = distance / gesture.previousDistance;
    // Relative compares with the last step and absolute with the start. With a start of 2 inches,
    // a previous distance of 2.5 and now 3, they are 1.2 and 1.5.
    const float absolute = gesture.startDistance > 0.0f ? distance / gesture.startDistance : 1.0f;
    gesture.previousDistance = distance;
    // Fingers that move together keep their distance, which is neither a pinch in nor a pinch out.
    if (relative == 1.0f)
        return;
    Record(relative > 1.0f ? GESTURE_PINCH_OUT : GESTURE_PINCH_IN, gesture.targets,
        [&] { return TwoFingerMap(gesture, a, b, PINCH_KEYS, relative, absolute); });
}

void UpdateRotate(Gesture& gesture)
{
    const Tracker* first = nullptr;
    const Tracker* second = nullptr;
    const bool live = Fingers(gesture, &first, &second);
    const Sample a = first != nullptr ? first->Back(0) : Sample{};
    const Sample b = second != nullptr ? second->Back(0) : Sample{};
    if (gesture.state == 0) {
        // The fourth number only fills the array. The count of 3 leaves it unread.
        StartTwoFinger(gesture, a, b, {GESTURE_ROTATING, GESTURE_ROTATE_START, GESTURE_ROTATE_END, 0}, 3);
        FingerAngle(a, b, &gesture.previousAngle);
        Record(
            GESTURE_ROTATE_START, gesture.targets, [&] { return TwoFingerMap(gesture, a, b, ROTATE_KEYS, 0.0, 0.0); });
        gesture.state = 1;
        return;
    }
    if (!live) {
        // The end event has no turn of its own, so relative is 0 and absolute gives the whole
        // rotation.
        Record(GESTURE_ROTATE_END, gesture.targets,
            [&] { return TwoFingerMap(gesture, a, b, ROTATE_KEYS, 0.0, gesture.accumulated * DEGREES); });
        gesture.state = -1;
        return;
    }
    float angle = 0.0f;
    // Fingers on the same spot have no direction, so the last angle is kept until they part again.
    if (!FingerAngle(a, b, &angle) || angle == gesture.previousAngle)
        return;
    const float delta = Wrapped(angle - gesture.previousAngle);
    // Summing the wrapped steps lets the total go past a full turn: two turns one way give 720
    // degrees, not 0.
    gesture.accumulated += delta;
    gesture.previousAngle = angle;
    Record(GESTURE_ROTATING, gesture.targets,
        [&] { return TwoFingerMap(gesture, a, b, ROTATE_KEYS, delta * DEGREES, gesture.accumulated * DEGREES); });
}

void UpdateGesture(Gesture& gesture)
{
    switch (gesture.kind) {
    case Kind::Unknown:
        UpdateUnknown(gesture);
        break;
    case Kind::Tap:
        UpdateTap(gesture);
        break;
    case Kind::DoubleTap:
        UpdateDoubleTap(gesture);
        break;
    case Kind::Drag:
        UpdateDrag(gesture);
        break;
    case Kind::Pinch:
        UpdatePinch(gesture);
        break;
    case Kind::Rotate:
        UpdateRotate(gesture);
        break;
    }
}

// ---- Trackers and detection ----

void UpdateTrackers()
{
    // Trackers marked in the previous update go first, and those lifted now are marked afterwards.
    // This order keeps a released tracker around for exactly the one walk that has to see it.
    std::erase_if(s_state.trackers, [](const Tracker& tracker) { return tracker.released; });
    for (Tracker& tracker : s_state.trackers) {
        if (Down(tracker.device))
            tracker.Add(s_state.now, IO_DeviceMouseX(tracker.device), IO_DeviceMouseY(tracker.device));
        else
            tracker.released = true;
    }
    for (int device = 0; device < DEVICES; ++device) {
        if (!Down(device))
            continue;
        auto tracked = [device](const Tracker& tracker) { return tracker.device == device; };
        if (std::any_of(s_state.trackers.begin(), s_state.trackers.end(), tracked))
            continue;
        Tracker tracker;
        tracker.device = device;
        tracker.touch = s_state.nextTouch++;
        tracker.Add(s_state.now, IO_DeviceMouseX(device), IO_DeviceMouseY(device));
        // The first sample is copied once the ring holds it, so that its inches are already worked
        // out.
        tracker.first = tracker.Back(0);
        s_state.trackers.push_back(tracker);
    }
}

// Whether a pair of fingers is taken: a gesture of the kind uses both, or a two-finger one uses one.
bool PairTaken(Kind kind, int touch1, int touch2)
{
    for (const auto& gesture : s_state.gestures) {
        if (!gesture->TwoFingers())
            continue;
        const bool one = gesture->UsesTouch(touch1);
        const bool two = gesture->UsesTouch(touch2);
        // The same two fingers may pinch and rotate at once, but neither may belong to another
        // pair. If touches 5 and 6 pinch, then 5 and 6 may still start a rotation, while 5 and 7
        // may start nothing.
        if ((one && two && gesture->kind == kind) || one != two)
            return true;
    }
    return false;
}

void AppendTwoFinger(Kind kind, const Tracker& first, const Tracker& second)
{
    // A two-finger gesture has no single device or position. Its pivot and view are set on its
    // first step, in the next update.
    Gesture& gesture = Append(kind, -1, 0, 0, 0, 0);
    gesture.touch1 = first.touch;
    gesture.touch2 = second.touch;
}

// Looks at how far and which way each finger has moved since it touched down. At least one must
// have passed pinchDistance, and the movement must run along the line between the fingers.
bool PinchStarts(const Tracker& first, const Tracker& second)
{
    const Sample& a = first.Back(0);
    const Sample& b = second.Back(0);
    const float d1x = a.xInches - first.first.xInches, d1y = a.yInches - first.first.yInches;
    const float d2x = b.xInches - second.first.xInches, d2y = b.yInches - second.first.yInches;
    const float length1 = std::sqrt(d1x * d1x + d1y * d1y);
    const float length2 = std::sqrt(d2x * d2x + d2y * d2y);
    if (!(length1 > s_tuning.pinchDistance || length2 > s_tuning.pinchDistance))
        return false;
    float rx = b.xInches - a.xInches, ry = b.yInches - a.yInches;
    const float apart = std::sqrt(rx * rx + ry * ry);
    // From here on this is the unit direction from the first finger to the second, or zero if they
    // share a spot.
    rx = apart > 0.0f ? rx / apart : 0.0f;
    ry = apart > 0.0f ? ry / apart : 0.0f;
    const float towards = std::cos(s_tuning.pinchAngleTowards * RADIANS);
    const float away = -std::cos(s_tuning.pinchAngleAway * RADIANS);
    const float opposite = -std::cos(OPPOSITION_ANGLE * RADIANS);
    // A cosine near 1 means moving towards the other finger and near -1 away from it. An angle
    // setting of 45 degrees puts the limits at 0.707 and -0.707.
    auto decided = [&](float c) { return c > towards || c < away; };
    const float c1 = length1 >= 0.001f ? (d1x * rx + d1y * ry) / length1 : 0.0f;
    // The sign is turned because the second finger's way to the first runs against the direction
    // vector. With the first moving from x 0 to 1 and the second from 4 to 3, both cosines are 1.
    const float c2 = length2 >= 0.001f ? -(d2x * rx + d2y * ry) / length2 : 0.0f;
    // A finger that moved less than a thousandth of an inch counts as still, and the other one
    // decides alone.
    if (length1 < 0.001f)
        return decided(c2);
    if (length2 < 0.001f)
        return decided(c1);
    const float facing = (d1x * d2x + d1y * d2y) / (length1 * length2);
    // With both moving, the two paths must also oppose each other, so two fingers swiping side by
    // side do not start a pinch.
    return facing < opposite && (decided(c1) || decided(c2));
}

// Walks both rings from newest to oldest and adds up the turn between the samples. The sum runs
// backwards in time, so its sign is reversed, but only its size is tested.
bool RotationStarts(const Tracker& first, const Tracker& second)
{
    const int64_t since = s_state.now - s_tuning.rotateTime;
    int i = 0, j = 0;
    float sum = 0.0f, previous = 0.0f;
    bool havePrevious = false;
    int64_t earliest = s_state.now;
    while (i < first.Count() && j < second.Count()) {
        const Sample& a = first.Back(i);
        const Sample& b = second.Back(j);
        if (a.time < since && b.time < since)
            break;
        float angle = 0.0f;
        if (FingerAngle(a, b, &angle)) {
            if (havePrevious) {
                const float next = sum + Wrapped(angle - previous);
                // A sum that changes sign means that the direction of turning reversed, and older
                // movement no longer counts. With a sum of 0.2, an older step of -0.25 ends the
                // walk at 0.2.
                if ((sum > 0.0f && next < 0.0f) || (sum < 0.0f && next > 0.0f))
                    break;
                sum = next;
            }
            previous = angle;
            havePrevious = true;
        }
        earliest = std::min(a.time, b.time);
        // Steps back in the ring with the newer sample, or in both when the times are equal, so
        // the pairs compared stay close in time.
        if (a.time >= b.time)
            ++i;
        if (b.time >= a.time)
            ++j;
    }
    // The turn must reach back over the full rotateTime, so fingers that have been down for less
    // cannot start a rotation yet.
    return earliest <= since && std::fabs(sum) > s_tuning.rotateAngle * RADIANS;
}

// Tries every pair of pressed fingers for a pinch, then for a rotation. Released trackers are
// still in the list at this point and are passed over.
void DetectTwoFingerGestures()
{
    for (Kind kind : {Kind::Pinch, Kind::Rotate}) {
        for (size_t one = 0; one < s_state.trackers.size(); ++one) {
            for (size_t two = one + 1; two < s_state.trackers.size(); ++two) {
                const Tracker& first = s_state.trackers[one];
                const Tracker& second = s_state.trackers[two];
                if (first.released || second.released || PairTaken(kind, first.touch, second.touch))
                    continue;
                if (kind == Kind::Pinch ? PinchStarts(first, second) : RotationStarts(first, second))
                    AppendTwoFinger(kind, first, second);
            }
        }
    }
}

// ---- Dispatch ----

void Dispatch(const EventRecord& record)
{
    Async_CurrentMapIds.eventData = record.map;
    // Taken once, before the first event runs, so that all targets are tested against the same
    // number.
    const int64_t pass = Run_TakePassNumber();
    for (int32_t id : record.targets) {
        if (id < 0)
            continue;
        CInstance* instance = Instance_FindById(id);
        // The instance is checked again for each target, because an earlier event of the same
        // record may have removed it.
        if (instance != nullptr && Run_ReceivesPass(instance, pass) && instance->object != nullptr
            && instance->object->HasEvent(EVENT_GESTURE_TYPE, record.kind))
            Event_Perform(instance, instance, EVENT_GESTURE_TYPE, record.kind);
    }
    const int global = record.kind + GLOBAL_OFFSET;
    Event_PassForObjects(EVENT_GESTURE_TYPE, global,
        [global](CInstance* instance) { Event_Perform(instance, instance, EVENT_GESTURE_TYPE, global); });
    // The map can be reached through the event data only while its own events run. It is destroyed
    // later, in DropRecords.
    Async_CurrentMapIds.eventData = -1;
}

// Runs at the start of the next update and at shutdown, so a map outlives its event by up to one
// update.
void DropRecords()
{
    for (const EventRecord& record : s_state.records)
        if (record.map >= 0)
            DsMap_Destroy(record.map);
    s_state.records.clear();
}

}  // namespace

GestureTuning& Gestures_Tuning() { return s_tuning; }

// Turns a pixel offset into a length in inches, so 96 pixels across and none down give 1. Given
// pixels per second it gives inches per second.
float Gesture_Distance(float dx, float dy)
{
    const float x = dx / DPI;
    const float y = dy / DPI;
    return std::sqrt(x * x + y * y);
}

// Kinds 0 to 12 are valid and anything else gives -1. Kind 2 gives 2 for an instance event and 66
// for a global one.
int Gesture_EventNumber(int kind, bool global)
{
    if (kind < 0 || kind >= KINDS)
        return -1;
    return global ? kind + GLOBAL_OFFSET : kind;
}

int Gestures_TrackerCount() { return static_cast<int>(s_state.trackers.size()); }

void Gestures_Update()
{
    // Without a single listener nothing is tracked at all.
    if (!GameData_State().currentGeneration || !AnyListener())
        return;
    DropRecords();
    // One time is used for the whole update, so samples taken together have equal times and the
    // rotation walk can pair them.
    s_state.now = Timing_Time();
    UpdateTrackers();
    // Gestures appended during the walk are visited in it.
    for (size_t index = 0; index < s_state.gestures.size(); ++index) {
        // The reference stays valid when the step appends gestures, but the index loop is needed
        // because iterators would not.
        Gesture& gesture = *s_state.gestures[index];
        UpdateGesture(gesture);
        gesture.lastUpdate = s_state.now;
    }
    // Game code runs only now, when the walk is over, so events cannot disturb a gesture in the
    // middle of its step.
    for (const EventRecord& record : s_state.records)
        Dispatch(record);
    // Has to come before the search below, or a finished gesture would still claim its finger and
    // the finger would get no new one.
    std::erase_if(s_state.gestures, [](const std::unique_ptr<Gesture>& gesture) { return gesture->state == -1; });
    for (int device = 0; device < DEVICES; ++device) {
        if (!Down(device))
            continue;
        auto uses = [device](const std::unique_ptr<Gesture>& gesture) { return gesture->UsesDevice(device); };
        // A pressed finger without a gesture starts an undecided one, which takes its first step
        // in the next update.
        if (std::none_of(s_state.gestures.begin(), s_state.gestures.end(), uses)) {
            const int x = IO_DeviceMouseX(device), y = IO_DeviceMouseY(device);
            Append(Kind::Unknown, device, x, y, x, y);
        }
    }
    DetectTwoFingerGestures();
}

// The maps have to go first, since resetting the state would lose their ids. Numbering starts
// again at 0 and listeners are counted afresh, while the tuning keeps its values.
void Gestures_Shutdown()
{
    DropRecords();
    s_state = GestureState{};
}
