// physics_particle_*: single particles, groups, regions, flags, the system's parameters, buffers and drawing.

#include <cmath>
#include <vector>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/DS/DS_List.h"
#include "Files/Function/Function_DS.h"
#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/PhysicsBuiltins/Physics_Builtins.h"
#include "Files/Value/Error.h"

namespace {

// The current room's world; without one the error names the built-in as "<name>() ..." (a null name: the
// plain no-world error).
CPhysicsWorld* ParticleWorld(const char* name)
{
    // After the error is raised a null still goes back, so each built-in tests the pointer before
    // it touches the world.
    CPhysicsWorld* world = Physics_CurrentWorld();
    // The name is tested before it reaches the format, as "%s" must not be given a null pointer.
    // With "physics_particle_count" the message starts "physics_particle_count() " and the
    // no-world text follows.
    if (world == nullptr && name != nullptr)
        Error_Raise("%s() %s", name, PHYSICS_NO_WORLD);
    else if (world == nullptr)
        Error_Raise("%s", PHYSICS_NO_WORLD);
    return world;
}

IBuffer* BufferOrError(RValue* args, int index)
{
    // The index is the position of the buffer's id among the script's arguments, not the id
    // itself: 0 for the whole system's data, 1 for a single particle or a group.
    IBuffer* buffer = Buffer_Get(WZGI32(args, index));
    if (buffer == nullptr)
        Error_Raise("%s", PHYSICS_NO_BUFFER);
    return buffer;
}

void F_ParticleCreate(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The -1 is set before the world is looked up, so it is what the script receives when there is
    // no world. The built-ins below that return a value start the same way.
    result = -1.0;
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_create"))
        result = world->CreateParticle(WZGU32(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4),
            WZGI32(args, 5), WZGF(args, 6), WZGI32(args, 7));
}

void F_ParticleDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_delete"))
        world->DeleteParticle(WZGI32(args, 0));
}

void F_ParticleDeleteRegionCircle(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The region goes on in the numbers the script gave; no scale is applied on this side of the
    // call.
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_delete_region_circle"))
        world->DeleteParticlesInCircle(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2));
}

void F_ParticleDeleteRegionBox(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_delete_region_box"))
        world->DeleteParticlesInBox(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3));
}

void F_ParticleDeleteRegionPoly(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsWorld* world = ParticleWorld("physics_particle_delete_region_poly");
    // The list is looked up only when there is a world, so a missing world raises its own error
    // and nothing more. A null or empty list ends the call quietly, with no particle deleted.
    const CDS_List* list = world != nullptr ? DsList_Get(WZGI32(args, 0)) : nullptr;
    if (list == nullptr || list->Size() == 0)
        return;
    // The points are flattened as x, y, x, y, the layout that the division by two in the last call
    // relies on.
    std::vector<float> points;
    // The test on index + 1 keeps the second read inside the list and drops an unpaired last
    // entry: with 7 entries the loop runs for 0, 2 and 4, giving 3 points, and the seventh is
    // ignored.
    for (int index = 0; index + 1 < list->Size(); index += 2) {
        points.push_back(static_cast<float>(list->GetItem(index)->ToReal()));
        points.push_back(static_cast<float>(list->GetItem(index + 1)->ToReal()));
    }
    // The count passed is of points, not floats: 6 floats make 3 points. The vector owns the
    // memory and frees it on return, so the pointer is good only during this call.
    world->DeleteParticlesInPolygon(points.data(), static_cast<int32_t>(points.size() / 2));
}

void F_ParticleSetFlags(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The null name selects the plain no-world error, without the built-in's name in front.
    if (CPhysicsWorld* world = ParticleWorld(nullptr))
        world->SetParticleFlags(WZGI32(args, 0), WZGU32(args, 1));
}

void F_ParticleSetCategoryFlags(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld(nullptr))
        world->SetParticleCategoryFlags(WZGI32(args, 0), WZGU32(args, 1));
}

void F_ParticleDraw(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particles_draw"))
        world->DrawParticles(WZGU32(args, 0), WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3));
}

void F_ParticleDrawExt(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particles_draw"))
        world->DrawParticlesExt(WZGU32(args, 0), WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3), WZGF(args, 4),
            WZGF(args, 5), WZGF(args, 6), WZGI32(args, 7), WZGF(args, 8));
}

void F_ParticleCount(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = -1.0;
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_count"))
        result = world->particles.Count();
}

void F_ParticleGetData(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    CPhysicsWorld* world = ParticleWorld("physics_particle_data");
    // The buffer is looked up only once a world is known, so a call raises one error at most here,
    // for the world or for the buffer. The last two arguments are a start and an end that is not
    // included: 0 to Count() covers the whole system.
    if (IBuffer* buffer = world != nullptr ? BufferOrError(args, 0) : nullptr)
        world->WriteParticleData(buffer, WZGU32(args, 1), 0, world->particles.Count());
}

void F_ParticleGetDataParticle(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    CPhysicsWorld* world = ParticleWorld("physics_particle_get_data_particle");
    const int32_t index = WZGI32(args, 0);
    // One particle is the range from index to index + 1, so index 5 asks for 5 up to but not
    // including 6. The index is passed on without a check here.
    if (IBuffer* buffer = world != nullptr ? BufferOrError(args, 1) : nullptr)
        world->WriteParticleData(buffer, WZGU32(args, 2), index, index + 1);
}

void F_ParticleGroupBegin(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The group under construction is kept by the world between script calls: the shape and point
    // built-ins below take no group id and act on whatever was begun here, and
    // physics_particle_group_end hands back the result.
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_begin"))
        world->BeginParticleGroup(WZGU32(args, 0), WZGU32(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4),
            WZGF(args, 5), WZGF(args, 6), WZGF(args, 7), WZGI32(args, 8), WZGF(args, 9), WZGF(args, 10),
            WZGI32(args, 11));
}

void F_ParticleGroupCircle(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_circle"))
        world->SetParticleGroupCircle(WZGF(args, 0));
}

void F_ParticleGroupBox(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_box"))
        world->SetParticleGroupBox(WZGF(args, 0), WZGF(args, 1));
}

void F_ParticleGroupPolygon(RValue&, CInstance*, CInstance*, int, RValue*)
{
    // The call carries no coordinates of its own; points come one at a time through
    // physics_particle_group_add_point.
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_polygon"))
        world->SetParticleGroupPolygon();
}

void F_ParticleGroupAddPoint(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_add_point"))
        world->AddParticleGroupPoint(WZGF(args, 0), WZGF(args, 1));
}

void F_ParticleGroupEnd(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = -1.0;
    // The value returned here replaces the -1; group built-ins such as join, delete and the
    // queries take a group's number as their argument.
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_end"))
        result = world->EndParticleGroup();
}

void F_ParticleGroupJoin(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_join"))
        world->JoinParticleGroups(WZGI32(args, 0), WZGI32(args, 1));
}

void F_ParticleGroupDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_delete"))
        world->DeleteParticleGroup(WZGI32(args, 0));
}

void F_ParticleGroupGetData(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    CPhysicsWorld* world = ParticleWorld("physics_particle_group_get_data");
    // Each lookup depends on the one before it: world, then buffer, then group. A missing world or
    // buffer raises an error, while an unknown group just leaves nothing to write.
    IBuffer* buffer = world != nullptr ? BufferOrError(args, 1) : nullptr;
    const ParticleGroup* group = buffer != nullptr ? world->Group(WZGI32(args, 0)) : nullptr;
    // An empty group is turned away before its range is asked for. Last() stands where the other
    // callers pass an end that is not included, so it has to be one past the group's final
    // particle.
    if (group != nullptr && group->Count() > 0)
        world->WriteParticleData(buffer, WZGU32(args, 2), group->First(), group->Last());
}

void F_ParticleSetGroupFlags(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld(nullptr))
        world->SetParticleGroupFlags(WZGI32(args, 0), WZGU32(args, 1));
}

void F_ParticleGetGroupFlags(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    // Script numbers are doubles, which hold any 32-bit flag word exactly, so no bit is lost in
    // the conversion.
    if (CPhysicsWorld* world = ParticleWorld(nullptr))
        result = static_cast<double>(world->GetParticleGroupFlags(WZGI32(args, 0)));
}

// ---- Group queries: 0 for a slot that holds no group ----

struct GroupQuery {
    // Used for the no-world error only, not to register the built-in; null selects the plain
    // message.
    const char* name;
    // The scale is handed in because a group holds lengths in world units, while scripts work in
    // room units. Rows that return no length ignore it.
    double (*read)(const ParticleGroup& group, float scale);
};

// A row's position is its identity: PARTICLE_BUILTINS picks rows by number, so
// F_ParticleGroupQuery<7> is the angular velocity. A row inserted in the middle would shift the
// later queries unless those numbers change too. Positions and velocities are divided by the
// scale: at scale 0.1, a centre x of 5 is reported as 50.
constexpr GroupQuery GROUP_QUERIES[] = {
    {"physics_particle_group_count", [](const ParticleGroup& g, float) -> double { return g.Count(); }},
    {"physics_particle_group_get_mass", [](const ParticleGroup& g, float) -> double { return g.Mass(); }},
    {"physics_particle_group_get_inertia", [](const ParticleGroup& g, float) -> double { return g.Inertia(); }},
    {"physics_particle_group_get_centre_x", [](const ParticleGroup& g, float s) -> double { return g.Centre().x / s; }},
    {"physics_particle_group_get_centre_y", [](const ParticleGroup& g, float s) -> double { return g.Centre().y / s; }},
    {"physics_particle_group_get_vel_x",
        [](const ParticleGroup& g, float s) -> double { return g.LinearVelocity().x / s; }},
    {"physics_particle_group_get_vel_y",
        [](const ParticleGroup& g, float s) -> double { return g.LinearVelocity().y / s; }},
    {nullptr, [](const ParticleGroup& g, float) -> double { return Physics_RadiansToDegrees(g.AngularVelocity()); }},
    {"physics_particle_group_get_x", [](const ParticleGroup& g, float s) -> double { return g.transform.p.x / s; }},
    {"physics_particle_group_get_y", [](const ParticleGroup& g, float s) -> double { return g.transform.p.y / s; }},
    {"physics_particle_group_get_angle",
        [](const ParticleGroup& g, float) -> double {
            // The rotation is stored as a sine and cosine, and atan2 recovers the angle with the
            // right quadrant, between -pi and pi. A sine of 1 with a cosine of 0 gives pi/2, and a
            // group that has turned more than once does not report the extra turns.
            return Physics_RadiansToDegrees(std::atan2(g.transform.q.s, g.transform.q.c));
        }},
};

// Each row number makes a separate plain function with the signature the built-in table needs, so
// the row is fixed at compile time and needs no lookup by name.
template <int Query>
void F_ParticleGroupQuery(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    CPhysicsWorld* world = ParticleWorld(GROUP_QUERIES[Query].name);
    if (world == nullptr)
        return;
    const ParticleGroup* group = world->Group(WZGI32(args, 0));
    // The two failures differ for the script: -1 means there was no world, 0 that the slot holds
    // no group.
    result = group != nullptr ? GROUP_QUERIES[Query].read(*group, world->scale) : 0.0;
}

// ---- The system's parameters ----

struct Parameter {
    // Both names serve only the no-world error. A null one, as in the density row's setter, gives
    // the plain message.
    const char* getter;
    const char* setter;
    // Reads take the world as const and convert stored values back to script units; writes receive
    // the raw arguments, so each row chooses its own type, an integer for the maximum count and a
    // float for the rest.
    double (*read)(const CPhysicsWorld& world);
    // Null: the value was refused (with a runtime error).
    void (*write)(CPhysicsWorld& world, RValue* args);
};

// A parameter the solver divides by or multiplies into every particle: finite; for the radius, above 0.
bool ParameterIsSound(const char* name, float value, bool positive)
{
    if (!Physics_CheckFinite(name, {value}))
        return false;
    // Finiteness has to be tested first: a NaN compares false with everything, so it would slip
    // past this test.
    if (positive && value <= 0.0f) {
        Error_Raise("%s: the value must be above 0", name);
        return false;
    }
    return true;
}

// As with the group queries, the row number is the template argument in PARTICLE_BUILTINS: 0
// maximum count, 1 radius, 2 density, 3 damping, 4 gravity scale. Getter and setter share a row,
// so one number serves both.
constexpr Parameter PARAMETERS[] = {
    {"physics_particle_max_count", "physics_particle_set_max_count",
        [](const CPhysicsWorld& w) -> double { return w.particles.maxCount; },
        [](CPhysicsWorld& w, RValue* args) { w.particles.maxCount = WZGI32(args, 0); }},
    {"physics_particle_radius", "physics_particle_set_radius",
        [](const CPhysicsWorld& w) -> double { return w.particles.radius / w.scale; },
        [](CPhysicsWorld& w, RValue* args) {
            // The radius is stored in world units and tested after the multiplication, so a
            // product that overflows to infinity or shrinks to 0 is refused as well. At scale 0.1
            // a script value of 5 is stored as 0.5, and the getter's division gives 5 again.
            const float radius = WZGF(args, 0) * w.scale;
            if (ParameterIsSound("physics_particle_set_radius", radius, true))
                w.particles.radius = radius;
        }},
    {"physics_particle_density", nullptr, [](const CPhysicsWorld& w) -> double { return w.particles.density; },
        [](CPhysicsWorld& w, RValue* args) {
            // Not a length, so it is stored without the scale, as are damping and gravity scale. A
            // refused value leaves the previous one in place.
            const float density = WZGF(args, 0);
            if (ParameterIsSound("physics_particle_set_density", density, false))
                w.particles.density = density;
        }},
    {"physics_particle_damping", "physics_particle_set_damping",
        [](const CPhysicsWorld& w) -> double { return w.particles.damping; },
        [](CPhysicsWorld& w, RValue* args) {
            const float damping = WZGF(args, 0);
            if (ParameterIsSound("physics_particle_set_damping", damping, false))
                w.particles.damping = damping;
        }},
    {"physics_particle_gravity_scale", "physics_particle_set_gravity_scale",
        [](const CPhysicsWorld& w) -> double { return w.particles.gravityScale; },
        [](CPhysicsWorld& w, RValue* args) {
            const float scale = WZGF(args, 0);
            if (ParameterIsSound("physics_particle_set_gravity_scale", scale, false))
                w.particles.gravityScale = scale;
        }},
};

template <int Which>
void F_ParticleGetParameter(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = -1.0;
    // PARAMETERS is constexpr and its lambdas capture nothing, so they convert to the plain
    // function pointers called here.
    if (const CPhysicsWorld* world = ParticleWorld(PARAMETERS[Which].getter))
        result = PARAMETERS[Which].read(*world);
}

template <int Which>
void F_ParticleSetParameter(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The setter returns nothing to the script; a refused value shows up only through the error
    // raised in the row's write.
    if (CPhysicsWorld* world = ParticleWorld(PARAMETERS[Which].setter))
        PARAMETERS[Which].write(*world, args);
}

// Each row gives the script's name, an argument count and the function. The functions ignore the
// count they are passed and index args directly, so a row's count must cover the highest index its
// function reads: 12 for physics_particle_group_begin, which reads 0 to 11.
constexpr PhysicsBuiltin PARTICLE_BUILTINS[] = {
    {"physics_particle_create", 8, F_ParticleCreate},
    {"physics_particle_delete", 1, F_ParticleDelete},
    {"physics_particle_delete_region_circle", 3, F_ParticleDeleteRegionCircle},
    {"physics_particle_delete_region_box", 4, F_ParticleDeleteRegionBox},
    {"physics_particle_delete_region_poly", 1, F_ParticleDeleteRegionPoly},
    {"physics_particle_set_flags", 2, F_ParticleSetFlags},
    {"physics_particle_set_category_flags", 2, F_ParticleSetCategoryFlags},
    {"physics_particle_draw", 4, F_ParticleDraw},
    {"physics_particle_draw_ext", 9, F_ParticleDrawExt},
    {"physics_particle_count", 0, F_ParticleCount},
    {"physics_particle_get_data", 2, F_ParticleGetData},
    {"physics_particle_get_data_particle", 3, F_ParticleGetDataParticle},
    {"physics_particle_group_begin", 12, F_ParticleGroupBegin},
    {"physics_particle_group_circle", 2, F_ParticleGroupCircle},
    {"physics_particle_group_box", 3, F_ParticleGroupBox},
    {"physics_particle_group_polygon", 1, F_ParticleGroupPolygon},
    {"physics_particle_group_add_point", 3, F_ParticleGroupAddPoint},
    {"physics_particle_group_end", 0, F_ParticleGroupEnd},
    {"physics_particle_group_join", 2, F_ParticleGroupJoin},
    {"physics_particle_group_delete", 1, F_ParticleGroupDelete},
    {"physics_particle_group_count", 1, F_ParticleGroupQuery<0>},
    {"physics_particle_group_get_data", 3, F_ParticleGroupGetData},
    {"physics_particle_group_get_mass", 1, F_ParticleGroupQuery<1>},
    {"physics_particle_group_get_inertia", 1, F_ParticleGroupQuery<2>},
    {"physics_particle_group_get_centre_x", 1, F_ParticleGroupQuery<3>},
    {"physics_particle_group_get_centre_y", 1, F_ParticleGroupQuery<4>},
    {"physics_particle_group_get_vel_x", 1, F_ParticleGroupQuery<5>},
    {"physics_particle_group_get_vel_y", 1, F_ParticleGroupQuery<6>},
    {"physics_particle_group_get_ang_vel", 1, F_ParticleGroupQuery<7>},
    {"physics_particle_group_get_x", 1, F_ParticleGroupQuery<8>},
    {"physics_particle_group_get_y", 1, F_ParticleGroupQuery<9>},
    {"physics_particle_group_get_angle", 1, F_ParticleGroupQuery<10>},
    {"physics_particle_set_group_flags", 2, F_ParticleSetGroupFlags},
    {"physics_particle_get_group_flags", 1, F_ParticleGetGroupFlags},
    {"physics_particle_get_max_count", 0, F_ParticleGetParameter<0>},
    {"physics_particle_get_radius", 0, F_ParticleGetParameter<1>},
    {"physics_particle_get_density", 0, F_ParticleGetParameter<2>},
    {"physics_particle_get_damping", 0, F_ParticleGetParameter<3>},
    {"physics_particle_get_gravity_scale", 0, F_ParticleGetParameter<4>},
    {"physics_particle_set_max_count", 1, F_ParticleSetParameter<0>},
    {"physics_particle_set_radius", 1, F_ParticleSetParameter<1>},
    {"physics_particle_set_density", 1, F_ParticleSetParameter<2>},
    {"physics_particle_set_damping", 1, F_ParticleSetParameter<3>},
    {"physics_particle_set_gravity_scale", 1, F_ParticleSetParameter<4>},
};

}  // namespace

// The span points at a table with static storage, so callers can keep it for the whole run.
std::span<const PhysicsBuiltin> Physics_ParticleBuiltins() { return PARTICLE_BUILTINS; }
