#pragma once
// CInstance: a run-time instance of an object definition in the current room; a collected object
// (kind 1) whose own variables are the scripts' instance variables and whose built-in properties
// are fields of the record.
//
// Flag word (INSTANCE_FLAG_*): an instance is live when none of deleted (0x1), deactivated (0x2) and
// destroy-pending (0x100000) is set, and gone when deleted or destroy-pending is set.
// Lists an instance sits in: its room's active or deactivated list (next/previous room links), its
// object's own and family lists (Object_Class.h), and through its list nodes the collision-event,
// tree-refresh and with-collection lists. A list node is {next, previous, owning list}; a list head
// doubles as the sentinel, and an unlinked node points to itself with no owning list.

#include <cstdint>
#include <vector>

#include "Files/Base/Object.h"

class CInstance;
class CObject;
class CPhysicsObject;
class CRoom;
class CSkeletonInstance;

constexpr uint32_t INSTANCE_FLAG_DELETED = 0x1;
constexpr uint32_t INSTANCE_FLAG_DEACTIVATED = 0x2;
constexpr uint32_t INSTANCE_FLAG_CREATED = 0x4;
constexpr uint32_t INSTANCE_FLAG_BBOX_DIRTY = 0x8;
constexpr uint32_t INSTANCE_FLAG_VISIBLE = 0x10;
constexpr uint32_t INSTANCE_FLAG_SOLID = 0x20;
constexpr uint32_t INSTANCE_FLAG_PERSISTENT = 0x40;
constexpr uint32_t INSTANCE_FLAG_DESTROYED = 0x80;
constexpr uint32_t INSTANCE_FLAG_PRECISE_MASK = 0x200;
constexpr uint32_t INSTANCE_FLAG_ON_LAYER = 0x400;
constexpr uint32_t INSTANCE_FLAG_TIMELINE_RUNNING = 0x800;
constexpr uint32_t INSTANCE_FLAG_TIMELINE_LOOP = 0x1000;
// Outside the room at the last outside-room test.
constexpr uint32_t INSTANCE_FLAG_OUTSIDE_ROOM = 0x2000;
constexpr uint32_t INSTANCE_FLAG_SIMPLE_DRAW = 0x4000;
constexpr uint32_t INSTANCE_FLAG_IN_COLLISION_TREE = 0x8000;
constexpr uint32_t INSTANCE_FLAG_SEQUENCE_CREATED = 0x10000 | 0x800000;
constexpr uint32_t INSTANCE_FLAG_IN_SEQUENCE = 0x20000;
constexpr uint32_t INSTANCE_FLAG_OBJECT_CHANGED = 0x40000;
constexpr uint32_t INSTANCE_FLAG_IN_DEACTIVATED_LIST = 0x80000;
constexpr uint32_t INSTANCE_FLAG_DESTROY_PENDING = 0x100000;
constexpr uint32_t INSTANCE_FLAG_MANAGED = 0x200000;
constexpr uint32_t INSTANCE_FLAG_DESTROY_WITH_EVENT = 0x400000;
constexpr uint32_t INSTANCE_FLAG_DRAWN_BY_SEQUENCE = 0x1000000;
constexpr uint32_t INSTANCE_FLAGS_NOT_LIVE
    = INSTANCE_FLAG_DELETED | INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_DESTROY_PENDING;
constexpr uint32_t INSTANCE_FLAGS_GONE = INSTANCE_FLAG_DELETED | INSTANCE_FLAG_DESTROY_PENDING;

constexpr int INSTANCE_ALARM_COUNT = 12;
// Instance ids start here; smaller numbers name objects.
constexpr int32_t INSTANCE_ID_FIRST = 100000;

struct InstanceList;

struct InstanceListNode {
    InstanceListNode* next;
    InstanceListNode* previous;
    InstanceList* owner;
    CInstance* instance;

    explicit InstanceListNode(CInstance* item = nullptr)
        : next(this), previous(this), owner(nullptr), instance(item) { }
    InstanceListNode(const InstanceListNode&) = delete;
    InstanceListNode& operator=(const InstanceListNode&) = delete;
    bool IsLinked() const { return owner != nullptr; }
};

// An intrusive instance list; its head is the sentinel node, so an empty list points to itself.
struct InstanceList {
    InstanceListNode head;

    InstanceList() = default;
    InstanceList(const InstanceList&) = delete;
    InstanceList& operator=(const InstanceList&) = delete;

    bool IsEmpty() const { return head.next == &head; }
    void Append(InstanceListNode* node);
    // Puts the node first, unlinking it from any list first.
    void Prepend(InstanceListNode* node);
    // Unlinks the node when this list owns it; false when it does not.
    bool Remove(InstanceListNode* node);
    // Unlinks every node.
    void Clear();
};

struct PathTimelineState {
    int32_t path_index = -1;
    float path_position = 0.0f;
    float path_positionprevious = 0.0f;
    float path_speed = 0.0f;
    float path_scale = 0.0f;
    float path_orientation = 0.0f;
    int32_t path_endaction = 0;
    float pathOriginX = 0.0f;
    float pathOriginY = 0.0f;
    int32_t timeline_index = -1;
    float timelinePositionPrevious = 0.0f;
    float timeline_position = 0.0f;
    float timeline_speed = 1.0f;
};

class CInstance : public WZObjectBase {
public:
    CInstance(float x, float y, int32_t id, int32_t objectIndex, bool addToObjectLists);
    ~CInstance() override;

    // ---- Collector ----
    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void MarkChildren() override;
    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;

    // ---- Object binding ----
    void SetObjectIndex(int32_t objectIndex, bool addToObjectLists);
    // Deferred change: the object lists follow in RefileObjectLists after the phase.
    void ChangeObject(int32_t objectIndex);
    void RefileObjectLists();

    // ---- Activation ----
    void Activate();
    void Deactivate();
    void SetDeactivated(bool deactivated);

    void RemoveFromLists();
    void CopyFrom(CInstance* source, bool addToObjectLists);

    // ---- Physics body from the object's settings (Files/Instance/Instance_Physics.cpp) ----
    // Builds the body in the room's world when the object uses physics, the sprite exists and the
    // room has a world; a shape the settings can't make raises a runtime error and builds nothing.
    void CreatePhysicsBody(CRoom* room);
    // The existing body goes; a new one is built when the object uses physics.
    void RebuildPhysicsBody(CRoom* room);

    // ---- With-collection list ----
    void LinkToWithList();
    bool RelinkToWithList();

    // ---- Commands ----
    // Destroys once: Destroy and Clean Up events, then flagged deleted for the deferred removal.
    void Destroy();
    void ChangeInstance(int32_t objectIndex, bool performEvents);

    // ---- Position and collision ----
    // Stores a changed position, marks the bounding box out of date and tells the collision tree.
    void SetPosition(float newX, float newY);
    // (Files/Collision/Collision_Tree.cpp) The box must be re-entered in the tree before the next test,
    // and the instance tested in the next collision pass.
    void MarkCollisionDirty();
    void QueueCollisionEvents();
    // The tree entry follows the current box; previous: the box it was entered with (left, top,
    // right, bottom).
    void UpdateCollisionBox(const float previous[4]);

    // ---- Place queries (Files/Collision/Collision_Queries.cpp) ----
    // Placed at (x, y): the first instance of the target met (all appended to list when given).
    CInstance* InstancePlace(float x, float y, int32_t target, std::vector<CInstance*>* list);
    bool PlaceMeeting(int32_t target, float x, float y);
    // Nothing of the target meets the instance placed at (x, y).
    bool PlaceEmpty(float x, float y, int32_t target);
    // No solid instance meets the instance placed at (x, y).
    bool PlaceFree(float x, float y);

    // ---- Movement commands (Files/Collision/Collision_Movement.cpp) ----
    // all: any instance is in the way, else solid ones only.
    void Bounce(bool advanced, bool all);
    void MoveContact(float directionDegrees, float maximum, bool all);
    void MoveOutside(float directionDegrees, float maximum, bool all);
    void MoveTowardsPoint(float toX, float toY, float toSpeed);
    void MoveSnap(float horizontal, float vertical);

    // ---- Motion (Instance_Motion.cpp) ----
    // The one way every writer changes motion, scale, angle, sprite and mask: speed and direction
    // stay consistent with hspeed and vspeed, and the bounding box and collision tree follow.
    void SetDirection(float value);
    void SetSpeed(float value);
    void SetHSpeed(float value);
    void SetVSpeed(float value);
    void SetImageAngle(float value);
    void SetImageXScale(float value);
    void SetImageYScale(float value);
    void SetSpriteIndex(int32_t index);
    void SetMaskIndex(int32_t index);
    void UpdateSimpleDrawFlag();
    // Index 0..11; any other reads -1 and ignores a write.
    int32_t GetAlarm(int32_t index) const;
    void SetAlarm(int32_t index, int32_t value);
    float GetImageNumber() const;
    void MotionAdd(float directionDegrees, float amount);
    void RecomputeSpeedFromMotion();
    void RecomputeMotionFromSpeed();
    // Once per step by the motion phase.
    void ApplyFrictionGravity();
    // Clamped to [0, 1].
    void SetPathPosition(float value);
    void SetPathPositionPrevious(float value);
    // A negative path ends the path.
    void StartPath(int32_t path, float pathSpeed, float scale, float orientation, bool relative, int32_t endAction);
    // One step along the path; true when it reached an end in this step.
    bool AdvancePath();

    bool IsLive() const { return (flags & INSTANCE_FLAGS_NOT_LIVE) == 0; }
    bool IsGone() const { return (flags & INSTANCE_FLAGS_GONE) != 0; }
    PathTimelineState& Path();

    // ---- Fields ----
    // First, on one cache line: what a walk of the room's list reads of each instance (its link, its
    // flags and its box), and what the collision pass reads.
    CInstance* roomNext = nullptr;
    CInstance* roomPrevious = nullptr;
    uint32_t flags = INSTANCE_FLAG_DRAWN_BY_SEQUENCE;
    float bbox_left = 0.0f;
    float bbox_top = 0.0f;
    float bbox_right = 0.0f;
    float bbox_bottom = 0.0f;
    int32_t id;
    CObject* object = nullptr;
    int32_t object_index = 0;
    // The collision pass that last searched from the instance; beside the object so a pass reads one line.
    int32_t collisionStamp = -1;
    int32_t sprite_index = -1;
    float sequenceHead = 0.0f;
    // g_EventPassCounter at construction: a pass under way when the instance was made skips it.
    int64_t createStep;
    CPhysicsObject* physicsBody = nullptr;
    CSkeletonInstance* skeleton = nullptr;
    WZObjectBase* sequenceOwner = nullptr;
    float sequenceHeadPrevious = 0.0f;
    float sequenceDirection = 1.0f;
    float image_index = 0.0f;
    float image_speed = 1.0f;
    float image_xscale = 1.0f;
    float image_yscale = 1.0f;
    float image_angle = 0.0f;
    float image_alpha = 1.0f;
    uint32_t image_blend = 0xFFFFFF;
    float x;
    float y;
    float xstart;
    float ystart;
    float xprevious;
    float yprevious;
    float direction = 0.0f;
    float speed = 0.0f;
    float friction = 0.0f;
    float gravity_direction = 270.0f;
    float gravity = 0.0f;
    float hspeed = 0.0f;
    float vspeed = 0.0f;
    int32_t alarm[INSTANCE_ALARM_COUNT];
    int64_t destroyFrame = -1;
    PathTimelineState* pathState = nullptr;
    CObject* pendingListObject = nullptr;
    int32_t layer = -1;
    int32_t mask_index = -1;
    InstanceListNode collisionEventLink{this};
    InstanceListNode treeRefreshLink{this};
    InstanceListNode withLink{this};
    float depth = 0.0f;
    float lastFrameCount = -1.0f;
    // The mouse over the instance: bits 0..1 the last state (1 inside, 2 outside, 0 never tested),
    // bits 2..3 the bits that changed at that test.
    uint16_t mouseOver = 0;

    // In its object's instance lists (a collector-thread release never touches them then).
    bool inObjectLists = false;
    // In the activation-change array.
    bool inActivationChanges = false;

    void JoinObjectLists(CObject* definition);
    void LeaveObjectLists();

private:
    void ApplyObjectSettings();
    void RemoveFromCollision();
};

// Every instance of the instance-id hash is taken out and deleted (game end).
void Instance_DeleteAll();
// The shared prototype of instances goes with the collector's objects at shutdown; the next pass of the
// restart loop makes a new one.
void Instance_ForgetPrototype();

// The event pass counter: each event pass of the step takes its value as the pass number and
// advances it (Files/Run/Step.h); a new instance is stamped with it.
extern int64_t g_EventPassCounter;
