#pragma once
// The owner side of an audio effect: the parameter values of one effect, clamped by the effect's
// table, and the DSP instances made from it (one per bus slot that holds it). Every change is clamped,
// stored, and posted to every instance. It is also the struct scripts see (a collected object of kind
// 25, class "BitcrusherEffect" and so on by type): "type", "bypass" and one member per parameter.

#include <memory>
#include <optional>
#include <vector>

#include "Files/Base/Object.h"
#include "Files/Sound/Effects/AudioEffect.h"

struct AudioEffectParamRow {
    const char* name;
    float minimum;
    float maximum;
    float defaultValue;
    bool integer;
};

struct AudioEffectParamTable {
    const AudioEffectParamRow* rows;
    int count;
};

// The parameter table of a type (0-6); empty for any other.
AudioEffectParamTable AudioEffect_ParamTable(int type);

class AudioEffectStruct : public WZObjectBase {
public:
    // Reads a named initial value (a member of the params struct); none: the row default.
    using InitialParamLookup = std::optional<float> (*)(const void* params, const char* name);

    AudioEffectStruct(int type, InitialParamLookup lookup, const void* params);
    ~AudioEffectStruct() override;
    AudioEffectStruct(const AudioEffectStruct&) = delete;
    AudioEffectStruct& operator=(const AudioEffectStruct&) = delete;

    // The collector's release: the variables, then the struct.
    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;

    int Type() const { return m_type; }
    AudioEffectParamTable GetParamTable() const { return AudioEffect_ParamTable(m_type); }
    float Param(int index) const { return m_params[static_cast<size_t>(index)]; }
    // The clamped store and push; an index outside the table does nothing.
    void SetParam(int index, float value);
    void PushParam(int index, float value);

    // Under the audio mixer lock (the bus code): a new DSP instance from the current values, and its
    // deletion. An instance not made here is ignored.
    AudioEffect* CreateInstance();
    void RemoveInstance(AudioEffect* instance);
    size_t InstanceCount() const { return m_instances.size(); }

private:
    int m_type;
    std::vector<float> m_params;
    std::vector<std::unique_ptr<AudioEffect>> m_instances;
};

// The struct of a type, or none for a type outside 0-6.
std::unique_ptr<AudioEffectStruct> AudioEffectStruct_Create(
    int type, AudioEffectStruct::InitialParamLookup lookup = nullptr, const void* params = nullptr);
// Declares the struct's script class and members (the effect's own table names them).
void AudioEffectStruct_SetupClass(AudioEffectStruct* effect);
