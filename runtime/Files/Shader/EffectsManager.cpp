/*
 * Makes effects from their descriptions, puts them on room layers and calls the methods of their
 * hosts. An EffectInstance is paired with a host, either a struct built by a constructor script or
 * a FilterHost bound to a shader, and the host receives the parameter members.
 * EffectsManager_PrepareRooms has to create the owner instance before constructor scripts can be
 * given it, then equips the layers of the rooms. EffectsManager_Step applies enable requests,
 * steps the effects and moves the temporary surfaces on a frame. EffectsManager_Clear takes it all
 * down, after which rooms can be prepared again.
 */
#include "Files/Shader/EffectsManager.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Value/Property.h"
#include "Files/Value/Struct.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "Files/Instance/Instance.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Room.h"
#include "Files/Layer/Layer_Scripts.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Script/Script.h"
#include "Files/Shader/EffectParameters.h"
#include "Files/Shader/FilterPass.h"
#include "Files/Shader/TempSurfaces.h"
#include "Host/Timing.h"

namespace {

// The owner is the caller that constructor scripts see, held as a GC root. The prepared flag makes
// preparation a one-time step until the next clear, and the counter holds the last serial number
// given out.
struct Manager {
    CInstance* owner = nullptr;
    bool prepared = false;
    int32_t serialCounter = 0;
};
Manager s_manager;

WZObjectBase* s_filterHostPrototype = nullptr;

// The methods receive whatever object they are called on; if that is not a filter host this gives
// null and they do nothing.
FilterHost* AsFilterHost(CInstance* self)
{
    WZObjectBase* object = Instance_AsObject(self);
    return object != nullptr && object->objectKind == OBJECT_KIND_FILTER_HOST ? static_cast<FilterHost*>(object)
                                                                            : nullptr;
}

// ---- The filter host's methods ----

void FilterStep(RValue&, CInstance* self, CInstance*, int, RValue*)
{
    if (FilterHost* host = AsFilterHost(self)) {
        const int64_t now = Timing_Time();
        // The first step only records the start, with -1 meaning not started. Later steps measure
        // from that start, not from the previous step: a start of 1000 and a time of 1500 give
        // 500. Time during which the effect was not stepped is therefore included.
        if (host->startTime == -1)
            host->startTime = now;
        else
            host->elapsedTime = now - host->startTime;
    }
}

void FilterRoomStart(RValue&, CInstance*, CInstance*, int, RValue*) { }

void FilterRoomEnd(RValue&, CInstance* self, CInstance*, int, RValue*)
{
    if (FilterHost* host = AsFilterHost(self)) {
        // The id becomes -1 in either case, so a second call finds nothing to free.
        if (host->temporarySurface >= 0)
            GR_Surface_Free(host->temporarySurface, false);
        host->temporarySurface = -1;
    }
}

// The pool owns the surface; the host only forgets it.
void FilterForget(RValue&, CInstance* self, CInstance*, int, RValue*)
{
    if (FilterHost* host = AsFilterHost(self))
        host->temporarySurface = -1;
}

void FilterLayerBegin(RValue&, CInstance* self, CInstance*, int, RValue*)
{
    if (FilterHost* host = AsFilterHost(self))
        FilterHost_LayerBegin(host);
}

void FilterLayerEnd(RValue&, CInstance* self, CInstance*, int, RValue*)
{
    if (FilterHost* host = AsFilterHost(self))
        FilterHost_LayerEnd(host);
}

struct HostMethod {
    const char* name;
    ScriptRefNative native;
    int argumentCount;
};
// The constructor of FilterHost adds all of these as members, so a filter is called through the
// same lookup by name as a host made by a script.
constexpr HostMethod FILTER_METHODS[] = {
    {"cleanup", FilterForget, 0},
    {"step", FilterStep, 0},
    {"layer_begin", FilterLayerBegin, 1},
    {"layer_end", FilterLayerEnd, 1},
    {"room_start", FilterRoomStart, 0},
    {"room_end", FilterRoomEnd, 0},
    {"@@Dispose@@", FilterForget, 0},
};

// A script effect's dispose runs its own "cleanup".
void DisposeScriptEffect(RValue&, CInstance* self, CInstance*, int, RValue*)
{
    // Looked up when dispose runs, so a host whose constructor defined no cleanup just has nothing
    // called.
    Object_CallMethodIfPresent(Instance_AsObject(self), "cleanup", 0, nullptr);
}

// ---- Creation ----

// The struct the constructor script makes, with the owner instance as the caller; null when the
// script raised instead of returning.
WZObjectBase* Construct(int scriptId)
{
    RValue holder;
    Struct_Create(&holder);
    WZObjectBase* made = holder.pObj;
    // The statics are in place before the call, so the constructor's own code can already reach
    // them through the prototype.
    if (WZObjectBase* statics = Script_GetStatics(scriptId))
        WZObjectBase_SetPrototype(made, statics);
    GC_PushTempRoot(made);
    RValue result;
    // Whatever the script returns is dropped; the effect's host is the struct it ran on.
    const bool called = Script_Call(scriptId, Object_AsInstance(made), EffectsManager_OwnerInstance(), 0, &result, nullptr);
    GC_PopTempRoots(1);
    return called ? made : nullptr;
}

WZObjectBase* MakeScriptHost(const EffectDescription& description)
{
    const int script = Script_FindIndex(description.targetName.c_str());
    if (script < 0) {
        DebugConsole->Output("Effect \"%s\" not made: no constructor script \"%s\"\n", description.name.c_str(),
            description.targetName.c_str());
        return nullptr;
    }
    WZObjectBase* host = Construct(script);
    // Gives script hosts the dispose entry that filter hosts get from FILTER_METHODS.
    if (host != nullptr)
        host->AddObject("@@Dispose@@", Method_CreateNative(DisposeScriptEffect, 0, false), PROPERTY_FLAGS_METHOD);
    return host;
}

// The tests build on each other: the shader must exist, then have compiled, then match the
// description. Each refusal writes its reason to the console and gives null, so no effect is made.
WZObjectBase* MakeFilterHost(const EffectDescription& description)
{
    CShader* shader = Shader_Get(Shader_Find(description.targetName.c_str()));
    if (shader == nullptr) {
        DebugConsole->Output("Filter \"%s\" not made: no shader \"%s\"\n", description.name.c_str(),
            description.targetName.c_str());
        return nullptr;
    }
    // The device shader is tested as well as the failed flag, because the match below dereferences
    // it.
    if (shader->failed || DeviceShader_Get(shader->deviceShader) == nullptr) {
        DebugConsole->Output("Filter \"%s\" not made: shader \"%s\" did not compile (%s)\n", description.name.c_str(),
            shader->name.c_str(), shader->error.c_str());
        return nullptr;
    }
    std::string problem;
    if (!EffectParameters_MatchShader(description, *DeviceShader_Get(shader->deviceShader), &problem)) {
        DebugConsole->Output("Filter \"%s\" not made: %s\n", description.name.c_str(), problem.c_str());
        return nullptr;
    }
    // The host keeps the address of the description, which therefore has to outlive it.
    return new FilterHost(shader, &description);
}

bool StartsWith(const char* text, const char* start) { return std::strncmp(text, start, std::strlen(start)) == 0; }

// ---- Rooms ----

// A room-data effect: made, attached and given its recorded parameters; a record the description does
// not take leaves the layer without the effect.
void SetUpRecordedEffect(CRoom* room, CLayer* layer)
{
    const CLayerEffectInfo& info = *layer->effectInfo;
    const EffectDescription* description = GetEffectDescription(info.type.c_str());
    std::vector<EffectValues> values;
    // All records are converted before the effect is made, so a bad one, even the last, stops the
    // set-up before the layer has been changed.
    for (const CLayerEffectParam& param : info.params) {
        std::string problem;
        values.emplace_back();
        if (!EffectParameters_FromRecord(*description, param, &values.back(), &problem)) {
            DebugConsole->Output("Layer \"%s\" drawn without its effect \"%s\": %s\n",
                layer->name ? layer->name->c_str() : "", info.type.c_str(), problem.c_str());
            return;
        }
    }
    EffectInstance* effect = EffectsManager_CreateEffect(info.type.c_str());
    if (effect == nullptr)
        return;
    RValue value;
    RValue::SetObject(&value, effect);
    Layer_AttachEffect(&room->layers, layer, value);
    for (size_t index = 0; index < info.params.size(); ++index) {
        const CLayerEffectParam& param = info.params[index];
        const int count = param.type == PARAMETER_SAMPLER ? static_cast<int>(param.texts.size())
                                                          : static_cast<int>(param.floats.size());
        effect->SetParameterRaw(param.name.c_str(), param.type, count, values[index]);
    }
    // Replaces the false that EffectsManager_CreateEffect has set.
    effect->SetSingleLayer(info.affectsSingleLayer);
}

// A layer that already holds an effect is left alone. The name must be present, which
// NamedForEffect has checked: a layer "filter_tint" asks for the description "_filter_tint".
void SetUpNamedEffect(CRoom* room, CLayer* layer)
{
    if (EffectsManager_IsFXObject(layer->effect))
        return;
    const std::string name = "_" + *layer->name;
    EffectInstance* effect = EffectsManager_CreateEffect(name.c_str());
    if (effect == nullptr)
        return;
    RValue value;
    RValue::SetObject(&value, effect);
    Layer_AttachEffect(&room->layers, layer, value);
    // The flag was just set to 0 on creation; for an effect found by its layer's name the member
    // stays but holds undefined, neither on nor off.
    if (RValue* single = effect->FindHostMember(EFFECT_SINGLE_LAYER_MEMBER))
        *single = Effect_Undefined();
}

// The prefix is compared exactly, underscore and case included: "filter_tint" counts,
// "Filter_tint" and "filters" do not. A layer without a name never counts.
bool NamedForEffect(const CLayer& layer)
{
    return layer.name && (StartsWith(layer.name->c_str(), "effect_") || StartsWith(layer.name->c_str(), "filter_"));
}

// Calls the method of every effect the walk chose. The effects are chosen first and held as roots
// while the calls run: a method may destroy layers or drop the effect it belongs to.
void CallChosen(const std::vector<EffectInstance*>& effects, const char* method)
{
    for (EffectInstance* effect : effects)
        GC_PushTempRoot(effect);
    // The host is looked at right before its call and not when the effect was chosen, so an effect
    // that has lost its host by then is skipped.
    for (EffectInstance* effect : effects)
        if (effect->host != nullptr)
            Object_CallMethodIfPresent(effect->host, method, 0, nullptr);
    GC_PopTempRoots(static_cast<int>(effects.size()));
}

}  // namespace

// ---- FilterHost ----

FilterHost::FilterHost(CShader* filterShader, const EffectDescription* filterDescription)
    : WZObjectBase(0, VALUE_UNSET), shader(filterShader), description(filterDescription)
{
    GC_RegisterObject(this);
    objectKind = OBJECT_KIND_FILTER_HOST;
    SetupNativeClass(&s_filterHostPrototype, "FilterHost", "FilterHostPrototype", nullptr, 0);
    // Rooted while the methods are added, since each of them is a new object and nothing refers to
    // this host yet.
    GC_PushTempRoot(this);
    for (const HostMethod& method : FILTER_METHODS)
        AddObject(method.name, Method_CreateNative(method.native, method.argumentCount, false), PROPERTY_FLAGS_METHOD);
    GC_PopTempRoots(1);
    const DeviceShader* device = DeviceShader_Get(shader->deviceShader);
    if (device == nullptr)
        return;
    // The position in this list is the index into builtinHandles, so code that reads the handles
    // depends on the order. A name the shader does not have gives a negative handle.
    static constexpr const char* BUILTIN_NAMES[FILTER_BUILTIN_UNIFORM_COUNT] = {"kr_vTime", "kr_pTime",
        "kr_pSurfaceDimensions", "kr_pSurfaceTexelSize", "kr_pCamOffset", "kr_pPreMultiplyAlpha"};
    for (int index = 0; index < FILTER_BUILTIN_UNIFORM_COUNT; ++index)
        builtinHandles[index] = DeviceShader_FindUniform(*device, BUILTIN_NAMES[index]);
    // Each of the three lists gets one entry per parameter, in the description's order, so one
    // index serves them all. For a sampler "g_Noise" the uniforms "g_NoiseDimensions" and
    // "g_NoiseTexelSize" are looked up too; other types get -1 there to keep the lists in step.
    for (const EffectParameter& parameter : description->parameters) {
        if (parameter.type == PARAMETER_SAMPLER) {
            parameterHandles.push_back(DeviceShader_FindSampler(*device, parameter.name.c_str()));
            dimensionHandles.push_back(DeviceShader_FindUniform(*device, (parameter.name + "Dimensions").c_str()));
            texelSizeHandles.push_back(DeviceShader_FindUniform(*device, (parameter.name + "TexelSize").c_str()));
        } else {
            parameterHandles.push_back(DeviceShader_FindUniform(*device, parameter.name.c_str()));
            dimensionHandles.push_back(-1);
            texelSizeHandles.push_back(-1);
        }
    }
}

// The base class lets go of its part first; the delete has to be last, since no member may be
// touched after it.
void FilterHost::Free(uint32_t flags)
{
    WZObjectBase::Free(flags);
    delete this;
}

void FilterHost::FreeOnGCThread(uint32_t flags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(flags, deferred);
    delete this;
}

// ---- EffectInstance ----

EffectInstance::EffectInstance(WZObjectBase* effectHost, const EffectDescription* effectDescription)
    : WZObjectBase(0, VALUE_UNSET), host(effectHost), description(effectDescription)
{
    GC_RegisterObject(this);
    objectKind = OBJECT_KIND_EFFECT_INSTANCE;
    // The initialiser list stored the host without telling the collector, so the barrier follows
    // once this object is registered.
    GC_WriteBarrier(this, host);
    // Goes back to 0 after INT32_MAX, because adding one there would overflow. Starting from 0,
    // the first effect gets serial 1.
    s_manager.serialCounter = s_manager.serialCounter == INT32_MAX ? 0 : s_manager.serialCounter + 1;
    serial = s_manager.serialCounter;
}

// The host is a plain pointer and not a member, so the base class does not know of it; without
// this mark it could be collected while the effect still uses it. When the base returns false the
// host is skipped as well.
bool EffectInstance::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    if (host != nullptr)
        GC_MarkObject(host, false);
    return true;
}

void EffectInstance::Free(uint32_t flags)
{
    WZObjectBase::Free(flags);
    delete this;
}

void EffectInstance::FreeOnGCThread(uint32_t flags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(flags, deferred);
    delete this;
}

// With the host cleared, the parameter methods and CallChosen stop at their null checks and do not
// follow a pointer to an object that may be gone.
void EffectInstance::DropWeakRefs()
{
    host = nullptr;
    WZObjectBase::DropWeakRefs();
}

// ---- The manager ----

EffectInstance* EffectsManager_CreateEffect(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    const EffectDescription* description = GetEffectDescription(name);
    // Stays null for an unknown kind, for a failed check in either maker, and when the constructor
    // script raised.
    WZObjectBase* host = nullptr;
    if (description->kind == EFFECT_SCRIPT)
        host = MakeScriptHost(*description);
    else if (description->kind == EFFECT_FILTER)
        host = MakeFilterHost(*description);
    else
        DebugConsole->Output("Effect \"%s\" not made: its description is neither a filter nor an effect\n", name);
    if (host == nullptr)
        return nullptr;
    // The host is rooted before the effect is allocated, because nothing refers to it until then.
    // Both stay rooted while the defaults are written, which can create arrays. The effect is
    // returned without a root, so the caller has to store it where the collector can find it.
    GC_PushTempRoot(host);
    auto* effect = new EffectInstance(host, description);
    GC_PushTempRoot(effect);
    // Runs after the constructor script, so a default replaces a member of the same name that the
    // script set.
    effect->SetDefaults();
    effect->SetSingleLayer(false);
    GC_PopTempRoots(2);
    return effect;
}

void EffectsManager_PrepareRooms()
{
    if (s_manager.prepared)
        return;
    if (s_manager.owner != nullptr)
        GC_RemoveRoot(Instance_AsObject(s_manager.owner));
    // Has to come before the walk, because Construct hands this instance to the constructor
    // scripts as their caller.
    s_manager.owner = new CInstance(0.0f, 0.0f, 0, g_Objects.internalObjectIndex, false);
    GC_AddRoot(Instance_AsObject(s_manager.owner));
    for (int index = 0; index < Room_Count(); ++index) {
        CRoom* room = Room_Get(index);
        if (room == nullptr)
            continue;
        for (CLayer* layer = room->layers.list.head; layer != nullptr; layer = layer->next) {
            // Recorded data takes precedence over the name: if the recorded effect cannot be made,
            // the layer's name is not tried instead.
            if (layer->effectInfo)
                SetUpRecordedEffect(room, layer);
            else if (NamedForEffect(*layer))
                SetUpNamedEffect(room, layer);
        }
    }
    // Set only after the walk, so EffectsManager_Prepared still gives false while constructor
    // scripts run.
    s_manager.prepared = true;
}

bool EffectsManager_Prepared() { return s_manager.prepared; }

void EffectsManager_Step(CRoom* room)
{
    if (room == nullptr)
        room = g_RunRoom;
    const int32_t frame = TempSurface_Frame();
    std::vector<EffectInstance*> stepped;
    if (room != nullptr) {
        for (CLayer* layer = room->layers.list.head; layer != nullptr; layer = layer->next) {
            // Taken over before the tests below, so hidden layers follow their request too.
            layer->effectEnabled = layer->effectRequested;
            if (!layer->visible || !layer->effectEnabled || !EffectsManager_IsFXObject(layer->effect))
                continue;
            auto* effect = static_cast<EffectInstance*>(layer->effect.pObj);
            // An effect placed on two layers is stepped once a frame: the first layer stamps it,
            // and the second finds the stamp equal to the frame.
            if (effect->lastStepFrame == frame)
                continue;
            effect->lastStepFrame = frame;
            stepped.push_back(effect);
        }
    }
    CallChosen(stepped, "step");
    // The sweep uses the frame number read at the start, and only then does the counter move on.
    // Both happen even when there is no room, so surfaces still age.
    TempSurface_Sweep(frame);
    TempSurface_AdvanceFrame();
}

// The enabled flag plays no part here, and an effect on two layers is called once for each. A null
// room stands for the running one.
void EffectsManager_CallRoomMethod(const char* method, CRoom* room, bool visibleOnly)
{
    if (room == nullptr)
        room = g_RunRoom;
    if (room == nullptr)
        return;
    std::vector<EffectInstance*> chosen;
    for (CLayer* layer = room->layers.list.head; layer != nullptr; layer = layer->next)
        if ((!visibleOnly || layer->visible) && EffectsManager_IsFXObject(layer->effect))
            chosen.push_back(static_cast<EffectInstance*>(layer->effect.pObj));
    CallChosen(chosen, method);
}

void EffectsManager_Clear()
{
    const RValue none = Effect_Undefined();
    const auto clearRoom = [&](CRoom* room) {
        if (room == nullptr)
            return;
        for (CLayer* layer = room->layers.list.head; layer != nullptr; layer = layer->next)
            if (EffectsManager_IsFXObject(layer->effect))
                Layer_SetEffect(layer, none);
        room->layers.effectLayers.clear();
    };
    for (int index = 0; index < Room_Count(); ++index)
        clearRoom(Room_Get(index));
    // The running room is handled on its own as well; if the loop has already cleared it, this
    // second pass finds no effects and an empty list.
    clearRoom(g_RunRoom);
    if (s_manager.owner != nullptr)
        GC_RemoveRoot(Instance_AsObject(s_manager.owner));
    s_manager.owner = nullptr;
    s_manager.prepared = false;
    TempSurface_FreeAll();
    TempSurface_ResetFrame();
}

CInstance* EffectsManager_OwnerInstance() { return s_manager.owner; }
int32_t EffectsManager_FrameCounter() { return TempSurface_Frame(); }
void EffectsManager_SetSerialCounter(int32_t value) { s_manager.serialCounter = value; }

bool EffectsManager_IsFXObject(const RValue& value)
{
    // The order matters: pObj has a meaning only once the kind is known to be an object, and
    // objectKind can be read only from a non-null one.
    return value.Kind() == VALUE_OBJECT && value.pObj != nullptr && value.pObj->objectKind == OBJECT_KIND_EFFECT_INSTANCE;
}

WZObjectBase* EffectInstance_GetHost(const RValue& value)
{
    return EffectsManager_IsFXObject(value) ? static_cast<EffectInstance*>(value.pObj)->host : nullptr;
}

// Follows effectEnabled and not the request, so a switch by a script shows here only after
// EffectsManager_Step has copied it.
WZObjectBase* Layer_EffectHost(const CLayer* layer)
{
    return layer != nullptr && layer->effectEnabled ? EffectInstance_GetHost(layer->effect) : nullptr;
}

void Object_CallMethodIfPresent(WZObjectBase* object, const char* method, int argc, RValue* args)
{
    if (object == nullptr)
        return;
    const RValue* member = object->FindMember(method);
    if (member == nullptr || !JS_IsCallable(member))
        return;
    // Called through a copy, because the method may replace or remove the very member that holds
    // it.
    const RValue callee = *member;
    RValue result;
    Method_CallValueOnSelf(object, &result, &callee, argc, args);
}

void Layer_RunEffectCallback(const CLayer* layer, WZObjectBase* host, const char* name, int type, int number)
{
    if (layer == nullptr || host == nullptr)
        return;
    // Saved whole and put back after the call, so a callback that runs inside another event leaves
    // that event's context as it was. Meanwhile the object field carries the layer's id, which the
    // method also gets as its argument.
    const EventContext saved = g_EventContext;
    g_EventContext.object = layer->id;
    g_EventContext.type = type;
    g_EventContext.number = number;
    RValue id = Effect_Int32(layer->id);
    Object_CallMethodIfPresent(host, name, 1, &id);
    g_EventContext = saved;
}

// The id is added only if it is not listed yet, so giving a layer another effect does not list it
// twice. Layer_DetachEffect relies on that, as it removes a single entry.
void Layer_AttachEffect(RoomLayers* room, CLayer* layer, const RValue& effect)
{
    Layer_SetEffect(layer, effect);
    if (room != nullptr
        && std::find(room->effectLayers.begin(), room->effectLayers.end(), layer->id) == room->effectLayers.end())
        room->effectLayers.push_back(layer->id);
}

void Layer_DetachEffect(RoomLayers* room, CLayer* layer)
{
    Layer_SetEffect(layer, Effect_Undefined());
    if (room == nullptr)
        return;
    // The last id moves into the gap, so the order is not kept: taking 5 out of [5, 7, 9] leaves
    // [9, 7]. An id that is itself the last is copied onto itself and then removed.
    auto found = std::find(room->effectLayers.begin(), room->effectLayers.end(), layer->id);
    if (found != room->effectLayers.end()) {
        *found = room->effectLayers.back();
        room->effectLayers.pop_back();
    }
}
