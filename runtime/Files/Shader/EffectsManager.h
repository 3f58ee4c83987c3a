#pragma once
// Layer effects. A layer's effect value is an EffectInstance (object kind 22) whose host carries the
// effect's parameters as members and the methods the runtime calls: "step" once a frame, "layer_begin"
// and "layer_end" around the layer's drawing, "room_start" and "room_end". A filter's host is a
// FilterHost (kind 21) that runs a shader over the pixels (FilterPass.h); a script effect's host is the
// struct its constructor script made. Every host also has "krAffectsSingleLayerOnly": a filter then
// works on what the layer itself draws rather than on everything drawn before the layer's end.
//
// Temporary surfaces (TempSurfaces.h) are pooled by size; the frame counter of the pool advances at
// the end of every Step. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Base/Object.h"
#include "Files/Graphics/Graphics_Effects.h"
#include "Files/Layer/Layer_Types.h"

class CInstance;
class CRoom;
struct RoomLayers;
struct CShader;

// The six uniforms every filter may declare, in handle order.
enum FilterBuiltinUniform {
    FILTER_VERTEX_TIME,
    FILTER_PIXEL_TIME,
    FILTER_SURFACE_DIMENSIONS,
    FILTER_SURFACE_TEXEL_SIZE,
    FILTER_CAMERA_OFFSET,
    FILTER_PREMULTIPLY_ALPHA,
    FILTER_BUILTIN_UNIFORM_COUNT
};

class FilterHost : public WZObjectBase {
public:
    FilterHost(CShader* shader, const EffectDescription* description);

    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;

    CShader* shader;
    const EffectDescription* description;
    int32_t temporarySurface = -1;  // a single-layer capture between layer_begin and layer_end
    int64_t startTime = -1;         // microseconds of the first step
    int64_t elapsedTime = 0;
    int builtinHandles[FILTER_BUILTIN_UNIFORM_COUNT] = {-1, -1, -1, -1, -1, -1};
    // One entry a parameter: its uniform (a sampler's stage), and for samplers the uniforms of its
    // name + "Dimensions" and + "TexelSize".
    std::vector<int> parameterHandles, dimensionHandles, texelSizeHandles;
};

// The member of every host that puts a filter in single-layer mode.
inline constexpr const char* EFFECT_SINGLE_LAYER_MEMBER = "krAffectsSingleLayerOnly";

class EffectInstance : public WZObjectBase {
public:
    EffectInstance(WZObjectBase* effectHost, const EffectDescription* effectDescription);

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;
    void DropWeakRefs() override;

    // The host's member of a declared parameter (made when missing); null for an undeclared name.
    RValue* GetParameter(const char* name);
    // A new struct of every declared parameter; false without a host or parameters.
    bool GetParameters(RValue* out);
    // A new array of the parameter names; out is left alone without a host or parameters.
    void GetParameterNames(RValue* out);
    // The host's member of that name when it has one.
    RValue* FindHostMember(const char* name);
    // False, with one line on the console, for an undeclared name or a value of the wrong kind or size.
    bool SetParameter(const char* name, const RValue& value);
    // Every declared parameter the struct has; false without a host, parameters or struct.
    bool SetParameters(WZObjectBase* source);
    // count values of the parameter type from the block (float, int, bool or sampler name).
    void SetParameterRaw(const char* name, int type, int count, const EffectValues& data);
    void SetDefaults();
    // The single-layer member as the bool parameter it is.
    void SetSingleLayer(bool single);

    WZObjectBase* host;
    const EffectDescription* description;
    int32_t serial;
    int32_t lastStepFrame = -1;
};

// ---- The manager ----
// Null when the name is empty, its description is of neither kind, or its constructor or shader does
// not exist or did not compile (with one line on the console).
EffectInstance* EffectsManager_CreateEffect(const char* name);
// Once a run: every layer of every room that asks for an effect gets it.
void EffectsManager_PrepareRooms();
bool EffectsManager_Prepared();
// Once a frame: latches each layer's effect switch, steps the effects of the visible layers, frees
// pooled surfaces idle for more than a frame, advances the frame counter. Null: the current room.
void EffectsManager_Step(CRoom* room);
// "room_start" or "room_end" on every layer effect of the room (null: the current room).
void EffectsManager_CallRoomMethod(const char* method, CRoom* room, bool visibleOnly);
// Game end: every layer forgets its effect and the pool is emptied.
void EffectsManager_Clear();
// The instance the effect constructors run with (a collector root while the run lasts).
CInstance* EffectsManager_OwnerInstance();
int32_t EffectsManager_FrameCounter();
// The next serial; after the largest int32 it restarts at 0.
void EffectsManager_SetSerialCounter(int32_t value);

bool EffectsManager_IsFXObject(const RValue& value);
// The host of an effect-instance value, else null.
WZObjectBase* EffectInstance_GetHost(const RValue& value);
// The host of the layer's effect when its effective switch is on, else null.
WZObjectBase* Layer_EffectHost(const CLayer* layer);
// Calls the member when it holds a method, with the object as self and other; the result is dropped.
void Object_CallMethodIfPresent(WZObjectBase* object, const char* method, int argc, RValue* args);
// "layer_begin" or "layer_end" of the host with the layer id as argument, the layer id as the event
// object and the pass's event meanwhile.
void Layer_RunEffectCallback(const CLayer* layer, WZObjectBase* host, const char* name, int type, int number);

// Stores the effect and lists the layer in its room's effect layers (once).
void Layer_AttachEffect(RoomLayers* room, CLayer* layer, const RValue& effect);
// The layer's effect becomes undefined and leaves the list.
void Layer_DetachEffect(RoomLayers* room, CLayer* layer);
