// The script members of effect structs: "type" (read only), "bypass" as a bool, and one real per
// further parameter row. The accessors are shared by position, so one getter serves row 1 of every
// effect; each type has its own class and prototype names and its own member names.

#include <utility>
#include <vector>

#include "Files/Sound/Effects/AudioEffectStruct.h"
#include "Files/Sound/Effects/Effects.h"

class CInstance;

namespace {

struct ClassNames {
    const char* className;
    const char* prototypeName;
};

constexpr ClassNames CLASS_NAMES[AUDIO_EFFECT_TYPE_COUNT] = {
    {"BitcrusherEffect", "BitcrusherEffectPrototype"},
    {"DelayEffect", "DelayEffectPrototype"},
    {"GainEffect", "GainEffectPrototype"},
    {"HPF2Effect", "HPF2EffectPrototype"},
    {"LPF2Effect", "LPF2EffectPrototype"},
    {"Reverb1Effect", "Reverb1EffectPrototype"},
    {"TremoloEffect", "TremoloEffectPrototype"},
};

// The most rows of any table (bypass and four parameters).
constexpr int MOST_ROWS = 5;

AudioEffectStruct* Self(CInstance* self) { return reinterpret_cast<AudioEffectStruct*>(self); }

void GetType(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    result.v32 = Self(self)->Type();
    result.flags = 0;
    result.kind = VALUE_INT32;
}

void GetBypass(RValue& result, CInstance* self, CInstance*, int, RValue*) { result = RValue(Self(self)->Param(0) == 1.0f); }

void SetBypass(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    Self(self)->SetParam(0, args[0].ToBool() ? 1.0f : 0.0f);
}

template <int Index>
void GetParam(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    result = static_cast<double>(Self(self)->Param(Index));
}

template <int Index>
void SetParam(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    Self(self)->SetParam(Index, static_cast<float>(args[0].ToReal()));
}

// The accessors of row index.
template <int... Index>
NativePropertyRow ParamRow(int index, std::integer_sequence<int, Index...>)
{
    NativePropertyRow row{nullptr, nullptr, nullptr};
    ((index == Index ? (row = {nullptr, reinterpret_cast<void*>(&GetParam<Index>), reinterpret_cast<void*>(&SetParam<Index>)})
                     : row),
        ...);
    return row;
}

// The rows of a type, named after its table.
const std::vector<NativePropertyRow>& RowsOf(int type)
{
    static std::vector<NativePropertyRow> rows[AUDIO_EFFECT_TYPE_COUNT];
    std::vector<NativePropertyRow>& typeRows = rows[type];
    if (typeRows.empty()) {
        const AudioEffectParamTable table = AudioEffect_ParamTable(type);
        typeRows.push_back({"type", reinterpret_cast<void*>(&GetType), nullptr});
        typeRows.push_back({"bypass", reinterpret_cast<void*>(&GetBypass), reinterpret_cast<void*>(&SetBypass)});
        for (int index = 1; index < table.count && index < MOST_ROWS; ++index) {
            NativePropertyRow row = ParamRow(index, std::make_integer_sequence<int, MOST_ROWS>());
            row.name = table.rows[index].name;
            typeRows.push_back(row);
        }
    }
    return typeRows;
}

}  // namespace

void AudioEffectStruct_SetupClass(AudioEffectStruct* effect)
{
    static WZObjectBase* prototypes[AUDIO_EFFECT_TYPE_COUNT] = {};
    const int type = effect->Type();
    if (type < 0 || type >= AUDIO_EFFECT_TYPE_COUNT)
        return;
    const std::vector<NativePropertyRow>& rows = RowsOf(type);
    effect->SetupNativeClass(&prototypes[type], CLASS_NAMES[type].className, CLASS_NAMES[type].prototypeName,
        rows.data(), static_cast<int>(rows.size()));
}
