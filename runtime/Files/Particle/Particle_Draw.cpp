#include "Files/Particle/Particle_Draw.h"

#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_BlendMode.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_PageEntryQuads.h"
#include "Files/Graphics/Graphics_QuadShape.h"
#include "Files/Graphics/Graphics_Quads.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Layer/Layer_Types.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Particle/Particle_Shapes.h"
#include "Files/Particle/Particle_System.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;
constexpr float SHAPE_HALF = 32.0f;

// The blend mode in force while one emitter draws: normal until a particle asks for additive.
class BlendTracker {
public:
    BlendTracker(const BlendTracker&) = delete;
    BlendTracker& operator=(const BlendTracker&) = delete;
    BlendTracker() = default;
    ~BlendTracker()
    {
        if (m_additive)
            GR_SetBlendMode(BLEND_MODE_NORMAL);
    }
    void Use(bool additive)
    {
        if (additive == m_additive)
            return;
        GR_SetBlendMode(additive ? BLEND_MODE_ADD : BLEND_MODE_NORMAL);
        m_additive = additive;
    }

private:
    bool m_additive = false;
};

struct DrawColour {
    int32_t colour;
    float alpha;
};

// Each channel of the particle's colour scaled by the draw colour's, the alphas multiplied.
DrawColour Tinted(const CParticle& particle, int32_t colour, float alpha)
{
    int32_t tinted = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t channel = ((particle.colour >> shift) & 0xFF) * ((colour >> shift) & 0xFF) / 255;
        tinted |= channel << shift;
    }
    return {tinted, alpha * particle.alpha};
}

void DrawShapeQuad(TextureObject* texture, float x, float y, float sx, float sy, float radians, DrawColour tint)
{
    const float box[4] = {-SHAPE_HALF * sx, -SHAPE_HALF * sy, SHAPE_HALF * sx, SHAPE_HALF * sy};
    float corners[8];
    GR_Quad_Place(std::trunc(x), std::trunc(y), box, radians, QUAD_GENERAL_ROTATION_THRESHOLD, corners);
    const uint32_t alphaByte = static_cast<uint32_t>(std::clamp(Particle_IntegerPart(tint.alpha * 255.0f), 0, 255));
    const uint32_t packed = alphaByte << 24 | (static_cast<uint32_t>(tint.colour) & 0xFFFFFFu);
    const uint32_t colours[4] = {packed, packed, packed, packed};
    GR_Quad_Emit(texture, corners, 0, 0, 1, 1, colours);
}

// False when the rest of the emitter is not drawn.
bool DrawParticle(
    const CParticleSystem& system, const CParticle& particle, int32_t colour, float alpha, BlendTracker& blend)
{
    if (particle.lifetime <= 0)
        return false;
    const CParticleType* type = ParticleType_Get(particle.type);
    if (type == nullptr)
        return true;
    CSprite* sprite = Sprite_Exists(type->sprite) ? Sprite_Get(type->sprite) : nullptr;
    if (sprite == nullptr && (type->shape < 0 || type->shape >= PARTICLE_SHAPE_COUNT))
        return false;
    int64_t image = 0;
    if (sprite != nullptr) {
        if (sprite->frameCount <= 0)
            return false;
        image = particle.startImage;
        if (type->stretch)
            image += static_cast<int64_t>(sprite->frameCount) * particle.age / particle.lifetime;
        else if (type->animate)
            image += particle.age;
    }
    float orientation = particle.angle + (type->angleRelative ? particle.direction : 0.0f);
    orientation += Particle_Wiggle(particle.age + 2 * particle.seed, 16) * type->angleWiggle;
    const float size = particle.size + Particle_Wiggle(particle.seed + particle.age, 16) * type->sizeWiggle;
    blend.Use(type->additive);
    const DrawColour tint = Tinted(particle, colour, alpha);
    const float x = system.x + particle.x, y = system.y + particle.y;
    const float sx = size * type->xScale, sy = size * type->yScale;
    if (sprite != nullptr)
        sprite->Draw(static_cast<float>(image), x, y, sx, sy, orientation, tint.colour, tint.alpha);
    else if (TPAGEntry* entry = Particle_ShapeImage(type->shape))
        GR_TPAGEntry_Draw_Ext(
            entry, SHAPE_HALF, SHAPE_HALF, x, y, sx, sy, orientation * DEGREES_TO_RADIANS, tint.colour, tint.alpha);
    else if (TextureObject* texture = Particle_ShapeTexture(type->shape))
        DrawShapeQuad(texture, x, y, sx, sy, orientation * DEGREES_TO_RADIANS, tint);
    return true;
}

void DrawEmitter(const CParticleSystem& system, const CParticleEmitter& emitter, int32_t colour, float alpha)
{
    BlendTracker blend;
    const size_t count = emitter.particles.size();
    for (size_t step = 0; step < count; ++step) {
        const size_t index = system.oldToNew ? step : count - 1 - step;
        if (!DrawParticle(system, emitter.particles[index], colour, alpha, blend))
            return;
    }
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
