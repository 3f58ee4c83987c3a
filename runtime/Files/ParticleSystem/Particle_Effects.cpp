/*
 * Turns one call into styled particles: Effect_Create makes sure the systems and types exist,
 * packs speed factor, system, colour and position into a Recipe, and hands it to the function for
 * that kind. That function restyles its shared particle types first and only then makes particles,
 * which land in emitter 0 of the chosen system. The step reads a type again while its particles
 * live, so restyling one also changes how those already out grow and slow. System and type numbers
 * are kept between calls until Effect_Reset.
 */
#include "Files/ParticleSystem/Particle_Effects.h"

#include <cmath>
#include <cstddef>

#include "Files/Layer/Layer_Pools.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Support/Support_Random.h"
#include "Files/TimeSource/Run_GameClock.h"

namespace {

constexpr int32_t SHAPE_LINE = 3, SHAPE_STAR = 4, SHAPE_RING = 6, SHAPE_FLARE = 8, SHAPE_SPARK = 9,
                  SHAPE_EXPLOSION = 10, SHAPE_SNOW = 13;
constexpr int32_t BLACK = 0;

// The 35 types, by recipe; three per recipe, one per size, unless said otherwise.
struct EffectTypes {
    int32_t explosion[6];  // two per size: the burst, then its dark core
    int32_t ring[3];
    int32_t ellipse[4];   // the fourth is the rain
    int32_t firework[3];  // only the second is used
    int32_t smoke[4];     // the fourth is the snow
    int32_t smokeUp[3];
    int32_t star[3];
    int32_t spark[3];
    int32_t flare[3];
    int32_t cloud[3];
};
// A resized or added group fails to compile until the total here is changed too; MakeTypes then
// needs the new group as well.
static_assert(sizeof(EffectTypes) == 35 * sizeof(int32_t));

EffectTypes s_types;
// While false, the numbers in s_types are zeros or left from before a reset and must not be used.
bool s_typesMade = false;
int32_t s_systems[2] = {-1, -1};  // below, above

// Folds any size into 0 to 2, so the three-row tables are never indexed out of range: -5 and 7
// both give 1.
int32_t SizeIndex(int32_t size) { return size == 0 ? 0 : size == 2 ? 2 : 1; }

// Passed by value, so a recipe function may set type and colour on its own copy; Explosion
// switches both halfway.
struct Recipe {
    float f;  // the speed factor
    int32_t type;
    int32_t system;
    int32_t colour;
    float x, y;

    // Stretches a life given in steps at factor 1: 10 to 15 becomes 20 to 30 at f = 0.5.
    // Effect_SpeedFactor returns more than 0 and at most 1, so lives never shrink.
    void Life(float a, float b) const
    {
        ParticleType_Life(type, static_cast<int32_t>(std::lrintf(a / f)), static_cast<int32_t>(std::lrintf(b / f)));
    }
    void Burst(int32_t number) const { Particle_CreateColour(system, x, y, type, colour, number); }
};

void Explosion(Recipe r, int32_t size)
{
    // s is the start size, ia and ib the growth of burst and core, v the speed, dv its loss per
    // step, l1 and l2 the life range. Growth is multiplied by f and life divided by it, so the
    // total holds: a small burst particle gains 0.05 * 10 = 0.5 at f = 1 and 0.025 * 20 = 0.5 at f
    // = 0.5.
    static constexpr struct {
        float s, ia, ib, v, dv, l1, l2;
    } SIZES[3] = {{0.1f, 0.05f, 0.1f, 2, 0.1f, 10, 15}, {0.3f, 0.1f, 0.2f, 4, 0.18f, 12, 17},
        {0.4f, 0.2f, 0.4f, 7, 0.2f, 15, 20}};
    const auto& k = SIZES[size];
    r.type = s_types.explosion[2 * size];
    ParticleType_Shape(r.type, SHAPE_EXPLOSION);
    ParticleType_Size(r.type, k.s, k.s, r.f * k.ia, 0);
    ParticleType_Orientation(r.type, 0, 360, 0, 0, false);
    ParticleType_Direction(r.type, 0, 360, 0, 0);
    ParticleType_Speed(r.type, r.f * k.v, r.f * k.v, -r.f * k.dv, 0);
    ParticleType_Alpha2(r.type, 0.6f, 0);
    r.Life(k.l1, k.l2);
    r.Burst(20);
    // Already stretched by Life, so the core takes it as it is; r.Life would stretch it a second
    // time. The core thus stays as long as the longest life the burst allows.
    const int32_t longest = ParticleType_Get(r.type)->lifeMax;
    r.type = s_types.explosion[2 * size + 1];
    ParticleType_Shape(r.type, SHAPE_EXPLOSION);
    ParticleType_Size(r.type, k.s, k.s, r.f * k.ib, 0);
    ParticleType_Orientation(r.type, 0, 360, 0, 0, false);
    ParticleType_Alpha2(r.type, 0.8f, 0);
    ParticleType_Life(r.type, longest, longest);
    r.colour = BLACK;
    r.Burst(1);
}

void Ring(Recipe r, int32_t size, bool ellipse)
{
    static constexpr struct {
        float i, l1, l2;
    } RINGS[3] = {{0.15f, 10, 12}, {0.25f, 13, 15}, {0.4f, 18, 20}},
      ELLIPSES[3] = {{0.2f, 10, 12}, {0.35f, 13, 15}, {0.6f, 18, 20}};
    const auto& k = ellipse ? ELLIPSES[size] : RINGS[size];
    // Rings and ellipses need separate types because the flattening set below stays on a type for
    // later calls.
    r.type = ellipse ? s_types.ellipse[size] : s_types.ring[size];
    ParticleType_Shape(r.type, SHAPE_RING);
    ParticleType_Alpha2(r.type, 1, 0);
    ParticleType_Size(r.type, 0, 0, r.f * k.i, 0);
    r.Life(k.l1, k.l2);
    if (ellipse)
        ParticleType_Scale(r.type, 1, 0.5f);
    r.Burst(1);
}

void Firework(Recipe r, int32_t size)
{
    static constexpr struct {
        float vmax, l1, l2, g;
        int32_t n;
    } SIZES[3] = {{3, 15, 25, 0.1f, 75}, {6, 20, 30, 0.15f, 150}, {8, 30, 40, 0.17f, 250}};
    const auto& k = SIZES[size];
    // Every size shares this one type, so a new firework also changes the gravity on particles
    // still in flight from an earlier one.
    r.type = s_types.firework[1];
    ParticleType_Shape(r.type, SHAPE_FLARE);
    ParticleType_Size(r.type, 0.1f, 0.2f, 0, 0);
    ParticleType_Speed(r.type, r.f * 0.5f, r.f * k.vmax, 0, 0);
    ParticleType_Direction(r.type, 0, 360, 0, 0);
    ParticleType_Alpha2(r.type, 1, 0.4f);
    r.Life(k.l1, k.l2);
    // 270 degrees pulls down the screen: y grows downward and the step negates the sine.
    ParticleType_Gravity(r.type, r.f * k.g, 270);
    r.Burst(k.n);
}

void Smoke(Recipe r, int32_t size, bool up)
{
    static constexpr struct {
        float smin, smax, l;
        int32_t n, h;
        float sa, sb;
    } SIZES[3] = {{0.2f, 0.4f, 25, 6, 5, 3, 4}, {0.4f, 0.7f, 30, 11, 15, 5, 6}, {0.4f, 1, 50, 16, 30, 6, 7}};
    const auto& k = SIZES[size];
    r.type = up ? s_types.smokeUp[size] : s_types.smoke[size];
    ParticleType_Shape(r.type, SHAPE_EXPLOSION);
    // At f = 1 a small puff that began at 0.2 is down to zero after 20 of its 25 steps; the step
    // stops sizes from going negative.
    ParticleType_Size(r.type, k.smin, k.smax, -r.f * 0.01f, 0);
    ParticleType_Alpha2(r.type, 0.4f, 0);
    r.Life(k.l, k.l);
    // Only the rising types get a speed and a direction here, which is why plain smoke has types
    // of its own.
    if (up) {
        ParticleType_Speed(r.type, r.f * k.sa, r.f * k.sb, 0, 0);
        ParticleType_Direction(r.type, 90, 90, 0, 0);
    }
    // One call per puff, since each needs its own position: with h = 5 the offsets run from -5 to
    // 4 around the point.
    for (int32_t made = 0; made < k.n; ++made) {
        const auto dy = static_cast<float>(Random_Below(2 * k.h));
        const auto dx = static_cast<float>(Random_Below(2 * k.h));
        Particle_CreateColour(
            r.system, r.x - static_cast<float>(k.h) + dx, r.y - static_cast<float>(k.h) + dy, r.type, r.colour, 1);
    }
}

void Star(Recipe r, int32_t size, int32_t kind)
{
    // The loss per step times the life equals s1: 0.02 * 20 = 0.4, 0.03 * 25 = 0.75, 0.04 * 30 =
    // 1.2. A star of that size shrinks to nothing about when it dies, so change these numbers
    // together.
    static constexpr struct {
        float s1, s2, d, l;
    } SIZES[3] = {{0.4f, 0.3f, 0.02f, 20}, {0.75f, 0.75f, 0.03f, 25}, {1.2f, 1.2f, 0.04f, 30}};
    const auto& k = SIZES[size];
    float s2 = k.s2;
    int32_t shape = SHAPE_STAR;
    r.type = s_types.star[size];
    if (kind != CLASSIC_STAR) {
        // Sparks and flares start small stars at 0.4 too, and keep it.
        if (size == 0)
            s2 = 0.4f;
        shape = kind == CLASSIC_SPARK ? SHAPE_SPARK : SHAPE_FLARE;
        r.type = kind == CLASSIC_SPARK ? s_types.spark[size] : s_types.flare[size];
    }
    ParticleType_Shape(r.type, shape);
    ParticleType_Size(r.type, k.s1, s2, -r.f * k.d, 0);
    ParticleType_Orientation(r.type, 0, 360, 0, 0, false);
    r.Life(k.l, k.l);
    r.Burst(1);
}

void Cloud(Recipe r, int32_t size)
{
    static constexpr float SIZES[3] = {2, 4, 8};
    r.type = s_types.cloud[size];
    ParticleType_Shape(r.type, SHAPE_EXPLOSION);
    ParticleType_Size(r.type, SIZES[size], SIZES[size], 0, 0);
    ParticleType_Scale(r.type, 1, 0.5f);
    // Transparent at both ends of its life and 0.3 opaque between, so a cloud fades in and out.
    ParticleType_Alpha3(r.type, 0, 0.3f, 0);
    r.Life(100, 100);
    r.Burst(1);
}

// Rain and snow fall across the whole room from just above it.
void Weather(Recipe r, int32_t size, bool snow)
{
    // The room gives the extent, so the recipe's x and y go unused here, and without a room
    // nothing falls.
    const CRoom* room = g_RunRoom;
    if (room == nullptr)
        return;
    const auto width = static_cast<float>(room->width), height = static_cast<float>(room->height);
    static constexpr int32_t RAIN[3] = {2, 5, 9}, SNOW[3] = {1, 3, 7};
    r.type = snow ? s_types.smoke[3] : s_types.ellipse[3];
    if (snow) {
        ParticleType_Shape(r.type, SHAPE_SNOW);
        ParticleType_Size(r.type, 0.1f, 0.25f, 0, 0);
        ParticleType_Alpha1(r.type, 0.6f);
        ParticleType_Orientation(r.type, 0, 360, 0, 0, false);
        ParticleType_Speed(r.type, r.f * 2.5f, r.f * 3, 0, 0);
        ParticleType_Direction(r.type, 240, 300, 0, 20);
    } else {
        ParticleType_Shape(r.type, SHAPE_LINE);
        ParticleType_Size(r.type, 0.2f, 0.3f, 0, 0);
        ParticleType_Orientation(r.type, 0, 0, 0, 0, true);
        ParticleType_Speed(r.type, r.f * 7, r.f * 7, 0, 0);
        ParticleType_Direction(r.type, 260, 260, 0, 0);
        ParticleType_Alpha1(r.type, 0.4f);
    }
    // The speed factor cancels out of the distance: rain travels 7 * 0.2 = 1.4 room heights, snow
    // at least 2.5 * 0.5 = 1.25.
    const float life = height * (snow ? 0.5f : 0.2f);
    r.Life(life, life);
    const int32_t count = snow ? SNOW[size] : RAIN[size];
    for (int32_t made = 0; made < count; ++made) {
        // Rain at 260 degrees drifts left, so drops must also start past the right edge; snow can
        // drift either way and is shifted left by 60. A width of 1000 gives 0 to 1200 for rain and
        // -60 to 1140 for snow.
        const float x = width * static_cast<float>(Random_Real(1.0)) * 1.2f - (snow ? 60.0f : 0.0f);
        const float y = static_cast<float>(Random_Real(20.0)) - 30.0f;
        Particle_CreateColour(r.system, x, y, r.type, r.colour, 1);
    }
}

template <size_t N>
void MakeTypes(int32_t (&types)[N])
{
    for (int32_t& type : types)
        type = ParticleType_Create();
}

// Must name every group of EffectTypes: one left out would hold zeros instead of numbers from
// ParticleType_Create.
void MakeTypes()
{
    MakeTypes(s_types.explosion);
    MakeTypes(s_types.ring);
    MakeTypes(s_types.ellipse);
    MakeTypes(s_types.firework);
    MakeTypes(s_types.smoke);
    MakeTypes(s_types.smokeUp);
    MakeTypes(s_types.star);
    MakeTypes(s_types.spark);
    MakeTypes(s_types.flare);
    MakeTypes(s_types.cloud);
    s_typesMade = true;
}

}  // namespace

float Effect_SpeedFactor()
{
    const CRoom* room = g_RunRoom;
    const int32_t rate = Layer_Globals().usesLayers ? static_cast<int32_t>(GameClock_GetFPS(&g_GameClock))
        : room != nullptr                           ? room->speed
                                                    : 1;
    const int32_t measured = g_FrameTiming.framesPerSecond;
    // Also keeps zero out of the divisions below: a measured rate of 0 gives 1, as does having
    // neither layers nor a room.
    if (rate <= 30 || measured <= 30)
        return 1.0f;
    const float ratio = static_cast<float>(rate) / static_cast<float>(measured);
    // Small dips leave the intended rate in charge, which keeps lives steady: 60 against 55 gives
    // 30 / 60 = 0.5. From a ratio of 1.2 the measured rate counts: 60 against 45 gives 30 / 45.
    return ratio < 1.2f ? 30.0f / static_cast<float>(rate) : 30.0f / static_cast<float>(measured);
}

// Runs before each effect, so it must be repeatable: each system is checked and remade if it was
// destroyed, while the types rest on the flag alone.
void Effect_Init()
{
    const bool layers = Layer_Globals().usesLayers;
    const float depths[2] = {layers ? 50.0f : 100000.0f, layers ? -15000.0f : -100000.0f};
    for (int which = 0; which < 2; ++which) {
        if (ParticleSystem_Exists(s_systems[which]))
            continue;
        s_systems[which] = ParticleSystem_Create(-1, true);
        ParticleSystem_SetDepth(s_systems[which], depths[which]);
    }
    if (!s_typesMade)
        MakeTypes();
}

void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, int32_t colour)
{
    // Must come before the Recipe, which copies a system number that may just have been replaced.
    // An unknown kind gets this far too, so it still leaves systems and types made.
    Effect_Init();
    const Recipe recipe{Effect_SpeedFactor(), -1, s_systems[below ? 0 : 1], colour, x, y};
    const int32_t sized = SizeIndex(size);
    switch (kind) {
    case CLASSIC_EXPLOSION:
        return Explosion(recipe, sized);
    case CLASSIC_RING:
    case CLASSIC_ELLIPSE:
        return Ring(recipe, sized, kind == CLASSIC_ELLIPSE);
    case CLASSIC_FIREWORK:
        return Firework(recipe, sized);
    case CLASSIC_SMOKE:
    case CLASSIC_SMOKE_UP:
        return Smoke(recipe, sized, kind == CLASSIC_SMOKE_UP);
    case CLASSIC_STAR:
    case CLASSIC_SPARK:
    case CLASSIC_FLARE:
        return Star(recipe, sized, kind);
    case CLASSIC_CLOUD:
        return Cloud(recipe, sized);
    case CLASSIC_RAIN:
    case CLASSIC_SNOW:
        return Weather(recipe, sized, kind == CLASSIC_SNOW);
    default:
        return;
    }
}

// Empties the emitters but keeps systems and types, so the next effect need not make them again.
void Effect_Clear()
{
    for (int32_t system : s_systems)
        ParticleSystem_ClearParticles(system);
}

int32_t Effect_System(bool below) { return s_systems[below ? 0 : 1]; }

// Frees nothing itself. Without it, s_typesMade would stay true after the types were freed and
// effects would go on using dead numbers.
void Effect_Reset()
{
    s_systems[0] = s_systems[1] = -1;
    s_typesMade = false;
}
