#pragma once
// The collision queries: which instance of a target lies at a place or meets a shape.
//
// Target: -3 every instance, an object index (the object and its descendants) or an instance id.
// Candidates are live instances. A query answers through the collision tree or by walking instance
// lists (Collision_PrepareTree decides, filling the tree lazily with the objects asked about). With a
// list every match is appended and the first is returned; without one the first match ends the query.

#include <cstdint>
#include <vector>

class CInstance;
class CObject;

using InstanceMatches = std::vector<CInstance*>;

constexpr int32_t TARGET_ALL = -3;

enum class TreeDecision : int32_t { Nothing = -1, Tree = 1, Lists = 2 };
// Fills the tree with what the target names when it pays; out: the target's object (null for none).
TreeDecision Collision_PrepareTree(int32_t target, CObject** object);

// Whether the instance is one the target names.
bool Collision_MatchesTarget(const CInstance* instance, int32_t target);

// The place queries are instance methods (CInstance::InstancePlace, PlaceMeeting, PlaceEmpty,
// PlaceFree; Instance.h).

// Shape queries; notMe skips the caller.
CInstance* Collision_QueryPoint(
    CInstance* self, float x, float y, int32_t target, bool precise, bool notMe, InstanceMatches* list);
CInstance* Collision_QueryRectangle(CInstance* self, float x1, float y1, float x2, float y2, int32_t target,
    bool precise, bool notMe, InstanceMatches* list);
CInstance* Collision_QueryEllipse(CInstance* self, float x1, float y1, float x2, float y2, int32_t target, bool precise,
    bool notMe, InstanceMatches* list);
CInstance* Collision_QueryLine(CInstance* self, float x1, float y1, float x2, float y2, int32_t target, bool precise,
    bool notMe, InstanceMatches* list);

// The first instance of the target holding the point (precise).
CInstance* Instance_AtPosition(float x, float y, int32_t target, InstanceMatches* list);
// By squared distance to the instance's position; an instance id gives null.
CInstance* Instance_Nearest(float x, float y, int32_t target);
CInstance* Instance_Furthest(float x, float y, int32_t target);
// Live instances of the target, counting this step's object and activation changes.
int Instance_Count(int32_t target);

// Managed instances leave (join) the tree while a rollback game runs.
void Collision_ExcludeManagedInstances();
void Collision_IncludeManagedInstances();
