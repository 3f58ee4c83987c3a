// A room's physics settings as the game data gives them, then scripted shapes, bodies, joints and
// particles over any numbers: nothing the library would assert on may reach it. The input is a stored
// room's pixels-to-metres value, gravity and speed, then commands of one byte each followed by the
// floats they read.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/Instance/Instance.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsObject.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "FuzzQuiet.h"

namespace {

// Reads the input front to back and never runs out: past the end a read gives zero, so a cut-off
// command still runs, with zeros for whatever is missing.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) { }
    bool Empty() const { return m_at >= m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // Takes the four bytes as they stand, so NaN, infinities and denormals all come through.
    // memcpy is used because m_at need not be aligned for a float.
    float Float()
    {
        float value = 0.0f;
        if (m_at + sizeof value <= m_size)
            std::memcpy(&value, m_data + m_at, sizeof value);
        // Moves on even when fewer than four bytes were left. With 6 bytes and m_at at 4, the
        // value is 0, m_at becomes 8 and Empty() turns true, so the last two bytes are dropped.
        m_at += sizeof value;
        return value;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Gives the fixture's shape a new instance to sit on. The instance is listed only if binding left
// it with a body, so joints choose among instances that got one.
void Bind(CPhysicsWorld& world, CRoom& room, CPhysicsFixture* fixture, Input& in, std::vector<CInstance*>& instances)
{
    fixture->definition.density = in.Float();
    fixture->linearDamping = in.Float();
    CInstance* instance = room.CreateInstanceAtDepth(in.Float(), in.Float(), 0.0f, -1);
    instance->image_angle = in.Float();
    world.BindFixture(fixture, instance, in.Float(), in.Float(), (in.Byte() & 1) != 0);
    if (instance->physicsBody != nullptr)
        instances.push_back(instance);
}

// Wraps the byte round the list: 7 with three instances picks index 1. An empty list gives null
// and reads no byte.
CPhysicsObject* Pick(const std::vector<CInstance*>& instances, Input& in)
{
    return instances.empty() ? nullptr : instances[in.Byte() % instances.size()]->physicsBody;
}

// Both picks may land on the same body, so a joint from a body to itself is tried too.
void Joint(CPhysicsWorld& world, const std::vector<CInstance*>& instances, Input& in)
{
    CPhysicsObject* a = Pick(instances, in);
    CPhysicsObject* b = Pick(instances, in);
    if (a == nullptr || b == nullptr)
        return;
    // The floats are read before the kind byte, so each kind takes the same 40 bytes here, however
    // few of them it uses.
    float v[10];
    for (float& value : v)
        value = in.Float();
    switch (in.Byte() % 9) {
    case 0:
        world.CreateDistanceJoint(a, b, v[0], v[1], v[2], v[3], false);
        break;
    case 1:
        world.CreateRopeJoint(a, b, v[0], v[1], v[2], v[3], v[4], false);
        break;
    case 2:
        world.CreateRevoluteJoint(a, b, v[0], v[1], v[2], v[3], true, v[4], v[5], true, false);
        break;
    case 3:
        world.CreatePrismaticJoint(a, b, v[0], v[1], v[2], v[3], v[4], v[5], true, v[6], v[7], true, false);
        break;
    case 4:
        world.CreatePulleyJoint(a, b, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], false);
        break;
    case 5:
        world.CreateWheelJoint(a, b, v[0], v[1], v[2], v[3], true, v[4], v[5], v[6], v[7], false);
        break;
    case 6:
        world.CreateWeldJoint(a, b, v[0], v[1], v[2], v[3], v[4], false);
        break;
    case 7:
        world.CreateFrictionJoint(a, b, v[0], v[1], v[2], v[3], false);
        break;
    default:
        // The two bytes are passed as plain numbers from 0 to 255, not matched here to joints
        // already made.
        world.CreateGearJoint(a, b, in.Byte(), in.Byte(), v[0]);
        break;
    }
}

// Kind flags over all the bits the solver knows, from two bytes.
uint32_t KindFlags(Input& in) { return static_cast<uint32_t>(in.Byte()) << 2 | static_cast<uint32_t>(in.Byte()) << 10; }

void Particles(CPhysicsWorld& world, Input& in)
{
    switch (in.Byte() % 5) {
    case 0:
        world.CreateParticle(KindFlags(in), in.Float(), in.Float(), in.Float(), in.Float(), 0, 1, 0);
        break;
    case 1: {
        // Set before the group begins, so the limit is in place when its particles are made.
        world.particles.maxCount = 4096;
        const uint32_t flags = KindFlags(in), groupFlags = in.Byte() & 3;
        // The shape has to be set between the begin and end calls; the parity of the next byte
        // chooses circle or box.
        world.BeginParticleGroup(flags, groupFlags, in.Float(), in.Float(), in.Float(), in.Float(), in.Float(),
            in.Float(), in.Byte(), 1, in.Float(), 0);
        if (in.Byte() % 2 == 0)
            world.SetParticleGroupCircle(in.Float());
        else
            world.SetParticleGroupBox(in.Float(), in.Float());
        world.EndParticleGroup();
        break;
    }
    case 4:
        world.SetParticleFlags(in.Byte(), KindFlags(in));
        break;
    case 2:
        world.DeleteParticlesInCircle(in.Float(), in.Float(), in.Float());
        break;
    // Reached by remainder 3 alone, as 0, 1, 2 and 4 have their own cases.
    default:
        world.JoinParticleGroups(in.Byte(), in.Byte());
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (FuzzQuiet_Start(), true);
    (void)quiet;
    Input in(data, size);
    CRoom stored;
    stored.physicsEnabled = true;
    stored.pixelsToMetres = in.Float();
    // The cast lets gravity point either way: byte 0xF6 becomes -10.
    stored.gravityX = static_cast<int8_t>(in.Byte());
    stored.gravityY = static_cast<int8_t>(in.Byte());
    stored.speed = in.Byte();
    CRoom room;
    // The room is made current before it is instantiated from the stored settings.
    Run_SetCurrentRoom(&room);
    room.Instantiate(&stored, false, false);
    std::vector<CInstance*> instances;
    // Stops when the room has no physics world, the input is used up, or 64 commands have run,
    // which bounds the time one input takes.
    for (int command = 0; room.physicsWorld != nullptr && !in.Empty() && command < 64; ++command) {
        CPhysicsWorld& world = *room.physicsWorld;
        CPhysicsFixture* fixture = PhysicsFixture_Create();
        switch (in.Byte() % 8) {
        case 0:
            fixture->SetCircleShape(in.Float());
            break;
        case 1:
            fixture->SetBoxShape(in.Float(), in.Float());
            break;
        case 2:
            fixture->SetEdgeShape(in.Float(), in.Float(), in.Float(), in.Float());
            break;
        case 3:
        case 4: {
            if (in.Byte() % 2 == 0)
                fixture->SetPolygonShape();
            else
                fixture->SetChainShape((in.Byte() & 1) != 0);
            // Gives 0 to 11 points, so empty and too-short polygons and chains are tried as well.
            for (int point = in.Byte() % 12; point > 0; --point)
                fixture->AddPoint(in.Float(), in.Float());
            break;
        }
        case 5:
            Joint(world, instances, in);
            break;
        case 6:
            Particles(world, in);
            break;
        default:
            for (int frame = in.Byte() % 4; frame > 0; --frame)
                PhysicsWorldUpdate(60, false);
            break;
        }
        // Joint, particle and step commands set no shape, so their fixture is not bound.
        if (fixture->Shape() != nullptr)
            Bind(world, room, fixture, in, instances);
        // Each round deletes its own fixture, bound or not, so later steps run on bodies whose
        // fixture is already gone.
        PhysicsFixture_Delete(fixture->id);
    }
    // One last step, so that what the final command made is simulated at least once.
    PhysicsWorldUpdate(60, false);
    // The room is a local, so the current-room pointer must be cleared before it is destroyed, or
    // it would dangle into the next input.
    Run_SetCurrentRoom(nullptr);
    return 0;
}
