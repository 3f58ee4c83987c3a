// Particle systems and emitters without layers: bursts and streams inside their regions, the step of
// a system (life, spawning, motion, looks) against a model worked out here from the rules, and the
// limits that keep bad arguments harmless.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Support/Support_Random.h"
#include "Files/Value/Error.h"

namespace {

constexpr float PI = 3.14159265358979323846f;

// The reporter set in SetUp is a lambda without captures, so the texts it receives need static
// storage.
std::vector<std::string>& Errors()
{
    static std::vector<std::string> errors;
    return errors;
}

// Gives each test the same seed, an empty error list and one system. The reset afterwards drops
// all types and systems, so indices and the shared particle count do not carry over into the next
// test.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Random_SetSeed(99);
        Errors().clear();
        m_previousReporter = Error_SetReporter([](const char* text) { Errors().push_back(text); });
        // ParticleSystem_Create returns -1 when the game uses no layers, so the system is added
        // directly, with no element.
        system = ParticleSystem_Add(-1, true, nullptr);
    }
    void TearDown() override
    {
        Error_SetReporter(m_previousReporter);
        ParticleSystem_Reset();
    }
    // An emitter over the region; its index.
    int32_t Emitter(float xMin, float xMax, float yMin, float yMax, int32_t shape, int32_t distribution = 0)
    {
        const int32_t emitter = ParticleEmitter_Create(system);
        ParticleEmitter_Region(system, emitter, xMin, xMax, yMin, yMax, shape, distribution);
        return emitter;
    }
    // Refers to the emitter's live list, so the emitter must exist, and a later burst or step may
    // invalidate references to single particles.
    const std::vector<CParticle>& Particles(int32_t emitter) const
    {
        return ParticleEmitter_Get(system, emitter)->particles;
    }
    void Steps(int count)
    {
        for (int step = 0; step < count; ++step)
            ParticleSystem_Update(system);
    }

    int32_t system = -1;

private:
    ErrorReporter m_previousReporter = nullptr;
};

// ---- A model of one particle, drawn and moved as the rules say ----

float Range(float min, float max)
{
    // An empty range returns min without drawing a number. That matters to the model, which has to
    // use up exactly as many random numbers as the burst does. A draw of 0.25 in the range 1 to 3
    // gives 1.5.
    return max - min > 0 ? static_cast<float>(min + Random_Real(1.0) * (max - min)) : min;
}

// A triangle wave between -1 and 1. With period 20, n = 0 gives -1, n = 5 gives 0, n = 10 gives 1
// and n = 15 is back at 0.
float Tri(int32_t n, int32_t period)
{
    const float v = static_cast<float>(n % period) / (static_cast<float>(period) / 4.0f);
    return (v > 2 ? 4 - v : v) - 1;
}

struct Model {
    float x, y, speed, direction, angle, size, alpha;
    int32_t lifetime, age = 0, colour, seed;
};

// The generator is seeded with 7 twice, once for the model and once for the real burst, so both
// see the same numbers. The comparison holds only while the model draws in the same order as the
// burst: x, y, speed, direction, angle, lifetime, size, seed.
TEST_F(ParticleSystemTest, ABurstMovesAndChangesAsItsTypeSays)
{
    const int32_t type = ParticleType_Create();
    ParticleType_Speed(type, 1, 3, 0.25f, 0.5f);
    ParticleType_Direction(type, 10, 80, 2, 15);
    ParticleType_Orientation(type, 0, 90, 1, 0, false);
    ParticleType_Gravity(type, 0.2f, 270);
    ParticleType_Size(type, 0.5f, 1.5f, -0.05f, 0.1f);
    ParticleType_Life(type, 20, 40);
    ParticleType_Colour2(type, 0x0000FF, 0xFF0000);
    ParticleType_Alpha3(type, 1, 0.5f, 0.25f);
    const int32_t emitter = Emitter(10, 50, 20, 30, PARTICLE_REGION_RECTANGLE);
    constexpr int COUNT = 8, STEPS = 6;

    Random_SetSeed(7);
    std::vector<Model> models;
    for (int made = 0; made < COUNT; ++made) {
        Model m{};
        // Declarators are evaluated from left to right, so x takes the first number and y the
        // second.
        const auto c = static_cast<float>(Random_Real(1.0)), d = static_cast<float>(Random_Real(1.0));
        m.x = 10 + 40 * c;
        m.y = 20 + 10 * d;
        m.speed = Range(1, 3);
        m.direction = Range(10, 80);
        m.angle = Range(0, 90);
        // The drawn lifetime is cut to a whole number of steps: 27.9 becomes 27.
        m.lifetime = static_cast<int32_t>(Range(20, 40));
        m.colour = 0x0000FF;
        m.alpha = 1;
        m.size = Range(0.5f, 1.5f);
        m.seed = static_cast<int32_t>(Random_Below(100000));
        models.push_back(m);
    }
    // The steps draw no random numbers, since the wiggle comes from age and seed. Each model can
    // therefore be moved without regard to the others.
    for (int step = 0; step < STEPS; ++step) {
        for (Model& m : models) {
            ++m.age;
            // The increments come before gravity, so gravity bends the already changed speed and
            // direction.
            m.speed = std::max(m.speed + 0.25f, 0.0f);
            m.direction += 2;
            m.angle += 1;
            // Screen y grows downwards, hence the minus signs below. Gravity at 270 degrees has a
            // sine of -1 and so adds 0.2 to vy, pulling the particle down.
            const float d = m.direction * (PI / 180), g = 270 * (PI / 180);
            const float vx = std::cos(d) * m.speed + std::cos(g) * 0.2f;
            const float vy = -std::sin(d) * m.speed - std::sin(g) * 0.2f;
            const float a = std::atan2(vy, vx) / (PI / 180);
            // Turns the screen angle back into a counter-clockwise direction: straight up gives a
            // = -90 and so 90, straight down gives a = 90 and so 270. The next line folds the
            // result into one turn.
            m.direction = a <= 0 ? -a : 360 - a;
            m.direction -= 360 * std::floor(m.direction / 360);
            m.speed = std::sqrt(vx * vx + vy * vy);
            // The wiggle bends only this step's movement. It is not written back to speed or
            // direction, or it would pile up from step to step.
            const float s = m.speed + Tri(m.age + 4 * m.seed, 20) * 0.5f;
            const float r = (m.direction + Tri(m.age + 3 * m.seed, 24) * 15) * (PI / 180);
            m.x += std::cos(r) * s;
            m.y -= std::sin(r) * s;
            // The type's size wiggle of 0.1 is left out here, because the stored size checked
            // below does not contain it.
            m.size = std::max(m.size - 0.05f, 0.0f);
            const auto life = static_cast<float>(m.age), lifetime = static_cast<float>(m.lifetime);
            m.colour = GR_Colour_Merge(0x0000FF, 0xFF0000, std::min(1.0f, life / lifetime));
            // Runs from 0 to 2 over the life, with the middle alpha reached at 1. At age 6 of 30,
            // t is 0.4 and alpha is 0.6 * 1 + 0.4 * 0.5 = 0.8.
            const float t = 2 * life / lifetime;
            m.alpha = t < 1 ? (1 - t) * 1 + t * 0.5f : (t - 1) * 0.25f + (2 - t) * 0.5f;
        }
    }

    Random_SetSeed(7);
    ParticleEmitter_Burst(system, emitter, type, COUNT);
    Steps(STEPS);
    const std::vector<CParticle>& particles = Particles(emitter);
    // Six steps stay below the shortest lifetime of 20, so nobody has died and the indices still
    // pair each particle with its model.
    ASSERT_EQ(particles.size(), static_cast<size_t>(COUNT));
    for (int index = 0; index < COUNT; ++index) {
        const CParticle& p = particles[static_cast<size_t>(index)];
        const Model& m = models[static_cast<size_t>(index)];
        EXPECT_FLOAT_EQ(p.x, m.x) << index;
        EXPECT_FLOAT_EQ(p.y, m.y) << index;
        EXPECT_FLOAT_EQ(p.size, m.size) << index;
        EXPECT_FLOAT_EQ(p.alpha, m.alpha) << index;
        EXPECT_FLOAT_EQ(p.angle, m.angle) << index;
        EXPECT_EQ(p.colour, m.colour) << index;
        EXPECT_EQ(p.age, STEPS);
    }
}

// The step takes particles four at a time through runs of one type: types that alternate, a run
// shorter than four and one without gravity beside one with it must each come out as alone.
TEST_F(ParticleSystemTest, InterleavedTypesStepAsEachWouldAlone)
{
    const int32_t falling = ParticleType_Create(), drifting = ParticleType_Create();
    for (const int32_t type : {falling, drifting}) {
        ParticleType_Speed(type, 2, 2, 0, 0);
        ParticleType_Direction(type, 30, 30, 5, 0);
        ParticleType_Life(type, 9, 9);
        ParticleType_Colour3(type, 0x0000FF, 0x00FF00, 0xFF0000);
        ParticleType_Alpha3(type, 1, 0.5f, 0);
    }
    ParticleType_Gravity(falling, 0.5f, 270);
    // Runs of one, two, five and one: the five make a full group of four with one left over.
    const int32_t order[] = {falling, drifting, drifting, falling, falling, falling, falling, falling, drifting};
    for (const int32_t type : order)
        Particle_Create(system, 0, 0, type, 1);
    // The reference system holds one particle of each type, falling at index 0 and drifting at
    // index 1, which the lookup below relies on.
    const int32_t alone = ParticleSystem_Add(-1, true, nullptr);
    Particle_Create(alone, 0, 0, falling, 1);
    Particle_Create(alone, 0, 0, drifting, 1);
    // Stops after step 8, because a lifetime of 9 would remove every particle on the ninth.
    for (int step = 1; step < 9; ++step) {
        ParticleSystem_Update(system);
        ParticleSystem_Update(alone);
        const std::vector<CParticle>& mixed = Particles(0);
        const std::vector<CParticle>& single = ParticleEmitter_Get(alone, 0)->particles;
        ASSERT_EQ(mixed.size(), std::size(order));
        // Three colours split the life in halves: step 3 gives t = 0.67 and blends the first pair,
        // step 5 gives 1.11 and blends the second pair by 0.11.
        const float t = 2.0f * static_cast<float>(step) / 9.0f;
        const int32_t colour
            = t < 1 ? GR_Colour_Merge(0x0000FF, 0x00FF00, t) : GR_Colour_Merge(0x00FF00, 0xFF0000, t - 1);
        for (size_t index = 0; index < mixed.size(); ++index) {
            const CParticle& expected = single[order[index] == falling ? 0 : 1];
            // Compared exactly, not within a tolerance: being stepped in a group must not change
            // even the rounding.
            EXPECT_EQ(mixed[index].x, expected.x) << step << " " << index;
            EXPECT_EQ(mixed[index].y, expected.y) << step << " " << index;
            EXPECT_EQ(mixed[index].direction, expected.direction) << step << " " << index;
            EXPECT_EQ(mixed[index].alpha, expected.alpha) << step << " " << index;
            EXPECT_EQ(mixed[index].colour, colour) << step << " " << index;
        }
    }
}

TEST_F(ParticleSystemTest, LifeEndsOnTheStepTheAgeReachesTheLifetime)
{
    const int32_t type = ParticleType_Create();
    ParticleType_Life(type, 3, 3);
    Particle_Create(system, 0, 0, type, 4);
    // After two steps the age is 2 of 3 and all four remain; the third step brings it to 3 and
    // removes them.
    Steps(2);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 4);
    Steps(1);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 0);
}

TEST_F(ParticleSystemTest, SpawnsOnDeathAndWhileAlive)
{
    const int32_t child = ParticleType_Create(), dying = ParticleType_Create(), trailing = ParticleType_Create();
    ParticleType_Life(child, 10, 10);
    ParticleType_Life(dying, 3, 3);
    ParticleType_Death(dying, 2, child);
    ParticleType_Life(trailing, 100, 100);
    ParticleType_Step(trailing, 3, child);

    Particle_Create(system, 5, 6, dying, 5);
    Steps(2);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 5);
    Steps(1);
    // The children landed in the same emitter during its pass: they were aged at once.
    const std::vector<CParticle>& after = Particles(0);
    // Five dying particles leave two children each, and the parents are gone.
    ASSERT_EQ(after.size(), 10u);
    for (const CParticle& particle : after) {
        EXPECT_EQ(particle.type, child);
        EXPECT_EQ(particle.age, 1);
    }
    // Empties the emitter so that the counts below belong to the trailing particle alone.
    ParticleSystem_ClearParticles(system);

    Particle_Create(system, 0, 0, trailing, 1);
    Steps(1);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 1 + 3);
    Steps(2);
    // Three steps with three children each. The oldest child is far from its lifetime of 10, so
    // none has gone yet.
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 1 + 9);
}

TEST_F(ParticleSystemTest, ATypeThatSpawnsItselfRaisesItsErrorOnceTheStepIsDone)
{
    const int32_t type = ParticleType_Create();
    ParticleType_Life(type, 5, 5);
    ParticleType_Step(type, 1, type);
    Particle_Create(system, 0, 0, type, 3);
    Steps(1);
    // Three particles break the rule in the same step, yet one error is raised for the whole
    // system.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Error: a particle cannot spawn another of the same type");
    // Every particle still had its whole step and nothing was spawned.
    for (const CParticle& particle : Particles(0))
        EXPECT_EQ(particle.age, 1);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 3);
}

TEST_F(ParticleSystemTest, ADeathTypeThatDoesNotExistIsReportedPerDyingParticle)
{
    const int32_t type = ParticleType_Create();
    ParticleType_Life(type, 1, 1);
    // No type 42 has been made, so each death asks for a child that cannot exist.
    ParticleType_Death(type, 1, 42);
    Particle_Create(system, 0, 0, type, 3);
    testing::internal::CaptureStdout();
    Steps(1);
    const std::string output = testing::internal::GetCapturedStdout();
    size_t lines = 0;
    // Counts occurrences by searching again from just past the start of the last hit.
    for (size_t at = output.find("part_particles_create :: particle type does not exist!"); at != std::string::npos;
         at = output.find("part_particles_create :: particle type does not exist!", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u);
}

TEST_F(ParticleSystemTest, RegionsPlaceTheirParticles)
{
    const int32_t type = ParticleType_Create();
    // A region without extent: whatever the shape, every particle must land on the one point (5,
    // 7).
    const int32_t corner = Emitter(5, 5, 7, 7, PARTICLE_REGION_ELLIPSE);
    const int32_t line = Emitter(0, 100, 0, 50, PARTICLE_REGION_LINE, 1);
    const int32_t ellipse = Emitter(-10, 10, -20, 20, PARTICLE_REGION_ELLIPSE, 2);
    const int32_t diamond = Emitter(0, 10, 0, 10, PARTICLE_REGION_DIAMOND);
    for (const int32_t emitter : {corner, line, ellipse, diamond})
        ParticleEmitter_Burst(system, emitter, type, 300);
    for (const CParticle& particle : Particles(corner)) {
        EXPECT_EQ(particle.x, 5.0f);
        EXPECT_EQ(particle.y, 7.0f);
    }
    // The line runs from (0, 0) to (100, 50), so y is half of x all along it.
    for (const CParticle& particle : Particles(line))
        EXPECT_FLOAT_EQ(particle.y, particle.x / 2);
    for (const CParticle& particle : Particles(ellipse)) {
        // Dividing by the half widths 10 and 20 maps the ellipse onto the unit circle; the slack
        // in the check is for rounding.
        const float u = particle.x / 10, v = particle.y / 20;
        EXPECT_LE(u * u + v * v, 1.0001f);
    }
    for (const CParticle& particle : Particles(diamond))
        EXPECT_LE(std::fabs(particle.x - 5) + std::fabs(particle.y - 5), 5.0001f);
    for (const int32_t emitter : {corner, line, ellipse, diamond})
        EXPECT_EQ(Particles(emitter).size(), 300u);
}

TEST_F(ParticleSystemTest, AGeneratorStuckOnOneValueCannotHangARegionOrAGaussianDraw)
{
    const int32_t type = ParticleType_Create();
    const int32_t ellipse = Emitter(0, 10, 0, 20, PARTICLE_REGION_ELLIPSE, 1);
    const RandomState stuck{};  // every word zero: the generator gives 0 for ever
    // Such a generator would keep a draw by rejection looping, so PARTICLE_REJECTION_TRIES has to
    // end it. SetUp seeds the generator afresh for the next test.
    Random_SetState(&stuck);
    ParticleEmitter_Burst(system, ellipse, type, 2);
    for (const CParticle& particle : Particles(ellipse)) {
        // The expected point is the centre of the region: halfway from 0 to 10 and from 0 to 20.
        EXPECT_EQ(particle.x, 5.0f);
        EXPECT_EQ(particle.y, 10.0f);
    }
}

TEST_F(ParticleSystemTest, ANegativeStreamMakesOneParticleByChance)
{
    const int32_t type = ParticleType_Create();
    // Far longer than the 4000 steps, so the count equals the number of particles made.
    ParticleType_Life(type, 100000, 100000);
    const int32_t emitter = Emitter(0, 0, 0, 0, PARTICLE_REGION_RECTANGLE);
    ParticleEmitter_Stream(system, emitter, type, -4);
    Steps(4000);
    // A chance of 1/4 over 4000 steps gives 1000 on average with a standard deviation of about 27,
    // so 150 leaves more than five deviations.
    EXPECT_NEAR(static_cast<double>(ParticleSystem_ParticleCount(system)), 1000.0, 150.0);
}

TEST_F(ParticleSystemTest, ADestroyedEmitterStopsStreamingButItsParticlesLiveOn)
{
    const int32_t type = ParticleType_Create();
    ParticleType_Life(type, 4, 4);
    const int32_t emitter = Emitter(0, 0, 0, 0, PARTICLE_REGION_RECTANGLE);
    ParticleEmitter_Stream(system, emitter, type, 2);
    Steps(2);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 4);
    ParticleEmitter_Destroy(system, emitter);
    EXPECT_FALSE(ParticleEmitter_Exists(system, emitter));
    // The slot and its particles are still there, but the count covers existing emitters only.
    EXPECT_EQ(ParticleEmitter_Count(), 0);
    Steps(1);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 4);
    // The younger pair was made in the second of six steps, so by now it has lived through its
    // four.
    Steps(3);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 0);
    // A new emitter takes the slot and drops what was left in it.
    EXPECT_EQ(ParticleEmitter_Create(system), emitter);
}

TEST_F(ParticleSystemTest, BadArgumentsAreHarmless)
{
    const int32_t type = ParticleType_Create();
    // Both limits are negative, so a particle's age is past its lifetime from the first step.
    ParticleType_Life(type, -5, -3);
    ParticleType_Size(type, NAN, -1, NAN, 0);
    ParticleType_Speed(type, NAN, NAN, -1, NAN);
    // Neither shape 17 nor distribution -3 names anything, and the bounds are not finite.
    const int32_t emitter = Emitter(NAN, 5, -INFINITY, INFINITY, 17, -3);
    // One index below the table, one past its end and the largest possible, tried both as system
    // and as emitter.
    for (const int32_t missing : {-1, 5, INT_MAX}) {
        ParticleEmitter_Burst(missing, 0, type, 5);
        ParticleEmitter_Burst(system, missing, type, 5);
        ParticleEmitter_Region(system, missing, 0, 1, 0, 1, 0, 0);
        ParticleSystem_Update(missing);
        ParticleSystem_Destroy(missing);
        EXPECT_EQ(ParticleSystem_ParticleCount(missing), 0);
        EXPECT_EQ(ParticleEmitter_Create(missing), -1);
    }
    // INT_MIN has no positive counterpart in an int, so negating it for the chance 1 / -number
    // would overflow.
    ParticleEmitter_Burst(system, emitter, type, INT_MIN);
    ParticleEmitter_Burst(system, emitter, type, 5);
    ParticleEmitter_Burst(system, emitter, 1234, 5);
    Steps(3);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ParticleSystemTest, AllSystemsTogetherHoldNoMoreThanTheLimit)
{
    const int32_t type = ParticleType_Create(), shortLived = ParticleType_Create();
    ParticleType_Life(shortLived, 1, 1);
    const int32_t emitter = Emitter(0, 0, 0, 0, PARTICLE_REGION_RECTANGLE);
    const int32_t other = ParticleSystem_Add(-1, true, nullptr);
    // Asks for a thousand times the limit and gets exactly the limit.
    ParticleEmitter_Burst(system, emitter, type, 1000000000);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), PARTICLE_LIMIT);
    Particle_Create(other, 0, 0, type, 10);
    // The limit spans systems and emitters alike, so neither another system nor a fresh emitter in
    // this one gets a particle.
    ParticleEmitter_Burst(system, ParticleEmitter_Create(system), type, 10);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), PARTICLE_LIMIT);
    EXPECT_EQ(ParticleSystem_ParticleCount(other), 0);
    // Particles that go make room again, however they go: cleared, dead, or with their system.
    ParticleSystem_ClearParticles(system);
    // Fills up to the limit again, which works only if clearing gave back the whole count. The
    // burst into the other system below tests the same for particles that died, and the last one
    // for a destroyed system.
    ParticleEmitter_Burst(system, emitter, shortLived, PARTICLE_LIMIT);
    Steps(1);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 0);
    Particle_Create(other, 0, 0, type, PARTICLE_LIMIT);
    EXPECT_EQ(ParticleSystem_ParticleCount(other), PARTICLE_LIMIT);
    ParticleSystem_Destroy(other);
    ParticleEmitter_Burst(system, emitter, type, 25);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 25);
}

TEST_F(ParticleSystemTest, TheStreamMessagesNameWhatIsMissing)
{
    testing::internal::CaptureStdout();
    // The fixture has made a single system with no emitters, so the next index and slot 3 are both
    // missing.
    ParticleEmitter_Stream(system + 1, 0, 0, 1);
    ParticleEmitter_Stream(system, 3, 0, 1);
    Particle_Create(system + 1, 0, 0, 0, 1);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("part_emitter_stream :: particle system does not exist!"), std::string::npos);
    EXPECT_NE(output.find("part_emitter_stream :: specified emitter does not exist"), std::string::npos);
    EXPECT_NE(output.find("part_particles_create :: particle system does not exist!"), std::string::npos);
}

}  // namespace
