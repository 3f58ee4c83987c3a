#pragma once
// Events: a code unit attached to an (event type, subtype) pair of an object, and its dispatch.
//
// Dispatch nests at most EVENT_MAX_DEPTH deep; the event-run context (type, number, object) is
// process-wide, set around each event and restored on the way out, so nested dispatches see their
// own values and the caller sees its own again afterwards.

#include <cstdint>

#include "Files/GameData/GameDataView.h"

struct CCode;
class CInstance;

// Event types.
enum EventType : int {
    EVENT_CREATE = 0,
    EVENT_DESTROY = 1,
    EVENT_ALARM = 2,
    EVENT_STEP = 3,
    EVENT_COLLISION = 4,
    EVENT_KEYBOARD = 5,
    EVENT_MOUSE = 6,
    EVENT_OTHER = 7,
    EVENT_DRAW = 8,
    EVENT_KEY_PRESS = 9,
    EVENT_KEY_RELEASE = 10,
    EVENT_CLEAN_UP = 12,
    EVENT_GESTURE = 13,
    EVENT_PRE_CREATE = 14,
};

constexpr int EVENT_MAX_DEPTH = 32;

// Current event types that are no object event: a time-line moment (the number is its step), and
// code outside the objects, -1: with the number -2 a room's creation code, else a shader
// compilation whose error is being reported.
constexpr int EVENT_TYPE_TIME_LINE = 100000;
constexpr int EVENT_TYPE_OUTSIDE_OBJECTS = -1;
constexpr int EVENT_NUMBER_ROOM_CREATION = -2;

class CEvent {
public:
    CEvent() = default;
    ~CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    // Reads the stored action list {u32 count, offsets} at offset: the first action's code index.
    bool Load(const GameDataView& data, uint32_t actionList);
    bool Execute(CInstance* self, CInstance* other);

    CCode* code = nullptr;
    int32_t owner = 0;
};

struct EventContext {
    int32_t type = 0;
    int32_t number = 0;
    int32_t object = 0;
    int32_t depth = 0;
};

extern EventContext g_EventContext;

void PerformEvent(CInstance* instance, CInstance* other, int32_t objectIndex, int type, int subtype);
void Event_Perform(CInstance* instance, CInstance* other, int type, int subtype);
void Event_PerformAll(int type, int subtype);
void Event_PerformUnfiltered(CInstance* self, CInstance* other, int32_t objectIndex, int type, int subtype);

// Where the running code comes from, for error reports (CodeServices::errorEventContext): false
// when no event, time-line moment, room creation code or shader compilation runs.
struct ErrorEventContext;
bool Event_ErrorContext(ErrorEventContext* out);
