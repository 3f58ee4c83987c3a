/*
 * Holds the parameter tables of the effect types and the owner object that keeps one effect's
 * values. A new value is limited by its table row, stored, and then posted to the DSP instances,
 * which take it up on their next block. Instances made later start from the stored values, so old
 * and new ones agree. The owner keeps the instances alive, and the bus registry has to let go of
 * them before the owner is destroyed.
 */
#include "Files/Sound/Effects/AudioEffectStruct.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

#include "Files/Base/GC.h"
#include "Files/Sound/AudioBus.h"
#include "Files/Sound/Effects/Effects.h"

namespace {

// Row 0 of every table is bypass.
constexpr AudioEffectParamRow BITCRUSHER[] = {{"bypass", 0, 1, 0, true}, {"gain", 0, FLT_MAX, 1.0f, false},
    {"factor", 1, 100, 20, true}, {"resolution", 2, 16, 8, true}, {"mix", 0, 1, 0.8f, false}};
// A row's position is the parameter's index in SetParam, in the stored values and in the DSP
// class's ApplyOwnParam, so reordering rows means changing those too.
constexpr AudioEffectParamRow DELAY[] = {{"bypass", 0, 1, 0, true}, {"time", 0, 5, 0.2f, false},
    {"feedback", 0, 1, 0.5f, false}, {"mix", 0, 1, 0.35f, false}};
constexpr AudioEffectParamRow GAIN[] = {{"bypass", 0, 1, 0, true}, {"gain", 0, FLT_MAX, 0.5f, false}};
constexpr AudioEffectParamRow HPF2[]
    = {{"bypass", 0, 1, 0, true}, {"cutoff", 10, 20000, 1500, false}, {"q", 1, 100, 1.5f, false}};
constexpr AudioEffectParamRow LPF2[]
    = {{"bypass", 0, 1, 0, true}, {"cutoff", 10, 20000, 500, false}, {"q", 1, 100, 1.5f, false}};
constexpr AudioEffectParamRow REVERB1[] = {
    {"bypass", 0, 1, 0, true}, {"size", 0, 1, 0.7f, false}, {"damp", 0, 1, 0.1f, false}, {"mix", 0, 1, 0.35f, false}};
constexpr AudioEffectParamRow TREMOLO[] = {{"bypass", 0, 1, 0, true}, {"rate", 0, 20, 5, false},
    {"intensity", 0, 1, 1, false}, {"offset", 0, 1, 0, false}, {"shape", 0, 4, 0, true}};

// Indexed directly by type, so the entries must stay in the order of AudioEffectType.
constexpr AudioEffectParamTable TABLES[AUDIO_EFFECT_TYPE_COUNT] = {
    {BITCRUSHER, static_cast<int>(std::size(BITCRUSHER))},
    {DELAY, static_cast<int>(std::size(DELAY))},
    {GAIN, static_cast<int>(std::size(GAIN))},
    {HPF2, static_cast<int>(std::size(HPF2))},
    {LPF2, static_cast<int>(std::size(LPF2))},
    {REVERB1, static_cast<int>(std::size(REVERB1))},
    {TREMOLO, static_cast<int>(std::size(TREMOLO))},
};

bool IsFilter(int type) { return type == AUDIO_EFFECT_HPF2 || type == AUDIO_EFFECT_LPF2; }

}  // namespace

AudioEffectParamTable AudioEffect_ParamTable(int type)
{
    return type >= 0 && type < AUDIO_EFFECT_TYPE_COUNT ? TABLES[type] : AudioEffectParamTable{nullptr, 0};
}

// values is read by position and must hold one entry for each row of the type's table.
std::unique_ptr<AudioEffect> AudioEffect_Create(int type, const float* values)
{
    switch (type) {
    case AUDIO_EFFECT_BITCRUSHER:
        return std::make_unique<BitcrusherEffect>(values);
    case AUDIO_EFFECT_DELAY:
        return std::make_unique<DelayEffect>(values);
    case AUDIO_EFFECT_GAIN:
        return std::make_unique<GainEffect>(values);
    case AUDIO_EFFECT_HPF2:
        return std::make_unique<HPF2Effect>(values);
    case AUDIO_EFFECT_LPF2:
        return std::make_unique<LPF2Effect>(values);
    case AUDIO_EFFECT_REVERB1:
        return std::make_unique<Reverb1Effect>(values);
    case AUDIO_EFFECT_TREMOLO:
        return std::make_unique<TremoloEffect>(values);
    default:
        return nullptr;
    }
}

std::unique_ptr<AudioEffectStruct> AudioEffectStruct_Create(
    int type, AudioEffectStruct::InitialParamLookup lookup, const void* params)
{
    if (type < 0 || type >= AUDIO_EFFECT_TYPE_COUNT)
        return nullptr;
    return std::make_unique<AudioEffectStruct>(type, lookup, params);
}

AudioEffectStruct::AudioEffectStruct(int type, InitialParamLookup lookup, const void* params)
    : WZObjectBase(0, VALUE_UNSET), m_type(type), m_params(static_cast<size_t>(AudioEffect_ParamTable(type).count), 0.0f)
{
    objectKind = OBJECT_KIND_AUDIO_EFFECT;
    GC_RegisterObject(this);
    AudioEffectStruct_SetupClass(this);
    const AudioEffectParamTable table = GetParamTable();
    // No instances exist yet, so SetParam here limits and stores the starting values and posts
    // nothing. Looked-up values pass through the same limits as later changes.
    for (int index = 0; index < table.count; ++index) {
        const AudioEffectParamRow& row = table.rows[index];
        std::optional<float> given = lookup != nullptr ? lookup(params, row.name) : std::nullopt;
        SetParam(index, given.value_or(row.defaultValue));
    }
}

AudioEffectStruct::~AudioEffectStruct()
{
    // The mixer must no longer reach the instances before they go.
    if (!m_instances.empty() && g_AudioBusRegistry != nullptr)
        g_AudioBusRegistry->ForgetStruct(this);
}

void AudioEffectStruct::Free(uint32_t flags)
{
    WZObjectBase::Free(flags);
    // The object is gone after this, so the base class's release has to come first and nothing may
    // touch a member afterwards.
    delete this;
}

void AudioEffectStruct::FreeOnGCThread(uint32_t flags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(flags, deferred);
    delete this;
}

void AudioEffectStruct::SetParam(int index, float value)
{
    const AudioEffectParamTable table = GetParamTable();
    if (index < 0 || index >= table.count)
        return;
    const AudioEffectParamRow& row = table.rows[index];
    float stored;
    // The cutoff's upper limit depends on the output rate as well as the table: at 32000 Hz a
    // request for 20000 is stored as 16000.
    if (IsFilter(m_type) && index == 1) {
        stored = Biquad_LimitCutoff(value);
    } else {
        // NaN lands on the minimum: a NaN in a filter memory or delay line would never leave it.
        stored = AudioEffect_Clamp(value, row.minimum, row.maximum);
        // Rounds down after clamping: a bitcrusher factor of 7.9 becomes 7, and a bypass of 0.5
        // becomes 0, so bypass needs a value of 1 or more.
        if (row.integer)
            stored = std::floor(stored);
    }
    // The stored value is the limited one, so Param reads back what the instances receive, not
    // what the caller asked for.
    m_params[static_cast<size_t>(index)] = stored;
    PushParam(index, stored);
}

void AudioEffectStruct::PushParam(int index, float value)
{
    for (const auto& instance : m_instances)
        instance->SetParam(index, value);
}

AudioEffect* AudioEffectStruct::CreateInstance()
{
    std::unique_ptr<AudioEffect> instance = AudioEffect_Create(m_type, m_params.data());
    if (instance == nullptr)
        return nullptr;
    // The list holds pointers, so the address returned below stays valid when the vector grows.
    // The caller borrows it until RemoveInstance or the struct's end.
    m_instances.push_back(std::move(instance));
    return m_instances.back().get();
}

void AudioEffectStruct::RemoveInstance(AudioEffect* instance)
{
    auto found = std::find_if(m_instances.begin(), m_instances.end(),
        [instance](const std::unique_ptr<AudioEffect>& owned) { return owned.get() == instance; });
    if (found != m_instances.end())
        m_instances.erase(found);
}
