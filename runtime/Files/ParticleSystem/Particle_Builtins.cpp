#include "Files/ParticleSystem/Particle_Builtins.h"

#include "Files/Code/Arguments.h"
#include "Files/GameData/GameData.h"
#include "Files/Layer/Layer_Arguments.h"
#include "Files/ParticleSystem/Particle_Assets.h"
#include "Files/ParticleSystem/Particle_Draw.h"
#include "Files/ParticleSystem/Particle_Effects.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_System.h"

namespace {

int32_t I(RValue* args, int index) { return WZGI32(args, index); }
float R(RValue* args, int index) { return WZGF(args, index); }
bool B(RValue* args, int index) { return WZGB(args, index); }
double Truth(bool value) { return value ? 1.0 : 0.0; }

// The layer an argument names in the target room, by id or by name.
CLayer* LayerArgument(RValue* args, int index) { return Layer_FromArgument(Layer_TargetRoom(), args, index); }

}  // namespace

// ---- Types ----

void F_PartTypeCreate(RValue& result, CInstance*, CInstance*, int, RValue*) { result = ParticleType_Create(); }
void F_PartTypeDestroy(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleType_Destroy(I(a, 0)); }
void F_PartTypeExists(RValue& result, CInstance*, CInstance*, int, RValue* a)
{
    result = Truth(ParticleType_Exists(I(a, 0)));
}
void F_PartTypeClear(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleType_Clear(I(a, 0)); }
void F_PartTypeShape(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleType_Shape(I(a, 0), I(a, 1)); }
void F_PartTypeSprite(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleType_Sprite(I(a, 0), I(a, 1), B(a, 2), B(a, 3), B(a, 4));
}
void F_PartTypeSize(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleType_Size(I(a, 0), R(a, 1), R(a, 2), R(a, 3), R(a, 4));
}
void F_PartTypeScale(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleType_Scale(I(a, 0), R(a, 1), R(a, 2)); }
void F_PartTypeLife(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleType_Life(I(a, 0), I(a, 1), I(a, 2)); }
void F_PartTypeStep(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleType_Step(I(a, 0), I(a, 1), I(a, 2)); }
void F_PartTypeDeath(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleType_Death(I(a, 0), I(a, 1), I(a, 2)); }
void F_PartTypeSpeed(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleType_Speed(I(a, 0), R(a, 1), R(a, 2), R(a, 3), R(a, 4));
}
void F_PartTypeDirection(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleType_Direction(I(a, 0), R(a, 1), R(a, 2), R(a, 3), R(a, 4));
}
void F_PartTypeOrientation(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleType_Orientation(I(a, 0), R(a, 1), R(a, 2), R(a, 3), R(a, 4), B(a, 5));
}
void F_PartTypeGravity(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleType_Gravity(I(a, 0), R(a, 1), R(a, 2));
}
void F_PartTypeColour1(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleType_Colour1(I(a, 0), I(a, 1)); }
void F_PartTypeColour2(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleType_Colour2(I(a, 0), I(a, 1), I(a, 2));
}
void F_PartTypeColour3(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleType_Colour3(I(a, 0), I(a, 1), I(a, 2), I(a, 3));
}
void F_PartTypeColourMix(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleType_ColourMix(I(a, 0), I(a, 1), I(a, 2));
}
void F_PartTypeColourRGB(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleType_ColourRGB(I(a, 0), I(a, 1), I(a, 2), I(a, 3), I(a, 4), I(a, 5), I(a, 6));
}
void F_PartTypeColourHSV(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleType_ColourHSV(I(a, 0), I(a, 1), I(a, 2), I(a, 3), I(a, 4), I(a, 5), I(a, 6));
}
void F_PartTypeAlpha1(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleType_Alpha1(I(a, 0), R(a, 1)); }
void F_PartTypeAlpha2(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleType_Alpha2(I(a, 0), R(a, 1), R(a, 2));
}
void F_PartTypeAlpha3(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleType_Alpha3(I(a, 0), R(a, 1), R(a, 2), R(a, 3));
}
void F_PartTypeBlend(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleType_Blend(I(a, 0), B(a, 1)); }

// ---- Systems ----

void F_PartSystemCreate(RValue& result, CInstance*, CInstance*, int argc, RValue* a)
{
    result = argc < 1 ? ParticleSystem_Create(-1, true)
                      : ParticleSystem_CreateFromAsset(ParticleAsset_Get(I(a, 0)), -1, true, nullptr);
}

void F_PartSystemCreateLayer(RValue& result, CInstance*, CInstance*, int argc, RValue* a)
{
    const CLayer* layer = argc >= 1 ? LayerArgument(a, 0) : nullptr;
    if (layer == nullptr) {
        result = -1.0;
        return;
    }
    const bool persistent = argc >= 2 && B(a, 1);
    result = argc >= 3 ? ParticleSystem_CreateFromAsset(ParticleAsset_Get(I(a, 2)), layer->id, persistent, nullptr)
                       : ParticleSystem_Create(layer->id, persistent);
}

void F_PartSystemDestroy(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleSystem_Destroy(I(a, 0)); }
void F_PartSystemExists(RValue& result, CInstance*, CInstance*, int, RValue* a)
{
    result = Truth(ParticleSystem_Exists(I(a, 0)));
}
void F_PartSystemClear(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleSystem_Clear(I(a, 0), true); }
void F_PartSystemDrawOrder(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleSystem_SetDrawOrder(I(a, 0), B(a, 1));
}
void F_PartSystemDepth(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleSystem_SetDepth(I(a, 0), R(a, 1)); }
void F_PartSystemPosition(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleSystem_SetPosition(I(a, 0), R(a, 1), R(a, 2));
}
void F_PartSystemAutomaticUpdate(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleSystem_SetAutomaticUpdate(I(a, 0), B(a, 1));
}
void F_PartSystemAutomaticDraw(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleSystem_SetAutomaticDraw(I(a, 0), B(a, 1));
}
void F_PartSystemUpdate(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleSystem_Update(I(a, 0)); }
void F_PartSystemDrawit(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleSystem_Draw(I(a, 0), PARTICLE_WHITE, 1.0f);
}
void F_PartSystemGetLayer(RValue& result, CInstance*, CInstance*, int, RValue* a)
{
    result = ParticleSystem_GetLayer(I(a, 0));
}
void F_PartSystemLayer(RValue& result, CInstance*, CInstance*, int, RValue* a)
{
    if (const CLayer* layer = LayerArgument(a, 1))
        ParticleSystem_SetLayer(I(a, 0), layer->id);
    result = -1.0;
}

// ---- Particles and emitters ----

void F_PartParticlesCreate(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    Particle_Create(I(a, 0), R(a, 1), R(a, 2), I(a, 3), I(a, 4));
}
void F_PartParticlesCreateColour(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    Particle_CreateColour(I(a, 0), R(a, 1), R(a, 2), I(a, 3), I(a, 4), I(a, 5));
}
void F_PartParticlesClear(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleSystem_ClearParticles(I(a, 0)); }
void F_PartParticlesCount(RValue& result, CInstance*, CInstance*, int, RValue* a)
{
    result = ParticleSystem_ParticleCount(I(a, 0));
}
void F_PartEmitterCreate(RValue& result, CInstance*, CInstance*, int, RValue* a)
{
    result = ParticleEmitter_Create(I(a, 0));
}
void F_PartEmitterDestroy(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleEmitter_Destroy(I(a, 0), I(a, 1));
}
void F_PartEmitterDestroyAll(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleEmitter_DestroyAll(I(a, 0)); }
void F_PartEmitterExists(RValue& result, CInstance*, CInstance*, int, RValue* a)
{
    result = Truth(ParticleEmitter_Exists(I(a, 0), I(a, 1)));
}
void F_PartEmitterClear(RValue&, CInstance*, CInstance*, int, RValue* a) { ParticleEmitter_Clear(I(a, 0), I(a, 1)); }
void F_PartEmitterRegion(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleEmitter_Region(I(a, 0), I(a, 1), R(a, 2), R(a, 3), R(a, 4), R(a, 5), I(a, 6), I(a, 7));
}
void F_PartEmitterBurst(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleEmitter_Burst(I(a, 0), I(a, 1), I(a, 2), I(a, 3));
}
void F_PartEmitterStream(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    ParticleEmitter_Stream(I(a, 0), I(a, 1), I(a, 2), I(a, 3));
}

// ---- Classic effects ----

void F_EffectCreateAbove(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    Effect_Create(false, I(a, 0), R(a, 1), R(a, 2), I(a, 3), I(a, 4));
}
void F_EffectCreateBelow(RValue&, CInstance*, CInstance*, int, RValue* a)
{
    Effect_Create(true, I(a, 0), R(a, 1), R(a, 2), I(a, 3), I(a, 4));
}
void F_EffectClear(RValue&, CInstance*, CInstance*, int, RValue*) { Effect_Clear(); }

void Particle_RegisterBuiltins()
{
#define PARTICLE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    PARTICLE_TYPE_BUILTINS(PARTICLE_REGISTER_BUILTIN)
    PARTICLE_SYSTEM_BUILTINS(PARTICLE_REGISTER_BUILTIN)
    // Registered before the rooms are read: the game data's generation says whether it uses layers.
    if (GameData_State().currentGeneration) {
        PARTICLE_LAYER_BUILTINS(PARTICLE_REGISTER_BUILTIN)
    }
#undef PARTICLE_REGISTER_BUILTIN
}
