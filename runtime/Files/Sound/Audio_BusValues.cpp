/*
 * Wraps buses and effect structs as script values, reads them back, and lists or moves the
 * emitters playing on a bus. Reading back goes through one kind check, so a wrong value becomes
 * null rather than a bad cast. The emitter functions share one walk over the table in
 * Audio_State(), matching emitters by bus pointer.
 */
#include "Files/Sound/Audio_BusValues.h"

#include <optional>

#include "Files/Base/Object.h"
#include "Files/Sound/AudioBus.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Effects/AudioEffectStruct.h"

namespace {

WZObjectBase* ObjectOfKind(const RValue& value, int32_t kind)
{
    // The null test must precede the objectKind read, since a value can be of object kind and hold
    // no object.
    return value.Kind() == VALUE_OBJECT && value.pObj != nullptr && value.pObj->objectKind == kind ? value.pObj : nullptr;
}

// An absent or unset member gives no value, which leaves the default to the effect; params must be
// the non-null struct that Audio_CreateEffect passes.
std::optional<float> MemberOf(const void* params, const char* name)
{
    RValue* member = static_cast<WZObjectBase*>(const_cast<void*>(params))->FindMember(name);
    if (member == nullptr || member->Kind() == VALUE_UNSET)
        return std::nullopt;
    return static_cast<float>(member->ToReal());
}

// Freed slots and inactive emitters are skipped, so the indices passed on can have gaps.
template <typename Action>
void ForEmittersOn(const AudioBus* bus, Action action)
{
    cOwningArrayDelete<CEmitter*>& emitters = Audio_State().emitters;
    for (size_t index = 0; index < emitters.Length(); ++index) {
        CEmitter* emitter = emitters[index];
        if (emitter != nullptr && emitter->active && emitter->bus == bus)
            action(static_cast<int32_t>(index));
    }
}

}  // namespace

AudioBus* Audio_CreateBus() { return g_AudioBusRegistry != nullptr ? g_AudioBusRegistry->CreateBus() : nullptr; }

AudioEffectStruct* Audio_CreateEffect(uint32_t type, WZObjectBase* params)
{
    // release() gives the caller ownership; without params no reader is passed, so MemberOf never
    // sees null.
    return AudioEffectStruct_Create(static_cast<int>(type), params != nullptr ? &MemberOf : nullptr, params).release();
}

std::vector<int32_t> Audio_GetBusEmitters(const AudioBus* bus)
{
    std::vector<int32_t> indices;
    if (bus != nullptr)
        ForEmittersOn(bus, [&](int32_t index) { indices.push_back(index); });
    return indices;
}

void Audio_ClearBusEmitters(AudioBus* bus)
{
    if (g_AudioBusRegistry == nullptr || bus == nullptr || bus == g_AudioBusRegistry->MainBus())
        return;
    ForEmittersOn(bus, [](int32_t index) { Audio_SetEmitterBus(index, g_AudioBusRegistry->MainBus()); });
}

RValue Audio_ObjectValue(WZObjectBase* object)
{
    RValue value;
    value.pObj = object;
    value.flags = 0;
    value.kind = VALUE_OBJECT;
    return value;
}

AudioBus* Audio_BusOfValue(const RValue& value)
{
    return static_cast<AudioBus*>(ObjectOfKind(value, OBJECT_KIND_AUDIO_BUS));
}

AudioEffectStruct* Audio_EffectOfValue(const RValue& value)
{
    return static_cast<AudioEffectStruct*>(ObjectOfKind(value, OBJECT_KIND_AUDIO_EFFECT));
}
