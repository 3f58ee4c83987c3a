#include "Files/ParticleSystem/Particle_Draw.h"

#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_BlendMode.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_PageEntryQuads.h"
#include "Files/Graphics/Graphics_QuadShape.h"
#include "Files/Graphics/Graphics_Quads.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Layer/Layer_Types.h"
#include "Files/ParticleSystem/Particle_Lanes.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_Shapes.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;
constexpr float SHAPE_HALF = 32.0f;

// Quads of the built-in shape textures written straight into the vertex batch: room for the rest of
// the emitter (up to a batch) is taken at once, and what was not used is given back before anything
// else reaches the batch.
class ShapeQuads {
public:
    ShapeQuads(const ShapeQuads&) = delete;
    ShapeQuads& operator=(const ShapeQuads&) = delete;
    ShapeQuads() = default;
    ~ShapeQuads() { Finish(); }
    // Room for one quad of the texture, with at most wanted quads (this one included) still to come; null
    // when the batch has none.
    void* Next(TextureObject* texture, size_t wanted)
    {
        if (texture != m_texture || m_left == 0) {
            Finish();
            const int quads = static_cast<int>(std::min<size_t>(wanted, BATCH_VERTEX_LIMIT / QUAD_VERTICES));
            m_next = static_cast<uint8_t*>(Graphics::AllocVertices(
                PRIMITIVE_TRIANGLE_LIST, texture, VERTEX_FORMAT_TEXTURED, quads * QUAD_VERTICES));
            if (m_next == nullptr)
                return nullptr;
            m_texture = texture;
            m_left = quads;
        }
        --m_left;
        void* quad = m_next;
        m_next += QUAD_VERTICES * VERTEX_FORMAT_TEXTURED;
        return quad;
    }
    // Gives back the room not used: the batch is then as if each quad had been asked for alone.
    void Finish()
    {
        if (m_left > 0)
            Graphics::GiveBackVertices(m_left * QUAD_VERTICES);
        m_left = 0;
        m_texture = nullptr;
    }

private:
    TextureObject* m_texture = nullptr;
    uint8_t* m_next = nullptr;
    int m_left = 0;
};

// The blend mode in force while one emitter draws: normal until a particle asks for additive. Quads
// waiting in the batch are finished before the mode changes.
class BlendTracker {
public:
    BlendTracker(const BlendTracker&) = delete;
    BlendTracker& operator=(const BlendTracker&) = delete;
    explicit BlendTracker(ShapeQuads& quads) : m_quads(quads) { }
    ~BlendTracker()
    {
        m_quads.Finish();
        if (m_additive)
            GR_SetBlendMode(BLEND_MODE_NORMAL);
    }
    void Use(bool additive)
    {
        if (additive == m_additive)
            return;
        m_quads.Finish();
        GR_SetBlendMode(additive ? BLEND_MODE_ADD : BLEND_MODE_NORMAL);
        m_additive = additive;
    }

private:
    ShapeQuads& m_quads;
    bool m_additive = false;
};

// How the particles of one type are drawn: a sprite, a shape's embedded image or its built-in texture.
// Worked out once a run of one type.
struct Look {
    CSprite* sprite = nullptr;
    TPAGEntry* entry = nullptr;
    TextureObject* texture = nullptr;
    // The rest of the emitter is not drawn (a shape out of range, a sprite without frames).
    bool ends = false;
};

Look LookOf(const CParticleType& type)
{
    Look look;
    look.sprite = Sprite_Exists(type.sprite) ? Sprite_Get(type.sprite) : nullptr;
    if (look.sprite != nullptr) {
        look.ends = look.sprite->frameCount <= 0;
        return look;
    }
    if (type.shape < 0 || type.shape >= PARTICLE_SHAPE_COUNT) {
        look.ends = true;
        return look;
    }
    look.entry = Particle_ShapeImage(type.shape);
    look.texture = look.entry == nullptr ? Particle_ShapeTexture(type.shape) : nullptr;
    return look;
}

// Each channel of the particle's colour scaled by the draw colour's.
int32_t Tinted(int32_t particleColour, int32_t colour)
{
    int32_t tinted = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t channel = ((particleColour >> shift) & 0xFF) * ((colour >> shift) & 0xFF) / 255;
        tinted |= channel << shift;
    }
    return tinted;
}

// The integer parts of four positions; floats of 2^23 and more in size are whole already (and NaN
// stays as it is).
ParticleFloats IntegerParts(ParticleFloats values)
{
    constexpr float WHOLE = 8388608.0f;
    const ParticleInts small = (values < WHOLE) & (values > -WHOLE);
    const ParticleInts cut = __builtin_convertvector(Particle_Select(small, values, ParticleFloats{}), ParticleInts);
    return Particle_Select(small, __builtin_convertvector(cut, ParticleFloats), values);
}

// Up to four particles of one type in a row of the draw order, drawn side by side.
struct Group {
    const CParticle* particles[PARTICLE_LANES];
    int count = 0;
};

// What drawing one emitter keeps from particle to particle.
struct EmitterDraw {
    const CParticleSystem& system;
    int32_t colour;
    float alpha;
    ShapeQuads quads;
    BlendTracker blend{quads};
    ParticleTypeCache types;
    const CParticleType* type = nullptr;  // of the run being drawn
    Look look;
    Group group;
};

// The built-in texture's quad of one particle: centred on the integer parts of its position, turned by
// the angle's sine and cosine.
void WriteShapeQuad(void* quad, float left, float top, float halfWidth, float halfHeight, SinCos turn, uint32_t colour)
{
    const float box[4] = {-halfWidth, -halfHeight, halfWidth, halfHeight};
    float corners[8];
    GR_Quad_PlaceTurned(left, top, box, turn.sine, turn.cosine, corners);
    const uint32_t colours[4] = {colour, colour, colour, colour};
    GR_Quad_Write(quad, corners, 0, 0, 1, 1, colours);
}

// The group's particles: orientation and size with their wiggles, position and the turn of the quad,
// four side by side; then each drawn in order. Still is the count of particles left in the emitter
// from the group's first on.
void DrawGroup(EmitterDraw& draw, size_t still)
{
    Group& group = draw.group;
    const CParticleType& type = *draw.type;
    const CParticle* four[PARTICLE_LANES];
    for (int lane = 0; lane < PARTICLE_LANES; ++lane)
        four[lane] = group.particles[lane < group.count ? lane : 0];
    const ParticleFloats angle = Particle_Floats(four, &CParticle::angle);
    const ParticleFloats direction = Particle_Floats(four, &CParticle::direction);
    ParticleFloats size = Particle_Floats(four, &CParticle::size);
    ParticleFloats x = Particle_Floats(four, &CParticle::x), y = Particle_Floats(four, &CParticle::y);
    const ParticleInts anglePhase
        = Particle_Ints(four, [](const CParticle& particle) { return (particle.age + 2 * particle.seed) % 16; });
    const ParticleInts sizePhase
        = Particle_Ints(four, [](const CParticle& particle) { return (particle.seed + particle.age) % 16; });
    const ParticleFloats orientation = angle + (type.angleRelative ? direction : ParticleFloats{})
        + Particle_Wiggles(anglePhase, 16) * type.angleWiggle;
    size += Particle_Wiggles(sizePhase, 16) * type.sizeWiggle;
    const ParticleFloats sx = size * type.xScale, sy = size * type.yScale;
    x = draw.system.x + x;
    y = draw.system.y + y;
    const ParticleFloats radians = orientation * DEGREES_TO_RADIANS;
    const ParticleFloats left = IntegerParts(x), top = IntegerParts(y);
    const ParticleSinCos turn = Particle_SinCos(radians);
    // No turn for an angle closer to 0 than the threshold.
    const ParticleInts turned
        = (radians >= QUAD_GENERAL_ROTATION_THRESHOLD) | (radians <= -QUAD_GENERAL_ROTATION_THRESHOLD);
    const ParticleFloats sine = Particle_Select(turned, turn.sine, ParticleFloats{});
    const ParticleFloats cosine = Particle_Select(turned, turn.cosine, ParticleFloats{} + 1.0f);
    const ParticleFloats halfWidth = SHAPE_HALF * sx, halfHeight = SHAPE_HALF * sy;
    for (int lane = 0; lane < group.count; ++lane, --still) {
        const CParticle& particle = *group.particles[lane];
        const int32_t colour = Tinted(particle.colour, draw.colour);
        const float alpha = draw.alpha * particle.alpha;
        if (draw.look.texture != nullptr) {
            if (void* quad = draw.quads.Next(draw.look.texture, still)) {
                const auto alphaByte = static_cast<uint32_t>(std::clamp(Particle_IntegerPart(alpha * 255.0f), 0, 255));
                WriteShapeQuad(quad, left[lane], top[lane], halfWidth[lane], halfHeight[lane],
                    {sine[lane], cosine[lane]}, alphaByte << 24 | (static_cast<uint32_t>(colour) & 0xFFFFFFu));
            }
        } else if (draw.look.sprite != nullptr) {
            int64_t image = particle.startImage;
            if (type.stretch)
                image += static_cast<int64_t>(draw.look.sprite->frameCount) * particle.age / particle.lifetime;
            else if (type.animate)
                image += particle.age;
            draw.look.sprite->Draw(
                static_cast<float>(image), x[lane], y[lane], sx[lane], sy[lane], orientation[lane], colour, alpha);
        } else {
            GR_TPAGEntry_Draw_Ext(draw.look.entry, SHAPE_HALF, SHAPE_HALF, x[lane], y[lane], sx[lane], sy[lane],
                radians[lane], colour, alpha);
        }
    }
    group.count = 0;
}

// False when the rest of the emitter is not drawn. Still is the count of particles left, this one included.
bool DrawParticle(EmitterDraw& draw, const CParticle& particle, size_t still)
{
    const bool ends = particle.lifetime <= 0;
    const CParticleType* type = ends ? nullptr : draw.types.For(particle.type);
    const bool changes = ends || (type != nullptr && type != draw.type);
    if (draw.group.count > 0 && (changes || draw.group.count == PARTICLE_LANES))
        DrawGroup(draw, still + static_cast<size_t>(draw.group.count));
    if (ends)
        return false;
    if (type == nullptr)
        return true;
    if (type != draw.type) {
        draw.type = type;
        draw.look = LookOf(*type);
        if (draw.look.ends)
            return false;
        // Sprites and embedded images draw through the batch themselves.
        if (draw.look.texture == nullptr)
            draw.quads.Finish();
        draw.blend.Use(type->additive);
    }
    draw.group.particles[draw.group.count++] = &particle;
    return true;
}

void DrawEmitter(const CParticleSystem& system, const CParticleEmitter& emitter, int32_t colour, float alpha)
{
    EmitterDraw draw{system, colour, alpha};
    const size_t count = emitter.particles.size();
    for (size_t step = 0; step < count; ++step) {
        const size_t index = system.oldToNew ? step : count - 1 - step;
        if (!DrawParticle(draw, emitter.particles[index], count - step))
            return;
    }
    if (draw.group.count > 0)
        DrawGroup(draw, static_cast<size_t>(draw.group.count));
}

}  // namespace

void ParticleSystem_Draw(int32_t index, int32_t colour, float alpha)
{
    const CParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr)
        return;
    for (const std::unique_ptr<CParticleEmitter>& emitter : system->emitters)
        DrawEmitter(*system, *emitter, colour, alpha);
}

void Particle_DrawElement(const float*, CLayer*, CLayerElement* element)
{
    const auto* placed = static_cast<const CLayerParticleElement*>(element);
    const CParticleSystem* system = ParticleSystem_Get(placed->system);
    if (system == nullptr || !system->automaticDraw)
        return;
    float saved[16], scale[16], rotation[16], world[16];
    Graphics::GetMatrix(MATRIX_WORLD, saved);
    Matrix_Identity(scale);
    scale[0] = placed->xscale;
    scale[5] = placed->yscale;
    Matrix_BuildRotationZ(rotation, placed->angle);
    Matrix_Product(world, scale, rotation);
    world[12] += placed->x;
    world[13] += placed->y;
    Graphics::SetMatrix(MATRIX_WORLD, world);
    ParticleSystem_Draw(placed->system, placed->blend, placed->alpha);
    Graphics::SetMatrix(MATRIX_WORLD, saved);
}
