// The world's soft-body particles as scripts reach them: pixels and degrees in, metres in the system.

#include <algorithm>
#include <cmath>

#include "Files/Buffer/IBuffer.h"
#include "Files/Debug/Console.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Value/Error.h"
#include "Files/Value/Value.h"

namespace {

// A packed 0xBBGGRR colour and a 0..1 alpha.
ParticleColour ColourOf(int32_t colour, float alpha)
{
    // Bytes are taken lowest first: 0xFF8000 gives 0x00, 0x80, 0xFF. Alpha is clamped before the
    // cast, as a larger value would wrap in a byte, and the fraction is cut: 0.5 becomes 127.
    return {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
        static_cast<uint8_t>((colour >> 16) & 0xFF),
        static_cast<uint8_t>(static_cast<int32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f))};
}

bool ParticleIndexIsValid(const ParticleSystem& particles, int32_t index)
{
    return index >= 0 && index < particles.Count();
}

}  // namespace

int32_t CPhysicsWorld::CreateParticle(
    uint32_t flags, float x, float y, float xv, float yv, int32_t colour, float alpha, int32_t category)
{
    if (!Physics_CheckFinite("physics_particle_create", {x, y, xv, yv, alpha}))
        return -1;
    const int32_t index = particles.CreateParticle(
        flags, scale * b2Vec2(x, y), scale * b2Vec2(xv, yv), ColourOf(colour, alpha), category);
    // A full system is reported on the debug console rather than as a runtime error, so the script
    // goes on with -1 as the index.
    if (index < 0)
        DebugConsole->Output(
            "physics_particle_create: the particle system is full (%d particles)\n", particles.Capacity());
    return index;
}

// Fills the pending definition that EndParticleGroup reads; the shape comes from separate calls.
// When a value is refused nothing is stored, and the definition of an earlier group stays in
// place.
void CPhysicsWorld::BeginParticleGroup(uint32_t flags, uint32_t groupFlags, float x, float y, float angle, float xv,
    float yv, float angularVelocity, int32_t colour, float alpha, float strength, int32_t category)
{
    if (!Physics_CheckFinite("physics_particle_group_begin", {x, y, angle, xv, yv, angularVelocity, alpha, strength}))
        return;
    m_pendingGroup.flags = flags;
    m_pendingGroup.groupFlags = groupFlags;
    m_pendingGroup.position = scale * b2Vec2(x, y);
    // The angle changes sign as script angles do, so 90 degrees becomes about -1.571 radians,
    // while the angular velocity below keeps its sign.
    m_pendingGroup.angle = -Physics_DegreesToRadians(angle);
    m_pendingGroup.linearVelocity = scale * b2Vec2(xv, yv);
    m_pendingGroup.angularVelocity = Physics_DegreesToRadians(angularVelocity);
    m_pendingGroup.colour = ColourOf(colour, alpha);
    m_pendingGroup.strength = strength;
    m_pendingGroup.userData = category;
}

void CPhysicsWorld::SetParticleGroupCircle(float radius)
{
    if (!Physics_CheckFinite("physics_particle_group_circle", {radius}))
        return;
    m_pendingKind = PendingShape::Circle;
    // The circle sits on the group's own origin, since the position in the pending definition
    // places the group. A negative radius counts by its size.
    m_pendingCircle.m_p.SetZero();
    m_pendingCircle.m_radius = std::fabs(radius * scale);
}

void CPhysicsWorld::SetParticleGroupBox(float halfWidth, float halfHeight)
{
    if (!Physics_CheckFinite("physics_particle_group_box", {halfWidth, halfHeight}))
        return;
    // A half size of zero becomes one pixel before scaling, so the box never loses its area to a
    // zero given by the script. At a scale of 0.1 that is 0.1 m.
    const float width = halfWidth == 0.0f ? 1.0f : halfWidth;
    const float height = halfHeight == 0.0f ? 1.0f : halfHeight;
    m_pendingKind = PendingShape::Box;
    m_pendingPolygon.SetAsBox(std::fabs(width * scale), std::fabs(height * scale));
}

void CPhysicsWorld::SetParticleGroupPolygon()
{
    // Starts an empty list, so points of an earlier polygon do not join this one. It must come
    // before the points, which are ignored while another kind is pending.
    m_pendingKind = PendingShape::Polygon;
    m_pendingPoints.clear();
}

void CPhysicsWorld::AddParticleGroupPoint(float x, float y)
{
    // A ninth point is dropped without an error, and the polygon is then made from the first
    // eight.
    if (m_pendingKind != PendingShape::Polygon || m_pendingPoints.size() >= PHYSICS_POLYGON_POINTS
        || !Physics_CheckFinite("physics_particle_group_add_point", {x, y}))
        return;
    m_pendingPoints.push_back(scale * b2Vec2(x, y));
}

// Turns the pending shape and definition into a group and files it in the table. Neither is
// cleared here, so a second call without new settings builds from the same data.
int32_t CPhysicsWorld::EndParticleGroup()
{
    const b2Shape* shape = nullptr;
    switch (m_pendingKind) {
    case PendingShape::Circle:
        shape = &m_pendingCircle;
        break;
    case PendingShape::Box:
        shape = &m_pendingPolygon;
        break;
    case PendingShape::Polygon:
        // The polygon is built only now, when its points are known, into the member that a box
        // also uses. The same error is raised for too few points and for points whose hull has no
        // area.
        if (!Physics_AssertHook(Physics_MakePolygon(m_pendingPoints.data(),
                                    static_cast<int32_t>(m_pendingPoints.size()), &m_pendingPolygon),
                L"3 <= count && count <= b2_maxPolygonVertices"))
            return -1;
        shape = &m_pendingPolygon;
        break;
    case PendingShape::None:
        break;
    }
    if (shape == nullptr) {
        Error_Raise("physics_particle_group_end: no shape was given for the particle group");
        return -1;
    }
    m_pendingGroup.shape = shape;
    ParticleGroup* group = particles.CreateGroup(m_pendingGroup);
    if (group == nullptr) {
        Error_Raise("physics_particle_group_end: the shape covers far more places than the %d particles the system "
                    "may hold",
            particles.Capacity());
        return -1;
    }
    // The first empty slot is taken before the table grows, so the id of a deleted or joined group
    // can later stand for a new one.
    auto free = std::find(m_groups.begin(), m_groups.end(), nullptr);
    if (free != m_groups.end()) {
        *free = group;
        return static_cast<int32_t>(free - m_groups.begin());
    }
    const size_t slot = m_groups.size();
    // The table is full here, so the old size is the first new slot. Sizes run 0, 1, 3, 6, 10; the
    // + 3 makes even an empty table grow. The spare slots are null, and GroupTableSize counts them
    // too.
    m_groups.resize((slot * 3 + 3) / 2, nullptr);
    m_groups[slot] = group;
    return static_cast<int32_t>(slot);
}

void CPhysicsWorld::DeleteParticle(int32_t index)
{
    // The particle is only marked here, so the count and the indices of the others do not shift
    // during the call.
    if (ParticleIndexIsValid(particles, index))
        particles.Flags()[index] |= PARTICLE_FLAG_ZOMBIE;
}

int32_t CPhysicsWorld::DeleteParticlesInBox(float x, float y, float halfWidth, float halfHeight)
{
    if (!Physics_CheckFinite("physics_particle_delete_region_box", {x, y, halfWidth, halfHeight}))
        return 0;
    b2PolygonShape box;
    // Half sizes count by their magnitude, and the box is centred on the given place without
    // rotation.
    box.SetAsBox(std::fabs(halfWidth * scale), std::fabs(halfHeight * scale));
    return particles.DestroyInShape(box, b2Transform(scale * b2Vec2(x, y), b2Rot(0.0f)));
}

int32_t CPhysicsWorld::DeleteParticlesInCircle(float x, float y, float radius)
{
    if (!Physics_CheckFinite("physics_particle_delete_region_circle", {x, y, radius}))
        return 0;
    b2CircleShape circle;
    circle.m_radius = std::fabs(radius * scale);
    return particles.DestroyInShape(circle, b2Transform(scale * b2Vec2(x, y), b2Rot(0.0f)));
}

int32_t CPhysicsWorld::DeleteParticlesInPolygon(const float* points, int32_t count)
{
    std::vector<b2Vec2> vertices;
    // The points are a flat list of x, y pairs, so point 3 is at 6 and 7. Points past the eighth
    // are ignored, and a count of zero or less leaves no vertices, which the polygon check
    // refuses.
    for (int32_t index = 0; index < std::min(count, PHYSICS_POLYGON_POINTS); ++index)
        vertices.push_back(scale * b2Vec2(points[2 * index], points[2 * index + 1]));
    b2PolygonShape polygon;
    if (!Physics_AssertHook(Physics_MakePolygon(vertices.data(), static_cast<int32_t>(vertices.size()), &polygon),
            L"3 <= count && count <= b2_maxPolygonVertices"))
        return 0;
    // The vertices are already world places in metres, so the transform neither moves nor turns
    // them.
    return particles.DestroyInShape(polygon, b2Transform(b2Vec2_zero, b2Rot(0.0f)));
}

const ParticleGroup* CPhysicsWorld::Group(int32_t group) const
{
    // The other group operations rely on this test, so a bad id or an empty slot makes them do
    // nothing.
    return group >= 0 && group < GroupTableSize() ? m_groups[group] : nullptr;
}

void CPhysicsWorld::DeleteParticleGroup(int32_t group)
{
    if (Group(group) == nullptr)
        return;
    particles.DestroyGroup(m_groups[group]);
    // Emptying the slot makes the id read as no group and frees it for the next one.
    m_groups[group] = nullptr;
}

void CPhysicsWorld::JoinParticleGroups(int32_t groupA, int32_t groupB)
{
    // Joining a group to itself is refused, as the last step would empty the slot of the group
    // that should remain.
    if (Group(groupA) == nullptr || Group(groupB) == nullptr || groupA == groupB)
        return;
    particles.JoinGroups(m_groups[groupA], m_groups[groupB]);
    // The id of the first group goes on standing for the joined one, while the second id becomes
    // free.
    m_groups[groupB] = nullptr;
}

void CPhysicsWorld::SetParticleFlags(int32_t index, uint32_t flags)
{
    // Replaces the whole set of flags, where DeleteParticle adds one: a zombie mark still pending
    // is lost unless the new flags contain it.
    if (ParticleIndexIsValid(particles, index))
        particles.Flags()[index] = flags;
}

void CPhysicsWorld::SetParticleCategoryFlags(int32_t category, uint32_t flags)
{
    for (int32_t index = 0; index < particles.Count(); ++index) {
        // Category 0 means every particle, so particles whose own category is 0 cannot be picked
        // out alone.
        if (category == 0 || particles.UserData()[index] == category)
            particles.Flags()[index] = flags;
    }
}

void CPhysicsWorld::SetParticleGroupFlags(int32_t group, uint32_t flags)
{
    if (Group(group) != nullptr)
        m_groups[group]->groupFlags = flags;
}

uint32_t CPhysicsWorld::GetParticleGroupFlags(int32_t group) const
{
    const ParticleGroup* held = Group(group);
    return held != nullptr ? held->groupFlags : 0;
}

void CPhysicsWorld::WriteParticleData(IBuffer* buffer, uint32_t flags, int32_t first, int32_t end)
{
    const int32_t count = particles.Count();
    // The end is exclusive: of 10 particles, 8 to 10 writes two. An empty range is accepted only
    // where first is a valid index, so 10 to 10 is refused, with the same lack of effect.
    if (first < 0 || first >= count || end < first || end > count)
        return;
    const int32_t start = buffer->position;
    for (int32_t index = first; index < end; ++index) {
        // The fields of one particle stay together in this order: flags, position, velocity,
        // colour, category. A reader needs the same bits to know which are present.
        if ((flags & 1) != 0)
            buffer->Write(buffer_u32, RValue(static_cast<double>(particles.Flags()[index])));
        if ((flags & 2) != 0) {
            buffer->Write(buffer_f32, RValue(static_cast<double>(particles.Positions()[index].x / scale)));
            buffer->Write(buffer_f32, RValue(static_cast<double>(particles.Positions()[index].y / scale)));
        }
        if ((flags & 4) != 0) {
            buffer->Write(buffer_f32, RValue(static_cast<double>(particles.Velocities()[index].x / scale)));
            buffer->Write(buffer_f32, RValue(static_cast<double>(particles.Velocities()[index].y / scale)));
        }
        if ((flags & 8) != 0) {
            const ParticleColour colour = particles.Colours()[index];
            // Red goes into the high colour byte here, the reverse of the colours scripts pass in:
            // alpha 0xFF with red 0x11, green 0x22, blue 0x33 is written as 0xFF112233.
            const uint32_t packed = static_cast<uint32_t>(colour.a) << 24 | static_cast<uint32_t>(colour.r) << 16
                | static_cast<uint32_t>(colour.g) << 8 | colour.b;
            buffer->Write(buffer_u32, RValue(static_cast<double>(packed)));
        }
        if ((flags & 16) != 0)
            buffer->Write(buffer_s32, RValue(static_cast<double>(particles.UserData()[index])));
    }
    // Going back to the start lets the script read the data at once; a second write without a seek
    // would overwrite it.
    buffer->Seek(buffer_seek_start, start);
}
