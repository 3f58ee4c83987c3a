// The script members of a bus: "bypass" (bool), "gain" (real, the gain effect's target) and "effects"
// (the eight slots, read whole or by index, written only by index); and the release of a bus that
// scripts dropped.

#include "Files/Sound/AudioBus.h"
#include "Files/Sound/Audio_BusValues.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Effects/AudioEffectStruct.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/Value/Value.h"

class CInstance;

namespace {

AudioBus* Self(CInstance* self) { return reinterpret_cast<AudioBus*>(self); }

int IndexOf(const RValue& argument) { return static_cast<int>(argument.ToInt64()); }

// An index outside the slots raises the array error; ARRAY_INDEX_NONE passes.
bool OutsideSlots(int index)
{
    if (index == ARRAY_INDEX_NONE || (index >= 0 && index < AUDIO_BUS_SLOTS))
        return false;
    Error_Raise("Invalid index %d for array of size %d.", index, AUDIO_BUS_SLOTS);
    return true;
}

RValue SlotValue(const AudioBus& bus, int index)
{
    AudioEffectStruct* effect = bus.Effect(index);
    if (effect == nullptr) {
        RValue undefined;
        undefined.kind = VALUE_UNDEFINED;
        return undefined;
    }
    return Audio_ObjectValue(effect);
}

void GetBypass(RValue& result, CInstance* self, CInstance*, int, RValue*) { result = RValue(Self(self)->bypass.load()); }
void SetBypass(RValue&, CInstance* self, CInstance*, int, RValue* args) { Self(self)->bypass = args[0].ToBool(); }

void GetGain(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    result = static_cast<double>(Self(self)->gain.GetGain());
}
void SetGain(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    Self(self)->gain.SetGain(static_cast<float>(args[0].ToReal()));
}

void GetEffects(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const AudioBus& bus = *Self(self);
    const int index = IndexOf(args[0]);
    if (OutsideSlots(index))
        return;
    if (index != ARRAY_INDEX_NONE) {
        result = SlotValue(bus, index);
        return;
    }
    RValue slots;
    slots.pRefArray = Array_Create();
    slots.flags = 0;
    slots.kind = VALUE_ARRAY;
    for (int slot = AUDIO_BUS_SLOTS - 1; slot >= 0; --slot) {
        const RValue value = SlotValue(bus, slot);
        Array_SetElement(&slots, &value, slot);
    }
    result = slots;
}

void SetEffects(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    const int index = IndexOf(args[1]);
    if (index == ARRAY_INDEX_NONE) {
        Error_Raise("Cannot overwrite AudioBus.effects - access elements by index.");
        return;
    }
    if (OutsideSlots(index))
        return;
    const RValue& value = args[0];
    if (AudioEffectStruct* effect = Audio_EffectOfValue(value))
        Self(self)->SetEffect(index, effect);
    else if (value.Kind() == VALUE_UNDEFINED)
        Self(self)->SetEffect(index, nullptr);
    else
        Error_Raise("Elements in AudioBus.effects must be either an AudioEffect struct or undefined.");
}

constexpr int ROW_COUNT = 3;

const NativePropertyRow* Rows()
{
    static const NativePropertyRow rows[ROW_COUNT] = {
        {"bypass", reinterpret_cast<void*>(&GetBypass), reinterpret_cast<void*>(&SetBypass)},
        {"gain", reinterpret_cast<void*>(&GetGain), reinterpret_cast<void*>(&SetGain)},
        {"effects", reinterpret_cast<void*>(&GetEffects), reinterpret_cast<void*>(&SetEffects)},
    };
    return rows;
}

}  // namespace

void AudioBus_SetupClass(AudioBus* bus)
{
    static WZObjectBase* prototype = nullptr;
    bus->SetupNativeClass(&prototype, "AudioBus", "AudioBusPrototype", Rows(), ROW_COUNT);
}

void AudioBus_Release(AudioBus* bus)
{
    // Also on the collector's thread: only what the mixer lock guards is touched. The emitters play on
    // the main bus from now on; their voices' sources follow in RemoveBus.
    {
        ScopedLock<Mutex> hold(AudioBusRegistry::MixerLock());
        AudioBus* main = g_AudioBusRegistry != nullptr ? g_AudioBusRegistry->MainBus() : nullptr;
        for (const void* entry : bus->emitters)
            static_cast<CEmitter*>(const_cast<void*>(entry))->bus = main;
    }
    if (g_AudioBusRegistry != nullptr)
        g_AudioBusRegistry->RemoveBus(bus);
    delete bus;
}
