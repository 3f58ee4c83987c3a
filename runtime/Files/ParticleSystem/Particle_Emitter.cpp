// Emitters, making particles, and the step of a system.

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "Files/Debug/Console.h"
#include "Files/ParticleSystem/Particle_Lanes.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Support/Support_Random.h"
#include "Files/Value/Error.h"

namespace {

int32_t s_emitterCount = 0;
// Living particles of every system, kept under PARTICLE_LIMIT.
int64_t s_particleCount = 0;

constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;

bool InSlotRange(const CParticleSystem* system, int32_t emitter)
{
    return system != nullptr && emitter >= 0 && static_cast<size_t>(emitter) < system->emitters.size();
}

// The emitter of that slot when it exists.
CParticleEmitter* Existing(int32_t system, int32_t emitter)
{
    CParticleEmitter* record = ParticleEmitter_Get(system, emitter);
    return record != nullptr && record->exists ? record : nullptr;
}

// The count a burst may make: a negative count is one particle by chance, and nothing passes the limit.
int32_t BurstCount(int32_t number)
{
    if (number < 0) {
        if (Random_Below(number == INT_MIN ? INT_MAX : -number) != 0)
            return 0;
        number = 1;
    }
    const auto room = static_cast<int32_t>(std::max<int64_t>(PARTICLE_LIMIT - s_particleCount, 0));
    return std::clamp(number, 0, room);
}

// Room for count more particles, growing the array by at least half so that many small spawns
// into one emitter cost no more than one large burst.
void MakeRoom(CParticleEmitter& emitter, int32_t count)
{
    std::vector<CParticle>& particles = emitter.particles;
    const size_t needed = particles.size() + static_cast<size_t>(count);
    if (needed > particles.capacity())
        particles.reserve(std::max(needed, particles.capacity() + particles.capacity() / 2));
    s_particleCount += count;
}

// A point of the region in unit coordinates, by rejection for the ellipse and the diamond. The
// tries are bounded so that a generator stuck on one value cannot hang the step: the centre then.
void RegionPoint(const CParticleEmitter& emitter, float* c, float* d)
{
    for (int attempt = 0; attempt < PARTICLE_REJECTION_TRIES; ++attempt) {
        *c = Particle_Random(0.0f, 1.0f, emitter.distribution);
        *d = Particle_Random(0.0f, 1.0f, emitter.distribution);
        if (emitter.distribution == 2 && emitter.shape != PARTICLE_REGION_LINE) {
            if (Random_Real(1.0) < 0.5)
                *c = static_cast<float>(Random_Real(1.0));
            else
                *d = static_cast<float>(Random_Real(1.0));
        }
        const float u = *c - 0.5f, v = *d - 0.5f;
        if (emitter.shape == PARTICLE_REGION_ELLIPSE && u * u + v * v > 0.25f)
            continue;
        if (emitter.shape == PARTICLE_REGION_DIAMOND && std::fabs(u) + std::fabs(v) > 0.5f)
            continue;
        return;
    }
    *c = *d = 0.5f;
}

void Burst(CParticleEmitter& emitter, int32_t type, int32_t number)
{
    const int32_t count = BurstCount(number);
    MakeRoom(emitter, count);
    for (int32_t made = 0; made < count; ++made) {
        float c = 0, d = 0;
        RegionPoint(emitter, &c, &d);
        const float x = emitter.xMin + (emitter.xMax - emitter.xMin) * c;
        const float y = emitter.yMin + (emitter.yMax - emitter.yMin) * (emitter.shape == PARTICLE_REGION_LINE ? c : d);
        Particle_Init(emitter.particles.emplace_back(), x, y, type);
    }
}

// The gravity's pull as a vector, worked out once for a run of particles of one type.
struct Pull {
    const CParticleType* type = nullptr;
    float x = 0, y = 0;

    void For(const CParticleType& of)
    {
        if (type == &of)
            return;
        type = &of;
        const float g = of.gravityDirection * DEGREES_TO_RADIANS;
        x = std::cos(g) * of.gravityAmount;
        y = -std::sin(g) * of.gravityAmount;
    }
};

// Ages the particle, kills it when its life is over and makes what it spawns: false when it died.
// Spawns into this emitter may move its particles. Sets spawnsItself for a type that spawns itself.
bool Live(int32_t systemIndex, CParticle& particle, const CParticleType* type, bool& spawnsItself)
{
    ++particle.age;
    const float x = particle.x, y = particle.y;
    if (particle.age >= particle.lifetime) {
        particle.alive = false;
        if (type != nullptr && type->deathNumber > 0)
            Particle_Create(systemIndex, x, y, type->deathType, type->deathNumber);
        return false;
    }
    if (type == nullptr || type->stepNumber == 0)
        return true;
    int32_t number = type->stepNumber;
    if (number < 0) {
        if (static_cast<int64_t>(Random_Real(1.0) * -static_cast<double>(number)) != 0)
            return true;
        number = 1;
    }
    if (type->stepType == particle.type)
        spawnsItself = true;
    else
        Particle_Create(systemIndex, x, y, type->stepType, number);
    return true;
}

ParticleFloats Lanes(float value) { return ParticleFloats{value, value, value, value}; }

// Gravity's pull added to the motion: the direction and speed of the sum, lane by lane where the
// angle is worked out.
void Fall(const CParticleType& type, Pull& pull, ParticleFloats& speed, ParticleFloats& direction)
{
    pull.For(type);
    const ParticleSinCos heading = Particle_SinCos(direction * DEGREES_TO_RADIANS);
    const ParticleFloats vx = heading.cosine * speed + pull.x;
    const ParticleFloats vy = -heading.sine * speed + pull.y;
    for (int lane = 0; lane < PARTICLE_LANES; ++lane) {
        if (vx[lane] != 0.0f) {
            const float a = std::atan2(vy[lane], vx[lane]) / DEGREES_TO_RADIANS;
            direction[lane] = a <= 0.0f ? -a : 360.0f - a;
        } else if (vy[lane] != 0.0f) {
            direction[lane] = vy[lane] > 0.0f ? 270.0f : 90.0f;
        }
        direction[lane] -= 360.0f * std::floor(direction[lane] / 360.0f);
        speed[lane] = std::sqrt(vx[lane] * vx[lane] + vy[lane] * vy[lane]);
    }
}

// Up to four particles of one type waiting for their motion and looks, by index: a spawn in the life
// pass may move the emitter's particles.
struct Group {
    size_t indices[PARTICLE_LANES];
    int count = 0;
    const CParticleType* type = nullptr;
};

// One step's motion and looks of the group's particles, side by side; lanes past its count repeat the
// first particle and are not stored. Each has lived through this step's life: 0 < age < lifetime.
void MoveAndLookTogether(std::vector<CParticle>& particles, const Group& group, Pull& pull)
{
    const CParticleType& type = *group.type;
    const int count = group.count;
    const CParticle* four[PARTICLE_LANES];
    for (int lane = 0; lane < PARTICLE_LANES; ++lane)
        four[lane] = &particles[group.indices[lane < count ? lane : 0]];
    ParticleFloats x = Particle_Floats(four, &CParticle::x), y = Particle_Floats(four, &CParticle::y);
    ParticleFloats speed = Particle_Floats(four, &CParticle::speed);
    ParticleFloats direction = Particle_Floats(four, &CParticle::direction);
    ParticleFloats angle = Particle_Floats(four, &CParticle::angle), size = Particle_Floats(four, &CParticle::size);
    const ParticleFloats age = Particle_Floats(four, &CParticle::age);
    const ParticleFloats lifetime = Particle_Floats(four, &CParticle::lifetime);
    const ParticleInts colours = Particle_Ints(four, &CParticle::colour);
    const ParticleInts speedPhase
        = Particle_Ints(four, [](const CParticle& particle) { return (particle.age + 4 * particle.seed) % 20; });
    const ParticleInts directionPhase
        = Particle_Ints(four, [](const CParticle& particle) { return (particle.age + 3 * particle.seed) % 24; });
    const ParticleFloats zero = Lanes(0.0f);
    const ParticleFloats xPrevious = x, yPrevious = y;
    speed += type.speedIncrement;
    speed = Particle_Select(speed < zero, zero, speed);
    direction += type.directionIncrement;
    angle += type.angleIncrement;
    if (type.gravityAmount != 0.0f)
        Fall(type, pull, speed, direction);
    const ParticleFloats s = speed + Particle_Wiggles(speedPhase, 20) * type.speedWiggle;
    const ParticleFloats r
        = (direction + Particle_Wiggles(directionPhase, 24) * type.directionWiggle) * DEGREES_TO_RADIANS;
    const ParticleSinCos motion = Particle_SinCos(r);
    x += motion.cosine * s;
    y -= motion.sine * s;
    size += type.sizeIncrement;
    size = Particle_Select(size < zero, zero, size);
    const ParticleFloats alpha = Particle_AlphasOverLife(type, age, lifetime);
    const ParticleInts colour = Particle_ColoursOverLife(type, age, lifetime, colours);
    for (int lane = 0; lane < count; ++lane) {
        CParticle& particle = particles[group.indices[lane]];
        particle.xPrevious = xPrevious[lane], particle.yPrevious = yPrevious[lane];
        particle.x = x[lane], particle.y = y[lane];
        particle.speed = speed[lane], particle.direction = direction[lane], particle.angle = angle[lane];
        particle.size = size[lane];
        particle.alpha = alpha[lane];
        particle.colour = colour[lane];
    }
}

// One step of every particle of the emitter: its life (it ages, dies, spawns), then its motion and
// looks, four at a time through runs of one type. Particles that land in this emitter meanwhile are
// visited in the same pass; nothing of a step reads another particle, so one pass does what a pass
// of each would. The dead are then moved out, the living kept in order.
bool UpdateParticles(int32_t systemIndex, CParticleEmitter& emitter)
{
    std::vector<CParticle>& particles = emitter.particles;
    bool spawnsItself = false;
    bool anyDied = false;
    ParticleTypeCache types;
    Pull pull;
    Group group;
    for (size_t index = 0; index < particles.size(); ++index) {
        const CParticleType* type = types.For(particles[index].type);
        if (!Live(systemIndex, particles[index], type, spawnsItself)) {
            anyDied = true;
            continue;
        }
        if (type == nullptr)
            continue;
        if (group.count == PARTICLE_LANES || (group.count > 0 && type != group.type)) {
            MoveAndLookTogether(particles, group, pull);
            group.count = 0;
        }
        group.type = type;
        group.indices[group.count++] = index;
    }
    if (group.count > 0)
        MoveAndLookTogether(particles, group, pull);
    // Most steps kill nobody: the scan for the dead is skipped then.
    if (anyDied)
        s_particleCount -= static_cast<int64_t>(
            std::erase_if(particles, [](const CParticle& particle) { return !particle.alive; }));
    return spawnsItself;
}

void MakeAt(int32_t systemIndex, float x, float y, int32_t type, int32_t colour, bool coloured, int32_t number)
{
    CParticleSystem* system = ParticleSystem_Get(systemIndex);
    if (system == nullptr) {
        DebugConsole->Output("part_particles_create :: particle system does not exist!\n");
        return;
    }
    if (!ParticleType_Exists(type)) {
        DebugConsole->Output("part_particles_create :: particle type does not exist!\n");
        return;
    }
    if (number <= 0)
        return;
    if (system->emitters.empty())
        ParticleEmitter_Create(systemIndex);
    CParticleEmitter& emitter = *system->emitters[0];
    const int32_t count = BurstCount(number);
    MakeRoom(emitter, count);
    for (int32_t made = 0; made < count; ++made) {
        CParticle& particle = emitter.particles.emplace_back();
        Particle_Init(particle, x, y, type);
        if (coloured)
            particle.colour = colour;
    }
}

}  // namespace

int32_t ParticleEmitter_Create(int32_t systemIndex)
{
    CParticleSystem* system = ParticleSystem_Get(systemIndex);
    if (system == nullptr)
        return -1;
    auto slot = std::find_if(system->emitters.begin(), system->emitters.end(),
        [](const std::unique_ptr<CParticleEmitter>& emitter) { return !emitter->exists; });
    if (slot == system->emitters.end())
        slot = system->emitters.insert(system->emitters.end(), nullptr);
    else
        s_particleCount -= static_cast<int64_t>((*slot)->particles.size());
    *slot = std::make_unique<CParticleEmitter>();
    (*slot)->exists = true;
    ++s_emitterCount;
    return static_cast<int32_t>(slot - system->emitters.begin());
}

void ParticleEmitter_Destroy(int32_t system, int32_t emitter)
{
    if (CParticleEmitter* record = Existing(system, emitter)) {
        record->exists = false;
        --s_emitterCount;
    }
}

void ParticleEmitter_DestroyAll(int32_t systemIndex)
{
    CParticleSystem* system = ParticleSystem_Get(systemIndex);
    if (system == nullptr)
        return;
    for (const std::unique_ptr<CParticleEmitter>& emitter : system->emitters) {
        s_emitterCount -= emitter->exists ? 1 : 0;
        s_particleCount -= static_cast<int64_t>(emitter->particles.size());
    }
    system->emitters.clear();
}

void ParticleSystem_ClearParticles(int32_t index)
{
    CParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr)
        return;
    for (const std::unique_ptr<CParticleEmitter>& emitter : system->emitters) {
        s_particleCount -= static_cast<int64_t>(emitter->particles.size());
        emitter->particles.clear();
        emitter->particles.shrink_to_fit();
    }
}

bool ParticleEmitter_Exists(int32_t system, int32_t emitter) { return Existing(system, emitter) != nullptr; }

CParticleEmitter* ParticleEmitter_Get(int32_t systemIndex, int32_t emitter)
{
    CParticleSystem* system = ParticleSystem_Get(systemIndex);
    return InSlotRange(system, emitter) ? system->emitters[static_cast<size_t>(emitter)].get() : nullptr;
}

void ParticleEmitter_Clear(int32_t system, int32_t emitter)
{
    if (CParticleEmitter* record = Existing(system, emitter)) {
        record->number = 0;
        record->xMin = record->xMax = record->yMin = record->yMax = 0;
        record->distribution = 0;
        record->shape = PARTICLE_REGION_RECTANGLE;
        record->streamType = 0;
        record->mode = EMITTER_MODE_SCRIPT;
    }
}

void ParticleEmitter_Region(int32_t system, int32_t emitter, float xMin, float xMax, float yMin, float yMax,
    int32_t shape, int32_t distribution)
{
    if (CParticleEmitter* record = Existing(system, emitter)) {
        record->xMin = xMin, record->xMax = xMax, record->yMin = yMin, record->yMax = yMax;
        record->shape = shape;
        record->distribution = distribution;
    }
}

void ParticleEmitter_Stream(int32_t system, int32_t emitter, int32_t type, int32_t number)
{
    if (!ParticleSystem_Exists(system)) {
        DebugConsole->Output("part_emitter_stream :: particle system does not exist!\n");
        return;
    }
    CParticleEmitter* record = ParticleEmitter_Get(system, emitter);
    if (record == nullptr) {
        DebugConsole->Output("part_emitter_stream :: specified emitter does not exist\n");
        return;
    }
    record->streamType = type;
    record->number = number;
}

void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, int32_t number)
{
    if (CParticleEmitter* record = Existing(system, emitter))
        Burst(*record, type, number);
}

void Particle_Create(int32_t system, float x, float y, int32_t type, int32_t number)
{
    MakeAt(system, x, y, type, 0, false, number);
}

void Particle_CreateColour(int32_t system, float x, float y, int32_t type, int32_t colour, int32_t number)
{
    MakeAt(system, x, y, type, colour, true, number);
}

int32_t ParticleEmitter_Count() { return s_emitterCount; }

void ParticleSystem_UpdateFromTrack(int32_t systemIndex, bool refire)
{
    CParticleSystem* system = ParticleSystem_Get(systemIndex);
    if (system == nullptr)
        return;
    for (size_t slot = 0; refire && slot < system->emitters.size(); ++slot) {
        CParticleEmitter& emitter = *system->emitters[slot];
        if (emitter.exists && emitter.mode == EMITTER_MODE_BURST && emitter.number != 0)
            Burst(emitter, emitter.streamType, emitter.number);
    }
    ParticleSystem_Update(systemIndex);
}

void ParticleSystem_Update(int32_t systemIndex)
{
    CParticleSystem* system = ParticleSystem_Get(systemIndex);
    if (system == nullptr)
        return;
    bool spawnsItself = false;
    // By index: a spawn makes emitter 0 only in a system that has none, which a particle's own system never is.
    for (size_t slot = 0; slot < system->emitters.size(); ++slot) {
        CParticleEmitter& emitter = *system->emitters[slot];
        spawnsItself |= UpdateParticles(systemIndex, emitter);
        if (emitter.exists && emitter.mode != EMITTER_MODE_BURST && emitter.number != 0)
            Burst(emitter, emitter.streamType, emitter.number);
    }
    if (spawnsItself)
        Error_Raise("Error: a particle cannot spawn another of the same type");
}
