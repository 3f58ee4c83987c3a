#pragma once
// Targets of variable access turned into objects.
//
// Target id: -1 self and -2 other (resolved by the caller before the by-id access), -3 every
// instance, -4 no instance, -5 the global object, 0..99999 an object index (the instances of that
// object and of its descendants), 100000 and above an instance id.
// An object index is searched in its family list first, then in the two arrays of this step whose
// instances the deferred-work pass has not refiled yet (object changes, activation changes); an
// array entry counts when its object or an ancestor is the object index.

#include <cstdint>

class CInstance;
class WZObjectBase;

constexpr int32_t TARGET_SELF = -1;
constexpr int32_t TARGET_OTHER = -2;
constexpr int32_t TARGET_ALL = -3;
constexpr int32_t TARGET_NOONE = -4;
constexpr int32_t TARGET_GLOBAL = -5;

// Set by the quiet lookups when no instance was found; the next failure message reads it.
extern bool g_InstanceNotFound;

// True when the instance's object, or one of that object's ancestors, has the index.
bool Instance_IsOfObject(const CInstance* instance, int32_t objectIndex);
// The first live instance of an object index in its family list, else in the object-change array,
// else in the activation-change array; null when there is none.
CInstance* Instance_FirstLiveOfObject(int32_t objectIndex);
// The first live instance of the current room's active list; null without a room.
CInstance* Instance_FirstLiveInRoom();
// "(null)" when the object index has no definition.
const char* Object_NameOrNull(int32_t objectIndex);

// An object index or an instance id to an instance; "Unable to find any instance for object index
// '%d' name '%s'" and null when nothing is found.
CInstance* Instance_Find(int32_t objectIndexOrId);
// The first object the instance iterator gives for a target (deactivated instances excluded).
WZObjectBase* Instance_ByTarget(CInstance* self, CInstance* other, int32_t target);
// Names a target's first object for messages; "<unknown_object>" (and the not-found flag) when there
// is nothing to name.
const char* Variable_TargetName(int32_t target, CInstance* self, CInstance* other);
