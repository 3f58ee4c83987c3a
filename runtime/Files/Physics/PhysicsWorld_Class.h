#pragma once
// A room's physics world: the library's world of rigid bodies, joints and contacts, the soft-body
// particles beside it, the conversion between the room's pixels and the library's metres (metres =
// pixels x scale), the collision categories that let only objects with collision events between them
// collide, and the contacts that become collision events after each update.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Files/Physics/PhysicsContactStack.h"
#include "Files/SoftBody/ParticleSystem.h"

class CInstance;
class CPhysicsFixture;
struct CPhysicsJoint;
class CPhysicsObject;
class CPhysicsWorld;
class CRoom;
class IBuffer;
enum class PhysicsJointKind;

constexpr int32_t PHYSICS_COLLISION_CATEGORIES = 32;
constexpr int32_t PHYSICS_DEFAULT_ITERATIONS = 10;
// A frame takes at most this many library steps: a faster update speed steps at this many a frame
// instead, so the frame still advances by one frame's time and no speed a script sets keeps it from
// ending.
constexpr int32_t PHYSICS_STEPS_PER_FRAME_LIMIT = 100;
// A library step solves its constraints at most this many times, for the same reason.
constexpr int32_t PHYSICS_ITERATIONS_LIMIT = 256;

struct CollisionCategory {
    int32_t objectIndex = -1;
    uint32_t categoryBits = 0;
    uint32_t maskBits = 0;
};

// Records sensor contacts when they begin and solid ones after every solve.
class CRunnerContactListener : public b2ContactListener {
public:
    explicit CRunnerContactListener(CPhysicsWorld* world) : m_world(world) { }
    void BeginContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    CPhysicsWorld* m_world;
};

// The shape of the next particle group.
enum class PendingShape { None, Circle, Box, Polygon };

class CPhysicsWorld {
public:
    CPhysicsWorld(float scale, int32_t updateSpeed);
    // A world of the same gravity, scale, update speed and iterations, without bodies, joints or particles.
    CPhysicsWorld(const CPhysicsWorld& source);
    CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;
    // Every instance's body in this world goes first, with its joints' records, then the world.
    ~CPhysicsWorld();

    // The library steps a second at the frame rate of the last update: the update speed, at most
    // PHYSICS_STEPS_PER_FRAME_LIMIT a frame.
    int32_t StepRate() const;

    // Metres per second squared; a non-zero gravity wakes every dynamic body.
    void SetGravity(float gx, float gy);
    void AddContact(b2Contact* contact) { contacts.Push(contact); }
    // Also from the contact whose events are running, which has left the stack.
    void RemoveFixtureContacts(const b2Fixture* fixture);
    // The slot 0..31 of the object's category, made on first use; -1 when the object collides with nothing
    // or no slot is free (with a runtime error).
    int32_t GetCollisionCategory(int32_t objectIndex);

    // The current contact's points and normals of an instance that is part of it.
    int32_t GetContactPointCount(const CInstance* instance) const;
    bool GetContactPoint(const CInstance* instance, int32_t index, float* x, float* y) const;
    bool GetContactNormal(const CInstance* instance, int32_t index, float* nx, float* ny) const;

    // Script flags: 1 shapes, 2 joints, 4 centres of mass, 8 bounding boxes, 64 contact pairs.
    void DrawDebug(uint32_t flags);

    // The new fixture's id, or -1 (with a runtime error) when the template makes no sound shape.
    int32_t BindFixture(
        CPhysicsFixture* fixture, CInstance* instance, float offsetX, float offsetY, bool offsetMovesBody);
    bool TestOverlap(CInstance* self, CInstance* other, float x, float y, float angle);

    // ---- Joints: ids of the new records, -1 when refused ----
    int32_t CreateDistanceJoint(
        CPhysicsObject* a, CPhysicsObject* b, float x1, float y1, float x2, float y2, bool collide);
    int32_t CreateRopeJoint(
        CPhysicsObject* a, CPhysicsObject* b, float x1, float y1, float x2, float y2, float maxLength, bool collide);
    int32_t CreateRevoluteJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float lowerAngle,
        float upperAngle, bool enableLimit, float maxMotorTorque, float motorSpeed, bool enableMotor, bool collide);
    int32_t CreatePrismaticJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float axisX, float axisY,
        float lowerTranslation, float upperTranslation, bool enableLimit, float maxMotorForce, float motorSpeed,
        bool enableMotor, bool collide);
    int32_t CreatePulleyJoint(CPhysicsObject* a, CPhysicsObject* b, float groundAx, float groundAy, float groundBx,
        float groundBy, float localAx, float localAy, float localBx, float localBy, float ratio, bool collide);
    int32_t CreateWheelJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float axisX, float axisY,
        bool enableMotor, float maxMotorTorque, float motorSpeed, float frequency, float dampingRatio, bool collide);
    int32_t CreateWeldJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float referenceAngle,
        float frequency, float dampingRatio, bool collide);
    int32_t CreateFrictionJoint(
        CPhysicsObject* a, CPhysicsObject* b, float x, float y, float maxForce, float maxTorque, bool collide);
    int32_t CreateGearJoint(CPhysicsObject* a, CPhysicsObject* b, int32_t joint1, int32_t joint2, float ratio);
    void DeleteJoint(int32_t id);

    // ---- Particles (pixels in, pixels out) ----
    int32_t CreateParticle(
        uint32_t flags, float x, float y, float xv, float yv, int32_t colour, float alpha, int32_t category);
    void BeginParticleGroup(uint32_t flags, uint32_t groupFlags, float x, float y, float angle, float xv, float yv,
        float angularVelocity, int32_t colour, float alpha, float strength, int32_t category);
    void SetParticleGroupCircle(float radius);
    void SetParticleGroupBox(float halfWidth, float halfHeight);
    void SetParticleGroupPolygon();
    void AddParticleGroupPoint(float x, float y);
    // The group's slot in the group table; -1 (with a runtime error) when the pending shape makes no group.
    int32_t EndParticleGroup();
    void DeleteParticle(int32_t index);
    int32_t DeleteParticlesInBox(float x, float y, float halfWidth, float halfHeight);
    int32_t DeleteParticlesInCircle(float x, float y, float radius);
    int32_t DeleteParticlesInPolygon(const float* points, int32_t count);
    void DeleteParticleGroup(int32_t group);
    void JoinParticleGroups(int32_t groupA, int32_t groupB);
    void SetParticleFlags(int32_t index, uint32_t flags);
    void SetParticleCategoryFlags(int32_t category, uint32_t flags);
    void SetParticleGroupFlags(int32_t group, uint32_t flags);
    uint32_t GetParticleGroupFlags(int32_t group) const;
    // Null for a slot out of range or empty.
    const ParticleGroup* Group(int32_t group) const;
    int32_t GroupTableSize() const { return static_cast<int32_t>(m_groups.size()); }
    // Each particle whose flags are 0 or meet the type mask, of the category (0: all), as the sprite's frame:
    // in its own colour and alpha, or in the given colour, alpha, scale and angle (degrees). The quads go
    // straight into the vertex batch, as many at once as it takes.
    void DrawParticles(uint32_t typeMask, int32_t category, int32_t sprite, int32_t subimage);
    void DrawParticlesExt(uint32_t typeMask, int32_t category, int32_t sprite, int32_t subimage, float xscale,
        float yscale, float angle, int32_t colour, float alpha);
    // Fields of [first, end) at the buffer's position, which is left where writing began.
    void WriteParticleData(IBuffer* buffer, uint32_t flags, int32_t first, int32_t end);

    CPhysicsContactStack contacts;
    // The entry whose collision events are running; null otherwise.
    PhysicsContactEntry* currentContact = nullptr;
    b2World world;
    ParticleSystem particles;
    CRunnerContactListener listener;
    int32_t updateSpeed;
    // Frames per second of the last update (at first the update speed), for the per-step speeds.
    int32_t frameRate;
    int32_t iterations = PHYSICS_DEFAULT_ITERATIONS;
    float scale;
    bool paused = false;
    CollisionCategory categories[PHYSICS_COLLISION_CATEGORIES];

private:
    void Init();
    // Wakes both bodies and makes the joint; the new record, or null.
    CPhysicsJoint* FinishJoint(
        CPhysicsObject* a, CPhysicsObject* b, b2JointDef& definition, bool collide, PhysicsJointKind kind);
    // The manifold of the current contact that holds the point, and the point's place in it.
    const PhysicsContactEntry* ContactOf(const CInstance* instance) const;
    bool FindContactPoint(const CInstance* instance, int32_t index, int32_t* manifold, int32_t* point) const;
    void RefreshFilters();
    // The quads of the drawing operations, a batch's worth at a time; angle in radians.
    template <typename ColourOf>
    void DrawParticleQuads(uint32_t typeMask, int32_t category, int32_t sprite, int32_t subimage, float xscale,
        float yscale, float angle, ColourOf colourOf);

    ParticleGroupDefinition m_pendingGroup;
    PendingShape m_pendingKind = PendingShape::None;
    b2CircleShape m_pendingCircle;
    b2PolygonShape m_pendingPolygon;
    std::vector<b2Vec2> m_pendingPoints;
    std::vector<ParticleGroup*> m_groups;
};

// The instance a body belongs to: its user data, which the physics never reads through.
CInstance* Physics_BodyInstance(b2Body* body);
// A scale a world can divide by.
bool Physics_ScaleIsSound(float scale);

// ---- The world's side ----
// Defined with the instances, objects and rooms they read (PhysicsWorld_Instances.cpp for these, the
// destructor, the collision categories, binding and overlap tests; PhysicsWorld_Update.cpp for the step),
// so the physics itself includes nothing of them.

// The instance a body belongs to and that instance's physics object; either may be null.
struct CPhysicsInstanceBody {
    CInstance* instance;
    CPhysicsObject* object;
};
CPhysicsInstanceBody Physics_InstanceBody(b2Body* body);

// The world a room's data asks for: its pixel-to-metre scale and gravity, stepping at the game speed in
// game-speed mode, else at the room speed. Null (with a line on the debug console) for a scale that is
// not a finite number above 0.
CPhysicsWorld* PhysicsWorld_CreateForRoom(const CRoom& room);
// The update speed of a new world of the room.
int32_t PhysicsWorld_UpdateSpeedFor(const CRoom& room);

// The current room's world, or null.
CPhysicsWorld* Physics_CurrentWorld();
// The step of the current room's world in the motion phase.
void PhysicsWorldUpdate(int32_t frameRate, bool anyPaths);
// An instance leaves the collector's roots: its body goes.
void Physics_ReleaseInstance(CInstance* instance);
