// The world's side of a room's physics world: bodies bound to instances and following them, the
// collision categories made from the objects' collision events, the current room's world.

#include <cmath>

#include "Files/Collision/Collision.h"
#include "Files/Debug/Console.h"
#include "Files/GameData/GameData.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsObject.h"
#include "Files/Physics/PhysicsShapes.h"
#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Value/Error.h"

namespace {

// Standard rotation about the origin, angle in radians: (10, 0) turned by -pi/2 becomes (0, -10).
b2Vec2 Rotated(b2Vec2 vector, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return b2Vec2(vector.x * c - vector.y * s, vector.x * s + vector.y * c);
}

const char* ObjectNameOf(const CInstance* instance)
{
    // An empty string stands in for a missing instance, object or name, so the result can go
    // straight into a "%s".
    return instance != nullptr && instance->object != nullptr && instance->object->name != nullptr
        ? instance->object->name
        : "";
}

// The partners of an object in the collision pair table: the other side of every pair that names it.
std::vector<int32_t> CollisionPartners(int32_t objectIndex)
{
    std::vector<int32_t> partners;
    // A pair is one 64-bit key, with one object index in the upper 32 bits and the other in the
    // lower. For a key holding 7 above and 3 below, object 3 gets partner 7 and object 7 gets
    // partner 3. An object paired with itself matches the first branch only, so it is listed once.
    for (uint64_t pair : Collision_State().pairSet) {
        const auto larger = static_cast<int32_t>(pair >> 32);
        const auto smaller = static_cast<int32_t>(pair & 0xFFFFFFFFu);
        if (larger == objectIndex)
            partners.push_back(smaller);
        else if (smaller == objectIndex)
            partners.push_back(larger);
    }
    return partners;
}

// A shape the library can place on the body: within its reach, and leaving the body a mass it can turn.
bool ShapeFitsBody(const b2Shape* shape, b2Body& body, float density, int32_t fixtureId)
{
    // The null test has to lead, as the next check dereferences the shape.
    if (shape == nullptr) {
        Error_Raise("physics_fixture_bind: fixture %d moved by its offset has points at one place", fixtureId);
        return false;
    }
    if (!Physics_ShapeIsWithinLimit(*shape, body.GetTransform())) {
        Error_Raise("physics_fixture_bind: %s", PHYSICS_TOO_FAR);
        return false;
    }
    if (!Physics_MassIsSound(body, shape, density)) {
        Error_Raise("physics_fixture_bind: fixture %d would give the body a mass or inertia the physics cannot take",
            fixtureId);
        return false;
    }
    return true;
}

}  // namespace

// A body without an instance gives null for both members, so a non-null object also proves the
// instance is there; the world's destructor relies on that.
CPhysicsInstanceBody Physics_InstanceBody(b2Body* body)
{
    CInstance* instance = Physics_BodyInstance(body);
    return {instance, instance != nullptr ? instance->physicsBody : nullptr};
}

int32_t PhysicsWorld_UpdateSpeedFor(const CRoom& room)
{
    // The game-wide speed applies only when the data is of the current generation and the value is
    // above 0; otherwise the room's own speed is used.
    const GameDataState& data = GameData_State();
    return data.currentGeneration && data.gameSpeed > 0 ? static_cast<int32_t>(data.gameSpeed) : room.speed;
}

CPhysicsWorld* PhysicsWorld_CreateForRoom(const CRoom& room)
{
    // A bad scale in the room's data goes to the console rather than raising an error, and the
    // caller gets null and must cope with a room that has no physics world. Otherwise the caller
    // takes over the new object.
    if (!Physics_ScaleIsSound(room.pixelsToMetres)) {
        DebugConsole->Output("Room %s: no physics world, its pixels-to-metres value %g is not a number above 0\n",
            room.name.c_str(), static_cast<double>(room.pixelsToMetres));
        return nullptr;
    }
    auto* world = new CPhysicsWorld(room.pixelsToMetres, PhysicsWorld_UpdateSpeedFor(room));
    world->SetGravity(static_cast<float>(room.gravityX), static_cast<float>(room.gravityY));
    return world;
}

CPhysicsWorld* Physics_CurrentWorld() { return g_RunRoom != nullptr ? g_RunRoom->physicsWorld : nullptr; }

// Defined here as it clears the instances' links to the bodies that go.
CPhysicsWorld::~CPhysicsWorld()
{
    // Box2D reports the end of touching contacts when a body is destroyed, so the listener goes
    // first; otherwise it could be called for instances halfway through this teardown.
    world.SetContactListener(nullptr);
    // Every instance's body leaves with its physics object, whichever room is running: no instance may keep
    // a link into a world that is gone.
    for (b2Body* body = world.GetBodyList(); body != nullptr;) {
        // The next body is read before the delete, so the walk never uses a body after its physics
        // object has gone.
        b2Body* next = body->GetNext();
        auto [instance, object] = Physics_InstanceBody(body);
        if (object != nullptr && object->world == this) {
            delete object;
            instance->physicsBody = nullptr;
        }
        body = next;
    }
    for (b2Joint* joint = world.GetJointList(); joint != nullptr;) {
        b2Joint* next = joint->GetNext();
        // Records are found through the library's joint and deleted by id, again with the next
        // pointer read beforehand.
        if (CPhysicsJoint* record = PhysicsJoint_FindByJoint(joint))
            PhysicsJoint_Delete(record->id);
        joint = next;
    }
}

// ---- Collision categories ----

int32_t CPhysicsWorld::GetCollisionCategory(int32_t objectIndex)
{
    // An object in no collision pair gets -1 and uses up no slot, which matters because the slots
    // are limited.
    const std::vector<int32_t> partners = CollisionPartners(objectIndex);
    if (partners.empty())
        return -1;
    // Objects that collide with just what their parent collides with share the parent's category.
    int32_t owner = objectIndex;
    for (const CObject* object = Object_GetDefinition(owner); object != nullptr && object->parent != nullptr;
         object = object->parent) {
        if (CollisionPartners(object->parent->index).size() != partners.size())
            break;
        owner = object->parent->index;
    }
    int32_t slot = -1;
    // An existing slot of the owner is searched for across the whole table before a free one is
    // taken, so an owner never holds two.
    for (int32_t index = 0; index < PHYSICS_COLLISION_CATEGORIES && slot < 0; ++index) {
        if (categories[index].objectIndex == owner)
            slot = index;
    }
    for (int32_t index = 0; index < PHYSICS_COLLISION_CATEGORIES && slot < 0; ++index) {
        if (categories[index].objectIndex == -1) {
            // The slot number decides the bit: slot 3 gets 1 << 3, which is 8. The mask starts
            // empty and is filled below.
            categories[index] = {owner, 1u << index, 0};
            slot = index;
        }
    }
    if (slot < 0) {
        Error_Raise("Unable to assign a collision category for object %s.\nConsider using parenting to reduce "
                    "collision overheads where possible.",
            Object_GetName(objectIndex));
        return -1;
    }
    // Masks are widened on both sides because Box2D wants each fixture's mask to accept the
    // other's category. Say 4 and 9 collide, have no parents and the table is empty. Object 4
    // takes slot 0 with bit 1 and finds no slot for 9. Later 9 takes slot 1 with bit 2, and the
    // loop sets mask 1 on slot 1 and mask 2 on slot 0.
    for (int32_t partner : partners) {
        for (CollisionCategory& other : categories) {
            if (other.objectIndex != partner)
                continue;
            categories[slot].maskBits |= other.categoryBits;
            other.maskBits |= categories[slot].categoryBits;
        }
    }
    return slot;
}

// A slot's mask can grow after fixtures were made from it, so the current bits are copied to the
// fixtures again. Bodies with no category are passed over and keep their bits.
void CPhysicsWorld::RefreshFilters()
{
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        const CPhysicsObject* object = Physics_InstanceBody(body).object;
        if (object == nullptr || object->category < 0)
            continue;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            // The filter is read first and only two fields are replaced, which preserves its group
            // index.
            b2Filter filter = fixture->GetFilterData();
            filter.categoryBits = static_cast<uint16_t>(categories[object->category].categoryBits);
            filter.maskBits = static_cast<uint16_t>(categories[object->category].maskBits);
            fixture->SetFilterData(filter);
        }
    }
}

int32_t CPhysicsWorld::BindFixture(
    CPhysicsFixture* fixture, CInstance* instance, float offsetX, float offsetY, bool offsetMovesBody)
{
    // Finalise must succeed before the shape is asked for, and the object's name is passed to it.
    // Failures in this method return -1.
    if (!fixture->Finalise(ObjectNameOf(instance)))
        return -1;
    if (fixture->Shape() == nullptr) {
        Error_Raise("No fixture shape data present for %s\n", ObjectNameOf(instance));
        return -1;
    }
    // The library asserts on these; a script can set any of them.
    const b2FixtureDef& made = fixture->definition;
    // The sign is flipped between the instance's angle and the body's: an image_angle of 90
    // becomes about -1.571 radians.
    const float angle = -Physics_DegreesToRadians(instance->image_angle);
    if (!Physics_CheckFinite("physics_fixture_bind",
            {instance->x, instance->y, angle, offsetX, offsetY, made.density, made.friction, made.restitution,
                fixture->linearDamping, fixture->angularDamping}))
        return -1;
    if (made.density < 0.0f || fixture->linearDamping < 0.0f || fixture->angularDamping < 0.0f) {
        Error_Raise("physics_fixture_bind: fixture %d has a density or damping below 0", fixture->id);
        return -1;
    }
    // This can claim a slot and widen other objects' masks, which is why filters are refreshed
    // once a new body exists.
    const int32_t category = GetCollisionCategory(instance->object_index);
    // A copy is filled in, so the category bits and the temporary shape pointer set below stay out
    // of the fixture's own definition. Without a category both words are 0, which matches nothing
    // in the category test.
    b2FixtureDef definition = made;
    definition.filter.categoryBits = category < 0 ? 0 : static_cast<uint16_t>(categories[category].categoryBits);
    definition.filter.maskBits = category < 0 ? 0 : static_cast<uint16_t>(categories[category].maskBits);
    // Density decides first: above 0 is dynamic even if the kinematic flag is set, and the flag
    // counts only at density 0.
    const b2BodyType type = made.density > 0.0f ? b2_dynamicBody
        : fixture->kinematic                    ? b2_kinematicBody
                                                : b2_staticBody;
    const b2Vec2 offset(offsetX, offsetY);
    const bool offsetGiven = offsetX != 0.0f || offsetY != 0.0f;

    // An instance that already has a body gets another fixture on it. Position, angle and damping
    // are left as they are, the type changes only if the body has no fixture yet, and the offset
    // moves the shape whatever offsetMovesBody says.
    if (CPhysicsObject* object = instance->physicsBody) {
        if (object->body->GetFixtureList() == nullptr)
            object->body->SetType(type);
        const std::unique_ptr<b2Shape> shape = Physics_MovedShape(*fixture->Shape(), scale * offset);
        if (!ShapeFitsBody(shape.get(), *object->body, made.density, fixture->id))
            return -1;
        definition.shape = shape.get();
        return object->AddFixture(object->body->CreateFixture(&definition));
    }

    b2BodyDef body;
    body.type = type;
    body.angle = angle;
    body.linearDamping = fixture->linearDamping;
    body.angularDamping = fixture->angularDamping;
    body.allowSleep = true;
    body.awake = fixture->awake;
    body.userData.pointer = reinterpret_cast<uintptr_t>(instance);
    const b2Vec2 place(instance->x, instance->y);
    // With scale 0.1, an instance at (100, 50), an offset of (10, 0) and image_angle 0, a moved
    // body lands at (9, 5); otherwise it stays at (10, 5) and its shape shifts by (1, 0). At
    // image_angle 90 the offset turns to (0, -10), so the moved body lands at (10, 6).
    body.position = offsetMovesBody && offsetGiven ? scale * (place - Rotated(offset, angle)) : scale * place;
    // Written as a negated "within" test so that a NaN, which fails every comparison, is refused
    // along with distances that are too large.
    if (!(std::fabs(body.position.x) <= PHYSICS_COORDINATE_LIMIT
            && std::fabs(body.position.y) <= PHYSICS_COORDINATE_LIMIT)) {
        Error_Raise("physics_fixture_bind: %s", PHYSICS_TOO_FAR);
        return -1;
    }
    // The body has to exist before the shape can be judged, since the checks use its transform and
    // mass. A refusal destroys it again, and the instance is linked only after the checks pass.
    b2Body* madeBody = world.CreateBody(&body);
    // The shape is moved in the body's own frame, which the body's angle turns: the offset ends along the
    // instance's turned axes (turning it here as well would turn it twice).
    const std::unique_ptr<b2Shape> shape
        = Physics_MovedShape(*fixture->Shape(), offsetMovesBody ? b2Vec2_zero : scale * offset);
    if (!ShapeFitsBody(shape.get(), *madeBody, made.density, fixture->id)) {
        world.DestroyBody(madeBody);
        return -1;
    }
    definition.shape = shape.get();
    // Box2D clones the shape into the fixture, so the temporary one may be freed when this method
    // returns.
    b2Fixture* created = madeBody->CreateFixture(&definition);
    auto* object = new CPhysicsObject(this, madeBody, offsetMovesBody ? offset : b2Vec2_zero, category);
    instance->physicsBody = object;
    const int32_t id = object->AddFixture(created);
    RefreshFilters();
    return id;
}

bool CPhysicsWorld::TestOverlap(CInstance* self, CInstance* other, float x, float y, float angle)
{
    if (self->physicsBody == nullptr || other->physicsBody == nullptr
        || !Physics_CheckFinite("physics_test_overlap", {x, y, angle}))
        return false;
    // The question is asked for self placed at the given position and angle; its real body is not
    // moved. The other instance is tested where its body stands.
    const b2Transform placed(b2Vec2(x, y), b2Rot(angle));
    const b2Body* otherBody = other->physicsBody->body;
    for (const b2Fixture* mine = self->physicsBody->body->GetFixtureList(); mine != nullptr; mine = mine->GetNext()) {
        for (const b2Fixture* theirs = otherBody->GetFixtureList(); theirs != nullptr; theirs = theirs->GetNext()) {
            // One overlapping pair of fixtures is enough, so the search stops at the first. The
            // zeros are child indices: shapes such as circles and polygons have just child 0.
            if (b2TestOverlap(mine->GetShape(), 0, theirs->GetShape(), 0, placed, otherBody->GetTransform()))
                return true;
        }
    }
    return false;
}

void Physics_ReleaseInstance(CInstance* instance)
{
    // Deleting null does nothing, so an instance without a body can be passed. Clearing the link
    // makes a second call harmless and keeps the instance from pointing at a deleted object.
    delete instance->physicsBody;
    instance->physicsBody = nullptr;
}
