// An instance's physics body built from its object's physics settings: the shape the object stores
// (a circle, or a box or polygon of points), scaled by the instance and converted to metres, with the
// object's material.

#include <cmath>

#include "Files/Debug/Console.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/Object_Class.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/Room.h"
#include "Files/Services/AssetServices.h"
#include "Files/Value/Error.h"

namespace {

constexpr int32_t SHAPE_CIRCLE = 0;
// A circle's scales may differ by rounding only.
constexpr float CIRCLE_SCALE_TOLERANCE = 0.0001f;

// The shape into fixture, and the body's offset in pixels; false (with a runtime error) when the
// stored data makes no shape.
bool MakeShape(const CInstance& instance, const CObject& object, float scale, CPhysicsFixture* fixture,
    float* offsetX, float* offsetY)
{
    const ShapePoint* points = object.shapePoints;
    const float xscale = instance.image_xscale;
    const float yscale = instance.image_yscale;
    if (object.shapeKind == SHAPE_CIRCLE) {
        // Centre first, then a point whose x is the radius.
        if (object.pointCount < 2) {
            Error_Raise("Corrupt shape data for %s\n", object.name);
            return false;
        }
        if (!(std::fabs(xscale - yscale) < CIRCLE_SCALE_TOLERANCE)) {
            Error_Raise("Image scale for physics object using circle collision should not vary across axes: %s\n",
                object.name);
            return false;
        }
        fixture->SetCircleShape(scale * points[1].x * xscale);
        *offsetX = -points[0].x * xscale;
        *offsetY = -points[0].y * xscale;
        return true;
    }
    fixture->SetPolygonShape();
    // A mirrored instance turns the points' winding round: they go in backwards to keep it.
    const bool mirrored = xscale * yscale < 0.0f;
    for (int32_t n = 0; n < object.pointCount; ++n) {
        const ShapePoint& point = points[mirrored ? object.pointCount - 1 - n : n];
        if (!fixture->AddPoint(scale * point.x * xscale, scale * point.y * yscale))
            return false;
    }
    *offsetX = 0.0f;
    *offsetY = 0.0f;
    return true;
}

}  // namespace

void CInstance::CreatePhysicsBody(CRoom* room)
{
    if (object == nullptr || !object->usesPhysics || !g_AssetServices.spriteExists(sprite_index) || room == nullptr
        || room->physicsWorld == nullptr)
        return;
    if (object->pointCount <= 0 || object->shapePoints == nullptr) {
        DebugConsole->Output("Physics data with no vertices found, ignoring\n");
        return;
    }
    CPhysicsWorld* world = room->physicsWorld;
    CPhysicsFixture fixture;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    if (!MakeShape(*this, *object, world->scale, &fixture, &offsetX, &offsetY))
        return;
    b2FixtureDef& material = fixture.definition;
    material.isSensor = object->isSensor;
    material.filter.groupIndex = static_cast<int16_t>(object->group);
    material.density = object->density;
    material.restitution = object->restitution;
    material.friction = object->friction;
    fixture.linearDamping = object->linearDamping;
    fixture.angularDamping = object->angularDamping;
    fixture.awake = object->awake;
    fixture.kinematic = object->kinematic;
    world->BindFixture(&fixture, this, offsetX, offsetY, true);
}

void CInstance::RebuildPhysicsBody(CRoom* room)
{
    Physics_ReleaseInstance(this);
    if (object != nullptr && object->usesPhysics)
        CreatePhysicsBody(room);
}
